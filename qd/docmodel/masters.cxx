// Master pages: who uses them, and removing those that no page uses any more.

#include <docmodel/drawdoc.hxx>

#include "pagerange.hxx"

#include <docmodel/cusshow.hxx>
#include <docmodel/layoutundo.hxx>
#include <docmodel/stlsheetundo.hxx>
#include <docmodel/qdglob.hxx>
#include <docmodel/qdpage.hxx>
#include <modulebase/qdresid.hxx>
#include <docmodel/qdundo.hxx>
#include <docmodel/stlsheet.hxx>

#include <itemstore/hint.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdundo.hxx>

#include <tuple>

// Decides which master pages the slides of a document show, and keeps the masters and the layout's
// style sheets in step with that. SetMasterPage gets the masters from AssignSourceMasters or
// AssignNewDefaultLayout, which also switch the slides and notes pages over, then lets
// RemoveObsoleteMasterPages drop pairs for which CountMasterPageUse finds no user. Masters are
// handled as pairs, the notes master right behind its slide master. The layout name ties pages,
// masters and sheets together: QdLayoutFullName builds the form pages carry, while sheet names
// begin with the bare master name.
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

// After a call without bUndo the page is destroyed and rPage must not be used again. With bUndo
// the action is made while the page is still in the document, so that it can note the place to put
// it back to.
void QdDrawDocument::RemoveMasterPageWithUndo(QdrPage& rPage, bool bUndo)
{
    if (bUndo)
        AddUndo(GetQdrUndoFactory().CreateUndoDeletePage(rPage));
    RemoveMasterPage(rPage.GetPageNum());
    // the delete action owns the page it took out
    if (!bUndo)
        delete &rPage;
}

// Removes unused master pairs (or only pGivenMaster's), with undo when asked, and then the
// style sheets of any layout no master shows any more; see the header for which ones go.
void QdDrawDocument::RemoveObsoleteMasterPages(QdPage* pGivenMaster, bool bOnlyDuplicatePages,
                                               bool bUndoRequested)
{
    const bool bUndo = bUndoRequested && IsUndoEnabled();
    // Counts down so that removing a pair leaves the lower indices valid: with three pairs it
    // visits 2, 1, 0, and taking out 2 does not move 1 or 0. The signed index lets the loop end at
    // -1, and a document without slide masters does not enter it.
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
            // Copied now, since both masters may be destroyed before the name is needed to look
            // for the layout's other users.
            const rtl::OUString aLayoutName = pMaster->GetLayoutName();
            bool bDelete = !pMaster->IsPrecious();
            if (bOnlyDuplicatePages)
            {
                // In this mode another slide master with the same layout name is the sole ground
                // for removal, and IsPrecious no longer counts. Of two unused twins only the later
                // goes: once it is out, the other finds no match.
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
                // The notes master stands behind the slide master, so taking it first leaves the
                // slide master's page number alone.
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
                    mxStyleSheetPool->CollectLayoutSheets(QdLayoutMasterName(aLayoutName), aSheets);
                    // The undo action swaps aSheets empty, so the loop below needs a list of its
                    // own; with aSheets it would remove nothing whenever the action is made.
                    const QdStyleSheetPool::SheetVector aRemoved = aSheets;
                    // Comes before the removal, because the action looks up each sheet's children
                    // by parent name and they lose that parent when the sheet leaves the pool.
                    if (qd::UndoManager* pManager = GetDocUndoManager(); bUndo && pManager)
                        pManager->AddUndoAction(
                            new QdMoveStyleSheetsUndoAction(this, aSheets, false));
                    for (const rtl::Reference<QdStyleSheet>& xSheet : aRemoved)
                        mxStyleSheetPool->Remove(xSheet.get());
                }
            }
        }
        if (pGivenMaster)
            break;
    }
}

void QdDrawDocument::ReplacePageInCustomShows(const QdPage* pOldPage, QdPage* pNewPage)
{
    if (!mpCustomShowList)
        return;
    for (sal_uInt32 i = 0; i < mpCustomShowList->Count(); ++i)
        mpCustomShowList->GetObject(i)->ReplacePage(pOldPage, pNewPage);
}

// ---------------------------------------------------------------------------------------------
// assigning and renaming layouts

