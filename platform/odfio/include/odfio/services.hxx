// The XML import and export services of presentation and drawing documents, reached by their
// service names through a service factory, and the info property set the filter hands them.
#pragma once

#include <odfio/presdoc.hxx>
#include <odfio/sax.hxx>

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace odfio
{

// The OpenDocument namespaces the services read and write.
namespace ns
{
inline constexpr std::string_view OFFICE = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
inline constexpr std::string_view STYLE = "urn:oasis:names:tc:opendocument:xmlns:style:1.0";
inline constexpr std::string_view TEXT = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
inline constexpr std::string_view TABLE = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
inline constexpr std::string_view DRAW = "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0";
inline constexpr std::string_view DR3D = "urn:oasis:names:tc:opendocument:xmlns:dr3d:1.0";
inline constexpr std::string_view FO =
    "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0";
inline constexpr std::string_view SVG = "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0";
inline constexpr std::string_view PRESENTATION =
    "urn:oasis:names:tc:opendocument:xmlns:presentation:1.0";
inline constexpr std::string_view META = "urn:oasis:names:tc:opendocument:xmlns:meta:1.0";
inline constexpr std::string_view CONFIG = "urn:oasis:names:tc:opendocument:xmlns:config:1.0";
inline constexpr std::string_view NUMBER = "urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0";
inline constexpr std::string_view SMIL =
    "urn:oasis:names:tc:opendocument:xmlns:smil-compatible:1.0";
inline constexpr std::string_view DC = "http://purl.org/dc/elements/1.1/";
inline constexpr std::string_view XLINK = "http://www.w3.org/1999/xlink";
inline constexpr std::string_view ANIMATION = "urn:oasis:names:tc:opendocument:xmlns:animation:1.0";
inline constexpr std::string_view SCRIPT = "urn:oasis:names:tc:opendocument:xmlns:script:1.0";
inline constexpr std::string_view XML = "http://www.w3.org/XML/1998/namespace";
// The prefix the streams declare for a namespace; empty for one they do not declare (what is kept
// as read holds only names that can be written back).
std::string_view PrefixOf(std::string_view aNamespace);
} // namespace ns

// A named property of the info set is missing or of another type.
class UnknownPropertyError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The fixed set of properties of one import or export run; every entry may be void.
class InfoPropertySet
{
public:
    using Value = std::variant<std::monostate, bool, std::int32_t, std::string,
                               std::vector<std::string>, std::vector<std::int32_t>, void*>;
    static InfoPropertySet ForImport();
    static InfoPropertySet ForExport();

    bool HasProperty(const std::string& rName) const { return maValues.count(rName) != 0; }
    void SetPropertyValue(const std::string& rName, Value aValue);
    const Value& GetPropertyValue(const std::string& rName) const;
    // The string value, or empty when void or of another type.
    std::string GetString(const std::string& rName) const;
    std::vector<std::string> GetNames() const;

private:
    explicit InfoPropertySet(const std::vector<const char*>& rNames);
    std::vector<std::string> maOrder;
    std::map<std::string, Value> maValues;
};

// One import service: takes the events of its stream and fills the target document.
class XmlImportService : public SaxDocumentHandler
{
public:
    virtual void setTargetDocument(PresentationDocument& rDoc) = 0;
};

// One export service: writes its stream of the source document as events to the writer.
class XmlExportService
{
public:
    virtual ~XmlExportService() = default;
    virtual void setSourceDocument(const PresentationDocument& rDoc) = 0;
    // True when the stream was written.
    virtual bool filter(SaxWriter& rWriter) = 0;
};

enum class StreamKind
{
    Meta,
    Settings,
    Styles,
    Content
};

class ServiceFactory
{
public:
    virtual ~ServiceFactory() = default;
    // Each returns null for a name it does not know.
    virtual std::unique_ptr<SaxParser> createParser(const std::string& rName);
    virtual std::unique_ptr<SaxWriter> createWriter(const std::string& rName, bool bPrettyPrint);
    virtual std::unique_ptr<XmlImportService> createImporter(const std::string& rName,
                                                             InfoPropertySet* pInfo);
    virtual std::unique_ptr<XmlExportService> createExporter(const std::string& rName,
                                                             InfoPropertySet* pInfo);
};

// The process-wide factory; a test may put its own in place (null restores the default).
ServiceFactory* GetProcessServiceFactory();
void SetProcessServiceFactory(ServiceFactory* pFactory);

inline constexpr char SAX_PARSER_SERVICE[] = "com.tav.quor.xml.sax.Parser";
inline constexpr char SAX_WRITER_SERVICE[] = "com.tav.quor.xml.sax.Writer";

std::unique_ptr<XmlImportService> CreateImportService(StreamKind eKind, bool bDrawing,
                                                      InfoPropertySet* pInfo);
std::unique_ptr<XmlExportService> CreateExportService(StreamKind eKind, bool bDrawing,
                                                      InfoPropertySet* pInfo);

// The build id "product$build" that a generator text such as "Quor/680$Build-9316" names,
// or empty.
std::string BuildIdFromGenerator(std::string_view aGenerator);

} // namespace odfio
