// The accessible object of a document view's content window (the root assistive technology
// sees for a drawing, slide, notes, handout or outline view) and the view forwarder that maps
// the drawing's logical coordinates of that window to absolute screen pixels.

#pragma once

#include <shapekit/accshapeinfo.hxx>
#include <shapekit/acccontextbase.hxx>

#include <com/tav/quor/awt/XFocusListener.hxx>
#include <com/tav/quor/awt/XWindow.hxx>
#include <com/tav/quor/awt/XWindowListener.hxx>
#include <com/tav/quor/beans/XPropertyChangeListener.hxx>
#include <com/tav/quor/frame/XModel.hxx>

class OutputDevice;

namespace qd
{
class ViewShell;
class Window;
} // namespace qd

namespace accessibility
{
/** One window of a drawing view: logical coordinates to absolute screen pixels. */
class AccessibleViewForwarder : public IAccessibleViewForwarder
{
public:
    AccessibleViewForwarder(QdrView* pView, ::Window& rWindow);
    bool IsValid() const override { return true; }
    Rectangle GetVisibleArea() const override;
    Point LogicToPixel(const Point& rPoint) const override;
    Size LogicToPixel(const Size& rSize) const override;
    Point PixelToLogic(const Point& rPoint) const override;
    Size PixelToLogic(const Size& rSize) const override;

private:
    // The view's window this forwarder serves; none once the view has no output device.
    OutputDevice* paintWindow() const;

    QdrView* mpView;
    ::Window& mrWindow;
};

/** The base of the draw and outline document views: role DOCUMENT, bounds from the visible
    area, the embedded object window shown in the content window as its only own child, and
    listeners at the window, the model and the controller, which Init registers and
    DisconnectListeners (or the model's or controller's disposal) removes. */
class AccessibleDocumentViewBase : public AccessibleContextBase,
                                   public AccessibleComponentBase,
                                   public AccessibleSelectionBase,
                                   public IAccessibleViewForwarderListener,
                                   public com::tav::quor::beans::XPropertyChangeListener,
                                   public com::tav::quor::awt::XWindowListener,
                                   public com::tav::quor::awt::XFocusListener
{
public:
    AccessibleDocumentViewBase(
        qd::Window* pContentWindow, qd::ViewShell* pViewShell,
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XController>& rxController,
        const XAccessibleRef& rxParent);
    ~AccessibleDocumentViewBase() override;

    virtual void Init();
    void SetEmbeddedObjectChild(const XAccessibleRef& rxChild);

    com::tav::quor::orv::Any SAL_CALL
    queryInterface(const com::tav::quor::orv::Type& rType) override;
    void SAL_CALL acquire() noexcept override { AccessibleContextBase::acquire(); }
    void SAL_CALL release() noexcept override { AccessibleContextBase::release(); }
    com::tav::quor::orv::Sequence<com::tav::quor::orv::Type> SAL_CALL getTypes() override;

    // XAccessibleContext
    sal_Int32 SAL_CALL getAccessibleChildCount() override;
    XAccessibleRef SAL_CALL getAccessibleChild(sal_Int32 nIndex) override;
    // XAccessibleComponent
    XAccessibleRef SAL_CALL getAccessibleAtPoint(const com::tav::quor::awt::Point& rPoint) override;
    com::tav::quor::awt::Rectangle SAL_CALL getBounds() override;
    com::tav::quor::awt::Point SAL_CALL getLocation() override;
    com::tav::quor::awt::Point SAL_CALL getLocationOnScreen() override;
    com::tav::quor::awt::Size SAL_CALL getSize() override;
    void SAL_CALL grabFocus() override;
    // XServiceInfo
    rtl::OUString SAL_CALL getImplementationName() override;
    com::tav::quor::orv::Sequence<rtl::OUString> SAL_CALL getSupportedServiceNames() override;

    // XPropertyChangeListener: the controller's view properties
    void SAL_CALL propertyChange(const com::tav::quor::beans::PropertyChangeEvent& rEvent) override;
    // XWindowListener
    void SAL_CALL windowResized(const com::tav::quor::awt::WindowEvent& rEvent) override;
    void SAL_CALL windowMoved(const com::tav::quor::awt::WindowEvent& rEvent) override;
    void SAL_CALL windowShown(const com::tav::quor::lang::EventObject& rEvent) override;
    void SAL_CALL windowHidden(const com::tav::quor::lang::EventObject& rEvent) override;
    // XFocusListener
    void SAL_CALL focusGained(const com::tav::quor::awt::FocusEvent& rEvent) override;
    void SAL_CALL focusLost(const com::tav::quor::awt::FocusEvent& rEvent) override;
    // XEventListener: the model, the controller or the window going away
    void SAL_CALL disposing(const com::tav::quor::lang::EventObject& rEvent) override;

    void ViewForwarderChanged(ChangeType eKind,
                              const IAccessibleViewForwarder* pForwarder) override;

protected:
    void disposing() override;
    rtl::OUString CreateAccessibleName() override;
    rtl::OUString CreateAccessibleDescription() override;
    virtual void OnFocusGained() {}
    virtual void OnFocusLost() {}
    virtual void DisconnectListeners();

    com::tav::quor::accessibility::XAccessibleContext& SelectionContext() override { return *this; }
    bool IsChildSelected(sal_Int32) override { return false; }
    void SelectChild(sal_Int32, bool) override {}

    const com::tav::quor::orv::Reference<com::tav::quor::frame::XController>& Controller() const
    {
        return mxController;
    }
    AccessibleShapeTreeInfo& ShapeTreeInfo() { return maShapeTreeInfo; }
    const AccessibleViewForwarder& ViewForwarder() const { return maViewForwarder; }
    qd::Window* ContentWindow() const { return mpWindow; }

private:
    long OnChildWindowEvent(void* pEvent);
    static long LinkStubOnChildWindowEvent(void* pThis, void* pEvent);
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> self();
    void scanEmbeddedObjectChildren();

    qd::Window* mpWindow;
    com::tav::quor::orv::Reference<com::tav::quor::awt::XWindow> mxWindow;
    com::tav::quor::orv::Reference<com::tav::quor::frame::XController> mxController;
    com::tav::quor::orv::Reference<com::tav::quor::frame::XModel> mxModel;
    AccessibleShapeTreeInfo maShapeTreeInfo;
    AccessibleViewForwarder maViewForwarder;
    XAccessibleRef mxEmbeddedObjectChild;
    bool mbChildWindowLink = false;
};
} // namespace accessibility
