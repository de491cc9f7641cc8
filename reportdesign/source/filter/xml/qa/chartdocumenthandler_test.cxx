// The chart document handlers as the office loads them: chart content streams written by the
// chart's export are rewritten for the report (over a real dBASE connection), and rewritten
// streams are read back into an ordinary chart with the provider's settings set.
#include <office/bootstrap.hxx>
#include <office/loader.hxx>

#include "dbfwriter.hxx"

#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/chart2/XChartDocument.hxx>
#include <com/tav/quor/chart2/data/XDataReceiver.hxx>
#include <com/tav/quor/chart2/data/XDatabaseDataProvider.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/lang/XTypeProvider.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDriverManager.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/util/XCloneable.hxx>
#include <com/tav/quor/xml/sax/XDocumentHandler.hxx>
#include <cppo/implbase.hxx>
#include <itemstore/saveoptions.hxx>
#include <odfio/attributelist.hxx>
#include <osl/file.hxx>

#include <libxml/parser.h>

#include <gtest/gtest.h>

#include <tempdir.hxx>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace chart2 = com::tav::quor::chart2;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
namespace sax = com::tav::quor::xml::sax;
namespace util = com::tav::quor::util;

namespace
{
namespace chartdocumenthandlertest
{
using rtl::OUString;
// Runs the report's import and export chart handlers in a real office context and compares the
// events they pass on with expected XML text. EventPump turns a document into SAX events for the
// handler under test, and RecordingHandler, wrapped by that handler, writes down what arrives.
// FakeChart and FakeProvider play the chart model and keep the settings that the handlers read or
// write. ProviderContext sits between the handlers and the office's service manager, so a test can
// withhold a service. The fixture ties these together: initialise() has to come before run(),
// which returns the recorded text.
constexpr char16_t IMPORT_HANDLER[] = u"com.tav.quor.comp.report.ImportDocumentHandler";
constexpr char16_t EXPORT_HANDLER[] = u"com.tav.quor.comp.report.ExportDocumentHandler";
constexpr char16_t PROVIDER_SERVICE[] = u"com.tav.quor.chart2.data.DatabaseDataProvider";

std::string str(const OUString& r)
{
    const rtl::OString a = r.toUtf8();
    return std::string(a.getStr(), std::size_t(a.getLength()));
}

// Works in a single pass, so the ampersand that starts an entity is not escaped a second time. The
// bytes of multi-byte UTF-8 characters never equal one of these ASCII characters and pass
// unchanged.
std::string escaped(const std::string& rText)
{
    std::string aOut;
    for (char c : rText)
        switch (c)
        {
        case '&':
            aOut += "&amp;";
            break;
        case '<':
            aOut += "&lt;";
            break;
        case '>':
            aOut += "&gt;";
            break;
        case '"':
            aOut += "&quot;";
            break;
        default:
            aOut += c;
        }
    return aOut;
}

// The chart's own document handler: writes what it receives as XML text, every element with
// a start and an end tag.
class RecordingHandler
    : public cppo::WeakImplHelper<sax::XDocumentHandler, lang::XServiceInfo, util::XCloneable>
{
public:
    // The bracketed marks make the start and end of the document visible in the text. They are 7
    // and 5 characters long, and the tests that cut them off with substr(7, size - 12) depend on
    // these lengths.
    void startDocument() override { m_aOut += "[start]"; }
    void endDocument() override { m_aOut += "[end]"; }
    void startElement(const OUString& rName,
                      const orv::Reference<sax::XAttributeList>& xAttribs) override
    {
        m_aOut += "<" + str(rName);
        // A null list counts as having no attributes. Attributes are written in list order, so
        // comparing the text also checks their order.
        const sal_Int16 n = xAttribs.is() ? xAttribs->getLength() : 0;
        for (sal_Int16 i = 0; i < n; ++i)
            m_aOut += " " + str(xAttribs->getNameByIndex(i)) + "=\"" +
                      escaped(str(xAttribs->getValueByIndex(i))) + "\"";
        m_aOut += ">";
    }
    void endElement(const OUString& rName) override { m_aOut += "</" + str(rName) + ">"; }
    void characters(const OUString& rChars) override { m_aOut += escaped(str(rChars)); }
    void ignorableWhitespace(const OUString& rWhitespace) override { m_aOut += str(rWhitespace); }
    void processingInstruction(const OUString& rTarget, const OUString& rData) override
    {
        m_aOut += "<?" + str(rTarget) + " " + str(rData) + "?>";
    }
    void setDocumentLocator(const orv::Reference<sax::XLocator>&) override {}

    OUString getImplementationName() override { return u"test.RecordingHandler"; }
    bool supportsService(const OUString& rName) override { return rName == u"test.ChartHandler"; }
    // Lists two names so that a test can see the whole list arrive through the wrapper, while
    // supportsService() here answers for the first one alone.
    orv::Sequence<OUString> getSupportedServiceNames() override
    {
        return {OUString(u"test.ChartHandler"), OUString(u"test.Importer")};
    }

    // Counts the call and makes no copy; the count is enough to show that the call got through the
    // wrapper.
    orv::Reference<util::XCloneable> createClone() override
    {
        ++m_nClones;
        return nullptr;
    }

    // Grows with every event and is not reset by startDocument(). The fixture's run() clears it,
    // and a test that sends events by hand has to do so itself.
    std::string m_aOut;
    int m_nClones = 0;
};

// The chart's database data provider as far as the handlers use it.
class FakeProvider : public cppo::WeakImplHelper<chart2::data::XDatabaseDataProvider>
{
public:
    orv::Sequence<OUString> getMasterFields() override { return m_aMaster; }
    void setMasterFields(const orv::Sequence<OUString>& r) override { m_aMaster = r; }
    orv::Sequence<OUString> getDetailFields() override { return m_aDetail; }
    void setDetailFields(const orv::Sequence<OUString>& r) override { m_aDetail = r; }
    OUString getCommand() override { return m_aCommand; }
    void setCommand(const OUString& r) override { m_aCommand = r; }
    sal_Int32 getCommandType() override { return m_nCommandType; }
    void setCommandType(sal_Int32 n) override { m_nCommandType = n; }
    OUString getFilter() override { return m_aFilter; }
    void setFilter(const OUString& r) override { m_aFilter = r; }
    bool getEscapeProcessing() override { return m_bEscape; }
    void setEscapeProcessing(bool b) override { m_bEscape = b; }
    sal_Int32 getRowLimit() override { return m_nRowLimit; }
    void setRowLimit(sal_Int32 n) override { m_nRowLimit = n; }
    orv::Reference<qdbc::XConnection> getActiveConnection() override { return m_xConnection; }
    void setActiveConnection(const orv::Reference<qdbc::XConnection>& x) override
    {
        m_xConnection = x;
    }
    // Counts before it throws, so a refused call still shows as 1 in m_nExecuted.
    void execute() override
    {
        ++m_nExecuted;
        if (m_bFailExecute)
            throw qdbc::SQLException(u"no such table", nullptr, u"42S02", 0, orv::Any());
    }

