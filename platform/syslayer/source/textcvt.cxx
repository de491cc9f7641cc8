// Converters between encoded bytes and UTF-16, with a context carried from call to call.
//
// UTF-8, UTF-16LE, UTF-32LE and the symbol encoding are converted here; single-byte encodings
// through a table built once from iconv (or a built-in table where iconv lacks one); multi-byte
// encodings through iconv, one character at a time so that consumed counts stay exact.
#include "encodings.hxx"

#include <rtl/textcvt.h>

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

using syslayer::enc::Info;
using syslayer::enc::Kind;

namespace
{

// Converts text between byte encodings and UTF-16, and looks encodings up by charset name or
// Windows code page. getConverter hands out one shared, permanent Converter per encoding, while
// the state of a running conversion lives in a Context that the caller passes from call to call.
// Toward UTF-16, decodeOne takes one character or problem at a time off the input, and the flags
// decide what a problem becomes. Toward bytes, ToText reads code points and encodes them, with
// fallbacks for characters the encoding lacks. Both directions report what they consumed, so a
// caller can go on after a short buffer.
constexpr sal_uInt32 NO_CODE_POINT = 0xFFFFFFFF;
constexpr sal_Unicode DEFAULT_CHAR = 0xFFFD;
constexpr sal_Unicode PRIVATE_BASE = 0xF100; // undefined byte b maps to U+F100 + b
const iconv_t NO_ICONV = reinterpret_cast<iconv_t>(-1);

// Filled in under the lock of getConverter and read without a lock afterwards, so it must not
// change once it is in the cache. The two tables are filled for SingleByte; for other kinds they
// stay zeroed or empty.
struct Converter
{
    const Info* info;
    sal_uInt32 toUni[256]; // SingleByte: code point per byte, NO_CODE_POINT when undefined
    std::unordered_map<sal_uInt32, unsigned char> fromUni;
};

// What one conversion carries from call to call. cd is opened by the first call that needs it, for
// that call's direction and encoding, and then reused, so a context must stay with one direction
// and one converter.
struct Context
{
    unsigned char pending[8]; // bytes of a sequence that the source ended inside
    sal_Size nPending = 0;
    sal_Unicode highSurrogate = 0; // text -> bytes: a high surrogate the source ended on
    // text -> bytes: bytes of a stateful encoding that a full destination could not take; the
    // encoder's state has moved past them, so they come first in the next call
    std::string pendingOut;
    iconv_t cd = NO_ICONV; // state of a stateful multi-byte encoding
    ~Context()
    {
        if (cd != NO_ICONV)
            iconv_close(cd);
    }
};

// One converter object per encoding for the life of the process: creation is cheap afterwards.
Converter* getConverter(rtl_TextEncoding e)
{
    // Never destroyed (and so reachable to the end): static destructors elsewhere may convert.
    static std::mutex& lock = *new std::mutex;
    // A null entry records an encoding that iconv could not open, so later calls fail without
    // trying again.
    static auto& cache = *new std::unordered_map<rtl_TextEncoding, Converter*>;
    const Info* info = syslayer::enc::find(e);
    if (!info)
        return nullptr;
    // Held while the tables are built, so two threads that ask for the same encoding at once get
    // the same object.
    std::lock_guard<std::mutex> g(lock);
    auto it = cache.find(info->encoding);
    if (it != cache.end())
        return it->second;
    Converter* c = nullptr;
    if (info->kind == Kind::SingleByte)
    {
        c = new Converter{info, {}, {}};
        // The built-in table covers the bytes from 0x80 up and marks a gap with 0xFFFF; the lower
        // half is taken as ASCII.
        if (const char16_t* high = syslayer::enc::builtinHighHalf(info->iconvName))
        {
            for (unsigned b = 0; b < 256; ++b)
                c->toUni[b] =
                    b < 0x80 ? b : (high[b - 0x80] == 0xFFFF ? NO_CODE_POINT : high[b - 0x80]);
        }
        else
        {
            iconv_t cd = iconv_open("UTF-32LE", info->iconvName);
            if (cd == NO_ICONV)
            {
                delete c;
                cache[info->encoding] = nullptr;
                return nullptr;
            }
            for (unsigned b = 0; b < 256; ++b)
            {
                // A following space makes encodings that wait for combining marks (CP1258)
                // give the byte's own character.
                char in[2] = {char(b), ' '};
                sal_uInt32 out[2] = {0, 0};
                char* pin = in;
                char* pout = reinterpret_cast<char*>(out);
                size_t nin = 2, nout = 8;
                // Clears what the previous byte may have left behind in the decoder, for instance
                // after a failed conversion.
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
                size_t r = iconv(cd, &pin, &nin, &pout, &nout);
                // A call without input makes the decoder give out a character it still holds back.
                if (r != size_t(-1))
                    iconv(cd, nullptr, nullptr, &pout, &nout);
                // The byte counts as defined when exactly two code points came out and the second
                // is the space. Byte 0xE9 in ISO 8859-1 leaves out = {0xE9, 0x20} and nout = 0.
                c->toUni[b] =
                    (r == size_t(-1) || nout != 0 || out[1] != ' ') ? NO_CODE_POINT : out[0];
            }
            iconv_close(cd);
        }
        // Runs downwards so that, when two bytes share a code point, the lower byte is stored last
        // and is the one used on the way back.
        for (unsigned b = 256; b-- > 0;)
            if (c->toUni[b] != NO_CODE_POINT)
                c->fromUni[c->toUni[b]] = static_cast<unsigned char>(b);
    }
    else if (info->kind == Kind::MultiByte)
    {
        // Opened just to learn whether iconv knows the encoding. A descriptor holds shift state,
        // so conversions open their own and do not share one through the converter.
        iconv_t cd = iconv_open("UTF-32LE", info->iconvName);
        if (cd == NO_ICONV)
        {
            cache[info->encoding] = nullptr;
            return nullptr;
        }
        iconv_close(cd);
        c = new Converter{info, {}, {}};
    }
    else
    {
        c = new Converter{info, {}, {}};
    }
    cache[info->encoding] = c;
    return c;
}

// Undefined is a single byte without a character, MbUndefined a byte pair without one. Shift
// stands for bytes that change the decoder's state and yield no character.
enum class Res
{
    Ok,
    Incomplete,
    Invalid,
    Undefined,
    MbUndefined,
    Shift
};

// cp has a meaning with Ok only. For Incomplete, len is the whole rest of the input, which the
// caller may put aside.
struct Decoded
{
    Res res;
    sal_uInt32 cp;
    sal_Size len; // bytes taken (or to skip)
};

// s must hold at least one byte. The lead byte gives its low bits and the number of bytes to
// follow, and each of those adds six bits: E2 82 AC goes through 0x2 and 0x82 to 0x20AC.
Decoded decodeUtf8(const unsigned char* s, sal_Size n)
{
    unsigned char b = s[0];
    if (b < 0x80)
        return {Res::Ok, b, 1};
    sal_Size need;
    sal_uInt32 cp, min;
    if (b >= 0xC2 && b <= 0xDF)
    {
        need = 1, cp = b & 0x1F, min = 0x80;
    }
    else if (b >= 0xE0 && b <= 0xEF)
    {
        need = 2, cp = b & 0x0F, min = 0x800;
    }
    else if (b >= 0xF0 && b <= 0xF4)
    {
        need = 3, cp = b & 0x07, min = 0x10000;
    }
    else
    {
        // Reached by stray continuation bytes, by C0 and C1, which could only start overlong
        // forms, and by F5 and above.
        return {Res::Invalid, 0, 1};
    }
    for (sal_Size i = 1; i <= need; ++i)
    {
        if (i >= n)
            return {Res::Incomplete, 0, n};
        // The byte that does not fit is left out of the length, as it may start a character: E2 82
        // 41 is a problem of two bytes followed by "A".
        if ((s[i] & 0xC0) != 0x80)
            return {Res::Invalid, 0, i};
        cp = (cp << 6) | (s[i] & 0x3F);
        // Reject overlong forms, surrogates and values past U+10FFFF as early as they show.
        if (i == 1 && need >= 2)
        {
            // Zeros for the missing bits give the lowest code point that can still result. ED A0
            // gives 0x360 << 6 = 0xD800, a surrogate, and F4 90 gives 0x110 << 12 = 0x110000. Such
            // input is Invalid at once and does not wait as Incomplete for more bytes.
            sal_uInt32 partial = cp << (6 * (need - 1));
            if (partial < min || (partial >= 0xD800 && partial <= 0xDFFF) || partial > 0x10FFFF)
                return {Res::Invalid, 0, 1};
        }
    }
    return {Res::Ok, cp, need + 1};
}

Decoded decodeUtf16(const unsigned char* s, sal_Size n)
{
    if (n < 2)
        return {Res::Incomplete, 0, n};
    sal_uInt32 u = s[0] | (sal_uInt32(s[1]) << 8);
    if (u >= 0xDC00 && u <= 0xDFFF)
        return {Res::Invalid, 0, 2};
    if (u < 0xD800 || u > 0xDBFF)
        return {Res::Ok, u, 2};
    if (n < 4)
        return {Res::Incomplete, 0, n};
    sal_uInt32 l = s[2] | (sal_uInt32(s[3]) << 8);
    // Drops the high surrogate alone; the unit after it is decoded on its own next time.
    if (l < 0xDC00 || l > 0xDFFF)
        return {Res::Invalid, 0, 2};
    // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    return {Res::Ok, 0x10000 + ((u - 0xD800) << 10) + (l - 0xDC00), 4};
}

Decoded decodeUtf32(const unsigned char* s, sal_Size n)
{
    if (n < 4)
        return {Res::Incomplete, 0, n};
    sal_uInt32 u =
        s[0] | (sal_uInt32(s[1]) << 8) | (sal_uInt32(s[2]) << 16) | (sal_uInt32(s[3]) << 24);
    // A bad value is skipped as four bytes, which keeps the following units aligned.
    if (u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF))
        return {Res::Invalid, 0, 4};
    return {Res::Ok, u, 4};
}

