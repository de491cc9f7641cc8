/*
 * Checks how the launcher reads setup.ini and chooses an installation language, without installing
 * anything. ProfileSetup answers the installation steps with fixed results and takes the default
 * languages from two fields. The fixture points the launcher path into a temporary folder and
 * writes the ini text there; LoadSetupProfile turns it into members, and PickLanguage works on the
 * language rows among them. The profile must be written before it is loaded. The language choice
 * test fills the rows directly instead.
 */
#include "setupapp.hxx"

#include <updtest.hxx>

#include <cstdlib>

namespace
{
// A launcher with fixed default languages and no installation steps of its own.
struct ProfileSetup : SetupApp
{
    bool AlreadyRunning() override { return false; }
    bool FindPatchFiles() override { return true; }
    bool EnsureInstallerRuntime() override { return true; }
    bool DetectUpgrade() override { return true; }
    bool RunPackageInstall(int) override { return true; }
    int UserDefaultLanguage() const override { return nUser; }
    int SystemDefaultLanguage() const override { return nSystem; }
    int nUser = 1033;
    int nSystem = 1033;
};

// The section mixes blanks, tabs and nothing around the equals signs. It ends with a line break so
// that tests can append further sections directly.
const char SETUP_SECTION[] = "[Setup]\r\n"
                             "database = tulmaro.msi\r\n"
                             "instmsiw=instmsiw.exe\r\n"
                             "instmsia\t=\tinstmsia.exe\r\n"
                             "msiversion=3.1.4000\r\n"
                             "productname=Tulmaro Office 3\r\n"
                             "productcode={1234}\r\n"
                             "colour=blue\r\n";

class SetupProfile : public ::testing::Test
{
protected:
    // Only the folder of this path matters; no setup.exe is created there.
    void SetUp() override { m_aApp.m_aLauncherPath = m_aDir.path() + "/setup.exe"; }
    void writeIni(const std::string& rText)
    {
        updtest::writeFile(m_aDir.path() + "/setup.ini", rText);
    }

