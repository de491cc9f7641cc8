// rtl::OUString: an immutable, reference-counted UTF-16 string.
//
// Its only data member is the pointer to the shared rtl_uString, so an OUString has exactly
// the layout of an rtl_uString* (the component model relies on that).
#pragma once

#include <rtl/string.hxx>
#include <rtl/ustring.h>

#include <cstddef>
#include <cstring>
#include <iosfwd>
#include <string_view> // also declares std::hash, specialised below
#include <type_traits>

namespace rtl
{

class OUString;
// Declared ahead of the class because toUtf8 calls it. The default argument may stand only here,
// not again at the definition below.
OString OUStringToOString(const OUString& rStr, rtl_TextEncoding encoding,
                          sal_uInt32 convertFlags = OUSTRING_TO_OSTRING_CVTFLAGS);

// A thin wrapper over the C functions of rtl/ustring.h. Methods that produce a new string follow
// one pattern: a null pointer p is filled by the C function, and the result takes over that
// reference with SAL_NO_ACQUIRE. The text is not modified in place; assignment and += only make
// pData point to another string, so other OUStrings sharing the old one keep their text.
class OUString
{
public:
    // Must not be null while the object is in use, since the accessors read through it without a
    // test. It is public so that callers can pass it, or its address as an out parameter, to C
    // functions, as rtl::Uri does.
    rtl_uString* pData;

    OUString() : pData(nullptr) { rtl_uString_new(&pData); }
    // Copying adds a reference to the shared string and copies no characters.
    OUString(const OUString& str) : pData(str.pData) { rtl_uString_acquire(pData); }
    OUString(OUString&& str) noexcept : pData(str.pData)
    {
        // The source gives up its reference and gets a new empty string, so it can still be read,
        // assigned and destroyed. It must be null before the call, which would otherwise release
        // the string just taken.
        str.pData = nullptr;
        rtl_uString_new(&str.pData);
    }
    // Adds a reference of its own; the caller still has to release the one it holds. For a string
    // just made by a C function use the SAL_NO_ACQUIRE form below, or one reference is never
    // released.
    OUString(rtl_uString* str) : pData(str) { rtl_uString_acquire(pData); }
    // Takes over the caller's reference.
    OUString(rtl_uString* str, sal_NoAcquire) : pData(str) {}
    // Being explicit, it keeps a single character from turning into a string unnoticed.
    explicit OUString(sal_Unicode value) : pData(nullptr)
    {
        rtl_uString_newFromStr_WithLength(&pData, &value, 1);
    }
    // No length is passed, so the text must end with a 0; use the next constructor for text that
    // does not.
    OUString(const sal_Unicode* value) : pData(nullptr) { rtl_uString_newFromStr(&pData, value); }
    OUString(const sal_Unicode* value, sal_Int32 length) : pData(nullptr)
    {
        rtl_uString_newFromStr_WithLength(&pData, value, length);
    }
    // An ASCII literal, as in OUString("Name"); stops at the first 0.
    template <std::size_t N> OUString(const char (&literal)[N]) : pData(nullptr)
    {
        // N counts the terminating 0, so "Name" has N = 5 and gives 4 characters. Only arrays bind
        // here; a const char* needs createFromAscii or the constructor with an encoding.
        rtl_uString_newFromAscii_WithLength(&pData, literal,
                                            sal_Int32(strnlen(literal, N ? N - 1 : 0)));
    }
    OUString(const char* value, sal_Int32 length, rtl_TextEncoding encoding,
             sal_uInt32 convertFlags = OSTRING_TO_OUSTRING_CVTFLAGS)
        : pData(nullptr)
    {
        rtl_string2UString(&pData, value, length, encoding, convertFlags);
    }
    ~OUString() { rtl_uString_release(pData); }

