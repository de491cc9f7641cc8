#pragma once

// A presentation in a shown frame with the whole drawing framework, as the office opens one:
// its view shell base made the component controller, the module's factories make the panes and
// views. The tests' fixture and the benchmarks share it; each checks what start() made.
#include "factorymodules.hxx"
#include "frameworktesting.hxx"
#include "viewframetest.hxx"

#include <controller/drawcontroller.hxx>
#include <docshell/drawdocshell.hxx>
#include <framework/configurationcontroller.hxx>
#include <viewshell/panechildwindows.hxx>
#include <viewshell/viewshellbasekinds.hxx>

#include <appframe/childwin.hxx>
#include <guikit/svapp.hxx>
#include <office/context.hxx>

#include <memory>

namespace qdtest
{
class ShownPresentation
{
public:
    /** Shows the frame on the document the shell holds, filled beforehand, and makes the view
        shell base; mxConfigurationController stays empty when the base made no controller. */
    void start(const Size& rSize)
    {
        mpFrame = makeShownFrame(maDocShell, rSize);
        qd::LeftPaneBrevantChildWindow::RegisterChildWindow(true, nullptr);
        qd::LeftPaneDrawChildWindow::RegisterChildWindow(true, nullptr);
        qd::RightPaneChildWindow::RegisterChildWindow(true, nullptr);
        mxServices = new Services(true,
                                  [this](Services& rContext)
                                  {
                                      mxModules = new FactoryModules(&rContext);
                                      return orv::Reference<orv::XInterface>(
                                          static_cast<cppo::OWeakObject*>(mxModules.get()));
                                  });
        office::setProcessComponentContext(mxServices.get());
        mpBase = std::make_unique<qd::BrevantViewShellBase>(mpFrame.get(), maDocShell.GetDoc());
        mpBase->Activate(false);
        mpBase->CompleteInitialization(OUString());
        if (auto* pController = mpBase->GetDrawController())
            mxConfigurationController = pController->getConfigurationController();
    }
    /** Closes the frame and forgets what the framework registered for the process. */
    void stop()
    {
        mpBase.reset();
        mpFrame.reset();
        office::setProcessComponentContext({});
        QfxChildWindow::ImplResetFactoriesForTest();
        ::Window::ImplResetForTest();
        Application::ImplResetForTest();
    }
    /** Every queued configuration request and posted event runs. */
    void update()
    {
        if (auto* pOwn = dynamic_cast<qd::framework::ConfigurationController*>(
                mxConfigurationController.get()))
            pOwn->ProcessAllRequests();
        Application::ProcessPending();
    }

    qd::DrawDocShell maDocShell;
    std::unique_ptr<QfxViewFrame> mpFrame;
    rtl::Reference<Services> mxServices;
    rtl::Reference<FactoryModules> mxModules;
    std::unique_ptr<qd::ViewShellBase> mpBase;
    orv::Reference<dfw::XConfigurationController> mxConfigurationController;
};
} // namespace qdtest
