// One implementation of the reference-counted strings for both character widths.
#pragma once

#include <rtl/alloc.h>
#include <rtl/string.h>
#include <rtl/ustring.h>
#include <osl/interlck.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <string>

namespace syslayer::str
{

// Creates, searches, parses and edits reference-counted strings and growable string buffers, with
// one template body for 8-bit and UTF-16 text. Functions that produce a string first build or
// share the result and then hand it to put, which stores it in the caller's pointer and releases
// the old value; this order lets the target be one of the inputs. Empty results travel as null
// from alloc to put, which swaps in the shared static empty string. The buffer functions write in
// place instead, and the caller keeps their capacity in a separate integer.
template <typename C> struct StrOf;
template <> struct StrOf<char>
{
    using type = rtl_String;
};
template <> struct StrOf<sal_Unicode>
{
    using type = rtl_uString;
};

// C sits inside a nested type here and cannot be deduced from a Str<C>* argument, which is why
// calls such as put<C> name the width. acquire and release take the structure type itself and need
// no such help.
template <typename C> using Str = typename StrOf<C>::type;

template <typename C> struct Static
{
    Str<C> str;
};
// The shared empty strings: static, never counted and never freed.
inline Static<char> g_emptyString = {{SAL_STRING_STATIC_FLAG | 1, 0, {0}}};
inline Static<sal_Unicode> g_emptyUString = {{SAL_STRING_STATIC_FLAG | 1, 0, {0}}};

template <typename C> Str<C>* empty()
{
    if constexpr (sizeof(C) == 1)
        return &g_emptyString.str;
    else
        return &g_emptyUString.str;
}

inline bool isStatic(sal_Int32 refCount)
{
    return (refCount & SAL_STRING_STATIC_FLAG) != 0;
}

// The flag is tested before counting, so threads that copy a shared empty string do not write to
// it. p is read at once and must not be null.
template <typename S> void acquire(S* p)
{
    if (!isStatic(__atomic_load_n(&p->refCount, __ATOMIC_RELAXED)))
        osl_atomic_increment(&p->refCount);
}

template <typename S> void release(S* p)
{
    // Static strings leave before the decrement, so they cannot reach zero and be passed to
    // rtl_freeMemory.
    if (isStatic(__atomic_load_n(&p->refCount, __ATOMIC_RELAXED)))
        return;
    if (osl_atomic_decrement(&p->refCount) == 0)
        rtl_freeMemory(p);
}

// A fresh string with refCount 1 and room for nLen characters; the terminator is set.
template <typename C> Str<C>* alloc(sal_Int32 nLen)
{
    // A zero or negative length yields null, which put turns into the empty string. Code that
    // writes to the result must test for null or know that the length is positive.
    if (nLen <= 0)
        return nullptr;
    // One unit is added for the terminator, in sal_Size so that nLen + 1 cannot overflow. The
    // characters themselves are left for the caller to fill.
    sal_Size bytes = offsetof(Str<C>, buffer) + (sal_Size(nLen) + 1) * sizeof(C);
    auto* p = static_cast<Str<C>*>(rtl_allocateMemory(bytes));
    if (!p)
        throw std::bad_alloc();
    p->refCount = 1;
    p->length = nLen;
    p->buffer[nLen] = 0;
    return p;
}

template <typename C> Str<C>* allocZero(sal_Int32 nLen)
{
    Str<C>* p = alloc<C>(nLen);
    if (p)
        std::memset(p->buffer, 0, sizeof(C) * sal_Size(nLen));
    return p;
}

// Puts p (owned, may be null for "empty") into *pp, releasing the old value.
template <typename C> void put(Str<C>** pp, Str<C>* p)
{
    // The old value is released last. When p is that same string, the caller's acquire has raised
    // its count from 1 to 2, and the release brings it back to 1 instead of freeing it.
    Str<C>* old = *pp;
    if (!p)
    {
        p = empty<C>();
    }
    *pp = p;
    if (old)
        release(old);
}

template <typename C> Str<C>* fromArray(const C* s, sal_Int32 n)
{
    Str<C>* p = alloc<C>(n);
    if (p)
        std::memcpy(p->buffer, s, sizeof(C) * sal_Size(n));
    return p;
}

template <typename C> sal_Int32 length(const C* s)
{
    if (!s)
        return 0;
    const C* e = s;
    while (*e)
        ++e;
    return sal_Int32(e - s);
}

// The unsigned cast matters where char is signed: byte 0xE9 would otherwise widen to 0xFFFFFFE9
// and fail range tests and comparisons with UTF-16 text.
template <typename C> inline sal_uInt32 unit(C c)
{
    if constexpr (sizeof(C) == 1)
        return static_cast<unsigned char>(c);
    else
        return static_cast<sal_uInt16>(c);
}

inline sal_uInt32 asciiLower(sal_uInt32 c)
{
    return (c >= 'A' && c <= 'Z') ? c + 32 : c;
}
inline sal_uInt32 asciiUpper(sal_uInt32 c)
{
    return (c >= 'a' && c <= 'z') ? c - 32 : c;
}

// Compares unit values, without regard to locale; the widths may differ. When the common part is
// equal the shorter text is less, so "ab" against "abc" gives -1. ignoreCase folds A to Z only.
template <typename A, typename B>
sal_Int32 compare(const A* a, sal_Int32 na, const B* b, sal_Int32 nb, bool ignoreCase)
{
    sal_Int32 n = std::min(na, nb);
    for (sal_Int32 i = 0; i < n; ++i)
    {
        sal_uInt32 ca = unit(a[i]), cb = unit(b[i]);
        if (ignoreCase)
        {
            ca = asciiLower(ca);
            cb = asciiLower(cb);
        }
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return na == nb ? 0 : (na < nb ? -1 : 1);
}

template <typename C> sal_Int32 hashCode(const C* s, sal_Int32 n)
{
    // Java's string hash: stable across runs and processes.
    sal_uInt32 h = 0;
    // Unsigned arithmetic lets the hash wrap, where signed overflow would be undefined. "ab" gives
    // 31 * 97 + 98 = 3105.
    for (sal_Int32 i = 0; i < n; ++i)
        h = 31 * h + unit(s[i]);
    return static_cast<sal_Int32>(h);
}

template <typename C> sal_Int32 indexOfChar(const C* s, sal_Int32 n, C c)
{
    for (sal_Int32 i = 0; i < n; ++i)
        if (s[i] == c)
            return i;
    return -1;
}

template <typename C> sal_Int32 lastIndexOfChar(const C* s, sal_Int32 n, C c)
{
    for (sal_Int32 i = n - 1; i >= 0; --i)
        if (s[i] == c)
            return i;
    return -1;
}

// Checks no bounds: the caller must make sure that nSub units remain in s.
template <typename C, typename D> bool matchAt(const C* s, const D* sub, sal_Int32 nSub)
{
    for (sal_Int32 j = 0; j < nSub; ++j)
        if (unit(s[j]) != unit(sub[j]))
            return false;
    return true;
}

// An empty sub-string is found at once.
template <typename C, typename D>
sal_Int32 indexOfStr(const C* s, sal_Int32 n, const D* sub, sal_Int32 nSub)
{
    if (nSub < 0 || nSub > n)
        return nSub == 0 ? 0 : -1;
    for (sal_Int32 i = 0; i + nSub <= n; ++i)
        if (matchAt(s + i, sub, nSub))
            return i;
    return -1;
}

// An empty sub-string is found at the end: with n = 3 and nSub = 0 the loop starts at i = 3 and
// returns 3, where indexOfStr returns 0.
template <typename C, typename D>
sal_Int32 lastIndexOfStr(const C* s, sal_Int32 n, const D* sub, sal_Int32 nSub)
{
    if (nSub < 0 || nSub > n)
        return -1;
    for (sal_Int32 i = n - nSub; i >= 0; --i)
        if (matchAt(s + i, sub, nSub))
            return i;
    return -1;
}

inline bool isSpace(sal_uInt32 c)
{
    return c == ' ' || (c >= 0x09 && c <= 0x0D);
}

inline int digitValue(sal_uInt32 c)
{
    if (c >= '0' && c <= '9')
        return int(c - '0');
    if (c >= 'a' && c <= 'z')
        return int(c - 'a' + 10);
    if (c >= 'A' && c <= 'Z')
        return int(c - 'A' + 10);
    // Greater than the largest radix, 36, so the test d >= radix in toInt stops at non-digits and
    // at digits too high for the radix alike.
    return 99;
}

// Takes leading spaces, a sign and digits up to the first character that is none. "12x" yields 12
// with *pOk false, since ok demands the whole text; no digits or an overflow yield 0. A radix
// outside 2 to 36 counts as 10.
template <typename T, typename C> T toInt(const C* s, sal_Int32 n, sal_Int16 radix, sal_Bool* pOk)
{
    if (radix < 2 || radix > 36)
        radix = 10;
    sal_Int32 i = 0;
    while (i < n && isSpace(unit(s[i])))
        ++i;
    bool neg = false;
    if (i < n && (s[i] == C('-') || s[i] == C('+')))
    {
        neg = s[i] == C('-');
        ++i;
    }
    using U = std::make_unsigned_t<T>;
    const U limit =
        neg ? U(U(std::numeric_limits<T>::max()) + 1) : U(std::numeric_limits<T>::max());
    U value = 0;
    sal_Int32 start = i;
    bool overflow = false;
    for (; i < n; ++i)
    {
        int d = digitValue(unit(s[i]));
        if (d >= radix)
            break;
        // Tested before multiplying, so value cannot wrap. For a positive 32-bit signed number
        // with value 214748364, digit 7 gives (2147483647 - 7) / 10 = 214748364 and passes, while
        // digit 8 gives 214748363 and is an overflow.
        if (value > (limit - U(d)) / U(radix))
            overflow = true;
        else
            value = value * U(radix) + U(d);
    }
    bool ok = i > start && i == n && !overflow;
    if (pOk)
        *pOk = ok;
    if (i == start || overflow)
        return 0;
    // Negated as unsigned, because the magnitude of the smallest number, 2147483648 for 32 bits,
    // does not fit the signed type.
    return neg ? T(U(0) - value) : T(value);
}

// Copies the ASCII part into a narrow string for from_chars, which ignores the locale. "1.5x"
// gives 1.5 with *pOk false, and trailing spaces clear *pOk too.
template <typename C> double toDouble(const C* s, sal_Int32 n, sal_Bool* pOk)
{
    std::string a;
    a.reserve(sal_Size(n));
    sal_Int32 i = 0;
    while (i < n && isSpace(unit(s[i])))
        ++i;
    for (; i < n; ++i)
    {
        sal_uInt32 c = unit(s[i]);
        if (c >= 128 || c == 0)
            break;
        a.push_back(char(c));
    }
    const char* b = a.c_str();
    const char* p = b;
    // from_chars does not accept a leading plus sign.
    if (*p == '+')
        ++p;
    double d = 0;
    auto res = std::from_chars(p, b + a.size(), d);
    bool ok = res.ec == std::errc() && res.ptr == b + a.size() && i == n && !a.empty();
    // from_chars leaves d unchanged when the number is out of range; strtod supplies the value
    // instead, such as infinity for "1e999".
    if (res.ec == std::errc::result_out_of_range)
    {
        d = std::strtod(p, nullptr);
    }
    else if (res.ec != std::errc())
    {
        d = 0;
    }
    if (pOk)
        *pOk = ok;
    return d;
}

template <typename C> bool toBoolean(const C* s, sal_Int32 n)
{
    static const char t[] = "true";
    if (n == 1 && s[0] == C('1'))
        return true;
    return compare(s, n, t, 4, true) == 0;
}

template <typename C> Str<C>* fromAsciiBytes(const char* s, sal_Int32 n)
{
    Str<C>* p = alloc<C>(n);
    // Going through unsigned char turns byte 0xE9 into U+00E9 and not U+FFE9. For n <= 0 p is null
    // and the loop does not run.
    for (sal_Int32 i = 0; i < n; ++i)
        p->buffer[i] = C(static_cast<unsigned char>(s[i]));
    return p;
}

template <typename C> Str<C>* concat(const C* a, sal_Int32 na, const C* b, sal_Int32 nb)
{
    Str<C>* p = alloc<C>(na + nb);
    if (p)
    {
        std::memcpy(p->buffer, a, sizeof(C) * sal_Size(na));
        std::memcpy(p->buffer + na, b, sizeof(C) * sal_Size(nb));
    }
    return p;
}

// When one side is empty the other is shared, not copied. With r null or empty, l must not be
// null, since acquire reads it.
template <typename C> void newConcat(Str<C>** pp, Str<C>* l, Str<C>* r)
{
    if (!r || r->length == 0)
    {
        acquire(l);
        put<C>(pp, l);
    }
    else if (!l || l->length == 0)
    {
        acquire(r);
        put<C>(pp, r);
    }
    else
    {
        put<C>(pp, concat<C>(l->buffer, l->length, r->buffer, r->length));
    }
}

// begin is clamped, and a negative or too large count means up to the end: "hello" with begin 3
// and count 10 gives "lo". The whole string is shared by raising its count, which needs the
// const_cast.
template <typename C> void newSub(Str<C>** pp, const Str<C>* from, sal_Int32 begin, sal_Int32 count)
{
    sal_Int32 len = from->length;
    begin = std::clamp(begin, sal_Int32(0), len);
    if (count < 0 || count > len - begin)
        count = len - begin;
    if (begin == 0 && count == len)
    {
        Str<C>* f = const_cast<Str<C>*>(from);
        acquire(f);
        put<C>(pp, f);
        return;
    }
    put<C>(pp, fromArray<C>(from->buffer + begin, count));
}

template <typename C> void newReplaceChar(Str<C>** pp, Str<C>* s, C cOld, C cNew)
{
    // Sharing s here also covers the empty string, for which fromArray below would return null.
    if (indexOfChar(s->buffer, s->length, cOld) < 0)
    {
        acquire(s);
        put<C>(pp, s);
        return;
    }
    Str<C>* p = fromArray<C>(s->buffer, s->length);
    for (sal_Int32 i = 0; i < p->length; ++i)
        if (p->buffer[i] == cOld)
            p->buffer[i] = cNew;
    put<C>(pp, p);
}

// Searches the source and not the output, so inserted text is not replaced again: "aaa" with "aa"
// replaced by "b" gives "ba". Text before from is kept, and an empty pOld changes nothing.
template <typename C, typename D>
void newReplaceAll(Str<C>** pp, Str<C>* s, const D* pOld, sal_Int32 nOld, const D* pNew,
                   sal_Int32 nNew, sal_Int32 from)
{
    from = std::clamp(from, sal_Int32(0), s->length);
    std::basic_string<C> out;
    bool changed = false;
    sal_Int32 pos = from;
    if (nOld > 0)
    {
        out.assign(s->buffer, sal_Size(from));
        for (;;)
        {
            sal_Int32 i = indexOfStr(s->buffer + pos, s->length - pos, pOld, nOld);
            if (i < 0)
                break;
            out.append(s->buffer + pos, sal_Size(i));
            for (sal_Int32 k = 0; k < nNew; ++k)
                out.push_back(C(unit(pNew[k])));
            pos += i + nOld;
            changed = true;
        }
    }
    if (!changed)
    {
        acquire(s);
        put<C>(pp, s);
        return;
    }
    out.append(s->buffer + pos, sal_Size(s->length - pos));
    put<C>(pp, fromArray<C>(out.data(), sal_Int32(out.size())));
}

// *pIndex brings in where the search starts and takes back where the replacement was made, or -1;
// a null pIndex searches from 0.
template <typename C, typename D>
void newReplaceFirst(Str<C>** pp, Str<C>* s, const D* pOld, sal_Int32 nOld, const D* pNew,
                     sal_Int32 nNew, sal_Int32* pIndex)
{
    sal_Int32 from = std::clamp(pIndex ? *pIndex : 0, sal_Int32(0), s->length);
    sal_Int32 i = nOld > 0 ? indexOfStr(s->buffer + from, s->length - from, pOld, nOld) : -1;
    if (i < 0)
    {
        if (pIndex)
            *pIndex = -1;
        acquire(s);
        put<C>(pp, s);
        return;
    }
    // indexOfStr counted from the start of the search; from here on i counts from the start of the
    // string.
    i += from;
    if (pIndex)
        *pIndex = i;
    std::basic_string<C> out(s->buffer, sal_Size(i));
    for (sal_Int32 k = 0; k < nNew; ++k)
        out.push_back(C(unit(pNew[k])));
    out.append(s->buffer + i + nOld, sal_Size(s->length - i - nOld));
    put<C>(pp, fromArray<C>(out.data(), sal_Int32(out.size())));
}

// Copies s at the first character that changes, so text already in the wanted case is shared.
template <typename C> void newCase(Str<C>** pp, Str<C>* s, bool upper)
{
    Str<C>* p = nullptr;
    for (sal_Int32 i = 0; i < s->length; ++i)
    {
        sal_uInt32 c = unit(s->buffer[i]);
        sal_uInt32 m = upper ? asciiUpper(c) : asciiLower(c);
        if (m != c)
        {
            if (!p)
                p = fromArray<C>(s->buffer, s->length);
            p->buffer[i] = C(m);
        }
    }
    if (!p)
    {
        acquire(s);
        p = s;
    }
    put<C>(pp, p);
}

template <typename C> void newTrim(Str<C>** pp, Str<C>* s)
{
    sal_Int32 b = 0, e = s->length;
    // Control characters count as blank too, while bytes from 0x80 up do not, since unit makes
    // them positive.
    while (b < e && unit(s->buffer[b]) <= ' ')
        ++b;
    while (e > b && unit(s->buffer[e - 1]) <= ' ')
        --e;
    newSub<C>(pp, s, b, e - b);
}

// Returns the index to pass for the next token, or -1 after the last. For "a;b;c" with nToken 1
// and nIndex 0, pos moves to 2, "b" is stored and 4 is returned; nToken 0 from 4 then stores "c"
// and returns -1.
template <typename C>
sal_Int32 getToken(Str<C>** pp, Str<C>* s, sal_Int32 nToken, C cTok, sal_Int32 nIndex)
{
    const sal_Int32 len = s->length;
    // nIndex equal to the length is allowed: for "a;" the first call returns 2, and the next one
    // yields the empty last token.
    if (nIndex < 0 || nIndex > len || nToken < 0)
    {
        put<C>(pp, nullptr);
        return -1;
    }
    sal_Int32 pos = nIndex;
    for (; nToken > 0; --nToken)
    {
        sal_Int32 i = indexOfChar(s->buffer + pos, len - pos, cTok);
        if (i < 0)
        {
            put<C>(pp, nullptr);
            return -1;
        }
        pos += i + 1;
    }
    sal_Int32 i = indexOfChar(s->buffer + pos, len - pos, cTok);
    if (i < 0)
    {
        newSub<C>(pp, s, pos, len - pos);
        return -1;
    }
    newSub<C>(pp, s, pos, i);
    return pos + i + 1;
}

inline std::string intToText(sal_uInt64 n, bool neg, sal_Int16 radix)
{
    if (radix < 2 || radix > 36)
        radix = 10;
    // Holds the 64 binary digits of the largest number; the sign is added later in the string.
    char buf[72];
    auto res = std::to_chars(buf, buf + sizeof buf, n, radix);
    std::string s(buf, res.ptr);
    if (neg)
        s.insert(s.begin(), '-');
    return s;
}

template <typename F> std::string doubleToText(F d)
{
    if (std::isnan(d))
        return "NaN";
    if (std::isinf(d))
        return d < 0 ? "-Infinity" : "Infinity";
    char buf[64];
    // Shortest round-trip form; plain notation for everyday magnitudes.
    double a = std::fabs(d);
    std::to_chars_result res;
    // Left to itself, to_chars takes the shorter notation and would write 100000 as "1e+05".
    // Outside this range it decides, so 1e20 becomes "1e+20".
    if (a == 0 || (a >= 1e-7 && a < 1e15))
        res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
    else
        res = std::to_chars(buf, buf + sizeof buf, d);
    std::string s(buf, res.ptr);
    if (s == "-0")
        s = "0";
    return s;
}

template <typename C> Str<C>* fromText(const std::string& s)
{
    return fromAsciiBytes<C>(s.data(), sal_Int32(s.size()));
}

// Buffers

inline sal_Int32 grow(sal_Int32 cap, sal_Int32 need)
{
    // Doubling keeps repeated appends cheap: cap 16 grows to 34 for need 17, and to 50 for need
    // 50. It is done in 64 bits so that it cannot overflow.
    sal_Int64 n = std::max<sal_Int64>(sal_Int64(cap) * 2 + 2, need);
    if (n > SAL_MAX_INT32 / 4)
        n = std::max<sal_Int64>(need, SAL_MAX_INT32 / 4);
    return sal_Int32(n);
}

// A buffer string of capacity cap holding the first len characters of s.
template <typename C> Str<C>* bufferAlloc(sal_Int32 cap, const C* s, sal_Int32 len)
{
    // cap must be at least len. The zeroed memory supplies the terminator. Unlike alloc, a length
    // of 0 still gets its own block, because buffers are written in place.
    sal_Size bytes = offsetof(Str<C>, buffer) + (sal_Size(cap) + 1) * sizeof(C);
    auto* p = static_cast<Str<C>*>(rtl_allocateZeroMemory(bytes));
    if (!p)
        throw std::bad_alloc();
    p->refCount = 1;
    p->length = len;
    if (len)
        std::memcpy(p->buffer, s, sizeof(C) * sal_Size(len));
    return p;
}

// The capacity is not reported back; the caller must record it as len + 16.
template <typename C> void bufferNewFromStr(Str<C>** pp, const C* s, sal_Int32 len)
{
    put<C>(pp, bufferAlloc<C>(len + 16, s, len));
}

template <typename C> sal_Int32 bufferNewFromBuffer(Str<C>** pp, sal_Int32 cap, Str<C>* s)
{
    sal_Int32 newCap = std::max(cap, s->length + 16);
    put<C>(pp, bufferAlloc<C>(newCap, s->buffer, s->length));
    return newCap;
}

// After growth *pp is a new block, so pointers into the old one must be fetched again.
template <typename C> void bufferEnsure(Str<C>** pp, sal_Int32* cap, sal_Int32 minCap)
{
    if (minCap <= *cap)
        return;
    sal_Int32 newCap = grow(*cap, minCap);
    Str<C>* old = *pp;
    Str<C>* p = bufferAlloc<C>(newCap, old->buffer, old->length);
    *cap = newCap;
    put<C>(pp, p);
}

// A null s inserts n zero units. The text is changed in place, so the buffer must not be shared
// with another holder.
template <typename C>
void bufferInsert(Str<C>** pp, sal_Int32* cap, sal_Int32 off, const C* s, sal_Int32 n)
{
    if (n <= 0)
        return;
    Str<C>* cur = *pp;
    off = std::clamp(off, sal_Int32(0), cur->length);
    std::basic_string<C> own;
    // The copy is needed even without growth, as moving the tail would shift the source text.
    if (s && s >= cur->buffer && s <= cur->buffer + *cap)
    {
        // The source lies inside this buffer, which may move.
        own.assign(s, sal_Size(n));
        s = own.data();
    }
    bufferEnsure<C>(pp, cap, cur->length + n);
    cur = *pp;
    // Opens the gap: for "abcd" with off 1 and n 2, "bcd" moves from 1 to 3. The terminator is not
    // moved but set anew at the end.
    std::memmove(cur->buffer + off + n, cur->buffer + off, sizeof(C) * sal_Size(cur->length - off));
    if (s)
        std::memmove(cur->buffer + off, s, sizeof(C) * sal_Size(n));
    else
        std::memset(cur->buffer + off, 0, sizeof(C) * sal_Size(n));
    cur->length += n;
    cur->buffer[cur->length] = 0;
}

template <typename C> void bufferRemove(Str<C>** pp, sal_Int32 start, sal_Int32 n)
{
    Str<C>* cur = *pp;
    start = std::clamp(start, sal_Int32(0), cur->length);
    n = std::clamp(n, sal_Int32(0), cur->length - start);
    if (n == 0)
        return;
    std::memmove(cur->buffer + start, cur->buffer + start + n,
                 sizeof(C) * sal_Size(cur->length - start - n));
    cur->length -= n;
    cur->buffer[cur->length] = 0;
}

} // namespace syslayer::str
