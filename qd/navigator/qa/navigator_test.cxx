// The navigator of a presentation in a shown frame: its tree lists the slides with their named
// shapes (groups with their members), Return jumps to a slide, the tool box steps through the
// slides, the tree follows the current slide and the document's changes, and a shape moves in
// its slide's navigation order.
#include "frameworktesting.hxx"
#include "viewframetest.hxx"

#include <guikit/msgbox.hxx>
#include <runcommand.hxx>
#include <tempdir.hxx>

#include <docmodel/cusshow.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>
#include <drawviewsh/drawviewshell.hxx>
#include <modulebase/modulechildwindows.hxx>
#include <navigator/navigatorchildwindow.hxx>
#include <navigator/navigatordrag.hxx>
#include <view/view.hxx>
#include <viewshell/window.hxx>
#include <navigator/navigatortree.hxx>
#include <navigator/navigatorwin.hxx>
#include <viewshell/viewshellbase.hxx>

#include <appframe/dispatch.hxx>
#include <storagekit/exchange.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/dragdrop.hxx>
#include <guikit/event.hxx>
#include <guikit/menu.hxx>
#include <guikit/svapp.hxx>
#include <shapekit/svdogrp.hxx>
#include <shapekit/svdotext.hxx>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace
{
using qdtest::str;
using rtl::OUString;
namespace orv = com::tav::quor::orv;

QdrObject* addRect(QdrObjList& rList, const char16_t* pName)
{
    auto* pRect = new QdrRectObj(Rectangle(Point(1000, 1000), Size(2000, 1000)));
    if (pName)
        pRect->SetName(OUString(pName));
    rList.InsertObject(pRect);
    return pRect;
}

/** The tree's entries in order, one line each, indented by their depth. */
std::string dump(const qd::QdPageObjsTLB& rTree)
{
    std::string s;
    for (QvLBoxEntry* p = rTree.First(); p; p = rTree.Next(p))
    {
        for (const QvLBoxEntry* pUp = p->GetParent(); pUp; pUp = pUp->GetParent())
            s += " ";
        s += str(p->GetText()) + (rTree.IsSelected(p) ? "*" : "") + "\n";
    }
    return s;
}

class NavigatorTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { qdtest::useModuleResources(); }
    void SetUp() override
    {
        mpDocShell = std::make_unique<qd::DrawDocShell>(1, false, DOCUMENT_TYPE_IMPRESS);
        mpDocShell->InitNew();
        doc().CreateFirstPages();
        doc().StopWorkStartupDelay();
        doc().InsertNewSlide(0);
        doc().InsertNewSlide(1);
        // Slides without a title are listed as "Page n".
        for (sal_uInt16 i = 0; i < 3; ++i)
            slide(i).Clear();
        // The first slide: a named box, an unnamed one and a named group of two named members
        // and an unnamed one.
        addRect(slide(0), u"Box");
        addRect(slide(0), nullptr);
        auto* pGroup = new QdrObjGroup;
        pGroup->SetName(OUString(u"Pair"));
        addRect(*pGroup->GetSubList(), u"Left");
        addRect(*pGroup->GetSubList(), u"Right");
        addRect(*pGroup->GetSubList(), nullptr);
        slide(0).InsertObject(pGroup);
        addRect(slide(2), u"Logo");

        qd::NavigatorChildWindow::RegisterChildWindow(false, nullptr);
        mpFrame = qdtest::makeShownFrame(*mpDocShell, Size(800, 500));
        ::Window* pPane = new ::Window(&mpFrame->GetWindow());
        pPane->SetPosSizePixel(Point(0, 0), Size(500, 400));
        mpBase = std::make_unique<qd::ViewShellBase>(mpFrame.get(), &doc());
        // As the framework makes it: in its pane, with a frame view of its own.
        mpShell = std::make_unique<qd::DrawViewShell>(mpFrame.get(), *mpBase, pPane, PK_STANDARD,
                                                      nullptr);
        mpShell->Resize();
        mpShell->SetIsMainViewShell(true);
        mpDispatcher = mpFrame->GetDispatcher();
        mpDispatcher->Push(*mpShell);
        mpDispatcher->Flush();
        QfxObjectShell::SetCurrent(mpDocShell.get());
    }
    void TearDown() override
    {
        mpDispatcher->Pop(*mpShell);
        mpDispatcher->Flush();
        mpFrame->SetChildWindow(qd::NavigatorChildWindow::ID, false);
        mpShell.reset();
        mpBase.reset();
        mpFrame.reset();
        mpDocShell.reset();
        QfxChildWindow::ImplResetFactoriesForTest();
        ::Window::ImplResetForTest();
        Application::ImplResetForTest();
    }
    QdDrawDocument& doc() { return *mpDocShell->GetDoc(); }
    QdPage& slide(sal_uInt16 n) { return *doc().GetQdPage(n, PK_STANDARD); }
    void settle() { qdtest::settleLoop(*mpDispatcher); }
    /** Opens the navigator by its command, as the menu and the key do. */
    qd::QdNavigatorWin& openNavigator()
    {
        // The frame's view area, which the framework gives it, holds the docked windows.
        mpFrame->ArrangeChildWindows(Rectangle(Point(0, 0), Size(800, 500)));
        EXPECT_EQ(qdtest::runCommand(*mpDispatcher, u".orv:Navigator"), QfxDispatchError::None);
        settle();
        qd::QdNavigatorWin* pNavigator = qd::GetNavigatorWin(*mpFrame);
        EXPECT_NE(pNavigator, nullptr) << "the command made no navigator";
        return *pNavigator;
    }
    sal_uInt16 currentSlide() const
    {
        return sal_uInt16((mpShell->GetCurrentPage()->GetPageNum() - 1) / 2);
    }
    void clickItem(qd::QdNavigatorWin& rNav, sal_uInt16 nItem)
    {
        ToolBox& rBox = rNav.GetToolBox();
        const Point aCentre = rBox.GetItemRect(nItem).Center();
        rBox.MouseButtonDown(MouseEvent(aCentre, 1, 0, MOUSE_LEFT, 0));
        rBox.MouseButtonUp(MouseEvent(aCentre, 1, 0, MOUSE_LEFT, 0));
        settle();
    }

    std::unique_ptr<qd::DrawDocShell> mpDocShell;
    std::unique_ptr<QfxViewFrame> mpFrame;
    std::unique_ptr<qd::ViewShellBase> mpBase;
    std::unique_ptr<qd::DrawViewShell> mpShell;
    QfxDispatcher* mpDispatcher = nullptr;
};

