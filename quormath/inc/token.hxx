// The tokens of the formula language and the keyword table.
#pragma once

#include <rtl/ustring.hxx>
#include <sal/types.h>

// Kinds of tokens of the formula language. The numbers are fixed: code tests ranges of them.
enum class QmTokenKind : sal_Int32
{
    // Zero marks the end of input, while a default QmFormulaToken holds Unknown (223), so a kind
    // that was zeroed and one that was never set differ.
    End = 0,
    LeftGroup = 1,
    RightGroup = 2,
    LeftParen = 3,
    RightParen = 4,
    LeftBracket = 5,
    RightBracket = 6,
    Plus = 7,
    Minus = 8,
    Multiply = 9,
    DivideBy = 10,
    Assign = 11,
    Pound = 12,
    Special = 13,
    Slash = 14,
    Backslash = 15,
    Blank = 16,
    SmallBlank = 17,
    // The script kinds fill 18 to 23 in pairs: the subscript is even and its superscript is one
    // higher, as with LeftSub 22 and LeftSup 23.
    RightSub = 18,
    RightSup = 19,
    CenterSub = 20,
    CenterSup = 21,
    LeftSub = 22,
    LeftSup = 23,
    Greater = 24,
    Less = 25,
    And = 26,
    Or = 27,
    Intersection = 28,
    Union = 29,
    Newline = 30,
    Binom = 31,
    From = 32,
    To = 33,
    Int = 34,
    Sum = 35,
    Oper = 36,
    Abs = 37,
    Sqrt = 38,
    Fact = 39,
    NRoot = 40,
    Over = 41,
    Times = 42,
    GreaterEqual = 43,
    LessEqual = 44,
    MuchGreater = 45,
    MuchLess = 46,
    DotsAxis = 47,
    DotsLow = 48,
    DotsVert = 49,
    DotsDiag = 50,
    DotsUp = 51,
    DotsDown = 52,
    Acute = 53,
    Bar = 54,
    Breve = 55,
    Check = 56,
    Circle = 57,
    Dot = 58,
    DDot = 59,
    DDDot = 60,
    Grave = 61,
    Hat = 62,
    Tilde = 63,
    Vec = 64,
    Underline = 65,
    Overline = 66,
    Overstrike = 67,
    Italic = 68,
    NoItalic = 69,
    Bold = 70,
    NoBold = 71,
    Phantom = 72,
    Font = 73,
    Size = 74,
    Color = 75,
    AlignLeft = 76,
    AlignCenter = 77,
    AlignRight = 78,
    Left = 79,
    Right = 80,
    // From LeftAngle to LeftFloor an opening bracket's number plus 8 gives its closing partner: 81
    // and 89, 86 and 94. LeftDoubleBracket (221) and RightDoubleBracket (222) lie outside this
    // scheme.
    LeftAngle = 81,
    LeftBrace = 82,
    LeftLine = 83,
    LeftDoubleLine = 84,
    LeftCeil = 85,
    LeftFloor = 86,
    None = 87,
    MiddleLine = 88,
    RightAngle = 89,
    RightBrace = 90,
    RightLine = 91,
    RightDoubleLine = 92,
    RightCeil = 93,
    RightFloor = 94,
    // Function names are spread over several runs, among them 95 to 98, 145 to 153 and 168 to 173,
    // so one range test does not cover them.
    Sin = 95,
    Cos = 96,
    Tan = 97,
    Cot = 98,
    Func = 99,
    Stack = 100,
    Matrix = 101,
    // The numbering has gaps: 102, 167, 202 and 210 name no kind. A number in the enum's span is
    // therefore not proof of a named kind.
    DoublePound = 103,
    Place = 104,
    Text = 105,
    Number = 106,
    Character = 107,
    Identifier = 108,
    NotEqual = 109,
    Equiv = 110,
    Def = 111,
    Prop = 112,
    Sim = 113,
    SimEq = 114,
    Approx = 115,
    Parallel = 116,
    Ortho = 117,
    In = 118,
    NotIn = 119,
    Subset = 120,
    SubsetEq = 121,
    Supset = 122,
    SupsetEq = 123,
    PlusMinus = 124,
    MinusPlus = 125,
    OPlus = 126,
    OMinus = 127,
    Div = 128,
    OTimes = 129,
    ODivide = 130,
    TransL = 131,
    TransR = 132,
    IInt = 133,
    IIInt = 134,
    LInt = 135,
    LLInt = 136,
    LLLInt = 137,
    Prod = 138,
    Coprod = 139,
    ForAll = 140,
    Exists = 141,
    Lim = 142,
    Nabla = 143,
    Toward = 144,
    Sinh = 145,
    Cosh = 146,
    Tanh = 147,
    Coth = 148,
    ArcSin = 149,
    ArcCos = 150,
    ArcTan = 151,
    Ln = 152,
    Log = 153,
    UOper = 154,
    BOper = 155,
    Black = 156,
    White = 157,
    Red = 158,
    Green = 159,
    Blue = 160,
    Cyan = 161,
    Magenta = 162,
    Yellow = 163,
    Fixed = 164,
    Sans = 165,
    Serif = 166,
    ArSinh = 168,
    ArCosh = 169,
    ArTanh = 170,
    ArCoth = 171,
    ArcCot = 172,
    Exp = 173,
    CDot = 174,
    ODot = 175,
    LessSlant = 176,
    GreaterSlant = 177,
    NSubset = 178,
    NSupset = 179,
    NSubsetEq = 180,
    NSupsetEq = 181,
    Partial = 182,
    Neg = 183,
    Ni = 184,
    BackEpsilon = 185,
    Aleph = 186,
    Im = 187,
    Re = 188,
    Wp = 189,
    EmptySet = 190,
    Infinity = 191,
    Escape = 192,
    LimSup = 193,
    LimInf = 194,
    NDivides = 195,
    DRArrow = 196,
    DLArrow = 197,
    DLRArrow = 198,
    Underbrace = 199,
    Overbrace = 200,
    Circ = 201,
    HBar = 203,
    LambdaBar = 204,
    LeftArrow = 205,
    RightArrow = 206,
    UpArrow = 207,
    DownArrow = 208,
    Divides = 209,
    SetN = 211,
    SetZ = 212,
    SetQ = 213,
    SetR = 214,
    SetC = 215,
    // The wide accents stand apart from the accents at 53 to 64; a range test over those does not
    // match 216 to 218.
    WideVec = 216,
    WideTilde = 217,
    WideHat = 218,
    WideSlash = 219,
    WideBackslash = 220,
    LeftDoubleBracket = 221,
    RightDoubleBracket = 222,
    Unknown = 223,
    MarkMZ23 = 224
};

