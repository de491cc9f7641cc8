// The bootstrap service and the profile manager inside XPCOM over Thunderbird profile folders the
// test writes: the profile list, the current profile made and switched with its notifications,
// vetoes, the directory keys and preferences of the current profile, and the lock test.
#include <mozprofile/abthread.hxx>
#include <mozprofile/bootstrap.hxx>

#include <gtest/gtest.h>

#include "tempdir.hxx"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <utility>

namespace
{
namespace fs = std::filesystem;
using namespace mozprofile;
using Notes = std::vector<std::pair<std::string, std::string>>;

// Sets one environment variable for as long as the object lives and puts the former state back
// afterwards, so that a test's profile roots don't leak into the next test.
class ScopedVariable
{
public:
    ScopedVariable(const char* pName, const std::string& rValue) : m_aName(pName)
    {
        // The old value is copied before setenv runs, because the pointer getenv returns may not
        // outlive a change of the environment.
        if (const char* p = std::getenv(pName))
            m_aOld = p, m_bHad = true;
        ::setenv(pName, rValue.c_str(), 1);
    }
    ~ScopedVariable()
    {
        // A variable that was unset is unset again instead of being left empty.
        m_bHad ? ::setenv(m_aName.c_str(), m_aOld.c_str(), 1) : ::unsetenv(m_aName.c_str());
    }

private:
    std::string m_aName;
    std::string m_aOld;
    // Tells a variable that was set to an empty text from one that wasn't set; m_aOld is empty in
    // both cases.
    bool m_bHad = false;
};

// Makes the parent folders first, since an ofstream doesn't create them. The stream is a
// temporary, so the file is flushed and closed when the statement ends and can be read by the next
// one.
void writeText(const fs::path& rPath, const std::string& rText)
{
    fs::create_directories(rPath.parent_path());
    std::ofstream(rPath, std::ios::binary) << rText;
}

// A Thunderbird root with "alpha" (locked), "beta" (the default, with preferences) and "gone"
// (its folder missing); the other products' roots are empty.
class ProfileServiceTest : public ::testing::Test
{
protected:
    // The roots are set while the fixture is built, before a test body constructs its Xpcom and
    // MozillaBootstrap. The folder "none" is never created, which leaves Firefox and the suite
    // without profiles.
    ProfileServiceTest()
        : m_aDir("profileservice"), m_aRoot(m_aDir.path() / "tb"),
          m_aThunderbird("MOZILLA_THUNDERBIRD_PROFILE_ROOT", m_aRoot.string() + "/"),
          m_aFirefox("MOZILLA_FIREFOX_PROFILE_ROOT", (m_aDir.path() / "none").string() + "/"),
          m_aMozilla("MOZILLA_PROFILE_ROOT", (m_aDir.path() / "none").string() + "/")
    {
        fs::create_directories(m_aRoot / "Profiles/a.alpha");
        // This empty file is all that sets alpha apart as locked; the tests expect alpha to be in
        // use and beta, which has no such file, to be free.
        writeText(m_aRoot / "Profiles/a.alpha/parent.lock", "");
        // The preferences cover an integer under a name with a space in it, a text with escaped
        // quotes and a boolean. The last line holds a malformed number, and the first test expects
        // that preference to be absent while the ones before it are read.
        writeText(m_aRoot / "Profiles/b.beta/prefs.js",
                  "// Mozilla User Preferences\n"
                  "user_pref(\"ldap_2.servers.LDAP Directory.maxHits\", 50);\n"
                  "user_pref(\"mail.name\", \"Ada \\\"A\\\" L\");\n"
                  "user_pref(\"mail.flag\", true);\n"
                  "user_pref(\"broken\", 12x);\n");
        // The folder c.gone is named here but never made. The order of the sections is also the
        // order in which listProfiles is expected to give the names.
        writeText(m_aRoot / "profiles.ini", "[Profile0]\nName=alpha\nIsRelative=1\n"
                                            "Path=Profiles/a.alpha\n"
                                            "[Profile1]\nName=beta\nIsRelative=1\n"
                                            "Path=Profiles/b.beta\nDefault=1\n"
                                            "[Profile2]\nName=gone\nIsRelative=1\n"
                                            "Path=Profiles/c.gone\n");
    }

