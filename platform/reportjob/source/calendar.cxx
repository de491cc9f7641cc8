// Calendar arithmetic over whole days (the algorithms of civil dates from and to a day count).
#include <reportjob/calendar.hxx>

#include <cmath>

namespace rptui
{
namespace
{

// Days from 1970-01-01 to the date.
sal_Int64 daysFromCivil(sal_Int64 y, sal_Int64 m, sal_Int64 d)
{
    // Years are counted from March, so a leap day comes last and January and February belong to
    // the year before: 2024-02-29 is taken in year 2023.
    y -= m <= 2;
    // Division truncates towards zero, so a negative year is shifted first to land in the era
    // below it: year -1 gives era -1, with yoe 399.
    const sal_Int64 era = (y >= 0 ? y : y - 399) / 400;
    const sal_Int64 yoe = y - era * 400;
    // March is month 0 here. The fraction yields the days before a month: 31 for April (155 / 5),
    // 61 for May (308 / 5).
    const sal_Int64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const sal_Int64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of daysFromCivil, working back through the same era, year of era and day of year.
void civilFromDays(sal_Int64 z, sal_Int32& rYear, sal_Int32& rMonth, sal_Int32& rDay)
{
    z += 719468;
    const sal_Int64 era = (z >= 0 ? z : z - 146096) / 146097;
    const sal_Int64 doe = z - era * 146097;
    // Takes the leap days out so that 365 divides evenly. The era's last day, 146096, becomes
    // 145999 and so year 399, not 400.
    const sal_Int64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const sal_Int64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const sal_Int64 mp = (5 * doy + 2) / 153;
    rDay = static_cast<sal_Int32>(doy - (153 * mp + 2) / 5 + 1);
    rMonth = static_cast<sal_Int32>(mp < 10 ? mp + 3 : mp - 9);
    // Needs rMonth already set: January and February go back to the next calendar year.
    rYear = static_cast<sal_Int32>(yoe + era * 400 + (rMonth <= 2));
}

// 1899-12-30 counted from 1970-01-01.
constexpr sal_Int64 DAY_ZERO = -25569;

// The number of nDigits digits at rPos, which moves past them; -1 when there are none.
sal_Int32 digits(const rtl::OUString& s, sal_Int32& rPos, sal_Int32 nDigits)
{
    // rPos moves only after all the digits are read, so a failed read leaves it where it was.
    if (rPos + nDigits > s.getLength())
        return -1;
    sal_Int32 n = 0;
    for (sal_Int32 i = 0; i < nDigits; ++i)
    {
        const sal_Unicode c = s[rPos + i];
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + (c - '0');
    }
    rPos += nDigits;
    return n;
}

bool separator(const rtl::OUString& s, sal_Int32& rPos, sal_Unicode c)
{
    // A miss leaves rPos alone, which lets the caller try ' ' and then 'T' at the same place.
    if (rPos >= s.getLength() || s[rPos] != c)
        return false;
    ++rPos;
    return true;
}

bool daysInMonthHold(sal_Int32 y, sal_Int32 m, sal_Int32 d)
{
    static const sal_Int32 aDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked before it indexes aDays; a -1 from digits() is refused here too.
    if (m < 1 || m > 12 || d < 1)
        return false;
    const bool bLeap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= aDays[m - 1] + (m == 2 && bLeap ? 1 : 0);
}

} // namespace

// Takes "2024-02-29", "13:30:00", or both joined by a blank or 'T'. rDayNumber is written only on
// success.
bool dayNumberOfText(const rtl::OUString& rText, double& rDayNumber)
{
    CivilDateTime c;
    sal_Int32 nPos = 0;
    const bool bDate = rText.getLength() >= 10 && rText[4] == '-';
    if (bDate)
    {
        c.nYear = digits(rText, nPos, 4);
        c.nMonth = separator(rText, nPos, '-') ? digits(rText, nPos, 2) : -1;
        c.nDay = separator(rText, nPos, '-') ? digits(rText, nPos, 2) : -1;
        if (c.nYear < 0 || !daysInMonthHold(c.nYear, c.nMonth, c.nDay))
            return false;
        if (nPos < rText.getLength() && !separator(rText, nPos, ' ') &&
            !separator(rText, nPos, 'T'))
            return false;
    }
    if (!bDate || nPos < rText.getLength())
    {
        c.nHour = digits(rText, nPos, 2);
        c.nMinute = separator(rText, nPos, ':') ? digits(rText, nPos, 2) : -1;
        c.nSecond = separator(rText, nPos, ':') ? digits(rText, nPos, 2) : -1;
        if (c.nHour < 0 || c.nHour > 23 || c.nMinute < 0 || c.nMinute > 59 || c.nSecond < 0 ||
            c.nSecond > 59)
            return false;
    }
    if (nPos != rText.getLength())
        return false;
    rDayNumber = dayNumberOf(c);
    return true;
}

double dayNumberOf(sal_Int32 nYear, sal_Int32 nMonth, sal_Int32 nDay)
{
    return static_cast<double>(daysFromCivil(nYear, nMonth, nDay) - DAY_ZERO);
}

double dayNumberOf(const CivilDateTime& rWhen)
{
    return dayNumberOf(rWhen.nYear, rWhen.nMonth, rWhen.nDay) +
           (rWhen.nHour * 3600.0 + rWhen.nMinute * 60.0 + rWhen.nSecond) / 86400.0;
}

CivilDateTime civilOf(double fDayNumber)
{
    // Whole seconds first, so 23:59:59.7 becomes the next day's midnight and not 24:00:00.
    const double fSeconds = std::round(fDayNumber * 86400.0);
    // Floor keeps the time positive before day 0: -0.25 gives day -1 and 64800 seconds, which is
    // 18:00.
    sal_Int64 nDays = static_cast<sal_Int64>(std::floor(fSeconds / 86400.0));
    sal_Int64 nRest = static_cast<sal_Int64>(fSeconds - static_cast<double>(nDays) * 86400.0);
    CivilDateTime c;
    civilFromDays(nDays + DAY_ZERO, c.nYear, c.nMonth, c.nDay);
    c.nHour = static_cast<sal_Int32>(nRest / 3600);
    c.nMinute = static_cast<sal_Int32>(nRest / 60 % 60);
    c.nSecond = static_cast<sal_Int32>(nRest % 60);
    return c;
}

sal_Int32 weekdayOf(double fDayNumber)
{
    // Day 0 (1899-12-30) was a Saturday: day 5 counted from Monday.
    const sal_Int64 nDay = static_cast<sal_Int64>(std::floor(fDayNumber));
    // The second modulo lifts negative remainders: day -6 gives -1, then 6, a Sunday.
    return static_cast<sal_Int32>(((nDay + 5) % 7 + 7) % 7);
}

} // namespace rptui
