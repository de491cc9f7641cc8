// The test-tool transport's links and connection manager: link references, reports by level and
// category, and the handshakes answered before data reaches the user.
#include <automation/communi.hxx>

#include <osl/log.hxx>
#include <rtl/ustring.hxx>

#include <unistd.h>

#include <cstdlib>
#include <vector>

// ------------------------------------------------------------------ CommunicationLinkRef

CommunicationLinkRef::CommunicationLinkRef(CommunicationLink* pLink) : m_pLink(pLink)
{
    // Each non-null reference object owns one count on its link; an empty one owns none.
    if (m_pLink)
        m_pLink->AddRef();
}

CommunicationLinkRef::CommunicationLinkRef(const CommunicationLinkRef& r)
    : CommunicationLinkRef(r.m_pLink)
{
}

CommunicationLinkRef& CommunicationLinkRef::operator=(const CommunicationLinkRef& r)
{
    // The new link is counted before the old one is released. On self-assignment the count goes
    // from 1 to 2 and back to 1; the other order would reach 0 and delete the link still in use.
    if (r.m_pLink)
        r.m_pLink->AddRef();
    CommunicationLink* pOld = m_pLink;
    // Set before the release, since that may destroy the old link, and code running then must not
    // find it here any more.
    m_pLink = r.m_pLink;
    if (pOld)
        pOld->ReleaseRef();
    return *this;
}

CommunicationLinkRef::~CommunicationLinkRef()
{
    Clear();
}

void CommunicationLinkRef::Clear()
{
    if (CommunicationLink* pOld = m_pLink)
    {
        // Emptied first, so that a nested or repeated call finds nothing to release twice.
        m_pLink = nullptr;
        pOld->ReleaseRef();
    }
}

// ------------------------------------------------------------------ CommunicationLink

namespace
{

rtl::OString toUtf8(const rtl::OUString& rText)
{
    return rtl::OUStringToOString(rText, RTL_TEXTENCODING_UTF8);
}

/** The bytes of a stream from its start to its end; the position is kept. */
std::vector<char> streamBytes(QvStream& rStream)
{
    // The position is remembered because the stream belongs to the caller, who may go on reading
    // or writing where it stood.
    const sal_uInt64 nPos = rStream.Tell();
    // Seeking to the end returns the position reached, which is the size in bytes.
    const sal_uInt64 nEnd = rStream.Seek(STREAM_SEEK_TO_END);
    std::vector<char> aBytes(nEnd);
    rStream.Seek(0);
    // Cut to what was really read, should the stream deliver less than its size promised.
    aBytes.resize(rStream.Read(aBytes.data(), aBytes.size()));
    rStream.Seek(nPos);
    return aBytes;
}

sal_uInt64 streamSize(QvStream& rStream)
{
    const sal_uInt64 nPos = rStream.Tell();
    const sal_uInt64 nEnd = rStream.Seek(STREAM_SEEK_TO_END);
    rStream.Seek(nPos);
    return nEnd;
}

} // namespace

// The manager is not owned and may be null; the methods that report to it test for that.
CommunicationLink::CommunicationLink(CommunicationManager* pMan) : m_pMyManager(pMan) {}

void CommunicationLink::QueryDelete()
{
    // The extra count keeps references taken and dropped during destruction from reaching zero
    // again and starting a second delete.
    AddRef();
    delete this;
}

CommunicationLink::~CommunicationLink()
{
    // The derived part is already destroyed here, so the manager can use the pointer to find its
    // entry but cannot reach overrides of the socket link.
    if (m_pMyManager)
        m_pMyManager->DestroyingLink(this);
}

sal_uInt16 CommunicationLink::GetInfoType()
{
    return m_pMyManager ? m_pMyManager->GetInfoType() : sal_uInt16(CM_NO_TEXT);
}

void CommunicationLink::CallInfoMsg(const InfoString& rMsg)
{
    if (m_pMyManager)
        m_pMyManager->CallInfoMsg(rMsg);
}

// Needs both the category bit and a level above zero. With info type 6 an opening gives "C+:" and
// the host name, with 7 the long text and the host name, with 5 a message without text.
void CommunicationLink::Report(sal_uInt16 nCategory, const char* pShort, const char* pLong)
{
    const sal_uInt16 nInfoType = GetInfoType();
    // Level 0 reports nothing, whatever categories are selected.
    if (!(nInfoType & nCategory) || (nInfoType & CM_LEVEL_MASK) == CM_NONE)
        return;
    rtl::OString aText;
    // The partner's name is fetched only for the levels that print it, which spares the others a
    // possible name lookup.
    switch (nInfoType & CM_LEVEL_MASK)
    {
    case CM_NONE:
    case CM_NO_TEXT:
        break;
    case CM_SHORT_TEXT:
        aText = rtl::OString(pShort) + GetCommunicationPartner(CM_FQDN);
        break;
    case CM_VERBOSE_TEXT:
        aText = rtl::OString(pLong) + GetCommunicationPartner(CM_FQDN);
        break;
    }
    // The message lives only for this call; a handler that wants to keep the text has to copy it.
    CallInfoMsg(InfoString(aText, nCategory, this));
}

