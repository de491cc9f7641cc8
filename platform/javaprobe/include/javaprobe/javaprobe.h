// Whether the office may use Java at all.

#pragma once

#include <sal/types.h>

#ifdef __cplusplus
extern "C"
{
#endif

    typedef enum
    {
        JFW_E_NONE = 0,
        JFW_E_ERROR = 1
    } javaFrameworkError;

    /** Sets *pbEnabled to whether the use of Java is enabled: true unless the setting
        QUOR_JAVA_ENABLED is "0" or "false", or jfw_setEnabled turned it off in this process. */
    SAL_DLLPUBLIC javaFrameworkError jfw_getEnabled(sal_Bool* pbEnabled);

    /** Overrides the setting for the rest of the process. */
    SAL_DLLPUBLIC javaFrameworkError jfw_setEnabled(sal_Bool bEnabled);

#ifdef __cplusplus
}
#endif
