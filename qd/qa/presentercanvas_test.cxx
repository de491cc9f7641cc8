// The presenter console's pane canvases: drawing reaches the shared canvas at the pane's place
// and clipped to it, screen updates of one turn become one, and bad set-ups are refused.
#include <slideshow/presentercanvas.hxx>

#include <awtbridge/orvhelper.hxx>
#include <basegfx/range/b2drange.hxx>
#include <canvas/cairocanvas.hxx>
#include <canvas/cairospritecanvas.hxx>
#include <canvas/canvastools.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <showview.hxx>

#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/rendering/XCustomSprite.hxx>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace lang = com::tav::quor::lang;
namespace rendering = com::tav::quor::rendering;
namespace geometry = com::tav::quor::geometry;
using qd::presenter::PresenterCanvas;

namespace
{
// An update canvas that counts its screen updates.
struct UpdateCanvas : quortest::FrameCanvas
{
    // Records the call instead of drawing, so a test can see how many updates arrived and whether
    // each asked for the whole screen.
    bool updateScreen(bool bUpdateAll) override
    {
        maUpdates.push_back(bUpdateAll);
        return true;
    }
    // One entry for each call, in the order of the calls, holding the value of bUpdateAll.
    std::vector<bool> maUpdates;
};

// Sets up a shared window of 640 by 400 with a pane of 300 by 200 at (120, 40), and a shared
// canvas as large as the window. The pane thus covers x from 120 up to 420 and y from 40 up to 240
// of the canvas, and the pixel positions in the tests follow from that. A point (x, y) drawn in
// the pane is looked for at (120 + x, 40 + y).
class PresenterCanvasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Application::ImplResetForTest();
        mpShared = std::make_unique<WorkWindow>(nullptr, 0);
        mpShared->SetSizePixel(Size(640, 400));
        mpShared->Show();
        mpPane = std::make_unique<Window>(mpShared.get());
        mpPane->SetPosSizePixel(Point(120, 40), Size(300, 200));
        mpPane->Show();
        // The canvas has the size of the shared window, so a window position is also a pixel
        // position in the canvas.
        mxSharedCanvas = new canvas::CairoCanvas(640, 400);
    }
    void TearDown() override
    {
        // The pane is a child of the shared window and has to be destroyed before it.
        mpPane.reset();
        mpShared.reset();
        Application::ImplResetForTest();
    }

    // The shared window serves both as the window of the update canvas and as that of the shared
    // canvas. An empty xUpdate makes a pane canvas without an update canvas, for the tests that
    // look at the content alone.
    rtl::Reference<PresenterCanvas>
    MakeCanvas(const orv::Reference<rendering::XSpriteCanvas>& xUpdate, Window* pWindow)
    {
        return new PresenterCanvas(xUpdate, ZAVOrvHelper::GetInterface(mpShared.get()),
                                   mxSharedCanvas.get(), ZAVOrvHelper::GetInterface(mpShared.get()),
                                   ZAVOrvHelper::GetInterface(pWindow));
    }

    // The bounds of a view state's clip.
    static basegfx::B2DRange ClipBounds(const rendering::ViewState& rState)
    {
        // The clip is a polygon object of the rendering interface; it has to be turned back into
        // geometry before it can be measured.
        basegfx::B2DPolyPolygon aClip;
        EXPECT_TRUE(canvas::tools::b2DPolyPolygonFromXPolyPolygon2D(aClip, rState.Clip));
        basegfx::B2DRange aRange;
        // The range grows over the points of the polygons. For the rectangular clips used here the
        // bounds are the clip itself, so comparing ranges is exact.
        for (std::size_t p = 0; p < aClip.count(); ++p)
            for (std::size_t n = 0; n < aClip.getB2DPolygon(p).count(); ++n)
                aRange.expand(aClip.getB2DPolygon(p).getB2DPoint(n));
        return aRange;
    }

    // The corners are in the coordinates of whoever uses the result: the pane's for drawing and
    // for view clips, the sprite's for a sprite's clip.
    orv::Reference<rendering::XPolyPolygon2D> Rect(double x1, double y1, double x2, double y2)
    {
        basegfx::B2DPolyPolygon aPoly;
        aPoly.append(basegfx::createPolygonFromRect(basegfx::B2DRange(x1, y1, x2, y2)));
        return canvas::tools::xPolyPolygonFromB2DPolyPolygon(mxSharedCanvas->getDevice(), aPoly);
    }

    std::unique_ptr<WorkWindow> mpShared;
    std::unique_ptr<Window> mpPane;
    rtl::Reference<canvas::CairoCanvas> mxSharedCanvas;
};

