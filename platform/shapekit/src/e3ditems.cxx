// The 3D vector item of the lights' directions and the other 3D attribute items.

#include <shapekit/e3ditems.hxx>

TYPEINIT1(QvxB3DVectorItem, QfxPoolItem);

bool QvxB3DVectorItem::operator==(const QfxPoolItem& r) const
{
    return Type() == r.Type() && maValue == static_cast<const QvxB3DVectorItem&>(r).maValue;
}

QfxPoolItem* QvxB3DVectorItem::Clone(QfxItemPool*) const
{
    return new QvxB3DVectorItem(*this);
}