    orv::Sequence<OUString> m_aMaster, m_aDetail;
    OUString m_aCommand, m_aFilter;
    // In the cases below, 0 stands for a table, 1 for a query and 2 for a command, which the
    // export writes without a type attribute.
    sal_Int32 m_nCommandType = 2;
    bool m_bEscape = true;
    // Starts at 0, so the limit of 10 that the import sets on a provider it makes itself can be
    // told apart.
    sal_Int32 m_nRowLimit = 0;
    // Null until a test sets it. The export handler refuses to initialise without a connection,
    // while the import handler works without one.
    orv::Reference<qdbc::XConnection> m_xConnection;
    int m_nExecuted = 0;
    bool m_bFailExecute = false;
};

// A chart model: its data provider and its data receiver.
class FakeChart : public cppo::WeakImplHelper<chart2::XChartDocument, chart2::data::XDataReceiver>
{
public:
    // The chart's reference keeps the provider alive. A raw pointer that the caller retains is
    // good only as long as m_xProvider still holds that object.
    explicit FakeChart(FakeProvider* pProvider) : m_xProvider(pProvider) {}

    orv::Reference<chart2::data::XDataProvider> getDataProvider() override { return m_xProvider; }
    // The count tells a provider that was kept (0) from one that the import attached (1). The
    // provider given to the constructor is not counted.
    void attachDataProvider(const orv::Reference<chart2::data::XDataProvider>& x) override
    {
        m_xProvider = x;
        ++m_nAttached;
    }
    void setArguments(const orv::Sequence<beans::PropertyValue>&) override {}

    bool attachResource(const OUString&, const orv::Sequence<beans::PropertyValue>&) override
    {
        return false;
    }
    OUString getURL() override { return OUString(); }
    orv::Sequence<beans::PropertyValue> getArgs() override { return {}; }
    void connectController(const orv::Reference<com::tav::quor::frame::XController>&) override {}
    void disconnectController(const orv::Reference<com::tav::quor::frame::XController>&) override {}
    void lockControllers() override {}
    void unlockControllers() override {}
    bool hasControllersLocked() override { return false; }
    orv::Reference<com::tav::quor::frame::XController> getCurrentController() override
    {
        return nullptr;
    }
    void setCurrentController(const orv::Reference<com::tav::quor::frame::XController>&) override {}
    orv::Reference<orv::XInterface> getCurrentSelection() override { return nullptr; }
    void dispose() override {}
    void addEventListener(const orv::Reference<lang::XEventListener>&) override {}
    void removeEventListener(const orv::Reference<lang::XEventListener>&) override {}

    orv::Reference<chart2::data::XDataProvider> m_xProvider;
    int m_nAttached = 0;
};

// A context whose service manager makes the data provider service (the office has none) and
// asks the office for everything else.
class ProviderContext
    : public cppo::WeakImplHelper<orv::XComponentContext, lang::XMultiComponentFactory>
{
public:
    explicit ProviderContext(const orv::Reference<orv::XComponentContext>& xOffice)
        : m_xOffice(xOffice)
    {
    }
    orv::Any getValueByName(const OUString& rName) override
    {
        return m_xOffice->getValueByName(rName);
    }
    // Returns itself, so a handler that asks its context for the service manager ends up in
    // createInstanceWithContext() below and not directly at the office.
    orv::Reference<lang::XMultiComponentFactory> getServiceManager() override { return this; }
    orv::Reference<orv::XInterface>
    createInstanceWithContext(const OUString& rName,
                              const orv::Reference<orv::XComponentContext>&) override
    {
        if (rName == PROVIDER_SERVICE)
        {
            if (!m_bOffersProvider)
                return nullptr;
            // m_pMade does not own the object; the returned reference does. The pointer stays
            // usable only while somebody, in the test the chart, holds on to the provider.
            m_pMade = new FakeProvider;
            return static_cast<cppo::OWeakObject*>(m_pMade);
        }
        if (!m_bOffersProxies && rName == u"com.tav.quor.reflection.ProxyFactory")
            return nullptr;
        // Hands on the office's own context, not this one, so the switches here do not reach into
        // services that the office makes.
        return m_xOffice->getServiceManager()->createInstanceWithContext(rName, m_xOffice);
    }
    orv::Reference<orv::XInterface>
    createInstanceWithArgumentsAndContext(const OUString& rName, const orv::Sequence<orv::Any>&,
                                          const orv::Reference<orv::XComponentContext>& x) override
    {
        // Drops the arguments and goes through the same choice, so both switches also hold for
        // this way of making a service.
        return createInstanceWithContext(rName, x);
    }
    orv::Sequence<OUString> getAvailableServiceNames() override { return {}; }

    orv::Reference<orv::XComponentContext> m_xOffice;
    bool m_bOffersProvider = true;
    bool m_bOffersProxies = true;
    FakeProvider* m_pMade = nullptr;
};

// Parses a document and hands its events, names qualified as written, to a handler.
struct EventPump
{
    orv::Reference<sax::XDocumentHandler> xHandler;

