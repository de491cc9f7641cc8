// The task pane's shell manager: sub shells by id, activated when their windows show.

#include <toolpanel/taskpaneshellmanager.hxx>

#include <viewshell/viewshell.hxx>
#include <viewshell/viewshellmanager.hxx>

#include <guikit/event.hxx>
#include <guikit/window.hxx>

namespace qd::toolpanel
{
// Keeps a map from shell ids to panel shells, which it does not own, and brings them into the
// frame's shell stack as sub shells of one view shell. A shell is entered together with its window
// and activated at once, or later from the window's show event; CreateShell hands it out again
// under its id. Entries leave through RemoveSubShell, which also takes the listener off the window
// and deactivates the sub shell.
TaskPaneShellManager::TaskPaneShellManager(
    const std::shared_ptr<ViewShellManager>& rpViewShellManager, const ViewShell& rViewShell)
    : mpViewShellManager(rpViewShellManager), mrViewShell(rViewShell)
{
}

TaskPaneShellManager::~TaskPaneShellManager()
{
    // The loop ends because AddSubShell lets no null shell into the map, so RemoveSubShell finds
    // and erases an entry in each round. It still needs the view shell manager for the
    // deactivation, hence the reset afterwards.
    while (!maSubShells.empty())
        RemoveSubShell(maSubShells.begin()->second.mpShell);
    mpViewShellManager.reset();
}

QfxShell* TaskPaneShellManager::CreateShell(ShellId nId, ::Window*, FrameView*)
{
    const auto it = maSubShells.find(nId);
    return it == maSubShells.end() ? nullptr : it->second.mpShell;
}

void TaskPaneShellManager::AddSubShell(ShellId nId, QfxShell* pShell, ::Window* pWindow)
{
    if (!pShell)
        return;
    // The entry comes before the activation, since CreateShell answers null for an id that is not
    // in the map.
    maSubShells[nId] = ShellDescriptor{pShell, pWindow};
    if (pWindow)
    {
        pWindow->AddEventListener(LINK(this, TaskPaneShellManager, WindowCallback));
        // With a hidden window the shell stays inactive until WindowCallback hears that the window
        // is shown.
        if (!pWindow->IsReallyVisible())
            return;
    }
    if (mpViewShellManager)
        mpViewShellManager->ActivateSubShell(mrViewShell, nId);
}

void TaskPaneShellManager::RemoveSubShell(const QfxShell* pShell)
{
    if (!pShell)
        return;
    for (auto it = maSubShells.begin(); it != maSubShells.end(); ++it)
        if (it->second.mpShell == pShell)
        {
            // The window may be gone before its shell, so it is touched only while alive.
            if (it->second.mpWindow && ::Window::IsAlive(it->second.mpWindow))
                it->second.mpWindow->RemoveEventListener(
                    LINK(this, TaskPaneShellManager, WindowCallback));
            if (mpViewShellManager)
                mpViewShellManager->DeactivateSubShell(mrViewShell, it->first);
            maSubShells.erase(it);
            return;
        }
}

void TaskPaneShellManager::MoveToTop(const QfxShell* pShell)
{
    for (const auto& [nId, rDescriptor] : maSubShells)
        if (rDescriptor.mpShell == pShell && mpViewShellManager)
        {
            ViewShellManager::UpdateLock aLock(mpViewShellManager);
            // a shell in use is shown, whether or not its window told of it
            mpViewShellManager->ActivateSubShell(mrViewShell, nId);
            mpViewShellManager->MoveSubShellToTop(mrViewShell, nId);
            mpViewShellManager->MoveToTop(mrViewShell);
            return;
        }
}

IMPL_LINK(TaskPaneShellManager, WindowCallback, VclWindowEvent*, pEvent)
{
    if (!pEvent || pEvent->GetId() != VCLEVENT_WINDOW_SHOW || !mpViewShellManager)
        return 0;
    for (const auto& [nId, rDescriptor] : maSubShells)
        if (rDescriptor.mpWindow == pEvent->GetWindow())
            mpViewShellManager->ActivateSubShell(mrViewShell, nId);
    return 0;
}
} // namespace qd::toolpanel
