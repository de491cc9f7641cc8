// One typed value of a row: conversions between its kinds, and the shared rows the drivers build
// from them.
#include <dbcommon/rowvalue.hxx>
#include <dbcommon/pagereader.hxx>

#include <dbcommon/dbconversion.hxx>

#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <rtl/string.hxx>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace connectivity
{

namespace DataType = ::com::tav::quor::qdbc::DataType;
using dbtools::DBTypeConversion;

namespace
{

rtl::OUString ascii(std::string_view s)
{
    return rtl::OUString(s.data(), sal_Int32(s.size()), RTL_TEXTENCODING_ASCII_US);
}

rtl::OUString doubleToString(double f)
{
    if (std::isnan(f))
        return rtl::OUString(u"NaN");
    if (std::isinf(f))
        return f < 0 ? rtl::OUString(u"-Infinity") : rtl::OUString(u"Infinity");
    char aBuf[64];
    auto r = std::to_chars(aBuf, aBuf + sizeof aBuf, f);
    return ascii(std::string_view(aBuf, std::size_t(r.ptr - aBuf)));
}

// Calls f with the ASCII text of a number, blanks around it (code units up to ' ') and a
// leading '+' dropped; empty when other characters than ASCII occur. Read in place: numbers
// are read for every row a condition or a client reads.
template <class F> auto withNumberText(const rtl::OUString& s, F f)
{
    const sal_Unicode* p = s.getStr();
    sal_Int32 b = 0, e = s.getLength();
    while (b < e && p[b] <= ' ')
        ++b;
    while (e > b && p[e - 1] <= ' ')
        --e;
    char aSmall[64];
    std::string aLarge;
    char* a = aSmall;
    const std::size_t n = std::size_t(e - b);
    if (n > sizeof aSmall)
    {
        aLarge.resize(n);
        a = aLarge.data();
    }
    for (std::size_t i = 0; i < n; ++i)
    {
        const sal_Unicode c = p[b + sal_Int32(i)];
        if (c > 0x7f)
            return f(std::string_view());
        a[i] = char(c);
    }
    std::string_view aText(a, n);
    if (!aText.empty() && aText[0] == '+')
        aText.remove_prefix(1);
    return f(aText);
}

// The value of an optional '-' and 1 to 15 digits, which a double holds exactly; nothing for
// any other text. Most numbers a table holds are such integers, and they are read for every row.
std::optional<double> plainInteger(std::string_view a)
{
    const bool bNegative = !a.empty() && a[0] == '-';
    if (bNegative)
        a.remove_prefix(1);
    if (a.empty() || a.size() > 15)
        return std::nullopt;
    sal_Int64 n = 0;
    for (char c : a)
    {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return bNegative ? -double(n) : double(n);
}

double stringToDouble(const rtl::OUString& s)
{
    return withNumberText(s,
                          [](std::string_view a)
                          {
                              if (const std::optional<double> n = plainInteger(a))
                                  return *n;
                              double f = 0;
                              auto r = std::from_chars(a.data(), a.data() + a.size(), f);
                              return r.ec != std::errc() ? 0.0 : f;
                          });
}

sal_Int64 clampToInt64(double f)
{
    if (std::isnan(f))
        return 0;
    if (f >= 9.2233720368547758e18)
        return std::numeric_limits<sal_Int64>::max();
    if (f <= -9.2233720368547758e18)
        return std::numeric_limits<sal_Int64>::min();
    return sal_Int64(f);
}

sal_Int64 stringToInt64(const rtl::OUString& s)
{
    sal_Int64 n = 0;
    const bool bInteger =
        withNumberText(s,
                       [&n](std::string_view a)
                       {
                           auto r = std::from_chars(a.data(), a.data() + a.size(), n);
                           return r.ec == std::errc() && r.ptr == a.data() + a.size();
                       });
    if (bInteger)
        return n;
    // "12.5", "1e3" or out of range: through the floating-point reading.
    return clampToInt64(stringToDouble(s));
}

template <class T> T clampInt(sal_Int64 n)
{
    if (n > std::numeric_limits<T>::max())
        return std::numeric_limits<T>::max();
    if (n < std::numeric_limits<T>::min())
        return std::numeric_limits<T>::min();
    return T(n);
}

util::Date dateOf(const util::DateTime& r)
{
    util::Date d;
    d.Day = r.Day;
    d.Month = r.Month;
    d.Year = r.Year;
    return d;
}

util::Time timeOf(const util::DateTime& r)
{
    util::Time t;
    t.HundredthSeconds = r.HundredthSeconds;
    t.Seconds = r.Seconds;
    t.Minutes = r.Minutes;
    t.Hours = r.Hours;
    return t;
}

util::DateTime combine(const util::Date& d, const util::Time& t)
{
    util::DateTime r;
    r.Day = d.Day;
    r.Month = d.Month;
    r.Year = d.Year;
    r.HundredthSeconds = t.HundredthSeconds;
    r.Seconds = t.Seconds;
    r.Minutes = t.Minutes;
    r.Hours = t.Hours;
    return r;
}

bool isDateType(sal_Int32 n)
{
    return n == DataType::DATE || n == DataType::TIME || n == DataType::TIMESTAMP;
}

} // namespace

ORowSetValue::ORowSetValue() : m_nTypeKind(DataType::VARCHAR) {}

template <class T> void ORowSetValue::assign(T&& v, sal_Int32 nType)
{
    m_aValue = std::forward<T>(v);
    m_nTypeKind = nType;
    m_bNull = false;
}

ORowSetValue::ORowSetValue(const rtl::OUString& v)
{
    assign(v, DataType::VARCHAR);
}
ORowSetValue::ORowSetValue(rtl::OUString&& v)
{
    assign(std::move(v), DataType::VARCHAR);
}
ORowSetValue::ORowSetValue(double v)
{
    assign(v, DataType::DOUBLE);
}
ORowSetValue::ORowSetValue(float v)
{
    assign(v, DataType::FLOAT);
}
ORowSetValue::ORowSetValue(sal_Int8 v)
{
    assign(v, DataType::TINYINT);
}
ORowSetValue::ORowSetValue(sal_Int16 v)
{
    assign(v, DataType::SMALLINT);
}
ORowSetValue::ORowSetValue(sal_Int32 v)
{
    assign(v, DataType::INTEGER);
}
ORowSetValue::ORowSetValue(sal_Int64 v)
{
    assign(v, DataType::BIGINT);
}
ORowSetValue::ORowSetValue(bool v)
{
    assign(v, DataType::BIT);
}
ORowSetValue::ORowSetValue(const util::Date& v)
{
    assign(v, DataType::DATE);
}
ORowSetValue::ORowSetValue(const util::Time& v)
{
    assign(v, DataType::TIME);
}
ORowSetValue::ORowSetValue(const util::DateTime& v)
{
    assign(v, DataType::TIMESTAMP);
}
ORowSetValue::ORowSetValue(const orv::Sequence<sal_Int8>& v)
{
    assign(v, DataType::LONGVARBINARY);
}

ORowSetValue& ORowSetValue::operator=(const rtl::OUString& v)
{
    assign(v, DataType::VARCHAR);
    return *this;
}
ORowSetValue& ORowSetValue::operator=(rtl::OUString&& v)
{
    assign(std::move(v), DataType::VARCHAR);
    return *this;
}
ORowSetValue& ORowSetValue::operator=(double v)
{
    assign(v, DataType::DOUBLE);
    return *this;
}
ORowSetValue& ORowSetValue::operator=(float v)
{
    assign(v, DataType::FLOAT);
    return *this;
}
ORowSetValue& ORowSetValue::operator=(sal_Int8 v)
{
    assign(v, DataType::TINYINT);
    return *this;
}
ORowSetValue& ORowSetValue::operator=(sal_Int16 v)
{
    assign(v, DataType::SMALLINT);
    return *this;
}
ORowSetValue& ORowSetValue::operator=(sal_Int32 v)
{
    assign(v, DataType::INTEGER);
    return *this;
}
ORowSetValue& ORowSetValue::operator=(sal_Int64 v)
{
    assign(v, DataType::BIGINT);
    return *this;
}
ORowSetValue& ORowSetValue::operator=(bool v)
{
    assign(v, DataType::BIT);
    return *this;
}
ORowSetValue& ORowSetValue::operator=(const util::Date& v)
{
    assign(v, DataType::DATE);
    return *this;
}
ORowSetValue& ORowSetValue::operator=(const util::Time& v)
{
    assign(v, DataType::TIME);
    return *this;
}
ORowSetValue& ORowSetValue::operator=(const util::DateTime& v)
{
    assign(v, DataType::TIMESTAMP);
    return *this;
}
ORowSetValue& ORowSetValue::operator=(const orv::Sequence<sal_Int8>& v)
{
    assign(v, DataType::LONGVARBINARY);
    return *this;
}

void ORowSetValue::setNull()
{
    m_aValue = std::monostate();
    m_bNull = true;
}

bool ORowSetValue::isStorageFloating() const
{
    return !m_bNull &&
           (std::holds_alternative<double>(m_aValue) || std::holds_alternative<float>(m_aValue));
}

void ORowSetValue::setTypeKind(sal_Int32 nType)
{
    if (!m_bNull && nType != m_nTypeKind)
    {
        switch (nType)
        {
        case DataType::CHAR:
        case DataType::VARCHAR:
        case DataType::LONGVARCHAR:
        case DataType::DECIMAL:
        case DataType::NUMERIC:
            // A text stays as it is (its own getString).
            if (!std::holds_alternative<rtl::OUString>(m_aValue))
                m_aValue = getString();
            break;
        case DataType::BIGINT:
            m_aValue = getLong();
            break;
        case DataType::FLOAT:
        case DataType::REAL:
            m_aValue = getFloat();
            break;
        case DataType::DOUBLE:
            m_aValue = getDouble();
            break;
        case DataType::TINYINT:
            m_aValue = getInt8();
            break;
        case DataType::SMALLINT:
            m_aValue = getInt16();
            break;
        case DataType::INTEGER:
            m_aValue = getInt32();
            break;
        case DataType::BIT:
        case DataType::BOOLEAN:
            m_aValue = getBool();
            break;
        case DataType::DATE:
            m_aValue = getDate();
            break;
        case DataType::TIME:
            m_aValue = getTime();
            break;
        case DataType::TIMESTAMP:
            m_aValue = getDateTime();
            break;
        case DataType::BINARY:
        case DataType::VARBINARY:
        case DataType::LONGVARBINARY:
            m_aValue = getSequence();
            break;
        default:
            break;
        }
    }
    m_nTypeKind = nType;
}

// The value as text, by the kind it holds (a dispatch over the variant).
rtl::OUString ORowSetValue::getString() const
{
    if (m_bNull)
        return rtl::OUString();
    // The most common value, a text, without the dispatch.
    if (const rtl::OUString* pText = std::get_if<rtl::OUString>(&m_aValue))
        return *pText;
    struct Visitor
    {
        const ORowSetValue& r;
        rtl::OUString operator()(std::monostate) const { return rtl::OUString(); }
        rtl::OUString operator()(bool b) const
        {
            return b ? rtl::OUString(u"1") : rtl::OUString(u"0");
        }
        rtl::OUString operator()(sal_Int8 n) const { return ascii(std::to_string(int(n))); }
        rtl::OUString operator()(sal_Int16 n) const { return ascii(std::to_string(n)); }
        rtl::OUString operator()(sal_Int32 n) const { return ascii(std::to_string(n)); }
        rtl::OUString operator()(sal_Int64 n) const { return ascii(std::to_string(n)); }
        rtl::OUString floating(double f) const
        {
            // A date held as a day number reads as its date text.
            switch (r.m_nTypeKind)
            {
            case DataType::DATE:
                return DBTypeConversion::toDateString(DBTypeConversion::toDate(f));
            case DataType::TIME:
                return DBTypeConversion::toTimeString(DBTypeConversion::toTime(f));
            case DataType::TIMESTAMP:
                return DBTypeConversion::toDateTimeString(DBTypeConversion::toDateTime(f));
            default:
                return doubleToString(f);
            }
        }
        rtl::OUString operator()(float f) const
        {
            // The shortest text of the float itself, not of its widened double.
            if (isDateType(r.m_nTypeKind))
                return floating(f);
            if (std::isnan(f) || std::isinf(f))
                return doubleToString(f);
            char aBuf[64];
            auto res = std::to_chars(aBuf, aBuf + sizeof aBuf, f);
            return ascii(std::string_view(aBuf, std::size_t(res.ptr - aBuf)));
        }
        rtl::OUString operator()(double f) const { return floating(f); }
        rtl::OUString operator()(const rtl::OUString& s) const { return s; }
        rtl::OUString operator()(const util::Date& d) const
        {
            return DBTypeConversion::toDateString(d);
        }
        rtl::OUString operator()(const util::Time& t) const
        {
            return DBTypeConversion::toTimeString(t);
        }
        rtl::OUString operator()(const util::DateTime& d) const
        {
            return DBTypeConversion::toDateTimeString(d);
        }
        rtl::OUString operator()(const orv::Sequence<sal_Int8>& s) const
        {
            static const char s_aHex[] = "0123456789ABCDEF";
            std::string a;
            for (sal_Int8 b : s)
            {
                a.push_back(s_aHex[(sal_uInt8(b) >> 4) & 0xf]);
                a.push_back(s_aHex[sal_uInt8(b) & 0xf]);
            }
            return ascii(a);
        }
    };
    return std::visit(Visitor{*this}, m_aValue);
}

double ORowSetValue::getDouble() const
{
    if (m_bNull)
        return 0;
    struct Visitor
    {
        double operator()(std::monostate) const { return 0; }
        double operator()(bool b) const { return b ? 1 : 0; }
        double operator()(sal_Int8 n) const { return n; }
        double operator()(sal_Int16 n) const { return n; }
        double operator()(sal_Int32 n) const { return n; }
        double operator()(sal_Int64 n) const { return double(n); }
        double operator()(float f) const { return f; }
        double operator()(double f) const { return f; }
        double operator()(const rtl::OUString& s) const { return stringToDouble(s); }
        double operator()(const util::Date& d) const { return DBTypeConversion::toDouble(d); }
        double operator()(const util::Time& t) const { return DBTypeConversion::toDouble(t); }
        double operator()(const util::DateTime& d) const { return DBTypeConversion::toDouble(d); }
        double operator()(const orv::Sequence<sal_Int8>&) const { return 0; }
    };
    return std::visit(Visitor{}, m_aValue);
}

float ORowSetValue::getFloat() const
{
    if (m_bNull)
        return 0;
    if (auto p = std::get_if<float>(&m_aValue))
        return *p;
    double f = getDouble();
    if (f > std::numeric_limits<float>::max())
        return std::numeric_limits<float>::infinity();
    if (f < -std::numeric_limits<float>::max())
        return -std::numeric_limits<float>::infinity();
    return float(f);
}

sal_Int64 ORowSetValue::getLong() const
{
    if (m_bNull)
        return 0;
    struct Visitor
    {
        sal_Int64 operator()(std::monostate) const { return 0; }
        sal_Int64 operator()(bool b) const { return b ? 1 : 0; }
        sal_Int64 operator()(sal_Int8 n) const { return n; }
        sal_Int64 operator()(sal_Int16 n) const { return n; }
        sal_Int64 operator()(sal_Int32 n) const { return n; }
        sal_Int64 operator()(sal_Int64 n) const { return n; }
        sal_Int64 operator()(float f) const { return clampToInt64(f); }
        sal_Int64 operator()(double f) const { return clampToInt64(f); }
        sal_Int64 operator()(const rtl::OUString& s) const { return stringToInt64(s); }
        sal_Int64 operator()(const util::Date& d) const { return DBTypeConversion::toDays(d); }
        sal_Int64 operator()(const util::Time&) const { return 0; }
        sal_Int64 operator()(const util::DateTime& d) const
        {
            return clampToInt64(DBTypeConversion::toDouble(d));
        }
        sal_Int64 operator()(const orv::Sequence<sal_Int8>&) const { return 0; }
    };
    return std::visit(Visitor{}, m_aValue);
}

sal_Int32 ORowSetValue::getInt32() const
{
    return clampInt<sal_Int32>(getLong());
}
sal_Int16 ORowSetValue::getInt16() const
{
    return clampInt<sal_Int16>(getLong());
}
sal_Int8 ORowSetValue::getInt8() const
{
    return clampInt<sal_Int8>(getLong());
}

bool ORowSetValue::getBool() const
{
    if (m_bNull)
        return false;
    if (auto p = std::get_if<bool>(&m_aValue))
        return *p;
    if (auto p = std::get_if<rtl::OUString>(&m_aValue))
    {
        rtl::OUString s = p->trim();
        if (s.equalsIgnoreAsciiCaseAscii("true"))
            return true;
        if (s.equalsIgnoreAsciiCaseAscii("false"))
            return false;
        return stringToDouble(s) != 0;
    }
    return getDouble() != 0;
}

util::Date ORowSetValue::getDate() const
{
    if (m_bNull)
        return util::Date();
    if (auto p = std::get_if<util::Date>(&m_aValue))
        return *p;
    if (auto p = std::get_if<util::DateTime>(&m_aValue))
        return dateOf(*p);
    if (auto p = std::get_if<rtl::OUString>(&m_aValue))
    {
        util::Date d;
        if (DBTypeConversion::parseDate(*p, d))
            return d;
        util::DateTime dt;
        if (DBTypeConversion::parseDateTime(*p, dt))
            return dateOf(dt);
        return util::Date();
    }
    if (std::holds_alternative<util::Time>(m_aValue) ||
        std::holds_alternative<orv::Sequence<sal_Int8>>(m_aValue))
        return util::Date();
    return DBTypeConversion::toDate(getDouble());
}

util::Time ORowSetValue::getTime() const
{
    if (m_bNull)
        return util::Time();
    if (auto p = std::get_if<util::Time>(&m_aValue))
        return *p;
    if (auto p = std::get_if<util::DateTime>(&m_aValue))
        return timeOf(*p);
    if (auto p = std::get_if<rtl::OUString>(&m_aValue))
    {
        util::Time t;
        if (DBTypeConversion::parseTime(*p, t))
            return t;
        util::DateTime dt;
        if (DBTypeConversion::parseDateTime(*p, dt))
            return timeOf(dt);
        return util::Time();
    }
    if (std::holds_alternative<util::Date>(m_aValue) ||
        std::holds_alternative<orv::Sequence<sal_Int8>>(m_aValue))
        return util::Time();
    return DBTypeConversion::toTime(getDouble());
}

util::DateTime ORowSetValue::getDateTime() const
{
    if (m_bNull)
        return util::DateTime();
    if (auto p = std::get_if<util::DateTime>(&m_aValue))
        return *p;
    if (auto p = std::get_if<util::Date>(&m_aValue))
        return combine(*p, util::Time());
    if (auto p = std::get_if<util::Time>(&m_aValue))
        return combine(util::Date(), *p);
    if (auto p = std::get_if<rtl::OUString>(&m_aValue))
    {
        util::DateTime dt;
        if (DBTypeConversion::parseDateTime(*p, dt))
            return dt;
        return util::DateTime();
    }
    if (std::holds_alternative<orv::Sequence<sal_Int8>>(m_aValue))
        return util::DateTime();
    return DBTypeConversion::toDateTime(getDouble());
}

orv::Sequence<sal_Int8> ORowSetValue::getSequence() const
{
    if (m_bNull)
        return orv::Sequence<sal_Int8>();
    if (auto p = std::get_if<orv::Sequence<sal_Int8>>(&m_aValue))
        return *p;
    rtl::OString s = getString().toUtf8();
    return orv::Sequence<sal_Int8>(reinterpret_cast<const sal_Int8*>(s.getStr()), s.getLength());
}

orv::Any ORowSetValue::makeAny() const
{
    if (m_bNull)
        return orv::Any();
    return std::visit(
        [](const auto& v) -> orv::Any
        {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return orv::Any();
            else
                return orv::Any(v);
        },
        m_aValue);
}

// Takes the any's value by its type class (a dispatch); false for types a row value cannot hold.
bool ORowSetValue::fill(const orv::Any& rValue)
{
    using orv::TypeClass;
    switch (rValue.getValueTypeClass())
    {
    case orv::TypeClass_VOID:
        setNull();
        return true;
    case orv::TypeClass_BOOLEAN:
        operator=(rValue.get<bool>());
        return true;
    case orv::TypeClass_BYTE:
        operator=(rValue.get<sal_Int8>());
        return true;
    case orv::TypeClass_SHORT:
        operator=(rValue.get<sal_Int16>());
        return true;
    case orv::TypeClass_UNSIGNED_SHORT:
        operator=(sal_Int32(rValue.get<sal_uInt16>()));
        return true;
    case orv::TypeClass_LONG:
        operator=(rValue.get<sal_Int32>());
        return true;
    case orv::TypeClass_UNSIGNED_LONG:
        operator=(sal_Int64(rValue.get<sal_uInt32>()));
        return true;
    case orv::TypeClass_HYPER:
        operator=(rValue.get<sal_Int64>());
        return true;
    case orv::TypeClass_UNSIGNED_HYPER:
    {
        sal_uInt64 n = rValue.get<sal_uInt64>();
        if (n > sal_uInt64(std::numeric_limits<sal_Int64>::max()))
            operator=(double(n));
        else
            operator=(sal_Int64(n));
        return true;
    }
    case orv::TypeClass_FLOAT:
        operator=(rValue.get<float>());
        return true;
    case orv::TypeClass_DOUBLE:
        operator=(rValue.get<double>());
        return true;
    case orv::TypeClass_CHAR:
        operator=(rtl::OUString(rValue.get<sal_Unicode>()));
        return true;
    case orv::TypeClass_STRING:
        operator=(rValue.get<rtl::OUString>());
        return true;
    default:
        break;
    }
    util::Date aDate;
    util::Time aTime;
    util::DateTime aDateTime;
    orv::Sequence<sal_Int8> aBytes;
    if (rValue.getValueType() == orv::typeOf<util::Date>() && (rValue >>= aDate))
        operator=(aDate);
    else if (rValue.getValueType() == orv::typeOf<util::Time>() && (rValue >>= aTime))
        operator=(aTime);
    else if (rValue.getValueType() == orv::typeOf<util::DateTime>() && (rValue >>= aDateTime))
        operator=(aDateTime);
    else if (rValue >>= aBytes)
        operator=(aBytes);
    else
    {
        setNull();
        return false;
    }
    return true;
}

namespace
{
// A driver's row column as fillFrom reads it: the getters of the row's interface.
struct RowColumn
{
    const orv::Reference<qdbc::XRow>& xRow;
    sal_Int32 nPos;
    rtl::OUString getString() const { return xRow->getString(nPos); }
    sal_Int64 getLong() const { return xRow->getLong(nPos); }
    float getFloat() const { return xRow->getFloat(nPos); }
    double getDouble() const { return xRow->getDouble(nPos); }
    util::Date getDate() const { return xRow->getDate(nPos); }
    util::Time getTime() const { return xRow->getTime(nPos); }
    util::DateTime getDateTime() const { return xRow->getTimestamp(nPos); }
    bool getBool() const { return xRow->getBoolean(nPos); }
    sal_Int8 getInt8() const { return xRow->getByte(nPos); }
    sal_Int16 getInt16() const { return xRow->getShort(nPos); }
    sal_Int32 getInt32() const { return xRow->getInt(nPos); }
    orv::Sequence<sal_Int8> getSequence() const { return xRow->getBytes(nPos); }
    orv::Any makeAny() const
    {
        return xRow->getObject(nPos, orv::Reference<container::XNameAccess>());
    }
    bool wasNull() const { return xRow->wasNull(); }
};

// A value the driver holds, read as its getters read it (they give null as wasNull).
struct HeldValue
{
    const ORowSetValue& rValue;
    rtl::OUString getString() const { return rValue.getString(); }
    sal_Int64 getLong() const { return rValue.getLong(); }
    float getFloat() const { return rValue.getFloat(); }
    double getDouble() const { return rValue.getDouble(); }
    util::Date getDate() const { return rValue.getDate(); }
    util::Time getTime() const { return rValue.getTime(); }
    util::DateTime getDateTime() const { return rValue.getDateTime(); }
    bool getBool() const { return rValue.getBool(); }
    sal_Int8 getInt8() const { return rValue.getInt8(); }
    sal_Int16 getInt16() const { return rValue.getInt16(); }
    sal_Int32 getInt32() const { return rValue.getInt32(); }
    orv::Sequence<sal_Int8> getSequence() const { return rValue.getSequence(); }
    orv::Any makeAny() const { return rValue.makeAny(); }
    bool wasNull() const { return rValue.isNull(); }
};
} // namespace

// A row's column read through the getter of its type, from the driver's row or from a value
// the driver holds: both give what the driver's getter of that type gives.
template <class Source> void ORowSetValue::fillFrom(sal_Int32 nType, const Source& rSource)
{
    switch (nType)
    {
    case DataType::CHAR:
    case DataType::VARCHAR:
    case DataType::LONGVARCHAR:
    case DataType::DECIMAL:
    case DataType::NUMERIC:
        operator=(rSource.getString());
        break;
    case DataType::BIGINT:
        operator=(rSource.getLong());
        break;
    case DataType::FLOAT:
    case DataType::REAL:
        operator=(rSource.getFloat());
        break;
    case DataType::DOUBLE:
        operator=(rSource.getDouble());
        break;
    case DataType::DATE:
        operator=(rSource.getDate());
        break;
    case DataType::TIME:
        operator=(rSource.getTime());
        break;
    case DataType::TIMESTAMP:
        operator=(rSource.getDateTime());
        break;
    case DataType::BIT:
    case DataType::BOOLEAN:
        operator=(rSource.getBool());
        break;
    case DataType::TINYINT:
        operator=(rSource.getInt8());
        break;
    case DataType::SMALLINT:
        operator=(rSource.getInt16());
        break;
    case DataType::INTEGER:
        operator=(rSource.getInt32());
        break;
    case DataType::BINARY:
    case DataType::VARBINARY:
    case DataType::LONGVARBINARY:
        operator=(rSource.getSequence());
        break;
    default:
        fill(rSource.makeAny());
        break;
    }
    if (rSource.wasNull())
        setNull();
    m_nTypeKind = nType;
}

void ORowSetValue::fill(sal_Int32 nPos, sal_Int32 nType, const orv::Reference<qdbc::XRow>& xRow)
{
    fillFrom(nType, RowColumn{xRow, nPos});
}

void ORowSetValue::fill(sal_Int32 nType, const ORowSetValue& rHeld)
{
    // A text read as text, most of what a row holds, is the held text: copied over the one held
    // here without the getter's copy, its dispatch and the null check after it.
    if (const rtl::OUString* pText =
            rHeld.m_bNull ? nullptr : std::get_if<rtl::OUString>(&rHeld.m_aValue))
        switch (nType)
        {
        case DataType::CHAR:
        case DataType::VARCHAR:
        case DataType::LONGVARCHAR:
        case DataType::DECIMAL:
        case DataType::NUMERIC:
            if (rtl::OUString* pOwn = std::get_if<rtl::OUString>(&m_aValue))
                *pOwn = *pText;
            else
                m_aValue = *pText;
            m_nTypeKind = nType;
            m_bNull = false;
            return;
        default:
            break;
        }
    fillFrom(nType, HeldValue{rHeld});
}

ICurrentRowReader::~ICurrentRowReader() = default;
IRowPageReader::~IRowPageReader() = default;

bool ORowSetValue::operator==(const ORowSetValue& v) const
{
    if (m_bNull || v.m_bNull)
        return m_bNull == v.m_bNull;
    auto isNumber = [](const Storage& s)
    {
        return std::holds_alternative<bool>(s) || std::holds_alternative<sal_Int8>(s) ||
               std::holds_alternative<sal_Int16>(s) || std::holds_alternative<sal_Int32>(s) ||
               std::holds_alternative<sal_Int64>(s) || std::holds_alternative<float>(s) ||
               std::holds_alternative<double>(s);
    };
    auto isIntegral = [](const Storage& s)
    {
        return std::holds_alternative<bool>(s) || std::holds_alternative<sal_Int8>(s) ||
               std::holds_alternative<sal_Int16>(s) || std::holds_alternative<sal_Int32>(s) ||
               std::holds_alternative<sal_Int64>(s);
    };
    if (isNumber(m_aValue) && isNumber(v.m_aValue))
    {
        if (isIntegral(m_aValue) && isIntegral(v.m_aValue))
            return getLong() == v.getLong();
        return getDouble() == v.getDouble();
    }
    return std::visit(
        [&v](const auto& a) -> bool
        {
            using T = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<T, rtl::OUString>)
                return a == v.getString();
            else if constexpr (std::is_same_v<T, util::Date>)
                return a == v.getDate();
            else if constexpr (std::is_same_v<T, util::Time>)
                return a == v.getTime();
            else if constexpr (std::is_same_v<T, util::DateTime>)
                return a == v.getDateTime();
            else if constexpr (std::is_same_v<T, orv::Sequence<sal_Int8>>)
                return a == v.getSequence();
            else if constexpr (std::is_same_v<T, std::monostate>)
                return false;
            else
                return double(a) == v.getDouble();
        },
        m_aValue);
}

} // namespace connectivity
