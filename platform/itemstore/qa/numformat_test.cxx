// The number formatter's format table, the text of values in format codes, and the reading of
// typed text. Expected texts were worked out by hand; the dates and times agree with Python's
// datetime counting days from 12/30/1899.
#include <itemstore/numformat.hxx>

#include <com/tav/quor/util/NumberFormat.hxx>

#include <gtest/gtest.h>

namespace NumberFormat = com::tav::quor::util::NumberFormat;
using rtl::OUString;

namespace
{
std::string show(const QvNumberFormatter& r, const char* pCode, double f)
{
    OUString aOut;
    // EXPECT rather than ASSERT, since a fatal assertion returns without a value and does not
    // compile in a function that returns a string. After a failure the caller compares whatever
    // aOut then holds.
    EXPECT_TRUE(r.GetPreviewString(OUString::fromUtf8(pCode), f, aOut)) << pCode;
    return aOut.toUtf8().getStr();
}
} // namespace

TEST(NumberFormatter, ValuesInFormatCodes)
{
    const QvNumberFormatter aFormatter;
    // Rounding works on the number as displayed. 0.125 under 0% is first scaled to 12.5 and then
    // rounds to 13%, and 9.999 with two decimals becomes 10.00, so the mantissa goes back to 1.00
    // and the exponent rises to 1. General keeps 15 significant digits, as the third of 1 shows,
    // and changes to an exponent for very large and very small values.
    const struct
    {
        const char* pCode;
        // Under date and time codes the whole part counts days from 12/30/1899, so 0 is that day
        // and -1 the day before. The fraction is the share of a day: 0.5729166667 times 24 is
        // 13.75 hours, or 13:45. With 45000.99999 the time is 86399.136 seconds, which shows as
        // 23:59:59, while 35108.99999999 lies less than a thousandth of a second before midnight
        // and moves on to the next date.
        double fValue;
        // With a single section the minus is added in front, as in -1,234.57. A section for
        // negative values gets the number without its sign and must write its own mark, so -2
        // under (0.00) shows as (2.00) and the currency code gives one minus, not two.
        const char* pText;
    } aCases[] = {
        {"General", 1234.56789, "1234.56789"},
        {"General", -42, "-42"},
        {"General", 1.0 / 3, "0.333333333333333"},
        {"General", 1.5e20, "1.5E+20"},
        {"General", 1.5e-7, "1.5E-07"},
        {"0", 1234.56789, "1235"},
        {"0", -0.4, "0"}, // no minus before a zero
        {"0.00", 1234.56789, "1234.57"},
        {"0.00", 2.5, "2.50"},
        {"0.00", 0.125, "0.13"}, // a half rounds away from zero
        {"#,##0", 1234567.8, "1,234,568"},
        {"#,##0.00", -1234.56789, "-1,234.57"},
        {"#,##0.00", 999.999, "1,000.00"},
        {"#.##", 0.5, ".5"},
        {"000.0#", 3.14159, "003.14"},
        {"0%", 0.125, "13%"},
        {"0.00%", -0.5, "-50.00%"},
        {"[$$-409]#,##0.00;[RED]-[$$-409]#,##0.00", 1234.5, "$1,234.50"},
        {"[$$-409]#,##0.00;[RED]-[$$-409]#,##0.00", -1234.5, "-$1,234.50"},
        {"#,##0.00 [$€-407]", 3.5, "3.50 €"},
        {"0.00;(0.00);\"nil\"", -2, "(2.00)"},
        {"0.00;(0.00);\"nil\"", 0, "nil"},
        {"0.00\" kg\"", 12, "12.00 kg"},
        {"0.00E+000", 123456, "1.23E+005"},
        {"0.00E+000", -0.000123, "-1.23E-004"},
        {"0.00E+000", 9.999, "1.00E+001"}, // the mantissa carries
        {"0.00E+00", 0, "0.00E+00"},
        {"MM/DD/YY", 35108, "02/13/96"},
        {"MM/DD/YYYY", 0, "12/30/1899"},
        {"M/D/YYYY", 45351, "2/29/2024"},
        {"YYYY-MM-DD", -1, "1899-12-29"},
        {"YYYY-MM-DD", 2958465, "9999-12-31"},
        {"NNNNMMMM D, YYYY", 35108, "Tuesday, February 13, 1996"},
        {"NN DD MMM YY", 35108, "Tue 13 Feb 96"},
        {"DDDD", 45000, "Wednesday"},
        {"HH:MM:SS", 35108.5729166667, "13:45:00"},
        {"HH:MM:SS AM/PM", 35108.5729166667, "01:45:00 PM"},
        {"H:MM A/P", 0.25, "6:00 A"},
        {"HH:MM:SS AM/PM", 0, "12:00:00 AM"},
        {"HH:MM:SS", 45000.99999, "23:59:59"},
        {"HH:MM:SS.00", 0.5 + 1.25 / 86400, "12:00:01.25"},
        {"MM/DD/YY HH:MM:SS", 35108.5729166667, "02/13/96 13:45:00"},
        {"MM/DD/YY HH:MM", 35108.99999999, "02/14/96 00:00"}, // rounding reaches the next day
        {"BOOLEAN", 1, "TRUE"},
        {"BOOLEAN", 0, "FALSE"},
        {"BOOLEAN", -3, "TRUE"},
        {"@", 12.5, "12.5"}, // a number in a text format shows in full
    };
    // The message carries the value next to the code, because many codes occur in several cases.
    for (const auto& c : aCases)
        EXPECT_EQ(c.pText, show(aFormatter, c.pCode, c.fValue)) << c.pCode << " " << c.fValue;
}

