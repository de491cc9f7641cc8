// GIF export: still bitmaps as GIF87a/GIF89a, animations as GIF89a with loop and frame
// control extensions, pixel data compressed with the GIF variant of LZW.

#include <basetools/resmgr.hxx>
#include <basetools/stream.hxx>
#include <com/tav/quor/task/XStatusIndicator.hxx>
#include <guikit/animate.hxx>
#include <guikit/bitmapex.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/graphic.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/outdev.hxx>
#include <uitools/FilterConfigItem.hxx>
#include <uitools/filterdlg.hxx>
#include <uitools/fltcall.hxx>

#include <cstring>
#include <memory>
#include <vector>

using com::tav::quor::orv::Reference;
using com::tav::quor::task::XStatusIndicator;

namespace
{

// The colour that stands for transparent pixels.
constexpr sal_uInt8 TRANS_RED = 0xFC, TRANS_GREEN = 0x03, TRANS_BLUE = 0xFB;

// The bytes that introduce the format's blocks, and the labels of its extensions.
constexpr sal_uInt8 GIF_EXTENSION = 0x21;
constexpr sal_uInt8 GIF_IMAGE = 0x2C;
constexpr sal_uInt8 GIF_TRAILER = 0x3B;
constexpr sal_uInt8 GIF_GRAPHIC_CONTROL = 0xF9;
constexpr sal_uInt8 GIF_APPLICATION = 0xFF;

/** LZW with GIF's code-width growth and clear at 4096 codes; codes packed least significant
    bit first into sub-blocks of at most 255 bytes. */
class GIFLZWCompressor
{
public:
    // Keeps a reference to rOut and appends to it. The caller may empty the vector between calls,
    // but it has to outlive the compressor.
    explicit GIFLZWCompressor(std::vector<sal_uInt8>& rOut) : mrOut(rOut) {}

    // Begins an image and must come before Compress. For 8 bits it writes the code size 8 and sets
    // clear to 256 and end to 257; the first free code is 258 and codes start 9 bits wide. The
    // table is reset before the clear code goes out, because that sets the width the code is
    // written in.
    void Start(sal_uInt16 nBitsPerPixel)
    {
        // GIF allows no code size below 2, even for two-colour pictures.
        mnMin = nBitsPerPixel < 2 ? 2 : nBitsPerPixel;
        mrOut.push_back(sal_uInt8(mnMin));
        mnClear = sal_uInt16(1u << mnMin);
        mnEnd = sal_uInt16(mnClear + 1);
        ResetTable();
        WriteCode(mnClear);
    }

    // mnCurrent is the code of the longest known string that matches the input so far. It survives
    // the call, so strings run on from one row to the next. The bytes 5, 5, 5 give: hold 5; write
    // 5 and store (5, 5) as 258; hold 258, which End writes.
    void Compress(const sal_uInt8* pBytes, size_t nCount)
    {
        for (size_t i = 0; i < nCount; ++i)
        {
            const sal_uInt8 c = pBytes[i];
            if (mnCurrent < 0)
            {
                // The very first byte has no string before it, so it just starts one.
                mnCurrent = c;
                continue;
            }
            const sal_Int32 nChild = FindChild(sal_uInt16(mnCurrent), c);
            if (nChild >= 0)
            {
                mnCurrent = nChild;
                continue;
            }
            WriteCode(sal_uInt16(mnCurrent));
            if (mnNext == 4096)
            {
                // No 13-bit codes exist, so the table starts afresh at 4096. The clear code must
                // be written before ResetTable, while the width is still 12 bits, as that is how a
                // reader expects it.
                WriteCode(mnClear);
                ResetTable();
            }
            else
            {
                // The code just written still has the old width. When entry 512 is about to be
                // added, the next code may already be 512, which does not fit into 9 bits, so the
                // width becomes 10 from there on.
                if (mnNext == (1u << mnWidth))
                    ++mnWidth;
                AddChild(sal_uInt16(mnCurrent), c, mnNext++);
            }
            // The byte that broke the match starts the next string, so no input is lost.
            mnCurrent = c;
        }
    }

