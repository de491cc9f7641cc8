// MathML export. The node writer works off an explicit list of steps instead of recursing, so
// a long operator chain (nested rows) costs heap, not stack.
#include <mathml.hxx>
#include <mathtype.hxx>

#include <rtl/strbuf.hxx>

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace
{
using Attrs = std::vector<std::pair<const char*, std::string>>;

// One pending piece of output. Open, Close and Leaf steps carry an element name and are printed as
// they are; a Node step carries a tree node that Emit replaces by further steps once it comes to
// the top of the stack.
struct Step
{
    enum What
    {
        Node,
        Open,
        Close,
        Leaf
    } what;
    Step(What w, const QmNode* n, int d, const char* pName = nullptr, Attrs a = {},
         std::string t = {}, const char* pStretchy = nullptr)
        : what(w), node(n), depth(d), name(pName), attrs(std::move(a)), text(std::move(t)),
          stretchy(pStretchy)
    {
    }
    // Borrowed from the formula tree, which must stay alive and unchanged until Write returns.
    const QmNode* node = nullptr;
    // Depth in the formula tree, not the indentation level. Lines reads it to tell the outermost
    // table from a nested one.
    int depth = 0;
    // The pointer is kept, not the characters, so a name has to outlive its step; the callers here
    // pass string literals.
    const char* name = nullptr;
    Attrs attrs;
    std::string text;
    const char* stretchy = nullptr; // the bracket writer's stretchy value for an operator
};

// The length is passed along with the buffer, so the copy does not stop at a zero character inside
// the text.
std::string Utf8(const rtl::OUString& r)
{
    const rtl::OString s = rtl::OUStringToOString(r, RTL_TEXTENCODING_UTF8);
    return std::string(s.getStr(), size_t(s.getLength()));
}

// A zero unit means "no character" and becomes an empty string, which Leaf then writes as an empty
// element and OpenTag as an empty attribute value.
std::string Utf8(sal_Unicode c)
{
    return c ? Utf8(rtl::OUString(c)) : std::string();
}

} // namespace

// Appends to rOut without clearing it. The text is walked byte by byte, which is sound for UTF-8
// because the bytes of a multi-byte character are all 0x80 or above and never match a case here.
// For example a<b becomes a&lt;b.
void QmEscapeXML(std::string& rOut, const std::string& r, bool bAttr)
{
    for (const char c : r)
        switch (c)
        {
        case '<':
            rOut += "&lt;";
            break;
        case '>':
            rOut += "&gt;";
            break;
        case '&':
            rOut += "&amp;";
            break;
        // OpenTag delimits attribute values with double quotes, so a quote inside one would end
        // the value early. In element text it may stand as it is.
        case '"':
            rOut += bAttr ? "&quot;" : "\"";
            break;
        // An XML parser turns a literal carriage return into a line feed when it reads the file;
        // the character reference survives in text and attributes alike.
        case '\r':
            rOut += "&#13;";
            break;
        // Attribute value normalization would turn a literal tab or line feed into a space, so
        // attributes get references while element text keeps the characters.
        case '\t':
        case '\n':
            if (bAttr)
                rOut += c == '\t' ? "&#9;" : "&#10;";
            else
                rOut += c;
            break;
        // The cast below matters where char is signed: UTF-8 bytes from 0x80 up would be negative
        // there, compare below 0x20 and be dropped.
        default:
            // Controls other than tab and line feed cannot stand in XML 1.0.
            if (static_cast<unsigned char>(c) >= 0x20)
                rOut += c;
        }
}

namespace
{

// Without a format argument to_chars writes the shortest text that reads back as the same double,
// independent of the locale: 12.0 gives 12 and 1.5 gives 1.5. That form needs at most 24
// characters, so the buffer is large enough.
std::string Number(double d)
{
    char a[32];
    const auto r = std::to_chars(a, a + sizeof a, d);
    return std::string(a, r.ptr);
}

// A zero denominator gives 0 instead of a division by zero; 3/2 gives 1.5.
double ToDouble(const QmSizeValue& v)
{
    return v.den ? double(v.num) / double(v.den) : 0;
}

// Turns a formula tree into MathML elements. Write pops one step at a time; Emit translates a node
// into steps for its tags and children, which go back on the same stack. Helpers such as Row and
// Scripts only queue steps in maNew and never touch maOut, so nothing they queue is printed until
// Write reaches it.
class Writer
{
public:
    // Shared with QmExportMathML, which writes the prologue, the annotation and the closing tags
    // into the same buffer around the call of Write.
    std::string maOut;
    // Pretty printing puts every element that is no token on a line of its own, indented by
    // its depth; the text of token elements stays as it is.
    bool mbPretty = false;
    // Indentation in spaces for the next element. Each Open step raises it and each Close step
    // lowers it, so every element a helper opens must also be closed or all later lines shift.
    int mnLevel = 0;

