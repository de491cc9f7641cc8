// A document window's drawing framework from its view shell base down: the base makes its
// component controller, configuration requests create and release view shells through the
// view factory (parking the movable side views), task panels open in the task pane, and the
// per-window framework helper answers for the window.
#include "framedpresentation.hxx"

#include <controller/drawcontroller.hxx>
#include <docshell/drawdocshell.hxx>
#include <drawviewsh/drawviewshell.hxx>
#include <viewshell/frameview.hxx>
#include <drawviewsh/outlineviewshell.hxx>
#include <view/outlineview.hxx>
#include <unoapi/unomodel.hxx>
#include <unoapi/unoviewcontroller.hxx>
#include <docmodel/qdpage.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/PropertyChangeEvent.hxx>
#include <com/tav/quor/beans/XFastPropertySet.hxx>
#include <com/tav/quor/beans/XPropertyChangeListener.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/view/XSelectionChangeListener.hxx>
#include <cppo/implbase.hxx>
#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <shapekit/outliner.hxx>
#include <viewshell/viewshellbasekinds.hxx>
#include <viewshell/viewshellmanager.hxx>
#include <docmodel/drawdoc.hxx>
#include <framework/basicpanefactory.hxx>
#include <framework/basicviewfactory.hxx>
#include <toolpanel/taskpanelfactory.hxx>
#include <framework/toolbarmodule.hxx>
#include <slidesorter/controller/currentslidemanager.hxx>
#include <slidesorter/controller/slideselectiontracker.hxx>
#include <slidesorter/controller/slidesortercontroller.hxx>
#include <slidesorter/model/slidesortermodel.hxx>
#include <slidesorter/slidesorter.hxx>
#include <slidesorter/slidesorterviewshell.hxx>
#include <slidesorter/view/gridlayouter.hxx>
#include <slidesorter/view/slidesorterview.hxx>
#include <viewshell/viewshellhint.hxx>
#include <toolpanel/taskpaneviewshell.hxx>
#include <view/qdxfer.hxx>
#include <view/view.hxx>
#include <viewshell/viewtabbar.hxx>
#include <viewshell/window.hxx>

#include <viewshell/panechildwindows.hxx>
#include <appframe/childwin.hxx>
#include <appframe/commonslots.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/eventhint.hxx>
#include <appframe/interface.hxx>
#include <appframe/msg.hxx>
#include <appframe/request.hxx>
#include <awtbridge/orvhelper.hxx>
#include <com/tav/quor/drawing/framework/XConfiguration.hxx>
#include <com/tav/quor/drawing/framework/XConfigurationControllerBroadcaster.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/svdotext.hxx>
#include <uitools/transfer.hxx>
#include <office/context.hxx>

#include <orv/WeakReference.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>

