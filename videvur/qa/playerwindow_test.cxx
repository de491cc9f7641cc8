// The player window over videos gst-launch-1.0 writes at test time: where each zoom level
// places the video (white pictures on the window's black), the shown picture against the frame
// GStreamer's own decoder writes, the office's listeners and pointer, and, on an X display
// under Xvfb, the picture on the screen and a playing video that changes it.
#include <office/bootstrap.hxx>

#include <awtbridge/orvhelper.hxx>
#include <com/tav/quor/awt/MouseEvent.hxx>
#include <com/tav/quor/awt/PosSize.hxx>
#include <com/tav/quor/awt/Rectangle.hxx>
#include <com/tav/quor/awt/XFocusListener.hxx>
#include <com/tav/quor/awt/XMouseListener.hxx>
#include <com/tav/quor/awt/XMouseMotionListener.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/media/XManager.hxx>
#include <com/tav/quor/media/XPlayer.hxx>
#include <com/tav/quor/media/XPlayerWindow.hxx>
#include <com/tav/quor/media/ZoomLevel.hxx>
#include <cppo/implbase.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/display.hxx>
#include <guikit/event.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <guikit/winrender.hxx>
#include <osl/file.h>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include "runcommand.hxx"
#include "tempdir.hxx"
#include "xvfbserver.hxx"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace com::tav::quor::awt
{
// For the messages of failed comparisons.
inline void PrintTo(const Rectangle& r, std::ostream* pOut)
{
    *pOut << "(" << r.X << ", " << r.Y << ", " << r.Width << ", " << r.Height << ")";
}
} // namespace com::tav::quor::awt

// Its own namespace: the player's tests share a compile batch with these.
namespace playerwindowtest
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace media = com::tav::quor::media;
namespace awt = com::tav::quor::awt;
namespace ZoomLevel = media::ZoomLevel;
using rtl::OUString;

const char* const GST_LAUNCH = "/usr/bin/gst-launch-1.0";
// Only turns a hang into a failure.
constexpr auto BOUND = std::chrono::seconds(30);

// The manager's createPlayer takes a URL, while the tests keep system paths.
OUString fileUrl(const std::string& rPath)
{
    OUString aURL;
    OUString aPath = OUString::fromUtf8(rPath);
    osl_getFileURLFromSystemPath(aPath.pData, &aURL.pData);
    return aURL;
}

// gst-launch takes the pipeline as words.
bool launch(const std::string& rPipeline, std::string& rOut)
{
    // The result tells whether the tool ended with exit code 0; rOut receives its output for the
    // failure message.
    std::vector<std::string> aArgs{GST_LAUNCH, "-q"};
    std::string aWord;
    // The added blank ends the last word so that it is stored too. Blanks always separate, with no
    // quoting, so a path in a pipeline must not contain one.
    for (char c : rPipeline + " ")
        if (c != ' ')
            aWord += c;
        else if (!aWord.empty())
        {
            aArgs.push_back(aWord);
            aWord.clear();
        }
    return quortest::run(aArgs, &rOut) == 0;
}

