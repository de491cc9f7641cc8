// Moves the view shell of a newly activated main view to the top of the shell stack once the
// configuration update has ended, so that it, and not an older shell, gets commands and keys.
#pragma once

#include <com/tav/quor/drawing/framework/XConfigurationChangeListener.hxx>
#include <com/tav/quor/drawing/framework/XConfigurationController.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>

namespace qd
{
class ViewShellBase;
}

namespace qd::framework
{
class CenterViewFocusModule : protected cppo::BaseMutex,
                              public cppo::WeakComponentImplHelper<
                                  com::tav::quor::drawing::framework::XConfigurationChangeListener>
{
public:
    explicit CenterViewFocusModule(
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XController>& rxController);
    ~CenterViewFocusModule() override;

    void disposing() override;
    void notifyConfigurationChange(
        const com::tav::quor::drawing::framework::ConfigurationChangeEvent& rEvent) override;
    void disposing(const com::tav::quor::lang::EventObject& rEvent) override;

private:
    void HandleNewView(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XConfiguration>&
            rxConfiguration);

    bool mbValid = false;
    com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XConfigurationController>
        mxConfigurationController;
    ViewShellBase* mpBase = nullptr;
    bool mbNewViewCreated = false;
};
} // namespace qd::framework
