// Line and fill attributes whose value is a named table entry of the model: dashes, line ends,
// gradients, hatches and fill bitmaps. Member 16 is the name; members 0 and 1 the whole value
// as its component-model struct; the numbered members address its parts one by one.

#pragma once

#include <basetools/color.hxx>
#include <basetools/poly.hxx>
#include <guikit/bitmap.hxx>
#include <shapekit/baseitems.hxx>
#include <shapekit/itemids.hxx>

// Pairs a table entry's name with a full copy of its value, so that an item can be used without
// looking the name up. Plain structs describe a dash, gradient or hatch; items derived from
// NameOrIndex hold one of them, or a polygon or bitmap, next to the name the base keeps. Typed
// getters and setters serve C++ callers, while QueryValue and PutValue exchange the same data as
// an Any, with a member id choosing the whole or a part. Line start and line end share one base,
// and the transparency gradient builds on the fill gradient.
enum XDashStyle : sal_uInt16
{
    XDASH_RECT = 0,
    XDASH_ROUND = 1,
    XDASH_RECTRELATIVE = 2,
    XDASH_ROUNDRELATIVE = 3
};

/** Dots and dashes with their lengths and the distance between them (1/100 mm). */
struct XDash
{
    XDashStyle eStyle = XDASH_RECT;
    sal_uInt16 nDots = 1;
    // Lengths of 20 are 0.2 mm, so the default is one dot and one dash of equal length, 0.2 mm
    // apart.
    sal_uInt32 nDotLen = 20;
    sal_uInt16 nDashes = 1;
    sal_uInt32 nDashLen = 20;
    sal_uInt32 nDistance = 20;
    // Compares field by field, so a field added to the struct takes part without further code.
    bool operator==(const XDash&) const = default;
};

enum XGradientStyle : sal_uInt16
{
    XGRAD_LINEAR = 0,
    XGRAD_AXIAL = 1,
    XGRAD_RADIAL = 2,
    XGRAD_ELLIPTICAL = 3,
    XGRAD_SQUARE = 4,
    XGRAD_RECT = 5
};

/** Angle in 1/10 degree; border, centre and intensities in percent; 0 steps: as fine as the
    device can. */
struct XGradient
{
    XGradientStyle eStyle = XGRAD_LINEAR;
    Color aStartColor = Color(COL_BLACK);
    Color aEndColor = Color(COL_WHITE);
    // 450 stands for 45 degrees; the type is unsigned, so a negative angle has to be brought into
    // range first, -450 becoming 3150.
    sal_uInt16 nAngle = 0;
    sal_uInt16 nBorder = 0;
    sal_uInt16 nOfsX = 50;
    sal_uInt16 nOfsY = 50;
    sal_uInt16 nIntensStart = 100;
    sal_uInt16 nIntensEnd = 100;
    // Second in a chain: XGradientStepCountItem, when not 0, sets the bands; when it is 0 this
    // count applies, and 0 here leaves the choice to the device.
    sal_uInt16 nStepCount = 0;
    bool operator==(const XGradient&) const = default;
};

enum XHatchStyle : sal_uInt16
{
    XHATCH_SINGLE = 0,
    XHATCH_DOUBLE = 1,
    XHATCH_TRIPLE = 2
};

/** Hatch lines of a colour, their distance (1/100 mm) and angle (1/10 degree). */
struct XHatch
{
    XHatchStyle eStyle = XHATCH_SINGLE;
    Color aColor = Color(COL_BLACK);
    sal_Int32 nDistance = 20;
    // Signed, unlike the angle of XGradient; 450 is again 45 degrees.
    sal_Int32 nAngle = 0;
    bool operator==(const XHatch&) const = default;
};

