// The toolkit on an X display: an Xvfb the test starts on a free display number, windows
// checked with xwininfo and xprop, input sent by xdotool, the screen read back with
// ImageMagick's import. Nothing waits for a fixed time: every wait polls for its condition with
// a generous bound that only turns a hang into a failure.

#include <guikit/button.hxx>
#include <guikit/clipboard.hxx>
#include <guikit/dialog.hxx>
#include <guikit/display.hxx>
#include <guikit/edit.hxx>
#include <guikit/svapp.hxx>
#include <guikit/timer.hxx>
#include <guikit/wall.hxx>
#include <guikit/window.hxx>
#include <guikit/winrender.hxx>
#include <guikit/bmpacc.hxx>

#include <runcommand.hxx>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <regex>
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

// An Xvfb on the display number it picks itself (-displayfd), one 640x480 true-colour screen.
class XvfbServer
{
public:
    bool Start(std::string& rError)
    {
        int aFds[2];
        if (pipe(aFds) != 0)
        {
            rError = "no pipe";
            return false;
        }
        mnPid = fork();
        if (mnPid == 0)
        {
            close(aFds[0]);
            // It ends with the test, however the test ends.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            // Its output must not hold the test's own pipes open.
            const int nNull = open("/dev/null", O_RDWR);
            dup2(nNull, 0);
            dup2(nNull, 1);
            dup2(nNull, 2);
            const std::string aFd = std::to_string(aFds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", aFd.c_str(), "-screen", "0", "640x480x24",
                   "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(aFds[1]);
        std::string aNumber;
        const auto aEnd = Clock::now() + X11TEST_BOUND;
        while (Clock::now() < aEnd && aNumber.find('\n') == std::string::npos)
        {
            pollfd aPoll{aFds[0], POLLIN, 0};
            if (poll(&aPoll, 1, 1000) <= 0)
                continue;
            char aBuf[32];
            const ssize_t n = read(aFds[0], aBuf, sizeof(aBuf));
            if (n <= 0)
                break;
            aNumber.append(aBuf, size_t(n));
        }
        close(aFds[0]);
        if (aNumber.find('\n') == std::string::npos)
        {
            rError = "Xvfb (package xvfb) did not start or did not report its display number";
            Stop();
            return false;
        }
        maDisplay = ":" + aNumber.substr(0, aNumber.find('\n'));
        return true;
    }

    void Stop()
    {
        if (mnPid > 0)
        {
            // Asked to end; a server that does not within the bound is killed.
            kill(mnPid, SIGTERM);
            int nStatus = 0;
            const auto aEnd = Clock::now() + std::chrono::seconds(10);
            while (waitpid(mnPid, &nStatus, WNOHANG) == 0)
            {
                if (Clock::now() > aEnd)
                {
                    kill(mnPid, SIGKILL);
                    waitpid(mnPid, &nStatus, 0);
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            mnPid = -1;
        }
    }

    ~XvfbServer() { Stop(); }
    const std::string& Display() const { return maDisplay; }

private:
    pid_t mnPid = -1;
    std::string maDisplay;
};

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

    xdotool({"key", "shift+Tab"});
    EXPECT_TRUE(pumpUntil([&] { return mpRecorder->HasFocus(); }));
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

// ---- closing ------------------------------------------------------------------------------

// Sends WM_DELETE_WINDOW as a window manager does, from a connection of its own.
void sendDelete(sal_uInt32 nWindow)
{
    xcb_connection_t* pConn = xcb_connect(gpServer->Display().c_str(), nullptr);
    ASSERT_EQ(0, xcb_connection_has_error(pConn));
    auto atom = [&](const char* pName)
    {
        xcb_intern_atom_reply_t* pReply = xcb_intern_atom_reply(
            pConn, xcb_intern_atom(pConn, 0, uint16_t(std::strlen(pName)), pName), nullptr);
        xcb_atom_t n = pReply ? pReply->atom : 0;
        free(pReply);
        return n;
    };
    xcb_client_message_event_t aEv{};
    aEv.response_type = XCB_CLIENT_MESSAGE;
    aEv.format = 32;
    aEv.window = nWindow;
    aEv.type = atom("WM_PROTOCOLS");
    aEv.data.data32[0] = atom("WM_DELETE_WINDOW");
    aEv.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(pConn, 0, nWindow, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&aEv));
    // A round trip: the server has handled the message before this connection goes away.
    free(xcb_get_input_focus_reply(pConn, xcb_get_input_focus(pConn), nullptr));
    xcb_disconnect(pConn);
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

TEST(X11Display, ClipboardTextIsExchangedWithOtherPrograms)
{
    WorkWindow aWindow;
    // Copied in the office, pasted by xclip; xclip answers from this process's loop, so it runs
    // beside it and the loop turns until it has printed.
    guikit::TextDataObject::CopyStringTo(rtl::OUString(u"office text é"), aWindow.GetClipboard());
    std::string aPasted;
    std::thread aPaste([&] { aPasted = peer({"xclip", "-o", "-selection", "clipboard"}); });
    std::atomic<bool> bDone{false};
    std::thread aWatch(
        [&]
        {
            aPaste.join();
            bDone = true;
        });
    EXPECT_TRUE(pumpUntil([&] { return bDone.load(); }));
    aWatch.join();
    EXPECT_EQ("office text \xc3\xa9", aPasted);

    // Copied by xclip (it stays in the foreground with -quiet and serves until it loses the
    // clipboard), pasted in the office.
    int aIn[2];
    ASSERT_EQ(0, pipe(aIn));
    const std::string aDisplay = gpServer->Display();
    const pid_t nXclip = fork();
    if (nXclip == 0)
    {
        dup2(aIn[0], 0);
        close(aIn[1]);
        // -quiet keeps it in the foreground; what it says about waiting is of no interest.
        const int nNull = open("/dev/null", O_WRONLY);
        dup2(nNull, 2);
        setenv("DISPLAY", aDisplay.c_str(), 1);
        execlp("xclip", "xclip", "-quiet", "-i", "-selection", "clipboard",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(aIn[0]);
    const char aText[] = "from xclip";
    ASSERT_EQ(ssize_t(sizeof(aText) - 1), write(aIn[1], aText, sizeof(aText) - 1));
    close(aIn[1]);
    EXPECT_TRUE(pumpUntil([&] { return clipboardText(aWindow) == rtl::OUString(u"from xclip"); }))
        << rtl::OUStringToOString(clipboardText(aWindow), RTL_TEXTENCODING_UTF8).getStr();

    // The office copies again: xclip loses the clipboard and ends.
    guikit::TextDataObject::CopyStringTo(rtl::OUString(u"again"), aWindow.GetClipboard());
    int nStatus = 0;
    EXPECT_TRUE(pumpUntil([&] { return waitpid(nXclip, &nStatus, WNOHANG) == nXclip; }));
    EXPECT_EQ(rtl::OUString(u"again"), clipboardText(aWindow));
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
