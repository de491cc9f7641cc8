// Draws the toolkit's output devices with cairo: shapes, text through font faces, bitmaps and
// windows composed.
#include "cairorender.hxx"

#include "fontface.hxx"
#include "fontinstance.hxx"
#include "textlayout.hxx"

#include <guikit/bitmap.hxx>
#include <guikit/bitmapex.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/gdimtf.hxx>
#include <guikit/metaact.hxx>
#include <guikit/mtfraster.hxx>
#include <guikit/virdev.hxx>

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace guikit
{
namespace
{
// Plays metafile actions onto a cairo context and reads the result back as bitmaps. Play hands
// each action to execute, which skips shapes outside the paintable area, changes maState or calls
// a draw method that turns logical coordinates into pixels. Painting runs between begin and end,
// or a similar save and restore, and applyClip rebuilds the clip from maState each time. playInto
// nests a picture by swapping in a fresh state and stack and putting the old ones back. The
// functions at the end create a renderer, test IsValid, play and convert.
constexpr double PI = 3.14159265358979323846;

// Pixels per logical unit at a resolution (the device conversions' table, as doubles).
double pixelsPerUnit(MapUnit eUnit, double fDPI, bool bX)
{
    // At 96 dpi a twip is 96 / 1440 of a pixel, so 15 twips make one, and 2540 hundredths of a
    // millimetre make 96. bX matters only to the font-based units, whose width and height differ:
    // MAP_APPFONT is 1.5 by 2 pixels at 96 dpi.
    switch (eUnit)
    {
    case MAP_100TH_MM:
        return fDPI / 2540.0;
    case MAP_10TH_MM:
        return fDPI / 254.0;
    case MAP_MM:
        return fDPI * 10.0 / 254.0;
    case MAP_CM:
        return fDPI * 100.0 / 254.0;
    case MAP_1000TH_INCH:
        return fDPI / 1000.0;
    case MAP_100TH_INCH:
        return fDPI / 100.0;
    case MAP_10TH_INCH:
        return fDPI / 10.0;
    case MAP_INCH:
        return fDPI;
    case MAP_POINT:
        return fDPI / 72.0;
    case MAP_TWIP:
        return fDPI / 1440.0;
    case MAP_SYSFONT:
        return (bX ? 6.0 : 16.0) * fDPI / 96.0;
    case MAP_APPFONT:
    case MAP_REALAPPFONT:
        return (bX ? 1.5 : 2.0) * fDPI / 96.0;
    default:
        return fDPI / 96.0; // pixels scale with the frame's resolution
    }
}

double scaleOf(const Fraction& r)
{
    // An invalid fraction counts as 0, which collapses coordinates onto the frame's offset and
    // makes lengths 0.
    return r.IsValid() ? static_cast<double>(r) : 0.0;
}

long roundHalfAway(double f)
{
    // 2.5 gives 3 and -2.5 gives -3, so shapes mirrored about zero round alike. A plain floor(f +
    // 0.5) would turn -2.5 into -2.
    return static_cast<long>(f < 0 ? -std::floor(-f + 0.5) : std::floor(f + 0.5));
}

// cairo faces for font files, loaded once for the process with their own FreeType library.
struct CairoFace
{
    // pFace serves to look up glyph indices and pCairoFace to draw them. pCairoFace stays null
    // when the file could not be loaded, and drawText tests it before drawing.
    FT_Face pFace = nullptr;
    cairo_font_face_t* pCairoFace = nullptr;
};

CairoFace cairoFaceFor(const FontFace& rFace)
{
    // The map and the FreeType library are shared by all renderers, so lookup and loading run
    // under the mutex. Entries are not removed, so the pointers in a returned copy stay valid
    // while the process runs.
    static std::mutex aMutex;
    static std::map<std::pair<std::string, int>, CairoFace> aFaces;
    static FT_Library pLib = []
    {
        FT_Library p = nullptr;
        // If the library does not start, this is null and each face is then stored without a cairo
        // face.
        return FT_Init_FreeType(&p) == 0 ? p : nullptr;
    }();
    std::lock_guard aGuard(aMutex);
    const std::string aFile =
        rtl::OUStringToOString(rFace.GetFileName(), RTL_TEXTENCODING_UTF8).getStr();
    // One font file can hold several faces, so the face index is part of the key.
    auto key = std::make_pair(aFile, rFace.GetFaceIndex());
    auto it = aFaces.find(key);
    if (it != aFaces.end())
        return it->second;
    CairoFace aFace;
    if (pLib && !aFile.empty() &&
        FT_New_Face(pLib, aFile.c_str(), rFace.GetFaceIndex(), &aFace.pFace) == 0)
        aFace.pCairoFace = cairo_ft_font_face_create_for_ft_face(aFace.pFace, FT_LOAD_NO_HINTING);
    // A failed load is stored too, as an entry without a cairo face, so an unreadable file is
    // tried once and not again for every text.
    aFaces.emplace(key, aFace);
    return aFace;
}

// The face of the fixed metric has no file: draw its text with the default sans face.
const FontFace* drawableFace(const FontInstance& rInst, sal_uInt32 nChar,
                             std::shared_ptr<const FontFace>& rKeep)
{
    const FontFace* pFace = rInst.GetFace()->FaceFor(nChar);
    if (pFace && !pFace->GetFileName().isEmpty())
        return pFace;
    // The pointer returned for the default face may belong to rKeep, so the caller must hold rKeep
    // for as long as it uses the pointer. For a face with a file of its own rKeep is left as it
    // was.
    Font aDefault(rtl::OUString(u"DejaVu Sans"), Size(0, 12));
    bool b1 = false, b2 = false;
    rKeep = ResolveFontFace(aDefault, b1, b2);
    return rKeep ? rKeep->FaceFor(nChar) : nullptr;
}
} // namespace

CairoRenderer::CairoRenderer(long nWidth, long nHeight, const Color* pBackground)
    : mnWidth(nWidth), mnHeight(nHeight)
{
    // Returns before a context exists. Play and PlayFitted then do nothing.
    if (nWidth <= 0 || nHeight <= 0 || !Bitmap::CanCreate(Size(nWidth, nHeight), 24))
        return;
    mpSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(nWidth),
                                           static_cast<int>(nHeight));
    // cairo hands back an error object and not null, so the status has to be asked. The object is
    // still released, and the pointer cleared so that PixelAt and ToBitmap see that there is no
    // surface.
    if (cairo_surface_status(mpSurface) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(mpSurface);
        mpSurface = nullptr;
        return;
    }
    mpCairo = cairo_create(mpSurface);
    // Hard edges are the base setting. applyClip raises it to grey inside a saved context while
    // mbAntialias is on.
    cairo_set_antialias(mpCairo, CAIRO_ANTIALIAS_NONE);
    // Without a background the surface stays fully transparent, which is what ToBitmapEx turns
    // into its alpha mask.
    if (pBackground)
    {
        cairo_set_source_rgb(mpCairo, pBackground->GetRed() / 255.0,
                             pBackground->GetGreen() / 255.0, pBackground->GetBlue() / 255.0);
        cairo_paint(mpCairo);
    }
    maState.aMap = MapMode(MAP_PIXEL);
}

// Draws on the caller's surface, confined to rClip. With mbOwnSurface false the destructor leaves
// the surface alone and applyClip starts from maBaseClip. The size is read from the target, so it
// has to be an image surface; cairo reports 0 for other kinds.
CairoRenderer::CairoRenderer(cairo_surface_t* pTarget, const Rectangle& rClip)
    : mpSurface(pTarget), mbOwnSurface(false), maBaseClip(rClip),
      mnWidth(pTarget ? cairo_image_surface_get_width(pTarget) : 0),
      mnHeight(pTarget ? cairo_image_surface_get_height(pTarget) : 0)
{
    if (!pTarget || cairo_surface_status(pTarget) != CAIRO_STATUS_SUCCESS || rClip.IsEmpty())
        return;
    mpCairo = cairo_create(pTarget);
    cairo_set_antialias(mpCairo, CAIRO_ANTIALIAS_NONE);
    maState.aMap = MapMode(MAP_PIXEL);
}

// Takes the size from the caller and not from the surface, so painting also works on a target that
// is not an image. Unlike the other constructors it leaves cairo's own antialiasing setting in
// place.
CairoRenderer::CairoRenderer(cairo_surface_t* pTarget, long nWidth, long nHeight)
    : mpSurface(pTarget), mbOwnSurface(false), maBaseClip(Point(0, 0), Size(nWidth, nHeight)),
      mnWidth(nWidth), mnHeight(nHeight)
{
    if (!pTarget || cairo_surface_status(pTarget) != CAIRO_STATUS_SUCCESS || nWidth <= 0 ||
        nHeight <= 0)
        return;
    mpCairo = cairo_create(pTarget);
    maState.aMap = MapMode(MAP_PIXEL);
}

CairoRenderer::~CairoRenderer()
{
    // The context holds its own reference to the surface and gives it up here. A borrowed surface
    // stays with its owner.
    if (mpCairo)
        cairo_destroy(mpCairo);
    if (mpSurface && mbOwnSurface)
        cairo_surface_destroy(mpSurface);
}

void CairoRenderer::SetFrame(double fDPIX, double fDPIY, double fKX, double fKY, double fOffX,
                             double fOffY)
{
    // The frame is part of maState, so it applies to Play. playInto installs a frame of its own
    // for the picture it fits and brings this one back afterwards.
    maState.aFrame = Frame{fDPIX, fDPIY, fKX, fKY, fOffX, fOffY};
}

// ---- coordinates -------------------------------------------------------------------------

double CairoRenderer::pxX(long nX) const
{
    // The order is fixed: origin in logical units, scale, unit, frame factor, then frame offset in
    // pixels. With 1440 twips, origin 0, scale 1, 96 dpi, factor 2 and offset 10 the result is
    // 1440 / 15 * 2 + 10 = 202.
    const Frame& f = maState.aFrame;
    const MapMode& m = maState.aMap;
    return (nX + m.GetOrigin().X()) * scaleOf(m.GetScaleX()) *
               pixelsPerUnit(m.GetMapUnit(), f.fDPIX, true) * f.fKX +
           f.fOffX;
}

double CairoRenderer::pxY(long nY) const
{
    const Frame& f = maState.aFrame;
    const MapMode& m = maState.aMap;
    return (nY + m.GetOrigin().Y()) * scaleOf(m.GetScaleY()) *
               pixelsPerUnit(m.GetMapUnit(), f.fDPIY, false) * f.fKY +
           f.fOffY;
}

double CairoRenderer::lenX(long n) const
{
    // A length leaves out the origin and the frame offset, which move points but not sizes. It
    // keeps its sign, so a mirroring scale gives a negative value and callers that need a size
    // take fabs.
    const Frame& f = maState.aFrame;
    return n * scaleOf(maState.aMap.GetScaleX()) *
           pixelsPerUnit(maState.aMap.GetMapUnit(), f.fDPIX, true) * f.fKX;
}

double CairoRenderer::lenY(long n) const
{
    const Frame& f = maState.aFrame;
    return n * scaleOf(maState.aMap.GetScaleY()) *
           pixelsPerUnit(maState.aMap.GetMapUnit(), f.fDPIY, false) * f.fKY;
}

Point CairoRenderer::toPixel(const Point& rPt) const
{
    return Point(roundHalfAway(pxX(rPt.X())), roundHalfAway(pxY(rPt.Y())));
}

Rectangle CairoRenderer::toPixel(const Rectangle& rRect) const
{
    // Rounds the two corners and not the size, so the inclusive edges land on the same pixels as
    // points with those coordinates. A mirroring scale swaps the corners, and Justify puts them
    // back in order.
    Rectangle aRect(toPixel(rRect.TopLeft()), toPixel(rRect.BottomRight()));
    aRect.Justify();
    return aRect;
}

// ---- clipping and painting state ---------------------------------------------------------

CairoRenderer::ClipItem CairoRenderer::clipFromRect(const Rectangle& rRect) const
{
    ClipItem aItem;
    // An empty rectangle must clip everything away. One polygon without points does that:
    // applyClip skips it and clips with an empty path, which leaves nothing to paint on.
    if (rRect.IsEmpty())
    {
        aItem.aPolys.push_back({});
        return aItem;
    }
    const Rectangle r = toPixel(rRect);
    // Right and Bottom are inclusive, while cairo's edges lie between pixels, hence the added one:
    // columns 10 to 19 become the span from 10 to 20. The item is kept in pixels, so later changes
    // of the map mode do not move it.
    aItem.aPolys.push_back({{double(r.Left()), double(r.Top())},
                            {double(r.Right() + 1), double(r.Top())},
                            {double(r.Right() + 1), double(r.Bottom() + 1)},
                            {double(r.Left()), double(r.Bottom() + 1)}});
    return aItem;
}

