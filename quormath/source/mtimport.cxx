// MathType equation import: MTEF records to formula text.
#include <mathtype.hxx>

#include <storagekit/storage.hxx>

namespace
{
enum RecordType
{
    END = 0,
    LINE = 1,
    CHAR = 2,
    TMPL = 3,
    PILE = 4,
    MATRIX = 5,
    EMBELL = 6,
    RULER = 7,
    FONT = 8,
    SIZE = 9,
    FULL = 10,
    SUB = 11,
    SUB2 = 12,
    SYM = 13,
    SUBSYM = 14
};

sal_Int32 findLast(const rtl::OUStringBuffer& r, sal_Unicode c)
{
    for (sal_Int32 i = r.getLength(); i-- > 0;)
        if (r[i] == c)
            return i;
    return -1;
}

bool onlyBlanksAfter(const rtl::OUStringBuffer& r, sal_Int32 nPos)
{
    for (sal_Int32 i = nPos; i < r.getLength(); ++i)
        if (r[i] != ' ')
            return false;
    return true;
}
} // namespace

// The local state of one record list.
struct MathTypeConverter::ReaderState
{
    int nNewlines = 0;
    bool bSilent = false;
    int nPart = 0;
    rtl::OUStringBuffer aMainTerm;
    rtl::OUStringBuffer aPushedSlot;
    int nSizeWrappers = 0;
    int nAlignWrappers = 0;
    int nMatrixRow = 0, nMatrixCol = 0;
    bool bRunOpen = false;
    sal_Int32 nRunStart = 0;
    sal_Int32 nScriptStart = 0;
    sal_Int32 nLastScriptBracket = -1;
};

MathTypeConverter::MathTypeConverter(rtl::OUStringBuffer& rOutput) : mrOutput(rOutput)
{
    for (sal_uInt8 n = 129; n <= 139; ++n)
        maTypefaceStyles[n] = (n == 131 || n == 132) ? 1 : n == 135 ? 2 : 0;
}

MathTypeConverter::MathTypeConverter(rtl::OUStringBuffer& rOutput, const QmNode* pTree)
    : MathTypeConverter(rOutput)
{
    mpTree = pTree;
}

void MathTypeConverter::AppendTypefaceStyle(sal_uInt8 nTypeface, rtl::OUStringBuffer& rText) const
{
    auto it = maTypefaceStyles.find(nTypeface);
    if (it == maTypefaceStyles.end())
        return;
    switch (it->second)
    {
    case 1:
        rText.append(u" ital ");
        break;
    case 2:
        rText.append(u" bold ");
        break;
    case 3:
        rText.append(u" bold italic");
        break;
    default:
        break;
    }
}

bool MathTypeConverter::ReadByte(sal_uInt8& r)
{
    if (mnInPos >= mpIn->size())
    {
        mbEof = true;
        r = 0;
        return false;
    }
    r = (*mpIn)[mnInPos++];
    return true;
}

bool MathTypeConverter::ReadUInt16(sal_uInt16& r)
{
    sal_uInt8 a, b;
    const bool bOk = ReadByte(a) && ReadByte(b);
    r = bOk ? sal_uInt16(a | b << 8) : 0;
    return bOk;
}

bool MathTypeConverter::Skip(size_t n)
{
    if (mpIn->size() - mnInPos < n)
    {
        mnInPos = mpIn->size();
        mbEof = true;
        return false;
    }
    mnInPos += n;
    return true;
}

bool MathTypeConverter::SkipNudge(sal_uInt8 nTag)
{
    if (!(nTag & 0x80))
        return true;
    sal_uInt8 dx, dy;
    if (!ReadByte(dx) || !ReadByte(dy))
        return false;
    if (dx == 128 && dy == 128)
        return Skip(4);
    return true;
}