namespace
{

constexpr sal_uInt16 STR_UNDO_SET_PRESLAYOUT = 20354;

// A sheet taken over or renamed: its name before and after.
struct StyleRenameEntry
{
    sal_uInt16 mnFamily;
    rtl::OUString maOldName;
    rtl::OUString maNewName;
};

/** The page of that kind that shows the layout, or the first of its kind without a name. */
void findMasterPair(QdDrawDocument& rSource, rtl::OUString& rName, QdPage*& rMaster,
                    QdPage*& rNotesMaster)
{
    rMaster = rNotesMaster = nullptr;
    if (!rName.isEmpty())
    {
        const rtl::OUString aLayout = QdLayoutFullName(rName);
        for (QdPage* pPage : qd::masterPagesOf(rSource))
        {
            if (pPage->GetLayoutName() != aLayout)
                continue;
            if (pPage->GetPageKind() == PK_STANDARD && !rMaster)
                rMaster = pPage;
            else if (pPage->GetPageKind() == PK_NOTES && !rNotesMaster)
                rNotesMaster = pPage;
            // Both halves must be found: a name with only a slide master or only a notes master
            // falls through to the first pair, and what was found is overwritten.
            if (rMaster && rNotesMaster)
                return;
        }
    }
    rMaster = rSource.GetMasterQdPage(0, PK_STANDARD);
    rNotesMaster = rSource.GetMasterQdPage(0, PK_NOTES);
    // The caller goes on with the name of the pair it really got, for example to pick the sheets
    // to copy.
    if (rMaster)
        rName = rMaster->GetName();
}

} // namespace

// Gives the slide (with bAllPages every slide that shows its old layout) and its notes page
// the layout named rLayoutName: from pSourceDoc its master pair and layout sheets are copied
// in (a name this document has already is renamed), without a source a new default layout is
// made. Masters no page uses any more go, all of it as one undo list action; a slide without
// notes page or masters leaves the document unchanged.
void QdDrawDocument::SetMasterPage(sal_uInt16 nSlideIndex, const rtl::OUString& rLayoutName,
                                   QdDrawDocument* pSourceDoc, bool bAllPages, bool bCheckMasters)
{
    qd::UndoManager* pUndoManager = GetDocUndoManager();
    const rtl::OUString aComment = QdResId(STR_UNDO_SET_PRESLAYOUT).toString();
    // Opened before the checks, so every way out has to pass leave(), or the undo manager would
    // keep collecting later actions into this list.
    if (pUndoManager)
        pUndoManager->EnterListAction(aComment, rtl::OUString());
    auto leave = [pUndoManager]
    {
        if (pUndoManager)
            pUndoManager->LeaveListAction();
    };

    QdPage* pSelected = GetQdPage(nSlideIndex, PK_STANDARD);
    auto* pNotes =
        pSelected ? dynamic_cast<QdPage*>(GetPage(pSelected->GetPageNum() + 1)) : nullptr;
    auto* pOldMaster = pSelected && pSelected->TRG_HasMasterPage()
                           ? dynamic_cast<QdPage*>(&pSelected->TRG_GetMasterPage())
                           : nullptr;
    auto* pOldNotesMaster = pNotes && pNotes->TRG_HasMasterPage()
                                ? dynamic_cast<QdPage*>(&pNotes->TRG_GetMasterPage())
                                : nullptr;
    if (!pSelected || !pNotes || !pOldMaster || !pOldNotesMaster)
        return leave();
    if (!pSourceDoc)
        AssignNewDefaultLayout(*pSelected, *pNotes, bAllPages, pUndoManager);
    else if (!AssignSourceMasters(*pSourceDoc, rLayoutName, *pSelected, *pNotes, *pOldMaster,
                                  *pOldNotesMaster, bAllPages, pUndoManager))
        return leave();

    if (bCheckMasters)
        RemoveObsoleteMasterPages(nullptr, false, true);
    else
    {
        // the old master goes when nothing shows it any more, precious or not
        const tools::WeakReference<QdrPage> xOld(pOldMaster);
        const bool bPrecious = pOldMaster->IsPrecious();
        pOldMaster->SetPrecious(false);
        RemoveObsoleteMasterPages(pOldMaster, false, true);
        // With undo on, a removed master lives on in its delete action and the weak reference
        // still reaches it, so it gets its flag back for an undo; without undo a removed master
        // was deleted and the reference is empty.
        if (auto* pStill = static_cast<QdPage*>(xOld.get()))
            pStill->SetPrecious(bPrecious);
    }
    leave();
}

