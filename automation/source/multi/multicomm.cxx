// The multi-link transport: a receive thread per link hands each packet to the main thread, the
// connection-closed event last.
#include <automation/multicomm.hxx>

#include <guikit/svapp.hxx>
#include <osl/process.h>
#include <osl/file.hxx>
#include <osl/log.hxx>
#include <osl/thread.h>
#include <rtl/ustring.hxx>

#include <algorithm>
#include <chrono>
#include <thread>

// Null until the first link or accept thread is constructed. The threads use it without a test, so
// it must exist before they start.
osl::Mutex* pMPostUserEvent = nullptr;

namespace
{

constexpr sal_uInt32 SHUTDOWN_TIMEOUT_MS = 30000;
// Longer than the 30 seconds of a single link, so that a link can reach its own cut-off before the
// manager gives up on it.
constexpr sal_uInt32 GRACEFUL_SHUTDOWN_MS = 40000;

// The process-wide mutex keeps two threads from each creating one, which would leave their posts
// unprotected against each other.
void ensurePostUserEventMutex()
{
    osl::Guard<osl::Mutex> aGuard(osl::Mutex::getGlobalMutex());
    if (!pMPostUserEvent)
        pMPostUserEvent = new osl::Mutex;
}

void pauseBriefly()
{
    // 1000000 nanoseconds, one millisecond.
    const TimeValue aMs{0, 1000000};
    osl::Thread::wait(aMs);
}

} // namespace

// ------------------------------------------------------------------ CommunicationLinkViaSocket

CommunicationLinkViaSocket::CommunicationLinkViaSocket(CommunicationManager* pMan,
                                                       osl::Socket* pSocket)
    : SimpleCommunicationLinkViaSocket(pMan, pSocket),
      m_aDataReceivedLink(this, &CommunicationLinkViaSocket::LinkStubPutDataReceivedHdl)
{
    ensurePostUserEventMutex();
    // Nothing is delivered before the manager has announced the connection.
    StartCallback();
    // The thread may run before create returns, so everything it needs is set up above. Without a
    // thread isRunning is false: the link then reports a communication error and refuses to send.
    if (!create())
        osl::log(osl::LogLevel::Error, "automation",
                 "the link's reader thread did not start: nothing the peer sends is read");
}

CommunicationLinkViaSocket::~CommunicationLinkViaSocket()
{
    // Raised before stopping, because WaitForShutdown returns without waiting as long as it is
    // false.
    m_bDestroying = true;
    StopCommunication();
    // Events of this link still queued must run before it goes.
    for (;;)
    {
        bool bPending;
        {
            // The receive thread holds the matching mutex from before posting until the id is
            // stored, so this cannot miss an event that is just being posted.
            osl::Guard<osl::Mutex> aClosed(m_aConnectionClosedEventMutex);
            osl::Guard<osl::Mutex> aData(m_aDataReceivedEventMutex);
            bPending = m_nConnectionClosedEventId || m_nDataReceivedEventId;
        }
        if (!bPending)
            break;
        // Yield delivers the queued events, whose handlers set the ids back to zero. When it
        // returns false, the time slice is given up instead.
        if (!Application::Yield())
            std::this_thread::yield();
    }
    // The timer's handler points at this link, and the thread uses its members: both must have
    // ended before the members are destroyed.
    m_aShutdownTimer.Stop();
    join();
}

// The receive thread: one packet at a time, each handed to the main thread only after the
// previous one was delivered; the connection-closed event always comes last.
void CommunicationLinkViaSocket::run()
{
    while (schedule() && GetStreamSocket())
    {
        if (!DoReceiveDataStream())
            break;
        // SetNewPacketAsCurrent would replace the packet the main thread is still working on, so
        // the earlier callback has to end first.
        WaitWhileInsideCallback();
        // The wait also ends when the thread is told to terminate, and then the packet is no
        // longer delivered.
        if (!schedule())
            break;
        SetNewPacketAsCurrent();
        StartCallback();
        // Held until the handler has stored the event id. DataReceived needs the same mutex to
        // clear it; without this the main thread could clear first, and the id stored afterwards
        // would keep the destructor waiting for an event already delivered.
        osl::Guard<osl::Mutex> aEvent(m_aDataReceivedEventMutex);
        osl::Guard<osl::Mutex> aPost(*pMPostUserEvent);
        m_aDataReceivedLink.Call(this);
    }
    // Lets the last packet be handled before the close is reported. After terminate this returns
    // at once, but the event is still posted.
    WaitWhileInsideCallback();
    StartCallback();
    osl::Guard<osl::Mutex> aEvent(m_aConnectionClosedEventMutex);
    osl::Guard<osl::Mutex> aPost(*pMPostUserEvent);
    m_nConnectionClosedEventId = Application::PostUserEvent(Link(
        static_cast<CommunicationLink*>(this), &CommunicationLink::LinkStubConnectionClosedLink));
}

