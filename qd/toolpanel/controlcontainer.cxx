// The control container: index walks over the visible controls, single and multi expansion,
// and visibility changes that keep one control expanded.

#include <toolpanel/controlcontainer.hxx>

#include <toolpanel/treenode.hxx>

#include <guikit/window.hxx>

namespace qd::toolpanel
{
// Owns the child nodes of one tree node and decides which of them are shown and expanded. Valid
// indices end at the count minus one, and the count itself means "no such control": lookups and
// walks return it, and GetControl() turns it into null, so the state changes ignore it. In single
// expansion mnActiveControlIndex names the control to keep open; multi expansion neither reads nor
// moves it. A visibility change goes on into an expansion change, and the owner node, which may be
// null, is then asked for a new size.
ControlContainer::ControlContainer(TreeNode* pNode) : mpNode(pNode) {}

ControlContainer::~ControlContainer()
{
    // Without an owner no event is fired while the children go.
    mpNode = nullptr;
    DeleteChildren();
}

sal_uInt32 ControlContainer::AddControl(std::unique_ptr<TreeNode> pControl)
{
    std::lock_guard aGuard(maMutex);
    // Nothing is added for null; the count returned is then not the index of a control.
    if (!pControl)
        return GetControlCount();
    if (::Window* pWindow = pControl->GetWindow())
        pWindow->Show();
    const sal_uInt32 nIndex = GetControlCount();
    // The raw pointer is taken before the move, which leaves pControl empty, because the event
    // still has to name the new child.
    TreeNode* pAdded = pControl.get();
    maControls.push_back(std::move(pControl));
    ListHasChanged();
    if (mpNode)
        mpNode->FireStateChangeEvent(NODE_CHILD_ADDED, pAdded);
    return nIndex;
}

void ControlContainer::DeleteChildren()
{
    std::vector<std::unique_ptr<TreeNode>> aControls;
    // The list is emptied before the first child is destroyed, so code that reaches this container
    // from a child's destructor finds no controls instead of half-deleted ones.
    aControls.swap(maControls);
    for (std::unique_ptr<TreeNode>& rpControl : aControls)
        rpControl.reset();
    mnActiveControlIndex = NONE;
    if (mpNode)
        mpNode->FireStateChangeEvent(NODE_CHILDREN_CLEARED);
}

// A control without a window counts as hidden, as does an index out of range, so walks that leave
// out hidden controls pass over it.
bool ControlContainer::IsVisible(sal_uInt32 nIndex) const
{
    TreeNode* pControl = GetControl(nIndex);
    const ::Window* pWindow = pControl ? pControl->GetWindow() : nullptr;
    return pWindow && pWindow->IsVisible();
}

sal_uInt32 ControlContainer::GetVisibleControlCount() const
{
    sal_uInt32 nCount = 0;
    for (sal_uInt32 i = 0; i < GetControlCount(); ++i)
        if (IsVisible(i))
            ++nCount;
    return nCount;
}

TreeNode* ControlContainer::GetControl(sal_uInt32 nIndex) const
{
    return nIndex < GetControlCount() ? maControls[nIndex].get() : nullptr;
}

sal_uInt32 ControlContainer::GetControlIndex(const TreeNode* pNode) const
{
    for (sal_uInt32 i = 0; i < GetControlCount(); ++i)
        if (maControls[i].get() == pNode)
            return i;
    return GetControlCount();
}

// The 0 for an empty list equals the count and so still means "none". When every control is
// hidden, the walk from 0 returns the count as well.
sal_uInt32 ControlContainer::GetFirstIndex(bool bIncludeHidden) const
{
    if (GetControlCount() == 0 || bIncludeHidden || IsVisible(0))
        return 0;
    return GetNextIndex(0);
}

sal_uInt32 ControlContainer::GetLastIndex(bool bIncludeHidden) const
{
    const sal_uInt32 nCount = GetControlCount();
    if (nCount == 0)
        return 0;
    if (bIncludeHidden || IsVisible(nCount - 1))
        return nCount - 1;
    return GetPreviousIndex(nCount - 1);
}

sal_uInt32 ControlContainer::GetNextIndex(sal_uInt32 nIndex, bool bIncludeHidden, bool bCycle) const
{
    const sal_uInt32 nCount = GetControlCount();
    sal_uInt32 i = nIndex;
    while (true)
    {
        ++i;
        if (i >= nCount)
        {
            if (!bCycle)
                return nCount;
            i = 0;
        }
        // Back at the start after a full circle: no other control qualifies, and the starting one
        // is not offered as its own successor.
        if (i == nIndex)
            return nCount;
        if (bIncludeHidden || IsVisible(i))
            return i;
    }
}

sal_uInt32 ControlContainer::GetPreviousIndex(sal_uInt32 nIndex, bool bIncludeHidden,
                                              bool bCycle) const
{
    const sal_uInt32 nCount = GetControlCount();
    // An index beyond the list (none among them) starts from the end.
    sal_uInt32 i = nIndex > nCount ? nCount : nIndex;
    while (true)
    {
        if (i == 0)
        {
            i = nCount;
            if (!bCycle)
                return nCount;
        }
        --i;
        if (i == nIndex)
            return nCount;
        if (bIncludeHidden || IsVisible(i))
            return i;
    }
}

void ControlContainer::SetExpansionState(TreeNode* pControl, ExpandRequest eRequest)
{
    SetExpansionState(GetControlIndex(pControl), eRequest);
}

bool ControlContainer::SetSingleExpansionState(sal_uInt32 nIndex, ExpandRequest eRequest)
{
    TreeNode* pControl = GetControl(nIndex);
    if (!pControl)
        return false;
    bool bExpand = false;
    switch (eRequest)
    {
    case EXPAND_ON:
        bExpand = true;
        break;
    case EXPAND_OFF:
        bExpand = false;
        break;
    case EXPAND_FLIP:
        bExpand = !pControl->IsExpanded();
        break;
    }
    // Collapsing the active control hands its role to a neighbour: with three visible controls,
    // closing 0 opens 1, while closing 2, the last, opens 1 before it. Collapsing a control that
    // isn't active leaves the choice as it was.
    if (bExpand)
        mnActiveControlIndex = nIndex;
    else if (nIndex == mnActiveControlIndex)
        mnActiveControlIndex = mnActiveControlIndex + 1 == GetControlCount()
                                   ? GetPreviousIndex(mnActiveControlIndex)
                                   : GetNextIndex(mnActiveControlIndex);
    bool bChanged = false;
    // Control 0 is visited even when hidden.
    for (sal_uInt32 i = 0; i < GetControlCount(); i = GetNextIndex(i))
        bChanged |= maControls[i]->Expand(i == mnActiveControlIndex);
    return bChanged;
}

void ControlContainer::SetExpansionState(sal_uInt32 nIndex, ExpandRequest eRequest)
{
    std::lock_guard aGuard(maMutex);
    bool bChanged = false;
    if (mbMultiExpansion)
    {
        TreeNode* pControl = GetControl(nIndex);
        if (!pControl)
            return;
        switch (eRequest)
        {
        case EXPAND_ON:
            bChanged = pControl->Expand(true);
            break;
        case EXPAND_OFF:
            bChanged = pControl->Expand(false);
            break;
        case EXPAND_FLIP:
            bChanged = pControl->Expand(!pControl->IsExpanded());
            break;
        }
    }
    else
        bChanged = SetSingleExpansionState(nIndex, eRequest);
    // The owner is asked for a new size only if some Expand() call reported a change; repeating a
    // request costs no layout.
    if (bChanged && mpNode)
        mpNode->RequestResize();
}

void ControlContainer::SetVisibilityState(sal_uInt32 nIndex, ShowRequest eRequest)
{
    TreeNode* pControl = GetControl(nIndex);
    if (!pControl)
        return;
    bool bShow = false;
    switch (eRequest)
    {
    case SHOW_ON:
        bShow = true;
        break;
    case SHOW_OFF:
        bShow = false;
        break;
    case SHOW_FLIP:
        bShow = !pControl->IsShowing();
        break;
    }
    // Read before Show(), so that the decision below rests on the state the control had while it
    // was still on view.
    const bool bWasExpanded = pControl->IsExpanded();
    if (bShow == pControl->IsShowing())
        return;
    pControl->Show(bShow);
    // Counted after the change: a count of 1 on showing means the new control is alone and gets
    // expanded, while 0 on hiding means no control is left to expand.
    const sal_uInt32 nVisible = GetVisibleControlCount();
    if (bShow)
        SetExpansionState(nIndex, nVisible == 1 ? EXPAND_ON : EXPAND_OFF);
    else if (nVisible != 0 && bWasExpanded)
    {
        // The next visible control takes over, or the previous one when none follows: hiding
        // expanded control 2 of 0 to 2 opens 1.
        sal_uInt32 j = GetNextIndex(nIndex);
        if (j == GetControlCount())
            j = GetPreviousIndex(nIndex);
        SetExpansionState(j, EXPAND_ON);
    }
    // Asked for even when no expansion changed, since showing or hiding a control alone alters the
    // space needed.
    if (mpNode)
        mpNode->RequestResize();
}
} // namespace qd::toolpanel
