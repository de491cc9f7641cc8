// The view tab bar module: the tab bar requested with its anchor pane, and its buttons for the
// normal, outline, notes and handout views.

#include <framework/viewtabbarmodule.hxx>

#include <framework/frameworkhelper.hxx>
#include <modulebase/qdresid.hxx>

#include <com/tav/quor/drawing/framework/ConfigurationChangeEvent.hxx>
#include <com/tav/quor/drawing/framework/TabBarButton.hxx>
#include <com/tav/quor/drawing/framework/XConfigurationControllerBroadcaster.hxx>
#include <com/tav/quor/drawing/framework/XControllerManager.hxx>
#include <com/tav/quor/drawing/framework/XTabBar.hxx>

namespace qd::framework
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace frame = com::tav::quor::frame;
namespace dfw = com::tav::quor::drawing::framework;
using rtl::OUString;

namespace
{
// The user data of the three registrations.
enum EventKind : sal_Int32
{
    // Ties a tab bar to its anchor and fills it with four view buttons. The constructor gets the
    // configuration controller from the frame controller and registers for three events, each
    // tagged with one of these values, which comes back as the event's user data.
    // notifyConfigurationChange switches on it: a request for the anchor is answered with the same
    // request for the bar, and an activation of the bar itself leads to UpdateViewTabBar. Once
    // disposing has cleared mxConfigurationController, events and updates do nothing.
    ResourceActivationRequestEvent = 0,
    ResourceDeactivationRequestEvent = 1,
    ResourceActivationEvent = 2,
};

constexpr sal_uInt16 STR_NORMAL_MODE = 20122;
constexpr sal_uInt16 STR_OUTLINE_MODE = 20123;
constexpr sal_uInt16 STR_NOTES_MODE = 20135;
constexpr sal_uInt16 STR_HANDOUT_MODE = 20136;

dfw::TabBarButton makeButton(const OUString& rsViewURL, sal_uInt16 nLabelId,
                             const orv::Reference<dfw::XResourceId>& rxAnchor)
{
    dfw::TabBarButton aButton;
    aButton.ButtonLabel = QdResId(nLabelId).toString();
    aButton.ResourceId = FrameworkHelper::CreateResourceId(rsViewURL, rxAnchor);
    return aButton;
}
} // namespace

ViewTabBarModule::ViewTabBarModule(const orv::Reference<frame::XController>& rxController,
                                   const orv::Reference<dfw::XResourceId>& rxViewTabBarId)
    : WeakComponentImplHelper(m_aMutex), mxViewTabBarId(rxViewTabBarId)
{
    const orv::Reference<dfw::XControllerManager> xManager(rxController, orv::QUERY);
    if (xManager.is())
        mxConfigurationController = xManager->getConfigurationController();
    const orv::Reference<dfw::XConfigurationControllerBroadcaster> xBroadcaster(
        mxConfigurationController, orv::QUERY);
    if (!xBroadcaster.is())
        return;
    // Registering hands out references to this object while its own count may still be zero. If
    // one were released during the constructor, the count would fall back to zero and destroy the
    // half-built object. The extra count prevents that, and the bare decrement at the end takes it
    // back without deleting.
    osl_atomic_increment(&m_refCount);
    xBroadcaster->addConfigurationChangeListener(
        this, FrameworkHelper::ResourceActivationRequestedEvent,
        orv::Any(sal_Int32(ResourceActivationRequestEvent)));
    xBroadcaster->addConfigurationChangeListener(
        this, FrameworkHelper::ResourceDeactivationRequestEvent,
        orv::Any(sal_Int32(ResourceDeactivationRequestEvent)));
    // A bar activated before this module existed would be missed by the listener registered next,
    // so it is looked up and filled now.
    UpdateViewTabBar(nullptr);
    xBroadcaster->addConfigurationChangeListener(this, FrameworkHelper::ResourceActivationEvent,
                                                 orv::Any(sal_Int32(ResourceActivationEvent)));
    osl_atomic_decrement(&m_refCount);
}

ViewTabBarModule::~ViewTabBarModule() = default;

