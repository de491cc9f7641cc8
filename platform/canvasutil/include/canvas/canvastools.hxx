// Helpers for the canvas states, as the office's canvas tools offer them.
#pragma once

#include <basegfx/matrix/b2dhommatrix.hxx>
#include <basegfx/polygon/b2dpolygon.hxx>
#include <com/tav/quor/rendering/XGraphicDevice.hxx>
#include <com/tav/quor/rendering/XPolyPolygon2D.hxx>
#include <com/tav/quor/geometry/AffineMatrix2D.hxx>
#include <com/tav/quor/rendering/RenderState.hxx>
#include <com/tav/quor/rendering/ViewState.hxx>

namespace canvas::tools
{
com::tav::quor::geometry::AffineMatrix2D&
setIdentityAffineMatrix2D(com::tav::quor::geometry::AffineMatrix2D& rMatrix);

// Identity transformation, no clip.
com::tav::quor::rendering::ViewState& initViewState(com::tav::quor::rendering::ViewState& rState);
// Identity transformation, no clip, no color, composite operation OVER.
com::tav::quor::rendering::RenderState&
initRenderState(com::tav::quor::rendering::RenderState& rState);

basegfx::B2DHomMatrix& setAffineMatrix(basegfx::B2DHomMatrix& rOut,
                                       const com::tav::quor::geometry::AffineMatrix2D& rMatrix);
com::tav::quor::geometry::AffineMatrix2D&
setAffineMatrix(com::tav::quor::geometry::AffineMatrix2D& rOut,
                const basegfx::B2DHomMatrix& rMatrix);

// The render state's transformation becomes rTransform followed by what it was, so a primitive
// is first moved by rTransform and then transformed as before.
com::tav::quor::rendering::RenderState&
appendToRenderState(com::tav::quor::rendering::RenderState& rState,
                    const basegfx::B2DHomMatrix& rTransform);

// The points of a line poly-polygon with their closed flags; false for another kind, whose
// points cannot be read.
bool b2DPolyPolygonFromXPolyPolygon2D(
    basegfx::B2DPolyPolygon& rOut,
    const com::tav::quor::orv::Reference<com::tav::quor::rendering::XPolyPolygon2D>& xPoly);
// A line poly-polygon of the device with the polygons' points and closed flags; curves go as
// their chords.
com::tav::quor::orv::Reference<com::tav::quor::rendering::XPolyPolygon2D>
xPolyPolygonFromB2DPolyPolygon(
    const com::tav::quor::orv::Reference<com::tav::quor::rendering::XGraphicDevice>& xDevice,
    const basegfx::B2DPolyPolygon& rPoly);
} // namespace canvas::tools
