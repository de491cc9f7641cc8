// The XML filter adaptor joined to recording stand-ins: the order of its steps, what each
// service is given, the status indicator, and where it stops.

#include "officefixture.hxx"

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/container/XSet.hxx>
#include <com/tav/quor/document/XExporter.hxx>
#include <com/tav/quor/document/XFilter.hxx>
#include <com/tav/quor/document/XImporter.hxx>
#include <com/tav/quor/frame/XConfigManager.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/style/XStyleFamiliesSupplier.hxx>
#include <com/tav/quor/style/XStyleLoader.hxx>
#include <com/tav/quor/task/XStatusIndicator.hxx>
#include <com/tav/quor/xml/XExportFilter.hxx>
#include <com/tav/quor/xml/XImportFilter.hxx>
#include <com/tav/quor/xml/sax/XDocumentHandler.hxx>
#include <cppo/factory.hxx>
#include <cppo/implbase.hxx>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace document = com::tav::quor::document;
namespace frame = com::tav::quor::frame;
namespace style = com::tav::quor::style;
namespace task = com::tav::quor::task;
namespace xml = com::tav::quor::xml;
using rtl::OUString;

namespace
{

std::string utf8(const OUString& r)
{
    const rtl::OString a = r.toUtf8();
    return std::string(a.getStr(), std::size_t(a.getLength()));
}

// What the stand-ins saw, in order, and how the converter answers.
struct Scene
{
    std::vector<std::string> aLog;
    // The answers default to success, so a test changes just the one whose failure it wants to
    // see.
    bool bConvertResult = true;
    bool bPrepareResult = true;
    bool bConvertRaises = false;
    bool bExportResult = true;
    // Differs from an empty string, so a run that handed over an empty base URI can be told from
    // one that handed over none.
    std::string aBaseURI = "<unset>";
    // -1 until an info set with the flag is read, then 0 or 1.
    int nPretty = -1;
};
Scene g_aScene;

void log(std::string aEntry)
{
    g_aScene.aLog.push_back(std::move(aEntry));
}

// The info property set handed to an XML service: its BaseURI and pretty printing flag.
void readInfo(const orv::Any& rInfo)
{
    orv::Reference<beans::XPropertySet> xInfo;
    // A failed ASSERT returns from this helper alone; the service that called it carries on.
    ASSERT_TRUE(rInfo >>= xInfo);
    OUString aBase;
    xInfo->getPropertyValue(u"BaseURI") >>= aBase;
    g_aScene.aBaseURI = utf8(aBase);
    try
    {
        bool b = false;
        // The import's info set has no such property, so the read raises and nPretty keeps its -1;
        // the export's set has it even when the flag is false, which gives 0.
        if (xInfo->getPropertyValue(u"UsePrettyPrinting") >>= b)
            g_aScene.nPretty = b ? 1 : 0;
    }
    catch (const orv::Exception&)
    {
    }
}

class Handler : public cppo::WeakImplHelper1<xml::sax::XDocumentHandler>
{
public:
    void SAL_CALL startDocument() override {}
    void SAL_CALL endDocument() override {}
    void SAL_CALL startElement(const OUString&,
                               const orv::Reference<xml::sax::XAttributeList>&) override
    {
    }
    void SAL_CALL endElement(const OUString&) override {}
    void SAL_CALL characters(const OUString&) override {}
    void SAL_CALL ignorableWhitespace(const OUString&) override {}
    void SAL_CALL processingInstruction(const OUString&, const OUString&) override {}
    void SAL_CALL setDocumentLocator(const orv::Reference<xml::sax::XLocator>&) override {}
};

// One object serves both directions: the adaptor queries it for XImportFilter on import and for
// XExportFilter on export.
class Converter
    : public cppo::ImplInheritanceHelper2<Handler, xml::XImportFilter, xml::XExportFilter>
{
public:
    bool SAL_CALL importer(const orv::Sequence<beans::PropertyValue>&,
                           const orv::Reference<xml::sax::XDocumentHandler>& xHandler,
                           const orv::Sequence<OUString>& rUserData) override
    {
        // Logged before the raise below, so a raising converter still leaves this entry for the
        // failure cases to find.
        log("convert handler=" + std::string(xHandler.is() ? "yes" : "no") +
            " userdata=" + std::to_string(rUserData.getLength()));
        if (g_aScene.bConvertRaises)
            throw orv::Exception(u"unreadable source", {});
        return g_aScene.bConvertResult;
    }
    bool SAL_CALL exporter(const orv::Sequence<beans::PropertyValue>&,
                           const orv::Sequence<OUString>& rUserData) override
    {
        log("prepare userdata=" + std::to_string(rUserData.getLength()));
        return g_aScene.bPrepareResult;
    }
};

// Offers the handler and the importer on one object, as the adaptor queries the second from the
// first.
class ImportService
    : public cppo::ImplInheritanceHelper2<Handler, document::XImporter, lang::XInitialization>
{
public:
    void SAL_CALL initialize(const orv::Sequence<orv::Any>& rArgs) override
    {
        // The count shows that the import passes one argument, the info set; the export service
        // gets two.
        log("import made args=" + std::to_string(rArgs.getLength()));
        if (rArgs.getLength() > 0)
            readInfo(rArgs[0]);
    }
    void SAL_CALL setTargetDocument(const orv::Reference<lang::XComponent>& x) override
    {
        log(std::string("import document=") + (x.is() ? "yes" : "no"));
    }
};

// Needs both XExporter and XFilter: the adaptor gives up on an export service that lacks either of
// them.
class ExportService
    : public cppo::WeakImplHelper3<document::XExporter, document::XFilter, lang::XInitialization>
{
public:
    void SAL_CALL initialize(const orv::Sequence<orv::Any>& rArgs) override
    {
        log("export made args=" + std::to_string(rArgs.getLength()));
        orv::Reference<xml::XExportFilter> xConverter;
        // The order of the arguments matters: the converter comes first, the info set second. The
        // length is tested first so that a short sequence is not indexed.
        EXPECT_TRUE(rArgs.getLength() == 2 && (rArgs[0] >>= xConverter) && xConverter.is());
        if (rArgs.getLength() == 2)
            readInfo(rArgs[1]);
    }
    void SAL_CALL setSourceDocument(const orv::Reference<lang::XComponent>& x) override
    {
        log(std::string("export document=") + (x.is() ? "yes" : "no"));
    }
    bool SAL_CALL filter(const orv::Sequence<beans::PropertyValue>&) override
    {
        log("export filter");
        // The adaptor returns this answer as its own result.
        return g_aScene.bExportResult;
    }
    void SAL_CALL cancel() override {}
};

class ConfigManager : public cppo::WeakImplHelper1<frame::XConfigManager>
{
public:
    OUString SAL_CALL substituteVariables(const OUString& rText) override
    {
        log("substitute " + utf8(rText));
        // Just the exact text "$(progurl)" is replaced; anything else comes back as it was. The
        // fixed folder makes the joined template URL predictable.
        return rText == u"$(progurl)" ? OUString(u"file:///opt/quor/program") : rText;
    }
};

// Returned as the style families but queried for XStyleLoader, so one object has to carry both
// interfaces. The name access half is empty, as the adaptor does not look up a family.
class StyleFamilies : public cppo::WeakImplHelper2<container::XNameAccess, style::XStyleLoader>
{
public:
    orv::Any SAL_CALL getByName(const OUString&) override { return {}; }
    orv::Sequence<OUString> SAL_CALL getElementNames() override { return {}; }
    bool SAL_CALL hasByName(const OUString&) override { return false; }
    orv::Type SAL_CALL getElementType() override { return orv::Type(); }
    bool SAL_CALL hasElements() override { return false; }
    void SAL_CALL loadStylesFromURL(const OUString& rURL,
                                    const orv::Sequence<beans::PropertyValue>& rOptions) override
    {
        log("load styles " + utf8(rURL) + " options=" + std::to_string(rOptions.getLength()));
    }
    // Returns a single option, which is what the log's "options=1" counts; another number there
    // would mean the adaptor changed the loader's own options.
    orv::Sequence<beans::PropertyValue> SAL_CALL getStyleLoaderOptions() override
    {
        beans::PropertyValue a;
        a.Name = u"LoadTextStyles";
        a.Value <<= true;
        return {a};
    }
};

// Supplies style families, without which the adaptor would skip the template and no "load styles"
// entry would appear.
class Document : public cppo::WeakImplHelper2<lang::XComponent, style::XStyleFamiliesSupplier>
{
public:
    void SAL_CALL dispose() override {}
    void SAL_CALL addEventListener(const orv::Reference<lang::XEventListener>&) override {}
    void SAL_CALL removeEventListener(const orv::Reference<lang::XEventListener>&) override {}
    orv::Reference<container::XNameAccess> SAL_CALL getStyleFamilies() override
    {
        return new StyleFamilies;
    }
};

class Status : public cppo::WeakImplHelper1<task::XStatusIndicator>
{
public:
    void SAL_CALL start(const OUString& rText, sal_Int32 nRange) override
    {
        log("status start " + utf8(rText) + " " + std::to_string(nRange));
    }
    void SAL_CALL end() override { log("status end"); }
    // Not logged, so a call to it would go unnoticed by the tests.
    void SAL_CALL setText(const OUString&) override {}
    void SAL_CALL setValue(sal_Int32 n) override { log("status " + std::to_string(n)); }
    void SAL_CALL reset() override {}
};

template <class T>
orv::Reference<orv::XInterface> make(const orv::Reference<orv::XComponentContext>&)
{
    // The converter has no initialize() to log its making, unlike the import and export services,
    // so the entry is written here.
    if constexpr (std::is_same_v<T, Converter>)
        log("converter made");
    return static_cast<cppo::OWeakObject*>(new T);
}

// The UTF-8 form of the adaptor's UTF-16 start text, then a space and the range. A change to the
// text or the range in the adaptor has to be made here as well.
const std::string IMPORT_START = "status start \xe8\xa3\x85\xe5\x85\xa5UOF\xe6\x96\x87\xe6\xa1\xa3 "
                                 "\xef\xbc\x9a 4";
const std::string EXPORT_START = "status start \xe8\xbe\x93\xe5\x87\xbaUOF\xe6\x96\x87\xe6\xa1\xa3 "
                                 "\xef\xbc\x9a 3";

beans::PropertyValue property(const char16_t* pName, orv::Any aValue)
{
    beans::PropertyValue a;
    a.Name = pName;
    a.Value = std::move(aValue);
    return a;
}

class XmlFilterAdaptor : public officetest::OfficeFixture
{
protected:
    void SetUp() override
    {
        // The scene is global and outlives a test, so entries and answers left by the previous one
        // are dropped first.
        g_aScene = Scene();
        // A failure in StartOffice() ends SetUp() here, before the service manager is used.
        ASSERT_NO_FATAL_FAILURE(StartOffice({u"libxmlfilteradapt.so"}));
        orv::Reference<container::XSet> xSet(m_xContext->getServiceManager(), orv::QUERY_THROW);
        auto insert = [&](cppo::ComponentFactoryFunc pMake, const char16_t* pService)
        {
            xSet->insert(orv::Any(
                cppo::createSingleComponentFactory(pMake, OUString(pService) + u".impl",
                                                   orv::Sequence<OUString>{OUString(pService)})));
        };
        insert(make<Converter>, u"test.Converter");
        insert(make<ImportService>, u"test.Import");
        insert(make<ExportService>, u"test.Export");
        // Registered under the name the adaptor itself asks for, since this service does not come
        // from the user data.
        insert(make<ConfigManager>, u"com.tav.quor.config.SpecialConfigManager");
        m_xAdaptor.set(ServiceFactory()->createInstance(u"com.tav.quor.document.ImportFilter"),
                       orv::QUERY_THROW);
    }
    void TearDown() override
    {
        // Lets go of the adaptor while the office that made it is still up.
        m_xAdaptor.clear();
        OfficeFixture::TearDown();
    }

