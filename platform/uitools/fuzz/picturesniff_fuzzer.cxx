// The first look at a picture from outside: the format its bytes (and, for formats without a
// signature, its name) tell, and the JPEG reader. Either may refuse; neither may read past the
// bytes, and a decoded picture keeps within the reader's bound.
#include <uitools/grfdesc.hxx>
#include <uitools/jpegreader.hxx>

#include <basetools/stream.hxx>
#include <guikit/bitmap.hxx>

#include <cstdlib>
#include <iterator>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte names the file the bytes came from.
    static const char16_t* const NAMES[] = {u"",      u"p.pct", u"p.tga",     u"p.eps", u"p.psd",
                                            u"p.pcx", u"p.pbm", u"p.pgm",     u"p.ppm", u"p.pcd",
                                            u"p.ras", u"p.jpg", u"p.PICT.TGA"};
    const rtl::OUString aName(NAMES[data[0] % std::size(NAMES)]);
    ++data;
    --size;
    {
        QvMemoryStream aStream(data, size);
        GraphicDescriptor aDescriptor(aStream, aName.isEmpty() ? nullptr : &aName);
        const bool bKnown = aDescriptor.Detect(true);
        if (bKnown != (aDescriptor.GetFileFormat() != GraphicFileFormat::NOT))
            std::abort();
        if (bKnown &&
            GraphicDescriptor::GetImportFormatShortName(aDescriptor.GetFileFormat()).isEmpty())
            std::abort();
    }
    Bitmap aBitmap(Size(1, 1), 24);
    if (!DecodeJPEGToBitmap(data, size, aBitmap))
    {
        if (aBitmap.GetSizePixel() != Size(1, 1))
            std::abort();
        return 0;
    }
    const Size aSize = aBitmap.GetSizePixel();
    if (aSize.Width() <= 0 || aSize.Height() <= 0 || aSize.Width() > 8192 ||
        aSize.Height() > 8192 || aSize.Width() * aSize.Height() > (1 << 25))
        std::abort();
    return 0;
}