    void End()
    {
        if (mnCurrent >= 0)
            WriteCode(sal_uInt16(mnCurrent));
        WriteCode(mnEnd);
        // One to seven bits may be left over. They go out as a last byte whose unused high bits
        // are zero.
        if (mnBitCount)
            PutByte(sal_uInt8(mnBits));
        mnBits = 0;
        mnBitCount = 0;
        FlushBlock();
        // A sub-block of length zero ends the image data, so the last filled block has to be
        // flushed before it.
        mrOut.push_back(0x00);
    }

private:
    // Children live in an open-addressing hash of (parent, byte) -> code, cleared with the table.
    static constexpr size_t HASH_SIZE = 8192;

    // Filling with 0xFF makes each key 0xFFFFFFFF, the mark for a free slot. No real key can equal
    // it: a 12-bit parent and an 8-bit byte use 20 bits. maHashCode needs no clearing, as it is
    // read for taken slots only.
    void ResetTable()
    {
        std::memset(maHashKey, 0xFF, sizeof(maHashKey));
        mnWidth = sal_uInt16(mnMin + 1);
        mnNext = sal_uInt16(mnClear + 2);
    }
    // Multiplies modulo 2^32 and keeps the top 13 bits, which gives 0 to 8191, exactly the range
    // of the table.
    static size_t Hash(sal_uInt32 nKey) { return (nKey * 2654435761u) >> 19 & (HASH_SIZE - 1); }
    // Probes from the hashed slot, with wrap-around, until it meets the key or a free slot. The
    // search must end because codes stop at 4095, so at most 4090 of the 8192 slots are ever
    // taken.
    sal_Int32 FindChild(sal_uInt16 nParent, sal_uInt8 c) const
    {
        const sal_uInt32 nKey = (sal_uInt32(nParent) << 8) | c;
        for (size_t h = Hash(nKey);; h = (h + 1) & (HASH_SIZE - 1))
        {
            if (maHashKey[h] == 0xFFFFFFFF)
                return -1;
            if (maHashKey[h] == nKey)
                return maHashCode[h];
        }
    }
    // Expects a key that is not in the table yet. Compress calls it right after FindChild has
    // failed for the same pair.
    void AddChild(sal_uInt16 nParent, sal_uInt8 c, sal_uInt16 nCode)
    {
        const sal_uInt32 nKey = (sal_uInt32(nParent) << 8) | c;
        size_t h = Hash(nKey);
        while (maHashKey[h] != 0xFFFFFFFF)
            h = (h + 1) & (HASH_SIZE - 1);
        maHashKey[h] = nKey;
        maHashCode[h] = nCode;
    }
    // New codes go above the bits still waiting. With 9 bits, 256 gives the byte 0x00 and leaves a
    // single 1 bit; a following 5 is shifted by one, making 0x0B. At most 7 waiting bits plus 12
    // new ones are held, so 32 bits are plenty.
    void WriteCode(sal_uInt16 nCode)
    {
        mnBits |= sal_uInt32(nCode) << mnBitCount;
        mnBitCount += mnWidth;
        while (mnBitCount >= 8)
        {
            PutByte(sal_uInt8(mnBits));
            mnBits >>= 8;
            mnBitCount -= 8;
        }
    }
    void PutByte(sal_uInt8 n)
    {
        maBlock[mnBlockLen++] = n;
        // The length is stored in one byte, so 255 is the most a sub-block can hold. Flushing here
        // also keeps maBlock from overrunning.
        if (mnBlockLen == 255)
            FlushBlock();
    }
    void FlushBlock()
    {
        // Writing an empty block would put a zero length into the data, which a reader takes for
        // its end.
        if (!mnBlockLen)
            return;
        mrOut.push_back(sal_uInt8(mnBlockLen));
        mrOut.insert(mrOut.end(), maBlock, maBlock + mnBlockLen);
        mnBlockLen = 0;
    }

