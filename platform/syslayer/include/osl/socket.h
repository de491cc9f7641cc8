/* TCP stream sockets over IPv4 and IPv6, and their addresses.

   Every call does all it says or reports failure; nothing is left half made. Error codes are 0
   for none, the system's error number (errno) when positive, and a host resolver code when
   negative; osl_getSocketErrorText describes either kind. */
#ifndef OSL_SOCKET_H
#define OSL_SOCKET_H

#include <sal/types.h>
#include <osl/piece.h>
#include <osl/time.h>
#include <rtl/ustring.h>

#ifdef __cplusplus
extern "C"
{
#endif

    typedef struct oslSocketImpl* oslSocket;
    typedef struct oslSocketAddrImpl* oslSocketAddr;

    typedef enum
    {
        osl_Socket_FamilyInet,
        osl_Socket_FamilyInet6
    } oslAddrFamily;

    typedef enum
    {
        osl_Socket_Ok,
        osl_Socket_Error,      /* osl_getSocketError tells which */
        osl_Socket_TimedOut,   /* the time-out passed first */
        osl_Socket_Interrupted /* osl_closeSocket was called while waiting */
    } oslSocketResult;

    typedef enum
    {
        osl_Socket_DirRead,
        osl_Socket_DirWrite,
        osl_Socket_DirReadWrite
    } oslSocketDirection;

    typedef enum
    {
        osl_Socket_OptionTcpNoDelay,
        osl_Socket_OptionKeepAlive,
        osl_Socket_OptionReuseAddr,
        /* Milliseconds a blocking read may wait for data before it fails; 0 waits forever. */
        osl_Socket_OptionRecvTimeout
    } oslSocketOption;

    /* Addresses. */

    /* From a numeric host (dotted IPv4, or IPv6 with or without brackets) and a port 0..65535;
       null for any other text or port. */
    SAL_DLLPUBLIC oslSocketAddr osl_createInetSocketAddr(rtl_uString* pNumericHost,
                                                         sal_Int32 nPort);
    /* Numeric first, then by name; a name with both kinds of address gives its IPv4 one, so a
       connector and an acceptor given the same name meet. On failure null, and *pError (may be
       null) receives the code. */
    SAL_DLLPUBLIC oslSocketAddr osl_resolveHostAddr(rtl_uString* pHost, sal_Int32 nPort,
                                                    sal_Int32* pError);
    SAL_DLLPUBLIC oslSocketAddr osl_copySocketAddr(oslSocketAddr pAddr);
    SAL_DLLPUBLIC void osl_destroySocketAddr(oslSocketAddr pAddr);
    SAL_DLLPUBLIC oslAddrFamily osl_getFamilyOfSocketAddr(oslSocketAddr pAddr);
    SAL_DLLPUBLIC sal_Int32 osl_getInetPortOfSocketAddr(oslSocketAddr pAddr);
    /* The name a reverse lookup gives ("localhost" for 127.0.0.1), or the numeric form when
       there is none. */
    SAL_WARN_UNUSED_RESULT SAL_DLLPUBLIC sal_Bool osl_getHostnameOfSocketAddr(oslSocketAddr pAddr,
                                                                              rtl_uString** ppHost);
    /* "127.0.0.1", "::1". */
    SAL_WARN_UNUSED_RESULT SAL_DLLPUBLIC sal_Bool
    osl_getNumericHostOfSocketAddr(oslSocketAddr pAddr, rtl_uString** ppHost);
    SAL_DLLPUBLIC sal_Bool osl_isEqualSocketAddr(oslSocketAddr pAddr1, oslSocketAddr pAddr2);

    /* Sockets. None is inherited by programs this process starts. */

    /* A TCP stream socket of the family; null on failure. */
    SAL_DLLPUBLIC oslSocket osl_createSocket(oslAddrFamily eFamily);
    /* Frees the handle; no other thread may still use it. */
    SAL_DLLPUBLIC void osl_releaseSocket(oslSocket pSocket);
    /* Ends every wait on the socket at once (they answer Interrupted) and shuts it down both
       ways; reads and writes fail from then on. The handle stays valid until released; calling
       it again does nothing. Safe while other threads use the socket. */
    SAL_DLLPUBLIC void osl_closeSocket(oslSocket pSocket);

    /* pTimeout null waits without limit. After a failure the socket cannot connect again. A
       socket of the other family than the address fails. */
    SAL_WARN_UNUSED_RESULT SAL_DLLPUBLIC oslSocketResult
    osl_connectSocketTo(oslSocket pSocket, oslSocketAddr pAddr, const TimeValue* pTimeout);
    /* Binds exactly the given address (an IPv6 socket takes no IPv4 peers); the address may be
       taken again at once after the last owner closed it. */
    SAL_WARN_UNUSED_RESULT SAL_DLLPUBLIC sal_Bool osl_bindAddrToSocket(oslSocket pSocket,
                                                                       oslSocketAddr pAddr);
    /* nMaxPending < 0: the system's maximum. */
    SAL_WARN_UNUSED_RESULT SAL_DLLPUBLIC sal_Bool osl_listenOnSocket(oslSocket pSocket,
                                                                     sal_Int32 nMaxPending);
    /* Waits for a peer on a listening socket; on Ok *ppConnection is the new connected socket,
       otherwise null. pTimeout null waits without limit. */
    SAL_WARN_UNUSED_RESULT SAL_DLLPUBLIC oslSocketResult osl_acceptConnectionOnSocket(
        oslSocket pSocket, const TimeValue* pTimeout, oslSocket* ppConnection);

    /* Reads until nBytes have arrived, the stream has ended or an error occurred, and returns
       the count read; a short count with osl_getSocketError 0 is the end of the stream. */
    SAL_DLLPUBLIC sal_Int32 osl_readSocket(oslSocket pSocket, void* pBuffer, sal_Int32 nBytes);
    /* Writes all nBytes unless an error occurs, and returns the count written. A peer that has
       gone gives an error, never a signal. */
    SAL_DLLPUBLIC sal_Int32 osl_writeSocket(oslSocket pSocket, const void* pBuffer,
                                            sal_Int32 nBytes);
    /* Writes the nPieces pieces one after the other as osl_writeSocket writes one, in as few
       system calls as the system takes them, and returns the count written of all of them. */
    SAL_DLLPUBLIC sal_Int64 osl_writeSocketGathered(oslSocket pSocket, const oslPiece* pPieces,
                                                    sal_Int32 nPieces);

    SAL_WARN_UNUSED_RESULT SAL_DLLPUBLIC sal_Bool osl_setSocketOption(oslSocket pSocket,
                                                                      oslSocketOption eOption,
                                                                      sal_Int32 nValue);
    /* -1 on failure. */
    SAL_DLLPUBLIC sal_Int32 osl_getSocketOption(oslSocket pSocket, oslSocketOption eOption);
    SAL_DLLPUBLIC sal_Bool osl_shutdownSocket(oslSocket pSocket, oslSocketDirection eDirection);

    /* New addresses, null when the socket has none. */
    SAL_DLLPUBLIC oslSocketAddr osl_getLocalAddrOfSocket(oslSocket pSocket);
    SAL_DLLPUBLIC oslSocketAddr osl_getPeerAddrOfSocket(oslSocket pSocket);

    /* The code of the last call on the socket: of the calling thread's own last call when that
       was on this socket (so a reader and a writer thread each see their own), else of the
       socket's last call in any thread. A null socket gives the calling thread's last socket
       call, such as a failed osl_createSocket. */
    SAL_DLLPUBLIC sal_Int32 osl_getSocketError(oslSocket pSocket);
    SAL_DLLPUBLIC void osl_getSocketErrorText(sal_Int32 nCode, rtl_uString** ppText);
    /* The text of osl_getSocketError(pSocket). */
    SAL_DLLPUBLIC void osl_getLastSocketErrorDescription(oslSocket pSocket, rtl_uString** ppText);

#ifdef __cplusplus
}
#endif

#endif
