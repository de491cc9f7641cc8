// The slide sorter as a user meets it in its window: the grid it paints, clicks, modifier
// clicks, the rubber band, dragging slides to a new place, keys, scrolling, and following
// changes the document gets elsewhere. Input arrives as events posted to the frame's window.
#include <slidesorter/cache/pagecachemanager.hxx>
#include <slidesorter/controller/currentslidemanager.hxx>
#include <slidesorter/controller/properties.hxx>
#include <slidesorter/controller/selectionmanager.hxx>
#include <slidesorter/controller/slidefocustracker.hxx>
#include <slidesorter/controller/slidesortercontroller.hxx>
#include <slidesorter/model/slidesortermodel.hxx>
#include <slidesorter/slidesorter.hxx>
#include <slidesorter/slidesorterservice.hxx>
#include <slidesorter/slidesorterviewshell.hxx>
#include <slidesorter/view/pageobject.hxx>
#include <slidesorter/view/slidesorterview.hxx>

#include "viewframetest.hxx"
#include "slideorder.hxx"

#include <controller/drawcontroller.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>
#include <unoapi/unomodel.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/viewshellhint.hxx>
#include <viewshell/window.hxx>

#include <appframe/dispatch.hxx>
#include <appframe/request.hxx>
#include <awtbridge/orvhelper.hxx>
#include <com/tav/quor/awt/WindowEvent.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XFastPropertySet.hxx>
#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/event.hxx>
#include <guikit/help.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/scrbar.hxx>
#include <guikit/svapp.hxx>
#include <guikit/virdev.hxx>
#include <guikit/winrender.hxx>
#include <itemstore/brdcst.hxx>
#include <itemstore/items.hxx>
#include <runcommand.hxx>
#include <shapekit/svdhint.hxx>
#include <tempdir.hxx>
#include <uitools/colorcfg.hxx>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using qd::slidesorter::SlideSorterViewShell;
namespace controller = qd::slidesorter::controller;
namespace view = qd::slidesorter::view;

namespace
{
// The grid of a 1024 x 768 window: four columns of 192 x 144 previews.
constexpr long PREVIEW_LEFT = 32;
constexpr long PREVIEW_TOP = 9;
constexpr long COLUMN_PITCH = 236;
constexpr long ROW_PITCH = 193;
constexpr long PREVIEW_WIDTH = 192;
constexpr long PREVIEW_HEIGHT = 144;

Point centreOf(int nIndex)
{
    return Point(PREVIEW_LEFT + (nIndex % 4) * COLUMN_PITCH + PREVIEW_WIDTH / 2,
                 PREVIEW_TOP + (nIndex / 4) * ROW_PITCH + PREVIEW_HEIGHT / 2);
}

class HintCounter : public QfxListener
{
public:
    void Notify(QfxBroadcaster&, const QfxHint& rHint) override
    {
        if (const auto* pHint = dynamic_cast<const qd::ViewShellHint*>(&rHint))
            if (pHint->GetHintId() == qd::ViewShellHint::HINT_COMPLEX_MODEL_CHANGE_END)
                ++mnChangeEnds;
    }
    int mnChangeEnds = 0;
};

class SorterViewTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { qdtest::useModuleResources(); }
    void SetUp() override { Build(6, Size(1024, 768)); }
    void Build(int nSlides, const Size& rSize)
    {
        maDoc.CreateFirstPages();
        maDoc.StopWorkStartupDelay();
        for (int n = 1; n < nSlides; ++n)
            maDoc.InsertNewSlide(sal_uInt16(n - 1));
        for (int n = 0; n < nSlides; ++n)
            Slide(n).SetName(OUString(sal_Unicode(n < 6 ? 'A' + n : 'a' + n)));
        mpFrame = qdtest::makeShownFrame(maDocShell, rSize);
        ::Window* pPane = qdtest::makePane(&mpFrame->GetWindow(), Point(0, 0), rSize);
        mpBase = std::make_unique<qd::ViewShellBase>(mpFrame.get(), &maDoc);
        mpShell = SlideSorterViewShell::Create(mpFrame.get(), *mpBase, pPane, nullptr);
        ASSERT_TRUE(mpShell);
        mpShell->Init(true);
        mpShell->SetPosSizePixel(Point(0, 0), rSize);
        mpShell->ArrangeWindows();
        mpDispatcher = mpFrame->GetDispatcher();
        mpDispatcher->Push(*mpShell);
        mpDispatcher->Flush();
        settle();
    }
    void TearDown() override
    {
        mpDispatcher->Pop(*mpShell);
        mpDispatcher->Flush();
        mpShell.reset();
        mpBase.reset();
        mpFrame.reset();
        ::Window::ImplResetForTest();
        Application::ImplResetForTest();
    }

    qd::slidesorter::SlideSorter& Sorter() { return mpShell->GetSlideSorter(); }
    controller::SlideSorterController& Controller() { return Sorter().GetController(); }
    qd::Window& Win() { return *Sorter().GetContentWindow(); }
    QdPage& Slide(int n) { return *maDoc.GetQdPage(sal_uInt16(n), PK_STANDARD); }
    std::string Order()
    {
        std::string aOrder;
        for (int n = 0; n < maDoc.GetQdPageCount(PK_STANDARD); ++n)
            aOrder += Slide(n).GetRealName().toUtf8().getStr();
        return aOrder;
    }
    /** The names of the selected slides, as the sorter sees them. */
    std::string Selection()
    {
        std::string aNames;
        const auto pSelection = mpShell->GetPageSelection();
        for (QdPage* pPage : *pSelection)
            aNames += pPage->GetRealName().toUtf8().getStr();
        return aNames;
    }
    std::string Current()
    {
        const auto pCurrent = Controller().GetCurrentSlideManager()->GetCurrentSlide();
        return pCurrent ? pCurrent->GetPage()->GetRealName().toUtf8().getStr() : "-";
    }

