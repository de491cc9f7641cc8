// Bitmaps without file header from outside: decoding either fails and leaves the bitmap as it
// was, or gives a bitmap of a size the header allows.
#include <uitools/dibreader.hxx>

#include <guikit/bitmap.hxx>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    Bitmap aBitmap(Size(1, 1), 24);
    if (!DecodeDIBToBitmap(data, size, aBitmap))
    {
        if (aBitmap.GetSizePixel() != Size(1, 1))
            std::abort();
        return 0;
    }
    const Size aSize = aBitmap.GetSizePixel();
    if (aSize.Width() <= 0 || aSize.Height() <= 0 || aSize.Width() > 8192 || aSize.Height() > 8192)
        std::abort();
    return 0;
}
