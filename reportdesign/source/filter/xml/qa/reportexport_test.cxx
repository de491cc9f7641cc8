// The report exporters as the report model's storage reaches them: created by name, handed a
// document handler and a definition built through the model, and what they wrote parsed back
// with libxml2 (XPath) and checked by xmllint.
#include <office/bootstrap.hxx>
#include <office/loader.hxx>
#include <odfio/sax.hxx>
#include <odfio/xmltoken.hxx>

#include "runcommand.hxx"
#include "saxtexthandler.hxx"

#include <com/tav/quor/awt/FontDescriptor.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/style/XStyleFamiliesSupplier.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/container/XIndexContainer.hxx>
#include <com/tav/quor/document/XExporter.hxx>
#include <com/tav/quor/document/XFilter.hxx>
#include <com/tav/quor/drawing/XShapes.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/report/OptionalString.hxx>
#include <com/tav/quor/report/XFixedLine.hxx>
#include <com/tav/quor/report/XFixedText.hxx>
#include <com/tav/quor/report/XFormatCondition.hxx>
#include <com/tav/quor/report/XFormattedField.hxx>
#include <com/tav/quor/report/XFunction.hxx>
#include <com/tav/quor/report/XFunctions.hxx>
#include <com/tav/quor/report/XFunctionsSupplier.hxx>
#include <com/tav/quor/report/XGroup.hxx>
#include <com/tav/quor/report/XGroups.hxx>
#include <com/tav/quor/report/XImageControl.hxx>
#include <com/tav/quor/report/XReportControlFormat.hxx>
#include <com/tav/quor/report/XReportDefinition.hxx>
#include <com/tav/quor/report/XSection.hxx>
#include <com/tav/quor/util/XNumberFormats.hxx>
#include <com/tav/quor/util/XNumberFormatsSupplier.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/xml/sax/XAttributeList.hxx>
#include <com/tav/quor/xml/sax/XDocumentHandler.hxx>
#include <cppo/implbase.hxx>

#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace document = com::tav::quor::document;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
namespace report = com::tav::quor::report;
namespace sax = com::tav::quor::xml::sax;
namespace util = com::tav::quor::util;
namespace style = com::tav::quor::style;

namespace
{
namespace reportexporttest
{
using namespace odfio;
using rtl::OUString;
// Converts to UTF-8 bytes in a std::string, so that gtest can compare the text with plain literals
// and print it readably when an expectation fails.
std::string str(const OUString& r)
{
    return std::string(r.toUtf8());
}
// Both spellings are copied into strings of their own. That lets EXPECT_EQ compare them by content
// with what Parsed::value returns.
const std::string TRUE_(GetXMLToken(XML_TRUE));
const std::string FALSE_(GetXMLToken(XML_FALSE));

using odfiotest::TextSink;

// A stream parsed back: XPath over it with one alias per namespace key. "%" in an expression
// stands for the next token's spelling, so the test spells no name itself.
class Parsed
{
public:
    // A text that does not parse leaves both pointers null. ok() then tells the caller, while
    // count() gives -1 and value() gives an empty string instead of crashing.
    explicit Parsed(const std::string& rText)
    {
        // The flags keep the parser off the network and stop it printing its own messages, since
        // the tests report a failed parse through ok() and lint(). The file name only labels the
        // document; nothing is read from disk.
        m_pDoc = xmlReadMemory(rText.data(), int(rText.size()), "stream.xml", nullptr,
                               XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        if (!m_pDoc)
            return;
        m_pContext = xmlXPathNewContext(m_pDoc);
        // XPath 1.0 does not know the prefixes a document declares, nor does it apply a default
        // namespace to unprefixed names, so each namespace used in an expression needs a
        // registered prefix. These short ones belong to the tests alone, and the expressions keep
        // working whatever prefixes the exporter writes.
        const std::pair<const char*, XMLNamespaceKey> aAliases[] = {
            {"o", XML_NAMESPACE_OFFICE}, {"s", XML_NAMESPACE_STYLE}, {"t", XML_NAMESPACE_TEXT},
            {"ta", XML_NAMESPACE_TABLE}, {"d", XML_NAMESPACE_DRAW},  {"f", XML_NAMESPACE_FO},
            {"n", XML_NAMESPACE_NUMBER}, {"sv", XML_NAMESPACE_SVG},  {"fm", XML_NAMESPACE_FORM},
            {"r", XML_NAMESPACE_REPORT}, {"c", XML_NAMESPACE_CONFIG}};
        // Looks up the URI for each alias in the namespace table. A key that the table lacks stays
        // unregistered, and an expression using its alias then fails to evaluate, which shows up
        // as a count of -1. libxml2 copies prefix and URI, so the temporary string may end with
        // the call.
        for (const auto& [pAlias, nKey] : aAliases)
            for (const XMLNamespaceEntry& r : GetXMLNamespaces())
                if (r.nKey == nKey)
                    xmlXPathRegisterNs(m_pContext, BAD_CAST pAlias,
                                       BAD_CAST std::string(GetXMLToken(r.eURI)).c_str());
    }
    ~Parsed()
    {
        // The context points into the document, so it goes first. Either pointer may still be null
        // when the constructor returned early.
        if (m_pContext)
            xmlXPathFreeContext(m_pContext);
        if (m_pDoc)
            xmlFreeDoc(m_pDoc);
    }
    // Says only that the text was well formed enough to build a tree. Tests that go on to query
    // the tree can assert this first, to get one clear failure instead of many odd ones.
    bool ok() const { return m_pDoc != nullptr; }

    // Replaces the percent signs from left to right, so the token list must follow the order in
    // which they appear: in "//o:%/@r:%" with XML_REPORT and XML_COMMAND_TYPE the first names the
    // element and the second the attribute. Surplus tokens are ignored, and a percent sign left
    // without a token stays as it is. Text that a test splices into the pattern beforehand must
    // hold no percent sign, or it would use up a token.
    static std::string expand(const char* pPattern, std::initializer_list<XMLTokenEnum> aTokens)
    {
        std::string a;
        auto it = aTokens.begin();
        for (const char* p = pPattern; *p; ++p)
            if (*p == '%' && it != aTokens.end())
                a += GetXMLToken(*it++);
            else
                a += *p;
        return a;
    }
    // Returns how many nodes match, or -1 when the expression cannot be evaluated. The -1 matters
    // for the checks that something is absent: a misspelled expression does not pass as a count of
    // 0.
    int count(const char* pPattern, std::initializer_list<XMLTokenEnum> aTokens) const
    {
        return int(eval("count(" + expand(pPattern, aTokens) + ")"));
    }
    // The XPath string() of a node set is the text of its first node in document order, or empty
    // when nothing matches. A missing attribute and an empty one therefore look the same here;
    // where the difference matters, the tests use count() as well or instead.
    std::string value(const char* pPattern, std::initializer_list<XMLTokenEnum> aTokens) const
    {
        xmlXPathObjectPtr p = xmlXPathEvalExpression(
            BAD_CAST("string(" + expand(pPattern, aTokens) + ")").c_str(), m_pContext);
        // The text is copied out before the result object that owns it is freed. A failed
        // evaluation gives a null object and so an empty string.
        std::string a = p && p->stringval ? reinterpret_cast<const char*>(p->stringval) : "";
        xmlXPathFreeObject(p);
        return a;
    }

private:
    // Only for expressions that yield a number, as it reads the numeric field of the result.
    // count() meets this by wrapping its pattern in the XPath count function.
    double eval(const std::string& rExpr) const
    {
        xmlXPathObjectPtr p = xmlXPathEvalExpression(BAD_CAST rExpr.c_str(), m_pContext);
        const double n = p ? p->floatval : -1;
        xmlXPathFreeObject(p);
        return n;
    }
    // Both start as null so that the destructor can run after a constructor that stopped half way.
    xmlDocPtr m_pDoc = nullptr;
    xmlXPathContextPtr m_pContext = nullptr;
};

// The tests pick exporters by index, so the order is part of the contract: 0 is the default of
// write(), 1 writes settings, 2 content without styles, 3 styles, 4 meta data and 5 a whole
// document in one stream. A new name belongs at the end, where the loop over the array picks it up
// without shifting the others.
constexpr const char16_t* EXPORTERS[] = {
    u"com.tav.quor.comp.report.ExportFilter",       u"com.tav.quor.comp.report.XMLSettingsExporter",
    u"com.tav.quor.comp.report.XMLContentExporter", u"com.tav.quor.comp.report.XMLStylesExporter",
    u"com.tav.quor.comp.report.XMLMetaExporter",    u"com.tav.quor.comp.report.XMLFullExporter"};

// Gives each test its own component context and an empty report. The helpers build parts through
// the model's interfaces and export whatever m_xReport refers to at that moment, which is how
// onFreshReport can redirect them to another report.
class ReportExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The report model and its XML exporters live in two libraries found beside the program.
        // Both must be registered before the context is made, because the tests reach them purely
        // by service name.
        office::OfficeSetup setup;
        for (const char* pLib : {"/libreportmodel.so", "/libreportxml.so"})
            setup.components.push_back(OUString::fromUtf8(office::programDirectory() + pLib));
        m_xContext = office::createOfficeContext(setup);
        // QUERY_THROW makes SetUp fail at once if the service cannot be had, so no test body runs
        // on an empty reference.
        m_xReport.set(create(u"com.tav.quor.report.ReportDefinition"), orv::QUERY_THROW);
    }
    void TearDown() override
    {
        // The order is the reverse of SetUp: the report is disposed and its reference dropped
        // while the context that created it still works, and the context is disposed last.
        orv::Reference<lang::XComponent>(m_xReport, orv::QUERY_THROW)->dispose();
        m_xReport.clear();
        orv::Reference<lang::XComponent>(m_xContext, orv::QUERY_THROW)->dispose();
    }
    // Leaves the judgement of the result to the caller. Most wrap it with QUERY_THROW, while the
    // first test queries without throwing so that it can report a missing exporter itself.
    orv::Reference<orv::XInterface> create(const OUString& rService)
    {
        return m_xContext->getServiceManager()->createInstanceWithContext(rService, m_xContext);
    }
    // Runs one case on a report of its own, so that the cases do not see each other's parts.
    void onFreshReport(const std::function<void()>& rCase)
    {
        // The page size is set before the case runs. A width of 21000 with side margins of 2000
        // leaves a body from 2000 to 19000, which is the 17cm that the grid cases count on.
        orv::Reference<report::XReportDefinition> xReport(
            create(u"com.tav.quor.report.ReportDefinition"), orv::QUERY_THROW);
        // The cases measure the grid on an A4 page, whatever paper the language chooses.
        orv::Reference<beans::XPropertySet>(
            orv::Reference<container::XNameAccess>(
                orv::Reference<style::XStyleFamiliesSupplier>(xReport, orv::QUERY_THROW)
                    ->getStyleFamilies()
                    ->getByName(u"PageStyles"),
                orv::QUERY_THROW)
                ->getByName(u"Default"),
            orv::QUERY_THROW)
            ->setPropertyValue(u"Size", orv::Any(com::tav::quor::awt::Size(21000, 29700)));
        // After the swap m_xReport is the new report, so write(), add() and appendGroup() work on
        // it without being told. The second swap puts the test's own report back, and the local
        // reference then holds the used one for disposal.
        std::swap(xReport, m_xReport);
        // An ASSERT that fails inside the case returns from the case's lambda only. The swap back
        // and the disposal below still happen, and the calling loop goes on with its next case.
        rCase();
        std::swap(xReport, m_xReport);
        orv::Reference<lang::XComponent>(xReport, orv::QUERY_THROW)->dispose();
    }
    // Prepares an exporter in two steps, the handler through initialize and the report through
    // setSourceDocument, but does not run it. write() runs it once; the cell style test keeps the
    // returned filter in order to run it a second time.
    orv::Reference<document::XFilter> exporter(const char16_t* pName, const TextSink& rSink)
    {
        orv::Reference<document::XFilter> xFilter(create(pName), orv::QUERY_THROW);
        orv::Reference<lang::XInitialization>(xFilter, orv::QUERY_THROW)
            ->initialize({orv::Any(rSink.x)});
        orv::Reference<document::XExporter>(xFilter, orv::QUERY_THROW)
            ->setSourceDocument(orv::Reference<lang::XComponent>(m_xReport, orv::QUERY_THROW));
        return xFilter;
    }
    // The stream one exporter writes of the report.
    std::string write(const char16_t* pName = EXPORTERS[0])
    {
        // Sink and exporter are new for every call, so nothing an earlier export collected, such
        // as style names, can reach this one. A failing filter is recorded but does not stop the
        // test, and the text written so far is still returned for the messages of later checks.
        TextSink aSink;
        EXPECT_TRUE(exporter(pName, aSink)->filter({}));
        return aSink.text();
    }
    template <class I>
    orv::Reference<I> add(const orv::Reference<report::XSection>& xSection,
                          const char16_t* pService, sal_Int32 nX, sal_Int32 nY, sal_Int32 nWidth,
                          sal_Int32 nHeight)
    {
        orv::Reference<I> x(create(pService), orv::QUERY_THROW);
        x->setPositionX(nX);
        x->setPositionY(nY);
        x->setWidth(nWidth);
        x->setHeight(nHeight);
        orv::Reference<drawing::XShapes>(xSection, orv::QUERY_THROW)->add(x);
        return x;
    }
    // Inserts at the end of the list, and a later group is nested inside the earlier ones, so the
    // order of calls decides which group is outermost. By default a group changes with its plain
    // expression. The group is returned because headers, footers and sorting are switched on after
    // insertion.
    orv::Reference<report::XGroup> appendGroup(const char* pExpression, sal_Int16 nGroupOn = 0,
                                               sal_Int32 nInterval = 1)
    {
        auto xGroups = m_xReport->getGroups();
        auto xGroup = xGroups->createGroup();
        xGroup->setExpression(OUString::fromUtf8(pExpression));
        xGroup->setGroupOn(nGroupOn);
        xGroup->setGroupInterval(nInterval);
        xGroups->insertByIndex(xGroups->getCount(), orv::Any(xGroup));
        return xGroup;
    }
    // Works for the report as well as for a group, since both hand out their functions through the
    // same supplier interface. Functions are appended, so their index follows the order of the
    // calls.
    void addFunction(const orv::Reference<orv::XInterface>& xOwner, const char* pName,
                     const char* pFormula, const char* pInitial = nullptr)
    {
        auto xFunctions =
            orv::Reference<report::XFunctionsSupplier>(xOwner, orv::QUERY_THROW)->getFunctions();
        auto xFunction = xFunctions->createFunction();
        xFunction->setName(OUString::fromUtf8(pName));
        xFunction->setFormula(OUString::fromUtf8(pFormula));
        // A null pInitial leaves the initial formula unset, while an empty string sets one that is
        // present but empty. The test of functions relies on that difference to check that an
        // empty initial formula is not written.
        if (pInitial)
            xFunction->setInitialFormula({true, OUString::fromUtf8(pInitial)});
        xFunctions->insertByIndex(xFunctions->getCount(), orv::Any(xFunction));
    }

