#include <dbcommon/dbconversion.hxx>
#include <dbcommon/likematch.hxx>
#include <dbcommon/rowvalue.hxx>

#include <com/tav/quor/qdbc/DataType.hxx>

#include <gtest/gtest.h>

#include <cmath>

using namespace connectivity;
using dbtools::DBTypeConversion;
namespace DataType = ::com::tav::quor::qdbc::DataType;

namespace
{

util::Date date(int y, int m, int d)
{
    util::Date a;
    a.Year = sal_Int16(y);
    a.Month = sal_uInt16(m);
    a.Day = sal_uInt16(d);
    return a;
}

util::Time time(int h, int m, int s, int hs = 0)
{
    util::Time a;
    a.Hours = sal_uInt16(h);
    a.Minutes = sal_uInt16(m);
    a.Seconds = sal_uInt16(s);
    a.HundredthSeconds = sal_uInt16(hs);
    return a;
}

std::string str(const rtl::OUString& s)
{
    return std::string(s.toUtf8().getStr());
}

} // namespace

TEST(DBTypeConversion, DayNumbersFromTheStandardDate)
{
    struct Case
    {
        int y, m, d;
        sal_Int32 days;
    };
    const Case aCases[] = {
        {1899, 12, 30, 0},     {1899, 12, 31, 1},       {1900, 1, 1, 2},     {1900, 3, 1, 61},
        {2000, 2, 29, 36585},  {2000, 3, 1, 36586},     {1970, 1, 1, 25569}, {1899, 12, 29, -1},
        {1600, 1, 1, -109571}, {9999, 12, 31, 2958465},
    };
    for (const Case& c : aCases)
    {
        util::Date d = date(c.y, c.m, c.d);
        EXPECT_EQ(c.days, DBTypeConversion::toDays(d)) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(d, DBTypeConversion::toDate(double(c.days))) << c.days;
    }
    // A fraction belongs to its day, also before the null date.
    EXPECT_EQ(date(1899, 12, 29), DBTypeConversion::toDate(-0.25));
    EXPECT_EQ(date(1900, 1, 1), DBTypeConversion::toDate(2.999));
    // Another null date shifts the count.
    EXPECT_EQ(1, DBTypeConversion::toDays(date(1900, 1, 2), date(1900, 1, 1)));
}

TEST(DBTypeConversion, TimesAndDateTimesAsDayFractions)
{
    EXPECT_DOUBLE_EQ(0.5, DBTypeConversion::toDouble(time(12, 0, 0)));
    EXPECT_EQ(time(18, 0, 0), DBTypeConversion::toTime(2.75));
    EXPECT_EQ(time(23, 59, 59, 99),
              DBTypeConversion::toTime(DBTypeConversion::toDouble(time(23, 59, 59, 99))));
    util::DateTime dt;
    dt.Year = 2024;
    dt.Month = 2;
    dt.Day = 29;
    dt.Hours = 13;
    dt.Minutes = 45;
    dt.Seconds = 7;
    dt.HundredthSeconds = 50;
    EXPECT_EQ(dt, DBTypeConversion::toDateTime(DBTypeConversion::toDouble(dt)));
    // 23:59:59.999 rounds into the next day rather than to an hour 24.
    util::DateTime next = DBTypeConversion::toDateTime(1.0 - 1e-9);
    EXPECT_EQ(0, next.Hours);
    EXPECT_EQ(date(1899, 12, 31), date(next.Year, next.Month, next.Day));
    EXPECT_EQ(util::Date(), DBTypeConversion::toDate(std::nan("")));
}

