// The single-link client against a test tool in another process (qa/commpeer.py), over TCP on
// the loopback interface: what crosses the wire, byte for byte, and what the user is told.

#include <automation/simplecm.hxx>

#include "commpeer.hxx"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// Sent on every new connection, before anything else. Length 0x10 is 1 + 2 + 2 + 2 for check byte,
// header and code 0106, plus 9 for the name: its size as 0700, low byte first, and the seven
// letters of "Unknown", which is announced when no application was set.
const char* const APP_NAME_UNKNOWN = "ffffffff000000100c0002000201060700556e6b6e6f776e";
const char* const DATA_HELLO = "ffffffff0000000cf300040001010168656c6c6f";
// The three handshakes without data differ only in the last byte, the low half of the code.
const char* const SHUTDOWN_REQUEST = "ffffffff00000007f6000200020104";
const char* const SHUTDOWN_CONFIRM = "ffffffff00000007f6000200020105";
const char* const PING_ANSWER = "ffffffff00000007f6000200020102";

struct Packet
{
    std::string data;
    sal_uInt16 protocol, headerType;
    // Lets whole vectors of packets be compared in one EXPECT_EQ.
    bool operator==(const Packet&) const = default;
};

// GoogleTest uses this to print packets that differ. Protocols appear in decimal, so 0x0101 shows
// as 257.
std::ostream& operator<<(std::ostream& s, const Packet& r)
{
    return s << "{" << toHex(r.data) << ", " << r.protocol << ", " << r.headerType << "}";
}

// The user's side of a manager: what each handler saw.
struct Recorder
{
    // The links carry the address of this object, so it must not be moved or copied while events
    // can arrive. It has to be set up before StartCommunication, which already reports the
    // opening.
    explicit Recorder(CommunicationManager& rManager)
    {
        rManager.SetConnectionOpenedHdl(Link(this, &Recorder::opened));
        rManager.SetConnectionClosedHdl(Link(this, &Recorder::closed));
        rManager.SetDataReceivedHdl(Link(this, &Recorder::data));
        rManager.SetInfoMsgHdl(Link(this, &Recorder::info));
    }
    // A Link calls a static function with the object it was made with as first argument and the
    // caller's argument as second.
    static long opened(void* pThis, void*)
    {
        ++static_cast<Recorder*>(pThis)->nOpened;
        return 0;
    }
    static long closed(void* pThis, void*)
    {
        ++static_cast<Recorder*>(pThis)->nClosed;
        return 0;
    }
    static long data(void* pThis, void* pCaller)
    {
        auto* pLink = static_cast<CommunicationLink*>(pCaller);
        // GetServiceData hands the stream over, so it has to be deleted here.
        std::unique_ptr<QvStream> pStream(pLink->GetServiceData());
        // Enough for the short packets of these tests; a longer payload would be cut at 4096
        // bytes.
        std::string aBytes(4096, '\0');
        aBytes.resize(pStream->Read(aBytes.data(), aBytes.size()));
        static_cast<Recorder*>(pThis)->aPackets.push_back(
            {aBytes, pLink->GetProtocol(), pLink->GetHeaderType()});
        return 0;
    }
    static long info(void* pThis, void* pCaller)
    {
        // The message is a temporary of the reporting link, so its text is copied before the
        // handler returns.
        auto* pInfo = static_cast<InfoString*>(pCaller);
        static_cast<Recorder*>(pThis)->aInfos.emplace_back(pInfo->GetInfoType(),
                                                           std::string(pInfo->GetMsg().getStr()));
        return 0;
    }

    int nOpened = 0, nClosed = 0;
    std::vector<Packet> aPackets;
    std::vector<std::pair<sal_uInt16, std::string>> aInfos;
};

// The host name of 127.0.0.1 as the resolver gives it.
std::string loopbackName()
{
    sockaddr_in aAddr{};
    aAddr.sin_family = AF_INET;
    aAddr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    char aHost[NI_MAXHOST] = {};
    // With flags 0 an address without a name comes back in numeric form; the fallback covers a
    // failing resolver. The name differs between machines, so the expected texts cannot hold it as
    // a constant.
    if (getnameinfo(reinterpret_cast<sockaddr*>(&aAddr), sizeof aAddr, aHost, sizeof aHost, nullptr,
                    0, 0) != 0)
        return "127.0.0.1";
    return aHost;
}

