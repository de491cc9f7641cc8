// The ADO driver's error chain, type maps, catalog maps and value conversions.
#include <ado/adodrv.hxx>

#include <com/tav/quor/qdbc/KeyRule.hxx>
#include <com/tav/quor/qdbcx/KeyType.hxx>
#include <com/tav/quor/qdbcx/Privilege.hxx>
#include <com/tav/quor/qdbcx/PrivilegeObject.hxx>

#include <dbcommon/dbexception.hxx>

#include <cmath>

namespace connectivity::ado
{

namespace
{

// Copies the text and leaves ownership with the caller. The length comes from SysStringLen, so
// embedded zero characters survive, and a null BSTR, whose length is 0, gives an empty string.
rtl::OUString fromBstr(BSTR b)
{
    return rtl::OUString(b ? b : u"", sal_Int32(SysStringLen(b)));
}

// For BSTRs handed out through out parameters, which the receiver must free. Don't pass a string
// still held by a variant: the variant frees it itself, and it would be released twice.
rtl::OUString takeBstr(BSTR b)
{
    rtl::OUString s = fromBstr(b);
    SysFreeString(b);
    return s;
}

} // namespace

// Turns the connection's error collection into one chained SQLException and throws it. It returns
// normally when there is no connection, no collection or no entry, so a caller must be ready to go
// on after the call.
void throwAdoErrors(_ADOConnection* pConnection, const orv::Reference<orv::XInterface>& xContext)
{
    if (!pConnection)
        return;
    CComPtr<ADOErrors> pErrors;
    if (FAILED(pConnection->get_Errors(&pErrors)) || !pErrors)
        return;
    LONG nCount = 0;
    pErrors->get_Count(&nCount);
    if (nCount == 0)
        return;
    qdbc::SQLException aException;
    // This otherwise empty exception, with code 1000, is what gets thrown if none of the entries
    // can be read.
    aException.ErrorCode = 1000;
    // Runs from last to first because each exception must already contain its successor when it is
    // built. With three readable errors, 2 is built alone, 1 wraps 2 and 0 wraps 1, so the caller
    // catches error 0 and finds the others behind it.
    for (LONG i = nCount - 1; i >= 0; --i)
    {
        CComPtr<ADOError> pError;
        CComVariant aIndex(i);
        if (FAILED(pErrors->get_Item(aIndex, &pError)) || !pError)
            continue;
        // The getters' results are not checked. Starting from null and 0 means a getter that
        // delivers nothing yields an empty text or a zero code.
        BSTR aDescription = nullptr, aState = nullptr;
        LONG nNumber = 0;
        pError->get_Description(&aDescription);
        pError->get_SQLState(&aState);
        pError->get_Number(&nNumber);
        orv::Any aNext;
        if (i != nCount - 1)
            aNext <<= aException;
        aException = qdbc::SQLException(takeBstr(aDescription), xContext, takeBstr(aState),
                                        sal_Int32(nNumber), aNext);
    }
    // Must come before the throw, otherwise the next failure on this connection would report these
    // entries again.
    pErrors->Clear();
    throw aException;
}

// Any success code passes, including S_FALSE. On failure the provider's own errors take
// precedence: the general HY000 exception below is reached only when throwAdoErrors found nothing
// to throw, and it then carries the HRESULT as its error code.
void checkHr(HRESULT hr, _ADOConnection* pConnection,
             const orv::Reference<orv::XInterface>& xContext)
{
    if (SUCCEEDED(hr))
        return;
    throwAdoErrors(pConnection, xContext);
    throw qdbc::SQLException(rtl::OUString(u"The ADO call failed."), xContext,
                             rtl::OUString(u"HY000"), sal_Int32(hr), orv::Any());
}

// Decides whether MapQdbcTypeToAdo uses the Jet variants of the date, timestamp and tiny integer
// types. A number outside these ranges counts as another engine.
bool isJetEngineType(sal_Int32 n)
{
    return (n >= 0 && n <= 5) || (n >= 10 && n <= 12) || (n >= 20 && n <= 24) || n == 30 ||
           (n >= 40 && n <= 42) || (n >= 50 && n <= 53) || n == 60 || n == 70;
}

// Chooses the ADO type for a column type, depending on the engine. An unknown type gives adEmpty,
// which MapAdoTypeToQdbc turns into 0.
DataTypeEnum MapQdbcTypeToAdo(sal_Int32 nType, sal_Int32 nEngine)
{
    namespace DataType = com::tav::quor::qdbc::DataType;
    const bool bJet = isJetEngineType(nEngine);
    switch (nType)
    {
    case DataType::CHAR:
        return adWChar;
    case DataType::NUMERIC:
        return adNumeric;
    case DataType::DECIMAL:
        return adDecimal;
    case DataType::INTEGER:
        return adInteger;
    case DataType::SMALLINT:
        return adSmallInt;
    case DataType::FLOAT:
        return adSingle;
    case DataType::DOUBLE:
        return adDouble;
    case DataType::VARCHAR:
        return adVarWChar;
    case DataType::DATE:
        // Jet gets the same adDate for DATE and TIMESTAMP, so the difference is lost on the way
        // back: MapAdoTypeToQdbc reports adDate as TIMESTAMP.
        return bJet ? adDate : adDBDate;
    case DataType::TIME:
        return adDBTime;
    case DataType::TIMESTAMP:
        return bJet ? adDate : adDBTimeStamp;
    case DataType::OBJECT:
        return adGUID;
    case DataType::BIT:
        return adBoolean;
    case DataType::TINYINT:
        return bJet ? adUnsignedTinyInt : adTinyInt;
    case DataType::BIGINT:
        return adBigInt;
    case DataType::LONGVARBINARY:
        return adLongVarBinary;
    case DataType::VARBINARY:
        return adVarBinary;
    case DataType::BINARY:
        return adBinary;
    case DataType::LONGVARCHAR:
        return adLongVarWChar;
    default:
        return adEmpty;
    }
}

// Not a strict inverse of MapQdbcTypeToAdo, since several ADO types share one result. Unsigned
// integers map to the signed type of the same width, and types not listed become VARCHAR.
sal_Int32 MapAdoTypeToQdbc(DataTypeEnum eType)
{
    namespace DataType = com::tav::quor::qdbc::DataType;
    switch (eType)
    {
    case adEmpty:
        return 0;
    case adSmallInt:
    case adUnsignedSmallInt:
        return DataType::SMALLINT;
    case adInteger:
    case adUnsignedInt:
        return DataType::INTEGER;
    case adSingle:
        return DataType::FLOAT;
    case adDouble:
    case adCurrency:
        return DataType::DOUBLE;
    case adDate:
    case adDBTimeStamp:
        return DataType::TIMESTAMP;
    case adIDispatch:
    case adError:
    case adVariant:
    case adIUnknown:
    case adFileTime:
    case adUserDefined:
    case adChapter:
    case adPropVariant:
        return DataType::OTHER;
    case adBoolean:
        return DataType::BIT;
    case adDecimal:
        return DataType::DECIMAL;
    case adTinyInt:
    case adUnsignedTinyInt:
        return DataType::TINYINT;
    case adBigInt:
    case adUnsignedBigInt:
        return DataType::BIGINT;
    case adGUID:
        return DataType::OBJECT;
    case adBinary:
        return DataType::BINARY;
    case adChar:
        return DataType::CHAR;
    case adNumeric:
    case adVarNumeric:
        return DataType::NUMERIC;
    case adDBDate:
        return DataType::DATE;
    case adDBTime:
        return DataType::TIME;
    case adLongVarChar:
    case adLongVarWChar:
        return DataType::LONGVARCHAR;
    case adVarBinary:
        return DataType::VARBINARY;
    case adLongVarBinary:
        return DataType::LONGVARBINARY;
    default:
        return DataType::VARCHAR;
    }
}

// ---- OLEValue

namespace
{
// Marked noreturn so that callers can use the converted value straight after their check. No
// context object is available here, so the exception carries an empty reference.
[[noreturn]] void throwInvalidConversion()
{
    throw qdbc::SQLException(
        SharedResources().getResourceString(ResourceId::STR_INVALID_VARIANT_CONVERSION),
        orv::Reference<orv::XInterface>(), rtl::OUString(u"S1000"), 1000, orv::Any());
}
} // namespace

// Converts into a new variant and leaves m_a as it was. A conversion that VariantChangeType
// refuses, such as text that is no number, ends in an SQLException, so callers may read the
// matching union member without a further check.
CComVariant OLEValue::changed(VARTYPE vt) const
{
    CComVariant a;
    if (FAILED(VariantChangeType(&a, &m_a, 0, vt)))
        throwInvalidConversion();
    return a;
}

rtl::OUString OLEValue::toString() const
{
    if (isNull())
        return rtl::OUString();
    switch (m_a.vt)
    {
    case VT_BSTR:
        return fromBstr(m_a.bstrVal);
    case VT_I8:
        // Through a double a 64-bit number would lose its last digits.
        return rtl::OUString::number(static_cast<sal_Int64>(m_a.llVal));
    case VT_R8:
        return rtl::OUString::number(m_a.dblVal);
    case VT_DATE:
    {
        util::DateTime t = toDateTime();
        char aBuf[96];
        std::snprintf(aBuf, sizeof aBuf, "%04d-%02u-%02u %02u:%02u:%02u.%02u", int(t.Year),
                      unsigned(t.Month), unsigned(t.Day), unsigned(t.Hours), unsigned(t.Minutes),
                      unsigned(t.Seconds), unsigned(t.HundredthSeconds));
        return rtl::OUString::createFromAscii(aBuf);
    }
    case VT_ARRAY | VT_UI1:
    {
        // Bytes become two lower-case hex digits each, high half first. The byte is signed, so the
        // shift copies the sign bit and the mask is needed: 0xAB is -85, shifted it is -6, and -6
        // & 15 is 10, giving "ab".
        orv::Sequence<sal_Int8> a = toByteSequence();
        rtl::OUStringBuffer s;
        for (sal_Int8 c : a)
        {
            static const char aHex[] = "0123456789abcdef";
            s.append(sal_Unicode(aHex[(c >> 4) & 15]));
            s.append(sal_Unicode(aHex[c & 15]));
        }
        return s.makeStringAndClear();
    }
    default:
        // The temporary variant owns the BSTR and lives until the end of the full expression, by
        // which time fromBstr has copied the text.
        return fromBstr(changed(VT_BSTR).bstrVal);
    }
}

// The result is the raw scaled integer of VT_CY, in ten-thousandths: 1.5 comes back as 15000.
sal_Int64 OLEValue::toCurrency() const
{
    if (isNull())
        return 0;
    if (m_a.vt == VT_CY)
        return m_a.cyVal.int64;
    return changed(VT_CY).cyVal.int64;
}

sal_Int64 OLEValue::toInt64() const
{
    if (isNull())
        return 0;
    if (m_a.vt == VT_I8)
        return m_a.llVal;
    // Text is parsed here rather than by VariantChangeType, so surrounding blanks are accepted and
    // text that is no number gives 0 instead of an exception.
    if (m_a.vt == VT_BSTR)
        return fromBstr(m_a.bstrVal).trim().toInt64();
    return changed(VT_I8).llVal;
}

double OLEValue::toDouble() const
{
    if (isNull())
        return 0;
    if (m_a.vt == VT_I8)
        return double(m_a.llVal);
    return changed(VT_R8).dblVal;
}

bool OLEValue::toBoolean() const
{
    if (isNull())
        return false;
    if (m_a.vt == VT_BOOL)
        return m_a.boolVal == VARIANT_TRUE;
    if (m_a.vt == VT_I8)
        return m_a.llVal != 0;
    return changed(VT_BOOL).boolVal == VARIANT_TRUE;
}

// Text is read field by field, while other types go through the OLE date, a count of days from 30
// December 1899 with the time of day as the fraction. A null value gives a default-constructed
// DateTime, unlike toDate, which returns day 0 of that count.
util::DateTime OLEValue::toDateTime() const
{
    util::DateTime t;
    if (isNull())
        return t;
    if (m_a.vt == VT_BSTR)
    {
        // Fields that sscanf does not reach keep their 0, so "2024-03-05" gives that day at
        // 00:00:00.
        int y = 0;
        unsigned mo = 0, d = 0, h = 0, mi = 0, s = 0;
        std::string a =
            rtl::OUStringToOString(fromBstr(m_a.bstrVal), RTL_TEXTENCODING_UTF8).getStr();
        std::sscanf(a.c_str(), "%d-%u-%u %u:%u:%u", &y, &mo, &d, &h, &mi, &s);
        return util::DateTime(0, sal_uInt16(s), sal_uInt16(mi), sal_uInt16(h), sal_uInt16(d),
                              sal_uInt16(mo), sal_Int16(y));
    }
    double f = changed(VT_DATE).date;
    // Before day 0 the fraction still counts forward from midnight, so the day is cut towards zero
    // and the fraction taken as a magnitude. For example, -1.25 is day -1 with 0.25 of a day,
    // which is 29 December 1899, 06:00.
    double fWhole = f < 0 ? std::ceil(f) : std::floor(f);
    long long nHundredths = std::llround(std::fabs(f - fWhole) * 8640000.0);
    if (nHundredths >= 8640000)
    {
        nHundredths -= 8640000;
        fWhole += f < 0 ? -1 : 1;
    }
    // Shifts the count from 30 December 1899 to 1 January 1970 (25569 days) and then to 1 March of
    // year 0 (719468 days). Years starting in March put the leap day last, which keeps the month
    // arithmetic regular. Day 0 gives z = 693899.
    long long z = static_cast<long long>(fWhole) - 25569 + 719468;
    // An era is 400 years, or 146097 days. The correction for negative z makes the division round
    // down, so doe stays within 0 to 146096. For z = 693899, era is 4, doe 109511, yoe 299 and doy
    // 304.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month index counted from March, so 0 is March and 11 is February. With doy 304, mp is 9, the
    // day is 304 - 275 + 1 = 30 and the month 12.
    const unsigned mp = (5 * doy + 2) / 153;
    t.Day = sal_uInt16(doy - (153 * mp + 2) / 5 + 1);
    t.Month = sal_uInt16(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the March-based year that began before them, so they need one
    // year more. In the example, 299 + 1600 gives 1899.
    t.Year = sal_Int16(yoe + era * 400 + (t.Month <= 2));
    t.Hours = sal_uInt16(nHundredths / 360000);
    t.Minutes = sal_uInt16(nHundredths / 6000 % 60);
    t.Seconds = sal_uInt16(nHundredths / 100 % 60);
    t.HundredthSeconds = sal_uInt16(nHundredths % 100);
    return t;
}

util::Date OLEValue::toDate() const
{
    if (isNull())
        return util::Date(30, 12, 1899);
    util::DateTime t = toDateTime();
    return util::Date(t.Day, t.Month, t.Year);
}

util::Time OLEValue::toTime() const
{
    if (isNull())
        return util::Time();
    util::DateTime t = toDateTime();
    return util::Time(t.HundredthSeconds, t.Seconds, t.Minutes, t.Hours);
}

orv::Sequence<sal_Int8> OLEValue::toByteSequence() const
{
    if (isNull())
        return {};
    if (m_a.vt == VT_BSTR)
    {
        // Each UTF-16 unit yields two bytes, low byte first, so "A" becomes 0x41 0x00. No
        // character set conversion takes place.
        UINT n = SysStringLen(m_a.bstrVal);
        orv::Sequence<sal_Int8> a(sal_Int32(n * 2));
        for (UINT i = 0; i < n; ++i)
        {
            a.getArray()[2 * i] = sal_Int8(m_a.bstrVal[i] & 0xFF);
            a.getArray()[2 * i + 1] = sal_Int8(m_a.bstrVal[i] >> 8);
        }
        return a;
    }
    if (m_a.vt != (VT_ARRAY | VT_UI1))
        throw qdbc::SQLException(
            SharedResources().getResourceString(ResourceId::STR_INVALID_VARIANT_CONVERSION),
            orv::Reference<orv::XInterface>(), rtl::OUString(u"S1000"), 1000, orv::Any());
    // The upper bound is inclusive. Starting at 0 and -1 leaves the loop empty if the bounds can't
    // be read.
    LONG nLow = 0, nHigh = -1;
    SafeArrayGetLBound(m_a.parray, 1, &nLow);
    SafeArrayGetUBound(m_a.parray, 1, &nHigh);
    std::vector<sal_Int8> a;
    for (LONG i = nLow; i <= nHigh; ++i)
    {
        BYTE c = 0;
        if (FAILED(SafeArrayGetElement(m_a.parray, &i, &c)))
            break;
        a.push_back(sal_Int8(c));
    }
    return orv::Sequence<sal_Int8>(a.data(), sal_Int32(a.size()));
}

// The variant owns the new BSTR and frees it when destroyed. Passing the length keeps embedded
// zero characters.
CComVariant OLEValue::fromString(const rtl::OUString& s)
{
    CComVariant a;
    a.vt = VT_BSTR;
    a.bstrVal = SysAllocStringLen(s.getStr(), UINT(s.getLength()));
    return a;
}

CComVariant OLEValue::fromInt64(sal_Int64 n)
{
    // A 64-bit value is kept whole (VT_I8), not cut to the 32-bit range.
    CComVariant a;
    a.vt = VT_I8;
    a.llVal = n;
    return a;
}

CComVariant OLEValue::fromDouble(double f)
{
    CComVariant a;
    a.vt = VT_R8;
    a.dblVal = f;
    return a;
}

// Takes the plain amount, whereas toCurrency returns the scaled count. Digits past the fourth
// decimal are dropped: 1.23456 is stored as 12345.
CComVariant OLEValue::fromCurrency(double f)
{
    CComVariant a;
    a.vt = VT_CY;
    const double fCount = std::trunc(f * 10000);
    // Casting a double outside the 64-bit range is undefined, so it is checked first. The upper
    // limit is exclusive because 2^63 itself does not fit, and the negated form also catches NaN,
    // for which both comparisons are false.
    if (!(fCount >= -0x1p63 && fCount < 0x1p63))
        throwInvalidConversion();
    a.cyVal.int64 = static_cast<LONGLONG>(fCount);
    return a;
}

// Copies the bytes into a new safe array owned by the variant. An empty sequence gives an array
// without elements, while VT_NULL stands for an array that could not be created.
CComVariant OLEValue::fromBytes(const orv::Sequence<sal_Int8>& r)
{
    CComVariant a;
    a.vt = VT_ARRAY | VT_UI1;
    a.parray = SafeArrayCreateVector(VT_UI1, 0, ULONG(r.getLength()));
    for (LONG i = 0; a.parray && i < LONG(r.getLength()); ++i)
    {
        BYTE c = BYTE(r[i]);
        SafeArrayPutElement(a.parray, &i, &c);
    }
    if (!a.parray)
        a.vt = VT_NULL;
    return a;
}

// The reverse of the calendar arithmetic in toDateTime, using the same March-based years and
// 400-year eras. 30 December 1899 gives era 4, yoe 299, doy 304 and doe 109511, which add up to
// day 0.
CComVariant OLEValue::fromDateTime(const util::DateTime& r)
{
    int y = r.Year;
    // A month or day of 0, as in a default DateTime, is taken as 1 because the formulas need a
    // real calendar day.
    unsigned m = r.Month ? r.Month : 1, d = r.Day ? r.Day : 1;
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    double fDay = double(era * 146097 + int(doe) - 719468 + 25569);
    double fTime =
        (r.Hours * 360000.0 + r.Minutes * 6000.0 + r.Seconds * 100.0 + r.HundredthSeconds) /
        8640000.0;
    CComVariant a;
    a.vt = VT_DATE;
    // Before day 0 the time is subtracted, so that its magnitude still counts from midnight: 29
    // December 1899, 06:00, is -1 - 0.25 = -1.25, the value toDateTime splits the same way.
    a.date = fDay < 0 ? fDay - fTime : fDay + fTime;
    return a;
}

sal_Int32 KeyTypeFromAdo(sal_Int32 eType)
{
    switch (eType)
    {
    case adKeyForeign:
        return qdbcx::KeyType::FOREIGN;
    case adKeyUnique:
        return qdbcx::KeyType::UNIQUE;
    default:
        return qdbcx::KeyType::PRIMARY;
    }
}

sal_Int32 KeyTypeToAdo(sal_Int32 nType)
{
    switch (nType)
    {
    case qdbcx::KeyType::UNIQUE:
        return adKeyUnique;
    case qdbcx::KeyType::FOREIGN:
        return adKeyForeign;
    default:
        return adKeyPrimary;
    }
}

// Every rule without a case of its own becomes NO_ACTION, and KeyRuleToAdo sends such rules to
// adRINone, so other rules don't survive a round trip.
sal_Int32 KeyRuleFromAdo(sal_Int32 eRule)
{
    switch (eRule)
    {
    case adRICascade:
        return qdbc::KeyRule::CASCADE;
    case adRISetNull:
        return qdbc::KeyRule::SET_NULL;
    case adRISetDefault:
        return qdbc::KeyRule::SET_DEFAULT;
    default:
        return qdbc::KeyRule::NO_ACTION;
    }
}

sal_Int32 KeyRuleToAdo(sal_Int32 nRule)
{
    switch (nRule)
    {
    case qdbc::KeyRule::CASCADE:
        return adRICascade;
    case qdbc::KeyRule::SET_NULL:
        return adRISetNull;
    case qdbc::KeyRule::SET_DEFAULT:
        return adRISetDefault;
    default:
        return adRINone;
    }
}

namespace
{
// One row pairs a privilege bit with an ADO right. Both directions read the same table, so a new
// row takes effect in each.
struct RightOfPrivilege
{
    sal_Int32 nPrivilege;
    LONG nRight;
    bool bUser; // users have it too
};
constexpr RightOfPrivilege s_aRights[] = {{qdbcx::Privilege::SELECT, adRightRead, true},
                                          {qdbcx::Privilege::INSERT, adRightInsert, true},
                                          {qdbcx::Privilege::UPDATE, adRightUpdate, true},
                                          {qdbcx::Privilege::DELETE, adRightDelete, true},
                                          {qdbcx::Privilege::READ, adRightReadDesign, false},
                                          {qdbcx::Privilege::CREATE, adRightCreate, false},
                                          {qdbcx::Privilege::ALTER, adRightWriteDesign, true},
                                          {qdbcx::Privilege::REFERENCE, adRightReference, true},
                                          {qdbcx::Privilege::DROP, adRightDrop, true}};
} // namespace

// Collects the privilege of each row whose right is set. Rights without a row are dropped, and
// with bUser set the rows marked false are skipped: adRightRead together with adRightReadDesign
// gives SELECT alone for a user, but SELECT and READ otherwise.
sal_Int32 PrivilegesFromAdo(sal_Int32 nRights, bool bUser)
{
    sal_Int32 n = 0;
    for (const RightOfPrivilege& r : s_aRights)
        if ((r.bUser || !bUser) && (nRights & r.nRight))
            n |= r.nPrivilege;
    return n;
}

// Applies the same filter as PrivilegesFromAdo, so asking for CREATE with bUser set adds no right
// and raises no error.
sal_Int32 PrivilegesToAdo(sal_Int32 nPrivileges, bool bUser)
{
    sal_Int32 n = 0;
    for (const RightOfPrivilege& r : s_aRights)
        if ((r.bUser || !bUser) && (nPrivileges & r.nPrivilege))
            n |= sal_Int32(r.nRight);
    return n;
}

// Anything other than a view or a column is treated as a table, including unknown values.
ObjectTypeEnum ObjectTypeToAdo(sal_Int32 nObjectType)
{
    switch (nObjectType)
    {
    case qdbcx::PrivilegeObject::VIEW:
        return adPermObjView;
    case qdbcx::PrivilegeObject::COLUMN:
        return adPermObjColumn;
    default:
        return adPermObjTable;
    }
}

} // namespace connectivity::ado
