// Slides taken from another document (the bookmark document) with their notes pages, master
// pages and layout style sheets.

#include <drawdoc.hxx>

#include "pagerange.hxx"

#include <layoutundo.hxx>
#include <qdglob.hxx>
#include <qdpage.hxx>
#include <qdresid.hxx>
#include <qdundo.hxx>
#include <stlsheet.hxx>

#include <guikit/msgbox.hxx>
#include <guikit/wintypes.hxx>
#include <shapekit/svdhint.hxx>
#include <shapekit/svdundo.hxx>

#include <set>

namespace
{

constexpr sal_uInt16 STR_UNDO_INSERTPAGES = 20266;
constexpr sal_uInt16 STR_SCALE_OBJECTS = 20281;

rtl::OUString masterName(const rtl::OUString& rLayoutName)
{
    const sal_Int32 nPos = rLayoutName.indexOf(rtl::OUString::createFromAscii(QD_LT_SEPARATOR));
    return nPos < 0 ? rLayoutName : rLayoutName.copy(0, nPos);
}

/** The master names of the bookmark slides' masters that this document lacks. */
class InsertBookmarkAsPage_FindDuplicateLayouts : public InsertBookmarkAsPage_PageFunctorBase
{
public:
    explicit InsertBookmarkAsPage_FindDuplicateLayouts(std::vector<rtl::OUString>& rLayouts)
        : m_rLayouts(rLayouts)
    {
    }
    void operator()(QdDrawDocument& rDoc, QdPage& rMaster) override
    {
        const rtl::OUString aName = masterName(rMaster.GetLayoutName());
        for (const rtl::OUString& rKnown : m_rLayouts)
            if (rKnown == aName)
                return;
        for (QdPage* pOwn : qd::masterPagesOf(rDoc))
            if (masterName(pOwn->GetLayoutName()) == aName)
                return;
        m_rLayouts.push_back(aName);
    }

private:
    std::vector<rtl::OUString>& m_rLayouts;
};

struct PageGeometry
{
    Size m_aSize;
    long m_nLeft, m_nRight, m_nUpper, m_nLower;
    sal_uInt16 m_nOrientation;

    explicit PageGeometry(const QdPage& rPage)
        : m_aSize(rPage.GetSize()), m_nLeft(rPage.GetLftBorder()), m_nRight(rPage.GetRgtBorder()),
          m_nUpper(rPage.GetUppBorder()), m_nLower(rPage.GetLwrBorder()),
          m_nOrientation(rPage.GetOrientation())
    {
    }
    bool operator==(const PageGeometry& r) const
    {
        return m_aSize == r.m_aSize && m_nLeft == r.m_nLeft && m_nRight == r.m_nRight &&
               m_nUpper == r.m_nUpper && m_nLower == r.m_nLower;
    }
    /** Scales the page's objects when asked, then gives it this geometry. */
    void ApplyTo(QdPage& rPage, bool bScale) const
    {
        if (bScale)
            rPage.ScaleObjects(m_aSize, Rectangle(m_nLeft, m_nUpper, m_nRight, m_nLower), true);
        rPage.SetSize(m_aSize);
        rPage.SetBorder(m_nLeft, m_nUpper, m_nRight, m_nLower);
        rPage.SetOrientation(m_nOrientation);
    }
};

} // namespace

