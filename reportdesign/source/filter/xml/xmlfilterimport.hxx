// The report import filter: one class behind the full filter and the four per-stream importers,
// which differ only in their part mask. The full filter reads the package's streams in order,
// each through a per-stream importer created by name; an importer takes one stream's SAX events
// and fills the target report definition through the contexts of xmlcontexts.hxx.

#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/document/XEmbeddedObjectResolver.hxx>
#include <com/tav/quor/document/XFilter.hxx>
#include <com/tav/quor/document/XImporter.hxx>
#include <com/tav/quor/embed/XStorage.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/report/XFunction.hxx>
#include <com/tav/quor/report/XReportDefinition.hxx>
#include <cppo/implbase.hxx>
#include <odfio/xmlimport.hxx>

#include <basetools/errcode.hxx>

namespace rptxml
{
namespace orv = com::tav::quor::orv;
namespace report = com::tav::quor::report;

class ORptFilter : public cppo::WeakImplHelper<
                       com::tav::quor::document::XFilter, com::tav::quor::document::XImporter,
                       com::tav::quor::lang::XServiceInfo, com::tav::quor::lang::XOrvTunnel>,
                   public odfio::QvXMLImport
{
public:
    ORptFilter(const orv::Reference<orv::XComponentContext>& xContext, sal_uInt16 nImportFlags);
    ~ORptFilter() override;

    template <sal_uInt16 MASK>
    static orv::Reference<orv::XInterface>
    create(const orv::Reference<orv::XComponentContext>& xContext)
    {
        return static_cast<cppo::OWeakObject*>(new ORptFilter(xContext, MASK));
    }
    static rtl::OUString getImplementationName_Static();
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();
    // The package's streams: meta, settings, styles and content.
    static constexpr int STREAM_COUNT = 4;
    // The names the per-stream importers are registered under.
    static rtl::OUString getMetaImporterName()
    {
        return u"com.tav.quor.comp.Report.XMLOasisMetaImporter";
    }
    static rtl::OUString getSettingsImporterName()
    {
        return u"com.tav.quor.comp.Report.XMLOasisSettingsImporter";
    }
    static rtl::OUString getStylesImporterName()
    {
        return u"com.tav.quor.comp.Report.XMLOasisStylesImporter";
    }
    static rtl::OUString getContentImporterName()
    {
        return u"com.tav.quor.comp.Report.XMLOasisContentImporter";
    }
    static const orv::Sequence<sal_Int8>& getOrvTunnelImplementationId();

    // XFilter
    bool filter(const orv::Sequence<com::tav::quor::beans::PropertyValue>& rDescriptor) override;
    void cancel() override {}
    // XImporter
    void setTargetDocument(const orv::Reference<com::tav::quor::lang::XComponent>& xDoc) override;
    // XServiceInfo
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;
    // XOrvTunnel
    sal_Int64 getSomething(const orv::Sequence<sal_Int8>& rId) override;

    // SAX events of one stream.
    void startDocument() override;
    void endDocument() override;

    // Shared state of the contexts.
    const orv::Reference<report::XReportDefinition>& getReportDefinition() const
    {
        return m_xReportDefinition;
    }
    const orv::Reference<orv::XComponentContext>& getComponentContext() const { return m_xContext; }
    orv::Reference<orv::XInterface> createInstance(const rtl::OUString& rService) const;
    bool usesOldFormat() const;
    void insertFunction(const orv::Reference<report::XFunction>& xFunction);
    void removeFunction(const rtl::OUString& rName);
    const std::map<rtl::OUString, orv::Reference<report::XFunction>>& getFunctions() const
    {
        return m_aFunctions;
    }
    // The import-info set this importer was created with (may be empty).
    const orv::Reference<com::tav::quor::beans::XPropertySet>& getImportInfo() const
    {
        return m_xImportInfo;
    }
    // The persist name of the package's object a frame's link names, through the report's
    // object resolver over the package; empty when it names none the package holds.
    std::string objectNameOf(std::string_view aHref) const;
    // The URL the package's relative links are resolved against; empty when none is known.
    rtl::OUString getBaseURI() const;
    // The left margin of the page style the report uses (the "pm1" page layout), 0 without one.
    sal_Int32 getLeftMargin() const;
    // Puts the "pm1" page layout's size and margins into the report's page style.
    void applyPageLayout();
    // Hands the view's settings of settings.xml to the report as its view data.
    void applyViewSettings();
    // Advances the progress value as every recognised child element does.
    void advanceProgress() { GetProgressBarHelper().Increment(20); }

    enum DocumentToken : sal_uInt16
    {
        XML_TOK_DOC_AUTOSTYLES,
        XML_TOK_DOC_SETTINGS,
        XML_TOK_DOC_REPORT,
        XML_TOK_DOC_STYLES,
        XML_TOK_DOC_FONTDECLS,
        XML_TOK_DOC_MASTERSTYLES,
        XML_TOK_DOC_META,
    };
    const odfio::QvXMLTokenMap& documentTokenMap();

protected:
    odfio::QvXMLImportContextRef CreateContext(odfio::XMLNamespaceKey nPrefix,
                                               std::string_view aLocalName,
                                               const odfio::XMLAttributeList& rAttribs) override;

private:
    // Each stream of the package read whole, in the order of its streams; none when absent.
    using PackageData = std::array<std::optional<std::string>, STREAM_COUNT>;

    static rtl::OUString
    baseURIOf(const orv::Sequence<com::tav::quor::beans::PropertyValue>& rDescriptor);
    odfio::QvXMLImportContextRef createStylesContext(std::string_view aLocalName, bool bAutomatic);
    // The descriptor's "Storage", or the package at its "FileName"; null without either, and
    // also with rWhy set when the file is no package.
    orv::Reference<com::tav::quor::embed::XStorage>
    storageOf(const orv::Sequence<com::tav::quor::beans::PropertyValue>& rDescriptor,
              rtl::OUString& rWhy);
    // Reads every stream and checks that it is well-formed; the first error and why.
    ErrCode readStreams(const orv::Reference<com::tav::quor::embed::XStorage>& xStorage,
                        PackageData& rData, rtl::OUString& rWhy);
    // Runs the per-stream importers over the streams read; the first error and why.
    ErrCode importStreams(const orv::Reference<com::tav::quor::embed::XStorage>& xStorage,
                          const PackageData& rData, rtl::OUString& rWhy);
    // One stream through a per-stream importer; the error code (0 for success or a stream
    // that is not there) and, on failure, why.
    ErrCode importStream(const orv::Reference<com::tav::quor::embed::XStorage>& xStorage,
                         const rtl::OUString& rName, const rtl::OUString& rOldName,
                         const rtl::OUString& rImporter, std::string& rData, rtl::OUString& rWhy);
    ErrCode runImporter(const std::string& rData, const rtl::OUString& rImporter,
                        const rtl::OUString& rName, rtl::OUString& rWhy);

    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<com::tav::quor::lang::XComponent> m_xTargetDocument;
    orv::Reference<report::XReportDefinition> m_xReportDefinition;
    orv::Reference<com::tav::quor::beans::XPropertySet> m_xImportInfo;
    orv::Reference<com::tav::quor::document::XEmbeddedObjectResolver> m_xObjectResolver;
    std::map<rtl::OUString, orv::Reference<report::XFunction>> m_aFunctions;
    std::unique_ptr<odfio::QvXMLTokenMap> m_pDocumentTokenMap;
    std::optional<sal_Int32> m_oLeftMargin;
    const odfio::QvXMLStyleContext* findPageLayout() const;
};

} // namespace rptxml
