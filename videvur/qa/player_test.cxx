// The media player component over files gst-launch-1.0 writes at test time: which media it
// plays, their length against gst-discoverer-1.0's, playback control, volume and mute, and
// frames grabbed against the frames GStreamer's own decoder writes out.
#include <office/bootstrap.hxx>

#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/media/XFrameGrabber.hxx>
#include <com/tav/quor/media/XManager.hxx>
#include <com/tav/quor/media/XPlayer.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/graphic.hxx>
#include <osl/file.h>

#include <gtest/gtest.h>

#include "runcommand.hxx"
#include "tempdir.hxx"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace media = com::tav::quor::media;
using rtl::OUString;

// Full paths, because SetUpTestSuite looks for the tools with filesystem::exists, which does not
// search PATH.
const char* const GST_LAUNCH = "/usr/bin/gst-launch-1.0";
const char* const GST_DISCOVERER = "/usr/bin/gst-discoverer-1.0";
// The size and rate that the ball pipelines below spell out as text. The expected window sizes,
// the grab times and the layout of the frame files follow from them, so a change here needs the
// same change there.
constexpr int WIDTH = 160;
constexpr int HEIGHT = 120;
constexpr int FPS = 10;

OUString fileUrl(const std::string& rPath)
{
    OUString aURL;
    OUString aPath = OUString::fromUtf8(rPath);
    osl_getFileURLFromSystemPath(aPath.pData, &aURL.pData);
    return aURL;
}

