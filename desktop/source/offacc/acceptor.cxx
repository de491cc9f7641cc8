// The office acceptor's worker: accepts connections with a growing back-off on failures, bounds the
// connections it serves, and puts a remote bridge on each.
#include "acceptor.hxx"

#include <cppo/exception.hxx>
#include <office/componentlibrary.hxx>
#include <osl/log.hxx>

#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/orv/XNamingService.hxx>
#include <cppo/factory.hxx>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
using rtl::OUString;

namespace desktop
{
namespace
{

constexpr char IMPLEMENTATION_NAME[] = "com.tav.quor.office.comp.Acceptor";
constexpr char16_t SERVICE_NAME[] = u"com.tav.quor.office.Acceptor";

// A failing accept or bridge is tried again after 10 ms, then after twice as long each time,
// but never after more than 2 s.
constexpr sal_uInt32 FIRST_RETRY_MS = 10;
constexpr sal_uInt32 LAST_RETRY_MS = 2000;

// The connections an acceptor serves at once. Each costs the bridge a thread at least, so a
// peer that opens connection after connection would otherwise take the office's threads and
// memory. At the bound the connection idle longest is ended to make room, one still in its
// greeting before any that came past it: refusing the new one instead let connections that
// send nothing lock every other client out.
constexpr std::size_t MAX_CONNECTIONS = 256;

// The time a peer has from the accept until its greeting and first request have arrived, unless
// QUOR_ACCEPT_HANDSHAKE_MS says otherwise; a silent connection holds a place no longer.
constexpr std::chrono::milliseconds HANDSHAKE_DEADLINE(5000);

std::chrono::milliseconds handshakeDeadline()
{
    const char* pValue = std::getenv("QUOR_ACCEPT_HANDSHAKE_MS");
    if (!pValue)
        return HANDSHAKE_DEADLINE;
    char* pEnd = nullptr;
    const long long n = std::strtoll(pValue, &pEnd, 10);
    if (pEnd == pValue || *pEnd != '\0' || n <= 0)
        return HANDSHAKE_DEADLINE;
    return std::chrono::milliseconds(n);
}

// Which of two connections to end first for room: one still in its greeting before one past
// it, then the one whose bytes moved longest ago.
bool idleLonger(const WatchedConnection& a, const WatchedConnection& b)
{
    if (a.established() != b.established())
        return !a.established();
    return a.lastTraffic() < b.lastTraffic();
}

orv::Reference<orv::XInterface> defaultContextOf(const orv::Reference<orv::XInterface>& rSMgr)
{
    orv::Reference<beans::XPropertySet> xProperties(rSMgr, orv::QUERY);
    orv::Reference<orv::XInterface> xContext;
    if (xProperties.is())
        xProperties->getPropertyValue(u"DefaultContext") >>= xContext;
    return xContext;
}

OUString acceptorImplementationName()
{
    return OUString::createFromAscii(IMPLEMENTATION_NAME);
}

orv::Sequence<OUString> acceptorServiceNames()
{
    return orv::Sequence<OUString>{OUString(SERVICE_NAME)};
}

orv::Reference<orv::XInterface>
createAcceptor(const orv::Reference<lang::XMultiServiceFactory>& rFactory)
{
    try
    {
        return static_cast<cppo::OWeakObject*>(new Acceptor(rFactory));
    }
    catch (const orv::Exception&)
    {
        // The factory's contract: an acceptor that cannot be made is an empty reference.
        return {};
    }
}

} // namespace

osl::Mutex Acceptor::s_aMutex;

Acceptor::Acceptor(const orv::Reference<lang::XMultiServiceFactory>& rFactory)
    : m_thread(nullptr), m_rSMgr(rFactory), m_bInit(false), m_bDying(false),
      m_aHandshake(handshakeDeadline())
{
    m_rContext.set(defaultContextOf(m_rSMgr), orv::QUERY);
    m_rAcceptor.set(m_rSMgr->createInstance(u"com.tav.quor.connection.Acceptor"), orv::QUERY);
    m_rBridgeFactory.set(m_rSMgr->createInstance(u"com.tav.quor.bridge.BridgeFactory"), orv::QUERY);
}

// Stops accepting, ends the worker (also one that was never enabled) and disposes every bridge
// that is still alive.
Acceptor::~Acceptor()
{
    m_bDying = true;
    m_cDying.set();
    m_cEnable.set();
    {
        std::lock_guard aGuard(m_aWatchMutex);
        m_cWatch.notify_all();
    }
    if (m_watcher.joinable())
        m_watcher.join();
    if (m_rAcceptor.is())
    {
        try
        {
            m_rAcceptor->endAccepting();
        }
        catch (const orv::RuntimeException&)
        {
            // The connection acceptor has gone: nothing is left to stop.
            cppo::logDroppedException();
        }
    }
    oslThread hThread;
    {
        osl::MutexGuard aGuard(s_aMutex);
        hThread = m_thread;
        m_thread = nullptr;
    }
    if (hThread)
    {
        osl_joinWithThread(hThread);
        osl_destroyThread(hThread);
    }
    for (;;)
    {
        orv::Reference<bridge::XBridge> rBridge;
        {
            osl::MutexGuard aGuard(s_aMutex);
            while (!rBridge.is() && !m_served.empty())
            {
                rBridge = m_served.back().xBridge.get();
                m_served.pop_back();
            }
        }
        if (!rBridge.is())
            break;
        orv::Reference<lang::XComponent> rComp(rBridge, orv::QUERY);
        if (!rComp.is())
            continue;
        try
        {
            rComp->dispose();
        }
        catch (const orv::RuntimeException&)
        {
            // A bridge whose far side is gone may fail to end cleanly; the others still must.
            cppo::logDroppedException();
        }
    }
}

void Acceptor::initialize(const orv::Sequence<orv::Any>& aArguments)
{
    osl::MutexGuard aGuard(s_aMutex);
    const sal_Int32 nArgs = aArguments.getLength();
    bool bOk = false;

    OUString aAcceptString;
    if (!m_bInit && nArgs > 0 && (aArguments[0] >>= aAcceptString))
    {
        sal_Int32 nFirst = aAcceptString.indexOf(';');
        if (nFirst < 0)
            throw lang::IllegalArgumentException(u"Invalid accept-string format", m_rContext, 1);
        sal_Int32 nSecond = aAcceptString.indexOf(';', nFirst + 1);
        if (nSecond < 0)
            nSecond = aAcceptString.getLength();
        // Set before the worker starts: it reads them without a lock.
        m_aAcceptString = aAcceptString;
        m_aConnectString = aAcceptString.copy(0, nFirst).trim();
        m_aProtocol = aAcceptString.copy(nFirst + 1, nSecond - nFirst - 1);
        oslThread hThread = osl_createThread(workerMain, this);
        if (!hThread)
        {
            m_aAcceptString = m_aConnectString = m_aProtocol = OUString();
            throw orv::RuntimeException(u"the acceptor cannot start its worker thread", m_rContext);
        }
        m_thread = hThread;
        m_watcher = std::thread([this] { watchHandshakes(); });
        m_bInit = true;
        bOk = true;
    }

    bool bEnable = false;
    if (((nArgs == 1 && (aArguments[0] >>= bEnable)) ||
         (nArgs == 2 && (aArguments[1] >>= bEnable))) &&
        bEnable)
    {
        m_cEnable.set();
        bOk = true;
    }

    if (!bOk)
        throw lang::IllegalArgumentException(u"invalid initialization", m_rContext, 1);
}

void Acceptor::workerMain(void* pAcceptor)
{
    static_cast<Acceptor*>(pAcceptor)->run();
}

// The worker starts only after initialize has set the strings it reads, and the destructor
// waits for it, so it reads them and `this` without a lock.
void Acceptor::run()
{
    sal_uInt32 nDelayMs = FIRST_RETRY_MS;
    while (m_rAcceptor.is() && m_rBridgeFactory.is())
    {
        try
        {
            m_cEnable.wait();
            if (m_bDying)
                return;
            orv::Reference<connection::XConnection> rConnection =
                m_rAcceptor->accept(m_aConnectString);
            if (!rConnection.is())
                return;
            if (rtl::Reference<WatchedConnection> pIdle = makeRoom())
                pIdle->end();
            rtl::Reference<WatchedConnection> pWatched = new WatchedConnection(rConnection);
            orv::Reference<bridge::XInstanceProvider> rInstances(
                new AccInstanceProvider(m_rSMgr, pWatched.get()));
            orv::Reference<bridge::XBridge> rBridge =
                m_rBridgeFactory->makeBridge(OUString(), m_aProtocol, pWatched.get(), rInstances);
            {
                osl::MutexGuard aGuard(s_aMutex);
                m_served.push_back({rBridge, pWatched});
            }
            {
                // Under the watcher's mutex: it cannot miss the new deadline between looking
                // at the list and waiting.
                std::lock_guard aGuard(m_aWatchMutex);
                m_cWatch.notify_all();
            }
            nDelayMs = FIRST_RETRY_MS;
        }
        catch (const orv::Exception&)
        {
            // The office keeps serving whatever one peer or one accept did; the pause keeps a
            // lasting failure from spinning.
            if (!backOff(nDelayMs))
                return;
        }
    }
}

rtl::Reference<WatchedConnection> Acceptor::makeRoom()
{
    osl::MutexGuard aGuard(s_aMutex);
    std::erase_if(m_served, [](const Served& r) { return !r.xBridge.get().is(); });
    if (m_served.size() < MAX_CONNECTIONS)
    {
        m_bEvicting = false;
        return {};
    }
    auto it = std::min_element(m_served.begin(), m_served.end(),
                               [](const Served& a, const Served& b)
                               { return idleLonger(*a.pConnection, *b.pConnection); });
    rtl::Reference<WatchedConnection> pIdle = it->pConnection;
    m_served.erase(it);
    if (!std::exchange(m_bEvicting, true))
        osl::log(osl::LogLevel::Warning, "quoroffice",
                 "\"%s\" serves %zu connections, the most one acceptor serves: "
                 "ending the one idle longest for each new one",
                 m_aAcceptString.toUtf8().getStr(), MAX_CONNECTIONS);
    return pIdle;
}

std::vector<rtl::Reference<WatchedConnection>>
Acceptor::takeOverdue(WatchedConnection::Clock::time_point& rNext)
{
    const auto aNow = WatchedConnection::Clock::now();
    rNext = WatchedConnection::Clock::time_point::max();
    std::vector<rtl::Reference<WatchedConnection>> aOverdue;
    osl::MutexGuard aGuard(s_aMutex);
    std::erase_if(m_served,
                  [&](const Served& r)
                  {
                      if (r.pConnection->established())
                          return false;
                      const auto aDeadline = r.pConnection->accepted() + m_aHandshake;
                      if (aDeadline > aNow)
                      {
                          rNext = std::min(rNext, aDeadline);
                          return false;
                      }
                      aOverdue.push_back(r.pConnection);
                      return true;
                  });
    return aOverdue;
}

void Acceptor::watchHandshakes()
{
    std::unique_lock aLock(m_aWatchMutex);
    while (!m_bDying)
    {
        WatchedConnection::Clock::time_point aNext;
        for (const rtl::Reference<WatchedConnection>& pOverdue : takeOverdue(aNext))
            pOverdue->end();
        if (m_bDying)
            break;
        if (aNext == WatchedConnection::Clock::time_point::max())
            m_cWatch.wait(aLock);
        else
            m_cWatch.wait_until(aLock, aNext);
    }
}

bool Acceptor::backOff(sal_uInt32& rDelayMs)
{
    TimeValue aDelay{rDelayMs / 1000, (rDelayMs % 1000) * 1000000};
    if (m_cDying.wait(&aDelay) == osl::Condition::result_ok)
        return false;
    rDelayMs = std::min(rDelayMs * 2, LAST_RETRY_MS);
    return !m_bDying;
}

OUString Acceptor::getImplementationName()
{
    return acceptorImplementationName();
}

bool Acceptor::supportsService(const OUString& rServiceName)
{
    return rServiceName == SERVICE_NAME;
}

orv::Sequence<OUString> Acceptor::getSupportedServiceNames()
{
    return acceptorServiceNames();
}

AccInstanceProvider::AccInstanceProvider(const orv::Reference<lang::XMultiServiceFactory>& rSMgr,
                                         const orv::Reference<connection::XConnection>& rConnection)
    : m_rSMgr(rSMgr), m_rConnection(rConnection)
{
}

orv::Reference<orv::XInterface> AccInstanceProvider::defaultContext()
{
    try
    {
        return defaultContextOf(m_rSMgr);
    }
    catch (const beans::UnknownPropertyException&)
    {
        // A service manager without a default context has none to offer.
        return {};
    }
}

orv::Reference<orv::XInterface> AccInstanceProvider::getInstance(const OUString& aName)
{
    if (aName == u"QuorOffice.ServiceManager")
        return m_rSMgr;
    if (aName == u"QuorOffice.ComponentContext")
        return defaultContext();
    if (aName == u"QuorOffice.NamingService")
    {
        orv::Reference<orv::XNamingService> rNamingService(
            m_rSMgr->createInstance(u"com.tav.quor.orv.NamingService"), orv::QUERY);
        if (rNamingService.is())
        {
            rNamingService->storeObject(u"QuorOffice.ServiceManager", m_rSMgr);
            rNamingService->storeObject(u"QuorOffice.ComponentContext", defaultContext());
            return rNamingService;
        }
    }
    return {};
}

} // namespace desktop

OFFICE_SERVICE_MANAGER_COMPONENT_LIBRARY(COMPONENT_ENVIRONMENT_MSCI,
                                         desktop::acceptorImplementationName,
                                         desktop::acceptorServiceNames, cppo::createSingleFactory,
                                         desktop::createAcceptor)