// The output has room for one code point, so iconv stops after a character even when more input
// follows, and the input left over shows how many bytes it took.
Decoded decodeIconv(iconv_t cd, const unsigned char* s, sal_Size n)
{
    sal_uInt32 out = 0;
    char* pin = reinterpret_cast<char*>(const_cast<unsigned char*>(s));
    char* pout = reinterpret_cast<char*>(&out);
    size_t nin = n, nout = 4;
    size_t r = iconv(cd, &pin, &nin, &pout, &nout);
    sal_Size taken = n - nin;
    // Tested before r, because a full output with E2BIG is the normal outcome when more text
    // follows.
    if (nout == 0)
        return {Res::Ok, out, taken};
    if (taken > 0 && (r != size_t(-1) || errno == E2BIG))
        return {Res::Shift, 0, taken}; // consumed a shift sequence without a character
    if (r != size_t(-1))
        return {Res::Invalid, 0, 1};
    // iconv reports EINVAL when the input ends inside a sequence.
    if (errno == EINVAL)
        return {Res::Incomplete, 0, n};
    // A lead byte followed by a byte that could continue it is an undefined pair; anything
    // else is invalid.
    if (s[0] >= 0x80 && n >= 2 && s[1] >= 0x40)
        return {Res::MbUndefined, 0, 2};
    return {Res::Invalid, 0, 1};
}

// iconv_open takes the target encoding first. UTF-32LE names its byte order and so carries no byte
// order mark: a character is exactly four bytes.
iconv_t openIconv(const Info* info, bool toUnicode)
{
    return toUnicode ? iconv_open("UTF-32LE", info->iconvName)
                     : iconv_open(info->iconvName, "UTF-32LE");
}

// One character (or problem) decoded from the front of s.
Decoded decodeOne(const Converter& rConv, iconv_t cd, const unsigned char* s, sal_Size n)
{
    // n must be at least 1, since several kinds read s[0] unchecked. cd is used for MultiByte
    // alone.
    switch (rConv.info->kind)
    {
    case Kind::Utf8:
        return decodeUtf8(s, n);
    case Kind::Utf16LE:
        return decodeUtf16(s, n);
    case Kind::Utf32LE:
        return decodeUtf32(s, n);
    case Kind::Symbol:
        return {Res::Ok, 0xF000u + s[0], 1};
    case Kind::SingleByte:
        return rConv.toUni[s[0]] == NO_CODE_POINT ? Decoded{Res::Undefined, 0, 1}
                                                  : Decoded{Res::Ok, rConv.toUni[s[0]], 1};
    case Kind::MultiByte:
        break;
    }
    // If iconv could not be opened, each byte becomes a problem of length 1 and the flags decide
    // what happens to it.
    return cd == NO_ICONV ? Decoded{Res::Invalid, 0, 1} : decodeIconv(cd, s, n);
}