    Point Top(const Point& rPixel)
    {
        return mpFrame->GetWindow().ScreenToOutputPixel(Win().OutputToScreenPixel(rPixel));
    }
    void Press(const Point& rPixel, sal_uInt16 nModifier = 0, sal_uInt16 nClicks = 1)
    {
        mpFrame->GetWindow().DispatchMouseButtonDown(
            MouseEvent(Top(rPixel), nClicks, 0, MOUSE_LEFT, nModifier));
    }
    void MoveTo(const Point& rPixel, sal_uInt16 nModifier = 0, sal_uInt16 nButtons = MOUSE_LEFT)
    {
        mpFrame->GetWindow().DispatchMouseMove(MouseEvent(Top(rPixel), 1, 0, nButtons, nModifier));
    }
    void Release(const Point& rPixel, sal_uInt16 nModifier = 0)
    {
        mpFrame->GetWindow().DispatchMouseButtonUp(
            MouseEvent(Top(rPixel), 1, 0, MOUSE_LEFT, nModifier));
        settle();
    }
    void Click(const Point& rPixel, sal_uInt16 nModifier = 0)
    {
        Press(rPixel, nModifier);
        Release(rPixel, nModifier);
    }
    void Key(sal_uInt16 nCode, sal_uInt16 nModifier = 0)
    {
        Win().GrabFocus();
        ::Window::PostKeyEvent(KeyEvent(0, KeyCode(nCode, nModifier)));
        settle();
    }
    void settle()
    {
        Application::Reschedule(true);
        mpDispatcher->ExecutePending();
        Application::ProcessPending();
    }
    /** The window as the toolkit composes it, after the previews had time to render. */
    Bitmap Render()
    {
        RenderWindow(mpFrame->GetWindow());
        for (int n = 0; n < 4; ++n)
        {
            Application::AdvanceTime(200);
            Application::ProcessPending();
        }
        return RenderWindow(mpFrame->GetWindow());
    }
    static Color PixelAt(Bitmap& rBitmap, const Point& rPixel)
    {
        BitmapReadAccess* pAccess = rBitmap.AcquireReadAccess();
        const Color aColor(pAccess ? Color(pAccess->GetColor(rPixel.Y(), rPixel.X())) : Color());
        rBitmap.ReleaseAccess(pAccess);
        return aColor;
    }

    // A document shell of the module's: previews are rendered through it.
    qd::DrawDocShell maDocShell;
    QdDrawDocument& maDoc = *maDocShell.GetDoc();
    std::unique_ptr<QfxViewFrame> mpFrame;
    std::unique_ptr<qd::ViewShellBase> mpBase;
    std::shared_ptr<SlideSorterViewShell> mpShell;
    QfxDispatcher* mpDispatcher = nullptr;
};
} // namespace

// The grid's geometry, the selection frame, the focus and the page numbers as pixels.
TEST_F(SorterViewTest, PaintsTheGridWithSelectionAndNumbers)
{
    for (int n = 0; n < 6; ++n)
        EXPECT_EQ(n, Sorter().GetView().GetPageIndexAtPoint(centreOf(n))) << n;
    EXPECT_EQ(-1, Sorter().GetView().GetPageIndexAtPoint(Point(PREVIEW_LEFT + 200, 50)))
        << "the gap between two previews";
    EXPECT_FALSE(Sorter().GetVerticalScrollBar()->IsVisible()) << "six slides fit";

    Click(centreOf(1));
    Bitmap aBitmap(Render());
    const Color aSelect(RGB_COLORDATA(0xFF, 0xC3, 0x50));
    struct Probe
    {
        Point aPixel;
        Color aColor;
        const char* pWhat;
    } aProbes[] = {
        {Point(PREVIEW_LEFT, PREVIEW_TOP), Color(COL_BLACK), "border of slide 1, top left"},
        {Point(PREVIEW_LEFT + PREVIEW_WIDTH - 1, PREVIEW_TOP + PREVIEW_HEIGHT - 1),
         Color(COL_BLACK), "border of slide 1, bottom right"},
        {Point(PREVIEW_LEFT + 96, PREVIEW_TOP + 72), Color(COL_WHITE), "the preview's page"},
        {Point(PREVIEW_LEFT + COLUMN_PITCH + 96, PREVIEW_TOP - 2), aSelect,
         "the frame above the selected slide 2"},
        {Point(PREVIEW_LEFT + COLUMN_PITCH + PREVIEW_WIDTH + 1, PREVIEW_TOP + 72), aSelect,
         "the frame right of slide 2"},
        {Point(PREVIEW_LEFT + 2 * COLUMN_PITCH + 96, PREVIEW_TOP - 2),
         qvtools::ColorConfig::GetDefaultColor(qvtools::APPBACKGROUND), "no frame above slide 3"},
    };
    for (const Probe& r : aProbes)
        EXPECT_EQ(r.aColor, PixelAt(aBitmap, r.aPixel)) << r.pWhat;
    // Page numbers stand left of each preview, in the text colour.
    for (int n : {0, 4})
    {
        const Point aCentre(centreOf(n));
        bool bInk = false;
        for (long x = aCentre.X() - 96 - 18; x < aCentre.X() - 96 - 2; ++x)
            for (long y = aCentre.Y() - 72; y < aCentre.Y() - 72 + 16; ++y)
                bInk |= PixelAt(aBitmap, Point(x, y)).GetLuminance() < 100;
        EXPECT_TRUE(bInk) << "the number of slide " << n + 1;
    }
}