    OUString& operator=(const OUString& str)
    {
        rtl_uString_assign(&pData, str.pData);
        return *this;
    }
    OUString& operator=(OUString&& str) noexcept
    {
        // The source leaves with this string's former text, which is released when the source is
        // destroyed or assigned again.
        std::swap(pData, str.pData);
        return *this;
    }
    OUString& operator+=(const OUString& str)
    {
        // pData is both out parameter and left operand, so the function has to read it before
        // releasing the old value. Each += makes a new string; for many pieces OUStringBuffer is
        // the better choice.
        rtl_uString_newConcat(&pData, pData, str.pData);
        return *this;
    }

    // Each byte of the ASCII text becomes one character.
    static OUString createFromAscii(const char* value)
    {
        // Must start as null: the function releases the old value of its out parameter, and an
        // uninitialised pointer would be taken for a string.
        rtl_uString* p = nullptr;
        rtl_uString_newFromAscii(&p, value);
        // The new string already carries one reference, which passes to the returned object.
        return OUString(p, SAL_NO_ACQUIRE);
    }
    // Invalid UTF-8 sequences become U+FFFD.
    static OUString fromUtf8(std::string_view utf8)
    {
        return OUString(utf8.data(), sal_Int32(utf8.size()), RTL_TEXTENCODING_UTF8);
    }
    OString toUtf8() const { return OUStringToOString(*this, RTL_TEXTENCODING_UTF8); }

    // Counts UTF-16 code units, not characters as seen: one beyond U+FFFF takes two. Indexes in
    // this class count the same way.
    sal_Int32 getLength() const { return pData->length; }
    bool isEmpty() const { return pData->length == 0; }
    const sal_Unicode* getStr() const { return pData->buffer; }
    const sal_Unicode& operator[](sal_Int32 index) const { return pData->buffer[index]; }
    // The view holds no reference, so it is valid only until this string is destroyed or assigned.
    std::u16string_view view() const
    {
        return std::u16string_view(pData->buffer, std::size_t(pData->length));
    }

    sal_Int32 compareTo(const OUString& str) const
    {
        // The order is by code unit, not by language or code point: U+1F600 starts with 0xD83D and
        // so sorts before U+FF5E.
        return rtl_ustr_compare_WithLength(pData->buffer, pData->length, str.pData->buffer,
                                           str.pData->length);
    }
    sal_Int32 compareToIgnoreAsciiCase(const OUString& str) const
    {
        return rtl_ustr_compareIgnoreAsciiCase_WithLength(pData->buffer, pData->length,
                                                          str.pData->buffer, str.pData->length);
    }
    sal_Int32 compareToAscii(const char* ascii) const
    {
        return rtl_ustr_ascii_compare_WithLength(pData->buffer, pData->length, ascii);
    }
    bool equals(const OUString& str) const
    {
        // Cheapest tests first: a shared buffer is equal at once, and different lengths rule out
        // equality without reading characters.
        return pData == str.pData || (pData->length == str.pData->length && compareTo(str) == 0);
    }
    bool equalsIgnoreAsciiCase(const OUString& str) const
    {
        // ASCII case folding never changes the length, so different lengths settle the answer.
        return pData->length == str.pData->length && compareToIgnoreAsciiCase(str) == 0;
    }
    bool equalsAscii(const char* ascii) const { return compareToAscii(ascii) == 0; }
    bool equalsAsciiL(const char* ascii, sal_Int32 length) const
    {
        // ascii needs no terminating 0. With both lengths the same, a find at position 0 means
        // that the whole texts agree.
        return pData->length == length &&
               rtl_ustr_indexOfAscii_WithLength(pData->buffer, length, ascii, length) == 0;
    }
    bool equalsIgnoreAsciiCaseAscii(const char* ascii) const
    {
        return rtl_ustr_ascii_compareIgnoreAsciiCase_WithLength(pData->buffer, pData->length,
                                                                ascii) == 0;
    }

