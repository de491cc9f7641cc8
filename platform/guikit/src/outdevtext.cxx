// Text measurement of OutputDevice and the default fonts.
#include <guikit/outdev.hxx>

#include "fontinstance.hxx"
#include "textlayout.hxx"
#include <guikit/textlines.hxx>

#include <rtl/ustrbuf.hxx>

#include <algorithm>
#include <iterator>

namespace
{
// Measures text in the device's current font and supplies default and listed fonts. Widths,
// heights and metrics go through ImplFontInstance, which builds mpFontInstance on first use and
// keeps it until it is reset, so code that changes the font has to reset it. A negative or too
// large length means up to the end of the string. GetTextRect takes its lines from breakLines,
// which relies on breakLineRanges, and that asks GetTextBreak where a line stops fitting.
void clampTextRange(const rtl::OUString& rStr, sal_Int32& nIndex, sal_Int32& nLen)
{
    const sal_Int32 nStrLen = rStr.getLength();
    if (nIndex < 0)
        nIndex = 0;
    if (nIndex > nStrLen)
        nIndex = nStrLen;
    if (nLen < 0 || nLen > nStrLen - nIndex)
        nLen = nStrLen - nIndex;
}
} // namespace

// The recent list has to go as well: the metric flag is no part of its lookup key, so an entry
// made under the old setting would be found again and used.
void OutputDevice::EnableFixedMetric(bool bEnable)
{
    mbFixedMetric = bEnable;
    mpFontInstance.reset();
    maRecentFonts.clear();
}

const guikit::FontInstance& OutputDevice::ImplFontInstance() const
{
    if (!mpFontInstance)
        ImplInitFontInstance();
    return *mpFontInstance;
}

// Resolves the size, then searches maRecentFonts, and asks FontInstance::Get for a new instance
// when no entry matches.
void OutputDevice::ImplInitFontInstance() const
{
    long nHeight = maFont.GetHeight();
    long nWidth = maFont.GetWidth();
    if (nHeight == 0)
    {
        // An unsized font is 12 points.
        const MapMode aPoint(MAP_POINT);
        const MapMode aPixel(MAP_PIXEL);
        // The 12 points become units of the map mode, or pixels when mapping is off. The lookup
        // below compares this resolved height, so one unsized font can have several entries under
        // different map modes.
        nHeight = LogicToLogic(Size(0, 12), &aPoint, mbMap ? &maMapMode : &aPixel).Height();
        if (nWidth != 0)
            nWidth = 0;
    }
    for (auto it = maRecentFonts.begin(); it != maRecentFonts.end(); ++it)
    {
        const Font& r = it->aFont;
        if (it->nHeight == nHeight && it->nWidth == nWidth && r.GetName() == maFont.GetName() &&
            r.GetWeight() == maFont.GetWeight() && r.GetItalic() == maFont.GetItalic() &&
            r.GetFamily() == maFont.GetFamily() && r.GetPitch() == maFont.GetPitch())
        {
            mpFontInstance = it->pInstance;
            return;
        }
    }
    mpFontInstance = guikit::FontInstance::Get(maFont, nHeight, nWidth, mbFixedMetric);
    // New entries go in at the front and a hit does not reorder the list, so the entry dropped is
    // the one built longest ago, even if used recently.
    if (maRecentFonts.size() >= 8)
        maRecentFonts.pop_back();
    maRecentFonts.insert(maRecentFonts.begin(),
                         RecentFont{maFont, nHeight, nWidth, mpFontInstance});
}

long OutputDevice::GetTextWidth(const rtl::OUString& rStr, sal_Int32 nIndex, sal_Int32 nLen) const
{
    clampTextRange(rStr, nIndex, nLen);
    return ImplFontInstance().GetTextWidth(rStr.getStr() + nIndex, nLen);
}

long OutputDevice::GetTextHeight() const
{
    const guikit::FontInstance& r = ImplFontInstance();
    return r.GetAscent() + r.GetDescent();
}

