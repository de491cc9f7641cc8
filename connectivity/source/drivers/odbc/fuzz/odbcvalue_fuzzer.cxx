// The ODBC base's reading of driver answers on arbitrary driver behaviour: the input scripts
// what a fake driver answers (return codes, lengths and indicators that may lie, the bytes it
// writes), and every reader of column data, information and diagnostics runs over it.
#include "fakedriver.hxx"

#include <odbc/OResultSetMetaData.hxx>
#include <odbc/OTools.hxx>

#include <com/tav/quor/qdbc/SQLException.hxx>

#include <cstdint>
#include <cstring>

using namespace odbcfake;

namespace
{

struct Reader
{
    const uint8_t* p;
    size_t n;
    bool more() const { return n > 0; }
    uint8_t byte()
    {
        if (!n)
            return 0;
        --n;
        return *p++;
    }
    SQLLEN length()
    {
        // Small lengths, the special indicators and huge ones, as a lying driver gives them.
        switch (byte() % 8)
        {
        case 0:
            return SQL_NO_TOTAL;
        case 1:
            return SQL_NULL_DATA;
        case 2:
            return SQLLEN(1) << (byte() % 62);
        case 3:
            return -SQLLEN(byte());
        default:
            return SQLLEN(byte()) * 32 + byte();
        }
    }
    std::string bytes()
    {
        size_t k = std::min<size_t>(size_t(byte()) * 24, n);
        std::string s(reinterpret_cast<const char*>(p), k);
        p += k;
        n -= k;
        return s;
    }
};

SQLRETURN returnCode(uint8_t b)
{
    static const SQLRETURN codes[] = {SQL_SUCCESS,       SQL_SUCCESS_WITH_INFO, SQL_NO_DATA,
                                      SQL_ERROR,         SQL_NEED_DATA,         SQL_STILL_EXECUTING,
                                      SQL_INVALID_HANDLE};
    return codes[b % 7];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FakeConnection fake;
    Reader in{data, size};
    Script& s = fake.scriptData;
    // At most 64 answers per kind: a driver that never ends a value ends with the script.
    for (int i = 0; in.more() && i < 256; ++i)
    {
        uint8_t kind = in.byte();
        Answer a{returnCode(in.byte()), in.length(), in.bytes()};
        std::deque<Answer>* target = nullptr;
        switch (kind % 4)
        {
        case 0:
            target = &s.data;
            break;
        case 1:
            target = &s.info;
            break;
        case 2:
            target = &s.attrs;
            break;
        default:
            target = &s.diag;
            break;
        }
        if (target->size() < 64)
            target->push_back(std::move(a));
    }
    auto attempt = [](auto f)
    {
        try
        {
            f();
        }
        catch (const com::tav::quor::qdbc::SQLException&)
        {
            // The driver's failing answers are raised as SQL errors: an answer, not a fault.
        }
    };
    bool bNull = false;
    for (SQLSMALLINT type : {SQL_VARCHAR, SQL_WVARCHAR, SQL_LONGVARCHAR, SQL_WLONGVARCHAR})
        attempt(
            [&]
            {
                (void)OTools::getStringValue(fake.get(), fakeStatement(), 1, type, bNull, nullptr,
                                             RTL_TEXTENCODING_UTF8);
            });
    attempt(
        [&] {
            (void)OTools::getBytesValue(fake.get(), fakeStatement(), 1, SQL_C_BINARY, bNull,
                                        nullptr);
        });
    attempt(
        [&]
        {
            sal_Int32 n = 0;
            OTools::getValue(fake.get(), fakeStatement(), 1, SQL_C_LONG, bNull, nullptr, &n,
                             sizeof n);
        });
    attempt(
        [&]
        {
            rtl::OUString text;
            OTools::GetInfo(fake.get(), nullptr, SQL_KEYWORDS, text, nullptr,
                            RTL_TEXTENCODING_UTF8);
            OTools::GetInfo(fake.get(), nullptr, SQL_DBMS_NAME, text, nullptr,
                            RTL_TEXTENCODING_MS_1252);
        });
    attempt(
        [&]
        {
            sal_uInt16 n16 = 0;
            sal_uInt32 n32 = 0;
            OTools::GetInfo(fake.get(), nullptr, SQL_IDENTIFIER_CASE, n16, nullptr);
            OTools::GetInfo(fake.get(), nullptr, SQL_SCHEMA_USAGE, n32, nullptr);
        });
    attempt(
        [&]
        {
            rtl::Reference<OResultSetMetaData> xMeta(
                new OResultSetMetaData(fake.get(), fakeStatement()));
            (void)xMeta->getColumnLabel(1);
            (void)xMeta->getColumnName(1);
            (void)xMeta->getColumnDisplaySize(1);
            (void)xMeta->getColumnType(1);
            (void)xMeta->getPrecision(1);
        });
    attempt(
        [&] {
            OTools::ThrowException(fake.get(), SQL_ERROR, fakeStatement(), SQL_HANDLE_STMT,
                                   nullptr);
        });
    return 0;
}
