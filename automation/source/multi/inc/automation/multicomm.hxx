// The multi-link transport: every link has a receive thread that hands packets to the
// toolkit's main thread as posted user events; the manager runs all callbacks there. The
// server accepts on a port, the client connects any number of times.

#pragma once

#include <automation/simplecm.hxx>

#include <guikit/timer.hxx>
#include <osl/mutex.hxx>
#include <osl/thread.hxx>

#include <atomic>
#include <memory>
#include <vector>

/** Held by every transport thread while it posts a user event. */
SAL_DLLPUBLIC_EXPORT extern osl::Mutex* pMPostUserEvent;

// The receive thread reads packets in run and posts events; DataReceived and ConnectionClosed then
// run on the main thread. Each event id is guarded by its own mutex, and the destructor waits
// until both are zero, because a queued event points at the link without holding a reference.
class SAL_DLLPUBLIC_EXPORT CommunicationLinkViaSocket : public SimpleCommunicationLinkViaSocket,
                                                        public osl::Thread
{
public:
    CommunicationLinkViaSocket(CommunicationManager* pMan, osl::Socket* pSocket);

    bool StopCommunication() override;
    bool IsCommunicationError() override;
    // Replaces PutDataReceivedHdl as the target for new packets. The handler is called on the
    // receive thread with the data event mutex and pMPostUserEvent held, so it should hand the
    // packet on rather than process it.
    void SetPutDataReceivedHdl(const Link& rLink) { m_aDataReceivedLink = rLink; }

    DECL_LINK(PutDataReceivedHdl, CommunicationLinkViaSocket*);
    // Runs when the shutdown timer expires and cuts off a connection that is still open.
    DECL_LINK(ShutdownLink, void*);

protected:
    // Protected because links are reference counted: outside code releases its reference instead
    // of deleting.
    ~CommunicationLinkViaSocket() override;

    long ConnectionClosed(void* = nullptr) override;
    long DataReceived(void* = nullptr) override;
    bool DoTransferDataStream(QvStream* pDataStream, sal_uInt16 nProtocol) override;
    bool ShutdownCommunication() override;
    void WaitForShutdown() override;
    void run() override;

private:
    // Called on the receive thread to hold back the next event until the main thread has finished
    // with the previous packet.
    void WaitWhileInsideCallback();

    // Nonzero from posting until the event is delivered; the same holds for the data event id.
    sal_uInt32 m_nConnectionClosedEventId = 0;
    sal_uInt32 m_nDataReceivedEventId = 0;
    osl::Mutex m_aConnectionClosedEventMutex;
    osl::Mutex m_aDataReceivedEventMutex;
    Timer m_aShutdownTimer;
    // Set with the first WaitForShutdown and not reset, so a later StopCommunication goes straight
    // to waiting.
    bool m_bShutdownStarted = false;
    // Set by the destructor alone. It turns WaitForShutdown from starting a timer into a wait that
    // ends with the connection closed.
    bool m_bDestroying = false;
    Link m_aDataReceivedLink;
};

/** Links ordered by address, without duplicates, found by binary search. */
class SAL_DLLPUBLIC_EXPORT CommunicationLinkList
{
public:
    // pPos, when given, is filled in either case: with the place of the link, or with the place
    // where it would have to be inserted.
    bool Seek_Entry(CommunicationLink* pLink, sal_uInt16* pPos = nullptr) const;
    bool Insert(CommunicationLink* pLink);
    bool Insert(CommunicationLink* pLink, sal_uInt16& rPos);
    void Remove(sal_uInt16 nPos, sal_uInt16 nCount = 1);
    // nCount counts list entries from the found link onwards, so a value above 1 also takes its
    // neighbours by address.
    void Remove(CommunicationLink* pLink, sal_uInt16 nCount = 1);
    sal_uInt16 Count() const { return sal_uInt16(m_aLinks.size()); }
    // Does not check nPos; callers compare it with Count first.
    CommunicationLink* GetObject(sal_uInt16 nPos) const { return m_aLinks[nPos]; }

private:
    // Plain pointers: the list neither adds nor releases references, which is up to the manager.
    std::vector<CommunicationLink*> m_aLinks;
};

// A link enters the active list when its connection opens, moves to the inactive list when it
// closes, and leaves that one when it is destroyed. Both lists are changed without a lock, which
// relies on the callbacks running on the main thread.
class SAL_DLLPUBLIC_EXPORT MultiCommunicationManager : public CommunicationManager
{
public:
    explicit MultiCommunicationManager(bool bUseMultiChannel = false);
    ~MultiCommunicationManager() override;

    bool StopCommunication() override;
    bool IsLinkValid(CommunicationLink* pCL) override;
    sal_uInt16 GetCommunicationLinkCount() override;
    CommunicationLinkRef GetCommunicationLink(sal_uInt16 nNr) override;
    void CallConnectionOpened(CommunicationLink* pCL) override;
    void CallConnectionClosed(CommunicationLink* pCL) override;
    void DestroyingLink(CommunicationLink* pCL) override;

protected:
    // Each entry stands for one reference taken in CallConnectionOpened.
    std::unique_ptr<CommunicationLinkList> m_pActiveLinks;
    // Closed links that still exist because others hold them. No reference is held here;
    // DestroyingLink takes them out.
    std::unique_ptr<CommunicationLinkList> m_pInactiveLinks;
    // Lets the destructor wait for links to close; when false, it detaches them right after asking
    // them to stop.
    bool m_bGracefullShutdown = true;
};