// Each page object's primitives, in the order they are drawn.
TEST_F(SorterViewTest, PrimitivesFollowTheSlidesState)
{
    using Id = view::PrimitiveId;
    struct Case
    {
        bool bSelected, bFocused, bCache;
        std::vector<Id> aExpected;
    } aCases[] = {
        {false, false, false, {Id::Border, Id::FadeNameNumber}},
        {true, true, false, {Id::Select, Id::Border, Id::FadeNameNumber, Id::Focus}},
        {true, true, true, {Id::Select, Id::PageBitmap, Id::Border, Id::FadeNameNumber, Id::Focus}},
        {false, true, true, {Id::PageBitmap, Id::Border, Id::FadeNameNumber, Id::Focus}},
    };
    Slide(2).setTransitionType(1);
    Slide(2).SetExcluded(true);
    Render(); // the previews in the cache
    const auto pCache = Sorter().GetView().GetPreviewCache();
    for (const Case& r : aCases)
    {
        const auto pDescriptor = Sorter().GetModel().GetPageDescriptor(2);
        if (r.bSelected)
            pDescriptor->Select();
        else
            pDescriptor->Deselect();
        if (r.bFocused)
            pDescriptor->SetFocus();
        else
            pDescriptor->RemoveFocus();
        const view::PrimitiveSequence aSequence = view::CreatePageObjectPrimitives(
            Win(), *pDescriptor, Sorter().GetView().GetLayouter().GetPageObjectBox(2),
            r.bCache ? pCache.get() : nullptr);
        std::vector<Id> aIds;
        for (const auto& rPrimitive : aSequence)
            aIds.push_back(rPrimitive.meId);
        EXPECT_EQ(r.aExpected, aIds) << r.bSelected << r.bFocused << r.bCache;
        for (const auto& rPrimitive : aSequence)
            if (rPrimitive.meId == Id::FadeNameNumber)
            {
                EXPECT_EQ(3, rPrimitive.mnPageNumber);
                EXPECT_TRUE(rPrimitive.mbShowFadeSymbol);
                EXPECT_TRUE(rPrimitive.mbExcluded);
            }
    }
}

TEST(SorterPageNumbers, TheWidestNumberOfTheCountSetsTheRoom)
{
    VirtualDevice aDevice;
    aDevice.SetMapMode(MapMode(MAP_PIXEL));
    const struct
    {
        int nCount;
        const char16_t* pSample;
    } aCases[] = {{9, u"9"}, {10, u"99"}, {150, u"199"}, {200, u"999"}, {1000, u"9999"}};
    aDevice.SetFont(*view::FontProvider::Instance().GetFont(aDevice));
    for (const auto& r : aCases)
        EXPECT_EQ(aDevice.GetTextWidth(OUString(r.pSample)),
                  view::ComputePageNumberSize(aDevice, r.nCount).Width())
            << r.nCount;
    EXPECT_EQ(qd::slidesorter::model::Border(), view::ComputePageModelBorder(nullptr, 5));

    // Another zoom makes another font.
    const std::shared_ptr<Font> pFirst = view::FontProvider::Instance().GetFont(aDevice);
    EXPECT_EQ(pFirst, view::FontProvider::Instance().GetFont(aDevice));
    aDevice.SetMapMode(MapMode(MAP_100TH_MM));
    EXPECT_NE(pFirst, view::FontProvider::Instance().GetFont(aDevice));
}

// What clicks with and without modifiers leave selected, and which slide becomes current.
TEST_F(SorterViewTest, ClicksSelectAsTheModifiersSay)
{
    struct Step
    {
        int nSlide; // -1: the empty space below the grid
        sal_uInt16 nModifier;
        const char* pSelection;
        const char* pCurrent;
    } aSteps[] = {
        {1, 0, "B", "B"},
        {4, KEY_SHIFT, "BCDE", "B"}, // from the anchor to the slide
        {2, KEY_MOD1, "BDE", "B"},   // toggled off on release
        {5, KEY_MOD1, "BDEF", "B"},  // toggled on
        {3, 0, "D", "D"},            // a plain click on a selected slide keeps it alone
        {0, KEY_SHIFT, "ABCD", "D"}, // the anchor is D: backwards
        {-1, 0, "", "D"},            // empty space: nothing
    };
    for (const Step& r : aSteps)
    {
        SCOPED_TRACE(r.pSelection);
        Click(r.nSlide >= 0 ? centreOf(r.nSlide) : Point(500, 700), r.nModifier);
        EXPECT_EQ(r.pSelection, Selection());
        EXPECT_EQ(r.pCurrent, Current());
    }
}

TEST_F(SorterViewTest, TheRubberBandSelectsWhatItTouches)
{
    // From the empty space below the grid up over slides E and F.
    Press(Point(500, 500));
    MoveTo(Point(400, 400));
    EXPECT_TRUE(Sorter().GetView().GetOverlays().GetSelectionRectangleOverlay().IsShowing());
    MoveTo(Point(200, 300));
    Release(Point(200, 300));
    EXPECT_EQ("EF", Selection());
    EXPECT_FALSE(Sorter().GetView().GetOverlays().GetSelectionRectangleOverlay().IsShowing());

    // With shift the band toggles: over A, B, E and F the selected E and F go.
    Press(Point(500, 500), KEY_SHIFT);
    MoveTo(Point(400, 400), KEY_SHIFT);
    MoveTo(Point(100, 100), KEY_SHIFT);
    Release(Point(100, 100), KEY_SHIFT);
    EXPECT_EQ("AB", Selection());
}

