// Shaded fills of shapes of the binary import: the format's shade types, colour lists, angles
// and focus as the drawing layer's gradients, the nearest one where no gradient carries them.
#pragma once

#include <filter/ppt/pptrecords.hxx>

#include <shapekit/xnameditems.hxx>

#include <optional>

namespace qd::ppt
{
/** The gradient of the shape's shade from its second colour nBack to its fill colour nFill
    (both red, green, blue), or along its own colour list; colours the page cannot resolve are
    left out of the list. Nothing for a fill that is no shade. */
std::optional<XGradient> GradientOfShade(const Shape& r, const Page& rColors, sal_uInt32 nFill,
                                         sal_uInt32 nBack);
} // namespace qd::ppt