    void Indent()
    {
        if (mbPretty)
            maOut.append(1, '\n').append(size_t(mnLevel), ' ');
    }

    // Depth-first walk with an explicit stack. The top is always the next piece in document order,
    // because Emit pushes a node's steps last one first. A null root writes nothing.
    void Write(const QmNode* pRoot)
    {
        maSteps.push_back(Step(Step::Node, pRoot, 0));
        while (!maSteps.empty())
        {
            // The step is moved out before the pop because Emit pushes onto maSteps, which may
            // reallocate and would leave a reference to the old top dangling.
            Step s = std::move(maSteps.back());
            maSteps.pop_back();
            switch (s.what)
            {
            case Step::Open:
                Indent();
                OpenTag(s.name, s.attrs, false);
                ++mnLevel;
                break;
            // The level drops before Indent so that the end tag lines up with its start tag.
            case Step::Close:
                --mnLevel;
                Indent();
                maOut += "</math:";
                maOut += s.name;
                maOut += '>';
                break;
            case Step::Leaf:
                Indent();
                // With no text the tag closes itself and no end tag may follow. A leaf has no
                // child elements, so the level stays unchanged.
                OpenTag(s.name, s.attrs, s.text.empty());
                if (!s.text.empty())
                {
                    QmEscapeXML(maOut, s.text, false);
                    maOut += "</math:";
                    maOut += s.name;
                    maOut += '>';
                }
                break;
            case Step::Node:
                if (s.node)
                    Emit(*s.node, s.depth, s.stretchy);
                break;
            }
        }
    }

    // Element and attribute names are written unescaped and must be valid XML names already;
    // values go through QmEscapeXML. The level is not changed here, which is left to the caller.
    void OpenTag(const char* pName, const Attrs& rAttrs, bool bEmpty)
    {
        maOut += "<math:";
        maOut += pName;
        for (const auto& a : rAttrs)
        {
            maOut += " math:";
            maOut += a.first;
            maOut += "=\"";
            QmEscapeXML(maOut, a.second, true);
            maOut += '"';
        }
        maOut += bEmpty ? "/>" : ">";
    }

private:
    std::vector<Step> maSteps;
    std::vector<Step> maNew; // the steps of the node being written, in document order

    void Open(const char* p, Attrs a = {})
    {
        maNew.push_back(Step(Step::Open, nullptr, 0, p, std::move(a)));
    }
    void Close(const char* p) { maNew.push_back(Step(Step::Close, nullptr, 0, p)); }
    void Leaf(const char* p, std::string t, Attrs a = {})
    {
        maNew.push_back(Step(Step::Leaf, nullptr, 0, p, std::move(a), std::move(t)));
    }
    // A missing child queues nothing, so callers can pass optional slots directly. Where an
    // element needs a fixed number of children, the caller has to pick a fitting element or write
    // a placeholder, as Scripts does.
    void Child(const QmNode* p, int nDepth, const char* pStretchy = nullptr)
    {
        if (p)
            maNew.push_back(Step(Step::Node, p, nDepth, nullptr, {}, {}, pStretchy));
    }

