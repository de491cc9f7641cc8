// The remote bridge: joins this process's objects with a peer's over one connection. It moves
// no bytes itself: it registers a remote context over the connection and lets compcore's
// protocol environment of that context run the protocol.
#pragma once

#include <remote/context.h>

#include <com/tav/quor/bridge/XBridge.hxx>
#include <com/tav/quor/bridge/XInstanceProvider.hxx>
#include <com/tav/quor/connection/XConnection.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <cppo/component.hxx>
#include <cppo/factory.hxx>
#include <orv/dispatcher.h>
#include <orv/environment.h>
#include <osl/mutex.hxx>

#include <memory>
#include <mutex>

namespace remotebridges_bridge
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace bridge = com::tav::quor::bridge;
namespace connection = com::tav::quor::connection;

cppo::ModuleCount& moduleCount();

class ORemoteBridge;

// The provider record's way back to its bridge, cleared when the bridge goes, so that a late
// answer from the protocol never reaches a bridge that is gone.
struct BridgeLink
{
    std::mutex aMutex;
    ORemoteBridge* pBridge = nullptr;
};

class MyMutex
{
public:
    osl::Mutex m_aMutex;
};

class ORemoteBridge : public MyMutex,
                      public remote_DisposingListener,
                      public lang::XInitialization,
                      public bridge::XBridge,
                      public cppo::OComponentHelper
{
public:
    ORemoteBridge();
    ~ORemoteBridge() override;

    orv::Any queryInterface(const orv::Type& rType) override;
    void acquire() noexcept override;
    void release() noexcept override;

    orv::Sequence<orv::Type> getTypes() override;
    orv::Sequence<sal_Int8> getImplementationId() override;

    void initialize(const orv::Sequence<orv::Any>& aArguments) override;

    orv::Reference<orv::XInterface> getInstance(const rtl::OUString& sInstanceName) override;
    rtl::OUString getName() override;
    rtl::OUString getDescription() override;

    void disposing() override;

    // After the first object crossed: the environment lives by the objects from then on.
    void dropEnvironment();

private:
    remote_ContextRecord* m_pContext = nullptr;
    orv_Environment* m_pEnvRemote = nullptr;
    rtl::OUString m_sName;
    rtl::OUString m_sDescription;
    rtl::OUString m_sProtocol; // the environment's name: the protocol text up to its first ","
    std::shared_ptr<BridgeLink> m_pLink;
};

orv::Reference<orv::XInterface>
createBridge(const orv::Reference<orv::XComponentContext>& rContext);
rtl::OUString getImplementationName();
orv::Sequence<rtl::OUString> getSupportedServiceNames();
} // namespace remotebridges_bridge
