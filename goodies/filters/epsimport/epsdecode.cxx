// Decodes an EPS file's substitute pictures: its TIFF preview through libtiff from memory and a
// converter's PNG.
#include "epsdecode.hxx"

#include <guikit/bmpacc.hxx>
#include <guikit/mapmod.hxx>

#include <png.h>
#ifdef EPS_WITH_LIBTIFF
#include <tiffio.h>
#endif

#include <cstring>
#include <vector>

namespace epsdecode
{

namespace
{

#ifdef EPS_WITH_LIBTIFF
// Turns TIFF or PNG bytes held in memory into a 24-bit bitmap. For TIFF, libtiff does its input
// through the mem* callbacks, which share one MemFile as their read position over the caller's
// buffer. For PNG, libpng's simplified interface decodes the pixels, and a walk over the chunks
// then looks for the physical size. Both paths check the dimensions before allocating pixel
// memory, and both hand packed RGB rows to toBitmap(). A false result means that there is no
// picture to use, and rBmp is then left as it was.
struct MemFile
{
    // Borrowed from the caller of importTiff(); it has to stay valid until TIFFClose().
    const sal_uInt8* pData;
    toff_t nSize;
    toff_t nPos;
};

tsize_t memRead(thandle_t h, tdata_t pBuf, tsize_t nSize)
{
    auto* f = static_cast<MemFile*>(h);
    if (nSize < 0 || f->nPos >= f->nSize)
        return 0;
    // A read across the end is cut short: with 10 bytes, position 8 and a request for 4, it
    // delivers 2, and the next read delivers 0.
    const toff_t n = std::min<toff_t>(toff_t(nSize), f->nSize - f->nPos);
    std::memcpy(pBuf, f->pData + f->nPos, n);
    f->nPos += n;
    return tsize_t(n);
}
tsize_t memWrite(thandle_t, tdata_t, tsize_t)
{
    return 0;
}
toff_t memSeek(thandle_t h, toff_t nOff, int nWhence)
{
    auto* f = static_cast<MemFile*>(h);
    toff_t nBase = nWhence == SEEK_SET ? 0 : nWhence == SEEK_CUR ? f->nPos : f->nSize;
    // The position may land past the end, for example at 110 in 100 bytes; memRead() then gives 0
    // and touches no memory.
    f->nPos = nBase + nOff;
    return f->nPos;
}
int memClose(thandle_t)
{
    return 0;
}
toff_t memSize(thandle_t h)
{
    return static_cast<MemFile*>(h)->nSize;
}
int memMap(thandle_t, tdata_t*, toff_t*)
{
    // Zero tells libtiff that the data cannot be mapped, so it goes through memRead() instead.
    return 0;
}
void memUnmap(thandle_t, tdata_t, toff_t) {}

// libtiff reports through these; a preview that does not decode is simply not used.
int quietHandler(TIFF*, void*, const char*, const char*, va_list)
{
    // A nonzero result marks the message as handled, which keeps libtiff from passing it on to its
    // global handler.
    return 1;
}
#endif

// rRGB must hold nWidth * nHeight * 3 bytes, top row first and without padding. Rows are copied
// one at a time because a bitmap's scanline may be longer than its pixels.
bool toBitmap(const std::vector<sal_uInt8>& rRGB, long nWidth, long nHeight, Bitmap& rBmp)
{
    Bitmap aBmp(Size(nWidth, nHeight), 24);
    {
        // The inner block ends the write access before the bitmap is assigned to rBmp.
        Bitmap::ScopedWriteAccess pAcc(aBmp);
        if (!pAcc)
            return false;
        for (long y = 0; y < nHeight; ++y)
            std::memcpy(pAcc->GetScanline(y), rRGB.data() + std::size_t(y) * nWidth * 3,
                        std::size_t(nWidth) * 3);
    }
    rBmp = aBmp;
    return true;
}

} // namespace

bool importTiff(const sal_uInt8* pData, sal_Size nSize, Bitmap& rBmp)
{
#ifndef EPS_WITH_LIBTIFF
    // Built without libtiff (libtiff-dev): TIFF previews are not read.
    (void)pData;
    (void)nSize;
    (void)rBmp;
    return false;
#else
    MemFile aFile{pData, toff_t(nSize), 0};
    TIFFOpenOptions* pOpts = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(pOpts, quietHandler, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(pOpts, quietHandler, nullptr);
    TIFF* pTiff = TIFFClientOpenExt("preview", "rm", &aFile, memRead, memWrite, memSeek, memClose,
                                    memSize, memMap, memUnmap, pOpts);
    // The options are needed only for the open call, so they are freed before its result is tested
    // and no path leaks them.
    TIFFOpenOptionsFree(pOpts);
    if (!pTiff)
        return false;
    // Starting from 0 means that a missing size tag is refused below like an empty picture.
    uint32_t nWidth = 0, nHeight = 0;
    TIFFGetField(pTiff, TIFFTAG_IMAGEWIDTH, &nWidth);
    TIFFGetField(pTiff, TIFFTAG_IMAGELENGTH, &nHeight);
    bool bOk = false;
    const Size aSize{long(nWidth), long(nHeight)};
    // A preview is a screen picture of modest size: a header claiming far more pixels than
    // its bytes could hold even compressed is not decoded (libtiff would fill it with zeros).
    const bool bPlausible = sal_uInt64(nWidth) * nHeight <= sal_uInt64(nSize) * 512;
    // The product is taken in 64 bits so that it cannot overflow. A preview of 1000 bytes may
    // claim 512,000 pixels: 800 x 600 passes, 1024 x 768 does not. These tests come before the
    // raster is allocated from the claimed size.
    if (nWidth && nHeight && bPlausible && Bitmap::CanCreate(aSize, 24))
    {
        std::vector<uint32_t> aRaster(std::size_t(nWidth) * nHeight);
        // Asks for the top row first, as toBitmap() expects; libtiff's plain RGBA call puts the
        // bottom row first. The final 0 lets decoding go on after a read error.
        if (TIFFReadRGBAImageOriented(pTiff, nWidth, nHeight, aRaster.data(), ORIENTATION_TOPLEFT,
                                      0))
        {
            std::vector<sal_uInt8> aRGB(aRaster.size() * 3);
            for (std::size_t i = 0; i < aRaster.size(); ++i)
            {
                aRGB[3 * i] = sal_uInt8(TIFFGetR(aRaster[i]));
                aRGB[3 * i + 1] = sal_uInt8(TIFFGetG(aRaster[i]));
                aRGB[3 * i + 2] = sal_uInt8(TIFFGetB(aRaster[i]));
            }
            bOk = toBitmap(aRGB, long(nWidth), long(nHeight), rBmp);
        }
    }
    TIFFClose(pTiff);
    return bOk;
#endif
}

bool importPng(const sal_uInt8* pData, sal_Size nSize, Bitmap& rBmp)
{
    png_image aImage;
    // libpng requires the structure to be cleared, with only the version set, before the first
    // call.
    std::memset(&aImage, 0, sizeof aImage);
    aImage.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&aImage, pData, nSize))
        return false;
    const Size aSize{long(aImage.width), long(aImage.height)};
    if (!aImage.width || !aImage.height || !Bitmap::CanCreate(aSize, 24))
    {
        // After a successful begin, libpng holds memory for this image, so leaving before the
        // finish call must free it.
        png_image_free(&aImage);
        return false;
    }
    // Must be set before PNG_IMAGE_SIZE, which works out the buffer size from the format: three
    // bytes per pixel here.
    aImage.format = PNG_FORMAT_RGB;
    std::vector<sal_uInt8> aRGB(PNG_IMAGE_SIZE(aImage));
    // The RGB format has no alpha channel, so transparent pixels are blended onto this white.
    png_color aWhite{255, 255, 255};
    if (!png_image_finish_read(&aImage, &aWhite, aRGB.data(), 0, nullptr))
    {
        png_image_free(&aImage);
        return false;
    }
    if (!toBitmap(aRGB, long(aImage.width), long(aImage.height), rBmp))
        return false;

