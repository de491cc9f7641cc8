// Regeneration of formula text from a node tree.
#include <node.hxx>
#include <parse.hxx>

#include <algorithm>
#include <iterator>

using K = QmTokenKind;

namespace
{
// Only the plain blank is cut, and the test on n ends the loop at an empty buffer. Besides closing
// a group, this is used before "_" and "^", which are written directly against the text in front
// of them.
void stripTrailingSpaces(rtl::OUStringBuffer& rText)
{
    sal_Int32 n = rText.getLength();
    while (n > 0 && rText[n - 1] == ' ')
        --n;
    rText.setLength(n);
}

// Closes a group opened with "{": no blanks before the brace, one after it.
void closeGroup(rtl::OUStringBuffer& rText)
{
    // Node texts mostly end in a blank, so "{a " becomes "{a} " here. A group with nothing in it
    // becomes "{} ".
    stripTrailingSpaces(rText);
    rText.append(u"} ");
}

// The texts of the nodes, separated.
[[gnu::noinline]] void appendSeparated(const QmNodeArray& rNodes, const char16_t* pSeparator,
                                       rtl::OUStringBuffer& rText)
{
    bool bFirst = true;
    for (const QmNodePtr& p : rNodes)
    {
        // The separator depends on the position in the array, not on whether the node exists. A
        // null entry still gets its place: a, null, b with "# " gives "a # # b ", so the entries
        // after it don't move up.
        if (!bFirst)
            rText.append(pSeparator);
        bFirst = false;
        if (p)
            p->AppendSourceText(rText);
    }
}

bool isBracketKind(const QmFormulaToken& t)
{
    // The groups field is a set of bits, so one mask covers left and right braces. LeftGroup and
    // RightGroup are recognised by their kind as well.
    return (t.groups & (QmTokenGroup::LeftBraces | QmTokenGroup::RightBraces)) != 0 ||
           t.kind == K::LeftGroup || t.kind == K::RightGroup;
}

// How tightly a binary operator binds: relations, then sums, then products; -1 for others.
int bindingOf(const QmFormulaToken& t)
{
    // The tests run from the tightest binding to the loosest, so a token that carries several of
    // these bits gets the highest value. appendChain compares the results, and -1 makes it keep
    // the braces round the left link.
    if (t.groups & QmTokenGroup::Product)
        return 2;
    if (t.groups & QmTokenGroup::Sum)
        return 1;
    if (t.groups & QmTokenGroup::Relation)
        return 0;
    return -1;
}

// A child in the position of a term (bTerm: a script or a script's body, read by the parser
// as one term) or of an operand (read as a term with its scripts): a node that would not parse
// back as one is put into a group of its own.
[[gnu::noinline]] void appendAsTerm(const QmNode* p, rtl::OUStringBuffer& rText, bool bTerm = false)
{
    // A missing child adds nothing, not even an empty group.
    if (!p)
        return;
    const QmNode* pOnly = nullptr;
    int nChildren = 0;
    // An Expression or Line with exactly one child that isn't null is looked through, so the kind
    // of that child decides about the braces. Otherwise an Align inside a single-entry Expression
    // would count as an Expression and be written without a group. bTerm is handed on, as the
    // child stands in the same position as its wrapper.
    if (p->GetType() == QmNodeKind::Expression || p->GetType() == QmNodeKind::Line)
    {
        for (sal_uInt16 i = 0; i < p->ChildCount(); ++i)
            if (const QmNode* c = p->ChildAt(i))
            {
                pOnly = c;
                ++nChildren;
            }
        if (nChildren == 1)
        {
            appendAsTerm(pOnly, rText, bTerm);
            return;
        }
    }
    bool bGroup;
    switch (p->GetType())
    {
    // BinHor, BinVer, UnHor, Attribut, Oper and BinDiagonal write braces round themselves, so one
    // more pair would only give "{{a over b}}". An Expression with several entries does the same
    // in its own AppendSourceText. A kind whose writer stops adding its braces has to leave this
    // list.
    case QmNodeKind::BinHor:
    case QmNodeKind::BinVer:
    case QmNodeKind::UnHor:
    case QmNodeKind::Attribut:
    case QmNodeKind::Oper:
    case QmNodeKind::BinDiagonal:
    case QmNodeKind::Brace:
    case QmNodeKind::Matrix:
    case QmNodeKind::VerticalBrace:
    case QmNodeKind::Expression:
    case QmNodeKind::Line:
        bGroup = false;
        break;
    case QmNodeKind::Table:
        // A binomial reads two operands: a script after it would join the second.
        bGroup = bTerm && p->GetToken().kind == K::Binom;
        break;
    case QmNodeKind::Align:
        // An Align writes its keyword and then an operand, so it is grouped in both positions.
        bGroup = true;
        break;
    default:
        // Other kinds stay bare as operands. As terms they are grouped unless the node is a
        // visible one.
        bGroup = bTerm && !p->IsVisibleNode();
        break;
    }
    if (!bGroup)
    {
        p->AppendSourceText(rText);
        return;
    }
    rText.append(u"{");
    p->AppendSourceText(rText);
    closeGroup(rText);
}

// Text of a token written back as the keyword or operator it was read from, when that is
// what its text says; math symbols of the same character can stand for different keywords.
[[gnu::noinline]] bool appendTokenText(const QmFormulaToken& t, rtl::OUStringBuffer& rText)
{
    // False is returned before anything is appended, so a caller can go on to write the character
    // in another way into the same buffer. True means that the text and one blank have been
    // written.
    if (t.text.isEmpty())
        return false;
    if (const QmKeywordEntry* pKey = FindKeyword(t.text))
    {
        // The word is a keyword, but for another kind of token. Written out it would be read back
        // as that other kind, so the caller has to fall back on the character.
        if (pKey->kind != t.kind)
            return false;
        rText.append(t.text);
        rText.append(u" ");
        return true;
    }
    // The text is no keyword here. It is accepted only for these operator, bracket and placeholder
    // kinds, whose text may be a sign such as "+" or "("; for other kinds nothing shows that the
    // text would be read back.
    switch (t.kind)
    {
    case K::Plus:
    case K::Minus:
    case K::PlusMinus:
    case K::MinusPlus:
    case K::Multiply:
    case K::DivideBy:
    case K::Assign:
    case K::And:
    case K::Or:
    case K::Less:
    case K::Greater:
    case K::LessEqual:
    case K::GreaterEqual:
    case K::NotEqual:
    case K::MuchLess:
    case K::MuchGreater:
    case K::LeftParen:
    case K::RightParen:
    case K::LeftBracket:
    case K::RightBracket:
    case K::LeftGroup:
    case K::RightGroup:
    case K::Place:
        rText.append(t.text);
        rText.append(u" ");
        return true;
    default:
        return false;
    }
}

// Whether the text parses back as a single plain text term, so that it needs no quotes.
bool isPlainTerm(const rtl::OUString& rText)
{
    // The answer comes from a real parse, so it follows the parser's own rules for names and
    // numbers. The tree has to be one table, one line, one expression and one text node, each the
    // single child of the one before; a text that yields an operator node or a second entry fails.
    // The raw pointers are valid only while pTable owns the tree, and each call costs a full
    // parse.
    QmFormulaParser aParser;
    std::unique_ptr<QmTableNode> pTable = aParser.ParseFormula(rText);
    const QmNode* pLine = pTable && pTable->ChildCount() == 1 ? pTable->ChildAt(0) : nullptr;
    const QmNode* pExpr = pLine && pLine->GetType() == QmNodeKind::Line && pLine->ChildCount() == 1
                              ? pLine->ChildAt(0)
                              : nullptr;
    const QmNode* pText =
        pExpr && pExpr->GetType() == QmNodeKind::Expression && pExpr->ChildCount() == 1
            ? pExpr->ChildAt(0)
            : nullptr;
    return pText && pText->GetType() == QmNodeKind::Text;
}

// Writes the fraction by long division, without floating point. For 5/4 the whole part is 1 and
// the remainder 1; then 10/4 gives digit 2 with remainder 2, and 20/4 gives digit 5 with remainder
// 0: "1.25". A denominator of zero or less counts as 1.
void appendDecimal(const QmSizeValue& v, rtl::OUStringBuffer& rText)
{
    sal_Int64 nNum = v.num, nDen = v.den > 0 ? v.den : 1;
    // The sign is written first because the whole part can lose it: -1/2 divides to 0, yet the
    // text has to be "-0.5".
    if (nNum < 0)
    {
        rText.append(u"-");
        nNum = -nNum;
    }
    rText.append(rtl::OUString::number(nNum / nDen));
    sal_Int64 nRem = nNum % nDen;
    if (nRem != 0)
    {
        rText.append(u".");
        // Sizes are decimal fractions; the digit count is bounded for any other value.
        for (int i = 0; nRem != 0 && i < 15; ++i)
        {
            nRem *= 10;
            rText.append(sal_Unicode('0' + nRem / nDen));
            nRem %= nDen;
        }
    }
}
} // namespace