TEST_F(NavigatorTest, ListsSlidesWithNamedShapesAndTheUnnamedOnlyWhenAsked)
{
    struct Case
    {
        bool bShowAllShapes;
        bool bAllPages;
        const char* pExpected;
    } const aCases[] = {
        {false, false, "Page 1\n Box\n Pair\n  Left\n  Right\nPage 2\nPage 3\n Logo\n"},
        {true, false,
         "Page 1\n Box\n Shape 2\n Pair\n  Left\n  Right\n  Shape 3\nPage 2\nPage 3\n Logo\n"},
    };
    qd::QdPageObjsTLB aTree(&mpFrame->GetWindow());
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pExpected);
        aTree.SetShowAllShapes(c.bShowAllShapes, false);
        aTree.Fill(&doc(), c.bAllPages, OUString());
        EXPECT_EQ(dump(aTree), c.pExpected);
        EXPECT_TRUE(aTree.IsEqualToDoc(&doc()));
    }
    // With all pages the notes pages come with the slides, then the masters; never the handout.
    aTree.SetShowAllShapes(false, false);
    aTree.Fill(&doc(), true, OUString());
    sal_uInt32 nTops = 0;
    while (aTree.GetEntry(nullptr, nTops))
        ++nTops;
    // Three slides, their three notes pages, and every master.
    EXPECT_EQ(nTops, 3u + 3u + doc().GetMasterPageCount()) << dump(aTree);
}

TEST_F(NavigatorTest, ComparesWithTheDocumentAndSelectsByName)
{
    qd::QdPageObjsTLB aTree(&mpFrame->GetWindow());
    aTree.Fill(&doc(), false, OUString());
    ASSERT_TRUE(aTree.IsEqualToDoc(&doc()));
    slide(0).GetObj(0)->SetName(OUString(u"Crate"));
    EXPECT_FALSE(aTree.IsEqualToDoc(&doc()));
    aTree.Fill(&doc(), false, OUString());
    addRect(slide(1), u"New");
    EXPECT_FALSE(aTree.IsEqualToDoc(&doc()));

    EXPECT_FALSE(aTree.SelectEntry(OUString()));
    EXPECT_FALSE(aTree.SelectEntry(OUString(u"Nowhere")));
    ASSERT_TRUE(aTree.SelectEntry(OUString(u"Right")));
    EXPECT_EQ(str(aTree.GetSelectEntry()), "Right");
    EXPECT_TRUE(aTree.HasSelectedChilds(OUString(u"Pair")));
    EXPECT_EQ(aTree.GetSelectEntryList(2).size(), 1u);
    EXPECT_TRUE(aTree.GetSelectEntryList(0).empty());
}

TEST_F(NavigatorTest, HiddenAndOutOfShowSlidesAreExcluded)
{
    qd::QdPageObjsTLB aTree(&mpFrame->GetWindow());
    aTree.Fill(&doc(), false, OUString());
    for (sal_uInt16 i = 0; i < 3; ++i)
        EXPECT_TRUE(aTree.PageBelongsToCurrentShow(&slide(i))) << "no custom show in use";
    auto* pShow = new QdCustomShow(&doc());
    pShow->Insert(&slide(0));
    pShow->Insert(&slide(2));
    doc().GetCustomShowList(true)->Insert(pShow);
    doc().GetCustomShowList()->Seek(0);
    doc().getPresentationSettings().mbCustomShow = true;
    EXPECT_TRUE(aTree.PageBelongsToCurrentShow(&slide(0)));
    EXPECT_FALSE(aTree.PageBelongsToCurrentShow(&slide(1)));
    EXPECT_TRUE(aTree.PageBelongsToCurrentShow(&slide(2)));
}

TEST_F(NavigatorTest, ReturnTogglesAnEntryWithChildrenAndActsAsADoubleClick)
{
    qd::QdPageObjsTLB aTree(&mpFrame->GetWindow());
    aTree.Fill(&doc(), false, OUString());
    struct Counter
    {
        int n = 0;
        static long Hit(void* p, void*) { return ++static_cast<Counter*>(p)->n; }
    } aCounter;
    aTree.SetDoubleClickHdl(Link(&aCounter, &Counter::Hit));
    QvLBoxEntry* pOpening = aTree.GetEntry(nullptr, 0);
    aTree.Select(pOpening);
    const KeyEvent aReturn(0, KeyCode(KEY_RETURN));
    aTree.KeyInput(aReturn);
    EXPECT_TRUE(aTree.IsExpanded(pOpening));
    EXPECT_EQ(aCounter.n, 1);
    aTree.KeyInput(aReturn);
    EXPECT_FALSE(aTree.IsExpanded(pOpening));
    EXPECT_EQ(aCounter.n, 2);
}