    // Puts the name back together as it was written: prefix text and local name p give text:p. A
    // null prefix gives the local name without a colon.
    static OUString qualified(const xmlChar* pPrefix, const xmlChar* pLocal)
    {
        const OUString aLocal = OUString::fromUtf8(reinterpret_cast<const char*>(pLocal));
        if (!pPrefix)
            return aLocal;
        return OUString::fromUtf8(reinterpret_cast<const char*>(pPrefix)) + u":" + aLocal;
    }
    static void start(void* pCtx, const xmlChar* pLocal, const xmlChar* pPrefix, const xmlChar*,
                      int nNamespaces, const xmlChar** pNamespaces, int nAttributes, int,
                      const xmlChar** pAttributes)
    {
        // xList owns the list; pList remains only to fill it.
        auto* pList = new QvXMLAttributeList;
        const orv::Reference<sax::XAttributeList> xList(pList);
        // libxml2 reports namespace declarations apart from the attributes, as pairs of prefix and
        // URI, with a null prefix for the default namespace. They go into the list first, as xmlns
        // attributes, which is why the expected root element starts with them.
        for (int i = 0; i < nNamespaces; ++i)
        {
            const xmlChar* pNs = pNamespaces[2 * i];
            pList->AddAttribute(
                pNs ? u"xmlns:" + OUString::fromUtf8(reinterpret_cast<const char*>(pNs))
                    : OUString(u"xmlns"),
                OUString::fromUtf8(reinterpret_cast<const char*>(pNamespaces[2 * i + 1])));
        }
        for (int i = 0; i < nAttributes; ++i)
        {
            // Each attribute takes five pointers, so the second one starts at index 5. The value
            // has no terminating zero; its length is the distance from p[3] to p[4].
            const xmlChar** p = pAttributes + 5 * i; // local, prefix, URI, value, value end
            pList->AddAttribute(qualified(p[1], p[0]), OUString::fromUtf8(std::string_view(
                                                           reinterpret_cast<const char*>(p[3]),
                                                           std::size_t(p[4] - p[3]))));
        }
        static_cast<EventPump*>(pCtx)->xHandler->startElement(qualified(pPrefix, pLocal), xList);
    }
    static void end(void* pCtx, const xmlChar* pLocal, const xmlChar* pPrefix, const xmlChar*)
    {
        static_cast<EventPump*>(pCtx)->xHandler->endElement(qualified(pPrefix, pLocal));
    }
    static void chars(void* pCtx, const xmlChar* pChars, int nLen)
    {
        // The text has no terminating zero either, so the length has to be passed. libxml2 may
        // split one text over several calls, which does no harm because the recorder appends.
        static_cast<EventPump*>(pCtx)->xHandler->characters(OUString::fromUtf8(
            std::string_view(reinterpret_cast<const char*>(pChars), std::size_t(nLen))));
    }

    // The handler's failures come back as a test failure, never across libxml2's frames.
    void run(const std::string& rDocument)
    {
        xmlSAXHandler aSax{};
        // libxml2 uses the namespace-aware callbacks only when this number is set. Callbacks left
        // null by the empty braces, such as the one for comments, are simply not reported.
        aSax.initialized = XML_SAX2_MAGIC;
        aSax.startElementNs = start;
        aSax.endElementNs = end;
        aSax.characters = chars;
        // Document start and end are sent by hand, since the callback table has no entries for
        // them. If the parse fails, the ASSERT leaves run() before endDocument(), so the recorded
        // text also lacks its end mark.
        xHandler->startDocument();
        ASSERT_EQ(0, xmlSAXUserParseMemory(&aSax, this, rDocument.data(), int(rDocument.size())))
            << "test document is not well-formed";
        xHandler->endDocument();
    }
};

// Starts with a blank so that it can follow an element name directly. The same string serves for
// the input and for the expected output, so its order, spacing and quotes have to match what
// RecordingHandler writes.
const std::string NAMESPACES = " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
                               " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
                               " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
                               " xmlns:chart=\"urn:oasis:names:tc:opendocument:xmlns:chart:1.0\""
                               " xmlns:rpt=\"urn:tav:names:quor:xmlns:report:1.0\"";

// A document: the root with its declarations around the body.
std::string document(const std::string& rBody)
{
    return "<office:document-content" + NAMESPACES + ">" + rBody + "</office:document-content>";
}

// SetUp() gives each test its own office, folder, connection and fakes, so a test may change them
// freely. The raw pointers open the fakes' public fields to the tests, while references own the
// objects. A test that replaces a fake has to replace the pointer and the owning reference
// together.
class ChartDocumentHandlers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pTempDir = std::make_unique<quortest::TempDir>("rptchart");
        m_aDir = m_pTempDir->path().string();
        // The file name becomes the table name "sales", and the columns A, B and C come back in
        // the formula cells that the export tests expect.
        rpttest::writeDbf(m_aDir + "/sales.dbf",
                          {{"A", 'C', 8, 0}, {"B", 'N', 8, 2}, {"C", 'N', 8, 2}},
                          {{"North", "1.00", "2.00"}, {"South", "3.00", "4.00"}});
        office::OfficeSetup setup;
        for (const char* pLib : {"/libreportxml.so", "/libproxymaker.so", "/libdbasedrv.so"})
            setup.components.push_back(OUString::fromUtf8(office::programDirectory() + pLib));
        m_xOffice = office::createOfficeContext(setup);
        ASSERT_TRUE(m_xOffice.is());
        m_pContext = new ProviderContext(m_xOffice);
        m_xContext = m_pContext;

        orv::Reference<lang::XMultiServiceFactory> xFactory(m_xOffice->getServiceManager(),
                                                            orv::QUERY_THROW);
        orv::Reference<qdbc::XDriverManager> xManager(
            xFactory->createInstance(u"com.tav.quor.qdbc.DriverManager"), orv::QUERY_THROW);
        OUString aFolder;
        // The connection URL names the folder and not a file; the dBASE driver treats sales.dbf
        // inside it as a table.
        osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(m_aDir), aFolder);
        m_xConnection = xManager->getConnection(u"qdbc:dbase:" + aFolder);
        ASSERT_TRUE(m_xConnection.is()) << "the dBASE driver opened no connection";

