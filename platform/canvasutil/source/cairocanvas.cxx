// The canvas over cairo. Every primitive is drawn with the view state's transformation followed
// by the render state's, clipped by both clips (each in its own coordinates); lines and outlines
// are one device pixel wide whatever the transformation, as the toolkit's hairlines are.
#include <canvas/cairocanvas.hxx>

#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/rendering/CompositeOperation.hxx>
#include <com/tav/quor/rendering/TextDirection.hxx>
#include <com/tav/quor/rendering/XBitmap.hxx>
#include <com/tav/quor/rendering/XCanvasFont.hxx>
#include <com/tav/quor/rendering/XGraphicDevice.hxx>
#include <com/tav/quor/rendering/XLinePolyPolygon2D.hxx>

#include <cairo.h>

#include <cmath>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace geometry = com::tav::quor::geometry;
namespace rendering = com::tav::quor::rendering;
using rtl::OUString;

namespace canvas
{
namespace
{
using Points = orv::Sequence<orv::Sequence<geometry::RealPoint2D>>;

// Draws the rendering interfaces' primitives onto a cairo image surface and supplies the
// poly-polygons, bitmaps and fonts that go with them. Most drawing calls go through Impl::begin,
// which checks the render state and returns a cairo context with clips, operator, color and
// transformation in place; the caller adds a path or source, paints, and destroys the context.
// Pixels cross the interface as plain red, green, blue, alpha bytes, while the surface holds
// premultiplied 32-bit words, so surfaceOf and getPixels convert between the two. Bad arguments
// end in an IllegalArgumentException carrying the argument's position, and cairo objects already
// made are released before it leaves.
[[noreturn]] void illegal(const char* pMessage, sal_Int16 nPosition)
{
    throw lang::IllegalArgumentException(OUString::createFromAscii(pMessage), {}, nPosition);
}

// Holds polygons as point lists with a closed flag for each. The flags are not part of what
// getPoints returns, so a reader has to ask isClosed for each polygon, as addPath does.
class LinePolyPolygon : public cppo::WeakImplHelper<rendering::XLinePolyPolygon2D>
{
public:
    // Polygons start open; a caller that wants the last edge drawn has to call setClosed.
    explicit LinePolyPolygon(const Points& rPoints)
        : maPoints(rPoints), maClosed(rPoints.getLength(), false)
    {
    }

    sal_Int32 SAL_CALL getNumberOfPolygons() override { return maPoints.getLength(); }
    sal_Int32 SAL_CALL getNumberOfPolygonPoints(sal_Int32 nIndex) override
    {
        check(nIndex);
        return maPoints[nIndex].getLength();
    }
    bool SAL_CALL isClosed(sal_Int32 nIndex) override
    {
        check(nIndex);
        return maClosed[nIndex];
    }
    void SAL_CALL setClosed(sal_Int32 nIndex, bool bClosed) override
    {
        check(nIndex);
        maClosed[nIndex] = bClosed;
    }
    Points SAL_CALL getPoints() override { return maPoints; }

private:
    // Must run before either container is indexed, since std::vector's operator[] does no range
    // check. With two polygons, 0 and 1 pass, while -1 and 2 throw.
    void check(sal_Int32 nIndex)
    {
        if (nIndex < 0 || nIndex >= maPoints.getLength())
            throw lang::IndexOutOfBoundsException(u"no such polygon", {});
    }

