// The chart's own picture (chartview.hxx): a frame, its bars and its title.
#include "chartview.hxx"

#include <guikit/virdev.hxx>
#include <guikit/winrender.hxx>

#include <algorithm>

namespace chartmodel
{
namespace
{
// Draws a fixed picture of a chart without reading any data, and turns it into PNG bytes.
// PaintChart draws on the device it is given, inside a rectangle of pixels. RenderChartPNG gives
// it a virtual device of the wanted size and encodes the bitmap that results. The title goes on
// last, over the bars.
constexpr long BARS = 3;
constexpr ColorData FRAME_COLOUR = 0x808080;
constexpr ColorData BAR_COLOUR = 0x729FCF;
} // namespace

void PaintChart(OutputDevice& rOut, const Rectangle& rPixel, const rtl::OUString& rTitle)
{
    rOut.SetLineColor(Color(FRAME_COLOUR));
    rOut.SetFillColor(Color(COL_WHITE));
    rOut.DrawRect(rPixel);
    const long nWidth = rPixel.GetWidth(), nHeight = rPixel.GetHeight();
    rOut.SetLineColor();
    rOut.SetFillColor(Color(BAR_COLOUR));
    for (long i = 0; i < BARS; ++i)
    {
        // The width is cut into 2 * BARS + 1 equal strips with the bars on the odd ones: at width
        // 70 they start at 10, 30 and 50.
        const long nLeft = rPixel.Left() + nWidth * (2 * i + 1) / (2 * BARS + 1);
        // The bars grow to the right: at height 100 their tops lie 60, 40 and 20 below the upper
        // edge.
        const long nTop = rPixel.Top() + nHeight * (BARS - i) / (BARS + 2);
        rOut.DrawRect(Rectangle(Point(nLeft, nTop), Point(nLeft + nWidth / (2 * BARS + 1),
                                                          rPixel.Bottom() - nHeight / 10)));
    }
    if (rTitle.isEmpty())
        return;
    Font aFont = rOut.GetFont();
    aFont.SetHeight(std::max<long>(8, nHeight / 10));
    rOut.SetFont(aFont);
    rOut.SetTextColor(Color(COL_BLACK));
    rOut.DrawText(Rectangle(rPixel.Left(), rPixel.Top() + 2, rPixel.Right(), rPixel.Bottom()),
                  rTitle, TEXT_DRAW_CENTER | TEXT_DRAW_TOP);
}

std::vector<sal_uInt8> RenderChartPNG(const Size& rPixels, const rtl::OUString& rTitle)
{
    VirtualDevice aDevice;
    // A size without area is refused before the device is asked to take it.
    if (rPixels.Width() <= 0 || rPixels.Height() <= 0 || !aDevice.SetOutputSizePixel(rPixels))
        return {};
    PaintChart(aDevice, Rectangle(Point(0, 0), rPixels), rTitle);
    std::vector<sal_uInt8> aPNG;
    if (!EncodeBitmapToPNG(aDevice.GetBitmap(Point(0, 0), rPixels), aPNG))
        return {};
    return aPNG;
}

} // namespace chartmodel
