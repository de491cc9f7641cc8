// The metafile's drawing actions: executed on a device, moved, scaled and compared.
#include <guikit/metaact.hxx>

#include <guikit/bitmap.hxx>
#include <guikit/bitmapex.hxx>
#include <guikit/outdev.hxx>

#include <cmath>

namespace
{
// The product is formed in double and rounded to the nearest whole number, with halves going away
// from zero: 5 by 0.5 is 2.5 and gives 3, -5 gives -3. The sign of the factor is kept, so callers
// that need a plain magnitude pass std::fabs of it.
long scaled(long n, double f)
{
    return static_cast<long>(std::lround(n * f));
}

// Scales about the origin (0,0), not about the shape itself, so a point far from the origin
// travels as well: (100,40) by 0.5 and 2 becomes (50,80).
void scalePoint(Point& rPt, double fx, double fy)
{
    rPt = Point(scaled(rPt.X(), fx), scaled(rPt.Y(), fy));
}

// Signs are kept here: a width of 100 with fx = -1 becomes -100. Unlike scaleRect there is no step
// afterwards that puts such a result in order.
void scaleSize(Size& rSz, double fx, double fy)
{
    rSz = Size(scaled(rSz.Width(), fx), scaled(rSz.Height(), fy));
}

// Scales the two corners as points and builds the rectangle anew from them, so each edge is
// rounded on its own and shapes that shared an edge coordinate still share it afterwards.
void scaleRect(Rectangle& rRect, double fx, double fy)
{
    // An empty rectangle has no bottom right corner worth scaling. Only its top left is scaled,
    // and the result is built with a size of 0 by 0, so the position survives without the shape
    // gaining an area.
    if (rRect.IsEmpty())
    {
        Point aPt = rRect.TopLeft();
        scalePoint(aPt, fx, fy);
        rRect = Rectangle(aPt, Size(0, 0));
        return;
    }
    Point aTL = rRect.TopLeft();
    Point aBR = rRect.BottomRight();
    scalePoint(aTL, fx, fy);
    scalePoint(aBR, fx, fy);
    rRect = Rectangle(aTL, aBR);
    // A negative factor turns the corners round: left 10 and right 20 with fx = -1 become -10 and
    // -20. Justify is there to bring them back into order.
    rRect.Justify();
}

// The checked downcast behind the IsEqual methods. The cast is static, so it relies on each type
// number belonging to one class; a second class using the same number would be read as the wrong
// type. A mismatch gives null, which is why callers test the pointer first in their && chain.
template <class T> const T* same(const MetaAction& rOther, sal_uInt16 nType)
{
    return rOther.GetType() == nType ? static_cast<const T*>(&rOther) : nullptr;
}
} // namespace

MetaAction::~MetaAction() = default;
// The base versions of Execute, Move and Scale do nothing, so an action that has nothing to draw,
// no position or no size need not override them.
void MetaAction::Execute(OutputDevice*) const {}
// Move adds whole numbers, so moving by (x,y) and then by (-x,-y) gives back the old place. The
// order against Scale matters: x = 10 moved by 5 and scaled by 2 is 30, scaled first and then
// moved it is 25.
void MetaAction::Move(long, long) {}
// Overrides change the stored values in place and round them, so scaling back need not restore
// them: 5 by 0.5 is 3, and 3 by 2 is 6. Scale a fresh clone of the source action when several
// sizes are wanted.
void MetaAction::Scale(double, double) {}

// Defines Clone through the copy constructor of the named class. A class derived further needs its
// own use of the macro, or its clone would be cut down to the base named here. Classes that hold a
// std::unique_ptr must write a copy constructor for this to compile.
#define GUIKIT_META_CLONE(Cls)                                                                     \
    std::unique_ptr<MetaAction> Cls::Clone() const                                                 \
    {                                                                                              \
        return std::make_unique<Cls>(*this);                                                       \
    }

// ---- simple drawing actions ----------------------------------------------------------------

GUIKIT_META_CLONE(MetaPixelAction)
void MetaPixelAction::Execute(OutputDevice* p) const
{
    // The colour travels with the action, so the pixel does not depend on colour actions played
    // before it. The device pointer is used unchecked here and in the other Execute methods, so it
    // must not be null.
    p->DrawPixel(maPt, maColor);
}
void MetaPixelAction::Move(long x, long y)
{
    maPt.Move(x, y);
}
void MetaPixelAction::Scale(double fx, double fy)
{
    scalePoint(maPt, fx, fy);
}
bool MetaPixelAction::IsEqual(const MetaAction& r) const
{
    auto o = same<MetaPixelAction>(r, GetType());
    // Equality is exact on the stored values, without any tolerance, so two actions that differ by
    // one unit after rounding count as different.
    return o && maPt == o->maPt && maColor == o->maColor;
}

GUIKIT_META_CLONE(MetaPointAction)
void MetaPointAction::Execute(OutputDevice* p) const
{
    // Unlike MetaPixelAction no colour is stored, so the colour is left to the device, and the
    // result depends on the state set up by earlier actions.
    p->DrawPixel(maPt);
}
void MetaPointAction::Move(long x, long y)
{
    maPt.Move(x, y);
}
void MetaPointAction::Scale(double fx, double fy)
{
    scalePoint(maPt, fx, fy);
}
bool MetaPointAction::IsEqual(const MetaAction& r) const
{
    auto o = same<MetaPointAction>(r, GetType());
    return o && maPt == o->maPt;
}

GUIKIT_META_CLONE(MetaLineAction)
void MetaLineAction::Execute(OutputDevice* p) const
{
    // The choice is made at each Execute from the current line info, not when the action is built,
    // so a width changed by Scale is taken into account. Plain lines go through the simpler call
    // without line info.
    if (maLineInfo.IsDefault())
        p->DrawLine(maStartPt, maEndPt);
    else
        p->DrawLine(maStartPt, maEndPt, maLineInfo);
}
void MetaLineAction::Move(long x, long y)
{
    maStartPt.Move(x, y);
    maEndPt.Move(x, y);
}
void MetaLineAction::Scale(double fx, double fy)
{
    scalePoint(maStartPt, fx, fy);
    scalePoint(maEndPt, fx, fy);
    // A line has one width but two factors, so their mean is used: fx = 2 and fy = 4 give 3, and a
    // width of 5 becomes 15.
    maLineInfo.SetWidth(scaled(maLineInfo.GetWidth(), std::fabs(fx + fy) / 2));
}
bool MetaLineAction::IsEqual(const MetaAction& r) const
{
    auto o = same<MetaLineAction>(r, GetType());
    // The direction counts: a line from A to B is not equal to the one from B to A, even where
    // both cover the same pixels.
    return o && maStartPt == o->maStartPt && maEndPt == o->maEndPt && maLineInfo == o->maLineInfo;
}

