// The view shell wrapper: a view shell as a framework view, resized with its pane window and moved
// to another pane on request.

#include <framework/viewshellwrapper.hxx>

#include <viewshell/viewshell.hxx>

#include <awtbridge/orvhelper.hxx>
#include <com/tav/quor/drawing/framework/XPane.hxx>
#include <cppo/tunnel.hxx>
#include <guikit/svapp.hxx>

namespace qd::framework
{
namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace lang = com::tav::quor::lang;
namespace dfw = com::tav::quor::drawing::framework;

// Binds a shared view shell to one pane window at a time and turns that window's resize and show
// events into Resize calls on the shell. mxWindow is the window the wrapper is registered with:
// Listen stores it and registers, StopListening deregisters and clears it. Relocation leaves the
// old window first, moves the shell into the new pane's window, then registers there. Once
// disposed, the wrapper holds no shell and window events do nothing.
ViewShellWrapper::ViewShellWrapper(const std::shared_ptr<ViewShell>& pViewShell,
                                   const orv::Reference<dfw::XResourceId>& rxViewId,
                                   const orv::Reference<awt::XWindow>& rxWindow)
    : WeakComponentImplHelper(m_aMutex), mpViewShell(pViewShell), mxViewId(rxViewId)
{
    if (rxWindow.is())
    {
        Listen(rxWindow);
        if (mpViewShell)
            mpViewShell->Resize();
    }
}

ViewShellWrapper::~ViewShellWrapper() = default;

void ViewShellWrapper::disposing()
{
    // Comes first, while mxWindow still names the window to deregister from. After the reset
    // GetViewShell returns null and relocateToAnchor refuses.
    StopListening();
    mpViewShell.reset();
}

const orv::Sequence<sal_Int8>& ViewShellWrapper::getOrvTunnelImplementationId()
{
    // Made once; two first callers under the toolkit's mutex cannot make two ids.
    static const orv::Sequence<sal_Int8> s_aId = []
    {
        SolarMutexGuard aGuard;
        return cppo::createTunnelId();
    }();
    return s_aId;
}

sal_Int64 ViewShellWrapper::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    return cppo::getSomethingImpl(rId, this);
}

orv::Reference<dfw::XResourceId> ViewShellWrapper::getResourceId()
{
    return mxViewId;
}

bool ViewShellWrapper::relocateToAnchor(const orv::Reference<dfw::XResource>& xResource)
{
    const orv::Reference<dfw::XPane> xPane(xResource, orv::QUERY);
    if (!xPane.is())
        return false;
    StopListening();
    if (!mpViewShell)
        return false;
    const orv::Reference<awt::XWindow> xWindow = xPane->getWindow();
    ::Window* pWindow = ZAVOrvHelper::GetWindow(xWindow);
    if (!pWindow)
        return false;
    if (!mpViewShell->MoveToParentWindow(pWindow))
        return false;
    Listen(xWindow);
    // The new window may already have its final size and send no resize event, so the shell is
    // fitted here.
    mpViewShell->Resize();
    return true;
}

void ViewShellWrapper::windowResized(const awt::WindowEvent&)
{
    if (mpViewShell)
        mpViewShell->Resize();
}

void ViewShellWrapper::windowShown(const lang::EventObject&)
{
    if (mpViewShell)
        mpViewShell->Resize();
}

void ViewShellWrapper::disposing(const lang::EventObject& rEvent)
{
    // The dying window is only forgotten and the view shell is kept. A later StopListening then
    // finds no window to deregister from.
    if (mxWindow.is() && rEvent.Source == mxWindow)
        mxWindow.clear();
}

void ViewShellWrapper::Listen(const orv::Reference<awt::XWindow>& rxWindow)
{
    mxWindow = rxWindow;
    if (mxWindow.is())
        mxWindow->addWindowListener(this);
}

void ViewShellWrapper::StopListening()
{
    if (mxWindow.is())
        mxWindow->removeWindowListener(this);
    mxWindow.clear();
}
} // namespace qd::framework
