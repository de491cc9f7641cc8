// The number formatter: the table of formats by key, format codes parsed into sections, and
// numbers, dates and times formatted by them.
#include <itemstore/numformat.hxx>

#include <com/tav/quor/util/NumberFormat.hxx>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <regex>
#include <string>
#include <vector>

using rtl::OUString;

namespace
{
// Indexed by month less one, so a month outside 1 to 12 must be kept out before the lookup.
const char* const aMonths[] = {"January",   "February", "March",    "April",
                               "May",       "June",     "July",     "August",
                               "September", "October",  "November", "December"};
// Monday first, as DayOfWeek counts.
const char* const aDays[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                             "Friday", "Saturday", "Sunday"};

// Copies three characters without looking for the end, so the name must have at least three. The
// names in both tables do, "May" just so; an empty string must not be passed.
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
    // This has to come before the name tables are read, as month 0 or 13 would index outside them.
    // 31 February 2024 asked for as LongMonth gives "02/31/2024", while the two short digit styles
    // are kept.
    if (!bNamed && eStyle != DateStyle::SystemShort && eStyle != DateStyle::DigitsShortYear)
        eStyle = DateStyle::DigitsLongYear;
    const std::string aMonth = bNamed ? aMonths[nMonth - 1] : std::string();
    const std::string aWeekDay = bNamed ? aDays[rDate.GetDayOfWeek()] : std::string();
    char aBuf[80];
    // For 5 March 2024, SystemShort gives "3/5/24", DigitsShortYear "03/05/24", ShortMonth "Mar 5,
    // 2024", ShortDayLongMonth "Tue, March 5, 2024" and SystemLong "Tuesday, March 5, 2024".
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
    // Only the time of day is shown: whole days in the hour count drop out, so 25:10 shows as
    // 01:10.
    const unsigned nHour = rTime.GetHour() % 24, nMin = rTime.GetMin(), nSec = rTime.GetSec(),
                   nHundredths = rTime.Get100Sec();
    const bool b12 = eStyle == TimeStyle::Hours12Minutes || eStyle == TimeStyle::Hours12Seconds ||
                     eStyle == TimeStyle::Hours12Hundredths;
    // The twelve-hour clock has no hour 0: 0 and 12 both show as 12, and 13 shows as 1.
    const unsigned nShownHour = b12 ? (nHour % 12 == 0 ? 12 : nHour % 12) : nHour;
    char aBuf[40] = {}; // a style out of the enumeration shows as nothing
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
    // The half of the day comes from nHour, not from the shown hour, which is 12 for both midnight
    // and noon: 00:05 gives "12:05 AM" and 12:05 gives "12:05 PM".
    if (b12)
        aText += nHour < 12 ? " AM" : " PM";
    return ascii(aText);
}

// ---- The format table and format codes ----