    // Needed by create() for as long as the test runs, and disposed after the report.
    orv::Reference<orv::XComponentContext> m_xContext;
    // The report that the helpers fill and export. onFreshReport exchanges it for the length of
    // one case.
    orv::Reference<report::XReportDefinition> m_xReport;
};

// What xmllint says of a stream: empty when it is well formed and every prefix is declared.
std::string lint(const std::string& rText)
{
    std::string aOut;
    std::string aErr;
    // The text goes in through standard input, and --noout keeps xmllint from echoing the
    // document. Error output counts as failure even when the exit code is 0, because xmllint can
    // complain about an undeclared namespace prefix and still exit with success.
    const int n = quortest::run({"xmllint", "--noout", "-"}, &aOut, rText, &aErr);
    if (n != 0 || !aErr.empty())
        return "xmllint exit " + std::to_string(n) + ": " + aErr + aOut;
    return {};
}

TEST_F(ReportExport, SixServicesShareOneImplementationNameAndWriteWellFormedStreams)
{
    // The report touches several parts of the exporters at once: a component, a report header, a
    // page footer and a group on the year, which brings a generated function with it. The label
    // holds an ampersand and angle brackets, which would break the stream if they were written
    // unescaped.
    auto xDetail = m_xReport->getDetail();
    xDetail->setHeight(500);
    add<report::XFixedText>(xDetail, u"com.tav.quor.report.FixedText", 2000, 0, 1000, 500)
        ->setLabel(u"Amount & <total>");
    m_xReport->setReportHeaderOn(true);
    m_xReport->setPageFooterOn(true);
    appendGroup("Customer", 2)->setHeaderOn(true);
    for (const char16_t* pName : EXPORTERS)
    {
        SCOPED_TRACE(str(pName));
        // Queried without throwing, so that an unknown name fails with the message below and the
        // trace of the name, not with a bare exception.
        orv::Reference<lang::XServiceInfo> xInfo(create(pName), orv::QUERY);
        ASSERT_TRUE(xInfo.is()) << "no exporter of that name";
        // The names in EXPORTERS are services of one implementation, so the same implementation
        // name is expected whichever of them was asked for.
        EXPECT_EQ("com.tav.quor.comp.report.ExportFilter", str(xInfo->getImplementationName()));
        EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.document.ExportFilter"));
        const std::string aText = write(pName);
        EXPECT_EQ("", lint(aText)) << aText;
        EXPECT_TRUE(Parsed(aText).ok());
    }
    // The root element by the parts written.
    EXPECT_EQ(1, Parsed(write(EXPORTERS[0]))
                     .count("/o:%/o:%/o:%", {XML_DOCUMENT_CONTENT, XML_BODY, XML_REPORT}));
    // The paths begin with a single slash and so fix the root element itself, not merely some
    // element further down.
    EXPECT_EQ(1,
              Parsed(write(EXPORTERS[1])).count("/o:%/o:%", {XML_DOCUMENT_SETTINGS, XML_SETTINGS}));
    EXPECT_EQ(1, Parsed(write(EXPORTERS[4])).count("/o:%/o:%", {XML_DOCUMENT_META, XML_META}));
    EXPECT_EQ(
        1, Parsed(write(EXPORTERS[5])).count("/o:%/o:%/o:%", {XML_DOCUMENT, XML_BODY, XML_REPORT}));
}

TEST_F(ReportExport, WithoutHandlerOrReportNothingIsWritten)
{
    // Neither a handler nor a source document has been set at this point, and the export has to
    // report failure through its return value.
    orv::Reference<document::XFilter> xFilter(create(EXPORTERS[0]), orv::QUERY_THROW);
    EXPECT_FALSE(xFilter->filter({}));
    // A source that is no report definition writes an empty report body.
    TextSink aSink;
    // This exporter gets its handler but no call to setSourceDocument, so only the report is
    // lacking. That is not treated as an error: filter() is expected to succeed.
    orv::Reference<document::XFilter> xEmpty(create(EXPORTERS[0]), orv::QUERY_THROW);
    orv::Reference<lang::XInitialization>(xEmpty, orv::QUERY_THROW)
        ->initialize({orv::Any(aSink.x)});
    EXPECT_TRUE(xEmpty->filter({}));
    Parsed aDoc(aSink.text());
    EXPECT_EQ(1, aDoc.count("//o:%/o:%", {XML_BODY, XML_REPORT}));
    // Read together with the count above, this shows that the report element is there and has no
    // child elements. A count of 0 alone would also hold if the element were missing.
    EXPECT_EQ(0, aDoc.count("//o:%/*", {XML_REPORT}));
}

// A handler that refuses the stream part way makes the export fail, not succeed.
TEST_F(ReportExport, AHandlerThatRefusesFailsTheExport)
{
    // Accepts the first four start elements and throws on the fifth, which puts the failure in the
    // middle of the stream. The other callbacks do nothing, as the test looks only at how the
    // export ends.
    class Refusing : public cppo::WeakImplHelper<sax::XDocumentHandler>
    {
    public:
        void startDocument() override {}
        void endDocument() override {}
        void startElement(const OUString&, const orv::Reference<sax::XAttributeList>&) override
        {
            if (++m_nElements == 5)
                throw orv::RuntimeException(u"disk full", orv::Reference<orv::XInterface>());
        }
        void endElement(const OUString&) override {}
        void characters(const OUString&) override {}
        void ignorableWhitespace(const OUString&) override {}
        void processingInstruction(const OUString&, const OUString&) override {}
        void setDocumentLocator(const orv::Reference<sax::XLocator>&) override {}
        int m_nElements = 0;
    };
    // Switching on the report header adds elements to the stream. The export must start at least
    // five of them, or the handler would not throw and the test would prove nothing.
    m_xReport->setReportHeaderOn(true);
    orv::Reference<document::XFilter> xFilter(create(EXPORTERS[0]), orv::QUERY_THROW);
    // Wired by hand because exporter() takes a TextSink, and this test needs a handler of its own.
    orv::Reference<lang::XInitialization>(xFilter, orv::QUERY_THROW)
        ->initialize({orv::Any(orv::Reference<sax::XDocumentHandler>(new Refusing))});
    orv::Reference<document::XExporter>(xFilter, orv::QUERY_THROW)
        ->setSourceDocument(orv::Reference<lang::XComponent>(m_xReport, orv::QUERY_THROW));
    // The exception has to stop inside filter() and become a false return. If it escaped, the test
    // would end with that exception instead of this check.
    EXPECT_FALSE(xFilter->filter({}));
}

TEST_F(ReportExport, ReportAttributes)
{
    // One setting, the attribute to look at and its expected text. The cases run one after another
    // on the same report, so a setting made by an earlier case is still there in the later ones
    // unless they change it.
    struct Case
    {
        // Generic lambdas fit this type, so a case can be written without spelling out the report
        // interface.
        std::function<void(const orv::Reference<report::XReportDefinition>&)> set;
        const char* xpath;
        // Refers to an array that lives as long as the aCases table does. A Case copied out of
        // this function would be left with a dangling list.
        std::initializer_list<XMLTokenEnum> tokens;
        const char* expected; // nullptr: the attribute is absent
    };
    // The order carries meaning. An emptied command, filter or name comes after the case that
    // filled it, and escape processing is switched off before it is switched on again, so these
    // cases show that an attribute disappears once its value goes back, not merely that it was not
    // written at first.
    const Case aCases[] = {
        {[](auto& x) { x->setCommandType(0); },
         "//o:%/@r:%",
         {XML_REPORT, XML_COMMAND_TYPE},
         GetXMLToken(XML_TABLE).data()},
        {[](auto& x) { x->setCommandType(1); },
         "//o:%/@r:%",
         {XML_REPORT, XML_COMMAND_TYPE},
         GetXMLToken(XML_QUERY).data()},
        {[](auto& x) { x->setCommandType(2); },
         "//o:%/@r:%",
         {XML_REPORT, XML_COMMAND_TYPE},
         nullptr},
        {[](auto& x) { x->setCommand(u"SELECT * FROM t"); },
         "//o:%/@r:%",
         {XML_REPORT, XML_COMMAND},
         "SELECT * FROM t"},
        {[](auto& x) { x->setCommand(u""); }, "//o:%/@r:%", {XML_REPORT, XML_COMMAND}, nullptr},
        {[](auto& x) { x->setFilter(u"a > 1"); }, "//o:%/@r:%", {XML_REPORT, XML_FILTER}, "a > 1"},
        {[](auto& x) { x->setFilter(u""); }, "//o:%/@r:%", {XML_REPORT, XML_FILTER}, nullptr},
        {[](auto&) {},
         "//o:%/@o:%",
         {XML_REPORT, XML_MIMETYPE},
         "application/vnd.oasis.opendocument.text"},
        {[](auto& x) { x->setEscapeProcessing(false); },
         "//o:%/@r:%",
         {XML_REPORT, XML_ESCAPE_PROCESSING},
         GetXMLToken(XML_FALSE).data()},
        {[](auto& x) { x->setEscapeProcessing(true); },
         "//o:%/@r:%",
         {XML_REPORT, XML_ESCAPE_PROCESSING},
         nullptr},
        {[](auto& x) { x->setCaption(u"Sales"); },
         "//o:%/@r:%",
         {XML_REPORT, XML_CAPTION},
         "Sales"},
        {[](auto& x) { x->setName(u"R1"); }, "//o:%/@d:%", {XML_REPORT, XML_NAME}, "R1"},
        {[](auto& x) { x->setName(u""); }, "//o:%/@d:%", {XML_REPORT, XML_NAME}, nullptr},
    };
    for (const Case& c : aCases)
    {
        // The expanded path names the attribute in a failure message; the pattern alone would show
        // only percent signs.
        SCOPED_TRACE(Parsed::expand(c.xpath, c.tokens));
        c.set(m_xReport);
        Parsed aDoc(write());
        ASSERT_TRUE(aDoc.ok());
        if (c.expected)
            EXPECT_EQ(c.expected, aDoc.value(c.xpath, c.tokens));
        else
            EXPECT_EQ(0, aDoc.count(c.xpath, c.tokens));
    }
}

TEST_F(ReportExport, FunctionsWithTheirFormulas)
{
    // Four functions for four situations: a normal pair of formulas, a formula with nothing after
    // its prefix, formulas made of page markers, and an initial formula that is present but empty.
    addFunction(m_xReport, "Total", "rpt:[Total] + [Amount]", "rpt:[Amount]");
    addFunction(m_xReport, "Empty", "rpt:");
    addFunction(m_xReport, "Pages", "rpt:PageCount()", "rpt:PageNumber()");
    addFunction(m_xReport, "NoInitial", "rpt:1", "");
    auto xFunctions =
        orv::Reference<report::XFunctionsSupplier>(m_xReport, orv::QUERY_THROW)->getFunctions();
    // Index 0 is "Total", the first one added. Only this function gets its two flags, so that the
    // others can show how unset flags are treated.
    orv::Reference<report::XFunction> xFirst(xFunctions->getByIndex(0), orv::QUERY_THROW);
    xFirst->setPreEvaluated(true);
    xFirst->setDeepTraversing(true);

    Parsed aDoc(write());
    // Functions keep their element even when their formula is left out, so "Pages" is among the
    // four.
    EXPECT_EQ(4, aDoc.count("//o:%/r:%", {XML_REPORT, XML_FUNCTION}));
    EXPECT_EQ("rpt:[Total] + [Amount]",
              aDoc.value("//r:%[@r:%='Total']/@r:%", {XML_FUNCTION, XML_NAME, XML_FORMULA}));
    EXPECT_EQ("rpt:[Amount]", aDoc.value("//r:%[@r:%='Total']/@r:%",
                                         {XML_FUNCTION, XML_NAME, XML_INITIAL_FORMULA}));
    EXPECT_EQ(TRUE_,
              aDoc.value("//r:%[@r:%='Total']/@r:%", {XML_FUNCTION, XML_NAME, XML_PRE_EVALUATED}));
    EXPECT_EQ(TRUE_, aDoc.value("//r:%[@r:%='Total']/@r:%",
                                {XML_FUNCTION, XML_NAME, XML_DEEP_TRAVERSING}));
    // exactly "rpt:" is written as an empty formula
    EXPECT_EQ(1, aDoc.count("//r:%[@r:%='Empty'][@r:%='']", {XML_FUNCTION, XML_NAME, XML_FORMULA}));
    // page markers are never written as formulas
    EXPECT_EQ(0, aDoc.count("//r:%[@r:%='Pages']/@r:%", {XML_FUNCTION, XML_NAME, XML_FORMULA}));
    EXPECT_EQ(
        0, aDoc.count("//r:%[@r:%='Pages']/@r:%", {XML_FUNCTION, XML_NAME, XML_INITIAL_FORMULA}));
    EXPECT_EQ(0, aDoc.count("//r:%[@r:%='NoInitial']/@r:%",
                            {XML_FUNCTION, XML_NAME, XML_INITIAL_FORMULA}));
    // A flag that is not set is left out instead of being written as false.
    EXPECT_EQ(0,
              aDoc.count("//r:%[@r:%='Empty']/@r:%", {XML_FUNCTION, XML_NAME, XML_PRE_EVALUATED}));
}

TEST_F(ReportExport, GroupIntervalFunctionsAndChangeTests)
{
    // One kind of grouping with the helper functions it should bring into the stream and the
    // expression that should be written for the group. The report itself holds none of these
    // functions; they come into being during the export.
    struct Case
    {
        const char* expression;
        sal_Int16 groupOn;
        // Enters the formula for kinds 1 and 9 only, as the number of characters for LEFT or as
        // the divisor for the running count. The other kinds in the table use an interval of 1,
        // and it does not show in their formulas.
        sal_Int32 interval;
        // In the order in which they are written, because the checks below address them by
        // position.
        std::vector<std::pair<std::string, std::string>> functions; // name, formula
        std::string changeTest;
    };
    // Kind 1 on Name with interval 3 gives a function LEFT_Name with LEFT([Name];3), and the group
    // tests whether LEFT_Name changed. Kind 9 needs two: a count that starts at 1 and grows by 1,
    // and INT of that count divided by 10, which is 0 for counts 1 to 9 and 1 from 10 to 19, so
    // the group changes there. Kind 0 needs no function and tests the column itself. An empty
    // expression still brings its function but leaves the change test empty.
    const Case aCases[] = {
        {"OrderDate",
         2,
         1,
         {{"YEAR_OrderDate", "rpt:YEAR([OrderDate])"}},
         "rpt:HASCHANGED(\"YEAR_OrderDate\")"},
        {"Name", 1, 3, {{"LEFT_Name", "rpt:LEFT([Name];3)"}}, "rpt:HASCHANGED(\"LEFT_Name\")"},
        {"Name", 1, -2, {{"LEFT_Name", "rpt:LEFT([Name];-2)"}}, "rpt:HASCHANGED(\"LEFT_Name\")"},
        {"Date", 3, 1, {{"MONTH_Date", "rpt:MONTH([Date])/4"}}, "rpt:HASCHANGED(\"MONTH_Date\")"},
        {"Date", 4, 1, {{"MONTH_Date", "rpt:MONTH([Date])"}}, "rpt:HASCHANGED(\"MONTH_Date\")"},
        {"D", 5, 1, {{"WEEK_D", "rpt:WEEK([D])"}}, "rpt:HASCHANGED(\"WEEK_D\")"},
        {"D", 6, 1, {{"DAY_D", "rpt:DAY([D])"}}, "rpt:HASCHANGED(\"DAY_D\")"},
        {"D", 7, 1, {{"HOUR_D", "rpt:HOUR([D])"}}, "rpt:HASCHANGED(\"HOUR_D\")"},
        {"D", 8, 1, {{"MINUTE_D", "rpt:MINUTE([D])"}}, "rpt:HASCHANGED(\"MINUTE_D\")"},
        {"Amount",
         9,
         10,
         {{"INT_count_Amount", "rpt:[INT_count_Amount] + 1"},
          {"INT_INT_count_Amount", "rpt:INT([INT_count_Amount] / 10)"}},
         "rpt:HASCHANGED(\"INT_INT_count_Amount\")"},
        {"CustomerId", 0, 1, {}, "rpt:HASCHANGED(\"CustomerId\")"},
        {"", 4, 1, {{"MONTH_", "rpt:MONTH([])"}}, ""},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(std::string(c.expression) + " on " + std::to_string(c.groupOn));
        // The previous case's group was removed, so this is the only group of the report at each
        // turn.
        appendGroup(c.expression, c.groupOn, c.interval);
        Parsed aDoc(write());
        // Asserted, because the loop below addresses the functions by position and would only add
        // confusing failures if the number were wrong.
        ASSERT_EQ(int(c.functions.size()), aDoc.count("//o:%/r:%", {XML_REPORT, XML_FUNCTION}));
        for (std::size_t i = 0; i < c.functions.size(); ++i)
        {
            // The parentheses make the index count over the whole result; without them it would
            // count anew within each parent element. XPath positions start at 1, hence i + 1.
            const std::string aAt = "(//o:%/r:%)[" + std::to_string(i + 1) + "]/@r:%";
            EXPECT_EQ(c.functions[i].first,
                      aDoc.value(aAt.c_str(), {XML_REPORT, XML_FUNCTION, XML_NAME}));
            EXPECT_EQ(c.functions[i].second,
                      aDoc.value(aAt.c_str(), {XML_REPORT, XML_FUNCTION, XML_FORMULA}));
        }
        // Only the running count needs a start value, and it is the first of the two functions
        // that kind 9 writes.
        if (c.groupOn == 9)
        {
            EXPECT_EQ("rpt:1", aDoc.value("(//o:%/r:%)[1]/@r:%",
                                          {XML_REPORT, XML_FUNCTION, XML_INITIAL_FORMULA}));
        }
        // Checks that the attribute exists before its text is compared. For the empty expression
        // the expected text is empty too, and value() could not tell that from a missing
        // attribute.
        EXPECT_EQ(1, aDoc.count("//r:%/@r:%", {XML_GROUP, XML_GROUP_EXPRESSION}));
        EXPECT_EQ(c.changeTest, aDoc.value("//r:%/@r:%", {XML_GROUP, XML_GROUP_EXPRESSION}));
        // Leaves the report without groups for the next case, so that its function count starts
        // from nothing.
        m_xReport->getGroups()->removeByIndex(0);
    }
    // The model is not changed by exporting.
    EXPECT_EQ(0, orv::Reference<report::XFunctionsSupplier>(m_xReport, orv::QUERY_THROW)
                     ->getFunctions()
                     ->getCount());

    // Two groups on the same expression and kind: two functions of one name, both tests name it.
    appendGroup("OrderDate", 2);
    appendGroup("OrderDate", 2);
    addFunction(m_xReport, "Own", "rpt:1");
    Parsed aDoc(write());
    // Three functions are expected: the report's own one and a generated one for each of the two
    // groups. The report's own comes first although it was added to the model last.
    EXPECT_EQ(3, aDoc.count("//o:%/r:%", {XML_REPORT, XML_FUNCTION}));
    EXPECT_EQ("Own", aDoc.value("(//o:%/r:%)[1]/@r:%", {XML_REPORT, XML_FUNCTION, XML_NAME}));
    EXPECT_EQ(2, aDoc.count("//r:%[@r:%='rpt:HASCHANGED(\"YEAR_OrderDate\")']",
                            {XML_GROUP, XML_GROUP_EXPRESSION}));
}

TEST_F(ReportExport, DocumentStructureAndGroupAttributes)
{
    // Without groups the detail comes right after the page header.
    m_xReport->setPageHeaderOn(true);
    // Option 3 stands for a page header that appears with neither report header nor report footer.
    // Further down, option 1 excludes the report header only, and option 0 writes no attribute.
    m_xReport->setPageHeaderOption(3);
    {
        Parsed aDoc(write());
        // The step following-sibling::*[1] takes the very next element whatever it is, and only
        // then is it tested for being the detail. Anything written between the two makes the count
        // 0.
        EXPECT_EQ(1, aDoc.count("//r:%/following-sibling::*[1][self::r:%]",
                                {XML_PAGE_HEADER, XML_DETAIL}));
        EXPECT_EQ(GetXMLToken(XML_NOT_WITH_REPORT_HEADER_NOR_FOOTER),
                  aDoc.value("//r:%/@r:%", {XML_PAGE_HEADER, XML_PAGE_PRINT_OPTION}));
        EXPECT_EQ(0, aDoc.count("//r:%", {XML_REPORT_HEADER}));
        EXPECT_EQ(0, aDoc.count("//r:%", {XML_PAGE_FOOTER}));
    }
    m_xReport->setPageHeaderOption(0);
    m_xReport->setReportHeaderOn(true);
    m_xReport->setReportFooterOn(true);
    m_xReport->setPageFooterOn(true);
    m_xReport->setPageFooterOption(1);
    // Added first and therefore the outer group; "B" below ends up inside it.
    auto xOuter = appendGroup("A");
    xOuter->setSortAscending(true);
    xOuter->setStartNewColumn(true);
    xOuter->setResetPageNumber(true);
    xOuter->setKeepTogether(1);
    xOuter->setHeaderOn(true);
    xOuter->setFooterOn(true);
    xOuter->getHeader()->setRepeatSection(true);
    addFunction(xOuter, "GroupSum", "rpt:[GroupSum] + 1");
    // Left without header, footer and functions, so that the stream shows what remains of a bare
    // group: its attributes and the detail it encloses.
    auto xInner = appendGroup("B");
    xInner->setSortAscending(false);
    xInner->setKeepTogether(2);

    Parsed aDoc(write());
    // order in the report element
    EXPECT_EQ(1, aDoc.count("//o:%/*[1][self::r:%]", {XML_REPORT, XML_REPORT_HEADER}));
    EXPECT_EQ(1, aDoc.count("//o:%/*[2][self::r:%][not(@r:%)]",
                            {XML_REPORT, XML_PAGE_HEADER, XML_PAGE_PRINT_OPTION}));
    EXPECT_EQ(1, aDoc.count("//o:%/*[3][self::r:%]", {XML_REPORT, XML_GROUP}));
    // The page footer stands before the report footer in the stream, and the groups with the
    // detail come between the page header and the page footer.
    EXPECT_EQ(1, aDoc.count("//o:%/*[4][self::r:%]", {XML_REPORT, XML_PAGE_FOOTER}));
    EXPECT_EQ(GetXMLToken(XML_NOT_WITH_REPORT_HEADER),
              aDoc.value("//r:%/@r:%", {XML_PAGE_FOOTER, XML_PAGE_PRINT_OPTION}));
    EXPECT_EQ(1, aDoc.count("//o:%/*[5][self::r:%]", {XML_REPORT, XML_REPORT_FOOTER}));
    // the outer group: attributes, then its function, header, the inner group, its footer
    const char* pOuter = "//o:%/r:%";
    EXPECT_EQ(TRUE_, aDoc.value("//o:%/r:%/@r:%", {XML_REPORT, XML_GROUP, XML_SORT_ASCENDING}));
    EXPECT_EQ(TRUE_, aDoc.value("//o:%/r:%/@r:%", {XML_REPORT, XML_GROUP, XML_START_NEW_COLUMN}));
    EXPECT_EQ(TRUE_, aDoc.value("//o:%/r:%/@r:%", {XML_REPORT, XML_GROUP, XML_RESET_PAGE_NUMBER}));
    EXPECT_EQ(GetXMLToken(XML_WHOLE_GROUP),
              aDoc.value("//o:%/r:%/@r:%", {XML_REPORT, XML_GROUP, XML_KEEP_TOGETHER}));
    // The path asks for groups directly under the report, so the nested one is not mixed in. Its
    // four children are checked one by one below, in the order function, header, inner group,
    // footer; the total makes sure there is nothing else.
    EXPECT_EQ(4, aDoc.count((std::string(pOuter) + "/*").c_str(), {XML_REPORT, XML_GROUP}));
    EXPECT_EQ(1, aDoc.count("//o:%/r:%/*[1][self::r:%]", {XML_REPORT, XML_GROUP, XML_FUNCTION}));
    EXPECT_EQ(1,
              aDoc.count("//o:%/r:%/*[2][self::r:%][@r:%='%']",
                         {XML_REPORT, XML_GROUP, XML_GROUP_HEADER, XML_REPEAT_SECTION, XML_TRUE}));
    EXPECT_EQ(1, aDoc.count("//o:%/r:%/*[3][self::r:%]", {XML_REPORT, XML_GROUP, XML_GROUP}));
    EXPECT_EQ(1, aDoc.count("//o:%/r:%/*[4][self::r:%][not(@r:%)]",
                            {XML_REPORT, XML_GROUP, XML_GROUP_FOOTER, XML_REPEAT_SECTION}));
    // the inner group has neither header nor footer but holds the detail
    EXPECT_EQ(1, aDoc.count("//r:%/r:%[not(@r:%)]/r:%",
                            {XML_GROUP, XML_GROUP, XML_SORT_ASCENDING, XML_DETAIL}));
    // A value of 1 keeps the whole group together, as the outer group showed, and a value of 2
    // keeps the group with its first detail.
    EXPECT_EQ(GetXMLToken(XML_WITH_FIRST_DETAIL),
              aDoc.value("//r:%/r:%/@r:%", {XML_GROUP, XML_GROUP, XML_KEEP_TOGETHER}));
    EXPECT_EQ(0, aDoc.count("//r:%/r:%/r:%", {XML_GROUP, XML_GROUP, XML_GROUP_HEADER}));
    // every section is a table named as its section
    EXPECT_EQ(str(m_xReport->getDetail()->getName()),
              aDoc.value("//r:%/ta:%/@ta:%", {XML_DETAIL, XML_TABLE, XML_NAME}));
    // One table for each section that is switched on: report header, page header, header of group
    // A, detail, footer of group A, page footer and report footer. Group B adds none, having
    // neither header nor footer.
    EXPECT_EQ(7, aDoc.count("//ta:%", {XML_TABLE}));
}

TEST_F(ReportExport, SectionAttributes)
{
    m_xReport->setPageHeaderOn(true);
    // Visibility and the print expression exist on both kinds of section, so both get them. The
    // settings for keeping together, new page and new column are made on the detail alone.
    for (const auto& xSection : {m_xReport->getDetail(), m_xReport->getPageHeader()})
    {
        xSection->setVisible(false);
        xSection->setConditionalPrintExpression(u"rpt:[A] > 1");
    }
    auto xDetail = m_xReport->getDetail();
    xDetail->setKeepTogether(true);
    xDetail->setForceNewPage(1);
    xDetail->setNewRowOrCol(3);
    Parsed aDoc(write());
    EXPECT_EQ(FALSE_, aDoc.value("//r:%/ta:%/@r:%", {XML_DETAIL, XML_TABLE, XML_VISIBLE}));
    EXPECT_EQ(GetXMLToken(XML_BEFORE_SECTION),
              aDoc.value("//r:%/ta:%/@r:%", {XML_DETAIL, XML_TABLE, XML_FORCE_NEW_PAGE}));
    EXPECT_EQ(GetXMLToken(XML_BEFORE_AFTER_SECTION),
              aDoc.value("//r:%/ta:%/@r:%", {XML_DETAIL, XML_TABLE, XML_NEW_ROW_OR_COLUMN}));
    EXPECT_EQ(TRUE_, aDoc.value("//r:%/ta:%/@r:%", {XML_DETAIL, XML_TABLE, XML_KEEP_TOGETHER}));
    // The print expression must be the first child of the table, ahead of columns and rows.
    EXPECT_EQ("rpt:[A] > 1",
              aDoc.value("//r:%/ta:%/*[1][self::r:%]/@r:%",
                         {XML_DETAIL, XML_TABLE, XML_CONDITIONAL_PRINT_EXPRESSION, XML_FORMULA}));
    // page sections carry no page-break attributes
    EXPECT_EQ(FALSE_, aDoc.value("//r:%/ta:%/@r:%", {XML_PAGE_HEADER, XML_TABLE, XML_VISIBLE}));
    EXPECT_EQ(0, aDoc.count("//r:%/ta:%/@r:%", {XML_PAGE_HEADER, XML_TABLE, XML_KEEP_TOGETHER}));
    // a print expression with a page marker keeps its element but not its formula
    xDetail->setConditionalPrintExpression(u"rpt:PageNumber() > 1");
    // The same section is exported again after the change, so the only difference between the two
    // streams is the print expression.
    Parsed aMarked(write());
    EXPECT_EQ(
        1, aMarked.count("//r:%/ta:%/r:%[not(@r:%)]",
                         {XML_DETAIL, XML_TABLE, XML_CONDITIONAL_PRINT_EXPRESSION, XML_FORMULA}));
}

// The grid of a section: left margin 2000, right edge 19000 on the default page.
TEST_F(ReportExport, SectionGridFromComponentGeometry)
{
    struct Place
    {
        const char16_t* service;
        sal_Int32 x, y, width, height;
        // 1 is a vertical line and 0 a horizontal one. Fixed texts ignore it.
        sal_Int32 orientation = 0; // fixed lines
    };
    // A section described by its height and components, with the grid expected from it. Columns
    // and rows are compared as short strings so that a whole layout can be read at a glance.
    struct Case
    {
        const char* name;
        sal_Int32 sectionHeight;
        std::vector<Place> places;
        // An empty list means that the widths are not checked for this case, not that no columns
        // are expected.
        std::vector<std::string> columnWidths; // of the column styles, in order
        std::vector<std::string> rows;         // per row: cells as "c" (component), "e" (empty),
                                               // "v" (covered), with ":s,r" spans when > 1
    };
    constexpr const char16_t* TEXT = u"com.tav.quor.report.FixedText";
    constexpr const char16_t* LINE = u"com.tav.quor.report.FixedLine";
    // Take "one component": it runs from 3000 to 5000 across and from 200 to 700 down. With the
    // body from 2000 to 19000, the vertical edges are 2000, 3000, 5000 and 19000, which gives 1cm,
    // 2cm and 14cm. The horizontal edges are 0, 200, 700 and 1000, which gives three rows. The
    // rows above and below hold one empty cell spanning the three columns, written "e:3 v v", and
    // the middle row reads "e c e".
    const Case aCases[] = {
        {"empty section", 500, {}, {"17cm"}, {"e"}},
        {"height 0", 0, {}, {"17cm"}, {}},
        {"one component",
         1000,
         {{TEXT, 3000, 200, 2000, 500}},
         {"1cm", "2cm", "14cm"},
         {"e:3 v v", "e c e", "e:3 v v"}},
        {"same position: the first one wins",
         500,
         {{TEXT, 3000, 0, 1000, 500}, {TEXT, 3000, 0, 1000, 500}},
         {"1cm", "1cm", "15cm"},
         {"e c e"}},
        {"vertical line of width 200 at 100",
         500,
         {{LINE, 100, 0, 200, 500, 1}},
         {"0.1cm", "0.1cm", "1.7cm", "17cm"},
         {"c e e e"}},
        {"2 columns by 3 rows",
         300,
         {{TEXT, 2000, 0, 2000, 300},
          {TEXT, 2000 + 1000, 0, 1000, 100},
          {TEXT, 4000, 0, 100, 100},
          {TEXT, 4000, 100, 100, 100},
          {TEXT, 4000, 200, 100, 100}},
         {},
         {"c:2,3 v c e", "v v c e", "v v c e"}},
        {"left of the margin",
         100,
         {{TEXT, 500, 0, 500, 100}},
         {"0.5cm", "1cm", "17cm"},
         {"c e e"}},
        {"zero width gets no cell", 100, {{TEXT, 3000, 0, 0, 100}}, {"1cm", "16cm"}, {"e e"}},
    };
    // Take "2 columns by 3 rows": the edges across are 2000, 3000, 4000, 4100 and 19000, and down
    // 0, 100, 200 and 300. The first text covers two columns and three rows and so becomes
    // "c:2,3". The second text lies inside that area and gets no cell, but its left edge at 3000
    // still splits the column.
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.name);
        onFreshReport(
            [&]
            {
                auto xDetail = m_xReport->getDetail();
                xDetail->setHeight(c.sectionHeight);
                for (const Place& p : c.places)
                {
                    // Compares pointers, not characters. It works because the cases name their
                    // service through the constants TEXT and LINE; a case that spelled the service
                    // out again could miss the branch for lines.
                    if (p.service == LINE)
                    {
                        auto xLine = add<report::XFixedLine>(xDetail, p.service, p.x, p.y, p.width,
                                                             p.height);
                        // The size and X are set once more after the orientation. The expected
                        // grid then follows from the numbers in the case even if a setter above
                        // has adjusted the geometry.
                        xLine->setOrientation(p.orientation);
                        xLine->setWidth(p.width);
                        xLine->setHeight(p.height);
                        xLine->setPositionX(p.x);
                    }
                    else
                        add<report::XFixedText>(xDetail, p.service, p.x, p.y, p.width, p.height);
                }
                const std::string aText = write();
                Parsed aDoc(aText);
                if (!c.columnWidths.empty())
                {
                    // The style lookups below go by position, so a wrong number of columns ends
                    // this case here.
                    ASSERT_EQ(int(c.columnWidths.size()),
                              aDoc.count("//r:%//ta:%/ta:%",
                                         {XML_DETAIL, XML_TABLE_COLUMNS, XML_TABLE_COLUMN}));
                    // The grid starts at the leftmost edge when that lies outside the body. The
                    // line at 100 with width 200 gives edges at 100, 200, 300, 2000 and 19000,
                    // hence 0.1cm, 0.1cm, 1.7cm and 17cm: its middle at 200 is an edge as well.
                    // The zero width component at 3000 still splits the body into 1cm and 16cm.
                    for (std::size_t i = 0; i < c.columnWidths.size(); ++i)
                    {
                        // A column carries no width itself, only the name of a style. The width is
                        // read in a second step from the style of that name.
                        const std::string aStyle = aDoc.value(
                            ("(//r:%//ta:%/ta:%)[" + std::to_string(i + 1) + "]/@ta:%").c_str(),
                            {XML_DETAIL, XML_TABLE_COLUMNS, XML_TABLE_COLUMN, XML_STYLE_NAME});
                        EXPECT_EQ(c.columnWidths[i],
                                  aDoc.value(("//s:%[@s:%='" + aStyle + "']/s:%/@s:%").c_str(),
                                             {XML_STYLE, XML_NAME, XML_TABLE_COLUMN_PROPERTIES,
                                              XML_COLUMN_WIDTH}))
                            << "column " << i << "\n"
                            << aText;
                    }
                }
                // The number of rows is part of the expectation: a section of height 0 writes no
                // row, while an empty section with a height writes one.
                ASSERT_EQ(int(c.rows.size()),
                          aDoc.count("//r:%//ta:%", {XML_DETAIL, XML_TABLE_ROW}))
                    << aText;
                for (std::size_t j = 0; j < c.rows.size(); ++j)
                {
                    // describe the row as written
                    std::string aRow;
                    // Holds two percent signs, so each expression built on it must list the detail
                    // and the row token first and its own tokens after them.
                    const std::string aCells = "(//r:%//ta:%)[" + std::to_string(j + 1) + "]/*";
                    const int nCells = aDoc.count(aCells.c_str(), {XML_DETAIL, XML_TABLE_ROW});
                    for (int k = 1; k <= nCells; ++k)
                    {
                        const std::string aCell = "(" + aCells + ")[" + std::to_string(k) + "]";
                        std::string aKind = "e";
                        // Covered cells are sorted out first. A cell then counts as holding a
                        // component if it has a paragraph that contains an element, or a paragraph
                        // together with a cell style. The second half is for fixed lines, whose
                        // paragraph is empty. A bare empty cell has no style and stays "e", even
                        // where it holds an empty paragraph.
                        if (aDoc.count((aCell + "[self::ta:%]").c_str(),
                                       {XML_DETAIL, XML_TABLE_ROW, XML_COVERED_TABLE_CELL}))
                            aKind = "v";
                        else if (aDoc.count(
                                     (aCell + "[t:%][t:%/* or @ta:%]").c_str(),
                                     {XML_DETAIL, XML_TABLE_ROW, XML_P, XML_P, XML_STYLE_NAME}))
                            aKind = "c";
                        const std::string s =
                            aDoc.value((aCell + "/@ta:%").c_str(),
                                       {XML_DETAIL, XML_TABLE_ROW, XML_NUMBER_COLUMNS_SPANNED});
                        const std::string r =
                            aDoc.value((aCell + "/@ta:%").c_str(),
                                       {XML_DETAIL, XML_TABLE_ROW, XML_NUMBER_ROWS_SPANNED});
                        // A column span of 1 without a row span is left out of the description.
                        // With both spans 2 and 3 the kind gets ":2,3", and with a column span of
                        // 3 alone it gets ":3". Since a row span is shown whatever its value, an
                        // expected plain "c" also says that no row span was written.
                        if (!s.empty() && s != "1" && r.empty())
                            aKind += ":" + s;
                        else if (!r.empty())
                            aKind += ":" + (s.empty() ? std::string("1") : s) + "," + r;
                        aRow += (aRow.empty() ? "" : " ") + aKind;
                    }
                    EXPECT_EQ(c.rows[j], aRow) << "row " << j << "\n" << aText;
                }
                // True for the case "empty section" only, the one with height 500 and no
                // components.
                if (c.sectionHeight == 500 && c.places.empty())
                {
                    // the single cell of the row spans its one column and holds an empty paragraph
                    EXPECT_EQ("1", aDoc.value("//r:%//ta:%/@ta:%", {XML_DETAIL, XML_TABLE_CELL,
                                                                    XML_NUMBER_COLUMNS_SPANNED}));
                    EXPECT_EQ(1, aDoc.count("//r:%//ta:%/t:%[not(node())]",
                                            {XML_DETAIL, XML_TABLE_CELL, XML_P}));
                }
            });
    }
}