// pDXAry needs room for the clamped length. GetTextBreak relies on entry i holding the width from
// nIndex through the character at nIndex + i.
long OutputDevice::GetTextArray(const rtl::OUString& rStr, sal_Int32* pDXAry, sal_Int32 nIndex,
                                sal_Int32 nLen) const
{
    clampTextRange(rStr, nIndex, nLen);
    return ImplFontInstance().GetTextArray(rStr.getStr() + nIndex, nLen, pDXAry);
}

// Moves the range's ink box to where it lies relative to the drawing point of text that starts at
// nBase.
bool OutputDevice::GetTextBoundRect(Rectangle& rRect, const rtl::OUString& rStr, sal_Int32 nBase,
                                    sal_Int32 nIndex, sal_Int32 nLen) const
{
    clampTextRange(rStr, nIndex, nLen);
    const guikit::FontInstance& rInst = ImplFontInstance();
    if (!rInst.GetInkBounds(rStr.getStr() + nIndex, nLen, rRect))
        return false;
    long nX = 0;
    // nIndex is already clamped, so nBase below it lies within the string. With nBase 2 and nIndex
    // 5 the box moves right by the width of characters 2 to 4.
    if (nBase >= 0 && nBase < nIndex)
        nX = rInst.GetTextWidth(rStr.getStr() + nBase, nIndex - nBase);
    long nY = 0;
    // The ink box is measured from the baseline. With top alignment the drawing point lies one
    // ascent above it, so the box moves down; with bottom alignment it lies one descent below, so
    // the box moves up.
    switch (maFont.GetAlign())
    {
    case ALIGN_TOP:
        nY = rInst.GetAscent();
        break;
    case ALIGN_BOTTOM:
        nY = -rInst.GetDescent();
        break;
    default:
        break;
    }
    rRect.Move(nX, nY);
    return true;
}