GUIKIT_META_CLONE(MetaRectAction)
void MetaRectAction::Execute(OutputDevice* p) const
{
    p->DrawRect(maRect);
}
void MetaRectAction::Move(long x, long y)
{
    maRect.Move(x, y);
}
void MetaRectAction::Scale(double fx, double fy)
{
    scaleRect(maRect, fx, fy);
}
bool MetaRectAction::IsEqual(const MetaAction& r) const
{
    auto o = same<MetaRectAction>(r, GetType());
    return o && maRect == o->maRect;
}

GUIKIT_META_CLONE(MetaRoundRectAction)
void MetaRoundRectAction::Execute(OutputDevice* p) const
{
    // The same device method as for MetaRectAction, in the overload that also takes the horizontal
    // and vertical rounding.
    p->DrawRect(maRect, mnHorzRound, mnVertRound);
}
void MetaRoundRectAction::Move(long x, long y)
{
    maRect.Move(x, y);
}
void MetaRoundRectAction::Scale(double fx, double fy)
{
    scaleRect(maRect, fx, fy);
    // The rounding values are unsigned, so the factor loses its sign before the cast; a negative
    // product would turn into a huge number. Each value follows its own axis: 10 and 10 with fx =
    // -2 and fy = 0.5 become 20 and 5.
    mnHorzRound = static_cast<sal_uInt32>(std::lround(mnHorzRound * std::fabs(fx)));
    mnVertRound = static_cast<sal_uInt32>(std::lround(mnVertRound * std::fabs(fy)));
}
bool MetaRoundRectAction::IsEqual(const MetaAction& r) const
{
    auto o = same<MetaRoundRectAction>(r, GetType());
    return o && maRect == o->maRect && mnHorzRound == o->mnHorzRound &&
           mnVertRound == o->mnVertRound;
}

GUIKIT_META_CLONE(MetaEllipseAction)
void MetaEllipseAction::Execute(OutputDevice* p) const
{
    // The ellipse is stored as its bounding rectangle, so moving, scaling and comparing work just
    // as for MetaRectAction.
    p->DrawEllipse(maRect);
}
void MetaEllipseAction::Move(long x, long y)
{
    maRect.Move(x, y);
}
void MetaEllipseAction::Scale(double fx, double fy)
{
    scaleRect(maRect, fx, fy);
}
bool MetaEllipseAction::IsEqual(const MetaAction& r) const
{
    auto o = same<MetaEllipseAction>(r, GetType());
    return o && maRect == o->maRect;
}

// Arc, pie and chord hold the same three values and differ only in the device method called. The
// rectangle and both points must be moved and scaled together, since the points are given in the
// same coordinates as the rectangle and not relative to it. The macro already brings in Clone, so
// adding GUIKIT_META_CLONE for such a class would define it twice.
#define GUIKIT_META_ARCLIKE(Cls, Draw)                                                             \
    GUIKIT_META_CLONE(Cls)                                                                         \
    void Cls::Execute(OutputDevice* p) const                                                       \
    {                                                                                              \
        p->Draw(maRect, maStartPt, maEndPt);                                                       \
    }                                                                                              \
    void Cls::Move(long x, long y)                                                                 \
    {                                                                                              \
        maRect.Move(x, y);                                                                         \
        maStartPt.Move(x, y);                                                                      \
        maEndPt.Move(x, y);                                                                        \
    }                                                                                              \
    void Cls::Scale(double fx, double fy)                                                          \
    {                                                                                              \
        scaleRect(maRect, fx, fy);                                                                 \
        scalePoint(maStartPt, fx, fy);                                                             \
        scalePoint(maEndPt, fx, fy);                                                               \
    }                                                                                              \
    bool Cls::IsEqual(const MetaAction& r) const                                                   \
    {                                                                                              \
        auto o = same<Cls>(r, GetType());                                                          \
        return o && maRect == o->maRect && maStartPt == o->maStartPt && maEndPt == o->maEndPt;     \
    }

// Each use defines the whole class body: Clone, Execute, Move, Scale and IsEqual.
GUIKIT_META_ARCLIKE(MetaArcAction, DrawArc)
GUIKIT_META_ARCLIKE(MetaPieAction, DrawPie)
GUIKIT_META_ARCLIKE(MetaChordAction, DrawChord)

GUIKIT_META_CLONE(MetaPolyLineAction)
void MetaPolyLineAction::Execute(OutputDevice* p) const
{
    // Makes the same choice as MetaLineAction: line info is handed over only when it differs from
    // the default.
    if (maLineInfo.IsDefault())
        p->DrawPolyLine(maPoly);
    else
        p->DrawPolyLine(maPoly, maLineInfo);
}
void MetaPolyLineAction::Move(long x, long y)
{
    maPoly.Move(x, y);
}
void MetaPolyLineAction::Scale(double fx, double fy)
{
    maPoly.Scale(fx, fy);
    // The points are scaled by the polygon itself; the width is scaled separately by the mean
    // factor, for example 4 with fx = 1 and fy = 2 gives 6.
    maLineInfo.SetWidth(scaled(maLineInfo.GetWidth(), std::fabs(fx + fy) / 2));
}
bool MetaPolyLineAction::IsEqual(const MetaAction& r) const
{
    auto o = same<MetaPolyLineAction>(r, GetType());
    // Points are compared in their stored order, together with the line info, so the same outline
    // drawn with another width is a different action.
    return o && maPoly == o->maPoly && maLineInfo == o->maLineInfo;
}

GUIKIT_META_CLONE(MetaPolygonAction)
void MetaPolygonAction::Execute(OutputDevice* p) const
{
    // No line info is stored, in contrast to MetaPolyLineAction, so scaling touches the points
    // alone.
    p->DrawPolygon(maPoly);
}
void MetaPolygonAction::Move(long x, long y)
{
    maPoly.Move(x, y);
}
void MetaPolygonAction::Scale(double fx, double fy)
{
    maPoly.Scale(fx, fy);
}
bool MetaPolygonAction::IsEqual(const MetaAction& r) const
{
    auto o = same<MetaPolygonAction>(r, GetType());
    return o && maPoly == o->maPoly;
}