TEST_F(ReportExport, ComponentElementsAndPageFields)
{
    // Six components stand side by side in X order, and the checks below lean on that order. The
    // section is 1000 high, so there is also empty space beneath the components of height 500.
    auto xDetail = m_xReport->getDetail();
    xDetail->setHeight(1000);
    auto xText =
        add<report::XFixedText>(xDetail, u"com.tav.quor.report.FixedText", 2000, 0, 1000, 500);
    // The label holds two spaces in a row, which XML whitespace handling in a text document would
    // fold into one if they were written as plain characters.
    xText->setLabel(u"Total  due");
    xText->setName(u"Label1");
    xText->setPrintRepeatedValues(false);
    auto xField = add<report::XFormattedField>(xDetail, u"com.tav.quor.report.FormattedField", 3000,
                                               0, 1000, 500);
    xField->setDataField(u"rpt:[Amount]");
    xField->setPrintWhenGroupChange(true);
    xField->setConditionalPrintExpression(u"rpt:[Amount] > 0");
    auto xPage = add<report::XFormattedField>(xDetail, u"com.tav.quor.report.FormattedField", 4000,
                                              0, 1000, 500);
    // A string expression with page markers among literals. It has to be taken apart into text and
    // page fields, since page markers are not written as formulas.
    xPage->setDataField(u"rpt:\"Page \" & PageNumber() & \" of \" & PageCount()");
    auto xImage = add<report::XImageControl>(xDetail, u"com.tav.quor.report.ImageControl", 5000, 0,
                                             1000, 500);
    xImage->setImageURL(u"Pictures/logo.png");
    xImage->setScaleImage(true);
    xImage->setPreserveIRI(false);
    xImage->setDataField(u"rpt:[Photo]");
    auto xImagePage = add<report::XImageControl>(xDetail, u"com.tav.quor.report.ImageControl", 6000,
                                                 0, 1000, 500);
    // This image has no URL, just a page marker as its data field, which turns it into a different
    // element altogether.
    xImagePage->setDataField(u"rpt:PageCount()");
    auto xLine =
        add<report::XFixedLine>(xDetail, u"com.tav.quor.report.FixedLine", 7000, 600, 1000, 100);

    const std::string aText = write();
    EXPECT_EQ("", lint(aText)) << aText;
    Parsed aDoc(aText);
    ASSERT_TRUE(aDoc.ok()) << aText;
    // Finds report elements placed directly in the paragraph. It is used at the end of the test,
    // together with a path for those one level deeper.
    const char* pCell = "//r:%//ta:%/t:%/r:%";
    // a fixed text: fixed content with the label as paragraph text (runs of spaces kept)
    EXPECT_EQ(3,
              aDoc.count("//ta:%/t:%/r:%[t:%]", {XML_TABLE_CELL, XML_P, XML_FIXED_CONTENT, XML_P}));
    // The string has one space although the label has two: the second is written as a space
    // element, which adds no characters to the text that XPath sees.
    EXPECT_EQ("Total due", aDoc.value("(//ta:%/t:%/r:%)[1]/t:%",
                                      {XML_TABLE_CELL, XML_P, XML_FIXED_CONTENT, XML_P}));
    EXPECT_EQ(1, aDoc.count("(//ta:%/t:%/r:%)[1]/t:%/t:%",
                            {XML_TABLE_CELL, XML_P, XML_FIXED_CONTENT, XML_P, XML_S}));
    // Fixed contents are numbered in the order of their cells: 1 is the label at 2000, 2 the field
    // with page markers at 4000 and 3 the image with a page marker at 6000. The ordinary field and
    // image between them use elements of their own and are not counted.
    EXPECT_EQ(FALSE_, aDoc.value("(//r:%)[1]/r:%/@r:%", {XML_FIXED_CONTENT, XML_REPORT_ELEMENT,
                                                         XML_PRINT_REPEATED_VALUES}));
    EXPECT_EQ("Label1",
              aDoc.value("(//r:%)[1]/r:%/r:%/@d:%", {XML_FIXED_CONTENT, XML_REPORT_ELEMENT,
                                                     XML_REPORT_COMPONENT_ELEMENT, XML_NAME}));
    // a formatted field
    EXPECT_EQ("rpt:[Amount]", aDoc.value("//r:%/@r:%", {XML_FORMATTED_TEXT, XML_FORMULA}));
    EXPECT_EQ(TRUE_, aDoc.value("//r:%/r:%/@r:%", {XML_FORMATTED_TEXT, XML_REPORT_ELEMENT,
                                                   XML_PRINT_WHEN_GROUP_CHANGE}));
    // This field was not told to suppress repeated values, so the attribute is absent, unlike for
    // the label above.
    EXPECT_EQ(0, aDoc.count("//r:%/r:%/@r:%",
                            {XML_FORMATTED_TEXT, XML_REPORT_ELEMENT, XML_PRINT_REPEATED_VALUES}));
    EXPECT_EQ("rpt:[Amount] > 0",
              aDoc.value("//r:%/r:%/r:%/@r:%", {XML_FORMATTED_TEXT, XML_REPORT_ELEMENT,
                                                XML_CONDITIONAL_PRINT_EXPRESSION, XML_FORMULA}));
    // The component element has to come after the conditional print expression, hence the test for
    // the last child.
    EXPECT_EQ(1,
              aDoc.count("//r:%/r:%/*[last()][self::r:%]",
                         {XML_FORMATTED_TEXT, XML_REPORT_ELEMENT, XML_REPORT_COMPONENT_ELEMENT}));
    // a field with page markers: fixed content with page fields, no formula
    const char* pPaged = "(//r:%)[2]/t:%";
    EXPECT_EQ(
        1, aDoc.count("(//r:%)[2]/t:%/t:%[@t:%='%'][.='1']",
                      {XML_FIXED_CONTENT, XML_P, XML_PAGE_NUMBER, XML_SELECT_PAGE, XML_CURRENT}));
    EXPECT_EQ(1,
              aDoc.count("(//r:%)[2]/t:%/t:%[.='1']", {XML_FIXED_CONTENT, XML_P, XML_PAGE_COUNT}));
    // the leading space of " of " is a space element
    EXPECT_EQ("Page 1of 1", aDoc.value(pPaged, {XML_FIXED_CONTENT, XML_P}));
    // Just one of the spaces becomes an element. Those after "Page" and after "of" remain plain
    // characters, as the text compared above shows.
    EXPECT_EQ(1, aDoc.count("(//r:%)[2]/t:%/t:%", {XML_FIXED_CONTENT, XML_P, XML_S}));
    EXPECT_EQ(0, aDoc.count("(//r:%)[2]/@r:%", {XML_FIXED_CONTENT, XML_FORMULA}));
    // an image
    EXPECT_EQ("Pictures/logo.png", aDoc.value("//r:%/@fm:%", {XML_IMAGE, XML_IMAGE_DATA}));
    EXPECT_EQ(TRUE_, aDoc.value("//r:%/@r:%", {XML_IMAGE, XML_SCALE}));
    EXPECT_EQ(FALSE_, aDoc.value("//r:%/@r:%", {XML_IMAGE, XML_PRESERVE_IRI}));
    EXPECT_EQ("rpt:[Photo]", aDoc.value("//r:%/@r:%", {XML_IMAGE, XML_FORMULA}));
    // an image whose data field holds a page marker becomes fixed content without preserve IRI
    EXPECT_EQ(
        1, aDoc.count("(//r:%)[3][not(@r:%)][not(@r:%)]/t:%/t:%",
                      {XML_FIXED_CONTENT, XML_PRESERVE_IRI, XML_FORMULA, XML_P, XML_PAGE_COUNT}));
    // the fixed line has its cell (and paragraph) but no component element
    EXPECT_EQ(5, aDoc.count(pCell, {XML_DETAIL, XML_TABLE_CELL, XML_P, XML_REPORT_ELEMENT}) +
                     aDoc.count("//r:%//ta:%/t:%/*/r:%",
                                {XML_DETAIL, XML_TABLE_CELL, XML_P, XML_REPORT_ELEMENT}));
    // Five of the six components have a report element. The line is the sixth.
    EXPECT_EQ(5, aDoc.count("//r:%//r:%", {XML_DETAIL, XML_REPORT_ELEMENT}));
    // The five components and the line each have a cell with a paragraph. The other cells,
    // including those of the empty space below, have none.
    EXPECT_EQ(6, aDoc.count("//r:%//ta:%[t:%]", {XML_DETAIL, XML_TABLE_CELL, XML_P}));
    EXPECT_EQ(1, aDoc.count("//r:%//ta:%/t:%[not(node())]", {XML_DETAIL, XML_TABLE_CELL, XML_P}));
    // Confirms that the line still sits where it was put, with its lower edge at 600 + 100.
    EXPECT_EQ(700, xLine->getPositionY() + xLine->getHeight());
}