// What the flags make of a problem in bytes to text.
enum class Treatment
{
    Ignore,  // skipped
    Default, // the default character
    Private, // each byte as its private-use character, for the way back
    Error,   // the conversion stops
};

// The treatment the flag field of the problem's kind asks for, and the info bit it reports.
Treatment treatmentOf(Res eRes, sal_uInt32 nFlags, sal_uInt32& rBit)
{
    // Each kind of problem has its own field in nFlags, shifted down here to a small number. 2
    // means Ignore in all of them, but 3 means Private for Undefined and Default for the others,
    // while Undefined has its Default at 4. What is left over means Error.
    sal_uInt32 act;
    bool defaultHere;
    if (eRes == Res::Undefined)
    {
        act = nFlags & RTL_TEXTTOUNICODE_FLAGS_UNDEFINED_MASK;
        rBit = RTL_TEXTTOUNICODE_INFO_UNDEFINED;
        defaultHere = act == 4;
    }
    else if (eRes == Res::MbUndefined)
    {
        act = (nFlags & RTL_TEXTTOUNICODE_FLAGS_MBUNDEFINED_MASK) >> 4;
        rBit = RTL_TEXTTOUNICODE_INFO_MBUNDEFINED;
        defaultHere = act == 3;
    }
    else
    {
        act = (nFlags & RTL_TEXTTOUNICODE_FLAGS_INVALID_MASK) >> 8;
        rBit = RTL_TEXTTOUNICODE_INFO_INVALID;
        defaultHere = act == 3;
    }
    if (act == 2)
        return Treatment::Ignore;
    if (defaultHere)
        return Treatment::Default;
    if (eRes == Res::Undefined && act == 3)
        return Treatment::Private;
    return Treatment::Error;
}

// Writes what a treatment puts for the problem's bytes; false when it does not fit or is an
// error.
bool writeTreatment(Treatment eTreatment, const unsigned char* s, sal_Size nLen, sal_Unicode* pDest,
                    sal_Size nRoom, sal_Size& rOut)
{
    // Nothing is written unless all of it fits, so the caller can try again from the same place.
    // rOut must not exceed nRoom, or the unsigned subtractions would wrap.
    switch (eTreatment)
    {
    case Treatment::Ignore:
        return true;
    case Treatment::Default:
        if (nRoom - rOut < 1)
            return false;
        pDest[rOut++] = DEFAULT_CHAR;
        return true;
    case Treatment::Private:
        if (nRoom - rOut < nLen)
            return false;
        // Byte 0x81 becomes U+F181, which BytesOf turns back into 0x81 when
        // RTL_UNICODETOTEXT_FLAGS_PRIVATE_MAPTO0 is set.
        for (sal_Size i = 0; i < nLen; ++i)
            pDest[rOut++] = sal_Unicode(PRIVATE_BASE + s[i]);
        return true;
    case Treatment::Error:
        break;
    }
    return false;
}

// Returns the units written, or 0 without room, so a surrogate pair is not split between two
// calls. U+1F600 leaves 0xF600 after the subtraction and gives D83D DE00.
sal_Size putUnicode(sal_uInt32 cp, sal_Unicode* d, sal_Size room)
{
    if (cp >= 0x10000)
    {
        if (room < 2)
            return 0;
        d[0] = sal_Unicode(0xD800 + ((cp - 0x10000) >> 10));
        d[1] = sal_Unicode(0xDC00 + ((cp - 0x10000) & 0x3FF));
        return 2;
    }
    if (room < 1)
        return 0;
    d[0] = sal_Unicode(cp);
    return 1;
}

} // namespace

