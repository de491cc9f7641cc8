// The undo actions of layout changes: style sheets moved into or out of the pool with their
// parents, and a page's layout and auto layout set back.

#include <docmodel/layoutundo.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <modulebase/qdresid.hxx>
#include <docmodel/stlsheet.hxx>

namespace
{
// Carries two kinds of undo step: one moves a set of style sheets into or out of the document's
// pool, the other gives a page its old or new layout name and, if asked, its auto layout. The
// sheets are held by reference, so they stay alive while outside the pool, whereas the page is
// held weakly and may be gone.
constexpr sal_uInt16 STR_UNDO_CHANGE_PRES_OBJECT = 20354;
}

QdMoveStyleSheetsUndoAction::QdMoveStyleSheetsUndoAction(QdDrawDocument* pDoc,
                                                         QdStyleSheetPool::SheetVector& rSheets,
                                                         bool bInserted)
    : QdUndoAction(pDoc), mbInserted(bInserted)
{
    maSheets.swap(rSheets);
    // The children are found by the parent name they carry now, so the action has to be built
    // while the sheets are in the pool and the parents are set.
    for (const rtl::Reference<QdStyleSheet>& xSheet : maSheets)
        maEntries.push_back({xSheet, QdStyleSheet::CollectChildSheets(*xSheet)});
}

void QdMoveStyleSheetsUndoAction::Move(bool bInsert)
{
    QdStyleSheetPool* pPool = mpDoc ? mpDoc->GetQdStyleSheetPool() : nullptr;
    if (!pPool)
        return;
    if (bInsert)
    {
        // All sheets go in before a parent is set, since a child may itself be in the list.
        for (const Entry& rEntry : maEntries)
            pPool->Insert(rEntry.mxSheet.get());
        // the children took the grandparent when the sheet left: they get it back
        for (const Entry& rEntry : maEntries)
            for (const rtl::Reference<QdStyleSheet>& xChild : rEntry.maChildren)
                xChild->SetParent(rEntry.mxSheet->GetName());
    }
    else
        for (const Entry& rEntry : maEntries)
            pPool->Remove(rEntry.mxSheet.get());
}

void QdMoveStyleSheetsUndoAction::Undo()
{
    // The flag itself stays as built: true means undo removes and redo inserts, false the reverse.
    Move(!mbInserted);
}

void QdMoveStyleSheetsUndoAction::Redo()
{
    Move(mbInserted);
}

QdPresentationLayoutUndoAction::QdPresentationLayoutUndoAction(
    QdDrawDocument* pDoc, const rtl::OUString& rOldLayout, const rtl::OUString& rNewLayout,
    AutoLayout eOldAutoLayout, AutoLayout eNewAutoLayout, bool bSetAutoLayout, QdPage* pPage)
    : QdUndoAction(pDoc), maOldLayout(rOldLayout), maNewLayout(rNewLayout),
      meOldAutoLayout(eOldAutoLayout), meNewAutoLayout(eNewAutoLayout),
      mbSetAutoLayout(bSetAutoLayout), mxPage(pPage)
{
    SetComment(QdResId(STR_UNDO_CHANGE_PRES_OBJECT).toString());
}

void QdPresentationLayoutUndoAction::Undo()
{
    auto* pPage = static_cast<QdPage*>(mxPage.get());
    if (!pPage)
        return;
    pPage->SetPresentationLayout(maOldLayout, true, true, true);
    // Without the flag only the layout goes back.
    if (mbSetAutoLayout)
        pPage->SetAutoLayout(meOldAutoLayout, true, false);
}

void QdPresentationLayoutUndoAction::Redo()
{
    auto* pPage = static_cast<QdPage*>(mxPage.get());
    if (!pPage)
        return;
    pPage->SetPresentationLayout(maNewLayout, true, true, false);
    if (mbSetAutoLayout)
        pPage->SetAutoLayout(meNewAutoLayout, true, false);
}