// Polls every millisecond. Testing schedule as well is what lets ShutdownCommunication join the
// thread while a callback on the main thread is running, even when that callback started the
// shutdown.
void CommunicationLinkViaSocket::WaitWhileInsideCallback()
{
    while (schedule() && IsInsideCallback())
        pauseBriefly();
}

// Runs on the receive thread, inside run, which already holds the event mutex and pMPostUserEvent.
// The data event itself is delivered later by the main loop.
IMPL_LINK(CommunicationLinkViaSocket, PutDataReceivedHdl, CommunicationLinkViaSocket*, pLink)
{
    m_nDataReceivedEventId = Application::PostUserEvent(
        Link(static_cast<CommunicationLink*>(pLink), &CommunicationLink::LinkStubDataReceivedLink));
    return 0;
}

// The id is cleared before the packet is handled, since this event is no longer queued. The block
// releases the mutex first, so the handler does not run under it.
long CommunicationLinkViaSocket::DataReceived(void* p)
{
    {
        osl::Guard<osl::Mutex> aGuard(m_aDataReceivedEventMutex);
        m_nDataReceivedEventId = 0;
    }
    return SimpleCommunicationLinkViaSocket::DataReceived(p);
}

long CommunicationLinkViaSocket::ConnectionClosed(void* p)
{
    // The manager drops its reference when told of the close, which may be the last one; this
    // keeps the link alive until the method is done.
    CommunicationLinkRef xHold(this);
    {
        osl::Guard<osl::Mutex> aGuard(m_aConnectionClosedEventMutex);
        m_nConnectionClosedEventId = 0;
    }
    // Ends and joins the receive thread before the base class reports the close, so no packet can
    // follow it.
    ShutdownCommunication();
    return SimpleCommunicationLinkViaSocket::ConnectionClosed(p);
}

// A receive thread that has ended counts as an error even while the socket still exists, since
// nothing more can be read.
bool CommunicationLinkViaSocket::IsCommunicationError()
{
    return !isRunning() || !GetStreamSocket();
}

bool CommunicationLinkViaSocket::DoTransferDataStream(QvStream* pDataStream, sal_uInt16 nProtocol)
{
    if (!isRunning())
        return false;
    return SimpleCommunicationLinkViaSocket::DoTransferDataStream(pDataStream, nProtocol);
}

// The first call goes through the base class. Once the shutdown timer has been started, further
// calls only wait, and that only while the link is being destroyed. The result is true in every
// case.
bool CommunicationLinkViaSocket::StopCommunication()
{
    if (!m_bShutdownStarted)
        SimpleCommunicationLinkViaSocket::StopCommunication();
    else
        WaitForShutdown();
    return true;
}

// Starts the 30-second cut-off once; only while the link is being destroyed it also waits,
// turning the main loop, until the connection has ended or the cut-off came.
void CommunicationLinkViaSocket::WaitForShutdown()
{
    if (!m_bShutdownStarted)
    {
        m_aShutdownTimer.SetTimeout(SHUTDOWN_TIMEOUT_MS);
        m_aShutdownTimer.SetTimeoutHdl(
            Link(this, &CommunicationLinkViaSocket::LinkStubShutdownLink));
        m_aShutdownTimer.Start();
        m_bShutdownStarted = true;
    }
    if (!m_bDestroying)
        return;
    // The timer runs on the toolkit's clock, which may stand still while nobody turns it: the
    // wait also ends after the same time on the wall clock.
    const auto aDeadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(SHUTDOWN_TIMEOUT_MS);
    // Yield keeps the main loop turning, so that packets, the close event and the timer can still
    // be delivered during the wait.
    while (m_pMyManager && m_aShutdownTimer.IsActive() && !IsCommunicationError() &&
           std::chrono::steady_clock::now() < aDeadline)
        if (!Application::Yield())
            std::this_thread::yield();
    // Cuts off whatever is still open. If the thread has already ended, this merely joins it.
    ShutdownCommunication();
}

