// The shared style maps, value tables and border set: both directions give back what they took.

#include <gtest/gtest.h>

#include "../xmlStyleMaps.hxx"

#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/lang/Locale.hxx>

#include <algorithm>

namespace
{
namespace orv = com::tav::quor::orv;
using com::tav::quor::table::BorderLine;
using namespace rptxml;
using namespace odfio;

// Feeds one attribute through the map and returns the states it produced. Each state carries a
// value and nIndex, a position in rMap, so a result must be looked up in the same map it was read
// with. An empty vector means the attribute was not taken.
std::vector<XMLPropertyState> Read(const XMLPropertyMap& rMap, XMLNamespaceKey nNs,
                                   XMLTokenEnum eName, std::string_view aValue)
{
    std::vector<XMLPropertyState> aStates;
    ImportXMLAttribute(rMap, nNs, GetXMLToken(eName), aValue, XMLUnitConverter(), aStates);
    return aStates;
}

// Reading uses a map with a second pair of background entries, while writing has a single pair. A
// second pair in the writing map would give the same properties two chances to be written.
TEST(ReportStyleMaps, CellMapForReadingListsTheBackgroundTwice)
{
    auto count = [](const XMLPropertyMap& rMap, std::string_view aName) {
        return std::count_if(rMap.begin(), rMap.end(),
                             [&](auto& r) { return r.aApiName == aName; });
    };
    const XMLPropertyMap& rRead = GetCellStyleProps(true);
    const XMLPropertyMap& rWrite = GetCellStyleProps(false);
    EXPECT_EQ(2, count(rRead, "ControlBackground"));
    EXPECT_EQ(2, count(rRead, "ControlBackgroundTransparent"));
    EXPECT_EQ(1, count(rWrite, "ControlBackground"));
    EXPECT_EQ(1, count(rWrite, "ControlBackgroundTransparent"));
    // The two extra entries are the repeated background pair counted above, so an entry added to
    // one map must be added to the other as well.
    EXPECT_EQ(rWrite.size() + 2, rRead.size());
    EXPECT_EQ(&rRead, &GetCellStyleProps(true)); // built once
    // Position and type bits are pinned because states refer to entries by index. Inserting an
    // entry before this one shifts it and fails here.
    EXPECT_EQ("ControlBackground", rRead[3].aApiName);
    EXPECT_EQ(0x201A010u, rRead[3].nType);
    EXPECT_EQ(CTF_RPT_NUMBERFORMAT, rWrite[0].nContextId);
}

TEST(ReportStyleMaps, BackgroundColourAndTransparencyShareOneAttribute)
{
    const XMLPropertyMap& rMap = GetTableStyleProps();
    // One attribute yields two states in map order, the colour first and then the flag. Upper and
    // lower case hex digits are both accepted, so "#12ab0F" becomes 0x12ab0f.
    auto aStates = Read(rMap, XML_NAMESPACE_FO, XML_BACKGROUND_COLOR, "#12ab0F");
    ASSERT_EQ(2u, aStates.size());
    EXPECT_EQ(0x12ab0f, aStates[0].aValue.get<sal_Int32>());
    EXPECT_FALSE(aStates[1].aValue.get<bool>());

    aStates = Read(rMap, XML_NAMESPACE_FO, XML_BACKGROUND_COLOR, "transparent");
    ASSERT_EQ(1u, aStates.size()); // no colour, only the flag
    // With no colour state the flag moves up to position 0. The entry therefore has to be found
    // through nIndex, not through the place in the result.
    EXPECT_EQ("BackTransparent", rMap[aStates[0].nIndex].aApiName);
    EXPECT_TRUE(aStates[0].aValue.get<bool>());

    // A colour with a bad digit still yields one state instead of two. Just the count is checked
    // here.
    EXPECT_EQ(1u, Read(rMap, XML_NAMESPACE_FO, XML_BACKGROUND_COLOR, "#12zz0f").size());
    // The namespace is part of the match: the same local name under the style namespace finds no
    // entry in this map.
    EXPECT_TRUE(Read(rMap, XML_NAMESPACE_STYLE, XML_BACKGROUND_COLOR, "#000000").empty());

    // Two properties merge into one attribute when written. The flag wins over a real colour, as
    // in the second row, and a colour of -1 or no colour at all also comes out as "transparent",
    // so the attribute is present in all four rows.
    struct Case
    {
        orv::Any aColor;
        orv::Any aTransparent;
        std::string aExpected;
    } aCases[] = {
        {orv::Any(sal_Int32(0xff8000)), orv::Any(false), "#ff8000"},
        {orv::Any(sal_Int32(0xff8000)), orv::Any(true), "transparent"},
        {orv::Any(sal_Int32(-1)), orv::Any(false), "transparent"},
        {orv::Any(), orv::Any(true), "transparent"},
    };
    for (const Case& c : aCases)
    {
        // The getter answers every name other than BackColor with the flag, so this works for a
        // map that asks for just these two properties.
        auto aAttribs = ExportXMLProperties(
            rMap, [&](std::string_view a) { return a == "BackColor" ? c.aColor : c.aTransparent; },
            XMLUnitConverter());
        // Stops the test before aAttribs[0] is touched when nothing was written.
        ASSERT_EQ(1u, aAttribs.size()) << c.aExpected;
        EXPECT_EQ(XML_NAMESPACE_FO, aAttribs[0].nNamespace);
        EXPECT_EQ(XML_BACKGROUND_COLOR, aAttribs[0].eName);
        EXPECT_EQ(c.aExpected, aAttribs[0].aValue);
    }
}

TEST(ReportStyleMaps, MeasuresAndDataStyleNamesGoBothWays)
{
    // The getter returns 2540 for whatever name is asked. The written text itself is not compared,
    // just that reading it gives 2540 again, so the unit chosen for writing may change without
    // breaking this.
    auto aWidth = ExportXMLProperties(
        GetColumnStyleProps(), [](std::string_view) { return orv::Any(sal_Int32(2540)); },
        XMLUnitConverter());
    ASSERT_EQ(1u, aWidth.size());
    EXPECT_EQ(XML_COLUMN_WIDTH, aWidth[0].eName);
    auto aStates =
        Read(GetColumnStyleProps(), XML_NAMESPACE_STYLE, XML_COLUMN_WIDTH, aWidth[0].aValue);
    ASSERT_EQ(1u, aStates.size());
    EXPECT_EQ(2540, aStates[0].aValue.get<sal_Int32>());
    // Measures are held in hundredths of a millimetre: 0.5 inch is 12.7 mm, hence 1270.
    EXPECT_EQ(1270, Read(GetRowStyleProps(), XML_NAMESPACE_STYLE, XML_ROW_HEIGHT, "0.5in")[0]
                        .aValue.get<sal_Int32>());
    EXPECT_TRUE(Read(GetRowStyleProps(), XML_NAMESPACE_STYLE, XML_ROW_HEIGHT, "tall").empty());

    // The data style travels as its name, a string, in both directions. These maps do not turn it
    // into a numeric key.
    aStates = Read(GetCellStyleProps(true), XML_NAMESPACE_STYLE, XML_DATA_STYLE_NAME, "N3");
    ASSERT_EQ(1u, aStates.size());
    EXPECT_EQ(rtl::OUString(u"N3"), aStates[0].aValue.get<rtl::OUString>());
    // An empty Any means the property has no value, and its attribute is left out. That is why the
    // whole cell map gives a single attribute here.
    auto aCell = ExportXMLProperties(
        GetCellStyleProps(false),
        [](std::string_view a)
        { return a == "FormatKey" ? orv::Any(rtl::OUString(u"N3")) : orv::Any(); },
        XMLUnitConverter());
    ASSERT_EQ(1u, aCell.size());
    EXPECT_EQ(XML_DATA_STYLE_NAME, aCell[0].eName);
    EXPECT_EQ("N3", aCell[0].aValue);
}

TEST(ReportStyleMaps, BorderLines)
{
    XMLUnitConverter aConv;
    BorderLine aLine;
    aLine.Color = 0x0000ff;
    aLine.OuterLineWidth = 35;
    // A width of 35 hundredths of a millimetre is 0.35 mm, written as 0.035cm.
    const std::string aText = ExportBorderLine(aLine, aConv);
    EXPECT_EQ("0.035cm solid #0000ff", aText);
    BorderLine aBack;
    ASSERT_TRUE(ImportBorderLine(aText, aBack, aConv));
    EXPECT_EQ(0x0000ff, aBack.Color);
    EXPECT_EQ(35, aBack.OuterLineWidth);
    EXPECT_EQ(0, aBack.InnerLineWidth);
    // A default line has no width and is written as "none", not as a solid line of zero width.
    EXPECT_EQ("none", ExportBorderLine(BorderLine(), aConv));

    // The parts may come in any order and a missing width or colour reads as 0. 2pt is 70.56
    // hundredths of a millimetre and rounds to 71. A second width, a negative width, a short
    // colour or an empty text fails the whole value. 100cm would be 100000, too much for
    // sal_Int16, and is held at 0x7FFF.
    struct Case
    {
        const char* pText;
        bool bOk;
        sal_Int16 nWidth;
        sal_Int32 nColor;
    } aCases[] = {
        {"none", true, 0, 0},
        {"#ff0000 dotted 1mm", true, 100, 0xff0000},
        {"2pt solid", true, 71, 0},
        {"solid", true, 0, 0},
        {"", false, 0, 0},
        {"1mm 2mm solid", false, 0, 0},
        {"-1mm solid #000000", false, 0, 0},
        {"1mm solid #00", false, 0, 0},
        {"100cm solid #000000", true, 0x7FFF, 0},
    };
    for (const Case& c : aCases)
    {
        BorderLine a;
        // Starts from a width no row expects, so the rows expecting 0, such as "none" and "solid",
        // prove that the import overwrites an old width.
        a.OuterLineWidth = 999;
        const bool bOk = ImportBorderLine(c.pText, a, aConv);
        EXPECT_EQ(c.bOk, bOk) << c.pText;
        // After a refused text the content of the line is not checked, so callers should go by the
        // return value.
        if (bOk && c.bOk)
        {
            EXPECT_EQ(c.nWidth, a.OuterLineWidth) << c.pText;
            EXPECT_EQ(c.nColor, a.Color) << c.pText;
        }
    }
    auto aStates =
        Read(GetCellStyleProps(true), XML_NAMESPACE_FO, XML_BORDER_TOP, "0.1cm solid #000000");
    ASSERT_EQ(1u, aStates.size());
    EXPECT_EQ("BorderTop", GetCellStyleProps(true)[aStates[0].nIndex].aApiName);
}

TEST(ReportStyleMaps, ValueTablesAndTheirFallbacks)
{
    // The fallback is passed in by the caller and is not part of the table. In the rows with
    // fallback 0 or -1 it differs from the expected value, so a word missing from the table cannot
    // pass by accident.
    struct Case
    {
        const XMLEnumMap& rMap;
        XMLTokenEnum eWord;
        sal_Int16 nValue;
        sal_Int16 nFallback;
    } aCases[] = {
        {GetCommandTypeOptions(), XML_TABLE, 0, COMMAND_TYPE_OTHER},
        {GetCommandTypeOptions(), XML_QUERY, 1, COMMAND_TYPE_OTHER},
        {GetReportPrintOptions(), XML_NOT_WITH_REPORT_HEADER, 1, 0},
        {GetReportPrintOptions(), XML_NOT_WITH_REPORT_FOOTER, 2, 0},
        {GetReportPrintOptions(), XML_NOT_WITH_REPORT_HEADER_NOR_FOOTER, 3, 0},
        {GetForceNewPageOptions(), XML_BEFORE_SECTION, 1, 0},
        {GetForceNewPageOptions(), XML_AFTER_SECTION, 2, 0},
        {GetForceNewPageOptions(), XML_BEFORE_AFTER_SECTION, 3, 0},
        {GetKeepTogetherOptions(), XML_WHOLE_GROUP, 1, 0},
        {GetKeepTogetherOptions(), XML_WITH_FIRST_DETAIL, 2, 0},
        {GetVerticalAdjustOptions(), XML_TOP, 0, -1},
        {GetVerticalAdjustOptions(), XML_JUSTIFY, 3, -1},
    };
    for (const Case& c : aCases)
    {
        EXPECT_EQ(c.nValue, ImportEnum(c.rMap, GetXMLToken(c.eWord), c.nFallback));
        EXPECT_EQ(c.eWord, ExportEnum(c.rMap, c.nValue));
        // An unknown word hands the caller's fallback back unchanged, including -1, which lets a
        // caller tell it from a real 0.
        EXPECT_EQ(c.nFallback, ImportEnum(c.rMap, "sometimes", c.nFallback));
    }
    // A value without a word gives an empty result. For keep-together that value is 0, the same as
    // the fallback used above, so leaving the attribute out still reads back as 0.
    EXPECT_FALSE(ExportEnum(GetCommandTypeOptions(), 2));
    EXPECT_FALSE(ExportEnum(GetKeepTogetherOptions(), 0));
}

TEST(ReportStyleMaps, BorderPropertySetIsNewEachTime)
{
    auto xSet = GetBorderPropertySet();
    auto xInfo = xSet->getPropertySetInfo();
    for (const char16_t* p : {u"BorderLeft", u"BorderRight", u"BorderTop", u"BorderBottom"})
    {
        ASSERT_TRUE(xInfo->hasPropertyByName(p));
        EXPECT_EQ(2, xInfo->getPropertyByName(p).Attributes);
    }
    // Handles follow the order of the list above counted from 0, at least for the last name:
    // BorderBottom is entry 3.
    EXPECT_EQ(3, xInfo->getPropertyByName(u"BorderBottom").Handle);
    BorderLine aLine;
    aLine.OuterLineWidth = 10;
    xSet->setPropertyValue(u"BorderTop", orv::Any(aLine));
    EXPECT_EQ(10, xSet->getPropertyValue(u"BorderTop").get<BorderLine>().OuterLineWidth);
    // The first set is still alive and holds 10 while a second call yields 0. A shared instance
    // would carry the borders of one user over to the next.
    EXPECT_EQ(
        0, GetBorderPropertySet()->getPropertyValue(u"BorderTop").get<BorderLine>().OuterLineWidth);
}

} // namespace

