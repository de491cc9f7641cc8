// The tree node: size defaults, expansion and visibility through the node's window, and the
// delivery of state change events.

#include <toolpanel/treenode.hxx>

#include <toolpanel/controlcontainer.hxx>

#include <awtbridge/accwindow.hxx>
#include <guikit/window.hxx>

#include <com/tav/quor/accessibility/XAccessible.hxx>
#include <com/tav/quor/lang/XComponent.hxx>

#include <algorithm>

namespace qd::toolpanel
{
// Gives nodes their common behaviour, with the window from the virtual GetWindow as the holder of
// the state: expansion and visibility are both read from it and written to it. Layout requests and
// the search for the shell manager climb through the parent pointer, while minimum widths are
// gathered down through the child container. Changes go to registered links, and the accessible
// object is made lazily, remembered here and disposed of with the node.
TreeNode::TreeNode(TreeNode* pParent)
    : mpControlContainer(std::make_unique<ControlContainer>(this)), mpParent(pParent)
{
}

TreeNode::~TreeNode()
{
    // The object listens to this node and its window: it goes while both are still there.
    if (mpAccessibleWindow)
    {
        // The maker holds a bare pointer to this node, so it has to be removed before the node is
        // gone.
        awtbridge::SetWindowAccessibleMaker(mpAccessibleWindow, {});
        awtbridge::ClearWindowAccessible(mpAccessibleWindow);
    }
    // Others may still hold references to the object, so it is disposed of explicitly instead of
    // just being released.
    if (com::tav::quor::orv::Reference<com::tav::quor::lang::XComponent> xComponent{
            mxAccessible, com::tav::quor::orv::QUERY};
        xComponent.is())
        xComponent->dispose();
}

TreeNode::XAccessibleRef TreeNode::GetAccessibleObject()
{
    ::Window* pWindow = GetWindow();
    if (!pWindow)
        return nullptr;
    // A maker asked again while it makes (the default asks the window) gives nothing.
    if (mxAccessible.is() || mbMakingAccessible)
        return mxAccessible;
    mbMakingAccessible = true;
    ::Window* pParent = pWindow->GetAccessibleParentWindow();
    mxAccessible =
        CreateAccessibleObject(pParent ? awtbridge::GetAccessibleOfWindow(pParent) : nullptr);
    mbMakingAccessible = false;
    if (mxAccessible.is())
    {
        // The window is remembered so that the destructor need not call GetWindow, which no longer
        // reaches an override there.
        mpAccessibleWindow = pWindow;
        awtbridge::SetWindowAccessible(pWindow, mxAccessible);
    }
    return mxAccessible;
}

TreeNode::XAccessibleRef TreeNode::CreateAccessibleObject(const XAccessibleRef&)
{
    ::Window* pWindow = GetWindow();
    return pWindow ? awtbridge::GetAccessibleOfWindow(pWindow) : nullptr;
}

void TreeNode::ProvideAccessibleObject(::Window* pWindow)
{
    // Set even before an object exists, so that the destructor removes the maker when nobody ever
    // asked for one.
    mpAccessibleWindow = pWindow;
    awtbridge::SetWindowAccessibleMaker(pWindow, [this] { return GetAccessibleObject(); });
}

sal_Int32 TreeNode::GetMinimumWidth()
{
    sal_Int32 nMinimumWidth = 0;
    // Recursive over the subtree; a node's own window adds nothing, so a leaf with a real minimum
    // has to override this.
    for (sal_uInt32 i = 0; i < mpControlContainer->GetControlCount(); ++i)
        if (TreeNode* pChild = mpControlContainer->GetControl(i))
            nMinimumWidth = std::max(nMinimumWidth, pChild->GetMinimumWidth());
    return nMinimumWidth;
}

void TreeNode::RequestResize()
{
    if (mpParent)
        mpParent->RequestResize();
}

const ::Window* TreeNode::GetConstWindow() const
{
    // Forwards to the virtual GetWindow, so a subclass overrides only that one and the const
    // queries follow.
    return const_cast<TreeNode*>(this)->GetWindow();
}

bool TreeNode::Expand(bool bExpansionState)
{
    if (!IsExpandable() || IsExpanded() == bExpansionState)
        return false;
    // The window is tested again because an override of IsExpandable, such as PaneWrapper's, can
    // answer true without looking at it.
    if (::Window* pWindow = GetWindow())
        pWindow->Show(bExpansionState);
    FireStateChangeEvent(NODE_EXPANSION_CHANGED);
    return true;
}

bool TreeNode::IsExpanded() const
{
    const ::Window* pWindow = GetConstWindow();
    // The same test as in IsShowing: for a plain node, expanded and showing are one state, and
    // Show changes both.
    return pWindow && pWindow->IsVisible();
}

bool TreeNode::IsExpandable() const
{
    return GetConstWindow() != nullptr;
}

void TreeNode::Show(bool bVisibilityState)
{
    ::Window* pWindow = GetWindow();
    if (!pWindow)
        return;
    // Read before the call, since Show changes the answer; the event is fired only on a real
    // change.
    const bool bWasShowing = IsShowing();
    pWindow->Show(bVisibilityState);
    if (bWasShowing != bVisibilityState)
        FireStateChangeEvent(NODE_VISIBILITY_CHANGED);
}

bool TreeNode::IsShowing() const
{
    const ::Window* pWindow = GetConstWindow();
    return pWindow && pWindow->IsVisible();
}

TaskPaneShellManager* TreeNode::GetShellManager()
{
    return mpParent ? mpParent->GetShellManager() : nullptr;
}

void TreeNode::SetParentNode(TreeNode* pNewParent)
{
    mpParent = pNewParent;
    ::Window* pWindow = GetWindow();
    ::Window* pParentWindow = pNewParent ? pNewParent->GetWindow() : nullptr;
    // A null parent only clears the pointer and leaves the window where it is. The last test keeps
    // a window from becoming its own parent.
    if (pWindow && pParentWindow && pWindow != pParentWindow)
        pWindow->SetParent(pParentWindow);
}

void TreeNode::AddStateChangeListener(const Link& rListener)
{
    if (std::find(maStateChangeListeners.begin(), maStateChangeListeners.end(), rListener) ==
        maStateChangeListeners.end())
        maStateChangeListeners.push_back(rListener);
}

void TreeNode::RemoveStateChangeListener(const Link& rListener)
{
    std::erase(maStateChangeListeners, rListener);
}

void TreeNode::FireStateChangeEvent(TreeNodeStateChangeEventId eEventId, TreeNode* pChild)
{
    // The event lives on the stack, so a listener must not keep the pointer after it returns.
    TreeNodeChangeEvent aEvent{*this, eEventId, pChild};
    // A listener removed during the round is still called in that round, because the copy holds
    // it.
    const std::vector<Link> aCopy(maStateChangeListeners);
    for (const Link& rListener : aCopy)
        rListener.Call(&aEvent);
}
} // namespace qd::toolpanel
