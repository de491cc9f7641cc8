// The registry of remote contexts: one record per live remote bridge, unique by name within
// the process, with observers told of every creation and disposal.
//
// Lock order: a context's mutex before the registry's. Observers run while the registry mutex
// is held (it is recursive, so they may call the registry again on the same thread).

#include <remote/context.h>

#include <osl/interlck.h>
#include <osl/mutex.h>
#include <rtl/ustring.hxx>

#include <atomic>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

namespace
{
// The record first, so that a remote_ContextRecord* is a ContextImpl*.
struct ContextImpl : remote_ContextRecord
{
    // Starts at 0; remote_createContext takes the first reference for its caller. The registry's
    // map holds none.
    oslInterlockedCount m_nRef = 0;
    // Set once, under m_hMutex. The last release calls dispose even after an explicit one, and
    // this flag makes the second run return at once.
    sal_Bool m_bDisposed = sal_False;
    // Each entry owns one reference to its listener.
    std::vector<remote_DisposingListener*> m_aListeners;
    // Recursive, as contextDispose holds it while a listener may call removeDisposeObserver on the
    // same thread.
    oslMutex m_hMutex = osl_createMutex();
};

struct Observer
{
    remote_contextListenerFunc m_pCallback;
    void* m_pUserData;
};

struct ContextRegistry
{
    oslMutex m_hMutex = osl_createMutex();
    // Plain pointers without a reference: contextDispose has to take the entry out before the
    // record is deleted.
    std::unordered_map<rtl::OUString, ContextImpl*, rtl::OUStringHash> m_aContexts;
    std::vector<Observer> m_aObservers;
};

// Scoped hold of a syslayer mutex.
class Hold
{
public:
    explicit Hold(oslMutex hMutex) : m_hMutex(hMutex) { osl_acquireMutex(m_hMutex); }
    ~Hold() { osl_releaseMutex(m_hMutex); }
    // A copy would release the mutex a second time.
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

private:
    oslMutex m_hMutex;
};

std::atomic<ContextRegistry*> g_pRegistry{nullptr};

// Made on first use under the global mutex and never destroyed.
ContextRegistry& registry()
{
    // The acquire load pairs with the release store below, so a thread that sees the pointer also
    // sees the finished registry. Later calls need no mutex.
    ContextRegistry* p = g_pRegistry.load(std::memory_order_acquire);
    if (p)
        return *p;
    Hold aGlobal(*osl_getGlobalMutex());
    // Another thread may have made the registry while this one waited. The global mutex already
    // orders the two, so a relaxed load is enough.
    p = g_pRegistry.load(std::memory_order_relaxed);
    if (!p)
    {
        p = new ContextRegistry;
        g_pRegistry.store(p, std::memory_order_release);
    }
    return *p;
}

ContextImpl* impl(remote_ContextRecord* p)
{
    return static_cast<ContextImpl*>(p);
}

// Calls every observer of a snapshot of the list; the caller holds the registry mutex.
void notifyObservers(ContextRegistry& rReg, sal_Int32 nEvent, rtl_uString* pName,
                     rtl_uString* pDescription)
{
    // A callback may add or remove observers, which would invalidate an iteration over the member
    // itself. An observer removed during the round is still called in it.
    std::vector<Observer> aCopy;
    {
        Hold aHold(rReg.m_hMutex);
        aCopy = rReg.m_aObservers;
    }
    for (const Observer& o : aCopy)
        o.m_pCallback(o.m_pUserData, nEvent, pName, pDescription);
}

// Runs after dispose has released connection and provider. The strings last until here because
// dispose still passes the name to its listeners.
void destroyContext(ContextImpl* p)
{
    rtl_uString_release(p->m_pName);
    rtl_uString_release(p->m_pDescription);
    rtl_uString_release(p->m_pProtocol);
    osl_destroyMutex(p->m_hMutex);
    delete p;
}

void SAL_CALL contextAcquire(remote_ContextRecord* pThis)
{
    osl_atomic_increment(&impl(pThis)->m_nRef);
}

void SAL_CALL contextRelease(remote_ContextRecord* pThis)
{
    ContextImpl* p = impl(pThis);
    if (osl_atomic_decrement(&p->m_nRef) != 0)
        return;
    // Alive again while dispose runs, so that its listeners may use the record.
    osl_atomic_increment(&p->m_nRef);
    p->dispose(p);
    // With one reference left, the count goes 1, 0, 1 during dispose, then 0, and the record is
    // destroyed. If a listener acquired it meanwhile, the count ends at 1 and the record lives
    // until that reference is released.
    if (osl_atomic_decrement(&p->m_nRef) == 0)
        destroyContext(p);
}

void SAL_CALL contextAddDisposeObserver(remote_ContextRecord* pThis,
                                        remote_DisposingListener* pListener)
{
    ContextImpl* p = impl(pThis);
    Hold aHold(p->m_hMutex);
    // The reference is given back by removeDisposeObserver or after the listener was told of the
    // disposal. A listener added twice has two entries.
    pListener->acquire(pListener);
    p->m_aListeners.push_back(pListener);
}

void SAL_CALL contextRemoveDisposeObserver(remote_ContextRecord* pThis,
                                           remote_DisposingListener* pListener)
{
    ContextImpl* p = impl(pThis);
    Hold aHold(p->m_hMutex);
    for (auto it = p->m_aListeners.begin(); it != p->m_aListeners.end(); ++it)
        if (*it == pListener)
        {
            // Removes a single entry and returns, since the iterator is invalid after erase. An
            // unknown listener is ignored, as is one whose list dispose has already taken.
            p->m_aListeners.erase(it);
            pListener->release(pListener);
            return;
        }
}

void SAL_CALL contextDispose(remote_ContextRecord* pThis)
{
    ContextImpl* p = impl(pThis);
    // Held to the end, callbacks included, so adding or removing a listener on another thread
    // waits until the disposal is done.
    Hold aHold(p->m_hMutex);
    if (p->m_bDisposed)
        return;
    p->m_bDisposed = sal_True;
    {
        ContextRegistry& rReg = registry();
        Hold aReg(rReg.m_hMutex);
        auto it = rReg.m_aContexts.find(rtl::OUString(p->m_pName));
        // Only this record's own entry is erased, not one that another context has under the same
        // name. It goes before the observers are told, so they no longer find the name.
        if (it != rReg.m_aContexts.end() && it->second == p)
            rReg.m_aContexts.erase(it);
        notifyObservers(rReg, REMOTE_CONTEXT_DESTROY, p->m_pName, p->m_pDescription);
    }
    if (p->m_pInstanceProvider)
    {
        p->m_pInstanceProvider->release(p->m_pInstanceProvider);
        p->m_pInstanceProvider = nullptr;
    }
    // The connection is released unchecked, because every context has one, unlike the provider.
    // The null left behind tells ORemoteBridge::disposing that the context is already being
    // disposed.
    p->m_pConnection->release(p->m_pConnection);
    p->m_pConnection = nullptr;
    std::vector<remote_DisposingListener*> aListeners;
    // A bridge told here calls removeDisposeObserver in turn. It then finds an empty list, so the
    // loop is undisturbed and the listener's reference is released just once, below.
    aListeners.swap(p->m_aListeners);
    for (remote_DisposingListener* pListener : aListeners)
    {
        pListener->disposing(pListener, p->m_pName);
        pListener->release(pListener);
    }
}
} // namespace

