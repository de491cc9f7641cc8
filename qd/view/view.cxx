#include <view/view.hxx>
#include <view/smarttag.hxx>

#include <view/qdxfer.hxx>

#include <docshell/drawdocshell.hxx>
#include <view/viewclipboard.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/window.hxx>
#include <module/qdresid.hxx>

#include <appframe/docfile.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/window.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdundo.hxx>
#include <uitools/transfer.hxx>

#include <algorithm>
#include <vector>

namespace qd
{
View::View(QdDrawDocument& rDrawDoc, OutputDevice* pOutDev, ViewShell* pViewShell)
    : E3dView(&rDrawDoc, pOutDev), mrDoc(rDrawDoc), mpViewShell(pViewShell),
      mpClipboard(std::make_unique<ViewClipboard>(*this)),
      mpSmartTags(std::make_unique<SmartTagList>(*this))
{
    maDropFileTimer.SetTimeout(50);
    maDropFileTimer.SetTimeoutHdl(LINK(this, View, InsertDroppedFiles));
    maDropErrorTimer.SetTimeout(50);
    maDropErrorTimer.SetTimeoutHdl(LINK(this, View, ShowDropError));
}

View::~View()
{
    maDropFileTimer.Stop();
    maDropErrorTimer.Stop();
    RenewSystemSelection(true);
    // Transfer objects on the clipboard outlive the view they were copied from.
    QdTransferable::ForgetView(this);
    mpSmartTags->Dispose();
}

bool View::IsVectorizeAllowed() const
{
    const QdrMarkList& rMarks = GetMarkedObjectList();
    const auto* pGraf = rMarks.GetMarkCount() == 1
                            ? dynamic_cast<const QdrGrafObj*>(rMarks.GetMark(0)->GetMarkedQdrObj())
                            : nullptr;
    return pGraf && pGraf->GetGraphicType() == GRAPHIC_BITMAP;
}

bool View::IsPresObjSelected(bool bOnPage, bool bOnMasterPage, bool bCheckPresObjListOnly,
                             bool bCheckLayoutOnly) const
{
    std::vector<QdrObject*> aMarked;
    const QdrPageView* pPV = GetQdrPageView();
    if (mnDragSrcPgNum != 0xFFFF && mpDragSrcMarkList && pPV &&
        pPV->GetPage()->GetPageNum() != mnDragSrcPgNum)
        aMarked = *mpDragSrcMarkList;
    else
        for (sal_uInt32 i = 0; i < GetMarkedObjectList().GetMarkCount(); ++i)
            aMarked.push_back(GetMarkedObjectList().GetMark(i)->GetMarkedQdrObj());
    return std::any_of(
        aMarked.rbegin(), aMarked.rend(),
        [&](QdrObject* pObj)
        {
            auto* pPage = dynamic_cast<QdPage*>(pObj->GetPage());
            if (!pPage || !pPage->IsPresObj(pObj))
                return false;
            if (!bCheckPresObjListOnly && !pObj->IsEmptyPresObj() && !pObj->GetUserCall())
                return false;
            if (!(pPage->IsMasterPage() ? bOnMasterPage : bOnPage))
                return false;
            const PresObjKind eKind = pPage->GetPresObjKind(pObj);
            return !bCheckLayoutOnly || eKind < PRESOBJ_HEADER || eKind > PRESOBJ_SLIDENUMBER;
        });
}

IMPL_LINK(View, ShowDropError, void*, /*pTimer*/)
{
    ::Window* pParent = mpViewShell ? mpViewShell->GetActiveWindow() : nullptr;
    InfoBox(pParent, QdResId(STR_ACTION_NOTPOSSIBLE).toString()).Execute();
    return 0;
}

sal_uInt32 View::GetMarkablePointCount() const
{
    return E3dView::GetMarkablePointCount() + mpSmartTags->GetMarkablePointCount();
}

sal_uInt32 View::GetMarkedPointCount() const
{
    return E3dView::GetMarkedPointCount() + mpSmartTags->GetMarkedPointCount();
}

bool View::HasMarkablePoints() const
{
    return mpSmartTags->GetMarkablePointCount() != 0 || E3dView::HasMarkablePoints();
}

bool View::HasMarkedPoints() const
{
    return mpSmartTags->GetMarkedPointCount() != 0 || E3dView::HasMarkedPoints();
}

bool View::IsPointMarkable(const QdrHdl& rHdl) const
{
    return SmartTagList::IsPointMarkable(rHdl) || E3dView::IsPointMarkable(rHdl);
}

bool View::MarkPoint(QdrHdl& rHdl, bool bUnmark)
{
    return mpSmartTags->MarkPoint(rHdl, bUnmark) || E3dView::MarkPoint(rHdl, bUnmark);
}

bool View::MarkPoints(const Rectangle* pRect, bool bUnmark)
{
    return mpSmartTags->MarkPoints(pRect, bUnmark) || E3dView::MarkPoints(pRect, bUnmark);
}

QdrViewContext View::GetContext() const
{
    QdrViewContext eContext = QDRCONTEXT_STANDARD;
    if (mpSmartTags->GetContext(eContext))
        return eContext;
    return QdrView::GetContext();
}

void View::AddCustomHdl()
{
    mpSmartTags->AddCustomHdl(GetHdlList());
}

void View::MarkListHasChanged()
{
    if (AreObjectsMarked())
        mpSmartTags->Deselect();
}

void View::StartDrag(const Point& rStartPos, ::Window* pWindow)
{
    if (!AreObjectsMarked() || !pWindow || mpDragSrcMarkList)
        return;
    // The press that led here began moving the objects in the view; the drag takes over.
    BrkAction();
    if (IsTextEdit())
        QdrEndTextEdit(true);
    auto pMarks = std::make_unique<std::vector<QdrObject*>>();
    for (sal_uInt32 i = 0; i < GetMarkedObjectList().GetMarkCount(); ++i)
        pMarks->push_back(GetMarkedObjectList().GetMark(i)->GetMarkedQdrObj());
    mpDragSrcMarkList = std::move(pMarks);
    QdrPageView* pPV = GetQdrPageView();
    mnDragSrcPgNum = pPV ? pPV->GetPage()->GetPageNum() : 0xFFFF;
    mrDoc.BegUndo(QdResId(STR_UNDO_DRAGDROP).toString());
    MakeDragTransferable(pWindow, rStartPos);
}

rtl::Reference<QdTransferable> View::MakeDragTransferable(::Window* pWindow, const Point& rStartPos)
{
    rtl::Reference<QdTransferable> xTransfer(new QdTransferable(&mrDoc, this, false));
    QdTransferable::SetDragObject(xTransfer.get());
    TransferableObjectDescriptor aDesc;
    if (const QfxMedium* pMedium = mrDoc.GetDocSh() ? mrDoc.GetDocSh()->GetMedium() : nullptr)
        aDesc.maDisplayName = pMedium->GetName();
    aDesc.maSize = GetMarkedObjRect().GetSize();
    aDesc.maDragStartPos = rStartPos;
    aDesc.mbCanLink = false;
    xTransfer->SetStartPos(rStartPos);
    xTransfer->ReplaceObjectDescriptor(aDesc);
    xTransfer->StartDrag(pWindow, DND_ACTION_COPYMOVE | DND_ACTION_LINK);
    return xTransfer;
}

void View::DragFinished(sal_Int8 nDropAction)
{
    QdTransferable* pDrag = QdTransferable::GetDragObject();
    if (pDrag)
        pDrag->ForgetSourceView();
    if ((nDropAction & DND_ACTION_MOVE) && pDrag && !pDrag->IsInternalMove() && mpDragSrcMarkList &&
        !mpDragSrcMarkList->empty())
    {
        // The drop moved them into another document: the originals go, last first.
        std::vector<QdrObject*> aObjects = *mpDragSrcMarkList;
        std::sort(aObjects.begin(), aObjects.end(),
                  [](const QdrObject* a, const QdrObject* b)
                  { return a->GetOrdNum() < b->GetOrdNum(); });
        mrDoc.BegUndo();
        for (auto it = aObjects.rbegin(); it != aObjects.rend(); ++it)
            mrDoc.AddUndo(mrDoc.GetQdrUndoFactory().CreateUndoDeleteObject(**it));
        for (auto it = aObjects.rbegin(); it != aObjects.rend(); ++it)
            if (QdrPage* pPage = (*it)->GetPage())
                pPage->RemoveObject((*it)->GetOrdNum());
        mrDoc.EndUndo();
    }
    if (pDrag)
        pDrag->SetInternalMove(false);
    if (mpDragSrcMarkList)
        mrDoc.EndUndo();
    mnDragSrcPgNum = 0xFFFF;
    mpDragSrcMarkList.reset();
}

rtl::Reference<QdTransferable> View::MakeSelectionTransferable(::Window* pWindow)
{
    rtl::Reference<QdTransferable> xTransfer(new QdTransferable(&mrDoc, this, true));
    QdTransferable::SetSelectionObject(xTransfer.get());
    TransferableObjectDescriptor aDesc;
    const Rectangle aBound = GetMarkedObjRect();
    aDesc.maSize = aBound.GetSize();
    xTransfer->SetStartPos(aBound.TopLeft());
    xTransfer->ReplaceObjectDescriptor(aDesc);
    xTransfer->CopyToSelection(pWindow);
    return xTransfer;
}

void View::RenewSystemSelection(bool bForceWithdrawal, ::Window* pWindow)
{
    if (!bForceWithdrawal && AreObjectsMarked())
    {
        MakeSelectionTransferable(pWindow);
        return;
    }
    QdTransferable* pSelection = QdTransferable::GetSelectionObject();
    if (pSelection && pSelection->GetSourceView() == this)
    {
        TransferableHelper::ClearSelection(pWindow);
        QdTransferable::SetSelectionObject(nullptr);
    }
}

sal_Int8 View::AcceptDrop(const AcceptDropEvent& rEvt, DropTargetHelper&, ::Window*, sal_uInt16,
                          sal_uInt8)
{
    if (!mbIsDropAllowed)
        return DND_ACTION_NONE;
    const QdTransferable* pDrag = QdTransferable::GetDragObject();
    if (!pDrag)
        return DND_ACTION_NONE;
    if (pDrag->IsPageTransferable())
        return DND_ACTION_COPY;
    const View* pSource = pDrag->GetSourceView();
    if (!pSource)
        return DND_ACTION_NONE;
    // A link needs a file to point to.
    const QfxMedium* pMedium =
        pSource->mrDoc.GetDocSh() ? pSource->mrDoc.GetDocSh()->GetMedium() : nullptr;
    if ((rEvt.mnAction & DND_ACTION_LINK) && (!pMedium || pMedium->GetName().isEmpty()))
        return DND_ACTION_NONE;
    return rEvt.mnAction;
}

sal_Int8 View::ExecuteDrop(const ExecuteDropEvent& rEvt, DropTargetHelper&, ::Window* pWindow,
                           sal_uInt16 nPage, sal_uInt8 nLayer)
{
    if (nPage != 0xFFFF)
    {
        // Dropped on a page's tab: the data goes onto that page as it is.
        if (!mbIsDropAllowed)
            return DND_ACTION_NONE;
        sal_Int8 nAction = rEvt.mnAction;
        const TransferableDataHelper aData(rEvt.mxTransferable);
        return InsertData(aData, Point(), nAction, true, 0, nPage, nLayer) ? nAction
                                                                           : DND_ACTION_NONE;
    }
    QdTransferable* pDrag = QdTransferable::FromInterface(rEvt.mxTransferable);
    QdrPageView* pPV = GetQdrPageView();
    if (!pDrag || pDrag != QdTransferable::GetDragObject() || !pPV || !mbIsDropAllowed)
        return DND_ACTION_NONE;
    const Point aPos = pWindow ? pWindow->PixelToLogic(rEvt.maPosPixel) : Point();
    const Size aMove(aPos.X() - pDrag->GetStartPos().X(), aPos.Y() - pDrag->GetStartPos().Y());
    mbIsDropAllowed = false;
    sal_Int8 nAction = DND_ACTION_NONE;
    if (pDrag->GetSourceView() == this && (rEvt.mnAction & DND_ACTION_MOVE))
    {
        // Inside the view the marked objects themselves move.
        BegUndo(QdResId(STR_UNDO_DRAGDROP).toString());
        for (sal_uInt32 i = 0; i < GetMarkedObjectList().GetMarkCount(); ++i)
        {
            QdrObject* pObj = GetMarkedObjectList().GetMark(i)->GetMarkedQdrObj();
            mrDoc.AddUndo(mrDoc.GetQdrUndoFactory().CreateUndoMoveObject(*pObj, aMove));
            pObj->Move(aMove);
        }
        EndUndo();
        pDrag->SetInternalMove(true);
        nAction = DND_ACTION_MOVE;
    }
    else if (const View* pSource = pDrag->GetSourceView();
             pSource && pSource->AreObjectsMarked() && (rEvt.mnAction & DND_ACTION_COPYMOVE))
    {
        // Copies of the originals, each as far from the pointer as it was from the grab point.
        std::vector<QdrObject*> aCopies;
        for (sal_uInt32 i = 0; i < pSource->GetMarkedObjectList().GetMarkCount(); ++i)
            aCopies.push_back(
                pSource->GetMarkedObjectList().GetMark(i)->GetMarkedQdrObj()->Clone());
        std::sort(aCopies.begin(), aCopies.end(),
                  [](const QdrObject* a, const QdrObject* b)
                  { return a->GetOrdNumDirect() < b->GetOrdNumDirect(); });
        BegUndo(QdResId(STR_UNDO_DRAGDROP).toString());
        UnmarkAllObj();
        for (QdrObject* pCopy : aCopies)
        {
            pCopy->NbcMove(aMove);
            pPV->GetPage()->InsertObject(pCopy);
            mrDoc.AddUndo(mrDoc.GetQdrUndoFactory().CreateUndoNewObject(*pCopy));
            MarkObj(pCopy, pPV);
        }
        EndUndo();
        nAction = sal_Int8(rEvt.mnAction & DND_ACTION_MOVE ? DND_ACTION_MOVE : DND_ACTION_COPY);
    }
    mbIsDropAllowed = true;
    return nAction;
}
} // namespace qd
