// The slide sorter's overlays: the dragged slides' outlines, the selection rectangle, the insertion
// bar and the mouse-over frame, each painted over the pages.

#include <slidesorter/view/viewoverlays.hxx>

#include <slidesorter/controller/properties.hxx>
#include <slidesorter/view/pageobject.hxx>

#include <guikit/outdev.hxx>

#include <algorithm>
#include <cstdlib>

namespace qd::slidesorter::view
{
namespace
{
constexpr ColorData INSERTION_COLOR = RGB_COLORDATA(0xFF, 0xC3, 0x50);

// A dashed outline of 3-pixel stripes in two alternating colours.
void drawStriped(OutputDevice& rDevice, const Rectangle& rPixel)
{
    // The first corner is repeated at the end, so side n runs from corner n to corner n + 1 and
    // the fourth side closes the outline without a special case.
    const Point aCorners[] = {rPixel.TopLeft(), rPixel.TopRight(), rPixel.BottomRight(),
                              rPixel.BottomLeft(), rPixel.TopLeft()};
    // Counts pixels across all four sides, so the stripes run on round the corners. After a first
    // side of 10 pixels the next one starts at 10, and 10 / 3 = 3 is odd: it carries on the white
    // stripe begun at 9.
    long nRun = 0;
    for (int nSide = 0; nSide < 4; ++nSide)
    {
        const Point aFrom(aCorners[nSide]);
        const Point aTo(aCorners[nSide + 1]);
        // The sides are horizontal or vertical, so the larger difference is the length. The end
        // pixel is left to the next side, and a side of length 0 draws nothing.
        const long nLength = std::max(std::abs(aTo.X() - aFrom.X()), std::abs(aTo.Y() - aFrom.Y()));
        const long nDX = aTo.X() > aFrom.X() ? 1 : aTo.X() < aFrom.X() ? -1 : 0;
        const long nDY = aTo.Y() > aFrom.Y() ? 1 : aTo.Y() < aFrom.Y() ? -1 : 0;
        for (long n = 0; n < nLength; ++n, ++nRun)
            rDevice.DrawPixel(Point(aFrom.X() + n * nDX, aFrom.Y() + n * nDY),
                              Color((nRun / 3) % 2 ? COL_WHITE : COL_BLACK));
    }
}

// Needs the device's map mode switched on, so callers convert before they turn it off to draw.
Rectangle toOverlayPixels(const OutputDevice& rDevice, const Rectangle& r)
{
    return rDevice.LogicToPixel(r);
}
} // namespace

// Replaces any earlier outlines; rPosition becomes the reference that later SetPosition calls
// measure from.
void SubstitutionOverlay::Create(const std::vector<Rectangle>& rBoxes, const Point& rPosition)
{
    maPosition = rPosition;
    maOutlines = rBoxes;
    mbIsVisible = !maOutlines.empty();
}

void SubstitutionOverlay::Clear()
{
    maOutlines.clear();
    mbIsVisible = false;
}

// Turns an absolute position into an offset: from (100, 50) to (130, 40) the outlines move by (30,
// -10).
void SubstitutionOverlay::SetPosition(const Point& rPosition)
{
    Move(Size(rPosition.X() - maPosition.X(), rPosition.Y() - maPosition.Y()));
}

void SubstitutionOverlay::Move(const Size& rOffset)
{
    for (Rectangle& rBox : maOutlines)
        rBox.Move(rOffset.Width(), rOffset.Height());
    // The reference moves along with the outlines; otherwise the next SetPosition would apply this
    // offset again.
    maPosition.Move(rOffset.Width(), rOffset.Height());
}

void SubstitutionOverlay::Paint(OutputDevice& rDevice)
{
    // All boxes are converted before the first is drawn, because drawing switches off the map mode
    // that the conversion needs.
    std::vector<Rectangle> aPixels;
    for (const Rectangle& rBox : maOutlines)
        aPixels.push_back(toOverlayPixels(rDevice, rBox));
    rDevice.EnableMapMode(false);
    for (const Rectangle& rBox : aPixels)
        drawStriped(rDevice, rBox);
}

void SelectionRectangleOverlay::Start(const Point& rAnchor)
{
    // Stays hidden until the first Update, so a start without a move shows no band.
    mbIsVisible = false;
    maAnchor = rAnchor;
    maSecondCorner = rAnchor;
}

void SelectionRectangleOverlay::Update(const Point& rSecondCorner)
{
    maSecondCorner = rSecondCorner;
    mbIsVisible = true;
}

Rectangle SelectionRectangleOverlay::GetSelectionRectangle() const
{
    Rectangle aRectangle(maAnchor, maSecondCorner);
    // The pointer may be left of or above the anchor: anchor (50, 40) and corner (10, 20) give
    // left 10, top 20, right 50, bottom 40.
    aRectangle.Justify();
    return aRectangle;
}

void SelectionRectangleOverlay::Paint(OutputDevice& rDevice)
{
    const Rectangle aPixel(toOverlayPixels(rDevice, GetSelectionRectangle()));
    rDevice.EnableMapMode(false);
    drawStriped(rDevice, aPixel);
}

void InsertionIndicatorOverlay::SetPosition(const Point& rPoint, sal_Int32 nPageCount)
{
    maIndicator.SetPosition(rPoint, nPageCount);
    // An empty box means there is no bar for this point. Visibility is kept in the indicator, not
    // in mbIsVisible.
    if (maIndicator.GetBox().IsEmpty())
        maIndicator.Hide();
    else
        maIndicator.Show();
}

void InsertionIndicatorOverlay::Paint(OutputDevice& rDevice)
{
    rDevice.SetLineColor(Color(INSERTION_COLOR));
    rDevice.SetFillColor(Color(INSERTION_COLOR));
    const Rectangle aPixel(toOverlayPixels(rDevice, maIndicator.GetBox()));
    rDevice.EnableMapMode(false);
    rDevice.DrawRect(aPixel);
}

bool MouseOverIndicatorOverlay::SetSlideUnderMouse(const model::SharedPageDescriptor& rpDescriptor)
{
    // The page is held weakly, so one that has been destroyed compares equal to an empty
    // descriptor.
    if (mpPageUnderMouse.lock() == rpDescriptor)
        return false;
    mpPageUnderMouse = rpDescriptor;
    mbIsVisible = rpDescriptor != nullptr;
    return true;
}

// A selected slide shows its selection instead; the frame's corners take the colour round
// it, which rounds them.
void MouseOverIndicatorOverlay::Paint(OutputDevice& rDevice)
{
    // The locked pointer keeps the page alive while painting; a page already gone paints nothing.
    const model::SharedPageDescriptor pDescriptor = mpPageUnderMouse.lock();
    if (!pDescriptor || (pDescriptor->IsSelected() && mrProperties.IsShowSelection()))
        return;
    const Rectangle aBox(toOverlayPixels(rDevice, maPreviewBox));
    rDevice.EnableMapMode(false);
    // No fill, so the preview inside the frame stays visible.
    rDevice.SetFillColor();
    rDevice.SetLineColor(GetPageObjectColor(mrProperties, *pDescriptor, 0, 0));
    rDevice.DrawRect(aBox);
    const Color aCorner(GetPageObjectColor(mrProperties, *pDescriptor, 1, 0));
    // Must follow DrawRect, whose frame covers these four pixels too.
    for (const Point& rCorner :
         {aBox.TopLeft(), aBox.TopRight(), aBox.BottomLeft(), aBox.BottomRight()})
        rDevice.DrawPixel(rCorner, aCorner);
}

ViewOverlays::ViewOverlays(const GridLayouter& rLayouter, const controller::Properties& rProperties)
    : maMouseOverIndicatorOverlay(rProperties), maInsertionIndicatorOverlay(rLayouter)
{
}

void ViewOverlays::Paint(OutputDevice& rDevice)
{
    // The overlays change colours and map mode without restoring them; this Push and the Pop at
    // the end keep that from the caller.
    rDevice.Push();
    rDevice.EnableMapMode(true);
    // Converted while the map mode holds; drawn in pixels.
    OverlayBase* const aOverlays[] = {&maMouseOverIndicatorOverlay, &maSubstitutionOverlay,
                                      &maSelectionRectangleOverlay, &maInsertionIndicatorOverlay};
    // Later entries paint over earlier ones, so the insertion bar ends up on top.
    for (OverlayBase* pOverlay : aOverlays)
        if (pOverlay->IsShowing())
        {
            // The overlay painted before may have left the map mode off.
            rDevice.EnableMapMode(true);
            pOverlay->Paint(rDevice);
        }
    rDevice.Pop();
}
} // namespace qd::slidesorter::view
