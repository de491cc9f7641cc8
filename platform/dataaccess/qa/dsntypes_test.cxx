// The kind of a data source read from its URL: the longest prefix that starts it, whatever the
// case, and the rest once the prefix is cut off.
#include <dataaccess/dsntypes.hxx>

#include <gtest/gtest.h>

using namespace dataaccess;

// Checks ODsnTypeCollection through tables of URLs and one round trip over its kinds. The same URL
// goes to getType() and cutPrefix(), which must agree on the prefix; getDatasourcePrefix() is fed
// back into getType(); and extractHostNamePort() must change only those outputs that the URL
// names.
TEST(DsnTypes, TheLongestPrefixNamesTheKind)
{
    const ODsnTypeCollection aTypes;
    struct Case
    {
        const char16_t* pURL;
        DATASOURCE_TYPE eType;
        // For an unknown kind nothing is cut, so the whole URL is expected back.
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
    // Prefixes match without regard to case, but the rest keeps its own spelling. In the Access
    // row the prefix runs up to and including "DATA SOURCE=", leaving only the file's path.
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
    // Walks the enumerators as consecutive numbers, including any that have no prefix.
    for (int n = DST_MSACCESS; n <= DST_UNKNOWN; ++n)
    {
        const auto eType = DATASOURCE_TYPE(n);
        const rtl::OUString aPrefix = aTypes.getDatasourcePrefix(eType);
        if (aPrefix.isEmpty())
            continue;
        ++nWithPrefix;
        // Fails if two kinds share a prefix, or if a longer prefix of another kind also fits.
        EXPECT_EQ(eType, aTypes.getType(aPrefix + u"rest")) << n;
    }
    // Guards the loop against passing by skipping everything; a kind that gains or loses its
    // prefix changes this number.
    EXPECT_EQ(24, nWithPrefix) << "the kinds 1 to 24; user-defined ones and the unknown have none";
    EXPECT_TRUE(aTypes.getDatasourcePrefix(DST_UNKNOWN).isEmpty());
    EXPECT_TRUE(aTypes.getDatasourcePrefix(DST_USERDEFINE1).isEmpty());
}

TEST(DsnTypes, ServerKindsNameTheirHostPortAndDatabase)
{
    const ODsnTypeCollection aTypes;
    struct Case
    {
        const char16_t* pURL;
        const char16_t* pName;
        const char16_t* pHost;
        // -1 means that the URL names no port.
        sal_Int32 nPort;
    };
    // "-" stands for what the URL does not name: the outputs keep what they held.
    const Case aCases[] = {
        {u"qdbc:mysql:jdbc:db.example.org:3307/shop", u"shop", u"db.example.org", 3307},
        {u"qdbc:mysql:jdbc:db.example.org/shop", u"shop", u"db.example.org", -1},
        {u"qdbc:mysql:jdbc:localhost", u"-", u"localhost", -1},
        {u"qdbc:mysql:jdbc:shop", u"-", u"shop", -1},
        {u"qdbc:mysql:jdbc::3306/", u"-", u"-", 3306},
        {u"qdbc:mysql:jdbc:host:port/db", u"db", u"host:port", -1},
        {u"qdbc:mysqlc:127.0.0.1:3306/quordb", u"quordb", u"127.0.0.1", 3306},
        {u"jdbc:oracle:thin:@ora.example.org:1521:orcl", u"orcl", u"ora.example.org", 1521},
        {u"jdbc:oracle:thin:@ora.example.org:orcl", u"orcl", u"ora.example.org", -1},
        {u"jdbc:oracle:thin:ora.example.org:1521:orcl", u"-", u"-", -1},
        {u"qdbc:address:ldap:ldap.example.org:10389", u"ldap.example.org", u"ldap.example.org",
         10389},
        {u"qdbc:address:ldap:ldap.example.org", u"ldap.example.org", u"ldap.example.org", -1},
        {u"qdbc:adabas:dbhost:SHOP", u"SHOP", u"dbhost", -1},
        {u"qdbc:adabas::SHOP", u"SHOP", u"-", -1},
        {u"qdbc:adabas:SHOP", u"SHOP", u"-", -1},
        {u"qdbc:dbase:file:///data:1", u"-", u"-", -1},
        {u"qdbc:odbc:host:5432", u"-", u"-", -1},
    };
    for (const Case& c : aCases)
    {
        // Set afresh for each row, so that an untouched output is told from one set to empty. For
        // "qdbc:mysql:jdbc::3306/" name and host stay "-" and only the port becomes 3306.
        rtl::OUString aName(u"-"), aHost(u"-");
        sal_Int32 nPort = -1;
        // A port counts only when it is a number: "host:port/db" gives the host "host:port" and
        // leaves -1. An Oracle URL without "@" changes nothing, and LDAP gives its host as the
        // name too.
        aTypes.extractHostNamePort(c.pURL, aName, aHost, nPort);
        SCOPED_TRACE(rtl::OUStringToOString(c.pURL, RTL_TEXTENCODING_UTF8).getStr());
        EXPECT_EQ(rtl::OUString(c.pName), aName);
        EXPECT_EQ(rtl::OUString(c.pHost), aHost);
        EXPECT_EQ(c.nPort, nPort);
    }
}