    // Whether str occurs at fromIndex.
    bool match(const OUString& str, sal_Int32 fromIndex = 0) const
    {
        // The range tests must come before the pointer arithmetic, and subtracting instead of
        // adding the lengths avoids overflow. In "hello", "lo" at 3 is compared because 2 <= 5 -
        // 3; at 4 it fails without reading past the end. An empty str matches at every position,
        // the end included.
        return fromIndex >= 0 && fromIndex <= pData->length &&
               str.pData->length <= pData->length - fromIndex &&
               rtl_ustr_compare_WithLength(pData->buffer + fromIndex, str.pData->length,
                                           str.pData->buffer, str.pData->length) == 0;
    }
    bool matchIgnoreAsciiCase(const OUString& str, sal_Int32 fromIndex = 0) const
    {
        return fromIndex >= 0 && fromIndex <= pData->length &&
               str.pData->length <= pData->length - fromIndex &&
               rtl_ustr_compareIgnoreAsciiCase_WithLength(pData->buffer + fromIndex,
                                                          str.pData->length, str.pData->buffer,
                                                          str.pData->length) == 0;
    }
    // rest, when given, receives what follows the prefix (or precedes the suffix).
    bool startsWith(const OUString& str, OUString* rest = nullptr) const
    {
        bool b = match(str, 0);
        // rest is written only on a match and otherwise keeps its value. It may point to this very
        // string, as copy has finished before the assignment.
        if (b && rest)
            *rest = copy(str.getLength());
        return b;
    }
    bool startsWithIgnoreAsciiCase(const OUString& str, OUString* rest = nullptr) const
    {
        bool b = matchIgnoreAsciiCase(str, 0);
        if (b && rest)
            *rest = copy(str.getLength());
        return b;
    }
    bool endsWith(const OUString& str, OUString* rest = nullptr) const
    {
        // The suffix can start at one place only: for "report.txt" and ".txt" that is 10 - 4 = 6,
        // and rest receives the first 6 characters, "report".
        bool b = str.getLength() <= getLength() && match(str, getLength() - str.getLength());
        if (b && rest)
            *rest = copy(0, getLength() - str.getLength());
        return b;
    }
    bool endsWithIgnoreAsciiCase(const OUString& str, OUString* rest = nullptr) const
    {
        bool b = str.getLength() <= getLength() &&
                 matchIgnoreAsciiCase(str, getLength() - str.getLength());
        if (b && rest)
            *rest = copy(0, getLength() - str.getLength());
        return b;
    }

    sal_Int32 hashCode() const
    {
        return rtl_ustr_hashCode_WithLength(pData->buffer, pData->length);
    }

