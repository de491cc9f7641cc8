// The XML vocabulary: token spellings, namespace prefixes and URIs, units, and the namespace map.
#include <odfio/xmltoken.hxx>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

namespace odfio
{
namespace
{
// One row of the vocabulary, read in two directions: SpellingByToken indexes every row for
// writing, while TokenBySpelling indexes only the rows that are not namespace prefixes or URIs,
// for reading. The views point at string literals, so the spellings handed out by GetXMLToken stay
// valid for the life of the program.
struct TokenEntry
{
    XMLTokenEnum eToken;
    std::string_view aName;
};

// One spelling per token; prefixes and URIs share the table so that a format's namespaces are
// spelled in the same place as its names.
constexpr TokenEntry aTokens[] = {
    {XML_NP_OFFICE, "office"},
    {XML_N_OFFICE, "urn:oasis:names:tc:opendocument:xmlns:office:1.0"},
    {XML_NP_STYLE, "style"},
    {XML_N_STYLE, "urn:oasis:names:tc:opendocument:xmlns:style:1.0"},
    {XML_NP_NUMBER, "number"},
    {XML_N_NUMBER, "urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"},
    {XML_NP_TEXT, "text"},
    {XML_N_TEXT, "urn:oasis:names:tc:opendocument:xmlns:text:1.0"},
    {XML_NP_TABLE, "table"},
    {XML_N_TABLE, "urn:oasis:names:tc:opendocument:xmlns:table:1.0"},
    {XML_NP_DRAW, "draw"},
    {XML_N_DRAW, "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"},
    {XML_NP_CONFIG, "config"},
    {XML_N_CONFIG, "urn:oasis:names:tc:opendocument:xmlns:config:1.0"},
    {XML_NP_FO, "fo"},
    {XML_NP_XLINK, "xlink"},
    {XML_N_XLINK, "http://www.w3.org/1999/xlink"},
    {XML_NP_SVG, "svg"},
    {XML_NP_FORM, "form"},
    {XML_N_FORM, "urn:oasis:names:tc:opendocument:xmlns:form:1.0"},
    {XML_NP_OFFICE_EXT, "quorext"},
    {XML_N_OFFICE_EXT, "urn:tav:names:quor:xmlns:office-ext:1.0"},
    {XML_N_SVG_COMPAT, "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"},
    {XML_N_FO_COMPAT, "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"},
    {XML_N_RPT_OLD, "urn:tav:names:quor:xmlns:report:0.9"},
    {XML_N_RPT, "urn:tav:names:quor:xmlns:report:1.0"},
    {XML_NP_RPT, "rpt"},
    {XML_ANCHOR_TYPE, "anchor-type"},
    {XML_BACKGROUND_COLOR, "background-color"},
    {XML_BODY, "body"},
    {XML_BORDER_BOTTOM, "border-bottom"},
    {XML_BORDER_LEFT, "border-left"},
    {XML_BORDER_RIGHT, "border-right"},
    {XML_BORDER_TOP, "border-top"},
    {XML_CAPTION, "caption"},
    {XML_COLUMN_WIDTH, "column-width"},
    {XML_COMMAND, "command"},
    {XML_COVERED_TABLE_CELL, "covered-table-cell"},
    {XML_DATA_STYLE_NAME, "data-style-name"},
    {XML_ENABLED, "enabled"},
    {XML_FALSE, "false"},
    {XML_FILTER, "filter"},
    {XML_FORMULA, "formula"},
    {XML_FUNCTION, "function"},
    {XML_IMAGE, "image"},
    {XML_NAME, "name"},
    {XML_NUMBER_COLUMNS_SPANNED, "number-columns-spanned"},
    {XML_NUMBER_ROWS_SPANNED, "number-rows-spanned"},
    {XML_P, "p"},
    {XML_PAGE_COUNT, "page-count"},
    {XML_PAGE_NUMBER, "page-number"},
    {XML_PARAGRAPH, "paragraph"},
    {XML_ROW_HEIGHT, "row-height"},
    {XML_SCALE, "scale"},
    {XML_COMPONENT, "component"},
    {XML_SELECT_PAGE, "select-page"},
    {XML_SORT_ASCENDING, "sort-ascending"},
    {XML_STYLE_NAME, "style-name"},
    {XML_TABLE, "table"},
    {XML_TABLE_CELL, "table-cell"},
    {XML_TABLE_COLUMN, "table-column"},
    {XML_TABLE_COLUMNS, "table-columns"},
    {XML_TABLE_ROW, "table-row"},
    {XML_TRUE, "true"},
    {XML_VISIBLE, "visible"},
    {XML_QUERY, "query"},
    {XML_REPORT, "report"},
    {XML_ESCAPE_PROCESSING, "escape-processing"},
    {XML_KEEP_TOGETHER, "keep-together"},
    {XML_FORMATTED_TEXT, "formatted-text"},
    {XML_MIMETYPE, "mimetype"},
    {XML_MASTER, "master"},
    {XML_GROUP, "group"},
    {XML_REPORT_HEADER, "report-header"},
    {XML_PAGE_HEADER, "page-header"},
    {XML_DETAIL, "detail"},
    {XML_PAGE_FOOTER, "page-footer"},
    {XML_REPORT_FOOTER, "report-footer"},
    {XML_START_NEW_COLUMN, "start-new-column"},
    {XML_RESET_PAGE_NUMBER, "reset-page-number"},
    {XML_GROUP_EXPRESSION, "group-expression"},
    {XML_GROUP_HEADER, "group-header"},
    {XML_GROUP_FOOTER, "group-footer"},
    {XML_PAGE_PRINT_OPTION, "page-print-option"},
    {XML_PRE_EVALUATED, "pre-evaluated"},
    {XML_COMMAND_TYPE, "command-type"},
    {XML_CONDITIONAL_PRINT_EXPRESSION, "conditional-print-expression"},
    {XML_REPORT_COMPONENT_ELEMENT, "report-component"},
    {XML_PRINT_REPEATED_VALUES, "print-repeated-values"},
    {XML_REPEAT_SECTION, "repeat-section"},
    {XML_NEW_ROW_OR_COLUMN, "new-row-or-column"},
    {XML_FORCE_NEW_PAGE, "force-new-page"},
    {XML_PRINT_WHEN_GROUP_CHANGE, "print-when-group-change"},
    {XML_REPORT_ELEMENT, "report-element"},
    {XML_IMAGE_DATA, "image-data"},
    {XML_NOT_WITH_REPORT_HEADER, "not-with-report-header"},
    {XML_NOT_WITH_REPORT_FOOTER, "not-with-report-footer"},
    {XML_NOT_WITH_REPORT_HEADER_NOR_FOOTER, "not-with-report-header-nor-footer"},
    {XML_BEFORE_SECTION, "before-section"},
    {XML_AFTER_SECTION, "after-section"},
    {XML_BEFORE_AFTER_SECTION, "before-after-section"},
    {XML_WHOLE_GROUP, "whole-group"},
    {XML_WITH_FIRST_DETAIL, "with-first-detail"},
    {XML_FORMAT_CONDITION, "format-condition"},
    {XML_MASTER_DETAIL_FIELDS, "master-detail-fields"},
    {XML_MASTER_DETAIL_FIELD, "master-detail-field"},
    {XML_SUB_DOCUMENT, "sub-document"},
    {XML_FIXED_CONTENT, "fixed-content"},
    {XML_INITIAL_FORMULA, "initial-formula"},
    {XML_DEEP_TRAVERSING, "deep-traversing"},
    {XML_PRESERVE_IRI, "preserve-IRI"},
    {XML_DOCUMENT_CONTENT, "document-content"},
    {XML_DOCUMENT_STYLES, "document-styles"},
    {XML_DOCUMENT_META, "document-meta"},
    {XML_DOCUMENT_SETTINGS, "document-settings"},
    {XML_VERSION, "version"},
    {XML_META, "meta"},
    {XML_SETTINGS, "settings"},
    {XML_STYLES, "styles"},
    {XML_AUTOMATIC_STYLES, "automatic-styles"},
    {XML_MASTER_STYLES, "master-styles"},
    {XML_FONT_FACE_DECLS, "font-face-decls"},
    {XML_FONT_FACE, "font-face"},
    {XML_FONT_FAMILY, "font-family"},
    {XML_STYLE, "style"},
    {XML_DEFAULT_STYLE, "default-style"},
    {XML_FAMILY, "family"},
    {XML_PARENT_STYLE_NAME, "parent-style-name"},
    {XML_MASTER_PAGE, "master-page"},
    {XML_PAGE_LAYOUT, "page-layout"},
    {XML_PAGE_LAYOUT_NAME, "page-layout-name"},
    {XML_PAGE_LAYOUT_PROPERTIES, "page-layout-properties"},
    {XML_TABLE_PROPERTIES, "table-properties"},
    {XML_TABLE_COLUMN_PROPERTIES, "table-column-properties"},
    {XML_TABLE_ROW_PROPERTIES, "table-row-properties"},
    {XML_TABLE_CELL_PROPERTIES, "table-cell-properties"},
    {XML_PARAGRAPH_PROPERTIES, "paragraph-properties"},
    {XML_TEXT_PROPERTIES, "text-properties"},
    {XML_GRAPHIC_PROPERTIES, "graphic-properties"},
    {XML_NUMBER_STYLE, "number-style"},
    {XML_TRANSPARENT, "transparent"},
    {XML_CONFIG_ITEM_SET, "config-item-set"},
    {XML_CONFIG_ITEM, "config-item"},
    {XML_CHART, "chart"},
    {XML_FRAME, "frame"},
    {XML_CUSTOM_SHAPE, "custom-shape"},
    {XML_OBJECT, "object"},
    {XML_HREF, "href"},
    {XML_X, "x"},
    {XML_Y, "y"},
    {XML_WIDTH, "width"},
    {XML_HEIGHT, "height"},
    {XML_CURRENT, "current"},
    {XML_MARGIN_LEFT, "margin-left"},
    {XML_MARGIN_RIGHT, "margin-right"},
    {XML_MARGIN_TOP, "margin-top"},
    {XML_MARGIN_BOTTOM, "margin-bottom"},
    {XML_PAGE_WIDTH, "page-width"},
    {XML_PAGE_HEIGHT, "page-height"},
    {XML_PRINT_ORIENTATION, "print-orientation"},
    {XML_VERTICAL_ALIGN, "vertical-align"},
    {XML_TOP, "top"},
    {XML_MIDDLE, "middle"},
    {XML_BOTTOM, "bottom"},
    {XML_JUSTIFY, "justify"},
    {XML_AUTOMATIC, "automatic"},
    {XML_NONE, "none"},
    {XML_SOLID, "solid"},
    {XML_FONT_NAME, "font-name"},
    {XML_FONT_SIZE, "font-size"},
    {XML_FONT_WEIGHT, "font-weight"},
    {XML_FONT_STYLE, "font-style"},
    {XML_COLOR, "color"},
    {XML_TEXT_ALIGN, "text-align"},
    {XML_SPAN, "span"},
    {XML_S, "s"},
    {XML_TAB, "tab"},
    {XML_LINE_BREAK, "line-break"},
    {XML_GRAPHIC, "graphic"},
    {XML_PROPERTIES, "properties"},
    {XML_PROPERTY, "property"},
    {XML_PROPERTY_NAME, "property-name"},
    {XML_VALUE_TYPE, "value-type"},
    {XML_VALUE, "value"},
    {XML_LIST_PROPERTY, "list-property"},
    {XML_TABLE_ROWS, "table-rows"},
    {XML_C, "c"},
    {XML_START, "start"},
    {XML_END, "end"},
    {XML_LEFT, "left"},
    {XML_RIGHT, "right"},
    {XML_CENTER, "center"},
    {XML_BOLD, "bold"},
    {XML_NORMAL, "normal"},
    {XML_ITALIC, "italic"},
    {XML_BOOLEAN, "boolean"},
    {XML_FLOAT, "float"},
    {XML_DOUBLE, "double"},
    {XML_STRING, "string"},
    {XML_INT, "int"},
    {XML_SHORT, "short"},
    {XML_DATE, "date"},
    {XML_TIME, "time"},
    {XML_VOID, "void"},
    {XML_DOCUMENT, "document"},
    {XML_STRING_VALUE, "string-value"},
    {XML_NUMBER, "number"},
    {XML_NP_CHART, "chart"},
    {XML_N_CHART, "urn:oasis:names:tc:opendocument:xmlns:chart:1.0"},
    {XML_PLOT_AREA, "plot-area"},
    {XML_CELL_RANGE_ADDRESS, "cell-range-address"},
    {XML_CATEGORIES, "categories"},
    {XML_SERIES, "series"},
    {XML_VALUES_CELL_RANGE_ADDRESS, "values-cell-range-address"},
    {XML_ENHANCED_GEOMETRY, "enhanced-geometry"},
    {XML_TYPE, "type"},
    {XML_FILL, "fill"},
    {XML_FILL_COLOR, "fill-color"},
    {XML_STROKE, "stroke"},
    {XML_STROKE_COLOR, "stroke-color"},
    {XML_STROKE_WIDTH, "stroke-width"},
    {XML_DASH, "dash"},
    {XML_Z_INDEX, "z-index"},
    {XML_SIMPLE, "simple"},
    {XML_SHOW, "show"},
    {XML_EMBED, "embed"},
    {XML_ACTUATE, "actuate"},
    {XML_ONLOAD, "onLoad"},
    {XML_ELLIPSE, "ellipse"},
    {XML_CIRCLE, "circle"},
    {XML_LINE, "line"},
    {XML_POLYLINE, "polyline"},
    {XML_POLYGON, "polygon"},
    {XML_PATH, "path"},
    {XML_CONNECTOR, "connector"},
    {XML_MEASURE, "measure"},
    {XML_POINTS, "points"},
    {XML_VIEWBOX, "viewBox"},
    {XML_D, "d"},
    {XML_X1, "x1"},
    {XML_Y1, "y1"},
    {XML_X2, "x2"},
    {XML_Y2, "y2"},
    {XML_CX, "cx"},
    {XML_CY, "cy"},
    {XML_R, "r"},
    {XML_KIND, "kind"},
    {XML_START_ANGLE, "start-angle"},
    {XML_END_ANGLE, "end-angle"},
    {XML_SECTION, "section"},
    {XML_CUT, "cut"},
    {XML_ARC, "arc"},
    {XML_FULL, "full"},
    {XML_EQUATION, "equation"},
    {XML_HANDLE, "handle"},
    {XML_START_SHAPE, "start-shape"},
    {XML_END_SHAPE, "end-shape"},
    {XML_START_GLUE_POINT, "start-glue-point"},
    {XML_END_GLUE_POINT, "end-glue-point"},
    {XML_ID, "id"},
    {XML_FILE_NAME, "file-name"},
    {XML_AUTHOR_NAME, "author-name"},
    {XML_AUTHOR_INITIALS, "author-initials"},
    {XML_HEADER, "header"},
    {XML_FOOTER, "footer"},
    {XML_DATE_TIME, "date-time"},
    {XML_DATE_STYLE, "date-style"},
    {XML_TIME_STYLE, "time-style"},
    {XML_FIXED, "fixed"},
    {XML_DATE_VALUE, "date-value"},
    {XML_TIME_VALUE, "time-value"},
    {XML_DISPLAY, "display"},
    {XML_NP_DC, "dc"},
    {XML_N_DC, "http://purl.org/dc/elements/1.1/"},
    {XML_NP_META, "meta"},
    {XML_N_META, "urn:oasis:names:tc:opendocument:xmlns:meta:1.0"},
    {XML_GENERATOR, "generator"},
    {XML_TITLE, "title"},
    {XML_DESCRIPTION, "description"},
    {XML_SUBJECT, "subject"},
    {XML_KEYWORD, "keyword"},
    {XML_INITIAL_CREATOR, "initial-creator"},
    {XML_CREATOR, "creator"},
    {XML_PRINTED_BY, "printed-by"},
    {XML_CREATION_DATE, "creation-date"},
    {XML_PRINT_DATE, "print-date"},
    {XML_TEMPLATE, "template"},
    {XML_EDITING_CYCLES, "editing-cycles"},
    {XML_EDITING_DURATION, "editing-duration"},
    {XML_USER_DEFINED, "user-defined"},
    {XML_A, "a"},
    {XML_TRANSFORM, "transform"},
    {XML_GLUE_POINT, "glue-point"},
    {XML_ALIGN, "align"},
    {XML_ESCAPE_DIRECTION, "escape-direction"},
    {XML_AUTO, "auto"},
    {XML_UP, "up"},
    {XML_DOWN, "down"},
    {XML_HORIZONTAL, "horizontal"},
    {XML_VERTICAL, "vertical"},
    {XML_TOP_LEFT, "top-left"},
    {XML_TOP_RIGHT, "top-right"},
    {XML_BOTTOM_LEFT, "bottom-left"},
    {XML_BOTTOM_RIGHT, "bottom-right"},
    {XML_TEXT_UNDERLINE_STYLE, "text-underline-style"},
    {XML_TEXT_UNDERLINE_TYPE, "text-underline-type"},
    {XML_TEXT_UNDERLINE_WIDTH, "text-underline-width"},
    {XML_TEXT_UNDERLINE_COLOR, "text-underline-color"},
    {XML_TEXT_LINE_THROUGH_STYLE, "text-line-through-style"},
    {XML_TEXT_LINE_THROUGH_TYPE, "text-line-through-type"},
    {XML_TEXT_LINE_THROUGH_WIDTH, "text-line-through-width"},
    {XML_TEXT_LINE_THROUGH_TEXT, "text-line-through-text"},
    {XML_TEXT_TRANSFORM, "text-transform"},
    {XML_FONT_VARIANT, "font-variant"},
    {XML_FONT_RELIEF, "font-relief"},
    {XML_TEXT_EMPHASIZE, "text-emphasize"},
    {XML_TEXT_POSITION, "text-position"},
    {XML_LETTER_SPACING, "letter-spacing"},
    {XML_TEXT_SHADOW, "text-shadow"},
    {XML_TEXT_OUTLINE, "text-outline"},
    {XML_LETTER_KERNING, "letter-kerning"},
    {XML_NUM_FORMAT, "num-format"},
    {XML_PAGE_USAGE, "page-usage"},
    {XML_ALL, "all"},
    {XML_MIRRORED, "mirrored"},
    {XML_TEXT_BLINKING, "text-blinking"},
    {XML_TEXT_UNDERLINE_MODE, "text-underline-mode"},
    {XML_TEXT_LINE_THROUGH_MODE, "text-line-through-mode"},
    {XML_SKIP_WHITE_SPACE, "skip-white-space"},
    {XML_TEXT_ROTATION_ANGLE, "text-rotation-angle"},
    {XML_TEXT_SCALE, "text-scale"},
    {XML_TEXT_COMBINE, "text-combine"},
    {XML_TEXT_COMBINE_START_CHAR, "text-combine-start-char"},
    {XML_TEXT_COMBINE_END_CHAR, "text-combine-end-char"},
    {XML_LINES, "lines"},
    {XML_FONT_FAMILY_ASIAN, "font-family-asian"},
    {XML_FONT_FAMILY_COMPLEX, "font-family-complex"},
    {XML_FONT_SIZE_ASIAN, "font-size-asian"},
    {XML_FONT_SIZE_COMPLEX, "font-size-complex"},
    {XML_LANGUAGE, "language"},
    {XML_COUNTRY, "country"},
    {XML_LANGUAGE_ASIAN, "language-asian"},
    {XML_COUNTRY_ASIAN, "country-asian"},
    {XML_LANGUAGE_COMPLEX, "language-complex"},
    {XML_COUNTRY_COMPLEX, "country-complex"},
};

// Keeps prefixes and URIs out of the reverse lookup, because several prefixes are spelled like
// element or attribute names. The XML_NP_TABLE row stands before the XML_TABLE row and both read
// "table", so without its case here the prefix would claim the spelling and FindXMLToken would
// never return XML_TABLE. A new prefix or URI row in aTokens therefore needs a case here as well.
bool IsNamespaceToken(XMLTokenEnum e)
{
    switch (e)
    {
    case XML_NP_OFFICE:
    case XML_N_OFFICE:
    case XML_NP_STYLE:
    case XML_N_STYLE:
    case XML_NP_NUMBER:
    case XML_N_NUMBER:
    case XML_NP_TEXT:
    case XML_N_TEXT:
    case XML_NP_TABLE:
    case XML_N_TABLE:
    case XML_NP_DRAW:
    case XML_N_DRAW:
    case XML_NP_CONFIG:
    case XML_N_CONFIG:
    case XML_NP_FO:
    case XML_NP_XLINK:
    case XML_N_XLINK:
    case XML_NP_SVG:
    case XML_NP_FORM:
    case XML_N_FORM:
    case XML_NP_OFFICE_EXT:
    case XML_N_OFFICE_EXT:
    case XML_N_SVG_COMPAT:
    case XML_N_FO_COMPAT:
    case XML_N_RPT_OLD:
    case XML_N_RPT:
    case XML_NP_RPT:
    case XML_NP_CHART:
    case XML_N_CHART:
    case XML_NP_DC:
    case XML_N_DC:
    case XML_NP_META:
    case XML_N_META:
        return true;
    default:
        return false;
    }
}

// Built from the whole table on the first call and shared afterwards; initialization of a
// function-local static is thread-safe, and the map is constant once built. Namespace prefixes and
// URIs are included, since AddStandard fetches their text through GetXMLToken.
const std::unordered_map<std::int32_t, std::string_view>& SpellingByToken()
{
    static const auto aMap = []
    {
        std::unordered_map<std::int32_t, std::string_view> m;
        for (const TokenEntry& r : aTokens)
            m.emplace(r.eToken, r.aName);
        return m;
    }();
    return aMap;
}

// The reverse index, with the namespace rows left out. The keys are views into the table's
// literals, so no text is copied, and a lookup with a string_view needs no temporary string.
const std::unordered_map<std::string_view, XMLTokenEnum>& TokenBySpelling()
{
    static const auto aMap = []
    {
        std::unordered_map<std::string_view, XMLTokenEnum> m;
        // emplace leaves an existing entry alone, so if two ordinary tokens shared a spelling, the
        // one earlier in aTokens would win and the later could be written but never read back.
        for (const TokenEntry& r : aTokens)
            if (!IsNamespaceToken(r.eToken))
                m.emplace(r.aName, r.eToken);
        return m;
    }();
    return aMap;
}

// Hundredths of a millimetre per unit.
double CoreUnitsPer(XMLUnitConverter::Unit e)
{
    switch (e)
    {
    case XMLUnitConverter::MM_100TH:
        return 1.0;
    case XMLUnitConverter::MM:
        return 100.0;
    case XMLUnitConverter::CM:
        return 1000.0;
    case XMLUnitConverter::INCH:
        return 2540.0;
    case XMLUnitConverter::POINT:
        return 2540.0 / 72.0;
    }
    // Reached only by a value outside the listed enumerators, which is then treated like MM_100TH.
    return 1.0;
}

// Serves both directions: ConvertMeasureToXML appends the suffix and ConvertMeasureToCore compares
// against it, so the spellings cannot drift apart. The comparison is exact, which makes units
// case-sensitive on reading.
std::string_view UnitSuffix(XMLUnitConverter::Unit e)
{
    switch (e)
    {
    case XMLUnitConverter::MM:
        return "mm";
    case XMLUnitConverter::CM:
        return "cm";
    case XMLUnitConverter::INCH:
        return "in";
    case XMLUnitConverter::POINT:
        return "pt";
    // This unit has no suffix and is written as a bare number. That is why the unit search in
    // ConvertMeasureToCore leaves it out and handles text without a unit separately.
    case XMLUnitConverter::MM_100TH:
        break;
    }
    return "";
}
} // namespace

// A token without a row in the table gives an empty view rather than an error, so a caller that
// writes names has to make sure its token is listed.
std::string_view GetXMLToken(XMLTokenEnum eToken)
{
    const auto& rMap = SpellingByToken();
    auto it = rMap.find(eToken);
    return it == rMap.end() ? std::string_view() : it->second;
}

// Matches the exact local name, case included: "onLoad" is found but "onload" is not. Spellings
// used only as a prefix or URI give nullopt, so "table" yields XML_TABLE while "text" yields
// nothing.
std::optional<XMLTokenEnum> FindXMLToken(std::string_view aName)
{
    const auto& rMap = TokenBySpelling();
    auto it = rMap.find(aName);
    if (it == rMap.end())
        return std::nullopt;
    return it->second;
}

// Ties each namespace key to the tokens for its prefix and URI. The fo and svg keys use the
// OpenDocument "compatible" URIs, and the report key uses the 1.0 URI; XML_N_RPT_OLD has no row,
// so a map that should recognise the 0.9 URI must have it bound through Add. AddStandard stops at
// the first row for a key, so a second row for the same key would have no effect there.
const std::vector<XMLNamespaceEntry>& GetXMLNamespaces()
{
    static const std::vector<XMLNamespaceEntry> aEntries = {
        {XML_NAMESPACE_OFFICE, XML_NP_OFFICE, XML_N_OFFICE},
        {XML_NAMESPACE_STYLE, XML_NP_STYLE, XML_N_STYLE},
        {XML_NAMESPACE_TEXT, XML_NP_TEXT, XML_N_TEXT},
        {XML_NAMESPACE_TABLE, XML_NP_TABLE, XML_N_TABLE},
        {XML_NAMESPACE_DRAW, XML_NP_DRAW, XML_N_DRAW},
        {XML_NAMESPACE_FO, XML_NP_FO, XML_N_FO_COMPAT},
        {XML_NAMESPACE_XLINK, XML_NP_XLINK, XML_N_XLINK},
        {XML_NAMESPACE_DC, XML_NP_DC, XML_N_DC},
        {XML_NAMESPACE_META, XML_NP_META, XML_N_META},
        {XML_NAMESPACE_NUMBER, XML_NP_NUMBER, XML_N_NUMBER},
        {XML_NAMESPACE_CHART, XML_NP_CHART, XML_N_CHART},
        {XML_NAMESPACE_SVG, XML_NP_SVG, XML_N_SVG_COMPAT},
        {XML_NAMESPACE_FORM, XML_NP_FORM, XML_N_FORM},
        {XML_NAMESPACE_CONFIG, XML_NP_CONFIG, XML_N_CONFIG},
        {XML_NAMESPACE_OFFICE_EXT, XML_NP_OFFICE_EXT, XML_N_OFFICE_EXT},
        {XML_NAMESPACE_REPORT, XML_NP_RPT, XML_N_RPT},
    };
    return aEntries;
}

// Builds a map holding just the requested namespaces. A key that has no row in GetXMLNamespaces is
// skipped without a signal, and looking it up later gives the same results as any unbound key.
XMLNamespaceMap XMLNamespaceMap::Standard(const std::vector<XMLNamespaceKey>& rKeys)
{
    XMLNamespaceMap aMap;
    for (XMLNamespaceKey nKey : rKeys)
        aMap.AddStandard(nKey);
    return aMap;
}

// Records one binding in three indexes that treat repeats differently. The first key given for a
// URI stays, the latest key given for a prefix replaces the earlier one, and all bindings of a key
// are kept in the order they were added. The first binding of a key is the one used for output, so
// binding a second URI or prefix to a key widens what can be read without changing what is
// written.
void XMLNamespaceMap::Add(std::string aPrefix, std::string aURI, XMLNamespaceKey nKey)
{
    maByURI.emplace(aURI, nKey);
    maByPrefix[aPrefix] = nKey;
    // The moves have to come last, because the two indexes above still need the text of aURI and
    // aPrefix.
    maByKey[nKey].push_back({std::move(aPrefix), std::move(aURI)});
}

// Looks up the usual prefix and URI of a key and hands them to Add, so the same rules for repeats
// apply. For XML_NAMESPACE_TABLE this binds "table" to the OpenDocument table URI. A binding
// already present for the key remains its output prefix.
void XMLNamespaceMap::AddStandard(XMLNamespaceKey nKey)
{
    for (const XMLNamespaceEntry& r : GetXMLNamespaces())
        if (r.nKey == nKey)
        {
            Add(std::string(GetXMLToken(r.ePrefix)), std::string(GetXMLToken(r.eURI)), nKey);
            return;
        }
}

// The URI is what identifies a namespace, whatever prefix a document picks for it. The comparison
// is character by character, so a URI that differs only in its version number is unknown unless it
// was added itself.
XMLNamespaceKey XMLNamespaceMap::GetKeyByURI(std::string_view aURI) const
{
    auto it = maByURI.find(aURI);
    return it == maByURI.end() ? XML_NAMESPACE_UNKNOWN : it->second;
}

// Answers from the bindings added to this map only; a standard prefix such as "style" is unknown
// until its namespace has been added.
XMLNamespaceKey XMLNamespaceMap::GetKeyByPrefix(std::string_view aPrefix) const
{
    auto it = maByPrefix.find(aPrefix);
    return it == maByPrefix.end() ? XML_NAMESPACE_UNKNOWN : it->second;
}

std::string XMLNamespaceMap::GetPrefixByKey(XMLNamespaceKey nKey) const
{
    auto it = maByKey.find(nKey);
    // Add creates a key's list and appends to it in one statement, so a key that is found has at
    // least one binding and front() is valid. The first binding is chosen to agree with
    // GetURIByKey and GetDeclarations, so names and declarations use the same prefix.
    return it == maByKey.end() ? std::string() : it->second.front().aPrefix;
}

std::string XMLNamespaceMap::GetURIByKey(XMLNamespaceKey nKey) const
{
    auto it = maByKey.find(nKey);
    return it == maByKey.end() ? std::string() : it->second.front().aURI;
}

// With the standard text namespace bound, the local name "p" becomes "text:p". An unbound key and
// a key bound to an empty prefix both give the bare local name, so the result does not tell a
// caller that the namespace was missing.
std::string XMLNamespaceMap::GetQNameByKey(XMLNamespaceKey nKey, std::string_view aLocal) const
{
    std::string aPrefix = GetPrefixByKey(nKey);
    if (aPrefix.empty())
        return std::string(aLocal);
    aPrefix += ':';
    aPrefix += aLocal;
    return aPrefix;
}

// Yields one attribute name and value per key, taken from the first binding. Further bindings of
// the same key are left out, which is sufficient for names made by GetQNameByKey because it uses
// that same first prefix.
std::vector<std::pair<std::string, std::string>> XMLNamespaceMap::GetDeclarations() const
{
    std::vector<std::pair<std::string, std::string>> aOut;
    for (const auto& [nKey, rBindings] : maByKey)
        aOut.emplace_back("xmlns:" + rBindings.front().aPrefix, rBindings.front().aURI);
    return aOut;
}

// Scales from the core unit to the XML unit, rounds to three decimals and trims the number. With
// MM_100TH as core and CM as XML unit, 2550 becomes 2.55, is printed as "2.550" and ends as
// "2.55cm". Precision finer than the third decimal is lost, so a tiny measure in a large unit may
// come out as zero.
std::string XMLUnitConverter::ConvertMeasureToXML(std::int32_t nValue) const
{
    // The factors are doubles, so the multiplication happens in floating point and cannot overflow
    // the 32-bit input.
    const double fValue = nValue * CoreUnitsPer(meCore) / CoreUnitsPer(meXML);
    char aBuf[64];
    std::snprintf(aBuf, sizeof aBuf, "%.3f", fValue);
    std::string aText(aBuf);
    // The format always prints three decimals, so this loop stops at the decimal point at the
    // latest and cannot eat zeros of the whole part: "100.000" shrinks to "100." and the next step
    // leaves "100".
    while (!aText.empty() && aText.back() == '0')
        aText.pop_back();
    if (!aText.empty() && aText.back() == '.')
        aText.pop_back();
    // A small negative value can round to zero and keep its sign: -1 in hundredths of a millimetre
    // is about -0.0004 inch, printed as "-0.000" and trimmed to "-0".
    if (aText == "-0")
        aText = "0";
    aText += UnitSuffix(meXML);
    return aText;
}

// Parses an optional sign, digits with an optional fraction, and an optional unit, then scales to
// the core unit and rounds to the nearest whole number. With MM_100TH as core, "2.5cm" gives 2.5 *
// 1000 = 2500 and "-1in" gives -2540. rValue is written only on success, so a caller's default
// survives a false return.
bool XMLUnitConverter::ConvertMeasureToCore(std::int32_t& rValue, std::string_view aText) const
{
    while (!aText.empty() && aText.front() == ' ')
        aText.remove_prefix(1);
    while (!aText.empty() && aText.back() == ' ')
        aText.remove_suffix(1);
    // From here n marks the first character not yet consumed; whatever remains after the number
    // must be exactly a unit. Exponents are not understood, so "1e3" fails with "e3" as an unknown
    // unit.
    std::size_t n = 0;
    bool bNegative = false;
    if (n < aText.size() && (aText[n] == '-' || aText[n] == '+'))
        bNegative = aText[n++] == '-';
    double fValue = 0;
    bool bDigits = false;
    for (; n < aText.size() && aText[n] >= '0' && aText[n] <= '9'; ++n, bDigits = true)
        fValue = fValue * 10 + (aText[n] - '0');
    // The increment in the loop condition first steps over the point itself, so n ends up past the
    // point even when no digit follows. In "2.54" the digits add 5 * 0.1 and 4 * 0.01.
    if (n < aText.size() && aText[n] == '.')
        for (double fScale = 0.1; ++n < aText.size() && aText[n] >= '0' && aText[n] <= '9';
             fScale /= 10, bDigits = true)
            fValue += (aText[n] - '0') * fScale;
    // Digits on either side of the point are enough, so "5." and ".5" pass, while an empty text, a
    // lone sign or a lone point is refused.
    if (!bDigits)
        return false;
    const std::string_view aUnit = aText.substr(n);
    // A number without a unit is taken in the XML unit, which also lets the bare numbers written
    // for MM_100TH be read back by the same converter.
    Unit eUnit = meXML;
    if (!aUnit.empty())
    {
        bool bKnown = false;
        // Only surrounding spaces were trimmed, so a space between number and unit stays in aUnit
        // and "2 cm" is refused, as are unlisted units such as "px" or "%".
        for (Unit e : {MM, CM, INCH, POINT})
            if (aUnit == UnitSuffix(e))
            {
                eUnit = e;
                bKnown = true;
            }
        if (!bKnown)
            return false;
    }
    const double fCore = std::round(fValue * CoreUnitsPer(eUnit) / CoreUnitsPer(meCore));
    // Has to come before the cast, since converting an out-of-range double to an integer is
    // undefined. The sign has not been applied yet, so this one test bounds both directions and
    // the smallest result is -2147483647. A digit string long enough to reach infinity is refused
    // here too.
    if (fCore > 2147483647.0)
        return false;
    rValue = static_cast<std::int32_t>(bNegative ? -fCore : fCore);
    return true;
}

std::string ExportColor(std::int32_t nColor)
{
    // Exactly room for '#', six digits and the terminating zero.
    char aBuf[8];
    // The mask keeps the low 24 bits, so a set top byte or a negative value still prints six
    // digits: 0xFF8000 gives "#ff8000" and -1 gives "#ffffff".
    std::snprintf(aBuf, sizeof aBuf, "#%06x", unsigned(nColor) & 0xFFFFFFu);
    return aBuf;
}

// Reads the form ExportColor writes, and upper-case digits as well. Short forms such as "#fff" and
// words such as "transparent" fail the length test, and rColor is left as it was on every failure.
bool ImportColor(std::string_view aText, std::int32_t& rColor)
{
    if (aText.size() != 7 || aText[0] != '#')
        return false;
    std::int32_t n = 0;
    for (char c : aText.substr(1))
    {
        const int d = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
        if (d < 0)
            return false;
        // Each digit shifts the earlier ones up by four bits, so "#0000ff" ends as 15 * 16 + 15 =
        // 255. Six digits reach at most 0xFFFFFF, which fits the signed 32-bit result.
        n = n * 16 + d;
    }
    rColor = n;
    return true;
}

} // namespace odfio
