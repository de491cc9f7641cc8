// The grid item's copy.
#include <shapekit/optgrid.hxx>

// Supplies the grid item's runtime type information, comparison and copy; items are equal only
// when the base comparison and the grid settings compared here all agree.
TYPEINIT1(QvxGridItem, QfxPoolItem);

QvxGridItem::~QvxGridItem() = default;

bool QvxGridItem::operator==(const QfxPoolItem& rItem) const
{
    // The base comparison must accept the other item before the cast below is reached.
    if (!QfxPoolItem::operator==(rItem))
        return false;
    const auto& r = static_cast<const QvxGridItem&>(rItem);
    return GetFldDrawX() == r.GetFldDrawX() && GetFldDivisionX() == r.GetFldDivisionX() &&
           GetFldDrawY() == r.GetFldDrawY() && GetFldDivisionY() == r.GetFldDivisionY() &&
           GetFldSnapX() == r.GetFldSnapX() && GetFldSnapY() == r.GetFldSnapY() &&
           GetUseGridSnap() == r.GetUseGridSnap() && GetSynchronize() == r.GetSynchronize() &&
           GetGridVisible() == r.GetGridVisible() && GetEqualGrid() == r.GetEqualGrid();
}

QfxPoolItem* QvxGridItem::Clone(QfxItemPool*) const
{
    // The pool is not used.
    return new QvxGridItem(*this);
}
