// Giving slides a master page, by the master's own document or a new default one, as one
// undo step.
#pragma once

#include <vector>

class QdDrawDocument;
class QdPage;

namespace qd::toolpanel::controls::MasterPageAssignment
{
/** The highest-numbered slide that shows the master, or none. */
QdPage* FindSlideUsingMasterPage(QdPage* pMaster);
/** Gives each slide of the list the master (none: a new default master); a master of another
    document is copied in with its notes master and layout styles. One undo step; masters no
    slide uses any more go. */
void AssignToPageList(QdDrawDocument& rTarget, QdPage* pMaster,
                      const std::vector<QdPage*>& rPageList);
/** Every slide of the target. */
std::vector<QdPage*> AllSlides(QdDrawDocument& rTarget);
} // namespace qd::toolpanel::controls::MasterPageAssignment
