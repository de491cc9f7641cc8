// A property set whose properties are bound to members of the derived class.
#pragma once

#include <vector>

#include <cppo/propshlp.hxx>

namespace comphelper
{

/** A property set whose properties are bound to members of the derived class (or held here).

    The derived class registers its properties in its constructor and supplies getInfoHelper,
    typically with OPropertyArrayUsageHelper over describeProperties. Values of a wrong type are
    refused with IllegalArgumentException; values that convert (by the core's widening rules)
    are converted. An integer goes into an integer property by its value, in the property type's
    range, and is refused outside it (never taken as another number). */
class OPropertyContainer : public ::cppo::OPropertySetHelper
{
protected:
    explicit OPropertyContainer(::cppo::OBroadcastHelper& rBHelper);
    ~OPropertyContainer();

    /** A property stored in *pMember, a value of type rMemberType. */
    void registerProperty(const rtl::OUString& rName, sal_Int32 nHandle, sal_Int32 nAttributes,
                          void* pMember, const ::com::tav::quor::orv::Type& rMemberType);
    /** A property stored in the any *pMember that may be void; its values have type rExpectedType.
     */
    void registerMayBeVoidProperty(const rtl::OUString& rName, sal_Int32 nHandle,
                                   sal_Int32 nAttributes, ::com::tav::quor::orv::Any* pMember,
                                   const ::com::tav::quor::orv::Type& rExpectedType);
    /** A property whose value this container holds, starting with rInitialValue. */
    void registerPropertyNoMember(const rtl::OUString& rName, sal_Int32 nHandle,
                                  sal_Int32 nAttributes, const ::com::tav::quor::orv::Type& rType,
                                  const ::com::tav::quor::orv::Any& rInitialValue);

    bool isRegisteredProperty(sal_Int32 nHandle) const;
    bool isRegisteredProperty(const rtl::OUString& rName) const;

    /** The registered properties, for the derived class's array helper. */
    void describeProperties(
        ::com::tav::quor::orv::Sequence<::com::tav::quor::beans::Property>& rProps) const;

    bool convertFastPropertyValue(::com::tav::quor::orv::Any& rConvertedValue,
                                  ::com::tav::quor::orv::Any& rOldValue, sal_Int32 nHandle,
                                  const ::com::tav::quor::orv::Any& rValue) override;
    void setFastPropertyValue_NoBroadcast(sal_Int32 nHandle,
                                          const ::com::tav::quor::orv::Any& rValue) override;
    void getFastPropertyValue(::com::tav::quor::orv::Any& rValue, sal_Int32 nHandle) const override;
    using ::cppo::OPropertySetHelper::getFastPropertyValue;

private:
    enum class Storage
    {
        Member,
        MayBeVoidMember,
        Holder
    };
    struct Entry
    {
        ::com::tav::quor::beans::Property aProperty;
        Storage eStorage;
        void* pMember;
        std::size_t nHolder;
    };

    void add(Entry aEntry);
    const Entry& entryOf(sal_Int32 nHandle) const;

    std::vector<Entry> m_aEntries;
    std::vector<::com::tav::quor::orv::Any> m_aHolders;
};

} // namespace comphelper
