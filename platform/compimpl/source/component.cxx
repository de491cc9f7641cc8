// The aggregatable component helper: reference counting, aggregation and dispose.
#include <cppo/component.hxx>

#include <cppo/exception.hxx>
#include <cppo/queryinterface.hxx>
#include <cppo/typeprovider.hxx>

#include "componentprotocol.hxx"

namespace cppo
{

// Gives an object that may be part of an outer one the same listener and dispose behaviour as a
// plain component. The delegator decides the path: with one set, release goes to the base class
// and events name the outer object; without one, the last release disposes the object and then
// destroys it. Interfaces are answered in queryAggregation, which tries the helper's own before
// the base's.
OComponentHelper::OComponentHelper(osl::Mutex& rMutex) : rBHelper(rMutex) {}

OComponentHelper::~OComponentHelper() = default;

orv::Any OComponentHelper::queryInterface(const orv::Type& rType)
{
    return OWeakAggObject::queryInterface(rType);
}

void OComponentHelper::acquire() noexcept
{
    OWeakAggObject::acquire();
}

void OComponentHelper::release() noexcept
{
    // An aggregated object skips the disposal on last release below.
    if (getDelegator().is())
    {
        OWeakAggObject::release();
        return;
    }
    if (osl_atomic_decrement(&m_refCount) != 0)
        return;
    if (!rBHelper.bDisposed)
    {
        // Without this, xSelf in dispose would raise the count from 0 to 1 and drop it to 0 again,
        // entering release a second time and destroying the object while this call still uses it.
        osl_atomic_increment(&m_refCount);
        try
        {
            dispose();
        }
        catch (const orv::RuntimeException&)
        {
            // release cannot report; the object is disposed regardless and goes on to be freed
            cppo::logDroppedException();
        }
        // Not zero if someone took a reference during dispose; that holder's release then finds
        // bDisposed set and frees the object.
        if (osl_atomic_decrement(&m_refCount) != 0)
            return;
    }
    destroyAtZero();
}

orv::Any OComponentHelper::queryAggregation(const orv::Type& rType)
{
    orv::Any aRet = cppo::queryInterface(rType, static_cast<lang::XComponent*>(this),
                                         static_cast<lang::XTypeProvider*>(this));
    if (aRet.hasValue())
        return aRet;
    return OWeakAggObject::queryAggregation(rType);
}

orv::Sequence<orv::Type> OComponentHelper::getTypes()
{
    // Built on the first call and shared by later ones; initialization of a local static is
    // thread-safe.
    static const orv::Sequence<orv::Type> s_aTypes{
        detail::typeOf<lang::XComponent>(), detail::typeOf<lang::XTypeProvider>(),
        detail::typeOf<orv::XAggregation>(), detail::typeOf<orv::XWeak>()};
    return s_aTypes;
}

orv::Sequence<sal_Int8> OComponentHelper::getImplementationId()
{
    return orv::Sequence<sal_Int8>();
}

void OComponentHelper::disposing() {}

void OComponentHelper::dispose()
{
    // The event names the outer object when aggregated.
    orv::Reference<orv::XInterface> xSelf(getDelegator());
    if (!xSelf.is())
        xSelf = orv::Reference<orv::XInterface>(*this);
    detail::disposeComponent(rBHelper, xSelf, [this] { disposing(); });
}

void OComponentHelper::addEventListener(const orv::Reference<lang::XEventListener>& xListener)
{
    orv::Reference<orv::XInterface> xSelf(getDelegator());
    // The same choice of source as in dispose, so a listener that comes too late and is told at
    // once sees the same object as those told by dispose.
    if (!xSelf.is())
        xSelf = orv::Reference<orv::XInterface>(*this);
    detail::addEventListener(rBHelper, xSelf, xListener);
}

void OComponentHelper::removeEventListener(const orv::Reference<lang::XEventListener>& xListener)
{
    detail::removeEventListener(rBHelper, xListener);
}

} // namespace cppo