    std::vector<sal_uInt8>& mrOut;
    sal_uInt16 mnMin = 2, mnClear = 4, mnEnd = 5, mnWidth = 3, mnNext = 6;
    // -1 means that no string has been started. Codes run from 0 to 4095, hence the signed type.
    sal_Int32 mnCurrent = -1;
    sal_uInt32 mnBits = 0;
    sal_uInt16 mnBitCount = 0;
    sal_uInt8 maBlock[255];
    size_t mnBlockLen = 0;
    sal_uInt32 maHashKey[HASH_SIZE];
    sal_uInt16 maHashCode[HASH_SIZE];
};

// Writes one Graphic to the stream, front to back without seeking. All output goes through
// PutBytes, which does nothing once mbStatus is false, so the steps need no checks of their own.
// mbStatus is not set back to true, so an object serves for one file.
class GIFWriter
{
public:
    // Without a configuration item the rows are written in plain order and no progress is
    // reported.
    GIFWriter(QvStream& rStream, FilterConfigItem* pConfigItem) : mrStream(rStream)
    {
        if (pConfigItem)
        {
            mbInterlaced = pConfigItem->ReadInt32("Interlaced", 0) != 0;
            mxStatus = pConfigItem->GetStatusIndicator();
        }
    }

    // Writes signature, screen header, images, optional size extension and trailer in that order.
    // There is no early return: after a failure the remaining steps run without output, so that
    // the indicator's end is still reached.
    bool Write(const Graphic& rGraphic)
    {
        if (mxStatus.is())
            mxStatus->start(rtl::OUString(), 100);
        // A stream already failing cannot take a file.
        if (mrStream.GetError())
            mbStatus = false;
        mrStream.SetNumberFormatInt(NUMBERFORMAT_INT_LITTLEENDIAN);

        const MapMode aPrefMap = rGraphic.GetPrefMapMode();
        const bool bLogicSize = aPrefMap.GetMapUnit() != MAP_PIXEL;
        Size aLogicSize;
        if (bLogicSize)
            aLogicSize =
                OutputDevice::LogicToLogic(rGraphic.GetPrefSize(), aPrefMap, MapMode(MAP_100TH_MM));

        if (rGraphic.IsAnimated())
        {
            const Animation aAnim = rGraphic.GetAnimation();
            WriteSignature(true);
            WriteGlobalHeader(aAnim.GetDisplaySizePixel());
            WriteLoopExtension(aAnim);
            const sal_uInt16 nCount = aAnim.Count();
            sal_uInt32 nStart = 0;
            for (sal_uInt16 i = 0; i < nCount && mbStatus; ++i)
            {
                // Each frame gets an equal whole share of the range. Three frames get 33 each, so
                // they cover 0-33, 33-66 and 66-99 and the total stops just short of 100.
                const sal_uInt32 nEnd = nStart + 100 / nCount;
                const AnimationBitmap& rFrame = aAnim.Get(i);
                WriteFrame(rFrame.aBmpEx, rFrame.aPosPix, true, rFrame.nWait, rFrame.eDisposal,
                           nStart, nEnd);
                nStart = nEnd;
            }
        }
        else
        {
            const BitmapEx aBmpEx = rGraphic.GetBitmapEx();
            if (aBmpEx.IsEmpty())
                mbStatus = false;
            // The version is fixed before any block is written, so everything that will need an
            // extension must be known here: transparency and the logical size.
            WriteSignature(aBmpEx.IsTransparent() || bLogicSize);
            WriteGlobalHeader(aBmpEx.GetSizePixel());
            WriteFrame(aBmpEx, Point(), false, 0, DISPOSE_NOT, 0, 100);
        }
        // A size with a zero side tells a reader nothing, so the extension is left out.
        if (bLogicSize && aLogicSize.Width() && aLogicSize.Height())
            WriteLogicSize(aLogicSize);
        Put8(GIF_TRAILER);

        if (mxStatus.is())
            mxStatus->end();
        return mbStatus;
    }

private:
    // Picks up a stream error after a write and holds on to it for the rest of the file.
    void Check()
    {
        if (mbStatus && mrStream.GetError())
            mbStatus = false;
    }
    void PutBytes(const void* p, size_t n)
    {
        if (!mbStatus)
            return;
        mrStream.Write(p, n);
        Check();
    }
    void Put8(sal_uInt8 n) { PutBytes(&n, 1); }
    // Takes the low 16 bits, low byte first: 300 becomes 0x2C 0x01. Larger or negative numbers
    // would be cut silently, so callers test with Fits16 or clamp beforehand.
    void Put16(long n)
    {
        const sal_uInt8 a[2] = {sal_uInt8(n), sal_uInt8(n >> 8)};
        PutBytes(a, 2);
    }
    void Put32(sal_uInt32 n)
    {
        const sal_uInt8 a[4] = {sal_uInt8(n), sal_uInt8(n >> 8), sal_uInt8(n >> 16),
                                sal_uInt8(n >> 24)};
        PutBytes(a, 4);
    }
    static bool Fits16(long n) { return n >= 0 && n <= 0xFFFF; }