class XLineDashItem : public NameOrIndex
{
public:
    TYPEINFO_OVERRIDE();
    // Ids 2 to 7 follow the order of XDash's fields. A further part must keep clear of 16, which
    // is the name.
    enum : sal_uInt8
    {
        MID_LINEDASH = 1,
        MID_LINEDASH_STYLE = 2,
        MID_LINEDASH_DOTS = 3,
        MID_LINEDASH_DOTLEN = 4,
        MID_LINEDASH_DASHES = 5,
        MID_LINEDASH_DASHLEN = 6,
        MID_LINEDASH_DISTANCE = 7
    };
    explicit XLineDashItem(const rtl::OUString& name = rtl::OUString(), const XDash& dash = XDash())
        : NameOrIndex(XATTR_LINEDASH, name), maDash(dash)
    {
    }

    // Refers into the item: the reference lasts no longer than the item and shows what a later
    // SetDashValue stores.
    const XDash& GetDashValue() const { return maDash; }
    // Replaces the pattern alone and keeps the name, so a caller that stores a different pattern
    // has to see to the name as well.
    void SetDashValue(const XDash& dash) { maDash = dash; }

    bool operator==(const QfxPoolItem& r) const override;
    bool QueryValue(com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) const override;
    bool PutValue(const com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;

private:
    XDash maDash;
};

/** A line end: its outline as polygons (bezier control points flagged). */
class XLineEndBaseItem : public NameOrIndex
{
public:
    TYPEINFO_OVERRIDE();
    // The which-id comes from the derived class; XLineStartItem and XLineEndItem differ in just
    // that and their Clone, while polygon, comparison and conversion are shared here.
    XLineEndBaseItem(sal_uInt16 which, const rtl::OUString& name, const PolyPolygon& poly)
        : NameOrIndex(which, name), maPolyPolygon(poly)
    {
    }

    const PolyPolygon& GetLineEndValue() const { return maPolyPolygon; }
    void SetLineEndValue(const PolyPolygon& poly) { maPolyPolygon = poly; }

    bool operator==(const QfxPoolItem& r) const override;
    bool QueryValue(com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) const override;
    bool PutValue(const com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) override;

private:
    PolyPolygon maPolyPolygon;
};

class XLineStartItem : public XLineEndBaseItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit XLineStartItem(const rtl::OUString& name = rtl::OUString(),
                            const PolyPolygon& poly = PolyPolygon())
        : XLineEndBaseItem(XATTR_LINESTART, name, poly)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

class XLineEndItem : public XLineEndBaseItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit XLineEndItem(const rtl::OUString& name = rtl::OUString(),
                          const PolyPolygon& poly = PolyPolygon())
        : XLineEndBaseItem(XATTR_LINEEND, name, poly)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

class XFillGradientItem : public NameOrIndex
{
public:
    TYPEINFO_OVERRIDE();
    // Ids 2 to 11 follow the order of XGradient's fields; XFillFloatTransparenceItem inherits
    // them.
    enum : sal_uInt8
    {
        MID_FILLGRADIENT = 1,
        MID_GRADIENT_STYLE = 2,
        MID_GRADIENT_STARTCOLOR = 3,
        MID_GRADIENT_ENDCOLOR = 4,
        MID_GRADIENT_ANGLE = 5,
        MID_GRADIENT_BORDER = 6,
        MID_GRADIENT_XOFFSET = 7,
        MID_GRADIENT_YOFFSET = 8,
        MID_GRADIENT_STARTINTENSITY = 9,
        MID_GRADIENT_ENDINTENSITY = 10,
        MID_GRADIENT_STEPCOUNT = 11
    };
    // The which-id is a parameter so that XFillFloatTransparenceItem can reuse the class under its
    // own id; other callers leave it at the default.
    explicit XFillGradientItem(const rtl::OUString& name = rtl::OUString(),
                               const XGradient& gradient = XGradient(),
                               sal_uInt16 which = XATTR_FILLGRADIENT)
        : NameOrIndex(which, name), maGradient(gradient)
    {
    }