namespace guikit
{
// Splits text into lines that fit the width: at line feeds, and with word breaking at spaces
// (a word longer than the width is broken between characters). Each line is a range of the
// text; lines ended by a break leave out the spaces round them, and a carriage return before a
// line feed is left out.
std::vector<std::pair<sal_Int32, sal_Int32>>
breakLineRanges(const OutputDevice& rDev, const rtl::OUString& rStr, long nWidth, sal_uInt16 nStyle)
{
    std::vector<std::pair<sal_Int32, sal_Int32>> aLines;
    const bool bBreak = (nStyle & TEXT_DRAW_WORDBREAK) != 0;
    // Tabs and other control characters count as blanks here too. A range of nothing but blanks
    // still makes a line, of length 0.
    auto addTrimmed = [&](sal_Int32 nFrom, sal_Int32 nTo)
    {
        while (nFrom < nTo && rStr[nFrom] <= ' ')
            ++nFrom;
        while (nTo > nFrom && rStr[nTo - 1] <= ' ')
            --nTo;
        aLines.emplace_back(nFrom, nTo - nFrom);
    };
    sal_Int32 nPara = 0;
    // The length itself is included, so an empty text gives one empty line and a final line feed
    // an empty last one: "a" and a line feed give (0, 1) and (2, 0).
    while (nPara <= rStr.getLength())
    {
        sal_Int32 nEnd = rStr.indexOf('\n', nPara);
        if (nEnd < 0)
            nEnd = rStr.getLength();
        sal_Int32 nParaEnd = nEnd;
        if (nParaEnd > nPara && rStr[nParaEnd - 1] == '\r')
            --nParaEnd;
        // Without a positive width there is nothing to break to, and a paragraph stays whole.
        if (!bBreak || nWidth <= 0)
            aLines.emplace_back(nPara, nParaEnd - nPara);
        else
        {
            sal_Int32 nStart = nPara;
            // The body runs at least once, so an empty paragraph gets its line: GetTextBreak
            // returns -1 for zero length.
            do
            {
                const sal_Int32 nFit = rDev.GetTextBreak(rStr, nWidth, nStart, nParaEnd - nStart);
                if (nFit < 0)
                {
                    aLines.emplace_back(nStart, nParaEnd - nStart);
                    break;
                }
                // nFit is the first character that no longer fits. The search back includes it,
                // because a space there ends a line that fits exactly. If five characters of "aaa
                // bbb" fit, nFit is 5, the space at 3 becomes the cut, and the lines are (0, 3)
                // and (4, 3).
                sal_Int32 nCut = nFit;
                for (sal_Int32 i = nFit; i > nStart; --i)
                    if (rStr[i] == ' ')
                    {
                        nCut = i;
                        break;
                    }
                // When not even one character fits, nFit equals nStart. Taking one character
                // anyway keeps the loop from standing still.
                if (nCut <= nStart)
                    nCut = std::max(nFit, nStart + 1);
                addTrimmed(nStart, nCut);
                nStart = nCut;
                // Spaces at the break start no new line; if nothing else is left, the loop ends
                // without an empty line.
                while (nStart < nParaEnd && rStr[nStart] == ' ')
                    ++nStart;
            } while (nStart < nParaEnd);
        }
        nPara = nEnd + 1;
    }
    return aLines;
}

std::vector<std::pair<sal_Int32, sal_Int32>> GetTextLineRanges(const OutputDevice& rDev,
                                                               const rtl::OUString& rStr,
                                                               long nWidth, sal_uInt16 nStyle)
{
    if (!(nStyle & TEXT_DRAW_MULTILINE))
        return {{0, rStr.getLength()}};
    return breakLineRanges(rDev, rStr, nWidth, nStyle);
}

std::vector<rtl::OUString> breakLines(const OutputDevice& rDev, const rtl::OUString& rStr,
                                      long nWidth, sal_uInt16 nStyle)
{
    std::vector<rtl::OUString> aLines;
    if (!(nStyle & TEXT_DRAW_MULTILINE))
    {
        rtl::OUStringBuffer aBuf;
        // Each such character becomes one space, so positions match the source, and a carriage
        // return with its line feed gives two.
        for (sal_Int32 i = 0; i < rStr.getLength(); ++i)
            aBuf.append(rStr[i] == '\n' || rStr[i] == '\r' ? sal_Unicode(' ') : rStr[i]);
        aLines.push_back(aBuf.makeStringAndClear());
        return aLines;
    }
    for (const auto& [nStart, nLen] : breakLineRanges(rDev, rStr, nWidth, nStyle))
        aLines.push_back(rStr.copy(nStart, nLen));
    return aLines;
}
} // namespace guikit

// Treats the lines as one block, as wide as the widest of them, and places it in rRect. Right wins
// over centre and bottom over vertical centre when both flags are set; otherwise the block starts
// at the top left.
Rectangle OutputDevice::GetTextRect(const Rectangle& rRect, const rtl::OUString& rStr,
                                    sal_uInt16 nStyle) const
{
    const long nWidth = rRect.GetWidth();
    const std::vector<rtl::OUString> aLines = guikit::breakLines(*this, rStr, nWidth, nStyle);
    const long nLineHeight = GetTextHeight();
    long nMaxWidth = 0;
    for (const rtl::OUString& r : aLines)
        nMaxWidth = std::max(nMaxWidth, GetTextWidth(r));
    const long nHeight = nLineHeight * static_cast<long>(aLines.size());
    long nX = rRect.Left();
    // A block larger than rRect sticks out: 120 wide, centred in 100, it starts 10 to the left,
    // until TEXT_DRAW_CLIP cuts it.
    if (nStyle & TEXT_DRAW_RIGHT)
        nX = rRect.Left() + nWidth - nMaxWidth;
    else if (nStyle & TEXT_DRAW_CENTER)
        nX = rRect.Left() + (nWidth - nMaxWidth) / 2;
    long nY = rRect.Top();
    if (nStyle & TEXT_DRAW_BOTTOM)
        nY = rRect.Top() + rRect.GetHeight() - nHeight;
    else if (nStyle & TEXT_DRAW_VCENTER)
        nY = rRect.Top() + (rRect.GetHeight() - nHeight) / 2;
    Rectangle aRes(Point(nX, nY), Size(nMaxWidth, nHeight));
    if (nStyle & TEXT_DRAW_CLIP)
        aRes.Intersection(rRect);
    return aRes;
}