    void WriteSignature(bool b89a) { PutBytes(b89a ? "GIF89a" : "GIF87a", 6); }

    void WriteGlobalHeader(const Size& rSize)
    {
        // Sizes a GIF cannot hold make the export fail instead of writing a wrong header.
        if (!Fits16(rSize.Width()) || !Fits16(rSize.Height()))
            mbStatus = false;
        Put16(rSize.Width());
        Put16(rSize.Height());
        // Announces a global table of two entries, the smallest the format has. Each image brings
        // its own local table, so pixels do not use this one.
        Put8(0xF0);
        Put8(0x00);
        Put8(0x00);
        static const sal_uInt8 aGlobalTable[6] = {0x00, 0x00, 0xFF, 0x00, 0xFF, 0xFF};
        PutBytes(aGlobalTable, 6);
    }

    // The file counts repeats after the first play. A loop count of 3 is stored as 2, 0 is stored
    // as 0 and means for ever, and 1 writes nothing, because a reader without the extension plays
    // once.
    void WriteLoopExtension(const Animation& rAnim)
    {
        const sal_uInt32 nLoops = rAnim.GetLoopCount();
        if (nLoops == 1)
            return;
        const sal_uInt32 nRepeat = nLoops ? nLoops - 1 : 0;
        static const sal_uInt8 aHead[3] = {GIF_EXTENSION, GIF_APPLICATION, 11};
        PutBytes(aHead, 3);
        PutBytes("NETSCAPE2.0", 11);
        Put8(0x03);
        Put8(0x01);
        // The field has 16 bits. A repeat count of 70000 is stored as 65535 rather than wrapping
        // to 4464.
        Put16(long(nRepeat > 0xFFFF ? 0xFFFF : nRepeat));
        Put8(0x00);
    }

    // Stores width and height in hundredths of a millimetre as an application extension: a length
    // of 9, the id 1 and two 32-bit numbers, low byte first. 2540 becomes 0xEC 0x09 0x00 0x00.
    void WriteLogicSize(const Size& rSize)
    {
        static const sal_uInt8 aHead[3] = {GIF_EXTENSION, GIF_APPLICATION, 11};
        PutBytes(aHead, 3);
        PutBytes("QUORDIV 5.0", 11);
        Put8(0x09);
        Put8(0x01);
        Put32(sal_uInt32(rSize.Width()));
        Put32(sal_uInt32(rSize.Height()));
        Put8(0x00);
    }

