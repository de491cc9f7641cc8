/*
 * Writes a node tree as one line of text, so that tests can compare whole trees with a string
 * comparison. The walk goes from a node to its children in slot order and appends to a single
 * string; each node gives a short class name and the few properties that tell it from others of
 * its class. Visible nodes end a branch with their text, the rest put their children in brackets.
 * The two conversions at the end carry text between the office string and UTF-8.
 */
#include "treedump.hxx"

namespace
{
// The names are part of the expected dumps, so changing one breaks the comparisons with written
// dumps. A kind without a case falls out of the switch and reads "?".
const char* className(QmNodeKind e)
{
    switch (e)
    {
    case QmNodeKind::Table:
        return "Table";
    case QmNodeKind::Brace:
        return "Brace";
    case QmNodeKind::Bracebody:
        return "Body";
    case QmNodeKind::Oper:
        return "Oper";
    case QmNodeKind::Align:
        return "Align";
    case QmNodeKind::Attribut:
        return "Attr";
    case QmNodeKind::Font:
        return "Font";
    case QmNodeKind::UnHor:
        return "UnHor";
    case QmNodeKind::BinHor:
        return "BinHor";
    case QmNodeKind::BinVer:
        return "BinVer";
    case QmNodeKind::BinDiagonal:
        return "Diag";
    case QmNodeKind::SubSup:
        return "SubSup";
    case QmNodeKind::Matrix:
        return "Matrix";
    case QmNodeKind::Place:
        return "Place";
    case QmNodeKind::Text:
        return "Text";
    case QmNodeKind::Special:
        return "Special";
    case QmNodeKind::GlyphSpecial:
        return "Glyph";
    case QmNodeKind::MathSymbol:
        return "Sym";
    case QmNodeKind::Blank:
        return "Blank";
    case QmNodeKind::Error:
        return "Error";
    case QmNodeKind::Line:
        return "Line";
    case QmNodeKind::Expression:
        return "Expr";
    case QmNodeKind::PolyLine:
        return "Poly";
    case QmNodeKind::Root:
        return "Root";
    case QmNodeKind::RootSymbol:
        return "RootSym";
    case QmNodeKind::Rectangle:
        return "Rect";
    case QmNodeKind::VerticalBrace:
        return "VBrace";
    }
    return "?";
}

// Counts the filled slots and leaves the last filled one in pOnly. That is the only child just
// when the result is 1; at 0 pOnly stays untouched.
int nonEmptyChildren(const QmNode* p, const QmNode** pOnly)
{
    int n = 0;
    for (sal_uInt16 i = 0; i < p->ChildCount(); ++i)
        if (const QmNode* c = p->ChildAt(i))
        {
            ++n;
            *pOnly = c;
        }
    return n;
}

void dump(const QmNode* p, bool bCollapse, std::string& r)
{
    if (!p)
    {
        r += "_";
        return;
    }
    if (bCollapse && (p->GetType() == QmNodeKind::Expression || p->GetType() == QmNodeKind::Line))
    {
        const QmNode* pOnly = nullptr;
        // An expression around a single "a" comes out as "Text:a" instead of "Expr(Text:a)". The
        // call passes bCollapse on, so groups nested in one another vanish together, while a group
        // of two or of no children stays.
        if (nonEmptyChildren(p, &pOnly) == 1)
        {
            dump(pOnly, bCollapse, r);
            return;
        }
    }
    r += className(p->GetType());
    // Leaves return here, before any brackets are written; a blank adds its count after an equals
    // sign.
    if (p->IsVisibleNode())
    {
        r += ":" + ToUtf8(p->GetToken().text);
        if (p->GetType() == QmNodeKind::Blank)
            r += "=" + std::to_string(static_cast<const QmBlankNode*>(p)->GetBlankCount());
        return;
    }
    switch (p->GetType())
    {
    case QmNodeKind::Font:
    {
        auto f = static_cast<const QmFontNode*>(p);
        // Spellings of one keyword ("ital", "italic") are the same node.
        r += ":" +
             (bCollapse ? std::to_string(int(p->GetToken().kind)) : ToUtf8(p->GetToken().text));
        // Only a size change carries a number: its mode, then the parameter as a fraction, as in
        // "[mode num/den]". Other font nodes are told apart by keyword alone.
        if (p->GetToken().kind == QmTokenKind::Size)
            r += "[" + std::to_string(int(f->GetSizeMode())) + " " +
                 std::to_string(f->GetSizeParameter().num) + "/" +
                 std::to_string(f->GetSizeParameter().den) + "]";
        break;
    }
    case QmNodeKind::Matrix:
    {
        auto m = static_cast<const QmMatrixNode*>(p);
        r += ":" + std::to_string(m->GetNumRows()) + "x" + std::to_string(m->GetNumCols());
        break;
    }
    case QmNodeKind::SubSup:
        if (static_cast<const QmSubSupNode*>(p)->IsUseLimits())
            r += ":limits";
        break;
    case QmNodeKind::Brace:
        if (p->GetScaleMode() == QmScaleMode::Height)
            r += ":scaled";
        break;
    case QmNodeKind::Align:
    case QmNodeKind::Oper:
    case QmNodeKind::UnHor:
    case QmNodeKind::BinHor:
        r += ":" + ToUtf8(p->GetToken().text);
        break;
    default:
        break;
    }
    // Empty slots at the end are dropped, those between children are kept. Slots holding x,
    // nothing, y, nothing give "(x _ y)", so nodes that differ only in unused trailing slots dump
    // alike.
    sal_uInt16 nLast = p->ChildCount();
    while (nLast > 0 && !p->ChildAt(nLast - 1))
        --nLast;
    r += "(";
    for (sal_uInt16 i = 0; i < nLast; ++i)
    {
        if (i)
            r += " ";
        dump(p->ChildAt(i), bCollapse, r);
    }
    r += ")";
}
} // namespace

std::string DumpTree(const QmNode* pNode, bool bCollapse)
{
    std::string r;
    dump(pNode, bCollapse, r);
    return r;
}

std::string ToUtf8(const rtl::OUString& r)
{
    // The result is built from a C string, so it would end at a zero character inside the text.
    return rtl::OUStringToOString(r, RTL_TEXTENCODING_UTF8).getStr();
}

rtl::OUString FromUtf8(const std::string& r)
{
    return rtl::OUString(r.data(), sal_Int32(r.size()), RTL_TEXTENCODING_UTF8);
}