    std::string folder(const char* pName) const
    {
        // Expected paths are compared in canonical form, with symbolic links in the temporary path
        // resolved. canonical throws for a path that doesn't exist, so this helper suits a.alpha
        // and b.beta but not c.gone.
        return fs::canonical(m_aRoot / "Profiles" / pName).string();
    }
    // Folds the result code and the path into one text, so a test can compare either a path or
    // "(none)" in a single expectation.
    std::string key(Xpcom& rXpcom, const char* pKey)
    {
        std::string aFile;
        return failed(rXpcom.directories().get(pKey, aFile)) ? std::string("(none)") : aFile;
    }
    // Records every notification; vetoes the topic named in m_aVetoOn.
    int listen(Xpcom& rXpcom)
    {
        // The lambda reads m_aVetoOn at each notification, so a test can change the vetoed topic
        // between switches without registering again. The note is stored before the veto, which is
        // why a vetoed topic still shows up in m_aNotes. It captures this, so the fixture must
        // outlive the notifications.
        return rXpcom.observers().addObserver(
            [this](Supports* pSubject, const std::string& rTopic, const std::string& rData)
            {
                m_aNotes.emplace_back(rTopic, rData);
                if (rTopic == m_aVetoOn)
                    dynamic_cast<BootstrapProfileService&>(*pSubject).vetoChange();
            });
    }