    void Emit(const QmNode& r, int nDepth, const char* pStretchy);
    void Row(const QmNode& r, int nDepth);
    void Lines(const QmNode& r, int nDepth);
    void Brace(const QmNode& r, int nDepth);
    void Scripts(const QmNode& r, int nDepth);
    void Font(const QmNode& r, int nDepth);
};

// A null pointer and a bracket node of kind 87 both count as "no bracket on this side", so the
// function must be asked before a bracket pointer is dereferenced.
bool IsNoneBracket(const QmNode* p)
{
    return !p || p->GetToken().kind == QmTokenKind(87);
}

// One child needs no mrow of its own; from two on the group keeps them a single argument of the
// parent element. The count is of slots, so a node with two slots gets its mrow even if one of
// them is empty.
void Writer::Row(const QmNode& r, int nDepth)
{
    const bool bRow = r.ChildCount() >= 2;
    if (bRow)
        Open("mrow");
    for (sal_uInt16 i = 0; i < r.ChildCount(); ++i)
        Child(r.ChildAt(i), nDepth + 1);
    if (bRow)
        Close("mrow");
}

// Writes a table of formula lines. Outside a nested position a single line is written bare,
// without mtable and mtr.
void Writer::Lines(const QmNode& r, int nDepth)
{
    // A last line that is null or has no children is not written. With two lines of which the
    // second is empty, n falls from 2 to 1, and at depth 0 the formula then comes out without a
    // table.
    sal_uInt16 n = r.ChildCount();
    if (n > 0)
    {
        const QmNode* pLast = r.ChildAt(n - 1);
        if (!pLast || pLast->ChildCount() == 0)
            --n;
    }
    // A table inside another node always keeps its mtable, even with one line.
    const bool bTable = nDepth > 0 || n > 1;
    if (bTable)
        Open("mtable");
    for (sal_uInt16 i = 0; i < n; ++i)
        if (const QmNode* p = r.ChildAt(i))
        {
            if (bTable)
                Open("mtr");
            Child(p, nDepth + 1);
            if (bTable)
                Close("mtr");
        }
    if (bTable)
        Close("mtable");
}

// Slot 0 is the left bracket, slot 1 the body, slot 2 the right bracket. Two real brackets that
// scale with the height become an mfenced; in every other case the brackets that exist are written
// as operators around the body in an mrow.
void Writer::Brace(const QmNode& r, int nDepth)
{
    const QmNode* pLeft = r.ChildAt(0);
    const QmNode* pRight = r.ChildAt(2);
    // Handed to the bracket nodes alone, not to the body. Emit uses it for symbol nodes, whose
    // operators are otherwise written with stretchy="false".
    const char* pStretchy = r.GetScaleMode() == QmScaleMode::Height ? "true" : "false";
    const char* pElement = "mrow";
    if (!IsNoneBracket(pLeft))
    {
        if (!IsNoneBracket(pRight) && r.GetScaleMode() == QmScaleMode::Height)
        {
            // Finds the one character an mfenced attribute holds: first the node's text, then the
            // token's character, then the token's text. The type check has to come before the
            // cast, since a bracket that is no text node has no GetText. A nonzero result of
            // ConvertSymbolForMathML replaces the character.
            auto first = [](const QmNode* p)
            {
                rtl::OUString t;
                if (p->GetType() == QmNodeKind::Text || p->GetType() == QmNodeKind::MathSymbol ||
                    p->GetType() == QmNodeKind::Special || p->GetType() == QmNodeKind::GlyphSpecial)
                    t = static_cast<const QmTextNode*>(p)->GetText();
                if (t.isEmpty() && p->GetToken().character)
                    t = rtl::OUString(p->GetToken().character);
                if (t.isEmpty())
                    t = p->GetToken().text;
                sal_Unicode c = t.isEmpty() ? 0 : t[0];
                if (const sal_Unicode m = ConvertSymbolForMathML(c))
                    c = m;
                return Utf8(c);
            };
            pElement = "mfenced";
            // The brackets live in the attributes here, so they are not written as children too. A
            // bracket without a character gives an empty attribute, which the import reads back as
            // character 0.
            Open(pElement, {{"open", first(pLeft)}, {"close", first(pRight)}});
            Child(r.ChildAt(1), nDepth + 1);
            Close(pElement);
            return;
        }
        Open(pElement);
        Child(pLeft, nDepth + 1, pStretchy);
    }
    else
        Open(pElement);
    Child(r.ChildAt(1), nDepth + 1);
    if (!IsNoneBracket(pRight))
        Child(pRight, nDepth + 1, pStretchy);
    Close(pElement);
}

// Slot 0 is the base, 1 and 2 go under and over it, 3 and 4 are the right scripts, 5 and 6 the
// left ones. Under and over always sit innermost: with slots 0, 1 and 3 filled the result is an
// msub holding a munder and the subscript.
void Writer::Scripts(const QmNode& r, int nDepth)
{
    auto slot = [&r](int n) { return r.ChildAt(sal_uInt16(n)); };
    const bool b1 = slot(1), b2 = slot(2), b3 = slot(3), b4 = slot(4);
    // The element is chosen by which slots are filled, so that its fixed number of children always
    // matches: both give munderover, slot 1 alone munder, slot 2 alone mover, neither no element
    // at all.
    const char* pUnderOver = b1 && b2 ? "munderover" : b1 ? "munder" : b2 ? "mover" : nullptr;
    auto underOver = [&]
    {
        if (pUnderOver)
            Open(pUnderOver);
        // The empty slots queue nothing, so with no under or over script this writes just the
        // base.
        Child(slot(0), nDepth + 1);
        Child(slot(1), nDepth + 1);
        Child(slot(2), nDepth + 1);
        if (pUnderOver)
            Close(pUnderOver);
    };
    // Scripts in mmultiscripts are read in pairs by position. A missing half needs a none element,
    // or the next script would slip into its place.
    auto orNone = [&](int n)
    {
        if (slot(n))
            Child(slot(n), nDepth + 1);
        else
            Leaf("none", std::string());
    };
    // Left scripts can be expressed by mmultiscripts alone, so a single one of them moves the
    // right scripts into that element as well.
    if (slot(5) || slot(6))
    {
        Open("mmultiscripts");
        underOver();
        // A pair with both halves missing is left out entirely; mprescripts then follows the base
        // directly.
        if (b3 || b4)
        {
            orNone(3);
            orNone(4);
        }
        Leaf("mprescripts", std::string());
        orNone(5);
        orNone(6);
        Close("mmultiscripts");
        return;
    }
    // Same scheme as for under and over: slots 3 and 4 give msubsup, slot 3 msub, slot 4 msup. The
    // base written inside may itself be a munder, mover or munderover.
    const char* pSubSup = b3 && b4 ? "msubsup" : b3 ? "msub" : b4 ? "msup" : nullptr;
    if (pSubSup)
        Open(pSubSup);
    underOver();
    Child(slot(3), nDepth + 1);
    Child(slot(4), nDepth + 1);
    if (pSubSup)
        Close(pSubSup);
}

// Each font node becomes an mstyle with at most one attribute, chosen by the token kind, around
// the node's children as a row. Nested font nodes therefore give nested mstyle elements.
void Writer::Font(const QmNode& r, int nDepth)
{
    // Order matters: the token kind minus 156 is the index, so kind 158 is red. The import numbers
    // its own copy of this list the same way, and both have to change together.
    static const char* const aColors[] = {"black", "white", "red",     "green",
                                          "blue",  "aqua",  "fuchsia", "yellow"};
    const int nKind = int(r.GetToken().kind);
    Attrs aAttrs;
    bool bPhantom = false;
    switch (nKind)
    {
    case 68:
        aAttrs.emplace_back("fontstyle", "italic");
        break;
    case 69:
        aAttrs.emplace_back("fontstyle", "normal");
        break;
    case 70:
        aAttrs.emplace_back("fontweight", "bold");
        break;
    case 71:
        aAttrs.emplace_back("fontweight", "normal");
        break;
    // There is no attribute for this; the mstyle is put inside an mphantom instead.
    case 72:
        bPhantom = true;
        break;
    case 74:
    {
        const auto& f = static_cast<const QmFontNode&>(r);
        const double p = ToDouble(f.GetSizeParameter());
        std::string v;
        // Absolute sizes are points and factors become percentages: multiplying by 3/2 gives 150%,
        // dividing by 2 gives 50%. A divisor of zero is written as 0%.
        switch (f.GetSizeMode())
        {
        case QmSizeMode::Absolute:
            v = Number(p) + "pt";
            break;
        case QmSizeMode::Multiply:
            v = Number(p * 100) + "%";
            break;
        case QmSizeMode::Divide:
            v = Number(p != 0 ? 100 / p : 0) + "%";
            break;
        default:
        {
            // Plus and minus have no counterpart in the attribute, so the resulting size is worked
            // out from the node's font and written in points with one decimal. A height of 353 is
            // about 10.04; plus 2 it is written as 12pt.
            double d = double(r.GetFont().GetHeight()) * 7227 / 254000;
            d = f.GetSizeMode() == QmSizeMode::Minus ? d - p : d + p;
            v = Number(std::round(d * 10) / 10) + "pt";
        }
        }
        aAttrs.emplace_back("fontsize", v);
        break;
    }
    default:
        // The bounds keep the index within aColors, 0 to 7. For kinds 164 to 166 the token's text
        // is itself the family name. A kind matching no branch leaves the mstyle without
        // attributes.
        if (nKind >= 156 && nKind <= 163)
            aAttrs.emplace_back("color", aColors[nKind - 156]);
        else if (nKind >= 164 && nKind <= 166)
            aAttrs.emplace_back("fontfamily", Utf8(r.GetToken().text));
    }
    if (bPhantom)
        Open("mphantom");
    Open("mstyle", std::move(aAttrs));
    Row(r, nDepth);
    Close("mstyle");
    if (bPhantom)
        Close("mphantom");
}

// Translates one node into steps without descending into its children; they come back through
// Write as Node steps of their own. A node type without a case writes nothing, and its children
// are left out with it.
void Writer::Emit(const QmNode& r, int nDepth, const char* pStretchy)
{
    maNew.clear();
    switch (r.GetType())
    {
    case QmNodeKind::Table:
        Lines(r, nDepth);
        break;
    case QmNodeKind::Brace:
        Brace(r, nDepth);
        break;
    case QmNodeKind::Bracebody:
    case QmNodeKind::Align:
    case QmNodeKind::UnHor:
    case QmNodeKind::BinHor:
    case QmNodeKind::Line:
    case QmNodeKind::Expression:
    // A diagonal fraction has no element of its own: its operands and slash as a row keep
    // the formula visible.
    case QmNodeKind::BinDiagonal:
        Row(r, nDepth);
        break;
    case QmNodeKind::Oper:
        Open("mrow");
        Child(r.ChildAt(0), nDepth + 1);
        Child(r.ChildAt(1), nDepth + 1);
        Close("mrow");
        break;
    // Child 0 is the accent and child 1 the body, while MathML wants the body first, so they are
    // written in reverse. Kinds 65 and 66 write a fixed line character instead of child 0;
    // AccentStep in the import looks for the 0x332 written here. Kind 67 keeps the body alone.
    case QmNodeKind::Attribut:
    {
        const int nKind = int(r.GetToken().kind);
        if (nKind == 67)
        {
            Child(r.ChildAt(1), nDepth + 1);
            break;
        }
        const bool bUnder = nKind == 65;
        const char* pName = bUnder ? "munder" : "mover";
        // The attribute is more than decoration: the import treats a munder or mover as an accent
        // when it has attributes and as a limit when it has none.
        Open(pName, {{bUnder ? "accentunder" : "accent", "true"}});
        Child(r.ChildAt(1), nDepth + 1);
        if (bUnder)
            Leaf("mo", Utf8(sal_Unicode(0x0332)));
        else if (nKind == 66)
            Leaf("mo", Utf8(sal_Unicode(0x00AF)));
        else
            Child(r.ChildAt(0), nDepth + 1);
        Close(pName);
        break;
    }
    case QmNodeKind::Font:
        Font(r, nDepth);
        break;
    // Child 1 stands between numerator and denominator in the tree and is not written, since mfrac
    // implies the bar and takes exactly two children.
    case QmNodeKind::BinVer:
        Open("mfrac");
        Child(r.ChildAt(0), nDepth);
        Child(r.ChildAt(2), nDepth);
        Close("mfrac");
        break;
    case QmNodeKind::SubSup:
        Scripts(r, nDepth);
        break;
    case QmNodeKind::Matrix:
    {
        const auto& m = static_cast<const QmMatrixNode&>(r);
        Open("mtable");
        // Runs on across the rows, because the matrix keeps its cells in one flat list: with 3
        // columns, row 1 and column 2 is child 1 * 3 + 2 = 5.
        sal_uInt16 n = 0;
        for (sal_uInt16 i = 0; i < m.GetNumRows(); ++i)
        {
            Open("mtr");
            for (sal_uInt16 j = 0; j < m.GetNumCols(); ++j, ++n)
                if (const QmNode* p = m.ChildAt(n))
                {
                    Open("mtd");
                    Child(p, nDepth + 1);
                    Close("mtd");
                }
            Close("mtr");
        }
        Close("mtable");
        break;
    }
    case QmNodeKind::Text:
    {
        const auto& t = static_cast<const QmTextNode&>(r);
        const int nKind = int(r.GetToken().kind);
        Attrs aAttrs;
        const char* pName = nKind == 105 ? "mtext" : nKind == 106 ? "mn" : "mi";
        if (nKind != 105 && nKind != 106)
        {
            // By default MathML shows an mi of one character in italics and a longer one upright,
            // so fontstyle is written just where the font differs. An italic x and an upright sin
            // need nothing; an italic ab gets italic, an upright x gets normal.
            const bool bItalic = IsItalic(r.GetFont());
            if (t.GetText().getLength() > 1 && bItalic)
                aAttrs.emplace_back("fontstyle", "italic");
            else if (t.GetText().getLength() == 1 && !bItalic)
                aAttrs.emplace_back("fontstyle", "normal");
        }
        Leaf(pName, Utf8(t.GetText()), std::move(aAttrs));
        break;
    }
    case QmNodeKind::Special:
    case QmNodeKind::MathSymbol:
    // A user symbol (an operator of its own) would otherwise leave its scripts' element
    // a child short.
    case QmNodeKind::GlyphSpecial:
    {
        const rtl::OUString& rText = static_cast<const QmTextNode&>(r).GetText();
        // An operator is a single UTF-16 unit: the first of the text, or 0 for an empty text,
        // which gives an empty mo.
        sal_Unicode c = rText.isEmpty() ? 0 : rText[0];
        if (const sal_Unicode m = ConvertSymbolForMathML(c))
            c = m;
        Leaf("mo", Utf8(c), {{"stretchy", pStretchy ? pStretchy : "false"}});
        break;
    }
    // The empty identifier holds the blank's place, so a parent element with a fixed number of
    // children still gets one here.
    case QmNodeKind::Blank:
        Leaf("mi", std::string());
        break;
    case QmNodeKind::Root:
    {
        // Child 0 is the optional index, child 2 the radicand. Child 1 is not written, as the
        // element implies the root sign. In mroot the base comes before the index, the reverse of
        // the tree's order.
        const bool bIndex = r.ChildAt(0);
        const char* pName = bIndex ? "mroot" : "msqrt";
        Open(pName);
        Child(r.ChildAt(2), nDepth + 1);
        if (bIndex)
            Child(r.ChildAt(0), nDepth + 1);
        Close(pName);
        break;
    }
    // Two nested elements of the same name: the inner one joins children 0 and 1, the outer one
    // sets child 2 against that pair. Kind 199 puts both below, the other kinds above.
    case QmNodeKind::VerticalBrace:
    {
        const char* pName = int(r.GetToken().kind) == 199 ? "munder" : "mover";
        Open(pName, {{"accent", "true"}});
        Open(pName);
        Child(r.ChildAt(0), nDepth);
        Child(r.ChildAt(1), nDepth);
        Close(pName);
        Child(r.ChildAt(2), nDepth);
        Close(pName);
        break;
    }
    default:
        break;
    }
    // The stack returns the last step pushed first, so the steps go on in reverse: Open, Child,
    // Close is pushed as Close, Child, Open. A child is thus written completely before its
    // parent's end tag.
    for (size_t i = maNew.size(); i-- > 0;)
        maSteps.push_back(std::move(maNew[i]));
    maNew.clear();
}
} // namespace

