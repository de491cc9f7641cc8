#pragma once

// The slide sorter view shell: made, shown and ended by the drawing framework; it keeps the
// sorter's model, selection and clipboard and runs their commands. The sorter's view and
// controller are not here yet.

#include <viewshell/viewshell.hxx>

#include <basetools/link.hxx>

#include <memory>
#include <vector>

class QfxItemSet;
class QfxRequest;

namespace qd::slidesorter
{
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

    /** Reads the document's slides into the model. */
    void Init(bool bIsMainViewShell) override;
    QdPage* GetActualPage() const override;
    QdPage* GetCurrentPage() const override { return GetActualPage(); }

    model::SlideSorterModel& GetModel() { return *mpModel; }
    /** The selected pages in slide order. */
    std::shared_ptr<std::vector<QdPage*>> GetPageSelection();
    /** Selects these pages too; pages the sorter does not show are ignored. */
    void SetPageSelection(const std::vector<QdPage*>& rPages);
    /** Called whenever the selection changes; adding a link twice adds it once. */
    void AddSelectionChangeListener(const Link& rListener);
    void RemoveSelectionChangeListener(const Link& rListener);
    controller::SelectionManager& GetSelectionManager() { return *mpSelectionManager; }

    /** Select all, the deletions, and hiding slides from the show. */
    void ExecuteTemporaryCommands(QfxRequest& rRequest);
    /** Cut, copy and paste of slides. */
    void ExecuteSupportCommands(QfxRequest& rRequest);
    void GetMenuState(QfxItemSet& rSet);
    void GetClipboardState(QfxItemSet& rSet);
    void GetStatusBarState(QfxItemSet& rSet);

private:
    bool IsSelectionDeletable();

    static QfxInterface* pInterface;
    std::unique_ptr<model::SlideSorterModel> mpModel;
    std::unique_ptr<controller::SlotManager> mpSlotManager;
    std::unique_ptr<controller::SelectionManager> mpSelectionManager;
    std::unique_ptr<controller::Clipboard> mpClipboard;
};
} // namespace qd::slidesorter
