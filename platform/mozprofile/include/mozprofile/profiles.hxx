// Mozilla profile folders as the address book driver finds them: each product's profile root,
// its profiles.ini, and the lock test of a profile in use.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

namespace mozprofile
{

enum class ProductKind
{
    Unspecified = 0,
    Mozilla = 1,
    Firefox = 2,
    Thunderbird = 3
};

/** An INI file's sections by name, each with its entries in file order. */
class IniReader
{
public:
    struct Entry
    {
        std::string aKey;
        std::string aValue;
    };
    /** No sections when the file cannot be read. */
    explicit IniReader(const std::string& rPath);
    const std::map<std::string, std::vector<Entry>>& sections() const { return m_aSections; }

private:
    std::map<std::string, std::vector<Entry>> m_aSections;
};

/** The profiles of the Mozilla products of the current user, read once when built. */
class ProfileInventory
{
public:
    ProfileInventory();
    virtual ~ProfileInventory() = default;

    /** The product's profile root, ending with a separator; cached; empty for Unspecified. */
    std::string productDirectory(ProductKind eProduct);
    std::string registryFilePath(ProductKind eProduct);
    int countProfiles(ProductKind eProduct) const;
    int listProfiles(ProductKind eProduct, std::vector<std::string>& rNames) const;
    /** The profile the product's files mark as default, else the first by name, else empty. */
    std::string defaultProfileName(ProductKind eProduct) const;
    /** Empty when the name is unknown. */
    std::string profileDirectoryPath(ProductKind eProduct, const std::string& rName) const;
    bool hasProfile(ProductKind eProduct, const std::string& rName) const;
    /** True unless the profile's folder is there and provably not locked. */
    bool isProfileInUse(ProductKind eProduct, const std::string& rName) const;
    /** Locked: not a directory, or it holds "parent.lock" (a file or a dangling link). */
    static bool isProfileDirectoryLocked(const std::string& rFolder);

private:
    struct Products
    {
        std::string aMarkedProfile;
        std::map<std::string, std::string> aProfiles; // name -> folder
    };
    int loadIniProfiles(ProductKind eProduct);

    std::array<Products, 4> m_aProducts;
    std::array<std::string, 4> m_aDirectories;
    std::array<bool, 4> m_aDirectoryKnown{};
};

} // namespace mozprofile
