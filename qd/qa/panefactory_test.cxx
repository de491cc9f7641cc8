// The window's component controller and the pane factory: configuration requests create and
// release the panes through the factory in the order the configuration controller gives, and
// bad requests get their errors.
#include "frameworktesting.hxx"
#include "viewframetest.hxx"

#include <controller/drawcontroller.hxx>
#include <viewshell/panechildwindows.hxx>
#include <viewshell/viewshellbase.hxx>
#include <docmodel/drawdoc.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/viewshellmanager.hxx>
#include <framework/basicpanefactory.hxx>
#include <framework/centerviewfocusmodule.hxx>
#include <framework/viewshellwrapper.hxx>
#include <framework/configurationcontroller.hxx>
#include <framework/frameworkservices.hxx>
#include <framework/pane.hxx>
#include <framework/presentationfactory.hxx>

#include <awtbridge/orvhelper.hxx>
#include <com/tav/quor/drawing/framework/XModuleController.hxx>
#include <com/tav/quor/drawing/framework/XPane.hxx>
#include <com/tav/quor/drawing/framework/XResourceFactoryManager.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/orv/DeploymentException.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/util/URL.hxx>
#include <cppo/implbase.hxx>
#include <cppo/tunnel.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace qdtest;

// Builds a shown frame with its base, a controller that is given its framework from a test
// context, and a pane factory that registers itself with the controller's configuration
// controller. Tests then either queue activation requests and run them with update(), after which
// pane() finds what was created, or call the factory directly where they need a resource the
// configuration would not keep. Set-up goes from the frame outwards and tear-down goes back the
// same way, since the later objects work through the earlier ones. Two helper classes stand in for
// real views and their shells, so that the order of the shell stack can be read by name.
class PaneFactoryTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { useModuleResources(); }
    void SetUp() override
    {
        mpFrame = makeShownFrame(maDocShell, Size(400, 300));
        // The full screen pane is later expected to give its own work window this same text, so it
        // has to be set before a pane is made.
        mpFrame->GetWindow().SetText(OUString(u"Talk.odp"));
        mpBase = std::make_unique<qd::ViewShellBase>(mpFrame.get(), &maDoc);
        // With true the context supplies the framework's services; with false it supplies neither,
        // which leaves a controller without framework.
        mxServices = new Services(true);
        mxController = new qd::DrawController(*mpBase);
        // This must precede getConfigurationController(), which gives an empty reference as long
        // as no framework was provided.
        mxController->ProvideFrameworkControllers(mxServices.get());
        mxConfigurationController = mxController->getConfigurationController();
        ASSERT_TRUE(mxConfigurationController.is());
        // The side panes get their windows from these child windows, so the three kinds have to be
        // registered before such a pane is asked for its window. The registration outlives the
        // fixture's objects, hence the reset in TearDown().
        qd::LeftPaneBrevantChildWindow::RegisterChildWindow(true, nullptr);
        qd::LeftPaneDrawChildWindow::RegisterChildWindow(true, nullptr);
        qd::RightPaneChildWindow::RegisterChildWindow(true, nullptr);
        mxFactory = new qd::framework::BasicPaneFactory(mxServices.get());
        // The factory learns its controller through initialize(), as an XController packed in an
        // Any. It takes its place with the configuration controller here, so requests made earlier
        // would find no factory for the pane URLs.
        mxFactory->initialize({orv::Any(orv::Reference<frame::XController>(mxController.get()))});
    }
    void TearDown() override
    {
        // Some tests have disposed the factory themselves by now, so a second dispose() has to be
        // harmless. The factory goes first because its panes use windows and shells of the base.
        mxFactory->dispose();
        mxController->dispose();
        mxController.clear();
        // The base was given a plain pointer to the frame, so it has to go before the frame does.
        mpBase.reset();
        mpFrame.reset();
        QfxChildWindow::ImplResetFactoriesForTest();
        ::Window::ImplResetForTest();
        Application::ImplResetForTest();
    }
    // Activation and deactivation requests are only queued when they are made. This carries them
    // out at once and then lets pending events run, so that a test can look at the result on its
    // next line.
    void update()
    {
        static_cast<qd::framework::ConfigurationController*>(mxConfigurationController.get())
            ->ProcessAllRequests();
        Application::ProcessPending();
    }
    // The query yields an empty reference both when the configuration holds no such resource and
    // when the resource is no pane, so callers test the result with is().
    orv::Reference<dfw::XPane> pane(const OUString& rsURL)
    {
        return orv::Reference<dfw::XPane>(mxConfigurationController->getResource(id(rsURL)),
                                          orv::QUERY);
    }

    // The document and the object shell are declared first and so are destroyed last, after the
    // frame and the base that were made from them.
    QdDrawDocument maDoc{DOCUMENT_TYPE_IMPRESS};
    QfxObjectShell maDocShell;
    std::unique_ptr<QfxViewFrame> mpFrame;
    std::unique_ptr<qd::ViewShellBase> mpBase;
    rtl::Reference<Services> mxServices;
    rtl::Reference<qd::DrawController> mxController;
    orv::Reference<dfw::XConfigurationController> mxConfigurationController;
    rtl::Reference<qd::framework::BasicPaneFactory> mxFactory;
};

