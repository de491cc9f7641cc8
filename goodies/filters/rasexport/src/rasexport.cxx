// Tav raster export: big-endian header, a colour map for palette images, and the image data
// in the byte encoding (type 2).

#include <basetools/stream.hxx>
#include <com/tav/quor/task/XStatusIndicator.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/graphic.hxx>
#include <uitools/FilterConfigItem.hxx>
#include <uitools/fltcall.hxx>

#include <vector>

using com::tav::quor::orv::Reference;
using com::tav::quor::task::XStatusIndicator;

namespace
{

// Writes the bitmap of a graphic to a seekable stream. RASWriter::Write sets up progress and
// stream state around WriteImage, which writes the header and map, then feeds the pixels byte by
// byte to a RasEncoder. The encoder appends to a buffer that goes to the stream in blocks, and at
// the end WriteImage seeks back to fill in the encoded size. One encoder serves the whole picture,
// so a run may continue from one row into the next.
constexpr sal_uInt32 RAS_MAGIC = 0x59A66A95;
constexpr sal_uInt8 RAS_ESCAPE = 0x80;

/** Run-length encoder: 0x80 n v stands for n + 1 bytes v, 0x80 0 for one byte 0x80. */
class RasEncoder
{
public:
    explicit RasEncoder(std::vector<sal_uInt8>& rOut) : mrOut(rOut) {}

    // Holds back the current run and writes it only when another value arrives or the run is full.
    // With 300 bytes 0x11, the first starts the run and 255 more raise mnRepeat to 255; the 257th
    // then writes 80 FF 11 and starts a new run, which ends as 80 2B 11 for the other 44.
    void Put(sal_uInt8 b)
    {
        if (mbPending && b == mnValue && mnRepeat < 255)
        {
            ++mnRepeat;
            return;
        }
        WritePending();
        mbPending = true;
        mnValue = b;
        mnRepeat = 0;
    }
    // Must be called after the last Put, or the run still held back is missing from the output.
    // Clearing mbPending makes a second call harmless.
    void Flush()
    {
        WritePending();
        mbPending = false;
    }

private:
    void WritePending()
    {
        if (!mbPending)
            return;
        // n is at least 1 here, so a run can't be mistaken for 0x80 0, the single escape byte. A
        // pair of equal bytes already counts as a run and takes three bytes.
        if (mnRepeat > 0)
        {
            mrOut.push_back(RAS_ESCAPE);
            mrOut.push_back(sal_uInt8(mnRepeat));
            mrOut.push_back(mnValue);
        }
        else
        {
            mrOut.push_back(mnValue);
            if (mnValue == RAS_ESCAPE)
                mrOut.push_back(0x00);
        }
    }

    // Owned by the caller, who may empty it between calls, because the unfinished run lives in the
    // members below and not in the buffer.
    std::vector<sal_uInt8>& mrOut;
    bool mbPending = false;
    sal_uInt8 mnValue = 0;
    // Copies beyond the first, 0 to 255, so that the count fits the one byte n.
    unsigned mnRepeat = 0;
};

class RASWriter
{
public:
    // Without a config item mxStatus stays empty, which is why each use of it is guarded by is().
    RASWriter(QvStream& rStream, FilterConfigItem* pConfigItem) : mrStream(rStream)
    {
        if (pConfigItem)
            mxStatus = pConfigItem->GetStatusIndicator();
    }

