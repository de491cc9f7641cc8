// The proxy backend: the system's proxy settings for the configuration component
// "org.lumivex.Inet". On this platform the system keeps them in the environment (http_proxy
// and its kin), read anew whenever the layer is read.

#include "proxysettings.hxx"

#include <office/componentlibrary.hxx>

#include <com/tav/quor/configuration/backend/XLayer.hxx>
#include <com/tav/quor/configuration/backend/XLayerContentDescriber.hxx>
#include <com/tav/quor/configuration/backend/XSingleLayerStratum.hxx>
#include <com/tav/quor/configuration/backend/XUpdatableLayer.hxx>
#include <com/tav/quor/lang/NoSupportException.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/util/XTimeStamped.hxx>
#include <cppo/factory.hxx>
#include <cppo/implbase.hxx>
#include <cppo/supportsservice.hxx>
#include <osl/mutex.hxx>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace util = com::tav::quor::util;
namespace backend = com::tav::quor::configuration::backend;
using rtl::OUString;

namespace
{

cppo::ModuleCount g_moduleCount;

constexpr char16_t INET_COMPONENT[] = u"org.lumivex.Inet";

class ProxyLayer : public cppo::WeakImplHelper2<backend::XLayer, util::XTimeStamped>
{
public:
    explicit ProxyLayer(const orv::Reference<orv::XComponentContext>& rxContext)
    {
        orv::Reference<lang::XMultiComponentFactory> xManager =
            rxContext.is() ? rxContext->getServiceManager() : nullptr;
        if (xManager.is())
            m_xLayerContentDescriber.set(
                xManager->createInstanceWithContext(
                    u"com.tav.quor.comp.configuration.backend.LayerDescriber", rxContext),
                orv::QUERY);
    }

    void SAL_CALL readData(const orv::Reference<backend::XLayerHandler>& xHandler) override
    {
        if (!m_xLayerContentDescriber.is())
            return;
        m_xLayerContentDescriber->describeLayer(
            xHandler, proxyRecords(proxyListFromEnvironment(), bypassListFromEnvironment()));
    }
    OUString SAL_CALL getTimestamp() override
    {
        return proxyListFromEnvironment() + bypassListFromEnvironment();
    }

private:
    orv::Reference<backend::XLayerContentDescriber> m_xLayerContentDescriber;
};

class ProxyBackend : public cppo::WeakImplHelper2<backend::XSingleLayerStratum, lang::XServiceInfo>
{
public:
    explicit ProxyBackend(const orv::Reference<orv::XComponentContext>& rxContext)
        : m_xContext(rxContext)
    {
        g_moduleCount.acquire();
    }
    ~ProxyBackend() override { g_moduleCount.release(); }

    orv::Reference<backend::XLayer> SAL_CALL getLayer(const OUString& rLayerId,
                                                      const OUString&) override
    {
        if (rLayerId != INET_COMPONENT)
            return {};
        osl::MutexGuard aGuard(m_aMutex);
        if (!m_xLayer.is())
            m_xLayer = new ProxyLayer(m_xContext);
        return m_xLayer;
    }
    orv::Reference<backend::XUpdatableLayer> SAL_CALL getUpdatableLayer(const OUString&) override
    {
        throw lang::NoSupportException(
            u"WinInetBackend: No Update Operation allowed, Read Only access",
            static_cast<backend::XSingleLayerStratum*>(this));
    }

    OUString SAL_CALL getImplementationName() override { return implementationName(); }
    bool SAL_CALL supportsService(const OUString& rServiceName) override
    {
        return cppo::supportsService(this, rServiceName);
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override { return serviceNames(); }

    static OUString implementationName()
    {
        return OUString(u"com.tav.quor.comp.configuration.backend.WinInetBackend");
    }
    static orv::Sequence<OUString> serviceNames()
    {
        return {OUString(u"com.tav.quor.configuration.backend.WinInetBackend"),
                OUString(u"com.tav.quor.configuration.backend.PlatformBackend")};
    }

private:
    // Only for the first filling of the cache: two first requests get one layer.
    osl::Mutex m_aMutex;
    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<backend::XLayer> m_xLayer;
};

orv::Reference<orv::XInterface>
CreateWinInetBackendInstance(const orv::Reference<orv::XComponentContext>& rxContext)
{
    return static_cast<cppo::OWeakObject*>(new ProxyBackend(rxContext));
}

const cppo::ImplementationEntry g_entries[] = {
    {CreateWinInetBackendInstance, &ProxyBackend::implementationName, &ProxyBackend::serviceNames,
     cppo::createSingleComponentFactory, &g_moduleCount, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};

} // namespace

OFFICE_UNLOADABLE_CONFIGURATION_BACKEND(g_entries, g_moduleCount, INET_COMPONENT)
