/* Bootstrap values: named settings from an ini file, the process and its environment.
 *
 * A value is looked up in this order: values set with rtl_bootstrap_set, the ini file, the
 * process environment. Values are returned with their macros expanded: "$NAME" and "${NAME}"
 * stand for the value of NAME (looked up the same way; empty when unknown), "$ORIGIN" for the
 * directory URL of the ini file, and "\$" for a plain '$'.
 *
 * Ini format: "key=value" lines; "[Section]" lines are allowed and ignored; lines starting
 * with '#' or ';' are comments. The default ini lies next to the executable and is named after
 * it with "rc" appended ("soffice" -> "sofficerc"). */
#ifndef RTL_BOOTSTRAP_H
#define RTL_BOOTSTRAP_H

#include <sal/types.h>
#include <rtl/ustring.h>

#ifdef __cplusplus
extern "C"
{
#endif

    typedef void* rtlBootstrapHandle;

    /* Uses another default ini (a file URL) from now on; an empty name goes back to the one
     * next to the executable. */
    SAL_DLLPUBLIC void rtl_bootstrap_setIniFileName(rtl_uString* pFileUri);
    /* Answers true when the name was found; otherwise *ppValue becomes pDefault (when given). */
    SAL_WARN_UNUSED_RESULT SAL_DLLPUBLIC sal_Bool rtl_bootstrap_get(rtl_uString* pName,
                                                                    rtl_uString** ppValue,
                                                                    rtl_uString* pDefault);
    /* Sets a process-wide value that takes precedence over every ini file and the environment. */
    SAL_DLLPUBLIC void rtl_bootstrap_set(rtl_uString* pName, rtl_uString* pValue);

    /* A handle for one ini file (a file URL or a system path). A file that cannot be read gives a
     * handle all the same, which answers from the other sources. Handles for the same file are
     * shared. */
    SAL_DLLPUBLIC rtlBootstrapHandle rtl_bootstrap_args_open(rtl_uString* pIniName);
    SAL_DLLPUBLIC void rtl_bootstrap_args_close(rtlBootstrapHandle handle);
    /* A null handle means the default ini. */
    SAL_WARN_UNUSED_RESULT SAL_DLLPUBLIC sal_Bool
    rtl_bootstrap_get_from_handle(rtlBootstrapHandle handle, rtl_uString* pName,
                                  rtl_uString** ppValue, rtl_uString* pDefault);
    SAL_DLLPUBLIC void rtl_bootstrap_get_iniName_from_handle(rtlBootstrapHandle handle,
                                                             rtl_uString** ppIniName);
    SAL_DLLPUBLIC void rtl_bootstrap_expandMacros_from_handle(rtlBootstrapHandle handle,
                                                              rtl_uString** pMacro);
    SAL_DLLPUBLIC void rtl_bootstrap_expandMacros(rtl_uString** pMacro);

#ifdef __cplusplus
}
#endif

#endif
