/* The process-wide registry of remote contexts (library remotectx3). The records are those of
 * orv/remotecontext.h. */
#ifndef REMOTE_CONTEXT_H
#define REMOTE_CONTEXT_H

#include <orv/remotecontext.h>

#ifdef __cplusplus
extern "C"
{
#endif

    /* A new context holding one reference for the caller, registered under pName; null when a
       context of that name is registered (then no reference on the records was taken). */
    SAL_DLLPUBLIC remote_ContextRecord* SAL_CALL remote_createContext(
        remote_ConnectionRecord* pConnection, rtl_uString* pName, rtl_uString* pDescription,
        rtl_uString* pProtocol, remote_ProviderRecord* pInstanceProvider);

    /* The registered context of that name with a reference for the caller, or null. */
    SAL_DLLPUBLIC remote_ContextRecord* SAL_CALL remote_getContext(rtl_uString* pName);

    /* The names of the registered contexts (each acquired) in an array from memAlloc. */
    SAL_DLLPUBLIC rtl_uString** SAL_CALL remote_getContextList(sal_Int32* pnStringCount,
                                                               remote_memAlloc memAlloc);

    SAL_DLLPUBLIC void SAL_CALL remote_addContextListener(remote_contextListenerFunc listener,
                                                          void* pUserData);
    /* Removes the first observer equal to (listener, pUserData), if any. */
    SAL_DLLPUBLIC void SAL_CALL remote_removeContextListener(remote_contextListenerFunc listener,
                                                             void* pUserData);

#ifdef __cplusplus
}
#endif

#endif