TEST_F(PaneFactoryTest, TheControllerLeadsToItsBaseAndItsFrameworkOnly)
{
    // The tunnel leads from a plain interface back to the C++ object. The cast to XController
    // comes first because it settles which of the controller's interfaces the XInterface reference
    // is taken from.
    EXPECT_EQ(mxController.get(),
              cppo::getFromTunnel<qd::DrawController>(orv::Reference<orv::XInterface>(
                  static_cast<frame::XController*>(mxController.get()))));
    EXPECT_EQ(mpBase.get(), mxController->GetViewShellBase());
    // A freshly made id belongs to no class, so the answer has to be 0 and not a pointer that a
    // caller would cast to the wrong type.
    EXPECT_EQ(0, mxController->getSomething(cppo::createTunnelId()));
    EXPECT_TRUE(mxController->getModuleController().is());

    // A context that supplies neither service leaves the controller without framework.
    rtl::Reference<qd::DrawController> xBare(new qd::DrawController(*mpBase));
    xBare->ProvideFrameworkControllers(new Services(false));
    EXPECT_FALSE(xBare->getConfigurationController().is());
    EXPECT_FALSE(xBare->getModuleController().is());
    // An empty context is accepted like one without the services: the getters go on giving empty
    // references.
    xBare->ProvideFrameworkControllers({});
    EXPECT_FALSE(xBare->getConfigurationController().is());
    xBare->dispose();
    // Having no framework and being disposed are told apart: the same getter that gave an empty
    // reference three lines earlier throws once the controller is disposed.
    EXPECT_THROW(xBare->getConfigurationController(), lang::DisposedException);
    EXPECT_THROW(xBare->getModuleController(), lang::DisposedException);

    // The base going disposes the framework.
    mxController->ReleaseViewShellBase();
    // Letting go of the base does not dispose the controller itself, whose getters still answer,
    // with nothing. The configuration controller does get disposed, which shows through the
    // reference the fixture kept.
    EXPECT_EQ(nullptr, mxController->GetViewShellBase());
    EXPECT_FALSE(mxController->getConfigurationController().is());
    EXPECT_THROW(mxConfigurationController->getCurrentConfiguration(), lang::DisposedException);
}

