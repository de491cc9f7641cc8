// A media object played from the media tool box in the editing view, through the office's
// media player over a sound gst-launch-1.0 writes at test time: it plays, is held where it was
// paused, goes back to the start when stopped; a medium the player cannot play is only shown.
#include <office/bootstrap.hxx>
#include <office/context.hxx>

#include <awtbridge/orvhelper.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <mediakit/mediaitem.hxx>
#include <osl/file.h>
#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/virdev.hxx>
#include <guikit/window.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdomedia.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdpaint.hxx>
#include <shapekit/viewcontactofqdrmediaobj.hxx>

#include <gtest/gtest.h>

#include "runcommand.hxx"
#include "tempdir.hxx"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace
{
namespace orv = com::tav::quor::orv;
using videvur::MediaItem;
using videvur::MediaState;

const char* const GST_LAUNCH = "/usr/bin/gst-launch-1.0";

// The osl call is a C function working on raw string handles: it reads aPath through its pData and
// puts the URL into aURL through the address of its pData, so aURL holds the result when it is
// returned.
rtl::OUString fileUrl(const std::string& rPath)
{
    rtl::OUString aURL;
    rtl::OUString aPath = rtl::OUString::fromUtf8(rPath);
    osl_getFileURLFromSystemPath(aPath.pData, &aURL.pData);
    return aURL;
}

// Polls, bounded, for what the player's own threads bring about.
bool eventually(const std::function<bool()>& rCondition)
{
    // The steady clock keeps the 30 second limit independent of changes to the system time.
    const auto aEnd = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < aEnd)
    {
        if (rCondition())
            return true;
        // The pause leaves the processor to the player's threads; a condition that comes true is
        // noticed about 10 milliseconds later.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One more look after the deadline, so a condition that came true during the last sleep still
    // counts.
    return rCondition();
}

// SetUp writes a sound into a fresh directory and installs a process-wide context with the
// player's library in it; the tests then drive a QdrMediaObj through request() and look at the
// outcome through state(). Both go through the object's view contact, so a test needs no tool box
// window.
class MediaObjectPlays : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT leaves SetUp at once. GoogleTest then skips the test body but still runs
        // TearDown, which therefore has to cope with a half-made fixture.
        ASSERT_TRUE(std::filesystem::exists(GST_LAUNCH)) << "install gstreamer1.0-tools";
        mpDir = std::make_unique<quortest::TempDir>("mediaplay");
        maSound = mpDir->path().string() + "/tone.wav";
        ::setenv("GST_REGISTRY", (mpDir->path().string() + "/gst-registry.bin").c_str(), 1);
        // 172 buffers of audiotestsrc's default 1024 samples are 176128 samples, at 44100 a second
        // about 3.99 seconds. The expected duration of 4.0 and the end position below rest on this
        // number.
        std::string aOut;
        // Four seconds of a tone.
        ASSERT_EQ(
            quortest::run({GST_LAUNCH, "-q", "audiotestsrc", "num-buffers=172", "!", "audioconvert",
                           "!", "wavenc", "!", "filesink", "location=" + maSound},
                          &aOut),
            0)
            << aOut << " (install gstreamer1.0-plugins-base and gstreamer1.0-plugins-good)";
        // The player's library is named before the context is created from the setup. The tests
        // hand no context to the media objects, so it is then installed for the whole process.
        office::OfficeSetup setup;
        setup.components.push_back(rtl::OUString(u"libdshowplayer.so"));
        mxContext = office::createOfficeContext(setup);
        office::setProcessComponentContext(mxContext);
    }
    void TearDown() override
    {
        // The context is taken off the process before it is disposed, so nothing can fetch a
        // disposed one from there. When SetUp stopped early mxContext is still empty and there is
        // nothing to dispose.
        office::setProcessComponentContext({});
        if (mxContext.is())
            orv::Reference<com::tav::quor::lang::XComponent>(mxContext, orv::QUERY)->dispose();
    }
    // Starts from a fresh item and lets the view contact fill it in, so what is read is the
    // present state and not a remnant of an earlier request.
    static MediaItem state(QdrMediaObj& rObj)
    {
        MediaItem aItem;
        rObj.GetViewContact().updateMediaItem(aItem);
        return aItem;
    }
    // The item starts fresh, so a request carries just what rSet puts into it: the tests send a
    // state alone or a time alone. The call works on the object directly; what the player does
    // afterwards in its own time is awaited with eventually().
    static void request(QdrMediaObj& rObj, const std::function<void(MediaItem&)>& rSet)
    {
        MediaItem aItem;
        rSet(aItem);
        rObj.GetViewContact().executeMediaItem(aItem);
    }

    // Made in SetUp, so each test has a directory and files of its own.
    std::unique_ptr<quortest::TempDir> mpDir;
    std::string maSound;
    orv::Reference<orv::XComponentContext> mxContext;
};

