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

// The opcodes with a meaning of their own (QuickDraw's names). The shape opcodes 0x0030 to 0x008F
// are composed (PictShape, PictVerb); every other value is reserved and only skipped.
enum PictOpcode : sal_uInt16
{
    OP_NOP = 0x0000,
    OP_CLIP_RGN = 0x0001,
    OP_BK_PAT = 0x0002,
    OP_TX_FONT = 0x0003,
    OP_TX_FACE = 0x0004,
    OP_TX_MODE = 0x0005,
    OP_SP_EXTRA = 0x0006,
    OP_PN_SIZE = 0x0007,
    OP_PN_MODE = 0x0008,
    OP_PN_PAT = 0x0009,
    OP_FILL_PAT = 0x000A,
    OP_OV_SIZE = 0x000B,
    OP_ORIGIN = 0x000C,
    OP_TX_SIZE = 0x000D,
    OP_FG_COLOR = 0x000E,
    OP_BK_COLOR = 0x000F,
    OP_TX_RATIO = 0x0010,
    OP_VERSION_OP = 0x0011,
    OP_BK_PIX_PAT = 0x0012,
    OP_PN_PIX_PAT = 0x0013,
    OP_FILL_PIX_PAT = 0x0014,
    OP_PN_LOC_H_FRAC = 0x0015,
    OP_CH_EXTRA = 0x0016,
    OP_RGB_FG_COL = 0x001A,
    OP_RGB_BK_COL = 0x001B,
    OP_HILITE_MODE = 0x001C,
    OP_HILITE_COLOR = 0x001D,
    OP_DEF_HILITE = 0x001E,
    OP_OP_COLOR = 0x001F,
    OP_LINE = 0x0020,
    OP_LINE_FROM = 0x0021,
    OP_SHORT_LINE = 0x0022,
    OP_SHORT_LINE_FROM = 0x0023,
    OP_LONG_TEXT = 0x0028,
    OP_DH_TEXT = 0x0029,
    OP_DV_TEXT = 0x002A,
    OP_DHDV_TEXT = 0x002B,
    OP_FONT_NAME = 0x002C,
    OP_LINE_JUSTIFY = 0x002D,
    OP_GLYPH_STATE = 0x002E,
    OP_BITS_RECT = 0x0090,
    OP_BITS_RGN = 0x0091,
    OP_PACK_BITS_RECT = 0x0098,
    OP_PACK_BITS_RGN = 0x0099,
    OP_DIRECT_BITS_RECT = 0x009A,
    OP_DIRECT_BITS_RGN = 0x009B,
    OP_SHORT_COMMENT = 0x00A0,
    OP_LONG_COMMENT = 0x00A1,
    OP_OP_END_PIC = 0x00FF,
    OP_HEADER_OP = 0x0C00
};

// A shape opcode is its shape's frame opcode plus a verb, plus SAME_SHAPE for the shape drawn
// last again; verbs 5 to 7 are reserved.
enum PictShape : sal_uInt16
{
    OP_FRAME_RECT = 0x0030,
    OP_FRAME_RRECT = 0x0040,
    OP_FRAME_OVAL = 0x0050,
    OP_FRAME_ARC = 0x0060,
    OP_FRAME_POLY = 0x0070,
    OP_FRAME_RGN = 0x0080
};

enum PictVerb : sal_uInt16
{
    VERB_FRAME = 0,
    VERB_PAINT = 1,
    VERB_ERASE = 2,
    VERB_INVERT = 3,
    VERB_FILL = 4
};

constexpr sal_uInt16 SAME_SHAPE = 0x0008;
constexpr sal_uInt16 FIRST_SHAPE_OPCODE = OP_FRAME_RECT;
constexpr sal_uInt16 LAST_SHAPE_OPCODE = 0x008F;

// The first byte of the version opcode's data: the picture's version.
constexpr sal_uInt8 PICT_VERSION_1 = 0x01;
constexpr sal_uInt8 PICT_VERSION_2 = 0x02;
// The bytes an application may put before the picture.
constexpr sal_uInt64 APPLICATION_PREFIX = 512;
// The version of an extended version 2 header, which carries the resolution.
constexpr short EXTENDED_VERSION_2 = -2;

// QuickDraw's classic colours, as the old colour opcodes give them.
enum ClassicColor : sal_uInt32
{
    COLOR_WHITE = 30,
    COLOR_BLACK = 33,
    COLOR_YELLOW = 69,
    COLOR_MAGENTA = 137,
    COLOR_RED = 205,
    COLOR_CYAN = 273,
    COLOR_GREEN = 341,
    COLOR_BLUE = 409
};

// The transfer modes in the pen mode's low three bits (source and pattern modes alike).
enum PenTransfer : sal_uInt16
{
    TRANSFER_COPY = 0,
    TRANSFER_OR = 1,
    TRANSFER_XOR = 2,
    TRANSFER_BIC = 3,
    TRANSFER_NOT_COPY = 4,
    TRANSFER_NOT_OR = 5,
    TRANSFER_NOT_XOR = 6,
    TRANSFER_NOT_BIC = 7
};

