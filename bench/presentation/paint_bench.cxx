// Painting a slide of 200 shapes of one fill or line kind and showing it, against cairo painting
// the same shapes directly; see README.md.
#include "cairofloor.hxx"
#include "perop.hxx"

#include <shapekit/svditems.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdocirc.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdpaint.hxx>
#include <shapekit/xfillplaceitems.hxx>
#include <shapekit/xitems.hxx>
#include <shapekit/xnameditems.hxx>

#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/virdev.hxx>

#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace
{
// The grid formula puts 20 shapes in a row, so 200 give rows 0 to 9 and the last frame ends at
// 27,900 x 19,900, inside the 28 x 21 cm slide. More shapes would run past its bottom edge.
constexpr int SHAPES = 200;

// One shape as cairo is given it: its frame in pixels and whether it is an ellipse.
struct CairoShape
{
    double x, y, w, h;
    bool bEllipse;
};

using CairoPaint = std::function<void(cairo_t*, const CairoShape&)>;

// One row of the report. aSet and aCairo have to describe the same picture, since main divides the
// time of one by the time of the other; a size, colour or distance changed in one needs the same
// change in the other.
struct Kind
{
    const char* pName;
    // Runs once per shape while timePaint sets up, outside the timed rounds.
    std::function<void(QdrObject&)> aSet;
    // Runs for each shape in every timed round, so patterns created in it count towards cairo's
    // time.
    CairoPaint aCairo;
};

// The 16 x 16 tile for the bitmap fill: green where exactly one of x and y is below 8, which is
// the top right and bottom left quarter. cairoChecker draws the same tile for cairo.
Bitmap checker()
{
    Bitmap aBitmap(Size(16, 16), 24);
    Bitmap::ScopedWriteAccess pAcc(aBitmap);
    for (long y = 0; y < 16; ++y)
        for (long x = 0; x < 16; ++x)
            pAcc->SetPixel(y, x,
                           (x < 8) != (y < 8) ? BitmapColor(0x33, 0x99, 0x33)
                                              : BitmapColor(0xEE, 0xEE, 0xEE));
    return aBitmap;
}

// Microseconds to paint the 200 shapes onto the device and render them into its bitmap.
double timePaint(const Kind& rKind, std::uint32_t nRounds)
{
    // Declared before the shapes, which are given its address, so that it is destroyed after them.
    QdrModel aModel;
    std::vector<std::unique_ptr<QdrObject>> aShapes;
    for (int i = 0; i < SHAPES; ++i)
    {
        // A 20 x 10 grid of 1.2 x 1.8 cm frames over a 28 x 21 cm slide, every other an ellipse.
        const Rectangle aFrame(Point((i % 20) * 1400 + 100, (i / 20) * 2000 + 100),
                               Size(1200, 1800));
        // With 20 shapes to a row, odd indices fall in odd columns: rectangles and ellipses
        // alternate by column, not as a checkerboard.
        QdrObject* pObj = i % 2 ? static_cast<QdrObject*>(new QdrCircObj(OBJ_CIRC, aFrame))
                                : new QdrRectObj(aFrame);
        pObj->SetModel(&aModel);
        rKind.aSet(*pObj);
        aShapes.emplace_back(pObj);
    }
    VirtualDevice aDev;
    aDev.SetOutputSizePixel(Size(1024, 768));
    // At 96 pixels an inch the 28 x 21 cm slide would be about 1,058 x 794 pixels; the factor
    // 96/100 brings it to about 1,016 x 762, which fits the device.
    aDev.SetMapMode(MapMode(MAP_100TH_MM, Point(0, 0), Fraction(96, 100), Fraction(96, 100)));
    return perOp(nRounds,
                 [&](std::uint32_t)
                 {
                     // Repeated in each round, so its cost is part of the figure, as painting the
                     // image white is on cairo's side.
                     aDev.SetOutputSizePixel(Size(1024, 768));
                     for (const auto& p : aShapes)
                         QdrPaintObject(aDev, *p, QdrPaintInfo());
                     // The size asked for next is in pixels, so the map mode is off while the
                     // bitmap is fetched; read as 1/100 mm, 1,024 x 768 would cover only about 37
                     // x 28 pixels. It has to be on again before the next round paints its shapes.
                     aDev.EnableMapMode(false);
                     const Bitmap aShown = aDev.GetBitmap(Point(0, 0), Size(1024, 768));
                     aDev.EnableMapMode(true);
                     if (aShown.IsEmpty())
                         std::abort();
                 });
}
// The device's scale: 1/100 mm at 96 % and 96 pixels an inch.
constexpr double PX = 0.96 * 96.0 / 2540.0;

// Only adds the shape to the current path; the caller then fills, strokes or clips. Those calls
// use the path up, which is why the painters below call this again before each further step.
void cairoOutline(cairo_t* cr, const CairoShape& s)
{
    if (!s.bEllipse)
    {
        cairo_rectangle(cr, s.x, s.y, s.w, s.h);
        return;
    }
    // The ellipse is a unit circle under a scaled matrix. Restoring the matrix keeps the path,
    // which is already transformed, and lets a later stroke have an even width instead of one
    // stretched with the shape.
    cairo_save(cr);
    cairo_translate(cr, s.x + s.w / 2, s.y + s.h / 2);
    cairo_scale(cr, s.w / 2, s.h / 2);
    // Without a new sub-path, cairo would join an existing current point to the start of the arc
    // with a line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

void cairoHairline(cairo_t* cr, const CairoShape& s)
{
    cairoOutline(cr, s);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void cairoSolid(cairo_t* cr, const CairoShape& s, double fAlpha = 1)
{
    cairoOutline(cr, s);
    cairo_set_source_rgba(cr, 0x72 / 255.0, 0x9f / 255.0, 0xcf / 255.0, fAlpha);
    cairo_fill(cr);
}

// The gradient runs down the frame from its top edge to its bottom edge, in the coordinates in
// force at the call, so under cairoTurned's rotation it turns with the shape.
void cairoLinear(cairo_t* cr, const CairoShape& s)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, s.y, 0, s.y + s.h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0x00 / 255.0, 0x33 / 255.0, 0x99 / 255.0);
    cairo_pattern_add_color_stop_rgb(p, 1, 0xFF / 255.0, 0xCC / 255.0, 0x33 / 255.0);
    cairoOutline(cr, s);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairoHairline(cr, s);
}

// A square gradient: four triangles from the frame's edges (start colour) to its centre.
void cairoSquare(cairo_t* cr, const CairoShape& s)
{
    cairo_pattern_t* p = cairo_pattern_create_mesh();
    const double cx = s.x + s.w / 2, cy = s.y + s.h / 2;
    // The first corner is repeated at the end so that side i can run from corner i to corner i + 1
    // for i = 3 too.
    const double aCorner[5][2] = {
        {s.x, s.y}, {s.x + s.w, s.y}, {s.x + s.w, s.y + s.h}, {s.x, s.y + s.h}, {s.x, s.y}};
    for (int i = 0; i < 4; ++i)
    {
        cairo_mesh_pattern_begin_patch(p);
        cairo_mesh_pattern_move_to(p, aCorner[i][0], aCorner[i][1]);
        cairo_mesh_pattern_line_to(p, aCorner[i + 1][0], aCorner[i + 1][1]);
        // Two lines after the move give three corners. Ending the patch closes it back to the
        // first one, which makes the four-sided patch a triangle.
        cairo_mesh_pattern_line_to(p, cx, cy);
        cairo_mesh_pattern_set_corner_color_rgb(p, 0, 0, 0x33 / 255.0, 0x99 / 255.0);
        cairo_mesh_pattern_set_corner_color_rgb(p, 1, 0, 0x33 / 255.0, 0x99 / 255.0);
        // Corner 2 is the centre and has the end colour; corners 0 and 1 lie on the frame's edge
        // and have the start colour.
        cairo_mesh_pattern_set_corner_color_rgb(p, 2, 1, 0xCC / 255.0, 0x33 / 255.0);
        cairo_mesh_pattern_end_patch(p);
    }
    cairoOutline(cr, s);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairoHairline(cr, s);
}

// Lines 1 mm apart at 45 and 135 degrees over the fill colour, clipped to the shape.
void cairoHatch(cairo_t* cr, const CairoShape& s)
{
    cairoSolid(cr, s);
    cairo_save(cr);
    cairoOutline(cr, s);
    // Clipping also uses up the outline, so the stroke below draws the hatch lines alone.
    cairo_clip(cr);
    // Each line only across the frame's box, as the clip leaves it.
    const double fStep = 100 * PX;
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1);
    // d is where a line meets the top edge, and each line moves s.h sideways on its way down.
    // Lines to the right therefore start at -s.h, whose line ends in the bottom left corner, and
    // stop at s.w; the lines to the left below need 0 to s.w + s.h.
    for (double d = -s.h; d <= s.w; d += fStep)
    {
        cairo_move_to(cr, s.x + d, s.y);
        cairo_line_to(cr, s.x + d + s.h, s.y + s.h);
    }
    for (double d = 0; d <= s.w + s.h; d += fStep)
    {
        cairo_move_to(cr, s.x + d, s.y);
        cairo_line_to(cr, s.x + d - s.h, s.y + s.h);
    }
    // Both directions go into one path and one stroke.
    cairo_stroke(cr);
    // Drops the clip before the hairline, whose outer half would otherwise be cut off along the
    // shape's edge.
    cairo_restore(cr);
    cairoHairline(cr, s);
}