// Slides dragged inside the window: the insertion bar follows, and the release moves them.
TEST_F(SorterViewTest, DraggingSelectedSlidesMovesThemWhereTheBarShows)
{
    Click(centreOf(0));
    Click(centreOf(1), KEY_SHIFT);
    ASSERT_EQ("AB", Selection());

    // Right of the centre of slide E (index 4): the bar stands between E and F.
    const Point aTarget(centreOf(4).X() + 40, centreOf(4).Y());
    Press(centreOf(1));
    MoveTo(Point(centreOf(1).X() + 30, centreOf(1).Y() + 30));
    MoveTo(aTarget);
    view::ViewOverlays& rOverlays = Sorter().GetView().GetOverlays();
    ASSERT_TRUE(rOverlays.GetSubstitutionOverlay().IsShowing());
    ASSERT_TRUE(rOverlays.GetInsertionIndicatorOverlay().IsShowing());
    EXPECT_EQ(5, rOverlays.GetInsertionIndicatorOverlay().GetInsertionPageIndex());
    Bitmap aBitmap(Render());
    // The bar stands in the gap after E, left of F's page number.
    const Color aBar(RGB_COLORDATA(0xFF, 0xC3, 0x50));
    EXPECT_EQ(aBar, PixelAt(aBitmap, Point(239, centreOf(4).Y())));
    EXPECT_NE(aBar, PixelAt(aBitmap, Point(239, centreOf(0).Y()))) << "not after A";
    Release(aTarget);
    EXPECT_FALSE(rOverlays.GetInsertionIndicatorOverlay().IsShowing());
    EXPECT_EQ("CDEABF", Order());
    EXPECT_EQ("AB", Selection()) << "the moved slides stay selected";

    // Dropped right behind itself, the selection stays where it is.
    Press(centreOf(3));
    MoveTo(Point(centreOf(3).X() + 30, centreOf(3).Y()));
    MoveTo(Point(centreOf(4).X() + 40, centreOf(4).Y()));
    Release(Point(centreOf(4).X() + 40, centreOf(4).Y()));
    EXPECT_EQ("CDEABF", Order());

    qdtest::ExpectSlideOrderReadByPython3Odf(maDoc, "CDEABF");
}

TEST_F(SorterViewTest, KeysMoveTheCurrentSlideAndEditTheSelection)
{
    Click(centreOf(1));
    struct Step
    {
        sal_uInt16 nCode, nModifier;
        const char* pCurrent;
        const char* pSelection;
    } aSteps[] = {
        {KEY_RIGHT, 0, "C", "C"}, {KEY_DOWN, 0, "D", "D"}, // one slide, not one row
        {KEY_UP, 0, "C", "C"},    {KEY_END, 0, "F", "F"},  {KEY_PAGEDOWN, 0, "F", "F"},
        {KEY_HOME, 0, "A", "A"},  {KEY_LEFT, 0, "A", "A"}, {KEY_SPACE, 0, "A", ""},
        {KEY_SPACE, 0, "A", "A"},
    };
    for (const Step& r : aSteps)
    {
        SCOPED_TRACE(r.nCode);
        Key(r.nCode, r.nModifier);
        EXPECT_EQ(r.pCurrent, Current());
        EXPECT_EQ(r.pSelection, Selection());
    }
    Key(KEY_DELETE);
    EXPECT_EQ("BCDEF", Order());
    Sorter().GetProperties()->SetUIReadOnly(true);
    Click(centreOf(0));
    Key(KEY_DELETE);
    EXPECT_EQ("BCDEF", Order()) << "a read-only sorter deletes nothing";
}

// Slides inserted, removed and changed elsewhere reach the sorter through the document.
TEST_F(SorterViewTest, FollowsTheDocumentChangedElsewhere)
{
    HintCounter aCounter;
    aCounter.StartListening(*mpShell);
    maDoc.InsertNewSlide(sal_uInt16(5));
    settle();
    EXPECT_EQ(7, Sorter().GetModel().GetPageCount());
    EXPECT_EQ(1, aCounter.mnChangeEnds) << "one model change for the slide and its notes page";

    Slide(6).SetName(u"G");
    Click(centreOf(6));
    EXPECT_EQ("G", Selection());

    // A removal: slide and notes page go, the pair completes the change.
    delete maDoc.RemovePage(sal_uInt16(2 * 4 + 2)); // slide E's notes page first
    delete maDoc.RemovePage(sal_uInt16(2 * 4 + 1));
    settle();
    EXPECT_EQ(6, Sorter().GetModel().GetPageCount());
    EXPECT_EQ("ABCDFG", Order());

    // A shape changed on a slide repaints it, from a preview rendered anew.
    Render();
    const sal_uInt32 nRepaints = Sorter().GetView().GetRepaintRequestCount();
    maDoc.Broadcast(QdrHint(HINT_OBJCHG, &Slide(1)));
    EXPECT_GT(Sorter().GetView().GetRepaintRequestCount(), nRepaints);
}

