// The zoom and zoom slider items.
#include <shapekit/zoomitem.hxx>
#include <shapekit/zoomslideritem.hxx>

// Gives two pool items, each a QfxUInt16Item with further fields, an equality that compares those
// fields too and a Clone that copies the item whole.
TYPEINIT1(QvxZoomItem, QfxUInt16Item);

bool QvxZoomItem::operator==(const QfxPoolItem& r) const
{
    if (!QfxUInt16Item::operator==(r))
        return false;
    // The cast gives null when r is no QvxZoomItem, so items of different classes stay unequal
    // even if their numbers agree.
    const auto* p = dynamic_cast<const QvxZoomItem*>(&r);
    return p && p->meType == meType && p->mnValueSet == mnValueSet;
}

QfxPoolItem* QvxZoomItem::Clone(QfxItemPool*) const
{
    return new QvxZoomItem(*this);
}

TYPEINIT1(QvxZoomSliderItem, QfxUInt16Item);

bool QvxZoomSliderItem::operator==(const QfxPoolItem& r) const
{
    if (!QfxUInt16Item::operator==(r))
        return false;
    const auto* pOther = dynamic_cast<const QvxZoomSliderItem*>(&r);
    return pOther && mnMinZoom == pOther->mnMinZoom && mnMaxZoom == pOther->mnMaxZoom &&
           maSnappingPoints == pOther->maSnappingPoints;
}

QfxPoolItem* QvxZoomSliderItem::Clone(QfxItemPool*) const
{
    return new QvxZoomSliderItem(*this);
}
