// The report definition as a stored document: its styles, its factory, storing through the
// four exporters and loading through the import filter (both stood in for by recording test
// services in the service manager), and its document services.
#include "reportdefinition.hxx"

#include <i18npool/mslangid.hxx>
#include <office/bootstrap.hxx>
#include <office/loader.hxx>
#include <reportmodel.hxx>
#include <shapekit/paperinfo.hxx>
#include <shapekit/unoshape.hxx>
#include <storagekit/storageobject.hxx>
#include <storagekit/zipstorage.hxx>

#include <com/tav/quor/report/XSection.hxx>
#include <com/tav/quor/report/XGroups.hxx>
#include <com/tav/quor/report/XGroup.hxx>
#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/beans/PropertyChangeEvent.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertyChangeListener.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <com/tav/quor/beans/XMultiPropertyStates.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertyState.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/container/ElementExistException.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/container/XNameContainer.hxx>
#include <com/tav/quor/container/XSet.hxx>
#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/document/XEmbeddedObjectResolver.hxx>
#include <com/tav/quor/document/XEventBroadcaster.hxx>
#include <com/tav/quor/document/XGraphicObjectResolver.hxx>
#include <com/tav/quor/document/XEventListener.hxx>
#include <com/tav/quor/document/XExporter.hxx>
#include <com/tav/quor/document/XFilter.hxx>
#include <com/tav/quor/document/XImporter.hxx>
#include <com/tav/quor/document/XStorageBasedDocument.hxx>
#include <com/tav/quor/document/XStorageChangeListener.hxx>
#include <com/tav/quor/embed/ElementModes.hxx>
#include <com/tav/quor/embed/XDocumentSubStorageSupplier.hxx>
#include <com/tav/quor/embed/XStorage.hxx>
#include <com/tav/quor/embed/VisualRepresentation.hxx>
#include <com/tav/quor/embed/XTransactedObject.hxx>
#include <com/tav/quor/embed/XVisualObject.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/frame/XFrameActionListener.hxx>
#include <com/tav/quor/frame/XLoadable.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/frame/XModule.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <com/tav/quor/io/XActiveDataSource.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/io/XOutputStream.hxx>
#include <com/tav/quor/io/XStream.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/lang/WrappedTargetException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/report/XShape.hxx>
#include <com/tav/quor/drawing/XShapes.hxx>
#include <com/tav/quor/report/XReportComponent.hxx>
#include <com/tav/quor/report/XReportDefinition.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/style/XStyle.hxx>
#include <com/tav/quor/style/XStyleFamiliesSupplier.hxx>
#include <com/tav/quor/task/XStatusIndicator.hxx>
#include <com/tav/quor/util/CloseVetoException.hxx>
#include <com/tav/quor/util/XCloseListener.hxx>
#include <com/tav/quor/util/XCloneable.hxx>
#include <com/tav/quor/util/XCloseable.hxx>
#include <com/tav/quor/util/XModifiable.hxx>
#include <com/tav/quor/util/XModifyListener.hxx>
#include <com/tav/quor/util/XNumberFormatsSupplier.hxx>
#include <com/tav/quor/xml/sax/XDocumentHandler.hxx>
#include <com/tav/quor/container/XIndexContainer.hxx>
#include <com/tav/quor/document/XDocumentProperties.hxx>
#include <com/tav/quor/document/XDocumentPropertiesSupplier.hxx>
#include <com/tav/quor/document/XViewDataSupplier.hxx>
#include <com/tav/quor/frame/TitleChangedEvent.hxx>
#include <com/tav/quor/frame/XTitle.hxx>
#include <com/tav/quor/frame/XTitleChangeBroadcaster.hxx>
#include <com/tav/quor/frame/XTitleChangeListener.hxx>
#include <com/tav/quor/frame/XUntitledNumbers.hxx>
#include <com/tav/quor/ui/XUIConfigurationManager.hxx>
#include <com/tav/quor/ui/XUIConfigurationManagerSupplier.hxx>
#include <com/tav/quor/ui/XUIConfigurationStorage.hxx>
#include <cppo/factory.hxx>
#include <cppo/implbase.hxx>
#include <osl/file.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <tempdir.hxx>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace drawing = com::tav::quor::drawing;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace document = com::tav::quor::document;
namespace embed = com::tav::quor::embed;
namespace frame = com::tav::quor::frame;
namespace io = com::tav::quor::io;
namespace lang = com::tav::quor::lang;
namespace report = com::tav::quor::report;
namespace style = com::tav::quor::style;
namespace task = com::tav::quor::task;
namespace util = com::tav::quor::util;
namespace ui = com::tav::quor::ui;
namespace sax = com::tav::quor::xml::sax;
using rtl::OUString;

namespace
{
namespace reportstoragetest
{
// Turns a string into UTF-8 for comparing and printing in the checks. It goes through a C string,
// so the text would end at an embedded null character.
std::string str(const OUString& r)
{
    return std::string(r.toUtf8().getStr());
}

// What the test services saw, in order.
struct ExportCall
{
    std::string service;
    // Taken from the property set among the arguments; stays empty if there is none.
    std::string streamName;
    // One word from kindOf per argument, in the order the exporter received them.
    std::vector<std::string> argumentKinds;
    bool sourceIsReport = false;
};

// The link between the test services and the tests. The services are made by the service manager,
// out of a test's reach, so they write what they see here. SetUp and TearDown both replace it with
// a fresh one, so nothing passes from one test to the next.
struct Recorder
{
    std::vector<ExportCall> exports;
    // Names of exporters whose filter call is to return false. A test fills this before it stores.
    std::set<std::string> failing;
    // The report that the exporters are expected to get as their source, set at the end of SetUp.
    orv::Reference<orv::XInterface> report;
    // What the importer got in initialize and then in filter; the load test compares the two
    // lengths.
    std::vector<beans::PropertyValue> importArguments;
    std::vector<beans::PropertyValue> importDescriptor;
    int imports = 0;
    bool importerSawTarget = false;
};
Recorder g_aRec;

// Names an argument by the first interface it answers to. The property set comes last, so an
// object of one of the earlier kinds that is a property set as well keeps its more exact name. A
// value that holds none of these gives "other", because QUERY leaves the reference empty instead
// of throwing.
std::string kindOf(const orv::Any& a)
{
    if (orv::Reference<sax::XDocumentHandler>(a, orv::QUERY).is())
        return "handler";
    if (orv::Reference<task::XStatusIndicator>(a, orv::QUERY).is())
        return "status";
    if (orv::Reference<document::XGraphicObjectResolver>(a, orv::QUERY).is())
        return "graphics";
    if (orv::Reference<document::XEmbeddedObjectResolver>(a, orv::QUERY).is())
        return "objects";
    if (orv::Reference<beans::XPropertySet>(a, orv::QUERY).is())
        return "info";
    return "other";
}

// The XML writer: characters go to the sink as UTF-8.
class TestWriter : public cppo::WeakImplHelper<io::XActiveDataSource, sax::XDocumentHandler>
{
public:
    // Has to be called before characters, which writes to the sink straight away.
    void attachSink(const orv::Reference<io::XOutputStream>& x) override { m_xSink = x; }
    orv::Reference<io::XOutputStream> querySink() override { return m_xSink; }
    void startDocument() override {}
    void endDocument() override {}
    void startElement(const OUString&, const orv::Reference<sax::XAttributeList>&) override {}
    void endElement(const OUString&) override {}
    void characters(const OUString& r) override
    {
        const std::string s = str(r);
        // The length comes from the UTF-8 string, not from the number of characters, so text
        // outside ASCII is written whole.
        m_xSink->writeBytes(orv::Sequence<sal_Int8>(reinterpret_cast<const sal_Int8*>(s.data()),
                                                    sal_Int32(s.size())));
    }
    void ignorableWhitespace(const OUString&) override {}
    void processingInstruction(const OUString&, const OUString&) override {}
    void setDocumentLocator(const orv::Reference<sax::XLocator>&) override {}

private:
    orv::Reference<io::XOutputStream> m_xSink;
};

// Stands in for each of the four exporters, told apart by the service name. It expects initialize
// and setSourceDocument first, since filter works on what these two stored.
class TestExporter
    : public cppo::WeakImplHelper<lang::XInitialization, document::XExporter, document::XFilter>
{
public:
    explicit TestExporter(std::string aService) : m_aService(std::move(aService)) {}
    void initialize(const orv::Sequence<orv::Any>& rArgs) override { m_aArgs = rArgs; }
    void setSourceDocument(const orv::Reference<lang::XComponent>& x) override { m_xSource = x; }
    bool filter(const orv::Sequence<beans::PropertyValue>&) override
    {
        ExportCall aCall;
        aCall.service = m_aService;
        // Both sides are asked for XInterface before comparing, since an object's identity is
        // defined on that interface; pointers to two other interfaces of one object may differ.
        aCall.sourceIsReport = orv::Reference<orv::XInterface>(m_xSource, orv::QUERY) ==
                               orv::Reference<orv::XInterface>(g_aRec.report, orv::QUERY);
        orv::Reference<sax::XDocumentHandler> xHandler;
        for (const orv::Any& a : m_aArgs)
        {
            aCall.argumentKinds.push_back(kindOf(a));
            // The handler is the writer that leads to the package stream; the text below goes
            // through it.
            if (kindOf(a) == "handler")
                a >>= xHandler;
            if (kindOf(a) == "info")
            {
                orv::Reference<beans::XPropertySet> xInfo(a, orv::QUERY);
                OUString aName;
                xInfo->getPropertyValue(u"StreamName") >>= aName;
                aCall.streamName = str(aName);
            }
        }
        // Recorded before the failure is decided, so a failing exporter still shows up in the list
        // of calls.
        g_aRec.exports.push_back(aCall);
        if (g_aRec.failing.count(m_aService))
            return false;
        // A successful export needs a handler among the arguments. The text names the service, so
        // a test that reads the stream can tell which exporter wrote it.
        xHandler->startDocument();
        xHandler->characters(OUString::fromUtf8("written by " + m_aService));
        xHandler->endDocument();
        return true;
    }
    void cancel() override {}

private:
    std::string m_aService;
    orv::Sequence<orv::Any> m_aArgs;
    orv::Reference<lang::XComponent> m_xSource;
};

// Returns the content of one stream as text. It reads once, at most 1 << 20 = 1048576 bytes, which
// is ample for the short texts of the test exporters.
std::string readStream(const orv::Reference<embed::XStorage>& xStorage, const OUString& rName)
{
    orv::Reference<io::XStream> xStream =
        xStorage->openStreamElement(rName, embed::ElementModes::READ);
    orv::Sequence<sal_Int8> aData;
    xStream->getInputStream()->readBytes(aData, 1 << 20);
    return std::string(reinterpret_cast<const char*>(aData.getConstArray()),
                       std::size_t(aData.getLength()));
}

// The import filter: puts the content stream's text into the report's command.
class TestImporter
    : public cppo::WeakImplHelper<lang::XInitialization, document::XImporter, document::XFilter>
{
public:
    void initialize(const orv::Sequence<orv::Any>& rArgs) override
    {
        // Emptied first, so after several loads the list holds the arguments of the last one.
        g_aRec.importArguments.clear();
        for (const orv::Any& a : rArgs)
            g_aRec.importArguments.push_back(a.get<beans::PropertyValue>());
    }
    void setTargetDocument(const orv::Reference<lang::XComponent>& x) override { m_xTarget = x; }
    // Finds the storage in the descriptor and copies the text of content.xml into the report's
    // command. That makes the command the proof that the right package reached the filter: after
    // loading a package from writePackage it reads "written by" and the name of the content
    // exporter.
    bool filter(const orv::Sequence<beans::PropertyValue>& rDescriptor) override
    {
        ++g_aRec.imports;
        g_aRec.importDescriptor.assign(rDescriptor.begin(), rDescriptor.end());
        orv::Reference<report::XReportDefinition> xReport(m_xTarget, orv::QUERY);
        // The target counts as seen only if it is a report definition.
        g_aRec.importerSawTarget = xReport.is();
        for (const beans::PropertyValue& r : rDescriptor)
            if (r.Name == u"Storage")
                xReport->setCommand(OUString::fromUtf8(
                    readStream(r.Value.get<orv::Reference<embed::XStorage>>(), u"content.xml")));
        return true;
    }
    void cancel() override {}

private:
    orv::Reference<lang::XComponent> m_xTarget;
};

// Lets the number formats service be created; it has no formats to give.
class TestFormats : public cppo::WeakImplHelper<util::XNumberFormatsSupplier>
{
public:
    orv::Reference<util::XNumberFormats> getNumberFormats() override { return nullptr; }
};

// The order matters twice: the position is the template argument of createExporter, and SetUp
// registers each position under the same service name. A change here needs the same change there.
const char* const EXPORTERS[] = {
    "com.tav.quor.comp.report.XMLSettingsExporter",
    "com.tav.quor.comp.report.XMLMetaExporter",
    "com.tav.quor.comp.report.XMLStylesExporter",
    "com.tav.quor.comp.report.ExportFilter",
};

// A factory function gets nothing but the context, so the name of the exporter has to come in
// through the template argument. createExporter<3>, for instance, makes one called ExportFilter.
template <int N>
orv::Reference<orv::XInterface> createExporter(const orv::Reference<orv::XComponentContext>&)
{
    // The exporter has XInterface as a base through several interfaces, so the cast goes through
    // OWeakObject to settle on one of them.
    return static_cast<cppo::OWeakObject*>(new TestExporter(EXPORTERS[N]));
}

class StatusRecorder : public cppo::WeakImplHelper<task::XStatusIndicator>
{
public:
    // Keeps the last range and counts the starts, so a test can see whether the work was announced
    // as a whole or in pieces.
    void start(const OUString&, sal_Int32 n) override
    {
        range = n;
        ++started;
    }
    void end() override { ++ended; }
    void setText(const OUString&) override {}
    void setValue(sal_Int32) override {}
    void reset() override {}
    int started = 0, ended = 0;
    sal_Int32 range = 0;
};

// Keeps each storage it is told about, in order; the length of the list is the number of notices.
class StorageChangeRecorder : public cppo::WeakImplHelper<document::XStorageChangeListener>
{
public:
    void notifyStorageChange(const orv::Reference<orv::XInterface>&,
                             const orv::Reference<embed::XStorage>& x) override
    {
        storages.push_back(x);
    }
    void disposing(const lang::EventObject&) override {}
    std::vector<orv::Reference<embed::XStorage>> storages;
};

// One log for three kinds of listener. Since they share it, a test can check the order of notices
// that come from different broadcasters.
class EventRecorder : public cppo::WeakImplHelper<document::XEventListener, util::XModifyListener,
                                                  util::XCloseListener>
{
public:
    void notifyEvent(const document::EventObject& e) override
    {
        events.push_back(str(e.EventName));
    }
    void modified(const lang::EventObject&) override { events.push_back("modified"); }
    // The question is logged before the veto, so a refused close leaves its entry too.
    void queryClosing(const lang::EventObject&, bool) override
    {
        events.push_back("queryClosing");
        if (veto)
            throw util::CloseVetoException(u"kept open", nullptr);
    }
    void notifyClosing(const lang::EventObject&) override { events.push_back("notifyClosing"); }
    void disposing(const lang::EventObject&) override {}
    std::vector<std::string> events;
    bool veto = false;
};

// Counts how often it is closed. The report gets to it through the controller that is connected
// with it.
class TestFrame : public cppo::WeakImplHelper<frame::XFrame, util::XCloseable>
{
public:
    orv::Reference<frame::XController> getController() override { return nullptr; }
    bool isActive() override { return false; }
    void addFrameActionListener(const orv::Reference<frame::XFrameActionListener>&) override {}
    void removeFrameActionListener(const orv::Reference<frame::XFrameActionListener>&) override {}
    void close(bool) override { ++closed; }
    void addCloseListener(const orv::Reference<util::XCloseListener>&) override {}
    void removeCloseListener(const orv::Reference<util::XCloseListener>&) override {}
    int closed = 0;
};

// A controller that hands out the view data a test put in and keeps what it is asked to restore.
// The frame may be missing, as in the tests that do not close anything.
class TestController : public cppo::WeakImplHelper<frame::XController>
{
public:
    explicit TestController(orv::Reference<frame::XFrame> xFrame = nullptr)
        : m_xFrame(std::move(xFrame))
    {
    }
    orv::Reference<frame::XModel> getModel() override { return nullptr; }
    orv::Reference<frame::XFrame> getFrame() override { return m_xFrame; }
    orv::Any getViewData() override { return viewData; }
    void restoreViewData(const orv::Any& rData) override { restored.push_back(rData); }
    bool suspend(bool) override { return true; }

