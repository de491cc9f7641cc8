// Slides taken from another document (the bookmark document) with their notes pages, master
// pages and layout style sheets.

#include <docmodel/drawdoc.hxx>
#include <docmodel/docviewhooks.hxx>
#include <docmodel/viewservices.hxx>

#include "pagerange.hxx"

#include <docmodel/layoutundo.hxx>
#include <docmodel/modifypageundo.hxx>
#include <docmodel/qdglob.hxx>
#include <docmodel/qdpage.hxx>
#include <modulebase/qdresid.hxx>
#include <docmodel/qdundo.hxx>
#include <docmodel/stlsheet.hxx>

#include <guikit/msgbox.hxx>
#include <guikit/wintypes.hxx>
#include <shapekit/svdhint.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdundo.hxx>

#include <algorithm>
#include <optional>
#include <set>

namespace
{

// Brings slides or single objects of a bookmark document into this document. InsertBookmarkPages
// runs the slide path: it settles the scaling, copies missing layout sheets, merges the slides,
// drops duplicate masters, adapts the new pages and finally removes obsolete masters, all within
// one undo step. That order matters, because later steps find the new pages and masters by counts
// taken before the merge. Page 0 is the handout and slides and notes pages alternate from page 1,
// so positions here move in steps of two. InsertBookmarkObjects is a separate path that pastes
// clones through a view.
constexpr sal_uInt16 STR_UNDO_INSERTPAGES = 20266;
constexpr sal_uInt16 STR_SCALE_OBJECTS = 20281;

/** The master names of the bookmark slides' masters that this document lacks. */
class InsertBookmarkAsPage_FindDuplicateLayouts : public InsertBookmarkAsPage_PageFunctorBase
{
public:
    explicit InsertBookmarkAsPage_FindDuplicateLayouts(std::vector<rtl::OUString>& rLayouts)
        : mrLayouts(rLayouts)
    {
    }
    // Both sides are compared by the master name made from their layout name, so several masters
    // that share one add a single entry.
    void operator()(QdDrawDocument& rDoc, QdPage& rMaster) override
    {
        const rtl::OUString aName = QdLayoutMasterName(rMaster.GetLayoutName());
        for (const rtl::OUString& rKnown : mrLayouts)
            if (rKnown == aName)
                return;
        for (QdPage* pOwn : qd::masterPagesOf(rDoc))
            if (QdLayoutMasterName(pOwn->GetLayoutName()) == aName)
                return;
        mrLayouts.push_back(aName);
    }

private:
    // Borrowed from the caller, who reads the result there; it also serves as the record of names
    // already found.
    std::vector<rtl::OUString>& mrLayouts;
};

// Holds copies of the values, not the page, so a geometry taken before an insertion stays valid
// whatever then happens to that page.
struct PageGeometry
{
    Size maSize;
    long mnLeft, mnRight, mnUpper, mnLower;
    sal_uInt16 mnOrientation;

