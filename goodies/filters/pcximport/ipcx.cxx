// PCX import: one to four planes, raw or run-length encoded, into 1, 4, 8 or 24 bits.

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

// The fixed header: the byte offsets of its fields (words are little-endian).
constexpr sal_Size HEADER_SIZE = 128;
constexpr int HEADER_MANUFACTURER = 0;
constexpr int HEADER_VERSION = 1;
constexpr int HEADER_ENCODING = 2;
constexpr int HEADER_BITS_PER_PLANE = 3;
constexpr int HEADER_X_MIN = 4; // the image window, both corners inclusive
constexpr int HEADER_Y_MIN = 6;
constexpr int HEADER_X_MAX = 8;
constexpr int HEADER_Y_MAX = 10;
constexpr int HEADER_PALETTE = 16; // the 16-colour palette
constexpr int HEADER_PLANES = 65;
constexpr int HEADER_BYTES_PER_PLANE_LINE = 66;

constexpr sal_uInt8 PCX_MANUFACTURER = 10;
constexpr sal_uInt16 HEADER_PALETTE_COLOURS = 16;
// An 8-bit file's palette follows its image.
constexpr sal_uInt16 IMAGE_PALETTE_COLOURS = 256;
// A byte with both top bits set starts a run; its low six bits count the run.
constexpr sal_uInt8 RUN_MARK = 0xC0;
constexpr sal_uInt8 RUN_COUNT = 0x3F;

// Hands out the stream's bytes one at a time from an 8192-byte buffer. It reads ahead, so the
// stream's own position is right for other readers only after this object is destroyed.
class ByteReader
{
public:
    explicit ByteReader(QvStream& rStream) : mrStream(rStream) {}
    ~ByteReader()
    {
        // The stream ends right after the bytes used, so the palette after the image is found.
        if (mnPos < mnLen)
            mrStream.SeekRel(-sal_Int64(mnLen - mnPos));
    }

    bool Get(sal_uInt8& rByte)
    {
        if (mnPos == mnLen)
        {
            // A stream already in error counts as empty. Once a read brings nothing, both
            // positions are 0, so the destructor has nothing to give back.
            mnLen = mrStream.GetError() ? 0 : mrStream.Read(maBuf, sizeof maBuf);
            mnPos = 0;
            if (mnLen == 0)
                return false;
        }
        rByte = maBuf[mnPos++];
        return true;
    }

private:
    QvStream& mrStream;
    sal_uInt8 maBuf[8192];
    // Bytes from mnPos up to mnLen are fetched but not yet used; equal values mean the buffer must
    // be refilled.
    sal_Size mnPos = 0;
    sal_Size mnLen = 0;
};

// Read() drives the import: ReadHeader() checks the layout and fills the members, then ReadImage()
// relies on those checks for its indexing, so the order matters.
class PCXReader
{
public:
    explicit PCXReader(QvStream& rStream) : mrStream(rStream) {}
    bool Read(Graphic& rGraphic);

private:
    bool ReadHeader();
    bool ReadImage(BitmapWriteAccess& rAcc);

    QvStream& mrStream;
    sal_uInt8 mnVersion = 0, mnEncoding = 0, mnBitsPerPlane = 0, mnPlanes = 0;
    sal_uInt16 mnBytesPerPlaneLine = 0;
    sal_uInt32 mnWidth = 0, mnHeight = 0;
    sal_uInt16 mnDestBits = 0;
    // Red, green, blue triples. It holds the header's 16 colours first and is overwritten by the
    // 256-colour palette when the image has 8 bits.
    sal_uInt8 maPal[IMAGE_PALETTE_COLOURS * 3] = {};
};