TEST_F(PaneFactoryTest, CenterPaneComesAndGoesWithTheConfiguration)
{
    // The request names the pane alone, with no anchor and no view. That is enough here because a
    // center pane is not anchor-only, so the configuration keeps it while it is empty.
    mxConfigurationController->requestResourceActivation(id(FH::CenterPaneUrl),
                                                         dfw::ResourceActivationMode_ADD);
    update();
    const orv::Reference<dfw::XPane> xCenter = pane(FH::CenterPaneUrl);
    ASSERT_TRUE(xCenter.is());
    EXPECT_FALSE(xCenter->isAnchorOnly());
    EXPECT_EQ(FH::CenterPaneUrl, xCenter->getResourceId()->getResourceURL());
    // The center pane brings no window of its own: it wraps the view window that the base already
    // has.
    EXPECT_EQ(mpBase->GetViewWindow(), ZAVOrvHelper::GetWindow(xCenter->getWindow()));
    EXPECT_FALSE(xCenter->getCanvas().is()); // no canvas library here

    // The pane object is reachable from its interface, as the view tab bar reaches it.
    auto* pPane = cppo::getFromTunnel<qd::framework::Pane>(xCenter);
    ASSERT_NE(nullptr, pPane);
    EXPECT_EQ(mpBase->GetViewWindow(), pPane->GetWindow());

    mxConfigurationController->requestResourceDeactivation(id(FH::CenterPaneUrl));
    update();
    EXPECT_FALSE(pane(FH::CenterPaneUrl).is());
    // The test still holds a reference, so the pane object exists, but deactivation disposed it
    // and its methods refuse to answer.
    EXPECT_THROW(xCenter->getWindow(), lang::DisposedException);
    EXPECT_THROW(xCenter->getResourceId(), lang::DisposedException);
    EXPECT_NE(nullptr, mpBase->GetViewWindow()); // the window stays with the base

    // Asked again: a new pane over the same window.
    mxConfigurationController->requestResourceActivation(id(FH::CenterPaneUrl),
                                                         dfw::ResourceActivationMode_ADD);
    update();
    const orv::Reference<dfw::XPane> xAgain = pane(FH::CenterPaneUrl);
    ASSERT_TRUE(xAgain.is());
    // The old pane is still referenced by xCenter, so its address cannot have been reused and the
    // comparison really proves a second object.
    EXPECT_NE(xCenter.get(), xAgain.get());
    EXPECT_EQ(mpBase->GetViewWindow(), ZAVOrvHelper::GetWindow(xAgain->getWindow()));
}

TEST_F(PaneFactoryTest, FullScreenPaneOpensItsOwnWindowOnTheScreenItsUrlNames)
{
    // The arguments are the part of a URL that follows the question mark, as name=value pairs
    // parted by ampersands. Without a usable ScreenNumber the screen is 1.
    struct Case
    {
        const char16_t* sArguments;
        sal_Int32 nScreen;
    };
    // A value that is no number gives 0, not the default 1. In
    // a=1&&ScreenNumber=3&ScreenNumber=4&b the empty part, the other name and the part without a
    // value are passed over, and the later of the two screen numbers wins, which gives 4. A
    // ScreenNumber without an equals sign counts as absent, and the name is compared with its
    // case, so screennumber=5 gives 1 as well.
    for (const Case& c : {Case{u"", 1}, Case{u"ScreenNumber=2", 2}, Case{u"ScreenNumber=x", 0},
                          Case{u"a=1&&ScreenNumber=3&ScreenNumber=4&b", 4},
                          Case{u"ScreenNumber", 1}, Case{u"screennumber=5", 1}})
    {
        SCOPED_TRACE(str(OUString(c.sArguments)));
        EXPECT_EQ(c.nScreen, qd::framework::FullScreenPane::ExtractScreenNumber(c.sArguments));
    }

    // Without a URL transformer a resource id keeps its URL whole, so the id of the pane
    // carries no arguments and the pane opens on screen 1.
    const orv::Reference<dfw::XResourceId> xId(id(FH::FullScreenPaneUrl));
    // The factory is called directly, so the resource belongs to this test and has to be given
    // back through releaseResource() further down.
    const orv::Reference<dfw::XResource> xResource = mxFactory->createResource(xId);
    auto* pPane = cppo::getFromTunnel<qd::framework::Pane>(xResource);
    // The tunnel is known to the base class Pane, so the way to the full screen pane's own methods
    // is a cast from there.
    auto* pFullScreen = dynamic_cast<qd::framework::FullScreenPane*>(pPane);
    ASSERT_NE(nullptr, pFullScreen);
    EXPECT_FALSE(xResource->isAnchorOnly());
    WorkWindow* pWork = pFullScreen->GetWorkWindow();
    EXPECT_TRUE(pWork->IsFullScreenMode());
    EXPECT_EQ(1, pWork->GetFullScreenDisplay());
    EXPECT_EQ(1, pWork->GetMenuBarMode());
    EXPECT_TRUE(pWork->IsVisible());
    EXPECT_EQ(OUString(u"Talk.odp"), pWork->GetText());
    ::Window* pWindow = pPane->GetWindow();
    ASSERT_NE(nullptr, pWindow);
    // Two windows are involved: the full screen work window and, as its child, the window in which
    // the pane's content is drawn and which takes the focus.
    EXPECT_EQ(pWork, pWindow->GetParent());
    EXPECT_TRUE(pWindow->HasFocus());

    // Released, it goes with both its windows; a second release is refused.
    mxFactory->releaseResource(xResource);
    // The pointer is used just as a key to look the window up; the window it named is gone and
    // must not be touched. The pane object itself is still held by xResource.
    EXPECT_FALSE(::Window::IsAlive(pWindow));
    EXPECT_THROW(mxFactory->releaseResource(xResource), lang::IllegalArgumentException);
}

