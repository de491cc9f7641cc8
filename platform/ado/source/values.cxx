// Text, errors, properties and the ODBC value exchange of the provider: column descriptions,
// fetched values as VARIANTs and VARIANTs bound as parameters.
#include "provider.hxx"

#include <cmath>
#include <cstring>

namespace ado::provider
{

// Decodes by the lead byte, which gives the sequence length n. A byte that cannot start a sequence
// has n = 0, becomes U+FFFD and advances by one. A sequence cut off by the end of the string gives
// a single U+FFFD and ends the loop, since i then passes s.size().
std::u16string fromUtf8(const std::string& s)
{
    std::u16string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();)
    {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        std::size_t n = c < 0x80         ? 1
                        : (c >> 5) == 6  ? 2
                        : (c >> 4) == 14 ? 3
                        : (c >> 3) == 30 ? 4
                                         : 0;
        if (n == 1)
            cp = c;
        else if (n && i + n <= s.size())
        {
            // The shift leaves just the payload bits of the lead byte: 0x1F for two bytes, 0x0F
            // for three, 0x07 for four. For E2 82 AC this starts with 2, then takes in 0x02 and
            // 0x2C, which gives 0x20AC.
            cp = c & (0x7F >> n);
            for (std::size_t k = 1; k < n; ++k)
                cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        i += n ? n : 1;
        // Code points above the 16-bit range need a surrogate pair. U+1F600 less 0x10000 is
        // 0xF600, whose upper ten bits 0x3D give D83D and whose lower ten bits 0x200 give DE00.
        if (cp >= 0x10000)
        {
            cp -= 0x10000;
            out += char16_t(0xD800 + (cp >> 10));
            out += char16_t(0xDC00 + (cp & 0x3FF));
        }
        else
            out += char16_t(cp);
    }
    return out;
}

// The length is explicit, so embedded null characters are converted like others and p needs no
// terminator. The reserve is just a starting size, as one UTF-16 unit can take up to three bytes.
std::string toUtf8(const OLECHAR* p, std::size_t n)
{
    std::string out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
    {
        char32_t cp = p[i];
        // A high surrogate is joined with the next unit only if that unit is a low surrogate
        // inside the range. The ++i consumes the second half, so the loop does not encode it
        // again. An unpaired surrogate falls through and is written as three bytes.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] < 0xE000)
            cp = 0x10000 + ((cp - 0xD800) << 10) + (p[++i] - 0xDC00);
        if (cp < 0x80)
            out += char(cp);
        else if (cp < 0x800)
        {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        }
        else if (cp < 0x10000)
        {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
        else
        {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

// A null BSTR counts as an empty string: SysStringLen gives 0 for null, and the literal only
// supplies a valid pointer to go with that length.
std::string toUtf8(BSTR b)
{
    return toUtf8(b ? b : u"", SysStringLen(b));
}

// The caller owns the result and frees it with SysFreeString or hands it on in a VARIANT or out
// parameter. The length comes from the string, so embedded nulls are kept.
BSTR newBstr(const std::u16string& s)
{
    return SysAllocStringLen(s.data(), UINT(s.size()));
}

namespace
{

// Holds its own copy of one record, so an Error that a client still has stays readable after
// Errors::Clear has emptied the collection.
class Error : public Object<ADOError>
{
public:
    explicit Error(ErrorRecord a) : m_a(std::move(a)) {}
    HRESULT get_Number(LONG* pl) override { return pl ? (*pl = m_a.nNumber, S_OK) : E_POINTER; }
    HRESULT get_Description(BSTR* pbstr) override { return text(m_a.aDescription, pbstr); }
    HRESULT get_SQLState(BSTR* pbstr) override { return text(m_a.aState, pbstr); }
    HRESULT get_NativeError(LONG* pl) override
    {
        return pl ? (*pl = m_a.nNative, S_OK) : E_POINTER;
    }
    HRESULT get_Source(BSTR* pbstr) override { return text(u"ODBC provider", pbstr); }

private:
    static HRESULT text(const std::u16string& s, BSTR* p)
    {
        if (!p)
            return E_POINTER;
        *p = newBstr(s);
        return S_OK;
    }
    ErrorRecord m_a;
};

// A live view of one entry, not a snapshot: reads and writes go straight to the Entry in the
// owning Properties. The raw entry pointer stays good while that collection grows, because its
// vector holds entries by unique_ptr and moves just the pointers.
class Property : public Object<ADOProperty>
{
public:
    Property(Properties* pOwner, Properties::Entry* pEntry) : m_pOwner(pOwner), m_pEntry(pEntry) {}
    HRESULT get_Value(VARIANT* pval) override
    {
        if (!pval)
            return E_POINTER;
        // VariantCopy clears its target first, so an uninitialised out parameter must be made
        // VT_EMPTY before it, or stray bytes would be freed as if they were a value.
        VariantInit(pval);
        return VariantCopy(pval, &m_pEntry->aValue);
    }
    HRESULT put_Value(VARIANT val) override { return m_pEntry->aValue.Copy(&val); }
    HRESULT get_Name(BSTR* pbstr) override
    {
        if (!pbstr)
            return E_POINTER;
        *pbstr = newBstr(m_pEntry->aName);
        return S_OK;
    }
    // The type is derived from the value held at the moment, so it can change after put_Value. An
    // entry that holds anything but a boolean, a 32-bit integer or a string reports adVariant.
    HRESULT get_Type(DataTypeEnum* ptype) override
    {
        if (!ptype)
            return E_POINTER;
        switch (m_pEntry->aValue.vt)
        {
        case VT_BOOL:
            *ptype = adBoolean;
            break;
        case VT_I4:
            *ptype = adInteger;
            break;
        case VT_BSTR:
            *ptype = adBSTR;
            break;
        default:
            *ptype = adVariant;
        }
        return S_OK;
    }
    HRESULT get_Attributes(LONG* pl) override { return pl ? (*pl = 0, S_OK) : E_POINTER; }

private:
    CComPtr<Properties> m_pOwner; // keeps the entry alive
    Properties::Entry* m_pEntry;
};

} // namespace

// Resolves a collection index, given as a name or a number, to a zero-based position. rPos is
// written only when the result is true. A string is always taken as a name, so the text \"2\"
// looks for an entry called 2 and not for the third one.
bool indexOf(const VARIANT& rIndex, const std::vector<std::u16string>& rNames, std::size_t& rPos)
{
    if (rIndex.vt == VT_BSTR)
    {
        std::u16string a(rIndex.bstrVal ? rIndex.bstrVal : u"", SysStringLen(rIndex.bstrVal));
        for (std::size_t i = 0; i < rNames.size(); ++i)
        {
            bool bSame = rNames[i].size() == a.size();
            for (std::size_t k = 0; bSame && k < a.size(); ++k)
            {
                // Case is ignored for ASCII letters only; other characters must match exactly. The
                // limit of 0x80 also keeps the arguments of std::tolower in the range it is
                // defined for.
                char16_t x = a[k], y = rNames[i][k];
                if (x < 0x80 && y < 0x80)
                    bSame = std::tolower(x) == std::tolower(y);
                else
                    bSame = x == y;
            }
            if (bSame)
            {
                rPos = i;
                return true;
            }
        }
        return false;
    }
    CComVariant aNumber;
    // The sign is tested before the cast, because -1 as std::size_t would become a huge number.
    // Other numeric variant types are accepted as far as they convert to VT_I4.
    if (FAILED(VariantChangeType(&aNumber, &rIndex, 0, VT_I4)) || aNumber.lVal < 0 ||
        std::size_t(aNumber.lVal) >= rNames.size())
        return false;
    rPos = std::size_t(aNumber.lVal);
    return true;
}

HRESULT Errors::get_Count(LONG* c)
{
    if (!c)
        return E_POINTER;
    *c = LONG(m_aRecords.size());
    return S_OK;
}

// Errors have no names, so the index is converted straight to a number here and indexOf is not
// used; a string holding digits therefore works as a position. The out pointer is nulled first, so
// a failed lookup leaves no stale pointer with the caller.
HRESULT Errors::get_Item(VARIANT Index, ADOError** ppvObject)
{
    if (!ppvObject)
        return E_POINTER;
    *ppvObject = nullptr;
    CComVariant aNumber;
    if (FAILED(VariantChangeType(&aNumber, &Index, 0, VT_I4)) || aNumber.lVal < 0 ||
        std::size_t(aNumber.lVal) >= m_aRecords.size())
        return adoError(adErrItemNotFound);
    *ppvObject = fresh(new Error(m_aRecords[std::size_t(aNumber.lVal)]));
    return S_OK;
}

HRESULT Errors::Clear()
{
    m_aRecords.clear();
    return S_OK;
}

// Copies the diagnostic records of a handle into the collection and returns E_FAIL in every case,
// so callers can return its result directly. Call it before another ODBC function uses the same
// handle, since that call replaces the handle's records.
HRESULT Errors::addDiagnostics(SQLSMALLINT nType, SQLHANDLE h)
{
    bool bAny = false;
    // ODBC numbers diagnostic records from 1. The loop ends at the first call that yields no
    // record, and the bound of 63 stops it with a driver that never reports the end.
    for (SQLSMALLINT i = 1; i < 64; ++i)
    {
        SQLCHAR aState[6] = {};
        SQLINTEGER nNative = 0;
        SQLCHAR aText[1024];
        SQLSMALLINT nLength = 0;
        SQLRETURN rc = SQLGetDiagRec(nType, h, i, aState, &nNative, aText, sizeof aText, &nLength);
        if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO)
            break;
        ErrorRecord a;
        a.nNumber = nNative;
        a.nNative = nNative;
        a.aState = fromUtf8(reinterpret_cast<char*>(aState));
        // For a truncated message nLength is the full length, not what was stored. With 3000
        // reported, n becomes 1023, the buffer less its terminator; a negative length becomes 0.
        std::size_t n = std::min<std::size_t>(std::max<SQLSMALLINT>(nLength, 0), sizeof aText - 1);
        a.aDescription = fromUtf8(std::string(reinterpret_cast<char*>(aText), n));
        add(std::move(a));
        bAny = true;
    }
    // A failure leaves at least one record behind, even if the driver had nothing to say, so a
    // client that looks into the collection finds an entry.
    if (!bAny)
        addMessage(adErrProviderFailed, u"The ODBC driver reported a failure without a reason.");
    return E_FAIL;
}

// Masks the text in the descriptions already collected. Records added later are untouched, so this
// has to run after the call whose messages may contain the secret.
void Errors::hide(const std::u16string& rSecret)
{
    // An empty string is found at position 0 of any description, so without this return the search
    // loop below would never end.
    if (rSecret.empty())
        return;
    for (ErrorRecord& r : m_aRecords)
        for (std::size_t n; (n = r.aDescription.find(rSecret)) != std::u16string::npos;)
            r.aDescription.replace(n, rSecret.size(), u"****");
}

// Adds an error raised by the provider itself, with the general state HY000. It returns the same
// HRESULT that it stores as the number, so a caller can record and return the failure in one
// statement.
HRESULT Errors::addMessage(ErrorValueEnum e, const std::u16string& rText)
{
    ErrorRecord a;
    a.nNumber = adoError(e);
    a.aDescription = rText;
    a.aState = u"HY000";
    add(std::move(a));
    return adoError(e);
}

HRESULT Properties::get_Count(LONG* c)
{
    if (!c)
        return E_POINTER;
    *c = LONG(m_aEntries.size());
    return S_OK;
}

// Names are gathered in entry order, so the position found by indexOf is valid for m_aEntries as
// well. The new Property receives this collection as its owner and a pointer to the entry itself.
HRESULT Properties::get_Item(VARIANT Index, ADOProperty** ppvObject)
{
    if (!ppvObject)
        return E_POINTER;
    *ppvObject = nullptr;
    std::vector<std::u16string> aNames;
    for (const auto& p : m_aEntries)
        aNames.push_back(p->aName);
    std::size_t n = 0;
    if (!indexOf(Index, aNames, n))
        return adoError(adErrItemNotFound);
    *ppvObject = fresh(new Property(this, m_aEntries[n].get()));
    return S_OK;
}

// Replaces the value inside the existing entry, so Property objects already handed out see the
// change. The name must match exactly here and in find, whereas get_Item ignores the case of ASCII
// letters.
void Properties::set(const std::u16string& rName, const VARIANT& rValue)
{
    for (auto& p : m_aEntries)
        if (p->aName == rName)
        {
            p->aValue.Copy(&rValue);
            return;
        }
    auto p = std::make_unique<Entry>();
    p->aName = rName;
    p->aValue.Copy(&rValue);
    m_aEntries.push_back(std::move(p));
}

// The pointer refers to the stored value and not to a copy: a later set under the same name
// changes what it shows. It is null if there is no such entry, which callers have to check.
const VARIANT* Properties::find(const std::u16string& rName) const
{
    for (const auto& p : m_aEntries)
        if (p->aName == rName)
            return &p->aValue;
    return nullptr;
}

// The signedness matters only for the four integer types. A type code without a case of its own is
// treated as adVarChar, which fetchRow then reads as text.
DataTypeEnum adoTypeOfSql(SQLSMALLINT nSqlType, bool bUnsigned)
{
    switch (nSqlType)
    {
    case SQL_BIT:
        return adBoolean;
    case SQL_TINYINT:
        return bUnsigned ? adUnsignedTinyInt : adTinyInt;
    case SQL_SMALLINT:
        return bUnsigned ? adUnsignedSmallInt : adSmallInt;
    case SQL_INTEGER:
        return bUnsigned ? adUnsignedInt : adInteger;
    case SQL_BIGINT:
        return bUnsigned ? adUnsignedBigInt : adBigInt;
    case SQL_REAL:
        return adSingle;
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return adDouble;
    case SQL_NUMERIC:
    case SQL_DECIMAL:
        return adNumeric;
    case SQL_CHAR:
        return adChar;
    case SQL_VARCHAR:
        return adVarChar;
    case SQL_LONGVARCHAR:
        return adLongVarChar;
    case SQL_WCHAR:
        return adWChar;
    case SQL_WVARCHAR:
        return adVarWChar;
    case SQL_WLONGVARCHAR:
        return adLongVarWChar;
    case SQL_TYPE_DATE:
    // SQL_DATE, SQL_TIME and SQL_TIMESTAMP are the ODBC 2 codes. They are accepted next to the
    // ODBC 3 codes so that columns of either kind get the same date types.
    case SQL_DATE:
        return adDBDate;
    case SQL_TYPE_TIME:
    case SQL_TIME:
        return adDBTime;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP:
        return adDBTimeStamp;
    case SQL_BINARY:
        return adBinary;
    case SQL_VARBINARY:
        return adVarBinary;
    case SQL_LONGVARBINARY:
        return adLongVarBinary;
    case SQL_GUID:
        return adGUID;
    default:
        return adVarChar;
    }
}

// Not an exact inverse of adoTypeOfSql: several ADO types share one SQL type, and signedness is
// dropped. Wide text maps to the narrow SQL types because parameter text is sent as UTF-8 bytes.
// Types without a case, among them adGUID, go as SQL_VARCHAR.
SQLSMALLINT sqlTypeOfAdo(DataTypeEnum eType)
{
    switch (eType)
    {
    case adBoolean:
        return SQL_BIT;
    case adTinyInt:
    case adUnsignedTinyInt:
        return SQL_TINYINT;
    case adSmallInt:
    case adUnsignedSmallInt:
        return SQL_SMALLINT;
    case adInteger:
    case adUnsignedInt:
        return SQL_INTEGER;
    case adBigInt:
    case adUnsignedBigInt:
        return SQL_BIGINT;
    case adSingle:
        return SQL_REAL;
    case adDouble:
    case adCurrency:
        return SQL_DOUBLE;
    case adNumeric:
    case adDecimal:
    case adVarNumeric:
        return SQL_NUMERIC;
    case adDate:
    case adDBTimeStamp:
        return SQL_TYPE_TIMESTAMP;
    case adDBDate:
        return SQL_TYPE_DATE;
    case adDBTime:
        return SQL_TYPE_TIME;
    case adBinary:
    case adVarBinary:
        return SQL_VARBINARY;
    case adLongVarBinary:
        return SQL_LONGVARBINARY;
    case adLongVarChar:
    case adLongVarWChar:
        return SQL_LONGVARCHAR;
    default:
        return SQL_VARCHAR;
    }
}

namespace
{

// An attribute the driver cannot supply gives an empty string and adds no error, so a missing base
// table name does not make describeColumns fail.
std::u16string stringAttribute(SQLHSTMT h, SQLUSMALLINT nColumn, SQLUSMALLINT nField)
{
    char aBuf[512];
    SQLSMALLINT nLength = 0;
    SQLRETURN rc = SQLColAttribute(h, nColumn, nField, aBuf, sizeof aBuf, &nLength, nullptr);
    if (!SQL_SUCCEEDED(rc))
        return {};
    // nLength is the full length even if the text was cut, so it is limited to the 511 bytes that
    // aBuf can hold beside the terminator.
    std::size_t n = std::min<std::size_t>(std::max<SQLSMALLINT>(nLength, 0), sizeof aBuf - 1);
    return fromUtf8(std::string(aBuf, n));
}

// Failure reads as 0. The callers compare the result with SQL_TRUE, so an attribute the driver
// does not support counts as false.
SQLLEN numberAttribute(SQLHSTMT h, SQLUSMALLINT nColumn, SQLUSMALLINT nField)
{
    SQLLEN n = 0;
    if (!SQL_SUCCEEDED(SQLColAttribute(h, nColumn, nField, nullptr, 0, nullptr, &n)))
        return 0;
    return n;
}

} // namespace

// Rebuilds rColumns in result set order, so element i describes ODBC column i + 1; fetchRow relies
// on this. A statement without a result set gives an empty list and S_OK. If a column fails, the
// ones described before it remain in the list.
HRESULT describeColumns(SQLHSTMT h, std::vector<ColumnInfo>& rColumns, Errors& rErrors)
{
    SQLSMALLINT nCount = 0;
    if (!SQL_SUCCEEDED(SQLNumResultCols(h, &nCount)))
        return rErrors.addDiagnostics(SQL_HANDLE_STMT, h);
    rColumns.clear();
    for (SQLUSMALLINT i = 1; i <= nCount; ++i)
    {
        SQLCHAR aName[512];
        SQLSMALLINT nNameLength = 0, nType = 0, nDigits = 0, nNullable = 0;
        SQLULEN nSize = 0;
        if (!SQL_SUCCEEDED(SQLDescribeCol(h, i, aName, sizeof aName, &nNameLength, &nType, &nSize,
                                          &nDigits, &nNullable)))
            return rErrors.addDiagnostics(SQL_HANDLE_STMT, h);
        ColumnInfo a;
        std::size_t n =
            std::min<std::size_t>(std::max<SQLSMALLINT>(nNameLength, 0), sizeof aName - 1);
        a.aName = fromUtf8(std::string(reinterpret_cast<char*>(aName), n));
        a.nSqlType = nType;
        // ODBC reports SQL_TRUE for SQL_DESC_UNSIGNED on columns that are not numeric as well, so
        // the flag is kept for integer types only.
        bool bUnsigned = numberAttribute(h, i, SQL_DESC_UNSIGNED) == SQL_TRUE &&
                         (nType == SQL_TINYINT || nType == SQL_SMALLINT || nType == SQL_INTEGER ||
                          nType == SQL_BIGINT);
        a.eType = adoTypeOfSql(nType, bUnsigned);
        // Sizes are capped to their target fields before the cast, which would otherwise wrap. A
        // long text column of size 4294967295 gets a defined size of 2147483647 and a precision of
        // 255.
        a.nDefinedSize = LONG(std::min<SQLULEN>(nSize, 0x7FFFFFFF));
        a.nPrecision = BYTE(std::min<SQLULEN>(nSize, 255));
        a.nScale = BYTE(std::clamp<SQLSMALLINT>(nDigits, 0, 255));
        a.nAttributes = adFldUnknownUpdatable | adFldMayDefer;
        // A driver may also answer that it does not know. That counts as nullable, so only a
        // definite SQL_NO_NULLS withholds the two flags.
        if (nNullable != SQL_NO_NULLS)
            a.nAttributes |= adFldIsNullable | adFldMayBeNull;
        if (nType == SQL_LONGVARCHAR || nType == SQL_WLONGVARCHAR || nType == SQL_LONGVARBINARY)
            a.nAttributes |= adFldLong;
        a.aBaseTable = stringAttribute(h, i, SQL_DESC_BASE_TABLE_NAME);
        a.aBaseColumn = stringAttribute(h, i, SQL_DESC_BASE_COLUMN_NAME);
        a.aBaseSchema = stringAttribute(h, i, SQL_DESC_SCHEMA_NAME);
        a.aBaseCatalog = stringAttribute(h, i, SQL_DESC_CATALOG_NAME);
        a.bAutoIncrement = numberAttribute(h, i, SQL_DESC_AUTO_UNIQUE_VALUE) == SQL_TRUE;
        a.bCaseSensitive = numberAttribute(h, i, SQL_DESC_CASE_SENSITIVE) == SQL_TRUE;
        rColumns.push_back(std::move(a));
    }
    return S_OK;
}

namespace
{

// Days since 1899-12-30 of a civil date.
double dayNumber(int y, unsigned m, unsigned d)
{
    // The year is counted from March, so a leap day falls at its end and the month lengths follow
    // the 153-day formula. January and February belong to the year before.
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 shifts the count to 1970-01-01 and 25569 on to the OLE null date. For 1899-12-30, era
    // is 4 and doe 109511, so 584388 + 109511 - 719468 + 25569 gives 0.
    return double(era * 146097 + int(doe) - 719468 + 25569);
}

// Long values come in pieces; the driver's total is not trusted past what arrived.
HRESULT readLong(SQLHSTMT h, SQLUSMALLINT nColumn, SQLSMALLINT nCType, std::string& rOut,
                 bool& rNull, Errors& rErrors)
{
    rOut.clear();
    rNull = false;
    // For SQL_C_CHAR the driver ends each piece with a null byte, which must not get into the
    // value. Binary pieces have none and may fill the whole buffer.
    const std::size_t nTerminator = nCType == SQL_C_CHAR ? 1 : 0;
    char aBuf[8192];
    for (;;)
    {
        SQLLEN nIndicator = 0;
        SQLRETURN rc = SQLGetData(h, nColumn, nCType, aBuf, sizeof aBuf, &nIndicator);
        if (rc == SQL_NO_DATA)
            return S_OK;
        if (!SQL_SUCCEEDED(rc))
            return rErrors.addDiagnostics(SQL_HANDLE_STMT, h);
        if (nIndicator == SQL_NULL_DATA)
        {
            rNull = true;
            return S_OK;
        }
        // A piece that is not the last fills the buffer; for the last one the indicator gives the
        // bytes that remained. A text of 10000 bytes arrives as 8191 bytes with
        // SQL_SUCCESS_WITH_INFO and then 1809 with SQL_SUCCESS.
        std::size_t nGot = sizeof aBuf - nTerminator;
        if (rc == SQL_SUCCESS && nIndicator >= 0)
            nGot = std::min<std::size_t>(std::size_t(nIndicator), nGot);
        rOut.append(aBuf, nGot);
        if (rc == SQL_SUCCESS)
            return S_OK;
    }
}

// nCType must name the C type that T is, since the driver writes that layout into rValue. For NULL
// the driver leaves rValue alone, so callers initialise it. rNull is set only if the call
// succeeds.
template <class T>
HRESULT readFixed(SQLHSTMT h, SQLUSMALLINT nColumn, SQLSMALLINT nCType, T& rValue, bool& rNull,
                  Errors& rErrors)
{
    SQLLEN nIndicator = 0;
    SQLRETURN rc = SQLGetData(h, nColumn, nCType, &rValue, sizeof rValue, &nIndicator);
    if (!SQL_SUCCEEDED(rc))
        return rErrors.addDiagnostics(SQL_HANDLE_STMT, h);
    rNull = nIndicator == SQL_NULL_DATA;
    return S_OK;
}

// Each type is read into a signed type wide enough for its range: an unsigned 8-bit 255 goes into
// VT_I2, an unsigned 16-bit 65535 into VT_I4 and an unsigned 32-bit 4294967295 into VT_I8. For
// NULL rOut holds a typed zero, which fetchRow replaces by VT_NULL.
HRESULT readNumber(SQLHSTMT h, SQLUSMALLINT n, DataTypeEnum eType, VARIANT& rOut, bool& rNull,
                   Errors& rErrors)
{
    switch (eType)
    {
    case adBoolean:
    {
        unsigned char b = 0;
        HRESULT hr = readFixed(h, n, SQL_C_BIT, b, rNull, rErrors);
        rOut.vt = VT_BOOL;
        rOut.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
        return hr;
    }
    case adTinyInt:
    case adSmallInt:
    case adUnsignedTinyInt:
    {
        SQLSMALLINT i = 0;
        HRESULT hr = readFixed(h, n, SQL_C_SSHORT, i, rNull, rErrors);
        rOut.vt = VT_I2;
        rOut.iVal = i;
        return hr;
    }
    case adInteger:
    case adUnsignedSmallInt:
    {
        SQLINTEGER i = 0;
        HRESULT hr = readFixed(h, n, SQL_C_SLONG, i, rNull, rErrors);
        rOut.vt = VT_I4;
        rOut.lVal = i;
        return hr;
    }
    case adSingle:
    {
        float f = 0;
        HRESULT hr = readFixed(h, n, SQL_C_FLOAT, f, rNull, rErrors);
        rOut.vt = VT_R4;
        rOut.fltVal = f;
        return hr;
    }
    case adDouble:
    {
        double f = 0;
        HRESULT hr = readFixed(h, n, SQL_C_DOUBLE, f, rNull, rErrors);
        rOut.vt = VT_R8;
        rOut.dblVal = f;
        return hr;
    }
    default: // the 64-bit integers and unsigned 32-bit ones
    {
        SQLBIGINT i = 0;
        HRESULT hr = readFixed(h, n, SQL_C_SBIGINT, i, rNull, rErrors);
        rOut.vt = VT_I8;
        rOut.llVal = i;
        return hr;
    }
    }
}

HRESULT readDate(SQLHSTMT h, SQLUSMALLINT n, DataTypeEnum eType, VARIANT& rOut, bool& rNull,
                 Errors& rErrors)
{
    SQL_TIMESTAMP_STRUCT t{};
    HRESULT hr = S_OK;
    if (eType == adDBTime)
    {
        SQL_TIME_STRUCT c{};
        hr = readFixed(h, n, SQL_C_TYPE_TIME, c, rNull, rErrors);
        // A time alone is placed on the null date, whose day number is 0, so the result is a pure
        // fraction of a day: 06:00 becomes 0.25.
        t.year = 1899;
        t.month = 12;
        t.day = 30;
        t.hour = c.hour;
        t.minute = c.minute;
        t.second = c.second;
    }
    else
        hr = readFixed(h, n, SQL_C_TYPE_TIMESTAMP, t, rNull, rErrors);
    rOut.vt = VT_DATE;
    double fDay = dayNumber(t.year, t.month, t.day);
    double fTime = (t.hour * 3600.0 + t.minute * 60.0 + t.second + t.fraction / 1e9) / 86400.0;
    // Before the null date the fraction counts away from zero, as OLE dates do.
    rOut.date = fDay < 0 ? fDay - fTime : fDay + fTime;
    return hr;
}

} // namespace

// The caller owns the array. Null means that it could not be created; an empty string still gives
// a valid array without elements, so the two can be told apart.
SAFEARRAY* byteArray(const std::string& r)
{
    SAFEARRAY* psa = SafeArrayCreateVector(VT_UI1, 0, ULONG(r.size()));
    for (LONG i = 0; psa && i < LONG(r.size()); ++i)
    {
        BYTE b = static_cast<BYTE>(r[std::size_t(i)]);
        SafeArrayPutElement(psa, &i, &b);
    }
    return psa;
}

// A value that is not a byte array gives an empty string. The array's own bounds are used, as its
// lower bound need not be 0, and the starting values 0 and -1 make the loop run zero times if the
// bounds cannot be read.
std::string bytesOf(const VARIANT& rValue)
{
    std::string a;
    if (rValue.vt != (VT_ARRAY | VT_UI1) || !rValue.parray)
        return a;
    LONG nLow = 0, nHigh = -1;
    SafeArrayGetLBound(rValue.parray, 1, &nLow);
    SafeArrayGetUBound(rValue.parray, 1, &nHigh);
    for (LONG i = nLow; i <= nHigh; ++i)
    {
        BYTE c = 0;
        if (FAILED(SafeArrayGetElement(rValue.parray, &i, &c)))
            break;
        a += char(c);
    }
    return a;
}

// Reads the row on which the statement's cursor stands; moving the cursor is up to the caller.
// rColumns must come from describeColumns for the same statement. A failing column ends the work,
// leaving the later elements of rRow empty.
HRESULT fetchRow(SQLHSTMT h, const std::vector<ColumnInfo>& rColumns,
                 std::vector<CComVariant>& rRow, Errors& rErrors)
{
    // Resetting the elements to VT_EMPTY releases the values of the row before. The code below and
    // the read helpers set vt and the data directly, without clearing, and would otherwise leak
    // old strings and arrays.
    rRow.assign(rColumns.size(), CComVariant());
    // Columns are read in ascending order, each once, because many ODBC drivers permit SQLGetData
    // only in that order.
    for (std::size_t i = 0; i < rColumns.size(); ++i)
    {
        const SQLUSMALLINT n = SQLUSMALLINT(i + 1);
        const DataTypeEnum eType = rColumns[i].eType;
        VARIANT& rOut = rRow[i];
        bool bNull = false;
        HRESULT hr = S_OK;
        switch (eType)
        {
        case adBoolean:
        case adTinyInt:
        case adSmallInt:
        case adUnsignedTinyInt:
        case adInteger:
        case adUnsignedSmallInt:
        case adUnsignedInt:
        case adBigInt:
        case adUnsignedBigInt:
        case adSingle:
        case adDouble:
            hr = readNumber(h, n, eType, rOut, bNull, rErrors);
            break;
        case adDBDate:
        case adDBTime:
        case adDBTimeStamp:
            hr = readDate(h, n, eType, rOut, bNull, rErrors);
            break;
        case adBinary:
        case adVarBinary:
        case adLongVarBinary:
        {
            std::string a;
            hr = readLong(h, n, SQL_C_BINARY, a, bNull, rErrors);
            rOut.vt = VT_ARRAY | VT_UI1;
            rOut.parray = bNull ? nullptr : byteArray(a);
            if (!bNull && !rOut.parray)
                hr = rErrors.addMessage(adErrProviderFailed, u"A binary value is too long.");
            break;
        }
        // adNumeric takes this path: a value with up to 38 digits would lose some of them in a
        // double, while its text keeps them.
        default: // text, and exact numbers as their text
        {
            std::string a;
            hr = readLong(h, n, SQL_C_CHAR, a, bNull, rErrors);
            rOut.vt = VT_BSTR;
            rOut.bstrVal = bNull ? nullptr : newBstr(fromUtf8(a));
        }
        }
        if (FAILED(hr))
            return hr;
        // The helpers have set a type even for NULL, so the element is cleared and then marked
        // VT_NULL, which clients can tell from an empty string or a zero.
        if (bNull)
        {
            VariantClear(&rOut);
            rOut.vt = VT_NULL;
        }
    }
    return S_OK;
}

namespace
{

// The inverse of dayNumber with the same March-based calendar. The whole day is cut toward zero
// and the fraction taken as positive, as readDate writes them: -1.25 gives day -1 and 0.25, which
// is 1899-12-29 at 06:00.
void civilFromDays(double fDays, SQL_TIMESTAMP_STRUCT& t)
{
    double fWhole = std::floor(fDays);
    double fFraction = std::fabs(fDays - (fDays < 0 ? std::ceil(fDays) : fWhole));
    if (fDays < 0)
        fWhole = std::ceil(fDays);
    long long z = static_cast<long long>(fWhole) - 25569 + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    t.day = SQLUSMALLINT(doy - (153 * mp + 2) / 5 + 1);
    t.month = SQLUSMALLINT(mp < 10 ? mp + 3 : mp - 9);
    t.year = SQLSMALLINT(yoe + era * 400 + (t.month <= 2));
    // Hundredths of a second: what a day number keeps exactly enough.
    long long nHundredths = std::llround(fFraction * 8640000.0);
    // Rounding can reach a full day: 0.999999999 gives 8640000, which would be hour 24. It is held
    // at 23:59:59.99, because the date has already been worked out.
    if (nHundredths >= 8640000)
        nHundredths = 8639999;
    t.hour = SQLUSMALLINT(nHundredths / 360000);
    t.minute = SQLUSMALLINT(nHundredths / 6000 % 60);
    t.second = SQLUSMALLINT(nHundredths / 100 % 60);
    // The ODBC fraction counts billionths of a second, so one hundredth is 10000000.
    t.fraction = SQLUINTEGER(nHundredths % 100 * 10000000);
}

} // namespace

// Binds one input value by position, counted from 1. The type of the VARIANT chooses the C type
// and mostly the SQL type too; eType decides for NULL and refines some of the others. ODBC reads
// the buffer only on execution, so this object must outlive that.
HRESULT BoundParameters::bind(SQLHSTMT h, SQLUSMALLINT nPos, const VARIANT& rValue,
                              DataTypeEnum eType, BYTE nScale, Errors& rErrors)
{
    // The buffer lives on the heap on its own, so the addresses given to SQLBindParameter stay the
    // same when m_aBuffers grows or the unique_ptr is moved into it.
    auto pBuffer = std::make_unique<Buffer>();
    Buffer& b = *pBuffer;
    SQLSMALLINT nCType = SQL_C_CHAR;
    SQLSMALLINT nSqlType = eType == adEmpty ? SQLSMALLINT(SQL_VARCHAR) : sqlTypeOfAdo(eType);
    SQLULEN nSize = 0;
    SQLSMALLINT nDigits = 0;
    auto put = [&b](const void* p, std::size_t n)
    {
        b.aData.assign(static_cast<const char*>(p), static_cast<const char*>(p) + n);
        b.nIndicator = SQLLEN(n);
    };
    switch (rValue.vt)
    {
    case VT_EMPTY:
    // NULL has no type of its own, so the declared one is passed on, or SQL_VARCHAR for adEmpty.
    // The single byte only provides an address; the indicator says that there is no value.
    case VT_NULL:
        b.aData.resize(1);
        b.nIndicator = SQL_NULL_DATA;
        nCType = nSqlType == SQL_VARBINARY || nSqlType == SQL_LONGVARBINARY
                     ? SQLSMALLINT(SQL_C_BINARY)
                     : SQLSMALLINT(SQL_C_CHAR);
        nSize = 1;
        break;
    case VT_BOOL:
    {
        // VARIANT_TRUE is -1, whereas SQL_C_BIT takes 0 or 1, so the value is normalised.
        unsigned char c = rValue.boolVal ? 1 : 0;
        put(&c, 1);
        nCType = SQL_C_BIT;
        nSqlType = SQL_BIT;
        break;
    }
    case VT_I1:
    case VT_UI1:
    case VT_I2:
    case VT_I4:
    case VT_INT:
    case VT_UI2:
    {
        CComVariant a;
        VariantChangeType(&a, &rValue, 0, VT_I4);
        SQLINTEGER n = a.lVal;
        put(&n, sizeof n);
        nCType = SQL_C_SLONG;
        nSqlType = eType == adSmallInt ? SQLSMALLINT(SQL_SMALLINT) : SQLSMALLINT(SQL_INTEGER);
        break;
    }
    case VT_I8:
    case VT_UI4:
    {
        // VT_UI4 is sent as 64 bits because a value such as 4294967295 does not fit the 32-bit
        // case above.
        SQLBIGINT n = rValue.vt == VT_I8 ? rValue.llVal : SQLBIGINT(rValue.ulVal);
        put(&n, sizeof n);
        nCType = SQL_C_SBIGINT;
        nSqlType = SQL_BIGINT;
        break;
    }
    case VT_R4:
    case VT_R8:
    {
        double f = rValue.vt == VT_R4 ? double(rValue.fltVal) : rValue.dblVal;
        put(&f, sizeof f);
        nCType = SQL_C_DOUBLE;
        nSqlType = eType == adSingle ? SQLSMALLINT(SQL_REAL) : SQLSMALLINT(SQL_DOUBLE);
        break;
    }
    case VT_DATE:
    {
        SQL_TIMESTAMP_STRUCT t{};
        civilFromDays(rValue.date, t);
        if (eType == adDBDate)
        {
            SQL_DATE_STRUCT d{t.year, t.month, t.day};
            put(&d, sizeof d);
            nCType = SQL_C_TYPE_DATE;
            nSqlType = SQL_TYPE_DATE;
            nSize = 10;
        }
        else if (eType == adDBTime)
        {
            SQL_TIME_STRUCT c{t.hour, t.minute, t.second};
            put(&c, sizeof c);
            nCType = SQL_C_TYPE_TIME;
            nSqlType = SQL_TYPE_TIME;
            nSize = 8;
        }
        else
        {
            put(&t, sizeof t);
            nCType = SQL_C_TYPE_TIMESTAMP;
            nSqlType = SQL_TYPE_TIMESTAMP;
            // The size is the length of the value written out: yyyy-mm-dd hh:mm:ss has 19
            // characters, and a point with two digits makes 22. The two digits match the
            // hundredths that civilFromDays produces.
            nSize = 22;
            nDigits = 2;
        }
        break;
    }
    case VT_BSTR:
    {
        std::string a = toUtf8(rValue.bstrVal);
        put(a.data(), a.size());
        // The extra byte ends the text and gives even an empty value a buffer with an address. put
        // has set the indicator already, so the byte is not counted as data.
        b.aData.push_back(0);
        nSize = std::max<SQLULEN>(a.size(), 1);
        // A number given as text stays an exact numeric, with 38 digits and the parameter's scale,
        // and the driver converts it. Other text becomes SQL_VARCHAR whatever type was declared,
        // or SQL_LONGVARCHAR above 4000 bytes; the limit counts UTF-8 bytes, not characters.
        if (nSqlType == SQL_NUMERIC)
        {
            nSize = 38;
            nDigits = nScale;
        }
        else if (nSqlType != SQL_LONGVARCHAR)
            nSqlType = a.size() > 4000 ? SQLSMALLINT(SQL_LONGVARCHAR) : SQLSMALLINT(SQL_VARCHAR);
        break;
    }
    case VT_ARRAY | VT_UI1:
    {
        const std::string a = bytesOf(rValue);
        put(a.data(), a.size());
        b.aData.push_back(0);
        nCType = SQL_C_BINARY;
        nSqlType = a.size() > 8000 ? SQLSMALLINT(SQL_LONGVARBINARY) : SQLSMALLINT(SQL_VARBINARY);
        nSize = std::max<SQLULEN>(a.size(), 1);
        break;
    }
    default:
        return rErrors.addMessage(adErrInvalidArgument,
                                  u"The parameter's value is of a type the provider cannot send.");
    }
    SQLRETURN rc = SQLBindParameter(h, nPos, SQL_PARAM_INPUT, nCType, nSqlType, nSize, nDigits,
                                    b.aData.data(), SQLLEN(b.aData.size()), &b.nIndicator);
    // The buffer is stored even if the binding failed, before the result is examined.
    m_aBuffers.push_back(std::move(pBuffer));
    if (!SQL_SUCCEEDED(rc))
        return rErrors.addDiagnostics(SQL_HANDLE_STMT, h);
    return S_OK;
}

// Output values travel as text (binary data as bytes) and take the parameter's type when they
// arrive: drivers do not all honour a numeric C type for output parameters.
HRESULT BoundParameters::bindOutput(SQLHSTMT h, SQLUSMALLINT nPos, const VARIANT& rValue,
                                    DataTypeEnum eType, BYTE nScale, bool bInput, Errors& rErrors)
{
    auto pBuffer = std::make_unique<Buffer>();
    Buffer& b = *pBuffer;
    // The position, the declared type and the C type are kept with the buffer, since outputValue
    // needs them after execution to find and convert the value.
    b.nPos = nPos;
    b.eType = eType;
    const bool bBinary = eType == adBinary || eType == adVarBinary || eType == adLongVarBinary;
    b.nCType = bBinary ? SQLSMALLINT(SQL_C_BINARY) : SQLSMALLINT(SQL_C_CHAR);
    // Room for 8000 bytes of value and a terminator; the size given to the driver as the
    // parameter's size is nRoom - 1.
    const std::size_t nRoom = 8001;
    b.aData.assign(nRoom, 0);
    // Starting as NULL makes an absent input go out as NULL, and an output that the driver never
    // fills is read back as NULL.
    b.nIndicator = SQL_NULL_DATA;
    if (bInput && rValue.vt != VT_NULL && rValue.vt != VT_EMPTY)
    {
        std::string t;
        CComVariant a;
        if (rValue.vt == VT_I8)
            t = std::to_string(rValue.llVal);
        else if (rValue.vt == VT_BSTR)
            t = toUtf8(rValue.bstrVal);
        else if (SUCCEEDED(VariantChangeType(&a, &rValue, 0, VT_BSTR)) && !bBinary)
            t = toUtf8(a.bstrVal);
        else
            return rErrors.addMessage(
                adErrInvalidArgument,
                u"The value of an input and output parameter cannot be sent.");
        // The value is cut to 8000 bytes so that the copy stays inside the buffer and the zero
        // byte after it survives as terminator.
        t = t.substr(0, nRoom - 1);
        std::memcpy(b.aData.data(), t.data(), t.size());
        b.nIndicator = SQLLEN(t.size());
    }
    SQLRETURN rc = SQLBindParameter(h, nPos, bInput ? SQL_PARAM_INPUT_OUTPUT : SQL_PARAM_OUTPUT,
                                    b.nCType, sqlTypeOfAdo(eType), nRoom - 1, nScale,
                                    b.aData.data(), SQLLEN(b.aData.size()), &b.nIndicator);
    m_aBuffers.push_back(std::move(pBuffer));
    if (!SQL_SUCCEEDED(rc))
        return rErrors.addDiagnostics(SQL_HANDLE_STMT, h);
    return S_OK;
}

// Call it after the statement has been executed. rOut must be a valid VARIANT, since it is cleared
// first. A position that was not bound for output, or whose value is NULL, gives VT_NULL.
void BoundParameters::outputValue(SQLUSMALLINT nPos, VARIANT& rOut) const
{
    VariantClear(&rOut);
    rOut.vt = VT_NULL;
    for (const auto& p : m_aBuffers)
    {
        if (p->nPos != nPos || p->nCType == 0 || p->nIndicator == SQL_NULL_DATA)
            continue;
        // The driver's length is not trusted past the buffer.
        std::size_t n = std::min<std::size_t>(std::size_t(std::max<SQLLEN>(p->nIndicator, 0)),
                                              p->aData.size() - 1);
        std::string t(p->aData.data(), n);
        if (p->nCType == SQL_C_BINARY)
        {
            rOut.vt = VT_ARRAY | VT_UI1;
            rOut.parray = byteArray(t);
            return;
        }
        CComVariant aText;
        aText.vt = VT_BSTR;
        aText.bstrVal = newBstr(fromUtf8(t));
        VARTYPE vt = VT_BSTR;
        switch (p->eType)
        {
        case adBoolean:
            vt = VT_BOOL;
            break;
        case adTinyInt:
        case adUnsignedTinyInt:
        case adSmallInt:
        case adUnsignedSmallInt:
        case adInteger:
            vt = VT_I4;
            break;
        case adBigInt:
        case adUnsignedInt:
        case adUnsignedBigInt:
        {
            // The number counts only if the whole text was consumed: \"42\" gives VT_I8, while
            // \"12.5\" stops at the point and is returned as text.
            char* pEnd = nullptr;
            long long v = std::strtoll(t.c_str(), &pEnd, 10);
            if (pEnd && *pEnd == 0 && !t.empty())
            {
                rOut.vt = VT_I8;
                rOut.llVal = v;
                return;
            }
            break;
        }
        case adSingle:
        case adDouble:
        case adCurrency:
            vt = VT_R8;
            break;
        default:
            break;
        }
        // Types without a numeric target, adNumeric among them, stay text, as in fetchRow. A text
        // that does not convert is handed over unchanged, so the value is not lost.
        if (vt == VT_BSTR || FAILED(VariantChangeType(&rOut, &aText, 0, vt)))
            VariantCopy(&rOut, &aText);
        return;
    }
}

// The statement owns its handle. Freeing it also drops the bindings and any open cursor on it.
Statement::~Statement()
{
    if (m_h != SQL_NULL_HSTMT)
        SQLFreeHandle(SQL_HANDLE_STMT, m_h);
}

// Call it once per Statement and keep the connection open for as long as the handle is in use.
HRESULT Statement::allocate(SQLHDBC hDbc, Errors& rErrors)
{
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, hDbc, &m_h)))
    {
        // The handle is reset so that the destructor does not free something that was never
        // allocated. The reason is asked of the connection, because there is no statement handle
        // to hold it.
        m_h = SQL_NULL_HSTMT;
        return rErrors.addDiagnostics(SQL_HANDLE_DBC, hDbc);
    }
    return S_OK;
}

} // namespace ado::provider