GUIKIT_META_CLONE(MetaPolyPolygonAction)
void MetaPolyPolygonAction::Execute(OutputDevice* p) const
{
    // The polygons go to the device in one call rather than one by one, so the device sees them as
    // a single shape.
    p->DrawPolyPolygon(maPolyPoly);
}
void MetaPolyPolygonAction::Move(long x, long y)
{
    maPolyPoly.Move(x, y);
}
void MetaPolyPolygonAction::Scale(double fx, double fy)
{
    maPolyPoly.Scale(fx, fy);
}
bool MetaPolyPolygonAction::IsEqual(const MetaAction& r) const
{
    auto o = same<MetaPolyPolygonAction>(r, GetType());
    return o && maPolyPoly == o->maPolyPoly;
}

// ---- text --------------------------------------------------------------------------------

GUIKIT_META_CLONE(MetaTextAction)
void MetaTextAction::Execute(OutputDevice* p) const
{
    // The whole string is kept and the index and length pick the part to draw, so the action does
    // not cut the string itself.
    p->DrawText(maPt, maStr, mnIndex, mnLen);
}
void MetaTextAction::Move(long x, long y)
{
    maPt.Move(x, y);
}
void MetaTextAction::Scale(double fx, double fy)
{
    // Only the position is scaled. The size of the letters comes from the font on the device,
    // which MetaFontAction scales for itself; both kinds of action have to be scaled for text to
    // keep its proportions.
    scalePoint(maPt, fx, fy);
}
bool MetaTextAction::IsEqual(const MetaAction& r) const
{
    auto o = same<MetaTextAction>(r, GetType());
    // The whole string and the range are compared, not the text that shows: "abc" and "xbz", both
    // from index 1 with length 1, draw the same "b" but are not equal.
    return o && maPt == o->maPt && maStr == o->maStr && mnIndex == o->mnIndex && mnLen == o->mnLen;
}

GUIKIT_META_CLONE(MetaTextArrayAction)
void MetaTextArrayAction::Execute(OutputDevice* p) const
{
    // An empty array is passed as null, so the device sees that there are no positions rather than
    // a pointer to no elements.
    p->DrawTextArray(maPt, maStr, maDX.empty() ? nullptr : maDX.data(), mnIndex, mnLen);
}
void MetaTextArrayAction::Move(long x, long y)
{
    maPt.Move(x, y);
}
void MetaTextArrayAction::Scale(double fx, double fy)
{
    scalePoint(maPt, fx, fy);
    // The entries are horizontal, so only fx applies. Each is rounded from its own old value and
    // no error is carried along the row: 10, 21, 30 by 0.5 give 5, 11, 15. An empty array passes
    // through unchanged.
    for (sal_Int32& n : maDX)
        n = static_cast<sal_Int32>(std::lround(n * fx));
}
bool MetaTextArrayAction::IsEqual(const MetaAction& r) const
{
    auto o = same<MetaTextArrayAction>(r, GetType());
    // The position array is part of the comparison, so the same text at the same place with other
    // spacing is a different action.
    return o && maPt == o->maPt && maStr == o->maStr && maDX == o->maDX && mnIndex == o->mnIndex &&
           mnLen == o->mnLen;
}

GUIKIT_META_CLONE(MetaStretchTextAction)
void MetaStretchTextAction::Execute(OutputDevice* p) const
{
    p->DrawStretchText(maPt, mnWidth, maStr, mnIndex, mnLen);
}
void MetaStretchTextAction::Move(long x, long y)
{
    maPt.Move(x, y);
}
void MetaStretchTextAction::Scale(double fx, double fy)
{
    scalePoint(maPt, fx, fy);
    // The target width is unsigned, so the sign of fx is dropped before the cast: 200 with fx =
    // -0.5 gives 100. The vertical factor affects the position alone.
    mnWidth = static_cast<sal_uInt32>(std::lround(mnWidth * std::fabs(fx)));
}
bool MetaStretchTextAction::IsEqual(const MetaAction& r) const
{
    auto o = same<MetaStretchTextAction>(r, GetType());
    return o && maPt == o->maPt && mnWidth == o->mnWidth && maStr == o->maStr &&
           mnIndex == o->mnIndex && mnLen == o->mnLen;
}

GUIKIT_META_CLONE(MetaTextRectAction)
void MetaTextRectAction::Execute(OutputDevice* p) const
{
    // Here the text is given a rectangle and a style instead of a start point and a range, so the
    // whole string is handed over and its placing inside the rectangle is left to the device.
    p->DrawText(maRect, maStr, mnStyle);
}
void MetaTextRectAction::Move(long x, long y)
{
    maRect.Move(x, y);
}
void MetaTextRectAction::Scale(double fx, double fy)
{
    // String and style stay as they are. The font does not grow with the rectangle unless its own
    // action is scaled too, so line breaks chosen by the device may change.
    scaleRect(maRect, fx, fy);
}
bool MetaTextRectAction::IsEqual(const MetaAction& r) const
{
    auto o = same<MetaTextRectAction>(r, GetType());
    return o && maRect == o->maRect && maStr == o->maStr && mnStyle == o->mnStyle;
}

GUIKIT_META_CLONE(MetaTextLineAction)
void MetaTextLineAction::Execute(OutputDevice* p) const
{
    p->DrawTextLine(maPos, mnWidth, meStrikeout, meUnderline);
}
void MetaTextLineAction::Move(long x, long y)
{
    maPos.Move(x, y);
}
void MetaTextLineAction::Scale(double fx, double fy)
{
    scalePoint(maPos, fx, fy);
    // The line runs along the x axis, so only the size of fx counts: 80 with fx = -1.5 gives 120.
    // The strikeout and underline kinds have no measure to scale.
    mnWidth = scaled(mnWidth, std::fabs(fx));
}
bool MetaTextLineAction::IsEqual(const MetaAction& r) const
{
    auto o = same<MetaTextLineAction>(r, GetType());
    return o && maPos == o->maPos && mnWidth == o->mnWidth && meStrikeout == o->meStrikeout &&
           meUnderline == o->meUnderline;
}