TEST_F(NavigatorTest, AShapeMovesInItsSlidesNavigationOrderOnly)
{
    qd::QdPageObjsTLB aTree(&mpFrame->GetWindow());
    aTree.Fill(&doc(), false, OUString());
    auto entry = [&aTree](const char16_t* pName)
    {
        aTree.SelectEntry(OUString(pName));
        return aTree.GetCurEntry();
    };
    struct Case
    {
        const char16_t* pShape;
        const char16_t* pTarget;
        bool bMoved;
        const char* pOrder; // the first slide's shapes in navigation order
    } const aCases[] = {
        {u"Box", u"Pair", true, "- Pair Box "},     // behind the target
        {u"Box", u"Page 1", true, "Box - Pair "},   // onto its page: to the front
        {u"Box", u"Left", true, "- Pair Box "},     // a member stands for its group
        {u"Box", u"Logo", false, "- Pair Box "},    // another slide is no target
        {u"Page 1", u"Pair", false, "- Pair Box "}, // a page is not moved
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(str(OUString(c.pShape)) + " onto " + str(OUString(c.pTarget)));
        QvLBoxEntry* pShape = entry(c.pShape);
        QvLBoxEntry* pTarget = entry(c.pTarget);
        EXPECT_EQ(aTree.NotifyMoving(pTarget, pShape), c.bMoved);
        std::string aOrder;
        for (QdrObject* p : qd::NavigationOrder(slide(0)))
            aOrder += (p->GetName().isEmpty() ? std::string("-") : str(p->GetName())) + " ";
        EXPECT_EQ(aOrder, c.pOrder);
        EXPECT_TRUE(aTree.IsEqualToDoc()) << "the tree follows the new order";
        aTree.Fill(&doc(), false, OUString());
    }
    // The same by the mouse: the box's entry dragged onto its slide's.
    aTree.Fill(&doc(), false, OUString());
    const auto centre = [&aTree](const char16_t* pName)
    {
        aTree.SelectEntry(OUString(pName));
        const Point aTop = aTree.GetEntryPosition(aTree.GetCurEntry());
        return Point(aTop.X() + 20, aTop.Y() + aTree.GetEntryHeight() / 2);
    };
    const Point aFrom = centre(u"Box"), aTo = centre(u"Page 1");
    aTree.MouseButtonDown(MouseEvent(aFrom, 1, 0, MOUSE_LEFT, 0));
    aTree.MouseMove(MouseEvent(aTo, 0, 0, MOUSE_LEFT, 0));
    EXPECT_TRUE(qd::QdPageObjsTLB::IsInDrag());
    aTree.MouseButtonUp(MouseEvent(aTo, 1, 0, MOUSE_LEFT, 0));
    EXPECT_FALSE(qd::QdPageObjsTLB::IsInDrag());
    std::string aDragged;
    for (QdrObject* p : qd::NavigationOrder(slide(0)))
        aDragged += (p->GetName().isEmpty() ? std::string("-") : str(p->GetName())) + " ";
    EXPECT_EQ(aDragged, "Box - Pair ");

    // A tree older than the document does not move a shape that has gone.
    QvLBoxEntry* pBox = entry(u"Box");
    QvLBoxEntry* pPair = entry(u"Pair");
    for (sal_uInt32 i = 0; i < slide(0).GetObjCount(); ++i)
        if (slide(0).GetObj(i)->GetName() == u"Box")
            delete slide(0).RemoveObject(i);
    EXPECT_FALSE(aTree.NotifyMoving(pPair, pBox));
    // Nor a shape of a slide that has gone.
    aTree.Fill(&doc(), false, OUString());
    QvLBoxEntry* pLogo = entry(u"Logo");
    QvLBoxEntry* pClosing = entry(u"Page 3");
    const sal_uInt16 nSlide = slide(2).GetPageNum();
    delete doc().RemovePage(sal_uInt16(nSlide + 1)); // its notes page
    delete doc().RemovePage(nSlide);
    EXPECT_FALSE(aTree.NotifyMoving(pClosing, pLogo));
}

TEST_F(NavigatorTest, TheCommandOpensTheNavigatorListingTheDocument)
{
    qd::QdNavigatorWin& rNav = openNavigator();
    EXPECT_TRUE(mpFrame->HasChildWindow(qd::NavigatorChildWindow::ID));
    EXPECT_EQ(dump(rNav.GetTree()),
              "Page 1*\n Box\n Pair\n  Left\n  Right\nPage 2\nPage 3\n Logo\n");
    ASSERT_EQ(rNav.GetDocumentList().GetEntryCount(), 1);
    ASSERT_NE(rNav.GetDocumentEntry(), nullptr);
    EXPECT_TRUE(rNav.GetDocumentEntry()->bActive);
    EXPECT_FALSE(rNav.GetDocumentEntry()->bHasName) << "a new document has no file";
    // On the first slide there is no way back.
    EXPECT_FALSE(rNav.GetToolBox().IsItemEnabled(qd::TBI_FIRST));
    EXPECT_FALSE(rNav.GetToolBox().IsItemEnabled(qd::TBI_PREVIOUS));
    EXPECT_TRUE(rNav.GetToolBox().IsItemEnabled(qd::TBI_NEXT));
    // Its frame shows it at the right edge, beside the view.
    const ::Window* pDock = mpFrame->GetChildWindow(qd::NavigatorChildWindow::ID)->GetWindow();
    EXPECT_GT(pDock->GetSizePixel().Width(), 100);
    EXPECT_EQ(pDock->GetPosPixel().X() + pDock->GetSizePixel().Width(), 800);

    qdtest::runCommand(*mpDispatcher, u".orv:Navigator");
    settle();
    EXPECT_FALSE(mpFrame->HasChildWindow(qd::NavigatorChildWindow::ID));
}