TEST_F(MediaObjectPlays, PlaysPausesAndStopsThroughThePlayer)
{
    // A local object, destroyed when the test body ends and so before TearDown disposes the
    // context its player came from.
    QdrMediaObj aObj;
    aObj.setURL(fileUrl(maSound));
    EXPECT_EQ(state(aObj).getDuration(), 0.0); // not played yet: no player asked
    request(aObj, [](MediaItem& r) { r.setState(MediaState::Play); });
    // Read without polling: the play request has to leave a player that already knows the length
    // of the medium.
    EXPECT_NEAR(state(aObj).getDuration(), 4.0, 0.05);
    // It plays: the time runs.
    EXPECT_TRUE(eventually([&] { return state(aObj).getTime() > 0.2; }));
    // The time was seen above 0.2 just before, and playing only moves it on, so the held time must
    // be above 0.2 too. Without that wait a pause at the very start would look the same as a stop.
    request(aObj, [](MediaItem& r) { r.setState(MediaState::Pause); });
    const double fHeld = state(aObj).getTime();
    EXPECT_GT(fHeld, 0.2);
    EXPECT_EQ(state(aObj).getState(), MediaState::Pause);
    // Moved while paused, and played on from there.
    request(aObj, [](MediaItem& r) { r.setTime(3.0); });
    // The tolerance allows for a seek that does not land on the exact sample.
    EXPECT_NEAR(state(aObj).getTime(), 3.0, 0.05);
    // From 3.0 about one second is left to the end, far less than the 30 seconds eventually()
    // waits.
    request(aObj, [](MediaItem& r) { r.setState(MediaState::Play); });
    // At the end it stops there: the tool box shows it paused.
    EXPECT_TRUE(eventually([&] { return state(aObj).getState() == MediaState::Pause; }));
    // Reaching the end keeps the position there, unlike the stop that follows, which has to bring
    // it back to 0.
    EXPECT_NEAR(state(aObj).getTime(), 4.0, 0.1);
    request(aObj, [](MediaItem& r) { r.setState(MediaState::Stop); });
    EXPECT_EQ(state(aObj).getTime(), 0.0);
    EXPECT_EQ(state(aObj).getState(), MediaState::Stop);
}

TEST_F(MediaObjectPlays, ReleasingThePlayerStopsItAndTheNextPlayMakesANewOne)
{
    QdrMediaObj aObj;
    aObj.setURL(fileUrl(maSound));
    request(aObj, [](MediaItem& r) { r.setState(MediaState::Play); });
    // The remaining checks are about losing this player, so the test gives up here if there is
    // none.
    ASSERT_TRUE(aObj.GetViewContact().hasPlayer());
    ASSERT_TRUE(eventually([&] { return state(aObj).getTime() > 0.2; }));
    // A sound gets no video window, even with a place to show one.
    EXPECT_FALSE(aObj.GetViewContact().showsVideo());
    aObj.GetViewContact().releasePlayer();
    EXPECT_FALSE(aObj.GetViewContact().hasPlayer());
    // The object had played past 0.2; with the player gone it has to report a stopped medium at 0,
    // not the last time it saw.
    EXPECT_EQ(state(aObj).getState(), MediaState::Stop);
    EXPECT_EQ(state(aObj).getTime(), 0.0);
    // Pause, loop and mute without a player make none.
    request(aObj, [](MediaItem& r) { r.setState(MediaState::Pause); });
    EXPECT_FALSE(aObj.GetViewContact().hasPlayer());
    request(aObj, [](MediaItem& r) { r.setState(MediaState::Play); });
    // Play is the request that makes a player again, and the running time below shows that the new
    // one really plays.
    EXPECT_TRUE(aObj.GetViewContact().hasPlayer());
    EXPECT_TRUE(eventually([&] { return state(aObj).getTime() > 0.2; }));
}