// Character effects as other writers spell them: words the format defines are read, the
// model's defaults come back from their explicit words, and anything else is left out.
TEST(ReportStyleMaps, CharacterEffectsReadTheFormatsOtherWordsAndSkipUnknownOnes)
{
    struct Case
    {
        const char* what;
        XMLNamespaceKey nKey;
        const char* pName;
        const char* pValue;
        // the property set and its value; no property: nothing is set
        const char* pProperty;
        orv::Any aValue;
    };
    // Rows with nullptr expect silence, not a default. "super" and "sub" become 33 and -33, and a
    // position of 400% is dropped instead of being cut down. The display attribute is inverted,
    // since "true" means CharHidden is false. Of a shadow such as "2pt 3pt" the test expects just
    // that it is on.
    const Case aCases[] = {
        {"raised by word", XML_NAMESPACE_STYLE, "text-position", "super 58%", "CharEscapement",
         orv::Any(sal_Int16(33))},
        {"lowered by word, full size", XML_NAMESPACE_STYLE, "text-position", "sub",
         "CharEscapement", orv::Any(sal_Int16(-33))},
        {"position beyond the font", XML_NAMESPACE_STYLE, "text-position", "400% 58%", nullptr, {}},
        {"normal spacing", XML_NAMESPACE_FO, "letter-spacing", "normal", "CharKerning",
         orv::Any(sal_Int16(0))},
        {"spacing in points", XML_NAMESPACE_FO, "letter-spacing", "2pt", "CharKerning",
         orv::Any(sal_Int16(71))},
        {"spacing no length", XML_NAMESPACE_FO, "letter-spacing", "wide", nullptr, {}},
        {"no shadow", XML_NAMESPACE_FO, "text-shadow", "none", "CharShadowed", orv::Any(false)},
        {"another shadow", XML_NAMESPACE_FO, "text-shadow", "2pt 3pt", "CharShadowed",
         orv::Any(true)},
        {"no emphasis", XML_NAMESPACE_STYLE, "text-emphasize", "none", "CharEmphasis",
         orv::Any(sal_Int16(0))},
        {"emphasis without place", XML_NAMESPACE_STYLE, "text-emphasize", "disc", "CharEmphasis",
         orv::Any(sal_Int16(0x1003))},
        {"emphasis elsewhere", XML_NAMESPACE_STYLE, "text-emphasize", "dot beside", nullptr, {}},
        {"no line through", XML_NAMESPACE_STYLE, "text-line-through-style", "none", "CharStrikeout",
         orv::Any(sal_Int16(0))},
        {"dotted line through", XML_NAMESPACE_STYLE, "text-line-through-style", "dotted",
         "CharStrikeout", orv::Any(sal_Int16(1))},
        {"shown", XML_NAMESPACE_TEXT, "display", "true", "CharHidden", orv::Any(false)},
        {"outline off", XML_NAMESPACE_STYLE, "text-outline", "false", "CharContoured",
         orv::Any(false)},
        {"outline neither", XML_NAMESPACE_STYLE, "text-outline", "yes", nullptr, {}},
        {"no transform", XML_NAMESPACE_FO, "text-transform", "none", "CharCaseMap",
         orv::Any(sal_Int16(0))},
        {"unknown relief", XML_NAMESPACE_STYLE, "font-relief", "carved", nullptr, {}},
        {"another namespace", XML_NAMESPACE_FO, "font-relief", "embossed", nullptr, {}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        // Records the setter calls in the order they arrive, so an unexpected call is visible too.
        std::vector<std::pair<std::string, orv::Any>> aSet;
        ImportCharacterEffects({XMLAttribute{c.nKey, c.pName, c.pValue}}, XMLUnitConverter(),
                               [&](std::string_view aName, const orv::Any& rValue)
                               { aSet.emplace_back(std::string(aName), rValue); });
        if (!c.pProperty)
        {
            EXPECT_TRUE(aSet.empty());
            continue;
        }
        ASSERT_FALSE(aSet.empty());
        // Just the first call is compared. An attribute may set further properties after it, but
        // the one named in the row has to come first.
        EXPECT_EQ(aSet.front().first, c.pProperty);
        EXPECT_EQ(aSet.front().second, c.aValue);
    }
}

TEST(ReportStyleMaps, TheOtherScriptsAndTheRemainingEffectsGoBothWays)
{
    namespace lang = com::tav::quor::lang;
    using rtl::OUString;
    // The font heights 10.5 and 14 are exact in binary, so comparing for equality after the trip
    // through text is sound. The last locale has a language but no country, which must survive as
    // an empty country.
    const std::vector<std::pair<std::string, orv::Any>> aValues = {
        {"CharFlash", orv::Any(true)},
        {"CharWordMode", orv::Any(true)},
        {"CharRotation", orv::Any(sal_Int16(900))},
        {"CharScaleWidth", orv::Any(sal_Int16(80))},
        {"CharCombineIsOn", orv::Any(true)},
        {"CharCombinePrefix", orv::Any(OUString(u"("))},
        {"CharCombineSuffix", orv::Any(OUString(u")"))},
        {"CharFontNameAsian", orv::Any(OUString(u"Noto Sans CJK JP"))},
        {"CharHeightAsian", orv::Any(10.5f)},
        {"CharFontNameComplex", orv::Any(OUString(u"Noto Sans Arabic"))},
        {"CharHeightComplex", orv::Any(14.0f)},
        {"CharLocale", orv::Any(lang::Locale(u"de", u"CH", u""))},
        {"CharLocaleAsian", orv::Any(lang::Locale(u"ja", u"JP", u""))},
        {"CharLocaleComplex", orv::Any(lang::Locale(u"ar", u"", u""))},
    };
    // Any property not in the list is reported as having no value, so defaults of other effects do
    // not slip into the output.
    const auto aAttributes = ExportCharacterEffects(
        [&](std::string_view aName)
        {
            for (const auto& [aKnown, aValue] : aValues)
                if (aKnown == aName)
                    return aValue;
            return orv::Any();
        },
        XMLUnitConverter());
    XMLAttributeList aRead;
    // The writer gives name tokens while the reader expects names as text, so each token is
    // spelled out before the list is read back.
    for (const XMLAttributeValue& r : aAttributes)
        aRead.push_back(XMLAttribute{r.nNamespace, std::string(GetXMLToken(r.eName)), r.aValue});
    std::vector<std::pair<std::string, orv::Any>> aSet;
    ImportCharacterEffects(aRead, XMLUnitConverter(),
                           [&](std::string_view aName, const orv::Any& rValue)
                           { aSet.emplace_back(std::string(aName), rValue); });
    for (const auto& [aName, aValue] : aValues)
    {
        SCOPED_TRACE(aName);
        // Looked up by name because the reader may set properties in another order than the list
        // above. Extra properties would not fail here.
        const auto it =
            std::find_if(aSet.begin(), aSet.end(), [&](const auto& r) { return r.first == aName; });
        ASSERT_NE(it, aSet.end());
        EXPECT_EQ(it->second, aValue);
    }

    // What the format cannot say is neither written nor read.
    const auto aNothing = ExportCharacterEffects(
        [](std::string_view aName)
        {
            // A rotation of 450 has no written form, unlike the 900 above, and a width scale of
            // 100 is left out, unlike 80.
            return aName == "CharRotation"     ? orv::Any(sal_Int16(450))
                   : aName == "CharScaleWidth" ? orv::Any(sal_Int16(100))
                                               : orv::Any();
        },
        XMLUnitConverter());
    EXPECT_TRUE(aNothing.empty());
    // The list still holds the results of the round trip, which would make the check for emptiness
    // below fail.
    aSet.clear();
    // The angle 45 is a proper number but not accepted, and the other two values are neither a
    // percentage nor a size. In each case the setter must not be called at all.
    ImportCharacterEffects({XMLAttribute{XML_NAMESPACE_STYLE, "text-rotation-angle", "45"},
                            XMLAttribute{XML_NAMESPACE_STYLE, "text-scale", "wide"},
                            XMLAttribute{XML_NAMESPACE_STYLE, "font-size-asian", "big"}},
                           XMLUnitConverter(),
                           [&](std::string_view aName, const orv::Any& rValue)
                           { aSet.emplace_back(std::string(aName), rValue); });
    EXPECT_TRUE(aSet.empty());
}

TEST(ReportStyleMaps, PageNumberingFormatsGoBothWays)
{
    // Coming back to the same n for all six values also proves that no two of them share a format
    // text.
    for (sal_Int16 n = 0; n <= 5; ++n)
    {
        SCOPED_TRACE(n);
        const auto oFormat = ExportPageNumbering(n);
        ASSERT_TRUE(oFormat);
        EXPECT_EQ(ImportPageNumbering(*oFormat), std::optional<sal_Int16>(n));
    }
    // The values on either side of the range give an empty optional, as does an unknown text.
    // There is no fallback value as in ImportEnum, so callers have to test the result before using
    // it.
    EXPECT_FALSE(ExportPageNumbering(6));
    EXPECT_FALSE(ExportPageNumbering(-1));
    EXPECT_FALSE(ImportPageNumbering("1st"));
}
