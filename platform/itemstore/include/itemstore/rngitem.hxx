// A range of two 16-bit values (from, to), such as a span of which-ids.

#pragma once

#include <itemstore/poolitem.hxx>

class QfxRangeItem : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();
    QfxRangeItem(sal_uInt16 nWhich, sal_uInt16 nFrom, sal_uInt16 nTo)
        : QfxPoolItem(nWhich), mnFrom(nFrom), mnTo(nTo)
    {
    }

    sal_uInt16 From() const { return mnFrom; }
    sal_uInt16 To() const { return mnTo; }

    bool operator==(const QfxPoolItem& r) const override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;

private:
    sal_uInt16 mnFrom;
    sal_uInt16 mnTo;
};
