// The presenter console's pane canvases: drawing reaches the shared canvas at the pane's place
// and clipped to it, screen updates of one turn become one, and bad set-ups are refused.
#include <slideshow/presentercanvas.hxx>

#include <awtbridge/orvhelper.hxx>
#include <basegfx/range/b2drange.hxx>
#include <canvas/cairocanvas.hxx>
#include <canvas/canvastools.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <showview.hxx>

#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>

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
    bool updateScreen(bool bUpdateAll) override
    {
        maUpdates.push_back(bUpdateAll);
        return true;
    }
    std::vector<bool> maUpdates;
};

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
        mxSharedCanvas = new canvas::CairoCanvas(640, 400);
    }
    void TearDown() override
    {
        mpPane.reset();
        mpShared.reset();
        Application::ImplResetForTest();
    }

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
        basegfx::B2DPolyPolygon aClip;
        EXPECT_TRUE(canvas::tools::b2DPolyPolygonFromXPolyPolygon2D(aClip, rState.Clip));
        basegfx::B2DRange aRange;
        for (std::size_t p = 0; p < aClip.count(); ++p)
            for (std::size_t n = 0; n < aClip.getB2DPolygon(p).count(); ++n)
                aRange.expand(aClip.getB2DPolygon(p).getB2DPoint(n));
        return aRange;
    }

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

rendering::ViewState Identity()
{
    rendering::ViewState aState;
    canvas::tools::initViewState(aState);
    return aState;
}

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
        EXPECT_EQ(aMerged.AffineTransform.m02, 120.0) << c.fScale;
        EXPECT_EQ(aMerged.AffineTransform.m12, 40.0) << c.fScale;
        EXPECT_EQ(aMerged.AffineTransform.m00, c.fScale);
        EXPECT_TRUE(ClipBounds(aMerged) == c.aClip) << c.fScale;
    }
    // a clip of the caller's own is cut to the window
    rendering::ViewState aClipped = Identity();
    aClipped.Clip = Rect(250, -20, 400, 50);
    EXPECT_TRUE(ClipBounds(xCanvas->MergeViewState(aClipped)) ==
                basegfx::B2DRange(250, 0, 300, 50));

    // red past every edge of the pane, blue inside the caller's clip at its right end
    xCanvas->fillPolyPolygon(Rect(-50, -50, 400, 300), Identity(), PaneColour(1, 0, 0));
    xCanvas->fillPolyPolygon(Rect(0, 0, 400, 300), aClipped, PaneColour(0, 0, 1));
    const std::string aPng = ::testing::TempDir() + "presenter-panes.png";
    EXPECT_TRUE(mxSharedCanvas->writeToPng(aPng)) << aPng;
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
    EXPECT_EQ(xCanvas->MergeViewState(Identity()).AffineTransform.m02, 120.0);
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
    Window aSecond(mpShared.get()), aThird(mpShared.get());
    const rtl::Reference<PresenterCanvas> aCanvases[] = {MakeCanvas(xUpdate.get(), mpPane.get()),
                                                         MakeCanvas(xUpdate.get(), &aSecond),
                                                         MakeCanvas(xUpdate.get(), &aThird)};
    EXPECT_TRUE(aCanvases[0]->updateScreen(false));
    EXPECT_TRUE(aCanvases[1]->updateScreen(true));
    EXPECT_TRUE(aCanvases[2]->updateScreen(false));
    EXPECT_TRUE(xUpdate->maUpdates.empty()) << "updates wait for the main loop";
    Application::Reschedule();
    EXPECT_EQ(xUpdate->maUpdates, std::vector<bool>{true});
    aCanvases[2]->updateScreen(false);
    Application::Reschedule();
    EXPECT_EQ(xUpdate->maUpdates, (std::vector<bool>{true, false}));

    // without an update canvas there is nothing to update
    EXPECT_FALSE(MakeCanvas({}, mpPane.get())->updateScreen(true));
}

TEST_F(PresenterCanvasTest, BadArgumentsAndADisposedCanvasAreRefused)
{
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
            EXPECT_EQ(c.nPosition, -1);
        }
    }

    // a canvas made by the factory draws nothing before it is set up
    const rtl::Reference<PresenterCanvas> xCanvas = new PresenterCanvas;
    EXPECT_THROW(xCanvas->clear(), lang::DisposedException);
    xCanvas->initialize({orv::Any(), orv::Any(), aShared, aCanvas, aWindow});
    xCanvas->fillPolyPolygon(Rect(0, 0, 10, 10), Identity(), PaneColour(1, 0, 0));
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
    mpPane->SetPosPixel(Point(0, 0)); // a disposed canvas no longer listens
}
