// The export base of component documents: a filter component that writes one stream of a
// document as SAX events to the document handler it was initialised with. The base owns the
// document skeleton (root, meta, settings, font declarations, styles, automatic styles, master
// styles, body) and calls the derived exporter's hooks for what a document kind adds; it keeps
// the namespace map, the attribute list of the next element, the automatic style pool, the font
// pool and a paragraph text writer. Independent of the presentation services of this library.
#pragma once

#include <odfio/xmltoken.hxx>

#include <com/tav/quor/document/XExporter.hxx>
#include <com/tav/quor/document/XFilter.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/xml/sax/XDocumentHandler.hxx>
#include <cppo/implbase.hxx>

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace odfio
{
namespace orv = com::tav::quor::orv;

// Which parts of a document one export writes.
enum XMLExportFlags : std::uint16_t
{
    EXPORT_META = 0x0001,
    EXPORT_STYLES = 0x0002,
    EXPORT_MASTERSTYLES = 0x0004,
    EXPORT_AUTOSTYLES = 0x0008,
    EXPORT_CONTENT = 0x0010,
    EXPORT_SCRIPTS = 0x0020,
    EXPORT_SETTINGS = 0x0040,
    EXPORT_FONTDECLS = 0x0080,
    EXPORT_ALL = 0x7fff,
    EXPORT_OASIS = 0x8000,
};

// One property of a style as written: the properties element it goes in, its qualified name
// and its XML value.
struct XMLPropertyState
{
    XMLTokenEnum eProperties = XML_TOKEN_INVALID;
    XMLNamespaceKey nKey = XML_NAMESPACE_STYLE;
    XMLTokenEnum eName = XML_TOKEN_INVALID;
    std::string aValue;

    bool operator==(const XMLPropertyState& r) const
    {
        return eProperties == r.eProperties && nKey == r.nKey && eName == r.eName &&
               aValue == r.aValue;
    }
    bool operator<(const XMLPropertyState& r) const;
};

class QvXMLExport;

// The paragraph extension of the text writer: the paragraph and character properties of an
// object as style states, read through rGetValue by property name (a void value is skipped).
// "ParaAdjust" is the style's adjust code (0 left, 1 right, 2 block, 3 centre); then
// "CharFontName", "CharHeight" (points), "CharWeight" (150 and more is bold), "CharPosture"
// (upright is not written), "CharColor" (negative: automatic, not written), "CharUnderline"
// (the toolkit's underline kind; none is not written).
std::vector<XMLPropertyState>
ExportParagraphProperties(const std::function<orv::Any(std::string_view)>& rGetValue);

// The toolkit's underline kinds (0 none, 1 single, 2 double, 3 dotted, 5 dash, 6 long dash,
// 7 dash dot, 8 dash dot dot, 10 wave) as the text properties' underline style and type, and
// back; a kind without a style of its own is written solid.
struct UnderlineSpelling
{
    std::string_view aStyle;
    std::string_view aType;
};
UnderlineSpelling ExportUnderline(sal_Int16 nUnderline);
sal_Int16 ImportUnderline(std::string_view aStyle, std::string_view aType);

// Automatic styles by family: a family has a name and a name prefix; a style is named by the
// prefix and a running number, and identical property sets (with the same extra style
// attributes) share one name.
class QvXMLAutoStylePool
{
public:
    virtual ~QvXMLAutoStylePool() = default;

    struct StyleAttribute
    {
        XMLNamespaceKey nKey;
        XMLTokenEnum eName;
        std::string aValue;
        bool operator==(const StyleAttribute& r) const
        {
            return nKey == r.nKey && eName == r.eName && aValue == r.aValue;
        }
    };

    void AddFamily(std::int32_t nFamily, std::string aName, std::string aPrefix);
    bool HasFamily(std::int32_t nFamily) const { return maFamilies.count(nFamily) != 0; }
    // The name of the style with these properties, a new one when no such style exists yet;
    // empty for an unknown family. The states are sorted, so their order does not matter.
    std::string Add(std::int32_t nFamily, std::vector<XMLPropertyState> aStates,
                    std::vector<StyleAttribute> aAttributes = {});
    // The styles of a family in the order they were made.
    void exportXML(std::int32_t nFamily, QvXMLExport& rExport) const;
    std::size_t GetStyleCount(std::int32_t nFamily) const;

protected:
    // Attributes a document kind adds to a style element before it opens.
    virtual void exportStyleAttributes(QvXMLExport& rExport, std::int32_t nFamily,
                                       const std::vector<StyleAttribute>& rAttributes) const;

private:
    struct Style
    {
        std::string aName;
        std::vector<XMLPropertyState> aStates;
        std::vector<StyleAttribute> aAttributes;
    };
    struct Family
    {
        std::string aName;
        std::string aPrefix;
        std::vector<Style> aStyles;
    };
    std::map<std::int32_t, Family> maFamilies;
};

// The fonts a document uses, written as font face declarations; one declaration per name.
class QvXMLFontAutoStylePool
{
public:
    struct Font
    {
        std::string aName; // family name
        std::string aStyleName;
        std::int16_t nFamily = 0;
        std::int16_t nPitch = 0;
        std::int16_t nCharSet = 0;
    };
    // The declaration's name for the font ("" for a font without a name).
    std::string Add(const Font& rFont);
    void exportXML(QvXMLExport& rExport) const;
    std::size_t GetCount() const { return maFonts.size(); }

private:
    std::vector<Font> maFonts;
};

class QvXMLExport : public cppo::WeakImplHelper<
                        com::tav::quor::document::XExporter, com::tav::quor::document::XFilter,
                        com::tav::quor::lang::XInitialization, com::tav::quor::lang::XServiceInfo,
                        com::tav::quor::lang::XOrvTunnel>
{
public:
    QvXMLExport(const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xFactory,
                rtl::OUString aImplementationName, XMLTokenEnum eClass, std::uint16_t nFlags);
    ~QvXMLExport() override;

    // XExporter
    void setSourceDocument(const orv::Reference<com::tav::quor::lang::XComponent>& xDoc) override;
    // XFilter: writes the stream; false without a handler or when the handler refused it
    bool filter(const orv::Sequence<com::tav::quor::beans::PropertyValue>& rDescriptor) override;
    void cancel() override {}
    // XInitialization: the first document handler among the arguments receives the stream
    void initialize(const orv::Sequence<orv::Any>& rArguments) override;
    // XServiceInfo
    rtl::OUString getImplementationName() override { return maImplementationName; }
    bool supportsService(const rtl::OUString& rName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;
    // XOrvTunnel
    sal_Int64 getSomething(const orv::Sequence<sal_Int8>& rId) override;
    static const orv::Sequence<sal_Int8>& getTunnelId();

    // Writes the whole stream to the handler.
    void exportDoc();

    std::uint16_t getExportFlags() const { return mnFlags; }
    XMLNamespaceMap& GetNamespaceMap() { return maNamespaces; }
    const XMLUnitConverter& GetMM100UnitConverter() const { return maUnitConverter; }
    const orv::Reference<com::tav::quor::lang::XComponent>& GetModel() const { return mxModel; }
    const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& getServiceFactory() const
    {
        return mxFactory;
    }
    void SetDocHandler(const orv::Reference<com::tav::quor::xml::sax::XDocumentHandler>& xHandler)
    {
        mxHandler = xHandler;
    }

    // Attributes of the next element to open.
    void AddAttribute(XMLNamespaceKey nKey, XMLTokenEnum eName, std::string_view aValue);
    void AddAttribute(XMLNamespaceKey nKey, XMLTokenEnum eName, XMLTokenEnum eValue);
    void AddAttribute(const std::string& rQName, std::string_view aValue);
    void ClearAttrList() { maAttributes.clear(); }
    void StartElement(XMLNamespaceKey nKey, XMLTokenEnum eName);
    void EndElement(XMLNamespaceKey nKey, XMLTokenEnum eName);
    void Characters(std::string_view aChars);

    // Paragraph text: runs of spaces, tabs and line breaks as their elements, so the text reads
    // back as it was.
    void exportParagraphText(std::string_view aText);

    QvXMLAutoStylePool& GetAutoStylePool();
    QvXMLFontAutoStylePool& GetFontAutoStylePool();

protected:
    // Hooks of the document kinds; the base writes the parts' elements around them.
    // The document properties of a model that supplies them.
    virtual void ExportMeta_();
    virtual void ExportSettings_() {}
    virtual void ExportFontDecls_();
    virtual void ExportStyles_(bool bUsed);
    virtual void ExportAutoStyles_() {}
    virtual void ExportMasterStyles_() {}
    virtual void ExportContent_() {}
    // Attributes of the document class element, before it opens inside the body.
    virtual void SetBodyAttributes() {}
    virtual std::unique_ptr<QvXMLAutoStylePool> CreateAutoStylePool();

private:
    void flushAttributes(orv::Reference<com::tav::quor::xml::sax::XAttributeList>& rList);

    orv::Reference<com::tav::quor::lang::XMultiServiceFactory> mxFactory;
    rtl::OUString maImplementationName;
    XMLTokenEnum meClass;
    std::uint16_t mnFlags;
    XMLNamespaceMap maNamespaces;
    XMLUnitConverter maUnitConverter;
    orv::Reference<com::tav::quor::lang::XComponent> mxModel;
    orv::Reference<com::tav::quor::xml::sax::XDocumentHandler> mxHandler;
    std::vector<std::pair<std::string, std::string>> maAttributes;
    std::unique_ptr<QvXMLAutoStylePool> mpAutoStylePool;
    QvXMLFontAutoStylePool maFontPool;
};

// Opens an element on construction and closes it on destruction, when asked to.
class QvXMLElementExport
{
public:
    QvXMLElementExport(QvXMLExport& rExport, XMLNamespaceKey nKey, XMLTokenEnum eName,
                       bool bDoSomething = true)
        : mrExport(rExport), mnKey(nKey), meName(eName), mbDo(bDoSomething),
          mnUncaught(std::uncaught_exceptions())
    {
        if (mbDo)
            mrExport.StartElement(mnKey, meName);
    }
    // A handler that refuses the end tag reports it; while a failure unwinds, nothing is ended.
    ~QvXMLElementExport() noexcept(false)
    {
        if (mbDo && std::uncaught_exceptions() == mnUncaught)
            mrExport.EndElement(mnKey, meName);
    }
    QvXMLElementExport(const QvXMLElementExport&) = delete;
    QvXMLElementExport& operator=(const QvXMLElementExport&) = delete;

private:
    QvXMLExport& mrExport;
    XMLNamespaceKey mnKey;
    XMLTokenEnum meName;
    bool mbDo;
    int mnUncaught;
};

} // namespace odfio