    explicit PageGeometry(const QdPage& rPage)
        : maSize(rPage.GetSize()), mnLeft(rPage.GetLftBorder()), mnRight(rPage.GetRgtBorder()),
          mnUpper(rPage.GetUppBorder()), mnLower(rPage.GetLwrBorder()),
          mnOrientation(rPage.GetOrientation())
    {
    }
    // Orientation takes no part in the comparison: pages that differ in that alone count as equal
    // and lead to no question about scaling.
    bool operator==(const PageGeometry& r) const
    {
        return maSize == r.maSize && mnLeft == r.mnLeft && mnRight == r.mnRight &&
               mnUpper == r.mnUpper && mnLower == r.mnLower;
    }
    /** Scales the page's objects when asked, then gives it this geometry. */
    void ApplyTo(QdPage& rPage, bool bScale) const
    {
        // Scaling gets the new size and borders while the page still has its old ones; SetSize and
        // SetBorder must therefore come after it.
        if (bScale)
            rPage.ScaleObjects(maSize, Rectangle(mnLeft, mnUpper, mnRight, mnLower), true);
        rPage.SetSize(maSize);
        rPage.SetBorder(mnLeft, mnUpper, mnRight, mnLower);
        rPage.SetOrientation(mnOrientation);
    }
};

/** The scale flag of an insertion, or nothing when the user cancelled the question. */
std::optional<bool> decideScaling(QdDrawDocument& rTarget, QdDrawDocument& rBookmarkDoc,
                                  bool bListed, bool bNoDialogs)
{
    // Both documents need at least one slide, which InsertBookmarkPages checks first. With none
    // here, the index 0 - 1 would become 65535.
    QdPage* pLastSlide =
        rTarget.GetQdPage(sal_uInt16(rTarget.GetQdPageCount(PK_STANDARD) - 1), PK_STANDARD);
    // Without dialogs, listed slides are scaled, while a whole document follows the setting of the
    // target's last slide.
    if (bNoDialogs)
        return bListed ? true : pLastSlide->IsScaleObjects();
    if (PageGeometry(*pLastSlide) == PageGeometry(*rBookmarkDoc.GetQdPage(0, PK_STANDARD)))
        return false;
    const short nAnswer =
        QueryBox(nullptr, WB_YES_NO_CANCEL, QdResId(STR_SCALE_OBJECTS).toString()).Execute();
    // Cancel and No differ: an empty result stops the insertion, false lets it go on with the
    // objects unscaled.
    if (nAnswer == RET_CANCEL)
        return std::nullopt;
    return nAnswer == RET_YES;
}

/** Marks a slide pair inserted from the bookmark file as linked to that slide. */
void linkToBookmark(QdDrawDocument& rTarget, QdPage& rSlide, const rtl::OUString& rFile,
                    const rtl::OUString& rBookmark)
{
    // The link is kept on the slide alone; its notes page is not touched.
    rSlide.SetFileName(rFile);
    rSlide.SetBookmarkName(rBookmark);
    rSlide.SetModel(&rTarget);
}

/** The pages of the bookmark document the list names, in list order. */
std::vector<QdPage*> listedPages(QdDrawDocument& rBookmarkDoc,
                                 const std::vector<rtl::OUString>& rBookmarkList)
{
    std::vector<QdPage*> aSources;
    // A name that is not found is skipped, so the result can be shorter than the list. A name
    // given twice yields its page twice, and master pages can be among the results.
    for (const rtl::OUString& rName : rBookmarkList)
    {
        bool bMaster = false;
        const sal_uInt16 nNum = rBookmarkDoc.FindPageNumberByName(rName, bMaster);
        if (nNum == 0xFFFF)
            continue;
        // Master pages and ordinary pages are numbered separately, so bMaster decides which of the
        // two rows nNum belongs to.
        auto* pPage = dynamic_cast<QdPage*>(bMaster ? rBookmarkDoc.GetMasterPage(nNum)
                                                    : rBookmarkDoc.GetPage(nNum));
        if (pPage)
            aSources.push_back(pPage);
    }
    return aSources;
}

/** Removes a page, with an undo action when undo is on (the action then owns the page). */
void removeWithUndo(QdDrawDocument& rDoc, QdrPage& rPage)
{
    const bool bUndo = rDoc.IsUndoEnabled();
    // The undo action is made while the page is still in its place in the document. Without undo
    // nobody else takes over the removed page, so it is destroyed here.
    if (bUndo)
        rDoc.AddUndo(rDoc.GetQdrUndoFactory().CreateUndoDeletePage(rPage));
    QdrPage* pRemoved = rDoc.RemovePage(rPage.GetPageNum());
    if (!bUndo)
        delete pRemoved;
}

/** Gives the inserted slides of [nFirst, nLast] and their notes pages the exchange names, the
    masters of their layouts and the target's geometry; the new masters the geometry too. */
void adaptInsertedPages(QdDrawDocument& rTarget, const QdDrawDocument& rBookmarkDoc,
                        sal_Int32 nFirst, sal_Int32 nLast, sal_uInt16 nOldMasterCount,
                        std::vector<rtl::OUString>* pExchangeList,
                        const PageGeometry& rSlideGeometry, const PageGeometry& rNotesGeometry,
                        bool bScale)
{
    // Empty placeholders are dropped only when slides of a presentation go into a drawing.
    const bool bRemoveEmpty = rBookmarkDoc.GetDocumentType() == DOCUMENT_TYPE_IMPRESS &&
                              rTarget.GetDocumentType() == DOCUMENT_TYPE_DRAW;
    std::size_t nExchange = 0;
    // The numbers are signed because the range can be empty: nFirst 0 with no replaced slide gives
    // nLast -1, and the loop does not run.
    for (sal_Int32 nSlide = nFirst; nSlide <= nLast; ++nSlide)
    {
        QdPage* pSlide = rTarget.GetQdPage(sal_uInt16(nSlide), PK_STANDARD);
        QdPage* pNotes = rTarget.GetQdPage(sal_uInt16(nSlide), PK_NOTES);
        if (!pSlide || !pNotes)
            break;
        if (pExchangeList)
        {
            // A slide and its notes page share one exchange name. When there are more slides than
            // names, the remaining ones keep the names they have.
            if (nExchange < pExchangeList->size())
                for (QdPage* pPage : {pSlide, pNotes})
                {
                    pPage->SetName((*pExchangeList)[nExchange]);
                    rTarget.Broadcast(QdrHint(HINT_PAGEORDERCHG, pPage));
                }
            ++nExchange;
        }
        for (QdPage* pPage : {pSlide, pNotes})
        {
            pPage->SetPresentationLayout(QdLayoutMasterName(pPage->GetLayoutName()), true, true,
                                         false);
            rTarget.AddUndo(rTarget.GetQdrUndoFactory().CreateUndoPageChangeMasterPage(*pPage));
            (pPage == pSlide ? rSlideGeometry : rNotesGeometry).ApplyTo(*pPage, bScale);
            if (bRemoveEmpty)
                pPage->RemoveEmptyPresentationObjects();
        }
    }
    // New masters stand behind the old ones, so those from nOldMasterCount on came with this
    // insertion. Duplicates must be gone by now, or they would be adapted for nothing.
    for (sal_uInt16 nMaster = nOldMasterCount; nMaster < rTarget.GetMasterPageCount(); ++nMaster)
        if (auto* pMaster = dynamic_cast<QdPage*>(rTarget.GetMasterPage(nMaster)))
        {
            (pMaster->GetPageKind() == PK_STANDARD ? rSlideGeometry : rNotesGeometry)
                .ApplyTo(*pMaster, bScale);
            if (bRemoveEmpty)
                pMaster->RemoveEmptyPresentationObjects();
        }
}

// A copy keeps its own name unless a page of the document has that name already; a slide
// without one takes the name its new place makes, so its made name is no reason to rename.
bool mustRenameCopy(const QdDrawDocument& rDoc, const QdPage& rSource)
{
    return !rSource.GetRealName().isEmpty() && IsPageNameTaken(rDoc, rSource.GetRealName());
}

} // namespace

