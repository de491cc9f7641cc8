// Painting a slide of 200 custom shapes drawn from their enhanced paths, against the same
// outlines as plain polygons and against cairo painting those outlines, in the same run; see
// README.md.
#include "cairofloor.hxx"
#include "perop.hxx"

#include <shapekit/enhancedgeometry.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdocustom.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdpaint.hxx>
#include <shapekit/xitems.hxx>

#include <guikit/bitmap.hxx>
#include <guikit/virdev.hxx>

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
constexpr int SHAPES = 200;
const Size DEVICE(1920, 1080);
// Presets with equations, modifiers, curves and arcs, each written out as its enhanced path.
const char* const TYPES[] = {"star5",   "right-arrow", "round-rectangle", "hexagon",
                             "ellipse", "diamond",     "octagon",         "flowchart-terminator"};

using Shapes = std::vector<std::unique_ptr<QdrObject>>;

Rectangle frameOf(int i)
{
    // A 20 x 10 grid of 1.2 x 1.8 cm frames over a 28 x 21 cm slide.
    return Rectangle(Point((i % 20) * 1400 + 100, (i / 20) * 2000 + 100), Size(1200, 1800));
}

QdrCustomShapeGeometry geometryOf(int i)
{
    QdrCustomShapeGeometry g;
    g.Set(u"draw:type", rtl::OUString::createFromAscii(TYPES[i % std::size(TYPES)]));
    return qdr::CompleteCustomShapeGeometry(g);
}

void style(QdrObject& r)
{
    r.SetMergedItem(XFillStyleItem(XFILL_SOLID));
    r.SetMergedItem(XFillColorItem(rtl::OUString(), Color(0x3366CC)));
    r.SetMergedItem(XLineStyleItem(XLINE_SOLID));
}

Shapes customShapes(QdrModel& rModel)
{
    Shapes a;
    for (int i = 0; i < SHAPES; ++i)
    {
        auto* pShape = new QdrObjCustomShape(frameOf(i));
        pShape->SetModel(&rModel);
        pShape->SetGeometry(geometryOf(i));
        style(*pShape);
        a.emplace_back(pShape);
    }
    return a;
}

// The same outlines, computed once, as closed bezier paths.
Shapes polygons(QdrModel& rModel)
{
    Shapes a;
    for (int i = 0; i < SHAPES; ++i)
    {
        const qdr::CustomShapeOutline aOutline =
            qdr::CustomShapeEngine(geometryOf(i), frameOf(i)).Outline();
        auto* pPath = new QdrPathObj(OBJ_PATHFILL, aOutline.aSegments.at(0).aPolygons);
        pPath->SetModel(&rModel);
        style(*pPath);
        a.emplace_back(pPath);
    }
    return a;
}

// Microseconds to paint the shapes onto the device and render them into its bitmap.
double timePaint(const Shapes& rShapes, std::uint32_t nRounds)
{
    VirtualDevice aDev;
    aDev.SetOutputSizePixel(DEVICE);
    // The slide's 28 cm across the device's 1,920 pixels.
    aDev.SetMapMode(MapMode(MAP_100TH_MM, Point(0, 0), Fraction(1920, 1058), Fraction(1920, 1058)));
    return perOp(nRounds,
                 [&](std::uint32_t)
                 {
                     aDev.SetOutputSizePixel(DEVICE);
                     for (const auto& p : rShapes)
                         QdrPaintObject(aDev, *p, QdrPaintInfo());
                     aDev.EnableMapMode(false);
                     const Bitmap aShown = aDev.GetBitmap(Point(0, 0), DEVICE);
                     aDev.EnableMapMode(true);
                     if (aShown.IsEmpty())
                         std::abort();
                 });
}
// The device's scale: 1/100 mm at 1,920/1,058 and 96 pixels an inch.
constexpr double PX = 96.0 / 2540.0 * 1920.0 / 1058.0;

// The outlines as cairo paths in pixels: a point followed by two control points and a point is
// a bezier segment.
void appendPath(cairo_t* cr, const PolyPolygon& rPolygons)
{
    for (sal_uInt16 n = 0; n < rPolygons.Count(); ++n)
    {
        const Polygon& r = rPolygons.GetObject(n);
        if (r.GetSize() == 0)
            continue;
        cairo_move_to(cr, r[0].X() * PX, r[0].Y() * PX);
        for (sal_uInt16 i = 1; i < r.GetSize(); ++i)
            if (r.IsControl(i) && i + 2 < r.GetSize())
            {
                cairo_curve_to(cr, r[i].X() * PX, r[i].Y() * PX, r[i + 1].X() * PX,
                               r[i + 1].Y() * PX, r[i + 2].X() * PX, r[i + 2].Y() * PX);
                i += 2;
            }
            else
                cairo_line_to(cr, r[i].X() * PX, r[i].Y() * PX);
        cairo_close_path(cr);
    }
}

// Microseconds for cairo to fill and outline the same outlines on a 1,920 x 1,080 image.
double timeCairo(std::uint32_t nRounds)
{
    std::vector<PolyPolygon> aOutlines;
    for (int i = 0; i < SHAPES; ++i)
        aOutlines.push_back(
            qdr::CustomShapeEngine(geometryOf(i), frameOf(i)).Outline().aSegments.at(0).aPolygons);
    return cairofloor::timeRounds(int(DEVICE.Width()), int(DEVICE.Height()), nRounds,
                                  [&](cairo_t* cr)
                                  {
                                      cairo_set_line_width(cr, 1);
                                      for (const PolyPolygon& r : aOutlines)
                                      {
                                          appendPath(cr, r);
                                          cairo_set_source_rgb(cr, 0x33 / 255.0, 0x66 / 255.0,
                                                               0xCC / 255.0);
                                          cairo_fill_preserve(cr);
                                          cairo_set_source_rgb(cr, 0, 0, 0);
                                          cairo_stroke(cr);
                                      }
                                  });
}
} // namespace

int main(int argc, char** argv)
{
    const std::uint32_t nRounds = argc > 1 ? std::uint32_t(std::atoi(argv[1])) : 20;
    QdrModel aModel;
    const Shapes aCustom = customShapes(aModel);
    const Shapes aPlain = polygons(aModel);
    std::printf("%d shapes on a 1,920 x 1,080 device, %u rounds: milliseconds per paint and "
                "show\n",
                SHAPES, nRounds);
    timePaint(aPlain, 1); // warms the surface caches
    timeCairo(1);
    double fCustom = 1e300, fPlain = 1e300, fCairo = 1e300;
    for (int nRun = 0; nRun < 3; ++nRun)
    {
        fPlain = std::min(fPlain, timePaint(aPlain, nRounds));
        fCustom = std::min(fCustom, timePaint(aCustom, nRounds));
        fCairo = std::min(fCairo, timeCairo(nRounds));
    }
    std::printf("%-40s %8.2f ms\n", "cairo filling the same outlines", fCairo / 1000.0);
    std::printf("%-40s %8.2f ms\n", "plain polygons", fPlain / 1000.0);
    std::printf("%-40s %8.2f ms  %5.2f x the polygons (target 1.5)\n",
                "custom shapes from their enhanced paths", fCustom / 1000.0, fCustom / fPlain);
    std::printf("ratio custom shapes/cairo %.2f (target <= 1.5)\n", fCustom / fCairo);
    return 0;
}
