// The multi-link server and client against test tools in other processes (qa/commpeer.py):
// receive threads hand packets to the main loop, which this test turns.

#include <automation/multicomm.hxx>

#include "commpeer.hxx"

#include <guikit/svapp.hxx>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

// Runs link managers in this process against helper processes and checks both ends of an exchange.
// Callbacks arriving here are gathered per link in a Journal, while the helper's finish() gives
// the packets to compare with the hex strings below. The exchange tests start both sides, then
// turn the main loop through runUntil until the journal shows enough events, and only then assert.
// The last test needs neither sockets nor main loop and exercises the sorted link list alone.
const char* const APP_NAME_UNKNOWN = "ffffffff000000100c0002000201060700556e6b6e6f776e";
const char* const SHUTDOWN_REQUEST = "ffffffff00000007f6000200020104";
const char* const SHUTDOWN_CONFIRM = "ffffffff00000007f6000200020105";
const char* const PING_ANSWER = "ffffffff00000007f6000200020102";

// Turns the main loop until the condition holds; the events come from other threads, so the
// wait is bounded generously rather than by a count of turns.
::testing::AssertionResult runUntil(const std::function<bool()>& rDone)
{
    // A steady clock keeps the limit true even if the system time is changed during the wait.
    const auto aEnd = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!rDone())
    {
        // The condition is tested first, so one that already holds succeeds without a turn of the
        // loop, and one met by the last turn still wins over an expired limit.
        if (std::chrono::steady_clock::now() > aEnd)
            return ::testing::AssertionFailure() << "the main loop waited a minute in vain";
        // A turn that returns false gives the processor to the receive threads, so that polling
        // does not hold up the events it waits for.
        if (!Application::Yield())
            std::this_thread::yield();
    }
    return ::testing::AssertionSuccess();
}

// A port nobody listens on at the moment.
sal_uInt32 freePort()
{
    // Binding to port 0 lets the system choose an unused port. The number has to be read before
    // the close, which then frees the port for the caller's server. A result of 0 means that the
    // probe could not be set up.
    osl::Socket aProbe(osl_Socket_FamilyInet);
    if (!aProbe.setOption(osl_Socket_OptionReuseAddr, 1) ||
        !aProbe.bind(osl::SocketAddr::numeric(u"127.0.0.1", 0)))
        return 0;
    const sal_Int32 nPort = aProbe.getLocalAddr().getPort();
    aProbe.close();
    return sal_uInt32(nPort);
}

// Every callback in order, as "open", "data:<payload>", "closed", per link.
struct Journal
{
    Journal() = default;
    explicit Journal(CommunicationManager& rManager) { attach(rManager); }
    // The manager keeps the address of this journal in its three handlers, so the journal must
    // stay where it is and live for as long as the manager can still report an event.
    void attach(CommunicationManager& rManager)
    {
        rManager.SetConnectionOpenedHdl(Link(this, &Journal::opened));
        rManager.SetConnectionClosedHdl(Link(this, &Journal::closed));
        rManager.SetDataReceivedHdl(Link(this, &Journal::data));
    }
    // The link's address serves only as a map key here and in closed(); neither handler looks into
    // the link itself.
    static long opened(void* pThis, void* pLink)
    {
        auto* p = static_cast<Journal*>(pThis);
        p->aEvents[pLink].push_back("open");
        ++p->nOpened;
        return 0;
    }
    static long closed(void* pThis, void* pLink)
    {
        auto* p = static_cast<Journal*>(pThis);
        p->aEvents[pLink].push_back("closed");
        ++p->nClosed;
        return 0;
    }
    static long data(void* pThis, void* pCaller)
    {
        auto* pLink = static_cast<CommunicationLink*>(pCaller);
        // The stream from GetServiceData belongs to this handler, and the unique_ptr deletes it
        // after reading.
        std::unique_ptr<QvStream> pStream(pLink->GetServiceData());
        std::string aBytes(4096, '\0');
        // The buffer is cut to the count that Read returns, so "hello" is recorded as five bytes
        // without padding. A payload over 4096 bytes would be recorded only up to that length.
        aBytes.resize(pStream->Read(aBytes.data(), aBytes.size()));
        static_cast<Journal*>(pThis)->aEvents[pCaller].push_back("data:" + aBytes);
        return 0;
    }
    // Ordered by link address, not by time of opening, so a test with several links cannot tell
    // from the position which tool an entry belongs to.
    std::map<void*, std::vector<std::string>> aEvents;
    int nOpened = 0, nClosed = 0;
};

