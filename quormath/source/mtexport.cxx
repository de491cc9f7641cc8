// MathType equation export: a formatted node tree to MTEF version 3 records.
#include <mathtype.hxx>

#include <storagekit/storage.hxx>

#include <cstring>

using K = QmTokenKind;

namespace
{
// Tags of records written with a flag.
constexpr sal_uInt8 NULL_LINE = REC_LINE | TAG_NULL_LINE, CHAR_EMBELL = REC_CHAR | TAG_EMBELLISHED,
                    CHAR_FUNC = REC_CHAR | TAG_AUTO_FUNCTION;

// The same class id goes into the CompObj stream and into the storage's own class, so the two
// agree as long as both take it from here.
const QotClassName aEquationClass(0x0002CE02, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00,
                                  0x00, 0x46);

// Builds the CompObj stream: twelve fixed bytes, the class id, three length-prefixed strings and a
// fixed tail. Nothing in it depends on the equation, so each export writes the same bytes.
std::vector<sal_uInt8> compObjStream()
{
    std::vector<sal_uInt8> a = {0x01, 0x00, 0xFE, 0xFF, 0x03, 0x0A,
                                0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF};
    const std::vector<sal_uInt8> aClass = aEquationClass.GetBytes();
    a.insert(a.end(), aClass.begin(), aClass.end());
    auto appendString = [&a](const char* p)
    {
        // The length counts the terminating zero and is written low byte first: "Equation.3" has
        // 10 characters, so 0B 00 00 00 comes before its 11 bytes.
        const sal_uInt32 n = sal_uInt32(std::strlen(p) + 1);
        for (int i = 0; i < 4; ++i)
            a.push_back(sal_uInt8(n >> (8 * i)));
        a.insert(a.end(), p, p + n);
    };
    appendString("Microsoft Equation 3.0");
    appendString("DS Equation");
    appendString("Equation.3");
    // The twelve elements without an initializer are zero, and the whole array of 16 is appended.
    const sal_uInt8 aTail[16] = {0xF4, 0x39, 0xB2, 0x71};
    a.insert(a.end(), aTail, aTail + 16);
    return a;
}

bool isSubSup(const QmNode* p)
{
    return p && p->GetType() == QmNodeKind::SubSup;
}

// Gives null for a null node, for a node of another kind and for an empty script position, so
// callers can ask for a script without testing the node first. The type check has to come before
// the cast.
const QmNode* script(const QmNode* p, QmSubSupPos e)
{
    return isSubSup(p) ? static_cast<const QmSubSupNode*>(p)->GetSubSup(e) : nullptr;
}

// What WriteCenteredScripts answers when there are no scripts to write.
constexpr sal_uInt8 NO_SCRIPTS = 255;

// The fence template of a left bracket and the typeface bias of its bracket characters.
struct FenceTemplate
{
    MtefTemplate eSelector;
    // Added to 128 and to the result of symbolTypeface. The two biases bring different characters
    // to one typeface: "(" gives 128 + 0x13 + 3 = 0x96, and a floor bracket above 0x2000 gives 128
    // + 0x10 + 6 = 0x96. A new bracket kind needs the bias that fits its character.
    sal_uInt8 nTypefaceBias;
};

FenceTemplate fenceTemplate(K eLeft)
{
    switch (eLeft)
    {
    case K::LeftBracket:
        return {TM_BRACK, 0x13};
    case K::LeftAngle:
        return {TM_ANGLE, 0x10};
    case K::LeftBrace:
        return {TM_BRACE, 0x13};
    case K::LeftLine:
        return {TM_BAR, 0x13};
    case K::LeftDoubleLine:
        return {TM_DBAR, 0x10};
    case K::LeftFloor:
        return {TM_FLOOR, 0x10};
    default:
        return {TM_PAREN, 0x13};
    }
}

struct OperatorTemplate
{
    MtefTemplate eSelector;
    sal_uInt8 nVariation;
};

// The template of a large operator. Integrals take their limits above and below (bLimits) or
// as scripts, and their variation from their kind; the other operators are sums, products and
// coproducts with the variation their scripts give.
OperatorTemplate operatorTemplate(K e, bool bLimits, sal_uInt8 nIntVar, sal_uInt8 nSumVar)
{
    switch (e)
    {
    case K::Int:
        return {bLimits ? TM_SSINT : TM_SINT, nIntVar};
    // Double and triple integrals take their variation from bLimits alone and ignore both
    // variation arguments; so do the LInt, LLInt and LLLInt cases, which share the selectors of
    // the plain integrals and differ from them in the variation.
    case K::IInt:
        return {bLimits ? TM_DSINT : TM_DINT, sal_uInt8(bLimits ? 1 : 0)};
    case K::IIInt:
        return {bLimits ? TM_TSINT : TM_TINT, sal_uInt8(bLimits ? 1 : 0)};
    case K::LInt:
        return {bLimits ? TM_SSINT : TM_SINT, sal_uInt8(bLimits ? 2 : 3)};
    case K::LLInt:
        return {bLimits ? TM_DSINT : TM_DINT, sal_uInt8(bLimits ? 0 : 2)};
    case K::LLLInt:
        return {bLimits ? TM_TSINT : TM_TINT, sal_uInt8(bLimits ? 0 : 2)};
    case K::Prod:
        return {TM_PROD, nSumVar};
    case K::Coprod:
        return {TM_COPROD, nSumVar};
    default:
        return {TM_SUM, nSumVar};
    }
}

// The character a large operator's template shows, how often and in which typeface.
struct OperatorSymbol
{
    // WriteOperator writes this character nCount times after REC_SYM, so a triple integral is
    // three 0x222B characters in a row.
    sal_Unicode c;
    int nCount;
    sal_uInt8 nTypeface;
};

OperatorSymbol operatorSymbol(K e)
{
    switch (e)
    {
    case K::Int:
    case K::LInt:
        return {0x222B, 1, 0x86};
    case K::IInt:
    case K::LLInt:
        return {0x222B, 2, 0x86};
    case K::IIInt:
    case K::LLLInt:
        return {0x222B, 3, 0x86};
    case K::Prod:
        return {0x220F, 1, 0x86};
    case K::Coprod:
        return {0x2210, 1, 0x8B};
    default:
        return {0x2211, 1, 0x86};
    }
}

// The typeface (less 128 and the bracket bias) a symbol character is written in.
sal_uInt8 symbolTypeface(sal_Unicode c)
{
    // This test must come before the next one: these characters are also above 0x2000 and would
    // otherwise get 6.
    if (c == 0x2213 || c == 0x2218 || c == 0x210F || (c >= 0x22EE && c <= 0x22FF))
        return 11;
    if (c > 0x2000 || c == 0x00D7)
        return 6;
    // 0x03D1 lies above 0x03C9, so the range test below would give it 11 if it ran first.
    if (c == 0x03D1)
        return 4;
    // The Greek range 0x0393 to 0x03C9 is left out here and falls through to 3, together with the
    // characters up to 0x00FF that have no case of their own.
    if (c > 0x00FF && (c < 0x0393 || c > 0x03C9))
        return 11;
    if (c == 0x002F)
        return 2;
    return 3;
}

// The embellishment that stands for an attribute written on a character.
MtefEmbellishment embellishmentOf(K e)
{
    switch (e)
    {
    case K::DDot:
        return EMB_DDOT;
    case K::DDDot:
        return EMB_TDOT;
    case K::Tilde:
        return EMB_TILDE;
    case K::Hat:
        return EMB_HAT;
    case K::Vec:
        return EMB_RARROW;
    case K::Overstrike:
        return EMB_MBAR;
    case K::Bar:
    case K::Overline:
        return EMB_OBAR;
    case K::Breve:
        return EMB_SMILE;
    default:
        return EMB_DOT;
    }
}
} // namespace

