// The shell factory through which panels that are command shells join the frame's shell
// stack as sub shells of the task pane view shell, while their windows show.
#pragma once

#include <viewshell/shellfactory.hxx>

#include <basetools/link.hxx>

#include <map>
#include <memory>

class QfxShell;
class VclWindowEvent;
class Window;

namespace qd
{
class ViewShell;
class ViewShellManager;
} // namespace qd

namespace qd::toolpanel
{
class TaskPaneShellManager : public ShellFactory<QfxShell>
{
public:
    TaskPaneShellManager(const std::shared_ptr<ViewShellManager>& rpViewShellManager,
                         const ViewShell& rViewShell);
    ~TaskPaneShellManager() override;

    QfxShell* CreateShell(ShellId nId, ::Window* pParentWindow, FrameView* pFrameView) override;
    void ReleaseShell(QfxShell*) override {}

    /** Activated at once when its window is really visible or when it has none. */
    void AddSubShell(ShellId nId, QfxShell* pShell, ::Window* pWindow);
    void RemoveSubShell(const QfxShell* pShell);
    void MoveToTop(const QfxShell* pShell);

private:
    struct ShellDescriptor
    {
        QfxShell* mpShell = nullptr;
        ::Window* mpWindow = nullptr;
    };
    DECL_LINK(WindowCallback, VclWindowEvent*);

    std::shared_ptr<ViewShellManager> mpViewShellManager;
    const ViewShell& mrViewShell;
    std::map<ShellId, ShellDescriptor> maSubShells;
};
} // namespace qd::toolpanel
