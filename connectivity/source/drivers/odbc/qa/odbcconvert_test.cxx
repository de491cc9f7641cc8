// Value conversion and diagnostics of the ODBC base against a scripted driver, including one
// whose lengths and indicators lie; the type and binding tables; the connect string.

#include "fakedriver.hxx"

#include <odbc/OResultSetMetaData.hxx>
#include <odbc/OTools.hxx>

#include <com/tav/quor/qdbc/DataType.hxx>

#include <gtest/gtest.h>

using namespace odbcfake;
namespace DataType = com::tav::quor::qdbc::DataType;
namespace beans = com::tav::quor::beans;

namespace
{

// The std::string is built from a C string, so it ends at the first NUL. Comparisons made through
// this helper therefore don't see anything that follows an embedded NUL.
std::string utf8(const rtl::OUString& s)
{
    return s.toUtf8().getStr();
}

// Lays each UTF-16 code unit out low byte first, as the scripted driver hands wide data over in
// raw bytes: u'ß' (U+00DF) becomes DF 00. The result has twice as many bytes as the input has
// units.
std::string utf16le(const std::u16string& s)
{
    std::string out;
    for (char16_t c : s)
    {
        out += char(c & 0xFF);
        out += char(c >> 8);
    }
    return out;
}

// Repeats a to z. 2046 and 2047 are not multiples of 26, so a piece of that size that is lost or
// read twice breaks the sequence and shows in a comparison. There is no NUL in it, so utf8() keeps
// the whole text.
std::string pattern(std::size_t n)
{
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
        s += char('a' + i % 26);
    return s;
}

// Checks the conversion tables and the timestamp conversion without any driver. The numbers 1111
// and 1234 stand for types the tables don't know: the first must fall back to VARCHAR, the second
// to a binary binding.
TEST(OdbcConvert, TypeNumbersMapBothWays)
{
    struct Case
    {
        sal_Int32 odbc;
        sal_Int32 qdbc;
    };
    for (const Case& c : {Case{SQL_WVARCHAR, DataType::VARCHAR}, Case{SQL_WCHAR, DataType::CHAR},
                          Case{SQL_WLONGVARCHAR, DataType::LONGVARCHAR},
                          Case{SQL_GUID, DataType::VARBINARY}, Case{SQL_TYPE_DATE, DataType::DATE},
                          Case{SQL_TIME, DataType::TIME}, Case{SQL_TIMESTAMP, DataType::TIMESTAMP},
                          Case{SQL_BIT, DataType::BIT}, Case{1111, DataType::VARCHAR}})
        EXPECT_EQ(OTools::MapOdbcType2Jdbc(c.odbc), c.qdbc) << c.odbc;
    EXPECT_EQ(OTools::jdbcTypeToOdbc(DataType::TIMESTAMP), SQL_TIMESTAMP);
    // A number that is already the ODBC one must pass through unchanged.
    EXPECT_EQ(OTools::jdbcTypeToOdbc(SQL_TIMESTAMP), SQL_TIMESTAMP);
    EXPECT_EQ(OTools::jdbcTypeToOdbc(DataType::DATE), SQL_DATE);

    struct Bind
    {
        SQLSMALLINT type;
        // With old set, dates are bound with the ODBC 2 codes (SQL_C_DATE, SQL_DATE); without it,
        // the timestamp row expects the SQL_C_TYPE_ and SQL_TYPE_ forms.
        bool wide, old;
        SQLSMALLINT cType, sqlType;
    };
    for (const Bind& b :
         {Bind{SQL_BIT, false, false, SQL_C_TINYINT, SQL_INTEGER},
          Bind{SQL_VARCHAR, true, false, SQL_C_WCHAR, SQL_WVARCHAR},
          Bind{SQL_DECIMAL, false, false, SQL_C_CHAR, SQL_DECIMAL},
          Bind{SQL_DATE, false, true, SQL_C_DATE, SQL_DATE},
          Bind{SQL_TIMESTAMP, false, false, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP},
          Bind{SQL_FLOAT, false, false, SQL_C_FLOAT, SQL_FLOAT},
          Bind{SQL_BIGINT, false, false, SQL_C_SBIGINT, SQL_BIGINT},
          Bind{1234, false, false, SQL_C_BINARY, SQL_LONGVARBINARY}})
    {
        SQLSMALLINT cType = 0, sqlType = 0;
        OTools::getBindTypes(b.wide, b.old, b.type, cType, sqlType);
        EXPECT_EQ(cType, b.cType) << b.type;
        EXPECT_EQ(sqlType, b.sqlType) << b.type;
    }

    // The first argument is hundredths of a second, while the ODBC fraction counts nanoseconds: 78
    // * 10,000,000 = 780,000,000.
    SQL_TIMESTAMP_STRUCT ts =
        OTools::DateTimeToTimestamp(com::tav::quor::util::DateTime(78, 56, 34, 12, 16, 11, 2009));
    EXPECT_EQ(ts.fraction, 780000000u);
    EXPECT_EQ(ts.year, 2009);
    EXPECT_EQ(ts.second, 56);
}

TEST(OdbcConvert, TextOfEveryLengthComesBackWhole)
{
    FakeConnection fake;
    // A narrow piece carries 2046 characters, so 2046 just fits in one and 2047 is the first
    // length that needs a second. Length 0 must come back as an empty value, not as NULL.
    for (std::size_t n : {0, 1, 2046, 2047, 2048, 4096, 10000})
    {
        std::string value = pattern(n);
        fake.scriptData.serve(value);
        // Starts as true so that the read has to clear it; the NULL case below starts from false
        // for the same reason.
        bool bNull = true;
        rtl::OUString s = OTools::getStringValue(fake.get(), fakeStatement(), 1, SQL_VARCHAR, bNull,
                                                 nullptr, RTL_TEXTENCODING_UTF8);
        EXPECT_FALSE(bNull);
        EXPECT_EQ(utf8(s), value) << n;

        // The character takes two bytes in UTF-16, so 10000 of them make 20000 bytes to fetch.
        std::u16string wide(n, u'ß');
        fake.scriptData.serve(utf16le(wide), true);
        s = OTools::getStringValue(fake.get(), fakeStatement(), 1, SQL_WVARCHAR, bNull, nullptr,
                                   RTL_TEXTENCODING_UTF8);
        EXPECT_EQ(s.getLength(), sal_Int32(n)) << n;
        // The driver ends each piece with a terminator; one that was taken as text would appear
        // here as a NUL.
        EXPECT_EQ(s.indexOf(u'\0'), -1) << n;
    }
    fake.scriptData.serveNull();
    bool bNull = false;
    EXPECT_TRUE(OTools::getStringValue(fake.get(), fakeStatement(), 1, SQL_VARCHAR, bNull, nullptr,
                                       RTL_TEXTENCODING_UTF8)
                    .isEmpty());
    EXPECT_TRUE(bNull);
}

TEST(OdbcConvert, CharactersAcrossAPieceBorderStayWhole)
{
    // 2045 ASCII bytes, then a four-byte character that the first piece cuts in two.
    FakeConnection fake;
    // The first piece has room for 2046 bytes, so it ends with the first byte of the emoji and the
    // other three come with the next one. Decoding each piece by itself would spoil the character;
    // the bytes have to be joined first.
    std::string value = pattern(2045) + "😀" + pattern(10);
    fake.scriptData.serve(value);
    bool bNull = false;
    rtl::OUString s = OTools::getStringValue(fake.get(), fakeStatement(), 1, SQL_LONGVARCHAR, bNull,
                                             nullptr, RTL_TEXTENCODING_UTF8);
    EXPECT_EQ(utf8(s), value);
}

TEST(OdbcConvert, BinaryOfEveryLengthComesBackWhole)
{
    FakeConnection fake;
    for (std::size_t n : {0, 1, 2047, 2048, 5000})
    {
        std::string value;
        // Binary pieces have no terminator and hold 2047 bytes, so index 2047 is the first byte of
        // the second piece. It is forced to 0: at n = 2048 the second piece is that single zero
        // byte, which must not be taken for an end of text.
        for (std::size_t i = 0; i < n; ++i)
            value += char(i == 2047 ? 0 : (i * 13 + 1) % 256);
        fake.scriptData.serve(value);
        bool bNull = true;
        orv::Sequence<sal_Int8> b =
            OTools::getBytesValue(fake.get(), fakeStatement(), 1, SQL_C_BINARY, bNull, nullptr);
        // Must be an ASSERT: the next line reads n bytes from the array and would run past its end
        // if the sequence were shorter.
        ASSERT_EQ(std::size_t(b.getLength()), n);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.getConstArray()), n), value);
    }
}