// Low byte first: 0x222B is written as 2B 22.
void MathTypeConverter::WriteUInt16(sal_uInt16 n)
{
    maOut.push_back(sal_uInt8(n));
    maOut.push_back(sal_uInt8(n >> 8));
}

// Writes four bytes: tag, typeface and the character. With an embellished tag the embellishment
// records must follow at once, before any other record.
void MathTypeConverter::WriteChar(sal_uInt8 nTag, sal_uInt8 nTypeface, sal_Unicode c)
{
    WriteByte(nTag);
    WriteByte(nTypeface);
    WriteUInt16(c);
}

// Returns 1 when the streams were written and 0 when there is no tree, no storage or a node that
// could not be written. The node records are produced first, because the header in front of them
// holds their length.
sal_Int32 MathTypeConverter::WriteEquation(QotStorage* pStorage)
{
    if (!mpTree || !pStorage)
        return 0;
    maOut.clear();
    // WriteNode does nothing while this flag is set, so a failure left over from an earlier call
    // would give an empty equation.
    mbWriteFailed = false;
    mnPendingAttributes = 0;
    // Header placeholder, then the MTEF header: version 3, platform 1, product 1, 3.0.
    maOut.resize(28);
    for (sal_uInt8 n : {3, 1, 1, 3, 0})
        WriteByte(n);
    const size_t nStart = maOut.size();
    WriteNode(mpTree, 0);
    WriteByte(REC_END);
    if (mbWriteFailed)
        return 0;
    // The length covers the five MTEF header bytes and the records, but not the 28 bytes in front.
    // With 10 bytes of records maOut holds 43 bytes, nStart is 33, and the length is 43 - 33 + 5 =
    // 15.
    const sal_uInt32 nLength = sal_uInt32(maOut.size() - nStart + 5);
    const sal_uInt32 aHeader[] = {0x00020000, 0, 0x0014F690, 0x0014EBB4, 0};
    size_t i = 0;
    // put16 and put32 overwrite the placeholder through the shared index i. The calls below add up
    // to 2 + 4 + 2 + 4 + 16 = 28 bytes, exactly the space reserved; another field would run into
    // the MTEF header unless the placeholder and the size written first grow with it.
    auto put16 = [&](sal_uInt16 n)
    {
        maOut[i++] = sal_uInt8(n);
        maOut[i++] = sal_uInt8(n >> 8);
    };
    auto put32 = [&](sal_uInt32 n)
    {
        for (int k = 0; k < 4; ++k)
            maOut[i++] = sal_uInt8(n >> (8 * k));
    };
    put16(28);
    put32(aHeader[0]);
    put16(0xC1C6);
    put32(nLength);
    put32(aHeader[1]);
    put32(aHeader[2]);
    put32(aHeader[3]);
    put32(aHeader[4]);

    // Everything is ready: only now does the storage change, so a failure leaves it untouched.
    pStorage->SetClass(aEquationClass, 0, rtl::OUString(u"Microsoft Equation 3.0"));
    pStorage->OpenQotStream(rtl::OUString(u"\u0001CompObj"))->SetData(compObjStream());
    std::vector<sal_uInt8> aOle(20, 0);
    aOle[0] = 0x01;
    aOle[3] = 0x02;
    pStorage->OpenQotStream(rtl::OUString(u"\u0001Ole"))->SetData(aOle);
    pStorage->OpenQotStream(rtl::OUString(u"Equation Native"))->SetData(maOut);
    return 1;
}