TEST(DBTypeConversion, EscapeTextsParseAndRoundTrip)
{
    struct Case
    {
        const char16_t* text;
        bool valid;
        const char* canonical;
    };
    const Case aDates[] = {
        {u"2024-02-29", true, "2024-02-29"},
        {u" 1999-1-5 ", true, "1999-01-05"},
        {u"2023-02-29", false, ""},
        {u"2024-13-01", false, ""},
        {u"2024-01", false, ""},
        {u"2024-01-01x", false, ""},
        {u"", false, ""},
    };
    for (const Case& c : aDates)
    {
        util::Date d;
        EXPECT_EQ(c.valid, DBTypeConversion::parseDate(c.text, d)) << str(c.text);
        if (c.valid)
        {
            EXPECT_EQ(c.canonical, str(DBTypeConversion::toDateString(d)));
        }
    }
    const Case aTimes[] = {
        {u"12:34:56", true, "12:34:56"},
        {u"01:02:03.4", true, "01:02:03.40"},
        {u"01:02:03.456", true, "01:02:03.45"},
        {u"7:05", true, "07:05:00"},
        {u"24:00:00", false, ""},
        {u"12:60:00", false, ""},
        {u"12:00:00.", false, ""},
    };
    for (const Case& c : aTimes)
    {
        util::Time t;
        EXPECT_EQ(c.valid, DBTypeConversion::parseTime(c.text, t)) << str(c.text);
        if (c.valid)
        {
            EXPECT_EQ(c.canonical, str(DBTypeConversion::toTimeString(t)));
        }
    }
    const Case aStamps[] = {
        {u"2001-02-03 04:05:06", true, "2001-02-03 04:05:06"},
        {u"2001-02-03 04:05:06.7", true, "2001-02-03 04:05:06.70"},
        {u"2001-02-03", true, "2001-02-03 00:00:00"},
        {u"2001-02-03 25:00:00", false, ""},
    };
    for (const Case& c : aStamps)
    {
        util::DateTime t;
        EXPECT_EQ(c.valid, DBTypeConversion::parseDateTime(c.text, t)) << str(c.text);
        if (c.valid)
        {
            EXPECT_EQ(c.canonical, str(DBTypeConversion::toDateTimeString(t)));
            util::DateTime back;
            ASSERT_TRUE(
                DBTypeConversion::parseDateTime(DBTypeConversion::toDateTimeString(t), back));
            EXPECT_EQ(t, back);
        }
    }
    EXPECT_EQ(util::Date(), DBTypeConversion::toDate(rtl::OUString(u"nonsense")));
}

TEST(ORowSetValue, NativeValuesTakeTheirOwnType)
{
    struct Case
    {
        ORowSetValue v;
        sal_Int32 type;
        const char* text;
    };
    const Case aCases[] = {
        {ORowSetValue(rtl::OUString(u"abc")), DataType::VARCHAR, "abc"},
        {ORowSetValue(2.5), DataType::DOUBLE, "2.5"},
        {ORowSetValue(0.1f), DataType::FLOAT, "0.1"},
        {ORowSetValue(sal_Int8(-5)), DataType::TINYINT, "-5"},
        {ORowSetValue(sal_Int16(300)), DataType::SMALLINT, "300"},
        {ORowSetValue(sal_Int32(-70000)), DataType::INTEGER, "-70000"},
        {ORowSetValue(sal_Int64(1) << 40), DataType::BIGINT, "1099511627776"},
        {ORowSetValue(true), DataType::BIT, "1"},
        {ORowSetValue(date(2020, 5, 17)), DataType::DATE, "2020-05-17"},
        {ORowSetValue(time(8, 9, 10)), DataType::TIME, "08:09:10"},
        {ORowSetValue(orv::Sequence<sal_Int8>({1, -1})), DataType::LONGVARBINARY, "01FF"},
    };
    for (const Case& c : aCases)
    {
        EXPECT_FALSE(c.v.isNull()) << c.text;
        EXPECT_EQ(c.type, c.v.getTypeKind()) << c.text;
        EXPECT_EQ(c.text, str(c.v.getString()));
    }
}

