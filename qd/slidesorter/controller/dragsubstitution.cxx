#include <slidesorter/controller/dragsubstitution.hxx>

#include <slidesorter/controller/selectionmanager.hxx>
#include <slidesorter/model/slidesortermodel.hxx>

namespace qd::slidesorter::controller
{
DragSubstitutionHandler::DragSubstitutionHandler(model::SlideSorterModel& rModel,
                                                 SelectionManager& rSelectionManager,
                                                 const view::GridLayouter& rLayouter)
    : mrModel(rModel), mrSelectionManager(rSelectionManager), maInsertionIndicator(rLayouter)
{
}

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
}

void DragSubstitutionHandler::Update(const Point& rModelPosition)
{
    if (!mbIsShowing)
        return;
    maInsertionIndicator.SetPosition(rModelPosition, mrModel.GetPageCount());
    maInsertionIndicator.Show();
    mbHasMoved = true;
}

bool DragSubstitutionHandler::End()
{
    bool bMoved = false;
    if (mbHasMoved && IsMoveNonTrivial())
    {
        const sal_Int32 nInsertionIndex = maInsertionIndicator.GetInsertionPageIndex();
        if (nInsertionIndex >= 0)
            bMoved = mrSelectionManager.MoveSelectedPages(
                nInsertionIndex == 0 ? sal_uInt16(0xFFFF) : sal_uInt16(nInsertionIndex - 1));
    }
    mbIsShowing = false;
    mbHasMoved = false;
    maInsertionIndicator.Hide();
    return bMoved;
}

// Dropping a contiguous selection right before, inside or right after itself changes nothing.
bool DragSubstitutionHandler::IsMoveNonTrivial()
{
    if (!mbIsShowing || !maInsertionIndicator.IsShowing())
        return false;
    int nFirst = -1;
    int nLast = -1;
    bool bContiguous = true;
    for (int nIndex = 0; nIndex < mrModel.GetPageCount(); ++nIndex)
    {
        const model::SharedPageDescriptor pDescriptor = mrModel.GetPageDescriptor(nIndex);
        if (!pDescriptor || !pDescriptor->IsSelected())
            continue;
        if (nLast >= 0 && nIndex != nLast + 1)
            bContiguous = false;
        if (nFirst < 0)
            nFirst = nIndex;
        nLast = nIndex;
    }
    if (nFirst < 0)
        return false;
    const sal_Int32 nInsertionIndex = maInsertionIndicator.GetInsertionPageIndex();
    return !bContiguous || nInsertionIndex < nFirst || nInsertionIndex > nLast + 1;
}
} // namespace qd::slidesorter::controller