// Must run before the merge: once the merged masters are in this document, the finder would no
// longer see their names as missing.
void QdDrawDocument::CopyMissingLayouts(QdDrawDocument& rBookmarkDoc,
                                        const std::vector<rtl::OUString>* pBookmarkList,
                                        qd::UndoManager* pUndoManager)
{
    // A master name both documents have keeps the target's layout.
    std::vector<rtl::OUString> aLayouts;
    InsertBookmarkAsPage_FindDuplicateLayouts aFinder(aLayouts);
    ForEachBookmarkMaster(rBookmarkDoc, pBookmarkList, rBookmarkDoc.GetQdPageCount(PK_STANDARD),
                          aFinder);
    for (const rtl::OUString& rLayout : aLayouts)
    {
        QdStyleSheetPool::SheetVector aCreated;
        mxStyleSheetPool->CopyLayoutSheetsFrom(rLayout, *rBookmarkDoc.GetQdStyleSheetPool(),
                                               aCreated);
        // This goes straight to the manager, into the list action that InsertBookmarkPages has
        // opened, as BegUndo is called only afterwards. A layout that brought no new sheets leaves
        // no action.
        if (!aCreated.empty() && pUndoManager)
            pUndoManager->AddUndoAction(new QdMoveStyleSheetsUndoAction(this, aCreated, true));
    }
}

