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
constexpr sal_Int32 START_FLAGS = 0x400FF007;
constexpr sal_Int32 CONT_FLAGS = 0x100FF027;
constexpr sal_Int32 SPECIAL_START_FLAGS = 0x0003B003;

sal_uInt16 clamp16(sal_Int32 n)
{
    return sal_uInt16(std::clamp<sal_Int32>(n, 0, 0xFFFF));
}

const CharClass& englishCharClass()
{
    static const CharClass aCC(MsLangId::convertLanguageToLocale(MsLangId::LANGUAGE_ENGLISH_US));
    return aCC;
}

rtl::OUString errorMessage(QmParseError eCode)
{
    // The module's message texts; resource ids 20920 (prefix) and 20921 ff. name them.
    const char* p;
    switch (eCode)
    {
    case QmParseError::UnexpectedCharacter:
        p = "Unexpected character";
        break;
    case QmParseError::FunctionExpected:
        p = "Function expected";
        break;
    case QmParseError::UnaryOperatorExpected:
        p = "Unary operator expected";
        break;
    case QmParseError::PoundExpected:
        p = "'#' expected";
        break;
    case QmParseError::ColorExpected:
        p = "Color required";
        break;
    case QmParseError::LeftGroupExpected:
        p = "'{' expected";
        break;
    case QmParseError::RightGroupExpected:
        p = "'}' expected";
        break;
    case QmParseError::LeftBraceExpected:
        p = "'(' expected";
        break;
    case QmParseError::RightBraceExpected:
        p = "')' expected";
        break;
    case QmParseError::RightExpected:
        p = "'RIGHT' expected";
        break;
    default:
        p = "Unexpected token";
        break;
    }
    return rtl::OUString(u"Error: ") + rtl::OUString::createFromAscii(p);
}
} // namespace

sal_uInt16 QmParseErrorMessageId(QmParseError eCode)
{
    switch (int(eCode))
    {
    case 2:
        return 20922;
    case 4:
        return 20927;
    case 5:
        return 20928;
    case 6:
        return 20929;
    case 7:
        return 20930;
    case 8:
        return 20931;
    case 9:
        return 20932;
    case 10:
        return 20933;
    case 11:
        return 20923;
    case 12:
        return 20924;
    case 13:
        return 20925;
    case 14:
        return 20926;
    case 16:
        return 20936;
    default:
        return 20921;
    }
}

QmFormulaParser::QmFormulaParser() : mnLang(MsLangId::getSystemUILanguage()) {}

QmFormulaParser::~QmFormulaParser() = default;

QmNodePtr QmFormulaParser::Pop()
{
    if (maStack.empty())
        return nullptr;
    QmNodePtr p = std::move(maStack.back());
    maStack.pop_back();
    return p;
}

void QmFormulaParser::SetBufferForTokenizing(const rtl::OUString& rText)
{
    maBuffer = rText;
    mnBufferIndex = mnTokenIndex = 0;
    mnRow = 1;
    mnColOff = 0;
    // The classification of the system locale, shared by the module.
    mpCharClass = &QvtSysLocale().GetCharClass();
}

void QmFormulaParser::InsertText(const rtl::OUString& rText, sal_Int32 nPos)
{
    rtl::OUStringBuffer aBuf(maBuffer);
    aBuf.insert(nPos, rText);
    maBuffer = aBuf.makeStringAndClear();
    mnBufferIndex += rText.getLength();
    mnTokenIndex += rText.getLength();
}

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

