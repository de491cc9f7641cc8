// The office acceptor's worker: accepts connections with a growing back-off on failures, bounds the
// connections it serves, and puts a remote bridge on each.
#include "acceptor.hxx"

#include <cppo/exception.hxx>
#include <office/componentlibrary.hxx>

#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/orv/XNamingService.hxx>
#include <cppo/factory.hxx>

#include <algorithm>
#include <cstdio>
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
// memory; past the bound a new connection is closed at once, before any bridge.
constexpr std::size_t MAX_CONNECTIONS = 256;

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
    : m_thread(nullptr), m_rSMgr(rFactory), m_bInit(false), m_bDying(false)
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
            while (!rBridge.is() && !m_bridges.empty())
            {
                rBridge = m_bridges.back().get();
                m_bridges.pop_back();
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
            if (!roomForConnection())
            {
                rConnection->close();
                continue;
            }
            orv::Reference<bridge::XInstanceProvider> rInstances(
                new AccInstanceProvider(m_rSMgr, rConnection));
            orv::Reference<bridge::XBridge> rBridge =
                m_rBridgeFactory->makeBridge(OUString(), m_aProtocol, rConnection, rInstances);
            {
                osl::MutexGuard aGuard(s_aMutex);
                m_bridges.emplace_back(rBridge);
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

// Forgets the bridges whose far side let go; false (said once until there is room again) when
// MAX_CONNECTIONS are still open.
bool Acceptor::roomForConnection()
{
    osl::MutexGuard aGuard(s_aMutex);
    std::erase_if(m_bridges,
                  [](const orv::WeakReference<bridge::XBridge>& r) { return !r.get().is(); });
    const bool bRoom = m_bridges.size() < MAX_CONNECTIONS;
    if (!bRoom && !std::exchange(m_bRefusing, true))
        std::fprintf(stderr,
                     "quoroffice: refusing connections on \"%s\": %zu are open, the most one "
                     "acceptor serves\n",
                     m_aAcceptString.toUtf8().getStr(), MAX_CONNECTIONS);
    if (bRoom)
        m_bRefusing = false;
    return bRoom;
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
