// The drawing actions a metafile records, one class per kind.
#ifndef GUIKIT_METAACT_HXX
#define GUIKIT_METAACT_HXX

#include <basetools/color.hxx>
#include <basetools/gen.hxx>
#include <basetools/poly.hxx>
#include <guikit/font.hxx>
#include <guikit/gdimtf.hxx>
#include <guikit/gfxlink.hxx>
#include <guikit/gradient.hxx>
#include <guikit/hatch.hxx>
#include <guikit/lineinfo.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/outdevstate.hxx>
#include <guikit/region.hxx>
#include <guikit/wall.hxx>
#include <rtl/string.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <memory>
#include <vector>

// Bitmap and BitmapEx stay incomplete types in this header. The bitmap actions below can hold them
// through std::unique_ptr and hand out references, but whatever creates, copies or deletes one
// needs the full class and is therefore declared here without a body.
class Bitmap;
class BitmapEx;
class OutputDevice;

// Action type numbers. They are compared by callers (vector content against bitmaps and state),
// so keep them: drawing 101-115, bitmaps 116-121, masks 122-124, fills 125-127, clipping 128-131,
// colours 132-135, then state, EPS 143 and the rest up to 148; comments 512.
#define META_NULL_ACTION 0
// Each concrete class below passes one of these constants to the MetaAction constructor, so a new
// kind of action needs a number of its own as well as a class.
#define META_PIXEL_ACTION 101
#define META_POINT_ACTION 102
#define META_LINE_ACTION 103
#define META_RECT_ACTION 104
#define META_ROUNDRECT_ACTION 105
#define META_ELLIPSE_ACTION 106
#define META_ARC_ACTION 107
#define META_PIE_ACTION 108
#define META_CHORD_ACTION 109
#define META_POLYLINE_ACTION 110
#define META_POLYGON_ACTION 111
#define META_POLYPOLYGON_ACTION 112
#define META_TEXT_ACTION 113
#define META_TEXTARRAY_ACTION 114
#define META_STRETCHTEXT_ACTION 115
#define META_BMP_ACTION 116
#define META_BMPSCALE_ACTION 117
#define META_BMPSCALEPART_ACTION 118
#define META_BMPEX_ACTION 119
#define META_BMPEXSCALE_ACTION 120
#define META_BMPEXSCALEPART_ACTION 121
#define META_MASK_ACTION 122
#define META_MASKSCALE_ACTION 123
#define META_MASKSCALEPART_ACTION 124
#define META_GRADIENT_ACTION 125
#define META_HATCH_ACTION 126
#define META_WALLPAPER_ACTION 127
#define META_CLIPREGION_ACTION 128
#define META_ISECTRECTCLIPREGION_ACTION 129
#define META_ISECTREGIONCLIPREGION_ACTION 130
#define META_MOVECLIPREGION_ACTION 131
#define META_LINECOLOR_ACTION 132
#define META_FILLCOLOR_ACTION 133
#define META_TEXTCOLOR_ACTION 134
#define META_TEXTFILLCOLOR_ACTION 135
#define META_TEXTALIGN_ACTION 136
#define META_MAPMODE_ACTION 137
#define META_FONT_ACTION 138
#define META_PUSH_ACTION 139
#define META_POP_ACTION 140
#define META_RASTEROP_ACTION 141
// The transparent fill draws something although its number lies among the state actions, so a test
// for drawing actions by the range 101 to 127 does not find it.
#define META_TRANSPARENT_ACTION 142
#define META_EPS_ACTION 143
#define META_REFPOINT_ACTION 144
// This colour action lies outside the run 132 to 135, so code that looks for all colour changes
// has to name 145 as well.
#define META_TEXTLINECOLOR_ACTION 145
// Text lines (146) and text rectangles (147) are drawing actions beyond the 113 to 115 text run. A
// range test for text has to add them.
#define META_TEXTLINE_ACTION 146
#define META_TEXTRECT_ACTION 147
// The polygon form of the gradient is not next to META_GRADIENT_ACTION: a check for fills by 125
// to 127 matches a gradient in a rectangle and misses one in a polygon.
#define META_GRADIENTEX_ACTION 148
#define META_COMMENT_ACTION 512

// One recorded drawing call or state change. Execute replays it on a device; Move and Scale
// transform its coordinates (used when a metafile is placed or fitted).
class MetaAction
{
public:
    // The type is fixed here for the life of the object; there is no setter. It has to match the
    // concrete class, because code that finds the number in GetType relies on it when it casts to
    // that class.
    explicit MetaAction(sal_uInt16 nType) : mnType(nType) {}
    // Virtual because Clone hands out std::unique_ptr<MetaAction>: deleting through the base
    // pointer must reach the derived members, such as strings, polygons and bitmaps.
    virtual ~MetaAction();

    // Not virtual and cheap, so callers can sort actions by number without a dynamic_cast.
    sal_uInt16 GetType() const { return mnType; }

    // Const, so replaying leaves the recorded data as it was and one action can be run again on
    // another device. The effect still depends on the state that earlier actions left on that
    // device, such as colours, map mode and clip.
    virtual void Execute(OutputDevice* pOut) const;
    // Returns a new object that the caller owns. Copying through a base reference is blocked
    // below, so this is the way to duplicate an action whose concrete class is not known.
    virtual std::unique_ptr<MetaAction> Clone() const = 0;
    // Not pure: a class that declares no override, such as the colour and push actions, falls back
    // to the base version. A new class with coordinates must therefore override it, and the
    // compiler gives no warning if it does not.
    virtual void Move(long nHorzMove, long nVertMove);
    // The two factors are separate, so a drawing can be fitted to another aspect ratio. Some
    // classes override Scale and not Move, because they hold lengths and no positions.
    virtual void Scale(double fScaleX, double fScaleY);
    // Same type and same data.
    virtual bool IsEqual(const MetaAction& rOther) const = 0;

protected:
    // Protected so that derived classes can be copied while a plain MetaAction cannot be sliced
    // off one. The copy takes the type number along.
    MetaAction(const MetaAction&) = default;
    MetaAction& operator=(const MetaAction&) = default;

private:
    sal_uInt16 mnType;
};