bool PCXReader::ReadHeader()
{
    sal_uInt8 aHead[HEADER_SIZE];
    if (mrStream.Read(aHead, sizeof aHead) != sizeof aHead)
        return false;
    // Low byte first: the bytes 0x80 0x02 give 0x0280, which is 640.
    auto word = [&](int n) { return sal_uInt16(aHead[n] | (aHead[n + 1] << 8)); };
    if (aHead[HEADER_MANUFACTURER] != PCX_MANUFACTURER)
        return false;
    mnVersion = aHead[HEADER_VERSION];
    if (mnVersion != 0 && mnVersion != 2 && mnVersion != 3 && mnVersion != 5)
        return false;
    mnEncoding = aHead[HEADER_ENCODING];
    if (mnEncoding > 1)
        return false;
    mnBitsPerPlane = aHead[HEADER_BITS_PER_PLANE];
    sal_uInt16 nXMin = word(HEADER_X_MIN), nYMin = word(HEADER_Y_MIN);
    sal_uInt16 nXMax = word(HEADER_X_MAX), nYMax = word(HEADER_Y_MAX);
    if (nXMax < nXMin || nYMax < nYMin)
        return false;
    // The corners are inclusive, so 0 to 639 is 640 pixels and equal corners give one. The full
    // range gives 65536, which needs more than 16 bits.
    mnWidth = sal_uInt32(nXMax) - nXMin + 1;
    mnHeight = sal_uInt32(nYMax) - nYMin + 1;
    std::memcpy(maPal, aHead + HEADER_PALETTE, HEADER_PALETTE_COLOURS * 3);
    mnPlanes = aHead[HEADER_PLANES];
    if (mnPlanes > 4)
        return false;
    mnBytesPerPlaneLine = word(HEADER_BYTES_PER_PLANE_LINE);
    // A plane's line must hold at least the visible pixels, since ReadImage() indexes it by x
    // without a further check. Ten pixels of one bit need 2 bytes; 1 byte (8 < 10) is refused.
    // Longer lines are fine, and their padding is never drawn.
    if (sal_uInt64(mnBytesPerPlaneLine) * 8 < sal_uInt64(mnBitsPerPlane) * mnWidth)
        return false;
    sal_uInt32 nBits = sal_uInt32(mnBitsPerPlane) * mnPlanes;
    // Images of 2 or 3 bits go into a 4-bit bitmap; three one-bit planes, for example, use only
    // the indices 0 to 7.
    if (nBits == 2 || nBits == 3)
        nBits = 4;
    // This also refuses zero planes or zero bits per plane, which give 0 here.
    if (nBits != 1 && nBits != 4 && nBits != 8 && nBits != 24)
        return false;
    mnDestBits = sal_uInt16(nBits);
    if (mnPlanes == 1 && mnBitsPerPlane == 1)
    {
        // A one-bit image ignores the header's colours: index 0 is black and index 1 is white.
        std::memset(maPal, 0, 3);
        std::memset(maPal + 3, 0xFF, 3);
    }
    // Only these plane and bit combinations have a pixel layout.
    const bool bKnown =
        (mnPlanes == 1 && (mnBitsPerPlane == 1 || mnBitsPerPlane == 2 || mnBitsPerPlane == 8)) ||
        ((mnPlanes == 3 || mnPlanes == 4) && mnBitsPerPlane == 1) ||
        (mnPlanes == 3 && mnBitsPerPlane == 8);
    // The total depth is not enough to go by: one plane of 4 bits passes the depth check, but
    // ReadImage() has no case for it and would fall to its last branch, which reads three planes.
    return bKnown;
}

// Row by row: each plane's line (run-length decoded when encoded, runs crossing line ends),
// then the pixels composed from the planes as the header's layout says. False when the data
// ends early.
bool PCXReader::ReadImage(BitmapWriteAccess& rAcc)
{
    const sal_uInt32 nLine = mnBytesPerPlaneLine;
    // One row of all planes, one plane after the other; each row overwrites the last.
    std::vector<sal_uInt8> aLines(sal_Size(nLine) * mnPlanes);
    ByteReader aIn(mrStream);
    // These live outside the loops because a run may go on into the next plane or row.
    sal_uInt32 nPending = 0;
    sal_uInt8 nPendingByte = 0;
    for (sal_uInt32 y = 0; y < mnHeight; ++y)
    {
        for (sal_uInt32 nPlane = 0; nPlane < mnPlanes; ++nPlane)
        {
            sal_uInt8* pDst = aLines.data() + sal_Size(nPlane) * nLine;
            sal_uInt32 nFilled = 0;
            while (nFilled < nLine)
            {
                if (mnEncoding == 0)
                {
                    if (!aIn.Get(pDst[nFilled]))
                        return false;
                    ++nFilled;
                    continue;
                }
                if (nPending)
                {
                    // Only what fits in this line is written. With 2 bytes free and a run of 5, 2
                    // go here and 3 stay pending for the next line.
                    sal_uInt32 n = std::min(nPending, nLine - nFilled);
                    std::memset(pDst + nFilled, nPendingByte, n);
                    nFilled += n;
                    nPending -= n;
                    continue;
                }
                sal_uInt8 b = 0;
                if (!aIn.Get(b))
                    return false;
                // A plain byte stands for itself. Values from 0xC0 up can only be given through a
                // run, so a single 0xFF is stored as 0xC1 0xFF.
                if ((b & RUN_MARK) != RUN_MARK)
                {
                    pDst[nFilled++] = b;
                    continue;
                }
                // 0xC5 followed by 0x07 gives five bytes of 7. A count of zero still uses up its
                // value byte but writes nothing.
                nPending = b & RUN_COUNT;
                if (!aIn.Get(nPendingByte))
                    return false;
            }
        }
        const sal_uInt8* p0 = aLines.data();
        const sal_uInt8* p1 = p0 + nLine;
        const sal_uInt8* p2 = p1 + nLine;
        const sal_uInt8* p3 = p2 + nLine;
        // The leftmost pixel is the top bit: x = 10 is in byte 1, shifted right by 5.
        auto bit = [](const sal_uInt8* p, sal_uInt32 x)
        { return (p[x >> 3] >> (7 - (x & 7))) & 1; };
        for (sal_uInt32 x = 0; x < mnWidth; ++x)
        {
            // Two-bit pixels are packed four to a byte, leftmost on top: x = 5 is in byte 1,
            // shifted by 4. With one-bit planes, plane 0 gives the lowest index bit, so bits 1, 0,
            // 1 from planes 0 to 2 make index 5.
            if (mnPlanes == 1 && mnBitsPerPlane == 1)
                rAcc.SetPixelIndex(y, x, sal_uInt8(bit(p0, x)));
            else if (mnPlanes == 1 && mnBitsPerPlane == 2)
                rAcc.SetPixelIndex(y, x, sal_uInt8((p0[x >> 2] >> (6 - 2 * (x & 3))) & 3));
            else if (mnPlanes == 1 && mnBitsPerPlane == 8)
                rAcc.SetPixelIndex(y, x, p0[x]);
            else if (mnPlanes == 3 && mnBitsPerPlane == 1)
                rAcc.SetPixelIndex(y, x, sal_uInt8(bit(p0, x) | bit(p1, x) << 1 | bit(p2, x) << 2));
            else if (mnPlanes == 4 && mnBitsPerPlane == 1)
                rAcc.SetPixelIndex(
                    y, x,
                    sal_uInt8(bit(p0, x) | bit(p1, x) << 1 | bit(p2, x) << 2 | bit(p3, x) << 3));
            else
                rAcc.SetPixel(y, x, BitmapColor(p0[x], p1[x], p2[x]));
        }
    }
    return true;
}

