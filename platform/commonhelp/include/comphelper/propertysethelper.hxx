// Property sets over a table of property map entries: the set's info and a helper the owner answers
// values for.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>
#include <rtl/ustring.hxx>
#include <com/tav/quor/beans/PropertyState.hxx>
#include <com/tav/quor/beans/XMultiPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/beans/XPropertyState.hxx>

namespace comphelper
{

/** One property of a table: its name, handle, type, attributes (beans::PropertyAttribute) and a
    member id the owner of the table gives its own meaning. */
struct PropertyMapEntry
{
    rtl::OUString m_aName;
    sal_Int32 m_nHandle;
    ::com::tav::quor::orv::Type m_aType;
    sal_Int16 m_nAttributes;
    sal_uInt16 m_nMemberId;
};

/** The information object of a property set over a table of entries. The table is not copied:
    it must outlive the object (a table built once per process). Names are unique. */
class PropertySetInfo : public ::cppo::WeakImplHelper<::com::tav::quor::beans::XPropertySetInfo>
{
public:
    PropertySetInfo(const PropertyMapEntry* pEntries, std::size_t nCount);

    /** The entry of the name; null when the table has none. */
    const PropertyMapEntry* find(const rtl::OUString& rName) const;
    std::size_t getCount() const { return m_nCount; }
    const PropertyMapEntry* getEntries() const { return m_pEntries; }

    ::com::tav::quor::orv::Sequence<::com::tav::quor::beans::Property> getProperties() override;
    ::com::tav::quor::beans::Property getPropertyByName(const rtl::OUString& rName) override;
    bool hasPropertyByName(const rtl::OUString& rName) override;

private:
    const PropertyMapEntry* m_pEntries;
    std::size_t m_nCount;
    std::unordered_map<rtl::OUString, const PropertyMapEntry*> m_aByName;
};

using PropertyMapEntries = std::vector<const PropertyMapEntry*>;

/** XPropertySet, XMultiPropertySet and XPropertyState over a property set information object.

    Names are mapped to the table's entries first: an unknown name raises
    UnknownPropertyException (its name as message) before any hook runs, so a multiple call
    either reaches the hook with every entry or not at all. The hooks get the entries in the
    caller's order. No change events are sent: the listener operations accept and ignore.

    The class answers no queries and has no count: the class deriving from it does both. */
class PropertySetHelper : public ::com::tav::quor::beans::XPropertySet,
                          public ::com::tav::quor::beans::XMultiPropertySet,
                          public ::com::tav::quor::beans::XPropertyState
{
public:
    explicit PropertySetHelper(const rtl::Reference<PropertySetInfo>& xInfo);

    // XPropertySet, XMultiPropertySet
    ::com::tav::quor::orv::Reference<::com::tav::quor::beans::XPropertySetInfo>
    getPropertySetInfo() override;
    void setPropertyValue(const rtl::OUString& rName,
                          const ::com::tav::quor::orv::Any& rValue) override;
    ::com::tav::quor::orv::Any getPropertyValue(const rtl::OUString& rName) override;
    void addPropertyChangeListener(
        const rtl::OUString& rName,
        const ::com::tav::quor::orv::Reference<::com::tav::quor::beans::XPropertyChangeListener>&)
        override;
    void removePropertyChangeListener(
        const rtl::OUString& rName,
        const ::com::tav::quor::orv::Reference<::com::tav::quor::beans::XPropertyChangeListener>&)
        override;
    void addVetoableChangeListener(
        const rtl::OUString& rName,
        const ::com::tav::quor::orv::Reference<::com::tav::quor::beans::XVetoableChangeListener>&)
        override;
    void removeVetoableChangeListener(
        const rtl::OUString& rName,
        const ::com::tav::quor::orv::Reference<::com::tav::quor::beans::XVetoableChangeListener>&)
        override;

    /** Names and values of different lengths raise IllegalArgumentException. */
    void setPropertyValues(
        const ::com::tav::quor::orv::Sequence<rtl::OUString>& rNames,
        const ::com::tav::quor::orv::Sequence<::com::tav::quor::orv::Any>& rValues) override;
    ::com::tav::quor::orv::Sequence<::com::tav::quor::orv::Any>
    getPropertyValues(const ::com::tav::quor::orv::Sequence<rtl::OUString>& rNames) override;
    void addPropertiesChangeListener(
        const ::com::tav::quor::orv::Sequence<rtl::OUString>&,
        const ::com::tav::quor::orv::Reference<::com::tav::quor::beans::XPropertiesChangeListener>&)
        override;
    void removePropertiesChangeListener(
        const ::com::tav::quor::orv::Reference<::com::tav::quor::beans::XPropertiesChangeListener>&)
        override;
    void firePropertiesChangeEvent(
        const ::com::tav::quor::orv::Sequence<rtl::OUString>&,
        const ::com::tav::quor::orv::Reference<::com::tav::quor::beans::XPropertiesChangeListener>&)
        override;

    // XPropertyState
    ::com::tav::quor::beans::PropertyState getPropertyState(const rtl::OUString& rName) override;
    ::com::tav::quor::orv::Sequence<::com::tav::quor::beans::PropertyState>
    getPropertyStates(const ::com::tav::quor::orv::Sequence<rtl::OUString>& rNames) override;
    void setPropertyToDefault(const rtl::OUString& rName) override;
    ::com::tav::quor::orv::Any getPropertyDefault(const rtl::OUString& rName) override;

protected:
    ~PropertySetHelper();

    const rtl::Reference<PropertySetInfo>& getInfo() const { return m_xInfo; }

    /** Stores the values, one per entry. */
    virtual void ApplyPropertyValues(const PropertyMapEntries& rEntries,
                                     const ::com::tav::quor::orv::Any* pValues) = 0;
    /** Reads the values, one per entry, into pValues (void on entry). */
    virtual void ReadPropertyValues(const PropertyMapEntries& rEntries,
                                    ::com::tav::quor::orv::Any* pValues) = 0;
    /** The states, one per entry; every value is a direct one unless the set says otherwise. */
    virtual void ReadPropertyStates(const PropertyMapEntries& rEntries,
                                    ::com::tav::quor::beans::PropertyState* pStates);
    /** Resets the entry's value; a set without defaults keeps the value as it is. */
    virtual void SetPropertyToDefault(const PropertyMapEntry& rEntry);
    /** The entry's default; void for a set without defaults. */
    virtual ::com::tav::quor::orv::Any ReadPropertyDefault(const PropertyMapEntry& rEntry);

private:
    const PropertyMapEntry& entryOf(const rtl::OUString& rName) const;
    PropertyMapEntries
    entriesOf(const ::com::tav::quor::orv::Sequence<rtl::OUString>& rNames) const;

    rtl::Reference<PropertySetInfo> m_xInfo;
};

} // namespace comphelper