    // One image: reduced to 8 bits (transparent pixels to the reserved colour), a graphic control
    // extension when animated or transparent, the image descriptor, its local colour table and
    // the LZW data. Clears the status when the bitmap cannot be read or does not fit the format.
    void WriteFrame(const BitmapEx& rBmpEx, const Point& rPos, bool bAnimated, long nWait,
                    Disposal eDisposal, sal_uInt32 nMinPercent, sal_uInt32 nMaxPercent)
    {
        if (!mbStatus)
            return;
        Bitmap aBmp = rBmpEx.GetBitmap();
        bool bTransparent = false;
        bool bConverted = false;
        if (rBmpEx.IsTransparent())
        {
            // The order matters: the bitmap is first reduced to a palette that has room for the
            // reserved colour, then the mask to one bit, and only then are the masked pixels
            // replaced.
            Bitmap aMask = rBmpEx.GetMask();
            if (aBmp.Convert(BMP_CONVERSION_8BIT_TRANS) &&
                aMask.Convert(BMP_CONVERSION_1BIT_THRESHOLD) &&
                aBmp.Replace(aMask, Color(TRANS_RED, TRANS_GREEN, TRANS_BLUE)))
            {
                bTransparent = true;
                bConverted = true;
            }
            else
                aBmp = rBmpEx.GetBitmap();
        }
        // Reached for opaque pictures and when one of the transparency steps failed. In the latter
        // case aBmp was fetched afresh, because the failed attempt may already have changed it,
        // and the picture is written as opaque.
        if (!bConverted)
            aBmp.Convert(BMP_CONVERSION_8BIT_COLORS);

        // Taken after the conversions, since size, depth and palette have to be those of the
        // reduced bitmap.
        Bitmap::ScopedReadAccess pAcc(aBmp);
        if (!pAcc)
        {
            mbStatus = false;
            return;
        }
        // Tested before the first byte of this image, so a frame that does not fit leaves no
        // half-written blocks of its own.
        if (!Fits16(rPos.X()) || !Fits16(rPos.Y()) || !Fits16(pAcc->Width()) ||
            !Fits16(pAcc->Height()))
        {
            mbStatus = false;
            return;
        }
        // Finds the palette entry nearest to the reserved colour. In an opaque picture that is
        // some ordinary colour, which does no harm because the flag that makes the index valid
        // stays clear.
        const sal_uInt8 nTransIndex =
            sal_uInt8(pAcc->GetBestPaletteIndex(BitmapColor(TRANS_RED, TRANS_GREEN, TRANS_BLUE)));

        if (bAnimated || bTransparent)
        {
            sal_uInt8 nFlags = eDisposal == DISPOSE_BACK       ? 0x08
                               : eDisposal == DISPOSE_PREVIOUS ? 0x0C
                                                               : 0x00;
            if (bTransparent)
                nFlags |= 0x01;
            static const sal_uInt8 aHead[3] = {GIF_EXTENSION, GIF_GRAPHIC_CONTROL, 4};
            PutBytes(aHead, 3);
            Put8(nFlags);
            // The delay field has 16 bits, so negative waits become 0 and long ones stop at 65535.
            Put16(nWait < 0 ? 0 : nWait > 0xFFFF ? 0xFFFF : nWait);
            Put8(nTransIndex);
            Put8(0x00);
        }

        const sal_uInt16 nBits = pAcc->GetBitCount();
        Put8(GIF_IMAGE);
        Put16(rPos.X());
        Put16(rPos.Y());
        Put16(pAcc->Width());
        Put16(pAcc->Height());
        // 0x80 announces the local table, 0x40 the interlaced order, and the low bits hold the
        // depth less one. For 8 bits that gives 0x87, or 0xC7 when interlaced.
        Put8(sal_uInt8(0x80 | (mbInterlaced ? 0x40 : 0x00) | (nBits - 1)));

        // Local colour table, padded with zeros to 2^bits entries.
        std::vector<sal_uInt8> aTable(size_t(3) << nBits, 0);
        // Bounded on both sides: a shorter palette leaves the zeros in place, and a longer one
        // cannot write past the table.
        for (sal_uInt16 i = 0; i < pAcc->GetPaletteEntryCount() && i < (1u << nBits); ++i)
        {
            const BitmapColor& c = pAcc->GetPaletteColor(i);
            aTable[3 * i] = c.GetRed();
            aTable[3 * i + 1] = c.GetGreen();
            aTable[3 * i + 2] = c.GetBlue();
        }
        PutBytes(aTable.data(), aTable.size());

        if (nBits == 8 && pAcc->HasPalette())
            WriteImageData(*pAcc, nMinPercent, nMaxPercent);
    }

