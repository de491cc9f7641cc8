// The import base: events reach the contexts by namespace key, styles and settings are kept.

#include <odfio/xmlimport.hxx>

#include <gtest/gtest.h>

namespace
{
namespace xmlimporttest
{
using namespace odfio;

// Logs what reaches it, and makes a further recorder for any child, known or not, so a whole
// subtree ends up in one log.
struct Recorder : QvXMLImportContext
{
    // The log is kept by reference and shared by the whole chain of contexts, so it must outlive
    // them; here it belongs to the import.
    Recorder(QvXMLImport& rImport, XMLNamespaceKey n, std::string_view a, std::string& rLog)
        : QvXMLImportContext(rImport, n, a), mrLog(rLog)
    {
    }
    // The parent logs the child's start tag before creating its context. A recorder made by
    // someone else, as for office:body, therefore has an end tag in the log but no start tag.
    QvXMLImportContextRef CreateChildContext(XMLNamespaceKey n, std::string_view a,
                                             const XMLAttributeList& r) override
    {
        // The namespace goes in as its number, which shows that the prefix of the document has
        // been resolved.
        mrLog += "<" + std::to_string(n) + ":" + std::string(a);
        for (const XMLAttribute& x : r)
            mrLog += " " + std::to_string(x.nKey) + ":" + x.aLocalName + "=" + x.aValue;
        mrLog += ">";
        return std::make_shared<Recorder>(GetImport(), n, a, mrLog);
    }
    void Characters(std::string_view a) override { mrLog += a; }
    void EndElement() override { mrLog += "</" + GetLocalName() + ">"; }
    std::string& mrLog;
};

// Picks out three elements of the office namespace for contexts of their own and leaves the others
// to the base.
class TestImport : public QvXMLImport
{
public:
    std::string maLog;
    QvXMLImportContextRef CreateContext(XMLNamespaceKey n, std::string_view a,
                                        const XMLAttributeList& r) override
    {
        if (n == XML_NAMESPACE_OFFICE && IsXMLToken(a, XML_AUTOMATIC_STYLES))
        {
            auto x = std::make_shared<QvXMLStylesContext>(*this, n, a, true);
            // The import is given the context as well, so that the styles can still be asked for
            // through GetAutoStyles after the parse is over.
            SetAutoStyles(x);
            return x;
        }
        if (n == XML_NAMESPACE_OFFICE && IsXMLToken(a, XML_SETTINGS))
            return std::make_shared<XMLDocumentSettingsContext>(*this, n, a);
        if (n == XML_NAMESPACE_OFFICE && IsXMLToken(a, XML_BODY))
            return std::make_shared<Recorder>(*this, n, a, maLog);
        // Elements that no branch takes go to the base; the first test shows that office:unknown
        // then leaves no trace of its child in the log.
        return QvXMLImport::CreateContext(n, a, r);
    }
};

// The import itself is the document handler, and whatever it gathered is read from it afterwards.
void Parse(QvXMLImport& rImport, const std::string& rText)
{
    SaxParser aParser;
    aParser.setDocumentHandler(&rImport);
    aParser.parseStream(rText.data(), rText.size(), "test.xml");
}

// Both office and o stand for the same namespace, while x is one the import does not know. The
// pieces begin with a blank so that they can follow an element name directly.
const char aDecls[] = R"( xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0")"
                      R"( xmlns:o="urn:oasis:names:tc:opendocument:xmlns:office:1.0")"
                      R"( xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0")"
                      R"( xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0")"
                      R"( xmlns:config="urn:oasis:names:tc:opendocument:xmlns:config:1.0")"
                      R"( xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0")"
                      R"( xmlns:x="urn:example")";

