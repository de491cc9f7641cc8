// One call that runs once, a time-out later, on the user interface thread: the draw view shell
// repeats a page switch asked for during a paint with it.
#pragma once

#include <basetools/link.hxx>
#include <guikit/timer.hxx>
#include <sal/types.h>

#include <functional>
#include <memory>

namespace qd::tools
{
class DeferredCall : public Timer
{
public:
    DeferredCall();
    /** A pending call is dropped, never run. */
    ~DeferredCall() override;
    DeferredCall(const DeferredCall&) = delete;
    DeferredCall& operator=(const DeferredCall&) = delete;

    /** The call replaces one still pending, which is dropped without running. */
    void Schedule(const std::function<void()>& rCall, sal_uInt32 nTimeoutMs);
    bool IsPending() const { return mpPending != nullptr; }

private:
    DECL_LINK(HandleTimeout, Timer*);

    std::unique_ptr<std::function<void()>> mpPending;
};
} // namespace qd::tools