extern "C"
{

    // The handle is the shared converter from the cache, or null when the encoding is unknown or
    // iconv cannot open it.
    rtl_TextToUnicodeConverter rtl_createTextToUnicodeConverter(rtl_TextEncoding e)
    {
        return getConverter(e);
    }

    // Nothing is freed, as the cache and other callers still hold the converter.
    void rtl_destroyTextToUnicodeConverter(rtl_TextToUnicodeConverter) {}

    rtl_TextToUnicodeContext rtl_createTextToUnicodeContext(rtl_TextToUnicodeConverter)
    {
        return new Context;
    }

    void rtl_destroyTextToUnicodeContext(rtl_TextToUnicodeConverter, rtl_TextToUnicodeContext ctx)
    {
        delete static_cast<Context*>(ctx);
    }

    // Goes back to the start of a text: saved bytes, surrogate and waiting output are dropped, and
    // iconv returns to its initial shift state. The descriptor stays open for reuse, and a null
    // context is accepted.
    void rtl_resetTextToUnicodeContext(rtl_TextToUnicodeConverter, rtl_TextToUnicodeContext ctx)
    {
        if (auto* c = static_cast<Context*>(ctx))
        {
            c->nPending = 0;
            c->highSurrogate = 0;
            c->pendingOut.clear();
            if (c->cd != NO_ICONV)
                iconv(c->cd, nullptr, nullptr, nullptr, nullptr);
        }
    }

    // The converter must not be null; the context may be. In UTF-8, E2 82 at the end of one call
    // is saved and reported as 2 bytes consumed. If AC follows in the next call, the work string
    // is E2 82 AC, U+20AC is written and 1 byte is reported.
    sal_Size rtl_convertTextToUnicode(rtl_TextToUnicodeConverter hConverter,
                                      rtl_TextToUnicodeContext hContext, const char* pSrcBuf,
                                      sal_Size nSrcBytes, sal_Unicode* pDestBuf,
                                      sal_Size nDestChars, sal_uInt32 nFlags, sal_uInt32* pInfo,
                                      sal_Size* pSrcCvtBytes)
    {
        auto* conv = static_cast<Converter*>(hConverter);
        auto* ctx = static_cast<Context*>(hContext);
        sal_uInt32 info = 0;
        // Bytes left over from the previous call come first; they were counted as consumed then.
        std::basic_string<unsigned char> work;
        sal_Size nPend = ctx ? ctx->nPending : 0;
        if (ctx)
            work.assign(ctx->pending, nPend);
        work.append(reinterpret_cast<const unsigned char*>(pSrcBuf), nSrcBytes);
        if (ctx)
            ctx->nPending = 0;

        // Without a caller's context the iconv state lasts for this call, and the destructor of
        // local closes the descriptor on return.
        Context local;
        iconv_t cd = NO_ICONV;
        if (conv->info->kind == Kind::MultiByte)
        {
            Context* holder = ctx ? ctx : &local;
            if (holder->cd == NO_ICONV)
                holder->cd = openIconv(conv->info, true);
            cd = holder->cd;
        }

        const bool flush = (nFlags & RTL_TEXTTOUNICODE_FLAGS_FLUSH) != 0;

        sal_Size pos = 0, out = 0;
        const sal_Size n = work.size();
        while (pos < n)
        {
            const unsigned char* s = work.data() + pos;
            Decoded d = decodeOne(*conv, cd, s, n - pos);
            if (d.res == Res::Incomplete)
            {
                // A cut sequence is no error until the caller flushes. With a context it is saved
                // and counted as consumed; without one it stays unconsumed, and the caller must
                // pass those bytes again.
                if (!flush)
                {
                    info |= RTL_TEXTTOUNICODE_INFO_SRCBUFFERTOOSMALL;
                    // The length comes from the rest of the input, so it is checked against the
                    // size of pending before the copy.
                    if (ctx && d.len <= sizeof ctx->pending)
                    {
                        std::memcpy(ctx->pending, s, d.len);
                        ctx->nPending = d.len;
                        pos += d.len;
                    }
                    break;
                }
                // With the flush flag no more bytes will come: the whole rest becomes one Invalid
                // problem and is treated once.
                d = {Res::Invalid, 0, n - pos};
            }
            if (d.res == Res::Shift)
            {
                pos += d.len;
                continue;
            }
            if (d.res == Res::Ok)
            {
                sal_Size w = putUnicode(d.cp, pDestBuf + out, nDestChars - out);
                // pos has not moved, so the consumed count ends before the character that did not
                // fit.
                if (w == 0)
                {
                    info |= RTL_TEXTTOUNICODE_INFO_DESTBUFFERTOOSMALL;
                    break;
                }
                out += w;
                pos += d.len;
                continue;
            }
            sal_uInt32 bit = 0;
            const Treatment eTreatment = treatmentOf(d.res, nFlags, bit);
            info |= bit;
            // pos stays on the problem, which shows the caller where the conversion stopped.
            if (eTreatment == Treatment::Error)
            {
                info |= RTL_TEXTTOUNICODE_INFO_ERROR;
                break;
            }
            if (!writeTreatment(eTreatment, s, d.len, pDestBuf, nDestChars, out))
            {
                info |= RTL_TEXTTOUNICODE_INFO_DESTBUFFERTOOSMALL;
                break;
            }
            pos += d.len;
        }
        // The first nPend bytes of work were reported as consumed earlier, so they cannot be left
        // to the caller. If E2 82 was saved and AC arrives without room for the result, pos is 0:
        // both bytes are saved again, none of the new source is reported, and the caller sends AC
        // once more.
        if (ctx && pos < nPend)
        {
            // Stopped inside the bytes kept from before: keep what was not used.
            std::memmove(ctx->pending, work.data() + pos, nPend - pos);
            ctx->nPending = nPend - pos;
            pos = nPend;
        }
        if (pInfo)
            *pInfo = info;
        // Counts the bytes of this call's source alone, leaving out those an earlier call had
        // saved.
        if (pSrcCvtBytes)
            *pSrcCvtBytes = pos > nPend ? pos - nPend : 0;
        return out;
    }

    rtl_UnicodeToTextConverter rtl_createUnicodeToTextConverter(rtl_TextEncoding e)
    {
        return getConverter(e);
    }

    void rtl_destroyUnicodeToTextConverter(rtl_UnicodeToTextConverter) {}

    rtl_UnicodeToTextContext rtl_createUnicodeToTextContext(rtl_UnicodeToTextConverter)
    {
        return new Context;
    }

    void rtl_destroyUnicodeToTextContext(rtl_UnicodeToTextConverter, rtl_UnicodeToTextContext ctx)
    {
        delete static_cast<Context*>(ctx);
    }

    void rtl_resetUnicodeToTextContext(rtl_UnicodeToTextConverter h, rtl_UnicodeToTextContext ctx)
    {
        // Works for both directions, as both use the same Context structure.
        rtl_resetTextToUnicodeContext(h, ctx);
    }

} // extern "C"

