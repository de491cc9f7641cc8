// Debug output of the system layer: printf-style lines on standard error.
/* Debug output. */
#ifndef OSL_DIAGNOSE_H
#define OSL_DIAGNOSE_H

#include <sal/types.h>

#ifdef __cplusplus
extern "C"
{
#endif

    /* printf-style text and a line end on standard error. */
    SAL_DLLPUBLIC void osl_trace(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));

#ifdef __cplusplus
}
#endif

#endif
