// TIFF export: big-endian, one LZW-compressed strip per image, one directory per frame (an
// animation becomes a multi-page file).

#include <basetools/stream.hxx>
#include <com/tav/quor/task/XStatusIndicator.hxx>
#include <guikit/animate.hxx>
#include <guikit/bitmapex.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/graphic.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/outdev.hxx>
#include <uitools/FilterConfigItem.hxx>
#include <uitools/fltcall.hxx>

#include <numeric>
#include <vector>

using com::tav::quor::orv::Reference;
using com::tav::quor::task::XStatusIndicator;

namespace
{

// Field types as stored in a directory entry. Entry() treats TYPE_SHORT specially because a single
// short fills only half of the value field.
enum : sal_uInt16
{
    TYPE_SHORT = 3,
    TYPE_LONG = 4,
    TYPE_RATIONAL = 5
};

// The tags the writer puts in every directory, in the ascending order the format asks for.
enum TiffTag : sal_uInt16
{
    TAG_NEW_SUBFILE_TYPE = 254,
    TAG_IMAGE_WIDTH = 256,
    TAG_IMAGE_LENGTH = 257,
    TAG_BITS_PER_SAMPLE = 258,
    TAG_COMPRESSION = 259,
    TAG_PHOTOMETRIC_INTERPRETATION = 262,
    TAG_STRIP_OFFSETS = 273,
    TAG_SAMPLES_PER_PIXEL = 277,
    TAG_ROWS_PER_STRIP = 278,
    TAG_STRIP_BYTE_COUNTS = 279,
    TAG_X_RESOLUTION = 282,
    TAG_Y_RESOLUTION = 283,
    TAG_PLANAR_CONFIGURATION = 284,
    TAG_RESOLUTION_UNIT = 296,
    TAG_COLOR_MAP = 320
};

// Values of those tags.
constexpr sal_uInt32 SUBFILE_PAGE = 2;
constexpr sal_uInt32 COMPRESSION_LZW = 5;
constexpr sal_uInt32 PHOTOMETRIC_BLACK_IS_ZERO = 1;
constexpr sal_uInt32 PHOTOMETRIC_RGB = 2;
constexpr sal_uInt32 PHOTOMETRIC_PALETTE = 3;
constexpr sal_uInt32 PLANAR_CHUNKY = 1;
constexpr sal_uInt32 RESOLUTION_UNIT_INCH = 2;

/** TIFF's LZW: 9-bit codes packed most significant bit first; the table is cleared whenever
    it reaches 409 entries, so the width never grows. */
class TIFFLZWCompressor
{
public:
    // Keeps a reference, so the vector must outlive the compressor. The caller may empty it
    // between calls, because bits not yet forming a byte are held in mnBits.
    explicit TIFFLZWCompressor(std::vector<sal_uInt8>& rOut) : mrOut(rOut) {}

