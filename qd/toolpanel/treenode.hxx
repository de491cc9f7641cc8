// The task pane's tree of layoutable nodes: the size queries every node answers, its child
// container, expansion and visibility, and the listeners told of its changes.
#pragma once

#include <basetools/link.hxx>
#include <basetools/gen.hxx>
#include <orv/Reference.hxx>

#include <memory>
#include <vector>

class Window;
namespace com::tav::quor::accessibility
{
class XAccessible;
}

namespace qd::toolpanel
{
class ControlContainer;
class TaskPaneShellManager;

class ILayoutableWindow
{
public:
    virtual ~ILayoutableWindow() = default;
    virtual Size GetPreferredSize() = 0;
    virtual sal_Int32 GetPreferredWidth(sal_Int32 nHeight) = 0;
    virtual sal_Int32 GetPreferredHeight(sal_Int32 nWidth) = 0;
    virtual bool IsResizable() = 0;
    virtual ::Window* GetWindow() = 0;
    virtual sal_Int32 GetMinimumWidth() = 0;
};

class ILayouter
{
public:
    virtual ~ILayouter() = default;
    /** A child asks to be laid out again. */
    virtual void RequestResize() = 0;
};

class TreeNode;

/** The ids a node fires to its state change listeners. */
enum TreeNodeStateChangeEventId : sal_Int32
{
    NODE_CHILD_ADDED = 0,
    NODE_CHILDREN_CLEARED = 1,
    NODE_EXPANSION_CHANGED = 2,
    NODE_VISIBILITY_CHANGED = 4
};

struct TreeNodeChangeEvent
{
    TreeNode& mrSource;
    TreeNodeStateChangeEventId meEventId;
    TreeNode* mpChild;
};

class TreeNode : public ILayoutableWindow, public ILayouter
{
public:
    explicit TreeNode(TreeNode* pParent);
    ~TreeNode() override;

    bool IsResizable() override { return false; }
    ::Window* GetWindow() override { return nullptr; }
    /** The largest minimum width of the children, 0 without children. */
    sal_Int32 GetMinimumWidth() override;
    /** Passed to the parent; nothing at the root. */
    void RequestResize() override;

    virtual const ::Window* GetConstWindow() const;
    /** False when not expandable or already in that state; else shows or hides the window. */
    virtual bool Expand(bool bExpansionState = true);
    virtual bool IsExpanded() const;
    virtual bool IsExpandable() const;
    virtual void Show(bool bVisibilityState);
    virtual bool IsShowing() const;
    /** The parent's; the tool panel answers with the task pane's. */
    virtual TaskPaneShellManager* GetShellManager();
    using XAccessibleRef =
        com::tav::quor::orv::Reference<com::tav::quor::accessibility::XAccessible>;
    /** None without a window; else the window's object, made on first request with the
        accessible object of the window's accessible parent window as its parent. */
    virtual XAccessibleRef GetAccessibleObject();
    /** The default: the window's own generic object (none without a window). */
    virtual XAccessibleRef CreateAccessibleObject(const XAccessibleRef& rxParent);
    /** Clients walking down from pWindow's top window meet this node's object. */
    void ProvideAccessibleObject(::Window* pWindow);

    TreeNode* GetParentNode() const { return mpParent; }
    /** Also moves the node's window under the new parent's window. */
    void SetParentNode(TreeNode* pNewParent);
    ControlContainer& GetControlContainer() { return *mpControlContainer; }

    /** A link is called with a TreeNodeChangeEvent*; a second registration is ignored. */
    void AddStateChangeListener(const Link& rListener);
    void RemoveStateChangeListener(const Link& rListener);
    /** Calls a copy of the listener list, so listeners may change the list while called. */
    void FireStateChangeEvent(TreeNodeStateChangeEventId eEventId, TreeNode* pChild = nullptr);

private:
    std::unique_ptr<ControlContainer> mpControlContainer;
    TreeNode* mpParent;
    std::vector<Link> maStateChangeListeners;
    XAccessibleRef mxAccessible;            // the object made
    ::Window* mpAccessibleWindow = nullptr; // the window it was made for
    bool mbMakingAccessible = false;
};
} // namespace qd::toolpanel