namespace
{
// Below version 3 some characters of the old symbol fonts depend on their typeface: rc becomes
// the character meant, or its keyword is appended and the answer is true.
bool appendOldSymbolFontChar(sal_Unicode& rChar, sal_uInt8 nTypeface, rtl::OUStringBuffer& rText)
{
    // The character is changed through the reference, and the caller then looks up the new one.
    // Typeface 132 with 'D' gives 0x0394, which has no row in CHAR_TEXTS and is written as itself.
    // Typeface 134 with 0x00A3 is finished here with " <= ". A typeface or character without a
    // case leaves both arguments as they were.
    switch (nTypeface)
    {
    case 129:
        if (rChar == 0x00FB)
            rChar = 0x00DF;
        break;
    case 130:
        if (rChar == 0x00A9)
            rChar = '\'';
        break;
    case 132:
        switch (rChar)
        {
        case 'D':
            rChar = 0x0394;
            break;
        case 'a':
            rChar = 0x03B1;
            break;
        case 'b':
            rChar = 0x03B2;
            break;
        case 'l':
            rChar = 0x03BB;
            break;
        case 'n':
            rChar = 0x03BD;
            break;
        case 'r':
            rChar = 0x03C1;
            break;
        default:
            break;
        }
        break;
    case 133:
        if (rChar == 'W')
        {
            rText.append(u" %OMEGA ");
            return true;
        }
        break;
    case 134:
        switch (rChar)
        {
        case 0x00A3:
            rText.append(u" <= ");
            return true;
        case 0x00AE:
            rText.append(u" rightarrow ");
            return true;
        case 0x00DE:
            rText.append(u" drarrow ");
            return true;
        case 0x00F1:
            rText.append(u" \\rangle ");
            return true;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return false;
}

// How AppendCharKeyword writes a character that has a row in the table.
enum class CharText
{
    Keyword, // the row's text, a keyword between blanks (or a quoted character)
    Blanked, // the character itself between blanks
    InRun,   // the row's text in place of the character, inside the text run
};

// One row per character, in ascending order of c, because findCharText searches by halves. pText
// is null in Blanked rows, where the character itself is written, so eText has to be looked at
// before pText is used.
struct CharTextRow
{
    sal_Unicode c;
    CharText eText;
    const char16_t* pText;
};

// clang-format off
constexpr CharTextRow CHAR_TEXTS[] = {
    {0x0000, CharText::Keyword, u" none "},
    {0x0028, CharText::Keyword, u" \\( "},
    {0x0029, CharText::Keyword, u" \\) "},
    {0x002E, CharText::Keyword, u" \".\" "},
    {0x005B, CharText::Keyword, u" \\[ "},
    {0x005D, CharText::Keyword, u" \\] "},
    {0x005E, CharText::Keyword, u" widehat "},
    {0x007B, CharText::Keyword, u" lbrace "},
    {0x007C, CharText::Keyword, u" \\lline "},
    {0x007D, CharText::Keyword, u" rbrace "},
    {0x007E, CharText::Keyword, u" \"~\" "},
    {0x00AC, CharText::Keyword, u" neg "},
    {0x00B1, CharText::Keyword, u" +- "},
    {0x00D7, CharText::Keyword, u" cdot "}, // " times " in version 3
    {0x00F7, CharText::Keyword, u" div "},
    {0x019B, CharText::Keyword, u" lambdabar "},
    {0x0362, CharText::Keyword, u" widevec "},
    {0x03A9, CharText::Keyword, u" %OMEGA "},
    {0x2022, CharText::Keyword, u" cdot "},
    {0x2026, CharText::Keyword, u" dotslow "},
    {0x2102, CharText::Keyword, u" setC "},
    {0x210F, CharText::Keyword, u" hbar "},
    {0x2111, CharText::Keyword, u" Im "},
    {0x2115, CharText::Keyword, u" setN "},
    {0x2118, CharText::Keyword, u" wp "},
    {0x211A, CharText::Keyword, u" setQ "},
    {0x211C, CharText::Keyword, u" Re "},
    {0x211D, CharText::Keyword, u" setR "},
    {0x2124, CharText::Keyword, u" setZ "},
    {0x2135, CharText::Keyword, u" aleph "},
    {0x2190, CharText::Keyword, u" leftarrow "},
    {0x2191, CharText::Keyword, u" uparrow "},
    {0x2192, CharText::Keyword, u" rightarrow "},
    {0x2193, CharText::Keyword, u" downarrow "},
    {0x21D0, CharText::Keyword, u" dlarrow "},
    {0x21D2, CharText::Keyword, u" drarrow "},
    {0x21D4, CharText::Keyword, u" dlrarrow "},
    {0x2200, CharText::Keyword, u" forall "},
    {0x2202, CharText::Keyword, u" partial "},
    {0x2203, CharText::Keyword, u" exists "},
    {0x2205, CharText::Keyword, u" emptyset "},
    {0x2207, CharText::Keyword, u" nabla "},
    {0x2208, CharText::Keyword, u" in "},
    {0x2209, CharText::Keyword, u" notin "},
    {0x220D, CharText::Keyword, u" owns "},
    {0x220F, CharText::Keyword, u" prod "},
    {0x2210, CharText::Keyword, u" coprod "},
    {0x2211, CharText::Keyword, u" sum "},
    {0x2212, CharText::Keyword, u" - "},
    {0x2213, CharText::Keyword, u" -+ "},
    {0x2217, CharText::Keyword, u" * "},
    {0x2218, CharText::Keyword, u" circ "},
    {0x221D, CharText::Keyword, u" prop "},
    {0x221E, CharText::Keyword, u" infinity "},
    // The divides sign has a keyword of its own; written as itself it would not parse back.
    {0x2223, CharText::Keyword, u" divides "},
    {0x2224, CharText::Keyword, u" ndivides "},
    {0x2225, CharText::Keyword, u" parallel "},
    {0x2227, CharText::Keyword, u" and "},
    {0x2228, CharText::Keyword, u" or "},
    {0x2229, CharText::Keyword, u" intersection "},
    {0x222A, CharText::Keyword, u" union "},
    {0x222B, CharText::Keyword, u" int "},
    {0x222C, CharText::Keyword, u" iint "},
    {0x222D, CharText::Keyword, u" iiint "},
    {0x222E, CharText::Keyword, u" lint "},
    {0x222F, CharText::Keyword, u" llint "},
    {0x2230, CharText::Keyword, u" lllint "},
    {0x2245, CharText::Keyword, u" simeq "},
    {0x2248, CharText::Keyword, u" approx "},
    {0x2260, CharText::Keyword, u" <> "},
    {0x2261, CharText::Keyword, u" equiv "},
    {0x2264, CharText::Keyword, u" <= "},
    {0x2265, CharText::Keyword, u" >= "},
    {0x227A, CharText::Blanked, nullptr},
    {0x227B, CharText::Blanked, nullptr},
    {0x2282, CharText::Keyword, u" subset "},
    {0x2283, CharText::Keyword, u" supset "},
    {0x2284, CharText::Keyword, u" nsubset "},
    {0x2285, CharText::Keyword, u" nsupset "},
    {0x2286, CharText::Keyword, u" subseteq "},
    {0x2287, CharText::Keyword, u" supseteq "},
    {0x2288, CharText::Keyword, u" nsubseteq "},
    {0x2289, CharText::Keyword, u" nsupseteq "},
    {0x22A5, CharText::Keyword, u" ortho "},
    {0x22B2, CharText::Blanked, nullptr},
    {0x22B3, CharText::Blanked, nullptr},
    {0x22C5, CharText::Keyword, u" cdot "},
    {0x22EE, CharText::Keyword, u" dotsvert "},
    {0x22EF, CharText::Keyword, u" dotsaxis "},
    {0x22F0, CharText::Keyword, u" dotsup "},
    {0x22F1, CharText::Keyword, u" dotsdown "},
    {0x2329, CharText::Keyword, u" langle "},
    {0x232A, CharText::Keyword, u" rangle "},
    {0x301A, CharText::Keyword, u" ldbracket "},
    {0x301B, CharText::Keyword, u" rdbracket "},
    {0xE083, CharText::InRun, u"+"},
    {0xE091, CharText::Keyword, u" widehat "},
    {0xE096, CharText::Keyword, u" widetilde "},
    {0xE098, CharText::Keyword, u" widevec "},
    {0xE421, CharText::Keyword, u" geslant "},
    {0xE425, CharText::Keyword, u" leslant "},
    {0xEB01, CharText::InRun, u""},
    {0xEB02, CharText::Keyword, u"`"},
    {0xEB04, CharText::Keyword, u"`"},
    {0xEB05, CharText::Keyword, u"~"},
    {0xEB08, CharText::InRun, u""},
    {0xEF04, CharText::Keyword, u"`"},
    {0xEF05, CharText::Keyword, u"`"},
};
// clang-format on

static_assert(std::is_sorted(std::begin(CHAR_TEXTS), std::end(CHAR_TEXTS),
                             [](const CharTextRow& a, const CharTextRow& b) { return a.c < b.c; }),
              "CHAR_TEXTS is searched by halves");

// Returns the row of the character, or null if it has none. lower_bound yields the first row that
// isn't smaller, which may belong to another character: 0x0041 lands on the row of 0x005B, hence
// the comparison at the end. Characters above the last row reach pEnd, which must not be read.
const CharTextRow* findCharText(sal_Unicode c)
{
    const CharTextRow* pEnd = std::end(CHAR_TEXTS);
    const CharTextRow* p =
        std::lower_bound(std::begin(CHAR_TEXTS), pEnd, c,
                         [](const CharTextRow& r, sal_Unicode n) { return r.c < n; });
    return p != pEnd && p->c == c ? p : nullptr;
}
} // namespace

// The result tells the caller whether the output still belongs to a text run: true for a plain
// character or an InRun row, false once a keyword or a blanked sign has been written. nTypeface
// matters only below version 3.
bool AppendCharKeyword(sal_Unicode c, rtl::OUStringBuffer& rText, sal_uInt8 nVersion,
                       sal_uInt8 nTypeface)
{
    // This comes before the table search because it may replace c. Its true means that the text is
    // complete, which for this function's own caller is false: no text run continues.
    if (nVersion < 3 && appendOldSymbolFontChar(c, nTypeface, rText))
        return false;
    // Version 3 means the multiplication sign; the others write it for a centred dot.
    if (c == 0x00D7 && nVersion == 3)
    {
        rText.append(u" times ");
        return false;
    }
    const CharTextRow* pRow = findCharText(c);
    // Without a row the character is appended bare, with no blanks round it, so that neighbouring
    // characters stay one run.
    if (!pRow)
    {
        rText.append(c);
        return true;
    }
    switch (pRow->eText)
    {
    case CharText::Keyword:
        rText.append(reinterpret_cast<const sal_Unicode*>(pRow->pText));
        return false;
    case CharText::Blanked:
        rText.append(u" ");
        rText.append(c);
        rText.append(u" ");
        return false;
    // The row's text may be empty, as for 0xEB01. The character is then dropped, but the run goes
    // on, so the answer is still true.
    case CharText::InRun:
        rText.append(reinterpret_cast<const sal_Unicode*>(pRow->pText));
        return true;
    }
    return true;
}

namespace
{
// Kept out of QmStructureNode::AppendSourceText, whose frame every level of nesting pays for.
[[gnu::noinline]] void appendChain(const QmStructureNode& rNode, rtl::OUStringBuffer& rText)
{
    // A chain "a + b - c" is written in one group where its links bind as tightly as the
    // operator above them or tighter, so the parser builds the same chain again; nested groups
    // per link would make a long chain deeper than the parser accepts. Other links keep their
    // own group. Either way the chain is walked in a loop.
    std::vector<const QmStructureNode*> aChain{&rNode};
    // Runs parallel to aChain: entry i tells whether link i has braces of its own. Entry 0 is the
    // outermost link and is always grouped, which is why appendAsTerm adds no braces to a BinHor.
    std::vector<bool> aGrouped{true};
    // Goes down the left operands, from the outermost link to the innermost. A link has three
    // children: left operand, operator, right operand. The cast below relies on QmIsChainLink
    // having accepted the left child.
    while (aChain.back()->ChildCount() == 3 && QmIsChainLink(aChain.back()->ChildAt(0)))
    {
        const QmStructureNode* pLink = aChain.back();
        const auto* pLeft = static_cast<const QmStructureNode*>(pLink->ChildAt(0));
        const int nOuter = bindingOf(pLink->GetToken());
        // In "a + b - c" both links have binding 1, so the left one needs no braces: "{a + b -
        // c}". With a sum to the left of a product, 1 is less than 2 and the sum keeps its group:
        // "{{a + b} * c}". An outer operator without a binding (-1) always leaves the left link
        // grouped.
        aGrouped.push_back(nOuter < 0 || bindingOf(pLeft->GetToken()) < nOuter);
        aChain.push_back(pLeft);
    }
    // Each link begins with its left operand, so all opening braces stand together at the very
    // front, before the first operand.
    for (size_t i = 0; i < aChain.size(); ++i)
        if (aGrouped[i])
            rText.append(u"{");
    if (aChain.back()->ChildCount() == 3)
        if (const QmNode* pFirst = aChain.back()->ChildAt(0))
            pFirst->AppendSourceText(rText);
    // Goes back from the innermost link to the outermost. Each step adds one operator and right
    // operand and then closes the link's own group, so for "{{a + b} * c}" the inner brace is
    // closed before "* c" is written. The decrement inside the condition lets the unsigned index
    // stop after 0.
    for (size_t i = aChain.size(); i-- > 0;)
    {
        const QmStructureNode& rLink = *aChain[i];
        if (rLink.ChildCount() == 3)
        {
            // The keyword announces that the next symbol is to be read as a binary operator, so it
            // has to come before the operator child.
            if (rLink.GetToken().kind == K::BOper)
                rText.append(u"boper ");
            if (const QmNode* pOper = rLink.ChildAt(1))
                pOper->AppendSourceText(rText);
            appendAsTerm(rLink.ChildAt(2), rText);
        }
        if (aGrouped[i])
            closeGroup(rText);
    }
}

} // namespace

// A node class that doesn't override this leaves no trace in the text.
void QmNode::AppendSourceText(rtl::OUStringBuffer&) const {}

void QmStructureNode::AppendChildrenText(rtl::OUStringBuffer& rText) const
{
    // No separator is added between the children; they are kept apart only by the blanks that
    // their own texts end with.
    for (const QmNodePtr& p : maChildren)
        if (p)
            p->AppendSourceText(rText);
}

void QmStructureNode::AppendSourceText(rtl::OUStringBuffer& rText) const
{
    switch (meKind)
    {
    case QmNodeKind::Table:
    {
        // Null entries don't count against a table of lines, and a table without children passes
        // too and writes nothing. One child that isn't a Line is enough to make the table a binom
        // or a stack.
        bool bLines = true;
        for (const QmNodePtr& p : maChildren)
            if (p && p->GetType() != QmNodeKind::Line)
                bLines = false;
        if (maToken.kind == K::Binom && maChildren.size() == 2 && !bLines)
        {
            rText.append(u"binom ");
            // Both operands are written as terms, because the parser takes exactly one term for
            // each of them.
            appendAsTerm(maChildren[0].get(), rText, true);
            appendAsTerm(maChildren[1].get(), rText, true);
            return;
        }
        if (bLines)
        {
            // The lines of a formula, one after another.
            appendSeparated(maChildren, u"newline ", rText);
            return;
        }
        // Two entries a and b give "stack {a # b} ": the separator follows the blank of the first
        // text, and closeGroup takes away the blank of the last.
        rText.append(u"stack {");
        appendSeparated(maChildren, u"# ", rText);
        closeGroup(rText);
        return;
    }
    case QmNodeKind::Align:
        rText.append(maToken.text);
        rText.append(u" ");
        appendAsTerm(ChildAt(0), rText);
        return;
    case QmNodeKind::UnHor:
        // For a factorial the operand is child 0, and the keyword stands for the symbol. In the
        // general form below, child 0 is the operator and child 1 the operand.
        if (maToken.kind == K::Fact && maChildren.size() == 2)
        {
            rText.append(u"{fact ");
            appendAsTerm(maChildren[0].get(), rText);
            closeGroup(rText);
            return;
        }
        rText.append(u"{");
        if (maToken.kind == K::UOper)
            rText.append(u"uoper ");
        // With any other number of children only the braces and a possible "uoper" are written.
        if (maChildren.size() == 2)
        {
            if (maChildren[0])
                maChildren[0]->AppendSourceText(rText);
            appendAsTerm(maChildren[1].get(), rText);
        }
        closeGroup(rText);
        return;
    case QmNodeKind::BinHor:
        appendChain(*this, rText);
        return;
    case QmNodeKind::BinDiagonal:
        rText.append(u"{");
        // Only children 0 and 1 are written; the token kind selects the keyword between them, as
        // in "{a wideslash b} ".
        if (maChildren.size() == 3)
        {
            appendAsTerm(maChildren[0].get(), rText);
            rText.append(maToken.kind == K::WideBackslash ? u"widebslash " : u"wideslash ");
            appendAsTerm(maChildren[1].get(), rText);
        }
        closeGroup(rText);
        return;
    case QmNodeKind::Oper:
        rText.append(u"{");
        if (maToken.kind == K::Oper)
            rText.append(u"oper ");
        // Child 0 is the operator with whatever is attached to it and writes itself in full. Only
        // the operand goes through appendAsTerm.
        if (maChildren.size() == 2)
        {
            if (maChildren[0])
                maChildren[0]->AppendSourceText(rText);
            appendAsTerm(maChildren[1].get(), rText);
        }
        closeGroup(rText);
        return;
    default:
        break;
    }
    // Kinds without a case above are their children in a row. A single child needs no braces;
    // several get them so that they stay one unit inside a larger formula. Null children count
    // towards n, though they write nothing.
    const size_t n = maChildren.size();
    if (n > 1)
        rText.append(u"{");
    AppendChildrenText(rText);
    if (n > 1)
    {
        closeGroup(rText);
    }
}

void QmExpressionNode::AppendSourceText(rtl::OUStringBuffer& rText) const
{
    const size_t n = maChildren.size();
    if (n > 1)
        rText.append(u"{");
    for (const QmNodePtr& p : maChildren)
    {
        if (!p)
            continue;
        p->AppendSourceText(rText);
        if (p->GetType() == QmNodeKind::MathSymbol)
        {
            const sal_Int32 nLen = rText.getLength();
            // A symbol is normally followed by a blank to keep it apart from the next entry. In an
            // expression of two entries a "+" or "-" that was written as a bare character stays
            // attached, as in "{+x} ". A sign written from its token text already ends in a blank,
            // so this test doesn't match it.
            const bool bSign =
                n == 2 && nLen > 0 && (rText[nLen - 1] == '+' || rText[nLen - 1] == '-');
            if (!bSign)
                rText.append(u" ");
        }
    }
    if (n > 1)
    {
        closeGroup(rText);
    }
}

void QmTextNode::AppendSourceText(rtl::OUStringBuffer& rText) const
{
    if (meKind == QmNodeKind::Special)
    {
        rText.append(u"%");
        rText.append(maToken.text);
        rText.append(u" ");
        return;
    }
    if (meKind == QmNodeKind::GlyphSpecial)
    {
        rText.append(maToken.text);
        rText.append(u" ");
        return;
    }
    // These kinds are settled by the token alone. Text stays in quotes whatever it contains, and
    // the limit names come from the kind, not from the token's text.
    switch (maToken.kind)
    {
    case K::Text:
        rText.append(u"\"");
        rText.append(maToken.text);
        rText.append(u"\" ");
        return;
    case K::Lim:
        rText.append(u"lim ");
        return;
    case K::LimSup:
        rText.append(u"limsup ");
        return;
    case K::LimInf:
        rText.append(u"liminf ");
        return;
    default:
        break;
    }
    // Done only after the early returns above, since it runs the parser on the text.
    const bool bPlain = isPlainTerm(maToken.text);
    // A function name keeps "func" even if it would parse as a plain term, as without it the name
    // would come back as an ordinary identifier.
    if (maToken.kind == K::Identifier && mnFontIndex == FNT_FUNCTION)
    {
        rText.append(u"func ");
        if (bPlain)
            rText.append(maToken.text);
        else
        {
            rText.append(u"\"");
            rText.append(maToken.text);
            rText.append(u"\"");
        }
    }
    else if (bPlain)
        rText.append(maToken.text);
    else
    {
        // Bare quotes are the form that K::Text uses above, so "italic" in front sets this text
        // apart from it.
        rText.append(u"italic \"");
        rText.append(maToken.text);
        rText.append(u"\"");
    }
    rText.append(u" ");
}

void QmMathSymbolNode::AppendSourceText(rtl::OUStringBuffer& rText) const
{
    if (meKind == QmNodeKind::Place)
    {
        rText.append(u"<?> ");
        return;
    }
    if (meKind == QmNodeKind::MathSymbol && maToken.kind != K::Abs)
    {
        // A bracket that is a symbol of its own is written escaped; a brace node takes the
        // backslash off again for its own brackets.
        if (isBracketKind(maToken) && maToken.kind != K::None)
        {
            // The token goes into a buffer of its own, because the backslash has to come first but
            // may be written only if appendTokenText succeeds. If it fails, rText is untouched and
            // the character is used below.
            rtl::OUStringBuffer aTok;
            if (appendTokenText(maToken, aTok))
            {
                rText.append(u"\\");
                rText.append(aTok);
                return;
            }
        }
        else if (appendTokenText(maToken, rText))
            return;
    }
    // Reached for Abs, for kinds other than MathSymbol and for tokens whose text can't be used.
    // Version 3 makes 0x00D7 come out as "times" and leaves the typeface without effect. The
    // result isn't needed, as a symbol node is no part of a text run.
    AppendCharKeyword(maToken.character, rText, 3, 0);
}

void QmRectangleNode::AppendSourceText(rtl::OUStringBuffer& rText) const
{
    // Only the keyword is written here. The node serves as child 0 of a QmAttributNode, which adds
    // the body after it.
    switch (maToken.kind)
    {
    case K::Underline:
        rText.append(u"underline ");
        break;
    case K::Overline:
        rText.append(u"overline ");
        break;
    case K::Overstrike:
        rText.append(u"overstrike ");
        break;
    default:
        break;
    }
}

void QmAttributNode::AppendSourceText(rtl::OUStringBuffer& rText) const
{
    rText.append(u"{");
    // The attribute is written aside first, because its form decides what goes in front of the
    // body. Fewer than two characters mean a bare accent character, which is turned into a keyword
    // below: 0x00A8 over x gives "{ddot x} ". Longer text is already a keyword, such as "underline
    // " or the " widehat " that CHAR_TEXTS holds for 0x005E.
    rtl::OUStringBuffer aAttr;
    if (const QmNode* p = ChildAt(0))
        p->AppendSourceText(aAttr);
    sal_Unicode c = aAttr.getLength() > 0 ? aAttr[0] : 0;
    if (aAttr.getLength() < 2)
    {
        switch (c)
        {
        case 0x00A8:
            rText.append(u"ddot ");
            break;
        case 0x00AF:
            rText.append(u"overline ");
            break;
        case 0x02D9:
            rText.append(u"dot ");
            break;
        case 0x02DC:
            rText.append(u"widetilde ");
            break;
        case 0xE09B:
            rText.append(u"dddot ");
            break;
        // Nothing goes in front for this character, because its keyword follows the body.
        case 0xE082:
            break;
        default:
            rText.append(aAttr);
            break;
        }
    }
    else
        rText.append(aAttr);
    // The body is written whatever the entry count, so that no part of the formula is lost.
    appendAsTerm(ChildAt(1), rText);
    // closeGroup can't be used here, as the overbrace text has to fit between the body and the
    // closing brace: "{x " becomes "{x", then "{x overbrace {}} ". The length is tested again
    // because a longer text may begin with the same character.
    stripTrailingSpaces(rText);
    if (aAttr.getLength() < 2 && c == 0xE082)
        rText.append(u" overbrace {}");
    rText.append(u"} ");
}

void QmFontNode::AppendSourceText(rtl::OUStringBuffer& rText) const
{
    // The keyword depends on the token kind alone, and child 0 is never read. A kind without a
    // case adds nothing, and the body is written as it is.
    switch (maToken.kind)
    {
    case K::Italic:
        rText.append(u"italic ");
        break;
    case K::NoItalic:
        rText.append(u"nitalic ");
        break;
    case K::Bold:
        rText.append(u"bold ");
        break;
    case K::NoBold:
        rText.append(u"nbold ");
        break;
    case K::Phantom:
        rText.append(u"phantom ");
        break;
    case K::Black:
        rText.append(u"color black ");
        break;
    case K::White:
        rText.append(u"color white ");
        break;
    case K::Red:
        rText.append(u"color red ");
        break;
    case K::Green:
        rText.append(u"color green ");
        break;
    case K::Blue:
        rText.append(u"color blue ");
        break;
    case K::Cyan:
        rText.append(u"color cyan ");
        break;
    case K::Magenta:
        rText.append(u"color magenta ");
        break;
    case K::Yellow:
        rText.append(u"color yellow ");
        break;
    case K::Fixed:
        rText.append(u"font fixed ");
        break;
    case K::Sans:
        rText.append(u"font sans ");
        break;
    case K::Serif:
        rText.append(u"font serif ");
        break;
    case K::Size:
        rText.append(u"size ");
        // The sign in front makes the size relative: Plus with 2 gives "size +2 ", Multiply with
        // 3/2 gives "size *1.5 ". In other modes the number stands alone.
        switch (meSizeMode)
        {
        case QmSizeMode::Plus:
            rText.append(u"+");
            break;
        case QmSizeMode::Minus:
            rText.append(u"-");
            break;
        case QmSizeMode::Multiply:
            rText.append(u"*");
            break;
        case QmSizeMode::Divide:
            rText.append(u"/");
            break;
        default:
            break;
        }
        appendDecimal(maSize, rText);
        rText.append(u" ");
        break;
    default:
        break;
    }
    appendAsTerm(ChildAt(1), rText);
}

void QmRootNode::AppendSourceText(rtl::OUStringBuffer& rText) const
{
    // A missing index is what makes this a square root. Child 1 isn't written, since the keyword
    // stands for it. Index and body are operands, so a script on them needs no extra group.
    if (const QmNode* pIndex = ChildAt(0))
    {
        rText.append(u"nroot ");
        appendAsTerm(pIndex, rText);
    }
    else
        rText.append(u"sqrt ");
    appendAsTerm(ChildAt(2), rText);
}

void QmBinVerNode::AppendSourceText(rtl::OUStringBuffer& rText) const
{
    // Grouped whole, so that neither neighbours nor scripts take a part of the fraction.
    rText.append(u"{");
    // "over" takes the place of child 1, which isn't read: children 0 and 2 give "{a over b} ".
    appendAsTerm(ChildAt(0), rText);
    rText.append(u"over ");
    appendAsTerm(ChildAt(2), rText);
    closeGroup(rText);
}

void QmSubSupNode::AppendSourceText(rtl::OUStringBuffer& rText) const
{
    // The body has to be one term, or the first script would attach to its last part only. A sum
    // brings its own braces and gives "{a + b}^2 ".
    appendAsTerm(ChildAt(0), rText, true);
    struct Script
    {
        QmSubSupPos pos;
        const char16_t* key;
    };
    static const Script aScripts[] = {
        {LSUB, u"lsub "}, {LSUP, u"lsup "}, {CSUB, u"csub "}, {CSUP, u"csup "}};
    for (const Script& s : aScripts)
    {
        const QmNode* p = GetSubSup(s.pos);
        if (!p)
            continue;
        const char16_t* pKey = s.key;
        // Only the centre pair changes its keywords when limits are in use: "sum from 0 to n"
        // instead of "sum csub 0 csup n".
        if (mbUseLimits && s.pos == CSUB)
            pKey = u"from ";
        else if (mbUseLimits && s.pos == CSUP)
            pKey = u"to ";
        rText.append(reinterpret_cast<const sal_Unicode*>(pKey));
        appendAsTerm(p, rText, true);
    }
    if (const QmNode* p = GetSubSup(RSUB))
    {
        // The blank left by the body or by an earlier script is removed, so "x " with subscript 1
        // becomes "x_1 ". The superscript below does the same again and gives "x_1^2 ".
        stripTrailingSpaces(rText);
        rText.append(u"_");
        appendAsTerm(p, rText, true);
    }
    if (const QmNode* p = GetSubSup(RSUP))
    {
        stripTrailingSpaces(rText);
        rText.append(u"^");
        appendAsTerm(p, rText, true);
    }
}

void QmBraceNode::AppendSourceText(rtl::OUStringBuffer& rText) const
{
    // The keyword implies both bars, so the bracket children are left out.
    if (maToken.kind == K::Abs)
    {
        rText.append(u"abs ");
        appendAsTerm(ChildAt(1), rText);
        return;
    }
    const bool bScaled = meScaleMode == QmScaleMode::Height;
    auto appendBracket = [&rText](const QmNode* p, bool bLeft)
    {
        rtl::OUStringBuffer aBuf;
        if (p)
            p->AppendSourceText(aBuf);
        // Keyword rows have blanks on both sides, so the text is trimmed first; otherwise the
        // backslash wouldn't be at index 0. " \lline " becomes "\lline" and then "lline".
        rtl::OUString s = aBuf.makeStringAndClear().trim();
        sal_Int32 i = 0;
        while (i < s.getLength() && s[i] == '\\')
            ++i;
        s = s.copy(i);
        // Some signs have one text as a symbol but need a different keyword on each side of a
        // brace: "divides" turns into "lline" on the left and "rline" on the right. "<" is
        // replaced only on the left and ">" only on the right.
        if (s == u"divides")
            s = bLeft ? rtl::OUString(u"lline") : rtl::OUString(u"rline");
        else if (s == u"parallel")
            s = bLeft ? rtl::OUString(u"ldline") : rtl::OUString(u"rdline");
        else if (bLeft && s == u"<")
            s = rtl::OUString(u"langle");
        else if (!bLeft && s == u">")
            s = rtl::OUString(u"rangle");
        // A missing or empty bracket is written as "none", so that the brace always has something
        // on both sides of its body.
        if (s.isEmpty())
            rText.append(u"none ");
        else
        {
            rText.append(s);
            rText.append(u" ");
        }
    };
    if (bScaled)
        rText.append(u"left ");
    appendBracket(ChildAt(0), true);
    if (const QmNode* p = ChildAt(1))
        p->AppendSourceText(rText);
    // "left" and "right" hang on the same flag, so they appear as a pair or not at all.
    if (bScaled)
        rText.append(u"right ");
    appendBracket(ChildAt(2), false);
    rText.append(u" ");
}

void QmMatrixNode::AppendSourceText(rtl::OUStringBuffer& rText) const
{
    rText.append(u"matrix {");
    // The entries are stored row after row in one array. With two columns and four entries, the
    // separators after the first, second and third are "# ", "## " and "# ": "matrix {a # b ## c #
    // d} ". A column count of 0 is taken as 1, which keeps the remainder below from dividing by
    // zero.
    const size_t nCols = mnCols ? mnCols : 1;
    for (size_t i = 0; i < maChildren.size(); ++i)
    {
        if (maChildren[i])
            maChildren[i]->AppendSourceText(rText);
        // No separator follows the last entry. A null entry before it still gets one, so the later
        // cells keep their row and column.
        if (i + 1 == maChildren.size())
            break;
        if ((i + 1) % nCols == 0)
            rText.append(u"## ");
        else
            rText.append(u"# ");
    }
    closeGroup(rText);
}

void QmBlankNode::AppendSourceText(rtl::OUStringBuffer& rText) const
{
    // Blanks are kept: a tilde for every four tenths, a grave accent for each tenth left.
    if (mnCount == 0)
        rText.append(u"~");
    for (sal_uInt16 i = 0; i < mnCount / 4; ++i)
        rText.append(u"~");
    for (sal_uInt16 i = 0; i < mnCount % 4; ++i)
        rText.append(u"`");
    rText.append(u" ");
}
