// PSD import: the merged image of a layered raster document, with an optional alpha channel.

#include <basetools/stream.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/bitmapex.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/graphic.hxx>
#include <guikit/mapmod.hxx>
#include <sal/types.h>
#include <uitools/fltcall.hxx>

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{

constexpr sal_uInt32 PSD_SIGNATURE = 0x38425053;      // "8BPS"
constexpr sal_uInt32 RESOURCE_SIGNATURE = 0x3842494D; // "8BIM"
constexpr sal_uInt16 RESOURCE_RESOLUTION = 1005;
constexpr sal_uInt32 PSD_MAX_SIDE = 30000;

enum ColorMode : sal_uInt16
{
    MODE_BITMAP = 0,
    MODE_GRAYSCALE = 1,
    MODE_INDEXED = 2,
    MODE_RGB = 3,
    MODE_CMYK = 4,
    MODE_MULTICHANNEL = 7,
    MODE_DUOTONE = 8,
    MODE_LAB = 9
};

// Samples of one channel after another: raw or RLE, one or two bytes each; fails at the end of
// the stream (a truncated file is no picture).
class SampleReader
{
public:
    SampleReader(QvStream& rStream, bool bRLE, bool bWide)
        : mrStream(rStream), mbRLE(bRLE), mbWide(bWide)
    {
    }

    bool Get(sal_uInt8& rSample)
    {
        if (!mbRLE)
            return Sample(rSample);
        if (mnLiteral)
        {
            --mnLiteral;
            return Sample(rSample);
        }
        if (mnRepeat)
        {
            --mnRepeat;
            rSample = mnValue;
            return true;
        }
        sal_uInt8 n = 128;
        // 128 is PackBits' no-op: writers pad rows with it.
        while (n == 128)
            if (!Byte(n))
                return false;
        if (n < 128)
        {
            mnLiteral = n; // n + 1 samples, this one first
            return Sample(rSample);
        }
        if (!Sample(mnValue))
            return false;
        mnRepeat = 256u - n; // 257 - n in all
        rSample = mnValue;
        return true;
    }

    /** Runs do not carry over from one channel to the next. */
    void EndChannel() { mnLiteral = mnRepeat = 0; }

private:
    bool Byte(sal_uInt8& rByte)
    {
        if (mnPos == mnLen)
        {
            mnLen = mrStream.GetError() ? 0 : mrStream.Read(maBuf, sizeof maBuf);
            mnPos = 0;
            if (mnLen == 0)
                return false;
        }
        rByte = maBuf[mnPos++];
        return true;
    }
    bool Sample(sal_uInt8& rSample)
    {
        sal_uInt8 nLow = 0;
        return Byte(rSample) && (!mbWide || Byte(nLow));
    }

    QvStream& mrStream;
    bool mbRLE, mbWide;
    sal_uInt8 maBuf[8192];
    sal_Size mnPos = 0, mnLen = 0;
    sal_uInt32 mnLiteral = 0, mnRepeat = 0;
    sal_uInt8 mnValue = 0;
};

class PSDReader
{
public:
    explicit PSDReader(QvStream& rStream) : mrStream(rStream) {}
    bool Read(Graphic& rGraphic);

private:
    bool ReadHeader();
    bool ReadResources();
    bool ReadImage(BitmapWriteAccess& rAcc, BitmapWriteAccess* pMask);

    QvStream& mrStream;
    sal_uInt16 mnChannels = 0, mnDepth = 0, mnMode = 0;
    sal_uInt32 mnWidth = 0, mnHeight = 0;
    sal_uInt16 mnBits = 0;
    bool mbAlpha = false;
    bool mbPalette = false;
    bool mbRLE = false;
    sal_uInt8 maPal[768] = {};
    sal_uInt32 mnResX = 0, mnResY = 0;
};

// The file header and colour mode data: checks signature, version, size, depth and channels
// against the colour mode, and sets the bitmap's depth, alpha and palette (the indexed mode's
// table, or grey levels for single channels). False for anything this reader does not take.
bool PSDReader::ReadHeader()
{
    sal_uInt32 nSignature = 0, nReserved32 = 0;
    sal_uInt16 nVersion = 0, nReserved16 = 0;
    mrStream >> nSignature >> nVersion >> nReserved32 >> nReserved16 >> mnChannels >> mnHeight >>
        mnWidth >> mnDepth >> mnMode;
    if (mrStream.GetError() || mrStream.IsEof())
        return false;
    if (nSignature != PSD_SIGNATURE || nVersion != 1)
        return false;
    if (mnWidth == 0 || mnHeight == 0 || mnWidth > PSD_MAX_SIDE || mnHeight > PSD_MAX_SIDE)
        return false;
    if (mnDepth == 1 || mnDepth == 8)
        mnBits = mnDepth;
    else if (mnDepth == 16)
        mnBits = 8;
    else
        return false;
    // One bit per pixel is the bitmap mode's layout only.
    if ((mnDepth == 1) != (mnMode == MODE_BITMAP))
        return false;

    if (mnMode == MODE_CMYK)
    {
        if (mnChannels != 4 && mnChannels != 5)
            return false;
        mnBits = 24;
        mbAlpha = mnChannels == 5;
    }
    else
    {
        switch (mnChannels)
        {
        case 1:
            break;
        case 2:
            mbAlpha = true;
            break;
        case 3:
            mnBits = 24;
            break;
        case 4:
            mnBits = 24;
            mbAlpha = true;
            break;
        default:
            return false;
        }
    }

    sal_uInt32 nModeDataLength = 0;
    mrStream >> nModeDataLength;
    switch (mnMode)
    {
    case MODE_BITMAP:
        if (nModeDataLength != 0 || mnDepth != 1)
            return false;
        break;
    case MODE_INDEXED:
        if (nModeDataLength != 768 || mrStream.Read(maPal, 768) != 768)
            return false;
        mbPalette = true;
        break;
    case MODE_DUOTONE:
        mrStream.SeekRel(nModeDataLength);
        [[fallthrough]];
    case MODE_GRAYSCALE:
        if (mnMode == MODE_GRAYSCALE && nModeDataLength != 0)
            return false;
        for (int i = 0; i < 256; ++i)
            maPal[i] = maPal[256 + i] = maPal[512 + i] = sal_uInt8(i);
        mbPalette = true;
        break;
    case MODE_RGB:
    case MODE_CMYK:
    case MODE_MULTICHANNEL:
    case MODE_LAB:
        if (nModeDataLength != 0)
            return false;
        // A single channel of these modes holds levels: show them as greys.
        if (mnBits == 8)
        {
            for (int i = 0; i < 256; ++i)
                maPal[i] = maPal[256 + i] = maPal[512 + i] = sal_uInt8(i);
            mbPalette = true;
        }
        break;
    default:
        return false;
    }
    return !mrStream.GetError() && !mrStream.IsEof();
}

bool PSDReader::ReadResources()
{
    sal_uInt32 nLength = 0;
    mrStream >> nLength;
    const sal_uInt64 nEnd = mrStream.Tell() + nLength;
    while (mrStream.Tell() + 4 <= nEnd && !mrStream.IsEof() && !mrStream.GetError())
    {
        sal_uInt32 nSignature = 0, nSize = 0;
        sal_uInt16 nId = 0;
        sal_uInt8 nNameLength = 0;
        mrStream >> nSignature >> nId >> nNameLength;
        if (nSignature != RESOURCE_SIGNATURE)
            break;
        // Length byte and name together take an even number of bytes.
        mrStream.SeekRel(nNameLength + ((nNameLength & 1) ? 0 : 1));
        mrStream >> nSize;
        const sal_uInt64 nData = (sal_uInt64(nSize) + 1) & ~sal_uInt64(1);
        const sal_uInt64 nDataStart = mrStream.Tell();
        if (nDataStart + nData > nEnd)
            break;
        if (nId == RESOURCE_RESOLUTION && nSize >= 16)
        {
            sal_uInt16 nSkip = 0;
            mrStream >> mnResX >> nSkip >> nSkip >> mnResY >> nSkip >> nSkip;
        }
        mrStream.Seek(nDataStart + nData);
    }
    mrStream.Seek(nEnd);
    return !mrStream.GetError() && !mrStream.IsEof();
}

// The merged image data, channel after channel: bits, indexes or levels for one channel, else the
// first three channels as red, green and blue (in CMYK scaled by the fourth), then the alpha
// channel into the mask when there is one. False when the data ends early.
bool PSDReader::ReadImage(BitmapWriteAccess& rAcc, BitmapWriteAccess* pMask)
{
    SampleReader aIn(mrStream, mbRLE, mnDepth == 16);
    sal_uInt8 s = 0;

    if (mnBits == 1)
    {
        // Bytes of 8 pixels, inverted; every row starts with a new byte.
        for (sal_uInt32 y = 0; y < mnHeight; ++y)
            for (sal_uInt32 x = 0; x < mnWidth; x += 8)
            {
                if (!aIn.Get(s))
                    return false;
                sal_uInt8 b = sal_uInt8(~s);
                for (sal_uInt32 i = 0; i < 8 && x + i < mnWidth; ++i)
                    rAcc.SetPixelIndex(y, x + i, sal_uInt8((b >> (7 - i)) & 1));
            }
        aIn.EndChannel();
    }
    else if (mnBits == 8)
    {
        for (sal_uInt32 y = 0; y < mnHeight; ++y)
            for (sal_uInt32 x = 0; x < mnWidth; ++x)
            {
                if (!aIn.Get(s))
                    return false;
                rAcc.SetPixelIndex(y, x, s);
            }
        aIn.EndChannel();
    }
    else
    {
        for (sal_uInt32 c = 0; c < 3; ++c)
        {
            for (sal_uInt32 y = 0; y < mnHeight; ++y)
            {
                sal_uInt8* pLine = rAcc.GetScanline(long(y));
                for (sal_uInt32 x = 0; x < mnWidth; ++x)
                {
                    if (!aIn.Get(s))
                        return false;
                    pLine[3 * x + c] = s;
                }
            }
            aIn.EndChannel();
        }
        if (mnMode == MODE_CMYK)
        {
            // Stored samples are 255 minus the ink: the light left by each ink is scaled by the
            // light the black ink leaves, rounded to the nearest level.
            for (sal_uInt32 y = 0; y < mnHeight; ++y)
            {
                sal_uInt8* pLine = rAcc.GetScanline(long(y));
                for (sal_uInt32 x = 0; x < mnWidth; ++x)
                {
                    if (!aIn.Get(s))
                        return false;
                    for (int c = 0; c < 3; ++c)
                        pLine[3 * x + c] =
                            sal_uInt8((sal_uInt32(pLine[3 * x + c]) * s + 127) / 255);
                }
            }
            aIn.EndChannel();
        }
    }

    if (pMask)
    {
        for (sal_uInt32 y = 0; y < mnHeight; ++y)
            for (sal_uInt32 x = 0; x < mnWidth; ++x)
            {
                if (!aIn.Get(s))
                    return false;
                pMask->SetPixelIndex(y, x, s == 0 ? 1 : 0);
            }
    }
    return true;
}

// Header, resources, the skipped layer section, then the image; the resolution resource gives
// the preferred size. The graphic is set only on success.
bool PSDReader::Read(Graphic& rGraphic)
{
    if (mrStream.GetError())
        return false;
    mrStream.SetNumberFormatInt(NUMBERFORMAT_INT_BIGENDIAN);
    if (!ReadHeader() || !ReadResources())
        return false;

    sal_uInt32 nLayerLength = 0;
    mrStream >> nLayerLength;
    mrStream.SeekRel(nLayerLength);
    sal_uInt16 nCompression = 0;
    mrStream >> nCompression;
    if (mrStream.GetError() || mrStream.IsEof() || nCompression > 1)
        return false;
    mbRLE = nCompression == 1;
    if (mbRLE)
        mrStream.SeekRel(sal_Int64(mnChannels) * mnHeight * 2);

    const Size aSize{long(mnWidth), long(mnHeight)};
    if (!Bitmap::CanCreate(aSize, mnBits))
        return false;
    // Every sample of the channels read must be there: a run of up to 128 takes two bytes.
    const sal_uInt64 nRowSamples = mnBits == 1 ? (sal_uInt64(mnWidth) + 7) / 8 : mnWidth;
    const sal_uInt64 nUsed = mnMode == MODE_CMYK ? 4 : mnBits == 24 ? 3 : 1;
    const sal_uInt64 nSamples = nRowSamples * mnHeight * (nUsed + (mbAlpha ? 1 : 0));
    const sal_uInt64 nSampleBytes = mnDepth == 16 ? 2 : 1;
    const sal_uInt64 nMinBytes =
        mbRLE ? nSamples / 128 * (1 + nSampleBytes) : nSamples * nSampleBytes;
    if (mrStream.remainingSize() < nMinBytes)
        return false;

    BitmapPalette aPal;
    if (mnBits == 8 && mbPalette)
    {
        aPal.SetEntryCount(256);
        for (int i = 0; i < 256; ++i)
            aPal[sal_uInt16(i)] = BitmapColor(maPal[i], maPal[256 + i], maPal[512 + i]);
    }
    Bitmap aBmp(aSize, mnBits, aPal.IsEmpty() ? nullptr : &aPal);
    Bitmap aMask;
    if (mbAlpha)
        aMask = Bitmap(aSize, 1);
    {
        Bitmap::ScopedWriteAccess pAcc(aBmp);
        if (!pAcc)
            return false;
        if (mbAlpha)
        {
            Bitmap::ScopedWriteAccess pMaskAcc(aMask);
            if (!pMaskAcc || !ReadImage(*pAcc.get(), pMaskAcc.get()))
                return false;
        }
        else if (!ReadImage(*pAcc.get(), nullptr))
            return false;
    }

    if (mnResX && mnResY)
    {
        const sal_uInt32 nDpiX = mnResX >> 16, nDpiY = mnResY >> 16;
        if (nDpiX && nDpiY)
        {
            aBmp.SetPrefSize(Size(long(sal_uInt64(mnWidth) * 2540 / nDpiX),
                                  long(sal_uInt64(mnHeight) * 2540 / nDpiY)));
            aBmp.SetPrefMapMode(MapMode(MAP_100TH_MM));
        }
    }
    if (mbAlpha)
        rGraphic = Graphic(BitmapEx(aBmp, aMask));
    else
        rGraphic = Graphic(aBmp);
    return true;
}

} // namespace

extern "C" SAL_DLLPUBLIC_EXPORT sal_Bool GraphicImport(QvStream& rStream, Graphic& rGraphic,
                                                       FilterConfigItem*)
{
    PSDReader aReader(rStream);
    return aReader.Read(rGraphic);
}

extern "C" SAL_DLLPUBLIC_EXPORT const char* GetVersionInfo()
{
    return FILTER_VERSION_INFO("psdimport");
}
