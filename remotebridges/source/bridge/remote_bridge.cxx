// The remote bridge object and the library's entry points.

#include "records.hxx"

#include <com/tav/quor/bridge/BridgeExistsException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <cppo/queryinterface.hxx>
#include <cppo/typeprovider.hxx>
#include <office/componentlibrary.hxx>
#include <orv/mapping.h>

namespace remotebridges_bridge
{
namespace
{
// Joins the objects of two processes by registering a remote context over a connection and letting
// the protocol environment of that context carry the calls. initialize has to come first: it wraps
// connection and provider in records, creates the context, observes its disposal and takes the
// environment. getInstance then fetches an object of the peer in binary form and maps it to a
// local reference. Teardown runs both ways: disposing the bridge disposes the environment, and a
// disposed context disposes the bridge through the listener slots. m_aMutex guards the context and
// environment pointers; getInstance, dropEnvironment and disposing leave it before they call out.
typelib_TypeDescription* describe(const orv::Type& rType)
{
    typelib_TypeDescription* p = nullptr;
    typelib_typedescriptionreference_getDescription(&p, rType.getTypeLibType());
    typelib_typedescription_release(p); // descriptions live as long as the process
    return p;
}

typelib_InterfaceTypeDescription* xinterfaceDescription()
{
    return reinterpret_cast<typelib_InterfaceTypeDescription*>(
        describe(orv::typeOf<orv::XInterface>()));
}

// The caller owns the returned reference and has to release it. The result stays null when no
// environment could be had, which initialize and getInstance turn into a RuntimeException.
orv_Environment* environmentOf(const rtl::OUString& rName, void* pContext)
{
    orv_Environment* p = nullptr;
    orv_getEnvironment(&p, rName.pData, pContext);
    return p;
}

ORemoteBridge* bridgeOf(remote_DisposingListener* p)
{
    // The listener is not the first base of ORemoteBridge, so its address differs from the
    // bridge's. The static_cast corrects the offset; a reinterpret_cast would not.
    return static_cast<ORemoteBridge*>(p);
}

void SAL_CALL listenerAcquire(remote_DisposingListener* p)
{
    bridgeOf(p)->acquire();
}

void SAL_CALL listenerRelease(remote_DisposingListener* p)
{
    bridgeOf(p)->release();
}

void SAL_CALL listenerDisposing(remote_DisposingListener* p, rtl_uString*)
{
    // Reached from the context's dispose. dispose() leads to ORemoteBridge::disposing, which gives
    // back the context and the environment.
    bridgeOf(p)->dispose();
}

rtl::OUString protocolEnvironmentName(const rtl::OUString& rProtocol)
{
    // Cuts off protocol options: "vrp,a=1" has its comma at 3 and yields "vrp", while "vrp" alone
    // gives -1 and is returned whole.
    sal_Int32 n = rProtocol.indexOf(u',');
    return n < 0 ? rProtocol : rProtocol.copy(0, n);
}
} // namespace

cppo::ModuleCount& moduleCount()
{
    static cppo::ModuleCount s_aCount;
    return s_aCount;
}

// The helper gets a mutex that already exists, because MyMutex is the first base and bases are
// constructed in order of declaration. Moving MyMutex behind OComponentHelper would break that.
ORemoteBridge::ORemoteBridge() : OComponentHelper(m_aMutex)
{
    // The slots are qualified because plain acquire and release name the bridge's own methods
    // here.
    remote_DisposingListener::acquire = listenerAcquire;
    remote_DisposingListener::release = listenerRelease;
    remote_DisposingListener::disposing = listenerDisposing;
    moduleCount().acquire();
}

ORemoteBridge::~ORemoteBridge()
{
    if (m_pLink)
    {
        // The provider record shares the link and may outlive the bridge. It reads pBridge under
        // this same mutex, so it finds either a bridge or null.
        std::lock_guard aGuard(m_pLink->aMutex);
        m_pLink->pBridge = nullptr;
    }
    if (m_pContext)
        m_pContext->release(m_pContext);
    if (m_pEnvRemote)
        m_pEnvRemote->release(m_pEnvRemote);
    moduleCount().release();
}

orv::Any ORemoteBridge::queryInterface(const orv::Type& rType)
{
    orv::Any aRet = cppo::queryInterface(rType, static_cast<lang::XInitialization*>(this),
                                         static_cast<bridge::XBridge*>(this),
                                         static_cast<lang::XTypeProvider*>(this));
    if (aRet.hasValue())
        return aRet;
    return OComponentHelper::queryInterface(rType);
}

// Several bases declare acquire and release; these overrides lead them all to the one count of
// OComponentHelper.
void ORemoteBridge::acquire() noexcept
{
    OComponentHelper::acquire();
}

void ORemoteBridge::release() noexcept
{
    OComponentHelper::release();
}

orv::Sequence<orv::Type> ORemoteBridge::getTypes()
{
    static const cppo::OTypeCollection s_aTypes(
        orv::typeOf<lang::XTypeProvider>(), orv::typeOf<bridge::XBridge>(),
        orv::typeOf<lang::XInitialization>(), OComponentHelper::getTypes());
    return s_aTypes.getTypes();
}

orv::Sequence<sal_Int8> ORemoteBridge::getImplementationId()
{
    static cppo::OImplementationId s_aId;
    return s_aId.getImplementationId();
}

// Takes exactly four arguments in this order: name, protocol, connection, instance provider. The
// connection is required; without a provider the context is created with a null provider record. A
// context already in place means a second call, which is refused.
void ORemoteBridge::initialize(const orv::Sequence<orv::Any>& aArguments)
{
    osl::MutexGuard aGuard(m_aMutex);
    if (m_pContext)
        throw orv::RuntimeException(rtl::OUString(u"RemoteBridge: already initialized"), nullptr);
    if (aArguments.getLength() != 4)
        throw lang::IllegalArgumentException(rtl::OUString(u"wrong number of arguments"), nullptr,
                                             0);
    rtl::OUString sName, sProtocol;
    // A failed extraction leaves the string empty, so an argument of another type counts as an
    // empty name or protocol.
    aArguments[0] >>= sName;
    aArguments[1] >>= sProtocol;
    orv::Reference<connection::XConnection> xConnection(aArguments[2], orv::QUERY);
    orv::Reference<bridge::XInstanceProvider> xProvider(aArguments[3], orv::QUERY);
    if (!xConnection.is())
        throw lang::IllegalArgumentException(rtl::OUString(u"connection is missing"), nullptr, 2);

    // Both records start with a count of 0; the context takes the first reference, and from then
    // on they delete themselves on their last release.
    auto* pConnection = new ConnectionRecordAdapter(xConnection);
    auto pLink = std::make_shared<BridgeLink>();
    pLink->pBridge = this;
    ProviderRecordAdapter* pProvider =
        xProvider.is() ? new ProviderRecordAdapter(xProvider, pLink) : nullptr;
    rtl::OUString sDescription = sProtocol + rtl::OUString(u":") + xConnection->getDescription();
    // An unnamed bridge is registered under its description: protocol "vrp" and connection
    // description "c1" give the context name "vrp:c1". getName still returns the empty name, as
    // m_sName keeps the argument.
    rtl::OUString sContextName = sName.isEmpty() ? sDescription : sName;
    m_pContext = remote_createContext(&pConnection->aRecord, sContextName.pData, sDescription.pData,
                                      sProtocol.pData, pProvider ? &pProvider->aRecord : nullptr);
    if (!m_pContext)
    {
        // A taken name makes remote_createContext return before it acquires the records. Their
        // count is still 0, so nobody else will delete them.
        delete pConnection;
        delete pProvider;
        throw bridge::BridgeExistsException(rtl::OUString(), nullptr);
    }
    m_sName = sName;
    m_sDescription = sDescription;
    m_pLink = pLink;
    // The context acquires its observer, so it keeps this bridge alive until the observer is
    // removed or the context is disposed.
    m_pContext->addDisposeObserver(m_pContext, this);
    m_sProtocol = protocolEnvironmentName(sProtocol);
    m_pEnvRemote = environmentOf(m_sProtocol, m_pContext);
    if (!m_pEnvRemote)
    {
        // The observer goes first: the release below may be the last one and dispose the context,
        // which would otherwise dispose this bridge in the middle of initialize. With m_pContext
        // null again, initialize can be called once more.
        m_pContext->removeDisposeObserver(m_pContext, this);
        remote_ContextRecord* pContext = m_pContext;
        m_pContext = nullptr;
        pContext->release(pContext);
        m_sName = rtl::OUString();
        m_sDescription = rtl::OUString();
        throw orv::RuntimeException(rtl::OUString(u"couldn't create orv-remote-environment"),
                                    nullptr);
    }
}

namespace
{
// Whatever the peer raised, the caller sees a runtime exception with its message and context;
// the binary exception and the mapping are released.
[[noreturn]] void raiseFetchFailure(orv_Any* pException, orv_Mapping* pMapping)
{
    // Derived exceptions begin with the members of the base Exception, so its offsets fit whatever
    // was raised: member 0 is the message, member 1 the context.
    auto* pBase =
        reinterpret_cast<typelib_CompoundTypeDescription*>(describe(orv::typeOf<orv::Exception>()));
    char* pData = static_cast<char*>(pException->pData);
    rtl::OUString sMessage(*reinterpret_cast<rtl_uString**>(pData + pBase->pMemberOffsets[0]));
    void* pRemoteContext = *reinterpret_cast<void**>(pData + pBase->pMemberOffsets[1]);
    void* pLocalContext = nullptr;
    if (pRemoteContext && pMapping)
        pMapping->mapInterface(pMapping, &pLocalContext, pRemoteContext, xinterfaceDescription());
    // Message and context have to be taken out before this, since destructing the any frees the
    // data they are read from.
    orv_any_destruct(pException, nullptr);
    if (pMapping)
        pMapping->release(pMapping);
    // mapInterface hands over an acquired pointer, so the reference adopts it without counting
    // again. A null context gives an empty reference.
    throw orv::RuntimeException(
        sMessage, orv::Reference<orv::XInterface>(static_cast<orv::XInterface*>(pLocalContext),
                                                  SAL_NO_ACQUIRE));
}
} // namespace

orv::Reference<orv::XInterface> ORemoteBridge::getInstance(const rtl::OUString& sInstanceName)
{
    // The context is acquired under the mutex and used outside it: the call to the peer blocks no
    // other method, and a dispose on another thread cannot free the record meanwhile.
    // fetchRemoteInstance is null in a new context, so that case is refused like a disposed
    // bridge.
    remote_ContextRecord* pContext = nullptr;
    {
        osl::MutexGuard aGuard(m_aMutex);
        if (m_pContext && m_pContext->fetchRemoteInstance)
        {
            pContext = m_pContext;
            pContext->acquire(pContext);
        }
    }
    if (!pContext)
        throw orv::RuntimeException(rtl::OUString(u"RemoteBridge: bridge already disposed."),
                                    nullptr);
    orv_Environment* pEnvRemote = environmentOf(m_sProtocol, pContext);
    if (!pEnvRemote)
    {
        pContext->release(pContext);
        throw orv::RuntimeException(rtl::OUString(u"RemoteBridge: bridge already disposed"),
                                    nullptr);
    }
    void* pRemote = nullptr;
    orv_Any aException;
    // The pointer goes in aimed at uninitialized storage. Coming back null it means success;
    // otherwise the exception has been constructed there and must be destructed.
    orv_Any* pException = &aException;
    pContext->fetchRemoteInstance(pEnvRemote, &pRemote, sInstanceName.pData,
                                  orv::typeOf<orv::XInterface>().getTypeLibType(), &pException);
    pContext->release(pContext);

    orv_Environment* pCpp = environmentOf(rtl::OUString(u"msci"), nullptr);
    orv_Mapping* pMapping = nullptr;
    orv_getMapping(&pMapping, pEnvRemote, pCpp, nullptr);
    pEnvRemote->release(pEnvRemote);
    pCpp->release(pCpp);

    if (pException)
        raiseFetchFailure(pException, pMapping);
    orv::Reference<orv::XInterface> xLocal;
    if (pRemote)
    {
        void* pLocal = nullptr;
        if (pMapping)
            pMapping->mapInterface(pMapping, &pLocal, pRemote, xinterfaceDescription());
        // The fetched binary reference belongs to this method and is given back once the local
        // object exists.
        static_cast<orv_Interface*>(pRemote)->release(static_cast<orv_Interface*>(pRemote));
        xLocal =
            orv::Reference<orv::XInterface>(static_cast<orv::XInterface*>(pLocal), SAL_NO_ACQUIRE);
        // Has to follow the mapping, so that the environment is not let go before the local object
        // is there to hold it. With a null result nothing crossed, and the bridge keeps its
        // environment.
        dropEnvironment();
    }
    if (pMapping)
        pMapping->release(pMapping);
    return xLocal;
}

rtl::OUString ORemoteBridge::getName()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_sName;
}

