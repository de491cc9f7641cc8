// The slide sorter as a user meets it in its window: the grid it paints, clicks, modifier
// clicks, the rubber band, dragging slides to a new place, keys, scrolling, and following
// changes the document gets elsewhere. Input arrives as events posted to the frame's window.
#include <previewcache/pagecachemanager.hxx>
#include <slidesorter/controller/animator.hxx>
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
#include <view/qdxfer.hxx>
#include <viewshell/window.hxx>
#include <modulebase/optsitem.hxx>
#include <slideshow/slideshow.hxx>

#include <appframe/dispatch.hxx>
#include <appframe/request.hxx>
#include <awtbridge/orvhelper.hxx>
#include <com/tav/quor/awt/WindowEvent.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XFastPropertySet.hxx>
#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/button.hxx>
#include <guikit/dialog.hxx>
#include <guikit/edit.hxx>
#include <guikit/event.hxx>
#include <guikit/help.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/menu.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/scrbar.hxx>
#include <guikit/svapp.hxx>
#include <guikit/virdev.hxx>
#include <guikit/winrender.hxx>
#include <itemstore/brdcst.hxx>
#include <itemstore/items.hxx>
#include <office/bootstrap.hxx>
#include <office/context.hxx>
#include <popupscript.hxx>
#include <runcommand.hxx>
#include <shapekit/namedlg.hxx>
#include <shapekit/svdhint.hxx>
#include <tempdir.hxx>
#include <uitools/colorcfg.hxx>
#include <uitools/transfer.hxx>

#include <gtest/gtest.h>

