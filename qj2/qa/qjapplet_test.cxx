// Applets through QjApplet2 as the office's embedding drives them: a test applet in the
// office's (headless) virtual machine writes each step of its life into a system property that
// the test reads. CTest runs each case in a process of its own.

#include <qj2/qjapplet.hxx>

#include <javaaccess/virtualmachine.hxx>
#include <office/bootstrap.hxx>

#include <com/tav/quor/lang/XComponent.hxx>
#include <guikit/display.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <osl/file.hxx>

#include <runcommand.hxx>
#include <serverguard.hxx>
#include <tempdir.hxx>
#include <xvfbserver.hxx>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace orv = com::tav::quor::orv;
using rtl::OUString;

namespace
{
OUString classesUrl()
{
    OUString aUrl;
    osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(APPLET_CLASSES), aUrl);
    return aUrl;
}

class AppletTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        office::OfficeSetup setup;
        setup.components.push_back(u"libjavavm.so");
        m_xContext = office::createOfficeContext(setup);
    }
    void TearDown() override
    {
        orv::Reference<com::tav::quor::lang::XComponent>(m_xContext, orv::QUERY_THROW)->dispose();
    }

    static QvCommandList
    parameters(std::initializer_list<std::pair<const char16_t*, OUString>> aMore)
    {
        QvCommandList aList;
        aList.Append(u"Code", u"org.example.applet.TestApplet");
        aList.Append(u"CODEBASE", classesUrl());
        for (const auto& [pName, aValue] : aMore)
            aList.Append(pName, aValue);
        return aList;
    }

    // The applet's log so far (the machine the applets run in), emptied.
    std::string takeLog()
    {
        rtl::Reference<jvmaccess::VirtualMachine> xMachine = jvmaccess::VirtualMachine::get();
        if (!xMachine.is())
            return "<no machine>";
        jvmaccess::VirtualMachine::AttachGuard aGuard(xMachine);
        JNIEnv* pJni = aGuard.getEnvironment();
        jclass c = pJni->FindClass("java/lang/System");
        jmethodID mGet = pJni->GetStaticMethodID(
            c, "getProperty", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
        jmethodID mClear =
            pJni->GetStaticMethodID(c, "clearProperty", "(Ljava/lang/String;)Ljava/lang/String;");
        jstring sKey = pJni->NewStringUTF("org.example.applet.log");
        auto s = static_cast<jstring>(
            pJni->CallStaticObjectMethod(c, mGet, sKey, pJni->NewStringUTF("")));
        pJni->CallStaticObjectMethod(c, mClear, sKey);
        const char* p = pJni->GetStringUTFChars(s, nullptr);
        std::string r(p);
        pJni->ReleaseStringUTFChars(s, p);
        return r;
    }

    orv::Reference<orv::XComponentContext> m_xContext;
};

TEST_F(AppletTest, AnAppletRunsItsLifeCycleInTheDocumentWindow)
{
    WorkWindow aAppWindow;
    Application::SetAppWindow(&aAppWindow);
    Window aParent(nullptr);
    Window aContent(&aParent);
    aContent.Show();

    QjApplet2 aApplet;
    aApplet.Init(m_xContext, &aParent, INetURLObject(u"file:///home/user/docs/report.odt"),
                 parameters({{u"WIDTH", u"120"}}));
    EXPECT_EQ(
        takeLog(),
        "new file:/home/user/docs/report.odt {code=org.example.applet.TestApplet, codebase=" +
            std::string(rtl::OUStringToOString(classesUrl(), RTL_TEXTENCODING_UTF8).getStr()) +
            ", width=120};init;start;");

    aApplet.setSizePixel(Size(200, 100));
    EXPECT_EQ(aParent.GetSizePixel(), Size(200, 100));
    EXPECT_EQ(takeLog(), "size 200x100;");
    aApplet.appletStop();
    aApplet.appletStart();
    EXPECT_EQ(takeLog(), "stop;start;");
    aApplet.appletRestart();
    EXPECT_EQ(takeLog(), "stop;destroy;init;start;");
    aApplet.appletReload();
    EXPECT_EQ(takeLog().substr(0, 18), "stop;destroy;new f") << "a new applet object";
    aApplet.appletClose();
    EXPECT_EQ(takeLog(), "stop;destroy;");
    // The document window's children go to the application window.
    EXPECT_EQ(aParent.GetChildCount(), 0);
    EXPECT_EQ(aContent.GetParent(), &aAppWindow);
    EXPECT_FALSE(aContent.IsVisible());
    Application::SetAppWindow(nullptr);
}