// A view state without a transformation and without a clip, so that any offset or clip found
// afterwards was added by the pane's canvas.
rendering::ViewState Identity()
{
    rendering::ViewState aState;
    canvas::tools::initViewState(aState);
    return aState;
}

// The components run from 0 to 1 and the alpha is 1, so the fill covers what is below it and the
// pixels can be compared exactly.
rendering::RenderState PaneColour(double r, double g, double b)
{
    rendering::RenderState aState;
    canvas::tools::initRenderState(aState);
    aState.DeviceColor = {r, g, b, 1.0};
    return aState;
}

// opaque pixels as the canvas keeps them
constexpr sal_uInt32 PANE_WHITE = 0xFFFFFFFF, PANE_RED = 0xFFFF0000, PANE_BLUE = 0xFF0000FF;
} // namespace

TEST_F(PresenterCanvasTest, APaneDrawsAtItsPlaceInTheSharedCanvasAndOnlyInsideIt)
{
    const rtl::Reference<PresenterCanvas> xCanvas = MakeCanvas({}, mpPane.get());

    // The clip of a view state is given before its transformation is applied. At a scale of 2 the
    // pane's 300 by 200 pixels are therefore 150 by 100 units.
    const struct
    {
        double fScale;
        basegfx::B2DRange aClip; // in view coordinates
    } aCases[] = {
        {1.0, basegfx::B2DRange(0, 0, 300, 200)},
        {2.0, basegfx::B2DRange(0, 0, 150, 100)},
    };
    for (const auto& c : aCases)
    {
        rendering::ViewState aState = Identity();
        aState.AffineTransform.m00 = aState.AffineTransform.m11 = c.fScale;
        const rendering::ViewState aMerged = xCanvas->MergeViewState(aState);
        // The offset is added after the scaling, so it stays 120 at a scale of 2 and does not
        // become 240.
        EXPECT_EQ(aMerged.AffineTransform.m02, 120.0) << c.fScale;
        EXPECT_EQ(aMerged.AffineTransform.m12, 40.0) << c.fScale;
        EXPECT_EQ(aMerged.AffineTransform.m00, c.fScale);
        EXPECT_TRUE(ClipBounds(aMerged) == c.aClip) << c.fScale;
    }
    // a clip of the caller's own is cut to the window
    rendering::ViewState aClipped = Identity();
    // The clip runs from (250, -20) to (400, 50). What it has in common with the pane's (0, 0) to
    // (300, 200) is (250, 0) to (300, 50).
    aClipped.Clip = Rect(250, -20, 400, 50);
    EXPECT_TRUE(ClipBounds(xCanvas->MergeViewState(aClipped)) ==
                basegfx::B2DRange(250, 0, 300, 50));

    // red past every edge of the pane, blue inside the caller's clip at its right end
    xCanvas->fillPolyPolygon(Rect(-50, -50, 400, 300), Identity(), PaneColour(1, 0, 0));
    // The clip left x from 250 to 300 and y from 0 to 50, which is 370 to 420 and 40 to 90 in the
    // shared canvas. Everything else of this fill has to be cut off.
    xCanvas->fillPolyPolygon(Rect(0, 0, 400, 300), aClipped, PaneColour(0, 0, 1));
    const std::string aPng = ::testing::TempDir() + "presenter-panes.png";
    EXPECT_TRUE(mxSharedCanvas->writeToPng(aPng)) << aPng;
    // The first six points lie a pixel or two inside and outside the pane's edges. (380, 60) is
    // within the blue part, (380, 95) below it and (360, 60) left of it, so both of those stay
    // red. (500, 60) would be coloured by either fill if it were not clipped.
    const struct
    {
        int x, y;
        sal_uInt32 nColour;
    } aPixels[] = {
        {121, 41, PANE_RED},    {418, 238, PANE_RED},  {119, 100, PANE_WHITE},
        {421, 100, PANE_WHITE}, {200, 39, PANE_WHITE}, {200, 241, PANE_WHITE},
        {380, 60, PANE_BLUE},   {380, 95, PANE_RED},   {360, 60, PANE_RED},
        {500, 60, PANE_WHITE},
    };
    for (const auto& p : aPixels)
        EXPECT_EQ(mxSharedCanvas->getPixel(p.x, p.y), p.nColour) << p.x << ", " << p.y;
}

