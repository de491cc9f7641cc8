/* The vrp remote protocol environment (libvrpenv.so). compcore loads the library when the
 * environment "vrp" is first asked for with a remote context record (orv/remotecontext.h) as
 * its context, and calls orv_initEnvironment; mappings between "vrp" and "orv" come from
 * orv_ext_getMapping. The wire format is docs/REMOTE-PROTOCOL.md. */
#ifndef VRPENV_VRPENV_H
#define VRPENV_VRPENV_H

#include <orv/environment.h>
#include <orv/mapping.h>

#ifdef __cplusplus
extern "C"
{
#endif

    /* Starts the protocol on the environment's context: greets the peer, reads its messages and
       fills the context's fetchRemoteInstance. A context without a connection (disposed), or one
       on which the protocol ran already, gets
       an environment on which nothing runs. */
    SAL_DLLPUBLIC void SAL_CALL orv_initEnvironment(orv_Environment* pEnv);

    /* The mapping between a vrp environment and the binary environment "orv" (both directions;
       the two hold the same binary records), or null for any other pair. */
    SAL_DLLPUBLIC void SAL_CALL orv_ext_getMapping(orv_Mapping** ppMapping, orv_Environment* pFrom,
                                                   orv_Environment* pTo);

    /* Where the reason of a connection closed for a fault goes (malformed or truncated input,
       a failed write); null restores standard error. */
    typedef void(SAL_CALL* vrpenv_LogSink)(void* pUserData, const char* pMessage);
    SAL_DLLPUBLIC void SAL_CALL vrpenv_setLogSink(vrpenv_LogSink pSink, void* pUserData);

    /* Bounds the bytes all connections together may hold of messages not yet read to their
       end (a peer may send a message bit by bit, up to the protocol's largest frame of 1 GiB);
       the connection whose message would take more is closed, its reason logged. The default
       is the largest frame, which one connection may always read alone. Answers the bound
       before. */
    SAL_DLLPUBLIC sal_uInt64 SAL_CALL vrpenv_setFrameBudget(sal_uInt64 nBytes);

    /* Waits until every thread of every connection has ended; the threads end soon after their
       connection does. For a process that must know nothing of a connection runs any more (the
       fuzz target checks each input for leaks). */
    SAL_DLLPUBLIC void SAL_CALL vrpenv_waitForThreads(void);

    /* Ends every connection and waits, bounded, for their threads. For a host that ends while
       other libraries' statics still live (the exit handlers end them too, but later). */
    SAL_DLLPUBLIC void SAL_CALL vrpenv_endBridges(void);

#ifdef __cplusplus
}
#endif

#endif
