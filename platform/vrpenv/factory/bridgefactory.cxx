// The bridge factory service "com.tav.quor.bridge.BridgeFactory": makes remote bridges by
// creating the bridge service "com.tav.quor.bridge.Bridge" and initialising it, and finds the
// live named ones again. The bridges it made are known process-wide, whichever factory object
// made them, until they are disposed.

#include <com/tav/quor/bridge/BridgeExistsException.hxx>
#include <com/tav/quor/bridge/XBridge.hxx>
#include <com/tav/quor/bridge/XInstanceProvider.hxx>
#include <com/tav/quor/connection/XConnection.hxx>
#include <com/tav/quor/bridge/XBridgeFactory.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <cppo/factory.hxx>
#include <cppo/implbase.hxx>
#include <cppo/supportsservice.hxx>
#include <orv/WeakReference.hxx>
#include <osl/time.h>

#include <mutex>
#include <vector>

namespace
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace bridge = com::tav::quor::bridge;
namespace connection = com::tav::quor::connection;
using rtl::OUString;

constexpr char16_t IMPLEMENTATION_NAME[] = u"com.tav.quor.comp.vrpenv.BridgeFactory";
constexpr char16_t SERVICE_NAME[] = u"com.tav.quor.bridge.BridgeFactory";
constexpr char16_t BRIDGE_SERVICE[] = u"com.tav.quor.bridge.Bridge";

// Each BridgeFactory holds one count from constructor to destructor, and component_canUnload
// answers from it. The entry table hands the same counter to the component helpers.
cppo::ModuleCount g_aModuleCount;

struct Made
{
    OUString aName; // empty: anonymous
    // Weak, so being registered does not keep a bridge alive. get() gives a counted reference, or
    // an empty one when the object has gone.
    orv::WeakReference<bridge::XBridge> xBridge;
};

// The live bridges the factories made; an entry goes when its bridge is disposed.
class Registry
{
public:
    static Registry& get()
    {
        static Registry* s = new Registry; // bridges may be disposed while statics go
        return *s;
    }

    // Gives a counted reference, so the caller's bridge stays alive after the lock is let go. An
    // empty name matches nothing, which keeps anonymous bridges out of lookups by name.
    orv::Reference<bridge::XBridge> find(const OUString& rName)
    {
        std::lock_guard aGuard(m_aMutex);
        for (const Made& m : m_aMade)
            if (!rName.isEmpty() && m.aName == rName)
                return m.xBridge.get();
        return nullptr;
    }
    // A snapshot: bridges made or disposed afterwards do not change it. Entries whose object has
    // gone are skipped, so it can be shorter than m_aMade.
    std::vector<orv::Reference<bridge::XBridge>> all()
    {
        std::lock_guard aGuard(m_aMutex);
        std::vector<orv::Reference<bridge::XBridge>> aAll;
        for (const Made& m : m_aMade)
            if (orv::Reference<bridge::XBridge> x = m.xBridge.get(); x.is())
                aAll.push_back(x);
        return aAll;
    }
    // Does not look for a duplicate name; makeBridge asks find first. Both vectors grow under one
    // lock, because remove relies on index i meaning the same bridge in each.
    void add(const OUString& rName, const orv::Reference<bridge::XBridge>& xBridge,
             lang::XComponent* pComponent)
    {
        std::lock_guard aGuard(m_aMutex);
        m_aMade.push_back(Made{rName, xBridge});
        m_aKeys.push_back(pComponent);
    }
    // Matches by address rather than name, since all anonymous bridges share the empty name. With
    // keys A, B, C, removing B finds i = 1 and erases element 1 of both vectors, leaving A and C
    // still paired with their own entries. An unknown pointer changes nothing.
    void remove(lang::XComponent* pComponent)
    {
        std::lock_guard aGuard(m_aMutex);
        for (std::size_t i = 0; i < m_aKeys.size(); ++i)
            if (m_aKeys[i] == pComponent)
            {
                m_aKeys.erase(m_aKeys.begin() + static_cast<std::ptrdiff_t>(i));
                m_aMade.erase(m_aMade.begin() + static_cast<std::ptrdiff_t>(i));
                // The erasures shift the later elements down, so the loop must not go on with the
                // old index.
                return;
            }
    }

private:
    std::mutex m_aMutex;
    std::vector<Made> m_aMade;
    std::vector<lang::XComponent*> m_aKeys; // identity of each entry's bridge, never called
};

// Takes a bridge out of the registry when it is disposed.
class DisposeListener : public cppo::WeakImplHelper<lang::XEventListener>
{
public:
    // Keeps a plain pointer, not a Reference, so the listener takes no count on the bridge it
    // watches.
    explicit DisposeListener(lang::XComponent* pComponent) : m_pComponent(pComponent) {}
    // Uses the pointer stored at construction, not the event's source: remove compares addresses,
    // and another interface pointer to the same object may have a different one.
    void disposing(const lang::EventObject&) override { Registry::get().remove(m_pComponent); }

private:
    lang::XComponent* m_pComponent;
};

class BridgeFactory : public cppo::WeakImplHelper<bridge::XBridgeFactory, lang::XServiceInfo>
{
public:
    explicit BridgeFactory(orv::Reference<orv::XComponentContext> xContext)
        : m_xContext(std::move(xContext))
    {
        g_aModuleCount.acquire();
    }
    ~BridgeFactory() override { g_aModuleCount.release(); }

