// Encodes bytes as base64 text and decodes such text back.
#include <odfio/base64.hxx>

#include <cstring>
#include <vector>

namespace odfio
{
namespace
{
// Packs three bytes into four characters and unpacks them again; both directions use this
// alphabet, in which a character's position is its six-bit value.
constexpr char BASE64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

std::string EncodeBase64(const sal_Int8* p, sal_Int32 n)
{
    std::string aOut;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    aOut.reserve(std::size_t(n + 2) / 3 * 4);
    for (sal_Int32 i = 0; i < n; i += 3)
    {
        sal_uInt32 v = sal_uInt32(sal_uInt8(p[i])) << 16;
        if (i + 1 < n)
            v |= sal_uInt32(sal_uInt8(p[i + 1])) << 8;
        if (i + 2 < n)
            v |= sal_uInt8(p[i + 2]);
        aOut += BASE64[(v >> 18) & 63];
        aOut += BASE64[(v >> 12) & 63];
        aOut += i + 1 < n ? BASE64[(v >> 6) & 63] : '=';
        aOut += i + 2 < n ? BASE64[v & 63] : '=';
    }
    return aOut;
}

bool DecodeBase64(std::string_view aText, com::tav::quor::orv::Sequence<sal_Int8>& rOut)
{
    std::vector<sal_Int8> aBytes;
    sal_uInt32 v = 0;
    int nBits = 0, nChars = 0, nPad = 0;
    for (char c : aText)
    {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t')
            continue;
        ++nChars;
        if (c == '=')
        {
            ++nPad;
            continue;
        }
        // strchr also finds the terminating zero, so a zero character is sorted out before the
        // search.
        const char* pPos = c ? std::strchr(BASE64, c) : nullptr;
        if (!pPos || nPad)
            return false;
        v = (v << 6) | sal_uInt32(pPos - BASE64);
        nBits += 6;
        if (nBits >= 8)
        {
            nBits -= 8;
            aBytes.push_back(sal_Int8((v >> nBits) & 0xFF));
        }
    }
    // Padding counts towards the groups of four. "TQ==" holds 12 bits: one byte is kept and the
    // last four bits are dropped. rOut is set on success alone.
    if (nChars % 4 != 0 || nPad > 2)
        return false;
    rOut = com::tav::quor::orv::Sequence<sal_Int8>(aBytes.data(), sal_Int32(aBytes.size()));
    return true;
}
} // namespace odfio