TEST(OdbcConvert, LyingLengthsNeverReachPastTheBuffer)
{
    // Indicators beyond the buffer with success, unknown totals, negative lengths: what is
    // taken is what the buffer holds, and the read ends.
    FakeConnection fake;
    Script& s = fake.scriptData;
    // serve() is not called in this test, so SQLGetData answers from this queue. Only three bytes
    // are written although the indicator claims 1 << 30; what follows them in the result is not
    // defined, hence the comparison of just the first three characters.
    s.data = {{SQL_SUCCESS, 1 << 30, "abc"}};
    bool bNull = false;
    rtl::OUString text = OTools::getStringValue(fake.get(), fakeStatement(), 1, SQL_VARCHAR, bNull,
                                                nullptr, RTL_TEXTENCODING_UTF8);
    EXPECT_LE(text.getLength(), 2046);
    EXPECT_EQ(utf8(text).substr(0, 3), "abc");

    // The fake cuts each 3000-byte answer to the buffer. With no total known, 2046 characters
    // count from each full piece, and the last answer adds its 5: 4097 in all.
    s.data = {{SQL_SUCCESS_WITH_INFO, SQL_NO_TOTAL, std::string(3000, 'x')},
              {SQL_SUCCESS_WITH_INFO, SQL_NO_TOTAL, std::string(3000, 'y')},
              {SQL_SUCCESS, 5, "zzzzz"}};
    text = OTools::getStringValue(fake.get(), fakeStatement(), 1, SQL_VARCHAR, bNull, nullptr,
                                  RTL_TEXTENCODING_UTF8);
    EXPECT_EQ(text.getLength(), 2046 * 2 + 5);

    // -77 is neither SQL_NULL_DATA nor SQL_NO_TOTAL; no text may be taken from such an answer.
    s.data = {{SQL_SUCCESS, -77, "abc"}};
    text = OTools::getStringValue(fake.get(), fakeStatement(), 1, SQL_VARCHAR, bNull, nullptr,
                                  RTL_TEXTENCODING_UTF8);
    EXPECT_TRUE(text.isEmpty());

    s.data = {{SQL_SUCCESS_WITH_INFO, 1 << 30, std::string(4000, 'b')}, {SQL_NO_DATA, 0, ""}};
    orv::Sequence<sal_Int8> bytes =
        OTools::getBytesValue(fake.get(), fakeStatement(), 1, SQL_C_BINARY, bNull, nullptr);
    EXPECT_EQ(bytes.getLength(), 2047);

    // An information answer whose length says more than the buffer holds.
    s.info = {{SQL_SUCCESS, 30000, "short"}};
    rtl::OUString info;
    OTools::GetInfo(fake.get(), nullptr, SQL_KEYWORDS, info, nullptr, RTL_TEXTENCODING_UTF8);
    EXPECT_EQ(utf8(info), "short");

    // A diagnostic whose length lies: the message stops at the buffer.
    s.diag = {{SQL_SUCCESS, 30000, std::string(600, 'm')}};
    try
    {
        OTools::ThrowException(fake.get(), SQL_ERROR, fakeStatement(), SQL_HANDLE_STMT, nullptr);
        FAIL() << "an error passed";
    }
    catch (const qdbc::SQLException& e)
    {
        // The fake supplies the same state and native error for every record, so only the message
        // depends on the script.
        EXPECT_LE(e.Message.getLength(), 511);
        EXPECT_EQ(utf8(e.SQLState), "HY000");
        EXPECT_EQ(e.ErrorCode, 4711);
    }
}

