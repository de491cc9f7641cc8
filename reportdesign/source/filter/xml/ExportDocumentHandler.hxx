// Writes a chart of a report: the chart's data come from the report's data source, so the
// chart's own table keeps only one row of field formulas and the provider's settings go on the
// body element, which the import handler turns back into a chart.

#pragma once

#include "wrappedhandler.hxx"

#include <vector>

namespace rptxml
{

class ExportDocumentHandler : public ChartDocumentHandlerBase
{
public:
    explicit ExportDocumentHandler(const orv::Reference<orv::XComponentContext>& xContext);

    static orv::Reference<orv::XInterface>
    create(const orv::Reference<orv::XComponentContext>& xContext);
    static rtl::OUString getImplementationName_Static();
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();

    void initialize(const orv::Sequence<orv::Any>& rArguments) override;

    void
    startElement(const rtl::OUString& rName,
                 const orv::Reference<com::tav::quor::xml::sax::XAttributeList>& xAttribs) override;
    void endElement(const rtl::OUString& rName) override;
    void characters(const rtl::OUString& rChars) override;

private:
    ~ExportDocumentHandler() override;

    void prettyPrint();
    void writeFormulaRow();

    std::vector<rtl::OUString> m_aColumns;
    bool m_bTableRowsStarted = false;
    bool m_bFirstRowExported = false;
};

} // namespace rptxml
