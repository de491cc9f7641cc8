// rtl::OString: an immutable, reference-counted 8-bit string (one pointer to an rtl_String).
#pragma once

#include <rtl/string.h>
#include <rtl/textcvt.h>

#include <cstddef>
#include <cstring>
#include <iosfwd>
#include <string_view> // also declares std::hash, specialised below
#include <type_traits>
#include <utility>

extern "C" SAL_DLLPUBLIC void rtl_uString2String(rtl_String** ppThis, const sal_Unicode* pStr,
                                                 sal_Int32 nLen, rtl_TextEncoding eEncoding,
                                                 sal_uInt32 nCvtFlags);

namespace rtl
{

class OString
{
public:
    rtl_String* pData;

    OString() : pData(nullptr) { rtl_string_new(&pData); }
    OString(const OString& str) : pData(str.pData) { rtl_string_acquire(pData); }
    OString(OString&& str) noexcept : pData(str.pData)
    {
        str.pData = nullptr;
        rtl_string_new(&str.pData);
    }
    OString(rtl_String* str) : pData(str) { rtl_string_acquire(pData); }
    OString(rtl_String* str, sal_NoAcquire) : pData(str) {}
    explicit OString(char value) : pData(nullptr)
    {
        rtl_string_newFromStr_WithLength(&pData, &value, 1);
    }
    OString(const char* value) : pData(nullptr) { rtl_string_newFromStr(&pData, value); }
    OString(const char* value, sal_Int32 length) : pData(nullptr)
    {
        rtl_string_newFromStr_WithLength(&pData, value, length);
    }
    explicit OString(std::string_view value) : pData(nullptr)
    {
        rtl_string_newFromStr_WithLength(&pData, value.data(), sal_Int32(value.size()));
    }
    OString(const sal_Unicode* value, sal_Int32 length, rtl_TextEncoding encoding,
            sal_uInt32 convertFlags = OUSTRING_TO_OSTRING_CVTFLAGS)
        : pData(nullptr)
    {
        rtl_uString2String(&pData, value, length, encoding, convertFlags);
    }
    ~OString() { rtl_string_release(pData); }

    OString& operator=(const OString& str)
    {
        rtl_string_assign(&pData, str.pData);
        return *this;
    }
    OString& operator=(OString&& str) noexcept
    {
        std::swap(pData, str.pData);
        return *this;
    }
    OString& operator+=(const OString& str)
    {
        rtl_string_newConcat(&pData, pData, str.pData);
        return *this;
    }

    sal_Int32 getLength() const { return pData->length; }
    bool isEmpty() const { return pData->length == 0; }
    const char* getStr() const { return pData->buffer; }
    const char& operator[](sal_Int32 index) const { return pData->buffer[index]; }
    std::string_view view() const
    {
        return std::string_view(pData->buffer, std::size_t(pData->length));
    }
    operator std::string_view() const { return view(); }

    sal_Int32 compareTo(const OString& str) const
    {
        return rtl_str_compare_WithLength(pData->buffer, pData->length, str.pData->buffer,
                                          str.pData->length);
    }
    sal_Int32 compareToIgnoreAsciiCase(const OString& str) const
    {
        return rtl_str_compareIgnoreAsciiCase_WithLength(pData->buffer, pData->length,
                                                         str.pData->buffer, str.pData->length);
    }
    bool equals(const OString& str) const
    {
        return pData == str.pData || (pData->length == str.pData->length && compareTo(str) == 0);
    }
    bool equalsIgnoreAsciiCase(const OString& str) const
    {
        return pData->length == str.pData->length && compareToIgnoreAsciiCase(str) == 0;
    }
    bool match(const OString& str, sal_Int32 fromIndex = 0) const
    {
        return fromIndex >= 0 && fromIndex <= pData->length &&
               str.pData->length <= pData->length - fromIndex &&
               std::memcmp(pData->buffer + fromIndex, str.pData->buffer,
                           std::size_t(str.pData->length)) == 0;
    }
    bool startsWith(const OString& str, OString* rest = nullptr) const
    {
        bool b = match(str, 0);
        if (b && rest)
            *rest = copy(str.getLength());
        return b;
    }
    bool endsWith(const OString& str, OString* rest = nullptr) const
    {
        bool b = str.getLength() <= getLength() && match(str, getLength() - str.getLength());
        if (b && rest)
            *rest = copy(0, getLength() - str.getLength());
        return b;
    }

    sal_Int32 hashCode() const { return rtl_str_hashCode_WithLength(pData->buffer, pData->length); }

    sal_Int32 indexOf(char ch, sal_Int32 fromIndex = 0) const
    {
        if (fromIndex < 0)
            fromIndex = 0;
        if (fromIndex >= pData->length)
            return -1;
        sal_Int32 r = rtl_str_indexOfChar_WithLength(pData->buffer + fromIndex,
                                                     pData->length - fromIndex, ch);
        return r < 0 ? r : r + fromIndex;
    }
    sal_Int32 lastIndexOf(char ch) const
    {
        return rtl_str_lastIndexOfChar_WithLength(pData->buffer, pData->length, ch);
    }
    sal_Int32 lastIndexOf(char ch, sal_Int32 fromIndex) const
    {
        if (fromIndex > pData->length)
            fromIndex = pData->length;
        return fromIndex <= 0 ? -1
                              : rtl_str_lastIndexOfChar_WithLength(pData->buffer, fromIndex, ch);
    }
    sal_Int32 indexOf(const OString& str, sal_Int32 fromIndex = 0) const
    {
        if (fromIndex < 0)
            fromIndex = 0;
        if (fromIndex > pData->length)
            return -1;
        sal_Int32 r =
            rtl_str_indexOfStr_WithLength(pData->buffer + fromIndex, pData->length - fromIndex,
                                          str.pData->buffer, str.pData->length);
        return r < 0 ? r : r + fromIndex;
    }
    sal_Int32 lastIndexOf(const OString& str) const
    {
        return rtl_str_lastIndexOfStr_WithLength(pData->buffer, pData->length, str.pData->buffer,
                                                 str.pData->length);
    }

