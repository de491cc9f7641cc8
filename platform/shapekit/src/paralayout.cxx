// Lays out a paragraph's runs of text into lines, with tabs, breaks and caret positions.
#include "paralayout.hxx"

#include <guikit/metric.hxx>
#include <guikit/outdev.hxx>
#include <shapekit/tstpitem.hxx>

#include <algorithm>
#include <cassert>
#include <climits>

namespace qdr
{
namespace
{
// Measures ranges of a paragraph across its runs, each in its run's font; the device's font is
// set only when the run changes, and put back at the end.
class RunMeasure
{
public:
    RunMeasure(OutputDevice& rDev, const rtl::OUString& rText, const std::vector<TextRun>& rRuns)
        : mrDev(rDev), mrText(rText), maOld(rDev.GetFont()),
          mrRuns(rRuns.empty() ? (maOwn = SingleRun(rText, maOld)) : rRuns)
    {
    }
    ~RunMeasure() { mrDev.SetFont(maOld); }
    RunMeasure(const RunMeasure&) = delete;
    RunMeasure& operator=(const RunMeasure&) = delete;

    const std::vector<TextRun>& Runs() const { return mrRuns; }

    // The run holding the character; a position at the end belongs to the last run.
    size_t RunAt(sal_Int32 nPos) const
    {
        for (size_t i = 0; i < mrRuns.size(); ++i)
            if (nPos < mrRuns[i].nEnd)
                return i;
        return mrRuns.size() - 1;
    }

    void Use(size_t nRun)
    {
        if (nRun == mnCurrent)
            return;
        mrDev.SetFont(mrRuns[nRun].aFont);
        mnCurrent = nRun;
    }

    long Width(sal_Int32 nFrom, sal_Int32 nTo)
    {
        long nWidth = 0;
        while (nFrom < nTo)
        {
            const size_t nRun = RunAt(nFrom);
            const sal_Int32 nEnd = std::min(nTo, std::max(mrRuns[nRun].nEnd, nFrom + 1));
            Use(nRun);
            nWidth += mrDev.GetTextWidth(mrText, nFrom, nEnd - nFrom);
            nFrom = nEnd;
        }
        return nWidth;
    }

    // The first character of [nFrom, nTo) (in one run) reaching past the room, or -1.
    sal_Int32 Fit(size_t nRun, sal_Int32 nFrom, sal_Int32 nTo, long nRoom)
    {
        Use(nRun);
        return mrDev.GetTextBreak(mrText, nRoom, nFrom, nTo - nFrom);
    }

