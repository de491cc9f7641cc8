// Cut, copy and paste of the drawing view, and the insertion of transferred data: the module's
// own objects are taken from its transferables (moved, copied onto another page, or pasted
// from another view or from the copy that the clipboard holds), never read back from a format.

#include <view/view.hxx>

#include <view/qdxfer.hxx>

#include <docshell/drawdocshell.hxx>
#include <viewshell/drawshellaccess.hxx>
#include <view/viewclipboard.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/window.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/layerundo.hxx>
#include <docmodel/qdpage.hxx>
#include <modulebase/qdresid.hxx>

#include <appframe/docfile.hxx>
#include <shapekit/editview.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdglue.hxx>
#include <shapekit/svdlayer.hxx>
#include <shapekit/svdoedge.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdundo.hxx>
#include <shapekit/zoomdlg.hxx>
#include <storagekit/exchange.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/wintypes.hxx>
#include <uitools/transfer.hxx>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
// The words placed before the description of the marked objects in DoCut's undo entry.
constexpr sal_uInt16 STR_UNDO_CUT = 20059;
// The two further formats a link arrives in, after the plain bookmark.
constexpr sal_uInt32 BOOKMARK_FORMAT_FILEGROUP = 89;
constexpr sal_uInt32 BOOKMARK_FORMAT_URL = 104;
} // namespace

namespace qd
{
// Text being edited takes the cut itself; otherwise the marked objects are copied with DoCopy and
// then deleted. Only the deletion goes into the undo group. With nothing marked the clipboard
// stays as it was.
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
    // The description is taken before DeleteMarked, while the marks still exist to be described.
    BegUndo(QdResId(STR_UNDO_CUT).toString() + " " + GetDescriptionOfMarkedObjects());
    DeleteMarked();
    EndUndo();
}

// While text is edited the edit view does the copy. The window is not used:
// MakeClipboardTransferable asks the view shell for the active one.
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

// Builds the copy as a document of its own, so later changes to the drawing do not alter it. Page
// size, layout name, descriptor and start position go along, since a paste without a source view
// has only the transferable to work from.
rtl::Reference<QdTransferable> View::MakeClipboardTransferable()
{
    rtl::Reference<QdTransferable> xTransfer(new QdTransferable(&mrDoc, nullptr, false));
    QdTransferable::SetClipboardObject(xTransfer.get());
    // The model returned is owned here. One that is not a QdDrawDocument cannot be handed over, so
    // it is deleted and the transferable gets null.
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
    // The top left of the marks' bounds is what insertOwnData measures from: a copy from (1000,
    // 500) whose snap bounds are 400 by 200 is pasted centred on (1200, 600).
    xTransfer->SetStartPos(aBound.TopLeft());
    xTransfer->ReplaceObjectDescriptor(aDesc);
    xTransfer->CopyToClipboard(mpViewShell ? mpViewShell->GetActiveWindow() : nullptr);
    return xTransfer;
}

// Replaces each paragraph break in the edited text with a line break, which leaves a single
// paragraph. Fewer than two paragraphs need nothing.
void View::JoinTextEditParagraphsIntoLines()
{
    ::Outliner* pOutliner = GetTextEditOutliner();
    OutlinerView* pOLV = GetTextEditOutlinerView();
    if (!pOutliner || !pOLV || pOutliner->GetParagraphCount() < 2)
        return;
    // The caret's place counted through the text, each break one character.
    const ESelection aCaret = pOLV->GetSelection();
    // With paragraphs of 3 and 4 characters before it, a caret at position 2 of the third
    // paragraph becomes 2 + 4 + 5 = 11 in the joined text.
    sal_uInt16 nCaret = aCaret.nEndPos;
    for (sal_uInt16 n = 0; n < aCaret.nEndPara; ++n)
        nCaret = sal_uInt16(nCaret + pOutliner->GetTextLen(n) + 1);
    const bool bUpdate = pOutliner->GetUpdateMode();
    pOutliner->SetUpdateMode(false);
    // Runs from the last break to the first, so the indices still to come stay valid: with three
    // paragraphs n is 1, then 0. Each round deletes from the end of paragraph n to the start of
    // the next, which merges them, and puts a line break at the seam.
    for (sal_uInt16 n = sal_uInt16(pOutliner->GetParagraphCount() - 1); n-- > 0;)
    {
        const sal_uInt16 nEnd = pOutliner->GetTextLen(n);
        pOutliner->QuickDelete(ESelection(n, nEnd, sal_uInt16(n + 1), 0));
        pOutliner->QuickInsertLineBreak(ESelection(n, nEnd));
    }
    pOutliner->SetUpdateMode(bUpdate);
    pOLV->SetSelection(ESelection(0, nCaret));
}