class PlayerTest : public ::testing::Test
{
protected:
    // Runs once for the suite, and its order matters: the directory comes first, the registry
    // variable is set before a tool or the player library starts GStreamer, and the pipeline that
    // decodes ball.ogv comes after the one that writes it. A failed ASSERT returns early and
    // leaves s_xContext empty.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(std::filesystem::exists(GST_LAUNCH) && std::filesystem::exists(GST_DISCOVERER))
            << "install gstreamer1.0-tools and gstreamer1.0-plugins-base-apps";
        s_pDir = std::make_unique<quortest::TempDir>("videvur");
        const std::string d = s_pDir->path().string();
        // One plug-in registry for gst-launch and this process, made once by the first tool.
        ::setenv("GST_REGISTRY", (d + "/gst-registry.bin").c_str(), 1);
        // Audio alone (Vorbis in Ogg, and WAV), video alone (Theora in Ogg, a moving ball so
        // that frames differ), and both in one file, video second.
        for (const std::string& rPipeline :
             {"audiotestsrc num-buffers=60 ! audioconvert ! vorbisenc ! oggmux ! filesink "
              "location=" +
                  d + "/sound.ogg",
              "audiotestsrc num-buffers=40 ! audioconvert ! wavenc ! filesink location=" + d +
                  "/sound.wav",
              "videotestsrc num-buffers=20 pattern=ball ! video/x-raw,width=160,height=120,"
              "framerate=10/1 ! theoraenc ! oggmux ! filesink location=" +
                  d + "/ball.ogv",
              "oggmux name=m ! filesink location=" + d +
                  "/both.ogv audiotestsrc num-buffers=40 ! audioconvert ! vorbisenc ! m. "
                  "videotestsrc num-buffers=20 pattern=ball ! video/x-raw,width=160,height=120,"
                  "framerate=10/1 ! theoraenc ! m.",
              // GStreamer's own decoder writes every frame of the ball as raw RGB.
              "filesrc location=" + d +
                  "/ball.ogv ! oggdemux ! theoradec ! videoconvert ! "
                  "video/x-raw,format=RGB ! multifilesink location=" +
                  d + "/frame%02d.rgb"})
        {
            std::vector<std::string> aArgs{GST_LAUNCH, "-q"};
            // gst-launch takes the pipeline as words.
            std::string aWord;
            // The added blank ends the last word, so the same branch stores it; empty words from
            // double blanks are dropped. "a ! b" becomes "a", "!" and "b". There is no quoting, so
            // a path inside a pipeline must not hold a blank.
            for (char c : rPipeline + " ")
                if (c == ' ')
                {
                    if (!aWord.empty())
                        aArgs.push_back(aWord);
                    aWord.clear();
                }
                else
                    aWord += c;
            std::string aOut;
            ASSERT_EQ(quortest::run(aArgs, &aOut), 0)
                << rPipeline << ": " << aOut
                << " (install gstreamer1.0-plugins-base and gstreamer1.0-plugins-good)";
        }
        // Two inputs that are no media: plain text, and a directory whose name has the ending of a
        // sound file.
        std::ofstream(d + "/notes.txt") << "not a medium\n";
        std::filesystem::create_directories(d + "/folder.ogg");
        // The first kilobytes of the video: its headers and no picture data to speak of.
        {
            std::ifstream aIn(d + "/ball.ogv", std::ios::binary);
            std::string aBytes((std::istreambuf_iterator<char>(aIn)), {});
            // At most 600 bytes are kept; the first test expects no player for the result.
            std::ofstream(d + "/cut.ogv", std::ios::binary) << aBytes.substr(0, 600);
        }
        // The component library is registered with the context, which lets manager() create the
        // service by its name.
        office::OfficeSetup setup;
        setup.components.push_back(OUString(u"libdshowplayer.so"));
        s_xContext = office::createOfficeContext(setup);
    }
    static void TearDownTestSuite()
    {
        // The context is disposed while the test directory still exists. The check covers a set-up
        // that stopped before the context was made.
        if (s_xContext.is())
            orv::Reference<lang::XComponent>(s_xContext, orv::QUERY)->dispose();
        s_xContext.clear();
        s_pDir.reset();
    }

    static std::string path(const std::string& rName)
    {
        return s_pDir->path().string() + "/" + rName;
    }
    static orv::Reference<media::XManager> manager()
    {
        // Asks the service manager on each call. With QUERY an object lacking the interface gives
        // an empty reference, not an exception, so a test has to check is() before it uses the
        // result.
        return orv::Reference<media::XManager>(
            s_xContext->getServiceManager()->createInstanceWithContext(
                u"com.tav.quor.media.Manager_DirectX", s_xContext),
            orv::QUERY);
    }
    static orv::Reference<media::XPlayer> player(const std::string& rName)
    {
        // Empty when the manager refuses the file; the first test relies on that for its unfit
        // inputs.
        return manager()->createPlayer(fileUrl(path(rName)));
    }
    /** The length gst-discoverer-1.0 gives the file, in seconds. */
    static double discoveredLength(const std::string& rName)
    {
        std::string aOut;
        EXPECT_EQ(quortest::run({GST_DISCOVERER, path(rName)}, &aOut), 0) << aOut;
        // "Duration: " has ten characters, hence the n + 10 below. A text of 0:01:02.5 is read as
        // 0, 1 and 2.5 and gives 62.5 seconds. Without the label the result is -1, which lies
        // outside the tolerance around a real length.
        const size_t n = aOut.find("Duration: ");
        if (n == std::string::npos)
            return -1;
        int h = 0, m = 0;
        double s = 0;
        std::sscanf(aOut.c_str() + n + 10, "%d:%d:%lf", &h, &m, &s);
        return h * 3600 + m * 60 + s;
    }
    /** Waits, bounded, for the players' own threads to bring about a condition. */
    static bool eventually(const std::function<bool()>& rCondition)
    {
        // 600 rounds of 50 ms make about 30 seconds at most, and the condition is looked at once
        // more after the last sleep. It returns as soon as the condition holds, so only a failing
        // test takes the full time.
        for (int i = 0; i < 600; ++i)
        {
            if (rCondition())
                return true;
            ::usleep(50000);
        }
        return rCondition();
    }

    // Shared by the suite because making the files and the context is slow. The tests create
    // players of their own and leave nothing here for one another.
    static inline std::unique_ptr<quortest::TempDir> s_pDir;
    static inline orv::Reference<orv::XComponentContext> s_xContext;
};

