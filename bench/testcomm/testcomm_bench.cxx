// Round trips per second between two processes on loopback: the single-link client sending
// and receiving 64-byte packets through its link against a peer that echoes them with a packet
// handler, and the same number of 64-byte messages echoed over plain sockets. Median of five.
#include <benchtiming.hxx>

#include <automation/simplecm.hxx>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
using benchtiming::median;

constexpr int ROUND_TRIPS = 20000;
constexpr sal_uInt32 MESSAGE = 64;

struct Listener
{
    osl::Socket aSocket{osl_Socket_FamilyInet};
    sal_uInt32 nPort = 0;
    Listener()
    {
        if (!aSocket.setOption(osl_Socket_OptionReuseAddr, 1) ||
            !aSocket.bind(osl::SocketAddr::numeric(u"127.0.0.1", 0)) || !aSocket.listen())
            std::abort();
        nPort = sal_uInt32(aSocket.getLocalAddr().getPort());
    }
};

// The child: accepts one connection and echoes until it ends.
void echoChild(Listener& rListener, bool bPackets)
{
    osl::Socket aConnection;
    if (rListener.aSocket.accept(aConnection) != osl_Socket_Ok)
        std::_Exit(1);
    if (!aConnection.setOption(osl_Socket_OptionTcpNoDelay, 1))
        std::_Exit(1);
    if (bPackets)
    {
        TCPIO aIO(&aConnection);
        PacketHandler aHandler(&aIO, &aIO, false);
        void* p = nullptr;
        sal_uInt32 n = 0;
        while (aHandler.ReceiveData(p, n))
        {
            if (aHandler.GetReceiveHeaderType() == CH_Data)
                aHandler.TransferData(p, n, aHandler.GetReceiveProtocol());
            std::free(p);
        }
    }
    else
    {
        char a[MESSAGE];
        while (aConnection.read(a, MESSAGE) == sal_Int32(MESSAGE))
            aConnection.write(a, MESSAGE);
    }
    std::_Exit(0);
}

template <class F> double timed(bool bPackets, F&& rClient)
{
    Listener aListener;
    const pid_t nPid = ::fork();
    if (nPid == 0)
        echoChild(aListener, bPackets);
    // The listener stays open here until the child is done: closing a socket shuts it down,
    // which would also end the child's copy.
    const auto t0 = std::chrono::steady_clock::now();
    rClient(aListener.nPort);
    const double fSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ::waitpid(nPid, nullptr, 0);
    return ROUND_TRIPS / fSeconds;
}

void plainClient(sal_uInt32 nPort)
{
    osl::Socket aSocket(osl_Socket_FamilyInet);
    if (!aSocket.setOption(osl_Socket_OptionTcpNoDelay, 1))
        std::abort();
    if (aSocket.connect(osl::SocketAddr::numeric(u"127.0.0.1", sal_Int32(nPort))) != osl_Socket_Ok)
        std::abort();
    char a[MESSAGE] = {};
    for (int i = 0; i < ROUND_TRIPS; ++i)
        if (aSocket.write(a, MESSAGE) != sal_Int32(MESSAGE) ||
            aSocket.read(a, MESSAGE) != sal_Int32(MESSAGE))
            std::abort();
    aSocket.shutdown();
}

long ignoreData(void*, void* pLink)
{
    delete static_cast<CommunicationLink*>(pLink)->GetServiceData();
    return 0;
}

void linkClient(sal_uInt32 nPort)
{
    SingleCommunicationManagerClientViaSocket aManager("127.0.0.1", nPort);
    aManager.SetDataReceivedHdl(Link(nullptr, &ignoreData));
    if (!aManager.StartCommunication())
        std::abort();
    CommunicationLinkRef xLink = aManager.GetCommunicationLink(0);
    std::unique_ptr<QvStream> pData(xLink->GetBestCommunicationStream());
    const char a[MESSAGE] = {};
    pData->Write(a, MESSAGE);
    for (int i = 0; i < ROUND_TRIPS; ++i)
        if (!xLink->TransferDataStream(pData.get(), 0x0101) || !xLink->ReceiveDataStream())
            std::abort();
    xLink->InvalidateManager(); // the echo does not confirm shutdowns: just close
}

} // namespace

int main()
{
    std::vector<double> aPlain, aLinks;
    for (int i = 0; i < 5; ++i)
    {
        aPlain.push_back(timed(false, plainClient));
        aLinks.push_back(timed(true, linkClient));
    }
    const double fPlain = median(aPlain), fLinks = median(aLinks);
    std::printf("%-28s %14s\n", "case", "round trips/s");
    std::printf("%-28s %14.0f\n", "plain socket ping-pong", fPlain);
    std::printf("%-28s %14.0f\n", "test-tool link packets", fLinks);
    std::printf("ratio link / plain: %.2f\n", fLinks / fPlain);
    return 0;
}
