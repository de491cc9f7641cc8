// Holds the tool bars still during a configuration update: the tool bar manager stays locked
// from the update's start to its end, and learns of a new main view shell before it lets go.
#pragma once

#include <viewshell/toolbarmanager.hxx>

#include <com/tav/quor/drawing/framework/XConfigurationChangeListener.hxx>
#include <com/tav/quor/drawing/framework/XConfigurationController.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>

#include <memory>

namespace qd
{
class ViewShellBase;
}

namespace qd::framework
{
class ToolBarModule : protected cppo::BaseMutex,
                      public cppo::WeakComponentImplHelper<
                          com::tav::quor::drawing::framework::XConfigurationChangeListener>
{
public:
    explicit ToolBarModule(
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XController>& rxController);
    ~ToolBarModule() override;

    void disposing() override;
    void notifyConfigurationChange(
        const com::tav::quor::drawing::framework::ConfigurationChangeEvent& rEvent) override;
    void disposing(const com::tav::quor::lang::EventObject& rEvent) override;

    /** Whether the tool bar manager is held locked. */
    bool IsLocking() const { return static_cast<bool>(mpToolBarManagerLock); }

private:
    void HandleUpdateEnd();

    com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XConfigurationController>
        mxConfigurationController;
    ViewShellBase* mpBase = nullptr;
    std::unique_ptr<ToolBarManager::UpdateLock> mpToolBarManagerLock;
    bool mbMainViewSwitchUpdatePending = false;
};
} // namespace qd::framework