TEST_F(PlayerTest, TheManagerHandsOutPlayersForMediaOnly)
{
    auto xManager = manager();
    ASSERT_TRUE(xManager.is());
    orv::Reference<lang::XServiceInfo> xInfo(xManager, orv::QUERY_THROW);
    EXPECT_EQ(xInfo->getImplementationName(), u"com.tav.quor.comp.videvur.Manager_DirectX");
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.media.Manager"));
    // The name the object is created by is not among the services it says it supports.
    EXPECT_FALSE(xInfo->supportsService(u"com.tav.quor.media.Manager_DirectX"));

    // A width and height of 0 stand for a medium without pictures. For a file that gets no player
    // they are not looked at.
    struct Case
    {
        const char* pName;
        bool bPlays;
        int nWidth, nHeight;
    };
    for (const Case& c :
         {Case{"sound.ogg", true, 0, 0}, Case{"sound.wav", true, 0, 0},
          Case{"ball.ogv", true, WIDTH, HEIGHT}, Case{"both.ogv", true, WIDTH, HEIGHT},
          Case{"notes.txt", false, 0, 0}, Case{"folder.ogg", false, 0, 0},
          Case{"cut.ogv", false, 0, 0}, Case{"missing.ogg", false, 0, 0}})
    {
        SCOPED_TRACE(c.pName);
        auto xPlayer = player(c.pName);
        // An ASSERT, because the lines after it call through the reference.
        ASSERT_EQ(xPlayer.is(), c.bPlays);
        if (!c.bPlays)
            continue;
        EXPECT_EQ(
            orv::Reference<lang::XServiceInfo>(xPlayer, orv::QUERY_THROW)->getImplementationName(),
            u"com.tav.quor.comp.videvur.Player_DirectX");
        // The tolerance of 0.05 s is half the time of one video frame at 10 frames per second.
        EXPECT_NEAR(xPlayer->getDuration(), discoveredLength(c.pName), 0.05);
        const auto aSize = xPlayer->getPreferredPlayerWindowSize();
        EXPECT_EQ(aSize.Width, c.nWidth);
        EXPECT_EQ(aSize.Height, c.nHeight);
        // Without arguments there is no parent window to use, so even a video gives no player
        // window.
        EXPECT_FALSE(xPlayer->createPlayerWindow({}).is());
        // Sound gets a grabber too; the last test checks that it delivers no picture.
        EXPECT_TRUE(xPlayer->createFrameGrabber().is());
    }
    // An empty or malformed URL has to give an empty reference; an exception would fail the test.
    EXPECT_FALSE(xManager->createPlayer(u"").is());
    EXPECT_FALSE(xManager->createPlayer(u"not a url").is());
}

TEST_F(PlayerTest, VolumeAndMuteFollowTheirRules)
{
    auto xPlayer = player("sound.ogg");
    ASSERT_TRUE(xPlayer.is());
    xPlayer->setVolumeDB(-10);
    EXPECT_EQ(xPlayer->getVolumeDB(), -10);
    xPlayer->setMute(true);
    EXPECT_TRUE(xPlayer->isMute());
    // The value set while muted replaces the -10 from before. It is reported at once, and unmuting
    // must bring back -20, not the older volume.
    xPlayer->setVolumeDB(-20); // muted: the sound stays silent
    EXPECT_EQ(xPlayer->getVolumeDB(), -20);
    xPlayer->setMute(false);
    EXPECT_FALSE(xPlayer->isMute());
    EXPECT_EQ(xPlayer->getVolumeDB(), -20);
    xPlayer->setVolumeDB(-5);
    EXPECT_EQ(xPlayer->getVolumeDB(), -5);

    // A video without sound takes no mute.
    auto xSilent = player("ball.ogv");
    ASSERT_TRUE(xSilent.is());
    xSilent->setMute(true);
    EXPECT_FALSE(xSilent->isMute());
}

TEST_F(PlayerTest, PlaysStopsMovesAndLoops)
{
    auto xPlayer = player("sound.ogg");
    ASSERT_TRUE(xPlayer.is());
    const double fLength = xPlayer->getDuration();
    // The places used below, 0.5, 0.8 and the length less 0.2, have to lie inside the sound.
    ASSERT_GT(fLength, 1.0);
    EXPECT_FALSE(xPlayer->isPlaying());
    EXPECT_DOUBLE_EQ(xPlayer->getRate(), 1.0);
    // Until one is set, the stop time is the end of the medium.
    EXPECT_NEAR(xPlayer->getStopTime(), fLength, 1e-6);

    // Moved while stopped: it stays stopped at the new place.
    xPlayer->setMediaTime(0.5);
    EXPECT_FALSE(xPlayer->isPlaying());
    EXPECT_NEAR(xPlayer->getMediaTime(), 0.5, 0.05);

    xPlayer->start();
    EXPECT_TRUE(xPlayer->isPlaying());
    xPlayer->stop();
    EXPECT_FALSE(xPlayer->isPlaying());

    // To the end without a loop: stopped there.
    xPlayer->setMediaTime(fLength - 0.2);
    xPlayer->start();
    // The end is reached on the player's own threads, so the state is polled. Starting 0.2 s
    // before the end keeps the wait short.
    EXPECT_TRUE(eventually([&] { return !xPlayer->isPlaying(); }));
    EXPECT_NEAR(xPlayer->getMediaTime(), fLength, 0.1);

    // With a loop it starts again from the beginning.
    xPlayer->setPlaybackLoop(true);
    EXPECT_TRUE(xPlayer->isPlaybackLoop());
    xPlayer->setMediaTime(fLength - 0.2);
    xPlayer->start();
    // Play starts at the length less 0.2, so a position below the length less 0.3 can only come
    // from a jump back. With a length of 1.4 s it starts at 1.2 and has to be seen below 1.1.
    EXPECT_TRUE(eventually([&] { return xPlayer->getMediaTime() < fLength - 0.3; }));
    EXPECT_TRUE(xPlayer->isPlaying());
    xPlayer->stop();

    xPlayer->setRate(2.0);
    EXPECT_DOUBLE_EQ(xPlayer->getRate(), 2.0);
    xPlayer->setRate(0); // no rate: refused
    EXPECT_DOUBLE_EQ(xPlayer->getRate(), 2.0);
    xPlayer->setStopTime(0.8);
    EXPECT_NEAR(xPlayer->getStopTime(), 0.8, 1e-6);
}

