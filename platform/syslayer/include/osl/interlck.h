// Atomic increments and decrements of the reference counters.
/* Atomic reference counters. */
#ifndef OSL_INTERLCK_H
#define OSL_INTERLCK_H

#include <sal/types.h>

typedef sal_Int32 oslInterlockedCount;

#ifdef __cplusplus
extern "C"
{
#endif

    /* Both return the counter's new value. */
    SAL_DLLPUBLIC oslInterlockedCount osl_atomic_increment(oslInterlockedCount* pCount);
    SAL_DLLPUBLIC oslInterlockedCount osl_atomic_decrement(oslInterlockedCount* pCount);

#ifdef __cplusplus
}
#endif

#endif