    // Must come before Compress(), which indexes the table that Reset() allocates. The stream then
    // opens with a CLEAR code.
    void Start()
    {
        Reset();
        WriteCode(CLEAR);
    }
    // Extends the current string while the table knows it; otherwise writes its code and enters
    // the longer string. For the bytes 5 5 5 the second byte writes code 5 and creates 258 for "5
    // 5", the third finds 258, and End() writes it.
    void Compress(sal_uInt8 c)
    {
        // No string is pending before the first byte.
        if (mnCurrent < 0)
        {
            mnCurrent = c;
            return;
        }
        const sal_Int32 nChild = maChild[size_t(mnCurrent) * 256 + c];
        if (nChild >= 0)
        {
            mnCurrent = nChild;
            return;
        }
        WriteCode(sal_uInt16(mnCurrent));
        // The new string is not entered when the table is full. CLEAR follows the code just
        // written and goes out before Reset(), as it still belongs to the old table and its code
        // width.
        if (mnNext == TABLE_LIMIT)
        {
            WriteCode(CLEAR);
            Reset();
        }
        else
        {
            if (mnNext == (1u << mnWidth) - 1)
                ++mnWidth;
            const size_t nSlot = size_t(mnCurrent) * 256 + c;
            maChild[nSlot] = sal_Int16(mnNext++);
            maUsed.push_back(nSlot);
        }
        // The byte that did not fit starts the next string, also after a clear, so no input is
        // lost.
        mnCurrent = c;
    }
    // Writes the pending string and the end code, then pads the last byte with zero bits. After 27
    // bits, 3 are left over and are shifted up by 5. Without input only the end code is written.
    void End()
    {
        if (mnCurrent >= 0)
            WriteCode(sal_uInt16(mnCurrent));
        WriteCode(END);
        if (mnBitCount)
            mrOut.push_back(sal_uInt8(mnBits << (8 - mnBitCount)));
        mnBitCount = 0;
        mnBits = 0;
    }

private:
    // Codes 0 to 255 stand for the single bytes. New strings get 258 to 408, which is 151 entries
    // between two clears.
    static constexpr sal_uInt16 CLEAR = 256, END = 257, FIRST = 258, TABLE_LIMIT = 409;

    // Empties the table but leaves mnCurrent and the pending bits alone, since both carry on
    // across a clear.
    void Reset()
    {
        // Only the slots filled since the last clear need emptying.
        if (maChild.empty())
            maChild.assign(size_t(TABLE_LIMIT) * 256, -1);
        for (size_t n : maUsed)
            maChild[n] = -1;
        maUsed.clear();
        mnWidth = 9;
        mnNext = FIRST;
    }
    // At most 7 bits remain from earlier calls, so 9 more fit easily into mnBits. CLEAR
    // (100000000) as the first code emits 0x80 and leaves one zero bit waiting.
    void WriteCode(sal_uInt16 nCode)
    {
        mnBits = (mnBits << mnWidth) | nCode;
        mnBitCount += mnWidth;
        while (mnBitCount >= 8)
        {
            mnBitCount -= 8;
            mrOut.push_back(sal_uInt8(mnBits >> mnBitCount));
        }
        // Drops the bits already written so they cannot reappear in later bytes.
        mnBits &= (1u << mnBitCount) - 1;
    }

    std::vector<sal_uInt8>& mrOut;
    std::vector<sal_Int16> maChild; // (code, byte) -> child code or -1
    // Slots of maChild filled since the last clear. Resetting these costs up to 151 writes instead
    // of 409 * 256.
    std::vector<size_t> maUsed;
    // Code of the string matched so far, or -1 before the first byte. It stays below TABLE_LIMIT,
    // which keeps the index into maChild in range.
    sal_Int32 mnCurrent = -1;
    sal_uInt16 mnWidth = 9, mnNext = FIRST;
    sal_uInt32 mnBits = 0;
    sal_uInt16 mnBitCount = 0;
};

// One page to write. The preferred size and its unit travel with the bitmap because WriteFrame()
// derives the resolution from them.
struct Frame
{
    Bitmap aBmp;
    Size aPrefSize;
    MapMode aPrefMapMode;
};

// Writes one file per object, as the status and the row counters are not reset. Offsets that are
// not known yet are written as zero and filled in later, so the stream must allow seeking
// backwards.
class TIFFWriter
{
public:
    TIFFWriter(QvStream& rStream, FilterConfigItem* pConfigItem) : mrStream(rStream)
    {
        if (pConfigItem)
            mxStatus = pConfigItem->GetStatusIndicator();
    }