// Bits of the text face.
constexpr sal_uInt8 FACE_BOLD = 0x01;
constexpr sal_uInt8 FACE_ITALIC = 0x02;
constexpr sal_uInt8 FACE_UNDERLINE = 0x04;
constexpr sal_uInt8 FACE_OUTLINE = 0x08;
constexpr sal_uInt8 FACE_SHADOW = 0x10;

// The font number that selects the symbol character set.
constexpr sal_uInt16 FONT_SYMBOL = 23;

enum PixPatType : sal_uInt16
{
    PIXPAT_FULL_COLOR = 1,
    PIXPAT_RGB = 2
};

// Row bytes: the high bit marks a pixel map (else a plain 1-bit bitmap), the low 14 bits count.
constexpr sal_uInt16 ROW_BYTES_PIXMAP = 0x8000;
constexpr sal_uInt16 ROW_BYTES_MASK = 0x3FFF;
// Pack types with their own row layout; the others are PackBits.
constexpr sal_uInt16 PACK_NONE = 1;
constexpr sal_uInt16 PACK_DROP_PAD_BYTE = 2;
// Below this row width rows are never packed; from the second width on a packed row's byte count
// takes two bytes.
constexpr sal_uInt16 MIN_PACKED_ROW_BYTES = 8;
constexpr sal_uInt16 WIDE_ROW_BYTES = 251;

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

Mode modeOfVerb(PictVerb eVerb)
{
    switch (eVerb)
    {
    case VERB_FRAME:
        return Mode::Frame;
    case VERB_PAINT:
        return Mode::Paint;
    case VERB_ERASE:
        return Mode::Erase;
    case VERB_INVERT:
        return Mode::Invert;
    case VERB_FILL:
        break;
    }
    return Mode::Fill;
}

RasterOp rasterOpOfTransfer(PenTransfer eTransfer)
{
    switch (eTransfer)
    {
    case TRANSFER_XOR:
    case TRANSFER_NOT_XOR:
        return ROP_XOR;
    case TRANSFER_NOT_COPY:
        return ROP_INVERT;
    case TRANSFER_COPY:
    case TRANSFER_OR:
    case TRANSFER_BIC:
    case TRANSFER_NOT_OR:
    case TRANSFER_NOT_BIC:
        break;
    }
    return ROP_OVERPAINT;
}

struct PixMap
{
    sal_uInt16 nRowBytes = 0;
    long nWidth = 0, nHeight = 0;
    sal_uInt16 nPackType = 0;
    sal_uInt16 nPixelSize = 1;
    sal_uInt16 nCmpCount = 1;
    sal_uInt16 nBitCount = 1; // of the bitmap made from it
    bool bPixMap = false;

    bool IsRaw() const { return nRowBytes < MIN_PACKED_ROW_BYTES || nPackType == PACK_NONE; }
};

// What surrounds a pixel map's pixels, which differs between the opcodes that carry one.
struct PixMapParts
{
    bool bBaseAddr = false; // direct bits: a base address comes first
    bool bColorTable = false;
    bool bRects = false; // source and destination rectangles and the transfer mode
    bool bMaskRgn = false;
};

class PictReader
{
public:
    PictReader(QvStream& rStream, GDIMetaFile& rMtf) : mrStream(rStream), mrMtf(rMtf) {}
    void Read();

private:
    // Header and coordinates.
    void ReadHeader();
    void ReadVersionOp();
    void FindVersionOp(sal_uInt64 nStart);
    Rectangle ReadFrame();
    Point ReadPoint();
    Rectangle ReadRectangle();
    bool ReadPolygon(sal_uInt64& rLength);
    Color ReadColor();
    Color ReadRGBColor();

    // Opcodes: each returns the length of its data, or FAILED.
    void ReadOpcodes();
    sal_uInt64 ReadData(sal_uInt16 nOpcode);
    sal_uInt64 ReadShape(sal_uInt16 nOpcode);
    sal_uInt64 SkipReservedShape(PictShape eShape, bool bSame);
    sal_uInt64 SkipReserved(sal_uInt16 nOpcode);
    sal_uInt64 ReadClip();
    sal_uInt64 ReadTextFace();
    sal_uInt64 ReadPenMode();
    sal_uInt64 ReadFontName();
    sal_uInt64 DrawLineTo(const Point& rFrom, const Point& rTo, sal_uInt64 nLength);
    sal_uInt64 ReadAndDrawText();
    sal_uInt64 ReadPixPattern();
    sal_uInt64 ReadAndDrawBits(sal_uInt16 nOpcode);
    sal_uInt64 ReadLength16() { return sal_uInt64(ReadU16()) + 2; }
    sal_uInt64 ReadLength32() { return sal_uInt64(ReadU32()) + 4; }

