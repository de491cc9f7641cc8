// What the document model makes through the views above it: the outliners it keeps for text work
// outside views, their speller, and a paste onto one of its pages. The view layer
// (view/viewservices.cxx) defines these functions.
#pragma once

#include <sal/types.h>

#include <memory>

class EditSpeller;
class Point;
class QdDrawDocument;
class QdrPage;
class QdrModel;
class QdrOutliner;

namespace qd
{
/** The module's outliner (view/outliner.hxx) over the document's item pool, in the mode. */
std::unique_ptr<QdrOutliner> CreateDocumentOutliner(QdDrawDocument& rDoc, sal_uInt16 nMode);
/** The edit engine's speller over the linguistic manager's spell checker; null when the
    office offers none. */
std::shared_ptr<EditSpeller> CreateEditSpeller();
/** Pastes the carrier's objects onto the page at the position through a view of the document
    that only pastes; false when nothing was pasted. */
bool PasteThroughView(QdDrawDocument& rDoc, const QdrModel& rCarrier, const Point& rPos,
                      QdrPage* pPage);
} // namespace qd
