#pragma once

// An image as buttons and tool box items show it: a bitmap with its transparency, or nothing.

#include <guikit/bitmapex.hxx>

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
