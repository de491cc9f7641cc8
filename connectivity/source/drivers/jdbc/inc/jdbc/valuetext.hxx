// Value texts of Java: dates, times and timestamps in their valueOf/toString forms, and
// decimals in plain digits. Texts come from drivers: whatever they hold is read safely.

#pragma once

#include <com/tav/quor/util/Date.hxx>
#include <com/tav/quor/util/DateTime.hxx>
#include <com/tav/quor/util/Time.hxx>
#include <rtl/ustring.hxx>

namespace connectivity
{
namespace util = com::tav::quor::util;

/** Date, time and timestamp texts of Java (valueOf/toString forms) and back. */
util::Date dateFromJavaText(const rtl::OUString& rText);
util::Time timeFromJavaText(const rtl::OUString& rText);
util::DateTime dateTimeFromJavaText(const rtl::OUString& rText);
rtl::OUString dateToJavaText(const util::Date& rDate);
rtl::OUString timeToJavaText(const util::Time& rTime);
rtl::OUString dateTimeToJavaText(const util::DateTime& rDateTime);

/** A decimal's text in plain digits: Java's BigDecimal (and drivers' texts of it) write small
    and large values with an exponent ("1E-8" for 0.00000001). A text that is no such number
    is returned as it is. */
rtl::OUString plainDecimalText(const rtl::OUString& rText);

} // namespace connectivity
