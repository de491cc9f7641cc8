// Weak objects and their connection points: counting, destruction at zero and weak references told
// of it.
#include <cppo/weak.hxx>

#include <vector>

#include <cppo/exception.hxx>
#include <osl/mutex.hxx>
#include <cppo/queryinterface.hxx>
#include <com/tav/quor/orv/XAdapter.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/orv/XReference.hxx>

namespace cppo
{

/** The adapter behind weak references to one OWeakObject.

    It is counted on its own and outlives the object as long as weak references hold it. */
class OWeakConnectionPoint : public orv::XAdapter
{
public:
    explicit OWeakConnectionPoint(OWeakObject* pObject) : m_nRef(0), m_pObject(pObject) {}

    orv::Any queryInterface(const orv::Type& rType) override
    {
        return cppo::queryInterface(rType, static_cast<orv::XAdapter*>(this),
                                    static_cast<orv::XInterface*>(this));
    }
    void acquire() noexcept override { osl_atomic_increment(&m_nRef); }
    void release() noexcept override
    {
        if (osl_atomic_decrement(&m_nRef) == 0)
            delete this;
    }

    orv::Reference<orv::XInterface> queryAdapted() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        if (!m_pObject || !m_pObject->tryAcquireFromWeak())
            return orv::Reference<orv::XInterface>();
        // The count was raised above: hand it over without raising it again.
        orv::Reference<orv::XInterface> xRet(
            static_cast<orv::XInterface*>(static_cast<orv::XWeak*>(m_pObject)), SAL_NO_ACQUIRE);
        return xRet;
    }

    void addReference(const orv::Reference<orv::XReference>& xRef) override
    {
        if (!xRef.is())
            return;
        osl::ClearableMutexGuard aGuard(m_aMutex);
        if (m_pObject)
        {
            m_aReferences.push_back(xRef);
            return;
        }
        aGuard.clear();
        // Already gone: tell the newcomer at once.
        xRef->dispose();
    }

    void removeReference(const orv::Reference<orv::XReference>& xRef) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        for (auto it = m_aReferences.begin(); it != m_aReferences.end(); ++it)
        {
            if (it->get() == xRef.get())
            {
                m_aReferences.erase(it);
                return;
            }
        }
    }

    /** Called once the object's count is 0: from now on nothing resolves. */
    void dispose()
    {
        std::vector<orv::Reference<orv::XReference>> aRefs;
        {
            osl::MutexGuard aGuard(m_aMutex);
            m_pObject = nullptr;
            aRefs.swap(m_aReferences);
        }
        for (const auto& xRef : aRefs)
        {
            try
            {
                xRef->dispose();
            }
            catch (const orv::RuntimeException&)
            {
                // The object is gone either way; every other weak reference must still hear it.
                cppo::logDroppedException();
            }
        }
    }

private:
    virtual ~OWeakConnectionPoint() = default;

    oslInterlockedCount m_nRef;
    osl::Mutex m_aMutex;
    OWeakObject* m_pObject;
    std::vector<orv::Reference<orv::XReference>> m_aReferences;
};

orv::Any OWeakObject::queryInterface(const orv::Type& rType)
{
    return cppo::queryInterface(rType, static_cast<orv::XWeak*>(this),
                                static_cast<orv::XInterface*>(static_cast<orv::XWeak*>(this)));
}

void OWeakObject::acquire() noexcept
{
    osl_atomic_increment(&m_refCount);
}

void OWeakObject::release() noexcept
{
    if (osl_atomic_decrement(&m_refCount) == 0)
        destroyAtZero();
}

void OWeakObject::destroyAtZero() noexcept
{
    if (m_pWeakConnectionPoint)
        m_pWeakConnectionPoint->dispose();
    delete this;
}

bool OWeakObject::tryAcquireFromWeak() noexcept
{
    sal_Int32 nCount = __atomic_load_n(&m_refCount, __ATOMIC_SEQ_CST);
    while (nCount > 0)
    {
        if (__atomic_compare_exchange_n(&m_refCount, &nCount, nCount + 1, false, __ATOMIC_SEQ_CST,
                                        __ATOMIC_SEQ_CST))
            return true;
    }
    return false;
}

orv::Reference<orv::XAdapter> OWeakObject::queryAdapter()
{
    OWeakConnectionPoint* p = __atomic_load_n(&m_pWeakConnectionPoint, __ATOMIC_ACQUIRE);
    if (!p)
    {
        auto* pNew = new OWeakConnectionPoint(this);
        pNew->acquire();
        OWeakConnectionPoint* pExpected = nullptr;
        if (__atomic_compare_exchange_n(&m_pWeakConnectionPoint, &pExpected, pNew, false,
                                        __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE))
            p = pNew;
        else
        {
            pNew->release();
            p = pExpected;
        }
    }
    return orv::Reference<orv::XAdapter>(p);
}

OWeakObject::~OWeakObject()
{
    if (m_pWeakConnectionPoint)
    {
        // An object destroyed without going through release (e.g. on the stack) still lets go
        // of its weak references.
        m_pWeakConnectionPoint->dispose();
        m_pWeakConnectionPoint->release();
    }
}

} // namespace cppo
