// Tav raster import (magic 0x59A66A95): 1, 8, 24 and 32 bits, plain or byte-encoded.

#include <basetools/stream.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/graphic.hxx>
#include <sal/types.h>
#include <uitools/fltcall.hxx>

#include <algorithm>
#include <vector>

namespace
{

// Reads a raster picture from a stream into a graphic. RASReader::Read checks the header, builds
// the palette and makes the bitmap, then ReadPixels fills it with bytes from a ByteReader, which
// hides whether the data is encoded. The header fields are members shared by both methods, so
// ReadPixels relies on Read having filled and checked them. Each failure returns false up to
// GraphicImport, and a partly filled bitmap is dropped.
constexpr sal_uInt32 RAS_MAGIC = 0x59A66A95;
constexpr sal_uInt32 RAS_TYPE_BYTE_ENCODED = 2;
// Differs from the other types only in the order of the colour bytes at 24 and 32 bits; its data
// is not encoded.
constexpr sal_uInt32 RAS_TYPE_RGB = 3;

// Bytes of the image data, decoding the byte encoding when the file uses it; fails at the end
// of the stream.
class ByteReader
{
public:
    ByteReader(QvStream& rStream, bool bEncoded) : mrStream(rStream), mbEncoded(bEncoded) {}

    // Returns one decoded byte per call and keeps the rest of a run for later calls. For 80 02 05
    // the first call returns 5 and sets mnRepeat to 2, and the next two calls return 5 without
    // reading. As the state outlives a row, runs may cross row ends.
    bool Get(sal_uInt8& rByte)
    {
        if (!mbEncoded)
            return Raw(rByte);
        if (mnRepeat)
        {
            --mnRepeat;
            rByte = mnValue;
            return true;
        }
        if (!Raw(rByte))
            return false;
        if (rByte != 0x80)
            return true;
        sal_uInt8 n = 0;
        if (!Raw(n))
            return false;
        // rByte still holds the 0x80 read above, so it is returned as it is.
        if (n == 0)
            return true; // a literal 0x80
        if (!Raw(mnValue))
            return false;
        mnRepeat = n; // n + 1 bytes in all, this one included
        rByte = mnValue;
        return true;
    }

private:
    // Refills the buffer when it is used up; both positions start at 0, so the first call does
    // this too. It reads ahead in blocks, so the stream may end up past the last byte used, and
    // nothing else should read from it meanwhile.
    bool Raw(sal_uInt8& rByte)
    {
        if (mnPos == mnLen)
        {
            // A stream in error counts as having no more data. A short read is fine; only 0 bytes
            // mean the end.
            mnLen = mrStream.GetError() ? 0 : mrStream.Read(maBuf, sizeof maBuf);
            mnPos = 0;
            if (mnLen == 0)
                return false;
        }
        rByte = maBuf[mnPos++];
        return true;
    }

    QvStream& mrStream;
    bool mbEncoded;
    sal_uInt8 maBuf[8192];
    sal_Size mnPos = 0;
    sal_Size mnLen = 0;
    sal_uInt32 mnRepeat = 0;
    sal_uInt8 mnValue = 0;
};

class RASReader
{
public:
    explicit RASReader(QvStream& rStream) : mrStream(rStream) {}
    bool Read(Graphic& rGraphic);

private:
    bool ReadPixels(BitmapWriteAccess& rAcc);