// A slot is a line record closed by its own REC_END, with its content one level deeper. A null
// line has no REC_END. Templates tell their slots apart by position, so bNullWhenAbsent keeps the
// place of a missing one.
void MathTypeConverter::WriteSlot(const QmNode* p, int nLevel, bool bNullWhenAbsent)
{
    if (p)
    {
        WriteByte(REC_LINE);
        WriteNode(p, nLevel + 1);
        WriteByte(REC_END);
    }
    else if (bNullWhenAbsent)
        WriteByte(NULL_LINE);
}

// Dispatches on the node kind and accepts null, so callers can pass children unchecked. Once a
// write has failed it returns at once, which ends the walk quickly; the bytes left in maOut are
// then incomplete and WriteEquation does not store them.
void MathTypeConverter::WriteNode(const QmNode* p, int nLevel)
{
    if (!p || mbWriteFailed)
        return;
    switch (p->GetType())
    {
    case QmNodeKind::Table:
        WriteTable(p, nLevel);
        break;
    case QmNodeKind::Brace:
        WriteBrace(p, nLevel);
        break;
    case QmNodeKind::Oper:
        WriteOperator(p, nLevel);
        break;
    case QmNodeKind::Align:
        WriteAlign(p, nLevel);
        break;
    case QmNodeKind::Attribut:
        WriteAttribute(p, nLevel);
        break;
    case QmNodeKind::BinVer:
        WriteFraction(p, nLevel);
        break;
    case QmNodeKind::SubSup:
        WriteScripts(p, nLevel);
        break;
    case QmNodeKind::Matrix:
        WriteMatrix(static_cast<const QmMatrixNode*>(p), nLevel);
        break;
    case QmNodeKind::Text:
        WriteText(p);
        break;
    case QmNodeKind::Special:
        // Text that still equals the token's text is written as ordinary text in the typeface of
        // its font; text that differs is written as symbols, with the typeface chosen per
        // character.
        if (static_cast<const QmTextNode*>(p)->GetText() == p->GetToken().text)
            WriteText(p);
        else
            WriteSymbol(p);
        break;
    case QmNodeKind::MathSymbol:
        WriteSymbol(p);
        break;
    case QmNodeKind::Blank:
        WriteChar(REC_CHAR, 0x98, p->GetToken().kind == K::SmallBlank ? 0xEB04 : 0xEB05);
        break;
    case QmNodeKind::Line:
        WriteByte(REC_FULL);
        WriteByte(REC_LINE);
        for (sal_uInt16 i = 0; i < p->ChildCount(); ++i)
            WriteNode(p->ChildAt(i), nLevel + 1);
        WriteByte(REC_END);
        break;
    case QmNodeKind::Root:
        WriteRoot(p, nLevel);
        break;
    case QmNodeKind::VerticalBrace:
        WriteVerticalBrace(p, nLevel);
        break;
    case QmNodeKind::BinHor:
    {
        // Children in order, looping along an operator chain instead of recursing into it.
        std::vector<const QmNode*> aChain{p};
        // For a + b + c, parsed as (a + b) + c, the chain holds the outer node and then the inner
        // one. The innermost first child, a, is written first; then, from the inner node outwards,
        // the remaining children: + b, then + c. A long sum therefore costs no stack depth.
        while (QmIsChainLink(aChain.back()->ChildAt(0)))
            aChain.push_back(aChain.back()->ChildAt(0));
        // The levels are those plain recursion would give: in the example above a, + and b get
        // nLevel + 2, and the outer + and c get nLevel + 1.
        const int nBottom = nLevel + int(aChain.size()) - 1;
        WriteNode(aChain.back()->ChildAt(0), nBottom + 1);
        for (size_t n = aChain.size(); n-- > 0;)
            for (sal_uInt16 i = 1; i < aChain[n]->ChildCount(); ++i)
                WriteNode(aChain[n]->ChildAt(i), nLevel + int(n) + 1);
        break;
    }
    default:
        for (sal_uInt16 i = 0; i < p->ChildCount(); ++i)
            WriteNode(p->ChildAt(i), nLevel + 1);
        break;
    }
}

