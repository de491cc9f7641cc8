// The position and size function: the dialog or the arguments applied to the marked objects as one
// undo step.

#include <func/futransf.hxx>

#include <func/fuattrdlg.hxx>
#include <docmodel/drawdoc.hxx>
#include <modulebase/qdresid.hxx>
#include <view/view.hxx>

#include <appframe/request.hxx>
#include <guikit/dialog.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/svdobj.hxx>
#include <shapekit/svdtypes.hxx>
#include <shapekit/transfrm.hxx>
#include <shapekit/zoomdlg.hxx>

#include <memory>

namespace qd
{
// With nothing or several objects marked the answer is false before any mark is read, so
// GetMark(0) is reached only when there is exactly one.
bool IsOnlyMarkedOfKind(const View& rView, sal_uInt16 nKind)
{
    const QdrMarkList& rMarks = rView.GetMarkedObjectList();
    if (rMarks.GetMarkCount() != 1)
        return false;
    const QdrObject* pObj = rMarks.GetMark(0)->GetMarkedQdrObj();
    // An identifier has meaning only together with its inventor: another inventor's object may
    // carry the same number, so both must match.
    return pObj->GetObjInventor() == QdrInventor && pObj->GetObjIdentifier() == nKind;
}

namespace
{
constexpr sal_uInt32 RID_QVXDLG_CAPTION = 10151;
constexpr sal_uInt32 RID_QVXDLG_TRANSFORM = 10045;
constexpr sal_uInt16 STR_TRANSFORM = 20240;
} // namespace

FuTransform::FuTransform(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                         QfxRequest& rReq)
    : FuPoor(pViewSh, pWin, pView, pDoc, rReq)
{
}

FunctionReference FuTransform::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                      QdDrawDocument* pDoc, QfxRequest& rReq)
{
    FunctionReference xFunc(new FuTransform(pViewSh, pWin, pView, pDoc, rReq));
    // The function has already run when the reference is returned, so the caller need not call
    // DoExecute itself.
    xFunc->DoExecute(rReq);
    return xFunc;
}

// Only OK together with an output set reaches Done. A cancelled dialog, or a missing factory or
// dialog, leaves the request without arguments, which DoExecute takes as nothing to do.
void FuTransform::runDialog(QfxRequest& rReq)
{
    View& rView = *GetView();
    const QfxItemSet aGeoAttr = rView.GetGeoAttrFromMarked();
    const DocumentLengthUnit aUnit(GetDoc());
    QvxAbstractDialogFactory* pFactory = QvxAbstractDialogFactory::Create();
    if (!pFactory)
        return;
    if (IsOnlyMarkedOfKind(rView, OBJ_CAPTION))
    {
        QfxItemSet aAttr(GetDoc()->GetItemPool());
        rView.GetAttributes(aAttr);
        std::unique_ptr<AbstractQvxCaptionDialog> pDlg(
            pFactory->CreateCaptionDialog(nullptr, &rView, RID_QVXDLG_CAPTION));
        if (!pDlg)
            return;
        QfxItemSet aInput(GetDoc()->GetItemPool(), pDlg->GetInputRanges(GetDoc()->GetItemPool()));
        // The set holds just the ranges the dialog asks for. The geometry goes in after the
        // attributes, so its value stays where both supply the same item.
        aInput.Put(aAttr, false);
        aInput.Put(aGeoAttr, false);
        pDlg->SetInputItemSet(&aInput);
        if (pDlg->Execute() == RET_OK && pDlg->GetOutputItemSet())
            rReq.Done(*pDlg->GetOutputItemSet());
        // Leaves even after a cancel, or the general transform dialog would open right behind the
        // caption one.
        return;
    }
    std::unique_ptr<QfxAbstractTabDialog> pDlg(
        pFactory->CreateTransformDialog(nullptr, aGeoAttr, &rView, RID_QVXDLG_TRANSFORM));
    if (pDlg && pDlg->Execute() == RET_OK && pDlg->GetOutputItemSet())
        rReq.Done(*pDlg->GetOutputItemSet());
}

void FuTransform::DoExecute(QfxRequest& rReq)
{
    View* pView = GetView();
    if (!pView || !GetDoc() || !pView->AreObjectsMarked())
        return;
    // A request that brings its own arguments is applied without any dialog.
    if (!rReq.GetArgs())
        runDialog(rReq);
    // Read only after runDialog, since the dialog's result arrives through the request.
    const QfxItemSet* pArgs = rReq.GetArgs();
    // Cancelled, or no dialog to be had.
    if (!pArgs)
        return;
    const rtl::OUString aComment =
        pView->GetDescriptionOfMarkedObjects() + u" " + QdResId(STR_TRANSFORM).toString();
    GetDoc()->BegUndo(aComment);
    // The same set serves both calls, first for geometry, then for the other attributes. Nothing
    // may return between BegUndo and EndUndo, or the undo group would stay open.
    pView->SetGeoAttrToMarked(*pArgs);
    pView->SetAttributes(*pArgs, false);
    pView->EndUndo();
}
} // namespace qd