// Receives until the link reports its end, so it is meant for peers that close the connection
// themselves. A failing ASSERT leaves only this helper, not the calling test.
void pump(CommunicationManager& rManager)
{
    // This reference keeps the link valid for the loop even after the manager has dropped it.
    CommunicationLinkRef xLink = rManager.GetCommunicationLink(0);
    ASSERT_TRUE(xLink.Is());
    while (xLink->ReceiveDataStream())
        ;
}

} // namespace

TEST(SingleLink, ConnectsAnnouncesSendsAndStops)
{
    // The peer comes first because the manager needs the port it listens on.
    CommPeer aPeer({"server", "record"});
    SingleCommunicationManagerClientViaSocket aManager("127.0.0.1", aPeer.port());
    Recorder aRec(aManager);
    ASSERT_TRUE(aManager.StartCommunication());
    EXPECT_EQ(1, aRec.nOpened);
    EXPECT_EQ(1, aManager.GetCommunicationLinkCount());
    EXPECT_TRUE(aManager.IsCommunicationRunning());

    // Held past the end of the connection, so that the link can still be asked after the manager
    // has let go of it.
    CommunicationLinkRef xLink = aManager.GetCommunicationLink(0);
    ASSERT_TRUE(xLink.Is());
    EXPECT_EQ("127.0.0.1", std::string(xLink->GetCommunicationPartner(CM_DOTTED).getStr()));
    std::unique_ptr<QvStream> pData(xLink->GetBestCommunicationStream());
    pData->Write("hello", 5);
    // The stream is sent from its start whatever its position, so no rewind is needed after the
    // write.
    ASSERT_TRUE(xLink->TransferDataStream(pData.get(), 0x0101));
    // Only the payload of data packets counts: neither the 15 bytes of framing around "hello" nor
    // the application name is included.
    EXPECT_EQ(5u, xLink->GetTotalBytes());

    // The peer confirms the shutdown request, which ends the connection.
    EXPECT_TRUE(aManager.StopCommunication());
    EXPECT_EQ(1, aRec.nClosed);
    EXPECT_EQ(0, aManager.GetCommunicationLinkCount());
    EXPECT_FALSE(aManager.IsCommunicationRunning());
    EXPECT_TRUE(xLink->IsCommunicationError());
    // The order matters: name on opening, then the data, then the request from StopCommunication.
    // The peer can only be waited for once the connection is down.
    EXPECT_EQ((std::vector<std::string>{APP_NAME_UNKNOWN, DATA_HELLO, SHUTDOWN_REQUEST}),
              aPeer.finish());
}

TEST(SingleLink, InfoMessagesFollowTheInfoType)
{
    const std::string aHost = loopbackName();
    // The value combines a text level with category bits. 7, 6 and 5 select verbose, short and
    // empty text for openings; 4 has the category but level 0, and 0xFB has a level but lacks the
    // bit 0x04, so both report nothing.
    const struct
    {
        sal_uInt16 infoType;
        std::vector<std::pair<sal_uInt16, std::string>> expected; // of category CM_OPEN
    } aCases[] = {
        {0x0007, {{CM_OPEN, "Verbindung aufgebaut: " + aHost}}},
        {0x0006, {{CM_OPEN, "C+:" + aHost}}},
        {0x0005, {{CM_OPEN, ""}}},
        {0x0004, {}},
        {0x00FB, {}},
    };
    for (const auto& c : aCases)
    {
        CommPeer aPeer({"server", "record"});
        SingleCommunicationManagerClientViaSocket aManager("127.0.0.1", aPeer.port());
        // Must precede StartCommunication, because the opening is reported during that call.
        aManager.SetInfoType(c.infoType);
        Recorder aRec(aManager);
        ASSERT_TRUE(aManager.StartCommunication());
        std::vector<std::pair<sal_uInt16, std::string>> aOpen;
        for (const auto& r : aRec.aInfos)
            if (r.first == CM_OPEN)
                aOpen.push_back(r);
        EXPECT_EQ(c.expected, aOpen) << std::hex << c.infoType;
        aManager.StopCommunication();
        aPeer.finish();
    }
}