void View::DoPaste(::Window* pWindow)
{
    ::Window* pClipWindow = mpViewShell ? mpViewShell->GetActiveWindow() : pWindow;
    TransferableDataHelper aData = TransferableDataHelper::CreateFromSystemClipboard(pClipWindow);
    if (!aData.GetTransferable().is() || aData.GetFormatCount() == 0)
        return;
    // Contents offered but not taken: said, rather than the paste seeming to do nothing.
    if (!pasteClipboard(aData, pWindow))
        InfoBox(pClipWindow, QdResId(STR_PASTE_REFUSED).toString()).Execute();
}

// Tries the edited text first, then InsertData, then a link as a field, and returns whether one of
// them took the contents. When text is edited and a string is offered, the later steps are not
// tried, even if the text paste fails.
bool View::pasteClipboard(const TransferableDataHelper& rData, ::Window* pWindow)
{
    // The edit engine takes plain text; anything else (a picture) goes through the insertion
    // ladder. The outliner's paste lets the view give the pasted paragraphs their styles.
    if (OutlinerView* pOLV = GetTextEditOutlinerView(); pOLV && rData.HasFormat(QOT_FORMAT_STRING))
    {
        // The string is fetched just to be checked: unreadable text, or text longer than
        // PASTE_TEXT_MAX_LEN, is refused before the outliner's own Paste runs.
        rtl::OUString aText;
        if (!rData.GetString(QOT_FORMAT_STRING, aText) || aText.getLength() > PASTE_TEXT_MAX_LEN)
            return false;
        if (!pOLV->Paste())
            return false;
        // A title keeps one paragraph: pasted lines stay lines of it.
        QdrObject* pEdited = GetTextEditObject();
        auto* pPage = pEdited ? dynamic_cast<QdPage*>(pEdited->GetPage()) : nullptr;
        if (pPage && pPage->GetPresObjKind(pEdited) == PRESOBJ_TITLE)
            JoinTextEditParagraphsIntoLines();
        if (!mrDoc.IsChanged() && GetTextEditOutliner()->IsModified())
            mrDoc.SetChanged(true);
        return true;
    }
    // Objects aim at the centre of the window's output area; without a window the position stays
    // (0, 0).
    Point aPos;
    if (pWindow)
        aPos = pWindow->PixelToLogic(Rectangle(Point(), pWindow->GetOutputSizePixel()).Center());
    // RTF of another program is read as such; the module's own objects choose for themselves.
    const sal_uInt32 nFormat =
        rData.HasFormat(QOT_FORMAT_RTF) && !OwnTransferable(rData) ? QOT_FORMAT_RTF : 0;
    sal_Int8 nAction = DND_ACTION_COPY;
    return InsertData(rData, aPos, nAction, false, nFormat) || InsertBookmarkAsURLField(rData);
}

// A link that is nothing else to the drawing becomes a field showing its description.
bool View::InsertBookmarkAsURLField(const TransferableDataHelper& rData)
{
    auto* pDrawShell = dynamic_cast<DrawShellAccess*>(mpViewShell);
    if (!pDrawShell)
        return false;
    // The first format that is both offered and readable wins; one that is offered but cannot be
    // read gives way to the next.
    for (sal_uInt32 nBookmark :
         {QOT_FORMATSTR_ID_NETSCAPE_BOOKMARK, BOOKMARK_FORMAT_FILEGROUP, BOOKMARK_FORMAT_URL})
    {
        INetBookmark aBookmark;
        if (rData.HasFormat(nBookmark) && rData.GetINetBookmark(nBookmark, aBookmark))
        {
            pDrawShell->InsertURLField(aBookmark.maURL, aBookmark.maDescription, rtl::OUString(),
                                       nullptr);
            return true;
        }
    }
    return false;
}

// Joins the snap rectangles of the page's objects; a page without objects gives an empty
// rectangle.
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