// Expands to the three overrides that the concrete classes here share, for those whose data has no
// position to shift. The semicolons are part of the macro, so a use is written without one. The
// bodies have to be defined elsewhere for each class.
#define GUIKIT_META_DECL(Cls)                                                                      \
    void Execute(OutputDevice* pOut) const override;                                               \
    std::unique_ptr<MetaAction> Clone() const override;                                            \
    bool IsEqual(const MetaAction& rOther) const override;

// The same three plus Move and Scale, for actions that hold coordinates. Choosing the shorter
// macro for such a class still compiles, but the action then keeps the base behaviour when a
// metafile is placed or fitted.
#define GUIKIT_META_DECL_GEOM(Cls)                                                                 \
    GUIKIT_META_DECL(Cls)                                                                          \
    void Move(long nHorzMove, long nVertMove) override;                                            \
    void Scale(double fScaleX, double fScaleY) override;

// Brings its own colour along, so the pixel does not depend on the line colour recorded before it.
// MetaPointAction stores just the position and has to take its colour from the device.
class MetaPixelAction final : public MetaAction
{
public:
    // Both arguments are copied into the action. This holds for the value members throughout, so
    // the caller's objects may change or die after recording.
    MetaPixelAction(const Point& rPt, const Color& rColor)
        : MetaAction(META_PIXEL_ACTION), maPt(rPt), maColor(rColor)
    {
    }
    GUIKIT_META_DECL_GEOM(MetaPixelAction)
    const Point& GetPoint() const { return maPt; }
    // Returns a reference into the action, as the other getters for class types do. It is valid
    // while the action lives; take a copy before deleting the action.
    const Color& GetColor() const { return maColor; }

private:
    Point maPt;
    Color maColor;
};

class MetaPointAction final : public MetaAction
{
public:
    // Explicit, like the other constructors that can be called with one argument, so that a Point
    // is not silently turned into an action.
    explicit MetaPointAction(const Point& rPt) : MetaAction(META_POINT_ACTION), maPt(rPt) {}
    GUIKIT_META_DECL_GEOM(MetaPointAction)
    const Point& GetPoint() const { return maPt; }

private:
    Point maPt;
};

class MetaLineAction final : public MetaAction
{
public:
    // The default LineInfo lets a caller record a line without giving any line attributes. The
    // attributes travel with the action itself, while the colour is a separate
    // MetaLineColorAction.
    MetaLineAction(const Point& rStart, const Point& rEnd, const LineInfo& rInfo = LineInfo())
        : MetaAction(META_LINE_ACTION), maStartPt(rStart), maEndPt(rEnd), maLineInfo(rInfo)
    {
    }
    GUIKIT_META_DECL_GEOM(MetaLineAction)
    const Point& GetStartPoint() const { return maStartPt; }
    const Point& GetEndPoint() const { return maEndPt; }
    const LineInfo& GetLineInfo() const { return maLineInfo; }

private:
    Point maStartPt;
    Point maEndPt;
    LineInfo maLineInfo;
};

class MetaRectAction final : public MetaAction
{
public:
    // Holds the geometry alone. Outline and fill come from the line and fill colours in force at
    // replay, so moving this action past a colour action changes the picture.
    explicit MetaRectAction(const Rectangle& rRect) : MetaAction(META_RECT_ACTION), maRect(rRect) {}
    GUIKIT_META_DECL_GEOM(MetaRectAction)
    const Rectangle& GetRect() const { return maRect; }

private:
    Rectangle maRect;
};

class MetaRoundRectAction final : public MetaAction
{
public:
    // The horizontal and vertical rounding are kept apart so that Scale can treat the two axes
    // differently. Both are unsigned, so a negative value passed in would wrap to a very large
    // one.
    MetaRoundRectAction(const Rectangle& rRect, sal_uInt32 nHorzRound, sal_uInt32 nVertRound)
        : MetaAction(META_ROUNDRECT_ACTION), maRect(rRect), mnHorzRound(nHorzRound),
          mnVertRound(nVertRound)
    {
    }
    GUIKIT_META_DECL_GEOM(MetaRoundRectAction)
    const Rectangle& GetRect() const { return maRect; }
    sal_uInt32 GetHorzRound() const { return mnHorzRound; }
    sal_uInt32 GetVertRound() const { return mnVertRound; }

private:
    Rectangle maRect;
    sal_uInt32 mnHorzRound;
    sal_uInt32 mnVertRound;
};

// The rectangle is the box around the ellipse; centre and radii are not stored but follow from it.
// A box 40 wide and 20 high gives radii of about 20 and 10.
class MetaEllipseAction final : public MetaAction
{
public:
    explicit MetaEllipseAction(const Rectangle& rRect)
        : MetaAction(META_ELLIPSE_ACTION), maRect(rRect)
    {
    }
    GUIKIT_META_DECL_GEOM(MetaEllipseAction)
    const Rectangle& GetRect() const { return maRect; }

private:
    Rectangle maRect;
};