    Points maPoints;
    // One flag per entry of maPoints. Both sizes are fixed at construction, so a single range
    // check covers both.
    std::vector<bool> maClosed;
};

orv::Reference<rendering::XBitmap> scaledBitmap(const geometry::IntegerSize2D& rSize,
                                                const orv::Sequence<sal_Int8>& rPixels,
                                                const geometry::RealSize2D& rNewSize);

// Scans the alpha bytes, the fourth of each pixel, and stops at the first that is not opaque. An
// empty sequence counts as opaque.
bool anyTransparent(const orv::Sequence<sal_Int8>& rPixels)
{
    // The bytes are signed, so opaque alpha is stored as -1; without the cast to sal_uInt8 it
    // would never equal 0xFF.
    for (sal_Int32 i = 3; i < rPixels.getLength(); i += 4)
        if (sal_uInt8(rPixels[i]) != 0xFF)
            return true;
    return false;
}

// An unchanging bitmap over a pixel sequence. The constructor checks nothing: its callers have to
// pass exactly Width * Height * 4 bytes, because scaledBitmap computes offsets from the size
// alone.
class PixelBitmap : public cppo::WeakImplHelper<rendering::XBitmap>
{
public:
    PixelBitmap(const geometry::IntegerSize2D& rSize, const orv::Sequence<sal_Int8>& rPixels)
        : maSize(rSize), maPixels(rPixels)
    {
    }
    geometry::IntegerSize2D SAL_CALL getSize() override { return maSize; }
    orv::Sequence<sal_Int8> SAL_CALL getPixels() override { return maPixels; }
    // Looks at the pixels on each call, so a bitmap whose alpha bytes are all 255 reports no
    // alpha.
    bool SAL_CALL hasAlpha() override { return anyTransparent(maPixels); }
    orv::Reference<rendering::XBitmap>
        SAL_CALL getScaledBitmap(const geometry::RealSize2D& rNewSize, bool) override
    {
        return scaledBitmap(maSize, maPixels, rNewSize);
    }

private:
    geometry::IntegerSize2D maSize;
    orv::Sequence<sal_Int8> maPixels;
};

class GraphicDevice : public cppo::WeakImplHelper<rendering::XGraphicDevice>
{
public:
    orv::Reference<rendering::XLinePolyPolygon2D>
        SAL_CALL createCompatibleLinePolyPolygon(const Points& rPoints) override
    {
        return new LinePolyPolygon(rPoints);
    }
    orv::Reference<rendering::XBitmap>
        SAL_CALL createCompatibleBitmap(const geometry::IntegerSize2D& rSize,
                                        const orv::Sequence<sal_Int8>& rPixels) override
    {
        // Also bounds what a bitmap may allocate on the surface side.
        constexpr sal_Int64 MAX_SIDE = 32767;
        // The sides are checked before the product below, so that product is formed from positive,
        // bounded numbers.
        if (rSize.Width <= 0 || rSize.Height <= 0 || rSize.Width > MAX_SIDE ||
            rSize.Height > MAX_SIDE)
            illegal("bitmap size out of range", 0);
        // Computed in 64 bits because the largest allowed size, 32767 by 32767, needs
        // 4,294,705,156 bytes, more than a sal_Int32 can hold.
        if (sal_Int64(rPixels.getLength()) != sal_Int64(rSize.Width) * rSize.Height * 4)
            illegal("bitmap pixels do not match its size", 1);
        return new PixelBitmap(rSize, rPixels);
    }
};

// Keeps only the request; no cairo font object is held. The face is chosen anew on each context
// through select, so one font can serve any number of canvases.
class CairoFont : public cppo::WeakImplHelper<rendering::XCanvasFont>
{
public:
    explicit CairoFont(const rendering::FontRequest& rRequest) : maRequest(rRequest) {}

    rendering::FontRequest SAL_CALL getFontRequest() override { return maRequest; }
    rendering::FontMetrics SAL_CALL getFontMetrics() override
    {
        // Cairo measures a font through a context, and a context needs a surface, so a one-pixel
        // surface is made just for this and released again.
        cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        cairo_t* pCr = cairo_create(pSurface);
        select(pCr);
        cairo_font_extents_t aExtents;
        cairo_font_extents(pCr, &aExtents);
        cairo_destroy(pCr);
        cairo_surface_destroy(pSurface);
        rendering::FontMetrics aMetrics;
        aMetrics.Ascent = aExtents.ascent;
        aMetrics.Descent = aExtents.descent;
        // What ascent and descent take beyond the requested size. For example, with ascent 11,
        // descent 3 and cell size 12 it is 2; it turns negative when the font stays below the cell
        // size.
        aMetrics.InternalLeading = aExtents.ascent + aExtents.descent - maRequest.CellSize;
        // The rest of cairo's line height: with height 16, ascent 11 and descent 3 it is 2.
        aMetrics.ExternalLeading = aExtents.height - aExtents.ascent - aExtents.descent;
        aMetrics.ReferenceCharSize = maRequest.CellSize;
        return aMetrics;
    }

