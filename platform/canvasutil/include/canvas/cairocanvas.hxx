// The toolkit's canvas: a bitmap canvas drawing into a cairo image surface, itself a bitmap.
#pragma once

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/geometry/AffineMatrix2D.hxx>
#include <com/tav/quor/geometry/IntegerSize2D.hxx>
#include <com/tav/quor/geometry/Matrix2D.hxx>
#include <com/tav/quor/geometry/RealPoint2D.hxx>
#include <com/tav/quor/geometry/RealRectangle2D.hxx>
#include <com/tav/quor/geometry/RealSize2D.hxx>
#include <com/tav/quor/rendering/FontMetrics.hxx>
#include <com/tav/quor/rendering/FontRequest.hxx>
#include <com/tav/quor/rendering/RenderState.hxx>
#include <com/tav/quor/rendering/StringContext.hxx>
#include <com/tav/quor/rendering/ViewState.hxx>
#include <com/tav/quor/rendering/XBitmap.hxx>
#include <com/tav/quor/rendering/XBitmapCanvas.hxx>
#include <cppo/implbase.hxx>

#include <memory>
#include <string>

namespace canvas
{
/** What clear leaves: opaque white, or nothing (a sprite's content). */
enum class CanvasBackground
{
    White,
    Transparent
};

class CairoCanvas : public cppo::WeakImplHelper<com::tav::quor::rendering::XBitmapCanvas,
                                                com::tav::quor::rendering::XBitmap>
{
public:
    // A surface of nWidth x nHeight pixels (ARGB32), cleared to its background.
    CairoCanvas(int nWidth, int nHeight, CanvasBackground eBackground = CanvasBackground::White);
    ~CairoCanvas() override;

    int getWidth() const;
    int getHeight() const;
    // The pixel at (nX, nY) as 0xAARRGGBB (premultiplied, as the surface keeps it).
    sal_uInt32 getPixel(int nX, int nY) const;
    // False when the file cannot be written.
    bool writeToPng(const std::string& rPath) const;
    /** Paints the source's content over this one: source pixels through the transformation
        to this canvas's pixels, clipped by the clip in the source's coordinates (none: all),
        with the alpha. */
    void paintCanvas(
        const CairoCanvas& rSource, const com::tav::quor::geometry::AffineMatrix2D& rTransform,
        const com::tav::quor::orv::Reference<com::tav::quor::rendering::XPolyPolygon2D>& xClip,
        double fAlpha);

    void SAL_CALL clear() override;
    void SAL_CALL drawPoint(const com::tav::quor::geometry::RealPoint2D& aPoint,
                            const com::tav::quor::rendering::ViewState& aViewState,
                            const com::tav::quor::rendering::RenderState& aRenderState) override;
    void SAL_CALL drawLine(const com::tav::quor::geometry::RealPoint2D& aStartPoint,
                           const com::tav::quor::geometry::RealPoint2D& aEndPoint,
                           const com::tav::quor::rendering::ViewState& aViewState,
                           const com::tav::quor::rendering::RenderState& aRenderState) override;
    void SAL_CALL
    drawPolyPolygon(const com::tav::quor::orv::Reference<com::tav::quor::rendering::XPolyPolygon2D>&
                        xPolyPolygon,
                    const com::tav::quor::rendering::ViewState& aViewState,
                    const com::tav::quor::rendering::RenderState& aRenderState) override;
    void SAL_CALL
    fillPolyPolygon(const com::tav::quor::orv::Reference<com::tav::quor::rendering::XPolyPolygon2D>&
                        xPolyPolygon,
                    const com::tav::quor::rendering::ViewState& aViewState,
                    const com::tav::quor::rendering::RenderState& aRenderState) override;
    com::tav::quor::orv::Reference<com::tav::quor::rendering::XCanvasFont> SAL_CALL
    createFont(const com::tav::quor::rendering::FontRequest& aFontRequest,
               const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>&
                   aExtraFontProperties,
               const com::tav::quor::geometry::Matrix2D& aFontMatrix) override;
    void SAL_CALL
    drawText(const com::tav::quor::rendering::StringContext& aText,
             const com::tav::quor::orv::Reference<com::tav::quor::rendering::XCanvasFont>& xFont,
             const com::tav::quor::rendering::ViewState& aViewState,
             const com::tav::quor::rendering::RenderState& aRenderState,
             sal_Int8 nTextDirection) override;
    void SAL_CALL
    drawBitmap(const com::tav::quor::orv::Reference<com::tav::quor::rendering::XBitmap>& xBitmap,
               const com::tav::quor::rendering::ViewState& aViewState,
               const com::tav::quor::rendering::RenderState& aRenderState) override;
    com::tav::quor::orv::Reference<com::tav::quor::rendering::XGraphicDevice>
        SAL_CALL getDevice() override;
    /** The source's rectangle (in its coordinates, which its states map to its pixels) into
        the destination rectangle, scaled to fit it. The source must offer its pixels as a
        bitmap. */
    void SAL_CALL copyRect(
        const com::tav::quor::orv::Reference<com::tav::quor::rendering::XBitmapCanvas>& xSource,
        const com::tav::quor::geometry::RealRectangle2D& aSourceRect,
        const com::tav::quor::rendering::ViewState& aSourceViewState,
        const com::tav::quor::rendering::RenderState& aSourceRenderState,
        const com::tav::quor::geometry::RealRectangle2D& aDestRect,
        const com::tav::quor::rendering::ViewState& aDestViewState,
        const com::tav::quor::rendering::RenderState& aDestRenderState) override;

    // The content as a bitmap.
    com::tav::quor::geometry::IntegerSize2D SAL_CALL getSize() override;
    com::tav::quor::orv::Sequence<sal_Int8> SAL_CALL getPixels() override;
    bool SAL_CALL hasAlpha() override;
    /** A copy scaled to the size (rounded up to whole pixels), nearest-neighbour sampled. */
    com::tav::quor::orv::Reference<com::tav::quor::rendering::XBitmap> SAL_CALL
    getScaledBitmap(const com::tav::quor::geometry::RealSize2D& aNewSize, bool bFast) override;

private:
    struct Impl;
    std::unique_ptr<Impl> mpImpl;
};
} // namespace canvas