void ViewTabBarModule::disposing()
{
    const orv::Reference<dfw::XConfigurationControllerBroadcaster> xBroadcaster(
        mxConfigurationController, orv::QUERY);
    // The broadcaster is queried from the controller, so the removal has to precede the clear. On
    // a second call the query gives nothing and no removal is tried.
    if (xBroadcaster.is())
        xBroadcaster->removeConfigurationChangeListener(this);
    mxConfigurationController.clear();
}

void ViewTabBarModule::notifyConfigurationChange(const dfw::ConfigurationChangeEvent& rEvent)
{
    if (!mxConfigurationController.is() || !rEvent.ResourceId.is())
        return;
    // Stays -1 when the user data holds no integer; that matches no case, and the event is
    // dropped.
    sal_Int32 nEventType = -1;
    rEvent.UserData >>= nEventType;
    switch (nEventType)
    {
    case ResourceActivationRequestEvent:
        // DIRECT accepts only the bar's immediate anchor, so a request for a pane further up the
        // anchor chain does not bring the bar in. ADD requests the bar beside the other resources
        // of that pane, not in their place.
        if (mxViewTabBarId->isBoundTo(rEvent.ResourceId, dfw::AnchorBindingMode_DIRECT))
            mxConfigurationController->requestResourceActivation(mxViewTabBarId,
                                                                 dfw::ResourceActivationMode_ADD);
        break;
    case ResourceDeactivationRequestEvent:
        if (mxViewTabBarId->isBoundTo(rEvent.ResourceId, dfw::AnchorBindingMode_DIRECT))
            mxConfigurationController->requestResourceDeactivation(mxViewTabBarId);
        break;
    case ResourceActivationEvent:
        if (rEvent.ResourceId->compareTo(mxViewTabBarId) == 0)
            UpdateViewTabBar(rEvent.ResourceObject);
        break;
    default:
        break;
    }
}

void ViewTabBarModule::disposing(const lang::EventObject& rEvent)
{
    if (mxConfigurationController.is() && rEvent.Source == mxConfigurationController)
    {
        // Only the hook: the module is not marked disposed and tells no listeners.
        disposing();
    }
}

void ViewTabBarModule::UpdateViewTabBar(const orv::Reference<orv::XInterface>& rxTabBar)
{
    if (!mxConfigurationController.is())
        return;
    orv::Reference<dfw::XTabBar> xBar(rxTabBar, orv::QUERY);
    // Reached for a null argument and for an object that is no tab bar. If the controller has no
    // bar either, nothing is added, and the activation event brings the next try.
    if (!xBar.is())
        xBar.set(mxConfigurationController->getResource(mxViewTabBarId), orv::QUERY);
    if (!xBar.is())
        return;

    const orv::Reference<dfw::XResourceId> xAnchor(mxViewTabBarId->getAnchor());
    const dfw::TabBarButton aEmptyButton;
    const dfw::TabBarButton aNormal =
        makeButton(FrameworkHelper::BrevantViewUrl, STR_NORMAL_MODE, xAnchor);
    const dfw::TabBarButton aOutline =
        makeButton(FrameworkHelper::OutlineViewUrl, STR_OUTLINE_MODE, xAnchor);
    const dfw::TabBarButton aNotes =
        makeButton(FrameworkHelper::NotesViewUrl, STR_NOTES_MODE, xAnchor);
    const dfw::TabBarButton aHandout =
        makeButton(FrameworkHelper::HandoutViewUrl, STR_HANDOUT_MODE, xAnchor);
    // Each row pairs a button with the one it follows, so the rows must stay in this order:
    // aOutline can follow aNormal only when aNormal is already in the bar. aNormal has no
    // predecessor and gets the empty button.
    const struct
    {
        const dfw::TabBarButton& rButton;
        const dfw::TabBarButton& rAfter;
    } aButtons[] = {
        {aNormal, aEmptyButton}, {aOutline, aNormal}, {aNotes, aOutline}, {aHandout, aNotes}};
    // Buttons already there are skipped, so repeated updates add no duplicates. With aNormal and
    // aOutline present, just aNotes after aOutline and aHandout after aNotes are added.
    for (const auto& rEntry : aButtons)
        if (!xBar->hasTabBarButton(rEntry.rButton))
            xBar->addTabBarButtonAfter(rEntry.rButton, rEntry.rAfter);
}
} // namespace qd::framework
