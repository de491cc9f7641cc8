// The zoom slider's state: the current zoom with its limits and the zooms the slider snaps to.

#pragma once

#include <itemstore/items.hxx>

#include <vector>

inline constexpr sal_uInt16 SID_ATTR_ZOOMSLIDER = 11065;

/** Members (by the item table): 121 "CurrentZoom", 122 "SnappingPoints", 123 "QvxMinZoom",
    124 "QvxMaxZoom". The value is the current zoom, as a number state's. */
class QvxZoomSliderItem : public QfxUInt16Item
{
public:
    TYPEINFO_OVERRIDE();

    QvxZoomSliderItem(sal_uInt16 nCurrentZoom = 100, sal_uInt16 nMinZoom = 20,
                      sal_uInt16 nMaxZoom = 600, sal_uInt16 nWhich = SID_ATTR_ZOOMSLIDER)
        : QfxUInt16Item(nWhich, nCurrentZoom), mnMinZoom(nMinZoom), mnMaxZoom(nMaxZoom)
    {
    }

    sal_uInt16 GetMinZoom() const { return mnMinZoom; }
    sal_uInt16 GetMaxZoom() const { return mnMaxZoom; }
    const std::vector<sal_Int32>& GetSnappingPoints() const { return maSnappingPoints; }
    void AddSnappingPoint(sal_Int32 nNew) { maSnappingPoints.push_back(nNew); }

    bool operator==(const QfxPoolItem& r) const override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;

private:
    sal_uInt16 mnMinZoom;
    sal_uInt16 mnMaxZoom;
    std::vector<sal_Int32> maSnappingPoints;
};
