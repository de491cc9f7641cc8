// Format conditions and their ordered list: a formula with a whole control format, enabled or not.
#include "formatcondition.hxx"

#include <com/tav/quor/beans/XMultiPropertySet.hxx>
#include <com/tav/quor/beans/XPropertyState.hxx>
#include <com/tav/quor/container/ContainerEvent.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <cppo/supportsservice.hxx>

#include "strings.hxx"

namespace reportdesign
{
using rtl::OUString;

// Implements a single format condition and the ordered list in which a control keeps its
// conditions. A condition joins the shared control format with a formula and an enabled flag, all
// reachable by name through one property table. The list works under its owner's mutex: a change
// is made with the lock held, and the container listeners are told after it is released. Events
// name the owner as their source, not the list.
OFormatCondition::OFormatCondition(const orv::Reference<orv::XComponentContext>&)
    : FormatAccess(m_aMutex), m_aProps(m_aMutex, static_cast<report::XFormatCondition*>(this))
{
    addFormatProperties(m_aProps, this);
    // clang-format off
    m_aProps.add<bool>(u"Enabled", [this] { return getEnabled(); }, [this](bool b) { setEnabled(b); });
    m_aProps.add<OUString>(u"Formula", [this] { return getFormula(); }, [this](OUString s) { setFormula(s); });
    // clang-format on
}

orv::Reference<orv::XInterface>
OFormatCondition::create(const orv::Reference<orv::XComponentContext>& xContext)
{
    // The class inherits XInterface along more than one path, so the cast through XFormatCondition
    // picks one and keeps the conversion unambiguous.
    return static_cast<report::XFormatCondition*>(new OFormatCondition(xContext));
}

OUString OFormatCondition::getImplementationName_Static()
{
    return u"com.tav.quor.comp.report.OFormatCondition";
}

orv::Sequence<OUString> OFormatCondition::getSupportedServiceNames_Static()
{
    return {u"com.tav.quor.report.FormatCondition"};
}

bool OFormatCondition::getEnabled()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_bEnabled;
}
void OFormatCondition::setEnabled(bool b)
{
    // No guard is taken here, as setBound is given the mutex along with the member and the table.
    setBound(m_aMutex, m_aProps, u"Enabled", m_bEnabled, b, ChangeNotify::Always);
}
OUString OFormatCondition::getFormula()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_sFormula;
}
void OFormatCondition::setFormula(const OUString& s)
{
    setBound(m_aMutex, m_aProps, u"Formula", m_sFormula, s, ChangeNotify::Always);
}

OUString OFormatCondition::getImplementationName()
{
    return getImplementationName_Static();
}
bool OFormatCondition::supportsService(const OUString& rName)
{
    return cppo::supportsService(this, rName);
}
orv::Sequence<OUString> OFormatCondition::getSupportedServiceNames()
{
    return getSupportedServiceNames_Static();
}

void OFormatCondition::dispose()
{
    // The property table is shut down first, while the base part of the component is still intact.
    m_aProps.dispose();
    FormatAccess::dispose();
}

// Keeps the mutex and the owner without owning either, so both must outlive the list. A counted
// reference to the owner would form a cycle if the list is a member of that owner, and neither
// would ever be freed.
FormatConditionList::FormatConditionList(osl::Mutex& rMutex, orv::XInterface* pOwner)
    : m_rMutex(rMutex), m_pOwner(pOwner), m_aListeners(rMutex)
{
}

orv::Type FormatConditionList::getElementType() const
{
    return orv::typeOf<orv::Reference<report::XFormatCondition>>();
}

bool FormatConditionList::hasElements()
{
    osl::MutexGuard aGuard(m_rMutex);
    return !m_aConditions.empty();
}

sal_Int32 FormatConditionList::getCount()
{
    osl::MutexGuard aGuard(m_rMutex);
    return static_cast<sal_Int32>(m_aConditions.size());
}

orv::Any FormatConditionList::getByIndex(sal_Int32 nIndex)
{
    osl::MutexGuard aGuard(m_rMutex);
    // The count may have changed since a caller asked for it, so an index from an earlier getCount
    // can still be refused here. Use snapshot to walk the whole list.
    checkIndex(nIndex, static_cast<sal_Int32>(m_aConditions.size()));
    return orv::Any(m_aConditions[nIndex]);
}