TEST_F(ReportExport, FixedLinesDrawOneBorderOfTheirCell)
{
    // A line is not written as an element of its own. It shows as a single border of the cell it
    // occupies, and the case names which one is expected.
    struct Case
    {
        sal_Int32 orientation, x, y, width, height;
        XMLTokenEnum drawn;
    };
    // The border depends on where the line lies. A vertical line at X 0 uses the left border and
    // one at 500 the right border. A horizontal line from 900 to 1000 ends exactly at the bottom
    // of the section of height 1000 and uses the bottom border, while one at 100 uses the top
    // border.
    const Case aCases[] = {
        {1, 0, 0, 200, 500, XML_BORDER_LEFT},
        {1, 500, 0, 200, 500, XML_BORDER_RIGHT},
        {0, 3000, 900, 1000, 100, XML_BORDER_BOTTOM},
        {0, 3000, 100, 1000, 100, XML_BORDER_TOP},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(std::string(GetXMLToken(c.drawn)));
        onFreshReport(
            [&]
            {
                m_xReport->getDetail()->setHeight(1000);
                auto xLine = add<report::XFixedLine>(m_xReport->getDetail(),
                                                     u"com.tav.quor.report.FixedLine", c.x, c.y,
                                                     c.width, c.height);
                // Here too the geometry is given again after the orientation, this time with Y as
                // well, because the choice between top and bottom border depends on it.
                xLine->setOrientation(c.orientation);
                xLine->setWidth(c.width);
                xLine->setHeight(c.height);
                xLine->setPositionX(c.x);
                xLine->setPositionY(c.y);
                Parsed aDoc(write());
                // The line is the only component of this report, so the cell with a paragraph is
                // the line's cell.
                const std::string aStyle = aDoc.value(
                    "//r:%//ta:%[t:%]/@ta:%", {XML_DETAIL, XML_TABLE_CELL, XML_P, XML_STYLE_NAME});
                // With an empty name the lookups below would match no style and fail four times
                // without saying why.
                ASSERT_FALSE(aStyle.empty());
                for (XMLTokenEnum e :
                     {XML_BORDER_LEFT, XML_BORDER_RIGHT, XML_BORDER_TOP, XML_BORDER_BOTTOM})
                {
                    const std::string aValue =
                        aDoc.value(("//s:%[@s:%='" + aStyle + "']/s:%/@f:%").c_str(),
                                   {XML_STYLE, XML_NAME, XML_TABLE_CELL_PROPERTIES, e});
                    // The other three borders must be stated as none in the style; leaving them
                    // out would not satisfy the check.
                    if (e == c.drawn)
                        EXPECT_EQ("0.002cm solid #000000", aValue);
                    else
                        EXPECT_EQ(GetXMLToken(XML_NONE), aValue) << GetXMLToken(e);
                }
            });
    }
}

