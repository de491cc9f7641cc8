// Evaluates a report's formulas over the current row: a recursive-descent parser that computes as
// it reads.
#include <reportjob/formulaevaluator.hxx>

#include <reportjob/calendar.hxx>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace rptui
{
using rtl::OUString;

namespace
{

struct FormulaFailure
{
    OUString aMessage;
};

bool isNameChar(sal_Unicode c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
           c == u'_' || c == u'.';
}

bool truthOf(const FormulaValue& v)
{
    switch (v.eKind)
    {
    case FormulaValue::Empty:
        return false;
    case FormulaValue::Number:
    case FormulaValue::Boolean:
        return v.fNumber != 0;
    case FormulaValue::Text:
        return !v.sText.isEmpty();
    }
    return false;
}

// A recursive-descent parser that evaluates as it reads:
//   comparison := concat { ("=" | "<>" | "<" | ">" | "<=" | ">=") concat }
//   concat     := additive { "&" additive }
//   additive   := term { ("+" | "-") term }
//   term       := unary { ("*" | "/") unary }
//   unary      := "-" unary | primary
//   primary    := number | "text" | [name] | NAME "(" [comparison { ";" comparison }] ")"
//               | "(" comparison ")"
class Evaluator
{
public:
    Evaluator(const OUString& rText, const FormulaScope& rScope) : m_rText(rText), m_rScope(rScope)
    {
    }

    FormulaValue run()
    {
        FormulaValue v = comparison();
        skipBlanks();
        if (m_nPos < m_rText.getLength())
            fail(u"unexpected text");
        return v;
    }

private:
    [[noreturn]] void fail(const OUString& rWhat) const
    {
        throw FormulaFailure{rWhat + u" at position " + OUString::number(m_nPos + 1)};
    }
    void skipBlanks()
    {
        while (m_nPos < m_rText.getLength() &&
               (m_rText[m_nPos] == u' ' || m_rText[m_nPos] == u'\t' || m_rText[m_nPos] == u'\n' ||
                m_rText[m_nPos] == u'\r'))
            ++m_nPos;
    }
    bool take(const char16_t* pToken)
    {
        skipBlanks();
        if (!m_rText.match(pToken, m_nPos))
            return false;
        m_nPos += static_cast<sal_Int32>(std::char_traits<char16_t>::length(pToken));
        return true;
    }

    // Counts the open parentheses, calls and signs: the places where the grammar recurses.
    struct Depth
    {
        explicit Depth(Evaluator& r) : rEval(r)
        {
            if (++rEval.m_nDepth > MAX_FORMULA_NESTING)
                rEval.fail(u"formula nested too deeply");
        }
        ~Depth() { --rEval.m_nDepth; }
        Evaluator& rEval;
    };

    FormulaValue comparison();
    FormulaValue concat();
    FormulaValue additive();
    FormulaValue term();
    FormulaValue unary();
    FormulaValue primary();
    FormulaValue call(const OUString& rName);
    FormulaValue reference();
    FormulaValue numberLiteral();
    FormulaValue textLiteral();
    double numberOf(const FormulaValue& v) const;
    OUString textOf(const FormulaValue& v) const;
    int compare(const FormulaValue& a, const FormulaValue& b) const;

    const OUString& m_rText;
    const FormulaScope& m_rScope;
    sal_Int32 m_nPos = 0;
    int m_nDepth = 0;
};

double Evaluator::numberOf(const FormulaValue& v) const
{
    switch (v.eKind)
    {
    case FormulaValue::Empty:
        return 0;
    case FormulaValue::Number:
    case FormulaValue::Boolean:
        return v.fNumber;
    case FormulaValue::Text:
        break;
    }
    fail(u"text where a number is needed");
}

OUString Evaluator::textOf(const FormulaValue& v) const
{
    return formulaText(v);
}

// Numbers (and booleans, and empty values) compare as numbers, texts as texts; an empty value
// compares as 0 with a number and as "" with a text.
int Evaluator::compare(const FormulaValue& a, const FormulaValue& b) const
{
    // A date or time of the data compares with its ISO text ("2024-02-29") as a day number.
    double fDay = 0;
    if (a.eTemporal != FormulaValue::NotTemporal && b.eKind == FormulaValue::Text &&
        dayNumberOfText(b.sText, fDay))
        return a.fNumber < fDay ? -1 : (a.fNumber > fDay ? 1 : 0);
    if (b.eTemporal != FormulaValue::NotTemporal && a.eKind == FormulaValue::Text &&
        dayNumberOfText(a.sText, fDay))
        return fDay < b.fNumber ? -1 : (fDay > b.fNumber ? 1 : 0);
    const bool bText = a.eKind == FormulaValue::Text || b.eKind == FormulaValue::Text;
    if (bText)
    {
        if ((a.eKind != FormulaValue::Text && a.eKind != FormulaValue::Empty) ||
            (b.eKind != FormulaValue::Text && b.eKind != FormulaValue::Empty))
            fail(u"a text compared with a number");
        const sal_Int32 n = textOf(a).compareTo(textOf(b));
        return n < 0 ? -1 : (n > 0 ? 1 : 0);
    }
    const double x = numberOf(a), y = numberOf(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

FormulaValue Evaluator::comparison()
{
    FormulaValue v = concat();
    for (;;)
    {
        int nWant[2];
        if (take(u"<>"))
            nWant[0] = -1, nWant[1] = 1;
        else if (take(u"<="))
            nWant[0] = -1, nWant[1] = 0;
        else if (take(u">="))
            nWant[0] = 1, nWant[1] = 0;
        else if (take(u"="))
            nWant[0] = 0, nWant[1] = 0;
        else if (take(u"<"))
            nWant[0] = -1, nWant[1] = -1;
        else if (take(u">"))
            nWant[0] = 1, nWant[1] = 1;
        else
            return v;
        const int n = compare(v, concat());
        v = FormulaValue::boolean(n == nWant[0] || n == nWant[1]);
    }
}

FormulaValue Evaluator::concat()
{
    FormulaValue v = additive();
    while (take(u"&"))
        v = FormulaValue::text(textOf(v) + textOf(additive()));
    return v;
}

FormulaValue Evaluator::additive()
{
    FormulaValue v = term();
    for (;;)
    {
        if (take(u"+"))
            v = FormulaValue::number(numberOf(v) + numberOf(term()));
        else if (take(u"-"))
            v = FormulaValue::number(numberOf(v) - numberOf(term()));
        else
            return v;
    }
}

FormulaValue Evaluator::term()
{
    FormulaValue v = unary();
    for (;;)
    {
        if (take(u"*"))
            v = FormulaValue::number(numberOf(v) * numberOf(unary()));
        else if (take(u"/"))
        {
            const double fDivisor = numberOf(unary());
            if (fDivisor == 0)
                fail(u"division by zero");
            v = FormulaValue::number(numberOf(v) / fDivisor);
        }
        else
            return v;
    }
}

FormulaValue Evaluator::unary()
{
    if (take(u"-"))
    {
        Depth aDepth(*this);
        return FormulaValue::number(-numberOf(unary()));
    }
    return primary();
}

FormulaValue Evaluator::primary()
{
    skipBlanks();
    if (m_nPos >= m_rText.getLength())
        fail(u"formula ends early");
    const sal_Unicode c = m_rText[m_nPos];
    if (c == u'(')
    {
        Depth aDepth(*this);
        ++m_nPos;
        FormulaValue v = comparison();
        if (!take(u")"))
            fail(u"\")\" expected");
        return v;
    }
    if (c == u'"')
        return textLiteral();
    if (c == u'[')
        return reference();
    if ((c >= u'0' && c <= u'9') || c == u'.')
        return numberLiteral();
    if (isNameChar(c))
    {
        const sal_Int32 nStart = m_nPos;
        while (m_nPos < m_rText.getLength() && isNameChar(m_rText[m_nPos]))
            ++m_nPos;
        return call(m_rText.copy(nStart, m_nPos - nStart).toAsciiUpperCase());
    }
    fail(u"unexpected character");
}

FormulaValue Evaluator::call(const OUString& rName)
{
    if (!take(u"("))
        fail(u"\"(\" expected after " + rName);
    Depth aDepth(*this);
    std::vector<FormulaValue> aArgs;
    if (!take(u")"))
    {
        do
            aArgs.push_back(comparison());
        while (take(u";"));
        if (!take(u")"))
            fail(u"\")\" expected");
    }
    if (rName == u"AND" || rName == u"OR")
    {
        if (aArgs.empty())
            fail(rName + u" needs arguments");
        const bool bAnd = rName == u"AND";
        bool b = bAnd;
        for (const FormulaValue& v : aArgs)
            b = bAnd ? (b && truthOf(v)) : (b || truthOf(v));
        return FormulaValue::boolean(b);
    }
    if (rName == u"NOT")
    {
        if (aArgs.size() != 1)
            fail(u"NOT needs one argument");
        return FormulaValue::boolean(!truthOf(aArgs[0]));
    }
    if (rName == u"IF")
    {
        // The report functions' minimum and maximum are written IF(test;then;else).
        if (aArgs.size() < 2 || aArgs.size() > 3)
            fail(u"IF needs two or three arguments");
        if (truthOf(aArgs[0]))
            return aArgs[1];
        return aArgs.size() == 3 ? aArgs[2] : FormulaValue::boolean(false);
    }
    if ((rName == u"TRUE" || rName == u"FALSE") && aArgs.empty())
        return FormulaValue::boolean(rName == u"TRUE");
    if ((rName == u"TODAY" || rName == u"NOW") && aArgs.empty())
    {
        const std::optional<double> oNow = m_rScope.getRunTime();
        if (!oNow)
            fail(rName + u" has no report run to take its time from");
        return rName == u"TODAY"
                   ? FormulaValue::temporal(std::floor(*oNow), FormulaValue::DateValue)
                   : FormulaValue::temporal(*oNow, FormulaValue::DateTimeValue);
    }
    fail(u"unknown function " + rName);
}

FormulaValue Evaluator::reference()
{
    const sal_Int32 nStart = ++m_nPos;
    const sal_Int32 nEnd = m_rText.indexOf(u']', nStart);
    if (nEnd < 0)
        fail(u"\"]\" expected");
    const OUString aName = m_rText.copy(nStart, nEnd - nStart);
    m_nPos = nEnd + 1;
    FormulaValue v;
    if (m_rScope.getFieldValue(aName, v) || m_rScope.getFunctionValue(aName, v))
        return v;
    m_nPos = nStart;
    fail(u"no field or function [" + aName + u"]");
}

FormulaValue Evaluator::numberLiteral()
{
    std::string aDigits;
    while (m_nPos < m_rText.getLength())
    {
        const sal_Unicode c = m_rText[m_nPos];
        const bool bExponentSign = (c == u'+' || c == u'-') && !aDigits.empty() &&
                                   (aDigits.back() == 'e' || aDigits.back() == 'E');
        if (!((c >= u'0' && c <= u'9') || c == u'.' || c == u'e' || c == u'E' || bExponentSign))
            break;
        aDigits += static_cast<char>(c);
        ++m_nPos;
    }
    char* pEnd = nullptr;
    const double f = std::strtod(aDigits.c_str(), &pEnd);
    if (pEnd != aDigits.c_str() + aDigits.size() || !std::isfinite(f))
        fail(u"bad number");
    return FormulaValue::number(f);
}

FormulaValue Evaluator::textLiteral()
{
    OUString aText;
    ++m_nPos;
    for (;;)
    {
        const sal_Int32 nQuote = m_rText.indexOf(u'"', m_nPos);
        if (nQuote < 0)
            fail(u"text without its closing quote");
        aText += m_rText.copy(m_nPos, nQuote - m_nPos);
        m_nPos = nQuote + 1;
        // A doubled quote stands for one quote inside the text.
        if (m_nPos < m_rText.getLength() && m_rText[m_nPos] == u'"')
        {
            aText += u"\"";
            ++m_nPos;
            continue;
        }
        return FormulaValue::text(aText);
    }
}

// The ISO 8601 forms, so dates read the same in every language.
OUString temporalText(const FormulaValue& v)
{
    const CivilDateTime c = civilOf(v.fNumber);
    char aText[32];
    switch (v.eTemporal)
    {
    case FormulaValue::DateValue:
        std::snprintf(aText, sizeof aText, "%04d-%02d-%02d", int(c.nYear), int(c.nMonth),
                      int(c.nDay));
        break;
    case FormulaValue::TimeValue:
        std::snprintf(aText, sizeof aText, "%02d:%02d:%02d", int(c.nHour), int(c.nMinute),
                      int(c.nSecond));
        break;
    case FormulaValue::DateTimeValue:
    case FormulaValue::NotTemporal:
        std::snprintf(aText, sizeof aText, "%04d-%02d-%02d %02d:%02d:%02d", int(c.nYear),
                      int(c.nMonth), int(c.nDay), int(c.nHour), int(c.nMinute), int(c.nSecond));
        break;
    }
    return OUString::createFromAscii(aText);
}

} // namespace

OUString formulaText(const FormulaValue& v)
{
    switch (v.eKind)
    {
    case FormulaValue::Empty:
        return OUString();
    case FormulaValue::Text:
        return v.sText;
    case FormulaValue::Boolean:
        return v.fNumber != 0 ? OUString(u"TRUE") : OUString(u"FALSE");
    case FormulaValue::Number:
        break;
    }
    if (v.eTemporal != FormulaValue::NotTemporal)
        return temporalText(v);
    // Whole numbers without a fraction, as a report shows them.
    if (v.fNumber == std::floor(v.fNumber) && std::fabs(v.fNumber) < 1e15)
        return OUString::number(static_cast<sal_Int64>(v.fNumber));
    return OUString::number(v.fNumber);
}

std::optional<FormulaValue> evaluateFormula(const OUString& rFormula, const FormulaScope& rScope,
                                            OUString& rError)
{
    try
    {
        return Evaluator(rFormula, rScope).run();
    }
    catch (const FormulaFailure& e)
    {
        rError = e.aMessage;
        return std::nullopt;
    }
}

} // namespace rptui
