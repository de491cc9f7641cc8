// The editing function base: the keys all functions share, scrolling at the window's edge, the drag
// timer, and handle focus moved by the keyboard.

#include <func/fuconbez.hxx>
#include <func/fudraw.hxx>
#include <func/fuinsert.hxx>
#include <func/fusel.hxx>
#include <func/fusnapln.hxx>
#include <func/futempl.hxx>
#include <func/futext.hxx>
#include <func/fuzoom.hxx>
#include <viewshell/functioncalls.hxx>
#include <viewshell/drawshellaccess.hxx>
#include <func/navigatorjump.hxx>
#include <slots/editslots.hxx>

#include <view/view.hxx>
#include <viewshell/frameview.hxx>
#include <viewshell/zoomlist.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/window.hxx>
#include <docmodel/drawdoc.hxx>
#include <docshell/drawdocshell.hxx>
#include <appframe/ipclient.hxx>
#include <shapekit/svdoole2.hxx>
#include <docmodel/qdpage.hxx>
#include <shapekit/flditem.hxx>
#include <uitools/imap.hxx>
#include <basetools/urlobj.hxx>
#include <guikit/help.hxx>
#include <modulebase/qdresid.hxx>
#include <docmodel/anminfo.hxx>
#include <slideshow/slideshow.hxx>

#include <appframe/bindings.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/objsh.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/event.hxx>
#include <guikit/msgbox.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdpoledit.hxx>
#include <shapekit/svdview.hxx>

#include <algorithm>

