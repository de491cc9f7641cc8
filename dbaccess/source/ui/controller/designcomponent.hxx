// A design controller as the frame loader makes it: the frame shows its window and asks it for
// the commands it serves, and the controller's own members answer. Names gives the component's
// implementation and service name (static implementationName() and serviceName()).
#pragma once

#include <awtbridge/orvhelper.hxx>
#include <com/tav/quor/frame/DispatchDescriptor.hxx>
#include <com/tav/quor/frame/XController2.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <cppo/implbase.hxx>

namespace dared
{
// Joins a design controller with the XController2 and XServiceInfo interfaces, so that a frame can
// use it as its component. Calls arriving through the interfaces are passed unchanged to the
// member of the same name in Controller, while the service information comes from the static
// functions of Names. The class holds no state of its own, and its constructors are those of the
// base.
template <class Controller, class Names>
class ODesignComponent final
    : public cppo::ImplInheritanceHelper<Controller, com::tav::quor::frame::XController2,
                                         com::tav::quor::lang::XServiceInfo>
{
    using Base = cppo::ImplInheritanceHelper<Controller, com::tav::quor::frame::XController2,
                                             com::tav::quor::lang::XServiceInfo>;

public:
    using Base::Base;
    com::tav::quor::orv::Reference<com::tav::quor::frame::XDispatch>
    queryDispatch(const com::tav::quor::util::URL& rURL, const rtl::OUString& rTarget,
                  sal_Int32 nSearchFlags) override
    {
        // The qualified name matters here and in the forwarders below: an unqualified call would
        // pick this override again and recurse without end.
        return Controller::queryDispatch(rURL, rTarget, nSearchFlags);
    }
    com::tav::quor::orv::Sequence<com::tav::quor::orv::Reference<com::tav::quor::frame::XDispatch>>
    queryDispatches(
        const com::tav::quor::orv::Sequence<com::tav::quor::frame::DispatchDescriptor>& r) override
    {
        return Controller::queryDispatches(r);
    }
    com::tav::quor::orv::Reference<com::tav::quor::frame::XModel> getModel() override
    {
        return Controller::getModel();
    }
    com::tav::quor::orv::Reference<com::tav::quor::frame::XFrame> getFrame() override
    {
        return Controller::getFrame();
    }
    com::tav::quor::orv::Any getViewData() override { return Controller::getViewData(); }
    void restoreViewData(const com::tav::quor::orv::Any& rData) override
    {
        Controller::restoreViewData(rData);
    }
    bool suspend(bool bSuspend) override { return Controller::suspend(bSuspend); }
    com::tav::quor::orv::Reference<com::tav::quor::awt::XWindow> getComponentWindow() override
    {
        // The frame works with the window's interface, not with the view class itself. The
        // "this->" is needed because getView comes from a base that depends on a template
        // parameter.
        return ZAVOrvHelper::GetInterface(this->getView());
    }
    void attachFrame(
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XFrame>& xFrame) override
    {
        Controller::attachFrame(xFrame);
    }
    bool attachModel(
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XModel>& xModel) override
    {
        // Controller decides whether the model is taken, and its answer goes back as it is.
        return Controller::attachModel(xModel);
    }
    rtl::OUString getImplementationName() override
    {
        return rtl::OUString(Names::implementationName());
    }
    bool supportsService(const rtl::OUString& rServiceName) override
    {
        // An exact comparison with the single name that getSupportedServiceNames lists, so the two
        // agree.
        return rServiceName == Names::serviceName();
    }
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override
    {
        return {rtl::OUString(Names::serviceName())};
    }
};
} // namespace dared
