#include <canvas/canvastools.hxx>

#include <com/tav/quor/rendering/CompositeOperation.hxx>

namespace geometry = com::tav::quor::geometry;
namespace rendering = com::tav::quor::rendering;

namespace canvas::tools
{
geometry::AffineMatrix2D& setIdentityAffineMatrix2D(geometry::AffineMatrix2D& rMatrix)
{
    rMatrix = geometry::AffineMatrix2D(1.0, 0.0, 0.0, 0.0, 1.0, 0.0);
    return rMatrix;
}

rendering::ViewState& initViewState(rendering::ViewState& rState)
{
    setIdentityAffineMatrix2D(rState.AffineTransform);
    rState.Clip.clear();
    return rState;
}

rendering::RenderState& initRenderState(rendering::RenderState& rState)
{
    setIdentityAffineMatrix2D(rState.AffineTransform);
    rState.Clip.clear();
    rState.DeviceColor = {};
    rState.CompositeOperation = rendering::CompositeOperation::OVER;
    return rState;
}

basegfx::B2DHomMatrix& setAffineMatrix(basegfx::B2DHomMatrix& rOut,
                                       const geometry::AffineMatrix2D& rMatrix)
{
    rOut.set(0, 0, rMatrix.m00);
    rOut.set(0, 1, rMatrix.m01);
    rOut.set(0, 2, rMatrix.m02);
    rOut.set(1, 0, rMatrix.m10);
    rOut.set(1, 1, rMatrix.m11);
    rOut.set(1, 2, rMatrix.m12);
    return rOut;
}

geometry::AffineMatrix2D& setAffineMatrix(geometry::AffineMatrix2D& rOut,
                                          const basegfx::B2DHomMatrix& rMatrix)
{
    rOut = geometry::AffineMatrix2D(rMatrix.get(0, 0), rMatrix.get(0, 1), rMatrix.get(0, 2),
                                    rMatrix.get(1, 0), rMatrix.get(1, 1), rMatrix.get(1, 2));
    return rOut;
}

rendering::RenderState& appendToRenderState(rendering::RenderState& rState,
                                            const basegfx::B2DHomMatrix& rTransform)
{
    basegfx::B2DHomMatrix aCurrent;
    setAffineMatrix(aCurrent, rState.AffineTransform);
    basegfx::B2DHomMatrix aResult(rTransform);
    aResult *= aCurrent;
    setAffineMatrix(rState.AffineTransform, aResult);
    return rState;
}
} // namespace canvas::tools