// Resets the application before each test of this fixture, so that main loop state from an earlier
// test does not leak into the next.
class MultiLink : public ::testing::Test
{
protected:
    void SetUp() override { Application::ImplResetForTest(); }
};

} // namespace

// "closed" is the last event of a link, so two closes mean that both journals are complete. Ping
// and shutdown request never show up as data: the link answers them itself, which only the tools'
// own lists reveal.
TEST_F(MultiLink, ServerServesTwoToolsAtOnce)
{
    const sal_uInt32 nPort = freePort();
    CommunicationManagerServerViaSocket aServer(nPort, 5);
    Journal aJournal(aServer);
    ASSERT_TRUE(aServer.StartCommunication());
    CommPeer aFirst({"client", "hello", std::to_string(nPort)});
    CommPeer aSecond({"client", "hello", std::to_string(nPort)});
    // Each tool says hello, pings and asks to shut down; the confirmation lets it close.
    ASSERT_TRUE(runUntil([&] { return aJournal.nClosed == 2; }));
    EXPECT_EQ(2, aJournal.nOpened);
    ASSERT_EQ(2u, aJournal.aEvents.size());
    for (const auto& [pLink, aEvents] : aJournal.aEvents)
        EXPECT_EQ((std::vector<std::string>{"open", "data:hello", "closed"}), aEvents);
    EXPECT_EQ(0, aServer.GetCommunicationLinkCount());
    // The server counts as not running once its last link is gone, although StopCommunication was
    // never called.
    EXPECT_FALSE(aServer.IsCommunicationRunning());
    for (CommPeer* pPeer : {&aFirst, &aSecond})
        EXPECT_EQ((std::vector<std::string>{APP_NAME_UNKNOWN, PING_ANSWER, SHUTDOWN_CONFIRM}),
                  pPeer->finish());
}

TEST_F(MultiLink, StoppingTheServerAsksTheToolToShutDown)
{
    const sal_uInt32 nPort = freePort();
    CommunicationManagerServerViaSocket aServer(nPort, 5);
    Journal aJournal(aServer);
    ASSERT_TRUE(aServer.StartCommunication());
    CommPeer aTool({"client", "waitshutdown", std::to_string(nPort)});
    // The link must be open before the stop, or there would be no tool to send the shutdown
    // request to.
    ASSERT_TRUE(runUntil([&] { return aJournal.nOpened == 1; }));
    EXPECT_EQ(1, aServer.GetCommunicationLinkCount());
    EXPECT_TRUE(aServer.StopCommunication());
    // A true result from StopCommunication is not taken as proof of the close; the loop is turned
    // until the journal has it.
    ASSERT_TRUE(runUntil([&] { return aJournal.nClosed == 1; }));
    EXPECT_EQ(0, aServer.GetCommunicationLinkCount());
    EXPECT_EQ((std::vector<std::string>{APP_NAME_UNKNOWN, SHUTDOWN_REQUEST}), aTool.finish());
}

TEST_F(MultiLink, DestroyingTheServerWaitsForItsLinksToClose)
{
    const sal_uInt32 nPort = freePort();
    CommPeer* pTools[2] = {};
    // The tools are owned outside the server's scope, so finish() can still collect their packets
    // after the server is destroyed.
    std::unique_ptr<CommPeer> aTools[2];
    // Outlives the server: its destruction still reports the closes.
    Journal aJournal;
    {
        CommunicationManagerServerViaSocket aServer(nPort, 5);
        aJournal.attach(aServer);
        ASSERT_TRUE(aServer.StartCommunication());
        for (int i = 0; i < 2; ++i)
        {
            aTools[i] = std::make_unique<CommPeer>(
                std::vector<std::string>{"client", "waitshutdown", std::to_string(nPort)});
            pTools[i] = aTools[i].get();
        }
        ASSERT_TRUE(runUntil([&] { return aJournal.nOpened == 2; }));
    }
    // Both tools were asked to shut down and confirmed before the server was gone.
    EXPECT_EQ(2, aJournal.nClosed);
    for (CommPeer* pTool : pTools)
        EXPECT_EQ((std::vector<std::string>{APP_NAME_UNKNOWN, SHUTDOWN_REQUEST}), pTool->finish());
}

