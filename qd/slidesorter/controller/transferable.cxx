// The slide sorter's transfer object: the view shell it came from told when the drag ends, and
// forgotten when that shell goes.

#include <slidesorter/controller/transferable.hxx>

#include <slidesorter/slidesorterviewshell.hxx>

#include <itemstore/hint.hxx>

namespace qd::slidesorter::controller
{
Transferable::Transferable(QdDrawDocument* pSourceDoc, SlideSorterViewShell* pViewShell)
    : QdTransferable(pSourceDoc, nullptr, false), mpViewShell(pViewShell)
{
    if (mpViewShell)
        StartListening(*mpViewShell);
}

Transferable::~Transferable()
{
    if (mpViewShell)
        EndListening(*mpViewShell);
}

void Transferable::DragFinished(sal_Int8 nDropAction)
{
    if (mpViewShell)
        mpViewShell->DragFinished(nDropAction);
}

void Transferable::Notify(QfxBroadcaster& rBroadcaster, const QfxHint& rHint)
{
    if (const auto* pSimple = dynamic_cast<const QfxSimpleHint*>(&rHint);
        pSimple && pSimple->GetId() == QFX_HINT_DYING && mpViewShell &&
        &rBroadcaster == static_cast<QfxBroadcaster*>(mpViewShell))
        mpViewShell = nullptr;
    QdTransferable::Notify(rBroadcaster, rHint);
}
} // namespace qd::slidesorter::controller
