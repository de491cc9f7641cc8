// Helpers for the canvas states, as the office's canvas tools offer them.
#pragma once

#include <basegfx/matrix/b2dhommatrix.hxx>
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
} // namespace canvas::tools
