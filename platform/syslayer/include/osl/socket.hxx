// osl::SocketAddr and osl::Socket: owning wrappers of the C socket layer.
#pragma once

#include <osl/socket.h>
#include <rtl/ustring.hxx>

#include <utility>

namespace osl
{

class SocketAddr
{
public:
    SocketAddr() : m_pAddr(nullptr) {}
    SocketAddr(oslSocketAddr pAddr, sal_NoAcquire) : m_pAddr(pAddr) {}
    SocketAddr(const SocketAddr& rOther) : m_pAddr(osl_copySocketAddr(rOther.m_pAddr)) {}
    SocketAddr(SocketAddr&& rOther) noexcept : m_pAddr(std::exchange(rOther.m_pAddr, nullptr)) {}
    ~SocketAddr() { osl_destroySocketAddr(m_pAddr); }
    SocketAddr& operator=(SocketAddr aOther) noexcept
    {
        std::swap(m_pAddr, aOther.m_pAddr);
        return *this;
    }

    // Numeric hosts only; empty for anything else.
    static SocketAddr numeric(const rtl::OUString& rHost, sal_Int32 nPort)
    {
        return SocketAddr(osl_createInetSocketAddr(rHost.pData, nPort), SAL_NO_ACQUIRE);
    }
    // Numeric first, then by name; empty on failure with the code in *pError.
    static SocketAddr resolve(const rtl::OUString& rHost, sal_Int32 nPort,
                              sal_Int32* pError = nullptr)
    {
        return SocketAddr(osl_resolveHostAddr(rHost.pData, nPort, pError), SAL_NO_ACQUIRE);
    }

    bool is() const { return m_pAddr != nullptr; }
    oslAddrFamily getFamily() const { return osl_getFamilyOfSocketAddr(m_pAddr); }
    sal_Int32 getPort() const { return osl_getInetPortOfSocketAddr(m_pAddr); }
    rtl::OUString getHostname() const
    {
        rtl::OUString aHost;
        if (!osl_getHostnameOfSocketAddr(m_pAddr, &aHost.pData))
            return rtl::OUString(); // no name for the address
        return aHost;
    }
    rtl::OUString getNumericHost() const
    {
        rtl::OUString aHost;
        if (!osl_getNumericHostOfSocketAddr(m_pAddr, &aHost.pData))
            return rtl::OUString(); // not an address of the internet's
        return aHost;
    }
    bool operator==(const SocketAddr& rOther) const
    {
        return osl_isEqualSocketAddr(m_pAddr, rOther.m_pAddr);
    }
    oslSocketAddr getHandle() const { return m_pAddr; }

private:
    oslSocketAddr m_pAddr;
};

class Socket
{
public:
    Socket() : m_pSocket(nullptr) {}
    explicit Socket(oslAddrFamily eFamily) : m_pSocket(osl_createSocket(eFamily)) {}
    Socket(oslSocket pSocket, sal_NoAcquire) : m_pSocket(pSocket) {}
    Socket(Socket&& rOther) noexcept : m_pSocket(std::exchange(rOther.m_pSocket, nullptr)) {}
    Socket& operator=(Socket&& rOther) noexcept
    {
        std::swap(m_pSocket, rOther.m_pSocket);
        return *this;
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    ~Socket() { osl_releaseSocket(m_pSocket); }

    bool is() const { return m_pSocket != nullptr; }
    oslSocket getHandle() const { return m_pSocket; }

    [[nodiscard]] oslSocketResult connect(const SocketAddr& rAddr,
                                          const TimeValue* pTimeout = nullptr)
    {
        return osl_connectSocketTo(m_pSocket, rAddr.getHandle(), pTimeout);
    }
    [[nodiscard]] bool bind(const SocketAddr& rAddr)
    {
        return osl_bindAddrToSocket(m_pSocket, rAddr.getHandle());
    }
    [[nodiscard]] bool listen(sal_Int32 nMaxPending = -1)
    {
        return osl_listenOnSocket(m_pSocket, nMaxPending);
    }
    // rConnection receives the accepted socket on Ok.
    [[nodiscard]] oslSocketResult accept(Socket& rConnection, const TimeValue* pTimeout = nullptr)
    {
        oslSocket pConnection = nullptr;
        oslSocketResult eResult = osl_acceptConnectionOnSocket(m_pSocket, pTimeout, &pConnection);
        rConnection = Socket(pConnection, SAL_NO_ACQUIRE);
        return eResult;
    }

    sal_Int32 read(void* pBuffer, sal_Int32 nBytes)
    {
        return osl_readSocket(m_pSocket, pBuffer, nBytes);
    }
    sal_Int32 write(const void* pBuffer, sal_Int32 nBytes)
    {
        return osl_writeSocket(m_pSocket, pBuffer, nBytes);
    }
    sal_Int64 writeGathered(const oslPiece* pPieces, sal_Int32 nPieces)
    {
        return osl_writeSocketGathered(m_pSocket, pPieces, nPieces);
    }

    [[nodiscard]] bool setOption(oslSocketOption eOption, sal_Int32 nValue)
    {
        return osl_setSocketOption(m_pSocket, eOption, nValue);
    }
    sal_Int32 getOption(oslSocketOption eOption) { return osl_getSocketOption(m_pSocket, eOption); }
    bool shutdown(oslSocketDirection eDirection = osl_Socket_DirReadWrite)
    {
        return osl_shutdownSocket(m_pSocket, eDirection);
    }
    void close() { osl_closeSocket(m_pSocket); }

    SocketAddr getLocalAddr() const
    {
        return SocketAddr(osl_getLocalAddrOfSocket(m_pSocket), SAL_NO_ACQUIRE);
    }
    SocketAddr getPeerAddr() const
    {
        return SocketAddr(osl_getPeerAddrOfSocket(m_pSocket), SAL_NO_ACQUIRE);
    }

    sal_Int32 getError() const { return osl_getSocketError(m_pSocket); }
    rtl::OUString getErrorText() const { return getErrorText(getError()); }
    static rtl::OUString getErrorText(sal_Int32 nCode)
    {
        rtl::OUString aText;
        osl_getSocketErrorText(nCode, &aText.pData);
        return aText;
    }

private:
    oslSocket m_pSocket;
};

} // namespace osl
