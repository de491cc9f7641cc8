// MathType equation export: a formatted node tree to MTEF version 3 records.
#include <mathtype.hxx>

#include <storagekit/storage.hxx>

#include <cstring>

using K = QmTokenKind;

namespace
{
constexpr sal_uInt8 END = 0x00, LINE = 0x01, NULL_LINE = 0x11, CHAR = 0x02, CHAR_EMBELL = 0x22,
                    CHAR_FUNC = 0x12, TMPL = 0x03, PILE = 0x04, MATRIX = 0x05, EMBELL = 0x06,
                    FULL = 0x0A, SUB = 0x0B, SYM = 0x0D;

const QotClassName aEquationClass(0x0002CE02, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00,
                                  0x00, 0x46);

std::vector<sal_uInt8> compObjStream()
{
    std::vector<sal_uInt8> a = {0x01, 0x00, 0xFE, 0xFF, 0x03, 0x0A,
                                0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF};
    const std::vector<sal_uInt8> aClass = aEquationClass.GetBytes();
    a.insert(a.end(), aClass.begin(), aClass.end());
    auto appendString = [&a](const char* p)
    {
        const sal_uInt32 n = sal_uInt32(std::strlen(p) + 1);
        for (int i = 0; i < 4; ++i)
            a.push_back(sal_uInt8(n >> (8 * i)));
        a.insert(a.end(), p, p + n);
    };
    appendString("Microsoft Equation 3.0");
    appendString("DS Equation");
    appendString("Equation.3");
    const sal_uInt8 aTail[16] = {0xF4, 0x39, 0xB2, 0x71};
    a.insert(a.end(), aTail, aTail + 16);
    return a;
}

bool isSubSup(const QmNode* p)
{
    return p && p->GetType() == QmNodeKind::SubSup;
}

const QmNode* script(const QmNode* p, QmSubSupPos e)
{
    return isSubSup(p) ? static_cast<const QmSubSupNode*>(p)->GetSubSup(e) : nullptr;
}
} // namespace

void MathTypeConverter::WriteUInt16(sal_uInt16 n)
{
    maOut.push_back(sal_uInt8(n));
    maOut.push_back(sal_uInt8(n >> 8));
}

void MathTypeConverter::WriteChar(sal_uInt8 nTag, sal_uInt8 nTypeface, sal_Unicode c)
{
    WriteByte(nTag);
    WriteByte(nTypeface);
    WriteUInt16(c);
}

sal_Int32 MathTypeConverter::WriteEquation(QotStorage* pStorage)
{
    if (!mpTree || !pStorage)
        return 0;
    maOut.clear();
    mbWriteFailed = false;
    mnPendingAttributes = 0;
    // Header placeholder, then the MTEF header: version 3, platform 1, product 1, 3.0.
    maOut.resize(28);
    for (sal_uInt8 n : {3, 1, 1, 3, 0})
        WriteByte(n);
    const size_t nStart = maOut.size();
    WriteNode(mpTree, 0);
    WriteByte(END);
    if (mbWriteFailed)
        return 0;
    const sal_uInt32 nLength = sal_uInt32(maOut.size() - nStart + 5);
    const sal_uInt32 aHeader[] = {0x00020000, 0, 0x0014F690, 0x0014EBB4, 0};
    size_t i = 0;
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

void MathTypeConverter::WriteSlot(const QmNode* p, int nLevel, bool bNullWhenAbsent)
{
    if (p)
    {
        WriteByte(LINE);
        WriteNode(p, nLevel + 1);
        WriteByte(END);
    }
    else if (bNullWhenAbsent)
        WriteByte(NULL_LINE);
}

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
        if (static_cast<const QmTextNode*>(p)->GetText() == p->GetToken().text)
            WriteText(p);
        else
            WriteSymbol(p);
        break;
    case QmNodeKind::MathSymbol:
        WriteSymbol(p);
        break;
    case QmNodeKind::Blank:
        WriteChar(CHAR, 0x98, p->GetToken().kind == K::SmallBlank ? 0xEB04 : 0xEB05);
        break;
    case QmNodeKind::Line:
        WriteByte(FULL);
        WriteByte(LINE);
        for (sal_uInt16 i = 0; i < p->ChildCount(); ++i)
            WriteNode(p->ChildAt(i), nLevel + 1);
        WriteByte(END);
        break;
    case QmNodeKind::Root:
        WriteRoot(p, nLevel);
        break;
    case QmNodeKind::VerticalBrace:
        WriteVerticalBrace(p, nLevel);
        break;
    default:
        for (sal_uInt16 i = 0; i < p->ChildCount(); ++i)
            WriteNode(p->ChildAt(i), nLevel + 1);
        break;
    }
}