    // Pixel maps.
    sal_uInt64 ReadPixMap(const PixMapParts& rParts, Bitmap& rResult, Rectangle& rDest);
    bool ReadPixMapHeader(PixMap& rMap);
    bool ReadColorTable(BitmapPalette& rPal);
    bool RowsFitInStream(const PixMap& rMap);
    bool ReadPixels(const PixMap& rMap, BitmapWriteAccess& rAcc, sal_uInt64& rLength);
    bool ReadIndexedRows(const PixMap& rMap, BitmapWriteAccess& rAcc, sal_uInt64& rLength);
    bool ReadRgb16Rows(const PixMap& rMap, BitmapWriteAccess& rAcc, sal_uInt64& rLength);
    bool ReadRgb32Rows(const PixMap& rMap, BitmapWriteAccess& rAcc, sal_uInt64& rLength);
    std::vector<sal_uInt8> ReadRawRow(std::size_t nBytes, sal_uInt64& rLength);
    template <class Sink>
    void ReadPackedRow(const PixMap& rMap, sal_uInt32 nUnit, sal_uInt64& rLength, Sink&& rSink);
    bool RowFailed() const { return mrStream.GetError() || mrStream.IsEof(); }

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

// The frame as the file stores it (top, left, bottom, right, exclusive), made inclusive.
Rectangle frameRect(short nTop, short nLeft, short nBottom, short nRight)
{
    return Rectangle(Point(nLeft, nTop), Point(long(nRight) - 1, long(nBottom) - 1));
}

Rectangle PictReader::ReadFrame()
{
    const short nTop = ReadS16(), nLeft = ReadS16(), nBottom = ReadS16(), nRight = ReadS16();
    return frameRect(nTop, nLeft, nBottom, nRight);
}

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
    switch (ClassicColor(ReadU32()))
    {
    case COLOR_WHITE:
        return Color(0xFF, 0xFF, 0xFF);
    case COLOR_BLACK:
        return Color(0, 0, 0);
    case COLOR_YELLOW:
        return Color(0xFF, 0xFF, 0);
    case COLOR_MAGENTA:
        return Color(0xFF, 0, 0xFF);
    case COLOR_RED:
        return Color(0xFF, 0, 0);
    case COLOR_CYAN:
        return Color(0, 0xFF, 0xFF);
    case COLOR_GREEN:
        return Color(0, 0xFF, 0);
    case COLOR_BLUE:
        return Color(0, 0, 0xFF);
    }
    return Color(0xC0, 0xC0, 0xC0); // any other value
}

Color PictReader::ReadRGBColor()
{
    const sal_uInt16 nRed = ReadU16(), nGreen = ReadU16(), nBlue = ReadU16();
    return Color(sal_uInt8(nRed >> 8), sal_uInt8(nGreen >> 8), sal_uInt8(nBlue >> 8));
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
    maFont.SetCharSet(nNumber == FONT_SYMBOL ? RTL_TEXTENCODING_SYMBOL
                                             : osl_getThreadTextEncoding());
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
    switch (PixPatType(ReadU16()))
    {
    case PIXPAT_FULL_COLOR:
    {
        mrStream.SeekRel(8); // the pattern for old devices
        Bitmap aIgnored;
        Rectangle aNoDest;
        const sal_uInt64 n = ReadPixMap({.bColorTable = true}, aIgnored, aNoDest);
        return n == FAILED ? FAILED : n + 10;
    }
    case PIXPAT_RGB:
        mrStream.SeekRel(8 + 6); // the pattern and its colour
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
        sal_uInt8 nFlag = 0;
        rStream >> nFlag;
        --nBudget;
        if (nFlag < 0x80)
        {
            for (sal_uInt32 i = 0; i <= nFlag && nBudget >= nUnit; ++i)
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
            for (sal_uInt32 i = 0; i < 257u - nFlag; ++i)
                if (!rSink(aUnit))
                    return;
        }
    }
}

std::vector<sal_uInt8> PictReader::ReadRawRow(std::size_t nBytes, sal_uInt64& rLength)
{
    std::vector<sal_uInt8> aRow(nBytes);
    mrStream.Read(aRow.data(), aRow.size());
    rLength += aRow.size();
    return aRow;
}

// A packed row: its byte count (one byte for narrow rows, two for wide ones), then PackBits data;
// the next row starts after the count's bytes whatever the sink took.
template <class Sink>
void PictReader::ReadPackedRow(const PixMap& rMap, sal_uInt32 nUnit, sal_uInt64& rLength,
                               Sink&& rSink)
{
    sal_uInt32 nCount;
    if (rMap.nRowBytes < WIDE_ROW_BYTES)
    {
        rLength += 1;
        nCount = ReadU8();
    }
    else
    {
        rLength += 2;
        nCount = ReadU16();
    }
    const sal_uInt64 nRowStart = mrStream.Tell();
    unpackBits(mrStream, nCount, nUnit, rSink);
    mrStream.Seek(nRowStart + nCount);
    rLength += nCount;
}

