// Evaluates a report's formulas over the current row: the parser's tokens read by recursive
// descent, computing as it reads.
#include <reportjob/formulaevaluator.hxx>

#include <reportjob/calendar.hxx>

#include <cmath>
#include <cstdio>
#include <vector>

namespace rptui
{
using rtl::OUString;

namespace
{

// Thrown from any depth of the descent, so the grammar methods need no error returns.
// evaluateFormula catches it and hands aMessage to its caller.
struct FormulaFailure
{
    OUString aMessage;
};

// Used by AND, OR, NOT and IF. A text counts by being non-empty, not by what it says, so the text
// "FALSE" is true.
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

// Reads the parser's tokens by its grammar, computing as it reads:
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
    // Tokens and scope are held by reference and must outlive the evaluator. nEnd is the position
    // an error names once the tokens have run out.
    Evaluator(const std::vector<FormulaToken>& rTokens, sal_Int32 nEnd, const FormulaScope& rScope)
        : m_rTokens(rTokens), m_nEnd(nEnd), m_rScope(rScope)
    {
    }

    FormulaValue run()
    {
        FormulaValue v = comparison();
        // comparison() stops at the first token it can't use. Anything left over, as the second
        // number in "1 2", is an error and not ignored.
        if (m_nPos < m_rTokens.size())
            fail(u"unexpected text");
        return v;
    }

private:
    [[noreturn]] void fail(const OUString& rWhat) const { failAt(rWhat, here()); }
    [[noreturn]] void failAt(const OUString& rWhat, sal_Int32 nPosition) const
    {
        // Positions count from 0 inside the code and from 1 in the message.
        throw FormulaFailure{rWhat + u" at position " + OUString::number(nPosition + 1)};
    }
    sal_Int32 here() const
    {
        return m_nPos < m_rTokens.size() ? m_rTokens[m_nPos].nPosition : m_nEnd;
    }
    // Moves on only when the next token matches, so callers can try one operator after another
    // without having to step back.
    bool take(FormulaOpCode e)
    {
        if (m_nPos >= m_rTokens.size() || m_rTokens[m_nPos].eOpCode != e)
            return false;
        ++m_nPos;
        return true;
    }

    // Counts the open parentheses, calls and signs: the places where the grammar recurses.
    struct Depth
    {
        // Bounds the recursion, since nested input would otherwise use up the stack. The
        // destructor lowers the count on a normal return as well as when a failure passes through.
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
    FormulaValue call(const FormulaToken& rName);
    FormulaValue reference(const FormulaToken& rToken);
    double numberOf(const FormulaValue& v) const;
    OUString textOf(const FormulaValue& v) const;
    int compare(const FormulaValue& a, const FormulaValue& b) const;