// Puts the pages onto a master pair of rSourceDoc, which may be this document: then its own
// masters are used as they are and no sheets are copied. False comes back only when the source has
// no pair, before anything has changed.
bool QdDrawDocument::AssignSourceMasters(QdDrawDocument& rSourceDoc,
                                         const rtl::OUString& rLayoutName, QdPage& rSelected,
                                         QdPage& rNotes, QdPage& rOldMaster,
                                         QdPage& rOldNotesMaster, bool bAllPages,
                                         qd::UndoManager* pUndoManager)
{
    // Two forms of the old name: the full one is compared with what pages carry, the bare one
    // begins sheet names and goes into the undo actions.
    const rtl::OUString aOldPageLayoutName = rSelected.GetLayoutName();
    const rtl::OUString aOldLayoutName = QdLayoutMasterName(aOldPageLayoutName);
    const bool bUndo = IsUndoEnabled();
    rtl::OUString aName = rLayoutName;
    QdPage* pMaster = nullptr;
    QdPage* pNotesMaster = nullptr;
    findMasterPair(rSourceDoc, aName, pMaster, pNotesMaster);
    if (!pMaster || !pNotesMaster)
        return false;

    bool bLayoutReloaded = false;
    if (&rSourceDoc != this)
    {
        // A master of that name here means the layout is loaded again: the copies go in front of
        // the old pair, and the other pages with the old layout change over even without
        // bAllPages.
        for (QdPage* pOwn : qd::masterPagesOf(*this))
            if (pOwn->GetName() == aName)
                bLayoutReloaded = true;
        TakeOverLayoutSheets(rSourceDoc, aName, aOldLayoutName);

        // The masters are copied: the other document keeps its own (a live presentation
        // must not lose its master pages to this one).
        const sal_uInt16 nOldMasterPos = rOldMaster.GetPageNum();
        auto* pMasterCopy = static_cast<QdPage*>(pMaster->Clone(this));
        auto* pNotesCopy = static_cast<QdPage*>(pNotesMaster->Clone(this));
        BegUndo();
        // 0xFFFF appends. On a reload with the old pair at 3 and 4 the copies land at 3 and 4 and
        // push the old pair to 5 and 6; the position is read before the first insertion, which
        // would shift it.
        InsertMasterPage(pMasterCopy, bLayoutReloaded ? nOldMasterPos : 0xFFFF);
        if (bUndo)
            AddUndo(GetQdrUndoFactory().CreateUndoNewPage(*pMasterCopy));
        InsertMasterPage(pNotesCopy,
                         bLayoutReloaded ? sal_uInt16(nOldMasterPos + 1) : sal_uInt16(0xFFFF));
        if (bUndo)
            AddUndo(GetQdrUndoFactory().CreateUndoNewPage(*pNotesCopy));
        EndUndo();
        pMaster = pMasterCopy;
        pNotesMaster = pNotesCopy;
    }
    const rtl::OUString aLayout = QdLayoutMasterName(pMaster->GetLayoutName());

    std::vector<QdPage*> aPages{pMaster, pNotesMaster};
    if (bAllPages || bLayoutReloaded)
    {
        for (QdPage* pPage : qd::PageRange(*this, false, std::nullopt, 1))
            if (pPage->GetLayoutName() == aOldPageLayoutName)
                aPages.push_back(pPage);
    }
    else
    {
        aPages.push_back(&rSelected);
        aPages.push_back(&rNotes);
    }
    for (QdPage* pPage : aPages)
    {
        // For a master the old name is aLayout as well, so undo leaves it with its own layout. The
        // auto layout is the same before and after, hence the flag false.
        if (pUndoManager)
            pUndoManager->AddUndoAction(new QdPresentationLayoutUndoAction(
                this, pPage->IsMasterPage() ? aLayout : aOldLayoutName, aLayout,
                pPage->GetAutoLayout(), pPage->GetAutoLayout(), false, pPage));
        pPage->SetPresentationLayout(aLayout, true, true, false);
        pPage->SetAutoLayout(pPage->GetAutoLayout(), false, false);
    }

    if (&rSourceDoc != this)
    {
        // The copies take the size, borders and orientation of the masters they stand in for.
        // ScaleObjects runs first, while the copy still has the source's size and borders beside
        // the new ones it is given.
        for (auto [pNew, pOld] :
             {std::pair(pMaster, &rOldMaster), std::pair(pNotesMaster, &rOldNotesMaster)})
        {
            pNew->ScaleObjects(pOld->GetSize(),
                               Rectangle(pOld->GetLftBorder(), pOld->GetUppBorder(),
                                         pOld->GetRgtBorder(), pOld->GetLwrBorder()),
                               true);
            pNew->SetSize(pOld->GetSize());
            pNew->SetBorder(pOld->GetLftBorder(), pOld->GetUppBorder(), pOld->GetRgtBorder(),
                            pOld->GetLwrBorder());
            pNew->SetOrientation(pOld->GetOrientation());
            pNew->SetAutoLayout(pNew->GetAutoLayout(), false, false);
            if (rSourceDoc.GetDocumentType() == DOCUMENT_TYPE_IMPRESS &&
                GetDocumentType() == DOCUMENT_TYPE_DRAW)
                pNew->RemoveEmptyPresentationObjects();
        }
    }
    return true;
}

