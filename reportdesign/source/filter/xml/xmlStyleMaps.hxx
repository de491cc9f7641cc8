// The tables the report's XML reader and writer share: the property maps of the four automatic
// style families, the value tables of the report's enumerated attributes, and the border property
// set. Both directions live here so that what one side writes the other reads back the same.

#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/table/BorderLine.hxx>
#include <odfio/xmlimport.hxx>
#include <odfio/xmltoken.hxx>
#include <orv/Any.hxx>
#include <orv/Reference.hxx>

namespace rptxml
{
namespace orv = com::tav::quor::orv;

// Style families of the report's automatic styles.
constexpr sal_uInt16 XML_STYLE_FAMILY_TABLE_TABLE = 200;
constexpr sal_uInt16 XML_STYLE_FAMILY_TABLE_COLUMN = 202;
constexpr sal_uInt16 XML_STYLE_FAMILY_TABLE_ROW = 203;
constexpr sal_uInt16 XML_STYLE_FAMILY_TABLE_CELL = 204;
constexpr sal_uInt16 XML_STYLE_FAMILY_SD_GRAPHICS = 300;

// Context id of the number format entry: its value is a data style name, resolved by the styles.
constexpr sal_Int16 CTF_RPT_NUMBERFORMAT = 0x7001;

// How an entry's value converts between attribute text and property value.
enum class XMLPropertyKind
{
    Color,           // sal_Int32 0xRRGGBB ↔ "#rrggbb"; "transparent" gives no colour
    TransparentFlag, // bool: the shared colour attribute says "transparent"
    Measure,         // sal_Int32 in 1/100 mm ↔ a length
    BorderLine,      // table::BorderLine ↔ "width style #rrggbb" or "none"
    DataStyleName,   // OUString: the name of a data style
};

struct XMLPropertyMapEntry
{
    std::string_view aApiName;
    odfio::XMLNamespaceKey nNamespace;
    odfio::XMLTokenEnum eXMLName;
    sal_uInt32 nType; // the type code of the XML library's style machinery
    XMLPropertyKind eKind;
    sal_Int16 nContextId;
    sal_Int16 nEarliestVersion;
};
using XMLPropertyMap = std::vector<XMLPropertyMapEntry>;

// Built once, kept for the process's lifetime.
const XMLPropertyMap& GetTableStyleProps();
const XMLPropertyMap& GetColumnStyleProps();
const XMLPropertyMap& GetRowStyleProps();
// The reading variant lists the background entries a second time (older writers' codes).
const XMLPropertyMap& GetCellStyleProps(bool bForImport);

struct XMLPropertyState
{
    std::size_t nIndex; // entry of the map
    orv::Any aValue;
};

// Every entry of the map bound to that attribute whose conversion accepts the text adds a state.
void ImportXMLAttribute(const XMLPropertyMap& rMap, odfio::XMLNamespaceKey nNamespace,
                        std::string_view aLocalName, std::string_view aValue,
                        const odfio::XMLUnitConverter& rConverter,
                        std::vector<XMLPropertyState>& rStates);

struct XMLAttributeValue
{
    odfio::XMLNamespaceKey nNamespace;
    odfio::XMLTokenEnum eName;
    std::string aValue;
};

// The attributes for the values rGetValue gives by property name (a void value is skipped),
// in map order. Entries that share an attribute write it once: a set transparency flag (or a
// negative colour) writes "transparent", else the colour does.
std::vector<XMLAttributeValue>
ExportXMLProperties(const XMLPropertyMap& rMap,
                    const std::function<orv::Any(std::string_view)>& rGetValue,
                    const odfio::XMLUnitConverter& rConverter);

// Single values, for callers that convert outside a map.
using odfio::ExportColor;
using odfio::ImportColor;
bool ImportBorderLine(std::string_view aText, com::tav::quor::table::BorderLine& rLine,
                      const odfio::XMLUnitConverter& rConverter);
std::string ExportBorderLine(const com::tav::quor::table::BorderLine& rLine,
                             const odfio::XMLUnitConverter& rConverter);

// A control's character effects as the text properties that carry them: "CharStrikeout",
// "CharCaseMap", "CharRelief", "CharEmphasis", "CharEscapement" with
// "CharEscapementHeight", "CharKerning" (1/100 mm), "CharShadowed", "CharContoured",
// "CharAutoKerning" and "CharHidden". A value at the model's default is not written, so a
// missing attribute reads as that default.
std::vector<XMLAttributeValue>
ExportCharacterEffects(const std::function<orv::Any(std::string_view)>& rGetValue,
                       const odfio::XMLUnitConverter& rConverter);
// Reads those attributes of a style's properties back through rSet (property name, value);
// words the format does not define are left out.
void ImportCharacterEffects(const odfio::XMLAttributeList& rProperties,
                            const odfio::XMLUnitConverter& rConverter,
                            const std::function<void(std::string_view, const orv::Any&)>& rSet);

// The page style's "NumberingType" as the page layout's number format ("A", "a", "I", "i",
// "1", empty for none) and back; a type without a format there is not written or read.
std::optional<std::string> ExportPageNumbering(sal_Int16 nType);
std::optional<sal_Int16> ImportPageNumbering(std::string_view aFormat);

// Value tables: attribute word ↔ model value.
struct XMLEnumMapEntry
{
    odfio::XMLTokenEnum eToken;
    sal_Int16 nValue;
};
using XMLEnumMap = std::vector<XMLEnumMapEntry>;

const XMLEnumMap& GetCommandTypeOptions();    // table 0, query 1; else 2
const XMLEnumMap& GetReportPrintOptions();    // 1, 2, 3; else 0
const XMLEnumMap& GetForceNewPageOptions();   // 1, 2, 3; else 0
const XMLEnumMap& GetKeepTogetherOptions();   // 1, 2; else 0
const XMLEnumMap& GetVerticalAdjustOptions(); // top, middle, bottom, justify: 0..3
// The page style's "PageStyleLayout": all 0, left 1, right 2, mirrored 3.
const XMLEnumMap& GetPageUsageOptions();

constexpr sal_Int16 COMMAND_TYPE_OTHER = 2;

// The value of the word, or the fallback for a word the table does not know.
sal_Int16 ImportEnum(const XMLEnumMap& rMap, std::string_view aWord, sal_Int16 nFallback);
// The word of the value; none for a value the table does not hold.
std::optional<odfio::XMLTokenEnum> ExportEnum(const XMLEnumMap& rMap, sal_Int16 nValue);

// A property of a generic property set: name, type, attributes and first value.
struct GenericProperty
{
    const char16_t* pName;
    orv::Type aType;
    sal_Int16 nAttributes;
    orv::Any aInitial;
};
// A new property set holding the values of these properties itself (handles by position).
orv::Reference<com::tav::quor::beans::XPropertySet>
createGenericPropertySet(const std::vector<GenericProperty>& rProperties);

// A new property set with "BorderLeft", "BorderRight", "BorderTop", "BorderBottom" (handles 0 to
// 3, bound), each a table::BorderLine.
orv::Reference<com::tav::quor::beans::XPropertySet> GetBorderPropertySet();

} // namespace rptxml
