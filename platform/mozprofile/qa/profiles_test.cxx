// Profile discovery from the folders and profiles.ini files Thunderbird and Firefox keep.
#include <mozprofile/profiles.hxx>

#include <gtest/gtest.h>

#include "tempdir.hxx"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{
namespace fs = std::filesystem;
using mozprofile::ProductKind;
using mozprofile::ProfileInventory;

// Sets an environment variable (unsets for null) for one scope.
class Environment
{
public:
    // Copies the old value, because the pointer from getenv may no longer be valid once setenv has
    // run. m_bHad tells a variable that was empty from one that was not set, which m_aOld alone
    // could not.
    Environment(const char* pName, const char* pValue) : m_aName(pName)
    {
        if (const char* p = std::getenv(pName))
            m_aOld = p, m_bHad = true;
        pValue ? ::setenv(pName, pValue, 1) : ::unsetenv(pName);
    }
    // Puts the old value back, or removes the variable if there was none. Objects for the same
    // name may be nested: they are destroyed in reverse order, so the outermost one restores the
    // first value.
    ~Environment()
    {
        m_bHad ? ::setenv(m_aName.c_str(), m_aOld.c_str(), 1) : ::unsetenv(m_aName.c_str());
    }

private:
    std::string m_aName;
    std::string m_aOld;
    bool m_bHad = false;
};

// Creates missing parent folders. Binary mode keeps line ends exactly as given, which the \r\n
// cases need. The temporary stream is closed at the end of the statement, so the file is complete
// when the function returns.
void write(const fs::path& rPath, const std::string& rText)
{
    fs::create_directories(rPath.parent_path());
    std::ofstream(rPath, std::ios::binary) << rText;
}

TEST(ProfileInventoryTest, ThunderbirdProfilesComeFromProfilesIni)
{
    quortest::TempDir aDir("mozprofile");
    const fs::path aRoot = aDir.path() / "tb";
    const fs::path aElsewhere = aDir.path() / "elsewhere";
    // Only the folders of three profiles are made. Profiles/nameless stays missing, which matters
    // for the check on profiles in use.
    fs::create_directories(aRoot / "Profiles/abc.default");
    fs::create_directories(aRoot / "Profiles/def.work");
    fs::create_directories(aElsewhere);
    // The sections are out of order and vary in form: Profile2 has spaces inside the brackets and
    // around its name, and \r\n line ends. The reader must trim all of that, or the name
    // "absolute" would not be found.
    write(aRoot / "profiles.ini", "stray=before any header\n"
                                  "[General]\nStartWithLastProfile=1\n\n"
                                  "[Profile1]\nName=work\nIsRelative=1\nPath=Profiles/def.work\n"
                                  "Default=1\n"
                                  "[Profile0]\nName=default\nIsRelative=1\n"
                                  "Path=Profiles/abc.default\nDefault=1\n"
                                  "[ Profile2 ]\r\nName = absolute \r\nIsRelative=0\r\nPath=" +
                                      aElsewhere.string() +
                                      "\r\n"
                                      "[Profile3]\nIsRelative=1\nPath=Profiles/nameless\n"
                                      "[Profile4]\nIsRelative=1\n"
                                      "[Profile5]\nName=relative-without-flag\nPath=x/y\n");
    // Both variables are set so that the profiles of whoever runs the test are not read. Firefox
    // gets a folder that does not exist and must come out with no profiles.
    Environment aTb("MOZILLA_THUNDERBIRD_PROFILE_ROOT", (aRoot.string() + "/").c_str());
    Environment aFx("MOZILLA_FIREFOX_PROFILE_ROOT", (aDir.path() / "nothing/").c_str());
    ProfileInventory aInventory;

    std::vector<std::string> aNames;
    // Profile3 has a path but no name; Profile4 neither; Profile5 is not absolute.
    EXPECT_EQ(aInventory.listProfiles(ProductKind::Thunderbird, aNames), 4);
    // The names come sorted and not in file order. The empty one belongs to Profile3, which counts
    // because it has a path.
    EXPECT_EQ(aNames, (std::vector<std::string>{"", "absolute", "default", "work"}));
    // Both Profile0 and Profile1 say Default: the later section by name order wins.
    EXPECT_EQ(aInventory.defaultProfileName(ProductKind::Thunderbird), "work");
    // A relative path is joined to the product folder, while the absolute one below is returned as
    // it is.
    EXPECT_EQ(aInventory.profileDirectoryPath(ProductKind::Thunderbird, "default"),
              (aRoot / "Profiles/abc.default").string());
    EXPECT_EQ(aInventory.profileDirectoryPath(ProductKind::Thunderbird, "absolute"),
              aElsewhere.string());
    // Names are compared by case, and an unknown name gives an empty path, not an error.
    EXPECT_EQ(aInventory.profileDirectoryPath(ProductKind::Thunderbird, "Default"), "");
    EXPECT_TRUE(aInventory.hasProfile(ProductKind::Thunderbird, "work"));
    EXPECT_FALSE(aInventory.hasProfile(ProductKind::Thunderbird, "Work"));
    EXPECT_EQ(aInventory.countProfiles(ProductKind::Firefox), 0);
    EXPECT_EQ(aInventory.defaultProfileName(ProductKind::Firefox), "");
    EXPECT_EQ(aInventory.countProfiles(ProductKind::Mozilla), 0);
    EXPECT_EQ(aInventory.registryFilePath(ProductKind::Unspecified), "");

    // In use: locked, unknown, or with a folder that is not there.
    write(aRoot / "Profiles/def.work/parent.lock", "");
    // The link's target does not exist, so a check that follows links would find no lock. The link
    // itself has to count.
    fs::create_symlink(aDir.path() / "gone", aElsewhere / "parent.lock");
    // Whatever cannot be used is reported as in use: "unknown" has no entry, and the folder of the
    // nameless profile was never made. Only "default" has its folder and no lock.
    const struct
    {
        const char* pName;
        bool bInUse;
    } aCases[] = {
        {"default", false}, {"work", true}, {"absolute", true}, {"", true}, {"unknown", true}};
    for (const auto& c : aCases)
        EXPECT_EQ(aInventory.isProfileInUse(ProductKind::Thunderbird, c.pName), c.bInUse)
            << c.pName;
    // A path that is a file and not a folder counts as locked too.
    EXPECT_TRUE(ProfileInventory::isProfileDirectoryLocked((aRoot / "profiles.ini").string()));
}

