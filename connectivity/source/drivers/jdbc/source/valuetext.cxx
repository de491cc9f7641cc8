// Value texts of Java: dates, times and timestamps in their valueOf/toString forms, and
// decimals in plain digits.
#include <jdbc/valuetext.hxx>

#include <cstdio>
#include <string>

namespace connectivity
{

// Date and time texts: Java's valueOf and toString forms "yyyy-mm-dd", "hh:mm:ss" and
// "yyyy-mm-dd hh:mm:ss[.fffffffff]".

namespace
{
/** Reads up to nDigits decimal digits at rPos; -1 when there is none. */
int readNumber(const rtl::OUString& s, sal_Int32& rPos, int nDigits)
{
    int n = 0;
    int nRead = 0;
    while (rPos < s.getLength() && nRead < nDigits && s[rPos] >= '0' && s[rPos] <= '9')
    {
        n = n * 10 + (s[rPos] - '0');
        ++rPos;
        ++nRead;
    }
    return nRead ? n : -1;
}

bool skip(const rtl::OUString& s, sal_Int32& rPos, sal_Unicode c)
{
    if (rPos < s.getLength() && s[rPos] == c)
    {
        ++rPos;
        return true;
    }
    return false;
}

// Three numbers with cSeparator between them, the first of up to nFirstDigits digits, the others
// of up to two: false when one is missing.
bool readThree(const rtl::OUString& s, sal_Int32& rPos, int nFirstDigits, sal_Unicode cSeparator,
               int (&rNumbers)[3])
{
    bool bWhole = true;
    for (int i = 0; i < 3; ++i)
    {
        if (i > 0)
            bWhole = skip(s, rPos, cSeparator) && bWhole;
        rNumbers[i] = readNumber(s, rPos, i == 0 ? nFirstDigits : 2);
        bWhole = rNumbers[i] >= 0 && bWhole;
    }
    return bWhole;
}

bool parseDate(const rtl::OUString& s, sal_Int32& rPos, util::Date& rDate)
{
    int n[3];
    // A year past what a date holds would come back as another one.
    if (!readThree(s, rPos, 9, '-', n) || n[0] > SAL_MAX_INT16)
        return false;
    rDate = util::Date(sal_uInt16(n[2]), sal_uInt16(n[1]), sal_Int16(n[0]));
    return true;
}

bool parseTime(const rtl::OUString& s, sal_Int32& rPos, util::Time& rTime)
{
    int n[3];
    if (!readThree(s, rPos, 2, ':', n))
        return false;
    const int h = n[0], mi = n[1], se = n[2];
    int nHundredths = 0;
    if (skip(s, rPos, '.'))
    {
        // Hundredths are the first two fraction digits; the rest is cut, not rounded, so that a
        // value never moves into the next second.
        int nScale = 10;
        while (rPos < s.getLength() && s[rPos] >= '0' && s[rPos] <= '9')
        {
            if (nScale > 0)
                nHundredths += (s[rPos] - '0') * nScale;
            nScale /= 10;
            ++rPos;
        }
    }
    rTime = util::Time(sal_uInt16(nHundredths), sal_uInt16(se), sal_uInt16(mi), sal_uInt16(h));
    return true;
}
} // namespace

util::Date dateFromJavaText(const rtl::OUString& rText)
{
    util::Date aDate;
    sal_Int32 nPos = 0;
    parseDate(rText, nPos, aDate);
    return aDate;
}

util::Time timeFromJavaText(const rtl::OUString& rText)
{
    util::Time aTime;
    sal_Int32 nPos = 0;
    parseTime(rText, nPos, aTime);
    return aTime;
}

util::DateTime dateTimeFromJavaText(const rtl::OUString& rText)
{
    util::Date aDate;
    util::Time aTime;
    sal_Int32 nPos = 0;
    if (parseDate(rText, nPos, aDate) && skip(rText, nPos, ' '))
        parseTime(rText, nPos, aTime);
    return util::DateTime(aTime.HundredthSeconds, aTime.Seconds, aTime.Minutes, aTime.Hours,
                          aDate.Day, aDate.Month, aDate.Year);
}

rtl::OUString dateToJavaText(const util::Date& rDate)
{
    char aBuffer[32];
    std::snprintf(aBuffer, sizeof aBuffer, "%04d-%02d-%02d", int(rDate.Year), int(rDate.Month),
                  int(rDate.Day));
    return rtl::OUString::createFromAscii(aBuffer);
}

rtl::OUString timeToJavaText(const util::Time& rTime)
{
    char aBuffer[32];
    std::snprintf(aBuffer, sizeof aBuffer, "%02d:%02d:%02d", int(rTime.Hours), int(rTime.Minutes),
                  int(rTime.Seconds));
    return rtl::OUString::createFromAscii(aBuffer);
}

rtl::OUString dateTimeToJavaText(const util::DateTime& r)
{
    char aBuffer[48];
    std::snprintf(aBuffer, sizeof aBuffer, "%04d-%02d-%02d %02d:%02d:%02d.%02d", int(r.Year),
                  int(r.Month), int(r.Day), int(r.Hours), int(r.Minutes), int(r.Seconds),
                  int(r.HundredthSeconds));
    return rtl::OUString::createFromAscii(aBuffer);
}

rtl::OUString plainDecimalText(const rtl::OUString& rText)
{
    // [sign] digits [. digits] (E|e) [sign] digits
    const sal_Int32 nLength = rText.getLength();
    sal_Int32 i = 0;
    const bool bNegative = i < nLength && rText[i] == '-';
    if (i < nLength && (rText[i] == '-' || rText[i] == '+'))
        ++i;
    std::u16string aDigits;
    sal_Int32 nIntegerDigits = -1;
    for (; i < nLength && rText[i] != 'E' && rText[i] != 'e'; ++i)
    {
        if (rText[i] == '.' && nIntegerDigits < 0)
            nIntegerDigits = sal_Int32(aDigits.size());
        else if (rText[i] >= '0' && rText[i] <= '9')
            aDigits += rText[i];
        else
            return rText;
    }
    if (nIntegerDigits < 0)
        nIntegerDigits = sal_Int32(aDigits.size());
    if (aDigits.empty() || i >= nLength - 1)
        return rText;
    const rtl::OUString aExponent = rText.copy(i + 1);
    for (sal_Int32 k = aExponent[0] == '-' || aExponent[0] == '+' ? 1 : 0;
         k < aExponent.getLength(); ++k)
        if (aExponent[k] < '0' || aExponent[k] > '9' || aExponent.getLength() > 6)
            return rText;
    // Where the point stands once the exponent has moved it.
    const sal_Int64 nPoint = sal_Int64(nIntegerDigits) + aExponent.toInt64();
    std::u16string aPlain;
    if (nPoint <= 0)
        aPlain = u"0." + std::u16string(size_t(-nPoint), u'0') + aDigits;
    else if (nPoint >= sal_Int64(aDigits.size()))
        aPlain = aDigits + std::u16string(size_t(nPoint) - aDigits.size(), u'0');
    else
        aPlain = aDigits.substr(0, size_t(nPoint)) + u"." + aDigits.substr(size_t(nPoint));
    const size_t nFirst = aPlain.find_first_not_of(u'0');
    if (nFirst == std::u16string::npos)
        aPlain = u"0";
    else if (nFirst > 0)
        aPlain.erase(0, aPlain[nFirst] == u'.' ? nFirst - 1 : nFirst);
    if (bNegative)
        aPlain.insert(0, 1, u'-');
    return rtl::OUString(aPlain.data(), sal_Int32(aPlain.size()));
}

} // namespace connectivity