    // Members are initialised in this order: the folder, then the root inside it, then the
    // variables that point there. Destruction runs backwards, so the environment is restored
    // before the TempDir object goes.
    quortest::TempDir m_aDir;
    fs::path m_aRoot;
    ScopedVariable m_aThunderbird, m_aFirefox, m_aMozilla;
    // Topic and data of each notification in the order of arrival; tests clear it before the step
    // they want to look at.
    Notes m_aNotes;
    // An empty text matches none of the topics sent, so nothing is vetoed by default.
    std::string m_aVetoOn;
};

// Follows one bootstrap through a chain of states: none current, beta, two vetoed switches, alpha,
// two failed switches, beta again. Each step relies on the profile the former step left current,
// so the steps can't be reordered on their own.
TEST_F(ProfileServiceTest, SwitchesNotifyAndVetoesKeepTheCurrentProfile)
{
    Xpcom aXpcom;
    MozillaBootstrap aBoot(aXpcom);
    // The observer is registered before initialise so that a notification sent during
    // initialisation would be recorded and break the empty list expected below.
    listen(aXpcom);
    aBoot.initialise();
    // The suite has no profiles: nothing is current, and what is not current counts as in use.
    EXPECT_EQ(aBoot.currentProduct(), ProductKind::Mozilla);
    EXPECT_EQ(aBoot.currentProfileName(), "");
    EXPECT_TRUE(aBoot.isCurrentProfileInUse());
    EXPECT_EQ(m_aNotes, Notes());
    EXPECT_EQ(key(aXpcom, "ProfD"), "(none)");

    // Thunderbird without a name: asking for the current profile starts the default one.
    EXPECT_EQ(aBoot.startProfile(ProductKind::Thunderbird, ""), 2);
    // The start above answers 2 because the boot count already stood at 1 after initialise.
    EXPECT_EQ(aBoot.currentProduct(), ProductKind::Thunderbird);
    EXPECT_EQ(aBoot.currentProfileName(), "beta");
    // With no former profile to leave, the approval and teardown topics are missing and the data
    // reads "startup" instead of "switch".
    EXPECT_EQ(m_aNotes, (Notes{{"profile-do-change", "startup"},
                               {"profile-after-change", "startup"},
                               {"profile-initial-state", "startup"}}));
    EXPECT_EQ(key(aXpcom, "ProfD"), folder("b.beta"));
    EXPECT_EQ(key(aXpcom, "PrefD"), folder("b.beta"));
    EXPECT_EQ(key(aXpcom, "PrefF"), folder("b.beta") + "/prefs.js");
    EXPECT_EQ(key(aXpcom, "ProfDefNoLoc"), "(none)");
    EXPECT_FALSE(aBoot.isCurrentProfileInUse());
    std::int32_t nHits = 0;
    // An assertion that ends the test, since nHits would tell nothing if the preference couldn't
    // be read.
    ASSERT_EQ(aXpcom.preferences()->getIntPref("ldap_2.servers.LDAP Directory.maxHits", nHits),
              NsResult::Ok);
    EXPECT_EQ(nHits, 50);
    std::string aText;
    EXPECT_EQ(aXpcom.preferences()->getCharPref("mail.name", aText), NsResult::Ok);
    EXPECT_EQ(aText, "Ada \"A\" L");
    bool bFlag = false;
    EXPECT_EQ(aXpcom.preferences()->getBoolPref("mail.flag", bFlag), NsResult::Ok);
    EXPECT_TRUE(bFlag);
    EXPECT_FALSE(aXpcom.preferences()->hasPref("broken"));

    // The current profile again, or no name: nothing changes, nothing is sent.
    m_aNotes.clear();
    // switchProfile answers the name of the profile that was current before the call, here the
    // same one. The cases below show this too: a successful switch to alpha still answers "beta".
    EXPECT_EQ(aBoot.switchProfile(ProductKind::Thunderbird, "beta"), "beta");
    EXPECT_EQ(aBoot.switchProfile(ProductKind::Thunderbird, ""), "beta");
    EXPECT_EQ(m_aNotes, Notes());

    // The vetoed cases come first because they leave beta current for the next case; the last one
    // really moves to alpha. A switch asks in two rounds, first with "shutdown-persist" and then
    // with "switch". A vetoed teardown doesn't stop the first round, which still sends
    // profile-before-change, while in the second round it leads to the veto and restore topics.
    const struct
    {
        const char* pVetoOn;
        Notes aNotes;
        const char* pCurrent;
    } aCases[] = {
        // Every approval vetoed: two questions, the old profile stays.
        {"profile-approve-change",
         {{"profile-approve-change", "shutdown-persist"}, {"profile-approve-change", "switch"}},
         "beta"},
        // Vetoed while tearing down: the network comes back and so does the old profile.
        {"profile-change-teardown",
         {{"profile-approve-change", "shutdown-persist"},
          {"profile-change-net-teardown", "shutdown-persist"},
          {"profile-change-teardown", "shutdown-persist"},
          {"profile-before-change", "shutdown-persist"},
          {"profile-approve-change", "switch"},
          {"profile-change-net-teardown", "switch"},
          {"profile-change-teardown", "switch"},
          {"profile-change-teardown-veto", "switch"},
          {"profile-change-net-restore", "switch"}},
         "beta"},
        {"",
         {{"profile-approve-change", "shutdown-persist"},
          {"profile-change-net-teardown", "shutdown-persist"},
          {"profile-change-teardown", "shutdown-persist"},
          {"profile-before-change", "shutdown-persist"},
          {"profile-approve-change", "switch"},
          {"profile-change-net-teardown", "switch"},
          {"profile-change-teardown", "switch"},
          {"profile-before-change", "switch"},
          {"profile-change-net-restore", "switch"},
          {"profile-do-change", "switch"},
          {"profile-after-change", "switch"},
          {"profile-initial-state", "switch"}},
         "alpha"},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pVetoOn);
        m_aNotes.clear();
        m_aVetoOn = c.pVetoOn;
        // The answer is "beta" in each case, vetoed or not, so success has to be read from
        // currentProfileName.
        EXPECT_EQ(aBoot.switchProfile(ProductKind::Thunderbird, "alpha"), "beta");
        EXPECT_EQ(m_aNotes, c.aNotes);
        EXPECT_EQ(aBoot.currentProfileName(), c.pCurrent);
        // The comparison goes through std::string because pCurrent is a plain pointer, and
        // comparing it with a literal would compare addresses.
        const std::string aFolder =
            folder(c.pCurrent == std::string("beta") ? "b.beta" : "a.alpha");
        EXPECT_EQ(key(aXpcom, "PrefF"), aFolder + "/prefs.js");
    }
    // alpha is locked; its preferences are its own.
    EXPECT_TRUE(aBoot.isCurrentProfileInUse());
    // This preference was read from beta's prefs.js earlier; finding it now would mean that beta's
    // values had survived the switch.
    EXPECT_FALSE(aXpcom.preferences()->hasPref("ldap_2.servers.LDAP Directory.maxHits"));

