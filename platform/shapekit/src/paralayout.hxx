// The lines of a paragraph as pieces of text placed along them. The text is a sequence of runs,
// each in one font (with its colour and decorations); a piece lies in one run. Lines break at
// blanks to fit between the paragraph's indents; after a tab the text goes on at the next tab
// stop, standing there as the stop says, the gap filled with the stop's fill character.

#pragma once

#include <guikit/font.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <climits>
#include <vector>

class OutputDevice;
class QvxTabStopItem;

namespace qdr
{
// A width or height that sets no bound on the layout.
constexpr long NO_LIMIT = LONG_MAX / 4;

/** Characters [nStart, nEnd) of a paragraph in one font. */
struct TextRun
{
    sal_Int32 nStart = 0;
    sal_Int32 nEnd = 0;
    Font aFont;
    rtl::OUString aURL; // set where a URL field shows
    long nRise = 0;     // above the line's baseline (super- or subscript)
    FontUnderline eOverline = UNDERLINE_NONE;
};

struct TextPiece
{
    sal_Int32 nStart = 0;
    sal_Int32 nLen = 0;
    long nX = 0; // from the paragraph's left edge
    size_t nRun = 0;
    // After a tab: the gap from nLeaderX to nX is filled with cLeader (0: left empty).
    sal_Unicode cLeader = 0;
    long nLeaderX = 0;
};

struct TextLine
{
    sal_Int32 nStart = 0; // the first character the line shows
    std::vector<TextPiece> aPieces;
    long nIndent = 0; // where the line starts, from the paragraph's left edge
    long nTop = 0;    // from the paragraph's top
    long nHeight = 0; // what the line advances
    long nAscent = 0; // its baseline below its top

    /** How far the line's text reaches, from the paragraph's left edge. */
    long GetRight(OutputDevice& rDev, const rtl::OUString& rText,
                  const std::vector<TextRun>& rRuns) const;
    /** Where a caret before the character stands, from the paragraph's left edge. */
    long GetCaretX(OutputDevice& rDev, const rtl::OUString& rText,
                   const std::vector<TextRun>& rRuns, sal_Int32 nIndex) const;
};

/** Where a paragraph's lines may stand, in the device's logical units. */
struct LineFrame
{
    long nWidth = 0;    // the frame's width; 0 or less: no breaking
    long nFirst = 0;    // the first line's start
    long nLeft = 0;     // the other lines' start; tab stops count from here
    long nRight = 0;    // kept free at the right
    long nFirstGap = 0; // the first line's text starts no further left (after a bullet)
    long nDefTab = 0;   // default stops past the set ones (0: none, a tab takes no room)
    const QvxTabStopItem* pTabs = nullptr;
};

/** The lines of a paragraph, broken at blanks to fit the frame, with their heights from the
    tallest font they show (an empty line takes the height of the run it starts in). A tab whose
    stop lies past the frame ends its line; a line feed ends a line. The runs cover the text in
    order; a paragraph without runs is laid out in the device's font. The device's font is as
    before afterwards. */
std::vector<TextLine> LayoutTextLines(OutputDevice& rDev, const rtl::OUString& rText,
                                      const std::vector<TextRun>& rRuns, const LineFrame& rFrame);

/** The runs of a text in one font. */
std::vector<TextRun> SingleRun(const rtl::OUString& rText, const Font& rFont);
} // namespace qdr