TEST_F(PresenterCanvasTest, AMovedWindowIsMeasuredAgainBeforeTheNextDrawing)
{
    const rtl::Reference<PresenterCanvas> xCanvas = MakeCanvas({}, mpPane.get());
    // The first merge makes the canvas measure the pane, so the move that follows has to replace a
    // position it already knows.
    EXPECT_EQ(xCanvas->MergeViewState(Identity()).AffineTransform.m02, 120.0);
    // Only the window is told of the move. The canvas has to learn of it by itself, or it would go
    // on drawing at (120, 40).
    mpPane->SetPosPixel(Point(20, 10));
    const rendering::ViewState aMoved = xCanvas->MergeViewState(Identity());
    EXPECT_EQ(aMoved.AffineTransform.m02, 20.0);
    EXPECT_EQ(aMoved.AffineTransform.m12, 10.0);
    EXPECT_TRUE(ClipBounds(aMoved) == basegfx::B2DRange(0, 0, 300, 200));

    // the window itself as the pane: no offset, the whole window
    const rtl::Reference<PresenterCanvas> xWhole = MakeCanvas({}, mpShared.get());
    const rendering::ViewState aWhole = xWhole->MergeViewState(Identity());
    EXPECT_EQ(aWhole.AffineTransform.m02, 0.0);
    EXPECT_TRUE(ClipBounds(aWhole) == basegfx::B2DRange(0, 0, 640, 400));
}

TEST_F(PresenterCanvasTest, UpdatesOfOneTurnBecomeOneUpdateOfTheUpdateCanvas)
{
    const rtl::Reference<UpdateCanvas> xUpdate = new UpdateCanvas;
    // The windows are declared before the canvases that refer to them and are therefore destroyed
    // after them.
    Window aSecond(mpShared.get()), aThird(mpShared.get());
    const rtl::Reference<PresenterCanvas> aCanvases[] = {MakeCanvas(xUpdate.get(), mpPane.get()),
                                                         MakeCanvas(xUpdate.get(), &aSecond),
                                                         MakeCanvas(xUpdate.get(), &aThird)};
    // The result says that the request was accepted; the update canvas has not been called yet.
    EXPECT_TRUE(aCanvases[0]->updateScreen(false));
    EXPECT_TRUE(aCanvases[1]->updateScreen(true));
    EXPECT_TRUE(aCanvases[2]->updateScreen(false));
    EXPECT_TRUE(xUpdate->maUpdates.empty()) << "updates wait for the main loop";
    Application::Reschedule();
    // The three requests were false, true and false. They arrive as a single call with true,
    // because one pane's wish for a full update must not be lost among the others.
    EXPECT_EQ(xUpdate->maUpdates, std::vector<bool>{true});
    aCanvases[2]->updateScreen(false);
    Application::Reschedule();
    // The full update asked for in the earlier turn is not carried over: this turn had a single
    // request with false, and that is what arrives.
    EXPECT_EQ(xUpdate->maUpdates, (std::vector<bool>{true, false}));

    // without an update canvas there is nothing to update
    EXPECT_FALSE(MakeCanvas({}, mpPane.get())->updateScreen(true));
}

