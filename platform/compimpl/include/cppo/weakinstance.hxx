// The one live instance of a kind in the process, made again once nobody holds it.
#pragma once

#include <com/tav/quor/orv/XInterface.hxx>
#include <cppo/weak.hxx>
#include <orv/Reference.hxx>
#include <orv/WeakReference.hxx>
#include <osl/mutex.hxx>

namespace cppo
{

/** Holds the instance weakly; define one as a function-local static per kind:

        static cppo::WeakInstance s_aFactory;
        return s_aFactory.get([&] { return new FactoryImpl(xContext); });

    The slot is never destroyed, so that an instance released while statics go finds it. */
class WeakInstance
{
public:
    /** The live instance, else the one create() makes (an OWeakObject*), under the global
        mutex so that two threads asking at once get the same one. */
    template <class Create>
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> get(Create&& create)
    {
        osl::MutexGuard aGuard(osl::Mutex::getGlobalMutex());
        com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> xInstance = m_pSlot->get();
        if (!xInstance.is())
        {
            xInstance = static_cast<OWeakObject*>(create());
            *m_pSlot = xInstance;
        }
        return xInstance;
    }

private:
    com::tav::quor::orv::WeakReferenceHelper* m_pSlot =
        new com::tav::quor::orv::WeakReferenceHelper;
};

} // namespace cppo