IMPL_LINK_NOARG(CommunicationLinkViaSocket, ShutdownLink)
{
    if (!IsCommunicationError())
        ShutdownCommunication();
    return 0;
}

// The order matters: terminate makes schedule return false, closing the socket ends a blocked
// read, and resume wakes a suspended thread so that it can see the request. Only after join is the
// socket detached and deleted, because until then the thread may still be using it.
bool CommunicationLinkViaSocket::ShutdownCommunication()
{
    if (!isRunning())
    {
        join();
        return true;
    }
    terminate();
    if (osl::Socket* pSocket = GetStreamSocket())
    {
        pSocket->shutdown();
        pSocket->close();
    }
    resume();
    join();
    // Fetched again because the earlier pointer is limited to its block. Deleting null is
    // harmless, so a link without a socket needs no test.
    osl::Socket* pSocket = GetStreamSocket();
    SetStreamSocket(nullptr);
    delete pSocket;
    return true;
}

// ------------------------------------------------------------------ CommunicationLinkList

bool CommunicationLinkList::Seek_Entry(CommunicationLink* pLink, sal_uInt16* pPos) const
{
    // Finds the first entry not below pLink. With links at 0x10 and 0x30, looking for 0x20 gives
    // position 1 and false, and inserting there keeps the order.
    const auto it = std::lower_bound(m_aLinks.begin(), m_aLinks.end(), pLink);
    if (pPos)
        *pPos = sal_uInt16(it - m_aLinks.begin());
    return it != m_aLinks.end() && *it == pLink;
}

// A link already in the list is not added again; rPos then tells where it is.
bool CommunicationLinkList::Insert(CommunicationLink* pLink, sal_uInt16& rPos)
{
    if (Seek_Entry(pLink, &rPos))
        return false;
    m_aLinks.insert(m_aLinks.begin() + rPos, pLink);
    return true;
}

bool CommunicationLinkList::Insert(CommunicationLink* pLink)
{
    sal_uInt16 nPos;
    return Insert(pLink, nPos);
}

void CommunicationLinkList::Remove(sal_uInt16 nPos, sal_uInt16 nCount)
{
    if (nPos >= m_aLinks.size())
        return;
    // Cuts the range at the end of the list: with 5 links, removing 4 from position 3 takes the
    // last two.
    const auto nEnd = std::min<std::size_t>(m_aLinks.size(), std::size_t(nPos) + nCount);
    m_aLinks.erase(m_aLinks.begin() + nPos, m_aLinks.begin() + std::ptrdiff_t(nEnd));
}

void CommunicationLinkList::Remove(CommunicationLink* pLink, sal_uInt16 nCount)
{
    sal_uInt16 nPos;
    if (Seek_Entry(pLink, &nPos))
        Remove(nPos, nCount);
}

// ------------------------------------------------------------------ MultiCommunicationManager

MultiCommunicationManager::MultiCommunicationManager(bool bUseMultiChannel)
    : CommunicationManager(bUseMultiChannel), m_pActiveLinks(new CommunicationLinkList),
      m_pInactiveLinks(new CommunicationLinkList)
{
}