TEST_F(PresenterCanvasTest, BadArgumentsAndADisposedCanvasAreRefused)
{
    // The arguments are, in order, the update canvas, its window, the shared window, the shared
    // canvas and the pane's window. The first two may be empty, as they are in all the sets below.
    const orv::Any aWindow(ZAVOrvHelper::GetInterface(mpPane.get()));
    const orv::Any aShared(ZAVOrvHelper::GetInterface(mpShared.get()));
    const orv::Any aCanvas(orv::Reference<rendering::XCanvas>(mxSharedCanvas.get()));
    const orv::Any aText(rtl::OUString(u"no window"));
    const struct
    {
        orv::Sequence<orv::Any> aArgs;
        const char16_t* pMessage;
        sal_Int16 nPosition; // -1: a runtime error
    } aCases[] = {
        {{orv::Any(), orv::Any(), aShared, aCanvas},
         u"PresenterCanvas: invalid number of arguments",
         -1},
        {{orv::Any(), orv::Any(), aText, aCanvas, aWindow},
         u"PresenterCanvas: invalid shared window",
         1},
        {{orv::Any(), orv::Any(), aShared, aText, aWindow},
         u"PresenterCanvas: invalid shared canvas",
         2},
        {{orv::Any(), orv::Any(), aShared, aCanvas, aText}, u"PresenterCanvas: invalid window", 3},
    };
    for (const auto& c : aCases)
    {
        // A new canvas for each set, so that a refused set-up cannot influence the next one.
        const rtl::Reference<PresenterCanvas> xCanvas = new PresenterCanvas;
        try
        {
            xCanvas->initialize(c.aArgs);
            ADD_FAILURE() << "accepted: " << rtl::OUString(c.pMessage);
        }
        catch (const lang::IllegalArgumentException& e)
        {
            EXPECT_EQ(e.Message, c.pMessage);
            EXPECT_EQ(e.ArgumentPosition, c.nPosition);
        }
        catch (const orv::RuntimeException& e)
        {
            EXPECT_EQ(e.Message, c.pMessage);
            // A runtime error is right just for the wrong number of arguments; for the other sets
            // it fails here, even if the message were the same.
            EXPECT_EQ(c.nPosition, -1);
        }
    }

    // a canvas made by the factory draws nothing before it is set up
    const rtl::Reference<PresenterCanvas> xCanvas = new PresenterCanvas;
    // A canvas that was not initialized yet answers with the same exception as one that has been
    // disposed.
    EXPECT_THROW(xCanvas->clear(), lang::DisposedException);
    xCanvas->initialize({orv::Any(), orv::Any(), aShared, aCanvas, aWindow});
    xCanvas->fillPolyPolygon(Rect(0, 0, 10, 10), Identity(), PaneColour(1, 0, 0));
    // The pixel is (5, 5) in the pane, well within the square just drawn: initialize() gives the
    // same canvas as the constructor with arguments.
    EXPECT_EQ(mxSharedCanvas->getPixel(125, 45), PANE_RED);
    EXPECT_FALSE(xCanvas->updateScreen(false)) << "no update canvas was given";
    xCanvas->dispose();
    try
    {
        xCanvas->drawLine({0, 0}, {1, 1}, Identity(), PaneColour(0, 0, 0));
        ADD_FAILURE() << "a disposed canvas drew";
    }
    catch (const lang::DisposedException& e)
    {
        EXPECT_EQ(e.Message, u"PresenterCanvas object has already been disposed");
    }
    // The canvas object still exists at this point but has let go of the window, so the
    // notification of this move must not reach it.
    mpPane->SetPosPixel(Point(0, 0)); // a disposed canvas no longer listens
}