// At level 0 a table with a single line is written as that line alone. A nested table, or one with
// several lines, becomes a pile that carries the alignment currently set by WriteAlign.
void MathTypeConverter::WriteTable(const QmNode* p, int nLevel)
{
    if (nLevel == 0)
        WriteByte(REC_FULL);
    const bool bPile = nLevel > 0 || p->ChildCount() > 1;
    if (bPile)
    {
        // The pile's header bytes, alignment first, must come before its lines.
        WriteByte(REC_PILE);
        WriteByte(mnWriteHAlign);
        WriteByte(1);
    }
    for (sal_uInt16 i = 0; i < p->ChildCount(); ++i)
        if (const QmNode* c = p->ChildAt(i))
            WriteSlot(c, nLevel, false);
    if (bPile)
        WriteByte(REC_END);
}

void MathTypeConverter::WriteMatrix(const QmMatrixNode* p, int nLevel)
{
    // Rows and columns are bytes in the format: a larger matrix cannot be written.
    if (p->GetNumRows() > 255 || p->GetNumCols() > 255)
    {
        mbWriteFailed = true;
        return;
    }
    WriteByte(REC_MATRIX);
    WriteByte(0);
    WriteByte(0);
    WriteByte(0);
    WriteByte(sal_uInt8(p->GetNumRows()));
    WriteByte(sal_uInt8(p->GetNumCols()));
    // The row and column separators take two bits each, one more than there are rows or columns,
    // rounded up to whole bytes. Three rows need 4 * 2 = 8 bits, one byte; four rows need 10 bits,
    // two bytes. The reader finds the cells by this count, so it must match the sizes written
    // above.
    for (size_t i = 0; i < (2 * (size_t(p->GetNumRows()) + 1) + 7) / 8; ++i)
        WriteByte(0);
    for (size_t i = 0; i < (2 * (size_t(p->GetNumCols()) + 1) + 7) / 8; ++i)
        WriteByte(0);
    for (sal_uInt16 i = 0; i < p->ChildCount(); ++i)
        if (const QmNode* c = p->ChildAt(i))
            WriteSlot(c, nLevel, false);
    WriteByte(REC_END);
}

// Child 0 is optional and selects variation 1 when present. It is written after child 2, and a
// null line stands in for it when it is missing.
void MathTypeConverter::WriteRoot(const QmNode* p, int nLevel)
{
    WriteTemplate(TM_ROOT, p->ChildAt(0) ? 1 : 0);
    WriteSlot(p->ChildAt(2), nLevel, false);
    WriteSlot(p->ChildAt(0), nLevel, true);
    WriteByte(REC_END);
}