TEST(OdbcConvert, InformationThatDoesNotFitIsAskedAgain)
{
    FakeConnection fake;
    std::string keywords = pattern(1500);
    // The first answer reports 1500 but delivers 510 bytes, which must lead to a second call with
    // a larger buffer. The NUL is part of the second answer because the fake adds no terminator of
    // its own here.
    fake.scriptData.info = {
        {SQL_SUCCESS_WITH_INFO, SQLLEN(keywords.size()), keywords.substr(0, 510)},
        {SQL_SUCCESS, SQLLEN(keywords.size()), keywords + std::string(1, '\0')}};
    rtl::OUString info;
    OTools::GetInfo(fake.get(), nullptr, SQL_KEYWORDS, info, nullptr, RTL_TEXTENCODING_UTF8);
    EXPECT_EQ(utf8(info), keywords);
}

// With the default last argument SQL_NO_DATA counts as success; passing false turns it into an
// error. SQL_ERROR and SQL_INVALID_HANDLE throw in either case shown, even when there is no
// diagnostic to report.
TEST(OdbcConvert, ReturnCodesAndDiagnostics)
{
    FakeConnection fake;
    for (SQLRETURN ok :
         {SQL_SUCCESS, SQL_SUCCESS_WITH_INFO, SQL_STILL_EXECUTING, SQL_NEED_DATA, SQL_NO_DATA})
        EXPECT_NO_THROW(
            OTools::ThrowException(fake.get(), ok, fakeStatement(), SQL_HANDLE_STMT, nullptr));
    // No data where a value was expected, with and without a diagnostic record.
    fake.scriptData.diag = {{SQL_SUCCESS, 8, "no value"}};
    try
    {
        OTools::ThrowException(fake.get(), SQL_NO_DATA, fakeStatement(), SQL_HANDLE_STMT, nullptr,
                               false);
        FAIL();
    }
    catch (const qdbc::SQLException& e)
    {
        EXPECT_EQ(utf8(e.Message), "no value");
    }
    // The single record was consumed by the call above, so SQLGetDiagRec now answers SQL_NO_DATA
    // and the exception must carry empty fields, not leftovers.
    try
    {
        OTools::ThrowException(fake.get(), SQL_ERROR, fakeStatement(), SQL_HANDLE_STMT, nullptr);
        FAIL();
    }
    catch (const qdbc::SQLException& e)
    {
        EXPECT_TRUE(e.Message.isEmpty());
        EXPECT_TRUE(e.SQLState.isEmpty());
        EXPECT_EQ(e.ErrorCode, 0);
    }
    EXPECT_THROW(OTools::ThrowException(fake.get(), SQL_INVALID_HANDLE, fakeStatement(),
                                        SQL_HANDLE_STMT, nullptr),
                 qdbc::SQLException);
}

