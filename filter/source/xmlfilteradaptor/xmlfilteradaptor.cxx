// The XML filter adaptor: an import or export filter that joins three services named in the
// filter's configuration: a converter between a foreign format and XML events, and the XML
// import or export service of the document.

#include <cppo/exception.hxx>
#include <office/componentlibrary.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/document/XExporter.hxx>
#include <com/tav/quor/document/XFilter.hxx>
#include <com/tav/quor/document/XImporter.hxx>
#include <com/tav/quor/frame/XConfigManager.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/style/XStyleFamiliesSupplier.hxx>
#include <com/tav/quor/style/XStyleLoader.hxx>
#include <com/tav/quor/task/XStatusIndicator.hxx>
#include <com/tav/quor/xml/XExportFilter.hxx>
#include <com/tav/quor/xml/XImportFilter.hxx>
#include <com/tav/quor/xml/sax/XDocumentHandler.hxx>
#include <cppo/factory.hxx>
#include <cppo/silentproperties.hxx>
#include <cppo/implbase.hxx>
#include <cppo/supportsservice.hxx>
#include <osl/mutex.hxx>

#include <map>
#include <utility>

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

namespace xmlfilteradaptor
{
namespace
{

// Runs an import or export by creating the services named in the user data and handing them to one
// another. The configuration comes first through initialize(), then the document, whose setter
// also picks the direction that filter() takes. On import the document's XML service is made
// first, since the converter is given it as its handler; on export the converter comes first,
// since the XML export service takes it as an argument. A service that cannot be made, or a
// converter that answers false, ends the run with false, and a started status indicator is ended
// on those paths too.
cppo::ModuleCount g_moduleCount;

constexpr char16_t IMPORT_TEXT[] = u"\u88c5\u5165UOF\u6587\u6863 \uff1a";
constexpr char16_t EXPORT_TEXT[] = u"\u8f93\u51faUOF\u6587\u6863 \uff1a";
// A step added to importDocument() or exportDocument() has to report a value within its range.
constexpr sal_Int32 IMPORT_RANGE = 4;
constexpr sal_Int32 EXPORT_RANGE = 3;

// Used by the component table and by getImplementationName(), so that both give the same name.
OUString implementationName()
{
    return u"com.tav.quor.comp.Writer.XmlFilterAdaptor";
}

orv::Sequence<OUString> serviceNames()
{
    static const orv::Sequence<OUString> s_aNames = []
    {
        osl::MutexGuard aGuard(osl::Mutex::getGlobalMutex());
        return orv::Sequence<OUString>{OUString(u"com.tav.quor.document.ExportFilter"),
                                       OUString(u"com.tav.quor.document.ImportFilter")};
    }();
    return s_aNames;
}

// The information handed to the XML services: a fixed set of properties that may be void.
class InfoPropertySet : public cppo::SilentProperties<cppo::WeakImplHelper1<beans::XPropertySet>>
{
public:
    explicit InfoPropertySet(std::map<OUString, orv::Any> aValues) : m_aValues(std::move(aValues))
    {
    }

    // Gives no list of the properties; a reader has to ask for a name and be ready for the
    // exception.
    orv::Reference<beans::XPropertySetInfo> SAL_CALL getPropertySetInfo() override { return {}; }
    void SAL_CALL setPropertyValue(const OUString& rName, const orv::Any& rValue) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        // Replaces values only: a name the constructor was not given raises in find() and is not
        // added.
        find(rName)->second = rValue;
    }
    orv::Any SAL_CALL getPropertyValue(const OUString& rName) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        return find(rName)->second;
    }

private:
    // Call with m_aMutex held, and keep it until the iterator has been used.
    std::map<OUString, orv::Any>::iterator find(const OUString& rName)
    {
        auto it = m_aValues.find(rName);
        if (it == m_aValues.end())
            throw beans::UnknownPropertyException(rName, *this);
        return it;
    }

    osl::Mutex m_aMutex;
    std::map<OUString, orv::Any> m_aValues;
};

// Ends the status indicator, when there is one, however the step leaves.
class StatusGuard
{
public:
    // An empty xStatus is allowed: start, value and end then do nothing, so the steps need not
    // test for an indicator.
    StatusGuard(orv::Reference<task::XStatusIndicator> xStatus, const OUString& rText,
                sal_Int32 nRange)
        : m_xStatus(std::move(xStatus))
    {
        if (m_xStatus.is())
            m_xStatus->start(rText, nRange);
    }
    ~StatusGuard()
    {
        if (!m_xStatus.is())
            return;
        try
        {
            m_xStatus->end();
        }
        catch (const orv::Exception&)
        {
            // A destructor throws nothing, and an indicator that cannot end has nothing to show.
            cppo::logDroppedException();
        }
    }
    void value(sal_Int32 n)
    {
        if (m_xStatus.is())
            m_xStatus->setValue(n);
    }

private:
    orv::Reference<task::XStatusIndicator> m_xStatus;
};

