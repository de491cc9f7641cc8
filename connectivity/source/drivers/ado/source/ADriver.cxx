// The ADO driver object and its registration.
#include <ado/adodrv.hxx>

#include <dbcommon/dbexception.hxx>
#include <office/componentlibrary.hxx>

#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>

namespace connectivity::ado
{

// ---- ODriver

ODriver::ODriver(const orv::Reference<lang::XMultiServiceFactory>& xFactory)
    : ODriver_BASE(m_aMutex), m_xORB(xFactory)
{
    // Enters COM on the constructing thread before the ADO classes are registered; the destructor
    // makes the balancing CoUninitialize() call.
    CoInitialize(nullptr);
    ::ado::registerClasses();
}

ODriver::~ODriver()
{
    CoUninitialize();
}

// Shuts down the connections that are still alive, then empties the list, and only then lets the
// base class finish, all under m_aMutex.
void ODriver::disposing()
{
    osl::MutexGuard aGuard(m_aMutex);
    for (orv::WeakReferenceHelper& r : m_aConnections)
    {
        // The list holds weak references, so a connection that has already gone yields an empty
        // reference here and is skipped.
        orv::Reference<lang::XComponent> xComp(r.get(), orv::QUERY);
        if (xComp.is())
            xComp->dispose();
    }
    m_aConnections.clear();
    ODriver_BASE::disposing();
}

rtl::OUString ODriver::getImplementationName_Static()
{
    return u"com.tav.quor.comp.qdbc.ado.ODriver";
}

orv::Sequence<rtl::OUString> ODriver::getSupportedServiceNames_Static()
{
    return {u"com.tav.quor.qdbc.Driver", u"com.tav.quor.qdbcx.Driver"};
}

rtl::OUString ODriver::getImplementationName()
{
    return getImplementationName_Static();
}

bool ODriver::supportsService(const rtl::OUString& ServiceName)
{
    for (const rtl::OUString& s : getSupportedServiceNames_Static())
        if (s == ServiceName)
            return true;
    return false;
}

orv::Sequence<rtl::OUString> ODriver::getSupportedServiceNames()
{
    return getSupportedServiceNames_Static();
}

bool ODriver::acceptsURL(const rtl::OUString& url)
{
    // Only the prefix counts: "qdbc:ado:x" is accepted, "qdbc:odbc:x" is not, and whatever follows
    // the prefix is not checked here.
    return url.startsWith(u"qdbc:ado:");
}

orv::Reference<qdbc::XConnection> ODriver::connect(const rtl::OUString& url,
                                                   const orv::Sequence<beans::PropertyValue>& info)
{
    // A foreign URL gives a null connection here, whereas getPropertyInfo() and
    // getDataDefinitionByURL() throw for it.
    if (!acceptsURL(url))
        return nullptr;
    OConnection* pConnection = new OConnection(this);
    // Take a counted reference before construct() runs, so that the object is released if
    // construct() throws. The raw pointer stays usable because xConnection keeps the object alive.
    orv::Reference<qdbc::XConnection> xConnection = pConnection;
    pConnection->construct(url, info);
    // The lock covers just the list update. A connection is listed only after construct() has
    // succeeded, and weakly, so the driver does not keep it alive.
    osl::MutexGuard aGuard(m_aMutex);
    m_aConnections.emplace_back(xConnection);
    return xConnection;
}

orv::Sequence<qdbc::DriverPropertyInfo>
ODriver::getPropertyInfo(const rtl::OUString& url, const orv::Sequence<beans::PropertyValue>&)
{
    if (!acceptsURL(url))
        dbtools::throwGenericSQLException(
            SharedResources().getResourceString(ResourceId::STR_URL_NOT_ACCEPTED),
            static_cast<qdbc::XDriver*>(this));
    // An empty sequence means an accepted URL has no properties to report.
    return {};
}

sal_Int32 ODriver::getMajorVersion()
{
    return 1;
}

sal_Int32 ODriver::getMinorVersion()
{
    return 0;
}

// Finds the driver's own object behind the given interface. The result is null if the connection
// has no tunnel or is not in m_aConnections.
orv::Reference<qdbcx::XTablesSupplier>
ODriver::getDataDefinitionByConnection(const orv::Reference<qdbc::XConnection>& connection)
{
    osl::MutexGuard aGuard(m_aMutex);
    if (rBHelper.bDisposed)
        throw lang::DisposedException(rtl::OUString(), orv::Reference<orv::XInterface>());
    orv::Reference<lang::XOrvTunnel> xTunnel(connection, orv::QUERY);
    if (!xTunnel.is())
        return nullptr;
    // The id doubles as the address of the OMetaConnection, so it is matched against the listed
    // connections before it is used as a pointer; zero never matches.
    sal_Int64 nId = xTunnel->getSomething(OMetaConnection::getOrvTunnelImplementationId());
    for (orv::WeakReferenceHelper& r : m_aConnections)
    {
        orv::Reference<lang::XOrvTunnel> xOwn(r.get(), orv::QUERY);
        // Only this driver's connections get a catalog; a new one on every request.
        if (nId && xOwn.is() &&
            xOwn->getSomething(OMetaConnection::getOrvTunnelImplementationId()) == nId)
        {
            // Cast back to OMetaConnection first, the type the number stands for, and then down to
            // OConnection, so that the compiler can adjust the address.
            OConnection* pConnection =
                static_cast<OConnection*>(reinterpret_cast<OMetaConnection*>(nId));
            orv::Reference<qdbcx::XTablesSupplier> xCatalog = newCatalog(pConnection);
            pConnection->setCatalog(xCatalog);
            return xCatalog;
        }
    }
    return nullptr;
}

orv::Reference<qdbcx::XTablesSupplier>
ODriver::getDataDefinitionByURL(const rtl::OUString& url,
                                const orv::Sequence<beans::PropertyValue>& info)
{
    if (!acceptsURL(url))
        dbtools::throwGenericSQLException(
            SharedResources().getResourceString(ResourceId::STR_URL_NOT_ACCEPTED),
            static_cast<qdbc::XDriver*>(this));
    // connect() puts the new connection in m_aConnections, which is what lets the lookup recognise
    // it.
    return getDataDefinitionByConnection(connect(url, info));
}

} // namespace connectivity::ado

namespace
{

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;

orv::Reference<orv::XInterface>
createAdoDriver(const orv::Reference<lang::XMultiServiceFactory>& xFactory)
{
    // The conversion to XInterface goes through the XDriver base, which names one definite path.
    return static_cast<connectivity::qdbc::XDriver*>(new connectivity::ado::ODriver(xFactory));
}

} // namespace

// The name and service list come from static functions, so they can be read without creating a
// driver.
OFFICE_SERVICE_MANAGER_COMPONENT_LIBRARY(
    COMPONENT_ENVIRONMENT_MSCI, connectivity::ado::ODriver::getImplementationName_Static,
    connectivity::ado::ODriver::getSupportedServiceNames_Static, cppo::createSingleFactory,
    createAdoDriver)
