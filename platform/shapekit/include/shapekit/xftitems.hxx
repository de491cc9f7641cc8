// Fontwork attributes of drawing objects (which-ids 1034-1045): text set along the outline of
// its object, letter by letter, instead of in the object's frame.

#pragma once

#include <shapekit/baseitems.hxx>

#include <itemstore/items.hxx>

inline constexpr sal_uInt16 XATTR_FORMTXTSTYLE = 1034;
inline constexpr sal_uInt16 XATTR_FORMTXTADJUST = 1035;
inline constexpr sal_uInt16 XATTR_FORMTXTDISTANCE = 1036;
inline constexpr sal_uInt16 XATTR_FORMTXTSTART = 1037;
inline constexpr sal_uInt16 XATTR_FORMTXTMIRROR = 1038;
inline constexpr sal_uInt16 XATTR_FORMTXTOUTLINE = 1039;
inline constexpr sal_uInt16 XATTR_FORMTXTSHADOW = 1040;
inline constexpr sal_uInt16 XATTR_FORMTXTSHDWCOLOR = 1041;
inline constexpr sal_uInt16 XATTR_FORMTXTSHDWXVAL = 1042;
inline constexpr sal_uInt16 XATTR_FORMTXTSHDWYVAL = 1043;
inline constexpr sal_uInt16 XATTR_FORMTXTSTDFORM = 1044;
inline constexpr sal_uInt16 XATTR_FORMTXTHIDEFORM = 1045;
inline constexpr sal_uInt16 XATTR_FORMTXT_FIRST = XATTR_FORMTXTSTYLE;
inline constexpr sal_uInt16 XATTR_FORMTXT_LAST = XATTR_FORMTXTHIDEFORM;
/** The commands that carry the attributes, in the same order (FontWorkTextStyle ...). */
inline constexpr sal_uInt16 SID_FORMTEXT_FIRST = 10257;
inline constexpr sal_uInt16 SID_FORMTEXT_LAST = 10268;

/** How each letter stands on the outline. */
enum XFormTextStyle : sal_uInt16
{
    XFT_ROTATE = 0,  // turned with the outline
    XFT_UPRIGHT = 1, // upright, only moved along
    XFT_SLANTX = 2,  // slanted horizontally with the outline
    XFT_SLANTY = 3,  // slanted vertically with the outline
    XFT_NONE = 4     // no fontwork: the text sits in the frame
};

/** Where the text runs on the outline. */
enum XFormTextAdjust : sal_uInt16
{
    XFT_LEFT = 0,
    XFT_RIGHT = 1,
    XFT_AUTOSIZE = 2, // scaled to fill the whole outline
    XFT_CENTER = 3
};

enum XFormTextShadow : sal_uInt16
{
    XFTSHADOW_NONE = 0,
    XFTSHADOW_NORMAL = 1, // offset by the x and y values (1/100 mm)
    XFTSHADOW_SLANT = 2   // slanted by the x value (1/10 degree), scaled by the y value (%)
};

/** The outlines the fontwork dialog can give a text object. */
enum XFormTextStdForm : sal_uInt16
{
    XFTFORM_NONE = 0,
    XFTFORM_TOPCIRC = 1, // upper half of the ellipse
    XFTFORM_BOTCIRC = 2, // lower half
    XFTFORM_CIRCLE = 3,  // the whole ellipse, from the left round over the top
    XFTFORM_LINE = 4,    // the middle line
    XFTFORM_TOPARC = 5,  // a flat arc over the top
    XFTFORM_WAVE = 6,    // one wave across
    XFTFORM_COUNT = 7
};

class XFormTextStyleItem : public QfxEnumItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit XFormTextStyleItem(XFormTextStyle eStyle = XFT_NONE)
        : QfxEnumItem(XATTR_FORMTXTSTYLE, eStyle)
    {
    }
    XFormTextStyle GetValue() const { return XFormTextStyle(QfxEnumItem::GetValue()); }
    sal_uInt16 GetValueCount() const override { return 5; }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

class XFormTextAdjustItem : public QfxEnumItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit XFormTextAdjustItem(XFormTextAdjust eAdjust = XFT_CENTER)
        : QfxEnumItem(XATTR_FORMTXTADJUST, eAdjust)
    {
    }
    XFormTextAdjust GetValue() const { return XFormTextAdjust(QfxEnumItem::GetValue()); }
    sal_uInt16 GetValueCount() const override { return 4; }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

/** How far the letters stand off the outline (1/100 mm; negative: below it). */
class XFormTextDistanceItem : public QdrMetricItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit XFormTextDistanceItem(sal_Int32 nDist = 0)
        : QdrMetricItem(XATTR_FORMTXTDISTANCE, nDist)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

/** Where on the outline a left or right adjusted text starts (1/100 mm from its end). */
class XFormTextStartItem : public QdrMetricItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit XFormTextStartItem(sal_Int32 nStart = 0) : QdrMetricItem(XATTR_FORMTXTSTART, nStart) {}
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

/** The text runs the other way round, on the other side of the outline. */
class XFormTextMirrorItem : public QdrYesNoItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit XFormTextMirrorItem(bool bMirror = false) : QdrYesNoItem(XATTR_FORMTXTMIRROR, bMirror)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

/** The letters drawn as outlines. */
class XFormTextOutlineItem : public QdrYesNoItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit XFormTextOutlineItem(bool bOutline = false)
        : QdrYesNoItem(XATTR_FORMTXTOUTLINE, bOutline)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

class XFormTextShadowItem : public QfxEnumItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit XFormTextShadowItem(XFormTextShadow eShadow = XFTSHADOW_NONE)
        : QfxEnumItem(XATTR_FORMTXTSHADOW, eShadow)
    {
    }
    XFormTextShadow GetValue() const { return XFormTextShadow(QfxEnumItem::GetValue()); }
    sal_uInt16 GetValueCount() const override { return 3; }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

class XFormTextShadowColorItem : public XColorItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit XFormTextShadowColorItem(const rtl::OUString& rName = rtl::OUString(),
                                      const Color& rColor = Color(COL_GRAY))
        : XColorItem(XATTR_FORMTXTSHDWCOLOR, rName, rColor)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

class XFormTextShadowXValItem : public QdrMetricItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit XFormTextShadowXValItem(sal_Int32 nVal = 100)
        : QdrMetricItem(XATTR_FORMTXTSHDWXVAL, nVal)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

class XFormTextShadowYValItem : public QdrMetricItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit XFormTextShadowYValItem(sal_Int32 nVal = 100)
        : QdrMetricItem(XATTR_FORMTXTSHDWYVAL, nVal)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

/** Not an attribute of the object: the dialog's request to give it one of the standard
    outlines. */
class XFormTextStdFormItem : public QfxEnumItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit XFormTextStdFormItem(XFormTextStdForm eForm = XFTFORM_NONE)
        : QfxEnumItem(XATTR_FORMTXTSTDFORM, eForm)
    {
    }
    XFormTextStdForm GetValue() const { return XFormTextStdForm(QfxEnumItem::GetValue()); }
    sal_uInt16 GetValueCount() const override { return XFTFORM_COUNT; }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

/** The outline itself is not drawn, only the text on it. */
class XFormTextHideFormItem : public QdrYesNoItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit XFormTextHideFormItem(bool bHide = false) : QdrYesNoItem(XATTR_FORMTXTHIDEFORM, bHide)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

/** The fontwork attributes' which-id of a fontwork command's slot, or 0. */
sal_uInt16 XFormTextWhichOfSlot(sal_uInt16 nSlot);
