// Entering and leaving groups from the draw view shell, and the state of the two leave
// commands.
#include <drawviewsh/drawviewshell.hxx>

#include <slots/editslots.hxx>
#include <view/view.hxx>

#include <appframe/request.hxx>
#include <itemstore/itemset.hxx>
#include <itemstore/items.hxx>

namespace qd
{
bool DrawViewShell::IsGroupEnteringCommand(sal_uInt16 nSlot)
{
    return nSlot == SID_ENTER_GROUP || nSlot == SID_LEAVE_GROUP || nSlot == SID_LEAVE_ALL_GROUPS;
}

void DrawViewShell::ExecuteGroupEntering(QfxRequest& rReq)
{
    View* pView = GetView();
    if (!pView || !IsGroupEnteringCommand(rReq.GetSlot()))
    {
        rReq.Ignore();
        return;
    }
    switch (rReq.GetSlot())
    {
    case SID_ENTER_GROUP:
        pView->EnterMarkedGroup();
        break;
    case SID_LEAVE_GROUP:
        pView->LeaveOneGroup();
        break;
    default:
        pView->LeaveAllGroup();
        break;
    }
    // The leave commands follow the level even when the marks stay as they were.
    Invalidate();
    ActivateOldFunction();
    rReq.Done();
}

void DrawViewShell::GetGroupEnteringState(QfxItemSet& rSet) const
{
    const View* pView = GetView();
    if (pView && pView->IsGroupEntered())
    {
        rSet.Put(QfxBoolItem(SID_LEAVE_ALL_GROUPS, true));
        return;
    }
    rSet.DisableItem(SID_LEAVE_GROUP);
    rSet.Put(QfxBoolItem(SID_LEAVE_ALL_GROUPS, false));
    rSet.ClearItem(SID_LEAVE_ALL_GROUPS);
    rSet.DisableItem(SID_LEAVE_ALL_GROUPS);
}
} // namespace qd
