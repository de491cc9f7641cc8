// The task panel factory: each panel URL served by expanding its panel in the task pane view shell,
// and collapsed on release.

#include <toolpanel/taskpanelfactory.hxx>

#include <controller/drawcontroller.hxx>
#include <framework/frameworkhelper.hxx>
#include <framework/upperviews.hxx>
#include <toolpanel/taskpaneviewshell.hxx>

#include <cppo/exception.hxx>
#include <com/tav/quor/drawing/framework/XControllerManager.hxx>
#include <com/tav/quor/drawing/framework/XResource.hxx>
#include <com/tav/quor/drawing/framework/XResourceFactoryManager.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <cppo/tunnel.hxx>

namespace qd::framework
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace frame = com::tav::quor::frame;
namespace dfw = com::tav::quor::drawing::framework;
using rtl::OUString;
using toolpanel::TaskPaneViewShell;

namespace
{
// Ties a panel URL to the number the task pane knows the panel by. The URL is held by address and
// read only when the table is used, so the table doesn't depend on the string being constructed
// before it.
struct PanelEntry
{
    const OUString* pURL;
    sal_Int32 nPanelId;
};

// In the order of registration and of matching; panel 4 is not served here.
const PanelEntry PANELS[] = {
    {&FrameworkHelper::MasterPagesPanelUrl, TaskPaneViewShell::PID_MASTER_PAGES},
    {&FrameworkHelper::LayoutsPanelUrl, TaskPaneViewShell::PID_LAYOUT},
    {&FrameworkHelper::TableDesignPanelUrl, TaskPaneViewShell::PID_TABLE_DESIGN},
    {&FrameworkHelper::AnimationSchemesPanelUrl, TaskPaneViewShell::PID_ANIMATION_SCHEMES},
    {&FrameworkHelper::CustomAnimationsPanelUrl, TaskPaneViewShell::PID_CUSTOM_ANIMATION},
    {&FrameworkHelper::SlideTransitionsPanelUrl, TaskPaneViewShell::PID_SLIDE_TRANSITION},
};

/** A task panel as a framework resource: its id and its panel number. */
class TaskPanelResource : protected cppo::BaseMutex,
                          public cppo::WeakComponentImplHelper<dfw::XResource, lang::XOrvTunnel>
{
public:
    // The mutex comes from BaseMutex, which must stay the first base: bases are constructed in the
    // order listed, and the component helper is handed the mutex here.
    TaskPanelResource(const orv::Reference<dfw::XResourceId>& rxId, sal_Int32 nPanelId)
        : WeakComponentImplHelper(m_aMutex), mxResourceId(rxId), mnPanelId(nPanelId)
    {
    }
    orv::Reference<dfw::XResourceId> getResourceId() override { return mxResourceId; }
    bool isAnchorOnly() override { return false; }
    sal_Int32 GetPanelId() const { return mnPanelId; }

    // The id is made on the first call and shared by all instances, so it identifies the class and
    // not one object.
    static const orv::Sequence<sal_Int8>& getOrvTunnelImplementationId()
    {
        static const orv::Sequence<sal_Int8> s_aId = cppo::createTunnelId();
        return s_aId;
    }
    // Lets releaseResource get from a plain XResource reference back to this object, and so to its
    // panel number.
    sal_Int64 getSomething(const orv::Sequence<sal_Int8>& rId) override
    {
        return cppo::getSomethingImpl(rId, this);
    }

private:
    const orv::Reference<dfw::XResourceId> mxResourceId;
    const sal_Int32 mnPanelId;
};

// Gives the task pane in the right pane, or null when there is no base, no shell there, or a shell
// of another type. The pointer doesn't own the shell, so use it at once and don't store it.
TaskPaneViewShell* taskPaneOf(ViewShellBase* pBase)
{
    if (!pBase)
        return nullptr;
    const std::shared_ptr<ViewShell> pShell =
        FrameworkHelper::Instance(*pBase)->GetViewShell(FrameworkHelper::RightPaneUrl);
    return dynamic_cast<TaskPaneViewShell*>(pShell.get());
}
} // namespace

TaskPanelFactory::TaskPanelFactory() : WeakComponentImplHelper(m_aMutex) {}

TaskPanelFactory::~TaskPanelFactory() = default;

OUString TaskPanelFactory::getImplementationName_static()
{
    return u"com.tav.quor.comp.Draw.framework.TaskPanelFactory";
}

orv::Sequence<OUString> TaskPanelFactory::getSupportedServiceNames_static()
{
    return {OUString(u"com.tav.quor.drawing.framework.TaskPanelFactory")};
}