    OString copy(sal_Int32 beginIndex) const { return copy(beginIndex, getLength()); }
    OString copy(sal_Int32 beginIndex, sal_Int32 count) const
    {
        rtl_String* p = nullptr;
        rtl_string_newFromSubString(&p, pData, beginIndex, count);
        return OString(p, SAL_NO_ACQUIRE);
    }
    OString concat(const OString& str) const
    {
        rtl_String* p = nullptr;
        rtl_string_newConcat(&p, pData, str.pData);
        return OString(p, SAL_NO_ACQUIRE);
    }
    OString replace(char oldChar, char newChar) const
    {
        rtl_String* p = nullptr;
        rtl_string_newReplace(&p, pData, oldChar, newChar);
        return OString(p, SAL_NO_ACQUIRE);
    }
    OString replaceAll(const OString& from, const OString& to, sal_Int32 fromIndex = 0) const
    {
        rtl_String* p = nullptr;
        rtl_string_newReplaceAll(&p, pData, from.pData->buffer, from.pData->length,
                                 to.pData->buffer, to.pData->length, fromIndex);
        return OString(p, SAL_NO_ACQUIRE);
    }
    OString toAsciiLowerCase() const
    {
        rtl_String* p = nullptr;
        rtl_string_newToAsciiLowerCase(&p, pData);
        return OString(p, SAL_NO_ACQUIRE);
    }
    OString toAsciiUpperCase() const
    {
        rtl_String* p = nullptr;
        rtl_string_newToAsciiUpperCase(&p, pData);
        return OString(p, SAL_NO_ACQUIRE);
    }
    OString trim() const
    {
        rtl_String* p = nullptr;
        rtl_string_newTrim(&p, pData);
        return OString(p, SAL_NO_ACQUIRE);
    }
    OString getToken(sal_Int32 token, char cTok, sal_Int32& index) const
    {
        rtl_String* p = nullptr;
        index = rtl_string_getToken(&p, pData, token, cTok, index);
        return OString(p, SAL_NO_ACQUIRE);
    }
    OString getToken(sal_Int32 token, char cTok) const
    {
        sal_Int32 index = 0;
        return getToken(token, cTok, index);
    }

    sal_Int32 toInt32(sal_Int16 radix = 10) const
    {
        return rtl_str_toInt32_WithLength(pData->buffer, pData->length, radix, nullptr);
    }
    sal_Int64 toInt64(sal_Int16 radix = 10) const
    {
        return rtl_str_toInt64_WithLength(pData->buffer, pData->length, radix, nullptr);
    }
    double toDouble() const
    {
        return rtl_str_toDouble_WithLength(pData->buffer, pData->length, nullptr);
    }
    float toFloat() const { return float(toDouble()); }
    bool toBoolean() const { return rtl_str_toBoolean_WithLength(pData->buffer, pData->length); }

    template <typename T,
              std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                                   !std::is_same_v<T, char> && !std::is_same_v<T, char16_t>,
                               int> = 0>
    static OString number(T n, sal_Int16 radix = 10)
    {
        rtl_String* p = nullptr;
        if constexpr (std::is_signed_v<T>)
            rtl_string_newFromInt64(&p, sal_Int64(n), radix);
        else
            rtl_string_newFromUInt64(&p, sal_uInt64(n), radix);
        return OString(p, SAL_NO_ACQUIRE);
    }
    static OString number(double d)
    {
        rtl_String* p = nullptr;
        rtl_string_newFromDouble(&p, d);
        return OString(p, SAL_NO_ACQUIRE);
    }
    static OString number(float f)
    {
        rtl_String* p = nullptr;
        rtl_string_newFromFloat(&p, f);
        return OString(p, SAL_NO_ACQUIRE);
    }
    static OString boolean(bool b) { return OString(b ? "true" : "false"); }

    static OString valueOf(sal_Int32 n, sal_Int16 radix = 10) { return number(n, radix); }
    static OString valueOf(sal_Int64 n, sal_Int16 radix = 10) { return number(n, radix); }
    static OString valueOf(double d) { return number(d); }
    static OString valueOf(float f) { return number(f); }
    static OString valueOf(bool b) { return boolean(b); }
    static OString valueOf(char c) { return OString(c); }
};

inline bool operator==(const OString& a, const OString& b)
{
    return a.equals(b);
}
inline bool operator!=(const OString& a, const OString& b)
{
    return !a.equals(b);
}
inline bool operator<(const OString& a, const OString& b)
{
    return a.compareTo(b) < 0;
}
inline bool operator>(const OString& a, const OString& b)
{
    return a.compareTo(b) > 0;
}
inline bool operator<=(const OString& a, const OString& b)
{
    return a.compareTo(b) <= 0;
}
inline bool operator>=(const OString& a, const OString& b)
{
    return a.compareTo(b) >= 0;
}
inline OString operator+(const OString& a, const OString& b)
{
    return a.concat(b);
}

struct OStringHash
{
    std::size_t operator()(const OString& s) const { return std::size_t(sal_uInt32(s.hashCode())); }
};

template <typename C, typename T>
std::basic_ostream<C, T>& operator<<(std::basic_ostream<C, T>& stream, const OString& str)
{
    return stream << str.getStr();
}

} // namespace rtl

template <> struct std::hash<rtl::OString>
{
    std::size_t operator()(const rtl::OString& s) const
    {
        return std::size_t(sal_uInt32(s.hashCode()));
    }
};
