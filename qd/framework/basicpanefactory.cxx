// The pane factory: the center, full-screen and side panes made on request, side panes kept hidden
// for the next one, and all of them let go at the end.

#include <framework/basicpanefactory.hxx>

#include <controller/drawcontroller.hxx>
#include <viewshell/panechildwindows.hxx>
#include <viewshell/viewshellbase.hxx>
#include <framework/frameworkhelper.hxx>
#include <framework/pane.hxx>

#include <cppo/exception.hxx>
#include <com/tav/quor/drawing/framework/XConfigurationControllerBroadcaster.hxx>
#include <com/tav/quor/drawing/framework/XControllerManager.hxx>
#include <com/tav/quor/drawing/framework/XResourceFactoryManager.hxx>
#include <com/tav/quor/drawing/framework/XResourceId.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <cppo/tunnel.hxx>

#include <algorithm>

namespace qd::framework
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace frame = com::tav::quor::frame;
namespace dfw = com::tav::quor::drawing::framework;
using rtl::OUString;

namespace
{
enum PaneKind : sal_Int32
{
    CenterPaneId = 0,
    FullScreenPaneId = 1,
    LeftImpressPaneId = 2,
    LeftDrawPaneId = 3,
    RightPaneId = 4
};
}

BasicPaneFactory::BasicPaneFactory(const orv::Reference<orv::XComponentContext>& rxContext)
    : WeakComponentImplHelper(m_aMutex), mxComponentContext(rxContext)
{
}

BasicPaneFactory::~BasicPaneFactory() = default;

OUString BasicPaneFactory::getImplementationName_static()
{
    return u"com.tav.quor.comp.Draw.framework.BasicPaneFactory";
}

orv::Sequence<OUString> BasicPaneFactory::getSupportedServiceNames_static()
{
    return {OUString(u"com.tav.quor.drawing.framework.BasicPaneFactory")};
}

void BasicPaneFactory::initialize(const orv::Sequence<orv::Any>& aArguments)
{
    if (aArguments.getLength() == 0)
        return;
    try
    {
        const orv::Reference<frame::XController> xController =
            FrameworkHelper::ControllerArgument(aArguments);
        mxControllerWeak = xController;

        try
        {
            mpViewShellBase = DrawController::ViewShellBaseOf(xController);
        }
        catch (const orv::RuntimeException&)
        {
            // A controller without the module's tunnel gets panes without a base.
            cppo::logDroppedException();
        }

        const orv::Reference<dfw::XControllerManager> xManager(xController, orv::QUERY_THROW);
        const orv::Reference<dfw::XConfigurationController> xConfigurationController(
            xManager->getConfigurationController());
        mxConfigurationControllerWeak = xConfigurationController;
        if (!xConfigurationController.is())
            return;

        const orv::Reference<dfw::XResourceFactoryManager> xFactories(xConfigurationController,
                                                                      orv::QUERY_THROW);
        const std::pair<const OUString*, PaneKind> aPanes[] = {
            {&FrameworkHelper::CenterPaneUrl, CenterPaneId},
            {&FrameworkHelper::FullScreenPaneUrl, FullScreenPaneId},
            {&FrameworkHelper::LeftBrevantPaneUrl, LeftImpressPaneId},
            {&FrameworkHelper::LeftDrawPaneUrl, LeftDrawPaneId},
            {&FrameworkHelper::RightPaneUrl, RightPaneId}};
        for (const auto& [pURL, eKind] : aPanes)
        {
            maPaneContainer.push_back(PaneEntry{*pURL, nullptr, eKind, false});
            xFactories->addResourceFactory(*pURL, this);
        }

        const orv::Reference<dfw::XConfigurationControllerBroadcaster> xBroadcaster(
            xConfigurationController, orv::QUERY_THROW);
        xBroadcaster->addConfigurationChangeListener(
            this, FrameworkHelper::ConfigurationUpdateStartEvent, orv::Any(sal_Int32(0)));
        xBroadcaster->addConfigurationChangeListener(
            this, FrameworkHelper::ConfigurationUpdateEndEvent, orv::Any(sal_Int32(1)));
    }
    catch (const orv::RuntimeException&)
    {
        WithdrawRegistrations();
        throw;
    }
}

void BasicPaneFactory::WithdrawRegistrations()
{
    const orv::Reference<dfw::XResourceFactoryManager> xFactories(
        mxConfigurationControllerWeak.get(), orv::QUERY);
    if (xFactories.is())
        xFactories->removeResourceFactoryForReference(this);
}