    // Weight 8 and above of the classification is bold, letter forms 9 and above are oblique.
    void select(cairo_t* pCr) const
    {
        const rendering::Panose& rPanose = maRequest.FontDescription.FontDescription;
        // The temporary UTF-8 string lives until the end of this full expression, which is long
        // enough for the call; its pointer must not be kept in a variable beyond that.
        cairo_select_font_face(
            pCr, maRequest.FontDescription.FamilyName.toUtf8().getStr(),
            rPanose.Letterform >= 9 ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
            rPanose.Weight >= 8 ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(pCr, maRequest.CellSize);
    }

private:
    rendering::FontRequest maRequest;
};

// Nearest-neighbour sampling into a size rounded up to whole pixels.
orv::Reference<rendering::XBitmap> scaledBitmap(const geometry::IntegerSize2D& rSize,
                                                const orv::Sequence<sal_Int8>& rPixels,
                                                const geometry::RealSize2D& rNewSize)
{
    constexpr double MAX_SIDE = 32767;
    // Written as a negated condition so that NaN, for which every comparison is false, is rejected
    // too.
    if (!(rNewSize.Width > 0.0 && rNewSize.Width <= MAX_SIDE && rNewSize.Height > 0.0 &&
          rNewSize.Height <= MAX_SIDE))
        illegal("bitmap size out of range", 0);
    // A request for 6.5 by 3 gives a bitmap of 7 by 3, and any positive width below 1 still gives
    // one column.
    const geometry::IntegerSize2D aNew{sal_Int32(std::ceil(rNewSize.Width)),
                                       sal_Int32(std::ceil(rNewSize.Height))};
    orv::Sequence<sal_Int8> aPixels(aNew.Width * aNew.Height * 4);
    sal_Int8* pOut = aPixels.getArray();
    for (sal_Int32 y = 0; y < aNew.Height; ++y)
        for (sal_Int32 x = 0; x < aNew.Width; ++x, pOut += 4)
        {
            // Integer division maps each target column to a source column that stays below
            // rSize.Width. Going from 4 columns to 7, column 3 reads 12 / 7 = 1 and the last
            // column, 6, reads 24 / 7 = 3. The 64-bit product keeps large sides from overflowing.
            const sal_Int64 sx = sal_Int64(x) * rSize.Width / aNew.Width;
            const sal_Int64 sy = sal_Int64(y) * rSize.Height / aNew.Height;
            // Source rows are packed without padding, so the pixel's offset follows from width and
            // position alone.
            const sal_Int8* pIn = rPixels.getConstArray() + (sy * rSize.Width + sx) * 4;
            std::copy(pIn, pIn + 4, pOut);
        }
    return new PixelBitmap(aNew, aPixels);
}

// An image surface of the bitmap's pixels (premultiplied, as cairo keeps them); the caller
// destroys it.
cairo_surface_t* surfaceOf(const orv::Reference<rendering::XBitmap>& xBitmap, sal_Int16 nPosition)
{
    // Size and pixels come through the interface and may belong to any implementation, so they are
    // checked here against each other before raw pointers walk over them.
    if (!xBitmap.is())
        illegal("no bitmap", nPosition);
    const geometry::IntegerSize2D aSize = xBitmap->getSize();
    const orv::Sequence<sal_Int8> aPixels = xBitmap->getPixels();
    if (aSize.Width <= 0 || aSize.Height <= 0 ||
        sal_Int64(aPixels.getLength()) != sal_Int64(aSize.Width) * aSize.Height * 4)
        illegal("bitmap pixels do not match its size", nPosition);
    cairo_surface_t* pImage =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, aSize.Width, aSize.Height);
    // Cairo reports failure through an error surface rather than a null pointer. That surface
    // still has to be destroyed before the exception leaves.
    if (cairo_surface_status(pImage) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(pImage);
        illegal("bitmap too large", nPosition);
    }
    unsigned char* pData = cairo_image_surface_get_data(pImage);
    const int nStride = cairo_image_surface_get_stride(pImage);
    const auto* pIn = reinterpret_cast<const unsigned char*>(aPixels.getConstArray());
    for (int y = 0; y < aSize.Height; ++y)
    {
        // Rows are located through the stride cairo reports, which need not be taken as four times
        // the width. The input has no such padding, so pIn simply runs on.
        auto* pRow = reinterpret_cast<sal_uInt32*>(pData + y * nStride);
        for (int x = 0; x < aSize.Width; ++x, pIn += 4)
        {
            const sal_uInt32 nA = pIn[3];
            // Premultiplies with rounding: a component of 200 at alpha 128 gives (25600 + 127) /
            // 255 = 100. At alpha 255 the component is unchanged, at alpha 0 it becomes 0.
            const auto pre = [nA](unsigned char c) { return (c * nA + 127) / 255; };
            // ARGB32 is a 32-bit word in native byte order with alpha on top, so it is built by
            // shifting and not byte by byte.
            pRow[x] = nA << 24 | pre(pIn[0]) << 16 | pre(pIn[1]) << 8 | pre(pIn[2]);
        }
    }
    // The pixels were written behind cairo's back; this call makes it drop anything it has cached
    // about the surface.
    cairo_surface_mark_dirty(pImage);
    return pImage;
}

cairo_matrix_t toCairo(const geometry::AffineMatrix2D& rM)
{
    cairo_matrix_t aM;
    // Cairo takes the matrix column by column, so m10 comes before m01. The result is x' = m00 * x
    // + m01 * y + m02 and y' = m10 * x + m11 * y + m12.
    cairo_matrix_init(&aM, rM.m00, rM.m10, rM.m01, rM.m11, rM.m02, rM.m12);
    return aM;
}

Points pointsOf(const orv::Reference<rendering::XPolyPolygon2D>& xPoly, sal_Int16 nPosition)
{
    // The test is for the interface, not for LinePolyPolygon, so any object that can list its
    // points is accepted, whichever canvas's device made it.
    orv::Reference<rendering::XLinePolyPolygon2D> xLines(xPoly, orv::QUERY);
    if (!xLines.is())
        illegal("poly-polygon of another device", nPosition);
    return xLines->getPoints();
}

// Appends to the context's current path. Cairo transforms points as they are added, so the matrix
// has to be set before this call and may be changed afterwards without moving them. It can throw,
// and the context remains the caller's to destroy.
void addPath(cairo_t* pCr, const orv::Reference<rendering::XPolyPolygon2D>& xPoly,
             sal_Int16 nPosition)
{
    const Points aPoints = pointsOf(xPoly, nPosition);
    for (sal_Int32 i = 0; i < aPoints.getLength(); ++i)
    {
        const orv::Sequence<geometry::RealPoint2D>& rPolygon = aPoints[i];
        for (sal_Int32 j = 0; j < rPolygon.getLength(); ++j)
        {
            // Starting each polygon with a move keeps it a separate sub-path; otherwise a line
            // would join it to the one before.
            if (j == 0)
                cairo_move_to(pCr, rPolygon[j].X, rPolygon[j].Y);
            else
                cairo_line_to(pCr, rPolygon[j].X, rPolygon[j].Y);
        }
        // Closing matters for outlines: three points give two edges when open and three when
        // closed. A fill treats both alike. An empty polygon added no point, so there is nothing
        // to close.
        if (rPolygon.getLength() > 0 && xPoly->isClosed(i))
            cairo_close_path(pCr);
    }
}

cairo_operator_t operatorOf(sal_Int8 nOperation)
{
    switch (nOperation)
    {
    case rendering::CompositeOperation::CLEAR:
        return CAIRO_OPERATOR_CLEAR;
    case rendering::CompositeOperation::SOURCE:
        return CAIRO_OPERATOR_SOURCE;
    case rendering::CompositeOperation::DESTINATION:
        return CAIRO_OPERATOR_DEST;
    case rendering::CompositeOperation::OVER:
        return CAIRO_OPERATOR_OVER;
    }
    // Needs no return after it, because illegal is declared noreturn.
    illegal("unknown composite operation", 2);
}
} // namespace

// The surface and what is needed to draw on it. The context is not kept here: each operation makes
// its own, so no clip, color or matrix carries over from one call to the next.
struct CairoCanvas::Impl
{
    cairo_surface_t* pSurface = nullptr;
    CanvasBackground eBackground = CanvasBackground::White;
    int nWidth = 0;
    int nHeight = 0;
    orv::Reference<rendering::XGraphicDevice> xDevice = new GraphicDevice;

