/*
 * Runs the launcher against a setup medium built in a temporary folder and checks what reaches the
 * installer. Shell scripts take the place of the installer and the runtime package; they record
 * their arguments in files, which the tests read back together with the exit code and the
 * messages. Most tests call SetupLauncherMain in this process with rights and languages fixed by a
 * subclass, while one starts the real program. The registry folders and the installer version are
 * passed through environment variables, which SetUp sets again for each test.
 */
#include "msgwindow.hxx"
#include "setupapp.hxx"

#include <updtest.hxx>

#include <guikit/svapp.hxx>

#include <fcntl.h>
#include <sys/file.h>

namespace
{
// A launcher beside a setup medium in a temporary folder: profile, package, transform, the
// installer stand-in (it writes its arguments one per line and exits with the code in
// "exitcode") and the runtime package stand-in.
class InstallerRun : public ::testing::Test
{
protected:
    // Fixes what would otherwise depend on the machine. User language 1031 matches the second
    // language row of the profile, which is why the expected arguments contain de.mst even without
    // -lang.
    struct Launcher : SetupApp
    {
        bool HasAdminRights() const override { return bAdmin; }
        int UserDefaultLanguage() const override { return 1031; }
        int SystemDefaultLanguage() const override { return 1033; }
        bool bAdmin = true;
    };

    void SetUp() override
    {
        const std::string& r = m_aDir.path();
        for (const char* p : {"/medium", "/installer", "/registry", "/userreg", "/lock"})
            ASSERT_EQ(::mkdir((r + p).c_str(), 0700), 0);
        ::setenv("QUOR_MACHINE_REGISTRY", (r + "/registry").c_str(), 1);
        ::setenv("QUOR_USER_REGISTRY", (r + "/userreg").c_str(), 1);
        // The launcher finds the installer through this key, which leads it to the script written
        // below instead of a program of the system.
        writeKey(r + "/registry", "Software\\Microsoft\\Windows\\CurrentVersion\\Installer",
                 "InstallerLocation=" + r + "/installer\n");
        // Both scripts derive their file names from $0, so each program has its own ".args" and
        // ".exitcode" beside it. Without an ".exitcode" file the script exits with 0.
        const std::string aRecorder = "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n"
                                      "exit $(cat \"$0.exitcode\" 2>/dev/null || echo 0)\n";
        writeProgram(r + "/installer/msiexec", aRecorder);
        writeProgram(r + "/medium/instmsiw.exe", aRecorder);
        // The runtime library whose version the launcher asks for; the version it reports is set
        // through MSI_STANDIN_VERSION.
        ASSERT_EQ(::symlink(MSI_STANDIN, (r + "/installer/libmsi.so").c_str()), 0);
        ::setenv("MSI_STANDIN_VERSION", "3.1.4000", 1);
        updtest::writeFile(r + "/medium/tulmaro office.msi", "package");
        updtest::writeFile(r + "/medium/de.mst", "transform");
        writeProfile("");
    }
    // rExtra lands at the end of the "Setup" section, so it must consist of whole lines, each with
    // its own line end. Otherwise it would run into the "[Languages]" header.
    void writeProfile(const std::string& rExtra)
    {
        updtest::writeFile(
            m_aDir.path() + "/medium/setup.ini",
            "[Setup]\r\ndatabase=tulmaro office.msi\r\ninstmsiw=instmsiw.exe\r\n"
            "instmsia=instmsia.exe\r\nmsiversion=3.1.4000\r\nproductname=Tulmaro\r\n" +
                rExtra + "[Languages]\r\ncount=2\r\nl1=1033\r\nl2=1031,de.mst\r\n");
    }
    // Stores a key as a file below rRoot: "Software\Tulmaro" becomes Software/Tulmaro.reg. rLines
    // holds its values as name=value lines.
    static void writeKey(const std::string& rRoot, const std::string& rKey,
                         const std::string& rLines)
    {
        std::string aPath = rRoot;
        std::string aKey = rKey;
        for (char& c : aKey)
            c = c == '\\' ? '/' : c;
        // Creates the parent folders from the outside in. The result of mkdir is not checked,
        // because a folder may exist from an earlier key.
        for (std::size_t n = aKey.find('/'); n != std::string::npos; n = aKey.find('/', n + 1))
            ::mkdir((rRoot + "/" + aKey.substr(0, n)).c_str(), 0700);
        updtest::writeFile(rRoot + "/" + aKey + ".reg", rLines);
    }
    static void writeProgram(const std::string& rPath, const std::string& rScript)
    {
        updtest::writeFile(rPath, rScript);
        ::chmod(rPath.c_str(), 0755);
    }
    // Runs the launcher in this process with handlers that record messages and answer questions
    // from m_bAnswerYes. It replaces any handlers set before, so a test that wants real message
    // windows cannot use it.
    sal_uInt32 run(Launcher& rApp, const std::string& rArguments)
    {
        rApp.m_aLockFolder = m_aDir.path() + "/lock";
        rApp.m_aShowMessage = [this](const std::string&, const std::string& rText,
                                     SetupApp::MessageIcon) { m_aShown.push_back(rText); };
        rApp.m_aAskQuestion = [this](const std::string&, const std::string&)
        {
            ++m_nQuestions;
            return m_bAnswerYes;
        };
        // The launcher stands on the medium.
        rApp.m_aLauncherPath = m_aDir.path() + "/medium/setup.exe";
        return SetupLauncherMain(rApp, "setup.exe " + rArguments);
    }
    // Gives the arguments of the program's last run, as the script overwrites its file each time.
    // An argument containing a line break would show up as two.
    std::vector<std::string> args(const std::string& rProgram)
    {
        std::vector<std::string> aLines;
        std::istringstream aText(updtest::readFile(rProgram + ".args"));
        for (std::string aLine; std::getline(aText, aLine);)
            aLines.push_back(aLine);
        return aLines;
    }
    std::string medium(const std::string& rName) const
    {
        return m_aDir.path() + "/medium/" + rName;
    }