orv::Reference<dfw::XResource>
BasicPaneFactory::createResource(const orv::Reference<dfw::XResourceId>& rxPaneId)
{
    ThrowIfDisposed();
    const OUString sURL = rxPaneId.is() ? rxPaneId->getResourceURL() : OUString();
    auto it = std::find_if(maPaneContainer.begin(), maPaneContainer.end(),
                           [&](const PaneEntry& r) { return r.msPaneURL == sURL; });
    if (it == maPaneContainer.end())
        throw lang::IllegalArgumentException(
            u"BasicPaneFactory::createPane() called for unknown resource id", nullptr, 0);

    if (!it->mxPane.is())
    {
        orv::Reference<dfw::XResource> xPane;
        switch (it->mePaneKind)
        {
        case CenterPaneId:
            if (mpViewShellBase)
                xPane = new FrameWindowPane(rxPaneId, mpViewShellBase->GetViewWindow());
            break;
        case FullScreenPaneId:
            xPane =
                new FullScreenPane(mxComponentContext, rxPaneId,
                                   mpViewShellBase ? mpViewShellBase->GetViewWindow() : nullptr);
            break;
        case LeftImpressPaneId:
            if (mpViewShellBase)
                xPane =
                    new ChildWindowPane(rxPaneId, LeftPaneBrevantChildWindow::ID, *mpViewShellBase,
                                        std::make_unique<LeftBrevantPaneShell>());
            break;
        case LeftDrawPaneId:
            if (mpViewShellBase)
                xPane = new ChildWindowPane(rxPaneId, LeftPaneDrawChildWindow::ID, *mpViewShellBase,
                                            std::make_unique<LeftDrawPaneShell>());
            break;
        case RightPaneId:
            if (mpViewShellBase)
                xPane = new ChildWindowPane(rxPaneId, RightPaneChildWindow::ID, *mpViewShellBase,
                                            std::make_unique<RightPaneShell>());
            break;
        default:
            break;
        }
        it->mxPane = xPane;
        const orv::Reference<lang::XComponent> xComponent(xPane, orv::QUERY);
        if (xComponent.is())
            xComponent->addEventListener(static_cast<dfw::XConfigurationChangeListener*>(this));
    }
    it->mbIsReleased = false;
    return it->mxPane;
}

void BasicPaneFactory::releaseResource(const orv::Reference<dfw::XResource>& rxPane)
{
    ThrowIfDisposed();
    auto it = std::find_if(maPaneContainer.begin(), maPaneContainer.end(),
                           [&](const PaneEntry& r)
                           { return rxPane.is() && r.mxPane.get() == rxPane.get(); });
    if (it == maPaneContainer.end())
        throw lang::IllegalArgumentException(
            u"BasicPaneFactory::releasePane() called for pane that that was not created by same "
            u"factory.",
            nullptr, 0);

    if (auto* pChildPane = dynamic_cast<ChildWindowPane*>(it->mxPane.get()))
    {
        // Kept for the next request, its child window hidden.
        it->mbIsReleased = true;
        pChildPane->Hide();
        return;
    }
    const orv::Reference<dfw::XResource> xPane = it->mxPane;
    it->mxPane.clear();
    const orv::Reference<lang::XComponent> xComponent(xPane, orv::QUERY);
    if (xComponent.is())
    {
        xComponent->removeEventListener(static_cast<dfw::XConfigurationChangeListener*>(this));
        xComponent->dispose();
    }
}

void BasicPaneFactory::disposing(const lang::EventObject& rEvent)
{
    const orv::Reference<dfw::XConfigurationController> xConfigurationController(
        mxConfigurationControllerWeak.get());
    if (xConfigurationController.is() && rEvent.Source == xConfigurationController)
    {
        mxConfigurationControllerWeak.clear();
        // The kept side panes hold this factory as their listener and their base by
        // reference: they go now, while the base still exists, and the cycle with them.
        dispose();
        return;
    }
    const orv::Reference<dfw::XResource> xSource(rEvent.Source, orv::QUERY);
    for (PaneEntry& rEntry : maPaneContainer)
        if (xSource.is() && rEntry.mxPane.get() == xSource.get())
        {
            rEntry.mxPane.clear();
            break;
        }
}

void BasicPaneFactory::disposing()
{
    const orv::Reference<dfw::XConfigurationController> xConfigurationController(
        mxConfigurationControllerWeak.get());
    if (xConfigurationController.is())
    {
        WithdrawRegistrations();
        const orv::Reference<dfw::XConfigurationControllerBroadcaster> xBroadcaster(
            xConfigurationController, orv::QUERY);
        if (xBroadcaster.is())
            xBroadcaster->removeConfigurationChangeListener(this);
        mxConfigurationControllerWeak.clear();
    }
    // Panes still in use stay with their users; the factory only stops listening to them, so
    // that a pane and the factory that made it do not keep each other alive.
    for (PaneEntry& rEntry : maPaneContainer)
    {
        const orv::Reference<lang::XComponent> xComponent(rEntry.mxPane, orv::QUERY);
        if (!xComponent.is())
            continue;
        xComponent->removeEventListener(static_cast<dfw::XConfigurationChangeListener*>(this));
        if (rEntry.mbIsReleased)
            xComponent->dispose();
    }
    maPaneContainer.clear();
}

void BasicPaneFactory::ThrowIfDisposed() const
{
    if (rBHelper.bDisposed || rBHelper.bInDispose)
        throw lang::DisposedException(
            u"BasicPaneFactory object has already been disposed",
            static_cast<cppo::OWeakObject*>(const_cast<BasicPaneFactory*>(this)));
}
} // namespace qd::framework