sal_Int32 MathTypeConverter::ReadEquation(QotStorage& rStorage)
{
    QotStorageStream* pStream = rStorage.OpenQotStream(rtl::OUString(u"Equation Native"),
                                                       QotMode::Read | QotMode::NoCreate);
    if (!pStream)
        return 0;
    mpIn = &pStream->GetData();
    mnInPos = 0;
    mbEof = mbFailed = false;
    maText.setLength(0);
    // The 28-byte header is read and not checked.
    if (!Skip(28))
        return 0;
    if (!ReadByte(mnVersion) || !ReadByte(mnPlatform) || !ReadByte(mnProduct) ||
        !ReadByte(mnProductVersion) || !ReadByte(mnProductSubVersion))
        return 0;
    if (mnVersion > 3)
        return 0;
    const int nResult = ReadRecords(0, 255, 255, 0, 0);
    // A stream that ends before its records do, or that breaks a rule, gives no formula at all.
    if (mbFailed || mbEof || nResult != 1)
        return 0;
    maText.append(u"{}");
    mrOutput.append(maText);
    return 1;
}

bool MathTypeConverter::ApplySize(int& rSizeWrappers)
{
    sal_Int16 n;
    if (mnLSize < 0)
    {
        n = sal_Int16(mnLSize / -32);
        if (n == mnDefaultSize || n == mnCurSize)
            return false;
    }
    else
    {
        if (mnLSize > 6)
        {
            // Only seven logical sizes exist.
            Fail();
            return false;
        }
        n = sal_Int16(maSizeTable[mnLSize] + mnDSize);
        if (n == mnCurSize)
            return false;
    }
    bool bChanged = false;
    if (rSizeWrappers > 0)
    {
        --rSizeWrappers;
        maText.append(u"}");
        bChanged = true;
    }
    if (n != mnLastSize)
    {
        mnLastSize = mnCurSize;
        maText.append(u" size ");
        maText.append(rtl::OUString::number(sal_Int32(n)));
        maText.append(u"{");
        ++rSizeWrappers;
        bChanged = true;
    }
    mnCurSize = n;
    return bChanged;
}

void MathTypeConverter::AppendAlign(sal_uInt8 nAlign, int& rAlignWrappers)
{
    maText.append(nAlign == 2 ? u"alignc {" : nAlign == 3 ? u"alignr {" : u"alignl {");
    ++rAlignWrappers;
}

void MathTypeConverter::AppendMatrixSeparator(int nRows, int nCols, int& rCol, int& rRow)
{
    if (nRows == 0)
        return;
    if (rCol == nCols - 1)
    {
        if (rRow != nRows - 1)
            maText.append(u" {} ##\n");
        if (nRows != -1)
        {
            rCol = 0;
            ++rRow;
        }
    }
    else
    {
        maText.append(u" {} # ");
        if (nRows == -1)
            maText.append(u"\n");
        else
            ++rCol;
    }
}

namespace
{
void appendBase(rtl::OUStringBuffer& r)
{
    sal_Int32 i = r.getLength();
    while (i > 0 && r[i - 1] == ' ')
        --i;
    if (i == 0 || r[i - 1] == '{')
        r.append(u" {}");
}
} // namespace

