// The component URL resolver: "orv:" connection ";" protocol ";" object name becomes a
// connection from the connector, an anonymous bridge from the bridge factory over it, and the
// peer's object of that name from the bridge. It keeps nothing between calls.

#include <com/tav/quor/bridge/XBridge.hxx>
#include <com/tav/quor/bridge/XBridgeFactory.hxx>
#include <com/tav/quor/bridge/XInstanceProvider.hxx>
#include <com/tav/quor/bridge/XOrvUrlResolver.hxx>
#include <com/tav/quor/connection/ConnectionSetupException.hxx>
#include <com/tav/quor/connection/XConnection.hxx>
#include <com/tav/quor/connection/XConnector.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <cppo/factory.hxx>
#include <cppo/implbase.hxx>
#include <cppo/orvurl.hxx>
#include <cppo/supportsservice.hxx>
#include <office/componentlibrary.hxx>
#include <osl/mutex.hxx>

namespace orvurl_resolver
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace bridge = com::tav::quor::bridge;
namespace connection = com::tav::quor::connection;
using rtl::OUString;

namespace
{
// Counts the living ResolverImpl objects; the component table and the library macro at the end
// receive this same counter.
cppo::ModuleCount g_aModuleCount;
} // namespace

// The string is built on the first call under the global mutex, so two threads cannot both create
// it. It is not deleted, and callers get a copy made while the mutex is still held.
OUString getImplementationName()
{
    static OUString* s_pName = nullptr;
    osl::MutexGuard aGuard(osl::Mutex::getGlobalMutex());
    if (!s_pName)
        s_pName = new OUString(u"com.tav.quor.comp.bridge.OrvUrlResolver");
    return *s_pName;
}

// Works like getImplementationName: one sequence built under the global mutex at the first call,
// kept from then on and returned by value.
orv::Sequence<OUString> getSupportedServiceNames()
{
    static orv::Sequence<OUString>* s_pNames = nullptr;
    osl::MutexGuard aGuard(osl::Mutex::getGlobalMutex());
    if (!s_pNames)
        s_pNames = new orv::Sequence<OUString>{OUString(u"com.tav.quor.bridge.OrvUrlResolver")};
    return *s_pNames;
}

// Its two references are set in the constructor and not changed afterwards, and resolve keeps its
// intermediate objects in locals, so calls share no changing state here.
class ResolverImpl : public cppo::WeakImplHelper<lang::XServiceInfo, bridge::XOrvUrlResolver>
{
public:
    // xContext must not be null, because the initialiser already asks it for the service manager.
    explicit ResolverImpl(const orv::Reference<orv::XComponentContext>& xContext)
        : m_xManager(xContext->getServiceManager()), m_xContext(xContext)
    {
        g_aModuleCount.acquire();
    }
    ~ResolverImpl() override { g_aModuleCount.release(); }

    // The namespace qualifier is needed: unqualified, the name would find this member and call
    // itself without end.
    OUString getImplementationName() override { return orvurl_resolver::getImplementationName(); }
    bool supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> getSupportedServiceNames() override
    {
        return orvurl_resolver::getSupportedServiceNames();
    }

    // "orv:socket,host=localhost,port=8100;vrp;X" splits into the connection
    // "socket,host=localhost,port=8100", the protocol "vrp" and the object name "X". The result
    // may be null when the peer has no object of that name, so callers have to test it.
    orv::Reference<orv::XInterface> resolve(const OUString& sOrvUrl) override
    {
        OUString aConnection, aProtocol, aObjectName;
        try
        {
            // The whole URL is parsed before any service is created, so a malformed one fails
            // without opening a connection.
            cppo::OrvUrl aUrl(sOrvUrl);
            aProtocol = aUrl.getProtocol().getDescriptor();
            aConnection = aUrl.getConnection().getDescriptor();
            aObjectName = aUrl.getObjectName();
        }
        catch (const rtl::MalformedUriException& e)
        {
            throw connection::ConnectionSetupException(e.getMessage(), nullptr);
        }
        // The query gives null both when no instance was created and when the instance lacks the
        // interface, so the one check below covers both cases.
        orv::Reference<connection::XConnector> xConnector(
            m_xManager->createInstanceWithContext(OUString(u"com.tav.quor.connection.Connector"),
                                                  m_xContext),
            orv::QUERY);
        if (!xConnector.is())
            throw orv::RuntimeException(OUString(u"no connector!"), nullptr);
        // Exceptions of the connector are not caught, so the caller sees them unchanged.
        orv::Reference<connection::XConnection> xConnection = xConnector->connect(aConnection);
        // Looked up only after connecting, so a missing factory is reported only for an address
        // that could be reached.
        orv::Reference<bridge::XBridgeFactory> xFactory(
            m_xManager->createInstanceWithContext(OUString(u"com.tav.quor.bridge.BridgeFactory"),
                                                  m_xContext),
            orv::QUERY);
        if (!xFactory.is())
            throw orv::RuntimeException(OUString(u"no bridge factory!"), nullptr);
        // The empty name makes the bridge anonymous, and the null last argument means this side
        // offers the peer no objects by name.
        orv::Reference<bridge::XBridge> xBridge =
            xFactory->makeBridge(OUString(), aProtocol, xConnection, nullptr);
        return xBridge->getInstance(aObjectName);
    }

private:
    orv::Reference<lang::XMultiComponentFactory> m_xManager;
    orv::Reference<orv::XComponentContext> m_xContext;
};

orv::Reference<orv::XInterface> create(const orv::Reference<orv::XComponentContext>& xContext)
{
    // ResolverImpl inherits XInterface through more than one base, so a direct conversion would be
    // ambiguous; going through OWeakObject picks one.
    return orv::Reference<orv::XInterface>(
        static_cast<cppo::OWeakObject*>(new ResolverImpl(xContext)));
}

namespace
{
// The row of nulls marks the end of the table and has to stay last.
const cppo::ImplementationEntry g_aEntries[] = {
    {create, getImplementationName, getSupportedServiceNames, cppo::createSingleComponentFactory,
     &g_aModuleCount, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace
} // namespace orvurl_resolver

OFFICE_UNLOADABLE_COMPONENT_LIBRARY(orvurl_resolver::g_aEntries, orvurl_resolver::g_aModuleCount)
