// Whole slides cut, copied and pasted in the slide sorter, within a document and between
// documents: the module's clipboard object holds copies of the slides, and a paste inserts
// them after the selection, bringing their master pages along from another document. Slides
// dragged to another window travel by name in the module's drag object; a move deletes them
// from their document once the drop has inserted them elsewhere.
#pragma once

#include <rtl/ref.hxx>
#include <sal/types.h>

#include <vector>

class AcceptDropEvent;
class DropTargetHelper;
class ExecuteDropEvent;
class Point;
class QdPage;
class QdTransferable;
class Window;

namespace qd
{
class ViewShell;
}
namespace qd::slidesorter
{
class SlideSorter;
}

namespace qd::slidesorter::model
{
class SlideSorterModel;
}
namespace qd::slidesorter::view
{
class InsertionIndicator;
}

namespace qd::slidesorter::controller
{
class SelectionManager;
class Transferable;

class Clipboard
{
public:
    Clipboard(model::SlideSorterModel& rModel, SelectionManager& rSelectionManager);
    /** A clipboard that also drags and takes drops in the slide sorter's window. */
    Clipboard(SlideSorter& rSlideSorter, SelectionManager& rSelectionManager);
    Clipboard(const Clipboard&) = delete;
    Clipboard& operator=(const Clipboard&) = delete;

    /** Copies of the selected slides become the module's clipboard object, and go on the
        window's clipboard when one is given. Nothing in master page mode. */
    void DoCopy(::Window* pWindow = nullptr);
    /** Copy, then delete; never the last slide. */
    void DoCut(::Window* pWindow = nullptr);
    /** Never the last slide. */
    void DoDelete();
    /** The clipboard's slides after the last selected one (or at the insertion indicator's
        index without a selection); afterwards only they are selected. Other contents, and
        master page mode, leave the slide sorter alone. */
    void DoPaste(const view::InsertionIndicator* pInsertionIndicator = nullptr);
    /** The transferable's slides inserted before slide nInsertionIndex; the number inserted. */
    sal_Int32 PasteTransferable(const QdTransferable& rTransferable, sal_Int32 nInsertionIndex);

    /** Starts a drag of the selected slides from the window; copy only when every slide is
        selected. The position is the pointer's, in the window's pixels. */
    void StartDrag(const Point& rPosition, ::Window* pWindow);
    /** The drag is over: slides moved to another document are deleted here, and the slides a
        drop inserted here are selected. */
    void DragFinished(sal_Int8 nDropAction);
    /** Slides of the module's drag object over the window: the insertion bar shows where they
        would go (refused in master page mode). Shapes go to the slide under the pointer through
        the main drawing view shell; without one, or without a slide there, they are refused. */
    sal_Int8 AcceptDrop(const AcceptDropEvent& rEvent, DropTargetHelper& rTarget, ::Window* pWindow,
                        sal_uInt16 nPage, sal_uInt8 nLayer);
    /** Inserts the dragged slides where the bar shows, or moves them there when they come from
        this slide sorter; shapes as for AcceptDrop. The action taken. */
    sal_Int8 ExecuteDrop(const ExecuteDropEvent& rEvent, DropTargetHelper& rTarget,
                         ::Window* pWindow, sal_uInt16 nPage, sal_uInt8 nLayer);

private:
    /** Names the selected slides (a drag) or holds copies of them (the clipboard); none without
        a selected slide or in master page mode. */
    rtl::Reference<Transferable> CreateSlideTransferable(bool bDrag);
    /** The module's drag object, when it carries slides this slide sorter may take. */
    QdTransferable* GetDroppablePages() const;
    /** Whether the module's drag object carries shapes. */
    static bool IsShapeDrop();
    /** The main drawing view shell that takes shapes dropped at the pixel, with the model page
        number of the slide they go to when none is given; null when nothing takes them. */
    ViewShell* GetShapeDropTarget(const Point& rPixel, sal_uInt16& rnPage) const;
    sal_Int8 AcceptPageDrop(const AcceptDropEvent& rEvent, ::Window* pWindow);
    sal_Int8 ExecutePageDrop(const ExecuteDropEvent& rEvent, ::Window* pWindow);

    model::SlideSorterModel& mrModel;
    SelectionManager& mrSelectionManager;
    SlideSorter* mpSlideSorter = nullptr;
    /** The slides of the last drag started here. */
    std::vector<QdPage*> maSelectedPages;
    /** The slides the last drop here inserted, selected once the drag is over. */
    std::vector<QdPage*> maPagesToSelect;
};
} // namespace qd::slidesorter::controller