// The caller owns the returned surface; main keeps it for all rounds and destroys it at the end.
cairo_surface_t* cairoChecker()
{
    cairo_surface_t* pTile = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 16, 16);
    cairo_t* cr = cairo_create(pTile);
    cairo_set_source_rgb(cr, 0xEE / 255.0, 0xEE / 255.0, 0xEE / 255.0);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0x33 / 255.0, 0x99 / 255.0, 0x33 / 255.0);
    cairo_rectangle(cr, 8, 0, 8, 8);
    cairo_rectangle(cr, 0, 8, 8, 8);
    cairo_fill(cr);
    cairo_destroy(cr);
    return pTile;
}

// The checker tiled at 3 x 3 mm a tile.
void cairoTiled(cairo_t* cr, const CairoShape& s, cairo_surface_t* pTile)
{
    cairo_pattern_t* p = cairo_pattern_create_for_surface(pTile);
    cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
    cairo_matrix_t m;
    // A pattern matrix maps from the drawing to the tile, so the scale is tile pixels per device
    // pixel: 300 * PX is about 10.9 pixels for a tile of 16, which gives about 1.47.
    const double fScale = 16 / (300 * PX);
    cairo_matrix_init_scale(&m, fScale, fScale);
    // Applied before the scale, this moves the frame's top left corner to the tile's origin, so
    // each shape starts with a whole tile.
    cairo_matrix_translate(&m, -s.x, -s.y);
    cairo_pattern_set_matrix(p, &m);
    cairoOutline(cr, s);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairoHairline(cr, s);
}

