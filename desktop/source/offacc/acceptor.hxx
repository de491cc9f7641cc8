// The office acceptor: a worker thread accepts connections for the office and puts a remote
// bridge on each, whose far side may ask for the office's service manager, component context
// or a naming service by name.
#pragma once

#include <com/tav/quor/bridge/XBridge.hxx>
#include <com/tav/quor/bridge/XBridgeFactory.hxx>
#include <com/tav/quor/bridge/XInstanceProvider.hxx>
#include <com/tav/quor/connection/XAcceptor.hxx>
#include <com/tav/quor/connection/XConnection.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <cppo/implbase.hxx>
#include <orv/WeakReference.hxx>
#include <osl/conditn.hxx>
#include <osl/mutex.hxx>
#include <osl/thread.h>

#include "watchedconnection.hxx"

#include <rtl/ref.hxx>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace desktop
{

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace bridge = com::tav::quor::bridge;
namespace connection = com::tav::quor::connection;

class Acceptor : public cppo::WeakImplHelper2<lang::XServiceInfo, lang::XInitialization>
{
public:
    explicit Acceptor(const orv::Reference<lang::XMultiServiceFactory>& rFactory);
    ~Acceptor() override;

    void SAL_CALL initialize(const orv::Sequence<orv::Any>& aArguments) override;

    rtl::OUString SAL_CALL getImplementationName() override;
    bool SAL_CALL supportsService(const rtl::OUString& rServiceName) override;
    orv::Sequence<rtl::OUString> SAL_CALL getSupportedServiceNames() override;

private:
    static void SAL_CALL workerMain(void* pAcceptor);
    void run();
    // Waits before the next try after a failure; false when the acceptor is going away.
    bool backOff(sal_uInt32& rDelayMs);
    // Forgets the bridges that ended; when MAX_CONNECTIONS are still open, takes the one idle
    // longest out of the list and answers it for the caller to end (outside the lock).
    rtl::Reference<WatchedConnection> makeRoom();
    // Ends the connections whose peer did not come past its greeting and first request in
    // time, until the acceptor goes away.
    void watchHandshakes();
    // Takes the overdue connections out of the list; rNext becomes the next deadline.
    std::vector<rtl::Reference<WatchedConnection>>
    takeOverdue(WatchedConnection::Clock::time_point& rNext);

    struct Served
    {
        orv::WeakReference<bridge::XBridge> xBridge;
        rtl::Reference<WatchedConnection> pConnection;
    };

    // Shared by all acceptors of the process: initialisation, the worker handle, the bridges.
    static osl::Mutex s_aMutex;

    oslThread m_thread;
    std::vector<Served> m_served;
    osl::Condition m_cEnable;
    orv::Reference<lang::XMultiServiceFactory> m_rSMgr;
    orv::Reference<orv::XComponentContext> m_rContext;
    orv::Reference<connection::XAcceptor> m_rAcceptor;
    orv::Reference<bridge::XBridgeFactory> m_rBridgeFactory;
    rtl::OUString m_aAcceptString;
    rtl::OUString m_aConnectString;
    rtl::OUString m_aProtocol;
    bool m_bInit;
    bool m_bEvicting = false; // the ending of idle connections for room was said
    // Set by the destructor: releases a worker that still waits to be enabled or backs off.
    std::atomic<bool> m_bDying;
    osl::Condition m_cDying;
    // How long a peer has for its greeting and first request.
    std::chrono::milliseconds m_aHandshake;
    std::thread m_watcher;
    std::mutex m_aWatchMutex;
    std::condition_variable m_cWatch;
};

class AccInstanceProvider : public cppo::WeakImplHelper1<bridge::XInstanceProvider>
{
public:
    AccInstanceProvider(const orv::Reference<lang::XMultiServiceFactory>& rSMgr,
                        const orv::Reference<connection::XConnection>& rConnection);

    orv::Reference<orv::XInterface> SAL_CALL getInstance(const rtl::OUString& aName) override;

private:
    orv::Reference<orv::XInterface> defaultContext();

    orv::Reference<lang::XMultiServiceFactory> m_rSMgr;
    orv::Reference<connection::XConnection> m_rConnection;
};

} // namespace desktop
