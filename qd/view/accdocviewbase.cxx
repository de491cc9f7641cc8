// The accessible object of a document view's content window and its view forwarder.
#include <view/accdocviewbase.hxx>

#include <view/view.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/window.hxx>

#include <awtbridge/accwindow.hxx>
#include <awtbridge/orvhelper.hxx>
#include <cppo/queryinterface.hxx>
#include <guikit/event.hxx>
#include <guikit/svapp.hxx>
#include <shapekit/svdview.hxx>

#include <com/tav/quor/accessibility/AccessibleEventId.hxx>
#include <com/tav/quor/accessibility/AccessibleRole.hxx>
#include <com/tav/quor/awt/FocusEvent.hxx>
#include <com/tav/quor/awt/WindowEvent.hxx>
#include <com/tav/quor/beans/PropertyChangeEvent.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>

namespace orv = com::tav::quor::orv;
namespace acc = com::tav::quor::accessibility;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace accessibility
{
// ---- view forwarder -----------------------------------------------------------------------

AccessibleViewForwarder::AccessibleViewForwarder(QdrView* pView, ::Window& rWindow)
    : mpView(pView), mrWindow(rWindow)
{
}

// Looked up anew on each call, so a view that gains or loses its output device is followed without
// any notification. A null result, for no view or no device, is what makes the methods below
// answer with empty values.
OutputDevice* AccessibleViewForwarder::paintWindow() const
{
    return mpView ? mpView->GetFirstOutputDevice() : nullptr;
}

// Maps the window's pixel rectangle, from (0, 0) with its output size, through the device's
// current mapping. Nothing is stored, so a scrolled or zoomed view gives its new area at the next
// call.
Rectangle AccessibleViewForwarder::GetVisibleArea() const
{
    OutputDevice* pDevice = paintWindow();
    if (!pDevice)
        return Rectangle();
    return pDevice->PixelToLogic(Rectangle(Point(0, 0), mrWindow.GetOutputSizePixel()));
}

// Works in two steps: the device turns logic units into window pixels, then the window adds its
// place on the screen. Window pixel (10, 20) in a window whose output starts at screen (300, 200)
// gives (310, 220).
Point AccessibleViewForwarder::LogicToPixel(const Point& rPoint) const
{
    OutputDevice* pDevice = paintWindow();
    if (!pDevice)
        return Point(0, 0);
    return mrWindow.OutputToAbsoluteScreenPixel(pDevice->LogicToPixel(rPoint));
}

// A size has no position, so only the scale applies and no screen origin is added.
Size AccessibleViewForwarder::LogicToPixel(const Size& rSize) const
{
    OutputDevice* pDevice = paintWindow();
    return pDevice ? pDevice->LogicToPixel(rSize) : Size(0, 0);
}

// The inverse of the point mapping above: the window's screen origin has to come off before the
// device maps back. With the origin at (300, 200), screen point (310, 220) first becomes window
// pixel (10, 20).
Point AccessibleViewForwarder::PixelToLogic(const Point& rPoint) const
{
    OutputDevice* pDevice = paintWindow();
    if (!pDevice)
        return Point(0, 0);
    const Point aOrigin = mrWindow.OutputToAbsoluteScreenPixel(Point(0, 0));
    return pDevice->PixelToLogic(Point(rPoint.X() - aOrigin.X(), rPoint.Y() - aOrigin.Y()));
}

Size AccessibleViewForwarder::PixelToLogic(const Size& rSize) const
{
    OutputDevice* pDevice = paintWindow();
    return pDevice ? pDevice->PixelToLogic(rSize) : Size(0, 0);
}

// ---- document view base -------------------------------------------------------------------

AccessibleDocumentViewBase::AccessibleDocumentViewBase(
    qd::Window* pContentWindow, qd::ViewShell* pViewShell,
    const orv::Reference<frame::XController>& rxController, const XAccessibleRef& rxParent)
    : AccessibleContextBase(rxParent, acc::AccessibleRole::DOCUMENT), mpWindow(pContentWindow),
      mxWindow(ZAVOrvHelper::GetInterface(pContentWindow)), mxController(rxController),
      maViewForwarder(pViewShell ? pViewShell->GetView() : nullptr, *pContentWindow)
{
    // The window is dereferenced in the initializer list, so it must not be null, while a null
    // view shell or controller is tolerated. No listener is registered before Init.
    if (mxController.is())
        mxModel = mxController->getModel();
    maShapeTreeInfo.SetControllerBroadcaster(mxModel);
    maShapeTreeInfo.SetController(mxController);
    maShapeTreeInfo.SetQdrView(pViewShell ? pViewShell->GetView() : nullptr);
    maShapeTreeInfo.SetWindow(pContentWindow);
    // This is the address of a member, valid only as long as this object lives.
    maShapeTreeInfo.SetViewForwarder(&maViewForwarder);
}

AccessibleDocumentViewBase::~AccessibleDocumentViewBase() = default;

orv::Reference<orv::XInterface> AccessibleDocumentViewBase::self()
{
    return static_cast<acc::XAccessible*>(this);
}

// Each registration here has its counterpart in DisconnectListeners; a listener added in one place
// must be removed in the other.
void AccessibleDocumentViewBase::Init()
{
    maShapeTreeInfo.SetDocumentWindow(this);
    if (mxWindow.is())
    {
        mxWindow->addWindowListener(this);
        mxWindow->addFocusListener(this);
    }
    orv::Reference<lang::XComponent> xModel(mxModel, orv::QUERY);
    // XEventListener is a base of several inherited listener interfaces, so a bare this would be
    // ambiguous. The cast picks the path through XWindowListener, and the removal uses the same
    // one.
    if (xModel.is())
        xModel->addEventListener(static_cast<awt::XWindowListener*>(this));
    orv::Reference<beans::XPropertySet> xProps(mxController, orv::QUERY);
    if (xProps.is())
        xProps->addPropertyChangeListener(OUString(), this);
    orv::Reference<lang::XComponent> xController(mxController, orv::QUERY);
    if (xController.is())
        xController->addEventListener(static_cast<awt::XWindowListener*>(this));
    if (::Window* pWindow = maShapeTreeInfo.GetWindow())
    {
        pWindow->AddEventListener(Link(this, LinkStubOnChildWindowEvent));
        // Records that the link is installed, so that it is taken off once, either when the window
        // dies or in DisconnectListeners.
        mbChildWindowLink = true;
        // An embedded object that is already showing sends no further creation event, so it is
        // looked for once here.
        scanEmbeddedObjectChildren();
    }
}

namespace
{
// The out parameter is filled even when the answer is false. The caller therefore passes a fresh
// reference for each child and keeps it only on true.
bool isEmbeddedObject(::Window* pChild, orv::Reference<acc::XAccessible>& rxAccessible)
{
    rxAccessible = awtbridge::GetAccessibleOfWindow(pChild);
    orv::Reference<acc::XAccessibleContext> xContext =
        rxAccessible.is() ? rxAccessible->getAccessibleContext() : nullptr;
    return xContext.is() && xContext->getAccessibleRole() == acc::AccessibleRole::EMBEDDED_OBJECT;
}
} // namespace

// Walks the whole child list without stopping at a match, so the last visible embedded object
// wins: with two of them at positions 1 and 3, the one at 3 is kept. If there is none, the empty
// result removes the child set before.
void AccessibleDocumentViewBase::scanEmbeddedObjectChildren()
{
    ::Window* pWindow = maShapeTreeInfo.GetWindow();
    XAccessibleRef xFound;
    for (sal_uInt16 i = 0, n = pWindow ? pWindow->GetChildCount() : 0; i < n; ++i)
    {
        ::Window* pChild = pWindow->GetChild(i);
        XAccessibleRef xChild;
        if (pChild && pChild->IsVisible() && isEmbeddedObject(pChild, xChild))
            xFound = xChild;
    }
    // Passing on only a real change keeps unrelated child windows from raising accessibility
    // events.
    if (xFound != mxEmbeddedObjectChild)
        SetEmbeddedObjectChild(xFound);
}

// The instance arrives as a void pointer, so the cast must name the very class whose this was
// given to Link. With several base classes, another type could yield a wrong address.
long AccessibleDocumentViewBase::LinkStubOnChildWindowEvent(void* pThis, void* pEvent)
{
    return static_cast<AccessibleDocumentViewBase*>(pThis)->OnChildWindowEvent(pEvent);
}

long AccessibleDocumentViewBase::OnChildWindowEvent(void* pData)
{
    const auto* pEvent = static_cast<const VclWindowEvent*>(pData);
    if (!pEvent)
        return 0;
    switch (pEvent->GetId())
    {
    case VCLEVENT_OBJECT_DYING:
        if (pEvent->GetWindow() == maShapeTreeInfo.GetWindow() && mbChildWindowLink)
        {
            // The link comes off while the window still exists, and the cleared flag keeps
            // DisconnectListeners from trying again later.
            pEvent->GetWindow()->RemoveEventListener(Link(this, LinkStubOnChildWindowEvent));
            mbChildWindowLink = false;
        }
        break;
    case VCLEVENT_WINDOW_CHILDCREATED:
    case VCLEVENT_WINDOW_CHILDDESTROYED:
        // The toolkit tells the parent of children coming and going, not of their showing.
        if (!IsDisposed())
            scanEmbeddedObjectChildren();
        break;
    default:
        break;
    }
    return 0;
}

// Announces the removal before the field changes and the addition after it. A change from A to B
// sends one event with A as the old value, then one with B as the new value; an empty rxChild
// sends just the removal.
void AccessibleDocumentViewBase::SetEmbeddedObjectChild(const XAccessibleRef& rxChild)
{
    if (rxChild != mxEmbeddedObjectChild && mxEmbeddedObjectChild.is())
        CommitChange(acc::AccessibleEventId::CHILD, orv::Any(), orv::Any(mxEmbeddedObjectChild));
    {
        // The lock covers the assignment alone. Both events are sent outside it, so a listener may
        // ask for the children from another thread without waiting on this block.
        osl::MutexGuard aGuard(maMutex);
        mxEmbeddedObjectChild = rxChild;
    }
    if (mxEmbeddedObjectChild.is())
        CommitChange(acc::AccessibleEventId::CHILD, orv::Any(mxEmbeddedObjectChild), orv::Any());
}

// The base class is asked first and its answer stands; the interfaces added by this class are
// tried only when it has none.
orv::Any AccessibleDocumentViewBase::queryInterface(const orv::Type& rType)
{
    orv::Any aRet = AccessibleContextBase::queryInterface(rType);
    if (aRet.hasValue())
        return aRet;
    return cppo::queryInterface(
        rType, static_cast<acc::XAccessibleComponent*>(this),
        static_cast<acc::XAccessibleSelection*>(this),
        static_cast<lang::XEventListener*>(static_cast<awt::XWindowListener*>(this)),
        static_cast<beans::XPropertyChangeListener*>(this),
        static_cast<awt::XWindowListener*>(this), static_cast<awt::XFocusListener*>(this));
}

// Appends to the base's types the same six interfaces that queryInterface offers. A new interface
// has to be added in both places.
orv::Sequence<orv::Type> AccessibleDocumentViewBase::getTypes()
{
    orv::Sequence<orv::Type> aBase = AccessibleContextBase::getTypes();
    std::vector<orv::Type> a(aBase.begin(), aBase.end());
    for (const orv::Type& rType : {orv::typeOf<orv::Reference<acc::XAccessibleComponent>>(),
                                   orv::typeOf<orv::Reference<acc::XAccessibleSelection>>(),
                                   orv::typeOf<orv::Reference<lang::XEventListener>>(),
                                   orv::typeOf<orv::Reference<beans::XPropertyChangeListener>>(),
                                   orv::typeOf<orv::Reference<awt::XWindowListener>>(),
                                   orv::typeOf<orv::Reference<awt::XFocusListener>>()})
        a.push_back(rType);
    return orv::Sequence<orv::Type>(a.data(), sal_Int32(a.size()));
}

// Counts just the embedded object. Subclasses put their own children behind it, so their indices
// shift by one while it is present.
sal_Int32 AccessibleDocumentViewBase::getAccessibleChildCount()
{
    ThrowIfDisposed();
    return mxEmbeddedObjectChild.is() ? 1 : 0;
}

AccessibleDocumentViewBase::XAccessibleRef
AccessibleDocumentViewBase::getAccessibleChild(sal_Int32 nIndex)
{
    ThrowIfDisposed();
    // Keeps the test and the copying of the reference together while SetEmbeddedObjectChild may
    // replace the child on another thread.
    osl::MutexGuard aGuard(maMutex);
    if (mxEmbeddedObjectChild.is() && nIndex == 0)
        return mxEmbeddedObjectChild;
    throw lang::IndexOutOfBoundsException(u"no child with index " + OUString::number(nIndex),
                                          static_cast<cppo::OWeakObject*>(this));
}

// Goes through the virtual count and child methods, so children that a subclass adds are hit as
// well.
AccessibleDocumentViewBase::XAccessibleRef
AccessibleDocumentViewBase::getAccessibleAtPoint(const awt::Point& rPoint)
{
    ThrowIfDisposed();
    // The topmost child, the one with the highest index, wins.
    for (sal_Int32 i = getAccessibleChildCount() - 1; i >= 0; --i)
    {
        XAccessibleRef xChild = getAccessibleChild(i);
        orv::Reference<acc::XAccessibleComponent> xComponent(
            xChild.is() ? xChild->getAccessibleContext() : nullptr, orv::QUERY);
        if (!xComponent.is())
            continue;
        // The right and bottom edges are exclusive: a box with X 10 and Width 5 holds 10 to 14 but
        // not 15, so two adjoining boxes never both claim a point.
        const awt::Rectangle aBox = xComponent->getBounds();
        if (rPoint.X >= aBox.X && rPoint.X < aBox.X + aBox.Width && rPoint.Y >= aBox.Y &&
            rPoint.Y < aBox.Y + aBox.Height)
            return xChild;
    }
    return nullptr;
}

// Takes the position on the screen and subtracts the parent's: a corner at screen (310, 220) under
// a parent at (300, 200) gives (10, 20). Width and height come from the unshifted corners. Without
// a parent component the screen position is returned as it is.
awt::Rectangle AccessibleDocumentViewBase::getBounds()
{
    ThrowIfDisposed();
    const Rectangle aArea = maViewForwarder.GetVisibleArea();
    Point aTopLeft = maViewForwarder.LogicToPixel(aArea.TopLeft());
    const Point aBottomRight = maViewForwarder.LogicToPixel(aArea.BottomRight());
    const sal_Int32 nWidth = aBottomRight.X() - aTopLeft.X();
    const sal_Int32 nHeight = aBottomRight.Y() - aTopLeft.Y();
    XAccessibleRef xParent = GetParent();
    orv::Reference<acc::XAccessibleComponent> xParentComponent(
        xParent.is() ? xParent->getAccessibleContext() : nullptr, orv::QUERY);
    if (xParentComponent.is())
    {
        const awt::Point aParent = xParentComponent->getLocationOnScreen();
        aTopLeft = Point(aTopLeft.X() - aParent.X, aTopLeft.Y() - aParent.Y);
    }
    return awt::Rectangle(aTopLeft.X(), aTopLeft.Y(), nWidth, nHeight);
}

awt::Point AccessibleDocumentViewBase::getLocation()
{
    const awt::Rectangle aBounds = getBounds();
    return awt::Point(aBounds.X, aBounds.Y);
}

// Stays in absolute screen pixels, unlike getLocation, which is relative to the parent.
awt::Point AccessibleDocumentViewBase::getLocationOnScreen()
{
    ThrowIfDisposed();
    const Point aTopLeft = maViewForwarder.LogicToPixel(maViewForwarder.GetVisibleArea().TopLeft());
    return awt::Point(aTopLeft.X(), aTopLeft.Y());
}

// Both corners are mapped to the screen, and the window's origin cancels out in the subtraction.
awt::Size AccessibleDocumentViewBase::getSize()
{
    ThrowIfDisposed();
    const Rectangle aArea = maViewForwarder.GetVisibleArea();
    const Point aTopLeft = maViewForwarder.LogicToPixel(aArea.TopLeft());
    const Point aBottomRight = maViewForwarder.LogicToPixel(aArea.BottomRight());
    return awt::Size(aBottomRight.X() - aTopLeft.X(), aBottomRight.Y() - aTopLeft.Y());
}

void AccessibleDocumentViewBase::grabFocus()
{
    ThrowIfDisposed();
    // The window is not owned here and may be gone already, so the solar mutex is held across both
    // the IsAlive test and the focus call.
    SolarMutexGuard aGuard;
    if (mpWindow && ::Window::IsAlive(mpWindow))
        static_cast<::Window*>(mpWindow)->GrabFocus();
}

OUString AccessibleDocumentViewBase::getImplementationName()
{
    return u"AccessibleDocumentViewBase";
}

orv::Sequence<OUString> AccessibleDocumentViewBase::getSupportedServiceNames()
{
    ThrowIfDisposed();
    return AccessibleContextBase::getSupportedServiceNames();
}

// The base has no use for the controller's properties; AccessibleDrawDocumentView overrides this
// to react to some of them.
void AccessibleDocumentViewBase::propertyChange(const beans::PropertyChangeEvent&) {}

// Like the three handlers below, this drops a late event after disposal instead of throwing, and
// reports through the virtual ViewForwarderChanged.
void AccessibleDocumentViewBase::windowResized(const awt::WindowEvent&)
{
    if (!IsDisposed())
        ViewForwarderChanged(VISIBLE_AREA, &maViewForwarder);
}

// A move leaves the logical area alone, but the forwarder's screen positions include the window's
// origin, so they change with it.
void AccessibleDocumentViewBase::windowMoved(const awt::WindowEvent&)
{
    if (!IsDisposed())
        ViewForwarderChanged(VISIBLE_AREA, &maViewForwarder);
}

void AccessibleDocumentViewBase::windowShown(const lang::EventObject&)
{
    if (!IsDisposed())
        ViewForwarderChanged(VISIBLE_AREA, &maViewForwarder);
}

void AccessibleDocumentViewBase::windowHidden(const lang::EventObject&)
{
    if (!IsDisposed())
        ViewForwarderChanged(VISIBLE_AREA, &maViewForwarder);
}

void AccessibleDocumentViewBase::focusGained(const awt::FocusEvent& rEvent)
{
    ThrowIfDisposed();
    // Both sides are compared as XInterface, because one object can have different pointers for
    // its different interfaces. Events from any other source are ignored.
    if (rEvent.Source == orv::Reference<orv::XInterface>(mxWindow, orv::QUERY))
        OnFocusGained();
}

void AccessibleDocumentViewBase::focusLost(const awt::FocusEvent& rEvent)
{
    ThrowIfDisposed();
    if (rEvent.Source == orv::Reference<orv::XInterface>(mxWindow, orv::QUERY))
        OnFocusLost();
}

void AccessibleDocumentViewBase::disposing(const lang::EventObject& rEvent)
{
    ThrowIfDisposed();
    if (!rEvent.Source.is())
        return;
    // Losing either the model or the controller ends both connections. The call is virtual, so a
    // subclass also lets go of what it built on them, while this object itself is not disposed
    // here.
    if (rEvent.Source == orv::Reference<orv::XInterface>(mxModel, orv::QUERY) ||
        rEvent.Source == orv::Reference<orv::XInterface>(mxController, orv::QUERY))
        DisconnectListeners();
    else if (rEvent.Source == orv::Reference<orv::XInterface>(mxWindow, orv::QUERY))
        mxWindow.clear(); // the component window went with its window
}

void AccessibleDocumentViewBase::ViewForwarderChanged(ChangeType, const IAccessibleViewForwarder*)
{
}

// May run twice, first when the model or controller goes away and again from disposing(). Each
// removal is therefore guarded by a flag or reference that is cleared afterwards.
void AccessibleDocumentViewBase::DisconnectListeners()
{
    if (mbChildWindowLink)
    {
        // A destroyed window must not be called, so the link is removed only from a live one; the
        // flag is cleared either way.
        if (::Window* pWindow = maShapeTreeInfo.GetWindow(); pWindow && ::Window::IsAlive(pWindow))
            pWindow->RemoveEventListener(Link(this, LinkStubOnChildWindowEvent));
        mbChildWindowLink = false;
    }
    if (mxWindow.is())
    {
        mxWindow->removeWindowListener(this);
        mxWindow->removeFocusListener(this);
        mxWindow.clear();
    }
    orv::Reference<lang::XComponent> xModel(mxModel, orv::QUERY);
    if (xModel.is())
        xModel->removeEventListener(static_cast<awt::XWindowListener*>(this));
    if (mxController.is())
    {
        orv::Reference<beans::XPropertySet> xProps(mxController, orv::QUERY);
        if (xProps.is())
            xProps->removePropertyChangeListener(OUString(), this);
        orv::Reference<lang::XComponent> xController(mxController, orv::QUERY);
        if (xController.is())
            xController->removeEventListener(static_cast<awt::XWindowListener*>(this));
    }
    maShapeTreeInfo.SetControllerBroadcaster(nullptr);
    // The references are cleared only now because the removals above obtain their interfaces from
    // them.
    mxModel.clear();
    mxController.clear();
    maShapeTreeInfo.SetController(nullptr);
    maShapeTreeInfo.SetDocumentWindow(nullptr);
}

void AccessibleDocumentViewBase::disposing()
{
    // The listeners go first, so that the window, model and controller no longer call in while the
    // base class is being disposed.
    DisconnectListeners();
    AccessibleContextBase::disposing();
}

OUString AccessibleDocumentViewBase::CreateAccessibleName()
{
    return u"AccessibleDocumentViewBase";
}

// Only the first service name counts. A known drawing view gets a readable text, an unknown
// controller its raw service name, and one without service information or names the general text.
OUString AccessibleDocumentViewBase::CreateAccessibleDescription()
{
    orv::Reference<lang::XServiceInfo> xInfo(mxController, orv::QUERY);
    if (!xInfo.is())
        return u"Accessible Draw Document";
    const orv::Sequence<OUString> aNames = xInfo->getSupportedServiceNames();
    if (aNames.getLength() == 0)
        return u"Accessible Draw Document";
    if (aNames[0] == u"com.tav.quor.drawing.DrawingDocumentDrawView")
        return u"Draw Document";
    return aNames[0];
}
} // namespace accessibility