bool PCXReader::Read(Graphic& rGraphic)
{
    if (mrStream.GetError())
        return false;
    mrStream.SetNumberFormatInt(NUMBERFORMAT_INT_LITTLEENDIAN);
    if (!ReadHeader())
        return false;

    const Size aSize{long(mnWidth), long(mnHeight)};
    if (!Bitmap::CanCreate(aSize, mnDestBits))
        return false;
    // A run gives at most RUN_COUNT bytes for two in the file: a smaller rest cannot hold the
    // image.
    const sal_uInt64 nImageBytes = sal_uInt64(mnBytesPerPlaneLine) * mnPlanes * mnHeight;
    // The division rounds down, which keeps this a lower bound: 630 image bytes need at least 20
    // encoded ones. Testing it before the bitmap is made spares a large allocation for a short
    // file.
    const sal_uInt64 nMinBytes = mnEncoding ? nImageBytes / RUN_COUNT * 2 : nImageBytes;
    if (mrStream.remainingSize() < nMinBytes)
        return false;

    BitmapPalette aPal;
    if (mnDestBits <= 8)
    {
        const sal_uInt16 n = sal_uInt16(1u << mnDestBits);
        aPal.SetEntryCount(n);
        // The header fills at most 16 entries; an 8-bit image gets its real colours after the
        // pixels are read.
        for (sal_uInt16 i = 0; i < n && i < HEADER_PALETTE_COLOURS; ++i)
            aPal[i] = BitmapColor(maPal[3 * i], maPal[3 * i + 1], maPal[3 * i + 2]);
    }
    Bitmap aBmp(aSize, mnDestBits, mnDestBits == 24 ? nullptr : &aPal);
    {
        // The block ends the write access before the bitmap is put into the graphic.
        Bitmap::ScopedWriteAccess pAcc(aBmp);
        if (!pAcc || !ReadImage(*pAcc.get()))
            return false;
        if (mnDestBits == 8)
        {
            // One byte lies between image and palette and has to be consumed first. This works
            // only because ReadImage() has already destroyed its ByteReader, which moved the
            // stream back to the end of the image data.
            sal_uInt8 nMarker = 0;
            mrStream >> nMarker;
            // A short palette fails the whole import, and rGraphic is still untouched at this
            // point.
            if (mrStream.Read(maPal, sizeof maPal) != sizeof maPal)
                return false;
            // The pixels are stored as indices, so setting the colours now recolours the finished
            // image.
            for (sal_uInt16 i = 0; i < IMAGE_PALETTE_COLOURS; ++i)
                pAcc->SetPaletteColor(
                    i, BitmapColor(maPal[3 * i], maPal[3 * i + 1], maPal[3 * i + 2]));
        }
    }
    rGraphic = Graphic(aBmp);
    return true;
}

} // namespace

extern "C" SAL_DLLPUBLIC_EXPORT sal_Bool GraphicImport(QvStream& rStream, Graphic& rGraphic,
                                                       FilterConfigItem*)
{
    PCXReader aReader(rStream);
    if (aReader.Read(rGraphic))
        return true;
    // Whatever the cause, a failed import is reported to the caller as a format error on the
    // stream as well as by the result.
    rStream.SetError(QVSTREAM_FORMAT_ERROR);
    return false;
}

extern "C" SAL_DLLPUBLIC_EXPORT const char* GetVersionInfo()
{
    return FILTER_VERSION_INFO("pcximport");
}
