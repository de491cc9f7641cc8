// The scanner manager over SANE's own test backend in a private configuration: the picture of
// a scan against the picture `scanimage -d test` writes with the same settings, pixel by pixel,
// and scans that are cancelled or whose scanner fails or is missing.
#include <office/bootstrap.hxx>

#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/awt/XBitmap.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/scanner/ScannerContext.hxx>
#include <com/tav/quor/scanner/ScannerException.hxx>
#include <com/tav/quor/scanner/XScannerManager.hxx>
#include <cppo/implbase.hxx>
#include <guikit/dialog.hxx>
#include <guikit/event.hxx>
#include <guikit/lstbox.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>
#include <guikit/wintypes.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include "../sourcedialog.hxx"
#include "runcommand.hxx"
#include "tempdir.hxx"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace scanner = com::tav::quor::scanner;
using rtl::OUString;

const char* const SCANIMAGE = "/usr/bin/scanimage";
const char* const TIMEOUT = "/usr/bin/timeout";
constexpr int TIMED_OUT = 137;      // timeout's status for a program it killed
constexpr int ENDED_BY_SIGNAL = -1; // timeout passes a program's deadly signal on to itself
// Only turns a hang into a failure.
constexpr auto BOUND = std::chrono::seconds(30);

class EndListener : public cppo::WeakImplHelper<lang::XEventListener>
{
public:
    int nEnded = 0;
    orv::Reference<orv::XInterface> xSource;
    void SAL_CALL disposing(const lang::EventObject& rEvent) override
    {
        ++nEnded;
        xSource = rEvent.Source;
    }
};

// A picture as rows of RGB, from either side.
struct Picture
{
    int nWidth = 0;
    int nHeight = 0;
    std::vector<unsigned char> aRGB;
};

// A PNM of scanimage: P4 (bits, 1 black), P5 (grey) or P6 (colour), 8 bits a sample.
bool readPNM(const std::string& rBytes, Picture& r)
{
    std::istringstream aIn(rBytes);
    std::string aMagic;
    aIn >> aMagic;
    auto number = [&aIn]
    {
        aIn >> std::ws;
        while (aIn.peek() == '#')
        {
            std::string aComment;
            std::getline(aIn, aComment);
            aIn >> std::ws;
        }
        int n = -1;
        aIn >> n;
        return n;
    };
    r.nWidth = number();
    r.nHeight = number();
    if (aMagic != "P4" && number() != 255)
        return false;
    aIn.get(); // the one white space before the samples
    const std::string aData((std::istreambuf_iterator<char>(aIn)), {});
    const auto* p = reinterpret_cast<const unsigned char*>(aData.data());
    const size_t nRow =
        aMagic == "P4" ? size_t(r.nWidth + 7) / 8 : size_t(r.nWidth) * (aMagic == "P6" ? 3 : 1);
    if (r.nWidth <= 0 || r.nHeight <= 0 || aData.size() < nRow * size_t(r.nHeight))
        return false;
    r.aRGB.clear();
    for (int y = 0; y < r.nHeight; ++y)
        for (int x = 0; x < r.nWidth; ++x)
        {
            const unsigned char* pRow = p + nRow * size_t(y);
            if (aMagic == "P6")
                r.aRGB.insert(r.aRGB.end(), pRow + 3 * x, pRow + 3 * x + 3);
            else
            {
                const unsigned char n = aMagic == "P5"                     ? pRow[x]
                                        : (pRow[x / 8] >> (7 - x % 8)) & 1 ? 0
                                                                           : 255;
                r.aRGB.insert(r.aRGB.end(), {n, n, n});
            }
        }
    return true;
}

sal_uInt32 le(const std::vector<unsigned char>& r, size_t n, int nBytes)
{
    sal_uInt32 v = 0;
    for (int i = nBytes - 1; i >= 0; --i)
        v = v << 8 | r[n + size_t(i)];
    return v;
}