TEST_F(NavigatorTest, AShapesEntryDroppedOnTheViewPutsACopyThere)
{
    qd::NavigatorTransferable::RegisterDrop();
    qd::Window* pWin = mpShell->GetActiveWindow();
    ASSERT_NE(pWin, nullptr);
    const Size aSize = pWin->GetOutputSizePixel();
    const Point aAt(aSize.Width() / 2, aSize.Height() / 2);
    const sal_uInt32 nBefore = slide(0).GetObjCount();
    rtl::Reference<qd::NavigatorTransferable> xDrag =
        new qd::NavigatorTransferable(*mpDocShell, u"Logo", false, qd::NAVIGATOR_DRAGTYPE_EMBEDDED);
    EXPECT_TRUE(xDrag->GetBookmark().maURL.endsWith(u"#Logo")) << xDrag->GetBookmark().maURL;
    EXPECT_EQ(xDrag->GetBookmark().maDescription, u"Logo");
    xDrag->StartDrag(pWin, DND_ACTION_COPYMOVE);
    EXPECT_EQ(TransferableHelper::DropRunningDrag(pWin, aAt, DND_ACTION_COPY), DND_ACTION_COPY);
    ASSERT_EQ(slide(0).GetObjCount(), nBefore + 1) << "the shown slide got no copy";
    EXPECT_EQ(slide(2).GetObjCount(), 1u) << "the shape stays where it was";
    // the copy stands around the drop point
    const Point aLogic = pWin->PixelToLogic(aAt);
    EXPECT_TRUE(slide(0).GetObj(nBefore)->GetSnapRect().IsInside(aLogic));
    // An entry that may only move within the tree is offered to the view as a copy.
    AcceptDropEvent aOver;
    aOver.mnAction = DND_ACTION_MOVE;
    aOver.maPosPixel = Point(2, 2);
    aOver.maFormats = TransferableDataHelper(xDrag.get()).GetFormats();
    EXPECT_EQ(mpShell->GetView()->AcceptDrop(aOver, *pWin, pWin, 0xFFFF, 255), DND_ACTION_COPY);
    aOver.maFormats = {QOT_FORMATSTR_ID_NETSCAPE_BOOKMARK};
    EXPECT_EQ(mpShell->GetView()->AcceptDrop(aOver, *pWin, pWin, 0xFFFF, 255), DND_ACTION_MOVE);

    // Another program's bookmark is not taken for the navigator's (beside the shapes, where
    // it would become a shape's click action).
    struct Plain : TransferableHelper
    {
        void AddSupportedFormats() override { AddFormat(QOT_FORMATSTR_ID_NETSCAPE_BOOKMARK); }
        bool GetData(sal_uInt32) override { return SetINetBookmark({u"file:///x#Logo", u"x"}); }
    };
    rtl::Reference<Plain> xPlain = new Plain;
    xPlain->StartDrag(pWin, DND_ACTION_COPYMOVE);
    EXPECT_EQ(TransferableHelper::DropRunningDrag(pWin, Point(2, 2), DND_ACTION_COPY),
              DND_ACTION_NONE);
    EXPECT_EQ(slide(0).GetObjCount(), nBefore + 1);
}

TEST_F(NavigatorTest, ItsTitlesCloseButtonSwitchesItOff)
{
    openNavigator();
    auto* pDock = dynamic_cast<qd::NavigatorDockingWindow*>(
        mpFrame->GetChildWindow(qd::NavigatorChildWindow::ID)->GetWindow());
    ASSERT_NE(pDock, nullptr);
    EXPECT_EQ(str(pDock->GetTitle()), "Navigator");
    const std::shared_ptr<ToolBox> pBox = pDock->GetTitleToolBox();
    const Point aClose = pBox->GetItemRect(qd::PaneDockingWindow::CLOSE_ITEM).Center();
    pBox->MouseButtonDown(MouseEvent(aClose, 1, 0, MOUSE_LEFT, 0));
    pBox->MouseButtonUp(MouseEvent(aClose, 1, 0, MOUSE_LEFT, 0));
    settle();
    EXPECT_FALSE(mpFrame->HasChildWindow(qd::NavigatorChildWindow::ID));
}

TEST_F(NavigatorTest, ReturnJumpsToTheSlideAndTheTreeFollowsTheCurrentSlide)
{
    qd::QdNavigatorWin& rNav = openNavigator();
    qd::QdPageObjsTLB& rTree = rNav.GetTree();
    ASSERT_TRUE(rTree.SelectEntry(OUString(u"Page 3")));
    rTree.KeyInput(KeyEvent(0, KeyCode(KEY_RETURN)));
    settle();
    EXPECT_EQ(currentSlide(), 2);
    // A shape's name jumps to its slide and selects it.
    ASSERT_TRUE(rTree.SelectEntry(OUString(u"Box")));
    rTree.KeyInput(KeyEvent(0, KeyCode(KEY_RETURN)));
    settle();
    EXPECT_EQ(currentSlide(), 0);

    mpShell->SwitchPage(1);
    settle();
    EXPECT_EQ(str(rTree.GetSelectEntry()), "Page 2");
    for (const sal_uInt16 nItem : {qd::TBI_FIRST, qd::TBI_PREVIOUS, qd::TBI_NEXT, qd::TBI_LAST})
        EXPECT_TRUE(rNav.GetToolBox().IsItemEnabled(nItem)) << "between first and last: " << nItem;
}

