// The accessible objects of the task pane's tree nodes, and the nodes that make them.
#include <toolpanel/acctreenode.hxx>

#include <modulebase/qdresid.hxx>
#include <toolpanel/controlcontainer.hxx>
#include <toolpanel/scrollpanel.hxx>
#include <toolpanel/subtoolpanel.hxx>
#include <toolpanel/titlebar.hxx>
#include <toolpanel/titledcontrol.hxx>
#include <toolpanel/toolpanel.hxx>
#include <toolpanel/treenode.hxx>

#include <awtbridge/accwindow.hxx>
#include <cppo/queryinterface.hxx>
#include <guikit/event.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <uitools/colorcfg.hxx>

#include <com/tav/quor/accessibility/AccessibleEventId.hxx>
#include <com/tav/quor/accessibility/AccessibleRole.hxx>
#include <com/tav/quor/accessibility/AccessibleStateType.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>

#include <vector>

namespace orv = com::tav::quor::orv;
namespace acc = com::tav::quor::accessibility;
namespace awt = com::tav::quor::awt;
namespace lang = com::tav::quor::lang;
namespace tp = qd::toolpanel;
using rtl::OUString;

namespace accessibility
{
namespace
{
// The accessible object of the node window's accessible parent window, if it has one.
orv::Reference<acc::XAccessible> parentOf(tp::TreeNode& rNode)
{
    ::Window* pWindow = rNode.GetWindow();
    ::Window* pParent = pWindow ? pWindow->GetAccessibleParentWindow() : nullptr;
    // A window that is its own accessible parent counts as having none; otherwise the object would
    // be given itself as parent.
    return pParent && pParent != pWindow ? awtbridge::GetAccessibleOfWindow(pParent) : nullptr;
}

// The component interface is asked of the context, not of the accessible object itself. A null
// object, or a context without that interface, gives an empty reference and no exception, so
// callers test is().
orv::Reference<acc::XAccessibleComponent> componentOf(const orv::Reference<acc::XAccessible>& x)
{
    return orv::Reference<acc::XAccessibleComponent>(x.is() ? x->getAccessibleContext() : nullptr,
                                                     orv::QUERY);
}
} // namespace

// For nodes whose maker passes no parent: it is worked out from the node's window, and the other
// constructor does the rest.
AccessibleTreeNode::AccessibleTreeNode(tp::TreeNode& rNode, const OUString& rName,
                                       const OUString& rDescription, sal_Int16 nRole)
    : AccessibleTreeNode(parentOf(rNode), rNode, rName, rDescription, nRole)
{
}

// The window is fetched from the node once, here. Later code reaches it through NodeWindow, since
// it may be destroyed while clients still hold this object.
AccessibleTreeNode::AccessibleTreeNode(const XAccessibleRef& rxParent, tp::TreeNode& rNode,
                                       const OUString& rName, const OUString& rDescription,
                                       sal_Int16 nRole)
    : AccessibleContextBase(rxParent, nRole), mrNode(rNode), mpWindow(rNode.GetWindow())
{
    SetAccessibleName(rName);
    SetAccessibleDescription(rDescription);
    ConnectToNode();
}

AccessibleTreeNode::~AccessibleTreeNode() = default;

::Window* AccessibleTreeNode::NodeWindow() const
{
    return mpWindow && ::Window::IsAlive(mpWindow) ? mpWindow : nullptr;
}

// Reads the states first and then starts listening, so later events update a set that is already
// filled. Called from the constructor, it runs this class's RefreshStateSet even for a derived
// object, which must refresh again itself.
void AccessibleTreeNode::ConnectToNode()
{
    RefreshStateSet();
    // The node keeps a bare pointer to this object, not a counted reference, so the same Link has
    // to be removed in disposing.
    mrNode.AddStateChangeListener(Link(this, LinkStubNodeStateChange));
    if (::Window* pWindow = NodeWindow())
        pWindow->AddEventListener(Link(this, LinkStubWindowEvent));
    mbConnected = true;
}

void AccessibleTreeNode::disposing()
{
    // The node and its window may go before clients let go of this object.
    if (mbConnected)
    {
        mrNode.RemoveStateChangeListener(Link(this, LinkStubNodeStateChange));
        // After the window's dying event mpWindow is null and this step is skipped, while the
        // node's listener is still removed above.
        if (::Window* pWindow = NodeWindow())
            pWindow->RemoveEventListener(Link(this, LinkStubWindowEvent));
        mbConnected = false;
    }
    AccessibleContextBase::disposing();
}

void AccessibleTreeNode::SetStateFlag(sal_Int16 nState, bool bValue)
{
    if (bValue)
        SetState(nState);
    else
        ResetState(nState);
}

// Brings the states in line with the node and its window. It is run at connection and again after
// events that can change several states at once.
void AccessibleTreeNode::RefreshStateSet()
{
    if (mrNode.IsExpandable())
    {
        SetStateFlag(acc::AccessibleStateType::EXPANDABLE, true);
        SetStateFlag(acc::AccessibleStateType::EXPANDED, mrNode.IsExpanded());
    }
    SetStateFlag(acc::AccessibleStateType::FOCUSABLE, true);
    // Without a live window there is nothing to read, and the four states below keep their last
    // values.
    if (::Window* pWindow = NodeWindow())
    {
        SetStateFlag(acc::AccessibleStateType::ENABLED, pWindow->IsEnabled());
        SetStateFlag(acc::AccessibleStateType::FOCUSED, pWindow->HasFocus());
        // VISIBLE is the window's own setting, while SHOWING also depends on its parents: a shown
        // window inside a hidden one is VISIBLE but not SHOWING.
        SetStateFlag(acc::AccessibleStateType::VISIBLE, pWindow->IsVisible());
        SetStateFlag(acc::AccessibleStateType::SHOWING, pWindow->IsReallyVisible());
    }
}

void AccessibleTreeNode::FireAccessibleEvent(sal_Int16 nEventId, const orv::Any& rOldValue,
                                             const orv::Any& rNewValue)
{
    // CommitChange takes the new value before the old one, the reverse of this method's own order.
    // Swapping them here would report an added child as a removed one.
    CommitChange(nEventId, rNewValue, rOldValue);
}

// A Link holds an untyped pointer and a plain function, so this stub restores the type and passes
// the call on. The pointer must have been stored as an AccessibleTreeNode, because a cast from
// void* cannot adjust for another base class.
long AccessibleTreeNode::LinkStubNodeStateChange(void* pThis, void* pEvent)
{
    return static_cast<AccessibleTreeNode*>(pThis)->OnNodeStateChange(pEvent);
}

long AccessibleTreeNode::LinkStubWindowEvent(void* pThis, void* pEvent)
{
    return static_cast<AccessibleTreeNode*>(pThis)->OnWindowEvent(pEvent);
}

long AccessibleTreeNode::OnNodeStateChange(void* pData)
{
    const auto* pEvent = static_cast<const tp::TreeNodeChangeEvent*>(pData);
    // A notification may still arrive after disposal, when states must not be touched and no event
    // should go out.
    if (!pEvent || IsDisposed())
        return 0;
    switch (pEvent->meEventId)
    {
    case tp::NODE_CHILD_ADDED:
        // A known child is announced as the new value with an empty old value. If the event names
        // no child, clients are told to read the whole list again.
        if (pEvent->mpChild)
            FireAccessibleEvent(acc::AccessibleEventId::CHILD, orv::Any(),
                                orv::Any(pEvent->mpChild->GetAccessibleObject()));
        else
            FireAccessibleEvent(acc::AccessibleEventId::INVALIDATE_ALL_CHILDREN, orv::Any(),
                                orv::Any());
        break;
    case tp::NODE_CHILDREN_CLEARED:
        FireAccessibleEvent(acc::AccessibleEventId::INVALIDATE_ALL_CHILDREN, orv::Any(),
                            orv::Any());
        break;
    case tp::NODE_EXPANSION_CHANGED:
    case tp::NODE_VISIBILITY_CHANGED:
        // Expanding or hiding a node changes states only, so no child event is sent from here.
        RefreshStateSet();
        break;
    }
    return 0;
}

long AccessibleTreeNode::OnWindowEvent(void* pData)
{
    const auto* pEvent = static_cast<const VclWindowEvent*>(pData);
    if (!pEvent || IsDisposed())
        return 0;
    switch (pEvent->GetId())
    {
    case VCLEVENT_WINDOW_MOVE:
    case VCLEVENT_WINDOW_RESIZE:
        // Sent without values: a client that wants the new rectangle asks getBounds.
        FireAccessibleEvent(acc::AccessibleEventId::BOUNDRECT_CHANGED, orv::Any(), orv::Any());
        break;
    case VCLEVENT_WINDOW_SHOW:
    case VCLEVENT_WINDOW_GETFOCUS:
    case VCLEVENT_WINDOW_LOSEFOCUS:
    case VCLEVENT_WINDOW_DATACHANGED:
        RefreshStateSet();
        break;
    case VCLEVENT_WINDOW_HIDE:
        // Hiding clears both states directly and does not depend on what the window reports about
        // itself during the event.
        SetStateFlag(acc::AccessibleStateType::VISIBLE, false);
        SetStateFlag(acc::AccessibleStateType::SHOWING, false);
        break;
    case VCLEVENT_OBJECT_DYING:
        // The window goes before the node lets go of this object: nothing reaches it later.
        if (mbConnected && pEvent->GetWindow() == mpWindow)
        {
            mpWindow->RemoveEventListener(Link(this, LinkStubWindowEvent));
            mpWindow = nullptr;
        }
        break;
    default:
        break;
    }
    return 0;
}

orv::Any AccessibleTreeNode::queryInterface(const orv::Type& rType)
{
    orv::Any aRet = AccessibleContextBase::queryInterface(rType);
    if (aRet.hasValue())
        return aRet;
    // The base class does not answer for the component interface, so it is offered here. An
    // unknown type still ends as an empty Any.
    return cppo::queryInterface(rType, static_cast<acc::XAccessibleComponent*>(this));
}

orv::Sequence<orv::Type> AccessibleTreeNode::getTypes()
{
    orv::Sequence<orv::Type> aBase = AccessibleContextBase::getTypes();
    std::vector<orv::Type> a(aBase.begin(), aBase.end());
    // Must name the same additional interface that queryInterface answers for, as clients may rely
    // on either.
    a.push_back(orv::typeOf<orv::Reference<acc::XAccessibleComponent>>());
    return orv::Sequence<orv::Type>(a.data(), sal_Int32(a.size()));
}

sal_Int32 AccessibleTreeNode::getAccessibleChildCount()
{
    ThrowIfDisposed();
    SolarMutexGuard aGuard;
    // Children are the controls in the node's container, not the child windows of its window.
    return sal_Int32(mrNode.GetControlContainer().GetControlCount());
}

AccessibleTreeNode::XAccessibleRef AccessibleTreeNode::getAccessibleChild(sal_Int32 nIndex)
{
    ThrowIfDisposed();
    SolarMutexGuard aGuard;
    tp::ControlContainer& rContainer = mrNode.GetControlContainer();
    // Valid indexes run from 0 to the count less one. The count may have changed since the client
    // asked for it, so it is read again under the mutex.
    if (nIndex < 0 || nIndex >= sal_Int32(rContainer.GetControlCount()))
        throw lang::IndexOutOfBoundsException(OUString(), static_cast<cppo::OWeakObject*>(this));
    tp::TreeNode* pChild = rContainer.GetControl(sal_uInt32(nIndex));
    return pChild ? pChild->GetAccessibleObject() : nullptr;
}

// The point is relative to this object's own top left corner, so only the size matters and the
// position in the bounds is left out. Right and bottom edges are outside: with a width of 100, X
// may be 0 to 99.
bool AccessibleTreeNode::containsPoint(const awt::Point& rPoint)
{
    const awt::Rectangle aBounds = getBounds();
    return rPoint.X >= 0 && rPoint.X < aBounds.Width && rPoint.Y >= 0 && rPoint.Y < aBounds.Height;
}

AccessibleTreeNode::XAccessibleRef
AccessibleTreeNode::getAccessibleAtPoint(const awt::Point& rPoint)
{
    ThrowIfDisposed();
    SolarMutexGuard aGuard;
    // Count and child are virtual calls, so a scroll panel's visible scroll bars are tested too,
    // after its controls. The nested calls take the solar mutex again, which is allowed because it
    // is recursive.
    for (sal_Int32 i = 0, n = getAccessibleChildCount(); i < n; ++i)
    {
        XAccessibleRef xChild = getAccessibleChild(i);
        orv::Reference<acc::XAccessibleComponent> xComponent = componentOf(xChild);
        if (!xComponent.is())
            continue;
        const awt::Point aLocation = xComponent->getLocation();
        // The point is moved into the child's coordinates: for a child at (10, 20), the point (15,
        // 25) is tested as (5, 5). Where children overlap, the one with the lowest index is
        // returned.
        if (xComponent->containsPoint(awt::Point(rPoint.X - aLocation.X, rPoint.Y - aLocation.Y)))
            return xChild;
    }
    return nullptr;
}

// Gives the rectangle relative to the accessible parent, which need not be the window's direct
// parent. Location, size and the point test all derive from it, and without a live window it is
// empty.
awt::Rectangle AccessibleTreeNode::getBounds()
{
    ThrowIfDisposed();
    SolarMutexGuard aGuard;
    ::Window* pWindow = NodeWindow();
    if (!pWindow)
        return awt::Rectangle();
    const Size aSize = pWindow->GetSizePixel();
    // This position, relative to the parent window, is the result only when there is no accessible
    // parent.
    Point aPosition = pWindow->GetPosPixel();
    if (XAccessibleRef xParent = GetParent(); xParent.is())
    {
        aPosition = pWindow->OutputToAbsoluteScreenPixel(Point(0, 0));
        if (orv::Reference<acc::XAccessibleComponent> xComponent = componentOf(xParent);
            xComponent.is())
        {
            const awt::Point aParent = xComponent->getLocationOnScreen();
            // Subtracting two screen positions bridges any windows in between: a window at (300,
            // 200) with its parent at (250, 150) gives (50, 50). If the parent has no component,
            // the screen position stays as it is.
            aPosition = Point(aPosition.X() - aParent.X, aPosition.Y() - aParent.Y);
        }
    }
    return awt::Rectangle(aPosition.X(), aPosition.Y(), aSize.Width(), aSize.Height());
}

awt::Point AccessibleTreeNode::getLocation()
{
    const awt::Rectangle aBounds = getBounds();
    return awt::Point(aBounds.X, aBounds.Y);
}

awt::Point AccessibleTreeNode::getLocationOnScreen()
{
    ThrowIfDisposed();
    SolarMutexGuard aGuard;
    ::Window* pWindow = NodeWindow();
    if (!pWindow)
        return awt::Point();
    // Converts the origin of the window's output area, so the result does not depend on the
    // accessible parent. getBounds of a child relies on this when it subtracts its parent's
    // position.
    const Point aScreen = pWindow->OutputToAbsoluteScreenPixel(Point(0, 0));
    return awt::Point(aScreen.X(), aScreen.Y());
}

awt::Size AccessibleTreeNode::getSize()
{
    const awt::Rectangle aBounds = getBounds();
    return awt::Size(aBounds.Width, aBounds.Height);
}

void AccessibleTreeNode::grabFocus()
{
    ThrowIfDisposed();
    SolarMutexGuard aGuard;
    // Does nothing once the window is gone. The FOCUSED state is not set here; it follows from the
    // window's own focus event.
    if (::Window* pWindow = NodeWindow())
        pWindow->GrabFocus();
}

sal_Int32 AccessibleTreeNode::getForeground()
{
    ThrowIfDisposed();
    // The colour comes from the office's colour settings and not from the window. It is read at
    // each call, so a changed setting shows the next time.
    return sal_Int32(qvtools::ColorConfig().GetColorValue(qvtools::FONTCOLOR).nColor);
}

sal_Int32 AccessibleTreeNode::getBackground()
{
    ThrowIfDisposed();
    return sal_Int32(qvtools::ColorConfig().GetColorValue(qvtools::DOCCOLOR).nColor);
}

OUString AccessibleTreeNode::getImplementationName()
{
    return u"AccessibleTreeNode";
}

// ---- scroll panel -------------------------------------------------------------------------

AccessibleScrollPanel::AccessibleScrollPanel(tp::ScrollPanel& rPanel, const OUString& rName,
                                             const OUString& rDescription)
    : AccessibleTreeNode(rPanel, rName, rDescription, acc::AccessibleRole::PANEL), mrPanel(rPanel)
{
}

// Visible scroll bars count as children after the controls. With 3 controls and both bars the
// count is 5, with index 3 the vertical bar and 4 the horizontal one.
sal_Int32 AccessibleScrollPanel::getAccessibleChildCount()
{
    ThrowIfDisposed();
    SolarMutexGuard aGuard;
    return AccessibleTreeNode::getAccessibleChildCount() +
           (mrPanel.IsVerticalScrollBarVisible() ? 1 : 0) +
           (mrPanel.IsHorizontalScrollBarVisible() ? 1 : 0);
}

AccessibleScrollPanel::XAccessibleRef AccessibleScrollPanel::getAccessibleChild(sal_Int32 nIndex)
{
    ThrowIfDisposed();
    SolarMutexGuard aGuard;
    // The qualified call asks for the controls alone; an unqualified one would reach this class's
    // count, which includes the bars.
    const sal_Int32 nControls = AccessibleTreeNode::getAccessibleChildCount();
    // Two indexes past the controls are accepted even when fewer bars are visible. Such an index
    // gives null and no exception, which softens the case of a bar hidden between a client's count
    // and its request.
    if (nIndex < 0 || nIndex > nControls + 1)
        throw lang::IndexOutOfBoundsException(OUString(), static_cast<cppo::OWeakObject*>(this));
    if (nIndex < nControls)
        return AccessibleTreeNode::getAccessibleChild(nIndex);
    const bool bVertical = mrPanel.IsVerticalScrollBarVisible();
    const bool bHorizontal = mrPanel.IsHorizontalScrollBarVisible();
    if (nIndex == nControls)
    {
        if (bVertical)
            return awtbridge::GetAccessibleOfWindow(&mrPanel.GetVerticalScrollBar());
        // With the vertical bar hidden the horizontal one moves up to this index, so the indexes
        // of visible children have no gap.
        if (bHorizontal)
            return awtbridge::GetAccessibleOfWindow(&mrPanel.GetHorizontalScrollBar());
        return nullptr;
    }
    // The last index is filled only when both bars are visible; a single bar has already been
    // given the index before it.
    if (bVertical && bHorizontal)
        return awtbridge::GetAccessibleOfWindow(&mrPanel.GetHorizontalScrollBar());
    return nullptr;
}

OUString AccessibleScrollPanel::getImplementationName()
{
    return u"AccessibleScrollPanel";
}

// ---- task pane ----------------------------------------------------------------------------

AccessibleTaskPane::AccessibleTaskPane(const XAccessibleRef& rxParent, const OUString& rName,
                                       const OUString& rDescription, tp::ToolPanel& rToolPanel)
    : AccessibleTreeNode(rxParent, rToolPanel, rName, rDescription, acc::AccessibleRole::PANEL)
{
    // The base's constructor refreshed as a plain node did.
    RefreshStateSet();
}

// Reads nothing from the node or its window: it only clears FOCUSED and leaves the other states as
// they were.
void AccessibleTaskPane::RefreshStateSet()
{
    SetStateFlag(acc::AccessibleStateType::FOCUSED, false);
}

OUString AccessibleTaskPane::getImplementationName()
{
    return u"AccessibleTaskPane";
}
} // namespace accessibility

