// The window canvas through the service manager, as the presenter helper makes it: drawing
// into the content, sprites shown over it at each screen update (placed, clipped, faded,
// ordered, copied, animated) and painted into the window; the content stays as drawn.
#include <officefixture.hxx>

#include <awtbridge/orvhelper.hxx>
#include <canvas/canvastools.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <guikit/winrender.hxx>

#include <basegfx/range/b2drange.hxx>
#include <com/tav/quor/awt/Rectangle.hxx>
#include <com/tav/quor/awt/XWindow.hxx>
#include <com/tav/quor/geometry/IntegerSize2D.hxx>
#include <com/tav/quor/geometry/RealPoint2D.hxx>
#include <com/tav/quor/geometry/RealRectangle2D.hxx>
#include <com/tav/quor/geometry/RealSize2D.hxx>
#include <com/tav/quor/geometry/AffineMatrix2D.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/rendering/XAnimatedSprite.hxx>
#include <com/tav/quor/rendering/XBitmap.hxx>
#include <com/tav/quor/rendering/XCustomSprite.hxx>
#include <com/tav/quor/rendering/XGraphicDevice.hxx>
#include <com/tav/quor/rendering/XSpriteCanvas.hxx>

#include <gtest/gtest.h>

#include <memory>

namespace
{
namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace geometry = com::tav::quor::geometry;
namespace lang = com::tav::quor::lang;
namespace rendering = com::tav::quor::rendering;
using rtl::OUString;

rendering::ViewState Identity()
{
    rendering::ViewState aState;
    canvas::tools::initViewState(aState);
    return aState;
}

rendering::RenderState Colour(double r, double g, double b)
{
    rendering::RenderState aState;
    canvas::tools::initRenderState(aState);
    // Channels run from 0 to 1 and the last one is opaque alpha, so a fill with Colour(1, 0, 0) is
    // read back as exactly 0xFF0000.
    aState.DeviceColor = {r, g, b, 1.0};
    return aState;
}

// Gives each test a running office with the canvas library loaded, a shown window of 200 × 100
// pixels and a sprite canvas made for it. Tests draw through the canvas, call updateScreen, and
// then read the window itself through Shown, so a check covers the whole way from drawing to
// painted pixel.
class WindowCanvasTest : public officetest::OfficeFixture
{
protected:
    void SetUp() override
    {
        // Reset here and again at the end of TearDown, so that a test neither takes over toolkit
        // state nor passes it on.
        Application::ImplResetForTest();
        // A fatal failure inside StartOffice only returns from that call; the wrapper makes SetUp
        // stop as well.
        ASSERT_NO_FATAL_FAILURE(StartOffice({OUString(u"libgktcanvas.so")}));
        mpWindow = std::make_unique<WorkWindow>(nullptr, 0);
        // The size must be set before the canvas is made, because the canvas takes its width and
        // height from the window when it is constructed.
        mpWindow->SetSizePixel(Size(200, 100));
        mpWindow->Show();
        mxCanvas = Create(orv::Any(ZAVOrvHelper::GetInterface(mpWindow.get())));
        ASSERT_TRUE(mxCanvas.is()) << "the window canvas is not registered";
    }
    void TearDown() override
    {
        // Teardown runs against the order of SetUp: the canvas goes before the window it paints
        // into, then the office, then the toolkit state.
        mxCanvas.clear();
        mpWindow.reset();
        OfficeFixture::TearDown();
        Application::ImplResetForTest();
    }
    orv::Reference<rendering::XSpriteCanvas> Create(const orv::Any& rWindow)
    {
        // The canvas wants at least five arguments and reads only the fifth, the window. The first
        // four just hold their places, so the empty rectangle doesn't affect the canvas size.
        const orv::Sequence<orv::Any> aArguments{orv::Any(sal_Int64(0)), orv::Any(),
                                                 orv::Any(awt::Rectangle(0, 0, 0, 0)),
                                                 orv::Any(false), rWindow};
        // With QUERY a missing interface gives an empty reference, which SetUp checks. An
        // exception from the canvas's constructor must still come through, as the tests with bad
        // windows expect.
        return orv::Reference<rendering::XSpriteCanvas>(
            ServiceFactory()->createInstanceWithArguments(u"com.tav.quor.rendering.GKTCanvas",
                                                          aArguments),
            orv::QUERY);
    }
    static orv::Reference<rendering::XPolyPolygon2D>
    Rect(const orv::Reference<rendering::XCanvas>& xCanvas, double x1, double y1, double x2,
         double y2)
    {
        // The corners are in the coordinates of whatever the shape is used on: the window's
        // content, a sprite's content or a sprite's clip.
        basegfx::B2DPolyPolygon aPoly;
        aPoly.append(basegfx::createPolygonFromRect(basegfx::B2DRange(x1, y1, x2, y2)));
        return canvas::tools::xPolyPolygonFromB2DPolyPolygon(xCanvas->getDevice(), aPoly);
    }
    void Fill(const orv::Reference<rendering::XCanvas>& xCanvas, double x1, double y1, double x2,
              double y2, const rendering::RenderState& rColour)
    {
        xCanvas->fillPolyPolygon(Rect(xCanvas, x1, y1, x2, y2), Identity(), rColour);
    }
    // A sprite of 40 × 30 filled with the colour.
    orv::Reference<rendering::XCustomSprite> Sprite(const rendering::RenderState& rColour)
    {
        // The content canvas has its origin at the sprite's own top left, so this fill covers the
        // sprite wherever it is moved later. The check is an EXPECT because ASSERT can't be used
        // in a function that returns a value.
        auto xSprite = mxCanvas->createCustomSprite(geometry::RealSize2D(40, 30));
        EXPECT_TRUE(xSprite.is());
        Fill(xSprite->getContentCanvas(), 0, 0, 40, 30, rColour);
        return xSprite;
    }
    // The window's pixel as 0xRRGGBB.
    sal_uInt32 Shown(long x, long y)
    {
        // Without the map mode, the points and sizes passed to the window are plain pixels.
        mpWindow->EnableMapMode(false);
        Bitmap aBitmap = mpWindow->GetBitmap(Point(0, 0), Size(200, 100));
        Bitmap::ScopedReadAccess pAcc(aBitmap);
        // The access takes the row first, then the column.
        const BitmapColor c = pAcc->GetColor(y, x);
        return (sal_uInt32(c.GetRed()) << 16) | (sal_uInt32(c.GetGreen()) << 8) | c.GetBlue();
    }
    void Move(const orv::Reference<rendering::XSprite>& x, double fX, double fY)
    {
        // With both states at their defaults, the point is a position in window pixels.
        rendering::RenderState aState;
        canvas::tools::initRenderState(aState);
        x->move(geometry::RealPoint2D(fX, fY), Identity(), aState);
    }

