// The draw view shell's pages through its page tab bar and its page commands: clicks on tabs,
// the scripted page switch, master mode and renaming in place, the model checked after each.
#include "drawediting.hxx"

#include <shapekit/svdotext.hxx>

#include <slots/editslots.hxx>
#include <drawviewsh/rulerslots.hxx>
#include <drawviewsh/tabcontrol.hxx>

#include <appframe/dispatch.hxx>
#include <appframe/msg.hxx>
#include <appframe/request.hxx>
#include <appframe/shell.hxx>
#include <guikit/event.hxx>
#include <guikit/menu.hxx>
#include <guikit/scrbar.hxx>
#include <itemstore/items.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// The navigator's refresh as a shell over the frame's dispatcher: it counts the requests.
class NavigatorInitRecorder : public QfxShell
{
public:
    static constexpr sal_uInt16 SID_NAVIGATOR_INIT = 27289;
    static int& Count()
    {
        static int nCount = 0;
        return nCount;
    }
    static void Exec(QfxShell*, QfxRequest& rReq)
    {
        const auto* pArg = rReq.GetArg<QfxBoolItem>(SID_NAVIGATOR_INIT);
        if (pArg && pArg->GetValue())
            ++Count();
        rReq.Done();
    }
    static QfxInterface* GetStaticInterface()
    {
        static QfxItemTypeInfo aVoid{nullptr, 0, nullptr};
        static QfxSlot aSlots[] = {{SID_NAVIGATOR_INIT, 0, SID_NAVIGATOR_INIT, 0, 0xFFFF, 0, &Exec,
                                    &QfxShell::EmptyStateStub, &aVoid, ".NavigatorInit",
                                    ".NavigatorInit", nullptr, &aSlots[0], nullptr, 0, 0,
                                    "NavigatorInit"}};
        static QfxInterface aIF("NavigatorInitRecorder", 0u, 398, nullptr, aSlots, 1);
        return &aIF;
    }
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }
};

class DrawPages : public qdtest::DrawEditingFixture
{
protected:
    void SetUp() override
    {
        DrawEditingFixture::SetUp();
        ASSERT_EQ(run(u".orv:InsertPage"), QfxDispatchError::None);
        ASSERT_EQ(run(u".orv:InsertPage"), QfxDispatchError::None);
        ASSERT_EQ(maDoc.GetQdPageCount(PK_STANDARD), 3u);
        ASSERT_NE(tabs(), nullptr);
    }
    qd::TabControl* tabs() const { return mpShell->GetPageTabControl(); }
    QdPage* slide(sal_uInt16 n) { return maDoc.GetQdPage(n, PK_STANDARD); }
    /** The tab texts, "|" between them. */
    std::string tabTexts() const
    {
        std::string s;
        for (sal_uInt16 i = 0; i < tabs()->GetPageCount(); ++i)
            s += (i ? "|" : "") +
                 std::string(tabs()->GetPageText(tabs()->GetPageId(i)).toUtf8().getStr());
        return s;
    }
    std::string selectedSlides()
    {
        std::string s;
        for (sal_uInt16 i = 0; i < maDoc.GetQdPageCount(PK_STANDARD); ++i)
            if (slide(i)->IsSelected())
                s += std::to_string(i + 1);
        return s;
    }
    void clickTab(sal_uInt16 nId, sal_uInt16 nModifier = 0)
    {
        tabs()->MouseButtonDown(
            MouseEvent(tabs()->GetPageRect(nId).Center(), 1, 0, MOUSE_LEFT, nModifier));
        settle();
    }
    QfxDispatchError switchPage(sal_uInt32 nPage, sal_uInt32 nKind)
    {
        const QfxUInt32Item aPage(27212, nPage);
        const QfxUInt32Item aKind(27217, nKind);
        mpDispatcher->Execute(qd::SID_SWITCHPAGE, QFX_CALLMODE_SYNCHRON, {&aPage, &aKind});
        return mpDispatcher->GetLastError();
    }
    bool rename(sal_uInt16 nId, const char16_t* pName)
    {
        if (!tabs()->StartEditMode(nId))
            return false;
        tabs()->SetEditText(rtl::OUString(pName));
        tabs()->EndEditMode();
        return true;
    }
};