void MathTypeConverter::WriteTable(const QmNode* p, int nLevel)
{
    if (nLevel == 0)
        WriteByte(FULL);
    const bool bPile = nLevel > 0 || p->ChildCount() > 1;
    if (bPile)
    {
        WriteByte(PILE);
        WriteByte(mnWriteHAlign);
        WriteByte(1);
    }
    for (sal_uInt16 i = 0; i < p->ChildCount(); ++i)
        if (const QmNode* c = p->ChildAt(i))
            WriteSlot(c, nLevel, false);
    if (bPile)
        WriteByte(END);
}

void MathTypeConverter::WriteMatrix(const QmMatrixNode* p, int nLevel)
{
    // Rows and columns are bytes in the format: a larger matrix cannot be written.
    if (p->GetNumRows() > 255 || p->GetNumCols() > 255)
    {
        mbWriteFailed = true;
        return;
    }
    WriteByte(MATRIX);
    WriteByte(0);
    WriteByte(0);
    WriteByte(0);
    WriteByte(sal_uInt8(p->GetNumRows()));
    WriteByte(sal_uInt8(p->GetNumCols()));
    for (size_t i = 0; i < (2 * (size_t(p->GetNumRows()) + 1) + 7) / 8; ++i)
        WriteByte(0);
    for (size_t i = 0; i < (2 * (size_t(p->GetNumCols()) + 1) + 7) / 8; ++i)
        WriteByte(0);
    for (sal_uInt16 i = 0; i < p->ChildCount(); ++i)
        if (const QmNode* c = p->ChildAt(i))
            WriteSlot(c, nLevel, false);
    WriteByte(END);
}

void MathTypeConverter::WriteRoot(const QmNode* p, int nLevel)
{
    WriteByte(TMPL);
    WriteByte(13);
    WriteByte(p->ChildAt(0) ? 1 : 0);
    WriteByte(0);
    WriteSlot(p->ChildAt(2), nLevel, false);
    WriteSlot(p->ChildAt(0), nLevel, true);
    WriteByte(END);
}

void MathTypeConverter::WriteFraction(const QmNode* p, int nLevel)
{
    WriteByte(TMPL);
    WriteByte(14);
    WriteByte(0);
    WriteByte(0);
    for (sal_uInt16 n : {0, 2})
    {
        WriteByte(FULL);
        WriteByte(LINE);
        WriteNode(p->ChildAt(n), nLevel + 1);
        WriteByte(END);
    }
    WriteByte(END);
}

void MathTypeConverter::WriteVerticalBrace(const QmNode* p, int nLevel)
{
    WriteByte(TMPL);
    WriteByte(p->GetToken().kind == K::Underbrace ? 28 : 27);
    WriteByte(1);
    WriteByte(0);
    WriteSlot(p->ChildAt(0), nLevel, false);
    WriteSlot(p->ChildAt(2), nLevel, false);
    WriteByte(END);
}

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
        return 255;
    if (pPos)
        *pPos = maOut.size();
    WriteByte(TMPL);
    WriteByte(43);
    WriteByte(v);
    WriteByte(0);
    WriteSlot(pContent, nLevel, true);
    WriteByte(SUB);
    WriteSlot(pSub, nLevel, true);
    if (bWithUpper && pSup)
        WriteSlot(pSup, nLevel, false);
    else
        WriteByte(NULL_LINE);
    return v;
}

