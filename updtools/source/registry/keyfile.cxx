// Registry keys of the update and setup tools as files of name=value lines, machine-wide and per
// user.
#include "keyfile.hxx"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <unistd.h>

namespace
{
std::string keyFileBelow(std::string aRoot, const std::string& rKeyPath)
{
    aRoot += '/';
    for (char c : rKeyPath)
        aRoot += c == '\\' ? '/' : c;
    return aRoot + ".reg";
}
} // namespace

namespace keyfile
{
std::string MachineKeyFile(const std::string& rKeyPath)
{
    const char* pRoot = std::getenv("QUOR_MACHINE_REGISTRY");
    return keyFileBelow(pRoot && *pRoot ? pRoot : "/etc/quor/registry", rKeyPath);
}

std::string UserKeyFile(const std::string& rKeyPath)
{
    if (const char* pRoot = std::getenv("QUOR_USER_REGISTRY"); pRoot && *pRoot)
        return keyFileBelow(pRoot, rKeyPath);
    if (const char* pConfig = std::getenv("XDG_CONFIG_HOME"); pConfig && *pConfig == '/')
        return keyFileBelow(std::string(pConfig) + "/quor/registry", rKeyPath);
    const char* pHome = std::getenv("HOME");
    return keyFileBelow(std::string(pHome ? pHome : "") + "/.config/quor/registry", rKeyPath);
}

bool ReadValues(const std::string& rFile, Values& rValues)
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

bool WriteValues(const std::string& rFile, const Values& rValues)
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

bool ReadValue(const std::string& rFile, const std::string& rName, std::string& rValue)
{
    Values aValues;
    if (!ReadValues(rFile, aValues))
        return false;
    for (const auto& [rKey, rText] : aValues)
        if (rKey == rName)
        {
            rValue = rText;
            return true;
        }
    return false;
}
} // namespace keyfile
