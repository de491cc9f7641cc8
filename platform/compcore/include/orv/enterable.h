/* An environment that must be entered before it is used stores one of these in the reserved
 * first field of its environment record. Every function gets the enterable first. */
#ifndef ORV_ENTERABLE_H
#define ORV_ENTERABLE_H

#include <orv/environment.h>

#ifdef __cplusplus
extern "C"
{
#endif

    typedef void(SAL_CALL* orv_Enterable_enter)(void* context);
    typedef void(SAL_CALL* orv_Enterable_leave)(void* context);
    typedef void(SAL_CALL* orv_Enterable_callInto_v)(void* context, orv_EnvCallee pCallee,
                                                     va_list* pParam);
    typedef void(SAL_CALL* orv_Enterable_callOut_v)(void* context, orv_EnvCallee pCallee,
                                                    va_list* pParam);
    typedef int(SAL_CALL* orv_Enterable_isValid)(void* context, rtl_uString** pReason);

    typedef struct _orv_Enterable
    {
        orv_Enterable_enter m_enter;
        orv_Enterable_leave m_leave;
        orv_Enterable_callInto_v m_callInto_v;
        orv_Enterable_callOut_v m_callOut_v;
        orv_Enterable_isValid m_isValid;
    } orv_Enterable;

#ifdef __cplusplus
}
#endif

#endif
