// The module the loader tests load: an initialisation function that hands out an entry table.
// Plain C functions and no inline statics, so that unloading really removes it.

#include <sal/types.h>

extern "C"
{

    struct TestApi
    {
        sal_Int32 nMagic;
        sal_Int32 (*pTwice)(sal_Int32);
    };

    static sal_Int32 twice(sal_Int32 n)
    {
        return 2 * n;
    }

    static TestApi g_aApi = {0x51A1, twice};
    static sal_Int32 g_nInitCalls = 0;

    SAL_DLLPUBLIC_EXPORT void* initTestApi()
    {
        ++g_nInitCalls;
        return &g_aApi;
    }

    // How often initTestApi ran since this copy of the module was loaded.
    SAL_DLLPUBLIC_EXPORT sal_Int32 testApiInitCalls()
    {
        return g_nInitCalls;
    }
}