    updtest::TempFolder m_aDir;
    // Message texts in the order shown. The list is not cleared between runs, so it covers all
    // runs of one test.
    std::vector<std::string> m_aShown;
    int m_nQuestions = 0;
    // The answer that run() gives to every question; tests change it before the run.
    bool m_bAnswerYes = true;
};

// Checks the argument vector as a whole, so a missing, additional or reordered argument fails the
// test.
TEST_F(InstallerRun, InstallerGetsItsArgumentVector)
{
    {
        Launcher aApp;
        // The line mixes a property with quotes inside, an option for the launcher itself and a
        // quoted argument with a semicolon and blanks.
        EXPECT_EQ(run(aApp, "PROP=\"a b\" -lang 1031 /qb \"INSTALLDIR=/opt/x; rm -rf /\""), 0u);
    }
    // -lang is used up by the launcher and shows only as the transform. The quotes inside PROP are
    // kept, while those around the whole INSTALLDIR argument are removed; its semicolon and blanks
    // arrive as plain text in one argument.
    EXPECT_EQ(args(m_aDir.path() + "/installer/msiexec"),
              (std::vector<std::string>{"SETUP_USED=1", "/I", medium("tulmaro office.msi"),
                                        "TRANSFORMS=" + medium("de.mst"), "PROP=\"a b\"", "/qb",
                                        "INSTALLDIR=/opt/x; rm -rf /"}));
    EXPECT_TRUE(m_aShown.empty());

    // Patches beside the launcher: no upgrade detection, the list goes with /update.
    updtest::writeFile(medium("b.msp"), "p");
    // The upper-case ending checks that the case of the extension does not matter. This file is
    // written second but expected first, so the order of the list does not follow creation.
    updtest::writeFile(medium("a.MSP"), "p");
    updtest::writeFile(m_aDir.path() + "/installer/msiexec.exitcode", "194\n");
    writeProfile("upgradekey=Software\\Tulmaro\r\n");
    // With this key and no patches the launcher would have an installed version to compare; the
    // expected action is still /I.
    writeKey(m_aDir.path() + "/registry", "Software\\Tulmaro", "ProductVersion=1\n");
    Launcher aPatched;
    // The installer's exit code has to come back unchanged as the launcher's own.
    EXPECT_EQ(run(aPatched, "/msoreg=0"), 194u);
    EXPECT_EQ(args(m_aDir.path() + "/installer/msiexec"),
              (std::vector<std::string>{"SETUP_USED=1", "REGISTER_NO_MSO_TYPES=1", "/I",
                                        medium("tulmaro office.msi"), "/update",
                                        medium("a.MSP") + ";" + medium("b.msp"),
                                        "TRANSFORMS=" + medium("de.mst")}));
    // The member keeps the list in quotes, while the argument checked above has none.
    EXPECT_EQ(aPatched.m_aPatchList, "\"" + medium("a.MSP") + ";" + medium("b.msp") + "\"");
}

// Checks which action the launcher passes for each combination of profile, registry and command
// line. An installed version that differs from the profile's turns /I into /FVOMUS, in either
// hive. The versions 3.1A and 3.1a count as equal.
TEST_F(InstallerRun, UpgradeAdministrativeAndAdvertisingActions)
{
    const struct
    {
        const char* pExtra;
        const char* pHive; // where the upgrade key lies, or null
        const char* pInstalled;
        const char* pArguments;
        const char* pAction;
    } aCases[] = {
        {"", nullptr, "", "", "/I"},
        {"upgradekey=Software\\Tulmaro\r\n", nullptr, "", "", "/I"},
        {"upgradekey=Software\\Tulmaro\r\nproductversion=3.1A\r\n", "registry", "3.1a", "", "/I"},
        {"upgradekey=Software\\Tulmaro\r\nproductversion=3.2\r\n", "registry", "3.1", "",
         "/FVOMUS"},
        {"upgradekey=Software\\Tulmaro\r\nproductversion=3.2\r\n", "userreg", "3.1", "", "/FVOMUS"},
        {"", nullptr, "", "/a", "/A"},
        {"", nullptr, "", "/jm", "/jm"},
    };
    // Both possible keys are removed first, so that a key written by one case cannot make the next
    // one look like an upgrade.
    for (const auto& r : aCases)
    {
        ::unlink((m_aDir.path() + "/registry/Software/Tulmaro.reg").c_str());
        ::unlink((m_aDir.path() + "/userreg/Software/Tulmaro.reg").c_str());
        if (r.pHive)
            writeKey(m_aDir.path() + "/" + r.pHive, "Software\\Tulmaro",
                     std::string("ProductVersion=") + r.pInstalled + "\n");
        writeProfile(r.pExtra);
        Launcher aApp;
        EXPECT_EQ(run(aApp, r.pArguments), 0u) << r.pExtra << r.pArguments;
        const std::vector<std::string> aArgs = args(m_aDir.path() + "/installer/msiexec");
        // Ends the test here if the list is too short, since the checks below index into it.
        // Element 0 is the SETUP_USED property.
        ASSERT_GE(aArgs.size(), 3u);
        EXPECT_EQ(aArgs[1], r.pAction) << r.pExtra << r.pArguments;
        EXPECT_EQ(aArgs[2], medium("tulmaro office.msi"));
    }
}

// The profile asks for version 3.1.4000, and each case sets another installed version. The runtime
// package may run only if the version is older or missing, the user has admin rights and the
// question is answered with yes or not asked at all.
TEST_F(InstallerRun, InstallerRuntimeIsUpdatedWhenOld)
{
    const struct
    {
        const char* pInstalled; // null: no runtime library
        const char* pArguments;
        bool bAdmin, bYes;
        sal_uInt32 nExit;
        bool bUpdated;
        const char* pLogged;
    } aCases[] = {
        {"3.1.4000", "", true, true, 0, false, "Found MSI version <3.1.4000>"},
        {"10.0.100", "", true, true, 0, false, "Found MSI version <10.0. 100>"},
        {"2.0.2600", "", true, true, 0, true, "Old MSI version found <2.0.2600>"},
        {"3.0.900", "/qn", true, false, 0, true, "Old MSI version found <3.0. 900>"},
        {nullptr, "", true, true, 0, true, "No MSI found"},
        {"2.0.2600", "", false, true, 8344, false, "need admin rights"},
        {"2.0.2600", "", true, false, 1602, false, "User canceled"},
    };
    for (const auto& r : aCases)
    {
        ::unlink((medium("instmsiw.exe") + ".args").c_str());
        if (r.pInstalled)
            ::setenv("MSI_STANDIN_VERSION", r.pInstalled, 1);
        else
            ::unsetenv("MSI_STANDIN_VERSION");
        // All cases write to the same log path, and the text is read back after each run.
        const std::string aLog = m_aDir.path() + "/log.txt";
        Launcher aApp;
        aApp.bAdmin = r.bAdmin;
        m_bAnswerYes = r.bYes;
        EXPECT_EQ(run(aApp, std::string(r.pArguments) + " /l \"" + aLog + "\""), r.nExit)
            << (r.pInstalled ? r.pInstalled : "none");
        // The script leaves its ".args" file whenever it runs, so the file's existence tells
        // whether the package was started. That is why it is deleted before each case.
        EXPECT_EQ(updtest::exists(medium("instmsiw.exe") + ".args"), r.bUpdated);
        if (r.bUpdated)
        {
            // A quiet setup hands /q on to the runtime package. The first argument contains a
            // blank and must arrive in one piece.
            EXPECT_EQ(args(medium("instmsiw.exe")),
                      (std::string(r.pArguments) == "/qn"
                           ? std::vector<std::string>{"/c:msiinst /delayreboot", "/q"}
                           : std::vector<std::string>{"/c:msiinst /delayreboot"}));
        }
        std::string aText;
        // Skips the first two bytes and then takes the low byte of each two-byte unit, at offsets
        // 2, 4, 6 and so on. The bound i + 1 leaves out an incomplete last unit.
        for (std::size_t i = 2; i + 1 < updtest::readFile(aLog).size(); i += 2)
            aText += updtest::readFile(aLog)[i]; // the log's ASCII, one byte of each unit
        EXPECT_NE(aText.find(r.pLogged), std::string::npos) << aText;
    }
}

// The question about the installer runtime in its window: the user's answer decides whether the
// runtime package and then the installer run, and the exit code.
TEST_F(InstallerRun, RuntimeQuestionIsAnsweredInItsWindow)
{
    ::setenv("MSI_STANDIN_VERSION", "2.0.2600", 1);
    // The 7 can only come from the installer script, so it shows that the installer ran after the
    // runtime package.
    updtest::writeFile(m_aDir.path() + "/installer/msiexec.exitcode", "7\n");
    const struct
    {
        const char* pWhat;
        bool bTab; // Tab to No before Return
        sal_uInt32 nExit;
        bool bRan;
    } aCases[] = {{"Return on Yes", false, 7, true}, {"Tab to No, Return", true, 1602, false}};
    for (const auto& r : aCases)
    {
        // The application, the windows and the script are put back to their initial state, so no
        // focus or unused answer carries over from the previous case.
        Application::ImplResetForTest();
        Window::ImplResetForTest();
        DialogScript::Reset();
        for (const char* p : {"/medium/instmsiw.exe.args", "/installer/msiexec.args"})
            ::unlink((m_aDir.path() + p).c_str());
        std::string aSeen;
        // Must be queued before the launcher starts: without a pending answer the handlers of
        // UseMessageWindows do not open a window at all.
        DialogScript::Push(
            [&](Dialog& rDialog)
            {
                // The cast to a reference throws if another kind of dialog appears, so the script
                // cannot answer the wrong one unnoticed.
                auto& rBox = dynamic_cast<SetupMessageBox&>(rDialog);
                aSeen = std::string(rBox.GetText().toUtf8().getStr()) + "|" +
                        rBox.GetMessageText().GetText().toUtf8().getStr();
                EXPECT_EQ(rBox.GetKind(), SetupMessageBox::Kind::Question);
                // Yes is the default button and has the first turn; one Tab moves on to No, and
                // Return then presses it.
                if (r.bTab)
                    Window::DispatchKeyInput(KeyEvent(0, KeyCode(KEY_TAB)));
                Window::DispatchKeyInput(KeyEvent(0, KeyCode(KEY_RETURN)));
            });
        // Declining cancels the setup, which the launcher reports in a box of its own.
        std::string aReport;
        // Each scripted answer serves one dialog, in the order queued, so the report box needs a
        // second one. In the accepting case an additional answer would be left over and fail the
        // HasPending check below.
        if (!r.bRan)
            DialogScript::Push(
                [&](Dialog& rDialog)
                {
                    auto& rBox = dynamic_cast<SetupMessageBox&>(rDialog);
                    aReport = rBox.GetMessageText().GetText().toUtf8().getStr();
                    rBox.GetButton(RET_OK)->Click();
                });
        // Set up by hand instead of through run(), so that the launcher's own handlers stay in
        // place for UseMessageWindows to wrap.
        Launcher aApp;
        aApp.m_aLockFolder = m_aDir.path() + "/lock";
        aApp.m_aLauncherPath = medium("setup.exe");
        UseMessageWindows(aApp);
        EXPECT_EQ(SetupLauncherMain(aApp, "setup.exe"), r.nExit) << r.pWhat;
        EXPECT_EQ(aSeen,
                  "The Tulmaro Setup|This package requires a newer version of the Windows "
                  "Installer. \r\nDo you want to update the version of the Windows Installer "
                  "on your system?")
            << r.pWhat;
        // An empty report means that no second box was shown.
        EXPECT_EQ(aReport, r.bRan ? "" : "Setup was cancelled") << r.pWhat;
        EXPECT_FALSE(DialogScript::HasPending()) << r.pWhat;
        EXPECT_EQ(updtest::exists(medium("instmsiw.exe") + ".args"), r.bRan) << r.pWhat;
        EXPECT_EQ(updtest::exists(m_aDir.path() + "/installer/msiexec.args"), r.bRan) << r.pWhat;
        if (r.bRan)
        {
            EXPECT_EQ(args(medium("instmsiw.exe")),
                      std::vector<std::string>{"/c:msiinst /delayreboot"});
            EXPECT_EQ(args(m_aDir.path() + "/installer/msiexec"),
                      (std::vector<std::string>{"SETUP_USED=1", "/I", medium("tulmaro office.msi"),
                                                "TRANSFORMS=" + medium("de.mst")}));
        }
    }
    // Leaves no answer queued for tests that run later in the same process.
    DialogScript::Reset();
}

// Holds the launcher's lock file from outside and checks both the refusal and the option that
// overrides it.
TEST_F(InstallerRun, SecondSetupIsRefused)
{
    const std::string aLock =
        m_aDir.path() + "/lock/Global__MSISETUP_{EA8130C1-8D3D-4338-9309-1A52D530D846}";
    int nFd = ::open(aLock.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(nFd, 0);
    // flock locks belong to the open file, not the process. The launcher's own open of the same
    // file therefore conflicts with this one, although both happen in one process.
    ASSERT_EQ(::flock(nFd, LOCK_EX), 0);
    Launcher aApp;
    EXPECT_EQ(run(aApp, ""), sal_uInt32(ERROR_INSTALL_ALREADY_RUNNING));
    EXPECT_EQ(m_aShown, std::vector<std::string>{"There is already a setup process running."});
    Launcher aIgnoring;
    // The lock is still held during this run; it is released only when the descriptor is closed
    // below.
    EXPECT_EQ(run(aIgnoring, "/ignore_running"), 0u);
    ::close(nFd);
}

// The program itself, copied onto the medium: its arguments reach the installer as given.
TEST_F(InstallerRun, ProgramRunsFromTheMedium)
{
    {
        // The program looks for its profile in its own folder, so it is copied there instead of
        // being started in place. The block closes the output before the file is made executable
        // and started, which ensures that it is completely written.
        std::ifstream aIn(SETUPLAUNCH_PROGRAM, std::ios::binary);
        std::ofstream aOut(medium("setup"), std::ios::binary);
        aOut << aIn.rdbuf();
    }
    ::chmod(medium("setup").c_str(), 0755);
    ::setenv("TMPDIR", m_aDir.path().c_str(), 1);
    updtest::writeFile(m_aDir.path() + "/installer/msiexec.exitcode", "7\n");
    // Here the arguments go through a real process start as separate strings, so "A=x y" needs no
    // quotes. The subclass with its fixed rights and languages plays no part, and /qn keeps the
    // run free of questions.
    remotetest::PeerProcess aSetup(medium("setup"),
                                   {"/qn", "-ignore_running", "A=x y", "-lang", "1033"});
    ASSERT_TRUE(aSetup.started()) << aSetup.error();
    EXPECT_EQ(aSetup.wait(), 7);
    // The launcher's own options are not passed on, and no transform is expected: the row for 1033
    // in the profile has none.
    EXPECT_EQ(args(m_aDir.path() + "/installer/msiexec"),
              (std::vector<std::string>{"SETUP_USED=1", "/I", medium("tulmaro office.msi"), "/qn",
                                        "A=x y"}));
}

// Versions compare part by part as numbers, so 10.0 is above 3.1. The blank that pads a part, as
// in "3.1. 900", makes no difference, and a version with an additional part above zero is the
// newer one.
TEST(InstallerVersions, NumericComparison)
{
    EXPECT_LT(SetupApp::CompareVersions("2.0.2600", "3.1"), 0);
    EXPECT_GT(SetupApp::CompareVersions("10.0", "3.1"), 0);
    EXPECT_EQ(SetupApp::CompareVersions("3.1.4000", "3.1.4000"), 0);
    EXPECT_EQ(SetupApp::CompareVersions("3.1. 900", "3.1.900"), 0);
    EXPECT_LT(SetupApp::CompareVersions("3.1", "3.1.1"), 0);
}
} // namespace