    // A profile without its folder, or a product without the profile: the switch fails, yet
    // the product is switched.
    m_aNotes.clear();
    // An empty answer marks a switch that failed, as opposed to the vetoed ones above, which still
    // named the old profile.
    EXPECT_EQ(aBoot.switchProfile(ProductKind::Thunderbird, "gone"), "");
    EXPECT_EQ(aBoot.currentProfileName(), "alpha");
    EXPECT_EQ(aBoot.switchProfile(ProductKind::Firefox, "alpha"), "");
    EXPECT_EQ(aBoot.currentProduct(), ProductKind::Firefox);
    // Covers both failed switches: they end before an observer is asked or told anything.
    EXPECT_EQ(m_aNotes, Notes());

    // The boot count counts starts and stops, and a stop shuts nothing down.
    EXPECT_EQ(aBoot.startProfile(ProductKind::Thunderbird, "beta"), 3);
    // The start above answers 3, one more than the first start's 2, so the switches in between
    // didn't count.
    EXPECT_EQ(aBoot.currentProfileName(), "beta");
    EXPECT_EQ(aBoot.stopProfile(), 2);
    EXPECT_EQ(aBoot.stopProfile(), 1);
    EXPECT_EQ(aBoot.currentProfileName(), "beta");
    // Without force this takes back one start of the address book thread, or stops it if no more
    // than one is left. If no thread is running there is nothing to join and the call returns at
    // once.
    AddressBookThread::term(false);
}