bool CommunicationLink::TransferDataStream(QvStream* pDataStream, sal_uInt16 nProtocol)
{
    m_aLastAccess = DateTime();
    // Counted before sending, so a failed transfer is included. The stream must not be null.
    m_nTotalBytes += sal_uInt32(streamSize(*pDataStream));
    return DoTransferDataStream(pDataStream, nProtocol);
}

bool CommunicationLink::DoTransferDataStream(QvStream* pDataStream, sal_uInt16 nProtocol)
{
    Report(CM_SEND, "S :", "Daten Senden:");
    // Takes the whole stream, not just the part after its position. An empty one is valid and
    // sends a packet without payload.
    const std::vector<char> aBytes = streamBytes(*pDataStream);
    const bool bOk =
        m_pPacketHandler->TransferData(aBytes.data(), sal_uInt32(aBytes.size()), nProtocol);
    if (!bOk)
    {
        // Reported before the shutdown, while the socket can still supply the partner's name for
        // the text.
        Report(CM_ERROR, "Send Failed:", "Socket wird wegen Fehlers beim Senden geschlossen: ");
        ShutdownCommunication();
    }
    return bOk;
}

QvStream* CommunicationLink::GetServiceData()
{
    // Ownership passes to the caller; a second call for the same packet returns null.
    return m_pServiceData.release();
}

long CommunicationLink::ConnectionClosed(void*)
{
    // Without a manager nobody is told, and the result is the same.
    if (m_pMyManager)
        m_pMyManager->CallConnectionClosed(this);
    return 1;
}

long CommunicationLink::DataReceived(void*)
{
    if (m_pMyManager)
        m_pMyManager->CallDataReceived(this);
    return 1;
}

// A Link can only call a static function; the macro supplies one that passes the call on to the
// object.
IMPL_LINK(CommunicationLink, ConnectionClosedLink, void*, p)
{
    return ConnectionClosed(p);
}

IMPL_LINK(CommunicationLink, DataReceivedLink, void*, p)
{
    return DataReceived(p);
}

// ------------------------------------------------------------------
// SimpleCommunicationLinkViaSocket

SimpleCommunicationLinkViaSocket::SimpleCommunicationLinkViaSocket(CommunicationManager* pMan,
                                                                   osl::Socket* pSocket)
    : CommunicationLink(pMan), m_pTCPIO(new TCPIO(pSocket)), m_pStreamSocket(pSocket)
{
    // The same TCPIO object both sends and receives. The framing mode is fixed here for the life
    // of the link, and a link without a manager is not multi-channel.
    m_pPacketHandler =
        new PacketHandler(m_pTCPIO.get(), m_pTCPIO.get(), pMan && pMan->IsMultiChannel());
}

SimpleCommunicationLinkViaSocket::~SimpleCommunicationLinkViaSocket()
{
    // Torn down from user to used: the packet handler works through the TCPIO object, which works
    // on the socket.
    delete m_pPacketHandler;
    m_pPacketHandler = nullptr;
    m_pTCPIO.reset();
    delete m_pStreamSocket;
    m_pStreamSocket = nullptr;
}

void SimpleCommunicationLinkViaSocket::SetStreamSocket(osl::Socket* pSocket)
{
    // Both pointers have to change together, or the transfers would go on using the former socket.
    // That socket is not deleted here; the destructor deletes only the one set last.
    if (m_pTCPIO)
        m_pTCPIO->SetStreamSocket(pSocket);
    m_pStreamSocket = pSocket;
}

rtl::OString SimpleCommunicationLinkViaSocket::GetCommunicationPartner(sal_uInt16 nNameType)
{
    // Comes before the cached name, so a link without a socket answers "Unknown" even if the name
    // was found earlier.
    if (!m_pStreamSocket)
        return "Unknown";
    switch (nNameType)
    {
    case CM_DOTTED:
        return toUtf8(m_pStreamSocket->getPeerAddr().getNumericHost());
    case CM_FQDN:
        // The host name is looked up once and kept, as reports ask for it again and again; the
        // numeric form above is fetched each time.
        if (m_aCommunicationPartner.isEmpty())
            m_aCommunicationPartner = toUtf8(m_pStreamSocket->getPeerAddr().getHostname());
        return m_aCommunicationPartner;
    }
    return "Unknown";
}

