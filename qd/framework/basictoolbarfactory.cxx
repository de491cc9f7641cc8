// The tool bar factory: the view tab bar made for the module's frame controller and released again.

#include <framework/basictoolbarfactory.hxx>

#include <viewshell/viewtabbar.hxx>
#include <framework/frameworkhelper.hxx>

#include <com/tav/quor/drawing/framework/XControllerManager.hxx>
#include <com/tav/quor/drawing/framework/XResourceFactoryManager.hxx>
#include <com/tav/quor/drawing/framework/XResourceId.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>

namespace qd::framework
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace frame = com::tav::quor::frame;
namespace dfw = com::tav::quor::drawing::framework;
using rtl::OUString;

// Registers itself with the configuration controller for the view tab bar URL and builds a tab bar
// on each request. initialize must run first: it stores the frame controller that the tab bars are
// given, takes the configuration controller from it, then registers and listens there. Shutdown
// undoes this on disposal or after a failed initialize, while an event from a dying controller
// merely drops the reference. Creating and releasing are both refused once disposal has begun.
BasicToolBarFactory::BasicToolBarFactory() : WeakComponentImplHelper(m_aMutex) {}

BasicToolBarFactory::~BasicToolBarFactory() = default;

OUString BasicToolBarFactory::getImplementationName_static()
{
    return u"com.tav.quor.comp.Draw.framework.BasicToolBarFactory";
}

orv::Sequence<OUString> BasicToolBarFactory::getSupportedServiceNames_static()
{
    return {OUString(u"com.tav.quor.drawing.framework.BasicToolBarFactory")};
}

void BasicToolBarFactory::disposing()
{
    Shutdown();
}

// May run with nothing registered, or a second time: a query on an empty reference gives an empty
// result, so the steps fall away.
void BasicToolBarFactory::Shutdown()
{
    const orv::Reference<lang::XComponent> xComponent(mxConfigurationController, orv::QUERY);
    if (xComponent.is())
        xComponent->removeEventListener(static_cast<lang::XEventListener*>(this));
    if (!mxConfigurationController.is())
        return;
    const orv::Reference<dfw::XResourceFactoryManager> xFactories(mxConfigurationController,
                                                                  orv::QUERY);
    if (xFactories.is())
        xFactories->removeResourceFactoryForReference(this);
    // Dropped last, since both removals above are asked of this reference.
    mxConfigurationController.clear();
}

void BasicToolBarFactory::initialize(const orv::Sequence<orv::Any>& aArguments)
{
    // An empty argument list leaves the factory unregistered, without an error.
    if (aArguments.getLength() == 0)
        return;
    try
    {
        mxController = FrameworkHelper::ControllerArgument(aArguments);
        // Only the module's frame controller serves, and it has a tunnel.
        const orv::Reference<lang::XOrvTunnel> xTunnel(mxController, orv::QUERY_THROW);
        // The document's load arguments would say whether it is shown as a preview, which
        // gets no tab bar; the models here carry no load arguments.
        const orv::Reference<dfw::XControllerManager> xManager(mxController, orv::QUERY_THROW);
        mxConfigurationController = xManager->getConfigurationController();
        if (mxConfigurationController.is())
        {
            // A controller that cannot register factories makes initialize fail, whereas a missing
            // controller is tolerated.
            const orv::Reference<dfw::XResourceFactoryManager> xFactories(mxConfigurationController,
                                                                          orv::QUERY_THROW);
            xFactories->addResourceFactory(FrameworkHelper::ViewTabBarUrl, this);
        }
        const orv::Reference<lang::XComponent> xComponent(mxConfigurationController, orv::QUERY);
        if (xComponent.is())
            xComponent->addEventListener(static_cast<lang::XEventListener*>(this));
    }
    catch (const orv::RuntimeException&)
    {
        // Takes back whatever part of the registration was reached before the caller sees the
        // exception.
        Shutdown();
        throw;
    }
}

orv::Reference<dfw::XResource>
BasicToolBarFactory::createResource(const orv::Reference<dfw::XResourceId>& rxToolBarId)
{
    ThrowIfDisposed();
    // A null id is refused like a wrong URL, and is tested first so that getResourceURL is not
    // called on it.
    if (!rxToolBarId.is() || rxToolBarId->getResourceURL() != FrameworkHelper::ViewTabBarUrl)
        throw lang::IllegalArgumentException();
    return new ViewTabBar(rxToolBarId, mxController);
}

void BasicToolBarFactory::releaseResource(const orv::Reference<dfw::XResource>& rxToolBar)
{
    ThrowIfDisposed();
    // A null tool bar, or one without XComponent, passes through without effect.
    const orv::Reference<lang::XComponent> xComponent(rxToolBar, orv::QUERY);
    if (xComponent.is())
        xComponent->dispose();
}

void BasicToolBarFactory::disposing(const lang::EventObject& rEventObject)
{
    // The is() test keeps an event with an empty Source from matching an unset reference.
    if (mxConfigurationController.is() && rEventObject.Source == mxConfigurationController)
        mxConfigurationController.clear();
}

void BasicToolBarFactory::ThrowIfDisposed() const
{
    // bInDispose counts too, so a call arriving while disposing() is still running is turned away.
    if (rBHelper.bDisposed || rBHelper.bInDispose)
        throw lang::DisposedException(
            u"BasicToolBarFactory object has already been disposed",
            static_cast<cppo::OWeakObject*>(const_cast<BasicToolBarFactory*>(this)));
}
} // namespace qd::framework
