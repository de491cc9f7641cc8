// Decides which tool bars the document window shows and which object bar shells stand on the
// shell stack for them. Callers put tool bar names and object bar shell ids into three groups;
// the manager applies the difference to the frame's layout manager in two steps, removals at
// once and requests on the main loop, with the layout manager locked in between so that the
// window is laid out once.
#pragma once

#include <viewshell/viewshell.hxx>

#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <memory>

class QdrView;

namespace qd
{
class ViewShellBase;
class ViewShellManager;
namespace tools
{
class EventMultiplexer;
}

class ToolBarManager : public std::enable_shared_from_this<ToolBarManager>
{
public:
    enum ToolBarGroup : sal_Int32
    {
        ViewGroup = 0,
        SelectionGroup = 1,
        MasterGroup = 2,
    };
    typedef sal_uInt32 ShellId;

    static std::shared_ptr<ToolBarManager>
    Create(ViewShellBase& rBase, const std::shared_ptr<tools::EventMultiplexer>& rpMultiplexer,
           const std::shared_ptr<ViewShellManager>& rpViewShellManager);
    ~ToolBarManager();
    ToolBarManager(const ToolBarManager&) = delete;
    ToolBarManager& operator=(const ToolBarManager&) = delete;

    /** Breaks the cycle through the rule set; every operation does nothing afterwards. */
    void Shutdown();

    void ResetGroup(ToolBarGroup eGroup);
    void ResetAllGroups();
    void AddToolBar(ToolBarGroup eGroup, const rtl::OUString& rsToolBarName);
    void RemoveToolBar(ToolBarGroup eGroup, const rtl::OUString& rsToolBarName);
    void SetToolBar(ToolBarGroup eGroup, const rtl::OUString& rsToolBarName);
    void AddObjectBarShell(ToolBarGroup eGroup, ShellId nToolBarId);
    void RemoveObjectBarShell(ToolBarGroup eGroup, ShellId nToolBarId);
    void SetObjectBarShell(ToolBarGroup eGroup, ShellId nToolBarId);

    void LockUpdates();
    void UnlockUpdates();
    /** Holds the shell stack until the next update. */
    void HoldShellStackLock();
    void ApplyRemovals();
    void RequestAsyncUpdate();
    /** Forgets what was requested from the layout manager without telling it. */
    void ForgetShownToolBars();

    void OnMainViewShellChanged(ViewShell::ShellType eShellType);
    void OnMainViewShellChanged(const ViewShell& rMainViewShell);
    /** Fills the selection group from what the drawing view has marked and edits. */
    void SelectionHasChanged(const ViewShell& rViewShell, const QdrView& rView);

    /** Keeps updates back while it lives. */
    class UpdateLock
    {
    public:
        explicit UpdateLock(const std::shared_ptr<ToolBarManager>& rpManager) : mpManager(rpManager)
        {
            if (mpManager)
                mpManager->LockUpdates();
        }
        ~UpdateLock()
        {
            if (mpManager)
                mpManager->UnlockUpdates();
        }
        UpdateLock(const UpdateLock&) = delete;
        UpdateLock& operator=(const UpdateLock&) = delete;

    private:
        std::shared_ptr<ToolBarManager> mpManager;
    };

    class Implementation;

private:
    ToolBarManager();
    std::unique_ptr<Implementation> mpImpl;
};
} // namespace qd
