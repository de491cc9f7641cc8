/* The current process: identity, executable, working directory, arguments and environment. */
#ifndef OSL_PROCESS_H
#define OSL_PROCESS_H

#include <sal/types.h>
#include <rtl/ustring.h>

#ifdef __cplusplus
extern "C"
{
#endif

    typedef enum
    {
        osl_Process_E_None, /* 0: success */
        osl_Process_E_NotFound,
        osl_Process_E_TimedOut,
        osl_Process_E_NoPermission,
        osl_Process_E_Unknown,
        osl_Process_E_InvalidError
    } oslProcessError;

    typedef sal_uInt32 oslProcessIdentifier;

    SAL_DLLPUBLIC oslProcessIdentifier osl_getProcessIdentifier(void);
    /* File URL of the running program. */
    [[nodiscard]] SAL_DLLPUBLIC oslProcessError
    osl_getExecutableFile(rtl_uString** ppExecutableFileURL);
    /* File URL of the working directory. */
    [[nodiscard]] SAL_DLLPUBLIC oslProcessError
    osl_getProcessWorkingDir(rtl_uString** ppWorkingDirURL);
    /* The program's arguments, without the program itself. */
    SAL_DLLPUBLIC sal_uInt32 osl_getCommandArgCount(void);
    [[nodiscard]] SAL_DLLPUBLIC oslProcessError osl_getCommandArg(sal_uInt32 nArg,
                                                                  rtl_uString** ppArg);

    /* NotFound when the variable is not set. Names and values are UTF-8 in the environment. */
    [[nodiscard]] SAL_DLLPUBLIC oslProcessError osl_getEnvironment(rtl_uString* pName,
                                                                   rtl_uString** ppValue);
    [[nodiscard]] SAL_DLLPUBLIC oslProcessError osl_setEnvironment(rtl_uString* pName,
                                                                   rtl_uString* pValue);
    [[nodiscard]] SAL_DLLPUBLIC oslProcessError osl_clearEnvironment(rtl_uString* pName);

#ifdef __cplusplus
}
#endif

#endif