TEST_F(ReportExport, CellStylesFormatConditionsAndNumberStyles)
{
    auto xDetail = m_xReport->getDetail();
    xDetail->setHeight(500);
    auto xField = add<report::XFormattedField>(xDetail, u"com.tav.quor.report.FormattedField", 3000,
                                               0, 1000, 500);
    xField->setDataField(u"rpt:[Amount]");
    xField->setFormatKey(7);
    // The field is itself the container of its format conditions, so it is only queried for
    // another interface.
    orv::Reference<container::XIndexContainer> xConditions(xField, orv::QUERY_THROW);
    for (const char16_t* pFormula : {u"rpt:[Amount] > 1", u"rpt:[Amount] < 0"})
    {
        auto xCondition = xField->makeFormatCondition();
        xCondition->setFormula(pFormula);
        xConditions->insertByIndex(xConditions->getCount(), orv::Any(xCondition));
    }
    // Index 1 is the second condition. It is switched off so that the stream shows one enabled and
    // one disabled condition.
    orv::Reference<report::XFormatCondition>(xConditions->getByIndex(1), orv::QUERY_THROW)
        ->setEnabled(false);
    auto xText =
        add<report::XFixedText>(xDetail, u"com.tav.quor.report.FixedText", 5000, 0, 1000, 500);
    orv::Reference<container::XIndexContainer> xTextConditions(xText, orv::QUERY_THROW);
    auto xTextCondition = xText->makeFormatCondition();
    xTextCondition->setFormula(u"rpt:1");
    xTextConditions->insertByIndex(0, orv::Any(xTextCondition));

    TextSink aSink;
    // exporter() is used instead of write() because the same filter is run again at the end of the
    // test.
    auto xFilter = exporter(EXPORTERS[0], aSink);
    ASSERT_TRUE(xFilter->filter({}));
    EXPECT_EQ("", lint(aSink.text()));
    Parsed aDoc(aSink.text());
    // the field's cell: its style carries the number style of its key; the cell the value type
    const std::string aCellStyle =
        aDoc.value("//ta:%[.//r:%]/@ta:%", {XML_TABLE_CELL, XML_FORMATTED_TEXT, XML_STYLE_NAME});
    ASSERT_FALSE(aCellStyle.empty());
    EXPECT_EQ("ce", aCellStyle.substr(0, 2));
    // The number format is reached in two steps: the cell style names a data style, and a number
    // style of that name must stand among the automatic styles.
    const std::string aDataStyle = aDoc.value(("//s:%[@s:%='" + aCellStyle + "']/@s:%").c_str(),
                                              {XML_STYLE, XML_NAME, XML_DATA_STYLE_NAME});
    ASSERT_FALSE(aDataStyle.empty());
    EXPECT_EQ(1, aDoc.count(("//o:%/n:%[@s:%='" + aDataStyle + "']").c_str(),
                            {XML_AUTOMATIC_STYLES, XML_NUMBER_STYLE, XML_NAME}));
    EXPECT_EQ(
        GetXMLToken(XML_FLOAT),
        aDoc.value("//ta:%[.//r:%]/@o:%", {XML_TABLE_CELL, XML_FORMATTED_TEXT, XML_VALUE_TYPE}));
    // the conditions in order, with their formulas unchanged and the field's number format
    EXPECT_EQ(2, aDoc.count("//r:%/r:%/r:%",
                            {XML_FORMATTED_TEXT, XML_REPORT_ELEMENT, XML_FORMAT_CONDITION}));
    EXPECT_EQ("rpt:[Amount] > 1",
              aDoc.value("(//r:%/r:%/r:%)[1]/@r:%", {XML_FORMATTED_TEXT, XML_REPORT_ELEMENT,
                                                     XML_FORMAT_CONDITION, XML_FORMULA}));
    // An enabled condition is the normal state and has no attribute; the disabled one below is
    // written as false.
    EXPECT_EQ(0, aDoc.count("(//r:%/r:%/r:%)[1]/@r:%", {XML_FORMATTED_TEXT, XML_REPORT_ELEMENT,
                                                        XML_FORMAT_CONDITION, XML_ENABLED}));
    EXPECT_EQ(FALSE_, aDoc.value("(//r:%/r:%/r:%)[2]/@r:%", {XML_FORMATTED_TEXT, XML_REPORT_ELEMENT,
                                                             XML_FORMAT_CONDITION, XML_ENABLED}));
    const std::string aConditionStyle =
        aDoc.value("(//r:%/r:%/r:%)[1]/@r:%",
                   {XML_FORMATTED_TEXT, XML_REPORT_ELEMENT, XML_FORMAT_CONDITION, XML_STYLE_NAME});
    ASSERT_FALSE(aConditionStyle.empty());
    // The style of a condition refers to the same number style as the field's own cell, so a value
    // keeps its format when the condition applies.
    EXPECT_EQ(aDataStyle, aDoc.value(("//s:%[@s:%='" + aConditionStyle + "']/@s:%").c_str(),
                                     {XML_STYLE, XML_NAME, XML_DATA_STYLE_NAME}));
    // a fixed text's conditions get no style
    EXPECT_EQ(1, aDoc.count("//r:%/r:%/r:%[not(@r:%)]", {XML_FIXED_CONTENT, XML_REPORT_ELEMENT,
                                                         XML_FORMAT_CONDITION, XML_STYLE_NAME}));

    // A second export by the same exporter writes no style names: each was used once.
    TextSink aSecond;
    // Only the handler is replaced. The report given to the filter by exporter() stays its source,
    // so the second run covers the same model.
    orv::Reference<lang::XInitialization>(xFilter, orv::QUERY_THROW)
        ->initialize({orv::Any(aSecond.x)});
    ASSERT_TRUE(xFilter->filter({}));
    EXPECT_EQ(0, Parsed(aSecond.text())
                     .count("//ta:%[.//r:%]/@ta:%",
                            {XML_TABLE_CELL, XML_FORMATTED_TEXT, XML_STYLE_NAME}));
}