namespace
{
namespace NumberFormat = com::tav::quor::util::NumberFormat;

// The standard formats: the first of each type is that type's standard format.
const struct
{
    // Keys here must be unique and stay below FIRST_ADDED_KEY. The constructor files each row
    // under its key, so a repeated key would replace the earlier row.
    sal_uInt32 nKey;
    sal_Int16 nType;
    // The code is parsed afresh whenever a value is shown, so a row whose code the parser refuses
    // would show numbers as empty text.
    const char* pCode;
} g_aBuiltIn[] = {
    {0, NumberFormat::NUMBER, "General"},
    {1, NumberFormat::NUMBER, "0"},
    {2, NumberFormat::NUMBER, "0.00"},
    {3, NumberFormat::NUMBER, "#,##0"},
    {4, NumberFormat::NUMBER, "#,##0.00"},
    {10, NumberFormat::PERCENT, "0%"},
    {11, NumberFormat::PERCENT, "0.00%"},
    {20, NumberFormat::CURRENCY, "[$$-409]#,##0.00;[RED]-[$$-409]#,##0.00"},
    {21, NumberFormat::CURRENCY, "[$$-409]#,##0;-[$$-409]#,##0"},
    {30, NumberFormat::DATE, "MM/DD/YY"},
    {31, NumberFormat::DATE, "MM/DD/YYYY"},
    {32, NumberFormat::DATE, "YYYY-MM-DD"},
    {33, NumberFormat::DATE, "NNNNMMMM D, YYYY"},
    {40, NumberFormat::TIME, "HH:MM:SS"},
    {41, NumberFormat::TIME, "HH:MM"},
    {42, NumberFormat::TIME, "HH:MM:SS AM/PM"},
    {50, NumberFormat::DATETIME, "MM/DD/YY HH:MM:SS"},
    {51, NumberFormat::DATETIME, "MM/DD/YYYY HH:MM:SS"},
    {60, NumberFormat::SCIENTIFIC, "0.00E+000"},
    {70, NumberFormat::TEXT, "@"},
    {80, NumberFormat::LOGICAL, "BOOLEAN"},
};
// Keys for added codes count up from here, clear of the built-in ones, the highest of which is 80.
constexpr sal_uInt32 FIRST_ADDED_KEY = 1000;

// The kinds of piece a format code is cut into. The reader only knows the characters; whether a
// Point is a decimal point or a date separator is settled later by the function that formats the
// section.
enum class Tok
{
    Literal,
    Digit,    // 0, # or ?
    Group,    // , between digits
    Point,    // .
    Exp,      // E+ or E-, s holds the sign rule
    Percent,  // %
    At,       // @: the text
    DateTime, // a run of Y, M, D, N, H or S; s holds the run, upper case (M for minutes: "m")
    AmPm,     // AM/PM (s "AM/PM") or A/P
    General,
    Boolean
};

// s matters for Literal, Digit, Exp, DateTime and AmPm; the other kinds leave it empty. For
// DateTime its length counts too, since "M", "MM" and "MMM" show a month differently.
struct Token
{
    Tok e;
    std::string s;
};

struct Section
{
    std::vector<Token> aToks;
    // Starts as NUMBER, may be set to CURRENCY by the reader on a "[$" bracket, and gets its final
    // value in classifySection.
    sal_Int16 nType = NumberFormat::NUMBER;
};

// A successfully parsed code has one to four sections, the first with at least one token. Later
// sections may be empty: "0;" has an empty second section, so negative numbers show as nothing.
struct Code
{
    std::vector<Section> aSections;
    sal_Int16 nType = NumberFormat::NUMBER;
};

// pWord must be in upper case, as only r is converted. nPos must not lie beyond the end of r, or
// the unsigned subtraction wraps and the length test passes.
bool startsWithNoCase(const std::string& r, size_t nPos, const char* pWord)
{
    const size_t n = std::strlen(pWord);
    if (r.size() - nPos < n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::toupper(static_cast<unsigned char>(r[nPos + i])) != pWord[i])
            return false;
    return true;
}

// Reads the tokens of one section (up to an unquoted ';'); false with rPos at the fault.
bool readSectionTokens(const std::string& r, size_t& rPos, Section& rSection)
{
    std::vector<Token>& rToks = rSection.aToks;
    // Adjoining literals are joined into one token, whether they come from quotes, escapes,
    // brackets or plain characters.
    auto literal = [&rToks](const std::string& s)
    {
        if (!rToks.empty() && rToks.back().e == Tok::Literal)
            rToks.back().s += s;
        else
            rToks.push_back({Tok::Literal, s});
    };
    // A comma is a thousands mark, and E an exponent, only after a digit placeholder. In "NNNNMMMM
    // D, YYYY" no placeholder comes first, so the comma stays a literal.
    bool bDigitsSeen = false;
    while (rPos < r.size() && r[rPos] != ';')
    {
        // The order of the tests matters: whole words such as GENERAL and AM/PM must be tried
        // before the branch near the end that refuses a loose letter.
        const char c = r[rPos];
        const char cUp = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (c == '"')
        {
            // A semicolon inside quotes is taken as text here and so does not end the section.
            // When the closing quote is missing, rPos stays on the opening one as the place of the
            // fault.
            const size_t nEnd = r.find('"', rPos + 1);
            if (nEnd == std::string::npos)
                return false;
            literal(r.substr(rPos + 1, nEnd - rPos - 1));
            rPos = nEnd + 1;
        }
        else if (c == '\\' || c == '_' || c == '*')
        {
            if (rPos + 1 >= r.size())
                return false;
            // an escaped character stands; "_x" keeps the room of x, "*x" fills: one blank
            if (c == '\\')
                literal(r.substr(rPos + 1, 1));
            else if (c == '_')
                literal(" ");
            // The sign and the character after it are consumed together. "_)" leaves one blank,
            // and "*" with its character leaves no text at all.
            rPos += 2;
        }
        else if (c == '[')
        {
            const size_t nEnd = r.find(']', rPos + 1);
            if (nEnd == std::string::npos)
                return false;
            const std::string aIn = r.substr(rPos + 1, nEnd - rPos - 1);
            // [$symbol-language] gives the symbol; colours and conditions change no text
            if (!aIn.empty() && aIn[0] == '$')
            {
                // From "[$$-409]" aIn is "$$-409"; the dash is at 2, so one character from
                // position 1 is taken, "$". Without a dash everything after the first "$" is the
                // symbol, as "EUR" in "[$EUR]".
                literal(aIn.substr(1, aIn.find('-') == std::string::npos ? std::string::npos
                                                                         : aIn.find('-') - 1));
                // Provisional: classifySection keeps it only if no text, date, time, logical,
                // exponent or percent token asks for another type.
                rSection.nType = NumberFormat::CURRENCY;
            }
            // A bracket without the "$", such as "[RED]", is skipped and leaves no token.
            rPos = nEnd + 1;
        }
        else if (startsWithNoCase(r, rPos, "GENERAL"))
        {
            rToks.push_back({Tok::General, {}});
            rPos += 7;
        }
        else if (startsWithNoCase(r, rPos, "BOOLEAN"))
        {
            rToks.push_back({Tok::Boolean, {}});
            rPos += 7;
        }
        else if (startsWithNoCase(r, rPos, "AM/PM"))
        {
            rToks.push_back({Tok::AmPm, "AM/PM"});
            rPos += 5;
        }
        else if (startsWithNoCase(r, rPos, "A/P"))
        {
            rToks.push_back({Tok::AmPm, "A/P"});
            rPos += 3;
        }
        else if (c == '0' || c == '#' || c == '?')
        {
            rToks.push_back({Tok::Digit, std::string(1, c)});
            bDigitsSeen = true;
            ++rPos;
        }
        else if (c == ',' && bDigitsSeen)
        {
            rToks.push_back({Tok::Group, {}});
            ++rPos;
        }
        else if (c == '.')
        {
            rToks.push_back({Tok::Point, {}});
            ++rPos;
        }
        else if (cUp == 'E' && bDigitsSeen && rPos + 1 < r.size() &&
                 (r[rPos + 1] == '+' || r[rPos + 1] == '-'))
        {
            rToks.push_back({Tok::Exp, std::string(1, r[rPos + 1])});
            rPos += 2;
        }
        else if (c == '%')
        {
            rToks.push_back({Tok::Percent, {}});
            ++rPos;
        }
        else if (c == '@')
        {
            rToks.push_back({Tok::At, {}});
            ++rPos;
        }
        else if (std::strchr("YMDNHS", cUp) && cUp != 0)
        {
            // A run of one letter in either case becomes one token, so "yyYY" is read as "YYYY".
            // The test for 0 above is needed because strchr also finds the null that ends its
            // string.
            size_t n = 0;
            while (rPos + n < r.size() &&
                   std::toupper(static_cast<unsigned char>(r[rPos + n])) == cUp)
                ++n;
            rToks.push_back({Tok::DateTime, std::string(n, cUp)});
            rPos += n;
        }
        else if (std::isalpha(static_cast<unsigned char>(c)))
            return false; // a letter that is no code and not quoted
        else
        {
            // Signs, blanks, slashes, colons and the like stand for themselves, which is how
            // "MM/DD/YY" and "HH:MM" get their separators.
            literal(std::string(1, c));
            ++rPos;
        }
    }
    return true;
}

// M is minutes right after an hour or right before seconds.
void markMinutes(std::vector<Token>& rToks)
{
    // In "MM/DD/YY HH:MM:SS" the first M is followed by D and stays a month, while the second
    // follows H and becomes "mm". In "MM:SS" the S after it decides.
    for (size_t i = 0; i < rToks.size(); ++i)
    {
        if (rToks[i].e != Tok::DateTime || rToks[i].s[0] != 'M')
            continue;
        auto neighbour = [&rToks](size_t j, int nStep) -> char
        {
            // Looks past literals and other tokens to the nearest date or time run. Going left
            // from index 0, the unsigned j wraps to a huge value, so the one bound ends the loop
            // in both directions.
            for (j += nStep; j < rToks.size(); j += nStep)
                if (rToks[j].e == Tok::DateTime)
                    return rToks[j].s[0];
            return 0;
        };
        if (neighbour(i, -1) == 'H' || neighbour(i, 1) == 'S')
            rToks[i].s.assign(rToks[i].s.size(), 'm');
    }
}

// The kind of number a section's tokens show.
void classifySection(Section& rSection)
{
    const std::vector<Token>& rToks = rSection.aToks;
    bool bDate = false, bTime = false, bText = false, bExp = false, bPercent = false,
         bBoolean = false;
    for (const Token& t : rToks)
    {
        // A lower-case "m" is not in the list and so counts as time; this relies on markMinutes
        // having run.
        if (t.e == Tok::DateTime)
            (std::strchr("YMDN", t.s[0]) ? bDate : bTime) = true;
        else if (t.e == Tok::AmPm)
            bTime = true;
        bText |= t.e == Tok::At;
        bExp |= t.e == Tok::Exp;
        bPercent |= t.e == Tok::Percent;
        bBoolean |= t.e == Tok::Boolean;
    }
    // The first match wins: text, then date and time, logical, scientific, percent. "0.00E+0%" is
    // thus scientific, and its percent sign still multiplies by 100 when shown.
    if (bText)
        rSection.nType = NumberFormat::TEXT;
    else if (bDate || bTime)
        rSection.nType = bDate && bTime ? NumberFormat::DATETIME
                                        : (bDate ? NumberFormat::DATE : NumberFormat::TIME);
    else if (bBoolean)
        rSection.nType = NumberFormat::LOGICAL;
    else if (bExp)
        rSection.nType = NumberFormat::SCIENTIFIC;
    else if (bPercent)
        rSection.nType = NumberFormat::PERCENT;
    else if (rSection.nType != NumberFormat::CURRENCY)
    {
        // A plain or quoted "$" makes a currency as the bracket form does, so "$0.00" is CURRENCY.
        for (const Token& t : rToks)
            if (t.e == Tok::Literal && t.s.find('$') != std::string::npos)
                rSection.nType = NumberFormat::CURRENCY;
    }
}

// Reads one section (up to an unquoted ';'); false with rPos at the fault.
bool readSection(const std::string& r, size_t& rPos, Section& rSection)
{
    if (!readSectionTokens(r, rPos, rSection))
        return false;
    // Minutes must be marked before the section is classified, otherwise "HH:MM" would contain a
    // month and come out as DATETIME instead of TIME.
    markMinutes(rSection.aToks);
    classifySection(rSection);
    return true;
}

bool parseCode(const std::string& r, Code& rCode, sal_Int32& rCheckPos)
{
    size_t nPos = 0;
    // The body runs once even for an empty code, so aSections[0] exists for the test after the
    // loop. The condition also steps over the semicolon, and a section after it may be empty.
    do
    {
        Section aSection;
        if (!readSection(r, nPos, aSection))
        {
            rCheckPos = static_cast<sal_Int32>(nPos);
            return false;
        }
        rCode.aSections.push_back(std::move(aSection));
    } while (nPos < r.size() && r[nPos++] == ';' && rCode.aSections.size() < 4);
    // Refuses text left over after the fourth section and a first section with no tokens. "[RED]"
    // alone fails here, since a colour leaves nothing to show.
    if (nPos < r.size() || rCode.aSections[0].aToks.empty())
    {
        rCheckPos = static_cast<sal_Int32>(nPos);
        return false;
    }
    // The whole code takes the type of its first section: "0.00;@" is a NUMBER format although its
    // second section is for text.
    rCode.nType = rCode.aSections[0].nType;
    rCheckPos = 0;
    return true;
}

std::string utf8(const OUString& r)
{
    return r.toUtf8().getStr();
}

OUString fromUtf8(const std::string& r)
{
    return OUString::fromUtf8(r.c_str());
}

// A number as the general format shows it: integers in full, else up to 15 significant digits;
// very large and very small ones with an exponent.
// About ten thousand years of days: the dates the calendar can show.
constexpr double MAX_DATE_DAYS = 3.7e6;

// A decimal number in C notation; nothing for text that names none or none a double holds.
std::optional<double> readDouble(const std::string& rText)
{
    // strtod sets errno on a range error but does not reset it on success, so an earlier error has
    // to be cleared.
    errno = 0;
    char* pEnd = nullptr;
    const double f = std::strtod(rText.c_str(), &pEnd);
    // All of the text must be used up. "1e400" overflows and is refused, as is a non-zero result
    // too small for full precision; a number so small that it becomes 0 is accepted as 0.
    if (pEnd == rText.c_str() || *pEnd || !std::isfinite(f) || (errno == ERANGE && f != 0.0))
        return std::nullopt;
    return f;
}

std::string general(double f)
{
    if (!std::isfinite(f))
        return std::isnan(f) ? "NaN" : (f < 0 ? "-Inf" : "Inf");
    char aBuf[64];
    // 1234567 shows as "1234567", while 1e15 reaches the limit and shows as "1E+15". Negative zero
    // is replaced so that no "-0" appears. Fifteen digits hide binary remainders: 0.1 + 0.2 shows
    // as "0.3".
    if (f == std::floor(f) && std::fabs(f) < 1e15)
        std::snprintf(aBuf, sizeof aBuf, "%.0f", f == 0 ? 0.0 : f);
    else
        std::snprintf(aBuf, sizeof aBuf, "%.15G", f);
    return aBuf;
}

std::string groupThousands(std::string aInt)
{
    // Works from the right so that the positions still to come do not move: "1234567" becomes
    // "1234,567" and then "1,234,567". The text must be digits only, as a sign would be counted as
    // one.
    for (size_t n = aInt.size(); n > 3;)
    {
        n -= 3;
        aInt.insert(n, ",");
    }
    return aInt;
}

// The digits of a non-negative number for the placeholders of a section: integer part padded
// to the zeros before the point, the decimals the placeholders after it allow.
struct DigitPattern
{
    // nIntZeros counts the places before the point that are filled up, nIntPlaces all places
    // there. nDecMin and nDecMax bound the decimals, and nExpDigits is the least width of the
    // exponent.
    int nIntZeros = 0, nIntPlaces = 0, nDecMin = 0, nDecMax = 0, nExpDigits = 0;
    bool bGroup = false, bExp = false, bExpPlus = false;
};

DigitPattern digitPattern(const Section& rSection)
{
    // "#,##0.0#" gives nIntPlaces 4, nIntZeros 1, nDecMin 1, nDecMax 2 and bGroup set.
    DigitPattern p;
    bool bAfterPoint = false;
    for (const Token& t : rSection.aToks)
    {
        if (t.e == Tok::Point && !p.bExp)
            bAfterPoint = true;
        else if (t.e == Tok::Exp)
        {
            p.bExp = true;
            p.bExpPlus = t.s == "+";
        }
        else if (t.e == Tok::Group && !bAfterPoint)
            p.bGroup = true;
        else if (t.e == Tok::Digit)
        {
            if (p.bExp)
                p.nExpDigits += t.s == "0";
            else if (bAfterPoint)
            {
                ++p.nDecMax;
                // A "0" or "?" also forces the places before it: in "0.#0" the last place sets
                // nDecMin to 2, so both decimals are shown.
                if (t.s != "#")
                    p.nDecMin = p.nDecMax;
            }
            else
            {
                p.nIntZeros += t.s != "#";
                ++p.nIntPlaces;
            }
        }
    }
    return p;
}

std::string fixedDigits(double f, const DigitPattern& p)
{
    // halves round away from zero, as people round, not to the even digit as printf does
    const double fScale = std::pow(10.0, p.nDecMax);
    // 0.125 with two decimals becomes 12.5, then 13, then 0.13; 2.5 with none becomes 3, where
    // printf alone gives 2. From 1e15 on the scaling is left out.
    if (f < 1e15)
        f = std::round(f * fScale) / fScale;
    char aBuf[400];
    std::snprintf(aBuf, sizeof aBuf, "%.*f", p.nDecMax, f);
    std::string s = aBuf;
    std::string aInt = s.substr(0, s.find('.'));
    std::string aDec = p.nDecMax ? s.substr(s.find('.') + 1) : std::string();
    // With "0.0##" the value 1.5 is printed as "1.500" and cut back to "1.5"; nDecMin stops the
    // cutting at one decimal.
    while (static_cast<int>(aDec.size()) > p.nDecMin && aDec.back() == '0')
        aDec.pop_back();
    // Without a forced integer place a lone zero is dropped: 0.5 in "#.##" shows as ".5", and 0 as
    // empty text.
    if (aInt == "0" && p.nIntZeros == 0)
        aInt.clear();
    // Padding comes before grouping so that filled-in zeros are grouped too: 12 in "0,000" becomes
    // "0012" and then "0,012".
    while (static_cast<int>(aInt.size()) < p.nIntZeros)
        aInt.insert(0, "0");
    if (p.bGroup)
        aInt = groupThousands(aInt);
    // The point goes with the last decimal: 3 in "0.##" shows as "3", not "3.".
    return aDec.empty() ? aInt : aInt + "." + aDec;
}

// f must not be negative, which numberSection's caller ensures with fabs. In "##0.0E+0" the step
// is 3, so 12345 has exponent 4 lowered to 3, mantissa 12.345, and shows as "12.3E+3".
std::string scientificDigits(double f, const DigitPattern& p)
{
    // "##0.0E+0" and the like: exponents in steps of the integer places (engineering)
    const int nStep = p.nIntPlaces > p.nIntZeros ? p.nIntPlaces : 1;
    // Rounds down to a multiple of the step below zero as well, where plain integer division would
    // round up: -4 becomes -6, so 0.00012 shows as "120.0E-6" in "##0.0E+0".
    auto floorStep = [nStep](int n)
    { return n >= 0 ? n / nStep * nStep : -((-n + nStep - 1) / nStep * nStep); };
    // Zero has no logarithm and takes exponent 0.
    int nExp = f == 0 ? 0 : floorStep(static_cast<int>(std::floor(std::log10(f))));
    double fMantissa = f / std::pow(10.0, nExp);
    // rounding may carry the mantissa to the next step (9.999 to 10.00)
    const double fScale = std::pow(10.0, p.nDecMax);
    // In "0.00E+000" 9.999 would print as 10.00, so the mantissa is divided to 0.9999 and the
    // exponent raised to 1, giving "1.00E+001".
    if (std::round(fMantissa * fScale) >= std::pow(10.0, nStep) * fScale)
    {
        fMantissa /= std::pow(10.0, nStep);
        nExp += nStep;
    }
    DigitPattern aMantissa = p;
    // At least one integer digit is kept, so a zero mantissa does not vanish under "#". Grouping
    // is turned off for the mantissa.
    aMantissa.nIntZeros = std::max(p.nIntZeros, 1);
    aMantissa.bGroup = false;
    char aBuf[32];
    // A negative exponent gets its minus under both "E+" and "E-"; only "E+" writes a plus. The
    // width and the remainder keep the text within the buffer.
    std::snprintf(aBuf, sizeof aBuf, "%s%0*d", nExp < 0 ? "-" : (p.bExpPlus ? "+" : ""),
                  std::clamp(p.nExpDigits, 1, 9), std::abs(nExp) % 100000);
    return fixedDigits(fMantissa, aMantissa) + "E" + aBuf;
}

// A number in a numeric section: literals stand, the digits go where the first placeholder is.
std::string numberSection(double fAbs, const Section& rSection)
{
    // Pattern and percent sign are gathered from the whole section first, because the digits are
    // written at the first placeholder while the sign usually comes later: 0.256 in "0.00%" is
    // scaled to 25.6 and gives "25.60%".
    const DigitPattern p = digitPattern(rSection);
    bool bPercent = false;
    for (const Token& t : rSection.aToks)
        bPercent |= t.e == Tok::Percent;
    if (bPercent)
        fAbs *= 100;
    std::string aOut;
    bool bDigitsDone = false;
    for (const Token& t : rSection.aToks)
    {
        switch (t.e)
        {
        case Tok::Literal:
            aOut += t.s;
            break;
        case Tok::Percent:
            aOut += '%';
            break;
        case Tok::General:
            aOut += general(fAbs);
            break;
        case Tok::Digit:
        case Tok::Point:
        case Tok::Group:
        case Tok::Exp:
            // The whole number is written at once, so the remaining placeholders of the pattern
            // add nothing.
            if (!bDigitsDone)
                aOut += p.bExp ? scientificDigits(fAbs, p) : fixedDigits(fAbs, p);
            bDigitsDone = true;
            break;
        // Date, time, text and logical tokens do not get here from formatWithCode, since
        // classifySection gives their sections a type handled elsewhere.
        default:
            break;
        }
    }
    return aOut;
}

const char* const g_aShortMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// f counts days from the null date, with the time of day as the fraction. The value is rounded
// once as a whole and then split, so a carry reaches every larger unit.
std::string dateTimeSection(double f, const Date& rNullDate, const Section& rSection)
{
    // Beyond the calendar's years (or no number at all) there is no date to show.
    if (!std::isfinite(f) || std::fabs(f) > MAX_DATE_DAYS)
        return general(f);
    // the finest unit shown decides the rounding: hundredths after the seconds, else seconds
    int nFraction = 0;
    // Only placeholders directly after a point count: "SS.00" gives 2, and "DD.MM.YYYY" gives 0
    // because a letter run follows each point.
    for (size_t i = 0; i + 1 < rSection.aToks.size(); ++i)
        if (rSection.aToks[i].e == Tok::Point)
            for (size_t j = i + 1; j < rSection.aToks.size() && rSection.aToks[j].e == Tok::Digit;
                 ++j)
                ++nFraction;
    nFraction = std::min(nFraction, 3);
    const double fUnits = 86400.0 * std::pow(10.0, nFraction);
    // With "HH:MM:SS" 0.999999 makes 86399.9 seconds, rounded to 86400: one full day and 00:00:00,
    // never a 60 in the seconds.
    const double fTotal = std::round(f * fUnits);
    // floor keeps the rest from going negative before the null date: -0.25 is day -1 with 64800
    // seconds left, 18:00 on the day before.
    const double fDays = std::floor(fTotal / fUnits);
    sal_Int64 nRest = static_cast<sal_Int64>(fTotal - fDays * fUnits);
    const sal_Int64 nPerSecond = static_cast<sal_Int64>(std::pow(10.0, nFraction));
    // The fraction must be taken off before nRest is divided down to whole seconds.
    const sal_Int64 nFrac = nRest % nPerSecond;
    nRest /= nPerSecond;
    const int nSec = static_cast<int>(nRest % 60), nMin = static_cast<int>(nRest / 60 % 60),
              nHour = static_cast<int>(nRest / 3600);
    const Date aDate = rNullDate + static_cast<sal_Int64>(fDays);
    // Looked up beforehand because the AM/PM mark usually follows the hour whose form it changes.
    bool bAmPm = false;
    for (const Token& t : rSection.aToks)
        bAmPm |= t.e == Tok::AmPm;
    std::string aOut;
    char aBuf[32];
    auto number = [&](int n, size_t nWidth)
    {
        std::snprintf(aBuf, sizeof aBuf, "%0*d", nWidth >= 2 ? 2 : 1, n);
        aOut += aBuf;
    };
    const unsigned nWeekDay = aDate.GetDayOfWeek();
    for (size_t i = 0; i < rSection.aToks.size(); ++i)
    {
        const Token& t = rSection.aToks[i];
        const size_t n = t.s.size();
        if (t.e == Tok::Literal)
            aOut += t.s;
        else if (t.e == Tok::AmPm)
            aOut += t.s == "A/P" ? (nHour < 12 ? "A" : "P") : (nHour < 12 ? "AM" : "PM");
        else if (t.e == Tok::Point && (!nFraction || i + 1 >= rSection.aToks.size() ||
                                       rSection.aToks[i + 1].e != Tok::Digit))
            aOut += '.'; // a separator: DD.MM.YYYY
        else if (t.e == Tok::Point)
        {
            // Padded to the number of places: 5 hundredths show as ".05".
            std::snprintf(aBuf, sizeof aBuf, ".%0*lld", nFraction, static_cast<long long>(nFrac));
            aOut += aBuf;
            // Steps over the placeholders just shown; the loop's own increment passes the point.
            i += nFraction;
        }
        else if (t.e != Tok::DateTime)
            continue;
        else if (t.s[0] == 'Y')
        {
            std::snprintf(aBuf, sizeof aBuf, n >= 3 ? "%04d" : "%02d",
                          n >= 3 ? aDate.GetYear() : aDate.GetYear() % 100);
            aOut += aBuf;
        }
        else if (t.s[0] == 'M')
        {
            // March gives "3", "03", "Mar", "March" for one to four letters, and its first letter
            // "M" for five or more.
            const int nMonth = aDate.GetMonth();
            if (n <= 2)
                number(nMonth, n);
            else
                aOut += n == 3 ? g_aShortMonths[nMonth - 1]
                               : (n == 4 ? std::string(aMonths[nMonth - 1])
                                         : std::string(aMonths[nMonth - 1], 1));
        }
        else if (t.s[0] == 'D')
        {
            if (n <= 2)
                number(aDate.GetDay(), n);
            else
                aOut += n == 3 ? shortName(aDays[nWeekDay]) : std::string(aDays[nWeekDay]);
        }
        else if (t.s[0] == 'N')
        {
            // NN short day name, NNN long, NNNN long with the separator
            aOut += n <= 2 ? shortName(aDays[nWeekDay]) : std::string(aDays[nWeekDay]);
            // The comma comes from the code letters, so "NNNNMMMM D, YYYY" gives "Tuesday, March
            // 5, 2024" with no separator written after NNNN.
            if (n >= 4)
                aOut += ", ";
        }
        else if (t.s[0] == 'H')
            number(bAmPm ? (nHour % 12 == 0 ? 12 : nHour % 12) : nHour, n);
        else if (t.s[0] == 'm')
            number(nMin, n);
        else if (t.s[0] == 'S')
            number(nSec, n);
    }
    return aOut;
}

// Each "@" is replaced by the text and literals stand; other tokens leave nothing. A section of
// "<", @ and ">" turns abc into "<abc>".
std::string textSection(const std::string& rText, const Section& rSection)
{
    std::string aOut;
    for (const Token& t : rSection.aToks)
        if (t.e == Tok::Literal)
            aOut += t.s;
        else if (t.e == Tok::At)
            aOut += rText;
    return aOut;
}

std::string formatWithCode(double f, const Code& rCode, const Date& rNullDate)
{
    if (!std::isfinite(f))
        return general(f);
    const std::vector<Section>& rSections = rCode.aSections;
    // sections: positive (and all), negative, zero, text
    const size_t nNumeric = rSections.back().nType == NumberFormat::TEXT && rSections.size() > 1
                                ? rSections.size() - 1
                                : rSections.size();
    const Section* pSection = &rSections[0];
    // The sign is written here only when a negative number uses the first section. A negative
    // section has its own marking: -5 in "0.00;(0.00)" shows as "(5.00)".
    bool bSign = f < 0;
    if (f < 0 && nNumeric >= 2)
    {
        pSection = &rSections[1];
        bSign = false;
    }
    else if (f == 0 && nNumeric >= 3)
        pSection = &rSections[2];
    // The chosen section's type decides, not that of the whole code, so sections of one code may
    // be of different kinds. Dates get the signed value and numbers the absolute one.
    switch (pSection->nType)
    {
    case NumberFormat::TEXT:
        return general(f);
    case NumberFormat::LOGICAL:
        return f != 0 ? "TRUE" : "FALSE";
    case NumberFormat::DATE:
    case NumberFormat::TIME:
    case NumberFormat::DATETIME:
        return dateTimeSection(f, rNullDate, *pSection);
    default:
    {
        // -0.001 in "0.00" yields "0.00", which has no digit from 1 to 9, so the minus is left
        // out.
        std::string aOut = numberSection(std::fabs(f), *pSection);
        // no minus for a value that shows as zero
        if (bSign && aOut.find_first_of("123456789") != std::string::npos)
            aOut.insert(0, "-");
        return aOut;
    }
    }
}

bool readCode(const OUString& rCode, Code& rOut)
{
    sal_Int32 nPos = 0;
    return parseCode(utf8(rCode), rOut, nPos);
}

// ---- Reading typed text ----

int toInt(const std::string& r)
{
    // An optional group that did not match counts as 0. stoi throws on anything but a number in
    // range, so only short digit groups from the patterns may be passed.
    return r.empty() ? 0 : std::stoi(r);
}

// The typed length decides, not the value: "29" is 2029 and "30" is 1930, but "0030" is the year
// 30.
int fullYear(const std::string& rYear)
{
    const int n = toInt(rYear);
    // two digits: 1930 to 2029
    if (rYear.size() <= 2)
        return n < 30 ? 2000 + n : 1900 + n;
    return n;
}

// nFirst is the first of three groups in typed order, and eOrder says which is which. rDays is
// written only on success.
bool readDate(const std::smatch& m, size_t nFirst, QvNumberFormatter::DateOrder eOrder,
              const Date& rNullDate, double& rDays)
{
    using Order = QvNumberFormatter::DateOrder;
    const std::string aFirst = m[nFirst], aSecond = m[nFirst + 1], aThird = m[nFirst + 2];
    // The pattern allows four digits in the first and third groups because either may be the year;
    // here the one that is not is held to two.
    if (eOrder == Order::YMD ? aThird.size() > 2 : aFirst.size() > 2)
        return false; // a day or month of more than two digits
    int nYear = 0, nMonth = 0, nDay = 0;
    switch (eOrder)
    {
    case Order::YMD:
        nYear = fullYear(aFirst);
        nMonth = toInt(aSecond);
        nDay = toInt(aThird);
        break;
    case Order::DMY:
        nDay = toInt(aFirst);
        nMonth = toInt(aSecond);
        nYear = fullYear(aThird);
        break;
    case Order::MDY:
        nMonth = toInt(aFirst);
        nDay = toInt(aSecond);
        nYear = fullYear(aThird);
        break;
    }
    // Checked as int before the casts below; a day too large for its month, such as 30 February,
    // is left to IsValid.
    if (nYear < 1 || nYear > 9999 || nMonth < 1 || nMonth > 12 || nDay < 1)
        return false;
    const Date aDate(static_cast<sal_uInt16>(nDay), static_cast<sal_uInt16>(nMonth),
                     static_cast<sal_uInt16>(nYear));
    if (!aDate.IsValid())
        return false;
    // With the null date of 30 December 1899, 1 January 1900 becomes 2.
    rDays = static_cast<double>(aDate - rNullDate);
    return true;
}

// The typed date forms of a separator: three groups of digits, and the same with a time.
struct DateForms
{
    std::regex aDate;
    std::regex aDateTime;
};

// The five groups are hour, minute, second, fraction and the A or P. readTime counts on this
// order, and no group may be added without moving its offsets.
const std::string
    TIME_PART(R"((\d{1,2}):(\d{1,2})(?::(\d{1,2})(?:\.(\d+))?)?(?:\s*([AaPp])[Mm]?)?)");

const DateForms& dateForms(char cSeparator)
{
    auto make = [](char c)
    {
        // The backslash keeps "." from matching any character; it does no harm before "/" and "-".
        const std::string aSep = std::string("\\") + c;
        const std::string aDate = "(\\d{1,4})" + aSep + "(\\d{1,2})" + aSep + "(\\d{1,4})";
        return DateForms{std::regex(aDate), std::regex(aDate + "\\s+" + TIME_PART)};
    };
    // Building a regex is costly, so all three pairs are made once, on the first call. A separator
    // other than "." and "-" gets the slash forms.
    static const DateForms s_aSlash = make('/'), s_aDot = make('.'), s_aDash = make('-');
    return cSeparator == '.' ? s_aDot : cSeparator == '-' ? s_aDash : s_aSlash;
}

bool readTime(const std::smatch& m, size_t nFirst, double& rFraction)
{
    int nHour = toInt(m[nFirst]);
    const int nMin = toInt(m[nFirst + 1]), nSec = toInt(m[nFirst + 2]);
    const std::string aFrac = m[nFirst + 3];
    const std::string aAmPm = m[nFirst + 4];
    if (!aAmPm.empty())
    {
        if (nHour < 1 || nHour > 12)
            return false;
        // 12 must become 0 before the half day is added: 12 AM is hour 0, 12 PM hour 12, and 1 PM
        // hour 13.
        nHour = nHour % 12 + (std::toupper(static_cast<unsigned char>(aAmPm[0])) == 'P' ? 12 : 0);
    }
    if (nHour > 23 || nMin > 59 || nSec > 59)
        return false;
    const double fFrac = aFrac.empty() ? 0.0 : readDouble("0." + aFrac).value_or(0.0);
    // A time is a fraction of a day: "1:30 PM" is 48600 seconds, or 0.5625.
    rFraction = (nHour * 3600 + nMin * 60 + nSec + fFrac) / 86400.0;
    return true;
}

// Whether a format of type nKeyType shows a value typed as nTextType.
bool keyFits(sal_Int16 nKeyType, sal_Int16 nTextType)
{
    // A plain number may stay in a currency, percent or scientific format, and a date or time in a
    // combined one. The reverse does not hold: a typed percentage does not fit a NUMBER format.
    switch (nTextType)
    {
    case NumberFormat::NUMBER:
        return nKeyType == NumberFormat::NUMBER || nKeyType == NumberFormat::CURRENCY ||
               nKeyType == NumberFormat::SCIENTIFIC || nKeyType == NumberFormat::PERCENT;
    case NumberFormat::DATE:
    case NumberFormat::TIME:
        return nKeyType == nTextType || nKeyType == NumberFormat::DATETIME;
    default:
        return nKeyType == nTextType;
    }
}

} // namespace

