// OWeakAggObject: a weak object that can be aggregated into a delegator.
#pragma once

#include <cppo/weak.hxx>
#include <orv/WeakReference.hxx>
#include <com/tav/quor/orv/XAggregation.hxx>

namespace cppo
{

/** A weak object that can be aggregated.

    The delegator is kept without a count (a weak reference, or the plain pointer when the
    delegator offers no XWeak); once set, queryInterface, acquire and release go to it. Derived
    classes extend queryAggregation, asking this class first or last as they need. */
class OWeakAggObject : public OWeakObject, public orv::XAggregation
{
public:
    OWeakAggObject() = default;

    orv::Any queryInterface(const orv::Type& rType) override;
    void acquire() noexcept override;
    void release() noexcept override;

    virtual ~OWeakAggObject() override;

    orv::Any queryAggregation(const orv::Type& rType) override;
    void setDelegator(const orv::Reference<orv::XInterface>& xDelegator) override;

protected:
    /** The delegator, or null when none is set or it is gone. */
    orv::Reference<orv::XInterface> getDelegator() const;

private:
    orv::WeakReferenceHelper m_aDelegator;
    orv::XInterface* m_pPlainDelegator = nullptr;
};

} // namespace cppo
