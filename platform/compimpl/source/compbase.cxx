// The component helpers' base: dispose, event listeners and queryInterface over the declared
// interfaces.
#include <cppo/compbase.hxx>

#include "componentprotocol.hxx"

#include <com/tav/quor/lang/DisposedException.hxx>
#include <cppo/exception.hxx>

namespace cppo
{

// Implements the life cycle of a component that is not aggregated: listeners register, dispose
// tells them and runs the disposing hook, and the last release disposes first if nobody has. The
// flags in rBHelper, guarded by its mutex, decide whether a listener is stored or told at once and
// whether checkDisposed throws. The dispose sequence itself is in detail::disposeComponent.
void throwDisposed(const char* pClassName, const orv::Reference<orv::XInterface>& xContext)
{
    throw lang::DisposedException(rtl::OUString::createFromAscii(pClassName) +
                                      rtl::OUString(u" object has already been disposed"),
                                  xContext);
}

namespace detail
{

void addEventListener(OBroadcastHelper& rBHelper, const orv::Reference<orv::XInterface>& xSelf,
                      const orv::Reference<lang::XEventListener>& xListener)
{
    if (!xListener.is())
        return;
    {
        // The flags are tested and the listener is added under one lock, so dispose cannot start
        // in between and miss it.
        osl::MutexGuard aGuard(rBHelper.rMutex);
        if (!rBHelper.bDisposed && !rBHelper.bInDispose)
        {
            rBHelper.aLC.addInterface(detail::typeOf<lang::XEventListener>(), xListener);
            return;
        }
    }
    // Reached when dispose is running or done. The guard's scope has ended, so the listener is
    // called without this lock and may call back into the object.
    xListener->disposing(lang::EventObject(xSelf));
}

void removeEventListener(OBroadcastHelper& rBHelper,
                         const orv::Reference<lang::XEventListener>& xListener)
{
    rBHelper.aLC.removeInterface(detail::typeOf<lang::XEventListener>(), xListener);
}

} // namespace detail

WeakComponentImplHelperBase::WeakComponentImplHelperBase(osl::Mutex& rMutex) : rBHelper(rMutex) {}

WeakComponentImplHelperBase::~WeakComponentImplHelperBase() = default;

// Does nothing by default. dispose runs it once, after the listeners have been told and outside
// the lock that disposeComponent takes.
void WeakComponentImplHelperBase::disposing() {}

orv::Any WeakComponentImplHelperBase::queryInterface(const orv::Type& rType)
{
    orv::Any aRet = cppo::queryInterface(rType, static_cast<lang::XComponent*>(this));
    if (aRet.hasValue())
        return aRet;
    return OWeakObject::queryInterface(rType);
}

void WeakComponentImplHelperBase::acquire() noexcept
{
    OWeakObject::acquire();
}

void WeakComponentImplHelperBase::release() noexcept
{
    if (osl_atomic_decrement(&m_refCount) != 0)
        return;
    if (!rBHelper.bDisposed)
    {
        // Keep the object alive while it disposes itself; dispose may hand out references.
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
        // Example: the last release takes the count from 1 to 0, and it is put back to 1 for
        // dispose. If a listener kept a reference the count is now 2, this decrement leaves 1 and
        // the object lives on, disposed. When that reference goes, bDisposed is set and release
        // goes straight to destroyAtZero.
        if (osl_atomic_decrement(&m_refCount) != 0)
            return;
    }
    destroyAtZero();
}

void WeakComponentImplHelperBase::dispose()
{
    // Serves as the event's source and also holds the object while listeners and the hook run, as
    // they may drop the caller's last reference.
    orv::Reference<orv::XInterface> xSelf(*this);
    detail::disposeComponent(rBHelper, xSelf, [this] { disposing(); });
}

void WeakComponentImplHelperBase::addEventListener(
    const orv::Reference<lang::XEventListener>& xListener)
{
    detail::addEventListener(rBHelper, orv::Reference<orv::XInterface>(*this), xListener);
}

void WeakComponentImplHelperBase::removeEventListener(
    const orv::Reference<lang::XEventListener>& xListener)
{
    detail::removeEventListener(rBHelper, xListener);
}

void WeakComponentImplHelperBase::checkDisposed(const char* pClassName) const
{
    osl::MutexGuard aGuard(rBHelper.rMutex);
    // Tests bDisposed alone, so calls made while dispose is still running, for instance from
    // disposing(), pass.
    if (rBHelper.bDisposed)
        throwDisposed(pClassName, orv::Reference<orv::XInterface>(
                                      const_cast<WeakComponentImplHelperBase&>(*this)));
}

} // namespace cppo
