// The formula parser: formula text into a node tree by recursive descent, syntax errors as error
// nodes.
#pragma once

#include <node.hxx>
#include <token.hxx>

#include <rtl/ustring.hxx>

#include <memory>
#include <vector>

class CharClass;
struct ParseResult;

enum class QmParseError
{
    None = 0,
    // Codes 1, 6, 7 and 8 are reserved: nothing raises them, but 6 to 8 have message ids.
    Reserved1 = 1,
    UnexpectedCharacter = 2,
    UnexpectedToken = 3,
    FunctionExpected = 4,
    UnaryOperatorExpected = 5,
    Reserved6 = 6,
    Reserved7 = 7,
    Reserved8 = 8,
    PoundExpected = 9,
    ColorExpected = 10,
    LeftGroupExpected = 11,
    RightGroupExpected = 12,
    LeftBraceExpected = 13,
    RightBraceExpected = 14,
    BraceMismatch = 15,
    RightExpected = 16,
    FontExpected = 17,
    SizeExpected = 18,
    DoubleAlign = 19,
    DoubleSubSupscript = 20
};

// Resource id of the message of an error code (after the common prefix 20920).
sal_uInt16 QmParseErrorMessageId(QmParseError eCode);

struct QmErrorDesc
{
    QmParseError code;
    const QmNode* node; // the error's expression node; owned by the tree
    rtl::OUString text;
};

// Turns formula text into a node tree by recursive descent. Never fails: syntax errors become
// error nodes in the tree and entries in the error list.
class QmFormulaParser
{
public:
    QmFormulaParser();
    ~QmFormulaParser();
    QmFormulaParser(const QmFormulaParser&) = delete;
    QmFormulaParser& operator=(const QmFormulaParser&) = delete;

    // Parses a whole formula; the caller owns the returned table node.
    std::unique_ptr<QmTableNode> ParseFormula(const rtl::OUString& rText);

    const QmErrorDesc* StepToPreviousError();
    const QmErrorDesc* StepToNextError();
    const QmErrorDesc* ErrorAt(sal_Int32 nIndex) const;
    size_t ErrorCount() const { return maErrors.size(); }

    const rtl::OUString& GetText() const { return maBuffer; }
    bool IsImportSymbolNames() const { return mbImportSymNames; }
    void SetImportSymbolNames(bool b) { mbImportSymNames = b; }
    bool IsExportSymbolNames() const { return mbExportSymNames; }
    void SetExportSymbolNames(bool b) { mbExportSymNames = b; }
    // Whether blanks at the very end of the text count (the configuration's setting).
    void SetIgnoreSpacesRight(bool b) { mbIgnoreSpacesRight = b; }
    sal_uInt16 GetLanguage() const { return mnLang; }

    // Groups, brackets and operands nest at most this deep; deeper input becomes errors.
    static constexpr int MAX_NESTING = 200;
    // Fraction, brace and attribute chains deepen the tree without recursion in the parser;
    // the whole depth of the tree stays below this, so that every walk over it is safe on the
    // default stack, sanitizers included. Binary operator chains (a + b + ...) do not count:
    // the walks loop along them.
    static constexpr int MAX_TREE_DEPTH = 1600;

    // Tokenizer, reachable for tests: reads the next token into the current token.
    void ReadNextToken();
    const QmFormulaToken& CurrentToken() const { return maCurToken; }
    void SetBufferForTokenizing(const rtl::OUString& rText);

    void InsertText(const rtl::OUString& rText, sal_Int32 nPos);
    void ReplaceText(sal_Int32 nPos, sal_Int32 nLen, const rtl::OUString& rText);

private:
    void Push(QmNodePtr p) { maStack.push_back(std::move(p)); }
    QmNodePtr Pop();
    void Discard(QmNodePtr p)
    {
        if (p)
            maDiscarded.push_back(std::move(p));
    }

    void ParseTable();
    void ParseLine();
    void ParseAlign();
    void ParseExpression();
    void ParseRelation();
    void ParseSum();
    void ParseProduct();
    void ParsePower();
    void ParseSubSup(sal_uInt32 nActiveGroup);
    void ParseOpSubSup();
    void ParseTerm();
    void ParseEscape();
    void ParseOperator();
    void ParseOperatorSymbol();
    void ParseUnaryOperator();
    void ParseBlank();
    void ParseFunction();
    void ParseBinom();
    void ParseStack();
    void ParseMatrix();
    void ParseSpecial();
    void ParseGlyphSpecial();
    void ParseAttribute();
    void ParseFontAttribute();
    void ParseColor();
    void ParseFont();
    void ParseFontSize();
    void ParseBrace();
    void ParseBracebody(bool bIsLeftRight);
    void RaiseParseError(QmParseError eCode);
    void ParseGroup();
    void ParseAttributeChain();

    // Steps of ReadNextToken. SkipToTokenStart moves the scan index to where the next token
    // starts and returns that index; the Read... steps fill the current token from the text at
    // nStart and return the index after the token.
    sal_Int32 SkipToTokenStart(ParseResult& rRes);
    sal_Int32 ReadTokenAt(sal_Int32 nStart, const ParseResult& rRes);
    sal_Int32 ReadComparison(sal_Int32 nStart);
    // -1 when the character is none of the operator characters.
    sal_Int32 ReadOperatorChar(sal_Int32 nStart, sal_Int32 nEndPos);
    sal_Int32 ReadSpecialName(sal_Int32 nAfterPercent);
    sal_Unicode CharAt(sal_Int32 n) const { return n < maBuffer.getLength() ? maBuffer[n] : 0; }

    bool TokenIn(sal_uInt32 nGroups) const { return (maCurToken.groups & nGroups) != 0; }
    bool TokenIs(QmTokenKind e) const { return maCurToken.kind == e; }

    rtl::OUString maBuffer;
    QmFormulaToken maCurToken;
    std::vector<QmNodePtr> maStack;
    std::vector<QmErrorDesc> maErrors;
    // Parts dropped from the tree after an error; kept so that the error descriptions that
    // point into them stay valid until the next parse.
    std::vector<QmNodePtr> maDiscarded;
    sal_Int32 mnCurError = -1;
    sal_uInt16 mnLang = 0;
    sal_Int32 mnBufferIndex = 0;
    sal_Int32 mnTokenIndex = 0;
    sal_Int32 mnRow = 1;
    sal_Int32 mnColOff = 0;
    bool mbImportSymNames = false;
    bool mbExportSymNames = false;
    bool mbIgnoreSpacesRight = true;
    int mnDepth = 0;
    int mnChainDepth = 0;
    bool TreeTooDeep(int nExtra = 0) const
    {
        return mnDepth * 8 + mnChainDepth + nExtra > MAX_TREE_DEPTH;
    }
    const CharClass* mpCharClass = nullptr;
};
