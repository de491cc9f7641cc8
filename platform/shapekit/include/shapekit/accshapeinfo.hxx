// What accessible shapes know of where they are shown: the view forwarder that maps the
// drawing's logical coordinates to screen pixels, the description of the view they belong to
// (document window, controller, drawing view, window, forwarder) and a shape's own place in
// its parent.

#pragma once

#include <basetools/gen.hxx>
#include <orv/Reference.hxx>

#include <com/tav/quor/accessibility/XAccessible.hxx>
#include <com/tav/quor/accessibility/XAccessibleComponent.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/orv/XInterface.hxx>

class QdrView;
class Window;

namespace accessibility
{
/** Converts between a drawing's logical coordinates and absolute screen pixels for one
    window of a drawing view. */
class IAccessibleViewForwarder
{
public:
    virtual ~IAccessibleViewForwarder() = default;
    virtual bool IsValid() const = 0;
    /** The logical area the window shows. */
    virtual Rectangle GetVisibleArea() const = 0;
    /** A logical point as an absolute screen pixel. */
    virtual Point LogicToPixel(const Point& rPoint) const = 0;
    virtual Size LogicToPixel(const Size& rSize) const = 0;
    virtual Point PixelToLogic(const Point& rPoint) const = 0;
    virtual Size PixelToLogic(const Size& rSize) const = 0;
};

class IAccessibleViewForwarderListener
{
public:
    enum ChangeType
    {
        TRANSFORMATION = 0,
        VISIBLE_AREA = 1,
        STATE = 2
    };
    virtual void ViewForwarderChanged(ChangeType eKind,
                                      const IAccessibleViewForwarder* pForwarder) = 0;

protected:
    ~IAccessibleViewForwarderListener() = default;
};

/** The shared description of a view for the accessible shapes shown in it; copied by value. */
class AccessibleShapeTreeInfo
{
public:
    void SetDocumentWindow(
        const com::tav::quor::orv::Reference<com::tav::quor::accessibility::XAccessibleComponent>&
            rxWindow)
    {
        mxDocumentWindow = rxWindow;
    }
    const com::tav::quor::orv::Reference<com::tav::quor::accessibility::XAccessibleComponent>&
    GetDocumentWindow() const
    {
        return mxDocumentWindow;
    }
    void SetControllerBroadcaster(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& rx)
    {
        mxModelBroadcaster = rx;
    }
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>&
    GetControllerBroadcaster() const
    {
        return mxModelBroadcaster;
    }
    void SetController(const com::tav::quor::orv::Reference<com::tav::quor::frame::XController>& rx)
    {
        mxController = rx;
    }
    const com::tav::quor::orv::Reference<com::tav::quor::frame::XController>& GetController() const
    {
        return mxController;
    }
    void SetQdrView(QdrView* pView) { mpView = pView; }
    QdrView* GetQdrView() const { return mpView; }
    void SetWindow(::Window* pWindow) { mpWindow = pWindow; }
    ::Window* GetWindow() const { return mpWindow; }
    void SetViewForwarder(const IAccessibleViewForwarder* pForwarder) { mpForwarder = pForwarder; }
    const IAccessibleViewForwarder* GetViewForwarder() const { return mpForwarder; }

private:
    com::tav::quor::orv::Reference<com::tav::quor::accessibility::XAccessibleComponent>
        mxDocumentWindow;
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> mxModelBroadcaster;
    com::tav::quor::orv::Reference<com::tav::quor::frame::XController> mxController;
    QdrView* mpView = nullptr;
    ::Window* mpWindow = nullptr;
    const IAccessibleViewForwarder* mpForwarder = nullptr;
};

/** A shape, the accessible parent it is shown in and its index there. */
struct AccessibleShapeInfo
{
    AccessibleShapeInfo(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& rx,
        const com::tav::quor::orv::Reference<com::tav::quor::accessibility::XAccessible>& rxParent,
        sal_Int32 nIndex = -1)
        : mxShape(rx), mxParent(rxParent), mnIndexInParent(nIndex)
    {
    }
    com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape> mxShape;
    com::tav::quor::orv::Reference<com::tav::quor::accessibility::XAccessible> mxParent;
    sal_Int32 mnIndexInParent;
};
} // namespace accessibility