// Stops every link, waits (turning the main loop) while links keep closing, then lets go of
// whatever is left.
MultiCommunicationManager::~MultiCommunicationManager()
{
    // Within a destructor this calls the version of this class, not one from a derived class.
    // Derived managers with more to stop must do so in their own destructor.
    StopCommunication();
    if (m_bGracefullShutdown)
    {
        Timer aTimeout;
        aTimeout.SetTimeout(GRACEFUL_SHUTDOWN_MS);
        aTimeout.Start();
        // As in the link's wait: the wall clock bounds it as well.
        auto newDeadline = [] {
            return std::chrono::steady_clock::now() +
                   std::chrono::milliseconds(GRACEFUL_SHUTDOWN_MS);
        };
        auto aDeadline = newDeadline();
        sal_uInt16 nLinks = GetCommunicationLinkCount();
        while (aTimeout.IsActive() && nLinks && std::chrono::steady_clock::now() < aDeadline)
        {
            if (!Application::Yield())
                std::this_thread::yield();
            // Every change in the number of links starts both limits anew. The 40 seconds
            // therefore run from the last change: three links that close 30 seconds apart are all
            // waited for, 90 seconds in total.
            if (GetCommunicationLinkCount() != nLinks)
            {
                nLinks = GetCommunicationLinkCount();
                aTimeout.Start();
                aDeadline = newDeadline();
            }
        }
    }
    while (m_pActiveLinks->Count())
    {
        CommunicationLink* pLink = m_pActiveLinks->GetObject(0);
        // The cast selects the overload taking a position; a plain 0 could also be a null link
        // pointer and would be ambiguous.
        m_pActiveLinks->Remove(sal_uInt16(0));
        pLink->InvalidateManager();
        // Gives back the reference from CallConnectionOpened. It comes last because it may destroy
        // the link, which by then is out of the list and no longer knows the manager.
        pLink->ReleaseRef();
    }
    while (m_pInactiveLinks->Count())
    {
        CommunicationLink* pLink = m_pInactiveLinks->GetObject(0);
        m_pInactiveLinks->Remove(sal_uInt16(0));
        // Nothing to release here: CallConnectionClosed gave the reference back when the link
        // became inactive.
        pLink->InvalidateManager();
    }
}

bool MultiCommunicationManager::StopCommunication()
{
    // Stopping may close a link at once: work on a held copy of the list.
    std::vector<CommunicationLinkRef> aLinks;
    for (sal_uInt16 i = 0; i < m_pActiveLinks->Count(); ++i)
        aLinks.emplace_back(m_pActiveLinks->GetObject(i));
    bool bOk = true;
    for (auto it = aLinks.rbegin(); it != aLinks.rend(); ++it)
        bOk = (*it)->StopCommunication() && bOk;
    return bOk;
}

// Links that are closed or not yet announced are not valid, only those in the active list.
bool MultiCommunicationManager::IsLinkValid(CommunicationLink* pCL)
{
    return m_pActiveLinks->Seek_Entry(pCL);
}

sal_uInt16 MultiCommunicationManager::GetCommunicationLinkCount()
{
    return m_pActiveLinks->Count();
}

CommunicationLinkRef MultiCommunicationManager::GetCommunicationLink(sal_uInt16 nNr)
{
    // An index past the end gives an empty reference, which matters when links close between
    // asking for the count and fetching one.
    if (nNr >= m_pActiveLinks->Count())
        return CommunicationLinkRef();
    return m_pActiveLinks->GetObject(nNr);
}

void MultiCommunicationManager::CallConnectionOpened(CommunicationLink* pCL)
{
    // The reference is taken only if the link was really added, so announcing it twice does not
    // leave one too many.
    if (m_pActiveLinks->Insert(pCL))
        pCL->AddRef();
    CommunicationManager::CallConnectionOpened(pCL);
}

void MultiCommunicationManager::CallConnectionClosed(CommunicationLink* pCL)
{
    // ReleaseRef below may give back the last other reference; the link is then destroyed only
    // when this method ends, after its last use.
    CommunicationLinkRef xHold(pCL);
    CommunicationManager::CallConnectionClosed(pCL);
    sal_uInt16 nPos;
    // Looked up after the base class has run its callbacks, because these may have changed the
    // list. A link no longer active is not moved or released a second time.
    if (m_pActiveLinks->Seek_Entry(pCL, &nPos))
    {
        m_pActiveLinks->Remove(nPos);
        m_pInactiveLinks->Insert(pCL);
        pCL->ReleaseRef();
    }
    // The manager counts as running as long as at least one other link is active.
    m_bIsCommunicationRunning = m_pActiveLinks->Count() > 0;
}

// Called for a link that is going away. It takes the link out of the inactive list, which holds
// plain pointers and would otherwise keep a dangling one.
void MultiCommunicationManager::DestroyingLink(CommunicationLink* pCL)
{
    m_pInactiveLinks->Remove(pCL);
    pCL->InvalidateManager();
}

// ------------------------------------------------------------------ server

CommunicationManagerServerViaSocket::CommunicationManagerServerViaSocket(
    sal_uInt32 nPort, sal_uInt16 nMaxCon, bool bUseMultiChannel, const rtl::OString& rBindAddress)
    : CommunicationManagerServer(bUseMultiChannel), m_nPortToListen(nPort),
      m_nMaxConnections(nMaxCon), m_aBindAddress(rBindAddress)
{
}