// Checks the inventory, which needs no current profile, then the manager's result codes and
// finally the directory provider on its own.
TEST_F(ProfileServiceTest, TheInventoryAndTheManagersAnswers)
{
    Xpcom aXpcom;
    MozillaBootstrap aBoot(aXpcom);
    std::vector<std::string> aNames;
    // The answer is the number of profiles, and "gone" is among them: the list follows
    // profiles.ini, not the folders on disk.
    EXPECT_EQ(aBoot.listProfiles(ProductKind::Thunderbird, aNames), 3);
    EXPECT_EQ(aNames, (std::vector<std::string>{"alpha", "beta", "gone"}));
    EXPECT_EQ(aBoot.countProfiles(ProductKind::Firefox), 0);
    EXPECT_EQ(aBoot.defaultProfileName(ProductKind::Thunderbird), "beta");
    EXPECT_EQ(aBoot.defaultProfileName(ProductKind::Firefox), "");
    EXPECT_TRUE(aBoot.hasProfile(ProductKind::Thunderbird, "gone"));
    // Profile names are matched with their case.
    EXPECT_FALSE(aBoot.hasProfile(ProductKind::Thunderbird, "Beta"));
    EXPECT_EQ(aBoot.profileDirectoryPath(ProductKind::Thunderbird, "nobody"), "");
    // Only beta is free. A profile without its folder and a name that doesn't exist count as in
    // use, just like the locked alpha.
    for (const auto& [pName, bInUse] : {std::pair("alpha", true), std::pair("beta", false),
                                        std::pair("gone", true), std::pair("nobody", true)})
        EXPECT_EQ(aBoot.isProfileInUse(ProductKind::Thunderbird, pName), bInUse) << pName;
    EXPECT_TRUE(MozillaBootstrap::supportsService("com.tav.quor.mozilla.MozillaBootstrap"));
    EXPECT_FALSE(MozillaBootstrap::supportsService("com.tav.quor.mozilla.mozillabootstrap"));

    // The manager answers for the bootstrap's current product; it registers as XPCOM's.
    aBoot.switchProfile(ProductKind::Thunderbird, "");
    auto pService = std::make_shared<BootstrapProfileService>(aXpcom, aBoot);
    std::shared_ptr<Supports> pFound;
    // Constructing the service doesn't register it; the lookup succeeds only after
    // startupWithArgs.
    EXPECT_EQ(aXpcom.getService(PROFILE_MANAGER_CONTRACT, pFound), NsResult::Failure);
    EXPECT_EQ(pService->startupWithArgs(), NsResult::Ok);
    ASSERT_EQ(aXpcom.getService(PROFILE_MANAGER_CONTRACT, pFound), NsResult::Ok);
    EXPECT_EQ(pFound, pService);
    int nCount = 0;
    bool bExists = false;
    std::string aFolder;
    std::shared_ptr<Supports> pMade;
    Supports aOuter;
    // The calls run while the array is being filled, from top to bottom, and the loop below only
    // compares their stored results. nCount and pMade are therefore already set when they are
    // checked further down.
    const struct
    {
        NsResult eGot, eExpected;
    } aCases[] = {
        {pService->getProfileCount(nullptr), NsResult::NullPointer},
        {pService->getProfileCount(&nCount), NsResult::Ok},
        {pService->getProfileList(nullptr), NsResult::NullPointer},
        {pService->profileExists(nullptr, &bExists), NsResult::NullPointer},
        {pService->profileExists("beta", nullptr), NsResult::NullPointer},
        {pService->getCurrentProfile(nullptr), NsResult::NullPointer},
        {pService->setCurrentProfile(nullptr), NsResult::InvalidArgument},
        {pService->setCurrentProfile("gone"), NsResult::FileNotFound},
        {pService->setCurrentProfile("nobody"), NsResult::FileUnrecognizedPath},
        {pService->getProfileDir(nullptr, &aFolder), NsResult::InvalidArgument},
        {pService->getProfileDir("beta", nullptr), NsResult::NullPointer},
        {pService->createNewProfile(), NsResult::NotImplemented},
        {pService->deleteProfile(), NsResult::NotImplemented},
        {pService->createInstance(&aOuter, pMade), NsResult::NoAggregation},
        {pService->createInstance(nullptr, pMade), NsResult::Ok},
    };
    // The index is zero-based, so "case 7" is setCurrentProfile("gone").
    for (size_t i = 0; i < std::size(aCases); ++i)
        EXPECT_EQ(aCases[i].eGot, aCases[i].eExpected) << "case " << i;
    EXPECT_EQ(nCount, 3);
    // createInstance hands out the registered service itself and not a second manager.
    EXPECT_EQ(pMade, pService);
    // None of the calls in the table made a profile current. The next call, asking for the current
    // folder, does so by starting the default profile.
    EXPECT_FALSE(pService->isCurrentProfileAvailable());
    ASSERT_EQ(pService->getCurrentProfileDir(&aFolder), NsResult::Ok);
    EXPECT_EQ(aFolder, folder("b.beta"));
    EXPECT_TRUE(pService->isCurrentProfileAvailable());
    EXPECT_EQ(pService->shutDownCurrentProfile(ProfileShutdown::Quick), NsResult::Ok);
    EXPECT_FALSE(pService->isCurrentProfileAvailable());
    // After the shutdown the profile's directory key is no longer answered.
    EXPECT_EQ(key(aXpcom, "ProfD"), "(none)");

    // The provider: a folder that is not there gives way to the default profile folder.
    ProfileDirectoryProvider aProvider(aXpcom);
    bool bPersistent = false;
    std::string aFile;
    // Three different refusals: no key, no place for the answer, and a proper question asked
    // before a folder was set.
    EXPECT_EQ(aProvider.getFile(nullptr, &bPersistent, &aFile), NsResult::InvalidArgument);
    EXPECT_EQ(aProvider.getFile("ProfD", nullptr, &aFile), NsResult::NullPointer);
    EXPECT_EQ(aProvider.getFile("ProfD", &bPersistent, &aFile), NsResult::Failure);
    const std::string aMissing = (m_aDir.path() / "missing").string();
    // Fails while neither default folder key is defined. The same call succeeds below once there
    // is one to fall back on.
    EXPECT_EQ(aProvider.setProfileDir(aMissing), NsResult::Failure);
    aXpcom.directories().define("ProfDefNoLoc", folder("a.alpha"));
    EXPECT_EQ(aProvider.setProfileDir(aMissing), NsResult::Ok);
    EXPECT_EQ(aProvider.profileDir(), folder("a.alpha"));
    // With both keys defined, "profDef" wins over "ProfDefNoLoc"; that is why it is defined
    // second, after the other has been seen to work alone.
    aXpcom.directories().define("profDef", folder("b.beta"));
    EXPECT_EQ(aProvider.setProfileDir(aMissing), NsResult::Ok);
    EXPECT_EQ(aProvider.profileDir(), folder("b.beta"));
    EXPECT_EQ(aProvider.getFile("PrefF", &bPersistent, &aFile), NsResult::Ok);
    EXPECT_TRUE(bPersistent);
    EXPECT_EQ(aFile, folder("b.beta") + "/prefs.js");
    // The provider doesn't answer for this key, although the directory service has it defined by
    // now.
    EXPECT_EQ(aProvider.getFile("ProfDefNoLoc", &bPersistent, &aFile), NsResult::Failure);
}

