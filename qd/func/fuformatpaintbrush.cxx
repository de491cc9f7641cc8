// The format paintbrush function: the pointer over objects, the copied formatting pasted on a
// click, and Escape.

#include <func/fuformatpaintbrush.hxx>

#include <view/formatclipboard.hxx>
#include <view/view.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/window.hxx>

#include <guikit/event.hxx>
#include <shapekit/svdobj.hxx>

namespace qd
{
// Turns mouse events into a paste of copied formatting. A press replaces the selection with the
// object under the pointer, and the release applies the format clipboard to whatever is then
// selected, so the view's selection carries the target from one event to the next. The class keeps
// no state of its own; its handlers fetch view, window and clipboard afresh and test them for
// null.
FunctionReference FuFormatPaintBrush::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                             QdDrawDocument* pDoc, QfxRequest& rReq)
{
    return FunctionReference(new FuFormatPaintBrush(pViewSh, pWin, pView, pDoc, rReq));
}

long FuFormatPaintBrush::hitTolerance() const
{
    // Converting at call time ties the tolerance to the current zoom: where a pixel covers 20
    // logical units the result is 40. Both callers test the window first.
    return GetWindow()->PixelToLogic(Size(2, 0)).Width();
}

bool FuFormatPaintBrush::MouseButtonDown(const MouseEvent& rMEvt)
{
    View* pView = GetView();
    if (pView && GetWindow())
    {
        // If the old selection stayed, the release would format those objects too.
        pView->UnmarkAllObj();
        pView->MarkObj(GetWindow()->PixelToLogic(rMEvt.GetPosPixel()), hitTolerance());
    }
    return false;
}

bool FuFormatPaintBrush::MouseMove(const MouseEvent& rMEvt)
{
    View* pView = GetView();
    Window* pWin = GetWindow();
    if (!pView || !pWin)
        return false;
    const QdFormatClipboard* pClipboard = GetFormatClipboardSingleton(false);
    const QdrObject* pObj =
        pClipboard && pClipboard->IsFilled()
            ? pView->PickObj(pWin->PixelToLogic(rMEvt.GetPosPixel()), hitTolerance())
            : nullptr;
    // pObj can be set only when the clipboard exists, so testing it first also guards the use of
    // pClipboard.
    pWin->SetPointer(
        pObj && pClipboard->HoldsFormatFor(pObj->GetObjInventor(), pObj->GetObjIdentifier())
            ? POINTER_PAINTBRUSH
            : POINTER_ARROW);
    return false;
}

bool FuFormatPaintBrush::MouseButtonUp(const MouseEvent& rMEvt)
{
    QdFormatClipboard* pClipboard = GetFormatClipboardSingleton(false);
    View* pView = GetView();
    if (pClipboard && pView && pView->AreObjectsMarked())
    {
        // Mod1 with Shift leaves out character formats, Mod1 alone paragraph formats; the two
        // flags exclude each other.
        const bool bNoCharacterFormats = rMEvt.IsMod1() && rMEvt.IsShift();
        const bool bNoParagraphFormats = rMEvt.IsMod1() && !rMEvt.IsShift();
        pClipboard->ApplyFormat(*pView, bNoCharacterFormats, bNoParagraphFormats);
        const sal_uInt16 aSlots[] = {SID_FORMATPAINTBRUSH, 0};
        InvalidateSlots(aSlots);
    }
    // Stands outside the block above, so a release over empty space also ends the function when
    // the clipboard is empty.
    if (pClipboard && !pClipboard->IsFilled() && GetViewShell())
        GetViewShell()->ActivateOldFunction();
    return true;
}

bool FuFormatPaintBrush::KeyInput(const KeyEvent& rKEvt)
{
    if (rKEvt.GetKeyCode().GetCode() == KEY_ESCAPE && GetViewShell())
        if (QdFormatClipboard* pClipboard = GetFormatClipboardSingleton(false))
        {
            pClipboard->Reset();
            const sal_uInt16 aSlots[] = {SID_FORMATPAINTBRUSH, 0};
            InvalidateSlots(aSlots);
            GetViewShell()->ActivateOldFunction();
            return true;
        }
    return FuPoor::KeyInput(rKEvt);
}
} // namespace qd