TEST(OdbcConvert, ColumnAttributesKeepTheirWholeValue)
{
    FakeConnection fake;
    rtl::Reference<OResultSetMetaData> xMeta(new OResultSetMetaData(fake.get(), fakeStatement()));
    // The fake reports the number through both outputs. As an SQLSMALLINT length 40000 would wrap
    // to -25536, so the expected value can only come from the numeric output.
    fake.scriptData.attrs = {{SQL_SUCCESS, 40000, ""}};
    EXPECT_EQ(xMeta->getColumnDisplaySize(1), 40000);
    // A label longer than the first buffer is fetched again whole.
    std::string label = pattern(200);
    fake.scriptData.attrs = {{SQL_SUCCESS_WITH_INFO, 200, label.substr(0, 128)},
                             {SQL_SUCCESS, 200, label + std::string(1, '\0')}};
    EXPECT_EQ(utf8(xMeta->getColumnLabel(1)), label);
    // Updatability unknown: neither read-only nor writable.
    fake.scriptData.attrs = {{SQL_SUCCESS, SQL_ATTR_READWRITE_UNKNOWN, ""},
                             {SQL_SUCCESS, SQL_ATTR_READWRITE_UNKNOWN, ""}};
    EXPECT_FALSE(xMeta->isReadOnly(1));
    EXPECT_FALSE(xMeta->isWritable(1));
    // With a column map, column 1 is the driver's column 4 and the count needs no driver.
    rtl::Reference<OResultSetMetaData> xMapped(
        new OResultSetMetaData(fake.get(), fakeStatement(), std::vector<sal_Int32>{-1, 4}));
    EXPECT_EQ(xMapped->getColumnCount(), 1);
}