    // May be called repeatedly on the same adaptor, because initialize() replaces the earlier user
    // data and template. The default empty template means that no styles are loaded.
    void configure(std::vector<OUString> aUserData, OUString aTemplate = {})
    {
        orv::Sequence<OUString> aData(sal_Int32(aUserData.size()));
        for (std::size_t i = 0; i < aUserData.size(); ++i)
            aData.getArray()[i] = aUserData[i];
        orv::Sequence<beans::PropertyValue> aConfig{property(u"UserData", orv::Any(aData)),
                                                    property(u"TemplateName", orv::Any(aTemplate))};
        orv::Reference<lang::XInitialization>(m_xAdaptor, orv::QUERY_THROW)
            ->initialize({orv::Any(aConfig)});
    }
    // Setting the document as source or target is what selects export or import. The document and
    // the indicator are new for each run, while the adaptor and its configuration stay.
    bool run(bool bExport, bool bStatus = true,
             const char16_t* pURL = u"file:///docs/a%20b.uof#frag")
    {
        orv::Reference<lang::XComponent> xDocument(new Document);
        if (bExport)
            orv::Reference<document::XExporter>(m_xAdaptor, orv::QUERY_THROW)
                ->setSourceDocument(xDocument);
        else
            orv::Reference<document::XImporter>(m_xAdaptor, orv::QUERY_THROW)
                ->setTargetDocument(xDocument);
        std::vector<beans::PropertyValue> aArgs;
        // With a null pURL the descriptor has no URL at all, which leaves the base URI empty.
        if (pURL)
            aArgs.push_back(property(u"URL", orv::Any(OUString(pURL))));
        if (bStatus)
            aArgs.push_back(property(u"StatusIndicator",
                                     orv::Any(orv::Reference<task::XStatusIndicator>(new Status))));
        return m_xAdaptor->filter(
            orv::Sequence<beans::PropertyValue>(aArgs.data(), sal_Int32(aArgs.size())));
    }