void MathTypeConverter::OpenSlot(ReaderState& s, sal_uInt8 nSel, sal_uInt8 v)
{
    rtl::OUStringBuffer& t = maText;
    const int p = s.nPart;
    auto saveMain = [&] { s.aMainTerm = rtl::OUStringBuffer(t.makeStringAndClear()); };
    switch (nSel)
    {
    case 0:
        if (v == 0)
            t.append(u" langle ");
        else if (v == 1)
            t.append(u" \\langle ");
        break;
    case 1:
        if (v == 0)
            t.append(u" left (");
        else if (v == 1)
            t.append(u"\\(");
        break;
    case 2:
        t.append(v <= 1 ? u" left lbrace " : u" left none ");
        break;
    case 3:
        if (v == 0)
            t.append(u" left [");
        else if (v == 1)
            t.append(u"\\[");
        break;
    case 4:
        if (v == 0)
            t.append(u" lline ");
        else if (v == 1)
            t.append(u" \\lline ");
        break;
    case 5:
        if (v == 0)
            t.append(u" ldline ");
        else if (v == 1)
            t.append(u" \\ldline ");
        break;
    // A fence with the floor on one side only still gets both ends.
    case 6:
        t.append(v <= 1 ? u" left lfloor " : u" left none ");
        break;
    case 7:
        if (v == 0)
            t.append(u" lceil ");
        else if (v == 1)
            t.append(u" \\lceil ");
        break;
    case 8:
    case 11:
        t.append(u" \\[");
        break;
    case 9:
    case 10:
        t.append(u" \\]");
        break;
    case 12:
        t.append(u" \\(");
        break;
    case 13:
        if (p == 0)
        {
            if (v == 0)
                t.append(u" sqrt");
            else
            {
                t.append(u" nroot");
                saveMain();
            }
        }
        t.append(u" {");
        break;
    case 14:
        if (p == 0)
            t.append(u" { ");
        else if (p == 1)
            t.append(u" over ");
        t.append(u" {");
        break;
    case 15:
        s.nScriptStart = t.getLength();
        if (v == 0 || (v == 2 && p == 1))
        {
            appendBase(t);
            t.append(u" rSup");
        }
        else if (v == 1 || (v == 2 && p == 0))
        {
            appendBase(t);
            t.append(u" rSub");
        }
        t.append(u" {");
        break;
    case 16:
        t.append(v == 0 ? u" {underline " : u" {underline underline ");
        t.append(u" {");
        break;
    case 17:
        t.append(v == 0 ? u" {overline " : u" {overline overline ");
        t.append(u" {");
        break;
    case 18:
    case 19:
    case 20:
        if (p == 0)
        {
            if (v == 0 || v == 1)
                t.append(u" widevec ");
            t.append(u" {");
        }
        break;
    case 21:
        if (p == 0)
        {
            t.append((v == 3 || v == 4) ? u" lInt" : u" Int");
            if (v != 0 && v != 3)
                saveMain();
        }
        if ((v == 1 || v == 4) && p == 1)
            t.append(u" rSub");
        if (v == 2 && p == 1)
            t.append(u" rSub");
        if (v == 2 && p == 2)
            t.append(u" rSup");
        t.append(u" {");
        break;
    case 22:
    case 23:
        if (p == 0)
        {
            if (nSel == 22)
                t.append((v == 2 || v == 3) ? u" llInt" : u" iInt");
            else
                t.append((v == 2 || v == 3) ? u" lllInt" : u" iiInt");
            if (v != 0 && v != 2)
                saveMain();
        }
        if ((v == 1 || v == 3) && p == 1)
            t.append(u" rSub");
        t.append(u" {");
        break;
    case 24:
        if (p == 0)
        {
            t.append(v == 2 ? u" lInt" : u" Int");
            saveMain();
        }
        if ((v == 1 || v == 2) && p == 1)
            t.append(u" cSub");
        if (v == 0 && p == 1)
            t.append(u" cSub");
        if (v == 0 && p == 2)
            t.append(u" cSup");
        t.append(u" {");
        break;
    case 25:
    case 26:
        if (p == 0)
        {
            if (nSel == 25)
                t.append(v == 0 ? u" llInt" : u" iInt");
            else
                t.append(v == 0 ? u" lllInt" : u" iiInt");
            saveMain();
        }
        if (p == 1)
            t.append(u" cSub");
        t.append(u" {");
        break;
    case 27:
    case 28:
    case 41:
        t.append(u" {");
        break;
    default:
        if (nSel >= 29 && nSel <= 38)
        {
            static const char16_t* const aOps[] = {u" Sum", u" Prod", u" coProd", u" union",
                                                   u" intersect"};
            const bool bCentred = nSel % 2 == 1;
            if (p == 0)
            {
                t.append(aOps[(nSel - 29) / 2]);
                if (v != 2)
                    saveMain();
            }
            if ((v == 0 || v == 1) && p == 1)
                t.append(bCentred ? u" cSub" : u" rSub");
            if (v == 1 && p == 2)
                t.append(bCentred ? u" cSup" : u" rSup");
            t.append(u" {");
        }
        else if (nSel == 39)
        {
            if (p == 1 && v == 0)
                t.append(u" cSup");
            if (p == 1 && (v == 1 || v == 2))
                t.append(u" cSub");
            if (p == 2 && v == 2)
                t.append(u" cSup");
            t.append(u" {");
        }
        else if (nSel == 40)
        {
            if (v == 0 && p == 0)
                saveMain();
            t.append(u" {");
            if (v == 0 && p == 1)
                t.append(u"alignr ");
            if (p == 0)
                t.append(u"\\lline ");
            if (v == 1)
                t.append(u"overline ");
        }
        else if (nSel == 42 || nSel == 43)
        {
            const char16_t* pSub = nSel == 42 ? u" rSub" : u" cSub";
            const char16_t* pSup = nSel == 42 ? u" rSup" : u" cSup";
            if (p == 0)
                saveMain();
            if (v == 0 && p == 0)
                t.append(pSup);
            if (v == 1 && p == 0)
                t.append(pSub);
            if (v == 2 && p == 0)
                t.append(pSub);
            if (v == 2 && p == 1)
                t.append(pSup);
            t.append(u" {");
        }
        else if (nSel == 44)
        {
            if (p == 0)
                t.append(u"\"\"");
            if (v == 0 || (v == 2 && p == 1))
                t.append(u" lSup");
            else if (v == 1 || (v == 2 && p == 0))
                t.append(u" lSub");
            t.append(u" {");
        }
        else if (nSel == 45)
        {
            if (v == 0 && p == 0)
                t.append(u" langle ");
            else if (v == 1)
            {
                t.append(u" \\langle ");
                --s.nNewlines;
            }
            else if (v == 2)
            {
                t.append(u" \\lline ");
                --s.nNewlines;
            }
        }
        else if (nSel == 46 || nSel == 47)
        {
            if (v <= 2)
                t.append(u" widevec ");
            t.append(u" {");
        }
        break;
    }
}