rtl::OUString ORemoteBridge::getDescription()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_sDescription;
}

// Called from getInstance and from the provider record. The pointer is taken out under the mutex,
// so a second call finds null and does nothing.
void ORemoteBridge::dropEnvironment()
{
    orv_Environment* pEnv = nullptr;
    {
        osl::MutexGuard aGuard(m_aMutex);
        pEnv = m_pEnvRemote;
        m_pEnvRemote = nullptr;
    }
    // Released outside the mutex: the last reference ends the protocol, which disposes the
    // context, which disposes this bridge.
    if (pEnv)
        pEnv->release(pEnv);
}

void ORemoteBridge::disposing()
{
    if (m_pLink)
    {
        std::lock_guard aGuard(m_pLink->aMutex);
        m_pLink->pBridge = nullptr;
    }
    remote_ContextRecord* pContext = nullptr;
    orv_Environment* pEnv = nullptr;
    {
        osl::MutexGuard aGuard(m_aMutex);
        // A bridge that was never initialized, or whose context was already taken, has nothing to
        // give back. Taking both pointers under the mutex leaves the teardown to one thread.
        if (!m_pContext)
            return;
        pContext = m_pContext;
        m_pContext = nullptr;
        pEnv = m_pEnvRemote;
        m_pEnvRemote = nullptr;
    }
    // Outside the bridge's mutex: a context disposed on another thread holds its own mutex
    // while it disposes this bridge, which takes the bridge's mutex.
    pContext->removeDisposeObserver(pContext, this);
    // After dropEnvironment the bridge has no environment of its own, so it is looked up again by
    // name and context. A context that is being disposed has already cleared m_pConnection, and
    // then no environment is requested for it.
    if (!pEnv && pContext->m_pConnection)
        pEnv =
            environmentOf(protocolEnvironmentName(rtl::OUString(pContext->m_pProtocol)), pContext);
    if (pEnv)
    {
        pEnv->dispose(pEnv);
        pEnv->release(pEnv);
    }
    pContext->release(pContext);
}

