// The deferred call: a timer that runs the scheduled call once on the user interface thread.

#include <tools/deferredcall.hxx>

namespace qd::tools
{
DeferredCall::DeferredCall()
{
    SetTimeoutHdl(LINK(this, DeferredCall, HandleTimeout));
}

DeferredCall::~DeferredCall()
{
    Stop();
    mpPending.reset();
}

void DeferredCall::Schedule(const std::function<void()>& rCall, sal_uInt32 nTimeoutMs)
{
    mpPending = std::make_unique<std::function<void()>>(rCall);
    SetTimeout(nTimeoutMs);
    Start();
}

IMPL_LINK(DeferredCall, HandleTimeout, Timer*, pTimer)
{
    if (pTimer != this || !mpPending)
        return 0;
    // Taken out first, so that the call may schedule the next one.
    const std::unique_ptr<std::function<void()>> pCall = std::move(mpPending);
    (*pCall)();
    return 0;
}
} // namespace qd::tools
