// Device-independent bitmaps. Every offset is checked against the data before it is read, so a
// damaged header fails instead of reading past the end.
#include <uitools/dibreader.hxx>

#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>

#include <array>
#include <bit>
#include <vector>

namespace
{
// Both limits apply: 8192 by 4096 is exactly 2^25 pixels and passes, 8192 by 8192 does not. They
// also keep the size arithmetic further down small.
constexpr sal_Int64 MAX_DIB_SIDE = 8192;
constexpr sal_Int64 MAX_DIB_PIXELS = sal_Int64(1) << 25;

// The run-length kinds are named only to be refused in readLayout.
enum Compression : sal_uInt32
{
    BI_RGB = 0,
    BI_RLE8 = 1,
    BI_RLE4 = 2,
    BI_BITFIELDS = 3
};

enum HeaderSize : sal_uInt32
{
    CORE_HEADER = 12,
    INFO_HEADER = 40,
    V4_HEADER = 108,
    V5_HEADER = 124
};

// Put together byte by byte, so neither alignment nor the host's byte order matters. There is no
// length check here: callers make sure the bytes exist.
sal_uInt32 le16(const sal_uInt8* p)
{
    return sal_uInt32(p[0]) | sal_uInt32(p[1]) << 8;
}

sal_uInt32 le32(const sal_uInt8* p)
{
    return le16(p) | le16(p + 2) << 16;
}

// A channel of a bit-field pixel scaled to eight bits, rounded; an empty mask gives 0.
sal_uInt8 channel(sal_uInt32 nPixel, sal_uInt32 nMask)
{
    if (!nMask)
        return 0;
    // With mask 0x7C00 the shift is 10 and the width 5 bits, so nMax is 31. A value of 16 becomes
    // (16 * 255 + 15) / 31 = 132.
    const int nShift = std::countr_zero(nMask);
    const int nBits = std::popcount(nMask);
    const sal_uInt32 nValue = (nPixel & nMask) >> nShift;
    // Shifting a 32-bit value by 32 is undefined, so a full mask gets its maximum directly.
    const sal_uInt32 nMax = nBits >= 32 ? 0xFFFFFFFF : (sal_uInt32(1) << nBits) - 1;
    return sal_uInt8((sal_uInt64(nValue) * 255 + nMax / 2) / nMax);
}

// Filled by readLayout; pixelOf relies on its checks. The sides are 64 bits wide so that negating
// the lowest 32-bit height cannot overflow.
struct Layout
{
    sal_Int64 nWidth = 0, nHeight = 0; // height positive; bTopDown for rows from the top
    bool bTopDown = false;
    sal_uInt32 nBitCount = 0;
    std::array<sal_uInt32, 3> aMasks{}; // red, green, blue of 16 and 32 bits
    std::vector<BitmapColor> aPalette;
    std::size_t nPixels = 0; // offset of the first row
    std::size_t nStride = 0;
};

bool readMasks(const sal_uInt8* pData, std::size_t nLength, std::size_t nAt, Layout& r)
{
    if (nAt + 12 > nLength)
        return false;
    for (std::size_t i = 0; i < 3; ++i)
        r.aMasks[i] = le32(pData + nAt + 4 * i);
    return true;
}

// The header's size, pixel format and colour table; false for what is not decoded.
bool readLayout(const sal_uInt8* pData, std::size_t nLength, Layout& r)
{
    if (nLength < 4)
        return false;
    // The header starts with its own size, which tells the kinds apart. Once nLength covers that
    // size, the fixed fields below can be read without further checks.
    const sal_uInt32 nHeader = le32(pData);
    if ((nHeader != CORE_HEADER && nHeader != INFO_HEADER && nHeader != V4_HEADER &&
         nHeader != V5_HEADER) ||
        nLength < nHeader)
        return false;
    sal_uInt32 nCompression = BI_RGB, nColorsUsed = 0;
    std::size_t nEntrySize = 4;
    // The core header has unsigned 16-bit sides, no compression field and three-byte colour
    // entries.
    if (nHeader == CORE_HEADER)
    {
        r.nWidth = le16(pData + 4);
        r.nHeight = le16(pData + 6);
        r.nBitCount = le16(pData + 10);
        nEntrySize = 3;
    }
    else
    {
        r.nWidth = sal_Int32(le32(pData + 4));
        r.nHeight = sal_Int32(le32(pData + 8));
        r.nBitCount = le16(pData + 14);
        nCompression = le32(pData + 16);
        nColorsUsed = le32(pData + 32);
    }
    // A negative height marks rows stored from the top; the size itself is then made positive.
    r.bTopDown = r.nHeight < 0;
    if (r.bTopDown)
        r.nHeight = -r.nHeight;
    if (r.nWidth <= 0 || r.nHeight <= 0 || r.nWidth > MAX_DIB_SIDE || r.nHeight > MAX_DIB_SIDE ||
        r.nWidth * r.nHeight > MAX_DIB_PIXELS)
        return false;
    std::size_t nAt = nHeader;
    switch (nCompression)
    {
    case BI_RGB:
        if (r.nBitCount == 16)
            r.aMasks = {0x7C00, 0x03E0, 0x001F};
        else if (r.nBitCount == 32)
            r.aMasks = {0xFF0000, 0xFF00, 0xFF};
        else if (r.nBitCount != 1 && r.nBitCount != 4 && r.nBitCount != 8 && r.nBitCount != 24)
            return false;
        break;
    case BI_BITFIELDS:
        if (r.nBitCount != 16 && r.nBitCount != 32)
            return false;
        // The later headers hold the masks themselves; the info header is followed by them.
        if (!readMasks(pData, nLength, nHeader == INFO_HEADER ? nAt : 40, r))
            return false;
        // Only here do the masks lie between header and colours, so they must be skipped. In the
        // later headers offset 40 is inside the header.
        if (nHeader == INFO_HEADER)
            nAt += 12;
        break;
    case BI_RLE8:
    case BI_RLE4:
    default:
        return false;
    }
    if (r.nBitCount <= 8)
    {
        // A count of zero or one too large means the full table: 4 bits without a count give 16
        // colours.
        const sal_uInt32 nMax = sal_uInt32(1) << r.nBitCount;
        const sal_uInt32 nColors = nColorsUsed == 0 || nColorsUsed > nMax ? nMax : nColorsUsed;
        if (nAt + std::size_t(nColors) * nEntrySize > nLength)
            return false;
        // Entries are stored blue, green, red.
        for (sal_uInt32 i = 0; i < nColors; ++i, nAt += nEntrySize)
            r.aPalette.emplace_back(pData[nAt + 2], pData[nAt + 1], pData[nAt]);
    }
    else if (nColorsUsed != 0)
    {
        // Colours listed for true colour bitmaps (a hint for palette displays) come before
        // the pixels too.
        if (nAt > nLength || nColorsUsed > (nLength - nAt) / nEntrySize)
            return false;
        // The test above divides rather than multiplies, so a huge count cannot wrap around and
        // slip through.
        nAt += std::size_t(nColorsUsed) * nEntrySize;
    }
    r.nPixels = nAt;
    // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 words,
    // so 16 bytes.
    r.nStride = std::size_t((r.nWidth * r.nBitCount + 31) / 32 * 4);
    // The one check of the pixel area: pixelOf reads without any of its own.
    return r.nPixels + r.nStride * std::size_t(r.nHeight) <= nLength;
}

BitmapColor pixelOf(const sal_uInt8* pRow, long nX, const Layout& r)
{
    switch (r.nBitCount)
    {
    case 1:
    case 4:
    case 8:
    {
        // The leftmost pixel sits in the highest bits. With 4 bits, pixel 3 starts at bit 12: byte
        // 1, shifted by 8 - 4 - 4 = 0, its low half.
        const std::size_t nBit = std::size_t(nX) * r.nBitCount;
        const sal_uInt32 nIndex =
            (pRow[nBit / 8] >> (8 - r.nBitCount - nBit % 8)) & ((1u << r.nBitCount) - 1);
        // An index past the table is black, as Windows paints it.
        return nIndex < r.aPalette.size() ? r.aPalette[nIndex] : BitmapColor(0, 0, 0);
    }
    case 24:
        return BitmapColor(pRow[3 * nX + 2], pRow[3 * nX + 1], pRow[3 * nX]);
    case 16:
    case 32:
    default:
    {
        const sal_uInt32 n = r.nBitCount == 16 ? le16(pRow + 2 * nX) : le32(pRow + 4 * nX);
        return BitmapColor(channel(n, r.aMasks[0]), channel(n, r.aMasks[1]),
                           channel(n, r.aMasks[2]));
    }
    }
}
} // namespace

// rBitmap is assigned only at the end, so a failure leaves the caller's bitmap as it was.
bool DecodeDIBToBitmap(const sal_uInt8* pData, std::size_t nLength, Bitmap& rBitmap)
{
    Layout aLayout;
    if (!pData || !readLayout(pData, nLength, aLayout))
        return false;
    Bitmap aBitmap(Size(long(aLayout.nWidth), long(aLayout.nHeight)), 24);
    {
        // The inner scope ends the write access before the bitmap is copied out.
        Bitmap::ScopedWriteAccess pWrite(aBitmap);
        if (!pWrite)
            return false;
        for (long y = 0; y < long(aLayout.nHeight); ++y)
        {
            // Without bTopDown the file's last row is the top one: with 10 rows, y = 0 reads row
            // 9.
            const long nFileRow = aLayout.bTopDown ? y : long(aLayout.nHeight) - 1 - y;
            const sal_uInt8* pRow =
                pData + aLayout.nPixels + std::size_t(nFileRow) * aLayout.nStride;
            for (long x = 0; x < long(aLayout.nWidth); ++x)
                pWrite->SetPixel(y, x, pixelOf(pRow, x, aLayout));
        }
    }
    rBitmap = aBitmap;
    return true;
}
