// The update lock manager: the lock count, the timer that ends a forgotten lock, and the views
// rearranged once when the last lock ends.

#include <viewshell/updatelockmanager.hxx>

#include <viewshell/viewshellbase.hxx>

#include <basetools/link.hxx>
#include <guikit/timer.hxx>

namespace qd
{
// The frame here has no layout manager of its own to lock: the count, the timer and the final
// rearrangement of the views are what a lock does.
class UpdateLockManager::Implementation
{
public:
    explicit Implementation(ViewShellBase& rBase) : mrBase(rBase)
    {
        maTimer.SetTimeout(LOCK_TIMEOUT_MS);
        maTimer.SetTimeoutHdl(LINK(this, Implementation, Timeout));
    }
    ~Implementation() { maTimer.Stop(); }

    void Lock()
    {
        if (++mnLockCount != 1)
            return;
        maTimer.Start();
    }
    void Unlock()
    {
        if (--mnLockCount != 0)
            return;
        maTimer.Stop();
        mrBase.RelayoutViews();
    }
    void UnlockAll()
    {
        while (mnLockCount > 0)
            Unlock();
    }

    sal_Int32 mnLockCount = 0;

private:
    DECL_LINK(Timeout, Timer*);
    ViewShellBase& mrBase;
    Timer maTimer;
};

IMPL_LINK(UpdateLockManager::Implementation, Timeout, Timer*, )
{
    UnlockAll();
    return 0;
}

UpdateLockManager::UpdateLockManager(ViewShellBase& rBase)
    : mpImpl(std::make_unique<Implementation>(rBase))
{
}

UpdateLockManager::~UpdateLockManager()
{
    Disable();
}

void UpdateLockManager::Lock()
{
    if (mpImpl)
        mpImpl->Lock();
}

void UpdateLockManager::Unlock()
{
    if (mpImpl)
        mpImpl->Unlock();
}

bool UpdateLockManager::IsLocked() const
{
    return mpImpl && mpImpl->mnLockCount > 0;
}

sal_Int32 UpdateLockManager::GetLockCount() const
{
    return mpImpl ? mpImpl->mnLockCount : 0;
}

void UpdateLockManager::Disable()
{
    if (!mpImpl)
        return;
    mpImpl->UnlockAll();
    mpImpl.reset();
}
} // namespace qd
