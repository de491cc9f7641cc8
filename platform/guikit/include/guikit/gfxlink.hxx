// The original bytes a graphic was made from, kept with it.
#ifndef GUIKIT_GFXLINK_HXX
#define GUIKIT_GFXLINK_HXX

#include <sal/types.h>

#include <memory>
#include <vector>

enum GfxLinkType
{
    GFX_LINK_TYPE_NONE = 0,
    GFX_LINK_TYPE_EPS_BUFFER = 1,
    GFX_LINK_TYPE_NATIVE_GIF = 2,
    GFX_LINK_TYPE_NATIVE_JPG = 3,
    GFX_LINK_TYPE_NATIVE_PNG = 4,
    GFX_LINK_TYPE_NATIVE_TIF = 5,
    GFX_LINK_TYPE_NATIVE_WMF = 6,
    GFX_LINK_TYPE_NATIVE_MET = 7,
    GFX_LINK_TYPE_NATIVE_PCT = 8,
    GFX_LINK_TYPE_NATIVE_SVG = 9,
    GFX_LINK_TYPE_USER = 0xFFFF
};

// The original bytes a graphic was made from (for example the PostScript of an EPS picture),
// kept so that they can be written or printed unchanged. Copies share the bytes.
class GfxLink
{
public:
    GfxLink() : meType(GFX_LINK_TYPE_NONE) {}
    GfxLink(std::vector<sal_uInt8> aData, GfxLinkType eType)
        : mpData(std::make_shared<const std::vector<sal_uInt8>>(std::move(aData))), meType(eType)
    {
    }
    GfxLink(const sal_uInt8* pData, sal_uInt32 nSize, GfxLinkType eType)
        : GfxLink(std::vector<sal_uInt8>(pData, pData + nSize), eType)
    {
    }

    GfxLinkType GetType() const { return meType; }
    bool IsNative() const
    {
        return meType >= GFX_LINK_TYPE_NATIVE_GIF && meType <= GFX_LINK_TYPE_NATIVE_SVG;
    }
    const sal_uInt8* GetData() const
    {
        return mpData && !mpData->empty() ? mpData->data() : nullptr;
    }
    sal_uInt32 GetDataSize() const { return mpData ? static_cast<sal_uInt32>(mpData->size()) : 0; }

    bool operator==(const GfxLink& r) const
    {
        if (meType != r.meType || GetDataSize() != r.GetDataSize())
            return false;
        return GetDataSize() == 0 || *mpData == *r.mpData;
    }
    bool operator!=(const GfxLink& r) const { return !(*this == r); }

private:
    std::shared_ptr<const std::vector<sal_uInt8>> mpData;
    GfxLinkType meType;
};

#endif
