// Makes random UUIDs and compares them byte by byte.
/* UUIDs. */
#ifndef RTL_UUID_H
#define RTL_UUID_H

#include <sal/types.h>

#ifdef __cplusplus
extern "C"
{
#endif

    /* A new random (version 4) UUID in 16 bytes. The previous UUID and the network address
     * option are accepted for compatibility; neither is needed for uniqueness here. */
    SAL_DLLPUBLIC void rtl_createUuid(sal_uInt8* pTargetUUID, const sal_uInt8* pPredecessorUUID,
                                      sal_Bool bUseEthernetAddress);
    /* <0, 0 or >0, byte by byte. */
    SAL_DLLPUBLIC sal_Int32 rtl_compareUuid(const sal_uInt8* pUUID1, const sal_uInt8* pUUID2);

#ifdef __cplusplus
}
#endif

#endif