    // Writes the header and then each frame in turn. Returns false when there is no frame, when a
    // frame failed or when the stream is in error. The stream's number format is restored at the
    // end, also after a failure.
    bool Write(const Graphic& rGraphic)
    {
        if (mxStatus.is())
            mxStatus->start(rtl::OUString(), 100);
        const sal_uInt16 nOldFormat = mrStream.GetNumberFormatInt();
        mrStream.SetNumberFormatInt(NUMBERFORMAT_INT_BIGENDIAN);
        if (mrStream.GetError())
            mbStatus = false;

        // Frames; transparency is dropped.
        std::vector<Frame> aFrames;
        if (rGraphic.IsAnimated())
        {
            const Animation aAnim = rGraphic.GetAnimation();
            for (sal_uInt16 i = 0; i < aAnim.Count(); ++i)
            {
                const BitmapEx& rBmpEx = aAnim.Get(i).aBmpEx;
                aFrames.push_back(
                    {rBmpEx.GetBitmap(), rBmpEx.GetPrefSize(), rBmpEx.GetPrefMapMode()});
            }
        }
        else
            aFrames.push_back(
                {rGraphic.GetBitmap(), rGraphic.GetPrefSize(), rGraphic.GetPrefMapMode()});
        // The sum over all frames lets progress run from 0 to 100 once, not once per page.
        for (const Frame& r : aFrames)
            mnTotalRows += sal_uInt64(r.aBmp.GetSizePixel().Height());

        // Offsets in the file count from here, so the TIFF may start in the middle of a stream.
        mnStart = mrStream.Tell();
        mrStream << sal_uInt32(0x4D4D002A);
        // Position of the field that must point to the next directory. At first it is the one in
        // the header; each frame then moves it to its own link.
        mnPatchNextDir = mrStream.Tell();
        mrStream << sal_uInt32(0);
        for (Frame& r : aFrames)
        {
            if (!mbStatus)
                break;
            WriteFrame(r);
        }
        if (aFrames.empty())
            mbStatus = false;

        mrStream.SetNumberFormatInt(nOldFormat);
        if (mxStatus.is())
            mxStatus->end();
        return mbStatus && !mrStream.GetError();
    }

private:
    // Offset from the start of the TIFF, as stored in the file. Patch() and Entry() deal in
    // absolute stream positions for the fields themselves, and the two must not be mixed.
    sal_uInt32 Offset() const { return sal_uInt32(mrStream.Tell() - mnStart); }

    // Overwrites a 32-bit field written earlier and returns to the previous position, so output
    // can go on at the end.
    void Patch(sal_uInt64 nPos, sal_uInt32 nValue)
    {
        const sal_uInt64 nHere = mrStream.Tell();
        mrStream.Seek(nPos);
        mrStream << nValue;
        mrStream.Seek(nHere);
    }

    // Writes one 12-byte entry and counts it. When pPatchPos is given, it receives the position of
    // the value field for a later Patch().
    void Entry(sal_uInt16 nTag, sal_uInt16 nType, sal_uInt32 nCount, sal_uInt32 nValue,
               sal_uInt64* pPatchPos = nullptr)
    {
        mrStream << nTag << nType << nCount;
        if (pPatchPos)
            *pPatchPos = mrStream.Tell();
        // A short value sits in the first half of the field, which is its upper half here.
        mrStream << (nType == TYPE_SHORT && nCount == 1 ? nValue << 16 : nValue);
        ++mnEntries;
    }

    /** Pixels per inch as a rational: the bitmap's pixels over its preferred size, or 96 per
        inch (the pixel unit of the toolkit) when it has none. */
    static std::pair<sal_uInt32, sal_uInt32> Resolution(long nPixels, long nLogic100thMM)
    {
        if (nPixels <= 0 || nLogic100thMM <= 0)
            return {96, 1};
        sal_uInt64 nNum = sal_uInt64(nPixels) * 2540, nDen = sal_uInt64(nLogic100thMM);
        const sal_uInt64 g = std::gcd(nNum, nDen);
        nNum /= g;
        nDen /= g;
        // Halves both parts until they fit 32 bits, which keeps the ratio approximately. Rounding
        // up keeps either part from becoming zero.
        while (nNum > SAL_MAX_UINT32 || nDen > SAL_MAX_UINT32)
        {
            nNum = (nNum + 1) / 2;
            nDen = (nDen + 1) / 2;
        }
        return {sal_uInt32(nNum), sal_uInt32(nDen ? nDen : 1)};
    }

