// What the presenter draws on the shown slide with the pen: strokes kept in the slide's unit
// square (so that they stay where they were drawn when the view changes size) and painted over
// each frame until the next slide.
#pragma once

#include "showtransition.hxx"

#include <sal/types.h>

#include <vector>

namespace quorshow
{
class PenStrokes
{
public:
    // Pixels across a stroke.
    static constexpr sal_Int32 PEN_WIDTH = 3;

    // A new stroke at (x, y) of the unit square, in the colour 0xRRGGBB.
    void Begin(double x, double y, sal_uInt32 nColor);
    // The stroke being drawn goes on to (x, y); nothing while no stroke is being drawn.
    void Extend(double x, double y);
    void End() { mbDrawing = false; }
    void Clear();
    bool IsDrawing() const { return mbDrawing; }
    bool IsEmpty() const { return maStrokes.empty(); }

    // Paints every stroke onto the image, which covers the unit square.
    void PaintOnto(SlideImage& rImage) const;

private:
    struct Stroke
    {
        sal_uInt32 nColor = 0;
        std::vector<std::pair<double, double>> aPoints;
    };
    std::vector<Stroke> maStrokes;
    bool mbDrawing = false;
};
} // namespace quorshow