    orv::Any viewData;
    std::vector<orv::Any> restored;

private:
    orv::Reference<frame::XFrame> m_xFrame;
};

// Shortens the argument lists below: one named value with handle 0, marked as set directly.
beans::PropertyValue arg(const char16_t* pName, const orv::Any& rValue)
{
    return beans::PropertyValue(pName, 0, rValue, beans::PropertyState_DIRECT_VALUE);
}

class ReportStorageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Starts each test with an empty record, before a service can write to it.
        g_aRec = Recorder();
        m_pTempDir = std::make_unique<quortest::TempDir>("reportstore");
        m_aDir = m_pTempDir->path().string();
        // The real storage, report, document and desktop services come from these libraries of the
        // program directory; the XML writer, the filters and the number formats are replaced
        // further down.
        office::OfficeSetup setup;
        for (const char* pLib : {"/libstoragefactory.so", "/libreportmodel.so",
                                 "/libdocservices.so", "/libdesktop.so"})
            setup.components.push_back(OUString::fromUtf8(office::programDirectory() + pLib));
        m_xContext = office::createOfficeContext(setup);
        // The service manager is also a set of factories, which is how the test services get in.
        orv::Reference<container::XSet> xSet(m_xContext->getServiceManager(), orv::QUERY_THROW);
        // Registers a factory under the service name that the report asks for. The implementation
        // name is the same with ".Test" added, so it differs from the service name.
        auto insert = [&](cppo::ComponentFactoryFunc f, const char16_t* pName)
        {
            xSet->insert(orv::Any(cppo::createSingleComponentFactory(f, OUString(pName) + u".Test",
                                                                     {OUString(pName)})));
        };
        // The lambdas capture nothing, and each call makes a new object, so two streams do not
        // share a writer or its sink.
        insert([](const orv::Reference<orv::XComponentContext>&) -> orv::Reference<orv::XInterface>
               { return static_cast<cppo::OWeakObject*>(new TestWriter); },
               u"com.tav.quor.xml.sax.Writer");
        insert(createExporter<0>, u"com.tav.quor.comp.report.XMLSettingsExporter");
        insert(createExporter<1>, u"com.tav.quor.comp.report.XMLMetaExporter");
        insert(createExporter<2>, u"com.tav.quor.comp.report.XMLStylesExporter");
        insert(createExporter<3>, u"com.tav.quor.comp.report.ExportFilter");
        insert([](const orv::Reference<orv::XComponentContext>&) -> orv::Reference<orv::XInterface>
               { return static_cast<cppo::OWeakObject*>(new TestImporter); },
               u"com.tav.quor.comp.report.OReportFilter");
        insert([](const orv::Reference<orv::XComponentContext>&) -> orv::Reference<orv::XInterface>
               { return static_cast<cppo::OWeakObject*>(new TestFormats); },
               u"com.tav.quor.util.NumberFormatsSupplier");
        // The report comes last, when the services it may ask for are registered.
        m_xReport = newReport();
        g_aRec.report = m_xReport;
    }
    // Takes things down from the inside out: reports, the recorder, the context, then the
    // directory with the packages.
    void TearDown() override
    {
        // Several tests have disposed a report of this list themselves, or closed it, so a second
        // dispose has to be harmless.
        for (auto& x : m_aReports)
            if (x.is())
                orv::Reference<lang::XComponent>(x, orv::QUERY_THROW)->dispose();
        m_aReports.clear();
        m_xReport.clear();
        // The record may still hold the report and, in the import arguments, a storage. These
        // references go before the context is disposed.
        g_aRec = Recorder();
        orv::Reference<lang::XComponent>(m_xContext, orv::QUERY_THROW)->dispose();
        m_pTempDir.reset();
    }
    // Makes a report through the service manager and notes it for TearDown. A test that makes a
    // report in another way adds it to m_aReports itself.
    orv::Reference<report::XReportDefinition> newReport()
    {
        orv::Reference<report::XReportDefinition> x(
            m_xContext->getServiceManager()->createInstanceWithContext(
                u"com.tav.quor.report.ReportDefinition", m_xContext),
            orv::QUERY_THROW);
        m_aReports.push_back(x);
        return x;
    }
    // Asks the service manager for a storage factory at each call; the two helpers below differ in
    // the arguments they pass to it.
    orv::Reference<lang::XSingleServiceFactory> storageFactory()
    {
        return orv::Reference<lang::XSingleServiceFactory>(
            m_xContext->getServiceManager()->createInstanceWithContext(
                u"com.tav.quor.embed.StorageFactory", m_xContext),
            orv::QUERY_THROW);
    }
    // Made without arguments, the storage has no file behind it and can be written to.
    orv::Reference<embed::XStorage> memoryStorage()
    {
        return orv::Reference<embed::XStorage>(storageFactory()->createInstance(),
                                               orv::QUERY_THROW);
    }
    // The storage factory and the loader take file URLs, while the checks on disk use plain paths,
    // so names are converted here.
    OUString fileURL(const std::string& rName)
    {
        OUString aURL;
        osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(m_aDir + "/" + rName), aURL);
        return aURL;
    }
    // Opens a package in the test's directory. With READWRITE the file need not exist yet, and it
    // appears only when the storage is committed.
    orv::Reference<embed::XStorage> fileStorage(const std::string& rName, sal_Int32 nMode)
    {
        return orv::Reference<embed::XStorage>(storageFactory()->createInstanceWithArguments(
                                                   {orv::Any(fileURL(rName)), orv::Any(nMode)}),
                                               orv::QUERY_THROW);
    }
    // A report package on disk written through the test exporters.
    void writePackage(const std::string& rName)
    {
        // The local reference is the only one taken here, so the file is free again for the load
        // that follows.
        auto xStorage = fileStorage(rName, embed::ElementModes::READWRITE);
        storageDoc(m_xReport)->storeToStorage(xStorage, {});
        // Forgets the calls made for the preparation, so a test sees just those of its own steps.
        g_aRec.exports.clear();
    }
    static orv::Reference<document::XStorageBasedDocument>
    storageDoc(const orv::Reference<report::XReportDefinition>& x)
    {
        return orv::Reference<document::XStorageBasedDocument>(x, orv::QUERY_THROW);
    }
    static orv::Reference<util::XModifiable>
    modifiable(const orv::Reference<report::XReportDefinition>& x)
    {
        return orv::Reference<util::XModifiable>(x, orv::QUERY_THROW);
    }

    // Removed at the end of TearDown, once no report or storage should need the files in it.
    std::unique_ptr<quortest::TempDir> m_pTempDir;
    std::string m_aDir;
    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<report::XReportDefinition> m_xReport;
    // The reports that TearDown disposes, m_xReport among them.
    std::vector<orv::Reference<report::XReportDefinition>> m_aReports;
};

