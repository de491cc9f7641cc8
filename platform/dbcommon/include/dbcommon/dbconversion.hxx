// Dates, times and date-times as day numbers, day fractions and escape-format texts.

#pragma once

#include <dbcommon/apinames.hxx>

#include <com/tav/quor/util/Date.hxx>
#include <com/tav/quor/util/DateTime.hxx>
#include <com/tav/quor/util/Time.hxx>
#include <com/tav/quor/util/XNumberFormatsSupplier.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

namespace dbtools
{

/** Day numbers count from a null date (the proleptic Gregorian calendar); times are
    fractions of a day. Texts are those of the SQL escapes: "yyyy-mm-dd", "hh:mm:ss[.ff]" and
    "yyyy-mm-dd hh:mm:ss[.ff]". */
class DBTypeConversion
{
public:
    /** The library's null date, 30 December 1899: used in every conversion without a date. */
    static util::Date getStandardDate();
    /** The null date of the supplier's settings (its "NullDate"); the standard date without
        a supplier or when its settings have none. */
    static util::Date getNULLDate(const orv::Reference<util::XNumberFormatsSupplier>& xSupplier);

    /** Days from nullDate to rDate (negative before). */
    static sal_Int32 toDays(const util::Date& rDate,
                            const util::Date& rNullDate = getStandardDate());
    static double toDouble(const util::Date& rDate,
                           const util::Date& rNullDate = getStandardDate());
    static double toDouble(const util::Time& rTime);
    static double toDouble(const util::DateTime& rDateTime,
                           const util::Date& rNullDate = getStandardDate());

    /** The date nDays after the null date (the fraction is dropped, towards minus infinity). */
    static util::Date toDate(double fDays, const util::Date& rNullDate = getStandardDate());
    /** The time of day of the fraction (the whole days are dropped). */
    static util::Time toTime(double fDays);
    static util::DateTime toDateTime(double fDays, const util::Date& rNullDate = getStandardDate());

    /** Parse the escape formats; a text that does not fit gives the zero value (all fields 0). */
    static util::Date toDate(const rtl::OUString& rText);
    static util::Time toTime(const rtl::OUString& rText);
    static util::DateTime toDateTime(const rtl::OUString& rText);
    /** As above, but tell whether the text was valid. */
    static bool parseDate(const rtl::OUString& rText, util::Date& rDate);
    static bool parseTime(const rtl::OUString& rText, util::Time& rTime);
    static bool parseDateTime(const rtl::OUString& rText, util::DateTime& rDateTime);

    static rtl::OUString toDateString(const util::Date& rDate);
    /** "hh:mm:ss", with ".ff" only when the hundredths are not 0. */
    static rtl::OUString toTimeString(const util::Time& rTime);
    static rtl::OUString toDateTimeString(const util::DateTime& rDateTime);

    /** Whether the date exists in the calendar (month 1 to 12, day within the month). */
    static bool isValidDate(const util::Date& rDate);
};

} // namespace dbtools
