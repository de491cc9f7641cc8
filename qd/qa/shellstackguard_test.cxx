// The shell stack guard: while the base's printer prints, configuration updates after the one
// running wait, and the printer is polled on the virtual clock every 300 ms.
#include "frameworktesting.hxx"
#include "viewframetest.hxx"

#include <controller/drawcontroller.hxx>
#include <viewshell/viewshellbase.hxx>
#include <docmodel/drawdoc.hxx>
#include <framework/basicpanefactory.hxx>
#include <framework/frameworkservices.hxx>
#include <framework/shellstackguard.hxx>

#include <appframe/printer.hxx>
#include <com/tav/quor/drawing/framework/XModuleController.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <cppo/implbase.hxx>
#include <itemstore/itempool.hxx>
#include <itemstore/itemset.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace qdtest;

// A base whose printer the test starts and ends jobs on.
class PrintingBase : public qd::ViewShellBase
{
public:
    PrintingBase(QfxViewFrame* pFrame, QdDrawDocument* pDoc)
        : qd::ViewShellBase(pFrame, pDoc), maPool(OUString(u"print"), 1, 1, nullptr),
          maPrinter(std::make_unique<QfxAllItemSet>(maPool), OUString(u"Office Laser"))
    {
    }
    QfxPrinter* GetPrinter(bool) override { return &maPrinter; }
    QfxItemPool maPool;
    QfxPrinter maPrinter;
};

class ShellStackGuardTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { useModuleResources(); }
    void SetUp() override
    {
        mpFrame = makeShownFrame(maDocShell, Size(400, 300));
        mpBase = std::make_unique<PrintingBase>(mpFrame.get(), &maDoc);
        mxServices = new Services(true);
        mxController = new qd::DrawController(*mpBase);
        mxController->ProvideFrameworkControllers(mxServices.get());
        mxConfigurationController = mxController->getConfigurationController();
        ASSERT_TRUE(mxConfigurationController.is());
        const orv::Reference<frame::XController> xController(mxController.get());
        mxPanes = new qd::framework::BasicPaneFactory(mxServices.get());
        mxPanes->initialize({orv::Any(xController)});
        mxGuard = new qd::framework::ShellStackGuard(xController);
    }
    void TearDown() override
    {
        mxGuard.clear();
        mxPanes->dispose();
        mxController->dispose();
        mxController.clear();
        mpBase.reset();
        mpFrame.reset();
        ::Window::ImplResetForTest();
        Application::ImplResetForTest();
    }
    void request(const OUString& rsPaneURL)
    {
        mxConfigurationController->requestResourceActivation(id(rsPaneURL),
                                                             dfw::ResourceActivationMode_ADD);
        static_cast<qd::framework::ConfigurationController*>(mxConfigurationController.get())
            ->ProcessAllRequests();
        Application::ProcessPending();
    }
    bool has(const OUString& rsPaneURL)
    {
        return mxConfigurationController->getResource(id(rsPaneURL)).is();
    }

    QdDrawDocument maDoc{DOCUMENT_TYPE_IMPRESS};
    QfxObjectShell maDocShell;
    std::unique_ptr<QfxViewFrame> mpFrame;
    std::unique_ptr<PrintingBase> mpBase;
    rtl::Reference<Services> mxServices;
    rtl::Reference<qd::DrawController> mxController;
    orv::Reference<dfw::XConfigurationController> mxConfigurationController;
    rtl::Reference<qd::framework::BasicPaneFactory> mxPanes;
    rtl::Reference<qd::framework::ShellStackGuard> mxGuard;
};

TEST_F(ShellStackGuardTest, UpdatesWithoutPrintingRunAtOnce)
{
    request(FH::CenterPaneUrl);
    EXPECT_TRUE(has(FH::CenterPaneUrl));
    EXPECT_FALSE(mxGuard->IsHolding());
    request(FH::FullScreenPaneUrl);
    EXPECT_TRUE(has(FH::FullScreenPaneUrl));
    EXPECT_FALSE(mxGuard->IsHolding());
}

TEST_F(ShellStackGuardTest, UpdatesWaitUntilThePrinterIsDone)
{
    ASSERT_TRUE(mpBase->maPrinter.StartJob(OUString(u"Slides")));
    // The update that starts while printing takes the lock in its start event, so its own
    // changes wait with the later ones.
    request(FH::CenterPaneUrl);
    EXPECT_TRUE(mxGuard->IsHolding());
    EXPECT_FALSE(has(FH::CenterPaneUrl));
    request(FH::FullScreenPaneUrl);
    EXPECT_FALSE(has(FH::FullScreenPaneUrl));

    // Still printing at each poll: the lock stays.
    Application::AdvanceTime(900);
    EXPECT_TRUE(mxGuard->IsHolding());
    EXPECT_FALSE(has(FH::CenterPaneUrl));

    // Printing ends between two polls; the next poll lets the waiting update run.
    ASSERT_TRUE(mpBase->maPrinter.EndJob());
    Application::AdvanceTime(299);
    EXPECT_TRUE(mxGuard->IsHolding());
    Application::AdvanceTime(1);
    Application::ProcessPending();
    EXPECT_FALSE(mxGuard->IsHolding());
    EXPECT_TRUE(has(FH::CenterPaneUrl));
    EXPECT_TRUE(has(FH::FullScreenPaneUrl));

    // Later polls find nothing to do.
    Application::AdvanceTime(1000);
    EXPECT_FALSE(mxGuard->IsHolding());
}

TEST_F(ShellStackGuardTest, TheWindowMayCloseWhilePrintingHoldsUpdates)
{
    ASSERT_TRUE(mpBase->maPrinter.StartJob(OUString(u"Slides")));
    request(FH::CenterPaneUrl);
    ASSERT_TRUE(mxGuard->IsHolding());
    // The controller ends with the guard's lock alive; the guard goes with the controller's
    // listeners, and its lock may not throw out of its destruction.
    mxGuard.clear();
    mxController->dispose();
    Application::AdvanceTime(600);
    ASSERT_TRUE(mpBase->maPrinter.EndJob());
}

TEST_F(ShellStackGuardTest, AGuardWithoutFrameworkStaysInert)
{
    // A controller without configuration controller: nothing to register with.
    rtl::Reference<qd::DrawController> xBare(new qd::DrawController(*mpBase));
    rtl::Reference<qd::framework::ShellStackGuard> xGuard(
        new qd::framework::ShellStackGuard(orv::Reference<frame::XController>(xBare.get())));
    ASSERT_TRUE(mpBase->maPrinter.StartJob(OUString(u"Slides")));
    request(FH::CenterPaneUrl);
    EXPECT_FALSE(xGuard->IsHolding());
    xGuard->dispose();
    xBare->dispose();
    ASSERT_TRUE(mpBase->maPrinter.EndJob());
}
} // namespace
