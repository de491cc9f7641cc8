// The property set base: reads and writes by name passed to the subclass, and the change listeners
// kept and told.

#include <tools/propertyset.hxx>

#include <com/tav/quor/beans/PropertyChangeEvent.hxx>
#include <com/tav/quor/beans/XPropertyChangeListener.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>

#include <vector>

namespace qd::tools
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

// A write goes through the disposed check, then the subclass's SetPropertyValue, which hands back
// the old value, and ends there if nothing changed. Otherwise one event goes to the listeners of
// that name and then to those kept under the empty name. Reads make the same check and return what
// the subclass answers. Registration, removal and notification share one multimap keyed by
// property name. Vetoable listeners are ignored, so none is ever asked about a write.
PropertySet::PropertySet() : WeakComponentImplHelper(m_aMutex) {}

PropertySet::~PropertySet() = default;

void PropertySet::disposing() {}

orv::Reference<beans::XPropertySetInfo> PropertySet::getPropertySetInfo()
{
    // Callers get an empty reference, so they must test it before asking for property names or
    // types.
    return {};
}

void PropertySet::setPropertyValue(const OUString& rsPropertyName, const orv::Any& rsPropertyValue)
{
    ThrowIfDisposed();
    const orv::Any aOldValue(SetPropertyValue(rsPropertyName, rsPropertyValue));
    // The subclass has handled the write by now; equality only suppresses the event. Writing 5
    // over 5 tells nobody, while 5 over 7 sends OldValue 7 and NewValue 5.
    if (aOldValue == rsPropertyValue)
        return;
    beans::PropertyChangeEvent aEvent;
    aEvent.Source = static_cast<cppo::OWeakObject*>(this);
    aEvent.PropertyName = rsPropertyName;
    aEvent.Further = false;
    aEvent.PropertyHandle = -1;
    aEvent.OldValue = aOldValue;
    aEvent.NewValue = rsPropertyValue;
    // Those of the name first, then those of every property.
    CallListeners(rsPropertyName, aEvent);
    CallListeners(OUString(), aEvent);
}

orv::Any PropertySet::getPropertyValue(const OUString& rsPropertyName)
{
    ThrowIfDisposed();
    return GetPropertyValue(rsPropertyName);
}

void PropertySet::addPropertyChangeListener(
    const OUString& rsPropertyName,
    const orv::Reference<beans::XPropertyChangeListener>& rxListener)
{
    if (!rxListener.is())
        throw lang::IllegalArgumentException(OUString(), orv::Reference<orv::XInterface>(), 0);
    // Registering late is silently ignored, whereas reads and writes throw then; a null listener
    // is refused even in that state.
    if (rBHelper.bDisposed || rBHelper.bInDispose)
        return;
    // The multimap accepts duplicates: a listener added twice under one name is called twice per
    // change and needs two removals.
    maChangeListeners.emplace(rsPropertyName, rxListener);
}

void PropertySet::removePropertyChangeListener(
    const OUString& rsPropertyName,
    const orv::Reference<beans::XPropertyChangeListener>& rxListener)
{
    const auto [aBegin, aEnd] = maChangeListeners.equal_range(rsPropertyName);
    for (auto it = aBegin; it != aEnd; ++it)
    {
        if (it->second == rxListener)
        {
            // One call removes one registration. The erase invalidates the iterator, so the loop
            // must not go on.
            maChangeListeners.erase(it);
            return;
        }
    }
    // Reached when the listener is not registered under exactly this name; one added under the
    // empty name is not found under a specific one.
    throw lang::IllegalArgumentException(OUString(), orv::Reference<orv::XInterface>(), 0);
}

void PropertySet::addVetoableChangeListener(const OUString&,
                                            const orv::Reference<beans::XVetoableChangeListener>&)
{
}

void PropertySet::removeVetoableChangeListener(
    const OUString&, const orv::Reference<beans::XVetoableChangeListener>&)
{
}

void PropertySet::CallListeners(const OUString& rsPropertyName,
                                const beans::PropertyChangeEvent& rEvent)
{
    // A copy, so that a listener may remove itself while it is called.
    std::vector<orv::Reference<beans::XPropertyChangeListener>> aListeners;
    const auto [aBegin, aEnd] = maChangeListeners.equal_range(rsPropertyName);
    for (auto it = aBegin; it != aEnd; ++it)
        aListeners.push_back(it->second);
    // The copied references keep the listeners alive during the round. One removed meanwhile is
    // still called, and one added waits for a later round.
    for (const auto& xListener : aListeners)
        xListener->propertyChange(rEvent);
}

void PropertySet::ThrowIfDisposed()
{
    if (rBHelper.bDisposed || rBHelper.bInDispose)
        throw lang::DisposedException(u"PropertySet object has already been disposed",
                                      static_cast<cppo::OWeakObject*>(this));
}
} // namespace qd::tools
