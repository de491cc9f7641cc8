// Values by name, filled from the named-value or property-value arguments components receive.
#pragma once

#include <utility>
#include <vector>

#include <rtl/ustring.hxx>
#include <orv/Any.hxx>
#include <orv/Sequence.hxx>
#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>

namespace comphelper
{

/** Values by name, filled from the argument forms components receive: sequences of
    NamedValue or PropertyValue, or anys holding those (one each, or a sequence of them).
    Names are unique; a later value replaces an earlier one. Order of first insertion is kept. */
class NamedValueCollection
{
public:
    NamedValueCollection() = default;
    explicit NamedValueCollection(const ::com::tav::quor::orv::Any& rElements);
    explicit NamedValueCollection(
        const ::com::tav::quor::orv::Sequence<::com::tav::quor::orv::Any>& rArguments);
    explicit NamedValueCollection(
        const ::com::tav::quor::orv::Sequence<::com::tav::quor::beans::PropertyValue>& rArguments);
    explicit NamedValueCollection(
        const ::com::tav::quor::orv::Sequence<::com::tav::quor::beans::NamedValue>& rArguments);

    /** Adds the elements; anys that hold none of the known forms are ignored. */
    void merge(const ::com::tav::quor::orv::Sequence<::com::tav::quor::orv::Any>& rArguments);

    std::size_t size() const { return m_aValues.size(); }
    bool empty() const { return m_aValues.empty(); }

    bool has(const rtl::OUString& rName) const;
    /** The value, or a void any. */
    ::com::tav::quor::orv::Any get(const rtl::OUString& rName) const;
    /** The value as T, or rDefault when absent or not of a fitting type. */
    template <class T> T getOrDefault(const rtl::OUString& rName, const T& rDefault) const
    {
        T aValue(rDefault);
        return (get(rName) >>= aValue) ? aValue : rDefault;
    }
    /** Extracts into rValue; false (rValue untouched) when absent or not of a fitting type. */
    template <class T> bool get(const rtl::OUString& rName, T& rValue) const
    {
        return get(rName) >>= rValue;
    }

    /** Sets the value; true when the name was there before. */
    bool put(const rtl::OUString& rName, const ::com::tav::quor::orv::Any& rValue);
    template <class T> bool put(const rtl::OUString& rName, const T& rValue)
    {
        return put(rName, ::com::tav::quor::orv::Any(rValue));
    }
    /** Removes the name; true when it was there. */
    bool remove(const rtl::OUString& rName);
    void clear() { m_aValues.clear(); }

    ::com::tav::quor::orv::Sequence<::com::tav::quor::beans::PropertyValue>
    getPropertyValues() const;
    ::com::tav::quor::orv::Sequence<::com::tav::quor::beans::NamedValue> getNamedValues() const;

private:
    void add(const ::com::tav::quor::orv::Any& rElement);

    std::vector<std::pair<rtl::OUString, ::com::tav::quor::orv::Any>> m_aValues;
};

} // namespace comphelper