TEST_F(DrawPages, TheTabsFollowThePagesAndAClickOnATabSwitchesToIt)
{
    tabs()->SetSizePixel(Size(500, 20));
    EXPECT_EQ(tabTexts(), "Page 1|Page 2|Page 3") << "slides without names of their own";
    EXPECT_EQ(tabs()->GetCurPageId(), mpShell->GetCurrentPageTabId());

    clickTab(1);
    EXPECT_EQ(mpShell->GetCurrentPage(), slide(0));
    EXPECT_EQ(tabs()->GetCurPageId(), 1);
    EXPECT_EQ(selectedSlides(), "1");
    clickTab(3);
    EXPECT_EQ(mpShell->GetCurrentPage(), slide(2));
    EXPECT_EQ(view().GetQdrPageView()->GetPage(), slide(2));
    EXPECT_EQ(selectedSlides(), "3");
    EXPECT_TRUE(maDoc.GetQdPage(2, PK_NOTES)->IsSelected()) << "its notes page with it";

    // Beside the tabs a click makes a page, which gets its tab.
    const Rectangle aLast = tabs()->GetPageRect(3);
    tabs()->MouseButtonDown(
        MouseEvent(Point(aLast.Right() + 20, aLast.Center().Y()), 1, 0, MOUSE_LEFT, 0));
    settle();
    EXPECT_EQ(maDoc.GetQdPageCount(PK_STANDARD), 4u);
    EXPECT_EQ(tabs()->GetPageCount(), 4u);
    EXPECT_EQ(tabs()->GetCurPageId(), mpShell->GetCurrentPageTabId());
}

// A new slide is switched to as any other: it is the shown and the only selected slide, so
// that what acts on the selection (the slide pane's layouts) acts on it.
// A help line belongs to the slides, not to the one it was placed on: it stays on the slide
// switched to and back, and in the master view.
TEST_F(DrawPages, HelpLinesStayThroughPageSwitches)
{
    mpShell->SwitchPage(0);
    settle();
    const QdrHelpLineList aLines = {{QdrHelpLine::VERTICAL, Point(4000, 0)},
                                    {QdrHelpLine::POINT, Point(3000, 2000)}};
    view().GetQdrPageView()->SetHelpLines(aLines);
    for (const sal_uInt16 nTo : {2, 0})
    {
        mpShell->SwitchPage(nTo);
        settle();
        ASSERT_EQ(mpShell->GetCurrentPage(), slide(nTo));
        EXPECT_EQ(view().GetQdrPageView()->GetHelpLines(), aLines) << "on slide " << nTo;
    }
    mpShell->ChangeEditMode(qd::EM_MASTERPAGE, false);
    EXPECT_EQ(view().GetQdrPageView()->GetHelpLines(), aLines) << "in the master view";
    mpShell->ChangeEditMode(qd::EM_PAGE, false);
    EXPECT_EQ(view().GetQdrPageView()->GetHelpLines(), aLines) << "back on the slides";
}

TEST_F(DrawPages, ANewSlideIsShownAndTheOnlySelectedOne)
{
    tabs()->SetSizePixel(Size(500, 20));
    for (const char16_t* pCommand : {u".orv:InsertPage", u".orv:DuplicatePage"})
    {
        SCOPED_TRACE(rtl::OUString(pCommand).toUtf8().getStr());
        clickTab(1);
        ASSERT_EQ(selectedSlides(), "1");
        ASSERT_EQ(run(pCommand), QfxDispatchError::None);
        EXPECT_EQ(mpShell->GetCurrentPage(), slide(1));
        EXPECT_EQ(view().GetQdrPageView()->GetPage(), slide(1));
        EXPECT_EQ(selectedSlides(), "2");
        EXPECT_EQ(tabs()->GetCurPageId(), 2);
    }
}

TEST_F(DrawPages, TheTabsContextMenuRunsAPageCommand)
{
    tabs()->SetSizePixel(Size(500, 20));
    PopupMenu::PushScriptedChoice(27014);
    tabs()->Command(CommandEvent(tabs()->GetPageRect(2).Center(), COMMAND_CONTEXTMENU, true));
    settle();
    PopupMenu::ResetScript();
    EXPECT_EQ(maDoc.GetQdPageCount(PK_STANDARD), 4u);
    EXPECT_EQ(tabs()->GetPageCount(), 4u);
}