void QdDrawDocument::InsertAllBookmarkSlides(QdDrawDocument& rBookmarkDoc,
                                             const rtl::OUString& rBookmarkFile,
                                             sal_uInt16 nInsertPos,
                                             const BookmarkInsertOptions& rOptions)
{
    const sal_uInt16 nSlides = rBookmarkDoc.GetQdPageCount(PK_STANDARD);
    std::vector<rtl::OUString> aNames(nSlides);
    std::set<sal_uInt16> aRename;
    // Names and rename decisions are taken before the merge. Afterwards the copies themselves
    // would hold these names, and each slide with its own name would seem to clash.
    for (sal_uInt16 i = 0; i < nSlides; ++i)
    {
        QdPage* pSource = rBookmarkDoc.GetQdPage(i, PK_STANDARD);
        aNames[i] = pSource->GetName(false);
        if (&rBookmarkDoc != this && mustRenameCopy(*this, *pSource))
            aRename.insert(i);
    }
    // The range starts at 1 to leave out the handout page and runs to the end of the bookmark
    // document.
    Merge(rBookmarkDoc, 1, 0xFFFF, nInsertPos, rOptions.mbMergeMasterPages, false, true,
          rOptions.mbCopy);
    for (sal_uInt16 i = 0; i < nSlides; ++i)
    {
        // Each slide brings its notes page along: with nInsertPos 5, the third slide (i = 2) is
        // page 9 and its notes page is page 10.
        const sal_uInt16 nPos = sal_uInt16(nInsertPos + 2 * i);
        auto* pSlide = dynamic_cast<QdPage*>(GetPage(nPos));
        auto* pNotes = dynamic_cast<QdPage*>(GetPage(nPos + 1));
        if (!pSlide || !pNotes)
            break;
        if (aRename.count(i))
        {
            // An empty name lets the page take the one its new place makes; the notes page is
            // cleared too, so that the pair stays alike.
            pSlide->SetName(rtl::OUString());
            pNotes->SetName(rtl::OUString());
        }
        if (rOptions.mbLink)
            linkToBookmark(*this, *pSlide, rBookmarkFile, aNames[i]);
    }
}