// ---- the nodes' objects -------------------------------------------------------------------

namespace qd::toolpanel
{
TreeNode::XAccessibleRef ToolPanel::CreateAccessibleObject(const XAccessibleRef& rxParent)
{
    // One resource string serves as both name and description.
    const OUString aName = QdResId(20702).toString();
    return new accessibility::AccessibleTaskPane(rxParent, aName, aName, *this);
}

// The parent offered by the caller is not used; the constructor chosen here takes it from the
// panel's window.
TreeNode::XAccessibleRef ScrollPanel::CreateAccessibleObject(const XAccessibleRef&)
{
    return new accessibility::AccessibleScrollPanel(*this, u"Scroll Panel", u"Scroll Panel");
}

TreeNode::XAccessibleRef SubToolPanel::CreateAccessibleObject(const XAccessibleRef& rxParent)
{
    return new accessibility::AccessibleTreeNode(rxParent, *this, u"Sub Task Panel",
                                                 u"Sub Task Panel", acc::AccessibleRole::PANEL);
}

TreeNode::XAccessibleRef TitledControl::CreateAccessibleObject(const XAccessibleRef& rxParent)
{
    // The title is read when the object is made and serves as both name and description. The new
    // object is owned by the returned reference, so nobody deletes it by hand.
    return new accessibility::AccessibleTreeNode(rxParent, *this, GetTitle(), GetTitle(),
                                                 acc::AccessibleRole::LIST_ITEM);
}

TreeNode::XAccessibleRef TitleBar::CreateAccessibleObject(const XAccessibleRef& rxParent)
{
    // Differs from the titled control in its role alone: the bar is a label, while the control it
    // may belong to is a list item.
    return new accessibility::AccessibleTreeNode(rxParent, *this, GetTitle(), GetTitle(),
                                                 acc::AccessibleRole::LABEL);
}
} // namespace qd::toolpanel