    // A context with both clips applied, the composite operation and the color set, and the
    // combined transformation current. bColor false: no color is needed (bitmaps).
    cairo_t* begin(const rendering::ViewState& rView, const rendering::RenderState& rRender,
                   bool bColor) const
    {
        // Operator and color count are checked before the context exists, so a failure up to here
        // leaves nothing to release.
        const cairo_operator_t eOperator = operatorOf(rRender.CompositeOperation);
        const sal_Int32 nColors = rRender.DeviceColor.getLength();
        if (bColor && nColors != 3 && nColors != 4)
            illegal("device color needs red, green, blue and optionally alpha", 2);
        // On success this context passes to the caller, who has to destroy it.
        cairo_t* pCr = cairo_create(pSurface);
        const cairo_matrix_t aView = toCairo(rView.AffineTransform);
        // The view matrix is current while the view clip is added, which puts that clip in view
        // coordinates, before the render transformation joins in.
        cairo_set_matrix(pCr, &aView);
        try
        {
            if (rView.Clip.is())
            {
                addPath(pCr, rView.Clip, 1);
                // Intersects with the clip so far and empties the current path, so the clip's
                // outline does not end up in the primitive's path.
                cairo_clip(pCr);
            }
            const cairo_matrix_t aRender = toCairo(rRender.AffineTransform);
            // The render transformation applies to points first, the view's second. With a render
            // shift of 10 and a view scale of 2, x = 1 becomes 11 and then 22.
            cairo_transform(pCr, &aRender);
            if (rRender.Clip.is())
            {
                addPath(pCr, rRender.Clip, 2);
                cairo_clip(pCr);
            }
        }
        catch (...)
        {
            // addPath throws for a poly-polygon it cannot read; the context is released here
            // because the caller never receives it.
            cairo_destroy(pCr);
            throw;
        }
        cairo_set_operator(pCr, eOperator);
        // For the fills that follow, an area enclosed twice is left out: a square inside another
        // square of the same poly-polygon becomes a hole, whatever the direction of their points.
        cairo_set_fill_rule(pCr, CAIRO_FILL_RULE_EVEN_ODD);
        if (bColor)
        {
            const double* pC = rRender.DeviceColor.getConstArray();
            // Three components mean an opaque color; a fourth is the alpha.
            cairo_set_source_rgba(pCr, pC[0], pC[1], pC[2], nColors == 4 ? pC[3] : 1.0);
        }
        return pCr;
    }

