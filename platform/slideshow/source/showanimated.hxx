// The shapes of a slide that its animation tree acts on: found in the tree, drawn apart from the
// slide, and painted over the slide (drawn without them) as the running effects say.
#pragma once

#include "showshapes.hxx"
#include "showtimeline.hxx"

#include <com/tav/quor/drawing/XShape.hxx>

#include <functional>
#include <map>
#include <vector>

namespace quorshow
{
class AnimatedShapes
{
public:
    using ShapeRef = com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>;
    /** Records the drawing of one shape alone, in the page's 1/100 mm. */
    using Recorder = std::function<GDIMetaFile(const ShapeRef&)>;

    /** Finds the shapes the tree acts on, records and splits them, tells the timeline how many
        parts its iterate containers play, and works out which parts show before their
        effects (a part whose first visibility animation shows it starts hidden). */
    void Prepare(ShowTimeline& rTimeline,
                 const com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage>& xPage,
                 sal_Int32 nPageWidth, sal_Int32 nPageHeight, const Recorder& rRecord);
    void Clear();
    bool Empty() const { return maShapes.empty(); }
    /** The shapes drawn here, which the slide's own drawing leaves out. */
    std::vector<ShapeRef> Shapes() const;
    /** Paints the animated shapes over rFrame (the slide without them) as they are at fTime. */
    void Paint(SlideImage& rFrame, const ShowTimeline& rTimeline, double fTime);

private:
    struct Shape
    {
        ShapeRef xShape;
        TextGrain eGrain = TextGrain::None;
        ShapeState aBase;
        ShapeColors aColors;
        double fLogicX = 0, fLogicY = 0, fLogicW = 0, fLogicH = 0;
        std::vector<ShapePart> aParts;
        std::vector<bool> aInitiallyVisible;
    };
    const std::vector<PartSprite>& SpritesFor(size_t nShape, sal_Int32 nWidth, sal_Int32 nHeight);

    std::vector<Shape> maShapes; // in the page's paint order
    sal_Int32 mnPageWidth = 1, mnPageHeight = 1;
    std::map<std::pair<sal_Int32, sal_Int32>, std::vector<std::vector<PartSprite>>> maSprites;
};
} // namespace quorshow