// The shell's windows stay in their pane: a move to another is refused and leaves every one
// of them, the tabs working; the pane it is in already is no move.
TEST_F(DrawPages, TheShellStaysInItsPaneWithAllItsWindows)
{
    ::Window* pPane = mpShell->GetParentWindow();
    ASSERT_NE(pPane, nullptr);
    mpShell->SetRulersVisible(true);
    mpShell->Resize();
    const std::vector<::Window*> aWindows = {
        mpShell->GetContentWindow(),     mpShell->GetHorizontalScrollBar(),
        mpShell->GetVerticalScrollBar(), mpShell->GetHorizontalRuler(),
        mpShell->GetVerticalRuler(),     tabs()};
    for (::Window* pWindow : aWindows)
        ASSERT_NE(pWindow, nullptr);
    ::Window aOtherPane(&mpFrame->GetWindow());
    EXPECT_FALSE(mpShell->MoveToParentWindow(&aOtherPane));
    EXPECT_FALSE(mpShell->MoveToParentWindow(nullptr));
    EXPECT_EQ(mpShell->GetParentWindow(), pPane);
    for (::Window* pWindow : aWindows)
        EXPECT_NE(pWindow->GetParent(), &aOtherPane);
    EXPECT_EQ(mpShell->GetContentWindow()->GetParent(), pPane);
    EXPECT_EQ(tabs()->GetParent(), pPane);
    EXPECT_TRUE(mpShell->MoveToParentWindow(pPane));
    EXPECT_EQ(mpShell->GetParentWindow(), pPane);
    tabs()->SetSizePixel(Size(500, 20));
    clickTab(2);
    EXPECT_EQ(mpShell->GetCurrentPage(), slide(1));
}

TEST_F(DrawPages, SwitchPageBringsTheIndexIntoRangeAndRefusesBadArguments)
{
    EXPECT_TRUE(mpShell->SwitchPage(0xFFFF));
    EXPECT_EQ(mpShell->GetCurrentPage(), slide(0));
    EXPECT_TRUE(mpShell->SwitchPage(3 + 5));
    EXPECT_EQ(mpShell->GetCurrentPage(), slide(2));
    EXPECT_EQ(tabs()->GetCurPageId(), 3);

    struct Case
    {
        sal_uInt32 nPage;
        sal_uInt32 nKind;
        sal_uInt16 nExpectedTab;
    };
    const Case aCases[] = {
        {1, 0, 2}, // the second slide
        {3, 0, 3}, // one past the end passes the check, and the switch takes the last
        {4, 0, 3}, // beyond: refused
        {0, 3, 3}, // no such kind: refused
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(std::to_string(c.nPage) + "/" + std::to_string(c.nKind));
        switchPage(c.nPage, c.nKind);
        EXPECT_EQ(mpShell->GetCurrentPageTabId(), c.nExpectedTab);
        EXPECT_EQ(mpShell->GetPageKind(), PK_STANDARD);
    }
    // Without arguments the current tab is shown again.
    EXPECT_EQ(run(u".orv:SwitchPage"), QfxDispatchError::None);
    EXPECT_EQ(mpShell->GetCurrentPage(), slide(2));
}

// A switch to the page shown changes nothing: the text being edited on it stays open, so the
// keys typed after it still go in. A switch to another page ends it.
TEST_F(DrawPages, ASwitchToThePageShownKeepsItsTextEdited)
{
    ASSERT_TRUE(mpShell->SwitchPage(1));
    QdrObject* pText = new QdrRectObj(OBJ_TEXT, Rectangle(Point(1000, 1000), Size(6000, 1000)));
    page().InsertObject(pText);
    view().MarkObj(pText, view().GetQdrPageView());
    ASSERT_EQ(run(u".orv:Text"), QfxDispatchError::None); // F2
    ASSERT_TRUE(view().IsTextEdit());
    EXPECT_TRUE(mpShell->SwitchPage(1));
    EXPECT_TRUE(view().IsTextEdit()) << "the switch to the shown page ended the edit";
    type("kept");
    EXPECT_EQ(mpShell->GetCurrentPage(), slide(1));
    EXPECT_TRUE(slide(1)->IsSelected());

    EXPECT_TRUE(mpShell->SwitchPage(2));
    EXPECT_FALSE(view().IsTextEdit());
    EXPECT_EQ(mpShell->GetCurrentPage(), slide(2));
    EXPECT_EQ("kept", text(pText));
}

