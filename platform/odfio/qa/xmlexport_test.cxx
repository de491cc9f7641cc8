// The export base: the skeleton by export flags, the automatic style pool's naming and
// sharing, and the paragraph text writer, through a small document kind of the test's own.
#include <odfio/xmlexport.hxx>

#include "saxtexthandler.hxx"

#include <com/tav/quor/beans/PropertyValue.hxx>

#include <gtest/gtest.h>

#include <map>

using namespace odfio;
namespace orv = com::tav::quor::orv;
namespace sax = com::tav::quor::xml::sax;

namespace
{
// The smallest export that can run: it fills in the automatic styles and the content, and leaves
// the rest of the skeleton to the base. Content is one paragraph made from aText.
class TestExport : public QvXMLExport
{
public:
    explicit TestExport(std::uint16_t nFlags)
        : QvXMLExport({}, rtl::OUString(u"test"), XML_REPORT, nFlags)
    {
        GetNamespaceMap().AddStandard(XML_NAMESPACE_OFFICE);
        GetNamespaceMap().AddStandard(XML_NAMESPACE_TEXT);
        GetNamespaceMap().AddStandard(XML_NAMESPACE_STYLE);
        // Family 1 is this test's own number. ExportAutoStyles_ and the Add call in the style test
        // must use the same one; the names are built from "ro" and a counter, the first being
        // "ro1".
        GetAutoStylePool().AddFamily(1, "table-row", "ro");
    }
    // Must be set before the run, since ExportContent_ reads it while filter works.
    std::string aText;

protected:
    void ExportAutoStyles_() override { GetAutoStylePool().exportXML(1, *this); }
    void ExportContent_() override
    {
        // The element is opened by the constructor and closed by the destructor, so the object has
        // to live until the text is written.
        QvXMLElementExport aParagraph(*this, XML_NAMESPACE_TEXT, XML_P);
        exportParagraphText(aText);
    }
};

// A component lives by its references.
struct Held
{
    // Members are initialised in the order of their declaration, so p has to stay declared ahead
    // of x, which is made from it.
    explicit Held(std::uint16_t nFlags) : p(new TestExport(nFlags)), x(p) {}
    // A plain pointer for reaching the test's own members; it is valid as long as x holds the
    // component.
    TestExport* p;
    orv::Reference<com::tav::quor::document::XFilter> x;
};

// The sink has to be handed over by initialize before filter writes into it. Returns everything
// written, even if filter reports failure, so that the caller can show the text.
std::string run(TestExport& rExport)
{
    odfiotest::TextSink aSink;
    rExport.initialize({orv::Any(aSink.x)});
    EXPECT_TRUE(rExport.filter({}));
    return aSink.text();
}

// Builds the qualified name from the standard prefix of the key, so that the expectations follow
// the token and namespace tables instead of spelling out prefixes.
std::string q(XMLNamespaceKey nKey, XMLTokenEnum e)
{
    return XMLNamespaceMap::Standard({nKey}).GetQName(nKey, e);
}
} // namespace