    // Maps the i-th row written to its place in the picture. The passes take rows 0, 8, 16; then
    // 4, 12, 20; then 2, 6, 10; then the odd ones, and each subtraction removes the rows of the
    // pass before. Height 13 gives 0, 8, 4, 12, 2, 6, 10, 1, 3, 5, 7, 9, 11. Expects 0 <= i <
    // nHeight, and then yields each row once.
    long InterlacedRow(long i, long nHeight) const
    {
        if (8 * i < nHeight)
            return 8 * i;
        const long i1 = i - (nHeight + 7) / 8;
        if (8 * i1 + 4 < nHeight)
            return 8 * i1 + 4;
        const long i2 = i1 - (nHeight + 3) / 8;
        if (4 * i2 + 2 < nHeight)
            return 4 * i2 + 2;
        return 2 * (i2 - (nHeight + 1) / 4) + 1;
    }

    void WriteImageData(const BitmapReadAccess& rAcc, sal_uInt32 nMinPercent,
                        sal_uInt32 nMaxPercent)
    {
        const long nHeight = rAcc.Height(), nWidth = rAcc.Width();
        std::vector<sal_uInt8> aOut;
        aOut.reserve(65536);
        // Kept on the heap because the hash arrays alone take 8192 * (4 + 2) bytes, about 48 KB.
        auto pLZW = std::make_unique<GIFLZWCompressor>(aOut);
        pLZW->Start(rAcc.GetBitCount());
        sal_uInt32 nLastPercent = nMinPercent;
        for (long i = 0; i < nHeight && mbStatus; ++i)
        {
            const long nY = mbInterlaced ? InterlacedRow(i, nHeight) : i;
            pLZW->Compress(rAcc.GetScanline(nY), size_t(nWidth));
            // Hands the data on in pieces of about 64 KB, so memory use does not grow with the
            // picture. clear() leaves the vector itself in place, and the compressor goes on
            // appending to it.
            if (aOut.size() >= 65536)
            {
                PutBytes(aOut.data(), aOut.size());
                aOut.clear();
            }
            if (mxStatus.is())
            {
                const sal_uInt32 nPercent =
                    nMinPercent + sal_uInt32(sal_uInt64(nMaxPercent - nMinPercent) * sal_uInt64(i) /
                                             sal_uInt64(nHeight));
                // Reports in steps of at least 3 to keep the number of calls low. With 50 rows
                // sharing 0 to 33, the first report comes at row 5, where 33 * 5 / 50 gives 3.
                if (nPercent >= nLastPercent + 3 && nPercent <= 100)
                {
                    nLastPercent = nPercent;
                    mxStatus->setValue(sal_Int32(nPercent));
                }
            }
        }
        pLZW->End();
        PutBytes(aOut.data(), aOut.size());
    }