// Turns about the frame's centre by moving the origin there and handing cairoLinear a frame
// centred on 0, 0. The angle is negative because cairo's positive angles turn clockwise when y
// points down.
void cairoTurned(cairo_t* cr, const CairoShape& s)
{
    cairo_save(cr);
    cairo_translate(cr, s.x + s.w / 2, s.y + s.h / 2);
    cairo_rotate(cr, -M_PI / 6);
    cairoLinear(cr, {-s.w / 2, -s.h / 2, s.w, s.h, s.bEllipse});
    cairo_restore(cr);
}

// Dashes of 2 mm and dots of 0.5 mm, 0.8 mm apart, 0.8 mm wide with round joints.
void cairoDashed(cairo_t* cr, const CairoShape& s)
{
    cairoSolid(cr, s);
    cairoOutline(cr, s);
    // Lengths drawn and skipped in turn: a dot, a gap, a dash, a gap, about 1.8, 2.9, 7.3 and 2.9
    // pixels.
    const double aDash[] = {50 * PX, 80 * PX, 200 * PX, 80 * PX};
    cairo_set_dash(cr, aDash, 4, 0);
    cairo_set_line_width(cr, 80 * PX);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_stroke(cr);
    // Dashes and joins stay set on the context, which all shapes of a round share, so both go back
    // to cairo's defaults.
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
}