TEST(NumberFormatter, StandardFormatsByType)
{
    const QvNumberFormatter aFormatter;
    // Each kind of format has its standard entry at a multiple of ten, with further formats of
    // that kind after it: 30 is the standard date and 31, tested below, is a date as well.
    const struct
    {
        sal_Int16 nType;
        sal_uInt32 nKey;
        const char16_t* pCode;
    } aCases[] = {
        {NumberFormat::NUMBER, 0, u"General"},
        {NumberFormat::PERCENT, 10, u"0%"},
        {NumberFormat::CURRENCY, 20, u"[$$-409]#,##0.00;[RED]-[$$-409]#,##0.00"},
        {NumberFormat::DATE, 30, u"MM/DD/YY"},
        {NumberFormat::TIME, 40, u"HH:MM:SS"},
        {NumberFormat::DATETIME, 50, u"MM/DD/YY HH:MM:SS"},
        {NumberFormat::SCIENTIFIC, 60, u"0.00E+000"},
        {NumberFormat::TEXT, 70, u"@"},
        {NumberFormat::LOGICAL, 80, u"BOOLEAN"},
        {NumberFormat::ALL, 0, u"General"},
        {NumberFormat::FRACTION, 0, u"General"}, // no fraction format: the general one
    };
    for (const auto& c : aCases)
    {
        const sal_uInt32 nKey = aFormatter.GetStandardFormat(c.nType);
        EXPECT_EQ(c.nKey, nKey) << c.nType;
        EXPECT_EQ(OUString(c.pCode), aFormatter.GetFormatString(nKey)) << c.nType;
    }
    EXPECT_EQ(NumberFormat::DATE, aFormatter.GetType(31));
    EXPECT_TRUE(aFormatter.IsTextFormat(70));
    EXPECT_FALSE(aFormatter.IsTextFormat(0));
    // For a key without an entry the type is UNDEFINED and the code is empty, but output still
    // works. A caller that must tell such a key from the general format has to ask for its type or
    // code.
    EXPECT_EQ(NumberFormat::UNDEFINED, aFormatter.GetType(999));
    EXPECT_EQ(u"", aFormatter.GetFormatString(999));
    // a key the formatter does not hold shows as the general format
    EXPECT_EQ(u"1234.5", aFormatter.GetOutputString(1234.5, 999));
    EXPECT_EQ(u"$1,234.50", aFormatter.GetOutputString(1234.5, 20));
}

