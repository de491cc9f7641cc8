// The draw view shell and the bitmap mask: the window shown or hidden, its pipette fed with
// the colour under the mouse, and the marked picture's colours replaced as the window says.

#include <drawviewsh/drawviewshell.hxx>

#include <docmodel/drawdoc.hxx>
#include <modulebase/qdresid.hxx>
#include <view/view.hxx>
#include <viewshell/window.hxx>

#include <appframe/bindings.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/event.hxx>
#include <guikit/msgbox.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/bmpmask.hxx>
#include <shapekit/svdograf.hxx>

#include <memory>

namespace qd
{
namespace
{
constexpr sal_uInt16 BMPMASK_WINDOW = QvxBmpMaskChildWindow::ID;
constexpr sal_uInt16 SID_BMPMASK_PIPETTE = QvxBmpMask::SID_BMPMASK_PIPETTE;
constexpr sal_uInt16 SID_BMPMASK_EXEC = QvxBmpMask::SID_BMPMASK_EXEC;
constexpr sal_uInt16 STR_UNDO_REPLACE_COLORS = 20163;
constexpr sal_uInt16 STR_QUERY_UNLINK_GRAPHIC = 20511;

// The pipette is one for the process: whichever view the mouse is in samples for the window.
bool gbPipetteActive = false;

/** The window while the frame shows it. */
QvxBmpMask* bitmapMask(const DrawViewShell& rShell)
{
    QfxViewFrame* pFrame = rShell.GetViewFrame();
    if (!pFrame || !pFrame->HasChildWindow(BMPMASK_WINDOW))
        return nullptr;
    const auto* pChild =
        dynamic_cast<QvxBmpMaskChildWindow*>(pFrame->GetChildWindow(BMPMASK_WINDOW));
    return pChild ? pChild->GetBmpMask() : nullptr;
}

/** A linked picture is masked only when the user lets its link go. */
bool mayEditLinked(const DrawViewShell& rShell)
{
    QueryBox aBox(rShell.GetActiveWindow(), WB_YES_NO | WB_DEF_YES,
                  QdResId(STR_QUERY_UNLINK_GRAPHIC).toString());
    return aBox.Execute() == RET_YES;
}
} // namespace

bool DrawViewShell::IsPipetteActive()
{
    return gbPipetteActive;
}

void DrawViewShell::ToggleBitmapMask(QfxRequest& rReq)
{
    if (QfxViewFrame* pFrame = GetViewFrame())
    {
        pFrame->ToggleChildWindow(BMPMASK_WINDOW);
        pFrame->GetBindings().Invalidate(BMPMASK_WINDOW);
    }
    ActivateOldFunction();
    rReq.Ignore();
}

void DrawViewShell::GetBitmapMaskState(QfxItemSet& rSet) const
{
    if (QvxBmpMask* pMask = bitmapMask(*this); pMask && pMask->NeedsColorTable() && GetDoc())
        pMask->SetColorTable(GetDoc()->GetColorTable());
    if (rSet.GetItemState(SID_BMPMASK_EXEC) == QFX_ITEM_UNKNOWN)
        return;
    // The toolkit keeps no encapsulated PostScript pictures, so no graphic is refused as one.
    const QdrMarkList* pMarks = mpDrawView ? &mpDrawView->GetMarkedObjectList() : nullptr;
    const bool bEnable = pMarks && pMarks->GetMarkCount() == 1 &&
                         dynamic_cast<const QdrGrafObj*>(pMarks->GetMark(0)->GetMarkedQdrObj()) &&
                         !mpDrawView->IsTextEdit();
    rSet.Put(QfxBoolItem(SID_BMPMASK_EXEC, bEnable));
}

void DrawViewShell::ExecuteBitmapMaskCommands(QfxRequest& rReq)
{
    if (IsPresentationFunctionCurrent())
        return;
    if (rReq.GetSlot() == SID_BMPMASK_PIPETTE)
    {
        if (const auto* pOn = rReq.GetArg<QfxBoolItem>(SID_BMPMASK_PIPETTE))
            gbPipetteActive = pOn->GetValue();
        return;
    }
    if (rReq.GetSlot() != SID_BMPMASK_EXEC)
        return;
    const QvxBmpMask* pMask = bitmapMask(*this);
    QdrPageView* pPageView = mpDrawView ? mpDrawView->GetQdrPageView() : nullptr;
    const QdrMark* pMark = mpDrawView ? mpDrawView->GetMarkedObjectList().GetMark(0) : nullptr;
    auto* pGraf = pMark ? dynamic_cast<QdrGrafObj*>(pMark->GetMarkedQdrObj()) : nullptr;
    if (!pMask || !pPageView || !pGraf || mpDrawView->IsTextEdit())
        return;
    std::unique_ptr<QdrGrafObj> pClone(static_cast<QdrGrafObj*>(pGraf->Clone()));
    if (pClone->IsLinkedGraphic())
    {
        if (!mayEditLinked(*this))
            return;
        pClone->ReleaseGraphicLink();
    }
    const Graphic aMasked = pMask->Mask(pClone->GetGraphic());
    if (aMasked == pClone->GetGraphic())
        return;
    // A masked picture placeholder is filled.
    pClone->SetEmptyPresObj(false);
    pClone->SetGraphic(aMasked);
    mpDrawView->BegUndo(QdResId(STR_UNDO_REPLACE_COLORS).toString());
    mpDrawView->ReplaceObjectAtView(pGraf, *pPageView, pClone.release(), true);
    mpDrawView->EndUndo();
}

void DrawViewShell::NotifyPipetteClick()
{
    if (!gbPipetteActive)
        return;
    if (QvxBmpMask* pMask = bitmapMask(*this))
        pMask->PipetteClicked();
}

void DrawViewShell::SamplePipetteColor(const MouseEvent& rMEvt, ::Window& rWin)
{
    if (!gbPipetteActive)
        return;
    if (QvxBmpMask* pMask = bitmapMask(*this))
        pMask->SetColor(rWin.GetPixel(rWin.PixelToLogic(rMEvt.GetPosPixel())));
}
} // namespace qd
