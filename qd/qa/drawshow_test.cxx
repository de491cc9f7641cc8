// The slide show started from the draw view shell: its commands through the frame's
// dispatcher, the show in a full-screen window of its own.
#include "drawediting.hxx"
#include "framedpresentation.hxx"

#include <controller/drawcontroller.hxx>
#include <framework/frameworkhelper.hxx>
#include <framework/presentationfactory.hxx>
#include <module/qdmod.hxx>
#include <docshell/drawdocshell.hxx>
#include <modulebase/moduleservices.hxx>
#include <slots/editslots.hxx>
#include <slideshow/showwindow.hxx>
#include <slideshow/slideshow.hxx>
#include <slideshow/slideshowimpl.hxx>
#include <tools/idledetection.hxx>
#include <view/qdxfer.hxx>
#include <view/view.hxx>
#include <viewshell/frameview.hxx>

#include <appframe/app.hxx>
#include <appframe/childwin.hxx>
#include <appframe/docfile.hxx>
#include <appframe/request.hxx>
#include <appframe/srchitem.hxx>
#include <controllerframe.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/winrender.hxx>
#include <itemstore/itempool.hxx>
#include <itemstore/items.hxx>
#include <itemstore/moduleoptions.hxx>
#include <guikit/help.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>
#include <guikit/scrbar.hxx>
#include <shapekit/childwins.hxx>
#include <shapekit/svdotext.hxx>
#include <uitools/transfer.hxx>

#include <com/tav/quor/lang/XComponent.hxx>
#include <office/bootstrap.hxx>
#include <office/context.hxx>
#include <office/loader.hxx>

namespace
{
namespace orv = com::tav::quor::orv;

class DrawSlideShow : public qdtest::DrawEditingFixture
{
protected:
    void SetUp() override
    {
        // The show's engine is a component the office serves by name.
        office::OfficeSetup aSetup;
        aSetup.components = {rtl::OUString(u"libslideshow.so"), rtl::OUString(u"libanimcore.so")};
        mxContext = office::createOfficeContext(aSetup);
        office::setProcessComponentContext(mxContext);
        DrawEditingFixture::SetUp();
        // the frame the office host made current, which the show starts from
        QfxViewFrame::SetCurrent(mpFrame.get());
    }
    void TearDown() override
    {
        if (const auto xShow = qd::SlideShow::GetSlideShowOfDocument(&maDoc); xShow.is())
            xShow->endShow();
        QfxViewFrame::SetCurrent(nullptr);
        DrawEditingFixture::TearDown();
        office::setProcessComponentContext({});
        if (orv::Reference<com::tav::quor::lang::XComponent> xComponent{mxContext, orv::QUERY};
            xComponent.is())
            xComponent->dispose();
    }

