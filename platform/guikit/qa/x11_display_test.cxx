// The toolkit on an X display: an Xvfb the test starts on a free display number, windows
// checked with xwininfo and xprop, input sent by xdotool, the screen read back with
// ImageMagick's import. Nothing waits for a fixed time: every wait polls for its condition with
// a generous bound that only turns a hang into a failure.

#include <guikit/button.hxx>
#include <guikit/clipboard.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>
#include <guikit/dockwin.hxx>
#include <guikit/display.hxx>
#include <guikit/edit.hxx>
#include <guikit/menu.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>
#include <guikit/timer.hxx>
#include <guikit/wall.hxx>
#include <guikit/window.hxx>
#include <guikit/winrender.hxx>
#include <guikit/bmpacc.hxx>
#include <com/tav/quor/datatransfer/clipboard/ClipboardEvent.hxx>
#include <com/tav/quor/datatransfer/clipboard/XClipboardListener.hxx>
#include <com/tav/quor/datatransfer/clipboard/XClipboardNotifier.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <cppo/implbase.hxx>

#include "../src/displaybackend.hxx"

#include <runcommand.hxx>
#include <xvfbserver.hxx>

#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <future>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
using Clock = std::chrono::steady_clock;
constexpr auto X11TEST_BOUND = std::chrono::seconds(30);

using quortest::XvfbServer;

XvfbServer* gpServer = nullptr;

class X11Environment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        gpServer = new XvfbServer;
        std::string aError;
        ASSERT_TRUE(gpServer->Start(aError)) << aError;
        ASSERT_TRUE(guikit::OpenX11Display(gpServer->Display().c_str(), aError)) << aError;
    }
    void TearDown() override
    {
        guikit::CloseDisplay();
        delete gpServer;
        gpServer = nullptr;
    }
};

const auto* const gpEnvironment = ::testing::AddGlobalTestEnvironment(new X11Environment);

// A peer program on the test's display; its standard output.
std::string peer(const std::vector<std::string>& rArgs, int* pStatus = nullptr)
{
    std::string aOut;
    const int nStatus = quortest::run(rArgs, &aOut, std::string(), nullptr,
                                      {{"DISPLAY", gpServer ? gpServer->Display() : ""}});
    if (pStatus)
        *pStatus = nStatus;
    return aOut;
}

