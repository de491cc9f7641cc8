// The accessible objects of the task pane's tree: a node's object lists the objects of its
// child controls, keeps states that follow the node (expandable, expanded) and its window
// (enabled, focused, visible, showing), and fires the events of their changes; the scroll
// panel adds its visible scroll bars as children, and the task pane is the root.

#pragma once

#include <shapekit/acccontextbase.hxx>

class Window;

namespace qd::toolpanel
{
class ScrollPanel;
class ToolPanel;
class TreeNode;
} // namespace qd::toolpanel

namespace accessibility
{
class AccessibleTreeNode : public AccessibleContextBase,
                           public com::tav::quor::accessibility::XAccessibleComponent
{
public:
    /** The parent is the accessible object of the window's accessible parent window. */
    AccessibleTreeNode(qd::toolpanel::TreeNode& rNode, const rtl::OUString& rName,
                       const rtl::OUString& rDescription, sal_Int16 nRole);
    AccessibleTreeNode(const XAccessibleRef& rxParent, qd::toolpanel::TreeNode& rNode,
                       const rtl::OUString& rName, const rtl::OUString& rDescription,
                       sal_Int16 nRole);
    ~AccessibleTreeNode() override;

    /** Brings the states up to date with the node and its window, with their events. */
    virtual void RefreshStateSet();
    void FireAccessibleEvent(sal_Int16 nEventId, const com::tav::quor::orv::Any& rOldValue,
                             const com::tav::quor::orv::Any& rNewValue);

    com::tav::quor::orv::Any SAL_CALL
    queryInterface(const com::tav::quor::orv::Type& rType) override;
    void SAL_CALL acquire() noexcept override { AccessibleContextBase::acquire(); }
    void SAL_CALL release() noexcept override { AccessibleContextBase::release(); }
    com::tav::quor::orv::Sequence<com::tav::quor::orv::Type> SAL_CALL getTypes() override;

    sal_Int32 SAL_CALL getAccessibleChildCount() override;
    XAccessibleRef SAL_CALL getAccessibleChild(sal_Int32 nIndex) override;
    // XAccessibleComponent
    bool SAL_CALL containsPoint(const com::tav::quor::awt::Point& rPoint) override;
    XAccessibleRef SAL_CALL getAccessibleAtPoint(const com::tav::quor::awt::Point& rPoint) override;
    com::tav::quor::awt::Rectangle SAL_CALL getBounds() override;
    com::tav::quor::awt::Point SAL_CALL getLocation() override;
    com::tav::quor::awt::Point SAL_CALL getLocationOnScreen() override;
    com::tav::quor::awt::Size SAL_CALL getSize() override;
    void SAL_CALL grabFocus() override;
    sal_Int32 SAL_CALL getForeground() override;
    sal_Int32 SAL_CALL getBackground() override;
    rtl::OUString SAL_CALL getImplementationName() override;

protected:
    void disposing() override;
    /** Sets or clears one state, telling the listeners when it changed. */
    void SetStateFlag(sal_Int16 nState, bool bValue);
    qd::toolpanel::TreeNode& Node() const { return mrNode; }
    ::Window* NodeWindow() const;

private:
    void ConnectToNode();
    long OnNodeStateChange(void* pEvent);
    long OnWindowEvent(void* pEvent);
    static long LinkStubNodeStateChange(void* pThis, void* pEvent);
    static long LinkStubWindowEvent(void* pThis, void* pEvent);

    qd::toolpanel::TreeNode& mrNode;
    ::Window* mpWindow; // the node's window, as it was at construction
    bool mbConnected = false;
};

class AccessibleScrollPanel : public AccessibleTreeNode
{
public:
    AccessibleScrollPanel(qd::toolpanel::ScrollPanel& rPanel, const rtl::OUString& rName,
                          const rtl::OUString& rDescription);
    sal_Int32 SAL_CALL getAccessibleChildCount() override;
    XAccessibleRef SAL_CALL getAccessibleChild(sal_Int32 nIndex) override;
    rtl::OUString SAL_CALL getImplementationName() override;

private:
    qd::toolpanel::ScrollPanel& mrPanel;
};

class AccessibleTaskPane : public AccessibleTreeNode
{
public:
    AccessibleTaskPane(const XAccessibleRef& rxParent, const rtl::OUString& rName,
                       const rtl::OUString& rDescription, qd::toolpanel::ToolPanel& rToolPanel);
    /** The task pane is never focused itself: its titles are. */
    void RefreshStateSet() override;
    rtl::OUString SAL_CALL getImplementationName() override;
};
} // namespace accessibility