void MathTypeConverter::CloseSlot(ReaderState& s, sal_uInt8 nSel, sal_uInt8 v)
{
    rtl::OUStringBuffer& t = maText;
    const int p = s.nPart;
    auto push = [&] { s.aPushedSlot = rtl::OUStringBuffer(t.makeStringAndClear()); };
    auto join = [&]
    {
        rtl::OUStringBuffer aNew(s.aMainTerm.makeStringAndClear());
        aNew.append(t.makeStringAndClear());
        aNew.append(s.aPushedSlot.makeStringAndClear());
        t = std::move(aNew);
    };
    auto nl = [&] { --s.nNewlines; };
    auto partPlus = [&] { ++s.nPart; };
    if (nSel <= 12)
    {
        switch (nSel)
        {
        case 0:
            if (v == 0)
                t.append(u" rangle ");
            else if (v == 2)
                t.append(u" \\rangle ");
            break;
        case 1:
            if (v == 0)
                t.append(u" right )");
            else if (v == 2)
                t.append(u"\\)");
            break;
        case 2:
            t.append((v == 0 || v == 2) ? u" right rbrace " : u" right none ");
            break;
        case 3:
            if (v == 0)
                t.append(u" right ]");
            else if (v == 2)
                t.append(u"\\]");
            break;
        case 4:
            if (v == 0)
                t.append(u" rline ");
            else if (v == 2)
                t.append(u" \\rline ");
            break;
        case 5:
            if (v == 0)
                t.append(u" rdline ");
            else if (v == 2)
                t.append(u" \\rdline ");
            break;
        case 6:
            t.append((v == 0 || v == 2) ? u" right rfloor " : u" right none ");
            break;
        case 7:
            if (v == 0)
                t.append(u" rceil ");
            else if (v == 2)
                t.append(u" \\rceil ");
            break;
        case 8:
        case 10:
            t.append(u"\\[");
            break;
        case 9:
        case 12:
            t.append(u"\\]");
            break;
        case 11:
            t.append(u"\\)");
            break;
        default:
            break;
        }
        return;
    }
    switch (nSel)
    {
    case 13:
        t.append(u"} ");
        if (v == 1)
        {
            if (p == 0)
            {
                nl();
                push();
            }
            else
                join();
        }
        else if (p == 0)
            nl();
        partPlus();
        return;
    case 14:
        t.append(u"} ");
        if (p == 0)
            nl();
        else
            t.append(u"} ");
        partPlus();
        return;
    case 15:
    {
        if (p == 0 && (v == 1 || v == 2))
            nl();
        const sal_Int32 nBrace = findLast(t, '{');
        if (nBrace >= 0 && onlyBlanksAfter(t, nBrace + 1))
            t.setLength(std::min(s.nScriptStart, t.getLength()));
        else
            t.append(u"} ");
        partPlus();
        return;
    }
    case 16:
    case 17:
    case 46:
    case 47:
        t.append(nSel <= 17 ? u"}} " : u"} ");
        return;
    case 18:
    case 19:
    case 20:
        if (p == 0)
        {
            nl();
            t.append(u"} ");
        }
        partPlus();
        return;
    case 39:
        if (p == 0 || (p == 1 && (v == 1 || v == 2)))
            nl();
        t.append(u"} ");
        partPlus();
        return;
    case 44:
        if (p == 0 && (v == 1 || v == 2))
            nl();
        t.append(u"} ");
        partPlus();
        return;
    case 45:
        if (v == 0)
        {
            if (p == 0)
            {
                nl();
                t.append(u" mline ");
            }
            else
                t.append(u" rangle ");
        }
        else if (v == 1)
            t.append(u" \\lline ");
        else if (v == 2)
            t.append(u" \\rangle ");
        partPlus();
        return;
    default:
        break;
    }
    t.append(u"} ");
    switch (nSel)
    {
    case 21:
        if (p == 0)
        {
            if (v == 0 || v == 3)
                nl();
            else
            {
                push();
                nl();
            }
        }
        else if (p == 1)
        {
            if (v == 1 || v == 4)
            {
                join();
                nl();
            }
            else if (v == 2)
                nl();
        }
        else if (p == 2 && v == 2)
        {
            join();
            nl();
        }
        break;
    case 22:
    case 23:
        if (p == 0)
        {
            if (v == 0 || v == 2)
                nl();
            else
            {
                push();
                nl();
            }
        }
        else if (p == 1 && (v == 1 || v == 3))
        {
            join();
            nl();
        }
        break;
    case 24:
        if (p == 0)
        {
            push();
            nl();
        }
        else if (p == 1)
        {
            if (v == 1 || v == 2)
            {
                join();
                nl();
            }
            else if (v == 0)
                nl();
        }
        else if (p == 2 && v == 0)
        {
            join();
            nl();
        }
        break;
    case 25:
    case 26:
        if (p == 0)
        {
            push();
            nl();
        }
        else if (p == 1)
        {
            join();
            nl();
        }
        break;
    case 27:
    case 28:
        if (p == 0)
        {
            nl();
            t.append(nSel == 27 ? u"overbrace" : u"underbrace");
        }
        break;
    case 40:
        if (v == 0)
        {
            if (p == 0)
            {
                push();
                nl();
            }
            else
            {
                rtl::OUStringBuffer aNew(s.aMainTerm.makeStringAndClear());
                aNew.append(t.makeStringAndClear());
                aNew.append(u" over ");
                aNew.append(s.aPushedSlot.makeStringAndClear());
                t = std::move(aNew);
            }
        }
        else if (p == 0)
            nl();
        break;
    case 41:
        if (p == 0)
        {
            nl();
            t.append(v == 1 ? u"slash" : u"wideslash");
        }
        break;
    case 42:
    case 43:
        if (p == 0)
        {
            if (v == 0 || v == 1)
            {
                push();
                nl();
            }
            else if (v == 2)
                nl();
        }
        else if (p == 1)
        {
            if (v == 2)
            {
                push();
                nl();
            }
            else
                join();
        }
        else if (p == 2 || v == 1)
            join();
        break;
    default:
        if (nSel >= 29 && nSel <= 38)
        {
            if (p == 0)
            {
                if (v == 2)
                    nl();
                else
                {
                    push();
                    nl();
                }
            }
            else if (p == 1)
            {
                if (v == 0)
                {
                    join();
                    nl();
                }
                else if (v == 1)
                    nl();
            }
            else if (p == 2 && v == 1)
            {
                join();
                nl();
            }
        }
        break;
    }
    partPlus();
}

