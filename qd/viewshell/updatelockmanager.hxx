// Lets the parts of a view freeze its layout while they rearrange panes and shells: when the
// last lock ends the view shell base rearranges its views once. A lock that is never ended is
// ended by a timer after five seconds.
#pragma once

#include <sal/types.h>

#include <memory>

namespace qd
{
class ViewShellBase;

class UpdateLockManager
{
public:
    explicit UpdateLockManager(ViewShellBase& rBase);
    ~UpdateLockManager();
    UpdateLockManager(const UpdateLockManager&) = delete;
    UpdateLockManager& operator=(const UpdateLockManager&) = delete;

    void Lock();
    /** An unlock without a lock leaves the count below zero: the next lock only balances it. */
    void Unlock();
    bool IsLocked() const;
    /** Ends every lock and makes the manager inert. */
    void Disable();

    sal_Int32 GetLockCount() const;
    static constexpr sal_uInt32 LOCK_TIMEOUT_MS = 5000;

private:
    class Implementation;
    std::unique_ptr<Implementation> mpImpl;
};
} // namespace qd