// Styles ----------------------------------------------------------------------------------------

TEST_F(ReportStorageTest, ANewReportIsOnTheSettingsLanguagesPaper)
{
    // The two languages expect different papers, so a report that ignored the setting would fail
    // one of the rounds.
    const struct
    {
        sal_uInt16 nLanguage;
        awt::Size aExpected;
    } aCases[] = {{0x0409, awt::Size(21590, 27940)}, {0x0407, awt::Size(21000, 29700)}};
    for (const auto& c : aCases)
    {
        // Set before the report is made, because the page style gets its size at that moment.
        MsLangId::setConfiguredSystemUILanguage(c.nLanguage);
        auto xReport = newReport();
        orv::Reference<style::XStyleFamiliesSupplier> xSupplier(xReport, orv::QUERY_THROW);
        auto xPages = xSupplier->getStyleFamilies()
                          ->getByName(u"PageStyles")
                          .get<orv::Reference<container::XNameAccess>>();
        orv::Reference<beans::XPropertySet> xPage(xPages->getByName(u"Default"), orv::QUERY_THROW);
        EXPECT_EQ(xPage->getPropertyValue(u"Size").get<awt::Size>(), c.aExpected)
            << std::hex << c.nLanguage;
        // Disposed here rather than left open until TearDown, which goes over it once more.
        orv::Reference<lang::XComponent>(xReport, orv::QUERY_THROW)->dispose();
    }
    // The setting belongs to the process and not to the fixture. Without this line later tests
    // would start with the last language of the list.
    MsLangId::setConfiguredSystemUILanguage(MsLangId::LANGUAGE_SYSTEM);
}

TEST_F(ReportStorageTest, StyleFamiliesHoldOneDefaultStyleEach)
{
    orv::Reference<style::XStyleFamiliesSupplier> xSupplier(m_xReport, orv::QUERY_THROW);
    auto xFamilies = xSupplier->getStyleFamilies();
    // The families are kept, not built anew for each call.
    EXPECT_EQ(xFamilies, xSupplier->getStyleFamilies());
    const auto aNames = xFamilies->getElementNames();
    ASSERT_EQ(aNames.getLength(), 3);
    EXPECT_EQ(str(aNames[0]), "PageStyles");
    EXPECT_EQ(str(aNames[1]), "FrameStyles");
    EXPECT_EQ(str(aNames[2]), "graphics");
    orv::Reference<container::XIndexAccess> xByIndex(xFamilies, orv::QUERY_THROW);
    // Access by index follows the order of the names.
    EXPECT_EQ(xByIndex->getByIndex(0).get<orv::Reference<container::XNameAccess>>(),
              xFamilies->getByName(u"PageStyles").get<orv::Reference<container::XNameAccess>>());
    for (const OUString& rFamily : aNames)
    {
        auto xFamily = xFamilies->getByName(rFamily).get<orv::Reference<container::XNameAccess>>();
        ASSERT_EQ(xFamily->getElementNames().getLength(), 1) << str(rFamily);
        EXPECT_TRUE(xFamily->hasByName(u"Default")) << str(rFamily);
    }

    auto xPages = xFamilies->getByName(u"PageStyles").get<orv::Reference<container::XNameAccess>>();
    orv::Reference<beans::XPropertySet> xPage(xPages->getByName(u"Default"), orv::QUERY_THROW);
    EXPECT_EQ(xPage->getPropertyValue(u"TopMargin").get<sal_Int32>(), 2000);
    EXPECT_EQ(xPage->getPropertyValue(u"NumberingType").get<sal_Int16>(), 4);
    EXPECT_FALSE(xPage->getPropertyValue(u"IsLandscape").get<bool>());
    EXPECT_EQ(str(xPage->getPropertyValue(u"PrinterPaperTray").get<OUString>()),
              "[From printer settings]");
    EXPECT_EQ(xPage->getPropertyValue(u"BackColor").get<sal_Int32>(), -1);
    EXPECT_TRUE(xPage->getPropertyValue(u"HeaderBackTransparent").get<bool>());
    // The number of properties and the handle of Width are pinned, so a property added to or taken
    // from the page style shows up here.
    EXPECT_EQ(xPage->getPropertySetInfo()->getProperties().getLength(), 77);
    EXPECT_EQ(xPage->getPropertySetInfo()->getPropertyByName(u"Width").Handle, 75);

    // Size, Width and Height are one paper size, at first the settings' language's paper.
    const Size aPaper = QvxPaperInfo::GetDefaultPaperSize();
    EXPECT_EQ(xPage->getPropertyValue(u"Size").get<awt::Size>(),
              awt::Size(sal_Int32(aPaper.Width()), sal_Int32(aPaper.Height())));
    // Changing the width alone must show in Size at once: 14800 wide, with the height as before.
    xPage->setPropertyValue(u"Width", orv::Any(sal_Int32(14800)));
    EXPECT_EQ(xPage->getPropertyValue(u"Size").get<awt::Size>(),
              awt::Size(14800, sal_Int32(aPaper.Height())));
    // The other way round, Size sets Width and Height together.
    xPage->setPropertyValue(u"Size", orv::Any(awt::Size(29700, 21000)));
    EXPECT_EQ(xPage->getPropertyValue(u"Width").get<sal_Int32>(), 29700);
    EXPECT_EQ(xPage->getPropertyValue(u"Height").get<sal_Int32>(), 21000);

    // Defaults are void; setting them all changes nothing.
    orv::Reference<beans::XPropertyState> xState(xPage, orv::QUERY_THROW);
    EXPECT_FALSE(xState->getPropertyDefault(u"TopMargin").hasValue());
    orv::Reference<beans::XMultiPropertyStates> xStates(xPage, orv::QUERY_THROW);
    // The margin is changed first so that it has something to lose: it must still be 1234 after
    // the call that would set defaults.
    xPage->setPropertyValue(u"LeftMargin", orv::Any(sal_Int32(1234)));
    xStates->setAllPropertiesToDefault();
    EXPECT_EQ(xPage->getPropertyValue(u"LeftMargin").get<sal_Int32>(), 1234);
    orv::Reference<style::XStyle> xStyle(xPage, orv::QUERY_THROW);
    EXPECT_FALSE(xStyle->isUserDefined());
    EXPECT_TRUE(xStyle->isInUse());
}

TEST_F(ReportStorageTest, PageNumbersTakeTheNumberingOfThePageStyleInUse)
{
    // The drawing model of the same report. It is asked for its numbering after each change to the
    // style, so it must not keep an old value.
    const auto pModel = rptui::OReportModel::fromReportDefinition(m_xReport);
    ASSERT_TRUE(pModel);
    orv::Reference<style::XStyleFamiliesSupplier> xSupplier(m_xReport, orv::QUERY_THROW);
    auto xPages = orv::Reference<container::XNameContainer>(
        xSupplier->getStyleFamilies()->getByName(u"PageStyles"), orv::QUERY_THROW);
    orv::Reference<beans::XPropertySet> xDefault(xPages->getByName(u"Default"), orv::QUERY_THROW);
    EXPECT_EQ(rptui::getUsedStyle(m_xReport), orv::Reference<style::XStyle>(xDefault, orv::QUERY));
    EXPECT_EQ(pModel->GetPageNumType(), 4);

    // The value may arrive as a 16-bit or as an 8-bit integer. Both must be read, hence the last
    // case with 3 as sal_Int8.
    const struct
    {
        orv::Any aValue;
        sal_Int32 nExpected;
    } aCases[] = {
        {orv::Any(sal_Int16(0)), 0}, {orv::Any(sal_Int16(2)), 2}, {orv::Any(sal_Int8(3)), 3}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(str(c.aValue.getValueTypeName()));
        xDefault->setPropertyValue(u"NumberingType", c.aValue);
        EXPECT_EQ(pModel->GetPageNumType(), c.nExpected);
    }

    orv::Reference<lang::XMultiServiceFactory> xFactory(m_xReport, orv::QUERY_THROW);
    // A second style that is not in use until it is in the container.
    orv::Reference<beans::XPropertySet> xOther(
        xFactory->createInstance(u"com.tav.quor.style.PageStyle"), orv::QUERY_THROW);
    // The style in use is asked, not one by name.
    xPages->removeByName(u"Default");
    // With "Default" gone, this is the only style left. The 4 expected below is its own starting
    // value and not the 3 set on the removed style in the last round.
    xPages->insertByName(u"Second", orv::Any(xOther));
    EXPECT_EQ(rptui::getUsedStyle(m_xReport), orv::Reference<style::XStyle>(xOther, orv::QUERY));
    EXPECT_EQ(pModel->GetPageNumType(), 4);
    // Shows that the model now follows the new style.
    xOther->setPropertyValue(u"NumberingType", orv::Any(sal_Int16(1)));
    EXPECT_EQ(pModel->GetPageNumType(), 1);

    // Without a report the drawing model numbers plainly.
    rptui::OReportModel aLone(nullptr);
    EXPECT_EQ(aLone.GetPageNumType(), 4);
}