// Four threads switch back and forth a hundred times each; the test looks for a state that belongs
// to neither profile.
TEST_F(ProfileServiceTest, SwitchesFromSeveralThreadsLeaveOneOfTheProfilesCurrent)
{
    Xpcom aXpcom;
    MozillaBootstrap aBoot(aXpcom);
    aBoot.startProfile(ProductKind::Thunderbird, "beta");
    ASSERT_EQ(aBoot.currentProfileName(), "beta");
    // One list per thread, all made before the threads start, so each thread appends to its own
    // without a lock.
    std::vector<std::vector<std::string>> aSeen(4);
    std::vector<std::thread> aThreads;
    for (size_t t = 0; t < aSeen.size(); ++t)
        aThreads.emplace_back(
            [&, t]
            {
                for (int i = 0; i < 100; ++i)
                {
                    // The parity makes neighbouring threads ask for different profiles at the same
                    // count: at i = 0 thread 0 asks for beta and thread 1 for alpha.
                    aBoot.switchProfile(ProductKind::Thunderbird, (i + t) % 2 ? "alpha" : "beta");
                    // Another thread may have switched in between, so the name read needn't be the
                    // one just asked for. It must still be one of the two, never empty.
                    aSeen[t].push_back(aBoot.currentProfileName());
                }
            });
    // Joining comes before the lists are read and before the final state is compared, as both
    // would still be changing otherwise.
    for (std::thread& rThread : aThreads)
        rThread.join();
    for (const auto& rNames : aSeen)
        for (const std::string& rName : rNames)
            EXPECT_TRUE(rName == "alpha" || rName == "beta") << rName;
    const std::string aLast = aBoot.currentProfileName();
    // With the switching over, the name and the directory key must point to the same profile; a
    // switch that was only half carried out would show here.
    EXPECT_EQ(key(aXpcom, "ProfD"), folder(aLast == "alpha" ? "a.alpha" : "b.beta"));
}

TEST_F(ProfileServiceTest, TheProcessHasOneBootstrapAndRunsCallsOnTheThread)
{
    MozillaBootstrap& rFirst = MozillaBootstrap::instance();
    MozillaBootstrap& rSecond = MozillaBootstrap::instance();
    EXPECT_EQ(&rFirst, &rSecond);
    // Initialisation started a profile once.
    EXPECT_EQ(rFirst.startProfile(ProductKind::Mozilla, ""), 2);
    // The stop takes back the start above and leaves the count at the 1 that initialisation gave
    // it.
    EXPECT_EQ(rFirst.stopProfile(), 1);
    // A call is run on the address book thread with the named profile current.
    std::string aSeen;
    // run returns only after the call has finished, so the lambda may capture aSeen by reference.
    const std::int32_t nResult = rFirst.run(ProductKind::Thunderbird, "beta",
                                            [&]
                                            {
                                                // If the call ran on the test's own thread, aSeen
                                                // would become "(caller)" and the comparison below
                                                // would fail.
                                                aSeen = AddressBookThread::isCurrent()
                                                            ? rFirst.currentProfileName()
                                                            : "(caller)";
                                                return 7;
                                            });
    EXPECT_EQ(nResult, 7);
    EXPECT_EQ(aSeen, "beta");
    EXPECT_EQ(rFirst.xpcom().service<BootstrapProfileService>(PROFILE_MANAGER_CONTRACT) != nullptr,
              true);
}

} // namespace
