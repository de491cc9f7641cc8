// Shadow and text-frame attribute items of drawing objects.
#include <shapekit/svditems.hxx>

// The shadow and text-frame attributes add no behaviour to their value kinds but a type of their
// own.

TYPEINIT1(QdrShadowItem, QdrYesNoItem);
// The second argument names the direct base for the run-time type information, so a type test for
// XColorItem also accepts this item. It has to agree with the base in the class declaration.
TYPEINIT1(QdrShadowColorItem, XColorItem);
TYPEINIT1(QdrShadowXDistItem, QdrMetricItem);
TYPEINIT1(QdrShadowYDistItem, QdrMetricItem);
TYPEINIT1(QdrShadowTransparenceItem, QdrPercentItem);
// Minimum and maximum are types of their own for height and for width, so a type test can tell the
// four apart although they all hold a metric value.
TYPEINIT1(QdrTextMinFrameHeightItem, QdrMetricItem);
TYPEINIT1(QdrTextMaxFrameHeightItem, QdrMetricItem);
TYPEINIT1(QdrTextMinFrameWidthItem, QdrMetricItem);
TYPEINIT1(QdrTextMaxFrameWidthItem, QdrMetricItem);
TYPEINIT1(QdrTextAutoGrowHeightItem, QdrYesNoItem);
TYPEINIT1(QdrTextAutoGrowWidthItem, QdrYesNoItem);
// The enum kind holds a bare number and the item's type says which enum it belongs to: a 1 here
// and a 1 in QdrTextVertAdjustItem are different settings.
TYPEINIT1(QdrTextFitToSizeTypeItem, QfxEnumItem);
TYPEINIT1(QdrTextLeftDistItem, QdrMetricItem);
TYPEINIT1(QdrTextRightDistItem, QdrMetricItem);
TYPEINIT1(QdrTextUpperDistItem, QdrMetricItem);
TYPEINIT1(QdrTextLowerDistItem, QdrMetricItem);
TYPEINIT1(QdrTextVertAdjustItem, QfxEnumItem);
TYPEINIT1(QdrTextHorzAdjustItem, QfxEnumItem);
TYPEINIT1(QdrTextContourFrameItem, QdrYesNoItem);
TYPEINIT1(QdrTextWordWrapItem, QdrYesNoItem);
TYPEINIT1(QdrEckenradiusItem, QdrMetricItem);
TYPEINIT1(QdrMeasureShowUnitItem, QdrYesNoItem);
// These two rest on the 16-bit number kind rather than the enum kind, so code that reads them
// through their base has to cast to QfxUInt16Item.
TYPEINIT1(QvxWritingModeItem, QfxUInt16Item);
TYPEINIT1(QdrMeasureUnitItem, QfxUInt16Item);

// The copy constructor takes the value and the base parts along, and the result is a new heap
// object that the caller owns. The pool argument is unnamed because the copy does not depend on
// it.
QfxPoolItem* QdrShadowItem::Clone(QfxItemPool*) const
{
    return new QdrShadowItem(*this);
}
// A Clone inherited from XColorItem could not know this class, so without this override a copy
// made through a base pointer would lose the type that marks it as a shadow colour.
QfxPoolItem* QdrShadowColorItem::Clone(QfxItemPool*) const
{
    return new QdrShadowColorItem(*this);
}
QfxPoolItem* QdrShadowXDistItem::Clone(QfxItemPool*) const
{
    return new QdrShadowXDistItem(*this);
}
QfxPoolItem* QdrShadowYDistItem::Clone(QfxItemPool*) const
{
    return new QdrShadowYDistItem(*this);
}
QfxPoolItem* QdrShadowTransparenceItem::Clone(QfxItemPool*) const
{
    return new QdrShadowTransparenceItem(*this);
}
QfxPoolItem* QdrTextMinFrameHeightItem::Clone(QfxItemPool*) const
{
    return new QdrTextMinFrameHeightItem(*this);
}
QfxPoolItem* QdrTextMaxFrameHeightItem::Clone(QfxItemPool*) const
{
    return new QdrTextMaxFrameHeightItem(*this);
}
QfxPoolItem* QdrTextMinFrameWidthItem::Clone(QfxItemPool*) const
{
    return new QdrTextMinFrameWidthItem(*this);
}
QfxPoolItem* QdrTextMaxFrameWidthItem::Clone(QfxItemPool*) const
{
    return new QdrTextMaxFrameWidthItem(*this);
}
QfxPoolItem* QdrTextAutoGrowHeightItem::Clone(QfxItemPool*) const
{
    return new QdrTextAutoGrowHeightItem(*this);
}
QfxPoolItem* QdrTextAutoGrowWidthItem::Clone(QfxItemPool*) const
{
    return new QdrTextAutoGrowWidthItem(*this);
}
QfxPoolItem* QdrTextFitToSizeTypeItem::Clone(QfxItemPool*) const
{
    return new QdrTextFitToSizeTypeItem(*this);
}
QfxPoolItem* QdrTextLeftDistItem::Clone(QfxItemPool*) const
{
    return new QdrTextLeftDistItem(*this);
}
QfxPoolItem* QdrTextRightDistItem::Clone(QfxItemPool*) const
{
    return new QdrTextRightDistItem(*this);
}
QfxPoolItem* QdrTextUpperDistItem::Clone(QfxItemPool*) const
{
    return new QdrTextUpperDistItem(*this);
}
QfxPoolItem* QdrTextLowerDistItem::Clone(QfxItemPool*) const
{
    return new QdrTextLowerDistItem(*this);
}
QfxPoolItem* QdrTextVertAdjustItem::Clone(QfxItemPool*) const
{
    return new QdrTextVertAdjustItem(*this);
}
QfxPoolItem* QdrTextHorzAdjustItem::Clone(QfxItemPool*) const
{
    return new QdrTextHorzAdjustItem(*this);
}
QfxPoolItem* QdrTextContourFrameItem::Clone(QfxItemPool*) const
{
    return new QdrTextContourFrameItem(*this);
}
QfxPoolItem* QdrTextWordWrapItem::Clone(QfxItemPool*) const
{
    return new QdrTextWordWrapItem(*this);
}
QfxPoolItem* QdrEckenradiusItem::Clone(QfxItemPool*) const
{
    return new QdrEckenradiusItem(*this);
}
QfxPoolItem* QdrMeasureShowUnitItem::Clone(QfxItemPool*) const
{
    return new QdrMeasureShowUnitItem(*this);
}
QfxPoolItem* QdrMeasureUnitItem::Clone(QfxItemPool*) const
{
    return new QdrMeasureUnitItem(*this);
}

// A further item type needs both halves, a TYPEINIT1 line above and a Clone here.
QfxPoolItem* QvxWritingModeItem::Clone(QfxItemPool*) const
{
    return new QvxWritingModeItem(*this);
}