    // A raised or lowered run reaches that much further up or down.
    void Metrics(size_t nRun, long& rAscent, long& rDescent)
    {
        Use(nRun);
        const long nAscent = mrDev.GetFontMetric().GetAscent();
        const long nRise = mrRuns[nRun].nRise;
        rAscent = std::max(rAscent, nAscent + nRise);
        rDescent = std::max(rDescent, mrDev.GetTextHeight() - nAscent - nRise);
    }

private:
    OutputDevice& mrDev;
    const rtl::OUString& mrText;
    Font maOld;
    std::vector<TextRun> maOwn;
    const std::vector<TextRun>& mrRuns;
    size_t mnCurrent = size_t(-1);
};

// Where the text after a tab starts: at, before or round the stop by its adjustment, never
// back over what the line already shows.
long placeAfterTab(RunMeasure& rMeasure, const rtl::OUString& rText, sal_Int32 nFrom, sal_Int32 nTo,
                   const QvxTabStop& rStop, long nStop, long nX)
{
    long nStart = nStop;
    switch (rStop.eAdjustment)
    {
    case QVX_TAB_ADJUST_LEFT:
    case QVX_TAB_ADJUST_DEFAULT:
        break;
    case QVX_TAB_ADJUST_RIGHT:
        nStart -= rMeasure.Width(nFrom, nTo);
        break;
    case QVX_TAB_ADJUST_CENTER:
        nStart -= rMeasure.Width(nFrom, nTo) / 2;
        break;
    case QVX_TAB_ADJUST_DECIMAL:
    {
        // Without its decimal character the text ends at the stop.
        const sal_Int32 nDecimal = rText.indexOf(rStop.cDecimal, nFrom);
        nStart -= rMeasure.Width(nFrom, nDecimal >= 0 && nDecimal < nTo ? nDecimal : nTo);
        break;
    }
    }
    return std::max(nX, nStart);
}

sal_Int32 nextOf(const rtl::OUString& rText, sal_Unicode c, sal_Int32 nFrom, sal_Int32 nTo)
{
    const sal_Int32 n = rText.indexOf(c, nFrom);
    return n < 0 || n > nTo ? nTo : n;
}

struct Placed
{
    std::vector<TextPiece> aPieces;
    sal_Int32 nOverflow = -1; // the first character past the room
    bool bTabEnds = false;    // the overflow is a tab whose stop lies past the frame
};

// Places [nFrom, nTo) from x; with bBreak set it stops at the first character past the room.
Placed place(RunMeasure& rMeasure, const rtl::OUString& rText, const LineFrame& rFrame,
             sal_Int32 nFrom, sal_Int32 nTo, sal_Int32 nHardEnd, long nX, bool bBreak)
{
    static const QvxTabStopItem aNoTabs;
    const QvxTabStopItem& rTabs = rFrame.pTabs ? *rFrame.pTabs : aNoTabs;
    const long nLimit = rFrame.nWidth - rFrame.nRight;
    Placed aPlaced;
    sal_Int32 nPos = nFrom;
    while (nPos < nTo)
    {
        if (rText[nPos] == u'\t')
        {
            const auto oStop = rTabs.GetNextStop(nX - rFrame.nLeft, rFrame.nDefTab);
            ++nPos;
            const long nStop = oStop ? rFrame.nLeft + oStop->nTabPos : nX;
            if (bBreak && oStop && nStop > rFrame.nWidth)
            {
                aPlaced.nOverflow = nPos;
                aPlaced.bTabEnds = true;
                return aPlaced;
            }
            // Past the last stop without default ones, a tab takes no room.
            const long nAfter =
                oStop ? placeAfterTab(rMeasure, rText, nPos, nextOf(rText, u'\t', nPos, nHardEnd),
                                      *oStop, nStop, nX)
                      : nX;
            // An empty piece keeps where a caret after the tab stands, and the leader.
            TextPiece aTab{nPos, 0, nAfter, rMeasure.RunAt(nPos - 1)};
            if (oStop && oStop->cFill != u' ')
            {
                aTab.cLeader = oStop->cFill;
                aTab.nLeaderX = nX;
            }
            aPlaced.aPieces.push_back(aTab);
            nX = nAfter;
            continue;
        }
        const size_t nRun = rMeasure.RunAt(nPos);
        const sal_Int32 nEnd = std::min(nextOf(rText, u'\t', nPos, nTo),
                                        std::max(rMeasure.Runs()[nRun].nEnd, nPos + 1));
        if (bBreak)
        {
            const sal_Int32 nFit = rMeasure.Fit(nRun, nPos, nEnd, nLimit - nX);
            if (nFit >= 0)
            {
                aPlaced.nOverflow = nFit;
                return aPlaced;
            }
        }
        aPlaced.aPieces.push_back(TextPiece{nPos, nEnd - nPos, nX, nRun});
        nX += rMeasure.Width(nPos, nEnd);
        nPos = nEnd;
    }
    return aPlaced;
}

// Where a line that overflows at nOverflow ends (nEnd, blanks before a break left out) and the
// next starts: after the last blank or tab before the overflow, else between characters.
void cutLine(const rtl::OUString& rText, sal_Int32 nStart, sal_Int32 nOverflow, sal_Int32 nLimit,
             sal_Int32& rEnd, sal_Int32& rNext)
{
    for (sal_Int32 i = std::min(nOverflow, nLimit - 1); i > nStart; --i)
    {
        if (rText[i] == u' ')
        {
            rEnd = i;
            while (rEnd > nStart && rText[rEnd - 1] == u' ')
                --rEnd;
            rNext = i;
            while (rNext < nLimit && rText[rNext] == u' ')
                ++rNext;
            return;
        }
        if (rText[i - 1] == u'\t')
        {
            rEnd = rNext = i;
            return;
        }
    }
    rEnd = rNext = std::max(nOverflow, nStart + 1);
}

void measureLine(RunMeasure& rMeasure, TextLine& rLine)
{
    long nAscent = 0, nDescent = 0;
    for (const TextPiece& r : rLine.aPieces)
        if (r.nLen > 0)
            rMeasure.Metrics(r.nRun, nAscent, nDescent);
    if (nAscent == 0 && nDescent == 0)
        rMeasure.Metrics(rMeasure.RunAt(rLine.nStart), nAscent, nDescent);
    rLine.nAscent = nAscent;
    rLine.nHeight = nAscent + nDescent;
}
} // namespace

std::vector<TextRun> SingleRun(const rtl::OUString& rText, const Font& rFont)
{
    return {TextRun{0, rText.getLength(), rFont, {}}};
}

long TextLine::GetRight(OutputDevice& rDev, const rtl::OUString& rText,
                        const std::vector<TextRun>& rRuns) const
{
    RunMeasure aMeasure(rDev, rText, rRuns);
    long nRight = aPieces.empty() ? nIndent : 0;
    for (const TextPiece& r : aPieces)
        nRight = std::max(nRight, r.nX + aMeasure.Width(r.nStart, r.nStart + r.nLen));
    return nRight;
}

long TextLine::GetCaretX(OutputDevice& rDev, const rtl::OUString& rText,
                         const std::vector<TextRun>& rRuns, sal_Int32 nIndex) const
{
    RunMeasure aMeasure(rDev, rText, rRuns);
    long nX = nIndent;
    for (size_t i = 0; i < aPieces.size() && aPieces[i].nStart <= nIndex; ++i)
    {
        const TextPiece& r = aPieces[i];
        // Blanks a break left out still move a caret within them along the last piece.
        const sal_Int32 nEnd = i + 1 < aPieces.size() ? r.nStart + r.nLen : nIndex;
        nX = r.nX + aMeasure.Width(r.nStart, std::min(nIndex, nEnd));
    }
    return nX;
}

std::vector<TextLine> LayoutTextLines(OutputDevice& rDev, const rtl::OUString& rText,
                                      const std::vector<TextRun>& rRuns, const LineFrame& rFrame)
{
    RunMeasure aMeasure(rDev, rText, rRuns);
    const sal_Int32 nLen = rText.getLength();
    const bool bBreak = rFrame.nWidth > 0 && rFrame.nWidth < NO_LIMIT;
    std::vector<TextLine> aLines;
    sal_Int32 nPos = 0;
    long nTop = 0;
    for (;;)
    {
        const bool bFirst = aLines.empty();
        TextLine aLine;
        aLine.nStart = nPos;
        aLine.nIndent = bFirst ? std::max(rFrame.nFirst, rFrame.nFirstGap) : rFrame.nLeft;
        const sal_Int32 nHardEnd = nextOf(rText, u'\n', nPos, nLen);
        Placed aPlaced =
            place(aMeasure, rText, rFrame, nPos, nHardEnd, nHardEnd, aLine.nIndent, bBreak);
        sal_Int32 nNext = nHardEnd + 1;
        if (aPlaced.bTabEnds)
            nNext = aPlaced.nOverflow;
        else if (aPlaced.nOverflow >= 0)
        {
            sal_Int32 nEnd = 0;
            cutLine(rText, nPos, aPlaced.nOverflow, nHardEnd, nEnd, nNext);
            aPlaced = place(aMeasure, rText, rFrame, nPos, nEnd, nHardEnd, aLine.nIndent, false);
        }
        assert(nNext > nPos || nNext > nLen || nPos == nLen);
        aLine.aPieces = std::move(aPlaced.aPieces);
        measureLine(aMeasure, aLine);
        aLine.nTop = nTop;
        nTop += aLine.nHeight;
        aLines.push_back(std::move(aLine));
        // Blanks a break left at the end make no line of their own; a line feed at the end
        // leaves an empty line after it.
        const bool bFeedAtEnd = nNext == nLen && nHardEnd < nLen;
        if (nNext >= nLen && !bFeedAtEnd)
            break;
        nPos = nNext;
    }
    return aLines;
}
} // namespace qdr