void MathTypeConverter::WriteScripts(const QmNode* p, int nLevel)
{
    const QmNode* pLSub = script(p, LSUB);
    const QmNode* pLSup = script(p, LSUP);
    if (pLSub || pLSup)
    {
        const sal_uInt8 lv = pLSup ? (pLSub ? 2 : 0) : 1;
        WriteByte(TMPL);
        WriteByte(44);
        WriteByte(lv);
        WriteByte(0);
        WriteByte(SUB);
        WriteSlot(pLSub, nLevel, true);
        WriteSlot(pLSup, nLevel, true);
        WriteByte(END);
    }
    const sal_uInt8 cv = WriteCenteredScripts(p, nullptr, nLevel, nullptr, true);
    if (const QmNode* pBody = p->ChildAt(0))
    {
        // Inside the scripts template the body is a slot of its own after the scripts, as the
        // reader takes it; written bare it would be read as the template's symbol and lost.
        if (cv != 255)
            WriteSlot(pBody, nLevel, false);
        else
            WriteNode(pBody, nLevel + 1);
    }
    if (cv != 255)
        WriteByte(END);
    const QmNode* pRSub = script(p, RSUB);
    const QmNode* pRSup = script(p, RSUP);
    if (!pRSub && !pRSup)
    {
        WriteByte(FULL);
        return;
    }
    const sal_uInt8 rv = pRSup ? (pRSub ? 2 : 0) : 1;
    WriteByte(TMPL);
    WriteByte(15);
    WriteByte(rv);
    WriteByte(0);
    WriteByte(SUB);
    WriteSlot(pRSub, nLevel, true);
    WriteSlot(pRSup, nLevel, true);
    WriteByte(END);
    WriteByte(FULL);
}

void MathTypeConverter::WriteBrace(const QmNode* p, int nLevel)
{
    WriteByte(TMPL);
    mbBraKet = false;
    sal_uInt8 nBias = 0x10;
    const size_t nSelectorPos = maOut.size();
    const QmNode* pLeft = p->ChildAt(0);
    const QmNode* pRight = p->ChildAt(2);
    if (pLeft)
    {
        sal_uInt8 nSel;
        switch (pLeft->GetToken().kind)
        {
        case K::LeftBracket:
            nSel = 3;
            nBias = 0x13;
            break;
        case K::LeftAngle:
            nSel = 0;
            break;
        case K::LeftBrace:
            nSel = 2;
            nBias = 0x13;
            break;
        case K::LeftLine:
            nSel = 4;
            nBias = 0x13;
            break;
        case K::LeftDoubleLine:
            nSel = 5;
            break;
        case K::LeftFloor:
            nSel = 6;
            break;
        default:
            nSel = 1;
            nBias = 0x13;
            break;
        }
        WriteByte(nSel);
        WriteByte(0);
        WriteByte(0);
    }
    else
    {
        // Without a left bracket the template still needs its header bytes.
        WriteByte(1);
        WriteByte(0);
        WriteByte(0);
    }
    WriteSlot(p->ChildAt(1), nLevel, false);
    mnTypefaceBias = nBias;
    if (pLeft)
        WriteNode(pLeft, nLevel + 1);
    if (mbBraKet)
    {
        maOut[nSelectorPos] = 45;
        WriteChar(CHAR, 0x96, 0xEC07);
        mbBraKet = false;
    }
    if (pRight)
        WriteNode(pRight, nLevel + 1);
    mnTypefaceBias = 0;
    WriteByte(END);
}