    updtest::TempFolder m_aDir;
    ProfileSetup m_aApp;
};

TEST_F(SetupProfile, ReadsSetupAndLanguages)
{
    // A foreign section stands between the two, and lang2 has no comma, so its transform stays
    // empty.
    writeIni(std::string(SETUP_SECTION) +
             "[Other]\r\nx=1\r\n[Languages]\r\ncount=3\r\nlang1=1031,de.mst\r\nlang2=2055\r\n");
    ASSERT_TRUE(m_aApp.LoadSetupProfile());
    EXPECT_EQ(m_aApp.m_aDatabase, "tulmaro.msi");
    EXPECT_EQ(m_aApp.m_aInstMsiA, "instmsia.exe");
    EXPECT_EQ(m_aApp.m_aMsiVersion, "3.1.4000");
    EXPECT_EQ(m_aApp.m_aTitle, "The Tulmaro Office 3 Setup");
    ASSERT_EQ(m_aApp.m_aLanguages.size(), 2u); // a count of 3 over two entries
    EXPECT_EQ(m_aApp.m_aLanguages[0].nLanguage, 1031);
    EXPECT_EQ(m_aApp.m_aLanguages[0].aTransform, "de.mst");
    EXPECT_EQ(m_aApp.m_aLanguages[1].aTransform, "");
}

TEST_F(SetupProfile, BadProfilesFail)
{
    EXPECT_FALSE(m_aApp.LoadSetupProfile());
    EXPECT_EQ(m_aApp.m_nError, 2);
    EXPECT_EQ(m_aApp.m_aMessageArgument, "setup.ini");

    writeIni("[Setup]\r\ndatabase=x.msi\r\n[Languages]\r\ncount=1\r\nl=1033\r\n");
    // A new object for each profile, so the error of the previous load can't be mistaken for this
    // one.
    ProfileSetup aIncomplete;
    aIncomplete.m_aLauncherPath = m_aApp.m_aLauncherPath;
    EXPECT_FALSE(aIncomplete.LoadSetupProfile());
    EXPECT_EQ(aIncomplete.m_nError, 13);

    // Without a count there are no rows, so no language is picked.
    writeIni(std::string(SETUP_SECTION) + "[Languages]\r\nl=1031\r\nm=1033\r\n");
    ProfileSetup aNoCount;
    aNoCount.m_aLauncherPath = m_aApp.m_aLauncherPath;
    ASSERT_TRUE(aNoCount.LoadSetupProfile());
    EXPECT_TRUE(aNoCount.m_aLanguages.empty());
    // -1 is no expected outcome, so a 0 afterwards was really written by PickLanguage.
    int nLanguage = -1;
    EXPECT_TRUE(aNoCount.PickLanguage(nLanguage));
    EXPECT_EQ(nLanguage, 0);
}

TEST(SetupLanguage, Choice)
{
    const struct
    {
        std::vector<int> aRows;
        int nUser, nSystem, nCommandLine;
        bool bQuiet;
        int nPicked;
    } aCases[] = {
        {{1031}, 1031, 1031, 0, false, 0},             // one row: no language
        {{1031, 2055}, 2055, 1033, 0, false, 2055},    // exact user match wins
        {{1033, 2057}, 3081, 1031, 0, false, 2057},    // last row of the user's primary language
        {{1033, 1031}, 1036, 1031, 0, false, 1031},    // system default
        {{1033, 1036}, 1041, 2060, 0, false, 1036},    // system primary language
        {{1036, 1031}, 1041, 1042, 0, false, 1036},    // nothing matches: row 0
        {{1033, 1031}, 1033, 1033, 1031, false, 1031}, // -lang
        {{1033, 1031}, 1031, 1033, 1049, false, 1031}, // -lang not listed
        {{1033, 1031}, 1031, 1031, 0, true, 0},        // quiet
    };
    for (const auto& r : aCases)
    {
        ProfileSetup aApp;
        for (int n : r.aRows)
            aApp.m_aLanguages.push_back({n, std::string()});
        aApp.nUser = r.nUser;
        aApp.nSystem = r.nSystem;
        aApp.m_nCommandLineLanguage = r.nCommandLine;
        aApp.m_nOptionFlags = r.bQuiet ? SetupApp::OPTION_QUIET : 0;
        int nLanguage = -1;
        EXPECT_TRUE(aApp.PickLanguage(nLanguage));
        EXPECT_EQ(nLanguage, r.nPicked) << r.nUser << " " << r.nSystem << " " << r.nCommandLine;
    }
}

TEST(SetupLanguage, NamesEntriesAndTheUsersLocale)
{
    EXPECT_EQ(SetupApp::LanguageDisplayName(1044), "Norwegian (Bokmål)");
    EXPECT_EQ(SetupApp::LanguageDisplayName(9999), "Unknown Language: 9999");
    const struct
    {
        const char* pEntry;
        const char* pName;
        const char* pValue;
    } aEntries[] = {
        {"database=a.msi", "database", "a.msi"},
        {"  database \t= = a b.msi", "database", "a b.msi"},
        {"novalue", "novalue", ""},
    };
    for (const auto& r : aEntries)
    {
        std::string aName, aValue;
        // The returned length counts one past the entry, 15 for "database=a.msi" with its 14
        // characters, which is where the next of several zero-separated entries would begin.
        EXPECT_EQ(SetupApp::SplitEntry(r.pEntry, aName, aValue), std::string(r.pEntry).size() + 1);
        EXPECT_EQ(aName, r.pName);
        EXPECT_EQ(aValue, r.pValue);
    }
    // The user's locale names the language through the language tables.
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    ::setenv("LANG", "de_CH.UTF-8", 1);
    ProfileSetup aApp;
    // The qualified call passes by the override, which would return nUser, and reaches the lookup
    // of the locale.
    EXPECT_EQ(aApp.SetupApp::UserDefaultLanguage(), 2055);
    ::setenv("LC_MESSAGES", "en_AU.UTF-8", 1);
    // LC_MESSAGES outranks LANG, so en_AU gives 3081 although LANG still says de_CH.
    EXPECT_EQ(aApp.SetupApp::UserDefaultLanguage(), 3081);
}
} // namespace