    // Strokes the current path one device pixel wide. The path is already in device coordinates,
    // so resetting the matrix leaves its shape alone and affects only the pen; under a scale of 3
    // the line would otherwise be three pixels wide.
    static void hairline(cairo_t* pCr)
    {
        cairo_identity_matrix(pCr);
        cairo_set_line_width(pCr, 1.0);
        cairo_stroke(pCr);
    }

    // The poly-polygon's path, then pPaint (outline or fill) on it.
    void paintPolyPolygon(const orv::Reference<rendering::XPolyPolygon2D>& xPolyPolygon,
                          const rendering::ViewState& rView, const rendering::RenderState& rRender,
                          void (*pPaint)(cairo_t*)) const
    {
        // Checked before begin, so no context has to be released on this way out.
        if (!xPolyPolygon.is())
            illegal("no poly-polygon", 0);
        cairo_t* pCr = begin(rView, rRender, true);
        try
        {
            addPath(pCr, xPolyPolygon, 0);
        }
        catch (...)
        {
            cairo_destroy(pCr);
            throw;
        }
        // Both functions passed in, hairline and cairo_fill, paint the path with the operator and
        // color that begin set.
        pPaint(pCr);
        cairo_destroy(pCr);
    }
};

CairoCanvas::CairoCanvas(int nWidth, int nHeight, CanvasBackground eBackground) : mpImpl(new Impl)
{
    mpImpl->pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, nWidth, nHeight);
    mpImpl->eBackground = eBackground;
    mpImpl->nWidth = nWidth;
    mpImpl->nHeight = nHeight;
    // Comes last because clear reads the surface and the background kind set above.
    clear();
}

CairoCanvas::~CairoCanvas()
{
    cairo_surface_destroy(mpImpl->pSurface);
}

int CairoCanvas::getWidth() const
{
    return mpImpl->nWidth;
}
int CairoCanvas::getHeight() const
{
    return mpImpl->nHeight;
}

// Returns the surface's own word: alpha in the top byte, then red, green and blue, premultiplied.
// Opaque white is 0xFFFFFFFF. The position goes straight into the address, so nX has to be within
// 0 to width - 1 and nY within 0 to height - 1.
sal_uInt32 CairoCanvas::getPixel(int nX, int nY) const
{
    // Completes pending drawing, so that the memory read next is up to date.
    cairo_surface_flush(mpImpl->pSurface);
    const unsigned char* pData = cairo_image_surface_get_data(mpImpl->pSurface);
    const int nStride = cairo_image_surface_get_stride(mpImpl->pSurface);
    return *reinterpret_cast<const sal_uInt32*>(pData + nY * nStride + nX * 4);
}

// Any cairo failure, such as a path that cannot be written, comes back as false and not as an
// exception.
bool CairoCanvas::writeToPng(const std::string& rPath) const
{
    return cairo_surface_write_to_png(mpImpl->pSurface, rPath.c_str()) == CAIRO_STATUS_SUCCESS;
}