// Returns the position, counted from the start of rStr, of the first character that ends beyond
// nTextWidth, or -1 if the range fits or is empty. With nIndex 4, widths 10, 20, 30 and a limit of
// 25 the result is 6.
sal_Int32 OutputDevice::GetTextBreak(const rtl::OUString& rStr, long nTextWidth, sal_Int32 nIndex,
                                     sal_Int32 nLen) const
{
    clampTextRange(rStr, nIndex, nLen);
    if (nLen == 0)
        return -1;
    std::vector<sal_Int32> aDX(static_cast<size_t>(nLen));
    GetTextArray(rStr, aDX.data(), nIndex, nLen);
    for (sal_Int32 i = 0; i < nLen; ++i)
        if (aDX[static_cast<size_t>(i)] > nTextWidth)
            return nIndex + i;
    return -1;
}

FontMetric OutputDevice::GetFontMetric() const
{
    const guikit::FontInstance& rInst = ImplFontInstance();
    FontMetric aMetric;
    static_cast<Font&>(aMetric) = maFont;
    // The width actually used: an unset (0) width is reported as the natural one, so that a
    // caller who stretches only the height keeps the glyph's natural width.
    aMetric.SetSize(Size(rInst.GetEmWidth(), rInst.GetEmHeight()));
    aMetric.SetAscent(rInst.GetAscent());
    aMetric.SetDescent(rInst.GetDescent());
    aMetric.SetIntLeading(rInst.GetIntLeading());
    aMetric.SetExtLeading(rInst.GetExtLeading());
    aMetric.SetFileName(rInst.GetFileName());
    return aMetric;
}

FontMetric OutputDevice::GetFontMetric(const Font& rFont) const
{
    // Measuring another font must not disturb this device's recording: measure on a copy of the
    // relevant state.
    const Font aOld = maFont;
    // Kept so that the old instance can be put back without a lookup. The reset below is needed
    // because ImplFontInstance goes on using an instance that is set.
    auto pOldInst = mpFontInstance;
    OutputDevice* pThis = const_cast<OutputDevice*>(this);
    pThis->maFont = rFont;
    pThis->mpFontInstance.reset();
    FontMetric aMetric = GetFontMetric();
    pThis->maFont = aOld;
    pThis->mpFontInstance = pOldInst;
    return aMetric;
}

bool OutputDevice::HasGlyphs(const Font& rFont, const rtl::OUString& rStr) const
{
    auto pInst = guikit::FontInstance::Get(rFont, rFont.GetHeight() ? rFont.GetHeight() : 12, 0,
                                           mbFixedMetric);
    for (sal_Int32 i = 0; i < rStr.getLength(); ++i)
        if (!pInst->HasGlyph(rStr[i]))
            return false;
    return true;
}

// ---- default fonts ----------------------------------------------------------------------

