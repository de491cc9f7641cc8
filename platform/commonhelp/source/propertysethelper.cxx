// The table-driven property set info and helper: properties found by name and handed to the owner.
#include <comphelper/propertysethelper.hxx>

#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>

namespace orv = ::com::tav::quor::orv;
namespace beans = ::com::tav::quor::beans;
namespace lang = ::com::tav::quor::lang;
using rtl::OUString;

namespace comphelper
{

// Serves properties described by a table of entries, finding them by name and leaving the values
// to a few hook methods. PropertySetInfo indexes the table and answers questions about it.
// PropertySetHelper turns names into pointers to table rows and calls the hooks with these rows
// and a parallel array of values or states. The rows are not copied, so the table must outlive the
// info object and everything that uses it. Unknown names throw before a hook is called.
PropertySetInfo::PropertySetInfo(const PropertyMapEntry* pEntries, std::size_t nCount)
    : m_pEntries(pEntries), m_nCount(nCount)
{
    m_aByName.reserve(nCount);
    // The map holds pointers to the rows. Of two rows with the same name the first is the one
    // found by name, while getProperties lists both.
    for (std::size_t i = 0; i < nCount; ++i)
        m_aByName.emplace(pEntries[i].m_aName, &pEntries[i]);
}

// Returns null for an unknown name and leaves the reaction to the caller: hasPropertyByName
// answers false, while getPropertyByName and entryOf throw.
const PropertyMapEntry* PropertySetInfo::find(const OUString& rName) const
{
    const auto it = m_aByName.find(rName);
    return it == m_aByName.end() ? nullptr : it->second;
}

namespace
{
beans::Property propertyOf(const PropertyMapEntry& rEntry)
{
    return beans::Property(rEntry.m_aName, rEntry.m_nHandle, rEntry.m_aType, rEntry.m_nAttributes);
}
} // namespace

orv::Sequence<beans::Property> PropertySetInfo::getProperties()
{
    // Goes through the table and not the map, so the properties come in table order.
    orv::Sequence<beans::Property> aProps(static_cast<sal_Int32>(m_nCount));
    for (std::size_t i = 0; i < m_nCount; ++i)
        aProps.getArray()[i] = propertyOf(m_pEntries[i]);
    return aProps;
}

beans::Property PropertySetInfo::getPropertyByName(const OUString& rName)
{
    const PropertyMapEntry* pEntry = find(rName);
    if (!pEntry)
        throw beans::UnknownPropertyException(rName, orv::Reference<orv::XInterface>());
    return propertyOf(*pEntry);
}

bool PropertySetInfo::hasPropertyByName(const OUString& rName)
{
    return find(rName) != nullptr;
}

PropertySetHelper::PropertySetHelper(const rtl::Reference<PropertySetInfo>& xInfo) : m_xInfo(xInfo)
{
}

PropertySetHelper::~PropertySetHelper() = default;

// The reference is to the row in the table itself, which is why callers can take its address and
// put it in a list.
const PropertyMapEntry& PropertySetHelper::entryOf(const OUString& rName) const
{
    const PropertyMapEntry* pEntry = m_xInfo->find(rName);
    if (!pEntry)
        throw beans::UnknownPropertyException(rName, orv::Reference<orv::XInterface>());
    return *pEntry;
}

// Keeps the order of the names, so entry i belongs to name i and to value i. One unknown name
// throws and discards the whole list.
PropertyMapEntries PropertySetHelper::entriesOf(const orv::Sequence<OUString>& rNames) const
{
    PropertyMapEntries aEntries;
    aEntries.reserve(static_cast<std::size_t>(rNames.getLength()));
    for (const OUString& rName : rNames)
        aEntries.push_back(&entryOf(rName));
    return aEntries;
}

orv::Reference<beans::XPropertySetInfo> PropertySetHelper::getPropertySetInfo()
{
    return m_xInfo.get();
}

void PropertySetHelper::setPropertyValue(const OUString& rName, const orv::Any& rValue)
{
    // A single property is passed as a list of one, so the hooks need to handle only the list
    // form; the address of the value serves as an array of length one.
    const PropertyMapEntries aEntries{&entryOf(rName)};
    ApplyPropertyValues(aEntries, &rValue);
}

orv::Any PropertySetHelper::getPropertyValue(const OUString& rName)
{
    const PropertyMapEntries aEntries{&entryOf(rName)};
    orv::Any aValue;
    ReadPropertyValues(aEntries, &aValue);
    return aValue;
}

void PropertySetHelper::addPropertyChangeListener(
    const OUString&, const orv::Reference<beans::XPropertyChangeListener>&)
{
}

void PropertySetHelper::removePropertyChangeListener(
    const OUString&, const orv::Reference<beans::XPropertyChangeListener>&)
{
}

void PropertySetHelper::addVetoableChangeListener(
    const OUString&, const orv::Reference<beans::XVetoableChangeListener>&)
{
}

void PropertySetHelper::removeVetoableChangeListener(
    const OUString&, const orv::Reference<beans::XVetoableChangeListener>&)
{
}

void PropertySetHelper::setPropertyValues(const orv::Sequence<OUString>& rNames,
                                          const orv::Sequence<orv::Any>& rValues)
{
    // The hook gets a bare pointer to the values and takes the number from the entries, so a
    // shorter value sequence would be read past its end.
    if (rNames.getLength() != rValues.getLength())
        throw lang::IllegalArgumentException(OUString(), orv::Reference<orv::XInterface>(), 1);
    // All names are resolved before the first value is applied; with one unknown name among them,
    // nothing is set.
    const PropertyMapEntries aEntries = entriesOf(rNames);
    if (!aEntries.empty())
        ApplyPropertyValues(aEntries, rValues.getConstArray());
}

orv::Sequence<orv::Any> PropertySetHelper::getPropertyValues(const orv::Sequence<OUString>& rNames)
{
    const PropertyMapEntries aEntries = entriesOf(rNames);
    // One void value per name is laid out beforehand, and the hook writes its results into these
    // slots by position.
    orv::Sequence<orv::Any> aValues(rNames.getLength());
    if (!aEntries.empty())
        ReadPropertyValues(aEntries, aValues.getArray());
    return aValues;
}

void PropertySetHelper::addPropertiesChangeListener(
    const orv::Sequence<OUString>&, const orv::Reference<beans::XPropertiesChangeListener>&)
{
}

void PropertySetHelper::removePropertiesChangeListener(
    const orv::Reference<beans::XPropertiesChangeListener>&)
{
}

void PropertySetHelper::firePropertiesChangeEvent(
    const orv::Sequence<OUString>&, const orv::Reference<beans::XPropertiesChangeListener>&)
{
}

beans::PropertyState PropertySetHelper::getPropertyState(const OUString& rName)
{
    const PropertyMapEntries aEntries{&entryOf(rName)};
    // The state starts out as a direct value, which is what the caller gets if the hook leaves it
    // untouched.
    beans::PropertyState eState = beans::PropertyState_DIRECT_VALUE;
    ReadPropertyStates(aEntries, &eState);
    return eState;
}

orv::Sequence<beans::PropertyState>
PropertySetHelper::getPropertyStates(const orv::Sequence<OUString>& rNames)
{
    const PropertyMapEntries aEntries = entriesOf(rNames);
    orv::Sequence<beans::PropertyState> aStates(rNames.getLength());
    // With no names there is nothing to ask, so the hook is not called and the empty sequence is
    // returned.
    if (!aEntries.empty())
        ReadPropertyStates(aEntries, aStates.getArray());
    return aStates;
}

void PropertySetHelper::setPropertyToDefault(const OUString& rName)
{
    // The name is still looked up, so an unknown one throws even though the hook in this class
    // does nothing.
    SetPropertyToDefault(entryOf(rName));
}

orv::Any PropertySetHelper::getPropertyDefault(const OUString& rName)
{
    return ReadPropertyDefault(entryOf(rName));
}

// Reports each property as directly set. pStates must have room for as many states as there are
// entries.
void PropertySetHelper::ReadPropertyStates(const PropertyMapEntries& rEntries,
                                           beans::PropertyState* pStates)
{
    for (std::size_t i = 0; i < rEntries.size(); ++i)
        pStates[i] = beans::PropertyState_DIRECT_VALUE;
}

void PropertySetHelper::SetPropertyToDefault(const PropertyMapEntry&) {}

orv::Any PropertySetHelper::ReadPropertyDefault(const PropertyMapEntry&)
{
    // Void stands for no known default.
    return orv::Any();
}

} // namespace comphelper