// A BMP byte stream of 1, 8 or 24 bits, bottom-up, as any BMP reader takes it.
bool readBMP(const orv::Sequence<sal_Int8>& rStream, Picture& r, sal_Int32& rXPerMetre)
{
    const std::vector<unsigned char> a(rStream.begin(), rStream.end());
    if (a.size() < 54 || a[0] != 'B' || a[1] != 'M' || le(a, 2, 4) != a.size())
        return false;
    const size_t nOffset = le(a, 10, 4);
    r.nWidth = int(le(a, 18, 4));
    r.nHeight = int(le(a, 22, 4));
    const int nBits = int(le(a, 28, 2));
    rXPerMetre = sal_Int32(le(a, 38, 4));
    const size_t nStride = (size_t(r.nWidth) * size_t(nBits) + 31) / 32 * 4;
    if (a.size() < nOffset + nStride * size_t(r.nHeight))
        return false;
    r.aRGB.clear();
    for (int y = 0; y < r.nHeight; ++y)
    {
        const unsigned char* pRow = &a[nOffset + nStride * size_t(r.nHeight - 1 - y)];
        for (int x = 0; x < r.nWidth; ++x)
        {
            if (nBits == 24)
            {
                r.aRGB.insert(r.aRGB.end(), {pRow[3 * x + 2], pRow[3 * x + 1], pRow[3 * x]});
                continue;
            }
            const size_t nIndex = nBits == 8 ? pRow[x] : (pRow[x / 8] >> (7 - x % 8)) & 1;
            const unsigned char* pColour = &a[14 + 40 + 4 * nIndex]; // blue, green, red
            r.aRGB.insert(r.aRGB.end(), {pColour[2], pColour[1], pColour[0]});
        }
    }
    return true;
}

// scanimage's picture of the test backend. scanimage itself meets the backend's races (a hang
// about one run in two hundred, now and then a crash): a run that has not ended in 30 seconds
// is ended, and one that a signal ended is tried again, up to three times.
int scanimage(std::string& rPNM)
{
    int nStatus = -1;
    for (int nTry = 0; nTry < 3; ++nTry)
    {
        nStatus = quortest::run(
            {TIMEOUT, "-s", "KILL", "30", SCANIMAGE, "-d", "test", "--format=pnm"}, &rPNM);
        if (nStatus != TIMED_OUT && nStatus != ENDED_BY_SIGNAL)
            break;
    }
    return nStatus;
}

class ScannerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(std::filesystem::exists(SCANIMAGE)) << "install sane-utils (scanimage)";
        ASSERT_TRUE(std::filesystem::exists(TIMEOUT)) << "install coreutils (timeout)";
        s_pDir = std::make_unique<quortest::TempDir>("twainscan");
        // SANE reads its configuration from here only (no trailing colon: not the machine's).
        ::setenv("SANE_CONFIG_DIR", s_pDir->path().c_str(), 1);
        ::unsetenv("SANE_DEFAULT_DEVICE");
        office::OfficeSetup setup;
        setup.components.push_back(OUString(u"libtwainscan.so"));
        s_xContext = office::createOfficeContext(setup);
        // What the scanner tells a person is answered and kept (messages()).
        ModalScript::SetHandler([](const ModalRecord&) { return short(RET_OK); });
    }
    static void TearDownTestSuite()
    {
        if (s_xContext.is())
            orv::Reference<lang::XComponent>(s_xContext, orv::QUERY)->dispose();
        s_xContext.clear();
        s_pDir.reset();
        ModalScript::Reset();
    }

    /** The messages boxes shown since the last call: "title: text" each. */
    static std::vector<std::string> messages()
    {
        static size_t s_nSeen = 0;
        std::vector<std::string> aTexts;
        const std::vector<ModalRecord>& rShown = ModalScript::GetShown();
        for (size_t i = s_nSeen; i < rShown.size(); ++i)
            aTexts.push_back(std::string((rShown[i].aTitle + u": " + rShown[i].aMessage).toUtf8()));
        s_nSeen = rShown.size();
        return aTexts;
    }

    /** The test backend's settings (test.conf lines) and whether SANE loads it at all. */
    static void configure(const std::string& rSettings, bool bBackend = true, int nDevices = 1)
    {
        const std::string d = s_pDir->path().string();
        std::ofstream(d + "/dll.conf") << (bBackend ? "test\n" : "");
        std::ofstream(d + "/test.conf") << "number_of_devices " << nDevices
                                        << "\nresolution 50.0\n"
                                           "tl_x 0.0\ntl_y 0.0\nbr_x 24.0\nbr_y 16.0\n"
                                        << rSettings;
    }
    static orv::Reference<scanner::XScannerManager> manager()
    {
        return orv::Reference<scanner::XScannerManager>(
            s_xContext->getServiceManager()->createInstanceWithContext(
                u"com.tav.quor.scanner.ScannerManager", s_xContext),
            orv::QUERY);
    }
    /** Starts a scan and turns the loop until its listener hears that it ended. */
    static bool scan(const orv::Reference<scanner::XScannerManager>& xManager,
                     const rtl::Reference<EndListener>& xListener)
    {
        xManager->startScan(twain(), xListener.get());
        const auto aEnd = std::chrono::steady_clock::now() + BOUND;
        while (xListener->nEnded == 0 && std::chrono::steady_clock::now() < aEnd)
        {
            Application::Yield();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The job's last steps back run too.
        Application::ProcessPending();
        return xListener->nEnded == 1;
    }
    static scanner::ScannerContext twain() { return scanner::ScannerContext(u"TWAIN", 0); }

    static inline std::unique_ptr<quortest::TempDir> s_pDir;
    static inline orv::Reference<orv::XComponentContext> s_xContext;
};