// The accept thread refers to this object and has to end while it is still whole; the base
// destructor would no longer reach this class's StopCommunication.
CommunicationManagerServerViaSocket::~CommunicationManagerServerViaSocket()
{
    StopCommunication();
}

bool CommunicationManagerServerViaSocket::StartCommunication()
{
    // A second start changes nothing while the thread object exists.
    if (m_pAcceptThread)
        return true;
    std::unique_ptr<osl::Socket> pAcceptor;
    if (m_nPortToListen != 0)
    {
        // Bound here rather than on the thread, so that a port in use is reported.
        const osl::SocketAddr aAddr =
            osl::SocketAddr::numeric(rtl::OStringToOUString(m_aBindAddress, RTL_TEXTENCODING_UTF8),
                                     sal_Int32(m_nPortToListen));
        if (!aAddr.is() || m_nPortToListen > 0xFFFF)
            return false;
        pAcceptor.reset(new osl::Socket(aAddr.getFamily()));
        // The address option has to be set before bind to have an effect on it. On any failure the
        // socket is freed and no thread is created, so the start can be tried again.
        if (!pAcceptor->is() || !pAcceptor->setOption(osl_Socket_OptionReuseAddr, 1) ||
            !pAcceptor->bind(aAddr) ||
            !pAcceptor->listen(m_nMaxConnections ? m_nMaxConnections : -1))
            return false;
    }
    // The thread takes over the listening socket. For port 0 it gets none and its run returns at
    // once.
    m_pAcceptThread.reset(new CommunicationManagerServerAcceptThread(
        this, pAcceptor.release(), m_nPortToListen, m_nMaxConnections));
    return true;
}

bool CommunicationManagerServerViaSocket::StopCommunication()
{
    // Destroying the thread object joins the thread, so no new link can be handed over while the
    // base class stops the existing ones.
    m_pAcceptThread.reset();
    return CommunicationManagerServer::StopCommunication();
}

CommunicationManagerServerAcceptThread::CommunicationManagerServerAcceptThread(
    CommunicationManagerServerViaSocket* pServer, osl::Socket* pAcceptorSocket, sal_uInt32 nPort,
    sal_uInt16 nMaxCon)
    : m_pMyServer(pServer), m_pAcceptorSocket(pAcceptorSocket), m_nPortToListen(nPort),
      m_nMaxConnections(nMaxCon)
{
    ensurePostUserEventMutex();
    if (!create())
        osl::log(osl::LogLevel::Error, "automation",
                 "the accepting thread did not start: no peer can connect");
}

CommunicationManagerServerAcceptThread::~CommunicationManagerServerAcceptThread()
{
    // Terminate comes before close: the accept that fails through the close then finds schedule
    // false and leaves the loop instead of trying again.
    terminate();
    if (m_pAcceptorSocket)
        m_pAcceptorSocket->close();
    join();
    m_pAcceptorSocket.reset();
    osl::Guard<osl::Mutex> aGuard(m_aMutex);
    // A nonzero id means that the hand-over has not run. The event is withdrawn because it points
    // at this object, and the connection it was to announce is dropped.
    if (m_nAddConnectionEventId)
    {
        Application::RemoveUserEvent(m_nAddConnectionEventId);
        m_nAddConnectionEventId = 0;
        CommunicationLinkRef xNew = GetNewConnection();
        switch (GetInfoType() & CM_LEVEL_MASK)
        {
        case CM_NONE:
            break;
        case CM_NO_TEXT:
        case CM_SHORT_TEXT:
        case CM_VERBOSE_TEXT:
            if (GetInfoType() & CM_MISC)
            {
                static const char* const aTexts[] = {"", "", "Event gel\xF6scht",
                                                     "AddConnectionEvent aus Queue gel\xF6scht"};
                CallInfoMsg(InfoString(aTexts[GetInfoType() & CM_LEVEL_MASK], CM_MISC, xNew));
            }
            break;
        }
        // The manager was never told of this link, so the link is detached before its reference
        // goes and does not report to it any more.
        xNew->InvalidateManager();
    }
    m_xNewConnection.Clear();
}