TEST_F(AppletTest, TheDocumentBaseHandedToJava)
{
    struct Case
    {
        OUString url;
        const char* base;
    } aCases[] = {
        {OUString(), "file:/"},
        {u"file:///C|/docs/report.odt", "file:/C:/docs/report.odt"},
        {u"http://example.org/docs/report.html", "http://example.org/docs/report.html"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.base);
        Window aParent(nullptr);
        QjApplet2 aApplet;
        aApplet.Init(m_xContext, &aParent, INetURLObject(c.url), parameters({}));
        std::string sLog = takeLog();
        EXPECT_EQ(sLog.substr(0, sLog.find(' ', 4)), std::string("new ") + c.base) << sLog;
        aApplet.appletClose();
        takeLog();
    }
}

TEST_F(AppletTest, AnAppletThatFailsToInitialiseLeavesAnInactiveApplet)
{
    Window aParent(nullptr);
    QjApplet2 aApplet;
    aApplet.Init(m_xContext, &aParent, INetURLObject(u"file:///tmp/doc.odt"),
                 parameters({{u"fail", u"init"}}));
    std::string sLog = takeLog();
    EXPECT_NE(sLog.find(";init;"), std::string::npos) << sLog;
    aApplet.appletStart();
    aApplet.setSizePixel(Size(50, 50));
    aApplet.appletClose();
    EXPECT_EQ(takeLog(), "") << "later calls do nothing";
    EXPECT_NE(aParent.GetSizePixel(), Size(50, 50));
}

TEST_F(AppletTest, CodeFromElsewhereThanALocalFileIsNotRun)
{
    Window aParent(nullptr);
    QjApplet2 aApplet;
    QvCommandList aList;
    aList.Append(u"code", u"org.example.applet.TestApplet");
    aList.Append(u"codebase", u"http://127.0.0.1:9/applets/");
    aApplet.Init(m_xContext, &aParent, INetURLObject(u"file:///tmp/doc.odt"), aList);
    aApplet.appletStart();
    EXPECT_EQ(takeLog(), "");
    // Nor a relative code base under a document that is not local.
    QjApplet2 aOther;
    QvCommandList aRelative;
    aRelative.Append(u"code", u"org.example.applet.TestApplet");
    aOther.Init(m_xContext, &aParent, INetURLObject(u"http://127.0.0.1:9/doc.html"), aRelative);
    EXPECT_EQ(takeLog(), "");
}

TEST_F(AppletTest, WithoutAMachineTheAppletStaysInactive)
{
    ASSERT_EQ(::setenv("QUOR_JAVA_ENABLED", "0", 1), 0); // before anything asked for Java
    Window aParent(nullptr);
    aParent.SetSizePixel(Size(10, 10));
    QjApplet2 aApplet;
    aApplet.Init(m_xContext, &aParent, INetURLObject(u"file:///tmp/doc.odt"), parameters({}));
    aApplet.setSizePixel(Size(300, 300));
    aApplet.appletStart();
    aApplet.appletStop();
    aApplet.appletClose();
    EXPECT_EQ(aParent.GetSizePixel(), Size(10, 10)) << "nothing is done without a machine";
}
// On a display the applet is shown where the window that holds it is: its picture stands in
// the office's top window over that window, as the X server gives the top window's pixels to
// ImageMagick, and follows the window's new size.
// A suite of its own, so that its machine starts in a process of its own, on the display.
class AppletOnDisplayTest : public AppletTest
{
};

