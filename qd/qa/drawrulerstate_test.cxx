// The draw view shell's ruler commands and status bar: the states the rulers show (the page
// and its borders against the view, the marked objects, the text being edited), the margins and
// edges they send back with their undo, and the status bar's fields and texts.
#include "drawediting.hxx"

#include <drawviewsh/rulerslots.hxx>
#include <func/fupoor.hxx>
#include <drawviewsh/ruler.hxx>
#include <view/view.hxx>

#include <appframe/bindings.hxx>
#include <appframe/ctrlitem.hxx>
#include <appframe/stbctrl.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/status.hxx>
#include <guikit/winrender.hxx>
#include <itemstore/items.hxx>
#include <shapekit/fmshell.hxx>
#include <shapekit/pageitem.hxx>
#include <shapekit/rulritem.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/tstpitem.hxx>
#include <shapekit/zoomitem.hxx>
#include <shapekit/zoomslideritem.hxx>
#include <uitools/colorcfg.hxx>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

namespace
{
using qd::SID_ATTR_POSITION;
using qd::SID_ATTR_SIZE;
using qd::SID_CONTEXT;
using qd::SID_RULER_BORDER_DISTANCE;
using qd::SID_RULER_TEXT_RIGHT_TO_LEFT;
using qd::SID_STATUS_LAYOUT;
using qd::SID_STATUS_PAGE;

// The view's geometry is fixed here: the page's corner at (5000, 4000) of a 40000 x 30000
// view, the page 28000 x 21000 with borders 1000, 2000, 3000 and 4000, its origin at (1000,
// 2000). The distances from the view's right and lower edges to the page's are 7000 and 5000.
struct DrawRulerState : qdtest::DrawEditingFixture
{
    // The numbers the tests expect are derived from this geometry, so a change to one value here
    // moves the results in nearly each of them.
    void SetUp() override
    {
        DrawEditingFixture::SetUp();
        mpShell->SetRulersVisible(true);
        mpShell->Resize();
        // Master pages are included because the margin commands set the borders of those too. With
        // equal borders at the start, one expected value fits each page.
        for (QdPage* pPage : allPages())
        {
            pPage->SetSize(Size(28000, 21000));
            pPage->SetBorder(1000, 2000, 3000, 4000);
        }
        win().SetViewOrigin(Point(5000, 4000));
        win().SetViewSize(Size(40000, 30000));
        // The origin is put on the corner of the left and upper borders, so the rulers' first
        // margins fall on their zero point.
        view().GetQdrPageView()->SetPageOrigin(Point(1000, 2000));
        // The geometry changed behind the shell: every state is asked again.
        mpFrame->GetBindings().InvalidateAll(false);
        // Steps recorded while setting up would spoil the tests that count undo actions.
        maUndoManager.Clear();
    }
    std::vector<QdPage*> allPages()
    {
        std::vector<QdPage*> aPages;
        for (sal_uInt16 i = 0; i < maDoc.GetQdPageCount(PK_STANDARD); ++i)
            aPages.push_back(maDoc.GetQdPage(i, PK_STANDARD));
        for (sal_uInt16 i = 0; i < maDoc.GetMasterQdPageCount(PK_STANDARD); ++i)
            aPages.push_back(maDoc.GetMasterQdPage(i, PK_STANDARD));
        return aPages;
    }
    /** The ruler commands' states as the shell answers them. */
    std::unique_ptr<QfxItemSet> rulerState()
    {
        // The list is read as pairs, each the first and last id of a range. SID_RULER_PAGE_POS is
        // not named although a test reads it from this set, so one of the two wider pairs has to
        // cover it.
        auto pSet = std::make_unique<QfxItemSet>(
            maDoc.GetItemPool(),
            std::initializer_list<sal_uInt16>{
                SID_ATTR_TABSTOP, SID_ATTR_TABSTOP, SID_ATTR_PARA_LRSPACE, SID_ATTR_PARA_LRSPACE,
                qd::SID_RULER_NULL_OFFSET, qd::SID_RULER_NULL_OFFSET, SID_RULER_OBJECT,
                SID_RULER_BORDER_DISTANCE, SID_ATTR_LONG_ULSPACE, SID_ATTR_LONG_LRSPACE,
                SID_RULER_PROTECT, SID_RULER_PROTECT, SID_RULER_TEXT_RIGHT_TO_LEFT,
                SID_RULER_TEXT_RIGHT_TO_LEFT});
        mpShell->GetRulerState(*pSet);
        return pSet;
    }
    // The cast is unchecked, so the caller must name the class that belongs to the id. The
    // reference points into the set and is good only as long as the set lives.
    template <class T> static const T& item(const QfxItemSet& rSet, sal_uInt16 nId)
    {
        EXPECT_EQ(rSet.GetItemState(nId), QFX_ITEM_SET) << nId;
        return static_cast<const T&>(rSet.Get(nId));
    }
    QdrObject* addRect(const Rectangle& rRect, bool bText = false)
    {
        auto* pObj = bText ? new QdrRectObj(OBJ_TEXT, rRect) : new QdrRectObj(rRect);
        page().InsertObject(pObj);
        return pObj;
    }
    void mark(QdrObject* pObj) { view().MarkObj(pObj, view().GetQdrPageView()); }
    qd::Ruler* hRuler() { return dynamic_cast<qd::Ruler*>(mpShell->GetHorizontalRuler()); }
    qd::Ruler* vRuler() { return dynamic_cast<qd::Ruler*>(mpShell->GetVerticalRuler()); }
    Point onFrame(::Window& rWin, const Point& rPixel)
    {
        return mpFrame->GetWindow().ScreenToOutputPixel(rWin.OutputToScreenPixel(rPixel));
    }
    using Borders = std::array<sal_Int32, 4>;
    static Borders borders(const QdPage& rPage)
    {
        return {rPage.GetLftBorder(), rPage.GetUppBorder(), rPage.GetRgtBorder(),
                rPage.GetLwrBorder()};
    }
};

TEST_F(DrawRulerState, ThePageAndItsBordersAreGivenAgainstTheView)
{
    // The rectangle carries four distances, not two corners. The right one is 40000 - 5000 - 28000
    // = 7000, the lower one 30000 - 4000 - 21000 = 5000.
    const auto pSet = rulerState();
    EXPECT_EQ(item<QfxRectangleItem>(*pSet, SID_RULER_BORDER_DISTANCE).GetValue(),
              Rectangle(5000, 4000, 7000, 5000));
    // The margins are counted from the view's edges, so each is the page's distance plus its
    // border: 5000 + 1000 on the left, 7000 + 3000 on the right.
    const auto& rLR = item<QvxLongLRSpaceItem>(*pSet, SID_ATTR_LONG_LRSPACE);
    EXPECT_EQ(rLR.GetLeft(), 6000);
    EXPECT_EQ(rLR.GetRight(), 10000);
    // Likewise 4000 + 2000 above and 5000 + 4000 below.
    const auto& rUL = item<QvxLongULSpaceItem>(*pSet, SID_ATTR_LONG_ULSPACE);
    EXPECT_EQ(rUL.GetUpper(), 6000);
    EXPECT_EQ(rUL.GetLower(), 9000);
    // The position is the view origin negated, and the size is the view's, not the page's 28000 x
    // 21000.
    EXPECT_EQ(item<QvxPagePosSizeItem>(*pSet, SID_RULER_PAGE_POS),
              QvxPagePosSizeItem(Point(-5000, -4000), 40000, 30000));
    // The zero point is the page origin seen from the view: 5000 + 1000 and 4000 + 2000.
    EXPECT_EQ(item<QfxPointItem>(*pSet, qd::SID_RULER_NULL_OFFSET).GetValue(), Point(6000, 6000));
    const auto& rProtect = item<QvxProtectItem>(*pSet, SID_RULER_PROTECT);
    EXPECT_FALSE(rProtect.IsSizeProtected() || rProtect.IsPosProtected());
    EXPECT_FALSE(item<QfxBoolItem>(*pSet, SID_RULER_TEXT_RIGHT_TO_LEFT).GetValue());
    // Nothing marked: no object and no tab stops.
    EXPECT_EQ(pSet->GetItemState(SID_RULER_OBJECT), QFX_ITEM_DISABLED);
    EXPECT_EQ(pSet->GetItemState(10002), QFX_ITEM_DISABLED);

    maDoc.SetDefaultWritingMode(1);
    // The set made here is a temporary, which lasts to the end of the statement, long enough for
    // the value to be read.
    EXPECT_TRUE(item<QfxBoolItem>(*rulerState(), SID_RULER_TEXT_RIGHT_TO_LEFT).GetValue());
}

TEST_F(DrawRulerState, MarkedObjectsGiveTheirEdgesAgainstTheView)
{
    mark(addRect(Rectangle(Point(2000, 3000), Point(6000, 5000))));
    const auto pSet = rulerState();
    // The item takes both horizontal edges first, then both vertical ones, each with the view
    // origin added: 2000 + 5000, 6000 + 5000, 3000 + 4000, 5000 + 4000.
    EXPECT_EQ(item<QvxObjectItem>(*pSet, SID_RULER_OBJECT), QvxObjectItem(7000, 11000, 7000, 9000));
    EXPECT_EQ(pSet->GetItemState(SID_RULER_TEXT_RIGHT_TO_LEFT), QFX_ITEM_DISABLED);
    // The page's borders all the same.
    EXPECT_EQ(item<QvxLongLRSpaceItem>(*pSet, SID_ATTR_LONG_LRSPACE).GetLeft(), 6000);
}

TEST_F(DrawRulerState, InTextEditTheRulersMeasureTheTextFrame)
{
    QdrObject* pText = addRect(Rectangle(Point(2000, 3000), Point(12000, 8000)), true);
    // The distance of the text from the frame's left edge is given a value of its own, so that it
    // can be told apart in the sums below.
    pText->SetMergedItem(QdrTextLeftDistItem(250));
    mark(pText);
    ASSERT_TRUE(view().QdrBeginTextEdit(pText, &win()));
    const auto pSet = rulerState();
    // The zero point moves from the page origin to where the text starts: 5000 + 2000 + 250
    // across, 4000 + 3000 down. The left distance counts horizontally only.
    EXPECT_EQ(item<QfxPointItem>(*pSet, qd::SID_RULER_NULL_OFFSET).GetValue(), Point(7250, 7000));
    const auto& rLR = item<QvxLongLRSpaceItem>(*pSet, SID_ATTR_LONG_LRSPACE);
    EXPECT_EQ(rLR.GetLeft(), 7250);
    EXPECT_EQ(rLR.GetRight(), 23000); // 7000 + 28000 - 12000
    const auto& rUL = item<QvxLongULSpaceItem>(*pSet, SID_ATTR_LONG_ULSPACE);
    EXPECT_EQ(rUL.GetUpper(), 7000);
    EXPECT_EQ(rUL.GetLower(), 18000); // 5000 + 21000 - 8000
    // The frame is still marked, but the edit takes precedence and its edges are not offered as an
    // object's.
    EXPECT_EQ(pSet->GetItemState(SID_RULER_OBJECT), QFX_ITEM_DISABLED);
    const auto& rProtect = item<QvxProtectItem>(*pSet, SID_RULER_PROTECT);
    EXPECT_TRUE(rProtect.IsSizeProtected());
    EXPECT_TRUE(rProtect.IsPosProtected());
    EXPECT_EQ(pSet->GetItemState(SID_ATTR_PARA_LRSPACE), QFX_ITEM_SET);
    EXPECT_EQ(pSet->GetItemState(SID_RULER_BORDER_DISTANCE), QFX_ITEM_SET);
}

TEST_F(DrawRulerState, InTextEditTheTabStopsGoToTheParagraphAndComeBackAsTheRulersState)
{
    QdrObject* pRect = addRect(Rectangle(Point(2000, 3000), Point(12000, 8000)));
    mark(pRect);
    // Two stops that differ in adjustment and position, so that a mix-up of either on the way
    // through the paragraph would show.
    QvxTabStopItem aTabs(10002);
    aTabs.Insert(QvxTabStop{2500, QVX_TAB_ADJUST_RIGHT, u'.', u' '});
    aTabs.Insert(QvxTabStop{4000, QVX_TAB_ADJUST_LEFT, u'.', u' '});
    // Without a text being edited there are no tab stops to show or to set.
    EXPECT_EQ(rulerState()->GetItemState(10002), QFX_ITEM_DISABLED);
    mpDispatcher->Execute(10002, QFX_CALLMODE_SYNCHRON, {&aTabs});
    // The command went through the dispatcher but gave the marked rectangle no text object: a mark
    // alone is no target for tab stops.
    EXPECT_FALSE(pRect->GetOutlinerParaObject());

    // The rectangle is unmarked so that the text function works on a new frame and not on it. The
    // click on an empty place then opens that frame for editing.
    view().UnmarkAllObj();
    ASSERT_EQ(run(u".orv:Text"), QfxDispatchError::None);
    click(Point(60, 200));
    ASSERT_TRUE(view().IsTextEdit());
    type("a");
    key(KEY_TAB, u'\t'); // a tab character in a text frame
    type("b");
    EXPECT_EQ(rulerState()->GetItemState(10002), QFX_ITEM_SET); // the pool's: no stops
    mpDispatcher->Execute(10002, QFX_CALLMODE_SYNCHRON, {&aTabs});
    {
        const auto pSet = rulerState();
        const auto& rShown = item<QvxTabStopItem>(*pSet, 10002);
        ASSERT_EQ(rShown.Count(), 2);
        EXPECT_EQ(rShown[0], (QvxTabStop{2500, QVX_TAB_ADJUST_RIGHT, u'.', u' '}));
        EXPECT_EQ(rShown[1].nTabPos, 4000);
    }
    // Escape ends the edit. Only then is the text looked for in the page's object, which is the
    // second one after the rectangle.
    key(KEY_ESCAPE);
    ASSERT_EQ(page().GetObjCount(), 2u);
    const OutlinerParaObject* pPara = page().GetObj(1)->GetOutlinerParaObject();
    ASSERT_TRUE(pPara);
    const EEParaData& rPara = pPara->GetTextObject().paras()[0];
    EXPECT_EQ(rPara.aText, rtl::OUString(u"a\tb"));
    const QfxPoolItem* pItem = nullptr;
    ASSERT_TRUE(rPara.pParaAttribs);
    // The stops have to be set in the paragraph's own attributes, so that they outlast the edit
    // and are not just what the ruler last showed.
    ASSERT_EQ(rPara.pParaAttribs->GetItemState(EE_PARA_TABS, false, &pItem), QFX_ITEM_SET);
    EXPECT_EQ(static_cast<const QvxTabStopItem*>(pItem)->Count(), 2);
}

TEST_F(DrawRulerState, OnTheRulerTabsAreAddedMovedAndTakenAwayAndIndentsDragged)
{
    // One step of the extra field takes it from left tabs to right tabs. It has to come before the
    // text edit begins.
    hRuler()->ExtraDown();
    ASSERT_EQ(run(u".orv:Text"), QfxDispatchError::None);
    click(Point(60, 200));
    ASSERT_TRUE(view().IsTextEdit());
    type("a");
    key(KEY_TAB, u'\t');
    type("b");
    // The ruler learns of the paragraph through the bindings, so both calls are needed before its
    // tabs and indents are read.
    mpShell->UpdateHorizontalRuler();
    mpFrame->GetBindings().Update();
    qd::Ruler& rH = *hRuler();
    EXPECT_TRUE(rH.GetTabs().empty());
    // The first of the three is the first line's indent, which is dragged at the end.
    ASSERT_EQ(rH.GetIndents().size(), 3u);
    // In the ruler's own pixels, for the presses below. The conversion to logical units leaves out
    // the window offset, because it asks the content window.
    const long nZero = rH.GetWinOffset() + rH.GetPageOffset() + rH.GetNullOffset();
    // The logical distance from the zero point of a pixel past it, as the content window maps
    // it.
    const auto logicPast = [&](long nPixel)
    {
        const long nAt = rH.GetPageOffset() + rH.GetNullOffset();
        return win().PixelToLogic(Point(nAt + nPixel, 0)).X() -
               win().PixelToLogic(Point(nAt, 0)).X();
    };
    // Reads the stops from the view's attributes and not from the ruler, so the checks show what
    // reached the paragraph. Without a tab item the list is empty.
    const auto tabs = [&]()
    {
        QfxItemSet aSet(maDoc.GetItemPool(), EE_PARA_TABS, EE_PARA_TABS);
        view().GetAttributes(aSet);
        std::vector<QvxTabStop> aStops;
        if (const auto* p = dynamic_cast<const QvxTabStopItem*>(&aSet.Get(EE_PARA_TABS)))
            for (sal_uInt16 i = 0; i < p->Count(); ++i)
                aStops.push_back((*p)[i]);
        return aStops;
    };
    // Only the button going down. A drag is this followed by dragTo, which moves and releases at
    // one and the same place.
    auto press = [&](long nX, long nY)
    {
        mpFrame->GetWindow().DispatchMouseButtonDown(
            MouseEvent(onFrame(rH, Point(nX, nY)), 1, 0, MOUSE_LEFT));
    };
    auto dragTo = [&](long nX, long nY)
    {
        const Point aTo = onFrame(rH, Point(nX, nY));
        mpFrame->GetWindow().DispatchMouseMove(MouseEvent(aTo, 0, 0, MOUSE_LEFT));
        mpFrame->GetWindow().DispatchMouseButtonUp(MouseEvent(aTo, 1, 0, MOUSE_LEFT));
        // The drag has changed the paragraph by now. The update brings the new state back to the
        // ruler, whose positions the next press relies on.
        mpFrame->GetBindings().Update();
    };

    // The extra field chose right tabs before the edit (in it the field rests); a press on
    // the ruler adds one there.
    ASSERT_EQ(rH.GetExtraTabKind(), RULER_TAB_RIGHT);
    // The press alone adds the tab; no release is needed for it to be in the paragraph.
    press(nZero + 40, 12);
    mpFrame->GetBindings().Update();
    ASSERT_EQ(tabs().size(), 1u);
    EXPECT_EQ(tabs()[0].eAdjustment, QVX_TAB_ADJUST_RIGHT);
    EXPECT_EQ(tabs()[0].nTabPos, logicPast(40));
    ASSERT_EQ(rH.GetTabs().size(), 1u);
    // One pixel of leeway, since the position went from pixels to logical units and back.
    EXPECT_NEAR(rH.GetTabs()[0].nPos, 40, 1);

    // Dragged along, it moves; dragged off the ruler, it goes.
    press(nZero + rH.GetTabs()[0].nPos, 12);
    ASSERT_EQ(rH.GetDragType(), RULER_TYPE_TAB);
    dragTo(nZero + 90, 12);
    ASSERT_EQ(tabs().size(), 1u);
    // The new position is that of the release, while the adjustment comes along unchanged.
    EXPECT_EQ(tabs()[0].nTabPos, logicPast(90));
    EXPECT_EQ(tabs()[0].eAdjustment, QVX_TAB_ADJUST_RIGHT);
    press(nZero + rH.GetTabs()[0].nPos, 12);
    // The row 60 is below the ruler. The horizontal place is the tab's old one, so it is leaving
    // the ruler that removes it.
    dragTo(nZero + 90, 60);
    EXPECT_TRUE(tabs().empty());
    EXPECT_TRUE(rH.GetTabs().empty());

    // The first line's indent, dragged, sets the paragraph's first line offset.
    press(nZero + rH.GetIndents()[0].nPos, 3);
    ASSERT_EQ(rH.GetDragType(), RULER_TYPE_INDENT);
    dragTo(nZero + 30, 3);
    EXPECT_EQ(mpDispatcher->GetLastError(), QfxDispatchError::None);
    QfxItemSet aSet(maDoc.GetItemPool(), EE_PARA_LRSPACE, EE_PARA_LRSPACE);
    view().GetAttributes(aSet);
    const auto& rLR = static_cast<const QvxLRSpaceItem&>(aSet.Get(EE_PARA_LRSPACE));
    // The paragraph's left indent stays at 0 and the drag goes into the first line's offset alone.
    EXPECT_EQ(rLR.GetTxtLeft(), 0);
    EXPECT_EQ(rLR.GetTxtFirstLineOfst(), logicPast(30));
    EXPECT_NEAR(rH.GetIndents()[0].nPos, 30, 1);
}

TEST_F(DrawRulerState, TheMarginsSetEveryPagesBordersNeverBelowZeroInOneUndoStep)
{
    // The two numbers are the margins as the ruler sends them, measured from the view's edges:
    // left and right, or upper and lower, depending on the slot.
    struct Case
    {
        sal_uInt16 nSlot;
        long nFirst, nSecond;
        Borders aExpected;
    };
    // A border is the margin less the page's distance from the same edge. In the first case the
    // left one would be -2000 and is held at 0; in the second the right one is 7000 - 7000,
    // exactly 0. The borders across the other axis keep their values.
    const Case aCases[] = {
        // left 3000 - 5000 < 0; right 12000 + 28000 + 5000 - 40000
        {SID_ATTR_LONG_LRSPACE, 3000, 12000, {0, 2000, 5000, 4000}},
        {SID_ATTR_LONG_LRSPACE, 7500, 7000, {2500, 2000, 0, 4000}},
        // upper 7000 - 4000; lower 21000 + 4000 + 10000 - 30000
        {SID_ATTR_LONG_ULSPACE, 7000, 10000, {1000, 3000, 3000, 5000}},
    };
    for (const Case& r : aCases)
    {
        // The step undone by the case before is cleared away, so the count of 1 below belongs to
        // this case.
        maUndoManager.Clear();
        const QvxLongLRSpaceItem aLR(r.nFirst, r.nSecond);
        const QvxLongULSpaceItem aUL(r.nFirst, r.nSecond);
        // Both items are built, but only the one that fits the slot is sent. The casts give the
        // two branches a common type.
        const QfxPoolItem* pArg = r.nSlot == SID_ATTR_LONG_LRSPACE
                                      ? static_cast<const QfxPoolItem*>(&aLR)
                                      : static_cast<const QfxPoolItem*>(&aUL);
        mpDispatcher->Execute(r.nSlot, QFX_CALLMODE_SYNCHRON, {pArg});
        for (QdPage* pPage : allPages())
            EXPECT_EQ(borders(*pPage), r.aExpected) << r.nSlot << " " << r.nFirst;
        // One step for the whole document, however many pages were changed.
        EXPECT_EQ(maUndoManager.GetUndoActionCount(), 1u);
        EXPECT_EQ(maUndoManager.GetUndoActionComment(), rtl::OUString(u"Page margins"));
        // The undo has to bring back the borders of master pages too, and it also gives the next
        // case its starting values.
        maUndoManager.Undo();
        for (QdPage* pPage : allPages())
            EXPECT_EQ(borders(*pPage), (Borders{1000, 2000, 3000, 4000}));
    }
}

TEST_F(DrawRulerState, InTextEditTheMarginsMoveTheTextFrame)
{
    QdrObject* pText = addRect(Rectangle(Point(2000, 3000), Point(12000, 8000)), true);
    mark(pText);
    ASSERT_TRUE(view().QdrBeginTextEdit(pText, &win()));
    // The answer is dropped; the call is made for the state the shell takes up while giving it,
    // before the margin command comes.
    rulerState(); // the rulers saw the frame
    const QvxLongLRSpaceItem aLR(8000, 9000);
    mpDispatcher->Execute(SID_ATTR_LONG_LRSPACE, QFX_CALLMODE_SYNCHRON, {&aLR});
    // left 8000 - 5000; right 40000 - 9000 - 5000
    EXPECT_EQ(pText->GetLogicRect(), Rectangle(Point(3000, 3000), Point(26000, 8000)));
    for (QdPage* pPage : allPages())
        EXPECT_EQ(borders(*pPage), (Borders{1000, 2000, 3000, 4000})) << "borders stay";
}

TEST_F(DrawRulerState, TheObjectCommandMovesTheMarkedEdgesThatDiffer)
{
    QdrObject* pRect = addRect(Rectangle(Point(2000, 3000), Point(6000, 5000)));
    mark(pRect);
    // The state is asked first here as well, as it would be by a ruler that then sends the edges
    // back.
    rulerState();
    // Only the horizontal edges are given (the vertical ones are equal: not given).
    const QvxObjectItem aObj(8000, 12000, 100, 100);
    mpDispatcher->Execute(SID_RULER_OBJECT, QFX_CALLMODE_SYNCHRON, {&aObj});
    EXPECT_EQ(pRect->GetLogicRect(), Rectangle(Point(3000, 3000), Point(7000, 5000)));
    // Two edges were moved, yet one undo brings the rectangle back.
    EXPECT_EQ(maUndoManager.GetUndoActionCount(), 1u);
    maUndoManager.Undo();
    EXPECT_EQ(pRect->GetLogicRect(), Rectangle(Point(2000, 3000), Point(6000, 5000)));
}

TEST_F(DrawRulerState, TheRulersShowWhatTheStatesSay)
{
    // The rulers are told to ask again and the bindings then deliver the answers; the values are
    // read only after both.
    mpShell->UpdateHorizontalRuler();
    mpShell->UpdateVerticalRuler();
    mpFrame->GetBindings().Update();
    qd::Ruler& rH = *hRuler();
    qd::Ruler& rV = *vRuler();
    // The page position is the negated view origin, with x and width for the horizontal ruler, y
    // and height for the vertical one.
    EXPECT_EQ(rH.GetPageStartLogic(), -5000);
    EXPECT_EQ(rH.GetPageLengthLogic(), 40000);
    EXPECT_EQ(rV.GetPageStartLogic(), -4000);
    EXPECT_EQ(rV.GetPageLengthLogic(), 30000);
    EXPECT_EQ(rH.GetNullOffsetLogic(), 6000);
    EXPECT_EQ(rV.GetNullOffsetLogic(), 6000);
    // The zero point stands at the page origin, the margins at the page's borders (the left and
    // upper ones at the origin itself here), as the window maps them.
    auto px = [&](long nX, long nY) { return win().LogicToPixel(Point(nX, nY)); };
    EXPECT_EQ(rH.GetMargin1(), 0);
    // The right margin stands at 28000 - 3000 = 25000, counted from the origin at 1000.
    EXPECT_EQ(rH.GetMargin2(), px(25000, 0).X() - px(1000, 0).X());
    EXPECT_EQ(rV.GetMargin1(), 0);
    // The lower margin stands at 21000 - 4000 = 17000, counted from the origin at 2000.
    EXPECT_EQ(rV.GetMargin2(), px(0, 17000).Y() - px(0, 2000).Y());
    // The borders beyond the margins in the face colour (looked at as a picture).
    mpFrame->GetWindow().Show();
    Bitmap aBitmap = RenderWindow(mpFrame->GetWindow());
    const std::filesystem::path aPath = std::filesystem::temp_directory_path() /
                                        ("quor_rulermargins_" + std::to_string(getpid()) + ".png");
    EXPECT_TRUE(WriteBitmapToPNG(aBitmap, rtl::OUString::createFromAscii(aPath.c_str())));
    if (!std::getenv("QUOR_KEEP_RULER_PNG"))
        std::filesystem::remove(aPath);
    BitmapReadAccess aAcc(aBitmap);
    ASSERT_TRUE(aAcc.IsValid());
    // The zero point in the ruler's own pixels, where the drawn colours are looked up.
    const long nZero = rH.GetWinOffset() + rH.GetPageOffset() + rH.GetNullOffset();
    // Takes a place along the ruler, converts it to the frame window whose picture this is, and
    // sums the three colour channels.
    auto brightness = [&](long nAlong)
    {
        const Point aAt = onFrame(rH, Point(nAlong, 3));
        const BitmapColor aColor = aAcc.GetPixel(aAt.Y(), aAt.X());
        return aColor.GetRed() + aColor.GetGreen() + aColor.GetBlue();
    };
    // Three pixels past the margin lies the page's border, three before it the space for the
    // content.
    EXPECT_EQ(brightness(nZero + rH.GetMargin2() + 3), 3 * 240) << "the right border";
    EXPECT_EQ(brightness(nZero + rH.GetMargin2() - 3), 3 * 255) << "between the margins";

    // A marked object's edges replace the margins.
    mark(addRect(Rectangle(Point(2000, 3000), Point(6000, 5000))));
    // After marking, the horizontal ruler is asked again by itself. Its margins become the
    // rectangle's edges at 2000 and 6000, still counted from the page origin at 1000.
    mpShell->UpdateHorizontalRuler();
    EXPECT_EQ(rH.GetMargin1(), px(2000, 0).X() - px(1000, 0).X());
    EXPECT_EQ(rH.GetMargin2(), px(6000, 0).X() - px(1000, 0).X());
}

TEST_F(DrawRulerState, AMarginDraggedOnTheRulerSetsThePagesBorders)
{
    // The ruler must know the margins before the press, or there would be nothing at the zero
    // point to take hold of.
    mpShell->UpdateHorizontalRuler();
    mpFrame->GetBindings().Update();
    qd::Ruler& rH = *hRuler();
    // The left margin stands at the zero point (the page origin is the left border's corner).
    ASSERT_EQ(rH.GetMargin1(), 0);
    // The window offset belongs in here because the press is given in the ruler's own pixels. It
    // is left out further down, where the content window maps the place.
    const long nZero = rH.GetWinOffset() + rH.GetPageOffset() + rH.GetNullOffset();
    mpFrame->GetWindow().DispatchMouseButtonDown(
        MouseEvent(onFrame(rH, Point(nZero, 10)), 1, 0, MOUSE_LEFT));
    ASSERT_TRUE(rH.IsDragging());
    const Point aTo = onFrame(rH, Point(nZero + 40, 10));
    mpFrame->GetWindow().DispatchMouseMove(MouseEvent(aTo, 0, 0, MOUSE_LEFT));
    mpFrame->GetWindow().DispatchMouseButtonUp(MouseEvent(aTo, 1, 0, MOUSE_LEFT));
    EXPECT_FALSE(rH.IsDragging());
    // The new border is where the content window maps the margin's pixel (the page at 0).
    const long nPixel = rH.GetPageOffset() + rH.GetNullOffset() + 40;
    // The page begins at logical 0, so the logical position of the margin is the border's width
    // itself.
    const sal_Int32 nLeft = sal_Int32(win().PixelToLogic(Point(nPixel, 0)).X());
    EXPECT_GT(nLeft, 1000);
    // Only the left border changes; the other three come back as they were sent.
    for (QdPage* pPage : allPages())
        EXPECT_EQ(borders(*pPage), (Borders{nLeft, 2000, 3000, 4000}));
    EXPECT_EQ(maUndoManager.GetUndoActionCount(), 1u);
}

TEST_F(DrawRulerState, AMarkedObjectsEdgeDraggedOnTheVerticalRulerMovesIt)
{
    QdrObject* pRect = addRect(Rectangle(Point(2000, 3000), Point(6000, 5000)));
    mark(pRect);
    // With the rectangle marked, the vertical ruler's margins are its upper and lower edges, and
    // the second margin is the handle for the lower one.
    mpShell->UpdateVerticalRuler();
    mpFrame->GetBindings().Update();
    qd::Ruler& rV = *vRuler();
    const long nZero = rV.GetWinOffset() + rV.GetPageOffset() + rV.GetNullOffset();
    // The lower edge, 30 pixels down.
    const long nFrom = nZero + rV.GetMargin2();
    mpFrame->GetWindow().DispatchMouseButtonDown(
        MouseEvent(onFrame(rV, Point(10, nFrom)), 1, 0, MOUSE_LEFT));
    // Checked before moving on: a press that missed the edge would otherwise show up only as a
    // puzzling rectangle at the end.
    ASSERT_EQ(rV.GetDragType(), RULER_TYPE_MARGIN2);
    const Point aTo = onFrame(rV, Point(10, nFrom + 30));
    mpFrame->GetWindow().DispatchMouseMove(MouseEvent(aTo, 0, 0, MOUSE_LEFT));
    mpFrame->GetWindow().DispatchMouseButtonUp(MouseEvent(aTo, 1, 0, MOUSE_LEFT));
    // The margin is read after the drag, so this is the place where the ruler itself put it.
    // Without the window offset it is a content window pixel.
    const long nPixel = rV.GetPageOffset() + rV.GetNullOffset() + rV.GetMargin2();
    const long nBottom = win().PixelToLogic(Point(0, nPixel)).Y();
    EXPECT_GT(nBottom, 5000);
    // The lower edge alone follows, so the rectangle becomes taller and is not shifted.
    EXPECT_EQ(pRect->GetLogicRect(), Rectangle(Point(2000, 3000), Point(6000, nBottom)));
    for (QdPage* pPage : allPages())
        EXPECT_EQ(borders(*pPage), (Borders{1000, 2000, 3000, 4000})) << "borders stay";
}

TEST_F(DrawRulerState, TheStatusBarGivesPositionSizePageAndLayout)
{
    // Two ranges: from position to size, and from page to layout.
    QfxItemSet aSet(maDoc.GetItemPool(),
                    {SID_ATTR_POSITION, SID_ATTR_SIZE, SID_STATUS_PAGE, SID_STATUS_LAYOUT});
    QdrObject* pA = addRect(Rectangle(Point(2000, 3000), Point(6000, 5000)));
    QdrObject* pB = addRect(Rectangle(Point(3000, 4000), Point(9000, 8000)));
    mark(pA);
    mark(pB);
    mpShell->GetStatusBarState(aSet);
    // The marked objects against the page origin (1000, 2000).
    EXPECT_EQ(item<QfxPointItem>(aSet, SID_ATTR_POSITION).GetValue(), Point(1000, 1000));
    EXPECT_EQ(item<QvxSizeItem>(aSet, SID_ATTR_SIZE).GetSize(), Size(7000, 5000));
    EXPECT_EQ(item<QfxStringItem>(aSet, SID_STATUS_PAGE).GetValue(), rtl::OUString(u"Slide 1 / 1"));
    // Only the part before the ~LT~ separator is shown as the layout's name.
    page().SetLayoutName(rtl::OUString(u"Dawn~LT~Outline"));
    mpShell->GetStatusBarState(aSet);
    EXPECT_EQ(item<QfxStringItem>(aSet, SID_STATUS_LAYOUT).GetValue(), rtl::OUString(u"Dawn"));

    // In layer mode the layer the marked objects share is named.
    mpShell->ChangeEditMode(qd::EM_PAGE, true);
    mpShell->GetStatusBarState(aSet);
    const rtl::OUString aLayer = maDoc.GetLayerAdmin().GetLayerPerID(pA->GetLayer())->GetName();
    EXPECT_EQ(item<QfxStringItem>(aSet, SID_STATUS_PAGE).GetValue(),
              rtl::OUString(u"Slide 1 / 1 (") + aLayer + u")");

    // Nothing marked: the mouse position, no size; in the document's UI scale.
    view().UnmarkAllObj();
    // A scale of one half, so that the scaling of the position shows in the result.
    maDoc.SetUIScale(Fraction(1, 2));
    const Point aMouse(100, 80);
    moveTo(aMouse);
    mpShell->GetStatusBarState(aSet);
    // The page origin is taken off first and the scale applied afterwards, by the halving below.
    const Point aLogic = logic(aMouse) - Point(1000, 2000);
    EXPECT_EQ(item<QfxPointItem>(aSet, SID_ATTR_POSITION).GetValue(),
              Point(aLogic.X() / 2, aLogic.Y() / 2));
    // The size field is still set without a mark, with zero for both sides.
    EXPECT_EQ(item<QvxSizeItem>(aSet, SID_ATTR_SIZE).GetSize(), Size(0, 0));
}

TEST_F(DrawRulerState, TheZoomSliderSnapsToTheWholePageAndToHundred)
{
    QfxItemSet aSet(maDoc.GetItemPool(), {11065, 11065});
    mpShell->GetStatusBarState(aSet);
    // The reference stays on the item in this set, which the zoom commands below do not refill.
    // The snapping points are therefore those worked out before the view was zoomed.
    const auto& rSlider = item<QvxZoomSliderItem>(aSet, 11065);
    EXPECT_EQ(rSlider.GetValue(), win().GetZoom());
    EXPECT_EQ(rSlider.GetMinZoom(), win().GetMinZoom());
    EXPECT_EQ(rSlider.GetMaxZoom(), win().GetMaxZoom());
    ASSERT_EQ(rSlider.GetSnappingPoints().size(), 2u);
    EXPECT_EQ(rSlider.GetSnappingPoints()[1], 100);
    // The first is what the page zoom gives.
    EXPECT_EQ(run(u".orv:Zoom100Percent"), QfxDispatchError::None);
    EXPECT_EQ(run(u".orv:ZoomPage"), QfxDispatchError::None);
    EXPECT_EQ(rSlider.GetSnappingPoints()[0], win().GetZoom());
}

constexpr sal_uInt16 SID_ATTR_ZOOM_FIELD = 10000;

TEST_F(DrawRulerState, TheZoomFieldAndSliderFollowEveryZoomOfTheView)
{
    QfxBindings& rBindings = mpFrame->GetBindings();
    // The two controllers make the field's and the slider's ids known to the bindings, which then
    // keep their states up to date.
    QfxControllerItem aField(SID_ATTR_ZOOM_FIELD, rBindings);
    QfxControllerItem aSlider(11065, rBindings);
    rBindings.Update();
    // Reads what the bindings hold and not what the window says. The item's class tells field from
    // slider, and -1 stands for no state or one of another kind.
    const auto shown = [&rBindings](sal_uInt16 nId) -> long
    {
        const QfxPoolItem* pItem = nullptr;
        rBindings.GetState(nId, &pItem);
        if (const auto* pZoom = dynamic_cast<const QvxZoomItem*>(pItem))
            return pZoom->GetValue();
        if (const auto* pSlider = dynamic_cast<const QvxZoomSliderItem*>(pItem))
            return pSlider->GetValue();
        return -1;
    };
    ASSERT_EQ(shown(SID_ATTR_ZOOM_FIELD), win().GetZoom());
    // A rectangle, as a resize fits the page, and a percentage.
    const std::function<void()> aZooms[] = {
        [this] { mpShell->SetZoomRect(Rectangle(Point(1000, 2000), Size(4000, 3000))); },
        [this] { mpShell->SetZoom(win().GetZoom() / 2); }};
    for (const auto& fZoom : aZooms)
    {
        const long nBefore = win().GetZoom();
        fZoom();
        // If the zoom had not changed, the old states would still match and the checks after it
        // would prove nothing.
        ASSERT_NE(nBefore, win().GetZoom());
        rBindings.Update();
        EXPECT_EQ(shown(SID_ATTR_ZOOM_FIELD), win().GetZoom());
        EXPECT_EQ(shown(11065), win().GetZoom());
    }
}

TEST_F(DrawRulerState, WhileTheShowsFunctionIsCurrentTheRulersRest)
{
    // A function that does nothing but carry the presentation's slot id, which is enough for the
    // shell to let the ruler commands rest.
    struct ShowFunction : qd::FuPoor
    {
        ShowFunction() : qd::FuPoor(10157) {} // ".orv:Presentation"
    };
    mpShell->SetCurrentFunction(std::make_shared<ShowFunction>());
    const QvxLongLRSpaceItem aLR(3000, 12000);
    // The same margins change the borders in the test of the margin command. Here they leave both
    // the pages and the undo list untouched.
    mpDispatcher->Execute(SID_ATTR_LONG_LRSPACE, QFX_CALLMODE_SYNCHRON, {&aLR});
    for (QdPage* pPage : allPages())
        EXPECT_EQ(borders(*pPage), (Borders{1000, 2000, 3000, 4000}));
    EXPECT_EQ(maUndoManager.GetUndoActionCount(), 0u);
    // The shell lets go of the function before the fixture is taken down.
    mpShell->SetCurrentFunction(qd::FunctionReference());
}

TEST_F(DrawRulerState, TheStatusBarShowsWhatTheViewDoes)
{
    StatusBar aBar(&mpFrame->GetWindow());
    aBar.InsertItem(SID_CONTEXT, 160);
    aBar.InsertItem(SID_STATUS_PAGE, 120);
    aBar.InsertItem(SID_STATUS_LAYOUT, 120);
    aBar.SetPosSizePixel(Point(0, 380), Size(500, 20));
    aBar.Show();
    // The manager ties the bar's items to the bindings by their ids. It is declared after the bar
    // and so is destroyed before it.
    QfxStatusBarManager aManager(aBar, mpFrame->GetBindings());
    mark(addRect(Rectangle(Point(2000, 3000), Point(6000, 5000))));
    moveTo(Point(300, 300));
    // The text of the fields arrives late: what the mouse move set going is run first, and the
    // bindings then pass the states on to the bar.
    settle();
    mpFrame->GetBindings().Update();
    EXPECT_EQ(aBar.GetItemText(SID_CONTEXT), rtl::OUString(u"1 object marked"));
    EXPECT_EQ(aBar.GetItemText(SID_STATUS_PAGE), rtl::OUString(u"Slide 1 / 1"));

    Bitmap aBitmap = RenderWindow(mpFrame->GetWindow());
    const std::filesystem::path aPath = std::filesystem::temp_directory_path() /
                                        ("quor_statusbar_" + std::to_string(getpid()) + ".png");
    EXPECT_TRUE(WriteBitmapToPNG(aBitmap, rtl::OUString::createFromAscii(aPath.c_str())));
    if (!std::getenv("QUOR_KEEP_RULER_PNG"))
        std::filesystem::remove(aPath);
}
} // namespace

