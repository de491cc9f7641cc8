// The property maps of the report's automatic styles and the converters of borders and widths.
#include "xmlStyleMaps.hxx"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/lang/Locale.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <comphelper/basemutex.hxx>
#include <comphelper/propertycontainer.hxx>
#include <cppo/compbase.hxx>
#include <rtl/ustring.hxx>

namespace rptxml
{
namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;
using com::tav::quor::table::BorderLine;
using namespace odfio;

namespace
{
// Codes of the XML library's style machinery for the entries below.
constexpr sal_uInt32 TYPE_SECTION_COLOR = 0x2026010;
constexpr sal_uInt32 TYPE_SECTION_TRANSPARENT = 0x826011;
constexpr sal_uInt32 TYPE_COLUMN_WIDTH = 0x2A002;
constexpr sal_uInt32 TYPE_ROW_HEIGHT = 0x2E002;
constexpr sal_uInt32 TYPE_NUMBER_FORMAT = 0xA003200A;
constexpr sal_uInt32 TYPE_CELL_COLOR = 0x2032010;
constexpr sal_uInt32 TYPE_CELL_TRANSPARENT = 0x832011;
// The two codes ending in _OLD go into the cell map for reading alone, as a second pair of entries
// for the same properties and the same attribute as TYPE_CELL_COLOR and TYPE_CELL_TRANSPARENT.
constexpr sal_uInt32 TYPE_CELL_COLOR_OLD = 0x201A010;
constexpr sal_uInt32 TYPE_CELL_TRANSPARENT_OLD = 0x81A011;
constexpr sal_uInt32 TYPE_BORDER = 0x30C1B;

XMLPropertyMapEntry Entry(std::string_view aApi, XMLNamespaceKey nNs, XMLTokenEnum eName,
                          sal_uInt32 nType, XMLPropertyKind eKind, sal_Int16 nContext = 0)
{
    return {aApi, nNs, eName, nType, eKind, nContext, 1};
}

// Builds the reading and the writing map of the cell styles from one list, so both know the same
// properties. An entry's position is its identity in an XMLPropertyState. The two extra entries
// for reading push the borders back: BorderLeft is entry 5 when reading but entry 3 when writing.
// States gathered with one map must therefore not be resolved with the other.
XMLPropertyMap MakeCellMap(bool bForImport)
{
    XMLPropertyMap aMap{
        Entry("FormatKey", XML_NAMESPACE_STYLE, XML_DATA_STYLE_NAME, TYPE_NUMBER_FORMAT,
              XMLPropertyKind::DataStyleName, CTF_RPT_NUMBERFORMAT),
        Entry("ControlBackground", XML_NAMESPACE_FO, XML_BACKGROUND_COLOR, TYPE_CELL_COLOR,
              XMLPropertyKind::Color),
        Entry("ControlBackgroundTransparent", XML_NAMESPACE_FO, XML_BACKGROUND_COLOR,
              TYPE_CELL_TRANSPARENT, XMLPropertyKind::TransparentFlag),
    };
    if (bForImport)
    {
        // These repeat the colour and flag entries, so a background read through this map yields
        // its states twice, with the same values. The writing map leaves them out.
        aMap.push_back(Entry("ControlBackground", XML_NAMESPACE_FO, XML_BACKGROUND_COLOR,
                             TYPE_CELL_COLOR_OLD, XMLPropertyKind::Color));
        aMap.push_back(Entry("ControlBackgroundTransparent", XML_NAMESPACE_FO, XML_BACKGROUND_COLOR,
                             TYPE_CELL_TRANSPARENT_OLD, XMLPropertyKind::TransparentFlag));
    }
    const std::pair<std::string_view, XMLTokenEnum> aBorders[] = {
        {"BorderLeft", XML_BORDER_LEFT},
        {"BorderRight", XML_BORDER_RIGHT},
        {"BorderTop", XML_BORDER_TOP},
        {"BorderBottom", XML_BORDER_BOTTOM},
    };
    for (const auto& [aName, eToken] : aBorders)
        aMap.push_back(
            Entry(aName, XML_NAMESPACE_FO, eToken, TYPE_BORDER, XMLPropertyKind::BorderLine));
    return aMap;
}

// Splits at blanks, tabs and newlines. The words are views into aText and hold only while the
// caller's text does. Runs of separators give no empty words, so a caller may look at a word's
// first character without a length check.
std::vector<std::string_view> SplitWords(std::string_view aText)
{
    std::vector<std::string_view> aWords;
    std::size_t i = 0;
    while (i < aText.size())
    {
        while (i < aText.size() && (aText[i] == ' ' || aText[i] == '\t' || aText[i] == '\n'))
            ++i;
        std::size_t nStart = i;
        while (i < aText.size() && aText[i] != ' ' && aText[i] != '\t' && aText[i] != '\n')
            ++i;
        // After trailing separators i equals nStart at the end of the text, and no word is added.
        if (i > nStart)
            aWords.push_back(aText.substr(nStart, i - nStart));
    }
    return aWords;
}

// Fits a width into the 16-bit field of BorderLine: 40000 becomes 32767 and a negative width
// becomes 0, where a plain cast would wrap round.
sal_Int16 ClampWidth(sal_Int32 n)
{
    return static_cast<sal_Int16>(std::clamp<sal_Int32>(n, 0, 0x7FFF));
}

// A property set that holds its values itself; each set describes its own properties.
class OGenericPropertySet : public comphelper::OBaseMutex,
                            public cppo::WeakComponentImplHelper<lang::XServiceInfo>,
                            public comphelper::OPropertyContainer
{
public:
    // The order of the bases matters here: OBaseMutex comes first, so m_aMutex exists when
    // WeakComponentImplHelper takes it, and that base in turn exists when its rBHelper goes to
    // OPropertyContainer.
    explicit OGenericPropertySet(const std::vector<GenericProperty>& rProperties)
        : WeakComponentImplHelper(m_aMutex), OPropertyContainer(rBHelper)
    {
        // Handles are the positions in rProperties, starting at 0. For the set of
        // GetBorderPropertySet, BorderLeft gets 0 and BorderBottom gets 3.
        sal_Int32 nHandle = 0;
        for (const GenericProperty& r : rProperties)
            registerPropertyNoMember(r.pName, nHandle++, r.nAttributes, r.aType, r.aInitial);
    }

    // Two bases answer for interfaces. The component's own are asked first, and the property set
    // interfaces are found through OPropertyContainer when the first answer is void.
    orv::Any queryInterface(const orv::Type& rType) override
    {
        orv::Any aRet = WeakComponentImplHelper::queryInterface(rType);
        return aRet.hasValue() ? aRet : OPropertyContainer::queryInterface(rType);
    }
    // Both calls go to WeakComponentImplHelper, so the object has one reference count whichever
    // interface it is held by.
    void acquire() noexcept override { WeakComponentImplHelper::acquire(); }
    void release() noexcept override { WeakComponentImplHelper::release(); }

    rtl::OUString getImplementationName() override
    {
        return u"com.tav.quor.comp.report.GenericPropertySet";
    }
    bool supportsService(const rtl::OUString&) override { return false; }
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override { return {}; }

    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override
    {
        return createPropertySetInfo(getInfoHelper());
    }
    // The description is built on the first request from the registered properties and then kept.
    // A property registered after that would not show up in it, which is why the constructor
    // registers them all.
    cppo::IPropertyArrayHelper& getInfoHelper() override
    {
        if (!m_pInfo)
        {
            orv::Sequence<beans::Property> aProps;
            describeProperties(aProps);
            m_pInfo = std::make_unique<cppo::OPropertyArrayHelper>(aProps);
        }
        return *m_pInfo;
    }

private:
    // Held by each instance and not shared by the class, because two sets may be created with
    // different properties.
    std::unique_ptr<cppo::OPropertyArrayHelper> m_pInfo;
};

} // namespace

// Both entries share one attribute. On writing, a set BackTransparent replaces the colour with the
// word for transparent. On reading, one attribute can yield a state for either entry. The map is
// built on the first call and lives until the program ends, so the reference may be kept.
const XMLPropertyMap& GetTableStyleProps()
{
    static const XMLPropertyMap aMap{
        Entry("BackColor", XML_NAMESPACE_FO, XML_BACKGROUND_COLOR, TYPE_SECTION_COLOR,
              XMLPropertyKind::Color),
        Entry("BackTransparent", XML_NAMESPACE_FO, XML_BACKGROUND_COLOR, TYPE_SECTION_TRANSPARENT,
              XMLPropertyKind::TransparentFlag),
    };
    return aMap;
}

const XMLPropertyMap& GetColumnStyleProps()
{
    static const XMLPropertyMap aMap{Entry("Width", XML_NAMESPACE_STYLE, XML_COLUMN_WIDTH,
                                           TYPE_COLUMN_WIDTH, XMLPropertyKind::Measure)};
    return aMap;
}

const XMLPropertyMap& GetRowStyleProps()
{
    static const XMLPropertyMap aMap{Entry("Height", XML_NAMESPACE_STYLE, XML_ROW_HEIGHT,
                                           TYPE_ROW_HEIGHT, XMLPropertyKind::Measure)};
    return aMap;
}

// Both maps are built on the first call, whichever is asked for. Use the same bForImport for
// gathering states and for looking up their entries, since the border positions differ.
const XMLPropertyMap& GetCellStyleProps(bool bForImport)
{
    static const XMLPropertyMap aRead = MakeCellMap(true);
    static const XMLPropertyMap aWrite = MakeCellMap(false);
    return bForImport ? aRead : aWrite;
}

// Reads the words in any order: one starting with # is the colour, one that converts as a measure
// is the width. A second colour, a second width, a negative width or an unreadable colour makes
// the whole text fail. On failure rLine keeps its old value, because the result is assembled in
// aLine and assigned at the end.
bool ImportBorderLine(std::string_view aText, BorderLine& rLine,
                      const odfio::XMLUnitConverter& rConverter)
{
    const std::vector<std::string_view> aWords = SplitWords(aText);
    if (aWords.empty())
        return false;
    if (aWords.size() == 1 && IsXMLToken(aWords[0], XML_NONE))
    {
        rLine = BorderLine();
        return true;
    }
    std::optional<sal_Int32> oWidth;
    std::optional<sal_Int32> oColor;
    bool bNone = false;
    for (std::string_view aWord : aWords)
    {
        sal_Int32 n = 0;
        // The colour is tested first and the measure last, so a word that is neither falls through
        // and is ignored without failing the line.
        if (aWord[0] == '#')
        {
            if (oColor || !ImportColor(aWord, n))
                return false;
            oColor = n;
        }
        else if (IsXMLToken(aWord, XML_NONE))
            bNone = true;
        else if (rConverter.ConvertMeasureToCore(n, aWord))
        {
            if (oWidth || n < 0)
                return false;
            oWidth = n;
        }
        // any other word is a line style: drawn as one solid line of the given width
    }
    // With the word for none among the words, the line stays at its default even if a width and a
    // colour were given. Without a width the line gets width 0, which ExportBorderLine writes as
    // none.
    BorderLine aLine;
    if (!bNone)
    {
        aLine.Color = oColor.value_or(0);
        aLine.OuterLineWidth = ClampWidth(oWidth.value_or(0));
    }
    rLine = aLine;
    return true;
}

std::string ExportBorderLine(const BorderLine& rLine, const odfio::XMLUnitConverter& rConverter)
{
    // The written width is the total across the border. Inner 2, distance 3 and outer 5 give 10.
    // Without an inner line the distance is left out, as there is no gap to span. ImportBorderLine
    // puts the total into OuterLineWidth, so a double line comes back as a single one of the same
    // overall width.
    const sal_Int32 nWidth = sal_Int32(rLine.InnerLineWidth) + rLine.OuterLineWidth +
                             (rLine.InnerLineWidth ? rLine.LineDistance : 0);
    if (nWidth <= 0)
        return std::string(GetXMLToken(XML_NONE));
    return rConverter.ConvertMeasureToXML(nWidth) + " " + std::string(GetXMLToken(XML_SOLID)) +
           " " + ExportColor(rLine.Color);
}

// Turns one attribute into states for the entries of rMap that carry its name. A value that cannot
// be converted adds no state, so the property keeps whatever it had. The index stored in a state
// is the position in rMap and has meaning with that map alone.
void ImportXMLAttribute(const XMLPropertyMap& rMap, XMLNamespaceKey nNamespace,
                        std::string_view aLocalName, std::string_view aValue,
                        const odfio::XMLUnitConverter& rConverter,
                        std::vector<XMLPropertyState>& rStates)
{
    // The loop goes on after a match, because several entries can share an attribute: a background
    // colour has to reach both the colour entry and the transparent flag.
    for (std::size_t i = 0; i < rMap.size(); ++i)
    {
        const XMLPropertyMapEntry& rEntry = rMap[i];
        if (rEntry.nNamespace != nNamespace || !IsXMLToken(aLocalName, rEntry.eXMLName))
            continue;
        switch (rEntry.eKind)
        {
        case XMLPropertyKind::Color:
        {
            sal_Int32 nColor = 0;
            if (ImportColor(aValue, nColor))
                rStates.push_back({i, orv::Any(nColor)});
            break;
        }
        case XMLPropertyKind::TransparentFlag:
            // The flag gets a state for any value. A background given as a colour therefore sets
            // it to false, which clears a transparency set earlier.
            rStates.push_back({i, orv::Any(IsXMLToken(aValue, XML_TRANSPARENT))});
            break;
        case XMLPropertyKind::Measure:
        {
            sal_Int32 n = 0;
            if (rConverter.ConvertMeasureToCore(n, aValue))
                rStates.push_back({i, orv::Any(n)});
            break;
        }
        case XMLPropertyKind::BorderLine:
        {
            BorderLine aLine;
            if (ImportBorderLine(aValue, aLine, rConverter))
                rStates.push_back({i, orv::Any(aLine)});
            break;
        }
        case XMLPropertyKind::DataStyleName:
            if (!aValue.empty())
                rStates.push_back({i, orv::Any(rtl::OUString::fromUtf8(aValue))});
            break;
        }
    }
}

std::vector<XMLAttributeValue>
ExportXMLProperties(const XMLPropertyMap& rMap,
                    const std::function<orv::Any(std::string_view)>& rGetValue,
                    const odfio::XMLUnitConverter& rConverter)
{
    std::vector<XMLAttributeValue> aAttribs;
    // The pointer leads into aAttribs and is invalid after the next push_back. It is fetched
    // afresh for each entry and not used after an insertion.
    auto findAttribute = [&](const XMLPropertyMapEntry& rEntry) -> XMLAttributeValue*
    {
        for (XMLAttributeValue& r : aAttribs)
            if (r.nNamespace == rEntry.nNamespace && r.eName == rEntry.eXMLName)
                return &r;
        return nullptr;
    };
    // Entries sharing an attribute: the flag wins over the colour, whichever comes first.
    std::vector<std::pair<XMLNamespaceKey, XMLTokenEnum>> aTransparent;
    for (const XMLPropertyMapEntry& rEntry : rMap)
    {
        const orv::Any aValue = rGetValue(rEntry.aApiName);
        // A void value means the property has nothing to say, and no attribute is written for it.
        // The same happens below when the value has another type than the entry's kind expects.
        if (!aValue.hasValue())
            continue;
        std::optional<std::string> oText;
        bool bFlag = false;
        switch (rEntry.eKind)
        {
        case XMLPropertyKind::Color:
        {
            // A negative colour stands for transparent and is written as that word. It does not
            // set bFlag, so it has no precedence over a later colour for the same attribute.
            sal_Int32 nColor = 0;
            if (aValue >>= nColor)
                oText =
                    nColor < 0 ? std::string(GetXMLToken(XML_TRANSPARENT)) : ExportColor(nColor);
            break;
        }
        case XMLPropertyKind::TransparentFlag:
        {
            bool b = false;
            // A flag of false produces no text. The colour found for the attribute stays as it is,
            // and without a colour no attribute appears.
            if ((aValue >>= b) && b)
            {
                oText = std::string(GetXMLToken(XML_TRANSPARENT));
                bFlag = true;
            }
            break;
        }
        case XMLPropertyKind::Measure:
        {
            sal_Int32 n = 0;
            if (aValue >>= n)
                oText = rConverter.ConvertMeasureToXML(n);
            break;
        }
        case XMLPropertyKind::BorderLine:
        {
            BorderLine aLine;
            if (aValue >>= aLine)
                oText = ExportBorderLine(aLine, rConverter);
            break;
        }
        case XMLPropertyKind::DataStyleName:
        {
            rtl::OUString aName;
            if ((aValue >>= aName) && !aName.isEmpty())
            {
                const rtl::OString aUtf8 = aName.toUtf8();
                oText = std::string(aUtf8.getStr(), aUtf8.getLength());
            }
            break;
        }
        }
        if (!oText)
            continue;
        // Merges entries that share an attribute into one. With BackColor 0xFF0000 and
        // BackTransparent true, the colour is added first and then replaced by the word for
        // transparent. Had the flag come first, aTransparent would keep the colour from replacing
        // it. Two plain values follow the map's order, and the later one wins.
        XMLAttributeValue* pExisting = findAttribute(rEntry);
        if (!pExisting)
            aAttribs.push_back({rEntry.nNamespace, rEntry.eXMLName, std::move(*oText)});
        else if (bFlag)
            pExisting->aValue = std::move(*oText);
        else if (std::find(aTransparent.begin(), aTransparent.end(),
                           std::pair(rEntry.nNamespace, rEntry.eXMLName)) == aTransparent.end())
            pExisting->aValue = std::move(*oText);
        if (bFlag)
            aTransparent.emplace_back(rEntry.nNamespace, rEntry.eXMLName);
    }
    return aAttribs;
}

namespace
{
// The office's strikeout kinds as line-through style, type, width and text.
const struct
{
    // Rows are found by this value and not by position, since the kinds have gaps: 3 has no row,
    // and nothing is written for it.
    sal_Int16 nKind;
    std::string_view aType, aWidth, aText;
} g_aStrikeouts[] = {
    {1, "single", "", ""},     // single
    {2, "double", "", ""},     // double
    {4, "single", "bold", ""}, // bold
    {5, "single", "", "/"},    // with slashes
    {6, "single", "", "X"},    // with crosses
};

// The case maps 1 to 3 as text transformations; 4, small capitals, is the font variant.
constexpr std::string_view g_aTransforms[] = {"none", "uppercase", "lowercase", "capitalize"};
// The value lies just past the end of g_aTransforms, whose positions are the case maps 0 to 3, so
// a lookup there never yields it. It needs its own branch in both directions.
constexpr sal_Int16 CASE_SMALL_CAPS = 4;
constexpr std::string_view SMALL_CAPS = "small-caps";

constexpr std::string_view g_aReliefs[] = {"none", "embossed", "engraved"};

// Emphasis marks: the kind in the low bits, above (0x1000) or below (0x2000) the text.
constexpr std::string_view g_aEmphasisMarks[] = {"none", "dot", "circle", "disc", "accent"};
// A mark is the kind combined with one of the two places: 0x2003 is a disc below the text. The
// mask EMPHASIS_KIND removes the place, so that the rest can index g_aEmphasisMarks.
constexpr sal_Int16 EMPHASIS_ABOVE = 0x1000;
constexpr sal_Int16 EMPHASIS_BELOW = 0x2000;
constexpr sal_Int16 EMPHASIS_KIND = 0x0FFF;

constexpr sal_Int8 FULL_ESCAPEMENT_HEIGHT = 100;
// A raised or lowered text the format names by word instead of a percentage.
constexpr sal_Int16 WORD_ESCAPEMENT = 33;
// The shadow written for a shadowed text: the format takes a shadow's offsets.
constexpr std::string_view SHADOW_OFFSETS = "1pt 1pt";

// The position of a word in its table is the property's value, so the tables searched here must
// not be reordered. An unknown word gives no value instead of 0, which would mean the first entry.
template <std::size_t N>
std::optional<sal_Int16> indexOf(const std::string_view (&a)[N], std::string_view aWord)
{
    for (std::size_t i = 0; i < N; ++i)
        if (a[i] == aWord)
            return sal_Int16(i);
    return std::nullopt;
}

// Gives no value both for a void Any and for one whose content does not convert to T, so callers
// treat a missing property and one of the wrong type alike.
template <class T> std::optional<T> valueOf(const orv::Any& rValue)
{
    T v{};
    if (rValue >>= v)
        return v;
    return std::nullopt;
}

// Accepts a whole number from -100 to 100 with a percent sign directly after it: "58%" gives 58,
// while "58", "%", "5.5%" and "101%" give nothing. The limit also makes sure that the result fits
// the sal_Int8 of the escapement height.
std::optional<sal_Int32> percentOf(std::string_view aWord)
{
    if (aWord.size() < 2 || aWord.back() != '%')
        return std::nullopt;
    // strtol needs a terminated string, which a view does not promise, so the number is copied
    // without its percent sign.
    const std::string aNumber(aWord.substr(0, aWord.size() - 1));
    char* pEnd = nullptr;
    const long n = std::strtol(aNumber.c_str(), &pEnd, 10);
    if (pEnd == aNumber.c_str() || *pEnd != 0 || n < -100 || n > 100)
        return std::nullopt;
    return sal_Int32(n);
}

// Writes the attributes of the matching row. Kind 0 and kinds without a row write nothing. The
// style is solid for each row, and the kinds are told apart by type, width and text.
void exportStrikeout(sal_Int16 nKind, std::vector<XMLAttributeValue>& rAttribs)
{
    for (const auto& r : g_aStrikeouts)
    {
        if (r.nKind != nKind)
            continue;
        rAttribs.push_back({XML_NAMESPACE_STYLE, XML_TEXT_LINE_THROUGH_STYLE,
                            std::string(GetXMLToken(XML_SOLID))});
        rAttribs.push_back({XML_NAMESPACE_STYLE, XML_TEXT_LINE_THROUGH_TYPE, std::string(r.aType)});
        if (!r.aWidth.empty())
            rAttribs.push_back(
                {XML_NAMESPACE_STYLE, XML_TEXT_LINE_THROUGH_WIDTH, std::string(r.aWidth)});
        if (!r.aText.empty())
            rAttribs.push_back(
                {XML_NAMESPACE_STYLE, XML_TEXT_LINE_THROUGH_TEXT, std::string(r.aText)});
    }
}

// The kind the line-through attributes name together; none without a style or type.
std::optional<sal_Int16> importStrikeout(std::string_view aStyle, std::string_view aType,
                                         std::string_view aWidth, std::string_view aText)
{
    // The attributes are judged from the most specific down: none, then the text, then a double
    // type, then the bold width. Type "single" with text "/" gives 5 even if the width is bold,
    // and a style alone, such as "dotted", gives 1. Without a style or type, a width or text alone
    // counts for nothing.
    if (aStyle.empty() && aType.empty())
        return std::nullopt;
    if (aStyle == "none" || aType == "none")
        return sal_Int16(0);
    for (const auto& r : g_aStrikeouts)
        if (!r.aText.empty() && r.aText == aText)
            return r.nKind;
    if (aType == "double")
        return sal_Int16(2);
    return sal_Int16(aWidth == "bold" ? 4 : 1);
}

using rtl::OUString;

// The effects beyond the first ones, and each script's font, size and language.
struct ScriptNames
{
    // The first three are names of properties, the rest the attributes they are written as. nKey
    // holds for all four attributes of the script.
    std::string_view aFont, aHeight, aLocale;
    XMLNamespaceKey nKey;
    XMLTokenEnum eFamily, eSize, eLanguage, eCountry;
};
// The row number ties a script to its slot in the array of locales that the import fills. The
// first row has no attribute for font or size, so its language and country are all that is handled
// through it.
constexpr ScriptNames g_aScripts[] = {
    {"", "", "CharLocale", XML_NAMESPACE_FO, XML_TOKEN_INVALID, XML_TOKEN_INVALID, XML_LANGUAGE,
     XML_COUNTRY},
    {"CharFontNameAsian", "CharHeightAsian", "CharLocaleAsian", XML_NAMESPACE_STYLE,
     XML_FONT_FAMILY_ASIAN, XML_FONT_SIZE_ASIAN, XML_LANGUAGE_ASIAN, XML_COUNTRY_ASIAN},
    {"CharFontNameComplex", "CharHeightComplex", "CharLocaleComplex", XML_NAMESPACE_STYLE,
     XML_FONT_FAMILY_COMPLEX, XML_FONT_SIZE_COMPLEX, XML_LANGUAGE_COMPLEX, XML_COUNTRY_COMPLEX},
};
// "CharRotation" counts tenths of a degree; the format knows these three angles.
constexpr sal_Int16 g_aRotations[] = {0, 900, 2700};

void exportMoreEffects(const std::function<orv::Any(std::string_view)>& rGetValue,
                       std::vector<XMLAttributeValue>& rAttribs)
{
    // The value is copied into the attribute. Callers pass views of temporary UTF-8 strings, which
    // are gone once the calling statement ends.
    const auto add = [&](XMLNamespaceKey nKey, XMLTokenEnum eName, std::string_view aValue) {
        rAttribs.push_back({nKey, eName, std::string(aValue)});
    };
    if (valueOf<bool>(rGetValue("CharFlash")).value_or(false))
        add(XML_NAMESPACE_STYLE, XML_TEXT_BLINKING, GetXMLToken(XML_TRUE));
    // One property covers underline and strikeout, so both modes are written. Either of them is
    // enough to set it again on reading.
    if (valueOf<bool>(rGetValue("CharWordMode")).value_or(false))
        for (const XMLTokenEnum e : {XML_TEXT_UNDERLINE_MODE, XML_TEXT_LINE_THROUGH_MODE})
            add(XML_NAMESPACE_STYLE, e, GetXMLToken(XML_SKIP_WHITE_SPACE));
    // An upright text writes nothing, and neither does an angle outside g_aRotations. 900 is
    // written as "90" and 2700 as "270".
    if (const auto o = valueOf<sal_Int16>(rGetValue("CharRotation"));
        o && *o != 0 &&
        std::find(std::begin(g_aRotations), std::end(g_aRotations), *o) != std::end(g_aRotations))
        add(XML_NAMESPACE_STYLE, XML_TEXT_ROTATION_ANGLE, std::to_string(*o / 10));
    if (const auto o = valueOf<sal_Int16>(rGetValue("CharScaleWidth")); o && *o > 0 && *o != 100)
        add(XML_NAMESPACE_STYLE, XML_TEXT_SCALE, std::to_string(*o) + "%");
    if (valueOf<bool>(rGetValue("CharCombineIsOn")).value_or(false))
    {
        add(XML_NAMESPACE_STYLE, XML_TEXT_COMBINE, GetXMLToken(XML_LINES));
        const std::pair<const char*, XMLTokenEnum> aChars[] = {
            {"CharCombinePrefix", XML_TEXT_COMBINE_START_CHAR},
            {"CharCombineSuffix", XML_TEXT_COMBINE_END_CHAR}};
        // Just the first character of the prefix and of the suffix is written, and an empty one
        // writes no attribute.
        for (const auto& [pName, eName] : aChars)
            if (const auto o = valueOf<OUString>(rGetValue(pName)); o && !o->isEmpty())
                add(XML_NAMESPACE_STYLE, eName, o->copy(0, 1).toUtf8().getStr());
    }
    for (const ScriptNames& r : g_aScripts)
    {
        if (const auto o = r.aFont.empty() ? std::nullopt : valueOf<OUString>(rGetValue(r.aFont));
            o && !o->isEmpty())
            add(r.nKey, r.eFamily, o->toUtf8().getStr());
        if (const auto o = r.aHeight.empty() ? std::nullopt : valueOf<float>(rGetValue(r.aHeight));
            o && *o > 0)
        {
            // The %g form drops needless zeros: 12 becomes "12pt" and 10.5 becomes "10.5pt".
            char aPoints[32];
            std::snprintf(aPoints, sizeof aPoints, "%gpt", double(*o));
            add(r.nKey, r.eSize, aPoints);
        }
        // A country is written only together with a language. The import likewise drops a country
        // that has no language.
        if (const auto o = valueOf<lang::Locale>(rGetValue(r.aLocale)); o && !o->Language.isEmpty())
        {
            add(r.nKey, r.eLanguage, o->Language.toUtf8().getStr());
            if (!o->Country.isEmpty())
                add(r.nKey, r.eCountry, o->Country.toUtf8().getStr());
        }
    }
}

// Reads one of those attributes; false for any other. The languages are gathered in
// rLocales (one per script) and set once every attribute is read.
bool importMoreEffect(const XMLAttribute& r,
                      const std::function<void(std::string_view, const orv::Any&)>& rSet,
                      lang::Locale (&rLocales)[std::size(g_aScripts)])
{
    // An attribute known here counts as read even if its value is refused. The caller then moves
    // on and does not try it against its own names.
    const std::string_view aValue = r.aValue;
    const auto is = [&](XMLNamespaceKey nKey, XMLTokenEnum eName)
    { return r.nKey == nKey && IsXMLToken(r.aLocalName, eName); };
    if (is(XML_NAMESPACE_STYLE, XML_TEXT_BLINKING))
        rSet("CharFlash", orv::Any(IsXMLToken(aValue, XML_TRUE)));
    else if (is(XML_NAMESPACE_STYLE, XML_TEXT_UNDERLINE_MODE) ||
             is(XML_NAMESPACE_STYLE, XML_TEXT_LINE_THROUGH_MODE))
    {
        // Any other mode sets nothing, rather than false. Otherwise a plain mode on the underline
        // could undo the one read from the strikeout, depending on their order.
        if (IsXMLToken(aValue, XML_SKIP_WHITE_SPACE))
            rSet("CharWordMode", orv::Any(true));
    }
    else if (is(XML_NAMESPACE_STYLE, XML_TEXT_ROTATION_ANGLE))
    {
        // The remainder is taken before the change to tenths, which keeps the number below 3600
        // and inside sal_Int16. "450" becomes 90 and then 900, which is accepted. "45" becomes
        // 450, which is not in g_aRotations and is dropped.
        const sal_Int16 nAngle = sal_Int16(std::atoi(std::string(aValue).c_str()) % 360 * 10);
        if (std::find(std::begin(g_aRotations), std::end(g_aRotations), nAngle) !=
            std::end(g_aRotations))
            rSet("CharRotation", orv::Any(nAngle));
    }
    else if (is(XML_NAMESPACE_STYLE, XML_TEXT_SCALE))
    {
        const int nScale = std::atoi(std::string(aValue).c_str());
        // The percent sign is required and the range bounded, so "150%" gives 150 while "150" and
        // "2000%" are ignored.
        if (nScale > 0 && nScale <= 1000 && !aValue.empty() && aValue.back() == '%')
            rSet("CharScaleWidth", orv::Any(sal_Int16(nScale)));
    }
    else if (is(XML_NAMESPACE_STYLE, XML_TEXT_COMBINE))
        rSet("CharCombineIsOn", orv::Any(!aValue.empty() && !IsXMLToken(aValue, XML_NONE)));
    else if (is(XML_NAMESPACE_STYLE, XML_TEXT_COMBINE_START_CHAR))
        rSet("CharCombinePrefix", orv::Any(OUString::fromUtf8(aValue)));
    else if (is(XML_NAMESPACE_STYLE, XML_TEXT_COMBINE_END_CHAR))
        rSet("CharCombineSuffix", orv::Any(OUString::fromUtf8(aValue)));
    else
    {
        for (size_t i = 0; i < std::size(g_aScripts); ++i)
        {
            const ScriptNames& rScript = g_aScripts[i];
            // The first row names no attribute for font and size, so the test on i leaves it out
            // for both and lets it match by language or country alone.
            if (!aValue.empty() && i > 0 && is(rScript.nKey, rScript.eFamily))
                rSet(rScript.aFont, orv::Any(OUString::fromUtf8(aValue)));
            else if (i > 0 && is(rScript.nKey, rScript.eSize))
            {
                char* pEnd = nullptr;
                const std::string aNumber(aValue);
                const double f = std::strtod(aNumber.c_str(), &pEnd);
                // The unit must follow the number directly and be points: "10.5pt" gives 10.5,
                // while "12", "12cm" and "120%" are dropped.
                if (pEnd != aNumber.c_str() && std::string_view(pEnd) == "pt" && f > 0 && f < 1000)
                    rSet(rScript.aHeight, orv::Any(float(f)));
            }
            else if (is(rScript.nKey, rScript.eLanguage))
                rLocales[i].Language = OUString::fromUtf8(aValue);
            else if (is(rScript.nKey, rScript.eCountry))
                rLocales[i].Country = OUString::fromUtf8(aValue);
            else
                continue;
            // Reached when one of the branches matched, as a row without a match goes on to the
            // next. After the last row the attribute is unknown here and goes back to the caller.
            return true;
        }
        return false;
    }
    return true;
}
} // namespace

// Collects the attributes for the character properties that rGetValue can supply. A property at
// its plain value mostly writes nothing, so a missing attribute has to be read as that plain
// value. ImportCharacterEffects is the counterpart.
std::vector<XMLAttributeValue>
ExportCharacterEffects(const std::function<orv::Any(std::string_view)>& rGetValue,
                       const odfio::XMLUnitConverter& rConverter)
{
    std::vector<XMLAttributeValue> aAttribs;
    const auto add = [&](XMLNamespaceKey nKey, XMLTokenEnum eName, std::string_view aValue) {
        aAttribs.push_back({nKey, eName, std::string(aValue)});
    };
    if (const auto o = valueOf<sal_Int16>(rGetValue("CharStrikeout")))
        exportStrikeout(*o, aAttribs);
    if (const auto o = valueOf<sal_Int16>(rGetValue("CharCaseMap")))
    {
        // Small capitals go into the font variant and the other case maps into the text
        // transformation. Case map 0 and unknown values write neither.
        if (*o == CASE_SMALL_CAPS)
            add(XML_NAMESPACE_FO, XML_FONT_VARIANT, SMALL_CAPS);
        else if (*o > 0 && *o < sal_Int16(std::size(g_aTransforms)))
            add(XML_NAMESPACE_FO, XML_TEXT_TRANSFORM, g_aTransforms[*o]);
    }
    if (const auto o = valueOf<sal_Int16>(rGetValue("CharRelief"));
        o && *o > 0 && *o < sal_Int16(std::size(g_aReliefs)))
        add(XML_NAMESPACE_STYLE, XML_FONT_RELIEF, g_aReliefs[*o]);
    if (const auto o = valueOf<sal_Int16>(rGetValue("CharEmphasis")))
    {
        // The mask leaves the kind: 0x2003 gives 3 and is written as "disc below". A mark with
        // neither place bit counts as above the text, so 0x0002 becomes "circle above".
        const sal_Int16 nKind = *o & EMPHASIS_KIND;
        if (nKind > 0 && nKind < sal_Int16(std::size(g_aEmphasisMarks)))
            add(XML_NAMESPACE_STYLE, XML_TEXT_EMPHASIZE,
                std::string(g_aEmphasisMarks[nKind]) +
                    ((*o & EMPHASIS_BELOW) ? " below" : " above"));
    }
    const sal_Int16 nEscapement = valueOf<sal_Int16>(rGetValue("CharEscapement")).value_or(0);
    const sal_Int8 nEscapementHeight =
        valueOf<sal_Int8>(rGetValue("CharEscapementHeight")).value_or(FULL_ESCAPEMENT_HEIGHT);
    // Position 0 at full height is normal text and writes nothing. An escapement of 33 at height
    // 58 becomes "33% 58%". Outside -100 to 100 the attribute is left out altogether, the height
    // included, which matches the range percentOf accepts on reading.
    if ((nEscapement != 0 || nEscapementHeight != FULL_ESCAPEMENT_HEIGHT) && nEscapement >= -100 &&
        nEscapement <= 100)
        add(XML_NAMESPACE_STYLE, XML_TEXT_POSITION,
            std::to_string(nEscapement) + "% " + std::to_string(nEscapementHeight) + "%");
    if (const auto o = valueOf<sal_Int16>(rGetValue("CharKerning")); o && *o != 0)
        add(XML_NAMESPACE_FO, XML_LETTER_SPACING, rConverter.ConvertMeasureToXML(*o));
    if (valueOf<bool>(rGetValue("CharShadowed")).value_or(false))
        add(XML_NAMESPACE_FO, XML_TEXT_SHADOW, SHADOW_OFFSETS);
    if (valueOf<bool>(rGetValue("CharContoured")).value_or(false))
        add(XML_NAMESPACE_STYLE, XML_TEXT_OUTLINE, GetXMLToken(XML_TRUE));
    if (valueOf<bool>(rGetValue("CharAutoKerning")).value_or(false))
        add(XML_NAMESPACE_STYLE, XML_LETTER_KERNING, GetXMLToken(XML_TRUE));
    if (valueOf<bool>(rGetValue("CharHidden")).value_or(false))
        add(XML_NAMESPACE_TEXT, XML_DISPLAY, GetXMLToken(XML_NONE));
    exportMoreEffects(rGetValue, aAttribs);
    return aAttribs;
}

// Calls rSet for the properties the attributes name and leaves the others alone. Effects that
// depend on a single attribute are set in passing. Strikeout, case map and locales are set after
// the loop, because they combine several attributes that may come in any order.
void ImportCharacterEffects(const odfio::XMLAttributeList& rProperties,
                            const odfio::XMLUnitConverter& rConverter,
                            const std::function<void(std::string_view, const orv::Any&)>& rSet)
{
    // These are views into rProperties and are used after the loop, so the list must stay
    // unchanged until the function returns.
    std::string_view aStyle, aType, aWidth, aText;
    std::optional<sal_Int16> oTransform;
    bool bSmallCaps = false;
    const auto setFlag = [&](std::string_view aName, std::string_view aValue)
    {
        // A value that is neither true nor false sets nothing, so the property keeps its former
        // state instead of being switched off.
        if (IsXMLToken(aValue, XML_TRUE) || IsXMLToken(aValue, XML_FALSE))
            rSet(aName, orv::Any(IsXMLToken(aValue, XML_TRUE)));
    };
    lang::Locale aLocales[std::size(g_aScripts)];
    for (const XMLAttribute& r : rProperties)
    {
        const std::string_view aValue = r.aValue;
        const auto is = [&](XMLNamespaceKey nKey, XMLTokenEnum eName)
        { return r.nKey == nKey && IsXMLToken(r.aLocalName, eName); };
        if (importMoreEffect(r, rSet, aLocales))
            continue;
        if (is(XML_NAMESPACE_STYLE, XML_TEXT_LINE_THROUGH_STYLE))
            aStyle = aValue;
        else if (is(XML_NAMESPACE_STYLE, XML_TEXT_LINE_THROUGH_TYPE))
            aType = aValue;
        else if (is(XML_NAMESPACE_STYLE, XML_TEXT_LINE_THROUGH_WIDTH))
            aWidth = aValue;
        else if (is(XML_NAMESPACE_STYLE, XML_TEXT_LINE_THROUGH_TEXT))
            aText = aValue;
        else if (is(XML_NAMESPACE_FO, XML_TEXT_TRANSFORM))
            oTransform = indexOf(g_aTransforms, aValue);
        else if (is(XML_NAMESPACE_FO, XML_FONT_VARIANT))
            bSmallCaps = aValue == SMALL_CAPS;
        else if (is(XML_NAMESPACE_STYLE, XML_FONT_RELIEF))
        {
            if (const auto o = indexOf(g_aReliefs, aValue))
                rSet("CharRelief", orv::Any(*o));
        }
        else if (is(XML_NAMESPACE_STYLE, XML_TEXT_EMPHASIZE))
        {
            // The word before the blank is the mark, the one after it the place, and a missing
            // place means above: "circle" gives 0x1002 and "disc below" gives 0x2003. The mark
            // none gives a bare 0, without a place bit.
            const std::size_t nSpace = aValue.find(' ');
            const std::string_view aPlace =
                nSpace == std::string_view::npos ? "above" : aValue.substr(nSpace + 1);
            const auto oMark = indexOf(g_aEmphasisMarks, aValue.substr(0, nSpace));
            if (oMark && (aPlace == "above" || aPlace == "below"))
                rSet("CharEmphasis",
                     orv::Any(sal_Int16(
                         *oMark == 0
                             ? 0
                             : *oMark | (aPlace == "below" ? EMPHASIS_BELOW : EMPHASIS_ABOVE))));
        }
        else if (is(XML_NAMESPACE_STYLE, XML_TEXT_POSITION))
        {
            const std::size_t nSpace = aValue.find(' ');
            const std::string_view aFirst = aValue.substr(0, nSpace);
            // "sub" alone gives -33 at height 100, and "super 58%" gives 33 at height 58.
            std::optional<sal_Int32> oEscapement = aFirst == "super" ? WORD_ESCAPEMENT
                                                   : aFirst == "sub" ? -WORD_ESCAPEMENT
                                                                     : percentOf(aFirst);
            const std::optional<sal_Int32> oHeight = nSpace == std::string_view::npos
                                                         ? FULL_ESCAPEMENT_HEIGHT
                                                         : percentOf(aValue.substr(nSpace + 1));
            // Both properties are set or neither is, so a broken height cannot leave a raised text
            // with the height of an earlier style. A height of 0 is refused as well.
            if (oEscapement && oHeight && *oHeight > 0)
            {
                rSet("CharEscapement", orv::Any(sal_Int16(*oEscapement)));
                rSet("CharEscapementHeight", orv::Any(sal_Int8(*oHeight)));
            }
        }
        else if (is(XML_NAMESPACE_FO, XML_LETTER_SPACING))
        {
            // The range test comes before the cast to sal_Int16, so a spacing that is too large is
            // ignored and does not wrap to another value.
            sal_Int32 n = 0;
            if (aValue == "normal")
                rSet("CharKerning", orv::Any(sal_Int16(0)));
            else if (rConverter.ConvertMeasureToCore(n, aValue) && n >= SAL_MIN_INT16 &&
                     n <= SAL_MAX_INT16)
                rSet("CharKerning", orv::Any(sal_Int16(n)));
        }
        else if (is(XML_NAMESPACE_FO, XML_TEXT_SHADOW))
            rSet("CharShadowed", orv::Any(!aValue.empty() && !IsXMLToken(aValue, XML_NONE)));
        else if (is(XML_NAMESPACE_STYLE, XML_TEXT_OUTLINE))
            setFlag("CharContoured", aValue);
        else if (is(XML_NAMESPACE_STYLE, XML_LETTER_KERNING))
            setFlag("CharAutoKerning", aValue);
        else if (is(XML_NAMESPACE_TEXT, XML_DISPLAY))
            rSet("CharHidden", orv::Any(IsXMLToken(aValue, XML_NONE)));
    }
    // Language and country arrive as separate attributes but form one Locale value, which is why
    // they are set here, once per script.
    for (size_t i = 0; i < std::size(g_aScripts); ++i)
        if (!aLocales[i].Language.isEmpty())
            rSet(g_aScripts[i].aLocale, orv::Any(aLocales[i]));
    if (const auto o = importStrikeout(aStyle, aType, aWidth, aText))
        rSet("CharStrikeout", orv::Any(*o));
    // Small capitals win over a transformation when both are given, since one property holds
    // either. An explicit transformation of "none" sets 0, while without either attribute
    // CharCaseMap is not touched.
    if (bSmallCaps)
        rSet("CharCaseMap", orv::Any(CASE_SMALL_CAPS));
    else if (oTransform)
        rSet("CharCaseMap", orv::Any(*oTransform));
}

namespace
{
// Numbering types 0 to 4 (capital and small letters, capital and small Roman, Arabic) and 5,
// none.
constexpr std::string_view g_aNumFormats[] = {"A", "a", "I", "i", "1", ""};
} // namespace

// The type is the position in g_aNumFormats: 4 gives "1" and 2 gives "I". A type outside the table
// gives no value, which the caller can tell apart from an empty text.
std::optional<std::string> ExportPageNumbering(sal_Int16 nType)
{
    if (nType < 0 || nType >= sal_Int16(std::size(g_aNumFormats)))
        return std::nullopt;
    return std::string(g_aNumFormats[nType]);
}

// The reverse search compares exactly, as the capital and small forms differ in nothing but case:
// "i" gives 3 and "I" gives 2.
std::optional<sal_Int16> ImportPageNumbering(std::string_view aFormat)
{
    return indexOf(g_aNumFormats, aFormat);
}

const XMLEnumMap& GetPageUsageOptions()
{
    static const XMLEnumMap aMap{{XML_ALL, 0}, {XML_LEFT, 1}, {XML_RIGHT, 2}, {XML_MIRRORED, 3}};
    return aMap;
}

// Other command types have no word here, so ExportEnum gives no value for them.
const XMLEnumMap& GetCommandTypeOptions()
{
    static const XMLEnumMap aMap{{XML_TABLE, 0}, {XML_QUERY, 1}};
    return aMap;
}

// Value 0 has no entry in this map, nor in those for new pages and for keeping together.
// ExportEnum then gives no word for it, and on reading the caller's fallback has to supply the 0.
const XMLEnumMap& GetReportPrintOptions()
{
    static const XMLEnumMap aMap{{XML_NOT_WITH_REPORT_HEADER, 1},
                                 {XML_NOT_WITH_REPORT_FOOTER, 2},
                                 {XML_NOT_WITH_REPORT_HEADER_NOR_FOOTER, 3}};
    return aMap;
}

const XMLEnumMap& GetForceNewPageOptions()
{
    static const XMLEnumMap aMap{
        {XML_BEFORE_SECTION, 1}, {XML_AFTER_SECTION, 2}, {XML_BEFORE_AFTER_SECTION, 3}};
    return aMap;
}

const XMLEnumMap& GetKeepTogetherOptions()
{
    static const XMLEnumMap aMap{{XML_WHOLE_GROUP, 1}, {XML_WITH_FIRST_DETAIL, 2}};
    return aMap;
}

const XMLEnumMap& GetVerticalAdjustOptions()
{
    static const XMLEnumMap aMap{{XML_TOP, 0}, {XML_MIDDLE, 1}, {XML_BOTTOM, 2}, {XML_JUSTIFY, 3}};
    return aMap;
}

// The fallback serves for an unknown word as well as an empty one, so the caller cannot tell a
// wrong value from the default.
sal_Int16 ImportEnum(const XMLEnumMap& rMap, std::string_view aWord, sal_Int16 nFallback)
{
    for (const XMLEnumMapEntry& r : rMap)
        if (IsXMLToken(aWord, r.eToken))
            return r.nValue;
    return nFallback;
}

// No value means that the map has no word for nValue. Callers must check before they write an
// attribute.
std::optional<XMLTokenEnum> ExportEnum(const XMLEnumMap& rMap, sal_Int16 nValue)
{
    for (const XMLEnumMapEntry& r : rMap)
        if (r.nValue == nValue)
            return r.eToken;
    return std::nullopt;
}

// The returned reference owns the new object. The cast picks the property set interface, since the
// class reaches its interfaces through several bases.
orv::Reference<beans::XPropertySet>
createGenericPropertySet(const std::vector<GenericProperty>& rProperties)
{
    return static_cast<beans::XPropertySet*>(new OGenericPropertySet(rProperties));
}

// Creates a new set on each call, so changes to one result do not reach another. The names are
// those of the border entries in the cell maps, and each border starts as a default BorderLine,
// which can be read before anything is set.
orv::Reference<beans::XPropertySet> GetBorderPropertySet()
{
    std::vector<GenericProperty> aProperties;
    for (const char16_t* p : {u"BorderLeft", u"BorderRight", u"BorderTop", u"BorderBottom"})
        aProperties.push_back({p, orv::typeOf<BorderLine>(), beans::PropertyAttribute::BOUND,
                               orv::Any(BorderLine())});
    return createGenericPropertySet(aProperties);
}

} // namespace rptxml
