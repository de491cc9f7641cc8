// The presenter console's toolkit services: windows it makes and lets go, pane canvases,
// canvases by service name, bitmaps from files only, the mouse capture and window extents.
#include <slideshow/presenterhelper.hxx>

#include <awtbridge/orvhelper.hxx>
#include <canvas/cairocanvas.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <tempdir.hxx>

#include <com/tav/quor/awt/Rectangle.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/rendering/XBitmap.hxx>
#include <com/tav/quor/awt/PosSize.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace lang = com::tav::quor::lang;
namespace rendering = com::tav::quor::rendering;
using qd::presenter::PresenterHelper;
using rtl::OUString;

namespace
{
// A context whose service manager makes a canvas for one name and remembers what it was asked.
struct CanvasServices : cppo::WeakImplHelper<orv::XComponentContext, lang::XMultiComponentFactory,
                                             lang::XMultiServiceFactory>
{
    // Hands back an empty Any for whatever name is asked, so the helper gets no settings from its
    // context here.
    orv::Any getValueByName(const OUString&) override { return {}; }
    // The context is its own service manager, so a request that goes through it ends up in maName
    // and maArgs below.
    orv::Reference<lang::XMultiComponentFactory> getServiceManager() override { return this; }
    orv::Reference<orv::XInterface>
    createInstanceWithContext(const OUString& rName,
                              const orv::Reference<orv::XComponentContext>&) override
    {
        // The empty argument list also overwrites maArgs, so arguments from an earlier request do
        // not linger.
        return createInstanceWithArguments(rName, {});
    }
    orv::Reference<orv::XInterface>
    createInstanceWithArgumentsAndContext(const OUString& rName,
                                          const orv::Sequence<orv::Any>& rArgs,
                                          const orv::Reference<orv::XComponentContext>&) override
    {
        return createInstanceWithArguments(rName, rArgs);
    }
    orv::Reference<orv::XInterface> createInstance(const OUString& rName) override
    {
        return createInstanceWithArguments(rName, {});
    }
    orv::Reference<orv::XInterface>
    createInstanceWithArguments(const OUString& rName,
                                const orv::Sequence<orv::Any>& rArgs) override
    {
        // Both fields are set before the name is judged, so a refused request can still be read
        // afterwards. The canvas test depends on this when it checks which name was tried for a
        // null result.
        maName = rName;
        maArgs = rArgs;
        // An unknown service gives a null reference, not an exception.
        if (rName != u"test.Canvas")
            return {};
        // The cast settles on one base, since an object with several interfaces can reach
        // XInterface by more than one path.
        return static_cast<cppo::OWeakObject*>(new canvas::CairoCanvas(10, 10));
    }
    orv::Sequence<OUString> getAvailableServiceNames() override { return {u"test.Canvas"}; }

    OUString maName;
    orv::Sequence<orv::Any> maArgs;
};

// Builds a shown 640 by 400 parent window and a helper working on the recording context. Members
// are kept as concrete types where tests need more than the interface, such as the recorded name
// and arguments.
class PresenterHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Application::ImplResetForTest();
        mxServices = new CanvasServices;
        mxHelper = new PresenterHelper(mxServices.get());
        mpParent = std::make_unique<WorkWindow>(nullptr, 0);
        mpParent->SetSizePixel(Size(640, 400));
        mpParent->Show();
        // mxParent is an interface onto a window that mpParent owns, so it must not be used once
        // mpParent is reset.
        mxParent = ZAVOrvHelper::GetInterface(mpParent.get());
    }
    void TearDown() override
    {
        mxHelper->dispose(); // its windows go before their parent
        mxHelper.clear();
        // The interface reference is dropped while the window still exists; only then is the
        // window deleted and the toolkit state reset.
        mxParent.clear();
        mpParent.reset();
        Application::ImplResetForTest();
    }

    rtl::Reference<CanvasServices> mxServices;
    rtl::Reference<PresenterHelper> mxHelper;
    std::unique_ptr<WorkWindow> mpParent;
    orv::Reference<awt::XWindow> mxParent;
};
} // namespace