        m_pProvider = new FakeProvider;
        m_pChart = new FakeChart(m_pProvider);
        // The chart implements two interfaces that both lead to XInterface, so the cast through
        // OWeakObject picks one unambiguous way.
        m_xChart = static_cast<cppo::OWeakObject*>(m_pChart);
        m_pRecorder = new RecordingHandler;
        m_xRecorder = m_pRecorder;
    }
    // Also runs after an ASSERT in SetUp() has failed, so members may still be null: the
    // connection is queried without demanding it, and the office is tested before it is disposed.
    // The handler goes first because it was given the recorder and the chart. The connection is
    // disposed while the office that made it still lives, and the folder with sales.dbf goes last.
    void TearDown() override
    {
        // The setting is static and would otherwise carry over into the next test of the same
        // process.
        QvtSaveOptions::SetPrettyPrinting(false);
        m_xHandler.clear();
        m_xChart.clear();
        m_xRecorder.clear();
        if (orv::Reference<lang::XComponent> x{m_xConnection, orv::QUERY}; x.is())
            x->dispose();
        m_xConnection.clear();
        m_xContext.clear();
        if (m_xOffice.is())
            orv::Reference<lang::XComponent>(m_xOffice, orv::QUERY_THROW)->dispose();
        m_pTempDir.reset();
    }

    // The office's manager makes the object, but the object is given m_xContext. Services that a
    // handler asks for through its context therefore pass through ProviderContext, where a test
    // can refuse them.
    orv::Reference<orv::XInterface> make(const char16_t* pName)
    {
        return m_xOffice->getServiceManager()->createInstanceWithContext(pName, m_xContext);
    }

    // A handler of that implementation, initialised with the recorder and the chart, as named
    // values or as property values.
    void initialise(const char16_t* pName, bool bPropertyValues = false)
    {
        // Replaces the handler of an earlier case, so a loop over cases works with a fresh one
        // each time. An exception from initialize() below goes on to the test.
        m_xHandler.set(make(pName), orv::QUERY);
        ASSERT_TRUE(m_xHandler.is());
        orv::Reference<lang::XInitialization> xInit(m_xHandler, orv::QUERY_THROW);
        // The handlers accept both kinds of argument. They carry the same two names,
        // DocumentHandler and Model, and the same values.
        if (bPropertyValues)
            xInit->initialize(
                {orv::Any(beans::PropertyValue(u"DocumentHandler", -1, orv::Any(m_xRecorder),
                                               beans::PropertyState_DIRECT_VALUE)),
                 orv::Any(beans::PropertyValue(u"Model", -1, orv::Any(m_xChart),
                                               beans::PropertyState_DIRECT_VALUE))});
        else
            xInit->initialize(
                {orv::Any(beans::NamedValue(u"DocumentHandler", orv::Any(m_xRecorder))),
                 orv::Any(beans::NamedValue(u"Model", orv::Any(m_xChart)))});
    }

    // Clears the recorder first, so the result covers this one document although the recorder is
    // shared. The text is returned as a copy and survives the next run, which the round trip test
    // needs.
    std::string run(const std::string& rDocument)
    {
        m_pRecorder->m_aOut.clear();
        EventPump aPump{m_xHandler};
        aPump.run(rDocument);
        return m_pRecorder->m_aOut;
    }

    std::unique_ptr<quortest::TempDir> m_pTempDir;
    std::string m_aDir;
    orv::Reference<orv::XComponentContext> m_xOffice;
    // Owned through m_xContext. It gives the tests the two switches and the provider made on
    // request.
    ProviderContext* m_pContext = nullptr;
    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<qdbc::XConnection> m_xConnection;
    // Kept alive by the chart's m_xProvider and by no reference in the fixture, so clearing that
    // member can end its life.
    FakeProvider* m_pProvider = nullptr;
    FakeChart* m_pChart = nullptr;
    orv::Reference<orv::XInterface> m_xChart;
    RecordingHandler* m_pRecorder = nullptr;
    orv::Reference<sax::XDocumentHandler> m_xRecorder;
    orv::Reference<sax::XDocumentHandler> m_xHandler;
};

// The chart as the chart's export writes it: a plot area over the local table, categories and
// one series, and a table with a header row and two data rows.
const std::string CHART_BODY =
    "<office:body><office:chart><chart:chart chart:class=\"chart:bar\">"
    "<chart:plot-area chart:style-name=\"p1\" table:cell-range-address=\"local-table.$A$1:.$C$3\">"
    "<chart:categories table:cell-range-address=\"local-table.$A$2:.$A$3\"></chart:categories>"
    "<chart:series chart:values-cell-range-address=\"local-table.$B$2:.$B$3\""
    " chart:label-cell-address=\"local-table.$B$1\"></chart:series>"
    "</chart:plot-area>"
    "<table:table table:name=\"local-table\">"
    "<table:table-header-rows><table:table-row><table:table-cell><text:p>B</text:p>"
    "</table:table-cell></table:table-row></table:table-header-rows>"
    "<table:table-rows>"
    "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>North</text:p>"
    "</table:table-cell><table:table-cell office:value-type=\"float\" office:value=\"1\">"
    "<text:p>1</text:p></table:table-cell></table:table-row>"
    "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>South</text:p>"
    "</table:table-cell><table:table-cell office:value-type=\"float\" office:value=\"3\">"
    "<text:p>3</text:p></table:table-cell></table:table-row>"
    "</table:table-rows></table:table></chart:chart></office:chart></office:body>";

// One cell of the formula row.
std::string formulaCell(const std::string& rType, const std::string& rColumn)
{
    // For column A the formula reads field:[A]. Empty elements are spelled with a start and an end
    // tag, because the recorder has no short form.
    return "<table:table-cell office:value-type=\"" + rType +
           "\"><text:p><rpt:formatted-text rpt:formula=\"field:[" + rColumn +
           "]\"><rpt:report-element><rpt:report-component></rpt:report-component>"
           "</rpt:report-element></rpt:formatted-text></text:p></table:table-cell>";
}

// The same chart as the export handler writes it for a given body element and formula row.
std::string rewrittenBody(const std::string& rReportStart, const std::string& rFormulaRow,
                          const std::string& rPretty = "")
{
    // Compared with CHART_BODY, the plot area loses its range, and the ranges of categories and
    // series end in row 65535 where they ended in row 3. A changed attribute moves behind the
    // others, so the label address now comes first in the series. One formula row replaces both
    // data rows, and the header row stays. rReportStart is just the opening tag, since the closing
    // one is written here.
    return "<office:body>" + rReportStart +
           "<chart:chart chart:class=\"chart:bar\">"
           "<chart:plot-area chart:style-name=\"p1\">"
           "<chart:categories table:cell-range-address=\"local-table.$A$2:.$A$65535\">"
           "</chart:categories>"
           "<chart:series chart:label-cell-address=\"local-table.$B$1\""
           " chart:values-cell-range-address=\"local-table.$B$2:.$B$65535\"></chart:series>"
           "</chart:plot-area>"
           "<rpt:detail>" +
           rPretty +
           "<table:table table:name=\"local-table\">"
           "<table:table-header-rows><table:table-row><table:table-cell><text:p>B</text:p>"
           "</table:table-cell></table:table-row></table:table-header-rows>"
           "<table:table-rows><table:table-row>" +
           rFormulaRow + "</table:table-row></table:table-rows></table:table>" + rPretty +
           "</rpt:detail></chart:chart></office:report></office:body>";
}

// The mimetype comes last among the attributes of the report element that the export writes, so
// the cases add it right before the closing bracket.
const std::string MIME = "office:mimetype=\"application/vnd.oasis.opendocument.chart\"";

