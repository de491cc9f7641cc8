// The time to a video's first frame through the media player's frame grabber, against
// gst-launch-1.0 decoding the same file's first frame into a picture; see README.md.
#include "runcommand.hxx"
#include <benchtiming.hxx>
#include "tempdir.hxx"

#include <office/bootstrap.hxx>

#include <com/tav/quor/graphic/XGraphic.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/media/XFrameGrabber.hxx>
#include <com/tav/quor/media/XManager.hxx>
#include <com/tav/quor/media/XPlayer.hxx>
#include <osl/file.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace media = com::tav::quor::media;
using rtl::OUString;

namespace
{
constexpr char GST_LAUNCH[] = "/usr/bin/gst-launch-1.0";
constexpr int RUNS = 7;

OUString fileUrl(const std::string& rPath)
{
    OUString aURL;
    const OUString aPath = OUString::fromUtf8(rPath);
    osl_getFileURLFromSystemPath(aPath.pData, &aURL.pData);
    return aURL;
}

// gst-launch-1.0 -q with the pipeline's words; false when it fails.
bool launch(const std::vector<std::string>& rWords)
{
    std::vector<std::string> aArgs{GST_LAUNCH, "-q"};
    aArgs.insert(aArgs.end(), rWords.begin(), rWords.end());
    std::string aOut;
    // Exit code 0 counts as success; otherwise the collected output is shown, so a broken pipeline
    // explains itself.
    if (quortest::run(aArgs, &aOut) == 0)
        return true;
    std::fprintf(stderr, "gst-launch-1.0 failed: %s\n", aOut.c_str());
    return false;
}
} // namespace

int main()
{
    if (!std::filesystem::exists(GST_LAUNCH))
    {
        std::fprintf(stderr, "install gstreamer1.0-tools, -plugins-base and -plugins-good\n");
        return 1;
    }
    quortest::TempDir aDir("media-bench");
    const std::string d = aDir.path().string();
    // One plug-in registry for gst-launch and this process.
    ::setenv("GST_REGISTRY", (d + "/gst-registry.bin").c_str(), 1);
    const std::string aVideo = d + "/ball.ogv";
    // 100 frames at 25 a second make a four-second Theora video in an Ogg file, the input to both
    // sides.
    if (!launch({"videotestsrc", "num-buffers=100", "pattern=ball", "!",
                 "video/x-raw,width=640,height=480,framerate=25/1", "!", "theoraenc", "!", "oggmux",
                 "!", "filesink", "location=" + aVideo}))
        return 1;

    office::OfficeSetup aSetup;
    aSetup.components.push_back(OUString(u"libdshowplayer.so"));
    const orv::Reference<orv::XComponentContext> xContext = office::createOfficeContext(aSetup);
    // QUERY leaves the reference empty when the manager can't be had, where QUERY_THROW would
    // throw; the test below relies on that.
    const orv::Reference<media::XManager> xManager(
        xContext->getServiceManager()->createInstanceWithContext(
            u"com.tav.quor.media.Manager_DirectX", xContext),
        orv::QUERY);
    if (!xManager.is())
    {
        std::fprintf(stderr, "no media manager\n");
        return 1;
    }
    const OUString aURL = fileUrl(aVideo);
    // With snapshot=true pngenc ends the stream after one picture, so the run stops without
    // decoding the other 99 frames. videoconvert turns the decoder's YUV output into a format
    // pngenc accepts.
    const std::vector<std::string> aPeer{"filesrc",
                                         "location=" + aVideo,
                                         "!",
                                         "oggdemux",
                                         "!",
                                         "theoradec",
                                         "!",
                                         "videoconvert",
                                         "!",
                                         "pngenc",
                                         "snapshot=true",
                                         "!",
                                         "filesink",
                                         "location=" + d + "/first.png"};
    // gst-launch's own start: a pipeline that carries nothing.
    const std::vector<std::string> aIdle{"fakesrc", "num-buffers=0", "!", "fakesink"};
    std::vector<double> aOurs, aPlayer, aGst, aStart;
    for (int i = 0; i < RUNS; ++i)
    {
        // The player made afresh each time: opening the file is part of the first frame.
        auto aBegin = benchtiming::Clock::now();
        const orv::Reference<media::XPlayer> xPlayer = xManager->createPlayer(aURL);
        // Measured from the same start as the whole figure below, so it is a part of it: 12 ms
        // here and 40 ms there leave 28 ms for making the grabber and fetching the frame.
        aPlayer.push_back(benchtiming::msSince(aBegin));
        // A missing player gives an empty grabber, and that makes bFrame false, so one test below
        // covers a failure at any of the three stages.
        const orv::Reference<media::XFrameGrabber> xGrabber =
            xPlayer.is() ? xPlayer->createFrameGrabber() : nullptr;
        const bool bFrame = xGrabber.is() && xGrabber->grabFrame(0.0).is();
        aOurs.push_back(benchtiming::msSince(aBegin));
        if (!bFrame)
        {
            std::fprintf(stderr, "the frame grabber gave no first frame\n");
            return 1;
        }
        // This span holds the whole process: its start, the decoding and the writing of the PNG.
        aBegin = benchtiming::Clock::now();
        if (!launch(aPeer))
            return 1;
        aGst.push_back(benchtiming::msSince(aBegin));
        // The empty pipeline is timed in every round beside the full one, so both medians come
        // from the same conditions.
        aBegin = benchtiming::Clock::now();
        if (!launch(aIdle))
            return 1;
        aStart.push_back(benchtiming::msSince(aBegin));
    }
    // A zero exit code alone doesn't prove that a picture was written. Each run writes to the same
    // path, so one look after the loop is enough.
    if (!std::filesystem::exists(d + "/first.png"))
    {
        std::fprintf(stderr, "gst-launch wrote no first frame\n");
        return 1;
    }
    const double fOurs = benchtiming::median(aOurs);
    const double fGst = benchtiming::median(aGst);
    const double fStart = benchtiming::median(aStart);
    // Start-up is subtracted to estimate the decoding alone: 90 ms less 60 ms leaves 30 ms. Noise
    // can make the empty run as slow as the full one, and the floor of 0.01 ms keeps the divisor
    // above zero.
    const double fGstFrame = std::max(fGst - fStart, 0.01);
    std::printf("first frame of a 640x480 Theora video, median of %d runs:\n", RUNS);
    std::printf("  frame grabber (player made, frame at 0 s): %.1f ms, of it the player %.1f ms\n",
                fOurs, benchtiming::median(aPlayer));
    std::printf("  gst-launch-1.0 whole run: %.1f ms (its start with an empty pipeline %.1f ms)\n",
                fGst, fStart);
    // The two ratios can fall on different sides of 1: with our median at 45 ms, a run of 90 ms
    // gives 0.50, but the 30 ms left without the start gives 1.50.
    std::printf("  ratio to gst-launch's run: %.2f, to its run less its start: %.2f\n",
                fOurs / fGst, fOurs / fGstFrame);
    orv::Reference<lang::XComponent>(xContext, orv::QUERY)->dispose();
    return 0;
}