TEST_F(ReportStorageTest, StyleContainerRefusesWhatItCannotHold)
{
    orv::Reference<style::XStyleFamiliesSupplier> xSupplier(m_xReport, orv::QUERY_THROW);
    auto xPages = orv::Reference<container::XNameContainer>(
        xSupplier->getStyleFamilies()->getByName(u"PageStyles"), orv::QUERY_THROW);
    orv::Reference<lang::XMultiServiceFactory> xFactory(m_xReport, orv::QUERY_THROW);
    auto xOther = xFactory->createInstance(u"com.tav.quor.style.PageStyle");
    // A name that is already taken is refused; insertByName does not replace.
    EXPECT_THROW(xPages->insertByName(u"Default", orv::Any(xOther)),
                 container::ElementExistException);
    // A plain number is refused, and so is an object that is no style in the next check. Being an
    // interface is not enough.
    EXPECT_THROW(xPages->insertByName(u"Number", orv::Any(sal_Int32(3))),
                 lang::IllegalArgumentException);
    EXPECT_THROW(xPages->insertByName(u"NoStyle", orv::Any(orv::Reference<task::XStatusIndicator>(
                                                      new StatusRecorder))),
                 lang::IllegalArgumentException);
    // Removing and replacing both need an existing name.
    EXPECT_THROW(xPages->removeByName(u"Missing"), container::NoSuchElementException);
    EXPECT_THROW(xPages->replaceByName(u"Missing", orv::Any(xOther)),
                 container::NoSuchElementException);

    // The names go from Default, Second to just Second and then to Second, Default. The same style
    // object may stand under two names.
    xPages->insertByName(u"Second", orv::Any(xOther));
    xPages->removeByName(u"Default");
    xPages->insertByName(u"Default", orv::Any(xOther));
    const auto aNames = xPages->getElementNames();
    ASSERT_EQ(aNames.getLength(), 2);
    EXPECT_EQ(str(aNames[0]), "Second");
    EXPECT_EQ(str(aNames[1]), "Default") << "a name inserted again goes to the end";
    orv::Reference<container::XIndexAccess> xByIndex(xPages, orv::QUERY_THROW);
    // With two styles the valid indexes are 0 and 1, so 2 is the first one past the end.
    EXPECT_THROW(xByIndex->getByIndex(2), lang::IndexOutOfBoundsException);
    EXPECT_THROW(xByIndex->getByIndex(-1), lang::IndexOutOfBoundsException);
}

// Factory and tunnel ----------------------------------------------------------------------------

TEST_F(ReportStorageTest, FactoryMakesStylesAndKeepsTheNamespaceMap)
{
    orv::Reference<lang::XMultiServiceFactory> xFactory(m_xReport, orv::QUERY_THROW);
    auto xFrame1 = xFactory->createInstance(u"com.tav.quor.style.FrameStyle");
    auto xFrame2 = xFactory->createInstance(u"com.tav.quor.style.FrameStyle");
    // Styles are new at each request, while the namespace map below is the same object each time.
    EXPECT_NE(xFrame1, xFrame2);
    EXPECT_EQ(str(orv::Reference<style::XStyle>(xFrame1, orv::QUERY_THROW)->getName()), "Default");
    EXPECT_TRUE(orv::Reference<beans::XPropertySet>(
                    xFactory->createInstance(u"com.tav.quor.document.Settings"), orv::QUERY)
                    .is());
    auto xMap = xFactory->createInstance(u"com.tav.quor.xml.NamespaceMap");
    EXPECT_EQ(xMap, xFactory->createInstance(u"com.tav.quor.xml.NamespaceMap"));
    EXPECT_EQ(orv::Reference<container::XNameContainer>(xMap, orv::QUERY_THROW)->getElementType(),
              orv::typeOf<OUString>());

    auto xText = xFactory->createInstance(u"com.tav.quor.report.FixedText");
    EXPECT_TRUE(orv::Reference<lang::XServiceInfo>(xText, orv::QUERY_THROW)
                    ->supportsService(u"com.tav.quor.report.FixedText"));
    // An unknown service name throws; it does not come back as an empty reference.
    EXPECT_THROW(xFactory->createInstance(u"com.tav.quor.report.NoSuchThing"),
                 orv::RuntimeException);
    // A page style is not made with arguments: the result is empty, and nothing is thrown, unlike
    // for the unknown name above.
    EXPECT_FALSE(xFactory->createInstanceWithArguments(u"com.tav.quor.style.PageStyle", {}).is());

    // The drawing model's tables, each kept once made; the resolvers of the document storage.
    std::set<orv::XInterface*> aTables;
    // Each table is asked for twice and has to be the same object both times.
    for (const char16_t* pTable :
         {u"com.tav.quor.drawing.GradientTable", u"com.tav.quor.drawing.HatchTable",
          u"com.tav.quor.drawing.BitmapTable", u"com.tav.quor.drawing.TransparencyGradientTable",
          u"com.tav.quor.drawing.DashTable", u"com.tav.quor.drawing.MarkerTable"})
    {
        SCOPED_TRACE(str(pTable));
        const orv::Reference<container::XNameContainer> xTable(xFactory->createInstance(pTable),
                                                               orv::QUERY);
        ASSERT_TRUE(xTable.is());
        EXPECT_EQ(xTable, orv::Reference<container::XNameContainer>(
                              xFactory->createInstance(pTable), orv::QUERY));
        // Plain pointers are enough to compare, since the document keeps the tables and no address
        // can be used again. Six different ones show that no two names share a table.
        aTables.insert(xTable.get());
    }
    EXPECT_EQ(aTables.size(), 6u);
    for (const char16_t* pResolver : {u"com.tav.quor.document.ImportEmbeddedObjectResolver",
                                      u"com.tav.quor.document.ExportEmbeddedObjectResolver"})
        EXPECT_TRUE(orv::Reference<document::XEmbeddedObjectResolver>(
                        xFactory->createInstance(pResolver), orv::QUERY)
                        .is())
            << str(pResolver);
    for (const char16_t* pResolver : {u"com.tav.quor.document.ImportGraphicObjectResolver",
                                      u"com.tav.quor.document.ExportGraphicObjectResolver"})
        EXPECT_TRUE(orv::Reference<document::XGraphicObjectResolver>(
                        xFactory->createInstance(pResolver), orv::QUERY)
                        .is())
            << str(pResolver);
    // A storage that is not the document's own, passed as a named argument. The import resolver
    // accepts it, while the export resolver below gives an empty result.
    const orv::Reference<embed::XStorage> xOther = storagekit::createStorageObject(
        QotZipStorage::CreateEmpty(), embed::ElementModes::READWRITE);
    EXPECT_TRUE(orv::Reference<document::XEmbeddedObjectResolver>(
                    xFactory->createInstanceWithArguments(
                        u"com.tav.quor.document.ImportEmbeddedObjectResolver",
                        {orv::Any(beans::NamedValue(u"Storage", orv::Any(xOther)))}),
                    orv::QUERY)
                    .is());
    EXPECT_FALSE(xFactory
                     ->createInstanceWithArguments(
                         u"com.tav.quor.document.ExportEmbeddedObjectResolver",
                         {orv::Any(beans::NamedValue(u"Storage", orv::Any(xOther)))})
                     .is());

    // The names of what the document makes itself, in their order: the drawing shapes, each a
    // report shape over the drawing layer's shape of it, then the document's own.
    std::vector<std::string> aServices;
    for (const OUString& r : xFactory->getAvailableServiceNames())
        aServices.push_back(str(r));
    // Counts the shape names at the front of the list. "Defaults" has the same prefix but belongs
    // to the document's own services, so the loop has to stop there by name.
    std::size_t nShapes = 0;
    while (nShapes < aServices.size() &&
           aServices[nShapes].rfind("com.tav.quor.drawing.", 0) == 0 &&
           aServices[nShapes] != "com.tav.quor.drawing.Defaults")
    {
        // The index moves on in the same step, so the continue below cannot bring the loop back to
        // the same name.
        const std::string& rName = aServices[nShapes++];
        SCOPED_TRACE(rName);
        if (rName == "com.tav.quor.drawing.OLE2Shape")
            continue; // a chart, made with its embedded object (EmbeddedObjectTest)
        const orv::Reference<report::XShape> xShape(
            xFactory->createInstance(OUString::fromUtf8(rName)), orv::QUERY);
        ASSERT_TRUE(xShape.is());
        const orv::Reference<lang::XServiceInfo> xInfo(xShape, orv::QUERY_THROW);
        // A shape answers to its drawing name as well as to the general report shape, and gives
        // the drawing name as its type.
        EXPECT_TRUE(xInfo->supportsService(OUString::fromUtf8(rName)));
        EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.report.Shape"));
        EXPECT_EQ(str(xShape->getShapeType()), rName);
    }
    // A lower bound and not an exact number, so a new shape in the drawing layer does not break
    // the test. The search for the rectangle makes sure that the names are the expected kind.
    EXPECT_GT(nShapes, 10u);
    EXPECT_NE(std::find(aServices.begin(), aServices.begin() + nShapes,
                        "com.tav.quor.drawing.RectangleShape"),
              aServices.begin() + nShapes);
    // What remains is the document's own part of the list, compared in full and in order at the
    // end of the test.
    aServices.erase(aServices.begin(), aServices.begin() + nShapes);
    // The drawing prefix alone does not make a shape; the rest of the name has to be known.
    EXPECT_THROW(xFactory->createInstance(u"com.tav.quor.drawing.NoSuchShape"),
                 orv::RuntimeException);
    // such a shape joins a section as a report shape
    const orv::Reference<drawing::XShape> xRectangle(
        xFactory->createInstance(u"com.tav.quor.drawing.RectangleShape"), orv::QUERY_THROW);
    xRectangle->setSize(awt::Size(1000, 400));
    const orv::Reference<drawing::XShapes> xDetail(m_xReport->getDetail(), orv::QUERY_THROW);
    xDetail->add(xRectangle);
    ASSERT_EQ(xDetail->getCount(), 1);
    // The section gives back the very object that was added, and the shape knows its section.
    EXPECT_TRUE(xDetail->getByIndex(0) == orv::Any(xRectangle));
    EXPECT_EQ(orv::Reference<report::XShape>(xRectangle, orv::QUERY_THROW)->getSection(),
              m_xReport->getDetail());
    xDetail->remove(xRectangle);
    EXPECT_EQ(xDetail->getCount(), 0);
    EXPECT_EQ(
        aServices,
        (std::vector<std::string>{
            "com.tav.quor.form.component.FixedText",
            "com.tav.quor.form.component.DatabaseImageControl", "com.tav.quor.style.PageStyle",
            "com.tav.quor.style.GraphicStyle", "com.tav.quor.style.FrameStyle",
            "com.tav.quor.drawing.Defaults", "com.tav.quor.document.ImportEmbeddedObjectResolver",
            "com.tav.quor.document.ExportEmbeddedObjectResolver",
            "com.tav.quor.document.ImportGraphicObjectResolver",
            "com.tav.quor.document.ExportGraphicObjectResolver", "com.tav.quor.xml.NamespaceMap",
            "com.tav.quor.document.Settings", "com.tav.quor.drawing.GradientTable",
            "com.tav.quor.drawing.HatchTable", "com.tav.quor.drawing.BitmapTable",
            "com.tav.quor.drawing.TransparencyGradientTable", "com.tav.quor.drawing.DashTable",
            "com.tav.quor.drawing.MarkerTable"}));
}

