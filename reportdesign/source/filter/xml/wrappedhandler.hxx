// What the chart document handlers keep of the handler they are put in front of: the handler
// itself as reached through a proxy that answers the handler's other interfaces, and its type
// provider and service information.

#pragma once

#include <com/tav/quor/chart2/XChartDocument.hxx>
#include <com/tav/quor/chart2/data/XDatabaseDataProvider.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/lang/XTypeProvider.hxx>
#include <com/tav/quor/orv/XAggregation.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/xml/sax/XDocumentHandler.hxx>
#include <cppo/implbase.hxx>
#include <orv/Any.hxx>
#include <osl/mutex.hxx>

#include <odfio/xmltoken.hxx>

namespace rptxml
{
namespace orv = com::tav::quor::orv;

class WrappedDocumentHandler
{
public:
    WrappedDocumentHandler() = default;
    WrappedDocumentHandler(const WrappedDocumentHandler&) = delete;
    WrappedDocumentHandler& operator=(const WrappedDocumentHandler&) = delete;
    // Releases the proxy after telling it its delegator is gone.
    ~WrappedDocumentHandler();

    // Builds the proxy over xHandler with xDelegator as the proxy's delegator. Throws when the
    // context offers no proxy factory: without it there is nothing to pass the events to.
    void wrap(const orv::Reference<orv::XComponentContext>& xContext,
              const orv::Reference<com::tav::quor::xml::sax::XDocumentHandler>& xHandler,
              const orv::Reference<orv::XInterface>& xDelegator);

    // The wrapped handler's answer for a type the wrapper does not offer itself.
    orv::Any queryAggregation(const orv::Type& rType) const;
    // rOwn followed by the wrapped handler's types.
    orv::Sequence<orv::Type> getTypes(const orv::Sequence<orv::Type>& rOwn) const;
    // rOwn followed by the wrapped handler's services.
    orv::Sequence<rtl::OUString> getSupportedServiceNames(const rtl::OUString& rOwn) const;

    // Where the events go; throws before wrap, since events then have nowhere to go.
    const orv::Reference<com::tav::quor::xml::sax::XDocumentHandler>& handler() const;

private:
    orv::Reference<com::tav::quor::xml::sax::XDocumentHandler> m_xDelegatee;
    orv::Reference<orv::XAggregation> m_xProxy;
    orv::Reference<com::tav::quor::lang::XTypeProvider> m_xTypeProvider;
    orv::Reference<com::tav::quor::lang::XServiceInfo> m_xServiceInfo;
};

// What the import and the export handler share: the wrapped handler, which answers every
// interface and service the wrapper lacks, the events passed on unchanged, the chart model and
// its database data provider.
class ChartDocumentHandlerBase
    : public cppo::WeakAggImplHelper3<com::tav::quor::xml::sax::XDocumentHandler,
                                      com::tav::quor::lang::XInitialization,
                                      com::tav::quor::lang::XServiceInfo>
{
public:
    orv::Any queryInterface(const orv::Type& rType) override;
    orv::Sequence<orv::Type> getTypes() override;

    void startDocument() override;
    void endDocument() override;
    void characters(const rtl::OUString& rChars) override;
    void ignorableWhitespace(const rtl::OUString& rWhitespaces) override;
    void processingInstruction(const rtl::OUString& rTarget, const rtl::OUString& rData) override;
    void setDocumentLocator(const orv::Reference<com::tav::quor::xml::sax::XLocator>& x) override;

    rtl::OUString getImplementationName() override;
    // Only the wrapper's own service, although the list names the wrapped handler's too.
    bool supportsService(const rtl::OUString& rName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

protected:
    ChartDocumentHandlerBase(const orv::Reference<orv::XComponentContext>& xContext,
                             const char16_t* pImplementationName, const char16_t* pServiceName);
    ~ChartDocumentHandlerBase() override;

    // "DocumentHandler" and "Model" of the arguments (named or property values); a missing or
    // mistyped one keeps the model held. Throws the empty error when either is missing.
    orv::Reference<com::tav::quor::xml::sax::XDocumentHandler>
    readArguments(const orv::Sequence<orv::Any>& rArguments);
    void wrap(const orv::Reference<com::tav::quor::xml::sax::XDocumentHandler>& xHandler);
    const orv::Reference<com::tav::quor::xml::sax::XDocumentHandler>& handler() const
    {
        return m_aWrapped.handler();
    }

    osl::Mutex m_aMutex;
    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<com::tav::quor::chart2::XChartDocument> m_xModel;
    orv::Reference<com::tav::quor::chart2::data::XDatabaseDataProvider> m_xDatabaseDataProvider;

private:
    WrappedDocumentHandler m_aWrapped;
    rtl::OUString m_aImplementationName;
    rtl::OUString m_aServiceName;
};

// The qualified name of a token in one of the chart and report namespaces, with the library's
// standard prefixes.
rtl::OUString chartQName(odfio::XMLNamespaceKey nKey, odfio::XMLTokenEnum eToken);
// The spelling of a token.
rtl::OUString xmlToken(odfio::XMLTokenEnum eToken);
// The local part of a qualified name: after the first ":", or the whole name.
rtl::OUString localName(const rtl::OUString& rName);

// The chart's cell ranges the report's rows fill: the last row a chart can address.
constexpr char16_t CHART_LOCAL_RANGE[] = u"local-table.$A$1:.$Z$65536";
constexpr char16_t CHART_RANGE_END[] = u"$65535";

} // namespace rptxml