// Returns the whole document as UTF-8 bytes. If rText is not empty, the tree is wrapped in a
// semantics element together with rText as an annotation, from which the import takes the source
// text instead of deriving it from the tree. A null tree still gives a complete document.
rtl::OString QmExportMathML(const QmNode* pTree, const rtl::OUString& rText, bool bDocType,
                            bool bPretty)
{
    Writer w;
    w.mbPretty = bPretty;
    w.maOut = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    if (bDocType)
        w.maOut += "<!DOCTYPE math:math PUBLIC \"-//Lumivex//DTD Modified W3C MathML 1.01//EN\" "
                   "\"math.dtd\">\n";
    w.maOut += "<math:math xmlns:math=\"http://www.w3.org/1998/Math/MathML\">";
    const bool bText = !rText.isEmpty();
    // The outer tags are written by hand rather than as steps, so the level has to be kept by hand
    // here and after the tree.
    w.mnLevel = 1;
    if (bText)
    {
        w.Indent();
        w.maOut += "<math:semantics>";
        w.mnLevel = 2;
    }
    // The size is compared after Write to see whether the tree wrote anything. Nothing else may be
    // appended between the two.
    const size_t nBefore = w.maOut.size();
    w.Write(pTree);
    if (bText)
    {
        // semantics needs its presentation child even when the tree writes nothing.
        if (w.maOut.size() == nBefore)
        {
            w.Indent();
            w.maOut += "<math:mrow/>";
        }
        w.Indent();
        // The encoding must stay equal to the string the import compares with, otherwise it
        // ignores the annotation. Text and end tag follow without Indent, since added white space
        // would become part of the source text.
        w.OpenTag("annotation", {{"encoding", "QuorMath 5.0"}}, false);
        QmEscapeXML(w.maOut, Utf8(rText), false);
        w.maOut += "</math:annotation>";
        w.mnLevel = 1;
        w.Indent();
        w.maOut += "</math:semantics>";
    }
    w.mnLevel = 0;
    w.Indent();
    w.maOut += "</math:math>\n";
    return rtl::OString(w.maOut.data(), sal_Int32(w.maOut.size()));
}
