// An image as buttons and tool box items show it: a bitmap with its transparency, or nothing.

#pragma once

#include <guikit/bitmapex.hxx>

#include <utility>
#include <vector>

class Image
{
public:
    Image() = default;
    explicit Image(const BitmapEx& rBitmapEx) : maBitmapEx(rBitmapEx) {}
    explicit Image(const ResId& rResId) : maBitmapEx(rResId) {}

    bool operator!() const { return maBitmapEx.IsEmpty(); }
    bool operator==(const Image& r) const { return maBitmapEx == r.maBitmapEx; }
    bool operator!=(const Image& r) const { return !(*this == r); }
    Size GetSizePixel() const { return maBitmapEx.GetSizePixel(); }
    const BitmapEx& GetBitmapEx() const { return maBitmapEx; }

private:
    BitmapEx maBitmapEx;
};

// Images by id, as a tool box takes the images of its items from one list.
class ImageList
{
public:
    void AddImage(sal_uInt16 nId, const Image& rImage) { maImages.emplace_back(nId, rImage); }
    /** The image of the id; an empty image when the list has none. */
    Image GetImage(sal_uInt16 nId) const
    {
        for (const auto& [nEntry, rImage] : maImages)
            if (nEntry == nId)
                return rImage;
        return Image();
    }
    bool HasImage(sal_uInt16 nId) const
    {
        for (const auto& rEntry : maImages)
            if (rEntry.first == nId)
                return true;
        return false;
    }
    sal_uInt16 GetImageCount() const { return sal_uInt16(maImages.size()); }
    sal_uInt16 GetImageId(sal_uInt16 nPos) const { return maImages[nPos].first; }

private:
    std::vector<std::pair<sal_uInt16, Image>> maImages;
};