TEST_F(NavigatorTest, AJumpToAShapeThatWasDeletedChangesNothing)
{
    qd::QdNavigatorWin& rNav = openNavigator();
    qd::QdPageObjsTLB& rTree = rNav.GetTree();
    mpShell->SwitchPage(1);
    settle();
    // The shape goes; before the tree is refilled its entry is chosen.
    delete slide(2).RemoveObject(0);
    ASSERT_TRUE(rTree.SelectEntry(OUString(u"Logo")));
    rTree.KeyInput(KeyEvent(0, KeyCode(KEY_RETURN)));
    EXPECT_EQ(currentSlide(), 1);
    settle();
    EXPECT_EQ(currentSlide(), 1);
    EXPECT_EQ(dump(rTree).find("Logo"), std::string::npos) << "the tree follows the deletion";
}

TEST_F(NavigatorTest, AnotherOpenDocumentIsListedAndShownWithoutTakingTheStateUpdates)
{
    qd::DrawDocShell aOther(1, false, DOCUMENT_TYPE_IMPRESS);
    aOther.InitNew();
    aOther.GetDoc()->CreateFirstPages();
    aOther.GetDoc()->StopWorkStartupDelay();
    aOther.GetDoc()->GetQdPage(0, PK_STANDARD)->Clear();
    addRect(*aOther.GetDoc()->GetQdPage(0, PK_STANDARD), u"Elsewhere");
    std::unique_ptr<QfxViewFrame> pOtherFrame = qdtest::makeShownFrame(aOther, Size(300, 200));
    qd::QdNavigatorWin& rNav = openNavigator();
    ListBox& rList = rNav.GetDocumentList();
    ASSERT_EQ(rList.GetEntryCount(), 2);
    ASSERT_TRUE(rNav.GetDocumentEntry()->bActive);
    const sal_uInt16 nOther = rList.GetSelectEntryPos() == 0 ? 1 : 0;

    rList.SelectEntryPos(nOther);
    rList.Select();
    EXPECT_EQ(dump(rNav.GetTree()), "Page 1\n Elsewhere\n");
    EXPECT_FALSE(rNav.GetDocumentEntry()->bActive);
    EXPECT_EQ(rNav.GetDragMode(), qd::NAVIGATOR_DRAGTYPE_EMBEDDED);
    // The frame's page switch says nothing about the other document: its tree stays.
    mpShell->SwitchPage(2);
    settle();
    EXPECT_EQ(dump(rNav.GetTree()), "Page 1\n Elsewhere\n");
    EXPECT_TRUE(rNav.GetToolBox().IsItemEnabled(qd::TBI_NEXT))
        << "the page buttons keep the state of the document they were set for";
    // The frame's document changing leaves the other document's tree; the other one changing
    // refills it.
    addRect(slide(0), u"Here");
    settle();
    EXPECT_EQ(dump(rNav.GetTree()), "Page 1\n Elsewhere\n");
    addRect(*aOther.GetDoc()->GetQdPage(0, PK_STANDARD), u"There");
    settle();
    EXPECT_EQ(dump(rNav.GetTree()), "Page 1\n Elsewhere\n There\n");
    // A jump from the other document's tree does nothing here.
    ASSERT_TRUE(rNav.GetTree().SelectEntry(OUString(u"Page 1")));
    rNav.GetTree().KeyInput(KeyEvent(0, KeyCode(KEY_RETURN)));
    settle();
    EXPECT_EQ(currentSlide(), 2);
    mpFrame->SetChildWindow(qd::NavigatorChildWindow::ID, false);
    pOtherFrame.reset();
}

TEST_F(NavigatorTest, TheToolBoxStepsThroughTheSlidesAndItsButtonsFollow)
{
    qd::QdNavigatorWin& rNav = openNavigator();
    ToolBox& rBox = rNav.GetToolBox();
    struct Case
    {
        sal_uInt16 nItem;
        sal_uInt16 nSlide;
    } const aCases[] = {{qd::TBI_NEXT, 1},
                        {qd::TBI_NEXT, 2},
                        {qd::TBI_PREVIOUS, 1},
                        {qd::TBI_LAST, 2},
                        {qd::TBI_FIRST, 0}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.nItem);
        clickItem(rNav, c.nItem);
        EXPECT_EQ(currentSlide(), c.nSlide);
        EXPECT_EQ(rBox.IsItemEnabled(qd::TBI_FIRST), c.nSlide != 0);
        EXPECT_EQ(rBox.IsItemEnabled(qd::TBI_PREVIOUS), c.nSlide != 0);
        EXPECT_EQ(rBox.IsItemEnabled(qd::TBI_NEXT), c.nSlide != 2);
        EXPECT_EQ(rBox.IsItemEnabled(qd::TBI_LAST), c.nSlide != 2);
        EXPECT_FALSE(rBox.IsItemEnabled(qd::TBI_PEN)) << "no show runs";
    }
}

TEST_F(NavigatorTest, TheTreeFollowsTheDocumentsChanges)
{
    qd::QdNavigatorWin& rNav = openNavigator();
    addRect(slide(1), u"Added");
    settle();
    EXPECT_EQ(dump(rNav.GetTree()).find("Page 2\n Added\n") != std::string::npos, true)
        << dump(rNav.GetTree());
    delete slide(2).RemoveObject(0);
    doc().InsertNewSlide(2);
    settle();
    EXPECT_EQ(dump(rNav.GetTree()),
              "Page 1*\n Box\n Pair\n  Left\n  Right\nPage 2\n Added\nPage 3\nPage 4\n");
}

