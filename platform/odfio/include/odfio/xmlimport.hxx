// The import base of the XML library: SAX events become a tree of import contexts. Each context
// is asked for a context per child element and told when its element ends; names arrive as a
// namespace key of the import's namespace map and a local name. The base also keeps the style
// containers (common, automatic, master styles, font declarations), the unit converter and a
// progress value, which the contexts of a document read and fill.
#pragma once

#include <odfio/sax.hxx>
#include <odfio/xmltoken.hxx>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace odfio
{

class QvXMLImport;

struct XMLAttribute
{
    XMLNamespaceKey nKey; // XML_NAMESPACE_UNKNOWN for no or an unknown namespace
    std::string aLocalName;
    std::string aValue;
};
using XMLAttributeList = std::vector<XMLAttribute>;

// The part mask of an import or export: which parts of a document it handles.
namespace ImportFlags
{
inline constexpr std::uint16_t META = 1;
inline constexpr std::uint16_t STYLES = 2;
inline constexpr std::uint16_t MASTERSTYLES = 4;
inline constexpr std::uint16_t AUTOSTYLES = 8;
inline constexpr std::uint16_t CONTENT = 16;
inline constexpr std::uint16_t SCRIPTS = 32;
inline constexpr std::uint16_t SETTINGS = 64;
inline constexpr std::uint16_t FONTDECLS = 128;
inline constexpr std::uint16_t ALL = 0xFFFF;
} // namespace ImportFlags

class QvXMLImportContext
{
public:
    QvXMLImportContext(QvXMLImport& rImport, XMLNamespaceKey nPrefix, std::string_view aLocalName);
    virtual ~QvXMLImportContext();

    // The context of a child element; the default skips the child with all its content.
    virtual std::shared_ptr<QvXMLImportContext>
    CreateChildContext(XMLNamespaceKey nPrefix, std::string_view aLocalName,
                       const XMLAttributeList& rAttribs);
    virtual void StartElement(const XMLAttributeList&) {}
    virtual void EndElement() {}
    virtual void Characters(std::string_view) {}

    QvXMLImport& GetImport() const { return mrImport; }
    XMLNamespaceKey GetPrefix() const { return mnPrefix; }
    const std::string& GetLocalName() const { return maLocalName; }

private:
    QvXMLImport& mrImport;
    XMLNamespaceKey mnPrefix;
    std::string maLocalName;
};
using QvXMLImportContextRef = std::shared_ptr<QvXMLImportContext>;

// (namespace key, local name) → a small id of the caller's choosing.
class QvXMLTokenMap
{
public:
    static constexpr std::uint16_t XML_TOK_UNKNOWN = 0xFFFF;
    struct Entry
    {
        XMLNamespaceKey nPrefix;
        XMLTokenEnum eLocalName;
        std::uint16_t nToken;
    };
    explicit QvXMLTokenMap(const std::vector<Entry>& rEntries);
    std::uint16_t Get(XMLNamespaceKey nPrefix, std::string_view aLocalName) const;

private:
    std::map<std::pair<XMLNamespaceKey, std::string>, std::uint16_t, std::less<>> maMap;
};

// The progress of an import: a value that the contexts raise.
class ProgressBarHelper
{
public:
    std::int32_t GetValue() const { return mnValue; }
    void SetValue(std::int32_t nValue) { mnValue = nValue; }
    void Increment(std::int32_t nBy) { mnValue += nBy; }

private:
    std::int32_t mnValue = 0;
};

// Style families of the library's numbering.
inline constexpr std::uint16_t XML_STYLE_FAMILY_TEXT_PARAGRAPH = 100;
inline constexpr std::uint16_t XML_STYLE_FAMILY_PAGE_MASTER = 1;
inline constexpr std::uint16_t XML_STYLE_FAMILY_SD_GRAPHICS = 300;
inline constexpr std::uint16_t XML_STYLE_FAMILY_DATA = 400;
inline constexpr std::uint16_t XML_STYLE_FAMILY_UNKNOWN = 0xFFFF;

class QvXMLStylesContext;

// One style (style:style, style:default-style, style:page-layout or a data style): its name,
// family and parent, and the attributes of its property elements, kept raw for the
// document's own property maps.
class QvXMLStyleContext : public QvXMLImportContext
{
public:
    QvXMLStyleContext(QvXMLImport& rImport, XMLNamespaceKey nPrefix, std::string_view aLocalName,
                      const XMLAttributeList& rAttribs, QvXMLStylesContext& rStyles,
                      std::uint16_t nFamily, bool bDefault = false);

    const std::string& GetName() const { return maName; }
    const std::string& GetParentName() const { return maParentName; }
    std::uint16_t GetFamily() const { return mnFamily; }
    bool IsDefaultStyle() const { return mbDefault; }
    // A property style holds property elements (style:style, style:default-style, page layouts).
    virtual bool IsPropertyStyle() const { return true; }
    const XMLAttributeList& GetProperties() const { return maProperties; }
    // The style element's own attributes (a page layout's usage, for one).
    const XMLAttributeList& GetAttributes() const { return maAttributes; }
    QvXMLStylesContext& GetStyles() const { return mrStyles; }

    QvXMLImportContextRef CreateChildContext(XMLNamespaceKey nPrefix, std::string_view aLocalName,
                                             const XMLAttributeList& rAttribs) override;

protected:
    // Called for each attribute of the style element; the base reads name, family and parent.
    virtual void SetAttribute(XMLNamespaceKey nPrefix, std::string_view aLocalName,
                              std::string_view aValue);
    // The constructor of a derived class calls this to see its own SetAttribute.
    void ReadAttributes(const XMLAttributeList& rAttribs);

private:
    QvXMLStylesContext& mrStyles;
    std::string maName;
    std::string maParentName;
    std::uint16_t mnFamily;
    bool mbDefault;
    XMLAttributeList maAttributes;
    XMLAttributeList maProperties;
};

// A number, date or other data style: a name and the key the import gave it.
class QvXMLNumberStyleContext : public QvXMLStyleContext
{
public:
    QvXMLNumberStyleContext(QvXMLImport& rImport, XMLNamespaceKey nPrefix,
                            std::string_view aLocalName, const XMLAttributeList& rAttribs,
                            QvXMLStylesContext& rStyles);
    bool IsPropertyStyle() const override { return false; }
    std::int32_t GetKey() const { return mnKey; }
    QvXMLImportContextRef CreateChildContext(XMLNamespaceKey, std::string_view,
                                             const XMLAttributeList&) override;

private:
    std::int32_t mnKey;
};

// A styles container: office:styles, office:automatic-styles or office:master-styles.
class QvXMLStylesContext : public QvXMLImportContext
{
public:
    QvXMLStylesContext(QvXMLImport& rImport, XMLNamespaceKey nPrefix, std::string_view aLocalName,
                       bool bAutomatic);

    QvXMLImportContextRef CreateChildContext(XMLNamespaceKey nPrefix, std::string_view aLocalName,
                                             const XMLAttributeList& rAttribs) override;

    bool IsAutomatic() const { return mbAutomatic; }
    // The family id of a family name; the library knows paragraph and graphic.
    virtual std::uint16_t GetFamily(std::string_view aFamily) const;
    const QvXMLStyleContext* FindStyleChildContext(std::uint16_t nFamily,
                                                   std::string_view aName) const;
    const QvXMLNumberStyleContext* FindDataStyle(std::string_view aName) const;
    std::size_t GetStyleCount() const { return maStyles.size(); }
    const QvXMLStyleContext& GetStyle(std::size_t i) const { return *maStyles[i]; }

protected:
    virtual std::shared_ptr<QvXMLStyleContext>
    CreateStyleStyleChildContext(std::uint16_t nFamily, XMLNamespaceKey nPrefix,
                                 std::string_view aLocalName, const XMLAttributeList& rAttribs);
    virtual std::shared_ptr<QvXMLStyleContext>
    CreateDefaultStyleStyleChildContext(std::uint16_t nFamily, XMLNamespaceKey nPrefix,
                                        std::string_view aLocalName,
                                        const XMLAttributeList& rAttribs);

private:
    std::vector<std::shared_ptr<QvXMLStyleContext>> maStyles;
    bool mbAutomatic;
};

// Reads a config:config-item-set tree into "path/name" → value pairs.
class XMLDocumentSettingsContext : public QvXMLImportContext
{
public:
    XMLDocumentSettingsContext(QvXMLImport& rImport, XMLNamespaceKey nPrefix,
                               std::string_view aLocalName, std::string aPath = {});
    QvXMLImportContextRef CreateChildContext(XMLNamespaceKey nPrefix, std::string_view aLocalName,
                                             const XMLAttributeList& rAttribs) override;
    void Characters(std::string_view aChars) override { maText += aChars; }
    void EndElement() override;

private:
    std::string maPath;
    std::string maText;
    bool mbItem = false;
};

class QvXMLImport : public SaxDocumentHandler
{
public:
    explicit QvXMLImport(std::uint16_t nImportFlags = ImportFlags::ALL);
    ~QvXMLImport() override;

    // SAX events (namespace-resolved by the parser).
    void startDocument() override;
    void endDocument() override;
    void startElement(std::string_view aNamespace, std::string_view aLocal,
                      const SaxAttributes& rAttribs) override;
    void endElement(std::string_view aNamespace, std::string_view aLocal) override;
    void characters(std::string_view aChars) override;

    std::uint16_t getImportFlags() const { return mnImportFlags; }
    XMLNamespaceMap& GetNamespaceMap() { return maNamespaceMap; }
    const XMLNamespaceMap& GetNamespaceMap() const { return maNamespaceMap; }
    XMLUnitConverter& GetMM100UnitConverter() { return maConverter; }
    void SetUnitConverter(const XMLUnitConverter& rConverter) { maConverter = rConverter; }
    ProgressBarHelper& GetProgressBarHelper() { return maProgress; }

    const std::shared_ptr<QvXMLStylesContext>& GetStyles() const { return mxStyles; }
    const std::shared_ptr<QvXMLStylesContext>& GetAutoStyles() const { return mxAutoStyles; }
    const std::shared_ptr<QvXMLStylesContext>& GetMasterStyles() const { return mxMasterStyles; }
    void SetStyles(std::shared_ptr<QvXMLStylesContext> x) { mxStyles = std::move(x); }
    void SetAutoStyles(std::shared_ptr<QvXMLStylesContext> x) { mxAutoStyles = std::move(x); }
    void SetMasterStyles(std::shared_ptr<QvXMLStylesContext> x) { mxMasterStyles = std::move(x); }
    void SetFontDecls(std::shared_ptr<QvXMLStylesContext> x) { mxFontDecls = std::move(x); }

    // The settings a settings context read, by "set/name" path.
    const std::map<std::string, std::string>& GetSettings() const { return maSettings; }
    void AddSetting(std::string aPath, std::string aValue);

    // A key for the next data style of this import (1, 2, ...).
    std::int32_t NextDataStyleKey() { return ++mnDataStyleKeys; }

protected:
    // The context of a child of the root element; the default skips it.
    virtual QvXMLImportContextRef CreateContext(XMLNamespaceKey nPrefix,
                                                std::string_view aLocalName,
                                                const XMLAttributeList& rAttribs);

private:
    XMLAttributeList ConvertAttributes(const SaxAttributes& rAttribs) const;

    std::uint16_t mnImportFlags;
    XMLNamespaceMap maNamespaceMap;
    XMLUnitConverter maConverter;
    ProgressBarHelper maProgress;
    std::vector<QvXMLImportContextRef> maContexts;
    std::shared_ptr<QvXMLStylesContext> mxStyles;
    std::shared_ptr<QvXMLStylesContext> mxAutoStyles;
    std::shared_ptr<QvXMLStylesContext> mxMasterStyles;
    std::shared_ptr<QvXMLStylesContext> mxFontDecls;
    std::map<std::string, std::string> maSettings;
    std::int32_t mnDataStyleKeys = 0;
};

} // namespace odfio