TEST_F(SorterViewTest, NestedModelChangeLocksPostProcessOnce)
{
    HintCounter aCounter;
    aCounter.StartListening(*mpShell);
    {
        controller::SlideSorterController::ModelChangeLock aOuter(Controller());
        {
            controller::SlideSorterController::ModelChangeLock aInner(Controller());
            Controller().PreModelChange();
            Controller().PreModelChange();
        }
        EXPECT_TRUE(Controller().IsPostModelChangePending());
        EXPECT_EQ(0, aCounter.mnChangeEnds);
    }
    EXPECT_FALSE(Controller().IsPostModelChangePending());
    EXPECT_EQ(1, aCounter.mnChangeEnds);
}

namespace
{
class SorterScrollTest : public SorterViewTest
{
protected:
    // The frame view's four slides per row, in five rows.
    void SetUp() override { Build(20, Size(1024, 400)); }
    long Thumb() { return Sorter().GetVerticalScrollBar()->GetThumbPos(); }
};
} // namespace

TEST_F(SorterScrollTest, ManySlidesScrollByWheelKeysAndDraggingAtTheEdge)
{
    ScrollBar& rBar = *Sorter().GetVerticalScrollBar();
    EXPECT_TRUE(rBar.IsVisible());
    EXPECT_FALSE(Sorter().GetHorizontalScrollBar()->IsVisible());
    EXPECT_EQ(0, Thumb());
    EXPECT_EQ(0, Sorter().GetView().GetVisiblePageRange().first);
    Click(centreOf(0));
    Render();
    EXPECT_EQ(0, Thumb()) << "the first row is visible already";

    // The wheel scrolls; with control it is swallowed.
    const CommandWheelData aDown(-120, -1, 3, COMMAND_WHEEL_SCROLL, 0);
    EXPECT_TRUE(
        Controller().Command(CommandEvent(Point(100, 100), COMMAND_WHEEL, true, &aDown), &Win()));
    const long nAfterWheel = Thumb();
    EXPECT_GT(nAfterWheel, 0);
    const CommandWheelData aZoom(-120, -1, 3, COMMAND_WHEEL_SCROLL, KEY_MOD1);
    EXPECT_TRUE(
        Controller().Command(CommandEvent(Point(100, 100), COMMAND_WHEEL, true, &aZoom), &Win()));
    EXPECT_EQ(nAfterWheel, Thumb());

    // End makes the last slide current, and the next paint shows it.
    Key(KEY_END);
    Render();
    EXPECT_EQ("t", Current());
    EXPECT_EQ(19, Sorter().GetView().GetVisiblePageRange().second);
    const long nAtEnd = Thumb();
    EXPECT_GT(nAtEnd, nAfterWheel);

    // Home and a rubber band dragged to the bottom edge: the window scrolls down by itself.
    Key(KEY_HOME);
    Render();
    EXPECT_EQ(0, Thumb());
    const long nBottom = Win().GetOutputSizePixel().Height() - 1;
    Press(Point(Win().GetOutputSizePixel().Width() - 5, 20));
    MoveTo(Point(Win().GetOutputSizePixel().Width() - 6, 40));
    MoveTo(Point(Win().GetOutputSizePixel().Width() - 6, nBottom));
    EXPECT_GT(Thumb(), 0);
    const long nScrolled = Thumb();
    Application::AdvanceTime(60);
    Application::ProcessPending();
    EXPECT_GT(Thumb(), nScrolled) << "the step repeats once on the timer";
    Release(Point(Win().GetOutputSizePixel().Width() - 6, nBottom));
}

// The frame controller's selection while the slide sorter is the main view.
TEST_F(SorterViewTest, TheFrameControllerSelectsSlidesThroughTheSortersSubController)
{
    namespace orv = com::tav::quor::orv;
    namespace drawing = com::tav::quor::drawing;
    // The window's controller, as the framework makes it.
    const rtl::Reference<qd::DrawController> xController(new qd::DrawController(*mpBase));
    qd::DrawController* pController = xController.get();
    const orv::Reference<orv::XInterface> xSub = mpShell->CreateSubController();
    ASSERT_TRUE(xSub.is());
    pController->SetSubController(xSub);
    const auto page = [this](int n)
    { return orv::Reference<drawing::XDrawPage>(Slide(n).getOrvPage(), orv::QUERY); };
    ASSERT_TRUE(page(0).is());

    const struct
    {
        orv::Any aSelection;
        const char* pSelected;
    } aCases[] = {
        {orv::Any(orv::Sequence<orv::Reference<drawing::XDrawPage>>{page(0), page(2)}), "AC"},
        {orv::Any(orv::Sequence<orv::Reference<drawing::XDrawPage>>{page(5)}), "F"},
        {orv::Any(OUString(u"no pages")), ""},
        {orv::Any(), ""},
    };
    for (const auto& r : aCases)
    {
        SCOPED_TRACE(r.pSelected);
        Click(centreOf(3)); // a selection the call replaces
        EXPECT_TRUE(pController->select(r.aSelection));
        EXPECT_EQ(r.pSelected, Selection());
    }

    pController->select(
        orv::Any(orv::Sequence<orv::Reference<drawing::XDrawPage>>{page(1), page(4)}));
    orv::Sequence<orv::Reference<orv::XInterface>> aSelection;
    ASSERT_TRUE(pController->getSelection() >>= aSelection);
    ASSERT_EQ(2, aSelection.getLength());
    EXPECT_EQ(orv::Reference<orv::XInterface>(page(1), orv::QUERY), aSelection[0]);
    EXPECT_EQ(orv::Reference<orv::XInterface>(page(4), orv::QUERY), aSelection[1]);

    // The sorter has no current page for the controller, and no view properties.
    EXPECT_FALSE(pController->getCurrentPage().is());
    const orv::Reference<com::tav::quor::beans::XFastPropertySet> xFast(xSub, orv::QUERY);
    EXPECT_THROW(xFast->getFastPropertyValue(2), com::tav::quor::beans::UnknownPropertyException);
    pController->SetSubController({});
    xController->dispose();

    // Only the main view shell has one.
    mpShell->SetIsMainViewShell(false);
    EXPECT_FALSE(mpShell->CreateSubController().is());
    mpShell->SetIsMainViewShell(true);
}

