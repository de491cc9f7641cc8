// The ODBC driver base: "qdbc:odbc:" URLs, the environment handle, and the connections it opens.
#include <odbc/OConnection.hxx>
#include <odbc/ODriver.hxx>

#include <dbcommon/dbexception.hxx>
#include <dbcommon/sharedresources.hxx>

#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/qdbc/DriverPropertyInfo.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <rtl/ref.hxx>

namespace connectivity::odbc
{

// Opens ODBC connections for "qdbc:odbc:" URLs and answers what the driver offers. connect()
// filters the URL, allocates the environment handle on first use, builds an OConnection on that
// handle and records it weakly, so the list does not keep a connection alive. disposing() walks
// that list and disposes the connections still living. Two locks are in play: m_aConnectMutex
// covers the handle's allocation, m_aMutex covers the connection list.
ODBCDriver::ODBCDriver(const orv::Reference<lang::XMultiServiceFactory>& xFactory)
    : ODriver_BASE(m_aMutex), m_xORB(xFactory)
{
}

ODBCDriver::~ODBCDriver() = default;

// The connections are disposed before the base class's own teardown, since they were built with
// this driver and its environment handle. m_aMutex is held for the whole walk, so connect() cannot
// add to the list while it is being read.
void ODBCDriver::disposing()
{
    osl::MutexGuard aGuard(m_aMutex);
    for (auto& rWeak : m_aConnections)
    {
        orv::Reference<lang::XComponent> xComponent(rWeak.get(), orv::QUERY);
        // A connection whose last user has let go yields an empty reference here and is passed
        // over.
        if (xComponent.is())
            xComponent->dispose();
    }
    m_aConnections.clear();
    ODriver_BASE::disposing();
}

rtl::OUString ODBCDriver::getImplementationName_Static()
{
    return rtl::OUString(u"com.tav.quor.comp.qdbc.ODBCDriver");
}

orv::Sequence<rtl::OUString> ODBCDriver::getSupportedServiceNames_Static()
{
    return {rtl::OUString(u"com.tav.quor.qdbc.Driver")};
}

rtl::OUString ODBCDriver::getImplementationName()
{
    return getImplementationName_Static();
}

bool ODBCDriver::supportsService(const rtl::OUString& rServiceName)
{
    for (const rtl::OUString& s : getSupportedServiceNames_Static())
        if (s == rServiceName)
            return true;
    return false;
}

orv::Sequence<rtl::OUString> ODBCDriver::getSupportedServiceNames()
{
    return getSupportedServiceNames_Static();
}

// The prefix match is case-sensitive: "qdbc:odbc:Sales" is accepted, "QDBC:ODBC:Sales" is not.
// What follows the prefix is not looked at.
bool ODBCDriver::acceptsURL(const rtl::OUString& url)
{
    return url.startsWith(u"qdbc:odbc:");
}

orv::Reference<qdbc::XConnection>
ODBCDriver::connect(const rtl::OUString& url, const orv::Sequence<beans::PropertyValue>& info)
{
    // A foreign URL is answered with an empty reference, not an exception, whereas
    // getPropertyInfo() throws for the same URL.
    if (!acceptsURL(url))
        return orv::Reference<qdbc::XConnection>();
    {
        // Concurrent first connects of one driver object allocate one environment handle.
        osl::MutexGuard aGuard(m_aConnectMutex);
        if (!m_pDriverHandle)
        {
            rtl::OUString aPath;
            // On failure aPath serves as the exception's message. A later connect tries again as
            // long as m_pDriverHandle is still null.
            if (!AllocateEnvironmentHandle(aPath))
                throw qdbc::SQLException(aPath, static_cast<qdbc::XDriver*>(this), rtl::OUString(),
                                         1000, orv::Any());
        }
    }
    // The counted reference owns the new connection, so an exception from Construct() releases it
    // before it reaches the list. Construct() runs with neither lock held, so a slow login does
    // not hold up other connects.
    rtl::Reference<OConnection> xConnection(new OConnection(m_pDriverHandle, this));
    xConnection->Construct(url, info);
    orv::Reference<qdbc::XConnection> xRet(xConnection.get());
    osl::MutexGuard aGuard(m_aMutex);
    m_aConnections.emplace_back(xRet);
    return xRet;
}

orv::Sequence<qdbc::DriverPropertyInfo>
ODBCDriver::getPropertyInfo(const rtl::OUString& url, const orv::Sequence<beans::PropertyValue>&)
{
    if (!acceptsURL(url))
    {
        SharedResources aResources;
        dbtools::throwGenericSQLException(
            aResources.getResourceString(ResourceId::STR_URL_NOT_ACCEPTED),
            static_cast<qdbc::XDriver*>(this));
    }
    // The yes/no settings share this choice list, while free-text settings such as CharSet pass an
    // empty one.
    const orv::Sequence<rtl::OUString> aBoolean{rtl::OUString(u"false"), rtl::OUString(u"true")};
    return {qdbc::DriverPropertyInfo(u"CharSet", u"CharSet of the database.", false, u"", {}),
            qdbc::DriverPropertyInfo(u"UseCatalog", u"Use catalog for file-based databases.", false,
                                     u"false", aBoolean),
            qdbc::DriverPropertyInfo(u"SystemDriverSettings", u"Driver settings.", false, u"", {}),
            qdbc::DriverPropertyInfo(u"ParameterNameSubstitution",
                                     u"Change named parameters with '?'.", false, u"false",
                                     aBoolean),
            qdbc::DriverPropertyInfo(u"IgnoreDriverPrivileges",
                                     u"Ignore the privileges from the database driver.", false,
                                     u"false", aBoolean),
            qdbc::DriverPropertyInfo(u"IsAutoRetrievingEnabled", u"Retrieve generated values.",
                                     false, u"false", aBoolean),
            qdbc::DriverPropertyInfo(u"AutoRetrievingStatement", u"Auto-increment statement.",
                                     false, u"", {}),
            qdbc::DriverPropertyInfo(u"GenerateASBeforeCorrelationName",
                                     u"Generate AS before table correlation names.", false, u"true",
                                     aBoolean),
            qdbc::DriverPropertyInfo(u"EscapeDateTime", u"Escape date time format.", false, u"true",
                                     aBoolean)};
}

sal_Int32 ODBCDriver::getMajorVersion()
{
    return 1;
}

sal_Int32 ODBCDriver::getMinorVersion()
{
    return 0;
}

} // namespace connectivity::odbc
