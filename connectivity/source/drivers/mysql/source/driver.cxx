// The MySQL driver: "qdbc:mysql:" URLs rewritten for the JDBC bridge, ODBC or a native connector,
// and their connections.
#include <cppo/exception.hxx>
#include <mysql/catalog.hxx>
#include <mysql/driver.hxx>

#include <dbcommon/dbexception.hxx>
#include <dbcommon/metaconnection.hxx>
#include <dbcommon/sharedresources.hxx>

#include <dbcommon/dbtools.hxx>

#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/qdbc/DriverPropertyInfo.hxx>
#include <com/tav/quor/qdbc/XDriverAccess.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <comphelper/namedvaluecollection.hxx>
#include <cppo/supportsservice.hxx>

namespace connectivity::mysql
{
namespace
{
constexpr char16_t PREFIX[] = u"qdbc:mysql:"; // 11 characters
constexpr sal_Int32 PREFIX_LENGTH = 11;
constexpr char16_t ODBC_FORM[] = u"qdbc:mysql:odbc:";
constexpr char16_t JDBC_FORM[] = u"qdbc:mysql:jdbc:";
constexpr char16_t NATIVE_FORM[] = u"qdbc:mysql:mysqlc:";
constexpr char16_t DEFAULT_JAVA_DRIVER[] = u"com.mysql.jdbc.Driver";

beans::PropertyValue property(const char16_t* pName, const orv::Any& rValue)
{
    return beans::PropertyValue(pName, 0, rValue, beans::PropertyState_DIRECT_VALUE);
}

const OMetaConnection* metaConnectionOf(const orv::Reference<qdbc::XConnection>& xConnection)
{
    orv::Reference<lang::XOrvTunnel> xTunnel(xConnection, orv::QUERY);
    if (!xTunnel.is())
        return nullptr;
    return reinterpret_cast<OMetaConnection*>(
        xTunnel->getSomething(OMetaConnection::getOrvTunnelImplementationId()));
}
} // namespace

ODriverDelegator::ODriverDelegator(const orv::Reference<lang::XMultiServiceFactory>& xFactory)
    : ODriverDelegator_BASE(m_aMutex), m_xFactory(xFactory)
{
}

ODriverDelegator::~ODriverDelegator()
{
    try
    {
        std::vector<orv::Reference<qdbc::XDriver>> aDrivers{m_xOdbcDriver, m_xNativeDriver};
        for (const auto& [aClass, xDriver] : m_aJdbcDrivers)
            aDrivers.push_back(xDriver);
        for (const auto& xDriver : aDrivers)
        {
            orv::Reference<lang::XComponent> xComponent(xDriver, orv::QUERY);
            if (xComponent.is())
                xComponent->dispose();
        }
    }
    catch (const orv::Exception&)
    {
        // The target drivers are shared through the driver manager, which disposes them too.
        cppo::logDroppedException();
    }
}

orv::Reference<orv::XInterface> ODriverDelegator::self()
{
    return static_cast<qdbc::XDriver*>(this);
}

orv::Sequence<rtl::OUString> ODriverDelegator::getSupportedServiceNames_Static()
{
    return {rtl::OUString(u"com.tav.quor.qdbc.Driver"),
            rtl::OUString(u"com.tav.quor.qdbcx.Driver")};
}

rtl::OUString ODriverDelegator::getImplementationName()
{
    return MYSQL_DRIVER_IMPLEMENTATION_NAME;
}

bool ODriverDelegator::supportsService(const rtl::OUString& ServiceName)
{
    return cppo::supportsService(this, ServiceName);
}

orv::Sequence<rtl::OUString> ODriverDelegator::getSupportedServiceNames()
{
    return getSupportedServiceNames_Static();
}

UrlKind ODriverDelegator::urlKind(const rtl::OUString& rUrl)
{
    if (rUrl.startsWith(ODBC_FORM))
        return UrlKind::Odbc;
    if (rUrl.startsWith(NATIVE_FORM))
        return UrlKind::Native;
    return UrlKind::Jdbc;
}

rtl::OUString ODriverDelegator::targetUrl(const rtl::OUString& rUrl)
{
    const rtl::OUString aRest = rUrl.copy(std::min(PREFIX_LENGTH, rUrl.getLength()));
    switch (urlKind(rUrl))
    {
    case UrlKind::Odbc:
    case UrlKind::Native:
        return u"qdbc:" + aRest;
    case UrlKind::Jdbc:
        return u"jdbc:mysql://" + aRest.copy(std::min<sal_Int32>(5, aRest.getLength()));
    }
    return rtl::OUString();
}

rtl::OUString ODriverDelegator::withCharSet(const rtl::OUString& rTargetUrl,
                                            const rtl::OUString& rCharSet)
{
    if (rCharSet.isEmpty())
        return rTargetUrl;
    const OCharsetMap aMap;
    auto it = aMap.find(rCharSet);
    if (it == aMap.end())
        return rTargetUrl;
    rtl::OUString aUrl = rTargetUrl + (rTargetUrl.indexOf(u'?') < 0 ? u"?" : u"&");
    if (it->getEncoding() == RTL_TEXTENCODING_UTF8)
        aUrl += u"useUnicode=true&";
    return aUrl + u"characterEncoding=" + rCharSet;
}

orv::Sequence<beans::PropertyValue>
ODriverDelegator::targetProperties(UrlKind eKind, const orv::Sequence<beans::PropertyValue>& rInfo,
                                   const rtl::OUString& rUrl)
{
    std::vector<beans::PropertyValue> aProperties(rInfo.begin(), rInfo.end());
    switch (eKind)
    {
    case UrlKind::Odbc:
        aProperties.push_back(property(u"Silent", orv::Any(true)));
        aProperties.push_back(property(u"PreventGetVersionColumns", orv::Any(true)));
        break;
    case UrlKind::Jdbc:
        // A caller's own class stays: the bridge takes the last entry of a name.
        if (!comphelper::NamedValueCollection(rInfo).has(u"JavaDriverClass"))
            aProperties.push_back(
                property(u"JavaDriverClass", orv::Any(rtl::OUString(DEFAULT_JAVA_DRIVER))));
        break;
    case UrlKind::Native:
        aProperties.push_back(property(u"NewURL", orv::Any(rUrl)));
        break;
    }
    aProperties.push_back(property(u"IsAutoRetrievingEnabled", orv::Any(true)));
    aProperties.push_back(
        property(u"AutoRetrievingStatement", orv::Any(rtl::OUString(u"SELECT LAST_INSERT_ID()"))));
    aProperties.push_back(property(u"ParameterNameSubstitution", orv::Any(true)));
    return orv::Sequence<beans::PropertyValue>(aProperties.data(), sal_Int32(aProperties.size()));
}

orv::Reference<qdbc::XDriver> ODriverDelegator::driverFromManager(const rtl::OUString& rUrl)
{
    orv::Reference<qdbc::XDriverAccess> xAccess(
        m_xFactory->createInstance(u"com.tav.quor.qdbc.DriverManager"), orv::QUERY);
    return xAccess.is() ? xAccess->getDriverByURL(rUrl) : nullptr;
}

orv::Reference<qdbc::XDriver>
ODriverDelegator::resolveDriver(const rtl::OUString& rUrl,
                                const orv::Sequence<beans::PropertyValue>& rInfo)
{
    osl::MutexGuard aGuard(m_aMutex);
    const rtl::OUString aTarget = targetUrl(rUrl);
    switch (urlKind(rUrl))
    {
    case UrlKind::Odbc:
        if (!m_xOdbcDriver.is())
            m_xOdbcDriver = driverFromManager(aTarget);
        return m_xOdbcDriver;
    case UrlKind::Native:
        if (!m_xNativeDriver.is())
            m_xNativeDriver = driverFromManager(aTarget);
        return m_xNativeDriver;
    case UrlKind::Jdbc:
    {
        const rtl::OUString aClass = comphelper::NamedValueCollection(rInfo).getOrDefault(
            u"JavaDriverClass", rtl::OUString(DEFAULT_JAVA_DRIVER));
        auto it = m_aJdbcDrivers.find(aClass);
        if (it == m_aJdbcDrivers.end())
            it = m_aJdbcDrivers.emplace(aClass, driverFromManager(aTarget)).first;
        return it->second;
    }
    }
    return nullptr;
}

bool ODriverDelegator::acceptsURL(const rtl::OUString& url)
{
    if (url.startsWith(ODBC_FORM) || url.startsWith(JDBC_FORM))
        return true;
    if (url.startsWith(NATIVE_FORM))
        return resolveDriver(url, {}).is();
    return false;
}

orv::Reference<qdbc::XConnection>
ODriverDelegator::connect(const rtl::OUString& url, const orv::Sequence<beans::PropertyValue>& info)
{
    if (!acceptsURL(url))
        return nullptr;
    orv::Reference<qdbc::XDriver> xDriver = resolveDriver(url, info);
    if (!xDriver.is())
        return nullptr;
    const UrlKind eKind = urlKind(url);
    rtl::OUString aTarget = targetUrl(url);
    if (eKind == UrlKind::Jdbc)
        aTarget = withCharSet(aTarget, comphelper::NamedValueCollection(info).getOrDefault(
                                           u"CharSet", rtl::OUString()));
    orv::Reference<qdbc::XConnection> xConnection =
        xDriver->connect(aTarget, targetProperties(eKind, info, url));
    if (!xConnection.is())
        return xConnection;
    OMetaConnection* pMeta = const_cast<OMetaConnection*>(metaConnectionOf(xConnection));
    if (pMeta)
        pMeta->setURL(url);
    osl::MutexGuard aGuard(m_aMutex);
    MySqlConnectionRecord aRecord;
    aRecord.connection = orv::Reference<orv::XInterface>(xConnection, orv::QUERY);
    aRecord.metaConnection = pMeta;
    m_aConnections.push_back(aRecord);
    return xConnection;
}

orv::Sequence<qdbc::DriverPropertyInfo>
ODriverDelegator::getPropertyInfo(const rtl::OUString& url,
                                  const orv::Sequence<beans::PropertyValue>&)
{
    if (!acceptsURL(url))
        return {};
    std::vector<qdbc::DriverPropertyInfo> aInfo{
        qdbc::DriverPropertyInfo(u"CharSet", u"CharSet of the database.", false, rtl::OUString(),
                                 {}),
        qdbc::DriverPropertyInfo(u"SuppressVersionColumns",
                                 u"Display version columns (when available).", false, u"0",
                                 {rtl::OUString(u"0"), rtl::OUString(u"1")})};
    if (urlKind(url) == UrlKind::Jdbc)
        aInfo.emplace_back(u"JavaDriverClass", u"The JDBC driver class name.", true,
                           DEFAULT_JAVA_DRIVER, orv::Sequence<rtl::OUString>());
    return orv::Sequence<qdbc::DriverPropertyInfo>(aInfo.data(), sal_Int32(aInfo.size()));
}

orv::Reference<qdbcx::XTablesSupplier>
ODriverDelegator::getDataDefinitionByConnection(const orv::Reference<qdbc::XConnection>& connection)
{
    osl::MutexGuard aGuard(m_aMutex);
    connectivity::checkDisposed(rBHelper.bDisposed);
    if (!connection.is())
        return nullptr;
    const OMetaConnection* pMeta = metaConnectionOf(connection);
    MySqlConnectionRecord* pRecord = nullptr;
    if (pMeta)
        for (MySqlConnectionRecord& r : m_aConnections)
            if (r.metaConnection == pMeta)
            {
                pRecord = &r;
                break;
            }
    if (!pRecord)
        for (MySqlConnectionRecord& r : m_aConnections)
        {
            bool bSame = false;
            try
            {
                bSame = dbtools::isSameObject(r.connection.get(), connection);
            }
            catch (const orv::RuntimeException&)
            {
                // A connection that cannot be compared is another one.
                cppo::logDroppedException();
            }
            if (bSame)
            {
                pRecord = &r;
                break;
            }
        }
    if (!pRecord)
        return nullptr;
    orv::Reference<qdbcx::XTablesSupplier> xCatalog(pRecord->catalog.get(), orv::QUERY);
    if (!xCatalog.is())
    {
        xCatalog = new OMySQLCatalog(connection);
        pRecord->catalog = orv::Reference<orv::XInterface>(xCatalog, orv::QUERY);
    }
    return xCatalog;
}

orv::Reference<qdbcx::XTablesSupplier>
ODriverDelegator::getDataDefinitionByURL(const rtl::OUString& url,
                                         const orv::Sequence<beans::PropertyValue>& info)
{
    if (!acceptsURL(url))
        dbtools::throwGenericSQLException(
            SharedResources().getResourceString(ResourceId::STR_URL_NOT_ACCEPTED), self());
    return getDataDefinitionByConnection(connect(url, info));
}

void ODriverDelegator::disposing()
{
    osl::MutexGuard aGuard(m_aMutex);
    for (const MySqlConnectionRecord& r : m_aConnections)
    {
        orv::Reference<lang::XComponent> xComponent(r.connection.get(), orv::QUERY);
        if (xComponent.is())
            xComponent->dispose();
    }
    m_aConnections.clear();
    m_aConnections.shrink_to_fit();
    cppo::WeakComponentImplHelperBase::disposing();
}

} // namespace connectivity::mysql
