#pragma once

// The lines of a painted paragraph as pieces of text placed along them: a paragraph without
// tabs is one piece a line, as the device breaks it; after a tab the text goes on at the next
// tab stop, standing there as the stop says.

#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <vector>

class OutputDevice;
class QvxTabStopItem;

namespace qdr
{
struct TextPiece
{
    sal_Int32 nStart = 0;
    sal_Int32 nLen = 0;
    long nX = 0; // from the line's start
};

struct TextLine
{
    sal_Int32 nStart = 0; // the first character the line shows
    std::vector<TextPiece> aPieces;

    /** How far the line's text reaches. */
    long GetWidth(const OutputDevice& rDev, const rtl::OUString& rText) const;
    /** Where a caret before the character stands, from the line's start. */
    long GetCaretX(const OutputDevice& rDev, const rtl::OUString& rText, sal_Int32 nIndex) const;
};

/** The lines of a paragraph in the device's font, broken at blanks to fit the width. The tab
    stops count from the line's start; past the last one set, default stops every nDefTab (none
    for 0: the tab takes no room). A tab whose stop lies past the width ends its line. */
std::vector<TextLine> LayoutTextLines(const OutputDevice& rDev, const rtl::OUString& rText,
                                      long nWidth, const QvxTabStopItem* pTabs, long nDefTab);
} // namespace qdr