// Answers only for a transferable that is still the current clipboard, drag or selection object.
// One of the module's own that holds none of these roles gives null, and pasteClipboard then
// treats it as foreign data.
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
bool View::insertOwnData(QdTransferable& rOwnData, QdrPage* pPage, bool bCopy, sal_uInt32 nOptions,
                         sal_uInt8 nLayer)
{
    if (rOwnData.GetDocShell() && rOwnData.IsPageTransferable())
    {
        mpClipboard->DropPages(rOwnData);
        return false;
    }
    QdrPageView* pPV = GetQdrPageView();
    // The source view decides the branch: this view moves or copies its own marks, another view is
    // asked for a model of its marks, and without a source view the transferable's work document
    // is pasted.
    View* pSourceView = rOwnData.GetSourceView();
    // A layer of 255 stands for no layer; every other value makes the drop a change of layer.
    if (pSourceView == this && nLayer != 255)
        return moveMarkedToLayer(rOwnData, nLayer);
    if (pSourceView == this)
    {
        // A page handed in counts as dropped on its tab, and copies keep their positions. If the
        // view has turned to another page since the drag began, that page becomes the target and
        // the copies are shifted to the drop position.
        bool bDroppedOnTab = true;
        if (!pPage && pPV && pPV->GetPage()->GetPageNum() != mnDragSrcPgNum)
        {
            pPage = pPV->GetPage();
            bDroppedOnTab = false;
        }
        const Size aVector(maDropPos.X() - rOwnData.GetStartPos().X(),
                           maDropPos.Y() - rOwnData.GetStartPos().Y());
        if (!pPage && !pPV)
            return false; // no page to drop on: the view shows none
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
        // From here on copies go to the page handed in or found above; a locked active layer stops
        // them before anything is inserted.
        if (IsLayerLocked(GetActiveLayer()))
            return false;
        if (IsPresObjSelected(true, true, false, false))
        {
            maDropErrorTimer.Start();
            return false;
        }
        return copyMarkedToPage(rOwnData, *pPage, bDroppedOnTab);
    }
    if (pSourceView && pSourceView->IsPresObjSelected(true, true, false, false))
    {
        maDropErrorTimer.Start();
        return false;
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
    // Half the snap size added to the start position gives the centre, so the objects land where
    // they were copied from.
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

namespace
{
void sortByOrder(std::vector<QdrObject*>& rObjects)
{
    std::sort(rObjects.begin(), rObjects.end(),
              [](const QdrObject* a, const QdrObject* b)
              { return a->GetOrdNum() < b->GetOrdNum(); });
}
} // namespace

// Callers rely on ascending order numbers, so that objects handled one after another keep their
// stacking.
std::vector<QdrObject*> View::markedObjectsInOrder() const
{
    std::vector<QdrObject*> aMarked;
    for (sal_uInt32 i = 0; i < GetMarkedObjectList().GetMarkCount(); ++i)
        aMarked.push_back(GetMarkedObjectList().GetMark(i)->GetMarkedQdrObj());
    sortByOrder(aMarked);
    return aMarked;
}

bool View::moveMarkedToLayer(QdTransferable& rOwnData, sal_uInt8 nLayer)
{
    const QdrLayer* pLayer = mrDoc.GetLayerAdmin().GetLayerPerID(nLayer);
    if (!pLayer || IsLayerLocked(pLayer->GetName()))
        return false;
    rOwnData.SetInternalMove(true);
    for (QdrObject* pObj : markedObjectsInOrder())
    {
        BegUndo(QdResId(STR_UNDO_MODIFY_LAYER).toString());
        // Made before SetLayer, while GetLayer still gives the layer to go back to.
        mrDoc.AddUndo(
            mrDoc.GetQdrUndoFactory().CreateUndoObjectLayerChange(*pObj, pObj->GetLayer(), nLayer));
        EndUndo();
        pObj->SetLayer(nLayer);
    }
    return true;
}

QdrObject* View::FindCloneOf(const std::vector<ClonePair>& rPairs, const QdrObject* pObj)
{
    const auto it = std::find_if(rPairs.begin(), rPairs.end(),
                                 [pObj](const ClonePair& r) { return r.pOriginal == pObj; });
    return it != rPairs.end() ? it->pClone : nullptr;
}

// Runs once all clones exist, since a connector may come before the objects it joins. An end whose
// node was copied is tied to that node's clone with the same connector id; an end at a node left
// behind is placed at the matching glue point without being joined. Objects that are not
// connectors are passed over.
void View::reconnectClones(const std::vector<ClonePair>& rPairs, const Size& rVector)
{
    for (const ClonePair& rPair : rPairs)
    {
        const auto* pEdge = dynamic_cast<const QdrEdgeObj*>(rPair.pOriginal);
        auto* pCloneEdge = dynamic_cast<QdrEdgeObj*>(rPair.pClone);
        if (!pEdge || !pCloneEdge)
            continue;
        for (const bool bTail : {false, true})
        {
            QdrObject* pNode = pEdge->GetConnectedNode(bTail);
            if (!pNode)
                continue;
            const sal_uInt16 nId = pEdge->GetConnectorId(bTail);
            if (QdrObject* pNodeClone = FindCloneOf(rPairs, pNode))
            {
                pCloneEdge->ConnectToNode(bTail, pNodeClone, nId);
                continue;
            }
            const QdrGluePointList* pGlues = pNode->GetGluePointList();
            // 0xFFFF stands for no such glue point, also when the node has no list; the end then
            // stays as cloning left it.
            const sal_uInt16 nGlue = pGlues ? pGlues->FindGluePoint(nId) : sal_uInt16(0xFFFF);
            if (nGlue == sal_uInt16(0xFFFF))
                continue;
            // A glue point at (500, 300) with a shift of (2000, 0) puts the free end at (2500,
            // 300), in step with the other copies.
            Point aPos = (*pGlues)[nGlue].GetAbsolutePos(*pNode);
            aPos.Move(rVector.Width(), rVector.Height());
            pCloneEdge->SetTailPoint(bTail, aPos);
        }
    }
}

// Clones the objects in stacking order into the page within one undo group, then rejoins the
// connectors. It returns true even when no object could be cloned.
bool View::copyMarkedToPage(const QdTransferable& rOwnData, QdrPage& rPage, bool bDroppedOnTab)
{
    // Once the view shows a page other than the one the drag began on, its marks no longer stand
    // for the dragged objects, so the drag's own list is used instead.
    const bool bFromDrag = mpDragSrcMarkList && mnDragSrcPgNum != 0xFFFF && GetQdrPageView() &&
                           mnDragSrcPgNum != GetQdrPageView()->GetPage()->GetPageNum();
    std::vector<QdrObject*> aMarked = bFromDrag ? *mpDragSrcMarkList : markedObjectsInOrder();
    if (bFromDrag)
        sortByOrder(aMarked);
    // The selection object is placed from the marks as they are now, not as they were taken.
    Point aRef = rOwnData.GetStartPos();
    if (&rOwnData == QdTransferable::GetSelectionObject() && AreObjectsMarked())
        aRef = GetMarkedObjRect().TopLeft();
    const Size aVector(maDropPos.X() - aRef.X(), maDropPos.Y() - aRef.Y());
    std::vector<ClonePair> aPairs;
    bool bConnectors = false;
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
        aPairs.push_back({pObj, pClone});
        bConnectors = bConnectors || dynamic_cast<QdrEdgeObj*>(pClone) != nullptr;
    }
    if (bConnectors)
        reconnectClones(aPairs, bDroppedOnTab ? Size() : aVector);
    EndUndo();
    return true;
}

// Sets the layout again under its bare name, without the separator and what follows it:
// "Blue~LT~Outline" becomes "Blue". A page that is null or not a QdPage is left alone.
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
// Appends a usable name for each bookmark, in the same order. After a false result the list holds
// just the names settled before the refusal.
bool View::CheckBookmarkNames(std::vector<rtl::OUString>& rExchangeList,
                              const std::vector<rtl::OUString>& rBookmarkList,
                              BookmarkKind eKind) const
{
    DrawDocShell* pDocShell = mrDoc.GetDocSh();
    ::Window* pParent = mpViewShell ? mpViewShell->GetActiveWindow() : nullptr;
    for (const rtl::OUString& rName : rBookmarkList)
    {
        rtl::OUString aNewName = rName;
        if (eKind != BookmarkKind::Objects && pDocShell &&
            !pDocShell->CheckPageName(pParent, aNewName))
            return false;
        if (eKind != BookmarkKind::Pages && !freeObjectName(pParent, aNewName))
            return false;
        rExchangeList.push_back(aNewName);
    }
    return true;
}

// Returns true at once for an unused name and otherwise asks until the entered one is free, which
// it leaves in rName. Without a dialog the answer is false.
bool View::freeObjectName(::Window* pParent, rtl::OUString& rName) const
{
    if (!mrDoc.FindOleObjectByName(rName))
        return true;
    QvxAbstractDialogFactory* pFactory = QvxAbstractDialogFactory::Create();
    std::unique_ptr<AbstractQvxNameDialog> pDialog(
        pFactory ? pFactory->CreateQvxNameDialog(pParent, rName, rtl::OUString()) : nullptr);
    // Asked again while the name is taken; a cancel ends the insertion.
    while (pDialog && pDialog->Execute() == RET_OK)
    {
        rName = pDialog->GetName();
        if (!mrDoc.FindOleObjectByName(rName))
            return true;
    }
    return false;
}

} // namespace qd