TEST_F(PaneFactoryTest, BadRequestsGetTheirErrors)
{
    try
    {
        // The URL is that of a view, with a pane as its anchor. The factory goes by the resource's
        // own URL, so the known anchor does not help.
        mxFactory->createResource(id(FH::BrevantViewUrl, FH::CenterPaneUrl));
        FAIL() << "an unknown URL was served";
    }
    catch (const lang::IllegalArgumentException& e)
    {
        EXPECT_EQ(OUString(u"BasicPaneFactory::createPane() called for unknown resource id"),
                  e.Message);
        EXPECT_EQ(0, e.ArgumentPosition);
    }
    // A missing id is refused with the same kind of exception as an unknown URL.
    EXPECT_THROW(mxFactory->createResource({}), lang::IllegalArgumentException);
    // This resource carries the URL of a pane the factory does serve. It is refused all the same,
    // because the factory recognises its panes by the object and not by their URL.
    const orv::Reference<dfw::XResource> xForeign(new TestResource(id(FH::CenterPaneUrl), false));
    try
    {
        mxFactory->releaseResource(xForeign);
        FAIL() << "a foreign pane was taken back";
    }
    catch (const lang::IllegalArgumentException& e)
    {
        EXPECT_EQ(OUString(u"BasicPaneFactory::releasePane() called for pane that that was not "
                           u"created by same factory."),
                  e.Message);
    }

    // A pane disposed by someone else is forgotten: the next request makes a new one.
    const orv::Reference<dfw::XResource> xCenter = mxFactory->createResource(id(FH::CenterPaneUrl));
    // Nobody tells the factory directly. It has to notice the disposal by itself, or the next
    // request would be answered with a dead pane.
    orv::Reference<lang::XComponent>(xCenter, orv::QUERY_THROW)->dispose();
    const orv::Reference<dfw::XResource> xNew = mxFactory->createResource(id(FH::CenterPaneUrl));
    EXPECT_NE(xCenter.get(), xNew.get());
    // The old pane is a stranger to the factory now, although it was created there, while the new
    // one is taken back without complaint on the next line.
    EXPECT_THROW(mxFactory->releaseResource(xCenter), lang::IllegalArgumentException);
    mxFactory->releaseResource(xNew);

    // A controller that is not the module's own: no base, so no center pane; a value that is
    // no controller is refused and leaves nothing registered.
    rtl::Reference<qd::framework::BasicPaneFactory> xOther(
        new qd::framework::BasicPaneFactory(mxServices.get()));
    EXPECT_THROW(xOther->initialize({orv::Any(sal_Int32(3))}), orv::RuntimeException);
    // This factory never got a valid controller, so disposing it must work without one.
    xOther->dispose();
    EXPECT_THROW(xOther->createResource(id(FH::CenterPaneUrl)), lang::DisposedException);
    // The pane came from the other factory, which would be an illegal argument, but the check for
    // disposal comes first and decides the exception.
    EXPECT_THROW(xOther->releaseResource(xNew), lang::DisposedException);

    // The factory disposed: the controller no longer knows it.
    mxFactory->dispose();
    // The factory manager is another interface of the configuration controller, so the query must
    // succeed; asking it for the URL shows whether the factory has withdrawn its registration.
    const orv::Reference<dfw::XResourceFactoryManager> xFactories(mxConfigurationController,
                                                                  orv::QUERY_THROW);
    EXPECT_FALSE(xFactories->getResourceFactory(FH::CenterPaneUrl).is());
}