    orv::Reference<document::XFilter> m_xAdaptor;
};

// The adaptor reads entry 0 as the converter and entry 2 as the import service.
const std::vector<OUString> IMPORT_DATA = {u"test.Converter", u"", u"test.Import"};
// The export service is entry 3, one place after the import service, so both could stand in one
// configuration.
const std::vector<OUString> EXPORT_DATA = {u"test.Converter", u"", u"", u"test.Export"};

TEST_F(XmlFilterAdaptor, ImportRunsItsStepsInOrder)
{
    // A relative template name, so the program folder has to be asked for and put in front of it.
    configure(IMPORT_DATA, u"styles/uof.ott");
    EXPECT_TRUE(run(false));
    const std::vector<std::string> aExpected = {
        IMPORT_START,
        "import made args=1",
        "import document=yes",
        "status 0",
        "converter made",
        "status 1",
        "substitute $(progurl)",
        "load styles file:///opt/quor/program/styles/uof.ott options=1",
        "status 2",
        "convert handler=yes userdata=3",
        "status 3",
        "status end"};
    EXPECT_EQ(g_aScene.aLog, aExpected);
    // The fragment "#frag" is cut off, and "%20" stays encoded.
    EXPECT_EQ(g_aScene.aBaseURI, "file:///docs/a%20b.uof");

    // The joined name is kept: a second import loads from it unchanged.
    g_aScene.aLog.clear();
    EXPECT_TRUE(run(false));
    // The entry was at index 7 in the first run; it moves to 6 because "substitute $(progurl)" is
    // no longer logged.
    EXPECT_EQ(g_aScene.aLog[6], "load styles file:///opt/quor/program/styles/uof.ott options=1");
}

TEST_F(XmlFilterAdaptor, TemplateGivenAsFileUrlIsUsedUnchanged)
{
    configure(IMPORT_DATA, u"file:///home/u/t.ott");
    // Runs without indicator and URL, so the expected log has no status entries.
    EXPECT_TRUE(run(false, false, nullptr));
    const std::vector<std::string> aExpected = {
        "import made args=1", "import document=yes", "converter made",
        "load styles file:///home/u/t.ott options=1", "convert handler=yes userdata=3"};
    EXPECT_EQ(g_aScene.aLog, aExpected);
    EXPECT_EQ(g_aScene.aBaseURI, "");
}

TEST_F(XmlFilterAdaptor, ImportFailuresEndTheStatusAndAnswerFalse)
{
    struct Case
    {
        const char* pName;
        std::vector<OUString> aUserData;
        // The raising case keeps the result true, so its false answer can come from the exception
        // alone.
        bool bConvertResult, bConvertRaises;
        std::string aLast;
    } const aCases[] = {
        {"converter answers false", IMPORT_DATA, false, false, "convert handler=yes userdata=3"},
        {"converter raises", IMPORT_DATA, true, true, "convert handler=yes userdata=3"},
        {"no such converter", {u"test.None", u"", u"test.Import"}, true, false, "status 0"},
        {"no such import service",
         {u"test.Converter", u"", u"test.None"},
         true,
         false,
         IMPORT_START},
    };
    for (const Case& r : aCases)
    {
        SCOPED_TRACE(r.pName);
        g_aScene = Scene();
        g_aScene.bConvertResult = r.bConvertResult;
        g_aScene.bConvertRaises = r.bConvertRaises;
        configure(r.aUserData);
        EXPECT_FALSE(run(false));
        // The next checks read the last two entries. The shortest case, without an import service,
        // logs exactly two: the start and the end.
        ASSERT_GE(g_aScene.aLog.size(), 2u);
        EXPECT_EQ(g_aScene.aLog.back(), "status end");
        // The entry before "status end" tells how far the run came: without a converter the import
        // service was already made and given its document, hence "status 0".
        EXPECT_EQ(g_aScene.aLog[g_aScene.aLog.size() - 2], r.aLast);
    }
    // Too short user data: nothing runs.
    g_aScene = Scene();
    // Two entries are one short of the import service's index 2. The adaptor refuses before it
    // starts the indicator, so not even a status entry is logged.
    configure({u"test.Converter", u""});
    EXPECT_FALSE(run(false));
    EXPECT_TRUE(g_aScene.aLog.empty());
}

TEST_F(XmlFilterAdaptor, ExportRunsItsStepsAndSetsPrettyPrinting)
{
    configure(EXPORT_DATA);
    EXPECT_TRUE(run(true));
    // The export reports no "status 0"; its first value follows the making of the converter.
    const std::vector<std::string> aExpected = {
        EXPORT_START,          "converter made", "status 1",
        "prepare userdata=4",  "status 2",       "export made args=2",
        "export document=yes", "status 3",       "export filter",
        "status end"};
    EXPECT_EQ(g_aScene.aLog, aExpected);
    EXPECT_EQ(g_aScene.aBaseURI, "file:///docs/a%20b.uof");

    struct Case
    {
        std::vector<OUString> aUserData;
        // Six entries end before index 6, where the flag is read, so the first case gives 0. With
        // seven, "true" in either case gives 1 and "yes" gives 0.
        int nPretty;
    } const aCases[] = {
        {{u"test.Converter", u"", u"", u"test.Export", u"", u""}, 0},
        {{u"test.Converter", u"", u"", u"test.Export", u"", u"", u"true"}, 1},
        {{u"test.Converter", u"", u"", u"test.Export", u"", u"", u"TRUE"}, 1},
        {{u"test.Converter", u"", u"", u"test.Export", u"", u"", u"yes"}, 0},
    };
    for (const Case& r : aCases)
    {
        SCOPED_TRACE(r.aUserData.size());
        g_aScene = Scene();
        configure(r.aUserData);
        // No indicator is needed, as these cases look at the flag and not at the log.
        EXPECT_TRUE(run(true, false));
        EXPECT_EQ(g_aScene.nPretty, r.nPretty);
    }
}

TEST_F(XmlFilterAdaptor, ExportStopsWhereAStepFails)
{
    g_aScene.bPrepareResult = false;
    configure(EXPORT_DATA);
    EXPECT_FALSE(run(true));
    // The export service is absent from the log: it is not made once the converter has answered
    // false.
    const std::vector<std::string> aPrepare = {EXPORT_START, "converter made", "status 1",
                                               "prepare userdata=4", "status end"};
    EXPECT_EQ(g_aScene.aLog, aPrepare);

    // A fresh scene also restores bPrepareResult to true, so this run gets as far as the export
    // service's filter().
    g_aScene = Scene();
    g_aScene.bExportResult = false;
    configure(EXPORT_DATA);
    EXPECT_FALSE(run(true));
    EXPECT_EQ(g_aScene.aLog.back(), "status end");

    g_aScene = Scene();
    // The converter is made and prepares, then the export service cannot be created; the indicator
    // is ended all the same.
    configure({u"test.Converter", u"", u"", u"test.None"});
    EXPECT_FALSE(run(true));
    EXPECT_EQ(g_aScene.aLog.back(), "status end");

    g_aScene = Scene();
    // Three entries would do for an import, but the export needs index 3 and stops before its
    // first step.
    configure({u"test.Converter", u"", u"test.Import"});
    EXPECT_FALSE(run(true));
    EXPECT_TRUE(g_aScene.aLog.empty());
}

TEST_F(XmlFilterAdaptor, AnswersItsServices)
{
    orv::Reference<lang::XServiceInfo> xInfo(m_xAdaptor, orv::QUERY_THROW);
    EXPECT_EQ(xInfo->getImplementationName(), u"com.tav.quor.comp.Writer.XmlFilterAdaptor");
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.document.ExportFilter"));
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.document.ImportFilter"));
    // A name outside the adaptor's list, to show that supportsService() does not agree to
    // everything.
    EXPECT_FALSE(xInfo->supportsService(u"com.tav.quor.document.ExtendedTypeDetection"));
}

} // namespace
