// Links and the connection manager of the test-tool transport: a link is one connection,
// counted by reference; a manager owns the links of one role and reports opening, closing,
// data and informational messages through settable handlers.

#pragma once

#include <automation/packethandler.hxx>

#include <basetools/date.hxx>
#include <basetools/link.hxx>
#include <basetools/ref.hxx>
#include <basetools/stream.hxx>
#include <osl/socket.hxx>
#include <rtl/string.hxx>
#include <sal/types.h>

#include <memory>

class CommunicationManager;
class CommunicationLink;

/** Name types of GetCommunicationPartner and GetMyName. */
enum CommunicationNameType : sal_uInt16
{
    CM_DOTTED = 1,
    CM_FQDN = 2
};

/** Info type: categories in the high bits, the level in the low two. */
enum InfoCategory : sal_uInt16
{
    CM_NONE = 0x0000,
    CM_NO_TEXT = 0x0001,
    CM_SHORT_TEXT = 0x0002,
    CM_VERBOSE_TEXT = 0x0003,
    // The two level bits form a number from 0 to 3, not two flags: 3 also contains the bit of
    // CM_NO_TEXT. Mask with CM_LEVEL_MASK and compare the result instead of testing single bits.
    CM_OPEN = 0x0004,
    CM_CLOSE = 0x0008,
    CM_RECEIVE = 0x0010,
    CM_SEND = 0x0020,
    CM_ERROR = 0x0040,
    CM_MISC = 0x0080,
    CM_USER_1 = 0x0100,
    // Every category bit and no level, so a level has to be added: CM_ALL | CM_SHORT_TEXT is
    // 0xFFFE, and masking that with CM_LEVEL_MASK gives 2 again.
    CM_ALL = 0xFFFC,
    CM_LEVEL_MASK = 0x0003
};

// A counted pointer to a link. The link class is still incomplete at this point, so the members
// that must touch its count are only declared here, while the inline ones merely pass the pointer
// on.
class SAL_DLLPUBLIC_EXPORT CommunicationLinkRef
{
public:
    CommunicationLinkRef() = default;
    // Not explicit, so a plain link pointer can be passed wherever a reference is expected.
    CommunicationLinkRef(CommunicationLink* pLink);
    CommunicationLinkRef(const CommunicationLinkRef& r);
    CommunicationLinkRef& operator=(const CommunicationLinkRef& r);
    ~CommunicationLinkRef();

    void Clear();
    bool Is() const { return m_pLink != nullptr; }
    // The plain pointer carries no count of its own and may be used only while some reference
    // keeps the link alive.
    operator CommunicationLink*() const { return m_pLink; }
    CommunicationLink* operator->() const { return m_pLink; }

private:
    CommunicationLink* m_pLink = nullptr;
};

// One informational message on its way to the manager's handler: the text, its category and level,
// and the link concerned, which may be null.
class SAL_DLLPUBLIC_EXPORT InfoString
{
public:
    InfoString(const rtl::OString& rMsg, sal_uInt16 nIT, CommunicationLink* pCL = nullptr)
        : m_aMsg(rMsg), m_nInfoType(nIT), m_xCommunicationLink(pCL)
    {
    }
    const rtl::OString& GetMsg() const { return m_aMsg; }
    sal_uInt16 GetInfoType() const { return m_nInfoType; }
    const CommunicationLinkRef& GetCommunicationLink() const { return m_xCommunicationLink; }

private:
    rtl::OString m_aMsg;
    sal_uInt16 m_nInfoType;
    // A counted reference, so the link stays alive as long as the message does.
    CommunicationLinkRef m_xCommunicationLink;
};

// The part of a connection that does not depend on the transport: the current packet, statistics,
// the tie to the manager and the callback state. Derived classes supply handshake, shutdown and
// addresses. Lifetime is governed by the reference count alone.
class SAL_DLLPUBLIC_EXPORT CommunicationLink : public QvRefBase
{
public:
    CommunicationLink(CommunicationManager* pMan);

    virtual bool StopCommunication() = 0;
    virtual bool IsCommunicationError() = 0;
    virtual rtl::OString GetCommunicationPartner(sal_uInt16 nNameType) = 0;
    virtual rtl::OString GetMyName(sal_uInt16 nNameType) = 0;
    /** A new, empty stream for data to send; the caller owns it. */
    virtual QvStream* GetBestCommunicationStream() = 0;
    /** Receives one packet where the threading model lets the caller pump (single links). */
    virtual bool ReceiveDataStream() { return false; }
    virtual void SetApplication(const rtl::OString& rApp) { m_aApplication = rApp; }

