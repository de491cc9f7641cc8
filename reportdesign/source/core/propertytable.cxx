// The property-set face of the report model's objects: properties bound to accessors, and their
// change events.
#include "propertytable.hxx"

#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <cppo/propshlp.hxx>

#include <algorithm>

namespace reportdesign
{
namespace lang = com::tav::quor::lang;
using rtl::OUString;

// Gives report objects their property set: a table of names with getters and setters, plus the
// listeners for changes. A generic set finds the entry and calls its setter; the typed setters in
// turn call prepareChange before they store. That step asks the vetoable listeners at once and
// puts the bound ones into a Pending, whose notify runs after the mutex is released. An entry's
// position gives its handle, so the order of registration matters.
void Pending::add(std::shared_ptr<const cppo::OInterfaceContainerHelper::Elements> pListeners,
                  beans::PropertyChangeEvent aEvent)
{
    m_aEvents.emplace_back(std::move(pListeners), std::move(aEvent));
}

void Pending::notify()
{
    // The list is moved out first, so a second notify sends nothing again.
    auto aEvents = std::move(m_aEvents);
    m_aEvents.clear();
    for (const auto& [pListeners, rEvent] : aEvents)
    {
        if (!pListeners)
            continue;
        for (const auto& xElement : *pListeners)
        {
            orv::Reference<beans::XPropertyChangeListener> xListener(xElement, orv::QUERY);
            if (xListener.is())
                xListener->propertyChange(rEvent);
        }
    }
}

PropertyTable::PropertyTable(osl::Mutex& rMutex, orv::XInterface* pSource)
    : m_rMutex(rMutex), m_pSource(pSource), m_aBound(rMutex), m_aVetoable(rMutex)
{
}

PropertyTable::~PropertyTable() = default;

// Names must be unique, since a lookup returns the first match it meets from a changing start.
// Entries are appended, and the position plus one becomes the property's handle.
void PropertyTable::add(const OUString& rName, const orv::Type& rType, Getter aGet, Setter aSet,
                        bool bMaybeVoid)
{
    m_aEntries.push_back({rName, rType, std::move(aGet), std::move(aSet), bMaybeVoid});
}

// Searches in a circle from the entry after the last hit. With 5 entries and a last hit at index 4
// the hint is 5, and 5 % 5 starts again at 0. An empty table never enters the loop, so there is no
// division by zero.
std::size_t PropertyTable::indexOf(const OUString& rName) const
{
    const std::size_t nCount = m_aEntries.size();
    const std::size_t nStart = std::min(m_nHint.load(std::memory_order_relaxed), nCount);
    for (std::size_t n = 0; n < nCount; ++n)
    {
        const std::size_t i = (nStart + n) % nCount;
        if (m_aEntries[i].aName == rName)
        {
            // Relaxed order is enough: the hint only chooses where the search starts, so an
            // outdated value costs comparisons and does not change the result.
            m_nHint.store(i + 1, std::memory_order_relaxed);
            return i;
        }
    }
    return nCount;
}

const PropertyTable::Entry& PropertyTable::find(const OUString& rName) const
{
    // An absent property keeps its entry but is answered like an unknown name.
    if (m_aAbsent.count(rName) == 0)
        if (const std::size_t i = indexOf(rName); i < m_aEntries.size())
            return m_aEntries[i];
    throw beans::UnknownPropertyException(rName, orv::Reference<orv::XInterface>(m_pSource));
}

void PropertyTable::throwWrongType(const OUString& rName) const
{
    throw lang::IllegalArgumentException(u"wrong type of value for property " + rName,
                                         orv::Reference<orv::XInterface>(m_pSource), 1);
}

bool PropertyTable::has(const OUString& rName) const
{
    return !isAbsent(rName) && indexOf(rName) < m_aEntries.size();
}

orv::Reference<beans::XPropertySetInfo> PropertyTable::getPropertySetInfo()
{
    std::vector<beans::Property> aProps;
    sal_Int32 nHandle = 0;
    for (const Entry& rEntry : m_aEntries)
    {
        // Counted before absent entries are skipped, so handles match those prepareChange sends.
        // If the second of three entries is absent, the others still have handles 1 and 3.
        ++nHandle;
        if (m_aAbsent.count(rEntry.aName))
            continue;
        sal_Int16 nAttr = beans::PropertyAttribute::BOUND | beans::PropertyAttribute::CONSTRAINED;
        // This replaces the flags instead of adding to them: a read-only property is reported as
        // neither bound nor constrained.
        if (!rEntry.aSet)
            nAttr = beans::PropertyAttribute::READONLY;
        if (rEntry.bMaybeVoid)
            nAttr |= beans::PropertyAttribute::MAYBEVOID;
        aProps.push_back(beans::Property(rEntry.aName, nHandle, rEntry.aType, nAttr));
    }
    cppo::OPropertyArrayHelper aArray(aProps.data(), static_cast<sal_Int32>(aProps.size()));
    return cppo::OPropertySetHelper::createPropertySetInfo(aArray);
}

void PropertyTable::setPropertyValue(const OUString& rName, const orv::Any& rValue)
{
    const Entry& rEntry = find(rName);
    if (!rEntry.aSet)
        throw beans::PropertyVetoException(u"property is read-only: " + rName,
                                           orv::Reference<orv::XInterface>(m_pSource));
    // No lock is taken here; setters built on setBoundAs take the mutex themselves and release it
    // before they notify.
    rEntry.aSet(rValue);
}

orv::Any PropertyTable::getPropertyValue(const OUString& rName)
{
    return find(rName).aGet();
}

void PropertyTable::addPropertyChangeListener(
    const OUString& rName, const orv::Reference<beans::XPropertyChangeListener>& x)
{
    // Called only for its exception on an unknown or absent name. The empty name stands for all
    // properties and is not looked up.
    if (!rName.isEmpty())
        find(rName);
    if (x.is())
        m_aBound.addInterface(rName, x);
}

void PropertyTable::removePropertyChangeListener(
    const OUString& rName, const orv::Reference<beans::XPropertyChangeListener>& x)
{
    // Unlike adding, removing does not check the name, so an unknown one raises no
    // UnknownPropertyException here.
    m_aBound.removeInterface(rName, x);
}

void PropertyTable::addVetoableChangeListener(
    const OUString& rName, const orv::Reference<beans::XVetoableChangeListener>& x)
{
    if (!rName.isEmpty())
        find(rName);
    if (x.is())
        m_aVetoable.addInterface(rName, x);
}

void PropertyTable::removeVetoableChangeListener(
    const OUString& rName, const orv::Reference<beans::XVetoableChangeListener>& x)
{
    m_aVetoable.removeInterface(rName, x);
}

void PropertyTable::prepareChange(const OUString& rName, const orv::Any& rOld, const orv::Any& rNew,
                                  Pending& rPending)
{
    const std::size_t nIndex = indexOf(rName);
    // A name without an entry is still reported, with handle 0.
    const sal_Int32 nHandle = nIndex < m_aEntries.size() ? static_cast<sal_Int32>(nIndex + 1) : 0;
    beans::PropertyChangeEvent aEvent(orv::Reference<orv::XInterface>(m_pSource), rName, false,
                                      nHandle, rOld, rNew);
    // Listeners for this name are asked first, then those under the empty name. A veto leaves by
    // exception before any bound listener is collected and before the caller stores the value.
    for (const OUString& rKey : {rName, OUString()})
    {
        if (cppo::OInterfaceContainerHelper* pVeto = m_aVetoable.getContainer(rKey))
            pVeto->notifyEach(&beans::XVetoableChangeListener::vetoableChange, aEvent);
    }
    for (const OUString& rKey : {rName, OUString()})
    {
        // The snapshot fixes who will be told, because notify runs later without the mutex, when
        // the listener list may have changed. A listener registered under both keys is told twice.
        if (cppo::OInterfaceContainerHelper* pBound = m_aBound.getContainer(rKey))
            rPending.add(pBound->snapshot(), aEvent);
    }
}

void PropertyTable::dispose()
{
    const lang::EventObject aEvent{orv::Reference<orv::XInterface>(m_pSource)};
    m_aBound.disposeAndClear(aEvent);
    m_aVetoable.disposeAndClear(aEvent);
}

// Values go through the target's setters, so its checks and listeners take part. An exception ends
// the copy, with the properties before it already set.
void copyProperties(const orv::Reference<beans::XPropertySet>& xSource,
                    const orv::Reference<beans::XPropertySet>& xTarget)
{
    orv::Reference<beans::XPropertySetInfo> xTargetInfo = xTarget->getPropertySetInfo();
    for (const beans::Property& rProp : xSource->getPropertySetInfo()->getProperties())
    {
        if ((rProp.Attributes & beans::PropertyAttribute::READONLY) ||
            !xTargetInfo->hasPropertyByName(rProp.Name))
            continue;
        xTarget->setPropertyValue(rProp.Name, xSource->getPropertyValue(rProp.Name));
    }
}

} // namespace reportdesign
