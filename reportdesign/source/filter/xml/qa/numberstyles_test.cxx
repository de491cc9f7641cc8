// Format codes described as data styles and read back.

#include <gtest/gtest.h>

#include "../xmlNumberStyles.hxx"

namespace
{
using namespace rptxml;

// A description as one line: the element, then each part as name[attributes]"text".
std::string show(const NumberStyle& rStyle)
{
    // The colon is written even when a style has no parts. aColor is left out, so a test that
    // cares about the colour has to add it to the result itself.
    std::string s = rStyle.aElement + ":";
    for (const NumberStylePart& r : rStyle.aParts)
    {
        s += " " + r.aElement;
        if (!r.aAttributes.empty())
        {
            s += "[";
            // Attributes keep their stored order, so the expected strings below also fix that
            // order: decimal-places before min-integer-digits, for instance.
            for (std::size_t i = 0; i < r.aAttributes.size(); ++i)
                s += (i ? "," : "") + r.aAttributes[i].first + "=" + r.aAttributes[i].second;
            s += "]";
        }
        if (!r.aText.empty())
            s += "\"" + r.aText + "\"";
    }
    return s;
}

TEST(ReportNumberStyles, CodesAreDescribedAndReadBack)
{
    struct Case
    {
        const char* pCode;
        const char* pDescribed;
        // Set where reading back changes the spelling. The currency row comes back without its
        // second section, "No. " gives up its blank to stand outside the quotes, and the dots of
        // DD.MM.YYYY come back quoted.
        const char* pReadBack; // null: the code itself
    };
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
        // The rows share the same assertions, so the trace names the code that failed.
        SCOPED_TRACE(c.pCode);
        // One style is returned even for a code with several sections: the currency row expects
        // the positive section alone, with no minus sign and no red.
        const NumberStyle aStyle = describeNumberFormat(c.pCode);
        EXPECT_EQ(c.pDescribed, show(aStyle));
        // The spelling may change on the way back but the meaning may not, so the code read back
        // is described once more and compared with the first style as a whole.
        const std::string aBack = numberFormatCode(aStyle);
        EXPECT_EQ(c.pReadBack ? c.pReadBack : c.pCode, aBack);
        // what is read back describes the same
        EXPECT_EQ(aStyle, describeNumberFormat(aBack));
    }
}

// A code's negative and zero sections are described each, with the colour a section shows;
// conditions of a code's own give its first section alone.
TEST(ReportNumberStyles, SectionsAreDescribedEachWithTheirColour)
{
    struct Case
    {
        const char* pCode;
        std::size_t nSections;
        // Only the section at index 1 is compared by description. A third section, such as "zero",
        // is checked by the count and by the joined code.
        const char* pNegative; // the negative section's description, null without one
    };
    // The last row shows that a code with a fourth, text section also yields its first section
    // alone, as a code with its own condition does.
    const Case aCases[] = {
        {"0.00", 1, nullptr},
        {"0.00;(0.00)", 2,
         "number-style: text\"(\" number[decimal-places=2,min-integer-digits=1] text\")\""},
        {"[$$-409]#,##0.00;[RED]-[$$-409]#,##0.00", 2,
         "currency-style[#ff0000]: text\"-\" currency-symbol[language=en,country=US]\"$\" "
         "number[decimal-places=2,min-integer-digits=1,grouping=true]"},
        {"0.0;-0.0;\"zero\"", 3,
         "number-style: text\"-\" number[decimal-places=1,min-integer-digits=1]"},
        {"[>100]0.0;0.00", 1, nullptr},
        {"0;-0;0;@", 1, nullptr},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pCode);
        const std::vector<NumberStyle> aSections = describeNumberFormatSections(c.pCode);
        // This has to be an ASSERT, since aSections[1] is read below. A wrong count ends the whole
        // test, including the rows after it.
        ASSERT_EQ(c.nSections, aSections.size());
        if (c.pNegative)
        {
            const NumberStyle& r = aSections[1];
            std::string aShown = show(r);
            // The colour goes between the element and its colon: "currency-style: ..." becomes
            // "currency-style[#ff0000]: ...". [RED] is thus expected as lower-case hex.
            if (!r.aColor.empty())
                aShown.insert(r.aElement.size(), "[" + r.aColor + "]");
            EXPECT_EQ(c.pNegative, aShown);
        }
        // the sections read back as the code
        std::string aBack;
        for (const NumberStyle& r : aSections)
            aBack += (aBack.empty() ? "" : ";") + numberFormatCode(r);
        // With one section left from a longer code, as for [>100]0.0;0.00, the joined text cannot
        // equal the whole code, so such rows are not compared.
        if (c.nSections > 1)
        {
            EXPECT_EQ(c.pCode, aBack);
        }
    }
    EXPECT_EQ(sectionOfCondition(sectionCondition(1)), 1);
    EXPECT_EQ(sectionOfCondition(sectionCondition(2)), 2);
    // Here 0 is a valid section and -1 means no match, so the result cannot be used as a plain
    // true or false.
    EXPECT_EQ(sectionOfCondition("value() >= 0"), 0);
    EXPECT_EQ(sectionOfCondition("value()>5"), -1);
}

TEST(ReportNumberStyles, StylesWithoutKnownPartsAreTheGeneralFormat)
{
    EXPECT_EQ("General", numberFormatCode({"number-style", {}, {}}));
    // An unknown part is dropped together with its text: the "x" does not reach the code.
    EXPECT_EQ("General", numberFormatCode({"number-style", {{"embedded-text", {}, "x"}}, {}}));
    // The colour is kept even when General stands in for the parts, and upper-case hex is
    // recognised as well.
    EXPECT_EQ("[RED]General", numberFormatCode({"number-style", {}, "#FF0000"}));
    EXPECT_TRUE(isNumberStyleElement("date-style"));
    EXPECT_FALSE(isNumberStyleElement("style"));
}

} // namespace