    bool TransferDataStream(QvStream* pDataStream, sal_uInt16 nProtocol);

    /** The current packet's stream, handed over to the caller. */
    QvStream* GetServiceData();
    // Protocol and header type describe the current packet, so read them before another one takes
    // its place.
    sal_uInt16 GetProtocol() const { return m_nServiceProtocol; }
    sal_uInt16 GetHeaderType() const { return m_nServiceHeaderType; }
    CommunicationManager* GetCommunicationManager() const { return m_pMyManager; }
    // The link holds its manager as a plain pointer. After this call GetCommunicationManager
    // returns null, and users of the link have to expect that.
    void InvalidateManager() { m_pMyManager = nullptr; }
    const rtl::OString& GetApplication() const { return m_aApplication; }
    const DateTime& GetStart() const { return m_aStart; }
    const DateTime& GetLastAccess() const { return m_aLastAccess; }
    // Held in 32 bits, so a count beyond 4 GiB starts again from zero.
    sal_uInt32 GetTotalBytes() const { return m_nTotalBytes; }
    bool IsInsideCallback() const { return m_bIsInsideCallback; }

    sal_uInt16 GetInfoType();
    void CallInfoMsg(const InfoString& rMsg);

    // The two link entries let the notifications be delivered through a Link, which carries one
    // untyped pointer.
    DECL_LINK(ConnectionClosedLink, void*);
    DECL_LINK(DataReceivedLink, void*);

protected:
    friend class CommunicationManager;
    // Protected, so that outside code cannot delete a link directly or put one on the stack; the
    // link goes when its last reference does.
    ~CommunicationLink() override;
    /** Destruction stops the connection, which takes references of its own: the count is
        kept above zero meanwhile, so that they cannot delete the link a second time. */
    void QueryDelete() override;

    virtual long ConnectionClosed(void* = nullptr);
    virtual long DataReceived(void* = nullptr);
    virtual bool DoTransferDataStream(QvStream* pDataStream, sal_uInt16 nProtocol);
    virtual bool SendHandshake(sal_uInt16 nType, QvStream* pData = nullptr) = 0;
    virtual bool ShutdownCommunication() = 0;

    // A flag and not a counter: after two nested starts the first finish would already clear it,
    // so the pairs must not be nested.
    void StartCallback() { m_bIsInsideCallback = true; }
    void FinishCallback() { m_bIsInsideCallback = false; }
    /** The info message of the category for this link, at the manager's level. */
    void Report(sal_uInt16 nCategory, const char* pShort, const char* pLong);

    PacketHandler* m_pPacketHandler = nullptr;
    // Deliberately uncounted as far as ownership goes: managers hold references to links, never
    // the reverse. InvalidateManager sets it to null.
    CommunicationManager* m_pMyManager;
    // Owned by the link until GetServiceData passes it to the caller, who then has to delete it.
    std::unique_ptr<QvStream> m_pServiceData;
    sal_uInt16 m_nServiceProtocol = 0;
    sal_uInt16 m_nServiceHeaderType = 0;
    volatile bool m_bIsInsideCallback = false;
    DateTime m_aStart;
    sal_uInt32 m_nTotalBytes = 0;
    DateTime m_aLastAccess;
    rtl::OString m_aApplication{"Undefined"};
};

// A link over a stream socket. It adds the socket, the byte mover on it and the shutdown exchange;
// how to wait for the end of that exchange is left to derived classes, because it depends on who
// reads the socket.
class SAL_DLLPUBLIC_EXPORT SimpleCommunicationLinkViaSocket : public CommunicationLink
{
public:
    // Having no socket is the error state, so a link whose socket has been taken away reports an
    // error without any further flag.
    bool IsCommunicationError() override { return !m_pStreamSocket; }
    rtl::OString GetCommunicationPartner(sal_uInt16 nNameType) override;
    rtl::OString GetMyName(sal_uInt16 nNameType) override;
    QvStream* GetBestCommunicationStream() override;
    bool StopCommunication() override;
    void SetApplication(const rtl::OString& rApp) override;

protected:
    SimpleCommunicationLinkViaSocket(CommunicationManager* pMan, osl::Socket* pSocket);
    ~SimpleCommunicationLinkViaSocket() override;

    osl::Socket* GetStreamSocket() const { return m_pStreamSocket; }
    void SetStreamSocket(osl::Socket* pSocket);
    bool SendHandshake(sal_uInt16 nType, QvStream* pData = nullptr) override;
    void SetFinalRecieveTimeout();
    bool DoReceiveDataStream();
    void SetNewPacketAsCurrent();
    // The single link of simplecm.hxx, which its caller pumps, provides its own version.
    virtual void WaitForShutdown() = 0;