TEST(NumberFormatter, FormatsAddedByCode)
{
    QvNumberFormatter aFormatter;
    const struct
    {
        const char16_t* pCode;
        bool bGood;
        sal_Int16 nType;
        // On failure this is the position, counted from 0, of the character where reading stopped:
        // the Q and the open quote both stand at 5, the open bracket at 0. A good code and an
        // empty one both give 0, so the position alone does not tell success from failure.
        sal_Int32 nCheckPos;
    } aCases[] = {
        {u"0.000", true, NumberFormat::NUMBER, 0},
        {u"#,##0.0\" m\"", true, NumberFormat::NUMBER, 0},
        {u"[$€-407] #,##0.00", true, NumberFormat::CURRENCY, 0},
        {u"0.0%", true, NumberFormat::PERCENT, 0},
        {u"##0.0E+0", true, NumberFormat::SCIENTIFIC, 0},
        {u"DD.MM.YYYY", true, NumberFormat::DATE, 0},
        {u"H:MM", true, NumberFormat::TIME, 0},
        {u"YYYY-MM-DD HH:MM", true, NumberFormat::DATETIME, 0},
        {u"\"Name: \"@", true, NumberFormat::TEXT, 0},
        {u"0.00 Q", false, 0, 5},    // a letter that is no code and not quoted
        {u"0.00 \"kg", false, 0, 5}, // an open quote
        {u"[RED", false, 0, 0},      // an open bracket
        {u"", false, 0, 0},
    };
    for (const auto& c : aCases)
    {
        // The start values are ones that no case expects, so a PutEntry that left the position or,
        // for a good code, the type unset would be noticed.
        sal_Int32 nPos = -1;
        sal_Int16 nType = -1;
        sal_uInt32 nKey = 0;
        const bool bGood = aFormatter.PutEntry(OUString(c.pCode), nPos, nType, nKey);
        EXPECT_EQ(c.bGood, bGood) << OUString(c.pCode);
        EXPECT_EQ(c.nCheckPos, nPos) << OUString(c.pCode);
        if (!c.bGood)
        {
            // A refused code leaves no entry behind.
            EXPECT_EQ(NUMBERFORMAT_ENTRY_NOT_FOUND, aFormatter.GetEntryKey(OUString(c.pCode)));
            continue;
        }
        EXPECT_EQ(c.nType, nType) << OUString(c.pCode);
        // Added formats get keys from 1000 upwards, which keeps them apart from the standard ones.
        EXPECT_GE(nKey, 1000u);
        EXPECT_EQ(nKey, aFormatter.GetEntryKey(OUString(c.pCode)));
        EXPECT_EQ(c.nType, aFormatter.GetType(nKey));
        EXPECT_EQ(OUString(c.pCode), aFormatter.GetFormatString(nKey));
    }

    // adding a code already held gives its key; a standard code gives the standard key
    sal_Int32 nPos = 0;
    sal_Int16 nType = 0;
    sal_uInt32 nFirst = 0, nAgain = 0, nStandard = 0;
    // PutEntry succeeds for a code that is already there, so a true result does not mean that a
    // new entry was made.
    ASSERT_TRUE(aFormatter.PutEntry(OUString(u"0.000"), nPos, nType, nAgain));
    nFirst = aFormatter.GetEntryKey(OUString(u"0.000"));
    EXPECT_EQ(nFirst, nAgain);
    ASSERT_TRUE(aFormatter.PutEntry(OUString(u"#,##0.00"), nPos, nType, nStandard));
    EXPECT_EQ(4u, nStandard);

    EXPECT_EQ(u"1234.568", aFormatter.GetOutputString(1234.5678, nFirst));
    EXPECT_EQ(u"13.02.1996",
              aFormatter.GetOutputString(35108, aFormatter.GetEntryKey(OUString(u"DD.MM.YYYY"))));
    EXPECT_EQ(u"€ 3.50", aFormatter.GetOutputString(
                             3.5, aFormatter.GetEntryKey(OUString(u"[$€-407] #,##0.00"))));
    // Three digit places before the point hold the exponent to multiples of three: 12345 is 12.345
    // times 10 to the 3, shown with one decimal as 12.3E+3, not as 1.2E+4.
    EXPECT_EQ(u"12.3E+3",
              aFormatter.GetOutputString(12345, aFormatter.GetEntryKey(OUString(u"##0.0E+0"))));

    // an added format can be deleted, a standard one cannot
    EXPECT_TRUE(aFormatter.DeleteEntry(nFirst));
    EXPECT_FALSE(aFormatter.HasEntry(nFirst));
    // A second deletion of the same key reports false, since the entry is gone.
    EXPECT_FALSE(aFormatter.DeleteEntry(nFirst));
    EXPECT_FALSE(aFormatter.DeleteEntry(20));
    EXPECT_TRUE(aFormatter.HasEntry(20));
}

