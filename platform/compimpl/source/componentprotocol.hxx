// The dispose protocol shared by the component helpers.

#pragma once

#include <cppo/interfacecontainer.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>

namespace cppo::detail
{

/** Runs dispose once: marks in-dispose, tells and drops every listener with an event whose
    Source is xSelf, calls hook, then marks disposed. Nested calls return at once. Should the
    hook throw, the object still ends up disposed and the exception propagates. */
template <class Hook>
void disposeComponent(OBroadcastHelper& rBHelper, const orv::Reference<orv::XInterface>& xSelf,
                      Hook hook)
{
    {
        osl::MutexGuard aGuard(rBHelper.rMutex);
        if (rBHelper.bDisposed || rBHelper.bInDispose)
            return;
        rBHelper.bInDispose = true;
    }
    try
    {
        lang::EventObject aEvt(xSelf);
        rBHelper.aLC.disposeAndClear(aEvt);
        hook();
    }
    catch (...)
    {
        osl::MutexGuard aGuard(rBHelper.rMutex);
        rBHelper.bDisposed = true;
        rBHelper.bInDispose = false;
        throw;
    }
    osl::MutexGuard aGuard(rBHelper.rMutex);
    rBHelper.bDisposed = true;
    rBHelper.bInDispose = false;
}

/** Adds an event listener; a listener added to a disposed object is told `disposing` at once. */
void addEventListener(OBroadcastHelper& rBHelper, const orv::Reference<orv::XInterface>& xSelf,
                      const orv::Reference<lang::XEventListener>& xListener);

void removeEventListener(OBroadcastHelper& rBHelper,
                         const orv::Reference<lang::XEventListener>& xListener);

} // namespace cppo::detail