namespace
{
using namespace qdtest;
using qd::ViewShell;
namespace drawing = com::tav::quor::drawing;
namespace view = com::tav::quor::view;

// A resource that only records that it was disposed.
class DisposableResource : protected cppo::BaseMutex,
                           public cppo::WeakComponentImplHelper<dfw::XResource>
{
public:
    explicit DisposableResource(const orv::Reference<dfw::XResourceId>& xId)
        : WeakComponentImplHelper(m_aMutex), mxId(xId)
    {
    }
    orv::Reference<dfw::XResourceId> getResourceId() override { return mxId; }
    bool isAnchorOnly() override { return false; }
    bool mbDisposed = false;

private:
    void disposing() override { mbDisposed = true; }
    orv::Reference<dfw::XResourceId> mxId;
};

class DisposeWatch : public cppo::WeakImplHelper<lang::XEventListener>
{
public:
    void disposing(const lang::EventObject&) override { mbTold = true; }
    bool mbTold = false;
};

class BasicViewFactoryTest : public FramedPresentationFixture
{
protected:
    void request(const OUString& rsView, const OUString& rsPane)
    {
        mxConfigurationController->requestResourceActivation(id(rsPane),
                                                             dfw::ResourceActivationMode_ADD);
        mxConfigurationController->requestResourceActivation(id(rsView, rsPane),
                                                             dfw::ResourceActivationMode_REPLACE);
        update();
    }
    orv::Reference<dfw::XResource> resource(const orv::Reference<dfw::XResourceId>& xId)
    {
        return mxConfigurationController->getResource(xId);
    }
    std::shared_ptr<ViewShell> shellOf(const OUString& rsView, const OUString& rsPane)
    {
        return FH::GetViewShellOfView(
            orv::Reference<dfw::XView>(resource(id(rsView, rsPane)), orv::QUERY));
    }
    // Whether the shell is among the base's sub shells, the stack the managers build.
    bool onStack(const ViewShell* pShell) const
    {
        for (sal_uInt16 n = 0; n < mpBase->GetSubShellCount(); ++n)
            if (mpBase->GetSubShell(n) == pShell)
                return true;
        return false;
    }
    void runSlot(sal_uInt16 nSlot, const QfxPoolItem* pArg = nullptr)
    {
        QfxRequest aReq(nSlot, QFX_CALLMODE_SYNCHRON, mpFrame->GetDispatcher()->GetPool());
        if (pArg)
            aReq.AppendItem(*pArg);
        mpBase->Execute(aReq);
        update();
    }
    qd::framework::BasicViewFactory& viewFactory() { return *mxModules->mpViewFactory; }
    /** Two slides, the drawing view in the centre and a slide sorter in the left pane. */
    void showSorterBesideDrawView(std::shared_ptr<qd::slidesorter::SlideSorterViewShell>& rpSorter,
                                  std::shared_ptr<qd::DrawViewShell>& rpDraw)
    {
        auto* pModel = dynamic_cast<QdXBrevantDocument*>(maDocShell.GetBaseModel());
        ASSERT_NE(nullptr, pModel);
        pModel->InsertStandardPage(0, false);
        request(FH::SlideSorterViewUrl, FH::LeftBrevantPaneUrl);
        rpSorter = std::dynamic_pointer_cast<qd::slidesorter::SlideSorterViewShell>(
            shellOf(FH::SlideSorterViewUrl, FH::LeftBrevantPaneUrl));
        ASSERT_TRUE(rpSorter);
        rpDraw = std::dynamic_pointer_cast<qd::DrawViewShell>(mpBase->GetMainViewShell());
        ASSERT_TRUE(rpDraw && rpDraw->GetView());
    }
};

TEST_F(BasicViewFactoryTest, TheBaseStartsItsFrameworkWithTheNormalView)
{
    qd::DrawController* pController = mpBase->GetDrawController();
    EXPECT_EQ(static_cast<frame::XController*>(pController), mpBase->GetController().get());
    EXPECT_EQ(mpBase.get(), pController->GetViewShellBase());
    EXPECT_NE(nullptr, mpBase->GetToolBarManager());
    EXPECT_NE(nullptr, mpBase->GetEventMultiplexer());
    EXPECT_NE(nullptr, mpBase->GetFormShellManager());

    // The first view came through the configuration, into the center pane.
    const std::shared_ptr<ViewShell> pMain = mpBase->GetMainViewShell();
    ASSERT_TRUE(pMain);
    EXPECT_EQ(ViewShell::ST_IMPRESS, pMain->GetShellType());
    EXPECT_EQ(pMain, shellOf(FH::BrevantViewUrl, FH::CenterPaneUrl));
    EXPECT_TRUE(pMain->IsMainViewShell());
    EXPECT_TRUE(onStack(pMain.get()));
    EXPECT_EQ(pMain.get(), maDocShell.GetActiveViewShell());
    EXPECT_EQ(mpBase->GetViewWindow(), pMain->GetParentWindow());
    ASSERT_NE(nullptr, pMain->GetFrameView());
    EXPECT_EQ(ViewShell::ST_IMPRESS, pMain->GetFrameView()->GetViewShellTypeOnLoad());

    // The helper of the window is that of the controller, and finds the same shell.
    const auto pHelper = FH::Instance(*mpBase);
    EXPECT_TRUE(pHelper->IsValid());
    EXPECT_EQ(pHelper, FH::Instance(orv::Reference<frame::XController>(pController)));
    EXPECT_EQ(pHelper, FH::Instance(*mpBase));
    EXPECT_EQ(pMain, pHelper->GetViewShell(FH::CenterPaneUrl));
    // The presentation window's modules brought the side views that go with the normal view.
    const auto pTaskPane = pHelper->GetViewShell(FH::RightPaneUrl);
    ASSERT_TRUE(pTaskPane);
    EXPECT_EQ(ViewShell::ST_TASK_PANE, pTaskPane->GetShellType());
    // Each shell answers through its own command interface.
    struct Interface
    {
        const ViewShell* pShell;
        const char* sName;
    };
    for (const Interface& c :
         {Interface{pMain.get(), "DrawViewShell"}, Interface{pTaskPane.get(), "TaskPaneViewShell"}})
    {
        ASSERT_NE(nullptr, c.pShell->GetInterface()) << c.sName;
        EXPECT_EQ(c.sName, std::string(c.pShell->GetInterface()->GetClassName()));
    }
    const auto pSorter = pHelper->GetViewShell(FH::LeftBrevantPaneUrl);
    ASSERT_TRUE(pSorter);
    EXPECT_EQ(ViewShell::ST_SLIDE_SORTER, pSorter->GetShellType());
    // The main view's shell is on top of the stack, above the side views' shells.
    EXPECT_EQ(pMain.get(), mpBase->GetViewShellManager()->GetTopShell());
}

TEST_F(BasicViewFactoryTest, TheModeCommandsReplaceTheMainViewShellOnTheStack)
{
    struct Step
    {
        sal_uInt16 nSlot;
        ViewShell::ShellType eType;
        const OUString* pViewURL;
    };
    std::shared_ptr<ViewShell> pPrevious = mpBase->GetMainViewShell();
    for (const Step& c : {Step{27010, ViewShell::ST_OUTLINE, &FH::OutlineViewUrl},
                          Step{27069, ViewShell::ST_NOTES, &FH::NotesViewUrl},
                          Step{27070, ViewShell::ST_HANDOUT, &FH::HandoutViewUrl},
                          Step{27011, ViewShell::ST_SLIDE_SORTER, &FH::SlideSorterViewUrl},
                          Step{27420, ViewShell::ST_IMPRESS, &FH::BrevantViewUrl}})
    {
        SCOPED_TRACE(c.nSlot);
        const std::weak_ptr<ViewShell> pOld = pPrevious;
        pPrevious.reset();
        runSlot(c.nSlot);
        const std::shared_ptr<ViewShell> pMain = mpBase->GetMainViewShell();
        ASSERT_TRUE(pMain);
        EXPECT_EQ(c.eType, pMain->GetShellType());
        EXPECT_EQ(pMain, shellOf(*c.pViewURL, FH::CenterPaneUrl));
        EXPECT_TRUE(onStack(pMain.get()));
        EXPECT_TRUE(pOld.expired()) << "the replaced shell was shut down and left the stack";
        EXPECT_NE(nullptr, pMain->GetInterface());
        EXPECT_EQ(pMain.get(), maDocShell.GetActiveViewShell());
        if (auto* pDraw = dynamic_cast<qd::DrawViewShell*>(pMain.get()))
        {
            EXPECT_EQ(c.eType == ViewShell::ST_NOTES     ? PK_NOTES
                      : c.eType == ViewShell::ST_HANDOUT ? PK_HANDOUT
                                                         : PK_STANDARD,
                      pDraw->GetPageKind());
        }
        pPrevious = pMain;
    }

    // The view shown already: a draw view shell returns to page editing, nothing is requested.
    auto* pDraw = dynamic_cast<qd::DrawViewShell*>(pPrevious.get());
    ASSERT_NE(nullptr, pDraw);
    pDraw->ChangeEditMode(qd::EM_MASTERPAGE);
    runSlot(27009);
    EXPECT_EQ(pPrevious, mpBase->GetMainViewShell());
    EXPECT_EQ(qd::EM_PAGE, pDraw->GetEditMode());

    // Switched off, the mode asks for no view at all: the center pane stays empty.
    pPrevious.reset();
    const QfxBoolItem aOff(27009, false);
    runSlot(27009, &aOff);
    EXPECT_FALSE(mpBase->GetMainViewShell());
    EXPECT_EQ(nullptr, maDocShell.GetActiveViewShell());
    runSlot(27009);
    EXPECT_TRUE(mpBase->GetMainViewShell());
}

TEST_F(BasicViewFactoryTest, SideViewsAreParkedAndHandedOutAgain)
{
    struct Case
    {
        const OUString* pViewURL;
        const OUString* pPaneURL;
        ViewShell::ShellType eType;
    };
    for (const Case& c :
         {Case{&FH::SlideSorterViewUrl, &FH::LeftBrevantPaneUrl, ViewShell::ST_SLIDE_SORTER},
          Case{&FH::TaskPaneViewUrl, &FH::RightPaneUrl, ViewShell::ST_TASK_PANE}})
    {
        SCOPED_TRACE(shortName(*c.pViewURL));
        request(*c.pViewURL, *c.pPaneURL);
        const orv::Reference<dfw::XResource> xView = resource(id(*c.pViewURL, *c.pPaneURL));
        ASSERT_TRUE(xView.is());
        const std::shared_ptr<ViewShell> pShell = shellOf(*c.pViewURL, *c.pPaneURL);
        ASSERT_TRUE(pShell);
        EXPECT_EQ(c.eType, pShell->GetShellType());
        EXPECT_FALSE(pShell->IsMainViewShell());
        EXPECT_TRUE(onStack(pShell.get()));

        // Released with its pane, the view is parked with its shell still on the stack.
        mxConfigurationController->requestResourceDeactivation(id(*c.pPaneURL));
        update();
        EXPECT_FALSE(resource(id(*c.pViewURL, *c.pPaneURL)).is());
        EXPECT_EQ(1u, viewFactory().GetCachedViewCount());
        EXPECT_TRUE(onStack(pShell.get()));
        EXPECT_NO_THROW(xView->getResourceId());

        // Asked again: the same view and shell, moved back into the pane's window.
        request(*c.pViewURL, *c.pPaneURL);
        EXPECT_EQ(xView.get(), resource(id(*c.pViewURL, *c.pPaneURL)).get());
        EXPECT_EQ(pShell, shellOf(*c.pViewURL, *c.pPaneURL));
        EXPECT_EQ(0u, viewFactory().GetCachedViewCount());
        const orv::Reference<dfw::XPane> xPane(resource(id(*c.pPaneURL)), orv::QUERY);
        ASSERT_TRUE(xPane.is());
        EXPECT_EQ(ZAVOrvHelper::GetWindow(xPane->getWindow()), pShell->GetParentWindow());
    }

    // The slide sorter as the main view is not parked: its shell goes on release.
    runSlot(27011);
    const std::shared_ptr<ViewShell> pSorter = mpBase->GetMainViewShell();
    ASSERT_TRUE(pSorter);
    ASSERT_EQ(ViewShell::ST_SLIDE_SORTER, pSorter->GetShellType());
    const ViewShell* pSorterShell = pSorter.get();
    const std::weak_ptr<ViewShell> pWeak = pSorter;
    runSlot(27009);
    EXPECT_EQ(0u, viewFactory().GetCachedViewCount());
    EXPECT_FALSE(onStack(pSorterShell));
    EXPECT_TRUE(pWeak.expired() || pWeak.lock() != mpBase->GetMainViewShell());

    // Disposing the factory ends the parked views; the active ones stay with their holders.
    mxConfigurationController->requestResourceDeactivation(id(FH::RightPaneUrl));
    update();
    ASSERT_EQ(1u, viewFactory().GetCachedViewCount());
    const std::shared_ptr<ViewShell> pMain = mpBase->GetMainViewShell();
    viewFactory().dispose();
    EXPECT_EQ(0u, viewFactory().GetCachedViewCount());
    EXPECT_EQ(pMain, mpBase->GetMainViewShell());
    EXPECT_TRUE(onStack(pMain.get()));

    // A disposed factory parks nothing: a view it handed out and gets back then is ended.
    request(FH::SlideSorterViewUrl, FH::LeftBrevantPaneUrl);
    const std::weak_ptr<ViewShell> pLeft = shellOf(FH::SlideSorterViewUrl, FH::LeftBrevantPaneUrl);
    ASSERT_FALSE(pLeft.expired());
    mxConfigurationController->requestResourceDeactivation(id(FH::LeftBrevantPaneUrl));
    update();
    EXPECT_EQ(0u, viewFactory().GetCachedViewCount());
    EXPECT_TRUE(pLeft.expired());
}

TEST_F(BasicViewFactoryTest, TheControllerGoingEndsTheParkedViewsWithIt)
{
    // The task pane parked, then the window's framework ends: no view outlives it.
    mxConfigurationController->requestResourceDeactivation(id(FH::RightPaneUrl));
    update();
    ASSERT_EQ(1u, viewFactory().GetCachedViewCount());
    const std::weak_ptr<ViewShell> pMain = mpBase->GetMainViewShell();
    const std::weak_ptr<ViewShell> pLeft = shellOf(FH::SlideSorterViewUrl, FH::LeftBrevantPaneUrl);
    ASSERT_FALSE(pLeft.expired());
    const rtl::Reference<qd::framework::BasicViewFactory> xFactory(&viewFactory());
    mpBase->GetDrawController()->ReleaseViewShellBase();
    EXPECT_EQ(0u, xFactory->GetCachedViewCount());
    EXPECT_TRUE(pMain.expired());
    EXPECT_TRUE(pLeft.expired());
}

TEST_F(BasicViewFactoryTest, TheFirstReleasedCenterViewLendsItsFrameViewToTheNextOnes)
{
    qd::FrameView* pFirst = mpBase->GetMainViewShell()->GetFrameView();
    ASSERT_NE(nullptr, pFirst);
    runSlot(27010);
    const std::shared_ptr<ViewShell> pOutline = mpBase->GetMainViewShell();
    ASSERT_TRUE(pOutline);
    EXPECT_EQ(pFirst, pOutline->GetFrameView());
    runSlot(27069);
    EXPECT_EQ(pFirst, mpBase->GetMainViewShell()->GetFrameView());
    // A side view gets a frame view of its own.
    request(FH::SlideSorterViewUrl, FH::LeftBrevantPaneUrl);
    const auto pSide = shellOf(FH::SlideSorterViewUrl, FH::LeftBrevantPaneUrl);
    ASSERT_TRUE(pSide);
    EXPECT_NE(pFirst, pSide->GetFrameView());
}

TEST_F(BasicViewFactoryTest, WhileTheOutlineIsTheMainViewNewViewsRunThePaneCommands)
{
    runSlot(27010);
    ASSERT_EQ(ViewShell::ST_OUTLINE, mpBase->GetMainViewShell()->GetShellType());
    // A view made next (here the left pane's slide sorter) runs LeftPaneBrevant, which the
    // outline refuses to show, and RightPane, which shows the task pane once.
    request(FH::SlideSorterViewUrl, FH::LeftBrevantPaneUrl);
    update();
    update();
    EXPECT_TRUE(resource(id(FH::TaskPaneViewUrl, FH::RightPaneUrl)).is());
    EXPECT_FALSE(mpBase->GetMainViewShell()->IsInitialRightPaneRequest());
    QfxItemSet aSet(mpFrame->GetDispatcher()->GetPool(), 27414, 27414);
    mpBase->GetState(aSet);
    EXPECT_EQ(QFX_ITEM_DISABLED, aSet.GetItemState(27414));
}

TEST_F(BasicViewFactoryTest, TheOutlineInTheCenterPaneServesTheControllersCurrentPage)
{
    auto* pModel = dynamic_cast<QdXBrevantDocument*>(maDocShell.GetBaseModel());
    ASSERT_NE(nullptr, pModel);
    pModel->InsertStandardPage(0, false);
    pModel->InsertStandardPage(1, false);
    runSlot(27010);
    auto* pOutline = dynamic_cast<qd::OutlineViewShell*>(mpBase->GetMainViewShell().get());
    ASSERT_NE(nullptr, pOutline);
    qd::DrawController& rController = *mpBase->GetDrawController();
    ASSERT_NE(nullptr, dynamic_cast<qd::QdOrvOutlineView*>(rController.GetSubController().get()));

    // what the controller's listeners hear of the outline's page change
    struct Heard
        : cppo::WeakImplHelper<beans::XPropertyChangeListener, view::XSelectionChangeListener>
    {
        void propertyChange(const beans::PropertyChangeEvent& r) override
        {
            aChanged.push_back(r.PropertyName);
        }
        void selectionChanged(const lang::EventObject&) override { ++nSelections; }
        void disposing(const lang::EventObject&) override {}
        std::vector<OUString> aChanged;
        int nSelections = 0;
    };
    const rtl::Reference<Heard> xHeard(new Heard);
    const orv::Reference<beans::XPropertySet> xControllerProps(
        static_cast<beans::XPropertySet*>(&rController));
    xControllerProps->addPropertyChangeListener(OUString(), xHeard.get());
    rController.addSelectionChangeListener(xHeard.get());

    QdDrawDocument& rDoc = *maDocShell.GetDoc();
    QdPage* pThird = rDoc.GetQdPage(2, PK_STANDARD);
    const orv::Reference<drawing::XDrawPage> xThird(pThird->getOrvPage(), orv::QUERY);
    rController.setCurrentPage(xThird);
    EXPECT_EQ(std::vector<OUString>{u"CurrentPage"}, xHeard->aChanged);
    EXPECT_EQ(1, xHeard->nSelections);
    EXPECT_EQ(xThird.get(), rController.getCurrentPage().get());
    EXPECT_EQ(pThird, pOutline->GetActualPage());
    for (sal_uInt16 i = 0; i < 3; ++i)
        EXPECT_EQ(i == 2, rDoc.GetQdPage(i, PK_STANDARD)->IsSelected()) << i;
    // the outline's selection is the third title
    OutlinerView* pView = pOutline->GetOutlineView()->GetActiveOutlinerView();
    ASSERT_NE(nullptr, pView);
    EXPECT_EQ(2, pView->GetSelection().nStartPara);

    const orv::Reference<beans::XFastPropertySet> xSub(rController.GetSubController(), orv::QUERY);
    orv::Reference<drawing::XDrawPage> xFirst(rDoc.GetQdPage(0, PK_STANDARD)->getOrvPage(),
                                              orv::QUERY);
    xSub->setFastPropertyValue(qd::DrawController::PROPERTY_CURRENTPAGE, orv::Any(xFirst));
    orv::Reference<orv::XInterface> xRead;
    ASSERT_TRUE(xSub->getFastPropertyValue(qd::DrawController::PROPERTY_CURRENTPAGE) >>= xRead);
    EXPECT_EQ(orv::Reference<orv::XInterface>(xFirst, orv::QUERY).get(), xRead.get());
    // a value of another type is no page: nothing changes
    xSub->setFastPropertyValue(qd::DrawController::PROPERTY_CURRENTPAGE,
                               orv::Any(OUString(u"page2")));
    EXPECT_EQ(rDoc.GetQdPage(0, PK_STANDARD), pOutline->GetActualPage());

    // the outline offers nothing to select and no other view property
    orv::Any aShape(xFirst);
    EXPECT_FALSE(rController.select(aShape));
    EXPECT_FALSE(rController.getSelection().hasValue());
    for (sal_Int32 nHandle : {3, 4, 5, 6, 7, 8, 42})
    {
        EXPECT_THROW(xSub->getFastPropertyValue(nHandle), beans::UnknownPropertyException);
        EXPECT_THROW(xSub->setFastPropertyValue(nHandle, orv::Any(true)),
                     beans::UnknownPropertyException);
    }
    xControllerProps->removePropertyChangeListener(OUString(), xHeard.get());
    rController.removeSelectionChangeListener(xHeard.get());
    // only the main view shell makes one
    pOutline->SetIsMainViewShell(false);
    EXPECT_FALSE(pOutline->CreateSubController().is());
    pOutline->SetIsMainViewShell(true);
}

TEST_F(BasicViewFactoryTest, TheSlideSorterBesideTheDrawViewFollowsTheControllersCurrentPage)
{
    auto* pModel = dynamic_cast<QdXBrevantDocument*>(maDocShell.GetBaseModel());
    ASSERT_NE(nullptr, pModel);
    pModel->InsertStandardPage(0, false);
    pModel->InsertStandardPage(1, false);
    request(FH::SlideSorterViewUrl, FH::LeftBrevantPaneUrl);
    const auto pSorter = std::dynamic_pointer_cast<qd::slidesorter::SlideSorterViewShell>(
        shellOf(FH::SlideSorterViewUrl, FH::LeftBrevantPaneUrl));
    ASSERT_TRUE(pSorter);
    ASSERT_FALSE(pSorter->IsMainViewShell());
    ASSERT_EQ(3, pSorter->GetModel().GetPageCount());
    qd::DrawController& rController = *mpBase->GetDrawController();
    QdDrawDocument& rDoc = *maDocShell.GetDoc();
    for (sal_uInt16 n : {2, 0, 1})
    {
        SCOPED_TRACE(n);
        QdPage* pPage = rDoc.GetQdPage(n, PK_STANDARD);
        rController.setCurrentPage(
            orv::Reference<drawing::XDrawPage>(pPage->getOrvPage(), orv::QUERY));
        update();
        const auto pSelection = pSorter->GetPageSelection();
        ASSERT_EQ(1u, pSelection->size());
        EXPECT_EQ(pPage, pSelection->front());
        const auto pCurrent =
            pSorter->GetSlideSorter().GetController().GetCurrentSlideManager()->GetCurrentSlide();
        ASSERT_TRUE(pCurrent);
        EXPECT_EQ(pPage, pCurrent->GetPage());
    }
}

// The draw view shell tells its controller of master and layer mode. The slide sorter beside it
// follows into the masters, and the way back gives the slide shown and the slides selected
// before them back, not the slide the master view chose.
TEST_F(BasicViewFactoryTest, TheSideSlideSorterFollowsTheMasterViewAndGivesBackItsSlides)
{
    std::shared_ptr<qd::slidesorter::SlideSorterViewShell> pSorter;
    std::shared_ptr<qd::DrawViewShell> pDraw;
    ASSERT_NO_FATAL_FAILURE(showSorterBesideDrawView(pSorter, pDraw));
    auto* pModel = dynamic_cast<QdXBrevantDocument*>(maDocShell.GetBaseModel());
    pModel->InsertStandardPage(1, false);
    pModel->InsertStandardPage(2, false);
    update();
    QdDrawDocument& rDoc = *maDocShell.GetDoc();
    const auto slide = [&rDoc](sal_uInt16 n) { return rDoc.GetQdPage(n, PK_STANDARD); };
    qd::slidesorter::controller::SlideSorterController& rSorter =
        pSorter->GetSlideSorter().GetController();
    using SorterModel = qd::slidesorter::model::SlideSorterModel;
    const SorterModel& rSorterModel = pSorter->GetSlideSorter().GetModel();
    ASSERT_EQ(4, rSorterModel.GetPageCount());

    struct Modes : cppo::WeakImplHelper<beans::XPropertyChangeListener>
    {
        void propertyChange(const beans::PropertyChangeEvent& r) override
        {
            bool bOn = false;
            r.NewValue >>= bOn;
            if (r.PropertyName == u"IsMasterPageMode" || r.PropertyName == u"IsLayerMode")
                aHeard += std::string(r.PropertyName.toUtf8().view()) + (bOn ? "+ " : "- ");
        }
        void disposing(const lang::EventObject&) override {}
        std::string aHeard;
    };
    const rtl::Reference<Modes> xModes(new Modes);
    const orv::Reference<beans::XPropertySet> xControllerProps(
        static_cast<beans::XPropertySet*>(mpBase->GetDrawController()));
    xControllerProps->addPropertyChangeListener(OUString(), xModes.get());

    // Slide 3 shown, slides 2 and 4 selected beside it.
    ASSERT_TRUE(pDraw->SwitchPage(2));
    update();
    rDoc.SetPageSelection(*slide(1), true);
    rDoc.SetPageSelection(*slide(3), true);
    rSorter.GetSelectionTracker().UpdateAllPages();
    const auto selected = [&]
    {
        std::string s;
        const auto pSelection = pSorter->GetPageSelection();
        for (const QdPage* pPage : *pSelection)
            s += std::to_string((pPage->GetPageNum() - 1) / 2 + 1);
        return s;
    };
    ASSERT_EQ("234", selected());

    mpFrame->GetDispatcher()->Execute(27053, QFX_CALLMODE_SYNCHRON); // MasterPage
    update();
    EXPECT_EQ(qd::EM_MASTERPAGE, pDraw->GetEditMode());
    EXPECT_EQ("IsMasterPageMode+ ", xModes->aHeard);
    EXPECT_EQ(SorterModel::EM_MASTERPAGE, rSorterModel.GetEditMode());
    EXPECT_EQ(int(rDoc.GetMasterQdPageCount(PK_STANDARD)), rSorterModel.GetPageCount());
    std::string sSlidesSelected;
    for (sal_uInt16 n = 0; n < 4; ++n)
        sSlidesSelected += slide(n)->IsSelected() ? std::to_string(n + 1) : "";
    EXPECT_EQ("2", sSlidesSelected) << "the master view chose the first selected slide";
    EXPECT_EQ("1", selected()) << "the sorter shows the master of the slides";

    runSlot(27420); // NormalMultiPaneGUI: back from the masters
    EXPECT_EQ(qd::EM_PAGE, pDraw->GetEditMode());
    EXPECT_EQ("IsMasterPageMode+ IsMasterPageMode- ", xModes->aHeard);
    EXPECT_EQ(SorterModel::EM_PAGE, rSorterModel.GetEditMode());
    ASSERT_EQ(4, rSorterModel.GetPageCount());
    EXPECT_EQ(slide(2), pDraw->GetCurrentPage()) << "the slide shown before the masters";
    const auto pCurrent = rSorter.GetCurrentSlideManager()->GetCurrentSlide();
    ASSERT_TRUE(pCurrent);
    EXPECT_EQ(slide(2), pCurrent->GetPage());
    EXPECT_EQ("234", selected());

    // Layer mode is told as well, once per change.
    pDraw->ChangeEditMode(qd::EM_PAGE, true);
    pDraw->ChangeEditMode(qd::EM_PAGE, true);
    pDraw->ChangeEditMode(qd::EM_PAGE, false);
    EXPECT_EQ("IsMasterPageMode+ IsMasterPageMode- IsLayerMode+ IsLayerMode- ", xModes->aHeard);
    xControllerProps->removePropertyChangeListener(OUString(), xModes.get());
}

// The side pane's slide sorter follows the main view shell as it is exchanged: a complex change
// that a later main view shell makes holds the sorter's update back until it has ended, as the
// first one's does.
TEST_F(BasicViewFactoryTest, TheSideSlideSorterFollowsAnExchangedMainViewShell)
{
    std::shared_ptr<qd::slidesorter::SlideSorterViewShell> pSorter;
    std::shared_ptr<qd::DrawViewShell> pDraw;
    ASSERT_NO_FATAL_FAILURE(showSorterBesideDrawView(pSorter, pDraw));
    pDraw.reset();
    qd::slidesorter::controller::SlideSorterController& rSorter =
        pSorter->GetSlideSorter().GetController();
    for (sal_uInt16 nSlot : {sal_uInt16(0), sal_uInt16(27069), sal_uInt16(27420)})
    {
        SCOPED_TRACE(nSlot);
        if (nSlot)
            runSlot(nSlot); // the notes view, then the normal view again, in the centre
        const std::shared_ptr<ViewShell> pMain = mpBase->GetMainViewShell();
        ASSERT_TRUE(pMain);
        ASSERT_NE(pMain.get(), static_cast<ViewShell*>(pSorter.get()));
        pMain->Broadcast(qd::ViewShellHint(qd::ViewShellHint::HINT_COMPLEX_MODEL_CHANGE_START));
        rSorter.HandleModelChange();
        EXPECT_TRUE(rSorter.IsPostModelChangePending()) << "the change held the sorter back";
        pMain->Broadcast(qd::ViewShellHint(qd::ViewShellHint::HINT_COMPLEX_MODEL_CHANGE_END));
        EXPECT_FALSE(rSorter.IsPostModelChangePending());
    }
}

// Shapes dragged from the drawing view onto the slide sorter beside it go onto the slide under
// the pointer; where no slide is, nothing is dropped.
TEST_F(BasicViewFactoryTest, ShapesDroppedOnTheSideSlideSorterGoOntoTheSlideUnderThePointer)
{
    std::shared_ptr<qd::slidesorter::SlideSorterViewShell> pSorter;
    std::shared_ptr<qd::DrawViewShell> pDraw;
    ASSERT_NO_FATAL_FAILURE(showSorterBesideDrawView(pSorter, pDraw));
    QdDrawDocument& rDoc = *maDocShell.GetDoc();
    QdPage& rFirst = *rDoc.GetQdPage(0, PK_STANDARD);
    QdPage& rSecond = *rDoc.GetQdPage(1, PK_STANDARD);
    auto* pBox = new QdrRectObj(Rectangle(Point(2000, 2000), Size(4000, 3000)));
    rFirst.InsertObject(pBox);
    qd::View& rView = *pDraw->GetView();
    const auto drag = [&]
    {
        rView.UnmarkAllObj();
        rView.MarkObj(pBox, rView.GetQdrPageView());
        rView.StartDrag(Point(3000, 3000), pDraw->GetActiveWindow());
        ASSERT_NE(nullptr, TransferableHelper::GetRunningDrag());
    };
    qd::slidesorter::SlideSorter& rSlideSorter = pSorter->GetSlideSorter();
    // The side pane shows the sorter at this size.
    rSlideSorter.ArrangeGUIElements(Point(0, 0), Size(240, 600));
    ASSERT_FALSE(rSlideSorter.IsLayoutPending());
    ASSERT_EQ(2, pSorter->GetModel().GetPageCount());
    qd::Window& rWin = *rSlideSorter.GetContentWindow();
    const Point aOverSecond =
        rWin.LogicToPixel(rSlideSorter.GetView().GetLayouter().GetPageObjectBox(1).Center());
    ASSERT_EQ(1, rSlideSorter.GetView().GetPageIndexAtPoint(aOverSecond));
    const std::size_t nBefore = rSecond.GetObjCount();
    drag();
    EXPECT_EQ(DND_ACTION_COPY,
              TransferableHelper::DropRunningDrag(&rWin, aOverSecond, DND_ACTION_COPY));
    ASSERT_EQ(nBefore + 1, rSecond.GetObjCount());
    EXPECT_EQ(Size(4000, 3000), rSecond.GetObj(rSecond.GetObjCount() - 1)->GetSnapRect().GetSize());
    EXPECT_EQ(pBox, rFirst.GetObj(rFirst.GetObjCount() - 1)) << "a copy; the box stays";

    const Point aBelowAll(aOverSecond.X(), rWin.GetOutputSizePixel().Height() - 2);
    ASSERT_EQ(-1, rSlideSorter.GetView().GetPageIndexAtPoint(aBelowAll));
    drag();
    EXPECT_EQ(DND_ACTION_NONE,
              TransferableHelper::DropRunningDrag(&rWin, aBelowAll, DND_ACTION_COPY));
    EXPECT_EQ(nBefore + 1, rSecond.GetObjCount());
}

// Paste in the slide sorter beside the drawing view: shapes on the clipboard go into the drawing
// view's slide, and no slide is made of them.
TEST_F(BasicViewFactoryTest, ShapesPastedInTheSideSlideSorterGoIntoTheDrawingView)
{
    std::shared_ptr<qd::slidesorter::SlideSorterViewShell> pSorter;
    std::shared_ptr<qd::DrawViewShell> pDraw;
    ASSERT_NO_FATAL_FAILURE(showSorterBesideDrawView(pSorter, pDraw));
    QdDrawDocument& rDoc = *maDocShell.GetDoc();
    QfxItemPool& rPool = mpFrame->GetDispatcher()->GetPool();
    const auto pasteEnabled = [&]
    {
        QfxItemSet aSet(rPool, SID_PASTE, SID_PASTE);
        pSorter->GetClipboardState(aSet);
        return aSet.GetItemState(SID_PASTE) != QFX_ITEM_DISABLED;
    };
    QdTransferable::SetClipboardObject(nullptr);
    EXPECT_FALSE(pasteEnabled()) << "nothing copied";

    QdPage& rShown = *pDraw->GetActualPage();
    auto* pBox = new QdrRectObj(Rectangle(Point(2000, 2000), Size(4000, 3000)));
    rShown.InsertObject(pBox);
    qd::View& rView = *pDraw->GetView();
    rView.MarkObj(pBox, rView.GetQdrPageView());
    rView.DoCopy(pDraw->GetActiveWindow());
    ASSERT_TRUE(pasteEnabled());
    const std::size_t nBefore = rShown.GetObjCount();
    QfxRequest aPaste(SID_PASTE, QFX_CALLMODE_SYNCHRON, rPool);
    pSorter->ExecuteSupportCommands(aPaste);
    EXPECT_EQ(nBefore + 1, rShown.GetObjCount());
    EXPECT_EQ(2, rDoc.GetQdPageCount(PK_STANDARD));
}

TEST_F(BasicViewFactoryTest, BadRequestsGetThePartsAnswers)
{
    qd::framework::BasicViewFactory& rFactory = viewFactory();
    // Unknown view URLs, panes that do not exist and no id at all: no view, nothing recorded.
    EXPECT_FALSE(
        rFactory.createResource(id(FH::ViewUrlPrefix + u"Unknown", FH::CenterPaneUrl)).is());
    EXPECT_FALSE(rFactory.createResource(id(FH::OutlineViewUrl, FH::FullScreenPaneUrl)).is());
    EXPECT_FALSE(rFactory.createResource(id(FH::OutlineViewUrl)).is());
    request(FH::ViewUrlPrefix + u"Unknown", FH::CenterPaneUrl);
    EXPECT_FALSE(mpBase->GetMainViewShell());

    // Empty, foreign and released views are refused.
    EXPECT_THROW(rFactory.releaseResource({}), lang::IllegalArgumentException);
    const orv::Reference<dfw::XResource> xForeign(
        new TestResource(id(FH::OutlineViewUrl, FH::CenterPaneUrl), false));
    EXPECT_THROW(rFactory.releaseResource(xForeign), lang::IllegalArgumentException);
    request(FH::OutlineViewUrl, FH::CenterPaneUrl);
    const orv::Reference<dfw::XResource> xOutline =
        resource(id(FH::OutlineViewUrl, FH::CenterPaneUrl));
    ASSERT_TRUE(xOutline.is());
    request(FH::BrevantViewUrl, FH::CenterPaneUrl);
    EXPECT_THROW(rFactory.releaseResource(xOutline), lang::IllegalArgumentException);

    // A view requested and released again before the update is never made.
    const std::shared_ptr<ViewShell> pMain = mpBase->GetMainViewShell();
    mxConfigurationController->requestResourceActivation(id(FH::LeftDrawPaneUrl),
                                                         dfw::ResourceActivationMode_ADD);
    mxConfigurationController->requestResourceActivation(
        id(FH::SlideSorterViewUrl, FH::LeftDrawPaneUrl), dfw::ResourceActivationMode_REPLACE);
    mxConfigurationController->requestResourceDeactivation(id(FH::LeftDrawPaneUrl));
    update();
    EXPECT_FALSE(resource(id(FH::SlideSorterViewUrl, FH::LeftDrawPaneUrl)).is());
    EXPECT_FALSE(resource(id(FH::LeftDrawPaneUrl)).is());
    EXPECT_EQ(pMain, mpBase->GetMainViewShell());

    // A value that is no controller is refused, and nothing stays registered.
    rtl::Reference<qd::framework::BasicViewFactory> xOther(new qd::framework::BasicViewFactory);
    xOther->initialize({});
    EXPECT_THROW(xOther->initialize({orv::Any(sal_Int32(3))}), orv::RuntimeException);
    EXPECT_THROW(xOther->initialize({orv::Any(
                     orv::Reference<frame::XController>(new qd::DrawController(*mpBase)))}),
                 orv::RuntimeException);
    // Without a base it makes nothing and takes nothing back.
    EXPECT_FALSE(xOther->createResource(id(FH::BrevantViewUrl, FH::CenterPaneUrl)).is());
    EXPECT_NO_THROW(xOther->releaseResource(xForeign));
    xOther->dispose();
}

TEST_F(BasicViewFactoryTest, TaskPanelsOpenAndCollapseInTheTaskPane)
{
    const auto pHelper = FH::Instance(*mpBase);

    struct Case
    {
        const OUString* pURL;
        sal_Int32 nPanel;
    };
    for (const Case& c :
         {Case{&FH::MasterPagesPanelUrl, 1}, Case{&FH::LayoutsPanelUrl, 2},
          Case{&FH::TableDesignPanelUrl, 3}, Case{&FH::AnimationSchemesPanelUrl, 5},
          Case{&FH::CustomAnimationsPanelUrl, 6}, Case{&FH::SlideTransitionsPanelUrl, 7}})
    {
        SCOPED_TRACE(shortName(*c.pURL));
        pHelper->RequestTaskPanel(*c.pURL);
        update();
        auto* pTaskPane = dynamic_cast<qd::toolpanel::TaskPaneViewShell*>(
            pHelper->GetViewShell(FH::RightPaneUrl).get());
        ASSERT_NE(nullptr, pTaskPane);
        const auto xPanelId = id(*c.pURL, FH::TaskPaneViewUrl, FH::RightPaneUrl);
        const orv::Reference<dfw::XResource> xPanel = resource(xPanelId);
        ASSERT_TRUE(xPanel.is());
        EXPECT_EQ(0, xPanel->getResourceId()->compareTo(xPanelId));
        EXPECT_FALSE(xPanel->isAnchorOnly());
        EXPECT_TRUE(pTaskPane->IsPanelVisible(c.nPanel));
        EXPECT_TRUE(pTaskPane->IsPanelExpanded(c.nPanel));

        // Released, the panel collapses but stays shown; the resource is disposed.
        rtl::Reference<DisposeWatch> xWatch(new DisposeWatch);
        orv::Reference<lang::XComponent>(xPanel, orv::QUERY_THROW)->addEventListener(xWatch.get());
        mxConfigurationController->requestResourceDeactivation(xPanelId);
        update();
        EXPECT_TRUE(pTaskPane->IsPanelVisible(c.nPanel));
        EXPECT_FALSE(pTaskPane->IsPanelExpanded(c.nPanel));
        EXPECT_TRUE(xWatch->mbTold);
    }

    const orv::Reference<dfw::XResourceFactoryManager> xFactories(mxConfigurationController,
                                                                  orv::QUERY_THROW);
    const orv::Reference<dfw::XResourceFactory> xFactory =
        xFactories->getResourceFactory(FH::LayoutsPanelUrl);
    ASSERT_TRUE(xFactory.is());
    // Names outside the six, ids of another kind and no id give nothing.
    for (const OUString& sURL : {OUString(FH::TaskPanelUrlPrefix + u"Navigator"),
                                 OUString(FH::TaskPanelUrlPrefix), FH::TaskPaneViewUrl})
        EXPECT_FALSE(xFactory->createResource(id(sURL, FH::TaskPaneViewUrl)).is());
    EXPECT_FALSE(xFactory->createResource({}).is());
    // A resource of another kind is only disposed.
    rtl::Reference<qd::framework::TaskPanelFactory> xBare(new qd::framework::TaskPanelFactory);
    xBare->initialize({orv::Any(sal_Int32(1))});
    EXPECT_FALSE(xBare->createResource(id(FH::LayoutsPanelUrl)).is());
    const rtl::Reference<DisposableResource> xOtherKind(
        new DisposableResource(id(FH::LayoutsPanelUrl, FH::TaskPaneViewUrl, FH::RightPaneUrl)));
    xFactory->releaseResource(xOtherKind.get());
    EXPECT_TRUE(xOtherKind->mbDisposed);

    // The right pane without the task pane view: panels are refused.
    mxConfigurationController->requestResourceDeactivation(id(FH::RightPaneUrl));
    update();
    ASSERT_FALSE(pHelper->GetViewShell(FH::RightPaneUrl));
    EXPECT_FALSE(xFactory
                     ->createResource(
                         id(FH::CustomAnimationsPanelUrl, FH::TaskPaneViewUrl, FH::RightPaneUrl))
                     .is());
}

TEST_F(BasicViewFactoryTest, TheTaskPanelCommandAsksForTheLayoutsPanel)
{
    const auto xLayouts = id(FH::LayoutsPanelUrl, FH::TaskPaneViewUrl, FH::RightPaneUrl);
    const auto run = [this](std::vector<const QfxPoolItem*> aArgs)
    {
        QfxRequest aReq(27430, QFX_CALLMODE_SYNCHRON, mpFrame->GetDispatcher()->GetPool());
        for (const QfxPoolItem* p : aArgs)
            aReq.AppendItem(*p);
        mpBase->Execute(aReq);
        update();
    };
    const QfxBoolItem aVisible(27230, true);
    const QfxUInt32Item aMasterPages(27249, 1);
    const QfxUInt32Item aLayout(27249, 2);
    // Without both arguments nothing is asked for.
    run({});
    run({&aMasterPages});
    EXPECT_FALSE(resource(xLayouts).is());
    // Any panel named: the layouts panel comes.
    run({&aVisible, &aMasterPages});
    EXPECT_TRUE(resource(xLayouts).is());
    mxConfigurationController->requestResourceDeactivation(xLayouts);
    update();
    // The outline view asks for no layouts.
    runSlot(27010);
    run({&aVisible, &aLayout});
    EXPECT_FALSE(resource(xLayouts).is());
}

TEST_F(BasicViewFactoryTest, TheHelperFollowsItsBaseAndItsController)
{
    const auto pHelper = FH::Instance(*mpBase);
    // The center view is found by its view id and by its pane.
    const auto xView = pHelper->GetView(id(FH::BrevantViewUrl, FH::CenterPaneUrl));
    ASSERT_TRUE(xView.is());
    EXPECT_EQ(xView.get(), pHelper->GetView(id(FH::CenterPaneUrl)).get());
    EXPECT_FALSE(pHelper->GetView({}).is());

    // RequestView asks for the pane and the view in it.
    const auto xId = pHelper->RequestView(FH::SlideSorterViewUrl, FH::LeftBrevantPaneUrl);
    ASSERT_TRUE(xId.is());
    EXPECT_EQ(name(id(FH::SlideSorterViewUrl, FH::LeftBrevantPaneUrl)), name(xId));
    pHelper->RequestSynchronousUpdate();
    Application::ProcessPending();
    EXPECT_TRUE(pHelper->GetViewShell(FH::LeftBrevantPaneUrl));

    // A disposed configuration controller disposes the helper on its next request.
    const std::shared_ptr<qd::framework::FrameworkHelper> pKept = pHelper;
    mpBase->GetDrawController()->dispose();
    EXPECT_FALSE(pKept->IsValid());
    EXPECT_FALSE(pKept->RequestView(FH::OutlineViewUrl, FH::CenterPaneUrl).is());
    EXPECT_FALSE(pKept->GetViewShell(FH::CenterPaneUrl));
    // The helper stays the base's while the base lives.
    EXPECT_EQ(pKept, FH::Instance(*mpBase));

    // A base without controller has an invalid helper from the start; one built where a dead
    // base was gets a helper of its own.
    std::optional<qd::ViewShellBase> oBase;
    oBase.emplace(mpFrame.get(), maDocShell.GetDoc());
    const auto pFirst = FH::Instance(*oBase);
    EXPECT_FALSE(pFirst->IsValid());
    EXPECT_FALSE(pFirst->RequestView(FH::OutlineViewUrl, FH::CenterPaneUrl).is());
    EXPECT_FALSE(pFirst->GetViewShell(FH::CenterPaneUrl));
    const void* pAddress = &*oBase;
    oBase.reset();
    oBase.emplace(mpFrame.get(), maDocShell.GetDoc());
    ASSERT_EQ(pAddress, &*oBase);
    EXPECT_NE(pFirst, FH::Instance(*oBase));
}

TEST_F(BasicViewFactoryTest, CallbacksRunOnceForTheirEvent)
{
    const auto pHelper = FH::Instance(*mpBase);
    std::vector<std::string> aLog;
    const auto logger = [&aLog](const char* sName)
    { return [&aLog, sName](bool b) { aLog.push_back(std::string(sName) + (b ? "+" : "-")); }; };

    // No requests pending: no event will come, the callback says so at once.
    pHelper->RunOnConfigurationEvent(FH::ConfigurationUpdateEndEvent, logger("idle"));
    EXPECT_EQ(std::vector<std::string>{"idle-"}, aLog);
    pHelper->WaitForUpdate(); // returns at once
    // An active resource: false at once.
    pHelper->RunOnResourceActivation(id(FH::BrevantViewUrl, FH::CenterPaneUrl), logger("active"));
    EXPECT_EQ("active-", aLog.back());

    // With requests pending: once, for the first matching event only.
    aLog.clear();
    pHelper->RequestView(FH::OutlineViewUrl, FH::CenterPaneUrl);
    pHelper->RunOnConfigurationEvent(FH::ConfigurationUpdateEndEvent, logger("end"));
    pHelper->RunOnResourceActivation(id(FH::OutlineViewUrl, FH::CenterPaneUrl), logger("outline"));
    pHelper->RunOnResourceActivation(id(FH::NotesViewUrl, FH::CenterPaneUrl), logger("notes"));
    pHelper->WaitForUpdate();
    EXPECT_EQ(ViewShell::ST_OUTLINE, mpBase->GetMainViewShell()->GetShellType());
    pHelper->RequestView(FH::BrevantViewUrl, FH::CenterPaneUrl);
    pHelper->WaitForUpdate();
    EXPECT_EQ((std::vector<std::string>{"outline+", "end+"}), aLog);

    // The controller going away tells the waiting callbacks that no event will come.
    pHelper->RequestView(FH::NotesViewUrl, FH::CenterPaneUrl);
    pHelper->RunOnResourceActivation(id(FH::HandoutViewUrl, FH::CenterPaneUrl), logger("gone"));
    mpBase->GetDrawController()->ReleaseViewShellBase();
    ASSERT_EQ(4u, aLog.size());
    std::sort(aLog.begin() + 2, aLog.end());
    EXPECT_EQ((std::vector<std::string>{"outline+", "end+", "gone-", "notes-"}), aLog);
}

TEST_F(BasicViewFactoryTest, WaitingForAnEventThatNeverComesEndsAfterSixtySeconds)
{
    const auto pHelper = FH::Instance(*mpBase);
    pHelper->RequestView(FH::OutlineViewUrl, FH::CenterPaneUrl);
    // The update runs during the wait, but no event of this type ever comes.
    const sal_uInt64 nStart = Application::GetVirtualTime();
    pHelper->WaitForEvent(u"NoSuchEvent");
    const sal_uInt64 nWaited = Application::GetVirtualTime() - nStart;
    EXPECT_GT(nWaited, 60000u);
    EXPECT_LT(nWaited, 60100u);
    EXPECT_EQ(ViewShell::ST_OUTLINE, mpBase->GetMainViewShell()->GetShellType());
    // The waiter's caller stays registered after it gave up; the controller's end tells it
    // then, long after the wait returned (TearDown).
}
} // namespace

