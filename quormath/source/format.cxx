// The formula format's defaults, fonts and change requests, and the faces of its font slots.
#include <format.hxx>

#include <guikit/outdev.hxx>
#include <guikit/outdevstate.hxx>
#include <i18npool/mslangid.hxx>
#include <itemstore/hint.hxx>

// Holds the settings a formula is drawn with: base size, relative sizes, distances and a face for
// each font slot. The constructor fills in the defaults, assignment copies them field by field
// with the faces going through SetFont, and comparison checks the same fields. Neither SetFont nor
// assignment notifies listeners; RequestApplyChanges does that as a separate step. Scaling a face
// goes through QmFace::SetSize, so the minimum height holds there too.
void QmFace::Init()
{
    SetSize(GetSize());
    SetTransparent(true);
    SetAlign(ALIGN_BASELINE);
    SetColor(Color(COL_AUTO));
}

// Raises a height under 70, zero and negative ones included, and leaves the width as given: a
// height of 40 becomes 70.
void QmFace::SetSize(const Size& rSize)
{
    Size aSize(rSize);
    if (aSize.Height() < 70)
        aSize.Height() = 70;
    Font::SetSize(aSize);
}

QmFace& QmFace::operator*=(const Fraction& rFrac)
{
    const Size& rSize = GetSize();
    const sal_Int64 nNum = rFrac.GetNumerator(), nDen = rFrac.GetDenominator();
    long nWidth = 0, nHeight = 0;
    // With a denominator of zero or less both values stay 0, and SetSize turns that into height
    // 70. Height 400 times 3/5 gives 240; height 100 gives 60, which is lifted to 70, so scaling
    // back up need not restore the old size.
    if (nDen > 0)
    {
        nWidth = long(rSize.Width() * nNum / nDen);
        nHeight = long(rSize.Height() * nNum / nDen);
    }
    SetSize(Size(nWidth, nHeight));
    return *this;
}

QmFormat::QmFormat() : maBaseSize(0, QmPtsTo100thMm(12))
{
    // Both tables are read by position, so their order must match the indexes used for mnRelSize
    // and mnDistance.
    static const sal_uInt16 aSizes[QM_REL_SIZE_COUNT] = {100, 60, 100, 100, 60};
    static const sal_uInt16 aDist[QM_DISTANCE_COUNT] = {
        10, 5, 0, 20, 20, 0, 0, 10, 5, 0, 0, 5, 5, 3, 30, 0, 0, 50, 20, 100, 100, 0, 0, 0};
    for (int i = 0; i < QM_REL_SIZE_COUNT; ++i)
        mnRelSize[i] = aSizes[i];
    for (int i = 0; i < QM_DISTANCE_COUNT; ++i)
        mnDistance[i] = aDist[i];

    static const char* const aNames[QM_FONT_COUNT] = {
        "Times New Roman", "Times New Roman", "Times New Roman", "Times New Roman",
        "Times New Roman", "Helvetica",       "Courier",         "QuorSymbol"};
    for (sal_uInt16 i = 0; i < QM_FONT_COUNT; ++i)
    {
        Font aFont(rtl::OUString::createFromAscii(aNames[i]), maBaseSize);
        aFont.SetItalic(i == FNT_VARIABLE ? ITALIC_NORMAL : ITALIC_NONE);
        if (i == FNT_MATH)
            aFont.SetCharSet(RTL_TEXTENCODING_UNICODE);
        maFont[i] = QmFace(aFont);
    }
}

// The mask keeps the slot within 0 to 7, so index 9 writes slot 1. Transparency and baseline
// alignment are set after the copy because the incoming face may carry other values.
void QmFormat::SetFont(sal_uInt16 nIndex, const QmFace& rFace, bool bDefault)
{
    QmFace& r = maFont[nIndex & 7];
    r = rFace;
    r.SetTransparent(true);
    r.SetAlign(ALIGN_BASELINE);
    mbDefaultFont[nIndex & 7] = bDefault;
}

QmFormat& QmFormat::operator=(const QmFormat& r)
{
    if (this == &r)
        return *this;
    maBaseSize = r.maBaseSize;
    meHorAlign = r.meHorAlign;
    mbTextmode = r.mbTextmode;
    mbScaleNormalBrackets = r.mbScaleNormalBrackets;
    for (sal_uInt16 i = 0; i < QM_FONT_COUNT; ++i)
        SetFont(i, r.maFont[i], r.mbDefaultFont[i]);
    for (int i = 0; i < QM_REL_SIZE_COUNT; ++i)
        mnRelSize[i] = r.mnRelSize[i];
    for (int i = 0; i < QM_DISTANCE_COUNT; ++i)
        mnDistance[i] = r.mnDistance[i];
    return *this;
}

void QmFormat::RequestApplyChanges()
{
    Broadcast(QfxSimpleHint(QM_HINT_FORMATCHANGED));
}

bool QmFormat::operator==(const QmFormat& r) const
{
    if (maBaseSize != r.maBaseSize || meHorAlign != r.meHorAlign || mbTextmode != r.mbTextmode ||
        mbScaleNormalBrackets != r.mbScaleNormalBrackets)
        return false;
    for (int i = 0; i < QM_REL_SIZE_COUNT; ++i)
        if (mnRelSize[i] != r.mnRelSize[i])
            return false;
    for (int i = 0; i < QM_DISTANCE_COUNT; ++i)
        if (mnDistance[i] != r.mnDistance[i])
            return false;
    // The default flag counts as well: two formats with equal fonts differ if only one marks a
    // slot as default.
    for (int i = 0; i < QM_FONT_COUNT; ++i)
        if (static_cast<const Font&>(maFont[i]) != static_cast<const Font&>(r.maFont[i]) ||
            mbDefaultFont[i] != r.mbDefaultFont[i])
            return false;
    return true;
}

rtl::OUString QmFormat::DefaultFontName(sal_uInt16 nLanguage, sal_uInt16 nFontIndex)
{
    // This return must come before the table lookups, which have entries for indexes 0 to 6 only.
    if (nFontIndex >= FNT_MATH)
        return rtl::OUString(u"QuorSymbol");
    static const sal_uInt16 aLatin[7] = {3, 3, 3, 3, 3, 2, 4};
    static const sal_uInt16 aAsian[7] = {3, 3, 3, 3000, 3000, 3004, 3000};
    const sal_Int16 nScript = MsLangId::getScriptType(nLanguage);
    // For index 5 the type is 3004 with script 2, 4000 with script 3 and 2 otherwise.
    const sal_uInt16 nType = nScript == 2   ? aAsian[nFontIndex]
                             : nScript == 3 ? 4000
                                            : aLatin[nFontIndex];
    return OutputDevice::GetDefaultFont(nType, nLanguage, DEFAULTFONT_FLAGS_ONLYONE,
                                        OutputDevice::GetDefaultDevice())
        .GetName();
}