class XmlFilterAdaptor
    : public cppo::WeakImplHelper5<document::XFilter, document::XExporter, document::XImporter,
                                   lang::XInitialization, lang::XServiceInfo>
{
public:
    explicit XmlFilterAdaptor(orv::Reference<orv::XComponentContext> xContext)
        : m_xContext(std::move(xContext))
    {
    }

    // The setter called last decides; with neither called, m_bExport is still false and the import
    // runs.
    bool SAL_CALL filter(const orv::Sequence<beans::PropertyValue>& rDescriptor) override
    {
        return m_bExport ? exportDocument(rDescriptor) : importDocument(rDescriptor);
    }
    // Has no effect: a running import or export goes on to its own end.
    void SAL_CALL cancel() override {}

    void SAL_CALL setSourceDocument(const orv::Reference<lang::XComponent>& xDocument) override
    {
        m_xDocument = xDocument;
        m_bExport = true;
    }
    void SAL_CALL setTargetDocument(const orv::Reference<lang::XComponent>& xDocument) override
    {
        m_xDocument = xDocument;
        m_bExport = false;
    }

    // Reads the first argument alone. When it is missing or no property sequence, the earlier
    // configuration stays in force.
    void SAL_CALL initialize(const orv::Sequence<orv::Any>& rArguments) override
    {
        orv::Sequence<beans::PropertyValue> aConfiguration;
        if (rArguments.getLength() == 0 || !(rArguments[0] >>= aConfiguration))
            return;
        // Cleared first, so that a property absent from the new configuration does not keep its
        // old value: one without TemplateName loads no styles.
        m_aUserData = {};
        m_aTemplateName = OUString();
        for (const beans::PropertyValue& r : aConfiguration)
        {
            if (r.Name == u"UserData")
                r.Value >>= m_aUserData;
            else if (r.Name == u"TemplateName")
                r.Value >>= m_aTemplateName;
        }
    }

    OUString SAL_CALL getImplementationName() override { return implementationName(); }
    bool SAL_CALL supportsService(const OUString& rServiceName) override
    {
        return cppo::supportsService(this, rServiceName);
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override { return serviceNames(); }

private:
    bool importDocument(const orv::Sequence<beans::PropertyValue>& rDescriptor);
    bool exportDocument(const orv::Sequence<beans::PropertyValue>& rDescriptor);
    void loadTemplateStyles();
    orv::Reference<orv::XInterface> create(const OUString& rService,
                                           const orv::Sequence<orv::Any>& rArguments = {});

    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<lang::XComponent> m_xDocument;
    // Read by position: 0 is the converter, 2 the import service, 3 the export service and 6 the
    // pretty printing flag. The whole sequence also goes to the converter.
    orv::Sequence<OUString> m_aUserData;
    // Starts as configured; loadTemplateStyles() overwrites a relative name with the joined URL.
    OUString m_aTemplateName;
    bool m_bExport = false;
};

// The status indicator and the base URI (the URL without its fragment, left encoded).
void readDescriptor(const orv::Sequence<beans::PropertyValue>& rDescriptor,
                    orv::Reference<task::XStatusIndicator>& rStatus, OUString& rBaseURI)
{
    // The outputs keep what the caller put in when a property is missing, so without a URL the
    // base URI stays empty.
    for (const beans::PropertyValue& r : rDescriptor)
    {
        if (r.Name == u"StatusIndicator")
            r.Value >>= rStatus;
        else if (r.Name == u"URL" && (r.Value >>= rBaseURI))
        {
            const sal_Int32 nHash = rBaseURI.indexOf(u'#');
            if (nHash >= 0)
                rBaseURI = rBaseURI.copy(0, nHash);
        }
    }
}

orv::Reference<orv::XInterface> XmlFilterAdaptor::create(const OUString& rService,
                                                         const orv::Sequence<orv::Any>& rArguments)
{
    // A service that raises while being made counts as one that cannot be made.
    try
    {
        return m_xContext->getServiceManager()->createInstanceWithArgumentsAndContext(
            rService, rArguments, m_xContext);
    }
    catch (const orv::Exception&)
    {
        // The caller gets an empty reference, its query for an interface then gives an empty one
        // too, and its is() test ends the run.
        cppo::logDroppedException();
        return {};
    }
}

void XmlFilterAdaptor::loadTemplateStyles()
{
    orv::Reference<style::XStyleFamiliesSupplier> xSupplier(m_xDocument, orv::QUERY);
    // A document without style families, or below without a loader, is no failure: the import goes
    // on without the template.
    if (!xSupplier.is())
        return;
    orv::Reference<style::XStyleLoader> xLoader(xSupplier->getStyleFamilies(), orv::QUERY);
    if (!xLoader.is())
        return;
    const orv::Sequence<beans::PropertyValue> aOptions = xLoader->getStyleLoaderOptions();
    if (m_aTemplateName.indexOf(u"file:") < 0)
    {
        orv::Reference<frame::XConfigManager> xConfig(
            create(u"com.tav.quor.config.SpecialConfigManager"), orv::QUERY);
        // Without the configuration service the name goes to the loader as configured.
        if (xConfig.is())
            m_aTemplateName = xConfig->substituteVariables(u"$(progurl)") + u"/" + m_aTemplateName;
    }
    xLoader->loadStylesFromURL(m_aTemplateName, aOptions);
}

bool XmlFilterAdaptor::importDocument(const orv::Sequence<beans::PropertyValue>& rDescriptor)
{
    // Index 2 is the highest one read here. Tested before the guard exists, so a short
    // configuration leaves the indicator untouched.
    if (m_aUserData.getLength() < 3)
        return false;
    orv::Reference<task::XStatusIndicator> xStatus;
    OUString aBaseURI;
    readDescriptor(rDescriptor, xStatus, aBaseURI);
    // Lives to the end of the function, so each return below also ends the indicator.
    StatusGuard aStatus(xStatus, IMPORT_TEXT, IMPORT_RANGE);

    orv::Reference<beans::XPropertySet> xInfo(
        new InfoPropertySet({{u"BaseURI", orv::Any(aBaseURI)}}));
    orv::Reference<xml::sax::XDocumentHandler> xHandler(create(m_aUserData[2], {orv::Any(xInfo)}),
                                                        orv::QUERY);
    // Queried from the handler, so the one test below covers a service that was not made, one that
    // takes no XML events and one that is no importer.
    orv::Reference<document::XImporter> xImporter(xHandler, orv::QUERY);
    if (!xImporter.is())
        return false;
    // The document has to be in place before the converter gets the handler and can send events to
    // it.
    xImporter->setTargetDocument(m_xDocument);
    aStatus.value(0);

    orv::Reference<xml::XImportFilter> xConverter(create(m_aUserData[0]), orv::QUERY);
    if (!xConverter.is())
        return false;
    aStatus.value(1);

    // Comes before the conversion, so the template's styles are in the document when the content
    // arrives. Step 2 is reported with or without a template.
    if (!m_aTemplateName.isEmpty())
        loadTemplateStyles();
    aStatus.value(2);

    try
    {
        // The converter reads the source from the same descriptor that filter() was given.
        if (!xConverter->importer(rDescriptor, xHandler, m_aUserData))
            return false;
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
        return false;
    }
    aStatus.value(3);
    return true;
}

bool XmlFilterAdaptor::exportDocument(const orv::Sequence<beans::PropertyValue>& rDescriptor)
{
    // Index 3, the export service, must exist; the flag at index 6 is optional.
    if (m_aUserData.getLength() < 4)
        return false;
    orv::Reference<task::XStatusIndicator> xStatus;
    OUString aBaseURI;
    readDescriptor(rDescriptor, xStatus, aBaseURI);
    StatusGuard aStatus(xStatus, EXPORT_TEXT, EXPORT_RANGE);

    orv::Reference<xml::XExportFilter> xConverter(create(m_aUserData[0]), orv::QUERY);
    if (!xConverter.is())
        return false;
    aStatus.value(1);

    // The converter is prepared before the export service is made, so a refusal here leaves that
    // service uncreated.
    if (!xConverter->exporter(rDescriptor, m_aUserData))
        return false;
    aStatus.value(2);

    try
    {
        // Needs seven entries, and the seventh must be "true" in upper or lower case; "yes" or a
        // shorter sequence turns the flag off.
        const bool bPretty =
            m_aUserData.getLength() >= 7 && m_aUserData[6].equalsIgnoreAsciiCase(u"true");
        orv::Reference<beans::XPropertySet> xInfo(new InfoPropertySet(
            {{u"UsePrettyPrinting", orv::Any(bPretty)}, {u"BaseURI", orv::Any(aBaseURI)}}));
        // The order is fixed: the export service expects the converter first and the info set
        // second.
        orv::Reference<orv::XInterface> xExport =
            create(m_aUserData[3], {orv::Any(xConverter), orv::Any(xInfo)});
        orv::Reference<document::XExporter> xExporter(xExport, orv::QUERY);
        orv::Reference<document::XFilter> xFilter(xExport, orv::QUERY);
        // Both interfaces are needed from the one object: the first takes the document, the second
        // does the writing.
        if (!xExporter.is() || !xFilter.is())
            return false;
        xExporter->setSourceDocument(m_xDocument);
        // Reported before the filter runs, so the indicator already shows its last value while the
        // document is written.
        aStatus.value(3);
        return xFilter->filter(rDescriptor);
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
        return false;
    }
}

orv::Reference<orv::XInterface>
createAdaptor(const orv::Reference<orv::XComponentContext>& xContext)
{
    // The class reaches XInterface through several bases; the cast to OWeakObject picks one path,
    // without which the conversion would be ambiguous.
    return static_cast<cppo::OWeakObject*>(new XmlFilterAdaptor(xContext));
}

// The row of null pointers marks the end of the table; new components go above it.
const cppo::ImplementationEntry g_entries[] = {
    {createAdaptor, implementationName, serviceNames, cppo::createSingleComponentFactory,
     &g_moduleCount, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};

} // namespace
} // namespace xmlfilteradaptor

OFFICE_COMPONENT_LIBRARY(xmlfilteradaptor::g_entries)