CairoRenderer::ClipItem CairoRenderer::clipFrom(const Region& rRegion) const
{
    // An empty region clips everything away, unlike a null region, which means no limit and which
    // the callers sort out before coming here.
    if (rRegion.IsEmpty())
        return clipFromRect(Rectangle());
    if (rRegion.IsRectangle())
        return clipFromRect(rRegion.GetBoundRect());
    ClipItem aItem;
    const PolyPolygon aPolyPoly = rRegion.GetPolyPolygon();
    for (sal_uInt16 i = 0; i < aPolyPoly.Count(); ++i)
    {
        // The outline runs through pixel centres, hence the added half. All polygons of the region
        // go into one item, where the even-odd rule turns inner ones into holes.
        std::vector<std::pair<double, double>> aPts;
        for (sal_uInt16 j = 0; j < aPolyPoly[i].GetSize(); ++j)
            aPts.emplace_back(toPixel(aPolyPoly[i][j]).X() + 0.5,
                              toPixel(aPolyPoly[i][j]).Y() + 0.5);
        aItem.aPolys.push_back(std::move(aPts));
    }
    return aItem;
}

void CairoRenderer::applyClip()
{
    // Every drawing starts here after saving the context: its edges follow the content's
    // antialiasing too (the saved context's setting comes back when it ends).
    if (mbAntialias)
        cairo_set_antialias(mpCairo, CAIRO_ANTIALIAS_GRAY);
    // A caller's path (a shape about to be filled) must not join the clip's: with the base
    // rectangle under the nonzero rule, an outline turning the other way would cut itself out.
    cairo_new_path(mpCairo);
    cairo_reset_clip(mpCairo);
    // cairo_reset_clip has just opened the whole surface, so on a borrowed one the caller's limit
    // must be put back before anything else.
    if (!mbOwnSurface)
    {
        cairo_rectangle(mpCairo, maBaseClip.Left(), maBaseClip.Top(), maBaseClip.GetWidth(),
                        maBaseClip.GetHeight());
        cairo_clip(mpCairo);
    }
    // The items are ignored while bClip is false, whatever the list holds.
    if (!maState.bClip)
        return;
    // cairo_clip intersects with the clip already in force, so each item narrows the result of
    // those before it, while the polygons within one item are combined by the even-odd rule.
    for (const ClipItem& rItem : maState.aClip)
    {
        cairo_new_path(mpCairo);
        for (const auto& rPoly : rItem.aPolys)
        {
            if (rPoly.empty())
                continue;
            cairo_move_to(mpCairo, rPoly[0].first, rPoly[0].second);
            for (size_t i = 1; i < rPoly.size(); ++i)
                cairo_line_to(mpCairo, rPoly[i].first, rPoly[i].second);
            cairo_close_path(mpCairo);
        }
        cairo_set_fill_rule(mpCairo, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_clip(mpCairo);
    }
}

// Opens one painting step, and each call needs an end, which undoes the clip, operator, colour and
// antialiasing set here. The current path is not part of what cairo saves and is cleared here, so
// callers build or append their path after this call. Overlapping outlines leave holes because of
// the even-odd rule.
void CairoRenderer::begin(const Color& rColor, double fAlpha)
{
    cairo_save(mpCairo);
    applyClip();
    cairo_new_path(mpCairo);
    cairo_set_fill_rule(mpCairo, CAIRO_FILL_RULE_EVEN_ODD);
    Color aColor = rColor;
    switch (maState.eRop)
    {
    case ROP_XOR:
    case ROP_INVERT:
        // The difference operator leaves the distance between source and destination in each
        // channel. White therefore inverts: over a value of 200 it leaves 255 - 200 = 55. ROP_XOR
        // uses the same operator with the colour that was asked for.
        cairo_set_operator(mpCairo, CAIRO_OPERATOR_DIFFERENCE);
        if (maState.eRop == ROP_INVERT)
            aColor = Color(COL_WHITE);
        break;
    case ROP_0:
        // ROP_0 and ROP_1 need no special operator: painting black or white outright gives
        // channels with all bits clear or all bits set, whatever the drawing colour is.
        aColor = Color(COL_BLACK);
        break;
    case ROP_1:
        aColor = Color(COL_WHITE);
        break;
    default:
        break;
    }
    cairo_set_source_rgba(mpCairo, aColor.GetRed() / 255.0, aColor.GetGreen() / 255.0,
                          aColor.GetBlue() / 255.0, fAlpha);
}

void CairoRenderer::end()
{
    cairo_restore(mpCairo);
}

// ---- geometry ----------------------------------------------------------------------------

void CairoRenderer::pathPolygon(const Polygon& rPoly, bool bClose, double fShift)
{
    // Adds to the current path without starting a new one, so several polygons can share a path
    // and cut holes in each other. Callers pass an fShift of 0.5 to run the outline through pixel
    // centres.
    const sal_uInt16 n = rPoly.GetSize();
    if (n == 0)
        return;
    sal_uInt16 i = 0;
    // Smooth edges take the exact place, but the ends of a horizontal or vertical segment stay
    // on their pixel row or column, as hard edges do: a straight hairline between two rows
    // would show as two pale ones.
    auto pt = [&](sal_uInt16 k)
    {
        const Point& rPt = rPoly[k];
        const Point p = toPixel(rPt);
        if (!mbAntialias)
            return std::make_pair(p.X() + fShift, p.Y() + fShift);
        // Neighbours wrap round, so point 0 follows the last one. They are compared in logical
        // units, where equality is exact. On a vertical edge a point at 10.3, 20.7 keeps its y of
        // 20.7 but takes the rounded column 10.
        const Point& rPrev = rPoly[k ? k - 1 : n - 1];
        const Point& rNext = rPoly[k + 1 < n ? k + 1 : 0];
        const bool bOnColumn = rPrev.X() == rPt.X() || rNext.X() == rPt.X();
        const bool bOnRow = rPrev.Y() == rPt.Y() || rNext.Y() == rPt.Y();
        return std::make_pair((bOnColumn ? p.X() : pxX(rPt.X())) + fShift,
                              (bOnRow ? p.Y() : pxY(rPt.Y())) + fShift);
    };
    auto p0 = pt(0);
    cairo_move_to(mpCairo, p0.first, p0.second);
    for (i = 1; i < n; ++i)
    {
        // A curve is two control points and an end point. In a closed polygon the end may be the
        // first point: with four points and controls at 2 and 3, i + 2 = 4 is below 5, so the
        // curve ends at p0. A control point without a partner or an end becomes an ordinary
        // corner.
        if (rPoly.IsControl(i) && i + 2 < n + (bClose ? 1 : 0) && i + 1 < n &&
            rPoly.IsControl(i + 1))
        {
            auto c1 = pt(i), c2 = pt(static_cast<sal_uInt16>(i + 1));
            auto e = i + 2 < n ? pt(static_cast<sal_uInt16>(i + 2)) : p0;
            cairo_curve_to(mpCairo, c1.first, c1.second, c2.first, c2.second, e.first, e.second);
            // Leaves i on the curve's end point; the loop's increment then moves on to the point
            // after it.
            i = static_cast<sal_uInt16>(i + 2);
            continue;
        }
        auto p = pt(i);
        cairo_line_to(mpCairo, p.first, p.second);
    }
    if (bClose)
        cairo_close_path(mpCairo);
}

void CairoRenderer::pathRect(const Rectangle& r)
{
    // Takes pixels. GetWidth counts both edge columns, 10 for columns 10 to 19, so the path
    // encloses exactly those pixels.
    cairo_rectangle(mpCairo, r.Left(), r.Top(), r.GetWidth(), r.GetHeight());
}

// begin clears the current path, so the path is copied first and appended again for each step. The
// two steps are separate because each has its own colour and passes through the clip and raster
// operation by itself. The transform must be the same here as when the path was built, and the
// path is empty afterwards.
void CairoRenderer::fillAndStroke(bool bFill, bool bStroke)
{
    // The path is already set; fill with the fill colour, then outline with the line colour.
    cairo_path_t* pPath = cairo_copy_path(mpCairo);
    // The fill comes first so that the outline lies on top of its edge.
    if (bFill && maState.bFillColor)
    {
        begin(maState.aFillColor);
        cairo_append_path(mpCairo, pPath);
        cairo_fill(mpCairo);
        end();
    }
    if (bStroke && maState.bLineColor)
    {
        begin(maState.aLineColor);
        cairo_append_path(mpCairo, pPath);
        cairo_set_line_width(mpCairo, 1.0);
        cairo_set_line_cap(mpCairo, CAIRO_LINE_CAP_SQUARE);
        cairo_stroke(mpCairo);
        end();
    }
    cairo_path_destroy(pPath);
    cairo_new_path(mpCairo);
}

// Covers one device pixel at any scale. The colour comes from the caller and the state's line
// colour plays no part, while drawPoint paints only when a line colour is in use.
void CairoRenderer::drawPixel(const Point& rPt, const Color& rColor)
{
    const Point p = toPixel(rPt);
    begin(rColor);
    cairo_rectangle(mpCairo, p.X(), p.Y(), 1, 1);
    cairo_fill(mpCairo);
    end();
}

void CairoRenderer::drawPoint(const Point& rPt)
{
    if (maState.bLineColor)
        drawPixel(rPt, maState.aLineColor);
}

void CairoRenderer::drawLine(const Point& a, const Point& b, long nWidth)
{
    if (!maState.bLineColor)
        return;
    const Point pa = toPixel(a), pb = toPixel(b);
    // The logical width is measured along the horizontal scale and is at least one pixel. A width
    // of 0 means a hairline, one pixel at any scale.
    const double fWidth = nWidth > 0 ? std::max(1.0, std::fabs(lenX(nWidth))) : 1.0;
    begin(maState.aLineColor);
    cairo_move_to(mpCairo, pa.X() + 0.5, pa.Y() + 0.5);
    cairo_line_to(mpCairo, pb.X() + 0.5, pb.Y() + 0.5);
    cairo_set_line_width(mpCairo, fWidth);
    // A hairline from pixel 3 to pixel 7 runs from 3.5 to 7.5; square caps stretch it from 3 to 8,
    // so both end pixels are covered. A wide line ends flat at its points.
    cairo_set_line_cap(mpCairo, nWidth > 0 ? CAIRO_LINE_CAP_BUTT : CAIRO_LINE_CAP_SQUARE);
    cairo_stroke(mpCairo);
    end();
}

void CairoRenderer::drawRect(const Rectangle& rRect)
{
    if (rRect.IsEmpty())
        return;
    const Rectangle r = toPixel(rRect);
    if (maState.bFillColor)
    {
        begin(maState.aFillColor);
        pathRect(r);
        cairo_fill(mpCairo);
        end();
    }
    if (maState.bLineColor)
    {
        // The outline covers the outermost pixels of the inclusive rectangle.
        begin(maState.aLineColor);
        // For columns 10 to 19 the path runs from 10.5 to 19.5, and the one-pixel stroke fills
        // columns 10 and 19 without spilling over.
        cairo_rectangle(mpCairo, r.Left() + 0.5, r.Top() + 0.5, r.GetWidth() - 1,
                        r.GetHeight() - 1);
        cairo_set_line_width(mpCairo, 1.0);
        cairo_set_line_join(mpCairo, CAIRO_LINE_JOIN_MITER);
        // A rectangle one pixel wide or high would leave a path without extent in that direction.
        // Filling it with the line colour covers the pixels that the outline should.
        if (r.GetWidth() == 1 || r.GetHeight() == 1)
        {
            cairo_new_path(mpCairo);
            pathRect(r);
            cairo_fill(mpCairo);
        }
        else
            cairo_stroke(mpCairo);
        end();
    }
}

void CairoRenderer::drawRoundRect(const Rectangle& rRect, long nH, long nV)
{
    if (rRect.IsEmpty())
        return;
    const Rectangle r = toPixel(rRect);
    // The radii are limited to half the rectangle: a radius of 30 on a width of 40 becomes 20. A
    // radius of 0 in either direction gives plain corners.
    const double rx = std::min(std::fabs(lenX(nH)), r.GetWidth() / 2.0);
    const double ry = std::min(std::fabs(lenY(nV)), r.GetHeight() / 2.0);
    const double l = r.Left() + 0.5, t = r.Top() + 0.5, w = r.GetWidth() - 1.0,
                 h = r.GetHeight() - 1.0;
    cairo_new_path(mpCairo);
    if (rx <= 0 || ry <= 0)
        cairo_rectangle(mpCairo, l, t, w, h);
    else
    {
        cairo_save(mpCairo);
        cairo_new_sub_path(mpCairo);
        // A unit quarter circle stretched to rx by ry makes an elliptic corner. Points are fixed
        // in device space when they are added, so restoring the transform does not move them, and
        // cairo joins each arc to the one before with a straight side.
        auto corner = [&](double cx, double cy, double a1, double a2)
        {
            cairo_save(mpCairo);
            cairo_translate(mpCairo, cx, cy);
            cairo_scale(mpCairo, rx, ry);
            cairo_arc(mpCairo, 0, 0, 1, a1, a2);
            cairo_restore(mpCairo);
        };
        // Angles grow clockwise because y points down, so the corners follow from top right by
        // bottom right and bottom left to top left.
        corner(l + w - rx, t + ry, -PI / 2, 0);
        corner(l + w - rx, t + h - ry, 0, PI / 2);
        corner(l + rx, t + h - ry, PI / 2, PI);
        corner(l + rx, t + ry, PI, 3 * PI / 2);
        cairo_close_path(mpCairo);
        cairo_restore(mpCairo);
    }
    fillAndStroke(true, true);
}

void CairoRenderer::drawEllipse(const Rectangle& rRect)
{
    if (rRect.IsEmpty())
        return;
    const Rectangle r = toPixel(rRect);
    const double cx = r.Left() + r.GetWidth() / 2.0, cy = r.Top() + r.GetHeight() / 2.0;
    // The radii are half a pixel short so that the stroke stays inside: a width of 10 gives 4.5,
    // and the stroke reaches out to 5. The lower limit of 0.5 keeps cairo_scale from being given
    // 0, which would put the context into an error state.
    const double rx = std::max(0.5, r.GetWidth() / 2.0 - 0.5),
                 ry = std::max(0.5, r.GetHeight() / 2.0 - 0.5);
    cairo_new_path(mpCairo);
    cairo_save(mpCairo);
    cairo_translate(mpCairo, cx, cy);
    cairo_scale(mpCairo, rx, ry);
    cairo_arc(mpCairo, 0, 0, 1, 0, 2 * PI);
    // The transform is undone before stroking. Otherwise the pen would be stretched with the
    // ellipse and the line would not be one pixel wide.
    cairo_restore(mpCairo);
    cairo_close_path(mpCairo);
    fillAndStroke(true, true);
}

// Drawn counter-clockwise from start to end.
void CairoRenderer::drawArcLike(const Rectangle& rRect, const Point& rStart, const Point& rEnd,
                                ArcShape eShape)
{
    if (rRect.IsEmpty())
        return;
    const Rectangle r = toPixel(rRect);
    const double cx = r.Left() + r.GetWidth() / 2.0, cy = r.Top() + r.GetHeight() / 2.0;
    const double rx = std::max(0.5, r.GetWidth() / 2.0 - 0.5),
                 ry = std::max(0.5, r.GetHeight() / 2.0 - 0.5);
    const Point s = toPixel(rStart), e = toPixel(rEnd);
    // Angles on the unit circle of the ellipse, y downwards.
    const double a1 = std::atan2((s.Y() + 0.5 - cy) / ry, (s.X() + 0.5 - cx) / rx);
    double a2 = std::atan2((e.Y() + 0.5 - cy) / ry, (e.X() + 0.5 - cx) / rx);
    // cairo_arc_negative runs towards smaller angles, counter-clockwise on screen, so a2 must lie
    // below a1. From the right (0) to the top (-PI / 2) is a quarter turn as it stands; from the
    // top to the right, 0 becomes -2 * PI and three quarters are drawn. Equal points give the
    // whole ellipse.
    if (a2 >= a1)
        a2 -= 2 * PI;
    cairo_new_path(mpCairo);
    cairo_save(mpCairo);
    cairo_translate(mpCairo, cx, cy);
    cairo_scale(mpCairo, rx, ry);
    // Starting at the centre makes cairo add a line from there to the arc's start, and closing the
    // path adds the second radius. A chord has no such start, so closing it joins the arc's two
    // ends.
    if (eShape == ArcShape::Pie)
        cairo_move_to(mpCairo, 0, 0);
    cairo_arc_negative(mpCairo, 0, 0, 1, a1, a2);
    const bool bClosed = eShape != ArcShape::Arc;
    if (bClosed)
        cairo_close_path(mpCairo);
    cairo_restore(mpCairo);
    // An open arc is outlined but not filled.
    fillAndStroke(bClosed, true);
}

void CairoRenderer::drawPolyLine(const Polygon& rPoly, long nWidth)
{
    if (!maState.bLineColor || rPoly.GetSize() == 0)
        return;
    begin(maState.aLineColor);
    // The path stays open, so the last point is not joined to the first. Control points still make
    // curves.
    pathPolygon(rPoly, false, 0.5);
    cairo_set_line_width(mpCairo, nWidth > 0 ? std::max(1.0, std::fabs(lenX(nWidth))) : 1.0);
    cairo_set_line_cap(mpCairo, nWidth > 0 ? CAIRO_LINE_CAP_BUTT : CAIRO_LINE_CAP_SQUARE);
    cairo_set_line_join(mpCairo, CAIRO_LINE_JOIN_MITER);
    cairo_stroke(mpCairo);
    end();
}

void CairoRenderer::drawPolyPolygon(const PolyPolygon& rPolyPoly)
{
    cairo_new_path(mpCairo);
    // All polygons go into one path, so that the even-odd rule can leave an inner polygon as a
    // hole. Drawn one by one, they would cover each other.
    for (sal_uInt16 i = 0; i < rPolyPoly.Count(); ++i)
        pathPolygon(rPolyPoly[i], true, 0.5);
    // Filling the outline path through pixel centres and stroking it covers the inclusive area.
    fillAndStroke(true, true);
}

// ---- text --------------------------------------------------------------------------------

// Glyph by glyph at the advances (given ones, or the font's, stretched to nStretch when it is
// set), over the text fill colour's background when there is one; aligned as the font says.
void CairoRenderer::drawText(const Point& rPt, const rtl::OUString& rStr, sal_Int32 nIndex,
                             sal_Int32 nLen, const std::vector<sal_Int32>* pDX, long nStretch)
{
    // Rejects a range that does not lie within the string before any pointer into it is formed.
    if (nIndex < 0 || nLen <= 0 || nIndex + nLen > rStr.getLength())
        return;
    const Font& rFont = maState.aFont;
    long nHeight = rFont.GetHeight();
    // A font without a height gets 12 points, 16 pixels at 96 to the inch, turned back into
    // logical units. For twips at that resolution lenY(1) is 1 / 15, so the height becomes 240.
    // The limit of 1e-9 avoids a division by zero when the scale is 0.
    if (nHeight == 0)
        nHeight = roundHalfAway(12.0 / 72.0 * 96.0 / std::max(1e-9, std::fabs(lenY(1))));
    const auto pInst = FontInstance::Get(rFont, nHeight, rFont.GetWidth(), false);
    const sal_Unicode* pStr = rStr.getStr() + nIndex;
    // The text is measured only where no advances came with it or it is stretched.
    const bool bGivenDX = pDX && pDX->size() >= static_cast<size_t>(nLen);
    // Entry i is the position after character i, in logical units from the start of the text, so
    // the last entry is the width of the whole text.
    std::vector<sal_Int32> aDX(static_cast<size_t>(nLen));
    const long nNatural =
        bGivenDX && nStretch <= 0 ? 0 : pInst->GetTextArray(pStr, nLen, aDX.data());
    // Given advances replace the measured ones. If the text was measured as well, that was for
    // nNatural, which the stretch factor needs.
    if (bGivenDX)
        aDX.assign(pDX->begin(), pDX->begin() + nLen);
    double fStretch = 1.0;
    // A natural width of 160 stretched to 200 gives 1.25. The factor widens the glyphs through
    // fEmX and moves their positions by the same amount.
    if (nStretch > 0 && nNatural > 0)
        fStretch = static_cast<double>(nStretch) / nNatural;

    // A turned font turns the line: the baseline's offset and the advances go along it.
    const double fTurn = rFont.GetOrientation() * PI / 1800.0;
    const double fSin = std::sin(fTurn), fCos = std::cos(fTurn);
    // nDown is the way from the given point to the baseline: the ascent downwards when the point
    // is the text's top, the descent upwards when it is the bottom, and 0 when it is on the
    // baseline.
    long nDown = 0;
    if (rFont.GetAlign() == ALIGN_TOP)
        nDown = pInst->GetAscent();
    else if (rFont.GetAlign() == ALIGN_BOTTOM)
        nDown = -pInst->GetDescent();
    // The way to the baseline is measured at right angles to the line. At an orientation of 900, a
    // quarter turn, the text runs upwards and the baseline lies nDown to the right of the point.
    const long nBaseX = rPt.X() + std::lround(nDown * fSin);
    const long nBaseY = rPt.Y() + std::lround(nDown * fCos);

    const double fEmY = std::fabs(lenY(pInst->GetEmHeight()));
    const double fEmX = std::fabs(lenX(pInst->GetEmWidth())) * fStretch;
    if (fEmY <= 0 || fEmX <= 0)
        return;

    if (maState.bTextFillColor)
    {
        // The background is as wide as the asked width or the last advance, and spans ascent and
        // descent around the baseline. It is a painting step of its own, finished before the
        // glyphs so that it lies beneath them.
        const long nWidth = nStretch > 0 ? nStretch : (aDX.empty() ? 0 : aDX.back());
        Rectangle aBack(Point(rPt.X(), nBaseY - pInst->GetAscent()),
                        Size(nWidth, pInst->GetAscent() + pInst->GetDescent()));
        const Rectangle r = toPixel(aBack);
        begin(maState.aTextFillColor);
        pathRect(r);
        cairo_fill(mpCairo);
        end();
    }

    begin(maState.aTextColor);
    // Text gets grey edges whatever mbAntialias says. This must follow begin, which may leave hard
    // edges set, and end takes it back together with the font settings.
    cairo_set_antialias(mpCairo, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_t* pOptions = cairo_font_options_create();
    // With hinting off for shapes and metrics, glyphs are not fitted to the pixel grid. They keep
    // the same proportions at each scale and stay in step with the advances.
    cairo_font_options_set_hint_style(pOptions, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(pOptions, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(pOptions, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(mpCairo, pOptions);
    cairo_font_options_destroy(pOptions);
    cairo_matrix_t aMatrix;
    // A face without the asked slant is slanted as it is measured: by a fifth of the height.
    const double fSlant = pInst->IsFakeItalic() ? -0.2 * fEmY : 0.0;
    // The matrix takes glyphs from a unit em to pixels. The tops of glyphs have negative y, so a
    // negative slant moves them to the right: with an em 20 pixels high the slant is -4, and a
    // point at the top of the em moves 4 pixels.
    cairo_matrix_init(&aMatrix, fEmX, 0, fSlant, fEmY, 0, 0);
    if (rFont.GetOrientation() != 0)
    {
        cairo_matrix_t aTurn;
        // cairo turns clockwise for a positive angle because y points down, while the orientation
        // counts counter-clockwise, hence the minus. The turn is multiplied in last, so that the
        // glyph is turned after it has been sized and slanted.
        cairo_matrix_init_rotate(&aTurn, -rFont.GetOrientation() * PI / 1800.0);
        cairo_matrix_multiply(&aMatrix, &aMatrix, &aTurn);
    }

    // The glyphs go to cairo in runs of one face: looking the face up and drawing each glyph
    // alone cost more than the glyphs themselves in a page of text.
    std::shared_ptr<const FontFace> pKeep;
    std::shared_ptr<const FontFace> pRunKeep; // keeps the run's face alive while it is compared
    const FontFace* pRunFace = nullptr;
    CairoFace aRunFace;
    std::vector<cairo_glyph_t> aGlyphs;
    aGlyphs.reserve(static_cast<size_t>(nLen));
    // Shows the collected glyphs with the face set in the context at that moment. It must
    // therefore run before the face is changed and once more after the loop, or the last run would
    // be lost.
    const auto showRun = [&]
    {
        if (!aGlyphs.empty())
            cairo_show_glyphs(mpCairo, aGlyphs.data(), static_cast<int>(aGlyphs.size()));
        aGlyphs.clear();
    };
    long nPrevX = 0;
    for (sal_Int32 i = 0; i < nLen; ++i)
    {
        const sal_Unicode c = pStr[i];
        // A character starts where the one before it ended. Both positions are updated ahead of
        // the tests below, so a character that is skipped still takes up its space in the line.
        const long nX = nPrevX;
        nPrevX = aDX[static_cast<size_t>(i)];
        // Control characters and the halves of surrogate pairs are not drawn.
        if (c < 0x20 || (c >= 0xD800 && c < 0xE000))
            continue;
        const sal_uInt32 nMapped = pInst->MapChar(c);
        const FontFace* pFace = drawableFace(*pInst, nMapped, pKeep);
        if (!pFace)
            continue;
        if (pFace != pRunFace)
        {
            showRun();
            pRunFace = pFace;
            // pKeep may be replaced at the next character. If the run's face were freed then, a
            // new face could be created at the same address and pass for the old one in the
            // comparison above.
            pRunKeep = pKeep;
            aRunFace = cairoFaceFor(*pFace);
            if (aRunFace.pCairoFace)
            {
                cairo_set_font_face(mpCairo, aRunFace.pCairoFace);
                cairo_set_font_matrix(mpCairo, &aMatrix);
            }
        }
        // A face that could not be loaded leaves a gap as wide as its characters' advances.
        if (!aRunFace.pCairoFace)
            continue;
        cairo_glyph_t aGlyph;
        // The index is looked up in the same FreeType face that the cairo face wraps. Indices
        // differ between font files, so one from another face would show a different glyph.
        aGlyph.index = FT_Get_Char_Index(aRunFace.pFace, nMapped);
        const double fAdvance = nX * fStretch;
        // The advance is rounded to whole logical units, but the pixel position is not rounded, so
        // glyphs can start between pixels. y is subtracted because a line turned counter-clockwise
        // climbs.
        aGlyph.x = pxX(nBaseX + static_cast<long>(std::lround(fAdvance * fCos)));
        aGlyph.y = pxY(nBaseY - static_cast<long>(std::lround(fAdvance * fSin)));
        aGlyphs.push_back(aGlyph);
    }
    showRun();
    end();

    // An underlined font underlines what it draws: a third of the descent below the baseline,
    // along the line as turned.
    if (rFont.GetUnderline() != UNDERLINE_NONE)
    {
        const long nWidth =
            nStretch > 0 ? nStretch : std::lround((aDX.empty() ? 0 : aDX.back()) * fStretch);
        // At least one logical unit, so that a small font's underline does not lie on the baseline
        // itself.
        const long nBelow = std::max<long>(1, pInst->GetDescent() / 3);
        const Point aStart(nBaseX + std::lround(nBelow * fSin),
                           nBaseY + std::lround(nBelow * fCos));
        drawInTextColour(aStart, Point(aStart.X() + std::lround(nWidth * fCos),
                                       aStart.Y() - std::lround(nWidth * fSin)));
    }
}

void CairoRenderer::drawTextRect(const Rectangle& rRect, const rtl::OUString& rStr,
                                 sal_uInt16 nStyle)
{
    // A device with its output switched off, given the same map mode and font, does the measuring.
    // Line breaks, widths and heights are then in the rectangle's own logical units.
    VirtualDevice aMeasure;
    aMeasure.EnableOutput(false);
    aMeasure.SetMapMode(maState.aMap);
    aMeasure.SetFont(maState.aFont);
    const std::vector<rtl::OUString> aLines = breakLines(aMeasure, rStr, rRect.GetWidth(), nStyle);
    const long nLineHeight = aMeasure.GetTextHeight();
    const long nAscent = aMeasure.GetFontMetric().GetAscent();
    const long nTotal = nLineHeight * static_cast<long>(aLines.size());
    long nY = rRect.Top();
    // Three lines of 20 in a rectangle 100 high start 40 down for the bottom and 20 down for the
    // centre. Text higher than the rectangle starts above its top. If both flags are set, the
    // bottom wins.
    if (nStyle & TEXT_DRAW_BOTTOM)
        nY = rRect.Top() + rRect.GetHeight() - nTotal;
    else if (nStyle & TEXT_DRAW_VCENTER)
        nY = rRect.Top() + (rRect.GetHeight() - nTotal) / 2;
    const bool bClip = (nStyle & TEXT_DRAW_CLIP) != 0;
    // Both the clip and the font's alignment are changed below, for drawText to read, and the
    // whole state is put back at the end.
    State aSaved = maState;
    if (bClip)
    {
        maState.bClip = true;
        maState.aClip.push_back(clipFromRect(rRect));
    }
    const FontAlign eAlign = maState.aFont.GetAlign();
    // The point passed below already lies on the baseline. With another alignment drawText would
    // shift it a second time.
    maState.aFont.SetAlign(ALIGN_BASELINE);
    for (const rtl::OUString& rLine : aLines)
    {
        const long nWidth = aMeasure.GetTextWidth(rLine);
        long nX = rRect.Left();
        // Right alignment is tested before centring, so it wins if both flags are set.
        if (nStyle & TEXT_DRAW_RIGHT)
            nX = rRect.Left() + rRect.GetWidth() - nWidth;
        else if (nStyle & TEXT_DRAW_CENTER)
            nX = rRect.Left() + (rRect.GetWidth() - nWidth) / 2;
        drawText(Point(nX, nY + nAscent), rLine, 0, rLine.getLength(), nullptr, 0);
        nY += nLineHeight;
    }
    maState.aFont.SetAlign(eAlign);
    maState = aSaved;
}

// A single line under the text in the text colour; other decorations are not drawn.
void CairoRenderer::drawTextLine(const Point& rStart, long nWidth, FontUnderline eUnderline)
{
    if (eUnderline != UNDERLINE_NONE)
        drawInTextColour(rStart, Point(rStart.X() + nWidth, rStart.Y()));
}

void CairoRenderer::drawInTextColour(const Point& a, const Point& b)
{
    // drawLine takes its colour from the state, so the text colour is lent to it for one call and
    // the former line colour, with its switch, is put back. The width of 0 makes a line one pixel
    // thick at any scale.
    State& s = maState;
    const bool bOld = s.bLineColor;
    const Color aOld = s.aLineColor;
    s.bLineColor = true;
    s.aLineColor = s.aTextColor;
    drawLine(a, b, 0);
    s.bLineColor = bOld;
    s.aLineColor = aOld;
}

// ---- bitmaps -----------------------------------------------------------------------------

namespace
{
// Releases a failed surface as well as a usable one, since cairo returns an object that must be
// destroyed in both cases.
struct SurfaceRelease
{
    void operator()(cairo_surface_t* pSurface) const { cairo_surface_destroy(pSurface); }
};
using Image = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

// A premultiplied ARGB image of the bitmap's size, each pixel from fnPixel(colour, y, x) as
// (alpha, red, green, blue); null for an empty bitmap or when the image cannot be made.
template <class PixelFn> Image makeImage(const Bitmap& rBitmap, PixelFn&& fnPixel)
{
    Bitmap aBmp(rBitmap);
    const Size aPix = aBmp.GetSizePixel();
    if (aBmp.IsEmpty() || aPix.Width() <= 0 || aPix.Height() <= 0)
        return nullptr;
    Image pImg(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(aPix.Width()),
                                          static_cast<int>(aPix.Height())));
    if (cairo_surface_status(pImg.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    // cairo asks for a flush before its pixels are touched directly and for
    // cairo_surface_mark_dirty afterwards. Without the second it may go on using what it had kept
    // of the old content.
    cairo_surface_flush(pImg.get());
    unsigned char* pData = cairo_image_surface_get_data(pImg.get());
    const int nStride = cairo_image_surface_get_stride(pImg.get());
    {
        Bitmap::ScopedReadAccess pAcc(aBmp);
        if (!pAcc)
            return nullptr;
        for (long y = 0; y < aPix.Height(); ++y)
        {
            // Rows are found by the stride, which cairo chooses and which may be more than four
            // bytes times the width.
            uint32_t* pRow = reinterpret_cast<uint32_t*>(pData + y * nStride);
            for (long x = 0; x < aPix.Width(); ++x)
            {
                const auto [a, r, g, b] = fnPixel(pAcc->GetColor(y, x), y, x);
                // cairo wants colours already multiplied by their alpha: red 200 at alpha 128 is
                // stored as 200 * 128 / 255 = 100. The pixel is written as one 32-bit number, so
                // its byte order follows the machine, as the format requires.
                pRow[x] = (a << 24) | ((r * a / 255) << 16) | ((g * a / 255) << 8) | (b * a / 255);
            }
        }
    }
    cairo_surface_mark_dirty(pImg.get());
    return pImg;
}

// makeImage unpacks this by position, so alpha must stay the first field. The 32-bit fields leave
// room for the products and for the shift by 24.
struct Argb
{
    uint32_t nAlpha, nRed, nGreen, nBlue;
};

// The bitmap's colours, with its alpha when it has one of its own size.
Image imageOf(const BitmapEx& rBmpEx)
{
    const Bitmap aBmp = rBmpEx.GetBitmap();
    const AlphaMask aAlpha = rBmpEx.IsTransparent() ? rBmpEx.GetAlpha() : AlphaMask();
    const bool bAlpha = !aAlpha.IsEmpty() && aAlpha.GetSizePixel() == aBmp.GetSizePixel();
    return makeImage(aBmp,
                     [&](const BitmapColor& c, long y, long x)
                     {
                         // The mask stores transparency, which counts the other way from cairo's
                         // alpha: 0 becomes 255 and is opaque, while 255 becomes 0.
                         const uint32_t nAlpha = bAlpha ? 255u - aAlpha.GetTransparency(y, x) : 255;
                         return Argb{nAlpha, c.GetRed(), c.GetGreen(), c.GetBlue()};
                     });
}

// A mask paints its colour where the bitmap is dark.
Image maskImageOf(const Bitmap& rMask, const Color& rColor)
{
    return makeImage(rMask,
                     [&](const BitmapColor& c, long, long)
                     {
                         // Luminance below 128 gives the full colour and anything else alpha 0, so
                         // there are no half-transparent steps and the background shows through
                         // the bright parts.
                         return Argb{c.GetLuminance() < 128 ? 255u : 0u, rColor.GetRed(),
                                     rColor.GetGreen(), rColor.GetBlue()};
                     });
}
} // namespace

// Each image pixel covers one device pixel: the map mode places the image but does not scale it. A
// null image, which makeImage returns for an empty bitmap, paints nothing.
void CairoRenderer::drawImage(cairo_surface_t* pImg, const Point& rPt)
{
    if (!pImg)
        return;
    const Size aPix(cairo_image_surface_get_width(pImg), cairo_image_surface_get_height(pImg));
    paintImage(pImg, toPixel(rPt), aPix, Point(0, 0), aPix);
}

// The size is logical here, so the whole image is stretched onto the rectangle's pixels.
void CairoRenderer::drawImage(cairo_surface_t* pImg, const Point& rPt, const Size& rSz)
{
    if (!pImg)
        return;
    const Size aPix(cairo_image_surface_get_width(pImg), cairo_image_surface_get_height(pImg));
    paintImage(pImg, toPixel(rPt), toPixel(Rectangle(rPt, rSz)).GetSize(), Point(0, 0), aPix);
}

// The destination is in logical units, but the source point and size are pixels of the image and
// do not pass through the map mode.
void CairoRenderer::drawImage(cairo_surface_t* pImg, const Point& rPt, const Size& rSz,
                              const Point& rSrcPt, const Size& rSrcSz)
{
    if (!pImg)
        return;
    paintImage(pImg, toPixel(rPt), toPixel(Rectangle(rPt, rSz)).GetSize(), rSrcPt, rSrcSz);
}

// Pixels: the source part of the image stretched onto the destination, nearest neighbour.
void CairoRenderer::paintImage(cairo_surface_t* pImg, const Point& rDst, const Size& rDstSize,
                               const Point& rSrc, const Size& rSrcSize)
{
    // A destination size of 0 would make a scale that cannot be inverted, and the source size is a
    // divisor below, so both cases end here.
    if (rDstSize.Width() == 0 || rDstSize.Height() == 0 || rSrcSize.Width() <= 0 ||
        rSrcSize.Height() <= 0)
        return;
    cairo_save(mpCairo);
    applyClip();
    // The whole image is the source below, so the parts outside the wanted section have to be cut
    // off by this rectangle.
    cairo_rectangle(mpCairo, rDst.X(), rDst.Y(), rDstSize.Width(), rDstSize.Height());
    cairo_clip(mpCairo);
    cairo_translate(mpCairo, rDst.X(), rDst.Y());
    // Ten image pixels from x = 5, drawn 30 wide at 100, give a scale of 3. The image is moved by
    // -5 before scaling, so its pixel 5 lands at 100 and its pixel 15 at 130, where the clip ends.
    cairo_scale(mpCairo, static_cast<double>(rDstSize.Width()) / rSrcSize.Width(),
                static_cast<double>(rDstSize.Height()) / rSrcSize.Height());
    cairo_set_source_surface(mpCairo, pImg, -rSrc.X(), -rSrc.Y());
    // The filter belongs to the pattern that cairo_set_source_surface has just created, so it can
    // be set only after that call.
    cairo_pattern_set_filter(cairo_get_source(mpCairo), CAIRO_FILTER_NEAREST);
    cairo_paint(mpCairo);
    cairo_restore(mpCairo);
}

// ---- fills -------------------------------------------------------------------------------

namespace
{
// A gradient's colours along its run: offsets from 0 to 1 with a colour (red, green, blue,
// alpha) each; two stops at one offset make a hard edge.
struct RampStop
{
    // The stops are stored in ascending order of offset, and rampAt depends on that order.
    double fAt;
    double c[4];
};
using Ramp = std::vector<RampStop>;

void mixInto(const double* a, const double* b, double f, double* pOut)
{
    for (int i = 0; i < 4; ++i)
        pOut[i] = a[i] + (b[i] - a[i]) * f;
}

// From one colour to another between two offsets: smooth, or in nSteps bands of even colour
// from the first colour to the second.
void addRun(Ramp& rRamp, double f0, double f1, const double* a, const double* b, int nSteps)
{
    // Without steps two stops are enough, as the colours between them are blended.
    if (nSteps <= 0)
    {
        rRamp.push_back({f0, {a[0], a[1], a[2], a[3]}});
        rRamp.push_back({f1, {b[0], b[1], b[2], b[3]}});
        return;
    }
    for (int k = 0; k < nSteps; ++k)
    {
        RampStop aStop{};
        // Three steps from 0 to 1 give bands ending at 1/3, 2/3 and 1, in the first colour, the
        // half-way mix and the second colour. Each band has the same colour at both ends, so the
        // next starts with a hard edge. A single band takes the first colour, which also avoids
        // dividing by nSteps - 1 = 0.
        mixInto(a, b, nSteps == 1 ? 0.0 : double(k) / (nSteps - 1), aStop.c);
        aStop.fAt = f0 + (f1 - f0) * k / nSteps;
        rRamp.push_back(aStop);
        aStop.fAt = f0 + (f1 - f0) * (k + 1) / nSteps;
        rRamp.push_back(aStop);
    }
}

// The colour at an offset between the stops.
void rampAt(const Ramp& rRamp, double f, double* pOut)
{
    // The ramp must hold at least one stop.
    const RampStop* pPrev = &rRamp.front();
    for (const RampStop& r : rRamp)
    {
        if (r.fAt >= f)
        {
            const double fSpan = r.fAt - pPrev->fAt;
            // With no distance between the two stops the later one's colour is taken as it is.
            // That also covers an offset at or before the first stop, where both are the same
            // stop.
            mixInto(pPrev->c, r.c, fSpan > 0 ? (f - pPrev->fAt) / fSpan : 1.0, pOut);
            return;
        }
        pPrev = &r;
    }
    // Past the last stop its colour goes on.
    std::copy(pPrev->c, pPrev->c + 4, pOut);
}

// Linear runs from the start colour to the end colour across the angle, axial from the start
// at both sides to the end in the middle; the others from the start colour outside to the end
// colour in the centre. The border is start colour, the steps share what is left.
Ramp rampOf(const Gradient& rGradient)
{
    // Colours with their intensities.
    auto colour = [](const Color& c, sal_uInt16 nIntensity, double* p)
    {
        // The intensity is a percentage: red 200 at 50 becomes 200 * 50 / 100 / 255, about 0.39.
        // cairo expects channels from 0 to 1.
        p[0] = c.GetRed() * nIntensity / 100.0 / 255.0;
        p[1] = c.GetGreen() * nIntensity / 100.0 / 255.0;
        p[2] = c.GetBlue() * nIntensity / 100.0 / 255.0;
        p[3] = 1.0;
    };
    double s[4], e[4];
    colour(rGradient.GetStartColor(), rGradient.GetStartIntensity(), s);
    colour(rGradient.GetEndColor(), rGradient.GetEndIntensity(), e);
    // A border above 100 percent is cut to 100, so that no run ends before it starts.
    const double fBorder = std::min(rGradient.GetBorder(), sal_uInt16(100)) / 100.0;
    // More bands than a gradient could show on any screen only cost time.
    const int nSteps = std::min<int>(rGradient.GetSteps(), 256);
    Ramp aRamp;
    switch (rGradient.GetStyle())
    {
    case GRADIENT_LINEAR:
        // A border of 20 percent holds the start colour from 0 to 0.2, and the run fills the rest
        // up to 1.
        aRamp.push_back({0, {s[0], s[1], s[2], s[3]}});
        addRun(aRamp, fBorder, 1, s, e, nSteps);
        break;
    case GRADIENT_AXIAL:
        aRamp.push_back({0, {s[0], s[1], s[2], s[3]}});
        // The border is split between both sides: at 20 percent the runs go from 0.1 to 0.5 and
        // from 0.5 to 0.9. The steps are shared as well, 5 becoming 3 for each half, while 0 stays
        // 0 and the halves stay smooth.
        addRun(aRamp, fBorder / 2, 0.5, s, e, (nSteps + 1) / 2);
        addRun(aRamp, 0.5, 1 - fBorder / 2, e, s, (nSteps + 1) / 2);
        aRamp.push_back({1, {s[0], s[1], s[2], s[3]}});
        break;
    default:
        // Offset 0 is the centre here, so the run goes from the end colour outwards to the start
        // colour, and the border lies at the outer rim.
        addRun(aRamp, 0, 1 - fBorder, e, s, nSteps);
        aRamp.push_back({1, {s[0], s[1], s[2], s[3]}});
        break;
    }
    return aRamp;
}
} // namespace

// The gradient's colours over the bound rectangle in pixels.
cairo_pattern_t* CairoRenderer::gradientPattern(const Rectangle& r, const Gradient& rGradient) const
{
    // The caller owns the returned pattern and has to destroy it.
    const Ramp aRamp = rampOf(rGradient);
    const double a = rGradient.GetAngle() * PI / 1800.0;
    const double mx = r.Left() + r.GetWidth() / 2.0, my = r.Top() + r.GetHeight() / 2.0;
    const double cx = r.Left() + r.GetWidth() * rGradient.GetOfsX() / 100.0;
    const double cy = r.Top() + r.GetHeight() * rGradient.GetOfsY() / 100.0;
    cairo_pattern_t* pPattern = nullptr;
    switch (rGradient.GetStyle())
    {
    case GRADIENT_LINEAR:
    case GRADIENT_AXIAL:
    {
        // The angle turns the gradient counter-clockwise (tenths of a degree); 0 runs top to
        // bottom.
        const double dx = std::sin(a), dy = std::cos(a);
        // Half of the rectangle's extent along the gradient's direction, so that the first and
        // last colours fall on its outermost edges or corners. At angle 0 this is half the height.
        // At 450 on a square of 100 it is 70.7, half the diagonal.
        const double half = (std::fabs(dx) * r.GetWidth() + std::fabs(dy) * r.GetHeight()) / 2.0;
        pPattern = cairo_pattern_create_linear(mx - dx * half, my - dy * half, mx + dx * half,
                                               my + dy * half);
        break;
    }
    case GRADIENT_ELLIPTICAL:
    {
        // A circle of radius 1 in the pattern's space, stretched to pass through the corners
        // and turned by the angle.
        pPattern = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
        cairo_matrix_t aMatrix;
        // A pattern matrix leads from device space to the pattern, so a point is moved to the
        // centre first, then turned, then shrunk. On a centred 100 by 100 rectangle the corner 50,
        // 50 becomes about 0.707, 0.707, which has radius 1. The limit of 1.0 keeps the divisor
        // away from 0.
        cairo_matrix_init_scale(&aMatrix, 1.0 / std::max(1.0, r.GetWidth() * M_SQRT1_2),
                                1.0 / std::max(1.0, r.GetHeight() * M_SQRT1_2));
        cairo_matrix_rotate(&aMatrix, a);
        cairo_matrix_translate(&aMatrix, -cx, -cy);
        cairo_pattern_set_matrix(pPattern, &aMatrix);
        break;
    }
    default:
        // The radius is half the diagonal, 25 for 30 by 40, so a centred gradient ends at the
        // corners. Points farther out, as with a moved centre, keep the last colour, since cairo
        // pads gradients by default.
        pPattern = cairo_pattern_create_radial(cx, cy, 0, cx, cy,
                                               std::hypot(r.GetWidth(), r.GetHeight()) / 2.0);
        break;
    }
    for (const RampStop& rStop : aRamp)
        cairo_pattern_add_color_stop_rgba(pPattern, rStop.fAt, rStop.c[0], rStop.c[1], rStop.c[2],
                                          rStop.c[3]);
    return pPattern;
}

// Square and rectangular gradients as nested rectangles about the centre, turned by the angle,
// from the outside in: a band a pixel or two wide each.
void CairoRenderer::fillBands(const Rectangle& r, const Gradient& rGradient)
{
    const Ramp aRamp = rampOf(rGradient);
    const double a = rGradient.GetAngle() * PI / 1800.0;
    const double cx = r.Left() + r.GetWidth() * rGradient.GetOfsX() / 100.0;
    const double cy = r.Top() + r.GetHeight() * rGradient.GetOfsY() / 100.0;
    // Half the sides, grown to cover the rectangle from the centre however it is turned.
    const double fReachX = std::max(cx - r.Left(), r.Right() + 1 - cx);
    const double fReachY = std::max(cy - r.Top(), r.Bottom() + 1 - cy);
    // The reach is projected onto the turned axes. At angle 0 hw is fReachX and hh is fReachY, and
    // at a quarter turn they change places.
    double hw = std::fabs(fReachX * std::cos(a)) + std::fabs(fReachY * std::sin(a));
    double hh = std::fabs(fReachX * std::sin(a)) + std::fabs(fReachY * std::cos(a));
    // A square takes the longer half for both sides, so its bands are equally wide all round.
    if (rGradient.GetStyle() == GRADIENT_SQUARE)
        hw = hh = std::max(hw, hh);
    // One band for each 1.5 pixels of the longer half side: 150 pixels give 100 bands. The limits
    // keep two bands at least and bound the work for a large area.
    const int nBands = std::clamp(int(std::max(hw, hh) / 1.5), 2, 512);
    for (int k = 0; k < nBands; ++k)
    {
        const double f = 1.0 - double(k) / nBands;
        double c[4];
        // Takes the colour at the middle of the band: with four bands the outermost reads the ramp
        // at 0.875 and the innermost at 0.125. Each band is a whole rectangle that covers the
        // inside of the one before, so the order must stay from the outside in.
        rampAt(aRamp, f - 0.5 / nBands, c);
        cairo_set_source_rgba(mpCairo, c[0], c[1], c[2], c[3]);
        cairo_save(mpCairo);
        cairo_translate(mpCairo, cx, cy);
        cairo_rotate(mpCairo, -a);
        if (k == 0)
        {
            // Beyond the outermost band: the start colour.
            cairo_restore(mpCairo);
            cairo_paint(mpCairo);
            continue;
        }
        cairo_rectangle(mpCairo, -hw * f, -hh * f, 2 * hw * f, 2 * hh * f);
        // The rectangle keeps its turned place in the path after this. The transform must be
        // undone for each band, or the turns would add up.
        cairo_restore(mpCairo);
        cairo_fill(mpCairo);
    }
}

// Fills the area (or the rectangle when it is empty) with the gradient over the bound rectangle.
void CairoRenderer::drawGradient(const PolyPolygon& rArea, const Rectangle& rBound,
                                 const Gradient& rGradient)
{
    if (rBound.IsEmpty())
        return;
    const Rectangle r = toPixel(rBound);
    cairo_save(mpCairo);
    applyClip();
    const GradientStyle eStyle = rGradient.GetStyle();
    if (eStyle == GRADIENT_SQUARE || eStyle == GRADIENT_RECT)
    {
        // The nested rectangles reach beyond the area to be filled. They are drawn into a group,
        // which then becomes the source, so the fill below shows them through the area's own
        // shape.
        cairo_push_group(mpCairo);
        fillBands(r, rGradient);
        cairo_pop_group_to_source(mpCairo);
    }
    else
    {
        cairo_pattern_t* pPattern = gradientPattern(r, rGradient);
        cairo_set_source(mpCairo, pPattern);
        // The context now holds its own reference to the pattern, so this one can be given up
        // before painting.
        cairo_pattern_destroy(pPattern);
    }
    cairo_new_path(mpCairo);
    cairo_set_fill_rule(mpCairo, CAIRO_FILL_RULE_EVEN_ODD);
    if (rArea.Count())
    {
        // Filled and stroked through the pixel centres, the area covers its edges as a
        // polygon's fill does.
        for (sal_uInt16 i = 0; i < rArea.Count(); ++i)
            pathPolygon(rArea[i], true, 0.5);
        // The path is preserved for the stroke, which uses the same source and adds the outer half
        // pixel along the edge.
        cairo_fill_preserve(mpCairo);
        cairo_set_line_width(mpCairo, 1.0);
        cairo_stroke(mpCairo);
    }
    else
    {
        pathRect(r);
        cairo_fill(mpCairo);
    }
    cairo_restore(mpCairo);
}

namespace
{
// Directions of a hatch's lines: the angle, then at right angles to it, then diagonally.
int directionsOf(HatchStyle eStyle)
{
    switch (eStyle)
    {
    case HATCH_SINGLE:
        return 1;
    case HATCH_DOUBLE:
        return 2;
    case HATCH_TRIPLE:
        break;
    }
    return 3;
}
} // namespace

void CairoRenderer::drawHatch(const PolyPolygon& rArea, const Hatch& rHatch)
{
    const Rectangle aBound = toPixel(rArea.GetBoundRect());
    if (aBound.IsEmpty())
        return;
    const Color& rColor = rHatch.GetColor();
    // The lines stay at least two pixels apart. Closer ones would run together, and a distance of
    // 0 would keep the loop over d from ending.
    const double fDist = std::max(2.0, std::fabs(lenX(rHatch.GetDistance())));
    cairo_save(mpCairo);
    applyClip();
    cairo_new_path(mpCairo);
    for (sal_uInt16 i = 0; i < rArea.Count(); ++i)
        pathPolygon(rArea[i], true, 0.5);
    cairo_set_fill_rule(mpCairo, CAIRO_FILL_RULE_EVEN_ODD);
    // The area becomes one more clip, so the lines can run past its edges and are cut to its
    // shape.
    cairo_clip(mpCairo);
    // The lines themselves are one pixel wide each, even where the area's edge is smooth.
    if (mbAntialias)
        cairo_set_antialias(mpCairo, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgb(mpCairo, rColor.GetRed() / 255.0, rColor.GetGreen() / 255.0,
                         rColor.GetBlue() / 255.0);
    cairo_set_line_width(mpCairo, 1.0);
    const double mx = aBound.Left() + aBound.GetWidth() / 2.0,
                 my = aBound.Top() + aBound.GetHeight() / 2.0;
    // A full diagonal in each direction from the middle reaches beyond the corners at any angle.
    // For 30 by 40 pixels it is 50, so a distance of 10 gives 11 lines from -50 to 50 for each
    // direction.
    const double fReach = std::hypot(aBound.GetWidth(), aBound.GetHeight());
    // Added to the hatch's angle in tenths of a degree, in the order in which directionsOf counts
    // them.
    const double aExtra[] = {0, 900, 450};
    const int nDirections = directionsOf(rHatch.GetStyle());
    for (int k = 0; k < nDirections; ++k)
    {
        const double a = (rHatch.GetAngle() + aExtra[k]) * PI / 1800.0;
        // y is negated because it points down. Angle 0 then gives level lines, and larger angles
        // turn them counter-clockwise.
        const double ux = std::cos(a), uy = -std::sin(a); // along the lines
        const double nx = -uy, ny = ux;                   // across
        for (double d = -fReach; d <= fReach; d += fDist)
        {
            cairo_move_to(mpCairo, mx + nx * d - ux * fReach, my + ny * d - uy * fReach);
            cairo_line_to(mpCairo, mx + nx * d + ux * fReach, my + ny * d + uy * fReach);
        }
    }
    cairo_stroke(mpCairo);
    cairo_restore(mpCairo);
}

void CairoRenderer::drawTransparent(const PolyPolygon& rArea, sal_uInt16 nPercent)
{
    if (!maState.bFillColor || nPercent >= 100)
        return;
    // 30 percent transparency paints with an alpha of 0.7. The polygons share one path and one
    // fill, so the colour is not laid down twice where they meet, and no outline is drawn.
    begin(maState.aFillColor, 1.0 - nPercent / 100.0);
    for (sal_uInt16 i = 0; i < rArea.Count(); ++i)
        pathPolygon(rArea[i], true, 0.5);
    cairo_fill(mpCairo);
    end();
}

void CairoRenderer::drawWallpaper(const Rectangle& rRect, const Wallpaper& rWallpaper)
{
    // An empty area tells drawGradient to fill the rectangle itself.
    if (rWallpaper.IsGradient())
        drawGradient(PolyPolygon(), rRect, rWallpaper.GetGradient());
    else if (!rWallpaper.IsEmpty() && rWallpaper.GetColor().GetTransparency() != 0xFF &&
             !rRect.IsEmpty())
    {
        begin(rWallpaper.GetColor());
        pathRect(toPixel(rRect));
        cairo_fill(mpCairo);
        end();
    }
}

void CairoRenderer::drawSubstitute(const GDIMetaFile& rMtf, const Point& rPt, const Size& rSz)
{
    // Converted here because playInto takes its destination in pixels and not in logical units.
    const Rectangle aDst = toPixel(Rectangle(rPt, rSz));
    if (aDst.IsEmpty())
        return;
    playInto(rMtf, aDst.Left(), aDst.Top(), aDst.GetWidth(), aDst.GetHeight());
}

void CairoRenderer::playInto(const GDIMetaFile& rMtf, long nLeft, long nTop, long nWidth,
                             long nHeight)
{
    playInto(rMtf, rMtf.GetPrefMapMode(), rMtf.GetPrefSize(),
             Rectangle(Point(nLeft, nTop), Size(nWidth, nHeight)));
}

void CairoRenderer::playInto(const GDIMetaFile& rMtf, const MapMode& rPrefMap, const Size& aPref,
                             const Rectangle& rArea)
{
    const long nLeft = rArea.Left();
    const long nTop = rArea.Top();
    const long nWidth = rArea.GetWidth();
    const long nHeight = rArea.GetHeight();
    // mnDepth counts pictures within pictures, since a metafile can hold an EPS action whose
    // substitute holds another one. Deeper levels are left out, which bounds the recursion. The
    // empty sizes tested here would give nothing to fit.
    if (aPref.Width() == 0 || aPref.Height() == 0 || nWidth <= 0 || nHeight <= 0 || mnDepth > 8)
        return;
    // The preferred area in pixels at 96 dpi, stretched onto the destination.
    const double fPrefW = aPref.Width() * scaleOf(rPrefMap.GetScaleX()) *
                          pixelsPerUnit(rPrefMap.GetMapUnit(), 96, true);
    const double fPrefH = aPref.Height() * scaleOf(rPrefMap.GetScaleY()) *
                          pixelsPerUnit(rPrefMap.GetMapUnit(), 96, false);
    // A scale of 0 makes these 0 even for a size that is not, and both are divisors below.
    if (fPrefW == 0 || fPrefH == 0)
        return;
    State aSaved = maState;
    std::vector<State> aSavedStack;
    // The outer stack is set aside so that an unmatched pop inside the picture cannot reach the
    // caller's saved states. Pushes the picture leaves open are dropped when the stacks are
    // swapped back.
    aSavedStack.swap(maStack);
    maState = State();
    // Clip items are in pixels, so those of the outer picture hold in the new frame as well. The
    // destination rectangle is added to them, and the picture starts inside both.
    maState.aClip = aSaved.aClip;
    maState.aClip.push_back(ClipItem{{{{double(nLeft), double(nTop)},
                                       {double(nLeft + nWidth), double(nTop)},
                                       {double(nLeft + nWidth), double(nTop + nHeight)},
                                       {double(nLeft), double(nTop + nHeight)}}}});
    maState.bClip = true;
    maState.aMap = rPrefMap;
    // A preferred size of 2540 by 1270 hundredths of a millimetre is 96 by 48 pixels. Fitted to
    // 192 by 96 the factors are 2, and with origin 0 x = 1270 lands at 48 * 2 + nLeft. The
    // resolution must be the 96 used for fPrefW and fPrefH, or the factors would not fit.
    maState.aFrame = Frame{96, 96, nWidth / fPrefW, nHeight / fPrefH, double(nLeft), double(nTop)};
    // A picture drawn into smooth content is smooth too; its own switch ends with it.
    const bool bSavedAntialias = mbAntialias;
    ++mnDepth;
    Play(rMtf);
    --mnDepth;
    mbAntialias = bSavedAntialias;
    maStack.swap(aSavedStack);
    maState = aSaved;
}

// ---- playing -----------------------------------------------------------------------------

void CairoRenderer::PlayFitted(const GDIMetaFile& rMtf)
{
    if (!mpCairo)
        return;
    playInto(rMtf, 0, 0, mnWidth, mnHeight);
}

// rArea is in pixels of the surface.
void CairoRenderer::PlayFitted(const GDIMetaFile& rMtf, const Rectangle& rArea)
{
    if (!mpCairo)
        return;
    playInto(rMtf, rArea.Left(), rArea.Top(), rArea.GetWidth(), rArea.GetHeight());
}

// Takes the map mode and size from the caller in place of those the metafile names itself.
void CairoRenderer::PlayFitted(const GDIMetaFile& rMtf, const MapMode& rPrefMap,
                               const Size& rPrefSize, const Rectangle& rArea)
{
    if (!mpCairo)
        return;
    playInto(rMtf, rPrefMap, rPrefSize, rArea);
}

// An allow list: the answer is true when each action is known to leave solid pixels. Other types,
// such as text, bitmaps and plain gradients, answer false even if a given one would be solid. The
// metafile is only inspected and nothing is drawn. True does not mean that the whole area gets
// covered.
bool CairoRenderer::PlaysOpaque(const GDIMetaFile& rMtf)
{
    const auto opaque = [](const Color& c) { return c.GetTransparency() == 0; };
    for (size_t i = 0; i < rMtf.GetActionCount(); ++i)
    {
        const MetaAction& rAction = *rMtf.GetAction(i);
        switch (rAction.GetType())
        {
        case META_MAPMODE_ACTION:
        case META_PUSH_ACTION:
        case META_POP_ACTION:
        case META_CLIPREGION_ACTION:
        case META_ISECTRECTCLIPREGION_ACTION:
        case META_RECT_ACTION:
        case META_LINE_ACTION:
        case META_POLYLINE_ACTION:
        case META_POLYGON_ACTION:
        case META_POLYPOLYGON_ACTION:
            continue;
        case META_LINECOLOR_ACTION:
        {
            const auto& r = static_cast<const MetaLineColorAction&>(rAction);
            // An action that switches the colour off paints nothing with it, so its colour is not
            // tested.
            if (r.IsSetting() && !opaque(r.GetColor()))
                return false;
            continue;
        }
        case META_FILLCOLOR_ACTION:
        {
            const auto& r = static_cast<const MetaFillColorAction&>(rAction);
            if (r.IsSetting() && !opaque(r.GetColor()))
                return false;
            continue;
        }
        case META_RASTEROP_ACTION:
            // Other raster operations may combine with what lies beneath, so they are refused.
            if (static_cast<const MetaRasterOpAction&>(rAction).GetRasterOp() != ROP_OVERPAINT)
                return false;
            continue;
        case META_WALLPAPER_ACTION:
        {
            const Wallpaper& rPaper =
                static_cast<const MetaWallpaperAction&>(rAction).GetWallpaper();
            if (rPaper.IsGradient() || !opaque(rPaper.GetColor()))
                return false;
            continue;
        }
        default:
            return false;
        }
    }
    return true;
}

void CairoRenderer::Play(const GDIMetaFile& rMtf)
{
    if (!mpCairo)
        return;
    // The order matters, because state actions act on the drawing actions that follow. maState is
    // neither reset before nor after, so a second call goes on with the settings that the first
    // one left.
    for (size_t i = 0; i < rMtf.GetActionCount(); ++i)
        execute(*rMtf.GetAction(i));
}

// ---- state -------------------------------------------------------------------------------

namespace
{
// A colour that is set and not fully transparent is used; the colour is kept either way.
void setColor(bool& rbUsed, Color& rColor, bool bSet, const Color& rNew)
{
    rbUsed = bSet && rNew.GetTransparency() != 0xFF;
    rColor = rNew;
}

template <class Action> const Action& as(const MetaAction& rAction)
{
    // The cast is unchecked, so it may be used only where the action's type has been tested, as
    // under the case labels below.
    return static_cast<const Action&>(rAction);
}
} // namespace

// Replaces the items instead of adding to them. A null region, or bClipping false, leaves no item
// and switches clipping off. maBaseClip is not part of the list and goes on limiting a borrowed
// surface.
void CairoRenderer::setClipRegion(const Region& rRegion, bool bClipping)
{
    maState.aClip.clear();
    maState.bClip = bClipping && !rRegion.IsNull();
    if (maState.bClip)
        maState.aClip.push_back(clipFrom(rRegion));
}

// The item is just appended; applyClip does the intersecting when something is painted. bClip must
// be set too, or the list would be ignored.
void CairoRenderer::intersectClip(ClipItem aItem)
{
    maState.bClip = true;
    maState.aClip.push_back(std::move(aItem));
}

void CairoRenderer::moveClip(long nHorzMove, long nVertMove)
{
    // A move is a length, so neither origin nor frame offset takes part. It is converted with the
    // map mode in force now, and the result is not rounded, so edges can come to lie between
    // pixels.
    const double dx = lenX(nHorzMove), dy = lenY(nVertMove);
    for (ClipItem& rItem : maState.aClip)
        for (auto& rPoly : rItem.aPolys)
            for (auto& rPt : rPoly)
            {
                rPt.first += dx;
                rPt.second += dy;
            }
}

void CairoRenderer::setFont(const Font& rFont)
{
    State& s = maState;
    s.aFont = rFont;
    // A font with a colour sets the text colour as well.
    if (rFont.GetColor().GetTransparency() != 0xFF)
        s.aTextColor = rFont.GetColor();
    // A font that is not transparent also switches the text background on. A transparent one
    // leaves the earlier background setting as it is.
    if (!rFont.IsTransparent() && rFont.GetFillColor().GetTransparency() != 0xFF)
    {
        s.bTextFillColor = true;
        s.aTextFillColor = rFont.GetFillColor();
    }
}

void CairoRenderer::push(sal_uInt16 nFlags)
{
    // The whole state is copied whatever the flags say. They are kept with the copy, and pop uses
    // them to choose what to take back.
    State aCopy = maState;
    aCopy.nFlags = nFlags;
    maStack.push_back(std::move(aCopy));
}

// Restores what the matching push named; a pop without push is ignored.
void CairoRenderer::pop()
{
    if (maStack.empty())
        return;
    State aOld = std::move(maStack.back());
    maStack.pop_back();
    State& s = maState;
    const sal_uInt16 f = aOld.nFlags;
    if (f & PUSH_LINECOLOR)
    {
        s.aLineColor = aOld.aLineColor;
        s.bLineColor = aOld.bLineColor;
    }
    if (f & PUSH_FILLCOLOR)
    {
        s.aFillColor = aOld.aFillColor;
        s.bFillColor = aOld.bFillColor;
    }
    if (f & PUSH_FONT)
    {
        // The alignment lives inside the font but has a flag of its own. Without PUSH_TEXTALIGN
        // the present alignment outlives the font's return, and with that flag alone the old
        // alignment goes into the present font.
        const FontAlign eAlign = s.aFont.GetAlign();
        s.aFont = aOld.aFont;
        if (!(f & PUSH_TEXTALIGN))
            s.aFont.SetAlign(eAlign);
    }
    if (f & PUSH_TEXTCOLOR)
        s.aTextColor = aOld.aTextColor;
    if (f & PUSH_TEXTFILLCOLOR)
    {
        s.aTextFillColor = aOld.aTextFillColor;
        s.bTextFillColor = aOld.bTextFillColor;
    }
    if (f & PUSH_TEXTALIGN)
        s.aFont.SetAlign(aOld.aFont.GetAlign());
    if (f & PUSH_MAPMODE)
        s.aMap = aOld.aMap;
    if (f & PUSH_CLIPREGION)
    {
        s.aClip = aOld.aClip;
        s.bClip = aOld.bClip;
    }
    if (f & PUSH_RASTEROP)
        s.eRop = aOld.eRop;
}

// ---- actions -----------------------------------------------------------------------------

bool CairoRenderer::missesArea(const Rectangle& rLogic, long nLineWidth) const
{
    // A few pixels more than the line's half width cover its joins, caps and antialiasing.
    const long nPad = 2 + static_cast<long>(std::ceil(
                              std::max(std::fabs(lenX(nLineWidth)), std::fabs(lenY(nLineWidth)))));
    const Rectangle aPixel = toPixel(rLogic);
    return !Rectangle(Point(aPixel.Left() - nPad, aPixel.Top() - nPad),
                      Point(aPixel.Right() + nPad, aPixel.Bottom() + nPad))
                .IsOver(paintableArea());
}

Rectangle CairoRenderer::paintableArea() const
{
    // The clip items in maState are not considered, so a shape inside this area but outside the
    // present clip still goes through drawing and is cut there.
    return mbOwnSurface ? Rectangle(Point(), Size(mnWidth, mnHeight)) : maBaseClip;
}

// Saves the cost of drawing what cannot be seen. False means that the action has to be executed,
// so any doubt must end in false. Actions that change the state fall under the default for that
// reason: skipping one would alter what follows.
bool CairoRenderer::missesArea(const MetaAction& rAction) const
{
    const Rectangle aArea = paintableArea();
    // With an empty area nothing is skipped.
    if (aArea.IsEmpty())
        return false;
    switch (rAction.GetType())
    {
    case META_LINE_ACTION:
    {
        auto& a = as<MetaLineAction>(rAction);
        return missesArea(Rectangle(a.GetStartPoint(), a.GetEndPoint()),
                          a.GetLineInfo().GetWidth());
    }
    case META_RECT_ACTION:
        return missesArea(as<MetaRectAction>(rAction).GetRect(), 0);
    case META_ELLIPSE_ACTION:
        return missesArea(as<MetaEllipseAction>(rAction).GetRect(), 0);
    case META_POLYLINE_ACTION:
    {
        auto& a = as<MetaPolyLineAction>(rAction);
        return missesArea(a.GetPolygon().GetBoundRect(), a.GetLineInfo().GetWidth());
    }
    case META_POLYGON_ACTION:
        return missesArea(as<MetaPolygonAction>(rAction).GetPolygon().GetBoundRect(), 0);
    case META_POLYPOLYGON_ACTION:
        return missesArea(as<MetaPolyPolygonAction>(rAction).GetPolyPolygon().GetBoundRect(), 0);
    case META_TEXT_ACTION:
    {
        // Unturned text runs to the right of its point, within its font's height above and
        // below it (two heights: the alignment, slant and background stay inside); its width
        // is not known without measuring it.
        const Font& rFont = maState.aFont;
        const long nHeight = std::abs(rFont.GetHeight());
        if (rFont.GetOrientation() != 0 || nHeight == 0)
            return false;
        const Point& rPt = as<MetaTextAction>(rAction).GetPoint();
        const Rectangle aBand(Point(rPt.X() - 2 * nHeight, rPt.Y() - 2 * nHeight),
                              Point(rPt.X(), rPt.Y() + 2 * nHeight));
        const Rectangle aPixel = toPixel(aBand);
        // With a height of 20 and a point at 500, 100 the band covers x from 460 to 500 and y from
        // 60 to 140. It counts as missed above, below or to the right of the area. A band to the
        // left is no proof, because the text may run into the area from there.
        return aPixel.Bottom() < aArea.Top() || aPixel.Top() > aArea.Bottom() ||
               aPixel.Left() > aArea.Right();
    }
    default:
        return false;
    }
}

// Draws one action or changes maState for the ones after it. The test comes first, so a shape
// outside the paintable area costs no conversion of its points or bitmaps.
void CairoRenderer::execute(const MetaAction& rAction)
{
    if (missesArea(rAction))
        return;
    State& s = maState;
    switch (rAction.GetType())
    {
    case META_PIXEL_ACTION:
    {
        auto& a = as<MetaPixelAction>(rAction);
        drawPixel(a.GetPoint(), a.GetColor());
        break;
    }
    case META_POINT_ACTION:
        drawPoint(as<MetaPointAction>(rAction).GetPoint());
        break;
    case META_LINE_ACTION:
    {
        auto& a = as<MetaLineAction>(rAction);
        drawLine(a.GetStartPoint(), a.GetEndPoint(), a.GetLineInfo().GetWidth());
        break;
    }
    case META_RECT_ACTION:
        drawRect(as<MetaRectAction>(rAction).GetRect());
        break;
    case META_ROUNDRECT_ACTION:
    {
        auto& a = as<MetaRoundRectAction>(rAction);
        drawRoundRect(a.GetRect(), static_cast<long>(a.GetHorzRound()),
                      static_cast<long>(a.GetVertRound()));
        break;
    }
    case META_ELLIPSE_ACTION:
        drawEllipse(as<MetaEllipseAction>(rAction).GetRect());
        break;
    case META_ARC_ACTION:
    {
        auto& a = as<MetaArcAction>(rAction);
        drawArcLike(a.GetRect(), a.GetStartPoint(), a.GetEndPoint(), ArcShape::Arc);
        break;
    }
    case META_PIE_ACTION:
    {
        auto& a = as<MetaPieAction>(rAction);
        drawArcLike(a.GetRect(), a.GetStartPoint(), a.GetEndPoint(), ArcShape::Pie);
        break;
    }
    case META_CHORD_ACTION:
    {
        auto& a = as<MetaChordAction>(rAction);
        drawArcLike(a.GetRect(), a.GetStartPoint(), a.GetEndPoint(), ArcShape::Chord);
        break;
    }
    case META_POLYLINE_ACTION:
    {
        auto& a = as<MetaPolyLineAction>(rAction);
        drawPolyLine(a.GetPolygon(), a.GetLineInfo().GetWidth());
        break;
    }
    case META_POLYGON_ACTION:
        // Wrapped as a set of one, so that single polygons share the path, fill and outline of the
        // others.
        drawPolyPolygon(PolyPolygon(as<MetaPolygonAction>(rAction).GetPolygon()));
        break;
    case META_POLYPOLYGON_ACTION:
        drawPolyPolygon(as<MetaPolyPolygonAction>(rAction).GetPolyPolygon());
        break;
    case META_TEXT_ACTION:
    {
        auto& a = as<MetaTextAction>(rAction);
        drawText(a.GetPoint(), a.GetText(), a.GetIndex(), a.GetLen(), nullptr, 0);
        break;
    }
    case META_TEXTARRAY_ACTION:
    {
        auto& a = as<MetaTextArrayAction>(rAction);
        // The recorded advances are used and not measured ones, so the characters keep their
        // places even when another font stands in.
        drawText(a.GetPoint(), a.GetText(), a.GetIndex(), a.GetLen(), &a.GetDXArray(), 0);
        break;
    }
    case META_STRETCHTEXT_ACTION:
    {
        auto& a = as<MetaStretchTextAction>(rAction);
        // The recorded width becomes nStretch, to which drawText fits the natural width.
        drawText(a.GetPoint(), a.GetText(), a.GetIndex(), a.GetLen(), nullptr,
                 static_cast<long>(a.GetWidth()));
        break;
    }
    case META_TEXTRECT_ACTION:
    {
        auto& a = as<MetaTextRectAction>(rAction);
        drawTextRect(a.GetRect(), a.GetText(), a.GetStyle());
        break;
    }
    case META_TEXTLINE_ACTION:
    {
        auto& a = as<MetaTextLineAction>(rAction);
        drawTextLine(a.GetStartPoint(), a.GetWidth(), a.GetUnderline());
        break;
    }
    case META_BMP_ACTION:
    {
        auto& a = as<MetaBmpAction>(rAction);
        // The image is a temporary that lives until the end of this statement, so the raw pointer
        // is valid for the whole call but must not be kept.
        drawImage(imageOf(BitmapEx(a.GetBitmap())).get(), a.GetPoint());
        break;
    }
    case META_BMPSCALE_ACTION:
    {
        auto& a = as<MetaBmpScaleAction>(rAction);
        drawImage(imageOf(BitmapEx(a.GetBitmap())).get(), a.GetPoint(), a.GetSize());
        break;
    }
    case META_BMPSCALEPART_ACTION:
    {
        auto& a = as<MetaBmpScalePartAction>(rAction);
        drawImage(imageOf(BitmapEx(a.GetBitmap())).get(), a.GetDestPoint(), a.GetDestSize(),
                  a.GetSrcPoint(), a.GetSrcSize());
        break;
    }
    case META_BMPEX_ACTION:
    {
        auto& a = as<MetaBmpExAction>(rAction);
        drawImage(imageOf(a.GetBitmapEx()).get(), a.GetPoint());
        break;
    }
    case META_BMPEXSCALE_ACTION:
    {
        auto& a = as<MetaBmpExScaleAction>(rAction);
        drawImage(imageOf(a.GetBitmapEx()).get(), a.GetPoint(), a.GetSize());
        break;
    }
    case META_BMPEXSCALEPART_ACTION:
    {
        auto& a = as<MetaBmpExScalePartAction>(rAction);
        drawImage(imageOf(a.GetBitmapEx()).get(), a.GetDestPoint(), a.GetDestSize(),
                  a.GetSrcPoint(), a.GetSrcSize());
        break;
    }
    case META_MASK_ACTION:
    {
        auto& a = as<MetaMaskAction>(rAction);
        drawImage(maskImageOf(a.GetBitmap(), a.GetColor()).get(), a.GetPoint());
        break;
    }
    case META_MASKSCALE_ACTION:
    {
        auto& a = as<MetaMaskScaleAction>(rAction);
        drawImage(maskImageOf(a.GetBitmap(), a.GetColor()).get(), a.GetPoint(), a.GetSize());
        break;
    }
    case META_MASKSCALEPART_ACTION:
    {
        auto& a = as<MetaMaskScalePartAction>(rAction);
        drawImage(maskImageOf(a.GetBitmap(), a.GetColor()).get(), a.GetDestPoint(), a.GetDestSize(),
                  a.GetSrcPoint(), a.GetSrcSize());
        break;
    }
    case META_GRADIENT_ACTION:
    {
        auto& a = as<MetaGradientAction>(rAction);
        drawGradient(PolyPolygon(), a.GetRect(), a.GetGradient());
        break;
    }
    case META_GRADIENTEX_ACTION:
    {
        auto& a = as<MetaGradientExAction>(rAction);
        // The polygon itself is filled, while the colours are spread over its bounding rectangle.
        drawGradient(a.GetPolyPolygon(), a.GetPolyPolygon().GetBoundRect(), a.GetGradient());
        break;
    }
    case META_HATCH_ACTION:
    {
        auto& a = as<MetaHatchAction>(rAction);
        drawHatch(a.GetPolyPolygon(), a.GetHatch());
        break;
    }
    case META_WALLPAPER_ACTION:
    {
        auto& a = as<MetaWallpaperAction>(rAction);
        drawWallpaper(a.GetRect(), a.GetWallpaper());
        break;
    }
    case META_TRANSPARENT_ACTION:
    {
        auto& a = as<MetaTransparentAction>(rAction);
        drawTransparent(a.GetPolyPolygon(), a.GetTransparence());
        break;
    }
    case META_EPS_ACTION:
    {
        auto& a = as<MetaEPSAction>(rAction);
        drawSubstitute(a.GetSubstitute(), a.GetPoint(), a.GetSize());
        break;
    }
    case META_CLIPREGION_ACTION:
    {
        auto& a = as<MetaClipRegionAction>(rAction);
        setClipRegion(a.GetRegion(), a.IsClipping());
        break;
    }
    case META_ISECTRECTCLIPREGION_ACTION:
        intersectClip(clipFromRect(as<MetaISectRectClipRegionAction>(rAction).GetRect()));
        break;
    case META_ISECTREGIONCLIPREGION_ACTION:
    {
        const Region& rRegion = as<MetaISectRegionClipRegionAction>(rAction).GetRegion();
        // A null region sets no limit, so nothing is added. An empty region does add an item, and
        // that one clips everything away.
        if (!rRegion.IsNull())
            intersectClip(clipFrom(rRegion));
        break;
    }
    case META_MOVECLIPREGION_ACTION:
    {
        auto& a = as<MetaMoveClipRegionAction>(rAction);
        moveClip(a.GetHorzMove(), a.GetVertMove());
        break;
    }
    case META_LINECOLOR_ACTION:
    {
        auto& a = as<MetaLineColorAction>(rAction);
        setColor(s.bLineColor, s.aLineColor, a.IsSetting(), a.GetColor());
        break;
    }
    case META_FILLCOLOR_ACTION:
    {
        auto& a = as<MetaFillColorAction>(rAction);
        setColor(s.bFillColor, s.aFillColor, a.IsSetting(), a.GetColor());
        break;
    }
    case META_TEXTCOLOR_ACTION:
        // Unlike the line and fill colours, the text colour has no switch: it is replaced in any
        // case.
        s.aTextColor = as<MetaTextColorAction>(rAction).GetColor();
        break;
    case META_TEXTFILLCOLOR_ACTION:
    {
        auto& a = as<MetaTextFillColorAction>(rAction);
        setColor(s.bTextFillColor, s.aTextFillColor, a.IsSetting(), a.GetColor());
        break;
    }
    case META_TEXTALIGN_ACTION:
        // The alignment is stored in the font, so a later font action replaces it along with the
        // rest.
        s.aFont.SetAlign(as<MetaTextAlignAction>(rAction).GetTextAlign());
        break;
    case META_MAPMODE_ACTION:
        s.aMap = as<MetaMapModeAction>(rAction).GetMapMode();
        break;
    case META_FONT_ACTION:
        setFont(as<MetaFontAction>(rAction).GetFont());
        break;
    case META_PUSH_ACTION:
        push(as<MetaPushAction>(rAction).GetFlags());
        break;
    case META_POP_ACTION:
        pop();
        break;
    case META_RASTEROP_ACTION:
        s.eRop = as<MetaRasterOpAction>(rAction).GetRasterOp();
        break;
    case META_NULL_ACTION:
    case META_REFPOINT_ACTION:
    case META_TEXTLINECOLOR_ACTION:
        break; // nothing to paint
    case META_COMMENT_ACTION:
        // The switch holds for the actions that follow until another such comment comes, or until
        // the playInto around it puts the former value back. Other comments are ignored.
        if (auto& a = as<MetaCommentAction>(rAction); a.GetComment() == ANTIALIASING_COMMENT)
            mbAntialias = (a.GetValue() & ANTIALIASING_ENABLE_B2DDRAW) != 0;
        break;
    default:
        break; // a type this renderer does not know paints nothing either
    }
}

// ---- results -----------------------------------------------------------------------------

namespace
{
// Undoes the multiplication by alpha, with rounding: a stored 100 at alpha 128 gives (100 * 255 +
// 64) / 128 = 199, one off the 200 it may have come from. The limit of 255 catches a channel
// larger than its alpha. At alpha 0 no colour is left to recover, and the channels are 0.
void unpremultiply(uint32_t v, sal_uInt8& r, sal_uInt8& g, sal_uInt8& b, sal_uInt8& a)
{
    a = static_cast<sal_uInt8>(v >> 24);
    auto ch = [&](int nShift)
    {
        const uint32_t c = (v >> nShift) & 0xFF;
        return static_cast<sal_uInt8>(a ? std::min<uint32_t>(255, (c * 255 + a / 2) / a) : 0);
    };
    r = ch(16);
    g = ch(8);
    b = ch(0);
}
} // namespace

Color CairoRenderer::PixelAt(long nX, long nY) const
{
    // Reads outside the surface, or without one, answer with the transparent colour and not an
    // error.
    if (!mpSurface || nX < 0 || nY < 0 || nX >= mnWidth || nY >= mnHeight)
        return Color(COL_TRANSPARENT);
    // Drawing that cairo still holds back must reach memory before the pixels are read.
    cairo_surface_flush(mpSurface);
    const unsigned char* pData = cairo_image_surface_get_data(mpSurface);
    const int nStride = cairo_image_surface_get_stride(mpSurface);
    sal_uInt8 r, g, b, a;
    unpremultiply(reinterpret_cast<const uint32_t*>(pData + nY * nStride)[nX], r, g, b, a);
    // A partly transparent pixel returns its full colour, without its alpha.
    return a == 0 ? Color(COL_TRANSPARENT) : Color(r, g, b);
}

Bitmap CairoRenderer::ToBitmap() const
{
    return mpSurface ? ImageSurfaceToBitmap(mpSurface) : Bitmap();
}

// The result has no alpha, so partly transparent pixels are blended with white. The surface must
// be an image surface whose pixels are 32 bits wide, as they are read straight from memory. If the
// bitmap cannot be written, an empty one is returned.
Bitmap ImageSurfaceToBitmap(cairo_surface_t* pSurface)
{
    cairo_surface_flush(pSurface);
    const long nWidth = cairo_image_surface_get_width(pSurface);
    const long nHeight = cairo_image_surface_get_height(pSurface);
    // The byte above the colour of an RGB24 pixel is unused: every pixel is opaque.
    const bool bOpaque = cairo_image_surface_get_format(pSurface) == CAIRO_FORMAT_RGB24;
    Bitmap aBmp(Size(nWidth, nHeight), 24);
    Bitmap::ScopedWriteAccess pAcc(aBmp);
    if (!pAcc)
        return Bitmap();
    const unsigned char* pData = cairo_image_surface_get_data(pSurface);
    const int nStride = cairo_image_surface_get_stride(pSurface);
    for (long y = 0; y < nHeight; ++y)
    {
        const uint32_t* pRow = reinterpret_cast<const uint32_t*>(pData + y * nStride);
        // A 24-bit row holds red, green and blue of each pixel in turn.
        sal_uInt8* pOut = pAcc->GetScanline(y);
        for (long x = 0; x < nWidth; ++x, pOut += 3)
        {
            const uint32_t v = pRow[x];
            sal_uInt8 r, g, b, a;
            if (bOpaque || (v >> 24) == 0xFF)
            {
                // Opaque: premultiplied values are the colour itself.
                pOut[0] = static_cast<sal_uInt8>(v >> 16);
                pOut[1] = static_cast<sal_uInt8>(v >> 8);
                pOut[2] = static_cast<sal_uInt8>(v);
                continue;
            }
            // The colour is recovered first and then mixed with white: red 199 at alpha 128 gives
            // (199 * 128 + 255 * 127) / 255 = 226.
            unpremultiply(v, r, g, b, a);
            // Undrawn (transparent) pixels of a transparent surface read as white.
            pOut[0] = static_cast<sal_uInt8>((r * a + 255 * (255 - a)) / 255);
            pOut[1] = static_cast<sal_uInt8>((g * a + 255 * (255 - a)) / 255);
            pOut[2] = static_cast<sal_uInt8>((b * a + 255 * (255 - a)) / 255);
        }
    }
    return aBmp;
}

BitmapEx CairoRenderer::ToBitmapEx() const
{
    return mpSurface ? ImageSurfaceToBitmapEx(mpSurface) : BitmapEx();
}

// Keeps the transparency in a separate mask instead of blending it away. The top byte of each
// pixel is read as alpha whatever the format, so the surface has to be one that carries alpha.
BitmapEx ImageSurfaceToBitmapEx(cairo_surface_t* pSurface)
{
    cairo_surface_flush(pSurface);
    const long nWidth = cairo_image_surface_get_width(pSurface);
    const long nHeight = cairo_image_surface_get_height(pSurface);
    Bitmap aBmp(Size(nWidth, nHeight), 24);
    AlphaMask aAlpha(Size(nWidth, nHeight));
    {
        // Both accesses end with this block, before the bitmaps are handed to the result.
        Bitmap::ScopedWriteAccess pAcc(aBmp);
        Bitmap::ScopedWriteAccess pAlpha(aAlpha);
        if (!pAcc || !pAlpha)
            return BitmapEx();
        const unsigned char* pData = cairo_image_surface_get_data(pSurface);
        const int nStride = cairo_image_surface_get_stride(pSurface);
        for (long y = 0; y < nHeight; ++y)
        {
            const uint32_t* pRow = reinterpret_cast<const uint32_t*>(pData + y * nStride);
            for (long x = 0; x < nWidth; ++x)
            {
                sal_uInt8 r, g, b, a;
                unpremultiply(pRow[x], r, g, b, a);
                pAcc->SetPixel(y, x, BitmapColor(r, g, b));
                // The mask counts transparency, so the alpha is turned round: 255 becomes 0,
                // opaque.
                pAlpha->SetPixelIndex(y, x, static_cast<sal_uInt8>(255 - a));
            }
        }
    }
    return BitmapEx(aBmp, aAlpha);
}
} // namespace guikit

// ---- public entry points -----------------------------------------------------------------

Bitmap RasterizeMetaFile(const GDIMetaFile& rMtf, const Size& rSizePixel, const Color& rBackground)
{
    // The background is painted by the constructor, before the first action, and shows wherever
    // the picture paints nothing.
    guikit::CairoRenderer aRenderer(rSizePixel.Width(), rSizePixel.Height(), &rBackground);
    // A size that is not positive or is too large leaves the renderer without a context, and the
    // caller gets an empty bitmap.
    if (!aRenderer.IsValid())
        return Bitmap();
    aRenderer.PlayFitted(rMtf);
    return aRenderer.ToBitmap();
}

BitmapEx RasterizeMetaFileEx(const GDIMetaFile& rMtf, const Size& rSizePixel)
{
    // With no background the surface starts out transparent, so pixels the picture does not touch
    // stay transparent in the result.
    guikit::CairoRenderer aRenderer(rSizePixel.Width(), rSizePixel.Height(), nullptr);
    if (!aRenderer.IsValid())
        return BitmapEx();
    aRenderer.PlayFitted(rMtf);
    return aRenderer.ToBitmapEx();
}
