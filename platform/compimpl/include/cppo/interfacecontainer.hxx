// Lists of listeners guarded by their owner's mutex and told over a snapshot.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <osl/mutex.hxx>

#include <cppo/detail/base.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>

namespace cppo
{

class OInterfaceIteratorHelper;

/** A list of listeners guarded by the owner's mutex.

    Listeners are compared by identity. Notification runs over a snapshot taken under the mutex,
    so listeners may add or remove themselves (or others) while they are being told, and no
    listener is called with the mutex held. */
class OInterfaceContainerHelper
{
public:
    using Elements = std::vector<orv::Reference<orv::XInterface>>;

    explicit OInterfaceContainerHelper(osl::Mutex& rMutex);
    OInterfaceContainerHelper(const OInterfaceContainerHelper&) = delete;
    OInterfaceContainerHelper& operator=(const OInterfaceContainerHelper&) = delete;
    ~OInterfaceContainerHelper();

    /** Adds the listener (also when it is already there) and returns the new count. */
    sal_Int32 addInterface(const orv::Reference<orv::XInterface>& rListener);
    /** Removes one occurrence of the listener and returns the new count. */
    sal_Int32 removeInterface(const orv::Reference<orv::XInterface>& rListener);
    sal_Int32 getLength() const;
    orv::Sequence<orv::Reference<orv::XInterface>> getElements() const;
    void clear();

    /** Tells every listener `disposing(rEvt)` and empties the container. */
    void disposeAndClear(const lang::EventObject& rEvt);

    /** Calls (listener->*method)(rEvent) on each listener of type L in the snapshot. A listener
        that throws DisposedException about itself (or with no context) is removed, and the others
        are still told; other exceptions end the notification and propagate. */
    template <class L, class E> void notifyEach(void (L::*method)(const E&), const E& rEvent);

    /** Calls f(Reference<L>) on each listener of type L in the snapshot. */
    template <class L, class F> void forEach(F f);

    /** The current elements as a snapshot that later changes do not touch. */
    std::shared_ptr<const Elements> snapshot() const;

private:
    friend class OInterfaceIteratorHelper;
    bool handleDisposed(const lang::DisposedException& rEx,
                        const orv::Reference<orv::XInterface>& rListener);

    osl::Mutex& m_rMutex;
    std::shared_ptr<const Elements> m_pElements;
};

/** Iterates over a snapshot of a container. */
class OInterfaceIteratorHelper
{
public:
    explicit OInterfaceIteratorHelper(OInterfaceContainerHelper& rCont);

