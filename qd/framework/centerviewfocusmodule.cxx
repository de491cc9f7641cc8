// The focus module: after each configuration update the new main view's shell goes to the top of
// the shell stack.

#include <framework/centerviewfocusmodule.hxx>

#include <controller/drawcontroller.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/viewshellmanager.hxx>
#include <framework/frameworkhelper.hxx>

#include <com/tav/quor/drawing/framework/ConfigurationChangeEvent.hxx>
#include <com/tav/quor/drawing/framework/XConfiguration.hxx>
#include <com/tav/quor/drawing/framework/XConfigurationControllerBroadcaster.hxx>
#include <com/tav/quor/drawing/framework/XControllerManager.hxx>
#include <com/tav/quor/drawing/framework/XView.hxx>
#include <cppo/tunnel.hxx>

namespace qd::framework
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace frame = com::tav::quor::frame;
namespace dfw = com::tav::quor::drawing::framework;

// Listens to the configuration controller and works in two steps. The activation of a resource
// whose URL has the view prefix only sets a flag; the end of the configuration update clears that
// flag and looks up the view in the center pane, whose shell then goes on top. A module that finds
// no broadcaster or no base at construction stays invalid and ignores events. Both disposing
// methods bring it back to that state, one when the module itself goes, the other when the
// controller does.
CenterViewFocusModule::CenterViewFocusModule(const orv::Reference<frame::XController>& rxController)
    : WeakComponentImplHelper(m_aMutex)
{
    const orv::Reference<dfw::XControllerManager> xManager(rxController, orv::QUERY);
    if (xManager.is())
        mxConfigurationController = xManager->getConfigurationController();
    mpBase = DrawController::ViewShellBaseOf(rxController);
    const orv::Reference<dfw::XConfigurationControllerBroadcaster> xBroadcaster(
        mxConfigurationController, orv::QUERY);
    if (!xBroadcaster.is() || !mpBase)
        return;
    // Set before registering, so that an event arriving during the calls below is not thrown away.
    mbValid = true;
    xBroadcaster->addConfigurationChangeListener(this, FrameworkHelper::ConfigurationUpdateEndEvent,
                                                 orv::Any());
    xBroadcaster->addConfigurationChangeListener(this, FrameworkHelper::ResourceActivationEvent,
                                                 orv::Any());
}

CenterViewFocusModule::~CenterViewFocusModule() = default;

void CenterViewFocusModule::disposing()
{
    // The broadcaster is got from mxConfigurationController, so this has to come before that
    // reference is cleared.
    const orv::Reference<dfw::XConfigurationControllerBroadcaster> xBroadcaster(
        mxConfigurationController, orv::QUERY);
    if (xBroadcaster.is())
        xBroadcaster->removeConfigurationChangeListener(this);
    mbValid = false;
    mxConfigurationController.clear();
    mpBase = nullptr;
}

void CenterViewFocusModule::notifyConfigurationChange(const dfw::ConfigurationChangeEvent& rEvent)
{
    if (!mbValid)
        return;
    if (rEvent.Type == FrameworkHelper::ResourceActivationEvent)
    {
        // Any view counts, also one of a side pane: the center view then goes on top again.
        if (rEvent.ResourceId.is() &&
            rEvent.ResourceId->getResourceURL().startsWith(FrameworkHelper::ViewUrlPrefix))
            mbNewViewCreated = true;
    }
    else if (rEvent.Type == FrameworkHelper::ConfigurationUpdateEndEvent)
    {
        if (mbNewViewCreated)
        {
            // Cleared before the call, so that an activation reported while HandleNewView() runs
            // is kept for the next update end. Several activations within one update lead to a
            // single move.
            mbNewViewCreated = false;
            HandleNewView(rEvent.Configuration);
        }
    }
}

void CenterViewFocusModule::HandleNewView(
    const orv::Reference<dfw::XConfiguration>& rxConfiguration)
{
    if (!rxConfiguration.is() || !mxConfigurationController.is() || !mpBase)
        return;
    const orv::Sequence<orv::Reference<dfw::XResourceId>> aViewIds(rxConfiguration->getResources(
        FrameworkHelper::CreateResourceId(FrameworkHelper::CenterPaneUrl),
        FrameworkHelper::ViewUrlPrefix, dfw::AnchorBindingMode_DIRECT));
    if (aViewIds.getLength() == 0)
        return;
    // Should the pane hold more than one view, the first id returned decides; Configuration
    // returns ids in the order of its set.
    const orv::Reference<dfw::XView> xView(mxConfigurationController->getResource(aViewIds[0]),
                                           orv::QUERY);
    const std::shared_ptr<ViewShell> pViewShell = FrameworkHelper::GetViewShellOfView(xView);
    if (pViewShell && mpBase->GetViewShellManager())
        mpBase->GetViewShellManager()->MoveToTop(*pViewShell);
}

void CenterViewFocusModule::disposing(const lang::EventObject& rEvent)
{
    // With the reference cleared here, a later disposing() of the module finds no broadcaster and
    // does not call the controller that has gone; ConfigurationController throws from
    // removeConfigurationChangeListener() once it is disposed.
    if (mxConfigurationController.is() && rEvent.Source == mxConfigurationController)
    {
        mbValid = false;
        mxConfigurationController.clear();
        mpBase = nullptr;
    }
}
} // namespace qd::framework
