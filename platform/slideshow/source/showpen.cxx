// The presenter's pen strokes, kept in the slide's unit square and painted as lines of dots over
// each frame.
#include "showpen.hxx"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace quorshow
{
namespace
{
// Each pixel is checked against the image, so a dot centred on or beyond an edge is painted as far
// as it reaches in.
void PaintPenDot(SlideImage& rImage, sal_Int32 x, sal_Int32 y, sal_uInt32 nColor)
{
    // The integer division keeps an odd width centred on the point: 3 gives the offsets -1, 0 and
    // 1.
    const sal_Int32 nFrom = -(PenStrokes::PEN_WIDTH / 2);
    const sal_Int32 nTo = nFrom + PenStrokes::PEN_WIDTH;
    for (sal_Int32 dy = nFrom; dy < nTo; ++dy)
        for (sal_Int32 dx = nFrom; dx < nTo; ++dx)
        {
            const sal_Int32 px = x + dx;
            const sal_Int32 py = y + dy;
            if (px >= 0 && py >= 0 && px < rImage.nWidth && py < rImage.nHeight)
                rImage.aPixels[size_t(py) * size_t(rImage.nWidth) + size_t(px)] = nColor;
        }
}

// A straight line of dots, one per pixel of its longer extent.
void PaintPenLine(SlideImage& rImage, sal_Int32 x0, sal_Int32 y0, sal_Int32 x1, sal_Int32 y1,
                  sal_uInt32 nColor)
{
    // Stepping along the longer extent leaves no gaps, and both ends are painted. From (0, 0) to
    // (4, 2) the 4 steps give y as 0, 1, 1, 2, 2, since lround takes 0.5 to 1 and 1.5 to 2.
    const sal_Int32 nSteps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    if (nSteps == 0)
    {
        PaintPenDot(rImage, x0, y0, nColor);
        return;
    }
    for (sal_Int32 i = 0; i <= nSteps; ++i)
    {
        const double f = double(i) / double(nSteps);
        PaintPenDot(rImage, sal_Int32(std::lround(x0 + (x1 - x0) * f)),
                    sal_Int32(std::lround(y0 + (y1 - y0) * f)), nColor);
    }
}
} // namespace

void PenStrokes::Begin(double x, double y, sal_uInt32 nColor)
{
    // A stroke is stored together with its first point, so PaintOnto can take front() without
    // checking for an empty stroke.
    maStrokes.push_back({nColor & 0xFFFFFF, {{x, y}}});
    mbDrawing = true;
}

void PenStrokes::Extend(double x, double y)
{
    if (mbDrawing && !maStrokes.empty())
        maStrokes.back().aPoints.emplace_back(x, y);
}

void PenStrokes::Clear()
{
    maStrokes.clear();
    mbDrawing = false;
}

void PenStrokes::PaintOnto(SlideImage& rImage) const
{
    if (rImage.nWidth < 1 || rImage.nHeight < 1)
        return;
    const auto pixel = [&](const std::pair<double, double>& rPoint)
    {
        // A coordinate of 1.0 lands one past the last pixel: at a width of 800 it gives column
        // 800, and the dot still colours column 799.
        return std::pair(sal_Int32(std::lround(rPoint.first * rImage.nWidth)),
                         sal_Int32(std::lround(rPoint.second * rImage.nHeight)));
    };
    for (const Stroke& rStroke : maStrokes)
    {
        auto aFrom = pixel(rStroke.aPoints.front());
        PaintPenDot(rImage, aFrom.first, aFrom.second, rStroke.nColor);
        for (size_t n = 1; n < rStroke.aPoints.size(); ++n)
        {
            const auto aTo = pixel(rStroke.aPoints[n]);
            PaintPenLine(rImage, aFrom.first, aFrom.second, aTo.first, aTo.second, rStroke.nColor);
            aFrom = aTo;
        }
    }
}
} // namespace quorshow