// Arc, pie and chord: the part of the ellipse in the rectangle from the ray through the start
// point counter-clockwise to the ray through the end point.
class MetaArcAction final : public MetaAction
{
public:
    // The start and end points give directions from the centre and need not lie on the ellipse.
    // Swapping them still compiles but selects the other part of the ellipse, since the direction
    // of travel is fixed.
    MetaArcAction(const Rectangle& rRect, const Point& rStart, const Point& rEnd)
        : MetaAction(META_ARC_ACTION), maRect(rRect), maStartPt(rStart), maEndPt(rEnd)
    {
    }
    GUIKIT_META_DECL_GEOM(MetaArcAction)
    const Rectangle& GetRect() const { return maRect; }
    const Point& GetStartPoint() const { return maStartPt; }
    const Point& GetEndPoint() const { return maEndPt; }

private:
    Rectangle maRect;
    Point maStartPt;
    Point maEndPt;
};

// Holds the same three values as an arc; the type makes the difference. A pie is closed by two
// lines to the centre, so it has an area to fill.
class MetaPieAction final : public MetaAction
{
public:
    MetaPieAction(const Rectangle& rRect, const Point& rStart, const Point& rEnd)
        : MetaAction(META_PIE_ACTION), maRect(rRect), maStartPt(rStart), maEndPt(rEnd)
    {
    }
    GUIKIT_META_DECL_GEOM(MetaPieAction)
    const Rectangle& GetRect() const { return maRect; }
    const Point& GetStartPoint() const { return maStartPt; }
    const Point& GetEndPoint() const { return maEndPt; }

private:
    Rectangle maRect;
    Point maStartPt;
    Point maEndPt;
};

// Closed by a straight line between the two ends of the arc, without passing through the centre.
// Arc, pie and chord with equal data are still different actions, so IsEqual has to look at the
// type before it compares members.
class MetaChordAction final : public MetaAction
{
public:
    MetaChordAction(const Rectangle& rRect, const Point& rStart, const Point& rEnd)
        : MetaAction(META_CHORD_ACTION), maRect(rRect), maStartPt(rStart), maEndPt(rEnd)
    {
    }
    GUIKIT_META_DECL_GEOM(MetaChordAction)
    const Rectangle& GetRect() const { return maRect; }
    const Point& GetStartPoint() const { return maStartPt; }
    const Point& GetEndPoint() const { return maEndPt; }

private:
    Rectangle maRect;
    Point maStartPt;
    Point maEndPt;
};

class MetaPolyLineAction final : public MetaAction
{
public:
    // Explicit still matters with two parameters, because the second has a default and the
    // constructor can be called with a Polygon alone.
    explicit MetaPolyLineAction(const Polygon& rPoly, const LineInfo& rInfo = LineInfo())
        : MetaAction(META_POLYLINE_ACTION), maPoly(rPoly), maLineInfo(rInfo)
    {
    }
    GUIKIT_META_DECL_GEOM(MetaPolyLineAction)
    const Polygon& GetPolygon() const { return maPoly; }
    const LineInfo& GetLineInfo() const { return maLineInfo; }

private:
    Polygon maPoly;
    LineInfo maLineInfo;
};

// Unlike the polyline it carries no LineInfo, so line attributes cannot be recorded with a filled
// polygon here.
class MetaPolygonAction final : public MetaAction
{
public:
    explicit MetaPolygonAction(const Polygon& rPoly)
        : MetaAction(META_POLYGON_ACTION), maPoly(rPoly)
    {
    }
    GUIKIT_META_DECL_GEOM(MetaPolygonAction)
    const Polygon& GetPolygon() const { return maPoly; }

private:
    Polygon maPoly;
};

// Several polygons kept together as one shape. Splitting them into single MetaPolygonActions would
// not be the same, because a polygon inside another can stand for a hole.
class MetaPolyPolygonAction final : public MetaAction
{
public:
    explicit MetaPolyPolygonAction(const PolyPolygon& rPolyPoly)
        : MetaAction(META_POLYPOLYGON_ACTION), maPolyPoly(rPolyPoly)
    {
    }
    GUIKIT_META_DECL_GEOM(MetaPolyPolygonAction)
    const PolyPolygon& GetPolyPolygon() const { return maPolyPoly; }

private:
    PolyPolygon maPolyPoly;
};

// Text actions keep the whole string with the index and length of the part drawn.
class MetaTextAction final : public MetaAction
{
public:
    // Index and length are stored unchecked, so they must fit the string when they are read. With
    // the text "Hello world", index 6 and length 5 the part drawn is "world", while GetText still
    // returns all eleven characters.
    MetaTextAction(const Point& rPt, const rtl::OUString& rStr, sal_Int32 nIndex, sal_Int32 nLen)
        : MetaAction(META_TEXT_ACTION), maPt(rPt), maStr(rStr), mnIndex(nIndex), mnLen(nLen)
    {
    }
    GUIKIT_META_DECL_GEOM(MetaTextAction)
    const Point& GetPoint() const { return maPt; }
    const rtl::OUString& GetText() const { return maStr; }
    sal_Int32 GetIndex() const { return mnIndex; }
    sal_Int32 GetLen() const { return mnLen; }

private:
    Point maPt;
    rtl::OUString maStr;
    sal_Int32 mnIndex;
    sal_Int32 mnLen;
};

// Text with explicit positions: entry i is the offset of the end of character i from the start.
class MetaTextArrayAction final : public MetaAction
{
public:
    // The array comes by value and is moved into the member, so a caller that passes a temporary
    // pays for no copy. Characters 5, 7 and 4 units wide give the entries 5, 12 and 16: running
    // sums, not single widths. Nothing here checks that the array has an entry for each of the
    // nLen characters.
    MetaTextArrayAction(const Point& rPt, const rtl::OUString& rStr, std::vector<sal_Int32> aDX,
                        sal_Int32 nIndex, sal_Int32 nLen)
        : MetaAction(META_TEXTARRAY_ACTION), maPt(rPt), maStr(rStr), maDX(std::move(aDX)),
          mnIndex(nIndex), mnLen(nLen)
    {
    }
    GUIKIT_META_DECL_GEOM(MetaTextArrayAction)
    const Point& GetPoint() const { return maPt; }
    const rtl::OUString& GetText() const { return maStr; }
    const std::vector<sal_Int32>& GetDXArray() const { return maDX; }
    sal_Int32 GetIndex() const { return mnIndex; }
    sal_Int32 GetLen() const { return mnLen; }

private:
    Point maPt;
    rtl::OUString maStr;
    std::vector<sal_Int32> maDX;
    sal_Int32 mnIndex;
    sal_Int32 mnLen;
};

