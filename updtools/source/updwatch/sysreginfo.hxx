// The values of the suite's machine-wide key.
#pragma once

#include <string>

/** Values of the suite's machine-wide key. The Windows key under HKEY_LOCAL_MACHINE is a file of
    "name=value" lines: the key path with '/' for '\' plus ".reg", below the machine registry
    folder (setting QUOR_MACHINE_REGISTRY, default /etc/quor/registry). */
class CSysRegInfo
{
public:
    CSysRegInfo();
    CSysRegInfo(const CSysRegInfo&) = default;
    CSysRegInfo& operator=(const CSysRegInfo&) = default;
    virtual ~CSysRegInfo();

    bool GetRegValue(const std::string& rName, std::string& rValue) const;
    bool SetRegValue(const std::string& rName, const std::string& rValue);
    /** The value's leading decimal number; -1 when the value cannot be read. */
    int GetRegInt(const std::string& rName) const;
    bool SetRegInt(const std::string& rName, int nValue);
    void SetRegSection(const std::string& rKeyPath) { m_aKeyPath = rKeyPath; }
    void InitRegKeys(const std::string&) {}
    void DeleteKey(const std::string& rName);

    /** The file that holds the key. */
    std::string KeyFile() const;

private:
    std::string m_aKeyPath;
};
