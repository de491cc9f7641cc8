// Line and fill attributes of drawing objects (which-ids 1000-1032).

#pragma once

#include <shapekit/baseitems.hxx>
#include <shapekit/itemids.hxx>

// Binds each basic line and fill attribute of a drawing object to its which-id and default, one
// pool item class per attribute. The classes hold no data of their own: constructors hand the
// value to a base for enums, metrics, colours, percentages or yes/no flags, and the enum items add
// a typed getter and a value count. A full line or fill is therefore the sum of several items.
// Patterns such as a dash or a gradient travel in separate items, which the style merely selects.
enum XLineStyle : sal_uInt16
{
    XLINE_NONE = 0,
    XLINE_SOLID = 1,
    // Carries no pattern: the dots and dashes come from XLineDashItem.
    XLINE_DASH = 2
};

enum XFillStyle : sal_uInt16
{
    XFILL_NONE = 0,
    XFILL_SOLID = 1,
    XFILL_GRADIENT = 2,
    XFILL_HATCH = 3,
    // The picture is in XFillBitmapItem; switching the style changes neither it nor the gradient
    // or hatch, each being an item of its own.
    XFILL_BITMAP = 4
};

class XLineStyleItem : public QfxEnumItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit XLineStyleItem(XLineStyle style = XLINE_SOLID) : QfxEnumItem(XATTR_LINESTYLE, style) {}

    // Hides the base's getter instead of overriding it, so a call through a QfxEnumItem reference
    // yields the base's type, not XLineStyle.
    XLineStyle GetValue() const { return XLineStyle(QfxEnumItem::GetValue()); }
    // One more than the highest enumerator, XLINE_DASH = 2, as values run from 0 without gaps; a
    // new style must raise it.
    sal_uInt16 GetValueCount() const override { return 3; }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

class XLineWidthItem : public QdrMetricItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit XLineWidthItem(sal_Int32 width = 0) : QdrMetricItem(XATTR_LINEWIDTH, width) {}
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

class XLineColorItem : public XColorItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit XLineColorItem(const rtl::OUString& name = rtl::OUString(),
                            const Color& color = Color(COL_BLACK))
        : XColorItem(XATTR_LINECOLOR, name, color)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

class XLineStartWidthItem : public QdrMetricItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit XLineStartWidthItem(sal_Int32 width = 200) : QdrMetricItem(XATTR_LINESTARTWIDTH, width)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

class XLineEndWidthItem : public QdrMetricItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit XLineEndWidthItem(sal_Int32 width = 200) : QdrMetricItem(XATTR_LINEENDWIDTH, width) {}
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

class XLineStartCenterItem : public QdrYesNoItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit XLineStartCenterItem(bool centered = false)
        : QdrYesNoItem(XATTR_LINESTARTCENTER, centered)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

class XLineEndCenterItem : public QdrYesNoItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit XLineEndCenterItem(bool centered = false) : QdrYesNoItem(XATTR_LINEENDCENTER, centered)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

class XLineTransparenceItem : public QdrPercentItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit XLineTransparenceItem(sal_uInt16 percent = 0)
        : QdrPercentItem(XATTR_LINETRANSPARENCE, percent)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

class XFillStyleItem : public QfxEnumItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit XFillStyleItem(XFillStyle style = XFILL_SOLID) : QfxEnumItem(XATTR_FILLSTYLE, style) {}

    XFillStyle GetValue() const { return XFillStyle(QfxEnumItem::GetValue()); }
    sal_uInt16 GetValueCount() const override { return 5; }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

class XFillColorItem : public XColorItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit XFillColorItem(const rtl::OUString& name = rtl::OUString(),
                            const Color& color = Color(COL_WHITE))
        : XColorItem(XATTR_FILLCOLOR, name, color)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

class XFillTransparenceItem : public QdrPercentItem
{
public:
    TYPEINFO_OVERRIDE();
    // One percentage for the whole fill; a transparency that changes over the area is the gradient
    // in XFillFloatTransparenceItem.
    explicit XFillTransparenceItem(sal_uInt16 percent = 0)
        : QdrPercentItem(XATTR_FILLTRANSPARENCE, percent)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

class XFillBmpTileItem : public QdrYesNoItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit XFillBmpTileItem(bool tile = true) : QdrYesNoItem(XATTR_FILLBMP_TILE, tile) {}
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

class XFillBmpStretchItem : public QdrYesNoItem
{
public:
    TYPEINFO_OVERRIDE();
    // True by default, as in XFillBmpTileItem; the two are separate items, so setting one does not
    // clear the other. XFillBmpPosItem speaks of a bitmap that is not stretched, so this has to be
    // off for a position to count.
    explicit XFillBmpStretchItem(bool stretch = true) : QdrYesNoItem(XATTR_FILLBMP_STRETCH, stretch)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

class XFillBackgroundItem : public QdrYesNoItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit XFillBackgroundItem(bool background = false)
        : QdrYesNoItem(XATTR_FILLBACKGROUND, background)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};