    // Positions, or -1 when not found.
    sal_Int32 indexOf(sal_Unicode ch, sal_Int32 fromIndex = 0) const
    {
        if (fromIndex < 0)
            fromIndex = 0;
        if (fromIndex >= pData->length)
            return -1;
        // The search sees only the tail, so its answer is shifted back by fromIndex, while -1 must
        // pass unshifted. For 'b' in "abcabc" from 2, the tail "cabc" gives 2 and the result is 4.
        sal_Int32 r = rtl_ustr_indexOfChar_WithLength(pData->buffer + fromIndex,
                                                      pData->length - fromIndex, ch);
        return r < 0 ? r : r + fromIndex;
    }
    sal_Int32 lastIndexOf(sal_Unicode ch) const
    {
        return rtl_ustr_lastIndexOfChar_WithLength(pData->buffer, pData->length, ch);
    }
    // The last occurrence before fromIndex.
    sal_Int32 lastIndexOf(sal_Unicode ch, sal_Int32 fromIndex) const
    {
        // Only the first fromIndex characters are searched, so a match at fromIndex itself does
        // not count: for 'b' in "abcabc", 4 gives 1 and 5 gives 4.
        if (fromIndex > pData->length)
            fromIndex = pData->length;
        return fromIndex <= 0 ? -1
                              : rtl_ustr_lastIndexOfChar_WithLength(pData->buffer, fromIndex, ch);
    }
    sal_Int32 indexOf(const OUString& str, sal_Int32 fromIndex = 0) const
    {
        if (fromIndex < 0)
            fromIndex = 0;
        // Unlike the search for a character, a start equal to the length is let through, and the
        // function then searches an empty tail.
        if (fromIndex > pData->length)
            return -1;
        sal_Int32 r =
            rtl_ustr_indexOfStr_WithLength(pData->buffer + fromIndex, pData->length - fromIndex,
                                           str.pData->buffer, str.pData->length);
        return r < 0 ? r : r + fromIndex;
    }
    sal_Int32 lastIndexOf(const OUString& str) const
    {
        return rtl_ustr_lastIndexOfStr_WithLength(pData->buffer, pData->length, str.pData->buffer,
                                                  str.pData->length);
    }
    // The last occurrence that starts before fromIndex.
    sal_Int32 lastIndexOf(const OUString& str, sal_Int32 fromIndex) const
    {
        if (fromIndex <= 0)
            return -1;
        // A match may start at fromIndex - 1 at the latest, so the searched part ends one str
        // length after that. For "bc" in "abcabc" with fromIndex 4, end is 4 - 1 + 2 = 5; "abcab"
        // is searched and the result is 1. With 5, end is 6 and the result is 4.
        sal_Int32 end = fromIndex - 1 + str.pData->length;
        if (end > pData->length)
            end = pData->length;
        return rtl_ustr_lastIndexOfStr_WithLength(pData->buffer, end, str.pData->buffer,
                                                  str.pData->length);
    }
    // length gives the size of ascii, which needs no terminating 0; fromIndex is handled as in
    // indexOf for strings.
    sal_Int32 indexOfAsciiL(const char* ascii, sal_Int32 length, sal_Int32 fromIndex = 0) const
    {
        if (fromIndex < 0)
            fromIndex = 0;
        if (fromIndex > pData->length)
            return -1;
        sal_Int32 r = rtl_ustr_indexOfAscii_WithLength(pData->buffer + fromIndex,
                                                       pData->length - fromIndex, ascii, length);
        return r < 0 ? r : r + fromIndex;
    }

