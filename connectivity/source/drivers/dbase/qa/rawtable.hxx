// A table file written byte by byte, so that tests can damage any part of it.
#pragma once

#include <sal/types.h>

#include <algorithm>
#include <string>
#include <vector>

namespace dbasetest
{

struct RawField
{
    std::string name;
    char type;
    int length;
    int decimals;
};

struct RawTable
{
    sal_uInt8 version = 0x03;
    std::vector<RawField> fields;
    std::vector<std::string> records; // each without the deletion flag
    // In this and the two members below, a negative value means that bytes() works out the figure,
    // so a test can also force 0.
    int headerLength = -1;            // default: 32 + 32n + 1
    long recordCount = -1;            // default: records.size()
    int recordLength = -1;            // default: 1 + sum of lengths
    sal_uInt8 codePage = 0;
    sal_uInt8 byte30 = 0;
    bool terminator = true;

    std::string bytes() const
    {
        // The 1 is the deletion flag. Fields of 10 and 5 give a record length of 16 and a header
        // of 32 + 64 + 1 = 97 bytes. A given recordLength changes only the stored figure, not the
        // records.
        int rl = 1;
        for (const auto& f : fields)
            rl += f.length;
        if (recordLength >= 0)
            rl = recordLength;
        int hl = headerLength >= 0 ? headerLength : int(32 + 32 * fields.size() + 1);
        std::string out(32, '\0');
        out[0] = char(version);
        long count = recordCount >= 0 ? recordCount : long(records.size());
        // Least significant byte first: 300 is stored as 2C 01 00 00.
        for (int i = 0; i < 4; ++i)
            out[4 + i] = char((count >> (8 * i)) & 0xFF);
        out[8] = char(hl & 0xFF);
        out[9] = char(hl >> 8);
        out[10] = char(rl & 0xFF);
        out[11] = char(rl >> 8);
        out[29] = char(codePage);
        out[30] = char(byte30);
        for (const auto& f : fields)
        {
            std::string d(32, '\0');
            d.replace(0, f.name.size(), f.name);
            d[11] = f.type;
            d[16] = char(f.length);
            d[17] = char(f.decimals);
            out += d;
        }
        // Without the terminator the default length still counts its byte, which then stays zero.
        if (terminator)
            out += '\x0D';
        out.resize(std::max<std::size_t>(out.size(), std::size_t(hl)), '\0');
        // The header ends exactly at hl: a larger headerLength pads it with zeros, a smaller one
        // cuts descriptors off, and the records follow directly.
        out.resize(std::size_t(hl));
        for (const auto& r : records)
            out += " " + r;
        return out;
    }
};

} // namespace dbasetest