void MathTypeConverter::WriteFraction(const QmNode* p, int nLevel)
{
    WriteTemplate(TM_FRACT, 0);
    // Child 1 is passed over, since the template itself stands for the fraction. The line is
    // written even when a child is null, which leaves an empty slot and keeps the other in its
    // position.
    for (sal_uInt16 n : {0, 2})
    {
        WriteByte(REC_FULL);
        WriteByte(REC_LINE);
        WriteNode(p->ChildAt(n), nLevel + 1);
        WriteByte(REC_END);
    }
    WriteByte(REC_END);
}

void MathTypeConverter::WriteVerticalBrace(const QmNode* p, int nLevel)
{
    WriteTemplate(p->GetToken().kind == K::Underbrace ? TM_LHBRACE : TM_UHBRACE, 1);
    WriteSlot(p->ChildAt(0), nLevel, false);
    WriteSlot(p->ChildAt(2), nLevel, false);
    WriteByte(REC_END);
}

// Returns 0 for an upper script alone, 1 for a lower one alone and 2 for both. In these cases the
// template is left open and the caller must write its REC_END; NO_SCRIPTS means that nothing was
// written and nothing may be closed. With bWithUpper false the upper slot is a null line.
sal_uInt8 MathTypeConverter::WriteCenteredScripts(const QmNode* pScripts, const QmNode* pContent,
                                                  int nLevel, size_t* pPos, bool bWithUpper)
{
    const QmNode* pSub = script(pScripts, CSUB);
    const QmNode* pSup = script(pScripts, CSUP);
    sal_uInt8 v;
    if (bWithUpper && pSup)
        v = pSub ? 2 : 0;
    else if (pSub)
        v = 1;
    else
        return NO_SCRIPTS;
    // The offset of the template's tag byte, which lets WriteOperator replace the header later. It
    // stays unset when there are no scripts.
    if (pPos)
        *pPos = maOut.size();
    WriteTemplate(TM_SUMOP, v);
    WriteSlot(pContent, nLevel, true);
    WriteByte(REC_SUB);
    WriteSlot(pSub, nLevel, true);
    if (bWithUpper && pSup)
        WriteSlot(pSup, nLevel, false);
    else
        WriteByte(NULL_LINE);
    return v;
}

// Writes left scripts, centred scripts with the body, then right scripts. The left and right
// templates hold just the scripts and stand before and after the body as separate records. The
// variations are numbered as for centred scripts: 0 upper, 1 lower, 2 both.
void MathTypeConverter::WriteScripts(const QmNode* p, int nLevel)
{
    const QmNode* pLSub = script(p, LSUB);
    const QmNode* pLSup = script(p, LSUP);
    if (pLSub || pLSup)
    {
        const sal_uInt8 lv = pLSup ? (pLSub ? 2 : 0) : 1;
        WriteTemplate(TM_LSCRIPT, lv);
        WriteByte(REC_SUB);
        WriteSlot(pLSub, nLevel, true);
        WriteSlot(pLSup, nLevel, true);
        WriteByte(REC_END);
    }
    const sal_uInt8 cv = WriteCenteredScripts(p, nullptr, nLevel, nullptr, true);
    if (const QmNode* pBody = p->ChildAt(0))
    {
        // Inside the scripts template the body is a slot of its own after the scripts, as the
        // reader takes it; written bare it would be read as the template's symbol and lost.
        if (cv != NO_SCRIPTS)
            WriteSlot(pBody, nLevel, false);
        else
            WriteNode(pBody, nLevel + 1);
    }
    if (cv != NO_SCRIPTS)
        WriteByte(REC_END);
    const QmNode* pRSub = script(p, RSUB);
    const QmNode* pRSup = script(p, RSUP);
    if (!pRSub && !pRSup)
    {
        WriteByte(REC_FULL);
        return;
    }
    const sal_uInt8 rv = pRSup ? (pRSub ? 2 : 0) : 1;
    WriteTemplate(TM_SCRIPT, rv);
    WriteByte(REC_SUB);
    WriteSlot(pRSub, nLevel, true);
    WriteSlot(pRSup, nLevel, true);
    WriteByte(REC_END);
    WriteByte(REC_FULL);
}

