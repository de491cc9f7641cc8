// A handler call that runs later on the user-interface thread, which can be revoked until it runs.
#include <controller/asyncronouslink.hxx>

#include <guikit/svapp.hxx>

namespace dared
{

OAsyncronousLink::OAsyncronousLink(const Link& rHandler) : m_aHandler(rHandler) {}

OAsyncronousLink::~OAsyncronousLink()
{
    {
        osl::MutexGuard aGuard(m_aEventSafety);
        if (m_nEventId)
            Application::RemoveUserEvent(m_nEventId);
        m_nEventId = 0;
    }
    // A delivery that already entered waits here and then finds no pending call.
    osl::MutexGuard aDestructionGuard(m_aDestructionSafety);
}

void OAsyncronousLink::PostCall(void* pArgument)
{
    osl::MutexGuard aGuard(m_aEventSafety);
    if (m_nEventId)
        Application::RemoveUserEvent(m_nEventId);
    m_nEventId =
        Application::PostUserEvent(LINK(this, OAsyncronousLink, DeliverPendingCall), pArgument);
}

void OAsyncronousLink::RevokePendingCall()
{
    osl::MutexGuard aGuard(m_aEventSafety);
    if (m_nEventId)
        Application::RemoveUserEvent(m_nEventId);
    m_nEventId = 0;
}

bool OAsyncronousLink::IsRunning() const
{
    osl::MutexGuard aGuard(m_aEventSafety);
    return m_nEventId != 0;
}

IMPL_LINK(OAsyncronousLink, DeliverPendingCall, void*, pArgument)
{
    {
        osl::MutexGuard aDestructionGuard(m_aDestructionSafety);
        osl::MutexGuard aGuard(m_aEventSafety);
        if (!m_nEventId)
            return 0;
        m_nEventId = 0;
    }
    // Neither lock is held: the handler may post, revoke or destroy this link.
    return m_aHandler.IsSet() ? m_aHandler.Call(pArgument) : 0;
}

} // namespace dared