int MathTypeConverter::ReadRecords(int nLevel, sal_uInt8 nSelector, sal_uInt8 nVariation, int nRows,
                                   int nCols)
{
    if (nLevel > MaxRecordDepth)
    {
        Fail();
        return 0;
    }
    ReaderState s;
    int nResult = 1;
    bool bEnded = false;
    while (!bEnded && !mbFailed)
    {
        sal_uInt8 nTag;
        if (!ReadByte(nTag))
            break;
        const sal_uInt8 nType = nTag & 0x0F;
        if (nType == CHAR && !s.bRunOpen)
        {
            s.bRunOpen = true;
            s.nRunStart = maText.getLength();
        }
        else if (nType != CHAR && s.bRunOpen)
        {
            s.bRunOpen = false;
            if (maText.getLength() - s.nRunStart > 1)
            {
                rtl::OUStringBuffer aStyle;
                AppendTypefaceStyle(mnTypeface, aStyle);
                aStyle.append(u"\"");
                maText.insert(s.nRunStart, aStyle.makeStringAndClear());
                maText.append(u"\"");
            }
        }
        else if (nType == END && maText.getLength() >= 2)
        {
            sal_Int32 i = maText.getLength() - 1;
            while (i >= 1 && maText[i] == ' ')
                --i;
            if (maText[i] == '=' || maText[i] == '+' || maText[i] == '-')
                maText.append(u"{}");
        }
        switch (nType)
        {
        case LINE:
        {
            if (!SkipNudge(nTag))
                break;
            if (s.nNewlines > 0)
                maText.append(u"\nnewline\n");
            if (nTag & 0x10)
                break;
            if (nSelector <= 47)
                OpenSlot(s, nSelector, nVariation);
            const sal_Int16 nOldCurSize = mnCurSize;
            const sal_Int32 nOldLen = maText.getLength();
            ApplySize(s.nSizeWrappers);
            nResult = ReadRecords(nLevel + 1, 255, 255, 0, 0);
            while (s.nSizeWrappers > 0)
            {
                const sal_Int32 nBrace = findLast(maText, '{');
                if (nBrace < 0 || !onlyBlanksAfter(maText, nBrace + 1))
                    maText.append(u"} ");
                else
                    maText.setLength(std::min(nOldLen, maText.getLength()));
                --s.nSizeWrappers;
                mnCurSize = nOldCurSize;
            }
            AppendMatrixSeparator(nRows, nCols, s.nMatrixCol, s.nMatrixRow);
            if (nSelector <= 47)
                CloseSlot(s, nSelector, nVariation);
            s.bSilent = true;
            if (nCols == 0)
                ++s.nNewlines;
            break;
        }
        case CHAR:
            if (SkipNudge(nTag))
                nResult = ReadChar(s.nRunStart, s.nSizeWrappers, nLevel, nTag, nSelector,
                                   nVariation, s.bSilent);
            break;
        case TMPL:
            if (SkipNudge(nTag))
                nResult = ReadTemplate(nLevel, nSelector, nVariation, s.nLastScriptBracket);
            break;
        case PILE:
            if (SkipNudge(nTag))
            {
                nResult = ReadPile(s.nAlignWrappers, nLevel, nSelector, nVariation);
                AppendMatrixSeparator(nRows, nCols, s.nMatrixCol, s.nMatrixRow);
            }
            break;
        case MATRIX:
            if (SkipNudge(nTag))
            {
                nResult = ReadMatrix(nLevel, nSelector, nVariation);
                AppendMatrixSeparator(nRows, nCols, s.nMatrixCol, s.nMatrixRow);
            }
            break;
        case EMBELL:
            if (SkipNudge(nTag))
                ReadEmbellishments();
            break;
        case RULER:
        {
            sal_uInt8 nCount;
            if (ReadByte(nCount))
                Skip(size_t(nCount) * 3);
            break;
        }
        case FONT:
        {
            sal_uInt8 nFace, nStyle, c;
            if (!ReadByte(nFace) || !ReadByte(nStyle))
                break;
            maTypefaceStyles.emplace(sal_uInt8(128 - nFace), nStyle);
            while (ReadByte(c) && c != 0)
            {
            }
            break;
        }
        case SIZE:
        {
            sal_uInt8 b;
            if (!ReadByte(b))
                break;
            if (b == 101)
            {
                sal_uInt16 n;
                if (ReadUInt16(n))
                    mnLSize = sal_Int16(-sal_Int16(n));
            }
            else if (b == 100)
            {
                sal_uInt8 nSize;
                sal_uInt16 nDelta;
                if (ReadByte(nSize) && ReadUInt16(nDelta))
                {
                    mnLSize = nSize;
                    mnDSize = sal_Int16(nDelta);
                }
            }
            else
            {
                sal_uInt8 nDelta;
                if (ReadByte(nDelta))
                {
                    mnLSize = b;
                    mnDSize = sal_Int16(nDelta - 128);
                }
            }
            break;
        }
        case FULL:
        case SUB:
        case SUB2:
        case SYM:
        case SUBSYM:
            mnLSize = sal_Int16(nType - FULL);
            break;
        case END:
            bEnded = true;
            break;
        default:
            break;
        }
        if (nResult != 1)
            Fail();
    }
    if (!bEnded)
        Fail(); // the list ran out of stream before its END
    for (int i = 0; i < s.nSizeWrappers; ++i)
        maText.append(u"}");
    return mbFailed ? 0 : nResult;
}