    // WriteImage may return early at several points; the number format and the progress display
    // are put back here so that this happens on failure too.
    bool Write(const Graphic& rGraphic)
    {
        if (mxStatus.is())
            mxStatus->start(rtl::OUString(), 100);
        const sal_uInt16 nOldFormat = mrStream.GetNumberFormatInt();
        bool bStatus = !mrStream.GetError() && WriteImage(rGraphic);
        mrStream.SetNumberFormatInt(nOldFormat);
        if (mxStatus.is())
            mxStatus->end();
        // The file is complete only when the stream took all of it.
        return bStatus && !mrStream.GetError();
    }

private:
    // Header, colour map for 1 and 8 bits, then byte-encoded rows padded to 16 bits (24-bit
    // pixels as blue, green, red); the length field is patched once the encoded size is known.
    bool WriteImage(const Graphic& rGraphic)
    {
        Bitmap aBmp = rGraphic.GetBitmap();
        // The file gets 1, 8 or 24 bits per pixel, so 4-bit pictures are widened first and keep a
        // palette.
        if (aBmp.GetBitCount() == 4 && !aBmp.Convert(BMP_CONVERSION_8BIT_COLORS))
            return false;
        Bitmap::ScopedReadAccess pAcc(aBmp);
        if (!pAcc)
            return false;
        const sal_uInt16 nSrcBits = pAcc->GetBitCount();
        const sal_uInt32 nDepth = nSrcBits <= 1 ? 1 : nSrcBits <= 8 ? 8 : 24;
        const sal_uInt32 nColors = nDepth <= 8 ? pAcc->GetPaletteEntryCount() : 0;
        const long nWidth = pAcc->Width(), nHeight = pAcc->Height();
        // Refuses palette images without colours and pictures without area. This is the last check
        // before output starts, so a refused picture leaves nothing in the stream.
        if ((nDepth <= 8 && !nColors) || !nWidth || !nHeight)
            return false;

        mrStream.SetNumberFormatInt(NUMBERFORMAT_INT_BIGENDIAN);
        // Rounds the row up to whole 16-bit units: 3 pixels of 8 bits give (24 + 15) >> 4 = 2
        // units, or 4 bytes.
        const sal_uInt64 nRowBytes = ((sal_uInt64(nWidth) * nDepth + 15) >> 4) * 2;
        // The picture may start behind other data, so the later seeks are relative to this
        // position.
        const sal_uInt64 nStart = mrStream.Tell();
        // The fifth field gets the unencoded size for now; it holds the place until the encoded
        // size replaces it.
        mrStream << RAS_MAGIC << sal_uInt32(nWidth) << sal_uInt32(nHeight) << nDepth
                 << sal_uInt32(nRowBytes * sal_uInt64(nHeight)) << sal_uInt32(2);
        if (nDepth <= 8)
        {
            mrStream << sal_uInt32(1) << sal_uInt32(3 * nColors);
            // The map is stored by component: two colours are written as R0 R1 G0 G1 B0 B1.
            for (int c = 0; c < 3; ++c)
                for (sal_uInt32 i = 0; i < nColors; ++i)
                {
                    const BitmapColor& r = pAcc->GetPaletteColor(sal_uInt16(i));
                    mrStream << (c == 0 ? r.GetRed() : c == 1 ? r.GetGreen() : r.GetBlue());
                }
        }
        else
            mrStream << sal_uInt32(0) << sal_uInt32(0);

        std::vector<sal_uInt8> aOut;
        aOut.reserve(65536);
        RasEncoder aEnc(aOut);
        for (long y = 0; y < nHeight; ++y)
        {
            if (mxStatus.is())
                mxStatus->setValue(sal_Int32(sal_Int64(y) * 100 / nHeight));
            sal_uInt64 nBytes = 0;
            switch (nDepth)
            {
            case 24:
                for (long x = 0; x < nWidth; ++x)
                {
                    const BitmapColor c = pAcc->GetColor(y, x);
                    aEnc.Put(c.GetBlue());
                    aEnc.Put(c.GetGreen());
                    aEnc.Put(c.GetRed());
                }
                nBytes = sal_uInt64(nWidth) * 3;
                break;
            case 8:
                for (long x = 0; x < nWidth; ++x)
                    aEnc.Put(pAcc->GetPixelIndex(y, x));
                nBytes = sal_uInt64(nWidth);
                break;
            default:
            {
                sal_uInt8 nByte = 0;
                for (long x = 0; x < nWidth; ++x)
                {
                    // Pixels enter from the right, so the leftmost of eight ends up in the highest
                    // bit.
                    nByte = sal_uInt8(nByte << 1 | (pAcc->GetPixelIndex(y, x) & 1));
                    if ((x & 7) == 7)
                    {
                        aEnc.Put(nByte);
                        nByte = 0;
                    }
                }
                // Moves the pixels of a partial last byte up to the high bits. With width 9 one
                // pixel is left over and is shifted by 7.
                if (nWidth & 7)
                    aEnc.Put(sal_uInt8(nByte << (8 - (nWidth & 7))));
                nBytes = (sal_uInt64(nWidth) + 7) / 8;
                break;
            }
            }
            // The fill byte goes through the encoder like a pixel byte, so it can become part of a
            // run.
            if (nBytes & 1)
                aEnc.Put(0);
            // Checked once per row, so the buffer can pass 65536 before it is written. The encoder
            // isn't flushed here; its open run goes into the next block.
            if (aOut.size() >= 65536)
            {
                mrStream.Write(aOut.data(), aOut.size());
                aOut.clear();
            }
        }
        aEnc.Flush();
        mrStream.Write(aOut.data(), aOut.size());
        // Readers of byte-encoded files take the length field as the size of the encoded
        // data, which is known only now.
        const sal_uInt64 nEnd = mrStream.Tell();
        // The header is eight fields of 4 bytes, and nColors is 0 for 24 bits. With 256 colours
        // and nStart 0 the data starts at 800, so a file ending at 806 gets the length 6.
        const sal_uInt64 nDataStart = nStart + 32 + 3 * sal_uInt64(nColors);
        // Offset 16 is the length field, behind magic, width, height and depth. The big-endian
        // format must still be set for this write.
        mrStream.Seek(nStart + 16);
        mrStream << sal_uInt32(nEnd - nDataStart);
        // Leaves the stream behind the picture and not in the middle of its header.
        mrStream.Seek(nEnd);
        return true;
    }

    QvStream& mrStream;
    Reference<XStatusIndicator> mxStatus;
};

} // namespace

extern "C" SAL_DLLPUBLIC_EXPORT sal_Bool SAL_CALL GraphicExport(QvStream& rStream,
                                                                const Graphic& rGraphic,
                                                                FilterConfigItem* pConfigItem)
{
    RASWriter aWriter(rStream, pConfigItem);
    return aWriter.Write(rGraphic);
}

extern "C" SAL_DLLPUBLIC_EXPORT const char* SAL_CALL GetVersionInfo()
{
    return FILTER_VERSION_INFO("rasexport");
}
