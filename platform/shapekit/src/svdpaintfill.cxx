// The painter's fills, lines and shadows. Lines are made into geometry here (dashes cut from the
// polyline, wide lines and their joints offset into areas with Clipper, line ends placed as
// polygons), so the device only fills areas and draws hairlines. Transparency is drawn by
// rendering the part at the device's resolution and laying it on as a picture whose alpha the
// transparence (uniform, or a gradient of grey levels) gives.

#include "svdpaintfill.hxx"

#include <shapekit/itemids.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/svdobj.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdpolyclip.hxx>

#include <guikit/alpha.hxx>
#include <guikit/bitmapex.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/gdimtf.hxx>
#include <guikit/gradient.hxx>
#include <guikit/metaact.hxx>
#include <guikit/hatch.hxx>
#include <guikit/mtfraster.hxx>
#include <guikit/outdev.hxx>
#include <guikit/print.hxx>
#include <guikit/region.hxx>
#include <guikit/virdev.hxx>
#include <itemstore/itemset.hxx>

#include <clipper.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace
{
// Tiles of a bitmap fill in a row or column at most: smaller ones are made larger.
constexpr long MAX_TILES = 128;
// A transparent part is rendered at most this many pixels a side.
constexpr long MAX_TRANSPARENT_PIXELS = 4096;
// How far a miter may reach out from a joint, in half line widths, before it is squared off.
constexpr double MITER_LIMIT = 4.0;

using Painting = std::function<void(OutputDevice&)>;

template <class T> T valueOf(const QfxItemSet& rSet, sal_uInt16 nWhich, T aDefault)
{
    if (const QfxPoolItem* p = qdr::ItemOf<QfxPoolItem>(rSet, nWhich))
    {
        if constexpr (std::is_same_v<T, bool>)
        {
            if (const auto* pBool = dynamic_cast<const QfxBoolItem*>(p))
                return pBool->GetValue();
        }
        else if constexpr (std::is_enum_v<T>)
        {
            if (const auto* pEnum = dynamic_cast<const QfxEnumItemInterface*>(p))
                return T(pEnum->GetEnumValue());
        }
        else if (const auto* pInt = dynamic_cast<const QfxInt32Item*>(p))
            return T(pInt->GetValue());
        else if (const auto* pUInt = dynamic_cast<const QfxUInt16Item*>(p))
            return T(pUInt->GetValue());
    }
    return aDefault;
}

Color colourOf(const QfxItemSet& rSet, sal_uInt16 nWhich, const Color& rDefault)
{
    const auto* p = qdr::ItemOf<XColorItem>(rSet, nWhich);
    return p ? p->GetColorValue() : rDefault;
}

Color greyOf(sal_uInt16 nPercent)
{
    const auto n = sal_uInt8(std::lround(std::min<sal_uInt16>(nPercent, 100) * 255 / 100.0));
    return Color(n, n, n);
}

// An angle in tenths of a degree turned by an object's turn (hundredths), within a circle.
sal_uInt16 turned(sal_Int32 nAngle10, sal_Int32 nRotation100)
{
    const sal_Int32 n = (nAngle10 + nRotation100 / 10) % 3600;
    return sal_uInt16(n < 0 ? n + 3600 : n);
}

Gradient gradientOf(const XGradient& r, sal_Int32 nRotation, sal_uInt16 nSteps)
{
    Gradient aGradient(GradientStyle(r.eStyle), r.aStartColor, r.aEndColor);
    aGradient.SetAngle(turned(r.nAngle, nRotation));
    aGradient.SetBorder(r.nBorder);
    aGradient.SetOfsX(r.nOfsX);
    aGradient.SetOfsY(r.nOfsY);
    aGradient.SetStartIntensity(r.nIntensStart);
    aGradient.SetEndIntensity(r.nIntensEnd);
    aGradient.SetSteps(nSteps ? nSteps : r.nStepCount);
    return aGradient;
}

// A uniform transparence as the grey gradient that gives it.
std::optional<Gradient> uniformTransparence(sal_uInt16 nPercent)
{
    if (nPercent == 0)
        return std::nullopt;
    return Gradient(GRADIENT_LINEAR, greyOf(nPercent), greyOf(nPercent));
}

std::optional<Gradient> fillTransparence(const QfxItemSet& rSet, sal_Int32 nRotation)
{
    if (const auto* p = qdr::ItemOf<XFillFloatTransparenceItem>(rSet, XATTR_FILLFLOATTRANSPARENCE);
        p && p->IsEnabled())
        return gradientOf(p->GetGradientValue(), nRotation, 0);
    return uniformTransparence(valueOf<sal_uInt16>(rSet, XATTR_FILLTRANSPARENCE, 0));
}

PolyPolygon flattened(const PolyPolygon& rPoly)
{
    PolyPolygon aFlat;
    for (sal_uInt16 i = 0; i < rPoly.Count(); ++i)
        aFlat.Insert(QdrFlattenPolygon(rPoly[i]));
    return aFlat;
}

Rectangle grown(const Rectangle& r, long n)
{
    return Rectangle(r.Left() - n, r.Top() - n, r.Right() + n, r.Bottom() + n);
}

// The drawing recorded in the device's coordinates, to be rendered over the area.
GDIMetaFile recordOver(const OutputDevice& rOut, const Rectangle& rArea, const Painting& rPaint)
{
    GDIMetaFile aMtf;
    VirtualDevice aDev;
    aDev.SetMapMode(rOut.GetMapMode());
    aDev.EnableOutput(false);
    aMtf.Record(&aDev);
    rPaint(aDev);
    aMtf.Stop();
    // At the device's scale, so that the area's pixels are the device's own.
    const MapMode& rMap = rOut.GetMapMode();
    aMtf.SetPrefMapMode(MapMode(rMap.GetMapUnit(), Point(-rArea.Left(), -rArea.Top()),
                                rMap.GetScaleX(), rMap.GetScaleY()));
    aMtf.SetPrefSize(rArea.GetSize());
    return aMtf;
}

// A picture rendered at the device's scale over the area: on the device pixel for pixel; a
// metafile keeps its place and size.
void layOn(OutputDevice& rOut, const Rectangle& rArea, const BitmapEx& rPicture)
{
    if (rOut.IsRecordingMetaFile())
        rOut.DrawBitmapEx(rArea.TopLeft(), rArea.GetSize(), rPicture);
    else
        rOut.DrawBitmapEx(rArea.TopLeft(), rPicture);
}

// The pixels of a logical size on the device, within what is rendered apart.
Size pixelsOf(const OutputDevice& rOut, const Size& rSize)
{
    const Size aPixels = rOut.LogicToPixel(rSize);
    return Size(std::clamp(aPixels.Width(), 1L, MAX_TRANSPARENT_PIXELS),
                std::clamp(aPixels.Height(), 1L, MAX_TRANSPARENT_PIXELS));
}

// The part of rBound the device shows; all of it while a metafile is being recorded.
Rectangle shownPart(const OutputDevice& rOut, const Rectangle& rBound)
{
    Rectangle aArea = rBound;
    if (!rOut.IsRecordingMetaFile())
        aArea.Intersection(rOut.PixelToLogic(Rectangle(Point(0, 0), rOut.GetOutputSizePixel())));
    return aArea;
}

// A picture over rTarget of what rPaint draws over the outline as it stands unturned, turned as
// the outline is: it is rendered upright at the device's scale and each pixel takes the colour
// of the upright pixel it comes from. Pixels nothing comes from are clear.
BitmapEx turnedPicture(const OutputDevice& rOut, const qdr::PaintOutline& r,
                       const Rectangle& rTarget, const Painting& rPaint)
{
    if (rTarget.IsEmpty())
        return BitmapEx();
    const double f = r.nRotation * M_PI / 18000.0, sn = std::sin(f), cs = std::cos(f);
    // A point of the page turned back about the pivot.
    const auto turnedBack = [&](double fX, double fY)
    {
        const double dx = fX - r.aPivot.X(), dy = fY - r.aPivot.Y();
        return std::pair(r.aPivot.X() + dx * cs - dy * sn, r.aPivot.Y() + dy * cs + dx * sn);
    };
    // Only the upright part the target's pixels come from is rendered.
    double fLeft = HUGE_VAL, fTop = HUGE_VAL, fRight = -HUGE_VAL, fBottom = -HUGE_VAL;
    for (const Point& p :
         {rTarget.TopLeft(), rTarget.TopRight(), rTarget.BottomLeft(), rTarget.BottomRight()})
    {
        const auto [fX, fY] = turnedBack(p.X(), p.Y());
        fLeft = std::min(fLeft, fX);
        fTop = std::min(fTop, fY);
        fRight = std::max(fRight, fX);
        fBottom = std::max(fBottom, fY);
    }
    Rectangle aUpright = r.aUnturned.GetBoundRect();
    aUpright.Intersection(Rectangle(long(std::floor(fLeft)) - 1, long(std::floor(fTop)) - 1,
                                    long(std::ceil(fRight)) + 1, long(std::ceil(fBottom)) + 1));
    if (aUpright.IsEmpty())
        return BitmapEx();
    const Size aFrom = pixelsOf(rOut, aUpright.GetSize()), aTo = pixelsOf(rOut, rTarget.GetSize());
    BitmapEx aSource = RasterizeMetaFileEx(recordOver(rOut, aUpright, rPaint), aFrom);
    if (aSource.IsEmpty())
        return aSource;
    Bitmap aSourceColours = aSource.GetBitmap();
    AlphaMask aSourceAlpha = aSource.IsTransparent() ? aSource.GetAlpha() : AlphaMask(aFrom);
    Bitmap aColours(aTo, 24);
    aColours.Erase(Color(COL_WHITE));
    const sal_uInt8 nClear = 255;
    AlphaMask aAlpha(aTo, &nClear);
    // Pixels per logical unit of the two pictures.
    const double fFromX = double(aFrom.Width()) / aUpright.GetWidth();
    const double fFromY = double(aFrom.Height()) / aUpright.GetHeight();
    const double fToX = double(aTo.Width()) / rTarget.GetWidth();
    const double fToY = double(aTo.Height()) / rTarget.GetHeight();
    {
        Bitmap::ScopedReadAccess pFrom(aSourceColours), pFromAlpha(aSourceAlpha);
        Bitmap::ScopedWriteAccess pTo(aColours), pToAlpha(aAlpha);
        for (long y = 0; y < pTo->Height(); ++y)
            for (long x = 0; x < pTo->Width(); ++x)
            {
                // The pixel's centre on the page, turned back about the pivot.
                const auto [fX, fY] =
                    turnedBack(rTarget.Left() + (x + 0.5) / fToX, rTarget.Top() + (y + 0.5) / fToY);
                const long sx = long(std::floor((fX - aUpright.Left()) * fFromX));
                const long sy = long(std::floor((fY - aUpright.Top()) * fFromY));
                if (sx < 0 || sy < 0 || sx >= pFrom->Width() || sy >= pFrom->Height())
                    continue;
                pTo->SetPixel(y, x, pFrom->GetColor(sy, sx));
                pToAlpha->SetPixelIndex(y, x, pFromAlpha->GetPixelIndex(sy, sx));
            }
    }
    return BitmapEx(aColours, aAlpha);
}

bool isTurned(const qdr::PaintOutline* p)
{
    return p && p->nRotation && p->aUnturned.Count();
}

// Paints through a transparence gradient over rBound (grey levels: black opaque, white clear),
// or straight when there is none or the device is a printer reducing transparency. Only what the
// device shows is rendered, unless a metafile is being recorded. With a turned outline, the
// gradient lies in the outline as it stands unturned and turns with it.
void paintThrough(OutputDevice& rOut, const Rectangle& rBound,
                  const std::optional<Gradient>& rTransparence, const Painting& rPaint,
                  const qdr::PaintOutline* pTurned = nullptr)
{
    if (!rTransparence || Printer::IsReducingTransparency(rOut))
    {
        rPaint(rOut);
        return;
    }
    const Gradient& rGradient = *rTransparence;
    if (rGradient.GetStartColor() == Color(COL_WHITE) &&
        rGradient.GetEndColor() == Color(COL_WHITE) && rGradient.GetStartIntensity() >= 100 &&
        rGradient.GetEndIntensity() >= 100)
        return; // clear all over
    const Rectangle aArea = shownPart(rOut, rBound);
    if (aArea.IsEmpty())
        return;
    const Size aPixels = pixelsOf(rOut, aArea.GetSize());
    BitmapEx aDrawn = RasterizeMetaFileEx(recordOver(rOut, aArea, rPaint), aPixels);
    if (aDrawn.IsEmpty())
        return;
    Bitmap aGrey;
    if (isTurned(pTurned))
    {
        const Rectangle aUpright = pTurned->aUnturned.GetBoundRect();
        aGrey = turnedPicture(rOut, *pTurned, aArea,
                              [&](OutputDevice& r) { r.DrawGradient(aUpright, rGradient); })
                    .GetBitmap();
    }
    else
        aGrey = RasterizeMetaFile(
            recordOver(rOut, aArea, [&](OutputDevice& r) { r.DrawGradient(rBound, rGradient); }),
            aPixels);
    if (aGrey.IsEmpty())
        return; // nothing of the object lies in the area
    AlphaMask aAlpha = aDrawn.IsTransparent() ? aDrawn.GetAlpha() : AlphaMask(aPixels);
    {
        Bitmap::ScopedWriteAccess pAlpha(aAlpha);
        Bitmap::ScopedReadAccess pGrey(aGrey);
        const long nHeight = std::min(pAlpha->Height(), pGrey->Height());
        const long nWidth = std::min(pAlpha->Width(), pGrey->Width());
        for (long y = 0; y < nHeight; ++y)
            for (long x = 0; x < nWidth; ++x)
            {
                // Both let light through: what is left opaque is the product of the opacities.
                const int nDrawn = 255 - pAlpha->GetPixelIndex(y, x);
                const int nLeft = 255 - pGrey->GetColor(y, x).GetRed();
                pAlpha->SetPixelIndex(y, x, sal_uInt8(255 - nDrawn * nLeft / 255));
            }
    }
    layOn(rOut, aArea, BitmapEx(aDrawn.GetBitmap(), aAlpha));
}

// An object's area covers the pixels its outline passes through, as the hairline drawn round
// it does; a line's area is exact.
enum class Edges
{
    Covered,
    Exact
};

void paintSolid(OutputDevice& rOut, const Color& rColour, const PolyPolygon& rArea, Edges eEdges)
{
    if (eEdges == Edges::Covered)
        rOut.SetLineColor(rColour);
    else
        rOut.SetLineColor();
    rOut.SetFillColor(rColour);
    rOut.DrawPolyPolygon(rArea);
}

// ------------------------------------------------------------------------------ bitmaps

enum RectPointX
{
    LEFT,
    MIDDLE,
    RIGHT
};

// Where a bitmap sits in the rectangle along one side: at its start, in its middle or at its
// end, moved by the offset in percent of the bitmap.
long placeAlong(long nStart, long nLength, long nTile, RectPointX ePos, long nOffsetPercent)
{
    long n = nStart;
    if (ePos == MIDDLE)
        n = nStart + (nLength - nTile) / 2;
    else if (ePos == RIGHT)
        n = nStart + nLength - nTile;
    return n + nTile * nOffsetPercent / 100;
}

// A tile's size: the bitmap's own at 96 pixels an inch, or the size set, in hundredths of a
// millimetre or (without logical size) in percent of the area.
Size tileSizeOf(const QfxItemSet& rSet, const Bitmap& rBitmap, const Rectangle& rBound)
{
    const Size aPixels = rBitmap.GetSizePixel();
    long nWidth = aPixels.Width() * 2540 / 96, nHeight = aPixels.Height() * 2540 / 96;
    const long nSetX = valueOf<long>(rSet, XATTR_FILLBMP_SIZEX, 0);
    const long nSetY = valueOf<long>(rSet, XATTR_FILLBMP_SIZEY, 0);
    const bool bLogical = valueOf<bool>(rSet, XATTR_FILLBMP_SIZELOG, true);
    if (nSetX > 0)
        nWidth = bLogical ? nSetX : rBound.GetWidth() * nSetX / 100;
    if (nSetY > 0)
        nHeight = bLogical ? nSetY : rBound.GetHeight() * nSetY / 100;
    return Size(std::max({nWidth, rBound.GetWidth() / MAX_TILES, 1L}),
                std::max({nHeight, rBound.GetHeight() / MAX_TILES, 1L}));
}

// Tiles from the one at the position: every other row moved along by the row offset (or,
// without one, every other column down by the column offset), each in percent of a tile.
void paintTiles(OutputDevice& rOut, const Bitmap& rBitmap, const Rectangle& rBound,
                const Point& rFirst, const Size& rTile, long nRowOffset, long nColumnOffset)
{
    const long w = rTile.Width(), h = rTile.Height();
    // The first row and column at or before the area's top left, one more for the offsets.
    auto before = [](long nAt, long nStart, long nStep)
    {
        const long nSteps = (nAt - nStart + nStep - 1) / nStep;
        return nAt - (nSteps + 1) * nStep;
    };
    const long nLeft = before(rFirst.X(), rBound.Left(), w);
    const long nTop = before(rFirst.Y(), rBound.Top(), h);
    const bool bRows = nRowOffset != 0 || nColumnOffset == 0;
    for (long y = nTop; y <= rBound.Bottom(); y += h)
        for (long x = nLeft; x <= rBound.Right(); x += w)
        {
            const bool bOddRow = ((y - rFirst.Y()) / h) % 2 != 0;
            const bool bOddColumn = ((x - rFirst.X()) / w) % 2 != 0;
            const long nX = x + (bRows && bOddRow ? w * nRowOffset / 100 : 0);
            const long nY = y + (!bRows && bOddColumn ? h * nColumnOffset / 100 : 0);
            rOut.DrawBitmap(Point(nX, nY), rTile, rBitmap);
        }
}

// Tiled from the position (the default), else stretched over the area, else once at the
// position.
void paintBitmapFill(OutputDevice& rOut, const QfxItemSet& rSet, const PolyPolygon& rArea)
{
    const auto* pItem = qdr::ItemOf<XFillBitmapItem>(rSet, XATTR_FILLBITMAP);
    if (!pItem || pItem->GetBitmapValue().IsEmpty())
        return;
    const Bitmap& rBitmap = pItem->GetBitmapValue();
    const Rectangle aBound = rArea.GetBoundRect();
    rOut.Push();
    rOut.IntersectClipRegion(Region(flattened(rArea)));
    const bool bTile = valueOf<bool>(rSet, XATTR_FILLBMP_TILE, true);
    if (!bTile && valueOf<bool>(rSet, XATTR_FILLBMP_STRETCH, true))
        rOut.DrawBitmap(aBound.TopLeft(), aBound.GetSize(), rBitmap);
    else
    {
        const Size aTile = tileSizeOf(rSet, rBitmap, aBound);
        const auto ePos = valueOf<RectPoint>(rSet, XATTR_FILLBMP_POS, RP_MM);
        const RectPointX eX = RectPointX(int(ePos) % 3), eY = RectPointX(int(ePos) / 3);
        const Point aFirst(
            placeAlong(aBound.Left(), aBound.GetWidth(), aTile.Width(), eX,
                       bTile ? valueOf<long>(rSet, XATTR_FILLBMP_POSOFFSETX, 0) : 0),
            placeAlong(aBound.Top(), aBound.GetHeight(), aTile.Height(), eY,
                       bTile ? valueOf<long>(rSet, XATTR_FILLBMP_POSOFFSETY, 0) : 0));
        if (bTile)
            paintTiles(rOut, rBitmap, aBound, aFirst, aTile,
                       valueOf<long>(rSet, XATTR_FILLBMP_TILEOFFSETX, 0),
                       valueOf<long>(rSet, XATTR_FILLBMP_TILEOFFSETY, 0));
        else
            rOut.DrawBitmap(aFirst, aTile, rBitmap);
    }
    rOut.Pop();
}

// ------------------------------------------------------------------------------ fills

void paintOpaqueFill(OutputDevice& rOut, const QfxItemSet& rSet, const qdr::PaintOutline& r)
{
    const PolyPolygon& rArea = r.aPolygons;
    switch (valueOf<XFillStyle>(rSet, XATTR_FILLSTYLE, XFILL_SOLID))
    {
    case XFILL_NONE:
        return;
    case XFILL_SOLID:
        paintSolid(rOut, colourOf(rSet, XATTR_FILLCOLOR, Color(COL_WHITE)), rArea, Edges::Covered);
        return;
    case XFILL_GRADIENT:
        if (const auto* p = qdr::ItemOf<XFillGradientItem>(rSet, XATTR_FILLGRADIENT))
            rOut.DrawGradient(rArea,
                              gradientOf(p->GetGradientValue(), r.nRotation,
                                         valueOf<sal_uInt16>(rSet, XATTR_GRADIENTSTEPCOUNT, 0)));
        return;
    case XFILL_HATCH:
        // The hatch's lines over the fill colour when it has a background.
        if (valueOf<bool>(rSet, XATTR_FILLBACKGROUND, false))
            paintSolid(rOut, colourOf(rSet, XATTR_FILLCOLOR, Color(COL_WHITE)), rArea,
                       Edges::Covered);
        if (const auto* p = qdr::ItemOf<XFillHatchItem>(rSet, XATTR_FILLHATCH))
        {
            const XHatch& h = p->GetHatchValue();
            rOut.DrawHatch(rArea,
                           Hatch(HatchStyle(h.eStyle), h.aColor, std::max(1L, long(h.nDistance)),
                                 turned(h.nAngle, r.nRotation)));
        }
        return;
    case XFILL_BITMAP:
        paintBitmapFill(rOut, rSet, rArea);
        return;
    }
}

// A gradient or bitmap of a turned object lies in the object as it stands before its turn.
void paintTurnedFill(OutputDevice& rOut, const QfxItemSet& rSet, const qdr::PaintOutline& r)
{
    const Rectangle aShown = shownPart(rOut, r.aPolygons.GetBoundRect());
    qdr::PaintOutline aStanding;
    aStanding.aPolygons = r.aUnturned;
    BitmapEx aPicture = turnedPicture(
        rOut, r, aShown, [&](OutputDevice& d) { paintOpaqueFill(d, rSet, aStanding); });
    if (aPicture.IsEmpty())
        return;
    // Only within the turned outline: the picture's corners may reach beyond it.
    rOut.Push();
    rOut.IntersectClipRegion(Region(flattened(r.aPolygons)));
    layOn(rOut, aShown, aPicture);
    rOut.Pop();
}

bool hasFill(const QfxItemSet& rSet, const qdr::PaintOutline& r)
{
    return r.bClosed && r.bFilled &&
           valueOf<XFillStyle>(rSet, XATTR_FILLSTYLE, XFILL_SOLID) != XFILL_NONE;
}

// ------------------------------------------------------------------------------ lines

struct LineEnd
{
    PolyPolygon aShape;
    long nWidth = 0;
    bool bCentred = false;
};

struct LineAttrs
{
    XLineStyle eStyle = XLINE_SOLID;
    Color aColour = Color(COL_BLACK);
    long nWidth = 0;
    XDash aDash;
    XLineJoint eJoint = XLINEJOINT_ROUND;
    LineEnd aStart, aEnd;
};

LineEnd lineEndOf(const QfxItemSet& rSet, sal_uInt16 nShape, sal_uInt16 nWidth, sal_uInt16 nCentre)
{
    LineEnd aEnd;
    if (const auto* p = qdr::ItemOf<XLineEndBaseItem>(rSet, nShape))
        aEnd.aShape = flattened(p->GetLineEndValue());
    aEnd.nWidth = valueOf<long>(rSet, nWidth, 200);
    aEnd.bCentred = valueOf<bool>(rSet, nCentre, false);
    return aEnd;
}

LineAttrs lineAttrsOf(const QfxItemSet& rSet)
{
    LineAttrs a;
    a.eStyle = valueOf<XLineStyle>(rSet, XATTR_LINESTYLE, XLINE_SOLID);
    a.aColour = colourOf(rSet, XATTR_LINECOLOR, Color(COL_BLACK));
    a.nWidth = std::max(0L, valueOf<long>(rSet, XATTR_LINEWIDTH, 0));
    if (const auto* p = qdr::ItemOf<XLineDashItem>(rSet, XATTR_LINEDASH))
        a.aDash = p->GetDashValue();
    a.eJoint = valueOf<XLineJoint>(rSet, XATTR_LINEJOINT, XLINEJOINT_ROUND);
    a.aStart = lineEndOf(rSet, XATTR_LINESTART, XATTR_LINESTARTWIDTH, XATTR_LINESTARTCENTER);
    a.aEnd = lineEndOf(rSet, XATTR_LINEEND, XATTR_LINEENDWIDTH, XATTR_LINEENDCENTER);
    return a;
}

// How far beyond the outline the line and its ends may reach.
long lineReach(const LineAttrs& a)
{
    return std::max({a.nWidth, a.aStart.aShape.Count() ? a.aStart.nWidth * 4 : 0L,
                     a.aEnd.aShape.Count() ? a.aEnd.nWidth * 4 : 0L}) +
           1;
}

// Puts the end's polygon at an end of the line (its first or last point) and shortens the line
// there so that it ends inside it.
void addLineEnd(const LineEnd& rEnd, Polygon& rLine, bool bAtStart, PolyPolygon& rEnds)
{
    const sal_uInt16 n = rLine.GetSize();
    if (rEnd.aShape.Count() == 0 || rEnd.nWidth <= 0 || n < 2)
        return;
    const sal_uInt16 nTip = bAtStart ? 0 : n - 1;
    // The direction comes from the nearest point that is not the end itself.
    sal_uInt16 nFrom = nTip;
    for (sal_uInt16 k = 1; k < n && rLine[nFrom] == rLine[nTip]; ++k)
        nFrom = bAtStart ? k : n - 1 - k;
    if (rLine[nFrom] == rLine[nTip])
        return;
    long nCut = 0;
    const PolyPolygon aPlaced =
        qdr::PlaceLineEnd(rEnd.aShape, rLine[nTip], rLine[nFrom], rEnd.nWidth, rEnd.bCentred, nCut);
    for (sal_uInt16 i = 0; i < aPlaced.Count(); ++i)
        rEnds.Insert(aPlaced[i]);
    const double dx = rLine[nFrom].X() - rLine[nTip].X(), dy = rLine[nFrom].Y() - rLine[nTip].Y();
    const double fLen = std::hypot(dx, dy);
    const double f = std::min(1.0, nCut / fLen);
    rLine[nTip] = Point(rLine[nTip].X() + long(std::lround(dx * f)),
                        rLine[nTip].Y() + long(std::lround(dy * f)));
}

// The line in its colour (or the shadow's): hairlines as the device draws them, wide lines as
// areas, dashes cut from the polylines, line ends on open polylines.
void paintOpaqueLine(OutputDevice& rOut, const LineAttrs& a, const qdr::PaintOutline& rOutline,
                     const Color& rColour)
{
    if (a.eStyle == XLINE_NONE)
        return;
    const bool bEnds = !rOutline.bClosed && (a.aStart.aShape.Count() || a.aEnd.aShape.Count());
    // A line narrower than the device's pixel is drawn as a hairline: filled as an area it would
    // cover few pixels' centres and show only in pieces (the sides of a rectangle missing, an
    // ellipse as dots). Its dashes are measured in at least a pixel.
    const long nPixel = std::max(1L, rOut.PixelToLogic(Size(1, 1)).Width());
    const long nWidth = a.nWidth < nPixel ? 0 : a.nWidth;
    if (nWidth == 0 && a.eStyle == XLINE_SOLID && !bEnds)
    {
        // A plain hairline keeps its curves.
        rOut.SetFillColor();
        rOut.SetLineColor(rColour);
        if (rOutline.bClosed)
            rOut.DrawPolyPolygon(rOutline.aPolygons);
        else
            for (sal_uInt16 i = 0; i < rOutline.aPolygons.Count(); ++i)
                rOut.DrawPolyLine(rOutline.aPolygons[i]);
        return;
    }
    std::vector<Polygon> aLines;
    PolyPolygon aEnds;
    for (sal_uInt16 i = 0; i < rOutline.aPolygons.Count(); ++i)
    {
        Polygon aFlat = QdrFlattenPolygon(rOutline.aPolygons[i]);
        if (aFlat.GetSize() < 2)
            continue;
        if (rOutline.bClosed)
        {
            if (aFlat[0] != aFlat[aFlat.GetSize() - 1])
                aFlat.Insert(POLY_APPEND, aFlat[0]);
        }
        else
        {
            addLineEnd(a.aStart, aFlat, true, aEnds);
            addLineEnd(a.aEnd, aFlat, false, aEnds);
        }
        aLines.push_back(std::move(aFlat));
    }
    if (a.eStyle == XLINE_DASH)
    {
        const long nUnit = std::max(a.nWidth, nPixel);
        std::vector<Polygon> aDashes;
        for (const Polygon& rLine : aLines)
            for (Polygon& rPiece : qdr::DashPieces(rLine, a.aDash, nUnit))
                aDashes.push_back(std::move(rPiece));
        aLines.swap(aDashes);
    }
    if (nWidth > 0)
    {
        const bool bRound = a.eStyle == XLINE_DASH && (a.aDash.eStyle == XDASH_ROUND ||
                                                       a.aDash.eStyle == XDASH_ROUNDRELATIVE);
        paintSolid(rOut, rColour, qdr::LineArea(aLines, nWidth, a.eJoint, bRound), Edges::Exact);
    }
    else
    {
        rOut.SetFillColor();
        rOut.SetLineColor(rColour);
        for (const Polygon& rLine : aLines)
            rOut.DrawPolyLine(rLine);
    }
    for (sal_uInt16 i = 0; i < aEnds.Count(); ++i)
        paintSolid(rOut, rColour, PolyPolygon(aEnds[i]), Edges::Exact);
}

// ------------------------------------------------------------------------------ shadow

void paintShadow(OutputDevice& rOut, const QfxItemSet& rSet, const qdr::PaintOutline& rOutline,
                 bool bArea, bool bLine)
{
    if (!valueOf<bool>(rSet, QDRATTR_SHADOW, false) || (!bArea && !bLine))
        return;
    qdr::PaintOutline aMoved = rOutline;
    aMoved.aPolygons.Move(valueOf<long>(rSet, QDRATTR_SHADOWXDIST, 0),
                          valueOf<long>(rSet, QDRATTR_SHADOWYDIST, 0));
    const Color aColour = colourOf(rSet, QDRATTR_SHADOWCOLOR, Color(COL_GRAY));
    const LineAttrs aLine = lineAttrsOf(rSet);
    paintThrough(rOut, grown(aMoved.aPolygons.GetBoundRect(), lineReach(aLine)),
                 uniformTransparence(valueOf<sal_uInt16>(rSet, QDRATTR_SHADOWTRANSPARENCE, 0)),
                 [&](OutputDevice& r)
                 {
                     if (bArea)
                         paintSolid(r, aColour, aMoved.aPolygons, Edges::Covered);
                     if (bLine)
                         paintOpaqueLine(r, aLine, aMoved, aColour);
                 });
}
} // namespace