// nCommandType to bEscape are put into the provider and bPretty into the save options. The last
// two members are expected output, which rewrittenBody() sets into the full text.
struct ExportCase
{
    const char* pName;
    sal_Int32 nCommandType;
    const char* pCommand;
    const char* pFilter;
    bool bEscape;
    bool bPretty;
    std::string aReportStart;
    std::string aFormulaRow;
};

TEST_F(ChartDocumentHandlers, ExportRewritesTheChartForTheReportsData)
{
    // The cell type goes by position and not by the column's own type: the first cell is string,
    // the following ones are float. In the statement case C comes first and is string although
    // sales.dbf holds it as a number, and the text column A becomes float.
    const std::string aABC =
        formulaCell("string", "A") + formulaCell("float", "B") + formulaCell("float", "C");
    // An attribute is left out where there is nothing to say: for command type 2, for an empty
    // command or filter, and for escape processing that is on. Without a command the row element
    // is still written, but it has no cells.
    const ExportCase aCases[] = {
        {"table with columns A, B, C", 0, "sales", "", true, false,
         "<office:report rpt:command-type=\"table\" rpt:command=\"sales\" " + MIME + ">", aABC},
        {"statement: no command type, escape processing off", 2, "SELECT C, A FROM sales",
         "A = 'North'", false, false,
         "<office:report rpt:command=\"SELECT C, A FROM sales\" rpt:filter=\"A = 'North'\""
         " rpt:escape-processing=\"false\" " +
             MIME + ">",
         formulaCell("string", "C") + formulaCell("float", "A")},
        {"query: no stored queries, so an empty row", 1, "Totals", "", true, false,
         "<office:report rpt:command-type=\"query\" rpt:command=\"Totals\" " + MIME + ">", ""},
        {"no command: an empty row", 0, "", "", true, false,
         "<office:report rpt:command-type=\"table\" " + MIME + ">", ""},
        {"pretty printing puts a blank around the table", 0, "sales", "", true, true,
         "<office:report rpt:command-type=\"table\" rpt:command=\"sales\" " + MIME + ">", aABC},
    };
    for (const ExportCase& c : aCases)
    {
        SCOPED_TRACE(c.pName);
        // The provider is shared by the cases, so each case sets all of these values again. They
        // are filled in before initialise(), which fails for the export when the connection is
        // missing.
        m_pProvider->m_nCommandType = c.nCommandType;
        m_pProvider->m_aCommand = OUString::fromUtf8(c.pCommand);
        m_pProvider->m_aFilter = OUString::fromUtf8(c.pFilter);
        m_pProvider->m_bEscape = c.bEscape;
        m_pProvider->m_xConnection = m_xConnection;
        QvtSaveOptions::SetPrettyPrinting(c.bPretty);
        ASSERT_NO_THROW(initialise(EXPORT_HANDLER));
        const std::string aOut = run(document(CHART_BODY));
        EXPECT_EQ("[start]<office:document-content" + NAMESPACES + ">" +
                      rewrittenBody(c.aReportStart, c.aFormulaRow, c.bPretty ? " " : "") +
                      "</office:document-content>[end]",
                  aOut);

        // the rewritten stream is well-formed and namespace-correct for an outside reader
        const std::string aFile = m_aDir + "/out.xml";
        // Cuts off the 7 characters of the start mark and the 5 of the end mark, 12 in all. The
        // temporary stream is closed at the end of this statement, so the file is complete when
        // xmllint opens it.
        std::ofstream(aFile) << aOut.substr(7, aOut.size() - 12);
        // Needs xmllint on the search path; if the program is not found, the result is not 0
        // either and the check fails.
        EXPECT_EQ(0, std::system(("xmllint --noout " + aFile).c_str())) << "xmllint refused it";
    }
}

TEST_F(ChartDocumentHandlers, ExportDropsEveryDataRowAndTextAfterTheFirstRows)
{
    m_pProvider->m_nCommandType = 0;
    m_pProvider->m_aCommand = u"sales";
    m_pProvider->m_xConnection = m_xConnection;
    // The second argument passes the handler and the model as property values, so this test covers
    // that form as well.
    initialise(EXPORT_HANDLER, true);
    // a second table's rows are replaced too, and its text stays out
    const std::string aOut =
        run(document("<office:chart><table:table><table:table-rows><table:table-row>"
                     "<table:table-cell><text:p>x</text:p></table:table-cell></table:table-row>"
                     "</table:table-rows></table:table>"
                     "<table:table><table:table-rows><table:table-row><table:table-cell>"
                     "<text:p>y</text:p></table:table-cell></table:table-row></table:table-rows>"
                     "</table:table><text:p>after</text:p></office:chart>"));
    // Both tables get this same full row, as the cells come from the columns of the command and
    // not from the cells in the stream.
    const std::string aRow = "<table:table-rows><table:table-row>" + formulaCell("string", "A") +
                             formulaCell("float", "B") + formulaCell("float", "C") +
                             "</table:table-row></table:table-rows>";
    // Each table is put into an rpt:detail of its own. The texts x, y and after are gone, but the
    // empty text:p behind the second table is still there: outside the rows only the characters
    // are dropped, not the elements.
    EXPECT_EQ("[start]<office:document-content" + NAMESPACES +
                  "><office:report rpt:command-type=\"table\" rpt:command=\"sales\" " + MIME +
                  "><rpt:detail><table:table>" + aRow + "</table:table></rpt:detail>" +
                  "<rpt:detail><table:table>" + aRow +
                  "</table:table></rpt:detail><text:p></text:p></office:report>"
                  "</office:document-content>[end]",
              aOut);
}