TEST(ProfileInventoryTest, TheProductFolderIsTheFirstThatHoldsItsListElseTheLast)
{
    // A home folder as Thunderbird and Firefox leave it on Linux.
    quortest::TempDir aDir("mozprofile");
    const std::string aHome = aDir.path().string();
    const std::string aConfig = aHome + "/config";
    // Null removes the variables, so the search falls back to the places below HOME and
    // XDG_CONFIG_HOME, which both point into the temporary folder.
    Environment aTb("MOZILLA_THUNDERBIRD_PROFILE_ROOT", nullptr);
    Environment aFx("MOZILLA_FIREFOX_PROFILE_ROOT", nullptr);
    Environment aHomeVariable("HOME", aHome.c_str());
    Environment aConfigVariable("XDG_CONFIG_HOME", aConfig.c_str());
    {
        // No profiles.ini exists yet, so the last candidate is returned for each product.
        ProfileInventory aInventory;
        EXPECT_EQ(aInventory.productDirectory(ProductKind::Thunderbird), aConfig + "/thunderbird/");
        EXPECT_EQ(aInventory.productDirectory(ProductKind::Firefox), aConfig + "/mozilla/firefox/");
        EXPECT_EQ(aInventory.registryFilePath(ProductKind::Mozilla),
                  aHome + "/.mozilla/registry.dat");
    }
    write(aDir.path() / "config/thunderbird/profiles.ini", "[P]\nName=second\nPath=/tmp\n");
    write(aDir.path() / ".mozilla/firefox/profiles.ini", "[P]\nName=fox\nPath=/tmp\n");
    {
        // A new inventory is made after each change to the files, so the result does not depend on
        // when an inventory reads them.
        ProfileInventory aInventory;
        EXPECT_EQ(aInventory.productDirectory(ProductKind::Thunderbird), aConfig + "/thunderbird/");
        // The section has neither Default nor IsRelative. A lone profile is still the default, and
        // an absolute path is accepted without the flag.
        EXPECT_EQ(aInventory.defaultProfileName(ProductKind::Thunderbird), "second");
        EXPECT_EQ(aInventory.productDirectory(ProductKind::Firefox), aHome + "/.mozilla/firefox/");
        EXPECT_EQ(aInventory.defaultProfileName(ProductKind::Firefox), "fox");
    }
    // The folder directly below HOME comes before the one in the configuration folder, so this
    // list now hides the one with "second".
    write(aDir.path() / ".thunderbird/profiles.ini", "[P]\nName=first\nPath=/tmp\n");
    {
        ProfileInventory aInventory;
        EXPECT_EQ(aInventory.productDirectory(ProductKind::Thunderbird), aHome + "/.thunderbird/");
        EXPECT_EQ(aInventory.defaultProfileName(ProductKind::Thunderbird), "first");
    }
    // The variable still wins.
    Environment aRoot("MOZILLA_THUNDERBIRD_PROFILE_ROOT", (aConfig + "/thunderbird/").c_str());
    ProfileInventory aInventory;
    EXPECT_EQ(aInventory.defaultProfileName(ProductKind::Thunderbird), "second");
}

TEST(IniReaderTest, SectionsAndEntriesAsTheFileHasThem)
{
    quortest::TempDir aDir("mozprofile");
    // k0 stands before any header, the header [] has no name, one line has no key, x comes twice
    // and the last header is not closed.
    write(aDir.path() / "a.ini", "k0=v0\n[]\nk1=v1\n=no key\n[A]\nx = 1\nx=2\n[broken\n"
                                 "y=3\n");
    const mozprofile::IniReader aReader((aDir.path() / "a.ini").string());
    const auto& r = aReader.sections();
    // k0 and the [] header share one section, "no name section". It holds k0 and then k1; the line
    // without a key is dropped, which is why k1 has index 1 and the size is 2.
    ASSERT_EQ(r.size(), 2u);
    const auto& rNoName = r.at("no name section");
    ASSERT_EQ(rNoName.size(), 2u);
    EXPECT_EQ(rNoName[1].aKey, "k1");
    const auto& rA = r.at("A");
    ASSERT_EQ(rA.size(), 3u); // "[broken" has no closing bracket: y stays in A
    // A repeated key is kept, in file order, and does not overwrite the earlier entry. The spaces
    // around the first = are gone from key and value.
    EXPECT_EQ(rA[0].aValue, "1");
    EXPECT_EQ(rA[1].aValue, "2");
    EXPECT_EQ(rA[2].aKey, "y");
    // A missing file gives no sections and throws nothing, so a product that is not installed
    // looks like one without profiles.
    EXPECT_TRUE(mozprofile::IniReader((aDir.path() / "missing.ini").string()).sections().empty());
}

} // namespace