namespace qdr
{
void PaintFillAndLine(OutputDevice& rOut, const QfxItemSet& rSet, const PaintOutline& rOutline)
{
    const LineAttrs aLine = lineAttrsOf(rSet);
    const bool bFill = hasFill(rSet, rOutline);
    const bool bLine = aLine.eStyle != XLINE_NONE && rOutline.bStroked;
    paintShadow(rOut, rSet, rOutline, bFill, bLine);
    if (bFill)
        paintThrough(
            rOut, rOutline.aPolygons.GetBoundRect(),
            fillTransparence(rSet, isTurned(&rOutline) ? 0 : rOutline.nRotation),
            [&](OutputDevice& r)
            {
                const XFillStyle eStyle = valueOf<XFillStyle>(rSet, XATTR_FILLSTYLE, XFILL_SOLID);
                if (isTurned(&rOutline) && (eStyle == XFILL_GRADIENT || eStyle == XFILL_BITMAP))
                    paintTurnedFill(r, rSet, rOutline);
                else
                    paintOpaqueFill(r, rSet, rOutline);
            },
            &rOutline);
    if (bLine)
        paintThrough(rOut, grown(rOutline.aPolygons.GetBoundRect(), lineReach(aLine)),
                     uniformTransparence(valueOf<sal_uInt16>(rSet, XATTR_LINETRANSPARENCE, 0)),
                     [&](OutputDevice& r) { paintOpaqueLine(r, aLine, rOutline, aLine.aColour); });
}

Rectangle PaintBound(const QfxItemSet& rSet, const Rectangle& rBound)
{
    if (rBound.IsEmpty())
        return rBound;
    Rectangle aBound = grown(rBound, lineReach(lineAttrsOf(rSet)));
    if (valueOf<bool>(rSet, QDRATTR_SHADOW, false))
    {
        Rectangle aShadow = aBound;
        aShadow.Move(valueOf<long>(rSet, QDRATTR_SHADOWXDIST, 0),
                     valueOf<long>(rSet, QDRATTR_SHADOWYDIST, 0));
        aBound.Union(aShadow);
    }
    return aBound;
}

Rectangle PaintBoundOf(const QdrObject& rObj)
{
    const QdrObjList* pList = rObj.GetSubList();
    if (!pList)
        return PaintBound(rObj.GetMergedItemSet(), rObj.GetCurrentBoundRect());
    Rectangle aBound = rObj.GetCurrentBoundRect();
    QdrObjListIter aIter(*pList, IM_DEEPNOGROUPS);
    while (aIter.IsMore())
        if (const QdrObject* pMember = aIter.Next())
        {
            const Rectangle aMember = PaintBoundOf(*pMember);
            if (aBound.IsEmpty())
                aBound = aMember;
            else if (!aMember.IsEmpty())
                aBound.Union(aMember);
        }
    return aBound;
}

void PaintShadowOf(OutputDevice& rOut, const QfxItemSet& rSet, const Rectangle& rBound,
                   const Painting& rPaint)
{
    if (!valueOf<bool>(rSet, QDRATTR_SHADOW, false) || rBound.IsEmpty())
        return;
    const Color aColour = colourOf(rSet, QDRATTR_SHADOWCOLOR, Color(COL_GRAY));
    const long nX = valueOf<long>(rSet, QDRATTR_SHADOWXDIST, 0);
    const long nY = valueOf<long>(rSet, QDRATTR_SHADOWYDIST, 0);
    const GDIMetaFile aDrawing = recordOver(rOut, rBound, rPaint);
    // The drawing in the shadow's colour; what it tells a recording metafile (links) is the
    // drawing's own and stays out.
    GDIMetaFile aShadow;
    for (size_t i = 0; i < aDrawing.GetActionCount(); ++i)
    {
        const MetaAction& rAction = *aDrawing.GetAction(i);
        switch (rAction.GetType())
        {
        case META_COMMENT_ACTION:
            continue;
        case META_TEXTCOLOR_ACTION:
            aShadow.AddAction(std::make_unique<MetaTextColorAction>(aColour));
            continue;
        case META_TEXTLINECOLOR_ACTION:
            aShadow.AddAction(std::make_unique<MetaTextLineColorAction>(aColour, true));
            continue;
        case META_FONT_ACTION:
        {
            Font aFont = static_cast<const MetaFontAction&>(rAction).GetFont();
            aFont.SetColor(aColour);
            aShadow.AddAction(std::make_unique<MetaFontAction>(aFont));
            continue;
        }
        default:
            aShadow.AddAction(rAction.Clone());
        }
    }
    aShadow.Move(nX, nY);
    Rectangle aBound = rBound;
    aBound.Move(nX, nY);
    paintThrough(rOut, aBound,
                 uniformTransparence(valueOf<sal_uInt16>(rSet, QDRATTR_SHADOWTRANSPARENCE, 0)),
                 [&](OutputDevice& r)
                 {
                     r.Push();
                     aShadow.Play(&r);
                     r.Pop();
                 });
}

void PaintAreaShadow(OutputDevice& rOut, const QfxItemSet& rSet, const PaintOutline& rOutline)
{
    paintShadow(rOut, rSet, rOutline, true, false);
}

std::vector<Polygon> DashPieces(const Polygon& rLine, const XDash& rDash, long nUnit)
{
    const bool bRelative =
        rDash.eStyle == XDASH_RECTRELATIVE || rDash.eStyle == XDASH_ROUNDRELATIVE;
    auto length = [&](sal_uInt32 n) {
        return n == 0 ? double(nUnit) : bRelative ? n * double(nUnit) / 100.0 : double(n);
    };
    std::vector<double> aPattern;
    for (sal_uInt16 i = 0; i < rDash.nDots; ++i)
        aPattern.insert(aPattern.end(), {length(rDash.nDotLen), length(rDash.nDistance)});
    for (sal_uInt16 i = 0; i < rDash.nDashes; ++i)
        aPattern.insert(aPattern.end(), {length(rDash.nDashLen), length(rDash.nDistance)});
    double fPeriod = 0, fTotal = 0;
    for (double f : aPattern)
        fPeriod += f;
    for (sal_uInt16 i = 1; i < rLine.GetSize(); ++i)
        fTotal += std::hypot(double(rLine[i].X() - rLine[i - 1].X()),
                             double(rLine[i].Y() - rLine[i - 1].Y()));
    // No pattern, or one so fine that the line would fall into a million pieces: the line whole.
    if (rLine.GetSize() < 2 || fPeriod <= 0 || fTotal / fPeriod > 1e6)
        return {rLine};
    std::vector<Polygon> aPieces;
    Polygon aPiece;
    aPiece.Insert(POLY_APPEND, rLine[0]);
    size_t nPart = 0;
    double fLeft = aPattern[0]; // of the current part
    bool bOn = true;
    for (sal_uInt16 i = 1; i < rLine.GetSize(); ++i)
    {
        const Point &a = rLine[i - 1], &b = rLine[i];
        const double fLen = std::hypot(double(b.X() - a.X()), double(b.Y() - a.Y()));
        double fAt = 0;
        while (fLen - fAt > fLeft)
        {
            fAt += fLeft;
            const Point p(a.X() + long(std::lround((b.X() - a.X()) * fAt / fLen)),
                          a.Y() + long(std::lround((b.Y() - a.Y()) * fAt / fLen)));
            if (bOn)
            {
                aPiece.Insert(POLY_APPEND, p);
                aPieces.push_back(aPiece);
                aPiece = Polygon();
            }
            else
                aPiece.Insert(POLY_APPEND, p);
            bOn = !bOn;
            nPart = (nPart + 1) % aPattern.size();
            fLeft = aPattern[nPart];
        }
        fLeft -= fLen - fAt;
        if (bOn && fLen > 0)
            aPiece.Insert(POLY_APPEND, b);
    }
    if (bOn && aPiece.GetSize() >= 2)
        aPieces.push_back(aPiece);
    return aPieces;
}

PolyPolygon LineArea(const std::vector<Polygon>& rLines, long nWidth, XLineJoint eJoint,
                     bool bRoundEnds)
{
    ClipperLib::JoinType eJoin = ClipperLib::jtSquare;
    switch (eJoint)
    {
    case XLINEJOINT_ROUND:
        eJoin = ClipperLib::jtRound;
        break;
    case XLINEJOINT_MITER:
        eJoin = ClipperLib::jtMiter;
        break;
    case XLINEJOINT_NONE:
    case XLINEJOINT_MIDDLE:
    case XLINEJOINT_BEVEL:
        break;
    }
    // Round parts are smooth to a hundredth of the width.
    ClipperLib::ClipperOffset aOffset(MITER_LIMIT, std::max(1.0, nWidth / 100.0));
    for (const Polygon& rLine : rLines)
    {
        ClipperLib::Path aPath;
        for (sal_uInt16 i = 0; i < rLine.GetSize(); ++i)
            if (aPath.empty() || aPath.back() != ClipperLib::IntPoint(rLine[i].X(), rLine[i].Y()))
                aPath.emplace_back(rLine[i].X(), rLine[i].Y());
        const bool bRing = aPath.size() > 3 && aPath.front() == aPath.back();
        if (bRing)
            aPath.pop_back();
        if (aPath.empty())
            continue;
        aOffset.AddPath(aPath, eJoin,
                        bRing        ? ClipperLib::etClosedLine
                        : bRoundEnds ? ClipperLib::etOpenRound
                                     : ClipperLib::etOpenButt);
    }
    ClipperLib::Paths aAreas;
    aOffset.Execute(aAreas, nWidth / 2.0);
    PolyPolygon aResult;
    for (const ClipperLib::Path& rPath : aAreas)
    {
        Polygon aPoly;
        for (const ClipperLib::IntPoint& rPt : rPath)
            aPoly.Insert(POLY_APPEND, Point(long(rPt.X), long(rPt.Y)));
        if (aPoly.GetSize())
            aPoly.Insert(POLY_APPEND, aPoly[0]);
        aResult.Insert(aPoly);
    }
    return aResult;
}

PolyPolygon PlaceLineEnd(const PolyPolygon& rShape, const Point& rTip, const Point& rFrom,
                         long nWidth, bool bCentred, long& rCut)
{
    rCut = 0;
    const Rectangle aBound = rShape.GetBoundRect();
    const double fShapeWidth = aBound.Right() - aBound.Left();
    const double dx = rTip.X() - rFrom.X(), dy = rTip.Y() - rFrom.Y();
    const double fLen = std::hypot(dx, dy);
    if (fShapeWidth <= 0 || fLen <= 0 || nWidth <= 0)
        return PolyPolygon();
    const double k = nWidth / fShapeWidth;
    const double fHeight = (aBound.Bottom() - aBound.Top()) * k;
    // Along the line outwards, and across it.
    const double ux = dx / fLen, uy = dy / fLen, nx = -uy, ny = ux;
    const double ox = rTip.X() + (bCentred ? ux * fHeight / 2 : 0);
    const double oy = rTip.Y() + (bCentred ? uy * fHeight / 2 : 0);
    const double fMiddle = aBound.Left() + fShapeWidth / 2;
    PolyPolygon aPlaced;
    for (sal_uInt16 i = 0; i < rShape.Count(); ++i)
    {
        Polygon aPoly;
        for (sal_uInt16 j = 0; j < rShape[i].GetSize(); ++j)
        {
            // The shape's top points outwards, its width runs across the line.
            const double fAcross = (rShape[i][j].X() - fMiddle) * k;
            const double fBack = (rShape[i][j].Y() - aBound.Top()) * k;
            aPoly.Insert(POLY_APPEND, Point(long(std::lround(ox + nx * fAcross - ux * fBack)),
                                            long(std::lround(oy + ny * fAcross - uy * fBack))));
        }
        aPlaced.Insert(aPoly);
    }
    if (!bCentred)
        rCut = long(std::lround(fHeight / 2));
    return aPlaced;
}
} // namespace qdr
