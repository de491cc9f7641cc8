// Options of one graphic filter: integer values looked up first in the filter data handed
// in by the caller (property values), then in the office configuration below a node path
// ("Office.Common/Filter/Graphic/Export/GIF" names the node "/org.lumivex.Office.Common/..."),
// then the caller's default. Every value read or written is kept in the filter data, so that
// GetFilterData hands back the options in effect. Values written go to the configuration too
// when the node declares them; they are committed when the item is destroyed.

#pragma once

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/task/XStatusIndicator.hxx>
#include <orv/Reference.hxx>
#include <orv/Sequence.hxx>
#include <rtl/ustring.hxx>

namespace com::tav::quor::beans
{
class XPropertySet;
}

class FilterConfigItem
{
public:
    explicit FilterConfigItem(const rtl::OUString& rSubTree);
    explicit FilterConfigItem(
        com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>* pFilterData);
    FilterConfigItem(
        const rtl::OUString& rSubTree,
        com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>* pFilterData);
    ~FilterConfigItem();
    FilterConfigItem(const FilterConfigItem&) = delete;
    FilterConfigItem& operator=(const FilterConfigItem&) = delete;

    sal_Int32 ReadInt32(const rtl::OUString& rKey, sal_Int32 nDefault);
    void WriteInt32(const rtl::OUString& rKey, sal_Int32 nValue);

    com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue> GetFilterData() const
    {
        return maFilterData;
    }

    /** The progress indicator the caller put into the filter data as "StatusIndicator";
        empty when there is none. */
    com::tav::quor::orv::Reference<com::tav::quor::task::XStatusIndicator>
    GetStatusIndicator() const;

    /** The service manager through which items reach the configuration provider; set by the
        office at start-up (without one, items use the filter data and defaults alone). */
    static void SetServiceFactory(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>&
            rxFactory);
    static com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>
    GetServiceFactory();

private:
    void ImplInitConfig(const rtl::OUString& rSubTree);
    void ImplSetFilterValue(const rtl::OUString& rKey, const com::tav::quor::orv::Any& rValue);

    com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue> maFilterData;
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet> mxNode;
    bool mbModified = false;
};