// fAlpha applies to the shadow alone. The shape is painted opaque afterwards and covers the shadow
// except where the offset, about 5.4 pixels each way, lets it show.
void cairoShadow(cairo_t* cr, const CairoShape& s, double fAlpha)
{
    const double d = 150 * PX;
    cairoOutline(cr, {s.x + d, s.y + d, s.w, s.h, s.bEllipse});
    cairo_set_source_rgba(cr, 0.5, 0.5, 0.5, fAlpha);
    cairo_fill(cr);
    cairoSolid(cr, s);
    cairoHairline(cr, s);
}

// Microseconds for cairo to paint the same 200 shapes onto a 1,024 x 768 image and flush it.
double timeCairo(const CairoPaint& rPaint, std::uint32_t nRounds)
{
    std::vector<CairoShape> aShapes;
    // The grid of timePaint converted to pixels; the two must stay the same. Shape 21, for
    // example, is in column 1 of row 1, at 1,500 and 2,100 hundredths of a millimetre or about
    // 54.4 and 76.2 pixels, and is an ellipse of 43.5 x 65.3 pixels.
    for (int i = 0; i < SHAPES; ++i)
        aShapes.push_back({((i % 20) * 1400 + 100) * PX, ((i / 20) * 2000 + 100) * PX, 1200 * PX,
                           1800 * PX, i % 2 == 1});
    return cairofloor::timeRounds(1024, 768, nRounds,
                                  [&](cairo_t* cr)
                                  {
                                      for (const CairoShape& s : aShapes)
                                          rPaint(cr, s);
                                  });
}
} // namespace

