// The side pane manager: the resource shown with the main views that want it, and the user's choice
// remembered per main view.

#include <framework/resourcemanager.hxx>

#include <framework/configurationcontroller.hxx>
#include <controller/drawcontroller.hxx>
#include <framework/frameworkhelper.hxx>

#include <com/tav/quor/drawing/framework/ConfigurationChangeEvent.hxx>
#include <com/tav/quor/drawing/framework/XConfiguration.hxx>
#include <com/tav/quor/drawing/framework/XConfigurationControllerBroadcaster.hxx>
#include <com/tav/quor/drawing/framework/XControllerManager.hxx>

namespace qd::framework
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace frame = com::tav::quor::frame;
namespace dfw = com::tav::quor::drawing::framework;
using rtl::OUString;

namespace
{
// The user data of the two registrations.
enum RequestKind : sal_Int32
{
    // These values travel as user data from the constructor's registrations to
    // notifyConfigurationChange, which tells the two kinds of request apart by them alone, so they
    // must stay distinct.
    ResourceActivationRequest = 0,
    ResourceDeactivationRequest = 1,
};
} // namespace

// Looks up the configuration controller and registers for the two request events, but requests
// nothing itself. If rxController offers no controller manager, or the controller no broadcaster,
// the object stays unregistered and hears of no main view switch.
ResourceManager::ResourceManager(const orv::Reference<frame::XController>& rxController,
                                 const orv::Reference<dfw::XResourceId>& rxResourceId)
    : WeakComponentImplHelper(m_aMutex), mxResourceId(rxResourceId),
      mxMainViewAnchorId(FrameworkHelper::CreateResourceId(FrameworkHelper::CenterPaneUrl))
{
    // The view shell base's framework helper exists before the first configuration event.
    if (auto* pController = dynamic_cast<DrawController*>(rxController.get()))
        if (ViewShellBase* pBase = pController->GetViewShellBase())
            FrameworkHelper::Instance(*pBase);
    const orv::Reference<dfw::XControllerManager> xManager(rxController, orv::QUERY);
    if (xManager.is())
        mxConfigurationController = xManager->getConfigurationController();
    const orv::Reference<dfw::XConfigurationControllerBroadcaster> xBroadcaster(
        mxConfigurationController, orv::QUERY);
    if (!xBroadcaster.is())
        return;
    // Passing this as a listener makes temporary references while the count is still 0. Without
    // the extra count, releasing the first of them could delete the object inside its own
    // constructor.
    osl_atomic_increment(&m_refCount);
    xBroadcaster->addConfigurationChangeListener(this,
                                                 FrameworkHelper::ResourceActivationRequestedEvent,
                                                 orv::Any(sal_Int32(ResourceActivationRequest)));
    xBroadcaster->addConfigurationChangeListener(this,
                                                 FrameworkHelper::ResourceDeactivationRequestEvent,
                                                 orv::Any(sal_Int32(ResourceDeactivationRequest)));
    // A bare decrement, not release(), which would delete the object if the count came back to 0
    // here.
    osl_atomic_decrement(&m_refCount);
}

ResourceManager::~ResourceManager() = default;

void ResourceManager::AddActiveMainView(const OUString& rsMainViewURL)
{
    // Adding a URL twice is the same as adding it once. The entry takes effect when
    // UpdateForMainViewShell next runs, on a main view switch or from Enable.
    maActiveMainViewContainer.insert(rsMainViewURL);
}

void ResourceManager::Enable()
{
    mbIsEnabled = true;
    UpdateForMainViewShell();
}

void ResourceManager::Disable()
{
    // The flag must change before the update, which reads it to choose between activation and
    // deactivation. The remembered main views stay in the set, so Enable can restore the former
    // choice.
    mbIsEnabled = false;
    UpdateForMainViewShell();
}

// Ends the registrations made in the constructor. If the controller went first, the reference is
// already clear, the query yields nothing and no call is made. Afterwards Enable and Disable only
// set the flag, because UpdateForMainViewShell returns without a controller.
void ResourceManager::disposing()
{
    const orv::Reference<dfw::XConfigurationControllerBroadcaster> xBroadcaster(
        mxConfigurationController, orv::QUERY);
    if (xBroadcaster.is())
        xBroadcaster->removeConfigurationChangeListener(this);
    mxConfigurationController.clear();
}