// Text stretched (or squeezed) horizontally to a width.
class MetaStretchTextAction final : public MetaAction
{
public:
    // The width applies to the part chosen by index and length, not to the whole string. It is the
    // target width of that part, not a factor.
    MetaStretchTextAction(const Point& rPt, sal_uInt32 nWidth, const rtl::OUString& rStr,
                          sal_Int32 nIndex, sal_Int32 nLen)
        : MetaAction(META_STRETCHTEXT_ACTION), maPt(rPt), mnWidth(nWidth), maStr(rStr),
          mnIndex(nIndex), mnLen(nLen)
    {
    }
    GUIKIT_META_DECL_GEOM(MetaStretchTextAction)
    const Point& GetPoint() const { return maPt; }
    sal_uInt32 GetWidth() const { return mnWidth; }
    const rtl::OUString& GetText() const { return maStr; }
    sal_Int32 GetIndex() const { return mnIndex; }
    sal_Int32 GetLen() const { return mnLen; }

private:
    Point maPt;
    sal_uInt32 mnWidth;
    rtl::OUString maStr;
    sal_Int32 mnIndex;
    sal_Int32 mnLen;
};

// Text laid out in a rectangle with TEXT_DRAW_* style bits.
class MetaTextRectAction final : public MetaAction
{
public:
    // There is no index or length here: the action holds the full text, and the rectangle and
    // style bits determine the layout. Where lines break is not recorded, so it is settled again
    // at replay.
    MetaTextRectAction(const Rectangle& rRect, const rtl::OUString& rStr, sal_uInt16 nStyle)
        : MetaAction(META_TEXTRECT_ACTION), maRect(rRect), maStr(rStr), mnStyle(nStyle)
    {
    }
    GUIKIT_META_DECL_GEOM(MetaTextRectAction)
    const Rectangle& GetRect() const { return maRect; }
    const rtl::OUString& GetText() const { return maStr; }
    sal_uInt16 GetStyle() const { return mnStyle; }

private:
    Rectangle maRect;
    rtl::OUString maStr;
    sal_uInt16 mnStyle;
};

// Records the strikeout and underline by themselves, without the text they belong to. Position and
// width are all the geometry there is, so an action that changes the text nearby does not adjust
// this line.
class MetaTextLineAction final : public MetaAction
{
public:
    // Strikeout comes before underline. They are different enum types, so the compiler rejects
    // them in the wrong order.
    MetaTextLineAction(const Point& rPos, long nWidth, FontStrikeout eStrikeout,
                       FontUnderline eUnderline)
        : MetaAction(META_TEXTLINE_ACTION), maPos(rPos), mnWidth(nWidth), meStrikeout(eStrikeout),
          meUnderline(eUnderline)
    {
    }
    GUIKIT_META_DECL_GEOM(MetaTextLineAction)
    const Point& GetStartPoint() const { return maPos; }
    long GetWidth() const { return mnWidth; }
    FontStrikeout GetStrikeout() const { return meStrikeout; }
    FontUnderline GetUnderline() const { return meUnderline; }

private:
    Point maPos;
    long mnWidth;
    FontStrikeout meStrikeout;
    FontUnderline meUnderline;
};

// Bitmap actions hold their own copy of the bitmap.
class MetaBmpAction final : public MetaAction
{
public:
    // Defined outside the header because making the copy of the bitmap needs the full Bitmap
    // class.
    MetaBmpAction(const Point& rPt, const Bitmap& rBmp);
    // Written by hand because std::unique_ptr cannot be copied: the new action needs a Bitmap of
    // its own. A member added to this class must be added to this constructor too, or clones lose
    // its value. The pointer member also means these actions can be copied but not assigned.
    MetaBmpAction(const MetaBmpAction& r);
    // Declared here and defined where Bitmap is complete, since the std::unique_ptr member deletes
    // the bitmap. A destructor defaulted inside the class would fail to compile wherever Bitmap is
    // only forward declared.
    ~MetaBmpAction() override;
    GUIKIT_META_DECL_GEOM(MetaBmpAction)
    const Point& GetPoint() const { return maPt; }
    // Dereferences without a test, so mpBmp must be set by each constructor and stay set for the
    // life of the action.
    const Bitmap& GetBitmap() const { return *mpBmp; }

private:
    Point maPt;
    std::unique_ptr<Bitmap> mpBmp;
};

class MetaBmpScaleAction final : public MetaAction
{
public:
    // The size is the one the whole bitmap is drawn at, not its pixel size. Use
    // MetaBmpScalePartAction to draw a piece of it.
    MetaBmpScaleAction(const Point& rPt, const Size& rSz, const Bitmap& rBmp);
    MetaBmpScaleAction(const MetaBmpScaleAction& r);
    ~MetaBmpScaleAction() override;
    GUIKIT_META_DECL_GEOM(MetaBmpScaleAction)
    const Point& GetPoint() const { return maPt; }
    const Size& GetSize() const { return maSz; }
    const Bitmap& GetBitmap() const { return *mpBmp; }

private:
    Point maPt;
    Size maSz;
    std::unique_ptr<Bitmap> mpBmp;
};