QvNumberFormatter::QvNumberFormatter(sal_uInt16 nLanguage)
    : mnLanguage(nLanguage), maNullDate(30, 12, 1899), mnNextKey(FIRST_ADDED_KEY)
{
    // The last value marks the entry as built in, which protects it from DeleteEntry.
    for (const auto& r : g_aBuiltIn)
        maEntries[r.nKey] = {OUString::createFromAscii(r.pCode), r.nType, nLanguage, true};
}

void QvNumberFormatter::SetInputDateOrder(DateOrder eOrder, char cSeparator)
{
    meDateOrder = eOrder;
    // Kept to the three separators that dateForms has patterns for; anything else becomes a slash.
    mcDateSeparator = cSeparator == '.' || cSeparator == '-' ? cSeparator : '/';
}

std::pair<QvNumberFormatter::DateOrder, char>
QvNumberFormatter::DateInputOf(std::u16string_view aLanguage, std::u16string_view aCountry)
{
    struct Form
    {
        std::u16string_view aLanguage;
        DateOrder eOrder;
        char cSeparator;
    };
    // The short dates of the languages whose form is not the day, month and year with slashes
    // that most others write.
    static constexpr Form FORMS[] = {
        {u"az", DateOrder::DMY, '.'}, {u"be", DateOrder::DMY, '.'}, {u"bg", DateOrder::DMY, '.'},
        {u"cs", DateOrder::DMY, '.'}, {u"da", DateOrder::DMY, '.'}, {u"de", DateOrder::DMY, '.'},
        {u"et", DateOrder::DMY, '.'}, {u"fi", DateOrder::DMY, '.'}, {u"hr", DateOrder::DMY, '.'},
        {u"hu", DateOrder::YMD, '.'}, {u"is", DateOrder::DMY, '.'}, {u"ja", DateOrder::YMD, '/'},
        {u"kk", DateOrder::DMY, '.'}, {u"ko", DateOrder::YMD, '.'}, {u"lt", DateOrder::YMD, '-'},
        {u"lv", DateOrder::DMY, '.'}, {u"mk", DateOrder::DMY, '.'}, {u"nb", DateOrder::DMY, '.'},
        {u"nl", DateOrder::DMY, '-'}, {u"nn", DateOrder::DMY, '.'}, {u"no", DateOrder::DMY, '.'},
        {u"pl", DateOrder::DMY, '.'}, {u"ro", DateOrder::DMY, '.'}, {u"ru", DateOrder::DMY, '.'},
        {u"sk", DateOrder::DMY, '.'}, {u"sl", DateOrder::DMY, '.'}, {u"sr", DateOrder::DMY, '.'},
        {u"sv", DateOrder::YMD, '-'}, {u"tr", DateOrder::DMY, '.'}, {u"uk", DateOrder::DMY, '.'},
        {u"zh", DateOrder::YMD, '/'},
    };
    // English of the United States and of places that write its dates, and no language at all.
    if (aLanguage.empty() || (aLanguage == u"en" && (aCountry.empty() || aCountry == u"US" ||
                                                     aCountry == u"PH" || aCountry == u"CA")))
        return {DateOrder::MDY, '/'};
    // The country matters only for English: "de" gives dots with any country, while "en" with "GB"
    // is not in the table and falls through to day first with slashes. Language codes are compared
    // as lower-case text.
    for (const Form& r : FORMS)
        if (r.aLanguage == aLanguage)
            return {r.eOrder, r.cSeparator};
    return {DateOrder::DMY, '/'};
}