    QvStream& mrStream;
    sal_uInt32 mnWidth = 0, mnHeight = 0, mnDepth = 0, mnLength = 0, mnType = 0;
    sal_uInt32 mnMapType = 0, mnMapLength = 0;
};

// Fills the bitmap row by row from the top and returns false as soon as the data runs out. rAcc
// must be mnWidth by mnHeight, with a palette for 1 and 8 bits and direct colours for 24 and 32.
bool RASReader::ReadPixels(BitmapWriteAccess& rAcc)
{
    ByteReader aIn(mrStream, mnType == RAS_TYPE_BYTE_ENCODED);
    const bool bRGB = mnType == RAS_TYPE_RGB;
    sal_uInt8 a = 0, b = 0, c = 0, d = 0;
    for (sal_uInt32 y = 0; y < mnHeight; ++y)
    {
        sal_uInt64 nRowBytes = 0;
        switch (mnDepth)
        {
        case 1:
            nRowBytes = (sal_uInt64(mnWidth) + 7) / 8;
            for (sal_uInt32 x = 0; x < mnWidth; ++x)
            {
                // Fetches a new byte at every eighth pixel. The leftmost pixel is the highest bit:
                // x = 9 uses the second byte, shifted by 6.
                if ((x & 7) == 0 && !aIn.Get(a))
                    return false;
                rAcc.SetPixelIndex(y, x, sal_uInt8((a >> (7 - (x & 7))) & 1));
            }
            break;
        case 8:
            nRowBytes = mnWidth;
            for (sal_uInt32 x = 0; x < mnWidth; ++x)
            {
                if (!aIn.Get(a))
                    return false;
                rAcc.SetPixelIndex(y, x, a);
            }
            break;
        case 24:
            nRowBytes = sal_uInt64(mnWidth) * 3;
            for (sal_uInt32 x = 0; x < mnWidth; ++x)
            {
                if (!aIn.Get(a) || !aIn.Get(b) || !aIn.Get(c))
                    return false;
                // Type 3 stores red first. In the other types a is blue and c is red, so the
                // arguments are swapped.
                rAcc.SetPixel(y, x, bRGB ? BitmapColor(a, b, c) : BitmapColor(c, b, a));
            }
            break;
        case 32:
            nRowBytes = sal_uInt64(mnWidth) * 4;
            for (sal_uInt32 x = 0; x < mnWidth; ++x)
            {
                // The first of the four bytes goes into d and isn't used; the colour is in the
                // other three.
                if (!aIn.Get(d) || !aIn.Get(a) || !aIn.Get(b) || !aIn.Get(c))
                    return false;
                rAcc.SetPixel(y, x, bRGB ? BitmapColor(a, b, c) : BitmapColor(c, b, a));
            }
            break;
        }
        // Rows are padded to 16 bits, so an odd row has one more byte: 3 pixels of 8 bits are
        // followed by a fill byte, 9 pixels of 1 bit (2 bytes) are not. It must be read through
        // aIn because it can belong to a run.
        if (nRowBytes & 1)
        {
            if (!aIn.Get(a))
                return false;
        }
    }
    return true;
}

// Header, colour map (its own colours, or a grey ramp from white when there is none or it is
// raw), then the pixels; the data must be able to fill the picture before the bitmap is made.
// The graphic is set only on success.
bool RASReader::Read(Graphic& rGraphic)
{
    if (mrStream.GetError())
        return false;
    mrStream.SetNumberFormatInt(NUMBERFORMAT_INT_BIGENDIAN);
    sal_uInt32 nMagic = 0;
    mrStream >> nMagic;
    if (nMagic != RAS_MAGIC)
        return false;
    mrStream >> mnWidth >> mnHeight >> mnDepth >> mnLength >> mnType >> mnMapType >> mnMapLength;
    // One check after all seven fields covers a header cut off at any of them.
    if (mrStream.GetError() || mrStream.IsEof())
        return false;
    if (mnWidth == 0 || mnHeight == 0 || mnType > 3)
        return false;
    if (mnDepth != 1 && mnDepth != 8 && mnDepth != 24 && mnDepth != 32)
        return false;
    // 32-bit pixels carry only three colour bytes that are used, so the bitmap has 24 bits.
    const sal_uInt16 nBits = sal_uInt16(mnDepth == 32 ? 24 : mnDepth);
    // The fields are unsigned 32-bit numbers; where long has 32 bits, a larger value would turn
    // negative without this limit.
    const Size aSize(long(mnWidth > 0x7FFFFFFF ? 0x7FFFFFFF : mnWidth),
                     long(mnHeight > 0x7FFFFFFF ? 0x7FFFFFFF : mnHeight));
    if (!Bitmap::CanCreate(aSize, nBits))
        return false;

    BitmapPalette aPal;
    if (mnDepth <= 8)
    {
        const sal_uInt32 nMax = 1u << mnDepth;
        if (mnMapType == 2)
        {
            mrStream.SeekRel(mnMapLength);
            // The file brings no colours of its own: use the grey ramp, as for no map.
            mnMapType = 0;
        }
        else if (mnMapType == 1)
        {
            const sal_uInt32 nEntries = mnMapLength / 3;
            // The map needs three equal parts and 2 to nMax entries. As nMax is at most 256, this
            // also keeps mnMapLength within the 768 bytes of aMap, so it must come before the
            // read.
            if (mnMapLength % 3 || nEntries < 2 || nEntries > nMax)
                return false;
            sal_uInt8 aMap[768];
            if (mrStream.Read(aMap, mnMapLength) != mnMapLength)
                return false;
            aPal.SetEntryCount(sal_uInt16(nEntries));
            // The map holds all reds, then all greens, then all blues; with two entries, colour 1
            // is made of bytes 1, 3 and 5.
            for (sal_uInt32 i = 0; i < nEntries; ++i)
                aPal[sal_uInt16(i)] =
                    BitmapColor(aMap[i], aMap[nEntries + i], aMap[2 * nEntries + i]);
        }
        else if (mnMapType != 0)
            return false;
        if (mnMapType == 0)
        {
            aPal.SetEntryCount(sal_uInt16(nMax));
            for (sal_uInt32 i = 0; i < nMax; ++i)
            {
                // Index 0 is white and the last index black: 255 and 0 for 1 bit, 255 - i for 8
                // bits.
                sal_uInt8 v = sal_uInt8(255 - i * 255 / (nMax - 1));
                aPal[sal_uInt16(i)] = BitmapColor(v, v, v);
            }
        }
    }
    else if (mnMapType != 0)
        mrStream.SeekRel(mnMapLength);
    if (mrStream.GetError() || mrStream.IsEof())
        return false;

    // The byte encoding gives at most 256 bytes for three in the file.
    const sal_uInt64 nRow = ((sal_uInt64(mnWidth) * mnDepth + 15) >> 4) * 2;
    const sal_uInt64 nData = nRow * mnHeight;
    // A lower bound: 600 bytes of encoded pixels give 600 / 256 * 3 = 6. Dividing first rounds
    // down, so the estimate doesn't turn away a tightly packed file.
    const sal_uInt64 nMinBytes = mnType == RAS_TYPE_BYTE_ENCODED ? nData / 256 * 3 : nData;
    if (mrStream.remainingSize() < nMinBytes)
        return false;

    Bitmap aBmp(aSize, nBits, nBits == 24 ? nullptr : &aPal);
    {
        Bitmap::ScopedWriteAccess pAcc(aBmp);
        if (!pAcc || !ReadPixels(*pAcc.get()))
            return false;
    }
    rGraphic = Graphic(aBmp);
    return true;
}

} // namespace

// The entry point of the filter; it takes no options, so the config item is left unnamed. The
// reader serves this one call.
extern "C" SAL_DLLPUBLIC_EXPORT sal_Bool GraphicImport(QvStream& rStream, Graphic& rGraphic,
                                                       FilterConfigItem*)
{
    RASReader aReader(rStream);
    return aReader.Read(rGraphic);
}

extern "C" SAL_DLLPUBLIC_EXPORT const char* GetVersionInfo()
{
    return FILTER_VERSION_INFO("rasimport");
}
