// Calendar dates, times of day and both together (proleptic Gregorian calendar).
//
// A Date is encoded as year * 10000 + month * 100 + day; a Time as
// hours * 1000000 + minutes * 10000 + seconds * 100 + hundredths (negative for a negative
// duration). The default constructors take the current local date and time.

#pragma once

#include <sal/types.h>

#include <ostream>

enum DayOfWeek
{
    MONDAY = 0,
    TUESDAY,
    WEDNESDAY,
    THURSDAY,
    FRIDAY,
    SATURDAY,
    SUNDAY
};

class Date
{
public:
    enum EmptyTag
    {
        EMPTY
    };

    /** Today (local time). */
    Date();
    explicit Date(EmptyTag) : nDate(0) {}
    explicit Date(sal_uInt32 yyyymmdd) : nDate(yyyymmdd) {}
    Date(sal_uInt16 day, sal_uInt16 month, sal_uInt16 year) { SetDate(day, month, year); }

    sal_uInt32 GetDate() const { return nDate; }
    void SetDate(sal_uInt32 yyyymmdd) { nDate = yyyymmdd; }
    void SetDate(sal_uInt16 day, sal_uInt16 month, sal_uInt16 year)
    {
        nDate = sal_uInt32(year % 10000) * 10000 + sal_uInt32(month % 100) * 100 + (day % 100);
    }

    sal_uInt16 GetDay() const { return sal_uInt16(nDate % 100); }
    sal_uInt16 GetMonth() const { return sal_uInt16((nDate / 100) % 100); }
    sal_uInt16 GetYear() const { return sal_uInt16(nDate / 10000); }
    void SetDay(sal_uInt16 day) { SetDate(day, GetMonth(), GetYear()); }
    void SetMonth(sal_uInt16 month) { SetDate(GetDay(), month, GetYear()); }
    void SetYear(sal_uInt16 year) { SetDate(GetDay(), GetMonth(), year); }

    /** True for an existing day (month 1..12, day within the month, year from 1). */
    bool IsValid() const;
    bool IsLeapYear() const { return IsLeapYear(GetYear()); }
    static bool IsLeapYear(sal_uInt16 year);
    sal_uInt16 GetDaysInMonth() const { return DaysInMonth(GetMonth(), GetYear()); }
    static sal_uInt16 DaysInMonth(sal_uInt16 month, sal_uInt16 year);
    sal_uInt16 GetDaysInYear() const { return IsLeapYear() ? 366 : 365; }

    DayOfWeek GetDayOfWeek() const;
    /** 1 for 1 January. */
    sal_uInt16 GetDayOfYear() const;
    /** Week number (1..53): weeks start on startDay; week 1 is the first week with at least
        minimumDays days in the year. Days before it belong to the last week of the year before. */
    sal_uInt16 GetWeekOfYear(DayOfWeek startDay = MONDAY, sal_Int16 minimumDays = 4) const;

    /** Days since 1 January of year 1 (that day is 1). */
    sal_Int64 GetDayNumber() const;
    static Date FromDayNumber(sal_Int64 days);

    Date& operator+=(sal_Int64 days) { return *this = FromDayNumber(GetDayNumber() + days); }
    Date& operator-=(sal_Int64 days) { return *this = FromDayNumber(GetDayNumber() - days); }
    Date& operator++() { return *this += 1; }
    Date& operator--() { return *this -= 1; }
    friend Date operator+(Date d, sal_Int64 days) { return d += days; }
    friend Date operator-(Date d, sal_Int64 days) { return d -= days; }
    friend sal_Int64 operator-(const Date& a, const Date& b)
    {
        return a.GetDayNumber() - b.GetDayNumber();
    }

    bool operator==(const Date& r) const { return nDate == r.nDate; }
    bool operator!=(const Date& r) const { return nDate != r.nDate; }
    bool operator<(const Date& r) const { return nDate < r.nDate; }
    bool operator>(const Date& r) const { return nDate > r.nDate; }
    bool operator<=(const Date& r) const { return nDate <= r.nDate; }
    bool operator>=(const Date& r) const { return nDate >= r.nDate; }

private:
    sal_uInt32 nDate;
};

class Time
{
public:
    enum EmptyTag
    {
        EMPTY
    };

    /** Now (local time), with hundredths. */
    Time();
    explicit Time(EmptyTag) : nTime(0) {}
    explicit Time(sal_Int32 encoded) : nTime(encoded) {}
    Time(sal_uInt32 hour, sal_uInt32 minute, sal_uInt32 second = 0, sal_uInt32 hundredths = 0);

    sal_Int32 GetTime() const { return nTime; }
    void SetTime(sal_Int32 encoded) { nTime = encoded; }

    sal_uInt16 GetHour() const { return sal_uInt16(magnitude() / 1000000); }
    sal_uInt16 GetMin() const { return sal_uInt16((magnitude() / 10000) % 100); }
    sal_uInt16 GetSec() const { return sal_uInt16((magnitude() / 100) % 100); }
    sal_uInt16 Get100Sec() const { return sal_uInt16(magnitude() % 100); }

    /** Milliseconds of the time (negative for a negative time). */
    sal_Int64 GetMSFromTime() const;
    void MakeTimeFromMS(sal_Int64 ms);

    bool operator==(const Time& r) const { return nTime == r.nTime; }
    bool operator!=(const Time& r) const { return nTime != r.nTime; }
    bool operator<(const Time& r) const { return nTime < r.nTime; }
    bool operator>(const Time& r) const { return nTime > r.nTime; }
    bool operator<=(const Time& r) const { return nTime <= r.nTime; }
    bool operator>=(const Time& r) const { return nTime >= r.nTime; }

private:
    sal_uInt32 magnitude() const
    {
        return nTime < 0 ? sal_uInt32(-sal_Int64(nTime)) : sal_uInt32(nTime);
    }

    sal_Int32 nTime;
};

class DateTime : public Date, public Time
{
public:
    /** Now: date and time read at the same moment. */
    DateTime();
    explicit DateTime(Date::EmptyTag) : Date(Date::EMPTY), Time(Time::EMPTY) {}
    DateTime(const Date& d, const Time& t) : Date(d), Time(t) {}

    const Date& GetDateOf() const { return *this; }
    const Time& GetTimeOf() const { return *this; }

    bool operator==(const DateTime& r) const { return Date::operator==(r) && Time::operator==(r); }
    bool operator!=(const DateTime& r) const { return !(*this == r); }
    bool operator<(const DateTime& r) const
    {
        return Date::operator<(r) || (Date::operator==(r) && Time::operator<(r));
    }
};

std::ostream& operator<<(std::ostream& s, const Date& d);
std::ostream& operator<<(std::ostream& s, const Time& t);