TEST(NumberFormatter, TextInFormats)
{
    QvNumberFormatter aFormatter;
    sal_Int32 nPos = 0;
    sal_Int16 nType = 0;
    sal_uInt32 nNamed = 0, nSections = 0;
    ASSERT_TRUE(aFormatter.PutEntry(OUString(u"\"Name: \"@"), nPos, nType, nNamed));
    // The first three sections are for positive, negative and zero values, and the fourth takes
    // text, with @ as the place where the text goes.
    ASSERT_TRUE(aFormatter.PutEntry(OUString(u"0.00;-0.00;0;\"<\"@\">\""), nPos, nType, nSections));
    EXPECT_EQ(NumberFormat::NUMBER, nType); // the first section decides the type
    const struct
    {
        sal_uInt32 nKey;
        const char16_t* pText;
        const char16_t* pShown;
    } aCases[] = {
        {70, u"abc", u"abc"},    {nNamed, u"Ann", u"Name: Ann"}, {nSections, u"x", u"<x>"},
        {0, u"plain", u"plain"}, // no text section: the text as it is
        {30, u"", u""},
    };
    // This overload takes text instead of a number. Even under the date format of key 30 it passes
    // text through and does not try to read it as a date.
    for (const auto& c : aCases)
        EXPECT_EQ(OUString(c.pShown), aFormatter.GetOutputString(OUString(c.pText), c.nKey));
    // The text section does not disturb numbers: -1.5 goes to the second section, whose own minus
    // is the one shown.
    EXPECT_EQ(u"-1.50", aFormatter.GetOutputString(-1.5, nSections));
}

// A value no date can show falls back to the plain number instead of a nonsense date.
TEST(NumberFormatter, ValuesBeyondTheCalendarShowAsNumbers)
{
    const QvNumberFormatter aFormatter;
    // Keys 30 and 50 are the standard date and the standard date with time, so both kinds must
    // fall back, for huge values of either sign.
    EXPECT_EQ(u"1E+300", aFormatter.GetOutputString(1e300, 30));
    EXPECT_EQ(u"-1E+300", aFormatter.GetOutputString(-1e300, 50));
}

TEST(NumberFormatter, ReadsTypedText)
{
    const QvNumberFormatter aFormatter;
    // The key goes in as the current format and comes out as the one that fits the text. A format
    // that can already show the value is kept, such as 20 for 2.5 or 50 for a date without a time;
    // otherwise the standard key of the recognised kind replaces it, such as 10 for 12.5%.
    // Two-digit years run from 1930 to 2029: 1/1/30 is day 10959 and 12/31/29 is day 47483.
    const struct
    {
        const char* pText;
        sal_uInt32 nKeyIn;
        bool bRead;
        double fValue;
        sal_uInt32 nKeyOut;
    } aCases[] = {
        {"42", 0, true, 42, 0},
        {" -1,234.5 ", 0, true, -1234.5, 0},
        {"1,234,567", 4, true, 1234567, 4}, // a number keeps a number format
        {".5", 0, true, 0.5, 0},
        {"12.5%", 0, true, 0.125, 10},
        {"$1,234.50", 0, true, 1234.5, 20},
        {"1.5E3", 0, true, 1500, 60},
        {"2.5", 20, true, 2.5, 20}, // a currency format shows a plain number
        {"2/13/1996", 0, true, 35108, 30},
        {"2/13/96", 31, true, 35108, 31},
        {"1/1/30", 0, true, 10959, 30}, // two-digit years from 1930
        {"12/31/29", 0, true, 47483, 30},
        {"2024-02-29", 0, true, 45351, 30},
        {"13:45", 0, true, 0.5729166666666666, 40},
        {"1:45:00 PM", 0, true, 0.5729166666666666, 40},
        {"12:00 AM", 0, true, 0, 40},
        {"2/13/96 13:45", 0, true, 35108.572916666664, 50},
        {"2/13/96", 50, true, 35108, 50}, // a date keeps a date-time format
        {"TRUE", 0, true, 1, 80},
        {"false", 0, true, 0, 80},
        {"2/30/2024", 0, false, 0, 0}, // no such day
        {"13/1/2024", 0, false, 0, 0},
        {"24:00", 0, false, 0, 0},
        {"13:00 PM", 0, false, 0, 0},
        {"1,23", 0, false, 0, 0}, // a group of two digits
        {"abc", 0, false, 0, 0},
        {"", 0, false, 0, 0},
        {"$", 0, false, 0, 0},
        {"1e999", 0, false, 0, 0}, // beyond what a double holds
        {"42", 70, false, 0, 70},  // text typed for a text format stays text
    };
    for (const auto& c : aCases)
    {
        sal_uInt32 nKey = c.nKeyIn;
        // No case expects -99, so a call that reported success without setting the value would
        // fail the comparison below.
        double f = -99;
        const bool bRead = aFormatter.IsNumberFormat(OUString::createFromAscii(c.pText), nKey, f);
        EXPECT_EQ(c.bRead, bRead) << c.pText;
        if (!c.bRead)
        {
            // Text that is not read must leave the caller's key as it was.
            EXPECT_EQ(c.nKeyIn, nKey) << c.pText;
            continue;
        }
        // Times are fractions such as 825 / 1440 for 13:45, which a double holds inexactly, hence
        // the tolerance.
        EXPECT_NEAR(c.fValue, f, 1e-9) << c.pText;
        EXPECT_EQ(c.nKeyOut, nKey) << c.pText;
    }
}

