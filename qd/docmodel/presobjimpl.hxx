// What the presentation object, layout geometry, auto layout, page scaling, presentation layout
// and undo code share inside the module.
#pragma once

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/qdundo.hxx>

#include <itemstore/items.hxx>
#include <shapekit/itemids.hxx>

namespace qd::presobj
{
/** The document of a page, or null when the page is in no presentation document. */
inline QdDrawDocument* docOf(const QdrPage& rPage)
{
    return dynamic_cast<QdDrawDocument*>(rPage.GetModel());
}

/** Right to left when the document's default writing mode is 1: the pool default of the
    frame direction. */
inline bool isRightToLeft(const QdDrawDocument* pDoc)
{
    if (!pDoc)
        return false;
    const auto* pItem = dynamic_cast<const QfxUInt16Item*>(
        pDoc->GetItemPool().GetPoolDefaultItem(EE_PARA_WRITINGDIR));
    return pItem && pItem->GetValue() == 1;
}

/** The page whose number is this page's number minus one (0 stays 0), when there is one. */
inline QdrPage* precedingPage(const QdrPage& rPage)
{
    QdrModel* pModel = rPage.GetModel();
    if (!pModel)
        return nullptr;
    const sal_uInt16 nNum = rPage.GetPageNum();
    const sal_uInt16 nPrev = nNum > 0 ? sal_uInt16(nNum - 1) : 0;
    return nPrev < pModel->GetPageCount() ? pModel->GetPage(nPrev) : nullptr;
}

/** The name of a layout's outline sheet of a level (1 .. 9): "<layout name> <level>". */
inline rtl::OUString outlineSheetName(const rtl::OUString& rLayoutName, sal_Int32 nLevel)
{
    return rLayoutName + " " + rtl::OUString::number(nLevel);
}

/** Holds a page's layout lock (see QdPage::RaiseLayoutLock) for a scope, also when it throws;
    a null page is no lock. */
class LayoutLock
{
public:
    explicit LayoutLock(QdPage* pPage) : mpPage(pPage)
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
inline qd::UndoManager* recordingUndoManager(const QdPage& rPage)
{
    QdDrawDocument* pDoc = docOf(rPage);
    if (!pDoc || !rPage.IsInserted())
        return nullptr;
    qd::UndoManager* pManager = pDoc->GetDocUndoManager();
    return pManager && pManager->HasOpenListAction() ? pManager : nullptr;
}

/** T(v): truncation toward zero of a double. */
inline long trunc(double fValue)
{
    return long(fValue);
}
} // namespace qd::presobj
