// Reads a chart that the report export rewrote: the chart's own handler sees an ordinary chart
// again, and the report's data source settings go to the chart's database data provider.

#pragma once

#include "wrappedhandler.hxx"

#include <map>
#include <vector>

namespace rptxml
{

class ImportDocumentHandler : public ChartDocumentHandlerBase
{
public:
    explicit ImportDocumentHandler(const orv::Reference<orv::XComponentContext>& xContext);

    static orv::Reference<orv::XInterface>
    create(const orv::Reference<orv::XComponentContext>& xContext);
    static rtl::OUString getImplementationName_Static();
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();

    void initialize(const orv::Sequence<orv::Any>& rArguments) override;

    void
    startElement(const rtl::OUString& rName,
                 const orv::Reference<com::tav::quor::xml::sax::XAttributeList>& xAttribs) override;
    void endElement(const rtl::OUString& rName) override;

private:
    ~ImportDocumentHandler() override;

    void
    readReportAttributes(const orv::Reference<com::tav::quor::xml::sax::XAttributeList>& xAttribs);
    void
    readMasterDetailField(const orv::Reference<com::tav::quor::xml::sax::XAttributeList>& xAttribs);

    std::vector<rtl::OUString> m_aMasterFields;
    std::vector<rtl::OUString> m_aDetailFields;
    // the report element's attributes by local name, built by initialize
    std::map<rtl::OUString, odfio::XMLTokenEnum> m_aReportAttributes;
};

} // namespace rptxml