namespace
{
// Notes, at each view activation, whether the module holds the tool bars locked.
class LockProbe : public cppo::WeakImplHelper<dfw::XConfigurationChangeListener>
{
public:
    explicit LockProbe(const rtl::Reference<qd::framework::ToolBarModule>& xModule)
        : mxModule(xModule)
    {
    }
    void notifyConfigurationChange(const dfw::ConfigurationChangeEvent& rEvent) override
    {
        maLog.push_back(shortName(rEvent.ResourceId->getResourceURL()) +
                        (mxModule->IsLocking() ? " locked" : " free"));
    }
    void disposing(const lang::EventObject&) override {}
    std::vector<std::string> maLog;

private:
    rtl::Reference<qd::framework::ToolBarModule> mxModule;
};

TEST_F(BasicViewFactoryTest, TheToolBarsStayLockedThroughEachUpdate)
{
    const orv::Reference<frame::XController> xController(mpBase->GetDrawController());
    rtl::Reference<qd::framework::ToolBarModule> xModule(
        new qd::framework::ToolBarModule(xController));
    rtl::Reference<LockProbe> xProbe(new LockProbe(xModule));
    orv::Reference<dfw::XConfigurationControllerBroadcaster>(mxConfigurationController,
                                                             orv::QUERY_THROW)
        ->addConfigurationChangeListener(xProbe.get(), FH::ResourceActivationEvent, orv::Any());

    // A new main view (and the task pane it brings), then a side view only.
    runSlot(27010);
    request(FH::SlideSorterViewUrl, FH::LeftDrawPaneUrl);
    ASSERT_GE(xProbe->maLog.size(), 3u);
    EXPECT_EQ("OutlineView locked", xProbe->maLog.front());
    for (const std::string& s : xProbe->maLog)
        EXPECT_NE(std::string::npos, s.find(" locked")) << s;
    EXPECT_FALSE(xModule->IsLocking());

    // Without a controller manager the module registers nothing and stays inert.
    rtl::Reference<qd::framework::ToolBarModule> xInert(new qd::framework::ToolBarModule({}));
    EXPECT_FALSE(xInert->IsLocking());
    xInert->dispose();
    // The controller's end disposes the module.
    rtl::Reference<DisposeWatch> xWatch(new DisposeWatch);
    xModule->addEventListener(xWatch.get());
    mpBase->GetDrawController()->ReleaseViewShellBase();
    EXPECT_TRUE(xWatch->mbTold);
}

TEST(ModuleInitializers, EachKindOfWindowStartsItsFirstViewWithItsModules)
{
    useModuleResources();
    struct Case
    {
        const char* sKind;
        ViewShell::ShellType eMain;
        bool bTabBar;
    };
    for (const Case& c : {Case{"drawing", ViewShell::ST_DRAW, false},
                          Case{"presentation", ViewShell::ST_IMPRESS, true},
                          Case{"outline", ViewShell::ST_OUTLINE, true}})
    {
        SCOPED_TRACE(c.sKind);
        qd::DrawDocShell aDocShell;
        aDocShell.GetDoc()->CreateFirstPages();
        auto pFrame = makeShownFrame(aDocShell, Size(640, 480));
        qd::LeftPaneBrevantChildWindow::RegisterChildWindow(true, nullptr);
        qd::LeftPaneDrawChildWindow::RegisterChildWindow(true, nullptr);
        qd::RightPaneChildWindow::RegisterChildWindow(true, nullptr);
        rtl::Reference<FactoryModules> xModules;
        rtl::Reference<Services> xServices(
            new Services(true,
                         [&xModules](Services& rContext)
                         {
                             xModules = new FactoryModules(&rContext);
                             return orv::Reference<orv::XInterface>(
                                 static_cast<cppo::OWeakObject*>(xModules.get()));
                         }));
        office::setProcessComponentContext(xServices.get());
        {
            std::unique_ptr<qd::ViewShellBase> pBase;
            OUString sFirstView;
            if (std::string_view(c.sKind) == "drawing")
            {
                pBase =
                    std::make_unique<qd::GraphicViewShellBase>(pFrame.get(), aDocShell.GetDoc());
                sFirstView = qd::GraphicViewShellBase::GetFirstViewURL();
            }
            else if (std::string_view(c.sKind) == "outline")
            {
                pBase =
                    std::make_unique<qd::OutlineViewShellBase>(pFrame.get(), aDocShell.GetDoc());
                sFirstView = qd::OutlineViewShellBase::GetFirstViewURL();
            }
            else
                pBase =
                    std::make_unique<qd::BrevantViewShellBase>(pFrame.get(), aDocShell.GetDoc());
            pBase->Activate(false);
            pBase->ResizeWithoutZoom(Point(0, 0), Size(640, 480));
            pBase->CompleteInitialization(sFirstView);
            const auto xCC = pBase->GetDrawController()->getConfigurationController();
            // The outline's pane commands run queued and request again; a side view whose
            // pane window comes with the rebuilt stack is made on the updater's retry.
            for (int i = 0; i < 4; ++i)
            {
                static_cast<qd::framework::ConfigurationController*>(xCC.get())
                    ->ProcessAllRequests();
                Application::ProcessPending();
                Application::AdvanceTime(1500);
            }
            const auto pMain = pBase->GetMainViewShell();
            ASSERT_TRUE(pMain);
            EXPECT_EQ(c.eMain, pMain->GetShellType());
            EXPECT_EQ(pMain.get(), pBase->GetViewShellManager()->GetTopShell());
            // Presentations show the task pane (the outline once, by its RightPane command).
            EXPECT_EQ(c.bTabBar, xCC->getResource(id(FH::TaskPaneViewUrl, FH::RightPaneUrl)).is());
            EXPECT_EQ(c.bTabBar, xCC->getResource(id(FH::ViewTabBarUrl, FH::CenterPaneUrl)).is());
        }
        office::setProcessComponentContext({});
        pFrame.reset();
        QfxChildWindow::ImplResetFactoriesForTest();
        ::Window::ImplResetForTest();
        Application::ImplResetForTest();
    }
}
} // namespace