void MathTypeConverter::WriteBrace(const QmNode* p, int nLevel)
{
    mbBraKet = false;
    const QmNode* pLeft = p->ChildAt(0);
    const QmNode* pRight = p->ChildAt(2);
    // Without a left bracket the template still needs its header bytes.
    const FenceTemplate aFence =
        pLeft ? fenceTemplate(pLeft->GetToken().kind) : FenceTemplate{TM_PAREN, 0x10};
    // WriteTemplate puts the tag at the current end and the selector one byte after it; the
    // position is kept because the body decides whether this selector stands.
    const size_t nSelectorPos = maOut.size() + 1;
    WriteTemplate(aFence.eSelector, 0);
    WriteSlot(p->ChildAt(1), nLevel, false);
    // Set after the body is written, so that symbols inside the brackets keep their normal
    // typeface, and cleared again once both brackets are out.
    mnTypefaceBias = aFence.nTypefaceBias;
    if (pLeft)
        WriteNode(pLeft, nLevel + 1);
    // WriteSymbol sets the flag when it meets a middle line in the body, which it has then split
    // into two slots. Overwriting one byte turns the fence into the matching template without
    // moving any records.
    if (mbBraKet)
    {
        maOut[nSelectorPos] = TM_DIRAC;
        WriteChar(REC_CHAR, 0x96, 0xEC07);
        mbBraKet = false;
    }
    if (pRight)
        WriteNode(pRight, nLevel + 1);
    mnTypefaceBias = 0;
    WriteByte(REC_END);
}

// Returns false before writing anything when the node is not a limit with an argument, and
// WriteOperator then goes on as usual. Otherwise the name is built from function characters, as
// "lim", a blank and "sup" for LimSup, and the argument follows outside the scripts template.
bool MathTypeConverter::WriteLimit(const QmNode* p, int nLevel)
{
    const QmNode* pOper = p->ChildAt(0);
    const QmNode* pArg = p->ChildAt(1);
    const K e = p->GetToken().kind;
    if ((e != K::Lim && e != K::LimSup && e != K::LimInf) || !pArg)
        return false;
    const sal_uInt8 v = WriteCenteredScripts(pOper, nullptr, nLevel, nullptr, true);
    WriteByte(REC_FULL);
    WriteByte(REC_LINE);
    for (sal_Unicode c : {'l', 'i', 'm'})
        WriteChar(CHAR_FUNC, 0x82, c);
    if (e == K::LimSup || e == K::LimInf)
    {
        WriteChar(REC_CHAR, 0x98, 0xEB04);
        for (const char* p = e == K::LimSup ? "sup" : "inf"; *p; ++p)
            WriteChar(CHAR_FUNC, 0x82, sal_Unicode(*p));
    }
    WriteChar(REC_CHAR, 0x98, 0xEB04);
    // The line holding the name is always closed, so the records stay balanced.
    WriteByte(REC_END);
    if (v != NO_SCRIPTS)
        WriteByte(REC_END);
    WriteNode(pArg, nLevel + 1);
    return true;
}

// The scripts are written first under a provisional template header, because only their result
// tells which operator template and variation apply. The argument is the template's first slot,
// the limits follow, and the operator's character comes last, after REC_SYM.
void MathTypeConverter::WriteOperator(const QmNode* p, int nLevel)
{
    if (WriteLimit(p, nLevel))
        return;
    const QmNode* pOper = p->ChildAt(0);
    const QmNode* pArg = p->ChildAt(1);
    const K e = p->GetToken().kind;
    size_t nPos = 0;
    const bool bMultiple =
        e == K::IInt || e == K::IIInt || e == K::LInt || e == K::LLInt || e == K::LLLInt;
    const sal_uInt8 v = WriteCenteredScripts(pOper, pArg, nLevel, &nPos, !bMultiple);
    sal_uInt8 nSumVar, nIntVar;
    if (v == NO_SCRIPTS)
    {
        nSumVar = 2;
        nIntVar = 0;
    }
    else if (v == 2 || v == 0)
    {
        // Results 2 and 0 both mean that an upper limit is present. A sum from below to above thus
        // gets variation 1, one with a lower limit alone gets 0, and one without limits gets 2.
        nSumVar = 1;
        nIntVar = 0;
    }
    else
    {
        nSumVar = 0;
        nIntVar = 1;
    }
    std::vector<sal_uInt8> aRest;
    if (v != NO_SCRIPTS)
    {
        // The centre-scripts template header is rewritten as the operator's.
        aRest.assign(maOut.begin() + std::ptrdiff_t(nPos) + 4, maOut.end());
        maOut.resize(nPos);
    }
    const bool bLimits = v != NO_SCRIPTS;
    const OperatorTemplate aTemplate = operatorTemplate(e, bLimits, nIntVar, nSumVar);
    WriteTemplate(aTemplate.eSelector, aTemplate.nVariation);
    if (bLimits)
        maOut.insert(maOut.end(), aRest.begin(), aRest.end());
    else
    {
        WriteSlot(pArg, nLevel, false);
        WriteByte(NULL_LINE);
        WriteByte(NULL_LINE);
    }
    WriteByte(REC_SYM);
    const OperatorSymbol aSymbol = operatorSymbol(e);
    for (int i = 0; i < aSymbol.nCount; ++i)
        WriteChar(REC_CHAR, aSymbol.nTypeface, aSymbol.c);
    WriteByte(REC_END);
    WriteByte(REC_FULL);
}