sal_uInt16 QdDrawDocument::InsertListedBookmarkSlides(
    QdDrawDocument& rBookmarkDoc, const std::vector<rtl::OUString>& rBookmarkList,
    const rtl::OUString& rBookmarkFile, sal_uInt16 nInsertPos,
    const BookmarkInsertOptions& rOptions)
{
    const bool bReplace = rOptions.mbReplace && nInsertPos < GetPageCount();
    sal_uInt16 nReplacedSlides = 0;
    sal_uInt16 nPos = nInsertPos;
    // Each round merges one slide pair at nPos. When replacing, the old pair is thereby pushed to
    // nPos + 2 and removed, so the next round finds the following old slide at its own nPos.
    // Starting at 3, the new pairs land at 3, 5 and 7 in either case.
    for (QdPage* pSource : listedPages(rBookmarkDoc, rBookmarkList))
    {
        if (pSource->GetPageKind() != PK_STANDARD || pSource->IsMasterPage())
            continue;
        const rtl::OUString aName = pSource->GetName(false);
        // The slide a replacement takes the place of goes, and its name with it.
        const auto* pReplaced = bReplace ? dynamic_cast<const QdPage*>(GetPage(nPos)) : nullptr;
        const bool bMustRename = &rBookmarkDoc != this && mustRenameCopy(*this, *pSource) &&
                                 !(pReplaced && pReplaced->GetRealName() == pSource->GetRealName());

        auto* pOld = dynamic_cast<QdPage*>(GetPage(nPos));
        // Custom shows are switched in two steps, as the new page does not exist yet: first from
        // the old slide to the source, then after the merge from the source to the new page. If
        // the merge moved the source itself, the second step is not needed.
        if (bReplace)
            ReplacePageInCustomShows(pOld, pSource);
        // Read anew in each round, because within one document an earlier merge shifts the page
        // numbers.
        const sal_uInt16 nSourceNum = pSource->GetPageNum();
        Merge(rBookmarkDoc, nSourceNum, sal_uInt16(nSourceNum + 1), nPos,
              rOptions.mbMergeMasterPages, false, true, rOptions.mbCopy);
        auto* pNew = dynamic_cast<QdPage*>(GetPage(nPos));
        auto* pNewNotes = dynamic_cast<QdPage*>(GetPage(nPos + 1));
        if (bReplace && pNew != pSource)
            ReplacePageInCustomShows(pSource, pNew);
        if (bMustRename && pNew && pNewNotes)
        {
            pNew->SetName(rtl::OUString());
            pNewNotes->SetName(rtl::OUString());
        }
        if (rOptions.mbLink && pNew)
            linkToBookmark(*this, *pNew, rBookmarkFile, aName);
        if (bReplace)
        {
            RemoveReplacedSlide(nPos + 2, rOptions.mbPreservePageNames ? pNew : nullptr,
                                rOptions.mbPreservePageNames ? pNewNotes : nullptr);
            ++nReplacedSlides;
        }
        nPos = sal_uInt16(nPos + 2);
    }
    return nReplacedSlides;
}

void QdDrawDocument::RemoveReplacedSlide(sal_uInt16 nPos, QdPage* pNamedSlide, QdPage* pNamedNotes)
{
    // The old slide sits behind the new pair, its notes page follows it once it is gone.
    auto* pOldSlide = dynamic_cast<QdPage*>(GetPage(nPos));
    // Read before the removal, which destroys the page when undo is off. The real name is used, so
    // a slide without one hands on an empty name rather than one made from its place.
    const rtl::OUString aOldName = pOldSlide ? pOldSlide->GetRealName() : rtl::OUString();
    if (pOldSlide)
    {
        if (pNamedSlide)
            pNamedSlide->SetName(aOldName);
        removeWithUndo(*this, *pOldSlide);
    }
    if (QdrPage* pOldNotes = GetPage(nPos))
    {
        if (pNamedNotes)
            pNamedNotes->SetName(aOldName);
        removeWithUndo(*this, *pOldNotes);
    }
}

void QdDrawDocument::RemoveMergedDuplicateMasters(sal_uInt16 nOldMasterCount, sal_uInt16 nInsertPos)
{
    if (nInsertPos <= 2)
        return;
    // Runs from the last master down to the first new one, so a removal does not shift those still
    // to be visited. With 6 masters of which 4 are old, it visits 5 and then 4.
    for (sal_uInt16 nMaster = GetMasterPageCount(); nMaster-- > nOldMasterCount;)
    {
        auto* pMaster = dynamic_cast<QdPage*>(GetMasterPage(nMaster));
        if (!pMaster)
            continue;
        for (sal_uInt16 nOld = 0; nOld < nOldMasterCount; ++nOld)
        {
            auto* pOld = dynamic_cast<QdPage*>(GetMasterPage(nOld));
            // The page kind must match as well, so that a notes master is not dropped in favour of
            // a slide master with the same layout name.
            if (pOld && pOld->GetLayoutName() == pMaster->GetLayoutName() &&
                pOld->GetPageKind() == pMaster->GetPageKind())
            {
                RemoveMasterPageWithUndo(*pMaster, IsUndoEnabled());
                // pMaster is no longer in the document, so it must not be compared any further.
                break;
            }
        }
    }
}