int MathTypeConverter::ReadChar(sal_Int32& rRunStart, int& rSizeWrappers, int nLevel,
                                sal_uInt8 nTag, sal_uInt8 nSelector, sal_uInt8 nVariation,
                                bool bSilent)
{
    const sal_uInt8 nOldTypeface = mnTypeface;
    sal_uInt16 nChar = 0;
    if (!ReadByte(mnTypeface))
        return 0;
    if (mnVersion < 3)
    {
        sal_uInt8 c;
        if (!ReadByte(c))
            return 0;
        nChar = c;
    }
    else if (!ReadUInt16(nChar))
        return 0;
    if (nChar < 0x20)
        return 1;
    int nResult = 1;
    const bool bEmbellished = (nTag & 0x20) != 0;
    auto insertQuoteAndStyle = [&](sal_Int32 nAt, sal_uInt8 nFace)
    {
        rtl::OUStringBuffer aStyle;
        AppendTypefaceStyle(nFace, aStyle);
        aStyle.append(u"\"");
        maText.insert(nAt, aStyle.makeStringAndClear());
    };
    if (bEmbellished)
    {
        maPostText.setLength(0);
        mnPostSup = mnPostLSup = 0;
        const sal_Int32 n = maText.getLength() - rRunStart;
        if (!bSilent)
        {
            if (n > 1)
                maText.append(u"\"");
            maText.append(u" {");
        }
        // In silent mode the embellishments leave no text either, so no brace is left open.
        const bool bOldSilent = mbSilentEmbellishments;
        mbSilentEmbellishments = bSilent;
        nResult = ReadRecords(nLevel + 1, nSelector, nVariation, 0, 0);
        mbSilentEmbellishments = bOldSilent;
        if (!bSilent)
        {
            if (n > 1)
            {
                insertQuoteAndStyle(rRunStart, nOldTypeface);
                AppendTypefaceStyle(mnTypeface, maText);
                maText.append(u"{");
            }
            else
                maText.append(u" {");
        }
        rRunStart = maText.getLength();
    }
    if (!bSilent)
    {
        sal_Int32 L = maText.getLength();
        if (ApplySize(rSizeWrappers) || nOldTypeface != mnTypeface)
        {
            if (L - rRunStart > 1)
            {
                maText.insert(L, u"\"");
                insertQuoteAndStyle(rRunStart, nOldTypeface);
            }
            rRunStart = maText.getLength();
        }
        L = maText.getLength();
        if (!AppendCharKeyword(sal_Unicode(nChar), maText, mnVersion, mnTypeface))
        {
            if (L - rRunStart > 1)
            {
                maText.insert(L, u"\"");
                insertQuoteAndStyle(rRunStart, nOldTypeface);
            }
            rRunStart = maText.getLength();
        }
        if (rRunStart < maText.getLength() && maText[rRunStart] == '=' &&
            (rRunStart == 0 || maText[rRunStart - 1] == '{'))
        {
            maText.insert(rRunStart, u" {}");
            rRunStart += 3;
        }
    }
    if (bEmbellished && !bSilent)
    {
        maText.append(u"}}");
        maText.append(maPostText);
        rRunStart = maText.getLength();
    }
    return nResult;
}