// ---- bitmaps -----------------------------------------------------------------------------

MetaBmpAction::MetaBmpAction(const Point& rPt, const Bitmap& rBmp)
    : MetaAction(META_BMP_ACTION), maPt(rPt), mpBmp(std::make_unique<Bitmap>(rBmp))
{
}
// The std::unique_ptr member rules out a generated copy constructor, and Clone needs one. The
// bitmap object is copied too, so original and clone each own theirs and either may be destroyed
// first. Both constructors fill the pointer, which is why the methods below use it without a null
// test.
MetaBmpAction::MetaBmpAction(const MetaBmpAction& r)
    : MetaAction(r), maPt(r.maPt), mpBmp(std::make_unique<Bitmap>(*r.mpBmp))
{
}
// Defaulted here and not in the class body, because deleting the held Bitmap needs its full type,
// which this source includes. The same holds for the other bitmap and mask actions.
MetaBmpAction::~MetaBmpAction() = default;
GUIKIT_META_CLONE(MetaBmpAction)
void MetaBmpAction::Execute(OutputDevice* p) const
{
    // No size is passed, so how large the bitmap comes out is decided by the device and the
    // bitmap.
    p->DrawBitmap(maPt, *mpBmp);
}
void MetaBmpAction::Move(long x, long y)
{
    maPt.Move(x, y);
}
void MetaBmpAction::Scale(double fx, double fy)
{
    // The action has no size to scale, so only the position changes. A bitmap that has to grow or
    // shrink along with the drawing needs MetaBmpScaleAction.
    scalePoint(maPt, fx, fy);
}
bool MetaBmpAction::IsEqual(const MetaAction& r) const
{
    auto o = same<MetaBmpAction>(r, GetType());
    // The pointers are followed, since every action owns its own copy and the addresses would
    // always differ. The position is tested first, which spares the bitmap comparison when it
    // already differs.
    return o && maPt == o->maPt && *mpBmp == *o->mpBmp;
}

MetaBmpScaleAction::MetaBmpScaleAction(const Point& rPt, const Size& rSz, const Bitmap& rBmp)
    : MetaAction(META_BMPSCALE_ACTION), maPt(rPt), maSz(rSz), mpBmp(std::make_unique<Bitmap>(rBmp))
{
}
// The point and size are plain copies; only the bitmap needs an object of its own for the new
// action.
MetaBmpScaleAction::MetaBmpScaleAction(const MetaBmpScaleAction& r)
    : MetaAction(r), maPt(r.maPt), maSz(r.maSz), mpBmp(std::make_unique<Bitmap>(*r.mpBmp))
{
}
MetaBmpScaleAction::~MetaBmpScaleAction() = default;
GUIKIT_META_CLONE(MetaBmpScaleAction)
void MetaBmpScaleAction::Execute(OutputDevice* p) const
{
    p->DrawBitmap(maPt, maSz, *mpBmp);
}
void MetaBmpScaleAction::Move(long x, long y)
{
    maPt.Move(x, y);
}
void MetaBmpScaleAction::Scale(double fx, double fy)
{
    scalePoint(maPt, fx, fy);
    // The stored target size changes, the bitmap does not, so repeated scaling costs no image
    // quality in the stored data. A negative factor gives a negative size, which goes to the
    // device as it is.
    scaleSize(maSz, fx, fy);
}
bool MetaBmpScaleAction::IsEqual(const MetaAction& r) const
{
    auto o = same<MetaBmpScaleAction>(r, GetType());
    return o && maPt == o->maPt && maSz == o->maSz && *mpBmp == *o->mpBmp;
}

// Two areas are kept: the target on the device and the source, which picks the part of the bitmap
// to show. The bitmap is stored whole, not cut to the source area.
MetaBmpScalePartAction::MetaBmpScalePartAction(const Point& rDstPt, const Size& rDstSz,
                                               const Point& rSrcPt, const Size& rSrcSz,
                                               const Bitmap& rBmp)
    : MetaAction(META_BMPSCALEPART_ACTION), maDstPt(rDstPt), maDstSz(rDstSz), maSrcPt(rSrcPt),
      maSrcSz(rSrcSz), mpBmp(std::make_unique<Bitmap>(rBmp))
{
}
MetaBmpScalePartAction::MetaBmpScalePartAction(const MetaBmpScalePartAction& r)
    : MetaAction(r), maDstPt(r.maDstPt), maDstSz(r.maDstSz), maSrcPt(r.maSrcPt), maSrcSz(r.maSrcSz),
      mpBmp(std::make_unique<Bitmap>(*r.mpBmp))
{
}
MetaBmpScalePartAction::~MetaBmpScalePartAction() = default;
GUIKIT_META_CLONE(MetaBmpScalePartAction)
void MetaBmpScalePartAction::Execute(OutputDevice* p) const
{
    p->DrawBitmap(maDstPt, maDstSz, maSrcPt, maSrcSz, *mpBmp);
}
void MetaBmpScalePartAction::Move(long x, long y)
{
    // The source area is a place within the bitmap, so moving the drawing must not touch it;
    // changing it would show another part of the image.
    maDstPt.Move(x, y);
}
void MetaBmpScalePartAction::Scale(double fx, double fy)
{
    scalePoint(maDstPt, fx, fy);
    // For the same reason as in Move only the target is scaled: a source part of 10 by 10 shown at
    // 20 by 20 is, after a factor of 2, still that part, now shown at 40 by 40.
    scaleSize(maDstSz, fx, fy);
}
bool MetaBmpScalePartAction::IsEqual(const MetaAction& r) const
{
    auto o = same<MetaBmpScalePartAction>(r, GetType());
    // The source area counts as well: two actions with the same bitmap and target but another part
    // of the image are not equal.
    return o && maDstPt == o->maDstPt && maDstSz == o->maDstSz && maSrcPt == o->maSrcPt &&
           maSrcSz == o->maSrcSz && *mpBmp == *o->mpBmp;
}