TEST_F(ChartDocumentHandlers, ExportChangesTheCallersListInPlaceAndCopiesAForeignOne)
{
    m_pProvider->m_nCommandType = 2;
    m_pProvider->m_xConnection = m_xConnection;
    initialise(EXPORT_HANDLER);
    // pOwn stays at hand so that the test can look at the very object the handler was given.
    auto* pOwn = new QvXMLAttributeList;
    const orv::Reference<sax::XAttributeList> xOwn(pOwn);
    pOwn->AddAttribute(u"table:cell-range-address", u"local-table.$A$1:.$C$3");
    pOwn->AddAttribute(u"chart:style-name", u"p1");
    // Events are sent directly here, without run(), so the recorded text has no document marks and
    // is not cleared between the steps.
    m_xHandler->startElement(u"chart:plot-area", xOwn);
    // The list went in with two attributes. The handler took the range out of the caller's own
    // object, which leaves the style name.
    ASSERT_EQ(1, pOwn->getLength());
    EXPECT_EQ(OUString(u"chart:style-name"), pOwn->getNameByIndex(0));

    // a list of another kind keeps its attributes; the chart's handler gets a changed copy
    class Foreign : public cppo::WeakImplHelper<sax::XAttributeList>
    {
    public:
        sal_Int16 getLength() override { return 1; }
        OUString getNameByIndex(sal_Int16) override { return u"table:cell-range-address"; }
        OUString getTypeByIndex(sal_Int16) override { return u"CDATA"; }
        OUString getTypeByName(const OUString&) override { return u"CDATA"; }
        OUString getValueByIndex(sal_Int16) override { return u".$A$2:.$A$5"; }
        OUString getValueByName(const OUString&) override { return u".$A$2:.$A$5"; }
    };
    const orv::Reference<sax::XAttributeList> xForeign(new Foreign);
    // The plot area is already recorded; clearing leaves just the next element to compare.
    m_pRecorder->m_aOut.clear();
    m_xHandler->startElement(u"chart:categories", xForeign);
    // Row 5 at the end of the range has become 65535, while the start of the range stays as it
    // was.
    EXPECT_EQ("<chart:categories table:cell-range-address=\".$A$2:.$A$65535\">",
              m_pRecorder->m_aOut);
    // The caller's list still ends in row 5, so the change went into a copy.
    EXPECT_EQ(OUString(u".$A$2:.$A$5"), xForeign->getValueByIndex(0));

    // a range without "$" stays
    m_pRecorder->m_aOut.clear();
    auto* pPlain = new QvXMLAttributeList;
    const orv::Reference<sax::XAttributeList> xPlain(pPlain);
    pPlain->AddAttribute(u"chart:values-cell-range-address", u"local-table.B2:B5");
    pPlain->AddAttribute(u"chart:class", u"chart:bar");
    m_xHandler->startElement(u"chart:series", xPlain);
    // With nothing to change, the order stays too: the range is still in front of the class,
    // whereas a rewritten attribute would have moved to the end.
    EXPECT_EQ("<chart:series chart:values-cell-range-address=\"local-table.B2:B5\""
              " chart:class=\"chart:bar\">",
              m_pRecorder->m_aOut);
}

// aBody is placed inside office:body and read by the import handler, and aChartSees is what the
// wrapped handler has to receive in its place. The remaining members are the settings expected in
// the provider afterwards.
struct ImportCase
{
    const char* pName;
    std::string aBody;
    std::string aChartSees;
    sal_Int32 nCommandType;
    const char* pCommand;
    const char* pFilter;
    bool bEscape;
    std::vector<std::string> aMaster, aDetail;
};

// Converts to standard types so that gtest can compare two lists and print them when they differ.
std::vector<std::string> strings(const orv::Sequence<OUString>& r)
{
    std::vector<std::string> a;
    for (const OUString& s : r)
        a.push_back(str(s));
    return a;
}

TEST_F(ChartDocumentHandlers, ImportRestoresTheChartAndSetsTheProvider)
{
    // The stored plot area has no range. The import appends one from A1 to Z65536 behind the
    // existing attributes, which is the difference between these two strings.
    const std::string aChartRest =
        "<chart:chart><chart:plot-area chart:style-name=\"p1\"></chart:plot-area></chart:chart>";
    const std::string aChartSeesRest =
        "<chart:chart><chart:plot-area chart:style-name=\"p1\""
        " table:cell-range-address=\"local-table.$A$1:.$Z$65536\"></chart:plot-area></chart:chart>";
    // Attributes are recognised by their local name, so office:command counts like rpt:command. A
    // command type that is missing or unknown gives 2. A link without a detail name takes over the
    // master's name, so Region pairs with Region and both lists keep three entries.
    const ImportCase aCases[] = {
        {"query, command, escape processing false",
         "<office:report rpt:command-type=\"query\" rpt:command=\"Totals\""
         " rpt:escape-processing=\"false\" rpt:filter=\"A &gt; 1\" " +
             MIME + ">" + aChartRest + "</office:report>",
         "<office:chart>" + aChartSeesRest + "</office:chart>",
         1,
         "Totals",
         "A > 1",
         false,
         {},
         {}},
        {"table; the prefix of an attribute does not matter",
         "<office:report rpt:command-type=\"table\" office:command=\"sales\""
         " rpt:escape-processing=\"true\">" +
             aChartRest + "</office:report>",
         "<office:chart>" + aChartSeesRest + "</office:chart>",
         0,
         "sales",
         "",
         true,
         {},
         {}},
        {"an unknown command type is a command",
         "<office:report rpt:command-type=\"procedure\" rpt:command=\"SELECT 1\">" + aChartRest +
             "</office:report>",
         "<office:chart>" + aChartSeesRest + "</office:chart>",
         2,
         "SELECT 1",
         "",
         true,
         {},
         {}},
        {"three master-detail links, one without a detail name",
         "<office:report><rpt:master-detail-fields>"
         "<rpt:master-detail-field rpt:master=\"ID\" rpt:detail=\"OrderID\"/>"
         "<rpt:master-detail-field rpt:master=\"Region\"/>"
         "<rpt:master-detail-field rpt:master=\"Year\" rpt:detail=\"Y\"/>"
         "</rpt:master-detail-fields>" +
             aChartRest + "</office:report>",
         "<office:chart>" + aChartSeesRest + "</office:chart>",
         2,
         "",
         "",
         true,
         {"ID", "Region", "Year"},
         {"OrderID", "Region", "Y"}},
        {"the formula row of the report's table never reaches the chart",
         "<office:report><rpt:detail><table:table><table:table-rows><table:table-row>"
         "<table:table-cell office:value-type=\"string\"><text:p><rpt:formatted-text"
         " rpt:formula=\"field:[A]\"><rpt:report-element><rpt:report-component/>"
         "</rpt:report-element></rpt:formatted-text></text:p></table:table-cell>"
         "</table:table-row></table:table-rows></table:table></rpt:detail></office:report>",
         "<office:chart><table:table><table:table-rows><table:table-row>"
         "<table:table-cell office:value-type=\"string\"><text:p></text:p></table:table-cell>"
         "</table:table-row></table:table-rows></table:table></office:chart>",
         2,
         "",
         "",
         true,
         {},
         {}},
    };
    for (const ImportCase& c : aCases)
    {
        SCOPED_TRACE(c.pName);
        // The provider is shared by the cases, so without this reset a setting from the case
        // before could pass for a result of this one.
        m_pProvider->m_nCommandType = 2;
        m_pProvider->m_aCommand = OUString();
        m_pProvider->m_aFilter = OUString();
        m_pProvider->m_bEscape = true;
        m_pProvider->m_aMaster = {};
        m_pProvider->m_aDetail = {};
        m_pProvider->m_nExecuted = 0;
        ASSERT_NO_THROW(initialise(IMPORT_HANDLER));
        EXPECT_EQ("[start]<office:document-content" + NAMESPACES + "><office:body>" + c.aChartSees +
                      "</office:body></office:document-content>[end]",
                  run(document("<office:body>" + c.aBody + "</office:body>")));
        EXPECT_EQ(c.nCommandType, m_pProvider->m_nCommandType);
        EXPECT_EQ(c.pCommand, str(m_pProvider->m_aCommand));
        EXPECT_EQ(c.pFilter, str(m_pProvider->m_aFilter));
        EXPECT_EQ(c.bEscape, m_pProvider->m_bEscape);
        // One execution is expected for each case, also for those whose report names no command.
        // The counter was reset before initialise(), so a call during initialisation would count
        // as well.
        EXPECT_EQ(1, m_pProvider->m_nExecuted);
        EXPECT_EQ(c.aMaster, strings(m_pProvider->m_aMaster));
        EXPECT_EQ(c.aDetail, strings(m_pProvider->m_aDetail));
        EXPECT_EQ(0, m_pChart->m_nAttached) << "the chart's own provider is kept";
    }
}

