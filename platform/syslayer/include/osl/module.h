/* Loading shared libraries and looking up their symbols. */
#ifndef OSL_MODULE_H
#define OSL_MODULE_H

#include <sal/types.h>
#include <rtl/ustring.h>

#ifdef __cplusplus
extern "C"
{
#endif

    typedef void* oslModule;
    typedef void (*oslGenericFunction)(void);

#define SAL_LOADMODULE_DEFAULT 0x00000
#define SAL_LOADMODULE_LAZY 0x00001
#define SAL_LOADMODULE_NOW 0x00002
#define SAL_LOADMODULE_GLOBAL 0x00100

    /* Windows library names become the names of the shared libraries here: "X.DLL" (any case)
     * becomes "libX.so", "ODBC32.DLL" unixODBC's "libodbc.so.2". Only the last path segment is
     * mapped; anything else is left as it is. */
    SAL_DLLPUBLIC void osl_mapModuleName(rtl_uString* pModuleName, rtl_uString** ppMapped);

    /* pModuleName is a file URL, a system path or a bare file name (searched as the dynamic
     * loader searches, which includes the office's program directory). Null on failure, with
     * the reason in osl_getModuleError(). */
    [[nodiscard]] SAL_DLLPUBLIC oslModule osl_loadModule(rtl_uString* pModuleName, sal_Int32 nMode);
    [[nodiscard]] SAL_DLLPUBLIC oslModule osl_loadModuleAscii(const char* pModuleName,
                                                              sal_Int32 nMode);
    /* Loads pRelativePath from the directory of the library that holds baseModule. */
    [[nodiscard]] SAL_DLLPUBLIC oslModule osl_loadModuleRelative(oslGenericFunction baseModule,
                                                                 rtl_uString* pRelativePath,
                                                                 sal_Int32 nMode);
    [[nodiscard]] SAL_DLLPUBLIC oslModule osl_loadModuleRelativeAscii(oslGenericFunction baseModule,
                                                                      const char* pRelativePath,
                                                                      sal_Int32 nMode);
    SAL_DLLPUBLIC void osl_unloadModule(oslModule hModule);
    /* Null when the symbol is missing (see osl_getModuleError()). */
    [[nodiscard]] SAL_DLLPUBLIC void* osl_getSymbol(oslModule hModule, rtl_uString* pSymbolName);
    [[nodiscard]] SAL_DLLPUBLIC oslGenericFunction osl_getFunctionSymbol(oslModule hModule,
                                                                         rtl_uString* pSymbolName);
    [[nodiscard]] SAL_DLLPUBLIC oslGenericFunction osl_getAsciiFunctionSymbol(oslModule hModule,
                                                                              const char* pSymbol);
    /* The file URL of the library (or program) that holds the address. */
    [[nodiscard]] SAL_DLLPUBLIC sal_Bool osl_getModuleURLFromAddress(void* pAddress,
                                                                     rtl_uString** ppLibraryUrl);
    [[nodiscard]] SAL_DLLPUBLIC sal_Bool
    osl_getModuleURLFromFunctionAddress(oslGenericFunction pFunction, rtl_uString** ppLibraryUrl);
    /* Why the calling thread's last load or lookup failed (the dynamic loader's text), or "". */
    SAL_DLLPUBLIC const char* osl_getModuleError(void);

#ifdef __cplusplus
}
#endif

#endif