    // Resolution chunk: pixels per metre on both axes, unit 1.
    sal_Size i = 8;
    // The walk starts after the 8-byte signature. A chunk takes 12 bytes besides its data: length,
    // type and checksum, 4 each. The 13 data bytes of IHDR thus lead from offset 8 to 33.
    while (i + 12 <= nSize)
    {
        const sal_uInt32 nLen = sal_uInt32(pData[i]) << 24 | sal_uInt32(pData[i + 1]) << 16 |
                                sal_uInt32(pData[i + 2]) << 8 | pData[i + 3];
        if (std::memcmp(pData + i + 4, "pHYs", 4) == 0 && nLen == 9 && i + 8 + 9 <= nSize)
        {
            const sal_uInt8* p = pData + i + 8;
            const sal_uInt32 nX =
                sal_uInt32(p[0]) << 24 | sal_uInt32(p[1]) << 16 | sal_uInt32(p[2]) << 8 | p[3];
            const sal_uInt32 nY =
                sal_uInt32(p[4]) << 24 | sal_uInt32(p[5]) << 16 | sal_uInt32(p[6]) << 8 | p[7];
            if (p[8] == 1 && nX && nY)
            {
                // Pixels divided by pixels per metre, times 100,000, gives hundredths of a
                // millimetre. 300 pixels at 11,811 per metre give 2540, or 25.4 mm. The 64-bit
                // product keeps large widths from overflowing.
                rBmp.SetPrefSize(Size(long(sal_uInt64(aImage.width) * 100000 / nX),
                                      long(sal_uInt64(aImage.height) * 100000 / nY)));
                rBmp.SetPrefMapMode(MapMode(MAP_100TH_MM));
            }
            break;
        }
        // The PNG format puts pHYs ahead of the first IDAT, so there is nothing to find beyond it.
        // A length larger than the whole file also ends the walk; the bitmap then simply keeps no
        // physical size.
        if (std::memcmp(pData + i + 4, "IDAT", 4) == 0 || nLen > nSize)
            break;
        i += sal_Size(nLen) + 12;
    }
    return true;
}

bool importEmf(const sal_uInt8*, sal_Size, GDIMetaFile&)
{
    return false;
}

} // namespace epsdecode
