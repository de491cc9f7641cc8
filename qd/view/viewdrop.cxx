// What the drawing view does with a drag over it and a drop onto it: the module's own dragged
// objects move or are copied; other data goes through the insertion ladder, onto the object
// under the pointer where the data asks for one (a fill, a linked picture), and a bookmark that
// the ladder cannot use becomes the click action of the object under it or a URL button.
#include <view/view.hxx>

#include <view/qdxfer.hxx>

#include <docmodel/anminfo.hxx>
#include <docmodel/anmundo.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>
#include <modulebase/qdresid.hxx>
#include <viewshell/drawshellaccess.hxx>
#include <viewshell/viewshell.hxx>

#include <appframe/docfile.hxx>
#include <appframe/viewfrm.hxx>
#include <basetools/urlobj.hxx>
#include <guikit/window.hxx>
#include <shapekit/svdlayer.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdundo.hxx>
#include <storagekit/exchange.hxx>
#include <uitools/transfer.hxx>
#include <uitools/undo.hxx>

#include <algorithm>
#include <vector>

namespace
{
constexpr sal_Int32 CLICK_ACTION_BOOKMARK = 5; // a place in this document
constexpr sal_Int32 CLICK_ACTION_DOCUMENT = 6;
constexpr sal_uInt16 STR_UNDO_CLICK_ACTION = 20971;
// A further format that makes a drop acceptable though no rung of the ladder reads it.
constexpr sal_uInt32 FORMAT_ACCEPTED_ONLY = 75;

qd::View::ForeignDrop& foreignDrop()
{
    static qd::View::ForeignDrop aDrop;
    return aDrop;
}

bool offers(const std::vector<sal_uInt32>& rFormats, sal_uInt32 nFormat)
{
    return std::find(rFormats.begin(), rFormats.end(), nFormat) != rFormats.end();
}

bool offersPicture(const std::vector<sal_uInt32>& rFormats)
{
    return offers(rFormats, QOT_FORMATSTR_ID_SVXB) || offers(rFormats, QOT_FORMAT_GDIMETAFILE) ||
           offers(rFormats, QOT_FORMAT_BITMAP);
}

// A master page's own placeholder takes nothing dropped onto it from the slide.
bool isMasterPlaceholder(QdrObject& rObj)
{
    auto* pPage = dynamic_cast<QdPage*>(rObj.GetPage());
    return (rObj.IsEmptyPresObj() || rObj.GetUserCall()) && pPage && pPage->IsMasterPage() &&
           pPage->IsPresObj(&rObj);
}

Point logicPosition(const ::Window* pWindow, const Point& rPixel)
{
    return pWindow ? pWindow->PixelToLogic(rPixel) : Point();
}
} // namespace