#include <algorithm>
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
    /** The slides are named by the names' letters, one each, beyond the first six by the
        letters from 'g' on. */
    static void MakeSlides(QdDrawDocument& rDoc, int nSlides, const char* pNames = "ABCDEF")
    {
        rDoc.CreateFirstPages();
        rDoc.StopWorkStartupDelay();
        for (int n = 1; n < nSlides; ++n)
            rDoc.InsertNewSlide(sal_uInt16(n - 1));
        const int nNamed = int(std::char_traits<char>::length(pNames));
        for (int n = 0; n < nSlides; ++n)
            rDoc.GetQdPage(sal_uInt16(n), PK_STANDARD)
                ->SetName(OUString(sal_Unicode(n < nNamed ? pNames[n] : 'a' + n)));
    }
    /** A slide sorter as the main view shell of the frame, on top of its dispatcher. */
    static std::shared_ptr<SlideSorterViewShell>
    ShowSorter(QfxViewFrame& rFrame, qd::ViewShellBase& rBase, const Size& rSize)
    {
        ::Window* pPane = qdtest::makePane(&rFrame.GetWindow(), Point(0, 0), rSize);
        std::shared_ptr<SlideSorterViewShell> pShell =
            SlideSorterViewShell::Create(&rFrame, rBase, pPane, nullptr);
        if (!pShell)
            return nullptr;
        pShell->Init(true);
        pShell->SetPosSizePixel(Point(0, 0), rSize);
        pShell->ArrangeWindows();
        rFrame.GetDispatcher()->Push(*pShell);
        rFrame.GetDispatcher()->Flush();
        return pShell;
    }
    void Build(int nSlides, const Size& rSize)
    {
        MakeSlides(maDoc, nSlides);
        mpFrame = qdtest::makeShownFrame(maDocShell, rSize);
        mpBase = std::make_unique<qd::ViewShellBase>(mpFrame.get(), &maDoc);
        mpShell = ShowSorter(*mpFrame, *mpBase, rSize);
        ASSERT_TRUE(mpShell);
        mpDispatcher = mpFrame->GetDispatcher();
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

// The footer a slide shows belongs to its master, its text and visibility to the slide: a
// change of them repaints the slide's preview.
TEST_F(SorterViewTest, AHeaderAndFooterChangeRepaintsTheSlidesPreview)
{
    Render();
    const sal_uInt32 nRepaints = Sorter().GetView().GetRepaintRequestCount();
    qd::HeaderFooterSettings aSettings = Slide(2).getHeaderFooterSettings();
    aSettings.footerVisible = true;
    aSettings.footerText = u"Quarterly figures";
    Slide(2).setHeaderFooterSettings(aSettings);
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
    // The menu closes without a choice.
    PopupMenu::SetScript([](PopupMenu&) { return sal_uInt16(0); });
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
    PopupMenu::ResetScript();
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

namespace
{
/** The command's state: whether it is enabled, and its bool value when it has one. */
struct CommandState
{
    bool bEnabled;
    int nValue; // -1: no bool item
};

CommandState stateOf(QfxDispatcher& rDispatcher, sal_uInt16 nSlot)
{
    const QfxPoolItem* pState = nullptr;
    const QfxItemState eState = rDispatcher.QueryState(nSlot, pState);
    const auto* pBool = dynamic_cast<const QfxBoolItem*>(pState);
    return {eState != QFX_ITEM_DISABLED, eState == QFX_ITEM_SET && pBool ? pBool->GetValue() : -1};
}

/** The user finds the old name in the name dialog, types the new one and leaves the dialog
    with the button. */
void typeIntoNameDialog(const char16_t* pOldName, const char16_t* pName, short nButton,
                        bool* pOkEnabled = nullptr)
{
    DialogScript::Push(
        [pOldName, pName, nButton, pOkEnabled](Dialog& rDialog)
        {
            Edit* pEdit = rDialog.GetControl<Edit>(QvxNameDialog::ED_NAME);
            ASSERT_NE(nullptr, pEdit);
            EXPECT_EQ("59897", pEdit->GetHelpId());
            EXPECT_EQ(OUString(pOldName), pEdit->GetText()) << "the slide's own name";
            pEdit->SetText(OUString(pName));
            pEdit->Modify();
            if (pOkEnabled)
                *pOkEnabled = rDialog.GetControl<OKButton>(QvxNameDialog::BTN_OK)->IsEnabled();
            rDialog.EndDialog(nButton);
        });
}
} // namespace

// RenamePage opens the name dialog for the one selected slide; a free name renames the slide
// and its notes page in one undo step, a used one is refused and the OK button says so.
TEST_F(SorterViewTest, RenamePageRenamesTheSelectedSlideThroughTheNameDialog)
{
    DialogScript::Reset();
    Click(centreOf(1));
    Click(centreOf(3), KEY_MOD1);
    EXPECT_FALSE(stateOf(*mpDispatcher, 27268).bEnabled) << "two selected";
    Click(centreOf(2));
    ASSERT_TRUE(stateOf(*mpDispatcher, 27268).bEnabled);

    bool bOkEnabled = true;
    typeIntoNameDialog(u"C", u"A", RET_OK, &bOkEnabled);
    mpDispatcher->Execute(OUString(u".orv:RenamePage"), QFX_CALLMODE_SYNCHRON);
    settle();
    EXPECT_FALSE(bOkEnabled) << "another slide's name";
    EXPECT_EQ("ABCDEF", Order());
    ASSERT_FALSE(DialogScript::GetShown().empty());
    EXPECT_EQ(OUString(u"Rename Slide"), DialogScript::GetShown().back());

    typeIntoNameDialog(u"C", u"Results", RET_OK, &bOkEnabled);
    mpDispatcher->Execute(OUString(u".orv:RenamePage"), QFX_CALLMODE_SYNCHRON);
    settle();
    EXPECT_TRUE(bOkEnabled);
    EXPECT_EQ("ABResultsDEF", Order());
    EXPECT_EQ(OUString(u"Results"), maDoc.GetQdPage(2, PK_NOTES)->GetRealName());
    qdtest::ExpectSlideOrderReadByPython3Odf(maDoc, "ABResultsDEF");

    typeIntoNameDialog(u"Results", u"Dropped", RET_CANCEL);
    mpDispatcher->Execute(OUString(u".orv:RenamePage"), QFX_CALLMODE_SYNCHRON);
    settle();
    EXPECT_EQ("ABResultsDEF", Order());
    EXPECT_FALSE(DialogScript::HasPending());

    maDoc.GetQdrUndoManager()->Undo();
    EXPECT_EQ("ABCDEF", Order());
    EXPECT_EQ(OUString(u"C"), maDoc.GetQdPage(2, PK_NOTES)->GetRealName());

    // Straight to the rename: a used name, an empty one and a slide that is not there fail.
    EXPECT_FALSE(mpShell->RenameSlide(2, u"E"));
    EXPECT_FALSE(mpShell->RenameSlide(2, OUString()));
    EXPECT_FALSE(mpShell->RenameSlide(17, u"Nowhere"));
    EXPECT_EQ("ABCDEF", Order());
    EXPECT_TRUE(mpShell->RenameSlide(5, u"Summary"));
    EXPECT_EQ("ABCDESummary", Order());
    DialogScript::Reset();
}

// In master mode the rename goes to the master's layout, which its slides follow; undo puts it
// back.
TEST_F(SorterViewTest, RenamingAMasterRenamesItsLayout)
{
    Controller().PrepareEditModeChange();
    ASSERT_TRUE(Controller().ChangeEditMode(true));
    Controller().FinishEditModeChange();
    settle();
    const OUString aOld = maDoc.GetMasterQdPage(0, PK_STANDARD)->GetName();
    ASSERT_TRUE(mpShell->RenameSlide(0, u"Corporate"));
    EXPECT_EQ(OUString(u"Corporate"), maDoc.GetMasterQdPage(0, PK_STANDARD)->GetName());
    EXPECT_TRUE(Slide(3).GetLayoutName().startsWith(u"Corporate~LT~")) << Slide(3).GetLayoutName();
    EXPECT_FALSE(mpShell->RenameSlide(0, u"B")) << "a slide's name";

    maDoc.GetQdrUndoManager()->Undo();
    EXPECT_EQ(aOld, maDoc.GetMasterQdPage(0, PK_STANDARD)->GetName());
    EXPECT_TRUE(Slide(3).GetLayoutName().startsWith(aOld + u"~LT~"));
    maDoc.GetQdrUndoManager()->Redo();
    EXPECT_EQ(OUString(u"Corporate"), maDoc.GetMasterQdPage(0, PK_STANDARD)->GetName());
}

// The control commands: output qualities with their states, the search dialog flag, a
// changed locale, and the commands that only show state.
TEST_F(SorterViewTest, ControlCommandsSetTheOutputQualityAndToggleTheSearchFlag)
{
    const struct
    {
        const char16_t* pCommand;
        sal_uInt16 nSlot;
        sal_uInt32 nDrawMode;
    } aQualities[] = {
        {u".orv:OutputQualityGrayscale", 27367, 0x364},
        {u".orv:OutputQualityBlackWhite", 27368, 0x1200105},
        {u".orv:OutputQualityContrast", 27400, 0x1E000000},
        {u".orv:OutputQualityColor", 27366, 0},
    };
    for (const auto& r : aQualities)
    {
        SCOPED_TRACE(OUString(r.pCommand).toUtf8().getStr());
        mpDispatcher->Execute(OUString(r.pCommand), QFX_CALLMODE_SYNCHRON);
        EXPECT_EQ(QfxDispatchError::None, mpDispatcher->GetLastError());
        EXPECT_EQ(r.nDrawMode, Win().GetDrawMode());
        for (const auto& rOther : aQualities)
            EXPECT_EQ(rOther.nSlot == r.nSlot ? 1 : 0, stateOf(*mpDispatcher, rOther.nSlot).nValue)
                << rOther.nSlot;
    }
    // A mode no command sets counts as colour.
    Win().SetDrawMode(0x2);
    EXPECT_EQ(1, stateOf(*mpDispatcher, 27366).nValue);

    const bool bFlag = GetSearchDialogFlag();
    mpShell->SetIsMainViewShell(false);
    ASSERT_TRUE(stateOf(*mpDispatcher, 5961).bEnabled);
    mpDispatcher->Execute(OUString(u".orv:SearchDialog"), QFX_CALLMODE_SYNCHRON);
    EXPECT_NE(bFlag, GetSearchDialogFlag());
    mpDispatcher->Execute(OUString(u".orv:SearchDialog"), QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(bFlag, GetSearchDialogFlag()) << "twice is back";
    mpShell->SetIsMainViewShell(true);
    EXPECT_FALSE(stateOf(*mpDispatcher, 5961).bEnabled) << "the sorter as main view";

    const sal_uInt32 nRepaints = Sorter().GetView().GetRepaintRequestCount();
    mpDispatcher->Execute(OUString(u".orv:OptionsLocaleChanged"), QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(QfxDispatchError::None, mpDispatcher->GetLastError());
    EXPECT_GT(Sorter().GetView().GetRepaintRequestCount(), nRepaints);
    EXPECT_FALSE(stateOf(*mpDispatcher, 5508).bEnabled) << "no reload without the frame's";
    EXPECT_FALSE(stateOf(*mpDispatcher, 27003).bEnabled) << "no paste special";
}

// AssignLayout gives the slide of the index the layout; a layout no page takes changes nothing.
TEST_F(SorterViewTest, AssignLayoutGivesTheSlideOfTheIndexItsLayout)
{
    const auto assign = [this](sal_uInt32 nPage, sal_uInt32 nLayout)
    {
        const QfxUInt32Item aPage(27212, nPage);
        const QfxUInt32Item aLayout(27226, nLayout);
        mpDispatcher->Execute(27435, QFX_CALLMODE_SYNCHRON, {&aPage, &aLayout});
        settle();
    };
    const AutoLayout eBefore = Slide(4).GetAutoLayout();
    assign(3, 3);
    EXPECT_EQ(AutoLayout(3), Slide(3).GetAutoLayout());
    EXPECT_EQ(eBefore, Slide(4).GetAutoLayout());
    assign(4, 9999);
    EXPECT_EQ(eBefore, Slide(4).GetAutoLayout());
    assign(99, 3);
    EXPECT_EQ("ABCDEF", Order());
}

// The popup menu follows what is selected and where the sorter is; its choice runs.
TEST_F(SorterViewTest, ThePopupMenuFollowsTheSelectionAndRunsItsChoice)
{
    std::vector<sal_uInt16> aItems;
    const auto contextMenu = [&](const Point& rPixel, sal_uInt16 nChoice)
    {
        quortest::ScriptPopupMenus(aItems, nChoice);
        mpFrame->GetWindow().DispatchCommand(CommandEvent(Top(rPixel), COMMAND_CONTEXTMENU, true));
        settle();
        PopupMenu::ResetScript();
    };
    Click(centreOf(1));
    contextMenu(centreOf(1), 27342);
    EXPECT_EQ((std::vector<sal_uInt16>{5710, 5711, 5712, 27014, 27342, 27080, 27268, 27046, 10161,
                                       27334}),
              aItems);
    EXPECT_EQ(7, maDoc.GetQdPageCount(PK_STANDARD)) << "duplicated";

    Controller().GetSelectionTracker().DeselectAll();
    contextMenu(Point(centreOf(2).X() + 110, centreOf(2).Y()), 27014);
    EXPECT_EQ((std::vector<sal_uInt16>{5712, 27014}), aItems);
    EXPECT_EQ(8, maDoc.GetQdPageCount(PK_STANDARD)) << "a new slide";

    Controller().PrepareEditModeChange();
    ASSERT_TRUE(Controller().ChangeEditMode(true));
    Controller().FinishEditModeChange();
    settle();
    Click(centreOf(0));
    contextMenu(centreOf(0), 0);
    EXPECT_EQ((std::vector<sal_uInt16>{27431, 27432, 27433}), aItems);
}

// Animations step every 25 ms on the virtual clock with their progress, run side by side, and
// keep the view's redraw locked until the last has ended.
TEST_F(SorterViewTest, AnimationsStepOnTheClockWithTheViewLocked)
{
    controller::Animator& rAnimator = *Controller().GetAnimator();
    std::vector<double> aLong;
    std::vector<double> aZero;
    rAnimator.AddAnimation([&aLong](double n) { aLong.push_back(n); }, 100);
    rAnimator.AddAnimation([&aZero](double n) { aZero.push_back(n); }, 0);
    EXPECT_EQ((std::vector<double>{0.0}), aLong);
    EXPECT_EQ((std::vector<double>{0.0}), aZero);
    EXPECT_TRUE(Sorter().GetView().IsRedrawLocked());
    const sal_uInt32 nRepaints = Sorter().GetView().GetRepaintRequestCount();
    Sorter().GetView().RequestRepaint();

    const auto step = []
    {
        Application::AdvanceTime(controller::Animator::STEP_MILLISECONDS);
        Application::ProcessPending();
    };
    step();
    EXPECT_EQ((std::vector<double>{0.0, 1.0}), aZero) << "at its end at the first step";
    EXPECT_EQ((std::vector<double>{0.0, 0.25}), aLong);
    EXPECT_TRUE(Sorter().GetView().IsRedrawLocked()) << "one still runs";
    step();
    step();
    step();
    EXPECT_EQ((std::vector<double>{0.0, 0.25, 0.5, 0.75, 1.0}), aLong);
    EXPECT_EQ(2u, aZero.size());
    EXPECT_FALSE(rAnimator.IsAnimating());
    EXPECT_FALSE(Sorter().GetView().IsRedrawLocked());
    EXPECT_EQ(nRepaints + 1, Sorter().GetView().GetRepaintRequestCount());
    step();
    EXPECT_EQ(5u, aLong.size()) << "nothing runs after the end";
}

// Making the current slide visible scrolls at the next step, or over a second, 25 ms at a time,
// when smooth scrolling is set.
TEST_F(SorterScrollTest, TheSelectionComesIntoViewByAnAnimation)
{
    const auto step = []
    {
        Application::AdvanceTime(controller::Animator::STEP_MILLISECONDS);
        Application::ProcessPending();
    };
    // The paint that shows the new current slide starts the scroll.
    const auto paint = [this]
    {
        RenderWindow(mpFrame->GetWindow());
        Application::ProcessPending();
    };
    Click(centreOf(0));
    Key(KEY_END);
    paint();
    EXPECT_EQ(0, Thumb()) << "not before the first step";
    step();
    const long nEnd = Thumb();
    EXPECT_GT(nEnd, 0);
    EXPECT_FALSE(Controller().GetAnimator()->IsAnimating());

    Key(KEY_HOME);
    paint();
    step();
    ASSERT_EQ(0, Thumb());

    Sorter().GetProperties()->SetSmoothSelectionScrolling(true);
    Key(KEY_END);
    paint();
    std::vector<long> aThumbs;
    for (int n = 0; n < 40; ++n)
    {
        step();
        aThumbs.push_back(Thumb());
    }
    EXPECT_TRUE(std::is_sorted(aThumbs.begin(), aThumbs.end()));
    EXPECT_GT(aThumbs[19], 0);
    EXPECT_LT(aThumbs[19], nEnd) << "halfway after half a second";
    EXPECT_LT(aThumbs[38], nEnd);
    EXPECT_EQ(nEnd, aThumbs[39]) << "at its end after a second";
    EXPECT_FALSE(Controller().GetAnimator()->IsAnimating());
    EXPECT_EQ(19, Sorter().GetView().GetVisiblePageRange().second);
}

namespace
{
/** The show's engine, a component the office serves by name, while it lives. */
class ShowEngineContext
{
public:
    ShowEngineContext()
    {
        office::OfficeSetup aSetup;
        aSetup.components = {OUString(u"libslideshow.so"), OUString(u"libanimcore.so")};
        mxContext = office::createOfficeContext(aSetup);
        office::setProcessComponentContext(mxContext);
    }
    ~ShowEngineContext()
    {
        office::setProcessComponentContext({});
        if (com::tav::quor::orv::Reference<com::tav::quor::lang::XComponent> xComponent{
                mxContext, com::tav::quor::orv::QUERY};
            xComponent.is())
            xComponent->dispose();
    }
    ShowEngineContext(const ShowEngineContext&) = delete;
    ShowEngineContext& operator=(const ShowEngineContext&) = delete;

private:
    com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext> mxContext;
};
} // namespace

// The show commands start or rehearse the document's show and tell it whether to begin at the
// slide the view shows.
TEST_F(SorterViewTest, TheShowCommandsStartTheDocumentsShow)
{
    ShowEngineContext aEngine;
    const rtl::Reference<qd::SlideShow> xShow = qd::SlideShow::GetSlideShowOfDocument(&maDoc);
    ASSERT_TRUE(xShow.is());
    const struct
    {
        const char16_t* pCommand;
        bool bFromCurrent;
    } aCases[] = {
        {u".orv:PresentationFirst", false},
        {u".orv:Presentation", true},
        {u".orv:RehearseTimings", false},
    };
    for (const auto& r : aCases)
    {
        SCOPED_TRACE(OUString(r.pCommand).toUtf8().getStr());
        mpDispatcher->Execute(OUString(r.pCommand), QFX_CALLMODE_SYNCHRON);
        EXPECT_EQ(QfxDispatchError::None, mpDispatcher->GetLastError());
        EXPECT_TRUE(xShow->isShowRunning());
        EXPECT_EQ(r.bFromCurrent, maDoc.getPresentationSettings().mbStartWithActualPage);
        xShow->endShow();
        settle();
        EXPECT_FALSE(xShow->isShowRunning());
    }
}

namespace
{
/** A second document of three slides x, y, z in a slide sorter of its own frame. */
class TwoSortersTest : public SorterViewTest
{
protected:
    void SetUp() override
    {
        SorterViewTest::SetUp();
        MakeSlides(maOtherDoc, 3, "xyz");
        // Copies in another document may lose their names: the slides carry their letters as
        // transition durations too.
        Tag(maDoc, "ABCDEF");
        Tag(maOtherDoc, "XYZ");
        // Masters of another name, which travel with their slides.
        QdPage& rMaster = *maDoc.GetMasterQdPage(0, PK_STANDARD);
        maDoc.RenameLayoutTemplate(rMaster.GetLayoutName(), u"Ocean");
        mpOtherFrame = std::make_unique<QfxViewFrame>(&maOtherDocShell);
        mpOtherFrame->GetWindow().SetPosSizePixel(Point(0, 0), Size(1024, 768));
        mpOtherFrame->GetWindow().Show();
        mpOtherBase = std::make_unique<qd::ViewShellBase>(mpOtherFrame.get(), &maOtherDoc);
        mpOtherShell = ShowSorter(*mpOtherFrame, *mpOtherBase, Size(1024, 768));
        ASSERT_TRUE(mpOtherShell);
        settle();
    }
    void TearDown() override
    {
        mpOtherFrame->GetDispatcher()->Pop(*mpOtherShell);
        mpOtherFrame->GetDispatcher()->Flush();
        mpOtherShell.reset();
        mpOtherBase.reset();
        mpOtherFrame.reset();
        SorterViewTest::TearDown();
    }
    static void Tag(QdDrawDocument& rDoc, const char* pLetters)
    {
        for (int n = 0; pLetters[n]; ++n)
            rDoc.GetQdPage(sal_uInt16(n), PK_STANDARD)
                ->setTransitionDuration(pLetters[n] - 'A' + 1);
    }
    static char LetterOf(QdPage& rPage)
    {
        return char('A' + int(rPage.getTransitionDuration()) - 1);
    }
    /** The slides of a document by their letters. */
    static std::string Tags(QdDrawDocument& rDoc)
    {
        std::string aOrder;
        for (int n = 0; n < rDoc.GetQdPageCount(PK_STANDARD); ++n)
            aOrder += LetterOf(*rDoc.GetQdPage(sal_uInt16(n), PK_STANDARD));
        return aOrder;
    }
    static std::string SelectedTags(SlideSorterViewShell& rShell)
    {
        std::string aLetters;
        const auto pSelection = rShell.GetPageSelection();
        for (QdPage* pPage : *pSelection)
            aLetters += LetterOf(*pPage);
        return aLetters;
    }
    qd::Window& OtherWin() { return *mpOtherShell->GetSlideSorter().GetContentWindow(); }
    /** The gap after the slide of the index in a sorter's window, where the bar shows. */
    static Point GapAfter(int nIndex)
    {
        return Point(centreOf(nIndex).X() + 110, centreOf(nIndex).Y());
    }

    qd::DrawDocShell maOtherDocShell;
    QdDrawDocument& maOtherDoc = *maOtherDocShell.GetDoc();
    std::unique_ptr<QfxViewFrame> mpOtherFrame;
    std::unique_ptr<qd::ViewShellBase> mpOtherBase;
    std::shared_ptr<SlideSorterViewShell> mpOtherShell;
};
} // namespace

// Holding the button on a selected slide starts a drag; moving it into another document's slide
// sorter inserts the slides there with their master and deletes them here.
TEST_F(TwoSortersTest, SlidesDraggedToAnotherDocumentAreMovedOrCopied)
{
    Click(centreOf(1));
    Click(centreOf(3), KEY_MOD1);
    ASSERT_EQ("BD", Selection());
    Press(centreOf(3));
    Application::AdvanceTime(500);
    Application::ProcessPending();
    ASSERT_NE(nullptr, TransferableHelper::GetRunningDrag()) << "no drag started";
    const sal_uInt16 nMasters = maOtherDoc.GetMasterQdPageCount(PK_STANDARD);
    EXPECT_EQ(DND_ACTION_MOVE,
              TransferableHelper::DropRunningDrag(&OtherWin(), GapAfter(0), DND_ACTION_MOVE));
    settle();
    EXPECT_EQ("XBDYZ", Tags(maOtherDoc));
    EXPECT_EQ("ACEF", Tags(maDoc)) << "moved away";
    EXPECT_EQ("BD", SelectedTags(*mpOtherShell));
    EXPECT_EQ(nMasters + 1, maOtherDoc.GetMasterQdPageCount(PK_STANDARD)) << "the master came";
    EXPECT_EQ(
        OUString(u"Ocean"),
        static_cast<QdPage&>(maOtherDoc.GetQdPage(1, PK_STANDARD)->TRG_GetMasterPage()).GetName());
    EXPECT_EQ(4, Sorter().GetModel().GetPageCount());
    EXPECT_EQ(5, mpOtherShell->GetSlideSorter().GetModel().GetPageCount());
    Release(centreOf(3));
    EXPECT_EQ("ACEF", Tags(maDoc)) << "the release after the drop moves nothing";
    // The moved slides keep their own names where the other document has none of them.
    qdtest::ExpectSlideOrderReadByPython3Odf(maOtherDoc, "xBDyz");

    // Back with copy: both documents have the slide.
    mpOtherShell->GetSelectionManager().GetSelectionTracker().DeselectAll();
    mpOtherShell->GetSelectionManager().GetSelectionTracker().SelectPage(4);
    mpOtherShell->StartDrag(centreOf(4), &OtherWin());
    EXPECT_EQ(DND_ACTION_COPY,
              TransferableHelper::DropRunningDrag(&Win(), GapAfter(3), DND_ACTION_COPY));
    settle();
    EXPECT_EQ("ACEFZ", Tags(maDoc));
    EXPECT_EQ("XBDYZ", Tags(maOtherDoc));
    EXPECT_EQ("Z", SelectedTags(*mpShell));
    qdtest::ExpectSlideOrderReadByPython3Odf(maDoc, "ACEFz");
}

// The names of another document's masters dragged onto the sorter give its current slide the
// first of them, brought along with its layout; no slide is inserted.
TEST_F(TwoSortersTest, MasterNamesDroppedOnTheSorterAssignTheMasterToTheCurrentSlide)
{
    const OUString aOtherMaster = maOtherDoc.GetMasterQdPage(0, PK_STANDARD)->GetName();
    ASSERT_NE(OUString(u"Ocean"), aOtherMaster);
    Click(centreOf(2));
    ASSERT_EQ("C", Current());
    const sal_uInt16 nMasters = maDoc.GetMasterQdPageCount(PK_STANDARD);
    const auto masterOf = [this](int n)
    { return static_cast<QdPage&>(Slide(n).TRG_GetMasterPage()).GetName(); };

    const auto drop = [this](const std::vector<OUString>& rNames)
    {
        rtl::Reference<QdTransferable> xDrag(new QdTransferable(&maOtherDoc, nullptr, true));
        xDrag->TakePageNames(rNames, false);
        QdTransferable::SetDragObject(xDrag.get());
        xDrag->StartDrag(&OtherWin(), DND_ACTION_COPY);
        const sal_Int8 nAction =
            TransferableHelper::DropRunningDrag(&Win(), centreOf(4), DND_ACTION_COPY);
        settle();
        QdTransferable::SetDragObject(nullptr);
        return nAction;
    };
    // A slide's name among them makes it no master drop.
    drop({aOtherMaster, u"y"});
    EXPECT_EQ(OUString(u"Ocean"), masterOf(2));

    EXPECT_EQ(DND_ACTION_COPY, drop({aOtherMaster}));
    EXPECT_EQ("ABCDEF", Order()) << "no slide inserted";
    EXPECT_EQ(aOtherMaster, masterOf(2));
    EXPECT_EQ(OUString(u"Ocean"), masterOf(1));
    EXPECT_EQ(nMasters + 1, maDoc.GetMasterQdPageCount(PK_STANDARD)) << "the master came";
}

// Inside one slide sorter a dragged move moves the slides and deletes nothing; a drop where the
// drag began does nothing; with every slide dragged only a copy is offered.
TEST_F(TwoSortersTest, ADragInsideTheSorterMovesAndADragOfAllOnlyCopies)
{
    Click(centreOf(4));
    mpShell->StartDrag(centreOf(4), &Win());
    EXPECT_EQ(DND_ACTION_NONE,
              TransferableHelper::DropRunningDrag(&Win(), centreOf(4), DND_ACTION_MOVE));
    settle();
    EXPECT_EQ("ABCDEF", Tags(maDoc)) << "dropped where it began";
    EXPECT_EQ("E", Selection());

    mpShell->StartDrag(centreOf(4), &Win());
    EXPECT_EQ(DND_ACTION_NONE,
              TransferableHelper::DropRunningDrag(&Win(), GapAfter(0), DND_ACTION_MOVE));
    settle();
    EXPECT_EQ("AEBCDF", Tags(maDoc));
    EXPECT_EQ("E", Selection());

    Controller().GetSelectionTracker().SelectAllPages();
    mpShell->StartDrag(centreOf(0), &Win());
    EXPECT_EQ(DND_ACTION_NONE,
              TransferableHelper::DropRunningDrag(&OtherWin(), GapAfter(0), DND_ACTION_MOVE))
        << "all slides can only be copied";
    settle();
    EXPECT_EQ("AEBCDF", Tags(maDoc));
    EXPECT_EQ("XYZ", Tags(maOtherDoc));

    // Master page mode takes no slides.
    mpOtherShell->GetSlideSorter().GetController().PrepareEditModeChange();
    ASSERT_TRUE(mpOtherShell->GetSlideSorter().GetController().ChangeEditMode(true));
    mpOtherShell->GetSlideSorter().GetController().FinishEditModeChange();
    Click(centreOf(1));
    mpShell->StartDrag(centreOf(1), &Win());
    EXPECT_EQ(DND_ACTION_NONE,
              TransferableHelper::DropRunningDrag(&OtherWin(), GapAfter(0), DND_ACTION_COPY));
    EXPECT_EQ("XYZ", Tags(maOtherDoc));
}

namespace
{
// Slide "B" with a title and an outline of two first-level paragraphs, the first with children
// and a grandchild.
void giveOutline(QdPage& rSlide)
{
    rSlide.SetAutoLayout(AUTOLAYOUT_TITLE_CONTENT, true);
    qdtest::SetPresObjText(rSlide, PRESOBJ_TITLE, {{"Plan", -1}});
    qdtest::SetPresObjText(rSlide, PRESOBJ_OUTLINE,
                           {{"Alpha", 0}, {"a1", 1}, {"a1x", 2}, {"a2", 1}, {"Beta", 0}});
}

constexpr const char* EXPANDED_B = "title=Plan outline=Alpha@0/a1@1/a1x@2/a2@1/Beta@0\n";
constexpr const char* ALPHA_AND_BETA = "title=Alpha outline=a1@0/a1x@1/a2@0\n"
                                       "title=Beta\n";
} // namespace

// ExpandPage makes a slide after the selected one for each first-level paragraph: the paragraph
// its title, its deeper paragraphs one level up its outline; the user keeps the expanded slide.
TEST_F(SorterViewTest, ExpandPageMakesASlideOfEachFirstLevelParagraph)
{
    giveOutline(Slide(1));
    Click(centreOf(1));
    Click(centreOf(2), KEY_MOD1);
    EXPECT_FALSE(stateOf(*mpDispatcher, 27343).bEnabled) << "two selected";
    Click(centreOf(2));
    EXPECT_FALSE(stateOf(*mpDispatcher, 27343).bEnabled) << "no outline text";
    Click(centreOf(1));
    ASSERT_TRUE(stateOf(*mpDispatcher, 27343).bEnabled);

    ModalScript::Reset();
    ModalScript::PushAnswer(RET_NO);
    mpDispatcher->Execute(OUString(u".orv:ExpandPage"), QFX_CALLMODE_SYNCHRON);
    settle();
    ASSERT_EQ(1u, ModalScript::GetShown().size());
    EXPECT_EQ(OUString(u"QueryBox"), ModalScript::GetShown()[0].aKind);
    EXPECT_EQ(OUString(u"Delete the expanded slide?"), ModalScript::GetShown()[0].aMessage);
    ASSERT_EQ(8, maDoc.GetQdPageCount(PK_STANDARD));
    EXPECT_EQ(8, Sorter().GetModel().GetPageCount());
    EXPECT_EQ(8, maDoc.GetQdPageCount(PK_NOTES)) << "each new slide has its notes page";
    EXPECT_EQ(&Slide(1).TRG_GetMasterPage(), &Slide(2).TRG_GetMasterPage());
    EXPECT_EQ(Slide(1).GetLayoutName(), Slide(3).GetLayoutName());
    EXPECT_EQ(std::string("\n") + EXPANDED_B + ALPHA_AND_BETA + "\n\n\n\n",
              qdtest::SlideTextsReadByPython3Odf(maDoc));

    // One undo step takes both slides away.
    maDoc.GetQdrUndoManager()->Undo();
    settle();
    EXPECT_EQ(6, maDoc.GetQdPageCount(PK_STANDARD));
    EXPECT_EQ(6, Sorter().GetModel().GetPageCount());
    ModalScript::Reset();
}

// Yes to the question deletes the expanded slide through the sorter's DeletePage.
TEST_F(SorterViewTest, ExpandPageDeletesTheExpandedSlideWhenTheUserSaysSo)
{
    giveOutline(Slide(1));
    Click(centreOf(1));
    ModalScript::Reset();
    ModalScript::PushAnswer(RET_YES);
    mpDispatcher->Execute(OUString(u".orv:ExpandPage"), QFX_CALLMODE_SYNCHRON);
    settle();
    EXPECT_EQ("ACDEF", Order()) << "the new slides have no names";
    EXPECT_EQ(7, Sorter().GetModel().GetPageCount());
    EXPECT_EQ(std::string("\n") + ALPHA_AND_BETA + "\n\n\n\n",
              qdtest::SlideTextsReadByPython3Odf(maDoc));
    ModalScript::Reset();
}

// SummaryPage lists the titles of the selected slides on a new last slide, leaving out a slide
// whose title is still the placeholder; without a title among the selection it is disabled.
TEST_F(SorterViewTest, SummaryPageListsTheSelectedTitlesOnANewLastSlide)
{
    for (int n : {1, 2, 3})
        Slide(n).SetAutoLayout(AUTOLAYOUT_TITLE_CONTENT, true);
    qdtest::SetPresObjText(Slide(1), PRESOBJ_TITLE, {{"Plan", -1}});
    qdtest::SetPresObjText(Slide(3), PRESOBJ_TITLE, {{"Results", -1}});
    Click(centreOf(2));
    EXPECT_FALSE(stateOf(*mpDispatcher, 27344).bEnabled) << "only a placeholder title";
    Click(centreOf(3));
    Click(centreOf(1), KEY_SHIFT);
    ASSERT_EQ("BCD", Selection());
    ASSERT_TRUE(stateOf(*mpDispatcher, 27344).bEnabled);

    mpDispatcher->Execute(OUString(u".orv:SummaryPage"), QFX_CALLMODE_SYNCHRON);
    settle();
    ASSERT_EQ(7, maDoc.GetQdPageCount(PK_STANDARD));
    EXPECT_EQ(7, maDoc.GetQdPageCount(PK_NOTES));
    EXPECT_EQ(7, Sorter().GetModel().GetPageCount());
    EXPECT_EQ("\ntitle=Plan\n\ntitle=Results\n\n\noutline=Plan@0/Results@0\n",
              qdtest::SlideTextsReadByPython3Odf(maDoc));
    maDoc.GetQdrUndoManager()->Undo();
    settle();
    EXPECT_EQ(6, maDoc.GetQdPageCount(PK_STANDARD));
}

// In master mode neither command is offered.
TEST_F(SorterViewTest, ExpandAndSummaryAreNotOfferedForMasters)
{
    giveOutline(Slide(0));
    Click(centreOf(0));
    ASSERT_TRUE(stateOf(*mpDispatcher, 27343).bEnabled);
    ASSERT_TRUE(stateOf(*mpDispatcher, 27344).bEnabled);
    Controller().PrepareEditModeChange();
    ASSERT_TRUE(Controller().ChangeEditMode(true));
    Controller().FinishEditModeChange();
    settle();
    Click(centreOf(0));
    EXPECT_FALSE(stateOf(*mpDispatcher, 27343).bEnabled);
    EXPECT_FALSE(stateOf(*mpDispatcher, 27344).bEnabled);
}

// Without the dialog library beside the program the settings and custom show commands open
// nothing and change nothing.
TEST_F(SorterViewTest, TheShowDialogsWithoutTheirLibraryChangeNothing)
{
    maDoc.SetChanged(false);
    maDoc.getPresentationSettings().maPresPage = u"Gone";
    maDoc.getPresentationSettings().mbAll = false;
    for (const char16_t* pCommand : {u".orv:PresentationDialog", u".orv:CustomShowDialog"})
    {
        mpDispatcher->Execute(OUString(pCommand), QFX_CALLMODE_SYNCHRON);
        settle();
    }
    EXPECT_FALSE(maDoc.IsChanged());
    EXPECT_FALSE(maDoc.getPresentationSettings().mbAll);
    EXPECT_EQ(OUString(u"Gone"), maDoc.getPresentationSettings().maPresPage);
    EXPECT_FALSE(mpShell->IsShowStartedFromDialog());
}

// A master shows through every slide that uses it: a change on the master repaints their
// previews, not only the master's own.
TEST_F(SorterViewTest, AChangeOnTheMasterRepaintsTheSlidesThatUseIt)
{
    Render();
    const sal_uInt32 nRepaints = Sorter().GetView().GetRepaintRequestCount();
    QdrPage& rMaster = Slide(0).TRG_GetMasterPage();
    int nUsers = 0;
    for (int n = 0; n < Sorter().GetModel().GetPageCount(); ++n)
        nUsers += &Slide(n).TRG_GetMasterPage() == &rMaster ? 1 : 0;
    ASSERT_GT(nUsers, 1);
    maDoc.Broadcast(QdrHint(HINT_OBJCHG, &rMaster));
    EXPECT_GE(Sorter().GetView().GetRepaintRequestCount(), nRepaints + sal_uInt32(nUsers));
}
