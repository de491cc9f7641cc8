// The slide sorter module: the slide sorter shown in its side pane with the main views that have
// it, and its button added to the view tab bar after the handout view's.

#include <framework/resourcemanager.hxx>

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
namespace frame = com::tav::quor::frame;
namespace dfw = com::tav::quor::drawing::framework;
using rtl::OUString;

namespace
{
constexpr sal_uInt16 STR_SLIDE_SORTER_MODE = 20121;
}

// The base class gets the sorter anchored in the left pane and does the showing and hiding. This
// class adds the main views that start out with the sorter, and the tab bar button.
SlideSorterModule::SlideSorterModule(const orv::Reference<frame::XController>& rxController,
                                     const OUString& rsLeftPaneURL)
    : ResourceManager(rxController, FrameworkHelper::CreateResourceId(
                                        FrameworkHelper::SlideSorterViewUrl, rsLeftPaneURL)),
      mxViewTabBarId(FrameworkHelper::CreateResourceId(FrameworkHelper::ViewTabBarUrl,
                                                       FrameworkHelper::CenterPaneUrl)),
      mxControllerManager(rxController, orv::QUERY)
{
    if (!mxConfigurationController.is())
        return;
    // Held for the listener registration below, as in the base constructor: a temporary reference
    // to this must not bring the count back to 0 and delete the object.
    osl_atomic_increment(&m_refCount);
    // Covers a tab bar that exists already, for which no activation event would follow.
    UpdateViewTabBar(nullptr);
    // These are only defaults. From here on the base class adds and erases entries as the user
    // shows or hides the sorter.
    for (const OUString& rsURL : {FrameworkHelper::BrevantViewUrl, FrameworkHelper::OutlineViewUrl,
                                  FrameworkHelper::NotesViewUrl, FrameworkHelper::GraphicViewUrl})
        AddActiveMainView(rsURL);
    const orv::Reference<dfw::XConfigurationControllerBroadcaster> xBroadcaster(
        mxConfigurationController, orv::QUERY);
    if (xBroadcaster.is())
        xBroadcaster->addConfigurationChangeListener(this, FrameworkHelper::ResourceActivationEvent,
                                                     orv::Any());
    osl_atomic_decrement(&m_refCount);
}

SlideSorterModule::~SlideSorterModule() = default;

void SlideSorterModule::notifyConfigurationChange(const dfw::ConfigurationChangeEvent& rEvent)
{
    // Activation events are registered with empty user data, so they are recognized by their type.
    // The rest are the base class's requests and must be passed on, or main view switches and the
    // user's choices would go unnoticed.
    if (rEvent.Type != FrameworkHelper::ResourceActivationEvent)
    {
        ResourceManager::notifyConfigurationChange(rEvent);
        return;
    }
    if (!rEvent.ResourceId.is())
        return;
    // A new tab bar comes with the event and is used directly. When a view becomes active in the
    // center pane, the event's object is that view, so null is passed and the tab bar is looked
    // up.
    if (rEvent.ResourceId->compareTo(mxViewTabBarId) == 0)
        UpdateViewTabBar(rEvent.ResourceObject);
    else if (rEvent.ResourceId->getResourceTypePrefix() == FrameworkHelper::ViewUrlPrefix &&
             rEvent.ResourceId->isBoundTo(
                 FrameworkHelper::CreateResourceId(FrameworkHelper::CenterPaneUrl),
                 dfw::AnchorBindingMode_DIRECT))
        UpdateViewTabBar(nullptr);
}

// Adds the sorter button if the bar lacks it. A null argument, or an object that is no tab bar,
// leads to a lookup through the configuration controller; without a result nothing happens, and a
// later activation event tries again.
void SlideSorterModule::UpdateViewTabBar(const orv::Reference<orv::XInterface>& rxViewTabBar)
{
    if (!mxControllerManager.is())
        return;
    orv::Reference<dfw::XTabBar> xBar(rxViewTabBar, orv::QUERY);
    if (!xBar.is())
    {
        const orv::Reference<dfw::XConfigurationController> xController(
            mxControllerManager->getConfigurationController());
        if (xController.is())
            xBar.set(xController->getResource(mxViewTabBarId), orv::QUERY);
    }
    if (!xBar.is())
        return;

    dfw::TabBarButton aButtonA;
    // The button stands for the sorter as a main view, so its anchor is the center pane, not the
    // left pane given to the base class.
    aButtonA.ResourceId = FrameworkHelper::CreateResourceId(FrameworkHelper::SlideSorterViewUrl,
                                                            FrameworkHelper::CenterPaneUrl);
    aButtonA.ButtonLabel = QdResId(STR_SLIDE_SORTER_MODE).toString();
    dfw::TabBarButton aButtonB;
    // Names only the position to insert after, so it needs no label.
    aButtonB.ResourceId = FrameworkHelper::CreateResourceId(FrameworkHelper::HandoutViewUrl,
                                                            FrameworkHelper::CenterPaneUrl);
    // This method runs for each view activated in the center pane; without the test the button
    // would be added again each time.
    if (!xBar->hasTabBarButton(aButtonA))
        xBar->addTabBarButtonAfter(aButtonA, aButtonB);
}
} // namespace qd::framework
