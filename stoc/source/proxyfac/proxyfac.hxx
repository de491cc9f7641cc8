// The proxy factory: aggregatable proxy roots whose every other interface is a forwarding proxy
// in the binary environment "orv" onto the same interface of a target object.
#pragma once

#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/reflection/XProxyFactory.hxx>
#include <cppo/implbase.hxx>
#include <cppo/weakagg.hxx>
#include <orv/dispatcher.h>
#include <orv/environment.h>
#include <orv/mapping.h>
#include <osl/interlck.h>
#include <rtl/ref.hxx>

namespace stoc_proxyfac
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace reflection = com::tav::quor::reflection;

class FactoryImpl : public cppo::WeakImplHelper<lang::XServiceInfo, reflection::XProxyFactory>
{
public:
    FactoryImpl();
    ~FactoryImpl() override;

    rtl::OUString SAL_CALL getImplementationName() override;
    bool SAL_CALL supportsService(const rtl::OUString& rServiceName) override;
    orv::Sequence<rtl::OUString> SAL_CALL getSupportedServiceNames() override;
    orv::Reference<orv::XAggregation>
        SAL_CALL makeProxy(const orv::Reference<orv::XInterface>& xTarget) override;

    orv_Environment* m_pOrvEnv = nullptr;
    orv_Environment* m_pMsciEnv = nullptr;
    orv_Mapping* m_pOrv2Msci = nullptr;
    orv_Mapping* m_pMsci2Orv = nullptr;
};

class ProxyRoot : public cppo::OWeakAggObject
{
public:
    ProxyRoot(FactoryImpl* pFactory, const orv::Reference<orv::XInterface>& xTarget);
    ~ProxyRoot() override;

    orv::Any SAL_CALL queryAggregation(const orv::Type& rType) override;

    FactoryImpl& factory() const { return *m_xFactory; }

private:
    // The target's binary interface of the type, acquired, or null; raises the target's
    // exception in "msci".
    orv_Interface* queryTarget(typelib_TypeDescription* pType);

    rtl::Reference<FactoryImpl> m_xFactory;
    orv_Interface* m_pTarget = nullptr;
};

// One forwarding proxy per (object identifier, interface type), registered in "orv".
struct TargetInterfaceProxy : orv_Interface
{
    TargetInterfaceProxy(ProxyRoot* pRoot, const orv::Reference<orv::XInterface>& xRootCount,
                         orv_Interface* pTarget, rtl_uString* pOId,
                         typelib_InterfaceTypeDescription* pTypeDescr,
                         orv_Interface* pRootInterface);
    ~TargetInterfaceProxy();
    TargetInterfaceProxy(const TargetInterfaceProxy&) = delete;
    TargetInterfaceProxy& operator=(const TargetInterfaceProxy&) = delete;

    oslInterlockedCount m_nRef;
    // The root answers queries; the count is held on what the root's acquire counts on (the
    // aggregate once a delegator is set), which keeps the root alive.
    ProxyRoot* m_pRoot;
    orv::Reference<orv::XInterface> m_xRootCount;
    orv_Interface* m_pTarget;
    rtl_uString* m_pOId;
    typelib_InterfaceTypeDescription* m_pTypeDescr;
    // The root's XInterface mapped into "orv" (counted, may be null). Held for the proxy's
    // life, not only while it is made: with it the object stays registered under its
    // identifier as XInterface in both environments, so XInterface of a proxy is the root's
    // (or the aggregate's) and not the proxy's.
    orv_Interface* m_pRootInterface;
};

// Registers the proxy in "orv": the environment may hand back one already registered there.
void registerProxy(orv_Environment* pOrvEnv, void** ppProxy, rtl_uString* pOId,
                   typelib_InterfaceTypeDescription* pTypeDescr);
} // namespace stoc_proxyfac
