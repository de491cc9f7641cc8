#pragma once
// What the presentation object, layout geometry, auto layout, page scaling, presentation layout
// and undo code share inside the module.

#include <drawdoc.hxx>
#include <qdpage.hxx>
#include <qdundo.hxx>

#include <itemstore/items.hxx>
#include <shapekit/itemids.hxx>

namespace qd::presobj
{
/** The document of a page, or null when the page is in no presentation document. */
inline QdDrawDocument* docOf(const QdrPage& page)
{
    return dynamic_cast<QdDrawDocument*>(page.GetModel());
}

/** Right to left when the document's default writing mode is 1: the pool default of the
    frame direction. */
inline bool isRightToLeft(const QdDrawDocument* doc)
{
    if (!doc)
        return false;
    const auto* item = dynamic_cast<const QfxUInt16Item*>(
        doc->GetItemPool().GetPoolDefaultItem(EE_PARA_WRITINGDIR));
    return item && item->GetValue() == 1;
}

/** The page whose number is this page's number minus one (0 stays 0), when there is one. */
inline QdrPage* precedingPage(const QdrPage& page)
{
    QdrModel* model = page.GetModel();
    if (!model)
        return nullptr;
    const sal_uInt16 num = page.GetPageNum();
    const sal_uInt16 prev = num > 0 ? sal_uInt16(num - 1) : 0;
    return prev < model->GetPageCount() ? model->GetPage(prev) : nullptr;
}

/** The name of a layout's outline sheet of a level (1 .. 9): "<layout name> <level>". */
inline rtl::OUString outlineSheetName(const rtl::OUString& layoutName, sal_Int32 level)
{
    return layoutName + " " + rtl::OUString::number(level);
}

/** Holds a page's layout lock (see QdPage::RaiseLayoutLock) for a scope, also when it throws;
    a null page is no lock. */
class LayoutLock
{
public:
    explicit LayoutLock(QdPage* page) : mpPage(page)
    {
        if (mpPage)
            mpPage->RaiseLayoutLock();
    }
    ~LayoutLock()
    {
        if (mpPage)
            mpPage->LowerLayoutLock();
    }
    LayoutLock(const LayoutLock&) = delete;
    LayoutLock& operator=(const LayoutLock&) = delete;

private:
    QdPage* mpPage;
};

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
inline long trunc(double v)
{
    return long(v);
}
} // namespace qd::presobj