TEST_F(MultiLink, ClientDeliversTenPacketsInOrderAndNamesItself)
{
    CommPeer aTool({"server", "burst"});
    CommunicationManagerClientViaSocket aClient("127.0.0.1", aTool.port());
    // rfind with start position 0 can match only at the very beginning, so a result of 0 means the
    // name starts with this prefix.
    EXPECT_EQ(0, std::string(aClient.GetApplication().getStr()).rfind("Something inside ", 0));
    Journal aJournal(aClient);
    ASSERT_TRUE(aClient.StartCommunication());
    EXPECT_EQ(1, aClient.GetCommunicationLinkCount());
    // Eleven events are the "open" and ten packets. The condition is evaluated before the first
    // turn of the loop, so the link's entry must already be in the map when StartCommunication
    // returns.
    ASSERT_TRUE(runUntil([&] { return aJournal.aEvents.begin()->second.size() == 11; }));
    std::vector<std::string> aExpected{"open"};
    for (int i = 0; i < 10; ++i)
        aExpected.push_back("data:packet " + std::to_string(i));
    EXPECT_EQ(aExpected, aJournal.aEvents.begin()->second);
    EXPECT_TRUE(aClient.StopCommunication());
    ASSERT_TRUE(runUntil([&] { return aJournal.nClosed == 1; }));
    const std::vector<std::string> aSeen = aTool.finish();
    ASSERT_EQ(2u, aSeen.size());
    // The application name: "Something inside " and the program's file name.
    EXPECT_EQ(0u, aSeen[0].find("ffffffff"));
    // The tool lists packets as hex, so the name is converted before the search. It ends in the
    // file name of this test program, so renaming the program means changing this text.
    EXPECT_NE(std::string::npos, aSeen[0].find(toHex("Something inside testcommmulti_test")));
    EXPECT_EQ(SHUTDOWN_REQUEST, aSeen[1]);
}

TEST_F(MultiLink, ServerStartsOnPortZeroAndRefusesAPortInUse)
{
    CommunicationManagerServerViaSocket aIdle(0, 5);
    EXPECT_TRUE(aIdle.StartCommunication());
    EXPECT_EQ(0, aIdle.GetCommunicationLinkCount());

    // The occupier stays bound and listening to the end of the test, so the second server finds
    // its port taken and has to report that from StartCommunication.
    osl::Socket aOccupier(osl_Socket_FamilyInet);
    ASSERT_TRUE(aOccupier.bind(osl::SocketAddr::numeric(u"127.0.0.1", 0)));
    ASSERT_TRUE(aOccupier.listen());
    CommunicationManagerServerViaSocket aBusy(sal_uInt32(aOccupier.getLocalAddr().getPort()), 5);
    EXPECT_FALSE(aBusy.StartCommunication());
}

TEST_F(MultiLink, ClientWithoutServerAddsNoLink)
{
    // freePort has closed its probe, so nothing answers on that port and the connection attempt
    // fails.
    CommunicationManagerClientViaSocket aClient("127.0.0.1", freePort());
    EXPECT_FALSE(aClient.StartCommunication());
    EXPECT_EQ(0, aClient.GetCommunicationLinkCount());
}

// The pointers are made-up addresses with no object behind them, so the list may compare them but
// never follow them. Inserted as 0x3000, 0x1000, 0x2000, they must come out as b, c, a.
TEST(CommunicationLinkList, KeepsLinksSortedWithoutDuplicates)
{
    CommunicationLinkList aList;
    auto* a = reinterpret_cast<CommunicationLink*>(0x3000);
    auto* b = reinterpret_cast<CommunicationLink*>(0x1000);
    auto* c = reinterpret_cast<CommunicationLink*>(0x2000);
    EXPECT_TRUE(aList.Insert(a));
    EXPECT_TRUE(aList.Insert(b));
    EXPECT_TRUE(aList.Insert(c));
    EXPECT_FALSE(aList.Insert(b));
    ASSERT_EQ(3, aList.Count());
    EXPECT_EQ(b, aList.GetObject(0));
    EXPECT_EQ(c, aList.GetObject(1));
    EXPECT_EQ(a, aList.GetObject(2));
    // Starts at a value no entry can have, so the 1 found below must have been written by
    // Seek_Entry.
    sal_uInt16 nPos = 99;
    EXPECT_TRUE(aList.Seek_Entry(c, &nPos));
    EXPECT_EQ(1, nPos);
    // A missing entry yields its insertion position: 0x2800 lies between 0x2000 at index 1 and
    // 0x3000 at index 2, hence 2.
    EXPECT_FALSE(aList.Seek_Entry(reinterpret_cast<CommunicationLink*>(0x2800), &nPos));
    EXPECT_EQ(2, nPos);
    aList.Remove(c);
    EXPECT_EQ(2, aList.Count());
    // The cast picks the overload that takes a position, as a plain 0 could also be read as a null
    // pointer. Asking for five when two are left removes just those two.
    aList.Remove(sal_uInt16(0), 5);
    EXPECT_EQ(0, aList.Count());
}