TEST(QvXMLExport, RootAndPartsFollowTheFlags)
{
    struct Case
    {
        std::uint16_t flags;
        XMLTokenEnum root;
        // Listed in the order in which they must appear in the output.
        std::vector<XMLTokenEnum> parts;
    };
    // The flags of the styles case are or'ed in another order than the parts come out: the
    // skeleton sets the order, not the caller.
    const Case aCases[] = {
        {EXPORT_META, XML_DOCUMENT_META, {XML_META}},
        {EXPORT_SETTINGS, XML_DOCUMENT_SETTINGS, {XML_SETTINGS}},
        {EXPORT_STYLES | EXPORT_MASTERSTYLES | EXPORT_AUTOSTYLES | EXPORT_FONTDECLS,
         XML_DOCUMENT_STYLES,
         {XML_FONT_FACE_DECLS, XML_STYLES, XML_AUTOMATIC_STYLES, XML_MASTER_STYLES}},
        {EXPORT_CONTENT | EXPORT_AUTOSTYLES,
         XML_DOCUMENT_CONTENT,
         {XML_AUTOMATIC_STYLES, XML_BODY}},
        {EXPORT_ALL,
         XML_DOCUMENT,
         {XML_META, XML_SETTINGS, XML_FONT_FACE_DECLS, XML_STYLES, XML_AUTOMATIC_STYLES,
          XML_MASTER_STYLES, XML_BODY}},
    };
    for (const Case& c : aCases)
    {
        Held aHeld(c.flags);
        const std::string aText = run(*aHeld.p);
        SCOPED_TRACE(aText);
        // The root must start right behind the XML declaration. The blank at the end of the search
        // text keeps the name "document" from matching a longer one such as "document-content".
        EXPECT_EQ(aText.find("?>") + 2, aText.find("<" + q(XML_NAMESPACE_OFFICE, c.root) + " "));
        std::size_t nAt = 0;
        for (XMLTokenEnum e : c.parts)
        {
            // The search goes on from the part found before, so a part that is present but stands
            // too early is not found and fails the case.
            const std::size_t n = aText.find("<" + q(XML_NAMESPACE_OFFICE, e), nAt);
            // Stops here on a missing part, as npos would otherwise become the start of the next
            // search.
            ASSERT_NE(std::string::npos, n) << GetXMLToken(e);
            nAt = n;
        }
        // The text namespace must be declared on flag sets without content too, such as the
        // settings alone.
        EXPECT_NE(std::string::npos,
                  aText.find("xmlns:" + std::string(GetXMLToken(XML_NP_TEXT)) + "=\"" +
                             std::string(GetXMLToken(XML_N_TEXT)) + "\""));
        // The body holds an element named after the document kind that TestExport passes to the
        // base.
        if (c.flags & EXPORT_CONTENT)
        {
            EXPECT_NE(std::string::npos, aText.find("<" + q(XML_NAMESPACE_OFFICE, XML_REPORT)));
        }
    }
}

TEST(QvXMLAutoStylePool, IdenticalPropertySetsShareOneName)
{
    QvXMLAutoStylePool aPool;
    aPool.AddFamily(7, "table-cell", "ce");
    // The two states differ in nothing but the property name, so the name has to count when sets
    // are compared.
    const XMLPropertyState a{XML_TABLE_CELL_PROPERTIES, XML_NAMESPACE_FO, XML_BORDER_LEFT, "none"};
    const XMLPropertyState b{XML_TABLE_CELL_PROPERTIES, XML_NAMESPACE_FO, XML_BORDER_TOP, "none"};
    EXPECT_EQ("ce1", aPool.Add(7, {a, b}));
    EXPECT_EQ("ce1", aPool.Add(7, {b, a})); // order does not matter
    EXPECT_EQ("ce2", aPool.Add(7, {a}));
    // The same properties as ce2, but the extra attribute makes it a style of its own; asking
    // again with that attribute finds ce3.
    EXPECT_EQ("ce3", aPool.Add(7, {a}, {{XML_NAMESPACE_STYLE, XML_DATA_STYLE_NAME, "N1"}}));
    EXPECT_EQ("ce3", aPool.Add(7, {a}, {{XML_NAMESPACE_STYLE, XML_DATA_STYLE_NAME, "N1"}}));
    EXPECT_EQ("", aPool.Add(8, {a})); // no such family
    // Of the calls for family 7, those that met a known set added nothing, which leaves ce1 to
    // ce3.
    EXPECT_EQ(3u, aPool.GetStyleCount(7));
}

TEST(QvXMLExport, ParagraphTextKeepsSpacesTabsAndBreaks)
{
    // A reader of OpenDocument collapses runs of white space and drops it at the start of a
    // paragraph, so spaces that would be lost are written as elements.
    const std::string s = q(XML_NAMESPACE_TEXT, XML_S);
    const std::string c = q(XML_NAMESPACE_TEXT, XML_C);
    const struct
    {
        const char* text;
        // The first space of a run stays plain and the element counts the others: four spaces give
        // one plain and a count of 3. A count of one is left out. A leading space has no plain
        // form, so even a single one becomes an element.
        std::string written;
    } aCases[] = {
        {"a b", "a b"},
        {"a  b", "a <" + s + "/>b"},
        {"a    b", "a <" + s + " " + c + "=\"3\"/>b"},
        {" a", "<" + s + "/>a"},
        {"a\tb", "a<" + q(XML_NAMESPACE_TEXT, XML_TAB) + "/>b"},
        {"a\nb", "a<" + q(XML_NAMESPACE_TEXT, XML_LINE_BREAK) + "/>b"},
        {"x < y & z", "x &lt; y &amp; z"},
    };
    for (const auto& r : aCases)
    {
        Held aHeld(EXPORT_CONTENT);
        aHeld.p->aText = r.text;
        const std::string aText = run(*aHeld.p);
        const std::string p = q(XML_NAMESPACE_TEXT, XML_P);
        // The paragraph's tags are part of the search text, so anything extra before or after the
        // expected content fails the case.
        EXPECT_NE(std::string::npos, aText.find("<" + p + ">" + r.written + "</" + p + ">"))
            << aText;
    }
}

