// The page dialogs' page usage and size items.
#include <shapekit/pageitem.hxx>

// Gives two pool items their type information, comparison and copying, and lets the size item be
// rescaled in place.
TYPEINIT1(QvxPageItem, QfxPoolItem);
TYPEINIT1(QvxSizeItem, QfxPoolItem);

bool QvxPageItem::operator==(const QfxPoolItem& r) const
{
    if (!QfxPoolItem::operator==(r))
        return false;
    // The cast is unchecked, so the base comparison has to come first.
    const auto& rOther = static_cast<const QvxPageItem&>(r);
    return maDescName == rOther.maDescName && meUsage == rOther.meUsage &&
           mbLandscape == rOther.mbLandscape && mnNumType == rOther.mnNumType;
}

QfxPoolItem* QvxPageItem::Clone(QfxItemPool*) const
{
    return new QvxPageItem(*this);
}

bool QvxSizeItem::operator==(const QfxPoolItem& r) const
{
    return QfxPoolItem::operator==(r) && maSize == static_cast<const QvxSizeItem&>(r).maSize;
}

bool QvxSizeItem::ScaleMetrics(long mult, long div)
{
    // Multiplying before dividing keeps the fraction: 21000 by 2/3 gives 14000, where 2 / 3 alone
    // would be 0. div must not be zero.
    maSize = Size(maSize.Width() * mult / div, maSize.Height() * mult / div);
    return true;
}

QfxPoolItem* QvxSizeItem::Clone(QfxItemPool*) const
{
    return new QvxSizeItem(*this);
}