void ResourceManager::notifyConfigurationChange(const dfw::ConfigurationChangeEvent& rEvent)
{
    sal_Int32 nEventType = -1;
    if (!(rEvent.UserData >>= nEventType) || !rEvent.ResourceId.is())
        return;
    switch (nEventType)
    {
    case ResourceActivationRequest:
        // The center pane test comes first, so a view requested there counts as a main view switch
        // and never as a request for the managed resource. Other resources placed directly in the
        // center pane are ignored.
        if (rEvent.ResourceId->isBoundToURL(FrameworkHelper::CenterPaneUrl,
                                            dfw::AnchorBindingMode_DIRECT))
        {
            // A resource in the center pane: a main view switch when it is a view.
            if (rEvent.ResourceId->getResourceTypePrefix() == FrameworkHelper::ViewUrlPrefix)
                HandleMainViewSwitch(rEvent.ResourceId->getResourceURL());
        }
        else if (rEvent.ResourceId->compareTo(mxResourceId) == 0)
        {
            HandleResourceRequest(true, rEvent.Configuration);
        }
        break;
    case ResourceDeactivationRequest:
        // The center pane itself is going, so there is no main view until the next activation
        // request for one.
        if (rEvent.ResourceId->compareTo(mxMainViewAnchorId) == 0)
            HandleMainViewSwitch(OUString());
        else if (rEvent.ResourceId->compareTo(mxResourceId) == 0)
            HandleResourceRequest(false, rEvent.Configuration);
        break;
    default:
        break;
    }
}

void ResourceManager::HandleMainViewSwitch(const OUString& rsViewURL)
{
    msCurrentMainViewURL = rsViewURL;
    UpdateForMainViewShell();
}

// Records the choice only; the request that led here is already on its way, so no update is asked
// for. For example, hiding the slide sorter beside the outline view erases the outline URL: a
// later switch to the notes view still shows the sorter, and a switch back to the outline view
// requests its deactivation.
void ResourceManager::HandleResourceRequest(
    bool bActivation, const orv::Reference<dfw::XConfiguration>& rxConfiguration)
{
    if (!mbIsEnabled || !rxConfiguration.is())
        return;
    // The requested configuration: the choice belongs to the main view that will be shown.
    const orv::Sequence<orv::Reference<dfw::XResourceId>> aCenterViews =
        rxConfiguration->getResources(mxMainViewAnchorId, FrameworkHelper::ViewUrlPrefix,
                                      dfw::AnchorBindingMode_DIRECT);
    // With no center view, or with two, the choice can't be assigned to one main view and is
    // dropped.
    if (aCenterViews.getLength() != 1)
        return;
    if (bActivation)
        maActiveMainViewContainer.insert(aCenterViews[0]->getResourceURL());
    else
        maActiveMainViewContainer.erase(aCenterViews[0]->getResourceURL());
}

void ResourceManager::UpdateForMainViewShell()
{
    // Reached after disposal, or when the constructor found no controller.
    if (!mxConfigurationController.is())
        return;
    // One update for the two or three requests.
    const ScopedConfigurationLock aLock(mxConfigurationController);
    // The pane is requested before the resource that is anchored in it. ADD leaves other panes
    // alone, while REPLACE lets the resource take the place of what its pane shows.
    if (mbIsEnabled && maActiveMainViewContainer.count(msCurrentMainViewURL) != 0)
    {
        // Also when it is active already: the replacement brings it to the front.
        mxConfigurationController->requestResourceActivation(mxResourceId->getAnchor(),
                                                             dfw::ResourceActivationMode_ADD);
        mxConfigurationController->requestResourceActivation(mxResourceId,
                                                             dfw::ResourceActivationMode_REPLACE);
    }
    else
    {
        mxConfigurationController->requestResourceDeactivation(mxResourceId);
    }
}

void ResourceManager::disposing(const lang::EventObject& rEvent)
{
    if (mxConfigurationController.is() && rEvent.Source == mxConfigurationController)
    {
        // Cleared before dispose(), so that disposing() finds no broadcaster and doesn't call back
        // into a controller that is going away.
        mxConfigurationController.clear();
        dispose();
    }
}
} // namespace qd::framework
