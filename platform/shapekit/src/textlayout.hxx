// The layout of a text object's paragraphs: what the painter draws, where the caret stands and
// how large a frame the text needs all come from it. Each paragraph is laid out in its
// attributes: runs of character attributes (font, height, weight, posture, underline,
// strike-out, colour), indents, line spacing and the space round it, its adjustment, its tab
// stops, and its bullet or number by its level.

#pragma once

#include "paralayout.hxx"

#include <guikit/font.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>
#include <basetools/gen.hxx>

#include <optional>
#include <vector>

class Color;
class EditEngine;
class OutlinerParaObject;
class OutputDevice;
class QdrObject;
class QdrPage;
class QfxItemPool;
class QfxItemSet;
class QfxStyleSheetBasePool;
class QvxFieldItem;
struct EEParaData;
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
    /** The position of the paragraph's own text a position of the shown text belongs to: a
        field's character for a position inside what it shows. */
    sal_Int32 RawIndex(sal_Int32 nShown) const;
    long GetHeight() const;
    /** The line a caret before the shown position stands on: the last one starting at or
        before it, so that at a break it stands at the start of the next line. */
    size_t LineOf(sal_Int32 nShown) const;
    /** The last shown position a caret on the line can take: before the first character of
        the next line's break, the text's end on the last line. */
    sal_Int32 LineEnd(size_t nLine) const;
    /** The shown position on the line nearest to nX (from the paragraph's left edge). */
    sal_Int32 IndexAt(OutputDevice& rDev, size_t nLine, long nX) const;
};

struct LaidText
{
    std::vector<LaidPara> aParas;
    long nRight = 0;  // how far the widest line reaches, before adjustment moves it
    long nBottom = 0; // below the last paragraph laid out
};

/** Where the paragraphs of a text take what their layout needs besides their own data. */
class TextSource
{
public:
    virtual ~TextSource() = default;
    virtual sal_uInt16 ParaCount() const = 0;
    virtual const EEParaData& Para(sal_uInt16 nPara) const = 0;
    /** The outline depth that chooses the numbering level; -1 outside outlines. */
    virtual sal_Int16 Depth(sal_uInt16 nPara) const = 0;
    /** The attributes under every paragraph's own (an object's); null for none. */
    virtual const QfxItemSet* BaseSet() const = 0;
    /** The defaults where there is no base set; may be null. */
    virtual const QfxItemPool* Pool() const = 0;
    /** Where style sheets known only by name are looked up; may be null. */
    virtual QfxStyleSheetBasePool* StylePool() const = 0;
    /** The distance of default tab stops (0: none). */
    virtual long DefaultTab() const = 0;
    /** The font height where no attribute gives one (0: the device's). */
    virtual long DefaultHeight() const = 0;
    /** What a field shows, and the colour it is shown in when it has one. */
    virtual rtl::OUString FieldText(const QvxFieldItem& rField, sal_uInt16 nPara, sal_uInt16 nPos,
                                    std::optional<Color>& rColor) const = 0;
    /** An outline as the outline view shows it: every paragraph left-adjusted and indented by
        its outline indents (3997) instead of its own (4000). */
    virtual bool IsOutline() const { return false; }
};

/** What a field of an object's text shows: the model's draw outliner asks the field-value
    handler its host bound, for the page given; without one a URL field shows its
    representation and other fields nothing. */
rtl::OUString ObjectFieldText(const QdrObject& rObj, const QvxFieldItem& rField, sal_uInt16 nPara,
                              sal_uInt16 nPos, const QdrPage* pPage, std::optional<Color>& rColor);

/** One paragraph laid out in a frame of the width (0: unbroken); nLabelsBefore counts the
    paragraphs before it on its level that show a label, for its number. */
LaidPara LayoutParagraph(OutputDevice& rOut, const TextSource& rSource, sal_uInt16 nPara,
                         sal_uInt32 nLabelsBefore, long nWidth);

/** How many paragraphs before nPara on its level show a label (rLabelled tells which do),
    since the last one on a higher level. */
sal_uInt32 LabelsBefore(const TextSource& rSource, const std::vector<bool>& rLabelled,
                        sal_uInt16 nPara);

