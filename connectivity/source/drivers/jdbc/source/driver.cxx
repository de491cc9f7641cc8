// The JDBC bridge's driver: "jdbc:" URLs and the bridge connections it opens.
#include <jdbc/connection.hxx>
#include <jdbc/driver.hxx>

#include <dbcommon/dbexception.hxx>
#include <dbcommon/sharedresources.hxx>
#include <javaprobe/javaprobe.h>

#include <cppo/supportsservice.hxx>
#include <com/tav/quor/qdbc/DriverPropertyInfo.hxx>

namespace connectivity
{

// Decides which URLs the bridge takes, opens connections for them and lists the properties a
// connection can be given. acceptsURL is the gate for both connect and getPropertyInfo, but they
// refuse differently: connect returns null, while getPropertyInfo throws. Each of them creates its
// own java_sql_Connection on this driver, one to hand out and one only to question the Java
// driver.
java_sql_Driver::java_sql_Driver(const orv::Reference<lang::XMultiServiceFactory>& xFactory)
    : m_xFactory(xFactory)
{
}

// Both the instance getter and supportsService rest on this list, so a service name is added or
// changed here only.
orv::Sequence<rtl::OUString> java_sql_Driver::getSupportedServiceNames_Static()
{
    return {rtl::OUString(u"com.tav.quor.qdbc.Driver")};
}

rtl::OUString java_sql_Driver::getImplementationName()
{
    return rtl::OUString(JDBC_DRIVER_IMPLEMENTATION_NAME);
}

bool java_sql_Driver::supportsService(const rtl::OUString& ServiceName)
{
    return cppo::supportsService(this, ServiceName);
}

orv::Sequence<rtl::OUString> java_sql_Driver::getSupportedServiceNames()
{
    return getSupportedServiceNames_Static();
}

bool java_sql_Driver::acceptsURL(const rtl::OUString& url)
{
    // Starts as false, so the bridge counts as disabled if the call leaves the flag untouched.
    // With Java disabled, even a well-formed "jdbc:" URL is refused.
    sal_Bool bEnabled = false;
    jfw_getEnabled(&bEnabled);
    return bEnabled && url.startsWith(u"jdbc:");
}

orv::Reference<qdbc::XConnection>
java_sql_Driver::connect(const rtl::OUString& url, const orv::Sequence<beans::PropertyValue>& info)
{
    getLogger().logResource(comphelper::LogLevel::INFO, JDBC_MSG_CONNECTING, {url});
    if (!acceptsURL(url))
        return nullptr;
    // The concrete type is kept for open(), which the interface reference returned to the caller
    // is not used for. When open() reports failure, both references go out of scope and the caller
    // gets null, just as for a refused URL.
    rtl::Reference<java_sql_Connection> xConnection(new java_sql_Connection(*this));
    orv::Reference<qdbc::XConnection> xResult(xConnection.get());
    if (!xConnection->open(url, info))
        return nullptr;
    getLogger().logResource(comphelper::LogLevel::INFO, JDBC_MSG_CONNECTED);
    return xResult;
}

orv::Sequence<qdbc::DriverPropertyInfo>
java_sql_Driver::getPropertyInfo(const rtl::OUString& url,
                                 const orv::Sequence<beans::PropertyValue>& info)
{
    if (!acceptsURL(url))
        dbtools::throwGenericSQLException(
            SharedResources().getResourceString(ResourceId::STR_URL_NOT_ACCEPTED),
            static_cast<qdbc::XDriver*>(this));
    const orv::Sequence<rtl::OUString> aBool{rtl::OUString(u"false"), rtl::OUString(u"true")};
    const orv::Sequence<rtl::OUString> aNone;
    std::vector<qdbc::DriverPropertyInfo> aRows = {
        {u"JavaDriverClass", u"The JDBC driver class name.", true, u"", aNone},
        {u"JavaDriverClassPath", u"The class path where to look for the JDBC driver.", true, u"",
         aNone},
        {u"SystemProperties",
         u"Additional properties to set at java.lang.System before loading the driver.", true, u"",
         aNone},
        {u"ParameterNameSubstitution", u"Change named parameters with '?'.", false, u"false",
         aBool},
        {u"IgnoreDriverPrivileges", u"Ignore the privileges from the database driver.", false,
         u"false", aBool},
        {u"IsAutoRetrievingEnabled", u"Retrieve generated values.", false, u"false", aBool},
        {u"AutoRetrievingStatement", u"Auto-increment statement.", false, u"", aNone},
        {u"GenerateASBeforeCorrelationName", u"Generate AS before table correlation names.", false,
         u"true", aBool},
        {u"IgnoreCurrency", u"Ignore the currency field from the ResultsetMetaData.", false,
         u"false", aBool},
        {u"EscapeDateTime", u"Escape date time format.", false, u"true", aBool},
        {u"TypeInfoSettings",
         u"Defines how the type info of the database metadata should be manipulated.", false, u"",
         aNone},
    };
    // Then the Java driver's own properties.
    rtl::Reference<java_sql_Connection> xProbe(new java_sql_Connection(*this));
    std::vector<qdbc::DriverPropertyInfo> aJava;
    try
    {
        aJava = xProbe->javaDriverPropertyInfo(url, info);
    }
    catch (const qdbc::SQLException&)
    {
        xProbe->dispose();
        throw;
    }
    xProbe->dispose();
    // The bridge's eleven rows keep the front: if the Java driver reports two properties, they
    // land at indexes 11 and 12 of 13.
    aRows.insert(aRows.end(), aJava.begin(), aJava.end());
    return orv::Sequence<qdbc::DriverPropertyInfo>(aRows.data(), sal_Int32(aRows.size()));
}

} // namespace connectivity