// The smallest view shell that can be put on the stack: it has no pages and carries the given
// name, by which the tests tell which shell is on top.
class NamedShell : public qd::ViewShell
{
public:
    NamedShell(QfxViewFrame* pFrame, ::Window* pPane, qd::ViewShellBase& rBase,
               const OUString& rName)
        : qd::ViewShell(pFrame, pPane, rBase)
    {
        SetName(rName);
    }
    QdPage* GetActualPage() const override { return nullptr; }
    QdPage* GetCurrentPage() const override { return nullptr; }
};

// Makes a view shell in the pane for each view it is asked for and puts it on the shell
// stack; then, as a side pane activated in the same update would, a shell of its own on top.
class ShellViewFactory : public cppo::WeakImplHelper<dfw::XResourceFactory>
{
public:
    ShellViewFactory(qd::ViewShellBase& rBase,
                     const orv::Reference<dfw::XConfigurationController>& xCC)
        : mrBase(rBase), mxConfigurationController(xCC)
    {
        // The name is what top() reports while this shell is above the view's.
        maPaneShell.SetName(OUString(u"pane"));
    }
    orv::Reference<dfw::XResource>
    createResource(const orv::Reference<dfw::XResourceId>& xId) override
    {
        // The view is built inside its anchor's window, so the pane has to be there already. If it
        // is not, the query throws instead of handing on an empty reference.
        const orv::Reference<dfw::XPane> xPane(
            mxConfigurationController->getResource(xId->getAnchor()), orv::QUERY_THROW);
        // The wrapper returned below shares the ownership of this shell, while the shell manager
        // gets a plain pointer. The shell therefore has to be deactivated before the wrapper lets
        // go of it.
        auto pShell = std::make_shared<NamedShell>(
            mrBase.GetViewFrame(), ZAVOrvHelper::GetWindow(xPane->getWindow()), mrBase,
            OUString::fromUtf8(shortName(xId->getResourceURL())));
        // The lock holds back the rebuilding of the stack until both shells are activated, so the
        // stack goes straight to its final order.
        const qd::ViewShellManager::UpdateLock aLock(mrBase.GetViewShellManager());
        mrBase.GetViewShellManager()->ActivateViewShell(pShell.get());
        // Activated after the view's shell, it ends up above it. Without this the view would be on
        // top anyway and the focus module's work could not be seen.
        mrBase.GetViewShellManager()->ActivateShell(&maPaneShell);
        return new qd::framework::ViewShellWrapper(pShell, xId, xPane->getWindow());
    }
    void releaseResource(const orv::Reference<dfw::XResource>& xView) override
    {
        // The shell is held here on purpose. Locals are destroyed in reverse order, so the lock
        // goes first and the stack is rebuilt without the shell while it still exists, even though
        // the wrapper has been disposed by then.
        const auto pShell = FH::GetViewShellOfView(orv::Reference<dfw::XView>(xView, orv::QUERY));
        const qd::ViewShellManager::UpdateLock aLock(mrBase.GetViewShellManager());
        mrBase.GetViewShellManager()->DeactivateShell(&maPaneShell);
        if (pShell)
            mrBase.GetViewShellManager()->DeactivateViewShell(pShell.get());
        orv::Reference<lang::XComponent>(xView, orv::QUERY_THROW)->dispose();
    }
    QfxShell& paneShell() { return maPaneShell; }
    std::string top() const
    {
        // An empty stack has no top shell; that gives an empty name, which matches none of the
        // expected ones.
        QfxShell* p = mrBase.GetViewShellManager()->GetTopShell();
        return p ? str(p->GetName()) : std::string();
    }

private:
    qd::ViewShellBase& mrBase;
    orv::Reference<dfw::XConfigurationController> mxConfigurationController;
    // The stack refers to this member by its address, so releaseResource() has to take it off
    // before the factory is destroyed.
    QfxShell maPaneShell;
};

