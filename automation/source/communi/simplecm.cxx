// The single-link transport: one connection pumped by the caller, with receive callbacks and a
// shutdown that waits for the peer's confirmation.
#include <automation/simplecm.hxx>

#include <osl/time.h>
#include <rtl/ustring.hxx>

namespace
{

// Applies to each connection attempt, not to all retries together.
constexpr sal_uInt32 CONNECT_TIMEOUT_SECONDS = 10;

} // namespace

// Tries until a connection stands or RetryConnect declines; there is no limit on attempts here.
// The address is resolved once and reused. On success the new link receives the socket, and the
// manager learns of the link through CallConnectionOpened before this returns.
bool CommonSocketFunctions::DoStartCommunication(CommunicationManager* pCM,
                                                 ICommunicationManagerClient* pCMC,
                                                 const rtl::OString& rHost, sal_uInt32 nPort)
{
    const osl::SocketAddr aAddr = osl::SocketAddr::resolve(
        rtl::OStringToOUString(rHost, RTL_TEXTENCODING_UTF8), sal_Int32(nPort));
    if (!aAddr.is() || nPort > 0xFFFF)
        return false;
    const TimeValue aTimeout{CONNECT_TIMEOUT_SECONDS, 0};
    for (;;)
    {
        // Each attempt gets a fresh socket, and a failed one is deleted before the client is asked
        // about a retry.
        auto* pSocket = new osl::Socket(aAddr.getFamily());
        if (pSocket->is() && pSocket->connect(aAddr, &aTimeout) == osl_Socket_Ok)
        {
            // Only slower without it: the commands are small and wait for their answers.
            (void)pSocket->setOption(osl_Socket_OptionTcpNoDelay, 1);
            pCM->CallConnectionOpened(CreateCommunicationLink(pCM, pSocket));
            return true;
        }
        delete pSocket;
        if (!pCMC->RetryConnect())
            return false;
    }
}

// ------------------------------------------------------------------ SingleCommunicationManager

SingleCommunicationManager::SingleCommunicationManager(bool bUseMultiChannel)
    : CommunicationManager(bUseMultiChannel)
{
}

// Stops while the link can still report to its manager, then detaches whatever links remain, so
// that one kept alive by somebody else's reference does not call into a destroyed manager.
SingleCommunicationManager::~SingleCommunicationManager()
{
    StopCommunication();
    if (m_pInactiveLink)
        m_pInactiveLink->InvalidateManager();
    m_pInactiveLink = nullptr;
    if (m_xActiveLink.Is())
        m_xActiveLink->InvalidateManager();
    m_xActiveLink.Clear();
}

// Stopping pumps the link until the peer confirms; the confirmation closes the link, which
// then already is the inactive one.
bool SingleCommunicationManager::StopCommunication()
{
    if (!m_xActiveLink.Is())
        return true;
    // The callbacks run by stopping may clear m_xActiveLink; this reference keeps the link alive
    // until the call has returned.
    CommunicationLinkRef xLink = m_xActiveLink;
    const bool bResult = xLink->StopCommunication();
    // Still active means that no close was reported during the stop, so the move to the inactive
    // place is made here. The link that was there before is detached first, since the manager
    // remembers just one.
    if (m_xActiveLink.Is() && m_xActiveLink == xLink)
    {
        if (m_pInactiveLink && m_pInactiveLink != xLink)
            m_pInactiveLink->InvalidateManager();
        m_pInactiveLink = xLink;
        m_xActiveLink.Clear();
    }
    return bResult;
}

// Only the active link is valid; the inactive one is not, although it may still know its manager.
bool SingleCommunicationManager::IsLinkValid(CommunicationLink* pCL)
{
    return m_xActiveLink.Is() && m_xActiveLink == pCL;
}

sal_uInt16 SingleCommunicationManager::GetCommunicationLinkCount()
{
    return IsCommunicationRunning() ? 1 : 0;
}

// The index is ignored. Without an active link the reference is empty.
CommunicationLinkRef SingleCommunicationManager::GetCommunicationLink(sal_uInt16)
{
    return m_xActiveLink;
}

// Forgets the inactive link when it goes away, so that no later call reaches it through
// m_pInactiveLink.
void SingleCommunicationManager::DestroyingLink(CommunicationLink* pCL)
{
    if (m_pInactiveLink == pCL)
        m_pInactiveLink = nullptr;
    pCL->InvalidateManager();
}

