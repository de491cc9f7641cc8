// The draw view shell's rulers: their making and placing, the help lines and page origin
// dragged out of them, and the positions they mark.

#include <drawviewsh/drawviewshell.hxx>
#include <drawviewsh/rulerslots.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <drawviewsh/ruler.hxx>
#include <view/view.hxx>
#include <viewshell/window.hxx>

#include <appframe/bindings.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/event.hxx>
#include <shapekit/dlgutil.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/rulritem.hxx>

namespace qd
{
namespace
{
// The window styles and support flags of the rulers, the first horizontal one with the extra
// field and more to edit.
constexpr WinBits FIRST_HRULER_STYLE = 0x5048;
constexpr WinBits HRULER_STYLE = 0x1048;
constexpr WinBits VRULER_STYLE = 0x2048;
constexpr sal_uInt16 FIRST_HRULER_FLAGS = 27;
constexpr sal_uInt16 RULER_FLAGS = 8;

// The same slot as SID_ATTR_LONG_LRSPACE under a second name: invalidating it makes the bindings
// ask again for the left and right margins.
constexpr sal_uInt16 SID_RULER_LR_MIN_MAX_MARGIN = SID_ATTR_LONG_LRSPACE;

// The document has no unit of its own.
constexpr sal_uInt16 UNIT_NONE = 0xFFFF;

/** The document's unit, else the module's. */
FieldUnit rulerUnit(const QdDrawDocument* pDoc)
{
    // A missing document is treated like one without a unit, so both end at the module's unit and
    // the cast below never sees UNIT_NONE.
    const sal_uInt16 nUnit = pDoc ? pDoc->GetUIUnit() : UNIT_NONE;
    return nUnit == UNIT_NONE ? GetModuleFieldUnit() : FieldUnit(nUnit);
}

bool isInside(const ::Window& rWin, const Point& rPixel)
{
    // The rectangle starts at 0,0, so the pixel must be relative to rWin's own output area, not to
    // the screen or a ruler.
    return Rectangle(Point(), rWin.GetOutputSizePixel()).IsInside(rPixel);
}
} // namespace

// Returns null without a view frame or window, since the ruler is built on the frame's bindings.
// The caller owns the result.
std::unique_ptr<::Window> DrawViewShell::CreateHorizontalRuler(::Window* pWin, bool bIsFirst)
{
    QfxViewFrame* pFrame = GetViewFrame();
    if (!pFrame || !pWin)
        return nullptr;
    auto pRuler = std::make_unique<Ruler>(
        *this, GetParentWindow(), pWin, bIsFirst ? FIRST_HRULER_FLAGS : RULER_FLAGS,
        pFrame->GetBindings(), bIsFirst ? FIRST_HRULER_STYLE : HRULER_STYLE);
    pRuler->SetUnit(rulerUnit(GetDoc()));
    return pRuler;
}

// Follows the same null and ownership rules as CreateHorizontalRuler, but has a single style and
// set of flags because there is no special first vertical ruler.
std::unique_ptr<::Window> DrawViewShell::CreateVerticalRuler(::Window* pWin)
{
    QfxViewFrame* pFrame = GetViewFrame();
    if (!pFrame || !pWin)
        return nullptr;
    auto pRuler = std::make_unique<Ruler>(*this, GetParentWindow(), pWin, RULER_FLAGS,
                                          pFrame->GetBindings(), VRULER_STYLE);
    pRuler->SetUnit(rulerUnit(GetDoc()));
    return pRuler;
}

namespace
{
void forceUpdate(::Window* pWindow)
{
    // The cast also covers a null pointer and a window that is no Ruler; in both cases nothing is
    // updated.
    if (auto* pRuler = dynamic_cast<Ruler*>(pWindow))
        pRuler->ForceUpdate();
}
} // namespace

// Marks the slots behind the ruler as out of date first and then forces the ruler itself to
// update, which still happens when there is no frame.
void DrawViewShell::UpdateHorizontalRuler()
{
    if (QfxViewFrame* pFrame = GetViewFrame())
    {
        // The list ends at the 0, so a new slot has to go before it.
        static const sal_uInt16 aIds[] = {SID_RULER_LR_MIN_MAX_MARGIN, SID_RULER_PAGE_POS,
                                          SID_RULER_OBJECT, SID_RULER_TEXT_RIGHT_TO_LEFT, 0};
        pFrame->GetBindings().Invalidate(aIds);
    }
    forceUpdate(GetHorizontalRuler());
}

void DrawViewShell::UpdateVerticalRuler()
{
    if (QfxViewFrame* pFrame = GetViewFrame())
    {
        // The upper and lower margins too: they are what the vertical ruler shows.
        static const sal_uInt16 aIds[] = {SID_RULER_LR_MIN_MAX_MARGIN, SID_ATTR_LONG_ULSPACE,
                                          SID_RULER_PAGE_POS, SID_RULER_OBJECT, 0};
        pFrame->GetBindings().Invalidate(aIds);
    }
    forceUpdate(GetVerticalRuler());
}

// Starts a drag that begins on a ruler but runs in the active window. The spot pressed decides the
// kind: the ruler's extra field moves the page origin, the rest pulls out a help line.
// endRulerDrag finishes it.
void DrawViewShell::BeginSnapLineDrag(Ruler& rRuler, const MouseEvent& rMEvt)
{
    qd::Window* pWin = GetActiveWindow();
    View* pView = GetView();
    if (!pWin || !pView)
        return;
    // The press happened on the ruler, so the window captures the mouse to get the moves and the
    // release that follow. endRulerDrag gives it back.
    pWin->CaptureMouse();
    // The event counts pixels from the ruler's corner; going through screen pixels turns them into
    // the window's own before they become logic units.
    const Point aPixel = pWin->ScreenToOutputPixel(rRuler.OutputToScreenPixel(rMEvt.GetPosPixel()));
    const Point aLogic = pWin->PixelToLogic(aPixel);
    if (rRuler.GetExtraRect().IsInside(rMEvt.GetPosPixel()))
        pView->BegSetPageOrg(aLogic);
    else
    {
        // A hidden help line could not be seen while it is dragged, so the lines are switched on
        // first.
        if (!pView->IsHlplVisible())
            pView->SetHlplVisible(true);
        // With Mod1 held the drag makes a point; otherwise the line runs parallel to the ruler it
        // came from.
        QdrHelpLine::Kind eKind = QdrHelpLine::POINT;
        if (!rMEvt.IsMod1())
            eKind = rRuler.IsHorizontal() ? QdrHelpLine::HORIZONTAL : QdrHelpLine::VERTICAL;
        pView->BegDragHelpLine(aLogic, eKind);
    }
    // Set only once a drag has really begun, as endRulerDrag relies on it to tell a ruler drag
    // from other mouse releases.
    mbIsRulerDrag = true;
}

void DrawViewShell::ShowPositionOnRulers(const Rectangle& rRect, ::Window* pWin)
{
    if (HasRuler() && pWin)
    {
        auto* pHRuler = dynamic_cast<Ruler*>(GetHorizontalRuler());
        auto* pVRuler = dynamic_cast<Ruler*>(GetVerticalRuler());
        // A rectangle without extent is a mere position and gets one line on each ruler; two would
        // coincide.
        const bool bPoint = rRect.Right() == rRect.Left() && rRect.Bottom() == rRect.Top();
        // Each ruler counts from its zero point.
        auto mark = [&](Ruler* pRuler, long nFirst, long nSecond)
        {
            if (!pRuler)
                return;
            pRuler->SetLines();
            // With a null offset of 2000 and a page offset of 500, a left edge at 3000 is marked
            // at 3000 - 2500 = 500.
            const long nOffset = pRuler->GetNullOffset() + pRuler->GetPageOffset();
            const RulerLine aLines[2] = {{nFirst - nOffset, 0}, {nSecond - nOffset, 0}};
            pRuler->SetLines(bPoint ? 1 : 2, aLines);
        };
        mark(pHRuler, rRect.Left(), rRect.Right());
        mark(pVRuler, rRect.Top(), rRect.Bottom());
    }
    // While an object is active in place the status bar is its own; otherwise the menu state
    // computes the context text again.
    QfxViewFrame* pFrame = GetViewFrame();
    if (!pFrame || GetUIActiveClient())
        return;
    static const sal_uInt16 aIds[] = {SID_CONTEXT, SID_ATTR_POSITION, SID_ATTR_SIZE, 0};
    pFrame->GetBindings().Invalidate(aIds);
}

// Returns true when a ruler drag was running and is now over, even if the window or view has gone;
// false leaves the event to the caller. The event's position must be relative to the active
// window.
bool DrawViewShell::endRulerDrag(const MouseEvent& rMEvt)
{
    if (!mbIsRulerDrag)
        return false;
    qd::Window* pWin = GetActiveWindow();
    View* pView = GetView();
    if (pWin && pView)
    {
        // Asked before the action ends or breaks, since either one finishes the drag this
        // describes.
        const bool bPageOrg = pView->IsSetPageOrg();
        QfxViewFrame* pFrame = GetViewFrame();
        if (isInside(*pWin, rMEvt.GetPosPixel()))
        {
            pView->EndAction();
            if (bPageOrg && pFrame)
                pFrame->GetBindings().Invalidate(SID_RULER_NULL_OFFSET);
        }
        else if (rMEvt.IsLeft() && bPageOrg)
        {
            // An origin drag released outside the window resets the origin to the corner of the
            // page's borders: with a left border of 1000 and an upper one of 1500 it becomes
            // (1000, 1500).
            pView->BrkAction();
            QdrPageView* pPageView = pView->GetQdrPageView();
            const QdrPage* pPage = pPageView ? pPageView->GetPage() : nullptr;
            if (pPageView && pPage)
                pPageView->SetPageOrigin(Point(pPage->GetLftBorder(), pPage->GetUppBorder()));
            if (pFrame)
                pFrame->GetBindings().Invalidate(SID_RULER_NULL_OFFSET);
        }
        else
            pView->BrkAction(); // a help line dragged back out of the window goes
        pWin->ReleaseMouse();
    }
    mbIsRulerDrag = false;
    return true;
}
} // namespace qd
