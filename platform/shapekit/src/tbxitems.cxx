// The tool box item of a button that stands for a sub tool bar.
#include <shapekit/tbxitems.hxx>

TYPEINIT1(TbxImageItem, QfxUInt16Item);

QfxPoolItem* TbxImageItem::Clone(QfxItemPool*) const
{
    return new TbxImageItem(*this);
}