namespace
{
using DrawShellMouse = qdtest::DrawEditingFixture;

TEST_F(DrawShellMouse, ADragLeavingTheWindowGoesOnWithTheFocusAndBreaksOffWithout)
{
    // The focus is set explicitly, since it decides what happens when the drag leaves the window.
    win().GrabFocus();
    press(Point(50, 50));
    moveTo(Point(90, 90));
    ASSERT_TRUE(view().IsMarkObj()) << "a rubber band on the empty page";
    // The pixel is 20 to the left of the window. With the focus held the drag goes on, and the
    // release back inside ends it before the second half.
    moveTo(Point(-20, 60));
    EXPECT_TRUE(view().IsAction()) << "the window has the focus";
    release(Point(60, 60));

    press(Point(50, 50));
    moveTo(Point(90, 90));
    ASSERT_TRUE(view().IsAction());
    ::Window aOther(&mpFrame->GetWindow());
    aOther.Show();
    // The drag is already under way when the focus goes elsewhere. Nothing has broken off yet; it
    // is the next move outside that ends it.
    aOther.GrabFocus();
    ASSERT_FALSE(win().HasFocus());
    moveTo(Point(-20, 60));
    EXPECT_FALSE(view().IsAction());
    // No button release comes in this half, so the mouse has to be let go as the action is broken
    // off, or the window would keep receiving its events.
    EXPECT_FALSE(win().IsMouseCaptured());
}

TEST_F(DrawShellMouse, TheMouseBringsBackTheApplicationBackgroundOfTheConfiguration)
{
    // A colour unlikely to be the configured one, so that the move has something to put back.
    view().SetApplicationBackgroundColor(Color(1, 2, 3));
    moveTo(Point(70, 70));
    // The configuration is read after the move, and the expected colour is taken from it and not
    // written down here.
    const qvtools::ColorConfig aConfig;
    EXPECT_EQ(view().GetApplicationBackgroundColor(),
              Color(aConfig.GetColorValue(qvtools::APPBACKGROUND).nColor))
        << "a presentation's views show the application background";
}
} // namespace

namespace
{
TEST_F(DrawShellMouse, Year2000IsDoneWithoutAFormShellToTell)
{
    // This base made no form shell manager: nothing to give the year to, and no failure.
    ASSERT_FALSE(mpBase->GetFormShellManager());
    // The command's table gives it no formal argument: a caller hands the year to the shell.
    QfxRequest aReq(12087, QFX_CALLMODE_SYNCHRON, maDoc.GetItemPool());
    aReq.AppendItem(QfxUInt16Item(12087, 1950));
    // The request goes straight to the shell because it carries the year as an item. It must be
    // marked done although nobody received the 1950.
    mpShell->ExecuteSlot(aReq);
    EXPECT_TRUE(aReq.IsDone());
    // The same command by way of the dispatcher and without a year has to pass without an error
    // too.
    mpDispatcher->Execute(12087, QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(mpDispatcher->GetLastError(), QfxDispatchError::None);
    // A form shell made by itself starts at 0, so the year sent above has left no trace in it.
    FmFormShell aFormShell(nullptr);
    EXPECT_EQ(aFormShell.GetY2KState(), 0) << "none set";
}
} // namespace
