// Scalar functions. Argument vectors of ONthOperator arrive last argument first.
#include <file/fcodefunctions.hxx>

#include <rtl/ustrbuf.hxx>

#include <com/tav/quor/util/Date.hxx>
#include <com/tav/quor/util/DateTime.hxx>
#include <com/tav/quor/util/Time.hxx>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace connectivity::file
{

namespace util = ::com::tav::quor::util;
using ::rtl::OUStringBuffer;

namespace
{

// Results longer than this are refused (null), checked before anything is built: SPACE(1e9)
// must neither exhaust memory nor take its time.
constexpr sal_Int64 MAX_RESULT_LENGTH = 1 << 20;

ORowSetValue nullResult()
{
    return ORowSetValue();
}

// The argument in SQL order (rArgs holds them last first).
const ORowSetValue& arg(const std::vector<ORowSetValue>& rArgs, size_t nSqlPos)
{
    // For LOCATE('b', 'abc', 2) the vector is {2, 'abc', 'b'}, so position 0 reads index 3 - 1 - 0
    // = 2, the 'b'. nSqlPos must be below the size, as the unsigned subtraction would wrap;
    // callers check the count first.
    return rArgs[rArgs.size() - 1 - nSqlPos];
}

bool anyNull(const std::vector<ORowSetValue>& rArgs)
{
    for (const ORowSetValue& r : rArgs)
        if (r.isNull())
            return true;
    return false;
}

ORowSetValue number(double f)
{
    return ORowSetValue(f);
}

// A double result where the function has no value for NaN: null.
ORowSetValue numberOrNull(double f)
{
    // Only NaN becomes null; infinities pass through as values.
    if (std::isnan(f))
        return nullResult();
    return ORowSetValue(f);
}

// Finds a text in another in time linear in both lengths (Knuth-Morris-Pratt): OUString::indexOf
// compares at every position, which a long search text in a long text makes quadratic.
class TextSearch
{
public:
    // Builds the border table that find uses to avoid going back in the text. For "abab" it is 0,
    // 0, 1, 2: after all four characters the last two, "ab", are again a beginning of the search
    // text.
    explicit TextSearch(const OUString& rSearch)
        : m_aSearch(rSearch), m_aBorder(rSearch.getLength())
    {
        sal_Int32 k = 0;
        for (sal_Int32 i = 1; i < m_aSearch.getLength(); ++i)
        {
            // When the next character does not extend the current border, the next shorter one is
            // tried, which is the border of that border. k grows by at most one per character, so
            // all these steps back together stay linear.
            while (k > 0 && m_aSearch[i] != m_aSearch[k])
                k = m_aBorder[size_t(k - 1)];
            if (m_aSearch[i] == m_aSearch[k])
                ++k;
            m_aBorder[size_t(i)] = k;
        }
    }

    // The first position at or after nFrom where the search text starts; -1 when none.
    sal_Int32 find(const OUString& rText, sal_Int32 nFrom) const
    {
        const sal_Int32 nLength = m_aSearch.getLength();
        // An empty search text is found right where the search starts, provided that is not past
        // the end. The loop below could not report this, since it tests for a match only after
        // reading a character.
        if (nLength == 0)
            return nFrom <= rText.getLength() ? nFrom : -1;
        sal_Int32 k = 0;
        for (sal_Int32 i = std::max<sal_Int32>(nFrom, 0); i < rText.getLength(); ++i)
        {
            // On a mismatch only k falls back, never i. Searching "abab" in "abaabab", the second
            // "a" in a row takes k from 3 to 1 to 0 and then back up to 1; the match is complete
            // at i = 6 and starts at 6 - 4 + 1 = 3.
            while (k > 0 && rText[i] != m_aSearch[k])
                k = m_aBorder[size_t(k - 1)];
            if (rText[i] == m_aSearch[k])
                ++k;
            if (k == nLength)
                return i - nLength + 1;
        }
        return -1;
    }
    sal_Int32 length() const { return m_aSearch.getLength(); }

private:
    OUString m_aSearch;
    std::vector<sal_Int32> m_aBorder; // longest proper border of each prefix
};

// ---- calendar arithmetic on the proleptic Gregorian calendar

sal_Int64 daysFromCivil(sal_Int64 y, unsigned m, unsigned d)
{
    // Counts years from March, so that a leap day is the last day of its year and needs no case of
    // its own. January and February belong to the year before.
    y -= m <= 2;
    // Division rounding down, also for negative years, where plain division would round towards
    // zero. It keeps yoe between 0 and 399.
    const sal_Int64 era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // Day of the year counted from 1 March as 0. 153 days make up each run of five months from
    // March, and the division spreads the 30s and 31s: 1 January is (153 * 10 + 2) / 5 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and the constant moves day 0 to 1970-01-01. That date
    // has era 4 and doe 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + sal_Int64(doe) - 719468;
}

// 0 Monday ... 6 Sunday.
int weekdayMon0(sal_Int64 nDays)
{
    // 1970-01-01 was a Thursday (3).
    sal_Int64 w = (nDays + 3) % 7;
    // The remainder is negative for days before 1969-12-29. Day -4 gives -1, which becomes 6:
    // 1969-12-28 was a Sunday.
    return int(w < 0 ? w + 7 : w);
}

bool isLeap(sal_Int64 y)
{
    // Century years are leap years only when divisible by 400: 2000 is one, 1900 is not.
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(sal_Int64 y, int m)
{
    static const int s_aDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Keeps a month outside 1 to 12 from indexing past the table.
    if (m < 1 || m > 12)
        return 31;
    return m == 2 && isLeap(y) ? 29 : s_aDays[m - 1];
}

struct Ymd
{
    sal_Int64 y;
    int m;
    int d;
};

// The date reading, each part brought into its calendar range.
Ymd readDate(const ORowSetValue& rValue)
{
    util::Date aDate = rValue.getDate();
    Ymd a{aDate.Year % 10000, aDate.Month % 100, aDate.Day % 100};
    if (a.m < 1)
        a.m = 1;
    if (a.m > 12)
        a.m = 12;
    // The day comes after year and month because its upper limit depends on both: 31 February
    // becomes the 28th in 2023 and the 29th in 2024. The functions that use the result can then
    // rely on a real date.
    if (a.d < 1)
        a.d = 1;
    if (a.d > daysInMonth(a.y, a.m))
        a.d = daysInMonth(a.y, a.m);
    return a;
}

sal_Int64 daysOf(const Ymd& a)
{
    return daysFromCivil(a.y, unsigned(a.m), unsigned(a.d));
}

// Start of week 1 of a year: the first week (starting on nStartDay) holding at least four of
// the year's days.
sal_Int64 weekOneStart(sal_Int64 nYear, int nStartDay)
{
    sal_Int64 nJan1 = daysFromCivil(nYear, 1, 1);
    // Days from the start of the week containing 1 January to 1 January itself; 7 - nOffset days
    // of that week lie in the year. 2021 began on a Friday, so with Monday as start the offset is
    // 4, only 3 days remain and week 1 starts on 4 January.
    int nOffset = (weekdayMon0(nJan1) - nStartDay + 7) % 7;
    return 7 - nOffset >= 4 ? nJan1 - nOffset : nJan1 - nOffset + 7;
}

int weekOfYear(const Ymd& a, int nStartDay)
{
    sal_Int64 nDays = daysOf(a);
    sal_Int64 nStart = weekOneStart(a.y, nStartDay);
    // Days around New Year can belong to a neighbouring year. With weeks from Monday, 2021-01-01
    // is counted from 2019-12-30, the start of week 1 of 2020: 368 / 7 + 1 = 53. 2018-12-31
    // already falls in week 1 of 2019.
    if (nDays < nStart)
        nStart = weekOneStart(a.y - 1, nStartDay);
    else if (nDays >= weekOneStart(a.y + 1, nStartDay))
        return 1;
    return int((nDays - nStart) / 7 + 1);
}

struct Now
{
    util::Date aDate;
    util::Time aTime;
};

Now currentDateTime()
{
    timespec aSpec{};
    // Date and time come from a single clock reading; two readings could fall on either side of
    // midnight and give a moment that is a day off. localtime_r converts to local time into the
    // caller's own buffer.
    clock_gettime(CLOCK_REALTIME, &aSpec);
    tm aTm{};
    localtime_r(&aSpec.tv_sec, &aTm);
    Now aNow;
    aNow.aDate.Day = sal_uInt16(aTm.tm_mday);
    // tm counts months from 0 and years from 1900, hence the additions.
    aNow.aDate.Month = sal_uInt16(aTm.tm_mon + 1);
    aNow.aDate.Year = sal_Int16(aTm.tm_year + 1900);
    aNow.aTime.HundredthSeconds = sal_uInt16(aSpec.tv_nsec / 10000000);
    aNow.aTime.Seconds = sal_uInt16(aTm.tm_sec);
    aNow.aTime.Minutes = sal_uInt16(aTm.tm_min);
    aNow.aTime.Hours = sal_uInt16(aTm.tm_hour);
    return aNow;
}

bool isWhite(sal_Unicode c)
{
    // Covers tabs, line ends and the other control characters as well as the blank, but not wider
    // Unicode spaces such as the no-break space.
    return c <= ' ';
}

// Rounding half away from zero after dropping the last binary noise (2.675 rounds to 2.68).
double roundTo(double fValue, sal_Int32 nDigits)
{
    // With more than 15 decimal places there is nothing left to round at the precision used below,
    // so the value is returned as it is.
    if (!std::isfinite(fValue) || nDigits > 15)
        return fValue;
    // A place beyond 10^308 exceeds the range of double, so anything rounds to 0. Returning here
    // also keeps the smallest sal_Int32, whose absolute value does not exist, away from std::abs.
    if (nDigits < -308)
        return 0.0;
    double fFactor = std::pow(10.0, std::abs(nDigits));
    double fScaled = nDigits >= 0 ? fValue * fFactor : fValue / fFactor;
    // Scaling a very large value can overflow. Such a value has no decimal places to round, so it
    // is returned unchanged.
    if (!std::isfinite(fScaled))
        return fValue;
    char aBuf[64];
    // 1.005 * 100 is 100.49999999999999 in binary and would round down. Fifteen digits turn it
    // into 100.5, round makes it 101 and the result is 1.01. Printing and reading use the same
    // locale, so the decimal point agrees.
    std::snprintf(aBuf, sizeof aBuf, "%.15g", fScaled);
    fScaled = std::round(std::strtod(aBuf, nullptr));
    return nDigits >= 0 ? fScaled / fFactor : fScaled * fFactor;
}

} // namespace

// ---- strings

ORowSetValue OOp_Upper::operate(const ORowSetValue& rValue) const
{
    if (rValue.isNull())
        return rValue;
    // Changes only the letters a to z; accented and other letters stay as they are.
    return ORowSetValue(rValue.getString().toAsciiUpperCase());
}

ORowSetValue OOp_Lower::operate(const ORowSetValue& rValue) const
{
    if (rValue.isNull())
        return rValue;
    return ORowSetValue(rValue.getString().toAsciiLowerCase());
}

ORowSetValue OOp_Ascii::operate(const ORowSetValue& rValue) const
{
    if (rValue.isNull())
        return rValue;
    OUString s = rValue.getString();
    // Tested before s[0] is read: an empty text has no first character and gives 0.
    if (s.isEmpty())
        return ORowSetValue(sal_Int32(0));
    sal_Unicode c = s[0];
    // Outside ASCII the conversion gives "?".
    return ORowSetValue(sal_Int32(c < 0x80 ? c : '?'));
}

ORowSetValue OOp_CharLength::operate(const ORowSetValue& rValue) const
{
    if (rValue.isNull())
        return rValue;
    // Counts UTF-16 units, so a character outside the basic plane counts as two.
    return ORowSetValue(rValue.getString().getLength());
}

ORowSetValue OOp_LTrim::operate(const ORowSetValue& rValue) const
{
    if (rValue.isNull())
        return rValue;
    OUString s = rValue.getString();
    sal_Int32 n = 0;
    // The length test comes first, so a text made up of blanks stops at its end and gives an empty
    // string.
    while (n < s.getLength() && isWhite(s[n]))
        ++n;
    return ORowSetValue(s.copy(n));
}

ORowSetValue OOp_RTrim::operate(const ORowSetValue& rValue) const
{
    if (rValue.isNull())
        return rValue;
    OUString s = rValue.getString();
    sal_Int32 n = s.getLength();
    while (n > 0 && isWhite(s[n - 1]))
        --n;
    return ORowSetValue(s.copy(0, n));
}

ORowSetValue OOp_Space::operate(const ORowSetValue& rValue) const
{
    if (rValue.isNull())
        return rValue;
    sal_Int32 n = rValue.getInt32();
    // The limit is tested before n is used for an allocation.
    if (n > MAX_RESULT_LENGTH)
        return nullResult();
    if (n <= 0)
        return ORowSetValue(OUString());
    // Filled in place: one buffer, written once.
    rtl_uString* pSpaces = nullptr;
    rtl_uString_new_WithLength(&pSpaces, n);
    std::fill_n(pSpaces->buffer, n, u' ');
    // The new string already carries one reference; SAL_NO_ACQUIRE hands it over to the OUString,
    // which frees it later. Acquiring once more would leak the buffer.
    return ORowSetValue(OUString(pSpaces, SAL_NO_ACQUIRE));
}

ORowSetValue OOp_Repeat::operate(const ORowSetValue& rLeft, const ORowSetValue& rRight) const
{
    if (rLeft.isNull())
        return rLeft;
    if (rRight.isNull())
        return rLeft;
    OUString s = rLeft.getString();
    sal_Int32 n = rRight.getInt32();
    // An empty text repeated any number of times is empty: no loop over the count.
    if (n <= 0 || s.isEmpty())
        return ORowSetValue(OUString());
    // The product is formed in 64 bits, since two valid 32-bit numbers can overflow here. Past
    // this test nTotal fits into 32 bits.
    if (sal_Int64(n) * s.getLength() > MAX_RESULT_LENGTH)
        return nullResult();
    // Filled in place by doubling what is there: a few copies, not one per repetition.
    const sal_Int32 nTotal = n * s.getLength();
    rtl_uString* pResult = nullptr;
    rtl_uString_new_WithLength(&pResult, nTotal);
    std::copy_n(s.getStr(), s.getLength(), pResult->buffer);
    for (sal_Int32 nFilled = s.getLength(); nFilled < nTotal;)
    {
        // Never copies more than is already there, so source and target do not overlap. For 'ab'
        // five times the filled length goes 2, 4, 8, and the last step copies just 2 to reach 10.
        const sal_Int32 nCopy = std::min(nFilled, nTotal - nFilled);
        std::copy_n(pResult->buffer, nCopy, pResult->buffer + nFilled);
        nFilled += nCopy;
    }
    return ORowSetValue(OUString(pResult, SAL_NO_ACQUIRE));
}

ORowSetValue OOp_Left::operate(const ORowSetValue& rLeft, const ORowSetValue& rRight) const
{
    if (rLeft.isNull() || rRight.isNull())
        return rLeft;
    OUString s = rLeft.getString();
    sal_Int32 n = rRight.getInt32();
    // A negative count has no meaning and gives null, while 0 gives an empty text.
    if (n < 0)
        return nullResult();
    return ORowSetValue(n >= s.getLength() ? s : s.copy(0, n));
}

ORowSetValue OOp_Right::operate(const ORowSetValue& rLeft, const ORowSetValue& rRight) const
{
    if (rLeft.isNull() || rRight.isNull())
        return rLeft;
    // The count is taken from the end: RIGHT('abcde', 2) copies from position 5 - 2 = 3 and gives
    // 'de'.
    OUString s = rLeft.getString();
    sal_Int32 n = rRight.getInt32();
    if (n < 0)
        return nullResult();
    // As LEFT: a count reaching the length gives the whole string.
    return ORowSetValue(n >= s.getLength() ? s : s.copy(s.getLength() - n));
}

ORowSetValue OOp_Char::operate(const std::vector<ORowSetValue>& rArgs) const
{
    if (rArgs.empty())
        return nullResult();
    OUStringBuffer aBuf;
    for (size_t i = 0; i < rArgs.size(); ++i)
    {
        const ORowSetValue& r = arg(rArgs, i);
        // Null arguments are left out rather than making the result null. Only the low eight bits
        // count, so 321 gives the same 'A' as 65.
        if (!r.isNull())
            aBuf.append(sal_Unicode(r.getInt32() & 0xFF));
    }
    return ORowSetValue(aBuf.makeStringAndClear());
}

ORowSetValue OOp_Concat::operate(const std::vector<ORowSetValue>& rArgs) const
{
    if (rArgs.empty() || anyNull(rArgs))
        return nullResult();
    std::vector<OUString> aParts;
    sal_Int64 nLength = 0;
    for (size_t i = 0; i < rArgs.size(); ++i)
    {
        aParts.push_back(arg(rArgs, i).getString());
        nLength += aParts.back().getLength();
    }
    // The lengths are summed in 64 bits before the buffer is created, so a result that is too long
    // costs no large allocation, and the cast to sal_Int32 below cannot lose anything.
    if (nLength > MAX_RESULT_LENGTH)
        return nullResult();
    OUStringBuffer aBuf{sal_Int32(nLength)};
    for (const OUString& rPart : aParts)
        aBuf.append(rPart);
    return ORowSetValue(aBuf.makeStringAndClear());
}

ORowSetValue OOp_Locate::operate(const std::vector<ORowSetValue>& rArgs) const
{
    // The count must be checked before arg is called, as arg relies on the position being present.
    if ((rArgs.size() != 2 && rArgs.size() != 3) || anyNull(rArgs))
        return nullResult();
    OUString aSearch = arg(rArgs, 0).getString();
    OUString s = arg(rArgs, 1).getString();
    sal_Int32 nStart = 0;
    if (rArgs.size() == 3)
    {
        nStart = arg(rArgs, 2).getInt32();
        if (nStart < 0)
            nStart = 0;
        // A start past the end can match nothing, not even an empty search text, and gives 0, the
        // same answer as "not found".
        if (nStart > s.getLength())
            return ORowSetValue(sal_Int32(0));
    }
    // A number in both forms, so that comparisons with it are numeric.
    return ORowSetValue(sal_Int32(TextSearch(aSearch).find(s, nStart) + 1));
}

ORowSetValue OOp_SubString::operate(const std::vector<ORowSetValue>& rArgs) const
{
    if ((rArgs.size() != 2 && rArgs.size() != 3) || anyNull(rArgs))
        return nullResult();
    OUString s = arg(rArgs, 0).getString();
    sal_Int64 nStart = arg(rArgs, 1).getInt32();
    if (nStart < 0)
        return nullResult();
    sal_Int64 nEnd = s.getLength() + 1; // one past the last 1-based position
    if (rArgs.size() == 3)
    {
        sal_Int64 nLength = arg(rArgs, 2).getInt32();
        if (nLength < 0)
            return nullResult();
        // nStart + nLength is computed in 64 bits, so a huge length does not overflow; it is
        // merely cut at the end of the text. SUBSTRING('abcde', 0, 3) ends before position 3 and
        // yields 'ab'.
        nEnd = std::min<sal_Int64>(nEnd, nStart + nLength);
    }
    // Positions before 1 (a start of 0) count against the length but take nothing.
    sal_Int64 nFrom = std::max<sal_Int64>(nStart, 1);
    if (nFrom >= nEnd)
        return ORowSetValue(OUString());
    return ORowSetValue(s.copy(sal_Int32(nFrom - 1), sal_Int32(nEnd - nFrom)));
}

ORowSetValue OOp_Replace::operate(const std::vector<ORowSetValue>& rArgs) const
{
    if (rArgs.size() != 3)
        return nullResult();
    OUString s = arg(rArgs, 0).getString();
    OUString aSearch = arg(rArgs, 1).getString();
    OUString aReplace = arg(rArgs, 2).getString();
    // An empty search text would be found at nPos each time without moving it on, and the loop
    // would not end normally.
    if (aSearch.isEmpty())
        return ORowSetValue(s);
    const TextSearch aFinder(aSearch);
    OUStringBuffer aBuf;
    sal_Int32 nPos = 0;
    for (;;)
    {
        sal_Int32 nFound = aFinder.find(s, nPos);
        if (nFound < 0)
            break;
        // What is built so far, the gap, the replacement and the remaining text give the length if
        // this is the last match. Each further match repeats the test, so the limit holds before
        // anything is appended.
        if (sal_Int64(aBuf.getLength()) + (nFound - nPos) + aReplace.getLength() +
                (s.getLength() - nFound - aFinder.length()) >
            MAX_RESULT_LENGTH)
            return nullResult();
        aBuf.append(s.getStr() + nPos, nFound - nPos);
        aBuf.append(aReplace);
        // Continues behind the match in the source text, so inserted text is never searched and
        // matches do not overlap: REPLACE('aaa', 'aa', 'b') gives 'ba'.
        nPos = nFound + aFinder.length();
    }
    aBuf.append(s.getStr() + nPos, s.getLength() - nPos);
    return ORowSetValue(aBuf.makeStringAndClear());
}

ORowSetValue OOp_Insert::operate(const std::vector<ORowSetValue>& rArgs) const
{
    if (rArgs.size() != 4)
        return nullResult();
    OUString s = arg(rArgs, 0).getString();
    const ORowSetValue& rStart = arg(rArgs, 1);
    const ORowSetValue& rLength = arg(rArgs, 2);
    OUString aInsert = arg(rArgs, 3).getString();
    // A null or too small start means the beginning, and a null or negative length means that
    // nothing is removed.
    sal_Int64 nStart = rStart.isNull() ? 1 : rStart.getInt32();
    if (nStart < 1)
        nStart = 1;
    sal_Int64 nLength = rLength.isNull() ? 0 : rLength.getInt32();
    if (nLength < 0)
        nLength = 0;
    // Both ends are cut to the text, so a start beyond the end appends. INSERT('abcdef', 2, 3,
    // 'X') has nFrom 1 and nTo 4: 'a' + 'X' + 'ef'.
    sal_Int64 nFrom = std::min<sal_Int64>(nStart - 1, s.getLength());
    sal_Int64 nTo = std::min<sal_Int64>(nFrom + nLength, s.getLength());
    if (nFrom + aInsert.getLength() + (s.getLength() - nTo) > MAX_RESULT_LENGTH)
        return nullResult();
    return ORowSetValue(s.copy(0, sal_Int32(nFrom)) + aInsert + s.copy(sal_Int32(nTo)));
}

// ---- dates and times

ORowSetValue OOp_DayOfWeek::operate(const ORowSetValue& rValue) const
{
    if (rValue.isNull())
        return rValue;
    // 1 Sunday ... 7 Saturday.
    return ORowSetValue(sal_Int32((weekdayMon0(daysOf(readDate(rValue))) + 1) % 7 + 1));
}

ORowSetValue OOp_DayOfMonth::operate(const ORowSetValue& rValue) const
{
    if (rValue.isNull())
        return rValue;
    // Takes the day as stored, without the range correction of readDate; the month and year
    // functions do the same.
    return ORowSetValue(sal_Int16(rValue.getDate().Day));
}

ORowSetValue OOp_DayOfYear::operate(const ORowSetValue& rValue) const
{
    if (rValue.isNull())
        return rValue;
    Ymd a = readDate(rValue);
    // The difference to 1 January is 0 on that day, hence the 1: 2024-03-01 is day 60 + 1 = 61.
    return ORowSetValue(sal_Int16(daysOf(a) - daysFromCivil(a.y, 1, 1) + 1));
}

ORowSetValue OOp_Month::operate(const ORowSetValue& rValue) const
{
    if (rValue.isNull())
        return rValue;
    return ORowSetValue(sal_Int16(rValue.getDate().Month));
}

ORowSetValue OOp_DayName::operate(const ORowSetValue& rValue) const
{
    if (rValue.isNull())
        return rValue;
    static const char16_t* const s_aNames[] = {u"Monday", u"Tuesday",  u"Wednesday", u"Thursday",
                                               u"Friday", u"Saturday", u"Sunday"};
    return ORowSetValue(OUString(s_aNames[weekdayMon0(daysOf(readDate(rValue)))]));
}

ORowSetValue OOp_MonthName::operate(const ORowSetValue& rValue) const
{
    if (rValue.isNull())
        return rValue;
    static const char16_t* const s_aNames[] = {u"January",   u"February", u"March",    u"April",
                                               u"May",       u"June",     u"July",     u"August",
                                               u"September", u"October",  u"November", u"December"};
    int nMonth = rValue.getDate().Month;
    // A month outside 1 to 12 gives an empty text, not null, and never reaches the table.
    return ORowSetValue(nMonth >= 1 && nMonth <= 12 ? OUString(s_aNames[nMonth - 1]) : OUString());
}

ORowSetValue OOp_Quarter::operate(const ORowSetValue& rValue) const
{
    if (rValue.isNull())
        return rValue;
    int nMonth = rValue.getDate().Month;
    // A month out of range counts as January and so gives quarter 1; May gives (5 - 1) / 3 + 1 =
    // 2.
    if (nMonth < 1 || nMonth > 12)
        nMonth = 1;
    return ORowSetValue(sal_Int32((nMonth - 1) / 3 + 1));
}

ORowSetValue OOp_Year::operate(const ORowSetValue& rValue) const
{
    if (rValue.isNull())
        return rValue;
    return ORowSetValue(sal_Int16(rValue.getDate().Year));
}

ORowSetValue OOp_Hour::operate(const ORowSetValue& rValue) const
{
    if (rValue.isNull())
        return rValue;
    return ORowSetValue(sal_Int16(rValue.getTime().Hours));
}

ORowSetValue OOp_Minute::operate(const ORowSetValue& rValue) const
{
    if (rValue.isNull())
        return rValue;
    return ORowSetValue(sal_Int16(rValue.getTime().Minutes));
}

ORowSetValue OOp_Second::operate(const ORowSetValue& rValue) const
{
    if (rValue.isNull())
        return rValue;
    return ORowSetValue(sal_Int16(rValue.getTime().Seconds));
}

ORowSetValue OOp_Week::operate(const std::vector<ORowSetValue>& rArgs) const
{
    if (rArgs.empty() || rArgs.size() > 2)
        return nullResult();
    const ORowSetValue& rDate = arg(rArgs, 0);
    if (rDate.isNull())
        return nullResult();
    int nStartDay = 6; // Sunday
    if (rArgs.size() == 2 && !arg(rArgs, 1).isNull())
    {
        sal_Int32 n = arg(rArgs, 1).getInt32();
        // The optional second argument uses the numbering of weekdayMon0, 0 for Monday to 6 for
        // Sunday. Other values fall back to Sunday, which keeps the offset calculation in
        // weekOneStart within its range.
        nStartDay = n >= 0 && n <= 6 ? int(n) : 6;
    }
    return ORowSetValue(sal_Int16(weekOfYear(readDate(rDate), nStartDay)));
}

ORowSetValue OOp_CurDate::operate(const std::vector<ORowSetValue>& rArgs) const
{
    // The function takes no arguments; a call with some gives null instead of ignoring them.
    if (!rArgs.empty())
        return nullResult();
    return ORowSetValue(currentDateTime().aDate);
}

ORowSetValue OOp_CurTime::operate(const std::vector<ORowSetValue>& rArgs) const
{
    if (!rArgs.empty())
        return nullResult();
    return ORowSetValue(currentDateTime().aTime);
}

ORowSetValue OOp_Now::operate(const std::vector<ORowSetValue>& rArgs) const
{
    if (!rArgs.empty())
        return nullResult();
    // Date and time are copied from one Now, so the stamp is a single moment.
    Now aNow = currentDateTime();
    util::DateTime aStamp;
    aStamp.HundredthSeconds = aNow.aTime.HundredthSeconds;
    aStamp.Seconds = aNow.aTime.Seconds;
    aStamp.Minutes = aNow.aTime.Minutes;
    aStamp.Hours = aNow.aTime.Hours;
    aStamp.Day = aNow.aDate.Day;
    aStamp.Month = aNow.aDate.Month;
    aStamp.Year = aNow.aDate.Year;
    return ORowSetValue(aStamp);
}

// ---- numbers

#define QUOR_FILE_NUMERIC_UNARY(name, expr)                                                        \
    ORowSetValue name::operate(const ORowSetValue& rValue) const                                   \
    {                                                                                              \
        if (rValue.isNull())                                                                       \
            return rValue;                                                                         \
        const double x = rValue.getDouble();                                                       \
        return expr;                                                                               \
    }

// Infinities and NaN are values (ACOS(2) is NaN, EXP(1000) infinite); logarithms and roots
// have none for NaN: LN(0) is minus infinity, LN(-1) and SQRT(-1) are null.
QUOR_FILE_NUMERIC_UNARY(OOp_Abs, number(std::fabs(x)))
QUOR_FILE_NUMERIC_UNARY(OOp_Floor, number(std::floor(x)))
QUOR_FILE_NUMERIC_UNARY(OOp_Ceiling, number(std::ceil(x)))
QUOR_FILE_NUMERIC_UNARY(OOp_Exp, number(std::exp(x)))
QUOR_FILE_NUMERIC_UNARY(OOp_Ln, numberOrNull(std::log(x)))
QUOR_FILE_NUMERIC_UNARY(OOp_Log10, numberOrNull(std::log10(x)))
QUOR_FILE_NUMERIC_UNARY(OOp_Sqrt, numberOrNull(std::sqrt(x)))
QUOR_FILE_NUMERIC_UNARY(OOp_Cos, number(std::cos(x)))
QUOR_FILE_NUMERIC_UNARY(OOp_Sin, number(std::sin(x)))
QUOR_FILE_NUMERIC_UNARY(OOp_Tan, number(std::tan(x)))
QUOR_FILE_NUMERIC_UNARY(OOp_ACos, number(std::acos(x)))
QUOR_FILE_NUMERIC_UNARY(OOp_ASin, number(std::asin(x)))
QUOR_FILE_NUMERIC_UNARY(OOp_ATan, number(std::atan2(x, 1.0)))
QUOR_FILE_NUMERIC_UNARY(OOp_Degrees, number(x * 57.29577951308232))
QUOR_FILE_NUMERIC_UNARY(OOp_Radians, number(x * 0.017453292519943295))

#undef QUOR_FILE_NUMERIC_UNARY

ORowSetValue OOp_Sign::operate(const ORowSetValue& rValue) const
{
    if (rValue.isNull())
        return rValue;
    double x = rValue.getDouble();
    // NaN is neither above nor below 0 and therefore gives 0.
    return ORowSetValue(sal_Int32(x > 0 ? 1 : x < 0 ? -1 : 0));
}

ORowSetValue OOp_Mod::operate(const ORowSetValue& rLeft, const ORowSetValue& rRight) const
{
    if (rLeft.isNull() || rRight.isNull())
        return nullResult();
    // The result has the sign of the left operand: MOD(-7, 3) is -1. A divisor of 0 gives NaN,
    // which is kept as a value.
    return number(std::fmod(rLeft.getDouble(), rRight.getDouble()));
}

ORowSetValue OOp_Pow::operate(const ORowSetValue& rLeft, const ORowSetValue& rRight) const
{
    if (rLeft.isNull())
        return rLeft;
    if (rRight.isNull())
        return rLeft;
    return number(std::pow(rLeft.getDouble(), rRight.getDouble()));
}

ORowSetValue OOp_ATan2::operate(const ORowSetValue& rLeft, const ORowSetValue& rRight) const
{
    if (rLeft.isNull())
        return rLeft;
    if (rRight.isNull())
        return rLeft;
    // The left operand is y and the right one x. Both signs count, so the angle covers the full
    // circle: ATAN2(1, -1) is three quarters of pi.
    return number(std::atan2(rLeft.getDouble(), rRight.getDouble()));
}

ORowSetValue OOp_Round::operate(const std::vector<ORowSetValue>& rArgs) const
{
    if (rArgs.empty() || rArgs.size() > 2)
        return nullResult();
    // NULL is unknown, not 0.
    if (arg(rArgs, 0).isNull())
        return nullResult();
    double x = arg(rArgs, 0).getDouble();
    // A null digit count is no count: 0 places.
    sal_Int32 nDigits = 0;
    if (rArgs.size() == 2 && !arg(rArgs, 1).isNull())
        nDigits = arg(rArgs, 1).getInt32();
    // A negative digit count rounds before the decimal point: ROUND(1234, -2) scales to 12.34,
    // rounds to 12 and gives 1200.
    return number(roundTo(x, nDigits));
}

ORowSetValue OOp_Log::operate(const std::vector<ORowSetValue>& rArgs) const
{
    if (rArgs.empty() || rArgs.size() > 2)
        return nullResult();
    if (arg(rArgs, 0).isNull())
        return nullResult();
    // As the division it is: LOG(0) is minus infinity, LOG(8, 1) infinite, LOG(-1) null.
    double f = std::log(arg(rArgs, 0).getDouble());
    // The second argument is the base: LOG(8, 2) divides the two natural logarithms and gives
    // about 3. Without it, or with null, the result is the natural logarithm. LOG(1, 1) is 0 / 0
    // and so ends up as null.
    if (rArgs.size() == 2 && !arg(rArgs, 1).isNull())
        f /= std::log(arg(rArgs, 1).getDouble());
    return numberOrNull(f);
}

ORowSetValue OOp_Pi::operate(const std::vector<ORowSetValue>&) const
{
    return ORowSetValue(3.141592653589793);
}

} // namespace connectivity::file
