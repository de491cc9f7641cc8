// `quoroffice FILE` on a display: the office of the build's program directory, run as a process
// of its own under an Xvfb the test starts, opens the document in a window (found and measured
// with xdotool and xwininfo, looked at through ImageMagick's import) and ends when the window
// manager closes it. Every wait polls for its condition with a generous bound that only turns a
// hang into a failure.
#include <officefixture.hxx>
#include <peerprocess.hxx>
#include <runcommand.hxx>
#include <tempdir.hxx>
#include <xvfbserver.hxx>

#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/frame/XFrames.hxx>
#include <com/tav/quor/frame/XFramesSupplier.hxx>
#include <com/tav/quor/lang/XMain.hxx>
#include <com/tav/quor/util/XModifiable.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/svapp.hxx>
#include <guikit/winrender.hxx>
#include <uitools/colorcfg.hxx>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
// The office starts in a process of its own, registering every component: slow under load.
constexpr auto WINDOW_BOUND = std::chrono::seconds(120);

// A presentation written by another program: two slides, a text frame and a rectangle each.
bool writePresentation(const std::string& rPath, std::string& rOut)
{
    return quortest::run({quortest::PYTHON3, QUOR_ODP_PRESENTATION, rPath, "Opening", "Closing"},
                         &rOut) == 0;
}

class DocumentWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string aError;
        ASSERT_TRUE(maServer.Start(aError, {"1280x1024x24"})) << aError;
    }

    // quoroffice with its own user directory on the test's display.
    void startOffice(const std::vector<std::string>& rArgs)
    {
        std::vector<std::string> aArgs{QUOROFFICE_EXE};
        aArgs.insert(aArgs.end(), rArgs.begin(), rArgs.end());
        maOffice.mergeStandardError();
        ASSERT_TRUE(maOffice.start(
            aArgs, {"DISPLAY=" + maServer.Display(), "QUOR_USER_DIR=" + maDir.file("user")}))
            << maOffice.error();
    }

    // What the office printed until it ended, and its exit status.
    int endOfOffice(std::string& rOutput)
    {
        for (std::string aLine = maOffice.readLine(); !aLine.empty(); aLine = maOffice.readLine())
            rOutput += aLine + "\n";
        return maOffice.wait();
    }

    std::string peer(const std::vector<std::string>& rArgs, int* pStatus = nullptr)
    {
        std::string aOut;
        const int nStatus =
            quortest::run(rArgs, &aOut, std::string(), nullptr, {{"DISPLAY", maServer.Display()}});
        if (pStatus)
            *pStatus = nStatus;
        return aOut;
    }

    // The id of the viewable window with that title; 0 when none appeared within the bound.
    unsigned long waitForWindow(const std::string& rTitle)
    {
        const auto aEnd = Clock::now() + WINDOW_BOUND;
        while (Clock::now() < aEnd)
        {
            int nStatus = 1;
            const std::string aIds = peer(
                {"xdotool", "search", "--onlyvisible", "--name", "^" + rTitle + "$"}, &nStatus);
            if (nStatus == 0 && !aIds.empty())
                return std::stoul(aIds);
            if (waitpid(maOffice.pid(), nullptr, WNOHANG) != 0)
                return 0; // the office ended without showing it
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return 0;
    }

    quortest::TempDir maDir{"docwindows"};
    quortest::XvfbServer maServer;
    quortest::PeerProcess maOffice;
};

// Whether the picture shows a slide: the page in the document colour over a good part of it, the
// application background round it, and a shape in a colour of its own.
bool showsSlide(const std::string& rPicture, std::string& rWhy)
{
    std::ifstream aFile(rPicture, std::ios::binary);
    const std::vector<sal_uInt8> aBytes{std::istreambuf_iterator<char>(aFile), {}};
    Bitmap aBitmap;
    if (!DecodePNGToBitmap(aBytes.data(), aBytes.size(), aBitmap))
    {
        rWhy = "the picture cannot be read";
        return false;
    }
    std::map<sal_uInt32, long> aCount;
    {
        Bitmap::ScopedReadAccess pAcc(aBitmap);
        for (long y = 0; y < aBitmap.GetSizePixel().Height(); ++y)
            for (long x = 0; x < aBitmap.GetSizePixel().Width(); ++x)
            {
                const BitmapColor c = pAcc->GetColor(y, x);
                ++aCount[sal_uInt32(Color(c.GetRed(), c.GetGreen(), c.GetBlue()).GetColor())];
            }
    }
    const double fAll = double(aBitmap.GetSizePixel().Width() * aBitmap.GetSizePixel().Height());
    const qvtools::ColorConfig aConfig;
    const sal_uInt32 nPage = sal_uInt32(aConfig.GetColorValue(qvtools::DOCCOLOR).nColor);
    const sal_uInt32 nBack = sal_uInt32(aConfig.GetColorValue(qvtools::APPBACKGROUND).nColor);
    long nShape = 0;
    for (const auto& [nColour, n] : aCount)
        if (nColour != nPage && nColour != nBack)
            nShape = std::max(nShape, n);
    rWhy = "page " + std::to_string(aCount[nPage] / fAll) + ", background " +
           std::to_string(aCount[nBack] / fAll) + ", shape " + std::to_string(nShape / fAll);
    return aCount[nPage] / fAll > 0.3 && aCount[nBack] / fAll > 0.02 && nShape / fAll > 0.03;
}