    orv::Reference<orv::XComponentContext> mxContext;
};

TEST_F(DrawSlideShow, PresentationShowsTheSlidesFullScreenAndPresentationEndEndsIt)
{
    drawRect(Point(60, 60), Point(200, 160));
    ASSERT_EQ(page().GetObjCount(), 1u);
    const rtl::Reference<qd::SlideShow> xShow = qd::SlideShow::GetSlideShowOfDocument(&maDoc);
    ASSERT_TRUE(xShow.is());
    ASSERT_FALSE(xShow->isShowRunning());

    // Background work (previews) waits while a show runs in an active frame.
    constexpr sal_Int32 SHOWS = qd::tools::IdleFullScreenShow | qd::tools::IdleWindowShow;
    EXPECT_EQ(qd::tools::GetIdleState(nullptr) & SHOWS, 0);
    EXPECT_EQ(run(u".orv:Presentation"), QfxDispatchError::None);
    ASSERT_TRUE(xShow->isShowRunning()) << "the command started no show";
    WorkWindow* pFull = xShow->GetFullScreenWindow();
    ASSERT_NE(pFull, nullptr);
    EXPECT_TRUE(pFull->IsFullScreenMode());
    EXPECT_EQ(xShow->GetCurrentSlideIndex(), 0);
    // The show's own frame, active here, has no view of the document (the test's framework
    // makes none): the editing frame is inactive, and its show does not count until it is.
    EXPECT_EQ(qd::tools::GetIdleState(nullptr) & SHOWS, 0);
    mpFrame->MakeActive();
    EXPECT_EQ(qd::tools::GetIdleState(nullptr) & SHOWS, qd::tools::IdleFullScreenShow);
    EXPECT_EQ(run(u".orv:PresentationEnd"), QfxDispatchError::None);
    EXPECT_FALSE(xShow->isShowRunning());
    EXPECT_EQ(qd::tools::GetIdleState(nullptr) & SHOWS, 0);
    EXPECT_EQ(xShow->GetFullScreenWindow(), nullptr);
    // Nothing runs: ending again does nothing.
    EXPECT_EQ(run(u".orv:PresentationEnd"), QfxDispatchError::None);
    EXPECT_FALSE(xShow->isShowRunning());
}

// The slide show view going (the framework releases it) ends the show of its controller's base.
TEST_F(DrawSlideShow, ReleasingTheShowsViewEndsTheShow)
{
    // The fixture's base has no frame controller of its own: one over it.
    const rtl::Reference<qd::DrawController> xController(new qd::DrawController(*mpBase));
    const rtl::Reference<qd::framework::PresentationFactory> xFactory(
        new qd::framework::PresentationFactory(xController.get()));
    EXPECT_EQ(run(u".orv:Presentation"), QfxDispatchError::None);
    ASSERT_TRUE(qd::SlideShow::IsRunning(*mpBase));
    xFactory->releaseResource({});
    EXPECT_FALSE(qd::SlideShow::IsRunning(*mpBase));
    // Nothing runs: releasing again is harmless.
    xFactory->releaseResource({});
    xFactory->dispose();
    xController->ReleaseViewShellBase();
}

// The window that drops reach the shell through; it takes nothing itself.
struct ContentDropTarget : DropTargetHelper
{
    using DropTargetHelper::DropTargetHelper;
    sal_Int8 AcceptDrop(const AcceptDropEvent&) override { return DND_ACTION_NONE; }
    sal_Int8 ExecuteDrop(const ExecuteDropEvent&) override { return DND_ACTION_NONE; }
};

// The slides under a running show take no drops: the shell refuses what its view would take.
TEST_F(DrawSlideShow, TheViewTakesNoDropWhileTheShowRuns)
{
    QdrObject* pRect = new QdrRectObj(Rectangle(Point(1000, 1000), Size(2000, 1000)));
    maDoc.GetQdPage(0, PK_STANDARD)->InsertObject(pRect);
    mpShell->GetView()->MarkObj(pRect, mpShell->GetView()->GetQdrPageView());
    const rtl::Reference<QdTransferable> xDrag(
        new QdTransferable(&maDoc, mpShell->GetView(), false));
    QdTransferable::SetDragObject(xDrag.get());
    AcceptDropEvent aOver;
    aOver.mnAction = DND_ACTION_COPY;
    aOver.maPosPixel = Point(60, 60);
    ContentDropTarget aTarget(mpShell->GetActiveWindow());
    const auto accepted = [&]
    {
        return mpShell->AcceptDrop(aOver, aTarget, mpShell->GetActiveWindow(), 0xFFFF,
                                   QDRLAYER_NOTFOUND);
    };
    EXPECT_EQ(accepted(), DND_ACTION_COPY);
    EXPECT_EQ(run(u".orv:Presentation"), QfxDispatchError::None);
    ASSERT_TRUE(qd::SlideShow::IsRunning(*mpBase));
    EXPECT_EQ(accepted(), DND_ACTION_NONE);
    ExecuteDropEvent aDrop;
    aDrop.mnAction = DND_ACTION_COPY;
    aDrop.maPosPixel = aOver.maPosPixel;
    aDrop.mxTransferable = xDrag.get();
    EXPECT_EQ(
        mpShell->ExecuteDrop(aDrop, aTarget, mpShell->GetActiveWindow(), 0xFFFF, QDRLAYER_NOTFOUND),
        DND_ACTION_NONE);
    EXPECT_EQ(maDoc.GetQdPage(0, PK_STANDARD)->GetObjCount(), 1u) << "nothing dropped";
    EXPECT_EQ(run(u".orv:PresentationEnd"), QfxDispatchError::None);
    EXPECT_EQ(accepted(), DND_ACTION_COPY);
    QdTransferable::SetDragObject(nullptr);
}

// While the presentation's show runs the module disables its wizard and refuses an open with
// nothing to open in a box; without a show both go on as ever.
TEST_F(DrawSlideShow, ARunningShowDisablesTheWizardAndRefusesAnEmptyOpen)
{
    QdModule* pModule = QdModule::Get();
    // The module asks the current presentation document shell: one over the fixture's model.
    qd::DrawDocShell aPresentation(&maDoc, 0, false, DOCUMENT_TYPE_IMPRESS);
    QfxObjectShell::SetCurrent(&aPresentation);
    const auto wizardState = [pModule]
    {
        QfxItemSet aSet(*QdModule::Get()->GetPool(), 10425, 10425);
        aSet.InvalidateItem(10425);
        pModule->GetCommandState(aSet);
        return aSet.GetItemState(10425, false);
    };
    // The office's side of the application: counts what reaches it.
    struct CountingHost : QfxApplication::DocumentHost
    {
        void ExecuteDocumentCommand(QfxRequest& rReq) override
        {
            ++nOpens;
            rReq.Done();
        }
        void GetDocumentCommandState(QfxItemSet&) override {}
        int nOpens = 0;
    } aHost;
    QfxApplication::GetOrCreate()->SetDocumentHost(&aHost);
    struct DoneLink
    {
        static long Call(void* pCount, void*)
        {
            ++*static_cast<int*>(pCount);
            return 0;
        }
    };
    int nDone = 0;
    const auto open = [pModule, this](const QfxPoolItem* pArg)
    {
        QfxRequest aOpen(qd::SID_OPENDOC, QFX_CALLMODE_SYNCHRON, maDoc.GetItemPool());
        if (pArg)
            aOpen.AppendItem(*pArg);
        pModule->ExecuteCommand(aOpen);
    };
    const QfxLinkItem aDone(qfxapp::SID_DONELINK, Link(&nDone, &DoneLink::Call));
    const QfxStringItem aFile(qfxapp::SID_FILE_NAME, rtl::OUString(u"file:///tmp/other.odp"));
    EXPECT_NE(wizardState(), QFX_ITEM_DISABLED);
    EXPECT_EQ(run(u".orv:Presentation"), QfxDispatchError::None);
    ASSERT_TRUE(qd::SlideShow::IsRunning(*mpBase));
    EXPECT_EQ(wizardState(), QFX_ITEM_DISABLED);
    ModalScript::Reset();
    ModalScript::PushAnswer(RET_OK);
    open(nullptr);
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    EXPECT_EQ(ModalScript::GetShown()[0].aKind, rtl::OUString(u"ErrorBox"));
    EXPECT_EQ(aHost.nOpens, 0) << "the refused open is not passed on";
    // The one waiting for the open is told even so; an open of a file goes on to the office.
    ModalScript::PushAnswer(RET_OK);
    open(&aDone);
    EXPECT_EQ(nDone, 1);
    EXPECT_EQ(ModalScript::GetShown().size(), 2u);
    EXPECT_EQ(aHost.nOpens, 0);
    open(&aFile);
    EXPECT_EQ(aHost.nOpens, 1);
    EXPECT_EQ(ModalScript::GetShown().size(), 2u);
    EXPECT_EQ(run(u".orv:PresentationEnd"), QfxDispatchError::None);
    EXPECT_NE(wizardState(), QFX_ITEM_DISABLED);
    open(nullptr);
    EXPECT_EQ(ModalScript::GetShown().size(), 2u) << "refused without a show";
    EXPECT_EQ(aHost.nOpens, 2);
    ModalScript::Reset();
    QfxApplication::GetOrCreate()->SetDocumentHost(nullptr);
    QfxObjectShell::SetCurrent(nullptr);
}

// While the show runs the document shell's commands wait: a search item sent meanwhile changes
// nothing; after the show the same request is done.
TEST_F(DrawSlideShow, ARunningShowHoldsBackTheDocumentShellsCommands)
{
    qd::DrawDocShell aPresentation(&maDoc, 0, false, DOCUMENT_TYPE_IMPRESS);
    const auto sendSearchItem = [&](const char16_t* pText)
    {
        QvxSearchItem aItem(10291);
        aItem.SetSearchString(pText);
        QfxRequest aReq(10291, QFX_CALLMODE_SYNCHRON, maDoc.GetItemPool());
        aReq.AppendItem(aItem);
        aPresentation.Execute(aReq);
        return aReq.IsDone();
    };
    const auto searched = []
    {
        const QvxSearchItem* pItem = qd::GetModuleSearchItem();
        return pItem ? pItem->GetSearchString() : rtl::OUString();
    };
    EXPECT_TRUE(sendSearchItem(u"before"));
    ASSERT_EQ(run(u".orv:Presentation"), QfxDispatchError::None);
    ASSERT_TRUE(qd::SlideShow::IsRunning(*mpBase));
    EXPECT_FALSE(sendSearchItem(u"during"));
    EXPECT_EQ(searched(), rtl::OUString(u"before"));
    EXPECT_EQ(run(u".orv:PresentationEnd"), QfxDispatchError::None);
    EXPECT_TRUE(sendSearchItem(u"after"));
    EXPECT_EQ(searched(), rtl::OUString(u"after"));
}

// The frame's view shell losing its activation pauses the show once that lasts; coming back
// resumes it.
TEST_F(DrawSlideShow, TheFramesDeactivationPausesTheShowAndItsActivationResumesIt)
{
    EXPECT_FALSE(qd::SlideShow::IsRunning(*mpBase));
    EXPECT_EQ(run(u".orv:Presentation"), QfxDispatchError::None);
    const rtl::Reference<qd::SlideShow> xShow = qd::SlideShow::GetSlideShowOfBase(*mpBase);
    ASSERT_TRUE(xShow.is());
    EXPECT_TRUE(qd::SlideShow::IsRunning(*mpBase));
    const rtl::Reference<qd::SlideshowImpl> xController = xShow->GetController();
    ASSERT_TRUE(xController.is());
    ASSERT_TRUE(xController->isShowActive());

    mpShell->Deactivate(true);
    Application::AdvanceTime(30);
    EXPECT_FALSE(xController->isShowActive());
    EXPECT_TRUE(xController->isShowPaused());
    mpShell->Activate(true);
    EXPECT_TRUE(xController->isShowActive());
    EXPECT_FALSE(xController->isShowPaused());
    // A deactivation that is not the frame's leaves the show alone.
    mpShell->Deactivate(false);
    Application::AdvanceTime(30);
    EXPECT_TRUE(xController->isShowActive());
    mpShell->Activate(false);
    // While it runs, a drawing tool changes nothing.
    const sal_uInt16 nTool = currentTool();
    QfxRequest aRotate(10129, QFX_CALLMODE_SYNCHRON, maDoc.GetItemPool());
    mpShell->ExecuteDrawingTool(aRotate);
    EXPECT_EQ(currentTool(), nTool);
    EXPECT_EQ(run(u".orv:PresentationEnd"), QfxDispatchError::None);
    EXPECT_FALSE(qd::SlideShow::IsRunning(*mpBase));
}

// What the active layer, the watercan, the document's write protection and a running show
// leave of the menus: each case disables its own commands and leaves the others alone.
TEST_F(DrawSlideShow, LockedLayersTheWatercanAndARunningShowDisableTheirCommands)
{
    QdModule* pModule = QdModule::Get();
    ASSERT_NE(pModule, nullptr) << "the draw module was not made";
    // New objects go on the document's first layer.
    ASSERT_GT(maDoc.GetLayerAdmin().GetLayerCount(), 0);
    const rtl::OUString aLayer = maDoc.GetLayerAdmin().GetLayer(0)->GetName();
    view().SetActiveLayer(aLayer);
    enum Change
    {
        NONE,
        LOCKED,
        HIDDEN,
        WATERCAN,
        READ_ONLY,
        SHOW
    };
    // Rect, Text, Ellipse, InsertGraphic, ImportFromFile, GlueEditMode;
    // Presentation, InsertPage, Zoom100Percent, TextToolbox, PageBackground; SpellOnline.
    const sal_uInt16 aSlots[] = {10104, 10006, 10110, 10241, 27015, 27301,
                                 10157, 27014, 10099, 10398, 27503, 12021};
    struct Case
    {
        Change eChange;
        const char* pEnabled; // '1' for each slot above that stays enabled
    } const aCases[] = {
        // A read-only document offers nothing that would change it.
        {NONE, "111111111111"},     {LOCKED, "000000111111"},    {HIDDEN, "000000111111"},
        {WATERCAN, "000000111111"}, {READ_ONLY, "000000101100"}, {SHOW, "111101000001"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(int(c.eChange));
        view().SetLayerLocked(aLayer, c.eChange == LOCKED);
        view().SetLayerVisible(aLayer, c.eChange != HIDDEN);
        pModule->SetWaterCan(c.eChange == WATERCAN);
        maDocShell.SetReadOnly(c.eChange == READ_ONLY);
        if (c.eChange == SHOW)
        {
            ASSERT_EQ(run(u".orv:Presentation"), QfxDispatchError::None);
        }
        for (size_t i = 0; i < std::size(aSlots); ++i)
        {
            const QfxPoolItem* pState = nullptr;
            EXPECT_EQ(c.pEnabled[i] == '1',
                      mpDispatcher->QueryState(aSlots[i], pState) != QFX_ITEM_DISABLED)
                << aSlots[i];
        }
        if (c.eChange == SHOW)
            run(u".orv:PresentationEnd");
    }
    pModule->SetWaterCan(false);
    maDocShell.SetReadOnly(false);
}

// Without their modules the chart and formula inserts are disabled and the spreadsheet's hidden.
TEST_F(DrawSlideShow, ObjectInsertsFollowTheInstalledModules)
{
    using Module = QvtModuleOptions::Module;
    // Installed last, as other tests expect.
    for (const bool bInstalled : {false, true})
    {
        SCOPED_TRACE(bInstalled);
        for (const Module eModule : {Module::Kolv, Module::Chart, Module::Math})
            QvtModuleOptions::SetModuleInstalled(eModule, bInstalled);
        const QfxPoolItem* pState = nullptr;
        for (const sal_uInt16 nSlot : {10140, 13025, 27106}) // chart, chart, formula
            EXPECT_EQ(bInstalled, mpDispatcher->QueryState(nSlot, pState) != QFX_ITEM_DISABLED)
                << nSlot;
        const QfxItemState eSheet = mpDispatcher->QueryState(10217, pState);
        const auto* pShown = dynamic_cast<const QfxVisibilityItem*>(pState);
        EXPECT_EQ(bInstalled, !(eSheet == QFX_ITEM_SET && pShown && !pShown->GetValue()));
    }
}

// The command switches the online spelling over and its state shows the document's flag.
TEST_F(DrawSlideShow, SpellOnlineShowsAndSwitchesTheDocumentsChecking)
{
    maDoc.EnableOnlineSpelling(false);
    for (const bool bOn : {true, false})
    {
        EXPECT_EQ(run(u".orv:SpellOnline"), QfxDispatchError::None);
        EXPECT_EQ(maDoc.GetOnlineSpell(), bOn);
        const QfxPoolItem* pState = nullptr;
        ASSERT_EQ(mpDispatcher->QueryState(12021, pState), QFX_ITEM_SET);
        const auto* pOn = dynamic_cast<const QfxBoolItem*>(pState);
        ASSERT_NE(pOn, nullptr);
        EXPECT_EQ(pOn->GetValue(), bOn);
    }
}

// A show started in the document's frame, which shows the slide view; the frame has no show
// engine, so the show's window stays black.
class SlideShowInTheDocumentFrame : public qdtest::FramedPresentationFixture
{
protected:
    void SetUp() override
    {
        FramedPresentationFixture::SetUp();
        Doc().InsertNewSlide(0);
        Doc().InsertNewSlide(1);
        Doc().getPresentationSettings().mbFullScreen = false;
        update();
        mpShell = std::dynamic_pointer_cast<qd::DrawViewShell>(mpBase->GetMainViewShell());
        ASSERT_TRUE(mpShell);
        mpShell->SwitchPage(2);
        mxShow = qd::SlideShow::GetSlideShowOfDocument(&Doc());
        ASSERT_TRUE(mxShow.is());
    }
    void TearDown() override
    {
        if (mxShow.is())
            mxShow->endShow();
        mxShow.clear();
        mpShell.reset();
        maDocShell.SetMedium(nullptr);
        FramedPresentationFixture::TearDown();
    }
    QdDrawDocument& Doc() { return *maDocShell.GetDoc(); }
    // The document as the framework opened it: for viewing only (1), for editing (0), or
    // without saying (-1).
    void OpenedForViewing(int nViewOnly)
    {
        auto* pArguments = new QfxItemSet(maMediumPool, SID_VIEWONLY, SID_VIEWONLY);
        if (nViewOnly >= 0)
            pArguments->Put(QfxBoolItem(SID_VIEWONLY, nViewOnly == 1));
        maDocShell.SetMedium(
            new QfxMedium(u"file:///tmp/show.odp", STREAM_READ, false, nullptr, pArguments));
    }
    // What the frame's layout manager was told about its visibility.
    static std::vector<std::string> Visibility(const quortest::TestFrame& rFrame)
    {
        std::vector<std::string> aSaid;
        for (const std::string& r : rFrame.m_xLayouter->m_aLog)
            if (r == "hidden" || r == "shown")
                aSaid.push_back(r);
        return aSaid;
    }
    // The frame's center pane shows the outline instead of the slide view.
    void ShowOutline()
    {
        using qd::framework::FrameworkHelper;
        mpShell.reset();
        FrameworkHelper::Instance(*mpBase)->RequestView(FrameworkHelper::OutlineViewUrl,
                                                        FrameworkHelper::CenterPaneUrl);
        update();
    }

    std::shared_ptr<qd::DrawViewShell> mpShell;
    rtl::Reference<qd::SlideShow> mxShow;
    QfxItemPool maMediumPool{u"medium", 1, 1, nullptr};
};

TEST_F(SlideShowInTheDocumentFrame, RunsOverTheSlideViewTakingOnlyItsCommandsAndReturnsToItsSlide)
{
    constexpr sal_uInt16 SID_PRESENTATION = 10157;
    constexpr sal_uInt16 SID_PRESENTATION_END = 27018;
    constexpr sal_uInt16 SID_NAVIGATOR = 10366;
    constexpr sal_uInt16 SID_OBJECT_SELECT = 27128;
    QfxDispatcher* pDispatcher = mpFrame->GetDispatcher();
    ASSERT_TRUE(pDispatcher->IsAllowed(SID_PRESENTATION));
    mxShow->startShow();
    const rtl::Reference<qd::SlideshowImpl> xController = mxShow->GetController();
    ASSERT_TRUE(xController.is()) << "the show did not start in the frame";
    EXPECT_EQ(xController->GetViewShell(), mpShell.get());
    ASSERT_NE(xController->GetShowWindow(), nullptr);
    EXPECT_EQ(xController->GetShowWindow()->GetParent(), mpBase->GetViewWindow());
    EXPECT_EQ(xController->GetRestartPage(), 2);
    // the frame's own controls give way to the show
    ASSERT_NE(mpShell->GetContentWindow(), nullptr);
    EXPECT_FALSE(mpShell->GetContentWindow()->IsVisible());
    ASSERT_NE(mpShell->GetVerticalScrollBar(), nullptr);
    EXPECT_FALSE(mpShell->GetVerticalScrollBar()->IsVisible());
    for (const auto& [nSlot, bAllowed] :
         {std::pair{SID_PRESENTATION_END, true}, std::pair{SID_NAVIGATOR, true},
          std::pair{SID_PRESENTATION, false}, std::pair{SID_OBJECT_SELECT, false}})
        EXPECT_EQ(pDispatcher->IsAllowed(nSlot), bAllowed) << nSlot;

    mpShell->SwitchPage(0);
    mxShow->endShow();
    EXPECT_FALSE(mxShow->GetController().is());
    EXPECT_TRUE(pDispatcher->IsAllowed(SID_PRESENTATION));
    EXPECT_TRUE(pDispatcher->IsAllowed(SID_OBJECT_SELECT));
    EXPECT_EQ(mpShell->GetActualPage(), Doc().GetQdPage(2, PK_STANDARD))
        << "the frame shows the slide it showed when the show started";
    EXPECT_TRUE(mpShell->GetContentWindow()->IsVisible());
    EXPECT_TRUE(mpShell->GetVerticalScrollBar()->IsVisible());
}

// The frame's framework may release the slide view under a show whose engine never ran (this
// frame has none; the view ends a running show as it goes): the show forgets the view shell
// instead of using it after it went.
TEST_F(SlideShowInTheDocumentFrame, AViewReleasedUnderTheShowIsForgotten)
{
    mxShow->startShow();
    const rtl::Reference<qd::SlideshowImpl> xController = mxShow->GetController();
    ASSERT_TRUE(xController.is());
    ASSERT_EQ(xController->GetViewShell(), mpShell.get());
    ShowOutline();
    EXPECT_EQ(xController->GetViewShell(), nullptr);
    mxShow->endShow();
    EXPECT_FALSE(mxShow->GetController().is());
}

TEST_F(SlideShowInTheDocumentFrame, ClosingTheFrameEndsTheShowInIt)
{
    mxShow->startShow();
    ASSERT_TRUE(mxShow->GetController().is());
    mpShell.reset();
    mpBase.reset();
    EXPECT_FALSE(mxShow->GetController().is());
    EXPECT_TRUE(mpFrame->GetDispatcher()->IsAllowed(10157));
}

// A document opened for viewing only shows no tool bars while a show runs in its window: the
// frame's layout manager is made invisible at the start and visible again at the end.
TEST_F(SlideShowInTheDocumentFrame, ADocumentOpenedForViewingHidesTheFramesToolBarsDuringTheShow)
{
    const rtl::Reference<quortest::TestFrame> xFrame =
        new quortest::TestFrame(&mpFrame->GetWindow());
    mpFrame->GetFrame().SetFrameInterface(xFrame.get());
    using Said = std::vector<std::string>;
    struct Case
    {
        int nViewOnly;
        Said aDuring, aAfter;
    } const aCases[] = {
        {1, {"hidden"}, {"hidden", "shown"}},
        {0, {}, {}},
        {-1, {}, {}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << "view only " << c.nViewOnly);
        OpenedForViewing(c.nViewOnly);
        xFrame->m_xLayouter->m_aLog.clear();
        mxShow->startShow();
        ASSERT_TRUE(mxShow->GetController().is());
        EXPECT_EQ(Visibility(*xFrame), c.aDuring);
        mxShow->endShow();
        EXPECT_EQ(Visibility(*xFrame), c.aAfter);
    }
    mpFrame->GetFrame().SetFrameInterface({});
}

// At the end of a show in the document's window the slide view's window is the document's
// again: it has the focus and the base knows its whole area as the visible one.
TEST_F(SlideShowInTheDocumentFrame, TheDocumentsWindowGetsItsFocusAndVisibleAreaBack)
{
    qd::Window* pContent = mpShell->GetContentWindow();
    ASSERT_NE(pContent, nullptr);
    mpBase->ResizeWithoutZoom(Point(0, 0), Size(640, 480));
    mpShell->SetZoom(100); // the shell reports what its window shows
    const Rectangle aVisArea = mpBase->GetVisArea();
    ASSERT_FALSE(aVisArea.IsEmpty());
    mxShow->startShow();
    const rtl::Reference<qd::SlideshowImpl> xController = mxShow->GetController();
    ASSERT_TRUE(xController.is());
    EXPECT_TRUE(xController->GetShowWindow()->HasFocus());
    mpBase->VisAreaChanged(Rectangle(Point(0, 0), Size(1, 1))); // as the show's window had it
    mxShow->endShow();
    EXPECT_TRUE(pContent->HasFocus());
    EXPECT_EQ(mpBase->GetVisArea(), aVisArea);
}

// A show window whose show has gone shows what the view shell it belongs to paints: the slide
// on white instead of the show's black.
TEST_F(SlideShowInTheDocumentFrame, AShowWindowWithoutItsShowShowsWhatTheViewShellPaints)
{
    qd::ShowWindow aWindow(nullptr, mpBase->GetViewWindow());
    aWindow.SetPosSizePixel(Point(0, 0), Size(200, 150));
    aWindow.Show();
    auto centre = [&]
    {
        aWindow.Invalidate();
        Bitmap aPicture = RenderWindow(aWindow);
        WriteBitmapToPNG(aPicture,
                         rtl::OUString::fromUtf8(::testing::TempDir() + "showwindow-shell.png"));
        Bitmap::ScopedReadAccess pAcc(aPicture);
        const BitmapColor c = pAcc->GetColor(75, 100);
        return Color(c.GetRed(), c.GetGreen(), c.GetBlue());
    };
    EXPECT_EQ(centre(), Color(COL_BLACK)) << "nobody paints it";
    aWindow.SetViewShell(mpShell.get());
    EXPECT_EQ(centre(), Color(COL_WHITE)) << "the slide the shell shows";
    aWindow.SetViewShell(nullptr);
}

// A preview from the document's frame plays over its slide view, whose scroll bars give way to
// it; the first key ends it and the view has them back.
TEST_F(SlideShowInTheDocumentFrame, APreviewPlaysOverTheSlideViewUntilAKey)
{
    const orv::Reference<com::tav::quor::drawing::XDrawPage> xSlide(
        Doc().GetQdPage(1, PK_STANDARD)->getOrvPage(), orv::QUERY_THROW);
    ASSERT_TRUE(qd::SlideShow::StartPreviewOfBase(*mpBase, xSlide, {}, nullptr));
    const rtl::Reference<qd::SlideshowImpl> xController = mxShow->GetController();
    ASSERT_TRUE(xController.is());
    EXPECT_EQ(xController->GetAnimationMode(), qd::SlideshowImpl::ANIMATIONMODE_PREVIEW);
    EXPECT_EQ(xController->GetViewShell(), mpShell.get());
    EXPECT_EQ(xController->GetCurrentSlideNumber(), 1);
    qd::ShowWindow* pWindow = xController->GetShowWindow();
    ASSERT_NE(pWindow, nullptr);
    EXPECT_EQ(pWindow->GetParent(), mpBase->GetViewWindow());
    EXPECT_EQ(mpShell->GetActiveWindow(), pWindow);
    EXPECT_FALSE(mpShell->GetVerticalScrollBar()->IsVisible());
    EXPECT_TRUE(mpFrame->GetDispatcher()->IsAllowed(27128)) << "a preview restricts no command";

    pWindow->KeyInput(KeyEvent(0, KeyCode(KEY_SPACE)));
    update();
    EXPECT_FALSE(mxShow->GetController().is());
    EXPECT_TRUE(mpShell->GetVerticalScrollBar()->IsVisible());
    EXPECT_EQ(mpShell->GetActiveWindow(), mpShell->GetContentWindow());
}

// Started from another view, the show waits for the frame to show the slide view, runs over it
// and gives the frame its view back at the end.
TEST_F(SlideShowInTheDocumentFrame, StartedFromTheOutlineViewRunsOverTheSlideViewAndGoesBack)
{
    using qd::framework::FrameworkHelper;
    ShowOutline();
    ASSERT_EQ(mpBase->GetMainViewShell()->GetShellType(), qd::ViewShell::ST_OUTLINE);

    mxShow->startShow();
    EXPECT_FALSE(mxShow->GetController().is()) << "the show starts once the slide view is there";
    mxShow->startShow(); // a second start while the first waits is not another show
    update();
    const std::shared_ptr<qd::ViewShell> pSlideView = mpBase->GetMainViewShell();
    ASSERT_EQ(pSlideView->GetShellType(), qd::ViewShell::ST_IMPRESS);
    const rtl::Reference<qd::SlideshowImpl> xController = mxShow->GetController();
    ASSERT_TRUE(xController.is()) << "the show did not start over the slide view";
    EXPECT_EQ(xController->GetViewShell(), pSlideView.get());
    EXPECT_EQ(pSlideView->GetFrameView()->GetPresViewShellId(), qd::SID_VIEWSHELL1);

    mxShow->endShow();
    update();
    const std::shared_ptr<qd::ViewShell> pBack = mpBase->GetMainViewShell();
    ASSERT_NE(pBack, nullptr);
    EXPECT_EQ(pBack->GetShellType(), qd::ViewShell::ST_OUTLINE);
    EXPECT_EQ(pBack->GetFrameView()->GetPresViewShellId(), qd::SID_VIEWSHELL0);
    EXPECT_EQ(pBack->GetFrameView()->GetSlotId(), 10128);

    // From the slide view itself the show starts at once, and the frame stays on it.
    FrameworkHelper::Instance(*mpBase)->RequestView(FrameworkHelper::BrevantViewUrl,
                                                    FrameworkHelper::CenterPaneUrl);
    update();
    mxShow->startShow();
    EXPECT_TRUE(mxShow->GetController().is());
    mxShow->endShow();
    update();
    EXPECT_EQ(mpBase->GetMainViewShell()->GetShellType(), qd::ViewShell::ST_IMPRESS);
}

// A tool window of the frame: a plain window the frame shows beside the document.
class ToolChildWindow : public QfxChildWindow
{
public:
    ToolChildWindow(::Window* pParent, sal_uInt16 nId) : QfxChildWindow(pParent, nId)
    {
        SetWindow(new ::Window(pParent));
    }
    static QfxChildWindow* Create(::Window* pParent, sal_uInt16 nId, QfxBindings*, QfxChildWinInfo*)
    {
        return new ToolChildWindow(pParent, nId);
    }
};

// While the show runs the frame's tool windows are closed, help stays away and the navigator
// is open only when the settings ask for it; afterwards the frame has what it had.
TEST_F(SlideShowInTheDocumentFrame, ClosesTheToolWindowsAndShowsTheNavigatorAsAsked)
{
    constexpr sal_uInt16 SID_NAVIGATOR = 10366;
    const sal_uInt16 nGallery = GalleryChildWindow::GetChildWindowId();
    const sal_uInt16 nSearch = QvxSearchDialogWrapper::GetChildWindowId();
    for (const sal_uInt16 nId : {SID_NAVIGATOR, nGallery, nSearch})
        QfxChildWindow::RegisterChildWindow(
            true, nullptr, QfxChildWinFactory{&ToolChildWindow::Create, nId, 0, 0, {}});
    struct Case
    {
        bool bNavigatorBefore;
        bool bStartWithNavigator;
    } const aCases[] = {{true, false}, {false, true}, {true, true}, {false, false}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << "navigator before " << c.bNavigatorBefore
                                        << ", start with navigator " << c.bStartWithNavigator);
        mpFrame->SetChildWindow(SID_NAVIGATOR, c.bNavigatorBefore, false);
        mpFrame->SetChildWindow(nGallery, true, false);
        Doc().getPresentationSettings().mbStartWithNavigator = c.bStartWithNavigator;
        mxShow->startShow();
        ASSERT_TRUE(mxShow->GetController().is());
        EXPECT_EQ(mpFrame->HasChildWindow(SID_NAVIGATOR), c.bStartWithNavigator);
        EXPECT_FALSE(mpFrame->HasChildWindow(nGallery));
        EXPECT_FALSE(Help::IsContextHelpEnabled());
        EXPECT_FALSE(Help::IsExtHelpEnabled());

        mxShow->endShow();
        EXPECT_EQ(mpFrame->HasChildWindow(SID_NAVIGATOR), c.bNavigatorBefore);
        EXPECT_TRUE(mpFrame->HasChildWindow(nGallery));
        EXPECT_FALSE(mpFrame->HasChildWindow(nSearch)) << "what was closed stays closed";
        EXPECT_TRUE(Help::IsContextHelpEnabled());
        EXPECT_TRUE(Help::IsExtHelpEnabled());
    }
}
} // namespace