TEST_F(ReportStorageTest, TunnelReachesTheDefinitionAndItsDrawingModel)
{
    // Made with new instead of through the service manager, because the test compares the object's
    // address. The reference on the next line owns it.
    auto* pReport = new reportdesign::OReportDefinition(m_xContext);
    orv::Reference<report::XReportDefinition> xReport(pReport);
    // Not made by newReport, so it has to be put on the list for TearDown by hand.
    m_aReports.push_back(xReport);
    ASSERT_TRUE(pReport->getSdrModel());
    // The static function finds the definition behind an interface reference. A null reference
    // gives an empty model and no exception.
    EXPECT_EQ(reportdesign::OReportDefinition::getSdrModel(xReport), pReport->getSdrModel());
    EXPECT_FALSE(reportdesign::OReportDefinition::getSdrModel(nullptr));
    orv::Reference<lang::XOrvTunnel> xTunnel(xReport, orv::QUERY_THROW);
    // For its own id the definition answers with its address as a number.
    EXPECT_EQ(
        xTunnel->getSomething(reportdesign::OReportDefinition::getOrvTunnelImplementationId()),
        reinterpret_cast<sal_Int64>(pReport));
    // An id that is not the definition's own gives 0, which a caller can tell from an address.
    EXPECT_EQ(xTunnel->getSomething(orv::Sequence<sal_Int8>(16)), 0);
    orv::Reference<frame::XModule> xModule(xReport, orv::QUERY_THROW);
    EXPECT_EQ(str(xModule->getIdentifier()), "com.tav.quor.report.ReportDefinition");
}

TEST_F(ReportStorageTest, DefinitionMadeAsAShapeAnswersThroughItsShape)
{
    orv::Reference<drawing::XShape> xDrawing(new QvxShape(u"com.tav.quor.drawing.OLE2Shape"));
    xDrawing->setPosition(awt::Point(100, 200));
    // The shape is passed by reference and taken over, so xDrawing is empty afterwards. Whoever
    // still needs the shape has to go through the report.
    auto* pReport = new reportdesign::OReportDefinition(
        m_xContext,
        orv::Reference<lang::XMultiServiceFactory>(m_xContext->getServiceManager(), orv::QUERY),
        xDrawing);
    orv::Reference<report::XReportDefinition> xReport(pReport);
    m_aReports.push_back(xReport);
    EXPECT_FALSE(xDrawing.is()) << "the definition took the shape over";

    // From here on the report itself is the component, and its type and position come from the
    // shape inside it.
    orv::Reference<report::XReportComponent> xComponent(xReport, orv::QUERY_THROW);
    EXPECT_EQ(str(xComponent->getShapeType()), "com.tav.quor.drawing.OLE2Shape");
    EXPECT_EQ(xComponent->getPosition(), awt::Point(100, 200));
    // Size and position are one set of values seen through two interfaces: what is set on the
    // component is read from the report, and the other way round below.
    xComponent->setSize(awt::Size(3000, 4000));
    EXPECT_EQ(xReport->getWidth(), 3000);
    EXPECT_EQ(xReport->getHeight(), 4000);
    xReport->setPositionX(700);
    // Setting x alone keeps y: 100, 200 becomes 700, 200.
    EXPECT_EQ(xComponent->getPosition(), awt::Point(700, 200));

    orv::Reference<lang::XServiceInfo> xInfo(xReport, orv::QUERY_THROW);
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.report.ReportDefinition"));
    // The shape's services come first and the report's own name stands at the end.
    const auto aNames = xInfo->getSupportedServiceNames();
    EXPECT_EQ(str(aNames[aNames.getLength() - 1]), "com.tav.quor.report.ReportDefinition");
    EXPECT_FALSE(orv::Reference<beans::XPropertyState>(xReport, orv::QUERY).is())
        << "the shape's property state is not offered";
    EXPECT_FALSE(xComponent->getSection().is());
    // A null connection is refused with an exception; it does not serve to reset the connection.
    EXPECT_THROW(xReport->setActiveConnection(nullptr), lang::IllegalArgumentException);

    // The clone is a new definition with the same settings.
    xReport->setCommand(u"SELECT 1");
    orv::Reference<report::XReportDefinition> xClone(
        orv::Reference<util::XCloneable>(xReport, orv::QUERY_THROW)->createClone(),
        orv::QUERY_THROW);
    // The clone is an independent report, so it needs its own dispose.
    m_aReports.push_back(xClone);
    EXPECT_NE(xClone, xReport);
    EXPECT_EQ(str(xClone->getCommand()), "SELECT 1");
}

TEST_F(ReportStorageTest, ASubReportFromTheFactoryStandsOnAnEmbeddedObjectsShape)
{
    orv::Reference<lang::XMultiServiceFactory> xFactory(m_xReport, orv::QUERY_THROW);
    // This goes through the report's own factory and not the service manager, and that is why the
    // result stands on a shape, unlike a report from newReport.
    orv::Reference<report::XReportDefinition> xSub(
        xFactory->createInstance(u"com.tav.quor.report.ReportDefinition"), orv::QUERY_THROW);
    m_aReports.push_back(xSub);
    EXPECT_NE(xSub, m_xReport);
    orv::Reference<report::XReportComponent> xComponent(xSub, orv::QUERY_THROW);
    EXPECT_EQ(str(xComponent->getShapeType()), "com.tav.quor.drawing.OLE2Shape");
    orv::Reference<lang::XServiceInfo> xInfo(xSub, orv::QUERY_THROW);
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.report.ReportDefinition"));
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.drawing.OLE2Shape"));
    // Position and size set on the component must show in the sub-report, as for a definition that
    // was given its shape directly.
    xComponent->setPosition(awt::Point(500, 600));
    xComponent->setSize(awt::Size(4000, 2000));
    EXPECT_EQ(xSub->getPositionX(), 500);
    EXPECT_EQ(xSub->getHeight(), 2000);
    EXPECT_TRUE(xSub->getDetail().is()) << "a sub-report is a whole definition";

    // Its copy comes from the same factory, so it stands on a shape too, and carries copies of
    // the sections, their components and the groups.
    xSub->setReportHeaderOn(true);
    // The header has to be switched on before it can be asked for. The unusual height makes it
    // easy to see whether the copy has the same section settings.
    xSub->getReportHeader()->setHeight(1234);
    orv::Reference<drawing::XShapes>(xSub->getDetail(), orv::QUERY_THROW)
        ->add(orv::Reference<drawing::XShape>(
            xFactory->createInstance(u"com.tav.quor.report.Shape"), orv::QUERY_THROW));
    // The group is made by the groups object it is then inserted into, and it gets its expression
    // before that.
    const orv::Reference<report::XGroup> xGroup = xSub->getGroups()->createGroup();
    xGroup->setExpression(u"REGION");
    xSub->getGroups()->insertByIndex(0, orv::Any(xGroup));
    orv::Reference<report::XReportComponent> xClone(
        orv::Reference<util::XCloneable>(xSub, orv::QUERY_THROW)->createClone(), orv::QUERY_THROW);
    // The clone is read both as a component, for its type and size, and as a report, for its
    // sections and groups.
    const orv::Reference<report::XReportDefinition> xCloneReport(xClone, orv::QUERY_THROW);
    m_aReports.push_back(xCloneReport);
    EXPECT_EQ(str(xClone->getShapeType()), "com.tav.quor.drawing.OLE2Shape");
    EXPECT_EQ(xClone->getWidth(), 4000);
    ASSERT_TRUE(xCloneReport->getReportHeaderOn());
    EXPECT_EQ(xCloneReport->getReportHeader()->getHeight(), 1234);
    const orv::Reference<drawing::XShapes> xCopied(xCloneReport->getDetail(), orv::QUERY_THROW);
    ASSERT_EQ(xCopied->getCount(), 1);
    // A component of the copy is a new object. If both reports shared it, a change in one would
    // show in the other.
    EXPECT_NE(xCopied->getByIndex(0),
              orv::Reference<drawing::XShapes>(xSub->getDetail(), orv::QUERY_THROW)->getByIndex(0));
    // The index below is valid only if the group was copied, so the count is asserted and not
    // merely expected.
    ASSERT_EQ(xCloneReport->getGroups()->getCount(), 1);
    EXPECT_EQ(str(orv::Reference<report::XGroup>(xCloneReport->getGroups()->getByIndex(0),
                                                 orv::QUERY_THROW)
                      ->getExpression()),
              "REGION");
}

TEST_F(ReportStorageTest, WritingTheCurrentValueNotifiesAgain)
{
    // Lists the names of the changed properties in order, with repetitions, which is the point of
    // this test.
    class Changes : public cppo::WeakImplHelper<beans::XPropertyChangeListener>
    {
    public:
        void propertyChange(const beans::PropertyChangeEvent& e) override
        {
            names.push_back(str(e.PropertyName));
        }
        void disposing(const lang::EventObject&) override {}
        std::vector<std::string> names;
    };
    rtl::Reference<Changes> xChanges(new Changes);
    // Registered without naming a property, so one listener hears about changes to different
    // properties.
    m_xReport->addPropertyChangeListener(OUString(), xChanges.get());
    m_xReport->setCommand(u"SELECT 1");
    // The same text a second time: the value does not change, yet the listener is told again.
    m_xReport->setCommand(u"SELECT 1");
    m_xReport->setEscapeProcessing(true);
    // Position is handled as a whole, so setting x reports PositionX and PositionY. The four calls
    // therefore give five entries.
    m_xReport->setPositionX(0);
    EXPECT_EQ(xChanges->names, (std::vector<std::string>{"Command", "Command", "EscapeProcessing",
                                                         "PositionX", "PositionY"}));
    // The listener goes before the report is disposed in TearDown.
    m_xReport->removePropertyChangeListener(OUString(), xChanges.get());
}

// Store -----------------------------------------------------------------------------------------

