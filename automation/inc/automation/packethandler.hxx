// The test-tool transport's packets: a byte mover over a stream socket and the framing of one
// payload into one packet (marker, length, check byte, header, payload; all big-endian).

#pragma once

#include <osl/mutex.hxx>
#include <osl/socket.hxx>
#include <sal/types.h>

inline constexpr sal_uInt16 C_ERROR_NONE = 1;
inline constexpr sal_uInt16 C_ERROR_TIMEOUT = 2;

enum HandshakeType : sal_uInt16
{
    CH_NoHandshake = 0x0000,
    CH_PingRequest = 0x0101,
    CH_PingAnswer = 0x0102,
    CH_ValueAnnounce = 0x0103,
    CH_ShutdownRequest = 0x0104,
    CH_ShutdownConfirm = 0x0105,
    CH_ApplicationName = 0x0106
};

enum HeaderType : sal_uInt16
{
    CH_Unframed = 0,
    CH_Data = 1,
    CH_Handshake = 2
};

/** The largest payload a packet may announce: the format allows 4 GiB, which no peer of this
    transport sends; a larger length fails the packet instead of allocating it. */
inline constexpr sal_uInt32 MAX_PACKET_LENGTH = 64u << 20;

class SAL_DLLPUBLIC_EXPORT ITransmiter
{
public:
    virtual ~ITransmiter() = default;
    virtual sal_uInt16 TransferBytes(const void* pBuffer, sal_uInt32 nLen) = 0;
};

class SAL_DLLPUBLIC_EXPORT IReceiver
{
public:
    virtual ~IReceiver() = default;
    virtual sal_uInt16 ReceiveBytes(void* pBuffer, sal_uInt32 nLen) = 0;
};

/** Raw bytes on a stream socket it does not own; reading and writing have separate locks so
    that one thread can block in a read while another writes. */
class SAL_DLLPUBLIC_EXPORT TCPIO : public ITransmiter, public IReceiver
{
public:
    explicit TCPIO(osl::Socket* pSocket) : m_pStreamSocket(pSocket) {}

    sal_uInt16 TransferBytes(const void* pBuffer, sal_uInt32 nLen) override;
    sal_uInt16 ReceiveBytes(void* pBuffer, sal_uInt32 nLen) override;
    void SetStreamSocket(osl::Socket* pSocket);

private:
    sal_uInt32 m_nLastSent = 0;
    sal_uInt32 m_nLastReceived = 0;
    osl::Socket* m_pStreamSocket;
    osl::Mutex m_aReadMutex;
    osl::Mutex m_aWriteMutex;
};

class SAL_DLLPUBLIC_EXPORT PacketHandler
{
public:
    PacketHandler(ITransmiter* pTransmitter, IReceiver* pReceiver, bool bMultiChannel);
    virtual ~PacketHandler() = default;

    virtual bool SendHandshake(sal_uInt16 nType, const void* pData = nullptr, sal_uInt32 nLen = 0);
    virtual bool TransferData(const void* pData, sal_uInt32 nLen, sal_uInt16 nProtocol);

    /** One packet; on success the caller owns *ppData (std::malloc, possibly null for an empty
        payload), on failure it is null and the length 0. */
    bool ReceiveData(void*& rpData, sal_uInt32& rLen);

    sal_uInt16 GetReceiveProtocol() const { return m_nReceiveProtocol; }
    sal_uInt16 GetReceiveHeaderType() const { return m_nReceiveHeaderType; }

    static unsigned char CalcCheckByte(sal_uInt32 nValue);

private:
    bool Send(const void* pData, sal_uInt32 nLen);
    bool SendU16(sal_uInt16 nValue);
    bool SendU32(sal_uInt32 nValue);
    bool Receive(void* pData, sal_uInt32 nLen);

    ITransmiter* m_pTransmitter;
    IReceiver* m_pReceiver;
    bool m_bMultiChannel;
    sal_uInt16 m_nReceiveProtocol = 1;
    sal_uInt16 m_nReceiveHeaderType = CH_Unframed;
};
