// The launcher's message windows, worked as a user would: clicks, Tab, Return and Escape.
#include "msgwindow.hxx"

#include <windowcheck.hxx>

#include <guikit/svapp.hxx>

namespace
{
// Each test works on static state: the application, the windows, the script of dialog answers and
// the interface language. The fixture resets it around every test, and the helpers turn a key or a
// button into the event a user would cause.
class MessageWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Application::ImplResetForTest();
        Window::ImplResetForTest();
        DialogScript::Reset();
    }
    void TearDown() override
    {
        DialogScript::Reset();
        // The language is static and one test switches it to 2052; left so, later tests in the
        // process would meet Chinese texts.
        SetupApp::s_nUiLanguage = 1033;
    }
    // The key goes to the window system and not to a chosen box, so it lands where the focus is,
    // which is what the Tab cases rely on.
    static void press(sal_uInt16 nKey) { Window::DispatchKeyInput(KeyEvent(0, KeyCode(nKey))); }
    // Clicks the middle of the button in the box's own coordinates: a button at 100,50 of size 80
    // by 24 is hit at 140,62. The button is looked up by its result code.
    static void click(SetupMessageBox& rBox, short nResult)
    {
        PushButton* pButton = rBox.GetButton(nResult);
        // A failed ASSERT leaves only this helper, so the caller's script goes on with the box
        // still open.
        ASSERT_NE(pButton, nullptr);
        const Size aSize = pButton->GetSizePixel();
        rBox.SimulateClick(Point(pButton->GetPosPixel().X() + aSize.Width() / 2,
                                 pButton->GetPosPixel().Y() + aSize.Height() / 2));
    }
    // Joins the labels in box order with a bar and marks the default button: Yes as default gives
    // "Yes*", then No finds the text not empty and adds "|No".
    static std::string buttons(const SetupMessageBox& rBox)
    {
        std::string aText;
        for (const PushButton* p : rBox.GetButtons())
            aText += std::string(aText.empty() ? "" : "|") + p->GetText().toUtf8().getStr() +
                     (p->IsDefaultButton() ? "*" : "");
        return aText;
    }
    std::string png(const char* pName) const { return m_aDir.path() + "/" + pName + ".png"; }

    updtest::TempFolder m_aDir;
};

TEST_F(MessageWindows, ErrorsAndUsageAreShownInTheirWindowUntilTheUserClosesIt)
{
    const struct
    {
        const char* pLine;
        // Exit codes are unsigned, so the usage code -2 is expected as 4294967294.
        sal_uInt32 nExit;
        SetupMessageBox::Kind eKind;
        const char* pText;
        bool bClick; // else Return
    } aCases[] = {
        {"setup.exe /x", 87, SetupMessageBox::Kind::Error,
         "Invalid command line option '/x'. Please use '/?' for help.", true},
        {"setup.exe /?", sal_uInt32(-2), SetupMessageBox::Kind::Information,
         "Usage:\r\n   /? :  Shows this dialog.\r\n   /a :  Performs an administrative "
         "installation.\r\n   /j[u|m] :  Performs an advertising installation.\r\n   /q[n] : Do "
         "not show any user interface (silent mode).\r\n",
         false},
    };
    for (const auto& r : aCases)
    {
        SetupApp aApp;
        UseMessageWindows(aApp);
        bool bSeen = false;
        // The script must be queued before the launcher starts, because SetupLauncherMain returns
        // only after the box is closed; the checks run while the box is open.
        DialogScript::Push(
            [&](Dialog& rDialog)
            {
                auto& rBox = dynamic_cast<SetupMessageBox&>(rDialog);
                bSeen = true;
                EXPECT_EQ(rBox.GetText().toUtf8(), "Setup");
                EXPECT_EQ(rBox.GetKind(), r.eKind);
                EXPECT_EQ(rBox.GetMessageText().GetText().toUtf8(), r.pText);
                EXPECT_EQ(buttons(rBox), "OK*");
                EXPECT_TRUE(rBox.GetButton(RET_OK)->HasFocus());
                updtest::expectSaneGeometry(rBox);
                const std::string aSize = std::to_string(rBox.GetSizePixel().Width()) + " " +
                                          std::to_string(rBox.GetSizePixel().Height());
                // The answer reads as width, height and the colour at 13:13, so this one string
                // checks both the size and which kind of box was drawn.
                EXPECT_EQ(updtest::renderAndRead(rBox, png("box"), "13:13"),
                          aSize + (r.eKind == SetupMessageBox::Kind::Error ? " 208,32,32"
                                                                           : " 32,96,192"));
                if (r.bClick)
                    click(rBox, RET_OK);
                else
                    press(KEY_RETURN);
                EXPECT_FALSE(rBox.IsInExecute()) << r.pLine;
            });
        EXPECT_EQ(SetupLauncherMain(aApp, r.pLine), r.nExit) << r.pLine;
        // The checks in the script run only if a box comes, so the flag proves that they ran.
        EXPECT_TRUE(bSeen) << r.pLine;
        EXPECT_FALSE(DialogScript::HasPending());
    }
    // The usage box has all five lines, the error box one.
    ASSERT_EQ(DialogScript::GetShown().size(), 2u);
}

