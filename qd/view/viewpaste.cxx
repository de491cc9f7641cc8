// Cut, copy and paste of the drawing view, and the insertion of transferred data: the module's
// own objects are taken from its transferables (moved, copied onto another page, or pasted
// from another view or from the copy that the clipboard holds), never read back from a format.

#include <view/view.hxx>

#include <view/qdxfer.hxx>

#include <docshell/drawdocshell.hxx>
#include <view/viewclipboard.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/window.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <module/qdresid.hxx>

#include <appframe/docfile.hxx>
#include <shapekit/editview.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdundo.hxx>
#include <storagekit/exchange.hxx>
#include <uitools/transfer.hxx>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
constexpr sal_uInt16 STR_UNDO_CUT = 20059;
} // namespace

namespace qd
{
void View::DoCut(::Window* pWindow)
{
    if (OutlinerView* pOLV = GetTextEditOutlinerView())
    {
        pOLV->GetEditView().Cut();
        return;
    }
    if (!AreObjectsMarked())
        return;
    DoCopy(pWindow);
    BegUndo(QdResId(STR_UNDO_CUT).toString());
    DeleteMarkedObj();
    EndUndo();
}

void View::DoCopy(::Window*)
{
    if (OutlinerView* pOLV = GetTextEditOutlinerView())
    {
        pOLV->GetEditView().Copy();
        return;
    }
    if (!AreObjectsMarked())
        return;
    BrkAction();
    MakeClipboardTransferable();
}

rtl::Reference<QdTransferable> View::MakeClipboardTransferable()
{
    rtl::Reference<QdTransferable> xTransfer(new QdTransferable(&mrDoc, nullptr, false));
    QdTransferable::SetClipboardObject(xTransfer.get());
    QdrModel* pModel = GetAllMarkedModel();
    auto* pWorkDoc = dynamic_cast<QdDrawDocument*>(pModel);
    if (!pWorkDoc)
        delete pModel;
    xTransfer->TakeWorkDocument(pWorkDoc);
    QdrPageView* pPV = GetQdrPageView();
    auto* pShown = pPV ? dynamic_cast<QdPage*>(pPV->GetPage()) : nullptr;
    if (QdPage* pFirst = pWorkDoc ? pWorkDoc->GetQdPage(0, PK_STANDARD) : nullptr; pFirst && pShown)
    {
        pFirst->SetSize(pShown->GetSize());
        pFirst->SetLayoutName(pShown->GetLayoutName());
    }
    TransferableObjectDescriptor aDesc;
    // Another process's paste knows the module's own documents by it.
    aDesc.maClassName = DrawDocShell::GetClassId().GetHexName();
    if (const QfxMedium* pMedium = mrDoc.GetDocSh() ? mrDoc.GetDocSh()->GetMedium() : nullptr)
        aDesc.maDisplayName = pMedium->GetName();
    const Rectangle aBound = GetMarkedObjRect();
    aDesc.maSize = aBound.GetSize();
    xTransfer->SetStartPos(aBound.TopLeft());
    xTransfer->ReplaceObjectDescriptor(aDesc);
    xTransfer->CopyToClipboard(mpViewShell ? mpViewShell->GetActiveWindow() : nullptr);
    return xTransfer;
}

void View::DoPaste(::Window* pWindow)
{
    ::Window* pClipWindow = mpViewShell ? mpViewShell->GetActiveWindow() : pWindow;
    TransferableDataHelper aData = TransferableDataHelper::CreateFromSystemClipboard(pClipWindow);
    if (!aData.GetTransferable().is() || aData.GetFormatCount() == 0)
        return;
    if (OutlinerView* pOLV = GetTextEditOutlinerView())
    {
        // The edit engine takes plain text; anything else is no paste into the text.
        if (aData.HasFormat(QOT_FORMAT_STRING))
            pOLV->GetEditView().Paste();
        return;
    }
    Point aPos;
    if (pWindow)
        aPos = pWindow->PixelToLogic(Rectangle(Point(), pWindow->GetOutputSizePixel()).Center());
    // RTF of another program is read as such; the module's own objects choose for themselves.
    const sal_uInt32 nFormat =
        aData.HasFormat(QOT_FORMAT_RTF) && !OwnTransferable(aData) ? QOT_FORMAT_RTF : 0;
    sal_Int8 nAction = DND_ACTION_COPY;
    InsertData(aData, aPos, nAction, false, nFormat);
}

Rectangle View::AllObjectsSnapRect(const QdrPage& rPage)
{
    Rectangle aRect;
    for (sal_uInt32 i = 0; i < rPage.GetObjCount(); ++i)
    {
        const Rectangle& rObj = rPage.GetObj(i)->GetSnapRect();
        if (aRect.IsEmpty())
            aRect = rObj;
        else
            aRect.Union(rObj);
    }
    return aRect;
}

QdTransferable* View::OwnTransferable(const TransferableDataHelper& rData)
{
    QdTransferable* pOwn = QdTransferable::FromInterface(rData.GetTransferable());
    if (!pOwn)
        return nullptr;
    if (pOwn == QdTransferable::GetClipboardObject() || pOwn == QdTransferable::GetDragObject() ||
        pOwn == QdTransferable::GetSelectionObject())
        return pOwn;
    return nullptr;
}

// The own branch: what the module's own transferable holds is moved, copied or pasted.
bool View::insertOwnData(QdTransferable& rOwnData, QdrPage* pPage, bool bCopy, sal_uInt32 nOptions)
{
    if (rOwnData.GetDocShell() && rOwnData.IsPageTransferable())
    {
        mpClipboard->DropPages(rOwnData);
        return false;
    }
    QdrPageView* pPV = GetQdrPageView();
    View* pSourceView = rOwnData.GetSourceView();
    if (pSourceView == this)
    {
        bool bDroppedOnTab = true;
        if (!pPage && pPV && pPV->GetPage()->GetPageNum() != mnDragSrcPgNum)
        {
            pPage = pPV->GetPage();
            bDroppedOnTab = false;
        }
        const Size aVector(maDropPos.X() - rOwnData.GetStartPos().X(),
                           maDropPos.Y() - rOwnData.GetStartPos().Y());
        if (!pPage)
        {
            // Dropped on their own page: they move there, or copies do.
            rOwnData.SetInternalMove(true);
            if (bCopy)
                copyMarkedToPage(rOwnData, *pPV->GetPage(), false);
            else
                MoveMarkedObj(aVector);
            return true;
        }
        return copyMarkedToPage(rOwnData, *pPage, bDroppedOnTab);
    }
    if (pSourceView)
    {
        std::unique_ptr<QdrModel> pModel(pSourceView->GetAllMarkedModel());
        const bool bPasted = pModel && Paste(*pModel, maDropPos, pPage, nOptions);
        repairPastedLayout(pPage ? pPage : pPV ? pPV->GetPage() : nullptr);
        return bPasted;
    }
    QdDrawDocument* pWorkDoc = rOwnData.GetWorkDocument();
    QdPage* pFirst = pWorkDoc ? pWorkDoc->GetQdPage(0, PK_STANDARD) : nullptr;
    if (!pFirst)
        return false;
    pFirst->SetRectsDirty();
    const Rectangle aSnap = AllObjectsSnapRect(*pFirst);
    maDropPos = Point(rOwnData.GetStartPos().X() + (aSnap.GetWidth() >> 1),
                      rOwnData.GetStartPos().Y() + (aSnap.GetHeight() >> 1));
    // Only the slides' objects are pasted, not those of notes or handout pages.
    for (sal_uInt16 n = pWorkDoc->GetPageCount(); n-- > 0;)
        if (static_cast<QdPage*>(pWorkDoc->GetPage(n))->GetPageKind() != PK_STANDARD)
            pWorkDoc->DeletePage(n);
    const bool bPasted = Paste(*pWorkDoc, maDropPos, pPage, nOptions);
    repairPastedLayout(pPage ? pPage : pPV ? pPV->GetPage() : nullptr);
    return bPasted;
}

bool View::copyMarkedToPage(const QdTransferable& rOwnData, QdrPage& rPage, bool bDroppedOnTab)
{
    std::vector<QdrObject*> aMarked;
    const bool bFromDrag = mpDragSrcMarkList && mnDragSrcPgNum != 0xFFFF && GetQdrPageView() &&
                           mnDragSrcPgNum != GetQdrPageView()->GetPage()->GetPageNum();
    if (bFromDrag)
        aMarked = *mpDragSrcMarkList;
    else
        for (sal_uInt32 i = 0; i < GetMarkedObjectList().GetMarkCount(); ++i)
            aMarked.push_back(GetMarkedObjectList().GetMark(i)->GetMarkedQdrObj());
    std::sort(aMarked.begin(), aMarked.end(),
              [](const QdrObject* a, const QdrObject* b)
              { return a->GetOrdNum() < b->GetOrdNum(); });
    // The selection object is placed from the marks as they are now, not as they were taken.
    Point aRef = rOwnData.GetStartPos();
    if (&rOwnData == QdTransferable::GetSelectionObject() && AreObjectsMarked())
        aRef = GetMarkedObjRect().TopLeft();
    const Size aVector(maDropPos.X() - aRef.X(), maDropPos.Y() - aRef.Y());
    BegUndo(QdResId(STR_UNDO_DRAGDROP).toString());
    for (QdrObject* pObj : aMarked)
    {
        QdrObject* pClone = pObj->Clone();
        if (!pClone)
            continue;
        if (!bDroppedOnTab)
            pClone->NbcMove(aVector);
        rPage.InsertObject(pClone);
        mrDoc.AddUndo(mrDoc.GetQdrUndoFactory().CreateUndoNewObject(*pClone));
    }
    EndUndo();
    return true;
}

void View::repairPastedLayout(QdrPage* pPage)
{
    auto* pQdPage = dynamic_cast<QdPage*>(pPage);
    if (!pQdPage)
        return;
    rtl::OUString aLayout = pQdPage->GetLayoutName();
    if (const sal_Int32 n = aLayout.indexOf(u"~LT~"); n >= 0)
        aLayout = aLayout.copy(0, n);
    pQdPage->SetPresentationLayout(aLayout, false, false, false);
}
} // namespace qd