bool QdDrawDocument::InsertBookmarkPages(const std::vector<rtl::OUString>* pBookmarkList,
                                         std::vector<rtl::OUString>* pExchangeList, bool bLink,
                                         bool bReplace, sal_uInt16 nInsertPos, bool bNoDialogs,
                                         QdDrawDocument* pGivenBookmarkDoc, bool bCopy,
                                         bool bMergeMasterPages, bool bPreservePageNames)
{
    QdDrawDocument* pBookmarkDoc = pGivenBookmarkDoc ? pGivenBookmarkDoc : m_pBookmarkDoc.get();
    const rtl::OUString aBookmarkFile = pGivenBookmarkDoc ? rtl::OUString() : m_aBookmarkFile;
    if (!pBookmarkDoc)
        return false;
    if (GetQdPageCount(PK_STANDARD) == 0 || pBookmarkDoc->GetQdPageCount(PK_STANDARD) == 0 ||
        GetMasterPageCount() == 0)
        return false;

    const PageGeometry aSlideGeometry(*GetQdPage(0, PK_STANDARD));
    const PageGeometry aNotesGeometry(*GetQdPage(0, PK_NOTES));

    bool bScale = false;
    QdPage* pLastSlide = GetQdPage(sal_uInt16(GetQdPageCount(PK_STANDARD) - 1), PK_STANDARD);
    if (bNoDialogs)
        bScale = pBookmarkList ? true : pLastSlide->IsScaleObjects();
    else if (!(PageGeometry(*pLastSlide) == PageGeometry(*pBookmarkDoc->GetQdPage(0, PK_STANDARD))))
    {
        const short nAnswer =
            QueryBox(nullptr, WB_YES_NO_CANCEL, QdResId(STR_SCALE_OBJECTS).toString()).Execute();
        if (nAnswer == RET_YES)
            bScale = true;
        else if (nAnswer == RET_CANCEL)
            return false;
    }

    qd::UndoManager* pUndoManager = GetDocUndoManager();
    const rtl::OUString aUndoComment = QdResId(STR_UNDO_INSERTPAGES).toString();
    if (pUndoManager)
        pUndoManager->EnterListAction(aUndoComment, rtl::OUString());

    // Layouts the target lacks bring their sheets; a master name both have keeps the target's.
    {
        std::vector<rtl::OUString> aLayouts;
        InsertBookmarkAsPage_FindDuplicateLayouts aFinder(aLayouts);
        ForEachBookmarkMaster(*pBookmarkDoc, pBookmarkList,
                              pBookmarkDoc->GetQdPageCount(PK_STANDARD), aFinder);
        for (const rtl::OUString& rLayout : aLayouts)
        {
            QdStyleSheetPool::SheetVector aCreated;
            m_xStyleSheetPool->CopyLayoutSheetsFrom(rLayout, *pBookmarkDoc->GetQdStyleSheetPool(),
                                                    aCreated);
            if (!aCreated.empty() && pUndoManager)
                pUndoManager->AddUndoAction(new QdMoveStyleSheetsUndoAction(this, aCreated, true));
        }
    }

    BegUndo(aUndoComment);
    const sal_uInt16 nOldSlideCount = GetQdPageCount(PK_STANDARD);
    const sal_uInt16 nOldMasterCount = GetMasterPageCount();
    if (nInsertPos >= GetPageCount())
        nInsertPos = GetPageCount();
    sal_uInt16 nReplacedSlides = 0;

    if (!pBookmarkList)
    {
        const sal_uInt16 nSlides = pBookmarkDoc->GetQdPageCount(PK_STANDARD);
        std::vector<rtl::OUString> aNames(nSlides);
        std::set<sal_uInt16> aRename;
        for (sal_uInt16 i = 0; i < nSlides; ++i)
        {
            aNames[i] = pBookmarkDoc->GetQdPage(i, PK_STANDARD)->GetName(false);
            bool bMaster = false;
            if (pBookmarkDoc != this && FindPageNumberByName(aNames[i], bMaster) != 0xFFFF)
                aRename.insert(i);
        }
        Merge(*pBookmarkDoc, 1, 0xFFFF, nInsertPos, bMergeMasterPages, false, true, bCopy);
        for (sal_uInt16 i = 0; i < nSlides; ++i)
        {
            const sal_uInt16 nPos = sal_uInt16(nInsertPos + 2 * i);
            auto* pSlide = dynamic_cast<QdPage*>(GetPage(nPos));
            auto* pNotes = dynamic_cast<QdPage*>(GetPage(nPos + 1));
            if (!pSlide || !pNotes)
                break;
            if (aRename.count(i))
            {
                pSlide->SetName(rtl::OUString());
                pNotes->SetName(rtl::OUString());
            }
            if (bLink)
            {
                pSlide->SetFileName(aBookmarkFile);
                pSlide->SetBookmarkName(aNames[i]);
                pSlide->SetModel(this);
            }
        }
    }
    else
    {
        if (nInsertPos >= GetPageCount())
            bReplace = false;
        std::vector<QdPage*> aSources;
        for (const rtl::OUString& rName : *pBookmarkList)
        {
            bool bMaster = false;
            const sal_uInt16 nNum = pBookmarkDoc->FindPageNumberByName(rName, bMaster);
            if (nNum == 0xFFFF)
                continue;
            auto* pPage = dynamic_cast<QdPage*>(bMaster ? pBookmarkDoc->GetMasterPage(nNum)
                                                        : pBookmarkDoc->GetPage(nNum));
            if (pPage)
                aSources.push_back(pPage);
        }
        // the delete action owns the page it took out
        auto removeWithUndo = [this](QdrPage& rPage)
        {
            const bool bUndo = IsUndoEnabled();
            if (bUndo)
                AddUndo(GetQdrUndoFactory().CreateUndoDeletePage(rPage));
            QdrPage* pRemoved = RemovePage(rPage.GetPageNum());
            if (!bUndo)
                delete pRemoved;
        };
        sal_uInt16 nPos = nInsertPos;
        for (QdPage* pSource : aSources)
        {
            if (pSource->GetPageKind() != PK_STANDARD || pSource->IsMasterPage())
                continue;
            const rtl::OUString aName = pSource->GetName(false);
            bool bMaster = false;
            const sal_uInt16 nFound =
                pBookmarkDoc != this ? FindPageNumberByName(aName, bMaster) : sal_uInt16(0xFFFF);
            const bool bMustRename = nFound != 0xFFFF && !(bReplace && nFound == nPos);

            auto* pOld = dynamic_cast<QdPage*>(GetPage(nPos));
            if (bReplace)
                ReplacePageInCustomShows(pOld, pSource);
            const sal_uInt16 nSourceNum = pSource->GetPageNum();
            Merge(*pBookmarkDoc, nSourceNum, sal_uInt16(nSourceNum + 1), nPos, bMergeMasterPages,
                  false, true, bCopy);
            auto* pNew = dynamic_cast<QdPage*>(GetPage(nPos));
            auto* pNewNotes = dynamic_cast<QdPage*>(GetPage(nPos + 1));
            if (bReplace && pNew != pSource)
                ReplacePageInCustomShows(pSource, pNew);
            if (bMustRename && pNew && pNewNotes)
            {
                pNew->SetName(rtl::OUString());
                pNewNotes->SetName(rtl::OUString());
            }
            if (bLink && pNew)
            {
                pNew->SetFileName(aBookmarkFile);
                pNew->SetBookmarkName(aName);
                pNew->SetModel(this);
            }
            if (bReplace)
            {
                auto* pOldSlide = dynamic_cast<QdPage*>(GetPage(nPos + 2));
                const rtl::OUString aOldName =
                    pOldSlide ? pOldSlide->GetRealName() : rtl::OUString();
                if (pOldSlide)
                {
                    if (bPreservePageNames && pNew)
                        pNew->SetName(aOldName);
                    removeWithUndo(*pOldSlide);
                }
                if (QdrPage* pOldNotes = GetPage(nPos + 2))
                {
                    if (bPreservePageNames && pNewNotes)
                        pNewNotes->SetName(aOldName);
                    removeWithUndo(*pOldNotes);
                }
                ++nReplacedSlides;
            }
            nPos = sal_uInt16(nPos + 2);
        }
    }

    // The merge may have brought masters of layouts this document had already.
    sal_uInt16 nMasterCount = GetMasterPageCount();
    for (sal_uInt16 nMaster = nMasterCount; nMaster-- > nOldMasterCount;)
    {
        auto* pMaster = dynamic_cast<QdPage*>(GetMasterPage(nMaster));
        if (!pMaster || nInsertPos <= 2)
            continue;
        for (sal_uInt16 nOld = 0; nOld < nOldMasterCount; ++nOld)
        {
            auto* pOld = dynamic_cast<QdPage*>(GetMasterPage(nOld));
            if (pOld && pOld->GetLayoutName() == pMaster->GetLayoutName() &&
                pOld->GetPageKind() == pMaster->GetPageKind())
            {
                RemoveMasterPageWithUndo(*pMaster, IsUndoEnabled());
                --nMasterCount;
                break;
            }
        }
    }

    if (nInsertPos > 0)
    {
        const sal_uInt16 nFirst = sal_uInt16((nInsertPos - 1) / 2);
        const sal_Int32 nLast =
            bReplace ? sal_Int32(nFirst) + nReplacedSlides - 1
                     : sal_Int32(GetQdPageCount(PK_STANDARD)) - nOldSlideCount + nFirst - 1;
        const bool bRemoveEmpty = pBookmarkDoc->GetDocumentType() == DOCUMENT_TYPE_IMPRESS &&
                                  GetDocumentType() == DOCUMENT_TYPE_DRAW;
        std::size_t nExchange = 0;
        for (sal_Int32 nSlide = nFirst; nSlide <= nLast; ++nSlide)
        {
            QdPage* pSlide = GetQdPage(sal_uInt16(nSlide), PK_STANDARD);
            QdPage* pNotes = GetQdPage(sal_uInt16(nSlide), PK_NOTES);
            if (!pSlide || !pNotes)
                break;
            if (pExchangeList)
            {
                if (nExchange < pExchangeList->size())
                    for (QdPage* pPage : {pSlide, pNotes})
                    {
                        pPage->SetName((*pExchangeList)[nExchange]);
                        Broadcast(QdrHint(HINT_PAGEORDERCHG, pPage));
                    }
                ++nExchange;
            }
            for (QdPage* pPage : {pSlide, pNotes})
            {
                pPage->SetPresentationLayout(masterName(pPage->GetLayoutName()), true, true, false);
                AddUndo(GetQdrUndoFactory().CreateUndoPageChangeMasterPage(*pPage));
                (pPage == pSlide ? aSlideGeometry : aNotesGeometry).ApplyTo(*pPage, bScale);
                if (bRemoveEmpty)
                    pPage->RemoveEmptyPresentationObjects();
            }
        }
        for (sal_uInt16 nMaster = nOldMasterCount; nMaster < GetMasterPageCount(); ++nMaster)
            if (auto* pMaster = dynamic_cast<QdPage*>(GetMasterPage(nMaster)))
            {
                (pMaster->GetPageKind() == PK_STANDARD ? aSlideGeometry : aNotesGeometry)
                    .ApplyTo(*pMaster, bScale);
                if (bRemoveEmpty)
                    pMaster->RemoveEmptyPresentationObjects();
            }
    }

    RemoveObsoleteMasterPages(nullptr, true, true);
    EndUndo();
    if (pUndoManager)
        pUndoManager->LeaveListAction();
    return true;
}