// The alignment holds for piles written below this node. The old value is put back afterwards, so
// nested alignments do not leak into their surroundings.
void MathTypeConverter::WriteAlign(const QmNode* p, int nLevel)
{
    const sal_uInt8 nOld = mnWriteHAlign;
    const K e = p->GetToken().kind;
    mnWriteHAlign = e == K::AlignCenter ? 2 : e == K::AlignRight ? 3 : 1;
    for (sal_uInt16 i = 0; i < p->ChildCount(); ++i)
        WriteNode(p->ChildAt(i), nLevel + 1);
    mnWriteHAlign = nOld;
}

void MathTypeConverter::WritePendingEmbellishments()
{
    WriteByte(REC_EMBELL);
    // Placeholders: each attribute puts its own code in once its body is written.
    for (; mnPendingAttributes > 0; --mnPendingAttributes)
        WriteByte(EMB_DOT);
    // One past the last placeholder. WriteAttribute steps back from here, so for two nested
    // attributes the inner one, which finishes first, fills the second placeholder and the outer
    // one fills the first.
    mnInsertion = maOut.size();
    WriteByte(REC_END);
    WriteByte(REC_END);
}

// Writes one record per character. Italic is tested before bold, so text that is both gets the
// italic typeface.
void MathTypeConverter::WriteText(const QmNode* p)
{
    const rtl::OUString& rText = static_cast<const QmTextNode*>(p)->GetText();
    const sal_Int32 n = rText.getLength();
    const Font& rFont = p->GetFont();
    const sal_uInt8 nFace = rFont.GetItalic() == ITALIC_NORMAL ? 128 + 3
                            : rFont.GetWeight() == WEIGHT_BOLD ? 128 + 7
                                                               : 128 + 1;
    for (sal_Int32 i = 0; i < n; ++i)
    {
        // Pending attributes go on the middle character, or the one left of the middle for an even
        // length: index 0 for one character, 1 for three or four, 2 for five. Empty text takes
        // none and leaves them pending.
        const bool bEmbell = mnPendingAttributes > 0 && i == (n + 1) / 2 - 1;
        WriteChar(bEmbell ? CHAR_EMBELL : sal_uInt8(REC_CHAR), nFace,
                  ConvertPrivateUseForMathType(rText[i]));
        if (bEmbell)
            WritePendingEmbellishments();
    }
}

void MathTypeConverter::WriteSymbol(const QmNode* p)
{
    if (p->GetToken().kind == K::MiddleLine)
    {
        // Ends the slot that WriteBrace has open and starts the next one, which WriteBrace's own
        // REC_END then closes. The bar itself is written by WriteBrace after the left bracket.
        WriteByte(REC_END);
        WriteByte(REC_LINE);
        mbBraKet = true;
        return;
    }
    const rtl::OUString& rText = static_cast<const QmTextNode*>(p)->GetText();
    const sal_Int32 n = rText.getLength();
    for (sal_Int32 i = 0; i < n; ++i)
    {
        const sal_Unicode c = ConvertPrivateUseForMathType(rText[i]);
        const bool bNegated = c == 0x2224 || c == 0x2288 || c == 0x2285 || c == 0x2289;
        const bool bPending = mnPendingAttributes > 0 && i == (n + 1) / 2 - 1;
        const sal_uInt8 nFace = sal_uInt8(128 + mnTypefaceBias + symbolTypeface(c));
        // The negation needs the embellished tag as well, even without a pending attribute,
        // because an embellishment list follows the character.
        const sal_uInt8 nTag = (bNegated || bPending) ? CHAR_EMBELL : sal_uInt8(REC_CHAR);
        // A negated relation is its plain relation struck through.
        auto negation = [this]
        {
            WriteByte(REC_EMBELL);
            WriteByte(EMB_NOT);
            WriteByte(REC_END);
            WriteByte(REC_END);
        };
        switch (c)
        {
        case 0x2224:
            WriteChar(nTag, nFace, 0x007C);
            negation();
            break;
        case 0x2288:
            WriteChar(nTag, nFace, 0x2286);
            negation();
            break;
        case 0x2289:
            WriteChar(nTag, nFace, 0x2287);
            negation();
            break;
        case 0x2285:
            WriteChar(nTag, nFace, 0x2283);
            negation();
            break;
        case 0x2225:
            WriteChar(nTag, nFace, 0xEC09);
            break;
        case 0xE421:
            WriteChar(nTag, nFace, 0x2265);
            break;
        case 0xE425:
            WriteChar(nTag, nFace, 0x2264);
            break;
        case 0x230A:
            WriteChar(nTag, nFace, 0xF8F0);
            break;
        case 0x230B:
            WriteChar(nTag, nFace, 0xF8FB);
            break;
        case 0x226A:
            WriteChar(nTag, nFace, 0x003C);
            // Written as two less-than characters with 0xEB01 between them. The first has the
            // embellished tag, so its list must be written right here; continue then skips the
            // shared call below.
            if (bPending)
                WritePendingEmbellishments();
            WriteChar(REC_CHAR, 0x98, 0xEB01);
            WriteChar(REC_CHAR, 0x86, 0x003C);
            continue;
        default:
            WriteChar(nTag, nFace, c);
            break;
        }
        // A negated character has already had its embellishment list written and closed, so no
        // second one may follow.
        if (bPending && !bNegated)
            WritePendingEmbellishments();
    }
}

