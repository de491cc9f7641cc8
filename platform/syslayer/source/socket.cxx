// TCP stream sockets over IPv4 and IPv6: addresses, connect and accept with time-outs, options and
// errors.
#include <osl/socket.h>

#include "internal.hxx"
#include "streamfd.hxx"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <new>
#include <string>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

// An address in the form the system calls take. addr starts out all zero, because
// osl_isEqualSocketAddr compares raw bytes, padding included.
struct oslSocketAddrImpl
{
    sockaddr_storage addr{};
    socklen_t len = 0;
};

struct oslSocketImpl
{
    syslayer::StreamFd stream;
    oslAddrFamily family = osl_Socket_FamilyInet;
    // Names the socket in t_lastCall. Its memory address would not do, since a new socket may get
    // the address of a deleted one.
    sal_uInt64 serial = 0;
    std::atomic<int> lastError{0};
};

namespace
{

// Starts at 1, because serial 0 in t_lastCall stands for a call without a socket.
std::atomic<sal_uInt64> g_nextSerial{1};

// The calling thread's last socket call; see osl_getSocketError.
struct LastCall
{
    sal_uInt64 serial = 0;
    int error = 0;
};
thread_local LastCall t_lastCall;

// Notes the outcome in two places: the socket, for other threads, and t_lastCall, for this one.
// Success is recorded as 0 too, or an old error would still be reported after a call that worked.
int record(oslSocketImpl* pSocket, int nError)
{
    if (pSocket)
    {
        pSocket->lastError.store(nError);
        t_lastCall = {pSocket->serial, nError};
    }
    else
        t_lastCall = {0, nError};
    return nError;
}

// A value outside the enumeration falls through to AF_UNSPEC, for which socket() fails, and
// osl_createSocket then records that error.
int systemFamily(oslAddrFamily eFamily)
{
    switch (eFamily)
    {
    case osl_Socket_FamilyInet:
        return AF_INET;
    case osl_Socket_FamilyInet6:
        return AF_INET6;
    }
    return AF_UNSPEC;
}

// The caller owns the result. Null is given for a length that would not fit in addr, for a family
// other than IPv4 or IPv6, and when memory runs out.
oslSocketAddr fromSystem(const sockaddr* pAddr, socklen_t nLen)
{
    if (nLen > socklen_t(sizeof(sockaddr_storage)) ||
        (pAddr->sa_family != AF_INET && pAddr->sa_family != AF_INET6))
        return nullptr;
    auto* p = new (std::nothrow) oslSocketAddrImpl;
    if (!p)
        return nullptr;
    std::memcpy(&p->addr, pAddr, nLen);
    p->len = nLen;
    return p;
}

// The port must have passed validPort, as the cast to 16 bits would turn 65616 into 80. fromSystem
// lets only two families through, so what is not IPv4 is IPv6.
void setPort(oslSocketAddrImpl& rAddr, sal_Int32 nPort)
{
    if (rAddr.addr.ss_family == AF_INET)
        reinterpret_cast<sockaddr_in*>(&rAddr.addr)->sin_port = htons(sal_uInt16(nPort));
    else
        reinterpret_cast<sockaddr_in6*>(&rAddr.addr)->sin6_port = htons(sal_uInt16(nPort));
}

bool validPort(sal_Int32 nPort)
{
    return nPort >= 0 && nPort <= 0xFFFF;
}

// Looks no names up. IPv4 is tried on the text as given; for IPv6 a pair of brackets is dropped
// first, so "[::1]" is read as "::1".
oslSocketAddr numericAddr(const std::string& rHost, sal_Int32 nPort)
{
    if (!validPort(nPort))
        return nullptr;
    sockaddr_in v4{};
    if (::inet_pton(AF_INET, rHost.c_str(), &v4.sin_addr) == 1)
    {
        v4.sin_family = AF_INET;
        v4.sin_port = htons(sal_uInt16(nPort));
        return fromSystem(reinterpret_cast<sockaddr*>(&v4), sizeof v4);
    }
    std::string host = rHost;
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    sockaddr_in6 v6{};
    if (::inet_pton(AF_INET6, host.c_str(), &v6.sin6_addr) == 1)
    {
        v6.sin6_family = AF_INET6;
        v6.sin6_port = htons(sal_uInt16(nPort));
        return fromSystem(reinterpret_cast<sockaddr*>(&v6), sizeof v6);
    }
    return nullptr;
}

// Asks the system each time, so a port that the system chose at bind shows up here.
oslSocketAddr addressOf(oslSocket pSocket, bool bPeer)
{
    if (!pSocket)
        return nullptr;
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    int r = bPeer ? ::getpeername(pSocket->stream.fd, reinterpret_cast<sockaddr*>(&addr), &len)
                  : ::getsockname(pSocket->stream.fd, reinterpret_cast<sockaddr*>(&addr), &len);
    if (r != 0)
    {
        record(pSocket, errno);
        return nullptr;
    }
    record(pSocket, 0);
    return fromSystem(reinterpret_cast<sockaddr*>(&addr), len);
}

bool optionLevelAndName(oslSocketOption eOption, int& rLevel, int& rName)
{
    switch (eOption)
    {
    case osl_Socket_OptionTcpNoDelay:
        rLevel = IPPROTO_TCP;
        rName = TCP_NODELAY;
        return true;
    case osl_Socket_OptionKeepAlive:
        rLevel = SOL_SOCKET;
        rName = SO_KEEPALIVE;
        return true;
    case osl_Socket_OptionReuseAddr:
        rLevel = SOL_SOCKET;
        rName = SO_REUSEADDR;
        return true;
    case osl_Socket_OptionRecvTimeout:
        rLevel = SOL_SOCKET;
        rName = SO_RCVTIMEO;
        return true;
    }
    return false;
}

// Takes over fd in every case: on failure it has been closed, here or by initStreamFd, and the
// caller must not close it again. The reason is then in t_lastCall.
oslSocket newSocket(int fd, oslAddrFamily eFamily)
{
    auto* p = new (std::nothrow) oslSocketImpl;
    if (!p)
    {
        ::close(fd);
        record(nullptr, ENOMEM);
        return nullptr;
    }
    if (!syslayer::initStreamFd(p->stream, fd))
    {
        // Recorded before the delete, which may change errno.
        record(nullptr, errno);
        delete p;
        return nullptr;
    }
    p->family = eFamily;
    p->serial = g_nextSerial.fetch_add(1);
    record(p, 0);
    return p;
}

// The outcome of a non-blocking connect that is under way.
oslSocketResult finishConnect(oslSocket pSocket, const TimeValue* pTimeout)
{
    syslayer::Deadline deadline(pTimeout);
    // A connecting socket turns writable when the attempt ends, whether it worked or not, so Ready
    // only means that there is an outcome to fetch.
    switch (syslayer::waitForStream(pSocket->stream, POLLOUT, deadline))
    {
    case syslayer::WaitResult::Ready:
        break;
    case syslayer::WaitResult::TimedOut:
        record(pSocket, ETIMEDOUT);
        return osl_Socket_TimedOut;
    case syslayer::WaitResult::Closed:
        record(pSocket, ECANCELED);
        return osl_Socket_Interrupted;
    case syslayer::WaitResult::Error:
        record(pSocket, errno);
        return osl_Socket_Error;
    }
    int err = 0;
    socklen_t len = sizeof err;
    // SO_ERROR holds the result of the connect: 0 when connected, otherwise an errno value such as
    // ECONNREFUSED.
    if (::getsockopt(pSocket->stream.fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0)
        err = errno;
    record(pSocket, err);
    return err == 0 ? osl_Socket_Ok : osl_Socket_Error;
}

} // namespace

extern "C"
{

    oslSocketAddr osl_createInetSocketAddr(rtl_uString* pNumericHost, sal_Int32 nPort)
    {
        return numericAddr(syslayer::toUtf8(pNumericHost), nPort);
    }

    // A numeric address is tried first and needs no lookup. *pError gets 0 on success, otherwise a
    // positive errno value or an EAI_ code, which osl_getSocketErrorText can put into words. The
    // error records of the sockets are not touched.
    oslSocketAddr osl_resolveHostAddr(rtl_uString* pHost, sal_Int32 nPort, sal_Int32* pError)
    {
        sal_Int32 dummy;
        sal_Int32& rError = pError ? *pError : dummy;
        rError = 0;
        std::string host = syslayer::toUtf8(pHost);
        if (!validPort(nPort) || host.empty())
        {
            // An empty host wins over a bad port: with both, the error is EAI_NONAME.
            rError = host.empty() ? EAI_NONAME : EINVAL;
            return nullptr;
        }
        if (oslSocketAddr p = numericAddr(host, nPort))
            return p;
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* list = nullptr;
        int r = ::getaddrinfo(host.c_str(), nullptr, &hints, &list);
        if (r != 0)
        {
            // EAI_SYSTEM only says that the reason is in errno, so errno is passed on instead.
            rError = (r == EAI_SYSTEM) ? errno : r;
            return nullptr;
        }
        const addrinfo* chosen = nullptr;
        for (const addrinfo* a = list; a && !chosen; a = a->ai_next)
            if (a->ai_family == AF_INET)
                chosen = a;
        for (const addrinfo* a = list; a && !chosen; a = a->ai_next)
            if (a->ai_family == AF_INET6)
                chosen = a;
        // Copied before the list is freed, because chosen points into it.
        oslSocketAddr p = chosen ? fromSystem(chosen->ai_addr, chosen->ai_addrlen) : nullptr;
        ::freeaddrinfo(list);
        if (!p)
        {
            rError = EAI_NONAME;
            return nullptr;
        }
        setPort(*p, nPort);
        return p;
    }

    oslSocketAddr osl_copySocketAddr(oslSocketAddr pAddr)
    {
        return pAddr ? new (std::nothrow) oslSocketAddrImpl(*pAddr) : nullptr;
    }

    void osl_destroySocketAddr(oslSocketAddr pAddr)
    {
        delete pAddr;
    }

    // Null counts as IPv4, so osl_connectSocketTo has to test for null before it compares
    // families.
    oslAddrFamily osl_getFamilyOfSocketAddr(oslSocketAddr pAddr)
    {
        return pAddr && pAddr->addr.ss_family == AF_INET6 ? osl_Socket_FamilyInet6
                                                          : osl_Socket_FamilyInet;
    }

    sal_Int32 osl_getInetPortOfSocketAddr(oslSocketAddr pAddr)
    {
        if (!pAddr)
            return -1;
        if (pAddr->addr.ss_family == AF_INET)
            return ntohs(reinterpret_cast<const sockaddr_in*>(&pAddr->addr)->sin_port);
        return ntohs(reinterpret_cast<const sockaddr_in6*>(&pAddr->addr)->sin6_port);
    }

    // May wait on a name lookup. NI_NAMEREQD makes getnameinfo fail when there is no name; the
    // numeric text is then given, so true does not prove that *ppHost is a name.
    sal_Bool osl_getHostnameOfSocketAddr(oslSocketAddr pAddr, rtl_uString** ppHost)
    {
        if (!pAddr || !ppHost)
            return false;
        char name[NI_MAXHOST];
        if (::getnameinfo(reinterpret_cast<const sockaddr*>(&pAddr->addr), pAddr->len, name,
                          sizeof name, nullptr, 0, NI_NAMEREQD) != 0)
            return osl_getNumericHostOfSocketAddr(pAddr, ppHost);
        syslayer::setFromUtf8(ppHost, name);
        return true;
    }

    sal_Bool osl_getNumericHostOfSocketAddr(oslSocketAddr pAddr, rtl_uString** ppHost)
    {
        if (!pAddr || !ppHost)
            return false;
        char name[NI_MAXHOST];
        if (::getnameinfo(reinterpret_cast<const sockaddr*>(&pAddr->addr), pAddr->len, name,
                          sizeof name, nullptr, 0, NI_NUMERICHOST) != 0)
            return false;
        syslayer::setFromUtf8(ppHost, name);
        return true;
    }

    sal_Bool osl_isEqualSocketAddr(oslSocketAddr pAddr1, oslSocketAddr pAddr2)
    {
        if (!pAddr1 || !pAddr2)
            return pAddr1 == pAddr2;
        return pAddr1->len == pAddr2->len &&
               std::memcmp(&pAddr1->addr, &pAddr2->addr, pAddr1->len) == 0;
    }

    // The new socket is blocking. When the result is null, osl_getSocketError(nullptr) gives the
    // reason, but only in the same thread.
    oslSocket osl_createSocket(oslAddrFamily eFamily)
    {
        int fd = ::socket(systemFamily(eFamily), SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
        if (fd < 0)
        {
            record(nullptr, errno);
            return nullptr;
        }
        return newSocket(fd, eFamily);
    }

    // Frees the object, so no other thread may still be in a call on it. To get such threads out,
    // call osl_closeSocket first and wait until they have returned.
    void osl_releaseSocket(oslSocket pSocket)
    {
        if (!pSocket)
            return;
        syslayer::releaseStreamFd(pSocket->stream);
        delete pSocket;
    }

    // Ends waits and blocked transfers in other threads but keeps the object, so they can finish
    // their calls. osl_releaseSocket is still needed afterwards.
    void osl_closeSocket(oslSocket pSocket)
    {
        if (pSocket)
            syslayer::closeStreamFd(pSocket->stream);
    }

    // The descriptor is made non-blocking for the connect, so that pTimeout can limit the wait and
    // osl_closeSocket can end it. A null pTimeout waits without limit.
    oslSocketResult osl_connectSocketTo(oslSocket pSocket, oslSocketAddr pAddr,
                                        const TimeValue* pTimeout)
    {
        if (!pSocket)
        {
            record(nullptr, EBADF);
            return osl_Socket_Error;
        }
        if (!pAddr)
        {
            record(pSocket, EDESTADDRREQ);
            return osl_Socket_Error;
        }
        if (osl_getFamilyOfSocketAddr(pAddr) != pSocket->family)
        {
            record(pSocket, EAFNOSUPPORT);
            return osl_Socket_Error;
        }
        if (pSocket->stream.closed.load())
        {
            record(pSocket, ECANCELED);
            return osl_Socket_Interrupted;
        }
        int fd = pSocket->stream.fd;
        if (!syslayer::setNonBlocking(fd, true))
        {
            record(pSocket, errno);
            return osl_Socket_Error;
        }
        oslSocketResult result = osl_Socket_Ok;
        // After EINTR the connect goes on in the background just as after EINPROGRESS, and a
        // second call would not restart it, so both lead to the wait.
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&pAddr->addr), pAddr->len) == 0)
            record(pSocket, 0);
        else if (errno == EINPROGRESS || errno == EINTR)
            result = finishConnect(pSocket, pTimeout);
        else
        {
            record(pSocket, errno);
            result = osl_Socket_Error;
        }
        // Standing first in the condition, the return to blocking runs after a failed connect too.
        // Its own failure counts only if the connect worked; otherwise the earlier error stays on
        // record.
        if (!syslayer::setNonBlocking(fd, false) && result == osl_Socket_Ok)
        {
            record(pSocket, errno);
            result = osl_Socket_Error;
        }
        return result;
    }

    // SO_REUSEADDR lets a server bind again while old connections on the port are in TIME_WAIT.
    // IPV6_V6ONLY keeps an IPv6 socket from taking IPv4 connections too, so that a socket of each
    // family can share a port. Both are set before the bind to have effect on it.
    sal_Bool osl_bindAddrToSocket(oslSocket pSocket, oslSocketAddr pAddr)
    {
        if (!pSocket || !pAddr)
        {
            record(pSocket, pSocket ? EDESTADDRREQ : EBADF);
            return false;
        }
        int fd = pSocket->stream.fd;
        int one = 1;
        if (::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) != 0 ||
            (pSocket->family == osl_Socket_FamilyInet6 &&
             ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &one, sizeof one) != 0) ||
            ::bind(fd, reinterpret_cast<const sockaddr*>(&pAddr->addr), pAddr->len) != 0)
        {
            record(pSocket, errno);
            return false;
        }
        record(pSocket, 0);
        return true;
    }

    sal_Bool osl_listenOnSocket(oslSocket pSocket, sal_Int32 nMaxPending)
    {
        if (!pSocket)
        {
            record(nullptr, EBADF);
            return false;
        }
        // Non-blocking, so that an accept after a wait never blocks on a peer that went again.
        int fd = pSocket->stream.fd;
        if (::listen(fd, nMaxPending < 0 ? SOMAXCONN : nMaxPending) != 0 ||
            !syslayer::setNonBlocking(fd, true))
        {
            record(pSocket, errno);
            return false;
        }
        record(pSocket, 0);
        return true;
    }

    // On osl_Socket_Ok the caller owns *ppConnection. The outcome is recorded on the listening
    // socket, not on the new one.
    oslSocketResult osl_acceptConnectionOnSocket(oslSocket pSocket, const TimeValue* pTimeout,
                                                 oslSocket* ppConnection)
    {
        if (ppConnection)
            *ppConnection = nullptr;
        if (!pSocket || !ppConnection)
        {
            record(pSocket, pSocket ? EINVAL : EBADF);
            return osl_Socket_Error;
        }
        // Made once, outside the loop, so that repeated waits share one time-out: after 3 of 5
        // seconds a retry has 2 left.
        syslayer::Deadline deadline(pTimeout);
        for (;;)
        {
            switch (syslayer::waitForStream(pSocket->stream, POLLIN, deadline))
            {
            case syslayer::WaitResult::Ready:
                break;
            case syslayer::WaitResult::TimedOut:
                record(pSocket, ETIMEDOUT);
                return osl_Socket_TimedOut;
            case syslayer::WaitResult::Closed:
                record(pSocket, ECANCELED);
                return osl_Socket_Interrupted;
            case syslayer::WaitResult::Error:
                record(pSocket, errno);
                return osl_Socket_Error;
            }
            // On Linux the new descriptor does not inherit O_NONBLOCK from the listening one, so
            // the connection starts out blocking.
            int fd = ::accept4(pSocket->stream.fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
            {
                // The peer may have gone between the wait and the accept: wait again.
                if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ||
                    errno == ECONNABORTED)
                    continue;
                record(pSocket, errno);
                return osl_Socket_Error;
            }
            oslSocket pConnection = newSocket(fd, pSocket->family);
            if (!pConnection)
            {
                // newSocket had no socket to record on, so its error is fetched from this thread's
                // t_lastCall.
                record(pSocket, t_lastCall.error);
                return osl_Socket_Error;
            }
            // Has to come after newSocket, which left t_lastCall naming the connection; now this
            // thread's last call is the one on pSocket.
            record(pSocket, 0);
            *ppConnection = pConnection;
            return osl_Socket_Ok;
        }
    }

    // Blocks until nBytes are there, the stream ends or an error occurs. A short count with error
    // 0 means the end of the stream; bytes counted beside an error are valid.
    sal_Int32 osl_readSocket(oslSocket pSocket, void* pBuffer, sal_Int32 nBytes)
    {
        if (!pSocket)
        {
            record(nullptr, EBADF);
            return 0;
        }
        int err;
        sal_Int32 n = syslayer::readFully(pSocket->stream, pBuffer, nBytes, err);
        record(pSocket, err);
        return n;
    }

    // A short count comes with an error. The bytes counted were handed to the system, which does
    // not mean that the peer has them.
    sal_Int32 osl_writeSocket(oslSocket pSocket, const void* pBuffer, sal_Int32 nBytes)
    {
        if (!pSocket)
        {
            record(nullptr, EBADF);
            return 0;
        }
        int err;
        sal_Int32 n = syslayer::writeFully(pSocket->stream, pBuffer, nBytes, err);
        record(pSocket, err);
        return n;
    }

    sal_Int64 osl_writeSocketGathered(oslSocket pSocket, const oslPiece* pPieces, sal_Int32 nPieces)
    {
        if (!pSocket)
        {
            record(nullptr, EBADF);
            return 0;
        }
        int err;
        sal_Int64 n = syslayer::writeGathered(pSocket->stream, pPieces, nPieces, err);
        record(pSocket, err);
        return n;
    }

    // The value goes to the system as an int, except for the receive time-out: that is in
    // milliseconds, must not be negative, and 0 switches it off.
    sal_Bool osl_setSocketOption(oslSocket pSocket, oslSocketOption eOption, sal_Int32 nValue)
    {
        int level, name;
        if (!pSocket || !optionLevelAndName(eOption, level, name))
        {
            record(pSocket, pSocket ? ENOPROTOOPT : EBADF);
            return false;
        }
        int value = nValue;
        // Whole seconds, and the rest in microseconds: 2500 gives 2 and 500000.
        timeval aTimeout{nValue / 1000, (nValue % 1000) * 1000};
        const bool bTime = eOption == osl_Socket_OptionRecvTimeout;
        if (bTime && nValue < 0)
        {
            record(pSocket, EINVAL);
            return false;
        }
        if (::setsockopt(pSocket->stream.fd, level, name,
                         bTime ? static_cast<const void*>(&aTimeout) : &value,
                         bTime ? sizeof aTimeout : sizeof value) != 0)
        {
            record(pSocket, errno);
            return false;
        }
        record(pSocket, 0);
        return true;
    }

    sal_Int32 osl_getSocketOption(oslSocket pSocket, oslSocketOption eOption)
    {
        int level, name;
        if (!pSocket || !optionLevelAndName(eOption, level, name))
        {
            record(pSocket, pSocket ? ENOPROTOOPT : EBADF);
            return -1;
        }
        if (eOption == osl_Socket_OptionRecvTimeout)
        {
            timeval aTimeout{};
            socklen_t len = sizeof aTimeout;
            if (::getsockopt(pSocket->stream.fd, level, name, &aTimeout, &len) != 0)
            {
                record(pSocket, errno);
                return -1;
            }
            record(pSocket, 0);
            return sal_Int32(aTimeout.tv_sec * 1000 + aTimeout.tv_usec / 1000);
        }
        int value = 0;
        socklen_t len = sizeof value;
        if (::getsockopt(pSocket->stream.fd, level, name, &value, &len) != 0)
        {
            record(pSocket, errno);
            return -1;
        }
        record(pSocket, 0);
        return value;
    }

    // Unlike osl_closeSocket this does not mark the stream closed: after osl_Socket_DirWrite the
    // peer sees the end of the stream while reads here go on.
    sal_Bool osl_shutdownSocket(oslSocket pSocket, oslSocketDirection eDirection)
    {
        if (!pSocket)
        {
            record(nullptr, EBADF);
            return false;
        }
        int how = SHUT_RDWR;
        switch (eDirection)
        {
        case osl_Socket_DirRead:
            how = SHUT_RD;
            break;
        case osl_Socket_DirWrite:
            how = SHUT_WR;
            break;
        case osl_Socket_DirReadWrite:
            how = SHUT_RDWR;
            break;
        }
        if (::shutdown(pSocket->stream.fd, how) != 0)
        {
            record(pSocket, errno);
            return false;
        }
        record(pSocket, 0);
        return true;
    }

    oslSocketAddr osl_getLocalAddrOfSocket(oslSocket pSocket)
    {
        return addressOf(pSocket, false);
    }

    oslSocketAddr osl_getPeerAddrOfSocket(oslSocket pSocket)
    {
        return addressOf(pSocket, true);
    }

    // This thread's own result comes first. Say its read fails with ECONNRESET and another
    // thread's write on the socket then succeeds: lastError is 0, but this thread still gets
    // ECONNRESET. Once it has made a call on another socket, it gets lastError. Null asks for its
    // last call on whatever socket.
    sal_Int32 osl_getSocketError(oslSocket pSocket)
    {
        if (!pSocket)
            return t_lastCall.error;
        if (t_lastCall.serial == pSocket->serial)
            return t_lastCall.error;
        return pSocket->lastError.load();
    }

    // The sign tells the two kinds of code apart: errno values are positive, the EAI_ codes of
    // glibc negative.
    void osl_getSocketErrorText(sal_Int32 nCode, rtl_uString** ppText)
    {
        if (!ppText)
            return;
        if (nCode == 0)
        {
            syslayer::setFromUtf8(ppText, "no error");
            return;
        }
        if (nCode < 0)
        {
            syslayer::setFromUtf8(ppText, ::gai_strerror(nCode));
            return;
        }
        char buffer[256];
        // The GNU strerror_r answers a pointer that need not be the buffer.
        syslayer::setFromUtf8(ppText, ::strerror_r(nCode, buffer, sizeof buffer));
    }

    void osl_getLastSocketErrorDescription(oslSocket pSocket, rtl_uString** ppText)
    {
        osl_getSocketErrorText(osl_getSocketError(pSocket), ppText);
    }

} // extern "C"