TEST(SingleLink, AnswersHandshakesAndDeliversData)
{
    CommPeer aPeer({"server", "script"});
    SingleCommunicationManagerClientViaSocket aManager("127.0.0.1", aPeer.port());
    // Set before the start, so that the announcement on opening already carries this name.
    aManager.SetApplication("QuorTest");
    Recorder aRec(aManager);
    ASSERT_TRUE(aManager.StartCommunication());
    CommunicationLinkRef xLink = aManager.GetCommunicationLink(0);
    pump(aManager);
    // Handshakes never reach the data handler; an unframed packet is protocol 1, header 0.
    EXPECT_EQ((std::vector<Packet>{{"abc", 0x0101, CH_Data},
                                   {"xyz", 0x0202, CH_Data},
                                   {"unf", 1, CH_Unframed},
                                   {"", 0x0101, CH_Data}}),
              aRec.aPackets);
    // The name the peer announced replaces "QuorTest" on the link; the manager's own setting is
    // not what is read here.
    EXPECT_EQ("second", std::string(xLink->GetApplication().getStr()));
    EXPECT_EQ(1, aRec.nClosed);
    // The peer's own name announcement gets no reply; only the ping and the shutdown request do.
    EXPECT_EQ((std::vector<std::string>{
                  "ffffffff000000110f000200020106080051756f7254657374", // "QuorTest"
                  PING_ANSWER, SHUTDOWN_CONFIRM}),
              aPeer.finish());
}

TEST(SingleLink, TenPacketsArriveInOrder)
{
    CommPeer aPeer({"server", "burst"});
    SingleCommunicationManagerClientViaSocket aManager("127.0.0.1", aPeer.port());
    Recorder aRec(aManager);
    ASSERT_TRUE(aManager.StartCommunication());
    CommunicationLinkRef xLink = aManager.GetCommunicationLink(0);
    // One call handles one packet. Reading exactly ten leaves the link open, so that
    // StopCommunication below still has a connection to end.
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(xLink->ReceiveDataStream()) << i;
    // An ASSERT, since the loop below indexes ten elements.
    ASSERT_EQ(10u, aRec.aPackets.size());
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ("packet " + std::to_string(i), aRec.aPackets[std::size_t(i)].data);
    EXPECT_TRUE(aManager.StopCommunication());
    aPeer.finish();
}

TEST(SingleLink, BadPacketsEndTheConnection)
{
    for (const char* pScenario : {"badcheck", "halfpacket"})
    {
        CommPeer aPeer({"server", pScenario});
        SingleCommunicationManagerClientViaSocket aManager("127.0.0.1", aPeer.port());
        Recorder aRec(aManager);
        ASSERT_TRUE(aManager.StartCommunication()) << pScenario;
        CommunicationLinkRef xLink = aManager.GetCommunicationLink(0);
        EXPECT_FALSE(xLink->ReceiveDataStream()) << pScenario;
        EXPECT_TRUE(aRec.aPackets.empty()) << pScenario;
        EXPECT_EQ(1, aRec.nClosed) << pScenario;
        EXPECT_FALSE(aManager.IsCommunicationRunning()) << pScenario;
        EXPECT_EQ(0, aManager.GetCommunicationLinkCount()) << pScenario;
        // After a bad packet the link closes without a shutdown request, so the name is all the
        // peer received.
        EXPECT_EQ(std::vector<std::string>{APP_NAME_UNKNOWN}, aPeer.finish()) << pScenario;
    }
}

TEST(SingleLink, NothingListeningFailsAndCreatesNoLink)
{
    // A port that was free a moment ago.
    osl::Socket aProbe(osl_Socket_FamilyInet);
    // Port 0 lets the system choose a free one. It has to be read before the socket is closed, and
    // as the socket never listens, a connection to it is refused.
    ASSERT_TRUE(aProbe.bind(osl::SocketAddr::numeric(u"127.0.0.1", 0)));
    const sal_Int32 nPort = aProbe.getLocalAddr().getPort();
    aProbe.close();
    SingleCommunicationManagerClientViaSocket aManager("127.0.0.1", sal_uInt32(nPort));
    Recorder aRec(aManager);
    EXPECT_FALSE(aManager.StartCommunication());
    EXPECT_EQ(0, aRec.nOpened);
    EXPECT_EQ(0, aManager.GetCommunicationLinkCount());
}

TEST(SingleLink, BaseManagerDoesNotStartByHostAndPort)
{
    struct Bare : SingleCommunicationManager
    {
        // This override hides the inherited overloads of the same name; the using-declaration
        // makes the one with host and port callable again.
        bool StartCommunication() override { return false; }
        using SingleCommunicationManager::StartCommunication;
    } aBare;
    EXPECT_FALSE(aBare.StartCommunication(rtl::OString("127.0.0.1"), 1u));
}
