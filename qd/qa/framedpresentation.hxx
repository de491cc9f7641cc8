#pragma once

// A presentation in a shown window with the whole drawing framework: its view shell base made
// the component controller, the module's factories made the panes and views, and the normal
// view is the main view shell of the center pane.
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

#include <gtest/gtest.h>

#include <memory>

namespace qdtest
{
class FramedPresentationFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { useModuleResources(); }
    /** What the window is opened on: the first pages of a new presentation. */
    virtual void FillDocument() { maDocShell.GetDoc()->CreateFirstPages(); }
    void SetUp() override
    {
        FillDocument();
        mpFrame = makeShownFrame(maDocShell, Size(640, 480));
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
        ASSERT_NE(nullptr, mpBase->GetDrawController());
        mxConfigurationController = mpBase->GetDrawController()->getConfigurationController();
        ASSERT_TRUE(mxConfigurationController.is());
        update(); // what the modules asked for at the start
    }
    void TearDown() override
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