// Draws the source part (in pixels of the bitmap) into the destination rectangle.
class MetaBmpScalePartAction final : public MetaAction
{
public:
    // Destination first, then source. Both pairs have the types Point and Size, so swapping them
    // compiles without complaint. A source part of 20 by 20 pixels with a destination size of 40
    // by 40 is drawn at twice its size.
    MetaBmpScalePartAction(const Point& rDstPt, const Size& rDstSz, const Point& rSrcPt,
                           const Size& rSrcSz, const Bitmap& rBmp);
    MetaBmpScalePartAction(const MetaBmpScalePartAction& r);
    ~MetaBmpScalePartAction() override;
    GUIKIT_META_DECL_GEOM(MetaBmpScalePartAction)
    const Point& GetDestPoint() const { return maDstPt; }
    const Size& GetDestSize() const { return maDstSz; }
    const Point& GetSrcPoint() const { return maSrcPt; }
    const Size& GetSrcSize() const { return maSrcSz; }
    const Bitmap& GetBitmap() const { return *mpBmp; }

private:
    Point maDstPt;
    Size maDstSz;
    // The source pair counts bitmap pixels, so it keeps its meaning when the drawing is moved or
    // fitted; the destination pair is what places the picture.
    Point maSrcPt;
    Size maSrcSz;
    std::unique_ptr<Bitmap> mpBmp;
};

// The three BitmapEx actions mirror the three Bitmap ones but have their own type numbers and
// their own getter, GetBitmapEx. Code that collects or replaces pictures has to handle both
// families.
class MetaBmpExAction final : public MetaAction
{
public:
    MetaBmpExAction(const Point& rPt, const BitmapEx& rBmpEx);
    // As with the Bitmap actions, the owned pointer makes this copy constructor necessary, and it
    // has to carry over the base and every member.
    MetaBmpExAction(const MetaBmpExAction& r);
    ~MetaBmpExAction() override;
    GUIKIT_META_DECL_GEOM(MetaBmpExAction)
    const Point& GetPoint() const { return maPt; }
    const BitmapEx& GetBitmapEx() const { return *mpBmpEx; }

private:
    Point maPt;
    std::unique_ptr<BitmapEx> mpBmpEx;
};

class MetaBmpExScaleAction final : public MetaAction
{
public:
    MetaBmpExScaleAction(const Point& rPt, const Size& rSz, const BitmapEx& rBmpEx);
    MetaBmpExScaleAction(const MetaBmpExScaleAction& r);
    ~MetaBmpExScaleAction() override;
    GUIKIT_META_DECL_GEOM(MetaBmpExScaleAction)
    const Point& GetPoint() const { return maPt; }
    const Size& GetSize() const { return maSz; }
    const BitmapEx& GetBitmapEx() const { return *mpBmpEx; }

private:
    Point maPt;
    Size maSz;
    std::unique_ptr<BitmapEx> mpBmpEx;
};

class MetaBmpExScalePartAction final : public MetaAction
{
public:
    // Takes its arguments in the same order as the Bitmap version: destination point and size,
    // then source point and size.
    MetaBmpExScalePartAction(const Point& rDstPt, const Size& rDstSz, const Point& rSrcPt,
                             const Size& rSrcSz, const BitmapEx& rBmpEx);
    MetaBmpExScalePartAction(const MetaBmpExScalePartAction& r);
    ~MetaBmpExScalePartAction() override;
    GUIKIT_META_DECL_GEOM(MetaBmpExScalePartAction)
    const Point& GetDestPoint() const { return maDstPt; }
    const Size& GetDestSize() const { return maDstSz; }
    const Point& GetSrcPoint() const { return maSrcPt; }
    const Size& GetSrcSize() const { return maSrcSz; }
    const BitmapEx& GetBitmapEx() const { return *mpBmpEx; }

private:
    Point maDstPt;
    Size maDstSz;
    Point maSrcPt;
    Size maSrcSz;
    std::unique_ptr<BitmapEx> mpBmpEx;
};

// A mask: the set pixels of a 1-bit bitmap painted in one colour (size empty = bitmap's pixel
// size).
class MetaMaskAction final : public MetaAction
{
public:
    // The colour is stored in the action, so the mask does not depend on the fill or line colour
    // in force at replay.
    MetaMaskAction(const Point& rPt, const Bitmap& rBmp, const Color& rColor);
    MetaMaskAction(const MetaMaskAction& r);
    ~MetaMaskAction() override;
    GUIKIT_META_DECL_GEOM(MetaMaskAction)
    const Point& GetPoint() const { return maPt; }
    const Bitmap& GetBitmap() const { return *mpBmp; }
    const Color& GetColor() const { return maColor; }

private:
    Point maPt;
    std::unique_ptr<Bitmap> mpBmp;
    // Declared after the bitmap pointer; the hand-written copy constructor has to copy it as well,
    // or a clone would paint in another colour.
    Color maColor;
};

class MetaMaskScaleAction final : public MetaAction
{
public:
    MetaMaskScaleAction(const Point& rPt, const Size& rSz, const Bitmap& rBmp, const Color& rColor);
    MetaMaskScaleAction(const MetaMaskScaleAction& r);
    ~MetaMaskScaleAction() override;
    GUIKIT_META_DECL_GEOM(MetaMaskScaleAction)
    const Point& GetPoint() const { return maPt; }
    const Size& GetSize() const { return maSz; }
    const Bitmap& GetBitmap() const { return *mpBmp; }
    const Color& GetColor() const { return maColor; }

private:
    Point maPt;
    Size maSz;
    std::unique_ptr<Bitmap> mpBmp;
    Color maColor;
};

