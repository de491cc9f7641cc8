// How a fill is laid into its area (which-ids 1019-1031): a gradient's number of steps, and a
// bitmap's size, the point of the area it is placed at and the offsets of its tiles.

#pragma once

#include <shapekit/baseitems.hxx>
#include <shapekit/itemids.hxx>

/** A point of a rectangle: a corner, the middle of a side or the centre. */
enum RectPoint : sal_uInt16
{
    RP_LT = 0,
    RP_MT = 1,
    RP_RT = 2,
    RP_LM = 3,
    RP_MM = 4,
    RP_RM = 5,
    RP_LB = 6,
    RP_MB = 7,
    RP_RB = 8
};

/** A gradient's bands; 0 leaves them to the gradient (and that, to the device). */
class XGradientStepCountItem : public QfxUInt16Item
{
public:
    TYPEINFO_OVERRIDE();
    explicit XGradientStepCountItem(sal_uInt16 steps = 0)
        : QfxUInt16Item(XATTR_GRADIENTSTEPCOUNT, steps)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

/** Where a bitmap that is not stretched sits in the area; tiles start from there. */
class XFillBmpPosItem : public QfxEnumItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit XFillBmpPosItem(RectPoint point = RP_MM) : QfxEnumItem(XATTR_FILLBMP_POS, point) {}

    RectPoint GetValue() const { return RectPoint(QfxEnumItem::GetValue()); }
    sal_uInt16 GetValueCount() const override { return 9; }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

/** A fill bitmap's width and height: 0 keeps the bitmap's own; with logical size in 1/100 mm,
    without in percent of the area. */
class XFillBmpSizeXItem : public QdrMetricItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit XFillBmpSizeXItem(sal_Int32 size = 0) : QdrMetricItem(XATTR_FILLBMP_SIZEX, size) {}
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

class XFillBmpSizeYItem : public QdrMetricItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit XFillBmpSizeYItem(sal_Int32 size = 0) : QdrMetricItem(XATTR_FILLBMP_SIZEY, size) {}
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

class XFillBmpSizeLogItem : public QdrYesNoItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit XFillBmpSizeLogItem(bool logical = true) : QdrYesNoItem(XATTR_FILLBMP_SIZELOG, logical)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

/** Every other row of tiles moved right by this percent of a tile. */
class XFillBmpTileOffsetXItem : public QdrPercentItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit XFillBmpTileOffsetXItem(sal_uInt16 percent = 0)
        : QdrPercentItem(XATTR_FILLBMP_TILEOFFSETX, percent)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

/** Every other column of tiles moved down by this percent of a tile (when rows are not). */
class XFillBmpTileOffsetYItem : public QdrPercentItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit XFillBmpTileOffsetYItem(sal_uInt16 percent = 0)
        : QdrPercentItem(XATTR_FILLBMP_TILEOFFSETY, percent)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

/** All tiles moved from the position by this percent of a tile. */
class XFillBmpPosOffsetXItem : public QdrPercentItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit XFillBmpPosOffsetXItem(sal_uInt16 percent = 0)
        : QdrPercentItem(XATTR_FILLBMP_POSOFFSETX, percent)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

class XFillBmpPosOffsetYItem : public QdrPercentItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit XFillBmpPosOffsetYItem(sal_uInt16 percent = 0)
        : QdrPercentItem(XATTR_FILLBMP_POSOFFSETY, percent)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};