long infoValue(const std::string& rInfo, const std::string& rLabel)
{
    std::smatch aMatch;
    if (std::regex_search(rInfo, aMatch, std::regex(rLabel + ":\\s+(-?[0-9]+)")))
        return std::stol(aMatch[1]);
    return -1;
}

TEST_F(DocumentWindows, PresentationOpensInAWindowAndTheOfficeEndsWithIt)
{
    const std::string aFile = maDir.file("talk.odp");
    std::string aOut;
    ASSERT_TRUE(writePresentation(aFile, aOut))
        << "python3-odf could not write the presentation (install python3-odf): " << aOut;
    startOffice({aFile});
    const unsigned long nWindow = waitForWindow("talk.odp");
    if (!nWindow)
    {
        maServer.Stop();
        std::string aOutput;
        endOfOffice(aOutput);
        FAIL() << "no window \"talk.odp\" appeared; the office said:\n" << aOutput;
    }
    const std::string aId = std::to_string(nWindow);
    const std::string aInfo = peer({"xwininfo", "-id", aId});
    EXPECT_EQ(1024, infoValue(aInfo, "Width")) << aInfo;
    EXPECT_EQ(768, infoValue(aInfo, "Height")) << aInfo;

    // The view is painted: the window shows the slide being edited, on the application
    // background. The picture stays in the build tree for a person to look at.
    const std::string aPicture = std::string(DOCUMENT_WINDOWS_PICTURE_DIR) + "/talk-window.png";
    const auto aEnd = Clock::now() + WINDOW_BOUND;
    bool bSlide = false;
    std::string aWhy;
    while (Clock::now() < aEnd && !bSlide)
    {
        int nStatus = 1;
        peer({"import", "-window", aId, aPicture}, &nStatus);
        bSlide = nStatus == 0 && showsSlide(aPicture, aWhy);
    }
    EXPECT_TRUE(bSlide) << "the window shows no slide (" << aPicture << "): " << aWhy;

    ASSERT_TRUE(quortest::SendWindowManagerDelete(maServer.Display(), uint32_t(nWindow)));
    std::string aOutput;
    EXPECT_EQ(0, endOfOffice(aOutput)) << aOutput;
}

TEST_F(DocumentWindows, WhatCannotBeShownIsRefusedWithTheReason)
{
    // A file that is not there: no document window, a message that names it, whose OK ends
    // the office.
    startOffice({maDir.file("missing.odp")});
    const unsigned long nMessage = waitForWindow("Could Not Open");
    ASSERT_NE(0u, nMessage) << "no message box";
    peer({"xdotool", "windowfocus", "--sync", std::to_string(nMessage), "key", "Return"});
    std::string aOutput;
    EXPECT_EQ(1, endOfOffice(aOutput));
    EXPECT_NE(std::string::npos, aOutput.find("missing.odp")) << aOutput;

    // No display to open windows on.
    quortest::PeerProcess aOffice;
    aOffice.mergeStandardError();
    ASSERT_TRUE(aOffice.start({QUOROFFICE_EXE, "--display=:none", maDir.file("talk.odp")},
                              {"QUOR_USER_DIR=" + maDir.file("user")}));
    std::string aNoDisplay;
    for (std::string aLine = aOffice.readLine(); !aLine.empty(); aLine = aOffice.readLine())
        aNoDisplay += aLine + "\n";
    EXPECT_EQ(2, aOffice.wait());
    EXPECT_NE(std::string::npos, aNoDisplay.find("cannot open the X display \":none\""))
        << aNoDisplay;
}

// The document windows in this process, so that the test can change a document while its
// window is open.
class DocumentWindowsInProcess : public officetest::OfficeFixture
{
protected:
    void SetUp() override
    {
        std::string aError;
        ASSERT_TRUE(maServer.Start(aError)) << aError;
        ASSERT_NO_FATAL_FAILURE(
            StartOffice({u"libdesktop.so", u"libpdmodule.so", u"libpresdetect.so"}));
    }

    quortest::TempDir maDir{"docwindows"};
    quortest::XvfbServer maServer;
};

