#include <docmodel/layoutundo.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <module/qdresid.hxx>
#include <docmodel/stlsheet.hxx>

namespace
{
constexpr sal_uInt16 STR_UNDO_CHANGE_PRES_OBJECT = 20354;
}

QdMoveStyleSheetsUndoAction::QdMoveStyleSheetsUndoAction(QdDrawDocument* pDoc,
                                                         QdStyleSheetPool::SheetVector& rSheets,
                                                         bool bInserted)
    : QdUndoAction(pDoc), m_bInserted(bInserted)
{
    m_aSheets.swap(rSheets);
    for (const rtl::Reference<QdStyleSheet>& xSheet : m_aSheets)
        m_aEntries.push_back({xSheet, QdStyleSheet::CollectChildSheets(*xSheet)});
}

void QdMoveStyleSheetsUndoAction::Move(bool bInsert)
{
    QdStyleSheetPool* pPool = m_pDoc ? m_pDoc->GetQdStyleSheetPool() : nullptr;
    if (!pPool)
        return;
    if (bInsert)
    {
        for (const Entry& rEntry : m_aEntries)
            pPool->Insert(rEntry.m_xSheet.get());
        // the children took the grandparent when the sheet left: they get it back
        for (const Entry& rEntry : m_aEntries)
            for (const rtl::Reference<QdStyleSheet>& xChild : rEntry.m_aChildren)
                xChild->SetParent(rEntry.m_xSheet->GetName());
    }
    else
        for (const Entry& rEntry : m_aEntries)
            pPool->Remove(rEntry.m_xSheet.get());
}

void QdMoveStyleSheetsUndoAction::Undo()
{
    Move(!m_bInserted);
}

void QdMoveStyleSheetsUndoAction::Redo()
{
    Move(m_bInserted);
}

QdPresentationLayoutUndoAction::QdPresentationLayoutUndoAction(
    QdDrawDocument* pDoc, const rtl::OUString& rOldLayout, const rtl::OUString& rNewLayout,
    AutoLayout eOldAutoLayout, AutoLayout eNewAutoLayout, bool bSetAutoLayout, QdPage* pPage)
    : QdUndoAction(pDoc), m_aOldLayout(rOldLayout), m_aNewLayout(rNewLayout),
      m_eOldAutoLayout(eOldAutoLayout), m_eNewAutoLayout(eNewAutoLayout),
      m_bSetAutoLayout(bSetAutoLayout), m_xPage(pPage)
{
    SetComment(QdResId(STR_UNDO_CHANGE_PRES_OBJECT).toString());
}

void QdPresentationLayoutUndoAction::Undo()
{
    auto* pPage = static_cast<QdPage*>(m_xPage.get());
    if (!pPage)
        return;
    pPage->SetPresentationLayout(m_aOldLayout, true, true, true);
    if (m_bSetAutoLayout)
        pPage->SetAutoLayout(m_eOldAutoLayout, true, false);
}

void QdPresentationLayoutUndoAction::Redo()
{
    auto* pPage = static_cast<QdPage*>(m_xPage.get());
    if (!pPage)
        return;
    pPage->SetPresentationLayout(m_aNewLayout, true, true, false);
    if (m_bSetAutoLayout)
        pPage->SetAutoLayout(m_eNewAutoLayout, true, false);
}