// The three BitmapEx actions follow the Bitmap ones step by step and differ in the image type held
// and the device method called, so a change in one group usually belongs in the other too.
MetaBmpExAction::MetaBmpExAction(const Point& rPt, const BitmapEx& rBmpEx)
    : MetaAction(META_BMPEX_ACTION), maPt(rPt), mpBmpEx(std::make_unique<BitmapEx>(rBmpEx))
{
}
// Copies the BitmapEx object, not just the pointer, so that a clone can outlive its source.
MetaBmpExAction::MetaBmpExAction(const MetaBmpExAction& r)
    : MetaAction(r), maPt(r.maPt), mpBmpEx(std::make_unique<BitmapEx>(*r.mpBmpEx))
{
}
MetaBmpExAction::~MetaBmpExAction() = default;
GUIKIT_META_CLONE(MetaBmpExAction)
void MetaBmpExAction::Execute(OutputDevice* p) const
{
    p->DrawBitmapEx(maPt, *mpBmpEx);
}
void MetaBmpExAction::Move(long x, long y)
{
    maPt.Move(x, y);
}
void MetaBmpExAction::Scale(double fx, double fy)
{
    // As with MetaBmpAction there is no stored size, so scaling shifts the image without resizing
    // it.
    scalePoint(maPt, fx, fy);
}
bool MetaBmpExAction::IsEqual(const MetaAction& r) const
{
    auto o = same<MetaBmpExAction>(r, GetType());
    return o && maPt == o->maPt && *mpBmpEx == *o->mpBmpEx;
}

MetaBmpExScaleAction::MetaBmpExScaleAction(const Point& rPt, const Size& rSz,
                                           const BitmapEx& rBmpEx)
    : MetaAction(META_BMPEXSCALE_ACTION), maPt(rPt), maSz(rSz),
      mpBmpEx(std::make_unique<BitmapEx>(rBmpEx))
{
}
MetaBmpExScaleAction::MetaBmpExScaleAction(const MetaBmpExScaleAction& r)
    : MetaAction(r), maPt(r.maPt), maSz(r.maSz), mpBmpEx(std::make_unique<BitmapEx>(*r.mpBmpEx))
{
}
MetaBmpExScaleAction::~MetaBmpExScaleAction() = default;
GUIKIT_META_CLONE(MetaBmpExScaleAction)
void MetaBmpExScaleAction::Execute(OutputDevice* p) const
{
    // The target size goes along with the image, so the stored BitmapEx is never resampled by this
    // action.
    p->DrawBitmapEx(maPt, maSz, *mpBmpEx);
}
void MetaBmpExScaleAction::Move(long x, long y)
{
    maPt.Move(x, y);
}
void MetaBmpExScaleAction::Scale(double fx, double fy)
{
    scalePoint(maPt, fx, fy);
    scaleSize(maSz, fx, fy);
}
bool MetaBmpExScaleAction::IsEqual(const MetaAction& r) const
{
    auto o = same<MetaBmpExScaleAction>(r, GetType());
    return o && maPt == o->maPt && maSz == o->maSz && *mpBmpEx == *o->mpBmpEx;
}

MetaBmpExScalePartAction::MetaBmpExScalePartAction(const Point& rDstPt, const Size& rDstSz,
                                                   const Point& rSrcPt, const Size& rSrcSz,
                                                   const BitmapEx& rBmpEx)
    : MetaAction(META_BMPEXSCALEPART_ACTION), maDstPt(rDstPt), maDstSz(rDstSz), maSrcPt(rSrcPt),
      maSrcSz(rSrcSz), mpBmpEx(std::make_unique<BitmapEx>(rBmpEx))
{
}
// Both areas are copied with the image; MetaAction(r) takes over the base part and with it the
// type that same() checks.
MetaBmpExScalePartAction::MetaBmpExScalePartAction(const MetaBmpExScalePartAction& r)
    : MetaAction(r), maDstPt(r.maDstPt), maDstSz(r.maDstSz), maSrcPt(r.maSrcPt), maSrcSz(r.maSrcSz),
      mpBmpEx(std::make_unique<BitmapEx>(*r.mpBmpEx))
{
}
MetaBmpExScalePartAction::~MetaBmpExScalePartAction() = default;
GUIKIT_META_CLONE(MetaBmpExScalePartAction)
void MetaBmpExScalePartAction::Execute(OutputDevice* p) const
{
    p->DrawBitmapEx(maDstPt, maDstSz, maSrcPt, maSrcSz, *mpBmpEx);
}
void MetaBmpExScalePartAction::Move(long x, long y)
{
    // Only the target moves; the source area refers to the image's own coordinates.
    maDstPt.Move(x, y);
}
void MetaBmpExScalePartAction::Scale(double fx, double fy)
{
    scalePoint(maDstPt, fx, fy);
    scaleSize(maDstSz, fx, fy);
}
bool MetaBmpExScalePartAction::IsEqual(const MetaAction& r) const
{
    auto o = same<MetaBmpExScalePartAction>(r, GetType());
    return o && maDstPt == o->maDstPt && maDstSz == o->maDstSz && maSrcPt == o->maSrcPt &&
           maSrcSz == o->maSrcSz && *mpBmpEx == *o->mpBmpEx;
}

// A mask action holds a bitmap and one colour to draw it with. The colour is stored, so the result
// does not hang on the fill or line colour set on the device.
MetaMaskAction::MetaMaskAction(const Point& rPt, const Bitmap& rBmp, const Color& rColor)
    : MetaAction(META_MASK_ACTION), maPt(rPt), mpBmp(std::make_unique<Bitmap>(rBmp)),
      maColor(rColor)
{
}
MetaMaskAction::MetaMaskAction(const MetaMaskAction& r)
    : MetaAction(r), maPt(r.maPt), mpBmp(std::make_unique<Bitmap>(*r.mpBmp)), maColor(r.maColor)
{
}
MetaMaskAction::~MetaMaskAction() = default;
GUIKIT_META_CLONE(MetaMaskAction)
void MetaMaskAction::Execute(OutputDevice* p) const
{
    p->DrawMask(maPt, *mpBmp, maColor);
}
void MetaMaskAction::Move(long x, long y)
{
    maPt.Move(x, y);
}
void MetaMaskAction::Scale(double fx, double fy)
{
    // The mask has no stored size, so only its position is scaled; MetaMaskScaleAction is the
    // variant whose size follows.
    scalePoint(maPt, fx, fy);
}
bool MetaMaskAction::IsEqual(const MetaAction& r) const
{
    auto o = same<MetaMaskAction>(r, GetType());
    // The colour is part of equality: the same mask at the same place in another colour is a
    // different action.
    return o && maPt == o->maPt && *mpBmp == *o->mpBmp && maColor == o->maColor;
}

