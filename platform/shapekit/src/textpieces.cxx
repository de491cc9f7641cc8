#include "textpieces.hxx"

#include <guikit/outdev.hxx>
#include <guikit/textlines.hxx>
#include <shapekit/tstpitem.hxx>

#include <algorithm>

namespace qdr
{
long TextLine::GetWidth(const OutputDevice& rDev, const rtl::OUString& rText) const
{
    long nRight = 0;
    for (const TextPiece& r : aPieces)
        nRight = std::max(nRight, r.nX + (r.nLen ? rDev.GetTextWidth(rText, r.nStart, r.nLen) : 0));
    return nRight;
}

long TextLine::GetCaretX(const OutputDevice& rDev, const rtl::OUString& rText,
                         sal_Int32 nIndex) const
{
    long nX = 0;
    for (size_t i = 0; i < aPieces.size() && aPieces[i].nStart <= nIndex; ++i)
    {
        const TextPiece& r = aPieces[i];
        // Blanks a break left out still move a caret within them along the last piece.
        const sal_Int32 nEnd = i + 1 < aPieces.size() ? r.nStart + r.nLen : nIndex;
        const sal_Int32 nIn = std::min(nIndex, nEnd) - r.nStart;
        nX = r.nX + (nIn > 0 ? rDev.GetTextWidth(rText, r.nStart, nIn) : 0);
    }
    return nX;
}

namespace
{
// Where the text after a tab starts: at, before or round the stop by its adjustment, never
// back over what the line already shows.
long placeAfterTab(const OutputDevice& rDev, const rtl::OUString& rText, sal_Int32 nFrom,
                   sal_Int32 nTo, const QvxTabStop& rStop, long nX)
{
    const auto width = [&](sal_Int32 nEnd)
    { return nEnd > nFrom ? rDev.GetTextWidth(rText, nFrom, nEnd - nFrom) : 0L; };
    long nStart = rStop.nTabPos;
    switch (rStop.eAdjustment)
    {
    case QVX_TAB_ADJUST_LEFT:
    case QVX_TAB_ADJUST_DEFAULT:
        break;
    case QVX_TAB_ADJUST_RIGHT:
        nStart -= width(nTo);
        break;
    case QVX_TAB_ADJUST_CENTER:
        nStart -= width(nTo) / 2;
        break;
    case QVX_TAB_ADJUST_DECIMAL:
    {
        // Without its decimal character the text ends at the stop.
        const sal_Int32 nDecimal = rText.indexOf(rStop.cDecimal, nFrom);
        nStart -= width(nDecimal >= 0 && nDecimal < nTo ? nDecimal : nTo);
        break;
    }
    }
    return std::max(nX, nStart);
}

std::vector<TextLine> untabbedLines(const OutputDevice& rDev, const rtl::OUString& rText,
                                    long nWidth)
{
    std::vector<TextLine> aLines;
    const sal_uInt16 nStyle = TEXT_DRAW_MULTILINE | TEXT_DRAW_WORDBREAK | TEXT_DRAW_TOP;
    for (const auto& [nStart, nLen] : guikit::GetTextLineRanges(rDev, rText, nWidth, nStyle))
        aLines.push_back(TextLine{nStart, {TextPiece{nStart, nLen, 0}}});
    return aLines;
}
} // namespace

std::vector<TextLine> LayoutTextLines(const OutputDevice& rDev, const rtl::OUString& rText,
                                      long nWidth, const QvxTabStopItem* pTabs, long nDefTab)
{
    if (rText.indexOf(u'\t') < 0)
        return untabbedLines(rDev, rText, nWidth);
    const QvxTabStopItem aNoTabs;
    const QvxTabStopItem& rTabs = pTabs ? *pTabs : aNoTabs;
    const sal_Int32 nLen = rText.getLength();
    std::vector<TextLine> aLines;
    TextLine aLine;
    long nX = 0;
    auto endLine = [&](sal_Int32 nNext)
    {
        aLines.push_back(std::move(aLine));
        aLine = TextLine{nNext, {}};
        nX = 0;
    };
    sal_Int32 nPos = 0;
    while (nPos < nLen)
    {
        if (rText[nPos] == u'\t')
        {
            sal_Int32 nTo = rText.indexOf(u'\t', nPos + 1);
            if (nTo < 0)
                nTo = nLen;
            const auto oStop = rTabs.GetNextStop(nX, nDefTab);
            ++nPos;
            if (oStop && oStop->nTabPos > nWidth)
            {
                endLine(nPos);
                continue;
            }
            // Past the last stop without default ones, a tab takes no room.
            if (oStop)
                nX = placeAfterTab(rDev, rText, nPos, nTo, *oStop, nX);
            // An empty piece keeps where a caret after the tab stands.
            aLine.aPieces.push_back(TextPiece{nPos, 0, nX});
            continue;
        }
        sal_Int32 nRunEnd = rText.indexOf(u'\t', nPos);
        if (nRunEnd < 0)
            nRunEnd = nLen;
        const sal_Int32 nFit = rDev.GetTextBreak(rText, nWidth - nX, nPos, nRunEnd - nPos);
        if (nFit < 0 || nWidth <= 0)
        {
            aLine.aPieces.push_back(TextPiece{nPos, nRunEnd - nPos, nX});
            nX += rDev.GetTextWidth(rText, nPos, nRunEnd - nPos);
            nPos = nRunEnd;
            continue;
        }
        sal_Int32 nCut = nFit;
        while (nCut > nPos && rText[nCut] != u' ')
            --nCut;
        if (nCut <= nPos)
        {
            // Not one word fits: on a line already holding text it starts the next line, else
            // it is broken between characters.
            if (nX > 0)
            {
                endLine(nPos);
                continue;
            }
            nCut = std::max(nFit, nPos + 1);
        }
        aLine.aPieces.push_back(TextPiece{nPos, nCut - nPos, nX});
        while (nCut < nRunEnd && rText[nCut] == u' ')
            ++nCut;
        nPos = nCut;
        endLine(nPos);
    }
    // Blanks a break left at the end make no line of their own.
    if (!aLine.aPieces.empty() || aLines.empty() || rText[nLen - 1] != u' ')
        aLines.push_back(std::move(aLine));
    return aLines;
}
} // namespace qdr
