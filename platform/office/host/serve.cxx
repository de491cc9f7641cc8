// Runs quoroffice --accept: starts the acceptor, reports where it listens, and serves until a
// termination signal.
#include "serve.hxx"

#include <office/connectionacceptor.hxx>

#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <osl/log.hxx>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>

#include <csignal>
#include <dlfcn.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace office
{
namespace
{

sigset_t terminationSignals()
{
    sigset_t aSet;
    sigemptyset(&aSet);
    sigaddset(&aSet, SIGTERM);
    sigaddset(&aSet, SIGINT);
    sigaddset(&aSet, SIGHUP);
    return aSet;
}

std::string utf8(const OUString& rText)
{
    return std::string(rText.toUtf8().getStr());
}

// What the connection acceptor tells the host once it listens (or cannot); the eventfd wakes
// the waiting main thread.
struct ListeningReport
{
    std::mutex mutex;
    bool bTold = false;
    OUString aListening;
    OUString aError;
    int nWake = -1;
};

// A reader of the file sees the whole line or no file.
bool writeAddressFile(const std::string& rPath, const std::string& rLine)
{
    const std::string aTemporary = rPath + ".tmp";
    {
        std::ofstream aOut(aTemporary, std::ios::binary | std::ios::trunc);
        aOut << rLine << '\n';
        if (!aOut.flush())
            return false;
    }
    return std::rename(aTemporary.c_str(), rPath.c_str()) == 0;
}

// The protocol part of an accept string: after the first ";", up to the next.
OUString protocolOf(const OUString& rAcceptString)
{
    sal_Int32 nFirst = rAcceptString.indexOf(';');
    if (nFirst < 0)
        return {};
    sal_Int32 nSecond = rAcceptString.indexOf(';', nFirst + 1);
    return rAcceptString.copy(nFirst + 1,
                              (nSecond < 0 ? rAcceptString.getLength() : nSecond) - nFirst - 1);
}

// Owns the descriptors of one serving run.
struct Descriptors
{
    int nSignals = -1;
    int nWake = -1;
    ~Descriptors()
    {
        if (nSignals >= 0)
            ::close(nSignals);
        if (nWake >= 0)
            ::close(nWake);
    }
};

// What ended a wait.
enum class Woken
{
    Signal,
    Listening,
    Stop
};

// Waits for a termination signal, for the acceptor's report (nWake) or for the stop descriptor
// of the windows beside (nStop); a descriptor below 0 is not waited for.
Woken waitForSignalOr(int nSignals, int nWake, int nStop = -1)
{
    for (;;)
    {
        pollfd aFds[3] = {{nSignals, POLLIN, 0}, {nWake, POLLIN, 0}, {nStop, POLLIN, 0}};
        int n = ::poll(aFds, 3, -1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 || (aFds[0].revents & POLLIN))
            return Woken::Signal;
        if (nStop >= 0 && (aFds[2].revents & (POLLIN | POLLHUP)))
            return Woken::Stop;
        if (nWake >= 0 && (aFds[1].revents & POLLIN))
            return Woken::Listening;
    }
}

// A bridge thread may still be finishing a call. The vrp library ends its bridges among the
// exit handlers too, but by then the statics of libraries first used after its hook are gone
// (a listener's class data, say): end them here, while everything still lives.
void endRemoteBridges()
{
    void* pModule = ::dlopen("libvrpenv.so", RTLD_NOW | RTLD_NOLOAD);
    if (!pModule)
        return;
    if (auto* pEnd = reinterpret_cast<void (*)()>(::dlsym(pModule, "vrpenv_endBridges")))
        pEnd();
    ::dlclose(pModule);
}

// The office acceptor, listening on the accept string; null (with the reason on stderr) when it
// is not registered or refuses the string.
orv::Reference<lang::XInitialization>
startAcceptor(const orv::Reference<lang::XMultiServiceFactory>& xSMgr,
              const std::string& rAcceptString)
{
    orv::Reference<lang::XInitialization> xAcceptor;
    try
    {
        xAcceptor.set(xSMgr->createInstance(u"com.tav.quor.office.Acceptor"), orv::QUERY);
        if (!xAcceptor.is())
            osl::log(osl::LogLevel::Error, "quoroffice",
                     "cannot serve: the office acceptor "
                     "(com.tav.quor.office.Acceptor) is not registered");
        else
            xAcceptor->initialize(
                {orv::makeAny(OUString::fromUtf8(rAcceptString)), orv::makeAny(true)});
    }
    catch (const orv::Exception& e)
    {
        osl::log(osl::LogLevel::Error, "quoroffice", "cannot serve on \"%s\": %s",
                 rAcceptString.c_str(), utf8(e.Message).c_str());
        xAcceptor.clear();
    }
    return xAcceptor;
}

// Once the acceptor has told where it listens: writes the address file, prints the "accepting"
// line and waits for a termination signal. The exit status: 1 when the acceptor could not
// listen or the file could not be written.
int announceAndServe(ListeningReport& rReport, int nSignals, const OUString& rAcceptString,
                     const std::string& rAddressFile, const ServeAlongside* pAlongside)
{
    std::unique_lock<std::mutex> aGuard(rReport.mutex);
    const OUString aListening = rReport.aListening, aError = rReport.aError;
    aGuard.unlock();
    if (aListening.isEmpty())
    {
        osl::log(osl::LogLevel::Error, "quoroffice", "cannot accept: %s", utf8(aError).c_str());
        return 1;
    }
    // The file first: whoever reads the line may look for the file at once.
    const std::string aLine =
        "accepting " + utf8(aListening) + ";" + utf8(protocolOf(rAcceptString)) + ";";
    if (!rAddressFile.empty() && !writeAddressFile(rAddressFile, aLine))
    {
        osl::log(osl::LogLevel::Error, "quoroffice", "cannot write %s", rAddressFile.c_str());
        return 1;
    }
    std::printf("%s\n", aLine.c_str());
    std::fflush(stdout);
    if (waitForSignalOr(nSignals, -1, pAlongside ? pAlongside->nStop : -1) == Woken::Signal &&
        pAlongside && pAlongside->aOnSignal)
        pAlongside->aOnSignal();
    return 0;
}

} // namespace

void blockTerminationSignals()
{
    sigset_t aSet = terminationSignals();
    pthread_sigmask(SIG_BLOCK, &aSet, nullptr);
}

bool waitForTermination(int nStop)
{
    Descriptors aFds;
    sigset_t aSignals = terminationSignals();
    aFds.nSignals = ::signalfd(-1, &aSignals, SFD_CLOEXEC);
    if (aFds.nSignals < 0)
    {
        // This thread takes them as they come: the office ends without saving.
        osl::log(osl::LogLevel::Error, "quoroffice", "no descriptor for the termination signals");
        pthread_sigmask(SIG_UNBLOCK, &aSignals, nullptr);
        waitForSignalOr(-1, -1, nStop);
        return false;
    }
    return waitForSignalOr(aFds.nSignals, -1, nStop) == Woken::Signal;
}

int serveOffice(const orv::Reference<orv::XComponentContext>& rContext,
                const std::string& rAcceptString, const std::string& rAddressFile,
                const ServeAlongside* pAlongside)
{
    orv::Reference<lang::XMultiServiceFactory> xSMgr(rContext->getServiceManager(), orv::QUERY);
    Descriptors aFds;
    sigset_t aSignals = terminationSignals();
    aFds.nSignals = ::signalfd(-1, &aSignals, SFD_CLOEXEC);
    aFds.nWake = ::eventfd(0, EFD_CLOEXEC);
    if (!xSMgr.is() || aFds.nSignals < 0 || aFds.nWake < 0)
    {
        osl::log(osl::LogLevel::Error, "quoroffice",
                 "cannot serve: no service manager or no descriptors");
        return 1;
    }
    // The office acceptor serves only with a bridge factory; without one it would never listen.
    if (!xSMgr->createInstance(u"com.tav.quor.bridge.BridgeFactory").is())
    {
        osl::log(osl::LogLevel::Error, "quoroffice",
                 "cannot serve: no bridge factory "
                 "(com.tav.quor.bridge.BridgeFactory) is registered");
        return 1;
    }

    auto pReport = std::make_shared<ListeningReport>();
    pReport->nWake = aFds.nWake;
    setAcceptorObserver(
        [pReport](const OUString& rListening, const OUString& rError)
        {
            std::lock_guard<std::mutex> aGuard(pReport->mutex);
            if (pReport->bTold)
                return;
            pReport->bTold = true;
            pReport->aListening = rListening;
            pReport->aError = rError;
            std::uint64_t nOne = 1;
            [[maybe_unused]] ssize_t n = ::write(pReport->nWake, &nOne, sizeof nOne);
        });

    int nStatus = 0;
    orv::Reference<lang::XInitialization> xAcceptor = startAcceptor(xSMgr, rAcceptString);
    if (!xAcceptor.is())
        nStatus = 1;
    else
        switch (waitForSignalOr(aFds.nSignals, aFds.nWake, pAlongside ? pAlongside->nStop : -1))
        {
        case Woken::Listening:
            nStatus = announceAndServe(*pReport, aFds.nSignals, OUString::fromUtf8(rAcceptString),
                                       rAddressFile, pAlongside);
            break;
        case Woken::Signal:
            if (pAlongside && pAlongside->aOnSignal)
                pAlongside->aOnSignal();
            break;
        case Woken::Stop:
            break;
        }

    // Ending the acceptor stops accepting, ends its worker and disposes its bridges.
    xAcceptor.clear();
    endRemoteBridges();
    setAcceptorObserver({});
    if (!rAddressFile.empty())
        std::remove(rAddressFile.c_str());
    return nStatus;
}
} // namespace office
