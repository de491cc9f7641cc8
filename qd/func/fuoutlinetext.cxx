// The outline view's editing function: input handed to the outliner view, commands invalidated
// after each key or click, and the preview updated.

#include <func/fuoutlinetext.hxx>

#include <func/navigatorjump.hxx>
#include <docmodel/drawdoc.hxx>
#include <docshell/drawdocshell.hxx>
#include <view/outlineview.hxx>
#include <viewshell/drawshellaccess.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/window.hxx>

#include <appframe/bindings.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/event.hxx>
#include <shapekit/editview.hxx>
#include <shapekit/flditem.hxx>
#include <shapekit/outliner.hxx>

#include <optional>

namespace qd
{
namespace
{
// The commands whose state a click or key in the outline may change.
constexpr sal_uInt16 aOutlineSlots[] = {
    5542,  5543,  5545,  5556,  5710,  5711,  5712,  5723,  10007, 10008, 10009, 10014,
    10015, 10017, 10150, 10151, 10152, 10153, 10155, 10231, 10232, 10233, 10294, 10295,
    10361, 27068, 27086, 27087, 27343, 27344, 27346, 27347, 27514, 27515, 0};
} // namespace

FuOutline::FuOutline(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                     QfxRequest& rReq)
    : FuPoor(pViewSh, pWin, pView, pDoc, rReq),
      mpOutlineViewShell(dynamic_cast<OutlineShellAccess*>(pViewSh) ? pViewSh : nullptr),
      mpOutlineView(dynamic_cast<OutlineView*>(pView))
{
}

FunctionReference FuOutlineText::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                        QdDrawDocument* pDoc, QfxRequest& rReq)
{
    FunctionReference xFunc(new FuOutlineText(pViewSh, pWin, pView, pDoc, rReq));
    xFunc->DoExecute(rReq);
    return xFunc;
}

FuOutlineText::FuOutlineText(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                             QfxRequest& rReq)
    : FuOutline(pViewSh, pWin, pView, pDoc, rReq)
{
}

::OutlinerView* FuOutlineText::outlinerView() const
{
    return mpOutlineView ? mpOutlineView->GetViewByWindow(GetWindow()) : nullptr;
}

void FuOutlineText::invalidateSlots() const
{
    if (QfxViewFrame* pFrame = GetViewShell() ? GetViewShell()->GetViewFrame() : nullptr)
        pFrame->GetBindings().Invalidate(aOutlineSlots);
}

void FuOutlineText::UpdateAfterKey()
{
    invalidateSlots();
    if (mpOutlineViewShell)
        mpOutlineViewShell->UpdatePreview(mpOutlineViewShell->GetActualPage());
}

bool FuOutlineText::KeyInput(const KeyEvent& rKEvt)
{
    const sal_uInt16 nGroup = rKEvt.GetKeyCode().GetGroup();
    if (IsDocReadOnly() && nGroup != KEYGROUP_CURSOR)
        return false;
    OutlinerView* pView = outlinerView();
    if (!pView || !mpOutlineView)
        return FuPoor::KeyInput(rKEvt);
    if (Window* pWin = GetWindow())
        pWin->GrabFocus();
    // Another outline view of the document may have had the outliner's links.
    mpOutlineView->ConnectOutlinerLinks();
    std::optional<OutlineChangeBracket> oBracket;
    if (nGroup != KEYGROUP_CURSOR && nGroup != KEYGROUP_FKEYS)
        oBracket.emplace(*mpOutlineView);
    // A character typed over no selection may join the typing before it in one undo step.
    const ESelection aFrom = pView->GetSelection();
    const bool bTyped = rKEvt.IsSimpleCharInput() && !pView->GetEditView().HasSelection();
    if (!pView->PostKeyEvent(rKEvt))
    {
        mpOutlineView->NoteTyping(false, aFrom, aFrom);
        return FuPoor::KeyInput(rKEvt);
    }
    oBracket.reset();
    mpOutlineView->NoteTyping(bTyped, aFrom, pView->GetSelection());
    UpdateAfterKey();
    // The caret stays in sight as the text grows or the keys move it.
    if (OutlinerView* pAfter = outlinerView(); pAfter && GetViewShell() && GetWindow())
        GetViewShell()->MakeVisible(pAfter->GetEditView().GetCaretRect(), *GetWindow());
    return true;
}

bool FuOutlineText::MouseButtonDown(const MouseEvent& rMEvt)
{
    if (Window* pWin = GetWindow())
        pWin->GrabFocus();
    OutlinerView* pView = outlinerView();
    if (!pView || !pView->GetEditView().MouseButtonDown(rMEvt))
        return FuPoor::MouseButtonDown(rMEvt);
    invalidateSlots();
    if (mpOutlineViewShell)
        mpOutlineViewShell->UpdatePreview(mpOutlineViewShell->GetActualPage());
    return true;
}

bool FuOutlineText::MouseMove(const MouseEvent& rMEvt)
{
    OutlinerView* pView = outlinerView();
    return (pView && pView->GetEditView().MouseMove(rMEvt)) || FuPoor::MouseMove(rMEvt);
}

bool FuOutlineText::MouseButtonUp(const MouseEvent& rMEvt)
{
    OutlinerView* pView = outlinerView();
    if (pView && pView->MouseButtonUp(rMEvt))
    {
        invalidateSlots();
        // A click on a link opens it, with Ctrl in a new frame; with Alt it only sets the caret.
        if (rMEvt.GetClicks() == 1 && !rMEvt.IsMod2() && !pView->GetEditView().HasSelection())
            openURLAt(*pView, rMEvt);
        return true;
    }
    return FuPoor::MouseButtonUp(rMEvt);
}

void FuOutlineText::openURLAt(const OutlinerView& rView, const MouseEvent& rMEvt)
{
    const QvxFieldItem* pItem = rView.GetEditView().GetFieldUnderMousePointer(rMEvt.GetPosPixel());
    const auto* pURL = pItem ? dynamic_cast<const QvxURLField*>(pItem->GetField()) : nullptr;
    QfxViewFrame* pFrame = mpOutlineViewShell ? mpOutlineViewShell->GetViewFrame() : nullptr;
    if (!pURL || pURL->GetURL().isEmpty() || !pFrame)
        return;
    if (Window* pWin = GetWindow())
        pWin->ReleaseMouse();
    const DrawDocShell* pDocShell = GetDoc() ? GetDoc()->GetDocSh() : nullptr;
    OpenURLInFrame(*pFrame, pURL->GetURL(),
                   pDocShell ? pDocShell->GetMediumName() : rtl::OUString(), rMEvt.IsMod1());
}

void FuOutlineText::DoCut()
{
    if (OutlinerView* pView = outlinerView())
        pView->GetEditView().Cut();
}

void FuOutlineText::DoCopy()
{
    if (OutlinerView* pView = outlinerView())
        pView->GetEditView().Copy();
}

void FuOutlineText::DoPaste()
{
    // The edit view pastes plain text only: there is no format to choose.
    if (OutlinerView* pView = outlinerView())
        pView->Paste();
}
} // namespace qd
