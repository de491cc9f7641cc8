#pragma once

// The number formatter of the item library, as far as text fields format dates and times.
// Dates and times come out in the conventions of English (United States) whatever the
// language: other locales' conventions are not simulated here.

#include <basetools/date.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

class QvNumberFormatter
{
public:
    enum class DateStyle
    {
        SystemShort,       // 2/13/96
        SystemLong,        // Tuesday, February 13, 1996
        DigitsShortYear,   // 02/13/96
        DigitsLongYear,    // 02/13/1996
        ShortMonth,        // Feb 13, 1996
        LongMonth,         // February 13, 1996
        ShortDayLongMonth, // Tue, February 13, 1996
        LongDayLongMonth   // Tuesday, February 13, 1996
    };
    enum class TimeStyle
    {
        Hours24Minutes,    // 13:45
        Hours24Seconds,    // 13:45:30
        Hours24Hundredths, // 13:45:30.25
        Hours12Minutes,    // 01:45 PM
        Hours12Seconds,    // 01:45:30 PM
        Hours12Hundredths  // 01:45:30.25 PM
    };

    /** Language 0 is the system's. */
    explicit QvNumberFormatter(sal_uInt16 nLanguage = 0) : mnLanguage(nLanguage) {}

    sal_uInt16 GetLanguage() const { return mnLanguage; }
    rtl::OUString FormatDate(const Date& rDate, DateStyle eStyle, sal_uInt16 nLanguage) const;
    rtl::OUString FormatTime(const Time& rTime, TimeStyle eStyle, sal_uInt16 nLanguage) const;

private:
    sal_uInt16 mnLanguage;
};
