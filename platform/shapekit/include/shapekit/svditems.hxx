// Shadow and text-frame attributes of drawing objects (which-ids 1047-1160).

#pragma once

#include <shapekit/baseitems.hxx>
#include <shapekit/itemids.hxx>

// Gives shadow, text-frame, corner, measure and writing-mode attributes an item class each, so
// that code can set and read them by type under their which ids. A constructor hands the which id
// and a starting value to a base item, which keeps the value; the classes add no data of their
// own. The adjust and fit items store their enum as a plain number and cast it back in GetValue,
// so the numbers of the enumerators must stay as they are wherever stored values are read again.
enum QdrTextVertAdjust : sal_uInt16
{
    QDRTEXTVERTADJUST_TOP = 0,
    QDRTEXTVERTADJUST_CENTER = 1,
    QDRTEXTVERTADJUST_BOTTOM = 2,
    QDRTEXTVERTADJUST_BLOCK = 3
};

enum QdrTextHorzAdjust : sal_uInt16
{
    QDRTEXTHORZADJUST_LEFT = 0,
    QDRTEXTHORZADJUST_CENTER = 1,
    QDRTEXTHORZADJUST_RIGHT = 2,
    QDRTEXTHORZADJUST_BLOCK = 3
};

// The enumerators run from 0 to 3 without a gap, and QdrTextFitToSizeTypeItem reports four values.
// Adding one here means raising that count as well.
enum QdrFitToSizeType : sal_uInt16
{
    QDRTEXTFIT_NONE = 0,
    QDRTEXTFIT_PROPORTIONAL = 1,
    QDRTEXTFIT_ALLLINES = 2,
    QDRTEXTFIT_RESIZEATTR = 3
};

// ------------------------------------------------------------------------------- shadow

class QdrShadowItem : public QdrYesNoItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QdrShadowItem(bool shadow = false) : QdrYesNoItem(QDRATTR_SHADOW, shadow) {}
    // A copy made through a QfxPoolItem pointer has to keep the item's class, so each item here
    // overrides Clone. A new item class without its own override would inherit its parent's.
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

class QdrShadowColorItem : public XColorItem
{
public:
    TYPEINFO_OVERRIDE();
    // The name comes before the colour, so a caller who only wants another colour still has to
    // pass a name.
    explicit QdrShadowColorItem(const rtl::OUString& name = rtl::OUString(),
                                const Color& color = Color(COL_GRAY))
        : XColorItem(QDRATTR_SHADOWCOLOR, name, color)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

class QdrShadowXDistItem : public QdrMetricItem
{
public:
    TYPEINFO_OVERRIDE();
    // The distance is signed, so a shadow can be offset either way along the axis. The two axes
    // are separate items: a diagonal offset of 200 by 300 takes one item of each.
    explicit QdrShadowXDistItem(sal_Int32 dist = 0) : QdrMetricItem(QDRATTR_SHADOWXDIST, dist) {}
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

class QdrShadowYDistItem : public QdrMetricItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QdrShadowYDistItem(sal_Int32 dist = 0) : QdrMetricItem(QDRATTR_SHADOWYDIST, dist) {}
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

class QdrShadowTransparenceItem : public QdrPercentItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QdrShadowTransparenceItem(sal_uInt16 percent = 0)
        : QdrPercentItem(QDRATTR_SHADOWTRANSPARENCE, percent)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

// --------------------------------------------------------------------------- text frame

class QdrTextMinFrameHeightItem : public QdrMetricItem
{
public:
    TYPEINFO_OVERRIDE();
    // A minimum of 0 restricts nothing when read literally. The maximum items need a special
    // reading of 0 instead, since a literal limit of 0 would leave the frame no room.
    explicit QdrTextMinFrameHeightItem(sal_Int32 height = 0)
        : QdrMetricItem(QDRATTR_TEXT_MINFRAMEHEIGHT, height)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

class QdrTextMaxFrameHeightItem : public QdrMetricItem
{
public:
    TYPEINFO_OVERRIDE();
    /** 0: no limit. */
    explicit QdrTextMaxFrameHeightItem(sal_Int32 height = 0)
        : QdrMetricItem(QDRATTR_TEXT_MAXFRAMEHEIGHT, height)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

class QdrTextMinFrameWidthItem : public QdrMetricItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QdrTextMinFrameWidthItem(sal_Int32 width = 0)
        : QdrMetricItem(QDRATTR_TEXT_MINFRAMEWIDTH, width)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

class QdrTextMaxFrameWidthItem : public QdrMetricItem
{
public:
    TYPEINFO_OVERRIDE();
    /** 0: no limit. */
    explicit QdrTextMaxFrameWidthItem(sal_Int32 width = 0)
        : QdrMetricItem(QDRATTR_TEXT_MAXFRAMEWIDTH, width)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

class QdrTextAutoGrowHeightItem : public QdrYesNoItem
{
public:
    TYPEINFO_OVERRIDE();
    // Starts at true while the width item starts at false, so the two defaults together let a
    // frame grow in height and keep its width.
    explicit QdrTextAutoGrowHeightItem(bool grow = true)
        : QdrYesNoItem(QDRATTR_TEXT_AUTOGROWHEIGHT, grow)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

class QdrTextAutoGrowWidthItem : public QdrYesNoItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QdrTextAutoGrowWidthItem(bool grow = false)
        : QdrYesNoItem(QDRATTR_TEXT_AUTOGROWWIDTH, grow)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

class QdrTextFitToSizeTypeItem : public QfxEnumItem
{
public:
    TYPEINFO_OVERRIDE();
    // The which id is a parameter only here and in the writing mode item, so the same class can
    // carry the value under another id. Whoever passes one must also look the item up under it.
    explicit QdrTextFitToSizeTypeItem(QdrFitToSizeType fit = QDRTEXTFIT_NONE,
                                      sal_uInt16 which = QDRATTR_TEXT_FITTOSIZE)
        : QfxEnumItem(which, fit)
    {
    }

