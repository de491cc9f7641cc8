// A handler call that runs later on the user-interface thread, as a posted user event of the
// toolkit. A newer call replaces a pending one; a pending call can be revoked; destruction
// waits for a delivery that has just begun, which then does nothing.

#pragma once

#include <basetools/link.hxx>
#include <osl/mutex.hxx>

namespace dared
{

class OAsyncronousLink
{
public:
    explicit OAsyncronousLink(const Link& rHandler);
    virtual ~OAsyncronousLink();
    OAsyncronousLink(const OAsyncronousLink&) = delete;
    OAsyncronousLink& operator=(const OAsyncronousLink&) = delete;

    /** Posts the handler call with the argument; a pending call is dropped without a call. */
    void PostCall(void* pArgument);
    void RevokePendingCall();
    bool IsRunning() const;

private:
    DECL_LINK(DeliverPendingCall, void*);

    Link m_aHandler;
    mutable osl::Mutex m_aEventSafety;
    osl::Mutex m_aDestructionSafety;
    sal_uInt32 m_nEventId = 0;
};

} // namespace dared
