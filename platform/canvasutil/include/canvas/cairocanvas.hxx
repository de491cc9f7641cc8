// The toolkit's canvas: an XCanvas drawing into a cairo image surface.
#pragma once

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/geometry/AffineMatrix2D.hxx>
#include <com/tav/quor/geometry/IntegerSize2D.hxx>
#include <com/tav/quor/geometry/Matrix2D.hxx>
#include <com/tav/quor/geometry/RealPoint2D.hxx>
#include <com/tav/quor/geometry/RealRectangle2D.hxx>
#include <com/tav/quor/rendering/FontMetrics.hxx>
#include <com/tav/quor/rendering/FontRequest.hxx>
#include <com/tav/quor/rendering/RenderState.hxx>
#include <com/tav/quor/rendering/StringContext.hxx>
#include <com/tav/quor/rendering/ViewState.hxx>
#include <com/tav/quor/rendering/XCanvas.hxx>
#include <cppo/implbase.hxx>

#include <memory>
#include <string>

namespace canvas
{
class CairoCanvas : public cppo::WeakImplHelper<com::tav::quor::rendering::XCanvas>
{
public:
    // A surface of nWidth x nHeight pixels (ARGB32), cleared to opaque white.
    CairoCanvas(int nWidth, int nHeight);
    ~CairoCanvas() override;

    int getWidth() const;
    int getHeight() const;
    // The pixel at (nX, nY) as 0xAARRGGBB (premultiplied, as the surface keeps it).
    sal_uInt32 getPixel(int nX, int nY) const;
    // False when the file cannot be written.
    bool writeToPng(const std::string& rPath) const;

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

private:
    struct Impl;
    std::unique_ptr<Impl> mpImpl;
};
} // namespace canvas