// Pixel sizes 1, 2, 4 and 8: palette indexes from each byte's high bits down.
bool PictReader::ReadIndexedRows(const PixMap& rMap, BitmapWriteAccess& rAcc, sal_uInt64& rLength)
{
    const long nWidth = rMap.nWidth;
    const sal_uInt32 nPerByte = 8 / rMap.nPixelSize;
    const sal_uInt32 nMask = (1u << rMap.nPixelSize) - 1;
    const sal_uInt64 nNeeded = (sal_uInt64(nWidth) * rMap.nPixelSize + 7) / 8;
    if (rMap.nRowBytes < nNeeded || rMap.nRowBytes > ((nNeeded + 3) & ~sal_uInt64(3)))
        return false;
    for (long y = 0; y < rMap.nHeight; ++y)
    {
        long x = 0;
        auto put = [&](const sal_uInt8* p)
        {
            for (sal_uInt32 i = 0; i < nPerByte && x < nWidth; ++i, ++x)
                rAcc.SetPixelIndex(y, x,
                                   sal_uInt8((p[0] >> (8 - rMap.nPixelSize * (i + 1))) & nMask));
            return true;
        };
        if (rMap.IsRaw())
        {
            for (sal_uInt8 nByte : ReadRawRow(rMap.nRowBytes, rLength))
                put(&nByte);
        }
        else
            ReadPackedRow(rMap, 1, rLength, put);
        if (RowFailed())
            return false;
    }
    return true;
}

// Pixel size 16: five bits each of red, green and blue in a big-endian word.
bool PictReader::ReadRgb16Rows(const PixMap& rMap, BitmapWriteAccess& rAcc, sal_uInt64& rLength)
{
    const long nWidth = rMap.nWidth;
    if (rMap.nRowBytes < 2 * nWidth)
        return false;
    for (long y = 0; y < rMap.nHeight; ++y)
    {
        long x = 0;
        auto put = [&](const sal_uInt8* p)
        {
            if (x >= nWidth)
                return false; // runs are clipped to the row
            const sal_uInt16 nWord = sal_uInt16(p[0] << 8 | p[1]);
            rAcc.SetPixel(y, x++,
                          BitmapColor(sal_uInt8((nWord >> 7) & 0xFF),
                                      sal_uInt8((nWord >> 2) & 0xFF),
                                      sal_uInt8((nWord << 3) & 0xFF)));
            return true;
        };
        if (rMap.IsRaw())
        {
            const std::vector<sal_uInt8> aRow = ReadRawRow(rMap.nRowBytes, rLength);
            for (long i = 0; i < nWidth; ++i)
                put(aRow.data() + 2 * i);
        }
        else
            ReadPackedRow(rMap, 2, rLength, put);
        if (RowFailed())
            return false;
    }
    return true;
}

// Pixel size 32: raw rows of (ignored, red, green, blue), rows of red, green, blue without the pad
// byte, or packed rows of component planes (alpha first when there are four, ignored).
bool PictReader::ReadRgb32Rows(const PixMap& rMap, BitmapWriteAccess& rAcc, sal_uInt64& rLength)
{
    const long nWidth = rMap.nWidth;
    if (rMap.nRowBytes != 4 * nWidth)
        return false;
    const bool bRaw = rMap.IsRaw();
    for (long y = 0; y < rMap.nHeight; ++y)
    {
        if (bRaw || rMap.nPackType == PACK_DROP_PAD_BYTE)
        {
            const sal_uInt32 nPixelBytes = bRaw ? 4 : 3;
            const std::vector<sal_uInt8> aRow =
                ReadRawRow(std::size_t(nWidth) * nPixelBytes, rLength);
            for (long x = 0; x < nWidth; ++x)
            {
                const sal_uInt8* p = aRow.data() + x * nPixelBytes + (bRaw ? 1 : 0);
                rAcc.SetPixel(y, x, BitmapColor(p[0], p[1], p[2]));
            }
        }
        else if (rMap.nCmpCount == 3 || rMap.nCmpCount == 4)
        {
            std::vector<sal_uInt8> aBuf(std::size_t(nWidth) * rMap.nCmpCount);
            std::size_t nFilled = 0;
            ReadPackedRow(rMap, 1, rLength,
                          [&](const sal_uInt8* p)
                          {
                              if (nFilled >= aBuf.size())
                                  return false;
                              aBuf[nFilled++] = p[0];
                              return true;
                          });
            const std::size_t nPlane0 = rMap.nCmpCount == 4 ? std::size_t(nWidth) : 0;
            for (long x = 0; x < nWidth; ++x)
                rAcc.SetPixel(y, x,
                              BitmapColor(aBuf[nPlane0 + x], aBuf[nPlane0 + nWidth + x],
                                          aBuf[nPlane0 + 2 * nWidth + x]));
        }
        else
        {
            return true; // other component counts leave the bitmap blank
        }
        if (RowFailed())
            return false;
    }
    return true;
}

bool PictReader::ReadPixels(const PixMap& rMap, BitmapWriteAccess& rAcc, sal_uInt64& rLength)
{
    switch (rMap.nPixelSize)
    {
    case 1:
    case 2:
    case 4:
    case 8:
        return ReadIndexedRows(rMap, rAcc, rLength);
    case 16:
        return ReadRgb16Rows(rMap, rAcc, rLength);
    case 32:
        return ReadRgb32Rows(rMap, rAcc, rLength);
    default:
        return false; // ReadPixMapHeader lets no other size through
    }
}

