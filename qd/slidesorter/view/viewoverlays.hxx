// What the slide sorter draws over its pages without changing them: the outlines of slides
// being dragged, the rubber band, the insertion bar and the mouse-over frame. The view paints
// them after the pages; each asks for a repaint of the window when what it shows changes.
#pragma once

#include <slidesorter/model/pagedescriptor.hxx>
#include <slidesorter/view/insertionindicator.hxx>

#include <basetools/gen.hxx>

#include <memory>
#include <vector>

class OutputDevice;
class Window;

namespace qd::slidesorter::controller
{
class Properties;
}

namespace qd::slidesorter::view
{
class GridLayouter;

class OverlayBase
{
public:
    OverlayBase() = default;
    OverlayBase(const OverlayBase&) = delete;
    OverlayBase& operator=(const OverlayBase&) = delete;
    virtual ~OverlayBase() = default;

    virtual void Show() { mbIsVisible = true; }
    virtual void Hide() { mbIsVisible = false; }
    virtual bool IsShowing() const { return mbIsVisible; }
    /** In pixels; only called while showing. */
    virtual void Paint(OutputDevice& rDevice) = 0;

protected:
    bool mbIsVisible = false;
};

/** The outlines of the slides being dragged, moved with the pointer. */
class SubstitutionOverlay : public OverlayBase
{
public:
    /** The page object boxes (model coordinates) at the pointer position; shown when there
        is at least one. */
    void Create(const std::vector<Rectangle>& rBoxes, const Point& rPosition);
    void Clear();
    void SetPosition(const Point& rPosition);
    void Move(const Size& rOffset);
    const Point& GetPosition() const { return maPosition; }
    const std::vector<Rectangle>& GetOutlines() const { return maOutlines; }
    void Paint(OutputDevice& rDevice) override;

private:
    Point maPosition;
    std::vector<Rectangle> maOutlines;
};

/** The rubber band of a rectangle selection, in model coordinates. */
class SelectionRectangleOverlay : public OverlayBase
{
public:
    void Start(const Point& rAnchor);
    void Update(const Point& rSecondCorner);
    Rectangle GetSelectionRectangle() const;
    void Paint(OutputDevice& rDevice) override;

private:
    Point maAnchor;
    Point maSecondCorner;
};

/** The bar where moved or dropped slides go. */
class InsertionIndicatorOverlay : public OverlayBase
{
public:
    explicit InsertionIndicatorOverlay(const GridLayouter& rLayouter) : maIndicator(rLayouter) {}
    /** The point in model coordinates; visible exactly when there is a bar. */
    void SetPosition(const Point& rPoint, sal_Int32 nPageCount);
    sal_Int32 GetInsertionPageIndex() const { return maIndicator.GetInsertionPageIndex(); }
    const Rectangle& GetBox() const { return maIndicator.GetBox(); }
    /** The drag of slides moves this one; its showing is the overlay's. */
    InsertionIndicator& GetIndicator() { return maIndicator; }
    void Show() override { maIndicator.Show(); }
    void Hide() override { maIndicator.Hide(); }
    bool IsShowing() const override { return maIndicator.IsShowing(); }
    void Paint(OutputDevice& rDevice) override;

private:
    InsertionIndicator maIndicator;
};

/** The frame round the slide under the pointer. */
class MouseOverIndicatorOverlay : public OverlayBase
{
public:
    explicit MouseOverIndicatorOverlay(const controller::Properties& rProperties)
        : mrProperties(rProperties)
    {
    }
    /** False when that slide was already the one; empty switches the indicator off. */
    bool SetSlideUnderMouse(const model::SharedPageDescriptor& rpDescriptor);
    model::SharedPageDescriptor GetSlideUnderMouse() const { return mpPageUnderMouse.lock(); }
    /** The preview box of the slide, in model coordinates, set by the view before painting. */
    void SetPreviewBox(const Rectangle& rBox) { maPreviewBox = rBox; }
    void Paint(OutputDevice& rDevice) override;

private:
    const controller::Properties& mrProperties;
    std::weak_ptr<model::PageDescriptor> mpPageUnderMouse;
    Rectangle maPreviewBox;
};

class ViewOverlays
{
public:
    ViewOverlays(const GridLayouter& rLayouter, const controller::Properties& rProperties);

    SubstitutionOverlay& GetSubstitutionOverlay() { return maSubstitutionOverlay; }
    SelectionRectangleOverlay& GetSelectionRectangleOverlay()
    {
        return maSelectionRectangleOverlay;
    }
    InsertionIndicatorOverlay& GetInsertionIndicatorOverlay()
    {
        return maInsertionIndicatorOverlay;
    }
    MouseOverIndicatorOverlay& GetMouseOverIndicatorOverlay()
    {
        return maMouseOverIndicatorOverlay;
    }
    /** Those showing, in the order they lie over each other. */
    void Paint(OutputDevice& rDevice);

private:
    SelectionRectangleOverlay maSelectionRectangleOverlay;
    MouseOverIndicatorOverlay maMouseOverIndicatorOverlay;
    InsertionIndicatorOverlay maInsertionIndicatorOverlay;
    SubstitutionOverlay maSubstitutionOverlay;
};
} // namespace qd::slidesorter::view
