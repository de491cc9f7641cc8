// Reads a report formula into tokens (a lexer and a recogniser of the evaluator's grammar) and
// prints tokens back as formula text.
#include <reportjob/formulaparser.hxx>

#include <rtl/ustrbuf.hxx>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace rptui
{
using rtl::OUString;

namespace
{

// One row of the table that the lexer, the recogniser and the printer share, so a symbol or name
// is spelt in one place.
struct OpCodeName
{
    const char16_t* pName;
    FormulaOpCode eOpCode;
    FormulaMapGroup eGroup;
    // Arguments a function takes; nMaxArgs -1 for any number.
    int nMinArgs = 0;
    int nMaxArgs = 0;
};

// Longer symbols first, so "<=" is read before "<".
const OpCodeName g_aOpCodes[] = {
    {u"(", FormulaOpCode::Open, MAP_SEPARATORS},
    {u")", FormulaOpCode::Close, MAP_SEPARATORS},
    {u";", FormulaOpCode::Separator, MAP_SEPARATORS},
    {u"-", FormulaOpCode::Subtract, MAP_UNARY_OPERATORS},
    {u"<>", FormulaOpCode::NotEqual, MAP_BINARY_OPERATORS},
    {u"<=", FormulaOpCode::LessEqual, MAP_BINARY_OPERATORS},
    {u">=", FormulaOpCode::GreaterEqual, MAP_BINARY_OPERATORS},
    {u"+", FormulaOpCode::Add, MAP_BINARY_OPERATORS},
    {u"-", FormulaOpCode::Subtract, MAP_BINARY_OPERATORS},
    {u"*", FormulaOpCode::Multiply, MAP_BINARY_OPERATORS},
    {u"/", FormulaOpCode::Divide, MAP_BINARY_OPERATORS},
    {u"&", FormulaOpCode::Concat, MAP_BINARY_OPERATORS},
    {u"=", FormulaOpCode::Equal, MAP_BINARY_OPERATORS},
    {u"<", FormulaOpCode::Less, MAP_BINARY_OPERATORS},
    {u">", FormulaOpCode::Greater, MAP_BINARY_OPERATORS},
    {u"AND", FormulaOpCode::And, MAP_FUNCTIONS, 1, -1},
    {u"FALSE", FormulaOpCode::False, MAP_FUNCTIONS, 0, 0},
    {u"IF", FormulaOpCode::If, MAP_FUNCTIONS, 2, 3},
    {u"NOT", FormulaOpCode::Not, MAP_FUNCTIONS, 1, 1},
    {u"NOW", FormulaOpCode::Now, MAP_FUNCTIONS, 0, 0},
    {u"OR", FormulaOpCode::Or, MAP_FUNCTIONS, 1, -1},
    {u"PAGECOUNT", FormulaOpCode::PageCount, MAP_FUNCTIONS, 0, 0},
    {u"PAGENUMBER", FormulaOpCode::PageNumber, MAP_FUNCTIONS, 0, 0},
    {u"TODAY", FormulaOpCode::Today, MAP_FUNCTIONS, 0, 0},
    {u"TRUE", FormulaOpCode::True, MAP_FUNCTIONS, 0, 0},
};

// eGroup is a set of bits, and a row matches when it shares one of them. Case is ignored for ASCII
// letters, so "if" finds IF.
const OpCodeName* findName(const OUString& rName, FormulaMapGroup eGroup)
{
    for (const OpCodeName& r : g_aOpCodes)
        if ((r.eGroup & eGroup) && rName.equalsIgnoreAsciiCase(r.pName))
            return &r;
    return nullptr;
}

// "-" has two rows, and the first one answers for both; they have the same name. Push and Unknown
// have no row and give null, which is how Recogniser::call notices an unknown function.
const OpCodeName* findOpCode(FormulaOpCode e)
{
    for (const OpCodeName& r : g_aOpCodes)
        if (r.eOpCode == e)
            return &r;
    return nullptr;
}

bool isBlank(sal_Unicode c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// Only ASCII letters count. A field name with a blank or an accented letter can still be written,
// since references stand in brackets and don't pass through here.
bool isNameChar(sal_Unicode c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
           c == u'_' || c == u'.';
}

// Carries an error out of the lexer or the recogniser to parseFormula, the one place that catches
// it.
struct ParseFailure
{
    FormulaParseError aError;
};

[[noreturn]] void fail(const OUString& rWhat, sal_Int32 nPosition)
{
    // The message counts positions from 1 for the reader, while the error's own position stays an
    // index from 0 into the formula.
    throw ParseFailure{{rWhat + u" at position " + OUString::number(nPosition + 1), nPosition}};
}

// ---- the lexer --------------------------------------------------------------------------------

class Lexer
{
public:
    // Keeps a reference, so the formula text must outlive the lexer.
    explicit Lexer(const OUString& rText) : m_rText(rText) {}

    // An empty or blank formula yields no tokens and no error here; the recogniser then reports
    // that it ends early.
    std::vector<FormulaToken> run()
    {
        std::vector<FormulaToken> aTokens;
        for (;;)
        {
            while (m_nPos < m_rText.getLength() && isBlank(m_rText[m_nPos]))
                ++m_nPos;
            if (m_nPos >= m_rText.getLength())
                return aTokens;
            FormulaToken aToken = next();
            aTokens.push_back(std::move(aToken));
        }
    }

private:
    // These four read one token each, starting at m_nPos, and leave m_nPos just behind it.
    FormulaToken next();
    FormulaToken text();
    FormulaToken reference();
    FormulaToken number();

    const OUString& m_rText;
    sal_Int32 m_nPos = 0;
};

// Needs m_nPos on a character that isn't blank, which run() sees to. Digits and "." are name
// characters too, so the number test has to come before the name test.
FormulaToken Lexer::next()
{
    const sal_Unicode c = m_rText[m_nPos];
    if (c == u'"')
        return text();
    if (c == u'[')
        return reference();
    if ((c >= u'0' && c <= u'9') || c == u'.')
        return number();
    FormulaToken aToken;
    aToken.nPosition = m_nPos;
    if (isNameChar(c))
    {
        // Takes the longest run before looking it up, so ANDY is one unknown name and not AND
        // followed by Y.
        while (m_nPos < m_rText.getLength() && isNameChar(m_rText[m_nPos]))
            ++m_nPos;
        const OUString aName = m_rText.copy(aToken.nPosition, m_nPos - aToken.nPosition);
        if (const OpCodeName* p = findName(aName, MAP_FUNCTIONS))
            aToken.eOpCode = p->eOpCode;
        else
        {
            // An unknown name isn't refused yet. It keeps its spelling, so the recogniser can name
            // it in the error and printFormula can write it back.
            aToken.eOpCode = FormulaOpCode::Unknown;
            aToken.eData = FormulaToken::NameData;
            aToken.sText = aName;
        }
        return aToken;
    }
    // Function names were handled above, so only symbols are tried, and the first row that matches
    // wins. "-" becomes Subtract here, sign or not; the grammar tells them apart later.
    for (const OpCodeName& r : g_aOpCodes)
        if (r.eGroup != MAP_FUNCTIONS && m_rText.match(r.pName, m_nPos))
        {
            aToken.eOpCode = r.eOpCode;
            m_nPos += static_cast<sal_Int32>(std::char_traits<char16_t>::length(r.pName));
            return aToken;
        }
    fail(u"unexpected character", m_nPos);
}

FormulaToken Lexer::text()
{
    // The position is that of the opening quote, which is where a missing closing quote is
    // reported.
    FormulaToken aToken{FormulaOpCode::Push, FormulaToken::TextData, 0, {}, m_nPos};
    rtl::OUStringBuffer aText;
    ++m_nPos;
    for (;;)
    {
        // Copies stretch by stretch up to the next quote. For "a""b" the first round adds a and
        // one quote, and the second adds b and ends.
        const sal_Int32 nQuote = m_rText.indexOf(u'"', m_nPos);
        if (nQuote < 0)
            fail(u"text without its closing quote", aToken.nPosition);
        aText.append(m_rText.getStr() + m_nPos, nQuote - m_nPos);
        m_nPos = nQuote + 1;
        // A doubled quote stands for one quote inside the text.
        if (m_nPos < m_rText.getLength() && m_rText[m_nPos] == u'"')
        {
            aText.append(u'"');
            ++m_nPos;
            continue;
        }
        aToken.sText = aText.makeStringAndClear();
        return aToken;
    }
}

// Takes everything up to the first "]" as the name, blanks included. There is no way to escape a
// "]", so a name can't contain one.
FormulaToken Lexer::reference()
{
    FormulaToken aToken{FormulaOpCode::Push, FormulaToken::ReferenceData, 0, {}, m_nPos};
    const sal_Int32 nStart = m_nPos + 1;
    const sal_Int32 nEnd = m_rText.indexOf(u']', nStart);
    if (nEnd < 0)
        fail(u"\"]\" expected", aToken.nPosition);
    aToken.sText = m_rText.copy(nStart, nEnd - nStart);
    m_nPos = nEnd + 1;
    return aToken;
}

FormulaToken Lexer::number()
{
    FormulaToken aToken{FormulaOpCode::Push, FormulaToken::NumberData, 0, {}, m_nPos};
    std::string aDigits;
    while (m_nPos < m_rText.getLength())
    {
        const sal_Unicode c = m_rText[m_nPos];
        // A sign belongs to the number only straight after its e: 1e-5 is one token, while 1-5 is
        // three.
        const bool bExponentSign = (c == u'+' || c == u'-') && !aDigits.empty() &&
                                   (aDigits.back() == 'e' || aDigits.back() == 'E');
        if (!((c >= u'0' && c <= u'9') || c == u'.' || c == u'e' || c == u'E' || bExponentSign))
            break;
        // The cast loses nothing, since only ASCII characters pass the test above.
        aDigits += static_cast<char>(c);
        ++m_nPos;
    }
    // A formula's decimal point is the full stop whatever the process's locale says.
    const char* pEnd = aDigits.data() + aDigits.size();
    const auto aResult = std::from_chars(aDigits.data(), pEnd, aToken.fNumber);
    // The loop gathers loosely and the check is made here. For 1.2.3 the conversion stops after
    // 1.2, short of pEnd, so the number is bad. A value too large for a double, as 1e999, is
    // refused by its error code.
    if (aResult.ec != std::errc() || aResult.ptr != pEnd || !std::isfinite(aToken.fNumber))
        fail(u"bad number", aToken.nPosition);
    return aToken;
}

// ---- the recogniser: the evaluator's grammar over the tokens ------------------------------------
//   comparison := concat { ("=" | "<>" | "<" | ">" | "<=" | ">=") concat }
//   concat     := additive { "&" additive }
//   additive   := term { ("+" | "-") term }
//   term       := unary { ("*" | "/") unary }
//   unary      := "-" unary | primary
//   primary    := number | "text" | [name] | NAME "(" [comparison { ";" comparison }] ")"
//               | "(" comparison ")"

class Recogniser
{
public:
    // Walks the same grammar as the evaluator but computes nothing, so a formula can be checked
    // without any row or scope. A change to the grammar has to be made in both classes. The tokens
    // are held by reference and must outlive it.
    Recogniser(const std::vector<FormulaToken>& rTokens, sal_Int32 nEnd)
        : m_rTokens(rTokens), m_nEnd(nEnd)
    {
    }

    void run()
    {
        comparison();
        // A token that no rule took, as ")" in "1)", is reported at its own position.
        if (m_nPos < m_rTokens.size())
            fail(u"unexpected text", m_rTokens[m_nPos].nPosition);
    }

private:
    // Counts the open parentheses, calls and signs: the places where the grammar recurses.
    struct Depth
    {
        // The caller passes the position because the token has been consumed by now. The evaluator
        // counts at the same three places against the same limit, so what passes here isn't too
        // deep there.
        Depth(Recogniser& r, sal_Int32 nPosition) : rOwner(r)
        {
            if (++rOwner.m_nDepth > MAX_FORMULA_NESTING)
                fail(u"formula nested too deeply", nPosition);
        }
        ~Depth() { --rOwner.m_nDepth; }
        Recogniser& rOwner;
    };

    bool take(FormulaOpCode e)
    {
        if (m_nPos >= m_rTokens.size() || m_rTokens[m_nPos].eOpCode != e)
            return false;
        ++m_nPos;
        return true;
    }
    // Takes one token at most, the first in the list that matches.
    bool takeAny(std::initializer_list<FormulaOpCode> a)
    {
        for (FormulaOpCode e : a)
            if (take(e))
                return true;
        return false;
    }
    sal_Int32 here() const
    {
        return m_nPos < m_rTokens.size() ? m_rTokens[m_nPos].nPosition : m_nEnd;
    }

    // This and the three levels below read an operand and go on as long as one of their operators
    // follows. An operator with nothing after it fails in primary(), which is asked for the
    // missing operand.
    void comparison()
    {
        do
            concat();
        while (takeAny({FormulaOpCode::Equal, FormulaOpCode::NotEqual, FormulaOpCode::Less,
                        FormulaOpCode::Greater, FormulaOpCode::LessEqual,
                        FormulaOpCode::GreaterEqual}));
    }
    void concat()
    {
        do
            additive();
        while (take(FormulaOpCode::Concat));
    }
    void additive()
    {
        do
            term();
        while (takeAny({FormulaOpCode::Add, FormulaOpCode::Subtract}));
    }
    void term()
    {
        do
            unary();
        while (takeAny({FormulaOpCode::Multiply, FormulaOpCode::Divide}));
    }
    void unary()
    {
        // Noted before take() moves on, so a nesting error points at the sign itself.
        const sal_Int32 nPosition = here();
        if (take(FormulaOpCode::Subtract))
        {
            Depth aDepth(*this, nPosition);
            unary();
            return;
        }
        primary();
    }
    void primary();
    void call(const FormulaToken& rName);

    const std::vector<FormulaToken>& m_rTokens;
    const sal_Int32 m_nEnd;
    size_t m_nPos = 0;
    int m_nDepth = 0;
};

void Recogniser::primary()
{
    if (m_nPos >= m_rTokens.size())
        fail(u"formula ends early", m_nEnd);
    // The token is consumed at once, whatever it is, so errors about it use its own position and
    // not here().
    const FormulaToken& rToken = m_rTokens[m_nPos++];
    switch (rToken.eOpCode)
    {
    // Numbers, texts and references are complete operands. Whether a referenced name exists is
    // left to the evaluator, which has the scope.
    case FormulaOpCode::Push:
        return;
    case FormulaOpCode::Open:
    {
        Depth aDepth(*this, rToken.nPosition);
        comparison();
        if (!take(FormulaOpCode::Close))
            fail(u"\")\" expected", here());
        return;
    }
    // A name must be followed by "(", so TRUE without parentheses is refused here.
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
        call(rToken);
        return;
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
    fail(u"an operand expected", rToken.nPosition);
}

// Checks the form of the call first, then the name, then the count. A syntax error among the
// arguments is therefore reported before an unknown function name.
void Recogniser::call(const FormulaToken& rName)
{
    const OUString aName = rName.eOpCode == FormulaOpCode::Unknown
                               ? rName.sText.toAsciiUpperCase()
                               : FormulaOpCodeMapper::getName(rName.eOpCode);
    if (!take(FormulaOpCode::Open))
        fail(u"\"(\" expected after " + aName, here());
    Depth aDepth(*this, rName.nPosition);
    int nArgs = 0;
    // An empty pair of parentheses means no arguments. Otherwise a full operand must follow each
    // separator, so "AND(1;)" fails with an operand expected.
    if (!take(FormulaOpCode::Close))
    {
        do
        {
            comparison();
            ++nArgs;
        } while (take(FormulaOpCode::Separator));
        if (!take(FormulaOpCode::Close))
            fail(u"\")\" expected", here());
    }
    const OpCodeName* pFunction = findOpCode(rName.eOpCode);
    if (!pFunction)
        fail(u"unknown function " + aName, rName.nPosition);
    // A negative maximum switches the upper test off. AND() is still refused, as 0 is below its
    // minimum of 1.
    if (nArgs < pFunction->nMinArgs || (pFunction->nMaxArgs >= 0 && nArgs > pFunction->nMaxArgs))
    {
        // The wordings fit the ranges that the table holds now: 1 or more, none, exactly one, and
        // two to three. A function with another range needs its own wording here.
        const OUString aWants = pFunction->nMaxArgs < 0    ? OUString(u"arguments")
                                : pFunction->nMaxArgs == 0 ? OUString(u"no arguments")
                                : pFunction->nMinArgs == pFunction->nMaxArgs
                                    ? OUString(u"one argument")
                                    : OUString(u"two or three arguments");
        fail(aName + u" needs " + aWants, rName.nPosition);
    }
}

// The shortest text that reads back as the same number.
OUString numberText(double f)
{
    char aBuf[64];
    // to_chars doesn't depend on the locale, so the result reads back through Lexer::number. It
    // writes no closing null, hence the std::string built from the range it filled.
    const auto aResult = std::to_chars(aBuf, aBuf + sizeof aBuf, f);
    return OUString::createFromAscii(std::string(aBuf, aResult.ptr).c_str());
}

// Tells printFormula whether a "-" that follows is a minus between operands or a sign. Operands
// end in a pushed value or in ")", which also closes calls.
bool endsOperand(const FormulaToken& r)
{
    return r.eOpCode == FormulaOpCode::Push || r.eOpCode == FormulaOpCode::Close;
}

} // namespace

// Gives one token for each name, in the same order. A name without a mapping isn't an error: it
// comes back as name data with its text, under the op code a new token starts with.
std::vector<FormulaToken>
FormulaOpCodeMapper::getMappings(const std::vector<OUString>& rNames) const
{
    std::vector<FormulaToken> aTokens;
    for (const OUString& rName : rNames)
    {
        FormulaToken aToken;
        if (const OpCodeName* p = findName(rName, FormulaMapGroup(MAP_ALL)))
            aToken.eOpCode = p->eOpCode;
        else
        {
            aToken.eData = FormulaToken::NameData;
            aToken.sText = rName;
        }
        aTokens.push_back(std::move(aToken));
    }
    return aTokens;
}

// nGroups may join several groups. "-" is listed twice when both the unary and the binary
// operators are asked for.
std::vector<FormulaOpCodeMapEntry>
FormulaOpCodeMapper::getAvailableMappings(sal_Int32 nGroups) const
{
    std::vector<FormulaOpCodeMapEntry> aEntries;
    for (const OpCodeName& r : g_aOpCodes)
        if (r.eGroup & nGroups)
            aEntries.push_back({r.pName, r.eOpCode});
    return aEntries;
}

OUString FormulaOpCodeMapper::getName(FormulaOpCode eOpCode)
{
    const OpCodeName* p = findOpCode(eOpCode);
    // Push and Unknown have no row and give an empty text, so callers handle those two by
    // themselves.
    return p ? OUString(p->pName) : OUString();
}

// Lexes the whole text, then checks the grammar. On failure rError is filled and false returned.
bool FormulaParser::parseFormula(const OUString& rFormula, std::vector<FormulaToken>& rTokens,
                                 FormulaParseError& rError) const
{
    try
    {
        std::vector<FormulaToken> aTokens = Lexer(rFormula).run();
        Recogniser(aTokens, rFormula.getLength()).run();
        // Handed over only after both steps succeed, so a failed parse leaves the caller's tokens
        // as they were.
        rTokens = std::move(aTokens);
        return true;
    }
    catch (const ParseFailure& e)
    {
        rError = e.aError;
        return false;
    }
}

// Rebuilds the text from the tokens alone, so the spacing is its own and known function names come
// out in capitals: "if(1<2;3;4)" prints as "IF(1 < 2;3;4)".
OUString FormulaParser::printFormula(const std::vector<FormulaToken>& rTokens) const
{
    rtl::OUStringBuffer aText;
    for (size_t i = 0; i < rTokens.size(); ++i)
    {
        const FormulaToken& r = rTokens[i];
        switch (r.eOpCode)
        {
        case FormulaOpCode::Push:
            // Each kind of operand is written the way the lexer reads it. Quotes inside a text are
            // doubled again, the reverse of Lexer::text.
            if (r.eData == FormulaToken::NumberData)
                aText.append(numberText(r.fNumber));
            else if (r.eData == FormulaToken::ReferenceData)
                aText.append(u"[" + r.sText + u"]");
            else
                aText.append(u"\"" + r.sText.replaceAll(u"\"", u"\"\"") + u"\"");
            break;
        case FormulaOpCode::Unknown:
            // Written as it was spelt, since there is no table name for it.
            aText.append(r.sText);
            break;
        case FormulaOpCode::Subtract:
            // A sign stands where no operand ends before it.
            if (i == 0 || !endsOperand(rTokens[i - 1]))
            {
                // A sign gets no blanks, so 1+-2 prints as "1 + -2".
                aText.append(u'-');
                break;
            }
            // After an operand it is a minus and is spaced like the other binary operators.
            [[fallthrough]];
        case FormulaOpCode::Add:
        case FormulaOpCode::Multiply:
        case FormulaOpCode::Divide:
        case FormulaOpCode::Concat:
        case FormulaOpCode::Equal:
        case FormulaOpCode::NotEqual:
        case FormulaOpCode::Less:
        case FormulaOpCode::Greater:
        case FormulaOpCode::LessEqual:
        case FormulaOpCode::GreaterEqual:
            aText.append(u" " + FormulaOpCodeMapper::getName(r.eOpCode) + u" ");
            break;
        case FormulaOpCode::Open:
        case FormulaOpCode::Close:
        case FormulaOpCode::Separator:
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
            // Printed without blanks, so a name stays next to its parenthesis.
            aText.append(FormulaOpCodeMapper::getName(r.eOpCode));
            break;
        }
    }
    return aText.makeStringAndClear();
}

} // namespace rptui
