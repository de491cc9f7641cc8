// The listener container: copy-on-write snapshots of the listeners, added and removed under the
// owner's mutex.
#include <cppo/interfacecontainer.hxx>

#include <algorithm>
#include <new>

#include <com/tav/quor/orv/RuntimeException.hxx>
#include <cppo/exception.hxx>

namespace cppo
{

namespace
{

// Never destroyed and owning no heap block: a container may be cleared among the exit handlers
// (a bridge ended as the process ends), after the statics made since then are gone.
std::shared_ptr<const OInterfaceContainerHelper::Elements> emptyElements()
{
    using Elements = OInterfaceContainerHelper::Elements;
    alignas(Elements) static unsigned char s_aStorage[sizeof(Elements)];
    static const Elements* s_pEmpty = new (s_aStorage) Elements();
    // Aliasing an empty owner: copies count no references anywhere.
    return std::shared_ptr<const Elements>(std::shared_ptr<const Elements>(), s_pEmpty);
}

} // namespace

OInterfaceContainerHelper::OInterfaceContainerHelper(osl::Mutex& rMutex)
    : m_rMutex(rMutex), m_pElements(emptyElements())
{
}

OInterfaceContainerHelper::~OInterfaceContainerHelper() = default;

sal_Int32 OInterfaceContainerHelper::addInterface(const orv::Reference<orv::XInterface>& rListener)
{
    if (!rListener.is())
        return getLength();
    osl::MutexGuard aGuard(m_rMutex);
    // Copy on write: snapshots handed out earlier keep their contents.
    auto pNew = std::make_shared<Elements>(*m_pElements);
    pNew->push_back(rListener);
    m_pElements = std::move(pNew);
    return static_cast<sal_Int32>(m_pElements->size());
}

sal_Int32
OInterfaceContainerHelper::removeInterface(const orv::Reference<orv::XInterface>& rListener)
{
    osl::MutexGuard aGuard(m_rMutex);
    const Elements& rOld = *m_pElements;
    // The same pointer first; only then the identity through XInterface, which asks the objects.
    auto it = std::find_if(rOld.begin(), rOld.end(),
                           [&](const orv::Reference<orv::XInterface>& x)
                           { return x.get() == rListener.get(); });
    if (it == rOld.end())
        it = std::find_if(rOld.begin(), rOld.end(),
                          [&](const orv::Reference<orv::XInterface>& x) { return x == rListener; });
    if (it != rOld.end())
    {
        auto pNew = std::make_shared<Elements>();
        pNew->reserve(rOld.size() - 1);
        pNew->insert(pNew->end(), rOld.begin(), it);
        pNew->insert(pNew->end(), it + 1, rOld.end());
        m_pElements = std::move(pNew);
    }
    return static_cast<sal_Int32>(m_pElements->size());
}

sal_Int32 OInterfaceContainerHelper::getLength() const
{
    osl::MutexGuard aGuard(m_rMutex);
    return static_cast<sal_Int32>(m_pElements->size());
}

orv::Sequence<orv::Reference<orv::XInterface>> OInterfaceContainerHelper::getElements() const
{
    std::shared_ptr<const Elements> p = snapshot();
    return orv::Sequence<orv::Reference<orv::XInterface>>(p->data(),
                                                          static_cast<sal_Int32>(p->size()));
}

void OInterfaceContainerHelper::clear()
{
    osl::MutexGuard aGuard(m_rMutex);
    m_pElements = emptyElements();
}

std::shared_ptr<const OInterfaceContainerHelper::Elements>
OInterfaceContainerHelper::snapshot() const
{
    osl::MutexGuard aGuard(m_rMutex);
    return m_pElements;
}

void OInterfaceContainerHelper::disposeAndClear(const lang::EventObject& rEvt)
{
    std::shared_ptr<const Elements> p;
    {
        osl::MutexGuard aGuard(m_rMutex);
        p = m_pElements;
        m_pElements = emptyElements();
    }
    for (const orv::Reference<orv::XInterface>& xElement : *p)
    {
        orv::Reference<lang::XEventListener> xListener(xElement, orv::QUERY);
        if (!xListener.is())
            continue;
        try
        {
            xListener->disposing(rEvt);
        }
        catch (const orv::RuntimeException&)
        {
            // A listener failing while it is let go must not keep the others from hearing.
            cppo::logDroppedException();
        }
    }
}

bool OInterfaceContainerHelper::handleDisposed(const lang::DisposedException& rEx,
                                               const orv::Reference<orv::XInterface>& rListener)
{
    if (rEx.Context.is() && rEx.Context != rListener)
        return false;
    removeInterface(rListener);
    return true;
}

OInterfaceIteratorHelper::OInterfaceIteratorHelper(OInterfaceContainerHelper& rCont)
    : m_rCont(rCont), m_pElements(rCont.snapshot())
{
}

orv::XInterface* OInterfaceIteratorHelper::next()
{
    if (m_nPos >= m_pElements->size())
        return nullptr;
    return (*m_pElements)[m_nPos++].get();
}

void OInterfaceIteratorHelper::remove()
{
    if (m_nPos > 0)
        m_rCont.removeInterface((*m_pElements)[m_nPos - 1]);
}

} // namespace cppo