// A new connection displaces the current one, which is made inactive before it is stopped and so
// is no longer valid for IsLinkValid while it closes.
void SingleCommunicationManager::CallConnectionOpened(CommunicationLink* pCL)
{
    if (m_xActiveLink.Is())
    {
        if (m_pInactiveLink)
            m_pInactiveLink->InvalidateManager();
        CommunicationLinkRef xOld = m_xActiveLink;
        m_pInactiveLink = xOld;
        m_xActiveLink.Clear();
        xOld->StopCommunication();
    }
    // Set only after the old link was stopped: CallConnectionClosed clears m_xActiveLink without
    // looking at which link closed, and would drop the new one.
    m_xActiveLink = pCL;
    CommunicationManager::CallConnectionOpened(pCL);
}

// The base class is told first, while the link is still the active one. If StopCommunication or a
// displacing connection has already made it inactive, the active place is empty and
// m_pInactiveLink stays as it is.
void SingleCommunicationManager::CallConnectionClosed(CommunicationLink* pCL)
{
    CommunicationManager::CallConnectionClosed(pCL);
    if (m_pInactiveLink && m_pInactiveLink != pCL)
        m_pInactiveLink->InvalidateManager();
    if (m_xActiveLink.Is())
        m_pInactiveLink = m_xActiveLink;
    m_xActiveLink.Clear();
    m_bIsCommunicationRunning = false;
}

// ------------------------------------------------------------------ client

SingleCommunicationManagerClientViaSocket::SingleCommunicationManagerClientViaSocket(
    const rtl::OString& rHost, sal_uInt32 nPort, bool bUseMultiChannel)
    : SingleCommunicationManager(bUseMultiChannel), m_aHostToTalk(rHost), m_nPortToTalk(nPort)
{
}

SingleCommunicationManagerClientViaSocket::SingleCommunicationManagerClientViaSocket(
    bool bUseMultiChannel)
    : SingleCommunicationManagerClientViaSocket(rtl::OString(), 0, bUseMultiChannel)
{
}

// DoStartCommunication calls this for the connected socket. This kind of link has no thread:
// packets arrive only while somebody calls ReceiveDataStream.
CommunicationLink*
SingleCommunicationManagerClientViaSocket::CreateCommunicationLink(CommunicationManager* pCM,
                                                                   osl::Socket* pCS)
{
    return new SimpleCommunicationLinkViaSocketWithReceiveCallbacks(pCM, pCS);
}

// ------------------------------------------------------------------ link with receive callbacks

SimpleCommunicationLinkViaSocketWithReceiveCallbacks::
    SimpleCommunicationLinkViaSocketWithReceiveCallbacks(CommunicationManager* pMan,
                                                         osl::Socket* pSocket)
    : SimpleCommunicationLinkViaSocket(pMan, pSocket)
{
}

// Stops only a link that is still its manager's active one and has not yet sent a shutdown
// request, so the handshake is not begun twice.
SimpleCommunicationLinkViaSocketWithReceiveCallbacks::
    ~SimpleCommunicationLinkViaSocketWithReceiveCallbacks()
{
    if (m_pMyManager && m_pMyManager->IsLinkValid(this) && !m_bShutdownRequestSent)
        StopCommunication();
}

// Handles one packet, or the end of the connection when reading fails. The link holds a reference
// to itself because the callbacks may release the last other one.
bool SimpleCommunicationLinkViaSocketWithReceiveCallbacks::ReceiveDataStream()
{
    CommunicationLinkRef xHold(this);
    if (DoReceiveDataStream())
    {
        SetNewPacketAsCurrent();
        StartCallback();
        DataReceived();
        return true;
    }
    StartCallback();
    ShutdownCommunication();
    return false;
}

bool SimpleCommunicationLinkViaSocketWithReceiveCallbacks::ShutdownCommunication()
{
    osl::Socket* pSocket = GetStreamSocket();
    // A second shutdown has nothing left to close or report.
    if (!pSocket)
        return true;
    pSocket->shutdown();
    pSocket->close();
    // Detached before the delete, so no later transfer can use the freed socket. ConnectionClosed
    // comes last and finds the link already without one, which also makes a nested shutdown return
    // early.
    SetStreamSocket(nullptr);
    delete pSocket;
    ConnectionClosed();
    return true;
}

void SimpleCommunicationLinkViaSocketWithReceiveCallbacks::WaitForShutdown()
{
    CommunicationLinkRef xHold(this);
    SetFinalRecieveTimeout();
    // The peer's confirmation is itself a packet, so it is found by reading on. The loop ends when
    // the manager has let go of the link or the connection has failed.
    while (m_pMyManager && !IsCommunicationError())
        ReceiveDataStream();
}