bool QdDrawDocument::InsertBookmarkPages(const std::vector<rtl::OUString>* pBookmarkList,
                                         std::vector<rtl::OUString>* pExchangeList,
                                         sal_uInt16 nInsertPos, QdDrawDocument* pGivenBookmarkDoc,
                                         const BookmarkInsertOptions& rOptions)
{
    // A document handed in takes precedence over the one held by this document. It comes without a
    // file name, so aBookmarkFile is then empty.
    QdDrawDocument* pBookmarkDoc = pGivenBookmarkDoc ? pGivenBookmarkDoc : mpBookmarkDoc.get();
    const rtl::OUString aBookmarkFile = pGivenBookmarkDoc ? rtl::OUString() : maBookmarkFile;
    if (!pBookmarkDoc)
        return false;
    // The steps below use the first slide and its notes page without asking whether they exist, so
    // these cases end here, before anything has changed.
    if (GetQdPageCount(PK_STANDARD) == 0 || pBookmarkDoc->GetQdPageCount(PK_STANDARD) == 0 ||
        GetMasterPageCount() == 0)
        return false;

    // Taken before the merge, since an insertion at the front would make one of the new slides the
    // first.
    const PageGeometry aSlideGeometry(*GetQdPage(0, PK_STANDARD));
    const PageGeometry aNotesGeometry(*GetQdPage(0, PK_NOTES));
    const std::optional<bool> oScale =
        decideScaling(*this, *pBookmarkDoc, pBookmarkList != nullptr, rOptions.mbNoDialogs);
    // Cancelling returns before the undo list is opened, so there is nothing to close or take
    // back.
    if (!oScale)
        return false;

    qd::UndoManager* pUndoManager = GetDocUndoManager();
    const rtl::OUString aUndoComment = QdResId(STR_UNDO_INSERTPAGES).toString();
    // This outer list holds the style sheet actions as well as the group of BegUndo, so one undo
    // takes back both.
    if (pUndoManager)
        pUndoManager->EnterListAction(aUndoComment, rtl::OUString());
    CopyMissingLayouts(*pBookmarkDoc, pBookmarkList, pUndoManager);

    BegUndo(aUndoComment);
    // Both counts must be taken before the merge; they are how the later steps tell new slides and
    // masters from old ones.
    const sal_uInt16 nOldSlideCount = GetQdPageCount(PK_STANDARD);
    const sal_uInt16 nOldMasterCount = GetMasterPageCount();
    if (nInsertPos >= GetPageCount())
        nInsertPos = GetPageCount();
    // Only an insertion of listed slides drops the replace flag when it appends.
    const bool bReplace = rOptions.mbReplace && (!pBookmarkList || nInsertPos < GetPageCount());
    sal_uInt16 nReplacedSlides = 0;
    if (!pBookmarkList)
        InsertAllBookmarkSlides(*pBookmarkDoc, aBookmarkFile, nInsertPos, rOptions);
    else
        nReplacedSlides = InsertListedBookmarkSlides(*pBookmarkDoc, *pBookmarkList, aBookmarkFile,
                                                     nInsertPos, rOptions);
    RemoveMergedDuplicateMasters(nOldMasterCount, nInsertPos);

    if (nInsertPos > 0)
    {
        // Turns the page position into a slide index: nInsertPos 5 gives 2. If the slide count
        // grew from 10 to 13, nLast is 13 - 10 + 2 - 1 = 4, so slides 2 to 4 are adapted.
        // Replacing leaves the count unchanged, so there the replaced slides are counted: two of
        // them give 3.
        const sal_Int32 nFirst = (nInsertPos - 1) / 2;
        const sal_Int32 nLast =
            bReplace ? nFirst + nReplacedSlides - 1
                     : sal_Int32(GetQdPageCount(PK_STANDARD)) - nOldSlideCount + nFirst - 1;
        adaptInsertedPages(*this, *pBookmarkDoc, nFirst, nLast, nOldMasterCount, pExchangeList,
                           aSlideGeometry, aNotesGeometry, *oScale);
    }

    // Comes after the adapting, which gives the inserted pages their final masters, and before
    // EndUndo, so that the removal belongs to the same undo group.
    RemoveObsoleteMasterPages(nullptr, true, true);
    EndUndo();
    if (pUndoManager)
        pUndoManager->LeaveListAction();
    return true;
}

