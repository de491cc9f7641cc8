// Converts dates, times and date-times between day numbers, day fractions and escape-format texts.
#include <dbcommon/dbconversion.hxx>

#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <cppo/exception.hxx>

#include <cmath>
#include <cstdio>

namespace dbtools
{

namespace
{

// Days since 1970-01-01 of a proleptic Gregorian date (valid for every sal_Int16 year).
sal_Int64 daysFromCivil(sal_Int64 y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const sal_Int64 era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + sal_Int64(doe) - 719468;
}

util::Date civilFromDays(sal_Int64 z)
{
    z += 719468;
    const sal_Int64 era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    sal_Int64 y = sal_Int64(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
    util::Date aDate;
    aDate.Day = sal_uInt16(d);
    aDate.Month = sal_uInt16(m);
    // Out-of-range years are clamped rather than wrapped.
    aDate.Year = sal_Int16(y < -32768 ? -32768 : (y > 32767 ? 32767 : y));
    return aDate;
}

sal_Int64 dayNumber(const util::Date& rDate)
{
    return daysFromCivil(rDate.Year, rDate.Month ? rDate.Month : 1, rDate.Day ? rDate.Day : 1);
}

// Reads exactly nDigits decimal digits at rPos.
bool readNumber(const rtl::OUString& s, sal_Int32& rPos, sal_Int32 nMin, sal_Int32 nMax,
                sal_Int32& rValue)
{
    sal_Int32 n = 0;
    sal_Int32 nCount = 0;
    while (rPos < s.getLength() && s[rPos] >= '0' && s[rPos] <= '9' && nCount < nMax)
    {
        n = n * 10 + (s[rPos] - '0');
        ++rPos;
        ++nCount;
    }
    rValue = n;
    return nCount >= nMin;
}

bool expect(const rtl::OUString& s, sal_Int32& rPos, sal_Unicode c)
{
    if (rPos < s.getLength() && s[rPos] == c)
    {
        ++rPos;
        return true;
    }
    return false;
}

bool parseDateAt(const rtl::OUString& s, sal_Int32& rPos, util::Date& rDate)
{
    bool bNegative = expect(s, rPos, '-');
    sal_Int32 y, m, d;
    if (!readNumber(s, rPos, 1, 5, y) || !expect(s, rPos, '-') || !readNumber(s, rPos, 1, 2, m) ||
        !expect(s, rPos, '-') || !readNumber(s, rPos, 1, 2, d))
        return false;
    if (bNegative)
        y = -y;
    if (y < -32768 || y > 32767)
        return false;
    util::Date aDate;
    aDate.Year = sal_Int16(y);
    aDate.Month = sal_uInt16(m);
    aDate.Day = sal_uInt16(d);
    if (!DBTypeConversion::isValidDate(aDate))
        return false;
    rDate = aDate;
    return true;
}

bool parseTimeAt(const rtl::OUString& s, sal_Int32& rPos, util::Time& rTime)
{
    sal_Int32 h, m, sec = 0, hundredths = 0;
    if (!readNumber(s, rPos, 1, 2, h) || !expect(s, rPos, ':') || !readNumber(s, rPos, 1, 2, m))
        return false;
    if (expect(s, rPos, ':'))
    {
        if (!readNumber(s, rPos, 1, 2, sec))
            return false;
        if (expect(s, rPos, '.'))
        {
            // Fractions of a second: the first two digits count, the rest is dropped.
            sal_Int32 nStart = rPos;
            sal_Int32 nDigits = 0;
            while (rPos < s.getLength() && s[rPos] >= '0' && s[rPos] <= '9')
            {
                if (nDigits < 2)
                    hundredths = hundredths * 10 + (s[rPos] - '0');
                ++nDigits;
                ++rPos;
            }
            if (rPos == nStart)
                return false;
            if (nDigits == 1)
                hundredths *= 10;
        }
    }
    if (h > 23 || m > 59 || sec > 59)
        return false;
    rTime.Hours = sal_uInt16(h);
    rTime.Minutes = sal_uInt16(m);
    rTime.Seconds = sal_uInt16(sec);
    rTime.HundredthSeconds = sal_uInt16(hundredths);
    return true;
}

rtl::OUString ascii(const char* p)
{
    return rtl::OUString::createFromAscii(p);
}

} // namespace

util::Date DBTypeConversion::getStandardDate()
{
    util::Date aDate;
    aDate.Day = 30;
    aDate.Month = 12;
    aDate.Year = 1899;
    return aDate;
}

util::Date
DBTypeConversion::getNULLDate(const orv::Reference<util::XNumberFormatsSupplier>& xSupplier)
{
    // the supplier's settings are its own properties
    const orv::Reference<beans::XPropertySet> xSettings(xSupplier, orv::QUERY);
    util::Date aDate = getStandardDate();
    if (!xSettings.is())
        return aDate;
    try
    {
        xSettings->getPropertyValue(u"NullDate") >>= aDate;
    }
    catch (const beans::UnknownPropertyException&)
    {
        // settings without a null date count from the standard date
        cppo::logDroppedException();
    }
    return aDate;
}

bool DBTypeConversion::isValidDate(const util::Date& rDate)
{
    if (rDate.Month < 1 || rDate.Month > 12 || rDate.Day < 1)
        return false;
    static const sal_uInt16 s_aDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    sal_uInt16 nMax = s_aDays[rDate.Month - 1];
    const sal_Int32 y = rDate.Year;
    if (rDate.Month == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0))
        nMax = 29;
    return rDate.Day <= nMax;
}

sal_Int32 DBTypeConversion::toDays(const util::Date& rDate, const util::Date& rNullDate)
{
    return sal_Int32(dayNumber(rDate) - dayNumber(rNullDate));
}

double DBTypeConversion::toDouble(const util::Date& rDate, const util::Date& rNullDate)
{
    return double(toDays(rDate, rNullDate));
}

double DBTypeConversion::toDouble(const util::Time& rTime)
{
    const double fHundredths =
        ((double(rTime.Hours) * 60 + rTime.Minutes) * 60 + rTime.Seconds) * 100 +
        rTime.HundredthSeconds;
    return fHundredths / 8640000.0;
}

double DBTypeConversion::toDouble(const util::DateTime& rDateTime, const util::Date& rNullDate)
{
    util::Date aDate;
    aDate.Day = rDateTime.Day;
    aDate.Month = rDateTime.Month;
    aDate.Year = rDateTime.Year;
    util::Time aTime;
    aTime.HundredthSeconds = rDateTime.HundredthSeconds;
    aTime.Seconds = rDateTime.Seconds;
    aTime.Minutes = rDateTime.Minutes;
    aTime.Hours = rDateTime.Hours;
    return toDouble(aDate, rNullDate) + toDouble(aTime);
}

util::Date DBTypeConversion::toDate(double fDays, const util::Date& rNullDate)
{
    if (!std::isfinite(fDays))
        return util::Date();
    double fWhole = std::floor(fDays);
    // Keep far-away values inside what a day number can hold.
    if (fWhole > 1.0e8)
        fWhole = 1.0e8;
    if (fWhole < -1.0e8)
        fWhole = -1.0e8;
    return civilFromDays(dayNumber(rNullDate) + sal_Int64(fWhole));
}

util::Time DBTypeConversion::toTime(double fDays)
{
    util::Time aTime;
    if (!std::isfinite(fDays))
        return aTime;
    double fFraction = fDays - std::floor(fDays);
    sal_Int64 nHundredths = sal_Int64(std::llround(fFraction * 8640000.0));
    if (nHundredths >= 8640000)
        nHundredths = 8640000 - 1;
    aTime.HundredthSeconds = sal_uInt16(nHundredths % 100);
    nHundredths /= 100;
    aTime.Seconds = sal_uInt16(nHundredths % 60);
    nHundredths /= 60;
    aTime.Minutes = sal_uInt16(nHundredths % 60);
    aTime.Hours = sal_uInt16(nHundredths / 60);
    return aTime;
}

util::DateTime DBTypeConversion::toDateTime(double fDays, const util::Date& rNullDate)
{
    util::DateTime aRet;
    if (!std::isfinite(fDays))
        return aRet;
    // Round to hundredths first so that 23:59:59.999 rolls into the next day consistently.
    double fRounded = std::round(fDays * 8640000.0) / 8640000.0;
    util::Date aDate = toDate(fRounded, rNullDate);
    util::Time aTime = toTime(fRounded);
    aRet.Day = aDate.Day;
    aRet.Month = aDate.Month;
    aRet.Year = aDate.Year;
    aRet.Hours = aTime.Hours;
    aRet.Minutes = aTime.Minutes;
    aRet.Seconds = aTime.Seconds;
    aRet.HundredthSeconds = aTime.HundredthSeconds;
    return aRet;
}

bool DBTypeConversion::parseDate(const rtl::OUString& rText, util::Date& rDate)
{
    rtl::OUString s = rText.trim();
    sal_Int32 nPos = 0;
    return parseDateAt(s, nPos, rDate) && nPos == s.getLength();
}

bool DBTypeConversion::parseTime(const rtl::OUString& rText, util::Time& rTime)
{
    rtl::OUString s = rText.trim();
    sal_Int32 nPos = 0;
    return parseTimeAt(s, nPos, rTime) && nPos == s.getLength();
}

bool DBTypeConversion::parseDateTime(const rtl::OUString& rText, util::DateTime& rDateTime)
{
    rtl::OUString s = rText.trim();
    sal_Int32 nPos = 0;
    util::Date aDate;
    if (!parseDateAt(s, nPos, aDate))
        return false;
    util::Time aTime;
    if (nPos < s.getLength())
    {
        if (!expect(s, nPos, ' ') && !expect(s, nPos, 'T'))
            return false;
        while (nPos < s.getLength() && s[nPos] == ' ')
            ++nPos;
        if (!parseTimeAt(s, nPos, aTime) || nPos != s.getLength())
            return false;
    }
    rDateTime.Year = aDate.Year;
    rDateTime.Month = aDate.Month;
    rDateTime.Day = aDate.Day;
    rDateTime.Hours = aTime.Hours;
    rDateTime.Minutes = aTime.Minutes;
    rDateTime.Seconds = aTime.Seconds;
    rDateTime.HundredthSeconds = aTime.HundredthSeconds;
    return true;
}

util::Date DBTypeConversion::toDate(const rtl::OUString& rText)
{
    util::Date aDate;
    if (!parseDate(rText, aDate))
        return util::Date();
    return aDate;
}

util::Time DBTypeConversion::toTime(const rtl::OUString& rText)
{
    util::Time aTime;
    if (!parseTime(rText, aTime))
        return util::Time();
    return aTime;
}

util::DateTime DBTypeConversion::toDateTime(const rtl::OUString& rText)
{
    util::DateTime aDateTime;
    if (!parseDateTime(rText, aDateTime))
        return util::DateTime();
    return aDateTime;
}

rtl::OUString DBTypeConversion::toDateString(const util::Date& rDate)
{
    char aBuf[32];
    std::snprintf(aBuf, sizeof aBuf, "%s%04d-%02u-%02u", rDate.Year < 0 ? "-" : "",
                  rDate.Year < 0 ? -int(rDate.Year) : int(rDate.Year), unsigned(rDate.Month),
                  unsigned(rDate.Day));
    return ascii(aBuf);
}

rtl::OUString DBTypeConversion::toTimeString(const util::Time& rTime)
{
    char aBuf[32];
    if (rTime.HundredthSeconds)
        std::snprintf(aBuf, sizeof aBuf, "%02u:%02u:%02u.%02u", unsigned(rTime.Hours),
                      unsigned(rTime.Minutes), unsigned(rTime.Seconds),
                      unsigned(rTime.HundredthSeconds));
    else
        std::snprintf(aBuf, sizeof aBuf, "%02u:%02u:%02u", unsigned(rTime.Hours),
                      unsigned(rTime.Minutes), unsigned(rTime.Seconds));
    return ascii(aBuf);
}

rtl::OUString DBTypeConversion::toDateTimeString(const util::DateTime& rDateTime)
{
    util::Date aDate;
    aDate.Year = rDateTime.Year;
    aDate.Month = rDateTime.Month;
    aDate.Day = rDateTime.Day;
    util::Time aTime;
    aTime.Hours = rDateTime.Hours;
    aTime.Minutes = rDateTime.Minutes;
    aTime.Seconds = rDateTime.Seconds;
    aTime.HundredthSeconds = rDateTime.HundredthSeconds;
    return toDateString(aDate) + u" " + toTimeString(aTime);
}

} // namespace dbtools
