#include <shapekit/tbxitems.hxx>

TYPEINIT1(TbxImageItem, QfxUInt16Item);

QfxPoolItem* TbxImageItem::Clone(QfxItemPool*) const
{
    return new TbxImageItem(*this);
}
