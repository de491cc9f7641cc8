// A frame inside a container window it is given by `initialize` (the window as an argument, or
// the named value "ContainerWindow", and optionally "ParentFrame", its creator). A loaded
// component fills the container and follows its size; the frame lets go of the component when
// it is disposed, closed or when the container goes.
#include "childframe.hxx"
#include "framehelpers.hxx"

#include <awtbridge/orvhelper.hxx>
#include <guikit/event.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>

#include <com/tav/quor/awt/XWindow.hxx>
#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/frame/XComponentFrame.hxx>
#include <com/tav/quor/frame/XComponentLoader.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/frame/XFrameLoader.hxx>
#include <com/tav/quor/frame/XLoadEventListener.hxx>
#include <com/tav/quor/frame/XWindowFrame.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/util/XCloseable.hxx>
#include <cppo/exception.hxx>
#include <cppo/implbase.hxx>
#include <cppo/supportsservice.hxx>
#include <rtl/ref.hxx>

#include <vector>

namespace desktop
{
namespace
{
namespace orv = com::tav::quor::orv;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace util = com::tav::quor::util;
using rtl::OUString;

// From `initialize` to dispose() m_pContainer is set, and that pointer is the frame's sign of
// life: without it nothing is loaded, fitted or reported active. The container belongs to whoever
// gave it; the component belongs to the frame, which disposes it.
class ChildFrame
    : public TreeFrame<ListenedFrame<cppo::WeakImplHelper<
          frame::XWindowFrame, frame::XComponentFrame, frame::XComponentLoader, lang::XComponent,
          util::XCloseable, lang::XInitialization, lang::XServiceInfo, frame::XFrameTree>>>
{
public:
    explicit ChildFrame(const orv::Reference<orv::XComponentContext>& xContext)
        : m_xContext(xContext)
    {
    }

    ~ChildFrame() override
    {
        // A frame let go of without being disposed must not be told of its window's end.
        SolarMutexGuard aGuard;
        if (m_pContainer)
            m_pContainer->RemoveEventListener(Link(this, &ChildFrame::containerEvent));
    }

    void initialize(const orv::Sequence<orv::Any>& rArguments) override
    {
        SolarMutexGuard aGuard;
        orv::Reference<awt::XWindow> xContainer;
        // The window may come bare or inside a named value. The last window found wins, and
        // arguments of other types or names are passed over.
        for (const orv::Any& rArgument : rArguments)
        {
            beans::NamedValue aValue;
            if (rArgument >>= xContainer)
                continue;
            if (!(rArgument >>= aValue))
                continue;
            if (aValue.Name == u"ContainerWindow")
                aValue.Value >>= xContainer;
            else if (aValue.Name == u"ParentFrame")
                m_xCreator.set(aValue.Value, orv::QUERY);
        }
        ::Window* pContainer = ZAVOrvHelper::GetWindow(xContainer);
        // Tested before a window member is set: an argument list without a window and a second
        // `initialize` both throw, and in the second case the first container stays with its
        // listener.
        if (!pContainer || m_pContainer)
            throw lang::IllegalArgumentException(u"a frame needs one container window",
                                                 static_cast<cppo::OWeakObject*>(this), 0);
        m_xContainer = xContainer;
        m_pContainer = pContainer;
        // The link carries a bare pointer to this frame and holds no reference, so both the
        // destructor and dispose() have to take the listener off again.
        m_pContainer->AddEventListener(Link(this, &ChildFrame::containerEvent));
    }

    // XFrame
    orv::Reference<frame::XController> getController() override { return m_xController; }
    bool isActive() override
    {
        SolarMutexGuard aGuard;
        return m_pContainer && m_pContainer->HasChildPathFocus();
    }
    void addFrameActionListener(const orv::Reference<frame::XFrameActionListener>&) override {}
    void removeFrameActionListener(const orv::Reference<frame::XFrameActionListener>&) override {}
    // XWindowFrame
    orv::Reference<awt::XWindow> getContainerWindow() override { return m_xContainer; }
    orv::Reference<orv::XInterface> getCreator() override { return m_xCreator; }
    bool isTop() override { return false; }

    // The loader's way back into the frame: loadComponentFromURL learns from m_xController whether
    // this was called. A component set earlier is not disposed here; loadComponentFromURL does
    // that beforehand.
    bool setComponent(const orv::Reference<awt::XWindow>& xWindow,
                      const orv::Reference<frame::XController>& xController) override
    {
        SolarMutexGuard aGuard;
        m_xController = xController;
        m_pComponent = ZAVOrvHelper::GetWindow(xWindow);
        fit();
        return true;
    }

    // XComponentLoader: the component of a ".component:" URL, replacing the one shown.
    orv::Reference<lang::XComponent>
    loadComponentFromURL(const OUString& rURL, const OUString&, sal_Int32,
                         const orv::Sequence<beans::PropertyValue>& rArgs) override
    {
        SolarMutexGuard aGuard;
        if (!m_pContainer)
            return {};
        requireComponentURL(rURL, static_cast<cppo::OWeakObject*>(this));
        releaseComponent();
        // releaseComponent has cleared m_xController, so a controller found here comes from this
        // load. A loader that reports success without setting one counts as a failure, and
        // whatever it left behind is released.
        if (!loadComponentInto(m_xContext, this, rURL, rArgs) || !m_xController.is())
        {
            releaseComponent();
            return {};
        }
        fit();
        return this;
    }

    // XComponent, XCloseable
    void dispose() override
    {
        // Disposing the component or telling the listeners may drop the last reference others
        // hold; this one keeps the object until the function has ended.
        const rtl::Reference<ChildFrame> xKeep(this);
        {
            SolarMutexGuard aGuard;
            releaseComponent();
            if (m_pContainer)
                m_pContainer->RemoveEventListener(Link(this, &ChildFrame::containerEvent));
            m_pContainer = nullptr;
            m_xContainer.clear();
            // A frame that went is no longer found by its name.
            setName(OUString());
        }
        // Told after the block, when this function's guard is gone and the members are cleared, so
        // a listener that asks the frame finds it already empty.
        this->tellDisposed(static_cast<cppo::OWeakObject*>(this));
    }

    OUString getImplementationName() override { return CHILD_FRAME_IMPLEMENTATION_NAME; }
    bool supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> getSupportedServiceNames() override
    {
        return {OUString(CHILD_FRAME_SERVICE_NAME)};
    }

private:
    // The component's window may be destroyed without the frame being told, hence the IsAlive test
    // before the bare pointer is used. With a container of 800 by 600 output pixels the component
    // is put at 0,0 with 800 by 600.
    void fit()
    {
        if (m_pContainer && m_pComponent && ::Window::IsAlive(m_pComponent))
        {
            m_pComponent->SetPosSizePixel(Point(), m_pContainer->GetOutputSizePixel());
            m_pComponent->Show();
        }
    }
    void releaseComponent()
    {
        const orv::Reference<lang::XComponent> xComponent(m_xController, orv::QUERY);
        // The members are emptied before dispose() runs, because a component may call back into
        // its frame while it goes; the local reference keeps it alive until then.
        m_xController.clear();
        m_pComponent = nullptr;
        try
        {
            if (xComponent.is())
                xComponent->dispose();
        }
        catch (const orv::RuntimeException&)
        {
            // A component that is gone already has nothing left to let go.
            cppo::logDroppedException();
        }
    }
    static long containerEvent(void* pThis, void* pData)
    {
        // A dying container takes the same way as an explicit dispose(), so the bare pointer is
        // dropped before it can dangle.
        auto* pSelf = static_cast<ChildFrame*>(pThis);
        const sal_uInt32 nId = static_cast<VclWindowEvent*>(pData)->GetId();
        if (nId == VCLEVENT_WINDOW_RESIZE)
            pSelf->fit();
        else if (nId == VCLEVENT_OBJECT_DYING)
            pSelf->dispose();
        return 0;
    }

    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<orv::XInterface> m_xCreator;
    orv::Reference<awt::XWindow> m_xContainer;
    ::Window* m_pContainer = nullptr;
    ::Window* m_pComponent = nullptr;
    orv::Reference<frame::XController> m_xController;
};
} // namespace

orv::Reference<orv::XInterface>
createChildFrame(const orv::Reference<orv::XComponentContext>& xContext)
{
    // XInterface is reachable along several bases, so the cast names one path. The reference
    // returned is the first owner of the new object.
    return static_cast<frame::XWindowFrame*>(new ChildFrame(xContext));
}
} // namespace desktop