TEST_F(ScannerTest, AScanIsThePictureScanimageWritesWithTheSameSettings)
{
    struct Case
    {
        const char* pSettings;
    } const aCases[] = {
        {"mode Color\ndepth 8\ntest-picture \"Color pattern\"\n"},
        {"mode Color\ndepth 8\nthree-pass true\ntest-picture \"Color pattern\"\n"},
        {"mode Gray\ndepth 8\ntest-picture \"Color pattern\"\n"},
        {"mode Gray\ndepth 1\ntest-picture \"Grid\"\n"},
        {"mode Color\ndepth 8\ntest-picture \"Solid white\"\n"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pSettings);
        configure(c.pSettings);
        std::string aPNM;
        ASSERT_EQ(scanimage(aPNM), 0) << aPNM;
        Picture aExpected;
        ASSERT_TRUE(readPNM(aPNM, aExpected));

        auto xManager = manager();
        ASSERT_TRUE(xManager.is());
        rtl::Reference<EndListener> xListener = new EndListener;
        ASSERT_TRUE(scan(xManager, xListener));
        EXPECT_EQ(xListener->xSource, orv::Reference<orv::XInterface>(xManager, orv::QUERY));
        EXPECT_EQ(xManager->getError(twain()), scanner::ScanError_ScanErrorNone);
        auto xBitmap = xManager->getBitmap(twain());
        ASSERT_TRUE(xBitmap.is());
        EXPECT_EQ(xBitmap->getSize().Width, aExpected.nWidth);
        EXPECT_EQ(xBitmap->getSize().Height, aExpected.nHeight); // bottom-up: positive
        Picture aScanned;
        sal_Int32 nXPerMetre = 0;
        ASSERT_TRUE(readBMP(xBitmap->getDIB(), aScanned, nXPerMetre));
        EXPECT_EQ(nXPerMetre, 1969); // 50 dots per inch
        ASSERT_EQ(aScanned.nWidth, aExpected.nWidth);
        ASSERT_EQ(aScanned.nHeight, aExpected.nHeight);
        EXPECT_TRUE(aScanned.aRGB == aExpected.aRGB) << "the pixels differ";
        // Handed over once.
        EXPECT_EQ(xBitmap->getDIB().getLength(), 0);
        EXPECT_EQ(xBitmap->getSize().Width, 0);
        EXPECT_EQ(xBitmap->getMaskDIB().getLength(), 0);
    }
}