namespace
{
// A full-screen show started from the document's frame, with the show engine the office
// serves by name beside the drawing framework.
class FullScreenShowOfTheDocument : public SlideShowInTheDocumentFrame
{
protected:
    void SetUp() override
    {
        office::OfficeSetup aSetup;
        aSetup.components = {rtl::OUString(u"libslideshow.so"), rtl::OUString(u"libanimcore.so")};
        mxOffice = office::createOfficeContext(aSetup);
        ASSERT_TRUE(mxOffice.is()) << "the office with the show engine did not start";
        SlideShowInTheDocumentFrame::SetUp();
        mxServices->SetFallback(mxOffice);
        qd::RegisterViewShellBaseFactories();
        Doc().getPresentationSettings().mbFullScreen = true;
        mpShell->SwitchPage(1);
        mpFrameView = mpShell->GetFrameView();
    }
    void TearDown() override
    {
        SlideShowInTheDocumentFrame::TearDown();
        if (orv::Reference<com::tav::quor::lang::XComponent> xComponent{mxOffice, orv::QUERY};
            xComponent.is())
            xComponent->dispose();
    }
    // A key to the window that has the focus, and the 20 ms in which the show takes no input.
    static void Key(sal_uInt16 nCode)
    {
        ::Window::PostKeyEvent(KeyEvent(0, KeyCode(nCode)));
        Application::ProcessPending();
        Application::AdvanceTime(50);
        Application::ProcessPending();
    }
    // The show's own frame and its view, which the show runs in.
    std::shared_ptr<qd::ViewShell> ShowShell() const
    {
        qd::ViewShellBase* pBase = mxShow->GetFullScreenViewShellBase();
        return pBase ? pBase->GetMainViewShell() : nullptr;
    }

