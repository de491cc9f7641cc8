// PICT import (QuickDraw pictures, versions 1 and 2): every opcode understood is replayed on a
// recording virtual device, so the result is a metafile with embedded bitmaps.

#include <basetools/fract.hxx>
#include <basetools/gen.hxx>
#include <basetools/poly.hxx>
#include <basetools/stream.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/font.hxx>
#include <guikit/gdimtf.hxx>
#include <guikit/graphic.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/outdevstate.hxx>
#include <guikit/region.hxx>
#include <guikit/virdev.hxx>
#include <osl/thread.h>
#include <rtl/ustring.hxx>
#include <sal/types.h>
#include <uitools/fltcall.hxx>

#include <cmath>
#include <vector>

namespace
{

// A drawing opcode's failure: the loop then marks the stream as the wrong format.
constexpr sal_uInt64 FAILED = ~sal_uInt64(0);

enum class Mode
{
    None,
    Frame,
    Paint,
    Erase,
    Invert,
    Fill,
    Text
};

struct PixMap
{
    sal_uInt16 nRowBytes = 0;
    long nWidth = 0, nHeight = 0;
    sal_uInt16 nPackType = 0;
    sal_uInt16 nPixelSize = 1;
    sal_uInt16 nCmpCount = 1;
    bool bPixMap = false;
};

class PictReader
{
public:
    PictReader(QvStream& rStream, GDIMetaFile& rMtf) : mrStream(rStream), mrMtf(rMtf) {}
    void Read();

private:
    // Header and coordinates.
    void ReadHeader();
    Point ReadPoint();
    Point ReadDeltaH();
    Rectangle ReadRectangle();
    bool ReadPolygon(sal_uInt64& rLength);
    Color ReadColor();
    Color ReadRGBColor();
    sal_uInt64 ReadAndDrawText();
    sal_uInt64 ReadPixPattern();
    sal_uInt64 ReadPixMap(bool bBaseAddr, bool bColorTable, bool bSrcRect, bool bDstRect,
                          bool bMode, bool bMaskRgn, Bitmap* pResult, Rectangle* pDest);
    bool ReadPixels(const PixMap& rMap, BitmapWriteAccess& rAcc, sal_uInt64& rLength);

    sal_uInt64 ReadData(sal_uInt16 nOpcode);
    void SelectMode(Mode eMode);
    void DrawArc(const Rectangle& rRect, short nStart, short nArc, Mode eMode);
    void SetFontFromNumber(sal_uInt16 nNumber);
    void ForgetMode() { meActiveMode = Mode::None; }

    sal_uInt16 ReadU16()
    {
        sal_uInt16 n = 0;
        mrStream >> n;
        return n;
    }
    short ReadS16()
    {
        sal_Int16 n = 0;
        mrStream >> n;
        return n;
    }
    sal_uInt32 ReadU32()
    {
        sal_uInt32 n = 0;
        mrStream >> n;
        return n;
    }
    sal_uInt8 ReadU8()
    {
        sal_uInt8 n = 0;
        mrStream >> n;
        return n;
    }

    QvStream& mrStream;
    GDIMetaFile& mrMtf;
    VirtualDevice* mpVDev = nullptr;
    sal_uInt64 mnStartPos = 0;
    sal_uInt64 mnStreamEnd = 0;
    bool mbVersion2 = false;