TEST_F(ReportExport, SectionAndControlPropertiesGoThroughTheStyleMaps)
{
    auto xDetail = m_xReport->getDetail();
    xDetail->setHeight(500);
    // Background colours need their transparent flag switched off as well. The section and the
    // controls each have such a pair.
    xDetail->setBackTransparent(false);
    xDetail->setBackColor(0x00ff00);
    struct Case
    {
        sal_Int16 adjust;
        XMLTokenEnum align;
    };
    const Case aCases[] = {{0, XML_START}, {1, XML_CENTER}, {2, XML_END}};
    // The texts are lined up from the left margin at 2000 in steps of their own width, so each
    // gets its own cell, in the order of the cases.
    sal_Int32 nX = 2000;
    for (const Case& c : aCases)
    {
        auto xText =
            add<report::XFixedText>(xDetail, u"com.tav.quor.report.FixedText", nX, 0, 1000, 500);
        orv::Reference<report::XReportControlFormat> xFormat(xText, orv::QUERY_THROW);
        xFormat->setParaAdjust(c.adjust);
        xFormat->setControlBackgroundTransparent(false);
        xFormat->setControlBackground(0xff0000);
        nX += 1000;
    }
    Parsed aDoc(write());
    const std::string aTable =
        aDoc.value("//r:%/ta:%/@ta:%", {XML_DETAIL, XML_TABLE, XML_STYLE_NAME});
    // Also asks for the table family, so a style of the same name in another family could not
    // satisfy the check.
    EXPECT_EQ("#00ff00", aDoc.value(("//s:%[@s:%='" + aTable + "'][@s:%='%']/s:%/@f:%").c_str(),
                                    {XML_STYLE, XML_NAME, XML_FAMILY, XML_TABLE,
                                     XML_TABLE_PROPERTIES, XML_BACKGROUND_COLOR}));
    for (std::size_t i = 0; i < std::size(aCases); ++i)
    {
        SCOPED_TRACE(GetXMLToken(aCases[i].align));
        // Counts only cells that contain fixed content, which skips the empty cell to the right of
        // the texts.
        const std::string aCell =
            aDoc.value(("(//ta:%[.//r:%])[" + std::to_string(i + 1) + "]/@ta:%").c_str(),
                       {XML_TABLE_CELL, XML_FIXED_CONTENT, XML_STYLE_NAME});
        // Still holds two percent signs, so both lookups below begin their token lists with the
        // style and its name.
        const std::string aStyle = "//s:%[@s:%='" + aCell + "']";
        EXPECT_EQ(GetXMLToken(aCases[i].align),
                  aDoc.value((aStyle + "/s:%/@f:%").c_str(),
                             {XML_STYLE, XML_NAME, XML_PARAGRAPH_PROPERTIES, XML_TEXT_ALIGN}));
        EXPECT_EQ("#ff0000", aDoc.value((aStyle + "/s:%/@f:%").c_str(),
                                        {XML_STYLE, XML_NAME, XML_TABLE_CELL_PROPERTIES,
                                         XML_BACKGROUND_COLOR}));
    }
}

