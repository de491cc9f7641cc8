// Painting a slide of 200 custom shapes drawn from their enhanced paths, against the same
// outlines as plain polygons in the same run; see README.md.
#include "perop.hxx"

#include <shapekit/enhancedgeometry.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdocustom.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdpaint.hxx>
#include <shapekit/xitems.hxx>

#include <guikit/bitmap.hxx>
#include <guikit/virdev.hxx>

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
    double fCustom = 1e300, fPlain = 1e300;
    for (int nRun = 0; nRun < 3; ++nRun)
    {
        fPlain = std::min(fPlain, timePaint(aPlain, nRounds));
        fCustom = std::min(fCustom, timePaint(aCustom, nRounds));
    }
    std::printf("%-40s %8.2f ms\n", "plain polygons", fPlain / 1000.0);
    std::printf("%-40s %8.2f ms  %5.2f x the polygons (target 1.5)\n",
                "custom shapes from their enhanced paths", fCustom / 1000.0, fCustom / fPlain);
    return 0;
}