namespace
{
struct DefaultFontEntry
{
    const char16_t* pNames;
    FontFamily eFamily;
    FontPitch ePitch;
    rtl_TextEncoding eCharSet;
};

const char16_t* cjkNames(LanguageType eLang, bool bSerif)
{
    switch (eLang)
    {
    case 0x0411: // Japanese
        return bSerif ? u"Noto Serif CJK JP;DejaVu Serif" : u"Noto Sans CJK JP;DejaVu Sans";
    case 0x0412: // Korean
    case 0x0812:
        return bSerif ? u"Noto Serif CJK KR;DejaVu Serif" : u"Noto Sans CJK KR;DejaVu Sans";
    case 0x0404: // Chinese (traditional)
    case 0x0C04:
    case 0x1404:
        return bSerif ? u"Noto Serif CJK TC;DejaVu Serif" : u"Noto Sans CJK TC;DejaVu Sans";
    default:
        return bSerif ? u"Noto Serif CJK SC;DejaVu Serif" : u"Noto Sans CJK SC;DejaVu Sans";
    }
}

// The language matters for the CJK types alone. A type without a case of its own gets a sans font.
DefaultFontEntry defaultFontEntry(sal_uInt16 nType, LanguageType eLang)
{
    const rtl_TextEncoding eUnicode = RTL_TEXTENCODING_UNICODE;
    switch (nType)
    {
    case DEFAULTFONT_SANS_UNICODE:
    case DEFAULTFONT_UI_SANS:
        return {u"DejaVu Sans;Liberation Sans", FAMILY_SWISS, PITCH_VARIABLE, eUnicode};
    case DEFAULTFONT_SANS:
    case DEFAULTFONT_LATIN_PRESENTATION:
    case DEFAULTFONT_LATIN_SPREADSHEET:
    case DEFAULTFONT_LATIN_HEADING:
    case DEFAULTFONT_LATIN_DISPLAY:
        return {u"Liberation Sans;DejaVu Sans", FAMILY_SWISS, PITCH_VARIABLE, eUnicode};
    case DEFAULTFONT_SERIF:
    case DEFAULTFONT_LATIN_TEXT:
        return {u"Liberation Serif;DejaVu Serif", FAMILY_ROMAN, PITCH_VARIABLE, eUnicode};
    case DEFAULTFONT_FIXED:
    case DEFAULTFONT_LATIN_FIXED:
    case DEFAULTFONT_UI_FIXED:
        return {u"Liberation Mono;DejaVu Sans Mono", FAMILY_MODERN, PITCH_FIXED, eUnicode};
    case DEFAULTFONT_SYMBOL:
        return {u"QuorSymbol", FAMILY_DONTKNOW, PITCH_VARIABLE, RTL_TEXTENCODING_SYMBOL};
    case DEFAULTFONT_CJK_TEXT:
        return {cjkNames(eLang, true), FAMILY_ROMAN, PITCH_VARIABLE, eUnicode};
    case DEFAULTFONT_CJK_PRESENTATION:
    case DEFAULTFONT_CJK_SPREADSHEET:
    case DEFAULTFONT_CJK_HEADING:
    case DEFAULTFONT_CJK_DISPLAY:
        return {cjkNames(eLang, false), FAMILY_SWISS, PITCH_VARIABLE, eUnicode};
    case DEFAULTFONT_CTL_TEXT:
        return {u"DejaVu Serif;DejaVu Sans", FAMILY_ROMAN, PITCH_VARIABLE, eUnicode};
    case DEFAULTFONT_CTL_PRESENTATION:
    case DEFAULTFONT_CTL_SPREADSHEET:
    case DEFAULTFONT_CTL_HEADING:
    case DEFAULTFONT_CTL_DISPLAY:
        return {u"DejaVu Sans;DejaVu Serif", FAMILY_SWISS, PITCH_VARIABLE, eUnicode};
    default:
        return {u"DejaVu Sans", FAMILY_SWISS, PITCH_VARIABLE, eUnicode};
    }
}
} // namespace

Font OutputDevice::GetDefaultFont(sal_uInt16 nType, LanguageType eLang, sal_uInt32 nFlags,
                                  const OutputDevice* pOutDev)
{
    const DefaultFontEntry aEntry = defaultFontEntry(nType, eLang);
    rtl::OUString aNames(aEntry.pNames);
    if (nFlags & DEFAULTFONT_FLAGS_ONLYONE)
    {
        // "Liberation Sans;DejaVu Sans" has its separator at 15 and becomes "Liberation Sans"; a
        // single name has no separator and stays whole.
        const sal_Int32 nSep = aNames.indexOf(';');
        if (nSep >= 0)
            aNames = aNames.copy(0, nSep);
    }
    Font aFont;
    aFont.SetName(aNames);
    aFont.SetFamily(aEntry.eFamily);
    aFont.SetPitch(aEntry.ePitch);
    aFont.SetCharSet(aEntry.eCharSet);
    aFont.SetLanguage(eLang);
    aFont.SetWeight(WEIGHT_NORMAL);
    aFont.SetItalic(ITALIC_NONE);
    // Without a device there is no map mode to convert 12 points into, so the height stays as the
    // Font constructor set it.
    if (pOutDev)
    {
        const MapMode aPoint(MAP_POINT);
        const MapMode aPixel(MAP_PIXEL);
        const MapMode& rDest = pOutDev->IsMapModeEnabled() ? pOutDev->GetMapMode() : aPixel;
        aFont.SetHeight(pOutDev->LogicToLogic(Size(0, 12), &aPoint, &rDest).Height());
    }
    return aFont;
}