bool MathTypeConverter::WriteLimit(const QmNode* p, int nLevel)
{
    const QmNode* pOper = p->ChildAt(0);
    const QmNode* pArg = p->ChildAt(1);
    const K e = p->GetToken().kind;
    if ((e != K::Lim && e != K::LimSup && e != K::LimInf) || !pArg)
        return false;
    const sal_uInt8 v = WriteCenteredScripts(pOper, nullptr, nLevel, nullptr, true);
    WriteByte(FULL);
    WriteByte(LINE);
    for (sal_Unicode c : {'l', 'i', 'm'})
        WriteChar(CHAR_FUNC, 0x82, c);
    if (e == K::LimSup || e == K::LimInf)
    {
        WriteChar(CHAR, 0x98, 0xEB04);
        for (const char* p = e == K::LimSup ? "sup" : "inf"; *p; ++p)
            WriteChar(CHAR_FUNC, 0x82, sal_Unicode(*p));
    }
    WriteChar(CHAR, 0x98, 0xEB04);
    // The line holding the name is always closed, so the records stay balanced.
    WriteByte(END);
    if (v != 255)
        WriteByte(END);
    WriteNode(pArg, nLevel + 1);
    return true;
}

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
    if (v == 255)
    {
        nSumVar = 2;
        nIntVar = 0;
    }
    else if (v == 2 || v == 0)
    {
        nSumVar = 1;
        nIntVar = 0;
    }
    else
    {
        nSumVar = 0;
        nIntVar = 1;
    }
    std::vector<sal_uInt8> aRest;
    if (v != 255)
    {
        // The centre-scripts template header is rewritten as the operator's.
        aRest.assign(maOut.begin() + std::ptrdiff_t(nPos) + 4, maOut.end());
        maOut.resize(nPos);
    }
    const bool bLimits = v != 255;
    sal_uInt8 nSel, nVar;
    switch (e)
    {
    case K::Int:
        nSel = bLimits ? 24 : 21;
        nVar = nIntVar;
        break;
    case K::IInt:
        nSel = bLimits ? 25 : 22;
        nVar = bLimits ? 1 : 0;
        break;
    case K::IIInt:
        nSel = bLimits ? 26 : 23;
        nVar = bLimits ? 1 : 0;
        break;
    case K::LInt:
        nSel = bLimits ? 24 : 21;
        nVar = bLimits ? 2 : 3;
        break;
    case K::LLInt:
        nSel = bLimits ? 25 : 22;
        nVar = bLimits ? 0 : 2;
        break;
    case K::LLLInt:
        nSel = bLimits ? 26 : 23;
        nVar = bLimits ? 0 : 2;
        break;
    case K::Prod:
        nSel = 31;
        nVar = nSumVar;
        break;
    case K::Coprod:
        nSel = 33;
        nVar = nSumVar;
        break;
    default:
        nSel = 29;
        nVar = nSumVar;
        break;
    }
    WriteByte(TMPL);
    WriteByte(nSel);
    WriteByte(nVar);
    WriteByte(0);
    if (bLimits)
        maOut.insert(maOut.end(), aRest.begin(), aRest.end());
    else
    {
        WriteSlot(pArg, nLevel, false);
        WriteByte(NULL_LINE);
        WriteByte(NULL_LINE);
    }
    WriteByte(SYM);
    int nCount = 1;
    sal_uInt8 nFace = 0x86;
    sal_Unicode c = 0x2211;
    switch (e)
    {
    case K::Int:
    case K::LInt:
        c = 0x222B;
        break;
    case K::IInt:
    case K::LLInt:
        c = 0x222B;
        nCount = 2;
        break;
    case K::IIInt:
    case K::LLLInt:
        c = 0x222B;
        nCount = 3;
        break;
    case K::Prod:
        c = 0x220F;
        break;
    case K::Coprod:
        c = 0x2210;
        nFace = 0x8B;
        break;
    default:
        break;
    }
    for (int i = 0; i < nCount; ++i)
        WriteChar(CHAR, nFace, c);
    WriteByte(END);
    WriteByte(FULL);
}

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
    WriteByte(EMBELL);
    for (; mnPendingAttributes > 0; --mnPendingAttributes)
        WriteByte(2);
    mnInsertion = maOut.size();
    WriteByte(END);
    WriteByte(END);
}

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
        const bool bEmbell = mnPendingAttributes > 0 && i == (n + 1) / 2 - 1;
        WriteChar(bEmbell ? CHAR_EMBELL : CHAR, nFace, ConvertPrivateUseForMathType(rText[i]));
        if (bEmbell)
            WritePendingEmbellishments();
    }
}

