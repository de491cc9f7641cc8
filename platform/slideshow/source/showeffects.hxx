// What the animation nodes do to a shape: its visibility, opacity, place, size, rotation,
// colours and the wipe that reveals it, computed from a node and its progress. Places and sizes
// are in the slide's unit square, as the stored effects give them ("x" is the centre of the
// shape, "width" its width, both as parts of the slide's width).
#pragma once

#include <com/tav/quor/animations/XAnimationNode.hxx>
#include <orv/Any.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <optional>
#include <vector>

namespace quorshow
{
/** A wipe over a shape: the transition family, and how far it has gone. */
struct ShapeWipe
{
    sal_Int16 nType = 0;
    sal_Int16 nSubtype = 0;
    bool bForward = true;
    bool bIn = true; // reveals the shape; else hides it
    double fProgress = 0.0;
};

/** How a shape (or a part of its text) is drawn at one moment. */
struct ShapeState
{
    bool bVisible = true;
    double fOpacity = 1.0;
    double fCx = 0.0, fCy = 0.0; // centre
    double fWidth = 0.0, fHeight = 0.0;
    double fRotate = 0.0; // degrees, clockwise
    double fSkewX = 0.0, fSkewY = 0.0;
    std::optional<sal_uInt32> oDimColor; // the whole shape in one colour
    std::optional<sal_uInt32> oFillColor, oLineColor, oCharColor;
    sal_Int32 nFillColor = -1, nLineColor = -1, nCharColor = -1; // the shape's own; -1 none

    std::vector<ShapeWipe> aWipes;
};

/** Which attribute a node animates, by the names the stored effects and the API use. */
enum class ShapeAttribute
{
    Other,
    Visibility,
    Opacity,
    X,
    Y,
    Width,
    Height,
    Rotate,
    SkewX,
    SkewY,
    FillColor,
    LineColor,
    CharColor,
    Color, // fill and text
    DimColor,
    CharHeight
};
ShapeAttribute AttributeOf(const rtl::OUString& rName);

/** The value "visible" or true; false for "hidden", false and anything else. */
bool IsVisibleValue(const com::tav::quor::orv::Any& rValue);

/** Applies one node (a set, animate, colour, transform, motion or transition filter) at the
    simple-duration progress fProgress (0 … 1) to rState; rBase is the shape as the page
    shows it (the "x", "y", "width" and "height" of its formulas). */
void ApplyNode(
    const com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode>& xNode,
    double fProgress, const ShapeState& rBase, ShapeState& rState);

/** Evaluates a value formula ("0-width/2", "x+0.1*sin(pi*$)"); false for text that is none. */
bool EvaluateFormula(const rtl::OUString& rFormula, const ShapeState& rBase, double fDollar,
                     double& rResult);

/** The point at the part fProgress of the way along an SVG path ("M 0 0 L 0.25 0 …"), by
    length; false for a path that cannot be read. */
bool PointOnPath(const rtl::OUString& rPath, double fProgress, double& rX, double& rY);
} // namespace quorshow
