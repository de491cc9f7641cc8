// The view layer's answers to what the document model makes through it: the module's outliners
// and a paste through a view of the document.

#include <docmodel/viewservices.hxx>

#include <view/outliner.hxx>
#include <view/view.hxx>

namespace qd
{
std::unique_ptr<QdrOutliner> CreateDocumentOutliner(QdDrawDocument& rDoc, sal_uInt16 nMode)
{
    return std::make_unique<Outliner>(&rDoc, nMode);
}

Outliner* GetDocumentOutliner(QdDrawDocument& rDoc, bool bCreate)
{
    // The document makes its outliners through CreateDocumentOutliner only.
    return static_cast<Outliner*>(rDoc.GetOrCreateOutliner(bCreate));
}

bool PasteThroughView(QdDrawDocument& rDoc, const QdrModel& rCarrier, const Point& rPos,
                      QdrPage* pPage)
{
    // The view only pastes: it follows the document no further.
    View aTargetView(rDoc, nullptr);
    aTargetView.EndListening(rDoc);
    return aTargetView.Paste(rCarrier, rPos, pPage);
}
} // namespace qd
