// The tool bar lock a view shell takes while a mouse button is down: tool bars that change in
// the middle of a click or drag would move the window under the pointer.
#pragma once

#include <viewshell/toolbarmanager.hxx>
#include <viewshell/viewshell.hxx>

#include <basetools/link.hxx>
#include <guikit/timer.hxx>

#include <memory>

namespace qd
{
/** Keeps the tool bar manager's updates back while it lives. It holds itself alive until it is
    released, or until its timer finds the user interface no longer captured (a drag may
    outlast the button release). */
class ViewShell::Implementation::ToolBarManagerLock
{
public:
    class Deleter;

    static constexpr sal_uInt32 TIMEOUT_MS = 100;

    static std::shared_ptr<ToolBarManagerLock>
    Create(const std::shared_ptr<ToolBarManager>& rpManager);
    /** Without force nothing happens while the user interface is captured. */
    void Release(bool bForce = false);

private:
    explicit ToolBarManagerLock(const std::shared_ptr<ToolBarManager>& rpManager);
    ~ToolBarManagerLock();
    ToolBarManagerLock(const ToolBarManagerLock&) = delete;
    ToolBarManagerLock& operator=(const ToolBarManagerLock&) = delete;
    DECL_LINK(TimeoutCallback, Timer*);

    std::unique_ptr<ToolBarManager::UpdateLock> mpLock;
    Timer maTimer;
    std::shared_ptr<ToolBarManagerLock> mpSelf;
};

class ViewShell::Implementation::ToolBarManagerLock::Deleter
{
public:
    void operator()(ToolBarManagerLock* pLock) const { delete pLock; }
};
} // namespace qd
