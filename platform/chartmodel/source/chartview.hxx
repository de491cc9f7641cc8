// The chart's own picture, for its container and for its editing in place.
#pragma once

#include <basetools/gen.hxx>
#include <rtl/ustring.hxx>

#include <vector>

class OutputDevice;

namespace chartmodel
{
/** The chart's picture as the office draws it without its data: a white frame, three bars and
    the title at the top. */
void PaintChart(OutputDevice& rOut, const Rectangle& rPixel, const rtl::OUString& rTitle);
/** That picture as PNG bytes of the given size in pixels; empty when it cannot be made. */
std::vector<sal_uInt8> RenderChartPNG(const Size& rPixels, const rtl::OUString& rTitle);

/** The height in pixels of the title line of a chart edited in place. */
constexpr long TITLE_LINE_HEIGHT = 24;
} // namespace chartmodel
