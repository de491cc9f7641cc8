// Dates and times of the proleptic Gregorian calendar: day numbers, weekdays, weeks of the year and
// the current local date and time.
#include <basetools/date.hxx>

#include <ctime>
#include <iomanip>

#include <sys/time.h>

namespace
{

// One reading of the clock, from which both date and time can be taken.
struct Now
{
    std::tm local{};
    long microseconds = 0;
};

Now now()
{
    Now n;
    timeval tv{};
    ::gettimeofday(&tv, nullptr);
    const std::time_t secs = tv.tv_sec;
    ::localtime_r(&secs, &n.local);
    n.microseconds = long(tv.tv_usec);
    return n;
}

Date dateOf(const Now& n)
{
    // The C library counts months from 0 and years from 1900.
    return Date(sal_uInt16(n.local.tm_mday), sal_uInt16(n.local.tm_mon + 1),
                sal_uInt16(n.local.tm_year + 1900));
}

Time timeOf(const Now& n)
{
    // A leap second arrives as 60 and is held at 59, because the constructor would otherwise carry
    // it into the next minute. Dividing microseconds by 10000 gives hundredths from 0 to 99.
    return Time(sal_uInt32(n.local.tm_hour), sal_uInt32(n.local.tm_min),
                sal_uInt32(std::min(n.local.tm_sec, 59)), sal_uInt32(n.microseconds / 10000));
}

// Days from 1 January of year 1 (day 1), proleptic Gregorian; valid for any month/day input
// within their ranges.
sal_Int64 daysBeforeYear(sal_Int64 year)
{
    // Counts the leap days of the years already complete. For 2001 that is 730000 + 500 - 20 + 5 =
    // 730485; for year 1 it is 0.
    const sal_Int64 y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400;
}

} // namespace

Date::Date()
{
    *this = dateOf(now());
}