TEST_F(AppletOnDisplayTest, TheAppletIsShownOverTheWindowThatHoldsIt)
{
    // The machine keeps its connection to the display until the process ends, and Xlib ends a
    // process whose display goes away: the server is stopped by a guard once the process ended.
    auto& aServer = *new quortest::XvfbServer;
    std::string sError;
    ASSERT_TRUE(aServer.Start(sError)) << sError;
    (new quortest::ServerGuard)->arm({"/bin/kill", std::to_string(aServer.Pid())}, std::string());
    // Set before the machine starts: on a display it is not headless.
    ASSERT_EQ(setenv("DISPLAY", aServer.Display().c_str(), 1), 0);
    ASSERT_TRUE(guikit::OpenX11Display(aServer.Display().c_str(), sError)) << sError;
    {
        WorkWindow aTop;
        aTop.SetPosSizePixel(Point(0, 0), Size(300, 200));
        aTop.Show();
        Window aHolder(&aTop);
        aHolder.SetPosSizePixel(Point(40, 30), Size(120, 80));
        aHolder.Show();
        const sal_uInt32 nTop = guikit::GetNativeWindowId(aTop);
        ASSERT_NE(nTop, 0u);

        QjApplet2 aApplet;
        aApplet.Init(m_xContext, &aHolder, INetURLObject(u"file:///tmp/shown.odt"),
                     parameters({{u"colour", u"ff0000"}}));
        ASSERT_NE(takeLog().find("init;start;"), std::string::npos) << "the applet runs";
        quortest::TempDir aDir{"applet-shown"};
        const std::string sPicture = aDir.file("top.png");
        // Whether each point is red in the top window's picture; polled until they are as
        // expected, as AWT paints on threads of its own. Empty when there is no picture.
        auto red = [&](const std::vector<Point>& rPoints, const std::vector<bool>& rExpected)
        {
            std::string sFormat;
            for (const Point& r : rPoints)
                sFormat +=
                    "%[pixel:p{" + std::to_string(r.X()) + "," + std::to_string(r.Y()) + "}] ";
            std::vector<bool> aRed;
            const auto aEnd = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            do
            {
                std::string sOut;
                aRed.clear();
                if (quortest::run({"/usr/bin/import", "-window", std::to_string(nTop), sPicture},
                                  &sOut, std::string(), nullptr,
                                  {{"DISPLAY", aServer.Display()}}) != 0 ||
                    quortest::run({"/usr/bin/convert", sPicture, "-format", sFormat, "info:"},
                                  &sOut) != 0)
                {
                    ADD_FAILURE() << "ImageMagick (imagemagick) cannot read the window: " << sOut;
                    return aRed;
                }
                std::istringstream aWords(sOut);
                for (std::istream_iterator<std::string> it(aWords), e; it != e; ++it)
                    aRed.push_back(*it == "srgb(255,0,0)");
            } while (aRed != rExpected && std::chrono::steady_clock::now() < aEnd);
            return aRed;
        };
        // Two corners inside the holder, two points beside it.
        const std::vector<Point> aProbes{Point(41, 31), Point(158, 108), Point(30, 20),
                                         Point(200, 60)};
        EXPECT_EQ(red(aProbes, {true, true, false, false}),
                  (std::vector<bool>{true, true, false, false}));
        // Grown, the holder's new corner is the applet's too.
        aApplet.setSizePixel(Size(200, 120));
        EXPECT_EQ(takeLog(), "size 200x120;");
        EXPECT_EQ(red({Point(41, 31), Point(238, 148), Point(245, 155)}, {true, true, false}),
                  (std::vector<bool>{true, true, false}));
        aApplet.appletClose();
    }
    guikit::CloseDisplay();
}
} // namespace
