#pragma once

// Whole slides cut, copied and pasted in the slide sorter, within a document and between
// documents: the module's clipboard object holds copies of the slides, and a paste inserts
// them after the selection, bringing their master pages along from another document.

#include <sal/types.h>

#include <vector>

class QdPage;
class QdTransferable;
class Window;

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

class Clipboard
{
public:
    Clipboard(model::SlideSorterModel& rModel, SelectionManager& rSelectionManager);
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

private:
    model::SlideSorterModel& mrModel;
    SelectionManager& mrSelectionManager;
};
} // namespace qd::slidesorter::controller