void QmFormulaParser::ReadNextToken()
{
    const CharClass& rCC = *mpCharClass;
    const sal_Int32 nEnd = maBuffer.getLength();
    const sal_Unicode* p = maBuffer.getStr();
    ParseResult aRes;
    sal_Int32 nRealStart;
    for (;;)
    {
        while (mnBufferIndex < nEnd &&
               rCC.getType(maBuffer, mnBufferIndex) == UnicodeType::SPACE_SEPARATOR)
            ++mnBufferIndex;
        const sal_Unicode cFirst = mnBufferIndex < nEnd ? p[mnBufferIndex] : 0;
        aRes = rCC.parseAnyToken(maBuffer, mnBufferIndex, START_FLAGS, rtl::OUString(), CONT_FLAGS,
                                 rtl::OUString());
        if ((aRes.TokenType & KParseType::IDENTNAME) && IsAsciiDigit(cFirst))
        {
            // A digit followed by letters is one number, whatever the user's locale.
            ParseResult aNum = englishCharClass().parsePredefinedToken(
                KParseType::ASC_NUMBER, maBuffer, mnBufferIndex, KParseTokens::ASC_DIGIT,
                rtl::OUString(), KParseTokens::ASC_DIGIT | KParseTokens::ASC_DOT, rtl::OUString());
            if (aNum.TokenType & KParseType::ASC_NUMBER)
                aRes.TokenType = aNum.TokenType;
        }
        nRealStart = mnBufferIndex + aRes.LeadingWhiteSpace;
        mnBufferIndex = nRealStart;
        if (aRes.TokenType == 0 && nRealStart < nEnd && p[nRealStart] == '\n')
        {
            ++mnRow;
            mnColOff = mnBufferIndex = nRealStart + 1;
            continue;
        }
        if ((aRes.TokenType & KParseType::ONE_SINGLE_CHAR) && nRealStart + 1 < nEnd &&
            p[nRealStart] == '%' && p[nRealStart + 1] == '%')
        {
            mnBufferIndex = nRealStart + 2;
            while (mnBufferIndex < nEnd && p[mnBufferIndex] != '\n')
                ++mnBufferIndex;
            continue;
        }
        break;
    }

    mnTokenIndex = mnBufferIndex;
    QmFormulaToken& t = maCurToken;
    t.row = clamp16(mnRow);
    t.column = clamp16(nRealStart - mnColOff + 1);
    sal_Int32 nEndPos = aRes.EndPos;
    auto set = [&t](K eKind, sal_Unicode c, sal_uInt32 nGroups, sal_uInt16 nLevel,
                    const rtl::OUString& rText)
    {
        t.kind = eKind;
        t.character = c;
        t.groups = nGroups;
        t.level = nLevel;
        t.text = rText;
    };

    if (nRealStart >= nEnd)
    {
        set(K::End, 0, 0, 0, rtl::OUString());
        return;
    }
    const sal_Unicode c0 = p[nRealStart];
    const sal_Unicode c1 = nRealStart + 1 < nEnd ? p[nRealStart + 1] : 0;
    const sal_Unicode c2 = nRealStart + 2 < nEnd ? p[nRealStart + 2] : 0;
    bool bHandled = true;
    if (aRes.TokenType & (KParseType::ASC_NUMBER | KParseType::UNI_NUMBER))
        set(K::Number, 0, 0, 5, maBuffer.copy(nRealStart, nEndPos - nRealStart));
    else if (aRes.TokenType & KParseType::DOUBLE_QUOTE_STRING)
    {
        set(K::Text, 0, 0, 5, aRes.DequotedNameOrString);
        t.column = clamp16(nRealStart - mnColOff + 2);
    }
    else if (aRes.TokenType & KParseType::IDENTNAME)
    {
        rtl::OUString aName = maBuffer.copy(nRealStart, nEndPos - nRealStart);
        if (const QmKeywordEntry* pKey = FindKeyword(aName))
            set(pKey->kind, pKey->character, pKey->groups, pKey->level,
                rtl::OUString::createFromAscii(pKey->keyword));
        else
            set(K::Identifier, 0, 0, 5, aName);
    }
    else if (aRes.TokenType == 0 && c0 == '_')
    {
        set(K::RightSub, 0, G::Power, 0, rtl::OUString(u"_"));
        nEndPos = nRealStart + 1;
    }
    else if ((aRes.TokenType & KParseType::BOOLEAN) && nEndPos - nRealStart <= 2 &&
             (c0 == '<' || c0 == '>'))
    {
        if (c0 == '<')
        {
            if (c1 == '<')
                set(K::MuchLess, 0x226A, G::Relation, 0, rtl::OUString(u"<<"));
            else if (c1 == '=')
                set(K::LessEqual, 0x2264, G::Relation, 0, rtl::OUString(u"<="));
            else if (c1 == '>')
                set(K::NotEqual, 0x2260, G::Relation, 0, rtl::OUString(u"<>"));
            if (c1 == '<' || c1 == '=' || c1 == '>')
                nEndPos = nRealStart + 2;
            else if (c1 == '?' && c2 == '>')
            {
                set(K::Place, 0xE0AA, 0, 5, rtl::OUString(u"<?>"));
                nEndPos = nRealStart + 3;
            }
            else
            {
                set(K::Less, 0xE084, G::Relation, 0, rtl::OUString(u"<"));
                nEndPos = nRealStart + 1;
            }
        }
        else if (c1 == '=')
        {
            set(K::GreaterEqual, 0x2265, G::Relation, 0, rtl::OUString(u">="));
            nEndPos = nRealStart + 2;
        }
        else if (c1 == '>')
        {
            set(K::MuchGreater, 0x226B, G::Relation, 0, rtl::OUString(u">>"));
            nEndPos = nRealStart + 2;
        }
        else
        {
            set(K::Greater, 0xE085, G::Relation, 0, rtl::OUString(u">"));
            nEndPos = nRealStart + 1;
        }
    }
    else if ((aRes.TokenType & KParseType::ONE_SINGLE_CHAR) && nEndPos - nRealStart == 1)
    {
        const rtl::OUString aOne(c0);
        switch (c0)
        {
        case '#':
            if (c1 == '#')
            {
                set(K::DoublePound, 0, 0, 0, rtl::OUString(u"##"));
                nEndPos = nRealStart + 2;
            }
            else
                set(K::Pound, 0, 0, 0, aOne);
            break;
        case '%':
        {
            set(K::Text, 0, 0, 5, rtl::OUString());
            ParseResult aName = rCC.parseAnyToken(maBuffer, nEndPos, SPECIAL_START_FLAGS,
                                                  rtl::OUString(), CONT_FLAGS, rtl::OUString());
            t.column = clamp16(nEndPos + aName.LeadingWhiteSpace - mnColOff + 1);
            if (aName.TokenType & KParseType::IDENTNAME)
            {
                const sal_Int32 nNameStart = nEndPos + aName.LeadingWhiteSpace;
                t.kind = K::Special;
                t.text = maBuffer.copy(nNameStart, aName.EndPos - nNameStart);
                nEndPos = aName.EndPos > nEndPos ? aName.EndPos : nEndPos + 1;
            }
            break;
        }
        case '&':
            set(K::And, 0x2227, G::Product, 0, aOne);
            break;
        case '(':
            set(K::LeftParen, 0xE09E, G::LeftBraces, 5, aOne);
            break;
        case ')':
            set(K::RightParen, 0xE09F, G::RightBraces, 0, aOne);
            break;
        case '*':
            set(K::Multiply, 0x2217, G::Product, 0, aOne);
            break;
        case '+':
            if (c1 == '-')
            {
                set(K::PlusMinus, 0x00B1, G::Sum | G::UnOper, 5, rtl::OUString(u"+-"));
                nEndPos = nRealStart + 2;
            }
            else
                set(K::Plus, 0xE083, G::Sum | G::UnOper, 5, aOne);
            break;
        case '-':
            if (c1 == '+')
            {
                set(K::MinusPlus, 0x2213, G::Sum | G::UnOper, 5, rtl::OUString(u"-+"));
                nEndPos = nRealStart + 2;
            }
            else
                set(K::Minus, 0x2212, G::Sum | G::UnOper, 5, aOne);
            break;
        case '.':
        {
            sal_Int32 n = nRealStart;
            while (n + 1 < nEnd && (p[n + 1] == '.' || IsAsciiDigit(p[n + 1])))
                ++n;
            // The index ends after the last character of the number.
            nEndPos = n + 1;
            set(K::Number, 0, 0, 5, maBuffer.copy(nRealStart, nEndPos - nRealStart));
            break;
        }
        case '/':
            set(K::DivideBy, 0x002F, G::Product, 0, aOne);
            break;
        case '=':
            set(K::Assign, 0x003D, G::Relation, 0, aOne);
            break;
        case '[':
            set(K::LeftBracket, 0x005B, G::LeftBraces, 5, aOne);
            break;
        case '\\':
            set(K::Escape, 0, 0, 5, aOne);
            break;
        case ']':
            set(K::RightBracket, 0x005D, G::RightBraces, 0, aOne);
            break;
        case '^':
            set(K::RightSup, 0, G::Power, 0, aOne);
            break;
        case '`':
            set(K::SmallBlank, 0, G::Blank, 5, aOne);
            break;
        case '{':
            set(K::LeftGroup, 0x007B, 0, 5, aOne);
            break;
        case '|':
            set(K::Or, 0x2228, G::Sum, 0, aOne);
            break;
        case '}':
            set(K::RightGroup, 0x007D, 0, 0, aOne);
            break;
        case '~':
            set(K::Blank, 0, G::Blank, 5, aOne);
            break;
        default:
            bHandled = false;
            break;
        }
    }
    else
        bHandled = false;

    if (!bHandled)
    {
        // Anything else is a character of its own; a surrogate pair stays whole.
        sal_Int32 nLen = (c0 >= 0xD800 && c0 <= 0xDBFF && c1 >= 0xDC00 && c1 <= 0xDFFF) ? 2 : 1;
        set(K::Character, 0, 0, 5, maBuffer.copy(nRealStart, nLen));
        nEndPos = nRealStart + nLen;
    }
    mnBufferIndex = std::max(nEndPos, nRealStart + 1);
}