    // The bridge is registered only after initialize has returned. If creation or initialisation
    // throws, no entry is left and the name stays free for another try.
    orv::Reference<bridge::XBridge>
    makeBridge(const OUString& sName, const OUString& sProtocol,
               const orv::Reference<connection::XConnection>& aConnection,
               const orv::Reference<bridge::XInstanceProvider>& anInstanceProvider) override
    {
        // Only named bridges are checked, so there can be several anonymous ones. A name can be
        // used again once its bridge is disposed, as the listener then removes the entry.
        if (!sName.isEmpty() && Registry::get().find(sName).is())
            throw bridge::BridgeExistsException(OUString(u"BridgeFactory: a bridge named ") +
                                                    sName + OUString(u" exists already"),
                                                static_cast<cppo::OWeakObject*>(this));
        orv::Reference<lang::XMultiComponentFactory> xManager = m_xContext->getServiceManager();
        orv::Reference<bridge::XBridge> xBridge(
            xManager->createInstanceWithContext(OUString(BRIDGE_SERVICE), m_xContext), orv::QUERY);
        // A query on an empty reference gives an empty one, so the single test below covers both a
        // service that could not be created and one without XInitialization.
        orv::Reference<lang::XInitialization> xInit(xBridge, orv::QUERY);
        if (!xInit.is())
            throw orv::RuntimeException(OUString(u"BridgeFactory: no service ") +
                                            OUString(BRIDGE_SERVICE),
                                        static_cast<cppo::OWeakObject*>(this));
        // The arguments go by position: name, protocol, connection, instance provider. An empty
        // name is passed on as it is.
        xInit->initialize({orv::Any(sName), orv::Any(sProtocol), orv::Any(aConnection),
                           orv::Any(anInstanceProvider)});
        // The address from this one query is both the registry key and what the listener keeps;
        // they must be equal for remove to find the entry.
        orv::Reference<lang::XComponent> xComponent(xBridge, orv::QUERY);
        // Registered before the listener is attached, so a disposal reported through the listener
        // finds an entry to remove. The other way round, a bridge disposed in between would be
        // entered after its removal had run.
        Registry::get().add(sName, xBridge, xComponent.get());
        if (xComponent.is())
            xComponent->addEventListener(new DisposeListener(xComponent.get()));
        return xBridge;
    }

    // An unknown or empty name gives an empty reference, not an exception.
    orv::Reference<bridge::XBridge> getBridge(const OUString& sName) override
    {
        return Registry::get().find(sName);
    }

    // Includes the anonymous bridges, which getBridge cannot reach.
    orv::Sequence<orv::Reference<bridge::XBridge>> getExistingBridges() override
    {
        std::vector<orv::Reference<bridge::XBridge>> aAll = Registry::get().all();
        return orv::Sequence<orv::Reference<bridge::XBridge>>(aAll.data(),
                                                              static_cast<sal_Int32>(aAll.size()));
    }

    OUString getImplementationName() override { return OUString(IMPLEMENTATION_NAME); }
    bool supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> getSupportedServiceNames() override { return {OUString(SERVICE_NAME)}; }

private:
    orv::Reference<orv::XComponentContext> m_xContext;
};

// The cast picks one base through which to reach XInterface, as BridgeFactory inherits it by more
// than one path. The returned Reference takes the first count on the new object.
orv::Reference<orv::XInterface> create(const orv::Reference<orv::XComponentContext>& xContext)
{
    return orv::Reference<orv::XInterface>(
        static_cast<cppo::OWeakObject*>(new BridgeFactory(xContext)));
}

OUString implementationName()
{
    return OUString(IMPLEMENTATION_NAME);
}

orv::Sequence<OUString> serviceNames()
{
    return {OUString(SERVICE_NAME)};
}

// The row of nulls ends the table. The single component factory can make a new BridgeFactory for
// each request; they still agree on the existing bridges because those live in Registry, not in
// the object.
const cppo::ImplementationEntry g_aEntries[] = {
    {create, implementationName, serviceNames, cppo::createSingleComponentFactory, &g_aModuleCount,
     0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace

// The entry points every component library exports (see office/componententry.h).
extern "C"
{
    // Hands out a string literal, so the caller has nothing to free.
    SAL_DLLPUBLIC_EXPORT void component_getImplementationEnvironment(const char** ppEnvTypeName,
                                                                     void**)
    {
        *ppEnvTypeName = "msci";
    }

    SAL_DLLPUBLIC_EXPORT sal_Bool component_writeInfo(void* pServiceManager, void* pRegistryKey)
    {
        return cppo::component_writeInfoHelper(pServiceManager, pRegistryKey, g_aEntries);
    }

    SAL_DLLPUBLIC_EXPORT void* component_getFactory(const char* pImplName, void* pServiceManager,
                                                    void* pRegistryKey)
    {
        return cppo::component_getFactoryHelper(pImplName, pServiceManager, pRegistryKey,
                                                g_aEntries);
    }

    SAL_DLLPUBLIC_EXPORT sal_Bool component_canUnload(TimeValue* pTime)
    {
        return g_aModuleCount.canUnload(pTime);
    }
}
