// Loaded by the module tests.
#include <osl/module.h>
#include <sal/types.h>

extern "C" SAL_DLLPUBLIC_EXPORT int syslayer_testmodule_answer()
{
    return 42;
}

// The module's own URL, as a component library finds its directory.
extern "C" SAL_DLLPUBLIC_EXPORT sal_Bool syslayer_testmodule_ownUrl(rtl_uString** url)
{
    return osl_getModuleURLFromFunctionAddress(
        reinterpret_cast<oslGenericFunction>(&syslayer_testmodule_answer), url);
}