TEST_F(DrawPages, MasterModeShowsTheMastersAndLeavesForTheSelectedSlide)
{
    mpShell->SwitchPage(1);
    mpShell->ChangeEditMode(qd::EM_MASTERPAGE, false);
    QdrPage* pMaster = slide(1)->TRG_GetMasterPagePtr();
    EXPECT_EQ(mpShell->GetCurrentPage(), pMaster);
    EXPECT_EQ(tabs()->GetPageCount(), maDoc.GetMasterQdPageCount(PK_STANDARD));
    rtl::OUString aLayout = static_cast<QdPage*>(pMaster)->GetLayoutName();
    aLayout = aLayout.copy(0, aLayout.indexOf(u"~LT~"));
    EXPECT_EQ(tabs()->GetPageText(tabs()->GetCurPageId()), aLayout);

    mpShell->ChangeEditMode(qd::EM_PAGE, false);
    EXPECT_EQ(mpShell->GetCurrentPage(), slide(1));
    EXPECT_EQ(tabTexts(), "Page 1|Page 2|Page 3");

    // With no slide selected the first is shown.
    for (sal_uInt16 i = 0; i < 3; ++i)
        maDoc.SetPageSelection(*slide(i), false);
    mpShell->ChangeEditMode(qd::EM_MASTERPAGE, false);
    mpShell->ChangeEditMode(qd::EM_PAGE, false);
    EXPECT_EQ(mpShell->GetCurrentPage(), slide(0));

    // The scripted commands switch the same way.
    const QfxBoolItem aActive(27216, false);
    const QfxUInt32Item aLayer(27213, 1);
    mpDispatcher->Execute(qd::SID_LAYERMODE, QFX_CALLMODE_SYNCHRON, {&aActive, &aLayer});
    EXPECT_EQ(mpShell->GetEditMode(), qd::EM_MASTERPAGE);
    EXPECT_EQ(run(u".orv:PageMode"), QfxDispatchError::None);
    EXPECT_EQ(mpShell->GetEditMode(), qd::EM_PAGE);
}

// A master shown in master mode makes one of its own slides the selected one: the selected
// slide that uses it, else its first slide. Leaving the masters shows that slide.
TEST_F(DrawPages, TheMasterShownChoosesTheSlideThatComesBack)
{
    auto* pOther = static_cast<QdPage*>(maDoc.AllocPage(true));
    maDoc.InsertMasterPage(pOther);
    slide(1)->TRG_SetMasterPage(*pOther);
    slide(2)->TRG_SetMasterPage(*pOther);
    QdrPage* pFirst = slide(0)->TRG_GetMasterPagePtr();
    sal_uInt16 nFirst = 0xFFFF, nOther = 0xFFFF;
    for (sal_uInt16 i = 0; i < maDoc.GetMasterQdPageCount(PK_STANDARD); ++i)
    {
        if (maDoc.GetMasterQdPage(i, PK_STANDARD) == pFirst)
            nFirst = i;
        if (maDoc.GetMasterQdPage(i, PK_STANDARD) == pOther)
            nOther = i;
    }
    ASSERT_NE(nFirst, 0xFFFF);
    ASSERT_NE(nOther, 0xFFFF);

    // The slide shown is selected, and its master shows: the way back leads to it.
    mpShell->SwitchPage(2);
    mpShell->ChangeEditMode(qd::EM_MASTERPAGE, false);
    EXPECT_EQ(mpShell->GetCurrentPage(), pOther);
    EXPECT_EQ(selectedSlides(), "3");
    mpShell->ChangeEditMode(qd::EM_PAGE, false);
    EXPECT_EQ(mpShell->GetCurrentPage(), slide(2));

    // Another master: its slide; back to the second master: its first slide, the third
    // being no longer selected.
    mpShell->ChangeEditMode(qd::EM_MASTERPAGE, false);
    ASSERT_TRUE(mpShell->SwitchPage(nFirst));
    EXPECT_EQ(mpShell->GetCurrentPage(), pFirst);
    EXPECT_EQ(selectedSlides(), "1");
    ASSERT_TRUE(mpShell->SwitchPage(nOther));
    EXPECT_EQ(selectedSlides(), "2");
    mpShell->ChangeEditMode(qd::EM_PAGE, false);
    EXPECT_EQ(mpShell->GetCurrentPage(), slide(1));

    // Of two selected slides of the master, the first.
    mpShell->SwitchPage(2);
    maDoc.SetPageSelection(*slide(1), true);
    mpShell->ChangeEditMode(qd::EM_MASTERPAGE, false);
    EXPECT_EQ(selectedSlides(), "2");
    mpShell->ChangeEditMode(qd::EM_PAGE, false);
    EXPECT_EQ(mpShell->GetCurrentPage(), slide(1));
}

