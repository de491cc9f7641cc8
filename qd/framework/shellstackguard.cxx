// The shell stack guard: configuration updates locked while the printer is busy, and a timer that
// checks when it is done.

#include <framework/shellstackguard.hxx>

#include <controller/drawcontroller.hxx>
#include <viewshell/viewshellbase.hxx>
#include <framework/frameworkhelper.hxx>

#include <appframe/printer.hxx>
#include <com/tav/quor/drawing/framework/ConfigurationChangeEvent.hxx>
#include <com/tav/quor/drawing/framework/XConfigurationControllerBroadcaster.hxx>
#include <com/tav/quor/drawing/framework/XControllerManager.hxx>
#include <cppo/tunnel.hxx>

namespace qd::framework
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace frame = com::tav::quor::frame;
namespace dfw = com::tav::quor::drawing::framework;

ShellStackGuard::ShellStackGuard(const orv::Reference<frame::XController>& rxController)
    : WeakComponentImplHelper(m_aMutex)
{
    const orv::Reference<dfw::XControllerManager> xManager(rxController, orv::QUERY);
    if (xManager.is())
        mxConfigurationController = xManager->getConfigurationController();
    // A plain pointer that doesn't keep the base alive. Both disposing methods reset it, and
    // IsPrinting treats null as not printing.
    mpBase = DrawController::ViewShellBaseOf(rxController);
    const orv::Reference<dfw::XConfigurationControllerBroadcaster> xBroadcaster(
        mxConfigurationController, orv::QUERY);
    if (!xBroadcaster.is())
        return;
    xBroadcaster->addConfigurationChangeListener(
        this, FrameworkHelper::ConfigurationUpdateStartEvent, orv::Any());
    maPrinterPollingTimer.SetTimeoutHdl(LINK(this, ShellStackGuard, TimeoutHandler));
    maPrinterPollingTimer.SetTimeout(300);
}

ShellStackGuard::~ShellStackGuard() = default;

// A lock still held isn't dropped here: with mpBase null, IsPrinting returns false, so the next
// timeout releases it.
void ShellStackGuard::disposing()
{
    const orv::Reference<dfw::XConfigurationControllerBroadcaster> xBroadcaster(
        mxConfigurationController, orv::QUERY);
    if (xBroadcaster.is())
        xBroadcaster->removeConfigurationChangeListener(this);
    mxConfigurationController.clear();
    mpBase = nullptr;
}

void ShellStackGuard::notifyConfigurationChange(const dfw::ConfigurationChangeEvent& rEvent)
{
    if (rEvent.Type != FrameworkHelper::ConfigurationUpdateStartEvent)
        return;
    // One lock covers the whole print job, so an update start that arrives while it is held adds
    // neither a second lock nor another timer start. After disposal mpBase is null, so this also
    // returns before a lock is built on the cleared controller reference.
    if (mpUpdateLock || !IsPrinting())
        return;
    // The update that has just started runs to its end; the next ones wait for the printer.
    mpUpdateLock = std::make_unique<ScopedConfigurationLock>(mxConfigurationController);
    maPrinterPollingTimer.Start();
}

void ShellStackGuard::disposing(const lang::EventObject& rEvent)
{
    if (mxConfigurationController.is() && rEvent.Source == mxConfigurationController)
    {
        mxConfigurationController.clear();
        mpBase = nullptr;
    }
}

bool ShellStackGuard::IsPrinting() const
{
    if (!mpBase)
        return false;
    // There may be no printer, which counts as idle.
    const QfxPrinter* pPrinter = mpBase->GetPrinter(false);
    return pPrinter && pPrinter->IsPrinting();
}

// Polls until the printer is idle, starting the timer anew for each wait. If printing ends 700 ms
// after the lock was taken, the timeouts at about 300 and 600 ms restart the timer and the one at
// about 900 ms releases the lock.
IMPL_LINK(ShellStackGuard, TimeoutHandler, Timer*, pTimer)
{
    if (!mpUpdateLock)
        return 0;
    if (IsPrinting())
        pTimer->Start();
    else
        mpUpdateLock.reset(); // the deferred update runs now
    return 0;
}
} // namespace qd::framework
