// The in-window slide drag: the insertion indicator moved with the pointer, and the selected slides
// moved there on release when the move changes anything.

#include <slidesorter/controller/dragsubstitution.hxx>

#include <slidesorter/controller/selectionmanager.hxx>
#include <slidesorter/model/slidesortermodel.hxx>
#include <slidesorter/view/gridlayouter.hxx>
#include <slidesorter/view/viewoverlays.hxx>

#include <shapekit/svdtypes.hxx>

#include <vector>

namespace qd::slidesorter::controller
{
namespace
{
// Runs a slide drag as a small state machine: the first Process call starts it, later ones go
// through Update to move the substitution and the insertion indicator, and End moves the selected
// slides if the drop changes their order, then resets everything. The indicator is shared state:
// its insertion index is both what the user sees and where the slides go. This helper creates one
// only when the caller gave none.
std::unique_ptr<view::InsertionIndicator> ownIndicator(const view::GridLayouter& rLayouter,
                                                       view::InsertionIndicator* pGiven)
{
    return pGiven ? nullptr : std::make_unique<view::InsertionIndicator>(rLayouter);
}
} // namespace

DragSubstitutionHandler::DragSubstitutionHandler(model::SlideSorterModel& rModel,
                                                 SelectionManager& rSelectionManager,
                                                 const view::GridLayouter& rLayouter,
                                                 view::InsertionIndicator* pInsertionIndicator,
                                                 view::SubstitutionOverlay* pSubstitution)
    : mrModel(rModel), mrSelectionManager(rSelectionManager), mrLayouter(rLayouter),
      mpOwnInsertionIndicator(ownIndicator(rLayouter, pInsertionIndicator)),
      mrInsertionIndicator(pInsertionIndicator ? *pInsertionIndicator : *mpOwnInsertionIndicator),
      mpSubstitution(pSubstitution)
{
}

// The first call only records the start and shows no indicator, so a press and release without a
// further call moves nothing.
void DragSubstitutionHandler::Process(const Point& rModelPosition)
{
    if (mrModel.GetEditMode() != model::SlideSorterModel::EM_PAGE)
        return;
    if (mbIsShowing)
    {
        Update(rModelPosition);
        return;
    }
    mbIsShowing = true;
    mbHasMoved = false;
    if (mpSubstitution)
    {
        // The boxes of all selected slides are collected once, at the start; afterwards only the
        // position is passed on.
        std::vector<Rectangle> aBoxes;
        model::PageEnumeration aSelected(mrModel.CreateSelectedPagesEnumeration());
        while (aSelected.HasMoreElements())
            aBoxes.push_back(
                mrLayouter.GetPageObjectBox(aSelected.GetNextElement()->GetPageIndex()));
        mpSubstitution->Create(aBoxes, rModelPosition);
    }
}

void DragSubstitutionHandler::Update(const Point& rModelPosition)
{
    if (!mbIsShowing)
        return;
    if (mpSubstitution)
        mpSubstitution->SetPosition(rModelPosition);
    mrInsertionIndicator.SetPosition(rModelPosition, mrModel.GetPageCount());
    mrInsertionIndicator.Show();
    mbHasMoved = true;
}

bool DragSubstitutionHandler::End()
{
    bool bMoved = false;
    // Test and move both read the indicator, and the test also needs the drag still marked as
    // showing, so they come before the reset below.
    if (mbHasMoved && IsMoveNonTrivial())
    {
        bMoved = mrSelectionManager.MoveSelectedPagesToInsertionIndex(
            mrInsertionIndicator.GetInsertionPageIndex());
    }
    // Reached whether or not slides moved, so the next Process call starts a new drag.
    mbIsShowing = false;
    mbHasMoved = false;
    mrInsertionIndicator.Hide();
    if (mpSubstitution)
        mpSubstitution->Clear();
    return bMoved;
}

// Dropping a contiguous selection right before, inside or right after itself changes nothing.
bool DragSubstitutionHandler::IsMoveNonTrivial()
{
    if (!mbIsShowing || !mrInsertionIndicator.IsShowing())
        return false;
    int nFirst = -1;
    int nLast = -1;
    bool bContiguous = true;
    for (int nIndex = 0; nIndex < mrModel.GetPageCount(); ++nIndex)
    {
        const model::SharedPageDescriptor pDescriptor = mrModel.GetPageDescriptor(nIndex);
        if (!pDescriptor || !pDescriptor->IsSelected())
            continue;
        // A gap between two selected indices, as with 1 and 3, makes the selection non-contiguous.
        if (nLast >= 0 && nIndex != nLast + 1)
            bContiguous = false;
        if (nFirst < 0)
            nFirst = nIndex;
        nLast = nIndex;
    }
    if (nFirst < 0)
        return false;
    const sal_Int32 nInsertionIndex = mrInsertionIndicator.GetInsertionPageIndex();
    // An insertion index counts the gap before that slide. With slides 2 and 3 selected, 2, 3 and
    // 4 leave the order alone, while 1 and 5 change it. A selection with gaps counts as a move at
    // any index, since dropping it brings its slides together.
    return !bContiguous || nInsertionIndex < nFirst || nInsertionIndex > nLast + 1;
}
} // namespace qd::slidesorter::controller
