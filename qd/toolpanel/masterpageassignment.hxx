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
/** The master's copy in the task pane's hidden container document, shown by a slide of its
    own there: the master itself when it is the container's, the container's master of that
    name when there is one, else a new copy with its notes master. Null for a master of no
    document or of one whose masters are not in pairs. The container stays unmodified. */
QdPage* ImportMasterPageIntoContainerDocument(QdDrawDocument& rContainer, QdPage* pMaster);
/** Removes the master of the document with its notes master, as one undo step, when no page
    shows it; false (and nothing changes) when one does or it is no standard master there. */
bool DeleteUnusedMaster(QdDrawDocument& rDocument, QdPage& rMaster);
/** Every slide of the target. */
std::vector<QdPage*> AllSlides(QdDrawDocument& rTarget);
} // namespace qd::toolpanel::controls::MasterPageAssignment
