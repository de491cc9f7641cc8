// The range item of two 16-bit values.
#include <itemstore/rngitem.hxx>

TYPEINIT1(QfxRangeItem, QfxPoolItem);

bool QfxRangeItem::operator==(const QfxPoolItem& r) const
{
    if (!QfxPoolItem::operator==(r))
        return false;
    const auto& rOther = static_cast<const QfxRangeItem&>(r);
    return mnFrom == rOther.mnFrom && mnTo == rOther.mnTo;
}

QfxPoolItem* QfxRangeItem::Clone(QfxItemPool*) const
{
    return new QfxRangeItem(*this);
}
