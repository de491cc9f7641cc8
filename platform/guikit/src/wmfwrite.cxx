// Device-independent bitmaps and Windows metafiles, written little-endian as the formats are.
#include <guikit/wmfwrite.hxx>

#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/gdimtf.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/mtfraster.hxx>
#include <guikit/outdev.hxx>

namespace guikit
{
namespace
{
// Serialises a bitmap as an uncompressed 24-bit DIB, and a metafile as a placeable WMF that holds
// one stretched picture. WriteWMF does not translate drawing actions: it rasterises the metafile,
// has WriteDIB encode the pixels and wraps the result in a stretch record. Numbers pass through
// put16 and put32, which append the low byte first whatever the host's byte order. The records are
// collected before the headers, because the metafile header states their total and largest size.
// Both writers return an empty vector when there is no area to write.
constexpr sal_uInt32 DIB_INFO_HEADER_SIZE = 40;
constexpr sal_uInt32 DIB_FILE_HEADER_SIZE = 14;
constexpr long WMF_UNITS_PER_INCH = 2540; // hundredths of a millimetre
// Extents are stored as signed 16-bit values; a larger one would turn negative in the casts below.
constexpr long WMF_MAX_EXTENT = 32767;
constexpr long PREVIEW_PIXELS_PER_INCH = 96;

// The record functions and the values the records carry.
constexpr sal_uInt16 META_EOF = 0x0000;
constexpr sal_uInt16 META_SETMAPMODE = 0x0103;
constexpr sal_uInt16 META_SETWINDOWORG = 0x020B;
constexpr sal_uInt16 META_SETWINDOWEXT = 0x020C;
constexpr sal_uInt16 META_STRETCHDIB = 0x0F43;
constexpr sal_uInt16 MM_ANISOTROPIC = 8;
constexpr sal_uInt32 SRCCOPY = 0x00CC0020;
constexpr sal_uInt16 DIB_RGB_COLORS = 0;
constexpr sal_uInt32 PLACEABLE_KEY = 0x9AC6CDD7;

void put16(std::vector<sal_uInt8>& r, sal_uInt16 n)
{
    r.push_back(sal_uInt8(n & 0xFF));
    r.push_back(sal_uInt8(n >> 8));
}

void put32(std::vector<sal_uInt8>& r, sal_uInt32 n)
{
    put16(r, sal_uInt16(n & 0xFFFF));
    put16(r, sal_uInt16(n >> 16));
}

// One record: its size in 16-bit words, its function, then its parameters.
void putRecord(std::vector<sal_uInt8>& rOut, sal_uInt16 nFunction,
               const std::vector<sal_uInt8>& rParams)
{
    // The 3 counts the size field (two words) and the function (one). Parameters must have an even
    // byte count: two 16-bit values are 4 bytes, so the record is 5 words.
    put32(rOut, sal_uInt32(3 + rParams.size() / 2));
    put16(rOut, nFunction);
    rOut.insert(rOut.end(), rParams.begin(), rParams.end());
}

std::vector<sal_uInt8> params16(std::initializer_list<long> aValues)
{
    std::vector<sal_uInt8> aParams;
    for (long n : aValues)
        put16(aParams, sal_uInt16(sal_Int16(n)));
    return aParams;
}
} // namespace

std::vector<sal_uInt8> WriteDIB(const Bitmap& rBitmap, bool bFileHeader)
{
    Bitmap aBitmap(rBitmap);
    const Size aSize = aBitmap.GetSizePixel();
    if (aSize.Width() <= 0 || aSize.Height() <= 0)
        return {};
    // Rows are padded to a multiple of four bytes: 5 pixels take 15 bytes, and (15 + 3) & ~3 gives
    // 16.
    const sal_uInt32 nStride = sal_uInt32((aSize.Width() * 3 + 3) & ~3);
    const sal_uInt32 nImage = nStride * sal_uInt32(aSize.Height());
    std::vector<sal_uInt8> aOut;
    // Counts the file header even when it is left out; this affects capacity only.
    aOut.reserve(DIB_FILE_HEADER_SIZE + DIB_INFO_HEADER_SIZE + nImage);
    if (bFileHeader)
    {
        aOut.push_back('B');
        aOut.push_back('M');
        put32(aOut, DIB_FILE_HEADER_SIZE + DIB_INFO_HEADER_SIZE + nImage);
        put32(aOut, 0);
        // Offset of the pixels from the file's start, 54: with no palette they follow the headers
        // directly.
        put32(aOut, DIB_FILE_HEADER_SIZE + DIB_INFO_HEADER_SIZE);
    }
    put32(aOut, DIB_INFO_HEADER_SIZE);
    put32(aOut, sal_uInt32(aSize.Width()));
    put32(aOut, sal_uInt32(aSize.Height())); // positive: the rows go bottom up
    put16(aOut, 1);                          // planes
    put16(aOut, 24);                         // bits per pixel
    put32(aOut, 0);                          // no compression
    put32(aOut, nImage);
    put32(aOut, 3780); // 96 pixels to the inch, as pixels per metre
    put32(aOut, 3780);
    put32(aOut, 0); // no palette
    put32(aOut, 0);
    Bitmap::ScopedReadAccess pAcc(aBitmap);
    for (long y = aSize.Height() - 1; y >= 0; --y)
    {
        const size_t nRowStart = aOut.size();
        for (long x = 0; x < aSize.Width(); ++x)
        {
            const BitmapColor c = pAcc->GetColor(y, x);
            aOut.push_back(c.GetBlue());
            aOut.push_back(c.GetGreen());
            aOut.push_back(c.GetRed());
        }
        // Fills the row up to the stride with zeros. It never cuts pixels, as the stride is at
        // least three times the width, and it keeps the DIB's length even, as putRecord needs.
        aOut.resize(nRowStart + nStride, 0);
    }
    return aOut;
}

std::vector<sal_uInt8> WriteWMF(const GDIMetaFile& rMtf)
{
    const Size aArea = OutputDevice::LogicToLogic(rMtf.GetPrefSize(), rMtf.GetPrefMapMode(),
                                                  MapMode(MAP_100TH_MM));
    if (aArea.Width() <= 0 || aArea.Height() <= 0 || aArea.Width() > WMF_MAX_EXTENT ||
        aArea.Height() > WMF_MAX_EXTENT)
        return {};
    // At 96 pixels an inch, 2540 x 1270 units become 96 x 48 pixels. An extent of 10 units would
    // divide down to 0, so at least one pixel is kept.
    const Size aPixels(std::max(1L, aArea.Width() * PREVIEW_PIXELS_PER_INCH / WMF_UNITS_PER_INCH),
                       std::max(1L, aArea.Height() * PREVIEW_PIXELS_PER_INCH / WMF_UNITS_PER_INCH));
    // No file header: the stretch record takes a DIB that starts at its info header.
    const std::vector<sal_uInt8> aDib = WriteDIB(RasterizeMetaFile(rMtf, aPixels), false);
    if (aDib.empty())
        return {};

    std::vector<sal_uInt8> aRecords;
    putRecord(aRecords, META_SETMAPMODE, params16({MM_ANISOTROPIC}));
    putRecord(aRecords, META_SETWINDOWORG, params16({0, 0}));
    // WMF stores parameters in the reverse of the call's order, so height precedes width.
    putRecord(aRecords, META_SETWINDOWEXT, params16({aArea.Height(), aArea.Width()}));
    std::vector<sal_uInt8> aStretch;
    put32(aStretch, SRCCOPY);
    put16(aStretch, DIB_RGB_COLORS);
    // source height, width, y, x; then the destination's, in the window's units
    for (long n :
         {aPixels.Height(), aPixels.Width(), 0L, 0L, aArea.Height(), aArea.Width(), 0L, 0L})
        put16(aStretch, sal_uInt16(sal_Int16(n)));
    aStretch.insert(aStretch.end(), aDib.begin(), aDib.end());
    putRecord(aRecords, META_STRETCHDIB, aStretch);
    // Same formula as in putRecord. The stretch record is the largest, since the others take at
    // most 5 words.
    const size_t nLargestRecord = 3 + aStretch.size() / 2;
    putRecord(aRecords, META_EOF, {});

    std::vector<sal_uInt8> aOut;
    // the placeable header: where the picture lies and how many units make an inch
    put32(aOut, PLACEABLE_KEY);
    put16(aOut, 0);
    for (long n : {0L, 0L, aArea.Width(), aArea.Height()})
        put16(aOut, sal_uInt16(sal_Int16(n)));
    put16(aOut, WMF_UNITS_PER_INCH);
    put32(aOut, 0);
    // XOR of the ten 16-bit words written so far, so it must be computed before anything else is
    // appended.
    sal_uInt16 nChecksum = 0;
    for (size_t i = 0; i < aOut.size(); i += 2)
        nChecksum ^= sal_uInt16(aOut[i] | (aOut[i + 1] << 8));
    put16(aOut, nChecksum);
    // the metafile header, sizes in 16-bit words
    put16(aOut, 1); // in memory
    // This header's own length in words: 18 bytes.
    put16(aOut, 9);
    put16(aOut, 0x0300);
    // Counts this header and the records, but not the 22-byte placeable header before them.
    put32(aOut, sal_uInt32(9 + aRecords.size() / 2));
    put16(aOut, 0); // no objects
    put32(aOut, sal_uInt32(nLargestRecord));
    put16(aOut, 0);
    aOut.insert(aOut.end(), aRecords.begin(), aRecords.end());
    return aOut;
}
} // namespace guikit
