// A presentation in a shown frame with the whole drawing framework, as the office opens one:
// the view shell base made the controller, the module's factories making panes and views.
#pragma once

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

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace benchframe
{
class PresentationFrame
{
public:
    /** Opens the frame on the document the shell holds, filled beforehand. */
    void open(const Size& rSize)
    {
        qdtest::useModuleResources();
        mpFrame = qdtest::makeShownFrame(maDocShell, rSize);
        qd::LeftPaneBrevantChildWindow::RegisterChildWindow(true, nullptr);
        qd::LeftPaneDrawChildWindow::RegisterChildWindow(true, nullptr);
        qd::RightPaneChildWindow::RegisterChildWindow(true, nullptr);
        mxServices = new qdtest::Services(
            true,
            [this](qdtest::Services& rContext)
            {
                mxModules = new qdtest::FactoryModules(&rContext);
                return com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>(
                    static_cast<cppo::OWeakObject*>(mxModules.get()));
            });
        office::setProcessComponentContext(mxServices.get());
        mpBase = std::make_unique<qd::BrevantViewShellBase>(mpFrame.get(), maDocShell.GetDoc());
        mpBase->Activate(false);
        mpBase->CompleteInitialization(rtl::OUString());
        if (!mpBase->GetDrawController())
        {
            std::fprintf(stderr, "bench: the presentation has no controller\n");
            std::exit(1);
        }
        mxConfigurationController = mpBase->GetDrawController()->getConfigurationController();
        // As the desktop's document window gives the frame its area for the docked panes.
        mpFrame->ArrangeChildWindows(Rectangle(Point(0, 0), rSize));
        update();
    }
    void close()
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
    rtl::Reference<qdtest::Services> mxServices;
    rtl::Reference<qdtest::FactoryModules> mxModules;
    std::unique_ptr<qd::ViewShellBase> mpBase;
    com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XConfigurationController>
        mxConfigurationController;
};
} // namespace benchframe
