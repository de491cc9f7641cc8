// The invocation adapter factory and its adapters: objects of ordinary interfaces made from an
// invocation object, working in the binary environment "orv".
#pragma once

#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/script/XInvocation.hxx>
#include <com/tav/quor/script/XInvocationAdapterFactory.hxx>
#include <com/tav/quor/script/XInvocationAdapterFactory2.hxx>
#include <cppo/implbase.hxx>
#include <orv/dispatcher.h>
#include <orv/mapping.h>
#include <osl/interlck.h>
#include <osl/mutex.hxx>

#include <unordered_map>
#include <vector>

namespace stoc_invadp
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace script = com::tav::quor::script;

class FactoryImpl;
struct InvocationAdapter;

// One binary interface of an adapter; every record counts on its adapter.
struct AdapterInterfaceRecord : orv_Interface
{
    InvocationAdapter* m_pAdapter;
    typelib_InterfaceTypeDescription* m_pTypeDescr;
};

struct InvocationAdapter
{
    // Count 1; raises RuntimeException when a type has no interface description or the
    // invocation object cannot be mapped into "orv".
    InvocationAdapter(FactoryImpl* pFactory, void* pIdentity,
                      const orv::Reference<script::XInvocation>& xInvocation,
                      const orv::Sequence<orv::Type>& rTypes);
    ~InvocationAdapter();
    InvocationAdapter(const InvocationAdapter&) = delete;
    InvocationAdapter& operator=(const InvocationAdapter&) = delete;

    void acquire() { osl_atomic_increment(&m_nRef); }
    void release();
    // Whether every requested type is one of the records' interfaces or a base of one.
    bool covers(const orv::Sequence<orv::Type>& rTypes) const;

    oslInterlockedCount m_nRef;
    FactoryImpl* m_pFactory;
    void* m_pIdentity;
    orv_Interface* m_pReceiver;
    sal_Int32 m_nInterfaces;
    AdapterInterfaceRecord* m_pInterfaces;
};

// The record slots compcore calls.
void SAL_CALL adapterAcquire(orv_Interface* pInterface);
void SAL_CALL adapterRelease(orv_Interface* pInterface);
void SAL_CALL adapterDispatch(orv_Interface* pInterface, const typelib_TypeDescription* pMemberType,
                              void* pReturn, void* pArgs[], orv_Any** ppException);

// The calls of ordinary members: methods, attribute reads and writes (calls.cxx).
void invokeMethod(const InvocationAdapter& rAdapter,
                  const typelib_InterfaceMethodTypeDescription* pMethod, void* pReturn,
                  void* pArgs[], orv_Any** ppException);
void getAttribute(const InvocationAdapter& rAdapter,
                  const typelib_InterfaceAttributeTypeDescription* pAttribute, void* pReturn,
                  orv_Any** ppException);
void setAttribute(const InvocationAdapter& rAdapter,
                  const typelib_InterfaceAttributeTypeDescription* pAttribute, void* pArgs[],
                  orv_Any** ppException);

class FactoryImpl
    : public cppo::WeakImplHelper<lang::XServiceInfo, script::XInvocationAdapterFactory,
                                  script::XInvocationAdapterFactory2>
{
public:
    explicit FactoryImpl(const orv::Reference<orv::XComponentContext>& xContext);
    ~FactoryImpl() override;

    rtl::OUString SAL_CALL getImplementationName() override;
    bool SAL_CALL supportsService(const rtl::OUString& rServiceName) override;
    orv::Sequence<rtl::OUString> SAL_CALL getSupportedServiceNames() override;

    orv::Reference<orv::XInterface>
        SAL_CALL makeAdapter(const orv::Reference<script::XInvocation>& xInvocation,
                             const orv::Type& rType) override;
    orv::Reference<orv::XInterface>
        SAL_CALL makeAdapter(const orv::Reference<script::XInvocation>& xInvocation,
                             const orv::Sequence<orv::Type>& rTypes) override;

    // Takes the adapter out of the cache when its count reaches 0; answers whether it did.
    bool releaseAdapter(InvocationAdapter* pAdapter);

    orv_Mapping* m_pBinary2Local = nullptr;
    orv_Mapping* m_pLocal2Binary = nullptr;
    orv_Interface* m_pConverter = nullptr;
    typelib_TypeDescription* m_pInvokeMTD = nullptr;
    typelib_TypeDescription* m_pSetValueMTD = nullptr;
    typelib_TypeDescription* m_pGetValueMTD = nullptr;
    typelib_TypeDescription* m_pAnySeqTD = nullptr;
    typelib_TypeDescription* m_pShortSeqTD = nullptr;
    typelib_TypeDescription* m_pConvertToTypeMTD = nullptr;
    osl::Mutex m_aMutex;
    std::unordered_map<void*, std::vector<InvocationAdapter*>> m_aAdapterCache;

private:
    // The cached adapter of the identity that covers the types, acquired, or null; call with
    // the mutex held.
    InvocationAdapter* lookup(void* pIdentity, const orv::Sequence<orv::Type>& rTypes);
    void releaseAll();
};

rtl::OUString implementationName();
orv::Sequence<rtl::OUString> serviceNames();
} // namespace stoc_invadp
