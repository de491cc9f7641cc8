// The named value collection: filled, merged, read and written back as named or property values.
#include <comphelper/namedvaluecollection.hxx>

#include <algorithm>

namespace comphelper
{

namespace orv = ::com::tav::quor::orv;
namespace beans = ::com::tav::quor::beans;

// Keeps a list of name and value pairs in which a name occurs once, fed from loosely typed
// arguments and written back as typed sequences. Every way of filling it ends in put, which
// overwrites the value of a name already there, so the later of two equal names wins. Lookups walk
// the list from the front, and the output follows the order in which names first came in.
NamedValueCollection::NamedValueCollection(const orv::Any& rElements)
{
    add(rElements);
}

NamedValueCollection::NamedValueCollection(const orv::Sequence<orv::Any>& rArguments)
{
    merge(rArguments);
}

NamedValueCollection::NamedValueCollection(const orv::Sequence<beans::PropertyValue>& rArguments)
{
    // Only name and value are taken over; a property value's handle and state are dropped.
    for (const beans::PropertyValue& r : rArguments)
        put(r.Name, r.Value);
}

NamedValueCollection::NamedValueCollection(const orv::Sequence<beans::NamedValue>& rArguments)
{
    for (const beans::NamedValue& r : rArguments)
        put(r.Name, r.Value);
}

// Works with add in a mutual recursion: an element that is itself a sequence of Any comes back
// here, so nested argument lists are flattened in order.
void NamedValueCollection::merge(const orv::Sequence<orv::Any>& rArguments)
{
    for (const orv::Any& r : rArguments)
        add(r);
}

void NamedValueCollection::add(const orv::Any& rElement)
{
    // The type must match one of the five exactly. A value of another type, or a void one, is
    // passed over without an error.
    const orv::Type& rType = rElement.getValueType();
    if (rType == orv::typeOf<beans::NamedValue>())
    {
        beans::NamedValue aValue;
        rElement >>= aValue;
        put(aValue.Name, aValue.Value);
    }
    else if (rType == orv::typeOf<beans::PropertyValue>())
    {
        beans::PropertyValue aValue;
        rElement >>= aValue;
        put(aValue.Name, aValue.Value);
    }
    else if (rType == orv::typeOf<orv::Sequence<beans::PropertyValue>>())
    {
        orv::Sequence<beans::PropertyValue> aValues;
        rElement >>= aValues;
        for (const beans::PropertyValue& r : aValues)
            put(r.Name, r.Value);
    }
    else if (rType == orv::typeOf<orv::Sequence<beans::NamedValue>>())
    {
        orv::Sequence<beans::NamedValue> aValues;
        rElement >>= aValues;
        for (const beans::NamedValue& r : aValues)
            put(r.Name, r.Value);
    }
    else if (rType == orv::typeOf<orv::Sequence<orv::Any>>())
    {
        orv::Sequence<orv::Any> aValues;
        rElement >>= aValues;
        merge(aValues);
    }
}

bool NamedValueCollection::has(const rtl::OUString& rName) const
{
    return std::any_of(m_aValues.begin(), m_aValues.end(),
                       [&](const auto& r) { return r.first == rName; });
}

orv::Any NamedValueCollection::get(const rtl::OUString& rName) const
{
    for (const auto& r : m_aValues)
        if (r.first == rName)
            return r.second;
    // A missing name and a name stored with a void value look the same here; has tells them apart.
    return orv::Any();
}

// Returns true when the name was there and its value has been replaced, false when a pair was
// added. A replaced value keeps its place: putting A=1, B=2, A=3 leaves A=3, B=2.
bool NamedValueCollection::put(const rtl::OUString& rName, const orv::Any& rValue)
{
    for (auto& r : m_aValues)
    {
        if (r.first == rName)
        {
            r.second = rValue;
            return true;
        }
    }
    m_aValues.emplace_back(rName, rValue);
    return false;
}

bool NamedValueCollection::remove(const rtl::OUString& rName)
{
    auto it = std::find_if(m_aValues.begin(), m_aValues.end(),
                           [&](const auto& r) { return r.first == rName; });
    // False tells the caller that the name was not there and nothing changed.
    if (it == m_aValues.end())
        return false;
    m_aValues.erase(it);
    return true;
}

orv::Sequence<beans::PropertyValue> NamedValueCollection::getPropertyValues() const
{
    orv::Sequence<beans::PropertyValue> aRet(static_cast<sal_Int32>(m_aValues.size()));
    // The sequence was made with one slot per pair, so the pointer fills it exactly and needs no
    // bounds check. Each handle is written as 0.
    beans::PropertyValue* p = aRet.getArray();
    for (const auto& r : m_aValues)
        *p++ = beans::PropertyValue(r.first, 0, r.second, beans::PropertyState_DIRECT_VALUE);
    return aRet;
}

orv::Sequence<beans::NamedValue> NamedValueCollection::getNamedValues() const
{
    orv::Sequence<beans::NamedValue> aRet(static_cast<sal_Int32>(m_aValues.size()));
    beans::NamedValue* p = aRet.getArray();
    for (const auto& r : m_aValues)
        *p++ = beans::NamedValue(r.first, r.second);
    return aRet;
}

} // namespace comphelper