// Makes a new layout with a fresh pair of masters, modelled on the size and borders of the slide
// and its notes page. Sheets come first, then masters, then pages, so undoing the list in reverse
// takes the layout off the pages before its masters and sheets go.
void QdDrawDocument::AssignNewDefaultLayout(QdPage& rSelected, QdPage& rNotes, bool bAllPages,
                                            qd::UndoManager* pUndoManager)
{
    const rtl::OUString aOldPageLayoutName = rSelected.GetLayoutName();
    const rtl::OUString aOldLayoutName = QdLayoutMasterName(aOldPageLayoutName);
    const bool bUndo = IsUndoEnabled();
    // a new default layout of a name no master has yet
    const rtl::OUString aBase = QdResId(STR_LAYOUT_DEFAULT_NAME).toString();
    rtl::OUString aNewName = aBase;
    // The first name tried has no number: if the base name and the base name with 1 are taken, the
    // result is the base name with 2.
    for (sal_Int32 n = 1;; ++n)
    {
        bool bTaken = false;
        for (QdPage* pMaster : qd::PageRange(*this, true, std::nullopt, 1))
            if (pMaster->GetName() == aNewName)
                bTaken = true;
        if (!bTaken)
            break;
        aNewName = aBase + rtl::OUString::number(n);
    }
    mxStyleSheetPool->CreateLayoutSheets(aNewName);
    QdStyleSheetPool::SheetVector aSheets;
    mxStyleSheetPool->CollectLayoutSheets(aNewName, aSheets);
    if (pUndoManager)
        pUndoManager->AddUndoAction(new QdMoveStyleSheetsUndoAction(this, aSheets, true));

    BegUndo();
    for (auto [pModelPage, eKind, eLayout] : {std::tuple(&rSelected, PK_STANDARD, AUTOLAYOUT_NONE),
                                              std::tuple(&rNotes, PK_NOTES, AUTOLAYOUT_NOTES)})
    {
        auto* pNewMaster = static_cast<QdPage*>(AllocPage(true));
        pNewMaster->SetPageKind(eKind);
        pNewMaster->SetSize(pModelPage->GetSize());
        pNewMaster->SetBorder(pModelPage->GetLftBorder(), pModelPage->GetUppBorder(),
                              pModelPage->GetRgtBorder(), pModelPage->GetLwrBorder());
        pNewMaster->SetName(aNewName);
        pNewMaster->SetLayoutName(QdLayoutFullName(aNewName));
        InsertMasterPage(pNewMaster);
        if (bUndo)
            AddUndo(GetQdrUndoFactory().CreateUndoNewPage(*pNewMaster));
        pNewMaster->SetAutoLayout(eLayout, true, true);
    }
    EndUndo();

    std::vector<QdPage*> aPages;
    if (bAllPages)
    {
        for (QdPage* pPage : qd::PageRange(*this, false, std::nullopt, 1))
            if (pPage->GetLayoutName() == aOldPageLayoutName)
                aPages.push_back(pPage);
    }
    else
        aPages = {&rSelected, &rNotes};
    for (QdPage* pPage : aPages)
    {
        const AutoLayout eNew =
            pPage->GetPageKind() == PK_STANDARD ? AUTOLAYOUT_NONE : AUTOLAYOUT_NOTES;
        // Made before the page changes, since it reads the auto layout to go back to; the flag is
        // true because that is set here too.
        if (pUndoManager)
            pUndoManager->AddUndoAction(new QdPresentationLayoutUndoAction(
                this, aOldLayoutName, aNewName, pPage->GetAutoLayout(), eNew, true, pPage));
        pPage->SetPresentationLayout(aNewName, true, true, false);
        pPage->SetAutoLayout(eNew, false, false);
    }
}