namespace
{
TEST_F(BasicViewFactoryTest, RestoreEditingViewBringsBackTheViewOfTheViewData)
{
    qd::FrameView* pFrameView = mpBase->GetMainViewShell()->GetFrameView();
    ASSERT_NE(nullptr, pFrameView);
    pFrameView->SetViewShellTypeOnLoad(ViewShell::ST_OUTLINE);
    pFrameView->SetPageKindOnLoad(PK_NOTES);
    pFrameView->SetEditModeOnLoad(qd::EM_MASTERPAGE);
    QfxRequest aReq(6663, QFX_CALLMODE_SYNCHRON, mpFrame->GetDispatcher()->GetPool());
    mpBase->Execute(aReq);
    EXPECT_EQ(PK_NOTES, pFrameView->GetPageKind());
    EXPECT_EQ(qd::EM_MASTERPAGE, pFrameView->GetEditModeOfPageKind(PK_NOTES));
    update();
    ASSERT_TRUE(mpBase->GetMainViewShell());
    EXPECT_EQ(ViewShell::ST_OUTLINE, mpBase->GetMainViewShell()->GetShellType());

    // A shell type the view data cannot name requests nothing.
    const std::shared_ptr<ViewShell> pOutline = mpBase->GetMainViewShell();
    pOutline->GetFrameView()->SetViewShellTypeOnLoad(ViewShell::ST_NONE);
    runSlot(6663);
    EXPECT_EQ(pOutline, mpBase->GetMainViewShell());
}

// Serves the slide show command and writes down that it came.
class PresentationShell : public QfxShell
{
public:
    static void ExecStub(QfxShell* p, QfxRequest& rReq)
    {
        static_cast<PresentationShell*>(p)->mnCalls++;
        rReq.Done();
    }
    static void StateStub(QfxShell*, QfxItemSet&) {}
    static QfxInterface* GetStaticInterface()
    {
        static QfxItemTypeInfo aVoidType{nullptr, 0, nullptr};
        static QfxSlot s_aSlot{10157,
                               0,
                               10157,
                               0,
                               0xFFFF,
                               0,
                               &ExecStub,
                               &StateStub,
                               &aVoidType,
                               "Presentation",
                               "Presentation",
                               nullptr,
                               nullptr,
                               nullptr,
                               0,
                               0,
                               "Presentation"};
        s_aSlot.pNextSlot = &s_aSlot;
        static QfxInterface aIF("PresentationShell", 0u, 401, nullptr, &s_aSlot, 1);
        return &aIF;
    }
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }
    int mnCalls = 0;
};