// Accepts until asked to stop; each connection becomes a link whose hand-over to the server
// is a posted event, one at a time and in the order of acceptance.
void CommunicationManagerServerAcceptThread::run()
{
    if (!m_pAcceptorSocket)
        return;
    while (schedule())
    {
        osl::Socket aConnection;
        if (m_pAcceptorSocket->accept(aConnection) != osl_Socket_Ok)
        {
            // A closed acceptor ends the accept at once and for good.
            if (!schedule())
                break;
            continue;
        }
        // Only slower without it: the commands are small and wait for their answers.
        (void)aConnection.setOption(osl_Socket_OptionTcpNoDelay, 1);
        // There is room for one waiting connection, so the next has to wait until AddConnection
        // has emptied it. On terminate the wait ends and the accepted connection is dropped with
        // aConnection.
        while (schedule() && m_bNewConnectionPending.load())
            pauseBriefly();
        if (!schedule())
            break;
        // Moved to the heap because the link keeps the socket beyond this pass of the loop and
        // deletes it itself when shut down.
        auto* pSocket = new osl::Socket(std::move(aConnection));
        CommunicationLinkRef xLink(new CommunicationLinkViaSocket(m_pMyServer, pSocket));
        // Held until the event id is stored, so AddConnection cannot clear the id before it has
        // been set. The link is built before the locks are taken, which keeps them short.
        osl::Guard<osl::Mutex> aGuard(m_aMutex);
        osl::Guard<osl::Mutex> aPost(*pMPostUserEvent);
        m_xNewConnection = xLink;
        m_bNewConnectionPending = true;
        m_nAddConnectionEventId = Application::PostUserEvent(
            Link(this, &CommunicationManagerServerAcceptThread::LinkStubAddConnection));
    }
}

CommunicationLinkRef CommunicationManagerServerAcceptThread::GetNewConnection()
{
    // Copied before the place is cleared, so the link always has a reference. The flag falls last,
    // when the place is free for the next connection.
    CommunicationLinkRef xNew = m_xNewConnection;
    m_xNewConnection.Clear();
    m_bNewConnectionPending = false;
    return xNew;
}

IMPL_LINK_NOARG(CommunicationManagerServerAcceptThread, AddConnection)
{
    CommunicationLinkRef xNew;
    {
        // Held only while the connection is taken out. The server's callbacks run without it, so
        // they do not block the accept thread on this mutex.
        osl::Guard<osl::Mutex> aGuard(m_aMutex);
        m_nAddConnectionEventId = 0;
        xNew = GetNewConnection();
    }
    if (xNew.Is())
        m_pMyServer->AddConnection(xNew);
    return 1;
}

// ------------------------------------------------------------------ client

CommunicationManagerClient::CommunicationManagerClient(bool bUseMultiChannel)
    : MultiCommunicationManager(bUseMultiChannel)
{
    rtl::OUString aUrl, aPath;
    // If the location cannot be turned into a system path, the URL is used as it is; the name
    // after the last slash can be taken from either.
    if (osl_getExecutableFile(&aUrl.pData) != osl_Process_E_None ||
        osl::FileBase::getSystemPathFromFileURL(aUrl, aPath) != osl::FileBase::E_None)
        aPath = aUrl;
    const sal_Int32 nSlash = aPath.lastIndexOf('/');
    // For "/opt/app/tool" the last slash is at 8 and the name starts at 9. Without a slash the
    // index is -1, and copying from 0 takes the whole text.
    const rtl::OUString aName = aPath.copy(nSlash + 1);
    SetApplication(rtl::OString("Something inside ") +
                   rtl::OUStringToOString(aName, osl_getThreadTextEncoding()));
}

CommunicationManagerClientViaSocket::CommunicationManagerClientViaSocket(const rtl::OString& rHost,
                                                                         sal_uInt32 nPort,
                                                                         bool bUseMultiChannel)
    : CommunicationManagerClient(bUseMultiChannel), m_aHostToTalk(rHost), m_nPortToTalk(nPort)
{
}

CommunicationManagerClientViaSocket::CommunicationManagerClientViaSocket(bool bUseMultiChannel)
    : CommunicationManagerClientViaSocket(rtl::OString(), 0, bUseMultiChannel)
{
}

CommunicationLink*
CommunicationManagerClientViaSocket::CreateCommunicationLink(CommunicationManager* pCM,
                                                             osl::Socket* pCS)
{
    // This link starts its own receive thread on construction, so the caller does not have to pump
    // it.
    return new CommunicationLinkViaSocket(pCM, pCS);
}
