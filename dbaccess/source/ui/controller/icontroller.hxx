// How views and the controls they hold reach their controller.

#pragma once

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/util/URL.hxx>
#include <orv/Reference.hxx>
#include <orv/Sequence.hxx>
#include <rtl/ustring.hxx>

// Declares an abstract, reference-counted controller. Commands are run or queried by numeric id or
// by URL, registerCommandURL returns an id for a URL, and input events can be offered to the
// controller through interceptUserInput.
class NotifyEvent;

namespace dared
{

class IReference
{
public:
    virtual void acquire() noexcept = 0;
    virtual void release() noexcept = 0;

protected:
    // Protected and not virtual, so a holder of an IReference cannot delete the object through it;
    // holders manage its lifetime with acquire and release.
    ~IReference() = default;
};

class IController : public IReference
{
public:
    using Arguments = com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>;

    virtual void executeUnChecked(sal_uInt16 nId, const Arguments& rArgs) = 0;
    virtual void executeUnChecked(const com::tav::quor::util::URL& rURL,
                                  const Arguments& rArgs) = 0;
    virtual void executeChecked(sal_uInt16 nId, const Arguments& rArgs) = 0;
    virtual void executeChecked(const com::tav::quor::util::URL& rURL, const Arguments& rArgs) = 0;
    virtual bool isCommandEnabled(const rtl::OUString& rCompleteURL) const = 0;
    virtual bool isCommandEnabled(sal_uInt16 nId) const = 0;
    virtual sal_uInt16 registerCommandURL(const rtl::OUString& rCompleteURL) = 0;
    virtual void notifyHiContrastChanged() = 0;
    virtual bool isDataSourceReadOnly() const = 0;
    virtual com::tav::quor::orv::Reference<com::tav::quor::frame::XController> getXController() = 0;
    /** True when a handler of the controller consumed the event. */
    virtual bool interceptUserInput(const NotifyEvent& rEvent) = 0;

protected:
    // Protected for the same reason: an IController pointer can be used, but not deleted.
    ~IController() = default;
};

} // namespace dared
