// The kinds of data source and their URL prefixes, as the drivers of this office accept them.
#include <dataaccess/dsntypes.hxx>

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
} // namespace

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

} // namespace dataaccess