TEST_F(SorterViewTest, CommandsInsertSlidesChooseTheToolAndSetTheColumns)
{
    const auto run = [this](const char16_t* pCommand)
    {
        mpDispatcher->Execute(OUString(pCommand), QFX_CALLMODE_SYNCHRON);
        const QfxDispatchError eError = mpDispatcher->GetLastError();
        settle();
        return eError;
    };
    EXPECT_EQ(QfxDispatchError::Disabled, run(u".orv:DuplicatePage")) << "nothing selected";
    Click(centreOf(1));
    ASSERT_EQ(QfxDispatchError::None, run(u".orv:InsertPage"));
    ASSERT_EQ(7, maDoc.GetQdPageCount(PK_STANDARD));
    EXPECT_EQ(7, Sorter().GetModel().GetPageCount());
    EXPECT_EQ("AB", Order().substr(0, 2));
    EXPECT_EQ("CDEF", Order().substr(Order().size() - 4));
    // The new slide, third now, is the one selected and current.
    const auto pSelection = mpShell->GetPageSelection();
    ASSERT_EQ(1u, pSelection->size());
    EXPECT_EQ(&Slide(2), pSelection->front());
    EXPECT_EQ(&Slide(2), Controller().GetCurrentSlideManager()->GetCurrentSlide()->GetPage());

    Click(centreOf(6));
    ASSERT_EQ(QfxDispatchError::None, run(u".orv:DuplicatePage"));
    EXPECT_EQ(8, Sorter().GetModel().GetPageCount());
    EXPECT_EQ(&Slide(7), mpShell->GetPageSelection()->front()) << "after the copied slide";

    // The selection tool is the sorter's own function, made anew.
    const qd::FunctionReference xBefore = mpShell->GetCurrentFunction();
    ASSERT_EQ(QfxDispatchError::None, run(u".orv:SelectObject"));
    ASSERT_TRUE(mpShell->GetCurrentFunction());
    EXPECT_NE(xBefore, mpShell->GetCurrentFunction());
    EXPECT_EQ(mpShell->GetCurrentFunction(), mpShell->GetOldFunction());
    const QfxPoolItem* pState = nullptr;
    ASSERT_EQ(QFX_ITEM_SET, mpDispatcher->QueryState(10128, pState));
    EXPECT_TRUE(dynamic_cast<const QfxBoolItem&>(*pState).GetValue());

    // Two slides per row, as the command says.
    const QfxUInt16Item aTwo(27284, 2);
    mpDispatcher->Execute(27284, QFX_CALLMODE_SYNCHRON, {&aTwo});
    EXPECT_EQ(2, Sorter().GetView().GetLayouter().GetColumnCount());
    ASSERT_EQ(QFX_ITEM_SET, mpDispatcher->QueryState(27284, pState));
    EXPECT_EQ(2, dynamic_cast<const QfxUInt16Item&>(*pState).GetValue());
}

// The slide sorter as a component in a window it is given, as a task pane holds it.
TEST_F(SorterViewTest, TheServicePutsASlideSorterIntoTheWindowItIsGiven)
{
    namespace orv = com::tav::quor::orv;
    using qd::slidesorter::SlideSorterService;
    const rtl::Reference<SlideSorterService> xService(new SlideSorterService);

    // Before initialize: the defaults of a service without a slide sorter.
    EXPECT_TRUE(xService->getIsOrientationVertical());
    EXPECT_TRUE(xService->getIsSuspendPreviewUpdatesDuringFullScreenPresentation());
    EXPECT_TRUE(xService->getIsUIReadOnly());
    EXPECT_FALSE(xService->getIsShowSelection());
    EXPECT_FALSE(xService->getIsHighlightCurrentSlide());
    EXPECT_EQ(0, xService->getSelectionColor());
    EXPECT_FALSE(xService->getDocumentSlides().is());
    try
    {
        xService->initialize({orv::Any(), orv::Any()});
        ADD_FAILURE() << "two arguments were taken";
    }
    catch (const orv::RuntimeException& e)
    {
        EXPECT_EQ(OUString(u"SlideSorterService: invalid number of arguments"), e.Message);
    }

    // A pane of its own beside the shell's, in the same frame.
    auto* pPane = qdtest::makePane(&mpFrame->GetWindow(), Point(0, 0), Size(300, 700));
    const rtl::Reference<qd::DrawController> xController(new qd::DrawController(*mpBase));
    xService->initialize({orv::Any(),
                          orv::Any(orv::Reference<orv::XInterface>(
                              static_cast<cppo::OWeakObject*>(xController.get()))),
                          orv::Any(ZAVOrvHelper::GetInterface(pPane))});
    qd::slidesorter::SlideSorter* pSorter = xService->GetSlideSorter();
    ASSERT_NE(nullptr, pSorter);
    EXPECT_FALSE(pSorter->IsLayoutPending());
    EXPECT_EQ(nullptr, pSorter->GetViewShell());
    EXPECT_EQ(6, xService->getDocumentSlides()->getCount());
    EXPECT_TRUE(xService->getIsShowSelection());
    EXPECT_FALSE(xService->getIsUIReadOnly());
    EXPECT_EQ(sal_Int32(0xDB782D), xService->getSelectionColor());
    // A narrow pane: one column; the window follows the pane's new size.
    EXPECT_EQ(1, pSorter->GetView().GetLayouter().GetColumnCount());
    pPane->SetPosSizePixel(Point(0, 0), Size(700, 700));
    xService->windowResized({});
    EXPECT_LT(1, pSorter->GetView().GetLayouter().GetColumnCount());

    // Input reaches the selection function through the sorter's own window.
    qd::Window& rContent = *pSorter->GetContentWindow();
    const Point aSlide2 =
        rContent.LogicToPixel(pSorter->GetView().GetLayouter().GetPageObjectBox(1).Center());
    rContent.MouseButtonDown(MouseEvent(aSlide2, 1, 0, MOUSE_LEFT));
    rContent.MouseButtonUp(MouseEvent(aSlide2, 1, 0, MOUSE_LEFT));
    settle();
    EXPECT_EQ(1, pSorter->GetController().GetSelectionTracker().GetSelectedPageCount());
    EXPECT_EQ(&Slide(1),
              xService->getCurrentPage().is()
                  ? pSorter->GetController().GetCurrentSlideManager()->GetCurrentSlide()->GetPage()
                  : nullptr);

    // Highlighting the current slide widens the room round every preview.
    const long nBorder = pSorter->GetModel().GetPageDescriptor(0)->GetModelBorder().nLeft;
    xService->setIsHighlightCurrentSlide(true);
    settle();
    EXPECT_TRUE(xService->getIsHighlightCurrentSlide());
    EXPECT_GT(pSorter->GetModel().GetPageDescriptor(0)->GetModelBorder().nLeft, nBorder);

    xService->dispose();
    try
    {
        xService->getIsShowSelection();
        ADD_FAILURE() << "a disposed service answered";
    }
    catch (const com::tav::quor::lang::DisposedException& e)
    {
        EXPECT_EQ(OUString(u"SlideSorterService object has already been disposed"), e.Message);
    }
    xController->dispose();
}

