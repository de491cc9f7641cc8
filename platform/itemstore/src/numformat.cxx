#include <itemstore/numformat.hxx>

#include <cstdio>

namespace
{
const char* const aMonths[] = {"January",   "February", "March",    "April",
                               "May",       "June",     "July",     "August",
                               "September", "October",  "November", "December"};
// Monday first, as DayOfWeek counts.
const char* const aDays[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                             "Friday", "Saturday", "Sunday"};

std::string shortName(const char* pName)
{
    return std::string(pName, 3);
}

rtl::OUString ascii(const std::string& r)
{
    return rtl::OUString::createFromAscii(r.c_str());
}
} // namespace

rtl::OUString QvNumberFormatter::FormatDate(const Date& rDate, DateStyle eStyle, sal_uInt16) const
{
    const unsigned nDay = rDate.GetDay(), nMonth = rDate.GetMonth(), nYear = rDate.GetYear();
    // A date that is no day of the calendar has no names: digits only.
    const bool bNamed = rDate.IsValid();
    if (!bNamed && eStyle != DateStyle::SystemShort && eStyle != DateStyle::DigitsShortYear)
        eStyle = DateStyle::DigitsLongYear;
    const std::string aMonth = bNamed ? aMonths[nMonth - 1] : std::string();
    const std::string aWeekDay = bNamed ? aDays[rDate.GetDayOfWeek()] : std::string();
    char aBuf[80];
    switch (eStyle)
    {
    case DateStyle::SystemShort:
        std::snprintf(aBuf, sizeof aBuf, "%u/%u/%02u", nMonth, nDay, nYear % 100);
        break;
    case DateStyle::DigitsShortYear:
        std::snprintf(aBuf, sizeof aBuf, "%02u/%02u/%02u", nMonth, nDay, nYear % 100);
        break;
    case DateStyle::DigitsLongYear:
        std::snprintf(aBuf, sizeof aBuf, "%02u/%02u/%04u", nMonth, nDay, nYear);
        break;
    case DateStyle::ShortMonth:
        std::snprintf(aBuf, sizeof aBuf, "%s %u, %u", shortName(aMonth.c_str()).c_str(), nDay,
                      nYear);
        break;
    case DateStyle::LongMonth:
        std::snprintf(aBuf, sizeof aBuf, "%s %u, %u", aMonth.c_str(), nDay, nYear);
        break;
    case DateStyle::ShortDayLongMonth:
        std::snprintf(aBuf, sizeof aBuf, "%s, %s %u, %u", shortName(aWeekDay.c_str()).c_str(),
                      aMonth.c_str(), nDay, nYear);
        break;
    case DateStyle::SystemLong:
    case DateStyle::LongDayLongMonth:
        std::snprintf(aBuf, sizeof aBuf, "%s, %s %u, %u", aWeekDay.c_str(), aMonth.c_str(), nDay,
                      nYear);
        break;
    }
    return ascii(aBuf);
}

rtl::OUString QvNumberFormatter::FormatTime(const Time& rTime, TimeStyle eStyle, sal_uInt16) const
{
    const unsigned nHour = rTime.GetHour() % 24, nMin = rTime.GetMin(), nSec = rTime.GetSec(),
                   nHundredths = rTime.Get100Sec();
    const bool b12 = eStyle == TimeStyle::Hours12Minutes || eStyle == TimeStyle::Hours12Seconds ||
                     eStyle == TimeStyle::Hours12Hundredths;
    const unsigned nShownHour = b12 ? (nHour % 12 == 0 ? 12 : nHour % 12) : nHour;
    char aBuf[40];
    switch (eStyle)
    {
    case TimeStyle::Hours24Minutes:
    case TimeStyle::Hours12Minutes:
        std::snprintf(aBuf, sizeof aBuf, "%02u:%02u", nShownHour, nMin);
        break;
    case TimeStyle::Hours24Seconds:
    case TimeStyle::Hours12Seconds:
        std::snprintf(aBuf, sizeof aBuf, "%02u:%02u:%02u", nShownHour, nMin, nSec);
        break;
    case TimeStyle::Hours24Hundredths:
    case TimeStyle::Hours12Hundredths:
        std::snprintf(aBuf, sizeof aBuf, "%02u:%02u:%02u.%02u", nShownHour, nMin, nSec,
                      nHundredths);
        break;
    }
    std::string aText(aBuf);
    if (b12)
        aText += nHour < 12 ? " AM" : " PM";
    return ascii(aText);
}
