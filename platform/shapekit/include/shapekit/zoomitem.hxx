// The zoom of a view as a slot's state or argument: a percent value, how it was chosen, and
// which choices a zoom dialog offers.

#pragma once

#include <itemstore/items.hxx>

enum QvxZoomType : sal_uInt16
{
    QVX_ZOOM_PERCENT = 0,
    QVX_ZOOM_OPTIMAL = 1,
    QVX_ZOOM_WHOLEPAGE = 2,
    QVX_ZOOM_PAGEWIDTH = 3
};

class QvxZoomItem : public QfxUInt16Item
{
public:
    TYPEINFO_OVERRIDE();

    explicit QvxZoomItem(QvxZoomType eType = QVX_ZOOM_PERCENT, sal_uInt16 nValue = 0,
                         sal_uInt16 nWhich = 10000)
        : QfxUInt16Item(nWhich, nValue), meType(eType)
    {
    }

    QvxZoomType GetType() const { return meType; }
    void SetType(QvxZoomType eType) { meType = eType; }
    // The choices a dialog offers, as bits; 0 offers all.
    sal_uInt16 GetValueSet() const { return mnValueSet; }
    void SetValueSet(sal_uInt16 nSet) { mnValueSet = nSet; }

    bool operator==(const QfxPoolItem& r) const override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;

private:
    QvxZoomType meType;
    sal_uInt16 mnValueSet = 0;
};
