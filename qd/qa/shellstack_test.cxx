// The shell stack of a view shell base as its managers build it: view shells, sub shells from
// their factories and the form shell in the order they are wanted, changes batched under update
// locks; the base's pane commands against the drawing framework's configuration; the update
// lock manager's nesting and its timer.
#include "viewframetest.hxx"

#include <drawviewsh/drawviewshell.hxx>
#include <func/fupoor.hxx>
#include <viewshell/updatelockmanager.hxx>
#include <viewshell/viewshellbasekinds.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/viewshellmanager.hxx>
#include <viewshell/window.hxx>
#include <docmodel/drawdoc.hxx>
#include <framework/configurationcontroller.hxx>
#include <framework/frameworkhelper.hxx>

#include <appframe/objsh.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <com/tav/quor/drawing/framework/XConfiguration.hxx>
#include <com/tav/quor/drawing/framework/XControllerManager.hxx>
#include <com/tav/quor/drawing/framework/XModuleController.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <cppo/implbase.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <itemstore/itemset.hxx>
#include <itemstore/items.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace dfw = com::tav::quor::drawing::framework;
using qd::framework::FrameworkHelper;

namespace
{
namespace shellstacktest
{
class NamedShell : public QfxShell
{
public:
    explicit NamedShell(const char16_t* pName) { SetName(rtl::OUString(pName)); }
};

// Makes sub shells named after their ids and writes down what it makes and takes back.
class TestFactory : public qd::ShellFactory<QfxShell>
{
public:
    explicit TestFactory(std::vector<std::string>& rLog) : mrLog(rLog) {}
    QfxShell* CreateShell(ShellId nId, ::Window*, qd::FrameView*) override
    {
        if (nId >= 100)
            return nullptr; // ids it does not make
        mrLog.push_back("create " + std::to_string(nId));
        auto* p = new QfxShell;
        p->SetName(rtl::OUString::number(sal_Int32(nId)));
        return p;
    }
    void ReleaseShell(QfxShell* pShell) override
    {
        mrLog.push_back("release " + std::string(pShell->GetName().toUtf8().getStr()));
        delete pShell;
    }

private:
    std::vector<std::string>& mrLog;
};

class TestFrameController : public cppo::WeakImplHelper<dfw::XControllerManager>
{
public:
    orv::Reference<dfw::XConfigurationController> getConfigurationController() override
    {
        return mxController;
    }
    orv::Reference<dfw::XModuleController> getModuleController() override
    {
        return orv::Reference<dfw::XModuleController>();
    }
    orv::Reference<dfw::XConfigurationController> mxController;
};

class ShellStackTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { qdtest::useModuleResources(); }
    void SetUp() override
    {
        mpFrame = qdtest::makeShownFrame(maDocShell, Size(600, 400));
        mpBase = std::make_unique<qd::ViewShellBase>(mpFrame.get(), &maDoc);
        mpPane = qdtest::makePane(mpBase->GetViewWindow(), Point(0, 0), Size(300, 400));
        mpOtherPane = qdtest::makePane(mpBase->GetViewWindow(), Point(300, 0), Size(300, 400));
        mpManager = mpBase->GetViewShellManager();
    }
    void TearDown() override
    {
        mpManager.reset();
        mpSlide.reset();
        mpNotes.reset();
        mpBase.reset();
        mpFrame.reset();
        ::Window::ImplResetForTest();
        Application::ImplResetForTest();
    }
    void makeShells()
    {
        mpSlide = std::make_shared<qd::DrawViewShell>(mpFrame.get(), mpPane, *mpBase, PK_STANDARD);
        mpSlide->SetName(rtl::OUString(u"slide"));
        mpSlide->Resize();
        mpNotes =
            std::make_shared<qd::DrawViewShell>(mpFrame.get(), mpOtherPane, *mpBase, PK_NOTES);
        mpNotes->SetName(rtl::OUString(u"notes"));
        mpNotes->Resize();
    }
    std::string stack() const { return qdtest::subShellNames(*mpBase); }
    // The dispatcher's shells below the base's view shell... top first.
    std::string dispatcherTop() const
    {
        QfxShell* p = mpFrame->GetDispatcher()->GetShell(0);
        return p ? std::string(p->GetName().toUtf8().getStr()) : std::string();
    }