    const XGradient& GetGradientValue() const { return maGradient; }
    void SetGradientValue(const XGradient& gradient) { maGradient = gradient; }

    bool operator==(const QfxPoolItem& r) const override;
    bool QueryValue(com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) const override;
    bool PutValue(const com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;

private:
    XGradient maGradient;
};

/** A gradient of transparency over the fill: grey levels, black opaque and white clear. Off
    (the default), the fill has none; putting a whole value switches it on. */
class XFillFloatTransparenceItem : public XFillGradientItem
{
public:
    TYPEINFO_OVERRIDE();
    // Passing a gradient does not switch it on: with two arguments the item holds the gradient but
    // IsEnabled is false.
    explicit XFillFloatTransparenceItem(const rtl::OUString& name = rtl::OUString(),
                                        const XGradient& gradient = XGradient(),
                                        bool enabled = false)
        : XFillGradientItem(name, gradient, XATTR_FILLFLOATTRANSPARENCE), mbEnabled(enabled)
    {
    }

    bool IsEnabled() const { return mbEnabled; }
    // Needed after the inherited SetGradientValue, which assigns the gradient and leaves this flag
    // as it was.
    void SetEnabled(bool enabled) { mbEnabled = enabled; }

    // Declared anew because the flag is private to this class and the gradient's own comparison
    // cannot see it. QueryValue is inherited, so the flag is read through IsEnabled.
    bool operator==(const QfxPoolItem& r) const override;
    bool PutValue(const com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;

private:
    bool mbEnabled;
};

class XFillHatchItem : public NameOrIndex
{
public:
    TYPEINFO_OVERRIDE();
    // Ids 2 to 5 follow the order of XHatch's fields.
    enum : sal_uInt8
    {
        MID_FILLHATCH = 1,
        MID_HATCH_STYLE = 2,
        MID_HATCH_COLOR = 3,
        MID_HATCH_DISTANCE = 4,
        MID_HATCH_ANGLE = 5
    };
    explicit XFillHatchItem(const rtl::OUString& name = rtl::OUString(),
                            const XHatch& hatch = XHatch())
        : NameOrIndex(XATTR_FILLHATCH, name), maHatch(hatch)
    {
    }

    const XHatch& GetHatchValue() const { return maHatch; }
    void SetHatchValue(const XHatch& hatch) { maHatch = hatch; }

    bool operator==(const QfxPoolItem& r) const override;
    bool QueryValue(com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) const override;
    bool PutValue(const com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;

private:
    XHatch maHatch;
};

/** A fill bitmap and the URL it came from. The bitmap itself has no component-model form here
    (no bitmap interface): member 8 reads void. */
class XFillBitmapItem : public NameOrIndex
{
public:
    TYPEINFO_OVERRIDE();
    enum : sal_uInt8
    {
        MID_BITMAP = 8,
        MID_GRAFURL = 32
    };
    // Takes no URL: it starts empty and is set through SetGraphicURL.
    explicit XFillBitmapItem(const rtl::OUString& name = rtl::OUString(),
                             const Bitmap& bitmap = Bitmap())
        : NameOrIndex(XATTR_FILLBITMAP, name), maBitmap(bitmap)
    {
    }

    const Bitmap& GetBitmapValue() const { return maBitmap; }
    // Leaves the URL untouched, just as SetGraphicURL leaves the bitmap. Whoever swaps the picture
    // has to set both, or the item pairs a new bitmap with the old link; the table's XFillBitmap
    // holds the two together.
    void SetBitmapValue(const Bitmap& bitmap) { maBitmap = bitmap; }
    const rtl::OUString& GetGraphicURL() const { return maURL; }
    void SetGraphicURL(const rtl::OUString& url) { maURL = url; }

    bool operator==(const QfxPoolItem& r) const override;
    bool QueryValue(com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) const override;
    bool PutValue(const com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;

private:
    Bitmap maBitmap;
    rtl::OUString maURL;
};
