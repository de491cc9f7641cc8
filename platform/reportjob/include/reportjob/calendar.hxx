// Dates and times of report data as day numbers: days since 1899-12-30 (day 0), the time of day
// as the fraction, as the office's number formats count them. The proleptic Gregorian calendar.
#pragma once

#include <rtl/ustring.hxx>
#include <sal/types.h>

namespace rptui
{

struct CivilDateTime
{
    sal_Int32 nYear = 1899;
    sal_Int32 nMonth = 12; // 1 to 12
    sal_Int32 nDay = 30;   // 1 to 31
    sal_Int32 nHour = 0;
    sal_Int32 nMinute = 0;
    sal_Int32 nSecond = 0;
};

/** The day number of a date (its midnight). */
double dayNumberOf(sal_Int32 nYear, sal_Int32 nMonth, sal_Int32 nDay);

/** The day number of a date and time. */
double dayNumberOf(const CivilDateTime& rWhen);

/** The date and time of a day number, rounded to the second. */
CivilDateTime civilOf(double fDayNumber);

/** Monday of the week the day number falls in is day 0 of that week (ISO 8601 weeks). */
sal_Int32 weekdayOf(double fDayNumber);

/** The day number of an ISO 8601 text as formulaText writes dates and times ("2024-02-29",
    "13:45:00", "2024-02-29 13:45:00" or with "T"); false for any other text or a date or time
    that does not exist. */
bool dayNumberOfText(const rtl::OUString& rText, double& rDayNumber);

} // namespace rptui