TEST_F(MediaObjectPlays, AVideoShowsInAWindowWhileItPlaysOrIsPaused)
{
    // 30 pictures at 10 a second make a clip of three seconds.
    const std::string aVideo = mpDir->path().string() + "/clip.ogv";
    std::string aOut;
    ASSERT_EQ(
        quortest::run({GST_LAUNCH, "-q", "videotestsrc", "num-buffers=30", "!",
                       "video/x-raw,width=64,height=48,framerate=10/1", "!", "videoconvert", "!",
                       "theoraenc", "!", "oggmux", "!", "filesink", "location=" + aVideo},
                      &aOut),
        0)
        << aOut << " (install gstreamer1.0-plugins-base)";
    // Declared before aObj and so destroyed after it, since the video window is made as a child of
    // this one.
    WorkWindow aParent;
    aParent.SetPosSizePixel(Point(0, 0), Size(200, 150));
    QdrMediaObj aObj;
    aObj.setURL(fileUrl(aVideo));
    // The place is set before the first play, which has to open the window there. Its corner (10,
    // 20) is what the loop compares with the child's position.
    aObj.GetViewContact().setVideoPlace(orv::Any(ZAVOrvHelper::GetInterface(&aParent)),
                                        com::tav::quor::awt::Rectangle{10, 20, 64, 48});
    // What each request leaves: the video window shown over the frame, or none.
    const struct
    {
        // The state requested in this step; the steps build on one another, so their order
        // matters.
        MediaState eState;
        // Pause is listed twice with different outcomes: after Play it keeps the window, after
        // Stop it opens none. The two Plays at the end check that a second one adds no second
        // window.
        bool bWindow;
    } aSteps[] = {{MediaState::Play, true},   {MediaState::Pause, true}, {MediaState::Stop, false},
                  {MediaState::Pause, false}, {MediaState::Play, true},  {MediaState::Play, true}};
    for (const auto& rStep : aSteps)
    {
        // Names the step's state as a number in a failure message, since the steps share the same
        // checks.
        SCOPED_TRACE(int(rStep.eState));
        const MediaState eState = rStep.eState;
        request(aObj, [eState](MediaItem& r) { r.setState(eState); });
        EXPECT_EQ(rStep.bWindow, aObj.GetViewContact().showsVideo());
        // The exact count shows that a stop removes the child and a repeated play does not double
        // it. It is an ASSERT because GetChild(0) is read next.
        ASSERT_EQ(rStep.bWindow ? 1 : 0, aParent.GetChildCount());
        if (rStep.bWindow)
        {
            EXPECT_EQ(Point(10, 20), aParent.GetChild(0)->GetPosPixel());
        }
    }
    // Unmarked (released), the window goes with the player.
    aObj.GetViewContact().releasePlayer();
    EXPECT_FALSE(aObj.GetViewContact().showsVideo());
    // The last step was a Play, so a window was open until the release.
    EXPECT_EQ(0, aParent.GetChildCount());
}

TEST_F(MediaObjectPlays, ItsShapeTellsItsMediumAndSettings)
{
    QdrMediaObj aObj;
    aObj.setURL(fileUrl(maSound));
    // The shape is reached through the object, and the two are checked against each other: values
    // set on the object are read from the shape, and the other way round.
    const orv::Reference<com::tav::quor::beans::XPropertySet> xShape(aObj.getOrvShape(),
                                                                     orv::QUERY);
    ASSERT_TRUE(xShape.is());
    EXPECT_EQ(xShape->getPropertyValue(u"MediaURL"), orv::Any(fileUrl(maSound)));
    EXPECT_EQ(xShape->getPropertyValue(u"Loop"), orv::Any(false));
    // Both settings are written through the shape and read from the object, which shows that the
    // shape keeps no copy of its own.
    xShape->setPropertyValue(u"Loop", orv::Any(true));
    xShape->setPropertyValue(u"Mute", orv::Any(true));
    EXPECT_TRUE(aObj.isLoop());
    EXPECT_TRUE(aObj.isMute());
    EXPECT_TRUE(xShape->getPropertySetInfo()->hasPropertyByName(u"MediaURL"));
}

// The middle pixel of a media object of 64 x 48 pixels painted on white.
BitmapColor paintedMiddle(const rtl::OUString& rURL)
{
    // The model takes over the page and the page the object, so neither is deleted here.
    QdrModel aModel;
    QdrPage* pPage = aModel.AllocPage(false);
    pPage->SetSize(Size(640, 480));
    aModel.InsertPage(pPage);
    auto* pObj = new QdrMediaObj(Rectangle(Point(0, 0), Size(64, 48)));
    pObj->setURL(rURL);
    pPage->InsertObject(pObj);
    VirtualDevice aDev;
    aDev.SetOutputSizePixel(Size(64, 48));
    // The white ground is what tells the cases apart: a picture covers the middle pixel, while a
    // mere outline leaves it white.
    aDev.SetFillColor(Color(COL_WHITE));
    aDev.SetLineColor();
    aDev.DrawRect(Rectangle(Point(0, 0), Size(64, 48)));
    QdrPaintObject(aDev, *pObj, QdrPaintInfo());
    Bitmap aBitmap = aDev.GetBitmap(Point(0, 0), Size(64, 48));
    Bitmap::ScopedReadAccess pAccess(aBitmap);
    // GetColor takes the row first: row 24 of 48, column 32 of 64.
    return pAccess->GetColor(24, 32);
}

