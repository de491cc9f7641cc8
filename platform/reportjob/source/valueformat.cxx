// The standard number formats as a report prints them: the format codes the office's number
// formats supplier gives for its standard keys, read for what they say (decimals, thousands
// separators, currency symbol, date and time fields); other codes are read the same way.
#include "valueformat.hxx"

#include <reportjob/calendar.hxx>

#include <com/tav/quor/util/NumberFormat.hxx>

#include <cmath>
#include <cstdio>
#include <string>

namespace util = com::tav::quor::util;
using rtl::OUString;

namespace rptui
{
namespace
{

// The first section of a code: what comes before an unquoted ";".
std::string firstSection(const std::string& rCode)
{
    const size_t n = rCode.find(';');
    return n == std::string::npos ? rCode : rCode.substr(0, n);
}

// The digits after the decimal point the code asks for.
int decimalsOf(const std::string& rSection)
{
    const size_t nPoint = rSection.find('.');
    if (nPoint == std::string::npos)
        return 0;
    int n = 0;
    for (size_t i = nPoint + 1; i < rSection.size() && (rSection[i] == '0' || rSection[i] == '#');
         ++i)
        ++n;
    return n;
}

// A fixed-point number with nDecimals digits, groups of three when bGroup.
std::string fixed(double f, int nDecimals, bool bGroup)
{
    char aBuf[400];
    std::snprintf(aBuf, sizeof aBuf, "%.*f", nDecimals, std::fabs(f));
    std::string s = aBuf;
    if (bGroup)
    {
        const size_t nPoint = s.find('.');
        size_t nInt = nPoint == std::string::npos ? s.size() : nPoint;
        while (nInt > 3)
        {
            nInt -= 3;
            s.insert(nInt, ",");
        }
    }
    return s;
}

// "[$$-409]" gives "$"; a code without a bracketed symbol gives the text before the digits.
std::string currencySymbol(const std::string& rSection)
{
    const size_t nStart = rSection.find("[$");
    if (nStart != std::string::npos)
    {
        const size_t nEnd = rSection.find_first_of("-]", nStart + 2);
        if (nEnd != std::string::npos)
            return rSection.substr(nStart + 2, nEnd - nStart - 2);
    }
    return "$";
}

std::string scientific(double f, int nDecimals)
{
    if (f == 0)
        return fixed(0, nDecimals, false) + "E+000";
    int nExponent = static_cast<int>(std::floor(std::log10(std::fabs(f))));
    double fMantissa = f / std::pow(10.0, nExponent);
    // Rounding the mantissa may carry into the next power of ten (9.999 -> 10.00).
    const double fScale = std::pow(10.0, nDecimals);
    if (std::round(std::fabs(fMantissa) * fScale) >= 10 * fScale)
    {
        fMantissa /= 10;
        ++nExponent;
    }
    char aBuf[64];
    std::snprintf(aBuf, sizeof aBuf, "%s%sE%c%03d", f < 0 ? "-" : "",
                  fixed(fMantissa, nDecimals, false).c_str(), nExponent < 0 ? '-' : '+',
                  std::abs(nExponent));
    return aBuf;
}

// Date and time fields: YYYY or YY, MM (minutes right after an hour field), DD, HH, SS; other
// characters stand as they are.
std::string dateTime(double f, const std::string& rSection)
{
    const CivilDateTime c = civilOf(f);
    std::string aOut;
    bool bAfterHour = false;
    char aBuf[16];
    for (size_t i = 0; i < rSection.size();)
    {
        auto run = [&](char ch)
        {
            size_t n = 0;
            while (i + n < rSection.size() && (rSection[i + n] | 0x20) == ch)
                ++n;
            return n;
        };
        const char ch = static_cast<char>(rSection[i] | 0x20);
        size_t n = 1;
        if (ch == 'y' && (n = run('y')) > 0)
        {
            if (n >= 4)
                std::snprintf(aBuf, sizeof aBuf, "%04d", int(c.nYear));
            else
                std::snprintf(aBuf, sizeof aBuf, "%02d", int(c.nYear % 100));
            aOut += aBuf;
        }
        else if (ch == 'm' && (n = run('m')) > 0)
        {
            std::snprintf(aBuf, sizeof aBuf, "%02d", int(bAfterHour ? c.nMinute : c.nMonth));
            aOut += aBuf;
            bAfterHour = false;
        }
        else if ((ch == 'd' || ch == 'h' || ch == 's') && (n = run(ch)) > 0)
        {
            std::snprintf(aBuf, sizeof aBuf, "%02d",
                          int(ch == 'd' ? c.nDay : (ch == 'h' ? c.nHour : c.nSecond)));
            aOut += aBuf;
            bAfterHour = ch == 'h';
        }
        else if (rSection[i] == '[' || rSection[i] == '"')
        {
            // Bracketed modifiers are dropped, quoted texts stand without their quotes.
            const char cEnd = rSection[i] == '[' ? ']' : '"';
            const size_t nEnd = rSection.find(cEnd, i + 1);
            if (cEnd == '"')
                aOut += rSection.substr(
                    i + 1, (nEnd == std::string::npos ? rSection.size() : nEnd) - i - 1);
            n = (nEnd == std::string::npos ? rSection.size() : nEnd + 1) - i;
        }
        else
            aOut += rSection[i];
        i += n;
    }
    return aOut;
}

} // namespace

OUString formatValue(const FormulaValue& v, sal_Int16 nType, const OUString& rCode)
{
    if (v.eKind == FormulaValue::Empty || v.eKind == FormulaValue::Text)
        return formulaText(v);
    const std::string aCode = rCode.toUtf8().getStr();
    const std::string aSection = firstSection(aCode);
    const double f = v.fNumber;
    if (!std::isfinite(f))
        return formulaText(v);
    std::string aOut;
    switch (nType & ~util::NumberFormat::DEFINED)
    {
    case util::NumberFormat::PERCENT:
        aOut = (f < 0 ? "-" : "") + fixed(f * 100, decimalsOf(aSection), false) + "%";
        break;
    case util::NumberFormat::CURRENCY:
        aOut = (f < 0 ? "-" : "") + currencySymbol(aSection) +
               fixed(f, decimalsOf(aSection), aSection.find(',') != std::string::npos);
        break;
    case util::NumberFormat::SCIENTIFIC:
        aOut = scientific(f, decimalsOf(aSection));
        break;
    case util::NumberFormat::DATE:
    case util::NumberFormat::TIME:
    case util::NumberFormat::DATETIME:
        aOut = dateTime(f, aSection);
        break;
    case util::NumberFormat::LOGICAL:
        aOut = f != 0 ? "TRUE" : "FALSE";
        break;
    default: // the general number format, text and anything else
        return formulaText(v);
    }
    return OUString::fromUtf8(aOut.c_str());
}

} // namespace rptui