bool MathTypeConverter::ReadEmbellishments()
{
    for (;;)
    {
        sal_uInt8 nCode;
        if (!ReadByte(nCode))
            return false;
        const char16_t* p = nullptr;
        switch (nCode)
        {
        case 2:
            p = u" dot ";
            break;
        case 3:
            p = u" ddot ";
            break;
        case 4:
            p = u" dddot ";
            break;
        case 8:
            p = u" tilde ";
            break;
        case 9:
            p = u" hat ";
            break;
        case 11:
            p = u" vec ";
            break;
        case 16:
            p = u" overstrike ";
            break;
        case 17:
            p = u" bar ";
            break;
        case 20:
            p = u" breve ";
            break;
        case 5:
        case 6:
        case 18:
            if (!mbSilentEmbellishments)
            {
                if (mnPostSup == 0)
                {
                    maPostText.append(u" sup {}");
                    mnPostSup = maPostText.getLength();
                }
                const char16_t* pPrime = nCode == 5 ? u" ' " : nCode == 6 ? u" '' " : u" ''' ";
                maPostText.insert(mnPostSup - 1,
                                  rtl::OUString(reinterpret_cast<const sal_Unicode*>(pPrime)));
                mnPostSup += nCode == 5 ? 3 : nCode == 6 ? 4 : 5;
            }
            break;
        case 7:
            if (!mbSilentEmbellishments)
            {
                if (mnPostLSup == 0)
                {
                    maPostText.append(u" lsup {}");
                    mnPostLSup = maPostText.getLength();
                }
                maPostText.insert(mnPostLSup - 1, rtl::OUString(u" ' "));
                mnPostLSup += 3;
            }
            break;
        default:
            break;
        }
        if (p && !mbSilentEmbellishments)
            maText.append(reinterpret_cast<const sal_Unicode*>(p));
        if (nCode == 0 || mnVersion < 3)
            return true;
    }
}