void MathTypeConverter::WriteTemplate(MtefTemplate eSelector, sal_uInt8 nVariation)
{
    WriteByte(REC_TMPL);
    WriteByte(eSelector);
    WriteByte(nVariation);
    WriteByte(0); // options
}

// Opens a template and its first slot. Pending attributes belong to the template as a whole, so
// they are set aside to keep characters inside from taking them; the count returned must go back
// to CloseTemplate.
int MathTypeConverter::OpenTemplate(MtefTemplate eSelector, sal_uInt8 nVariation)
{
    const int nSaved = mnPendingAttributes;
    WriteTemplate(eSelector, nVariation);
    WriteByte(REC_LINE);
    mnPendingAttributes = 0;
    return nSaved;
}

void MathTypeConverter::CloseTemplate(int nSaved)
{
    // The first REC_END closes the line that OpenTemplate started, the second the template.
    WriteByte(REC_END);
    WriteByte(REC_END);
    mnPendingAttributes = nSaved;
}

// An attribute becomes a template around its body, an embellishment on one of its characters, or
// nothing but the body. For an embellishment the count is raised before the body is written, a
// character there reserves the placeholders, and the code is filled in afterwards.
void MathTypeConverter::WriteAttribute(const QmNode* p, int nLevel)
{
    const QmNode* pAttr = p->ChildAt(0);
    const QmNode* pBody = p->ChildAt(1);
    const K e = pAttr ? pAttr->GetToken().kind : K::Unknown;
    int nSaved = 0;
    bool bTemplate = false, bReserved = false;
    switch (e)
    {
    case K::WideVec:
        nSaved = OpenTemplate(TM_OARROW, 1);
        bTemplate = true;
        break;
    case K::Underline:
        nSaved = OpenTemplate(TM_UBAR, 0);
        bTemplate = true;
        break;
    case K::Overline:
        // A bar over a single character fits as an embellishment; over anything longer, or over
        // another kind of node, it needs a template that spans the body.
        if (pBody && pBody->GetType() == QmNodeKind::Text &&
            pBody->GetToken().text.getLength() <= 1)
        {
            ++mnPendingAttributes;
            bReserved = true;
        }
        else
        {
            nSaved = OpenTemplate(TM_OBAR, 0);
            bTemplate = true;
        }
        break;
    // These kinds write the body alone, without a record for the attribute.
    case K::Acute:
    case K::Check:
    case K::Circle:
    case K::Grave:
    case K::WideTilde:
    case K::WideHat:
        break;
    default:
        ++mnPendingAttributes;
        bReserved = true;
        break;
    }
    if (pBody)
        WriteNode(pBody, nLevel + 1);
    if (bTemplate)
        CloseTemplate(nSaved);
    if (bReserved)
    {
        // A count still above zero means that no character took the attribute, as with an empty
        // body, so the reservation is taken back before it can reach later text.
        if (mnPendingAttributes > 0)
            --mnPendingAttributes;
        else if (mnInsertion > 0)
        {
            --mnInsertion;
            if (mnInsertion < maOut.size())
                maOut[mnInsertion] = embellishmentOf(e);
        }
    }
}
