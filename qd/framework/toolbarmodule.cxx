// The tool bar module: a tool bar manager lock taken at each update's start and handed over at its
// end to the new main view shell.

#include <framework/toolbarmodule.hxx>

#include <controller/drawcontroller.hxx>
#include <view/view.hxx>
#include <viewshell/toolbarmanager.hxx>
#include <viewshell/viewshellbase.hxx>
#include <framework/frameworkhelper.hxx>

#include <com/tav/quor/drawing/framework/AnchorBindingMode.hxx>
#include <com/tav/quor/drawing/framework/ConfigurationChangeEvent.hxx>
#include <com/tav/quor/drawing/framework/XConfigurationControllerBroadcaster.hxx>
#include <com/tav/quor/drawing/framework/XControllerManager.hxx>
#include <cppo/tunnel.hxx>

namespace qd::framework
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace frame = com::tav::quor::frame;
namespace dfw = com::tav::quor::drawing::framework;

namespace
{
// One listener serves four registrations, and the switch in notifyConfigurationChange relies on
// these values to tell them apart. None may be -1, the value nKind keeps when an event carries no
// number.
enum EventKind : sal_Int32
{
    UpdateStart = 0,
    UpdateEnd = 1,
    ResourceActivationRequested = 2,
    ResourceDeactivationRequested = 3
};
} // namespace

// Without a broadcaster the module stays unregistered and never locks the tool bars. mpBase is a
// plain pointer that may be null; the update handlers test it before use.
ToolBarModule::ToolBarModule(const orv::Reference<frame::XController>& rxController)
    : WeakComponentImplHelper(m_aMutex)
{
    mpBase = DrawController::ViewShellBaseOf(rxController);
    const orv::Reference<dfw::XControllerManager> xManager(rxController, orv::QUERY);
    if (xManager.is())
        mxConfigurationController = xManager->getConfigurationController();
    const orv::Reference<dfw::XConfigurationControllerBroadcaster> xBroadcaster(
        mxConfigurationController, orv::QUERY);
    if (!xBroadcaster.is())
        return;
    xBroadcaster->addConfigurationChangeListener(
        this, FrameworkHelper::ConfigurationUpdateStartEvent, orv::Any(sal_Int32(UpdateStart)));
    xBroadcaster->addConfigurationChangeListener(this, FrameworkHelper::ConfigurationUpdateEndEvent,
                                                 orv::Any(sal_Int32(UpdateEnd)));
    xBroadcaster->addConfigurationChangeListener(this,
                                                 FrameworkHelper::ResourceActivationRequestedEvent,
                                                 orv::Any(sal_Int32(ResourceActivationRequested)));
    xBroadcaster->addConfigurationChangeListener(
        this, FrameworkHelper::ResourceDeactivationRequestEvent,
        orv::Any(sal_Int32(ResourceDeactivationRequested)));
}

ToolBarModule::~ToolBarModule() = default;

void ToolBarModule::disposing()
{
    const orv::Reference<dfw::XConfigurationControllerBroadcaster> xBroadcaster(
        mxConfigurationController, orv::QUERY);
    // The broadcaster was fetched first because the reference is needed for the query. Clearing it
    // before the removal makes notifyConfigurationChange return at once for an event that still
    // arrives.
    mxConfigurationController.clear();
    if (xBroadcaster.is())
        xBroadcaster->removeConfigurationChangeListener(this);
}

void ToolBarModule::disposing(const lang::EventObject& rEvent)
{
    // Both sides are compared as XInterface, the interface that UNO defines for testing whether
    // two references mean the same object.
    if (!mxConfigurationController.is() ||
        rEvent.Source != orv::Reference<orv::XInterface>(mxConfigurationController, orv::QUERY))
        return;
    // With the reference gone, the disposing() that dispose() leads to has no broadcaster to
    // unregister from.
    mxConfigurationController.clear();
    dispose();
}

void ToolBarModule::notifyConfigurationChange(const dfw::ConfigurationChangeEvent& rEvent)
{
    if (!mxConfigurationController.is())
        return;
    sal_Int32 nKind = -1;
    rEvent.UserData >>= nKind;
    switch (nKind)
    {
    case UpdateStart:
        if (mpBase)
        {
            const std::shared_ptr<ToolBarManager> pManager = mpBase->GetToolBarManager();
            if (!pManager)
                break;
            // The new lock is taken before the old one goes, so the manager stays locked.
            auto pLock = std::make_unique<ToolBarManager::UpdateLock>(pManager);
            mpToolBarManagerLock = std::move(pLock);
            pManager->HoldShellStackLock();
        }
        break;
    case UpdateEnd:
        HandleUpdateEnd();
        break;
    case ResourceActivationRequested:
    case ResourceDeactivationRequested:
        // Remembers that the main view changes, for HandleUpdateEnd to act on. A switch usually
        // brings two requests, one for the old view and one for the new, yet a single flag gives
        // one notification of the tool bar manager. A view in a side pane, such as the slide
        // sorter on the left, isn't bound directly to the center pane and leaves the flag alone.
        if (!mbMainViewSwitchUpdatePending && rEvent.ResourceId.is() &&
            rEvent.ResourceId->getResourceURL().startsWith(FrameworkHelper::ViewUrlPrefix) &&
            rEvent.ResourceId->isBoundToURL(FrameworkHelper::CenterPaneUrl,
                                            dfw::AnchorBindingMode_DIRECT))
            mbMainViewSwitchUpdatePending = true;
        break;
    default:
        break;
    }
}

// Tells the tool bar manager about a new main view shell while the lock is still held, then lets
// go. Releasing the lock first would let the manager update for the old shell. When no main view
// was requested, only the lock goes; if none is held, the reset does nothing.
void ToolBarModule::HandleUpdateEnd()
{
    if (mbMainViewSwitchUpdatePending && mpBase)
    {
        mbMainViewSwitchUpdatePending = false;
        if (const std::shared_ptr<ToolBarManager> pManager = mpBase->GetToolBarManager())
        {
            // Asked for only now, at the end of the update, when the center pane holds the shell
            // that the update put there.
            const std::shared_ptr<ViewShell> pMain =
                FrameworkHelper::Instance(*mpBase)->GetViewShell(FrameworkHelper::CenterPaneUrl);
            if (pMain)
            {
                // The shell is announced before its selection, so the manager already knows the
                // shell that the selection belongs to. A shell without a view has no selection to
                // report.
                pManager->OnMainViewShellChanged(*pMain);
                if (const View* pView = pMain->GetView())
                    pManager->SelectionHasChanged(*pMain, *pView);
            }
            else
                pManager->OnMainViewShellChanged(ViewShell::ST_NONE);
            // Also runs when no main view shell is left, and still under the lock, so the removals
            // fall into the same single update as the shell change.
            pManager->ApplyRemovals();
        }
    }
    // The manager's pending update runs once now.
    mpToolBarManagerLock.reset();
}
} // namespace qd::framework