    QdDrawDocument maDoc{DOCUMENT_TYPE_IMPRESS};
    QfxObjectShell maDocShell;
    std::unique_ptr<QfxViewFrame> mpFrame;
    std::unique_ptr<qd::ViewShellBase> mpBase;
    ::Window* mpPane = nullptr;
    ::Window* mpOtherPane = nullptr;
    std::shared_ptr<qd::ViewShellManager> mpManager;
    std::shared_ptr<qd::DrawViewShell> mpSlide;
    std::shared_ptr<qd::DrawViewShell> mpNotes;
    std::vector<std::string> maLog;
};

TEST_F(ShellStackTest, ActivationWaitsForTheLastUnlock)
{
    makeShells();
    mpManager->LockUpdate();
    mpManager->ActivateViewShell(mpSlide.get());
    mpManager->ActivateViewShell(mpNotes.get());
    EXPECT_EQ(stack(), "");
    mpManager->LockUpdate();
    mpManager->UnlockUpdate();
    EXPECT_EQ(stack(), "");
    mpManager->UnlockUpdate();
    EXPECT_EQ(stack(), "slide notes");
    EXPECT_EQ(mpManager->GetTopShell(), mpNotes.get());
    EXPECT_EQ(dispatcherTop(), "notes");

    // Unlocking more than locking keeps the count at 0 and rebuilds each time.
    mpManager->UnlockUpdate();
    mpManager->UnlockUpdate();
    EXPECT_EQ(stack(), "slide notes");

    // Moving the top shell to the top does nothing; moving the other one swaps them.
    mpManager->MoveToTop(*mpNotes);
    EXPECT_EQ(stack(), "slide notes");
    mpManager->MoveToTop(*mpSlide);
    EXPECT_EQ(stack(), "notes slide");

    // The focus in a view shell's window moves it up, as a click into a pane does.
    mpNotes->GetContentWindow()->GrabFocus();
    EXPECT_EQ(stack(), "slide notes");

    mpManager->DeactivateViewShell(mpNotes.get());
    EXPECT_EQ(stack(), "slide");
    mpManager->DeactivateViewShell(mpNotes.get()); // not active: ignored
    EXPECT_EQ(stack(), "slide");
}

TEST_F(ShellStackTest, SubShellsComeFromTheFactoriesAboveTheirShell)
{
    makeShells();
    auto pFactory = std::make_shared<TestFactory>(maLog);
    mpManager->AddSubShellFactory(mpSlide.get(), pFactory);
    mpManager->AddSubShellFactory(mpSlide.get(), pFactory); // once only
    {
        qd::ViewShellManager::UpdateLock aLock(mpManager);
        mpManager->ActivateViewShell(mpSlide.get());
        mpManager->ActivateSubShell(*mpSlide, 1);
        mpManager->ActivateSubShell(*mpSlide, 2);
        mpManager->ActivateSubShell(*mpSlide, 1);   // kept once
        mpManager->ActivateSubShell(*mpSlide, 100); // nobody makes it
        EXPECT_EQ(stack(), "");
    }
    EXPECT_EQ(maLog, (std::vector<std::string>{"create 1", "create 2"}));
    // The front of the list is the top: the first requested stands highest.
    EXPECT_EQ(stack(), "slide 2 1");
    EXPECT_EQ(mpManager->GetShell(2)->GetName(), rtl::OUString(u"2"));
    EXPECT_EQ(mpManager->GetShell(100), nullptr);

    mpManager->MoveSubShellToTop(*mpSlide, 2); // no rebuild by itself
    EXPECT_EQ(stack(), "slide 2 1");
    mpManager->UnlockUpdate();
    EXPECT_EQ(stack(), "slide 1 2");

    // A form shell above or below its parent.
    NamedShell aForm(u"form");
    struct Case
    {
        bool bAbove;
        const char* pStack;
    } const aCases[] = {{true, "slide form 1 2"}, {false, "form slide 1 2"}};
    for (const Case& c : aCases)
    {
        qd::ViewShellManager::UpdateLock aLock(mpManager);
        mpManager->SetFormShell(mpSlide.get(), &aForm, c.bAbove);
    }
    EXPECT_EQ(stack(), "form slide 1 2");
    mpManager->LockUpdate();
    mpManager->SetFormShell(mpSlide.get(), &aForm, true);
    mpManager->UnlockUpdate();
    EXPECT_EQ(stack(), "slide form 1 2");
    mpManager->LockUpdate();
    mpManager->SetFormShell(nullptr, nullptr, true);
    mpManager->UnlockUpdate();

    maLog.clear();
    mpManager->DeactivateSubShell(*mpSlide, 1);
    EXPECT_EQ(stack(), "slide 2");
    EXPECT_EQ(maLog, (std::vector<std::string>{"release 1"}));

    // A request made under a lock and withdrawn before it ends makes nothing.
    maLog.clear();
    mpManager->LockUpdate();
    mpManager->ActivateSubShell(*mpSlide, 3);
    mpManager->DeactivateSubShell(*mpSlide, 3);
    mpManager->UnlockUpdate();
    EXPECT_TRUE(maLog.empty());
    EXPECT_EQ(stack(), "slide 2");

    // The shell's deactivation takes its sub shells with it.
    mpManager->DeactivateViewShell(mpSlide.get());
    EXPECT_EQ(stack(), "");
    EXPECT_EQ(maLog, (std::vector<std::string>{"release 2"}));
}

TEST_F(ShellStackTest, ShutdownEmptiesTheStackAndEndsTheManager)
{
    makeShells();
    NamedShell aPaneShell(u"pane");
    mpManager->LockUpdate();
    mpManager->ActivateShell(&aPaneShell);
    mpManager->ActivateViewShell(mpSlide.get());
    mpManager->UnlockUpdate();
    EXPECT_EQ(stack(), "pane slide");
    mpManager->Shutdown();
    EXPECT_EQ(stack(), "");
    EXPECT_FALSE(mpManager->IsValid());
    mpManager->ActivateViewShell(mpNotes.get());
    mpManager->UnlockUpdate();
    EXPECT_EQ(stack(), "");
    EXPECT_EQ(mpManager->GetTopShell(), nullptr);
}

// A manager kept by another holder past its shutdown (the tool bar manager keeps one) leaves
// the base alone when it goes: the base may be gone by then.
TEST_F(ShellStackTest, AManagerShutDownLeavesTheBaseAloneWhenItGoes)
{
    NamedShell aOther(u"other");
    {
        qd::ViewShellManager aManager(*mpBase);
        aManager.Shutdown();
        mpBase->AddSubShell(aOther);
        EXPECT_EQ(stack(), "other");
    }
    EXPECT_EQ(stack(), "other");
    mpBase->RemoveSubShell(&aOther);
}

TEST_F(ShellStackTest, CommandsReachTheShellsOnTheBuiltStack)
{
    makeShells();
    {
        qd::ViewShellManager::UpdateLock aLock(mpManager);
        mpManager->ActivateViewShell(mpNotes.get());
        mpManager->ActivateViewShell(mpSlide.get());
    }
    QfxDispatcher& rDispatcher = *mpFrame->GetDispatcher();
    rDispatcher.Execute(rtl::OUString(u".orv:OutputQualityGrayscale"), QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(rDispatcher.GetLastError(), QfxDispatchError::None);
    EXPECT_EQ(mpSlide->GetActiveWindow()->GetDrawMode(), 0x364u); // the top shell served it
    EXPECT_EQ(mpNotes->GetActiveWindow()->GetDrawMode(), 0u);
    mpManager->MoveToTop(*mpNotes);
    rDispatcher.Execute(sal_uInt16(27368), QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(mpNotes->GetActiveWindow()->GetDrawMode(), 0x1200105u);
}

// ---- the base's own commands ---------------------------------------------------------------

class BaseCommandsTest : public ShellStackTest
{
protected:
    void SetUp() override
    {
        ShellStackTest::SetUp();
        mxFrameController = new TestFrameController;
        mxControllerImpl = new qd::framework::ConfigurationController;
        mxController = mxControllerImpl.get();
        mxFrameController->mxController = mxController;
        orv::Sequence<orv::Any> aArgs(1);
        aArgs.getArray()[0] <<= orv::Reference<dfw::XControllerManager>(mxFrameController.get());
        mxControllerImpl->initialize(aArgs);
        mpBase->SetConfigurationController(mxController);
    }
    void TearDown() override
    {
        mpBase->SetConfigurationController(nullptr);
        mxControllerImpl->dispose();
        mxFrameController->mxController.clear();
        ShellStackTest::TearDown();
    }
    // Runs a base command as the dispatcher would; the queued requests are applied.
    QfxRequest run(sal_uInt16 nSlot, const QfxPoolItem* pArg = nullptr)
    {
        QfxRequest aReq(nSlot, QFX_CALLMODE_SYNCHRON, mpFrame->GetDispatcher()->GetPool());
        if (pArg)
            aReq.AppendItem(*pArg);
        mpBase->Execute(aReq);
        mxControllerImpl->ProcessAllRequests();
        return aReq;
    }
    bool requested(const rtl::OUString& rsPane)
    {
        return mxController->getRequestedConfiguration()->hasResource(
            FrameworkHelper::CreateResourceId(rsPane));
    }
    QfxItemState state(sal_uInt16 nSlot, bool* pValue = nullptr)
    {
        QfxItemSet aSet(mpFrame->GetDispatcher()->GetPool(), nSlot, nSlot);
        mpBase->GetState(aSet);
        const QfxPoolItem* pItem = nullptr;
        const QfxItemState eState = aSet.GetItemState(nSlot, false, &pItem);
        if (pValue && pItem)
            *pValue = static_cast<const QfxBoolItem*>(pItem)->GetValue();
        return eState;
    }

    rtl::Reference<TestFrameController> mxFrameController;
    rtl::Reference<qd::framework::ConfigurationController> mxControllerImpl;
    orv::Reference<dfw::XConfigurationController> mxController;
};

TEST_F(BaseCommandsTest, PaneCommandsToggleTheRequestedPanes)
{
    makeShells();
    mpBase->SetCenterViewShell(mpSlide);
    EXPECT_FALSE(requested(FrameworkHelper::LeftBrevantPaneUrl));
    EXPECT_TRUE(run(27414).IsDone());
    EXPECT_TRUE(requested(FrameworkHelper::LeftBrevantPaneUrl));
    EXPECT_TRUE(
        mxController->getRequestedConfiguration()->hasResource(FrameworkHelper::CreateResourceId(
            FrameworkHelper::SlideSorterViewUrl, FrameworkHelper::LeftBrevantPaneUrl)));
    bool bValue = false;
    EXPECT_EQ(state(27414, &bValue), QFX_ITEM_SET);
    EXPECT_TRUE(bValue);
    run(27414); // a toggle
    EXPECT_FALSE(requested(FrameworkHelper::LeftBrevantPaneUrl));

    // With an argument the argument decides.
    QfxBoolItem aShow(27416, true);
    run(27416, &aShow);
    run(27416, &aShow);
    EXPECT_TRUE(requested(FrameworkHelper::RightPaneUrl));
    QfxBoolItem aHide(27416, false);
    run(27416, &aHide);
    EXPECT_FALSE(requested(FrameworkHelper::RightPaneUrl));

    // DrawingMode has no resource: always false.
    EXPECT_EQ(state(27009, &bValue), QFX_ITEM_SET);
    EXPECT_FALSE(bValue);
}

TEST_F(BaseCommandsTest, NotesViewHidesTheLeftPaneForGood)
{
    makeShells();
    mpBase->SetCenterViewShell(mpNotes);
    QfxBoolItem aShow(27414, true);
    run(27414, &aShow);
    EXPECT_FALSE(requested(FrameworkHelper::LeftBrevantPaneUrl));
    EXPECT_EQ(state(27414), QFX_ITEM_DISABLED);
    // Another main view: the command is available again.
    mpBase->SetCenterViewShell(mpSlide);
    EXPECT_EQ(state(27414), QFX_ITEM_SET);
}

TEST_F(BaseCommandsTest, FullScreenTogglesTheFramesWindow)
{
    const WorkWindow& rWindow = mpFrame->GetWindow();
    struct Case
    {
        const char* what;
        std::optional<bool> oArg;
        bool bAfter;
    } const aCases[] = {
        {"without an argument the command turns it on", std::nullopt, true},
        {"and the same command turns it off again", std::nullopt, false},
        {"an argument that asks for it", true, true},
        {"asked again, it stays", true, true},
        {"an argument that leaves it", false, false},
    };
    for (const Case& rCase : aCases)
    {
        SCOPED_TRACE(rCase.what);
        const QfxBoolItem aArg(5627, rCase.oArg.value_or(false));
        EXPECT_TRUE(run(5627, rCase.oArg ? &aArg : nullptr).IsDone());
        EXPECT_EQ(rWindow.IsFullScreenMode(), rCase.bAfter);
        bool bChecked = !rCase.bAfter;
        EXPECT_EQ(state(5627, &bChecked), QFX_ITEM_SET);
        EXPECT_EQ(bChecked, rCase.bAfter) << "the menu item's check mark";
    }
}

TEST_F(BaseCommandsTest, InsertsAreRefused)
{
    for (sal_uInt16 nSlot : {11056, 11057, 11058, 11059, 20343, 20344, 20385, 27417})
        EXPECT_TRUE(run(nSlot).IsIgnored()) << nSlot;

    // Without a configuration controller a pane command is a runtime error, not a crash.
    mpBase->SetConfigurationController(nullptr);
    QfxRequest aReq(27414, QFX_CALLMODE_SYNCHRON, mpFrame->GetDispatcher()->GetPool());
    EXPECT_THROW(mpBase->Execute(aReq), orv::RuntimeException);
    EXPECT_EQ(state(27414), QFX_ITEM_DEFAULT); // nothing said
}

TEST_F(BaseCommandsTest, ClosingStopsTheArrangement)
{
    mpBase->ResizeWithoutZoom(Point(0, 0), Size(500, 300));
    EXPECT_EQ(mpBase->GetViewWindow()->GetSizePixel(), Size(500, 300));
    EXPECT_EQ(mpBase->GetClientArea(), Rectangle(Point(0, 0), Size(500, 300)));
    EXPECT_EQ(mpBase->PrepareClose(), 1);
    mpBase->ResizeWithoutZoom(Point(0, 0), Size(200, 100));
    EXPECT_EQ(mpBase->GetViewWindow()->GetSizePixel(), Size(500, 300));
}

TEST_F(BaseCommandsTest, BorderFollowsTheMainViewShellsBars)
{
    makeShells();
    mpBase->SetCenterViewShell(mpSlide);
    mpBase->RefreshBorder(true);
    EXPECT_EQ(mpBase->GetBorderPixel().nRight, guikit::look::SCROLLBAR_SIZE);
    EXPECT_EQ(mpBase->GetBorderPixel().nBottom, guikit::look::SCROLLBAR_SIZE);
    mpSlide->ShowControls(false);
    mpBase->RefreshBorder(false);
    EXPECT_EQ(mpBase->GetBorderPixel().nRight, 0);
}

// ---- update locks --------------------------------------------------------------------------

class CountingBase : public qd::ViewShellBase
{
public:
    explicit CountingBase(QdDrawDocument* pDoc) : qd::ViewShellBase(pDoc) {}
};

TEST(UpdateLockManager, LocksNestAndTheTimerEndsAForgottenOne)
{
    Application::ImplResetForTest();
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    qd::ViewShellBase aBase(&aDoc);
    qd::UpdateLockManager& rLocks = *aBase.GetUpdateLockManager();
    rLocks.Lock();
    rLocks.Lock();
    rLocks.Unlock();
    EXPECT_TRUE(rLocks.IsLocked());
    rLocks.Unlock();
    EXPECT_FALSE(rLocks.IsLocked());

    rLocks.Lock();
    Application::AdvanceTime(qd::UpdateLockManager::LOCK_TIMEOUT_MS - 1);
    EXPECT_TRUE(rLocks.IsLocked());
    Application::AdvanceTime(1);
    EXPECT_FALSE(rLocks.IsLocked());
    EXPECT_EQ(rLocks.GetLockCount(), 0);

    // An unlock without a lock goes below zero; the next lock only balances it.
    rLocks.Unlock();
    EXPECT_EQ(rLocks.GetLockCount(), -1);
    rLocks.Lock();
    EXPECT_FALSE(rLocks.IsLocked());

    rLocks.Lock();
    rLocks.Disable();
    EXPECT_FALSE(rLocks.IsLocked());
    rLocks.Lock();
    EXPECT_FALSE(rLocks.IsLocked());
    Application::ImplResetForTest();
}
class BaseKindsTest : public BaseCommandsTest
{
};

TEST_F(BaseKindsTest, EachKindRefusesItsOwnCommands)
{
    // A second view of the same frame, of each kind in turn.
    {
        qd::BrevantViewShellBase aNormal(mpFrame.get(), &maDoc);
        aNormal.SetConfigurationController(mxController);
        EXPECT_TRUE(aNormal.IsA(qd::ViewShellBase::StaticType()));
        QfxRequest aDraw(27415, QFX_CALLMODE_SYNCHRON, mpFrame->GetDispatcher()->GetPool());
        aNormal.Execute(aDraw);
        mxControllerImpl->ProcessAllRequests();
        EXPECT_TRUE(aDraw.IsIgnored());
        EXPECT_FALSE(requested(FrameworkHelper::LeftDrawPaneUrl));
        QfxRequest aLeft(27414, QFX_CALLMODE_SYNCHRON, mpFrame->GetDispatcher()->GetPool());
        aNormal.Execute(aLeft);
        mxControllerImpl->ProcessAllRequests();
        EXPECT_TRUE(requested(FrameworkHelper::LeftBrevantPaneUrl));
    }
    {
        qd::GraphicViewShellBase aDrawing(mpFrame.get(), &maDoc);
        aDrawing.SetConfigurationController(mxController);
        for (sal_uInt16 nSlot : {27010, 27011, 27069, 27070, 27416, 27417, 27421, 27430})
        {
            QfxRequest aReq(nSlot, QFX_CALLMODE_SYNCHRON, mpFrame->GetDispatcher()->GetPool());
            aDrawing.Execute(aReq);
            EXPECT_TRUE(aReq.IsIgnored()) << nSlot;
        }
        QfxRequest aDraw(27415, QFX_CALLMODE_SYNCHRON, mpFrame->GetDispatcher()->GetPool());
        aDrawing.Execute(aDraw);
        mxControllerImpl->ProcessAllRequests();
        EXPECT_TRUE(aDraw.IsDone());
        EXPECT_TRUE(requested(FrameworkHelper::LeftDrawPaneUrl));
    }
    {
        qd::PresentationViewShellBase aShow(mpFrame.get(), &maDoc);
        aShow.GetUpdateLockManager()->Lock();
        EXPECT_FALSE(aShow.GetUpdateLockManager()->IsLocked());
    }
    EXPECT_TRUE(qd::OutlineViewShellBase::GetFirstViewURL().endsWith(u"OutlineView"));
    EXPECT_TRUE(qd::SlideSorterViewShellBase::GetFirstViewURL().endsWith(u"SlideSorter"));
    EXPECT_TRUE(qd::BrevantViewShellBase::GetFirstViewURL().isEmpty());
}
TEST_F(BaseCommandsTest, NotesViewAsksForTheLeftPaneWhenItStarts)
{
    makeShells();
    mpBase->SetCenterViewShell(mpSlide);
    run(27414);
    ASSERT_TRUE(requested(FrameworkHelper::LeftBrevantPaneUrl));
    mpBase->SetCenterViewShell(mpNotes);
    {
        qd::ViewShellManager::UpdateLock aLock(mpManager);
        mpManager->ActivateViewShell(mpNotes.get());
    }
    // Init posts LeftPaneBrevant on the frame's dispatcher; the base serves it when the loop
    // turns, and a notes view always hides the pane.
    mpNotes->Init(true);
    EXPECT_TRUE(mpNotes->IsMainViewShell());
    mxControllerImpl->ProcessAllRequests();
    EXPECT_TRUE(requested(FrameworkHelper::LeftBrevantPaneUrl));
    Application::ProcessPending();
    mxControllerImpl->ProcessAllRequests();
    EXPECT_FALSE(requested(FrameworkHelper::LeftBrevantPaneUrl));
    EXPECT_EQ(state(27414), QFX_ITEM_DISABLED);
}

TEST_F(BaseCommandsTest, TheViewWindowHandsKeysToTheMainView)
{
    makeShells();
    mpBase->SetCenterViewShell(mpSlide);
    std::vector<std::string> aLog;
    struct KeyLog : qd::FuPoor
    {
        explicit KeyLog(std::vector<std::string>& r) : mrLog(r) {}
        bool KeyInput(const KeyEvent& rKEvt) override
        {
            mrLog.push_back(std::to_string(rKEvt.GetKeyCode().GetCode()));
            return true;
        }
        std::vector<std::string>& mrLog;
    };
    mpSlide->SetCurrentFunction(std::make_shared<KeyLog>(aLog));
    mpBase->GetViewWindow()->KeyInput(KeyEvent('x', KeyCode(KEY_X)));
    EXPECT_EQ(aLog, (std::vector<std::string>{std::to_string(KEY_X)}));
    EXPECT_TRUE(mpSlide->GetContentWindow()->HasFocus());
    // Without a main view the key is dropped.
    mpBase->SetCenterViewShell(nullptr);
    mpBase->GetViewWindow()->KeyInput(KeyEvent('y', KeyCode(KEY_Y)));
    EXPECT_EQ(aLog.size(), 1u);
}
TEST_F(BaseCommandsTest, TheFirstViewComesFromTheViewData)
{
    using Entry = orv::Sequence<com::tav::quor::beans::PropertyValue>;
    auto viewData = [](std::initializer_list<std::pair<const char16_t*, orv::Any>> aFirst)
    {
        Entry aEntry(sal_Int32(aFirst.size()));
        sal_Int32 n = 0;
        for (const auto& r : aFirst)
        {
            aEntry[n].Name = rtl::OUString(r.first);
            aEntry[n++].Value = r.second;
        }
        orv::Sequence<Entry> aData(1);
        aData[0] = aEntry;
        return aData;
    };
    struct Case
    {
        orv::Sequence<Entry> aData;
        const rtl::OUString& rView;
    } const aCases[] = {
        {orv::Sequence<Entry>(), FrameworkHelper::BrevantViewUrl},
        {viewData({{u"PageKind", orv::Any(sal_Int16(1))}}), FrameworkHelper::NotesViewUrl},
        {viewData({{u"PageKind", orv::Any(sal_Int16(2))}}), FrameworkHelper::HandoutViewUrl},
        {viewData({{u"PageKind", orv::Any(sal_Int16(7))}}), FrameworkHelper::BrevantViewUrl},
        {viewData({{u"Other", orv::Any(sal_Int16(1))},
                   {u"PageKind", orv::Any(sal_Int16(2))},
                   {u"PageKind", orv::Any(sal_Int16(1))}}),
         FrameworkHelper::HandoutViewUrl},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(qd::ViewShellBase::GetDefaultViewURL(c.aData), c.rView);

    // Started, the base asks for the center pane with the view and the request is processed.
    mpBase->CompleteInitialization(FrameworkHelper::OutlineViewUrl);
    EXPECT_FALSE(mxController->hasPendingRequests());
    EXPECT_TRUE(requested(FrameworkHelper::CenterPaneUrl));
    EXPECT_TRUE(
        mxController->getRequestedConfiguration()->hasResource(FrameworkHelper::CreateResourceId(
            FrameworkHelper::OutlineViewUrl, FrameworkHelper::CenterPaneUrl)));
    bool bOutline = false;
    EXPECT_EQ(state(27010, &bOutline), QFX_ITEM_SET);
    EXPECT_TRUE(bOutline);
}
} // namespace shellstacktest
} // namespace