TEST_F(PaneFactoryTest, TheNewMainViewShellGoesOnTopWhenTheUpdateEnds)
{
    rtl::Reference<ShellViewFactory> xViews(
        new ShellViewFactory(*mpBase, mxConfigurationController));
    const orv::Reference<dfw::XResourceFactoryManager> xFactories(mxConfigurationController,
                                                                  orv::QUERY_THROW);
    for (const OUString* pURL : {&FH::BrevantViewUrl, &FH::OutlineViewUrl})
        xFactories->addResourceFactory(*pURL, xViews.get());
    // Without the module the shell activated last, the pane's, stays on top.
    mxConfigurationController->requestResourceActivation(id(FH::CenterPaneUrl),
                                                         dfw::ResourceActivationMode_ADD);
    // REPLACE puts the view in the place of another view with the same anchor, whereas ADD would
    // leave both. The pane's request is made first because the view is created inside it.
    mxConfigurationController->requestResourceActivation(id(FH::OutlineViewUrl, FH::CenterPaneUrl),
                                                         dfw::ResourceActivationMode_REPLACE);
    update();
    EXPECT_EQ("pane", xViews->top());

    const orv::Reference<frame::XController> xController(mxController.get());
    // The module begins to work with its construction, so the update above ran without it and the
    // ones below run with it.
    rtl::Reference<qd::framework::CenterViewFocusModule> xModule(
        new qd::framework::CenterViewFocusModule(xController));

    // The first update left the outline view in place. The steps go to the other view and back, so
    // each of them really creates a view; asking for the present one again would create nothing
    // for the module to act on.
    struct Step
    {
        const OUString* pViewURL;
        const char* sTop;
    };
    // Each switch replaces the view shell of the center pane; its shell leaves the stack.
    for (const Step& c :
         {Step{&FH::BrevantViewUrl, "BrevantView"}, Step{&FH::OutlineViewUrl, "OutlineView"},
          Step{&FH::BrevantViewUrl, "BrevantView"}})
    {
        SCOPED_TRACE(c.sTop);
        mxConfigurationController->requestResourceActivation(id(FH::CenterPaneUrl),
                                                             dfw::ResourceActivationMode_ADD);
        mxConfigurationController->requestResourceActivation(id(*c.pViewURL, FH::CenterPaneUrl),
                                                             dfw::ResourceActivationMode_REPLACE);
        update();
        // The factory activated the pane's shell last in this update as well. That the view's
        // shell is on top nevertheless is due to the module, which raises it when the update ends.
        EXPECT_EQ(c.sTop, xViews->top());
        const auto pShell = FH::GetViewShellOfView(orv::Reference<dfw::XView>(
            mxConfigurationController->getResource(id(*c.pViewURL, FH::CenterPaneUrl)),
            orv::QUERY));
        ASSERT_TRUE(pShell);
        EXPECT_EQ(str(pShell->GetName()), c.sTop);
    }

    // An update that creates no view leaves the stack as it is.
    mpBase->GetViewShellManager()->MoveToTop(xViews->paneShell());
    ASSERT_EQ("pane", xViews->top());
    // This request does change the configuration, so an update really takes place, but it brings a
    // pane and no view. The module must not take that as a reason to raise the view's shell.
    mxConfigurationController->requestResourceActivation(id(FH::FullScreenPaneUrl),
                                                         dfw::ResourceActivationMode_ADD);
    update();
    EXPECT_EQ("pane", xViews->top());

    // Disposing the configuration controller leaves the module inert.
    mxController->ReleaseViewShellBase();
    // The module is destroyed after the controller it worked with was disposed, so its own end
    // must not depend on that controller.
    xModule.clear();
}