    // One image file directory and what it points to: the tags for a single LZW strip at 1, 4, 8
    // or 24 bits, the resolution from the preferred size, the colour map, then the strip.
    // Clears the status when the bitmap is empty or unreadable or the stream fails.
    void WriteFrame(Frame& rFrame)
    {
        Bitmap::ScopedReadAccess pAcc(rFrame.aBmp);
        if (!pAcc)
        {
            mbStatus = false;
            return;
        }
        const long nWidth = pAcc->Width(), nHeight = pAcc->Height();
        const sal_uInt16 nSrcBits = pAcc->GetBitCount();
        // Depths between the supported ones are rounded up, so a 2-bit bitmap is written with 4
        // bits per pixel.
        const sal_uInt16 nBits = nSrcBits <= 1 ? 1 : nSrcBits <= 4 ? 4 : nSrcBits <= 8 ? 8 : 24;
        if (!nWidth || !nHeight || !nSrcBits)
        {
            mbStatus = false;
            return;
        }
        // A colour map always has 2^bits entries for the readers; missing entries are black.
        const sal_uInt32 nMapEntries = nBits == 4 || nBits == 8 ? 1u << nBits : 0;

        // Directories start on a word boundary.
        if (Offset() & 1)
            mrStream << sal_uInt8(0);
        Patch(mnPatchNextDir, Offset());
        // The number of entries depends on the depth: 13 at 1 bit, 14 at 24 bits and 15 with a
        // colour map. It is therefore counted by Entry() and filled in at the end.
        const sal_uInt64 nCountPos = mrStream.Tell();
        mrStream << sal_uInt16(0);
        mnEntries = 0;
        sal_uInt64 nStripOffsetPos = 0, nStripCountPos = 0, nXResPos = 0, nYResPos = 0, nMapPos = 0;
        Entry(TAG_NEW_SUBFILE_TYPE, TYPE_LONG, 1, SUBFILE_PAGE);
        Entry(TAG_IMAGE_WIDTH, TYPE_LONG, 1, sal_uInt32(nWidth));
        Entry(TAG_IMAGE_LENGTH, TYPE_LONG, 1, sal_uInt32(nHeight));
        Entry(TAG_BITS_PER_SAMPLE, TYPE_SHORT, 1, nBits == 24 ? 8 : nBits);
        Entry(TAG_COMPRESSION, TYPE_SHORT, 1, COMPRESSION_LZW);
        Entry(TAG_PHOTOMETRIC_INTERPRETATION, TYPE_SHORT, 1,
              nBits == 1    ? PHOTOMETRIC_BLACK_IS_ZERO
              : nBits == 24 ? PHOTOMETRIC_RGB
                            : PHOTOMETRIC_PALETTE);
        Entry(TAG_STRIP_OFFSETS, TYPE_LONG, 1, 0, &nStripOffsetPos);
        Entry(TAG_SAMPLES_PER_PIXEL, TYPE_SHORT, 1, nBits == 24 ? 3 : 1);
        Entry(TAG_ROWS_PER_STRIP, TYPE_LONG, 1, sal_uInt32(nHeight));
        // A provisional value, the uncompressed size; the compressed length replaces it after the
        // strip has been written.
        Entry(TAG_STRIP_BYTE_COUNTS, TYPE_LONG, 1,
              sal_uInt32((sal_uInt64(nBits) * sal_uInt64(nHeight) * sal_uInt64(nWidth) + 7) / 8),
              &nStripCountPos);
        Entry(TAG_X_RESOLUTION, TYPE_RATIONAL, 1, 0, &nXResPos);
        Entry(TAG_Y_RESOLUTION, TYPE_RATIONAL, 1, 0, &nYResPos);
        if (nBits != 1)
            Entry(TAG_PLANAR_CONFIGURATION, TYPE_SHORT, 1, PLANAR_CHUNKY);
        Entry(TAG_RESOLUTION_UNIT, TYPE_SHORT, 1, RESOLUTION_UNIT_INCH);
        // The count covers three channels, so it is 48 at 4 bits and 768 at 8 bits. The values do
        // not fit the entry and follow behind the directory.
        if (nMapEntries)
            Entry(TAG_COLOR_MAP, TYPE_SHORT, 3 * nMapEntries, 0, &nMapPos);
        // The zero written here stays in the last frame and ends the chain; otherwise the next
        // frame overwrites it with its own offset.
        mnPatchNextDir = mrStream.Tell();
        mrStream << sal_uInt32(0);

        // Stays at zero for a preferred size in pixels, which makes Resolution() return 96 per
        // inch.
        Size aLogic;
        if (rFrame.aPrefMapMode.GetMapUnit() != MAP_PIXEL)
            aLogic = OutputDevice::LogicToLogic(rFrame.aPrefSize, rFrame.aPrefMapMode,
                                                MapMode(MAP_100TH_MM));
        const auto aXRes = Resolution(nWidth, aLogic.Width());
        const auto aYRes = Resolution(nHeight, aLogic.Height());
        // A rational takes 8 bytes, so the entry holds only the offset of the pair written next.
        Patch(nXResPos, Offset());
        mrStream << aXRes.first << aXRes.second;
        Patch(nYResPos, Offset());
        mrStream << aYRes.first << aYRes.second;
        if (nMapEntries)
        {
            Patch(nMapPos, Offset());
            // The map is stored by channel: all reds, then all greens, then all blues.
            for (int c = 0; c < 3; ++c)
                for (sal_uInt32 i = 0; i < nMapEntries; ++i)
                {
                    sal_uInt16 v = 0;
                    if (i < pAcc->GetPaletteEntryCount())
                    {
                        const BitmapColor& rCol = pAcc->GetPaletteColor(sal_uInt16(i));
                        // Palette values have 8 bits and map values 16; the shift puts 7 into the
                        // file as 0x0700.
                        v = sal_uInt16((c == 0   ? rCol.GetRed()
                                        : c == 1 ? rCol.GetGreen()
                                                 : rCol.GetBlue())
                                       << 8);
                    }
                    mrStream << v;
                }
        }

        // The strip.
        const sal_uInt32 nStripStart = Offset();
        Patch(nStripOffsetPos, nStripStart);
        WriteStrip(*pAcc, nBits);
        Patch(nStripCountPos, Offset() - nStripStart);
        // Patch() cannot be used here: it writes 32 bits, but the count has 16, and the first
        // entry follows directly.
        const sal_uInt64 nHere = mrStream.Tell();
        mrStream.Seek(nCountPos);
        mrStream << mnEntries;
        mrStream.Seek(nHere);
        if (mrStream.GetError())
            mbStatus = false;
    }

