/* Manual-reset conditions: once set, every wait returns until the condition is reset. */
#ifndef OSL_CONDITN_H
#define OSL_CONDITN_H

#include <sal/types.h>
#include <osl/time.h>

#ifdef __cplusplus
extern "C"
{
#endif

    typedef struct oslConditionImpl* oslCondition;

    typedef enum
    {
        osl_cond_result_ok,
        osl_cond_result_error,
        osl_cond_result_timeout
    } oslConditionResult;

    /* Created reset. */
    SAL_DLLPUBLIC oslCondition osl_createCondition(void);
    SAL_DLLPUBLIC void osl_destroyCondition(oslCondition condition);
    SAL_DLLPUBLIC sal_Bool osl_setCondition(oslCondition condition);
    SAL_DLLPUBLIC sal_Bool osl_resetCondition(oslCondition condition);
    /* Returns ok as soon as the condition is set (at once when it is set already); timeout when
     * pTimeout passes first; null waits without limit. */
    SAL_DLLPUBLIC oslConditionResult osl_waitCondition(oslCondition condition,
                                                       const TimeValue* pTimeout);
    SAL_DLLPUBLIC sal_Bool osl_checkCondition(oslCondition condition);

#ifdef __cplusplus
}
#endif

#endif