// Grammatical classes of a token (a token may carry several).
namespace QmTokenGroup
{
// Each class is one bit, so classes are joined with | and tested with &. A token in Oper and Sum
// holds 0x5, which equals neither constant. QmTokenKind reuses some names with unrelated numbers:
// its Sum is 35, this one 0x4.
constexpr sal_uInt32 Oper = 0x00001;
constexpr sal_uInt32 Relation = 0x00002;
constexpr sal_uInt32 Sum = 0x00004;
constexpr sal_uInt32 Product = 0x00008;
constexpr sal_uInt32 UnOper = 0x00010;
constexpr sal_uInt32 Power = 0x00020;
constexpr sal_uInt32 Attribute = 0x00040;
constexpr sal_uInt32 Align = 0x00080;
constexpr sal_uInt32 Function = 0x00100;
constexpr sal_uInt32 Blank = 0x00200;
constexpr sal_uInt32 LeftBraces = 0x00400;
constexpr sal_uInt32 RightBraces = 0x00800;
constexpr sal_uInt32 Color = 0x01000;
constexpr sal_uInt32 Font = 0x02000;
constexpr sal_uInt32 Standalone = 0x04000;
constexpr sal_uInt32 Discarded = 0x08000;
// From here on the bits need more than 16 bits: in a sal_uInt16, 0x10004 would shrink to 0x0004
// and lose Limit.
constexpr sal_uInt32 Limit = 0x10000;
constexpr sal_uInt32 FontAttr = 0x20000;
} // namespace QmTokenGroup

struct QmFormulaToken
{
    rtl::OUString text;
    QmTokenKind kind = QmTokenKind::Unknown;
    sal_Unicode character = 0;
    sal_uInt32 groups = 0;
    sal_uInt16 level = 0;
    // The default 0 for row and column lies outside the positions QmGraphicWindow::FrameTokenAt
    // looks for, which count from 1.
    sal_uInt16 row = 0;
    sal_uInt16 column = 0;
};

struct QmKeywordEntry
{
    // Not owned by the entry, so the characters must outlive it; an empty keyword is reserved for
    // the terminator.
    const char* keyword;
    QmTokenKind kind;
    sal_Unicode character;
    sal_uInt32 groups;
    sal_uInt16 level;
};

// The static keyword table: 206 entries and a terminator with an empty keyword.
const QmKeywordEntry* QmKeywordTable();
// Leaves out the terminator: entries are 0 to 205 and the terminator is at index 206. Adding a
// keyword means raising this number too.
constexpr int QM_KEYWORD_COUNT = 206;

// The entry whose keyword equals the name ignoring ASCII case; none for an empty name.
const QmKeywordEntry* FindKeyword(const rtl::OUString& rName);

bool IsAsciiDigit(sal_Unicode c);
// True when every character is an ASCII digit or '.', with at most one '.'.
bool IsDecimalNumberText(const rtl::OUString& rText);