namespace
{
// A red sprite of 40 by 30 made by the pane's canvas and shown.
orv::Reference<rendering::XCustomSprite> RedSprite(const rtl::Reference<PresenterCanvas>& xCanvas)
{
    const orv::Reference<rendering::XCustomSprite> xSprite =
        xCanvas->createCustomSprite(geometry::RealSize2D(40, 30));
    // A pane canvas without any sprite canvas gives no sprite. The empty reference is passed on so
    // that the caller can report it.
    if (!xSprite.is())
        return xSprite;
    // The content is drawn in the sprite's own coordinates, starting at (0, 0); neither the pane's
    // place nor the sprite's position enters here.
    const orv::Reference<rendering::XCanvas> xContent = xSprite->getContentCanvas();
    basegfx::B2DPolyPolygon aPoly;
    aPoly.append(basegfx::createPolygonFromRect(basegfx::B2DRange(0, 0, 40, 30)));
    xContent->fillPolyPolygon(
        canvas::tools::xPolyPolygonFromB2DPolyPolygon(xContent->getDevice(), aPoly), Identity(),
        PaneColour(1, 0, 0));
    xSprite->show();
    return xSprite;
}

// A position in the whole shared area, not in the pane, with the colour expected there.
struct Pixel
{
    int x, y;
    sal_uInt32 nColour;
};
} // namespace

TEST_F(PresenterCanvasTest, ASpriteGoesToTheUpdateCanvasAtThePanesPlaceAndKeepsToThePane)
{
    // the shared canvas has no sprites: the update canvas (over the shared window) shows them
    const rtl::Reference<canvas::CairoSpriteCanvas> xUpdate =
        new canvas::CairoSpriteCanvas(640, 400);
    const rtl::Reference<PresenterCanvas> xCanvas = MakeCanvas(xUpdate.get(), mpPane.get());
    const orv::Reference<rendering::XCustomSprite> xSprite = RedSprite(xCanvas);
    ASSERT_TRUE(xSprite.is());
    // Position (10, 10) in the pane is (130, 50) on the screen, so the sprite covers x from 130 to
    // 170 and y from 50 to 80.
    xSprite->move({10, 10}, Identity(), PaneColour(0, 0, 0));
    // Moving a sprite does not paint it. The screen has to be updated before its pixels can be
    // read, here and after each later change.
    xUpdate->updateScreen(true);
    const Pixel aInside[] = {
        {131, 51, PANE_RED},   {168, 78, PANE_RED},   {129, 51, PANE_WHITE},
        {131, 49, PANE_WHITE}, {171, 60, PANE_WHITE}, {150, 81, PANE_WHITE},
    };
    for (const auto& p : aInside)
        EXPECT_EQ(xUpdate->getScreen().getPixel(p.x, p.y), p.nColour) << p.x << ", " << p.y;
    // the pane's first drawing after the sprite's move is still at the pane's place
    xCanvas->fillPolyPolygon(Rect(0, 0, 10, 10), Identity(), PaneColour(0, 0, 1));
    // The square is at (120, 40), and the next line makes sure that nothing was drawn at the
    // canvas's own corner, as it would be without the pane's offset.
    EXPECT_EQ(mxSharedCanvas->getPixel(125, 45), PANE_BLUE);
    EXPECT_EQ(mxSharedCanvas->getPixel(5, 5), PANE_WHITE);

    // past the pane's lower right corner only the part inside the pane shows
    xSprite->move({280, 190}, Identity(), PaneColour(0, 0, 0));
    xUpdate->updateScreen(true);
    const std::string aPng = ::testing::TempDir() + "presenter-sprite.png";
    EXPECT_TRUE(xUpdate->getScreen().writeToPng(aPng)) << aPng;
    // The first two points are in the visible part. (421, 235), (410, 241) and (435, 255) are
    // within the sprite but outside the pane, and (131, 51) is its former place, which must have
    // been cleared.
    const Pixel aCorner[] = {
        {401, 231, PANE_RED},   {418, 238, PANE_RED},  {421, 235, PANE_WHITE},
        {410, 241, PANE_WHITE}, {131, 51, PANE_WHITE}, {435, 255, PANE_WHITE},
    };
    for (const auto& p : aCorner)
        EXPECT_EQ(xUpdate->getScreen().getPixel(p.x, p.y), p.nColour) << p.x << ", " << p.y;
    EXPECT_EQ(mxSharedCanvas->getPixel(405, 235), PANE_WHITE) << "sprites stay off the content";

    // a clip of the caller's own is cut to the pane as well
    xSprite->clip(Rect(10, 0, 40, 30));
    xUpdate->updateScreen(true);
    EXPECT_EQ(xUpdate->getScreen().getPixel(405, 235), PANE_WHITE);
    EXPECT_EQ(xUpdate->getScreen().getPixel(415, 235), PANE_RED);
    EXPECT_EQ(xUpdate->getScreen().getPixel(425, 235), PANE_WHITE);

    // a disposed sprite is refused
    orv::Reference<lang::XComponent>(xSprite, orv::QUERY_THROW)->dispose();
    try
    {
        xSprite->show();
        ADD_FAILURE() << "a disposed sprite was shown";
    }
    catch (const lang::DisposedException& e)
    {
        EXPECT_EQ(e.Message, u"PresenterCustomSprite object has already been disposed");
    }
    // The disposed sprite disappears with the next update, not at the moment it is disposed.
    xUpdate->updateScreen(true);
    EXPECT_EQ(xUpdate->getScreen().getPixel(415, 235), PANE_WHITE) << "its sprite went with it";

    // without a sprite canvas anywhere there are no sprites
    EXPECT_FALSE(MakeCanvas({}, mpPane.get())->createCustomSprite({10, 10}).is());
    EXPECT_FALSE(MakeCanvas({}, mpPane.get())->createSpriteFromBitmaps({}, 0).is());
}

