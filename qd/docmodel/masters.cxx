// Master pages: who uses them, and removing those that no page uses any more.

#include <drawdoc.hxx>

#include "pagerange.hxx"

#include <cusshow.hxx>
#include <layoutundo.hxx>
#include <qdglob.hxx>
#include <qdpage.hxx>
#include <qdundo.hxx>
#include <stlsheet.hxx>

#include <shapekit/svdundo.hxx>

namespace
{
rtl::OUString masterName(const rtl::OUString& rLayoutName)
{
    const sal_Int32 nPos = rLayoutName.indexOf(rtl::OUString::createFromAscii(QD_LT_SEPARATOR));
    return nPos < 0 ? rLayoutName : rLayoutName.copy(0, nPos);
}
} // namespace

sal_uInt16 QdDrawDocument::CountMasterPageUse(const QdrPage& rMaster) const
{
    sal_uInt16 nUsers = 0;
    for (sal_uInt16 i = 0; i < GetPageCount(); ++i)
    {
        const QdrPage* pPage = GetPage(i);
        if (pPage->TRG_HasMasterPage() && &pPage->TRG_GetMasterPage() == &rMaster)
            ++nUsers;
    }
    return nUsers;
}

void QdDrawDocument::RemoveMasterPageWithUndo(QdrPage& rPage, bool bUndo)
{
    if (bUndo)
        AddUndo(GetQdrUndoFactory().CreateUndoDeletePage(rPage));
    RemoveMasterPage(rPage.GetPageNum());
    // the delete action owns the page it took out
    if (!bUndo)
        delete &rPage;
}

void QdDrawDocument::RemoveObsoleteMasterPages(QdPage* pGivenMaster, bool bOnlyDuplicatePages,
                                               bool bUndoRequested)
{
    const bool bUndo = bUndoRequested && IsUndoEnabled();
    for (sal_Int32 nIndex = sal_Int32(GetMasterQdPageCount(PK_STANDARD)) - 1; nIndex >= 0; --nIndex)
    {
        QdPage* pMaster = pGivenMaster;
        QdPage* pNotesMaster = nullptr;
        if (pMaster)
            pNotesMaster = dynamic_cast<QdPage*>(GetMasterPage(pMaster->GetPageNum() + 1));
        else
        {
            pMaster = GetMasterQdPage(sal_uInt16(nIndex), PK_STANDARD);
            pNotesMaster = GetMasterQdPage(sal_uInt16(nIndex), PK_NOTES);
        }

        if (pMaster && pNotesMaster && pMaster->GetPageKind() == PK_STANDARD &&
            CountMasterPageUse(*pMaster) == 0)
        {
            const rtl::OUString aLayoutName = pMaster->GetLayoutName();
            bool bDelete = !pMaster->IsPrecious();
            if (bOnlyDuplicatePages)
            {
                bDelete = false;
                for (QdPage* pOther : qd::masterPagesOf(*this, PK_STANDARD))
                    if (pOther != pMaster && pOther->GetLayoutName() == aLayoutName)
                    {
                        bDelete = true;
                        break;
                    }
            }

            if (bDelete)
            {
                if (bUndo)
                    BegUndo();
                RemoveMasterPageWithUndo(*pNotesMaster, bUndo);
                RemoveMasterPageWithUndo(*pMaster, bUndo);
                if (bUndo)
                    EndUndo();

                bool bLayoutUsed = false;
                for (QdPage* pOther : qd::masterPagesOf(*this))
                    if (pOther->GetLayoutName() == aLayoutName)
                    {
                        bLayoutUsed = true;
                        break;
                    }
                if (!bLayoutUsed)
                {
                    QdStyleSheetPool::SheetVector aSheets;
                    m_xStyleSheetPool->CollectLayoutSheets(masterName(aLayoutName), aSheets);
                    const QdStyleSheetPool::SheetVector aRemoved = aSheets;
                    if (qd::UndoManager* pManager = GetDocUndoManager(); bUndo && pManager)
                        pManager->AddUndoAction(
                            new QdMoveStyleSheetsUndoAction(this, aSheets, false));
                    for (const rtl::Reference<QdStyleSheet>& xSheet : aRemoved)
                        m_xStyleSheetPool->Remove(xSheet.get());
                }
            }
        }
        if (pGivenMaster)
            break;
    }
}

void QdDrawDocument::ReplacePageInCustomShows(const QdPage* pOldPage, QdPage* pNewPage)
{
    if (!m_pCustomShowList)
        return;
    for (sal_uInt32 i = 0; i < m_pCustomShowList->Count(); ++i)
        m_pCustomShowList->GetObject(i)->ReplacePage(pOldPage, pNewPage);
}