    bool hasMoreElements() const { return m_nPos < m_pElements->size(); }
    /** The next element; stays valid while the iterator lives. */
    orv::XInterface* next();
    /** Removes the element last returned by next() from the container. */
    void remove();

private:
    OInterfaceContainerHelper& m_rCont;
    std::shared_ptr<const OInterfaceContainerHelper::Elements> m_pElements;
    std::size_t m_nPos = 0;
};

template <class L, class F> void OInterfaceContainerHelper::forEach(F f)
{
    std::shared_ptr<const Elements> pElements = snapshot();
    for (const orv::Reference<orv::XInterface>& xElement : *pElements)
    {
        orv::Reference<L> xListener(xElement, orv::QUERY);
        if (!xListener.is())
            continue;
        try
        {
            f(xListener);
        }
        catch (const lang::DisposedException& rEx)
        {
            if (!handleDisposed(rEx, xElement))
                throw;
        }
    }
}

template <class L, class E>
void OInterfaceContainerHelper::notifyEach(void (L::*method)(const E&), const E& rEvent)
{
    forEach<L>([method, &rEvent](const orv::Reference<L>& xListener)
               { (xListener.get()->*method)(rEvent); });
}

/** Containers of listeners keyed by Key (a Type, a handle or a name), all over one mutex. */
template <class Key> class OMultiTypeInterfaceContainerHelperVar
{
public:
    explicit OMultiTypeInterfaceContainerHelperVar(osl::Mutex& rMutex) : m_rMutex(rMutex) {}
    OMultiTypeInterfaceContainerHelperVar(const OMultiTypeInterfaceContainerHelperVar&) = delete;
    OMultiTypeInterfaceContainerHelperVar&
    operator=(const OMultiTypeInterfaceContainerHelperVar&) = delete;

    /** The keys that have listeners. */
    orv::Sequence<Key> getContainedTypes() const
    {
        osl::MutexGuard aGuard(m_rMutex);
        std::vector<Key> aKeys;
        for (const auto& rEntry : m_aMap)
            if (rEntry.second->getLength() > 0)
                aKeys.push_back(rEntry.first);
        return orv::Sequence<Key>(aKeys.data(), static_cast<sal_Int32>(aKeys.size()));
    }

    /** The container for the key, or null when nothing was ever added for it. Containers stay
        alive as long as this object, so the pointer may be used outside the mutex. */
    OInterfaceContainerHelper* getContainer(const Key& rKey) const
    {
        osl::MutexGuard aGuard(m_rMutex);
        for (const auto& rEntry : m_aMap)
            if (rEntry.first == rKey)
                return rEntry.second.get();
        return nullptr;
    }

    sal_Int32 addInterface(const Key& rKey, const orv::Reference<orv::XInterface>& rListener)
    {
        osl::MutexGuard aGuard(m_rMutex);
        OInterfaceContainerHelper* pCont = getContainer(rKey);
        if (!pCont)
        {
            m_aMap.emplace_back(rKey, std::make_unique<OInterfaceContainerHelper>(m_rMutex));
            pCont = m_aMap.back().second.get();
        }
        return pCont->addInterface(rListener);
    }

    sal_Int32 removeInterface(const Key& rKey, const orv::Reference<orv::XInterface>& rListener)
    {
        osl::MutexGuard aGuard(m_rMutex);
        OInterfaceContainerHelper* pCont = getContainer(rKey);
        return pCont ? pCont->removeInterface(rListener) : 0;
    }

    /** Tells every listener of every key `disposing(rEvt)` and empties all containers. */
    void disposeAndClear(const lang::EventObject& rEvt)
    {
        std::vector<OInterfaceContainerHelper*> aConts;
        {
            osl::MutexGuard aGuard(m_rMutex);
            for (const auto& rEntry : m_aMap)
                aConts.push_back(rEntry.second.get());
        }
        for (OInterfaceContainerHelper* pCont : aConts)
            pCont->disposeAndClear(rEvt);
    }

    void clear()
    {
        osl::MutexGuard aGuard(m_rMutex);
        for (const auto& rEntry : m_aMap)
            rEntry.second->clear();
    }

private:
    osl::Mutex& m_rMutex;
    std::vector<std::pair<Key, std::unique_ptr<OInterfaceContainerHelper>>> m_aMap;
};

using OMultiTypeInterfaceContainerHelper = OMultiTypeInterfaceContainerHelperVar<orv::Type>;
using OMultiTypeInterfaceContainerHelperInt32 = OMultiTypeInterfaceContainerHelperVar<sal_Int32>;

/** The listeners and the dispose state of a component, over the component's mutex. */
template <class Container, class Key> struct OBroadcastHelperVar
{
    osl::Mutex& rMutex;
    Container aLC;
    bool bDisposed = false;
    bool bInDispose = false;

    explicit OBroadcastHelperVar(osl::Mutex& rMutex_) : rMutex(rMutex_), aLC(rMutex_) {}

    /** Adds the listener unless the component is disposed or being disposed. */
    void addListener(const Key& rKey, const orv::Reference<orv::XInterface>& rListener)
    {
        osl::MutexGuard aGuard(rMutex);
        if (!bDisposed && !bInDispose)
            aLC.addInterface(rKey, rListener);
    }

    void removeListener(const Key& rKey, const orv::Reference<orv::XInterface>& rListener)
    {
        aLC.removeInterface(rKey, rListener);
    }

    OInterfaceContainerHelper* getContainer(const Key& rKey) const
    {
        return aLC.getContainer(rKey);
    }
};

using OBroadcastHelper = OBroadcastHelperVar<OMultiTypeInterfaceContainerHelper, orv::Type>;

} // namespace cppo
