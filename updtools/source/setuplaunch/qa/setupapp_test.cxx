/*
 * Tests the launcher's tokeniser, command line parser, log, order of steps and error messages
 * without a real installer. ScriptedSetup replaces the steps by ones that note their name and
 * succeed or fail on request, and its message handler collects what would be shown.
 * SetupLauncherMain takes such an object from the command line through the steps to an exit code,
 * and the tests then compare notes, messages and code. The parser and the error texts are also
 * called directly. Every run gets a new object, since flags and notes stay in it.
 */
#include "setupapp.hxx"

#include <updtest.hxx>

namespace
{
// The steps of the installation as a script: each answers as told and notes that it ran.
struct ScriptedSetup : SetupApp
{
    // The handler keeps the this pointer, so the object must stay where it was built: a copy would
    // still write to the first one's aShown.
    ScriptedSetup()
    {
        m_aShowMessage = [this](const std::string& rTitle, const std::string& rText,
                                MessageIcon eIcon) {
            aShown.push_back(rTitle + "|" + rText +
                             (eIcon == MessageIcon::Error ? "|error" : "|info"));
        };
    }
    // The name is noted before the failure check, so a failing step still appears: with aFailAt
    // "upgrade" the notes end in "upgrade " and the error is 1603. An empty aFailAt matches no
    // step.
    bool step(const char* pName)
    {
        aSteps += std::string(pName) + " ";
        if (aFailAt == pName)
        {
            m_nError = 1603;
            return false;
        }
        return true;
    }
    // The comma expression notes the call and then answers bRunning. Here true is the answer that
    // stops the setup, the reverse of the other steps.
    bool AlreadyRunning() override { return aSteps += "running ", bRunning; }
    bool LoadSetupProfile() override { return step("profile"); }
    bool FindPatchFiles() override { return step("patches"); }
    bool PickLanguage(int& rLanguage) override
    {
        // A fixed number that must turn up again in RunPackageInstall, which shows that the picked
        // language is handed on.
        rLanguage = 1031;
        return step("language");
    }
    bool EnsureInstallerRuntime() override { return step("runtime"); }
    bool DetectUpgrade() override { return step("upgrade"); }
    bool RunPackageInstall(int nLanguage) override
    {
        aSteps += std::to_string(nLanguage) + " ";
        return step("install");
    }