TEST_F(BasicViewFactoryTest, ADocumentThatAsksForItStartsItsShowWhenOpened)
{
    PresentationShell aShow;
    QfxDispatcher& rDispatcher = *mpFrame->GetDispatcher();
    rDispatcher.Push(aShow);
    rDispatcher.Flush();
    QdDrawDocument& rDoc = *maDocShell.GetDoc();

    // Not asked for, or another event: nothing starts.
    maDocShell.Broadcast(QfxEventHint(QFX_EVENT_OPENDOC, &maDocShell));
    rDoc.SetShowOnOpen(true);
    maDocShell.Broadcast(QfxEventHint(QFX_EVENT_OPENDOC + 1, &maDocShell));
    rDispatcher.ExecutePending();
    EXPECT_EQ(0, aShow.mnCalls);
    EXPECT_TRUE(rDoc.IsShowOnOpen());

    // Asked for: the show command goes out once, after the event, and the wish is used up.
    maDocShell.Broadcast(QfxEventHint(QFX_EVENT_OPENDOC, &maDocShell));
    EXPECT_FALSE(rDoc.IsShowOnOpen());
    EXPECT_EQ(0, aShow.mnCalls);
    rDispatcher.ExecutePending();
    EXPECT_EQ(1, aShow.mnCalls);
    maDocShell.Broadcast(QfxEventHint(QFX_EVENT_OPENDOC, &maDocShell));
    rDispatcher.ExecutePending();
    EXPECT_EQ(1, aShow.mnCalls);
    rDispatcher.Pop(aShow);
    rDispatcher.Flush();
}
// The view tab bar over the center pane: it sits in the frame's window above the view window,
// its tabs name the views in order, its current tab follows the center's view, and a tab the
// person chooses replaces that view.
TEST_F(BasicViewFactoryTest, TheViewTabBarSitsOverTheCenterAndSwitchesItsView)
{
    qd::ViewTabBar* pBar = mpBase->GetViewTabBar();
    ASSERT_NE(nullptr, pBar);
    const std::shared_ptr<::TabControl> pControl = pBar->GetTabControl();
    ASSERT_TRUE(pControl);
    EXPECT_EQ(&mpFrame->GetWindow(), pControl->GetParent());
    EXPECT_TRUE(pControl->IsVisible());
    const OUString* const aViews[] = {&FH::BrevantViewUrl, &FH::OutlineViewUrl, &FH::NotesViewUrl,
                                      &FH::HandoutViewUrl, &FH::SlideSorterViewUrl};
    const orv::Sequence<dfw::TabBarButton> aButtons = pBar->getTabBarButtons();
    ASSERT_EQ(5, aButtons.getLength());
    for (sal_Int32 i = 0; i < 5; ++i)
        EXPECT_EQ(*aViews[i], aButtons[i].ResourceId->getResourceURL());
    EXPECT_EQ(1, pControl->GetCurPageId());

    mpBase->ResizeWithoutZoom(Point(10, 20), Size(400, 300));
    const long nHeight = pControl->GetSizePixel().Height();
    EXPECT_GT(nHeight, 10);
    EXPECT_EQ(Point(10, 20), pControl->GetPosPixel());
    EXPECT_EQ(400, pControl->GetSizePixel().Width());
    EXPECT_EQ(Point(10, 20 + nHeight), mpBase->GetViewWindow()->GetPosPixel());
    EXPECT_EQ(Size(400, 300 - nHeight), mpBase->GetViewWindow()->GetSizePixel());
    // Too low for the tabs: the view window keeps no negative height.
    mpBase->ResizeWithoutZoom(Point(0, 0), Size(50, 5));
    EXPECT_EQ(Size(50, 0), mpBase->GetViewWindow()->GetSizePixel());

    runSlot(27010); // OutlineMode
    EXPECT_EQ(2, pControl->GetCurPageId());
    // The person chooses the slide sorter's tab.
    EXPECT_TRUE(pControl->SelectTabPage(5));
    update();
    ASSERT_TRUE(mpBase->GetMainViewShell());
    EXPECT_EQ(ViewShell::ST_SLIDE_SORTER, mpBase->GetMainViewShell()->GetShellType());
    EXPECT_EQ(5, pControl->GetCurPageId());
    EXPECT_EQ(pBar, mpBase->GetViewTabBar());
}
} // namespace