rtl::OString SimpleCommunicationLinkViaSocket::GetMyName(sal_uInt16 nNameType)
{
    if (!m_pStreamSocket)
        return "Error";
    switch (nNameType)
    {
    case CM_DOTTED:
        return toUtf8(m_pStreamSocket->getLocalAddr().getNumericHost());
    case CM_FQDN:
        if (m_aMyName.isEmpty())
            m_aMyName = toUtf8(m_pStreamSocket->getLocalAddr().getHostname());
        return m_aMyName;
    }
    return "Error";
}

QvStream* SimpleCommunicationLinkViaSocket::GetBestCommunicationStream()
{
    // The caller owns the new stream. DoReceiveDataStream relies on it being a memory stream to
    // take payloads over without copying.
    return new QvMemoryStream(512, 64);
}

bool SimpleCommunicationLinkViaSocket::StopCommunication()
{
    // Ending the connection can drop the last other reference; this one keeps the object alive
    // until the method returns.
    CommunicationLinkRef xHold(this);
    // A link that is already down gets no request, but the wait below still runs.
    if (!IsCommunicationError())
        SendHandshake(CH_ShutdownRequest);
    WaitForShutdown();
    return true;
}

bool SimpleCommunicationLinkViaSocket::SendHandshake(sal_uInt16 nType, QvStream* pData)
{
    std::vector<char> aBytes;
    if (pData)
        aBytes = streamBytes(*pData);
    // Handshakes without data pass null and size 0.
    const bool bOk = m_pPacketHandler->SendHandshake(nType, pData ? aBytes.data() : nullptr,
                                                     sal_uInt32(aBytes.size()));
    // Remembered only once the request has really gone out.
    if (bOk && nType == CH_ShutdownRequest)
        m_bShutdownRequestSent = true;
    if (!bOk)
    {
        Report(CM_ERROR, "Send Failed:", "Socket wird wegen Fehlers beim Senden geschlossen: ");
        ShutdownCommunication();
    }
    return bOk;
}

void SimpleCommunicationLinkViaSocket::SetApplication(const rtl::OString& rApp)
{
    // Stored first, so the link keeps the name even when sending it fails. This override also
    // tells the peer, while the base version only stores.
    CommunicationLink::SetApplication(rApp);
    QvMemoryStream aData(512, 64);
    // The size before the name goes out low byte first, so "Unknown" starts with 0700, unlike the
    // handshake code, which is sent high byte first.
    aData.SetNumberFormatInt(NUMBERFORMAT_INT_LITTLEENDIAN);
    aData.WriteByteString(rApp);
    SendHandshake(CH_ApplicationName, &aData);
}

// A link already in error does not touch its socket. If the option cannot be set, that is only
// logged and the link carries on.
void SimpleCommunicationLinkViaSocket::SetFinalRecieveTimeout()
{
    // Without the bound the last read waits for a peer that may never answer.
    if (!IsCommunicationError() && !m_pStreamSocket->setOption(osl_Socket_OptionRecvTimeout, 30000))
        osl::log(osl::LogLevel::Warning, "automation", "the final receive bound could not be set");
}

bool SimpleCommunicationLinkViaSocket::DoReceiveDataStream()
{
    void* pData = nullptr;
    sal_uInt32 nLen = 0;
    // A failed read leaves the pointer null, so there is nothing to free on this way out.
    if (!m_pPacketHandler->ReceiveData(pData, nLen))
        return false;
    std::unique_ptr<QvStream> pStream(GetBestCommunicationStream());
    // An empty payload skips this block but still yields a stream, so the packet reaches the data
    // handler like any other.
    if (pData)
    {
        // Streams of this link are memory streams: it takes the payload over.
        if (auto* pMem = dynamic_cast<QvMemoryStream*>(pStream.get()))
            pMem->SetBuffer(pData, nLen, true, nLen);
        else
        {
            // Here the bytes are copied, so the position goes back to the start and the buffer is
            // freed by hand.
            pStream->Write(pData, nLen);
            pStream->Seek(0);
            std::free(pData);
        }
    }
    // Parked here until SetNewPacketAsCurrent makes it the packet the user sees.
    m_pReceiveStream = std::move(pStream);
    return true;
}

void SimpleCommunicationLinkViaSocket::SetNewPacketAsCurrent()
{
    m_pServiceData = std::move(m_pReceiveStream);
    // The packet handler knows only the latest packet, so this must run before the next receive,
    // or stream and protocol would belong to different packets.
    m_nServiceProtocol = m_pPacketHandler->GetReceiveProtocol();
    m_nServiceHeaderType = m_pPacketHandler->GetReceiveHeaderType();
}

// ------------------------------------------------------------------ CommunicationManager

CommunicationManager::CommunicationManager(bool bUseMultiChannel)
    : m_bIsMultiChannel(bUseMultiChannel)
{
}

CommunicationManager::~CommunicationManager() = default;

