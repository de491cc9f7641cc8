// The report engine's formula parser and its opcode mapper: a report formula's text (the part
// after "rpt:") as a sequence of tokens and tokens as text again, and the names of the operators
// and functions each opcode stands for. The evaluator reads the same tokens, so what parses here
// is exactly what a report run reads; the formula dialog checks a formula with it before it is
// stored.
#pragma once

#include <rtl/ustring.hxx>

#include <vector>

namespace rptui
{

/** Nesting beyond this is refused, so a crafted formula cannot exhaust the stack. */
constexpr int MAX_FORMULA_NESTING = 100;

enum class FormulaOpCode : sal_Int32
{
    /** A value: a number, a text or a [reference]; the token's data says which. */
    Push,
    Open,
    Close,
    Separator,
    Add,
    /** Subtraction, or the sign when no operand stands before it. */
    Subtract,
    Multiply,
    Divide,
    Concat,
    Equal,
    NotEqual,
    Less,
    Greater,
    LessEqual,
    GreaterEqual,
    And,
    Or,
    Not,
    If,
    True,
    False,
    Today,
    Now,
    PageNumber,
    PageCount,
    /** A name the engine has no function for; the token carries the name as written. */
    Unknown,
};

/** The groups of opcodes the mapper lists, as bits. */
enum FormulaMapGroup : sal_Int32
{
    MAP_SEPARATORS = 1,
    MAP_UNARY_OPERATORS = 2,
    MAP_BINARY_OPERATORS = 4,
    MAP_FUNCTIONS = 8,
    MAP_ALL = MAP_SEPARATORS | MAP_UNARY_OPERATORS | MAP_BINARY_OPERATORS | MAP_FUNCTIONS,
};

struct FormulaToken
{
    enum DataKind
    {
        NoData,
        NumberData,
        TextData,
        /** A field or function of the report: sText is the name between the brackets. */
        ReferenceData,
        /** The name of an Unknown token, as written. */
        NameData,
    };
    FormulaOpCode eOpCode = FormulaOpCode::Unknown;
    DataKind eData = NoData;
    double fNumber = 0;
    rtl::OUString sText;
    /** Where the token starts in the formula text (0-based); -1 for a token made elsewhere. */
    sal_Int32 nPosition = -1;

    /** Same meaning; positions are not compared. */
    bool sameAs(const FormulaToken& r) const
    {
        return eOpCode == r.eOpCode && eData == r.eData && fNumber == r.fNumber && sText == r.sText;
    }
};

struct FormulaParseError
{
    /** What is wrong and where: "... at position N", N counted from 1. */
    rtl::OUString sMessage;
    /** The 0-based position in the formula text the message names. */
    sal_Int32 nPosition = 0;
};

struct FormulaOpCodeMapEntry
{
    rtl::OUString sName;
    FormulaOpCode eOpCode;
};

class FormulaOpCodeMapper
{
public:
    /** The token of each name, in order: an operator symbol or a function name (any case) its
        opcode, any other name an Unknown token carrying the name. */
    std::vector<FormulaToken> getMappings(const std::vector<rtl::OUString>& rNames) const;
    /** The names and opcodes of the groups asked for (bits of FormulaMapGroup), in the order
        the engine lists them. */
    std::vector<FormulaOpCodeMapEntry> getAvailableMappings(sal_Int32 nGroups) const;
    /** The symbol or function name of the opcode; empty for Push and Unknown. */
    static rtl::OUString getName(FormulaOpCode eOpCode);
    static FormulaOpCode getOpCodeUnknown() { return FormulaOpCode::Unknown; }
};

class FormulaParser
{
public:
    /** The tokens of rFormula. False, with rError, when the formula does not parse: a
        character the language has not, a text without its closing quote, a reference without
        its "]", a bad number, an unknown function, a missing operand, operator or bracket,
        the wrong number of arguments, or nesting beyond MAX_FORMULA_NESTING. */
    bool parseFormula(const rtl::OUString& rFormula, std::vector<FormulaToken>& rTokens,
                      FormulaParseError& rError) const;
    /** The text of the tokens: binary operators between blanks, arguments separated by ";"
        alone, numbers in their shortest exact form, texts quoted with inner quotes doubled. */
    rtl::OUString printFormula(const std::vector<FormulaToken>& rTokens) const;
    const FormulaOpCodeMapper& getFormulaOpCodeMapper() const { return m_aMapper; }

private:
    FormulaOpCodeMapper m_aMapper;
};

} // namespace rptui
