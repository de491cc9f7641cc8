/* Remote context records: how a remote bridge, the registry of remote contexts and a remote
 * protocol environment share one live bridge's name, protocol, description, connection and
 * instance provider. Plain C records of function pointers and data; every function takes its
 * record first, except fetchRemoteInstance, which takes the protocol environment.
 *
 * A remote protocol environment is the environment named by the protocol text up to its first
 * "," (for example "vrp") with a remote_ContextRecord as its context (see orv/environment.h for
 * how compcore finds its library). It fills the context's fetchRemoteInstance and runs its
 * protocol over the context's connection record. */
#ifndef ORV_REMOTECONTEXT_H
#define ORV_REMOTECONTEXT_H

#include <orv/any.h>
#include <osl/piece.h>
#include <rtl/ustring.h>
#include <sal/types.h>
#include <typelib/typedescription.h>

#ifdef __cplusplus
extern "C"
{
#endif

    struct _orv_Environment;

    /* Told that a context was disposed; the name is borrowed for the call. */
    typedef struct _remote_DisposingListener
    {
        void(SAL_CALL* acquire)(struct _remote_DisposingListener* pThis);
        void(SAL_CALL* release)(struct _remote_DisposingListener* pThis);
        void(SAL_CALL* disposing)(struct _remote_DisposingListener* pThis,
                                  rtl_uString* pContextName);
    } remote_DisposingListener;

    /* A byte stream. read and write answer the number of bytes moved; 0 means the stream failed
       or ended. Nothing here raises. */
    typedef struct _remote_ConnectionRecord
    {
        void(SAL_CALL* acquire)(struct _remote_ConnectionRecord* pThis);
        void(SAL_CALL* release)(struct _remote_ConnectionRecord* pThis);
        sal_Int32(SAL_CALL* read)(struct _remote_ConnectionRecord* pThis, sal_Int8* pDest,
                                  sal_Int32 nSize);
        sal_Int32(SAL_CALL* write)(struct _remote_ConnectionRecord* pThis, const sal_Int8* pSource,
                                   sal_Int32 nSize);
        void(SAL_CALL* flush)(struct _remote_ConnectionRecord* pThis);
        void(SAL_CALL* close)(struct _remote_ConnectionRecord* pThis);
        /* Writes the pieces in order as write writes one, gathered into one write (a frame's
           header and body then go out together); answers the bytes of all of them, 0 when the
           stream failed. Null when the stream has no such write: each piece goes to write. */
        sal_Int64(SAL_CALL* writeGathered)(struct _remote_ConnectionRecord* pThis,
                                           const oslPiece* pPieces, sal_Int32 nPieces);
    } remote_ConnectionRecord;

    /* Answers the peer's requests for this process's objects by name. ppRemoteI receives an
       interface of pEnvRemote (acquired) or null; *ppException follows the dispatch convention
       of orv/dispatcher.h. */
    typedef struct _remote_ProviderRecord
    {
        void(SAL_CALL* acquire)(struct _remote_ProviderRecord* pThis);
        void(SAL_CALL* release)(struct _remote_ProviderRecord* pThis);
        void(SAL_CALL* getInstance)(struct _remote_ProviderRecord* pThis,
                                    struct _orv_Environment* pEnvRemote, void** ppRemoteI,
                                    rtl_uString* pInstanceName,
                                    typelib_InterfaceTypeDescription* pType, orv_Any** ppException);
    } remote_ProviderRecord;

    typedef struct _remote_ContextRecord
    {
        void(SAL_CALL* acquire)(struct _remote_ContextRecord* pThis);
        void(SAL_CALL* release)(struct _remote_ContextRecord* pThis);
        void* query; /* reserved; null */
        void(SAL_CALL* addDisposeObserver)(struct _remote_ContextRecord* pThis,
                                           remote_DisposingListener* pListener);
        void(SAL_CALL* removeDisposeObserver)(struct _remote_ContextRecord* pThis,
                                              remote_DisposingListener* pListener);
        void(SAL_CALL* dispose)(struct _remote_ContextRecord* pThis);
        /* Asks the peer for its object of that name: *ppRemoteI receives an interface of pEnv
           (acquired) or null; *ppException follows the dispatch convention. Null until a
           protocol environment runs on the context. */
        void(SAL_CALL* fetchRemoteInstance)(struct _orv_Environment* pEnv, void** ppRemoteI,
                                            rtl_uString* pInstanceName,
                                            typelib_TypeDescriptionReference* pType,
                                            orv_Any** ppException);
        rtl_uString* m_pProtocol;
        rtl_uString* m_pDescription;
        rtl_uString* m_pName;
        remote_ProviderRecord* m_pInstanceProvider; /* may be null */
        remote_ConnectionRecord* m_pConnection;     /* null once the context is disposed */
        void* m_pReserved1;
        void* m_pReserved2;
    } remote_ContextRecord;

    /* Observer of the registry: nEvent is REMOTE_CONTEXT_CREATE or REMOTE_CONTEXT_DESTROY; the
       strings are borrowed for the call. */
    typedef void(SAL_CALL* remote_contextListenerFunc)(void* pUserData, sal_Int32 nEvent,
                                                       rtl_uString* pName,
                                                       rtl_uString* pDescription);

#define REMOTE_CONTEXT_CREATE 1
#define REMOTE_CONTEXT_DESTROY 2

    typedef void*(SAL_CALL* remote_memAlloc)(sal_Size nBytes);

#ifdef __cplusplus
}
#endif

#endif