namespace
{
orv::Reference<report::XFormatCondition> conditionOf(const orv::Any& rElement)
{
    orv::Reference<report::XFormatCondition> xCondition;
    // Refuses a value of another type as well as an empty reference. Insert and replace both pass
    // through here, so the list never holds an empty entry.
    if (!(rElement >>= xCondition) || !xCondition.is())
        throw lang::IllegalArgumentException(OUString(), {}, 0);
    return xCondition;
}
} // namespace

void FormatConditionList::insertByIndex(sal_Int32 nIndex, const orv::Any& rElement)
{
    // Checked before locking, so a wrong element leaves the list untouched and sends no event.
    orv::Reference<report::XFormatCondition> xCondition = conditionOf(rElement);
    orv::Reference<orv::XInterface> xOwner;
    {
        osl::MutexGuard aGuard(m_rMutex);
        // A counted reference, which keeps the owner alive while the listeners run without the
        // lock.
        xOwner = m_pOwner;
        // An index equal to the size is allowed and appends: with two conditions 0, 1 and 2 are
        // valid and 3 throws. That is why checkIndex is not used as in the other methods.
        if (nIndex < 0 || nIndex > static_cast<sal_Int32>(m_aConditions.size()))
            throw lang::IndexOutOfBoundsException();
        m_aConditions.insert(m_aConditions.begin() + nIndex, xCondition);
    }
    // Sent outside the guarded block, so a listener in another thread's way cannot hold up the
    // list, and it may call back into it.
    notify(&container::XContainerListener::elementInserted,
           container::ContainerEvent(xOwner, orv::Any(nIndex), rElement, orv::Any()));
}

void FormatConditionList::removeByIndex(sal_Int32 nIndex)
{
    orv::Reference<orv::XInterface> xOwner;
    orv::Reference<report::XFormatCondition> xRemoved;
    {
        osl::MutexGuard aGuard(m_rMutex);
        xOwner = m_pOwner;
        checkIndex(nIndex, static_cast<sal_Int32>(m_aConditions.size()));
        // Held past the erase, because the event still has to carry the condition and the list may
        // have had the last reference to it.
        xRemoved = m_aConditions[nIndex];
        m_aConditions.erase(m_aConditions.begin() + nIndex);
    }
    notify(&container::XContainerListener::elementRemoved,
           container::ContainerEvent(xOwner, orv::Any(nIndex), orv::Any(xRemoved), orv::Any()));
}

void FormatConditionList::replaceByIndex(sal_Int32 nIndex, const orv::Any& rElement)
{
    orv::Reference<report::XFormatCondition> xCondition = conditionOf(rElement);
    orv::Reference<orv::XInterface> xOwner;
    {
        osl::MutexGuard aGuard(m_rMutex);
        xOwner = m_pOwner;
        checkIndex(nIndex, static_cast<sal_Int32>(m_aConditions.size()));
        m_aConditions[nIndex] = xCondition;
    }
    notify(&container::XContainerListener::elementReplaced,
           container::ContainerEvent(xOwner, orv::Any(nIndex), rElement, orv::Any()));
}

void FormatConditionList::addContainerListener(
    const orv::Reference<container::XContainerListener>& x)
{
    // An empty reference is ignored, so the container holds only listeners that can be called.
    if (x.is())
        m_aListeners.addInterface(x);
}

void FormatConditionList::removeContainerListener(
    const orv::Reference<container::XContainerListener>& x)
{
    m_aListeners.removeInterface(x);
}

void FormatConditionList::disposeListeners()
{
    // The event takes a counted reference to the owner, so this has to run while the owner is
    // alive and not from its destructor.
    m_aListeners.disposeAndClear(lang::EventObject(orv::Reference<orv::XInterface>(m_pOwner)));
}

std::vector<orv::Reference<report::XFormatCondition>> FormatConditionList::snapshot()
{
    osl::MutexGuard aGuard(m_rMutex);
    // Copies the references, not the conditions: the caller can walk the result without the lock
    // while the list changes, but edits to a condition show in both.
    return m_aConditions;
}

bool FormatConditionList::isInterfaceForbidden(const orv::Type& rType)
{
    // Compares for these exact two types; every other type gives false.
    return rType == orv::typeOf<orv::Reference<beans::XPropertyState>>() ||
           rType == orv::typeOf<orv::Reference<beans::XMultiPropertySet>>();
}

void FormatConditionList::notify(
    void (container::XContainerListener::*pMethod)(const container::ContainerEvent&),
    const container::ContainerEvent& rEvent)
{
    m_aListeners.notifyEach(pMethod, rEvent);
}

} // namespace reportdesign
