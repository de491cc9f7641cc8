#include <shapekit/zoomitem.hxx>

TYPEINIT1(QvxZoomItem, QfxUInt16Item);

bool QvxZoomItem::operator==(const QfxPoolItem& r) const
{
    if (!QfxUInt16Item::operator==(r))
        return false;
    const auto* p = dynamic_cast<const QvxZoomItem*>(&r);
    return p && p->meType == meType && p->mnValueSet == mnValueSet;
}

QfxPoolItem* QvxZoomItem::Clone(QfxItemPool*) const
{
    return new QvxZoomItem(*this);
}