TEST_F(ScannerTest, ACancelledFailingOrMissingScannerEndsWithoutAPicture)
{
    // A scan that fails tells the person why; a cancelled one says nothing.
    struct Case
    {
        const char* pWhat;
        const char* pSettings;
        bool bBackend;
        scanner::ScanError eError;
        std::vector<std::string> aTold;
    } const aCases[] = {
        {"cancelled",
         "read-status-code \"SANE_STATUS_CANCELLED\"\n",
         true,
         scanner::ScanError_ScanCanceled,
         {}},
        {"gone mid-scan",
         "read-status-code \"SANE_STATUS_IO_ERROR\"\n",
         true,
         scanner::ScanError_ScanFailed,
         {"Scanner: The scan failed: the scanner failed: Error during device I/O"}},
        {"jammed",
         "read-status-code \"SANE_STATUS_JAMMED\"\n",
         true,
         scanner::ScanError_ScanFailed,
         {"Scanner: The scan failed: the scanner failed: Document feeder jammed"}},
        {"no scanner", "", false, scanner::ScanError_ScanFailed, {"Scanner: There is no scanner."}},
    };
    messages();
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pWhat);
        configure(std::string("mode Color\n") + c.pSettings, c.bBackend);
        auto xManager = manager();
        rtl::Reference<EndListener> xListener = new EndListener;
        ASSERT_TRUE(scan(xManager, xListener));
        EXPECT_EQ(xManager->getError(twain()), c.eError);
        EXPECT_EQ(xManager->getBitmap(twain())->getDIB().getLength(), 0);
        EXPECT_EQ(messages(), c.aTold);
    }

    // The next good scan clears the error.
    configure("mode Color\n");
    auto xManager = manager();
    rtl::Reference<EndListener> xListener = new EndListener;
    ASSERT_TRUE(scan(xManager, xListener));
    EXPECT_EQ(xManager->getError(twain()), scanner::ScanError_ScanErrorNone);
}

TEST_F(ScannerTest, OneScanAtATimeAndOnlyTheOneContext)
{
    configure("mode Color\n");
    auto xManager = manager();
    const auto aScanners = xManager->getAvailableScanners();
    ASSERT_EQ(aScanners.getLength(), 1);
    EXPECT_EQ(aScanners[0].ScannerName, u"TWAIN");
    EXPECT_EQ(aScanners[0].InternalData, 0);

    for (const scanner::ScannerContext& rWrong :
         {scanner::ScannerContext(u"twain", 0), scanner::ScannerContext(u"TWAIN", 1),
          scanner::ScannerContext(u"test:0", 0)})
    {
        SCOPED_TRACE(std::string(rWrong.ScannerName.toUtf8()));
        auto expectRefused = [](const std::function<void()>& rCall)
        {
            try
            {
                rCall();
                ADD_FAILURE() << "accepted";
            }
            catch (const scanner::ScannerException& rEx)
            {
                EXPECT_EQ(rEx.Error, scanner::ScanError_InvalidContext);
                EXPECT_EQ(rEx.Message, u"Scanner does not exist");
            }
        };
        scanner::ScannerContext aContext = rWrong;
        expectRefused([&] { xManager->configureScanner(aContext); });
        expectRefused([&] { xManager->startScan(rWrong, nullptr); });
        expectRefused([&] { xManager->getError(rWrong); });
    }

    // A second scan while the first runs is ignored: its listener never hears anything.
    rtl::Reference<EndListener> xSecond = new EndListener;
    rtl::Reference<EndListener> xFirst = new EndListener;
    xManager->startScan(twain(), xFirst.get());
    xManager->startScan(twain(), xSecond.get());
    const auto aEnd = std::chrono::steady_clock::now() + BOUND;
    while (xFirst->nEnded == 0 && std::chrono::steady_clock::now() < aEnd)
        Application::Yield();
    Application::ProcessPending();
    EXPECT_EQ(xFirst->nEnded, 1);
    EXPECT_EQ(xSecond->nEnded, 0);
    EXPECT_GT(xManager->getBitmap(twain())->getDIB().getLength(), 0);

    // Choosing the source ends with no picture, as every choice does.
    scanner::ScannerContext aContext = twain();
    DialogScript::PushResult(RET_OK);
    EXPECT_TRUE(xManager->configureScanner(aContext));
    Application::ProcessPending();
    EXPECT_EQ(xManager->getError(twain()), scanner::ScanError_ScanCanceled);
    // Without a scanner the choice says so.
    messages();
    configure("mode Color\n", false);
    EXPECT_FALSE(xManager->configureScanner(aContext));
    Application::ProcessPending();
    EXPECT_EQ(messages(), std::vector<std::string>{"Scanner: There is no scanner."});
}

