// Pages pasted or dropped into a drawing view: a dropped master page becomes the master of the
// slide shown, dropped slides are inserted behind the selected ones.
#pragma once

#include <sal/types.h>

class QdDrawDocument;
class QdPage;
class QdTransferable;

namespace qd
{
class View;

/** The first master page the transfer's page names name, or null when one names a slide. */
QdPage* FirstDroppedMasterPage(const QdTransferable& rTransferable);
/** The slide of that index takes the dropped master's layout, brought from its document. */
void AssignDroppedMasterPage(QdDrawDocument& rDoc, sal_uInt16 nSlideIndex,
                             const QdTransferable& rTransferable, const QdPage& rMasterPage);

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
