// A dBASE III table written byte by byte, independent of the driver that reads it, for the
// report tests and the report bench.
#pragma once

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace rpttest
{

struct DbfField
{
    std::string name;
    char type; // 'C' or 'N'
    int length;
    int decimals;
};

/** Writes nRows rows, row i given by rRow(i); the file is written as it goes. */
inline void writeDbf(const std::string& rPath, const std::vector<DbfField>& rFields, size_t nRows,
                     const std::function<std::vector<std::string>(size_t)>& rRow)
{
    int nRecord = 1;
    for (const DbfField& f : rFields)
        nRecord += f.length;
    const int nHeader = 32 + 32 * static_cast<int>(rFields.size()) + 1;
    std::string aBytes(32, '\0');
    aBytes[0] = 0x03;
    aBytes[1] = 124;
    aBytes[2] = 1;
    aBytes[3] = 1;
    for (int i = 0; i < 4; ++i)
        aBytes[4 + i] = static_cast<char>((nRows >> (8 * i)) & 0xff);
    aBytes[8] = static_cast<char>(nHeader & 0xff);
    aBytes[9] = static_cast<char>(nHeader >> 8);
    aBytes[10] = static_cast<char>(nRecord & 0xff);
    aBytes[11] = static_cast<char>(nRecord >> 8);
    for (const DbfField& f : rFields)
    {
        std::string aField(32, '\0');
        aField.replace(0, f.name.size(), f.name);
        aField[11] = f.type;
        aField[16] = static_cast<char>(f.length);
        aField[17] = static_cast<char>(f.decimals);
        aBytes += aField;
    }
    aBytes += '\r';
    std::ofstream aFile(rPath, std::ios::binary);
    aFile << aBytes;
    aBytes.clear();
    for (size_t nRow = 0; nRow < nRows; ++nRow)
    {
        const std::vector<std::string> aRow = rRow(nRow);
        aBytes += ' ';
        for (size_t i = 0; i < rFields.size(); ++i)
        {
            const std::string& v = aRow[i];
            const size_t n = rFields[i].length;
            if (rFields[i].type == 'N')
                aBytes += std::string(n - v.size(), ' ') + v;
            else
                aBytes += v + std::string(n - v.size(), ' ');
        }
        aFile << aBytes;
        aBytes.clear();
    }
    aFile << '\x1a';
}

inline void writeDbf(const std::string& rPath, const std::vector<DbfField>& rFields,
                     const std::vector<std::vector<std::string>>& rRows)
{
    writeDbf(rPath, rFields, rRows.size(), [&](size_t i) { return rRows[i]; });
}

} // namespace rpttest