TEST_F(PresenterCanvasTest, ASharedSpriteCanvasShowsTheSpritesClippedToThePane)
{
    const rtl::Reference<canvas::CairoSpriteCanvas> xShared =
        new canvas::CairoSpriteCanvas(640, 400);
    // No update canvas and no window for it are given, so sprites can come just from the shared
    // canvas, which this time is able to make them.
    const rtl::Reference<PresenterCanvas> xCanvas =
        new PresenterCanvas({}, {}, xShared.get(), ZAVOrvHelper::GetInterface(mpShared.get()),
                            ZAVOrvHelper::GetInterface(mpPane.get()));
    // The pane's canvas names itself as the sprite canvas. Whoever asks for it gets sprites that
    // are moved and clipped to the pane, not direct access to the shared canvas.
    EXPECT_EQ(xCanvas->GetSpriteCanvas().get(),
              static_cast<rendering::XSpriteCanvas*>(xCanvas.get()));
    const orv::Reference<rendering::XCustomSprite> xSprite = RedSprite(xCanvas);
    ASSERT_TRUE(xSprite.is());
    // above and left of the pane: only its lower right part shows
    xSprite->move({-10, -10}, Identity(), PaneColour(0, 0, 0));
    xShared->updateScreen(true);
    // (115, 50) and (130, 35) belong to the sprite but lie outside the pane; (151, 50) and (130,
    // 61) are inside the pane but just past the sprite.
    const Pixel aPixels[] = {
        {121, 41, PANE_RED},   {148, 58, PANE_RED},   {115, 50, PANE_WHITE},
        {130, 35, PANE_WHITE}, {151, 50, PANE_WHITE}, {130, 61, PANE_WHITE},
    };
    for (const auto& p : aPixels)
        EXPECT_EQ(xShared->getScreen().getPixel(p.x, p.y), p.nColour) << p.x << ", " << p.y;
}