MetaMaskScaleAction::MetaMaskScaleAction(const Point& rPt, const Size& rSz, const Bitmap& rBmp,
                                         const Color& rColor)
    : MetaAction(META_MASKSCALE_ACTION), maPt(rPt), maSz(rSz),
      mpBmp(std::make_unique<Bitmap>(rBmp)), maColor(rColor)
{
}
// The members are listed by hand, so a new member must be added here as well, or clones would lose
// its value. This holds for every handwritten copy constructor in this group.
MetaMaskScaleAction::MetaMaskScaleAction(const MetaMaskScaleAction& r)
    : MetaAction(r), maPt(r.maPt), maSz(r.maSz), mpBmp(std::make_unique<Bitmap>(*r.mpBmp)),
      maColor(r.maColor)
{
}
MetaMaskScaleAction::~MetaMaskScaleAction() = default;
GUIKIT_META_CLONE(MetaMaskScaleAction)
void MetaMaskScaleAction::Execute(OutputDevice* p) const
{
    p->DrawMask(maPt, maSz, *mpBmp, maColor);
}
void MetaMaskScaleAction::Move(long x, long y)
{
    maPt.Move(x, y);
}
void MetaMaskScaleAction::Scale(double fx, double fy)
{
    scalePoint(maPt, fx, fy);
    // Position and size both follow the factors; the mask bitmap and the colour stay unchanged.
    scaleSize(maSz, fx, fy);
}
bool MetaMaskScaleAction::IsEqual(const MetaAction& r) const
{
    auto o = same<MetaMaskScaleAction>(r, GetType());
    return o && maPt == o->maPt && maSz == o->maSz && *mpBmp == *o->mpBmp && maColor == o->maColor;
}

MetaMaskScalePartAction::MetaMaskScalePartAction(const Point& rDstPt, const Size& rDstSz,
                                                 const Point& rSrcPt, const Size& rSrcSz,
                                                 const Bitmap& rBmp, const Color& rColor)
    : MetaAction(META_MASKSCALEPART_ACTION), maDstPt(rDstPt), maDstSz(rDstSz), maSrcPt(rSrcPt),
      maSrcSz(rSrcSz), mpBmp(std::make_unique<Bitmap>(rBmp)), maColor(rColor)
{
}
MetaMaskScalePartAction::MetaMaskScalePartAction(const MetaMaskScalePartAction& r)
    : MetaAction(r), maDstPt(r.maDstPt), maDstSz(r.maDstSz), maSrcPt(r.maSrcPt), maSrcSz(r.maSrcSz),
      mpBmp(std::make_unique<Bitmap>(*r.mpBmp)), maColor(r.maColor)
{
}
MetaMaskScalePartAction::~MetaMaskScalePartAction() = default;
GUIKIT_META_CLONE(MetaMaskScalePartAction)
void MetaMaskScalePartAction::Execute(OutputDevice* p) const
{
    // The order of arguments is target point, target size, source point, source size. The pairs
    // have the same types, so the compiler would not notice if they were swapped.
    p->DrawMask(maDstPt, maDstSz, maSrcPt, maSrcSz, *mpBmp, maColor);
}
void MetaMaskScalePartAction::Move(long x, long y)
{
    maDstPt.Move(x, y);
}
void MetaMaskScalePartAction::Scale(double fx, double fy)
{
    scalePoint(maDstPt, fx, fy);
    // The source area is left out on purpose, as it selects bits of the mask and not a place on
    // the device.
    scaleSize(maDstSz, fx, fy);
}
bool MetaMaskScalePartAction::IsEqual(const MetaAction& r) const
{
    auto o = same<MetaMaskScalePartAction>(r, GetType());
    return o && maDstPt == o->maDstPt && maDstSz == o->maDstSz && maSrcPt == o->maSrcPt &&
           maSrcSz == o->maSrcSz && *mpBmp == *o->mpBmp && maColor == o->maColor;
}

// ---- fills -------------------------------------------------------------------------------

GUIKIT_META_CLONE(MetaGradientAction)
void MetaGradientAction::Execute(OutputDevice* p) const
{
    p->DrawGradient(maRect, maGradient);
}
void MetaGradientAction::Move(long x, long y)
{
    maRect.Move(x, y);
}
void MetaGradientAction::Scale(double fx, double fy)
{
    // The gradient is kept as it is and only the area it fills is scaled, unlike MetaHatchAction,
    // where the pattern has a distance to adapt.
    scaleRect(maRect, fx, fy);
}
bool MetaGradientAction::IsEqual(const MetaAction& r) const
{
    auto o = same<MetaGradientAction>(r, GetType());
    return o && maRect == o->maRect && maGradient == o->maGradient;
}

GUIKIT_META_CLONE(MetaGradientExAction)
void MetaGradientExAction::Execute(OutputDevice* p) const
{
    // The same gradient as in MetaGradientAction, but filling a set of polygons instead of a
    // rectangle.
    p->DrawGradient(maPolyPoly, maGradient);
}
void MetaGradientExAction::Move(long x, long y)
{
    maPolyPoly.Move(x, y);
}
void MetaGradientExAction::Scale(double fx, double fy)
{
    maPolyPoly.Scale(fx, fy);
}
bool MetaGradientExAction::IsEqual(const MetaAction& r) const
{
    auto o = same<MetaGradientExAction>(r, GetType());
    return o && maPolyPoly == o->maPolyPoly && maGradient == o->maGradient;
}

GUIKIT_META_CLONE(MetaHatchAction)
void MetaHatchAction::Execute(OutputDevice* p) const
{
    p->DrawHatch(maPolyPoly, maHatch);
}
void MetaHatchAction::Move(long x, long y)
{
    maPolyPoly.Move(x, y);
}
void MetaHatchAction::Scale(double fx, double fy)
{
    maPolyPoly.Scale(fx, fy);
    // The spacing of the hatch lines is a length and must follow the area, or the pattern would
    // look denser after enlarging. It has one value for both axes, so the mean factor is used: 100
    // with fx = 1 and fy = 2 gives 150.
    maHatch.SetDistance(scaled(maHatch.GetDistance(), std::fabs(fx + fy) / 2));
}
bool MetaHatchAction::IsEqual(const MetaAction& r) const
{
    auto o = same<MetaHatchAction>(r, GetType());
    return o && maPolyPoly == o->maPolyPoly && maHatch == o->maHatch;
}

