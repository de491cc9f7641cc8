// The line and fill attribute items of drawing objects.
#include <shapekit/xitems.hxx>
#include <shapekit/xlinejointitem.hxx>
#include <shapekit/xsecondaryfillitem.hxx>

// The line and fill attributes add no behaviour to their value kinds but a type of their own.

TYPEINIT1(XLineStyleItem, QfxEnumItem);
// The second name must be the class's base, because type checks climb from class to base along it;
// a class that changes its base has to change here too.
TYPEINIT1(XLineWidthItem, QdrMetricItem);
TYPEINIT1(XLineColorItem, XColorItem);
TYPEINIT1(XLineStartWidthItem, QdrMetricItem);
TYPEINIT1(XLineEndWidthItem, QdrMetricItem);
TYPEINIT1(XLineStartCenterItem, QdrYesNoItem);
TYPEINIT1(XLineEndCenterItem, QdrYesNoItem);
TYPEINIT1(XLineTransparenceItem, QdrPercentItem);
TYPEINIT1(XLineJointItem, QfxEnumItem);
TYPEINIT1(XFillStyleItem, QfxEnumItem);
TYPEINIT1(XFillColorItem, XColorItem);
TYPEINIT1(XSecondaryFillColorItem, XColorItem);
TYPEINIT1(XFillTransparenceItem, QdrPercentItem);
TYPEINIT1(XFillBmpTileItem, QdrYesNoItem);
TYPEINIT1(XFillBmpStretchItem, QdrYesNoItem);
TYPEINIT1(XFillBackgroundItem, QdrYesNoItem);

// Each Clone copies through the copy constructor of its own class and ignores the pool it is
// given. The new item belongs to the caller.
QfxPoolItem* XLineStyleItem::Clone(QfxItemPool*) const
{
    return new XLineStyleItem(*this);
}
QfxPoolItem* XLineWidthItem::Clone(QfxItemPool*) const
{
    return new XLineWidthItem(*this);
}
QfxPoolItem* XLineColorItem::Clone(QfxItemPool*) const
{
    return new XLineColorItem(*this);
}
QfxPoolItem* XLineStartWidthItem::Clone(QfxItemPool*) const
{
    return new XLineStartWidthItem(*this);
}
QfxPoolItem* XLineEndWidthItem::Clone(QfxItemPool*) const
{
    return new XLineEndWidthItem(*this);
}
QfxPoolItem* XLineStartCenterItem::Clone(QfxItemPool*) const
{
    return new XLineStartCenterItem(*this);
}
QfxPoolItem* XLineEndCenterItem::Clone(QfxItemPool*) const
{
    return new XLineEndCenterItem(*this);
}
QfxPoolItem* XLineTransparenceItem::Clone(QfxItemPool*) const
{
    return new XLineTransparenceItem(*this);
}
QfxPoolItem* XFillStyleItem::Clone(QfxItemPool*) const
{
    return new XFillStyleItem(*this);
}
// XFillExchangeData::Write picks the class by id and casts without a check, so a clone that came
// back as a plain XColorItem would break the cast to XFillColorItem.
QfxPoolItem* XFillColorItem::Clone(QfxItemPool*) const
{
    return new XFillColorItem(*this);
}
// Shares the base XColorItem with XFillColorItem, but neither type derives from the other, so a
// type test for one does not match the other.
QfxPoolItem* XSecondaryFillColorItem::Clone(QfxItemPool*) const
{
    return new XSecondaryFillColorItem(*this);
}
QfxPoolItem* XFillTransparenceItem::Clone(QfxItemPool*) const
{
    return new XFillTransparenceItem(*this);
}
QfxPoolItem* XFillBmpTileItem::Clone(QfxItemPool*) const
{
    return new XFillBmpTileItem(*this);
}
QfxPoolItem* XFillBmpStretchItem::Clone(QfxItemPool*) const
{
    return new XFillBmpStretchItem(*this);
}
QfxPoolItem* XFillBackgroundItem::Clone(QfxItemPool*) const
{
    return new XFillBackgroundItem(*this);
}
// A new item class needs the same pair as this one, a TYPEINIT1 line and a Clone that names the
// class itself.
QfxPoolItem* XLineJointItem::Clone(QfxItemPool*) const
{
    return new XLineJointItem(*this);
}