/** The space between the paragraph before nPara and nPara: below the one and above the other. */
long SpaceBefore(const TextSource& rSource, sal_uInt16 nPara);

/** Lays out the text in a frame of the width (0: unbroken) from its top; paragraphs that would
    start lower than nMaxHeight are left out. Fields show what the model's outliner computes
    for them on the page given. */
LaidText LayoutObjectText(OutputDevice& rOut, const QdrObject& rObj,
                          const OutlinerParaObject& rText, long nWidth, long nMaxHeight,
                          const QdrPage* pFieldPage);

/** How far below a frame's top the laid-out text starts: its vertical adjustment in a frame of
    the height (top when the text is taller). */
long TextTopInFrame(const QdrObject& rObj, const LaidText& rText, long nFrameHeight);
/** The same for a text of the height. */
long TextTopInFrame(const QdrObject& rObj, long nTextHeight, long nFrameHeight);

/** The colour of automatic text on the background: white on a dark one, black on any other;
    on an unknown one (COL_AUTO) the device's text colour. */
Color AutoTextColour(const OutputDevice& rOut, const Color& rBackground);

/** What the object's text stands on as the paint info says: its background, else the
    background colour of the field page or the object's page. */
Color TextBackgroundOf(const QdrObject& rObj, const QdrPaintInfo& rInfo);

/** Draws the laid-out text nDown below rTopLeft, turned by nAngle (1/100 degree,
    counter-clockwise) about that corner, text of automatic colour as it shows on rBackground.
    Each part of a URL field leaves its area and URL in the metafile the device records. */
void PaintLaidText(OutputDevice& rOut, const LaidText& rText, const Point& rTopLeft, long nDown,
                   long nAngle, const Color& rBackground = Color(COL_AUTO));

/** Draws one paragraph of a laid-out text as PaintLaidText draws it, turned by nAngle about
    rTopLeft. */
void PaintLaidPara(OutputDevice& rOut, const LaidPara& rPara, const Point& rTopLeft,
                   long nAngle = 0, const Color& rBackground = Color(COL_AUTO));

/** Vertical text is laid out as upright text along the frame's height and stands turned a
    quarter clockwise: its lines are columns from the right edge leftwards, read downwards. */
inline constexpr long VERTICAL_TURN = 27000;

/** How far left of a frame's right edge vertical text of the width (across its columns)
    starts: its horizontal adjustment in a frame of the width (right when the text is wider). */
long TextRightInFrame(const QdrObject& rObj, long nTextWidth, long nFrameWidth);

/** The frame a shape's text is laid out in within its rectangle: a custom shape's text area,
    else the rectangle, less the text distances (left, right, upper, lower). */
Rectangle TextFrameOf(const QdrObject& rObj, const Rectangle& rRect);

/** The object's text (the edit's while it is edited) laid out once on a device in the
    rectangle, turned by nAngle about its top left corner, to be painted as often as wanted:
    beneath as its shadow, then on top. */
class ObjectTextLayout
{
public:
    ObjectTextLayout(OutputDevice& rOut, const QdrObject& rObj, const Rectangle& rRect,
                     const QdrPaintInfo& rInfo, long nAngle);
    bool HasText() const { return mbText; }
    /** Paints the text as laid out; upright text is clipped to the rectangle. */
    void Paint(OutputDevice& rOut) const;

private:
    Point Origin(const Point& rCorner) const;

    Rectangle maRect; // the frame the text is laid out in, unturned
    Rectangle maClip; // the object's rectangle, which upright text does not leave
    Point maPivot;    // the corner the object turns about
    long mnAngle;
    long mnRight = 0;     // how far the horizontal anchor moves the text right of the frame
    double mfScale = 1.0; // text fit to its frame is drawn at this scale
    bool mbText = false;
    bool mbVertical = false;
    // The edit's engine where its own lines are this layout; else the text laid out here.
    const EditEngine* mpEngine = nullptr;
    LaidText maLaid;
    long mnDown = 0;
    Color maBackground; // what automatic text shows on
};

/** Lays out and paints the object's text at once, as ObjectTextLayout does. */
void PaintObjectText(OutputDevice& rOut, const QdrObject& rObj, const Rectangle& rRect,
                     const QdrPaintInfo& rInfo, long nAngle);
} // namespace qdr