namespace qd
{
namespace
{
// Arrow steps in logical units (1/100 mm): plain, with Shift.
constexpr long STEP_NORMAL = 100;
constexpr long STEP_LARGE = 1000;
// How long the pointer waits beyond the window before a drag scrolls, and each next line.
constexpr sal_uInt32 SCROLL_DELAY_MS = 2000;
constexpr sal_uInt32 AUTO_SCROLL_REPEAT_MS = 50;
// The side of the square around a focused handle or a moved point that is scrolled into view.
constexpr long VISIBLE_AROUND = 200;

// The first point handle of that point of the path, or null.
QdrHdl* pointHandle(const QdrHdlList& rList, const QdrObject* pObj, sal_uInt16 nIndex)
{
    // Other kinds of handle may belong to the same object, so kind, object and point index must
    // all match; the list is searched from its start and the first match wins.
    for (sal_uInt32 i = 0; i < rList.GetHdlCount(); ++i)
    {
        const auto* pPoly = dynamic_cast<const QdrPolyHdl*>(rList.GetHdl(i));
        if (pPoly && pPoly->GetKind() == HDL_POLY && pPoly->GetObj() == pObj &&
            pPoly->GetPointIndex() == nIndex)
            return rList.GetHdl(i);
    }
    // Null also covers a path that is no longer marked, so callers must test the result before
    // they use it.
    return nullptr;
}

// The focus travels from the start to the point's first handle (none when it has none).
void focusPointHandle(QdrHdlList& rList, const QdrObject* pObj, sal_uInt16 nIndex)
{
    // The target is looked up before the focus is touched: when the point has no handle, the old
    // focus stays as it was.
    const QdrHdl* pTarget = pointHandle(rList, pObj, nIndex);
    if (!pTarget)
        return;
    // With the focus cleared, the travel begins at one end of the list. The loop then steps
    // forward until the target has the focus, and it also stops when a step leaves no handle
    // focused.
    rList.ResetFocusHdl();
    do
        rList.TravelFocusHdl(true);
    while (rList.GetFocusHdl() && rList.GetFocusHdl() != pTarget);
}
} // namespace

FuPoor::FuPoor(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
               QfxRequest& rReq)
    : mpWindow(pWin), mpViewShell(pViewSh), mpView(pView), mpDoc(pDoc), mnSlotId(rReq.GetSlot())
{
    // The base's own handling, never an override: the object is not complete yet.
    FuPoor::ReceiveRequest(rReq);
    // The three timers are only set up here. The drag timer is started by StartDragTimer, the
    // other two by AutoScroll and StartScrollDelay, so a new function has nothing running.
    maDragTimer.SetTimeout(400);
    maDragTimer.SetTimeoutHdl(LINK(this, FuPoor, DragHdl));
    maAutoScrollTimer.SetTimeout(AUTO_SCROLL_REPEAT_MS);
    maAutoScrollTimer.SetTimeoutHdl(LINK(this, FuPoor, AutoScrollHdl));
    maScrollDelayTimer.SetTimeout(SCROLL_DELAY_MS);
    maScrollDelayTimer.SetTimeoutHdl(LINK(this, FuPoor, ScrollDelayHdl));
}

// A release takes back the leave to scroll, so the next drag to the edge has to wait out the whole
// delay again. It returns false because the base itself does nothing with the click.
bool FuPoor::MouseButtonUp(const MouseEvent& rMEvt)
{
    RememberButtons(rMEvt.GetButtons());
    maScrollDelayTimer.Stop();
    mbScrollDelayRunning = false;
    mbScrollAllowed = false;
    return false;
}

// The timer handlers call back into the function and its view, so no timer may stay running once
// another function is current. The flags are cleared as well, otherwise a later activation would
// scroll at the edge without the delay.
void FuPoor::Deactivate()
{
    maDragTimer.Stop();
    maAutoScrollTimer.Stop();
    maScrollDelayTimer.Stop();
    mbScrollDelayRunning = false;
    mbScrollAllowed = false;
    if (mpWindow)
        mpWindow->ReleaseMouse();
}

// Both the arrow keys and the drag at the window's edge scroll through here, so the begin and end
// hooks bracket each scroll. The caller must have checked mpViewShell.
void FuPoor::scrollByLines(long nDX, long nDY)
{
    AutoScrollBegin();
    mpViewShell->ScrollLines(nDX, nDY);
    AutoScrollEnd();
}

// Works as a small state machine. The first call with the pointer at the edge starts the delay of
// 2000 ms; ScrollDelayHdl then allows scrolling and repeats the move; from there each call scrolls
// one line and starts the 50 ms timer, whose handler repeats the move again.
void FuPoor::AutoScroll(const Point& rPixel)
{
    // Stopped first on each call and started again only after a scroll, so the repetition ends by
    // itself as soon as the pointer is back inside or a condition below fails.
    maAutoScrollTimer.Stop();
    if (!mpWindow || !mpViewShell)
        return;
    // Dragging a snap line or the page origin goes to or past the window's edge on purpose, so the
    // view must not scroll away beneath it.
    if (mpView && (mpView->IsDragHelpLine() || mpView->IsSetPageOrg()))
        return;
    if (SlideShow::IsRunning(mpViewShell->GetViewShellBase()))
        return;
    const Rectangle aArea(Point(0, 0), mpWindow->GetOutputSizePixel());
    // While this flag is set nothing scrolls, even at the edge. The call that finds the pointer
    // inside only clears the flag; scrolling can begin with the next one.
    if (mbWaitForPointerInside)
    {
        if (aArea.IsInside(rPixel))
            mbWaitForPointerInside = false;
        return;
    }
    // The edge itself counts as outside: in a window whose area starts at 0, a pointer at x = 0 or
    // x = -5 gives nDX = -1. In a corner both directions are set and the view scrolls diagonally.
    const long nDX = rPixel.X() >= aArea.Right() ? 1 : rPixel.X() <= aArea.Left() ? -1 : 0;
    const long nDY = rPixel.Y() >= aArea.Bottom() ? 1 : rPixel.Y() <= aArea.Top() ? -1 : 0;
    if (nDX == 0 && nDY == 0)
        return;
    if (mbScrollAllowed)
    {
        scrollByLines(nDX, nDY);
        maAutoScrollTimer.Start();
    }
    else if (!mbScrollDelayRunning)
        StartScrollDelay();
}

void FuPoor::StartScrollDelay()
{
    // AutoScroll tests this flag so that further moves at the edge do not start the delay afresh;
    // otherwise a pointer that keeps moving would never get to scroll.
    mbScrollDelayRunning = true;
    maScrollDelayTimer.Start();
}

// Repeats the last move for a pointer that is not moving, with the buttons remembered from the
// mouse events. The position is read anew, as the pointer may have left the place of the last real
// event.
void FuPoor::moveAtPointer()
{
    if (!mpWindow)
        return;
    MouseMove(MouseEvent(mpWindow->GetPointerPosPixel(), 1, 0, mnButtons, 0));
}

IMPL_LINK_NOARG(FuPoor, AutoScrollHdl)
{
    moveAtPointer();
    return 0;
}

IMPL_LINK_NOARG(FuPoor, ScrollDelayHdl)
{
    maScrollDelayTimer.Stop();
    // Must be set before the move is repeated: AutoScroll would otherwise find scrolling still
    // forbidden and do nothing until the mouse moves again.
    mbScrollAllowed = true;
    moveAtPointer();
    return 0;
}

// Started at a press. If the pointer stays nearly still for 400 ms, DragHdl turns the press into a
// drag of the marked objects.
void FuPoor::StartDragTimer()
{
    mbFirstMoveAfterPress = true;
    maDragTimer.Start();
}

// One move after the press is forgiven, since a press often brings a small move with it. The first
// call clears the flag, the second stops the timer, and the gesture is then an ordinary drag
// within the view.
void FuPoor::DragTimerMove()
{
    if (!maDragTimer.IsActive())
        return;
    if (mbFirstMoveAfterPress)
        mbFirstMoveAfterPress = false;
    else
        maDragTimer.Stop();
}

// Works from the press position, not from where the pointer is now. A press on a handle means
// resizing, and a press beside the marked objects has nothing to drag, so both leave the timer
// without effect.
IMPL_LINK_NOARG(FuPoor, DragHdl)
{
    if (!mpView || !mpWindow)
        return 0;
    const long nTol = PixelToLogic(HIT_TOLERANCE_PIXELS);
    if (mpView->PickHandle(maPressPosition) || !mpView->IsMarkedObjHit(maPressPosition, nTol))
        return 0;
    // The function's mouse capture is given up before the drag takes over the pointer.
    mpWindow->ReleaseMouse();
    mbDragStartedByTimer = true;
    mpView->StartDrag(maPressPosition, mpWindow);
    return 0;
}

// Keeps the value only when the request carries the slot's own item and that item is an enum item;
// in every other case mnSlotEnumValue stays as it was. It relies on mnSlotId, which the
// constructor sets before it calls this.
void FuPoor::ReceiveRequest(QfxRequest& rReq)
{
    const QfxItemSet* pArgs = rReq.GetArgs();
    if (!pArgs || pArgs->GetItemState(mnSlotId) != QFX_ITEM_SET)
        return;
    if (const auto* pEnum = dynamic_cast<const QfxAllEnumItem*>(&pArgs->Get(mnSlotId)))
        mnSlotEnumValue = pEnum->GetValue();
}

void FuPoor::DoCut()
{
    if (mpView)
        mpView->DoCut(mpWindow);
}

void FuPoor::DoCopy()
{
    if (mpView)
        mpView->DoCopy(mpWindow);
}

void FuPoor::DoPaste()
{
    if (mpView)
        mpView->DoPaste(mpWindow);
}

// The focused handle belonged to the former selection, so keyboard travel over the handles starts
// anew with the new one.
void FuPoor::SelectionHasChanged()
{
    if (mpView)
        mpView->GetHdlList().ResetFocusHdl();
}

// True means that the change was asked for, not that it has happened: the slot runs
// asynchronously, after the key handler of this function. When the function already is the
// selection, false lets KeyInput treat Escape as unused.
bool FuPoor::SwitchToSelection()
{
    if (dynamic_cast<const FuSelection*>(this))
        return false;
    DispatchAsync(SID_OBJECT_SELECT);
    return true;
}

// FuDraw::orthoFor reads this to decide what Shift means while drawing. A slot missing from the
// list follows the frame view's ortho switch instead.
bool FuPoor::IsBasicShapeSlot() const
{
    static constexpr sal_uInt16 aSlots[] = {10103, 10380, 10381, 10382, 10383, 10385, 10386, 10388,
                                            10389, 10390, 10115, 10391, 10394, 10396, 27296, 27297,
                                            27298, 27299, 27300, 27311, 27312, 27313};
    return std::find(std::begin(aSlots), std::end(aSlots), mnSlotId) != std::end(aSlots);
}

// The square has the shorter side and keeps the centre along the longer one. A rectangle 400 wide
// and 100 high with its left at 0 gives left (400 - 100) / 2 = 150 and a side of 100; the top does
// not change. A square comes back as it is, through the second branch.
Rectangle FuPoor::MakeSquare(const Rectangle& rRect)
{
    const long nWidth = rRect.GetWidth();
    const long nHeight = rRect.GetHeight();
    if (nWidth > nHeight)
    {
        const long nLeft = rRect.Left() + (nWidth - nHeight) / 2;
        return Rectangle(Point(nLeft, rRect.Top()), Size(nHeight, nHeight));
    }
    const long nTop = rRect.Top() + (nHeight - nWidth) / 2;
    return Rectangle(Point(rRect.Left(), nTop), Size(nWidth, nWidth));
}

// Without a window there is no mapping, and the pixel position is handed back unchanged.
Point FuPoor::LogicPos(const MouseEvent& rMEvt) const
{
    return mpWindow ? mpWindow->PixelToLogic(rMEvt.GetPosPixel()) : rMEvt.GetPosPixel();
}

// Converts a horizontal distance, not a position, so the scroll offset of the window plays no
// part. Callers use the one result as a tolerance in both directions.
long FuPoor::PixelToLogic(long nPixel) const
{
    return mpWindow ? mpWindow->PixelToLogic(Size(nPixel, 0)).Width() : nPixel;
}

// Without a frame or an object shell the answer is false, that is, the document counts as
// writable.
bool FuPoor::IsDocReadOnly() const
{
    QfxViewFrame* pFrame = mpViewShell ? mpViewShell->GetViewFrame() : nullptr;
    QfxObjectShell* pObjSh = pFrame ? pFrame->GetObjectShell() : nullptr;
    return pObjSh && pObjSh->IsReadOnly();
}

// The call returns before the slot has run, so callers must not count on its effect in the lines
// that follow. Without a frame the request is dropped.
void FuPoor::DispatchAsync(sal_uInt16 nSlot) const
{
    if (QfxViewFrame* pFrame = mpViewShell ? mpViewShell->GetViewFrame() : nullptr)
        pFrame->GetDispatcher()->Execute(nSlot, QFX_CALLMODE_ASYNCHRON);
}

void FuPoor::InvalidateSlots(const sal_uInt16* pSlots) const
{
    if (QfxViewFrame* pFrame = mpViewShell ? mpViewShell->GetViewFrame() : nullptr)
        pFrame->GetBindings().Invalidate(pSlots);
}

// nDX and nDY come in as directions (-1, 0 or 1) and are scaled here to a distance. The caller has
// checked that there is a view and that something is marked.
void FuPoor::moveMarkedByKey(long nDX, long nDY, const KeyEvent& rKEvt)
{
    const KeyCode& rCode = rKEvt.GetKeyCode();
    long nStep = rCode.IsShift() ? STEP_LARGE : STEP_NORMAL;
    // Alt wins over Shift and moves by one screen pixel. At a high zoom a pixel can be less than
    // one logical unit and would round to 0, so the step is at least 1.
    if (rCode.IsMod2())
        nStep = mpWindow ? std::max<long>(1, PixelToLogic(1)) : STEP_NORMAL;
    nDX *= nStep;
    nDY *= nStep;
    // A forbidden move is dropped silently; KeyInput still counts the key as used, so the view
    // does not scroll instead.
    if (!mpView->IsMoveAllowed())
        return;
    const Rectangle& rWork = mpView->GetWorkArea();
    if (!rWork.IsEmpty())
    {
        // The step is shortened so that the objects stay inside the work area.
        Rectangle aMoved = mpView->GetMarkedObjRect();
        aMoved.Move(nDX, nDY);
        // With a step of 1000 to the right, objects ending at 20500 and a work area ending at
        // 21000, the moved edge is 21500 and the step shrinks to 500. Objects already outside are
        // pulled back in: 300 beyond the right edge with a step of 100 gives 100 - 400 = -300.
        // Both axes are corrected, also the one the key does not move.
        if (aMoved.Left() < rWork.Left())
            nDX += rWork.Left() - aMoved.Left();
        if (aMoved.Right() > rWork.Right())
            nDX -= aMoved.Right() - rWork.Right();
        if (aMoved.Top() < rWork.Top())
            nDY += rWork.Top() - aMoved.Top();
        if (aMoved.Bottom() > rWork.Bottom())
            nDY -= aMoved.Bottom() - rWork.Bottom();
    }
    // Objects already at the border end up with a step of zero, and the view is then not asked to
    // move anything.
    if (nDX != 0 || nDY != 0)
        mpView->MoveMarkedObj(Size(nDX, nDY));
}

// True tells the caller that the key is used up. That also holds for cut and paste in a read-only
// document: the key does nothing there, but it must not go on and be taken for another command.
bool FuPoor::clipboardKey(const KeyEvent& rKEvt)
{
    switch (rKEvt.GetKeyCode().GetFunction())
    {
    case KEYFUNC_CUT:
        if (!IsDocReadOnly())
            DoCut();
        return true;
    case KEYFUNC_COPY:
        DoCopy();
        return true;
    case KEYFUNC_PASTE:
        if (!IsDocReadOnly())
            DoPaste();
        return true;
    default:
        return false;
    }
}

// Text editing, marks and modifiers decide who takes a key. What no branch uses goes to
// characterKey, which may open a text with it; for a key that was used, the mouse is released and
// the caller gets true.
bool FuPoor::KeyInput(const KeyEvent& rKEvt)
{
    if (clipboardKey(rKEvt))
        return true;
    const sal_uInt16 nCode = rKEvt.GetKeyCode().GetCode();
    const bool bTextEdit = mpView && mpView->IsTextEdit();
    bool bReturn = false;
    switch (nCode)
    {
    case KEY_DOWN:
    case KEY_UP:
    case KEY_LEFT:
    case KEY_RIGHT:
    {
        if (bTextEdit || !mpView)
            break;
        const long nDX = nCode == KEY_LEFT ? -1 : nCode == KEY_RIGHT ? 1 : 0;
        const long nDY = nCode == KEY_UP ? -1 : nCode == KEY_DOWN ? 1 : 0;
        // Arrow keys scroll the view when there is nothing to move, when Ctrl is held, or when the
        // document may not be changed. Otherwise they move the marked objects.
        if (!mpView->AreObjectsMarked() || rKEvt.GetKeyCode().IsMod1() || IsDocReadOnly())
        {
            if (mpViewShell)
                scrollByLines(nDX, nDY);
        }
        else
            moveMarkedByKey(nDX, nDY, rKEvt);
        bReturn = true;
        break;
    }
    case KEY_ESCAPE:
        bReturn = SwitchToSelection();
        break;
    case KEY_PAGEUP:
    case KEY_PAGEDOWN:
        // The comparison asks for Ctrl alone. Ctrl with Shift falls through to pageKey, which
        // refuses any modifier.
        if (rKEvt.GetKeyCode().GetModifier() == KEY_MOD1)
        {
            layerTabKey(nCode == KEY_PAGEUP ? -1 : 1);
            break;
        }
        [[fallthrough]];
    case KEY_HOME:
    case KEY_END:
        bReturn = pageKey(rKEvt.GetKeyCode(), bTextEdit);
        break;
    case KEY_TAB:
        // Tab alone is not used here: FuDraw takes it to go from object to object, and only with
        // Ctrl or Alt does it go from handle to handle.
        bReturn = (rKEvt.GetKeyCode().IsMod1() || rKEvt.GetKeyCode().IsMod2()) &&
                  handleFocusKey(rKEvt.GetKeyCode().IsShift());
        break;
    case KEY_SPACE:
        bReturn = pointHandleKey(rKEvt.GetKeyCode().IsShift());
        break;
    case KEY_ADD:
    case KEY_SUBTRACT:
    case KEY_MULTIPLY:
    case KEY_DIVIDE:
        // During text editing these keys are characters to be typed, so they must not zoom.
        bReturn = !bTextEdit && zoomKey(nCode);
        break;
    case KEY_RETURN:
        bReturn = !bTextEdit && !rKEvt.GetKeyCode().GetModifier() && returnKey();
        break;
    case KEY_POINT:
    case KEY_COMMA:
        bReturn = !bTextEdit && zoomListKey(nCode == KEY_POINT);
        break;
    default:
        break;
    }
    // Branches that refuse a key end here as well, so a comma or point that finds no zoom step can
    // still become the first character of a text.
    if (!bReturn)
        return characterKey(rKEvt);
    if (mpWindow)
        mpWindow->ReleaseMouse();
    return true;
}

void FuPoor::layerTabKey(long nOffset)
{
    auto* pDrawShell = dynamic_cast<DrawShellAccess*>(mpViewShell);
    if (!pDrawShell || isShowRunning() || !pDrawShell->IsLayerModeActive())
        return;
    pDrawShell->SwitchLayerTabBy(nOffset);
}

// The square is centred on the point: for (1000, 1000) it starts at (900, 900) and is 200 wide and
// high, so some of the surroundings come into view too.
void FuPoor::makeVisibleAround(const Point& rPnt)
{
    if (!mpViewShell || !mpWindow)
        return;
    const Point aTopLeft(rPnt.X() - VISIBLE_AROUND / 2, rPnt.Y() - VISIBLE_AROUND / 2);
    mpViewShell->MakeVisible(Rectangle(aTopLeft, Size(VISIBLE_AROUND, VISIBLE_AROUND)), *mpWindow);
}

bool FuPoor::handleFocusKey(bool bBackward)
{
    if (!mpView)
        return false;
    QdrHdlList& rList = mpView->GetHdlList();
    // The handle losing the focus has to be repainted before the travel, because afterwards the
    // list no longer tells which one it was.
    invalidateHandle(rList.GetFocusHdl());
    rList.TravelFocusHdl(!bBackward);
    if (const QdrHdl* pHdl = rList.GetFocusHdl())
        makeVisibleAround(pHdl->GetPos());
    // Both the handle that lost the focus and the one that got it look different now.
    invalidateHandle(rList.GetFocusHdl());
    return true;
}

// The area reaches half a handle plus one pixel to each side, so that rounding leaves no remains:
// a size of 7 gives 7 / 2 + 1 = 4 pixels. A null handle is allowed, since the list may have no
// focus before or after the travel.
void FuPoor::invalidateHandle(const QdrHdl* pHdl) const
{
    if (!pHdl || !mpWindow || !mpView)
        return;
    const long nHalf = mpView->GetMarkHdlSizePixel() / 2 + 1;
    const Size aHalf = mpWindow->PixelToLogic(Size(nHalf, nHalf));
    const Point& rPos = pHdl->GetPos();
    mpWindow->Invalidate(Rectangle(rPos.X() - aHalf.Width(), rPos.Y() - aHalf.Height(),
                                   rPos.X() + aHalf.Width(), rPos.Y() + aHalf.Height()));
}

// Space marks the point of the focused handle. Without Shift it becomes the only marked point,
// with Shift it joins the others. On a point already marked only Shift has an effect, but the key
// counts as used either way.
bool FuPoor::pointHandleKey(bool bShift)
{
    if (!mpView)
        return false;
    QdrHdlList& rList = mpView->GetHdlList();
    auto* pHdl = dynamic_cast<QdrPolyHdl*>(rList.GetFocusHdl());
    if (!pHdl || pHdl->GetKind() != HDL_POLY)
        return false;
    // Object and index are copied out first, because a change of the marks can rebuild the handle
    // list and leave pHdl dangling. After that the point is found again by these two values.
    const QdrObject* pObj = pHdl->GetObj();
    const sal_uInt16 nIndex = pHdl->GetPointIndex();
    if (mpView->IsPointMarked(pObj, nIndex))
    {
        if (bShift)
            mpView->MarkPoint(*pHdl, true);
    }
    else
    {
        if (!bShift)
            mpView->UnmarkAllPoints();
        // Unmarking may have rebuilt the handles: the point's own handle is marked.
        if (QdrHdl* pNow = pointHandle(rList, pObj, nIndex))
            mpView->MarkPoint(*pNow);
    }
    // A changed mark rebuilds the handles; the focus stays on the point.
    if (!rList.GetFocusHdl())
        focusPointHandle(rList, pObj, nIndex);
    return true;
}

// Lets the user start typing without opening a text first. With one object marked the character
// goes to its text; with none or several it goes to the empty title of the current page.
bool FuPoor::characterKey(const KeyEvent& rKEvt)
{
    if (!mpView || !mpViewShell || mpView->IsTextEdit() || IsDocReadOnly() ||
        !rKEvt.IsSimpleCharInput())
        return false;
    QfxViewFrame* pFrame = mpViewShell->GetViewFrame();
    if (!pFrame)
        return false;
    const QdrMarkList& rMarks = mpView->GetMarkedObjectList();
    if (rMarks.GetMarkCount() == 1)
    {
        // Only a text the text tool opens (no embedded object, no picture).
        if (!FuText::EditableText(rMarks.GetMark(0)->GetMarkedQdrObj()))
            return false;
    }
    else
    {
        // Only a drawing view shell is asked for its page; for others the pointer stays null and
        // the character is refused.
        QdrPage* pPage =
            dynamic_cast<DrawShellAccess*>(mpViewShell) ? mpViewShell->GetCurrentPage() : nullptr;
        if (!pPage)
            return false;
        QdrObject* pTitle = nullptr;
        // The search also enters groups and stops at the first title. If that one already has
        // text, the character is refused and no other title is looked for.
        for (QdrObjListIter aIter(*pPage, IM_DEEPNOGROUPS); aIter.IsMore() && !pTitle;)
            if (QdrObject* pObj = aIter.Next();
                pObj->GetObjInventor() == QdrInventor && pObj->GetObjIdentifier() == OBJ_TITLETEXT)
                pTitle = pObj;
        // Only an empty title placeholder takes the first character of a new slide's title.
        if (!pTitle || !pTitle->IsEmptyPresObj())
            return false;
        // The title has to be the only marked object when the slot arrives, so any marks on
        // several objects go first.
        mpView->UnmarkAllObj();
        mpView->MarkObj(pTitle, mpView->GetQdrPageView());
    }
    const QfxStringItem aChar(SID_ATTR_CHAR, rtl::OUString(rKEvt.GetCharCode()));
    pFrame->GetDispatcher()->Execute(SID_ATTR_CHAR, QFX_CALLMODE_ASYNCHRON, {&aChar});
    return true;
}

bool FuPoor::isShowRunning() const
{
    return mpViewShell && SlideShow::IsRunning(mpViewShell->GetViewShellBase());
}

// During text editing only Home and End are kept back, as they move the cursor there; the page
// keys still change the slide. Any modifier, or a running show, makes the key unused here.
bool FuPoor::pageKey(const KeyCode& rCode, bool bTextEdit)
{
    auto* pDrawShell = dynamic_cast<DrawShellAccess*>(mpViewShell);
    const bool bHomeOrEnd = rCode.GetCode() == KEY_HOME || rCode.GetCode() == KEY_END;
    if (!pDrawShell || isShowRunning() || (bHomeOrEnd && bTextEdit) || rCode.GetModifier())
        return false;
    QfxViewFrame* pFrame = mpViewShell->GetViewFrame();
    if (!pFrame)
        return false;
    // The navigator's jump ends the text edit and stays inside the slides of the shell's kind.
    PageJump eJump = PAGE_FIRST;
    switch (rCode.GetCode())
    {
    case KEY_END:
        eJump = PAGE_LAST;
        break;
    case KEY_PAGEUP:
        eJump = PAGE_PREVIOUS;
        break;
    case KEY_PAGEDOWN:
        eJump = PAGE_NEXT;
        break;
    // Home is the case left over and keeps the first page set above.
    default:
        break;
    }
    const QfxUInt16Item aJump(SID_NAVIGATOR_PAGE, eJump);
    pFrame->GetDispatcher()->Execute(SID_NAVIGATOR_PAGE, QFX_CALLMODE_SYNCHRON, {&aJump});
    return true;
}

bool FuPoor::IsDocInPlaceActive() const
{
    return mpViewShell &&
           QfxInPlaceClient::HasUIActiveObject(mpViewShell->GetViewShellBase().GetDocShell());
}

// Does nothing while an object of this document is already active in place, so a second one is
// never opened on top of it.
void FuPoor::ActivateObject(QdrOle2Obj* pOle, long nVerb)
{
    if (!mpViewShell || IsDocInPlaceActive())
        return;
    // a reason left by an earlier activation through the API is not this one's
    mpViewShell->TakeActivationError();
    if (mpViewShell->ActivateObject(pOle, nVerb))
        return;
    // A failure without a reason stays silent; a box appears only when the shell has a text to
    // show.
    if (const rtl::OUString aWhy = mpViewShell->TakeActivationError(); !aWhy.isEmpty())
        ErrorBox(mpViewShell->GetActiveWindow(), WB_OK, aWhy).Execute();
}

// Needs exactly one marked object. With none or several the key goes back to KeyInput as unused.
bool FuPoor::returnKey()
{
    const QdrMarkList* pMarks = mpView ? &mpView->GetMarkedObjectList() : nullptr;
    QfxViewFrame* pFrame = mpViewShell ? mpViewShell->GetViewFrame() : nullptr;
    if (!pMarks || pMarks->GetMarkCount() != 1 || !pFrame)
        return false;
    QdrObject* pObj = pMarks->GetMark(0)->GetMarkedQdrObj();
    if (auto* pOle = dynamic_cast<QdrOle2Obj*>(pObj))
    {
        // The key is used up even if the activation fails, so that Return does not also try to
        // open a text in the object.
        ActivateObject(pOle);
        return true;
    }
    // An empty picture placeholder asks for its picture; anything else opens its text.
    const bool bPicture = pObj->IsEmptyPresObj() && pObj->GetObjInventor() == QdrInventor &&
                          pObj->GetObjIdentifier() == OBJ_GRAF;
    pFrame->GetDispatcher()->Execute(bPicture ? SID_INSERT_GRAPHIC : SID_ATTR_CHAR,
                                     QFX_CALLMODE_ASYNCHRON | QFX_CALLMODE_RECORD);
    return true;
}

// Steps through the zoom areas visited so far. When there is none in that direction the result is
// false and the character may start a text instead.
bool FuPoor::zoomListKey(bool bNext)
{
    ZoomList* pList = mpViewShell ? mpViewShell->GetZoomList() : nullptr;
    if (!pList || isShowRunning() ||
        !(bNext ? pList->IsNextPossible() : pList->IsPreviousPossible()))
        return false;
    mpViewShell->SetZoomRect(bNext ? pList->GetNextZoomRect() : pList->GetPreviousZoomRect());
    return true;
}

bool FuPoor::zoomKey(sal_uInt16 nCode)
{
    if (!mpViewShell || !mpWindow || isShowRunning())
        return false;
    QfxViewFrame* pFrame = mpViewShell->GetViewFrame();
    switch (nCode)
    {
    case KEY_ADD:
        // The multiplication comes first on purpose: 3 / 2 on its own is 1 in whole numbers. From
        // 100 the plus key leads to 150, and the minus key back to 150 * 2 / 3 = 100.
        mpViewShell->SetZoom(mpWindow->GetZoom() * 3 / 2);
        return true;
    case KEY_SUBTRACT:
        mpViewShell->SetZoom(mpWindow->GetZoom() * 2 / 3);
        return true;
    case KEY_MULTIPLY:
    case KEY_DIVIDE:
        if (pFrame)
            pFrame->GetDispatcher()->Execute(nCode == KEY_MULTIPLY ? SID_SIZE_PAGE
                                                                   : SID_SIZE_OPTIMAL,
                                             QFX_CALLMODE_ASYNCHRON | QFX_CALLMODE_RECORD);
        return true;
    default:
        return false;
    }
}

// ---- FuDraw ---------------------------------------------------------------------------------

FuDraw::FuDraw(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
               QfxRequest& rReq)
    : FuPoor(pViewSh, pWin, pView, pDoc, rReq)
{
}

// A drag or a shape in the making would otherwise go on in the view after the function that steers
// it is gone.
FuDraw::~FuDraw()
{
    if (GetView())
        GetView()->BrkAction();
}

namespace
{
// The help texts of the click actions, by the action's number.
constexpr struct
{
    sal_Int32 nAction;
    sal_uInt16 nText;
    bool bWithTarget; // the text is followed by ": " and the target
} CLICK_ACTION_HELP[] = {
    {1, 20367, false}, // previous page
    {2, 20368, false}, // next page
    {3, 20369, false}, // first page
    {4, 20370, false}, // last page
    {5, 20371, true},  // bookmark
    {6, 20372, true},  // document
    {8, 20375, false}, // sound
    {9, 20376, false}, // verb
    {11, 20377, true}, // program
    {12, 20378, true}, // macro
    {13, 20475, false} // stop presentation
};

rtl::OUString decoded(const rtl::OUString& rURL)
{
    return INetURLObject::decode(rURL, INetURLObject::DECODE_WITH_CHARSET);
}

// A macro's script URL as it is, else its name "library.module.macro" as "macro.module.library".
rtl::OUString macroShown(const rtl::OUString& rMacro)
{
    if (rMacro.startsWith(u"vnd.tav.quor.script:"))
        return rMacro;
    std::vector<rtl::OUString> aParts;
    // getToken moves nIndex behind the next dot and sets it to -1 after the last part, which ends
    // the loop. "Standard.Module1.Main" gives three parts and is shown as "Main.Module1.Standard";
    // any other number of parts is shown unchanged.
    for (sal_Int32 nIndex = 0; nIndex >= 0;)
        aParts.push_back(rMacro.getToken(0, '.', nIndex));
    if (aParts.size() != 3)
        return rMacro;
    return aParts[2] + u"." + aParts[1] + u"." + aParts[0];
}

rtl::OUString clickActionHelp(const QdAnimationInfo& rInfo)
{
    // An action without a row, such as 7 or 10, gives an empty text. SetHelpText then looks for a
    // URL field instead.
    for (const auto& r : CLICK_ACTION_HELP)
    {
        if (r.nAction != rInfo.meClickAction)
            continue;
        rtl::OUString aText = QdResId(r.nText).toString();
        if (r.bWithTarget)
            aText += u": " +
                     (r.nAction == 12 ? macroShown(rInfo.maBookmark) : decoded(rInfo.maBookmark));
        return aText;
    }
    return rtl::OUString();
}
} // namespace

// Looks for a text in a fixed order: the image map area under the pointer, the click action, then
// a URL field. An area that is hit shuts out the click action even if it has neither name nor
// address. The result is false when there is no text, so RequestHelp can go on searching.
bool FuDraw::SetHelpText(QdrObject* pObj, const Point& rScreenPos)
{
    ::Window* pWin = GetWindow();
    View* pView = GetView();
    if (!pObj || !pWin || !pView)
        return false;
    const Point aLogic = pWin->PixelToLogic(pWin->ScreenToOutputPixel(rScreenPos));
    rtl::OUString aText;
    // Click actions count in presentations only; in other documents an object's animation info is
    // not even asked for.
    const QdAnimationInfo* pInfo = GetDoc()->GetDocumentType() == DOCUMENT_TYPE_IMPRESS
                                       ? GetAnimationInfoIfAny(pObj)
                                       : nullptr;
    if (const IMapObject* pArea = GetHitImageMapObject(pObj, aLogic))
        aText = pArea->GetName().isEmpty() ? decoded(pArea->GetURL()) : pArea->GetName();
    else if (pInfo)
        aText = clickActionHelp(*pInfo);
    if (aText.isEmpty())
        if (const std::optional<QvxURLField> oURL =
                pView->PickURLField(aLogic, PixelToLogic(HIT_TOLERANCE_PIXELS), *pWin))
            aText = decoded(oURL->GetURL());
    if (aText.isEmpty())
        return false;
    const Rectangle aPixels = pWin->LogicToPixel(pObj->GetLogicRect());
    // Quick help gets the whole object as its area, in screen pixels, while a balloon points at
    // the mouse.
    const Rectangle aScreen(pWin->OutputToScreenPixel(aPixels.TopLeft()),
                            pWin->OutputToScreenPixel(aPixels.BottomRight()));
    return Help::IsBalloonHelpEnabled() ? Help::ShowBalloon(pWin, rScreenPos, aText)
                                        : Help::ShowQuickHelp(pWin, aScreen, aText);
}

// Tries the object under the pointer first and then goes down level by level into groups. The
// first object with a text ends the search; if no level has one, the base decides.
bool FuDraw::RequestHelp(const HelpEvent& rHEvt)
{
    View* pView = GetView();
    ::Window* pWin = GetWindow();
    if (!pView || !pWin || (!Help::IsBalloonHelpEnabled() && !Help::IsQuickHelpEnabled()))
        return FuPoor::RequestHelp(rHEvt);
    const Point aLogic = pWin->PixelToLogic(pWin->ScreenToOutputPixel(rHEvt.GetMousePosPixel()));
    const long nTol = PixelToLogic(HIT_TOLERANCE_PIXELS);
    QdrObject* pObj = pView->PickObj(aLogic, nTol);
    if (pObj && SetHelpText(pObj, rHEvt.GetMousePosPixel()))
        return true;
    // A group or scene may hold the object with the help: its topmost member there.
    for (QdrObjList* pList = pObj ? pObj->GetSubList() : nullptr; pList;)
    {
        QdrObject* pDeep = nullptr;
        // Runs from the last member to the first, as later ones are painted on top. The test
        // before the decrement keeps the unsigned counter from wrapping round in an empty list.
        for (sal_uInt32 n = pList->GetObjCount(); n-- > 0 && !pDeep;)
            if (QdrObject* pMember = pList->GetObj(n); pMember)
            {
                // A copy is widened by the tolerance, so the object's own rectangle keeps its
                // size.
                Rectangle aBound = pMember->GetCurrentBoundRect();
                aBound.Left() -= nTol;
                aBound.Top() -= nTol;
                aBound.Right() += nTol;
                aBound.Bottom() += nTol;
                if (aBound.IsInside(aLogic))
                    pDeep = pMember;
            }
        if (!pDeep)
            break;
        if (SetHelpText(pDeep, rHEvt.GetMousePosPixel()))
            return true;
        // An object without members gives null here, which ends the descent.
        pList = pDeep->GetSubList();
    }
    return FuPoor::RequestHelp(rHEvt);
}

bool FuDraw::orthoFor(const MouseEvent& rMEvt) const
{
    // Basic shapes are square (or at 45 degrees) unless Shift is held; others as the frame
    // view's switch says, turned round while Shift is held.
    if (IsBasicShapeSlot())
        return !rMEvt.IsShift();
    FrameView* pFrameView = GetViewShell() ? GetViewShell()->GetFrameView() : nullptr;
    // The inequality works as an exclusive or: with the switch on, Shift turns ortho off, and with
    // it off, Shift turns it on. Without a frame view the switch counts as off.
    return (pFrameView && pFrameView->GetSettings().bOrtho) != rMEvt.IsShift();
}

// Buttons and press position are stored even for a press that is not used, as the timers and
// pickSnapLine work from them. The result is true only when the press took hold of a snap line;
// derived functions can then leave the press alone.
bool FuDraw::MouseButtonDown(const MouseEvent& rMEvt)
{
    RememberButtons(rMEvt.GetButtons());
    maPressPosition = LogicPos(rMEvt);
    mbDraggingSnapLine = false;
    if (!rMEvt.IsLeft() || !GetView())
        return false;
    GetView()->SetOrtho(orthoFor(rMEvt));
    applySnapSwitches(rMEvt.IsMod1(), rMEvt.IsShift());
    applyCentreSwitches(rMEvt);
    return pickSnapLine(rMEvt);
}

void FuDraw::applyCentreSwitches(const MouseEvent& rMEvt)
{
    // Alt makes a new shape grow from its centre and a dragged handle resize about it.
    const bool bAlt = (rMEvt.GetModifier() & KEY_MOD2) != 0;
    GetView()->SetCreate1stPointAsCenter(bAlt);
    GetView()->SetResizeAtCenter(bAlt);
}

// Each inequality turns the lasting switch round while the key is held: with the grid on, Ctrl
// frees the drag from it, and with the grid off, Ctrl makes it snap. Shift does the same for the
// angle. Calling it with false twice brings back the plain settings.
void FuDraw::applySnapSwitches(bool bCtrl, bool bShift)
{
    View* pView = GetView();
    FrameView* pFrameView = GetViewShell() ? GetViewShell()->GetFrameView() : nullptr;
    if (!pView || !pFrameView)
        return;
    const FrameView::DrawSettings& rSettings = pFrameView->GetSettings();
    pView->SetGridSnap(rSettings.bSnapToGrid != bCtrl);
    pView->SetBordSnap(rSettings.bSnapToPageMargins != bCtrl);
    pView->SetHlplSnap(rSettings.bSnapToSnapLines != bCtrl);
    pView->SetOFrmSnap(rSettings.bSnapToObjectFrame != bCtrl);
    pView->SetOPntSnap(rSettings.bSnapToObjectPoints != bCtrl);
    pView->SetAngleSnapEnabled(rSettings.bAngleSnapEnabled != bShift);
}

// The caller guarantees the view and must have set maPressPosition. Where a line and a handle lie
// together, the handle wins, and so does everything else in a mode that creates or edits; Ctrl
// with Shift takes the line all the same.
bool FuDraw::pickSnapLine(const MouseEvent& rMEvt)
{
    View* pView = GetView();
    if (!pView->IsHlplVisible() || pView->IsCreateObj() || !GetWindow())
        return false;
    const std::optional<size_t> oLine =
        pView->PickHelpLine(maPressPosition, SnapLinePickTolerance(*GetWindow()));
    if (!oLine)
        return false;
    const bool bForced = rMEvt.IsShift() && rMEvt.IsMod1();
    if (!bForced && (IsCreateEditMode() || pView->PickHandle(maPressPosition)))
        return false;
    // Without the capture the release outside the window would not arrive here, and that is the
    // gesture by which MouseButtonUp deletes a line.
    GetWindow()->CaptureMouse();
    pView->BegDragHelpLine(*oLine);
    // The flag follows what the view really did, so a drag it refused to begin cannot delete a
    // line later.
    mbDraggingSnapLine = pView->IsDragHelpLine();
    mnSnapLineIndex = *oLine;
    return true;
}

void FuDraw::showMarked()
{
    // A key that marks an object out of sight scrolls it into the window.
    View* pView = GetView();
    if (pView && GetWindow() && GetViewShell() && pView->AreObjectsMarked())
        GetViewShell()->MakeVisible(pView->GetMarkedObjRect(), *GetWindow());
}

bool FuDraw::MouseMove(const MouseEvent& rMEvt)
{
    View* pView = GetView();
    if (!pView)
        return false;
    // The modifiers can change in the middle of a drag, so they are applied again on every move
    // and not just at the press.
    if (pView->IsAction())
    {
        pView->SetOrtho(orthoFor(rMEvt));
        applySnapSwitches(rMEvt.IsMod1(), rMEvt.IsShift());
        applyCentreSwitches(rMEvt);
        // Only a snap line is moved along here; other actions get their settings but no step from
        // this method.
        if (pView->IsDragHelpLine())
            pView->MovAction(LogicPos(rMEvt));
    }
    // The view's own answer to the move: the connector marker follows the pointer.
    const bool bReturn = pView->MouseMove(LogicPos(rMEvt));
    if (pView->IsAction())
        pView->SetOrtho(orthoFor(rMEvt));
    return bReturn;
}

bool FuDraw::MouseButtonUp(const MouseEvent& rMEvt)
{
    // The drag is ended before the line is looked at below, so a dropped line is taken out of a
    // list that the view has finished changing.
    if (View* pView = GetView(); pView && pView->IsDragHelpLine())
        pView->EndAction();
    if (mbDraggingSnapLine && GetWindow())
    {
        // Dropped outside the window, the line goes.
        const Rectangle aArea(Point(0, 0), GetWindow()->GetOutputSizePixel());
        QdrPageView* pPageView = GetView() ? GetView()->GetQdrPageView() : nullptr;
        // The index was stored at the press, so it is checked against the list as it is now before
        // anything is erased.
        if (!aArea.IsInside(rMEvt.GetPosPixel()) && pPageView &&
            mnSnapLineIndex < pPageView->GetHelpLines().size())
        {
            // The list is copied, shortened and set as a whole, followed by a repaint of all
            // windows that show the view.
            QdrHelpLineList aLines = pPageView->GetHelpLines();
            aLines.erase(aLines.begin() + long(mnSnapLineIndex));
            pPageView->SetHelpLines(aLines);
            GetView()->InvalidateAllWin();
        }
        GetWindow()->ReleaseMouse();
    }
    mbDraggingSnapLine = false;
    // The frame view's switches are the lasting ones.
    applySnapSwitches(false, false);
    FuPoor::MouseButtonUp(rMEvt);
    if (GetView())
    {
        // Ortho and the two centre settings hold for one drag only. Left on, they would also shape
        // the next action, which may not come from this function.
        GetView()->SetOrtho(false);
        GetView()->SetCreate1stPointAsCenter(false);
        GetView()->SetResizeAtCenter(false);
    }
    return false;
}

// Each Escape takes back one level: first a running action, then text editing, then the focus of a
// handle, and last the marks. The view must not be null; SwitchToSelection checks that.
FuDraw::EscapeStep FuDraw::escapeStep()
{
    View* pView = GetView();
    if (pView->IsAction())
    {
        pView->BrkAction();
        return EscapeStep::Ended;
    }
    if (pView->IsTextEdit())
    {
        pView->QdrEndTextEdit();
        return EscapeStep::Ended;
    }
    if (!pView->AreObjectsMarked())
        return EscapeStep::Nothing;
    if (pView->GetHdlList().GetFocusHdl())
        pView->GetHdlList().ResetFocusHdl();
    else
        pView->UnmarkAllObj();
    // Also returned when just the handle lost its focus and the objects are still marked.
    return EscapeStep::Unmarked;
}

bool FuDraw::SwitchToSelection()
{
    if (!GetView())
        return FuPoor::SwitchToSelection();
    switch (escapeStep())
    {
    case EscapeStep::Nothing:
        // With nothing left to take back, Escape goes unused and the current tool stays.
        return false;
    case EscapeStep::Ended:
        return true;
    case EscapeStep::Unmarked:
        DispatchAsync(SID_OBJECT_SELECT);
        return true;
    }
    return true;
}

// Takes the keys that work on objects and leaves the others to the base, which also gets every key
// during text editing. Only keys used here release the mouse here.
bool FuDraw::KeyInput(const KeyEvent& rKEvt)
{
    View* pView = GetView();
    if (!pView || pView->IsTextEdit())
        return FuPoor::KeyInput(rKEvt);
    // Before Delete: Shift+Delete cuts.
    if (clipboardKey(rKEvt))
        return true;
    const KeyCode& rCode = rKEvt.GetKeyCode();
    bool bReturn = false;
    switch (rCode.GetCode())
    {
    case KEY_HOME:
    case KEY_END:
        // Without Ctrl these keys are not used here, and the base turns them into a jump to the
        // first or last slide.
        if (!rCode.IsMod1() || !pView->GetQdrPageView())
            break;
        {
            QdrPage* pPage = pView->GetQdrPageView()->GetPage();
            pView->UnmarkAllObj();
            // On an empty page the old marks still go and the key counts as used. Otherwise Home
            // marks the first object of the page's order and End the last.
            if (pPage->GetObjCount())
                pView->MarkObj(
                    pPage->GetObj(rCode.GetCode() == KEY_HOME ? 0 : pPage->GetObjCount() - 1),
                    pView->GetQdrPageView());
        }
        showMarked();
        bReturn = true;
        break;
    case KEY_ESCAPE:
        bReturn = SwitchToSelection();
        break;
    case KEY_TAB:
        if (rCode.IsMod1() || rCode.IsMod2())
            break;
        DispatchAsync(SID_OBJECT_SELECT);
        // False means there is no further object in that direction. The marks are then cleared and
        // the search starts again, so Tab goes round from the last object to the first, and with
        // Shift the other way.
        if (!pView->MarkNextObj(rCode.IsShift()))
        {
            pView->UnmarkAllObj();
            pView->MarkNextObj(rCode.IsShift());
        }
        showMarked();
        bReturn = true;
        break;
    case KEY_BACKSPACE:
    case KEY_DELETE:
        if (!IsDocReadOnly())
        {
            // Both keys are the Delete command of a drawing view shell, which refuses a master
            // page's layout placeholders with a word; only where there is none they delete here.
            QfxViewFrame* pFrame = GetViewShell() ? GetViewShell()->GetViewFrame() : nullptr;
            if (pFrame && dynamic_cast<DrawShellAccess*>(GetViewShell()))
                pFrame->GetDispatcher()->Execute(SID_DELETE, QFX_CALLMODE_SYNCHRON);
            else
                pView->DeleteMarked();
            // The delete slot above runs synchronously, so the marks already show its result. If
            // objects are still marked, for instance because the deletion was refused, the current
            // tool is kept.
            if (!pView->AreObjectsMarked())
                DispatchAsync(SID_OBJECT_SELECT);
        }
        // Also reached in a read-only document, where the key is used up without deleting
        // anything.
        bReturn = true;
        break;
    default:
        break;
    }
    if (bReturn)
    {
        if (GetWindow())
            GetWindow()->ReleaseMouse();
        return true;
    }
    return FuPoor::KeyInput(rKEvt);
}

namespace functioncalls
{
// This and the forwarders after it let callers drive the current function through a plain
// reference; each passes its arguments on unchanged and adds no check, so the function must exist.
bool KeyInput(FuPoor& rFunction, const KeyEvent& rKEvt)
{
    return rFunction.KeyInput(rKEvt);
}
bool MouseMove(FuPoor& rFunction, const MouseEvent& rMEvt)
{
    return rFunction.MouseMove(rMEvt);
}
bool MouseButtonUp(FuPoor& rFunction, const MouseEvent& rMEvt)
{
    return rFunction.MouseButtonUp(rMEvt);
}
bool MouseButtonDown(FuPoor& rFunction, const MouseEvent& rMEvt)
{
    return rFunction.MouseButtonDown(rMEvt);
}
void Command(FuPoor& rFunction, const CommandEvent& rCEvt)
{
    rFunction.Command(rCEvt);
}
bool RequestHelp(FuPoor& rFunction, const HelpEvent& rHEvt)
{
    return rFunction.RequestHelp(rHEvt);
}
void Activate(FuPoor& rFunction)
{
    rFunction.Activate();
}
void Deactivate(FuPoor& rFunction)
{
    rFunction.Deactivate();
}
void ScrollStart(FuPoor& rFunction)
{
    rFunction.ScrollStart();
}
void ScrollEnd(FuPoor& rFunction)
{
    rFunction.ScrollEnd();
}
void SetWindow(FuPoor& rFunction, Window* pWindow)
{
    rFunction.SetWindow(pWindow);
}
void Dispose(FuPoor& rFunction)
{
    rFunction.Dispose();
}

// Only the selection and the Bézier tool have such a mode. Every other function, and a null
// pointer too, gives an empty result, since a dynamic_cast of null is null.
std::optional<sal_uInt16> GetPointEditMode(const FuPoor* pFunction)
{
    if (const auto* pSelection = dynamic_cast<const FuSelection*>(pFunction))
        return pSelection->GetEditMode();
    if (const auto* pBezier = dynamic_cast<const FuConstructBezierPolygon*>(pFunction))
        return pBezier->GetEditMode();
    return std::nullopt;
}

// False means that the function has no such mode and that nothing was set; a null pointer ends the
// same way.
bool SetPointEditMode(FuPoor* pFunction, sal_uInt16 nMode)
{
    if (auto* pSelection = dynamic_cast<FuSelection*>(pFunction))
        pSelection->SetEditMode(nMode);
    else if (auto* pBezier = dynamic_cast<FuConstructBezierPolygon*>(pFunction))
        pBezier->SetEditMode(nMode);
    else
        return false;
    return true;
}

void GrowOrShrinkFont(bool bGrow, OutlinerView* pOLV, const FontList* pFontList, View* pView)
{
    FuText::GrowOrShrinkFont(bGrow, pOLV, pFontList, pView);
}

// The result of Create is not kept, so nothing here holds on to the function after the call. Any
// outcome for the caller has to travel through rReq or the document.
void RunStyleFunction(ViewShell* pViewShell, Window* pWindow, View* pView, QdDrawDocument* pDoc,
                      QfxRequest& rReq)
{
    FuTemplate::Create(pViewShell, pWindow, pView, pDoc, rReq);
}

void RunInsertFile(ViewShell* pViewShell, Window* pWindow, View* pView, QdDrawDocument* pDoc,
                   QfxRequest& rReq)
{
    FuInsertFile::Create(pViewShell, pWindow, pView, pDoc, rReq);
}

void GetInsertFileMimeTypes(std::vector<rtl::OUString>& rMimeTypes)
{
    FuInsertFile::GetSupportedMimeTypes(rMimeTypes);
}
} // namespace functioncalls
} // namespace qd