    orv::Reference<orv::XComponentContext> mxOffice;
    qd::FrameView* mpFrameView = nullptr;
};

TEST_F(FullScreenShowOfTheDocument, RunsInAHiddenFrameOfItsOwnAndLeavesTheDocumentsFrameAlone)
{
    QfxViewFrame::SetCurrent(mpFrame.get());
    mxShow->startShow();
    qd::ViewShellBase* pShowBase = mxShow->GetFullScreenViewShellBase();
    ASSERT_NE(pShowBase, nullptr) << "no frame of its own";
    ASSERT_NE(pShowBase, mpBase.get());
    QfxViewFrame* pShowFrame = pShowBase->GetViewFrame();
    ASSERT_NE(pShowFrame, nullptr);
    EXPECT_EQ(pShowFrame->GetViewId(), 4);
    EXPECT_EQ(pShowFrame->GetObjectShell(), &maDocShell);
    EXPECT_TRUE(pShowFrame->IsHidden());
    EXPECT_TRUE(pShowFrame->GetFrame().IsInPresentationMode());
    EXPECT_TRUE(pShowFrame->IsActive());
    EXPECT_EQ(QfxViewFrame::Current(), pShowFrame);
    EXPECT_EQ(QfxViewFrame::GetFirst(&maDocShell), mpFrame.get());
    EXPECT_EQ(QfxViewFrame::GetNext(*mpFrame, &maDocShell), nullptr) << "hidden from the list";
    qd::FullScreenWorkWindow* pWorkWindow = mxShow->GetFullScreenWindow();
    ASSERT_NE(pWorkWindow, nullptr);
    EXPECT_EQ(&pShowFrame->GetWindow(), pWorkWindow);
    EXPECT_TRUE(pWorkWindow->IsFullScreenMode());

    // the show runs in the frame's presentation view, whose active window it is
    const rtl::Reference<qd::SlideshowImpl> xController = mxShow->GetController();
    ASSERT_TRUE(xController.is());
    {
        const std::shared_ptr<qd::ViewShell> pShowShell = ShowShell();
        ASSERT_NE(pShowShell, nullptr);
        EXPECT_EQ(pShowShell->GetShellType(), qd::ViewShell::ST_PRESENTATION);
        EXPECT_TRUE(mxShow->isShowRunning());
        EXPECT_EQ(xController->GetViewShell(), pShowShell.get());
        qd::ShowWindow* pShowWindow = xController->GetShowWindow();
        ASSERT_NE(pShowWindow, nullptr);
        EXPECT_EQ(pShowWindow->GetParent(), pShowBase->GetViewWindow());
        EXPECT_EQ(pShowShell->GetActiveWindow(), pShowWindow);
        EXPECT_EQ(pShowWindow->GetViewShell(), pShowShell.get());
        EXPECT_TRUE(pShowWindow->HasFocus());
        EXPECT_EQ(pShowWindow->GetOutputSizePixel(), pWorkWindow->GetOutputSizePixel());
        EXPECT_EQ(xController->currentSlideIndex(), 0);
        // both frames of the document take only the show's commands
        constexpr sal_uInt16 SID_PRESENTATION_END = 27018;
        constexpr sal_uInt16 SID_OBJECT_SELECT = 27128;
        for (QfxViewFrame* pFrame : {pShowFrame, mpFrame.get()})
        {
            EXPECT_TRUE(pFrame->GetDispatcher()->IsAllowed(SID_PRESENTATION_END));
            EXPECT_FALSE(pFrame->GetDispatcher()->IsAllowed(SID_OBJECT_SELECT));
        }
        EXPECT_TRUE(mxShow->IsFullScreenShowOfBase(*mpBase));
        EXPECT_FALSE(mxShow->IsFullScreenShowOfBase(*pShowBase));
        // the frame the show started from keeps its view while the show runs
        ASSERT_NE(mpBase->GetDrawController(), nullptr);
        EXPECT_FALSE(mpBase->GetDrawController()->suspend(true));
        EXPECT_TRUE(mpBase->GetDrawController()->suspend(false));

        // the show's frame view is a copy: the document's frame keeps its own, and its view
        EXPECT_NE(pShowShell->GetFrameView(), mpFrameView);
    } // the frame's view is the frame's alone
    EXPECT_EQ(mpBase->GetMainViewShell(), mpShell);
    EXPECT_EQ(mpShell->GetFrameView(), mpFrameView);
    EXPECT_TRUE(mpShell->GetContentWindow()->IsVisible());

    Key(KEY_SPACE);
    Key(KEY_SPACE);
    EXPECT_EQ(xController->currentSlideIndex(), 2);
    EXPECT_EQ(mpShell->GetActualPage(), Doc().GetQdPage(1, PK_STANDARD)) << "not the show's";
    Key(KEY_ESCAPE);
    EXPECT_FALSE(mxShow->GetController().is());
    EXPECT_TRUE(mpBase->GetDrawController()->suspend(true));
    EXPECT_EQ(mxShow->GetFullScreenViewShellBase(), nullptr);
    EXPECT_EQ(mxShow->GetFullScreenWindow(), nullptr);
    EXPECT_FALSE(::Window::IsAlive(pWorkWindow)) << "the work window went with its frame";
    EXPECT_EQ(QfxViewFrame::Current(), mpFrame.get()) << "the document's frame is current again";
    EXPECT_TRUE(mpFrame->GetDispatcher()->IsAllowed(qdtest::SID_OBJECT_SELECT));
    EXPECT_EQ(QfxViewFrame::GetFirst(&maDocShell, false), mpFrame.get());
    EXPECT_EQ(QfxViewFrame::GetNext(*mpFrame, &maDocShell, false), nullptr);
    EXPECT_EQ(mpBase->GetMainViewShell(), mpShell);
    EXPECT_EQ(mpShell->GetFrameView(), mpFrameView);
    EXPECT_EQ(mpShell->GetActualPage(), Doc().GetQdPage(2, PK_STANDARD))
        << "Escape leaves the document on the slide the show was showing";
}

// A show that runs in the slide view's windows ends when the frame releases that view; a
// full-screen show runs in a view of its own and goes on.
TEST_F(FullScreenShowOfTheDocument, ReleasingTheSlideViewEndsOnlyAShowInIt)
{
    for (const bool bFullScreen : {false, true})
    {
        SCOPED_TRACE(bFullScreen ? "full screen" : "in the window");
        if (!mpShell)
        {
            qd::framework::FrameworkHelper::Instance(*mpBase)->RequestView(
                qd::framework::FrameworkHelper::BrevantViewUrl,
                qd::framework::FrameworkHelper::CenterPaneUrl);
            update();
            mpShell = std::dynamic_pointer_cast<qd::DrawViewShell>(mpBase->GetMainViewShell());
            ASSERT_TRUE(mpShell);
        }
        Doc().getPresentationSettings().mbFullScreen = bFullScreen;
        QfxViewFrame::SetCurrent(mpFrame.get());
        mxShow->startShow();
        Application::ProcessPending();
        ASSERT_TRUE(mxShow->isShowRunning());
        const rtl::Reference<qd::SlideshowImpl> xController = mxShow->GetController();
        ASSERT_TRUE(xController.is());
        ASSERT_EQ(xController->GetViewShell() == mpBase->GetMainViewShell().get(), !bFullScreen);
        ShowOutline();
        EXPECT_EQ(mxShow->isShowRunning(), bFullScreen);
        EXPECT_EQ(mxShow->GetController().is(), bFullScreen);
        mxShow->endShow();
        EXPECT_FALSE(mxShow->GetController().is());
    }
}

// The full-screen show's window stays above the other windows when the document's settings or
// the start's arguments say so, and the show says so too.
TEST_F(FullScreenShowOfTheDocument, ItsWindowStaysOnTopAsTheSettingsOrArgumentsSay)
{
    struct Case
    {
        bool bSetting;
        int nArgument; // -1: none
        bool bOnTop;
    } const aCases[] = {{false, -1, false}, {true, -1, true}, {false, 1, true}, {true, 0, false}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(testing::Message()
                     << "setting " << c.bSetting << ", argument " << c.nArgument);
        Doc().getPresentationSettings().mbAlwaysOnTop = c.bSetting;
        if (c.nArgument < 0)
            mxShow->startShow();
        else
        {
            com::tav::quor::beans::PropertyValue aArgument;
            aArgument.Name = u"IsAlwaysOnTop";
            aArgument.Value <<= c.nArgument == 1;
            mxShow->startShowWithArguments({aArgument});
        }
        ASSERT_TRUE(mxShow->GetController().is());
        ASSERT_NE(mxShow->GetFullScreenWindow(), nullptr);
        EXPECT_EQ(mxShow->GetFullScreenWindow()->IsAlwaysOnTop(), c.bOnTop);
        EXPECT_EQ(mxShow->IsAlwaysOnTop(), c.bOnTop);
        mxShow->endShow();
        EXPECT_FALSE(mxShow->IsAlwaysOnTop());
    }
}

// A full-screen show has a frame of its own: the tool bars of a document opened for viewing
// stay as they are.
TEST_F(FullScreenShowOfTheDocument, LeavesTheToolBarsOfADocumentOpenedForViewingAlone)
{
    OpenedForViewing(1);
    const rtl::Reference<quortest::TestFrame> xFrame =
        new quortest::TestFrame(&mpFrame->GetWindow());
    mpFrame->GetFrame().SetFrameInterface(xFrame.get());
    mxShow->startShow();
    ASSERT_TRUE(mxShow->GetController().is());
    QfxViewFrame* pShowFrame = mxShow->GetFullScreenViewShellBase()->GetViewFrame();
    const rtl::Reference<quortest::TestFrame> xShowFrame =
        new quortest::TestFrame(&pShowFrame->GetWindow());
    pShowFrame->GetFrame().SetFrameInterface(xShowFrame.get());
    mxShow->endShow();
    EXPECT_TRUE(Visibility(*xFrame).empty());
    EXPECT_TRUE(Visibility(*xShowFrame).empty());
    mpFrame->GetFrame().SetFrameInterface({});
}

// Run to its end screen and closed there, the show gives the document back on its slide.
TEST_F(FullScreenShowOfTheDocument, EndedAfterTheLastSlideTheDocumentShowsTheSlideItShowedBefore)
{
    mxShow->startShow();
    ASSERT_TRUE(mxShow->GetController().is());
    for (int n = 0; n < 3; ++n)
        Key(KEY_SPACE);
    ASSERT_NE(mxShow->GetShowWindow(), nullptr);
    EXPECT_EQ(mxShow->GetShowWindow()->GetMode(), qd::ShowWindow::SHOWWINDOWMODE_END);
    Key(KEY_SPACE);
    EXPECT_FALSE(mxShow->GetController().is());
    EXPECT_EQ(mxShow->GetFullScreenWindow(), nullptr);
    EXPECT_EQ(mpShell->GetActualPage(), Doc().GetQdPage(1, PK_STANDARD));
    EXPECT_EQ(mpShell->GetFrameView(), mpFrameView);
}

// The document's frame shows its outline: the full-screen show leaves it there throughout.
TEST_F(FullScreenShowOfTheDocument, StartedFromTheOutlineTheDocumentKeepsItsOutline)
{
    ShowOutline();
    const std::shared_ptr<qd::ViewShell> pOutline = mpBase->GetMainViewShell();
    ASSERT_EQ(pOutline->GetShellType(), qd::ViewShell::ST_OUTLINE);
    mxShow->startShow();
    ASSERT_TRUE(mxShow->GetController().is()) << "a full-screen show needs no slide view";
    update();
    EXPECT_EQ(mpBase->GetMainViewShell(), pOutline);
    ASSERT_NE(ShowShell(), nullptr);
    EXPECT_EQ(ShowShell()->GetShellType(), qd::ViewShell::ST_PRESENTATION);
    mxShow->endShow();
    update();
    EXPECT_EQ(mpBase->GetMainViewShell(), pOutline);
    EXPECT_EQ(pOutline->GetFrameView()->GetPresViewShellId(), qd::SID_VIEWSHELL0);
}

// The document's window closes while the show runs: the show and its frame go with it.
TEST_F(FullScreenShowOfTheDocument, ClosingTheDocumentsWindowEndsTheShowAndClosesItsFrame)
{
    mxShow->startShow();
    ASSERT_TRUE(mxShow->GetController().is());
    const qd::FullScreenWorkWindow* pWorkWindow = mxShow->GetFullScreenWindow();
    mpShell.reset();
    mpBase.reset();
    EXPECT_FALSE(mxShow->GetController().is());
    EXPECT_EQ(mxShow->GetFullScreenViewShellBase(), nullptr);
    EXPECT_FALSE(::Window::IsAlive(pWorkWindow));
    EXPECT_EQ(QfxViewFrame::GetNext(*mpFrame, &maDocShell, false), nullptr);
}

// The show's frame passes its activation on to the show: another document's frame taking the
// activation pauses it once that lasts, the focus coming back to the show resumes it; a view of
// the show's document keeps it going, and no activation starts a second show.
TEST_F(FullScreenShowOfTheDocument, TheShowFollowsTheActivationOfItsFrame)
{
    qd::SlideShow::ActivateForBase(*mpBase);
    EXPECT_FALSE(mxShow->GetController().is()) << "the document's frame starts no show";
    mxShow->startShow();
    const rtl::Reference<qd::SlideshowImpl> xController = mxShow->GetController();
    ASSERT_TRUE(xController.is());
    QfxViewFrame* pShowFrame = mxShow->GetFullScreenViewShellBase()->GetViewFrame();
    ASSERT_TRUE(xController->isShowActive());

    // another document's window, which the user clicks
    QfxObjectShell aOtherDocument;
    QfxViewFrame& rOtherFrame =
        *QfxViewFrame::CreateViewFrame(aOtherDocument, std::make_unique<WorkWindow>(), 0, false);
    rOtherFrame.GetWindow().Show();
    rOtherFrame.GetWindow().GrabFocus();
    EXPECT_TRUE(rOtherFrame.IsActive());
    EXPECT_FALSE(pShowFrame->IsActive());
    Application::AdvanceTime(30);
    EXPECT_FALSE(xController->isShowActive());
    EXPECT_TRUE(xController->isShowPaused());
    xController->GetShowWindow()->GrabFocus();
    EXPECT_TRUE(pShowFrame->IsActive());
    EXPECT_TRUE(xController->isShowActive());
    EXPECT_FALSE(xController->isShowPaused());

    // away and back within the 20 ms: the show goes on unpaused
    rOtherFrame.GetWindow().GrabFocus();
    Application::AdvanceTime(10);
    xController->GetShowWindow()->GrabFocus();
    Application::AdvanceTime(30);
    EXPECT_TRUE(xController->isShowActive());
    EXPECT_FALSE(xController->isShowPaused());

    // the document's own frame activated: its view hands the activation to the show
    mpFrame->MakeActive();
    Application::AdvanceTime(30);
    EXPECT_TRUE(xController->isShowActive());
    EXPECT_FALSE(xController->isShowPaused());
    EXPECT_EQ(mxShow->GetController(), xController) << "the same show goes on";
    mxShow->endShow();
    EXPECT_FALSE(mxShow->GetController().is());
    EXPECT_TRUE(rOtherFrame.DoClose());
}
} // namespace
