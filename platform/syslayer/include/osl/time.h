/* System time, local time, broken-down dates and the process timer. */
#ifndef OSL_TIME_H
#define OSL_TIME_H

#include <sal/types.h>

#ifdef __cplusplus
extern "C"
{
#endif

    /* Seconds and nanoseconds; as a point in time, since 1970-01-01 00:00 UTC. */
    typedef struct
    {
        sal_uInt32 Seconds;
        sal_uInt32 Nanosec;
    } TimeValue;

    typedef struct
    {
        sal_uInt32 NanoSeconds;
        sal_uInt16 Seconds; /* 0..59 (60 for a leap second) */
        sal_uInt16 Minutes;
        sal_uInt16 Hours;
        sal_uInt16 Day;       /* 1..31 */
        sal_uInt16 DayOfWeek; /* 0 = Sunday */
        sal_uInt16 Month;     /* 1..12 */
        sal_uInt16 Year;
    } oslDateTime;

    SAL_DLLPUBLIC sal_Bool osl_getSystemTime(TimeValue* pTimeVal);
    /* Shifts a system (UTC) time by the local zone's offset at that time. */
    SAL_DLLPUBLIC sal_Bool osl_getLocalTimeFromSystemTime(const TimeValue* pSystemTimeVal,
                                                          TimeValue* pLocalTimeVal);
    SAL_DLLPUBLIC sal_Bool osl_getSystemTimeFromLocalTime(const TimeValue* pLocalTimeVal,
                                                          TimeValue* pSystemTimeVal);
    /* Splits a time value without any zone shift. */
    SAL_DLLPUBLIC sal_Bool osl_getDateTimeFromTimeValue(const TimeValue* pTimeVal,
                                                        oslDateTime* pDateTime);
    SAL_DLLPUBLIC sal_Bool osl_getTimeValueFromDateTime(const oslDateTime* pDateTime,
                                                        TimeValue* pTimeVal);
    /* Milliseconds since the process started, from a monotonic clock. */
    SAL_DLLPUBLIC sal_uInt32 osl_getGlobalTimer(void);

#ifdef __cplusplus
}
#endif

#endif
