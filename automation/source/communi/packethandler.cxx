// Moves the test-tool transport's packets over a stream socket: framing, check byte, headers and
// the handshakes, with every length checked before it is trusted.
#include <automation/packethandler.hxx>

#include <algorithm>
#include <cstdlib>

// A short or failed write is reported as C_ERROR_TIMEOUT. m_nLastSent then holds the bytes that
// did go out, with a negative result stored as 0.
sal_uInt16 TCPIO::TransferBytes(const void* pBuffer, sal_uInt32 nLen)
{
    osl::Guard<osl::Mutex> aGuard(m_aWriteMutex);
    if (!m_pStreamSocket)
    {
        m_nLastSent = 0;
        return C_ERROR_TIMEOUT;
    }
    const sal_Int32 n = m_pStreamSocket->write(pBuffer, sal_Int32(nLen));
    m_nLastSent = n < 0 ? 0 : sal_uInt32(n);
    return m_nLastSent == nLen ? C_ERROR_NONE : C_ERROR_TIMEOUT;
}

// Uses a mutex of its own, so a thread blocked in read does not keep another one from sending. A
// short read is an error although its bytes are already in the buffer.
sal_uInt16 TCPIO::ReceiveBytes(void* pBuffer, sal_uInt32 nLen)
{
    osl::Guard<osl::Mutex> aGuard(m_aReadMutex);
    if (!m_pStreamSocket)
    {
        m_nLastReceived = 0;
        return C_ERROR_TIMEOUT;
    }
    const sal_Int32 n = m_pStreamSocket->read(pBuffer, sal_Int32(nLen));
    m_nLastReceived = n < 0 ? 0 : sal_uInt32(n);
    return m_nLastReceived == nLen ? C_ERROR_NONE : C_ERROR_TIMEOUT;
}

// Takes both mutexes and therefore waits until a running read or write has returned; the shutdown
// methods close the socket first to end a blocked read. The previous socket is not deleted here,
// that stays with the caller.
void TCPIO::SetStreamSocket(osl::Socket* pSocket)
{
    osl::Guard<osl::Mutex> aReadGuard(m_aReadMutex);
    osl::Guard<osl::Mutex> aWriteGuard(m_aWriteMutex);
    m_pStreamSocket = pSocket;
}

PacketHandler::PacketHandler(ITransmiter* pTransmitter, IReceiver* pReceiver, bool bMultiChannel)
    : m_pTransmitter(pTransmitter), m_pReceiver(pReceiver), m_bMultiChannel(bMultiChannel)
{
}

// The sum is at most 4 * 255 = 1020, so folding its high part into the low byte uses all of it.
// For length 7: 0xF0 + 0xF0 + 0x0F + 0x08 = 0x1F7, and 0xF7 ^ 0x01 gives 0xF6.
unsigned char PacketHandler::CalcCheckByte(sal_uInt32 nValue)
{
    const sal_uInt32 b0 = nValue & 0xFF, b1 = (nValue >> 8) & 0xFF, b2 = (nValue >> 16) & 0xFF,
                     b3 = nValue >> 24;
    const sal_uInt32 s = (b3 ^ 0xF0) + (b1 ^ 0xF0) + (b2 ^ 0x0F) + (b0 ^ 0x0F);
    return (unsigned char)((s & 0xFF) ^ (s >> 8));
}

bool PacketHandler::Send(const void* pData, sal_uInt32 nLen)
{
    return m_pTransmitter && m_pTransmitter->TransferBytes(pData, nLen) == C_ERROR_NONE;
}

// High byte first whatever the host's byte order: 0x1234 goes out as 0x12, 0x34. ReceiveData puts
// the numbers together the same way.
bool PacketHandler::SendU16(sal_uInt16 nValue)
{
    const unsigned char a[2] = {(unsigned char)(nValue >> 8), (unsigned char)nValue};
    return Send(a, 2);
}

bool PacketHandler::SendU32(sal_uInt32 nValue)
{
    const unsigned char a[4] = {(unsigned char)(nValue >> 24), (unsigned char)(nValue >> 16),
                                (unsigned char)(nValue >> 8), (unsigned char)nValue};
    return Send(a, 4);
}

// Does not test m_pReceiver; ReceiveData does so before its first read.
bool PacketHandler::Receive(void* pData, sal_uInt32 nLen)
{
    return m_pReceiver->ReceiveBytes(pData, nLen) == C_ERROR_NONE;
}

namespace
{

constexpr unsigned char MARKER[4] = {0xFF, 0xFF, 0xFF, 0xFF};
// Check byte, header size field and header type: what every framed length counts first.
constexpr sal_uInt32 FRAME_OVERHEAD = 1 + 2 + 2;

} // namespace