// The quick help over a slide names it, as it was named elsewhere; long names are cut.
TEST_F(SorterViewTest, QuickHelpNamesTheSlideUnderThePointer)
{
    Help::EnableQuickHelp();
    const struct
    {
        const char16_t* pName;
        const char16_t* pShown;
    } aCases[] = {
        {u"Results", u"Results"},
        {u"Twenty-nine characters long..", u"Twenty-nine characters long.."},
        {u"Thirty characters make it cut!", u"Thirty characters make it c..."},
        {u"A name of forty characters for the help!", u"A name of forty characters ..."},
    };
    for (const auto& r : aCases)
    {
        SCOPED_TRACE(OUString(r.pName).toUtf8().getStr());
        Slide(3).SetName(OUString(r.pName));
        Help::ImplResetForTest();
        Help::EnableQuickHelp();
        const Point aScreen(Win().OutputToScreenPixel(centreOf(3)));
        EXPECT_TRUE(mpShell->RequestHelp(HelpEvent(aScreen, HELPMODE_QUICK), &Win()));
        ASSERT_EQ(1u, Help::GetShown().size());
        EXPECT_EQ(OUString(r.pShown), Help::GetShown().back().aText);
    }
    Help::ImplResetForTest();
    EXPECT_TRUE(mpShell->RequestHelp(
        HelpEvent(Win().OutputToScreenPixel(Point(500, 700)), HELPMODE_QUICK), &Win()));
    EXPECT_TRUE(Help::GetShown().empty()) << "no slide there";
}

// The window's focus shows the focused slide; changed settings make new previews and fonts.
TEST_F(SorterViewTest, FocusAndChangedSettingsReachTheSlideSorter)
{
    controller::SlideFocusTracker& rFocus = Controller().GetFocusTracker();
    ::Window* pOther = qdtest::makePane(&mpFrame->GetWindow(), Point(0, 0), Size(10, 10));
    pOther->GrabFocus();
    EXPECT_FALSE(rFocus.IsFocusShowing());
    Win().GrabFocus();
    EXPECT_TRUE(rFocus.IsFocusShowing());
    pOther->GrabFocus();
    EXPECT_FALSE(rFocus.IsFocusShowing());

    Render();
    const std::shared_ptr<Font> pFont = view::FontProvider::Instance().GetFont(Win());
    const auto pCache = Sorter().GetView().GetPreviewCache();
    const sal_uInt32 nRepaints = Sorter().GetView().GetRepaintRequestCount();
    DataChangedEvent aChanged(DATACHANGED_SETTINGS);
    Application::NotifyAllWindows(aChanged);
    EXPECT_GT(Sorter().GetView().GetRepaintRequestCount(), nRepaints);
    EXPECT_NE(pCache, Sorter().GetView().GetPreviewCache()) << "a cache made anew";
    EXPECT_NE(pFont, view::FontProvider::Instance().GetFont(Win()));
}

