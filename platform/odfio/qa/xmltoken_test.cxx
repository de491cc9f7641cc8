/*
 * Checks the token table, the namespace map and the two value converters by sending values out and
 * back again. The token test walks the enum's numbers and compares GetXMLToken with FindXMLToken,
 * while the map test uses tokens as prefixes, local names and URIs. The measure and colour tests
 * run tables of pairs in both directions, then feed in text that must be refused.
 */
#include <odfio/xmltoken.hxx>

#include <gtest/gtest.h>

#include <set>

using namespace odfio;

TEST(XMLToken, EveryNameHasOneTokenAndEveryTokenOneName)
{
    std::set<std::string_view> aSeen;
    for (std::int32_t n = 0; n < XML_TOKEN_END; ++n)
    {
        const auto e = static_cast<XMLTokenEnum>(n);
        const std::string_view aName = GetXMLToken(e);
        // Unnamed numbers and spellings with a colon, such as namespace URIs, take no part in the
        // reverse lookup.
        if (aName.empty() || aName.find(':') != std::string_view::npos)
            continue;
        if (auto eFound = FindXMLToken(aName); eFound && *eFound != e)
        {
            // Only a prefix may share its spelling with a local name.
            bool bPrefix = false;
            for (const XMLNamespaceEntry& r : GetXMLNamespaces())
                bPrefix = bPrefix || r.ePrefix == e;
            EXPECT_TRUE(bPrefix) << aName;
        }
    }
    EXPECT_EQ("report", GetXMLToken(XML_REPORT));
    EXPECT_EQ("table-cell", GetXMLToken(XML_TABLE_CELL));
    EXPECT_EQ(XML_GROUP_HEADER, FindXMLToken("group-header"));
    EXPECT_FALSE(FindXMLToken("rpt"));
    EXPECT_TRUE(GetXMLToken(static_cast<XMLTokenEnum>(1)).empty());
}

TEST(XMLToken, NamespaceMapResolvesPrefixesUrisAndSeveralUrisPerKey)
{
    XMLNamespaceMap aMap = XMLNamespaceMap::Standard({XML_NAMESPACE_OFFICE, XML_NAMESPACE_REPORT});
    // A second URI goes to a key that already has one. The checks below expect both URIs to give
    // that key, while the prefix stays rpt and the declarations stay at two.
    aMap.Add("__report", std::string(GetXMLToken(XML_N_RPT_OLD)), XML_NAMESPACE_REPORT);
    EXPECT_EQ("rpt:group", aMap.GetQName(XML_NAMESPACE_REPORT, XML_GROUP));
    EXPECT_EQ("office:report", aMap.GetQName(XML_NAMESPACE_OFFICE, XML_REPORT));
    EXPECT_EQ(XML_NAMESPACE_REPORT, aMap.GetKeyByURI(GetXMLToken(XML_N_RPT_OLD)));
    EXPECT_EQ(XML_NAMESPACE_REPORT, aMap.GetKeyByURI(GetXMLToken(XML_N_RPT)));
    EXPECT_EQ(XML_NAMESPACE_UNKNOWN, aMap.GetKeyByURI("urn:other"));
    // The table namespace was not put into this map, so the name comes back without a prefix.
    EXPECT_EQ("name", aMap.GetQName(XML_NAMESPACE_TABLE, XML_NAME));
    ASSERT_EQ(2u, aMap.GetDeclarations().size());
    EXPECT_EQ("xmlns:rpt", aMap.GetDeclarations()[1].first);
}

TEST(XMLToken, MeasuresConvertBetweenHundredthsOfMillimetresAndCentimetres)
{
    const XMLUnitConverter aConv;
    const struct
    {
        // Hundredths of a millimetre: 2540 is 25.4 mm, written as 2.54cm.
        std::int32_t nCore;
        const char* pXML;
    } aCases[] = {{0, "0cm"}, {1000, "1cm"}, {2540, "2.54cm"}, {1, "0.001cm"}, {-1250, "-1.25cm"}};
    for (const auto& r : aCases)
    {
        EXPECT_EQ(r.pXML, aConv.ConvertMeasureToXML(r.nCore));
        // No case has the value -7, so a converter that reports success without storing a result
        // fails here.
        std::int32_t nBack = -7;
        ASSERT_TRUE(aConv.ConvertMeasureToCore(nBack, r.pXML)) << r.pXML;
        EXPECT_EQ(r.nCore, nBack);
    }
    std::int32_t n = 0;
    EXPECT_TRUE(aConv.ConvertMeasureToCore(n, "1in"));
    EXPECT_EQ(2540, n);
    EXPECT_TRUE(aConv.ConvertMeasureToCore(n, "12mm"));
    EXPECT_EQ(1200, n);
    // A bare number counts as centimetres, so 2 gives 2000.
    EXPECT_TRUE(aConv.ConvertMeasureToCore(n, "2"));
    EXPECT_EQ(2000, n);
    for (const char* p : {"", "cm", "1furlong", "abc", "99999999999cm"})
        EXPECT_FALSE(aConv.ConvertMeasureToCore(n, p)) << p;
}

TEST(XMLToken, ColoursAreSixHexDigitsAfterAHash)
{
    const struct
    {
        std::int32_t nColor;
        const char* pXML;
    } aCases[] = {{0, "#000000"}, {0xff8000, "#ff8000"}, {0xabcdef, "#abcdef"}};
    for (const auto& r : aCases)
    {
        EXPECT_EQ(r.pXML, ExportColor(r.nColor));
        std::int32_t nBack = -1;
        ASSERT_TRUE(ImportColor(r.pXML, nBack)) << r.pXML;
        EXPECT_EQ(r.nColor, nBack);
    }
    // only the low 24 bits are written; capitals read as well
    EXPECT_EQ("#123456", ExportColor(std::int32_t(0x7f123456)));
    std::int32_t n = -1;
    EXPECT_TRUE(ImportColor("#ABCDEF", n));
    EXPECT_EQ(0xabcdef, n);
    for (const char* p : {"", "#", "red", "#12345", "#1234567", "123456#", "#12345g", "#-12345"})
    {
        // Set afresh for each text, so that the last check shows a refused text leaves the output
        // alone.
        n = -1;
        EXPECT_FALSE(ImportColor(p, n)) << p;
        EXPECT_EQ(-1, n) << p;
    }
}
