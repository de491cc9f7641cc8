// The second fill colour of a shape: the colour of its extrusion's sides when its geometry asks
// for one ("draw:extrusion-color").

#pragma once

#include <shapekit/baseitems.hxx>

// Free in the fill attributes, between the float transparence (1024) and the bitmap's logical
// size (1026).
inline constexpr sal_uInt16 XATTR_SECONDARYFILLCOLOR = 1025;

class XSecondaryFillColorItem : public XColorItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit XSecondaryFillColorItem(const rtl::OUString& rName = rtl::OUString(),
                                     const Color& rColor = Color(COL_WHITE))
        : XColorItem(XATTR_SECONDARYFILLCOLOR, rName, rColor)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pPool = nullptr) const override;
};
