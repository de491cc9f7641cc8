#pragma once
// What the presentation object, layout geometry and auto layout code share inside the module.

#include <drawdoc.hxx>
#include <qdpage.hxx>
#include <qdundo.hxx>

#include <itemstore/items.hxx>

namespace qd::presobj
{
/** The document of a page, or null when the page is in no presentation document. */
inline QdDrawDocument* docOf(const QdrPage& page) { return dynamic_cast<QdDrawDocument*>(page.GetModel()); }

/** Right to left when the document's default writing mode is 1: the pool default of the
    frame direction (which-id 3989). */
template <class Doc> bool isRightToLeft(const Doc* doc)
{
    if (!doc)
        return false;
    if constexpr (requires(const Doc& d) { d.GetDefaultWritingMode(); })
        return sal_Int32(doc->GetDefaultWritingMode()) == 1;
    else
    {
        const auto* item = dynamic_cast<const QfxUInt16Item*>(doc->GetItemPool().GetPoolDefaultItem(3989));
        return item && item->GetValue() == 1;
    }
}

/** Undo is recorded only inside an open list action of the document's manager, for a page that
    is in a model. */
inline qd::UndoManager* recordingUndoManager(const QdPage& page)
{
    QdDrawDocument* doc = docOf(page);
    if (!doc || !page.IsInserted())
        return nullptr;
    qd::UndoManager* manager = doc->GetDocUndoManager();
    return manager && manager->HasOpenListAction() ? manager : nullptr;
}

/** T(v): truncation toward zero of a double. */
inline long trunc(double v) { return long(v); }
} // namespace qd::presobj
