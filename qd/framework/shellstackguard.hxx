// Keeps the shell stack unchanged while the document prints: configuration updates are held
// back while the printer of the view shell base is busy; the printer is polled every 300 ms.
#pragma once

#include <framework/configurationcontroller.hxx>

#include <basetools/link.hxx>
#include <com/tav/quor/drawing/framework/XConfigurationChangeListener.hxx>
#include <com/tav/quor/drawing/framework/XConfigurationController.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>
#include <guikit/timer.hxx>

#include <memory>

namespace qd
{
class ViewShellBase;
}

namespace qd::framework
{
class ShellStackGuard : protected cppo::BaseMutex,
                        public cppo::WeakComponentImplHelper<
                            com::tav::quor::drawing::framework::XConfigurationChangeListener>
{
public:
    explicit ShellStackGuard(
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XController>& rxController);
    ~ShellStackGuard() override;

    void disposing() override;
    void notifyConfigurationChange(
        const com::tav::quor::drawing::framework::ConfigurationChangeEvent& rEvent) override;
    void disposing(const com::tav::quor::lang::EventObject& rEvent) override;

    /** Whether configuration updates are being held back. */
    bool IsHolding() const { return static_cast<bool>(mpUpdateLock); }

private:
    DECL_LINK(TimeoutHandler, Timer*);
    bool IsPrinting() const;

    com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XConfigurationController>
        mxConfigurationController;
    ViewShellBase* mpBase = nullptr;
    std::unique_ptr<ScopedConfigurationLock> mpUpdateLock;
    Timer maPrinterPollingTimer;
};
} // namespace qd::framework
