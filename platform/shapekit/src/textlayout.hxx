#pragma once

// The layout of a text object's paragraphs: what the painter draws, where the caret stands and
// how large a frame the text needs all come from it. Each paragraph is laid out in its
// attributes: runs of character attributes (font, height, weight, posture, underline,
// strike-out, colour), indents, line spacing and the space round it, its adjustment, its tab
// stops, and its bullet or number by its level.

#include "paralayout.hxx"

#include <guikit/font.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>
#include <basetools/gen.hxx>

#include <optional>
#include <vector>

class OutlinerParaObject;
class OutputDevice;
class QdrObject;
class QdrPage;
struct QdrPaintInfo;

namespace qdr
{
/** Where a field stands: its character in the paragraph and the text it shows instead. */
struct ShownField
{
    sal_Int32 nRaw = 0;
    sal_Int32 nStart = 0;
    sal_Int32 nEnd = 0;
};

struct LaidBullet
{
    rtl::OUString aText;
    Font aFont;
    long nX = 0; // from the paragraph's left edge, on the first line's baseline
};

struct LaidPara
{
    sal_uInt16 nPara = 0;
    rtl::OUString aText; // with the fields' texts in place of their characters
    std::vector<ShownField> aFields;
    std::vector<TextRun> aRuns;
    std::vector<TextLine> aLines;
    long nTop = 0;   // the first line's top, from the text's top
    long nRight = 0; // how far its widest line reaches, before adjustment moves it
    std::optional<LaidBullet> oBullet;

    /** Where a position of the paragraph's own text stands in the shown text. */
    sal_Int32 ShownIndex(sal_Int32 nRaw) const;
    long GetHeight() const;
};

struct LaidText
{
    std::vector<LaidPara> aParas;
    long nRight = 0;  // how far the widest line reaches, before adjustment moves it
    long nBottom = 0; // below the last paragraph laid out
};

/** Lays out the text in a frame of the width (0: unbroken) from its top; paragraphs that would
    start lower than nMaxHeight are left out. Fields show what the model's outliner computes
    for them on the page given. */
LaidText LayoutObjectText(OutputDevice& rOut, const QdrObject& rObj,
                          const OutlinerParaObject& rText, long nWidth, long nMaxHeight,
                          const QdrPage* pFieldPage);

/** How far below a frame's top the laid-out text starts: its vertical adjustment in a frame of
    the height (top when the text is taller). */
long TextTopInFrame(const QdrObject& rObj, const LaidText& rText, long nFrameHeight);

/** Draws the laid-out text nDown below rTopLeft, turned by nAngle (1/100 degree,
    counter-clockwise) about that corner. Each part of a URL field leaves its area and URL in
    the metafile the device records. */
void PaintLaidText(OutputDevice& rOut, const LaidText& rText, const Point& rTopLeft, long nDown,
                   long nAngle);

/** Paints the object's text (the edit's while it is edited) laid out in the rectangle, turned
    by nAngle about its top left corner; upright text is clipped to the rectangle. */
void PaintObjectText(OutputDevice& rOut, const QdrObject& rObj, const Rectangle& rRect,
                     const QdrPaintInfo& rInfo, long nAngle);
} // namespace qdr