    Rectangle maBound;
    Fraction maScaleX{1, 72}, maScaleY{1, 72};
    Point maPenPos, maTextPos;
    Color maFore{0, 0, 0}, maBack{0xFF, 0xFF, 0xFF};
    RasterOp mePenOp = ROP_OVERPAINT;
    Mode meActiveMode = Mode::None;
    Size maOvalSize{1, 1};
    Font maFont;
    Rectangle maLastRect, maLastRoundRect, maLastOval, maLastArcRect;
    Polygon maLastPoly;
};

Point PictReader::ReadPoint()
{
    const short nV = ReadS16();
    const short nH = ReadS16();
    return Point(long(nH) - maBound.Left(), long(nV) - maBound.Top());
}

Rectangle PictReader::ReadRectangle()
{
    const Point aTL = ReadPoint();
    const Point aBR = ReadPoint();
    return Rectangle(aTL, Point(aBR.X() - 1, aBR.Y() - 1));
}

Color PictReader::ReadColor()
{
    switch (ReadU32())
    {
    case 30:
        return Color(0xFF, 0xFF, 0xFF);
    case 33:
        return Color(0, 0, 0);
    case 69:
        return Color(0xFF, 0xFF, 0);
    case 137:
        return Color(0xFF, 0, 0xFF);
    case 205:
        return Color(0xFF, 0, 0);
    case 273:
        return Color(0, 0xFF, 0xFF);
    case 341:
        return Color(0, 0xFF, 0);
    case 409:
        return Color(0, 0, 0xFF);
    default:
        return Color(0xC0, 0xC0, 0xC0);
    }
}

Color PictReader::ReadRGBColor()
{
    const sal_uInt16 r = ReadU16(), g = ReadU16(), b = ReadU16();
    return Color(sal_uInt8(r >> 8), sal_uInt8(g >> 8), sal_uInt8(b >> 8));
}

bool PictReader::ReadPolygon(sal_uInt64& rLength)
{
    const sal_uInt16 nSize = ReadU16();
    mrStream.SeekRel(8);
    rLength = nSize;
    const sal_uInt16 nPoints = nSize >= 10 ? sal_uInt16((nSize - 10) / 4) : 0;
    Polygon aPoly(nPoints);
    for (sal_uInt16 i = 0; i < nPoints; ++i)
        aPoly.SetPoint(ReadPoint(), i);
    maLastPoly = aPoly;
    return true;
}

void PictReader::SetFontFromNumber(sal_uInt16 nNumber)
{
    FontFamily eFamily;
    if (nNumber <= 1)
        eFamily = FAMILY_SWISS;
    else if (nNumber <= 12)
        eFamily = FAMILY_DECORATIVE;
    else if (nNumber <= 20)
        eFamily = FAMILY_ROMAN;
    else if (nNumber == 21)
        eFamily = FAMILY_SWISS;
    else if (nNumber == 22)
        eFamily = FAMILY_MODERN;
    else if (nNumber <= 1023)
        eFamily = FAMILY_SWISS;
    else
        eFamily = FAMILY_ROMAN;
    maFont.SetFamily(eFamily);
    maFont.SetCharSet(nNumber == 23 ? RTL_TEXTENCODING_SYMBOL : osl_getThreadTextEncoding());
}

void PictReader::SelectMode(Mode eMode)
{
    if (eMode == meActiveMode)
        return;
    meActiveMode = eMode;
    switch (eMode)
    {
    case Mode::Frame:
        mpVDev->SetLineColor(maFore);
        mpVDev->SetFillColor();
        mpVDev->SetRasterOp(mePenOp);
        break;
    case Mode::Paint:
        mpVDev->SetLineColor();
        mpVDev->SetFillColor(maFore);
        mpVDev->SetRasterOp(mePenOp);
        break;
    case Mode::Erase:
    case Mode::Fill:
        mpVDev->SetLineColor();
        mpVDev->SetFillColor(maFore);
        mpVDev->SetRasterOp(ROP_OVERPAINT);
        break;
    case Mode::Invert:
        mpVDev->SetLineColor();
        mpVDev->SetFillColor(Color(0, 0, 0));
        mpVDev->SetRasterOp(ROP_INVERT);
        break;
    case Mode::Text:
        mpVDev->SetRasterOp(ROP_OVERPAINT);
        maFont.SetColor(maFore);
        maFont.SetFillColor(maBack);
        maFont.SetTransparent(true);
        mpVDev->SetFont(maFont);
        break;
    case Mode::None:
        break;
    }
}

sal_uInt64 PictReader::ReadAndDrawText()
{
    const sal_uInt8 nLen = ReadU8();
    char aText[256];
    const sal_Size nRead = mrStream.Read(aText, nLen);
    sal_Size n = nRead;
    while (n > 0 && sal_uInt8(aText[n - 1]) < 0x20)
        --n;
    SelectMode(Mode::Text);
    mpVDev->DrawText(maTextPos, rtl::OUString(aText, sal_Int32(n), maFont.GetCharSet()));
    return sal_uInt64(nLen) + 1;
}

void PictReader::DrawArc(const Rectangle& rRect, short nStart, short nArc, Mode eMode)
{
    long nS = nStart, nA = nArc;
    if (nA < 0)
    {
        nS += nA;
        nA = -nA;
    }
    const double fFactor = 3.14159265359 / 180.0;
    const Point aCenter((rRect.Left() + rRect.Right()) / 2, (rRect.Top() + rRect.Bottom()) / 2);
    auto at = [&](long nAngle)
    {
        return Point(long(aCenter.X() + std::sin(nAngle * fFactor) * 256),
                     long(aCenter.Y() - std::cos(nAngle * fFactor) * 256));
    };
    const Point aFrom = at(nS + nA), aTo = at(nS);
    SelectMode(eMode);
    if (eMode == Mode::Frame)
        mpVDev->DrawArc(rRect, aFrom, aTo);
    else
        mpVDev->DrawPie(rRect, aFrom, aTo);
}

sal_uInt64 PictReader::ReadPixPattern()
{
    const sal_uInt16 nType = ReadU16();
    if (nType == 1)
    {
        mrStream.SeekRel(8);
        const sal_uInt64 n = ReadPixMap(false, true, false, false, false, false, nullptr, nullptr);
        return n == FAILED ? FAILED : n + 10;
    }
    if (nType == 2)
    {
        mrStream.SeekRel(8 + 6);
        return 16;
    }
    return FAILED;
}

// PackBits: a flag byte f below 0x80 copies f + 1 units, otherwise the next unit is repeated
// 257 - f times. Units are nUnit bytes; nBudget bytes of the file are available.
template <class Sink>
void unpackBits(QvStream& rStream, sal_uInt32 nBudget, sal_uInt32 nUnit, Sink&& rSink)
{
    sal_uInt8 aUnit[4];
    while (nBudget > 0 && !rStream.IsEof())
    {
        sal_uInt8 f = 0;
        rStream >> f;
        --nBudget;
        if (f < 0x80)
        {
            for (sal_uInt32 i = 0; i <= f && nBudget >= nUnit; ++i)
            {
                rStream.Read(aUnit, nUnit);
                nBudget -= nUnit;
                if (!rSink(aUnit))
                    return;
            }
        }
        else
        {
            if (nBudget < nUnit)
                return;
            rStream.Read(aUnit, nUnit);
            nBudget -= nUnit;
            for (sal_uInt32 i = 0; i < 257u - f; ++i)
                if (!rSink(aUnit))
                    return;
        }
    }
}

bool PictReader::ReadPixels(const PixMap& m, BitmapWriteAccess& rAcc, sal_uInt64& rLength)
{
    const long W = m.nWidth, H = m.nHeight;
    const bool bRaw = m.nRowBytes < 8 || m.nPackType == 1;
    auto readCount = [&](sal_uInt64& rLen) -> sal_uInt32
    {
        if (m.nRowBytes < 251)
        {
            rLen += 1;
            return ReadU8();
        }
        rLen += 2;
        return ReadU16();
    };

    if (m.nPixelSize <= 8)
    {
        const sal_uInt32 nPerByte = 8 / m.nPixelSize;
        const sal_uInt32 nMask = (1u << m.nPixelSize) - 1;
        const sal_uInt64 nNeeded = (sal_uInt64(W) * m.nPixelSize + 7) / 8;
        if (m.nRowBytes < nNeeded || m.nRowBytes > ((nNeeded + 3) & ~sal_uInt64(3)))
            return false;
        for (long y = 0; y < H; ++y)
        {
            long x = 0;
            auto put = [&](const sal_uInt8* p)
            {
                for (sal_uInt32 i = 0; i < nPerByte && x < W; ++i, ++x)
                    rAcc.SetPixelIndex(y, x,
                                       sal_uInt8((p[0] >> (8 - m.nPixelSize * (i + 1))) & nMask));
                return true;
            };
            if (bRaw)
            {
                std::vector<sal_uInt8> aRow(m.nRowBytes);
                mrStream.Read(aRow.data(), aRow.size());
                for (sal_uInt8 b : aRow)
                    put(&b);
                rLength += m.nRowBytes;
            }
            else
            {
                const sal_uInt32 nCount = readCount(rLength);
                const sal_uInt64 nRowStart = mrStream.Tell();
                unpackBits(mrStream, nCount, 1, put);
                mrStream.Seek(nRowStart + nCount);
                rLength += nCount;
            }
            if (mrStream.GetError() || mrStream.IsEof())
                return false;
        }
        return true;
    }

    if (m.nPixelSize == 16)
    {
        if (m.nRowBytes < 2 * W)
            return false;
        for (long y = 0; y < H; ++y)
        {
            long x = 0;
            auto put = [&](const sal_uInt8* p)
            {
                if (x >= W)
                    return false; // runs are clipped to the row
                const sal_uInt16 w = sal_uInt16(p[0] << 8 | p[1]);
                rAcc.SetPixel(y, x++,
                              BitmapColor(sal_uInt8((w >> 7) & 0xFF), sal_uInt8((w >> 2) & 0xFF),
                                          sal_uInt8((w << 3) & 0xFF)));
                return true;
            };
            if (bRaw)
            {
                std::vector<sal_uInt8> aRow(m.nRowBytes);
                mrStream.Read(aRow.data(), aRow.size());
                for (long i = 0; i < W; ++i)
                    put(aRow.data() + 2 * i);
                rLength += m.nRowBytes;
            }
            else
            {
                const sal_uInt32 nCount = readCount(rLength);
                const sal_uInt64 nRowStart = mrStream.Tell();
                unpackBits(mrStream, nCount, 2, put);
                mrStream.Seek(nRowStart + nCount);
                rLength += nCount;
            }
            if (mrStream.GetError() || mrStream.IsEof())
                return false;
        }
        return true;
    }

    if (m.nPixelSize == 32)
    {
        if (m.nRowBytes != 4 * W)
            return false;
        for (long y = 0; y < H; ++y)
        {
            if (bRaw || m.nPackType == 2)
            {
                const sal_uInt32 nPixelBytes = bRaw ? 4 : 3;
                std::vector<sal_uInt8> aRow(std::size_t(W) * nPixelBytes);
                mrStream.Read(aRow.data(), aRow.size());
                for (long x = 0; x < W; ++x)
                {
                    const sal_uInt8* p = aRow.data() + x * nPixelBytes + (bRaw ? 1 : 0);
                    rAcc.SetPixel(y, x, BitmapColor(p[0], p[1], p[2]));
                }
                rLength += aRow.size();
            }
            else if (m.nCmpCount == 3 || m.nCmpCount == 4)
            {
                const sal_uInt32 nCount = readCount(rLength);
                const sal_uInt64 nRowStart = mrStream.Tell();
                std::vector<sal_uInt8> aBuf(std::size_t(W) * m.nCmpCount);
                std::size_t nFilled = 0;
                unpackBits(mrStream, nCount, 1,
                           [&](const sal_uInt8* p)
                           {
                               if (nFilled >= aBuf.size())
                                   return false;
                               aBuf[nFilled++] = p[0];
                               return true;
                           });
                mrStream.Seek(nRowStart + nCount);
                rLength += nCount;
                const std::size_t nPlane0 = m.nCmpCount == 4 ? std::size_t(W) : 0;
                for (long x = 0; x < W; ++x)
                    rAcc.SetPixel(y, x,
                                  BitmapColor(aBuf[nPlane0 + x], aBuf[nPlane0 + W + x],
                                              aBuf[nPlane0 + 2 * W + x]));
            }
            else
            {
                return true; // other component counts leave the bitmap blank
            }
            if (mrStream.GetError() || mrStream.IsEof())
                return false;
        }
        return true;
    }
    return false;
}

sal_uInt64 PictReader::ReadPixMap(bool bBaseAddr, bool bColorTable, bool bSrcRect, bool bDstRect,
                                  bool bMode, bool bMaskRgn, Bitmap* pResult, Rectangle* pDest)
{
    const sal_uInt64 nStart = mrStream.Tell();
    if (bBaseAddr)
        mrStream.SeekRel(4);
    PixMap m;
    m.nRowBytes = ReadU16();
    const short nTop = ReadS16(), nLeft = ReadS16(), nBottom = ReadS16(), nRight = ReadS16();
    m.nWidth = long(nRight) - nLeft;
    m.nHeight = long(nBottom) - nTop;
    sal_uInt16 nBits = 1;
    if (!(m.nRowBytes & 0x8000))
    {
        m.nRowBytes &= 0x3FFF;
        m.nPixelSize = 1;
        m.nPackType = 0;
    }
    else
    {
        m.bPixMap = true;
        m.nRowBytes &= 0x3FFF;
        ReadU16(); // version
        m.nPackType = ReadU16();
        ReadU32(); // pack size
        ReadU32(); // horizontal resolution
        ReadU32(); // vertical resolution
        ReadU16(); // pixel type
        m.nPixelSize = ReadU16();
        m.nCmpCount = ReadU16();
        ReadU16(); // component size
        ReadU32(); // plane bytes
        mrStream.SeekRel(8);
        nBits = m.nPixelSize > 8 ? 24 : m.nPixelSize == 2 ? 4 : m.nPixelSize;
    }
    if (m.nPixelSize != 1 && m.nPixelSize != 2 && m.nPixelSize != 4 && m.nPixelSize != 8 &&
        m.nPixelSize != 16 && m.nPixelSize != 32)
        return FAILED;

    BitmapPalette aPal;
    if (!m.bPixMap)
    {
        aPal.SetEntryCount(2);
        aPal[0] = BitmapColor(0xFF, 0xFF, 0xFF);
        aPal[1] = BitmapColor(0, 0, 0);
    }
    // A plain bitmap (no pixel map) has no colour table of its own.
    if (bColorTable && m.bPixMap)
    {
        mrStream.SeekRel(6);
        const sal_uInt32 nEntries = sal_uInt32(ReadU16()) + 1;
        if (nEntries > 256)
            return FAILED;
        aPal.SetEntryCount(sal_uInt16(nEntries));
        for (sal_uInt32 i = 0; i < nEntries; ++i)
        {
            ReadU16();
            const sal_uInt16 r = ReadU16(), g = ReadU16(), b = ReadU16();
            aPal[sal_uInt16(i)] =
                BitmapColor(sal_uInt8(r >> 8), sal_uInt8(g >> 8), sal_uInt8(b >> 8));
        }
    }
    if (bSrcRect)
        mrStream.SeekRel(8);
    Rectangle aDest;
    if (bDstRect)
    {
        const Point aTL = ReadPoint();
        const Point aBR = ReadPoint();
        aDest = Rectangle(aTL, aBR);
    }
    if (bMode)
        mrStream.SeekRel(2);
    if (bMaskRgn)
    {
        const sal_uInt16 nSize = ReadU16();
        mrStream.SeekRel(nSize >= 2 ? nSize - 2 : 0);
    }
    if (mrStream.GetError() || mrStream.IsEof())
        return FAILED;

    const Size aSize(m.nWidth, m.nHeight);
    if (m.nWidth <= 0 || m.nHeight <= 0 || !Bitmap::CanCreate(aSize, nBits))
        return FAILED;
    // The rows must fit in what is left of the file: raw rows take their bytes, packed ones a
    // count and at least two bytes for every 128 units they unpack to.
    {
        const bool bRaw = m.nRowBytes < 8 || m.nPackType == 1;
        sal_uInt64 nMinRow;
        if (m.nPixelSize == 32 && !bRaw)
            nMinRow = m.nPackType == 2 ? sal_uInt64(m.nWidth) * 3
                                       : 1 + sal_uInt64(m.nWidth) * m.nCmpCount / 128 * 2;
        else if (bRaw)
            nMinRow = m.nPixelSize == 32 ? sal_uInt64(m.nWidth) * 4 : m.nRowBytes;
        else
            nMinRow = 1 + (m.nPixelSize == 16 ? sal_uInt64(m.nWidth) : m.nRowBytes) / 128 * 2;
        if (mnStreamEnd - std::min(mnStreamEnd, mrStream.Tell()) < nMinRow * sal_uInt64(m.nHeight))
            return FAILED;
    }
    Bitmap aBmp(aSize, nBits, aPal.IsEmpty() || nBits == 24 ? nullptr : &aPal);
    sal_uInt64 nLength = mrStream.Tell() - nStart;
    {
        Bitmap::ScopedWriteAccess pAcc(aBmp);
        if (!pAcc || !ReadPixels(m, *pAcc.get(), nLength))
            return FAILED;
    }
    if (pResult)
        *pResult = aBmp;
    if (pDest)
        *pDest = aDest;
    return nLength;
}

sal_uInt64 PictReader::ReadData(sal_uInt16 nOpcode)
{
    // Mode of the shape opcodes: frame, paint, erase, invert, fill.
    auto shapeMode = [](sal_uInt16 n)
    {
        switch (n & 7)
        {
        case 0:
            return Mode::Frame;
        case 1:
            return Mode::Paint;
        case 2:
            return Mode::Erase;
        case 3:
            return Mode::Invert;
        default:
            return Mode::Fill;
        }
    };
    switch (nOpcode)
    {
    case 0x0000:
        return 0;
    case 0x0001:
    {
        const sal_uInt16 nSize = ReadU16();
        const Rectangle aClip = ReadRectangle();
        mpVDev->SetClipRegion(Region(aClip));
        return nSize;
    }
    case 0x0002:
        return 8;
    case 0x0003:
        SetFontFromNumber(ReadU16());
        ForgetMode();
        return 2;
    case 0x0004:
    {
        const sal_uInt8 nFace = ReadU8();
        maFont.SetWeight((nFace & 1) ? WEIGHT_BOLD : WEIGHT_NORMAL);
        maFont.SetItalic((nFace & 2) ? ITALIC_NORMAL : ITALIC_NONE);
        maFont.SetUnderline((nFace & 4) ? UNDERLINE_SINGLE : UNDERLINE_NONE);
        maFont.SetOutline((nFace & 8) != 0);
        maFont.SetShadow((nFace & 16) != 0);
        ForgetMode();
        return 1;
    }
    case 0x0005:
        return 2;
    case 0x0006:
        return 4;
    case 0x0007:
        return 4;
    case 0x0008:
    {
        const sal_uInt16 nMode = ReadU16() & 7;
        mePenOp = (nMode == 2 || nMode == 6) ? ROP_XOR : nMode == 4 ? ROP_INVERT : ROP_OVERPAINT;
        ForgetMode();
        return 2;
    }
    case 0x0009:
    case 0x000A:
        return 8;
    case 0x000B:
    {
        const short nV = ReadS16(), nH = ReadS16();
        maOvalSize = Size(nH, nV);
        return 4;
    }
    case 0x000C:
        return 4;
    case 0x000D:
        maFont.SetSize(Size(0, ReadU16()));
        ForgetMode();
        return 2;
    case 0x000E:
        maFore = ReadColor();
        ForgetMode();
        return 4;
    case 0x000F:
        maBack = ReadColor();
        return 4;
    case 0x0010:
        return 8;
    case 0x0011:
        return 1;
    case 0x0012:
    case 0x0013:
    case 0x0014:
        return ReadPixPattern();
    case 0x0015:
    case 0x0016:
        return 2;
    case 0x0017:
    case 0x0018:
    case 0x0019:
    case 0x001C:
    case 0x001E:
        return 0;
    case 0x001A:
        maFore = ReadRGBColor();
        ForgetMode();
        return 6;
    case 0x001B:
        maBack = ReadRGBColor();
        ForgetMode();
        return 6;
    case 0x001D:
    case 0x001F:
        return 6;
    case 0x0020:
    {
        const Point p = ReadPoint(), q = ReadPoint();
        SelectMode(Mode::Frame);
        mpVDev->DrawLine(p, q);
        maPenPos = q;
        return 8;
    }
    case 0x0021:
    {
        const Point q = ReadPoint();
        SelectMode(Mode::Frame);
        mpVDev->DrawLine(maPenPos, q);
        maPenPos = q;
        return 4;
    }
    case 0x0022:
    {
        const Point p = ReadPoint();
        const sal_Int8 dh = sal_Int8(ReadU8()), dv = sal_Int8(ReadU8());
        const Point q(p.X() + dh, p.Y() + dv);
        SelectMode(Mode::Frame);
        mpVDev->DrawLine(p, q);
        maPenPos = q;
        return 6;
    }
    case 0x0023:
    {
        const sal_Int8 dh = sal_Int8(ReadU8()), dv = sal_Int8(ReadU8());
        const Point q(maPenPos.X() + dh, maPenPos.Y() + dv);
        SelectMode(Mode::Frame);
        mpVDev->DrawLine(maPenPos, q);
        maPenPos = q;
        return 2;
    }
    case 0x0028:
        maTextPos = ReadPoint();
        return 4 + ReadAndDrawText();
    case 0x0029:
        maTextPos.X() += ReadU8();
        return 1 + ReadAndDrawText();
    case 0x002A:
        maTextPos.Y() += ReadU8();
        return 1 + ReadAndDrawText();
    case 0x002B:
    {
        maTextPos.X() += ReadU8();
        maTextPos.Y() += ReadU8();
        return 2 + ReadAndDrawText();
    }
    case 0x002C:
    {
        const sal_uInt16 nLen = ReadU16();
        SetFontFromNumber(ReadU16());
        const sal_uInt8 nNameLen = ReadU8();
        char aName[256];
        const sal_Size nRead = mrStream.Read(aName, nNameLen);
        maFont.SetName(rtl::OUString(aName, sal_Int32(nRead), osl_getThreadTextEncoding()));
        ForgetMode();
        return sal_uInt64(nLen) + 2;
    }
    case 0x002D:
        return 10;
    case 0x0090:
    case 0x0091:
    case 0x0098:
    case 0x0099:
    case 0x009A:
    case 0x009B:
    {
        const bool bDirect = nOpcode >= 0x009A;
        const bool bRegion = nOpcode & 1;
        Bitmap aBmp;
        Rectangle aDest;
        const sal_uInt64 n =
            ReadPixMap(bDirect, !bDirect, true, true, true, bRegion, &aBmp, &aDest);
        if (n == FAILED)
            return FAILED;
        SelectMode(Mode::Paint);
        mpVDev->DrawBitmap(aDest.TopLeft(),
                           Size(aDest.Right() - aDest.Left(), aDest.Bottom() - aDest.Top()), aBmp);
        return n;
    }
    case 0x00A0:
        return 2;
    case 0x00A1:
        ReadU16();
        return 4 + ReadU16();
    case 0x00FF:
        return 2;
    default:
        break;
    }

    if (nOpcode >= 0x0030 && nOpcode <= 0x008F)
    {
        const sal_uInt16 nKind = nOpcode & 0xFFF8; // 0x30 rect, 0x40 round rect, 0x50 oval ...
        const bool bSame = (nOpcode & 0x08) != 0;
        const sal_uInt16 nVerb = nOpcode & 7;
        if (nVerb > 4)
        {
            // Reserved verbs: only their data sizes are known.
            switch (nKind & 0xF0)
            {
            case 0x30:
            case 0x40:
            case 0x50:
                return bSame ? 0 : 8;
            case 0x60:
                return bSame ? 4 : 12;
            default:
                return bSame ? 0 : ReadU16();
            }
        }
        const Mode eMode = shapeMode(nVerb);
        switch (nKind & 0xF0)
        {
        case 0x30:
            if (!bSame)
                maLastRect = ReadRectangle();
            SelectMode(eMode);
            mpVDev->DrawRect(maLastRect);
            return bSame ? 0 : 8;
        case 0x40:
            if (!bSame)
                maLastRoundRect = ReadRectangle();
            SelectMode(eMode);
            mpVDev->DrawRect(maLastRoundRect, sal_uInt32(std::max<long>(0, maOvalSize.Width())),
                             sal_uInt32(std::max<long>(0, maOvalSize.Height())));
            return bSame ? 0 : 8;
        case 0x50:
            if (!bSame)
                maLastOval = ReadRectangle();
            SelectMode(eMode);
            mpVDev->DrawEllipse(maLastOval);
            return bSame ? 0 : 8;
        case 0x60:
        {
            if (!bSame)
                maLastArcRect = ReadRectangle();
            const short nStart = ReadS16(), nArc = ReadS16();
            DrawArc(maLastArcRect, nStart, nArc, eMode);
            return bSame ? 4 : 12;
        }
        case 0x70:
        {
            sal_uInt64 nLen = 0;
            if (!bSame)
                ReadPolygon(nLen);
            SelectMode(eMode);
            if (eMode == Mode::Frame)
                mpVDev->DrawPolyLine(maLastPoly);
            else
                mpVDev->DrawPolygon(maLastPoly);
            return nLen;
        }
        case 0x80:
            return bSame ? 0 : ReadU16(); // regions draw nothing
        }
    }
    if ((nOpcode >= 0x0024 && nOpcode <= 0x0027) || nOpcode == 0x002E || nOpcode == 0x002F ||
        (nOpcode >= 0x0092 && nOpcode <= 0x0097) || (nOpcode >= 0x009C && nOpcode <= 0x009F) ||
        (nOpcode >= 0x00A2 && nOpcode <= 0x00AF))
        return sal_uInt64(ReadU16()) + 2;
    if (nOpcode >= 0x00B0 && nOpcode <= 0x00CF)
        return 0;
    if (nOpcode >= 0x00D0 && nOpcode <= 0x00FE)
        return sal_uInt64(ReadU32()) + 4;
    if (nOpcode >= 0x0100 && nOpcode <= 0x01FF)
        return 2;
    if (nOpcode >= 0x0200 && nOpcode <= 0x0BFE)
        return 4;
    if (nOpcode == 0x0BFF)
        return 22;
    if (nOpcode >= 0x0C00 && nOpcode <= 0x7EFF)
        return 24;
    if (nOpcode >= 0x7F00 && nOpcode <= 0x7FFF)
        return 254;
    if (nOpcode >= 0x8000 && nOpcode <= 0x80FF)
        return 0;
    return sal_uInt64(ReadU32()) + 4;
}

void PictReader::ReadHeader()
{
    const sal_uInt64 nStart = mrStream.Tell();
    sal_uInt8 a[3] = {};
    mrStream.SeekRel(10);
    mrStream.Read(a, 3);
    // Version 2 has the opcode 0x0011 there; version 1 its one-byte form 0x11, 0x01.
    const bool bVersionHere = (a[0] == 0x00 && a[1] == 0x11 && (a[2] == 0x01 || a[2] == 0x02)) ||
                              (a[0] == 0x11 && a[1] == 0x01);
    if (bVersionHere)
        mrStream.SeekRel(-13);
    else
        mrStream.Seek(nStart + 512);
    mnStartPos = mrStream.Tell();

    mrStream.SeekRel(2);
    short nTop = ReadS16(), nLeft = ReadS16(), nBottom = ReadS16(), nRight = ReadS16();
    maBound = Rectangle(Point(nLeft, nTop), Point(long(nRight) - 1, long(nBottom) - 1));

    sal_uInt8 c = 0;
    do
    {
        mrStream >> c;
    } while (c == 0 && !mrStream.IsEof() && !mrStream.GetError());

    if (c == 0x11)
    {
        if (ReadU8() == 1)
        {
            mbVersion2 = false;
            return;
        }
        mbVersion2 = true;
        mrStream.SeekRel(3);
        const short nVersion = ReadS16();
        if (nVersion == -2)
        {
            ReadU16();
            const sal_uInt32 nHRes = ReadU32(), nVRes = ReadU32();
            if (nHRes >= 0x10000 && nVRes >= 0x10000)
            {
                maScaleX = Fraction(0x10000, sal_Int64(nHRes));
                maScaleY = Fraction(0x10000, sal_Int64(nVRes));
            }
            nTop = ReadS16();
            nLeft = ReadS16();
            nBottom = ReadS16();
            nRight = ReadS16();
            maBound = Rectangle(Point(nLeft, nTop), Point(long(nRight) - 1, long(nBottom) - 1));
            mrStream.SeekRel(-22);
        }
        else
            mrStream.SeekRel(-4);
        return;
    }

    // No version opcode where expected: look for it near the start of the data.
    mrStream.Seek(nStart + 522);
    mrStream.Read(a, 3);
    bool bFound = false;
    for (int i = 0; i < 512 && !mrStream.IsEof(); ++i)
    {
        if (a[0] == 0x00 && a[1] == 0x11 && (a[2] == 0x01 || a[2] == 0x02))
        {
            bFound = true;
            break;
        }
        a[0] = a[1];
        a[1] = a[2];
        mrStream >> a[2];
    }
    if (!bFound)
    {
        mrStream.SetError(QVSTREAM_FORMAT_ERROR);
        return;
    }
    mbVersion2 = a[2] == 0x02;
    mrStream.SeekRel(-11);
    nTop = ReadS16();
    nLeft = ReadS16();
    nBottom = ReadS16();
    nRight = ReadS16();
    if (!(nLeft + 10 < nRight && nTop + 10 < nBottom && nTop >= -2048 && nLeft >= -2048 &&
          nRight <= 2048 && nBottom <= 2048))
    {
        mrStream.SetError(QVSTREAM_FORMAT_ERROR);
        return;
    }
    maBound = Rectangle(Point(nLeft, nTop), Point(long(nRight) - 1, long(nBottom) - 1));
    mrStream.SeekRel(mbVersion2 ? 4 : 3);
}

void PictReader::Read()
{
    const sal_uInt16 nOldFormat = mrStream.GetNumberFormatInt();
    const sal_uInt64 nOrigin = mrStream.Tell();
    mrStream.SetNumberFormatInt(NUMBERFORMAT_INT_BIGENDIAN);
    mnStreamEnd = mrStream.Seek(STREAM_SEEK_TO_END);
    mrStream.Seek(nOrigin);

    maFont.SetCharSet(osl_getThreadTextEncoding());
    maFont.SetFamily(FAMILY_SWISS);
    maFont.SetSize(Size(0, 12));
    maFont.SetAlign(ALIGN_BASELINE);
    maFont.SetName(rtl::OUString());

    VirtualDevice aVDev;
    aVDev.EnableOutput(false);
    mpVDev = &aVDev;
    mrMtf.Record(&aVDev);

    ReadHeader();
    if (!mrStream.GetError())
    {
        maPenPos = maTextPos = Point(-maBound.Left(), -maBound.Top());
        for (;;)
        {
            const sal_uInt64 nPos = mrStream.Tell();
            const sal_uInt16 nOpcode = mbVersion2 ? ReadU16() : ReadU8();
            if (mrStream.GetError())
                break;
            if (mrStream.IsEof())
            {
                mrStream.SetError(QVSTREAM_FORMAT_ERROR);
                break;
            }
            if (nOpcode == 0x00FF)
                break;
            sal_uInt64 nLen = ReadData(nOpcode);
            if (nLen == FAILED)
            {
                mrStream.SetError(QVSTREAM_FORMAT_ERROR);
                nLen = 0;
            }
            sal_uInt64 nNext =
                mbVersion2 ? nPos + 2 + ((nLen + 1) & ~sal_uInt64(1)) : nPos + 1 + nLen;
            // A length pointing past the data means the file ends inside the opcode.
            if (nNext > mnStreamEnd)
            {
                mrStream.SetError(QVSTREAM_FORMAT_ERROR);
                break;
            }
            mrStream.Seek(nNext);
        }
    }

    mrMtf.Stop();
    mpVDev = nullptr;
    mrMtf.SetPrefMapMode(MapMode(MAP_INCH, Point(), maScaleX, maScaleY));
    mrMtf.SetPrefSize(maBound.GetSize());
    mrStream.SetNumberFormatInt(nOldFormat);
    if (mrStream.GetError())
        mrStream.Seek(nOrigin);
}

} // namespace

extern "C" SAL_DLLPUBLIC_EXPORT sal_Bool GraphicImport(QvStream& rStream, Graphic& rGraphic,
                                                       FilterConfigItem*)
{
    if (rStream.GetError())
        return false;
    GDIMetaFile aMtf;
    PictReader aReader(rStream, aMtf);
    aReader.Read();
    if (rStream.GetError())
        return false;
    rGraphic = Graphic(aMtf);
    return true;
}

extern "C" SAL_DLLPUBLIC_EXPORT const char* GetVersionInfo()
{
    return FILTER_VERSION_INFO("pictimport");
}
