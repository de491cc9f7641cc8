/* Threads of the C level, the calling thread's identity and its text encoding. */
#ifndef OSL_THREAD_H
#define OSL_THREAD_H

#include <sal/types.h>
#include <osl/time.h>
#include <rtl/textenc.h>

#ifdef __cplusplus
extern "C"
{
#endif

    typedef struct oslThreadImpl* oslThread;
    /* Never 0: 0 means "none", or "the calling thread" where a function takes one. */
    typedef sal_uInt32 oslThreadIdentifier;
    typedef void (*oslWorkerFunction)(void* pArgument);

    /* Both answer null when no thread could be started. */
    SAL_DLLPUBLIC oslThread osl_createThread(oslWorkerFunction pWorker, void* pArgument);
    SAL_DLLPUBLIC oslThread osl_createSuspendedThread(oslWorkerFunction pWorker, void* pArgument);
    /* Lets a suspended thread go on; harmless on a running or finished one. */
    SAL_DLLPUBLIC void osl_resumeThread(oslThread hThread);
    /* Asks the thread to pause: it does so at its next osl_scheduleThread call. */
    SAL_DLLPUBLIC void osl_suspendThread(oslThread hThread);
    /* Asks the thread to stop: its next osl_scheduleThread call answers false. */
    SAL_DLLPUBLIC void osl_terminateThread(oslThread hThread);
    /* For the thread's own body: waits while suspended; false once termination is requested. */
    SAL_DLLPUBLIC sal_Bool osl_scheduleThread(oslThread hThread);
    /* Waits for the thread to end; returns at once for a finished thread or the calling one. */
    SAL_DLLPUBLIC void osl_joinWithThread(oslThread hThread);
    /* Frees the handle. A running thread goes on, detached; so does the calling thread when it
     * destroys its own handle. A thread never resumed does not run at all. */
    SAL_DLLPUBLIC void osl_destroyThread(oslThread hThread);
    /* Created and not yet finished (a suspended thread counts as running). */
    SAL_DLLPUBLIC sal_Bool osl_isThreadRunning(const oslThread hThread);
    /* The thread's identifier; the calling thread's for null. */
    SAL_DLLPUBLIC oslThreadIdentifier osl_getThreadIdentifier(oslThread hThread);
    SAL_DLLPUBLIC void osl_yieldThread(void);
    /* Blocks the calling thread for the given time. */
    SAL_DLLPUBLIC void osl_waitThread(const TimeValue* pDelay);

    /* The calling thread's text encoding: UTF-8 here unless set. */
    SAL_DLLPUBLIC rtl_TextEncoding osl_getThreadTextEncoding(void);
    /* Sets it for the calling thread and answers the previous one (DONTKNOW sets UTF-8). */
    SAL_DLLPUBLIC rtl_TextEncoding osl_setThreadTextEncoding(rtl_TextEncoding encoding);

#ifdef __cplusplus
}
#endif

#endif