    bool m_bShutdownRequestSent = false;

private:
    rtl::OString m_aCommunicationPartner;
    rtl::OString m_aMyName;
    // Works on the same socket without owning it and keeps its own copy of the pointer, so a
    // change of m_pStreamSocket has to reach it as well.
    std::unique_ptr<TCPIO> m_pTCPIO;
    osl::Socket* m_pStreamSocket;
    std::unique_ptr<QvStream> m_pReceiveStream;
};

// Links report to the public Call functions, and the protected virtual functions pass the event on
// to the handlers. A derived manager can therefore step in at either stage; it also decides how
// many links exist and who holds them.
class SAL_DLLPUBLIC_EXPORT CommunicationManager
{
public:
    explicit CommunicationManager(bool bUseMultiChannel = false);
    virtual ~CommunicationManager();

    // The variants with arguments fail by default, so a manager that cannot connect to a given
    // address need not override them.
    virtual bool StartCommunication(const rtl::OString&, sal_uInt32) { return false; }
    virtual bool StartCommunication(const rtl::OString&, const rtl::OString&) { return false; }
    virtual bool StartCommunication() = 0;
    virtual bool StopCommunication() = 0;
    virtual bool IsCommunicationRunning() { return m_bIsCommunicationRunning; }
    virtual rtl::OString GetMyName(sal_uInt16 nNameType);
    virtual bool IsLinkValid(CommunicationLink* pLink) = 0;
    virtual sal_uInt16 GetCommunicationLinkCount() = 0;
    virtual CommunicationLinkRef GetCommunicationLink(sal_uInt16 nNr) = 0;

    virtual void CallConnectionOpened(CommunicationLink* pCL);
    virtual void CallConnectionClosed(CommunicationLink* pCL);
    void CallDataReceived(CommunicationLink* pCL);
    void CallInfoMsg(const InfoString& rMsg) { InfoMsg(rMsg); }

    sal_uInt16 GetInfoType() const { return m_nInfoType; }
    // Takes categories and level in one value: CM_OPEN | CM_CLOSE | CM_VERBOSE_TEXT is 0x000F.
    // Each call replaces the whole value.
    void SetInfoType(sal_uInt16 nIT) { m_nInfoType = nIT; }
    bool IsMultiChannel() const { return m_bIsMultiChannel; }
    void SetApplication(const rtl::OString& rApp, bool bRunningLinks = false);
    const rtl::OString& GetApplication() const { return m_aApplication; }

    // There is one handler per event; setting another replaces the first.
    void SetConnectionOpenedHdl(const Link& rLink) { m_aConnectionOpenedHdl = rLink; }
    void SetConnectionClosedHdl(const Link& rLink) { m_aConnectionClosedHdl = rLink; }
    void SetDataReceivedHdl(const Link& rLink) { m_aDataReceivedHdl = rLink; }
    void SetInfoMsgHdl(const Link& rLink) { m_aInfoMsgHdl = rLink; }

    /** A link that dies before its manager says so here. */
    virtual void DestroyingLink(CommunicationLink* pCL) = 0;

protected:
    virtual void ConnectionOpened(CommunicationLink* pCL) { m_aConnectionOpenedHdl.Call(pCL); }
    virtual void ConnectionClosed(CommunicationLink* pCL) { m_aConnectionClosedHdl.Call(pCL); }
    virtual void DataReceived(CommunicationLink* pCL) { m_aDataReceivedHdl.Call(pCL); }
    virtual void InfoMsg(const InfoString& rMsg)
    {
        // A Link carries only a plain untyped pointer, hence the cast. Handlers must treat the
        // message as read-only and copy what they need, since it need not outlive the call.
        m_aInfoMsgHdl.Call(const_cast<InfoString*>(&rMsg));
    }

    sal_uInt16 m_nInfoType = CM_NONE;
    bool m_bIsCommunicationRunning = false;
    rtl::OString m_aApplication{"Unknown"};
    Link m_aConnectionOpenedHdl;
    Link m_aConnectionClosedHdl;
    Link m_aDataReceivedHdl;
    Link m_aInfoMsgHdl;
    // Counted, so the link it names cannot go away before this is cleared or replaced.
    CommunicationLinkRef m_xLastNewLink;

private:
    // Set by the constructor and without a setter, because a packet handler likewise takes its
    // framing mode once, at construction.
    bool m_bIsMultiChannel;
};
