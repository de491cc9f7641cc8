// The XML library's vocabulary: token numbers with their one spelling, the namespace keys with
// their prefix and URI tokens, a namespace map that readers and writers share, and the unit
// converter between the model's hundredths of a millimetre and the XML's centimetres.
//
// Readers and writers of one format must agree on every name, so every name is spelled here
// and nowhere else. Token numbers are the library's own; where a format fixes no number the
// token still has one, so that every name is reached the same way.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace odfio
{

enum XMLTokenEnum : std::int32_t
{
    XML_TOKEN_INVALID = -1,

    // namespace prefixes and URIs
    XML_NP_OFFICE = 9,
    XML_N_OFFICE = 10,
    XML_NP_STYLE = 15,
    XML_N_STYLE = 16,
    XML_NP_NUMBER = 18,
    XML_N_NUMBER = 19,
    XML_NP_TEXT = 21,
    XML_N_TEXT = 22,
    XML_NP_TABLE = 24,
    XML_N_TABLE = 25,
    XML_NP_DRAW = 27,
    XML_N_DRAW = 28,
    XML_NP_CONFIG = 37,
    XML_N_CONFIG = 38,
    XML_NP_FO = 40,
    XML_NP_XLINK = 43,
    XML_N_XLINK = 44,
    XML_NP_SVG = 48,
    XML_NP_FORM = 50,
    XML_N_FORM = 51,
    XML_NP_OFFICE_EXT = 2319,
    XML_N_OFFICE_EXT = 2320,
    XML_N_SVG_COMPAT = 2685,
    XML_N_FO_COMPAT = 2686,
    XML_N_RPT_OLD = 2694,
    XML_N_RPT = 2695,
    XML_NP_RPT = 2748,

    // elements, attributes and values
    XML_ANCHOR_TYPE = 135,
    XML_BACKGROUND_COLOR = 193,
    XML_BODY = 222,
    XML_BORDER_BOTTOM = 235,
    XML_BORDER_LEFT = 237,
    XML_BORDER_RIGHT = 243,
    XML_BORDER_TOP = 244,
    XML_CAPTION = 269,
    XML_COLUMN_WIDTH = 336,
    XML_COMMAND = 344,
    XML_COVERED_TABLE_CELL = 400,
    XML_DATA_STYLE_NAME = 447,
    XML_ENABLED = 562,
    XML_FALSE = 629,
    XML_FILTER = 646,
    XML_FORMULA = 741,
    XML_FUNCTION = 771,
    XML_IMAGE = 864,
    XML_NAME = 1121,
    XML_NUMBER_COLUMNS_SPANNED = 1157,
    XML_NUMBER_ROWS_SPANNED = 1163,
    XML_P = 1207,
    XML_PAGE_COUNT = 1219,
    XML_PAGE_NUMBER = 1224,
    XML_PARAGRAPH = 1235,
    XML_ROW_HEIGHT = 1402,
    XML_SCALE = 1414,
    XML_COMPONENT = 1434,
    XML_SELECT_PAGE = 1438,
    XML_SORT_ASCENDING = 1519,
    XML_STYLE_NAME = 1612,
    XML_TABLE = 1633,
    XML_TABLE_CELL = 1635,
    XML_TABLE_COLUMN = 1637,
    XML_TABLE_COLUMNS = 1639,
    XML_TABLE_ROW = 1653,
    XML_TRUE = 1752,
    XML_VISIBLE = 1837,
    XML_QUERY = 1901,
    XML_REPORT = 2027,
    XML_ESCAPE_PROCESSING = 2071,
    XML_KEEP_TOGETHER = 2101,
    XML_FORMATTED_TEXT = 2339,
    XML_MIMETYPE = 2354,
    XML_MASTER = 2674,
    XML_GROUP = 2696,
    XML_REPORT_HEADER = 2698,
    XML_PAGE_HEADER = 2699,
    XML_DETAIL = 2700,
    XML_PAGE_FOOTER = 2701,
    XML_REPORT_FOOTER = 2702,
    XML_START_NEW_COLUMN = 2703,
    XML_RESET_PAGE_NUMBER = 2704,
    XML_GROUP_EXPRESSION = 2706,
    XML_GROUP_HEADER = 2707,
    XML_GROUP_FOOTER = 2708,
    XML_PAGE_PRINT_OPTION = 2711,
    XML_PRE_EVALUATED = 2712,
    XML_COMMAND_TYPE = 2713,
    XML_CONDITIONAL_PRINT_EXPRESSION = 2716,
    XML_REPORT_COMPONENT_ELEMENT = 2717,
    XML_PRINT_REPEATED_VALUES = 2718,
    XML_REPEAT_SECTION = 2719,
    XML_NEW_ROW_OR_COLUMN = 2720,
    XML_FORCE_NEW_PAGE = 2722,
    XML_PRINT_WHEN_GROUP_CHANGE = 2724,
    XML_REPORT_ELEMENT = 2725,
    XML_IMAGE_DATA = 2728,
    XML_NOT_WITH_REPORT_HEADER = 2733,
    XML_NOT_WITH_REPORT_FOOTER = 2734,
    XML_NOT_WITH_REPORT_HEADER_NOR_FOOTER = 2735,
    XML_BEFORE_SECTION = 2736,
    XML_AFTER_SECTION = 2737,
    XML_BEFORE_AFTER_SECTION = 2738,
    XML_WHOLE_GROUP = 2742,
    XML_WITH_FIRST_DETAIL = 2743,
    XML_FORMAT_CONDITION = 2749,
    XML_MASTER_DETAIL_FIELDS = 2772,
    XML_MASTER_DETAIL_FIELD = 2773,
    XML_SUB_DOCUMENT = 2774,
    XML_FIXED_CONTENT = 2775,
    XML_INITIAL_FORMULA = 2776,
    XML_DEEP_TRAVERSING = 2777,
    XML_PRESERVE_IRI = 2778,

    // the library's document structure, style and drawing names no format numbers
    XML_DOCUMENT_CONTENT = 3001,
    XML_DOCUMENT_STYLES,
    XML_DOCUMENT_META,
    XML_DOCUMENT_SETTINGS,
    XML_VERSION,
    XML_META,
    XML_SETTINGS,
    XML_STYLES,
    XML_AUTOMATIC_STYLES,
    XML_MASTER_STYLES,
    XML_FONT_FACE_DECLS,
    XML_FONT_FACE,
    XML_FONT_FAMILY,
    XML_STYLE,
    XML_DEFAULT_STYLE,
    XML_FAMILY,
    XML_PARENT_STYLE_NAME,
    XML_MASTER_PAGE,
    XML_PAGE_LAYOUT,
    XML_PAGE_LAYOUT_NAME,
    XML_PAGE_LAYOUT_PROPERTIES,
    XML_TABLE_PROPERTIES,
    XML_TABLE_COLUMN_PROPERTIES,
    XML_TABLE_ROW_PROPERTIES,
    XML_TABLE_CELL_PROPERTIES,
    XML_PARAGRAPH_PROPERTIES,
    XML_TEXT_PROPERTIES,
    XML_GRAPHIC_PROPERTIES,
    XML_NUMBER_STYLE,
    XML_TRANSPARENT,
    XML_CONFIG_ITEM_SET,
    XML_CONFIG_ITEM,
    XML_CHART,
    XML_FRAME,
    XML_CUSTOM_SHAPE,
    XML_OBJECT,
    XML_HREF,
    XML_X,
    XML_Y,
    XML_WIDTH,
    XML_HEIGHT,
    XML_CURRENT,
    XML_MARGIN_LEFT,
    XML_MARGIN_RIGHT,
    XML_MARGIN_TOP,
    XML_MARGIN_BOTTOM,
    XML_PAGE_WIDTH,
    XML_PAGE_HEIGHT,
    XML_PRINT_ORIENTATION,
    XML_VERTICAL_ALIGN,
    XML_TOP,
    XML_MIDDLE,
    XML_BOTTOM,
    XML_JUSTIFY,
    XML_AUTOMATIC,
    XML_NONE,
    XML_SOLID,
    XML_FONT_NAME,
    XML_FONT_SIZE,
    XML_FONT_WEIGHT,
    XML_FONT_STYLE,
    XML_COLOR,
    XML_TEXT_ALIGN,
    XML_SPAN,
    XML_S,
    XML_TAB,
    XML_LINE_BREAK,
    XML_GRAPHIC,
    XML_PROPERTIES,
    XML_PROPERTY,
    XML_PROPERTY_NAME,
    XML_VALUE_TYPE,
    XML_VALUE,
    XML_LIST_PROPERTY,
    XML_TABLE_ROWS,
    XML_C,
    XML_START,
    XML_END,
    XML_LEFT,
    XML_RIGHT,
    XML_CENTER,
    XML_BOLD,
    XML_NORMAL,
    XML_ITALIC,
    XML_BOOLEAN,
    XML_FLOAT,
    XML_DOUBLE,
    XML_STRING,
    XML_INT,
    XML_SHORT,
    XML_DATE,
    XML_TIME,
    XML_VOID,
    XML_DOCUMENT,
    XML_STRING_VALUE,
    XML_NUMBER,
    XML_NP_CHART,
    XML_N_CHART,
    XML_PLOT_AREA,
    XML_CELL_RANGE_ADDRESS,
    XML_CATEGORIES,
    XML_SERIES,
    XML_VALUES_CELL_RANGE_ADDRESS,
    XML_ENHANCED_GEOMETRY,
    XML_TYPE,
    XML_FILL,
    XML_FILL_COLOR,
    XML_STROKE,
    XML_STROKE_COLOR,
    XML_STROKE_WIDTH,
    XML_DASH,
    XML_Z_INDEX,
    // the link of a frame to its embedded object
    XML_SIMPLE,
    XML_SHOW,
    XML_EMBED,
    XML_ACTUATE,
    XML_ONLOAD,

    // shapes of paths, ellipses, custom geometry and connectors; text fields and date styles
    XML_ELLIPSE,
    XML_CIRCLE,
    XML_LINE,
    XML_POLYLINE,
    XML_POLYGON,
    XML_PATH,
    XML_CONNECTOR,
    XML_MEASURE,
    XML_POINTS,
    XML_VIEWBOX,
    XML_D,
    XML_X1,
    XML_Y1,
    XML_X2,
    XML_Y2,
    XML_CX,
    XML_CY,
    XML_R,
    XML_KIND,
    XML_START_ANGLE,
    XML_END_ANGLE,
    XML_SECTION,
    XML_CUT,
    XML_ARC,
    XML_FULL,
    XML_EQUATION,
    XML_HANDLE,
    XML_START_SHAPE,
    XML_END_SHAPE,
    XML_START_GLUE_POINT,
    XML_END_GLUE_POINT,
    XML_ID,
    XML_FILE_NAME,
    XML_AUTHOR_NAME,
    XML_AUTHOR_INITIALS,
    XML_HEADER,
    XML_FOOTER,
    XML_DATE_TIME,
    XML_DATE_STYLE,
    XML_TIME_STYLE,
    XML_FIXED,
    XML_DATE_VALUE,
    XML_TIME_VALUE,
    XML_DISPLAY,
    XML_NP_DC,
    XML_N_DC,
    XML_NP_META,
    XML_N_META,
    XML_GENERATOR,
    XML_TITLE,
    XML_DESCRIPTION,
    XML_SUBJECT,
    XML_KEYWORD,
    XML_INITIAL_CREATOR,
    XML_CREATOR,
    XML_PRINTED_BY,
    XML_CREATION_DATE,
    XML_PRINT_DATE,
    XML_TEMPLATE,
    XML_EDITING_CYCLES,
    XML_EDITING_DURATION,
    XML_USER_DEFINED,

    // hyperlinks in text
    XML_A,
    // rotated shapes and the glue points of shapes
    XML_TRANSFORM,
    XML_GLUE_POINT,
    XML_ALIGN,
    XML_ESCAPE_DIRECTION,
    XML_AUTO,
    XML_UP,
    XML_DOWN,
    XML_HORIZONTAL,
    XML_VERTICAL,
    XML_TOP_LEFT,
    XML_TOP_RIGHT,
    XML_BOTTOM_LEFT,
    XML_BOTTOM_RIGHT,
    // underlined text
    XML_TEXT_UNDERLINE_STYLE,
    XML_TEXT_UNDERLINE_TYPE,
    XML_TEXT_UNDERLINE_WIDTH,
    XML_TEXT_UNDERLINE_COLOR,
    // character effects and page usage
    XML_TEXT_LINE_THROUGH_STYLE,
    XML_TEXT_LINE_THROUGH_TYPE,
    XML_TEXT_LINE_THROUGH_WIDTH,
    XML_TEXT_LINE_THROUGH_TEXT,
    XML_TEXT_TRANSFORM,
    XML_FONT_VARIANT,
    XML_FONT_RELIEF,
    XML_TEXT_EMPHASIZE,
    XML_TEXT_POSITION,
    XML_LETTER_SPACING,
    XML_TEXT_SHADOW,
    XML_TEXT_OUTLINE,
    XML_LETTER_KERNING,
    XML_NUM_FORMAT,
    XML_PAGE_USAGE,
    XML_ALL,
    XML_MIRRORED,
    // more character effects, the fonts and languages of the other scripts
    XML_TEXT_BLINKING,
    XML_TEXT_UNDERLINE_MODE,
    XML_TEXT_LINE_THROUGH_MODE,
    XML_SKIP_WHITE_SPACE,
    XML_TEXT_ROTATION_ANGLE,
    XML_TEXT_SCALE,
    XML_TEXT_COMBINE,
    XML_TEXT_COMBINE_START_CHAR,
    XML_TEXT_COMBINE_END_CHAR,
    XML_LINES,
    XML_FONT_FAMILY_ASIAN,
    XML_FONT_FAMILY_COMPLEX,
    XML_FONT_SIZE_ASIAN,
    XML_FONT_SIZE_COMPLEX,
    XML_LANGUAGE,
    XML_COUNTRY,
    XML_LANGUAGE_ASIAN,
    XML_COUNTRY_ASIAN,
    XML_LANGUAGE_COMPLEX,
    XML_COUNTRY_COMPLEX,

    XML_TOKEN_END
};

// The spelling of a token; empty for a number that is no token.
std::string_view GetXMLToken(XMLTokenEnum eToken);
// The token spelled so, if any.
std::optional<XMLTokenEnum> FindXMLToken(std::string_view aName);
inline bool IsXMLToken(std::string_view aName, XMLTokenEnum eToken)
{
    return aName == GetXMLToken(eToken);
}

// Namespace keys of the library's numbering.
enum XMLNamespaceKey : std::uint16_t
{
    XML_NAMESPACE_OFFICE = 0,
    XML_NAMESPACE_STYLE = 1,
    XML_NAMESPACE_TEXT = 2,
    XML_NAMESPACE_TABLE = 3,
    XML_NAMESPACE_DRAW = 4,
    XML_NAMESPACE_FO = 5,
    XML_NAMESPACE_XLINK = 6,
    XML_NAMESPACE_DC = 7,
    XML_NAMESPACE_META = 8,
    XML_NAMESPACE_NUMBER = 9,
    XML_NAMESPACE_CHART = 12,
    XML_NAMESPACE_SVG = 11,
    XML_NAMESPACE_FORM = 15,
    XML_NAMESPACE_CONFIG = 19,
    XML_NAMESPACE_OFFICE_EXT = 20,
    XML_NAMESPACE_REPORT = 33,
    XML_NAMESPACE_UNKNOWN = 0xFFFF,
};

struct XMLNamespaceEntry
{
    XMLNamespaceKey nKey;
    XMLTokenEnum ePrefix;
    XMLTokenEnum eURI;
};
// Every namespace key with its standard prefix and URI tokens.
const std::vector<XMLNamespaceEntry>& GetXMLNamespaces();

// Prefix bindings of one document: key ↔ prefix ↔ URI. Several prefixes or URIs may share a
// key (a reader that accepts an older URI for the same vocabulary binds both).
class XMLNamespaceMap
{
public:
    // A map holding the standard binding of each key given.
    static XMLNamespaceMap Standard(const std::vector<XMLNamespaceKey>& rKeys);

    // Binds prefix and URI to the key; the first URI bound to a key is the one written.
    void Add(std::string aPrefix, std::string aURI, XMLNamespaceKey nKey);
    void AddStandard(XMLNamespaceKey nKey);

    XMLNamespaceKey GetKeyByURI(std::string_view aURI) const;
    XMLNamespaceKey GetKeyByPrefix(std::string_view aPrefix) const;
    std::string GetPrefixByKey(XMLNamespaceKey nKey) const;
    std::string GetURIByKey(XMLNamespaceKey nKey) const;
    // "prefix:local" for a key; the local name alone for an unbound key.
    std::string GetQNameByKey(XMLNamespaceKey nKey, std::string_view aLocal) const;
    std::string GetQName(XMLNamespaceKey nKey, XMLTokenEnum eLocal) const
    {
        return GetQNameByKey(nKey, GetXMLToken(eLocal));
    }
    // The "xmlns:prefix" declarations in key order, one per key (its first binding).
    std::vector<std::pair<std::string, std::string>> GetDeclarations() const;

private:
    struct Binding
    {
        std::string aPrefix;
        std::string aURI;
    };
    std::map<XMLNamespaceKey, std::vector<Binding>> maByKey;
    std::map<std::string, XMLNamespaceKey, std::less<>> maByURI;
    std::map<std::string, XMLNamespaceKey, std::less<>> maByPrefix;
};

// Colours as "#rrggbb": the low 24 bits are written; reading takes exactly seven characters.
std::string ExportColor(std::int32_t nColor);
bool ImportColor(std::string_view aText, std::int32_t& rColor);

// Lengths between the model's core unit and the XML unit. Only hundredths of a millimetre
// (core) and centimetres, millimetres, inches and points (XML) are known.
class XMLUnitConverter
{
public:
    enum Unit : std::int16_t
    {
        MM_100TH = 0,
        CM = 3,
        MM = 2,
        INCH = 4,
        POINT = 5,
    };
    XMLUnitConverter(Unit eCore = MM_100TH, Unit eXML = CM) : meCore(eCore), meXML(eXML) {}

    // "1.234cm"; up to three decimals, no trailing zeros, negative values kept.
    std::string ConvertMeasureToXML(std::int32_t nValue) const;
    // Reads a length with any of the known units (the XML unit when none is given) into core
    // units, rounded; false for text that is no length or does not fit.
    bool ConvertMeasureToCore(std::int32_t& rValue, std::string_view aText) const;

private:
    Unit meCore;
    Unit meXML;
};

} // namespace odfio