TEST_F(NavigatorTest, TheMenusChooseTheShapeFilterAndNoLinkForADocumentWithoutFile)
{
    qd::QdNavigatorWin& rNav = openNavigator();
    PopupMenu::PushScriptedChoice(qd::NAVIGATOR_ALL_SHAPES);
    rNav.OpenDropdownMenu(qd::TBI_SHAPE_FILTER);
    EXPECT_TRUE(rNav.GetTree().GetShowAllShapes());
    EXPECT_NE(dump(rNav.GetTree()).find("Shape 2"), std::string::npos);
    // The choice stays with the document's view: the navigator opened again lists all.
    mpFrame->SetChildWindow(qd::NavigatorChildWindow::ID, false);
    settle();
    qd::QdNavigatorWin& rAgain = openNavigator();
    EXPECT_TRUE(rAgain.GetTree().GetShowAllShapes());
    EXPECT_NE(dump(rAgain.GetTree()).find("Shape 2"), std::string::npos);
    PopupMenu::PushScriptedChoice(qd::NAVIGATOR_NAMED_SHAPES);
    rAgain.OpenDropdownMenu(qd::TBI_SHAPE_FILTER);
    EXPECT_EQ(dump(rAgain.GetTree()).find("Shape 2"), std::string::npos);

    // As link needs a file: the menu offers only the copy, which the mode becomes.
    bool bLinkEnabled = true;
    PopupMenu::SetScript(
        [&bLinkEnabled](PopupMenu& rMenu)
        {
            bLinkEnabled = rMenu.IsItemEnabled(qd::NAVIGATOR_DRAGTYPE_LINK);
            return sal_uInt16(qd::NAVIGATOR_DRAGTYPE_EMBEDDED);
        });
    rAgain.OpenDropdownMenu(qd::TBI_DRAGTYPE);
    PopupMenu::ResetScript();
    EXPECT_FALSE(bLinkEnabled);
    EXPECT_EQ(rAgain.GetDragMode(), qd::NAVIGATOR_DRAGTYPE_EMBEDDED);
}
} // namespace

// A file from another program is offered to the tree as a file name; one that is no
// presentation is not taken, and the tree and the document list stay as they were.
TEST_F(NavigatorTest, ADroppedFileThatIsNoPresentationIsNotTaken)
{
    qd::QdNavigatorWin& rNav = openNavigator();
    qd::QdPageObjsTLB& rTree = rNav.GetTree();
    const std::string aBefore = dump(rTree);
    const sal_uInt16 nLines = rNav.GetDocumentList().GetEntryCount();
    const quortest::TempDir aDir("navdrop");
    const std::string aPath = aDir.file("notes.txt");
    {
        std::FILE* pFile = std::fopen(aPath.c_str(), "w");
        ASSERT_NE(nullptr, pFile);
        std::fputs("no slides here\n", pFile);
        std::fclose(pFile);
    }
    const orv::Reference<com::tav::quor::datatransfer::XTransferable> xData =
        guikit::MakeFileListData({OUString::fromUtf8("file://" + aPath)});

    AcceptDropEvent aOver;
    aOver.mnAction = DND_ACTION_COPY;
    aOver.maFormats = {QOT_FORMAT_FILE_LIST, QOT_FORMAT_FILE};
    EXPECT_EQ(DND_ACTION_COPY, rTree.AcceptDrop(aOver));
    aOver.mbLeaving = true;
    EXPECT_EQ(DND_ACTION_NONE, rTree.AcceptDrop(aOver));
    aOver.mbLeaving = false;
    aOver.maFormats = {QOT_FORMAT_STRING};
    EXPECT_EQ(DND_ACTION_NONE, rTree.AcceptDrop(aOver)) << "only a file name is taken";

    ExecuteDropEvent aDrop;
    aDrop.mnAction = DND_ACTION_COPY;
    aDrop.mxTransferable = xData;
    EXPECT_EQ(DND_ACTION_NONE, DropTargetHelper::DropOnWindow(&rTree, aDrop));
    EXPECT_EQ(aBefore, dump(rTree));
    EXPECT_EQ(nLines, rNav.GetDocumentList().GetEntryCount());
    EXPECT_NE(nullptr, rNav.GetDocumentEntry()) << "the current document stays selected";
}

namespace
{
// A presentation of two slides with the shape "Star" on the second, that python3-odf writes.
constexpr const char* WRITE_TALK = R"(
import sys
from odf.opendocument import OpenDocumentPresentation
from odf.style import MasterPage, PageLayout, PageLayoutProperties
from odf.draw import Page, Rect
doc = OpenDocumentPresentation()
layout = PageLayout(name="PM1")
layout.addElement(PageLayoutProperties(pagewidth="28cm", pageheight="21cm"))
doc.automaticstyles.addElement(layout)
master = MasterPage(name="Talk", pagelayoutname=layout)
doc.masterstyles.addElement(master)
doc.presentation.addElement(Page(name="Intro", masterpagename=master))
detail = Page(name="Detail", masterpagename=master)
detail.addElement(Rect(name="Star", x="2cm", y="2cm", width="4cm", height="3cm"))
doc.presentation.addElement(detail)
doc.save(sys.argv[1])
)";
} // namespace

std::string writeTalk(const quortest::TempDir& rDir)
{
    const std::string aPath = rDir.file("talk.odp");
    std::string aOut;
    EXPECT_EQ(0, quortest::run({"/usr/bin/python3", "-c", WRITE_TALK, aPath}, &aOut))
        << "python3-odf could not write the presentation (apt-get install python3-odf): " << aOut;
    return aPath;
}