TEST(QvXMLAutoStylePool, StylesAreWrittenWithTheirPropertiesElements)
{
    Held aHeld(EXPORT_AUTOSTYLES);
    TestExport& aExport = *aHeld.p;
    aExport.GetNamespaceMap().AddStandard(XML_NAMESPACE_FO);
    // Has to come before the run, because the pool is written out in the course of filter.
    aExport.GetAutoStylePool().Add(
        1, {{XML_TABLE_ROW_PROPERTIES, XML_NAMESPACE_STYLE, XML_ROW_HEIGHT, "1cm"}});
    const std::string aText = run(aExport);
    // The name comes before the family, and the properties element follows as the first child with
    // the row height as its attribute.
    EXPECT_NE(std::string::npos,
              aText.find("<" + q(XML_NAMESPACE_STYLE, XML_STYLE) + " " +
                         q(XML_NAMESPACE_STYLE, XML_NAME) + "=\"ro1\" " +
                         q(XML_NAMESPACE_STYLE, XML_FAMILY) + "=\"table-row\"><" +
                         q(XML_NAMESPACE_STYLE, XML_TABLE_ROW_PROPERTIES) + " " +
                         q(XML_NAMESPACE_STYLE, XML_ROW_HEIGHT) + "=\"1cm\"/>"))
        << aText;
}

// Underline kinds go out as a style and a type and come back as the same kind; kinds without
// a style of their own are written solid, and no underline is not written at all.
TEST(ExportParagraphProperties, UnderlineKindsRoundTripThroughTheirStyleAndType)
{
    const struct
    {
        sal_Int16 nKind;
        const char* pStyle;
        const char* pType;
        // Equal to nKind except for kind 12, which goes out as solid and single and therefore
        // returns as 1. Kinds 1 and 2 share the solid style and are told apart by the type.
        sal_Int16 nReadBack;
    } aCases[] = {{1, "solid", "single", 1},        {2, "solid", "double", 2},
                  {3, "dotted", "single", 3},       {5, "dash", "single", 5},
                  {6, "long-dash", "single", 6},    {7, "dot-dash", "single", 7},
                  {8, "dot-dot-dash", "single", 8}, {10, "wave", "single", 10},
                  {12, "solid", "single", 1}};
    for (const auto& c : aCases)
    {
        // The getter answers for the underline alone and gives a void value for any other name, so
        // those properties add no states.
        const auto aStates = ExportParagraphProperties(
            [&](std::string_view aName)
            { return aName == "CharUnderline" ? orv::Any(c.nKind) : orv::Any(); });
        // Looking up a name that was not written yields an empty string here, so a missing
        // property shows as a failed comparison and not as a crash.
        std::map<std::string, std::string> aWritten;
        for (const XMLPropertyState& r : aStates)
            aWritten[std::string(GetXMLToken(r.eName))] = r.aValue;
        EXPECT_EQ(aWritten["text-underline-style"], c.pStyle) << c.nKind;
        EXPECT_EQ(aWritten["text-underline-type"], c.pType) << c.nKind;
        EXPECT_EQ(aWritten["text-underline-width"], "auto") << c.nKind;
        EXPECT_EQ(aWritten["text-underline-color"], "font-color") << c.nKind;
        EXPECT_EQ(ImportUnderline(c.pStyle, c.pType), c.nReadBack) << c.nKind;
    }
    // An empty list shows both that kind 0 writes none of the four attributes and that void values
    // write nothing.
    EXPECT_TRUE(ExportParagraphProperties(
                    [](std::string_view aName)
                    { return aName == "CharUnderline" ? orv::Any(sal_Int16(0)) : orv::Any(); })
                    .empty());
    EXPECT_EQ(ImportUnderline("none", ""), 0);
    // A type of none wins over a style that would otherwise draw a line.
    EXPECT_EQ(ImportUnderline("solid", "none"), 0);
}