rtl::OString CommunicationManager::GetMyName(sal_uInt16)
{
    // Zero-filled and one byte larger than the size passed on, so the name stays terminated even
    // if it is cut. The requested kind of name is ignored.
    char aName[256] = {};
    if (::gethostname(aName, sizeof aName - 1) != 0)
        return "Error";
    return rtl::OString(aName);
}

void CommunicationManager::SetApplication(const rtl::OString& rApp, bool bRunningLinks)
{
    // Links opened later announce this name too; the flag only decides whether the present ones
    // are told.
    m_aApplication = rApp;
    if (!bRunningLinks)
        return;
    // The count is read anew on each pass, as a failed announcement shuts its link down.
    for (sal_uInt16 i = 0; i < GetCommunicationLinkCount(); ++i)
    {
        CommunicationLinkRef xLink = GetCommunicationLink(i);
        if (xLink.Is())
            xLink->SetApplication(rApp);
    }
}

void CommunicationManager::CallConnectionOpened(CommunicationLink* pCL)
{
    pCL->StartCallback();
    pCL->m_aStart = DateTime();
    pCL->m_aLastAccess = pCL->m_aStart;
    m_bIsCommunicationRunning = true;
    // On a socket link this sends the name to the peer. It happens before the opened handler runs,
    // so whatever that handler sends comes after the announcement.
    pCL->SetApplication(GetApplication());
    // Takes a counted reference, which CallConnectionClosed gives up again for the same link.
    m_xLastNewLink = pCL;
    pCL->Report(CM_OPEN, "C+:", "Verbindung aufgebaut: ");
    ConnectionOpened(pCL);
    pCL->FinishCallback();
}

void CommunicationManager::CallConnectionClosed(CommunicationLink* pCL)
{
    pCL->StartCallback();
    pCL->m_aLastAccess = DateTime();
    pCL->Report(CM_CLOSE, "C-:", "Verbindung abgebrochen: ");
    // The handler runs before the reference below is cleared, so it can still find the link. The
    // caller must keep the link alive up to FinishCallback, because clearing may drop a count.
    ConnectionClosed(pCL);
    if (m_xLastNewLink == pCL)
        m_xLastNewLink.Clear();
    pCL->FinishCallback();
}

// Handshakes are answered here and never reach the user; data packets go to the data handler,
// which may take the stream. What it leaves is deleted.
void CommunicationManager::CallDataReceived(CommunicationLink* pCL)
{
    pCL->StartCallback();
    pCL->m_aLastAccess = DateTime();
    // Answering a handshake or running the user's handler may end the connection and drop other
    // references; the link is still needed below.
    CommunicationLinkRef xHold(pCL);
    if (pCL->m_pServiceData)
    {
        if (pCL->GetHeaderType() == CH_Handshake)
        {
            // Taken out of the link, so the handshake's stream is deleted at the end of this
            // block.
            std::unique_ptr<QvStream> pData(pCL->GetServiceData());
            // The code arrives high byte first and the data after it low byte first, hence the
            // switch in between. From 0106 0700 the code is 0x0106 and the name's size 7.
            pData->SetNumberFormatInt(NUMBERFORMAT_INT_BIGENDIAN);
            sal_uInt16 nType = 0;
            *pData >> nType;
            pData->SetNumberFormatInt(NUMBERFORMAT_INT_LITTLEENDIAN);
            switch (nType)
            {
            case CH_PingRequest:
                pCL->SendHandshake(CH_PingAnswer);
                break;
            case CH_ShutdownRequest:
                // Only confirms; the connection is not shut down at this point.
                pCL->SendHandshake(CH_ShutdownConfirm);
                break;
            case CH_ShutdownConfirm:
                // The answer to a request from this side: the peer agrees, so the connection can
                // be closed.
                pCL->ShutdownCommunication();
                break;
            case CH_ApplicationName:
            {
                rtl::OString aName;
                // The qualified call only stores the name. The virtual one would announce it back
                // to the peer, and two such ends would answer each other without end.
                if (pData->ReadByteString(aName))
                    pCL->CommunicationLink::SetApplication(aName);
                break;
            }
            // Unknown codes are dropped without a reply, and the connection stays open.
            default:
                break;
            }
        }
        else
        {
            // Received payload adds to the same total as sent payload; handshakes do not count.
            pCL->m_nTotalBytes += sal_uInt32(streamSize(*pCL->m_pServiceData));
            // The handler reads from the current position, so it has to find the stream at its
            // start.
            pCL->m_pServiceData->Seek(0);
            pCL->Report(CM_RECEIVE, "D :", "Daten Empfangen:");
            DataReceived(pCL);
        }
    }
    // Already null if the handler took the stream, and then this does nothing.
    pCL->m_pServiceData.reset();
    pCL->FinishCallback();
}
