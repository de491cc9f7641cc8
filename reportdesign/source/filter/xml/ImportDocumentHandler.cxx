// Reads a chart the report export rewrote, hiding the report's own elements from the chart's
// handler.
#include "ImportDocumentHandler.hxx"

#include <com/tav/quor/chart2/data/XDataReceiver.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/xml/sax/XAttributeList.hxx>
#include <cppo/exception.hxx>
#include <odfio/attributelist.hxx>

namespace rptxml
{
namespace chart2 = com::tav::quor::chart2;
namespace lang = com::tav::quor::lang;
namespace sax = com::tav::quor::xml::sax;
using namespace odfio;
using rtl::OUString;

namespace
{
constexpr char16_t IMPORT_IMPLEMENTATION[] = u"com.tav.quor.comp.report.ImportDocumentHandler";
constexpr char16_t IMPORT_SERVICE[] = u"com.tav.quor.report.ImportDocumentHandler";
constexpr char16_t DATABASE_DATA_PROVIDER[] = u"com.tav.quor.chart2.data.DatabaseDataProvider";

struct Names
{
    OUString aReport = chartQName(XML_NAMESPACE_OFFICE, XML_REPORT);
    OUString aChart = chartQName(XML_NAMESPACE_OFFICE, XML_CHART);
    OUString aMasterDetailField = chartQName(XML_NAMESPACE_REPORT, XML_MASTER_DETAIL_FIELD);
    OUString aMasterDetailFields = chartQName(XML_NAMESPACE_REPORT, XML_MASTER_DETAIL_FIELDS);
    OUString aDetail = chartQName(XML_NAMESPACE_REPORT, XML_DETAIL);
    OUString aFormattedText = chartQName(XML_NAMESPACE_REPORT, XML_FORMATTED_TEXT);
    OUString aReportComponent = chartQName(XML_NAMESPACE_REPORT, XML_REPORT_COMPONENT_ELEMENT);
    OUString aReportElement = chartQName(XML_NAMESPACE_REPORT, XML_REPORT_ELEMENT);
    OUString aPlotArea = chartQName(XML_NAMESPACE_CHART, XML_PLOT_AREA);
    OUString aCellRange = chartQName(XML_NAMESPACE_TABLE, XML_CELL_RANGE_ADDRESS);
};

const Names& names()
{
    static const Names s_aNames;
    return s_aNames;
}

// Report elements the chart's handler must not see, at their start and at their end.
bool isReportOnly(const OUString& rName, bool bStart)
{
    const Names& r = names();
    return rName == r.aDetail || rName == r.aFormattedText || rName == r.aReportComponent ||
           rName == r.aReportElement ||
           (bStart ? rName == r.aMasterDetailFields : rName == r.aMasterDetailField);
}

orv::Sequence<OUString> toSequence(const std::vector<OUString>& rNames)
{
    orv::Sequence<OUString> aSeq(sal_Int32(rNames.size()));
    std::copy(rNames.begin(), rNames.end(), aSeq.getArray());
    return aSeq;
}
} // namespace

ImportDocumentHandler::ImportDocumentHandler(const orv::Reference<orv::XComponentContext>& xContext)
    : ChartDocumentHandlerBase(xContext, IMPORT_IMPLEMENTATION, IMPORT_SERVICE)
{
}

ImportDocumentHandler::~ImportDocumentHandler() = default;

orv::Reference<orv::XInterface>
ImportDocumentHandler::create(const orv::Reference<orv::XComponentContext>& xContext)
{
    return static_cast<cppo::OWeakObject*>(new ImportDocumentHandler(xContext));
}

OUString ImportDocumentHandler::getImplementationName_Static()
{
    return IMPORT_IMPLEMENTATION;
}

orv::Sequence<OUString> ImportDocumentHandler::getSupportedServiceNames_Static()
{
    return {OUString(IMPORT_SERVICE)};
}

void ImportDocumentHandler::initialize(const orv::Sequence<orv::Any>& rArguments)
{
    osl::MutexGuard aGuard(m_aMutex);
    const orv::Reference<sax::XDocumentHandler> xHandler = readArguments(rArguments);

    m_xDatabaseDataProvider.set(m_xModel->getDataProvider(), orv::QUERY);
    if (!m_xDatabaseDataProvider.is())
    {
        orv::Reference<lang::XMultiComponentFactory> xManager(m_xContext->getServiceManager());
        if (xManager.is())
            m_xDatabaseDataProvider.set(
                xManager->createInstanceWithContext(DATABASE_DATA_PROVIDER, m_xContext),
                orv::QUERY);
        if (!m_xDatabaseDataProvider.is())
            throw orv::Exception();
        m_xDatabaseDataProvider->setRowLimit(10);
        orv::Reference<chart2::data::XDataReceiver> xReceiver(m_xModel, orv::QUERY);
        if (!xReceiver.is())
            throw orv::RuntimeException(u"The chart model takes no data provider.",
                                        static_cast<cppo::OWeakObject*>(this));
        xReceiver->attachDataProvider(m_xDatabaseDataProvider);
    }

    wrap(xHandler);

    m_aReportAttributes = {
        {xmlToken(XML_COMMAND_TYPE), XML_COMMAND_TYPE},
        {xmlToken(XML_COMMAND), XML_COMMAND},
        {xmlToken(XML_FILTER), XML_FILTER},
        {xmlToken(XML_ESCAPE_PROCESSING), XML_ESCAPE_PROCESSING},
    };
}

void ImportDocumentHandler::readReportAttributes(
    const orv::Reference<sax::XAttributeList>& xAttribs)
{
    const sal_Int16 nCount = xAttribs.is() ? xAttribs->getLength() : 0;
    for (sal_Int16 i = 0; i < nCount; ++i)
    {
        const auto it = m_aReportAttributes.find(localName(xAttribs->getNameByIndex(i)));
        if (it == m_aReportAttributes.end())
            continue;
        const OUString aValue = xAttribs->getValueByIndex(i);
        switch (it->second)
        {
        case XML_COMMAND_TYPE:
        {
            sal_Int32 nType = 2; // command
            if (aValue == xmlToken(XML_TABLE))
                nType = 0;
            else if (aValue == xmlToken(XML_QUERY))
                nType = 1;
            m_xDatabaseDataProvider->setCommandType(nType);
            break;
        }
        case XML_COMMAND:
            m_xDatabaseDataProvider->setCommand(aValue);
            break;
        case XML_FILTER:
            m_xDatabaseDataProvider->setFilter(aValue);
            break;
        case XML_ESCAPE_PROCESSING:
            m_xDatabaseDataProvider->setEscapeProcessing(aValue == xmlToken(XML_TRUE));
            break;
        default:
            break;
        }
    }
}

void ImportDocumentHandler::readMasterDetailField(
    const orv::Reference<sax::XAttributeList>& xAttribs)
{
    OUString aMaster, aDetail;
    const sal_Int16 nCount = xAttribs.is() ? xAttribs->getLength() : 0;
    for (sal_Int16 i = 0; i < nCount; ++i)
    {
        const OUString aLocal = localName(xAttribs->getNameByIndex(i));
        if (aLocal == xmlToken(XML_MASTER))
            aMaster = xAttribs->getValueByIndex(i);
        else if (aLocal == xmlToken(XML_DETAIL))
            aDetail = xAttribs->getValueByIndex(i);
    }
    if (aDetail.isEmpty())
        aDetail = aMaster;
    m_aMasterFields.push_back(aMaster);
    m_aDetailFields.push_back(aDetail);
}

void ImportDocumentHandler::startElement(const OUString& rName,
                                         const orv::Reference<sax::XAttributeList>& xAttribs)
{
    // before initialize there is neither a handler nor a provider: a clear error, no crash
    const orv::Reference<sax::XDocumentHandler>& xHandler = handler();
    const Names& r = names();
    if (rName == r.aReport)
    {
        try
        {
            readReportAttributes(xAttribs);
            m_xDatabaseDataProvider->execute();
        }
        catch (const orv::Exception&)
        {
            // the chart is read with whatever rows the provider delivers
            cppo::logDroppedException();
        }
        xHandler->startElement(r.aChart, nullptr);
    }
    else if (rName == r.aMasterDetailField)
    {
        try
        {
            readMasterDetailField(xAttribs);
        }
        catch (const orv::Exception&)
        {
            // an unreadable link leaves the others in place
            cppo::logDroppedException();
        }
    }
    else if (isReportOnly(rName, true))
    {
    }
    else if (rName == r.aPlotArea)
    {
        auto* pList = new QvXMLAttributeList(xAttribs);
        const orv::Reference<sax::XAttributeList> xList(pList);
        pList->AddAttribute(r.aCellRange, CHART_LOCAL_RANGE);
        xHandler->startElement(rName, xList);
    }
    else
        xHandler->startElement(rName, xAttribs);
}

void ImportDocumentHandler::endElement(const OUString& rName)
{
    // before initialize there is neither a handler nor a provider: a clear error, no crash
    const orv::Reference<sax::XDocumentHandler>& xHandler = handler();
    const Names& r = names();
    if (rName == r.aReport)
        xHandler->endElement(r.aChart);
    else if (rName == r.aMasterDetailFields)
    {
        if (!m_aMasterFields.empty())
            m_xDatabaseDataProvider->setMasterFields(toSequence(m_aMasterFields));
        if (!m_aDetailFields.empty())
            m_xDatabaseDataProvider->setDetailFields(toSequence(m_aDetailFields));
    }
    else if (!isReportOnly(rName, false))
        xHandler->endElement(rName);
}

} // namespace rptxml
