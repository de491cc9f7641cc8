// Weak references over XWeak::queryAdapter: a listener registered with the adapter drops
// the adapter when the object dies, so the reference then reads as none.

#include <atomic>
#include <mutex>

#include <com/tav/quor/orv/XAdapter.hxx>
#include <com/tav/quor/orv/XReference.hxx>
#include <com/tav/quor/orv/XWeak.hxx>
#include <orv/WeakReference.hxx>

namespace com::tav::quor::orv
{
namespace detail
{
// Holds the link between one weak reference and the adapter of its object. While m_xAdapter is set
// the object may still be reached; once dispose or detach has taken it out, resolve answers none
// for good, since no method sets it again.
class WeakRefListener final : public XReference
{
    // Starts at 1, the count owned by the creator. The constructor passes this to addReference, so
    // an acquire and release made during that call cannot bring the count to zero and delete a
    // half-built listener.
    std::atomic<sal_Int32> m_nRef{1};
    // Guards m_xAdapter alone. Calls on the adapter are made after unlocking, so an adapter that
    // calls back into dispose does not meet a mutex this thread already holds.
    std::mutex m_aMutex;
    Reference<XAdapter> m_xAdapter;

public:
    explicit WeakRefListener(const Reference<XAdapter>& xAdapter) : m_xAdapter(xAdapter)
    {
        if (m_xAdapter.is())
            m_xAdapter->addReference(this);
    }
    ~WeakRefListener() = default;

    // Returns null for a null object and also for one without XWeak; the weak reference then reads
    // as none, with no error raised.
    static WeakRefListener* fromObject(const Reference<XInterface>& xObject)
    {
        Reference<XWeak> xWeak(xObject, QUERY);
        if (!xWeak.is())
            return nullptr;
        return new WeakRefListener(xWeak->queryAdapter());
    }

    Any queryInterface(const Type& rType) override
    {
        if (rType == typeOf<XReference>())
            return Any(Reference<XReference>(this));
        if (rType == typeOf<XInterface>())
            return Any(Reference<XInterface>(static_cast<XInterface*>(this)));
        return Any();
    }
    void acquire() noexcept override { ++m_nRef; }
    void release() noexcept override
    {
        if (--m_nRef == 0)
            delete this;
    }
    // Called by the adapter when the object dies.
    void dispose() override
    {
        // Declared outside the locked block so that the adapter's release, which may run foreign
        // code, happens after the mutex is free.
        Reference<XAdapter> xAdapter;
        {
            std::lock_guard aGuard(m_aMutex);
            xAdapter = std::move(m_xAdapter);
        }
    }

    // Returns a counted copy, which keeps the adapter alive for the caller even if dispose empties
    // the member right afterwards.
    Reference<XAdapter> adapter()
    {
        std::lock_guard aGuard(m_aMutex);
        return m_xAdapter;
    }

    // Unregisters from the adapter before the holder lets go.
    void detach()
    {
        // Taking the adapter out under the lock means that when dispose and detach meet, one gets
        // it and the other finds none, so removeReference is called at most once.
        Reference<XAdapter> xAdapter;
        {
            std::lock_guard aGuard(m_aMutex);
            xAdapter = std::move(m_xAdapter);
        }
        if (xAdapter.is())
            xAdapter->removeReference(this);
    }

    Reference<XInterface> resolve()
    {
        Reference<XAdapter> xAdapter = adapter();
        return xAdapter.is() ? xAdapter->queryAdapted() : Reference<XInterface>();
    }
};

namespace
{
// Unregisters, gives back the creator's count and nulls the caller's pointer. The null makes a
// second drop harmless, as when clear is followed by the destructor.
void drop(WeakRefListener*& p)
{
    if (p)
    {
        p->detach();
        p->release();
        p = nullptr;
    }
}

// Each holder gets a listener of its own, registered separately, so dropping one leaves its copies
// working. Copying a reference whose object is already dead gives null rather than an empty
// listener.
WeakRefListener* copyOf(WeakRefListener* p)
{
    if (!p)
        return nullptr;
    Reference<XAdapter> xAdapter = p->adapter();
    return xAdapter.is() ? new WeakRefListener(xAdapter) : nullptr;
}
} // namespace
} // namespace detail

WeakReferenceHelper::WeakReferenceHelper(const WeakReferenceHelper& rRef)
    : m_pImpl(detail::copyOf(rRef.m_pImpl))
{
}

// Takes the listener over without touching the adapter: the registration is tied to the listener's
// address, which does not change.
WeakReferenceHelper::WeakReferenceHelper(WeakReferenceHelper&& rRef) noexcept
    : m_pImpl(rRef.m_pImpl)
{
    rRef.m_pImpl = nullptr;
}

WeakReferenceHelper::WeakReferenceHelper(const Reference<XInterface>& rObject)
    : m_pImpl(detail::WeakRefListener::fromObject(rObject))
{
}

WeakReferenceHelper::~WeakReferenceHelper()
{
    detail::drop(m_pImpl);
}

WeakReferenceHelper& WeakReferenceHelper::operator=(const WeakReferenceHelper& rRef)
{
    if (this != &rRef)
    {
        // The new listener is made before the old one is dropped, so if making it throws, this
        // reference keeps its former target.
        detail::WeakRefListener* pNew = detail::copyOf(rRef.m_pImpl);
        detail::drop(m_pImpl);
        m_pImpl = pNew;
    }
    return *this;
}

WeakReferenceHelper& WeakReferenceHelper::operator=(WeakReferenceHelper&& rRef) noexcept
{
    // Without this test a self-move would drop the listener and lose the target.
    if (this != &rRef)
    {
        detail::drop(m_pImpl);
        m_pImpl = rRef.m_pImpl;
        rRef.m_pImpl = nullptr;
    }
    return *this;
}

WeakReferenceHelper& WeakReferenceHelper::operator=(const Reference<XInterface>& rObject)
{
    detail::WeakRefListener* pNew = detail::WeakRefListener::fromObject(rObject);
    detail::drop(m_pImpl);
    m_pImpl = pNew;
    return *this;
}

Reference<XInterface> WeakReferenceHelper::get() const
{
    return m_pImpl ? m_pImpl->resolve() : Reference<XInterface>();
}

void WeakReferenceHelper::clear()
{
    detail::drop(m_pImpl);
}
} // namespace com::tav::quor::orv