TEST(ORowSetValue, NullReadsAsZeroFalseAndEmpty)
{
    ORowSetValue v(sal_Int32(7));
    v.setNull();
    EXPECT_TRUE(v.isNull());
    EXPECT_EQ(DataType::INTEGER, v.getTypeKind());
    EXPECT_EQ(0, v.getInt32());
    EXPECT_EQ(0.0, v.getDouble());
    EXPECT_FALSE(v.getBool());
    EXPECT_TRUE(v.getString().isEmpty());
    EXPECT_EQ(util::Date(), v.getDate());
    EXPECT_FALSE(v.makeAny().hasValue());
    EXPECT_TRUE(ORowSetValue().isNull());
}

TEST(ORowSetValue, NumericReadingsOfTextAndRangeClamping)
{
    struct Case
    {
        const char16_t* text;
        double d;
        sal_Int64 n;
        bool b;
    };
    const Case aCases[] = {
        {u"42", 42, 42, true},
        {u" -3.75 ", -3.75, -3, true},
        {u"1e3", 1000, 1000, true},
        {u"0", 0, 0, false},
        {u"abc", 0, 0, false},
        {u"TRUE", 0, 0, true},
        {u"+7", 7, 7, true},
        {u"99999999999999999999", 1e20, std::numeric_limits<sal_Int64>::max(), true},
        {u"007", 7, 7, true},
        {u" -123456789012345", -123456789012345.0, -123456789012345, true},
        {u"9007199254740993", 9007199254740992.0, 9007199254740993, true},
        {u"-0", 0, 0, false},
        {u"12 3", 12, 12, true},
    };
    for (const Case& c : aCases)
    {
        ORowSetValue v{rtl::OUString(c.text)};
        EXPECT_DOUBLE_EQ(c.d, v.getDouble()) << str(c.text);
        EXPECT_EQ(c.n, v.getLong()) << str(c.text);
        EXPECT_EQ(c.b, v.getBool()) << str(c.text);
    }
    EXPECT_TRUE(std::signbit(ORowSetValue{rtl::OUString(u"-0")}.getDouble()));
    // Narrow readings clamp instead of wrapping.
    ORowSetValue big(sal_Int64(1) << 40);
    EXPECT_EQ(std::numeric_limits<sal_Int32>::max(), big.getInt32());
    EXPECT_EQ(127, ORowSetValue(sal_Int32(1000)).getInt8());
    EXPECT_EQ(-32768, ORowSetValue(-1e12).getInt16());
    EXPECT_EQ(0, ORowSetValue(std::nan("")).getLong());
}

TEST(ORowSetValue, SetTypeKindConvertsTheHeldValue)
{
    ORowSetValue v{rtl::OUString(u"2021-03-04")};
    v.setTypeKind(DataType::DATE);
    EXPECT_EQ(DataType::DATE, v.getTypeKind());
    EXPECT_TRUE(std::holds_alternative<util::Date>(v.storage()));
    EXPECT_EQ(date(2021, 3, 4), v.getDate());
    EXPECT_FALSE(v.isStorageFloating());

    // A day number keeps reading as its date while it is still held as a double.
    ORowSetValue days(double(DBTypeConversion::toDays(date(2021, 3, 4))));
    ORowSetValue dayCopy = days;
    EXPECT_TRUE(days.isStorageFloating());
    EXPECT_EQ(date(2021, 3, 4), days.getDate());
    dayCopy.setTypeKind(DataType::DATE);
    EXPECT_EQ(days.getDate(), dayCopy.getDate());

    ORowSetValue n(3.9);
    n.setTypeKind(DataType::INTEGER);
    EXPECT_EQ(3, n.getInt32());
    n.setTypeKind(DataType::VARCHAR);
    EXPECT_EQ("3", str(n.getString()));
    n.setTypeKind(DataType::DECIMAL);
    EXPECT_TRUE(std::holds_alternative<rtl::OUString>(n.storage()));

    ORowSetValue nul;
    nul.setTypeKind(DataType::DOUBLE);
    EXPECT_TRUE(nul.isNull());
    EXPECT_EQ(DataType::DOUBLE, nul.getTypeKind());
}

