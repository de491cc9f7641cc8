// The vectorize function: the dialog run on the marked bitmap and the graphic replaced by its
// metafile in one undo step.

#include <func/fuvect.hxx>

#include <modulebase/qdabstdlg.hxx>
#include <modulebase/qdresid.hxx>
#include <view/view.hxx>
#include <viewshell/viewshell.hxx>
#include <docmodel/drawdoc.hxx>

#include <appframe/viewfrm.hxx>
#include <guikit/dialog.hxx>
#include <guikit/gdimtf.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdundo.hxx>

namespace qd
{
namespace
{
constexpr sal_uInt16 STR_UNDO_VECTORIZE = 20671;
} // namespace

FuVectorize::FuVectorize(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                         QfxRequest& rReq)
    : FuPoor(pViewSh, pWin, pView, pDoc, rReq)
{
}

FunctionReference FuVectorize::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                      QdDrawDocument* pDoc, QfxRequest& rReq)
{
    FunctionReference xFunc(new FuVectorize(pViewSh, pWin, pView, pDoc, rReq));
    // The dialog runs inside this call, so the reference handed back is to a function that has
    // already done its work or given up; the result doesn't tell which.
    xFunc->DoExecute(rReq);
    return xFunc;
}

void FuVectorize::DoExecute(QfxRequest&)
{
    View* pView = GetView();
    // The count is checked first, so GetMark(0) below has an entry to return.
    if (!pView || pView->GetMarkedObjectList().GetMarkCount() != 1)
        return;
    auto* pGraf =
        dynamic_cast<QdrGrafObj*>(pView->GetMarkedObjectList().GetMark(0)->GetMarkedQdrObj());
    if (!pGraf)
        return;
    QdDialogFactory* pFactory = LoadDialogFactory();
    QfxViewFrame* pFrame = GetViewShell() ? GetViewShell()->GetViewFrame() : nullptr;
    std::unique_ptr<QdAbstractVectorizeDialog> pDlg =
        pFactory ? pFactory->CreateVectorizeDlg(nullptr, pGraf->GetGraphic().GetBitmap(),
                                                pFrame ? pFrame->GetObjectShell() : nullptr)
                 : nullptr;
    // A missing factory, a missing dialog and a cancel end alike, before the document is touched.
    if (!pDlg || pDlg->Execute() != RET_OK)
        return;
    const GDIMetaFile& rMtf = pDlg->GetGDIMetaFile();
    QdrPageView* pPageView = pView->GetQdrPageView();
    QdrPage* pPage = pGraf->GetPage();
    // The last early return comes before the clone and BegUndo, so the raw copy is not left
    // without an owner and BegUndo is met by its EndUndo. An empty metafile leaves the bitmap in
    // place.
    if (!pPageView || !pPage || !rMtf.GetActionCount())
        return;
    auto* pCopy = static_cast<QdrGrafObj*>(pGraf->Clone());
    pView->BegUndo(QdResId(STR_UNDO_VECTORIZE).toString());
    // The copy gets the metafile while pGraf keeps its bitmap, which undo has to bring back.
    pCopy->SetGraphic(Graphic(rMtf));
    pView->ReplaceObjectAtView(pGraf, *pPageView, pCopy, true);
    pView->EndUndo();
}
} // namespace qd