void CairoCanvas::clear()
{
    cairo_t* pCr = cairo_create(mpImpl->pSurface);
    // Opaque white covers everything under the default operator. Painting a transparent color that
    // way would change nothing, so the transparent background needs the CLEAR operator.
    if (mpImpl->eBackground == CanvasBackground::White)
        cairo_set_source_rgb(pCr, 1.0, 1.0, 1.0);
    else
        cairo_set_operator(pCr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(pCr);
    cairo_destroy(pCr);
}

void CairoCanvas::drawPoint(const geometry::RealPoint2D& aPoint,
                            const rendering::ViewState& aViewState,
                            const rendering::RenderState& aRenderState)
{
    cairo_t* pCr = mpImpl->begin(aViewState, aRenderState, true);
    // One device pixel, the one the transformed point falls into.
    double fX = aPoint.X, fY = aPoint.Y;
    // Has to happen while the combined matrix is still current; the reset below would make it
    // return the point unchanged. The clips stay in force after the reset.
    cairo_user_to_device(pCr, &fX, &fY);
    cairo_identity_matrix(pCr);
    // Rounds down and not toward zero, so a point at (2.7, -0.3) falls into pixel (2, -1), outside
    // the surface, and not into row 0.
    cairo_rectangle(pCr, std::floor(fX), std::floor(fY), 1.0, 1.0);
    cairo_fill(pCr);
    cairo_destroy(pCr);
}

void CairoCanvas::drawLine(const geometry::RealPoint2D& aStartPoint,
                           const geometry::RealPoint2D& aEndPoint,
                           const rendering::ViewState& aViewState,
                           const rendering::RenderState& aRenderState)
{
    // Both end points are added under the combined matrix, before hairline resets it. A level line
    // at device y = 5 covers 4.5 to 5.5 and so is blended into two pixel rows.
    cairo_t* pCr = mpImpl->begin(aViewState, aRenderState, true);
    cairo_move_to(pCr, aStartPoint.X, aStartPoint.Y);
    cairo_line_to(pCr, aEndPoint.X, aEndPoint.Y);
    Impl::hairline(pCr);
    cairo_destroy(pCr);
}

void CairoCanvas::drawPolyPolygon(const orv::Reference<rendering::XPolyPolygon2D>& xPolyPolygon,
                                  const rendering::ViewState& aViewState,
                                  const rendering::RenderState& aRenderState)
{
    mpImpl->paintPolyPolygon(xPolyPolygon, aViewState, aRenderState, &Impl::hairline);
}

void CairoCanvas::fillPolyPolygon(const orv::Reference<rendering::XPolyPolygon2D>& xPolyPolygon,
                                  const rendering::ViewState& aViewState,
                                  const rendering::RenderState& aRenderState)
{
    mpImpl->paintPolyPolygon(xPolyPolygon, aViewState, aRenderState, &cairo_fill);
}

orv::Reference<rendering::XCanvasFont>
CairoCanvas::createFont(const rendering::FontRequest& aFontRequest,
                        const orv::Sequence<com::tav::quor::beans::PropertyValue>&,
                        const geometry::Matrix2D&)
{
    // The negated comparison rejects NaN as well as negative sizes, and isfinite rejects infinity.
    // Zero is allowed.
    if (!(aFontRequest.CellSize >= 0.0) || !std::isfinite(aFontRequest.CellSize))
        illegal("font size must be a finite number not below zero", 0);
    return new CairoFont(aFontRequest);
}

void CairoCanvas::drawText(const rendering::StringContext& aText,
                           const orv::Reference<rendering::XCanvasFont>& xFont,
                           const rendering::ViewState& aViewState,
                           const rendering::RenderState& aRenderState, sal_Int8 nTextDirection)
{
    // The cast yields null both for a missing font and for one of another class, so one test
    // covers the two cases.
    auto* pFont = dynamic_cast<CairoFont*>(xFont.get());
    if (!pFont)
        illegal("font of another canvas", 1);
    if (nTextDirection < rendering::TextDirection::WEAK_LEFT_TO_RIGHT ||
        nTextDirection > rendering::TextDirection::STRONG_RIGHT_TO_LEFT)
        illegal("unknown text direction", 4);
    const sal_Int32 nTextLength = aText.Text.getLength();
    // The length is compared with what remains after the start, since adding start and length
    // could overflow. For a text of 10 with start 7, lengths 0 to 3 pass; start 10 with length 0
    // is an empty range and is accepted.
    if (aText.StartPosition < 0 || aText.Length < 0 || aText.StartPosition > nTextLength ||
        aText.Length > nTextLength - aText.StartPosition)
        illegal("text range outside the string", 0);
    const rtl::OString aUtf8 = aText.Text.copy(aText.StartPosition, aText.Length).toUtf8();
    // Made only after the checks above, so none of them has a context to release.
    cairo_t* pCr = mpImpl->begin(aViewState, aRenderState, true);
    pFont->select(pCr);
    // The text's baseline starts at the origin, so its place on the canvas comes entirely from the
    // view and render transformations.
    cairo_move_to(pCr, 0.0, 0.0);
    cairo_show_text(pCr, aUtf8.getStr());
    cairo_destroy(pCr);
}

void CairoCanvas::drawBitmap(const orv::Reference<rendering::XBitmap>& xBitmap,
                             const rendering::ViewState& aViewState,
                             const rendering::RenderState& aRenderState)
{
    // The bitmap is turned into a surface of its own first, so drawing does not depend on the
    // bitmap's memory afterwards. If begin then fails, that surface has to be released here.
    cairo_surface_t* pImage = surfaceOf(xBitmap, 0);
    const int nImageWidth = cairo_image_surface_get_width(pImage);
    const int nImageHeight = cairo_image_surface_get_height(pImage);
    cairo_t* pCr;
    try
    {
        pCr = mpImpl->begin(aViewState, aRenderState, false);
    }
    catch (...)
    {
        cairo_surface_destroy(pImage);
        throw;
    }
    cairo_set_source_surface(pCr, pImage, 0.0, 0.0);
    // The filter belongs to the pattern that cairo_set_source_surface has just installed, so it
    // must be set after that call. Nearest sampling keeps enlarged pixels sharp-edged.
    cairo_pattern_set_filter(cairo_get_source(pCr), CAIRO_FILTER_NEAREST);
    // Limits painting to the bitmap's area. Beyond it the source is transparent, and an operator
    // such as SOURCE would erase what lies there.
    cairo_rectangle(pCr, 0.0, 0.0, nImageWidth, nImageHeight);
    cairo_fill(pCr);
    cairo_destroy(pCr);
    cairo_surface_destroy(pImage);
}

orv::Reference<rendering::XGraphicDevice> CairoCanvas::getDevice()
{
    return mpImpl->xDevice;
}

// Paints another canvas onto this one surface to surface, with no detour through getPixels and its
// conversion. rTransform places the source's pixels, an optional clip is taken in the source's
// coordinates, and fAlpha scales the opacity of the whole.
void CairoCanvas::paintCanvas(const CairoCanvas& rSource,
                              const geometry::AffineMatrix2D& rTransform,
                              const orv::Reference<rendering::XPolyPolygon2D>& xClip, double fAlpha)
{
    // Finishes drawing still pending on the source, so that all of it is seen here.
    cairo_surface_flush(rSource.mpImpl->pSurface);
    cairo_t* pCr = cairo_create(mpImpl->pSurface);
    const cairo_matrix_t aMatrix = toCairo(rTransform);
    cairo_set_matrix(pCr, &aMatrix);
    if (xClip.is())
    {
        try
        {
            addPath(pCr, xClip, 2);
        }
        catch (...)
        {
            cairo_destroy(pCr);
            throw;
        }
        cairo_set_fill_rule(pCr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_clip(pCr);
    }
    cairo_set_source_surface(pCr, rSource.mpImpl->pSurface, 0.0, 0.0);
    cairo_pattern_set_filter(cairo_get_source(pCr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(pCr, 0.0, 0.0, rSource.mpImpl->nWidth, rSource.mpImpl->nHeight);
    // Intersects with any clip set above, so the paint below reaches only points inside both the
    // clip and the source's area.
    cairo_clip(pCr);
    // Uses cairo's default operator, OVER: at 1.0 the source's own alpha decides, at 0.5 every
    // pixel counts half as much, at 0.0 nothing changes.
    cairo_paint_with_alpha(pCr, fAlpha);
    cairo_destroy(pCr);
}

// Maps a rectangle of the source's pixels onto a rectangle of this canvas, scaling as needed. Of
// the source states only the transformations are used; the destination states go through begin
// with their clips and operator.
void CairoCanvas::copyRect(const orv::Reference<rendering::XBitmapCanvas>& xSource,
                           const geometry::RealRectangle2D& aSourceRect,
                           const rendering::ViewState& aSourceView,
                           const rendering::RenderState& aSourceRender,
                           const geometry::RealRectangle2D& aDestRect,
                           const rendering::ViewState& aDestView,
                           const rendering::RenderState& aDestRender)
{
    const orv::Reference<rendering::XBitmap> xPixels(xSource, orv::QUERY);
    if (!xPixels.is())
        illegal("a source canvas that gives no pixels", 0);
    // The source rectangle in the source's pixels: the bounds of its corners through its states.
    cairo_matrix_t aFrom = toCairo(aSourceRender.AffineTransform);
    const cairo_matrix_t aFromView = toCairo(aSourceView.AffineTransform);
    // Cairo applies the first operand first, so a point passes through the render transformation
    // and then the view's, the same order begin uses for drawing.
    cairo_matrix_multiply(&aFrom, &aFrom, &aFromView);
    // Starting values beyond any usable coordinate, so the first corner replaces all four. All
    // corners are needed because a rotation can make any of them the outermost.
    double fX1 = 1e300, fY1 = 1e300, fX2 = -1e300, fY2 = -1e300;
    for (const auto& [fX, fY] :
         {std::pair(aSourceRect.X1, aSourceRect.Y1), std::pair(aSourceRect.X2, aSourceRect.Y1),
          std::pair(aSourceRect.X1, aSourceRect.Y2), std::pair(aSourceRect.X2, aSourceRect.Y2)})
    {
        double x = fX, y = fY;
        cairo_matrix_transform_point(&aFrom, &x, &y);
        fX1 = std::min(fX1, x);
        fY1 = std::min(fY1, y);
        fX2 = std::max(fX2, x);
        fY2 = std::max(fY2, y);
    }
    const double fDestW = aDestRect.X2 - aDestRect.X1, fDestH = aDestRect.Y2 - aDestRect.Y1;
    // Also prevents a division by zero in the scale below. Swapped source corners are put in order
    // by the bounds above, whereas a destination whose X2 is not greater than X1 counts as empty.
    if (!(fX2 > fX1 && fY2 > fY1 && fDestW > 0.0 && fDestH > 0.0))
        return; // an empty rectangle copies nothing
    // Read first: the source may be this canvas.
    cairo_surface_t* pImage = surfaceOf(xPixels, 0);
    cairo_t* pCr;
    try
    {
        pCr = mpImpl->begin(aDestView, aDestRender, false);
    }
    catch (...)
    {
        cairo_surface_destroy(pImage);
        throw;
    }
    // The clip is set in destination coordinates, before the translation and scale below change
    // what the numbers mean, and it keeps the paint inside the destination rectangle.
    cairo_rectangle(pCr, aDestRect.X1, aDestRect.Y1, fDestW, fDestH);
    cairo_clip(pCr);
    cairo_translate(pCr, aDestRect.X1, aDestRect.Y1);
    // With source columns 10 to 30 and destination columns 100 to 140 the scale is 2, so source
    // column 15 lands at 100 + (15 - 10) * 2 = 110.
    cairo_scale(pCr, fDestW / (fX2 - fX1), fDestH / (fY2 - fY1));
    // The negative offset brings the source rectangle's corner to the origin, which the
    // translation above has placed at the destination's corner.
    cairo_set_source_surface(pCr, pImage, -fX1, -fY1);
    cairo_pattern_set_filter(cairo_get_source(pCr), CAIRO_FILTER_NEAREST);
    cairo_paint(pCr);
    cairo_destroy(pCr);
    cairo_surface_destroy(pImage);
}

geometry::IntegerSize2D CairoCanvas::getSize()
{
    return {mpImpl->nWidth, mpImpl->nHeight};
}

// Gives a copy of the pixels as packed red, green, blue, alpha bytes, so drawing done later does
// not change it.
orv::Sequence<sal_Int8> CairoCanvas::getPixels()
{
    cairo_surface_flush(mpImpl->pSurface);
    const unsigned char* pData = cairo_image_surface_get_data(mpImpl->pSurface);
    const int nStride = cairo_image_surface_get_stride(mpImpl->pSurface);
    orv::Sequence<sal_Int8> aPixels(mpImpl->nWidth * mpImpl->nHeight * 4);
    auto* pOut = reinterpret_cast<unsigned char*>(aPixels.getArray());
    for (int y = 0; y < mpImpl->nHeight; ++y)
        for (int x = 0; x < mpImpl->nWidth; ++x, pOut += 4)
        {
            // The surface keeps premultiplied colors; the bitmap does not. Flushed once above.
            const sal_uInt32 n = *reinterpret_cast<const sal_uInt32*>(pData + y * nStride + x * 4);
            const sal_uInt32 nA = n >> 24;
            // Divides the alpha out again, with rounding; alpha 0 gives 0 and avoids dividing by
            // zero. The 8-bit steps lose a little: 200 at alpha 128 is stored as 100 and comes
            // back as (25500 + 64) / 128 = 199. The cap at 255 keeps the result within a byte.
            const auto plain = [nA](sal_uInt32 c)
            { return nA ? (unsigned char)std::min<sal_uInt32>(255, (c * 255 + nA / 2) / nA) : 0; };
            pOut[0] = plain((n >> 16) & 0xFF);
            pOut[1] = plain((n >> 8) & 0xFF);
            pOut[2] = plain(n & 0xFF);
            pOut[3] = (unsigned char)nA;
        }
    return aPixels;
}

bool CairoCanvas::hasAlpha()
{
    // Answers from the background kind alone and does not scan the pixels, unlike PixelBitmap. A
    // transparent canvas therefore reports alpha even when it is fully painted over.
    return mpImpl->eBackground == CanvasBackground::Transparent;
}

orv::Reference<rendering::XBitmap>
CairoCanvas::getScaledBitmap(const geometry::RealSize2D& aNewSize, bool)
{
    // Works on a copy of the current pixels, so the scaled bitmap does not follow later drawing.
    return scaledBitmap(getSize(), getPixels(), aNewSize);
}
} // namespace canvas