    // Hides the base's GetValue and casts its number without checking the range: a stored 2 comes
    // back as QDRTEXTFIT_ALLLINES. Called through a QfxEnumItem, GetValue gives the base's own
    // result.
    QdrFitToSizeType GetValue() const { return QdrFitToSizeType(QfxEnumItem::GetValue()); }
    sal_uInt16 GetValueCount() const override { return 4; }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

class QdrTextLeftDistItem : public QdrMetricItem
{
public:
    TYPEINFO_OVERRIDE();
    // Each side of the frame has its own item and which id, so an equal distance all round takes
    // four items, and changing one leaves the other three alone.
    explicit QdrTextLeftDistItem(sal_Int32 dist = 0) : QdrMetricItem(QDRATTR_TEXT_LEFTDIST, dist) {}
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

class QdrTextRightDistItem : public QdrMetricItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QdrTextRightDistItem(sal_Int32 dist = 0) : QdrMetricItem(QDRATTR_TEXT_RIGHTDIST, dist)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

class QdrTextUpperDistItem : public QdrMetricItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QdrTextUpperDistItem(sal_Int32 dist = 0) : QdrMetricItem(QDRATTR_TEXT_UPPERDIST, dist)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

class QdrTextLowerDistItem : public QdrMetricItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QdrTextLowerDistItem(sal_Int32 dist = 0) : QdrMetricItem(QDRATTR_TEXT_LOWERDIST, dist)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

class QdrTextVertAdjustItem : public QfxEnumItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QdrTextVertAdjustItem(QdrTextVertAdjust adjust = QDRTEXTVERTADJUST_TOP)
        : QfxEnumItem(QDRATTR_TEXT_VERTADJUST, adjust)
    {
    }

    QdrTextVertAdjust GetValue() const { return QdrTextVertAdjust(QfxEnumItem::GetValue()); }
    // Must match the enumerators of QdrTextVertAdjust, whose values 0 to 3 make four.
    sal_uInt16 GetValueCount() const override { return 4; }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

class QdrTextHorzAdjustItem : public QfxEnumItem
{
public:
    TYPEINFO_OVERRIDE();
    // Starts at QDRTEXTHORZADJUST_BLOCK, which is 3, whereas the vertical item starts at its value
    // 0. An item built without an argument therefore differs from one built for the number 0,
    // which means left.
    explicit QdrTextHorzAdjustItem(QdrTextHorzAdjust adjust = QDRTEXTHORZADJUST_BLOCK)
        : QfxEnumItem(QDRATTR_TEXT_HORZADJUST, adjust)
    {
    }

    QdrTextHorzAdjust GetValue() const { return QdrTextHorzAdjust(QfxEnumItem::GetValue()); }
    sal_uInt16 GetValueCount() const override { return 4; }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

/** The text follows the object's contour instead of its frame. */
class QdrTextContourFrameItem : public QdrYesNoItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QdrTextContourFrameItem(bool contour = false)
        : QdrYesNoItem(QDRATTR_TEXT_CONTOURFRAME, contour)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

class QdrTextWordWrapItem : public QdrYesNoItem
{
public:
    TYPEINFO_OVERRIDE();
    // Starts at true, so turning wrapping off takes an explicit false.
    explicit QdrTextWordWrapItem(bool wrap = true) : QdrYesNoItem(QDRATTR_TEXT_WORDWRAP, wrap) {}
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

/** Corner radius of rectangles. */
class QdrEckenradiusItem : public QdrMetricItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QdrEckenradiusItem(sal_Int32 radius = 0) : QdrMetricItem(QDRATTR_ECKENRADIUS, radius)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

class QdrMeasureShowUnitItem : public QdrYesNoItem
{
public:
    TYPEINFO_OVERRIDE();
    // Holds only the yes or no; the unit itself is a separate item, QdrMeasureUnitItem, and
    // setting one does not change the other.
    explicit QdrMeasureShowUnitItem(bool show = false) : QdrYesNoItem(QDRATTR_MEASURESHOWUNIT, show)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

/** The unit a measure line shows its length in (a FieldUnit); FUNIT_NONE, or a unit that is no
    length, leaves it to the model's. */
class QdrMeasureUnitItem : public QfxUInt16Item
{
public:
    TYPEINFO_OVERRIDE();
    // The unit is kept as a bare number, and unlike the adjust items this class adds no typed
    // GetValue, so a reader has to cast the result back to a FieldUnit.
    explicit QdrMeasureUnitItem(sal_uInt16 unit = 0) : QfxUInt16Item(QDRATTR_MEASUREUNIT, unit) {}
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

/** Writing mode of a text object: 0 left to right, 2 top to bottom. */
class QvxWritingModeItem : public QfxUInt16Item
{
public:
    TYPEINFO_OVERRIDE();
    // The mode is a number and not a flag: top to bottom is 2, so test for that value instead of
    // for 1 or for anything but 0.
    explicit QvxWritingModeItem(sal_uInt16 mode = 0, sal_uInt16 which = QDRATTR_TEXTDIRECTION)
        : QfxUInt16Item(which, mode)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};