int main(int argc, char** argv)
{
    const std::uint32_t nRounds = argc > 1 ? std::uint32_t(std::atoi(argv[1])) : 20;
    XGradient aGradient;
    aGradient.aStartColor = Color(0x00, 0x33, 0x99);
    aGradient.aEndColor = Color(0xFF, 0xCC, 0x33);
    // Copied after the colours are set, so that the two gradients differ only in style.
    XGradient aSquare = aGradient;
    aSquare.eStyle = XGRAD_SQUARE;
    const Bitmap aChecker = checker();
    cairo_surface_t* pTile = cairoChecker();
    // The solid fill has to stay first: the loop below takes its time as the reference. Several of
    // the functions hold the gradients, the checker and the tile by reference, so those must live
    // until the last kind is timed.
    const Kind aKinds[] = {
        {"solid fill, hairline", [](QdrObject&) {},
         [](cairo_t* cr, const CairoShape& s)
         {
             cairoSolid(cr, s);
             cairoHairline(cr, s);
         }},
        {"linear gradient",
         [&](QdrObject& r)
         {
             r.SetMergedItem(XFillStyleItem(XFILL_GRADIENT));
             r.SetMergedItem(XFillGradientItem(rtl::OUString(), aGradient));
         },
         [](cairo_t* cr, const CairoShape& s) { cairoLinear(cr, s); }},
        {"square gradient",
         [&](QdrObject& r)
         {
             r.SetMergedItem(XFillStyleItem(XFILL_GRADIENT));
             r.SetMergedItem(XFillGradientItem(rtl::OUString(), aSquare));
         },
         [](cairo_t* cr, const CairoShape& s) { cairoSquare(cr, s); }},
        {"double hatch over the fill colour",
         [](QdrObject& r)
         {
             r.SetMergedItem(XFillStyleItem(XFILL_HATCH));
             // The distance of 100 is the one cairoHatch steps by, and the background item below
             // matches the solid fill it starts with.
             r.SetMergedItem(XFillHatchItem(rtl::OUString(),
                                            XHatch{XHATCH_DOUBLE, Color(COL_BLACK), 100, 450}));
             r.SetMergedItem(XFillBackgroundItem(true));
         },
         [](cairo_t* cr, const CairoShape& s) { cairoHatch(cr, s); }},
        {"tiled bitmap",
         [&](QdrObject& r)
         {
             r.SetMergedItem(XFillStyleItem(XFILL_BITMAP));
             r.SetMergedItem(XFillBitmapItem(rtl::OUString(), aChecker));
             // 300 is the tile size that cairoTiled scales to.
             r.SetMergedItem(XFillBmpSizeXItem(300));
             r.SetMergedItem(XFillBmpSizeYItem(300));
         },
         [&](cairo_t* cr, const CairoShape& s) { cairoTiled(cr, s, pTile); }},
        {"linear gradient, turned 30 degrees",
         [&](QdrObject& r)
         {
             r.SetMergedItem(XFillStyleItem(XFILL_GRADIENT));
             r.SetMergedItem(XFillGradientItem(rtl::OUString(), aGradient));
             // The angle in radians, 3,000 hundredths of a degree being pi / 6, for the sine and
             // cosine passed along with it.
             const double f = 3000 * M_PI / 18000.0;
             r.NbcRotate(r.GetSnapRect().Center(), 3000, std::sin(f), std::cos(f));
         },
         [](cairo_t* cr, const CairoShape& s) { cairoTurned(cr, s); }},
        {"50 % transparent fill", [](QdrObject& r) { r.SetMergedItem(XFillTransparenceItem(50)); },
         [](cairo_t* cr, const CairoShape& s)
         {
             cairoSolid(cr, s, 0.5);
             cairoHairline(cr, s);
         }},
        {"wide dashed line, round joints",
         [](QdrObject& r)
         {
             r.SetMergedItem(XLineStyleItem(XLINE_DASH));
             r.SetMergedItem(XLineWidthItem(80));
             // The same 50, 200 and 80 as in cairoDashed's dash array.
             r.SetMergedItem(XLineDashItem(rtl::OUString(), XDash{XDASH_RECT, 1, 50, 1, 200, 80}));
         },
         [](cairo_t* cr, const CairoShape& s) { cairoDashed(cr, s); }},
        {"shadow",
         [](QdrObject& r)
         {
             r.SetMergedItem(QdrShadowItem(true));
             // The same offset as in cairoShadow, to the right and down.
             r.SetMergedItem(QdrShadowXDistItem(150));
             r.SetMergedItem(QdrShadowYDistItem(150));
         },
         [](cairo_t* cr, const CairoShape& s) { cairoShadow(cr, s, 1); }},
        {"transparent shadow",
         [](QdrObject& r)
         {
             r.SetMergedItem(QdrShadowItem(true));
             r.SetMergedItem(QdrShadowXDistItem(150));
             r.SetMergedItem(QdrShadowYDistItem(150));
             r.SetMergedItem(QdrShadowTransparenceItem(50));
         },
         [](cairo_t* cr, const CairoShape& s) { cairoShadow(cr, s, 0.5); }},
    };
    std::printf("%d shapes on a 1,024 x 768 device, %u rounds: milliseconds per paint and show, "
                "and cairo painting the same shapes\n",
                SHAPES, nRounds);
    timePaint(aKinds[0], 1); // warms the font and surface caches
    timeCairo(aKinds[0].aCairo, 1);
    double fReference = 0, fLogRatios = 0;
    for (const Kind& rKind : aKinds)
    {
        double fBest = 1e300, fBestCairo = 1e300;
        // The fastest of three runs counts, which leaves out runs slowed by other work on the
        // machine. Taking the two sides in turn exposes both to the same conditions.
        for (int nRun = 0; nRun < 3; ++nRun)
        {
            fBest = std::min(fBest, timePaint(rKind, nRounds));
            fBestCairo = std::min(fBestCairo, timeCairo(rKind.aCairo, nRounds));
        }
        // Zero means not yet set, so the first kind becomes the reference and prints as 1.00 x.
        if (fReference == 0)
            fReference = fBest;
        // Summed logarithms give the geometric mean, in which ratios of 2 and 0.5 cancel to 1
        // where a plain average would say 1.25.
        fLogRatios += std::log(fBest / fBestCairo);
        std::printf("%-36s %8.2f ms  %5.2f x the solid fill  cairo %7.2f ms  ratio %5.2f\n",
                    rKind.pName, fBest / 1000.0, fBest / fReference, fBestCairo / 1000.0,
                    fBest / fBestCairo);
    }
    std::printf("ratio ours/cairo, geometric mean over the kinds %.2f (target <= 1.5)\n",
                std::exp(fLogRatios / double(std::size(aKinds))));
    cairo_surface_destroy(pTile);
    return 0;
}