namespace
{

// Bytes for one code point, or an empty result when the encoding lacks it.
std::string encodeOne(const Converter* conv, iconv_t cd, sal_uInt32 cp)
{
    // With MultiByte the call moves the shift state of cd on, and the result may begin with a
    // shift sequence. The bytes therefore belong in the output in the order of the calls.
    std::string r;
    switch (conv->info->kind)
    {
    case Kind::Utf8:
        if (cp < 0x80)
        {
            r.push_back(char(cp));
        }
        else if (cp < 0x800)
        {
            r.push_back(char(0xC0 | (cp >> 6)));
            r.push_back(char(0x80 | (cp & 0x3F)));
        }
        else if (cp < 0x10000)
        {
            // U+20AC splits into 0x2, 0x02 and 0x2C and gives E2 82 AC.
            r.push_back(char(0xE0 | (cp >> 12)));
            r.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            r.push_back(char(0x80 | (cp & 0x3F)));
        }
        else
        {
            r.push_back(char(0xF0 | (cp >> 18)));
            r.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            r.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            r.push_back(char(0x80 | (cp & 0x3F)));
        }
        break;
    case Kind::Utf16LE:
        if (cp >= 0x10000)
        {
            sal_uInt32 h = 0xD800 + ((cp - 0x10000) >> 10), l = 0xDC00 + ((cp - 0x10000) & 0x3FF);
            r = {char(h & 0xFF), char(h >> 8), char(l & 0xFF), char(l >> 8)};
        }
        else
        {
            r = {char(cp & 0xFF), char(cp >> 8)};
        }
        break;
    case Kind::Utf32LE:
        r = {char(cp & 0xFF), char((cp >> 8) & 0xFF), char((cp >> 16) & 0xFF), char(cp >> 24)};
        break;
    case Kind::Symbol:
        // Undoes the 0xF000 + byte of decodeOne. Code points outside that range, plain ASCII
        // included, count as lacking.
        if (cp >= 0xF000 && cp <= 0xF0FF)
            r.push_back(char(cp - 0xF000));
        break;
    case Kind::SingleByte:
    {
        auto it = conv->fromUni.find(cp);
        if (it != conv->fromUni.end())
            r.push_back(char(it->second));
        break;
    }
    case Kind::MultiByte:
    {
        if (cd == NO_ICONV)
            break;
        char buf[32];
        sal_uInt32 in = cp;
        char* pin = reinterpret_cast<char*>(&in);
        char* pout = buf;
        size_t nin = 4, nout = sizeof buf;
        // On failure r stays empty, which tells the caller that the encoding lacks the character.
        if (iconv(cd, &pin, &nin, &pout, &nout) != size_t(-1))
            r.assign(buf, pout);
        break;
    }
    }
    return r;
}

// A row of the table that transliterate searches by halving, so its rows must stay in ascending
// order of cp; a row out of place could be missed. ascii may hold more than one letter, as with
// "AE".
struct BaseLetters
{
    sal_uInt32 cp;
    const char* ascii;
};

// Latin letters with diacritics and their plain forms; fixed here because glibc's own
// transliteration of letters depends on the locale.
const BaseLetters LATIN_BASE_LETTERS[] = {
    {0x00C0, "A"},  {0x00C1, "A"},  {0x00C2, "A"}, {0x00C3, "A"}, {0x00C4, "A"},  {0x00C5, "A"},
    {0x00C6, "AE"}, {0x00C7, "C"},  {0x00C8, "E"}, {0x00C9, "E"}, {0x00CA, "E"},  {0x00CB, "E"},
    {0x00CC, "I"},  {0x00CD, "I"},  {0x00CE, "I"}, {0x00CF, "I"}, {0x00D0, "D"},  {0x00D1, "N"},
    {0x00D2, "O"},  {0x00D3, "O"},  {0x00D4, "O"}, {0x00D5, "O"}, {0x00D6, "O"},  {0x00D8, "O"},
    {0x00D9, "U"},  {0x00DA, "U"},  {0x00DB, "U"}, {0x00DC, "U"}, {0x00DD, "Y"},  {0x00DE, "TH"},
    {0x00DF, "ss"}, {0x00E0, "a"},  {0x00E1, "a"}, {0x00E2, "a"}, {0x00E3, "a"},  {0x00E4, "a"},
    {0x00E5, "a"},  {0x00E6, "ae"}, {0x00E7, "c"}, {0x00E8, "e"}, {0x00E9, "e"},  {0x00EA, "e"},
    {0x00EB, "e"},  {0x00EC, "i"},  {0x00ED, "i"}, {0x00EE, "i"}, {0x00EF, "i"},  {0x00F0, "d"},
    {0x00F1, "n"},  {0x00F2, "o"},  {0x00F3, "o"}, {0x00F4, "o"}, {0x00F5, "o"},  {0x00F6, "o"},
    {0x00F8, "o"},  {0x00F9, "u"},  {0x00FA, "u"}, {0x00FB, "u"}, {0x00FC, "u"},  {0x00FD, "y"},
    {0x00FE, "th"}, {0x00FF, "y"},  {0x0100, "A"}, {0x0101, "a"}, {0x0102, "A"},  {0x0103, "a"},
    {0x0104, "A"},  {0x0105, "a"},  {0x0106, "C"}, {0x0107, "c"}, {0x0108, "C"},  {0x0109, "c"},
    {0x010A, "C"},  {0x010B, "c"},  {0x010C, "C"}, {0x010D, "c"}, {0x010E, "D"},  {0x010F, "d"},
    {0x0110, "D"},  {0x0111, "d"},  {0x0112, "E"}, {0x0113, "e"}, {0x0114, "E"},  {0x0115, "e"},
    {0x0116, "E"},  {0x0117, "e"},  {0x0118, "E"}, {0x0119, "e"}, {0x011A, "E"},  {0x011B, "e"},
    {0x011C, "G"},  {0x011D, "g"},  {0x011E, "G"}, {0x011F, "g"}, {0x0120, "G"},  {0x0121, "g"},
    {0x0122, "G"},  {0x0123, "g"},  {0x0124, "H"}, {0x0125, "h"}, {0x0126, "H"},  {0x0127, "h"},
    {0x0128, "I"},  {0x0129, "i"},  {0x012A, "I"}, {0x012B, "i"}, {0x012C, "I"},  {0x012D, "i"},
    {0x012E, "I"},  {0x012F, "i"},  {0x0130, "I"}, {0x0131, "i"}, {0x0134, "J"},  {0x0135, "j"},
    {0x0136, "K"},  {0x0137, "k"},  {0x0139, "L"}, {0x013A, "l"}, {0x013B, "L"},  {0x013C, "l"},
    {0x013D, "L"},  {0x013E, "l"},  {0x0141, "L"}, {0x0142, "l"}, {0x0143, "N"},  {0x0144, "n"},
    {0x0145, "N"},  {0x0146, "n"},  {0x0147, "N"}, {0x0148, "n"}, {0x014C, "O"},  {0x014D, "o"},
    {0x014E, "O"},  {0x014F, "o"},  {0x0150, "O"}, {0x0151, "o"}, {0x0152, "OE"}, {0x0153, "oe"},
    {0x0154, "R"},  {0x0155, "r"},  {0x0156, "R"}, {0x0157, "r"}, {0x0158, "R"},  {0x0159, "r"},
    {0x015A, "S"},  {0x015B, "s"},  {0x015C, "S"}, {0x015D, "s"}, {0x015E, "S"},  {0x015F, "s"},
    {0x0160, "S"},  {0x0161, "s"},  {0x0162, "T"}, {0x0163, "t"}, {0x0164, "T"},  {0x0165, "t"},
    {0x0166, "T"},  {0x0167, "t"},  {0x0168, "U"}, {0x0169, "u"}, {0x016A, "U"},  {0x016B, "u"},
    {0x016C, "U"},  {0x016D, "u"},  {0x016E, "U"}, {0x016F, "u"}, {0x0170, "U"},  {0x0171, "u"},
    {0x0172, "U"},  {0x0173, "u"},  {0x0174, "W"}, {0x0175, "w"}, {0x0176, "Y"},  {0x0177, "y"},
    {0x0178, "Y"},  {0x0179, "Z"},  {0x017A, "z"}, {0x017B, "Z"}, {0x017C, "z"},  {0x017D, "Z"},
    {0x017E, "z"},  {0x01A0, "O"},  {0x01A1, "o"}, {0x01AF, "U"}, {0x01B0, "u"},  {0x01CD, "A"},
    {0x01CE, "a"},  {0x01CF, "I"},  {0x01D0, "i"}, {0x01D1, "O"}, {0x01D2, "o"},  {0x01D3, "U"},
    {0x01D4, "u"},  {0x01D5, "U"},  {0x01D6, "u"}, {0x01D7, "U"}, {0x01D8, "u"},  {0x01D9, "U"},
    {0x01DA, "u"},  {0x01DB, "U"},  {0x01DC, "u"}, {0x01DE, "A"}, {0x01DF, "a"},  {0x01E0, "A"},
    {0x01E1, "a"},  {0x01E6, "G"},  {0x01E7, "g"}, {0x01E8, "K"}, {0x01E9, "k"},  {0x01EA, "O"},
    {0x01EB, "o"},  {0x01EC, "O"},  {0x01ED, "o"}, {0x01F0, "j"}, {0x01F4, "G"},  {0x01F5, "g"},
    {0x01F8, "N"},  {0x01F9, "n"},  {0x01FA, "A"}, {0x01FB, "a"}, {0x0200, "A"},  {0x0201, "a"},
    {0x0202, "A"},  {0x0203, "a"},  {0x0204, "E"}, {0x0205, "e"}, {0x0206, "E"},  {0x0207, "e"},
    {0x0208, "I"},  {0x0209, "i"},  {0x020A, "I"}, {0x020B, "i"}, {0x020C, "O"},  {0x020D, "o"},
    {0x020E, "O"},  {0x020F, "o"},  {0x0210, "R"}, {0x0211, "r"}, {0x0212, "R"},  {0x0213, "r"},
    {0x0214, "U"},  {0x0215, "u"},  {0x0216, "U"}, {0x0217, "u"}, {0x0218, "S"},  {0x0219, "s"},
    {0x021A, "T"},  {0x021B, "t"},  {0x021E, "H"}, {0x021F, "h"}, {0x0226, "A"},  {0x0227, "a"},
    {0x0228, "E"},  {0x0229, "e"},  {0x022A, "O"}, {0x022B, "o"}, {0x022C, "O"},  {0x022D, "o"},
    {0x022E, "O"},  {0x022F, "o"},  {0x0230, "O"}, {0x0231, "o"}, {0x0232, "Y"},  {0x0233, "y"},
};

// A similar character (or characters) for one the encoding lacks, or empty.
std::string transliterate(const Converter* conv, iconv_t cd, sal_uInt32 cp)
{
    // The fixed table comes first, so its letters give the same result in every locale: U+0142
    // becomes "l".
    auto it = std::lower_bound(std::begin(LATIN_BASE_LETTERS), std::end(LATIN_BASE_LETTERS), cp,
                               [](const BaseLetters& b, sal_uInt32 c) { return b.cp < c; });
    if (it != std::end(LATIN_BASE_LETTERS) && it->cp == cp)
    {
        std::string r;
        for (const char* p = it->ascii; *p; ++p)
        {
            std::string one = encodeOne(conv, cd, sal_uInt32(*p));
            // One plain letter that cannot be encoded drops the whole substitute, so no half of a
            // pair such as "AE" is written.
            if (one.empty())
                return {};
            r += one;
        }
        return r;
    }
    // iconv needs a name to open, and UTF-8 has no use for substitutes, as it can write the
    // characters themselves.
    if (!conv->info->iconvName || conv->info->kind == Kind::Utf8)
        return {};
    // A descriptor of its own, opened for this one character, leaves the shift state of cd alone.
    std::string name = std::string(conv->info->iconvName) + "//TRANSLIT";
    iconv_t tr = iconv_open(name.c_str(), "UTF-32LE");
    if (tr == NO_ICONV)
        return {};
    char buf[32];
    sal_uInt32 in = cp;
    char* pin = reinterpret_cast<char*>(&in);
    char* pout = buf;
    size_t nin = 4, nout = sizeof buf;
    size_t r = iconv(tr, &pin, &nin, &pout, &nout);
    // Adds the bytes that end a shifted state, so the substitute is complete in itself.
    if (r != size_t(-1))
        iconv(tr, nullptr, nullptr, &pout, &nout);
    iconv_close(tr);
    std::string s(buf, pout);
    // glibc answers '?' when it knows no substitute.
    if (r == size_t(-1) || s.empty() || s == "?")
        return {};
    return s;
}

} // namespace