TEST_F(PresenterHelperTest, MakesChildWindowsAndLetsThemGoWithTheirComponentWindow)
{
    const orv::Reference<awt::XWindow> xPane =
        mxHelper->createWindow(mxParent, false, true, true, false);
    ::Window* pPane = ZAVOrvHelper::GetWindow(xPane);
    // ASSERT stops the test here, because the next checks dereference the pointer.
    ASSERT_NE(pPane, nullptr);
    EXPECT_EQ(pPane->GetParent(), mpParent.get());
    EXPECT_TRUE(pPane->IsVisible());
    EXPECT_EQ(pPane->GetMapMode().GetMapUnit(), MAP_PIXEL);
    EXPECT_EQ(dynamic_cast<WorkWindow*>(pPane), nullptr);

    // All four flags are the opposite of those for xPane, and the outcome flips with them: a
    // WorkWindow instead of a plain child, hidden instead of visible.
    const orv::Reference<awt::XWindow> xSystem =
        mxHelper->createWindow(mxParent, true, false, false, true);
    ::Window* pSystem = ZAVOrvHelper::GetWindow(xSystem);
    // dynamic_cast of a null pointer is null too, so this one check covers both a missing window
    // and one of the wrong type before pSystem is used.
    ASSERT_NE(dynamic_cast<WorkWindow*>(pSystem), nullptr) << "a window of its own";
    EXPECT_FALSE(pSystem->IsVisible());

    // POSSIZE applies position and size together. The extents are measured against the direct
    // parent, so 120, 40, 300 and 200 should come back unchanged.
    xPane->setPosSize(120, 40, 300, 200, awt::PosSize::POSSIZE);
    const awt::Rectangle aBox = mxHelper->getWindowExtentsRelative(xPane, mxParent);
    EXPECT_EQ(aBox.X, 120);
    EXPECT_EQ(aBox.Y, 40);
    EXPECT_EQ(aBox.Width, 300);
    EXPECT_EQ(aBox.Height, 200);
    // With no window to measure against, the answer is a rectangle of zero width and not an
    // exception.
    const awt::Rectangle aNone = mxHelper->getWindowExtentsRelative(xPane, {});
    EXPECT_EQ(aNone.Width, 0);

    // Counted after both windows exist and compared as a difference, so it does not matter whether
    // the system window counts as a child.
    const sal_uInt16 nChildren = mpParent->GetChildCount();
    orv::Reference<lang::XComponent>(xPane, orv::QUERY_THROW)->dispose();
    EXPECT_EQ(mpParent->GetChildCount(), nChildren - 1) << "the toolkit window went too";
}

// Follows one pane through release without capture, double capture, release by another window and
// its own release.
TEST_F(PresenterHelperTest, CapturesTheMouseOnceAndReleasesOnlyItsOwnCapture)
{
    const orv::Reference<awt::XWindow> xPane =
        mxHelper->createWindow(mxParent, false, true, false, true);
    ::Window* pPane = ZAVOrvHelper::GetWindow(xPane);
    // Releasing a window that holds no capture must have no effect.
    mxHelper->releaseMouse(xPane);
    EXPECT_FALSE(pPane->IsMouseCaptured());
    mxHelper->captureMouse(xPane);
    // Captures do not add up: after these two calls the single release of xPane below is enough to
    // end the capture.
    mxHelper->captureMouse(xPane);
    EXPECT_TRUE(pPane->IsMouseCaptured());
    mxHelper->releaseMouse(mxParent); // it does not capture: nothing
    EXPECT_TRUE(pPane->IsMouseCaptured());
    mxHelper->releaseMouse(xPane);
    EXPECT_FALSE(pPane->IsMouseCaptured());
    // The remaining calls have no expectation of their own; they pass if neither a null window nor
    // raising a real one throws or crashes.
    mxHelper->captureMouse({});
    mxHelper->bringToTop(xPane);
    mxHelper->bringToTop({});
}

