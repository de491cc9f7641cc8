// Format codes of the office's number formatter to data style elements and back.
#include <itemstore/numberstyles.hxx>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace numberstyles
{
// Named, not anonymous: the build joins files, and these names are common.
namespace detail
{
using Part = NumberStylePart;
using Attributes = std::vector<std::pair<std::string, std::string>>;

// The cast matters: std::toupper is undefined for negative values, which a plain char may have
// beyond ASCII.
char upper(char c)
{
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// Only s is folded, so aWord must be given in upper case. nPos must not exceed the length of s, or
// the unsigned subtraction wraps.
bool startsWithNoCase(std::string_view s, std::size_t nPos, std::string_view aWord)
{
    if (s.size() - nPos < aWord.size())
        return false;
    for (std::size_t i = 0; i < aWord.size(); ++i)
        if (upper(s[nPos + i]) != aWord[i])
            return false;
    return true;
}

bool isDigitChar(char c)
{
    return c == '0' || c == '#' || c == '?';
}

// Counts the characters of s that occur in aChars: "#,##0" has one "0".
std::size_t count(std::string_view s, std::string_view aChars)
{
    std::size_t n = 0;
    for (char c : s)
        if (aChars.find(c) != std::string_view::npos)
            ++n;
    return n;
}

// Joins text to a text part just before it, so that characters added one by one end up in a single
// part. Empty text adds nothing.
void addText(std::vector<Part>& rParts, std::string_view aText)
{
    if (aText.empty())
        return;
    if (!rParts.empty() && rParts.back().aElement == "text")
        rParts.back().aText += aText;
    else
        rParts.push_back({"text", {}, std::string(aText)});
}

// A run of digit placeholders, grouping and decimal point, with an exponent or a fraction.
Part numberPart(std::string_view aRun)
{
    if (const std::size_t nSlash = aRun.find('/'); nSlash != std::string_view::npos)
    {
        const std::size_t nSpace = aRun.rfind(' ', nSlash);
        const std::string_view aInt =
            nSpace == std::string_view::npos ? std::string_view() : aRun.substr(0, nSpace);
        const std::string_view aNum =
            aRun.substr(nSpace == std::string_view::npos ? 0 : nSpace + 1,
                        nSlash - (nSpace == std::string_view::npos ? 0 : nSpace + 1));
        Attributes a;
        // Without a blank there is no integer part, and the attribute is left out instead of set
        // to 0; numberFormatCode tells the two apart by this.
        if (nSpace != std::string_view::npos)
            a.emplace_back("min-integer-digits", std::to_string(count(aInt, "0")));
        a.emplace_back("min-numerator-digits", std::to_string(aNum.size()));
        a.emplace_back("min-denominator-digits", std::to_string(aRun.size() - nSlash - 1));
        return {"fraction", std::move(a), {}};
    }
    const std::size_t nExp = aRun.find_first_of("Ee");
    const std::string_view aMantissa = aRun.substr(0, nExp);
    const std::size_t nPoint = aMantissa.find('.');
    const std::string_view aInt = aMantissa.substr(0, nPoint);
    const std::string_view aFrac =
        nPoint == std::string_view::npos ? std::string_view() : aMantissa.substr(nPoint + 1);
    // For "#,##0.00" this gives 2 decimal places and 1 integer digit, as only zeros count as
    // required digits. Decimals count all three placeholders.
    Attributes a{{"decimal-places", std::to_string(count(aFrac, "0#?"))},
                 {"min-integer-digits", std::to_string(count(aInt, "0"))}};
    if (nExp != std::string_view::npos)
    {
        // "0.00E+00" has 2 exponent digits. The return comes before the grouping check, so a comma
        // in the mantissa is not recorded.
        a.emplace_back("min-exponent-digits", std::to_string(count(aRun.substr(nExp), "0#?")));
        return {"scientific-number", std::move(a), {}};
    }
    if (aInt.find(',') != std::string_view::npos)
        a.emplace_back("grouping", "true");
    return {"number", std::move(a), {}};
}

// The end of a digit run starting at nPos: placeholders, grouping, a point, an exponent, or
// " ?/?" and "?/?" fractions.
std::size_t digitRunEnd(std::string_view s, std::size_t nPos)
{
    auto placeholders = [&](std::size_t i)
    {
        while (i < s.size() && (isDigitChar(s[i]) || s[i] == ',' || s[i] == '.'))
            ++i;
        return i;
    };
    std::size_t i = placeholders(nPos);
    // The exponent needs its sign and at least one more character after it; otherwise the E is
    // left to the caller.
    if (i + 2 < s.size() && upper(s[i]) == 'E' && (s[i + 1] == '+' || s[i + 1] == '-'))
    {
        i += 2;
        while (i < s.size() && isDigitChar(s[i]))
            ++i;
        return i;
    }
    // a fraction: digits, optionally a blank and numerator digits, then "/" and digits
    std::size_t j = i;
    // The search for a fraction goes ahead with j while i keeps the end of the plain number. In "0
    // %" no slash follows the blank, so the run ends after the 0 and the blank remains as text.
    if (j < s.size() && s[j] == ' ')
        while (++j < s.size() && isDigitChar(s[j]))
            ;
    // A slash belongs to the run only with a placeholder or digit behind it. Plain digits are
    // taken too, so "?/4" is one run.
    if (j < s.size() && s[j] == '/' && j + 1 < s.size() &&
        (isDigitChar(s[j + 1]) || std::isdigit(static_cast<unsigned char>(s[j + 1]))))
    {
        ++j;
        while (j < s.size() &&
               (isDigitChar(s[j]) || std::isdigit(static_cast<unsigned char>(s[j]))))
            ++j;
        return j;
    }
    return i;
}

// A run of one date or time letter. Its part stays empty until the whole section is read, since an
// M can be judged only by its neighbours. nPart has to be adjusted whenever parts are inserted or
// erased before it.
struct DateTimeRun
{
    std::size_t nPart; // index in the parts
    char c;            // Y, M, D, N, H, S (M for month or minutes, decided later)
    std::size_t n;
};

// The length of the run picks the style: M is a short month, MM a long one, MMM a textual one and
// MMMM a long textual one. DDD and DDDD give the day of the week just as NN and NNN do.
Part dateTimePart(char c, std::size_t n, bool bMinutes)
{
    auto longStyle = [](Attributes a = {})
    {
        a.emplace_back("style", "long");
        return a;
    };
    switch (c)
    {
    case 'Y':
        return {"year", n > 2 ? longStyle() : Attributes(), {}};
    case 'M':
        if (bMinutes)
            return {"minutes", n > 1 ? longStyle() : Attributes(), {}};
        if (n >= 3)
            return {"month",
                    n > 3 ? longStyle({{"textual", "true"}}) : Attributes{{"textual", "true"}},
                    {}};
        return {"month", n > 1 ? longStyle() : Attributes(), {}};
    case 'D':
        if (n >= 3)
            return {"day-of-week", n > 3 ? longStyle() : Attributes(), {}};
        return {"day", n > 1 ? longStyle() : Attributes(), {}};
    case 'N':
        return {"day-of-week", n > 2 ? longStyle() : Attributes(), {}};
    case 'H':
        return {"hours", n > 1 ? longStyle() : Attributes(), {}};
    default:
        return {"seconds", n > 1 ? longStyle() : Attributes(), {}};
    }
}

// Gives each date or time run its part. M is minutes right after an hour or right before
// seconds, as the formatter reads it; NNNN is the long day name with its separator.
void resolveDateTimeRuns(std::vector<Part>& rParts, std::vector<DateTimeRun>& rRuns, bool& bDate,
                         bool& bTime)
{
    for (std::size_t r = 0; r < rRuns.size(); ++r)
    {
        // Neighbours are taken from the runs, so separators between them do not matter: the M in
        // "H:MM" and in "MM:SS" means minutes, the one in "D.M.YYYY" the month.
        const bool bMinutes =
            rRuns[r].c == 'M' &&
            ((r > 0 && rRuns[r - 1].c == 'H') || (r + 1 < rRuns.size() && rRuns[r + 1].c == 'S'));
        // A seconds part may already carry its decimal places from the parsing. They are saved
        // before the part is replaced and appended again afterwards.
        Attributes aExtra = std::move(rParts[rRuns[r].nPart].aAttributes);
        rParts[rRuns[r].nPart] = dateTimePart(rRuns[r].c, rRuns[r].n, bMinutes);
        for (auto& a : aExtra)
            rParts[rRuns[r].nPart].aAttributes.push_back(std::move(a));
        (bMinutes ? bTime : bDate) |= rRuns[r].c == 'M';
        if (rRuns[r].c == 'N' && rRuns[r].n >= 4)
        {
            // NNNN is the long day name with its separator
            const std::size_t nAt = rRuns[r].nPart + 1;
            // Inserting moves the parts behind it, so the runs that point there are moved along;
            // otherwise later rounds would overwrite the wrong parts.
            rParts.insert(rParts.begin() + std::ptrdiff_t(nAt), Part{"text", {}, ", "});
            for (auto& x : rRuns)
                if (x.nPart >= nAt)
                    ++x.nPart;
            // Text following the separator is joined to it, keeping the rule of addText that no
            // two text parts stand side by side. The erased part moves the later indexes back by
            // one.
            if (nAt + 1 < rParts.size() && rParts[nAt + 1].aElement == "text")
            {
                rParts[nAt].aText += rParts[nAt + 1].aText;
                rParts.erase(rParts.begin() + std::ptrdiff_t(nAt + 1));
                for (auto& x : rRuns)
                    if (x.nPart > nAt)
                        --x.nPart;
            }
        }
    }
}

// The data style element of a section that shows these kinds of parts: a date or time shown
// decides first, then text, a truth value, a currency and a percentage.
const char* elementOf(bool bDate, bool bTime, bool bText, bool bBoolean, bool bCurrency,
                      bool bPercent)
{
    if (bDate)
        return "date-style";
    if (bTime)
        return "time-style";
    if (bText)
        return "text-style";
    if (bBoolean)
        return "boolean-style";
    if (bCurrency)
        return "currency-style";
    return bPercent ? "percentage-style" : "number-style";
}

// The colours a code names, as a data style's text colour.
constexpr std::pair<const char*, const char*> COLORS[] = {
    {"BLACK", "#000000"},   {"BLUE", "#0000ff"}, {"CYAN", "#00ffff"},  {"GREEN", "#00ff00"},
    {"MAGENTA", "#ff00ff"}, {"RED", "#ff0000"},  {"WHITE", "#ffffff"}, {"YELLOW", "#ffff00"},
};

const char* colorOfName(std::string_view aName)
{
    // The sizes are compared first, so a longer word that merely starts with a colour name does
    // not match. The names in the table must be upper case for startsWithNoCase.
    for (const auto& [pName, pColor] : COLORS)
        if (aName.size() == std::strlen(pName) && startsWithNoCase(aName, 0, pName))
            return pColor;
    return nullptr;
}

const char* nameOfColor(std::string_view aColor)
{
    // Hex digits match in either case, so "#FF0000" gives RED. The size check also keeps
    // std::equal within the seven characters of pColor. A colour outside the table gives null, and
    // numberFormatCode then writes none.
    for (const auto& [pName, pColor] : COLORS)
        if (aColor.size() == 7 && aColor[0] == '#' &&
            std::equal(aColor.begin(), aColor.end(), pColor,
                       [](char a, char b) { return std::tolower(a) == b; }))
            return pName;
    return nullptr;
}

// The sections of a code, split at the semicolons outside quotes.
std::vector<std::string_view> sectionsOf(std::string_view aCode)
{
    std::vector<std::string_view> aSections;
    std::size_t nStart = 0;
    bool bQuoted = false;
    for (std::size_t i = 0; i < aCode.size(); ++i)
    {
        // Inside quotes a backslash is an ordinary character, outside it protects the next one.
        // Thus 0;"a;b" has two sections, and a semicolon behind a backslash does not split.
        if (aCode[i] == '"')
            bQuoted = !bQuoted;
        else if (!bQuoted && aCode[i] == '\\')
            ++i;
        else if (!bQuoted && aCode[i] == ';')
        {
            aSections.push_back(aCode.substr(nStart, i - nStart));
            nStart = i + 1;
        }
    }
    // The last section is added even when it is empty, so there is at least one and callers may
    // take front() of the result.
    aSections.push_back(aCode.substr(std::min(nStart, aCode.size())));
    return aSections;
}

// The condition of a section's own ("[<0]", "[>=100]" ...) as a data style's map condition
// ("value()<0"); empty for a section without one.
std::string conditionOf(std::string_view aSection)
{
    bool bQuoted = false;
    for (std::size_t i = 0; i + 1 < aSection.size(); ++i)
    {
        // A bracket counts only when a comparison sign follows, which passes over colours such as
        // [RED] and currencies such as [$USD-409].
        if (aSection[i] == '"')
            bQuoted = !bQuoted;
        else if (!bQuoted && aSection[i] == '[' && std::strchr("<>=", aSection[i + 1]))
        {
            const std::size_t nEnd = aSection.find(']', i);
            std::string aIn(aSection.substr(
                i + 1, nEnd == std::string_view::npos ? std::string_view::npos : nEnd - i - 1));
            // Not-equal is written differently on the two sides: "[<>5]" becomes "value()!=5".
            // numberFormatCode turns it back.
            if (aIn.starts_with("<>"))
                aIn.replace(0, 2, "!=");
            return "value()" + aIn;
        }
    }
    return {};
}

// A map condition without blanks.
std::string compact(std::string_view aCondition)
{
    // Lets "value() < 0" match the fixed spellings numberFormatCode compares with.
    std::string a;
    for (char c : aCondition)
        if (c != ' ')
            a += c;
    return a;
}

// The parts of one section, the element chosen by what they show.
NumberStyle describeSection(std::string_view s)
{
    NumberStyle aStyle;
    std::vector<Part>& rParts = aStyle.aParts;
    std::vector<DateTimeRun> aRuns;
    bool bDate = false, bTime = false, bPercent = false, bCurrency = false, bText = false,
         bBoolean = false;
    // Each branch below moves i forward by at least one, so the loop ends. An unclosed quote or
    // bracket, or a backslash at the end, may leave i one past the size, which also ends it.
    std::size_t i = 0;
    while (i < s.size())
    {
        const char c = s[i];
        const char cUp = upper(c);
        if (c == '"')
        {
            // Without a closing quote the rest of the section is text.
            std::size_t nEnd = s.find('"', i + 1);
            if (nEnd == std::string_view::npos)
                nEnd = s.size();
            addText(rParts, s.substr(i + 1, nEnd - i - 1));
            i = nEnd + 1;
        }
        else if (c == '\\' || c == '_' || c == '*')
        {
            // an escaped character stands; "_x" keeps the room of x; "*x" fills, no text
            if (i + 1 < s.size())
                addText(rParts, c == '\\' ? s.substr(i + 1, 1) : (c == '_' ? " " : ""));
            i += 2;
        }
        else if (c == '[')
        {
            std::size_t nEnd = s.find(']', i + 1);
            if (nEnd == std::string_view::npos)
                nEnd = s.size();
            const std::string_view aIn = s.substr(i + 1, nEnd - i - 1);
            // [$symbol-language] is the currency, [RED] a colour; conditions show no text
            if (const char* pColor = colorOfName(aIn))
                aStyle.aColor = pColor;
            else if (!aIn.empty() && aIn[0] == '$')
            {
                // In "[$USD-409]" the dash at 4 leaves "USD" as the symbol. Only the language 409
                // is turned into attributes; with another one the symbol alone is kept.
                const std::size_t nDash = aIn.find('-');
                Attributes a;
                if (nDash != std::string_view::npos && aIn.substr(nDash + 1) == "409")
                    a = {{"language", "en"}, {"country", "US"}};
                rParts.push_back({"currency-symbol", std::move(a),
                                  std::string(aIn.substr(1, nDash == std::string_view::npos
                                                                ? std::string_view::npos
                                                                : nDash - 1))});
                bCurrency = true;
            }
            i = nEnd + 1;
        }
        else if (startsWithNoCase(s, i, "GENERAL"))
        {
            // The missing decimal-places attribute is what marks a General number:
            // numberFormatCode writes "General" for it. The whole word is matched here, before its
            // N could be read as a day name.
            rParts.push_back({"number", {{"min-integer-digits", "1"}}, {}});
            i += 7;
        }
        else if (startsWithNoCase(s, i, "BOOLEAN"))
        {
            rParts.push_back({"boolean", {}, {}});
            bBoolean = true;
            i += 7;
        }
        else if (startsWithNoCase(s, i, "AM/PM") || startsWithNoCase(s, i, "A/P"))
        {
            rParts.push_back({"am-pm", {}, {}});
            bTime = true;
            // Both spellings give the same part, but the step has to fit the one found: 5
            // characters or 3.
            i += startsWithNoCase(s, i, "AM/PM") ? 5 : 3;
        }
        else if (c == '.' && !aRuns.empty() && aRuns.back().c == 'S' &&
                 aRuns.back().nPart + 1 == rParts.size() && i + 1 < s.size() && s[i + 1] == '0')
        {
            // fractions of a second
            std::size_t n = 0;
            // Reached only when the point directly follows a seconds run, so "SS.00" gives 2
            // decimal places. This test has to come before the digit branch, which would take
            // ".00" as a number. The attribute goes on the still empty part, and
            // resolveDateTimeRuns carries it over.
            while (i + 1 + n < s.size() && s[i + 1 + n] == '0')
                ++n;
            rParts.back().aAttributes.emplace_back("decimal-places", std::to_string(n));
            i += 1 + n;
        }
        else if (isDigitChar(c) || (c == '.' && i + 1 < s.size() && isDigitChar(s[i + 1])))
        {
            // A point starts a number only with a placeholder behind it; the points in "D.M.YYYY"
            // fall through to the text branch.
            const std::size_t nEnd = digitRunEnd(s, i);
            rParts.push_back(numberPart(s.substr(i, nEnd - i)));
            i = nEnd;
        }
        else if (c == '%')
        {
            // The sign is kept as text and also sets the flag, because it is shown as well as
            // deciding the kind of style.
            addText(rParts, "%");
            bPercent = true;
            ++i;
        }
        else if (c == '@')
        {
            rParts.push_back({"text-content", {}, {}});
            bText = true;
            ++i;
        }
        else if (cUp != 0 && std::strchr("YMDNHS", cUp))
        {
            // The length is counted without regard to case, so "Mm" is one run of 2.
            std::size_t n = 0;
            while (i + n < s.size() && upper(s[i + n]) == cUp)
                ++n;
            // The index is taken before the empty part is added, so it is that part's own
            // position.
            aRuns.push_back({rParts.size(), cUp, n});
            rParts.push_back({});
            // a month or minutes run is told apart below
            if (cUp != 'M')
                (cUp == 'H' || cUp == 'S' ? bTime : bDate) = true;
            i += n;
        }
        else
        {
            addText(rParts, s.substr(i, 1));
            ++i;
        }
    }
    // Has to run before the element is chosen: an M sets neither flag in the loop, and only here
    // is it counted as date or time. A section of "MM" alone becomes a date style this way.
    resolveDateTimeRuns(rParts, aRuns, bDate, bTime);
    aStyle.aElement = elementOf(bDate, bTime, bText, bBoolean, bCurrency, bPercent);
    return aStyle;
}

// Missing, non-numeric or overlong values give the default. With at most three digits std::stoi
// cannot throw, and the strings built from the result stay below 1000 characters.
int number(const Part& r, std::string_view aName, int nDefault = 0)
{
    const std::string a = r.attribute(aName);
    if (a.empty() || a.size() > 3 || a.find_first_not_of("0123456789") != std::string::npos)
        return nDefault;
    return std::stoi(a);
}

// Grouped, the digits are filled up to four so that there is a place for the comma: 1 zero gives
// "#,##0", none gives "#,###", 5 give "00,000". Ungrouped, no zeros give "#", so that a
// placeholder remains.
std::string integerDigits(int nZeros, bool bGrouping)
{
    if (!bGrouping)
        return nZeros > 0 ? std::string(std::size_t(nZeros), '0') : std::string("#");
    std::string s = std::string(std::size_t(std::max(0, 4 - nZeros)), '#') +
                    std::string(std::size_t(nZeros), '0');
    // The string has at least four characters here, so the position is 1 or more. One comma is
    // enough to mark grouping.
    s.insert(s.size() - 3, 1, ',');
    return s;
}

std::string decimals(int n)
{
    // 2 gives ".00"; with 0 the point is left out too.
    return n > 0 ? "." + std::string(std::size_t(n), '0') : std::string();
}

// Text as the formatter reads it back: characters it gives a meaning are quoted.
std::string codeText(std::string_view aText, bool bDateTime, bool bPercent)
{
    std::string aOut, aQuoted;
    auto flush = [&]
    {
        // The check avoids writing an empty pair of quotes between two plain characters.
        if (!aQuoted.empty())
            aOut += "\"" + aQuoted + "\"";
        aQuoted.clear();
    };
    for (char c : aText)
    {
        // A comma is plain only in dates and times, as in numbers it stands for grouping. A
        // percent sign is plain only in a percentage style, where reading it back should set the
        // percentage again; elsewhere it is quoted. The text kg/m becomes "kg"/"m".
        const bool bPlain =
            std::strchr(" /:-()$", c) || (bDateTime && c == ',') || (bPercent && c == '%');
        // std::strchr also finds the terminating zero, so a zero character in the text has to be
        // ruled out separately.
        if (bPlain && c != 0)
        {
            flush();
            aOut += c;
        }
        else if (c == '"')
        {
            // A quote cannot stand inside quoted text, so the open quotes are closed first and it
            // is written with a backslash.
            flush();
            aOut += "\\\"";
        }
        else
            aQuoted += c;
    }
    flush();
    return aOut;
}
} // namespace detail
using detail::Part;

// An absent attribute and an empty one look the same to the caller, and of duplicates the first
// counts.
std::string NumberStylePart::attribute(std::string_view aName) const
{
    for (const auto& r : aAttributes)
        if (r.first == aName)
            return r.second;
    return {};
}

// Expects the name without a namespace prefix and compares it case-sensitively. The list matches
// what elementOf can return, so a new element has to be added in both places.
bool isNumberStyleElement(std::string_view aLocalName)
{
    for (const char* p : {"number-style", "currency-style", "percentage-style", "date-style",
                          "time-style", "boolean-style", "text-style"})
        if (aLocalName == p)
            return true;
    return false;
}

// Describes the first section only; its condition, if it has one, is not recorded in the style.
NumberStyle describeNumberFormat(std::string_view aCode)
{
    return detail::describeSection(detail::sectionsOf(aCode).front());
}

// The first style returned is the main one, without a condition set here; those behind it carry
// the condition under which they replace it.
std::vector<NumberStyle> describeNumberFormatSections(std::string_view aCode)
{
    std::vector<std::string_view> aSections = detail::sectionsOf(aCode);
    // Sections after the third are ignored.
    if (aSections.size() > 3)
        aSections.resize(3);
    std::vector<NumberStyle> aStyles;
    if (std::all_of(aSections.begin(), aSections.end(),
                    [](std::string_view r) { return detail::conditionOf(r).empty(); }))
    {
        // Sections without conditions are told apart by position: for 0;-0;"nil" the second gets
        // "value()<0" and the third "value()=0".
        for (std::size_t i = 0; i < aSections.size(); ++i)
        {
            aStyles.push_back(detail::describeSection(aSections[i]));
            if (i > 0)
                aStyles.back().aCondition = i == 1 ? "value()<0" : "value()=0";
        }
        return aStyles;
    }
    // the last section applies when none of the others' conditions holds
    aStyles.push_back(detail::describeSection(aSections.back()));
    // For "[<0]0;[>=100]0.0;0.00" the list is 0.00 first, then 0 with "value()<0" and 0.0 with
    // "value()>=100".
    for (std::size_t i = 0; i + 1 < aSections.size(); ++i)
    {
        aStyles.push_back(detail::describeSection(aSections[i]));
        aStyles.back().aCondition = detail::conditionOf(aSections[i]);
    }
    if (aStyles.size() == 2 && aStyles[1].aCondition.empty())
        aStyles.pop_back();
    return aStyles;
}

// Puts a style and the styles it maps to into one code. It uses the three-section layout if each
// usable condition is one of the fixed ones, and writes bracketed conditions otherwise.
std::string numberFormatCode(const NumberStyle& rMain,
                             const std::vector<std::pair<std::string, const NumberStyle*>>& rMaps)
{
    // The plain layout: positive, negative and zero sections by their conditions.
    const NumberStyle* aPlain[3] = {&rMain, nullptr, nullptr};
    bool bPlain = true;
    for (const auto& [aCondition, pStyle] : rMaps)
    {
        const std::string a = detail::compact(aCondition);
        const int nSection = a == "value()>=0" || a == "value()>0" ? 0
                             : a == "value()<0"                    ? 1
                             : a == "value()=0"                    ? 2
                                                                   : -1;
        // A map without a style is passed over before its condition is judged, so it cannot force
        // the bracketed layout.
        if (!pStyle)
            continue;
        if (nSection < 0)
        {
            bPlain = false;
            break;
        }
        // a style that maps its positive values elsewhere shows the negative ones itself
        if (nSection == 0 && !aPlain[1])
            aPlain[1] = &rMain;
        // For a main style with a map for "value()>=0", the mapped style moves to the first
        // section and the main one, set just above, becomes the negative section.
        aPlain[nSection] = pStyle;
    }
    std::string aCode;
    if (bPlain)
    {
        aCode = numberFormatCode(*aPlain[0]);
        if (aPlain[1])
            aCode += ";" + numberFormatCode(*aPlain[1]);
        // A zero section can only stand third, so it is written only behind a negative one.
        if (aPlain[1] && aPlain[2])
            aCode += ";" + numberFormatCode(*aPlain[2]);
        return aCode;
    }
    // Conditions of their own: each mapped section under its condition, then the main one.
    for (const auto& [aCondition, pStyle] : rMaps)
    {
        const std::string a = detail::compact(aCondition);
        // "value()" has 7 characters; a condition of just that length compares with nothing and is
        // skipped.
        if (!pStyle || !a.starts_with("value()") || a.size() == 7)
            continue;
        std::string aOp = a.substr(7);
        if (aOp.starts_with("!="))
            aOp.replace(0, 2, "<>");
        // a comparison with a number, nothing a file could slip into the code beside it
        const std::size_t nNumber = aOp.find_first_not_of("<>=");
        // nNumber is the length of the operator, which must be 1 or 2 characters with a number
        // behind it. "<0" passes with 1 and ">=100" with 2, while "5" fails with 0 and ">=" fails
        // for lack of a number.
        if (nNumber == 0 || nNumber > 2 || nNumber == std::string::npos ||
            aOp.find_first_not_of("-.0123456789", nNumber) != std::string::npos)
            continue;
        aCode += "[" + aOp + "]" + numberFormatCode(*pStyle) + ";";
    }
    // The main style goes last and without a condition, the place where
    // describeNumberFormatSections looks for it.
    return aCode + numberFormatCode(rMain);
}

std::string numberFormatCode(const NumberStyle& rStyle)
{
    // These two kinds decide which characters codeText may leave unquoted.
    const bool bDateTime = rStyle.aElement == "date-style" || rStyle.aElement == "time-style";
    const bool bPercent = rStyle.aElement == "percentage-style";
    const char* pColor = detail::nameOfColor(rStyle.aColor);
    std::string aCode = pColor ? "[" + std::string(pColor) + "]" : std::string();
    const std::vector<Part>& rParts = rStyle.aParts;
    // The loop runs by index because a long day name may take the text part behind it as well.
    for (std::size_t i = 0; i < rParts.size(); ++i)
    {
        const Part& r = rParts[i];
        const bool bLong = r.attribute("style") == "long";
        const std::string& e = r.aElement;
        if (e == "number")
        {
            // The counterpart of the GENERAL branch in describeSection, which leaves this
            // attribute out.
            if (r.attribute("decimal-places").empty())
                aCode += "General";
            else
                aCode += detail::integerDigits(detail::number(r, "min-integer-digits"),
                                               r.attribute("grouping") == "true") +
                         detail::decimals(detail::number(r, "decimal-places"));
        }
        else if (e == "scientific-number")
            aCode += detail::integerDigits(detail::number(r, "min-integer-digits"), false) +
                     detail::decimals(detail::number(r, "decimal-places")) + "E+" +
                     std::string(std::size_t(std::max(1, detail::number(r, "min-exponent-digits"))),
                                 '0');
        else if (e == "fraction")
        {
            if (!r.attribute("min-integer-digits").empty())
                aCode +=
                    detail::integerDigits(detail::number(r, "min-integer-digits"), false) + " ";
            // At least one placeholder stands on each side of the slash, as digitRunEnd does not
            // read a slash without a digit behind it as a fraction.
            aCode +=
                std::string(std::size_t(std::max(1, detail::number(r, "min-numerator-digits"))),
                            '?') +
                "/" +
                std::string(std::size_t(std::max(1, detail::number(r, "min-denominator-digits"))),
                            '?');
        }
        else if (e == "currency-symbol")
            aCode +=
                "[$" + r.aText +
                (r.attribute("language") == "en" && r.attribute("country") == "US" ? "-409" : "") +
                "]";
        else if (e == "text")
            aCode += detail::codeText(r.aText, bDateTime, bPercent);
        else if (e == "day")
            aCode += bLong ? "DD" : "D";
        else if (e == "month")
            aCode +=
                r.attribute("textual") == "true" ? (bLong ? "MMMM" : "MMM") : (bLong ? "MM" : "M");
        else if (e == "year")
            aCode += bLong ? "YYYY" : "YY";
        else if (e == "day-of-week")
        {
            // the long name with its separator is NNNN
            if (bLong && i + 1 < rParts.size() && rParts[i + 1].aElement == "text" &&
                rParts[i + 1].aText.starts_with(", "))
            {
                // NNNN already stands for the ", " that starts the text, so these two characters
                // are cut off and only the rest is written.
                aCode +=
                    "NNNN" + detail::codeText(rParts[i + 1].aText.substr(2), bDateTime, bPercent);
                // The text part has been dealt with here; without this step the next round would
                // write it a second time.
                ++i;
            }
            else
                aCode += bLong ? "NNN" : "NN";
        }
        else if (e == "hours")
            aCode += bLong ? "HH" : "H";
        else if (e == "minutes")
            aCode += bLong ? "MM" : "M";
        else if (e == "seconds")
            aCode += (bLong ? "SS" : "S") +
                     std::string(detail::number(r, "decimal-places") > 0 ? "." : "") +
                     std::string(std::size_t(detail::number(r, "decimal-places")), '0');
        else if (e == "am-pm")
            aCode += "AM/PM";
        else if (e == "text-content")
            aCode += "@";
        else if (e == "boolean")
            aCode += "BOOLEAN";
    }
    // A style that yields nothing but perhaps its colour still needs a number to show: an empty
    // one becomes "General", a red one "[RED]General".
    return aCode.empty() || aCode == (pColor ? "[" + std::string(pColor) + "]" : "")
               ? aCode + "General"
               : aCode;
}

} // namespace numberstyles