TEST_F(PaneFactoryTest, TheSlideShowViewIsServedOnlyWithoutAnchor)
{
    const orv::Reference<dfw::XResourceFactoryManager> xFactories(mxConfigurationController,
                                                                  orv::QUERY_THROW);
    // The provider swallows what is not a controller and registers nothing then.
    rtl::Reference<qd::framework::PresentationFactoryProvider> xProvider(
        new qd::framework::PresentationFactoryProvider);
    // Neither an empty argument list nor a number raises an exception here, unlike the pane
    // factory's initialize(), which throws for a number.
    xProvider->initialize({});
    xProvider->initialize({orv::Any(sal_Int32(7))});
    EXPECT_FALSE(xFactories->getResourceFactory(FH::SlideShowViewUrl).is());
    xProvider->initialize({orv::Any(orv::Reference<frame::XController>(mxController.get()))});
    const orv::Reference<dfw::XResourceFactory> xFactory =
        xFactories->getResourceFactory(FH::SlideShowViewUrl);
    ASSERT_TRUE(xFactory.is());

    struct Case
    {
        orv::Reference<dfw::XResourceId> xId;
        bool bServed;
    };
    // The URL and the missing anchor both count: the slide show view is refused over a full screen
    // pane, and the presentation view is refused with and without an anchor. A refusal, even for
    // an empty id, is an empty reference and no exception.
    for (const Case& c :
         {Case{id(FH::SlideShowViewUrl), true},
          Case{id(FH::SlideShowViewUrl, FH::FullScreenPaneUrl), false},
          Case{id(FH::PresentationViewUrl), false},
          Case{id(FH::PresentationViewUrl, FH::CenterPaneUrl), false}, Case{nullptr, false}})
    {
        SCOPED_TRACE(name(c.xId));
        const orv::Reference<dfw::XResource> xView = xFactory->createResource(c.xId);
        EXPECT_EQ(c.bServed, xView.is());
        if (!xView.is())
            continue;
        EXPECT_TRUE(orv::Reference<dfw::XView>(xView, orv::QUERY).is());
        EXPECT_FALSE(xView->isAnchorOnly());
        // The view hands out the very id object it was created with, not an equal one.
        EXPECT_EQ(c.xId.get(), xView->getResourceId().get());
        // Releasing takes anything and disposes nothing.
        xFactory->releaseResource(xView);
        xFactory->releaseResource({});
        // A disposed view would throw here, so the answer proves that the release left it alone.
        EXPECT_EQ(c.xId.get(), xView->getResourceId().get());
    }

    // Through the configuration: the show's view is a top-level resource.
    mxConfigurationController->requestResourceActivation(id(FH::SlideShowViewUrl),
                                                         dfw::ResourceActivationMode_ADD);
    update();
    EXPECT_TRUE(mxConfigurationController->getResource(id(FH::SlideShowViewUrl)).is());

    orv::Reference<lang::XComponent>(xFactory, orv::QUERY_THROW)->dispose();
    try
    {
        xFactory->createResource(id(FH::SlideShowViewUrl));
        FAIL() << "a disposed factory served";
    }
    catch (const lang::DisposedException& e)
    {
        EXPECT_EQ(OUString(u"PresentationFactory object has already been disposed"), e.Message);
    }
    // The same empty reference was accepted above while the factory was alive; the check for
    // disposal comes before anything else.
    EXPECT_THROW(xFactory->releaseResource({}), lang::DisposedException);
}