    const std::vector<FormulaToken>& m_rTokens;
    const sal_Int32 m_nEnd;
    const FormulaScope& m_rScope;
    size_t m_nPos = 0;
    int m_nDepth = 0;
};

// An empty value counts as 0. A text is never converted, even if it holds digits, so "12" + 1
// fails.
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

// Goes through formulaText, so "&" joins the same text that the value would have as a result of
// its own.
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
    // The ISO text is turned into a day number, so the order is that of time: "2024-02-29" becomes
    // 45351. A text that can't be read this way falls through to the plain rules below.
    if (a.eTemporal != FormulaValue::NotTemporal && b.eKind == FormulaValue::Text &&
        dayNumberOfText(b.sText, fDay))
        return a.fNumber < fDay ? -1 : (a.fNumber > fDay ? 1 : 0);
    if (b.eTemporal != FormulaValue::NotTemporal && a.eKind == FormulaValue::Text &&
        dayNumberOfText(a.sText, fDay))
        return fDay < b.fNumber ? -1 : (fDay > b.fNumber ? 1 : 0);
    const bool bText = a.eKind == FormulaValue::Text || b.eKind == FormulaValue::Text;
    if (bText)
    {
        // Only an empty value may stand beside a text, where it reads as "". A number against a
        // text is refused, so 5 = "5" is an error and not FALSE.
        if ((a.eKind != FormulaValue::Text && a.eKind != FormulaValue::Empty) ||
            (b.eKind != FormulaValue::Text && b.eKind != FormulaValue::Empty))
            fail(u"a text compared with a number");
        const sal_Int32 n = textOf(a).compareTo(textOf(b));
        return n < 0 ? -1 : (n > 0 ? 1 : 0);
    }
    const double x = numberOf(a), y = numberOf(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

// The lowest precedence level. Each level reads its operands from the next tighter one, which is
// what makes 1 + 2 * 3 multiply first.
FormulaValue Evaluator::comparison()
{
    FormulaValue v = concat();
    for (;;)
    {
        // The results of compare() for which the operator holds. Operators with one such result
        // fill both places with it. For 2 <= 3, compare gives -1, which matches nWant[0].
        int nWant[2];
        if (take(FormulaOpCode::NotEqual))
            nWant[0] = -1, nWant[1] = 1;
        else if (take(FormulaOpCode::LessEqual))
            nWant[0] = -1, nWant[1] = 0;
        else if (take(FormulaOpCode::GreaterEqual))
            nWant[0] = 1, nWant[1] = 0;
        else if (take(FormulaOpCode::Equal))
            nWant[0] = 0, nWant[1] = 0;
        else if (take(FormulaOpCode::Less))
            nWant[0] = -1, nWant[1] = -1;
        else if (take(FormulaOpCode::Greater))
            nWant[0] = 1, nWant[1] = 1;
        else
            return v;
        // A chain runs from left to right: 1 < 2 < 3 compares the boolean of 1 < 2 with 3.
        const int n = compare(v, concat());
        v = FormulaValue::boolean(n == nWant[0] || n == nWant[1]);
    }
}

FormulaValue Evaluator::concat()
{
    FormulaValue v = additive();
    // additive() binds tighter than "&", so 1 & 2 + 3 gives the text "15".
    while (take(FormulaOpCode::Concat))
        v = FormulaValue::text(textOf(v) + textOf(additive()));
    return v;
}

// Folding into v as it reads makes the operators group to the left: 10 - 4 - 3 is 6 - 3, which
// gives 3.
FormulaValue Evaluator::additive()
{
    FormulaValue v = term();
    for (;;)
    {
        if (take(FormulaOpCode::Add))
            v = FormulaValue::number(numberOf(v) + numberOf(term()));
        else if (take(FormulaOpCode::Subtract))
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
        if (take(FormulaOpCode::Multiply))
            v = FormulaValue::number(numberOf(v) * numberOf(unary()));
        else if (take(FormulaOpCode::Divide))
        {
            // The divisor is computed and tested before the division, because dividing doubles by
            // zero would give an infinity or NaN and no error.
            const double fDivisor = numberOf(unary());
            if (fDivisor == 0)
                fail(u"division by zero");
            v = FormulaValue::number(numberOf(v) / fDivisor);
        }
        else
            return v;
    }
}

// The lexer gives a sign and a minus the same op code; one that stands where an operand is due is
// a sign. It binds tighter than "*" and may repeat, so --2 gives 2.
FormulaValue Evaluator::unary()
{
    if (take(FormulaOpCode::Subtract))
    {
        Depth aDepth(*this);
        return FormulaValue::number(-numberOf(unary()));
    }
    return primary();
}

FormulaValue Evaluator::primary()
{
    if (m_nPos >= m_rTokens.size())
        fail(u"formula ends early");
    // The reference stays valid while m_nPos moves on, since the token list isn't changed during
    // evaluation.
    const FormulaToken& rToken = m_rTokens[m_nPos];
    switch (rToken.eOpCode)
    {
    case FormulaOpCode::Push:
        ++m_nPos;
        if (rToken.eData == FormulaToken::NumberData)
            return FormulaValue::number(rToken.fNumber);
        if (rToken.eData == FormulaToken::ReferenceData)
            return reference(rToken);
        // Push carries a number, a reference or a text; the first two have been dealt with above.
        return FormulaValue::text(rToken.sText);
    case FormulaOpCode::Open:
    {
        // Counted before the parenthesis is passed, so a nesting error gives the position of this
        // parenthesis and not of what follows it.
        Depth aDepth(*this);
        ++m_nPos;
        FormulaValue v = comparison();
        if (!take(FormulaOpCode::Close))
            fail(u"\")\" expected");
        return v;
    }
    // Known and unknown names alike go to call(), which needs "(" next. Even TRUE has to be
    // written TRUE().
    case FormulaOpCode::And:
    case FormulaOpCode::Or:
    case FormulaOpCode::Not:
    case FormulaOpCode::If:
    case FormulaOpCode::True:
    case FormulaOpCode::False:
    case FormulaOpCode::Today:
    case FormulaOpCode::Now:
    case FormulaOpCode::PageNumber:
    case FormulaOpCode::PageCount:
    case FormulaOpCode::Unknown:
        ++m_nPos;
        return call(rToken);
    // These can't begin an operand. With no default case, a compiler can warn when a new op code
    // isn't handled here.
    case FormulaOpCode::Close:
    case FormulaOpCode::Separator:
    case FormulaOpCode::Add:
    case FormulaOpCode::Subtract:
    case FormulaOpCode::Multiply:
    case FormulaOpCode::Divide:
    case FormulaOpCode::Concat:
    case FormulaOpCode::Equal:
    case FormulaOpCode::NotEqual:
    case FormulaOpCode::Less:
    case FormulaOpCode::Greater:
    case FormulaOpCode::LessEqual:
    case FormulaOpCode::GreaterEqual:
        break;
    }
    fail(u"an operand expected");
}

FormulaValue Evaluator::call(const FormulaToken& rToken)
{
    // Known names come from the parser's table and others are put in capitals, so the tests below
    // need just one spelling.
    const OUString aName = rToken.eOpCode == FormulaOpCode::Unknown
                               ? rToken.sText.toAsciiUpperCase()
                               : FormulaOpCodeMapper::getName(rToken.eOpCode);
    if (!take(FormulaOpCode::Open))
        fail(u"\"(\" expected after " + aName);
    Depth aDepth(*this);
    // The arguments are computed while they are read, before the function is looked at. A failure
    // in one ends the formula, even in the branch that IF doesn't return.
    std::vector<FormulaValue> aArgs;
    if (!take(FormulaOpCode::Close))
    {
        do
            aArgs.push_back(comparison());
        while (take(FormulaOpCode::Separator));
        if (!take(FormulaOpCode::Close))
            fail(u"\")\" expected");
    }
    if (aName == u"AND" || aName == u"OR")
    {
        if (aArgs.empty())
            fail(aName + u" needs arguments");
        const bool bAnd = aName == u"AND";
        // Starts from the value that changes nothing, TRUE for AND and FALSE for OR, so the first
        // argument decides the first result.
        bool b = bAnd;
        for (const FormulaValue& v : aArgs)
            b = bAnd ? (b && truthOf(v)) : (b || truthOf(v));
        return FormulaValue::boolean(b);
    }
    if (aName == u"NOT")
    {
        if (aArgs.size() != 1)
            fail(u"NOT needs one argument");
        return FormulaValue::boolean(!truthOf(aArgs[0]));
    }
    if (aName == u"IF")
    {
        // The report functions' minimum and maximum are written IF(test;then;else).
        if (aArgs.size() < 2 || aArgs.size() > 3)
            fail(u"IF needs two or three arguments");
        if (truthOf(aArgs[0]))
            return aArgs[1];
        return aArgs.size() == 3 ? aArgs[2] : FormulaValue::boolean(false);
    }
    // With arguments, this and the tests below don't match and the call ends in the last fail().
    // evaluateFormula doesn't get that far with them, as the parser checks the counts first.
    if ((aName == u"TRUE" || aName == u"FALSE") && aArgs.empty())
        return FormulaValue::boolean(aName == u"TRUE");
    if ((aName == u"TODAY" || aName == u"NOW") && aArgs.empty())
    {
        const std::optional<double> oNow = m_rScope.getRunTime();
        if (!oNow)
            fail(aName + u" has no report run to take its time from");
        // Floor drops the time of day: 45351.75 becomes 45351, the date alone.
        return aName == u"TODAY"
                   ? FormulaValue::temporal(std::floor(*oNow), FormulaValue::DateValue)
                   : FormulaValue::temporal(*oNow, FormulaValue::DateTimeValue);
    }
    if ((aName == u"PAGENUMBER" || aName == u"PAGECOUNT") && aArgs.empty())
    {
        // The scope may have no page to offer, for instance when it can't tell pages at all; that
        // is a failure and not page 0.
        const std::optional<FormulaValue> oField = m_rScope.getPageField(
            aName == u"PAGENUMBER" ? FormulaScope::PageNumber : FormulaScope::PageCount);
        if (!oField)
            fail(aName + u" has no pages to count here");
        return *oField;
    }
    fail(u"unknown function " + aName);
}

FormulaValue Evaluator::reference(const FormulaToken& rToken)
{
    FormulaValue v;
    // Fields are asked first, so a field hides a function of the same name.
    if (m_rScope.getFieldValue(rToken.sText, v) || m_rScope.getFunctionValue(rToken.sText, v))
        return v;
    // primary() has already moved past the reference, so its own position is passed on; here()
    // would point at the next token.
    failAt(u"no field or function [" + rToken.sText + u"]", rToken.nPosition);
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
    // formulaText calls this only for temporal values, so NotTemporal is here to complete the
    // switch.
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
    // Tested before the whole-number rule, since a date is a whole day number and would otherwise
    // print as 45351 and not as 2024-02-29.
    if (v.eTemporal != FormulaValue::NotTemporal)
        return temporalText(v);
    // Whole numbers without a fraction, as a report shows them.
    if (v.fNumber == std::floor(v.fNumber) && std::fabs(v.fNumber) < 1e15)
        return OUString::number(static_cast<sal_Int64>(v.fNumber));
    // Reached by fractions and by sizes from 1e15 up. That bound also keeps the cast above within
    // the range of sal_Int64.
    return OUString::number(v.fNumber);
}

// The way in: text to tokens, then tokens to a value. On failure the result is empty and rError
// holds the message; on success rError is left as it was.
std::optional<FormulaValue> evaluateFormula(const OUString& rFormula, const FormulaScope& rScope,
                                            OUString& rError)
{
    std::vector<FormulaToken> aTokens;
    FormulaParseError aParseError;
    // Parsing first means the evaluator gets only tokens that fit the grammar, and syntax errors
    // are reported before the scope is asked for any value.
    if (!FormulaParser().parseFormula(rFormula, aTokens, aParseError))
    {
        rError = aParseError.sMessage;
        return std::nullopt;
    }
    try
    {
        return Evaluator(aTokens, rFormula.getLength(), rScope).run();
    }
    catch (const FormulaFailure& e)
    {
        rError = e.aMessage;
        return std::nullopt;
    }
}

} // namespace rptui