// Turns the loop until the condition holds; false when the bound ran out first.
bool pumpUntil(const std::function<bool()>& rCondition)
{
    // A steady clock, so that setting the system time neither shortens nor stretches the wait. The
    // bound is looked at between rounds only; a condition that blocks is not interrupted.
    const auto aEnd = std::chrono::steady_clock::now() + BOUND;
    while (std::chrono::steady_clock::now() < aEnd)
    {
        // The loop is turned first, so the condition sees what this round has handled. The windows
        // and their events need these turns, and a plain sleep would not give them.
        Application::Yield();
        if (rCondition())
            return true;
        // Short enough not to slow a test noticeably, and it keeps the wait from using a whole
        // processor.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// The smallest rectangle holding every pixel that is not black.
awt::Rectangle brightArea(const Bitmap& rBitmap)
{
    // The accessor wants a Bitmap that is not const, so it works on a copy.
    Bitmap aCopy(rBitmap);
    BitmapReadAccess aAccess(aCopy);
    const Size aSize = aCopy.GetSizePixel();
    // The edges start the wrong way round, left and top past the picture and right and bottom at
    // -1, so that the first bright pixel sets all four.
    long nLeft = aSize.Width(), nTop = aSize.Height(), nRight = -1, nBottom = -1;
    for (long y = 0; y < aSize.Height(); ++y)
        for (long x = 0; x < aSize.Width(); ++x)
        {
            const BitmapColor c = aAccess.GetColor(y, x);
            // Bright means a colour sum of at least 384, a mean of 128. White has 765 and counts;
            // a grey of 100, 100, 100 has 300 and does not, so faint noise from the video coding
            // does not widen the area.
            if (c.GetRed() + c.GetGreen() + c.GetBlue() < 3 * 128)
                continue;
            nLeft = std::min(nLeft, x);
            nTop = std::min(nTop, y);
            nRight = std::max(nRight, x);
            nBottom = std::max(nBottom, y);
        }
    // No bright pixel found: the empty rectangle, whose width of 0 tells shownPicture to go on
    // waiting.
    if (nRight < 0)
        return {};
    // Both edges belong to the area, hence the + 1: columns 240 to 399 make a width of 160.
    return {sal_Int32(nLeft), sal_Int32(nTop), sal_Int32(nRight - nLeft + 1),
            sal_Int32(nBottom - nTop + 1)};
}

// The mean difference per colour value between an area of a picture and an RGB frame file.
double differenceTo(const std::vector<unsigned char>& rRGB, const std::string& rFrame)
{
    std::ifstream aIn(rFrame, std::ios::binary);
    const std::string aBytes((std::istreambuf_iterator<char>(aIn)), {});
    // The sizes must be equal, so a missing file or an area of another size gives a value that no
    // test accepts as a match.
    if (aBytes.size() != rRGB.size())
        return 1e9;
    double fSum = 0;
    // The bytes go through unsigned char first, because plain char may be signed and would turn
    // 200 into -56.
    for (size_t i = 0; i < rRGB.size(); ++i)
        fSum += std::abs(int(rRGB[i]) - int(static_cast<unsigned char>(aBytes[i])));
    return fSum / double(rRGB.size());
}

// Copies the area row by row, three bytes per pixel, which is the layout of the raw frame files,
// so that differenceTo can compare byte by byte. The area is in the picture's own coordinates: for
// a picture of the parent window that is the video's place inside the parent.
std::vector<unsigned char> rgbOf(const Bitmap& rBitmap, const awt::Rectangle& rArea)
{
    Bitmap aCopy(rBitmap);
    BitmapReadAccess aAccess(aCopy);
    std::vector<unsigned char> aRGB;
    for (long y = rArea.Y; y < rArea.Y + rArea.Height; ++y)
        for (long x = rArea.X; x < rArea.X + rArea.Width; ++x)
        {
            const BitmapColor c = aAccess.GetColor(y, x);
            aRGB.insert(aRGB.end(), {c.GetRed(), c.GetGreen(), c.GetBlue()});
        }
    return aRGB;
}

// What the office's listeners heard, one line per call.
class InputRecorder : public cppo::WeakImplHelper<awt::XMouseListener, awt::XMouseMotionListener,
                                                  awt::XFocusListener>
{
public:
    // One list for the three listener interfaces, so that it also shows the order between mouse,
    // motion and focus calls.
    std::vector<std::string> aHeard;

    // The text holds each field the tests care about. A wrong position, button or modifier then
    // shows as a differing line in the message of the failed comparison.
    void record(const char* pWhat, const awt::MouseEvent& e)
    {
        aHeard.push_back(std::string(pWhat) + " " + std::to_string(e.X) + "," +
                         std::to_string(e.Y) + " buttons " + std::to_string(e.Buttons) +
                         " modifiers " + std::to_string(e.Modifiers) + " clicks " +
                         std::to_string(e.ClickCount));
    }
    void SAL_CALL mousePressed(const awt::MouseEvent& e) override { record("pressed", e); }
    void SAL_CALL mouseReleased(const awt::MouseEvent& e) override { record("released", e); }
    // Entering, leaving and dragging are not recorded, so they cannot disturb the expected lists;
    // the same goes for losing the focus.
    void SAL_CALL mouseEntered(const awt::MouseEvent&) override {}
    void SAL_CALL mouseExited(const awt::MouseEvent&) override {}
    void SAL_CALL mouseDragged(const awt::MouseEvent&) override {}
    void SAL_CALL mouseMoved(const awt::MouseEvent& e) override { record("moved", e); }
    void SAL_CALL focusGained(const awt::FocusEvent&) override { aHeard.push_back("focus"); }
    void SAL_CALL focusLost(const awt::FocusEvent&) override {}
    void SAL_CALL disposing(const lang::EventObject&) override {}
};

class PlayerWindowTest : public ::testing::Test
{
protected:
    // Runs once for the suite. The registry variable has to be set before the first tool and the
    // player library start GStreamer, and the frames are decoded last because they come from
    // ball.ogv. A failed ASSERT returns early, with s_xContext still empty.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(std::filesystem::exists(GST_LAUNCH)) << "install gstreamer1.0-tools";
        s_pDir = std::make_unique<quortest::TempDir>("videvur-window");
        const std::string d = s_pDir->path().string();
        ::setenv("GST_REGISTRY", (d + "/gst-registry.bin").c_str(), 1);
        for (const std::string& rPipeline :
             {"videotestsrc num-buffers=3 pattern=white ! video/x-raw,width=320,height=240,"
              "framerate=10/1 ! theoraenc ! oggmux ! filesink location=" +
                  d + "/white43.ogv",
              "videotestsrc num-buffers=3 pattern=white ! video/x-raw,width=640,height=360,"
              "framerate=10/1 ! theoraenc ! oggmux ! filesink location=" +
                  d + "/white169.ogv",
              "videotestsrc num-buffers=20 pattern=ball ! video/x-raw,width=160,height=120,"
              "framerate=10/1 ! theoraenc ! oggmux ! filesink location=" +
                  d + "/ball.ogv",
              "audiotestsrc num-buffers=10 ! audioconvert ! wavenc ! filesink location=" + d +
                  "/sound.wav",
              // GStreamer's own decoder writes every frame of the ball as raw RGB.
              "filesrc location=" + d +
                  "/ball.ogv ! oggdemux ! theoradec ! videoconvert ! video/x-raw,format=RGB ! "
                  "multifilesink location=" +
                  d + "/frame%02d.rgb"})
        {
            std::string aOut;
            ASSERT_TRUE(launch(rPipeline, aOut))
                << rPipeline << ": " << aOut
                << " (install gstreamer1.0-plugins-base and gstreamer1.0-plugins-good)";
        }
        // Registers the player library with the context, through which player() creates the
        // manager by its service name.
        office::OfficeSetup setup;
        setup.components.push_back(OUString(u"libdshowplayer.so"));
        s_xContext = office::createOfficeContext(setup);
    }
    static void TearDownTestSuite()
    {
        // The check covers a set-up that ended early. The context is disposed before the directory
        // with the videos goes.
        if (s_xContext.is())
            orv::Reference<lang::XComponent>(s_xContext, orv::QUERY)->dispose();
        s_xContext.clear();
        s_pDir.reset();
    }

    static std::string path(const std::string& rName)
    {
        return s_pDir->path().string() + "/" + rName;
    }
    static orv::Reference<media::XPlayer> player(const std::string& rName)
    {
        orv::Reference<media::XManager> xManager(
            s_xContext->getServiceManager()->createInstanceWithContext(
                u"com.tav.quor.media.Manager_DirectX", s_xContext),
            orv::QUERY);
        // Empty when there is no manager or when the manager refuses the file, so one check by the
        // caller covers both.
        return xManager.is() ? xManager->createPlayer(fileUrl(path(rName))) : nullptr;
    }
    static orv::Sequence<orv::Any> placeIn(Window& rParent, const awt::Rectangle& rPlace)
    {
        // The two arguments of createPlayerWindow in their order: the parent window's interface,
        // then the place in the parent's pixels. The first test also passes the first one alone.
        return {orv::Any(ZAVOrvHelper::GetInterface(&rParent)), orv::Any(rPlace)};
    }
    // The picture, as the window's tree shows it, once the video has reached it.
    static Bitmap shownPicture(Window& rParent)
    {
        // Meant for the white videos, whose first picture makes the black window bright. When the
        // bound runs out it returns the last rendering, still dark; its bright area is then empty
        // and the caller's comparison fails.
        Bitmap aShown;
        pumpUntil(
            [&]
            {
                aShown = RenderWindow(rParent);
                return brightArea(aShown).Width > 0;
            });
        return aShown;
    }

    static inline std::unique_ptr<quortest::TempDir> s_pDir;
    static inline orv::Reference<orv::XComponentContext> s_xContext;
};

TEST_F(PlayerWindowTest, IsMadeForAVideoInsideAnOfficeWindowOnly)
{
    WorkWindow aParent;
    aParent.SetPosSizePixel(Point(0, 0), Size(200, 150));
    const awt::Rectangle aPlace{10, 20, 160, 120};

    auto xSound = player("sound.wav");
    // The sound does get a player, so the refusal below is about the missing pictures and not
    // about the file.
    ASSERT_TRUE(xSound.is());
    EXPECT_FALSE(xSound->createPlayerWindow(placeIn(aParent, aPlace)).is());

    auto xVideo = player("ball.ogv");
    ASSERT_TRUE(xVideo.is());
    struct Case
    {
        // Names the case in the trace of a failed check.
        const char* pWhat;
        orv::Sequence<orv::Any> aArguments;
    };
    // A number names no window of this toolkit: taken as an address it could point anywhere.
    for (const Case& c : {Case{"nothing", {}}, Case{"no place", {placeIn(aParent, aPlace)[0]}},
                          Case{"a number", {orv::Any(sal_Int32(4711)), orv::Any(aPlace)}},
                          Case{"a text", {orv::Any(OUString(u"window")), orv::Any(aPlace)}}})
    {
        SCOPED_TRACE(c.pWhat);
        EXPECT_FALSE(xVideo->createPlayerWindow(c.aArguments).is());
    }
    // The refused calls must not leave a child window behind in the parent.
    EXPECT_EQ(aParent.GetChildCount(), 0);

    auto xWindow = xVideo->createPlayerWindow(placeIn(aParent, aPlace));
    ASSERT_TRUE(xWindow.is());
    // This is a second reference to the same object; it has to be cleared as well before the
    // window can go at the end of the test.
    orv::Reference<lang::XServiceInfo> xInfo(xWindow, orv::QUERY_THROW);
    EXPECT_EQ(xInfo->getImplementationName(), u"com.tav.quor.comp.videvur.Window_DirectX");
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.media.Window_DirectX"));
    EXPECT_FALSE(xInfo->supportsService(u"com.tav.quor.media.Window"));
    EXPECT_TRUE(orv::Reference<lang::XComponent>(xWindow, orv::QUERY).is());
    ASSERT_EQ(aParent.GetChildCount(), 1);
    // The place given at creation shows in the child's position inside the parent, while
    // getPosSize below tells the size only.
    EXPECT_EQ(aParent.GetChild(0)->GetPosPixel(), Point(10, 20));
    // The client area: always from 0, 0.
    EXPECT_EQ(xWindow->getPosSize(), (awt::Rectangle{0, 0, 160, 120}));
    EXPECT_EQ(xWindow->getZoomLevel(), ZoomLevel::FILLED);
    // A refused level returns false; an accepted one returns true and is what getZoomLevel gives
    // from then on.
    EXPECT_FALSE(xWindow->setZoomLevel(ZoomLevel::NOT_AVAILABLE));
    EXPECT_TRUE(xWindow->setZoomLevel(ZoomLevel::HALF));
    EXPECT_EQ(xWindow->getZoomLevel(), ZoomLevel::HALF);
    xWindow->setVisible(false);
    EXPECT_FALSE(aParent.GetChild(0)->IsVisible());
    // The child goes with the object.
    xInfo.clear();
    xWindow.clear();
    // The player is still alive here, so it must not keep the window: the last outside reference
    // decides.
    EXPECT_EQ(aParent.GetChildCount(), 0);
}

TEST_F(PlayerWindowTest, TheZoomLevelPlacesTheVideo)
{
    // The results are worked out by hand. Half of 320x240 is 160x120, centred in 640x400 at (640 -
    // 160) / 2 = 240 and (400 - 120) / 2 = 140. Double would be 640x480, too high for 400, so the
    // height becomes 400, the width 400 * 4 / 3 = 533 and the left edge (640 - 533) / 2 = 53, cut
    // to whole pixels.
    struct Case
    {
        const char* pFile;
        // The level 42 is no defined one and is expected to give the same place as FITTED: 640x360
        // in 400x400 becomes 400x225, with its top at (400 - 225) / 2 = 87.
        sal_Int32 nLevel;
        // The window's rectangle gives only a size; the video's is where the white area has to
        // appear inside it.
        awt::Rectangle aWindow, aVideo;
    } const aCases[] = {
        {"white43.ogv", ZoomLevel::HALF, {0, 0, 640, 400}, {240, 140, 160, 120}},
        {"white43.ogv", ZoomLevel::QUARTER, {0, 0, 640, 400}, {280, 170, 80, 60}},
        // Double and four times do not fit: fitted keeping the aspect.
        {"white43.ogv", ZoomLevel::DOUBLE, {0, 0, 640, 400}, {53, 0, 533, 400}},
        {"white43.ogv", ZoomLevel::FOUR_TIMES, {0, 0, 640, 400}, {53, 0, 533, 400}},
        {"white43.ogv", ZoomLevel::DOUBLE, {0, 0, 640, 480}, {0, 0, 640, 480}},
        // The first level fills the window whatever the video's size.
        {"white43.ogv", ZoomLevel::FILLED, {0, 0, 200, 300}, {0, 0, 200, 300}},
        {"white169.ogv", ZoomLevel::STRETCHED, {0, 0, 400, 400}, {0, 0, 400, 400}},
        {"white169.ogv", ZoomLevel::FITTED, {0, 0, 400, 400}, {0, 87, 400, 225}},
        {"white169.ogv", 42, {0, 0, 400, 400}, {0, 87, 400, 225}},
        {"white169.ogv", ZoomLevel::HALF, {0, 0, 400, 400}, {40, 110, 320, 180}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << c.pFile << " level " << c.nLevel << " in "
                                        << c.aWindow.Width << "x" << c.aWindow.Height);
        // A new parent, player and window for each case, so that no zoom level or size carries
        // over to the next.
        WorkWindow aParent;
        aParent.SetPosSizePixel(Point(0, 0), Size(c.aWindow.Width, c.aWindow.Height));
        aParent.Show();
        auto xPlayer = player(c.pFile);
        ASSERT_TRUE(xPlayer.is());
        // The window starts at 10x10. The expected places come out only if the video is laid out
        // again when the size and the zoom level change.
        auto xWindow = xPlayer->createPlayerWindow(placeIn(aParent, {0, 0, 10, 10}));
        ASSERT_TRUE(xWindow.is());
        // Placed and sized after creation, as the office does when it lays out its view.
        xWindow->setPosSize(0, 0, c.aWindow.Width, c.aWindow.Height, awt::PosSize::POSSIZE);
        EXPECT_TRUE(xWindow->setZoomLevel(c.nLevel));
        // The white video on the black window makes its bright area the same as its place, so the
        // comparison can be exact to the pixel.
        EXPECT_EQ(brightArea(shownPicture(aParent)), c.aVideo);
    }
}

TEST_F(PlayerWindowTest, ShowsTheDecodersPictureOfTheTimeMovedTo)
{
    WorkWindow aParent;
    aParent.SetPosSizePixel(Point(0, 0), Size(200, 160));
    aParent.Show();
    auto xPlayer = player("ball.ogv");
    ASSERT_TRUE(xPlayer.is());
    const awt::Rectangle aPlace{20, 30, 160, 120};
    auto xWindow = xPlayer->createPlayerWindow(placeIn(aParent, aPlace));
    ASSERT_TRUE(xWindow.is());
    // Forwards to 7 and 13 and then back to 2, so that moving in both directions is covered.
    for (int nFrame : {7, 13, 2})
    {
        SCOPED_TRACE(nFrame);
        // The middle of the frame's time at 10 frames per second: frame 7 is shown from 0.7 to 0.8
        // s and is asked for at 0.75 s.
        xPlayer->setMediaTime((nFrame + 0.5) / 10);
        char aFile[32];
        std::snprintf(aFile, sizeof aFile, "frame%02d.rgb", nFrame);
        // Stopped at the new place, the window shows that picture (converted from the
        // decoder's colours by GStreamer, hence a small difference).
        double fDifference = 1e9;
        // The new picture arrives some time after setMediaTime returns, so the window is rendered
        // until it matches. The last difference is kept for the failure message.
        EXPECT_TRUE(pumpUntil(
            [&]
            {
                fDifference = differenceTo(rgbOf(RenderWindow(aParent), aPlace), path(aFile));
                return fDifference < 3.0;
            }))
            << fDifference;
    }
}

TEST_F(PlayerWindowTest, TwoWindowsOfOnePlayerBothShowItsPictures)
{
    WorkWindow aFirst, aSecond;
    for (WorkWindow* p : {&aFirst, &aSecond})
    {
        p->SetPosSizePixel(Point(0, 0), Size(160, 120));
        p->Show();
    }
    auto xPlayer = player("ball.ogv");
    ASSERT_TRUE(xPlayer.is());
    const awt::Rectangle aPlace{0, 0, 160, 120};
    auto xFirst = xPlayer->createPlayerWindow(placeIn(aFirst, aPlace));
    auto xSecond = xPlayer->createPlayerWindow(placeIn(aSecond, aPlace));
    ASSERT_TRUE(xFirst.is() && xSecond.is());
    // Renders the given parent and compares the whole of it with a frame file; the same limit of 3
    // out of 255 applies as in the test before.
    const auto shows = [&](Window& rWindow, const char* pFrame)
    { return differenceTo(rgbOf(RenderWindow(rWindow), aPlace), path(pFrame)) < 3.0; };
    // 0.75 s lies in the middle of frame 7, and 1.35 s further down in the middle of frame 13.
    xPlayer->setMediaTime(0.75);
    EXPECT_TRUE(pumpUntil([&] { return shows(aFirst, "frame07.rgb"); }));
    EXPECT_TRUE(pumpUntil([&] { return shows(aSecond, "frame07.rgb"); }));
    // The first one gone, the second goes on showing what the player shows.
    xFirst.clear();
    // Moving on to another frame shows that the second window still receives pictures; the old one
    // would have stayed visible even if it had been cut off.
    xPlayer->setMediaTime(1.35);
    EXPECT_TRUE(pumpUntil([&] { return shows(aSecond, "frame13.rgb"); }));
}

TEST_F(PlayerWindowTest, MouseAndFocusReachTheOfficesListenersAndThePointerFollows)
{
    WorkWindow aParent;
    aParent.SetPosSizePixel(Point(0, 0), Size(200, 160));
    aParent.Show();
    auto xPlayer = player("ball.ogv");
    ASSERT_TRUE(xPlayer.is());
    auto xWindow = xPlayer->createPlayerWindow(placeIn(aParent, {20, 30, 160, 120}));
    ASSERT_TRUE(xWindow.is());
    // A counted reference held by the test, so the recorder can still be read after its listeners
    // are removed.
    rtl::Reference<InputRecorder> xRecorder = new InputRecorder;
    xWindow->addMouseListener(xRecorder.get());
    xWindow->addMouseMotionListener(xRecorder.get());
    xWindow->addFocusListener(xRecorder.get());
    // The player window is the parent's only child. The tests look at the pointer through this
    // child, as the office's interface offers only the setter here.
    Window* pVideo = aParent.GetChild(0);
    ASSERT_TRUE(pVideo);

    xWindow->setPointerType(POINTER_MOVE);
    // Setting the type only stores it for the next mouse move, which is why the arrow is still
    // expected.
    EXPECT_EQ(pVideo->GetPointer(), POINTER_ARROW); // not before the next move
    // Positions are of the top window; the listeners hear the video window's.
    aParent.DispatchMouseMove(MouseEvent(Point(30, 40), 0, MOUSE_SIMPLEMOVE, 0));
    EXPECT_EQ(pVideo->GetPointer(), POINTER_MOVE);
    // The window's place starts at 20, 30, so 50, 60 arrives as 30, 30. The left button is heard
    // as 1, the right as 2 and the middle as 4; Shift as modifier 1 and KEY_MOD1 as 2.
    aParent.DispatchMouseButtonDown(MouseEvent(Point(50, 60), 1, 0, MOUSE_LEFT | KEY_SHIFT));
    aParent.DispatchMouseButtonUp(MouseEvent(Point(50, 60), 1, 0, MOUSE_LEFT | KEY_SHIFT));
    aParent.DispatchMouseButtonDown(MouseEvent(Point(70, 80), 1, 0, MOUSE_RIGHT | KEY_MOD1));
    aParent.DispatchMouseButtonDown(MouseEvent(Point(70, 80), 1, 0, MOUSE_MIDDLE));
    // Outside the video window: nothing.
    aParent.DispatchMouseButtonDown(MouseEvent(Point(5, 5), 1, 0, MOUSE_LEFT));
    xWindow->setFocus();
    xWindow->setPointerType(17); // no such pointer: the arrow
    // The pointer was POINTER_MOVE until now, so the arrow after this move shows that the unknown
    // type really replaced it.
    aParent.DispatchMouseMove(MouseEvent(Point(31, 41), 0, MOUSE_SIMPLEMOVE, 0));
    EXPECT_EQ(pVideo->GetPointer(), POINTER_ARROW);

    const std::vector<std::string> aExpected{"moved 10,10 buttons 0 modifiers 0 clicks 0",
                                             "pressed 30,30 buttons 1 modifiers 1 clicks 1",
                                             "released 30,30 buttons 1 modifiers 1 clicks 1",
                                             "pressed 50,50 buttons 2 modifiers 2 clicks 1",
                                             "pressed 50,50 buttons 4 modifiers 0 clicks 1",
                                             "focus",
                                             "moved 11,11 buttons 0 modifiers 0 clicks 0"};
    // Compares the whole list at once, so an extra call, a missing one or a changed order fails as
    // well.
    EXPECT_EQ(xRecorder->aHeard, aExpected);

    xWindow->removeMouseListener(xRecorder.get());
    xWindow->removeMouseMotionListener(xRecorder.get());
    aParent.DispatchMouseMove(MouseEvent(Point(32, 42), 0, MOUSE_SIMPLEMOVE, 0));
    // A move after the removal must add no line. The focus listener stays registered, but nothing
    // here changes the focus.
    EXPECT_EQ(xRecorder->aHeard.size(), aExpected.size());
}

// ---- on an X display -------------------------------------------------------------------

// The screen's pixels of an area, read by ImageMagick as binary PPM.
bool screenArea(const std::string& rDisplay, const awt::Rectangle& rArea,
                std::vector<unsigned char>& rRGB)
{
    // The crop geometry in X notation: a 160x120 area at 120, 110 is written 160x120+120+110.
    const std::string aGeometry = std::to_string(rArea.Width) + "x" + std::to_string(rArea.Height) +
                                  "+" + std::to_string(rArea.X) + "+" + std::to_string(rArea.Y);
    std::string aPPM;
    const int nStatus =
        quortest::run({"import", "-window", "root", "-crop", aGeometry, "-depth", "8", "ppm:-"},
                      &aPPM, std::string(), nullptr, {{"DISPLAY", rDisplay}});
    // The header expected for exactly this size with 8 bits per colour, 15 bytes for 160x120.
    // Another size or depth, or an error text in place of the picture, does not match and counts
    // as a failed reading.
    const std::string aHeader =
        "P6\n" + std::to_string(rArea.Width) + " " + std::to_string(rArea.Height) + "\n255\n";
    if (nStatus != 0 || aPPM.compare(0, aHeader.size(), aHeader) != 0)
        return false;
    rRGB.assign(aPPM.begin() + long(aHeader.size()), aPPM.end());
    // What follows the header must be the full pixel data, 57600 bytes for 160x120; a cut-off
    // output is refused.
    return rRGB.size() == size_t(rArea.Width * rArea.Height * 3);
}

// A suite of its own: it runs in a process of its own, with the display open.
class PlayerWindowOnDisplay : public PlayerWindowTest
{
};

// The fixture only gives the test a suite name of its own; files, context and helpers come from
// the base class, whose static set-up runs for this suite too.
TEST_F(PlayerWindowOnDisplay, TheVideoShowsAndPlays)
{
    ASSERT_TRUE(std::filesystem::exists("/usr/bin/import"))
        << "install imagemagick (import reads the screen)";
    quortest::XvfbServer aServer;
    std::string aError;
    // The server has to run before the toolkit can open its display, and the display has to be
    // open before the first window is made.
    ASSERT_TRUE(aServer.Start(aError)) << aError;
    ASSERT_TRUE(guikit::OpenX11Display(aServer.Display().c_str(), aError)) << aError;
    {
        // The inner block ends the lives of the windows, the player and the recorder before
        // CloseDisplay runs; they must not outlive the display they were made on.
        WorkWindow aParent;
        aParent.SetPosSizePixel(Point(100, 80), Size(200, 160));
        auto xPlayer = player("ball.ogv");
        ASSERT_TRUE(xPlayer.is());
        const awt::Rectangle aPlace{20, 30, 160, 120};
        auto xWindow = xPlayer->createPlayerWindow(placeIn(aParent, aPlace));
        ASSERT_TRUE(xWindow.is());
        aParent.Show();
        xPlayer->setMediaTime(0.75);
        // The window sits where the display put it; the video is at its place inside it.
        const awt::Rectangle aOnScreen{100 + aPlace.X, 80 + aPlace.Y, aPlace.Width, aPlace.Height};
        std::vector<unsigned char> aScreen;
        double fDifference = 1e9;
        EXPECT_TRUE(pumpUntil(
            [&]
            {
                Application::Yield();
                // A failed reading counts as not there yet and is tried again until the bound runs
                // out.
                if (!screenArea(aServer.Display(), aOnScreen, aScreen))
                    return false;
                fDifference = differenceTo(aScreen, path("frame07.rgb"));
                return fDifference < 3.0;
            }))
            << "the screen shows the picture at 0.75 s: mean difference " << fDifference;

        // A click of the person's mouse on the video reaches the office's listener, in the
        // video window's pixels.
        ASSERT_TRUE(std::filesystem::exists("/usr/bin/xdotool")) << "install xdotool";
        rtl::Reference<InputRecorder> xRecorder = new InputRecorder;
        xWindow->addMouseListener(xRecorder.get());
        std::string aOut;
        // The point is 40, 25 inside the video, on the screen 160, 135. With --sync xdotool waits
        // until the pointer has moved before it clicks.
        ASSERT_EQ(quortest::run({"xdotool", "mousemove", "--sync", std::to_string(aOnScreen.X + 40),
                                 std::to_string(aOnScreen.Y + 25), "click", "1"},
                                &aOut, std::string(), nullptr, {{"DISPLAY", aServer.Display()}}),
                  0)
            << aOut;
        const std::vector<std::string> aClick{"pressed 40,25 buttons 1 modifiers 0 clicks 1",
                                              "released 40,25 buttons 1 modifiers 0 clicks 1"};
        // Waits for the press and the release. If one of them never comes, the comparison below
        // still runs and prints what was heard.
        EXPECT_TRUE(pumpUntil([&] { return xRecorder->aHeard.size() >= 2; }));
        EXPECT_EQ(xRecorder->aHeard, aClick);

        // Playing (round and round), the ball moves: the screen shows picture after picture.
        std::set<std::vector<unsigned char>> aSeen{aScreen};
        // The video has 20 frames at 10 per second, 2 seconds in all. The loop keeps it moving
        // however long the screen readings take.
        xPlayer->setPlaybackLoop(true);
        xPlayer->start();
        EXPECT_TRUE(pumpUntil(
            [&]
            {
                if (screenArea(aServer.Display(), aOnScreen, aScreen))
                    aSeen.insert(aScreen);
                // Four different pictures: the one from before and at least three more seen during
                // playback.
                return aSeen.size() >= 4;
            }))
            << aSeen.size() << " pictures seen";
        xPlayer->stop();
    }
    guikit::CloseDisplay();
}

} // namespace playerwindowtest
