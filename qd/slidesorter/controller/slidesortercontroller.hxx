// The slide sorter's controller: it owns what turns input and document changes into changes
// of the model and view (selection, focus, current slide, clipboard, commands, scroll bars,
// the document listener and the display properties), brackets every change of the
// document's page list, lays the content window out and paints.
#pragma once

#include <slidesorter/model/pagedescriptor.hxx>

#include <basetools/gen.hxx>
#include <basetools/link.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <orv/Reference.hxx>

#include <memory>
#include <vector>

class CommandEvent;
class QdPage;
class Window;

namespace qd
{
class Window;
}
namespace qd::slidesorter
{
class SlideSorter;
}
namespace qd::slidesorter::model
{
class SlideSorterModel;
}
namespace qd::slidesorter::view
{
class SlideSorterView;
}

namespace qd::slidesorter::controller
{
class Animator;
class Clipboard;
class CurrentSlideManager;
class Listener;
class Properties;
class ScrollBarHandler;
class SelectionManager;
class SlideFocusTracker;
class SlideSelectionTracker;
class SlotManager;

class SlideSorterController
{
public:
    /** While one lives, the post-processing of a model change waits; the last released runs
        it. */
    class ModelChangeLock
    {
    public:
        explicit ModelChangeLock(SlideSorterController& rController);
        ~ModelChangeLock();
        ModelChangeLock(const ModelChangeLock&) = delete;
        ModelChangeLock& operator=(const ModelChangeLock&) = delete;
        void Release();

    private:
        SlideSorterController* mpController;
    };

    explicit SlideSorterController(SlideSorter& rSlideSorter);
    virtual ~SlideSorterController();
    SlideSorterController(const SlideSorterController&) = delete;
    SlideSorterController& operator=(const SlideSorterController&) = delete;

    /** The second step of construction, once the slide sorter reaches the controller. */
    virtual void Init();

    SlideSelectionTracker& GetSelectionTracker();
    SlideFocusTracker& GetFocusTracker() { return *mpFocusTracker; }
    std::shared_ptr<SlotManager> GetSlotManager() const { return mpSlotManager; }
    Clipboard& GetClipboard() { return *mpClipboard; }
    ScrollBarHandler& GetScrollBarHandler() { return *mpScrollBarHandler; }
    std::shared_ptr<CurrentSlideManager> GetCurrentSlideManager() const
    {
        return mpCurrentSlideManager;
    }
    std::shared_ptr<SelectionManager> GetSelectionManager() const { return mpSelectionManager; }
    std::shared_ptr<Properties> GetProperties() const;
    std::shared_ptr<Animator> GetAnimator() const { return mpAnimator; }
    /** Scrolls the box (model units) into the window along the layout's direction, by an
        animation; the offset the content moves by, (0, 0) when it is visible already. */
    Size MakeRectangleVisible(const Rectangle& rBox, const ::Window& rWindow);

    /** The rectangle is in pixels of the window. */
    void Paint(const Rectangle& rRepaintArea, ::Window* pWindow);
    Rectangle Rearrange(bool bForce = false);
    Rectangle SetAvailableArea(const Rectangle& rAvailableArea);

    /** Nothing while the document holds an even number of pages (a slide without its notes
        page yet). */
    void HandleModelChange();
    void PreModelChange();
    void PostModelChange();
    bool ChangeEditMode(bool bIsMasterPageMode);
    void PrepareEditModeChange();
    void FinishEditModeChange();
    bool IsPostModelChangePending() const { return mbPostModelChangePending; }
    /** Another collection of slides for the model; the same one changes nothing. */
    void SetDocumentSlides(
        const com::tav::quor::orv::Reference<com::tav::quor::container::XIndexAccess>& rxSlides);

    /** Context menus and the mouse wheel; true when handled. */
    bool Command(const CommandEvent& rEvent, ::Window* pWindow);
    /** The descriptor of the page under a pixel position of the content window. */
    model::SharedPageDescriptor GetPageAt(const Point& rPixelPosition);
    bool IsContextMenuOpen() const { return mbIsContextMenuOpen; }

    /** A page was changed elsewhere: its previews are rendered anew and it is repainted. */
    void HandlePageChange(const QdPage* pPage);

    /** The toolkit's window events, which the slide sorter connects it to: focus shows and
        hides the focus indicator, changed settings render every preview anew. */
    DECL_LINK(WindowEventHandler, void*);

private:
    bool ExecuteContextMenu(const CommandEvent& rEvent, ::Window* pWindow);
    DECL_LINK(SelectionChangeHdl, void*);
    DECL_LINK(ToolBoxFocusHdl, void*);

    SlideSorter& mrSlideSorter;
    model::SlideSorterModel& mrModel;
    view::SlideSorterView& mrView;
    std::unique_ptr<SlideFocusTracker> mpFocusTracker;
    std::shared_ptr<SlotManager> mpSlotManager;
    std::unique_ptr<Clipboard> mpClipboard;
    std::unique_ptr<ScrollBarHandler> mpScrollBarHandler;
    std::shared_ptr<CurrentSlideManager> mpCurrentSlideManager;
    std::shared_ptr<SelectionManager> mpSelectionManager;
    std::unique_ptr<Listener> mpListener;
    std::shared_ptr<Animator> mpAnimator;
    int mnModelChangeLockCount = 0;
    bool mbPostModelChangePending = false;
    std::vector<QdPage*> maSelectedPagesBeforeEditModeChange;
    int mnCurrentPageIndexBeforeEditModeChange = 0;
    QdPage* mpMasterPageToSelect = nullptr;
    Rectangle maAvailableArea;
    int mnPaintLockCount = 0;
    bool mbIsContextMenuOpen = false;
};
} // namespace qd::slidesorter::controller