TEST_F(ChartDocumentHandlers, ImportReadsWhatTheExportWrote)
{
    // These settings make the export write a command, a filter and escape processing that is off,
    // so the stored stream carries something for the import to bring back.
    m_pProvider->m_nCommandType = 2;
    m_pProvider->m_aCommand = u"SELECT A, B FROM sales";
    m_pProvider->m_aFilter = u"B > 0";
    m_pProvider->m_bEscape = false;
    m_pProvider->m_xConnection = m_xConnection;
    initialise(EXPORT_HANDLER);
    const std::string aStored = run(document(CHART_BODY));

    // a new chart whose provider knows nothing yet reads the stored stream
    m_pProvider = new FakeProvider;
    m_pChart = new FakeChart(m_pProvider);
    // m_xChart has to change along with m_pChart, because initialise() passes m_xChart to the
    // handler.
    m_xChart = static_cast<cppo::OWeakObject*>(m_pChart);
    initialise(IMPORT_HANDLER);
    // The marks of the first run are cut off, since they are not part of the XML; run() sends a
    // document start and end of its own.
    const std::string aRead = run(aStored.substr(7, aStored.size() - 12));
    EXPECT_EQ(2, m_pProvider->m_nCommandType);
    // This command, the filter and the escape setting differ from what a new FakeProvider starts
    // with, so they must have come out of the stored stream.
    EXPECT_EQ("SELECT A, B FROM sales", str(m_pProvider->m_aCommand));
    EXPECT_EQ("B > 0", str(m_pProvider->m_aFilter));
    EXPECT_FALSE(m_pProvider->m_bEscape);
    // an ordinary chart again: its body, the full local range, the header row, the formula row
    // without its report elements
    EXPECT_NE(std::string::npos,
              aRead.find("<office:body><office:chart><chart:chart chart:class=\"chart:bar\">"
                         "<chart:plot-area chart:style-name=\"p1\" table:cell-range-address="
                         "\"local-table.$A$1:.$Z$65536\">"));
    // The table follows the plot area directly, so the rpt:detail that the export put around it is
    // gone.
    EXPECT_NE(std::string::npos,
              aRead.find("</chart:plot-area><table:table table:name=\"local-table\">"));
    // The export wrote one string cell for A and one float cell for B, as the statement selects
    // two columns. Their paragraphs are left empty.
    EXPECT_NE(std::string::npos,
              aRead.find("<table:table-rows><table:table-row><table:table-cell office:value-type="
                         "\"string\"><text:p></text:p></table:table-cell><table:table-cell "
                         "office:value-type=\"float\"><text:p></text:p></table:table-cell>"
                         "</table:table-row></table:table-rows></table:table></chart:chart>"
                         "</office:chart></office:body>"));
    // Looks for the start of an element, because the bare prefix still occurs in the namespace
    // declaration of the root.
    EXPECT_EQ(std::string::npos, aRead.find("<rpt:"));
}

TEST_F(ChartDocumentHandlers, ImportSwallowsTheProvidersRefusal)
{
    m_pProvider->m_bFailExecute = true;
    initialise(IMPORT_HANDLER);
    // The refusal costs the chart nothing: all events arrive, up to the end mark.
    EXPECT_EQ("[start]<office:document-content" + NAMESPACES +
                  "><office:chart></office:chart></office:document-content>[end]",
              run(document("<office:report rpt:command=\"missing\"></office:report>")));
    // The SQLException was thrown inside this one call and did not reach the parser or the test.
    // The command had already been handed to the provider.
    EXPECT_EQ(1, m_pProvider->m_nExecuted);
    EXPECT_EQ("missing", str(m_pProvider->m_aCommand));
}

TEST_F(ChartDocumentHandlers, ImportMakesAProviderWhenTheChartHasNone)
{
    // Drops the reference that kept the fixture's provider alive, so m_pProvider is not to be used
    // in the rest of this test.
    m_pChart->m_xProvider.clear();
    initialise(IMPORT_HANDLER);
    // The provider already exists after initialise(), before any event is sent. ASSERT is used
    // because the lines below follow the pointer.
    ASSERT_NE(nullptr, m_pContext->m_pMade);
    EXPECT_EQ(1, m_pChart->m_nAttached);
    // get() yields an XDataProvider pointer, so m_pMade is cast to the same base before the two
    // addresses are compared.
    EXPECT_EQ(static_cast<chart2::data::XDataProvider*>(m_pContext->m_pMade),
              m_pChart->m_xProvider.get());
    EXPECT_EQ(10, m_pContext->m_pMade->m_nRowLimit);
    // The recorded text does not matter here, only that the settings of the report reach the
    // provider that was made.
    run(document("<office:report rpt:command=\"sales\"></office:report>"));
    EXPECT_EQ("sales", str(m_pContext->m_pMade->m_aCommand));
}