namespace qd
{
void View::SetForeignDrop(const ForeignDrop& rDrop)
{
    foreignDrop() = rDrop;
}

bool View::dropOntoEditedText(const ::Window* pWindow, const Point& rPixel) const
{
    const QdrObject* pTextObj = GetTextEditObject();
    if (!pTextObj || !GetTextEditOutlinerView())
        return false;
    Rectangle aArea = pTextObj->GetLogicRect();
    if (GetMarkedObjectList().GetMarkCount() == 1)
        aArea.Union(GetMarkedObjectList().GetMark(0)->GetMarkedQdrObj()->GetLogicRect());
    const ::Window* pTextWin = GetTextEditOutlinerView()->GetWindow();
    return aArea.IsInside(logicPosition(pTextWin ? pTextWin : pWindow, rPixel));
}

QdrObject* View::dropTargetAt(const Point& rPos, const std::vector<sal_uInt32>& rFormats) const
{
    QdrObject* pPick = PickObj(rPos, hitTolerance());
    if (!pPick || isMasterPlaceholder(*pPick))
        return nullptr;
    if (dynamic_cast<QdrGrafObj*>(pPick) && !offersPicture(rFormats))
        return nullptr;
    return pPick;
}

sal_Int8 View::AcceptDrop(const AcceptDropEvent& rEvt, DropTargetHelper&, ::Window* pWindow,
                          sal_uInt16, sal_uInt8 nLayer)
{
    if (rEvt.mbLeaving)
    {
        SetDropMarker(nullptr);
        return DND_ACTION_NONE;
    }
    rtl::OUString aLayer = GetActiveLayer();
    if (nLayer != QDRLAYER_NOTFOUND)
        if (const QdrLayer* pLayer = mrDoc.GetLayerAdmin().GetLayerPerID(nLayer))
            aLayer = pLayer->GetName();
    if (!mbIsDropAllowed || IsLayerLocked(aLayer) || !IsLayerVisible(aLayer))
        return DND_ACTION_NONE;
    // The open text takes a drop onto it itself.
    if (dropOntoEditedText(pWindow, rEvt.maPosPixel))
        return DND_ACTION_NONE;
    if (const QdTransferable* pDrag = QdTransferable::GetDragObject())
    {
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
    const std::vector<sal_uInt32>& rFormats = rEvt.maFormats;
    bool bFill = offers(rFormats, QOT_FORMATSTR_ID_XFA);
    const bool bLinkedData =
        (rEvt.mnAction & DND_ACTION_LINK) &&
        (offers(rFormats, QOT_FORMATSTR_ID_DRAWING) || offersPicture(rFormats) ||
         offers(rFormats, QOT_FORMATSTR_ID_NETSCAPE_BOOKMARK));
    if (bFill || bLinkedData)
    {
        if (QdrObject* pTarget = dropTargetAt(logicPosition(pWindow, rEvt.maPosPixel), rFormats))
        {
            SetDropMarker(pTarget);
            return rEvt.mnAction;
        }
        // A fill needs an object to go to.
        bFill = false;
    }
    SetDropMarker(nullptr);
    constexpr sal_uInt32 aAcceptable[] = {QOT_FORMATSTR_ID_DRAWING, QOT_FORMATSTR_ID_SVXB,
                                          QOT_FORMAT_GDIMETAFILE,   QOT_FORMAT_BITMAP,
                                          QOT_FORMAT_FILE,          QOT_FORMAT_FILE_LIST,
                                          FORMAT_ACCEPTED_ONLY,     QOT_FORMATSTR_ID_EDITENGINE,
                                          QOT_FORMAT_STRING,        QOT_FORMAT_RTF};
    const bool bBookmark = offers(rFormats, QOT_FORMATSTR_ID_NETSCAPE_BOOKMARK);
    if (!bFill && !bBookmark &&
        std::none_of(std::begin(aAcceptable), std::end(aAcceptable),
                     [&rFormats](sal_uInt32 n) { return offers(rFormats, n); }))
        return DND_ACTION_NONE;
    // The navigator's entries say themselves how they may be dropped.
    if (bBookmark && foreignDrop().pAccept)
        if (const sal_Int8 nAction = foreignDrop().pAccept(*this, rEvt))
            return nAction;
    return rEvt.mnAction;
}

sal_Int8 View::ExecuteDrop(const ExecuteDropEvent& rEvt, DropTargetHelper&, ::Window* pWindow,
                           sal_uInt16 nPage, sal_uInt8 nLayer)
{
    SetDropMarker(nullptr);
    if (nPage != 0xFFFF || nLayer != QDRLAYER_NOTFOUND)
    {
        // Dropped on a page's tab: the data goes onto that page as it is; on a layer's tab the
        // view's own marked objects go onto that layer where they are.
        if (!mbIsDropAllowed)
            return DND_ACTION_NONE;
        sal_Int8 nAction = rEvt.mnAction;
        const TransferableDataHelper aData(rEvt.mxTransferable);
        return InsertData(aData, Point(), nAction, true, 0, nPage, nLayer) ? nAction
                                                                           : DND_ACTION_NONE;
    }
    QdTransferable* pDrag = QdTransferable::FromInterface(rEvt.mxTransferable);
    if (pDrag && pDrag == QdTransferable::GetDragObject())
        return executeOwnDrop(*pDrag, rEvt, pWindow);
    if (!mbIsDropAllowed || !GetQdrPageView() || IsLayerLocked(GetActiveLayer()) ||
        dropOntoEditedText(pWindow, rEvt.maPosPixel))
        return DND_ACTION_NONE;
    const TransferableDataHelper aData(rEvt.mxTransferable);
    const Point aPos = logicPosition(pWindow, rEvt.maPosPixel);
    sal_Int8 nAction = rEvt.mnAction;
    if (InsertData(aData, aPos, nAction, true, 0, 0xFFFF, QDRLAYER_NOTFOUND) &&
        nAction != DND_ACTION_NONE)
        return nAction;
    INetBookmark aBookmark;
    if (!mpViewShell || !aData.HasFormat(QOT_FORMATSTR_ID_NETSCAPE_BOOKMARK) ||
        !aData.GetINetBookmark(QOT_FORMATSTR_ID_NETSCAPE_BOOKMARK, aBookmark))
        return DND_ACTION_NONE;
    if (foreignDrop().pExecute)
        if (const sal_Int8 nNavigator = foreignDrop().pExecute(*this, rEvt, pWindow))
            return nNavigator;
    if (QdrObject* pObj = PickObj(aPos, hitTolerance()))
    {
        if (aBookmark.maURL.isEmpty())
            return DND_ACTION_NONE;
        setClickAction(*pObj, aBookmark.maURL);
        return rEvt.mnAction;
    }
    auto* pShell = dynamic_cast<DrawShellAccess*>(mpViewShell);
    if (!pShell)
        return DND_ACTION_NONE;
    // The button is the form layer's; where it makes none, nothing was dropped.
    const bool bMarked = AreObjectsMarked();
    const size_t nBefore = GetQdrPageView()->GetPage()->GetObjCount();
    pShell->InsertURLButton(aBookmark.maURL, aBookmark.maDescription, rtl::OUString(), &aPos);
    return bMarked || GetQdrPageView()->GetPage()->GetObjCount() > nBefore ? rEvt.mnAction
                                                                           : DND_ACTION_NONE;
}

void View::setClickAction(QdrObject& rObj, const rtl::OUString& rURL)
{
    sal_Int32 eClick = CLICK_ACTION_DOCUMENT;
    rtl::OUString aTarget = rURL;
    QfxObjectShell* pDocSh = mrDoc.GetDocSh();
    if (!pDocSh && mpViewShell && mpViewShell->GetViewFrame())
        pDocSh = mpViewShell->GetViewFrame()->GetObjectShell();
    if (const sal_Int32 nHash = rURL.indexOf('#'); nHash >= 0 && pDocSh && pDocSh->GetMedium())
    {
        // A place in this very document is a jump within it.
        const rtl::OUString aDocument = rURL.copy(0, nHash);
        const QfxMedium& rMedium = *pDocSh->GetMedium();
        if (!aDocument.isEmpty() &&
            (aDocument == rMedium.GetName() || aDocument == rMedium.GetURLObject().GetMainURL()))
        {
            eClick = CLICK_ACTION_BOOKMARK;
            aTarget = rURL.copy(nHash + 1);
        }
    }
    const bool bCreated = GetAnimationInfoIfAny(&rObj) == nullptr;
    QdAnimationInfo* pInfo = FindAnimationInfo(&rObj, true);
    auto* pAction = new QdAnimationPrmsUndoAction(&mrDoc, &rObj, bCreated);
    pAction->maNew.eClickAction = eClick;
    pAction->maNew.aBookmark = aTarget;
    pAction->SetComment(QdResId(STR_UNDO_CLICK_ACTION).toString());
    pInfo->meClickAction = eClick;
    pInfo->maBookmark = aTarget;
    if (QfxUndoManager* pUndo = pDocSh ? pDocSh->GetUndoManager() : nullptr)
        pUndo->AddUndoAction(pAction, false);
    else
        delete pAction;
    mrDoc.SetChanged(true);
}

// The module's own dragged objects: inside this view a move moves the marked objects; anywhere
// else copies of the dragged objects land where the pointer is.
sal_Int8 View::executeOwnDrop(QdTransferable& rDrag, const ExecuteDropEvent& rEvt,
                              ::Window* pWindow)
{
    QdTransferable* pDrag = &rDrag;
    QdrPageView* pPV = GetQdrPageView();
    if (!pPV || !mbIsDropAllowed)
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
