// The class registry (HKEY_CLASSES_ROOT) of this process and the registrar that runs a
// server's registry scripts into it. Keys are "\"-separated paths; a key has a default value
// (absent or a string) and named string values. Registration data is kept per process: it is
// what the servers registered since the process started.
#pragma once

#include <comlayer/com.hxx>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace comlayer
{
class ClassesRoot
{
public:
    static ClassesRoot& get();

    void CreateKey(const std::string& rPath);
    void SetValue(const std::string& rPath, const std::string& rName, const std::string& rValue);
    // The default value has the empty name.
    std::optional<std::string> Value(const std::string& rPath, const std::string& rName = "") const;
    bool HasKey(const std::string& rPath) const;
    std::vector<std::string> SubKeys(const std::string& rPath) const;
    // The key with its subkeys; false when there is none.
    bool DeleteTree(const std::string& rPath);
    // The key alone when it has no subkeys left.
    bool DeleteKeyIfEmpty(const std::string& rPath);
    // Every key path, sorted (a test's picture of the registry).
    std::vector<std::string> AllKeys() const;

private:
    struct Key
    {
        std::optional<std::string> aDefault;
        std::map<std::string, std::string> aValues;
    };
    std::map<std::string, Key> m_aKeys; // by lower-cased path
    std::map<std::string, std::string> m_aSpelling;
};

// One row of a registry script: a key relative to HKEY_CLASSES_ROOT, its default value (absent
// for a key without one), one named value, and whether the key is forced (deleted with its
// subkeys before writing and at unregistration). "%MODULE%" in values is the module path.
struct RegistryRow
{
    const char* pKey;
    const char* pDefault;
    const char* pValueName;
    const char* pValue;
    bool bForce;
};

// Registering writes every row; unregistering deletes forced keys with their subkeys and every
// other key the rows name once it is empty, deepest first, except the key "CLSID" itself.
HRESULT RunRegistryScript(const std::vector<RegistryRow>& rRows, bool bRegister,
                          const std::string& rModulePath);
} // namespace comlayer