// Row bytes and bounds, then for a pixel map its description. False for a pixel size that is
// not supported.
bool PictReader::ReadPixMapHeader(PixMap& rMap)
{
    const sal_uInt16 nRowBytes = ReadU16();
    const short nTop = ReadS16(), nLeft = ReadS16(), nBottom = ReadS16(), nRight = ReadS16();
    rMap.nRowBytes = nRowBytes & ROW_BYTES_MASK;
    rMap.nWidth = long(nRight) - nLeft;
    rMap.nHeight = long(nBottom) - nTop;
    if (!(nRowBytes & ROW_BYTES_PIXMAP))
    {
        rMap.nPixelSize = 1;
        rMap.nPackType = 0;
        rMap.nBitCount = 1;
        return true;
    }
    rMap.bPixMap = true;
    ReadU16(); // version
    rMap.nPackType = ReadU16();
    ReadU32(); // pack size
    ReadU32(); // horizontal resolution
    ReadU32(); // vertical resolution
    ReadU16(); // pixel type
    rMap.nPixelSize = ReadU16();
    rMap.nCmpCount = ReadU16();
    ReadU16(); // component size
    ReadU32(); // plane bytes
    mrStream.SeekRel(8);
    const sal_uInt16 nSize = rMap.nPixelSize;
    rMap.nBitCount = nSize > 8 ? 24 : nSize == 2 ? 4 : nSize;
    return nSize == 1 || nSize == 2 || nSize == 4 || nSize == 8 || nSize == 16 || nSize == 32;
}

bool PictReader::ReadColorTable(BitmapPalette& rPal)
{
    mrStream.SeekRel(6);
    const sal_uInt32 nEntries = sal_uInt32(ReadU16()) + 1;
    if (nEntries > 256)
        return false;
    rPal.SetEntryCount(sal_uInt16(nEntries));
    for (sal_uInt32 i = 0; i < nEntries; ++i)
    {
        ReadU16();
        const sal_uInt16 nRed = ReadU16(), nGreen = ReadU16(), nBlue = ReadU16();
        rPal[sal_uInt16(i)] =
            BitmapColor(sal_uInt8(nRed >> 8), sal_uInt8(nGreen >> 8), sal_uInt8(nBlue >> 8));
    }
    return true;
}

// The rows must fit in what is left of the file: raw rows take their bytes, packed ones a count
// and at least two bytes for every 128 units they unpack to.
bool PictReader::RowsFitInStream(const PixMap& rMap)
{
    const bool bRaw = rMap.IsRaw();
    sal_uInt64 nMinRow;
    if (rMap.nPixelSize == 32 && !bRaw)
        nMinRow = rMap.nPackType == PACK_DROP_PAD_BYTE
                      ? sal_uInt64(rMap.nWidth) * 3
                      : 1 + sal_uInt64(rMap.nWidth) * rMap.nCmpCount / 128 * 2;
    else if (bRaw)
        nMinRow = rMap.nPixelSize == 32 ? sal_uInt64(rMap.nWidth) * 4 : rMap.nRowBytes;
    else
        nMinRow = 1 + (rMap.nPixelSize == 16 ? sal_uInt64(rMap.nWidth) : rMap.nRowBytes) / 128 * 2;
    return mnStreamEnd - std::min(mnStreamEnd, mrStream.Tell()) >=
           nMinRow * sal_uInt64(rMap.nHeight);
}

// Reads a pixel map with the parts around it into a bitmap; rDest gets the destination
// rectangle when the parts have one. Returns the length of everything read, or FAILED.
sal_uInt64 PictReader::ReadPixMap(const PixMapParts& rParts, Bitmap& rResult, Rectangle& rDest)
{
    const sal_uInt64 nStart = mrStream.Tell();
    if (rParts.bBaseAddr)
        mrStream.SeekRel(4);
    PixMap aMap;
    if (!ReadPixMapHeader(aMap))
        return FAILED;

    BitmapPalette aPal;
    if (!aMap.bPixMap)
    {
        aPal.SetEntryCount(2);
        aPal[0] = BitmapColor(0xFF, 0xFF, 0xFF);
        aPal[1] = BitmapColor(0, 0, 0);
    }
    // A plain bitmap (no pixel map) has no colour table of its own.
    if (rParts.bColorTable && aMap.bPixMap && !ReadColorTable(aPal))
        return FAILED;
    Rectangle aDest;
    if (rParts.bRects)
    {
        mrStream.SeekRel(8); // the source rectangle
        const Point aTL = ReadPoint();
        const Point aBR = ReadPoint();
        aDest = Rectangle(aTL, aBR);
        mrStream.SeekRel(2); // the transfer mode
    }
    if (rParts.bMaskRgn)
    {
        const sal_uInt16 nSize = ReadU16();
        mrStream.SeekRel(nSize >= 2 ? nSize - 2 : 0);
    }
    if (mrStream.GetError() || mrStream.IsEof())
        return FAILED;

    const Size aSize(aMap.nWidth, aMap.nHeight);
    if (aMap.nWidth <= 0 || aMap.nHeight <= 0 || !Bitmap::CanCreate(aSize, aMap.nBitCount) ||
        !RowsFitInStream(aMap))
        return FAILED;
    Bitmap aBmp(aSize, aMap.nBitCount, aPal.IsEmpty() || aMap.nBitCount == 24 ? nullptr : &aPal);
    sal_uInt64 nLength = mrStream.Tell() - nStart;
    {
        Bitmap::ScopedWriteAccess pAcc(aBmp);
        if (!pAcc || !ReadPixels(aMap, *pAcc.get(), nLength))
            return FAILED;
    }
    rResult = aBmp;
    rDest = aDest;
    return nLength;
}

