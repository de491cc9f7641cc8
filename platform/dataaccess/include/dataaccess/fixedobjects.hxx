// Read-only objects made of values listed once: a property set of fixed values, and objects by
// name and by position in the order they were listed (tables, views and columns as a listing
// or a statement's result gave them).

#pragma once

#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <cppo/implbase.hxx>
#include <cppo/silentproperties.hxx>

#include <algorithm>
#include <utility>
#include <vector>

namespace dataaccess
{

// Names are compared exactly, case included, by a scan from the front, so of two pairs with the
// same name the first one answers.
class OFixedValues
    : public cppo::SilentProperties<cppo::WeakImplHelper<com::tav::quor::beans::XPropertySet>>
{
public:
    using Values = std::vector<std::pair<rtl::OUString, orv::Any>>;
    explicit OFixedValues(Values aValues) : m_aValues(std::move(aValues)) {}
    orv::Reference<com::tav::quor::beans::XPropertySetInfo> getPropertySetInfo() override
    {
        // Callers get an empty reference here and must test it before asking which properties
        // exist.
        return {};
    }
    void setPropertyValue(const rtl::OUString& rName, const orv::Any&) override
    {
        // Called only for its exception: an unknown name raises UnknownPropertyException here, so
        // the read-only refusal below is reached only for a name that is listed.
        getPropertyValue(rName);
        throw com::tav::quor::lang::IllegalArgumentException(u"\"" + rName + u"\" is read only.",
                                                             *this, 0);
    }
    orv::Any getPropertyValue(const rtl::OUString& rName) override
    {
        for (const auto& [aName, aValue] : m_aValues)
            if (aName == rName)
                return aValue;
        // Only a missing name ends up here; a listed name whose value is void returns that void
        // value.
        throw com::tav::quor::beans::UnknownPropertyException(rName, *this);
    }

private:
    // Set by the constructor and not changed afterwards, so the methods read it without a lock.
    Values m_aValues;
};

// One vector serves both kinds of access, and a name may occur twice. With entries "a", "b", "a",
// getCount gives 3 and getElementNames lists "a" twice, but getByName("a") returns the object at
// position 0; the one at position 2 is reached by index only.
class ONameList : public cppo::WeakImplHelper<com::tav::quor::container::XNameAccess,
                                              com::tav::quor::container::XIndexAccess>
{
public:
    using Entries =
        std::vector<std::pair<rtl::OUString, orv::Reference<com::tav::quor::beans::XPropertySet>>>;
    explicit ONameList(Entries aEntries) : m_aEntries(std::move(aEntries)) {}

    orv::Type getElementType() override
    {
        return orv::typeOf<orv::Reference<com::tav::quor::beans::XPropertySet>>();
    }
    bool hasElements() override { return !m_aEntries.empty(); }
    orv::Any getByName(const rtl::OUString& rName) override
    {
        for (const auto& [aName, xObject] : m_aEntries)
            if (aName == rName)
                return orv::Any(xObject);
        throw com::tav::quor::container::NoSuchElementException(rName, *this);
    }
    // The name at position i belongs to the object getByIndex(i) returns, duplicates included.
    orv::Sequence<rtl::OUString> getElementNames() override
    {
        orv::Sequence<rtl::OUString> aNames(sal_Int32(m_aEntries.size()));
        for (size_t i = 0; i < m_aEntries.size(); ++i)
            aNames[sal_Int32(i)] = m_aEntries[i].first;
        return aNames;
    }
    bool hasByName(const rtl::OUString& rName) override
    {
        // The same exact comparison as in getByName, so a name found here does not raise
        // NoSuchElementException there.
        return std::any_of(m_aEntries.begin(), m_aEntries.end(),
                           [&](const auto& rEntry) { return rEntry.first == rName; });
    }
    sal_Int32 getCount() override { return sal_Int32(m_aEntries.size()); }
    orv::Any getByIndex(sal_Int32 nIndex) override
    {
        // Positions count from 0: with three entries 0 to 2 pass, while -1 and 3 throw. The
        // negative test has to come before the cast to size_t below, which would turn -1 into a
        // huge index.
        if (nIndex < 0 || nIndex >= getCount())
            throw com::tav::quor::lang::IndexOutOfBoundsException(rtl::OUString::number(nIndex),
                                                                  *this);
        return orv::Any(m_aEntries[size_t(nIndex)].second);
    }

private:
    Entries m_aEntries;
};

} // namespace dataaccess