// Select Source lists SANE's devices with the one scans go to selected; the device a person
// picks is the one selected the next time, and a cancelled choice changes nothing.
TEST_F(ScannerTest, TheSourceIsTheOneAPersonPicks)
{
    configure("mode Gray\n", true, 2);
    auto xManager = manager();
    scanner::ScannerContext aContext = twain();
    std::vector<std::string> aListed;
    std::string aSelected;
    auto look = [&](Dialog& rDialog)
    {
        auto* pList = dynamic_cast<ListBox*>(rDialog.FindChildById(twainscan::LB_SOURCES));
        ASSERT_NE(pList, nullptr);
        aListed.clear();
        for (sal_uInt16 i = 0; i < pList->GetEntryCount(); ++i)
            aListed.emplace_back(pList->GetEntry(i).toUtf8().getStr());
        aSelected = pList->GetSelectEntry().toUtf8().getStr();
    };
    auto click = [](Dialog& rDialog, sal_uInt16 nId)
    {
        Window* p = rDialog.FindChildById(nId);
        ASSERT_NE(p, nullptr);
        rDialog.SimulateClick(p->GetPosPixel() + Point(4, 4));
    };
    struct Step
    {
        const char* what;
        bool bDown; // Down in the list before the button
        sal_uInt16 nButton;
        bool bChosen;          // what configureScanner answers
        const char* pSelected; // selected when the dialog opened
    };
    for (const Step& c :
         {Step{"the second picked", true, twainscan::BTN_SOURCE_OK, true, "test:0"},
          Step{"a change cancelled", false, twainscan::BTN_SOURCE_CANCEL, false, "test:1"},
          Step{"kept", false, twainscan::BTN_SOURCE_OK, true, "test:1"}})
    {
        SCOPED_TRACE(c.what);
        DialogScript::Push(
            [&](Dialog& rDialog)
            {
                look(rDialog);
                if (c.bDown)
                {
                    rDialog.FindChildById(twainscan::LB_SOURCES)->GrabFocus();
                    Window::DispatchKeyInput(KeyEvent(0, KeyCode(KEY_DOWN)));
                }
                if (c.nButton == twainscan::BTN_SOURCE_CANCEL)
                {
                    rDialog.FindChildById(twainscan::LB_SOURCES)->GrabFocus();
                    Window::DispatchKeyInput(KeyEvent(0, KeyCode(KEY_UP)));
                }
                click(rDialog, c.nButton);
            });
        EXPECT_EQ(xManager->configureScanner(aContext), c.bChosen);
        Application::ProcessPending();
        EXPECT_FALSE(DialogScript::HasPending());
        EXPECT_EQ(aListed, (std::vector<std::string>{"test:0", "test:1"}));
        EXPECT_EQ(aSelected, c.pSelected);
        EXPECT_EQ(DialogScript::GetShown().back(), u"Select Source");
    }
}

} // namespace

namespace
{
// A stand-in for the scan helper: it writes what it was asked into STAND_IN_LOG, holds the
// request STAND_IN_HOLD names until a line comes through the pipe STAND_IN_GATE, and answers
// a request STAND_IN_FAIL names as failed, with a reason.
const char STAND_IN[] = R"(#!/usr/bin/python3
import os, struct, sys
what = sys.argv[1]
with open(os.environ["STAND_IN_LOG"], "a") as log:
    log.write(what + "\n")
if what == os.environ.get("STAND_IN_HOLD"):
    with open(os.environ["STAND_IN_GATE"]) as gate:
        gate.readline()
result, answer = 0, b"stand-in\n" if what == "devices" else b""
if what == os.environ.get("STAND_IN_FAIL"):
    result, answer = 2, ("the stand-in refused to " + what).encode()
sys.stdout.buffer.write(struct.pack("=IQ", result, len(answer)) + answer)
)";

