// MathML import: libxml2's SAX parser feeds a stack of element contexts; each element leaves its
// nodes on one node stack, and each closing element combines the nodes its children left above
// its mark.
#include <mathml.hxx>
#include <parse.hxx>

#include <storagekit/packagexml.hxx>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <rtl/ustrbuf.hxx>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace
{
// Compared with the namespace of elements and attributes alike; those without any namespace are
// accepted too.
constexpr std::string_view MATHML_NS = "http://www.w3.org/1998/Math/MathML";

// What an open element means to the import. It decides which children are let in (ChildContext),
// which attributes are read (Start) and how the children's nodes are combined (End). Several
// element names may share one value, as math, semantics and mrow share Row.
enum class Ctx
{
    Doc,
    Row,
    Style,
    Error,
    Phantom,
    Padded,
    Frac,
    Sqrt,
    Root,
    Sub,
    Sup,
    Under,
    Over,
    SubSup,
    UnderOver,
    MultiScripts,
    Table,
    TableRow,
    TableCell,
    Action,
    Fenced,
    AlignGroup,
    Annotation,
    Identifier,
    Number,
    Operator,
    Text,
    Space,
    String,
    None,
    Prescripts
};

QmTokenKind Kind(int n)
{
    return static_cast<QmTokenKind>(n);
}

QmFormulaToken MakeToken(int nKind, sal_uInt16 nLevel, sal_Unicode c = 0,
                         const rtl::OUString& rText = rtl::OUString())
{
    QmFormulaToken t;
    t.kind = Kind(nKind);
    t.level = nLevel;
    t.character = c;
    t.text = rText;
    return t;
}

// Style attributes of one element. 255 means "not given" for bold and italic, where 0 and 1 are
// real values; a size of 0 and empty strings mean the same for the others.
struct StyleAttributes
{
    sal_uInt8 bold = 255;
    sal_uInt8 italic = 255;
    double fontSize = 0;
    rtl::OUString family;
    rtl::OUString color;
    // When false, ApplyStyle leaves the node alone without looking at the other fields.
    bool fontNodeNeeded = false;
};

// State of one open element, pushed by Start and taken off again by End.
struct Context
{
    Ctx kind = Ctx::Row;
    // Height of the node stack when the element began. What lies above it was left by the
    // element's children, so a step that combines children may pop down to the mark and no
    // further.
    size_t mark = 0;
    StyleAttributes style;
    bool stretchy = false;
    bool quorEncoding = false;
    // Set on the mmultiscripts context once the right scripts have been paired, so that End pairs
    // what is left as left scripts.
    bool prescriptsSeen = false;
    // Read for munder and mover, where having any attribute selects an accent instead of a limit.
    int attributeCount = 0;
    // The brackets of an mfenced that names none; Start overwrites them from the open and close
    // attributes.
    sal_Unicode open = '(';
    sal_Unicode close = ')';
    rtl::OUString text;
    bool leaf = false; // elements inside are skipped
};

// Takes the length because the parser hands out pieces of its buffer that do not end in a zero
// byte.
rtl::OUString FromUtf8(const xmlChar* p, int n)
{
    return rtl::OUString(reinterpret_cast<const char*>(p), n, RTL_TEXTENCODING_UTF8);
}

// The Height mode stems from stretchy="true" on an mo element; RowStep takes such an operator at
// the edge of a row for a bracket.
bool IsStretchyOperator(const QmNode* p)
{
    return p && p->GetType() == QmNodeKind::MathSymbol && p->GetScaleMode() == QmScaleMode::Height;
}

// Builds the formula tree bottom up from parser events. Start pushes a context, Chars fills its
// text, and End takes it off and replaces the nodes above its mark by a combined one. At the end
// of the root element the stack holds a single table node, which QmImportMathML takes as the
// result.
class Importer
{
public:
    std::vector<QmNodePtr> maStack;
    std::vector<Context> maContexts;
    // Zero while elements are being read. An element without a context sets it to 1, every element
    // inside adds one and every end tag takes one off, so reading resumes right after the skipped
    // element closes.
    int mnSkip = 0; // depth inside an element that has no context
    bool mbRelativeSize = false;
    rtl::OUStringBuffer maAnnotation;
    // The first error is kept; later ones are mostly consequences of it, so each writer checks for
    // an empty string first.
    rtl::OUString maError;
    // Kept apart from the parser's verdict, because a document nested too deeply may still be well
    // formed.
    bool mbTooDeep = false;

    // Gives null on an empty stack instead of failing, so elements with too few children build
    // nodes with empty slots.
    QmNodePtr Pop()
    {
        if (maStack.empty())
            return nullptr;
        QmNodePtr p = std::move(maStack.back());
        maStack.pop_back();
        return p;
    }
    // Gives 0 when the stack has fallen below the mark; the plain subtraction would wrap around to
    // a huge count.
    size_t Children(const Context& c) const
    {
        return maStack.size() > c.mark ? maStack.size() - c.mark : 0;
    }

    void Start(const xmlChar* pLocal, const xmlChar* pUri, int nAttrs, const xmlChar** pAttrs);
    void End();
    void Chars(const xmlChar* p, int n);

private:
    bool ChildContext(const Context* pParent, std::string_view aName, Ctx& rKind);
    void ReadStyle(StyleAttributes& rStyle, int nAttrs, const xmlChar** pAttrs);
    void ApplyStyle(const StyleAttributes& rStyle);
    void RowStep(const Context& c);
    // For elements whose contents form an implied row: two or more nodes become one, while a
    // single node stays as it is rather than getting a row around it.
    void Wrap(const Context& c)
    {
        const size_t k = Children(c);
        if (k != 0 && k != 1)
            RowStep(c);
    }
    void ScriptStep(int nKind, sal_uInt16 nSlot);
    void TwoScriptStep(int nKind, sal_uInt16 nFirst, sal_uInt16 nSecond);
    void AccentStep(bool bUnder);
    void PostscriptStep(Context& c);
    void PrescriptStep(const Context& c);
    void ScriptPairs(const Context& c, int nKind, sal_uInt16 nSub, sal_uInt16 nSup,
                     bool (*bKeep)(const QmNode*));
    void TableStep(const Context& c);
    void FencedStep(const Context& c);
    void IdentifierStep(Context& c);
    void PushText(int nKind, sal_uInt16 nFont, const rtl::OUString& rText)
    {
        maStack.push_back(std::make_unique<QmTextNode>(MakeToken(nKind, 5, 0, rText), nFont));
    }
};

// Looks up elements that contain other elements. On a miss r stays unchanged and false is
// returned, so ChildContext can try this table and the one for tokens in turn.
bool LayoutElement(std::string_view n, Ctx& r)
{
    static const struct
    {
        std::string_view name;
        Ctx kind = Ctx::Row;
    } aMap[] = {{"semantics", Ctx::Row},
                {"math", Ctx::Row},
                {"mstyle", Ctx::Style},
                {"merror", Ctx::Error},
                {"mphantom", Ctx::Phantom},
                {"mrow", Ctx::Row},
                {"mfrac", Ctx::Frac},
                {"msqrt", Ctx::Sqrt},
                {"mroot", Ctx::Root},
                {"msub", Ctx::Sub},
                {"msup", Ctx::Sup},
                {"msubsup", Ctx::SubSup},
                {"mmultiscripts", Ctx::MultiScripts},
                {"munder", Ctx::Under},
                {"mover", Ctx::Over},
                {"munderover", Ctx::UnderOver},
                {"mtable", Ctx::Table},
                {"maction", Ctx::Action},
                {"mfenced", Ctx::Fenced},
                {"mpadded", Ctx::Padded}};
    for (const auto& e : aMap)
        if (e.name == n)
        {
            r = e.kind;
            return true;
        }
    return false;
}

// Counterpart of LayoutElement for elements that carry text or stand for a single node.
bool TokenElement(std::string_view n, Ctx& r)
{
    static const struct
    {
        std::string_view name;
        Ctx kind = Ctx::Row;
    } aMap[] = {{"annotation", Ctx::Annotation},
                {"mi", Ctx::Identifier},
                {"mn", Ctx::Number},
                {"mo", Ctx::Operator},
                {"mtext", Ctx::Text},
                {"mspace", Ctx::Space},
                {"ms", Ctx::String},
                {"maligngroup", Ctx::AlignGroup}};
    for (const auto& e : aMap)
        if (e.name == n)
        {
            r = e.kind;
            return true;
        }
    return false;
}

// Decides whether an element is read in its parent's context and as what. On false, Start skips
// the element with everything inside it.
bool Importer::ChildContext(const Context* pParent, std::string_view aName, Ctx& rKind)
{
    // The outermost element becomes the Doc context whatever its name is; its name is not checked
    // here.
    if (!pParent)
    {
        rKind = Ctx::Doc;
        return true;
    }
    if (pParent->leaf)
        return false;
    switch (pParent->kind)
    {
    case Ctx::Doc:
        return LayoutElement(aName, rKind) || TokenElement(aName, rKind);
    case Ctx::Table:
        if (aName == "mtr")
        {
            rKind = Ctx::TableRow;
            return true;
        }
        // A cell standing directly in a table without a row is accepted as well. An mtr, in
        // contrast, is known only directly inside a table.
        [[fallthrough]];
    case Ctx::TableRow:
        if (aName == "mtd")
        {
            rKind = Ctx::TableCell;
            return true;
        }
        break;
    case Ctx::MultiScripts:
        if (aName == "mprescripts")
        {
            rKind = Ctx::Prescripts;
            return true;
        }
        if (aName == "none")
        {
            rKind = Ctx::None;
            return true;
        }
        break;
    default:
        break;
    }
    // Reached by tables, rows and mmultiscripts too when the name is none of their special ones.
    // This lets a row hold formula elements without an mtd, the way Lines in the export writes
    // them.
    return TokenElement(aName, rKind) || LayoutElement(aName, rKind);
}

// Attribute arrays of SAX2: localname, prefix, URI, value start, value end.
std::string_view AttrName(const xmlChar** pAttrs, int i)
{
    return reinterpret_cast<const char*>(pAttrs[i * 5]);
}

// The value is not zero terminated, so its length comes from the end pointer. The view points into
// the parser's memory and must not be kept beyond the callback.
std::string_view AttrValue(const xmlChar** pAttrs, int i)
{
    return std::string_view(reinterpret_cast<const char*>(pAttrs[i * 5 + 3]),
                            size_t(pAttrs[i * 5 + 4] - pAttrs[i * 5 + 3]));
}

rtl::OUString AttrText(const xmlChar** pAttrs, int i)
{
    return FromUtf8(pAttrs[i * 5 + 3], int(pAttrs[i * 5 + 4] - pAttrs[i * 5 + 3]));
}

// Attributes without a prefix have no namespace and count as MathML; those the export writes with
// the math prefix pass by the comparison.
bool InMathNamespace(const xmlChar** pAttrs, int i)
{
    const xmlChar* pUri = pAttrs[i * 5 + 2];
    return !pUri || MATHML_NS == reinterpret_cast<const char*>(pUri);
}

// Overwrites what the attributes name and leaves the other fields as they were. Weight and style
// are two-valued: any fontweight except bold reads as 0, and any fontstyle except italic likewise.
void Importer::ReadStyle(StyleAttributes& s, int nAttrs, const xmlChar** pAttrs)
{
    const StyleAttributes aOld = s;
    for (int i = 0; i < nAttrs; ++i)
    {
        if (!InMathNamespace(pAttrs, i))
            continue;
        const std::string_view n = AttrName(pAttrs, i), v = AttrValue(pAttrs, i);
        if (n == "fontweight")
            s.bold = v == "bold" ? 1 : 0;
        else if (n == "fontstyle")
            s.italic = v == "italic" ? 1 : 0;
        else if (n == "fontsize")
        {
            // strtod reads the leading number and stops at the unit, so 12pt gives 12. It needs a
            // zero-terminated string, hence the copy. Infinite, undefined and negative results
            // become 0, meaning no size.
            s.fontSize = std::strtod(std::string(v).c_str(), nullptr);
            if (!std::isfinite(s.fontSize) || s.fontSize < 0)
                s.fontSize = 0;
            mbRelativeSize = false;
            // The unit decides the meaning: pt is absolute, a percent sign is relative to the
            // surrounding size, and a number with neither is dropped.
            if (v.find("pt") == std::string_view::npos)
            {
                if (v.find('%') != std::string_view::npos)
                    mbRelativeSize = true;
                else
                    s.fontSize = 0;
            }
        }
        else if (n == "fontfamily")
            s.family = AttrText(pAttrs, i);
        else if (n == "color")
            s.color = AttrText(pAttrs, i);
    }
    // Compared with the values on entry, so an attribute that changes nothing asks for no font
    // node. A colour always asks for one.
    s.fontNodeNeeded = s.bold != aOld.bold || s.italic != aOld.italic ||
                       s.fontSize != aOld.fontSize || s.family != aOld.family || !s.color.isEmpty();
}

// Turns a size into a reduced fraction: 1.5 becomes 1500/1000, the greatest common divisor is 500,
// and the result is 3/2. Zero becomes 0/1. The upper bound keeps d * 1000 well within 64 bits.
QmSizeValue SizeFromDouble(double d)
{
    // Sizes are kept as fractions: three decimals are what a size attribute carries.
    const double fMax = 1e9;
    if (d > fMax)
        d = fMax;
    QmSizeValue v{sal_Int64(std::llround(d * 1000)), 1000};
    sal_Int64 a = v.num, b = v.den;
    while (b)
    {
        const sal_Int64 t = a % b;
        a = b;
        b = t;
    }
    if (a > 1)
    {
        v.num /= a;
        v.den /= a;
    }
    return v;
}

// Wraps the node on top of the stack in one font node per attribute. Each wrap takes the node the
// previous one left, so weight ends up innermost and colour outermost. The caller must have left
// the styled contents as a single node on top.
void Importer::ApplyStyle(const StyleAttributes& s)
{
    if (!s.fontNodeNeeded)
        return;
    // The raw pointer stays valid after the push because the stack moves the owning pointer, not
    // the node. It is used to set the size afterwards.
    auto wrap = [this](const QmFormulaToken& t) -> QmFontNode*
    {
        auto p = std::make_unique<QmFontNode>(t);
        p->SetChildren(nullptr, Pop());
        QmFontNode* r = p.get();
        maStack.push_back(std::move(p));
        return r;
    };
    if (s.bold != 255)
        wrap(MakeToken(s.bold ? 70 : 71, 5));
    if (s.italic != 255)
        wrap(MakeToken(s.italic ? 68 : 69, 5));
    if (s.fontSize != 0)
    {
        QmFontNode* p = wrap(MakeToken(74, 5));
        // Percentages below 100 are kept as a divisor, the others as a factor: 50% becomes divide
        // by 2, 150% multiply by 3/2. A size of 0 never gets here, so the division is defined.
        // Font in the export reverses both.
        if (!mbRelativeSize)
            p->SetSizeParameter(SizeFromDouble(s.fontSize), QmSizeMode::Absolute);
        else if (s.fontSize < 100)
            p->SetSizeParameter(SizeFromDouble(100 / s.fontSize), QmSizeMode::Divide);
        else
            p->SetSizeParameter(SizeFromDouble(s.fontSize * 0.01), QmSizeMode::Multiply);
    }
    if (!s.family.isEmpty())
    {
        int nKind = 0;
        if (s.family.equalsIgnoreAsciiCase(u"fixed"))
            nKind = 164;
        else if (s.family.equalsIgnoreAsciiCase(u"sans"))
            nKind = 165;
        else if (s.family.equalsIgnoreAsciiCase(u"serif"))
            nKind = 166;
        else
            return;
        wrap(MakeToken(nKind, 5, 0, s.family));
    }
    if (!s.color.isEmpty())
    {
        static const char* const aColors[] = {"black", "white", "red",     "green",
                                              "blue",  "aqua",  "fuchsia", "yellow"};
        int nKind = int(QmTokenKind::Unknown);
        // The position in the list gives the token kind, 156 for black up to 163 for yellow; red
        // at index 2 gives 158. The comparison is exact, and a name outside the list keeps the
        // kind Unknown.
        for (int i = 0; i < 8; ++i)
            if (s.color.equalsAscii(aColors[i]))
                nKind = 156 + i;
        wrap(MakeToken(nKind, 5));
    }
}

// Replaces the children above the mark by exactly one node, even when there are none: an empty row
// leaves an empty line node, so the parent still finds the number of arguments it expects.
void Importer::RowStep(const Context& c)
{
    const size_t k = Children(c);
    if (k == 0)
    {
        maStack.push_back(std::make_unique<QmLineNode>(MakeToken(30, 5)));
        return;
    }
    QmNodeArray aNodes(k);
    // Pop gives the last child first, so the array is filled from its end to restore document
    // order.
    for (size_t i = k; i-- > 0;)
        aNodes[i] = Pop();
    const bool bLeft = IsStretchyOperator(aNodes.front().get());
    // A row consisting of one stretchy operator must not use it as both brackets, so it counts as
    // the left one. With two or more nodes the first and last are judged separately.
    const bool bRight = IsStretchyOperator(aNodes.back().get()) && (k > 1 || !bLeft);
    if (bLeft || bRight)
    {
        // The tokens are copied while the operators still exist; a side without a bracket starts
        // from a default token. Kind and level are then set for both sides, as the operators' own
        // kind does not mark a bracket.
        QmFormulaToken aLeft = bLeft ? aNodes.front()->GetToken() : QmFormulaToken();
        QmFormulaToken aRight = bRight ? aNodes.back()->GetToken() : QmFormulaToken();
        aLeft.kind = Kind(3);
        aLeft.level = 5;
        aRight.kind = Kind(4);
        aRight.level = 5;
        auto pBody = std::make_unique<QmExpressionNode>(QmFormulaToken());
        QmNodeArray aBody;
        // Leaves out the nodes that became brackets: with 4 nodes and both ends stretchy, nodes 1
        // and 2 form the body. The two outer nodes are destroyed with the array, as new symbol
        // nodes stand in for them.
        for (size_t i = bLeft ? 1 : 0; i < (bRight ? k - 1 : k); ++i)
            aBody.push_back(std::move(aNodes[i]));
        pBody->SetChildren(std::move(aBody));
        auto pBrace = std::make_unique<QmBraceNode>(aRight);
        pBrace->SetChildren(std::make_unique<QmMathSymbolNode>(aLeft), std::move(pBody),
                            std::make_unique<QmMathSymbolNode>(aRight));
        pBrace->SetScaleMode(QmScaleMode::Height);
        maStack.push_back(std::move(pBrace));
        return;
    }
    auto p = std::make_unique<QmExpressionNode>(QmFormulaToken());
    p->SetChildren(std::move(aNodes));
    maStack.push_back(std::move(p));
}

// The script was pushed after its base, so it is popped first. Slots are numbered as Scripts in
// the export reads them: 0 the base, 1 under, 2 over, 3 and 4 the right scripts.
void Importer::ScriptStep(int nKind, sal_uInt16 nSlot)
{
    auto p = std::make_unique<QmSubSupNode>(MakeToken(nKind, 0));
    p->SetChild(nSlot, Pop());
    p->SetChild(0, Pop());
    maStack.push_back(std::move(p));
}

// In document order come base, first and second script, so they are popped as second, first, base.
void Importer::TwoScriptStep(int nKind, sal_uInt16 nFirst, sal_uInt16 nSecond)
{
    auto p = std::make_unique<QmSubSupNode>(MakeToken(nKind, 0));
    p->SetChild(nSecond, Pop());
    p->SetChild(nFirst, Pop());
    p->SetChild(0, Pop());
    maStack.push_back(std::move(p));
}

// Builds an accent from a munder or mover with attributes. In document order the body comes first
// and the accent second; the attribute node wants the accent as child 0 and the body as child 1,
// as the export expects.
void Importer::AccentStep(bool bUnder)
{
    QmNodePtr pScript = Pop();
    QmFormulaToken t = MakeToken(bUnder ? 65 : 53, 0);
    QmNodePtr pAttr;
    // The mask ignores the top four bits, so 0x0332 matches and so does 0xE332. An underline is
    // drawn as a rectangle rather than kept as a character.
    if (bUnder && pScript && (pScript->GetToken().character & 0x0FFF) == 0x332)
        pAttr = std::make_unique<QmRectangleNode>(t);
    else
        pAttr = std::move(pScript);
    auto p = std::make_unique<QmAttributNode>(t);
    QmNodePtr pBody = Pop();
    p->SetChildren(std::move(pAttr), std::move(pBody));
    p->SetScaleMode(QmScaleMode::Width);
    maStack.push_back(std::move(p));
}

// Recognizes the node End pushes for a none element. The type check must stand before the cast,
// since GetText belongs to text nodes.
bool IsEmptyIdentifier(const QmNode* p)
{
    return p && p->GetToken().kind == Kind(108) && p->GetToken().text.isEmpty() &&
           p->GetType() == QmNodeKind::Text &&
           static_cast<const QmTextNode*>(p)->GetText().isEmpty();
}

// Pairs the scripts above the mark, base first, into nested sub-sup nodes; a script is placed
// only when bKeep says so.
void Importer::ScriptPairs(const Context& c, int nKind, sal_uInt16 nSub, sal_uInt16 nSup,
                           bool (*bKeep)(const QmNode*))
{
    // With the base alone there is nothing to pair, and it stays on the stack as the result.
    const size_t k = Children(c);
    if (k == 0 || k == 1)
        return;
    QmNodeArray aNodes(k);
    for (size_t i = k; i-- > 0;)
        aNodes[i] = Pop();
    QmNodePtr pBase = std::move(aNodes[0]);
    // Each pair wraps the result so far: base a with scripts b, c, d, e gives a node with b and c
    // around a, inside another with d and e. If the number of scripts is odd, the last pair has
    // just its first half, hence the bound check below.
    for (size_t i = 1; i < k; i += 2)
    {
        auto p = std::make_unique<QmSubSupNode>(MakeToken(nKind, 0));
        p->SetChild(0, std::move(pBase));
        if (bKeep(aNodes[i].get()))
            p->SetChild(nSub, std::move(aNodes[i]));
        if (i + 1 < k && bKeep(aNodes[i + 1].get()))
            p->SetChild(nSup, std::move(aNodes[i + 1]));
        pBase = std::move(p);
    }
    maStack.push_back(std::move(pBase));
}

// Runs when mprescripts begins, or at the end of the element if there is none. It leaves one node
// above the mark, which PrescriptStep then takes as the base. Placeholders from none elements are
// not placed.
void Importer::PostscriptStep(Context& c)
{
    c.prescriptsSeen = true;
    ScriptPairs(c, 18, 1 + RSUB, 1 + RSUP,
                [](const QmNode* p) { return p && !IsEmptyIdentifier(p); });
}

void Importer::PrescriptStep(const Context& c)
{
    ScriptPairs(c, 22, 1 + LSUB, 1 + LSUP,
                [](const QmNode* p) { return p && !p->GetToken().text.isEmpty(); });
}

void Importer::TableStep(const Context& c)
{
    const size_t k = Children(c);
    QmNodeArray aRows(k);
    for (size_t i = k; i-- > 0;)
        aRows[i] = Pop();
    size_t nCols = 0;
    for (QmNodePtr& r : aRows)
    {
        // A row without children is either an empty one or a single node standing directly in the
        // table. Wrapping it makes it a row of one cell, so that below every row has children that
        // can be taken out.
        if (r->ChildCount() == 0)
        {
            auto p = std::make_unique<QmExpressionNode>(QmFormulaToken());
            QmNodeArray a;
            a.push_back(std::move(r));
            p->SetChildren(std::move(a));
            r = std::move(p);
        }
        nCols = std::max<size_t>(nCols, r->ChildCount());
    }
    // Row and column counts are 16-bit: a table beyond that is cut, not wrapped around.
    const size_t nRows = std::min<size_t>(k, 0xFFFF);
    nCols = std::min<size_t>(nCols, 0xFFFF);
    // The total number of cells is limited too. With 2000 rows of 1000 columns the product is
    // above 1048560, and the columns are cut to 1048560 / 2000 = 524.
    if (nRows * nCols > 0xFFFF * 16)
        nCols = (0xFFFF * 16) / std::max<size_t>(nRows, 1);
    QmNodeArray aCells(nRows * nCols);
    size_t n = 0;
    for (size_t i = 0; i < nRows; ++i)
    {
        auto* pRow = static_cast<QmStructureNode*>(aRows[i].get());
        for (sal_uInt16 j = 0; j < pRow->ChildCount() && n < aCells.size(); ++j)
            aCells[n++] = pRow->TakeChild(j);
    }
    QmFormulaToken t = MakeToken(101, 0);
    t.groups = 2;
    auto p = std::make_unique<QmMatrixNode>(t);
    p->SetChildren(std::move(aCells));
    p->SetRowsColumns(sal_uInt16(nRows), sal_uInt16(nCols));
    maStack.push_back(std::move(p));
}

// The children become the body of a height-scaled brace, with a comma between each two of them.
// Any number of children is accepted, including none.
void Importer::FencedStep(const Context& c)
{
    const size_t k = Children(c);
    // The brackets' tokens carry their own character as text: text regeneration writes a
    // bracket token by its text.
    auto bracketText = [](sal_Unicode ch) { return ch ? rtl::OUString(ch) : rtl::OUString(); };
    QmFormulaToken aLeft = MakeToken(3, 5, c.open, bracketText(c.open));
    QmFormulaToken aRight = MakeToken(4, 5, c.close, bracketText(c.close));
    const QmFormulaToken aSep = MakeToken(108, 5, 0, rtl::OUString(u","));
    // k children need k - 1 separators, so 3 children take 5 slots. The case of 0 is kept apart
    // because 2 * 0 - 1 would wrap around to a huge size.
    const size_t nSlots = k <= 1 ? k : 2 * k - 1;
    QmNodeArray aSlots(nSlots);
    size_t nFree = nSlots;
    // Filled from the back, as Pop gives the last child first. With two children, slot 2 gets the
    // second, slot 1 the comma and slot 0 the first, and nFree ends at 0.
    for (size_t i = k; i-- > 0;)
    {
        aSlots[--nFree] = Pop();
        if (i > 0)
            aSlots[--nFree] = std::make_unique<QmGlyphSpecialNode>(aSep);
    }
    auto pBody = std::make_unique<QmExpressionNode>(QmFormulaToken());
    pBody->SetChildren(std::move(aSlots));
    auto pBrace = std::make_unique<QmBraceNode>(aLeft);
    pBrace->SetChildren(std::make_unique<QmMathSymbolNode>(aLeft), std::move(pBody),
                        std::make_unique<QmMathSymbolNode>(aRight));
    pBrace->SetScaleMode(QmScaleMode::Height);
    maStack.push_back(std::move(pBrace));
}

// Applies MathML's default for identifiers, upright from two characters on and italic for a single
// one, unless fontstyle says otherwise. It mirrors the choice the export makes when it writes an
// mi.
void Importer::IdentifierStep(Context& c)
{
    StyleAttributes& s = c.style;
    const sal_Int32 nLen = c.text.getLength();
    std::unique_ptr<QmTextNode> p;
    // Upright cases: sin without a fontstyle, or x with fontstyle normal. The slant is settled in
    // the node's own font, so italic is reset to "not given" and ApplyStyle adds no font node for
    // it.
    if ((s.italic == 255 && nLen > 1) || (s.italic == 0 && nLen == 1))
    {
        p = std::make_unique<QmTextNode>(MakeToken(108, 5, 0, c.text), FNT_FUNCTION);
        p->GetFont().SetItalic(ITALIC_NONE);
        s.italic = 255;
    }
    else
        p = std::make_unique<QmTextNode>(MakeToken(108, 5, 0, c.text), FNT_VARIABLE);
    if (s.fontNodeNeeded && s.italic != 255)
        p->GetFont().SetItalic(s.italic ? ITALIC_NORMAL : ITALIC_NONE);
    // Recomputed because the slant alone no longer calls for a font node; it was set on the text
    // node directly. Weight, size, family or colour still do.
    s.fontNodeNeeded =
        s.bold != 255 || s.fontSize != 0 || !s.family.isEmpty() || !s.color.isEmpty();
    maStack.push_back(std::move(p));
    ApplyStyle(s);
}

// Every call either raises mnSkip or pushes exactly one context. End relies on this to undo the
// matching one for each end tag.
void Importer::Start(const xmlChar* pLocal, const xmlChar* pUri, int nAttrs, const xmlChar** pAttrs)
{
    if (mnSkip)
    {
        ++mnSkip;
        return;
    }
    // Trees as deep as the parser's own bound; deeper documents are refused whole.
    if (maContexts.size() >= size_t(QmFormulaParser::MAX_NESTING))
    {
        if (maError.isEmpty())
            maError = rtl::OUString(u"elements nested too deeply");
        // The flag makes the import fail at the end even though parsing goes on; the rest of the
        // element is merely skipped.
        mbTooDeep = true;
        mnSkip = 1;
        return;
    }
    const std::string_view aName = reinterpret_cast<const char*>(pLocal);
    const bool bMath = !pUri || MATHML_NS == reinterpret_cast<const char*>(pUri);
    Ctx eKind;
    const Context* pParent = maContexts.empty() ? nullptr : &maContexts.back();
    // Elements of a foreign namespace are skipped inside the formula, but the outermost element is
    // accepted in any namespace.
    if ((!bMath && pParent) || !ChildContext(pParent, aName, eKind))
    {
        mnSkip = 1;
        return;
    }
    // The right scripts are complete when mprescripts begins. They must be paired before the mark
    // below is taken, since pairing changes the height of the stack. The context on top is still
    // the enclosing mmultiscripts.
    if (eKind == Ctx::Prescripts)
        PostscriptStep(maContexts.back());
    Context c;
    c.kind = eKind;
    c.mark = maStack.size();
    c.attributeCount = nAttrs;
    switch (eKind)
    {
    case Ctx::Style:
    case Ctx::Identifier:
        ReadStyle(c.style, nAttrs, pAttrs);
        break;
    case Ctx::Operator:
        for (int i = 0; i < nAttrs; ++i)
            if (InMathNamespace(pAttrs, i) && AttrName(pAttrs, i) == "stretchy")
                c.stretchy = AttrValue(pAttrs, i) == "true";
        break;
    case Ctx::Annotation:
        for (int i = 0; i < nAttrs; ++i)
            if (InMathNamespace(pAttrs, i) && AttrName(pAttrs, i) == "encoding")
                c.quorEncoding = AttrValue(pAttrs, i) == "QuorMath 5.0";
        break;
    case Ctx::Fenced:
        for (int i = 0; i < nAttrs; ++i)
        {
            if (!InMathNamespace(pAttrs, i))
                continue;
            // Only the first UTF-16 unit is used. An empty value gives 0, meaning no bracket
            // character on that side, unlike a missing attribute, which leaves the default
            // parenthesis.
            const rtl::OUString v = AttrText(pAttrs, i);
            const sal_Unicode ch = v.isEmpty() ? 0 : v[0];
            if (AttrName(pAttrs, i) == "open")
                c.open = ch;
            else if (AttrName(pAttrs, i) == "close")
                c.close = ch;
        }
        break;
    // The node needs nothing from the element's contents, so it is pushed at once and End has
    // nothing left to do.
    case Ctx::Space:
    {
        auto p = std::make_unique<QmBlankNode>(MakeToken(16, 5));
        p->AddBlank(MakeToken(16, 5));
        maStack.push_back(std::move(p));
        break;
    }
    default:
        break;
    }
    // Elements inside these are refused by ChildContext and therefore skipped, so no nodes can
    // appear where just text is expected.
    switch (eKind)
    {
    case Ctx::Annotation:
    case Ctx::Identifier:
    case Ctx::Number:
    case Ctx::Operator:
    case Ctx::Text:
    case Ctx::Space:
    case Ctx::String:
    case Ctx::None:
    case Ctx::Prescripts:
        c.leaf = true;
        break;
    default:
        break;
    }
    maContexts.push_back(std::move(c));
}

// Text inside skipped elements, or outside the outermost one, is dropped.
void Importer::Chars(const xmlChar* p, int n)
{
    if (mnSkip || maContexts.empty())
        return;
    Context& c = maContexts.back();
    if (c.kind == Ctx::Annotation)
    {
        // The parser may deliver one text in several pieces, so they are appended, and untrimmed,
        // as spaces belong to the source text. Annotations in other encodings are ignored.
        if (c.quorEncoding)
            maAnnotation.append(FromUtf8(p, n));
        return;
    }
    // White space between elements trims to nothing and leaves the context's text as it was.
    const rtl::OUString aText = FromUtf8(p, n).trim();
    if (!aText.isEmpty())
        c.text = aText;
}

// Closes the current element and combines what its children left above the mark. The context is
// taken off first, so the steps see it as their argument and not on the stack.
void Importer::End()
{
    if (mnSkip)
    {
        --mnSkip;
        return;
    }
    Context c = std::move(maContexts.back());
    maContexts.pop_back();
    const size_t k = Children(c);
    switch (c.kind)
    {
    case Ctx::Doc:
    {
        // The root's children are one row (MathML's inferred row): taken one by one, a
        // plain "a + b" from other writers would become three lines.
        if (k > 1)
            RowStep(c);
        // SetChildren first creates one empty slot for SetChild to fill. For a document without
        // any formula content Pop gives null and the line keeps an empty slot.
        auto pLine = std::make_unique<QmLineNode>(QmFormulaToken());
        pLine->SetChildren(QmNodeArray(1));
        pLine->SetChild(0, Pop());
        maStack.push_back(std::move(pLine));
        auto pTable = std::make_unique<QmTableNode>(QmFormulaToken());
        // The line is by now the only node, so the whole stack can become the table's children. A
        // moved-from vector has no guaranteed contents, hence the clear before it is used again.
        pTable->SetChildren(std::move(maStack));
        maStack.clear();
        maStack.push_back(std::move(pTable));
        break;
    }
    case Ctx::Row:
    case Ctx::TableRow:
    case Ctx::TableCell:
        RowStep(c);
        break;
    // The row has to be formed first, because ApplyStyle wraps just the node on top of the stack.
    case Ctx::Style:
        Wrap(c);
        ApplyStyle(c.style);
        break;
    // The contents of an error element are discarded, so it leaves no node for its parent.
    case Ctx::Error:
        while (maStack.size() > c.mark)
            maStack.pop_back();
        break;
    case Ctx::Phantom:
    {
        Wrap(c);
        auto p = std::make_unique<QmFontNode>(MakeToken(72, 5));
        p->SetChildren(nullptr, Pop());
        maStack.push_back(std::move(p));
        break;
    }
    case Ctx::Padded:
        Wrap(c);
        break;
    case Ctx::Frac:
        // Built from exactly two children; with another number they stay on the stack as separate
        // nodes for the enclosing element.
        if (k == 2)
        {
            const QmFormulaToken t = MakeToken(41, 0);
            // The denominator was pushed last and is popped first. The two initializers run from
            // left to right, so their order here must not be swapped. The rectangle between them
            // is the fraction bar.
            QmNodePtr pDen = Pop(), pNum = Pop();
            auto p = std::make_unique<QmBinVerNode>(t);
            p->SetChildren(std::move(pNum), std::make_unique<QmRectangleNode>(t), std::move(pDen));
            maStack.push_back(std::move(p));
        }
        break;
    // Unlike mroot, msqrt takes any number of children as one implied row, hence the Wrap. The
    // index slot stays null, by which the export tells the two apart.
    case Ctx::Sqrt:
    {
        Wrap(c);
        const QmFormulaToken t = MakeToken(38, 0, 0xE08D);
        auto p = std::make_unique<QmRootNode>(t);
        QmNodePtr pBody = Pop();
        p->SetChildren(nullptr, std::make_unique<QmRootSymbolNode>(t), std::move(pBody));
        maStack.push_back(std::move(p));
        break;
    }
    case Ctx::Root:
    {
        const QmFormulaToken t = MakeToken(40, 0, 0xE08D);
        // In mroot the index comes after the base, so it is on top of the stack.
        QmNodePtr pIndex = Pop(), pBase = Pop();
        auto p = std::make_unique<QmRootNode>(t);
        p->SetChildren(std::move(pIndex), std::make_unique<QmRootSymbolNode>(t), std::move(pBase));
        maStack.push_back(std::move(p));
        break;
    }
    case Ctx::Sub:
        ScriptStep(18, 3);
        break;
    case Ctx::Sup:
        ScriptStep(19, 4);
        break;
    // Any attribute makes this an accent, whatever its name or value; without attributes it is a
    // limit below the base. Over works the same way.
    case Ctx::Under:
        if (c.attributeCount > 0)
            AccentStep(true);
        else
            ScriptStep(20, 1);
        break;
    case Ctx::Over:
        if (c.attributeCount > 0)
            AccentStep(false);
        else
            ScriptStep(21, 2);
        break;
    case Ctx::SubSup:
        TwoScriptStep(18, 3, 4);
        break;
    case Ctx::UnderOver:
        TwoScriptStep(20, 1, 2);
        break;
    // Without an mprescripts all scripts are right ones and are still unpaired. Otherwise Start
    // has paired them, and the nodes after the new base are the left scripts.
    case Ctx::MultiScripts:
        if (!c.prescriptsSeen)
            PostscriptStep(c);
        else
            PrescriptStep(c);
        break;
    case Ctx::Table:
        TableStep(c);
        break;
    case Ctx::Fenced:
        FencedStep(c);
        break;
    // Keeps the first child and drops the alternatives after it.
    case Ctx::Action:
        while (maStack.size() > c.mark + 1)
            maStack.pop_back();
        break;
    case Ctx::Number:
        PushText(106, FNT_NUMBER, c.text);
        break;
    case Ctx::Text:
        PushText(105, FNT_TEXT, c.text);
        break;
    // The quotes become part of the text.
    case Ctx::String:
        PushText(105, FNT_FIXED, "\"" + c.text + "\"");
        break;
    // An empty node keeps the scripts after it in the right position of their pair; ScriptPairs
    // then leaves it out.
    case Ctx::None:
        PushText(108, FNT_VARIABLE, rtl::OUString());
        break;
    case Ctx::Identifier:
        IdentifierStep(c);
        break;
    // An operator is its first UTF-16 unit, or 0 without text. The Height mode set here is what
    // lets RowStep find brackets, so a row can be judged only after its operators have ended.
    case Ctx::Operator:
    {
        auto p =
            std::make_unique<QmMathSymbolNode>(MakeToken(13, 5, c.text.isEmpty() ? 0 : c.text[0]));
        if (c.stretchy)
            p->SetScaleMode(QmScaleMode::Height);
        maStack.push_back(std::move(p));
        break;
    }
    // Nothing to combine: the space pushed its node in Start, an annotation's text went to
    // maAnnotation, and mprescripts did its work when it began.
    case Ctx::AlignGroup:
    case Ctx::Space:
    case Ctx::Prescripts:
    case Ctx::Annotation:
        break;
    }
}

// Passes on the namespace URI and the attributes. The prefix and the namespace declarations are
// not needed, since elements are told apart by their URI.
void OnStart(void* pCtx, const xmlChar* pLocal, const xmlChar*, const xmlChar* pUri, int,
             const xmlChar**, int nAttrs, int, const xmlChar** pAttrs)
{
    static_cast<Importer*>(pCtx)->Start(pLocal, pUri, nAttrs, pAttrs);
}

void OnEnd(void* pCtx, const xmlChar*, const xmlChar*, const xmlChar*)
{
    static_cast<Importer*>(pCtx)->End();
}

void OnChars(void* pCtx, const xmlChar* p, int n)
{
    static_cast<Importer*>(pCtx)->Chars(p, n);
}

// Entities other than the predefined ones are refused, never expanded or fetched.
xmlEntityPtr OnEntity(void*, const xmlChar* pName)
{
    return xmlGetPredefinedEntity(pName);
}

// The message is a format string with arguments and is not expanded; a general text is used if no
// error has been recorded yet.
void OnError(void* pCtx, const char*, ...)
{
    Importer* p = static_cast<Importer*>(pCtx);
    if (p->maError.isEmpty())
        p->maError = rtl::OUString(u"not well formed");
}

// Called by libxml2 in preference to the plain error handler. Warnings are passed over, so a
// document that merely draws one is not reported as faulty.
void OnStructuredError(void* pCtx, xmlErrorPtr pError)
{
    Importer* p = static_cast<Importer*>(pCtx);
    if (pError && pError->level >= XML_ERR_ERROR && p->maError.isEmpty())
        p->maError = "line " + rtl::OUString::number(pError->line) + ": " +
                     rtl::OUString::createFromAscii(pError->message ? pError->message : "").trim();
}

void OnInternalSubset(void* pCtx, const xmlChar*, const xmlChar*, const xmlChar*)
{
    // A document type line names a DTD that is never read.
    (void)pCtx;
}
} // namespace