    std::string aSteps;
    std::string aFailAt;
    bool bRunning = false;
    std::vector<std::string> aShown;
};

TEST(SetupCommandLine, Tokens)
{
    // Quotes are stripped only when they enclose the whole token: the quoted path loses them on
    // request, while PROP="a b" keeps them, and its blank does not end the token.
    const struct
    {
        const char* pText;
        bool bStrip;
        int nResult;
        const char* pToken;
        const char* pRest;
    } aCases[] = {
        {"  \t ", false, ERROR_NO_MORE_ITEMS, "", ""},
        {"  setup.exe /q", false, 0, "setup.exe", "/q"},
        {"\"C:\\Program Files\\setup.exe\" x", false, 0, "\"C:\\Program Files\\setup.exe\"", "x"},
        {"\"C:\\Program Files\\setup.exe\" x", true, 0, "C:\\Program Files\\setup.exe", "x"},
        {"PROP=\"a b\"\tnext", true, 0, "PROP=\"a b\"", "next"},
        {"last", false, 0, "last", ""},
    };
    for (const auto& r : aCases)
    {
        // Filled beforehand to show that blank text empties both results too, along with
        // ERROR_NO_MORE_ITEMS.
        std::string aToken = "old", aRest = "old";
        EXPECT_EQ(SetupApp::NextToken(r.pText, aToken, aRest, r.bStrip), r.nResult) << r.pText;
        EXPECT_EQ(aToken, r.pToken) << r.pText;
        EXPECT_EQ(aRest, r.pRest) << r.pText;
    }
}

TEST(SetupCommandLine, OptionsAndPassThrough)
{
    // Options for the installer are passed on, each followed by a blank; the launcher's own, like
    // -lang 1031, are taken out. /qn does both: it stays in the text and sets OPTION_QUIET, while
    // /qb is only passed on.
    const struct
    {
        const char* pLine;
        bool bOk;
        const char* pParameters;
        sal_uInt32 nOptions, nPlatform;
        sal_Int32 nError;
        const char* pArgument;
        int nLanguage;
    } aCases[] = {
        {"setup PROP=1 /qb", true, "PROP=1 /qb ", 0, 0, 0, "", 0},
        {"setup /qn", true, "/qn ", SetupApp::OPTION_QUIET, 0, 0, "", 0},
        {"setup /q", true, "/q ", SetupApp::OPTION_QUIET, 0, 0, "", 0},
        {"setup -lang 1031 X=2", true, "X=2 ", 0, 0, 0, "", 1031},
        {"setup /IGNORE_RUNNING -msoreg=1 /msoreg=0x", true, "",
         SetupApp::OPTION_IGNORE_RUNNING | SetupApp::OPTION_MSOREG_1 | SetupApp::OPTION_MSOREG_0, 0,
         0, "", 0},
        {"setup /a", true, "", 0, SetupApp::PLATFORM_ADMIN_INSTALL, 0, "", 0},
        {"setup /jm", true, "", SetupApp::OPTION_QUIET, 0, 0, "", 0},
        {"setup /x", false, "", 0, 0, ERROR_INVALID_PARAMETER, "/x", 0},
        {"setup /Pfoo", false, "", 0, 0, ERROR_INVALID_PARAMETER, "/Pfoo", 0},
        {"setup /?", false, "", 0, 0, ERROR_SHOW_USAGE, "", 0},
        {"setup /h", false, "", 0, 0, ERROR_SHOW_USAGE, "", 0},
        {"setup /l*v", false, "", 0, 0, ERROR_INVALID_PARAMETER, "/l*v", 0},
        {"setup -lang", false, "", 0, 0, ERROR_INVALID_PARAMETER, "-lang", 0},
        // A short command line with a log option: the passed text outgrows the line, no error.
        {"s /l a", true, "/l+ \"a\" ", 0, 0, 0, "", 0},
        {"", false, "", 0, 0, ERROR_NO_MORE_ITEMS, "", 0},
    };
    updtest::TempFolder aDir;
    // The log case names the relative file "a", which is thus looked up in the temporary folder.
    ASSERT_EQ(::chdir(aDir.path().c_str()), 0);
    for (const auto& r : aCases)
    {
        ScriptedSetup aApp;
        std::string aParameters;
        EXPECT_EQ(aApp.ParseCommandLine(r.pLine, aParameters), r.bOk) << r.pLine;
        EXPECT_EQ(aParameters, r.pParameters) << r.pLine;
        EXPECT_EQ(aApp.m_nOptionFlags, r.nOptions) << r.pLine;
        EXPECT_EQ(aApp.m_nPlatformFlags, r.nPlatform) << r.pLine;
        EXPECT_EQ(aApp.m_nError, r.nError) << r.pLine;
        EXPECT_EQ(aApp.m_aMessageArgument, r.pArgument) << r.pLine;
        EXPECT_EQ(aApp.m_nCommandLineLanguage, r.nLanguage) << r.pLine;
    }
    // Leaves the folder before aDir is destroyed at the end of the test, so the process doesn't
    // keep it as its working directory.
    ASSERT_EQ(::chdir("/"), 0);
}

// The log is UTF-16 with a byte order mark, read back by iconv.
std::string decodedLog(const std::string& rPath)
{
    // Plain UTF-16 lets iconv take the byte order from the mark and keep the mark out of the
    // result.
    const char* aArgs[] = {"iconv", "-f", "UTF-16", "-t", "UTF-8", rPath.c_str(), nullptr};
    oslProcessExecRequest aRequest{};
    aRequest.ppArguments = aArgs;
    oslProcessExecResult aResult{};
    oslProcessError eError = osl_executeProcessPiped(&aRequest, &aResult);
    std::string aText =
        eError == osl_Process_E_None && aResult.nExitCode == 0
            ? std::string(aResult.pStdout, aResult.nStdoutSize)
            : "iconv failed: " + std::string(aResult.pStderr ? aResult.pStderr : "");
    // Comes after the copy into aText, whose source buffers belong to the result, and runs after a
    // failure as well.
    osl_freeProcessExecResult(&aResult);
    return aText;
}

TEST(SetupLog, LogOptionsWriteAndAppend)
{
    updtest::TempFolder aDir;
    const std::string aLog = aDir.path() + "/setup log.txt";
    {
        ScriptedSetup aApp;
        // The language is static, so it goes back to 1033 right after the run; only the logged
        // error text is to be Chinese.
        SetupApp::s_nUiLanguage = 2052;
        EXPECT_EQ(SetupLauncherMain(aApp, "setup.exe /qn /l*v \"" + aLog + "\" /x"),
                  sal_uInt32(ERROR_INVALID_PARAMETER));
        SetupApp::s_nUiLanguage = 1033;
        EXPECT_TRUE(aApp.aShown.empty()); // quiet
        // The command line is parsed before any step, so not even the check for a running setup is
        // noted.
        EXPECT_EQ(aApp.aSteps, "");
    }
    std::string aText = decodedLog(aLog);
    EXPECT_NE(aText.find("\nCodepage="), std::string::npos) << aText;
    EXPECT_NE(aText.find("ERROR: 无效的命令行选项 /x。请使用 /? 获得帮助。\r\n"), std::string::npos)
        << aText;
    EXPECT_NE(aText.find("End: "), std::string::npos);
    {
        ScriptedSetup aApp;
        EXPECT_EQ(SetupLauncherMain(aApp, "setup.exe /l*v+ \"" + aLog + "\" A=1"), 0u);
        EXPECT_EQ(aApp.m_aParameters, "/l*v+ \"" + aLog + "\" A=1 ");
    }
    aText = decodedLog(aLog);
    EXPECT_NE(aText.find("ERROR: "), std::string::npos) << "the first run's lines stay";
    // The logged line is the text for the installer, not the typed one: setup.exe is gone and a
    // blank follows A=1.
    EXPECT_NE(aText.find(" CommandLine=</l*v+ \"" + aLog + "\" A=1 >\r\n"), std::string::npos)
        << aText;
    EXPECT_NE(aText.find(" Begin: "), std::string::npos);
}

TEST(SetupFlow, StepsRunInOrderAndErrorsAreReported)
{
    {
        ScriptedSetup aApp;
        EXPECT_EQ(SetupLauncherMain(aApp, "setup.exe"), 0u);
        EXPECT_EQ(aApp.aSteps, "running profile patches runtime upgrade language 1031 install ");
        EXPECT_TRUE(aApp.aShown.empty());
    }
    {
        ScriptedSetup aApp;
        EXPECT_EQ(SetupLauncherMain(aApp, "setup.exe /a"), 0u);
        // With /a the patch search is left out; the other steps keep their order.
        EXPECT_EQ(aApp.aSteps, "running profile runtime upgrade language 1031 install ");
    }
    {
        ScriptedSetup aApp;
        aApp.aFailAt = "upgrade";
        EXPECT_EQ(SetupLauncherMain(aApp, "setup.exe"), 1603u);
        EXPECT_EQ(aApp.aSteps, "running profile patches runtime upgrade ");
        // 1603 has no text of its own here and gets the general message, while the exit code keeps
        // the number.
        EXPECT_EQ(aApp.aShown, std::vector<std::string>{"Setup|An Unknown Error occured!|error"});
    }
    {
        // Another setup running is reported and is no success.
        ScriptedSetup aApp;
        aApp.bRunning = true;
        EXPECT_EQ(SetupLauncherMain(aApp, "setup.exe"), 1618u);
        EXPECT_EQ(aApp.aShown, std::vector<std::string>{
                                   "Setup|There is already a setup process running.|error"});
    }
    {
        ScriptedSetup aApp;
        EXPECT_EQ(SetupLauncherMain(aApp, "setup.exe /?"), sal_uInt32(-2));
        ASSERT_EQ(aApp.aShown.size(), 1u);
        EXPECT_EQ(
            aApp.aShown[0],
            "Setup|Usage:\r\n   /? :  Shows this dialog.\r\n   /a :  Performs an administrative "
            "installation.\r\n   /j[u|m] :  Performs an advertising installation.\r\n   /q[n] : "
            "Do not show any user interface (silent mode).\r\n|info");
    }
}

TEST(SetupFlow, ErrorTexts)
{
    const struct
    {
        int nCode;
        const char* pText;
    } aCases[] = {
        {2, "Setup was unable to find the file 'data1.cab'."},
        {13, "Invalid or incomplete profile."},
        {14, "Out of Memory"},
        {87, "Invalid command line option 'data1.cab'. Please use '/?' for help."},
        {1602, "Setup was cancelled"},
        {1612, "Setup was unable to find the msi package."},
        {8344, "Administrator privileges are required for upgrading the Windows Installer."},
        {4711, "An Unknown Error occured!"},
    };
    for (const auto& r : aCases)
    {
        ScriptedSetup aApp;
        aApp.m_aTitle = "T";
        // The argument is set for all codes, but only 2 and 87 put it into their text.
        aApp.m_aMessageArgument = "data1.cab";
        aApp.ReportError(r.nCode);
        EXPECT_EQ(aApp.aShown, std::vector<std::string>{std::string("T|") + r.pText + "|error"});
    }
    ScriptedSetup aApp;
    // Code 0 is no error and must show nothing.
    aApp.ReportError(0);
    EXPECT_TRUE(aApp.aShown.empty());
}
} // namespace
