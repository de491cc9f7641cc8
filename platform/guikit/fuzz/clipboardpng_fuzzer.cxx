// Pictures another program offers on the clipboard as image/png: decoding either fails and
// leaves the bitmap as it was, or gives a bitmap of the size the file gives.
#include <guikit/bitmap.hxx>
#include <guikit/winrender.hxx>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Bitmap aBitmap(Size(1, 1), 24);
    if (!DecodePNGToBitmap(data, size, aBitmap))
    {
        if (aBitmap.GetSizePixel() != Size(1, 1))
            std::abort();
        return 0;
    }
    const Size aSize = aBitmap.GetSizePixel();
    if (aSize.Width() <= 0 || aSize.Height() <= 0)
        std::abort();
    return 0;
}