// Returns true with the tree and its source text, or false with the reason in rResult.error. The
// result is reset first, so nothing from an earlier import survives a failure.
bool QmImportMathML(const char* pData, size_t nSize, QmMathMLImportResult& rResult)
{
    rResult = QmMathMLImportResult();
    // xmlParseChunk takes the size as an int; a larger one would not fit the cast below.
    if (nSize > size_t(INT32_MAX))
    {
        rResult.error = rtl::OUString(u"document too large");
        return false;
    }
    Importer aImp;
    xmlSAXHandler aSax;
    // Zeroed so that every handler not set below is null, which libxml2 takes as "not interested".
    std::memset(&aSax, 0, sizeof aSax);
    // Tells libxml2 that the handler has the SAX2 fields; without this value it would not use the
    // namespace-aware element callbacks.
    aSax.initialized = XML_SAX2_MAGIC;
    aSax.startElementNs = OnStart;
    aSax.endElementNs = OnEnd;
    aSax.characters = OnChars;
    aSax.getEntity = OnEntity;
    aSax.internalSubset = OnInternalSubset;
    aSax.error = OnError;
    aSax.fatalError = OnError;
    aSax.serror = OnStructuredError;
    xmlParserCtxtPtr pCtx = xmlCreatePushParserCtxt(&aSax, &aImp, nullptr, 0, nullptr);
    if (!pCtx)
    {
        rResult.error = rtl::OUString(u"out of memory");
        return false;
    }
    xmlCtxtUseOptions(pCtx, XML_PARSE_NONET);
    storagekit::QuietXmlErrors aQuiet;
    // The whole document is passed as one chunk, and the final 1 marks it as the last, so missing
    // end tags are reported here.
    const int nRet = xmlParseChunk(pCtx, pData, int(nSize), 1);
    // Read now because the context is freed a few steps further down.
    const bool bWellFormed = nRet == 0 && pCtx->wellFormed;
    // libxml2 keeps the declarations of an internal subset in a document of its own.
    if (pCtx->myDoc)
        xmlFreeDoc(pCtx->myDoc);
    // This frees the context but not its document, so the document has to be released before the
    // pointer to it is lost.
    xmlFreeParserCtxt(pCtx);
    if (!bWellFormed || aImp.mbTooDeep)
    {
        rResult.error = aImp.maError.isEmpty() ? rtl::OUString(u"not well formed") : aImp.maError;
        return false;
    }
    if (aImp.maStack.empty())
    {
        rResult.error = rtl::OUString(u"no formula in the document");
        return false;
    }
    rResult.tree = aImp.Pop();
    rtl::OUString aText = aImp.maAnnotation.makeStringAndClear();
    // Without an annotation in the expected encoding the source text is generated from the tree.
    if (aText.isEmpty())
    {
        rtl::OUStringBuffer aBuf;
        rResult.tree->AppendSourceText(aBuf);
        sal_Int32 n = aBuf.getLength();
        // Trims blanks from both ends: n becomes the end of the text, nLead its start. The check
        // against n stops the second loop in a text that consists of blanks alone.
        while (n > 0 && aBuf[n - 1] == ' ')
            --n;
        aBuf.setLength(n);
        sal_Int32 nLead = 0;
        while (nLead < n && aBuf[nLead] == ' ')
            ++nLead;
        aText = aBuf.makeStringAndClear().copy(nLead);
        if (aText.getLength() >= 2 && aText.startsWith("{") && aText.endsWith("}"))
            aText = aText.copy(1, aText.getLength() - 2);
        nLead = 0;
        while (nLead < aText.getLength() && aText[nLead] == ' ')
            ++nLead;
        aText = aText.copy(nLead);
    }
    // The parser serves here to rewrite the text with imported symbol names, which is why GetText
    // is read back after parsing. The tree it parses is not used; the result keeps the one built
    // from the elements.
    QmFormulaParser aParser;
    aParser.SetImportSymbolNames(true);
    aParser.ParseFormula(aText);
    rResult.text = aParser.GetText();
    return true;
}