// In master mode the page being edited is a slide of the master shown, the one the switch
// chose while it keeps that master; the status bar names the master shown, one that no slide
// uses too, and what is drawn lands on the master.
TEST_F(DrawPages, InMasterModeTheEditedPageIsASlideOfTheMasterShown)
{
    QdPage* pFirst = static_cast<QdPage*>(slide(0)->TRG_GetMasterPagePtr());
    ASSERT_NE(pFirst, nullptr);
    const auto addMaster = [this](const char16_t* pLayout)
    {
        auto* pMaster = static_cast<QdPage*>(maDoc.AllocPage(true));
        pMaster->SetLayoutName(rtl::OUString(pLayout));
        maDoc.InsertMasterPage(pMaster);
        return pMaster;
    };
    QdPage* pDusk = addMaster(u"Dusk~LT~Outline");
    QdPage* pSpare = addMaster(u"Spare~LT~Outline");
    for (const sal_uInt16 i : {1, 2})
    {
        slide(i)->TRG_SetMasterPage(*pDusk);
        slide(i)->SetLayoutName(pDusk->GetLayoutName());
    }
    const auto indexOf = [this](const QdPage* pMaster)
    {
        for (sal_uInt16 i = 0; i < maDoc.GetMasterQdPageCount(PK_STANDARD); ++i)
            if (maDoc.GetMasterQdPage(i, PK_STANDARD) == pMaster)
                return i;
        return sal_uInt16(0xFFFF);
    };
    const auto layoutShown = [this]
    {
        QfxItemSet aSet(maDoc.GetItemPool(), {qd::SID_STATUS_LAYOUT, qd::SID_STATUS_LAYOUT});
        mpShell->GetStatusBarState(aSet);
        const auto* pItem = dynamic_cast<const QfxStringItem*>(aSet.GetItem(qd::SID_STATUS_LAYOUT));
        return pItem ? std::string(pItem->GetValue().toUtf8().getStr()) : std::string("none");
    };

    mpShell->SwitchPage(2);
    mpShell->ChangeEditMode(qd::EM_MASTERPAGE, false);
    ASSERT_EQ(mpShell->GetCurrentPage(), pDusk);
    EXPECT_EQ(mpShell->GetActualPage(), slide(2));
    EXPECT_EQ(layoutShown(), "Dusk");
    // The slide edited takes another master: the master's other slide is the one edited.
    slide(2)->TRG_SetMasterPage(*pFirst);
    EXPECT_EQ(mpShell->GetActualPage(), slide(1));

    const rtl::OUString aFirstLayout = pFirst->GetLayoutName();
    struct Case
    {
        QdPage* pMaster;
        QdPage* pEdited;
        std::string aLayout;
    } const aCases[] = {
        // the selected slide now uses it
        {pFirst, slide(2), aFirstLayout.copy(0, aFirstLayout.indexOf(u"~LT~")).toUtf8().getStr()},
        {pSpare, slide(0), "Spare"},
        {pDusk, slide(1), "Dusk"}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.aLayout);
        ASSERT_TRUE(mpShell->SwitchPage(indexOf(c.pMaster)));
        ASSERT_EQ(mpShell->GetCurrentPage(), c.pMaster);
        EXPECT_EQ(mpShell->GetActualPage(), c.pEdited);
        EXPECT_EQ(layoutShown(), c.aLayout);
        const sal_uInt32 nOnMaster = c.pMaster->GetObjCount();
        const sal_uInt32 nOnSlide = c.pEdited->GetObjCount();
        ASSERT_NE(drawRect(Point(20, 20), Point(60, 50)), nullptr);
        EXPECT_EQ(c.pMaster->GetObjCount(), nOnMaster + 1);
        EXPECT_EQ(c.pEdited->GetObjCount(), nOnSlide);
    }
}

