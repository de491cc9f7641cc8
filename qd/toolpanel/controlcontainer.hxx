// The ordered children of one tree node, with the expansion and visibility policy of a stack
// of controls: exactly one expanded at a time, or any number.
#pragma once

#include <sal/types.h>

#include <memory>
#include <mutex>
#include <vector>

namespace qd::toolpanel
{
class TreeNode;

enum ExpandRequest
{
    EXPAND_ON = 0,
    EXPAND_OFF = 1,
    EXPAND_FLIP = 2
};

enum ShowRequest
{
    SHOW_ON = 0,
    SHOW_OFF = 1,
    SHOW_FLIP = 2
};

class ControlContainer
{
public:
    static constexpr sal_uInt32 NONE = 0xFFFFFFFF;

    explicit ControlContainer(TreeNode* pNode);
    virtual ~ControlContainer();

    virtual void SetExpansionState(TreeNode* pControl, ExpandRequest eRequest);
    virtual void SetExpansionState(sal_uInt32 nIndex, ExpandRequest eRequest);
    virtual void SetVisibilityState(sal_uInt32 nIndex, ShowRequest eRequest);
    virtual void ListHasChanged() {}

    /** Takes ownership, shows the control's window and returns its index. */
    sal_uInt32 AddControl(std::unique_ptr<TreeNode> pControl);
    /** Deletes every control; the owner then fires NODE_CHILDREN_CLEARED. */
    void DeleteChildren();

    sal_uInt32 GetControlCount() const { return sal_uInt32(maControls.size()); }
    sal_uInt32 GetVisibleControlCount() const;
    TreeNode* GetControl(sal_uInt32 nIndex) const;
    /** The count for a node not in the list. */
    sal_uInt32 GetControlIndex(const TreeNode* pNode) const;
    sal_uInt32 GetActiveControlIndex() const { return mnActiveControlIndex; }

    // Each walk returns the count when there is no such control.
    sal_uInt32 GetFirstIndex(bool bIncludeHidden = false) const;
    sal_uInt32 GetLastIndex(bool bIncludeHidden = false) const;
    sal_uInt32 GetNextIndex(sal_uInt32 nIndex, bool bIncludeHidden = false,
                            bool bCycle = false) const;
    sal_uInt32 GetPreviousIndex(sal_uInt32 nIndex, bool bIncludeHidden = false,
                                bool bCycle = false) const;

    void SetMultiExpansion(bool bFlag) { mbMultiExpansion = bFlag; }

private:
    bool IsVisible(sal_uInt32 nIndex) const;
    bool SetSingleExpansionState(sal_uInt32 nIndex, ExpandRequest eRequest);

    std::recursive_mutex maMutex;
    std::vector<std::unique_ptr<TreeNode>> maControls;
    TreeNode* mpNode;
    sal_uInt32 mnActiveControlIndex = NONE;
    bool mbMultiExpansion = false;
};
} // namespace qd::toolpanel
