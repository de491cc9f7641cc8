// The slide sorter view shell: made, shown and ended by the drawing framework; it hosts a
// slide sorter in its pane's windows and runs the sorter's commands.
#pragma once

#include <viewshell/viewshell.hxx>

#include <basetools/link.hxx>

#include <memory>
#include <vector>

class QfxItemSet;
class QfxRequest;
class QvxNameDialog;

namespace qd
{
class DrawViewShell;
}

namespace qd::slidesorter
{
class SlideSorter;
namespace model
{
class SlideSorterModel;
}
namespace controller
{
class Clipboard;
class SelectionManager;
class SlotManager;
} // namespace controller

class SlideSorterViewShell : public ViewShell
{
public:
    TYPEINFO_OVERRIDE();
    /** The creation function the view factory calls. */
    static std::shared_ptr<SlideSorterViewShell> Create(QfxViewFrame* pFrame, ViewShellBase& rBase,
                                                        ::Window* pParentWindow,
                                                        FrameView* pFrameView);
    SlideSorterViewShell(QfxViewFrame* pFrame, ViewShellBase& rBase, ::Window* pParentWindow,
                         FrameView* pFrameView);
    ~SlideSorterViewShell() override;

    static QfxInterface* GetStaticInterface();
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }

    /** The document's remembered current page becomes the only selected one; then the
        document's slides are read into the model. */
    void Init(bool bIsMainViewShell) override;
    QdPage* GetActualPage() const override;
    QdPage* GetCurrentPage() const override { return GetActualPage(); }
    void Paint(const Rectangle& rRect, qd::Window* pWin) override;
    void Command(const CommandEvent& rEvent, qd::Window* pWin) override;
    void ArrangeWindows() override;
    void UpdateScrollBars() override;
    void SetZoom(long) override {}
    void ReadFrameViewData(FrameView* pFrameView) override;
    void WriteFrameViewData() override;
    bool MoveToParentWindow(::Window* pNewParentWindow) override;
    /** Only for the main view shell: the frame controller's selection of slides. */
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> CreateSubController() override;
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
    CreateAccessibleDocumentView(qd::Window* pWindow) override;

    SlideSorter& GetSlideSorter() const { return *mpSlideSorter; }
    model::SlideSorterModel& GetModel();
    /** The selected pages in slide order. */
    std::shared_ptr<std::vector<QdPage*>> GetPageSelection();
    /** Selects these pages too; pages the sorter does not show are ignored. */
    void SetPageSelection(const std::vector<QdPage*>& rPages);
    /** Called whenever the selection changes; adding a link twice adds it once. */
    void AddSelectionChangeListener(const Link& rListener);
    void RemoveSelectionChangeListener(const Link& rListener);
    controller::SelectionManager& GetSelectionManager();

    /** Drops on the content window go to the slide sorter's clipboard. */
    sal_Int8 AcceptDrop(const AcceptDropEvent& rEvt, DropTargetHelper& rTarget, ::Window* pWindow,
                        sal_uInt16 nPage, sal_uInt8 nLayer) override;
    sal_Int8 ExecuteDrop(const ExecuteDropEvent& rEvt, DropTargetHelper& rTarget, ::Window* pWindow,
                         sal_uInt16 nPage, sal_uInt8 nLayer) override;
    /** A drag of the selected slides from the window, at the pointer's pixel position. */
    void StartDrag(const Point& rDragPt, ::Window* pWindow);
    void DragFinished(sal_Int8 nDropAction);

    /** Select all, the deletions, and hiding slides from the show. */
    void ExecuteTemporaryCommands(QfxRequest& rRequest);
    /** Cut, copy and paste of slides; undo and redo. */
    void ExecuteSupportCommands(QfxRequest& rRequest);
    /** SelectObject: a new selection function becomes the current and permanent one. */
    void ExecuteDrawingToolCommands(QfxRequest& rRequest);
    void GetAttributeState(QfxItemSet& rSet);
    void GetMenuState(QfxItemSet& rSet);
    void GetClipboardState(QfxItemSet& rSet);
    void GetStatusBarState(QfxItemSet& rSet);
    static constexpr sal_uInt16 SID_SEARCH_DLG = 5961;
    /** The search dialog, the output qualities, scrolling by a page and a changed locale. */
    void ExecuteControlCommands(QfxRequest& rRequest);
    void GetControlState(QfxItemSet& rSet);

    /** Presentation, PresentationFirst and RehearseTimings. */
    static bool IsPresentationCommand(sal_uInt16 nSlot);
    /** Starts or rehearses the document's show, from the first slide for PresentationFirst. */
    void ExecutePresentation(QfxRequest& rRequest);
    /** The name dialog for the first selected slide (slides and notes pages only). */
    void ShowRenameSlideDialog();
    /** Renames the slide of the index (a master in master mode) with one undo step; false for a
        name a page already has, an empty one, or no such page. */
    bool RenameSlide(int nPageId, const rtl::OUString& rName);
    /** The slide of the index was renamed elsewhere (from rOldName): the slides are drawn
        again and the slide's accessible object tells of its new name. */
    void SlideRenamed(sal_uInt16 nIndex, const rtl::OUString& rOldName);
    /** ExpandPage, SummaryPage, PresentationDialog and CustomShowDialog. */
    static bool IsSlideFunctionCommand(sal_uInt16 nSlot);
    /** Runs the editing function of the command over the selected slides. */
    void ExecuteSlideFunction(QfxRequest& rRequest);
    /** Expanding needs one selected slide with outline text; a summary a selected title. */
    void GetSlideFunctionState(sal_uInt16 nWhich, QfxItemSet& rSet);

private:
    /** The name dialog's check: the current slide's own name or a free one. */
    DECL_LINK(IsNewSlideNameValid, QvxNameDialog*);
    bool IsSelectionDeletable();
    /** The main view shell when it is a drawing view shell. */
    DrawViewShell* GetMainDrawViewShell() const;
    /** Whether the drawing view beside takes what the clipboard holds. */
    bool IsShapePastePossible() const;
    /** A new slide, or a copy, after the last selected one (or before the insertion bar);
        it becomes the only selected and the current slide once the document settled. */
    void InsertSlide(QfxRequest& rRequest);
    controller::Clipboard& GetClipboard();

    static QfxInterface* pInterface;
    std::shared_ptr<SlideSorter> mpSlideSorter;
};
} // namespace qd::slidesorter