TEST_F(PresenterHelperTest, CanvasesAreMadeByServiceNameAndPaneCanvasesOverTheShared)
{
    const rtl::Reference<canvas::CairoCanvas> xShared = new canvas::CairoCanvas(640, 400);
    const orv::Reference<rendering::XCanvas> xSharedCanvas(xShared.get());
    const orv::Reference<awt::XWindow> xPane =
        mxHelper->createWindow(mxParent, false, true, false, true);
    EXPECT_EQ(mxHelper->createSharedCanvas({}, {}, xSharedCanvas, mxParent, mxParent),
              xSharedCanvas)
        << "the shared window's own canvas is the shared canvas";
    // Here the second window differs from the shared one, so a separate canvas is expected where
    // the call above gave back the shared canvas itself.
    const orv::Reference<rendering::XCanvas> xPaneCanvas =
        mxHelper->createSharedCanvas({}, {}, xSharedCanvas, mxParent, xPane);
    ASSERT_TRUE(xPaneCanvas.is());
    EXPECT_NE(xPaneCanvas, xSharedCanvas);
    try
    {
        // A try block is used instead of EXPECT_THROW because the message is compared as well.
        // ADD_FAILURE is reached only if nothing was thrown.
        mxHelper->createSharedCanvas({}, {}, xSharedCanvas, mxParent, {});
        ADD_FAILURE() << "a canvas without a window";
    }
    catch (const orv::RuntimeException& e)
    {
        EXPECT_EQ(e.Message, u"illegal argument");
    }

    // Without a service name the helper falls back to a default one. CanvasServices refuses that
    // name, so the result is null, but the recorded name shows what was asked for.
    EXPECT_FALSE(mxHelper->createCanvas(xPane, 0, OUString()).is());
    EXPECT_EQ(mxServices->maName, u"com.tav.quor.rendering.GKTCanvas");
    EXPECT_TRUE(mxHelper->createCanvas(xPane, 0, u"test.Canvas").is());
    EXPECT_EQ(mxServices->maName, u"test.Canvas");
    // Must hold before elements 0 and 4 are read below.
    ASSERT_EQ(mxServices->maArgs.getLength(), 5);
    sal_Int64 nAddress = 0;
    // The extraction operator returns false if the Any holds a type that does not convert, so this
    // checks the argument's type and the next line its value.
    EXPECT_TRUE(mxServices->maArgs[0] >>= nAddress);
    // The first argument carries the toolkit window's address as a 64-bit integer. Going through
    // sal_IntPtr first gives an integer of pointer width, which is then widened.
    EXPECT_EQ(nAddress, sal_Int64(reinterpret_cast<sal_IntPtr>(ZAVOrvHelper::GetWindow(xPane))));
    EXPECT_EQ(mxServices->maArgs[4], orv::Any(xPane));
    // The service name is one that works, so the missing window alone causes the exception.
    EXPECT_THROW(mxHelper->createCanvas({}, 0, u"test.Canvas"), orv::RuntimeException);
}

TEST_F(PresenterHelperTest, BitmapsComeOnlyFromFiles)
{
    quortest::TempDir aDir("presenter-bitmap");
    // three by two pixels: red, green, blue over white, black, grey
    const unsigned char aPixels[] = {255, 0,   0,   0, 255, 0, 0,   0,   255,
                                     255, 255, 255, 0, 0,   0, 128, 128, 128};
    // A binary PPM: the header gives width 3, height 2 and maximum 255, then 18 raw bytes follow.
    // The string is built with an explicit length because the pixel data contains zero bytes,
    // which would otherwise end it early.
    quortest::writeFile(aDir.file("picture.ppm"),
                        "P6\n3 2\n255\n" +
                            std::string(reinterpret_cast<const char*>(aPixels), sizeof aPixels));
    const OUString aUrl = OUString::fromUtf8("file://" + aDir.file("picture.ppm"));
    const rtl::Reference<canvas::CairoCanvas> xCanvas = new canvas::CairoCanvas(10, 10);
    const orv::Reference<rendering::XBitmap> xBitmap = mxHelper->loadBitmap(aUrl, xCanvas.get());
    ASSERT_TRUE(xBitmap.is());
    EXPECT_EQ(xBitmap->getSize().Width, 3);
    EXPECT_EQ(xBitmap->getSize().Height, 2);
    const orv::Sequence<sal_Int8> aRgba = xBitmap->getPixels();
    // Four bytes per pixel come back where the file holds three: 3 * 2 * 4 = 24.
    ASSERT_EQ(aRgba.getLength(), 24);
    // Pixel 1 starts at byte 4 and its green value is one further on. The elements are signed, so
    // without the cast 255 would read as -1.
    EXPECT_EQ(sal_uInt8(aRgba[4 + 1]), 255) << "the second pixel is green";
    // Byte 20 is 5 * 4, the start of the last pixel, the grey one. It shows that the second row
    // follows the first.
    EXPECT_EQ(sal_uInt8(aRgba[20]), 128);

    // Another protocol, an empty address and a file that is not there each give a null bitmap, not
    // an exception.
    for (const OUString& rUrl : {OUString(u"http://example.invalid/picture.ppm"), OUString(),
                                 OUString::fromUtf8("file://" + aDir.file("missing.ppm"))})
        EXPECT_FALSE(mxHelper->loadBitmap(rUrl, xCanvas.get()).is()) << rUrl;
    // The address is the one that loaded above, so only the missing canvas can make this null.
    EXPECT_FALSE(mxHelper->loadBitmap(aUrl, {}).is()) << "no canvas";
}