class MetaMaskScalePartAction final : public MetaAction
{
public:
    // Combines the two rules above: the source pair is in bitmap pixels, and the colour applies to
    // the set pixels of that part alone.
    MetaMaskScalePartAction(const Point& rDstPt, const Size& rDstSz, const Point& rSrcPt,
                            const Size& rSrcSz, const Bitmap& rBmp, const Color& rColor);
    MetaMaskScalePartAction(const MetaMaskScalePartAction& r);
    ~MetaMaskScalePartAction() override;
    GUIKIT_META_DECL_GEOM(MetaMaskScalePartAction)
    const Point& GetDestPoint() const { return maDstPt; }
    const Size& GetDestSize() const { return maDstSz; }
    const Point& GetSrcPoint() const { return maSrcPt; }
    const Size& GetSrcSize() const { return maSrcSz; }
    const Bitmap& GetBitmap() const { return *mpBmp; }
    const Color& GetColor() const { return maColor; }

private:
    Point maDstPt;
    Size maDstSz;
    Point maSrcPt;
    Size maSrcSz;
    std::unique_ptr<Bitmap> mpBmp;
    Color maColor;
};

// Fills a plain rectangle. For any other outline there is MetaGradientExAction, whose type number
// is 148.
class MetaGradientAction final : public MetaAction
{
public:
    MetaGradientAction(const Rectangle& rRect, const Gradient& rGradient)
        : MetaAction(META_GRADIENT_ACTION), maRect(rRect), maGradient(rGradient)
    {
    }
    GUIKIT_META_DECL_GEOM(MetaGradientAction)
    const Rectangle& GetRect() const { return maRect; }
    const Gradient& GetGradient() const { return maGradient; }

private:
    Rectangle maRect;
    Gradient maGradient;
};

class MetaGradientExAction final : public MetaAction
{
public:
    // The polygons bound the area to be filled, and the gradient is held by value beside them. It
    // brings its own colours, so the fill colour does not matter here.
    MetaGradientExAction(const PolyPolygon& rPolyPoly, const Gradient& rGradient)
        : MetaAction(META_GRADIENTEX_ACTION), maPolyPoly(rPolyPoly), maGradient(rGradient)
    {
    }
    GUIKIT_META_DECL_GEOM(MetaGradientExAction)
    const PolyPolygon& GetPolyPolygon() const { return maPolyPoly; }
    const Gradient& GetGradient() const { return maGradient; }

private:
    PolyPolygon maPolyPoly;
    Gradient maGradient;
};

// The hatch is a value of its own next to the area, so the same polygons can be recorded again
// with another hatch.
class MetaHatchAction final : public MetaAction
{
public:
    MetaHatchAction(const PolyPolygon& rPolyPoly, const Hatch& rHatch)
        : MetaAction(META_HATCH_ACTION), maPolyPoly(rPolyPoly), maHatch(rHatch)
    {
    }
    GUIKIT_META_DECL_GEOM(MetaHatchAction)
    const PolyPolygon& GetPolyPolygon() const { return maPolyPoly; }
    const Hatch& GetHatch() const { return maHatch; }

private:
    PolyPolygon maPolyPoly;
    Hatch maHatch;
};

// Holds a full Wallpaper by value, so the background can be drawn again without the window or
// document it came from.
class MetaWallpaperAction final : public MetaAction
{
public:
    MetaWallpaperAction(const Rectangle& rRect, const Wallpaper& rPaper)
        : MetaAction(META_WALLPAPER_ACTION), maRect(rRect), maWallpaper(rPaper)
    {
    }
    GUIKIT_META_DECL_GEOM(MetaWallpaperAction)
    const Rectangle& GetRect() const { return maRect; }
    const Wallpaper& GetWallpaper() const { return maWallpaper; }

private:
    Rectangle maRect;
    Wallpaper maWallpaper;
};

// Sets (bClip) or removes the clip region.
class MetaClipRegionAction final : public MetaAction
{
public:
    // The region is stored even when bClip is false. Readers must ask IsClipping before they use
    // GetRegion, because in that case the region does not limit anything.
    MetaClipRegionAction(const Region& rRegion, bool bClip)
        : MetaAction(META_CLIPREGION_ACTION), maRegion(rRegion), mbClip(bClip)
    {
    }
    // Clip actions hold coordinates and so take part in Move and Scale. If they did not, the clip
    // would stay behind when a metafile is placed elsewhere and cut off the drawing.
    GUIKIT_META_DECL_GEOM(MetaClipRegionAction)
    const Region& GetRegion() const { return maRegion; }
    bool IsClipping() const { return mbClip; }

private:
    Region maRegion;
    bool mbClip;
};

// Narrows the clip that is in force at replay instead of replacing it. The result depends on the
// clip actions before it, so their order must be kept. Clips of 0 to 10 and then 5 to 20 leave 5
// to 10.
class MetaISectRectClipRegionAction final : public MetaAction
{
public:
    explicit MetaISectRectClipRegionAction(const Rectangle& rRect)
        : MetaAction(META_ISECTRECTCLIPREGION_ACTION), maRect(rRect)
    {
    }
    GUIKIT_META_DECL_GEOM(MetaISectRectClipRegionAction)
    const Rectangle& GetRect() const { return maRect; }

private:
    Rectangle maRect;
};

// The same narrowing with a Region, for areas that are not a single rectangle.
class MetaISectRegionClipRegionAction final : public MetaAction
{
public:
    explicit MetaISectRegionClipRegionAction(const Region& rRegion)
        : MetaAction(META_ISECTREGIONCLIPREGION_ACTION), maRegion(rRegion)
    {
    }
    GUIKIT_META_DECL_GEOM(MetaISectRegionClipRegionAction)
    const Region& GetRegion() const { return maRegion; }

private:
    Region maRegion;
};