void MathTypeConverter::WriteSymbol(const QmNode* p)
{
    if (p->GetToken().kind == K::MiddleLine)
    {
        WriteByte(END);
        WriteByte(LINE);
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
        sal_uInt8 b;
        if (c == 0x2213 || c == 0x2218 || c == 0x210F || (c >= 0x22EE && c <= 0x22FF))
            b = 11;
        else if (c > 0x2000 || c == 0x00D7)
            b = 6;
        else if (c == 0x03D1)
            b = 4;
        else if (c > 0x00FF && (c < 0x0393 || c > 0x03C9))
            b = 11;
        else if (c == 0x002F)
            b = 2;
        else
            b = 3;
        const sal_uInt8 nFace = sal_uInt8(128 + mnTypefaceBias + b);
        const sal_uInt8 nTag = (bNegated || bPending) ? CHAR_EMBELL : CHAR;
        auto negation = [this]
        {
            WriteByte(EMBELL);
            WriteByte(10);
            WriteByte(END);
            WriteByte(END);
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
            if (bPending)
                WritePendingEmbellishments();
            WriteChar(CHAR, 0x98, 0xEB01);
            WriteChar(CHAR, 0x86, 0x003C);
            continue;
        default:
            WriteChar(nTag, nFace, c);
            break;
        }
        if (bPending && !bNegated)
            WritePendingEmbellishments();
    }
}

int MathTypeConverter::OpenTemplate(sal_uInt8 nSelector, sal_uInt8 nVariation)
{
    const int nSaved = mnPendingAttributes;
    WriteByte(TMPL);
    WriteByte(nSelector);
    WriteByte(nVariation);
    WriteByte(0);
    WriteByte(LINE);
    mnPendingAttributes = 0;
    return nSaved;
}

void MathTypeConverter::CloseTemplate(int nSaved)
{
    WriteByte(END);
    WriteByte(END);
    mnPendingAttributes = nSaved;
}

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
        nSaved = OpenTemplate(47, 1);
        bTemplate = true;
        break;
    case K::Underline:
        nSaved = OpenTemplate(16, 0);
        bTemplate = true;
        break;
    case K::Overline:
        if (pBody && pBody->GetType() == QmNodeKind::Text &&
            pBody->GetToken().text.getLength() <= 1)
        {
            ++mnPendingAttributes;
            bReserved = true;
        }
        else
        {
            nSaved = OpenTemplate(17, 0);
            bTemplate = true;
        }
        break;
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
        if (mnPendingAttributes > 0)
            --mnPendingAttributes;
        else if (mnInsertion > 0)
        {
            --mnInsertion;
            sal_uInt8 nCode;
            switch (e)
            {
            case K::Dot:
                nCode = 2;
                break;
            case K::DDot:
                nCode = 3;
                break;
            case K::DDDot:
                nCode = 4;
                break;
            case K::Tilde:
                nCode = 8;
                break;
            case K::Hat:
                nCode = 9;
                break;
            case K::Vec:
                nCode = 11;
                break;
            case K::Overstrike:
                nCode = 16;
                break;
            case K::Bar:
            case K::Overline:
                nCode = 17;
                break;
            case K::Breve:
                nCode = 20;
                break;
            default:
                nCode = 2;
                break;
            }
            if (mnInsertion < maOut.size())
                maOut[mnInsertion] = nCode;
        }
    }
}
