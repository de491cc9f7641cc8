/* An identifier of this process that no other process shares. */
#ifndef RTL_PROCESS_H
#define RTL_PROCESS_H

#include <sal/types.h>

#ifdef __cplusplus
extern "C"
{
#endif

    /* 16 bytes, the same for every call within one process. */
    SAL_DLLPUBLIC void rtl_getGlobalProcessId(sal_uInt8* pTargetUUID);

#ifdef __cplusplus
}
#endif

#endif