bool PacketHandler::TransferData(const void* pData, sal_uInt32 nLen, sal_uInt16 nProtocol)
{
    if (nLen > MAX_PACKET_LENGTH)
        return false;
    // The length counts everything after itself except the marker: 10 payload bytes give 10 + 5 +
    // 2 = 17, the last 2 being the protocol number.
    const sal_uInt32 nTotal = nLen + FRAME_OVERHEAD + 2;
    const unsigned char nCheck = CalcCheckByte(nTotal);
    // The && chain stops at the first failed send. The header size 4 covers header type and
    // protocol. Without multi-channel the marker tells the receiver that a frame follows; with it,
    // frames are expected anyway.
    return (m_bMultiChannel || Send(MARKER, 4)) && SendU32(nTotal) && Send(&nCheck, 1) &&
           SendU16(4) && SendU16(CH_Data) && SendU16(nProtocol) && (nLen == 0 || Send(pData, nLen));
}

bool PacketHandler::SendHandshake(sal_uInt16 nType, const void* pData, sal_uInt32 nLen)
{
    if (!pData)
        nLen = 0;
    if (nLen > MAX_PACKET_LENGTH)
        return false;
    // Header size is 2 here, the header type alone, so the receiver gets nType and what follows as
    // payload. A CH_ValueAnnounce without data has length 9 and arrives as 4 payload bytes.
    const sal_uInt32 nTotal = FRAME_OVERHEAD + 2 + (nType == CH_ValueAnnounce ? 2 : 0) + nLen;
    const unsigned char nCheck = CalcCheckByte(nTotal);
    return Send(MARKER, 4) && SendU32(nTotal) && Send(&nCheck, 1) && SendU16(2) &&
           SendU16(CH_Handshake) && SendU16(nType) && (nType != CH_ValueAnnounce || SendU16(1)) &&
           (nLen == 0 || Send(pData, nLen));
}

// Marker and length, then for framed packets check byte, header size and header; the payload
// is what the length leaves. Any failed read or inconsistent field fails the packet.
bool PacketHandler::ReceiveData(void*& rpData, sal_uInt32& rLen)
{
    // Cleared first, so a failed call leaves null and 0. An empty packet does too but returns
    // true, so only the result tells them apart.
    rpData = nullptr;
    rLen = 0;
    if (!m_pReceiver)
        return false;
    m_nReceiveProtocol = 1;
    m_nReceiveHeaderType = CH_Unframed;

    unsigned char a[4];
    if (!Receive(a, 4))
        return false;
    const bool bMarker = a[0] == 0xFF && a[1] == 0xFF && a[2] == 0xFF && a[3] == 0xFF;
    if (bMarker && !Receive(a, 4))
        return false;
    // After a marker, a holds the second four bytes. The casts keep a top byte of 0x80 or more
    // from being shifted into the sign bit of an int.
    const sal_uInt32 nTotal =
        sal_uInt32(a[0]) << 24 | sal_uInt32(a[1]) << 16 | sal_uInt32(a[2]) << 8 | sal_uInt32(a[3]);
    sal_uInt32 nPayload = nTotal;
    if (bMarker || m_bMultiChannel)
    {
        unsigned char nCheck = 0;
        if (!Receive(&nCheck, 1) || nCheck != CalcCheckByte(nTotal))
            return false;
        if (!Receive(a, 2))
            return false;
        const sal_uInt32 nHeader = sal_uInt32(a[0]) << 8 | a[1];
        // The 3 stands for the check byte and the header size field, both already read.
        if (nTotal < 3 + nHeader)
            return false;
        if (!Receive(a, 2))
            return false;
        m_nReceiveHeaderType = sal_uInt16(a[0] << 8 | a[1]);
        sal_uInt32 nHeaderRead = 2;
        switch (m_nReceiveHeaderType)
        {
        case CH_Data:
            if (!Receive(a, 2))
                return false;
            m_nReceiveProtocol = sal_uInt16(a[0] << 8 | a[1]);
            nHeaderRead += 2;
            break;
        case CH_Handshake:
            break;
        default:
            return false;
        }
        // Skips header bytes beyond the known fields, so a longer header is still accepted.
        for (; nHeaderRead < nHeader; ++nHeaderRead)
            if (!Receive(a, 1))
                return false;
        // A header shorter than its type needs may not eat into bytes the length does not have.
        if (nTotal < 3 + nHeaderRead)
            return false;
        // With length 17 and a header of 4 this leaves 17 - 3 - 4 = 10 bytes.
        nPayload = nTotal - 3 - nHeaderRead;
    }
    if (nPayload > MAX_PACKET_LENGTH)
        return false;
    if (nPayload == 0)
        return true;
    // The buffer grows with what arrives: a length the peer never sends costs no memory.
    constexpr sal_uInt32 CHUNK = 1u << 20;
    sal_uInt8* p = nullptr;
    for (sal_uInt32 nDone = 0; nDone < nPayload;)
    {
        const sal_uInt32 nStep = std::min(CHUNK, nPayload - nDone);
        auto* pGrown = static_cast<sal_uInt8*>(std::realloc(p, nDone + nStep));
        if (!pGrown || !Receive(pGrown + nDone, nStep))
        {
            // When realloc fails, the old block is still allocated and must be freed; when the
            // read fails, the grown block has replaced it.
            std::free(pGrown ? pGrown : p);
            return false;
        }
        p = pGrown;
        nDone += nStep;
    }
    // The buffer comes from realloc and now belongs to the caller, to be released with std::free.
    rpData = p;
    rLen = nPayload;
    return true;
}
