// The scale of the design surface: report geometry in 1/100 mm, windows in pixels, the zoom
// a percentage applied to every window of the surface.
#pragma once

#include <basetools/gen.hxx>
#include <sal/types.h>

namespace rptui
{
// The screen's resolution the surface assumes (pixels per inch), and 1/100 mm per inch.
constexpr long SCREEN_DPI = 96;
constexpr long HUNDREDTH_MM_PER_INCH = 2540;
// The page the report is laid out on when its page style says nothing: A4 with 2 cm margins.
constexpr sal_Int32 DEFAULT_PAGE_WIDTH = 21000;
constexpr sal_Int32 DEFAULT_PAGE_MARGIN = 2000;
// The grid's dots (1/100 mm, across from the left margin, down from a section's top) and the
// finer step that snapping places objects on, half of theirs.
constexpr sal_Int32 GRID_STEP = 500;
constexpr sal_Int32 SNAP_STEP = GRID_STEP / 2;

class SectionGeometry
{
public:
    explicit SectionGeometry(sal_Int16 nZoomPercent = 100) : m_nZoom(nZoomPercent) {}
    sal_Int16 zoom() const { return m_nZoom; }
    // To the nearest pixel, so that a place given in pixels is drawn at that pixel again.
    long toPixel(sal_Int32 nLogic) const
    {
        const sal_Int64 nScaled = sal_Int64(nLogic) * SCREEN_DPI * m_nZoom;
        const sal_Int64 nUnit = HUNDREDTH_MM_PER_INCH * 100;
        return long(nScaled >= 0 ? (nScaled + nUnit / 2) / nUnit
                                 : -((-nScaled + nUnit / 2) / nUnit));
    }
    sal_Int32 toLogic(long nPixel) const
    {
        return sal_Int32(sal_Int64(nPixel) * HUNDREDTH_MM_PER_INCH * 100 / (SCREEN_DPI * m_nZoom));
    }
    double pixelsPerCentimetre() const
    {
        return double(SCREEN_DPI) * m_nZoom * 10 / HUNDREDTH_MM_PER_INCH;
    }
    Point toPixel(const Point& r) const { return Point(toPixel(r.X()), toPixel(r.Y())); }
    Point toLogic(const Point& r) const { return Point(toLogic(r.X()), toLogic(r.Y())); }
    Rectangle toPixel(const Rectangle& r) const
    {
        return Rectangle(toPixel(r.TopLeft()), Size(toPixel(r.GetWidth()), toPixel(r.GetHeight())));
    }

private:
    sal_Int16 m_nZoom;
};
} // namespace rptui