// Drawing shapes take no cell: they are written once, in the first component cell or else in
// the first empty row's cell, relative to the left margin and anchored to the paragraph.
TEST_F(ReportExport, DrawingShapesAreWrittenOnceInTheirSection)
{
    // States where the shape is expected: in the cell of a component, in the cell of an empty row,
    // or nowhere when the section has no height and therefore no row to carry it.
    struct Case
    {
        const char* name;
        sal_Int32 height;
        bool withText;
        int inComponentCell, inEmptyRowCell;
    };
    const Case aCases[] = {
        {"with a component", 1000, true, 1, 0},
        {"shapes alone", 1000, false, 0, 1},
        {"height 0", 0, false, 0, 0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.name);
        onFreshReport(
            [&]
            {
                auto xDetail = m_xReport->getDetail();
                xDetail->setHeight(c.height);
                // Handled through the general component interface, which is enough for a name, a
                // position and a size. In the section of height 0 the shape gets Y 0 and height 0,
                // so it does not reach beyond the section.
                auto xShape =
                    add<report::XReportComponent>(xDetail, u"com.tav.quor.report.Shape", 2500,
                                                  c.height ? 100 : 0, 1000, c.height ? 500 : 0);
                xShape->setName(u"Ellipse1");
                // The text spans 4000 to 5000, so with the body from 2000 to 19000 there are three
                // columns. The shape, from 2500 to 3500, must not add edges of its own; without
                // the text a single column remains.
                if (c.withText)
                    add<report::XFixedText>(xDetail, u"com.tav.quor.report.FixedText", 4000, 0,
                                            1000, 300);
                const std::string aText = write();
                Parsed aDoc(aText);
                // Counts over the whole detail. A shape repeated in a second cell or row would
                // raise the number above the expected one.
                EXPECT_EQ(c.inComponentCell + c.inEmptyRowCell,
                          aDoc.count("//r:%//d:%", {XML_DETAIL, XML_CUSTOM_SHAPE}))
                    << aText;
                // before the component element, in the component's paragraph
                EXPECT_EQ(c.inComponentCell,
                          aDoc.count("//ta:%/t:%/*[1][self::d:%][following-sibling::r:%]",
                                     {XML_TABLE_CELL, XML_P, XML_CUSTOM_SHAPE, XML_FIXED_CONTENT}));
                // in the empty row's cell, inside a paragraph of its own
                EXPECT_EQ(c.inEmptyRowCell, aDoc.count("//ta:%[@ta:%]/t:%/d:%",
                                                       {XML_TABLE_CELL, XML_NUMBER_COLUMNS_SPANNED,
                                                        XML_P, XML_CUSTOM_SHAPE}));
                // The position is relative to the left margin: 2500 - 2000 = 500 is written as
                // 0.5cm. Y counts from the top of the section, so 100 becomes 0.1cm.
                if (c.inComponentCell + c.inEmptyRowCell)
                {
                    EXPECT_EQ("0.5cm", aDoc.value("//d:%/@sv:%", {XML_CUSTOM_SHAPE, XML_X}));
                    EXPECT_EQ("0.1cm", aDoc.value("//d:%/@sv:%", {XML_CUSTOM_SHAPE, XML_Y}));
                    EXPECT_EQ("1cm", aDoc.value("//d:%/@sv:%", {XML_CUSTOM_SHAPE, XML_WIDTH}));
                    EXPECT_EQ(GetXMLToken(XML_PARAGRAPH),
                              aDoc.value("//d:%/@t:%", {XML_CUSTOM_SHAPE, XML_ANCHOR_TYPE}));
                    EXPECT_EQ("Ellipse1", aDoc.value("//d:%/@d:%", {XML_CUSTOM_SHAPE, XML_NAME}));
                }
                // a shape adds no grid boundaries
                EXPECT_EQ(c.withText ? 3 : 1,
                          aDoc.count("//r:%//ta:%/ta:%",
                                     {XML_DETAIL, XML_TABLE_COLUMNS, XML_TABLE_COLUMN}));
            });
    }
}

// Number formats that answer each key's kind by its "Type".
class Formats : public cppo::WeakImplHelper<util::XNumberFormatsSupplier, util::XNumberFormats>
{
    // The properties of one number format. It knows its kind and throws for any other property
    // name, as a property set does for a name it lacks.
    class Format : public cppo::WeakImplHelper<beans::XPropertySet>
    {
    public:
        explicit Format(sal_Int16 nType) : m_nType(nType) {}
        orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return {}; }
        void setPropertyValue(const OUString&, const orv::Any&) override {}
        orv::Any getPropertyValue(const OUString& rName) override
        {
            if (rName != u"Type")
                throw beans::UnknownPropertyException();
            return orv::Any(m_nType);
        }
        void
        addPropertyChangeListener(const OUString&,
                                  const orv::Reference<beans::XPropertyChangeListener>&) override
        {
        }
        void
        removePropertyChangeListener(const OUString&,
                                     const orv::Reference<beans::XPropertyChangeListener>&) override
        {
        }
        void
        addVetoableChangeListener(const OUString&,
                                  const orv::Reference<beans::XVetoableChangeListener>&) override
        {
        }
        void
        removeVetoableChangeListener(const OUString&,
                                     const orv::Reference<beans::XVetoableChangeListener>&) override
        {
        }