    QvStream& mrStream;
    bool mbStatus = true;
    bool mbInterlaced = false;
    Reference<XStatusIndicator> mxStatus;
};

// --- options dialog ---

constexpr sal_uInt16 DLG_EXPORT_GIF = 16101;
// Resource ids of the texts that serve as option names. The dialog reads and writes its options
// under whatever these texts say.
constexpr sal_uInt16 KEY_INTERLACED = 256;
constexpr sal_uInt16 KEY_TRANSLUCENT = 257;

// Connects the options with the dialog's controls: the constructor loads them into the check
// boxes, Execute shows the dialog, and OK stores the answers. Check box 1 is interlacing and check
// box 2 translucency.
class DlgExportEGIF
{
public:
    // Needs rPara.pResMgr to be set already, as the option names come from there. Values in the
    // caller's filter data are given to the configuration item too, and an option found nowhere
    // starts as ticked.
    explicit DlgExportEGIF(FltCallDialogParameter& rPara)
        : mrPara(rPara), maConfig("Office.Common/Filter/Graphic/Export/GIF", &rPara.aFilterData)
    {
        maControls.Add(FilterControlKind::CheckBox, 1);
        maControls.Add(FilterControlKind::CheckBox, 2);
        maControls.Add(FilterControlKind::FixedLine, 1);
        maControls.Add(FilterControlKind::FixedLine, 2);
        maControls.Add(FilterControlKind::OKButton, 1);
        maControls.Add(FilterControlKind::CancelButton, 1);
        maControls.Add(FilterControlKind::HelpButton, 1);
        maInterlacedKey = rPara.pResMgr->ReadString(KEY_INTERLACED);
        maTranslucentKey = rPara.pResMgr->ReadString(KEY_TRANSLUCENT);
        maControls.Check(FilterControlKind::CheckBox, 1,
                         maConfig.ReadInt32(maInterlacedKey, 1) != 0);
        maControls.Check(FilterControlKind::CheckBox, 2,
                         maConfig.ReadInt32(maTranslucentKey, 1) != 0);
    }

    // Stores the options only for the answer 1. Any other result leaves the caller's filter data
    // and the configuration item untouched.
    short Execute()
    {
        const short nRet = ExecuteFilterDialog(DLG_EXPORT_GIF, maControls);
        if (nRet == 1)
            OK();
        return nRet;
    }

private:
    void OK()
    {
        maConfig.WriteInt32(maInterlacedKey,
                            maControls.IsChecked(FilterControlKind::CheckBox, 1) ? 1 : 0);
        maConfig.WriteInt32(maTranslucentKey,
                            maControls.IsChecked(FilterControlKind::CheckBox, 2) ? 1 : 0);
        // Hands the complete set back, so that the caller can pass it straight to the export.
        mrPara.aFilterData = maConfig.GetFilterData();
    }

    // A reference to the caller's parameters, which must outlive the dialog object.
    FltCallDialogParameter& mrPara;
    FilterConfigItem maConfig;
    FilterDialogControls maControls;
    rtl::OUString maInterlacedKey, maTranslucentKey;
};

} // namespace

// Entry point for writing. pConfigItem may be null, in which case the defaults apply. The result
// is false as soon as any step or stream write has failed, and the stream may then hold part of a
// file.
extern "C" SAL_DLLPUBLIC_EXPORT sal_Bool SAL_CALL GraphicExport(QvStream& rStream,
                                                                const Graphic& rGraphic,
                                                                FilterConfigItem* pConfigItem)
{
    GIFWriter aWriter(rStream, pConfigItem);
    return aWriter.Write(rGraphic);
}

// Entry point for the options. True means that the export may go ahead, either after OK or because
// there are no texts to build a dialog from; false means a cancelled dialog or no parent window.
extern "C" SAL_DLLPUBLIC_EXPORT sal_Bool SAL_CALL DoExportDialog(FltCallDialogParameter& rPara)
{
    if (!rPara.pWindow)
        return false;
    std::unique_ptr<ResMgr> pResMgr(ResMgr::CreateResMgr("gifexp"));
    // Without the filter's texts no dialog can be built; the options stay as they are.
    if (!pResMgr || !pResMgr->IsAvailable(KEY_INTERLACED))
        return true;
    // Lends the resource manager to the dialog for this call only; pResMgr keeps the ownership.
    rPara.pResMgr = pResMgr.get();
    bool bRet;
    {
        DlgExportEGIF aDlg(rPara);
        bRet = aDlg.Execute() == 1;
    }
    // The inner block has destroyed the dialog by now. The pointer is cleared because the manager
    // goes away on return and the caller's structure would otherwise keep a dangling one.
    rPara.pResMgr = nullptr;
    return bRet;
}

extern "C" SAL_DLLPUBLIC_EXPORT const char* SAL_CALL GetVersionInfo()
{
    return FILTER_VERSION_INFO("gifexport");
}
