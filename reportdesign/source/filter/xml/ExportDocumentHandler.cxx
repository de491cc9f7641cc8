// Writes a report's chart: its data ranges widened to the whole column, as the report's rows decide
// the data.
#include "ExportDocumentHandler.hxx"

#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/xml/sax/XAttributeList.hxx>
#include <dbcommon/dbtools.hxx>
#include <itemstore/saveoptions.hxx>
#include <odfio/attributelist.hxx>

namespace rptxml
{
namespace chart2 = com::tav::quor::chart2;
namespace sax = com::tav::quor::xml::sax;
using namespace odfio;
using rtl::OUString;

namespace
{
constexpr char16_t EXPORT_IMPLEMENTATION[] = u"com.tav.quor.comp.report.ExportDocumentHandler";
constexpr char16_t EXPORT_SERVICE[] = u"com.tav.quor.report.ExportDocumentHandler";
constexpr char16_t CHART_MIME_TYPE[] = u"application/vnd.oasis.opendocument.chart";

struct ExportNames
{
    OUString aChart = chartQName(XML_NAMESPACE_OFFICE, XML_CHART);
    OUString aReport = chartQName(XML_NAMESPACE_OFFICE, XML_REPORT);
    OUString aCommandType = chartQName(XML_NAMESPACE_REPORT, XML_COMMAND_TYPE);
    OUString aCommand = chartQName(XML_NAMESPACE_REPORT, XML_COMMAND);
    OUString aFilter = chartQName(XML_NAMESPACE_REPORT, XML_FILTER);
    OUString aEscapeProcessing = chartQName(XML_NAMESPACE_REPORT, XML_ESCAPE_PROCESSING);
    OUString aMimeType = chartQName(XML_NAMESPACE_OFFICE, XML_MIMETYPE);
    OUString aTable = chartQName(XML_NAMESPACE_TABLE, XML_TABLE);
    OUString aTableRows = chartQName(XML_NAMESPACE_TABLE, XML_TABLE_ROWS);
    OUString aTableRow = chartQName(XML_NAMESPACE_TABLE, XML_TABLE_ROW);
    OUString aTableCell = chartQName(XML_NAMESPACE_TABLE, XML_TABLE_CELL);
    OUString aDetail = chartQName(XML_NAMESPACE_REPORT, XML_DETAIL);
    OUString aPlotArea = chartQName(XML_NAMESPACE_CHART, XML_PLOT_AREA);
    OUString aCellRange = chartQName(XML_NAMESPACE_TABLE, XML_CELL_RANGE_ADDRESS);
    OUString aCategories = chartQName(XML_NAMESPACE_CHART, XML_CATEGORIES);
    OUString aSeries = chartQName(XML_NAMESPACE_CHART, XML_SERIES);
    OUString aValuesRange = chartQName(XML_NAMESPACE_CHART, XML_VALUES_CELL_RANGE_ADDRESS);
    OUString aParagraph = chartQName(XML_NAMESPACE_TEXT, XML_P);
    OUString aFormattedText = chartQName(XML_NAMESPACE_REPORT, XML_FORMATTED_TEXT);
    OUString aReportElement = chartQName(XML_NAMESPACE_REPORT, XML_REPORT_ELEMENT);
    OUString aReportComponent = chartQName(XML_NAMESPACE_REPORT, XML_REPORT_COMPONENT_ELEMENT);
    OUString aValueType = chartQName(XML_NAMESPACE_OFFICE, XML_VALUE_TYPE);
    OUString aFormula = chartQName(XML_NAMESPACE_REPORT, XML_FORMULA);
};

const ExportNames& exportNames()
{
    static const ExportNames s_aNames;
    return s_aNames;
}

// The attribute list a handler may change before passing it on: the caller's own when it is one
// of the library's lists, else a copy (a foreign list cannot be changed in place).
orv::Reference<sax::XAttributeList> changeable(const orv::Reference<sax::XAttributeList>& xAttribs,
                                               QvXMLAttributeList*& rpList)
{
    rpList = QvXMLAttributeList::getImplementation(xAttribs);
    if (rpList)
        return xAttribs;
    rpList = new QvXMLAttributeList(xAttribs);
    return rpList;
}

// A range such as .$A$2:.$A$5 reaches the last row: .$A$2:.$A$65535. The attribute moves to the
// end of the list; a value without "$" stays as it is.
void widenRange(QvXMLAttributeList& rList, const OUString& rName)
{
    const OUString aValue = rList.getValueByName(rName);
    const sal_Int32 nLast = aValue.lastIndexOf(u'$');
    if (nLast < 0)
        return;
    const OUString aWide = aValue.copy(0, nLast) + CHART_RANGE_END;
    rList.RemoveAttribute(rName);
    rList.AddAttribute(rName, aWide);
}
} // namespace

ExportDocumentHandler::ExportDocumentHandler(const orv::Reference<orv::XComponentContext>& xContext)
    : ChartDocumentHandlerBase(xContext, EXPORT_IMPLEMENTATION, EXPORT_SERVICE)
{
}

ExportDocumentHandler::~ExportDocumentHandler() = default;

orv::Reference<orv::XInterface>
ExportDocumentHandler::create(const orv::Reference<orv::XComponentContext>& xContext)
{
    return static_cast<cppo::OWeakObject*>(new ExportDocumentHandler(xContext));
}

OUString ExportDocumentHandler::getImplementationName_Static()
{
    return EXPORT_IMPLEMENTATION;
}

orv::Sequence<OUString> ExportDocumentHandler::getSupportedServiceNames_Static()
{
    return {OUString(EXPORT_SERVICE)};
}

void ExportDocumentHandler::initialize(const orv::Sequence<orv::Any>& rArguments)
{
    osl::MutexGuard aGuard(m_aMutex);
    const orv::Reference<sax::XDocumentHandler> xHandler = readArguments(rArguments);
    m_xDatabaseDataProvider.set(m_xModel->getDataProvider(), orv::QUERY);
    if (!m_xDatabaseDataProvider.is() || !m_xDatabaseDataProvider->getActiveConnection().is())
        throw orv::Exception();

    wrap(xHandler);

    const OUString aCommand = m_xDatabaseDataProvider->getCommand();
    if (!aCommand.isEmpty())
        m_aColumns = dbtools::getFieldNamesByCommandDescriptor(
            m_xDatabaseDataProvider->getActiveConnection(),
            m_xDatabaseDataProvider->getCommandType(), aCommand);
}

void ExportDocumentHandler::prettyPrint()
{
    if (QvtSaveOptions().IsPrettyPrinting())
        handler()->ignorableWhitespace(u" ");
}

void ExportDocumentHandler::writeFormulaRow()
{
    const ExportNames& r = exportNames();
    const orv::Reference<sax::XDocumentHandler>& xHandler = handler();
    xHandler->startElement(r.aTableRow, nullptr);
    auto* pCellList = new QvXMLAttributeList;
    const orv::Reference<sax::XAttributeList> xCellList(pCellList);
    pCellList->AddAttribute(r.aValueType, xmlToken(XML_STRING));
    bool bFirst = true;
    for (const OUString& rColumn : m_aColumns)
    {
        auto* pFormulaList = new QvXMLAttributeList;
        const orv::Reference<sax::XAttributeList> xFormulaList(pFormulaList);
        pFormulaList->AddAttribute(r.aFormula, u"field:[" + rColumn + u"]");
        xHandler->startElement(r.aTableCell, xCellList);
        if (bFirst)
        {
            // the first column is the category text, every later one a number
            pCellList->SetValueByIndex(0, xmlToken(XML_FLOAT));
            bFirst = false;
        }
        xHandler->startElement(r.aParagraph, nullptr);
        xHandler->startElement(r.aFormattedText, xFormulaList);
        xHandler->startElement(r.aReportElement, nullptr);
        xHandler->startElement(r.aReportComponent, nullptr);
        xHandler->endElement(r.aReportComponent);
        xHandler->endElement(r.aReportElement);
        xHandler->endElement(r.aFormattedText);
        xHandler->endElement(r.aParagraph);
        xHandler->endElement(r.aTableCell);
    }
    xHandler->endElement(r.aTableRow);
}

void ExportDocumentHandler::startElement(const OUString& rName,
                                         const orv::Reference<sax::XAttributeList>& xAttribs)
{
    const ExportNames& r = exportNames();
    const orv::Reference<sax::XDocumentHandler>& xHandler = handler();
    if (rName == r.aChart)
    {
        auto* pList = new QvXMLAttributeList;
        const orv::Reference<sax::XAttributeList> xList(pList);
        switch (m_xDatabaseDataProvider->getCommandType())
        {
        case 0:
            pList->AddAttribute(r.aCommandType, xmlToken(XML_TABLE));
            break;
        case 1:
            pList->AddAttribute(r.aCommandType, xmlToken(XML_QUERY));
            break;
        default:
            break;
        }
        const OUString aCommand = m_xDatabaseDataProvider->getCommand();
        if (!aCommand.isEmpty())
            pList->AddAttribute(r.aCommand, aCommand);
        const OUString aFilter = m_xDatabaseDataProvider->getFilter();
        if (!aFilter.isEmpty())
            pList->AddAttribute(r.aFilter, aFilter);
        if (!m_xDatabaseDataProvider->getEscapeProcessing())
            pList->AddAttribute(r.aEscapeProcessing, xmlToken(XML_FALSE));
        pList->AddAttribute(r.aMimeType, CHART_MIME_TYPE);
        xHandler->startElement(r.aReport, xList);
    }
    else if (rName == r.aTable)
    {
        xHandler->startElement(r.aDetail, nullptr);
        prettyPrint();
        xHandler->startElement(rName, xAttribs);
    }
    else if (rName == r.aTableRows)
    {
        xHandler->startElement(rName, xAttribs);
        writeFormulaRow();
        m_bTableRowsStarted = true;
        m_bFirstRowExported = true;
    }
    else if (m_bTableRowsStarted && m_bFirstRowExported &&
             (rName == r.aTableRow || rName == r.aTableCell))
    {
    }
    else if (rName == r.aPlotArea)
    {
        QvXMLAttributeList* pList = nullptr;
        const orv::Reference<sax::XAttributeList> xList = changeable(xAttribs, pList);
        pList->RemoveAttribute(r.aCellRange);
        xHandler->startElement(rName, xList);
    }
    else if (rName == r.aCategories || rName == r.aSeries)
    {
        QvXMLAttributeList* pList = nullptr;
        const orv::Reference<sax::XAttributeList> xList = changeable(xAttribs, pList);
        widenRange(*pList, rName == r.aCategories ? r.aCellRange : r.aValuesRange);
        xHandler->startElement(rName, xList);
    }
    else if (m_bTableRowsStarted && rName == r.aParagraph)
    {
    }
    else
        xHandler->startElement(rName, xAttribs);
}

void ExportDocumentHandler::endElement(const OUString& rName)
{
    const ExportNames& r = exportNames();
    const orv::Reference<sax::XDocumentHandler>& xHandler = handler();
    if (rName == r.aChart)
        xHandler->endElement(r.aReport);
    else if (rName == r.aTable)
    {
        xHandler->endElement(rName);
        prettyPrint();
        xHandler->endElement(r.aDetail);
    }
    else if (rName == r.aTableRows)
    {
        m_bTableRowsStarted = false;
        xHandler->endElement(rName);
    }
    else if (m_bTableRowsStarted &&
             (rName == r.aTableRow || rName == r.aTableCell || rName == r.aParagraph))
    {
    }
    else
        xHandler->endElement(rName);
}

void ExportDocumentHandler::characters(const OUString& rChars)
{
    if (!(m_bTableRowsStarted || m_bFirstRowExported))
        handler()->characters(rChars);
}

} // namespace rptxml
