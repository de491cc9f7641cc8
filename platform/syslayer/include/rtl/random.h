/* Random byte pools, from the operating system's generator. */
#ifndef RTL_RANDOM_H
#define RTL_RANDOM_H

#include <sal/types.h>

#ifdef __cplusplus
extern "C"
{
#endif

    typedef void* rtlRandomPool;

    typedef enum
    {
        rtl_Random_E_None,
        rtl_Random_E_Argument,
        rtl_Random_E_Memory,
        rtl_Random_E_Unknown
    } rtlRandomError;

    SAL_DLLPUBLIC rtlRandomPool rtl_random_createPool(void);
    SAL_DLLPUBLIC void rtl_random_destroyPool(rtlRandomPool pool);
    SAL_DLLPUBLIC rtlRandomError rtl_random_getBytes(rtlRandomPool pool, void* buffer,
                                                     sal_Size bytes);

#ifdef __cplusplus
}
#endif

#endif