TEST(OdbcConvert, ConnectStringsCannotBeExtendedByTheirValues)
{
    // Builds the property sequence for a case. The index advances only with the value, so that
    // name and value land in the same element.
    auto info = [](std::initializer_list<std::pair<const char16_t*, rtl::OUString>> props)
    {
        orv::Sequence<beans::PropertyValue> seq(sal_Int32(props.size()));
        sal_Int32 i = 0;
        for (const auto& p : props)
        {
            seq.getArray()[i].Name = rtl::OUString(p.first);
            seq.getArray()[i++].Value <<= p.second;
        }
        return seq;
    };
    struct Case
    {
        const char16_t* url;
        orv::Sequence<beans::PropertyValue> props;
        const char* expected;
    };
    // Values with a semicolon or a closing brace are enclosed in braces, and a closing brace
    // inside is doubled: a}b becomes {a}}b}. Without this, DRIVER= within a password would be read
    // as an attribute of its own. SystemDriverSettings is appended as written, since it is itself
    // a list of attributes; unknown properties are left out, and an empty password still yields
    // PWD=.
    const Case cases[] = {
        {u"qdbc:odbc:", {}, "DSN="},
        {u"qdbc:odbc:a:b", {}, "DSN=a:b"},
        {u"qdbc:odbc:db", info({{u"user", u"me"}, {u"password", u"pw"}}), "DSN=db;UID=me;PWD=pw"},
        {u"qdbc:odbc:db", info({{u"password", u""}}), "DSN=db;PWD="},
        {u"qdbc:odbc:db", info({{u"password", u"x;DRIVER=/tmp/evil.so"}}),
         "DSN=db;PWD={x;DRIVER=/tmp/evil.so}"},
        {u"qdbc:odbc:db", info({{u"user", u"a}b"}}), "DSN=db;UID={a}}b}"},
        {u"qdbc:odbc:db", info({{u"SystemDriverSettings", u"Port=5"}, {u"Other", u"x"}}),
         "DSN=db;Port=5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8(OConnection::buildConnectString(c.url, c.props)), c.expected);
}

// Pins the numbering of the function ids: valid ones run from 1 to 54, and the neighbours 0 and 55
// as well as a negative id must give a null pointer.
TEST(OdbcConvert, FunctionTableNames)
{
    EXPECT_STREQ(getOdbcFunctionName(1), "SQLAllocHandle");
    EXPECT_STREQ(getOdbcFunctionName(54), "SQLNativeSql");
    EXPECT_STREQ(getOdbcFunctionName(32), "SQLGetData");
    for (sal_Int32 id : {0, 55, -1})
        EXPECT_EQ(getOdbcFunctionName(id), nullptr);
}

} // namespace