orv::Reference<orv::XInterface> createBridge(const orv::Reference<orv::XComponentContext>&)
{
    // The cast picks one of several XInterface bases; a direct conversion would be ambiguous.
    return orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(new ORemoteBridge));
}

rtl::OUString getImplementationName()
{
    static rtl::OUString* s_pName = nullptr;
    // The global mutex lets only one thread create the string, which is then kept and never
    // deleted.
    osl::MutexGuard aGuard(osl::Mutex::getGlobalMutex());
    if (!s_pName)
        s_pName = new rtl::OUString(u"com.tav.quor.comp.remotebridges.Bridge.various");
    return *s_pName;
}

orv::Sequence<rtl::OUString> getSupportedServiceNames()
{
    static orv::Sequence<rtl::OUString>* s_pNames = nullptr;
    osl::MutexGuard aGuard(osl::Mutex::getGlobalMutex());
    if (!s_pNames)
        s_pNames =
            new orv::Sequence<rtl::OUString>{rtl::OUString(u"com.tav.quor.bridge.Bridge"),
                                             rtl::OUString(u"com.tav.quor.bridge.IiopBridge"),
                                             rtl::OUString(u"com.tav.quor.bridge.VrpBridge")};
    return *s_pNames;
}
} // namespace remotebridges_bridge

namespace
{
// The entry with null pointers ends the table. The module count in the first entry is the one
// bridges and records raise while they live.
const cppo::ImplementationEntry g_aEntries[] = {
    {remotebridges_bridge::createBridge, remotebridges_bridge::getImplementationName,
     remotebridges_bridge::getSupportedServiceNames, cppo::createSingleComponentFactory,
     &remotebridges_bridge::moduleCount(), 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace

OFFICE_UNLOADABLE_COMPONENT_LIBRARY(g_aEntries, remotebridges_bridge::moduleCount())
