// Animated shapes drawn apart from their slide: each shape's drawing is recorded once, split into
// its background and the runs of its text when effects animate its text by paragraph, word or
// letter, rasterised at the view's scale, and painted over the slide as the effects say.
#pragma once

#include "showeffects.hxx"
#include "showtransition.hxx"

#include <guikit/gdimtf.hxx>
#include <rtl/ustring.hxx>

#include <vector>

namespace quorshow
{
/** How finely a shape's text is split: not at all, or into paragraphs, words or letters. */
enum class TextGrain
{
    None = -1,
    Paragraph = 0,
    Word = 1,
    Letter = 2
};

/** One part of a shape: the whole shape, its background (all but its text), or a run of text.
    The indexes count from 0 in the shape and in the paragraph. */
struct ShapePart
{
    bool bText = false;
    bool bWhole = false;
    int nParagraph = -1;
    int nWord = -1, nWordInParagraph = -1;
    int nLetter = -1, nLetterInParagraph = -1;
    GDIMetaFile aDrawing; // in the shape's own 1/100 mm, its top left at 0, 0
};

/** Splits the recorded drawing of a shape (moved so that its top left is 0, 0) into parts: the
    whole shape for TextGrain::None, else its background and its text by paragraph, word or
    letter. The paragraphs' texts tell where one ends; a run drawn as one piece without
    positions for its letters stays one part. */
std::vector<ShapePart> SplitShape(const GDIMetaFile& rDrawing,
                                  const std::vector<rtl::OUString>& rParagraphs, TextGrain eGrain);

/** A part rasterised: colours and opacities over a rectangle of view pixels. */
struct PartSprite
{
    sal_Int32 nLeft = 0, nTop = 0, nWidth = 0, nHeight = 0;
    std::vector<sal_uInt32> aColor;
    std::vector<sal_uInt8> aAlpha; // 255 opaque
};

/** The part drawn at the scale that maps the shape's logic rectangle (1/100 mm, its size
    rLogicSize) onto the pixel rectangle at fLeft, fTop of fWidth × fHeight; a margin round it
    catches lines and text that stand out. Cropped to what it covers. */
PartSprite RasterizePart(const ShapePart& rPart, double fLogicWidth, double fLogicHeight,
                         double fLeft, double fTop, double fWidth, double fHeight);

/** The shape's own colours, which colour effects replace. */
struct ShapeColors
{
    sal_Int32 nFill = -1, nLine = -1, nChar = -1; // -1: none known
};

/** Paints the sprite over the frame as the state says, rBase being the shape as the slide
    shows it; fSlideWidth and fSlideHeight are the view's pixels for the slide's unit square. */
void PaintPart(SlideImage& rFrame, const PartSprite& rSprite, bool bText, const ShapeState& rState,
               const ShapeState& rBase, const ShapeColors& rColors, double fSlideWidth,
               double fSlideHeight);
} // namespace quorshow