// A master gets no slide beside it, from the menu or from a macro; the slides do.
TEST_F(DrawPages, NoPageIsInsertedInMasterMode)
{
    struct Case
    {
        qd::EditMode eMode;
        sal_uInt16 nAdded;
    } const aCases[] = {{qd::EM_MASTERPAGE, 0}, {qd::EM_PAGE, 1}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.eMode == qd::EM_MASTERPAGE ? "master mode" : "page mode");
        mpShell->ChangeEditMode(c.eMode, false);
        const sal_uInt16 nMasters = maDoc.GetMasterQdPageCount(PK_STANDARD);
        const sal_uInt16 nSlides = maDoc.GetQdPageCount(PK_STANDARD);
        constexpr sal_uInt16 SID_INSERTPAGE_QUICK = 27352;
        const QfxPoolItem* pState = nullptr;
        EXPECT_EQ(mpDispatcher->QueryState(SID_INSERTPAGE_QUICK, pState) != QFX_ITEM_DISABLED,
                  c.nAdded == 1);
        run(u".orv:InsertPageQuick");
        EXPECT_EQ(maDoc.GetQdPageCount(PK_STANDARD), nSlides + c.nAdded);
        EXPECT_EQ(maDoc.GetMasterQdPageCount(PK_STANDARD), nMasters);
        EXPECT_EQ(mpShell->GetEditMode(), c.eMode);
    }
}

TEST_F(DrawPages, ATabRenamesItsSlideInOneUndoStepAndATakenNameIsRefused)
{
    const size_t nUndo = maUndoManager.GetUndoActionCount();
    ASSERT_TRUE(rename(1, u"Intro"));
    EXPECT_EQ(slide(0)->GetRealName(), u"Intro");
    EXPECT_EQ(maDoc.GetQdPage(0, PK_NOTES)->GetRealName(), u"Intro");
    EXPECT_EQ(tabTexts(), "Intro|Page 2|Page 3");
    EXPECT_EQ(maUndoManager.GetUndoActionCount(), nUndo + 1);

    // A name another slide bears, and the tab's own name, change nothing.
    ASSERT_TRUE(rename(2, u"Intro"));
    EXPECT_TRUE(slide(1)->GetRealName().isEmpty());
    EXPECT_EQ(tabTexts(), "Intro|Page 2|Page 3");
    ASSERT_TRUE(rename(1, u"Intro"));
    EXPECT_EQ(maUndoManager.GetUndoActionCount(), nUndo + 1);

    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    EXPECT_TRUE(slide(0)->GetRealName().isEmpty());
    EXPECT_TRUE(maDoc.GetQdPage(0, PK_NOTES)->GetRealName().isEmpty());
    // The undo's page switch brings the tab's text up to date.
    mpShell->SwitchPage(0);
    EXPECT_EQ(tabTexts(), "Page 1|Page 2|Page 3");
}

// A slide renamed from its tab has the navigator list the pages again; a refused name not.
TEST_F(DrawPages, ARenamedTabRefreshesTheNavigator)
{
    NavigatorInitRecorder aRecorder;
    mpDispatcher->Push(aRecorder);
    mpDispatcher->Flush();
    NavigatorInitRecorder::Count() = 0;
    ASSERT_TRUE(rename(1, u"Intro"));
    settle();
    EXPECT_EQ(NavigatorInitRecorder::Count(), 1);
    ASSERT_TRUE(rename(2, u"Intro")); // a name another slide bears
    settle();
    EXPECT_EQ(NavigatorInitRecorder::Count(), 1);
    mpDispatcher->Pop(aRecorder);
    mpDispatcher->Flush();
}

