#pragma once

// Pages pasted or dropped into a drawing view: a dropped master page becomes the master of the
// slide shown, dropped slides are inserted behind the selected ones.

#include <sal/types.h>

class QdPage;
class QdTransferable;

namespace qd
{
class View;

class ViewClipboard
{
public:
    explicit ViewClipboard(View& rView) : mrView(rView) {}
    virtual ~ViewClipboard() = default;
    ViewClipboard(const ViewClipboard&) = delete;
    ViewClipboard& operator=(const ViewClipboard&) = delete;

    virtual void DropPages(const QdTransferable& rTransferable);

protected:
    View& mrView;

    /** The master page the transfer names, or null when it names a slide too. */
    QdPage* GetFirstMasterPage(const QdTransferable& rTransferable);
    virtual void UseDroppedMasterPage(const QdTransferable& rTransferable, QdPage* pMasterPage);
    /** Behind the last selected slide, else behind the last slide (counting drawing pages). */
    virtual sal_uInt16 FindInsertPosition(const QdTransferable& rTransferable);
    /** The number of slides inserted. */
    virtual sal_uInt16 InsertDroppedPages(const QdTransferable& rTransferable,
                                          sal_uInt16 nInsertPosition);
};
} // namespace qd