TEST(ORowSetValue, EqualityAcrossKinds)
{
    struct Case
    {
        ORowSetValue a, b;
        bool equal;
    };
    const Case aCases[] = {
        {ORowSetValue(sal_Int32(3)), ORowSetValue(3.0), true},
        {ORowSetValue(sal_Int64(1) << 62), ORowSetValue((sal_Int64(1) << 62) + 1), false},
        {ORowSetValue(rtl::OUString(u"a")), ORowSetValue(rtl::OUString(u"A")), false},
        {ORowSetValue(rtl::OUString(u"5")), ORowSetValue(sal_Int32(5)), true},
        {ORowSetValue(date(2000, 1, 1)), ORowSetValue(rtl::OUString(u"2000-01-01")), true},
        {ORowSetValue(), ORowSetValue(), true},
        {ORowSetValue(), ORowSetValue(sal_Int32(0)), false},
        {ORowSetValue(true), ORowSetValue(sal_Int8(1)), true},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(c.equal, c.a == c.b) << str(c.a.getString()) << " vs " << str(c.b.getString());
}

TEST(ORowSetValue, FlagsOnAssignmentAndAnyRoundTrip)
{
    ORowSetValue v;
    v.setBound(false);
    v.setModified(true);
    v = sal_Int32(4);
    EXPECT_FALSE(v.isBound()) << "assigning a native value keeps the flags";
    EXPECT_TRUE(v.isModified());
    ORowSetValue w(1.5);
    v = w;
    EXPECT_TRUE(v.isBound()) << "copying copies the flags";

    const orv::Any aAnys[] = {orv::Any(sal_Int32(9)),  orv::Any(rtl::OUString(u"x")),
                              orv::Any(2.25),          orv::Any(date(1999, 9, 9)),
                              orv::Any(sal_Int64(-4)), orv::Any(true)};
    for (const orv::Any& a : aAnys)
    {
        ORowSetValue x;
        ASSERT_TRUE(x.fill(a));
        EXPECT_EQ(a, x.makeAny());
    }
    ORowSetValue y(sal_Int32(1));
    EXPECT_TRUE(y.fill(orv::Any()));
    EXPECT_TRUE(y.isNull());
    EXPECT_FALSE(y.fill(orv::Any(orv::Sequence<rtl::OUString>())));
}

TEST(Match, LikeWithWildcardsAndEscape)
{
    struct Case
    {
        const char16_t* pattern;
        const char16_t* text;
        sal_Unicode escape;
        bool result;
    };
    const Case aCases[] = {
        {u"%", u"", 0, true},
        {u"%", u"anything", 0, true},
        {u"a%", u"abc", 0, true},
        {u"a%", u"bac", 0, false},
        {u"%c", u"abc", 0, true},
        {u"a_c", u"abc", 0, true},
        {u"a_c", u"ac", 0, false},
        {u"_", u"", 0, false},
        {u"%b%", u"abc", 0, true},
        {u"a%b%c", u"axxbyyc", 0, true},
        {u"a%b%c", u"axxcyyb", 0, false},
        {u"abc", u"ABC", 0, false},
        {u"", u"", 0, true},
        {u"", u"a", 0, false},
        {u"100\\%", u"100%", '\\', true},
        {u"100\\%", u"1000", '\\', false},
        {u"a\\_b", u"a_b", '\\', true},
        {u"a\\_b", u"axb", '\\', false},
        {u"a\\", u"a", '\\', false},
        {u"a\\\\", u"a\\", '\\', true},
        {u"%%%a", u"ba", 0, true},
        {u"%a%a%a%a%b", u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", 0, false},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(c.result, match(rtl::OUString(c.pattern), rtl::OUString(c.text), c.escape))
            << str(c.pattern) << " ~ " << str(c.text);
}