// Without arguments nothing is registered. The base is looked up in a try block of its own, so
// that a failure there doesn't stop the registration that follows.
void TaskPanelFactory::initialize(const orv::Sequence<orv::Any>& aArguments)
{
    if (aArguments.getLength() == 0)
        return;
    try
    {
        const orv::Reference<frame::XController> xController =
            FrameworkHelper::ControllerArgument(aArguments);
        try
        {
            mpViewShellBase = DrawController::ViewShellBaseOf(xController);
        }
        catch (const orv::RuntimeException&)
        {
            // A controller without the module's tunnel serves no panels but may register.
            cppo::logDroppedException();
        }
        // QUERY_THROW turns a missing interface into an exception, which skips the registration
        // and ends in the outer handler.
        const orv::Reference<dfw::XControllerManager> xManager(xController, orv::QUERY_THROW);
        const orv::Reference<dfw::XResourceFactoryManager> xFactories(
            xManager->getConfigurationController(), orv::QUERY_THROW);
        // There is no rollback: if the third call throws, the first two URLs stay registered and
        // the last three are never tried.
        for (const PanelEntry& r : PANELS)
            xFactories->addResourceFactory(*r.pURL, this);
    }
    catch (const orv::RuntimeException&)
    {
        // The factory serves what it managed to register.
        cppo::logDroppedException();
    }
}

// Returns an empty reference, and leaves the pane untouched, for a null id, an unknown URL or an
// absent task pane.
orv::Reference<dfw::XResource>
TaskPanelFactory::createResource(const orv::Reference<dfw::XResourceId>& rxId)
{
    if (!rxId.is())
        return {};
    const OUString sURL = rxId->getResourceURL();
    if (!sURL.startsWith(FrameworkHelper::TaskPanelUrlPrefix))
        return {};
    const PanelEntry* pEntry = nullptr;
    // The whole URL must match. The layouts URL, for example, stops at the second entry, and
    // PID_LAYOUT then goes to the resource, ShowPanel and ExpandPanel alike.
    for (const PanelEntry& r : PANELS)
        if (sURL == *r.pURL)
        {
            pEntry = &r;
            break;
        }
    if (!pEntry)
        return {};
    TaskPaneViewShell* pTaskPane = taskPaneOf(mpViewShellBase);
    if (!pTaskPane)
        return {};
    // The resource keeps the panel number because releaseResource gets only the resource, not the
    // table entry.
    const orv::Reference<dfw::XResource> xResource(new TaskPanelResource(rxId, pEntry->nPanelId));
    pTaskPane->ShowPanel(pEntry->nPanelId);
    pTaskPane->ExpandPanel(pEntry->nPanelId);
    return xResource;
}

// Undoes only the expansion; the ShowPanel call of createResource has no counterpart here.
void TaskPanelFactory::releaseResource(const orv::Reference<dfw::XResource>& rxResource)
{
    // The pane is looked up afresh, as it may be gone by now. A resource that isn't a
    // TaskPanelResource collapses nothing.
    if (TaskPaneViewShell* pTaskPane = taskPaneOf(mpViewShellBase))
        if (auto* pPanel = cppo::getFromTunnel<TaskPanelResource>(rxResource))
            pTaskPane->CollapsePanel(pPanel->GetPanelId());
    // Disposal doesn't depend on the pane or on the resource's class, and comes last, after the
    // panel number has been read.
    if (const orv::Reference<lang::XComponent> xComponent(rxResource, orv::QUERY); xComponent.is())
        xComponent->dispose();
}
} // namespace qd::framework

namespace qd::toolpanel
{
std::shared_ptr<ViewShell> services::CreateViewShell(QfxViewFrame* pFrame, ViewShellBase& rBase,
                                                     ::Window* pParent, FrameView* pFrameView)
{
    return std::make_shared<TaskPaneViewShell>(pFrame, rBase, pParent, pFrameView);
}

// The new factory serves no URL until initialize registers it. The cast picks one path to
// XInterface, which the class inherits through several interfaces, and the returned reference
// keeps the object alive.
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
services::PanelFactory_createInstance(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>&)
{
    return static_cast<cppo::OWeakObject*>(new framework::TaskPanelFactory);
}

rtl::OUString services::PanelFactory_getImplementationName()
{
    return framework::TaskPanelFactory::getImplementationName_static();
}

com::tav::quor::orv::Sequence<rtl::OUString> services::PanelFactory_getSupportedServiceNames()
{
    return framework::TaskPanelFactory::getSupportedServiceNames_static();
}
} // namespace qd::toolpanel