void QvNumberFormatter::ChangeNullDate(sal_uInt16 nDay, sal_uInt16 nMonth, sal_uInt16 nYear)
{
    // Numbers already stored are not converted, so after a change the same number shows as another
    // date. Typing and showing both use this date and stay in step.
    maNullDate = Date(nDay, nMonth, nYear);
}

sal_uInt32 QvNumberFormatter::GetStandardFormat(sal_Int16 nType, sal_uInt16) const
{
    // The table is searched in order, so DATE gives 30 and PERCENT gives 10. A type without a row
    // gives 0, the general format.
    for (const auto& r : g_aBuiltIn)
        if (r.nType == nType)
            return r.nKey;
    return 0;
}

sal_Int16 QvNumberFormatter::GetType(sal_uInt32 nKey) const
{
    const auto it = maEntries.find(nKey);
    return it == maEntries.end() ? NumberFormat::UNDEFINED : it->second.nType;
}

bool QvNumberFormatter::IsTextFormat(sal_uInt32 nKey) const
{
    return GetType(nKey) == NumberFormat::TEXT;
}

OUString QvNumberFormatter::GetFormatString(sal_uInt32 nKey) const
{
    const auto it = maEntries.find(nKey);
    return it == maEntries.end() ? OUString() : it->second.aCode;
}