TEST_F(ReportStorageTest, StoreWritesTheFourStreamsInOrderThroughTheirExporters)
{
    auto xStorage = memoryStorage();
    auto xStatus = rtl::Reference<StatusRecorder>(new StatusRecorder);
    storageDoc(m_xReport)->storeToStorage(
        xStorage,
        {arg(u"StatusIndicator", orv::Any(orv::Reference<task::XStatusIndicator>(xStatus.get())))});

    // Content comes last. The commit depends on it, as the test with the failing content exporter
    // shows.
    const std::pair<const char*, const char*> aExpected[] = {
        {"com.tav.quor.comp.report.XMLSettingsExporter", "settings.xml"},
        {"com.tav.quor.comp.report.XMLMetaExporter", "meta.xml"},
        {"com.tav.quor.comp.report.XMLStylesExporter", "styles.xml"},
        {"com.tav.quor.comp.report.ExportFilter", "content.xml"},
    };
    // Asserted, because the loop below reads the record by index.
    ASSERT_EQ(g_aRec.exports.size(), std::size(aExpected));
    for (std::size_t i = 0; i < std::size(aExpected); ++i)
    {
        const ExportCall& r = g_aRec.exports[i];
        EXPECT_EQ(r.service, aExpected[i].first);
        EXPECT_EQ(r.streamName, aExpected[i].second);
        // The exporters get their arguments in this order, and each of them gets all five. The
        // status indicator is there because this test passed one in.
        EXPECT_EQ(r.argumentKinds,
                  (std::vector<std::string>{"handler", "status", "info", "graphics", "objects"}));
        EXPECT_TRUE(r.sourceIsReport);
        // The text in the stream shows that the writer was connected to the stream named in the
        // arguments and not to another one.
        EXPECT_EQ(readStream(xStorage, OUString::fromUtf8(aExpected[i].second)),
                  std::string("written by ") + aExpected[i].first);
        // The stream is opened again for reading, now for its properties.
        orv::Reference<beans::XPropertySet> xStream(
            xStorage->openStreamElement(OUString::fromUtf8(aExpected[i].second),
                                        embed::ElementModes::READ),
            orv::QUERY_THROW);
        EXPECT_EQ(str(xStream->getPropertyValue(u"MediaType").get<OUString>()), "text/xml");
        EXPECT_FALSE(xStream->getPropertyValue(u"Compressed").get<bool>());
    }
    EXPECT_EQ(str(orv::Reference<beans::XPropertySet>(xStorage, orv::QUERY_THROW)
                      ->getPropertyValue(u"MediaType")
                      .get<OUString>()),
              "application/vnd.tav.xml.report");
    // The four exporters share one run of the indicator, with one start, one end and one range for
    // the whole store.
    EXPECT_EQ(xStatus->started, 1);
    EXPECT_EQ(xStatus->ended, 1);
    EXPECT_EQ(xStatus->range, 1000000);
}

TEST_F(ReportStorageTest, FailingContentExporterCommitsNothingAndRaisesNothing)
{
    g_aRec.failing = {"com.tav.quor.comp.report.ExportFilter"};
    {
        // The block gives up the storage before the file is looked for, so a commit on release
        // would be noticed too.
        auto xStorage = fileStorage("failed.odr", embed::ElementModes::READWRITE);
        EXPECT_NO_THROW(storageDoc(m_xReport)->storeToStorage(xStorage, {}));
        // The three exporters before it have run and succeeded; the content exporter fails as the
        // fourth.
        EXPECT_EQ(g_aRec.exports.size(), 4u);
    }
    EXPECT_FALSE(std::filesystem::exists(m_aDir + "/failed.odr"))
        << "without content the package is never committed";
}

TEST_F(ReportStorageTest, FailingSettingsExporterIsIgnored)
{
    g_aRec.failing = {"com.tav.quor.comp.report.XMLSettingsExporter"};
    {
        // Again the storage has to be gone before the file is opened a second time.
        auto xStorage = fileStorage("kept.odr", embed::ElementModes::READWRITE);
        storageDoc(m_xReport)->storeToStorage(xStorage, {});
    }
    ASSERT_TRUE(std::filesystem::exists(m_aDir + "/kept.odr"));
    auto xRead = fileStorage("kept.odr", embed::ElementModes::READ);
    // The failure of the settings does not stop the exporters after it, and the package is still
    // committed.
    EXPECT_EQ(readStream(xRead, u"content.xml"),
              "written by com.tav.quor.comp.report.ExportFilter");
    EXPECT_EQ(str(orv::Reference<beans::XPropertySet>(xRead, orv::QUERY_THROW)
                      ->getPropertyValue(u"MediaType")
                      .get<OUString>()),
              "application/vnd.tav.xml.report");
    // The zip tool reads what was committed.
    const std::string aCommand = "unzip -tq " + m_aDir + "/kept.odr >/dev/null";
    // The command returns 0 only if the archive test passes. The unzip program must be installed
    // on the machine that runs the tests.
    EXPECT_EQ(std::system(aCommand.c_str()), 0) << aCommand;
}

TEST_F(ReportStorageTest, StoringIntoTheDocumentStorageClearsTheModifiedFlag)
{
    auto xDoc = storageDoc(m_xReport);
    // The flag is set first, so that both results below mean something: it survives the first
    // store and is cleared by the second.
    modifiable(m_xReport)->setModified(true);
    xDoc->storeToStorage(memoryStorage(), {});
    EXPECT_TRUE(modifiable(m_xReport)->isModified()) << "another storage leaves the flag";
    // A new report has a document storage from the start, without being loaded or stored. It
    // already has the media type after the store elsewhere.
    ASSERT_TRUE(xDoc->getDocumentStorage().is());
    EXPECT_EQ(str(orv::Reference<beans::XPropertySet>(xDoc->getDocumentStorage(), orv::QUERY_THROW)
                      ->getPropertyValue(u"MediaType")
                      .get<OUString>()),
              "application/vnd.tav.xml.report");
    // Stored into its own storage, the document is saved, so it no longer counts as modified.
    xDoc->storeToStorage(xDoc->getDocumentStorage(), {});
    EXPECT_FALSE(modifiable(m_xReport)->isModified());
}

TEST_F(ReportStorageTest, NullStoragesAreRefused)
{
    auto xDoc = storageDoc(m_xReport);
    // Both calls are held to the same exception, so they run through one check.
    for (const auto& call :
         std::vector<std::function<void()>>{
             [&] { xDoc->storeToStorage(nullptr, {}); },
             [&] { xDoc->switchToStorage(nullptr); },
         })
    {
        try
        {
            call();
            // Reached only if the call did not throw.
            ADD_FAILURE() << "a null storage was taken";
        }
        catch (const lang::IllegalArgumentException& e)
        {
            // Positions are counted from 1 here: the storage is the first parameter of both
            // functions.
            EXPECT_EQ(e.ArgumentPosition, 1);
            EXPECT_FALSE(e.Message.isEmpty());
        }
    }
    // The null was refused before an exporter was called.
    EXPECT_TRUE(g_aRec.exports.empty());
}

// Load ------------------------------------------------------------------------------------------

TEST_F(ReportStorageTest, LoadFromURLOpensReadWriteAndImports)
{
    // The package is written by m_xReport and loaded by a second report, so nothing can be left
    // over from writing.
    writePackage("report.odr");
    auto xReport = newReport();
    orv::Reference<frame::XLoadable> xLoad(xReport, orv::QUERY_THROW);
    // The arguments are mixed on purpose: a source, one that sets a property, one that is an
    // object for the time of loading, and one that is simply kept. The checks below follow each of
    // them.
    xLoad->load({arg(u"URL", orv::Any(fileURL("report.odr"))),
                 arg(u"DocumentTitle", orv::Any(OUString(u"Sales"))),
                 arg(u"StatusIndicator",
                     orv::Any(orv::Reference<task::XStatusIndicator>(new StatusRecorder))),
                 arg(u"Hidden", orv::Any(true))});
    EXPECT_EQ(g_aRec.imports, 1);
    EXPECT_TRUE(g_aRec.importerSawTarget);
    // The text has gone the whole way: the content exporter wrote it into content.xml, and the
    // importer read it from the storage and set it as the command.
    EXPECT_EQ(str(xReport->getCommand()), "written by com.tav.quor.comp.report.ExportFilter");
    EXPECT_EQ(str(xReport->getCaption()), "Sales");

    // The filter gets the remaining arguments, then the storage.
    ASSERT_FALSE(g_aRec.importArguments.empty());
    // The order is fixed: the storage stands at the end of the list.
    EXPECT_EQ(str(g_aRec.importArguments.back().Name), "Storage");
    for (const auto& r : g_aRec.importArguments)
        EXPECT_NE(str(r.Name), "URL");
    // The URL is not an argument of the report, but the links in the package are relative to it.
    const auto itBase = std::find_if(g_aRec.importArguments.begin(), g_aRec.importArguments.end(),
                                     [](const auto& r) { return r.Name == u"DocumentBaseURL"; });
    // Asserted, since the next line reads through the iterator.
    ASSERT_NE(itBase, g_aRec.importArguments.end());
    EXPECT_EQ(itBase->Value, orv::Any(fileURL("report.odr")));
    // The filter gets as many entries in its descriptor as it got when it was initialized.
    EXPECT_EQ(g_aRec.importDescriptor.size(), g_aRec.importArguments.size());

    std::set<std::string> aArgNames;
    // Of the four arguments, the URL and the status indicator are not kept; the title stays
    // although it has also become the caption.
    for (const auto& r : orv::Reference<frame::XModel>(xReport, orv::QUERY_THROW)->getArgs())
        aArgNames.insert(str(r.Name));
    EXPECT_EQ(aArgNames, (std::set<std::string>{"DocumentTitle", "Hidden"}));

    // Opened for writing: the report stays editable.
    EXPECT_NO_THROW(modifiable(xReport)->setModified(true));
    // The names include plain streams, not just storages, so the four files of the package appear
    // here.
    orv::Reference<embed::XDocumentSubStorageSupplier> xSub(xReport, orv::QUERY_THROW);
    std::set<std::string> aElements;
    for (const auto& r : xSub->getDocumentSubStoragesNames())
        aElements.insert(str(r));
    EXPECT_EQ(aElements,
              (std::set<std::string>{"settings.xml", "meta.xml", "styles.xml", "content.xml"}));
}

TEST_F(ReportStorageTest, LoadFromAStreamFallsBackToReadOnly)
{
    writePackage("stream.odr");
    // The package is read into memory, so the stream below has no connection to the file.
    std::ifstream aFile(m_aDir + "/stream.odr", std::ios::binary);
    const std::string aBytes((std::istreambuf_iterator<char>(aFile)), {});
    // A storage over a stream refuses write access: read only is tried next.

    class Bytes : public cppo::WeakImplHelper<io::XInputStream>
    {
    public:
        explicit Bytes(std::string a) : m_a(std::move(a)) {}
        // Hands out the next n bytes, or what is left of them. With 10 bytes in all and 8 read, a
        // request for 5 gives 2; after that it gives 0 and an empty sequence, which a reader takes
        // as the end.
        sal_Int32 readBytes(orv::Sequence<sal_Int8>& r, sal_Int32 n) override
        {
            n = sal_Int32(std::min<std::size_t>(std::size_t(n), m_a.size() - m_nPos));
            r = orv::Sequence<sal_Int8>(reinterpret_cast<const sal_Int8*>(m_a.data() + m_nPos), n);
            m_nPos += std::size_t(n);
            return n;
        }
        // The data is in memory, so there is nothing to wait for and both ways of reading do the
        // same.
        sal_Int32 readSomeBytes(orv::Sequence<sal_Int8>& r, sal_Int32 n) override
        {
            return readBytes(r, n);
        }
        // Stops at the end of the data, which keeps the subtraction in readBytes and available
        // from going below zero.
        void skipBytes(sal_Int32 n) override
        {
            m_nPos = std::min(m_a.size(), m_nPos + std::size_t(n));
        }
        sal_Int32 available() override { return sal_Int32(m_a.size() - m_nPos); }
        void closeInput() override {}

    private:
        std::string m_a;
        // The next byte to read; it does not pass the size of the data.
        std::size_t m_nPos = 0;
    };

    auto xReport = newReport();
    // The URL names a file that does not exist. If it were used at all as a source, the load would
    // fail.
    orv::Reference<frame::XLoadable>(xReport, orv::QUERY_THROW)
        ->load({arg(u"InputStream", orv::Any(orv::Reference<io::XInputStream>(new Bytes(aBytes)))),
                arg(u"URL", orv::Any(OUString(u"file:///nowhere/at/all.odr")))});
    EXPECT_EQ(str(xReport->getCommand()), "written by com.tav.quor.comp.report.ExportFilter")
        << "the stream wins over the URL";
    // The fallback lets the report load but not change: setting the flag is vetoed, and the flag
    // stays false.
    EXPECT_THROW(modifiable(xReport)->setModified(true), beans::PropertyVetoException)
        << "a report read without write access is read only";
    EXPECT_FALSE(modifiable(xReport)->isModified());
}