TEST_F(ChartDocumentHandlers, InitialisingRefusesWhatCannotWork)
{
    // Makes a new handler for each attempt, so a refused initialisation leaves nothing behind for
    // the next one. Exceptions pass through to the EXPECT_THROW around the call.
    const auto init = [&](const char16_t* pName, const orv::Sequence<orv::Any>& rArgs)
    {
        orv::Reference<lang::XInitialization> xInit(make(pName), orv::QUERY_THROW);
        xInit->initialize(rArgs);
    };
    const orv::Any aHandler(beans::NamedValue(u"DocumentHandler", orv::Any(m_xRecorder)));
    const orv::Any aModel(beans::NamedValue(u"Model", orv::Any(m_xChart)));
    // a handler given where the model belongs is of the wrong type, so no model
    const orv::Any aWrongModel(beans::NamedValue(u"Model", orv::Any(m_xRecorder)));
    // Both handlers need both arguments: nothing at all, either one alone, or a model of the wrong
    // type is refused.
    for (const char16_t* pName : {IMPORT_HANDLER, EXPORT_HANDLER})
    {
        SCOPED_TRACE(str(pName));
        EXPECT_THROW(init(pName, {}), orv::Exception);
        EXPECT_THROW(init(pName, {aHandler}), orv::Exception);
        EXPECT_THROW(init(pName, {aModel}), orv::Exception);
        EXPECT_THROW(init(pName, {aHandler, aWrongModel}), orv::Exception);
    }
    // the export needs a provider with a connection
    EXPECT_THROW(init(EXPORT_HANDLER, {aHandler, aModel}), orv::Exception);
    // The steps from here on build on each other, because each one changes the chart or the
    // context that the next one uses. Before this line the chart had a provider without a
    // connection; now it has none.
    m_pChart->m_xProvider.clear();
    EXPECT_THROW(init(EXPORT_HANDLER, {aHandler, aModel}), orv::Exception);
    // the import needs a provider it can make, and a chart that takes it
    m_pContext->m_bOffersProvider = false;
    // The chart is still without a provider and the context no longer makes one, so the import has
    // nothing to put its settings into.
    EXPECT_THROW(init(IMPORT_HANDLER, {aHandler, aModel}), orv::Exception);
    // without proxies there is nothing to pass the events to
    m_pChart->m_xProvider = new FakeProvider;
    // The chart has a provider again, which leaves the missing proxy service as the cause of the
    // refusal. That the provider has no connection does not matter to the import.
    m_pContext->m_bOffersProxies = false;
    EXPECT_THROW(init(IMPORT_HANDLER, {aHandler, aModel}), orv::Exception);

    // events before initialize have nowhere to go: a clear error, no crash
    for (const char16_t* pName : {IMPORT_HANDLER, EXPORT_HANDLER})
    {
        SCOPED_TRACE(str(pName));
        // Made but never initialised. Making a handler works without the proxy service, which is
        // still switched off here; only initialising it fails.
        orv::Reference<sax::XDocumentHandler> xBare(make(pName), orv::QUERY_THROW);
        // The import rewrites office:report and the export rewrites office:chart. The two names
        // together therefore try, for each handler, an element it changes and one it passes on.
        EXPECT_THROW(xBare->startElement(u"office:chart", nullptr), orv::RuntimeException);
        EXPECT_THROW(xBare->startElement(u"office:report", nullptr), orv::RuntimeException);
        EXPECT_THROW(xBare->endElement(u"rpt:master-detail-fields"), orv::RuntimeException);
        EXPECT_THROW(xBare->characters(u"x"), orv::RuntimeException);
    }
}

TEST_F(ChartDocumentHandlers, TheWrapperAnswersForTheWrappedHandler)
{
    // The export handler cannot be initialised without a connection, and the loop runs over both
    // handlers.
    m_pProvider->m_xConnection = m_xConnection;
    for (const auto& [pName, pService] :
         {std::pair{IMPORT_HANDLER, u"com.tav.quor.report.ImportDocumentHandler"},
          std::pair{EXPORT_HANDLER, u"com.tav.quor.report.ExportDocumentHandler"}})
    {
        SCOPED_TRACE(str(pName));
        initialise(pName);
        orv::Reference<lang::XServiceInfo> xInfo(m_xHandler, orv::QUERY_THROW);
        EXPECT_EQ(OUString(pName), xInfo->getImplementationName());
        // The wrapper's own service comes first, followed by the names that RecordingHandler
        // reports, in their order.
        EXPECT_EQ((std::vector<std::string>{str(pService), "test.ChartHandler", "test.Importer"}),
                  strings(xInfo->getSupportedServiceNames()));
        EXPECT_TRUE(xInfo->supportsService(pService));
        // The wrapper answers this question for its own service only, although the list above also
        // contains the name of the wrapped handler's service.
        EXPECT_FALSE(xInfo->supportsService(u"test.ChartHandler"));

        // an interface only the chart's handler has is reached through the wrapper
        orv::Reference<util::XCloneable> xClone(m_xHandler, orv::QUERY);
        ASSERT_TRUE(xClone.is());
        // The recorder is shared by both passes and enters the second one with a count of 1, so
        // the difference is checked and not the total.
        const int nBefore = m_pRecorder->m_nClones;
        xClone->createClone();
        EXPECT_EQ(nBefore + 1, m_pRecorder->m_nClones);
        // and answers with the wrapper's identity
        EXPECT_EQ(orv::Reference<orv::XInterface>(m_xHandler, orv::QUERY).get(),
                  orv::Reference<orv::XInterface>(xClone, orv::QUERY).get());

        orv::Reference<lang::XTypeProvider> xTypes(m_xHandler, orv::QUERY_THROW);
        // The type list joins both sides: the document handler interface comes first, and
        // XCloneable, which only the recorder implements, is in it too.
        const orv::Sequence<orv::Type> aTypes = xTypes->getTypes();
        ASSERT_GT(aTypes.getLength(), 0);
        EXPECT_EQ(orv::typeOf<sax::XDocumentHandler>(), aTypes[0]);
        EXPECT_NE(aTypes.end(),
                  std::find(aTypes.begin(), aTypes.end(), orv::typeOf<util::XCloneable>()));
        // Asks the same object twice, since the id has to stay the same from call to call.
        EXPECT_EQ(xTypes->getImplementationId(), xTypes->getImplementationId());
        m_xHandler.clear();
    }
}
} // namespace chartdocumenthandlertest
} // namespace