sal_uInt16 QvNumberFormatter::GetFormatLanguage(sal_uInt32 nKey) const
{
    const auto it = maEntries.find(nKey);
    return it == maEntries.end() ? mnLanguage : it->second.nLanguage;
}

sal_uInt32 QvNumberFormatter::GetEntryKey(const OUString& rCode, sal_uInt16) const
{
    // Codes are compared exactly, including case and blanks, so "0.00" and "0.00 " are two
    // entries.
    for (const auto& [nKey, rEntry] : maEntries)
        if (rEntry.aCode == rCode)
            return nKey;
    return NUMBERFORMAT_ENTRY_NOT_FOUND;
}

bool QvNumberFormatter::PutEntry(const OUString& rCode, sal_Int32& rCheckPos, sal_Int16& rType,
                                 sal_uInt32& rKey, sal_uInt16 nLanguage)
{
    Code aCode;
    // A code is parsed before anything is stored; on failure only rCheckPos is set, and rType and
    // rKey keep their values.
    if (!parseCode(utf8(rCode), aCode, rCheckPos))
        return false;
    rType = aCode.nType;
    rKey = GetEntryKey(rCode, nLanguage);
    if (rKey == NUMBERFORMAT_ENTRY_NOT_FOUND)
    {
        // The counter only goes up, so the key of a deleted format is not given to another code.
        rKey = mnNextKey++;
        maEntries[rKey] = {rCode, aCode.nType, nLanguage, false};
    }
    return true;
}

