// Helpers between canvas states and matrices: identity view and render states, affine matrices both
// ways, polygons to and from the canvas's.
#include <canvas/canvastools.hxx>

#include <com/tav/quor/rendering/CompositeOperation.hxx>
#include <com/tav/quor/geometry/RealPoint2D.hxx>
#include <com/tav/quor/rendering/XLinePolyPolygon2D.hxx>

namespace geometry = com::tav::quor::geometry;
namespace rendering = com::tav::quor::rendering;
namespace orv = com::tav::quor::orv;

namespace canvas::tools
{
// Gives back its argument, so that a call can be used within an expression; the other setters here
// do the same. The values go row by row, which puts the ones at m00 and m11.
geometry::AffineMatrix2D& setIdentityAffineMatrix2D(geometry::AffineMatrix2D& rMatrix)
{
    rMatrix = geometry::AffineMatrix2D(1.0, 0.0, 0.0, 0.0, 1.0, 0.0);
    return rMatrix;
}

// Overwrites what the state held, including a clip left from earlier use, so a state can be used
// again.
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

// Writes the upper two rows only and leaves the third as it was. A newly made B2DHomMatrix is the
// identity, so there the third row is the 0 0 1 an affine matrix needs.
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
    // In basegfx the right operand of *= is applied after the left one, so a point goes through
    // rTransform first and then through what the state already held. If the state scales by 2 and
    // rTransform moves by (5, 0), the point (1, 0) becomes (6, 0) and then (12, 0).
    aResult *= aCurrent;
    setAffineMatrix(rState.AffineTransform, aResult);
    return rState;
}

bool b2DPolyPolygonFromXPolyPolygon2D(basegfx::B2DPolyPolygon& rOut,
                                      const orv::Reference<rendering::XPolyPolygon2D>& xPoly)
{
    // Emptied before anything can fail, so that false comes with an empty result and not with the
    // caller's old polygons. False means that xPoly does not offer its points as line polygons.
    rOut.clear();
    const orv::Reference<rendering::XLinePolyPolygon2D> xLines(xPoly, orv::QUERY);
    if (!xLines.is())
        return false;
    const orv::Sequence<orv::Sequence<geometry::RealPoint2D>> aPoints = xLines->getPoints();
    for (sal_Int32 p = 0; p < aPoints.getLength(); ++p)
    {
        basegfx::B2DPolygon aPolygon;
        for (const geometry::RealPoint2D& rPoint : aPoints[p])
            aPolygon.append({rPoint.X, rPoint.Y});
        // The point lists do not say whether a polygon is closed; it is asked for by the same
        // index.
        aPolygon.setClosed(xLines->isClosed(p));
        rOut.append(aPolygon);
    }
    return true;
}

orv::Reference<rendering::XPolyPolygon2D>
xPolyPolygonFromB2DPolyPolygon(const orv::Reference<rendering::XGraphicDevice>& xDevice,
                               const basegfx::B2DPolyPolygon& rPoly)
{
    // Without a device there is nothing to make the polygon with, and the caller gets a null
    // reference.
    if (!xDevice.is())
        return {};
    orv::Sequence<orv::Sequence<geometry::RealPoint2D>> aPoints(sal_Int32(rPoly.count()));
    for (std::size_t p = 0; p < rPoly.count(); ++p)
    {
        const basegfx::B2DPolygon& rPolygon = rPoly.getB2DPolygon(p);
        orv::Sequence<geometry::RealPoint2D> aPolygon(sal_Int32(rPolygon.count()));
        for (std::size_t n = 0; n < rPolygon.count(); ++n)
            aPolygon[sal_Int32(n)] =
                geometry::RealPoint2D(rPolygon.getB2DPoint(n).fX, rPolygon.getB2DPoint(n).fY);
        aPoints[sal_Int32(p)] = aPolygon;
    }
    const orv::Reference<rendering::XLinePolyPolygon2D> xLines =
        xDevice->createCompatibleLinePolyPolygon(aPoints);
    // The closed flags can only be set once the polygon exists, as the points do not carry them.
    // Testing xLines in the condition turns a device that returned null into a null result instead
    // of a call through it.
    for (std::size_t p = 0; xLines.is() && p < rPoly.count(); ++p)
        xLines->setClosed(sal_Int32(p), rPoly.getB2DPolygon(p).isClosed());
    return xLines;
}
} // namespace canvas::tools
