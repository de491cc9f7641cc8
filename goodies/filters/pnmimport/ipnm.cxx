// Portable anymap import: PBM, PGM and PPM, ASCII and raw.

#include <basetools/stream.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/graphic.hxx>
#include <sal/types.h>
#include <uitools/fltcall.hxx>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace
{

// Header numbers and ASCII samples longer than this are refused: no sensible image needs
// them, and an unbounded number would only overflow.
constexpr sal_uInt32 MAX_NUMBER = 0x7FFFFFFF / 10 - 10;
// The largest maxval the format has (two bytes a sample); a larger one would also size the level
// table by whatever the file claims.
constexpr sal_uInt32 MAX_MAXVAL = 65535;

enum class Kind
{
    Bitmap,
    Greymap,
    Pixmap
};

// Byte source over the stream with a small read-ahead; the stream ends up right after the
// last byte used.
class ByteReader
{
public:
    explicit ByteReader(QvStream& rStream) : mrStream(rStream), mnStart(rStream.Tell()) {}
    ~ByteReader()
    {
        // Give back what was read ahead but not used.
        if (mnLen > mnPos)
            mrStream.Seek(mnStart + mnUsed);
    }

    bool Get(sal_uInt8& rByte)
    {
        if (mnPos == mnLen && !Fill())
            return false;
        rByte = maBuf[mnPos++];
        ++mnUsed;
        return true;
    }

    bool GetBytes(sal_uInt8* pDest, sal_Size nCount)
    {
        while (nCount)
        {
            if (mnPos == mnLen && !Fill())
                return false;
            sal_Size n = std::min<sal_Size>(nCount, mnLen - mnPos);
            std::memcpy(pDest, maBuf + mnPos, n);
            mnPos += n;
            mnUsed += n;
            pDest += n;
            nCount -= n;
        }
        return true;
    }

    /** Bytes still to come: those read ahead and the rest of the stream. */
    sal_uInt64 Remaining() { return (mnLen - mnPos) + mrStream.remainingSize(); }

private:
    bool Fill()
    {
        if (mrStream.GetError())
            return false;
        mnLen = mrStream.Read(maBuf, sizeof maBuf);
        mnPos = 0;
        return mnLen != 0;
    }

    QvStream& mrStream;
    sal_uInt64 mnStart;
    sal_uInt64 mnUsed = 0;
    sal_uInt8 maBuf[65536];
    sal_Size mnPos = 0;
    sal_Size mnLen = 0;
};

bool isBlank(sal_uInt8 c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

class PNMReader
{
public:
    PNMReader(QvStream& rStream) : mrStream(rStream) {}
    bool Read(Graphic& rGraphic);

private:
    bool ReadHeader(ByteReader& rIn);
    bool ReadNumber(ByteReader& rIn, sal_uInt32& rValue);
    bool ReadRaw(ByteReader& rIn, BitmapWriteAccess& rAcc);
    bool ReadAscii(ByteReader& rIn, BitmapWriteAccess& rAcc);
    sal_uInt8 ScaleSample(sal_uInt32 nSample) const
    {
        sal_uInt64 v = sal_uInt64(nSample) * 255 / mnMaxVal;
        return sal_uInt8(v > 255 ? 255 : v);
    }
    sal_uInt8 GreyIndex(sal_uInt32 nSample) const
    {
        // Deep greymaps are brought down to 8 bits; shallower ones keep their index but never
        // point past the palette part that was set.
        if (mnMaxVal > 255)
            return ScaleSample(nSample);
        return sal_uInt8(nSample > mnMaxVal ? mnMaxVal : nSample);
    }

    QvStream& mrStream;
    Kind meKind = Kind::Bitmap;
    bool mbAscii = false;
    sal_uInt32 mnWidth = 0;
    sal_uInt32 mnHeight = 0;
    sal_uInt32 mnMaxVal = 0;
    bool mbComment = false; // inside a comment between ASCII samples
};

bool PNMReader::ReadHeader(ByteReader& rIn)
{
    sal_uInt8 nP = 0, nDigit = 0;
    if (!rIn.Get(nP) || !rIn.Get(nDigit) || nP != 'P' || nDigit < '1' || nDigit > '6')
        return false;
    int n = nDigit - '0';
    mbAscii = n <= 3;
    meKind = (n == 1 || n == 4) ? Kind::Bitmap : (n == 2 || n == 5) ? Kind::Greymap : Kind::Pixmap;

    // 0 width, 1 height, 2 maxval
    int nField = 0;
    sal_uInt32 aValues[3] = {0, 0, 0};
    bool bComment = false;
    for (;;)
    {
        sal_uInt8 c = 0;
        if (!rIn.Get(c))
            return false;
        if (c == '#')
        {
            bComment = true;
            continue;
        }
        if (c == '\r' || c == '\n')
            bComment = false;
        else if (bComment)
            continue;
        if (c >= '0' && c <= '9')
        {
            sal_uInt32& v = aValues[nField];
            if (v > MAX_NUMBER)
                return false;
            v = v * 10 + sal_uInt32(c - '0');
            continue;
        }
        if (!isBlank(c))
            return false;
        if (aValues[nField] == 0)
            continue;
        if (nField == 0)
            nField = 1;
        else if (nField == 1)
        {
            if (meKind == Kind::Bitmap)
                break;
            nField = 2;
        }
        else
            break;
    }
    mnWidth = aValues[0];
    mnHeight = aValues[1];
    mnMaxVal = meKind == Kind::Bitmap ? 1 : aValues[2];
    return mnWidth != 0 && mnHeight != 0;
}

// An ASCII sample: leading blanks and comments skipped, digits up to a blank or '#'.
bool PNMReader::ReadNumber(ByteReader& rIn, sal_uInt32& rValue)
{
    bool& bComment = mbComment;
    bool bDigits = false;
    rValue = 0;
    for (;;)
    {
        sal_uInt8 c = 0;
        if (!rIn.Get(c))
            return false;
        if (bComment)
        {
            if (c == '\r' || c == '\n')
                bComment = false;
            continue;
        }
        if (c >= '0' && c <= '9')
        {
            if (rValue > MAX_NUMBER)
                return false;
            rValue = rValue * 10 + sal_uInt32(c - '0');
            bDigits = true;
            continue;
        }
        if (c == '#')
        {
            // Ends the sample and starts a comment that the next sample skips.
            bComment = true;
            if (bDigits)
                return true;
            continue;
        }
        if (!isBlank(c))
            return false;
        if (bDigits)
            return true;
    }
}

bool PNMReader::ReadRaw(ByteReader& rIn, BitmapWriteAccess& rAcc)
{
    const bool bWide = meKind != Kind::Bitmap && mnMaxVal > 255;
    sal_Size nRowBytes;
    if (meKind == Kind::Bitmap)
        nRowBytes = (sal_Size(mnWidth) + 7) / 8;
    else
        nRowBytes = sal_Size(mnWidth) * (meKind == Kind::Pixmap ? 3 : 1) * (bWide ? 2 : 1);
    std::unique_ptr<sal_uInt8[]> pRow(new sal_uInt8[nRowBytes]);
    // Each sample's 8-bit level, worked out once instead of once per sample.
    std::vector<sal_uInt8> aLevels;
    if (meKind == Kind::Pixmap)
    {
        aLevels.resize(sal_Size(mnMaxVal) + 1);
        for (sal_uInt32 i = 0; i <= mnMaxVal; ++i)
            aLevels[i] = ScaleSample(i);
    }
    auto sample = [&](sal_Size i) -> sal_uInt32
    { return bWide ? (sal_uInt32(pRow[2 * i]) << 8) | pRow[2 * i + 1] : pRow[i]; };
    for (sal_uInt32 y = 0; y < mnHeight; ++y)
    {
        if (!rIn.GetBytes(pRow.get(), nRowBytes))
            return false;
        switch (meKind)
        {
        case Kind::Bitmap:
            for (sal_uInt32 x = 0; x < mnWidth; ++x)
                rAcc.SetPixelIndex(y, x, (pRow[x >> 3] >> (7 - (x & 7))) & 1);
            break;
        case Kind::Greymap:
            for (sal_uInt32 x = 0; x < mnWidth; ++x)
                rAcc.SetPixelIndex(y, x, GreyIndex(sample(x)));
            break;
        case Kind::Pixmap:
        {
            // Rows go straight into the scanline, red, green, blue as in the file.
            sal_uInt8* pLine = rAcc.GetScanline(long(y));
            const sal_Size nSamples = sal_Size(mnWidth) * 3;
            for (sal_Size i = 0; i < nSamples; ++i)
                pLine[i] = aLevels[std::min<sal_uInt32>(sample(i), mnMaxVal)];
            break;
        }
        }
    }
    return true;
}

bool PNMReader::ReadAscii(ByteReader& rIn, BitmapWriteAccess& rAcc)
{
    for (sal_uInt32 y = 0; y < mnHeight; ++y)
    {
        for (sal_uInt32 x = 0; x < mnWidth; ++x)
        {
            if (meKind == Kind::Bitmap)
            {
                bool bComment = false;
                for (;;)
                {
                    sal_uInt8 c = 0;
                    if (!rIn.Get(c))
                        return false;
                    if (bComment)
                    {
                        if (c == '\r' || c == '\n')
                            bComment = false;
                        continue;
                    }
                    if (c == '#')
                        bComment = true;
                    else if (c == '0' || c == '1')
                    {
                        rAcc.SetPixelIndex(y, x, sal_uInt8(c - '0'));
                        break;
                    }
                    else if (!isBlank(c))
                        return false;
                }
                continue;
            }
            if (meKind == Kind::Greymap)
            {
                sal_uInt32 v = 0;
                if (!ReadNumber(rIn, v))
                    return false;
                rAcc.SetPixelIndex(y, x, GreyIndex(v));
                continue;
            }
            sal_uInt32 r = 0, g = 0, b = 0;
            if (!ReadNumber(rIn, r) || !ReadNumber(rIn, g) || !ReadNumber(rIn, b))
                return false;
            rAcc.SetPixel(y, x, BitmapColor(ScaleSample(r), ScaleSample(g), ScaleSample(b)));
        }
    }
    return true;
}

// Header, then a bitmap of the member's depth (greymaps get a grey palette of their levels)
// filled from ASCII or raw samples; the data must be able to fill it before it is made. The
// graphic is set only on success.
bool PNMReader::Read(Graphic& rGraphic)
{
    if (mrStream.GetError())
        return false;
    mrStream.SetNumberFormatInt(NUMBERFORMAT_INT_LITTLEENDIAN);

    ByteReader aIn(mrStream);
    if (!ReadHeader(aIn))
        return false;

    // A zero maxval has no levels to scale to.
    if (mnMaxVal == 0 || mnMaxVal > MAX_MAXVAL)
        return false;
    sal_uInt16 nBits = 24;
    BitmapPalette aPal;
    if (meKind == Kind::Bitmap)
    {
        nBits = 1;
        aPal.SetEntryCount(2);
        aPal[0] = BitmapColor(0xFF, 0xFF, 0xFF);
        aPal[1] = BitmapColor(0, 0, 0);
    }
    else if (meKind == Kind::Greymap)
    {
        nBits = mnMaxVal <= 1 ? 1 : mnMaxVal <= 15 ? 4 : 8;
        aPal.SetEntryCount(sal_uInt16(1) << nBits);
        // Level maxval is white; deep greymaps arrive already scaled to 0..255.
        const sal_uInt32 nTop = mnMaxVal > 255 ? 255 : mnMaxVal;
        for (sal_uInt32 i = 0; i <= nTop && i < aPal.GetEntryCount(); ++i)
        {
            const sal_uInt8 v = sal_uInt8((i * 255 + nTop / 2) / nTop);
            aPal[sal_uInt16(i)] = BitmapColor(v, v, v);
        }
    }

    const Size aSize{long(mnWidth), long(mnHeight)};
    if (!Bitmap::CanCreate(aSize, nBits))
        return false;
    // The data must be able to fill the picture before the bitmap is made: raw rows take their
    // bytes, ASCII samples at least one character and a blank (a bit at least one character).
    const sal_uInt64 nPixels = sal_uInt64(mnWidth) * mnHeight;
    const sal_uInt64 nSamples = meKind == Kind::Pixmap ? 3 : 1;
    sal_uInt64 nMinBytes;
    if (mbAscii)
        nMinBytes = meKind == Kind::Bitmap ? nPixels : nPixels * nSamples * 2;
    else if (meKind == Kind::Bitmap)
        nMinBytes = (sal_uInt64(mnWidth) + 7) / 8 * mnHeight;
    else
        nMinBytes = nPixels * nSamples * (mnMaxVal > 255 ? 2 : 1);
    if (aIn.Remaining() < nMinBytes)
        return false;
    Bitmap aBmp(aSize, nBits, nBits == 24 ? nullptr : &aPal);
    bool bOk;
    {
        Bitmap::ScopedWriteAccess pAcc(aBmp);
        if (!pAcc)
            return false;
        bOk = mbAscii ? ReadAscii(aIn, *pAcc.get()) : ReadRaw(aIn, *pAcc.get());
    }
    if (!bOk)
        return false;
    rGraphic = Graphic(aBmp);
    return true;
}

} // namespace

extern "C" SAL_DLLPUBLIC_EXPORT sal_Bool GraphicImport(QvStream& rStream, Graphic& rGraphic,
                                                       FilterConfigItem*)
{
    PNMReader aReader(rStream);
    return aReader.Read(rGraphic);
}

extern "C" SAL_DLLPUBLIC_EXPORT const char* GetVersionInfo()
{
    return FILTER_VERSION_INFO("pnmimport");
}