TEST(NumberFormatter, InputStringsReadBack)
{
    const QvNumberFormatter aFormatter;
    // The input text is made for editing, not for display: 1234.5 has no group separator, key 20
    // shows no currency sign, and the year has four digits although key 30 displays two. That way
    // 02/13/1996 does not depend on the range of two-digit years when it is read again.
    const struct
    {
        double fValue;
        sal_uInt32 nKey;
        const char16_t* pText;
    } aCases[] = {
        {1234.5, 4, u"1234.5"},
        {-0.25, 20, u"-0.25"},
        {0.125, 10, u"12.5%"},
        {35108, 30, u"02/13/1996"},
        {0.5729166666666666, 40, u"13:45:00"},
        {35108.5729166667, 50, u"02/13/1996 13:45:00"},
        {1, 80, u"TRUE"},
        {1500, 60, u"1500"},
    };
    for (const auto& c : aCases)
    {
        const OUString aText = aFormatter.GetInputString(c.fValue, c.nKey);
        EXPECT_EQ(OUString(c.pText), aText) << c.nKey;
        // Reading starts from the value's own key. The plain text 1500 would fit the general
        // format too, and it is this starting key that keeps it scientific.
        sal_uInt32 nKey = c.nKey;
        double f = 0;
        ASSERT_TRUE(aFormatter.IsNumberFormat(aText, nKey, f)) << aText;
        // A millionth of a day is about 0.09 seconds, so a time that came back one second off
        // would still fail.
        EXPECT_NEAR(c.fValue, f, 1e-6) << aText;
        EXPECT_EQ(c.nKey, nKey) << aText;
    }
}

TEST(NumberFormatter, NullDateAndEvaluationMode)
{
    QvNumberFormatter aFormatter;
    EXPECT_EQ(Date(30, 12, 1899), aFormatter.GetNullDate());
    EXPECT_EQ(0, aFormatter.GetEvalDateFormat());
    aFormatter.SetEvalDateFormat(1);
    EXPECT_EQ(1, aFormatter.GetEvalDateFormat());
    aFormatter.ChangeNullDate(1, 1, 1904);
    // Value 0 is the null date itself, so the same number now shows as another day. Stored values
    // are not converted when the null date moves.
    EXPECT_EQ(u"01/01/1904", aFormatter.GetOutputString(0, 31));
    sal_uInt32 nKey = 0;
    double f = 0;
    // The text is read month first, as January 2, one day after the new null date. Day first would
    // make it February 1 and give 31.
    ASSERT_TRUE(aFormatter.IsNumberFormat(OUString(u"1/2/1904"), nKey, f));
    EXPECT_EQ(1, f);
}