TEST_F(DrawPages, DraggedTabsMoveOrCopyTheirSlides)
{
    tabs()->SetSizePixel(Size(500, 20));
    QdPage* const aSlides[] = {slide(0), slide(1), slide(2)};
    auto order = [this, &aSlides]
    {
        std::string s;
        for (sal_uInt16 i = 0; i < maDoc.GetQdPageCount(PK_STANDARD); ++i)
        {
            const auto* p = std::find(std::begin(aSlides), std::end(aSlides), slide(i));
            s += p == std::end(aSlides) ? "*" : std::to_string(p - std::begin(aSlides) + 1);
        }
        return s;
    };
    auto dragFirstTabTo = [this](sal_uInt16 nOntoTab, sal_Int8 nAction)
    {
        mpShell->SwitchPage(0);
        tabs()->StartDrag(nAction, tabs()->GetPageRect(1).Center());
        EXPECT_TRUE(tabs()->IsInternalMove());
        const sal_Int8 nDone = TransferableHelper::DropRunningDrag(
            tabs(), tabs()->GetPageRect(nOntoTab).Center(), nAction);
        settle();
        EXPECT_FALSE(tabs()->IsInternalMove()) << "the drag is over";
        return nDone;
    };

    // Onto its own place nothing moves.
    EXPECT_EQ(dragFirstTabTo(1, DND_ACTION_MOVE), DND_ACTION_MOVE);
    EXPECT_EQ(order(), "123");
    // Before the third tab: the first slide goes behind the second.
    EXPECT_EQ(dragFirstTabTo(3, DND_ACTION_MOVE), DND_ACTION_MOVE);
    EXPECT_EQ(order(), "213");
    EXPECT_EQ(maDoc.GetQdPage(1, PK_NOTES)->GetPageNum(), slide(1)->GetPageNum() + 1)
        << "its notes page goes with it";
    // A copy lands at the drop position and is shown.
    EXPECT_EQ(dragFirstTabTo(3, DND_ACTION_COPY), DND_ACTION_COPY);
    EXPECT_EQ(order(), "21*3");
    EXPECT_EQ(mpShell->GetCurrentPage(), slide(2));
    EXPECT_EQ(tabs()->GetPageCount(), 4u);

    // In master mode tabs are not moved.
    mpShell->ChangeEditMode(qd::EM_MASTERPAGE, false);
    tabs()->StartDrag(DND_ACTION_MOVE, tabs()->GetPageRect(1).Center());
    EXPECT_EQ(TransferableHelper::DropRunningDrag(tabs(), tabs()->GetPageRect(1).Center(),
                                                  DND_ACTION_MOVE),
              DND_ACTION_NONE);
    mpShell->ChangeEditMode(qd::EM_PAGE, false);
    EXPECT_EQ(order(), "21*3");
}

TEST_F(DrawPages, DataDraggedFromElsewhereShowsTheSlideOfTheTabItRestsOn)
{
    tabs()->SetSizePixel(Size(500, 20));
    mpShell->SwitchPage(0);
    AcceptDropEvent aOver;
    aOver.mnAction = DND_ACTION_COPY;
    aOver.maPosPixel = tabs()->GetPageRect(3).Center();
    tabs()->AcceptDrop(aOver);
    Application::AdvanceTime(499);
    settle();
    EXPECT_EQ(mpShell->GetCurrentPage(), slide(0)) << "not yet rested long enough";
    Application::AdvanceTime(1);
    settle();
    EXPECT_EQ(mpShell->GetCurrentPage(), slide(2));
    EXPECT_EQ(tabs()->GetCurPageId(), 3);

    // Leaving the bar before the pause is over switches nothing.
    aOver.maPosPixel = tabs()->GetPageRect(2).Center();
    tabs()->AcceptDrop(aOver);
    Application::AdvanceTime(300);
    AcceptDropEvent aLeave = aOver;
    aLeave.mbLeaving = true;
    tabs()->AcceptDrop(aLeave);
    Application::AdvanceTime(1000);
    settle();
    EXPECT_EQ(mpShell->GetCurrentPage(), slide(2));
}

TEST_F(DrawPages, OtherDataDroppedOnATabGoesOntoThatTabsSlide)
{
    tabs()->SetSizePixel(Size(500, 20));
    QdrObject* pRect = drawRect(Point(40, 40), Point(120, 100));
    ASSERT_NE(pRect, nullptr);
    click(Point(60, 60));
    ASSERT_EQ(marked(), 1u);
    // The marked rectangle dragged from the view onto the second slide's tab: copied there.
    press(Point(60, 60));
    Application::AdvanceTime(400);
    ASSERT_NE(TransferableHelper::GetRunningDrag(), nullptr);
    EXPECT_EQ(TransferableHelper::DropRunningDrag(tabs(), tabs()->GetPageRect(2).Center(),
                                                  DND_ACTION_COPY),
              DND_ACTION_COPY);
    release(Point(60, 60));
    EXPECT_EQ(page().GetObjCount(), 1u) << "the rectangle stays where it was";
    const sal_uInt32 nOnSecond = slide(1)->GetObjCount();
    ASSERT_GE(nOnSecond, 1u);
    const QdrObject* pCopy = slide(1)->GetObj(nOnSecond - 1);
    EXPECT_EQ(pCopy->GetObjIdentifier(), OBJ_RECT);
    EXPECT_EQ(pCopy->GetLogicRect(), pRect->GetLogicRect()) << "dropped on a tab: not moved";
    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    EXPECT_EQ(slide(1)->GetObjCount(), nOnSecond - 1);
}
} // namespace