sal_uInt64 PictReader::ReadAndDrawBits(sal_uInt16 nOpcode)
{
    const bool bDirect = nOpcode == OP_DIRECT_BITS_RECT || nOpcode == OP_DIRECT_BITS_RGN;
    const bool bRegion =
        nOpcode == OP_BITS_RGN || nOpcode == OP_PACK_BITS_RGN || nOpcode == OP_DIRECT_BITS_RGN;
    Bitmap aBmp;
    Rectangle aDest;
    const sal_uInt64 n = ReadPixMap(
        {.bBaseAddr = bDirect, .bColorTable = !bDirect, .bRects = true, .bMaskRgn = bRegion}, aBmp,
        aDest);
    if (n == FAILED)
        return FAILED;
    SelectMode(Mode::Paint);
    mpVDev->DrawBitmap(aDest.TopLeft(),
                       Size(aDest.Right() - aDest.Left(), aDest.Bottom() - aDest.Top()), aBmp);
    return n;
}

sal_uInt64 PictReader::ReadClip()
{
    const sal_uInt16 nSize = ReadU16();
    const Rectangle aClip = ReadRectangle();
    mpVDev->SetClipRegion(Region(aClip));
    return nSize;
}

sal_uInt64 PictReader::ReadTextFace()
{
    const sal_uInt8 nFace = ReadU8();
    maFont.SetWeight((nFace & FACE_BOLD) ? WEIGHT_BOLD : WEIGHT_NORMAL);
    maFont.SetItalic((nFace & FACE_ITALIC) ? ITALIC_NORMAL : ITALIC_NONE);
    maFont.SetUnderline((nFace & FACE_UNDERLINE) ? UNDERLINE_SINGLE : UNDERLINE_NONE);
    maFont.SetOutline((nFace & FACE_OUTLINE) != 0);
    maFont.SetShadow((nFace & FACE_SHADOW) != 0);
    ForgetMode();
    return 1;
}

sal_uInt64 PictReader::ReadPenMode()
{
    mePenOp = rasterOpOfTransfer(PenTransfer(ReadU16() & 7));
    ForgetMode();
    return 2;
}

sal_uInt64 PictReader::ReadFontName()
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

sal_uInt64 PictReader::DrawLineTo(const Point& rFrom, const Point& rTo, sal_uInt64 nLength)
{
    SelectMode(Mode::Frame);
    mpVDev->DrawLine(rFrom, rTo);
    maPenPos = rTo;
    return nLength;
}

sal_uInt64 PictReader::ReadShape(sal_uInt16 nOpcode)
{
    const PictShape eShape = PictShape(nOpcode & 0xF0);
    const bool bSame = (nOpcode & SAME_SHAPE) != 0;
    const sal_uInt16 nVerb = nOpcode & 7;
    if (nVerb > VERB_FILL)
        return SkipReservedShape(eShape, bSame);
    const Mode eMode = modeOfVerb(PictVerb(nVerb));
    switch (eShape)
    {
    case OP_FRAME_RECT:
        if (!bSame)
            maLastRect = ReadRectangle();
        SelectMode(eMode);
        mpVDev->DrawRect(maLastRect);
        return bSame ? 0 : 8;
    case OP_FRAME_RRECT:
        if (!bSame)
            maLastRoundRect = ReadRectangle();
        SelectMode(eMode);
        mpVDev->DrawRect(maLastRoundRect, sal_uInt32(std::max<long>(0, maOvalSize.Width())),
                         sal_uInt32(std::max<long>(0, maOvalSize.Height())));
        return bSame ? 0 : 8;
    case OP_FRAME_OVAL:
        if (!bSame)
            maLastOval = ReadRectangle();
        SelectMode(eMode);
        mpVDev->DrawEllipse(maLastOval);
        return bSame ? 0 : 8;
    case OP_FRAME_ARC:
    {
        if (!bSame)
            maLastArcRect = ReadRectangle();
        const short nStart = ReadS16(), nArc = ReadS16();
        DrawArc(maLastArcRect, nStart, nArc, eMode);
        return bSame ? 4 : 12;
    }
    case OP_FRAME_POLY:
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
    case OP_FRAME_RGN:
        break;
    }
    return bSame ? 0 : ReadU16(); // regions draw nothing
}