TEST_F(MessageWindows, QuietModeShowsNothingAndNobodyToAnswerKeepsTheHeadlessPath)
{
    std::vector<std::string> aHeadless;
    auto record = [&](SetupApp& rApp)
    {
        rApp.m_aShowMessage =
            [&](const std::string& rTitle, const std::string& rText, SetupApp::MessageIcon)
        { aHeadless.push_back(rTitle + ": " + rText); };
        rApp.m_aAskQuestion = [](const std::string&, const std::string&) { return true; };
        // Has to follow the two assignments: set later, the recording functions would replace
        // whatever this call installs.
        UseMessageWindows(rApp);
    };
    {
        SetupApp aApp;
        record(aApp);
        EXPECT_EQ(SetupLauncherMain(aApp, "setup.exe /x"), 87u);
        EXPECT_TRUE(aApp.m_aAskQuestion("t", "q")) << "the headless answer stands";
    }
    EXPECT_EQ(aHeadless, std::vector<std::string>{"Setup: Invalid command line option '/x'. "
                                                  "Please use '/?' for help."});
    EXPECT_TRUE(DialogScript::GetShown().empty());

    // In quiet mode no window comes, even with a user waiting to answer one.
    DialogScript::PushResult(RET_OK);
    SetupApp aQuiet;
    record(aQuiet);
    EXPECT_EQ(SetupLauncherMain(aQuiet, "setup.exe /qn /x"), 87u);
    // The answer still waiting shows that no dialog took it; TearDown drops it.
    EXPECT_TRUE(DialogScript::HasPending());
    // The list is shared by both runs, so still one entry means the quiet run recorded nothing.
    EXPECT_EQ(aHeadless.size(), 1u);
}

TEST_F(MessageWindows, QuestionAnswersFollowClicksAndKeys)
{
    const struct
    {
        const char* pWhat;
        std::vector<sal_uInt16> aKeys; // then a click when nClick is not 0
        short nClick;
        short nResult;
    } aCases[] = {
        {"click Yes", {}, RET_YES, RET_YES},
        {"click No", {}, RET_NO, RET_NO},
        {"Return on the default button", {KEY_RETURN}, 0, RET_YES},
        {"Tab to No, Return", {KEY_TAB, KEY_RETURN}, 0, RET_NO},
        {"Tab, Tab back to Yes, Return", {KEY_TAB, KEY_TAB, KEY_RETURN}, 0, RET_YES},
        {"Tab to No, Space", {KEY_TAB, KEY_SPACE}, 0, RET_NO},
        {"Escape", {KEY_ESCAPE}, 0, RET_CANCEL},
    };
    SolarMutexGuard aGuard;
    bool bRendered = false;
    for (const auto& r : aCases)
    {
        // A new box for each case, so that the focus starts on Yes again.
        SetupMessageBox aBox("The Tulmaro Setup", "Newer?\r\nUpdate now?",
                             SetupMessageBox::Kind::Question);
        DialogScript::Push(
            [&](Dialog&)
            {
                EXPECT_EQ(buttons(aBox), "Yes*|No");
                EXPECT_EQ(aBox.GetMessageText().GetText().toUtf8(), "Newer?\r\nUpdate now?");
                EXPECT_TRUE(aBox.GetButton(RET_YES)->HasFocus());
                if (!bRendered)
                {
                    bRendered = true;
                    updtest::expectSaneGeometry(aBox);
                    EXPECT_NE(
                        updtest::renderAndRead(aBox, png("question"), "13:13").find(" 32,96,192"),
                        std::string::npos);
                }
                for (size_t i = 0; i < r.aKeys.size(); ++i)
                {
                    press(r.aKeys[i]);
                    // Only the first Tab is checked: a second one moves the focus from No back to
                    // Yes.
                    if (r.aKeys[i] == KEY_TAB && i == 0)
                    {
                        EXPECT_TRUE(aBox.GetButton(RET_NO)->HasFocus()) << r.pWhat;
                    }
                }
                if (r.nClick)
                    click(aBox, r.nClick);
            });
        EXPECT_EQ(aBox.Execute(), r.nResult) << r.pWhat;
    }

    // The Chinese interface has the system's Chinese button texts.
    SetupApp::s_nUiLanguage = 2052;
    // The language is set before the box is built, and the box is never executed, so the labels
    // must be complete after construction.
    SetupMessageBox aChinese("安装", "?", SetupMessageBox::Kind::Question);
    EXPECT_EQ(buttons(aChinese), "是*|否");
    SetupMessageBox aError("安装", "!", SetupMessageBox::Kind::Error);
    EXPECT_EQ(buttons(aError), "确定*");
}
} // namespace