    // Declared before the canvas, so that member destruction also releases the canvas first.
    std::unique_ptr<WorkWindow> mpWindow;
    orv::Reference<rendering::XSpriteCanvas> mxCanvas;
};

// Packed as Shown returns them, so the two compare directly.
constexpr sal_uInt32 RED = 0xFF0000, BLUE = 0x0000FF, GREEN = 0x00FF00, WHITE = 0xFFFFFF;

TEST_F(WindowCanvasTest, IsTheServiceItsNameSaysAndAsLargeAsTheWindow)
{
    // QUERY_THROW ends the test with an exception if the interface is missing, instead of going on
    // with an empty reference.
    const orv::Reference<lang::XServiceInfo> xInfo(mxCanvas, orv::QUERY_THROW);
    EXPECT_EQ(xInfo->getImplementationName(), OUString(u"com.tav.quor.comp.rendering.GKTCanvas"));
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.rendering.GKTCanvas"));
    const orv::Reference<rendering::XBitmap> xBitmap(mxCanvas, orv::QUERY_THROW);
    EXPECT_EQ(xBitmap->getSize().Width, 200);
    EXPECT_EQ(xBitmap->getSize().Height, 100);
    // No window, or one the toolkit does not know, makes no canvas.
    EXPECT_THROW(Create(orv::Any()), orv::Exception);
    // A number can't be extracted as a window reference, so it is refused just like the empty
    // argument.
    EXPECT_THROW(Create(orv::Any(sal_Int32(7))), orv::Exception);
}

// The steps build on one another: positions, priorities and visibility set early still hold in the
// later checks.
TEST_F(WindowCanvasTest, SpritesShowOverTheContentAtEachScreenUpdate)
{
    Fill(mxCanvas, 0, 0, 200, 100, Colour(1, 0, 0));
    const auto xBlue = Sprite(Colour(0, 0, 1));
    Move(xBlue, 50, 20);
    // Nothing reaches the window before an update; a sprite shows only once shown.
    ASSERT_TRUE(mxCanvas->updateScreen(true));
    // The point lies inside the sprite's area, yet the content shows, as the sprite has a position
    // but hasn't been shown.
    EXPECT_EQ(Shown(60, 30), RED);
    xBlue->show();
    mxCanvas->updateScreen(false);
    mpWindow->EnableMapMode(false);
    // Leaves a picture in the test's temporary directory; only the writing itself is checked here.
    EXPECT_TRUE(WriteBitmapToPNG(
        mpWindow->GetBitmap(Point(0, 0), Size(200, 100)),
        OUString::createFromAscii((::testing::TempDir() + "gktcanvas.png").c_str())));
    EXPECT_EQ(Shown(60, 30), BLUE);
    // At (50, 20) with 40 × 30 pixels, the sprite covers x 50 to 89 and y 20 to 49. The next two
    // points lie just outside it.
    EXPECT_EQ(Shown(89, 49), BLUE) << "the sprite's last pixel";
    EXPECT_EQ(Shown(90, 50), RED);
    EXPECT_EQ(Shown(49, 30), RED);

    // Moved, it leaves the content as it was drawn.
    Move(xBlue, 120, 60);
    mxCanvas->updateScreen(false);
    // No redraw of the content was needed: the red under the sprite's old place comes back with
    // the update.
    EXPECT_EQ(Shown(60, 30), RED);
    EXPECT_EQ(Shown(130, 70), BLUE);

    // A higher priority lies on top, whatever the order the sprites were made in; a sprite
    // at half alpha lets the content through.
    const auto xGreen = Sprite(Colour(0, 1, 0));
    // Green now covers x 130 to 169 and blue x 120 to 159, from y 70 and y 60. The point (140, 80)
    // lies in both, so it tells which one is on top.
    Move(xGreen, 130, 70);
    xGreen->show();
    mxCanvas->updateScreen(false);
    EXPECT_EQ(Shown(140, 80), GREEN) << "made later, same priority: on top";
    xBlue->setPriority(1.0);
    mxCanvas->updateScreen(false);
    EXPECT_EQ(Shown(140, 80), BLUE);
    // Blue has the higher priority and would otherwise cover the point where green is blended with
    // the content.
    xBlue->hide();
    xGreen->setAlpha(0.5);
    mxCanvas->updateScreen(false);
    const sal_uInt32 nHalf = Shown(140, 80);
    // Half green over red gives 0.5 × 255 = 127.5 in both channels; the tolerance of 2 allows for
    // rounding. Blue stays exactly 0, as neither colour has a share of it.
    EXPECT_NEAR(int(nHalf >> 16), 128, 2) << std::hex << nHalf;
    EXPECT_NEAR(int((nHalf >> 8) & 0xFF), 128, 2) << std::hex << nHalf;
    EXPECT_EQ(nHalf & 0xFF, 0u);
    // An alpha above 1 is refused with an exception, not cut down to 1.
    EXPECT_THROW(xGreen->setAlpha(1.5), lang::IllegalArgumentException);

    // A sprite no one holds any more is gone at the next update.
    Move(xGreen, 0, 0);
    // Full alpha again, since the next check compares with pure green.
    xGreen->setAlpha(1.0);
    mxCanvas->updateScreen(false);
    EXPECT_EQ(Shown(10, 10), GREEN);
    orv::Reference<rendering::XCustomSprite>(xGreen).clear();
}

TEST_F(WindowCanvasTest, ClipsTransformationsCopiesAndAnimations)
{
    Fill(mxCanvas, 0, 0, 200, 100, Colour(1, 1, 1));
    // Clipped to its right half, in its own coordinates.
    const auto xBlue = Sprite(Colour(0, 0, 1));
    // The sprite covers window x 10 to 49. Its clip starts at its own x = 20, so only window x 30
    // to 49 remains: 15 is clipped away and 35 shows.
    Move(xBlue, 10, 10);
    xBlue->clip(Rect(mxCanvas, 20, 0, 40, 30));
    xBlue->show();
    // A copy shows the same content elsewhere, twice as large.
    const orv::Reference<rendering::XSprite> xCopy = mxCanvas->createClonedSprite(xBlue.get());
    ASSERT_TRUE(xCopy.is());
    Move(xCopy, 100, 10);
    // A factor of 2 on both axes with no shift: 40 × 30 becomes 80 × 60, covering x 100 to 179 and
    // y 10 to 69 from the copy's position.
    xCopy->transform(geometry::AffineMatrix2D(2, 0, 0, 0, 2, 0));
    xCopy->show();
    mxCanvas->updateScreen(false);
    EXPECT_EQ(Shown(15, 20), WHITE) << "clipped away";
    EXPECT_EQ(Shown(35, 20), BLUE);
    // This point maps back to (2.5, 5) in the copy's content, a part that the original's clip
    // hides.
    EXPECT_EQ(Shown(105, 20), BLUE) << "the copy has no clip";
    EXPECT_EQ(Shown(175, 65), BLUE) << "the copy's last pixel, 80 × 60";
    EXPECT_EQ(Shown(181, 20), WHITE);
    // An all-zero matrix flattens the sprite to a point and has no inverse, so it is refused.
    EXPECT_THROW(xCopy->transform(geometry::AffineMatrix2D(0, 0, 0, 0, 0, 0)),
                 lang::IllegalArgumentException);

    // Frames of bitmaps, one an update of the animation while it runs.
    const auto bitmap = [this](sal_uInt8 r, sal_uInt8 g, sal_uInt8 b)
    {
        // 10 × 10 pixels of four bytes each, in the order red, green, blue, alpha. The casts keep
        // the bits: 0xFF is stored as -1 in a signed byte.
        orv::Sequence<sal_Int8> aPixels(10 * 10 * 4);
        for (sal_Int32 i = 0; i < 100; ++i)
        {
            aPixels[i * 4] = sal_Int8(r);
            aPixels[i * 4 + 1] = sal_Int8(g);
            aPixels[i * 4 + 2] = sal_Int8(b);
            aPixels[i * 4 + 3] = sal_Int8(0xFF);
        }
        return mxCanvas->getDevice()->createCompatibleBitmap(geometry::IntegerSize2D(10, 10),
                                                             aPixels);
    };
    // The first frame is red and the second green, so the colour at one point tells which frame is
    // current.
    const auto xAnimated =
        mxCanvas->createSpriteFromBitmaps({bitmap(0xFF, 0, 0), bitmap(0, 0xFF, 0)}, 0);
    ASSERT_TRUE(xAnimated.is());
    // Covers x 10 to 19 and y 70 to 79, clear of the other two sprites, so (15, 75) shows this one
    // alone.
    Move(xAnimated, 10, 70);
    xAnimated->show();
    mxCanvas->updateScreen(false);
    EXPECT_EQ(Shown(15, 75), RED);
    // Before startAnimation an update must not advance the frame.
    xAnimated->updateAnimation();
    mxCanvas->updateScreen(false);
    EXPECT_EQ(Shown(15, 75), RED) << "not started";
    // Starting alone changes nothing on the window: updateAnimation moves on to the green frame
    // and updateScreen paints it.
    xAnimated->startAnimation(1.0);
    xAnimated->updateAnimation();
    mxCanvas->updateScreen(false);
    EXPECT_EQ(Shown(15, 75), GREEN);
    // Back to the first frame; the next screen update shows it without another updateAnimation.
    xAnimated->resetAnimation();
    mxCanvas->updateScreen(false);
    EXPECT_EQ(Shown(15, 75), RED);
    // An empty list of frames is refused, and so is a sprite with a zero side below.
    EXPECT_THROW(mxCanvas->createSpriteFromBitmaps({}, 0), lang::IllegalArgumentException);
    EXPECT_THROW(mxCanvas->createCustomSprite(geometry::RealSize2D(0, 10)),
                 lang::IllegalArgumentException);

    // A rectangle of the content copied into another place, scaled to it.
    Fill(mxCanvas, 0, 0, 10, 10, Colour(0, 1, 0));
    rendering::RenderState aState;
    canvas::tools::initRenderState(aState);
    // The canvas is both source and target of the copy, so it is queried for the interface that
    // copyRect takes as its source.
    const orv::Reference<rendering::XBitmapCanvas> xSelf(mxCanvas, orv::QUERY_THROW);
    // The 10 × 10 green square is stretched to twice its size, covering x 60 to 79 and y 40 to 59.
    mxCanvas->copyRect(xSelf, geometry::RealRectangle2D(0, 0, 10, 10), Identity(), aState,
                       geometry::RealRectangle2D(60, 40, 80, 60), Identity(), aState);
    // With all sprites hidden, the remaining checks read the content alone.
    xBlue->hide();
    xCopy->hide();
    xAnimated->hide();
    mxCanvas->updateScreen(false);
    // Near the first corner, then the last pixel of the copy, then a point just past its right
    // edge.
    EXPECT_EQ(Shown(61, 41), GREEN);
    EXPECT_EQ(Shown(79, 59), GREEN);
    EXPECT_EQ(Shown(81, 59), WHITE);
}
} // namespace
