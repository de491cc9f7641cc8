// The formula parser: tokens, the grammar's recursive descent, and error messages by resource id.
#include <parse.hxx>
#include <symbolnames.hxx>

#include <utilkit/charclass.hxx>
#include <utilkit/syslocale.hxx>

#include <i18npool/mslangid.hxx>
#include <rtl/ustrbuf.hxx>

#include <algorithm>

using K = QmTokenKind;
namespace G = QmTokenGroup;

namespace
{
// Flag sets handed to the character classification: START_FLAGS governs the first character of an
// ordinary token, CONT_FLAGS the ones after it. Names after "%" have their own start set but share
// CONT_FLAGS, so a change there affects both ordinary names and special symbols.
constexpr sal_Int32 START_FLAGS = 0x400FF007;
constexpr sal_Int32 CONT_FLAGS = 0x100FF027;
constexpr sal_Int32 SPECIAL_START_FLAGS = 0x0003B003;

// Saturates instead of wrapping: row 70000 becomes 65535, where a plain cast to 16 bits would give
// 4464. Negative input becomes 0.
sal_uInt16 clamp16(sal_Int32 n)
{
    return sal_uInt16(std::clamp<sal_Int32>(n, 0, 0xFFFF));
}

// A fixed English classification, built on first use and kept for the life of the process.
// SkipToTokenStart needs it to find the end of a number independently of the user's locale.
const CharClass& englishCharClass()
{
    static const CharClass aCC(MsLangId::convertLanguageToLocale(MsLangId::LANGUAGE_ENGLISH_US));
    return aCC;
}

constexpr sal_uInt16 GENERIC_MESSAGE_ID = 20921;

// The module's parse error messages by resource id, the generic one first; the common prefix
// (id 20920) reads "Error: ".
struct ErrorMessage
{
    sal_uInt16 nId;
    const char* pText;
};

// clang-format off
constexpr ErrorMessage ERROR_MESSAGES[] = {
    {GENERIC_MESSAGE_ID, "Unexpected token"},
    {20922, "Unexpected character"},
    {20923, "'{' expected"},
    {20924, "'}' expected"},
    {20925, "'(' expected"},
    {20926, "')' expected"},
    {20927, "Function expected"},
    {20928, "Unary operator expected"},
    {20932, "'#' expected"},
    {20933, "Color required"},
    {20936, "'RIGHT' expected"},
};
// clang-format on

const char* messageText(sal_uInt16 nId)
{
    // A linear search is enough for a table this short. An id without an entry gets the text of
    // the first row, so the generic message has to stay first.
    for (const ErrorMessage& r : ERROR_MESSAGES)
        if (r.nId == nId)
            return r.pText;
    // The ids of the reserved codes have no text here; nothing raises them.
    return ERROR_MESSAGES[0].pText;
}

// Prefix and text are joined here, once per raised error. The texts go through createFromAscii, so
// the table may hold ASCII characters only.
rtl::OUString errorMessage(QmParseError eCode)
{
    return rtl::OUString(u"Error: ") +
           rtl::OUString::createFromAscii(messageText(QmParseErrorMessageId(eCode)));
}

// Fills in everything but the position. Row and column are set by ReadNextToken before the token
// is classified, so a reader that wants another column must change it after or apart from this
// call.
void setToken(QmFormulaToken& rToken, K eKind, sal_Unicode c, sal_uInt32 nGroups, sal_uInt16 nLevel,
              const rtl::OUString& rText)
{
    rToken.kind = eKind;
    rToken.character = c;
    rToken.groups = nGroups;
    rToken.level = nLevel;
    rToken.text = rText;
}

// UTF-16 stores a character above U+FFFF as two units, a high one and then a low one: U+1D465 is
// D835 followed by DC65. ReadTokenAt uses this pair of tests to avoid cutting such a character in
// half.
bool isHighSurrogate(sal_Unicode c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowSurrogate(sal_Unicode c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}
} // namespace

// The switch has no default label, so a compiler that checks enumerations can report a newly added
// code that has no case here. A new id also needs a row in ERROR_MESSAGES, or its message falls
// back to the generic text.
sal_uInt16 QmParseErrorMessageId(QmParseError eCode)
{
    switch (eCode)
    {
    case QmParseError::UnexpectedCharacter:
        return 20922;
    case QmParseError::FunctionExpected:
        return 20927;
    case QmParseError::UnaryOperatorExpected:
        return 20928;
    case QmParseError::Reserved6:
        return 20929;
    case QmParseError::Reserved7:
        return 20930;
    case QmParseError::Reserved8:
        return 20931;
    case QmParseError::PoundExpected:
        return 20932;
    case QmParseError::ColorExpected:
        return 20933;
    // In these codes "Group" stands for the curly brackets and "Brace" for the round ones:
    // LeftGroupExpected leads to "'{' expected", LeftBraceExpected to "'(' expected".
    case QmParseError::LeftGroupExpected:
        return 20923;
    case QmParseError::RightGroupExpected:
        return 20924;
    case QmParseError::LeftBraceExpected:
        return 20925;
    case QmParseError::RightBraceExpected:
        return 20926;
    case QmParseError::RightExpected:
        return 20936;
    case QmParseError::None:
    case QmParseError::Reserved1:
    case QmParseError::UnexpectedToken:
    case QmParseError::BraceMismatch:
    case QmParseError::FontExpected:
    case QmParseError::SizeExpected:
    case QmParseError::DoubleAlign:
    case QmParseError::DoubleSubSupscript:
        return GENERIC_MESSAGE_ID;
    }
    // A value outside the enumeration (read from elsewhere) has the generic message too.
    return GENERIC_MESSAGE_ID;
}

QmFormulaParser::QmFormulaParser() : mnLang(MsLangId::getSystemUILanguage()) {}

QmFormulaParser::~QmFormulaParser() = default;

// Takes the top node off the parse stack and passes its ownership to the caller. An empty stack
// gives a null pointer rather than undefined behaviour, so a caller may pop without testing first.
QmNodePtr QmFormulaParser::Pop()
{
    if (maStack.empty())
        return nullptr;
    QmNodePtr p = std::move(maStack.back());
    maStack.pop_back();
    return p;
}

// Has to run before the first ReadNextToken, which reads through mpCharClass. Rows count from 1,
// and mnColOff holds the buffer index at which the current row begins.
void QmFormulaParser::SetBufferForTokenizing(const rtl::OUString& rText)
{
    maBuffer = rText;
    mnBufferIndex = mnTokenIndex = 0;
    mnRow = 1;
    mnColOff = 0;
    // The classification of the system locale, shared by the module.
    mpCharClass = &QvtSysLocale().GetCharClass();
}

// Both indexes move by the inserted length whatever nPos is, so the text must go in at or before
// the current token. Inserting behind the scan index would make the tokenizer skip characters it
// has not read yet.
void QmFormulaParser::InsertText(const rtl::OUString& rText, sal_Int32 nPos)
{
    rtl::OUStringBuffer aBuf(maBuffer);
    aBuf.insert(nPos, rText);
    maBuffer = aBuf.makeStringAndClear();
    mnBufferIndex += rText.getLength();
    mnTokenIndex += rText.getLength();
}

// Shifts the scan index by the difference in length, so that reading resumes just after the new
// text. With "%alpha+1" and a three-letter replacement at position 1, the index goes from 6 to 4
// and still stands on the "+".
void QmFormulaParser::ReplaceText(sal_Int32 nPos, sal_Int32 nLen, const rtl::OUString& rText)
{
    rtl::OUStringBuffer aBuf(maBuffer);
    aBuf.remove(nPos, nLen);
    aBuf.insert(nPos, rText);
    maBuffer = aBuf.makeStringAndClear();
    const sal_Int32 nDiff = rText.getLength() - nLen;
    mnBufferIndex += nDiff;
    mnTokenIndex += nDiff;
}

// ---- tokenizer ----------------------------------------------------------------------------

void QmFormulaParser::ReadNextToken()
{
    // Advances by one token: skip to its start, record its position, then let ReadTokenAt classify
    // it and return the index just behind it. The previous contents of maCurToken are overwritten,
    // so the grammar must copy or use a token before calling this.
    ParseResult aRes;
    const sal_Int32 nStart = SkipToTokenStart(aRes);
    mnTokenIndex = mnBufferIndex;
    maCurToken.row = clamp16(mnRow);
    // Columns count from 1 within the row. In "a\nbc" the "b" has index 2 and the second row also
    // starts at 2, which gives row 2, column 1.
    maCurToken.column = clamp16(nStart - mnColOff + 1);
    if (nStart >= maBuffer.getLength())
    {
        // The scan index stays at the end.
        setToken(maCurToken, K::End, 0, 0, 0, rtl::OUString());
        return;
    }
    // The maximum makes every token take up at least one character, even if the classification
    // reports an end at or before the start. The grammar's loops depend on this progress to
    // finish.
    mnBufferIndex = std::max(ReadTokenAt(nStart, aRes), nStart + 1);
}

// Moves the scan index past blanks, line ends (counting rows) and "%%" comments to the start of
// the next token, which it returns with the classification of the text there.
sal_Int32 QmFormulaParser::SkipToTokenStart(ParseResult& rRes)
{
    const CharClass& rCC = *mpCharClass;
    const sal_Int32 nEnd = maBuffer.getLength();
    for (;;)
    {
        // These blanks are stepped over before the classification, so that cFirst below is the
        // first character of the token itself and not a space.
        while (mnBufferIndex < nEnd &&
               rCC.getType(maBuffer, mnBufferIndex) == UnicodeType::SPACE_SEPARATOR)
            ++mnBufferIndex;
        const sal_Unicode cFirst = CharAt(mnBufferIndex);
        rRes = rCC.parseAnyToken(maBuffer, mnBufferIndex, START_FLAGS, rtl::OUString(), CONT_FLAGS,
                                 rtl::OUString());
        // The fallback is needed only when a digit begins something the locale takes for a name.
        // The number found by the English rules then replaces the type and the end of the result,
        // while the leading white space stays as first measured.
        if ((rRes.TokenType & KParseType::IDENTNAME) && IsAsciiDigit(cFirst))
        {
            // The locale's names may start with a digit; the number ends at its last digit or
            // point, whatever the user's locale, so that 4ac is the number 4 and the name ac.
            ParseResult aNum = englishCharClass().parsePredefinedToken(
                KParseType::ASC_NUMBER, maBuffer, mnBufferIndex, KParseTokens::ASC_DIGIT,
                rtl::OUString(), KParseTokens::ASC_DIGIT | KParseTokens::ASC_DOT, rtl::OUString());
            if (aNum.TokenType & KParseType::ASC_NUMBER)
            {
                rRes.TokenType = aNum.TokenType;
                rRes.EndPos = aNum.EndPos;
            }
        }
        const sal_Int32 nStart = mnBufferIndex + rRes.LeadingWhiteSpace;
        mnBufferIndex = nStart;
        // A line end in the source only moves the row counter and the start of the row; it yields
        // no token. Formula lines are split by the Newline token instead, which reaches the
        // grammar through the keyword lookup.
        if (rRes.TokenType == 0 && nStart < nEnd && maBuffer[nStart] == '\n')
        {
            ++mnRow;
            mnColOff = mnBufferIndex = nStart + 1;
            continue;
        }
        if ((rRes.TokenType & KParseType::ONE_SINGLE_CHAR) && CharAt(nStart) == '%' &&
            CharAt(nStart + 1) == '%')
        {
            // The comment stops in front of its line end, not behind it, so that the next pass of
            // the loop sees the "\n" and counts the row.
            mnBufferIndex = nStart + 2;
            while (mnBufferIndex < nEnd && maBuffer[mnBufferIndex] != '\n')
                ++mnBufferIndex;
            continue;
        }
        return nStart;
    }
}

// Turns the classified text at nStart into maCurToken and returns the index behind it. The tests
// run from the broad classes to single characters, and what none of them accepts ends up as a
// Character token, so no input is refused at this level.
sal_Int32 QmFormulaParser::ReadTokenAt(sal_Int32 nStart, const ParseResult& rRes)
{
    const sal_Unicode c0 = maBuffer[nStart];
    const sal_Int32 nLen = rRes.EndPos - nStart;
    if (rRes.TokenType & (KParseType::ASC_NUMBER | KParseType::UNI_NUMBER))
    {
        setToken(maCurToken, K::Number, 0, 0, 5, maBuffer.copy(nStart, nLen));
        return rRes.EndPos;
    }
    if (rRes.TokenType & KParseType::DOUBLE_QUOTE_STRING)
    {
        // The token text is the content without its quotation marks. The column is one further
        // than for other tokens because it points at the first character inside the quotes.
        setToken(maCurToken, K::Text, 0, 0, 5, rRes.DequotedNameOrString);
        maCurToken.column = clamp16(nStart - mnColOff + 2);
        return rRes.EndPos;
    }
    if (rRes.TokenType & KParseType::IDENTNAME)
    {
        rtl::OUString aName = maBuffer.copy(nStart, nLen);
        // For a keyword the text is the spelling in the keyword table, not the characters of the
        // buffer. Everything else with the shape of a name becomes an identifier at level 5,
        // meaning that it can begin a new term.
        if (const QmKeywordEntry* pKey = FindKeyword(aName))
            setToken(maCurToken, pKey->kind, pKey->character, pKey->groups, pKey->level,
                     rtl::OUString::createFromAscii(pKey->keyword));
        else
            setToken(maCurToken, K::Identifier, 0, 0, 5, aName);
        return rRes.EndPos;
    }
    // The underscore arrives here without any classification, so it is recognised by its
    // character. It becomes the right subscript operator.
    if (rRes.TokenType == 0 && c0 == '_')
    {
        setToken(maCurToken, K::RightSub, 0, G::Power, 0, rtl::OUString(u"_"));
        return nStart + 1;
    }
    if ((rRes.TokenType & KParseType::BOOLEAN) && nLen <= 2 && (c0 == '<' || c0 == '>'))
        return ReadComparison(nStart);
    if ((rRes.TokenType & KParseType::ONE_SINGLE_CHAR) && nLen == 1)
    {
        // A negative result means that the character is no operator, and it then falls through to
        // the plain Character token below.
        const sal_Int32 nEnd = ReadOperatorChar(nStart, rRes.EndPos);
        if (nEnd >= 0)
            return nEnd;
    }
    // Anything else is a character of its own; a surrogate pair stays whole.
    const sal_Int32 nChars = isHighSurrogate(c0) && isLowSurrogate(CharAt(nStart + 1)) ? 2 : 1;
    setToken(maCurToken, K::Character, 0, 0, 5, maBuffer.copy(nStart, nChars));
    return nStart + nChars;
}

// "<", ">" and the relations and the placeholder that start with them.
sal_Int32 QmFormulaParser::ReadComparison(sal_Int32 nStart)
{
    const sal_Unicode c1 = CharAt(nStart + 1);
    if (maBuffer[nStart] == '<')
    {
        switch (c1)
        {
        case '<':
            setToken(maCurToken, K::MuchLess, 0x226A, G::Relation, 0, rtl::OUString(u"<<"));
            return nStart + 2;
        case '=':
            setToken(maCurToken, K::LessEqual, 0x2264, G::Relation, 0, rtl::OUString(u"<="));
            return nStart + 2;
        case '>':
            setToken(maCurToken, K::NotEqual, 0x2260, G::Relation, 0, rtl::OUString(u"<>"));
            return nStart + 2;
        default:
            break;
        }
        // The placeholder needs all three characters. In "<?x" the test fails, so "<" becomes a
        // relation and "?" is left for the next token.
        if (c1 == '?' && CharAt(nStart + 2) == '>')
        {
            setToken(maCurToken, K::Place, 0xE0AA, 0, 5, rtl::OUString(u"<?>"));
            return nStart + 3;
        }
        setToken(maCurToken, K::Less, 0xE084, G::Relation, 0, rtl::OUString(u"<"));
        return nStart + 1;
    }
    switch (c1)
    {
    case '=':
        setToken(maCurToken, K::GreaterEqual, 0x2265, G::Relation, 0, rtl::OUString(u">="));
        return nStart + 2;
    case '>':
        setToken(maCurToken, K::MuchGreater, 0x226B, G::Relation, 0, rtl::OUString(u">>"));
        return nStart + 2;
    default:
        setToken(maCurToken, K::Greater, 0xE085, G::Relation, 0, rtl::OUString(u">"));
        return nStart + 1;
    }
}

// The operator characters, by dispatch; nEndPos is where the classification ended (just after
// the character).
sal_Int32 QmFormulaParser::ReadOperatorChar(sal_Int32 nStart, sal_Int32 nEndPos)
{
    const sal_Unicode c0 = maBuffer[nStart];
    const sal_Unicode c1 = CharAt(nStart + 1);
    const rtl::OUString aOne(c0);
    switch (c0)
    {
    case '#':
        if (c1 != '#')
        {
            setToken(maCurToken, K::Pound, 0, 0, 0, aOne);
            return nEndPos;
        }
        setToken(maCurToken, K::DoublePound, 0, 0, 0, rtl::OUString(u"##"));
        return nStart + 2;
    case '%':
        return ReadSpecialName(nEndPos);
    case '&':
        setToken(maCurToken, K::And, 0x2227, G::Product, 0, aOne);
        return nEndPos;
    case '(':
        setToken(maCurToken, K::LeftParen, 0xE09E, G::LeftBraces, 5, aOne);
        return nEndPos;
    case ')':
        setToken(maCurToken, K::RightParen, 0xE09F, G::RightBraces, 0, aOne);
        return nEndPos;
    case '*':
        setToken(maCurToken, K::Multiply, 0x2217, G::Product, 0, aOne);
        return nEndPos;
    // "+" and "-" belong to both the sum and the unary group, and the position in the grammar
    // decides which applies: after an operand ParseSum takes them, at the start of a term
    // ParseTerm does. "a +- b" holds one PlusMinus token, while "a + -b" is a sum with a negated
    // right operand.
    case '+':
        if (c1 != '-')
        {
            setToken(maCurToken, K::Plus, 0xE083, G::Sum | G::UnOper, 5, aOne);
            return nEndPos;
        }
        setToken(maCurToken, K::PlusMinus, 0x00B1, G::Sum | G::UnOper, 5, rtl::OUString(u"+-"));
        return nStart + 2;
    case '-':
        if (c1 != '+')
        {
            setToken(maCurToken, K::Minus, 0x2212, G::Sum | G::UnOper, 5, aOne);
            return nEndPos;
        }
        setToken(maCurToken, K::MinusPlus, 0x2213, G::Sum | G::UnOper, 5, rtl::OUString(u"-+"));
        return nStart + 2;
    case '.':
    {
        // A number that starts with its point runs over every further digit and point.
        sal_Int32 nEnd = nStart + 1;
        while (CharAt(nEnd) == '.' || IsAsciiDigit(CharAt(nEnd)))
            ++nEnd;
        setToken(maCurToken, K::Number, 0, 0, 5, maBuffer.copy(nStart, nEnd - nStart));
        return nEnd;
    }
    case '/':
        setToken(maCurToken, K::DivideBy, 0x002F, G::Product, 0, aOne);
        return nEndPos;
    case '=':
        setToken(maCurToken, K::Assign, 0x003D, G::Relation, 0, aOne);
        return nEndPos;
    case '[':
        setToken(maCurToken, K::LeftBracket, 0x005B, G::LeftBraces, 5, aOne);
        return nEndPos;
    case '\\':
        setToken(maCurToken, K::Escape, 0, 0, 5, aOne);
        return nEndPos;
    case ']':
        setToken(maCurToken, K::RightBracket, 0x005D, G::RightBraces, 0, aOne);
        return nEndPos;
    case '^':
        setToken(maCurToken, K::RightSup, 0, G::Power, 0, aOne);
        return nEndPos;
    case '`':
        setToken(maCurToken, K::SmallBlank, 0, G::Blank, 5, aOne);
        return nEndPos;
    case '{':
        setToken(maCurToken, K::LeftGroup, 0x007B, 0, 5, aOne);
        return nEndPos;
    case '|':
        setToken(maCurToken, K::Or, 0x2228, G::Sum, 0, aOne);
        return nEndPos;
    case '}':
        setToken(maCurToken, K::RightGroup, 0x007D, 0, 0, aOne);
        return nEndPos;
    case '~':
        setToken(maCurToken, K::Blank, 0, G::Blank, 5, aOne);
        return nEndPos;
    default:
        return -1;
    }
}

// "%name": a special symbol; a "%" without a name is an empty text.
sal_Int32 QmFormulaParser::ReadSpecialName(sal_Int32 nAfterPercent)
{
    // The token starts out as an empty text and is turned into a special symbol only once a name
    // has been found. That way the early return below leaves a complete token behind.
    setToken(maCurToken, K::Text, 0, 0, 5, rtl::OUString());
    const ParseResult aName = mpCharClass->parseAnyToken(
        maBuffer, nAfterPercent, SPECIAL_START_FLAGS, rtl::OUString(), CONT_FLAGS, rtl::OUString());
    const sal_Int32 nNameStart = nAfterPercent + aName.LeadingWhiteSpace;
    maCurToken.column = clamp16(nNameStart - mnColOff + 1);
    if (!(aName.TokenType & KParseType::IDENTNAME))
        return nAfterPercent;
    maCurToken.kind = K::Special;
    // The text holds the name without its percent sign: "%alpha" at the start of the buffer gives
    // "alpha" and column 2. ParseSpecial allows for this when it replaces the name in the buffer.
    maCurToken.text = maBuffer.copy(nNameStart, aName.EndPos - nNameStart);
    return aName.EndPos > nAfterPercent ? aName.EndPos : nAfterPercent + 1;
}

// ---- grammar ------------------------------------------------------------------------------

namespace
{
// Gives null for a missing node and for a visible one. The cast is unchecked and relies on every
// node that is not visible being a QmStructureNode.
QmStructureNode* asStructure(QmNode* p)
{
    return p && !p->IsVisibleNode() ? static_cast<QmStructureNode*>(p) : nullptr;
}

// Kinds that form a whole term on their own, drawn as a single math symbol. A new symbol of this
// sort has to be listed here, since ParseTerm otherwise goes on to test its groups and may report
// an error.
bool isSymbolTerm(K e)
{
    switch (e)
    {
    case K::DotsAxis:
    case K::DotsLow:
    case K::DotsVert:
    case K::DotsDiag:
    case K::DotsUp:
    case K::DotsDown:
    case K::ForAll:
    case K::Exists:
    case K::Nabla:
    case K::Toward:
    case K::Partial:
    case K::BackEpsilon:
    case K::Aleph:
    case K::Im:
    case K::Re:
    case K::Wp:
    case K::EmptySet:
    case K::Infinity:
    case K::DRArrow:
    case K::DLArrow:
    case K::DLRArrow:
    case K::Circ:
    case K::HBar:
    case K::LambdaBar:
    case K::LeftArrow:
    case K::RightArrow:
    case K::UpArrow:
    case K::DownArrow:
    case K::SetN:
    case K::SetZ:
    case K::SetQ:
    case K::SetR:
    case K::SetC:
        return true;
    default:
        return false;
    }
}

// Names the one closing bracket accepted for a bare opening one. Unknown means that there is no
// partner, which ParseBrace treats as a mismatch.
K closingOf(K e)
{
    switch (e)
    {
    case K::LeftParen:
        return K::RightParen;
    case K::LeftBracket:
        return K::RightBracket;
    case K::LeftAngle:
        return K::RightAngle;
    case K::LeftBrace:
        return K::RightBrace;
    case K::LeftLine:
        return K::RightLine;
    case K::LeftDoubleLine:
        return K::RightDoubleLine;
    case K::LeftCeil:
        return K::RightCeil;
    case K::LeftFloor:
        return K::RightFloor;
    case K::LeftDoubleBracket:
        return K::RightDoubleBracket;
    default:
        return K::Unknown;
    }
}

// Depth added to the tree by an operator or attribute chain, given back when it ends.
struct ChainGuard
{
    int& rDepth;
    // Remembers how much this guard itself has added. Guards of nested chains share one counter,
    // and each must take back its own part only, on early returns as well.
    int nAdded = 0;
    explicit ChainGuard(int& r) : rDepth(r) {}
    void add(int n)
    {
        rDepth += n;
        nAdded += n;
    }
    ~ChainGuard() { rDepth -= nAdded; }
};

// The value of a size number: the exact decimal fraction of its digits, reduced, with at most
// three decimals; long inputs are cut to keep within range. Text that is not a decimal number
// gives the default value.
QmSizeValue sizeValueOf(const rtl::OUString& rText)
{
    QmSizeValue aValue;
    if (!IsDecimalNumberText(rText))
        return aValue;
    sal_Int64 nNum = 0, nDen = 1;
    bool bFraction = false;
    for (sal_Int32 i = 0; i < rText.getLength(); ++i)
    {
        sal_Unicode c = rText[i];
        if (c == '.')
        {
            bFraction = true;
            continue;
        }
        // Stops before an overflow: as long as nNum is at most (SAL_MAX_INT64 - 9) / 10,
        // multiplying by ten and adding a digit still fits. The denominator grows only behind the
        // point, so it is tested only there.
        if (nNum > (SAL_MAX_INT64 - 9) / 10 || (bFraction && nDen > SAL_MAX_INT64 / 10))
            break;
        nNum = nNum * 10 + (c - '0');
        if (bFraction)
            nDen *= 10;
    }
    while (nNum % 10 == 0 && nDen % 10 == 0 && nNum != 0 && nDen > 1)
    {
        nNum /= 10;
        nDen /= 10;
    }
    if (nNum == 0)
        return aValue;
    // Euclid's algorithm for the greatest common divisor. "1.50" is read as 150/100 and shortened
    // to 15/10 above; the divisor here is 5, and the result is 3/2.
    sal_Int64 a = nNum, b = nDen;
    while (b)
    {
        sal_Int64 t = a % b;
        a = b;
        b = t;
    }
    aValue.num = nNum / a;
    aValue.den = nDen / a;
    while (aValue.den > 1000)
    {
        aValue.num /= 10;
        aValue.den /= 10;
    }
    return aValue;
}

// The node of a unary operator from its token: "abs" is a pair of bars, "sqrt" and "nroot" a
// root, every other operator stands before its argument ("fact" after it).
QmNodePtr makeUnaryNode(QmFormulaToken aToken, QmNodePtr pIndex, QmNodePtr pOper, QmNodePtr pArg)
{
    switch (aToken.kind)
    {
    case K::Abs:
    {
        // The brace node is created before the character is changed, so it keeps the token of
        // "abs" while both bars get the glyph 0x2223. The token is a copy, and the caller's one
        // stays as it was.
        auto pNode = std::make_unique<QmBraceNode>(aToken);
        pNode->SetScaleMode(QmScaleMode::Height);
        aToken.character = 0x2223;
        pNode->SetChildren(std::make_unique<QmMathSymbolNode>(aToken), std::move(pArg),
                           std::make_unique<QmMathSymbolNode>(aToken));
        return pNode;
    }
    case K::Sqrt:
    case K::NRoot:
    {
        auto pNode = std::make_unique<QmRootNode>(aToken);
        // Child order is index, root sign, argument. For "sqrt" the index is a null pointer, but
        // its place is kept so that the argument has the same position in both kinds of root.
        pNode->SetChildren(std::move(pIndex), std::make_unique<QmRootSymbolNode>(aToken),
                           std::move(pArg));
        return pNode;
    }
    case K::Fact:
    {
        auto pNode = std::make_unique<QmUnHorNode>(aToken);
        // The argument goes first here, which is what places the factorial sign behind it; in the
        // default case the same node type has the operator first.
        pNode->SetChildren(std::move(pArg), std::move(pOper));
        return pNode;
    }
    default:
    {
        auto pNode = std::make_unique<QmUnHorNode>(aToken);
        pNode->SetChildren(std::move(pOper), std::move(pArg));
        return pNode;
    }
    }
}

// Nesting guard of the recursive grammar.
struct DepthGuard
{
    // Counts the recursion of ParseTerm in progress. It is separate from the chain counter, which
    // records depth that the tree gains in loops without any recursion.
    int& rDepth;
    explicit DepthGuard(int& r) : rDepth(r) { ++rDepth; }
    ~DepthGuard() { --rDepth; }
};
} // namespace

std::unique_ptr<QmTableNode> QmFormulaParser::ParseFormula(const rtl::OUString& rText)
{
    // Line ends are reduced to "\n" first, because that is the only one the tokenizer counts as a
    // new row. "a\r\nb" becomes "a\nb"; without skipping the second character it would count as
    // two rows.
    rtl::OUStringBuffer aBuf(rText.getLength());
    for (sal_Int32 i = 0; i < rText.getLength(); ++i)
    {
        sal_Unicode c = rText[i];
        if (c == '\r')
        {
            aBuf.append(sal_Unicode('\n'));
            if (i + 1 < rText.getLength() && rText[i + 1] == '\n')
                ++i;
        }
        else
            aBuf.append(c);
    }
    SetBufferForTokenizing(aBuf.makeStringAndClear());
    // -1 means that no error has been visited yet. Together with the cleared lists this lets one
    // parser object be used for several formulas in turn.
    mnCurError = -1;
    maErrors.clear();
    maStack.clear();
    maDiscarded.clear();
    mnDepth = 0;
    mnChainDepth = 0;
    mnLang = MsLangId::getSystemUILanguage();

    // One token of lookahead has to be loaded before the grammar starts, since each rule decides
    // by maCurToken and leaves the first token it did not use in place.
    ReadNextToken();
    ParseTable();
    // ParseTable gathers the whole stack into one table and pushes it last, so the top node is the
    // result. The unchecked cast below depends on that.
    QmNodePtr p = Pop();
    while (!maStack.empty())
        Discard(Pop());
    return std::unique_ptr<QmTableNode>(static_cast<QmTableNode*>(p.release()));
}

// Stops at the first error instead of wrapping round. Before any step the index is -1, so the
// first call in either direction lands on error 0.
const QmErrorDesc* QmFormulaParser::StepToPreviousError()
{
    if (maErrors.empty())
        return nullptr;
    if (mnCurError > 0)
        --mnCurError;
    else
        mnCurError = 0;
    return &maErrors[size_t(mnCurError)];
}

const QmErrorDesc* QmFormulaParser::StepToNextError()
{
    if (maErrors.empty())
        return nullptr;
    // Once the last error is reached, further calls keep returning it.
    if (mnCurError < sal_Int32(maErrors.size()) - 1)
        ++mnCurError;
    return &maErrors[size_t(mnCurError)];
}

// An index outside the list, such as -1, selects the error last stepped to. If none has been
// visited yet, the answer is null.
const QmErrorDesc* QmFormulaParser::ErrorAt(sal_Int32 nIndex) const
{
    if (nIndex >= 0 && size_t(nIndex) < maErrors.size())
        return &maErrors[size_t(nIndex)];
    if (mnCurError >= 0 && size_t(mnCurError) < maErrors.size())
        return &maErrors[size_t(mnCurError)];
    return nullptr;
}

// Puts an expression holding an error node on the stack and moves past the offending token. The
// caller thus finds an operand where it expected one, and parsing goes on behind the error, which
// allows several errors in one run.
void QmFormulaParser::RaiseParseError(QmParseError eCode)
{
    auto pExpr = std::make_unique<QmExpressionNode>(maCurToken);
    pExpr->SetChild(0, std::make_unique<QmErrorNode>(maCurToken));
    // The entry keeps a plain pointer to the expression, taken before ownership passes to the
    // stack. Moving the owner does not change the node's address, but the node has to live as long
    // as the entry is used.
    maErrors.push_back({eCode, pExpr.get(), errorMessage(eCode)});
    Push(std::move(pExpr));
    ReadNextToken();
}

// The rules pass results through the stack: each leaves its finished node on top, and the rule
// that called it pops the node as a child. Here the line nodes simply pile up until all of them
// become the table's children.
void QmFormulaParser::ParseTable()
{
    ParseLine();
    while (TokenIs(K::Newline))
    {
        ReadNextToken();
        ParseLine();
    }
    if (!TokenIs(K::End))
        RaiseParseError(QmParseError::UnexpectedCharacter);
    QmNodeArray aList = std::move(maStack);
    // A moved-from container is in an unspecified state, so it is cleared before the table is
    // pushed onto it.
    maStack.clear();
    auto pTable = std::make_unique<QmTableNode>(maCurToken);
    pTable->SetChildren(std::move(aList));
    Push(std::move(pTable));
}

// An alignment is accepted only before the first expression of a line. An empty line still gives a
// line node, without children, so that blank rows keep their place in the table.
void QmFormulaParser::ParseLine()
{
    QmNodeArray aList;
    if (!TokenIs(K::End) && !TokenIs(K::Newline))
    {
        ParseAlign();
        aList.push_back(Pop());
    }
    // An expression can end at a token that cannot continue it. In "a } b" the first ends before
    // "}", and the next round reports that bracket, consumes it and carries on with b, so the loop
    // moves forward even over stray tokens.
    while (!TokenIs(K::End) && !TokenIs(K::Newline))
    {
        ParseExpression();
        aList.push_back(Pop());
    }
    auto pLine = std::make_unique<QmLineNode>(maCurToken);
    pLine->SetChildren(std::move(aList));
    Push(std::move(pLine));
}

void QmFormulaParser::ParseAlign()
{
    std::unique_ptr<QmAlignNode> pAlign;
    if (TokenIn(G::Align))
    {
        // The node is created while its keyword is still the current token, but it is filled only
        // after the expression has been parsed. For two alignments in a row the error expression
        // becomes the result and the node is dropped.
        pAlign = std::make_unique<QmAlignNode>(maCurToken);
        ReadNextToken();
        if (TokenIn(G::Align))
        {
            RaiseParseError(QmParseError::DoubleAlign);
            return;
        }
    }
    ParseExpression();
    if (pAlign)
    {
        pAlign->SetChild(0, Pop());
        Push(std::move(pAlign));
    }
}

// Terms that merely stand side by side are collected in one expression. In "a b + c" the first
// relation is a; the next token has level 5, so a second one, b + c, is read. A level of 3 or
// less, such as that of "}" or the end, closes the expression.
void QmFormulaParser::ParseExpression()
{
    QmNodeArray aList;
    ParseRelation();
    aList.push_back(Pop());
    while (maCurToken.level > 3)
    {
        ParseRelation();
        aList.push_back(Pop());
    }
    auto pExpr = std::make_unique<QmExpressionNode>(maCurToken);
    pExpr->SetChildren(std::move(aList));
    Push(std::move(pExpr));
}

// The weakest binding of the operators. Operands come from ParseSum, whose operands come from
// ParseProduct and in turn from ParsePower, so "a + b * c = d" compares the complete sum with d.
void QmFormulaParser::ParseRelation()
{
    // A chain of binary nodes costs no depth: every walk over it loops along its links.
    ParseSum();
    while (TokenIn(G::Relation))
    {
        // The node needs the operator's token, so it is created before ParseOpSubSup reads on. The
        // finished node goes back on the stack as the left operand of the next round, which makes
        // "a = b = c" group as (a = b) = c.
        auto pNode = std::make_unique<QmBinHorNode>(maCurToken);
        QmNodePtr pLeft = Pop();
        ParseOpSubSup();
        QmNodePtr pOper = Pop();
        ParseSum();
        QmNodePtr pRight = Pop();
        pNode->SetChildren(std::move(pLeft), std::move(pOper), std::move(pRight));
        Push(std::move(pNode));
    }
}

// Works like ParseRelation one level down: "a - b + c" becomes (a - b) + c. The operator may carry
// scripts of its own, since ParseOpSubSup reads it.
void QmFormulaParser::ParseSum()
{
    // A chain of binary nodes costs no depth: every walk over it loops along its links.
    ParseProduct();
    while (TokenIn(G::Sum))
    {
        auto pNode = std::make_unique<QmBinHorNode>(maCurToken);
        QmNodePtr pLeft = Pop();
        ParseOpSubSup();
        QmNodePtr pOper = Pop();
        ParseProduct();
        QmNodePtr pRight = Pop();
        pNode->SetChildren(std::move(pLeft), std::move(pOper), std::move(pRight));
        Push(std::move(pNode));
    }
}

// A chain of products, left-associative: "over" makes a fraction, "boper" a binary operator
// of the user's glyph, "overbrace" and "underbrace" a brace over or under the left operand
// with the right one as its label, "wideslash" and "widebslash" a diagonal fraction (its line
// last); every other product operator, with its scripts, stands between the operands.
void QmFormulaParser::ParseProduct()
{
    ParsePower();
    // Keeps the added depth for the whole loop, since each further link puts the tree built so far
    // one level lower. "a over b over c" adds 2, which is given back when the method returns.
    ChainGuard aChain(mnChainDepth);
    while (TokenIn(G::Product))
    {
        // Binary operator links cost no depth (see ParseSum); fractions, braces and diagonal
        // fractions nest.
        const bool bNests = TokenIs(K::Over) || TokenIs(K::Overbrace) || TokenIs(K::Underbrace) ||
                            TokenIs(K::WideSlash) || TokenIs(K::WideBackslash);
        if (bNests)
        {
            if (TreeTooDeep(1))
            {
                RaiseParseError(QmParseError::UnexpectedCharacter);
                break;
            }
            aChain.add(1);
        }
        QmNodePtr pLeft = Pop();
        std::unique_ptr<QmStructureNode> pNode;
        QmNodePtr pOper;
        bool bDiagonal = false;
        switch (maCurToken.kind)
        {
        case K::Over:
            pNode = std::make_unique<QmBinVerNode>(maCurToken);
            pOper = std::make_unique<QmRectangleNode>(maCurToken);
            ReadNextToken();
            break;
        case K::BOper:
            pNode = std::make_unique<QmBinHorNode>(maCurToken);
            // The word "boper" is skipped, and the token after it is taken as the glyph's name,
            // whatever its kind.
            ReadNextToken();
            ParseGlyphSpecial();
            pOper = Pop();
            break;
        case K::Overbrace:
        case K::Underbrace:
            pNode = std::make_unique<QmVerticalBraceNode>(maCurToken);
            pOper = std::make_unique<QmMathSymbolNode>(maCurToken);
            ReadNextToken();
            break;
        case K::WideSlash:
        case K::WideBackslash:
        {
            auto pDiag = std::make_unique<QmBinDiagonalNode>(maCurToken);
            pDiag->SetAscending(TokenIs(K::WideSlash));
            pNode = std::move(pDiag);
            pOper = std::make_unique<QmPolyLineNode>(maCurToken);
            ReadNextToken();
            bDiagonal = true;
            break;
        }
        default:
            pNode = std::make_unique<QmBinHorNode>(maCurToken);
            ParseOpSubSup();
            pOper = Pop();
            break;
        }
        // The right operand is a power and not a product, which keeps the chain left-associative:
        // the next product operator is left for the loop.
        ParsePower();
        QmNodePtr pRight = Pop();
        if (bDiagonal)
            pNode->SetChildren(std::move(pLeft), std::move(pRight), std::move(pOper));
        else
            pNode->SetChildren(std::move(pLeft), std::move(pOper), std::move(pRight));
        Push(std::move(pNode));
    }
}

// A term with the scripts that follow it. Without a script the term stays on the stack unwrapped.
void QmFormulaParser::ParsePower()
{
    ParseTerm();
    ParseSubSup(G::Power);
}

// Pushes the current operator as a symbol and attaches any scripts to the operator itself. In "a
// +_2 b" the 2 belongs to the plus sign, not to an operand.
void QmFormulaParser::ParseOpSubSup()
{
    Push(std::make_unique<QmMathSymbolNode>(maCurToken));
    ReadNextToken();
    if (TokenIn(G::Power))
        ParseSubSup(G::Power);
}

// Expects the body to be on the stack already and takes it as child 0. The scripts fill fixed
// places behind it: "a_1^2" has a at 0, 1 at 3 and 2 at 4, with the other places left empty.
void QmFormulaParser::ParseSubSup(sal_uInt32 nActiveGroup)
{
    if (!TokenIn(nActiveGroup))
        return;
    auto pNode = std::make_unique<QmSubSupNode>(maCurToken);
    // The comparison is exact: limit placement is chosen only if the caller passes the limit group
    // alone, not a combination that contains it.
    pNode->SetUseLimits(nActiveGroup == G::Limit);
    pNode->SetChild(0, Pop());
    while (TokenIn(nActiveGroup))
    {
        const K eKind = maCurToken.kind;
        ReadNextToken();
        // A limit after "from" or "to" may be a whole relation, so "from i = 1" needs no brackets.
        // Other scripts take a single term, which is why in "a^b + c" only b is raised.
        if (eKind == K::From || eKind == K::To)
            ParseRelation();
        else
            ParseTerm();
        sal_uInt16 nIndex;
        switch (eKind)
        {
        case K::CenterSub:
        case K::From:
            nIndex = 1;
            break;
        case K::CenterSup:
        case K::To:
            nIndex = 2;
            break;
        case K::RightSub:
            nIndex = 3;
            break;
        case K::RightSup:
            nIndex = 4;
            break;
        case K::LeftSub:
            nIndex = 5;
            break;
        default:
            nIndex = 6;
            break;
        }
        if (pNode->ChildAt(nIndex))
        {
            RaiseParseError(QmParseError::DoubleSubSupscript);
            Discard(pNode->TakeChild(nIndex));
        }
        pNode->SetChild(nIndex, Pop());
    }
    Push(std::move(pNode));
}

void QmFormulaParser::ParseTerm()
{
    // Every cycle among the grammar rules leads through this method, so counting here is enough to
    // bound the recursion. The guard gives the level back on each of the many returns below.
    DepthGuard aGuard(mnDepth);
    if (mnDepth > MAX_NESTING || TreeTooDeep())
    {
        // Too deep: the token becomes an error, so the recursion stays bounded.
        RaiseParseError(QmParseError::UnexpectedCharacter);
        return;
    }
    const K eKind = maCurToken.kind;
    switch (eKind)
    {
    case K::Escape:
        ParseEscape();
        return;
    case K::LeftGroup:
        ParseGroup();
        return;
    case K::Left:
        ParseBrace();
        return;
    case K::Blank:
    case K::SmallBlank:
        ParseBlank();
        return;
    case K::Text:
        // The node is built from maCurToken before ReadNextToken overwrites it; the same order is
        // kept in the cases that follow.
        Push(std::make_unique<QmTextNode>(maCurToken, FNT_TEXT));
        ReadNextToken();
        return;
    case K::Character:
    case K::Identifier:
        Push(std::make_unique<QmTextNode>(maCurToken, FNT_VARIABLE));
        ReadNextToken();
        return;
    case K::Number:
        Push(std::make_unique<QmTextNode>(maCurToken, FNT_NUMBER));
        ReadNextToken();
        return;
    case K::Place:
        Push(std::make_unique<QmPlaceNode>(maCurToken));
        ReadNextToken();
        return;
    case K::Special:
        ParseSpecial();
        return;
    case K::Binom:
        ParseBinom();
        return;
    case K::Stack:
        ParseStack();
        return;
    case K::Matrix:
        ParseMatrix();
        return;
    default:
        break;
    }
    // Kinds with a rule of their own have been dealt with above; what remains is sorted by group.
    // A token may belong to several groups, so the order of these tests decides which rule takes
    // it.
    if (isSymbolTerm(eKind))
    {
        Push(std::make_unique<QmMathSymbolNode>(maCurToken));
        ReadNextToken();
    }
    else if (TokenIn(G::LeftBraces))
        ParseBrace();
    else if (TokenIn(G::Oper))
        ParseOperator();
    else if (TokenIn(G::UnOper))
        ParseUnaryOperator();
    else if (TokenIn(G::Attribute | G::FontAttr))
        ParseAttributeChain();
    else if (TokenIn(G::Function))
        ParseFunction();
    else
        RaiseParseError(QmParseError::UnexpectedCharacter);
}

// "{...}": an empty group is an empty expression.
void QmFormulaParser::ParseGroup()
{
    ReadNextToken();
    if (TokenIs(K::RightGroup))
    {
        // The node makes sure that an operator next to "{}" has an operand, so "{} over b" is a
        // fraction with an empty upper part and not an error.
        Push(std::make_unique<QmExpressionNode>(maCurToken));
        ReadNextToken();
        return;
    }
    // The content stays on the stack as the group's result; the curly brackets themselves get no
    // node. A group may begin with an alignment, as a line may.
    ParseAlign();
    if (TokenIs(K::RightGroup))
        ReadNextToken();
    else
        RaiseParseError(QmParseError::RightGroupExpected);
}

// Attributes and font attributes in a row apply to the power after them, the first one
// outermost; the chain deepens the tree without recursion, so its length counts against the
// tree depth.
void QmFormulaParser::ParseAttributeChain()
{
    QmNodeArray aChain;
    ChainGuard aChainDepth(mnChainDepth);
    while (TokenIn(G::Attribute | G::FontAttr))
    {
        if (TreeTooDeep(1))
        {
            RaiseParseError(QmParseError::UnexpectedCharacter);
            Discard(Pop());
            break;
        }
        aChainDepth.add(1);
        if (TokenIn(G::Attribute))
            ParseAttribute();
        else
            ParseFontAttribute();
        aChain.push_back(Pop());
    }
    ParsePower();
    QmNodePtr pBody = Pop();
    // Works from the innermost attribute outwards. For "bold italic x" the chain is bold, italic:
    // x becomes child 1 of italic, and italic then becomes child 1 of bold.
    for (auto it = aChain.rbegin(); it != aChain.rend(); ++it)
    {
        if (QmStructureNode* p = asStructure(it->get()))
        {
            p->SetChild(1, std::move(pBody));
            pBody = std::move(*it);
        }
    }
    Push(std::move(pBody));
}

void QmFormulaParser::ParseEscape()
{
    // After a backslash a bracket is just a symbol. No partner is looked for, so "\{" can stand
    // without a closing bracket.
    ReadNextToken();
    switch (maCurToken.kind)
    {
    case K::LeftGroup:
    case K::RightGroup:
    case K::LeftParen:
    case K::RightParen:
    case K::LeftBracket:
    case K::RightBracket:
    case K::LeftDoubleBracket:
    case K::RightDoubleBracket:
    case K::LeftAngle:
    case K::RightAngle:
    case K::LeftBrace:
    case K::RightBrace:
    case K::LeftCeil:
    case K::RightCeil:
    case K::LeftFloor:
    case K::RightFloor:
    case K::LeftLine:
    case K::RightLine:
    case K::LeftDoubleLine:
    case K::RightDoubleLine:
        break;
    default:
        RaiseParseError(QmParseError::UnexpectedToken);
        break;
    }
    Push(std::make_unique<QmMathSymbolNode>(maCurToken));
    ReadNextToken();
}

// The argument is a single power, so "sum a + b" sums over a alone and then adds b. The node is
// created first because it needs the operator's token.
void QmFormulaParser::ParseOperator()
{
    if (!TokenIn(G::Oper))
        return;
    auto pNode = std::make_unique<QmOperNode>(maCurToken);
    ParseOperatorSymbol();
    // The groups of the first script token decide which scripts the loop in ParseSubSup accepts.
    // The symbol pushed just before becomes the body of the script node, and the combination is
    // popped as the operator.
    if (TokenIn(G::Limit | G::Power))
        ParseSubSup(maCurToken.groups);
    QmNodePtr pOper = Pop();
    ParsePower();
    QmNodePtr pArg = Pop();
    pNode->SetChildren(std::move(pOper), std::move(pArg));
    Push(std::move(pNode));
}

void QmFormulaParser::ParseOperatorSymbol()
{
    QmNodePtr p;
    switch (maCurToken.kind)
    {
    case K::Int:
    case K::Sum:
    case K::IInt:
    case K::IIInt:
    case K::LInt:
    case K::LLInt:
    case K::LLLInt:
    case K::Prod:
    case K::Coprod:
    case K::Underbrace:
    case K::Overbrace:
        p = std::make_unique<QmMathSymbolNode>(maCurToken);
        break;
    case K::Lim:
    case K::LimSup:
    case K::LimInf:
        // The text is set before the node is built from the token, which gives the two-word names
        // a space between their parts.
        maCurToken.text = TokenIs(K::Lim)      ? rtl::OUString(u"lim")
                          : TokenIs(K::LimSup) ? rtl::OUString(u"lim sup")
                                               : rtl::OUString(u"lim inf");
        p = std::make_unique<QmTextNode>(maCurToken, FNT_TEXT);
        break;
    case K::Oper:
        // "oper" itself is skipped; the token after it names the glyph.
        ReadNextToken();
        p = std::make_unique<QmGlyphSpecialNode>(maCurToken);
        break;
    default:
        break;
    }
    Push(std::move(p));
    ReadNextToken();
}

void QmFormulaParser::ParseUnaryOperator()
{
    // A copy is needed because maCurToken moves on while the index and the operator are read, yet
    // the node is built last.
    const QmFormulaToken aNodeToken = maCurToken;
    const K eKind = maCurToken.kind;
    QmNodePtr pOper, pIndex;
    switch (eKind)
    {
    case K::Abs:
    case K::Sqrt:
        ReadNextToken();
        break;
    case K::NRoot:
        ReadNextToken();
        // The index comes before the radicand: in "nroot 3 x" the power read here is 3, and x is
        // read as the argument below.
        ParsePower();
        pIndex = Pop();
        break;
    case K::UOper:
        ReadNextToken();
        ParseGlyphSpecial();
        pOper = Pop();
        break;
    case K::Plus:
    case K::Minus:
    case K::PlusMinus:
    case K::MinusPlus:
    case K::Neg:
    case K::Fact:
        ParseOpSubSup();
        pOper = Pop();
        break;
    default:
        RaiseParseError(QmParseError::UnaryOperatorExpected);
        break;
    }
    // The argument includes its scripts, so in "-a^2" the sign applies to a^2 as a whole.
    ParsePower();
    Push(makeUnaryNode(aNodeToken, std::move(pIndex), std::move(pOper), Pop()));
}

void QmFormulaParser::ParseBlank()
{
    // A run of blanks becomes one node: "~~`" calls AddBlank three times and pushes a single node.
    auto pBlank = std::make_unique<QmBlankNode>(maCurToken);
    while (TokenIn(G::Blank))
    {
        pBlank->AddBlank(maCurToken);
        ReadNextToken();
    }
    // Blanks in front of a line break are dropped. At the end of the formula this happens only if
    // mbIgnoreSpacesRight is set.
    if (TokenIs(K::Newline) || (TokenIs(K::End) && mbIgnoreSpacesRight))
        pBlank->Clear();
    Push(std::move(pBlank));
}

void QmFormulaParser::ParseFunction()
{
    if (TokenIs(K::Func))
    {
        // Any token may follow "func"; it is taken as the function's name.
        ReadNextToken();
        Push(std::make_unique<QmTextNode>(maCurToken, FNT_FUNCTION));
        ReadNextToken();
        return;
    }
    const sal_Int32 n = sal_Int32(maCurToken.kind);
    // The test uses the numeric order of the enumeration. A kind inserted between Sin and Cot,
    // Sinh and Log, or ArSinh and Exp counts as a function at once, and reordering those
    // enumerators changes what is accepted here.
    if ((n >= sal_Int32(K::Sin) && n <= sal_Int32(K::Cot)) ||
        (n >= sal_Int32(K::Sinh) && n <= sal_Int32(K::Log)) ||
        (n >= sal_Int32(K::ArSinh) && n <= sal_Int32(K::Exp)))
    {
        Push(std::make_unique<QmTextNode>(maCurToken, FNT_FUNCTION));
        ReadNextToken();
    }
    else
        RaiseParseError(QmParseError::FunctionExpected);
}

void QmFormulaParser::ParseBinom()
{
    auto pNode = std::make_unique<QmTableNode>(maCurToken);
    ReadNextToken();
    // Each entry is a full sum, so "binom a+b c" has a+b above c. A sign after the first entry is
    // drawn into it: "binom a -b" reads a-b as the first entry.
    ParseSum();
    ParseSum();
    // The stack returns the second entry first; the list below restores the written order.
    QmNodePtr pSecond = Pop();
    QmNodePtr pFirst = Pop();
    QmNodeArray aList;
    aList.push_back(std::move(pFirst));
    aList.push_back(std::move(pSecond));
    pNode->SetChildren(std::move(aList));
    Push(std::move(pNode));
}

void QmFormulaParser::ParseStack()
{
    ReadNextToken();
    // Without an opening bracket the token found is reported and consumed, and the error
    // expression stands in for the whole stack.
    if (!TokenIs(K::LeftGroup))
    {
        RaiseParseError(QmParseError::LeftGroupExpected);
        return;
    }
    size_t n = 0;
    // The first pass skips "{" and later ones skip "#", so a single read at the top serves both.
    // "stack{a # b # c}" runs three times and leaves n at 3.
    do
    {
        ReadNextToken();
        ParseAlign();
        ++n;
    } while (TokenIs(K::Pound));
    QmNodeArray aList(n);
    // Nodes come off the stack last first, so the array is filled from its end to get the written
    // order.
    for (size_t i = n; i-- > 0;)
        aList[i] = Pop();
    if (!TokenIs(K::RightGroup))
        RaiseParseError(QmParseError::RightGroupExpected);
    ReadNextToken();
    auto pNode = std::make_unique<QmTableNode>(maCurToken);
    pNode->SetChildren(std::move(aList));
    Push(std::move(pNode));
}

void QmFormulaParser::ParseMatrix()
{
    ReadNextToken();
    if (!TokenIs(K::LeftGroup))
    {
        RaiseParseError(QmParseError::LeftGroupExpected);
        return;
    }
    size_t nCols = 0;
    // The first row fixes the number of columns, and the rows after "##" are read against that
    // count.
    do
    {
        ReadNextToken();
        ParseAlign();
        ++nCols;
    } while (TokenIs(K::Pound));
    size_t nRows = 1;
    while (TokenIs(K::DoublePound))
    {
        ReadNextToken();
        for (size_t i = 0; i < nCols; ++i)
        {
            // At the end of the text nothing is left to fill the row: stop rather than raise an
            // error for every missing cell (rows times columns of them).
            if (TokenIs(K::End))
                break;
            ParseAlign();
            // A "#" is expected between cells only. Behind the last cell of a row comes "##" or
            // the closing bracket, and both are left for the code outside this loop.
            if (i + 1 < nCols)
            {
                if (TokenIs(K::Pound))
                    ReadNextToken();
                else
                    RaiseParseError(QmParseError::PoundExpected);
            }
        }
        ++nRows;
    }
    const size_t nCells = nRows * nCols;
    QmNodeArray aList(nCells);
    // The cells are stored row by row. For "matrix{a # b ## c # d}" there are 2 columns and 2
    // rows, and d is popped first into place 3, then c into 2, b into 1 and a into 0.
    for (size_t i = nCells; i-- > 0;)
        aList[i] = Pop();
    if (!TokenIs(K::RightGroup))
        RaiseParseError(QmParseError::RightGroupExpected);
    ReadNextToken();
    auto pNode = std::make_unique<QmMatrixNode>(maCurToken);
    pNode->SetChildren(std::move(aList));
    // The counts are 16-bit; a matrix beyond that keeps its cells but no more rows than fit.
    if (nRows > 0xFFFF || nCols > 0xFFFF)
        pNode->SetRowsColumns(
            sal_uInt16(std::min<size_t>(
                0xFFFF, nCells / std::max<size_t>(1, std::min<size_t>(nCols, 0xFFFF)))),
            sal_uInt16(std::min<size_t>(nCols, 0xFFFF)));
    else
        pNode->SetRowsColumns(sal_uInt16(nRows), sal_uInt16(nCols));
    Push(std::move(pNode));
}

void QmFormulaParser::ParseSpecial()
{
    rtl::OUString aNewName;
    // Import has precedence if both flags are set. With neither, the name stays empty and the
    // buffer is not touched.
    if (mbImportSymNames)
        aNewName = QmSymbolNames::UiName(maCurToken.text);
    else if (mbExportSymNames)
        aNewName = QmSymbolNames::ExportName(maCurToken.text);
    if (!aNewName.isEmpty() && aNewName != maCurToken.text)
    {
        // The token index points at the percent sign, so the name starts one further. Changing the
        // buffer as well keeps the formula text in step with the symbol in the tree, and it must
        // happen before the next token is read.
        ReplaceText(mnTokenIndex + 1, maCurToken.text.getLength(), aNewName);
        maCurToken.text = aNewName;
    }
    Push(std::make_unique<QmSpecialNode>(maCurToken));
    ReadNextToken();
}

void QmFormulaParser::ParseGlyphSpecial()
{
    Push(std::make_unique<QmGlyphSpecialNode>(maCurToken));
    ReadNextToken();
}

// Builds only the mark, as child 0. Child 1 stays empty until ParseAttributeChain puts the body
// there.
void QmFormulaParser::ParseAttribute()
{
    auto pNode = std::make_unique<QmAttributNode>(maCurToken);
    QmNodePtr pAttr;
    switch (maCurToken.kind)
    {
    case K::Underline:
    case K::Overline:
    case K::Overstrike:
        pAttr = std::make_unique<QmRectangleNode>(maCurToken);
        // Width scaling ties the mark to the width of what it covers. The marks in the default
        // case keep their own size.
        pAttr->SetScaleMode(QmScaleMode::Width);
        break;
    case K::WideVec:
    case K::WideTilde:
    case K::WideHat:
        pAttr = std::make_unique<QmMathSymbolNode>(maCurToken);
        pAttr->SetScaleMode(QmScaleMode::Width);
        break;
    default:
        pAttr = std::make_unique<QmMathSymbolNode>(maCurToken);
        break;
    }
    ReadNextToken();
    pNode->SetChild(0, std::move(pAttr));
    Push(std::move(pNode));
}

// Every font attribute ends as one node without a body, which ParseAttributeChain fills in
// afterwards.
void QmFormulaParser::ParseFontAttribute()
{
    switch (maCurToken.kind)
    {
    case K::Italic:
    case K::NoItalic:
    case K::Bold:
    case K::NoBold:
    case K::Phantom:
        Push(std::make_unique<QmFontNode>(maCurToken));
        ReadNextToken();
        break;
    case K::Size:
        ParseFontSize();
        break;
    case K::Font:
        ParseFont();
        break;
    case K::Color:
        ParseColor();
        break;
    default:
        break;
    }
}

void QmFormulaParser::ParseColor()
{
    QmFormulaToken aToken;
    // Several colours in a row collapse into one node, and the last wins: "color red color blue x"
    // leaves the token of blue.
    do
    {
        ReadNextToken();
        if (TokenIn(G::Color))
        {
            aToken = maCurToken;
            ReadNextToken();
        }
        else
            RaiseParseError(QmParseError::ColorExpected);
    } while (TokenIs(K::Color));
    Push(std::make_unique<QmFontNode>(aToken));
}

void QmFormulaParser::ParseFont()
{
    QmFormulaToken aToken;
    // Repeated fonts are handled as in ParseColor: the last name read decides.
    do
    {
        ReadNextToken();
        if (TokenIn(G::Font))
        {
            aToken = maCurToken;
            ReadNextToken();
        }
        else
            RaiseParseError(QmParseError::FontExpected);
    } while (TokenIs(K::Font));
    Push(std::make_unique<QmFontNode>(aToken));
}

void QmFormulaParser::ParseFontSize()
{
    // Created while "size" is still the current token. If no valid number follows, this node is
    // dropped and the error expression is pushed in its place.
    auto pNode = std::make_unique<QmFontNode>(maCurToken);
    ReadNextToken();
    QmSizeMode eMode;
    switch (maCurToken.kind)
    {
    case K::Number:
        eMode = QmSizeMode::Absolute;
        break;
    case K::Plus:
        eMode = QmSizeMode::Plus;
        break;
    case K::Minus:
        eMode = QmSizeMode::Minus;
        break;
    case K::Multiply:
        eMode = QmSizeMode::Multiply;
        break;
    case K::DivideBy:
        eMode = QmSizeMode::Divide;
        break;
    default:
        RaiseParseError(QmParseError::SizeExpected);
        return;
    }
    // With a sign in front the number is a change to the size, as in "size +2" or "size *1.5";
    // without one, as in "size 12", it is the size itself.
    if (eMode != QmSizeMode::Absolute)
    {
        ReadNextToken();
        if (!TokenIs(K::Number))
        {
            RaiseParseError(QmParseError::SizeExpected);
            return;
        }
    }
    // The number's text has to be evaluated before ReadNextToken replaces it. "size *1.5" gives
    // the value 3/2 with the mode Multiply.
    const QmSizeValue aValue = sizeValueOf(maCurToken.text);
    ReadNextToken();
    pNode->SetSizeParameter(aValue, eMode);
    Push(std::move(pNode));
}

void QmFormulaParser::ParseBrace()
{
    std::unique_ptr<QmBraceNode> pNode = std::make_unique<QmBraceNode>(maCurToken);
    QmNodePtr pLeft, pBody, pRight;
    // Both forms only record what went wrong, so that raising the error and giving up the parts
    // read so far happens in one place at the end.
    QmParseError eError = QmParseError::None;
    if (TokenIs(K::Left))
    {
        ReadNextToken();
        pNode->SetScaleMode(QmScaleMode::Height);
        // After "left" or "right" either kind of bracket is allowed, and the two need not match:
        // "left ] a right (" is accepted.
        if (TokenIn(G::LeftBraces | G::RightBraces))
        {
            pLeft = std::make_unique<QmMathSymbolNode>(maCurToken);
            ReadNextToken();
            ParseBracebody(true);
            pBody = Pop();
            if (TokenIs(K::Right))
            {
                ReadNextToken();
                if (TokenIn(G::LeftBraces | G::RightBraces))
                {
                    pRight = std::make_unique<QmMathSymbolNode>(maCurToken);
                    ReadNextToken();
                }
                else
                    eError = QmParseError::RightBraceExpected;
            }
            else
                eError = QmParseError::RightExpected;
        }
        else
            eError = QmParseError::LeftBraceExpected;
    }
    else
    {
        const K eClose = closingOf(maCurToken.kind);
        pLeft = std::make_unique<QmMathSymbolNode>(maCurToken);
        ReadNextToken();
        ParseBracebody(false);
        pBody = Pop();
        // Here the partner must be the exact one. In "(a]" the body ends at "]", which is not the
        // closing bracket for "(", and that gives a mismatch.
        if (eClose != K::Unknown && TokenIs(eClose))
        {
            pRight = std::make_unique<QmMathSymbolNode>(maCurToken);
            ReadNextToken();
        }
        else
            eError = QmParseError::BraceMismatch;
    }
    if (eError != QmParseError::None)
    {
        // The error is raised first, while the offending token is still current. On each path that
        // sets an error the right bracket has not been created yet, so only the left one and the
        // body are left to discard.
        RaiseParseError(eError);
        Discard(std::move(pLeft));
        Discard(std::move(pBody));
        return;
    }
    pNode->SetChildren(std::move(pLeft), std::move(pBody), std::move(pRight));
    Push(std::move(pNode));
}

void QmFormulaParser::ParseBracebody(bool bIsLeftRight)
{
    auto pBody = std::make_unique<QmBracebodyNode>(maCurToken);
    // Between "left" and "right" a bare closing bracket does not end the body; only the word
    // "right" does. In the plain form any closing bracket ends it, and ParseBrace checks whether
    // it is the proper one.
    auto atClose = [this, bIsLeftRight]
    { return bIsLeftRight ? TokenIs(K::Right) : TokenIn(G::RightBraces); };
    size_t n = 0;
    while (!TokenIs(K::End) && !atClose())
    {
        // A dividing line is a child of the body in its own right, so a body of two parts with one
        // line between them has three children. It needs no expression on either side.
        if (TokenIs(K::MiddleLine))
        {
            Push(std::make_unique<QmMathSymbolNode>(maCurToken));
            ReadNextToken();
            ++n;
            continue;
        }
        ParseAlign();
        ++n;
        if (!TokenIs(K::MiddleLine) && !atClose())
            RaiseParseError(bIsLeftRight ? QmParseError::RightExpected
                                         : QmParseError::RightBraceExpected);
    }
    // Error expressions raised in the loop are not counted: the last n nodes are the body.
    QmNodeArray aList(n);
    for (size_t i = n; i-- > 0;)
        aList[i] = Pop();
    pBody->SetChildren(std::move(aList));
    // The body follows the form of its brackets: height scaling is set only for the "left" and
    // "right" form.
    pBody->SetScaleMode(bIsLeftRight ? QmScaleMode::Height : QmScaleMode::None);
    Push(std::move(pBody));
}
