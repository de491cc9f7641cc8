/* The library's allocator; objects handed across libraries are freed through it. */
#ifndef RTL_ALLOC_H
#define RTL_ALLOC_H

#include <sal/types.h>

#ifdef __cplusplus
extern "C"
{
#endif

    SAL_DLLPUBLIC void* rtl_allocateMemory(sal_Size bytes);
    SAL_DLLPUBLIC void* rtl_allocateZeroMemory(sal_Size bytes);
    SAL_DLLPUBLIC void* rtl_reallocateMemory(void* p, sal_Size bytes);
    SAL_DLLPUBLIC void rtl_freeMemory(void* p);

#ifdef __cplusplus
}
#endif

#endif