class MetaMoveClipRegionAction final : public MetaAction
{
public:
    MetaMoveClipRegionAction(long nHorzMove, long nVertMove)
        : MetaAction(META_MOVECLIPREGION_ACTION), mnHorzMove(nHorzMove), mnVertMove(nVertMove)
    {
    }
    // Declared without Move because the values are a distance, not a place. When the whole drawing
    // shifts by 5, a clip move of 10 is still 10; when it is drawn at twice the size, the distance
    // has to become 20. Hence the separate Scale.
    GUIKIT_META_DECL(MetaMoveClipRegionAction)
    void Scale(double fScaleX, double fScaleY) override;
    long GetHorzMove() const { return mnHorzMove; }
    long GetVertMove() const { return mnVertMove; }

private:
    long mnHorzMove;
    long mnVertMove;
};

// Colour actions: bSet false means "no line" / "no fill" / "no text fill".
class MetaLineColorAction final : public MetaAction
{
public:
    // The colour is stored even when bSet is false, so read IsSetting first; GetColor alone cannot
    // tell "no line" from a real colour.
    MetaLineColorAction(const Color& rColor, bool bSet)
        : MetaAction(META_LINECOLOR_ACTION), maColor(rColor), mbSet(bSet)
    {
    }
    GUIKIT_META_DECL(MetaLineColorAction)
    const Color& GetColor() const { return maColor; }
    bool IsSetting() const { return mbSet; }

private:
    Color maColor;
    bool mbSet;
};

class MetaFillColorAction final : public MetaAction
{
public:
    // Same form as the line colour. The two are separate actions, so a shape can have an outline
    // without a fill, or the reverse.
    MetaFillColorAction(const Color& rColor, bool bSet)
        : MetaAction(META_FILLCOLOR_ACTION), maColor(rColor), mbSet(bSet)
    {
    }
    GUIKIT_META_DECL(MetaFillColorAction)
    const Color& GetColor() const { return maColor; }
    bool IsSetting() const { return mbSet; }

private:
    Color maColor;
    bool mbSet;
};

class MetaTextColorAction final : public MetaAction
{
public:
    // There is no bSet here: text colour has no "none" state to record, unlike the fill behind the
    // text.
    explicit MetaTextColorAction(const Color& rColor)
        : MetaAction(META_TEXTCOLOR_ACTION), maColor(rColor)
    {
    }
    GUIKIT_META_DECL(MetaTextColorAction)
    const Color& GetColor() const { return maColor; }

private:
    Color maColor;
};

class MetaTextFillColorAction final : public MetaAction
{
public:
    MetaTextFillColorAction(const Color& rColor, bool bSet)
        : MetaAction(META_TEXTFILLCOLOR_ACTION), maColor(rColor), mbSet(bSet)
    {
    }
    GUIKIT_META_DECL(MetaTextFillColorAction)
    const Color& GetColor() const { return maColor; }
    bool IsSetting() const { return mbSet; }

private:
    Color maColor;
    bool mbSet;
};

// Applies to the lines drawn with text, apart from the text colour itself. The flag follows the
// rule of the other colour actions: when it is false, the colour is not to be used.
class MetaTextLineColorAction final : public MetaAction
{
public:
    MetaTextLineColorAction(const Color& rColor, bool bSet)
        : MetaAction(META_TEXTLINECOLOR_ACTION), maColor(rColor), mbSet(bSet)
    {
    }
    GUIKIT_META_DECL(MetaTextLineColorAction)
    const Color& GetColor() const { return maColor; }
    bool IsSetting() const { return mbSet; }

private:
    Color maColor;
    bool mbSet;
};

class MetaTextAlignAction final : public MetaAction
{
public:
    // Changes how the points of later text actions are read, not those already replayed, so it
    // must stay ahead of the text it was recorded for.
    explicit MetaTextAlignAction(FontAlign eAlign)
        : MetaAction(META_TEXTALIGN_ACTION), meAlign(eAlign)
    {
    }
    GUIKIT_META_DECL(MetaTextAlignAction)
    FontAlign GetTextAlign() const { return meAlign; }

private:
    FontAlign meAlign;
};

class MetaMapModeAction final : public MetaAction
{
public:
    // Gives new meaning to the coordinates that follow it. With origin 100 and scale 1/2 a
    // coordinate of 300 maps to (300 + 100) * 1/2 = 200, so dropping or reordering this action
    // shifts and resizes what comes after.
    explicit MetaMapModeAction(const MapMode& rMapMode)
        : MetaAction(META_MAPMODE_ACTION), maMapMode(rMapMode)
    {
    }
    // Scale is overridden since the map mode has an origin of its own, a length that is affected
    // by fitting. Move is left to the base.
    GUIKIT_META_DECL(MetaMapModeAction)
    void Scale(double fScaleX, double fScaleY) override;
    const MapMode& GetMapMode() const { return maMapMode; }

private:
    MapMode maMapMode;
};

class MetaFontAction final : public MetaAction
{
public:
    explicit MetaFontAction(const Font& rFont) : MetaAction(META_FONT_ACTION), maFont(rFont) {}
    // A font has a size but no position, so Scale is overridden and Move is not. Text would
    // otherwise keep its old height in a drawing that has been resized.
    GUIKIT_META_DECL(MetaFontAction)
    void Scale(double fScaleX, double fScaleY) override;
    const Font& GetFont() const { return maFont; }

private:
    Font maFont;
};

class MetaPushAction final : public MetaAction
{
public:
    // The flags are passed on as given and choose which parts of the device state are saved. State
    // outside them is not restored by the matching pop.
    explicit MetaPushAction(sal_uInt16 nFlags) : MetaAction(META_PUSH_ACTION), mnFlags(nFlags) {}
    GUIKIT_META_DECL(MetaPushAction)
    sal_uInt16 GetFlags() const { return mnFlags; }

private:
    sal_uInt16 mnFlags;
};

