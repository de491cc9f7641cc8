// The property-set face of the report model's objects: each property is a name bound to the
// object's typed getter and setter, so the generic calls and the typed ones run the same code
// (range checks, the colour rule, section switches). The typed setters report their changes
// through prepareChange/Pending, which asks vetoable listeners before anything is stored and
// tells bound listeners after the object's mutex is released.
#pragma once

#include <com/tav/quor/beans/PropertyChangeEvent.hxx>
#include <com/tav/quor/beans/XPropertyChangeListener.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/beans/XVetoableChangeListener.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <cppo/interfacecontainer.hxx>
#include <osl/mutex.hxx>

#include <atomic>
#include <cstddef>
#include <functional>
#include <set>
#include <vector>

namespace reportdesign
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;

/** Bound-change events collected under the object's mutex, sent once it is released. */
class Pending
{
public:
    void add(std::shared_ptr<const cppo::OInterfaceContainerHelper::Elements> pListeners,
             beans::PropertyChangeEvent aEvent);
    void notify();

private:
    std::vector<std::pair<std::shared_ptr<const cppo::OInterfaceContainerHelper::Elements>,
                          beans::PropertyChangeEvent>>
        m_aEvents;
};

class PropertyTable
{
public:
    using Getter = std::function<orv::Any()>;
    using Setter = std::function<void(const orv::Any&)>;

    PropertyTable(osl::Mutex& rMutex, orv::XInterface* pSource);
    ~PropertyTable();

    /** Registers a property; a read-only one has no setter. */
    void add(const rtl::OUString& rName, const orv::Type& rType, Getter aGet, Setter aSet,
             bool bMaybeVoid = false);
    /** Binds a typed getter and setter of T; the any is converted by the core's rules and a
        value of another type is refused with IllegalArgumentException. */
    template <class T>
    void add(const rtl::OUString& rName, std::function<T()> aGet, std::function<void(T)> aSet)
    {
        add(
            rName, orv::typeOf<T>(), [aGet] { return orv::Any(aGet()); },
            aSet ? Setter(
                       [this, rName, aSet](const orv::Any& rValue)
                       {
                           T aValue{};
                           if (!(rValue >>= aValue))
                               throwWrongType(rName);
                           aSet(aValue);
                       })
                 : Setter());
    }
    void setAbsent(std::set<rtl::OUString> aAbsent) { m_aAbsent = std::move(aAbsent); }
    bool isAbsent(const rtl::OUString& rName) const { return m_aAbsent.count(rName) != 0; }
    /** Whether the table has rName as a present property. */
    bool has(const rtl::OUString& rName) const;

    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo();
    void setPropertyValue(const rtl::OUString& rName, const orv::Any& rValue);
    orv::Any getPropertyValue(const rtl::OUString& rName);
    void addPropertyChangeListener(const rtl::OUString& rName,
                                   const orv::Reference<beans::XPropertyChangeListener>& x);
    void removePropertyChangeListener(const rtl::OUString& rName,
                                      const orv::Reference<beans::XPropertyChangeListener>& x);
    void addVetoableChangeListener(const rtl::OUString& rName,
                                   const orv::Reference<beans::XVetoableChangeListener>& x);
    void removeVetoableChangeListener(const rtl::OUString& rName,
                                      const orv::Reference<beans::XVetoableChangeListener>& x);

    /** Asks the vetoable listeners (a veto propagates) and collects the bound ones into
        rPending. Call under the object's mutex, before storing the new value. */
    void prepareChange(const rtl::OUString& rName, const orv::Any& rOld, const orv::Any& rNew,
                       Pending& rPending);

    /** Tells every property listener `disposing` and drops them. */
    void dispose();

private:
    struct Entry
    {
        rtl::OUString aName;
        orv::Type aType;
        Getter aGet;
        Setter aSet;
        bool bMaybeVoid;
    };
    const Entry& find(const rtl::OUString& rName) const;
    /** The entry's index, or the number of entries when there is none of that name. */
    std::size_t indexOf(const rtl::OUString& rName) const;
    [[noreturn]] void throwWrongType(const rtl::OUString& rName) const;