// Once the window is open: its document is changed, then the display ends.
struct ChangeThenEndDisplay
{
    com::tav::quor::orv::Reference<com::tav::quor::frame::XFramesSupplier> xDesktop;
    quortest::XvfbServer* pServer;
    bool bChanged = false;
    static long Run(void* pThis, void*)
    {
        auto* p = static_cast<ChangeThenEndDisplay*>(pThis);
        const auto xFrames = p->xDesktop->getFrames();
        com::tav::quor::orv::Reference<com::tav::quor::frame::XFrame> xFrame;
        if (xFrames->getCount() == 1 && (xFrames->getByIndex(0) >>= xFrame))
        {
            com::tav::quor::orv::Reference<com::tav::quor::util::XModifiable> xDoc(
                xFrame->getController()->getModel(), com::tav::quor::orv::QUERY);
            if (xDoc.is())
            {
                xDoc->setModified(true);
                p->bChanged = true;
            }
        }
        p->pServer->Stop();
        return 0;
    }
};

TEST_F(DocumentWindowsInProcess, ModifiedDocumentsAreSavedBesideTheirFilesWhenTheDisplayGoesAway)
{
    const std::string aFile = maDir.file("talk.odp");
    std::string aOut;
    ASSERT_TRUE(writePresentation(aFile, aOut))
        << "python3-odf could not write the presentation (install python3-odf): " << aOut;
    const std::string aOriginal = quortest::readFile(aFile);

    const com::tav::quor::orv::Reference<com::tav::quor::lang::XMain> xWindows(
        ServiceFactory()->createInstance(u"com.tav.quor.frame.DocumentWindows"),
        com::tav::quor::orv::QUERY);
    ASSERT_TRUE(xWindows.is());
    ChangeThenEndDisplay aChange{
        com::tav::quor::orv::Reference<com::tav::quor::frame::XFramesSupplier>(
            ServiceFactory()->createInstance(u"com.tav.quor.frame.Desktop"),
            com::tav::quor::orv::QUERY),
        &maServer};
    ASSERT_TRUE(aChange.xDesktop.is());
    Application::PostUserEvent(Link(&aChange, &ChangeThenEndDisplay::Run));
    EXPECT_EQ(1, xWindows->run({rtl::OUString::fromUtf8("--display=" + maServer.Display()),
                                rtl::OUString::fromUtf8(aFile)}));
    EXPECT_TRUE(aChange.bChanged);

    // The file is as it was; the changed document is beside it, and another program reads it.
    EXPECT_TRUE(quortest::readFile(aFile) == aOriginal);
    std::string aSlides;
    EXPECT_EQ(0, quortest::run({quortest::PYTHON3, "-c",
                                "import sys\n"
                                "from odf.opendocument import load\n"
                                "from odf.draw import Page\n"
                                "doc = load(sys.argv[1])\n"
                                "print(' '.join(p.getAttribute('name') for p in "
                                "doc.getElementsByType(Page)))\n",
                                maDir.file("talk.recovered.odp")},
                               &aSlides))
        << aSlides;
    EXPECT_EQ("Opening Closing\n", aSlides);

    // Nothing changed, nothing stored: the display ends under an unchanged document.
    ASSERT_EQ(0, std::remove(maDir.file("talk.recovered.odp").c_str()));
    std::string aError;
    ASSERT_TRUE(maServer.Start(aError)) << aError;
    struct EndDisplay
    {
        quortest::XvfbServer* pServer;
        static long Run(void* pThis, void*)
        {
            static_cast<EndDisplay*>(pThis)->pServer->Stop();
            return 0;
        }
    } aEnd{&maServer};
    Application::PostUserEvent(Link(&aEnd, &EndDisplay::Run));
    EXPECT_EQ(1, xWindows->run({rtl::OUString::fromUtf8("--display=" + maServer.Display()),
                                rtl::OUString::fromUtf8(aFile)}));
    EXPECT_NE(0, access(maDir.file("talk.recovered.odp").c_str(), F_OK));
}
// The office ended from inside its loop, its documents' windows open and its recovery clock
// running: the process ends with the status asked for, not by an abort.
TEST_F(DocumentWindowsInProcess, AnOfficeEndedInsideItsLoopEndsWithTheStatusAsked)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const com::tav::quor::orv::Reference<com::tav::quor::lang::XMain> xWindows(
        ServiceFactory()->createInstance(u"com.tav.quor.frame.DocumentWindows"),
        com::tav::quor::orv::QUERY);
    ASSERT_TRUE(xWindows.is());
    struct EndNow
    {
        static long Run(void*, void*) { std::exit(3); }
    };
    EXPECT_EXIT(
        {
            Application::PostUserEvent(Link(nullptr, &EndNow::Run));
            xWindows->run({rtl::OUString::fromUtf8("--display=" + maServer.Display()),
                           rtl::OUString(u"private:factory/qbrevant")});
        },
        ::testing::ExitedWithCode(3), "");
}
} // namespace