    // The rows LZW-compressed at the depth the directory gives, reporting progress.
    void WriteStrip(const BitmapReadAccess& rAcc, sal_uInt16 nBits)
    {
        const long nWidth = rAcc.Width(), nHeight = rAcc.Height();
        // 1-bit images are written black-is-zero: the brighter palette entry gives the bit 1.
        bool bOneIsBright = true;
        // Equal brightness counts as bright for index 1, so the index bits are then written
        // unchanged.
        if (nBits == 1)
            bOneIsBright =
                rAcc.GetPaletteColor(1).GetLuminance() >= rAcc.GetPaletteColor(0).GetLuminance();
        std::vector<sal_uInt8> aOut;
        aOut.reserve(65536);
        TIFFLZWCompressor aLZW(aOut);
        aLZW.Start();
        // Every row starts on a new byte, while the LZW stream runs through all rows without a
        // break.
        for (long y = 0; y < nHeight && mbStatus; ++y)
        {
            switch (nBits)
            {
            case 1:
            {
                sal_uInt8 nByte = 0;
                for (long x = 0; x < nWidth; ++x)
                {
                    // With white as entry 0, bOneIsBright is false and index 0 yields the bit 1,
                    // so white is written as 1 in either palette order.
                    const bool bBright = (rAcc.GetPixelIndex(y, x) & 1) == (bOneIsBright ? 1 : 0);
                    nByte = sal_uInt8(nByte << 1 | (bBright ? 1 : 0));
                    if ((x & 7) == 7)
                    {
                        aLZW.Compress(nByte);
                        nByte = 0;
                    }
                }
                // Moves the bits of an incomplete last byte to the top. A width of 10 leaves 2
                // bits, which are shifted by 6.
                if (nWidth & 7)
                    aLZW.Compress(sal_uInt8(nByte << (8 - (nWidth & 7))));
                break;
            }
            case 4:
                // Two pixels share a byte, the left one in the upper half. With an odd width the
                // last lower half is zero, so 5 pixels take 3 bytes.
                for (long x = 0; x < nWidth; x += 2)
                    aLZW.Compress(
                        sal_uInt8(rAcc.GetPixelIndex(y, x) << 4 |
                                  (x + 1 < nWidth ? rAcc.GetPixelIndex(y, x + 1) & 0x0F : 0)));
                break;
            case 8:
                for (long x = 0; x < nWidth; ++x)
                    aLZW.Compress(rAcc.GetPixelIndex(y, x));
                break;
            default:
            {
                const sal_uInt8* p = rAcc.GetScanline(y);
                for (long i = 0; i < 3 * nWidth; ++i)
                    aLZW.Compress(p[i]);
                break;
            }
            }
            // Limits the memory used for the compressed data. Emptying the buffer between rows is
            // possible because it holds only complete bytes. A stream error found here ends the
            // row loop.
            if (aOut.size() >= 65536)
            {
                mrStream.Write(aOut.data(), aOut.size());
                aOut.clear();
                if (mrStream.GetError())
                    mbStatus = false;
            }
            ++mnRowsDone;
            if (mxStatus.is() && mnTotalRows)
            {
                const sal_uInt32 nPercent = sal_uInt32(mnRowsDone * 100 / mnTotalRows);
                // Reports only steps of at least 3 percent, which spares the indicator a call per
                // row.
                if (nPercent >= mnLastPercent + 3 && nPercent <= 100)
                {
                    mnLastPercent = nPercent;
                    mxStatus->setValue(sal_Int32(nPercent));
                }
            }
        }
        // Has to precede the final write, since it adds the last string, the end code and the
        // padding to aOut.
        aLZW.End();
        mrStream.Write(aOut.data(), aOut.size());
    }

    QvStream& mrStream;
    bool mbStatus = true;
    Reference<XStatusIndicator> mxStatus;
    sal_uInt64 mnStart = 0;
    sal_uInt64 mnPatchNextDir = 0;
    // Entries in the current directory; the 16-bit type matters because it is streamed directly
    // into the count field.
    sal_uInt16 mnEntries = 0;
    // Rows over all frames, used only for the progress display.
    sal_uInt64 mnTotalRows = 0, mnRowsDone = 0;
    sal_uInt32 mnLastPercent = 0;
};

} // namespace

// Entry point of the filter. pConfigItem may be null, in which case no progress is reported.
extern "C" SAL_DLLPUBLIC_EXPORT sal_Bool SAL_CALL GraphicExport(QvStream& rStream,
                                                                const Graphic& rGraphic,
                                                                FilterConfigItem* pConfigItem)
{
    TIFFWriter aWriter(rStream, pConfigItem);
    return aWriter.Write(rGraphic);
}

extern "C" SAL_DLLPUBLIC_EXPORT const char* SAL_CALL GetVersionInfo()
{
    return FILTER_VERSION_INFO("tiffexport");
}