// Copies the source's layout sheets of the master name in: sheets this pool has take the
// source's items (one undo action each), new ones take the parents the old layout's sheets
// of their role had (one undo action for all of them).
void QdDrawDocument::TakeOverLayoutSheets(QdDrawDocument& rSource, const rtl::OUString& rName,
                                          const rtl::OUString& rOldLayoutName)
{
    QdStyleSheetPool& rSourcePool = *rSource.GetQdStyleSheetPool();
    std::vector<StyleRenameEntry> aRenames;
    QdStyleSheetPool::SheetVector aCreated;
    const rtl::OUString aSeparator = rtl::OUString::createFromAscii(QD_LT_SEPARATOR);
    for (const auto& rSourceSheet : rSourcePool.GetStyles())
    {
        if (rSourceSheet->GetFamily() != QFX_STYLE_FAMILY_PAGE ||
            rSourceSheet->GetName().indexOf(rName) != 0)
            continue;
        const rtl::OUString aSheetName = rSourceSheet->GetName();
        QfxStyleSheetBase* pSheet =
            mxStyleSheetPool->Find(aSheetName, QFX_STYLE_FAMILY_PAGE, QFXSTYLEBIT_ALL);
        if (pSheet)
        {
            if (qd::UndoManager* pUndoManager = GetDocUndoManager())
                pUndoManager->AddUndoAction(
                    new StyleSheetUndoAction(this, pSheet, &rSourceSheet->GetItemSet()));
            // Cleared first, or items that the source does not set would stay behind from the old
            // sheet.
            pSheet->GetItemSet().ClearItem(0);
            pSheet->GetItemSet().Put(rSourceSheet->GetItemSet(), true);
            if (auto* pBroadcaster = dynamic_cast<QfxStyleSheet*>(pSheet))
                pBroadcaster->Broadcast(QfxSimpleHint(QFX_HINT_DATACHANGED));
        }
        else
        {
            pSheet =
                &mxStyleSheetPool->Make(aSheetName, QFX_STYLE_FAMILY_PAGE, rSourceSheet->GetMask());
            rtl::OUString aHelpFile;
            const sal_uInt32 nHelpId = rSourceSheet->GetHelpId(aHelpFile);
            pSheet->SetHelpId(aHelpFile, nHelpId);
            pSheet->GetItemSet().ClearItem(0);
            pSheet->GetItemSet().Put(rSourceSheet->GetItemSet(), true);
            if (auto* pQdSheet = dynamic_cast<QdStyleSheet*>(pSheet))
                aCreated.emplace_back(pQdSheet);
        }
        const sal_Int32 nSep = aSheetName.indexOf(aSeparator);
        // Pairs a sheet with the one of the same role in the old layout: when layout B is copied
        // in and A is the old one, B's title sheet is entered with A's title sheet as the old
        // name. A name without separator stands for itself.
        aRenames.push_back({QFX_STYLE_FAMILY_PAGE,
                            nSep < 0 ? aSheetName : rOldLayoutName + aSheetName.copy(nSep),
                            aSheetName});
    }

    if (!aCreated.empty())
    {
        // a new sheet takes the parent that the old layout's sheet of its role had
        for (const StyleRenameEntry& rEntry : aRenames)
        {
            QfxStyleSheetBase* pOld =
                mxStyleSheetPool->Find(rEntry.maOldName, QFX_STYLE_FAMILY_PAGE, QFXSTYLEBIT_ALL);
            QfxStyleSheetBase* pNew =
                mxStyleSheetPool->Find(rEntry.maNewName, QFX_STYLE_FAMILY_PAGE, QFXSTYLEBIT_ALL);
            if (!pOld || !pNew || pOld->GetParent().isEmpty() || !pNew->GetParent().isEmpty())
                continue;
            // Translates the parent's name: if A's second outline sheet has A's first as parent,
            // B's second gets B's first. The copied sheets all exist by now, so the order they
            // were made in does not matter.
            for (const StyleRenameEntry& rParent : aRenames)
                if (rParent.maOldName == pOld->GetParent() &&
                    rParent.maOldName != rParent.maNewName)
                {
                    pNew->SetParent(rParent.maNewName);
                    break;
                }
        }
        // Comes after the parents are set, because the action notes each sheet's children by
        // parent name and gives them that parent back on redo.
        if (qd::UndoManager* pUndoManager = GetDocUndoManager())
            pUndoManager->AddUndoAction(new QdMoveStyleSheetsUndoAction(this, aCreated, true));
    }
}

