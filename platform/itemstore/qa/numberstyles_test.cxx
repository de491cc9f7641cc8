// Format codes described as data styles and read back.

#include <gtest/gtest.h>

#include <itemstore/numberstyles.hxx>
#include <itemstore/numformat.hxx>

namespace
{
using namespace numberstyles;

// A description as one line: the element, then each part as name[attributes]"text".
std::string show(const NumberStyle& rStyle)
{
    // Neither aCondition nor aColor goes into the line, so two equal lines say nothing about them.
    // The sections test compares the conditions on their own and inserts the colour itself.
    std::string s = rStyle.aElement + ":";
    for (const NumberStylePart& r : rStyle.aParts)
    {
        s += " " + r.aElement;
        if (!r.aAttributes.empty())
        {
            s += "[";
            // The comma goes in front of each attribute but the first. Attributes keep their
            // stored order, so the expected strings below depend on that order as well as on the
            // values.
            for (std::size_t i = 0; i < r.aAttributes.size(); ++i)
                s += (i ? "," : "") + r.aAttributes[i].first + "=" + r.aAttributes[i].second;
            s += "]";
        }
        if (!r.aText.empty())
            s += "\"" + r.aText + "\"";
    }
    return s;
}

TEST(NumberStyles, CodesAreDescribedAndReadBack)
{
    struct Case
    {
        const char* pCode;
        const char* pDescribed;
        const char* pReadBack; // null: the code itself
    };
    // The same letters can give different parts: MM is the month in MM/DD/YY and the minutes in
    // HH:MM:SS, and YYYY has style=long where YY has no attribute. NNNN brings its own comma and
    // blank, hence the text part after day-of-week. The code read back may be spelled otherwise:
    // the blank of "No. " moves out of the quotes, the dots of DD.MM.YYYY gain quotes, and of the
    // currency code with two sections the first alone returns.
    const Case aCases[] = {
        {"General", "number-style: number[min-integer-digits=1]", nullptr},
        {"0", "number-style: number[decimal-places=0,min-integer-digits=1]", nullptr},
        {"#,##0.00", "number-style: number[decimal-places=2,min-integer-digits=1,grouping=true]",
         nullptr},
        {"0.00%", "percentage-style: number[decimal-places=2,min-integer-digits=1] text\"%\"",
         nullptr},
        {"[$$-409]#,##0.00;[RED]-[$$-409]#,##0.00",
         "currency-style: currency-symbol[language=en,country=US]\"$\" "
         "number[decimal-places=2,min-integer-digits=1,grouping=true]",
         "[$$-409]#,##0.00"},
        {"MM/DD/YY", "date-style: month[style=long] text\"/\" day[style=long] text\"/\" year",
         nullptr},
        {"YYYY-MM-DD",
         "date-style: year[style=long] text\"-\" month[style=long] text\"-\" day[style=long]",
         nullptr},
        {"NNNNMMMM D, YYYY",
         "date-style: day-of-week[style=long] text\", \" month[textual=true,style=long] "
         "text\" \" day text\", \" year[style=long]",
         nullptr},
        {"HH:MM:SS AM/PM",
         "time-style: hours[style=long] text\":\" minutes[style=long] text\":\" "
         "seconds[style=long] text\" \" am-pm",
         nullptr},
        {"HH:MM:SS.00",
         "time-style: hours[style=long] text\":\" minutes[style=long] text\":\" "
         "seconds[style=long,decimal-places=2]",
         nullptr},
        {"MM/DD/YYYY HH:MM:SS",
         "date-style: month[style=long] text\"/\" day[style=long] text\"/\" year[style=long] "
         "text\" \" hours[style=long] text\":\" minutes[style=long] text\":\" "
         "seconds[style=long]",
         nullptr},
        {"0.00E+000",
         "number-style: scientific-number[decimal-places=2,min-integer-digits=1,"
         "min-exponent-digits=3]",
         nullptr},
        {"# ?/?",
         "number-style: fraction[min-integer-digits=0,min-numerator-digits=1,"
         "min-denominator-digits=1]",
         nullptr},
        {"@", "text-style: text-content", nullptr},
        {"BOOLEAN", "boolean-style: boolean", nullptr},
        {"\"No. \"0", "number-style: text\"No. \" number[decimal-places=0,min-integer-digits=1]",
         "\"No.\" 0"},
        {"DD.MM.YYYY",
         "date-style: day[style=long] text\".\" month[style=long] text\".\" year[style=long]",
         "DD\".\"MM\".\"YYYY"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pCode);
        const NumberStyle aStyle = describeNumberFormat(c.pCode);
        EXPECT_EQ(c.pDescribed, show(aStyle));
        const std::string aBack = numberFormatCode(aStyle);
        EXPECT_EQ(c.pReadBack ? c.pReadBack : c.pCode, aBack);
        // what is read back describes the same
        EXPECT_EQ(aStyle, describeNumberFormat(aBack));
    }
}

// A code's further sections are described each, with the colour a section shows and the
// condition another style maps to it under; the code reads back from the maps.
TEST(NumberStyles, SectionsAreDescribedEachWithTheirConditionsAndColour)
{
    struct Case
    {
        const char* pCode;
        std::vector<const char*> aConditions; // of the sections after the first
        const char* pSecond;                  // the second style's description, null without one
        const char* pBack;                    // null: the code itself
    };
    // The first style is not always the first section of the code. For 0.00;(0.00) it is, but for
    // [>100]0.0;0.00 it is the last one, 0.00, which has no condition, and 0.0 follows with
    // value()>100. Where no conditions are written, the second section gets value()<0 and the
    // third value()=0. The text section of 0;-0;0;@ gives no style, so it is absent from the code
    // read back.
    const Case aCases[] = {
        {"0.00", {}, nullptr, nullptr},
        {"0.00;(0.00)",
         {"value()<0"},
         "number-style: text\"(\" number[decimal-places=2,min-integer-digits=1] text\")\"",
         nullptr},
        {"[$$-409]#,##0.00;[RED]-[$$-409]#,##0.00",
         {"value()<0"},
         "currency-style[#ff0000]: text\"-\" currency-symbol[language=en,country=US]\"$\" "
         "number[decimal-places=2,min-integer-digits=1,grouping=true]",
         nullptr},
        {"0.0;-0.0;\"zero\"",
         {"value()<0", "value()=0"},
         "number-style: text\"-\" number[decimal-places=1,min-integer-digits=1]",
         nullptr},
        {"[>100]0.0;0.00",
         {"value()>100"},
         "number-style: number[decimal-places=1,min-integer-digits=1]",
         nullptr},
        {"[>=100]0.0;[<>0]0.00;0",
         {"value()>=100", "value()!=0"},
         "number-style: number[decimal-places=1,min-integer-digits=1]",
         nullptr},
        {"0;-0;0;@", {"value()<0", "value()=0"}, nullptr, "0;-0;0"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pCode);
        const std::vector<NumberStyle> aSections = describeNumberFormatSections(c.pCode);
        // A wrong count ends the test here, because the loop below reads aConditions[i - 1] for
        // each further section.
        ASSERT_EQ(c.aConditions.size() + 1, aSections.size());
        EXPECT_TRUE(aSections[0].aCondition.empty());
        std::vector<std::pair<std::string, const NumberStyle*>> aMaps;
        for (std::size_t i = 1; i < aSections.size(); ++i)
        {
            EXPECT_EQ(c.aConditions[i - 1], aSections[i].aCondition);
            // The map holds a pointer into aSections, so that vector must stay alive and unchanged
            // until numberFormatCode has run.
            aMaps.emplace_back(aSections[i].aCondition, &aSections[i]);
        }
        if (c.pSecond)
        {
            const NumberStyle& r = aSections[1];
            std::string aShown = show(r);
            // The colour goes between the element name and the colon, giving
            // currency-style[#ff0000]: for the red section.
            if (!r.aColor.empty())
                aShown.insert(r.aElement.size(), "[" + r.aColor + "]");
            EXPECT_EQ(c.pSecond, aShown);
        }
        EXPECT_EQ(c.pBack ? c.pBack : c.pCode, numberFormatCode(aSections[0], aMaps));
    }
    // Another writer's layout: the positive values mapped elsewhere, the negative ones shown.
    const NumberStyle aPositive = describeNumberFormat("0.00");
    NumberStyle aNegative = describeNumberFormat("-0.00");
    aNegative.aColor = "#FF0000";
    // The mapped style covers zero and above, so it becomes the first section, and the negative
    // style takes the values left over as the second. In that order neither needs a written
    // condition. Blanks inside the condition and capitals in the colour make no difference:
    // #FF0000 gives [RED] just as #ff0000 does above.
    EXPECT_EQ("0.00;[RED]-0.00", numberFormatCode(aNegative, {{"value() >= 0", &aPositive}}));
    // a condition that is no comparison with a number is left out
    EXPECT_EQ("0.00", numberFormatCode(aPositive, {{"value()>1];@;[<2", &aNegative}}));
}

TEST(NumberStyles, StylesWithoutKnownPartsAreTheGeneralFormat)
{
    EXPECT_EQ("General", numberFormatCode({"number-style", {}, {}, {}}));
    // A part of an unknown kind is dropped together with its text, so the x does not reach the
    // code.
    EXPECT_EQ("General", numberFormatCode({"number-style", {{"embedded-text", {}, "x"}}, {}, {}}));
    // The colour does not depend on the parts and is still written in front of General.
    EXPECT_EQ("[RED]General", numberFormatCode({"number-style", {}, "#FF0000", {}}));
    EXPECT_TRUE(isNumberStyleElement("date-style"));
    EXPECT_FALSE(isNumberStyleElement("style"));
}

// Every format the formatter holds from the start, as a person picks it from a format dialog,
// is described and read back as its own code, its sections through their maps.
TEST(NumberStyles, EveryStandardFormatReadsBackAsItsCode)
{
    const QvNumberFormatter aFormats;
    int nFormats = 0;
    // The keys have gaps, so the loop tries each number below 1000, where the added formats begin,
    // and skips those without an entry.
    for (sal_uInt32 nKey = 0; nKey < 1000; ++nKey)
    {
        if (!aFormats.HasEntry(nKey))
            continue;
        ++nFormats;
        // The UTF-8 temporary lives to the end of this statement, long enough for the std::string
        // to copy its characters.
        const std::string aCode = aFormats.GetFormatString(nKey).toUtf8().getStr();
        const std::vector<NumberStyle> aSections = describeNumberFormatSections(aCode);
        // front() below needs at least one section.
        ASSERT_FALSE(aSections.empty()) << aCode;
        std::vector<std::pair<std::string, const NumberStyle*>> aMaps;
        for (std::size_t i = 1; i < aSections.size(); ++i)
            aMaps.emplace_back(aSections[i].aCondition, &aSections[i]);
        EXPECT_EQ(numberFormatCode(aSections.front(), aMaps), aCode) << "key " << nKey;
    }
    // Without this count a formatter with no entries would pass, as the loop would have compared
    // nothing.
    EXPECT_GT(nFormats, 20);
}

} // namespace