class SAL_DLLPUBLIC_EXPORT CommunicationManagerServer : public MultiCommunicationManager
{
public:
    explicit CommunicationManagerServer(bool bUseMultiChannel = false)
        : MultiCommunicationManager(bUseMultiChannel)
    {
    }
};

class CommunicationManagerServerAcceptThread;

// Owns the accept thread, whose existence marks the server as started. Links it accepted are kept
// by the base class and go on when the thread ends.
class SAL_DLLPUBLIC_EXPORT CommunicationManagerServerViaSocket : public CommunicationManagerServer
{
public:
    /** Listens on the loopback interface unless another local address is given ("0.0.0.0"
        for every interface): the transport has no authentication of its own. */
    CommunicationManagerServerViaSocket(sal_uInt32 nPort, sal_uInt16 nMaxCon,
                                        bool bUseMultiChannel = false,
                                        const rtl::OString& rBindAddress = "127.0.0.1");
    ~CommunicationManagerServerViaSocket() override;

    /** True when listening (or, for port 0, never accepting); false when the port cannot be
        bound or listened on. */
    bool StartCommunication() override;
    using CommunicationManagerServer::StartCommunication;
    bool StopCommunication() override;
    // The accept thread's posted event calls this on the main thread.
    void AddConnection(CommunicationLink* pNewConnection) { CallConnectionOpened(pNewConnection); }

private:
    sal_uInt32 m_nPortToListen;
    // Given to listen as the length of its waiting queue; 0 is passed on as -1.
    sal_uInt16 m_nMaxConnections;
    rtl::OString m_aBindAddress;
    std::unique_ptr<CommunicationManagerServerAcceptThread> m_pAcceptThread;
};

// Accepts on its own thread but hands links over on the main thread, through the single place
// m_xNewConnection. The next connection waits until that place has been emptied.
class SAL_DLLPUBLIC_EXPORT CommunicationManagerServerAcceptThread : public osl::Thread
{
public:
    /** Serves the socket, already listening (none for port 0). */
    CommunicationManagerServerAcceptThread(CommunicationManagerServerViaSocket* pServer,
                                           osl::Socket* pAcceptorSocket, sal_uInt32 nPort,
                                           sal_uInt16 nMaxCon);
    ~CommunicationManagerServerAcceptThread() override;

    // Empties the hand-over place and lets the accept thread go on. Both callers hold m_aMutex.
    CommunicationLinkRef GetNewConnection();
    sal_uInt16 GetInfoType() { return m_pMyServer->GetInfoType(); }
    void CallInfoMsg(const InfoString& rMsg) { m_pMyServer->CallInfoMsg(rMsg); }

    DECL_LINK(AddConnection, void*);

protected:
    void run() override;

private:
    CommunicationManagerServerViaSocket* m_pMyServer;
    std::unique_ptr<osl::Socket> m_pAcceptorSocket;
    sal_uInt32 m_nPortToListen;
    sal_uInt16 m_nMaxConnections;
    sal_uInt32 m_nAddConnectionEventId = 0;
    // Guards the event id and the waiting connection, which belong together.
    osl::Mutex m_aMutex;
    CommunicationLinkRef m_xNewConnection;
    // Whether a new connection waits for the main thread; read by the accept thread.
    std::atomic<bool> m_bNewConnectionPending{false};
};

class SAL_DLLPUBLIC_EXPORT CommunicationManagerClient : public MultiCommunicationManager,
                                                        public ICommunicationManagerClient
{
public:
    explicit CommunicationManagerClient(bool bUseMultiChannel = false);
};

// Each successful StartCommunication adds one more link; earlier ones stay connected.
class SAL_DLLPUBLIC_EXPORT CommunicationManagerClientViaSocket : public CommunicationManagerClient,
                                                                 public CommonSocketFunctions
{
public:
    CommunicationManagerClientViaSocket(const rtl::OString& rHost, sal_uInt32 nPort,
                                        bool bUseMultiChannel = false);
    explicit CommunicationManagerClientViaSocket(bool bUseMultiChannel = false);

    bool StartCommunication() override { return StartCommunication(m_aHostToTalk, m_nPortToTalk); }
    bool StartCommunication(const rtl::OString& rHost, sal_uInt32 nPort) override
    {
        return DoStartCommunication(this, this, rHost, nPort);
    }
    using CommunicationManagerClient::StartCommunication;

protected:
    CommunicationLink* CreateCommunicationLink(CommunicationManager* pCM,
                                               osl::Socket* pCS) override;

private:
    rtl::OString m_aHostToTalk;
    sal_uInt32 m_nPortToTalk;
};
