// The frame layer's buffered reading and strings (the rest of the layer is inline in wire.hxx).

#include "wire.hxx"

#include <algorithm>
#include <string_view>

namespace vrp
{
namespace
{
// What the reader fetches at least when it needs more of a frame.
constexpr std::size_t READ_CHUNK = 64 * 1024;
} // namespace

void Writer::leaveOutRepeated(SentHeader& rLast, bool bPeerKeeps)
{
    if (m_aHeader[3] == 0)
        return;
    const auto [nFlagsAt, nObjectAt, nInterfaceAt, nEnd] = m_aHeader;
    const char* p = m_aBuffer.data();
    sal_uInt8 nSame = 0;
    auto field = [&](std::string& rKept, std::size_t nFrom, std::size_t nTo, sal_uInt8 nBit)
    {
        std::string_view aNow(p + nFrom, nTo - nFrom);
        if (rLast.bAny && aNow == rKept)
            nSame |= nBit;
        else
            rKept.assign(aNow);
    };
    field(rLast.aThread, nFlagsAt + 1, nObjectAt, REQUEST_SAME_THREAD);
    field(rLast.aObject, nObjectAt, nInterfaceAt, REQUEST_SAME_OBJECT);
    field(rLast.aInterface, nInterfaceAt, nEnd, REQUEST_SAME_INTERFACE);
    rLast.bAny = true;
    leaveOut(bPeerKeeps ? nSame : 0);
}

void Writer::leaveOut(sal_uInt8 nSame)
{
    const auto [nFlagsAt, nObjectAt, nInterfaceAt, nEnd] = m_aHeader;
    m_aBuffer[nFlagsAt] = static_cast<char>(static_cast<sal_uInt8>(m_aBuffer[nFlagsAt]) | nSame);
    if (nSame == 0)
        return;
    // The fields kept move up against the member, the last first, then the frame's start: the
    // bytes after them (arguments, blocks by offset) stay where they are.
    char* p = m_aBuffer.data();
    std::size_t nTo = nEnd;
    auto keep = [&](std::size_t nFrom, std::size_t nSize)
    {
        nTo -= nSize;
        std::memmove(p + nTo, p + nFrom, nSize);
    };
    if (!(nSame & REQUEST_SAME_INTERFACE))
        keep(nInterfaceAt, nEnd - nInterfaceAt);
    if (!(nSame & REQUEST_SAME_OBJECT))
        keep(nObjectAt, nInterfaceAt - nObjectAt);
    if (!(nSame & REQUEST_SAME_THREAD))
        keep(nFlagsAt + 1, THREAD_ID_SIZE);
    keep(m_nStart, nFlagsAt + 1 - m_nStart);
    m_nStart = nTo;
    m_aHeader = {};
}

void Writer::finishLength()
{
    std::size_t nTotal = m_aBuffer.size() - m_nStart;
    for (const Block& b : m_aBlocks)
        nTotal += b.nSize;
    sal_uInt32 n = static_cast<sal_uInt32>(nTotal - 4);
    std::memcpy(m_aBuffer.data() + m_nStart, &n, 4);
}

void Reader::need(std::size_t n)
{
    std::size_t nHave = m_aBuffer.size() - m_nPos;
    if (n <= nHave)
        return;
    if (n - nHave > m_nUnread)
        throw MalformedMessage("message ends early");
    // Drop what was read, then fetch what is missing (a little more, within the frame).
    m_aBuffer.erase(m_aBuffer.begin(), m_aBuffer.begin() + static_cast<std::ptrdiff_t>(m_nPos));
    m_nPos = 0;
    while (m_aBuffer.size() < n)
    {
        std::size_t nStep = std::max(READ_CHUNK, m_aBuffer.size());
        std::size_t nFetch =
            std::min({m_nUnread, std::max(n - m_aBuffer.size(), READ_CHUNK), nStep});
        std::size_t nAt = m_aBuffer.size();
        m_aBuffer.resize(nAt + nFetch);
        if (!m_pSource->readExactly(m_aBuffer.data() + nAt, nFetch))
            throw MalformedMessage("connection ended inside a message");
        m_nUnread -= nFetch;
    }
}

void Reader::bulk(char* pDest, std::size_t n)
{
    if (n > left())
        throw MalformedMessage("message ends early");
    std::size_t nHave = std::min(n, m_aBuffer.size() - m_nPos);
    if (nHave > 0)
        std::memcpy(pDest, m_aBuffer.data() + m_nPos, nHave);
    m_nPos += nHave;
    if (nHave == n)
        return;
    if (!m_pSource->readExactly(pDest + nHave, n - nHave))
        throw MalformedMessage("connection ended inside a message");
    m_nUnread -= n - nHave;
}

sal_uInt32 Reader::count(std::size_t nUnitSize, const char* pWhat)
{
    sal_uInt32 n = u32();
    checkCount(n, nUnitSize, pWhat);
    return n;
}

void Reader::checkCount(sal_uInt32 n, std::size_t nUnitSize, const char* pWhat) const
{
    if (n > left() / nUnitSize || n > static_cast<sal_uInt32>(SAL_MAX_INT32))
        throw MalformedMessage(std::string(pWhat) + " longer than its message");
}

rtl_uString* Reader::string()
{
    return string(static_cast<sal_uInt32>(SAL_MAX_INT32), "string");
}

rtl_uString* Reader::string(sal_uInt32 nMaxUnits, const char* pWhat)
{
    sal_uInt32 n = u32();
    if (n > nMaxUnits)
        throw MalformedMessage(std::string(pWhat) + " of " + std::to_string(n) +
                               " units, more than " + std::to_string(nMaxUnits));
    checkCount(n, sizeof(sal_Unicode), pWhat);
    // The units are fetched before the string is made, so it costs only what has arrived.
    const char* p = raw(std::size_t(n) * sizeof(sal_Unicode));
    // Copied bytewise: the units need not be aligned in the frame.
    rtl_uString* pStr = rtl_uString_alloc(static_cast<sal_Int32>(n));
    if (n > 0)
        std::memcpy(pStr->buffer, p, std::size_t(n) * sizeof(sal_Unicode));
    return pStr;
}
} // namespace vrp
