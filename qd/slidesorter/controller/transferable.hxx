// The module's transfer object for slides dragged out of a slide sorter: it knows the view
// shell it came from, which hears when the drag is over, until that view shell goes.
#pragma once

#include <view/qdxfer.hxx>

namespace qd::slidesorter
{
class SlideSorterViewShell;
}

namespace qd::slidesorter::controller
{
class Transferable : public QdTransferable
{
public:
    Transferable(QdDrawDocument* pSourceDoc, SlideSorterViewShell* pViewShell);
    ~Transferable() override;

    SlideSorterViewShell* GetViewShell() const { return mpViewShell; }

protected:
    /** Goes to the view shell's end of the drag instead of a drawing view's. */
    void DragFinished(sal_Int8 nDropAction) override;
    void Notify(QfxBroadcaster& rBroadcaster, const QfxHint& rHint) override;

private:
    SlideSorterViewShell* mpViewShell;
};
} // namespace qd::slidesorter::controller