// The mean difference per colour value between a grabbed picture and a frame file.
double differenceTo(const Bitmap& rBitmap, const std::string& rFrame)
{
    std::ifstream aIn(rFrame, std::ios::binary);
    std::string aBytes((std::istreambuf_iterator<char>(aIn)), {});
    // A missing or short file counts as a huge difference, so it cannot pass for a match. A full
    // frame has 160 * 120 * 3 = 57600 bytes.
    if (aBytes.size() < size_t(WIDTH * HEIGHT * 3))
        return 1e9;
    // The accessor wants a Bitmap that is not const, though the pixels are only read here.
    BitmapReadAccess aAccess(const_cast<Bitmap&>(rBitmap));
    double fSum = 0;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x)
        {
            const BitmapColor c = aAccess.GetPixel(y, x);
            // GetPixel takes the row first, and the file is laid out row by row as well. Pixel x =
            // 3, y = 1 starts at byte (160 + 3) * 3 = 489. A row has 480 bytes, a multiple of
            // four, so GStreamer adds no padding.
            const unsigned char* p =
                reinterpret_cast<const unsigned char*>(aBytes.data()) + (y * WIDTH + x) * 3;
            fSum += std::abs(c.GetRed() - p[0]) + std::abs(c.GetGreen() - p[1]) +
                    std::abs(c.GetBlue() - p[2]);
        }
    return fSum / (WIDTH * HEIGHT * 3);
}

TEST_F(PlayerTest, GrabbedFramesAreTheDecodersFramesAtThatTime)
{
    for (const char* pName : {"ball.ogv", "both.ogv"})
    {
        SCOPED_TRACE(pName);
        auto xPlayer = player(pName);
        ASSERT_TRUE(xPlayer.is());
        auto xGrabber = xPlayer->createFrameGrabber();
        ASSERT_TRUE(xGrabber.is());
        EXPECT_EQ(
            orv::Reference<lang::XServiceInfo>(xGrabber, orv::QUERY_THROW)->getImplementationName(),
            u"com.tav.quor.comp.videvur.FrameGrabber_DirectX");
        const double fLength = xPlayer->getDuration();
        for (int nFrame : {2, 7, 13})
        {
            SCOPED_TRACE(nFrame);
            // Half a frame is added to aim at the middle of the frame's time: frame 7 is shown
            // from 0.7 to 0.8 s and is grabbed at 0.75 s, where rounding cannot pick a neighbour.
            const auto xGraphic = xGrabber->grabFrame((nFrame + 0.5) / FPS);
            ASSERT_TRUE(xGraphic.is());
            const Bitmap aBitmap = Graphic(xGraphic).GetBitmap();
            ASSERT_EQ(aBitmap.GetSizePixel(), Size(WIDTH, HEIGHT));
            // Closest to the decoder's frame of that time, and nearly equal to it.
            char aFile[32];
            std::snprintf(aFile, sizeof aFile, "frame%02d.rgb", nFrame);
            const double fSame = differenceTo(aBitmap, path(aFile));
            EXPECT_LT(fSame, 3.0);
            // The small difference alone could also hold for a similar frame, so the picture must
            // be closer to its own frame than to those two before and after. These are frames 0 to
            // 15, within the 20 written.
            for (int nOther : {nFrame - 2, nFrame + 2})
            {
                std::snprintf(aFile, sizeof aFile, "frame%02d.rgb", nOther);
                EXPECT_LT(fSame, differenceTo(aBitmap, path(aFile)));
            }
        }
        // Times before the start and past the end give an empty reference.
        EXPECT_FALSE(xGrabber->grabFrame(-0.1).is());
        EXPECT_FALSE(xGrabber->grabFrame(fLength + 0.5).is());
        EXPECT_TRUE(xGrabber->grabFrame(fLength).is()); // the end itself is a time of the file
    }
    // Sound has no pictures.
    auto xSound = player("sound.ogg");
    ASSERT_TRUE(xSound.is());
    EXPECT_FALSE(xSound->createFrameGrabber()->grabFrame(0.5).is());
}

} // namespace
