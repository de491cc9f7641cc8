// The kinds of data source and their URL prefixes, as the drivers of this office accept them.
#include <dataaccess/dsntypes.hxx>

#include <algorithm>

namespace dataaccess
{

namespace
{
struct KnownType
{
    DATASOURCE_TYPE eType;
    const char16_t* pPrefix;
};

// User-defined kinds (25 to 34) have no prefix until a dialog registers one.
constexpr KnownType KNOWN_TYPES[] = {
    {DST_MSACCESS, u"qdbc:ado:access:PROVIDER=Microsoft.Jet.OLEDB.4.0;DATA SOURCE="},
    {DST_MYSQL_ODBC, u"qdbc:mysql:odbc:"},
    {DST_MYSQL_JDBC, u"qdbc:mysql:jdbc:"},
    {DST_ORACLE_JDBC, u"jdbc:oracle:thin:"},
    {DST_ADABAS, u"qdbc:adabas:"},
    {DST_CALC, u"qdbc:kolv:"},
    {DST_DBASE, u"qdbc:dbase:"},
    {DST_FLAT, u"qdbc:flat:"},
    {DST_JDBC, u"jdbc:"},
    {DST_ODBC, u"qdbc:odbc:"},
    {DST_ADO, u"qdbc:ado:"},
    {DST_MOZILLA, u"qdbc:address:mozilla:"},
    {DST_THUNDERBIRD, u"qdbc:address:thunderbird:"},
    {DST_LDAP, u"qdbc:address:ldap:"},
    {DST_OUTLOOK, u"qdbc:address:outlook"},
    {DST_OUTLOOKEXP, u"qdbc:address:outlookexp"},
    {DST_EVOLUTION, u"qdbc:address:evolution:local"},
    {DST_EVOLUTION_GROUPWISE, u"qdbc:address:evolution:groupwise"},
    {DST_EVOLUTION_LDAP, u"qdbc:address:evolution:ldap"},
    {DST_KAB, u"qdbc:address:kab"},
    {DST_MACAB, u"qdbc:address:macab"},
    {DST_MSACCESS_2007, u"qdbc:ado:access:Provider=Microsoft.ACE.OLEDB.12.0;DATA SOURCE="},
    {DST_EMBEDDED_HSQLDB, u"qdbc:embedded:hsqldb"},
    {DST_MYSQL_NATIVE, u"qdbc:mysqlc:"},
};

const KnownType* findType(const rtl::OUString& rURL)
{
    const KnownType* pBest = nullptr;
    sal_Int32 nBest = 0;
    for (const KnownType& r : KNOWN_TYPES)
    {
        const rtl::OUString aPrefix(r.pPrefix);
        if (aPrefix.getLength() > nBest && rURL.startsWithIgnoreAsciiCase(aPrefix))
        {
            pBest = &r;
            nBest = aPrefix.getLength();
        }
    }
    return pBest;
}
/** Host and port of "host[:port]"; a port of digits only, and a host given alone when the
    text after the colon is not one. */
void splitHostAndPort(const rtl::OUString& rText, rtl::OUString& rHost, sal_Int32& rPort)
{
    const sal_Int32 nColon = rText.lastIndexOf(':');
    const rtl::OUString aPort = nColon < 0 ? rtl::OUString() : rText.copy(nColon + 1);
    const bool bDigits = !aPort.isEmpty() && aPort.getLength() <= 9 &&
                         std::all_of(aPort.getStr(), aPort.getStr() + aPort.getLength(),
                                     [](sal_Unicode c) { return c >= '0' && c <= '9'; });
    const rtl::OUString aHost = bDigits ? rText.copy(0, nColon) : rText;
    if (!aHost.isEmpty())
        rHost = aHost;
    if (bDigits)
        rPort = aPort.toInt32();
}
} // namespace

void ODsnTypeCollection::extractHostNamePort(const rtl::OUString& rURL,
                                             rtl::OUString& rDatabaseName, rtl::OUString& rHostName,
                                             sal_Int32& rPort) const
{
    const DATASOURCE_TYPE eType = getType(rURL);
    const rtl::OUString aRest = cutPrefix(rURL);
    switch (eType)
    {
    case DST_MYSQL_JDBC:
    case DST_MYSQL_NATIVE:
    {
        const sal_Int32 nSlash = aRest.indexOf('/');
        if (nSlash >= 0 && nSlash + 1 < aRest.getLength())
            rDatabaseName = aRest.copy(nSlash + 1);
        splitHostAndPort(nSlash < 0 ? aRest : aRest.copy(0, nSlash), rHostName, rPort);
        break;
    }
    case DST_ORACLE_JDBC:
    {
        if (!aRest.startsWith("@"))
            break;
        // "@host:port:name": the name follows the last colon
        const rtl::OUString aBody = aRest.copy(1);
        const sal_Int32 nLast = aBody.lastIndexOf(':');
        if (nLast < 0)
        {
            splitHostAndPort(aBody, rHostName, rPort);
            break;
        }
        if (nLast + 1 < aBody.getLength())
            rDatabaseName = aBody.copy(nLast + 1);
        splitHostAndPort(aBody.copy(0, nLast), rHostName, rPort);
        break;
    }
    case DST_LDAP:
    {
        // the server is the URL's database: what stays of the URL once the port is split off
        rtl::OUString aHost;
        splitHostAndPort(aRest, aHost, rPort);
        if (!aHost.isEmpty())
            rDatabaseName = rHostName = aHost;
        break;
    }
    case DST_ADABAS:
    {
        const sal_Int32 nColon = aRest.indexOf(':');
        if (nColon < 0)
        {
            if (!aRest.isEmpty())
                rDatabaseName = aRest;
            break;
        }
        if (nColon > 0)
            rHostName = aRest.copy(0, nColon);
        if (nColon + 1 < aRest.getLength())
            rDatabaseName = aRest.copy(nColon + 1);
        break;
    }
    default:
        break;
    }
}

DATASOURCE_TYPE ODsnTypeCollection::getType(const rtl::OUString& rURL) const
{
    const KnownType* pType = findType(rURL);
    return pType ? pType->eType : DST_UNKNOWN;
}

rtl::OUString ODsnTypeCollection::getDatasourcePrefix(DATASOURCE_TYPE eType) const
{
    for (const KnownType& r : KNOWN_TYPES)
        if (r.eType == eType)
            return rtl::OUString(r.pPrefix);
    return rtl::OUString();
}

rtl::OUString ODsnTypeCollection::cutPrefix(const rtl::OUString& rURL) const
{
    const KnownType* pType = findType(rURL);
    return pType ? rURL.copy(rtl::OUString(pType->pPrefix).getLength()) : rURL;
}

bool ODsnTypeCollection::isFileSystemBased(DATASOURCE_TYPE eType) const
{
    switch (eType)
    {
    case DST_MSACCESS:
    case DST_MSACCESS_2007:
    case DST_CALC:
    case DST_DBASE:
    case DST_FLAT:
        return true;
    default:
        return false;
    }
}

bool ODsnTypeCollection::supportsBrowsing(DATASOURCE_TYPE eType) const
{
    switch (eType)
    {
    case DST_MSACCESS:
    case DST_MSACCESS_2007:
    case DST_MYSQL_ODBC:
    case DST_ADABAS:
    case DST_CALC:
    case DST_DBASE:
    case DST_FLAT:
    case DST_ODBC:
    case DST_ADO:
    case DST_MOZILLA:
    case DST_THUNDERBIRD:
        return true;
    default:
        return false;
    }
}

} // namespace dataaccess