TEST_F(ReportStorageTest, ReadOnlyLoadOpensForReadingOnly)
{
    writePackage("readonly.odr");
    auto xReport = newReport();
    // The source is given as FileName here, which is accepted in place of URL. The file itself can
    // be written to, so it is the ReadOnly argument that makes the report read only.
    orv::Reference<frame::XLoadable>(xReport, orv::QUERY_THROW)
        ->load({arg(u"FileName", orv::Any(fileURL("readonly.odr"))),
                arg(u"ReadOnly", orv::Any(true))});
    EXPECT_EQ(g_aRec.imports, 1);
    // The same veto as after the fallback from a stream.
    EXPECT_THROW(modifiable(xReport)->setModified(true), beans::PropertyVetoException);
}

TEST_F(ReportStorageTest, LoadRefusesMissingSourcesAndReportsStorageErrors)
{
    // One report serves for the three attempts, so a failed load must leave it fit for the next
    // one.
    auto xLoad = orv::Reference<frame::XLoadable>(newReport(), orv::QUERY_THROW);
    try
    {
        // An empty URL counts as no source, and the message is the one for a missing source.
        xLoad->load({arg(u"URL", orv::Any(OUString()))});
        ADD_FAILURE() << "loaded without a source";
    }
    catch (const lang::IllegalArgumentException& e)
    {
        EXPECT_EQ(str(e.Message), "No input source (URL or InputStream) found.");
        EXPECT_EQ(e.ArgumentPosition, 1);
    }
    try
    {
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before the load opens it.
        std::ofstream(m_aDir + "/broken.odr") << "no package at all";
        xLoad->load({arg(u"URL", orv::Any(fileURL("broken.odr")))});
        ADD_FAILURE() << "loaded bytes that are no package";
    }
    catch (const lang::WrappedTargetException& e)
    {
        // The text is compared as it stands, spelling included. The original error travels inside
        // the exception, as the next line checks.
        EXPECT_EQ(str(e.Message), "An error occured while creating the document storage.");
        EXPECT_TRUE(e.TargetException.hasValue());
    }
    // A FIFO named as the report is refused at once, not waited on for a writer.
    ASSERT_EQ(::mkfifo((m_aDir + "/pipe.odr").c_str(), 0600), 0);
    // Opening a FIFO for reading normally blocks until somebody writes to it, so without an early
    // refusal the test would hang here instead of failing.
    EXPECT_THROW(xLoad->load({arg(u"URL", orv::Any(fileURL("pipe.odr")))}),
                 lang::WrappedTargetException);
    // None of the three attempts got as far as the import filter.
    EXPECT_EQ(g_aRec.imports, 0);
}

TEST_F(ReportStorageTest, AttachResourceTakesTheArgumentsAndKeepsNoURL)
{
    auto xModel = orv::Reference<frame::XModel>(m_xReport, orv::QUERY_THROW);
    // Four arguments: the title is used for the caption and kept, the model and the interaction
    // handler are dropped, and an unknown one is kept as it is.
    EXPECT_TRUE(xModel->attachResource(
        u"file:///somewhere.odr",
        {arg(u"DocumentTitle", orv::Any(OUString(u"Title"))),
         arg(u"Model", orv::Any(orv::Reference<orv::XInterface>(xModel))),
         arg(u"InteractionHandler", orv::Any(sal_Int32(1))), arg(u"Kept", orv::Any(true))}));
    EXPECT_EQ(str(m_xReport->getCaption()), "Title");
    // The call succeeds, but the URL passed to it is not remembered.
    EXPECT_TRUE(xModel->getURL().isEmpty());
    const auto aArgs = xModel->getArgs();
    ASSERT_EQ(aArgs.getLength(), 2);
    // The remaining arguments keep their order.
    EXPECT_EQ(str(aArgs[0].Name), "DocumentTitle");
    EXPECT_EQ(str(aArgs[1].Name), "Kept");
}

TEST_F(ReportStorageTest, SwitchToStorageTellsEveryListenerOnce)
{
    auto xDoc = storageDoc(m_xReport);
    // Two listeners, so that telling just the first one would be noticed.
    rtl::Reference<StorageChangeRecorder> xRec1(new StorageChangeRecorder);
    rtl::Reference<StorageChangeRecorder> xRec2(new StorageChangeRecorder);
    xDoc->addStorageChangeListener(xRec1.get());
    xDoc->addStorageChangeListener(xRec2.get());
    auto xStorage = memoryStorage();
    xDoc->switchToStorage(xStorage);
    EXPECT_EQ(xDoc->getDocumentStorage(), xStorage);
    // Exactly one notice each, for one switch. The size is asserted because the stored entry is
    // read below.
    ASSERT_EQ(xRec1->storages.size(), 1u);
    ASSERT_EQ(xRec2->storages.size(), 1u);
    EXPECT_EQ(xRec1->storages[0], xStorage);
    // The report takes its write access from the new storage.
    EXPECT_NO_THROW(modifiable(m_xReport)->setModified(true)) << "a memory storage is writable";
}

TEST_F(ReportStorageTest, SubStoragesAndTheVisualAreaOfTheDocument)
{
    auto xDoc = storageDoc(m_xReport);
    auto xStorage = memoryStorage();
    // A fresh storage, so that the list of names starts out empty.
    xDoc->switchToStorage(xStorage);
    orv::Reference<embed::XDocumentSubStorageSupplier> xSub(m_xReport, orv::QUERY_THROW);
    EXPECT_EQ(xSub->getDocumentSubStoragesNames().getLength(), 0);
    // Opening with write access creates the sub-storage if it is not there yet.
    auto xPictures = xSub->getDocumentSubStorage(u"Pictures", embed::ElementModes::READWRITE);
    ASSERT_TRUE(xPictures.is());
    // Asked of the storage itself: the report works on the storage it was given, not on a copy.
    EXPECT_TRUE(xStorage->isStorageElement(u"Pictures"));
    ASSERT_EQ(xSub->getDocumentSubStoragesNames().getLength(), 1);

    orv::Reference<embed::XVisualObject> xVisual(m_xReport, orv::QUERY_THROW);
    // The size is 0 by 0 until somebody sets it.
    EXPECT_EQ(xVisual->getVisualAreaSize(1), awt::Size(0, 0));
    // Set for aspect 4 and read for aspect 1, so the aspect makes no difference.
    xVisual->setVisualAreaSize(4, awt::Size(1000, 2000));
    EXPECT_EQ(xVisual->getVisualAreaSize(1), awt::Size(1000, 2000)) << "one size for all aspects";
    EXPECT_EQ(xVisual->getMapUnit(1), 0);
    // There is no preview picture, and the report says so with an empty value rather than an
    // exception.
    EXPECT_FALSE(xVisual->getPreferredVisualRepresentation(1).Data.hasValue());
}

// Document services -----------------------------------------------------------------------------

TEST_F(ReportStorageTest, ControllersConnectDisconnectAndBecomeCurrent)
{
    auto xModel = orv::Reference<frame::XModel>(m_xReport, orv::QUERY_THROW);
    orv::Reference<frame::XController> xA(new TestController), xB(new TestController);
    xModel->connectController(xA);
    // Only a connected controller can become the current one.
    EXPECT_THROW(xModel->setCurrentController(xB), container::NoSuchElementException);
    // Connecting does not make a controller current, and the refused call has changed nothing.
    EXPECT_FALSE(xModel->getCurrentController().is());
    xModel->connectController(xB);
    xModel->setCurrentController(xB);
    EXPECT_EQ(xModel->getCurrentController(), xB);
    xModel->disconnectController(xB);
    EXPECT_FALSE(xModel->getCurrentController().is()) << "the current one went";
    // Disconnecting a controller that is no longer connected is allowed and does nothing.
    xModel->disconnectController(xB);
    EXPECT_THROW(xModel->setCurrentController(xB), container::NoSuchElementException);
    // The first controller is still connected, so it can take over; the second one going did not
    // affect it.
    xModel->setCurrentController(xA);
    EXPECT_FALSE(xModel->getCurrentSelection().is());
}

TEST_F(ReportStorageTest, ModifiedFlagIsToldOncePerChange)
{
    rtl::Reference<EventRecorder> xRec(new EventRecorder);
    modifiable(m_xReport)->addModifyListener(xRec.get());
    // The same recorder listens on both broadcasters, so their notices land in one list and their
    // order can be compared.
    orv::Reference<document::XEventBroadcaster>(m_xReport, orv::QUERY_THROW)
        ->addEventListener(orv::Reference<document::XEventListener>(xRec.get()));
    modifiable(m_xReport)->setModified(true);
    // The flag is already set, so this call is silent.
    modifiable(m_xReport)->setModified(true);
    // Modify listeners are told before the document event goes out.
    EXPECT_EQ(xRec->events, (std::vector<std::string>{"modified", "OnModifyChanged"}));
    modifiable(m_xReport)->setModified(false);
    // Clearing the flag is a change as well and adds the same pair: 2 + 2 = 4.
    EXPECT_EQ(xRec->events.size(), 4u);
}

TEST_F(ReportStorageTest, CloseAsksListenersClosesFramesAndDisposes)
{
    auto xCloseable = orv::Reference<util::XCloseable>(m_xReport, orv::QUERY_THROW);
    rtl::Reference<EventRecorder> xRec(new EventRecorder);
    xCloseable->addCloseListener(xRec.get());
    orv::Reference<document::XEventBroadcaster>(m_xReport, orv::QUERY_THROW)
        ->addEventListener(orv::Reference<document::XEventListener>(xRec.get()));
    rtl::Reference<TestFrame> xFrame(new TestFrame);
    // The report owns this controller through its reference; the test keeps just the frame behind
    // it, to count its closing.
    orv::Reference<frame::XModel>(m_xReport, orv::QUERY_THROW)
        ->connectController(new TestController(xFrame.get()));

    // First a refused close. The listener's veto has to reach the caller, with no frame closed and
    // the report still in working order.
    xRec->veto = true;
    EXPECT_THROW(xCloseable->close(true), util::CloseVetoException);
    EXPECT_EQ(xFrame->closed, 0);
    EXPECT_NO_THROW(m_xReport->setCommand(u"still usable"));

    // The same listener now agrees. The log is emptied, since the refused attempt has left an
    // entry in it.
    xRec->veto = false;
    xRec->events.clear();
    xCloseable->close(true);
    EXPECT_EQ(xFrame->closed, 1);
    // The order is the contract: ask first, then announce the closing, and send the unload event
    // last.
    EXPECT_EQ(xRec->events,
              (std::vector<std::string>{"queryClosing", "notifyClosing", "OnUnload"}));
    // Closing has disposed the report, so its functions now throw.
    EXPECT_THROW(orv::Reference<style::XStyleFamiliesSupplier>(m_xReport, orv::QUERY_THROW)
                     ->getStyleFamilies(),
                 lang::DisposedException);
}

