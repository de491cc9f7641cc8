// The pane hider: the side panes of the document window hidden when a show starts in it and the
// saved configuration restored at its end.

#include <slideshow/showpanehider.hxx>

#include <slideshow/slideshowimpl.hxx>

#include <framework/frameworkhelper.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/viewshellbase.hxx>

#include <cppo/exception.hxx>
#include <com/tav/quor/drawing/framework/AnchorBindingMode.hxx>
#include <com/tav/quor/drawing/framework/XControllerManager.hxx>
#include <com/tav/quor/drawing/framework/XResourceId.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>

namespace orv = com::tav::quor::orv;
namespace dfw = com::tav::quor::drawing::framework;
namespace frame = com::tav::quor::frame;
using qd::framework::FrameworkHelper;

namespace qd
{
// Hides the side panes for the lifetime of the object: the constructor saves the requested
// configuration, asks for each pane but the centre one to be deactivated and waits for the
// framework, and the destructor hands the saved configuration back. This constructor only gathers
// the arguments for the other one; a missing controller counts as full screen, so nothing is
// hidden then. The two references are the only state, and the destructor acts only when both are
// set.
ShowPaneHider::ShowPaneHider(const ViewShell& rViewShell, SlideshowImpl* pController)
    : ShowPaneHider(rViewShell.GetViewShellBase().GetController(),
                    !pController || pController->showsFullScreen(),
                    [&rViewShell]
                    { FrameworkHelper::Instance(rViewShell.GetViewShellBase())->WaitForUpdate(); })
{
}

ShowPaneHider::ShowPaneHider(const orv::Reference<frame::XController>& xFrameController,
                             bool bFullScreen, const std::function<void()>& aWaitForUpdate)
{
    // Leaves both references empty, which makes the destructor do nothing.
    if (bFullScreen)
        return;
    try
    {
        const orv::Reference<dfw::XControllerManager> xManager(xFrameController, orv::QUERY);
        if (xManager.is())
            mxConfigurationController = xManager->getConfigurationController();
        if (!mxConfigurationController.is())
            return;
        // Fetched before the first pane is deactivated, since this is what the destructor
        // restores.
        mxConfiguration = mxConfigurationController->getRequestedConfiguration();
        if (!mxConfiguration.is())
            return;
        const orv::Sequence<orv::Reference<dfw::XResourceId>> aPanes =
            mxConfiguration->getResources({}, FrameworkHelper::PaneUrlPrefix,
                                          dfw::AnchorBindingMode_DIRECT);
        // The centre pane stays because it is the one pane that must remain in the window. The
        // others are only requested to go; the wait below lets the framework carry that out.
        for (const auto& xPane : aPanes)
            if (xPane->getResourceURL() != FrameworkHelper::CenterPaneUrl)
                mxConfigurationController->requestResourceDeactivation(xPane);
    }
    catch (const orv::RuntimeException&)
    {
        // panes not yet hidden stay; what was saved is restored at the end
        cppo::logDroppedException();
    }
    // Reached after an exception as well, as some panes may have been deactivated before it. The
    // early returns above skip the wait because nothing was requested.
    aWaitForUpdate();
}

ShowPaneHider::~ShowPaneHider()
{
    if (!mxConfiguration.is() || !mxConfigurationController.is())
        return;
    try
    {
        mxConfigurationController->restoreConfiguration(mxConfiguration);
    }
    catch (const com::tav::quor::lang::DisposedException&)
    {
        // the frame has gone; there are no panes to restore
        cppo::logDroppedException();
    }
}
} // namespace qd