// A file listed by the tree's file variant is one entry, read when it is expanded: its slides
// with their named shapes one flat level below each.
TEST_F(NavigatorTest, AFileIsOneEntryReadWhenItIsExpanded)
{
    const quortest::TempDir aDir("navfiletalk");
    const std::string aPath = writeTalk(aDir);
    qd::QdPageObjsTLB aTree(&mpFrame->GetWindow());
    aTree.Fill(OUString::fromUtf8("file://" + aPath), u"talk.odp");
    EXPECT_EQ("talk.odp\n", dump(aTree));
    EXPECT_EQ(nullptr, aTree.GetDoc()) << "nothing is read before the entry is expanded";
    ASSERT_NE(nullptr, aTree.First());
    EXPECT_TRUE(aTree.First()->HasChildren());
    aTree.Expand(aTree.First());
    // slides without a title are listed by their number
    EXPECT_EQ("talk.odp\n Page 1\n Page 2\n  Star\n", dump(aTree));
    ASSERT_NE(nullptr, aTree.GetDoc());
    // the file's shapes are not moved about: their entries stand for no shape
    aTree.SelectEntry(u"Star");
    QvLBoxEntry* pStar = aTree.GetCurEntry();
    aTree.SelectEntry(u"Page 2");
    EXPECT_FALSE(aTree.NotifyMoving(aTree.GetCurEntry(), pStar));

    // A file that cannot be read lists nothing below its entry, and says so.
    aTree.Fill(OUString::fromUtf8("file://" + aDir.file("missing.odp")), u"missing.odp");
    ModalScript::Reset();
    ModalScript::PushAnswer(RET_OK);
    aTree.Expand(aTree.First());
    EXPECT_EQ("missing.odp\n", dump(aTree));
    EXPECT_EQ(1u, ModalScript::GetShown().size());
    ModalScript::Reset();
}

// The listed file's slides by their real names, and its named shapes (a group's members among
// them) slide after slide, as the insert dialog asks for them.
TEST_F(NavigatorTest, AListedFileGivesItsSlidesAndNamedShapes)
{
    const quortest::TempDir aDir("navbookmarks");
    const std::string aPath = aDir.file("groups.odp");
    std::string aOut;
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", "-c", R"(
import sys
from odf.opendocument import OpenDocumentPresentation
from odf.style import MasterPage, PageLayout, PageLayoutProperties
from odf.draw import Page, Rect, G
doc = OpenDocumentPresentation()
layout = PageLayout(name="PM1")
layout.addElement(PageLayoutProperties(pagewidth="28cm", pageheight="21cm"))
doc.automaticstyles.addElement(layout)
master = MasterPage(name="Talk", pagelayoutname=layout)
doc.masterstyles.addElement(master)
first = Page(name="Intro", masterpagename=master)
pair = G(name="Pair")
pair.addElement(Rect(name="Inner", x="2cm", y="2cm", width="4cm", height="3cm"))
pair.addElement(Rect(x="7cm", y="2cm", width="4cm", height="3cm"))
first.addElement(pair)
doc.presentation.addElement(first)
second = Page(name="Detail", masterpagename=master)
second.addElement(Rect(name="Star", x="2cm", y="2cm", width="4cm", height="3cm"))
doc.presentation.addElement(second)
doc.save(sys.argv[1])
)",
                                aPath},
                               &aOut))
        << "python3-odf could not write the presentation (apt-get install python3-odf): " << aOut;
    qd::QdPageObjsTLB aTree(&mpFrame->GetWindow());
    EXPECT_TRUE(aTree.GetBookmarkList(0).empty()) << "no file listed";
    aTree.Fill(OUString::fromUtf8("file://" + aPath), u"groups.odp");
    const auto joined = [](const std::vector<OUString>& rNames)
    {
        std::string s;
        for (const OUString& r : rNames)
            s += str(r) + "|";
        return s;
    };
    // the slides' own names, as python3-odf wrote them (the tree shows untitled ones by number)
    EXPECT_EQ("Intro|Detail|", joined(aTree.GetBookmarkList(0)));
    EXPECT_EQ("Pair|Inner|Star|", joined(aTree.GetBookmarkList(1)));
    // Expanded the file shows its document; closed, the file is one entry again, read anew
    // when it is expanded.
    aTree.Expand(aTree.First());
    const std::string aListed = dump(aTree);
    ASSERT_NE(nullptr, aTree.GetDoc());
    aTree.CloseBookmarkDoc();
    EXPECT_EQ(nullptr, aTree.GetDoc());
    EXPECT_EQ("groups.odp\n", dump(aTree));
    aTree.Expand(aTree.First());
    EXPECT_EQ(aListed, dump(aTree));
    EXPECT_NE(std::string::npos, aListed.find("  Inner\n")) << aListed;

    // A file that cannot be read gives nothing, and says so.
    aTree.Fill(OUString::fromUtf8("file://" + aDir.file("missing.odp")), u"missing.odp");
    ModalScript::Reset();
    ModalScript::PushAnswer(RET_OK);
    EXPECT_TRUE(aTree.GetBookmarkList(1).empty());
    EXPECT_EQ(1u, ModalScript::GetShown().size());
    ModalScript::Reset();
}

