#include "sysreginfo.hxx"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include <unistd.h>

namespace
{
using Values = std::vector<std::pair<std::string, std::string>>;

bool readValues(const std::string& rFile, Values& rValues)
{
    std::ifstream aFile(rFile);
    if (!aFile)
        return false;
    std::string aLine;
    while (std::getline(aFile, aLine))
    {
        std::size_t nEq = aLine.find('=');
        if (nEq != std::string::npos)
            rValues.emplace_back(aLine.substr(0, nEq), aLine.substr(nEq + 1));
    }
    return true;
}

// Written whole to a new file that replaces the old one, so a reader never sees half a key.
bool writeValues(const std::string& rFile, const Values& rValues)
{
    const std::string aTemp = rFile + ".new";
    {
        std::ofstream aFile(aTemp, std::ios::trunc);
        for (const auto& [rName, rValue] : rValues)
            aFile << rName << '=' << rValue << '\n';
        if (!aFile.flush())
            return false;
    }
    if (std::rename(aTemp.c_str(), rFile.c_str()) != 0)
    {
        ::unlink(aTemp.c_str());
        return false;
    }
    return true;
}

bool validName(const std::string& rName)
{
    return !rName.empty() && rName.find_first_of("=\n") == std::string::npos;
}
} // namespace

CSysRegInfo::CSysRegInfo() : m_aKeyPath("Software\\Tulmaro Office") {}

CSysRegInfo::~CSysRegInfo() = default;

std::string CSysRegInfo::KeyFile() const
{
    const char* pRoot = std::getenv("QUOR_MACHINE_REGISTRY");
    std::string aFile = pRoot && *pRoot ? pRoot : "/etc/quor/registry";
    aFile += '/';
    for (char c : m_aKeyPath)
        aFile += c == '\\' ? '/' : c;
    return aFile + ".reg";
}

bool CSysRegInfo::GetRegValue(const std::string& rName, std::string& rValue) const
{
    Values aValues;
    if (!readValues(KeyFile(), aValues))
        return false;
    for (const auto& [rKey, rText] : aValues)
        if (rKey == rName)
        {
            rValue = rText;
            return true;
        }
    return false;
}

bool CSysRegInfo::SetRegValue(const std::string& rName, const std::string& rValue)
{
    if (!validName(rName) || rValue.find('\n') != std::string::npos)
        return false;
    Values aValues;
    readValues(KeyFile(), aValues);
    bool bFound = false;
    for (auto& [rKey, rText] : aValues)
        if (rKey == rName)
        {
            rText = rValue;
            bFound = true;
        }
    if (!bFound)
        aValues.emplace_back(rName, rValue);
    return writeValues(KeyFile(), aValues);
}

int CSysRegInfo::GetRegInt(const std::string& rName) const
{
    std::string aValue;
    if (!GetRegValue(rName, aValue))
        return -1;
    return std::atoi(aValue.c_str());
}

bool CSysRegInfo::SetRegInt(const std::string& rName, int nValue)
{
    return SetRegValue(rName, std::to_string(nValue));
}

void CSysRegInfo::DeleteKey(const std::string& rName)
{
    Values aValues;
    if (!readValues(KeyFile(), aValues))
        return;
    Values aKept;
    for (const auto& rValue : aValues)
        if (rValue.first != rName)
            aKept.push_back(rValue);
    if (aKept.size() != aValues.size())
        writeValues(KeyFile(), aKept);
}