class StandInTest : public ScannerTest
{
protected:
    void SetUp() override
    {
        m_pDir = std::make_unique<quortest::TempDir>("scanstandin");
        const std::string d = m_pDir->path().string();
        std::ofstream(d + "/standin") << STAND_IN;
        std::filesystem::permissions(d + "/standin", std::filesystem::perms::owner_all);
        ASSERT_EQ(::mkfifo((d + "/gate").c_str(), 0600), 0);
        ::setenv("QUOR_SCAN_HELPER", (d + "/standin").c_str(), 1);
        ::setenv("STAND_IN_LOG", (d + "/log").c_str(), 1);
        ::setenv("STAND_IN_GATE", (d + "/gate").c_str(), 1);
        messages();
    }
    void TearDown() override
    {
        release();
        for (const char* p : {"QUOR_SCAN_HELPER", "STAND_IN_LOG", "STAND_IN_GATE", "STAND_IN_HOLD",
                              "STAND_IN_FAIL"})
            ::unsetenv(p);
        m_pDir.reset();
    }
    /** Lets a stand-in waiting at the gate go on; false when none waits there. */
    bool release()
    {
        const int nFd =
            ::open((m_pDir->path() / "gate").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (nFd < 0)
            return false;
        const bool bWritten = ::write(nFd, "go\n", 3) == 3;
        ::close(nFd);
        return bWritten;
    }
    std::vector<std::string> asked() const
    {
        std::ifstream aLog(m_pDir->path() / "log");
        std::vector<std::string> aAsked;
        for (std::string a; aLog >> a;)
            aAsked.push_back(a);
        return aAsked;
    }

    std::unique_ptr<quortest::TempDir> m_pDir;
};

// The helper is asked off the user-interface thread: a scan is started at once and the loop
// turns while the helper sets up; what it refuses is told to the person with its reason.
TEST_F(StandInTest, TheHelperIsAskedWhileTheLoopTurnsAndItsReasonsAreTold)
{
    // A scan whose helper holds its set-up: the start has answered while the helper waits.
    ::setenv("STAND_IN_HOLD", "init", 1);
    ::setenv("STAND_IN_FAIL", "scan", 1);
    auto xManager = manager();
    rtl::Reference<EndListener> xListener = new EndListener;
    xManager->startScan(twain(), xListener.get());
    const auto aEnd = std::chrono::steady_clock::now() + BOUND;
    bool bReleased = false;
    while (!(bReleased = release()) && xListener->nEnded == 0 &&
           std::chrono::steady_clock::now() < aEnd)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(bReleased) << "the helper was not waiting once the scan had been started";
    while (xListener->nEnded == 0 && std::chrono::steady_clock::now() < aEnd)
    {
        Application::Yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Application::ProcessPending();
    EXPECT_EQ(xListener->nEnded, 1);
    EXPECT_EQ(asked(), (std::vector<std::string>{"init", "devices", "scan"}));
    EXPECT_EQ(xManager->getError(twain()), scanner::ScanError_ScanFailed);
    EXPECT_EQ(messages(),
              std::vector<std::string>{"Scanner: The scan failed: the stand-in refused to scan"});

    // Choosing the source: an event posted before runs while the helper sets up, before the
    // dialog shows.
    ::unsetenv("STAND_IN_HOLD");
    bool bRan = false;
    bool bRanFirst = false;
    Application::PostUserEvent(Link(&bRan,
                                    [](void* p, void*) -> long
                                    {
                                        *static_cast<bool*>(p) = true;
                                        return 0;
                                    }));
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            bRanFirst = bRan;
            rDialog.EndDialog(RET_OK);
        });
    scanner::ScannerContext aContext = twain();
    EXPECT_TRUE(xManager->configureScanner(aContext));
    Application::ProcessPending();
    EXPECT_TRUE(bRanFirst) << "the loop stood still while the helper set up";
    EXPECT_EQ(messages(), std::vector<std::string>{});

    // A set-up the helper refuses: the reason is told, and nothing is chosen.
    ::setenv("STAND_IN_FAIL", "init", 1);
    EXPECT_FALSE(xManager->configureScanner(aContext));
    Application::ProcessPending();
    EXPECT_EQ(messages(), std::vector<std::string>{
                              "Scanner: The scanner cannot be used: the stand-in refused to init"});
}
} // namespace