// Into master mode and back: the slides selected and current before come back.
TEST_F(SorterViewTest, MasterModeAndBackRestoresSelectionAndCurrentSlide)
{
    Click(centreOf(2));
    Click(centreOf(1), KEY_MOD1);
    Click(centreOf(3), KEY_MOD1);
    ASSERT_EQ("BCD", Selection());
    Click(centreOf(2), KEY_MOD1);
    ASSERT_EQ("BD", Selection());
    ASSERT_EQ("C", Current());

    Controller().PrepareEditModeChange();
    EXPECT_TRUE(Controller().ChangeEditMode(true));
    Controller().FinishEditModeChange();
    EXPECT_EQ(qd::slidesorter::model::SlideSorterModel::EM_MASTERPAGE,
              Sorter().GetModel().GetEditMode());
    EXPECT_EQ(maDoc.GetMasterQdPageCount(PK_STANDARD), Sorter().GetModel().GetPageCount());
    EXPECT_FALSE(Controller().ChangeEditMode(true)) << "already there";

    Controller().PrepareEditModeChange();
    EXPECT_TRUE(Controller().ChangeEditMode(false));
    Controller().FinishEditModeChange();
    settle();
    EXPECT_EQ(6, Sorter().GetModel().GetPageCount());
    EXPECT_EQ("BD", Selection());
    EXPECT_EQ("C", Current());
}

// ModifyPage renames the sorter's current slide; its quick help tells the new name.
TEST_F(SorterViewTest, ModifyPageRenamesTheCurrentSlide)
{
    Click(centreOf(4));
    QfxRequest aRequest(27046, QFX_CALLMODE_SYNCHRON, mpDispatcher->GetPool());
    aRequest.AppendItem(QfxStringItem(27225, u"Summary"));
    aRequest.AppendItem(QfxUInt32Item(27226, 1));
    aRequest.AppendItem(QfxBoolItem(27227, true));
    aRequest.AppendItem(QfxBoolItem(27228, true));
    mpDispatcher->Execute(aRequest);
    settle();
    EXPECT_EQ(OUString(u"Summary"), Slide(4).GetRealName());
    EXPECT_EQ("ABCDSummaryF", Order());
    Help::ImplResetForTest();
    Help::EnableQuickHelp();
    mpShell->RequestHelp(HelpEvent(Win().OutputToScreenPixel(centreOf(4)), HELPMODE_QUICK), &Win());
    ASSERT_EQ(1u, Help::GetShown().size());
    EXPECT_EQ(OUString(u"Summary"), Help::GetShown().back().aText);
    Help::ImplResetForTest();
}

// A context menu over the gap after a slide, with nothing selected, leaves that slide
// selected; with a selection it stays.
TEST_F(SorterViewTest, AContextMenuWithoutSelectionSelectsTheSlideBeforeThePointer)
{
    Controller().GetSelectionTracker().DeselectAll();
    const Point aAfterC(centreOf(2).X() + 110, centreOf(2).Y());
    EXPECT_TRUE(Controller().Command(CommandEvent(aAfterC, COMMAND_CONTEXTMENU, true), &Win()));
    EXPECT_EQ("C", Selection());
    EXPECT_FALSE(Sorter().GetView().GetOverlays().GetInsertionIndicatorOverlay().IsShowing());
    EXPECT_FALSE(Controller().IsContextMenuOpen());

    Click(centreOf(4));
    EXPECT_TRUE(Controller().Command(CommandEvent(centreOf(0), COMMAND_CONTEXTMENU, true), &Win()));
    EXPECT_EQ("E", Selection());
    // One from the keyboard, at the focused slide, keeps the selection too.
    EXPECT_TRUE(Controller().Command(CommandEvent(Point(), COMMAND_CONTEXTMENU), &Win()));
    EXPECT_EQ("E", Selection());
}

// Between a slide and its notes page the document is not settled: the sorter waits.
TEST_F(SorterViewTest, AHalfInsertedSlideLeavesTheSorterAlone)
{
    HintCounter aCounter;
    aCounter.StartListening(*mpShell);
    QdrPage* pNotes = maDoc.RemovePage(sal_uInt16(2 * 5 + 2)); // slide F's notes page
    ASSERT_NE(nullptr, pNotes);
    ASSERT_EQ(0, maDoc.GetPageCount() % 2);
    Controller().HandleModelChange();
    settle();
    EXPECT_EQ(0, aCounter.mnChangeEnds);
    EXPECT_FALSE(Controller().IsPostModelChangePending());
    maDoc.InsertPage(pNotes, sal_uInt16(2 * 5 + 2));
    settle();
    EXPECT_EQ(1, aCounter.mnChangeEnds) << "once the pair is whole again";
    EXPECT_EQ(6, Sorter().GetModel().GetPageCount());
}

// An empty area lays nothing out: the layout stays pending until the window has a size.
TEST_F(SorterViewTest, AnEmptyAreaLeavesTheLayoutPending)
{
    namespace orv = com::tav::quor::orv;
    auto* pPane = qdtest::makePane(&mpFrame->GetWindow(), Point(0, 0), Size(0, 500));
    const rtl::Reference<qd::DrawController> xController(new qd::DrawController(*mpBase));
    const rtl::Reference<qd::slidesorter::SlideSorterService> xService(
        new qd::slidesorter::SlideSorterService);
    xService->initialize({orv::Any(),
                          orv::Any(orv::Reference<orv::XInterface>(
                              static_cast<cppo::OWeakObject*>(xController.get()))),
                          orv::Any(ZAVOrvHelper::GetInterface(pPane))});
    qd::slidesorter::SlideSorter* pSorter = xService->GetSlideSorter();
    ASSERT_NE(nullptr, pSorter);
    EXPECT_TRUE(pSorter->IsLayoutPending());
    pSorter->ArrangeGUIElements(Point(0, 0), Size(400, 0));
    EXPECT_TRUE(pSorter->IsLayoutPending());
    pPane->SetPosSizePixel(Point(0, 0), Size(400, 500));
    xService->windowResized({});
    EXPECT_FALSE(pSorter->IsLayoutPending());
    xService->dispose();
    xController->dispose();
}