    // Both clamp to the string.
    OUString copy(sal_Int32 beginIndex) const { return copy(beginIndex, getLength()); }
    // The one-argument form passes the whole length as count and relies on the clamping: on
    // "hello", copy(2) asks for 5 characters and gets "llo".
    OUString copy(sal_Int32 beginIndex, sal_Int32 count) const
    {
        rtl_uString* p = nullptr;
        rtl_uString_newFromSubString(&p, pData, beginIndex, count);
        return OUString(p, SAL_NO_ACQUIRE);
    }
    OUString concat(const OUString& str) const
    {
        rtl_uString* p = nullptr;
        rtl_uString_newConcat(&p, pData, str.pData);
        return OUString(p, SAL_NO_ACQUIRE);
    }
    OUString replace(sal_Unicode oldChar, sal_Unicode newChar) const
    {
        rtl_uString* p = nullptr;
        rtl_uString_newReplace(&p, pData, oldChar, newChar);
        return OUString(p, SAL_NO_ACQUIRE);
    }
    OUString replaceAll(const OUString& from, const OUString& to, sal_Int32 fromIndex = 0) const
    {
        rtl_uString* p = nullptr;
        rtl_uString_newReplaceAll(&p, pData, from.pData->buffer, from.pData->length,
                                  to.pData->buffer, to.pData->length, fromIndex);
        return OUString(p, SAL_NO_ACQUIRE);
    }
    // index: where to start; receives the position replaced, or -1.
    OUString replaceFirst(const OUString& from, const OUString& to,
                          sal_Int32* index = nullptr) const
    {
        rtl_uString* p = nullptr;
        // The function needs a place to read and write the position, so a local stands in when the
        // caller passes no index. To continue after a replacement, move the index past the length
        // of to; otherwise the inserted text can match again.
        sal_Int32 i = index ? *index : 0;
        rtl_uString_newReplaceFirst(&p, pData, from.pData->buffer, from.pData->length,
                                    to.pData->buffer, to.pData->length, &i);
        if (index)
            *index = i;
        return OUString(p, SAL_NO_ACQUIRE);
    }
    OUString toAsciiLowerCase() const
    {
        rtl_uString* p = nullptr;
        rtl_uString_newToAsciiLowerCase(&p, pData);
        return OUString(p, SAL_NO_ACQUIRE);
    }
    OUString toAsciiUpperCase() const
    {
        rtl_uString* p = nullptr;
        rtl_uString_newToAsciiUpperCase(&p, pData);
        return OUString(p, SAL_NO_ACQUIRE);
    }
    OUString trim() const
    {
        rtl_uString* p = nullptr;
        rtl_uString_newTrim(&p, pData);
        return OUString(p, SAL_NO_ACQUIRE);
    }
    // Token `token` counted from index; index receives the start of the next token, or -1
    // after the last one.
    OUString getToken(sal_Int32 token, sal_Unicode cTok, sal_Int32& index) const
    {
        rtl_uString* p = nullptr;
        // The old index goes in by value and the new one comes back. Reading token 0 of "a;b;c"
        // repeatedly from index 0 gives "a" and 2, "b" and 4, then "c" and -1, so a loop must stop
        // once index is negative.
        index = rtl_uString_getToken(&p, pData, token, cTok, index);
        return OUString(p, SAL_NO_ACQUIRE);
    }
    OUString getToken(sal_Int32 token, sal_Unicode cTok) const
    {
        // Counts from the start on each call; to walk through all tokens, the form with an index
        // avoids rescanning.
        sal_Int32 index = 0;
        return getToken(token, cTok, index);
    }

    // Leading digits as far as they go; 0 when there are none or the value overflows.
    sal_Int32 toInt32(sal_Int16 radix = 10) const
    {
        return rtl_ustr_toInt32_WithLength(pData->buffer, pData->length, radix, nullptr);
    }
    sal_Int64 toInt64(sal_Int16 radix = 10) const
    {
        return rtl_ustr_toInt64_WithLength(pData->buffer, pData->length, radix, nullptr);
    }
    double toDouble() const
    {
        return rtl_ustr_toDouble_WithLength(pData->buffer, pData->length, nullptr);
    }
    float toFloat() const { return float(toDouble()); }
    // "true" in any case, or "1".
    bool toBoolean() const { return rtl_ustr_toBoolean_WithLength(pData->buffer, pData->length); }

    bool convertToString(OString* target, rtl_TextEncoding encoding, sal_uInt32 flags) const
    {
        rtl_String* p = nullptr;
        // On failure p is null, so target then gets an empty string instead of that pointer. It is
        // overwritten in both cases, and only the returned value tells an empty text from a
        // failure.
        bool ok = rtl_convertUStringToString(&p, pData->buffer, pData->length, encoding, flags);
        *target = ok ? OString(p, SAL_NO_ACQUIRE) : OString();
        return ok;
    }