extern "C"
{

    SAL_DLLPUBLIC remote_ContextRecord* SAL_CALL remote_createContext(
        remote_ConnectionRecord* pConnection, rtl_uString* pName, rtl_uString* pDescription,
        rtl_uString* pProtocol, remote_ProviderRecord* pInstanceProvider)
    {
        ContextRegistry& rReg = registry();
        // One hold spans the check and the insertion, so two threads cannot both create a context
        // of the same name.
        Hold aReg(rReg.m_hMutex);
        if (rReg.m_aContexts.count(rtl::OUString(pName)))
            return nullptr;
        auto* p = new ContextImpl;
        p->m_pConnection = pConnection;
        pConnection->acquire(pConnection);
        p->m_pInstanceProvider = pInstanceProvider;
        if (pInstanceProvider)
            pInstanceProvider->acquire(pInstanceProvider);
        p->m_pName = pName;
        rtl_uString_acquire(pName);
        p->m_pDescription = pDescription;
        rtl_uString_acquire(pDescription);
        p->m_pProtocol = pProtocol;
        rtl_uString_acquire(pProtocol);
        p->acquire = contextAcquire;
        p->release = contextRelease;
        p->query = nullptr;
        p->addDisposeObserver = contextAddDisposeObserver;
        p->removeDisposeObserver = contextRemoveDisposeObserver;
        p->dispose = contextDispose;
        // Empty at creation; ORemoteBridge::getInstance tests this slot before it calls through
        // it.
        p->fetchRemoteInstance = nullptr;
        p->m_pReserved1 = nullptr;
        p->m_pReserved2 = nullptr;
        // This reference belongs to the caller, who has to release it.
        p->acquire(p);
        rReg.m_aContexts.emplace(rtl::OUString(pName), p);
        // Comes after the insertion, so an observer can already get the new context by its name.
        notifyObservers(rReg, REMOTE_CONTEXT_CREATE, pName, pDescription);
        return p;
    }

    SAL_DLLPUBLIC remote_ContextRecord* SAL_CALL remote_getContext(rtl_uString* pName)
    {
        ContextRegistry& rReg = registry();
        Hold aReg(rReg.m_hMutex);
        auto it = rReg.m_aContexts.find(rtl::OUString(pName));
        if (it == rReg.m_aContexts.end())
            return nullptr;
        // The caller gets its own reference and has to release it; an unknown name gives null.
        it->second->acquire(it->second);
        return it->second;
    }

    SAL_DLLPUBLIC rtl_uString** SAL_CALL remote_getContextList(sal_Int32* pnStringCount,
                                                               remote_memAlloc memAlloc)
    {
        ContextRegistry& rReg = registry();
        Hold aReg(rReg.m_hMutex);
        std::size_t n = rReg.m_aContexts.size();
        *pnStringCount = static_cast<sal_Int32>(n);
        // The caller owns the array and one reference to each name in it. The order is that of the
        // hash map, so it is unspecified. With no contexts the count is 0 and whatever memAlloc
        // returned for 0 bytes is passed on.
        auto** ppNames = static_cast<rtl_uString**>(memAlloc(n * sizeof(rtl_uString*)));
        if (n == 0 || !ppNames)
            return ppNames;
        std::memset(ppNames, 0, n * sizeof(rtl_uString*));
        std::size_t i = 0;
        for (auto& rEntry : rReg.m_aContexts)
        {
            ppNames[i] = rEntry.second->m_pName;
            rtl_uString_acquire(ppNames[i]);
            ++i;
        }
        return ppNames;
    }

    SAL_DLLPUBLIC void SAL_CALL remote_addContextListener(remote_contextListenerFunc listener,
                                                          void* pUserData)
    {
        ContextRegistry& rReg = registry();
        Hold aReg(rReg.m_hMutex);
        // Contexts that already exist are not reported, only later events. The same pair added
        // twice is called twice.
        rReg.m_aObservers.push_back(Observer{listener, pUserData});
    }

    SAL_DLLPUBLIC void SAL_CALL remote_removeContextListener(remote_contextListenerFunc listener,
                                                             void* pUserData)
    {
        ContextRegistry& rReg = registry();
        Hold aReg(rReg.m_hMutex);
        auto& rObservers = rReg.m_aObservers;
        for (auto it = rObservers.begin(); it != rObservers.end(); ++it)
            if (it->m_pCallback == listener && it->m_pUserData == pUserData)
            {
                rObservers.erase(it);
                return;
            }
    }

    SAL_DLLPUBLIC const char* SAL_CALL GetVersionInfo()
    {
        return "remotectx3 1.0 (quor remote context registry)";
    }

} // extern "C"
