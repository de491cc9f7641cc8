// The state of a tool box button that stands for a sub tool bar: the slot id of the tool whose
// image the button shows, 0 for none.

#pragma once

#include <itemstore/items.hxx>

class TbxImageItem : public QfxUInt16Item
{
public:
    TYPEINFO_OVERRIDE();
    explicit TbxImageItem(sal_uInt16 nWhich = 0, sal_uInt16 nImage = 0)
        : QfxUInt16Item(nWhich, nImage)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pPool = nullptr) const override;
};