// Renames a layout in the three places that refer to it by text: the sheets, the layout names of
// pages and masters, and the style names inside text objects. rOldLayoutName is the full form that
// pages carry, rNewName the bare master name.
void QdDrawDocument::RenameLayoutTemplate(const rtl::OUString& rOldLayoutName,
                                          const rtl::OUString& rNewName)
{
    const rtl::OUString aSeparator = rtl::OUString::createFromAscii(QD_LT_SEPARATOR);
    const rtl::OUString aOldPrefix = QdLayoutMasterName(rOldLayoutName) + aSeparator;
    const sal_Int32 nPrefix = aOldPrefix.getLength();
    std::vector<StyleRenameEntry> aRenames;
    for (const auto& rSheet : mxStyleSheetPool->GetStyles())
    {
        const rtl::OUString aSheetName = rSheet->GetName();
        if (rSheet->GetFamily() != QFX_STYLE_FAMILY_PAGE || !aSheetName.startsWith(aOldPrefix) ||
            aSheetName.getLength() <= nPrefix)
            continue;
        // Cuts off just the old master name, keeping the separator: for an old name of 7
        // characters the copy starts at 7.
        const rtl::OUString aNewSheetName =
            rNewName + aSheetName.copy(nPrefix - aSeparator.getLength());
        aRenames.push_back({QFX_STYLE_FAMILY_PAGE, aSheetName, aNewSheetName});
        rSheet->SetName(aNewSheetName);
    }

    const rtl::OUString aNewLayoutName = QdLayoutFullName(rNewName);
    auto renamePage = [&](QdPage& rPage)
    {
        if (rPage.GetLayoutName() != rOldLayoutName)
            return;
        rPage.SetLayoutName(aNewLayoutName);
        // A master is named after its layout; a slide keeps the name it has.
        if (rPage.IsMasterPage())
            rPage.SetName(rNewName);
        for (sal_uInt32 i = 0; i < rPage.GetObjCount(); ++i)
        {
            QdrObject* pObj = rPage.GetObj(i);
            const sal_uInt16 nId = pObj->GetObjIdentifier();
            OutlinerParaObject* pText = pObj->GetOutlinerParaObject();
            if (pObj->GetObjInventor() != QdrInventor || !pText ||
                (nId != OBJ_TEXT && nId != OBJ_TITLETEXT && nId != OBJ_OUTLINETEXT))
                continue;
            // Paragraphs refer to their style by name, so without this step they would still give
            // the names the sheets had before.
            for (const StyleRenameEntry& rEntry : aRenames)
                pText->ChangeStyleSheetName(rEntry.mnFamily, rEntry.maOldName, rEntry.maNewName);
        }
    };
    for (QdPage* pPage : qd::pagesOf(*this))
        renamePage(*pPage);
    for (QdPage* pMaster : qd::masterPagesOf(*this))
        renamePage(*pMaster);
}

// The outline part is a resource text, so a name built here matches only layout names built with
// the same text.
rtl::OUString QdLayoutFullName(const rtl::OUString& rMasterName)
{
    return rMasterName + rtl::OUString::createFromAscii(QD_LT_SEPARATOR) +
           QdResId(STR_LAYOUT_OUTLINE).toString();
}
