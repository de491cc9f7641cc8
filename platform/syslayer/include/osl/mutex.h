/* Recursive mutexes of the C level. */
#ifndef OSL_MUTEX_H
#define OSL_MUTEX_H

#include <sal/types.h>

#ifdef __cplusplus
extern "C"
{
#endif

    typedef struct oslMutexImpl* oslMutex;

    /* Every mutex is recursive: the owning thread may acquire it again (and releases it as often).
     */
    SAL_DLLPUBLIC oslMutex osl_createMutex(void);
    SAL_DLLPUBLIC void osl_destroyMutex(oslMutex mutex);
    SAL_DLLPUBLIC sal_Bool osl_acquireMutex(oslMutex mutex);
    SAL_DLLPUBLIC sal_Bool osl_tryToAcquireMutex(oslMutex mutex);
    SAL_DLLPUBLIC sal_Bool osl_releaseMutex(oslMutex mutex);

    /* The one process-wide recursive mutex, for one-time initialisation. It lives until the
     * process ends, so static destructors may still take it. */
    SAL_DLLPUBLIC oslMutex* osl_getGlobalMutex(void);

#ifdef __cplusplus
}
#endif

#endif
