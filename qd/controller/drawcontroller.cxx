#include <controller/drawcontroller.hxx>

#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/orv/DeploymentException.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <cppo/tunnel.hxx>
#include <guikit/svapp.hxx>
#include <osl/mutex.hxx>

namespace qd
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace frame = com::tav::quor::frame;
namespace dfw = com::tav::quor::drawing::framework;
using rtl::OUString;

DrawController::DrawController(ViewShellBase& rBase)
    : WeakComponentImplHelper(m_aMutex), mpBase(&rBase)
{
}

DrawController::~DrawController() = default;

ViewShellBase* DrawController::ViewShellBaseOf(const orv::Reference<orv::XInterface>& xController)
{
    DrawController* pController = cppo::getFromTunnel<DrawController>(xController);
    return pController ? pController->GetViewShellBase() : nullptr;
}

const orv::Sequence<sal_Int8>& DrawController::GetTunnelId()
{
    static const orv::Sequence<sal_Int8> s_aId = []
    {
        osl::MutexGuard aGuard(*osl::Mutex::getGlobalMutex());
        return cppo::createTunnelId();
    }();
    return s_aId;
}

sal_Int64 DrawController::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    return cppo::getSomethingImpl(rId, this);
}

void DrawController::ProvideFrameworkControllers(
    const orv::Reference<orv::XComponentContext>& xContext)
{
    SolarMutexGuard aGuard;
    try
    {
        const orv::Reference<lang::XMultiComponentFactory> xManager(
            xContext.is() ? xContext->getServiceManager() : nullptr);
        if (!xManager.is())
            throw orv::DeploymentException(u"component context fails to supply service manager",
                                           xContext);
        const orv::Reference<frame::XController> xThis(this);
        orv::Sequence<orv::Any> aArguments{orv::Any(xThis)};

        // The service, made with this controller, or a deployment error naming it and its type.
        const auto create = [&](const char16_t* pService, const char16_t* pType)
        {
            orv::Reference<orv::XInterface> xObject(
                xManager->createInstanceWithArgumentsAndContext(pService, aArguments, xContext));
            if (!xObject.is())
                throw orv::DeploymentException(u"component context fails to supply service " +
                                                   OUString(pService) + u" of type " + pType,
                                               xContext);
            return xObject;
        };
        mxConfigurationController.set(
            create(u"com.tav.quor.drawing.framework.ConfigurationController",
                   u"com.tav.quor.drawing.framework.XConfigurationController"),
            orv::QUERY);
        mxModuleController.set(create(u"com.tav.quor.drawing.framework.ModuleController",
                                      u"com.tav.quor.drawing.framework.XModuleController"),
                               orv::QUERY);
    }
    catch (const orv::RuntimeException&)
    {
        // A configuration controller without its module controller would be half a framework:
        // both stay empty.
        DisposeFrameworkControllers();
    }
}

void DrawController::ReleaseViewShellBase()
{
    DisposeFrameworkControllers();
    mpBase = nullptr;
}

void DrawController::SetSubController(const orv::Reference<orv::XInterface>& xSubController)
{
    mxSubController = xSubController;
}

void DrawController::disposing()
{
    DisposeFrameworkControllers();
    mxSubController.clear();
}

orv::Reference<dfw::XConfigurationController> DrawController::getConfigurationController()
{
    ThrowIfDisposed();
    return mxConfigurationController;
}

orv::Reference<dfw::XModuleController> DrawController::getModuleController()
{
    ThrowIfDisposed();
    return mxModuleController;
}

void DrawController::DisposeFrameworkControllers()
{
    const orv::Reference<lang::XComponent> xModule(mxModuleController, orv::QUERY);
    const orv::Reference<lang::XComponent> xConfiguration(mxConfigurationController, orv::QUERY);
    mxModuleController.clear();
    mxConfigurationController.clear();
    if (xModule.is())
        xModule->dispose();
    if (xConfiguration.is())
        xConfiguration->dispose();
}

void DrawController::ThrowIfDisposed() const
{
    if (rBHelper.bDisposed || rBHelper.bInDispose)
        throw lang::DisposedException(
            u"DrawController object has already been disposed",
            static_cast<cppo::OWeakObject*>(const_cast<DrawController*>(this)));
}
} // namespace qd
