// For tests that need a document model only to be asked what it is or what it holds: the
// model's controller and resource operations, which such a model answers with nothing.
#pragma once

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>
#include <orv/Reference.hxx>
#include <orv/Sequence.hxx>
#include <rtl/ustring.hxx>

namespace quortest
{

/** The XModel half of Base (which has XModel among its interfaces): no controllers, no
    resource, no selection, and disposal tells nobody. */
template <class Base> class SilentModel : public Base
{
public:
    using Base::Base;

    void dispose() override {}
    void addEventListener(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XEventListener>&) override
    {
    }
    void removeEventListener(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XEventListener>&) override
    {
    }
    bool attachResource(
        const rtl::OUString&,
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>&) override
    {
        return false;
    }
    rtl::OUString getURL() override { return {}; }
    com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue> getArgs() override
    {
        return {};
    }
    void connectController(
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XController>&) override
    {
    }
    void disconnectController(
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XController>&) override
    {
    }
    void lockControllers() override {}
    void unlockControllers() override {}
    bool hasControllersLocked() override { return false; }
    com::tav::quor::orv::Reference<com::tav::quor::frame::XController>
    getCurrentController() override
    {
        return {};
    }
    void setCurrentController(
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XController>&) override
    {
    }
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> getCurrentSelection() override
    {
        return {};
    }
};

} // namespace quortest
