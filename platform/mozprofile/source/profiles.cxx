// The products' profile roots, profiles.ini and the lock of a profile in use.
#include <mozprofile/profiles.hxx>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace mozprofile
{
namespace
{
namespace fs = std::filesystem;

constexpr char NO_NAME_SECTION[] = "no name section";

std::string trim(const std::string& r)
{
    size_t nStart = 0;
    size_t nEnd = r.size();
    while (nStart < nEnd && static_cast<unsigned char>(r[nStart]) <= ' ')
        ++nStart;
    while (nEnd > nStart && static_cast<unsigned char>(r[nEnd - 1]) <= ' ')
        --nEnd;
    return r.substr(nStart, nEnd - nStart);
}

// A non-zero decimal number (what Mozilla writes as 1).
bool isSet(const std::string& r)
{
    return !r.empty() && std::strtol(r.c_str(), nullptr, 10) != 0;
}

// Where a product keeps its profile list: below the home folder, or below the configuration
// folder ($XDG_CONFIG_HOME, else ~/.config), which newer releases use.
enum class Base
{
    Home,
    Config
};

struct ProductFolder
{
    Base eBase;
    const char* pFolder;
};

struct ProductPlace
{
    const char* pVariable;
    std::vector<ProductFolder> aFolders;
    const char* pListFile;
};

// The folders the products use on Linux, the usual first.
const ProductPlace& placeOf(ProductKind eProduct)
{
    static const ProductPlace aPlaces[] = {
        {nullptr, {}, ""},
        {"MOZILLA_PROFILE_ROOT", {{Base::Home, ".mozilla/"}}, "registry.dat"},
        {"MOZILLA_FIREFOX_PROFILE_ROOT",
         {{Base::Home, ".mozilla/firefox/"}, {Base::Config, "mozilla/firefox/"}},
         "profiles.ini"},
        {"MOZILLA_THUNDERBIRD_PROFILE_ROOT",
         {{Base::Home, ".thunderbird/"}, {Base::Config, "thunderbird/"}},
         "profiles.ini"},
    };
    return aPlaces[static_cast<int>(eProduct)];
}

std::string homeFolder()
{
    const char* pHome = std::getenv("HOME");
    return std::string(pHome ? pHome : "") + "/";
}

// The user's configuration folder, with a trailing slash.
std::string configFolder()
{
    if (const char* p = std::getenv("XDG_CONFIG_HOME"); p && *p == '/')
        return std::string(p) + "/";
    return homeFolder() + ".config/";
}
} // namespace

IniReader::IniReader(const std::string& rPath)
{
    std::ifstream aIn(rPath, std::ios::binary);
    std::string aSection = NO_NAME_SECTION;
    std::string aLine;
    while (aIn && std::getline(aIn, aLine))
    {
        const size_t nEquals = aLine.find('=');
        if (nEquals == std::string::npos || nEquals == 0)
        {
            const size_t nOpen = aLine.find('[');
            const size_t nClose = nOpen == std::string::npos ? nOpen : aLine.find(']', nOpen);
            if (nClose == std::string::npos)
                continue;
            aSection = trim(aLine.substr(nOpen + 1, nClose - nOpen - 1));
            if (aSection.empty())
                aSection = NO_NAME_SECTION;
            m_aSections[aSection];
            continue;
        }
        m_aSections[aSection].push_back(
            Entry{trim(aLine.substr(0, nEquals)), trim(aLine.substr(nEquals + 1))});
    }
}

ProfileInventory::ProfileInventory()
{
    // The suite's registry.dat needs its registry component, which is not here: no profiles.
    loadIniProfiles(ProductKind::Thunderbird);
    loadIniProfiles(ProductKind::Firefox);
}

std::string ProfileInventory::productDirectory(ProductKind eProduct)
{
    const int n = static_cast<int>(eProduct);
    if (eProduct == ProductKind::Unspecified)
        return {};
    if (m_aDirectoryKnown[n])
        return m_aDirectories[n];
    const ProductPlace& rPlace = placeOf(eProduct);
    std::string aDirectory;
    if (const char* p = std::getenv(rPlace.pVariable))
        aDirectory = p; // used as it is: the file names are appended to it directly
    else
    {
        for (const ProductFolder& rFolder : rPlace.aFolders)
        {
            aDirectory =
                (rFolder.eBase == Base::Home ? homeFolder() : configFolder()) + rFolder.pFolder;
            std::error_code aError;
            if (fs::exists(aDirectory + rPlace.pListFile, aError))
                break;
        }
    }
    m_aDirectoryKnown[n] = true;
    m_aDirectories[n] = aDirectory;
    return aDirectory;
}

std::string ProfileInventory::registryFilePath(ProductKind eProduct)
{
    if (eProduct == ProductKind::Unspecified)
        return {};
    return productDirectory(eProduct) + "registry.dat";
}

int ProfileInventory::loadIniProfiles(ProductKind eProduct)
{
    const std::string aRoot = productDirectory(eProduct);
    Products& rProducts = m_aProducts[static_cast<int>(eProduct)];
    const IniReader aReader(aRoot + "profiles.ini");
    for (const auto& [rSectionName, rEntries] : aReader.sections())
    {
        std::string aName, aRelative, aPath, aDefault;
        for (const IniReader::Entry& rEntry : rEntries)
        {
            std::string* pValue = rEntry.aKey == "Name"         ? &aName
                                  : rEntry.aKey == "IsRelative" ? &aRelative
                                  : rEntry.aKey == "Path"       ? &aPath
                                  : rEntry.aKey == "Default"    ? &aDefault
                                                                : nullptr;
            if (pValue)
                *pValue = rEntry.aValue;
        }
        if (aName.empty() && aPath.empty())
            continue;
        if (isSet(aRelative))
            aPath = aRoot + aPath;
        else if (aPath.empty() || aPath.front() != '/')
            continue; // a persistent descriptor is an absolute path
        rProducts.aProfiles[aName] = fs::path(aPath).lexically_normal().string();
        if (isSet(aDefault))
            rProducts.aMarkedProfile = aName;
    }
    return countProfiles(eProduct);
}

int ProfileInventory::countProfiles(ProductKind eProduct) const
{
    return int(m_aProducts[static_cast<int>(eProduct)].aProfiles.size());
}

int ProfileInventory::listProfiles(ProductKind eProduct, std::vector<std::string>& rNames) const
{
    rNames.clear();
    for (const auto& rEntry : m_aProducts[static_cast<int>(eProduct)].aProfiles)
        rNames.push_back(rEntry.first);
    return int(rNames.size());
}

std::string ProfileInventory::defaultProfileName(ProductKind eProduct) const
{
    const Products& r = m_aProducts[static_cast<int>(eProduct)];
    if (!r.aMarkedProfile.empty())
        return r.aMarkedProfile;
    return r.aProfiles.empty() ? std::string() : r.aProfiles.begin()->first;
}

std::string ProfileInventory::profileDirectoryPath(ProductKind eProduct,
                                                   const std::string& rName) const
{
    const auto& rProfiles = m_aProducts[static_cast<int>(eProduct)].aProfiles;
    const auto it = rProfiles.find(rName);
    return it == rProfiles.end() ? std::string() : it->second;
}

bool ProfileInventory::hasProfile(ProductKind eProduct, const std::string& rName) const
{
    return m_aProducts[static_cast<int>(eProduct)].aProfiles.count(rName) != 0;
}

bool ProfileInventory::isProfileInUse(ProductKind eProduct, const std::string& rName) const
{
    const std::string aFolder = profileDirectoryPath(eProduct, rName);
    std::error_code aError;
    if (aFolder.empty() || !fs::exists(aFolder, aError))
        return true;
    return isProfileDirectoryLocked(aFolder);
}

bool ProfileInventory::isProfileDirectoryLocked(const std::string& rFolder)
{
    std::error_code aError;
    if (!fs::is_directory(rFolder, aError))
        return true;
    const fs::path aLock = fs::path(rFolder) / "parent.lock";
    return fs::exists(aLock, aError) || fs::is_symlink(aLock, aError);
}

} // namespace mozprofile
