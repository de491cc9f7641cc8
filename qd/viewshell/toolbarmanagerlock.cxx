// The tool bar manager lock of a mouse press: held while the user interface is captured, checked by
// a timer, and released after.

#include <viewshell/toolbarmanagerlock.hxx>

#include <guikit/window.hxx>

namespace qd
{
namespace
{
bool isUserInterfaceCaptured()
{
    return ::Window::GetCaptureWindow() != nullptr;
}
} // namespace

using Lock = ViewShell::Implementation::ToolBarManagerLock;

std::shared_ptr<Lock> Lock::Create(const std::shared_ptr<ToolBarManager>& rpManager)
{
    std::shared_ptr<Lock> pLock(new Lock(rpManager), Deleter());
    pLock->mpSelf = pLock;
    return pLock;
}

Lock::ToolBarManagerLock(const std::shared_ptr<ToolBarManager>& rpManager)
    : mpLock(std::make_unique<ToolBarManager::UpdateLock>(rpManager))
{
    maTimer.SetTimeoutHdl(LINK(this, ToolBarManagerLock, TimeoutCallback));
    maTimer.SetTimeout(TIMEOUT_MS);
    maTimer.Start();
}

Lock::~ToolBarManagerLock()
{
    // Unlocking may run a pending tool bar update; the timer must not fire into a dead lock.
    mpLock.reset();
    maTimer.Stop();
}

IMPL_LINK(Lock, TimeoutCallback, Timer*, )
{
    if (isUserInterfaceCaptured())
        maTimer.Start();
    else
        mpSelf.reset(); // may delete this
    return 0;
}

void Lock::Release(bool bForce)
{
    if (bForce || !isUserInterfaceCaptured())
        mpSelf.reset();
}

ViewShell::Implementation::~Implementation()
{
    if (std::shared_ptr<ToolBarManagerLock> pLock = mpUpdateLockForMouse.lock())
        pLock->Release(true);
}
} // namespace qd