int MathTypeConverter::ReadTemplate(int nLevel, sal_uInt8& rSelector, sal_uInt8& rVariation,
                                    sal_Int32& rLastScriptBracket)
{
    sal_uInt8 nSel, nVar, nOptions;
    if (!ReadByte(nSel) || !ReadByte(nVar) || !ReadByte(nOptions))
        return 0;
    rSelector = nSel;
    rVariation = nVar;
    const bool bMerge = nSel == 15 && rLastScriptBracket >= 0 &&
                        rLastScriptBracket < maText.getLength() &&
                        onlyBlanksAfter(maText, rLastScriptBracket + 1);
    const int nResult = ReadRecords(nLevel + 1, nSel, nVar, 0, 0);
    if (bMerge && rLastScriptBracket < maText.getLength())
    {
        maText.remove(rLastScriptBracket, 1);
        maText.append(u"} ");
        rLastScriptBracket = -1;
    }
    rLastScriptBracket = nSel == 15 ? findLast(maText, '}') : -1;
    rSelector = 255;
    return nResult;
}

int MathTypeConverter::ReadPile(int& rAlignWrappers, int nLevel, sal_uInt8 nSelector,
                                sal_uInt8 nVariation)
{
    if (!ReadByte(mnHAlign) || !ReadByte(mnVAlign))
        return 0;
    AppendAlign(mnHAlign, rAlignWrappers);
    maText.append(u" stack {\n");
    const int nResult = ReadRecords(nLevel + 1, nSelector, nVariation, -1, -1);
    if (maText.getLength() >= 3)
        maText.remove(maText.getLength() - 3, 2);
    maText.append(u"} ");
    for (; rAlignWrappers > 0; --rAlignWrappers)
        maText.append(u"} ");
    return nResult;
}

int MathTypeConverter::ReadMatrix(int nLevel, sal_uInt8 nSelector, sal_uInt8 nVariation)
{
    sal_uInt8 nHJust, nVJust, nRows, nCols;
    if (!ReadByte(mnVAlign) || !ReadByte(nHJust) || !ReadByte(nVJust) || !ReadByte(nRows) ||
        !ReadByte(nCols))
        return 0;
    if (!Skip((2 * (size_t(nRows) + 1) + 7) / 8) || !Skip((2 * (size_t(nCols) + 1) + 7) / 8))
        return 0;
    maText.append(u" matrix {\n");
    const int nResult = ReadRecords(nLevel + 1, nSelector, nVariation, nRows, nCols);
    const sal_Int32 p = findLast(maText, '#');
    if (p > 0 && maText[p - 1] != '#')
        maText.append(u"{}");
    maText.append(u"\n} ");
    return nResult;
}