TEST_F(PresenterCanvasTest, APaneCopiesWithinItselfAndGivesItsPixels)
{
    const rtl::Reference<PresenterCanvas> xCanvas = MakeCanvas({}, mpPane.get());
    xCanvas->fillPolyPolygon(Rect(0, 0, 20, 20), Identity(), PaneColour(1, 0, 0));
    // The source is the pane's own canvas, so the source rectangle needs the pane's offset as much
    // as the target does. The red square at (120, 40) is copied to (170, 90).
    xCanvas->copyRect(xCanvas.get(), {0, 0, 20, 20}, Identity(), PaneColour(0, 0, 0),
                      {50, 50, 70, 70}, Identity(), PaneColour(0, 0, 0));
    // Two points in the copy, two beside it and one in the original, which copying must leave as
    // it was.
    const Pixel aCopied[] = {
        {171, 91, PANE_RED},    {188, 108, PANE_RED}, {169, 100, PANE_WHITE},
        {191, 100, PANE_WHITE}, {131, 51, PANE_RED},
    };
    for (const auto& p : aCopied)
        EXPECT_EQ(mxSharedCanvas->getPixel(p.x, p.y), p.nColour) << p.x << ", " << p.y;
    // a copy into the pane stays inside it
    xCanvas->copyRect(xCanvas.get(), {0, 0, 20, 20}, Identity(), PaneColour(0, 0, 0),
                      {290, 190, 310, 210}, Identity(), PaneColour(0, 0, 0));
    EXPECT_EQ(mxSharedCanvas->getPixel(415, 235), PANE_RED);
    EXPECT_EQ(mxSharedCanvas->getPixel(425, 235), PANE_WHITE);
    EXPECT_EQ(mxSharedCanvas->getPixel(415, 245), PANE_WHITE);

    // the pane's size and its part of the shared canvas, red, green, blue and alpha a pixel
    const geometry::IntegerSize2D aSize = xCanvas->getSize();
    EXPECT_EQ(aSize.Width, 300);
    EXPECT_EQ(aSize.Height, 200);
    const orv::Sequence<sal_Int8> aPixels = xCanvas->getPixels();
    // Four bytes for each of the 60000 pixels make 240000 bytes: the pane's part alone, not the
    // 640 by 400 of the shared canvas.
    ASSERT_EQ(aPixels.getLength(), 300 * 200 * 4);
    const auto at = [&](int x, int y)
    {
        // The rows follow one another without a gap, 300 pixels each. For (60, 60) that is (60 *
        // 300 + 60) * 4 = 72240.
        const sal_Int8* p = aPixels.getConstArray() + (y * 300 + x) * 4;
        // The sequence holds signed bytes, in which 255 reads as -1; the cast brings the values
        // back to 0 to 255.
        return std::vector<int>{sal_uInt8(p[0]), sal_uInt8(p[1]), sal_uInt8(p[2]), sal_uInt8(p[3])};
    };
    EXPECT_EQ(at(5, 5), (std::vector<int>{255, 0, 0, 255}));
    // (60, 60) lies in the square copied to (50, 50), so the pixels include what copyRect() drew
    // and not just the fills.
    EXPECT_EQ(at(60, 60), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(at(30, 5), (std::vector<int>{255, 255, 255, 255}));
    // The canvas reports no alpha even though its pixels come with a fourth byte, which is 255 in
    // the pixels looked at above.
    EXPECT_FALSE(xCanvas->hasAlpha());
    // A scaled bitmap is not supplied: the answer is an empty reference and not an exception.
    EXPECT_FALSE(xCanvas->getScaledBitmap({10, 10}, true).is());
}
