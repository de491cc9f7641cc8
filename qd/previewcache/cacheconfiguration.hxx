// The preview cache's settings: "MultiPaneGUI/SlideSorter/PreviewCache" of the presentation
// configuration. The node is opened at most once per five seconds of activity.
#pragma once

#include <com/tav/quor/container/XNameAccess.hxx>
#include <orv/Any.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

#include <memory>

namespace qd::slidesorter::cache
{
class CacheConfiguration
{
public:
    static std::shared_ptr<CacheConfiguration> GetInstance();

    /** Empty when the node could not be opened or has no such value. */
    com::tav::quor::orv::Any GetValue(const rtl::OUString& rName);

    /** The value as an integer when it is one of the component model's integer types. */
    static bool GetIntegerValue(const rtl::OUString& rName, sal_Int32& rValue);
    /** The value when it is a string. */
    static bool GetStringValue(const rtl::OUString& rName, rtl::OUString& rValue);

    CacheConfiguration();

private:
    com::tav::quor::orv::Reference<com::tav::quor::container::XNameAccess> mxCacheNode;
};
} // namespace qd::slidesorter::cache