    private:
        sal_Int16 m_nType;
    };

public:
    // One object plays both parts, the supplier and the formats it supplies.
    orv::Reference<util::XNumberFormats> getNumberFormats() override { return this; }
    orv::Reference<beans::XPropertySet> getByKey(sal_Int32 nKey) override
    {
        // key 5 is a text format, every other key a number
        return new Format(nKey == 5 ? 256 : 1);
    }
    // Answers -1, the same as addNew below, so no key can be found or created through this object.
    // Formats are reached solely by the keys that the test sets.
    sal_Int32 queryKey(const OUString&, const lang::Locale&, bool) override { return -1; }
    sal_Int32 addNew(const OUString&, const lang::Locale&) override { return -1; }
};

TEST_F(ReportExport, NumberFormatCellAttributesFollowTheKeysKind)
{
    auto xDetail = m_xReport->getDetail();
    xDetail->setHeight(500);
    // The class implements two interfaces, and the cast says which one the reference is to hold.
    const orv::Reference<util::XNumberFormatsSupplier> xFormats(
        static_cast<util::XNumberFormatsSupplier*>(new Formats));
    // One key of each sort: 5 is answered as text, 7 as a number, and 0 is expected to write no
    // value type, although this supplier would answer it as a number.
    const sal_Int32 aKeys[] = {5, 7, 0};
    sal_Int32 nX = 2000;
    for (sal_Int32 nKey : aKeys)
    {
        auto xField = add<report::XFormattedField>(xDetail, u"com.tav.quor.report.FormattedField",
                                                   nX, 0, 1000, 500);
        // The field gets the supplier before the key, so that the key is read against these
        // formats and not against any the field already had.
        xField->setFormatsSupplier(xFormats);
        xField->setFormatKey(nKey);
        nX += 1000;
    }
    Parsed aDoc(write());
    EXPECT_EQ(GetXMLToken(XML_STRING),
              aDoc.value("(//ta:%[.//r:%])[1]/@o:%",
                         {XML_TABLE_CELL, XML_FORMATTED_TEXT, XML_VALUE_TYPE}));
    // A text cell carries a string value attribute that is present and empty. The predicate
    // compares the attribute with an empty string, which a missing attribute does not satisfy.
    EXPECT_EQ(1, aDoc.count("(//ta:%[.//r:%])[1][@o:%='']",
                            {XML_TABLE_CELL, XML_FORMATTED_TEXT, XML_STRING_VALUE}));
    EXPECT_EQ(GetXMLToken(XML_FLOAT),
              aDoc.value("(//ta:%[.//r:%])[2]/@o:%",
                         {XML_TABLE_CELL, XML_FORMATTED_TEXT, XML_VALUE_TYPE}));
    EXPECT_EQ(0, aDoc.count("(//ta:%[.//r:%])[2]/@o:%",
                            {XML_TABLE_CELL, XML_FORMATTED_TEXT, XML_STRING_VALUE}));
    // key 0 writes no number format attributes
    EXPECT_EQ(0, aDoc.count("(//ta:%[.//r:%])[3]/@o:%",
                            {XML_TABLE_CELL, XML_FORMATTED_TEXT, XML_VALUE_TYPE}));
}

// An export-info set that knows the document's base URI only.
class BaseURIInfo : public cppo::WeakImplHelper<beans::XPropertySet>
{
public:
    explicit BaseURIInfo(const OUString& rBase) : m_aBase(rBase) {}
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return {}; }
    void setPropertyValue(const OUString&, const orv::Any&) override {}
    orv::Any getPropertyValue(const OUString& rName) override
    {
        // Refuses other names with an exception instead of an empty value, so the exporter has to
        // cope with a set that lacks the rest of its properties.
        if (rName != u"BaseURI")
            throw beans::UnknownPropertyException();
        return orv::Any(m_aBase);
    }
    void addPropertyChangeListener(const OUString&,
                                   const orv::Reference<beans::XPropertyChangeListener>&) override
    {
    }
    void
    removePropertyChangeListener(const OUString&,
                                 const orv::Reference<beans::XPropertyChangeListener>&) override
    {
    }
    void addVetoableChangeListener(const OUString&,
                                   const orv::Reference<beans::XVetoableChangeListener>&) override
    {
    }
    void
    removeVetoableChangeListener(const OUString&,
                                 const orv::Reference<beans::XVetoableChangeListener>&) override
    {
    }

private:
    OUString m_aBase;
};

TEST_F(ReportExport, ImageLinksAreWrittenRelativeToTheDocument)
{
    // The image stays the same throughout and only the document's location changes, given as the
    // base URI of an export-info set.
    struct Case
    {
        const char* what;
        const char16_t* pBase; // null: no export-info set
        const char* pWritten;
    };
    // For a document in the same folder as the img directory the link is simply the rest of the
    // path. From the sibling folder b it climbs one level and goes down into a. If scheme and host
    // differ, or no base is known, there is nothing to be relative to and the link stays absolute.
    const Case aCases[] = {
        {"beside the document", u"file:///home/a/report.lrp", "img/logo.png"},
        {"another folder", u"file:///home/b/report.lrp", "../a/img/logo.png"},
        {"another host", u"http://example.org/report.lrp", "file:///home/a/img/logo.png"},
        {"no base", nullptr, "file:///home/a/img/logo.png"},
    };
    auto xDetail = m_xReport->getDetail();
    xDetail->setHeight(500);
    add<report::XImageControl>(xDetail, u"com.tav.quor.report.ImageControl", 3000, 0, 1000, 500)
        ->setImageURL(u"file:///home/a/img/logo.png");
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        TextSink aSink;
        // Built by hand because exporter() passes the handler alone, whereas this test has a
        // second argument in most cases.
        orv::Reference<document::XFilter> xFilter(create(EXPORTERS[0]), orv::QUERY_THROW);
        // The handler always goes in, and the property set follows only when the case has a base.
        // Without one the list has a single entry, so the exporter sees no set at all, not a null
        // one.
        std::vector<orv::Any> aArgs{orv::Any(aSink.x)};
        if (c.pBase)
            aArgs.push_back(
                orv::Any(orv::Reference<beans::XPropertySet>(new BaseURIInfo(c.pBase))));
        orv::Reference<lang::XInitialization>(xFilter, orv::QUERY_THROW)
            ->initialize(orv::Sequence<orv::Any>(aArgs.data(), sal_Int32(aArgs.size())));
        orv::Reference<document::XExporter>(xFilter, orv::QUERY_THROW)
            ->setSourceDocument(orv::Reference<lang::XComponent>(m_xReport, orv::QUERY_THROW));
        ASSERT_TRUE(xFilter->filter({}));
        EXPECT_EQ(c.pWritten,
                  Parsed(aSink.text()).value("//r:%/@fm:%", {XML_IMAGE, XML_IMAGE_DATA}));
    }
}

TEST_F(ReportExport, StylesAndContentOnlyExporters)
{
    auto xDetail = m_xReport->getDetail();
    xDetail->setHeight(500);
    auto xText =
        add<report::XFixedText>(xDetail, u"com.tav.quor.report.FixedText", 3000, 0, 1000, 500);
    com::tav::quor::awt::FontDescriptor aFont;
    aFont.Name = u"DejaVu Sans";
    // The font is used by a control and by nothing else in the report, so its declaration in the
    // streams must have been collected from the controls.
    orv::Reference<report::XReportControlFormat>(xText, orv::QUERY_THROW)->setFontDescriptor(aFont);
    add<report::XFixedLine>(xDetail, u"com.tav.quor.report.FixedLine", 5000, 0, 1000, 100);

    const std::string aStylesText = write(EXPORTERS[3]);
    EXPECT_EQ("", lint(aStylesText));
    Parsed aStyles(aStylesText);
    EXPECT_EQ(1,
              aStyles.count("/o:%/o:%/s:%[@s:%='DejaVu Sans']",
                            {XML_DOCUMENT_STYLES, XML_FONT_FACE_DECLS, XML_FONT_FACE, XML_NAME}));
    EXPECT_EQ(
        1, aStyles.count("/o:%/o:%/s:%[@s:%='%']", {XML_DOCUMENT_STYLES, XML_STYLES,
                                                    XML_DEFAULT_STYLE, XML_FAMILY, XML_GRAPHIC}));
    EXPECT_EQ(1, aStyles.count("/o:%/o:%/s:%",
                               {XML_DOCUMENT_STYLES, XML_MASTER_STYLES, XML_MASTER_PAGE}));
    // The master page refers to its layout by name. The layout of that name must carry the 2cm
    // left margin from which the grid cases count.
    const std::string aLayout =
        aStyles.value("//s:%/@s:%", {XML_MASTER_PAGE, XML_PAGE_LAYOUT_NAME});
    EXPECT_EQ(1, aStyles.count(("/o:%/o:%/s:%[@s:%='" + aLayout + "']/s:%[@f:%='2cm']").c_str(),
                               {XML_DOCUMENT_STYLES, XML_AUTOMATIC_STYLES, XML_PAGE_LAYOUT,
                                XML_NAME, XML_PAGE_LAYOUT_PROPERTIES, XML_MARGIN_LEFT}));
    // The styles stream keeps to page layout and default styles. Cell, column and row styles
    // belong to the content stream, as does the body.
    EXPECT_EQ(0, aStyles.count("//s:%[@s:%]", {XML_STYLE, XML_FAMILY}));
    EXPECT_EQ(0, aStyles.count("//o:%", {XML_BODY}));

    Parsed aContent(write(EXPORTERS[0]));
    EXPECT_EQ(1,
              aContent.count("/o:%/o:%/s:%[@s:%='DejaVu Sans']",
                             {XML_DOCUMENT_CONTENT, XML_FONT_FACE_DECLS, XML_FONT_FACE, XML_NAME}));
    // The style families for columns, rows and cells are spelled like the elements they apply to,
    // so the element tokens serve as family names. At least one style of each is expected; how
    // many depends on the grid.
    for (XMLTokenEnum e : {XML_TABLE_COLUMN, XML_TABLE_ROW, XML_TABLE_CELL})
        EXPECT_LT(0,
                  aContent.count(("//o:%/s:%[@s:%='" + std::string(GetXMLToken(e)) + "']").c_str(),
                                 {XML_AUTOMATIC_STYLES, XML_STYLE, XML_FAMILY}));
    EXPECT_EQ(0, aContent.count("//s:%", {XML_PAGE_LAYOUT}));

    // Content alone collects no styles: no grids, empty column lists and no rows.
    Parsed aBare(write(EXPORTERS[2]));
    // The detail still has its table and its column list, but the list is empty, because the
    // columns and rows come from the grid that is built while styles are collected.
    EXPECT_EQ(1,
              aBare.count("//r:%/ta:%/ta:%[not(*)]", {XML_DETAIL, XML_TABLE, XML_TABLE_COLUMNS}));
    EXPECT_EQ(0, aBare.count("//ta:%", {XML_TABLE_ROW}));
    EXPECT_EQ(0, aBare.count("//o:%", {XML_AUTOMATIC_STYLES}));
}
} // namespace reportexporttest
} // namespace