bool QvNumberFormatter::DeleteEntry(sal_uInt32 nKey)
{
    const auto it = maEntries.find(nKey);
    // Built-in entries stay, because GetStandardFormat returns their keys without looking in
    // maEntries.
    if (it == maEntries.end() || it->second.bBuiltIn)
        return false;
    maEntries.erase(it);
    return true;
}

OUString QvNumberFormatter::GetOutputString(double fValue, sal_uInt32 nKey) const
{
    OUString aOut;
    GetPreviewString(GetFormatString(nKey), fValue, aOut);
    return aOut;
}

OUString QvNumberFormatter::GetOutputString(const OUString& rText, sal_uInt32 nKey) const
{
    Code aCode;
    if (!readCode(GetFormatString(nKey), aCode))
        return rText;
    // Only the last section can be for text. In "0.00;-0.00;0;@" it is the fourth; a code that
    // ends with a number section leaves the text unchanged.
    const Section& rLast = aCode.aSections.back();
    if (rLast.nType != NumberFormat::TEXT)
        return rText;
    return fromUtf8(textSection(utf8(rText), rLast));
}

bool QvNumberFormatter::GetPreviewString(const OUString& rCode, double fValue, OUString& rOut,
                                         sal_uInt16) const
{
    Code aCode;
    // a key not held has no code: the general format shows the value
    const bool bCode = readCode(rCode.isEmpty() ? OUString(u"General") : rCode, aCode);
    rOut = bCode ? fromUtf8(formatWithCode(fValue, aCode, maNullDate)) : OUString();
    return bCode;
}