// Reserved verbs: only their data sizes are known.
sal_uInt64 PictReader::SkipReservedShape(PictShape eShape, bool bSame)
{
    switch (eShape)
    {
    case OP_FRAME_RECT:
    case OP_FRAME_RRECT:
    case OP_FRAME_OVAL:
        return bSame ? 0 : 8;
    case OP_FRAME_ARC:
        return bSame ? 4 : 12;
    case OP_FRAME_POLY:
    case OP_FRAME_RGN:
        break;
    }
    return bSame ? 0 : ReadU16();
}

// The data lengths of the reserved opcodes, by range.
sal_uInt64 PictReader::SkipReserved(sal_uInt16 nOpcode)
{
    if (nOpcode >= 0x0017 && nOpcode <= 0x0019)
        return 0;
    if ((nOpcode >= 0x0024 && nOpcode <= 0x0027) || nOpcode == 0x002F ||
        (nOpcode >= 0x0092 && nOpcode <= 0x0097) || (nOpcode >= 0x009C && nOpcode <= 0x009F) ||
        (nOpcode >= 0x00A2 && nOpcode <= 0x00AF))
        return ReadLength16();
    if (nOpcode >= 0x00B0 && nOpcode <= 0x00CF)
        return 0;
    if (nOpcode >= 0x00D0 && nOpcode <= 0x00FE)
        return ReadLength32();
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
    return ReadLength32();
}

sal_uInt64 PictReader::ReadData(sal_uInt16 nOpcode)
{
    if (nOpcode >= FIRST_SHAPE_OPCODE && nOpcode <= LAST_SHAPE_OPCODE)
        return ReadShape(nOpcode);
    switch (PictOpcode(nOpcode))
    {
    case OP_NOP:
    case OP_HILITE_MODE:
    case OP_DEF_HILITE:
        return 0;
    case OP_CLIP_RGN:
        return ReadClip();
    case OP_BK_PAT:
    case OP_PN_PAT:
    case OP_FILL_PAT:
    case OP_TX_RATIO:
        return 8; // patterns are not used: filling is solid
    case OP_TX_FONT:
        SetFontFromNumber(ReadU16());
        ForgetMode();
        return 2;
    case OP_TX_FACE:
        return ReadTextFace();
    case OP_TX_MODE:
    case OP_PN_LOC_H_FRAC:
    case OP_CH_EXTRA:
    case OP_SHORT_COMMENT:
        return 2;
    case OP_SP_EXTRA:
    case OP_PN_SIZE:
    case OP_ORIGIN:
        return 4;
    case OP_PN_MODE:
        return ReadPenMode();
    case OP_OV_SIZE:
    {
        const short nV = ReadS16(), nH = ReadS16();
        maOvalSize = Size(nH, nV);
        return 4;
    }
    case OP_TX_SIZE:
        maFont.SetSize(Size(0, ReadU16()));
        ForgetMode();
        return 2;
    case OP_FG_COLOR:
        maFore = ReadColor();
        ForgetMode();
        return 4;
    case OP_BK_COLOR:
        maBack = ReadColor(); // the text mode takes it when selected: no need to forget
        return 4;
    case OP_VERSION_OP:
        return 1;
    case OP_BK_PIX_PAT:
    case OP_PN_PIX_PAT:
    case OP_FILL_PIX_PAT:
        return ReadPixPattern();
    case OP_RGB_FG_COL:
        maFore = ReadRGBColor();
        ForgetMode();
        return 6;
    case OP_RGB_BK_COL:
        maBack = ReadRGBColor();
        ForgetMode();
        return 6;
    case OP_HILITE_COLOR:
    case OP_OP_COLOR:
        return 6;
    case OP_LINE:
    {
        const Point aFrom = ReadPoint(), aTo = ReadPoint();
        return DrawLineTo(aFrom, aTo, 8);
    }
    case OP_LINE_FROM:
        return DrawLineTo(maPenPos, ReadPoint(), 4);
    case OP_SHORT_LINE:
    {
        const Point aFrom = ReadPoint();
        const sal_Int8 nDH = sal_Int8(ReadU8()), nDV = sal_Int8(ReadU8());
        return DrawLineTo(aFrom, Point(aFrom.X() + nDH, aFrom.Y() + nDV), 6);
    }
    case OP_SHORT_LINE_FROM:
    {
        const sal_Int8 nDH = sal_Int8(ReadU8()), nDV = sal_Int8(ReadU8());
        return DrawLineTo(maPenPos, Point(maPenPos.X() + nDH, maPenPos.Y() + nDV), 2);
    }
    case OP_LONG_TEXT:
        maTextPos = ReadPoint();
        return 4 + ReadAndDrawText();
    case OP_DH_TEXT:
        maTextPos.X() += ReadU8();
        return 1 + ReadAndDrawText();
    case OP_DV_TEXT:
        maTextPos.Y() += ReadU8();
        return 1 + ReadAndDrawText();
    case OP_DHDV_TEXT:
        maTextPos.X() += ReadU8();
        maTextPos.Y() += ReadU8();
        return 2 + ReadAndDrawText();
    case OP_FONT_NAME:
        return ReadFontName();
    case OP_LINE_JUSTIFY:
        return 10;
    case OP_GLYPH_STATE:
        return ReadLength16();
    case OP_BITS_RECT:
    case OP_BITS_RGN:
    case OP_PACK_BITS_RECT:
    case OP_PACK_BITS_RGN:
    case OP_DIRECT_BITS_RECT:
    case OP_DIRECT_BITS_RGN:
        return ReadAndDrawBits(nOpcode);
    case OP_LONG_COMMENT:
        ReadU16(); // the comment's kind
        return 2 + ReadLength16();
    case OP_OP_END_PIC:
        return 2;
    case OP_HEADER_OP:
        return 24;
    }
    return SkipReserved(nOpcode);
}