GUIKIT_META_CLONE(MetaWallpaperAction)
void MetaWallpaperAction::Execute(OutputDevice* p) const
{
    p->DrawWallpaper(maRect, maWallpaper);
}
void MetaWallpaperAction::Move(long x, long y)
{
    maRect.Move(x, y);
}
void MetaWallpaperAction::Scale(double fx, double fy)
{
    // Only the filled area changes; the wallpaper settings are passed on to the device as stored.
    scaleRect(maRect, fx, fy);
}
bool MetaWallpaperAction::IsEqual(const MetaAction& r) const
{
    auto o = same<MetaWallpaperAction>(r, GetType());
    return o && maRect == o->maRect && maWallpaper == o->maWallpaper;
}

GUIKIT_META_CLONE(MetaTransparentAction)
void MetaTransparentAction::Execute(OutputDevice* p) const
{
    p->DrawTransparent(maPolyPoly, mnTransPercent);
}
void MetaTransparentAction::Move(long x, long y)
{
    maPolyPoly.Move(x, y);
}
void MetaTransparentAction::Scale(double fx, double fy)
{
    // The percentage is a ratio and not a length, so scaling leaves it alone.
    maPolyPoly.Scale(fx, fy);
}
bool MetaTransparentAction::IsEqual(const MetaAction& r) const
{
    auto o = same<MetaTransparentAction>(r, GetType());
    return o && maPolyPoly == o->maPolyPoly && mnTransPercent == o->mnTransPercent;
}

GUIKIT_META_CLONE(MetaEPSAction)
void MetaEPSAction::Execute(OutputDevice* p) const
{
    // The last argument points at a member of this action, so it is valid only as long as the
    // action lives.
    p->DrawEPS(maPoint, maSize, maGfxLink, &maSubst);
}
void MetaEPSAction::Move(long x, long y)
{
    maPoint.Move(x, y);
}
void MetaEPSAction::Scale(double fx, double fy)
{
    scalePoint(maPoint, fx, fy);
    // Only the target area is scaled. The link and the substitute stay unchanged and are fitted
    // into the new size when drawn.
    scaleSize(maSize, fx, fy);
}
bool MetaEPSAction::IsEqual(const MetaAction& r) const
{
    auto o = same<MetaEPSAction>(r, GetType());
    return o && maPoint == o->maPoint && maSize == o->maSize && maGfxLink == o->maGfxLink &&
           maSubst == o->maSubst;
}

// ---- clipping ----------------------------------------------------------------------------

GUIKIT_META_CLONE(MetaClipRegionAction)
void MetaClipRegionAction::Execute(OutputDevice* p) const
{
    // Without mbClip the action stands for having no clip region at all, so the overload without
    // arguments is called; passing the stored region instead would be a different request.
    if (mbClip)
        p->SetClipRegion(maRegion);
    else
        p->SetClipRegion();
}
void MetaClipRegionAction::Move(long x, long y)
{
    maRegion.Move(x, y);
}
void MetaClipRegionAction::Scale(double fx, double fy)
{
    // The region is scaled whether or not mbClip is set; when it is not set, Execute does not read
    // the region.
    maRegion.Scale(fx, fy);
}
bool MetaClipRegionAction::IsEqual(const MetaAction& r) const
{
    auto o = same<MetaClipRegionAction>(r, GetType());
    // The region counts even when mbClip is false on both sides, so two actions that both remove
    // the clipping may still be unequal.
    return o && maRegion == o->maRegion && mbClip == o->mbClip;
}

GUIKIT_META_CLONE(MetaISectRectClipRegionAction)
void MetaISectRectClipRegionAction::Execute(OutputDevice* p) const
{
    // This narrows the clipping the device has at that moment instead of replacing it, so the
    // result depends on the actions played before.
    p->IntersectClipRegion(maRect);
}
void MetaISectRectClipRegionAction::Move(long x, long y)
{
    maRect.Move(x, y);
}
void MetaISectRectClipRegionAction::Scale(double fx, double fy)
{
    scaleRect(maRect, fx, fy);
}
bool MetaISectRectClipRegionAction::IsEqual(const MetaAction& r) const
{
    auto o = same<MetaISectRectClipRegionAction>(r, GetType());
    return o && maRect == o->maRect;
}

GUIKIT_META_CLONE(MetaISectRegionClipRegionAction)
void MetaISectRegionClipRegionAction::Execute(OutputDevice* p) const
{
    // Works like the rectangle variant, for clip shapes that one rectangle cannot describe.
    p->IntersectClipRegion(maRegion);
}
void MetaISectRegionClipRegionAction::Move(long x, long y)
{
    maRegion.Move(x, y);
}
void MetaISectRegionClipRegionAction::Scale(double fx, double fy)
{
    maRegion.Scale(fx, fy);
}
bool MetaISectRegionClipRegionAction::IsEqual(const MetaAction& r) const
{
    auto o = same<MetaISectRegionClipRegionAction>(r, GetType());
    return o && maRegion == o->maRegion;
}

GUIKIT_META_CLONE(MetaMoveClipRegionAction)
void MetaMoveClipRegionAction::Execute(OutputDevice* p) const
{
    // The values are an offset for the clip region already on the device, not a position in the
    // drawing, so moving the whole drawing does not alter them.
    p->MoveClipRegion(mnHorzMove, mnVertMove);
}
void MetaMoveClipRegionAction::Scale(double fx, double fy)
{
    // The sign gives the direction and must survive: -10 with a factor of 2 becomes -20. So no
    // std::fabs is used here, unlike for widths.
    mnHorzMove = scaled(mnHorzMove, fx);
    mnVertMove = scaled(mnVertMove, fy);
}
bool MetaMoveClipRegionAction::IsEqual(const MetaAction& r) const
{
    auto o = same<MetaMoveClipRegionAction>(r, GetType());
    return o && mnHorzMove == o->mnHorzMove && mnVertMove == o->mnVertMove;
}

// ---- state -------------------------------------------------------------------------------