TEST_F(MediaObjectPlays, AVideoShowsItsFirstPictureAndASoundItsFrame)
{
    // A video of one colour made by videotestsrc, and its first picture as gst-launch decodes it.
    const std::string aVideo = mpDir->path().string() + "/clip.ogv";
    // Raw pixels without a header, one picture after another, so the first picture is simply the
    // start of the file.
    const std::string aFrames = mpDir->path().string() + "/frames.rgb";
    std::string aOut;
    ASSERT_EQ(
        quortest::run({GST_LAUNCH, "-q", "videotestsrc", "num-buffers=5", "pattern=solid-color",
                       "foreground-color=0xff3080c0", "!",
                       "video/x-raw,width=64,height=48,framerate=10/1", "!", "videoconvert", "!",
                       "theoraenc", "!", "oggmux", "!", "filesink", "location=" + aVideo},
                      &aOut),
        0)
        << aOut << " (install gstreamer1.0-plugins-base)";
    ASSERT_EQ(quortest::run({GST_LAUNCH, "-q", "filesrc", "location=" + aVideo, "!", "oggdemux",
                             "!", "theoradec", "!", "videoconvert", "!", "video/x-raw,format=RGB",
                             "!", "filesink", "location=" + aFrames},
                            &aOut),
              0)
        << aOut;
    std::ifstream aFile(aFrames, std::ios::binary);
    // One picture is 64 x 48 x 3 = 9216 bytes. A row of 192 bytes is a multiple of four and so has
    // no padding. The read fails if the file is shorter than one picture.
    std::string aFirst(64 * 48 * 3, '\0');
    ASSERT_TRUE(aFile.read(aFirst.data(), static_cast<std::streamsize>(aFirst.size())));
    // The same pixel as in paintedMiddle: 24 rows of 64 and 32 more are 1568 pixels, so its red
    // byte is at 4704. The bytes go through unsigned char because a signed char would turn 0xc0
    // into -64.
    const std::size_t nMiddle = (24 * 64 + 32) * 3;
    const int aExpected[3] = {static_cast<unsigned char>(aFirst[nMiddle]),
                              static_cast<unsigned char>(aFirst[nMiddle + 1]),
                              static_cast<unsigned char>(aFirst[nMiddle + 2])};
    // The decoder's colour is videotestsrc's, near enough.
    EXPECT_NEAR(aExpected[0], 0x30, 12);
    // The margin of 12 allows for the lossy video coding and the conversion between colour spaces.
    EXPECT_NEAR(aExpected[1], 0x80, 12);
    EXPECT_NEAR(aExpected[2], 0xc0, 12);

    const BitmapColor aVideoPixel = paintedMiddle(fileUrl(aVideo));
    // A narrower margin than above, as both sides decode the same file and the coding loss is in
    // both.
    EXPECT_NEAR(aVideoPixel.GetRed(), aExpected[0], 6);
    EXPECT_NEAR(aVideoPixel.GetGreen(), aExpected[1], 6);
    EXPECT_NEAR(aVideoPixel.GetBlue(), aExpected[2], 6);
    // Sound has no picture, a medium that is no medium none either, and no medium none:
    // their outline shows.
    quortest::writeFile(mpDir->path().string() + "/not.ogv", "OggS but no video");
    // A web address is not fetched to paint it.
    for (const rtl::OUString& rURL :
         {fileUrl(maSound), fileUrl(mpDir->path().string() + "/not.ogv"),
          rtl::OUString(u"http://127.0.0.1:9/clip.ogv"), rtl::OUString()})
    {
        // Full white in the middle means that no picture was painted.
        const BitmapColor aPixel = paintedMiddle(rURL);
        EXPECT_EQ(aPixel.GetRed(), 255) << rURL.toUtf8().getStr();
        EXPECT_EQ(aPixel.GetGreen(), 255) << rURL.toUtf8().getStr();
        EXPECT_EQ(aPixel.GetBlue(), 255) << rURL.toUtf8().getStr();
    }
}

TEST_F(MediaObjectPlays, AMediumThePlayerCannotPlayIsOnlyShown)
{
    // The file exists and starts like a sound file, so it is its content that fails and not the
    // path.
    quortest::writeFile(mpDir->path().string() + "/not.wav", "RIFF but no sound");
    QdrMediaObj aObj;
    aObj.setURL(fileUrl(mpDir->path().string() + "/not.wav"));
    request(aObj, [](MediaItem& r) { r.setState(MediaState::Play); });
    // The requested state is kept although nothing runs; time and duration stay 0.
    EXPECT_EQ(state(aObj).getState(), MediaState::Play);
    EXPECT_EQ(state(aObj).getTime(), 0.0);
    EXPECT_EQ(state(aObj).getDuration(), 0.0);
}
} // namespace
