// Truevision TGA import: colour-mapped, true-colour and greyscale, raw or run-length encoded.

#include <basetools/stream.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/graphic.hxx>
#include <sal/types.h>
#include <uitools/fltcall.hxx>

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{

// Byte source over the stream with a read-ahead buffer; fails at the end of the data.
class ByteReader
{
public:
    explicit ByteReader(QvStream& rStream) : mrStream(rStream) {}

    // Fills pDest completely or returns false. A request may span several refills, so on failure
    // part of pDest may already be overwritten.
    bool GetBytes(sal_uInt8* pDest, sal_Size nCount)
    {
        while (nCount)
        {
            if (mnPos == mnLen)
            {
                // A stream already in error counts as empty, which ends the loop through the same
                // path as the end of the data.
                mnLen = mrStream.GetError() ? 0 : mrStream.Read(maBuf, sizeof maBuf);
                mnPos = 0;
                if (mnLen == 0)
                    return false;
            }
            sal_Size n = std::min<sal_Size>(nCount, mnLen - mnPos);
            std::memcpy(pDest, maBuf + mnPos, n);
            mnPos += n;
            pDest += n;
            nCount -= n;
        }
        return true;
    }

private:
    QvStream& mrStream;
    sal_uInt8 maBuf[8192];
    sal_Size mnPos = 0;
    sal_Size mnLen = 0;
};

// The header fields in file order. Read() extracts them one by one, so padding inside this struct
// does not matter.
struct Header
{
    sal_uInt8 nIdLength = 0;
    sal_uInt8 nColorMapType = 0;
    sal_uInt8 nImageType = 0;
    sal_uInt16 nFirstIndex = 0;
    sal_uInt16 nMapLength = 0;
    sal_uInt8 nMapEntrySize = 0;
    sal_uInt16 nXOrigin = 0;
    sal_uInt16 nYOrigin = 0;
    sal_uInt16 nWidth = 0;
    sal_uInt16 nHeight = 0;
    sal_uInt8 nDepth = 0;
    sal_uInt8 nDescriptor = 0;
};

// Decodes one image per object. Read() checks the header and sets the mode fields, ReadColorMap()
// fills the colours, and ReadPixels() places the pixels with the help of DecodePixel().
class TGAReader
{
public:
    explicit TGAReader(QvStream& rStream) : mrStream(rStream) {}
    bool Read(Graphic& rGraphic);

private:
    bool ReadColorMap();
    bool ReadPixels(BitmapWriteAccess& rAcc);
    // One stored pixel value: a palette index (palette depth 8) or a colour.
    bool DecodePixel(const sal_uInt8* p, BitmapColor& rColor) const;

    QvStream& mrStream;
    Header maHeader;
    // True for depth 8 even without a colour map, since such files are shown through a grey
    // palette.
    bool mbPalette = false;
    bool mbRLE = false;
    // Depth of the bitmap to create, not of the stored pixels: 16-bit indices, for example, end up
    // in a 24-bit bitmap.
    sal_uInt16 mnBits = 0;
    // Number of valid entries in maColors, and the bound DecodePixel() checks indices against.
    sal_uInt32 mnMapEntries = 0;
    std::vector<BitmapColor> maColors;
};

// Reads the map straight from the stream, so it has to run before ReadPixels(), whose ByteReader
// reads ahead. Returns false for an unknown entry size, a short map or more entries than the
// bitmap depth can index.
bool TGAReader::ReadColorMap()
{
    // Without a colour map in the file its length field means nothing.
    mnMapEntries = maHeader.nColorMapType == 1 ? maHeader.nMapLength : 0;
    // No usable map: depth 8 gets a ramp in which index i is the grey i, while 16-bit indices have
    // nothing to refer to and are refused.
    if (mnMapEntries == 0)
    {
        if (maHeader.nDepth != 8)
            return false;
        mnMapEntries = 256;
        maColors.resize(256);
        for (sal_uInt32 i = 0; i < 256; ++i)
            maColors[i] = BitmapColor(sal_uInt8(i), sal_uInt8(i), sal_uInt8(i));
        return true;
    }
    sal_uInt32 nEntryBytes;
    switch (maHeader.nMapEntrySize)
    {
    case 15:
    case 16:
        nEntryBytes = 2;
        break;
    case 24:
        nEntryBytes = 3;
        break;
    case 32:
        nEntryBytes = 4;
        break;
    default:
        return false;
    }
    std::vector<sal_uInt8> aMap(mnMapEntries * nEntryBytes);
    if (mrStream.Read(aMap.data(), aMap.size()) != aMap.size())
        return false;
    maColors.resize(mnMapEntries);
    for (sal_uInt32 i = 0; i < mnMapEntries; ++i)
    {
        const sal_uInt8* p = aMap.data() + i * nEntryBytes;
        if (nEntryBytes == 2)
        {
            // Two-byte entries are little-endian with five bits per channel, red on top. Shifting
            // by 3 leaves the low bits zero, so 0x7FFF becomes 0xF8F8F8.
            sal_uInt16 a = sal_uInt16(p[0] | (p[1] << 8));
            maColors[i] =
                BitmapColor(sal_uInt8(((a >> 10) & 0x1F) << 3), sal_uInt8(((a >> 5) & 0x1F) << 3),
                            sal_uInt8((a & 0x1F) << 3));
        }
        else
            maColors[i] = BitmapColor(p[2], p[1], p[0]);
    }
    // An 8-bit bitmap can hold 256 palette entries. The limit does not apply at 24 bits, where the
    // map serves only as a lookup table.
    if (mnBits != 24 && mnMapEntries > (sal_uInt32(1) << mnBits))
        return false;
    return true;
}

// Expects as many bytes at p as the stored depth takes. Returns false only for an index outside
// the map.
bool TGAReader::DecodePixel(const sal_uInt8* p, BitmapColor& rColor) const
{
    if (mbPalette)
    {
        sal_uInt32 nIndex = maHeader.nDepth == 8 ? p[0] : sal_uInt32(p[0] | (p[1] << 8));
        if (nIndex >= mnMapEntries)
            return false;
        // At depth 8 the bitmap has the palette itself, so the index is stored. At depth 16 the
        // bitmap is 24-bit and needs the looked-up colour.
        rColor = maHeader.nDepth == 8 ? BitmapColor(sal_uInt8(nIndex)) : maColors[nIndex];
        return true;
    }
    if (maHeader.nDepth == 16)
    {
        // Each shift moves a five-bit channel to the top of a byte: 0x7C00 >> 7 is 0xF8, which
        // gives pure red.
        sal_uInt16 w = sal_uInt16(p[0] | (p[1] << 8));
        rColor =
            BitmapColor(sal_uInt8((w >> 7) & 0xF8), sal_uInt8((w >> 2) & 0xF8), sal_uInt8(w << 3));
    }
    else
        rColor = BitmapColor(p[2], p[1], p[0]);
    return true;
}

// Walks the pixels in file order and turns the two direction bits into start positions and steps.
// Without the top-down bit the first stored row is the bottom one, so y starts at nHeight - 1 and
// decreases.
bool TGAReader::ReadPixels(BitmapWriteAccess& rAcc)
{
    const long nWidth = maHeader.nWidth, nHeight = maHeader.nHeight;
    const sal_uInt32 nPixelBytes = (maHeader.nDepth + 7u) / 8;
    const bool bRightToLeft = (maHeader.nDescriptor & 0x10) != 0;
    const bool bTopDown = (maHeader.nDescriptor & 0x20) != 0;
    const long nXStart = bRightToLeft ? nWidth - 1 : 0, nXStep = bRightToLeft ? -1 : 1;
    long x = nXStart, y = bTopDown ? 0 : nHeight - 1;
    const long nYStep = bTopDown ? 1 : -1;
    // Counts the pixels still to be placed. It is the only guard that keeps y inside the bitmap,
    // so place() must not be called once it is zero.
    sal_uInt64 nLeft = sal_uInt64(nWidth) * sal_uInt64(nHeight);

    ByteReader aIn(mrStream);
    sal_uInt8 aPixel[4];
    BitmapColor aColor;
    // Stores aColor and moves on, wrapping to the next row at either edge. Since runs and literals
    // both go through here, a packet may continue across a row end.
    auto place = [&]
    {
        rAcc.SetPixel(y, x, aColor);
        x += nXStep;
        if (x < 0 || x >= nWidth)
        {
            x = nXStart;
            y += nYStep;
        }
        --nLeft;
    };
    while (nLeft)
    {
        // Uncompressed data is treated as a series of literal packets of one pixel.
        sal_uInt32 nCount = 1;
        bool bRun = false;
        if (mbRLE)
        {
            sal_uInt8 h = 0;
            if (!aIn.GetBytes(&h, 1))
                return false;
            // The low seven bits hold the count minus one and the top bit marks a run: 0x82 is one
            // value repeated three times, 0x02 is three separate values.
            nCount = (h & 0x7Fu) + 1;
            bRun = (h & 0x80) != 0;
        }
        if (bRun)
        {
            if (!aIn.GetBytes(aPixel, nPixelBytes) || !DecodePixel(aPixel, aColor))
                return false;
            // Pixels of a packet beyond the last row are dropped.
            for (; nCount && nLeft; --nCount)
                place();
            continue;
        }
        for (; nCount; --nCount)
        {
            if (!aIn.GetBytes(aPixel, nPixelBytes) || !DecodePixel(aPixel, aColor))
                return false;
            // Surplus literals are still read and decoded, so a packet cut short beyond the last
            // pixel makes the import fail.
            if (nLeft)
                place();
        }
    }
    return true;
}

// Validates before it allocates, and assigns rGraphic only after every pixel has been decoded, so
// each failure leaves the caller's picture untouched.
bool TGAReader::Read(Graphic& rGraphic)
{
    if (mrStream.GetError())
        return false;
    mrStream.SetNumberFormatInt(NUMBERFORMAT_INT_LITTLEENDIAN);
    Header& h = maHeader;
    mrStream >> h.nIdLength >> h.nColorMapType >> h.nImageType >> h.nFirstIndex >> h.nMapLength >>
        h.nMapEntrySize >> h.nXOrigin >> h.nYOrigin >> h.nWidth >> h.nHeight >> h.nDepth >>
        h.nDescriptor;
    if (mrStream.GetError() || mrStream.IsEof())
        return false;
    if (h.nColorMapType > 1)
        return false;
    mbPalette = h.nColorMapType == 1 || h.nDepth == 8;

    if (h.nDepth > 32 || h.nDepth == 0)
        return false;
    // Rounds the stored depth up to a bitmap depth of 1, 2, 4, 8 or 24.
    mnBits = h.nDepth > 8 ? 24 : h.nDepth > 4 ? 8 : h.nDepth > 2 ? 4 : h.nDepth;
    if (!mbPalette && mnBits <= 14)
        return false;
    // Only these stored depths have a pixel decoding; refuse the rest before allocating.
    if (mbPalette ? (h.nDepth != 8 && h.nDepth != 16)
                  : (h.nDepth != 16 && h.nDepth != 24 && h.nDepth != 32))
        return false;
    mbRLE = h.nImageType >= 9 && h.nImageType <= 11;

    // Skips the identification field, whose length is the first header byte; the colour map or the
    // pixels follow it.
    mrStream.SeekRel(h.nIdLength);
    const Size aSize(h.nWidth, h.nHeight);
    if (h.nWidth == 0 || h.nHeight == 0 || !Bitmap::CanCreate(aSize, mnBits))
        return false;
    if (mbPalette && !ReadColorMap())
        return false;

    // The smallest encoding of that many pixels must fit in what is left of the file.
    const sal_uInt64 nPixels = sal_uInt64(h.nWidth) * h.nHeight;
    // One run packet covers at most 128 pixels with 1 + nPixelBytes bytes. An 8000 x 8000 image at
    // 24 bits thus needs at least 500000 packets of 4 bytes. The test comes after the map has been
    // read, so only pixel data is counted.
    const sal_uInt64 nPixelBytes = (h.nDepth + 7u) / 8;
    const sal_uInt64 nMinBytes =
        mbRLE ? (nPixels + 127) / 128 * (1 + nPixelBytes) : nPixels * nPixelBytes;
    if (mrStream.remainingSize() < nMinBytes)
        return false;

    BitmapPalette aPal;
    if (mnBits != 24)
    {
        aPal.SetEntryCount(sal_uInt16(mnMapEntries));
        for (sal_uInt32 i = 0; i < mnMapEntries; ++i)
            aPal[sal_uInt16(i)] = maColors[i];
    }
    Bitmap aBmp(aSize, mnBits, mnBits == 24 ? nullptr : &aPal);
    {
        // The inner scope ends the write access before the bitmap is handed to the Graphic.
        Bitmap::ScopedWriteAccess pAcc(aBmp);
        if (!pAcc || !ReadPixels(*pAcc.get()))
            return false;
    }
    rGraphic = Graphic(aBmp);
    return true;
}

} // namespace

extern "C" SAL_DLLPUBLIC_EXPORT sal_Bool GraphicImport(QvStream& rStream, Graphic& rGraphic,
                                                       FilterConfigItem*)
{
    TGAReader aReader(rStream);
    return aReader.Read(rGraphic);
}

extern "C" SAL_DLLPUBLIC_EXPORT const char* GetVersionInfo()
{
    return FILTER_VERSION_INFO("tgaimport");
}