TEST(QvXMLImport, ContextsSeeKeysNotPrefixesAndUnknownElementsAreSkipped)
{
    TestImport aImport;
    Parse(aImport, std::string("<office:document-content") + aDecls +
                       "><office:body><o:a x:b='1' c='2'>t<x:skip><o:inner/></x:skip></o:a>"
                       "</office:body><office:unknown><o:a/></office:unknown>"
                       "</office:document-content>");
    // Key 0 is the office namespace, reached through o as well. The key 65535 stands for the
    // unknown namespace of x:b and also for c, which has no prefix.
    EXPECT_EQ("<0:a 65535:b=1 65535:c=2>t<65535:skip><0:inner></inner></skip></a></body>",
              aImport.maLog);
}

TEST(QvXMLImport, StylesAndDataStylesAreFoundByFamilyAndName)
{
    TestImport aImport;
    Parse(aImport,
          std::string("<office:document-content") + aDecls +
              "><office:automatic-styles>"
              "<number:number-style style:name='N1'/><number:number-style style:name='N2'/>"
              "<style:style style:name='P1' style:family='paragraph' style:parent-style-name='S'>"
              "<style:paragraph-properties fo:margin-left='1cm'/>"
              "<style:text-properties fo:color='#000000'/></style:style>"
              "<style:style style:name='X' style:family='nofamily'/>"
              "<style:default-style style:family='paragraph'/>"
              "</office:automatic-styles>"
              "<office:settings><config:config-item-set config:name='view'>"
              "<config:config-item config:name='Zoom'>100</config:config-item>"
              "</config:config-item-set></office:settings></office:document-content>");
    ASSERT_TRUE(aImport.GetAutoStyles());
    const QvXMLStylesContext& rStyles = *aImport.GetAutoStyles();
    // Five elements stand in the automatic styles, two of them data styles, and four are kept.
    EXPECT_EQ(4u, rStyles.GetStyleCount());
    const QvXMLStyleContext* pStyle =
        rStyles.FindStyleChildContext(XML_STYLE_FAMILY_TEXT_PARAGRAPH, "P1");
    ASSERT_TRUE(pStyle);
    EXPECT_EQ("S", pStyle->GetParentName());
    // The properties of both elements, paragraph and text, are kept in one list in the order of
    // the stream, so the margin comes first.
    ASSERT_EQ(2u, pStyle->GetProperties().size());
    EXPECT_EQ(XML_NAMESPACE_FO, pStyle->GetProperties()[0].nKey);
    EXPECT_EQ("margin-left", pStyle->GetProperties()[0].aLocalName);
    EXPECT_FALSE(rStyles.FindStyleChildContext(XML_STYLE_FAMILY_TEXT_PARAGRAPH, "X"));
    ASSERT_TRUE(rStyles.FindDataStyle("N2"));
    // N2 is the second data style of the stream and has the key 2.
    EXPECT_EQ(2, rStyles.FindDataStyle("N2")->GetKey());
    // P1 exists, but as a paragraph style; the lookup of data styles must not find it.
    EXPECT_FALSE(rStyles.FindDataStyle("P1"));
    // The key joins the names of the set and the item with a slash, and the value stays text.
    EXPECT_EQ("100", aImport.GetSettings().at("view/Zoom"));
}

TEST(QvXMLTokenMap, MapsKeyAndNameToTheId)
{
    // The same local name stands under two namespaces, so the id depends on the pair and not on
    // the name alone.
    QvXMLTokenMap aMap({{XML_NAMESPACE_OFFICE, XML_BODY, 7}, {XML_NAMESPACE_REPORT, XML_BODY, 8}});
    EXPECT_EQ(7, aMap.Get(XML_NAMESPACE_OFFICE, "body"));
    EXPECT_EQ(8, aMap.Get(XML_NAMESPACE_REPORT, "body"));
    EXPECT_EQ(QvXMLTokenMap::XML_TOK_UNKNOWN, aMap.Get(XML_NAMESPACE_TEXT, "body"));
    // The name has to match in full; a known name with more behind it is unknown.
    EXPECT_EQ(QvXMLTokenMap::XML_TOK_UNKNOWN, aMap.Get(XML_NAMESPACE_OFFICE, "bodyx"));
}
} // namespace xmlimporttest
} // namespace
