// Layout rectangles of formula elements with their typographic reference lines.
#pragma once

#include <rtl/ustring.hxx>
#include <sal/types.h>

// Keeps an element's box as a top left corner with a width and height, and works out the right,
// bottom, centre and italic edges on each call. The reference lines are fields of their own, with
// flags for the baseline and the alignment lines, so setting only the width or height leaves them
// as they were. AlignTo returns a point and moves nothing, so placing a box takes a move call as
// well.
class OutputDevice;
class QmFormat;

enum class QmRectPos
{
    Left = 0,
    Right = 1,
    Top = 2,
    Bottom = 3,
    Attribute = 4
};
enum class QmRectVerAlign
{
    Top = 0,
    Middle,
    Bottom,
    Baseline,
    CenterY,
    AttributeHi,
    AttributeMid,
    AttributeLo
};
enum class QmRectHorAlign
{
    Left = 0,
    Center = 1,
    Right = 2
};
enum class QmRectCopyMode
{
    This = 0,
    Arg = 1,
    None = 2,
    Xor = 3
};

// GetTopLeft fills this from a brace list in member order, so x has to stay ahead of y.
struct QmPoint
{
    sal_Int32 x = 0;
    sal_Int32 y = 0;
};

// A layout rectangle with the typographic reference lines of a formula element, 1/100 mm.
class QmRect
{
public:
    QmRect() = default;
    QmRect(sal_Int32 nWidth, sal_Int32 nHeight);

    sal_Int32 GetLeft() const { return mnX; }
    sal_Int32 GetTop() const { return mnY; }
    sal_Int32 GetWidth() const { return mnWidth; }
    sal_Int32 GetHeight() const { return mnHeight; }
    // The edge is inclusive, hence the minus one: left 10 and width 5 give 14. At width 0 the
    // result is one less than the left edge.
    sal_Int32 GetRight() const { return mnX + mnWidth - 1; }
    sal_Int32 GetBottom() const { return mnY + mnHeight - 1; }
    QmPoint GetTopLeft() const { return {mnX, mnY}; }
    bool IsEmpty() const { return mnWidth == 0 || mnHeight == 0; }

    sal_Int32 GetItalicLeftSpace() const { return mnItalicLeftSpace; }
    sal_Int32 GetItalicRightSpace() const { return mnItalicRightSpace; }
    sal_Int32 GetItalicLeft() const { return GetLeft() - mnItalicLeftSpace; }
    sal_Int32 GetItalicRight() const { return GetRight() + mnItalicRightSpace; }
    sal_Int32 GetItalicWidth() const { return mnItalicLeftSpace + mnWidth + mnItalicRightSpace; }
    // Halves the sum of the inclusive top and bottom: top 10 and height 4 give 23 / 2 = 11.
    // Integer division cuts towards zero, so top -4 and height 4 give -2, the greater of the two
    // middle values.
    sal_Int32 GetCenterY() const { return (2 * mnY + mnHeight - 1) / 2; }
    // The middle between the two italic edges: left 10, width 5 and spaces of 1 and 3 give edges 9
    // and 17 and the result 13, against 12 without the spaces.
    sal_Int32 GetItalicCenterX() const
    {
        return (2 * mnX + mnWidth + mnItalicRightSpace - mnItalicLeftSpace - 1) / 2;
    }

    // Returns the stored number even when no baseline was set; 0 is also the default, so ask
    // HasBaseline first.
    sal_Int32 GetBaseline() const { return mnBaseline; }
    bool HasBaseline() const { return mbHasBaseline; }
    bool HasAlignInfo() const { return mbHasAlignInfo; }
    sal_Int32 GetAlignT() const { return mnAlignTop; }
    sal_Int32 GetAlignM() const { return mnAlignMid; }
    sal_Int32 GetAlignB() const { return mnAlignBottom; }
    sal_Int32 GetGlyphTop() const { return mnGlyphTop; }
    sal_Int32 GetGlyphBottom() const { return mnGlyphBottom; }
    sal_Int32 GetLoAttrFence() const { return mnLoAttrFence; }
    sal_Int32 GetHiAttrFence() const { return mnHiAttrFence; }
    sal_uInt16 GetBorderWidth() const { return mnBorderWidth; }

    void SetLeft(sal_Int32 n);
    void SetRight(sal_Int32 n);
    void SetTop(sal_Int32 n);
    void SetBottom(sal_Int32 n);
    void SetItalicSpaces(sal_Int32 nLeft, sal_Int32 nRight)
    {
        mnItalicLeftSpace = nLeft;
        mnItalicRightSpace = nRight;
    }
    void SetWidth(sal_Int32 n) { mnWidth = n; }
    void SetHeight(sal_Int32 n) { mnHeight = n; }

    void MoveRect(sal_Int32 dx, sal_Int32 dy);
    // Going from (10, 20) to (15, 18) becomes MoveRect(5, -2).
    void MoveRectTo(const QmPoint& rPos) { MoveRect(rPos.x - mnX, rPos.y - mnY); }

    QmRect& Union(const QmRect& rOther);
    QmRect& ExtendBy(const QmRect& rOther, QmRectCopyMode eMode);
    QmRect& ExtendBy(const QmRect& rOther, QmRectCopyMode eMode, sal_Int32 nNewAlignM);
    // The type of the third argument picks the overload: true comes here, while a plain 1 is taken
    // as nNewAlignM.
    QmRect& ExtendBy(const QmRect& rOther, QmRectCopyMode eMode, bool bKeepVerAlignParams);

    QmPoint AlignTo(const QmRect& rRef, QmRectPos ePos, QmRectHorAlign eHor,
                    QmRectVerAlign eVer) const;

    sal_Int32 OrientedDistance(const QmPoint& rPoint) const;
    bool IsInside(const QmPoint& rPoint) const;
    bool IsInsideItalic(const QmPoint& rPoint) const;

    QmRect AsGlyphRect() const;

    // The rectangle of a text in the device's current font, with its reference lines.
    static QmRect BuildFromText(OutputDevice& rDev, const QmFormat* pFormat,
                                const rtl::OUString& rText, sal_uInt16 nBorderWidth);
    const QmRect& GetRect() const { return *this; }

protected:
    // Fields written directly by the layout of the node classes and by text measurement.
    sal_Int32 mnX = 0, mnY = 0, mnWidth = 0, mnHeight = 0;
    sal_Int32 mnBaseline = 0;
    sal_Int32 mnAlignTop = 0, mnAlignMid = 0, mnAlignBottom = 0;
    sal_Int32 mnGlyphTop = 0, mnGlyphBottom = 0;
    // Distances outward from the left and right edges, not positions.
    sal_Int32 mnItalicLeftSpace = 0, mnItalicRightSpace = 0;
    sal_Int32 mnLoAttrFence = 0, mnHiAttrFence = 0;
    sal_uInt16 mnBorderWidth = 0;
    bool mbHasBaseline = false;
    bool mbHasAlignInfo = false;
};