bool Date::IsLeapYear(sal_uInt16 year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

sal_uInt16 Date::DaysInMonth(sal_uInt16 month, sal_uInt16 year)
{
    static const sal_uInt16 days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month out of range has 0 days instead of reading outside the table.
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool Date::IsValid() const
{
    const sal_uInt16 m = GetMonth();
    return GetYear() >= 1 && m >= 1 && m <= 12 && GetDay() >= 1 &&
           GetDay() <= DaysInMonth(m, GetYear());
}

// Adds the full months before this one: 1 March of a leap year is 1 + 31 + 29 = 61. The cap at 13
// ends the sum after December for larger month values.
sal_uInt16 Date::GetDayOfYear() const
{
    sal_uInt16 n = GetDay();
    const sal_uInt16 month = std::min<sal_uInt16>(GetMonth(), 13);
    for (sal_uInt16 m = 1; m < month; ++m)
        n = sal_uInt16(n + DaysInMonth(m, GetYear()));
    return n;
}

sal_Int64 Date::GetDayNumber() const
{
    return daysBeforeYear(GetYear()) + GetDayOfYear();
}

Date Date::FromDayNumber(sal_Int64 days)
{
    if (days < 1)
        return Date(1, 1, 1);
    // Estimate the year, then correct it.
    sal_Int64 year = days * 400 / 146097 + 1;
    // The estimate uses the average year length and can be one too high. Day 1461, the last of
    // year 4, is estimated as year 5; 1461 days lie before year 5, so the loop steps back to 4.
    while (year > 1 && daysBeforeYear(year) >= days)
        --year;
    while (daysBeforeYear(year + 1) < days)
        ++year;
    // Checked before the year is narrowed to 16 bits below.
    if (year > 9999)
        return Date(31, 12, 9999);
    sal_Int64 rest = days - daysBeforeYear(year); // 1-based day of year
    sal_uInt16 month = 1;
    while (month < 12 && rest > DaysInMonth(month, sal_uInt16(year)))
    {
        rest -= DaysInMonth(month, sal_uInt16(year));
        ++month;
    }
    return Date(sal_uInt16(rest), month, sal_uInt16(year));
}

// The cast needs an enumeration that starts with Monday as 0.
DayOfWeek Date::GetDayOfWeek() const
{
    // Day 1 (1 January of year 1) was a Monday.
    return DayOfWeek((GetDayNumber() - 1) % 7);
}

// Week 1 is the first week with at least minimumDays days in the year, so days around New Year can
// belong to a week of the neighbouring year.
sal_uInt16 Date::GetWeekOfYear(DayOfWeek startDay, sal_Int16 minimumDays) const
{
    if (minimumDays < 1)
        minimumDays = 1;
    else if (minimumDays > 7)
        minimumDays = 7;
    auto firstWeekStart = [&](sal_uInt16 year)
    {
        const sal_Int64 jan1 = Date(1, 1, year).GetDayNumber();
        // 1 January 2021 was a Friday, so with weeks from Monday the offset is 4 and 3 days of
        // that week lie in the year. With a minimum of 4 days, week 1 starts on 4 January instead.
        const int offset = (int((jan1 - 1) % 7) - int(startDay) + 7) % 7; // days since week start
        return 7 - offset >= minimumDays ? jan1 - offset : jan1 + (7 - offset);
    };
    const sal_Int64 day = GetDayNumber();
    const sal_uInt16 year = GetYear();
    const sal_Int64 start = firstWeekStart(year);
    if (day < start)
    {
        if (year <= 1)
            return 1;
        // Counts on from the previous year's first week: 1 January 2021 is 368 days after 30
        // December 2019, and 368 / 7 + 1 gives week 53.
        return sal_uInt16((day - firstWeekStart(sal_uInt16(year - 1))) / 7 + 1);
    }
    if (year < 9999 && day >= firstWeekStart(sal_uInt16(year + 1)))
        return 1;
    return sal_uInt16((day - start) / 7 + 1);
}

Time::Time()
{
    *this = timeOf(now());
}

Time::Time(sal_uInt32 hour, sal_uInt32 minute, sal_uInt32 second, sal_uInt32 hundredths)
{
    // Overflowing parts carry into the next larger unit.
    second += hundredths / 100;
    // The carry runs from the smallest unit up, since each one can push the next over its limit:
    // 59 seconds and 150 hundredths become one minute and 50 hundredths.
    hundredths %= 100;
    minute += second / 60;
    second %= 60;
    hour += minute / 60;
    minute %= 60;
    // The parts are packed as decimal digits, so 12:34:56.78 is stored as 12345678. Hours do not
    // wrap at 24; the modulo keeps the number within 32 bits.
    nTime =
        sal_Int32(sal_Int64(hour % 2000) * 1000000 + minute * 10000 + second * 100 + hundredths);
}

sal_Int64 Time::GetMSFromTime() const
{
    const sal_Int64 ms =
        ((sal_Int64(GetHour()) * 60 + GetMin()) * 60 + GetSec()) * 1000 + Get100Sec() * 10;
    // The sum is built from the parts without a sign, which is put back here.
    return nTime < 0 ? -ms : ms;
}

void Time::MakeTimeFromMS(sal_Int64 ms)
{
    const bool negative = ms < 0;
    sal_Int64 m = negative ? -ms : ms;
    // Milliseconds below a hundredth are dropped: 3661239 becomes 1:01:01.23, and converting back
    // gives 3661230.
    Time t(sal_uInt32(m / 3600000), sal_uInt32((m / 60000) % 60), sal_uInt32((m / 1000) % 60),
           sal_uInt32((m / 10) % 100));
    nTime = negative ? -t.nTime : t.nTime;
}

// The bases start empty so that they do not each read the clock. Taking both from one reading
// keeps a date from before midnight from meeting a time after it.
DateTime::DateTime() : Date(Date::EMPTY), Time(Time::EMPTY)
{
    const Now n = now();
    static_cast<Date&>(*this) = dateOf(n);
    static_cast<Time&>(*this) = timeOf(n);
}

std::ostream& operator<<(std::ostream& s, const Date& d)
{
    // The fill character stays set on the stream and must be restored, while a width holds for one
    // output only and is therefore repeated.
    const char fill = s.fill('0');
    s << std::setw(4) << d.GetYear() << '-' << std::setw(2) << d.GetMonth() << '-' << std::setw(2)
      << d.GetDay();
    s.fill(fill);
    return s;
}

std::ostream& operator<<(std::ostream& s, const Time& t)
{
    const char fill = s.fill('0');
    if (t.GetTime() < 0)
        s << '-';
    s << std::setw(2) << t.GetHour() << ':' << std::setw(2) << t.GetMin() << ':' << std::setw(2)
      << t.GetSec() << '.' << std::setw(2) << t.Get100Sec();
    s.fill(fill);
    return s;
}
