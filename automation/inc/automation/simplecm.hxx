// The single-link transport: at most one connection, pumped by the caller, no thread of its
// own; and the connecting helper shared with the multi-link client.

#pragma once

#include <automation/communi.hxx>

// Lets the owner of a connection attempt decide whether to go on. By default the first failure is
// final.
class SAL_DLLPUBLIC_EXPORT ICommunicationManagerClient
{
public:
    virtual ~ICommunicationManagerClient() = default;
    /** Asked after a failed connection attempt: true tries again. */
    virtual bool RetryConnect() { return false; }
};

// Connecting is kept apart from the managers so that several can share it. The steps that differ
// are reached through the arguments and the factory function: pCM is the manager for the link,
// pCMC is asked about retries.
class SAL_DLLPUBLIC_EXPORT CommonSocketFunctions
{
public:
    virtual ~CommonSocketFunctions() = default;
    bool DoStartCommunication(CommunicationManager* pCM, ICommunicationManagerClient* pCMC,
                              const rtl::OString& rHost, sal_uInt32 nPort);

protected:
    // The deriving manager chooses the concrete link type here for a socket.
    virtual CommunicationLink* CreateCommunicationLink(CommunicationManager* pCM,
                                                       osl::Socket* pCS) = 0;
};

class SAL_DLLPUBLIC_EXPORT SingleCommunicationManager : public CommunicationManager
{
public:
    explicit SingleCommunicationManager(bool bUseMultiChannel = false);
    ~SingleCommunicationManager() override;

    bool StopCommunication() override;
    bool IsLinkValid(CommunicationLink* pCL) override;
    sal_uInt16 GetCommunicationLinkCount() override;
    CommunicationLinkRef GetCommunicationLink(sal_uInt16 nNr) override;
    void CallConnectionOpened(CommunicationLink* pCL) override;
    void CallConnectionClosed(CommunicationLink* pCL) override;
    void DestroyingLink(CommunicationLink* pCL) override;

protected:
    // The counted reference that keeps the one connection alive.
    CommunicationLinkRef m_xActiveLink;
    // Not counted, so it does not keep its link alive. It may be used only until the link
    // announces its end through DestroyingLink.
    CommunicationLink* m_pInactiveLink = nullptr;
};

// Plays all three roles itself: it passes itself as manager and as retry client, and the
// connecting helper calls back into its CreateCommunicationLink.
class SAL_DLLPUBLIC_EXPORT SingleCommunicationManagerClientViaSocket
    : public SingleCommunicationManager,
      public ICommunicationManagerClient,
      public CommonSocketFunctions
{
public:
    SingleCommunicationManagerClientViaSocket(const rtl::OString& rHost, sal_uInt32 nPort,
                                              bool bUseMultiChannel = false);
    explicit SingleCommunicationManagerClientViaSocket(bool bUseMultiChannel = false);

    bool StartCommunication() override
    {
        // Uses the address stored in this object, so it suits an object constructed with a host
        // and port.
        return DoStartCommunication(this, this, m_aHostToTalk, m_nPortToTalk);
    }
    bool StartCommunication(const rtl::OString& rHost, sal_uInt32 nPort) override
    {
        // The address serves this call only. The stored one is not changed, and a later call
        // without arguments still goes there.
        return DoStartCommunication(this, this, rHost, nPort);
    }
    using SingleCommunicationManager::StartCommunication;

protected:
    CommunicationLink* CreateCommunicationLink(CommunicationManager* pCM,
                                               osl::Socket* pCS) override;

private:
    rtl::OString m_aHostToTalk;
    sal_uInt32 m_nPortToTalk;
};

// The concrete link of the single transport. No thread reads for it: a packet arrives only while
// the caller is inside ReceiveDataStream.
class SAL_DLLPUBLIC_EXPORT SimpleCommunicationLinkViaSocketWithReceiveCallbacks
    : public SimpleCommunicationLinkViaSocket
{
public:
    SimpleCommunicationLinkViaSocketWithReceiveCallbacks(CommunicationManager* pMan,
                                                         osl::Socket* pSocket);
    /** Blocks until one packet arrived and delivers it; false (and the connection is closed)
        when none could be read. */
    bool ReceiveDataStream() override;

protected:
    // Protected like that of the base, so the link still ends through its reference count.
    ~SimpleCommunicationLinkViaSocketWithReceiveCallbacks() override;
    bool ShutdownCommunication() override;
    void WaitForShutdown() override;
};
