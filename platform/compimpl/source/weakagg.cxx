// The aggregatable weak object: its delegator's count and interfaces.
#include <cppo/weakagg.hxx>

#include <cppo/queryinterface.hxx>

namespace cppo
{

OWeakAggObject::~OWeakAggObject() = default;

orv::Reference<orv::XInterface> OWeakAggObject::getDelegator() const
{
    if (m_pPlainDelegator)
        return orv::Reference<orv::XInterface>(m_pPlainDelegator);
    return m_aDelegator.get();
}

orv::Any OWeakAggObject::queryInterface(const orv::Type& rType)
{
    orv::Reference<orv::XInterface> xDelegator(getDelegator());
    if (xDelegator.is())
        return xDelegator->queryInterface(rType);
    return queryAggregation(rType);
}

void OWeakAggObject::acquire() noexcept
{
    orv::Reference<orv::XInterface> xDelegator(getDelegator());
    if (xDelegator.is())
        xDelegator->acquire();
    else
        OWeakObject::acquire();
}

void OWeakAggObject::release() noexcept
{
    // While the delegator is being destroyed its weak reference reads as gone, so the release of
    // the delegator's own reference to us comes back to our count.
    orv::Reference<orv::XInterface> xDelegator(getDelegator());
    if (xDelegator.is())
        xDelegator->release();
    else
        OWeakObject::release();
}

orv::Any OWeakAggObject::queryAggregation(const orv::Type& rType)
{
    return cppo::queryInterface(
        rType, static_cast<orv::XInterface*>(static_cast<orv::XWeak*>(this)),
        static_cast<orv::XWeak*>(this), static_cast<orv::XAggregation*>(this));
}

void OWeakAggObject::setDelegator(const orv::Reference<orv::XInterface>& xDelegator)
{
    m_pPlainDelegator = nullptr;
    m_aDelegator = orv::WeakReferenceHelper(xDelegator);
    if (xDelegator.is() && !m_aDelegator.get().is())
        m_pPlainDelegator =
            xDelegator.get(); // no XWeak: the delegator clears itself before it dies
}

} // namespace cppo
