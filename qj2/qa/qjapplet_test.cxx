// Applets through QjApplet2 as the office's embedding drives them: a test applet in the
// office's (headless) virtual machine writes each step of its life into a system property that
// the test reads. CTest runs each case in a process of its own.

#include <qj2/qjapplet.hxx>

#include <javaaccess/virtualmachine.hxx>
#include <office/bootstrap.hxx>

#include <com/tav/quor/lang/XComponent.hxx>
#include <guikit/svapp.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/window.hxx>
#include <guikit/winrender.hxx>
#include <osl/file.hxx>

#include <gtest/gtest.h>

#include <cstdlib>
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

// What the applet and its child paint shows in the document window, at the window's size,
// and goes when the applet is closed.
TEST_F(AppletTest, TheDocumentWindowShowsWhatTheAppletPaints)
{
    Window aParent(nullptr);
    aParent.SetSizePixel(Size(60, 40));
    aParent.Show();
    QjApplet2 aApplet;
    aApplet.Init(m_xContext, &aParent, INetURLObject(u"file:///tmp/doc.odt"),
                 parameters({{u"color", u"cc3300"}}));
    takeLog();
    auto colours = [&aParent](std::initializer_list<Point> aPoints)
    {
        Bitmap aShown = RenderWindow(aParent);
        BitmapReadAccess aAccess(aShown);
        std::vector<sal_uInt32> aFound;
        for (const Point& r : aPoints)
        {
            const BitmapColor c = aAccess.GetColor(r.Y(), r.X());
            aFound.push_back(Color(c.GetRed(), c.GetGreen(), c.GetBlue()).GetColor());
        }
        return aFound;
    };
    const sal_uInt32 nApplet = 0xcc3300, nBlack = 0x000000, nGreen = 0x00ff00;
    aApplet.setSizePixel(Size(200, 120));
    EXPECT_EQ(colours({Point(100, 60), Point(5, 5), Point(40, 20), Point(199, 119)}),
              (std::vector<sal_uInt32>{nApplet, nBlack, nGreen, nApplet}));
    // The picture follows a resize of the window.
    aApplet.setSizePixel(Size(300, 200));
    EXPECT_EQ(colours({Point(299, 199), Point(51, 20)}),
              (std::vector<sal_uInt32>{nApplet, nApplet}));
    EXPECT_EQ(takeLog(), "size 200x120;size 300x200;") << "painting is no step of its life";
    aApplet.appletClose();
    EXPECT_EQ(takeLog(), "stop;destroy;");
    EXPECT_NE(colours({Point(100, 60)}), std::vector<sal_uInt32>{nApplet});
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
} // namespace