TEST_F(PaneFactoryTest, SidePanesAreKeptBetweenUsesWithTheirChildWindowsHidden)
{
    // Side panes are pure anchors, which the configuration drops while they hold no view:
    // the factory is driven directly here.
    mpBase->Activate(false);
    struct Case
    {
        const OUString* pURL;
        sal_uInt16 nChildWindow;
        const char* sShell;
    };
    // The numbers are written out instead of taken from the child window classes, so a changed id
    // shows up here. The base was activated before the loop because a side pane gives out its
    // window only once its shell has been active on the stack.
    for (const Case& c : {Case{&FH::LeftBrevantPaneUrl, 27414, "LeftBrevantPane"},
                          Case{&FH::LeftDrawPaneUrl, 27415, "LeftDrawPane"},
                          Case{&FH::RightPaneUrl, 27416, "RightPane"}})
    {
        SCOPED_TRACE(c.sShell);
        const orv::Reference<dfw::XResource> xResource = mxFactory->createResource(id(*c.pURL));
        const orv::Reference<dfw::XPane> xPane(xResource, orv::QUERY);
        ASSERT_TRUE(xPane.is());
        EXPECT_TRUE(xPane->isAnchorOnly());
        {
            // The pane's shell is on the stack once the stack is rebuilt.
            const qd::ViewShellManager::UpdateLock aLock(mpBase->GetViewShellManager());
        }
        const QfxShell* pTop = mpBase->GetViewShellManager()->GetTopShell();
        ASSERT_NE(nullptr, pTop);
        EXPECT_EQ(c.sShell, str(pTop->GetName()));

        // Its window is the content window of the child window's docking window.
        ::Window* pWindow = ZAVOrvHelper::GetWindow(xPane->getWindow());
        ASSERT_NE(nullptr, pWindow);
        EXPECT_TRUE(mpFrame->HasChildWindow(c.nChildWindow));
        auto* pDocking = dynamic_cast<qd::PaneDockingWindow*>(
            mpFrame->GetChildWindow(c.nChildWindow)->GetWindow());
        ASSERT_NE(nullptr, pDocking);
        EXPECT_EQ(pDocking->GetContentWindow(), pWindow);

        // Released, it is kept and its child window hidden; asked again, it comes back and
        // shows its child window on the next request for its window.
        mxFactory->releaseResource(xResource);
        EXPECT_FALSE(mpFrame->HasChildWindow(c.nChildWindow));
        EXPECT_NO_THROW(xPane->getResourceId());
        // This is the difference from the center pane, where a new request makes a new object: the
        // side pane is kept in the factory and the same object is handed out again.
        EXPECT_EQ(xResource.get(), mxFactory->createResource(id(*c.pURL)).get());
        // Handing out the pane is not enough to show it. The child window stays hidden until
        // getWindow() is called on the next line.
        EXPECT_FALSE(mpFrame->HasChildWindow(c.nChildWindow));
        // The window is the same as before the release, so hiding the child window did not destroy
        // the docking window or its content.
        EXPECT_EQ(pWindow, ZAVOrvHelper::GetWindow(xPane->getWindow()));
        EXPECT_TRUE(mpFrame->HasChildWindow(c.nChildWindow));

        // A kept pane released again is still found and hidden again.
        mxFactory->releaseResource(xResource);
        // A full screen pane refuses its second release because the factory has dropped it. A kept
        // pane is still known, so repeating the release does no harm.
        EXPECT_NO_THROW(mxFactory->releaseResource(xResource));
        EXPECT_FALSE(mpFrame->HasChildWindow(c.nChildWindow));
    }

    // Disposing the factory disposes the kept panes, whose shells leave the stack.
    const orv::Reference<dfw::XResource> xRight = mxFactory->createResource(id(FH::RightPaneUrl));
    mxFactory->releaseResource(xRight);
    // The pane was already released, yet the factory still owns it along with the two left panes
    // kept from the loop. This is where their lives end.
    mxFactory->dispose();
    EXPECT_THROW(xRight->getResourceId(), lang::DisposedException);
    {
        const qd::ViewShellManager::UpdateLock aLock(mpBase->GetViewShellManager());
    }
    EXPECT_EQ(nullptr, mpBase->GetViewShellManager()->GetTopShell());
}

TEST_F(PaneFactoryTest, ASidePaneOfAnInactiveBaseShowsNoChildWindowUntilItsShellIsActive)
{
    const orv::Reference<dfw::XResource> xLeft =
        mxFactory->createResource(id(FH::LeftBrevantPaneUrl));
    ASSERT_TRUE(xLeft.is());
    // The stack is not built yet, so the pane's shell was never active.
    const orv::Reference<dfw::XPane> xPane(xLeft, orv::QUERY_THROW);
    // The base was not activated in this test. The pane then gives an empty reference instead of
    // throwing, and it does not bring up its child window either.
    EXPECT_FALSE(xPane->getWindow().is());
    EXPECT_FALSE(mpFrame->HasChildWindow(27414));
    // Releasing has to work for a pane that never had a window.
    mxFactory->releaseResource(xLeft);
}
} // namespace