OUString QvNumberFormatter::GetInputString(double fValue, sal_uInt32 nKey) const
{
    // A key that is not held is treated as a plain number, so the value can still be edited.
    const sal_Int16 nType = HasEntry(nKey) ? GetType(nKey) : NumberFormat::NUMBER;
    const char* pCode = nullptr;
    switch (nType)
    {
    case NumberFormat::DATE:
        pCode = "MM/DD/YYYY";
        break;
    case NumberFormat::TIME:
        pCode = "HH:MM:SS";
        break;
    case NumberFormat::DATETIME:
        pCode = "MM/DD/YYYY HH:MM:SS";
        break;
    case NumberFormat::LOGICAL:
        pCode = "BOOLEAN";
        break;
    case NumberFormat::PERCENT:
        // general drops the remainder that multiplying can leave: 0.07 times 100 is slightly over
        // 7 but gives "7%".
        return fromUtf8(general(fValue * 100) + "%");
    default:
        return fromUtf8(general(fValue));
    }
    Code aCode;
    readCode(OUString::createFromAscii(pCode), aCode);
    return fromUtf8(formatWithCode(fValue, aCode, maNullDate));
}

// rKey goes in as the current format and comes out as the one to use. When false is returned,
// neither rKey nor rValue has been changed.
bool QvNumberFormatter::IsNumberFormat(const OUString& rText, sal_uInt32& rKey,
                                       double& rValue) const
{
    if (IsTextFormat(rKey))
        return false; // text typed for a text format stays text
    std::string s = utf8(rText);
    const size_t nStart = s.find_first_not_of(" \t");
    if (nStart == std::string::npos)
        return false;
    s = s.substr(nStart, s.find_last_not_of(" \t") - nStart + 1);

    // The groups are sign, dollar, digits, exponent and percent. "1,234.5" matches and "12,34"
    // does not. The digit group can match nothing, so the branch below also asks for a digit, or a
    // lone "-" would pass.
    static const std::regex aNumber(
        R"(([-+]?)(\$?)((?:\d{1,3}(?:,\d{3})+|\d*)(?:\.\d*)?)(?:[eE]([-+]?\d+))?(%?))");
    static const std::regex aIsoDate(R"((\d{4})-(\d{1,2})-(\d{1,2}))");
    static const std::regex aTime(TIME_PART);
    static const std::regex aIsoDateTime(R"((\d{4})-(\d{1,2})-(\d{1,2})[\sT]+)" + TIME_PART);
    const DateForms& rForms = dateForms(mcDateSeparator);
    // A date with a four-digit year in front and dashes is ISO's, in any locale.
    DateOrder eOrder = meDateOrder;
    auto matchDate = [&](std::smatch& rMatch, const std::regex& rIso, const std::regex& rLocal)
    {
        // eOrder must agree with the pattern that matched, as readDate uses it afterwards:
        // "2024-03-05" is read as year, month, day even where the day usually comes first. When
        // ISO fails, the formatter's own order is restored.
        eOrder = DateOrder::YMD;
        if (std::regex_match(s, rMatch, rIso))
            return true;
        eOrder = meDateOrder;
        return std::regex_match(s, rMatch, rLocal);
    };

    sal_Int16 nType = NumberFormat::UNDEFINED;
    double fValue = 0;
    // The match refers to characters in s, so s must not be changed from here on.
    std::smatch m;
    if (startsWithNoCase(s, 0, "TRUE") && s.size() == 4)
    {
        nType = NumberFormat::LOGICAL;
        fValue = 1;
    }
    else if (startsWithNoCase(s, 0, "FALSE") && s.size() == 5)
        nType = NumberFormat::LOGICAL;
    else if (std::regex_match(s, m, aNumber) &&
             m[3].str().find_first_of("0123456789") != std::string::npos)
    {
        std::string aDigits = m[3];
        aDigits.erase(std::remove(aDigits.begin(), aDigits.end(), ','), aDigits.end());
        if (m[4].matched)
            aDigits += "e" + m[4].str();
        // The sign is applied afterwards, since the "$" may stand between it and the digits. A
        // number too large for a double, such as "1e999", is not accepted as a number.
        const std::optional<double> oValue = readDouble(aDigits);
        if (!oValue)
            return false;
        fValue = *oValue;
        if (m[1] == "-")
            fValue = -fValue;
        nType = NumberFormat::NUMBER;
        // Percent wins over the dollar sign, and that over an exponent: "$5%" is 0.05 as PERCENT.
        if (m[5].length())
        {
            fValue /= 100;
            nType = NumberFormat::PERCENT;
        }
        else if (m[2].length())
            nType = NumberFormat::CURRENCY;
        else if (m[4].matched)
            nType = NumberFormat::SCIENTIFIC;
    }
    else if (matchDate(m, aIsoDate, rForms.aDate))
    {
        // Text in the form of a date that names no real day ends the search here; the time
        // patterns below are not tried.
        if (!readDate(m, 1, eOrder, maNullDate, fValue))
            return false;
        nType = NumberFormat::DATE;
    }
    else if (std::regex_match(s, m, aTime))
    {
        if (!readTime(m, 1, fValue))
            return false;
        nType = NumberFormat::TIME;
    }
    else if (matchDate(m, aIsoDateTime, rForms.aDateTime))
    {
        double fTime = 0;
        if (!readDate(m, 1, eOrder, maNullDate, fValue) || !readTime(m, 4, fTime))
            return false;
        // With the default null date and month first, "1/1/1900 6:00" is 2 plus 0.25.
        fValue += fTime;
        nType = NumberFormat::DATETIME;
    }
    else
        return false;
    // A fitting format is kept: "5" typed under "0.00" leaves key 2, while "5%" there changes it
    // to 10, the standard percent format.
    if (!HasEntry(rKey) || !keyFits(GetType(rKey), nType))
        rKey = GetStandardFormat(nType);
    rValue = fValue;
    return true;
}