// A dropped file's slides and shapes are dragged out of the navigator into the shown slide as
// those of an open document: its document is read by a document shell of the tree's.
TEST_F(NavigatorTest, ADroppedFilesSlideAndShapeAreDraggedIntoTheDocument)
{
    const quortest::TempDir aDir("navdroptalk");
    const std::string aPath = writeTalk(aDir);
    const OUString aURL = OUString::fromUtf8("file://" + aPath);
    qd::QdNavigatorWin& rNav = openNavigator();
    qd::QdPageObjsTLB& rTree = rNav.GetTree();
    qd::NavigatorTransferable::RegisterDrop();
    qd::Window* pWin = mpShell->GetActiveWindow();
    ASSERT_NE(pWin, nullptr);
    const Point aAt(pWin->GetOutputSizePixel().Width() / 2,
                    pWin->GetOutputSizePixel().Height() / 2);
    // As the navigator lists a dropped file that its filters take (the office's window test
    // drops one); the tree's drag then hands the entry to the view under the pointer.
    const auto dragOut = [&](const char16_t* pName, bool bPage)
    {
        rNav.ListFile(aURL);
        ASSERT_EQ(aURL, rNav.GetDocumentList().GetEntry(0));
        std::string aListed;
        for (QvLBoxEntry* p = rTree.First(); p; p = rTree.Next(p))
            aListed += (p->GetParent() ? " " : "") + str(p->GetText()) + "\n";
        ASSERT_EQ("Page 1\nPage 2\n Star\n", aListed);
        qd::DrawDocShell* pFileShell = rTree.GetDoc() ? rTree.GetDoc()->GetDocSh() : nullptr;
        ASSERT_NE(nullptr, pFileShell) << "the file's document has no shell to drag from";
        rtl::Reference<qd::NavigatorTransferable> xDrag = new qd::NavigatorTransferable(
            *pFileShell, OUString(pName), bPage, qd::NAVIGATOR_DRAGTYPE_EMBEDDED);
        EXPECT_EQ(aURL + u"#" + pName, xDrag->GetBookmark().maURL);
        xDrag->StartDrag(pWin, DND_ACTION_COPYMOVE);
        EXPECT_EQ(DND_ACTION_COPY, TransferableHelper::DropRunningDrag(pWin, aAt, DND_ACTION_COPY));
        settle();
    };
    const sal_uInt16 nSlides = doc().GetQdPageCount(PK_STANDARD);
    dragOut(u"Page 2", true);
    ASSERT_EQ(nSlides + 1, doc().GetQdPageCount(PK_STANDARD)) << "the file's slide was not copied";
    bool bStar = false;
    for (sal_uInt16 i = 0; i < doc().GetQdPageCount(PK_STANDARD); ++i)
        for (sal_uInt32 j = 0; j < slide(i).GetObjCount(); ++j)
            bStar = bStar || slide(i).GetObj(j)->GetName() == u"Star";
    EXPECT_TRUE(bStar) << "the copied slide has the file's shape";
    const QdPage& rShown = *mpShell->GetActualPage();
    const sal_uInt32 nShapes = rShown.GetObjCount();
    dragOut(u"Star", false);
    EXPECT_EQ(nShapes + 1, rShown.GetObjCount()) << "the file's shape was not copied";
}

// An entry dragged out of the tree and brought back moves as a drag inside it does: the drag
// offers the tree's private move format, which the tree takes at a drop on one of its entries.
TEST_F(NavigatorTest, AShapeDraggedOutAndBackMovesByTheMoveFormat)
{
    const sal_uInt32 nMove = qd::GetTreeListBoxMoveFormat();
    EXPECT_EQ(nMove, qd::GetTreeListBoxMoveFormat()) << "one number for the process";
    const auto aFlavor = GetFormatDataFlavor(nMove);
    EXPECT_TRUE(aFlavor.MimeType.startsWith(u"application/x-lumivex-treelistbox-moveonly"));
    EXPECT_EQ(nMove, GetFormatFromFlavor(aFlavor));

    qd::QdNavigatorWin& rNav = openNavigator();
    qd::QdPageObjsTLB& rTree = rNav.GetTree();
    const auto centre = [&rTree](const char16_t* pName)
    {
        rTree.SelectEntry(OUString(pName));
        const Point aTop = rTree.GetEntryPosition(rTree.GetCurEntry());
        return Point(aTop.X() + 20, aTop.Y() + rTree.GetEntryHeight() / 2);
    };
    const Point aFrom = centre(u"Box"), aTo = centre(u"Pair");
    const Point aOutside(rTree.GetOutputSizePixel().Width() + 50, aFrom.Y() + 40);
    rTree.MouseButtonDown(MouseEvent(aFrom, 1, 0, MOUSE_LEFT, 0));
    rTree.MouseMove(MouseEvent(aOutside, 0, 0, MOUSE_LEFT, 0));
    ASSERT_NE(nullptr, TransferableHelper::GetRunningDrag()) << "no drag out of the tree";
    EXPECT_TRUE(TransferableDataHelper(TransferableHelper::GetRunningDrag()).HasFormat(nMove));
    {
        // The bookmark, the record of the tree it came from, and the move format, in that order.
        const TransferableDataHelper aDrag(TransferableHelper::GetRunningDrag());
        EXPECT_EQ((std::vector<sal_uInt32>{QOT_FORMATSTR_ID_NETSCAPE_BOOKMARK,
                                           QOT_FORMATSTR_ID_TREELISTBOX, nMove}),
                  aDrag.GetFormats());
        com::tav::quor::orv::Sequence<sal_Int8> aRecord;
        ASSERT_TRUE(aDrag.GetSequence(QOT_FORMATSTR_ID_TREELISTBOX, aRecord));
        const std::vector<sal_Int8> aBytes(aRecord.begin(), aRecord.end());
        EXPECT_TRUE(QvTreeListBoxDragRecord::NamesSource(aBytes, rTree));
        qd::QdPageObjsTLB aOtherTree(&mpFrame->GetWindow());
        EXPECT_FALSE(QvTreeListBoxDragRecord::NamesSource(aBytes, aOtherTree));
    }
    rTree.MouseMove(MouseEvent(aTo, 0, 0, MOUSE_LEFT, 0));
    rTree.MouseButtonUp(MouseEvent(aTo, 1, 0, MOUSE_LEFT, 0));
    settle();
    EXPECT_EQ(nullptr, TransferableHelper::GetRunningDrag());
    std::string aOrder;
    for (QdrObject* p : qd::NavigationOrder(slide(0)))
        aOrder += (p->GetName().isEmpty() ? std::string("-") : str(p->GetName())) + " ";
    // behind its target
    EXPECT_EQ("- Pair Box ", aOrder);
    EXPECT_EQ(slide(0).GetObjCount(), 3u) << "nothing was copied in";
}
