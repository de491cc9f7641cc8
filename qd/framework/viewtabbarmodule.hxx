// Keeps the view tab bar present whenever its anchor pane is requested, and gives it the view
// buttons of a presentation: normal, outline, notes and handout.
#pragma once

#include <com/tav/quor/drawing/framework/XConfigurationChangeListener.hxx>
#include <com/tav/quor/drawing/framework/XConfigurationController.hxx>
#include <com/tav/quor/drawing/framework/XResourceId.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>

namespace qd::framework
{
// Listens to a configuration controller and repeats activation and deactivation requests for the
// anchor on the tab bar named by mxViewTabBarId. It works only while mxConfigurationController is
// set: the reference stays empty when the frame controller offers none, and is emptied by
// disposing.
class ViewTabBarModule : protected cppo::BaseMutex,
                         public cppo::WeakComponentImplHelper<
                             com::tav::quor::drawing::framework::XConfigurationChangeListener>
{
public:
    ViewTabBarModule(
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XController>& rxController,
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XResourceId>&
            rxViewTabBarId);
    ~ViewTabBarModule() override;

    void disposing() override;
    void notifyConfigurationChange(
        const com::tav::quor::drawing::framework::ConfigurationChangeEvent& rEvent) override;
    void disposing(const com::tav::quor::lang::EventObject& rEvent) override;

private:
    // Takes the bar just activated, or null to have it looked up at the controller. It may be
    // called repeatedly.
    void UpdateViewTabBar(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& rxTabBar);

    com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XConfigurationController>
        mxConfigurationController;
    // Must not be null: it is called directly on each anchor request and button update.
    com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XResourceId> mxViewTabBarId;
};
} // namespace qd::framework