// The view data of one view, reduced to a single entry whose name serves as a mark to recognise it
// by.
orv::Sequence<beans::PropertyValue> viewEntry(const char16_t* pName, sal_Int32 nValue)
{
    return {arg(pName, orv::Any(nValue))};
}

// Reads that mark back. A value that is no property list, or an empty list, gives "?", so a
// comparison fails with a readable text.
std::string viewName(const orv::Any& rData)
{
    orv::Sequence<beans::PropertyValue> aValues;
    return (rData >>= aValues) && aValues.getLength() ? str(aValues[0].Name) : "?";
}

TEST_F(ReportStorageTest, AConnectingControllerRestoresTheLastViewData)
{
    auto xModel = orv::Reference<frame::XModel>(m_xReport, orv::QUERY_THROW);
    auto xViews = orv::Reference<document::XViewDataSupplier>(m_xReport, orv::QUERY_THROW);
    // Held as TestController and not as an interface, so that the test can read the restored list.
    rtl::Reference<TestController> xBefore(new TestController);
    xModel->connectController(xBefore.get());
    EXPECT_TRUE(xBefore->restored.empty()) << "no view data: nothing to restore";

    // The real container of the document services, which the report accepts as its view data.
    orv::Reference<container::XIndexContainer> xData(
        m_xContext->getServiceManager()->createInstanceWithContext(
            u"com.tav.quor.document.IndexedPropertyValues", m_xContext),
        orv::QUERY_THROW);
    xViews->setViewData(xData);
    rtl::Reference<TestController> xEmpty(new TestController);
    xModel->connectController(xEmpty.get());
    EXPECT_TRUE(xEmpty->restored.empty()) << "empty view data: nothing to restore";

    // Appended one after the other, so "third" is the last entry.
    for (const char16_t* pName : {u"first", u"second", u"third"})
        xData->insertByIndex(xData->getCount(), orv::Any(viewEntry(pName, 1)));
    rtl::Reference<TestController> xNew(new TestController);
    xModel->connectController(xNew.get());
    // Just one of the three entries is handed to the new controller, and it is the last.
    ASSERT_EQ(xNew->restored.size(), 1u);
    EXPECT_EQ(viewName(xNew->restored[0]), "third");
    // The report gives back the container that was set and not a copy, so entries added to it
    // afterwards count too.
    EXPECT_EQ(xViews->getViewData(), orv::Reference<container::XIndexAccess>(xData));
    // The container takes property value lists only.
    EXPECT_THROW(xData->insertByIndex(0, orv::Any(sal_Int32(5))), lang::IllegalArgumentException);
    // The container has three entries, so index 9 lies beyond its end. Inserting there does not
    // fill the gap.
    EXPECT_THROW(xData->insertByIndex(9, orv::Any(viewEntry(u"x", 1))),
                 lang::IndexOutOfBoundsException);
}

TEST_F(ReportStorageTest, ViewDataIsCollectedFromTheControllersOnce)
{
    auto xModel = orv::Reference<frame::XModel>(m_xReport, orv::QUERY_THROW);
    rtl::Reference<TestController> xA(new TestController), xB(new TestController),
        xC(new TestController);
    // Each controller has its own mark, so the entries can be traced back to it.
    xA->viewData <<= viewEntry(u"A", 1);
    xB->viewData <<= viewEntry(u"B", 2);
    xC->viewData <<= viewEntry(u"C", 3);
    xModel->connectController(xA.get());
    xModel->connectController(xB.get());
    auto xViews = orv::Reference<document::XViewDataSupplier>(m_xReport, orv::QUERY_THROW);
    // No view data was set, so this first request makes it by asking the two connected
    // controllers, in the order they were connected. The third one is connected later on purpose.
    const orv::Reference<container::XIndexAccess> xData = xViews->getViewData();
    ASSERT_TRUE(xData.is());
    ASSERT_EQ(xData->getCount(), 2);
    EXPECT_EQ(viewName(xData->getByIndex(0)), "A");
    EXPECT_EQ(viewName(xData->getByIndex(1)), "B");
    xModel->connectController(xC.get());
    // The new controller gets the last collected entry, that of the second controller. The at call
    // throws if nothing was restored.
    EXPECT_EQ(viewName(xC->restored.at(0)), "B") << "the last stored entry";
    EXPECT_EQ(xViews->getViewData(), xData);
    // The third controller's own data is not added: the container stays as it was first made.
    EXPECT_EQ(xData->getCount(), 2) << "collected once, not again";
}

TEST_F(ReportStorageTest, DocumentPropertiesAndTheUIConfigurationAreMadeOnceAndKept)
{
    auto xSupplier =
        orv::Reference<document::XDocumentPropertiesSupplier>(m_xReport, orv::QUERY_THROW);
    const orv::Reference<document::XDocumentProperties> xProps = xSupplier->getDocumentProperties();
    ASSERT_TRUE(xProps.is());
    // A second request gives the same object, so what a caller changes in it stays with the
    // report.
    EXPECT_EQ(xSupplier->getDocumentProperties(), xProps);
    EXPECT_TRUE(xProps->getTitle().isEmpty());
    EXPECT_NE(xSupplier->getDocumentProperties(),
              orv::Reference<document::XDocumentPropertiesSupplier>(newReport(), orv::QUERY_THROW)
                  ->getDocumentProperties())
        << "every report has its own";

    auto xUISupplier =
        orv::Reference<ui::XUIConfigurationManagerSupplier>(m_xReport, orv::QUERY_THROW);
    const orv::Reference<ui::XUIConfigurationManager> xManager =
        xUISupplier->getUIConfigurationManager();
    ASSERT_TRUE(xManager.is());
    EXPECT_EQ(xUISupplier->getUIConfigurationManager(), xManager);
    // The manager comes with a storage already set and does not wait for one from the caller.
    EXPECT_TRUE(
        orv::Reference<ui::XUIConfigurationStorage>(xManager, orv::QUERY_THROW)->hasStorage());
    // A well-formed resource name without settings gives false, while a name of another form is
    // refused with an exception.
    EXPECT_FALSE(xManager->hasSettings(u"private:resource/menubar/menubar"));
    EXPECT_THROW(xManager->hasSettings(u"menubar"), lang::IllegalArgumentException);

    // Both objects have been made by now. The report must refuse to hand them out after its
    // disposal all the same.
    orv::Reference<lang::XComponent>(m_xReport, orv::QUERY_THROW)->dispose();
    EXPECT_THROW(xSupplier->getDocumentProperties(), lang::DisposedException);
    EXPECT_THROW(xUISupplier->getUIConfigurationManager(), lang::DisposedException);
}

// Lists the titles it is told about, so a test can see both their number and their text.
class TitleRecorder : public cppo::WeakImplHelper<frame::XTitleChangeListener>
{
public:
    void titleChanged(const frame::TitleChangedEvent& e) override
    {
        titles.push_back(str(e.Title));
    }
    void disposing(const lang::EventObject&) override {}
    std::vector<std::string> titles;
};

TEST_F(ReportStorageTest, UntitledReportsAreNumberedByTheDesktop)
{
    auto title = [](const orv::Reference<report::XReportDefinition>& x)
    { return orv::Reference<frame::XTitle>(x, orv::QUERY_THROW); };
    // The test does not rely on the number being 1. It reads the first number and expects the
    // others in relation to it.
    const std::string aFirst = str(title(m_xReport)->getTitle());
    ASSERT_EQ(aFirst.rfind("Untitled ", 0), 0u) << aFirst;
    // "Untitled " is 9 characters long, so the number starts at position 9: "Untitled 3" gives 3.
    const int nFirst = std::stoi(aFirst.substr(9));
    auto xSecond = newReport();
    // Asking for the title is what takes a number. The second report gets the next one, since the
    // first still holds its own.
    EXPECT_EQ(str(title(xSecond)->getTitle()), "Untitled " + std::to_string(nFirst + 1));
    EXPECT_EQ(str(title(m_xReport)->getTitle()), aFirst) << "a report keeps its number";

    // A disposed report gives its number back to the next one.
    orv::Reference<lang::XComponent>(m_xReport, orv::QUERY_THROW)->dispose();
    EXPECT_THROW(title(m_xReport)->getTitle(), lang::DisposedException);
    // The freed number goes out again before a higher one. With 1 and 2 in use and 1 given back,
    // the new report is number 1 and not 3.
    EXPECT_EQ(str(title(newReport())->getTitle()), aFirst);

    rtl::Reference<TitleRecorder> xRec(new TitleRecorder);
    orv::Reference<frame::XTitleChangeBroadcaster>(xSecond, orv::QUERY_THROW)
        ->addTitleChangeListener(xRec.get());
    // A title set by hand takes the place of the numbered one, and the listener is told once with
    // the new text.
    title(xSecond)->setTitle(u"Sales");
    EXPECT_EQ(str(title(xSecond)->getTitle()), "Sales");
    EXPECT_EQ(xRec->titles, std::vector<std::string>{"Sales"});
}

TEST_F(ReportStorageTest, TheReportNumbersItsOwnControllers)
{
    auto xNumbers = orv::Reference<frame::XUntitledNumbers>(m_xReport, orv::QUERY_THROW);
    // This prefix goes between a title and the number of a view of the same report.
    EXPECT_EQ(str(xNumbers->getUntitledPrefix()), " : ");
    orv::Reference<frame::XController> xA(new TestController), xB(new TestController);
    // Numbers start at 1 and belong to the component they were leased for.
    EXPECT_EQ(xNumbers->leaseNumber(xA), 1);
    EXPECT_EQ(xNumbers->leaseNumber(xB), 2);
    xNumbers->releaseNumberForComponent(xA);
    // The second controller already has a number, so it gets the same one again, although the
    // lower 1 is free.
    EXPECT_EQ(xNumbers->leaseNumber(xB), 2);
    // The first controller gave up its number and takes the lowest free one, which is 1 again.
    EXPECT_EQ(xNumbers->leaseNumber(xA), 1);
    // Leased numbers start at 1, so 0 cannot be given back and is refused as an argument.
    EXPECT_THROW(xNumbers->releaseNumber(0), lang::IllegalArgumentException);
}
} // namespace reportstoragetest
} // namespace