// Where the picture starts (with or without the application prefix), its frame, its version and,
// for an extended version 2 header, its resolution. Leaves the stream on the first opcode the
// loop reads (the header opcode for version 2), or sets the wrong-format error.
void PictReader::ReadHeader()
{
    const sal_uInt64 nStart = mrStream.Tell();
    sal_uInt8 a[3] = {};
    mrStream.SeekRel(10);
    mrStream.Read(a, 3);
    // Version 2 has the version opcode there; version 1 its one-byte form 0x11, 0x01.
    const bool bVersionHere = (a[0] == 0x00 && a[1] == OP_VERSION_OP &&
                               (a[2] == PICT_VERSION_1 || a[2] == PICT_VERSION_2)) ||
                              (a[0] == OP_VERSION_OP && a[1] == PICT_VERSION_1);
    if (bVersionHere)
        mrStream.SeekRel(-13);
    else
        mrStream.Seek(nStart + APPLICATION_PREFIX);
    mnStartPos = mrStream.Tell();

    mrStream.SeekRel(2); // the picture size
    maBound = ReadFrame();

    sal_uInt8 c = 0;
    do
    {
        mrStream >> c;
    } while (c == 0 && !mrStream.IsEof() && !mrStream.GetError());

    if (c == OP_VERSION_OP)
        ReadVersionOp();
    else
        FindVersionOp(nStart);
}

// After the version opcode's first byte: version 1, or version 2 with its header opcode.
void PictReader::ReadVersionOp()
{
    if (ReadU8() == PICT_VERSION_1)
    {
        mbVersion2 = false;
        return;
    }
    mbVersion2 = true;
    mrStream.SeekRel(3);
    if (ReadS16() != EXTENDED_VERSION_2)
    {
        mrStream.SeekRel(-4);
        return;
    }
    ReadU16();
    const sal_uInt32 nHRes = ReadU32(), nVRes = ReadU32();
    if (nHRes >= 0x10000 && nVRes >= 0x10000)
    {
        maScaleX = Fraction(0x10000, sal_Int64(nHRes));
        maScaleY = Fraction(0x10000, sal_Int64(nVRes));
    }
    maBound = ReadFrame(); // the source rectangle
    mrStream.SeekRel(-22);
}

// No version opcode where expected: look for it near the start of the data and take a plausible
// frame before it.
void PictReader::FindVersionOp(sal_uInt64 nStart)
{
    sal_uInt8 a[3] = {};
    mrStream.Seek(nStart + APPLICATION_PREFIX + 10);
    mrStream.Read(a, 3);
    bool bFound = false;
    for (int i = 0; i < 512 && !mrStream.IsEof(); ++i)
    {
        if (a[0] == 0x00 && a[1] == OP_VERSION_OP &&
            (a[2] == PICT_VERSION_1 || a[2] == PICT_VERSION_2))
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
    mbVersion2 = a[2] == PICT_VERSION_2;
    mrStream.SeekRel(-11);
    const short nTop = ReadS16(), nLeft = ReadS16(), nBottom = ReadS16(), nRight = ReadS16();
    if (!(nLeft + 10 < nRight && nTop + 10 < nBottom && nTop >= -2048 && nLeft >= -2048 &&
          nRight <= 2048 && nBottom <= 2048))
    {
        mrStream.SetError(QVSTREAM_FORMAT_ERROR);
        return;
    }
    maBound = frameRect(nTop, nLeft, nBottom, nRight);
    mrStream.SeekRel(mbVersion2 ? 4 : 3);
}

// Replays opcodes up to the end of the picture; each is followed by its data (in version 2
// padded to an even length), skipped whatever its handler read.
void PictReader::ReadOpcodes()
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
        if (nOpcode == OP_OP_END_PIC)
            break;
        sal_uInt64 nLen = ReadData(nOpcode);
        if (nLen == FAILED)
        {
            mrStream.SetError(QVSTREAM_FORMAT_ERROR);
            nLen = 0;
        }
        const sal_uInt64 nNext =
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
        ReadOpcodes();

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
