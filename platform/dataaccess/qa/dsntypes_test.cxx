// The kind of a data source read from its URL: the longest prefix that starts it, whatever the
// case, and the rest once the prefix is cut off.
#include <dataaccess/dsntypes.hxx>

#include <gtest/gtest.h>

using namespace dataaccess;

TEST(DsnTypes, TheLongestPrefixNamesTheKind)
{
    const ODsnTypeCollection aTypes;
    struct Case
    {
        const char16_t* pURL;
        DATASOURCE_TYPE eType;
        const char16_t* pRest;
    };
    const Case aCases[] = {
        {u"qdbc:dbase:file:///data/shop", DST_DBASE, u"file:///data/shop"},
        {u"QDBC:DBase:file:///data", DST_DBASE, u"file:///data"},
        {u"qdbc:flat:file:///csv", DST_FLAT, u"file:///csv"},
        {u"qdbc:odbc:qsqlite", DST_ODBC, u"qsqlite"},
        // Both "qdbc:mysql:odbc:" and no shorter one fits: MySQL over ODBC, not plain ODBC.
        {u"qdbc:mysql:odbc:qmaria", DST_MYSQL_ODBC, u"qmaria"},
        {u"qdbc:mysql:jdbc:localhost:3306/shop", DST_MYSQL_JDBC, u"localhost:3306/shop"},
        {u"jdbc:oracle:thin:@host:1521:orcl", DST_ORACLE_JDBC, u"@host:1521:orcl"},
        {u"jdbc:hsqldb:mem:x", DST_JDBC, u"hsqldb:mem:x"},
        {u"qdbc:ado:access:PROVIDER=Microsoft.Jet.OLEDB.4.0;DATA SOURCE=c:\\a.mdb", DST_MSACCESS,
         u"c:\\a.mdb"},
        {u"qdbc:ado:PROVIDER=MSDASQL", DST_ADO, u"PROVIDER=MSDASQL"},
        {u"qdbc:address:ldap:ldap.example.org", DST_LDAP, u"ldap.example.org"},
        {u"qdbc:embedded:hsqldb", DST_EMBEDDED_HSQLDB, u""},
        {u"qdbc:kolv:file:///sheet.ods", DST_CALC, u"file:///sheet.ods"},
        {u"qdbc:adabas::SHOP", DST_ADABAS, u":SHOP"},
        {u"qdbc:other:x", DST_UNKNOWN, u"qdbc:other:x"},
        {u"qdbc:dbase", DST_UNKNOWN, u"qdbc:dbase"}, // not the whole prefix
        {u"", DST_UNKNOWN, u""},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(rtl::OUString(c.pURL));
        EXPECT_EQ(c.eType, aTypes.getType(c.pURL));
        EXPECT_EQ(rtl::OUString(c.pRest), aTypes.cutPrefix(c.pURL));
    }
}

TEST(DsnTypes, EveryKnownKindHasThePrefixItIsFoundBy)
{
    const ODsnTypeCollection aTypes;
    int nWithPrefix = 0;
    for (int n = DST_MSACCESS; n <= DST_UNKNOWN; ++n)
    {
        const auto eType = DATASOURCE_TYPE(n);
        const rtl::OUString aPrefix = aTypes.getDatasourcePrefix(eType);
        if (aPrefix.isEmpty())
            continue;
        ++nWithPrefix;
        EXPECT_EQ(eType, aTypes.getType(aPrefix + u"rest")) << n;
    }
    EXPECT_EQ(24, nWithPrefix) << "the kinds 1 to 24; user-defined ones and the unknown have none";
    EXPECT_TRUE(aTypes.getDatasourcePrefix(DST_UNKNOWN).isEmpty());
    EXPECT_TRUE(aTypes.getDatasourcePrefix(DST_USERDEFINE1).isEmpty());
}
