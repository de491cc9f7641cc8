// Reads and writes the values of the suite's machine-wide key, kept as a file.
#include "sysreginfo.hxx"

#include <keyfile.hxx>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include <unistd.h>

namespace
{
using keyfile::ReadValues;
using keyfile::Values;
using keyfile::WriteValues;

bool validName(const std::string& rName)
{
    return !rName.empty() && rName.find_first_of("=\n") == std::string::npos;
}
} // namespace

CSysRegInfo::CSysRegInfo() : m_aKeyPath("Software\\Tulmaro Office") {}

CSysRegInfo::~CSysRegInfo() = default;

std::string CSysRegInfo::KeyFile() const
{
    return keyfile::MachineKeyFile(m_aKeyPath);
}

bool CSysRegInfo::GetRegValue(const std::string& rName, std::string& rValue) const
{
    return keyfile::ReadValue(KeyFile(), rName, rValue);
}

bool CSysRegInfo::SetRegValue(const std::string& rName, const std::string& rValue)
{
    if (!validName(rName) || rValue.find('\n') != std::string::npos)
        return false;
    Values aValues;
    ReadValues(KeyFile(), aValues);
    bool bFound = false;
    for (auto& [rKey, rText] : aValues)
        if (rKey == rName)
        {
            rText = rValue;
            bFound = true;
        }
    if (!bFound)
        aValues.emplace_back(rName, rValue);
    return WriteValues(KeyFile(), aValues);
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
    if (!ReadValues(KeyFile(), aValues))
        return;
    Values aKept;
    for (const auto& rValue : aValues)
        if (rValue.first != rName)
            aKept.push_back(rValue);
    if (aKept.size() != aValues.size())
        WriteValues(KeyFile(), aKept);
}
