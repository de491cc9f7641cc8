// A media object played from the media tool box in the editing view, through the office's
// media player over a sound gst-launch-1.0 writes at test time: it plays, is held where it was
// paused, goes back to the start when stopped; a medium the player cannot play is only shown.
#include <office/bootstrap.hxx>
#include <office/context.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <mediakit/mediaitem.hxx>
#include <osl/file.h>
#include <shapekit/svdomedia.hxx>
#include <shapekit/viewcontactofqdrmediaobj.hxx>

#include <gtest/gtest.h>

#include "runcommand.hxx"
#include "tempdir.hxx"

#include <chrono>
#include <filesystem>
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
    const auto aEnd = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < aEnd)
    {
        if (rCondition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return rCondition();
}

class MediaObjectPlays : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::exists(GST_LAUNCH)) << "install gstreamer1.0-tools";
        mpDir = std::make_unique<quortest::TempDir>("mediaplay");
        maSound = mpDir->path().string() + "/tone.wav";
        ::setenv("GST_REGISTRY", (mpDir->path().string() + "/gst-registry.bin").c_str(), 1);
        std::string aOut;
        // Four seconds of a tone.
        ASSERT_EQ(
            quortest::run({GST_LAUNCH, "-q", "audiotestsrc", "num-buffers=172", "!", "audioconvert",
                           "!", "wavenc", "!", "filesink", "location=" + maSound},
                          &aOut),
            0)
            << aOut << " (install gstreamer1.0-plugins-base and gstreamer1.0-plugins-good)";
        office::OfficeSetup setup;
        setup.components.push_back(rtl::OUString(u"libdshowplayer.so"));
        mxContext = office::createOfficeContext(setup);
        office::setProcessComponentContext(mxContext);
    }
    void TearDown() override
    {
        office::setProcessComponentContext({});
        if (mxContext.is())
            orv::Reference<com::tav::quor::lang::XComponent>(mxContext, orv::QUERY)->dispose();
    }
    static MediaItem state(QdrMediaObj& rObj)
    {
        MediaItem aItem;
        rObj.GetViewContact().updateMediaItem(aItem);
        return aItem;
    }
    static void request(QdrMediaObj& rObj, const std::function<void(MediaItem&)>& rSet)
    {
        MediaItem aItem;
        rSet(aItem);
        rObj.GetViewContact().executeMediaItem(aItem);
    }

    std::unique_ptr<quortest::TempDir> mpDir;
    std::string maSound;
    orv::Reference<orv::XComponentContext> mxContext;
};

TEST_F(MediaObjectPlays, PlaysPausesAndStopsThroughThePlayer)
{
    QdrMediaObj aObj;
    aObj.setURL(fileUrl(maSound));
    EXPECT_EQ(state(aObj).getDuration(), 0.0); // not played yet: no player asked
    request(aObj, [](MediaItem& r) { r.setState(MediaState::Play); });
    EXPECT_NEAR(state(aObj).getDuration(), 4.0, 0.05);
    // It plays: the time runs.
    EXPECT_TRUE(eventually([&] { return state(aObj).getTime() > 0.2; }));
    request(aObj, [](MediaItem& r) { r.setState(MediaState::Pause); });
    const double fHeld = state(aObj).getTime();
    EXPECT_GT(fHeld, 0.2);
    EXPECT_EQ(state(aObj).getState(), MediaState::Pause);
    // Moved while paused, and played on from there.
    request(aObj, [](MediaItem& r) { r.setTime(3.0); });
    EXPECT_NEAR(state(aObj).getTime(), 3.0, 0.05);
    request(aObj, [](MediaItem& r) { r.setState(MediaState::Play); });
    // At the end it stops there: the tool box shows it paused.
    EXPECT_TRUE(eventually([&] { return state(aObj).getState() == MediaState::Pause; }));
    EXPECT_NEAR(state(aObj).getTime(), 4.0, 0.1);
    request(aObj, [](MediaItem& r) { r.setState(MediaState::Stop); });
    EXPECT_EQ(state(aObj).getTime(), 0.0);
    EXPECT_EQ(state(aObj).getState(), MediaState::Stop);
}

TEST_F(MediaObjectPlays, ItsShapeTellsItsMediumAndSettings)
{
    QdrMediaObj aObj;
    aObj.setURL(fileUrl(maSound));
    const orv::Reference<com::tav::quor::beans::XPropertySet> xShape(aObj.getOrvShape(),
                                                                     orv::QUERY);
    ASSERT_TRUE(xShape.is());
    EXPECT_EQ(xShape->getPropertyValue(u"MediaURL"), orv::Any(fileUrl(maSound)));
    EXPECT_EQ(xShape->getPropertyValue(u"Loop"), orv::Any(false));
    xShape->setPropertyValue(u"Loop", orv::Any(true));
    xShape->setPropertyValue(u"Mute", orv::Any(true));
    EXPECT_TRUE(aObj.isLoop());
    EXPECT_TRUE(aObj.isMute());
    EXPECT_TRUE(xShape->getPropertySetInfo()->hasPropertyByName(u"MediaURL"));
}

TEST_F(MediaObjectPlays, AMediumThePlayerCannotPlayIsOnlyShown)
{
    quortest::writeFile(mpDir->path().string() + "/not.wav", "RIFF but no sound");
    QdrMediaObj aObj;
    aObj.setURL(fileUrl(mpDir->path().string() + "/not.wav"));
    request(aObj, [](MediaItem& r) { r.setState(MediaState::Play); });
    EXPECT_EQ(state(aObj).getState(), MediaState::Play);
    EXPECT_EQ(state(aObj).getTime(), 0.0);
    EXPECT_EQ(state(aObj).getDuration(), 0.0);
}
} // namespace