    template <typename T,
              std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                                   !std::is_same_v<T, char> && !std::is_same_v<T, char16_t>,
                               int> = 0>
    static OUString number(T n, sal_Int16 radix = 10)
    {
        rtl_uString* p = nullptr;
        // Signed and unsigned types need separate functions: the largest sal_uInt64 would come out
        // as -1 if it went through sal_Int64.
        if constexpr (std::is_signed_v<T>)
            rtl_uString_newFromInt64(&p, sal_Int64(n), radix);
        else
            rtl_uString_newFromUInt64(&p, sal_uInt64(n), radix);
        return OUString(p, SAL_NO_ACQUIRE);
    }
    static OUString number(double d)
    {
        rtl_uString* p = nullptr;
        rtl_uString_newFromDouble(&p, d);
        return OUString(p, SAL_NO_ACQUIRE);
    }
    // Floats have their own overload because widening shows digits the float never had: 0.1f
    // prints as 0.1 here, but as 0.10000000149011612 when treated as a double.
    static OUString number(float f)
    {
        rtl_uString* p = nullptr;
        rtl_uString_newFromFloat(&p, f);
        return OUString(p, SAL_NO_ACQUIRE);
    }
    static OUString boolean(bool b) { return b ? OUString(u"true") : OUString(u"false"); }

    static OUString valueOf(sal_Int32 n, sal_Int16 radix = 10) { return number(n, radix); }
    static OUString valueOf(sal_Int64 n, sal_Int16 radix = 10) { return number(n, radix); }
    static OUString valueOf(double d) { return number(d); }
    static OUString valueOf(float f) { return number(f); }
    static OUString valueOf(bool b) { return boolean(b); }
    // Gives the character itself, not its code; number() does not accept sal_Unicode.
    static OUString valueOf(sal_Unicode c) { return OUString(c); }
};

inline bool operator==(const OUString& a, const OUString& b)
{
    return a.equals(b);
}
inline bool operator!=(const OUString& a, const OUString& b)
{
    return !a.equals(b);
}
// The ordering operators share compareTo, so they agree with == and suit sorted containers, though
// not lists sorted for a reader's language.
inline bool operator<(const OUString& a, const OUString& b)
{
    return a.compareTo(b) < 0;
}
inline bool operator>(const OUString& a, const OUString& b)
{
    return a.compareTo(b) > 0;
}
inline bool operator<=(const OUString& a, const OUString& b)
{
    return a.compareTo(b) <= 0;
}
inline bool operator>=(const OUString& a, const OUString& b)
{
    return a.compareTo(b) >= 0;
}
// Each + makes a complete string: a + b + c first builds a + b and then copies it into the result.
inline OUString operator+(const OUString& a, const OUString& b)
{
    return a.concat(b);
}

inline OString OUStringToOString(const OUString& rStr, rtl_TextEncoding encoding,
                                 sal_uInt32 convertFlags)
{
    return OString(rStr.getStr(), rStr.getLength(), encoding, convertFlags);
}

inline OUString OStringToOUString(const OString& rStr, rtl_TextEncoding encoding,
                                  sal_uInt32 convertFlags = OSTRING_TO_OUSTRING_CVTFLAGS)
{
    // encoding says how the bytes of rStr are to be read; it must be the one they were written in.
    return OUString(rStr.getStr(), rStr.getLength(), encoding, convertFlags);
}

struct OUStringHash
{
    std::size_t operator()(const OUString& s) const
    {
        // The step through sal_uInt32 prevents sign extension where size_t has 64 bits: a hash of
        // -1 becomes 4294967295.
        return std::size_t(sal_uInt32(s.hashCode()));
    }
};

// Prints as UTF-8 (gtest uses this for failure messages).
template <typename C, typename T>
std::basic_ostream<C, T>& operator<<(std::basic_ostream<C, T>& stream, const OUString& str)
{
    // The temporary byte string lives to the end of the full expression, so its pointer is valid
    // while the stream reads it.
    return stream << OUStringToOString(str, RTL_TEXTENCODING_UTF8).getStr();
}

} // namespace rtl

// Lets unordered containers take OUString keys without naming a hasher. It has to stay consistent
// with operator==, which holds because the hash depends only on the characters and the length; it
// returns the same value as OUStringHash.
template <> struct std::hash<rtl::OUString>
{
    std::size_t operator()(const rtl::OUString& s) const
    {
        return std::size_t(sal_uInt32(s.hashCode()));
    }
};