// Has no data of its own: what it restores comes from the push before it. Pushes and pops must
// stay paired when actions are removed or metafiles are cut, or the state of one part leaks into
// the next.
class MetaPopAction final : public MetaAction
{
public:
    MetaPopAction() : MetaAction(META_POP_ACTION) {}
    GUIKIT_META_DECL(MetaPopAction)
};

// Sets how later drawing is combined with the pixels already there. It stays in force until
// changed or restored by a pop.
class MetaRasterOpAction final : public MetaAction
{
public:
    explicit MetaRasterOpAction(RasterOp eRasterOp)
        : MetaAction(META_RASTEROP_ACTION), meRasterOp(eRasterOp)
    {
    }
    GUIKIT_META_DECL(MetaRasterOpAction)
    RasterOp GetRasterOp() const { return meRasterOp; }

private:
    RasterOp meRasterOp;
};

// A polygon area filled with the fill colour at a transparency of 0 (opaque) to 100 percent.
class MetaTransparentAction final : public MetaAction
{
public:
    // The percentage is stored without a range check. The colour is not part of the action, so a
    // MetaFillColorAction has to come earlier in the metafile: at 25 percent, three quarters of
    // that fill colour covers the background.
    MetaTransparentAction(const PolyPolygon& rPolyPoly, sal_uInt16 nTransPercent)
        : MetaAction(META_TRANSPARENT_ACTION), maPolyPoly(rPolyPoly), mnTransPercent(nTransPercent)
    {
    }
    GUIKIT_META_DECL_GEOM(MetaTransparentAction)
    const PolyPolygon& GetPolyPolygon() const { return maPolyPoly; }
    sal_uInt16 GetTransparence() const { return mnTransPercent; }

private:
    PolyPolygon maPolyPoly;
    sal_uInt16 mnTransPercent;
};

// Encapsulated PostScript placed at a point with a size: the PostScript bytes for printing and
// a substitute metafile shown where PostScript cannot be rendered.
class MetaEPSAction final : public MetaAction
{
public:
    // The substitute is copied in by value, so an action can contain a whole metafile with actions
    // of its own. Code that walks a metafile to find or change all its drawing has to go into
    // GetSubstitute too.
    MetaEPSAction(const Point& rPoint, const Size& rSize, const GfxLink& rGfxLink,
                  const GDIMetaFile& rSubst)
        : MetaAction(META_EPS_ACTION), maPoint(rPoint), maSize(rSize), maGfxLink(rGfxLink),
          maSubst(rSubst)
    {
    }
    GUIKIT_META_DECL_GEOM(MetaEPSAction)
    const Point& GetPoint() const { return maPoint; }
    const Size& GetSize() const { return maSize; }
    const GfxLink& GetLink() const { return maGfxLink; }
    const GDIMetaFile& GetSubstitute() const { return maSubst; }

private:
    Point maPoint;
    Size maSize;
    GfxLink maGfxLink;
    // A value member needs the complete GDIMetaFile, which is why gdimtf.hxx is included and not
    // just a forward declaration as for the bitmaps.
    GDIMetaFile maSubst;
};

class MetaRefPointAction final : public MetaAction
{
public:
    // The point is kept even when bSet is false; IsSetting tells whether it applies.
    MetaRefPointAction(const Point& rRefPoint, bool bSet)
        : MetaAction(META_REFPOINT_ACTION), maRefPoint(rRefPoint), mbSet(bSet)
    {
    }
    GUIKIT_META_DECL(MetaRefPointAction)
    const Point& GetRefPoint() const { return maRefPoint; }
    bool IsSetting() const { return mbSet; }

private:
    Point maRefPoint;
    bool mbSet;
};

// The comment that carries a device's antialiasing bits (its value) in a metafile.
inline constexpr char ANTIALIASING_COMMENT[] = "GUIKIT_ANTIALIASING";

// A named annotation with a value and a byte block; it draws nothing.
class MetaCommentAction final : public MetaAction
{
public:
    // Copies nDataSize bytes, so the caller keeps its buffer. With a null pData both ends of the
    // range are null and the block is empty whatever the size says: nullptr with a size of 8 gives
    // GetDataSize() == 0. The test on the second end avoids adding an offset to a null pointer.
    explicit MetaCommentAction(const rtl::OString& rComment, sal_Int32 nValue = 0,
                               const sal_uInt8* pData = nullptr, sal_uInt32 nDataSize = 0)
        : MetaAction(META_COMMENT_ACTION), maComment(rComment), mnValue(nValue),
          maData(pData ? pData : nullptr, pData ? pData + nDataSize : nullptr)
    {
    }
    GUIKIT_META_DECL(MetaCommentAction)
    const rtl::OString& GetComment() const { return maComment; }
    sal_Int32 GetValue() const { return mnValue; }
    // Returns null for an empty block, because data() of an empty vector may or may not be null.
    // Callers can test the pointer itself; it is valid while the action lives.
    const sal_uInt8* GetData() const { return maData.empty() ? nullptr : maData.data(); }
    // The cast loses nothing, since the length came in as a sal_uInt32.
    sal_uInt32 GetDataSize() const { return static_cast<sal_uInt32>(maData.size()); }

private:
    // A byte string, unlike the text actions: the name is a key for programs to compare, as with
    // ANTIALIASING_COMMENT, and is not shown.
    rtl::OString maComment;
    sal_Int32 mnValue;
    std::vector<sal_uInt8> maData;
};

#undef GUIKIT_META_DECL
#undef GUIKIT_META_DECL_GEOM

#endif