namespace
{
// The page objects go to: the page the document's view shows, else its view shell's current
// page, else the first slide.
QdrPage* objectTargetPage(const QdDrawDocument& rDoc)
{
    // The hook may be unset or may know no page; both cases fall through to the first slide.
    if (auto pShownPage = qd::GetDocumentViewHooks().mpShownPage)
        if (QdrPage* pPage = pShownPage(rDoc))
            return pPage;
    return rDoc.GetQdPage(0, PK_STANDARD);
}
} // namespace

bool QdDrawDocument::InsertBookmarkObjects(const std::vector<rtl::OUString>* pBookmarkList,
                                           std::vector<rtl::OUString>* pExchangeList,
                                           QdDrawDocument* pGivenBookmarkDoc, const Point* pObjPos)
{
    QdDrawDocument* pBookmarkDoc = pGivenBookmarkDoc ? pGivenBookmarkDoc : mpBookmarkDoc.get();
    // Without names nothing is chosen: a new view of the document shows no page to mark.
    if (!pBookmarkDoc || !pBookmarkList)
        return false;
    // The found objects are carried in one model, whichever pages they lie on (a view marks
    // on the one page it shows only), in the list's order.
    std::vector<const QdrObject*> aFound;
    bool bEmbedded = false;
    for (const rtl::OUString& rName : *pBookmarkList)
    {
        const QdrObject* pObj = pBookmarkDoc->FindOleObjectByName(rName);
        // An object that is named twice is carried, and so pasted, only once.
        if (!pObj || std::find(aFound.begin(), aFound.end(), pObj) != aFound.end())
            continue;
        aFound.push_back(pObj);
        bEmbedded = bEmbedded ||
                    (pObj->GetObjInventor() == QdrInventor && pObj->GetObjIdentifier() == OBJ_OLE2);
    }
    // Names that match nothing count as done, not as a failure.
    if (aFound.empty())
        return true;
    QdrPage* pPage = objectTargetPage(*this);
    if (!pPage)
        return false;

    // The carrier owns its page and the clones on it and goes away with this function; the
    // bookmark document keeps its own objects.
    const std::unique_ptr<QdrModel> pCarrier(pBookmarkDoc->AllocModel());
    QdrPage* pCarrierPage = pCarrier->AllocPage(false);
    pCarrierPage->SetSize(pPage->GetSize());
    pCarrier->InsertPage(pCarrierPage);
    // Stays on for the cloning and the pasting and is switched off right after them. There is no
    // return in between that could leave it on.
    if (bEmbedded)
        pBookmarkDoc->SetAllocateShell(true);
    for (const QdrObject* pObj : aFound)
        if (QdrObject* pCopy = pObj->Clone())
            pCarrierPage->InsertObject(pCopy);
    const Point aPos = pObjPos ? *pObjPos : Rectangle(Point(), pPage->GetSize()).Center();
    const sal_uInt32 nCountBefore = pPage->GetObjCount();
    const bool bPasted = qd::PasteThroughView(*this, *pCarrier, aPos, pPage);
    if (bEmbedded)
        pBookmarkDoc->SetAllocateShell(false);
    if (pExchangeList)
    {
        // Pasted objects are taken to stand behind those already on the page: with 4 objects
        // before and 2 pasted, objects 4 and 5 get the first two names. The loop ends when either
        // the objects or the names run out.
        auto itName = pExchangeList->begin();
        for (sal_uInt32 n = nCountBefore;
             n < pPage->GetObjCount() && itName != pExchangeList->end(); ++n, ++itName)
            pPage->GetObj(n)->SetName(*itName);
    }
    return bPasted;
}
