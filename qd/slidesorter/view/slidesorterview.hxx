// The slide sorter's view: the pages of the model laid out as a grid of page objects in its
// window, painted from their previews, with the overlays on top. It decides which page
// objects are visible, tells the preview cache which previews are precious, and maps between
// window points and page indices.
#pragma once

#include <slidesorter/model/pagedescriptor.hxx>
#include <slidesorter/view/gridlayouter.hxx>
#include <slidesorter/view/viewoverlays.hxx>

#include <basetools/gen.hxx>
#include <basetools/link.hxx>

#include <memory>
#include <utility>

class OutputDevice;
class Window;

namespace qd::slidesorter::cache
{
class PageCache;
}
namespace qd::slidesorter::controller
{
class Properties;
}
namespace qd::slidesorter::model
{
class SlideSorterModel;
}

namespace qd::slidesorter::view
{
class SlideSorterView
{
public:
    enum Orientation
    {
        HORIZONTAL = 0,
        VERTICAL = 1,
    };
    enum CoordinateSystem
    {
        CS_SCREEN = 0,
        CS_MODEL = 1,
    };
    enum BoundingBoxType
    {
        BBT_SHAPE = 0,
        BBT_INFO = 1,
    };

    /** The window, which may be null, is where the view paints. */
    SlideSorterView(model::SlideSorterModel& rModel,
                    std::shared_ptr<controller::Properties> pProperties, ::Window* pWindow);
    ~SlideSorterView();
    SlideSorterView(const SlideSorterView&) = delete;
    SlideSorterView& operator=(const SlideSorterView&) = delete;

    ::Window* GetWindow() const { return mpWindow; }

    /** Fits the grid to the window; false with no pages or no window. */
    bool Rearrange();
    /** The window's view area follows the grid; the page objects' visibility is determined
        anew before the next paint. */
    void Layout();
    void UpdatePageBorders();
    /** The model is about to change: the mouse-over indicator lets go of its page. */
    void PreModelChange();
    void PostModelChange();
    /** The display settings changed: new borders and a new cache whose previews are all
        rendered again. */
    void HandleDataChangeEvent();

    /** The pixel rectangle of the device (the window or a copy of it) is painted. */
    void Paint(OutputDevice& rDevice, const Rectangle& rPixelRectangle);

    GridLayouter& GetLayouter() { return maLayouter; }
    ViewOverlays& GetOverlays() { return maOverlays; }
    Orientation GetOrientation() const { return meOrientation; }
    void SetOrientation(Orientation eOrientation);
    /** At (0, 0) with the size of the grid. */
    Rectangle GetModelArea() const;

    /** -1 where no page object is. */
    sal_Int32 GetPageIndexAtPoint(const Point& rPixelPosition) const;
    Rectangle GetPageObjectBox(sal_Int32 nIndex, CoordinateSystem eCoordinateSystem,
                               BoundingBoxType eBoxType) const;
    Rectangle ConvertRectangle(const Rectangle& rModelBox, CoordinateSystem eCoordinateSystem,
                               BoundingBoxType eBoxType) const;

    void RequestRepaint();
    void RequestRepaint(const model::SharedPageDescriptor& rpDescriptor);
    /** Locks nest; while locked, repaints wait, and the last unlock repaints the window once
        when any was asked for. */
    void LockRedraw(bool bLock);
    bool IsRedrawLocked() const { return mnRedrawLockCount > 0; }
    /** How often a repaint was asked for, the window's or a page's. */
    sal_uInt32 GetRepaintRequestCount() const { return mnRepaintRequests; }

    void InvalidatePageObjectVisibilities() { mbPageObjectVisibilitiesValid = false; }
    /** First and last visible index; the range is determined first when invalid. */
    std::pair<sal_Int32, sal_Int32> GetVisiblePageRange();
    /** Made on first demand, for the previews' pixel size. */
    std::shared_ptr<cache::PageCache> GetPreviewCache();

private:
    void DeterminePageObjectVisibilities();
    void UpdatePreciousFlags();
    DECL_LINK(PreviewCreatedHdl, model::PageDescriptor*);

    model::SlideSorterModel& mrModel;
    std::shared_ptr<controller::Properties> mpProperties;
    ::Window* mpWindow;
    GridLayouter maLayouter;
    ViewOverlays maOverlays;
    bool mbPageObjectVisibilitiesValid = false;
    std::shared_ptr<cache::PageCache> mpPreviewCache;
    sal_Int32 mnFirstVisiblePageIndex = 0;
    sal_Int32 mnLastVisiblePageIndex = -1;
    model::Border maPixelPageBorder;
    Size maPreviewPixelSize;
    bool mbPreciousFlagUpdatePending = true;
    Size maPageNumberAreaModelSize;
    model::Border maModelBorder;
    Orientation meOrientation = VERTICAL;
    sal_uInt32 mnRepaintRequests = 0;
    sal_uInt32 mnRedrawLockCount = 0;
    bool mbRepaintPending = false;
};
} // namespace qd::slidesorter::view
