// System time, local time with its zone offset, broken-down dates and the process timer.
#include <osl/time.h>

#include <chrono>
#include <ctime>

namespace
{

const auto g_start = std::chrono::steady_clock::now();

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
long long daysFromCivil(long long y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + (long long)doe - 719468;
}

void civilFromDays(long long z, long long& y, unsigned& m, unsigned& d)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = (long long)yoe + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

long zoneOffsetAt(time_t t)
{
    struct tm local;
    if (!localtime_r(&t, &local))
        return 0;
    return local.tm_gmtoff;
}

} // namespace

extern "C"
{

    sal_Bool osl_getSystemTime(TimeValue* tv)
    {
        if (!tv)
            return false;
        struct timespec ts;
        if (clock_gettime(CLOCK_REALTIME, &ts) != 0)
            return false;
        tv->Seconds = sal_uInt32(ts.tv_sec);
        tv->Nanosec = sal_uInt32(ts.tv_nsec);
        return true;
    }

    sal_Bool osl_getLocalTimeFromSystemTime(const TimeValue* sys, TimeValue* local)
    {
        if (!sys || !local)
            return false;
        long off = zoneOffsetAt(time_t(sys->Seconds));
        if (off < 0 && sys->Seconds < sal_uInt32(-off))
            return false;
        local->Seconds = sal_uInt32(sal_Int64(sys->Seconds) + off);
        local->Nanosec = sys->Nanosec;
        return true;
    }

    sal_Bool osl_getSystemTimeFromLocalTime(const TimeValue* local, TimeValue* sys)
    {
        if (!local || !sys)
            return false;
        // The offset that applies at the result, found from the offset at the local reading.
        long off = zoneOffsetAt(time_t(local->Seconds));
        off = zoneOffsetAt(time_t(sal_Int64(local->Seconds) - off));
        sal_Int64 s = sal_Int64(local->Seconds) - off;
        if (s < 0)
            return false;
        sys->Seconds = sal_uInt32(s);
        sys->Nanosec = local->Nanosec;
        return true;
    }

    sal_Bool osl_getDateTimeFromTimeValue(const TimeValue* tv, oslDateTime* dt)
    {
        if (!tv || !dt || tv->Nanosec >= 1000000000u)
            return false;
        long long days = tv->Seconds / 86400;
        unsigned secs = tv->Seconds % 86400;
        long long y;
        unsigned m, d;
        civilFromDays(days, y, m, d);
        dt->NanoSeconds = tv->Nanosec;
        dt->Seconds = sal_uInt16(secs % 60);
        dt->Minutes = sal_uInt16(secs / 60 % 60);
        dt->Hours = sal_uInt16(secs / 3600);
        dt->Day = sal_uInt16(d);
        dt->DayOfWeek = sal_uInt16((days + 4) % 7); // 1970-01-01 was a Thursday
        dt->Month = sal_uInt16(m);
        dt->Year = sal_uInt16(y);
        return true;
    }

    sal_Bool osl_getTimeValueFromDateTime(const oslDateTime* dt, TimeValue* tv)
    {
        if (!dt || !tv || dt->Month < 1 || dt->Month > 12 || dt->Day < 1 || dt->Day > 31 ||
            dt->Hours > 23 || dt->Minutes > 59 || dt->Seconds > 60 ||
            dt->NanoSeconds >= 1000000000u)
            return false;
        long long days = daysFromCivil(dt->Year, dt->Month, dt->Day);
        long long s = days * 86400 + dt->Hours * 3600LL + dt->Minutes * 60LL + dt->Seconds;
        if (s < 0 || s > 0xFFFFFFFFLL)
            return false;
        tv->Seconds = sal_uInt32(s);
        tv->Nanosec = dt->NanoSeconds;
        return true;
    }

    sal_uInt32 osl_getGlobalTimer(void)
    {
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - g_start);
        return sal_uInt32(ms.count());
    }

} // extern "C"