// Turns the loop until the condition holds; false when the bound ran out first.
bool pumpUntil(const std::function<bool()>& rCondition)
{
    const auto aEnd = Clock::now() + X11TEST_BOUND;
    while (Clock::now() < aEnd)
    {
        Application::Yield();
        if (rCondition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

std::string hexId(const Window& rWindow)
{
    char aBuf[32];
    std::snprintf(aBuf, sizeof(aBuf), "0x%x", unsigned(guikit::GetNativeWindowId(rWindow)));
    return aBuf;
}

// A number xwininfo prints after the label ("Width: 320").
long xwininfoValue(const std::string& rInfo, const std::string& rLabel)
{
    std::smatch aMatch;
    if (std::regex_search(rInfo, aMatch, std::regex(rLabel + ":\\s+(-?[0-9]+)")))
        return std::stol(aMatch[1]);
    return -99999;
}

bool isViewable(const Window& rWindow)
{
    return peer({"xwininfo", "-id", hexId(rWindow)}).find("Map State: IsViewable") !=
           std::string::npos;
}

// ---- windows ------------------------------------------------------------------------------

TEST(X11Display, ScreensAreTheDisplaysRoots)
{
    std::vector<Rectangle> aScreens = guikit::GetDisplayScreens();
    ASSERT_EQ(1u, aScreens.size());
    EXPECT_EQ(640, aScreens[0].GetWidth());
    EXPECT_EQ(480, aScreens[0].GetHeight());
    EXPECT_EQ(guikit::DisplayKind::X11, guikit::GetDisplayKind());
}

TEST(X11Display, TopWindowAppearsWithItsTitlePositionAndSize)
{
    WorkWindow aWindow;
    aWindow.SetText(rtl::OUString(u"Quor geometry"));
    aWindow.SetPosSizePixel(Point(40, 30), Size(320, 200));
    aWindow.Show();
    ASSERT_NE(0u, guikit::GetNativeWindowId(aWindow));
    ASSERT_TRUE(pumpUntil([&] { return isViewable(aWindow); }));

    const std::string aInfo = peer({"xwininfo", "-id", hexId(aWindow)});
    EXPECT_EQ(40, xwininfoValue(aInfo, "Absolute upper-left X")) << aInfo;
    EXPECT_EQ(30, xwininfoValue(aInfo, "Absolute upper-left Y")) << aInfo;
    EXPECT_EQ(320, xwininfoValue(aInfo, "Width")) << aInfo;
    EXPECT_EQ(200, xwininfoValue(aInfo, "Height")) << aInfo;
    const std::string aProps = peer({"xprop", "-id", hexId(aWindow)});
    EXPECT_NE(std::string::npos, aProps.find("WM_NAME(UTF8_STRING) = \"Quor geometry\"")) << aProps;
    EXPECT_NE(std::string::npos, aProps.find("_NET_WM_NAME(UTF8_STRING) = \"Quor geometry\""));
    EXPECT_NE(std::string::npos, aProps.find("WM_PROTOCOLS(ATOM): protocols  WM_DELETE_WINDOW"));
    EXPECT_NE(std::string::npos, aProps.find("WM_CLASS(STRING) = \"quoroffice\", \"Quoroffice\""));

    aWindow.SetText(rtl::OUString(u"Renamed"));
    EXPECT_TRUE(pumpUntil(
        [&]
        {
            return peer({"xprop", "-id", hexId(aWindow), "WM_NAME"}).find("\"Renamed\"") !=
                   std::string::npos;
        }));

    aWindow.Hide();
    EXPECT_TRUE(pumpUntil(
        [&]
        {
            return peer({"xwininfo", "-id", hexId(aWindow)}).find("Map State: IsUnMapped") !=
                   std::string::npos;
        }));
}

TEST(X11Display, SizesFollowTheToolkitAndTheDisplay)
{
    WorkWindow aWindow;
    aWindow.SetText(rtl::OUString(u"Quor sizes"));
    aWindow.SetPosSizePixel(Point(10, 10), Size(200, 100));
    aWindow.Show();
    ASSERT_TRUE(pumpUntil([&] { return isViewable(aWindow); }));

    // The toolkit's sizes, those X cannot take clamped to its range (1 to 32767).
    struct
    {
        Size aAsked;
        long nWidth, nHeight;
    } const aCases[] = {
        {Size(300, 150), 300, 150}, {Size(0, 0), 1, 1}, {Size(100000, 40), 32767, 40}};
    for (const auto& rCase : aCases)
    {
        aWindow.SetSizePixel(rCase.aAsked);
        std::string aInfo;
        EXPECT_TRUE(pumpUntil(
            [&]
            {
                aInfo = peer({"xwininfo", "-id", hexId(aWindow)});
                return xwininfoValue(aInfo, "Width") == rCase.nWidth &&
                       xwininfoValue(aInfo, "Height") == rCase.nHeight;
            }))
            << rCase.aAsked.Width() << "x" << rCase.aAsked.Height() << ": " << aInfo;
    }

    // Resized by someone else: the toolkit's window follows and hears of it.
    int nStatus = 0;
    peer({"xdotool", "windowsize", hexId(aWindow), "250", "120"}, &nStatus);
    ASSERT_EQ(0, nStatus);
    EXPECT_TRUE(pumpUntil([&] { return aWindow.GetSizePixel() == Size(250, 120); }));
}

// ---- input --------------------------------------------------------------------------------

// Records the keys, clicks and wheel turns that reach it, then lets the toolkit handle them.
class InputRecorder : public Window
{
public:
    explicit InputRecorder(Window* pParent) : Window(pParent, WB_TABSTOP) {}
    void KeyInput(const KeyEvent& rKEvt) override
    {
        maKeys.push_back(rKEvt.GetKeyCode().GetFullCode());
        maChars.push_back(rKEvt.GetCharCode());
        Window::KeyInput(rKEvt);
    }
    void KeyUp(const KeyEvent& rKEvt) override
    {
        maKeyUps.push_back(rKEvt.GetKeyCode().GetFullCode());
    }
    void MouseButtonDown(const MouseEvent& rMEvt) override
    {
        maClicks.push_back(rMEvt.GetPosPixel());
        maButtons.push_back(rMEvt.GetButtons());
        Window::MouseButtonDown(rMEvt);
    }
    void Command(const CommandEvent& rCEvt) override
    {
        if (const CommandWheelData* pWheel = rCEvt.GetWheelData())
            maWheel.push_back(pWheel->GetDelta());
        Window::Command(rCEvt);
    }
    std::vector<sal_uInt16> maKeys;
    std::vector<sal_uInt16> maKeyUps;
    std::vector<sal_Unicode> maChars;
    std::vector<Point> maClicks;
    std::vector<sal_uInt16> maButtons;
    std::vector<long> maWheel;
};

struct ClickCounter
{
    int nClicks = 0;
    static long Stub(void* pThis, void*)
    {
        ++static_cast<ClickCounter*>(pThis)->nClicks;
        return 0;
    }
};

class X11Input : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mpDialog = new Dialog(nullptr);
        mpDialog->SetText(rtl::OUString(u"Quor input"));
        mpDialog->SetPosSizePixel(Point(100, 80), Size(300, 200));
        mpRecorder = new InputRecorder(mpDialog);
        mpRecorder->SetPosSizePixel(Point(10, 10), Size(100, 40));
        mpRecorder->Show();
        mpEdit = new Edit(mpDialog, WB_TABSTOP | WB_BORDER);
        mpEdit->SetPosSizePixel(Point(10, 60), Size(150, 24));
        mpEdit->Show();
        mpButton = new PushButton(mpDialog, WB_TABSTOP);
        mpButton->SetPosSizePixel(Point(10, 100), Size(80, 30));
        mpButton->SetClickHdl(Link(&maCounter, &ClickCounter::Stub));
        mpButton->Show();
        mpDialog->Show();
        ASSERT_TRUE(pumpUntil([&] { return isViewable(*mpDialog); }));
        int nStatus = 0;
        peer({"xdotool", "windowfocus", "--sync", hexId(*mpDialog)}, &nStatus);
        ASSERT_EQ(0, nStatus);
        mpRecorder->GrabFocus();
    }
    void TearDown() override { delete mpDialog; }

    void xdotool(const std::vector<std::string>& rArgs)
    {
        std::vector<std::string> aArgs{"xdotool"};
        aArgs.insert(aArgs.end(), rArgs.begin(), rArgs.end());
        int nStatus = 0;
        const std::string aOut = peer(aArgs, &nStatus);
        ASSERT_EQ(0, nStatus) << aOut;
    }

    Dialog* mpDialog = nullptr;
    InputRecorder* mpRecorder = nullptr;
    Edit* mpEdit = nullptr;
    PushButton* mpButton = nullptr;
    ClickCounter maCounter;
};

TEST_F(X11Input, KeysArriveAsTheToolkitsCodesAndModifiers)
{
    // An unknown symbol first: it must not arrive as anything.
    xdotool({"key", "--clearmodifiers", "XF86LaunchA", "ctrl+a", "F5", "shift+Left", "Return"});
    ASSERT_TRUE(pumpUntil([&] { return mpRecorder->maKeys.size() >= 4; }));
    const std::vector<sal_uInt16> aExpected{sal_uInt16(KEY_A | KEY_MOD1), sal_uInt16(KEY_F1 + 4),
                                            sal_uInt16(KEY_LEFT | KEY_SHIFT), KEY_RETURN};
    EXPECT_EQ(aExpected, mpRecorder->maKeys);
    EXPECT_EQ(sal_Unicode('a'), mpRecorder->maChars[0]);
    EXPECT_EQ(sal_Unicode(13), mpRecorder->maChars[3]);
}

TEST_F(X11Input, TabMovesTheFocusAndTypingFillsTheEdit)
{
    xdotool({"key", "Tab"});
    ASSERT_TRUE(pumpUntil([&] { return mpEdit->HasFocus(); }));
    EXPECT_EQ(std::vector<sal_uInt16>{KEY_TAB}, mpRecorder->maKeys);

    xdotool({"type", "Hi 5"});
    EXPECT_TRUE(pumpUntil([&] { return mpEdit->GetText() == rtl::OUString(u"Hi 5"); }))
        << rtl::OUStringToOString(mpEdit->GetText(), RTL_TEXTENCODING_UTF8).getStr();

    // Another layout (German: Y and Z change places): the toolkit reads the keys with it.
    xdotool({"key", "z"});
    EXPECT_TRUE(pumpUntil([&] { return mpEdit->GetText() == rtl::OUString(u"Hi 5z"); }));
    int nStatus = 0;
    peer({"setxkbmap", "de"}, &nStatus);
    ASSERT_EQ(0, nStatus) << "setxkbmap (package x11-xkb-utils) could not change the layout";
    xdotool({"key", "z"});
    const bool bRead = pumpUntil([&] { return mpEdit->GetText() == rtl::OUString(u"Hi 5zz"); });
    peer({"setxkbmap", "us"}, &nStatus);
    EXPECT_TRUE(bRead) << rtl::OUStringToOString(mpEdit->GetText(), RTL_TEXTENCODING_UTF8).getStr();

    xdotool({"key", "shift+Tab"});
    EXPECT_TRUE(pumpUntil([&] { return mpRecorder->HasFocus(); }));
}

TEST_F(X11Input, ReleasedKeysArriveAsKeyUp)
{
    // A modifier alone has no code of the toolkit: only the letters come up.
    xdotool({"key", "--clearmodifiers", "a", "shift+b", "F5"});
    ASSERT_TRUE(pumpUntil([&] { return mpRecorder->maKeyUps.size() >= 3; }));
    EXPECT_EQ(
        (std::vector<sal_uInt16>{KEY_A, sal_uInt16(KEY_B | KEY_SHIFT), sal_uInt16(KEY_F1 + 4)}),
        mpRecorder->maKeys);
    ASSERT_EQ(3u, mpRecorder->maKeyUps.size());
    EXPECT_EQ(KEY_A, mpRecorder->maKeyUps[0]);
    // Whether Shift is still down when B comes up is the order xdotool lets go in.
    EXPECT_EQ(KEY_B, mpRecorder->maKeyUps[1] & ~KEY_SHIFT);
    EXPECT_EQ(KEY_F1 + 4, mpRecorder->maKeyUps[2]);
}

TEST_F(X11Input, ClicksAndWheelReachTheWindowsUnderThePointer)
{
    // Window coordinates of the dialog: the button spans 10..89 x 100..129.
    xdotool({"mousemove", "--window", hexId(*mpDialog), "40", "115", "click", "1"});
    EXPECT_TRUE(pumpUntil([&] { return maCounter.nClicks == 1; }));

    xdotool({"mousemove", "--window", hexId(*mpDialog), "30", "25", "click", "3", "click", "4",
             "click", "5"});
    ASSERT_TRUE(pumpUntil([&] { return mpRecorder->maWheel.size() == 2; }));
    ASSERT_EQ(1u, mpRecorder->maClicks.size());
    EXPECT_EQ(Point(20, 15), mpRecorder->maClicks[0]);
    EXPECT_EQ(std::vector<sal_uInt16>{MOUSE_RIGHT}, mpRecorder->maButtons);
    EXPECT_EQ((std::vector<long>{120, -120}), mpRecorder->maWheel);
    EXPECT_EQ(1, maCounter.nClicks);
}

// A handler that fails, as a component's can: the loop reports it and goes on with the next
// input, under a key, a click and a wheel turn alike.
class FailingInput : public InputRecorder
{
public:
    using InputRecorder::InputRecorder;
    void KeyInput(const KeyEvent& rKEvt) override
    {
        InputRecorder::KeyInput(rKEvt);
        if (rKEvt.GetKeyCode().GetCode() == KEY_X)
            throw com::tav::quor::io::IOException(rtl::OUString(u"failing key"), {});
    }
    void MouseButtonDown(const MouseEvent& rMEvt) override
    {
        InputRecorder::MouseButtonDown(rMEvt);
        throw com::tav::quor::io::IOException(rtl::OUString(u"failing click"), {});
    }
    void Command(const CommandEvent& rCEvt) override
    {
        InputRecorder::Command(rCEvt);
        throw std::runtime_error("failing wheel");
    }
};

TEST_F(X11Input, AFailingHandlerLeavesTheLoopToTheNextInput)
{
    FailingInput aFailing(mpDialog);
    aFailing.SetPosSizePixel(Point(150, 10), Size(100, 40));
    aFailing.Show();
    aFailing.GrabFocus();
    ASSERT_TRUE(pumpUntil([&] { return aFailing.HasFocus(); }));
    xdotool({"key", "--clearmodifiers", "x", "y"});
    xdotool({"mousemove", "--window", hexId(*mpDialog), "170", "25", "click", "1", "click", "4"});
    xdotool({"key", "--clearmodifiers", "z"});
    bool bAll = false;
    EXPECT_NO_THROW(bAll = pumpUntil([&] { return aFailing.maKeys.size() >= 3; }));
    EXPECT_TRUE(bAll);
    EXPECT_EQ((std::vector<sal_uInt16>{KEY_X, KEY_Y, KEY_Z}), aFailing.maKeys);
    EXPECT_EQ(1u, aFailing.maClicks.size());
    EXPECT_EQ(std::vector<long>{120}, aFailing.maWheel);
}

// Another program's window inside the dialog, as an applet's frame is: its own connection
// and the key presses the display gives it.
class OtherProgramsWindow
{
public:
    OtherProgramsWindow(const Window& rTop, const Rectangle& rArea)
        : mpConn(xcb_connect(gpServer->Display().c_str(), nullptr))
    {
        if (xcb_connection_has_error(mpConn))
            return;
        mnId = xcb_generate_id(mpConn);
        const uint32_t nMask = XCB_EVENT_MASK_KEY_PRESS;
        xcb_create_window(mpConn, XCB_COPY_FROM_PARENT, mnId, guikit::GetNativeWindowId(rTop),
                          sal_Int16(rArea.Left()), sal_Int16(rArea.Top()),
                          sal_uInt16(rArea.GetWidth()), sal_uInt16(rArea.GetHeight()), 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &nMask);
        xcb_map_window(mpConn, mnId);
        xcb_flush(mpConn);
    }
    ~OtherProgramsWindow() { xcb_disconnect(mpConn); }
    bool viewable()
    {
        xcb_get_window_attributes_reply_t* pReply = xcb_get_window_attributes_reply(
            mpConn, xcb_get_window_attributes(mpConn, mnId), nullptr);
        const bool bViewable = pReply && pReply->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(pReply);
        return bViewable;
    }
    // The presses so far: their key codes.
    const std::vector<sal_uInt8>& presses()
    {
        while (xcb_generic_event_t* pEvent = xcb_poll_for_event(mpConn))
        {
            if ((pEvent->response_type & 0x7f) == XCB_KEY_PRESS)
                maPresses.push_back(reinterpret_cast<xcb_key_press_event_t*>(pEvent)->detail);
            std::free(pEvent);
        }
        return maPresses;
    }

private:
    xcb_connection_t* mpConn;
    xcb_window_t mnId = 0;
    std::vector<sal_uInt8> maPresses;
};

// The display gives the keys typed over another program's window inside the office's window to
// that program; a key the office keeps comes to the office there, with the toolkit's focus,
// while the other keys, and the kept key with a modifier, stay the other program's.
TEST_F(X11Input, AKeptKeyComesToTheOfficeOverAnotherProgramsWindowInside)
{
    OtherProgramsWindow aOther(*mpDialog, Rectangle(Point(150, 100), Size(100, 80)));
    ASSERT_TRUE(pumpUntil([&] { return aOther.viewable(); }));
    xdotool({"mousemove", "--window", hexId(*mpDialog), "200", "140"});
    // (F5: the dialog would close at Escape)
    constexpr sal_uInt16 F5 = KEY_F1 + 4;
    struct Step
    {
        const char* pWhat;
        int nKeep; // 1: kept from this step on, -1: released, 0: as before
        const char* pKeys;
        size_t nOthers;                  // the other program's presses after the step
        std::vector<sal_uInt16> aOffice; // the office's keys after the step
    };
    const Step aSteps[] = {
        {"not kept", 0, "F5", 1, {}},
        {"kept", 1, "a F5", 2, {F5}},
        // Shift's own press is the other program's too
        {"kept, with a modifier", 0, "shift+F5 b", 5, {F5}},
        {"released", -1, "F5", 6, {F5}},
    };
    for (const Step& rStep : aSteps)
    {
        SCOPED_TRACE(rStep.pWhat);
        if (rStep.nKeep > 0)
            guikit::KeepKey(*mpRecorder, F5);
        else if (rStep.nKeep < 0)
            guikit::ReleaseKey(*mpRecorder);
        std::vector<std::string> aArgs{"key"};
        for (std::string_view aKeys(rStep.pKeys); !aKeys.empty();)
        {
            const size_t nSpace = std::min(aKeys.find(' '), aKeys.size());
            aArgs.emplace_back(aKeys.substr(0, nSpace));
            aKeys.remove_prefix(std::min(nSpace + 1, aKeys.size()));
        }
        xdotool(aArgs);
        // Each key goes to one program only: once the last has come, nothing more is on its way.
        ASSERT_TRUE(pumpUntil(
            [&]
            {
                return aOther.presses().size() >= rStep.nOthers &&
                       mpRecorder->maKeys.size() >= rStep.aOffice.size();
            }));
        EXPECT_EQ(rStep.nOthers, aOther.presses().size());
        EXPECT_EQ(rStep.aOffice, mpRecorder->maKeys);
    }
}

// ---- closing ------------------------------------------------------------------------------

void sendDelete(sal_uInt32 nWindow)
{
    ASSERT_TRUE(quortest::SendWindowManagerDelete(gpServer->Display(), nWindow));
}

struct CloseListener
{
    int nClose = 0;
    static long Stub(void* pThis, void* pData)
    {
        if (static_cast<VclWindowEvent*>(pData)->GetId() == VCLEVENT_WINDOW_CLOSE)
            ++static_cast<CloseListener*>(pThis)->nClose;
        return 0;
    }
};

TEST(X11Display, WindowManagersDeleteClosesAsTheWindowsOwnClose)
{
    Dialog aDialog(nullptr);
    aDialog.SetText(rtl::OUString(u"Quor close"));
    aDialog.SetPosSizePixel(Point(20, 20), Size(120, 80));
    CloseListener aListener;
    aDialog.AddEventListener(Link(&aListener, &CloseListener::Stub));
    aDialog.Show();
    ASSERT_TRUE(pumpUntil([&] { return isViewable(aDialog); }));

    sendDelete(guikit::GetNativeWindowId(aDialog));
    // A dialog closes by hiding (it is not executing).
    EXPECT_TRUE(pumpUntil([&] { return !aDialog.IsVisible(); }));
    EXPECT_EQ(1, aListener.nClose);
    EXPECT_TRUE(pumpUntil(
        [&]
        {
            return peer({"xwininfo", "-id", hexId(aDialog)}).find("Map State: IsUnMapped") !=
                   std::string::npos;
        }));

    // A work window has no close of its own: its listeners hear the close and decide.
    WorkWindow aWork;
    aWork.SetPosSizePixel(Point(0, 0), Size(50, 50));
    CloseListener aWorkListener;
    aWork.AddEventListener(Link(&aWorkListener, &CloseListener::Stub));
    aWork.Show();
    ASSERT_TRUE(pumpUntil([&] { return isViewable(aWork); }));
    sendDelete(guikit::GetNativeWindowId(aWork));
    EXPECT_TRUE(pumpUntil([&] { return aWorkListener.nClose == 1; }));
    EXPECT_TRUE(aWork.IsVisible());
}

// ---- the pointer --------------------------------------------------------------------------

// The cursor the server shows now, read through XFixes: its size, hot spot and pixels.
struct ShownCursor
{
    uint16_t nWidth = 0, nHeight = 0, nHotX = 0, nHotY = 0;
    std::vector<uint32_t> aPixels;
    bool operator==(const ShownCursor&) const = default;
};

class CursorReader
{
public:
    CursorReader() : mpConn(xcb_connect(gpServer->Display().c_str(), nullptr))
    {
        free(xcb_xfixes_query_version_reply(mpConn, xcb_xfixes_query_version(mpConn, 4, 0),
                                            nullptr));
    }
    ~CursorReader() { xcb_disconnect(mpConn); }

    ShownCursor Shown()
    {
        ShownCursor aCursor;
        xcb_xfixes_get_cursor_image_reply_t* pReply =
            xcb_xfixes_get_cursor_image_reply(mpConn, xcb_xfixes_get_cursor_image(mpConn), nullptr);
        if (!pReply)
            return aCursor;
        aCursor.nWidth = pReply->width;
        aCursor.nHeight = pReply->height;
        aCursor.nHotX = pReply->xhot;
        aCursor.nHotY = pReply->yhot;
        const uint32_t* pImage = xcb_xfixes_get_cursor_image_cursor_image(pReply);
        aCursor.aPixels.assign(pImage,
                               pImage + xcb_xfixes_get_cursor_image_cursor_image_length(pReply));
        free(pReply);
        return aCursor;
    }

    // What the X cursor font's glyph looks like on this server: a window of the test's own
    // with that cursor, the pointer over it. None for an empty cursor.
    ShownCursor Reference(int nGlyph, long nX)
    {
        const xcb_screen_t* pScreen = xcb_setup_roots_iterator(xcb_get_setup(mpConn)).data;
        const xcb_cursor_t nCursor = xcb_generate_id(mpConn);
        if (nGlyph < 0)
        {
            const xcb_pixmap_t nEmpty = xcb_generate_id(mpConn);
            xcb_create_pixmap(mpConn, 1, nEmpty, pScreen->root, 1, 1);
            xcb_create_cursor(mpConn, nCursor, nEmpty, nEmpty, 0, 0, 0, 0, 0, 0, 0, 0);
        }
        else
        {
            const xcb_font_t nFont = xcb_generate_id(mpConn);
            xcb_open_font(mpConn, nFont, 6, "cursor");
            xcb_create_glyph_cursor(mpConn, nCursor, nFont, nFont, uint16_t(nGlyph),
                                    uint16_t(nGlyph + 1), 0, 0, 0, 0xFFFF, 0xFFFF, 0xFFFF);
        }
        const xcb_window_t nWindow = xcb_generate_id(mpConn);
        const uint32_t aValues[] = {1, nCursor};
        xcb_create_window(mpConn, XCB_COPY_FROM_PARENT, nWindow, pScreen->root, int16_t(nX), 400,
                          40, 40, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                          XCB_CW_OVERRIDE_REDIRECT | XCB_CW_CURSOR, aValues);
        xcb_map_window(mpConn, nWindow);
        free(xcb_get_input_focus_reply(mpConn, xcb_get_input_focus(mpConn), nullptr));
        peer({"xdotool", "mousemove", std::to_string(nX + 20), "420"});
        ShownCursor aShown;
        const auto aEnd = Clock::now() + X11TEST_BOUND;
        do
            aShown = Shown();
        while (aShown.nWidth == 0 && Clock::now() < aEnd);
        return aShown;
    }

private:
    xcb_connection_t* mpConn;
};

TEST(X11Display, PointerShowsTheShapeOfTheWindowUnderIt)
{
    CursorReader aReader;
    const ShownCursor aText = aReader.Reference(152, 400); // xterm
    const ShownCursor aArrow = aReader.Reference(68, 450); // left_ptr
    const ShownCursor aCross = aReader.Reference(34, 500); // crosshair
    const ShownCursor aNone = aReader.Reference(-1, 550);
    ASSERT_NE(aText, aArrow);
    ASSERT_NE(aCross, aArrow);
    ASSERT_NE(aNone, aCross);

    WorkWindow aWindow;
    aWindow.SetPosSizePixel(Point(0, 0), Size(300, 100));
    Window* pText = new Window(&aWindow);
    pText->SetPosSizePixel(Point(0, 0), Size(100, 100));
    pText->SetPointer(POINTER_TEXT);
    pText->Show();
    Window* pPlain = new Window(&aWindow);
    pPlain->SetPosSizePixel(Point(100, 0), Size(100, 100));
    pPlain->Show();
    aWindow.Show();
    ASSERT_TRUE(pumpUntil([&] { return isViewable(aWindow); }));

    struct
    {
        int nX;
        const ShownCursor* pExpected;
    } const aCases[] = {{50, &aText}, {150, &aArrow}, {250, &aArrow}, {50, &aText}};
    for (const auto& rCase : aCases)
    {
        peer({"xdotool", "mousemove", std::to_string(rCase.nX), "50"});
        EXPECT_TRUE(pumpUntil([&] { return aReader.Shown() == *rCase.pExpected; }))
            << "at x " << rCase.nX;
    }

    // A shape set while the pointer rests over the window shows without a move.
    pText->SetPointer(POINTER_CROSS);
    EXPECT_TRUE(pumpUntil([&] { return aReader.Shown() == aCross; }));

    // A hidden pointer shows nothing there, and its shape again when shown.
    peer({"xdotool", "mousemove", "50", "50"});
    pText->ShowPointer(false);
    EXPECT_TRUE(pumpUntil([&] { return aReader.Shown() == aNone; }));
    pText->ShowPointer(true);
    EXPECT_TRUE(pumpUntil([&] { return aReader.Shown() == aCross; }));

    // While the window waits, the wait pointer shows over it and its children at once, though
    // the loop does not run (the work keeps it busy); after the last LeaveWait, the shape again.
    const ShownCursor aWait = aReader.Reference(150, 600); // watch
    ASSERT_NE(aWait, aCross);
    peer({"xdotool", "mousemove", "50", "50"});
    ASSERT_TRUE(pumpUntil([&] { return aReader.Shown() == aCross; }));
    auto shownWithoutLoop = [&](const ShownCursor& rExpected)
    {
        const auto aEnd = Clock::now() + X11TEST_BOUND;
        while (aReader.Shown() != rExpected)
            if (Clock::now() > aEnd)
                return false;
        return true;
    };
    aWindow.EnterWait();
    aWindow.EnterWait();
    EXPECT_TRUE(shownWithoutLoop(aWait));
    aWindow.LeaveWait();
    EXPECT_EQ(pText->GetShownPointer(), POINTER_WAIT) << "one wait is left";
    aWindow.LeaveWait();
    EXPECT_TRUE(shownWithoutLoop(aCross));
    aWindow.LeaveWait(); // one too many changes nothing
    EXPECT_EQ(pText->GetShownPointer(), POINTER_CROSS);
}

// ---- staying on top -----------------------------------------------------------------------

// The atom of a name on a connection of the test's own; 0 when the server does not answer.
xcb_atom_t internAtom(xcb_connection_t* pConn, const char* pName)
{
    xcb_intern_atom_reply_t* pReply = xcb_intern_atom_reply(
        pConn, xcb_intern_atom(pConn, 0, uint16_t(std::strlen(pName)), pName), nullptr);
    const xcb_atom_t nAtom = pReply ? pReply->atom : 0;
    free(pReply);
    return nAtom;
}

// The _NET_WM_STATE requests a window manager would get: the root's client messages, heard on
// a connection of the test's own.
class WmStateRequests
{
public:
    WmStateRequests() : mpConn(xcb_connect(gpServer->Display().c_str(), nullptr))
    {
        const xcb_screen_t* pScreen = xcb_setup_roots_iterator(xcb_get_setup(mpConn)).data;
        const uint32_t nMask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(mpConn, pScreen->root, XCB_CW_EVENT_MASK, &nMask);
        mnState = internAtom(mpConn, "_NET_WM_STATE");
        mnAbove = internAtom(mpConn, "_NET_WM_STATE_ABOVE");
    }
    ~WmStateRequests() { xcb_disconnect(mpConn); }

    // "+above" or "-above" for each request about the window that arrived so far.
    std::vector<std::string> Take(uint32_t nWindow)
    {
        xcb_flush(mpConn);
        while (xcb_generic_event_t* pEvent = xcb_poll_for_event(mpConn))
        {
            if ((pEvent->response_type & 0x7F) == XCB_CLIENT_MESSAGE)
            {
                const auto* pMessage = reinterpret_cast<xcb_client_message_event_t*>(pEvent);
                if (pMessage->window == nWindow && pMessage->type == mnState &&
                    pMessage->data.data32[1] == mnAbove)
                    maSeen.push_back(pMessage->data.data32[0] == 1 ? "+above" : "-above");
            }
            free(pEvent);
        }
        return maSeen;
    }

private:
    xcb_connection_t* mpConn;
    xcb_atom_t mnState = 0, mnAbove = 0;
    std::vector<std::string> maSeen;
};

// A window to be kept above the others carries the state from the start, beside full-screen
// mode; once shown, the change is asked of the window manager (none runs here, so the state
// written at the start stays as it was).
TEST(X11Display, AlwaysOnTopIsAStateAskedOfTheWindowManager)
{
    struct
    {
        bool bFullScreen, bOnTop;
        const char* pState; // as xprop prints it
    } const aCases[] = {
        {false, true, "_NET_WM_STATE(ATOM) = _NET_WM_STATE_ABOVE"},
        {true, true, "_NET_WM_STATE(ATOM) = _NET_WM_STATE_FULLSCREEN, _NET_WM_STATE_ABOVE"},
        {true, false, "_NET_WM_STATE(ATOM) = _NET_WM_STATE_FULLSCREEN"},
        {false, false, "_NET_WM_STATE:  not found."},
    };
    for (const auto& rCase : aCases)
    {
        SCOPED_TRACE(testing::Message()
                     << "full screen " << rCase.bFullScreen << ", on top " << rCase.bOnTop);
        WorkWindow aWindow;
        aWindow.SetPosSizePixel(Point(10, 10), Size(120, 80));
        aWindow.SetAlwaysOnTop(rCase.bOnTop);
        aWindow.ShowFullScreenMode(rCase.bFullScreen, 0);
        EXPECT_EQ(aWindow.IsAlwaysOnTop(), rCase.bOnTop);
        aWindow.Show();
        ASSERT_TRUE(pumpUntil([&] { return isViewable(aWindow); }));
        const std::string aState = peer({"xprop", "-id", hexId(aWindow), "_NET_WM_STATE"});
        EXPECT_NE(aState.find(rCase.pState), std::string::npos) << aState;
    }

    WmStateRequests aRequests;
    WorkWindow aWindow;
    aWindow.SetPosSizePixel(Point(10, 10), Size(120, 80));
    aWindow.Show();
    ASSERT_TRUE(pumpUntil([&] { return isViewable(aWindow); }));
    const uint32_t nId = guikit::GetNativeWindowId(aWindow);
    aWindow.SetAlwaysOnTop(true);
    aWindow.SetAlwaysOnTop(true); // no change, no request
    aWindow.SetAlwaysOnTop(false);
    const std::vector<std::string> aExpected{"+above", "-above"};
    EXPECT_TRUE(pumpUntil([&] { return aRequests.Take(nId) == aExpected; }))
        << testing::PrintToString(aRequests.Take(nId));
}

// ---- the picture --------------------------------------------------------------------------

// A child that paints a frame and a diagonal, without text.
class Figure : public Window
{
public:
    explicit Figure(Window* pParent) : Window(pParent) {}
    void Paint(const Rectangle&) override
    {
        SetLineColor(Color(COL_BLACK));
        SetFillColor(Color(COL_YELLOW));
        DrawRect(Rectangle(Point(5, 5), Size(40, 30)));
        SetLineColor(Color(COL_LIGHTRED));
        DrawLine(Point(0, 0), Point(59, 49));
    }
};

// The screen's pixels of an area, read by ImageMagick as binary PPM.
bool screenArea(const Rectangle& rArea, std::vector<unsigned char>& rRGB)
{
    const std::string aGeometry = std::to_string(rArea.GetWidth()) + "x" +
                                  std::to_string(rArea.GetHeight()) + "+" +
                                  std::to_string(rArea.Left()) + "+" + std::to_string(rArea.Top());
    int nStatus = 0;
    const std::string aPPM =
        peer({"import", "-window", "root", "-crop", aGeometry, "-depth", "8", "ppm:-"}, &nStatus);
    const std::string aHeader = "P6\n" + std::to_string(rArea.GetWidth()) + " " +
                                std::to_string(rArea.GetHeight()) + "\n255\n";
    if (nStatus != 0 || aPPM.compare(0, aHeader.size(), aHeader) != 0)
        return false;
    rRGB.assign(aPPM.begin() + long(aHeader.size()), aPPM.end());
    return rRGB.size() == size_t(rArea.GetWidth() * rArea.GetHeight() * 3);
}

TEST(X11Display, ScreenShowsTheHeadlessRenderingOfTheTree)
{
    WorkWindow aWindow;
    aWindow.SetBackground(Wallpaper(Color(COL_LIGHTGRAY)));
    aWindow.SetPosSizePixel(Point(300, 200), Size(160, 120));
    Window* pPanel = new Window(&aWindow);
    pPanel->SetBackground(Wallpaper(Color(COL_BLUE)));
    pPanel->SetPosSizePixel(Point(10, 10), Size(80, 60));
    pPanel->Show();
    Figure* pFigure = new Figure(pPanel);
    pFigure->SetBackground(Wallpaper(Color(COL_WHITE)));
    pFigure->SetPosSizePixel(Point(30, 20), Size(60, 50)); // reaches past the panel: clipped
    pFigure->Show();
    // Text as well: the display composes as the headless rendering does, antialiasing and all.
    FixedText* pLabel = new FixedText(&aWindow);
    pLabel->SetText(rtl::OUString(u"Label \u00e9"));
    pLabel->SetPosSizePixel(Point(10, 85), Size(140, 24));
    pLabel->Show();
    aWindow.Show();
    ASSERT_TRUE(pumpUntil([&] { return isViewable(aWindow); }));

    Bitmap aHeadless = RenderWindow(aWindow);
    std::vector<unsigned char> aExpected;
    {
        Bitmap::ScopedReadAccess pAcc(aHeadless);
        for (long y = 0; y < 120; ++y)
            for (long x = 0; x < 160; ++x)
            {
                const BitmapColor c = pAcc->GetColor(y, x);
                aExpected.insert(aExpected.end(), {c.GetRed(), c.GetGreen(), c.GetBlue()});
            }
    }
    // Known pixels of the tree, so that the comparison is not of two empty pictures.
    auto at = [&](long x, long y)
    {
        const size_t n = size_t((y * 160 + x) * 3);
        return Color(aExpected[n], aExpected[n + 1], aExpected[n + 2]);
    };
    EXPECT_EQ(Color(COL_LIGHTGRAY), at(150, 110));
    EXPECT_EQ(Color(COL_BLUE), at(12, 12));
    EXPECT_EQ(Color(COL_YELLOW), at(50, 40));
    // The label's text is drawn in shades (antialiased), not one colour.
    std::set<sal_uInt32> aShades;
    for (long y = 85; y < 109; ++y)
        for (long x = 10; x < 150; ++x)
            aShades.insert(sal_uInt32(at(x, y).GetColor()));
    EXPECT_GT(aShades.size(), 3u);

    std::vector<unsigned char> aScreen;
    const bool bSame = pumpUntil(
        [&]
        {
            return screenArea(Rectangle(Point(300, 200), Size(160, 120)), aScreen) &&
                   aScreen == aExpected;
        });
    if (!bSame)
    {
        size_t nDiffer = 0;
        for (size_t i = 0; i < std::min(aScreen.size(), aExpected.size()); i += 3)
            nDiffer += !std::equal(aScreen.begin() + long(i), aScreen.begin() + long(i) + 3,
                                   aExpected.begin() + long(i));
        ADD_FAILURE() << "the screen differs from the headless rendering in " << nDiffer
                      << " pixels (" << aScreen.size() / 3 << " read)";
    }

    // A change in a child reaches the screen through the toolkit's invalidation.
    pPanel->SetBackground(Wallpaper(Color(COL_GREEN)));
    pPanel->Invalidate();
    EXPECT_TRUE(pumpUntil(
        [&]
        {
            return screenArea(Rectangle(Point(312, 212), Size(1, 1)), aScreen) &&
                   aScreen == std::vector<unsigned char>{0x00, 0x80, 0x00};
        }));
}

TEST(X11Display, DialogWithAParentShowsOverItAsAWindowOfItsOwn)
{
    WorkWindow aParent;
    aParent.SetText(rtl::OUString(u"Quor parent"));
    aParent.SetBackground(Wallpaper(Color(COL_BLUE)));
    aParent.SetPosSizePixel(Point(50, 40), Size(300, 200));
    aParent.Show();
    ASSERT_TRUE(pumpUntil([&] { return isViewable(aParent); }));

    Dialog* pDialog = new Dialog(&aParent);
    pDialog->SetText(rtl::OUString(u"Quor owned"));
    pDialog->SetBackground(Wallpaper(Color(COL_YELLOW)));
    pDialog->SetPosSizePixel(Point(20, 30), Size(150, 100));
    PushButton* pButton = new PushButton(pDialog, WB_TABSTOP);
    pButton->SetPosSizePixel(Point(10, 10), Size(80, 30));
    ClickCounter aCounter;
    pButton->SetClickHdl(Link(&aCounter, &ClickCounter::Stub));
    pButton->Show();
    pDialog->Show();
    ASSERT_NE(0u, guikit::GetNativeWindowId(*pDialog));
    ASSERT_NE(guikit::GetNativeWindowId(aParent), guikit::GetNativeWindowId(*pDialog));
    ASSERT_TRUE(pumpUntil([&] { return isViewable(*pDialog); }));

    // Placed over its parent where the toolkit puts it, and kept over it by a window manager.
    const std::string aInfo = peer({"xwininfo", "-id", hexId(*pDialog)});
    EXPECT_EQ(70, xwininfoValue(aInfo, "Absolute upper-left X")) << aInfo;
    EXPECT_EQ(70, xwininfoValue(aInfo, "Absolute upper-left Y")) << aInfo;
    EXPECT_EQ(150, xwininfoValue(aInfo, "Width")) << aInfo;
    const std::string aTransient = peer({"xprop", "-id", hexId(*pDialog), "WM_TRANSIENT_FOR"});
    EXPECT_NE(std::string::npos, aTransient.find(hexId(aParent))) << aTransient;

    // The screen shows the dialog over the parent, and the parent around it.
    std::vector<unsigned char> aPixel;
    EXPECT_TRUE(pumpUntil(
        [&]
        {
            return screenArea(Rectangle(Point(75, 110), Size(1, 1)), aPixel) &&
                   aPixel == std::vector<unsigned char>{0xFF, 0xFF, 0x00};
        }));
    EXPECT_TRUE(pumpUntil(
        [&]
        {
            return screenArea(Rectangle(Point(300, 200), Size(1, 1)), aPixel) &&
                   aPixel == std::vector<unsigned char>{0x00, 0x00, 0x80};
        }));

    // Its parent moved by the display (as a person drags it), it goes along.
    int nMoved = 0;
    peer({"xdotool", "windowmove", hexId(aParent), "80", "60"}, &nMoved);
    ASSERT_EQ(0, nMoved);
    EXPECT_TRUE(pumpUntil([&] { return aParent.GetPosPixel() == Point(80, 60); }));
    std::string aMovedInfo;
    EXPECT_TRUE(pumpUntil(
        [&]
        {
            aMovedInfo = peer({"xwininfo", "-id", hexId(*pDialog)});
            return xwininfoValue(aMovedInfo, "Absolute upper-left X") == 100 &&
                   xwininfoValue(aMovedInfo, "Absolute upper-left Y") == 90;
        }))
        << aMovedInfo;
    EXPECT_EQ(Point(20, 30), pDialog->GetPosPixel());

    // Its button takes a click at the dialog's own coordinates.
    int nStatus = 0;
    peer({"xdotool", "mousemove", "--window", hexId(*pDialog), "40", "25", "click", "1"}, &nStatus);
    ASSERT_EQ(0, nStatus);
    EXPECT_TRUE(pumpUntil([&] { return aCounter.nClicks == 1; }));

    // Hidden, its window goes; the parent's shows its own background where it was.
    pDialog->Hide();
    EXPECT_TRUE(pumpUntil(
        [&]
        {
            return screenArea(Rectangle(Point(105, 130), Size(1, 1)), aPixel) &&
                   aPixel == std::vector<unsigned char>{0x00, 0x00, 0x80};
        }));
}

// ---- the clipboard ------------------------------------------------------------------------

rtl::OUString clipboardText(Window& rWindow)
{
    auto xContents = rWindow.GetClipboard()->getContents();
    if (!xContents.is())
        return rtl::OUString(u"<none>");
    com::tav::quor::datatransfer::DataFlavor aFlavor;
    aFlavor.MimeType = rtl::OUString(guikit::MIMETYPE_TEXT_PLAIN);
    aFlavor.DataType = com::tav::quor::orv::TypeOf<rtl::OUString>::get();
    rtl::OUString aText;
    xContents->getTransferData(aFlavor) >>= aText;
    return aText;
}

// What xclip prints for the arguments. It is answered from this process's loop, so it runs
// beside it and the loop turns until it has printed.
std::string pasteByXclip(const std::vector<std::string>& rArgs)
{
    std::string aPasted;
    std::atomic<bool> bDone{false};
    std::thread aPaste(
        [&]
        {
            std::vector<std::string> aArgs{"xclip", "-o", "-selection", "clipboard"};
            aArgs.insert(aArgs.end(), rArgs.begin(), rArgs.end());
            aPasted = peer(aArgs);
            bDone = true;
        });
    EXPECT_TRUE(pumpUntil([&] { return bDone.load(); }));
    aPaste.join();
    return aPasted;
}

// xclip holding the clipboard with the bytes as the target (-quiet keeps it in the foreground;
// it serves until it loses the clipboard); its process.
pid_t copyByXclip(const std::string& rTarget, const std::string& rBytes)
{
    int aIn[2];
    if (pipe(aIn) != 0)
        return -1;
    const std::string aDisplay = gpServer->Display();
    const pid_t nXclip = fork();
    if (nXclip == 0)
    {
        dup2(aIn[0], 0);
        close(aIn[1]);
        // What it says about waiting is of no interest.
        const int nNull = open("/dev/null", O_WRONLY);
        dup2(nNull, 2);
        setenv("DISPLAY", aDisplay.c_str(), 1);
        execlp("xclip", "xclip", "-quiet", "-i", "-selection", "clipboard", "-t", rTarget.c_str(),
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(aIn[0]);
    for (size_t nDone = 0; nDone < rBytes.size();)
    {
        const ssize_t n = write(aIn[1], rBytes.data() + nDone, rBytes.size() - nDone);
        if (n <= 0)
            break;
        nDone += size_t(n);
    }
    close(aIn[1]);
    return nXclip;
}

// The office copies something new: xclip loses the clipboard and ends.
void endXclip(Window& rWindow, pid_t nXclip)
{
    guikit::TextDataObject::CopyStringTo(rtl::OUString(u"again"), rWindow.GetClipboard());
    int nStatus = 0;
    EXPECT_TRUE(pumpUntil([&] { return waitpid(nXclip, &nStatus, WNOHANG) == nXclip; }));
    EXPECT_EQ(rtl::OUString(u"again"), clipboardText(rWindow));
}

TEST(X11Display, PopupsArePlacedByTheOfficeAndEachWindowSaysItsKind)
{
    WorkWindow aOwner;
    aOwner.SetText(rtl::OUString(u"Quor owner"));
    aOwner.SetPosSizePixel(Point(50, 40), Size(300, 200));
    aOwner.Show();
    ASSERT_TRUE(pumpUntil([&] { return isViewable(aOwner); }));
    FloatingWindow aFloating(nullptr);
    aFloating.SetOwner(&aOwner);
    aFloating.SetSizePixel(Size(120, 80));
    const auto overrides = [&]
    {
        const std::string aInfo = peer({"xwininfo", "-id", hexId(aFloating)});
        return aInfo.find("Override Redirect State: yes") != std::string::npos;
    };
    const auto typeOf = [&](const Window& rWindow) {
        return peer({"xprop", "-id", hexId(rWindow), "_NET_WM_WINDOW_TYPE"});
    };
    // Dropped down from a control, then shown as a window of its own, then dropped down again:
    // a window manager frames and places only the window of its own.
    const struct
    {
        bool bPopup;
        bool bOverrides;
        const char* pType;
    } aCases[] = {{true, true, "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU"},
                  {false, false, "_NET_WM_WINDOW_TYPE_UTILITY"},
                  {true, true, "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU"}};
    for (const auto& rCase : aCases)
    {
        if (rCase.bPopup)
            aFloating.StartPopupMode(Rectangle(Point(60, 60), Size(40, 20)));
        else
            aFloating.Show();
        ASSERT_TRUE(pumpUntil([&] { return isViewable(aFloating); }));
        EXPECT_EQ(overrides(), rCase.bOverrides) << "popup " << rCase.bPopup;
        EXPECT_NE(typeOf(aFloating).find(rCase.pType), std::string::npos) << typeOf(aFloating);
        if (rCase.bPopup)
            aFloating.EndPopupMode();
        else
            aFloating.Hide();
        ASSERT_TRUE(pumpUntil([&] { return !isViewable(aFloating); }));
    }
    // A dialog is a window of its own.
    Dialog aDialog(&aOwner);
    aDialog.SetSizePixel(Size(100, 60));
    aDialog.Show();
    ASSERT_TRUE(pumpUntil([&] { return isViewable(aDialog); }));
    EXPECT_NE(peer({"xwininfo", "-id", hexId(aDialog)}).find("Override Redirect State: no"),
              std::string::npos);
    EXPECT_NE(typeOf(aDialog).find("_NET_WM_WINDOW_TYPE_DIALOG"), std::string::npos);
    EXPECT_NE(typeOf(aOwner).find("_NET_WM_WINDOW_TYPE_NORMAL"), std::string::npos);
}

TEST(X11Display, ClipboardTextIsExchangedWithOtherPrograms)
{
    WorkWindow aWindow;
    guikit::TextDataObject::CopyStringTo(rtl::OUString(u"office text é"), aWindow.GetClipboard());
    EXPECT_EQ("office text \xc3\xa9", pasteByXclip({}));

    const pid_t nXclip = copyByXclip("UTF8_STRING", "from xclip");
    ASSERT_GT(nXclip, 0);
    EXPECT_TRUE(pumpUntil([&] { return clipboardText(aWindow) == rtl::OUString(u"from xclip"); }))
        << rtl::OUStringToOString(clipboardText(aWindow), RTL_TEXTENCODING_UTF8).getStr();
    endXclip(aWindow, nXclip);
}

// Bytes in one of the office's own flavors.
class BytesObject final : public cppo::WeakImplHelper<com::tav::quor::datatransfer::XTransferable>
{
public:
    BytesObject(const char16_t* pMimeType, const std::string& rBytes)
        : maMimeType(pMimeType),
          maBytes(reinterpret_cast<const sal_Int8*>(rBytes.data()), sal_Int32(rBytes.size()))
    {
    }
    com::tav::quor::orv::Any
    getTransferData(const com::tav::quor::datatransfer::DataFlavor&) override
    {
        return com::tav::quor::orv::Any(maBytes);
    }
    com::tav::quor::orv::Sequence<com::tav::quor::datatransfer::DataFlavor>
    getTransferDataFlavors() override
    {
        com::tav::quor::datatransfer::DataFlavor aFlavor;
        aFlavor.MimeType = maMimeType;
        aFlavor.DataType =
            com::tav::quor::orv::TypeOf<com::tav::quor::orv::Sequence<sal_Int8>>::get();
        return {aFlavor};
    }
    bool isDataFlavorSupported(const com::tav::quor::datatransfer::DataFlavor& rFlavor) override
    {
        return rFlavor.MimeType == maMimeType;
    }

private:
    rtl::OUString maMimeType;
    com::tav::quor::orv::Sequence<sal_Int8> maBytes;
};

// The bytes of the flavor the clipboard holds now; empty when it has no such flavor.
std::string clipboardBytes(Window& rWindow, const char16_t* pMimeType)
{
    auto xContents = rWindow.GetClipboard()->getContents();
    com::tav::quor::datatransfer::DataFlavor aFlavor;
    aFlavor.MimeType = rtl::OUString(pMimeType);
    if (!xContents.is() || !xContents->isDataFlavorSupported(aFlavor))
        return std::string();
    com::tav::quor::orv::Sequence<sal_Int8> aBytes;
    xContents->getTransferData(aFlavor) >>= aBytes;
    return std::string(reinterpret_cast<const char*>(aBytes.getConstArray()),
                       size_t(aBytes.getLength()));
}

// Bytes that are not the same from one place to the next, so that a piece lost, doubled or
// out of order shows.
std::string patternBytes(size_t nSize)
{
    std::string aBytes(nSize, '\0');
    sal_uInt32 n = 12345;
    for (char& c : aBytes)
    {
        n = n * 1103515245 + 12345;
        c = char(n >> 16);
    }
    return aBytes;
}

TEST(X11Display, PicturesAndOwnFormatsAreExchangedWithOtherPrograms)
{
    WorkWindow aWindow;
    Bitmap aBitmap(Size(300, 200), 24);
    aBitmap.Erase(Color(COL_LIGHTBLUE));
    std::vector<sal_uInt8> aEncoded;
    ASSERT_TRUE(EncodeBitmapToPNG(aBitmap, aEncoded));
    const std::string aPNG(aEncoded.begin(), aEncoded.end());

    // Small and large (more than one request holds: the transfer goes in pieces, INCR).
    struct
    {
        const char16_t* pMimeType;
        const char* pTarget; // what other programs call it
        std::string aBytes;
    } const aCases[] = {
        {guikit::MIMETYPE_BITMAP, "image/png", aPNG},
        {u"application/x-quor-drawing", "application/x-quor-drawing", patternBytes(1000)},
        {u"application/x-quor-drawing", "application/x-quor-drawing", patternBytes(3 << 20)},
    };
    for (const auto& rCase : aCases)
    {
        SCOPED_TRACE(std::string(rCase.pTarget) + " of " + std::to_string(rCase.aBytes.size()));
        aWindow.GetClipboard()->setContents(new BytesObject(rCase.pMimeType, rCase.aBytes), {});
        const std::string aTargets = pasteByXclip({"-t", "TARGETS"});
        EXPECT_NE(std::string::npos, aTargets.find(rCase.pTarget)) << aTargets;
        const std::string aPasted = pasteByXclip({"-t", rCase.pTarget});
        EXPECT_EQ(rCase.aBytes.size(), aPasted.size());
        EXPECT_TRUE(aPasted == rCase.aBytes);

        // Emptied first, so that what arrives is xclip's and not the office's own.
        aWindow.GetClipboard()->setContents({}, {});
        const pid_t nXclip = copyByXclip(rCase.pTarget, rCase.aBytes);
        ASSERT_GT(nXclip, 0);
        std::string aCopied;
        EXPECT_TRUE(pumpUntil(
            [&]
            {
                aCopied = clipboardBytes(aWindow, rCase.pMimeType);
                return !aCopied.empty();
            }));
        EXPECT_EQ(rCase.aBytes.size(), aCopied.size());
        EXPECT_TRUE(aCopied == rCase.aBytes);
        endXclip(aWindow, nXclip);
    }
    // The picture another program reads is the PNG it should be.
    std::string aSize;
    ASSERT_EQ(0, quortest::run({"identify", "-format", "%wx%h", "png:-"}, &aSize, aPNG));
    EXPECT_EQ("300x200", aSize);

    // Large text goes in pieces too.
    std::string aText(2 << 20, 'x');
    for (size_t i = 0; i < aText.size(); i += 64)
        aText[i] = char('a' + (i / 64) % 26);
    guikit::TextDataObject::CopyStringTo(rtl::OUString::fromUtf8(aText), aWindow.GetClipboard());
    EXPECT_TRUE(pasteByXclip({}) == aText);
}

// Another program holding the clipboard from a connection of its own: silent (it never
// answers), or offering text in TARGETS and then refusing to give it.
class ForeignOwner
{
public:
    explicit ForeignOwner(bool bAnswersTargets)
        : mpConn(xcb_connect(gpServer->Display().c_str(), nullptr)), mbAnswers(bAnswersTargets)
    {
        const xcb_screen_t* pScreen = xcb_setup_roots_iterator(xcb_get_setup(mpConn)).data;
        mnWindow = xcb_generate_id(mpConn);
        xcb_create_window(mpConn, XCB_COPY_FROM_PARENT, mnWindow, pScreen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_set_selection_owner(mpConn, mnWindow, atom("CLIPBOARD"), XCB_CURRENT_TIME);
        free(xcb_get_input_focus_reply(mpConn, xcb_get_input_focus(mpConn), nullptr));
        if (mbAnswers)
            maServe = std::thread([this] { serve(); });
    }
    ~ForeignOwner()
    {
        mbStop = true;
        if (maServe.joinable())
            maServe.join();
        xcb_disconnect(mpConn);
    }

private:
    xcb_atom_t atom(const char* pName) { return internAtom(mpConn, pName); }
    void serve()
    {
        const xcb_atom_t nTargets = atom("TARGETS");
        const xcb_atom_t nUtf8 = atom("UTF8_STRING");
        while (!mbStop)
        {
            xcb_generic_event_t* pEvent = xcb_poll_for_event(mpConn);
            if (!pEvent)
            {
                pollfd aFd{xcb_get_file_descriptor(mpConn), POLLIN, 0};
                poll(&aFd, 1, 20);
                continue;
            }
            if ((pEvent->response_type & 0x7f) == XCB_SELECTION_REQUEST)
            {
                auto* pReq = reinterpret_cast<xcb_selection_request_event_t*>(pEvent);
                xcb_selection_notify_event_t aNotify{};
                aNotify.response_type = XCB_SELECTION_NOTIFY;
                aNotify.requestor = pReq->requestor;
                aNotify.selection = pReq->selection;
                aNotify.target = pReq->target;
                aNotify.time = pReq->time;
                if (pReq->target == nTargets)
                {
                    const xcb_atom_t aOffered[] = {nTargets, nUtf8};
                    xcb_change_property(mpConn, XCB_PROP_MODE_REPLACE, pReq->requestor,
                                        pReq->property, XCB_ATOM_ATOM, 32, 2, aOffered);
                    aNotify.property = pReq->property;
                }
                xcb_send_event(mpConn, 0, pReq->requestor, XCB_EVENT_MASK_NO_EVENT,
                               reinterpret_cast<const char*>(&aNotify));
                xcb_flush(mpConn);
            }
            free(pEvent);
        }
    }

    xcb_connection_t* mpConn;
    bool mbAnswers;
    xcb_window_t mnWindow = 0;
    std::atomic<bool> mbStop{false};
    std::thread maServe;
};

TEST(X11Display, AClipboardOwnerThatDoesNotAnswerGivesNothing)
{
    WorkWindow aWindow;
    {
        // Silent: the paste gives up after its wait and finds nothing.
        ForeignOwner aSilent(false);
        EXPECT_FALSE(aWindow.GetClipboard()->getContents().is());
    }
    {
        // Text offered, then refused: the read fails and says so.
        ForeignOwner aRefusing(true);
        auto xContents = aWindow.GetClipboard()->getContents();
        ASSERT_TRUE(xContents.is());
        com::tav::quor::datatransfer::DataFlavor aFlavor;
        aFlavor.MimeType = rtl::OUString(guikit::MIMETYPE_TEXT_PLAIN);
        EXPECT_TRUE(xContents->isDataFlavorSupported(aFlavor));
        EXPECT_THROW(xContents->getTransferData(aFlavor), com::tav::quor::io::IOException);
    }
    // The office takes the clipboard back.
    guikit::TextDataObject::CopyStringTo(rtl::OUString(u"mine"), aWindow.GetClipboard());
    EXPECT_EQ(rtl::OUString(u"mine"), clipboardText(aWindow));
}

// What the clipboard's listeners heard: the text of each change ("<none>" when nothing is
// offered).
class HeardChanges final
    : public cppo::WeakImplHelper<com::tav::quor::datatransfer::clipboard::XClipboardListener>
{
public:
    void
    changedContents(const com::tav::quor::datatransfer::clipboard::ClipboardEvent& rEvent) override
    {
        rtl::OUString aText(u"<none>");
        com::tav::quor::datatransfer::DataFlavor aFlavor;
        aFlavor.MimeType = rtl::OUString(guikit::MIMETYPE_TEXT_PLAIN);
        if (rEvent.Contents.is() && rEvent.Contents->isDataFlavorSupported(aFlavor))
            rEvent.Contents->getTransferData(aFlavor) >>= aText;
        maHeard.push_back(rtl::OUStringToOString(aText, RTL_TEXTENCODING_UTF8).getStr());
    }
    void disposing(const com::tav::quor::lang::EventObject&) override {}
    std::vector<std::string> maHeard;
};

TEST(X11Display, ClipboardListenersHearEveryChangeOfOtherProgramsOwnership)
{
    WorkWindow aWindow;
    rtl::Reference<HeardChanges> xHeard = new HeardChanges;
    com::tav::quor::orv::Reference<com::tav::quor::datatransfer::clipboard::XClipboardNotifier>
        xNotifier(aWindow.GetClipboard(), com::tav::quor::orv::QUERY);
    ASSERT_TRUE(xNotifier.is());
    xNotifier->addClipboardListener(xHeard.get());
    // One program after the other, the office holding nothing between them, then none.
    const pid_t nFirst = copyByXclip("UTF8_STRING", "first");
    ASSERT_GT(nFirst, 0);
    EXPECT_TRUE(pumpUntil([&] { return !xHeard->maHeard.empty(); }));
    const pid_t nSecond = copyByXclip("UTF8_STRING", "second");
    ASSERT_GT(nSecond, 0);
    int nStatus = 0;
    EXPECT_TRUE(pumpUntil([&] { return waitpid(nFirst, &nStatus, WNOHANG) == nFirst; }));
    EXPECT_TRUE(pumpUntil([&] { return xHeard->maHeard.size() >= 2; }));
    kill(nSecond, SIGTERM);
    EXPECT_TRUE(pumpUntil([&] { return waitpid(nSecond, &nStatus, WNOHANG) == nSecond; }));
    EXPECT_TRUE(pumpUntil([&] { return xHeard->maHeard.size() >= 3; }));
    EXPECT_EQ((std::vector<std::string>{"first", "second", "<none>"}), xHeard->maHeard);
    // The office's own copy is heard once, as its own: the display's word of it (which comes
    // before the next program's) adds nothing.
    guikit::TextDataObject::CopyStringTo(rtl::OUString(u"mine"), aWindow.GetClipboard());
    const pid_t nThird = copyByXclip("UTF8_STRING", "third");
    ASSERT_GT(nThird, 0);
    EXPECT_TRUE(pumpUntil([&] { return xHeard->maHeard.size() >= 5; }));
    EXPECT_EQ((std::vector<std::string>{"first", "second", "<none>", "mine", "third"}),
              xHeard->maHeard);
    xNotifier->removeClipboardListener(xHeard.get());
    endXclip(aWindow, nThird);
}

// Another client of the display: it sees the clipboard's owner as other programs do, while the
// office's loop stands still.
class ClipboardWatcher
{
public:
    ClipboardWatcher()
        : mpConn(xcb_connect(gpServer->Display().c_str(), nullptr)),
          mnClipboard(internAtom(mpConn, "CLIPBOARD"))
    {
    }
    ~ClipboardWatcher() { xcb_disconnect(mpConn); }
    // Waits, without turning the office's loop, until the owner is one rOwner takes; false when
    // the bound ran out first.
    bool waitForOwner(const std::function<bool(xcb_window_t)>& rOwner)
    {
        const auto aEnd = Clock::now() + X11TEST_BOUND;
        while (Clock::now() < aEnd)
        {
            xcb_get_selection_owner_reply_t* pReply = xcb_get_selection_owner_reply(
                mpConn, xcb_get_selection_owner(mpConn, mnClipboard), nullptr);
            const xcb_window_t nOwner = pReply ? pReply->owner : xcb_window_t(XCB_WINDOW_NONE);
            std::free(pReply);
            if (rOwner(nOwner))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

private:
    xcb_connection_t* mpConn;
    xcb_atom_t mnClipboard;
};

TEST(X11Display, ChangesHeardLateTellOnlyWhatStillHolds)
{
    WorkWindow aWindow;
    guikit::TextDataObject::CopyStringTo(rtl::OUString(u"mine"), aWindow.GetClipboard());
    rtl::Reference<HeardChanges> xHeard = new HeardChanges;
    com::tav::quor::orv::Reference<com::tav::quor::datatransfer::clipboard::XClipboardNotifier>
        xNotifier(aWindow.GetClipboard(), com::tav::quor::orv::QUERY);
    ASSERT_TRUE(xNotifier.is());
    xNotifier->addClipboardListener(xHeard.get());
    // Two programs take the clipboard and end, then xclip takes it, all while the office's
    // loop stands still: the changes of the two are over when the office hears of them.
    ClipboardWatcher aWatcher;
    {
        ForeignOwner aGone(false);
    }
    {
        ForeignOwner aAlsoGone(false);
    }
    ASSERT_TRUE(aWatcher.waitForOwner([](xcb_window_t n) { return n == XCB_WINDOW_NONE; }));
    const pid_t nXclip = copyByXclip("UTF8_STRING", "held");
    ASSERT_GT(nXclip, 0);
    ASSERT_TRUE(aWatcher.waitForOwner([](xcb_window_t n) { return n != XCB_WINDOW_NONE; }))
        << "xclip did not take the clipboard (install xclip)";
    EXPECT_TRUE(pumpUntil([&] { return !xHeard->maHeard.empty(); }));
    // A change after it, heard at once, ends what there is to hear.
    guikit::TextDataObject::CopyStringTo(rtl::OUString(u"mine again"), aWindow.GetClipboard());
    int nStatus = 0;
    EXPECT_TRUE(pumpUntil([&] { return waitpid(nXclip, &nStatus, WNOHANG) == nXclip; }));
    EXPECT_EQ((std::vector<std::string>{"held", "mine again"}), xHeard->maHeard);
    xNotifier->removeClipboardListener(xHeard.get());
}

// ---- the loop -----------------------------------------------------------------------------

struct QuitOnCall
{
    bool bCalled = false;
    static long Stub(void* pThis, void*)
    {
        static_cast<QuitOnCall*>(pThis)->bCalled = true;
        Application::Quit();
        return 0;
    }
};

// The office's end (Quit, which its termination signal asks for) ends an open menu's loop as it
// ends a dialog's: the menu closes without a choice. A guard ends the menu if Quit does not. (It
// runs before the loop's own test, whose Execute starts the loop afresh.)
struct EndMenuOnCall
{
    bool bCalled = false;
    static long Stub(void* pThis, void*)
    {
        static_cast<EndMenuOnCall*>(pThis)->bCalled = true;
        PopupMenu::EndExecuting();
        return 0;
    }
};

TEST(X11Display, QuitEndsAnOpenMenu)
{
    WorkWindow aWindow;
    aWindow.SetPosSizePixel(Point(50, 40), Size(300, 200));
    aWindow.Show();
    ASSERT_TRUE(pumpUntil([&] { return isViewable(aWindow); }));
    PopupMenu aMenu;
    aMenu.InsertItem(1, rtl::OUString(u"~First"));
    aMenu.InsertItem(2, rtl::OUString(u"~Second"));
    EndMenuOnCall aGuardCall;
    Timer aGuard;
    aGuard.SetTimeout(30000);
    aGuard.SetTimeoutHdl(Link(&aGuardCall, &EndMenuOnCall::Stub));
    aGuard.Start();
    // Posted before the menu opens, so it runs in the menu's loop.
    QuitOnCall aQuit;
    Application::PostUserEvent(Link(&aQuit, &QuitOnCall::Stub));
    EXPECT_EQ(0, aMenu.Execute(&aWindow, Point(10, 10)));
    EXPECT_TRUE(aQuit.bCalled);
    EXPECT_FALSE(aGuardCall.bCalled) << "the menu stayed open after Quit";
    EXPECT_FALSE(aMenu.IsInExecute());
    aGuard.Stop();
}

TEST(X11Display, TimersAndPostedEventsRunOnTheRealClock)
{
    // A guard that ends the loop if nothing else does; it is far beyond what the test waits.
    QuitOnCall aGuardCall;
    Timer aGuard;
    aGuard.SetTimeout(30000);
    aGuard.SetTimeoutHdl(Link(&aGuardCall, &QuitOnCall::Stub));
    aGuard.Start();

    QuitOnCall aCall;
    Timer aTimer;
    aTimer.SetTimeout(50);
    aTimer.SetTimeoutHdl(Link(&aCall, &QuitOnCall::Stub));
    const auto aStart = Clock::now();
    aTimer.Start();
    Application::Execute();
    EXPECT_TRUE(aCall.bCalled);
    EXPECT_FALSE(aGuardCall.bCalled);
    // Real time passed: the timer cannot have fired before its timeout.
    EXPECT_GE(Clock::now() - aStart, std::chrono::milliseconds(50));

    // An event posted from another thread wakes the waiting loop.
    QuitOnCall aPosted;
    std::thread aPoster([&] { Application::PostUserEvent(Link(&aPosted, &QuitOnCall::Stub)); });
    Application::Execute();
    aPoster.join();
    EXPECT_TRUE(aPosted.bCalled);
    EXPECT_FALSE(aGuardCall.bCalled);
    aGuard.Stop();
}

// A wake-up reaches every thread that waits in the loop, also one that waits only after another
// thread has taken its own wake-up (a modal loop of a remote call beside the main loop).
TEST(X11Display, AWakeUpReachesEachWaitingThread)
{
    guikit::DisplayBackend* pBackend = guikit::ImplGetDisplayBackend();
    ASSERT_NE(nullptr, pBackend);
    const auto waitOn = [pBackend](int nTimeoutMs) {
        return std::async(std::launch::async,
                          [pBackend, nTimeoutMs] { pBackend->Wait(nTimeoutMs); });
    };
    // The second thread has waited before the wake-up; the first waits after it.
    std::promise<void> aFirstWaited;
    std::promise<void> aWoken;
    std::future<void> aSecond = std::async(std::launch::async,
                                           [&]
                                           {
                                               pBackend->Wait(0);
                                               aFirstWaited.set_value();
                                               aWoken.get_future().wait();
                                               pBackend->Wait(-1);
                                           });
    aFirstWaited.get_future().wait();
    pBackend->Wake();
    waitOn(0).wait();
    aWoken.set_value();
    const bool bReturned = aSecond.wait_for(X11TEST_BOUND) == std::future_status::ready;
    // A thread left asleep is let go, so that the test ends either way.
    while (aSecond.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        pBackend->Wake();
    EXPECT_TRUE(bReturned) << "a thread slept on after the wake-up";
}

// A window that counts its resizes.
class ResizeCounter : public WorkWindow
{
public:
    ResizeCounter() : WorkWindow(nullptr, WB_BORDER) {}
    void Resize() override { ++mnResizes; }
    int mnResizes = 0;
};

TEST(X11Display, FullScreenCoversTheChosenScreen)
{
    // A display of two screens of their own sizes.
    guikit::CloseDisplay();
    XvfbServer aServer;
    std::string aError;
    ASSERT_TRUE(aServer.Start(aError, {"640x480x24", "800x600x24"})) << aError;
    ASSERT_TRUE(guikit::OpenX11Display(aServer.Display().c_str(), aError)) << aError;
    ASSERT_EQ(2u, guikit::GetDisplayScreens().size());
    auto info = [&](const Window& rWindow, const std::string& rScreen)
    {
        std::string aOut;
        quortest::run({"xwininfo", "-id", hexId(rWindow)}, &aOut, std::string(), nullptr,
                      {{"DISPLAY", aServer.Display() + "." + rScreen}});
        return aOut;
    };
    {
        ResizeCounter aWindow;
        aWindow.SetPosSizePixel(Point(20, 30), Size(200, 100));
        aWindow.Show();
        struct
        {
            sal_Int32 nScreen; // as the slide show's settings name it
            const char* pShownOn;
            long nWidth, nHeight;
        } const aCases[] = {{1, "1", 800, 600}, {0, "0", 640, 480}, {7, "0", 640, 480}};
        for (const auto& rCase : aCases)
        {
            aWindow.ShowFullScreenMode(true, rCase.nScreen);
            EXPECT_EQ(Size(rCase.nWidth, rCase.nHeight), aWindow.GetSizePixel());
            EXPECT_EQ(Point(0, 0), aWindow.GetPosPixel());
            std::string aInfo;
            EXPECT_TRUE(pumpUntil(
                [&]
                {
                    aInfo = info(aWindow, rCase.pShownOn);
                    return aInfo.find("IsViewable") != std::string::npos &&
                           xwininfoValue(aInfo, "Width") == rCase.nWidth &&
                           xwininfoValue(aInfo, "Height") == rCase.nHeight &&
                           xwininfoValue(aInfo, "Absolute upper-left X") == 0;
                }))
                << "screen " << rCase.nScreen << ": " << aInfo;
            // Sizes the window is given while it covers the screen do not shrink it.
            aWindow.SetSizePixel(Size(1024, 768));
            EXPECT_EQ(Size(rCase.nWidth, rCase.nHeight), aWindow.GetSizePixel());
        }
        const int nResizes = aWindow.mnResizes;
        aWindow.ShowFullScreenMode(false);
        EXPECT_EQ(Size(200, 100), aWindow.GetSizePixel());
        EXPECT_EQ(Point(20, 30), aWindow.GetPosPixel());
        EXPECT_GT(aWindow.mnResizes, nResizes);
        std::string aInfo;
        EXPECT_TRUE(pumpUntil(
            [&]
            {
                aInfo = info(aWindow, "0");
                return xwininfoValue(aInfo, "Width") == 200 &&
                       xwininfoValue(aInfo, "Absolute upper-left X") == 20;
            }))
            << aInfo;
    }
    guikit::CloseDisplay();
    ASSERT_TRUE(guikit::OpenX11Display(gpServer->Display().c_str(), aError)) << aError;
}

// Full screen on the window's own screen and back: the X window stays the one it was (a
// tool or window manager that knows it keeps it), only its size changes.
TEST(X11Display, FullScreenOnItsScreenKeepsTheWindow)
{
    WorkWindow aWindow;
    aWindow.SetPosSizePixel(Point(20, 30), Size(200, 100));
    aWindow.Show();
    ASSERT_TRUE(pumpUntil([&] { return isViewable(aWindow); }));
    const std::string aId = hexId(aWindow);
    const Rectangle aScreen = guikit::GetDisplayScreens().front();
    aWindow.ShowFullScreenMode(true, 0);
    EXPECT_EQ(aId, hexId(aWindow)) << "the same window";
    EXPECT_EQ(aScreen.GetSize(), aWindow.GetSizePixel());
    EXPECT_TRUE(isViewable(aWindow));
    aWindow.ShowFullScreenMode(false);
    EXPECT_EQ(aId, hexId(aWindow)) << "and back";
    EXPECT_EQ(Size(200, 100), aWindow.GetSizePixel());
    EXPECT_EQ(Point(20, 30), aWindow.GetPosPixel());
}

// A window that counts the display changes it is told of.
class DisplayChangeCounter : public WorkWindow
{
public:
    void DataChanged(const DataChangedEvent& rEvent) override
    {
        if (rEvent.GetType() == DATACHANGED_DISPLAY)
            ++mnChanges;
        WorkWindow::DataChanged(rEvent);
    }
    int mnChanges = 0;
};

// A monitor more or one fewer is heard when RandR tells of an output switched off and on, as
// a display plugged in or out is told; the count then follows the monitors RandR lists.
TEST(X11Display, TheDisplaysAreCountedAgainWhenAnOutputChanges)
{
    ASSERT_EQ(1, Application::GetDisplayCount());
    std::string aOutput;
    {
        std::smatch aMatch;
        const std::string aList = peer({"xrandr"});
        ASSERT_TRUE(std::regex_search(aList, aMatch, std::regex("\\n(\\S+) connected")))
            << "xrandr names no output: " << aList;
        aOutput = aMatch[1];
    }
    DisplayChangeCounter aWindow;
    int nStatus = -1;
    // A monitor on the left half of the screen, which RandR keeps without telling anyone, then
    // the output off and on again as a display plugged in does.
    peer({"xrandr", "--setmonitor", "left", "320/100x480/100+0+0", "none"}, &nStatus);
    ASSERT_EQ(0, nStatus);
    peer({"xrandr", "--output", aOutput, "--off"});
    peer({"xrandr", "--output", aOutput, "--auto"});
    EXPECT_TRUE(pumpUntil([] { return Application::GetDisplayCount() == 2; }))
        << "the count is " << Application::GetDisplayCount();
    EXPECT_EQ(1, aWindow.mnChanges);

    peer({"xrandr", "--delmonitor", "left"}, &nStatus);
    ASSERT_EQ(0, nStatus);
    peer({"xrandr", "--output", aOutput, "--off"});
    peer({"xrandr", "--output", aOutput, "--auto"});
    EXPECT_TRUE(pumpUntil([] { return Application::GetDisplayCount() == 1; }))
        << "the count is " << Application::GetDisplayCount();
    EXPECT_EQ(2, aWindow.mnChanges) << "each new count is told once";
    EXPECT_EQ(Size(640, 480), guikit::GetDisplayScreens().front().GetSize());
}

TEST(X11Display, LoopEndsWhenTheDisplayGoesAway)
{
    // A display of its own, which the test then ends under the open window.
    guikit::CloseDisplay();
    XvfbServer aServer;
    std::string aError;
    ASSERT_TRUE(aServer.Start(aError)) << aError;
    ASSERT_TRUE(guikit::OpenX11Display(aServer.Display().c_str(), aError)) << aError;
    {
        QuitOnCall aGuardCall;
        Timer aGuard;
        aGuard.SetTimeout(30000);
        aGuard.SetTimeoutHdl(Link(&aGuardCall, &QuitOnCall::Stub));
        aGuard.Start();

        WorkWindow aWindow;
        aWindow.SetPosSizePixel(Point(0, 0), Size(100, 100));
        aWindow.Show();
        ASSERT_NE(0u, guikit::GetNativeWindowId(aWindow));
        aServer.Stop();
        Application::Execute();
        EXPECT_FALSE(aGuardCall.bCalled) << "the loop went on without its display";
        // The windows are still the toolkit's, and painting them does no harm.
        EXPECT_TRUE(aWindow.IsVisible());
        aWindow.Invalidate();
        Application::Yield();
        aGuard.Stop();
    }
    guikit::CloseDisplay();
    ASSERT_TRUE(guikit::OpenX11Display(gpServer->Display().c_str(), aError)) << aError;
}
} // namespace

// ---- message boxes ----------------------------------------------------------------------------

// Keys typed into the modal box once it is on the screen; runs inside the box's own loop.
struct BoxKeys
{
    std::string aKey;
    bool bSent = false;
    static long Run(void* pThis, void*)
    {
        auto* p = static_cast<BoxKeys*>(pThis);
        Dialog* pBox = Dialog::GetExecuting();
        if (!pBox || !isViewable(*pBox))
        {
            Application::PostUserEvent(Link(p, &BoxKeys::Run));
            return 0;
        }
        peer(
            {"xdotool", "windowfocus", "--sync", hexId(*pBox), "key", "--clearmodifiers", p->aKey});
        p->bSent = true;
        return 0;
    }
};

// Runs inside a modal dialog's loop once the dialog holds the display's input focus: a window
// under it grabs the focus (as a document's timer may, late) and a person types a key, then
// turns to the dialog (as the window tests do) and types another. The dialog ends once its
// field holds the keys, or the field under it does.
struct LateGrab
{
    Edit* pField;
    Edit* pUnderField;
    int nStep = 0;
    Clock::time_point aEnd = Clock::now() + X11TEST_BOUND;
    static long Run(void* pThis, void*)
    {
        auto* p = static_cast<LateGrab*>(pThis);
        Dialog* pDialog = Dialog::GetExecuting();
        // The display gave the dialog the input focus, as the office asked.
        if (pDialog && p->nStep == 0 &&
            peer({"xdotool", "getwindowfocus"}) ==
                std::to_string(guikit::GetNativeWindowId(*pDialog)) + "\n")
        {
            p->pUnderField->GrabFocus();
            peer({"xdotool", "type", "a"});
            p->nStep = 1;
        }
        else if (pDialog && p->nStep == 1)
        {
            peer({"xdotool", "windowfocus", "--sync", hexId(*pDialog), "type", "b"});
            p->nStep = 2;
        }
        else if (pDialog && ((p->nStep == 2 && (p->pField->GetText().getLength() == 2 ||
                                                p->pUnderField->GetText().getLength() == 2)) ||
                             Clock::now() > p->aEnd))
        {
            pDialog->EndDialog(RET_OK);
            return 0;
        }
        Application::PostUserEvent(Link(p, &LateGrab::Run));
        return 0;
    }
};

// A field that counts the times it lost the focus.
struct FocusCountingEdit : public Edit
{
    using Edit::Edit;
    int nLost = 0;
    void LoseFocus() override
    {
        ++nLost;
        Edit::LoseFocus();
    }
};

// A shown window with a field, for a dialog to run over or another window to take the focus.
struct OwnerWithField
{
    WorkWindow aOwner;
    FocusCountingEdit aUnderField{&aOwner, WB_TABSTOP | WB_BORDER};
    explicit OwnerWithField(const Point& rAt = Point(0, 0))
    {
        aOwner.SetPosSizePixel(rAt, Size(400, 300));
        aUnderField.SetPosSizePixel(Point(10, 10), Size(150, 24));
        aUnderField.Show();
        aOwner.Show();
    }
};

TEST(X11Display, KeysTypedIntoARunningDialogStayThereWhenAWindowUnderItGrabsTheFocus)
{
    OwnerWithField aUnder;
    WorkWindow& aOwner = aUnder.aOwner;
    Edit& aUnderField = aUnder.aUnderField;
    ASSERT_TRUE(pumpUntil([&] { return isViewable(aOwner); }));
    aUnderField.GrabFocus();
    Dialog aDialog(&aOwner);
    aDialog.SetText(rtl::OUString(u"Quor late grab"));
    aDialog.SetPosSizePixel(Point(50, 50), Size(250, 120));
    Edit aField(&aDialog, WB_TABSTOP | WB_BORDER);
    aField.SetPosSizePixel(Point(10, 10), Size(150, 24));
    aField.Show();
    LateGrab aGrab{&aField, &aUnderField};
    Application::PostUserEvent(Link(&aGrab, &LateGrab::Run));
    aDialog.Execute();
    EXPECT_EQ(rtl::OUString(u"ab"), aField.GetText()) << "the dialog's field";
    EXPECT_EQ(rtl::OUString(), aUnderField.GetText()) << "the field under the dialog";
}

// Runs inside a modal dialog's loop once the dialog is on the screen: a person turns to it
// and types a key, then Escape.
struct TurnAndType
{
    static long Run(void*, void*)
    {
        Dialog* pDialog = Dialog::GetExecuting();
        if (!pDialog || !isViewable(*pDialog))
        {
            Application::PostUserEvent(Link(nullptr, &TurnAndType::Run));
            return 0;
        }
        peer({"xdotool", "windowfocus", "--sync", hexId(*pDialog), "key", "--clearmodifiers", "b",
              "Escape"});
        return 0;
    }
};

// Whether the display gives the input focus to the top window.
bool displayFocuses(const Window& rTop)
{
    return peer({"xdotool", "getwindowfocus"}) ==
           std::to_string(guikit::GetNativeWindowId(rTop)) + "\n";
}

// Waits for the condition without turning the loop (the office reads no event meanwhile);
// false when the bound ran out first.
bool waitUnread(const std::function<bool()>& rCondition)
{
    const auto aEnd = Clock::now() + X11TEST_BOUND;
    while (Clock::now() < aEnd)
    {
        if (rCondition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// Turns the loop until the office has handled every event the display sent it before: a ping
// (_NET_WM_PING) to the window from a connection of the test's own, answered at rest.
bool settled(const Window& rTop)
{
    xcb_connection_t* pConn = xcb_connect(gpServer->Display().c_str(), nullptr);
    const xcb_window_t nRoot = xcb_setup_roots_iterator(xcb_get_setup(pConn)).data->root;
    const uint32_t nMask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(pConn, nRoot, XCB_CW_EVENT_MASK, &nMask);
    const xcb_atom_t nPing = internAtom(pConn, "_NET_WM_PING");
    xcb_client_message_event_t aPing{};
    aPing.response_type = XCB_CLIENT_MESSAGE;
    aPing.format = 32;
    aPing.window = guikit::GetNativeWindowId(rTop);
    aPing.type = internAtom(pConn, "WM_PROTOCOLS");
    aPing.data.data32[0] = nPing;
    aPing.data.data32[1] = 4242;
    aPing.data.data32[2] = aPing.window;
    xcb_send_event(pConn, false, aPing.window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&aPing));
    xcb_flush(pConn);
    bool bAnswered = false;
    const bool bInTime = pumpUntil(
        [&]
        {
            while (xcb_generic_event_t* pEvent = xcb_poll_for_event(pConn))
            {
                const auto* pMessage = reinterpret_cast<xcb_client_message_event_t*>(pEvent);
                bAnswered |= (pEvent->response_type & 0x7F) == XCB_CLIENT_MESSAGE &&
                             pMessage->window == nRoot && pMessage->data.data32[0] == nPing &&
                             pMessage->data.data32[1] == 4242;
                free(pEvent);
            }
            return bAnswered;
        });
    xcb_disconnect(pConn);
    return bInTime;
}

TEST(X11Display, AFocusTheDisplayGivesAWindowUnderARunningDialogLeavesTheKeysWithTheDialog)
{
    OwnerWithField aUnder;
    WorkWindow& aOwner = aUnder.aOwner;
    Edit& aUnderField = aUnder.aUnderField;
    WorkWindow aOther;
    aOther.SetPosSizePixel(Point(450, 0), Size(200, 150));
    aOther.Show();
    ASSERT_TRUE(pumpUntil([&] { return isViewable(aOwner) && isViewable(aOther); }));
    aOther.GrabFocus();
    ASSERT_TRUE(pumpUntil([&] { return displayFocuses(aOther); }));
    ASSERT_TRUE(settled(aOther));
    // The office asks the display to focus the owner (a menu closing gives it the focus back)
    // and opens a dialog before it hears that the display did.
    aUnderField.GrabFocus();
    Application::Yield();
    ASSERT_TRUE(waitUnread([&] { return displayFocuses(aOwner); }));
    // A dialog of the application, not of the owner (as a scanner's source dialog is).
    Dialog aDialog(nullptr);
    aDialog.SetText(rtl::OUString(u"Quor late focus"));
    aDialog.SetPosSizePixel(Point(50, 50), Size(250, 120));
    Edit aField(&aDialog, WB_TABSTOP | WB_BORDER);
    aField.SetPosSizePixel(Point(10, 10), Size(150, 24));
    aField.Show();
    Application::PostUserEvent(Link(nullptr, &TurnAndType::Run));
    EXPECT_EQ(RET_CANCEL, aDialog.Execute());
    EXPECT_EQ(rtl::OUString(u"b"), aField.GetText()) << "the dialog's field";
    EXPECT_EQ(rtl::OUString(), aUnderField.GetText()) << "the field under the dialog";
}

TEST(X11Display, TheDisplayTellingLateOfAFocusTheOfficeAskedForBeforeLeavesTheKeysWhereTheyWent)
{
    OwnerWithField aFirstTop;
    OwnerWithField aSecondTop(Point(240, 180));
    WorkWindow& aFirst = aFirstTop.aOwner;
    Edit& aFirstField = aFirstTop.aUnderField;
    WorkWindow& aSecond = aSecondTop.aOwner;
    FocusCountingEdit& aSecondField = aSecondTop.aUnderField;
    ASSERT_TRUE(pumpUntil([&] { return isViewable(aFirst) && isViewable(aSecond); }));
    aSecond.GrabFocus();
    ASSERT_TRUE(pumpUntil([&] { return displayFocuses(aSecond); }));
    // The office hears of the first window's focus before it asks for the second's, or after.
    for (const bool bAskedBeforeHearing : {false, true})
    {
        SCOPED_TRACE(bAskedBeforeHearing ? "asked for the second before hearing"
                                         : "heard before asking for the second");
        ASSERT_TRUE(settled(aSecond));
        aFirstField.SetText(rtl::OUString());
        aSecondField.SetText(rtl::OUString());
        // The office asks the display to focus the first window, then moves its focus on to
        // the second before it hears that the display did.
        aFirstField.GrabFocus();
        Application::Yield();
        ASSERT_TRUE(waitUnread([&] { return displayFocuses(aFirst); }));
        aSecondField.GrabFocus();
        const int nLost = aSecondField.nLost;
        if (bAskedBeforeHearing)
            guikit::ImplGetDisplayBackend()->Flush();
        ASSERT_TRUE(pumpUntil([&] { return displayFocuses(aSecond) || !aSecondField.HasFocus(); }));
        ASSERT_TRUE(settled(aSecond));
        EXPECT_TRUE(aSecondField.HasFocus());
        EXPECT_TRUE(displayFocuses(aSecond));
        EXPECT_EQ(nLost, aSecondField.nLost) << "the first window took the focus back";
        peer({"xdotool", "key", "--clearmodifiers", "k"});
        ASSERT_TRUE(settled(aSecond));
        EXPECT_EQ(rtl::OUString(u"k"), aSecondField.GetText()) << "the field focused last";
        EXPECT_EQ(rtl::OUString(), aFirstField.GetText()) << "the field focused before";
    }
}

TEST(X11Display, MessageBoxesWithoutAScriptAreAnsweredByAPerson)
{
    struct Case
    {
        const char* pKey;
        WinBits nStyle;
        short nExpected;
    } aCases[] = {
        {"Escape", WB_OK, RET_OK},
        {"Return", WB_OK_CANCEL | WB_DEF_OK, RET_OK},
        {"Escape", WB_OK_CANCEL | WB_DEF_OK, RET_CANCEL},
        {"Escape", WB_YES_NO | WB_DEF_YES, RET_NO},
        {"Return", WB_YES_NO | WB_DEF_NO, RET_NO},
        {"Escape", WB_YES_NO_CANCEL | WB_DEF_YES, RET_CANCEL},
    };
    WorkWindow aOwner;
    aOwner.SetPosSizePixel(Point(0, 0), Size(400, 300));
    aOwner.Show();
    ASSERT_TRUE(pumpUntil([&] { return isViewable(aOwner); }));
    aOwner.GrabFocus();
    for (const Case& rCase : aCases)
    {
        BoxKeys aKeys{rCase.pKey};
        Application::PostUserEvent(Link(&aKeys, &BoxKeys::Run));
        MessBox aBox(&aOwner, rCase.nStyle, rtl::OUString(u"Quor box"), u"Go on?");
        EXPECT_EQ(rCase.nExpected, aBox.Execute()) << rCase.pKey << " " << rCase.nStyle;
        EXPECT_TRUE(aKeys.bSent);
        EXPECT_EQ(nullptr, Dialog::GetExecuting());
    }
}