#define GUIKIT_META_COLOR(Cls, Setter)                                                             \
    GUIKIT_META_CLONE(Cls)                                                                         \
    void Cls::Execute(OutputDevice* p) const                                                       \
    {                                                                                              \
        if (mbSet)                                                                                 \
            p->Setter(maColor);                                                                    \
        else                                                                                       \
            p->Setter();                                                                           \
    }                                                                                              \
    bool Cls::IsEqual(const MetaAction& r) const                                                   \
    {                                                                                              \
        auto o = same<Cls>(r, GetType());                                                          \
        return o && maColor == o->maColor && mbSet == o->mbSet;                                    \
    }

// These four colours can also be switched off: without mbSet the setter is called with no
// argument. The stored colour is compared even then, so two switched off colours with different
// leftovers are not equal.
GUIKIT_META_COLOR(MetaLineColorAction, SetLineColor)
GUIKIT_META_COLOR(MetaFillColorAction, SetFillColor)
GUIKIT_META_COLOR(MetaTextFillColorAction, SetTextFillColor)
GUIKIT_META_COLOR(MetaTextLineColorAction, SetTextLineColor)

GUIKIT_META_CLONE(MetaTextColorAction)
void MetaTextColorAction::Execute(OutputDevice* p) const
{
    // Text colour has no switched off state and no flag, which is why this class is written out
    // instead of using GUIKIT_META_COLOR.
    p->SetTextColor(maColor);
}
bool MetaTextColorAction::IsEqual(const MetaAction& r) const
{
    auto o = same<MetaTextColorAction>(r, GetType());
    return o && maColor == o->maColor;
}

GUIKIT_META_CLONE(MetaTextAlignAction)
void MetaTextAlignAction::Execute(OutputDevice* p) const
{
    // Sets device state for the text actions that follow, so it has to stay ahead of them in the
    // metafile.
    p->SetTextAlign(meAlign);
}
bool MetaTextAlignAction::IsEqual(const MetaAction& r) const
{
    auto o = same<MetaTextAlignAction>(r, GetType());
    return o && meAlign == o->meAlign;
}

GUIKIT_META_CLONE(MetaMapModeAction)
void MetaMapModeAction::Execute(OutputDevice* p) const
{
    p->SetMapMode(maMapMode);
}
void MetaMapModeAction::Scale(double fx, double fy)
{
    // The origin is read into a local copy, scaled and written back, as changing the copy alone
    // would not reach the map mode. Nothing else in the map mode is altered, so its unit stays the
    // same.
    Point aOrg = maMapMode.GetOrigin();
    scalePoint(aOrg, fx, fy);
    maMapMode.SetOrigin(aOrg);
}
bool MetaMapModeAction::IsEqual(const MetaAction& r) const
{
    auto o = same<MetaMapModeAction>(r, GetType());
    return o && maMapMode == o->maMapMode;
}

GUIKIT_META_CLONE(MetaFontAction)
void MetaFontAction::Execute(OutputDevice* p) const
{
    p->SetFont(maFont);
}
void MetaFontAction::Scale(double fx, double fy)
{
    // Both measures keep their sign, so a mirrored drawing does not turn the font size negative:
    // height 12 with fy = -1.5 gives 18. A width of 0 stays 0 with any factor.
    maFont.SetSize(
        Size(scaled(maFont.GetWidth(), std::fabs(fx)), scaled(maFont.GetHeight(), std::fabs(fy))));
}
bool MetaFontAction::IsEqual(const MetaAction& r) const
{
    auto o = same<MetaFontAction>(r, GetType());
    return o && maFont == o->maFont;
}

GUIKIT_META_CLONE(MetaPushAction)
void MetaPushAction::Execute(OutputDevice* p) const
{
    // The flags say which parts of the device state to save. Push and Pop actions must stay paired
    // and in order when a metafile is edited, or later actions run with the wrong state.
    p->Push(mnFlags);
}
bool MetaPushAction::IsEqual(const MetaAction& r) const
{
    auto o = same<MetaPushAction>(r, GetType());
    return o && mnFlags == o->mnFlags;
}

GUIKIT_META_CLONE(MetaPopAction)
void MetaPopAction::Execute(OutputDevice* p) const
{
    p->Pop();
}
bool MetaPopAction::IsEqual(const MetaAction& r) const
{
    // A pop carries no values of its own, so the same type is enough and no cast is needed.
    return r.GetType() == GetType();
}

GUIKIT_META_CLONE(MetaRasterOpAction)
void MetaRasterOpAction::Execute(OutputDevice* p) const
{
    // Holds for the drawing actions that come after it, so its place in the sequence is part of
    // its meaning.
    p->SetRasterOp(meRasterOp);
}
bool MetaRasterOpAction::IsEqual(const MetaAction& r) const
{
    auto o = same<MetaRasterOpAction>(r, GetType());
    return o && meRasterOp == o->meRasterOp;
}

GUIKIT_META_CLONE(MetaRefPointAction)
void MetaRefPointAction::Execute(OutputDevice* p) const
{
    // As with the clip region, a cleared flag means that the reference point is taken away and not
    // that it lies at (0,0).
    if (mbSet)
        p->SetRefPoint(maRefPoint);
    else
        p->SetRefPoint();
}
bool MetaRefPointAction::IsEqual(const MetaAction& r) const
{
    auto o = same<MetaRefPointAction>(r, GetType());
    // The flag is compared along with the point, so a set point of (0,0) and no point at all are
    // told apart.
    return o && maRefPoint == o->maRefPoint && mbSet == o->mbSet;
}

GUIKIT_META_CLONE(MetaCommentAction)
void MetaCommentAction::Execute(OutputDevice* p) const
{
    // Comments draw nothing, but a recording device keeps them.
    if (maComment == ANTIALIASING_COMMENT)
    {
        // The comment's value is cut to 16 bits, so values up to 65535 arrive unchanged while
        // 65537 would arrive as 1. This is the one comment that changes the device's state.
        p->SetAntialiasing(static_cast<sal_uInt16>(mnValue));
        return; // the device records it itself
    }
    // A device that is not recording returns null and the comment is passed over. Without this
    // step replaying one metafile into another would lose its comments, as nothing else here tells
    // the device about them.
    if (GDIMetaFile* pMtf = p->GetConnectMetaFile())
        pMtf->ImplRecord(*this);
}
bool MetaCommentAction::IsEqual(const MetaAction& r) const
{
    auto o = same<MetaCommentAction>(r, GetType());
    // The name, the value and the attached data all have to match, so comments with the same name
    // but other data are different actions.
    return o && maComment == o->maComment && mnValue == o->mnValue && maData == o->maData;
}