    osl::Mutex& m_rMutex;
    orv::XInterface* m_pSource;
    std::vector<Entry> m_aEntries;
    // Where the last lookup ended: exporters and importers ask the properties of every object in
    // the same order, so the next one is usually found at once.
    mutable std::atomic<std::size_t> m_nHint{0};
    std::set<rtl::OUString> m_aAbsent;
    cppo::OMultiTypeInterfaceContainerHelperVar<rtl::OUString> m_aBound;
    cppo::OMultiTypeInterfaceContainerHelperVar<rtl::OUString> m_aVetoable;
};

/** Whether a setter that is given the stored value still tells its listeners. */
enum class ChangeNotify
{
    WhenDifferent,
    Always,
};

/** The typed setters' common step: under rMutex run rCheck (if any), compare, prepare the
    change, store; then tell the bound listeners with the mutex released. The values are told
    as Told, the property's type where the member keeps another (a height in points kept as a
    whole number), so that a listener can set them back (undo). */
template <class Told, class T>
void setBoundAs(osl::Mutex& rMutex, PropertyTable& rProps, const char16_t* pName, T& rMember,
                const T& rValue, ChangeNotify eNotify, const std::function<void()>& rCheck = {})
{
    Pending aPending;
    {
        osl::MutexGuard aGuard(rMutex);
        if (rCheck)
            rCheck();
        switch (eNotify)
        {
        case ChangeNotify::WhenDifferent:
            if (rMember == rValue)
                return;
            break;
        case ChangeNotify::Always:
            break;
        }
        rProps.prepareChange(pName, orv::Any(static_cast<Told>(rMember)),
                             orv::Any(static_cast<Told>(rValue)), aPending);
        rMember = rValue;
    }
    aPending.notify();
}

template <class T>
void setBound(osl::Mutex& rMutex, PropertyTable& rProps, const char16_t* pName, T& rMember,
              const T& rValue, ChangeNotify eNotify, const std::function<void()>& rCheck = {})
{
    setBoundAs<T>(rMutex, rProps, pName, rMember, rValue, eNotify, rCheck);
}

/** Copies every writable property of xSource that xTarget has, through the public setters. */
void copyProperties(const orv::Reference<beans::XPropertySet>& xSource,
                    const orv::Reference<beans::XPropertySet>& xTarget);

} // namespace reportdesign

/** The XPropertySet members of a class, answered by its PropertyTable member. */
#define RPT_FORWARD_PROPERTYSET(table)                                                             \
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override                          \
    {                                                                                              \
        return table.getPropertySetInfo();                                                         \
    }                                                                                              \
    void setPropertyValue(const rtl::OUString& rName, const orv::Any& rValue) override             \
    {                                                                                              \
        table.setPropertyValue(rName, rValue);                                                     \
    }                                                                                              \
    orv::Any getPropertyValue(const rtl::OUString& rName) override                                 \
    {                                                                                              \
        return table.getPropertyValue(rName);                                                      \
    }                                                                                              \
    void addPropertyChangeListener(const rtl::OUString& rName,                                     \
                                   const orv::Reference<beans::XPropertyChangeListener>& x)        \
        override                                                                                   \
    {                                                                                              \
        table.addPropertyChangeListener(rName, x);                                                 \
    }                                                                                              \
    void removePropertyChangeListener(const rtl::OUString& rName,                                  \
                                      const orv::Reference<beans::XPropertyChangeListener>& x)     \
        override                                                                                   \
    {                                                                                              \
        table.removePropertyChangeListener(rName, x);                                              \
    }                                                                                              \
    void addVetoableChangeListener(const rtl::OUString& rName,                                     \
                                   const orv::Reference<beans::XVetoableChangeListener>& x)        \
        override                                                                                   \
    {                                                                                              \
        table.addVetoableChangeListener(rName, x);                                                 \
    }                                                                                              \
    void removeVetoableChangeListener(const rtl::OUString& rName,                                  \
                                      const orv::Reference<beans::XVetoableChangeListener>& x)     \
        override                                                                                   \
    {                                                                                              \
        table.removeVetoableChangeListener(rName, x);                                              \
    }