namespace
{
struct DevFontEntry
{
    const char16_t* pName;
    FontFamily eFamily;
    FontPitch ePitch;
    rtl_TextEncoding eCharSet;
};

// The families of the toolkit's font files, and the symbol font the formula editor draws with.
constexpr DevFontEntry aDevFonts[] = {
    {u"DejaVu Sans", FAMILY_SWISS, PITCH_VARIABLE, RTL_TEXTENCODING_UNICODE},
    {u"DejaVu Sans Mono", FAMILY_MODERN, PITCH_FIXED, RTL_TEXTENCODING_UNICODE},
    {u"DejaVu Serif", FAMILY_ROMAN, PITCH_VARIABLE, RTL_TEXTENCODING_UNICODE},
    {u"Liberation Mono", FAMILY_MODERN, PITCH_FIXED, RTL_TEXTENCODING_UNICODE},
    {u"Liberation Sans", FAMILY_SWISS, PITCH_VARIABLE, RTL_TEXTENCODING_UNICODE},
    {u"Liberation Serif", FAMILY_ROMAN, PITCH_VARIABLE, RTL_TEXTENCODING_UNICODE},
    {u"QuorSymbol", FAMILY_DONTKNOW, PITCH_VARIABLE, RTL_TEXTENCODING_SYMBOL},
    {u"STIXGeneral", FAMILY_ROMAN, PITCH_VARIABLE, RTL_TEXTENCODING_UNICODE},
};
} // namespace

int OutputDevice::GetDevFontCount() const
{
    return int(std::size(aDevFonts));
}

// Valid indexes run from 0 to GetDevFontCount() - 1; others give a default Font. The height is not
// set here.
Font OutputDevice::GetDevFont(int nDevFont) const
{
    Font aFont;
    if (nDevFont < 0 || nDevFont >= GetDevFontCount())
        return aFont;
    const DevFontEntry& r = aDevFonts[nDevFont];
    aFont.SetName(rtl::OUString(r.pName));
    aFont.SetFamily(r.eFamily);
    aFont.SetPitch(r.ePitch);
    aFont.SetCharSet(r.eCharSet);
    return aFont;
}

// Replaces rMap in either case and returns false when the font has none of the characters tested.
// The upper bound keeps them within one sal_Unicode.
bool OutputDevice::GetFontCharMap(FontCharMap& rMap) const
{
    auto pInst = guikit::FontInstance::Get(maFont, maFont.GetHeight() ? maFont.GetHeight() : 12, 0,
                                           mbFixedMetric);
    std::vector<std::pair<sal_uInt32, sal_uInt32>> aRanges;
    for (sal_uInt32 c = 0x20; c <= 0xFFFD; ++c)
    {
        if (c >= 0xD800 && c <= 0xDFFF) // surrogates are no characters
            continue;
        if (!pInst->HasGlyph(sal_Unicode(c)))
            continue;
        // Characters come in ascending order, so the last range is the one that can grow. Glyphs
        // for 0x41, 0x42 and 0x44 give the inclusive ranges 0x41 to 0x42 and 0x44 to 0x44.
        if (!aRanges.empty() && aRanges.back().second + 1 == c)
            aRanges.back().second = c;
        else
            aRanges.emplace_back(c, c);
    }
    rMap = FontCharMap(std::move(aRanges));
    return rMap.GetRangeCount() > 0;
}