namespace
{

bool isHighSurrogate(sal_Unicode c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowSurrogate(sal_Unicode c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The caller must have checked both units. D83D and DE00 give 0x1F600, the reverse of the split in
// putUnicode.
sal_uInt32 combineSurrogates(sal_Unicode cHigh, sal_Unicode cLow)
{
    return 0x10000 + ((sal_uInt32(cHigh) - 0xD800) << 10) + (cLow - 0xDC00);
}

// One call of rtl_convertUnicodeToText: where it reads and writes, and what it reports.
struct ToText
{
    const Converter* conv;
    Context* ctx;
    // NO_ICONV unless the encoding is MultiByte; Emit tells by it whether an encoder with state is
    // at work.
    iconv_t cd;
    const sal_Unicode* pSrc;
    sal_Size nSrc;
    char* pDest;
    sal_Size nDest;
    sal_uInt32 nFlags;
    bool flush;
    sal_uInt32 info = 0;
    sal_Size pos = 0, out = 0;
    sal_Unicode high = 0; // a high surrogate from the previous call, waiting for its partner
    bool full = false;    // bytes went to pendingOut: the conversion stops after this character

    // Writes the bytes; false when they do not fit. A stateful encoder cannot take a character
    // back, so its bytes wait in the context instead.
    bool Emit(const std::string& rBytes)
    {
        // out must not exceed nDest, or the unsigned difference would wrap.
        if (nDest - out < rBytes.size())
        {
            info |= RTL_UNICODETOTEXT_INFO_DESTBUFFERTOOSMALL;
            if (ctx && cd != NO_ICONV)
            {
                ctx->pendingOut += rBytes;
                // Returning true makes the caller count the character as consumed, and full ends
                // the loop right after it. The next call writes the waiting bytes before anything
                // else.
                full = true;
                return true;
            }
            return false;
        }
        std::memcpy(pDest + out, rBytes.data(), rBytes.size());
        out += rBytes.size();
        return true;
    }

    // Applies a replacement action (1 error .. 6 default) and reports the problem's bit; false
    // stops the conversion.
    bool ReplaceBy(sal_uInt32 act, sal_uInt32 bit)
    {
        info |= bit;
        switch (act)
        {
        case 2:
            return true;
        case 3:
            // Replacements go through the encoder too: '?' is the two bytes 3F 00 in UTF-16LE and
            // may need a shift sequence in a stateful encoding.
            return Emit(encodeOne(conv, cd, 0));
        case 4:
        case 6:
            return Emit(encodeOne(conv, cd, '?'));
        case 5:
            return Emit(encodeOne(conv, cd, '_'));
        default:
            info |= RTL_UNICODETOTEXT_INFO_ERROR;
            return false;
        }
    }

    // The next code point at pos (NO_CODE_POINT for a surrogate without its partner) and the
    // source units it takes; false when the source ends first. A high surrogate at the end
    // waits in the context unless the call flushes.
    bool Next(sal_uInt32& rCp, sal_Size& rLen, bool& rFromContext)
    {
        rFromContext = false;
        if (high)
        {
            if (pos >= nSrc)
                return false;
            rFromContext = true;
            // Without a partner the length is 0: the waiting surrogate was consumed by the
            // previous call, and the unit at pos has still to be read on its own.
            const bool bPair = isLowSurrogate(pSrc[pos]);
            rCp = bPair ? combineSurrogates(high, pSrc[pos]) : NO_CODE_POINT;
            rLen = bPair ? 1 : 0;
            high = 0;
            return true;
        }
        const sal_Unicode c = pSrc[pos];
        rLen = 1;
        rCp = isLowSurrogate(c) ? NO_CODE_POINT : c;
        if (!isHighSurrogate(c))
            return true;
        // From here on c is a high surrogate and counts as unpaired until a low one is found. Its
        // length stays 1, so a following unit that is no partner is read again by itself.
        rCp = NO_CODE_POINT;
        if (pos + 1 < nSrc)
        {
            if (isLowSurrogate(pSrc[pos + 1]))
            {
                rCp = combineSurrogates(c, pSrc[pos + 1]);
                rLen = 2;
            }
            return true;
        }
        // With the flush flag no partner can come any more, so the surrogate is reported as
        // invalid.
        if (flush)
            return true;
        info |= RTL_UNICODETOTEXT_INFO_SRCBUFFERTOOSMALL;
        // Stored in the context the surrogate counts as consumed; without a context pos stays on
        // it, and the caller must pass it again.
        if (ctx)
        {
            ctx->highSurrogate = c;
            ++pos;
        }
        return false;
    }

    // The bytes of a code point the encoding may lack: a private-use character of a byte, a
    // similar character, or none (the encoding lacks it). U+0000 is a zero byte.
    std::optional<std::string> BytesOf(sal_uInt32 cp) const
    {
        // The fallbacks run in order, each while no bytes have been found: the encoding itself,
        // the private-use byte, then a similar character. The last two need their flag.
        std::string bytes = encodeOne(conv, cd, cp);
        if (bytes.empty() && (nFlags & RTL_UNICODETOTEXT_FLAGS_PRIVATE_MAPTO0) &&
            cp >= PRIVATE_BASE && cp <= PRIVATE_BASE + 0xFF)
            bytes.push_back(char(cp - PRIVATE_BASE));
        if (bytes.empty() && (nFlags & RTL_UNICODETOTEXT_FLAGS_UNDEFINED_REPLACE))
            bytes = transliterate(conv, cd, cp);
        // An empty result alone would not tell a zero character from one the encoding lacks, hence
        // the separate test for 0 and the optional.
        if (bytes.empty() && !(cp == 0 && conv->info->kind != Kind::Symbol))
            return std::nullopt;
        if (bytes.empty())
            bytes.push_back('\0');
        return bytes;
    }
};

} // namespace

// Sends waiting bytes first, then takes one code point at a time through Next, BytesOf and Emit,
// with ReplaceBy for problems. The converter must not be null. Without a context, neither a
// surrogate at the end nor the shift state reaches the next call.
extern "C" sal_Size rtl_convertUnicodeToText(rtl_UnicodeToTextConverter hConverter,
                                             rtl_UnicodeToTextContext hContext,
                                             const sal_Unicode* pSrcBuf, sal_Size nSrcChars,
                                             char* pDestBuf, sal_Size nDestBytes, sal_uInt32 nFlags,
                                             sal_uInt32* pInfo, sal_Size* pSrcCvtChars)
{
    auto* conv = static_cast<Converter*>(hConverter);
    auto* ctx = static_cast<Context*>(hContext);
    Context local;
    Context* holder = ctx ? ctx : &local;
    iconv_t cd = NO_ICONV;
    if (conv->info->kind == Kind::MultiByte)
    {
        if (holder->cd == NO_ICONV)
            holder->cd = openIconv(conv->info, false);
        cd = holder->cd;
    }
    const sal_uInt32 undefAct = nFlags & RTL_UNICODETOTEXT_FLAGS_UNDEFINED_MASK;
    const sal_uInt32 invAct = (nFlags & RTL_UNICODETOTEXT_FLAGS_INVALID_MASK) >> 4;
    ToText r{conv,       ctx,       cd,
             pSrcBuf,    nSrcChars, pDestBuf,
             nDestBytes, nFlags,    (nFlags & RTL_UNICODETOTEXT_FLAGS_FLUSH) != 0};

    if (ctx && !ctx->pendingOut.empty())
    {
        // Waiting bytes go out whole or not at all. Until they fit, no source is read and the
        // context stays as it is, so the caller can repeat the call with a larger buffer.
        if (nDestBytes < ctx->pendingOut.size())
        {
            if (pInfo)
                *pInfo = RTL_UNICODETOTEXT_INFO_DESTBUFFERTOOSMALL;
            if (pSrcCvtChars)
                *pSrcCvtChars = 0;
            return 0;
        }
        std::memcpy(pDestBuf, ctx->pendingOut.data(), ctx->pendingOut.size());
        r.out = ctx->pendingOut.size();
        ctx->pendingOut.clear();
    }
    r.high = ctx ? ctx->highSurrogate : 0;
    // Cleared because Next stores a new one when this call ends on a high surrogate as well.
    if (ctx)
        ctx->highSurrogate = 0;

    while ((r.pos < nSrcChars || r.high) && !r.full)
    {
        sal_uInt32 cp;
        sal_Size len;
        bool fromContext;
        if (!r.Next(cp, len, fromContext))
            break;
        if (cp == NO_CODE_POINT)
        {
            if (!r.ReplaceBy(invAct, RTL_UNICODETOTEXT_INFO_INVALID))
            {
                if (fromContext && ctx)
                    ctx->highSurrogate = 0;
                break;
            }
            r.pos += len;
            continue;
        }
        const std::optional<std::string> bytes = r.BytesOf(cp);
        // A false result from either path stops before pos moves, so the consumed count ends
        // before this character.
        if (bytes ? !r.Emit(*bytes) : !r.ReplaceBy(undefAct, RTL_UNICODETOTEXT_INFO_UNDEFINED))
            break;
        r.pos += len;
    }
    // Left out while a character waits in pendingOut or after an error, because the text then goes
    // on from the present shift state.
    if (r.flush && cd != NO_ICONV && !r.full && !(r.info & RTL_UNICODETOTEXT_INFO_ERROR))
    {
        // Return a stateful encoding to its initial shift state.
        char buf[16];
        char* pout = buf;
        size_t nout = sizeof buf;
        iconv(cd, nullptr, nullptr, &pout, &nout);
        r.Emit(std::string(buf, pout));
    }
    if (pInfo)
        *pInfo = r.info;
    if (pSrcCvtChars)
        *pSrcCvtChars = r.pos;
    return r.out;
}

// Names

namespace
{

// Case, '-', '_', ' ' and '.' do not count when names are compared.
std::string normalise(const char* name)
{
    std::string r;
    for (const char* p = name; *p; ++p)
    {
        unsigned char c = static_cast<unsigned char>(*p);
        // The colon is dropped as well. "UTF-8", "utf_8" and "Utf 8" all become "utf8".
        if (c == '-' || c == '_' || c == ' ' || c == '.' || c == ':')
            continue;
        // tolower is defined for unsigned char values, hence the cast above; a negative char would
        // be outside its range.
        r.push_back(char(std::tolower(c)));
    }
    return r;
}

// wanted must already be normalised. candidates is a list separated by '|', or null for none, and
// whole names are compared, so "iso88591" does not match "ISO-8859-15".
bool nameMatches(const std::string& wanted, const char* candidates)
{
    if (!candidates)
        return false;
    std::string all(candidates);
    size_t start = 0;
    while (start <= all.size())
    {
        size_t bar = all.find('|', start);
        std::string one =
            all.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        if (!one.empty() && normalise(one.c_str()) == wanted)
            return true;
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    return false;
}

} // namespace

extern "C"
{

    rtl_TextEncoding rtl_getTextEncodingFromMimeCharset(const char* pMimeCharset)
    {
        if (!pMimeCharset)
            return RTL_TEXTENCODING_DONTKNOW;
        std::string wanted = normalise(pMimeCharset);
        // A name made up of separators, such as "--", has nothing left to compare.
        if (wanted.empty())
            return RTL_TEXTENCODING_DONTKNOW;
        // The MIME names of all rows are tried before any alias or iconv name, so an alias in an
        // early row cannot hide the MIME name of a later one.
        for (const Info* i = syslayer::enc::begin(); i != syslayer::enc::end(); ++i)
            if (nameMatches(wanted, i->mimeName))
                return i->encoding;
        for (const Info* i = syslayer::enc::begin(); i != syslayer::enc::end(); ++i)
            if (nameMatches(wanted, i->aliases) || nameMatches(wanted, i->iconvName))
                return i->encoding;
        return RTL_TEXTENCODING_DONTKNOW;
    }

    // The text belongs to the encoding table and must not be freed. Null stands for an unknown
    // encoding.
    const char* rtl_getMimeCharsetFromTextEncoding(rtl_TextEncoding e)
    {
        if (e == RTL_TEXTENCODING_DONTKNOW)
            return nullptr;
        const Info* i = syslayer::enc::find(e);
        return i ? i->mimeName : nullptr;
    }

    rtl_TextEncoding rtl_getTextEncodingFromWindowsCodePage(sal_uInt32 nCodePage)
    {
        // Answered before the table is searched, so the result for 1200 does not depend on its
        // rows.
        if (nCodePage == 1200)
            return RTL_TEXTENCODING_UCS2;
        for (const Info* i = syslayer::enc::begin(); i != syslayer::enc::end(); ++i)
            if (i->codePage == nCodePage && nCodePage != 0)
                return i->encoding;
        // Unknown code pages, 0 included, get this default too, so the result does not tell them
        // apart from a real match.
        return RTL_TEXTENCODING_MS_1252;
    }

    // 0 stands for an unknown encoding as well as for a row without a code page.
    sal_uInt32 rtl_getWindowsCodePageFromTextEncoding(rtl_TextEncoding e)
    {
        if (e == RTL_TEXTENCODING_DONTKNOW)
            return 0;
        const Info* i = syslayer::enc::find(e);
        return i ? i->codePage : 0;
    }

    // 0 marks an unknown encoding, so callers that size a buffer with the result must expect it.
    sal_uInt8 rtl_getMaxCharSize(rtl_TextEncoding e)
    {
        const Info* i = syslayer::enc::find(e);
        return i ? i->maxCharSize : 0;
    }

    // True for encodings whose unit is one byte, multi-byte ones and UTF-8 included. An unknown
    // encoding gives false, just as UTF-16LE and UTF-32LE do.
    sal_Bool rtl_isOctetTextEncoding(rtl_TextEncoding e)
    {
        const Info* i = syslayer::enc::find(e);
        return i && i->kind != Kind::Utf16LE && i->kind != Kind::Utf32LE;
    }

} // extern "C"