// ---- grammar ------------------------------------------------------------------------------

namespace
{
QmStructureNode* asStructure(QmNode* p)
{
    return p && !p->IsVisibleNode() ? static_cast<QmStructureNode*>(p) : nullptr;
}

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
    int nAdded = 0;
    explicit ChainGuard(int& r) : rDepth(r) {}
    void add(int n)
    {
        rDepth += n;
        nAdded += n;
    }
    ~ChainGuard() { rDepth -= nAdded; }
};

// Nesting guard of the recursive grammar.
struct DepthGuard
{
    int& rDepth;
    explicit DepthGuard(int& r) : rDepth(r) { ++rDepth; }
    ~DepthGuard() { --rDepth; }
};
} // namespace

std::unique_ptr<QmTableNode> QmFormulaParser::ParseFormula(const rtl::OUString& rText)
{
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
    mnCurError = -1;
    maErrors.clear();
    maStack.clear();
    maDiscarded.clear();
    mnDepth = 0;
    mnChainDepth = 0;
    mnLang = MsLangId::getSystemUILanguage();

    ReadNextToken();
    ParseTable();
    QmNodePtr p = Pop();
    while (!maStack.empty())
        Discard(Pop());
    return std::unique_ptr<QmTableNode>(static_cast<QmTableNode*>(p.release()));
}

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
    if (mnCurError < sal_Int32(maErrors.size()) - 1)
        ++mnCurError;
    return &maErrors[size_t(mnCurError)];
}

