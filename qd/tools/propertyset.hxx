// A base for component objects that expose a few named values without a property table:
// subclasses answer reads and writes by name, the base keeps and notifies the listeners.
#pragma once

#include <com/tav/quor/beans/PropertyChangeEvent.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>

#include <map>

namespace qd::tools
{
// Subclasses supply the values through GetPropertyValue and SetPropertyValue, and the public
// methods wrap these with the disposed check and the notification. BaseMutex has to stay the first
// base: bases are constructed in order, and the helper's constructor is given m_aMutex. Callers
// outside reach the values only through the public methods, so a subclass that changes a value by
// itself notifies nobody.
class PropertySet : protected cppo::BaseMutex,
                    public cppo::WeakComponentImplHelper<com::tav::quor::beans::XPropertySet>
{
public:
    PropertySet();
    ~PropertySet() override;

    void disposing() override;

    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySetInfo>
    getPropertySetInfo() override;
    // Listeners run inside this call, after the subclass has taken the value, so a read from a
    // listener already reaches the updated state.
    void setPropertyValue(const rtl::OUString& rsPropertyName,
                          const com::tav::quor::orv::Any& rsPropertyValue) override;
    com::tav::quor::orv::Any getPropertyValue(const rtl::OUString& rsPropertyName) override;
    void addPropertyChangeListener(
        const rtl::OUString& rsPropertyName,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertyChangeListener>&
            rxListener) override;
    void removePropertyChangeListener(
        const rtl::OUString& rsPropertyName,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertyChangeListener>&
            rxListener) override;
    void addVetoableChangeListener(
        const rtl::OUString& rsPropertyName,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XVetoableChangeListener>&
            rxListener) override;
    void removeVetoableChangeListener(
        const rtl::OUString& rsPropertyName,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XVetoableChangeListener>&
            rxListener) override;

protected:
    // Called after the disposed check, so an implementation need not repeat it.
    virtual com::tav::quor::orv::Any GetPropertyValue(const rtl::OUString& rsPropertyName) = 0;
    /** Returns the previous value. */
    virtual com::tav::quor::orv::Any SetPropertyValue(const rtl::OUString& rsPropertyName,
                                                      const com::tav::quor::orv::Any& rValue) = 0;

private:
    using ChangeListenerContainer = std::multimap<
        rtl::OUString,
        com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertyChangeListener>>;
    // Keyed by property name, with the empty name standing for all properties; several listeners
    // may share a key.
    ChangeListenerContainer maChangeListeners;

    // Matches the key exactly, hence the two calls per change, one for the name and one for the
    // empty name.
    void CallListeners(const rtl::OUString& rsPropertyName,
                       const com::tav::quor::beans::PropertyChangeEvent& rEvent);
    void ThrowIfDisposed();
};
} // namespace qd::tools
