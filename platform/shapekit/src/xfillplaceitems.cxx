// The items of how a fill is laid into its area: gradient steps and bitmap position, size and
// tiling.
#include <shapekit/xfillplaceitems.hxx>

// The placement attributes add no behaviour to their value kinds but a type of their own.

TYPEINIT1(XGradientStepCountItem, QfxUInt16Item);
TYPEINIT1(XFillBmpPosItem, QfxEnumItem);
TYPEINIT1(XFillBmpSizeXItem, QdrMetricItem);
TYPEINIT1(XFillBmpSizeYItem, QdrMetricItem);
TYPEINIT1(XFillBmpSizeLogItem, QdrYesNoItem);
TYPEINIT1(XFillBmpTileOffsetXItem, QdrPercentItem);
TYPEINIT1(XFillBmpTileOffsetYItem, QdrPercentItem);
TYPEINIT1(XFillBmpPosOffsetXItem, QdrPercentItem);
TYPEINIT1(XFillBmpPosOffsetYItem, QdrPercentItem);

QfxPoolItem* XGradientStepCountItem::Clone(QfxItemPool*) const
{
    return new XGradientStepCountItem(*this);
}
QfxPoolItem* XFillBmpPosItem::Clone(QfxItemPool*) const
{
    return new XFillBmpPosItem(*this);
}
QfxPoolItem* XFillBmpSizeXItem::Clone(QfxItemPool*) const
{
    return new XFillBmpSizeXItem(*this);
}
QfxPoolItem* XFillBmpSizeYItem::Clone(QfxItemPool*) const
{
    return new XFillBmpSizeYItem(*this);
}
QfxPoolItem* XFillBmpSizeLogItem::Clone(QfxItemPool*) const
{
    return new XFillBmpSizeLogItem(*this);
}
QfxPoolItem* XFillBmpTileOffsetXItem::Clone(QfxItemPool*) const
{
    return new XFillBmpTileOffsetXItem(*this);
}
QfxPoolItem* XFillBmpTileOffsetYItem::Clone(QfxItemPool*) const
{
    return new XFillBmpTileOffsetYItem(*this);
}
QfxPoolItem* XFillBmpPosOffsetXItem::Clone(QfxItemPool*) const
{
    return new XFillBmpPosOffsetXItem(*this);
}
QfxPoolItem* XFillBmpPosOffsetYItem::Clone(QfxItemPool*) const
{
    return new XFillBmpPosOffsetYItem(*this);
}