const QmErrorDesc* QmFormulaParser::ErrorAt(sal_Int32 nIndex) const
{
    if (nIndex >= 0 && size_t(nIndex) < maErrors.size())
        return &maErrors[size_t(nIndex)];
    if (mnCurError >= 0 && size_t(mnCurError) < maErrors.size())
        return &maErrors[size_t(mnCurError)];
    return nullptr;
}

void QmFormulaParser::RaiseParseError(QmParseError eCode)
{
    auto pExpr = std::make_unique<QmExpressionNode>(maCurToken);
    pExpr->SetChild(0, std::make_unique<QmErrorNode>(maCurToken));
    maErrors.push_back({eCode, pExpr.get(), errorMessage(eCode)});
    Push(std::move(pExpr));
    ReadNextToken();
}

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
    maStack.clear();
    auto pTable = std::make_unique<QmTableNode>(maCurToken);
    pTable->SetChildren(std::move(aList));
    Push(std::move(pTable));
}

void QmFormulaParser::ParseLine()
{
    QmNodeArray aList;
    if (!TokenIs(K::End) && !TokenIs(K::Newline))
    {
        ParseAlign();
        aList.push_back(Pop());
    }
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

void QmFormulaParser::ParseRelation()
{
    ParseSum();
    ChainGuard aChain(mnChainDepth);
    while (TokenIn(G::Relation))
    {
        if (TreeTooDeep(1))
        {
            RaiseParseError(QmParseError::UnexpectedCharacter);
            break;
        }
        aChain.add(1);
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

void QmFormulaParser::ParseSum()
{
    ParseProduct();
    ChainGuard aChain(mnChainDepth);
    while (TokenIn(G::Sum))
    {
        if (TreeTooDeep(1))
        {
            RaiseParseError(QmParseError::UnexpectedCharacter);
            break;
        }
        aChain.add(1);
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

void QmFormulaParser::ParseProduct()
{
    ParsePower();
    ChainGuard aChain(mnChainDepth);
    while (TokenIn(G::Product))
    {
        if (TreeTooDeep(1))
        {
            RaiseParseError(QmParseError::UnexpectedCharacter);
            break;
        }
        aChain.add(1);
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
        ParsePower();
        QmNodePtr pRight = Pop();
        if (bDiagonal)
            pNode->SetChildren(std::move(pLeft), std::move(pRight), std::move(pOper));
        else
            pNode->SetChildren(std::move(pLeft), std::move(pOper), std::move(pRight));
        Push(std::move(pNode));
    }
}

void QmFormulaParser::ParsePower()
{
    ParseTerm();
    ParseSubSup(G::Power);
}

void QmFormulaParser::ParseOpSubSup()
{
    Push(std::make_unique<QmMathSymbolNode>(maCurToken));
    ReadNextToken();
    if (TokenIn(G::Power))
        ParseSubSup(G::Power);
}

void QmFormulaParser::ParseSubSup(sal_uInt32 nActiveGroup)
{
    if (!TokenIn(nActiveGroup))
        return;
    auto pNode = std::make_unique<QmSubSupNode>(maCurToken);
    pNode->SetUseLimits(nActiveGroup == G::Limit);
    pNode->SetChild(0, Pop());
    while (TokenIn(nActiveGroup))
    {
        const K eKind = maCurToken.kind;
        ReadNextToken();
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
    DepthGuard aGuard(mnDepth);
    if (mnDepth > MaxNesting || TreeTooDeep())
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
        ReadNextToken();
        if (TokenIs(K::RightGroup))
        {
            Push(std::make_unique<QmExpressionNode>(maCurToken));
            ReadNextToken();
        }
        else
        {
            ParseAlign();
            if (TokenIs(K::RightGroup))
                ReadNextToken();
            else
                RaiseParseError(QmParseError::RightGroupExpected);
        }
        return;
    case K::Left:
        ParseBrace();
        return;
    case K::Blank:
    case K::SmallBlank:
        ParseBlank();
        return;
    case K::Text:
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
    else if (TokenIn(G::Function))
        ParseFunction();
    else
        RaiseParseError(QmParseError::UnexpectedCharacter);
}

void QmFormulaParser::ParseEscape()
{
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

void QmFormulaParser::ParseOperator()
{
    if (!TokenIn(G::Oper))
        return;
    auto pNode = std::make_unique<QmOperNode>(maCurToken);
    ParseOperatorSymbol();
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
        maCurToken.text = TokenIs(K::Lim)      ? rtl::OUString(u"lim")
                          : TokenIs(K::LimSup) ? rtl::OUString(u"lim sup")
                                               : rtl::OUString(u"lim inf");
        p = std::make_unique<QmTextNode>(maCurToken, FNT_TEXT);
        break;
    case K::Oper:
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
    QmFormulaToken aNodeToken = maCurToken;
    const K eKind = maCurToken.kind;
    const bool bPostfix = eKind == K::Fact;
    QmNodePtr pOper, pIndex;
    switch (eKind)
    {
    case K::Abs:
    case K::Sqrt:
        ReadNextToken();
        break;
    case K::NRoot:
        ReadNextToken();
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
    ParsePower();
    QmNodePtr pArg = Pop();
    if (eKind == K::Abs)
    {
        auto pNode = std::make_unique<QmBraceNode>(aNodeToken);
        pNode->SetScaleMode(QmScaleMode::Height);
        aNodeToken.kind = K::Abs;
        aNodeToken.character = 0x2223;
        pNode->SetChildren(std::make_unique<QmMathSymbolNode>(aNodeToken), std::move(pArg),
                           std::make_unique<QmMathSymbolNode>(aNodeToken));
        Push(std::move(pNode));
    }
    else if (eKind == K::Sqrt || eKind == K::NRoot)
    {
        auto pNode = std::make_unique<QmRootNode>(aNodeToken);
        pNode->SetChildren(std::move(pIndex), std::make_unique<QmRootSymbolNode>(aNodeToken),
                           std::move(pArg));
        Push(std::move(pNode));
    }
    else
    {
        auto pNode = std::make_unique<QmUnHorNode>(aNodeToken);
        if (bPostfix)
            pNode->SetChildren(std::move(pArg), std::move(pOper));
        else
            pNode->SetChildren(std::move(pOper), std::move(pArg));
        Push(std::move(pNode));
    }
}

void QmFormulaParser::ParseBlank()
{
    auto pBlank = std::make_unique<QmBlankNode>(maCurToken);
    while (TokenIn(G::Blank))
    {
        pBlank->AddBlank(maCurToken);
        ReadNextToken();
    }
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
    ParseSum();
    ParseSum();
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
    if (!TokenIs(K::LeftGroup))
    {
        RaiseParseError(QmParseError::LeftGroupExpected);
        return;
    }
    size_t n = 0;
    do
    {
        ReadNextToken();
        ParseAlign();
        ++n;
    } while (TokenIs(K::Pound));
    QmNodeArray aList(n);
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
    if (mbImportSymNames)
        aNewName = QmSymbolNames::UiName(maCurToken.text);
    else if (mbExportSymNames)
        aNewName = QmSymbolNames::ExportName(maCurToken.text);
    if (!aNewName.isEmpty() && aNewName != maCurToken.text)
    {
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
    if (eMode != QmSizeMode::Absolute)
    {
        ReadNextToken();
        if (!TokenIs(K::Number))
        {
            RaiseParseError(QmParseError::SizeExpected);
            return;
        }
    }
    QmSizeValue aValue;
    const rtl::OUString& rText = maCurToken.text;
    if (IsDecimalNumberText(rText))
    {
        // Exact decimal fraction of the digits; long inputs are cut to keep within range.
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
        if (nNum != 0)
        {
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
        }
    }
    ReadNextToken();
    pNode->SetSizeParameter(aValue, eMode);
    Push(std::move(pNode));
}

void QmFormulaParser::ParseBrace()
{
    std::unique_ptr<QmBraceNode> pNode = std::make_unique<QmBraceNode>(maCurToken);
    QmNodePtr pLeft, pBody, pRight;
    QmParseError eError = QmParseError::None;
    if (TokenIs(K::Left))
    {
        ReadNextToken();
        pNode->SetScaleMode(QmScaleMode::Height);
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
    auto atClose = [this, bIsLeftRight]
    { return bIsLeftRight ? TokenIs(K::Right) : TokenIn(G::RightBraces); };
    size_t n = 0;
    while (!TokenIs(K::End) && !atClose())
    {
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
    pBody->SetScaleMode(bIsLeftRight ? QmScaleMode::Height : QmScaleMode::None);
    Push(std::move(pBody));
}
