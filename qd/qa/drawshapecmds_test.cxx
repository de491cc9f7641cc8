// The draw view shell's shape merges, distribution, title and description, and the grid and
// snap lines in front, dispatched as the menus dispatch them.
#include "drawshellfixture.hxx"

#include <docmodel/qdpage.hxx>
#include <modulebase/qdresid.hxx>
#include <view/view.hxx>

#include <appframe/request.hxx>
#include <guikit/button.hxx>
#include <guikit/dialog.hxx>
#include <guikit/edit.hxx>
#include <guikit/msgbox.hxx>
#include <itemstore/items.hxx>
#include <shapekit/distribdlg.hxx>
#include <shapekit/namedlg.hxx>
#include <shapekit/scene3d.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdview.hxx>

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace
{
// Tests that run slots through the shell's dispatcher and then look at the page, the view's marks
// and the undo manager. A test usually adds rectangles, which leaves them marked together, asks
// whether a slot is enabled, executes it synchronously and checks the resulting geometry, texts or
// flags. Dialogs and message boxes are answered from static queues, so the answer has to be pushed
// before the command runs. The fixture empties these queues around each test.
constexpr sal_uInt16 SID_POLY_MERGE = 5679, SID_POLY_SUBSTRACT = 5680, SID_POLY_INTERSECT = 5681,
                     SID_DISTRIBUTE_DLG = 5683, SID_OBJECT_TITLE_DESCRIPTION = 27033,
                     SID_GRID_FRONT = 27323, SID_HELPLINES_FRONT = 27325, SID_SELECTALL = 5723;

class ShapeCommands : public qdtest::DrawShellFixture
{
protected:
    // The base set-up has to come first, since mpShell is dereferenced right after it. The script
    // queues are static and outlive a test, so they are cleared here as well as in TearDown.
    void SetUp() override
    {
        qdtest::DrawShellFixture::SetUp();
        mpView = mpShell->GetView();
        mpSlide = maDoc.GetQdPage(0, PK_STANDARD);
        ModalScript::Reset();
        DialogScript::Reset();
    }
    void TearDown() override
    {
        // An unused script may hold references to locals of the finished test body, as the title
        // test's lambda does, so it is dropped here.
        ModalScript::Reset();
        DialogScript::Reset();
        qdtest::DrawShellFixture::TearDown();
    }
    // Inserts straight into the page and adds the shape to the marks without clearing earlier
    // ones. Several calls in a row therefore build up a multiple selection, and the order of calls
    // is the stacking order.
    QdrObject* add(const Rectangle& rRect)
    {
        auto* pObj = new QdrRectObj(rRect);
        mpSlide->InsertObject(pObj);
        mpView->MarkObj(pObj, mpView->GetQdrPageView());
        return pObj;
    }
    // Only QFX_ITEM_DISABLED counts as disabled; any other state, with or without an item, counts
    // as enabled.
    bool enabled(sal_uInt16 nSlot)
    {
        const QfxPoolItem* pState = nullptr;
        return mpDispatcher->QueryState(nSlot, pState) != QFX_ITEM_DISABLED;
    }
    // A set makes the comparison independent of the polygon's start point, its direction and a
    // repeated closing point. If the object is not a path, or has more than one polygon, the
    // result is empty and matches none of the expected sets.
    std::set<std::pair<long, long>> cornersOfOnly()
    {
        std::set<std::pair<long, long>> aCorners;
        EXPECT_EQ(mpSlide->GetObjCount(), 1u);
        const auto* pPath = dynamic_cast<const QdrPathObj*>(mpSlide->GetObj(0));
        if (!pPath || pPath->GetPathPoly().Count() != 1)
            return aCorners;
        const Polygon& rPoly = pPath->GetPathPoly().GetObject(0);
        for (sal_uInt16 i = 0; i < rPoly.GetSize(); ++i)
            aCorners.emplace(rPoly.GetPoint(i).X(), rPoly.GetPoint(i).Y());
        return aCorners;
    }

    // Borrowed pointers, fetched anew in SetUp for each test; the fixture deletes neither.
    qd::View* mpView = nullptr;
    QdPage* mpSlide = nullptr;
};

TEST_F(ShapeCommands, EachMergeReplacesTheMarkedShapesByTheirAreaInOneUndoStep)
{
    // Two squares overlapping by a quarter: 1000..2999 and 2000..3999 each way.
    struct Case
    {
        sal_uInt16 nSlot;
        std::set<std::pair<long, long>> aCorners;
    };
    // Rectangles include their last unit, so position 1000 with size 2000 ends at 2999. The
    // subtraction cuts the second square out of the first, leaving an L with its inner corner at
    // (2000, 2000); the intersection runs from 2000 to 2999 both ways.
    const Case aCases[] = {
        {SID_POLY_MERGE,
         {{1000, 1000},
          {2999, 1000},
          {2999, 2000},
          {3999, 2000},
          {3999, 3999},
          {2000, 3999},
          {2000, 2999},
          {1000, 2999}}},
        {SID_POLY_SUBSTRACT,
         {{1000, 1000}, {2999, 1000}, {2999, 2000}, {2000, 2000}, {2000, 2999}, {1000, 2999}}},
        {SID_POLY_INTERSECT, {{2000, 2000}, {2999, 2000}, {2999, 2999}, {2000, 2999}}},
    };
    for (const Case& rCase : aCases)
    {
        QdrObject* pA = add(Rectangle(Point(1000, 1000), Size(2000, 2000)));
        QdrObject* pB = add(Rectangle(Point(2000, 2000), Size(2000, 2000)));
        ASSERT_TRUE(enabled(rCase.nSlot));
        const int nUndo = maUndoManager.GetUndoActionCount();
        mpDispatcher->Execute(rCase.nSlot, QFX_CALLMODE_SYNCHRON);
        EXPECT_EQ(cornersOfOnly(), rCase.aCorners) << rCase.nSlot;
        EXPECT_EQ(int(maUndoManager.GetUndoActionCount()), nUndo + 1);
        // Undo must bring back the same two objects in their old order, so the checks below
        // compare pointers and not just geometry.
        maUndoManager.Undo();
        ASSERT_EQ(mpSlide->GetObjCount(), 2u);
        EXPECT_EQ(mpSlide->GetObj(0), pA);
        EXPECT_EQ(mpSlide->GetObj(1), pB);
        // The marks go before the shapes they point to are deleted. RemoveObject hands the object
        // back to the caller, and taking index 1 first leaves index 0 in place.
        mpView->UnmarkAllObj();
        delete mpSlide->RemoveObject(1);
        delete mpSlide->RemoveObject(0);
        maUndoManager.Clear();
    }
    // One shape alone is not merged.
    add(Rectangle(Point(1000, 1000), Size(2000, 2000)));
    EXPECT_FALSE(enabled(SID_POLY_MERGE));
    EXPECT_FALSE(enabled(SID_DISTRIBUTE_DLG));
}

TEST_F(ShapeCommands, AMarkedSceneDisablesTheMergesAndCombine)
{
    add(Rectangle(Point(1000, 1000), Size(2000, 2000)));
    add(Rectangle(Point(2000, 2000), Size(2000, 2000)));
    // Checked before the scene is added, so that the disabling below can only come from the scene.
    ASSERT_TRUE(enabled(SID_POLY_INTERSECT));
    auto* pScene = new E3dPolyScene;
    pScene->SetModel(&maDoc);
    pScene->NbcSetLogicRect(Rectangle(Point(6000, 1000), Size(2000, 2000)));
    mpSlide->InsertObject(pScene);
    mpView->MarkObj(pScene, mpView->GetQdrPageView());
    // The cast is needed because the loop deduces one element type from the braced list, and a
    // plain int among sal_uInt16 values would not compile.
    for (sal_uInt16 nSlot :
         {SID_POLY_MERGE, SID_POLY_SUBSTRACT, SID_POLY_INTERSECT, sal_uInt16(27026)})
        EXPECT_FALSE(enabled(nSlot)) << nSlot;
    EXPECT_TRUE(enabled(SID_DISTRIBUTE_DLG));
}

TEST_F(ShapeCommands, APlaceholderAmongTheMarksBlocksTheMergesAndTheDistribution)
{
    mpSlide->SetAutoLayout(AUTOLAYOUT_TITLE_CONTENT, true, true);
    QdrObject* pTitle = mpSlide->GetPresObj(PRESOBJ_TITLE);
    ASSERT_NE(pTitle, nullptr);
    // Counted before the two rectangles are added, hence the "+ 2" below. With the title, three
    // objects are marked, enough for the distribution too.
    const sal_uInt32 nObjects = mpSlide->GetObjCount();
    mpView->MarkObj(pTitle, mpView->GetQdrPageView());
    add(Rectangle(Point(1000, 9000), Size(2000, 2000)));
    add(Rectangle(Point(6000, 9000), Size(2000, 2000)));
    for (sal_uInt16 nSlot : {SID_POLY_MERGE, SID_DISTRIBUTE_DLG})
    {
        // Clearing what was shown in the previous round lets the check below expect exactly one
        // message for this slot.
        ModalScript::Reset();
        ModalScript::PushAnswer(RET_OK);
        mpDispatcher->Execute(nSlot, QFX_CALLMODE_SYNCHRON);
        EXPECT_EQ(mpSlide->GetObjCount(), nObjects + 2) << nSlot;
        ASSERT_EQ(ModalScript::GetShown().size(), 1u) << nSlot;
        EXPECT_EQ(ModalScript::GetShown()[0].aMessage, QdResId(20278).toString());
    }
    EXPECT_FALSE(DialogScript::HasPending());
    // Inserting through the page records no undo action, so the count is still zero unless a
    // refused command left one.
    EXPECT_EQ(maUndoManager.GetUndoActionCount(), 0);
}

TEST_F(ShapeCommands, TheDistributionDialogSpreadsThreeObjectsAndTwoGetNone)
{
    QdrObject* pA = add(Rectangle(Point(1000, 1000), Size(1000, 1000)));
    QdrObject* pB = add(Rectangle(Point(2000, 4000), Size(1000, 1000)));
    EXPECT_FALSE(enabled(SID_DISTRIBUTE_DLG)) << "two objects";
    QdrObject* pC = add(Rectangle(Point(9000, 2000), Size(1000, 1000)));
    ASSERT_TRUE(enabled(SID_DISTRIBUTE_DLG));
    // The lambda runs while Execute is showing the dialog. That nothing is pending afterwards
    // proves the dialog opened.
    DialogScript::Push(
        [](Dialog& rDialog)
        {
            rDialog.GetControl<RadioButton>(QvxDistributeDialog::BTN_HOR_CENTER)->Check();
            rDialog.EndDialog(RET_OK);
        });
    mpDispatcher->Execute(SID_DISTRIBUTE_DLG, QFX_CALLMODE_SYNCHRON);
    EXPECT_FALSE(DialogScript::HasPending());
    EXPECT_EQ(pA->GetSnapRect().Left(), 1000);
    // With equal widths, spacing the centres evenly spaces the left edges evenly too: (1000 +
    // 9000) / 2 = 5000. The outer two stay put, and the vertical positions are untouched.
    EXPECT_EQ(pB->GetSnapRect().Left(), 5000); // half way between 1000 and 9000
    EXPECT_EQ(pB->GetSnapRect().Top(), 4000);
    EXPECT_EQ(pC->GetSnapRect().Left(), 9000);
    maUndoManager.Undo();
    EXPECT_EQ(pB->GetSnapRect().Left(), 2000);
}

TEST_F(ShapeCommands, TheOneMarkedObjectGetsTheTitleAndDescriptionEnteredAndCancelKeepsThem)
{
    QdrObject* pObj = add(Rectangle(Point(1000, 1000), Size(1000, 1000)));
    pObj->SetTitle(rtl::OUString(u"Old title"));
    // Clears the flag after the set-up changes, so that IsChanged below reflects the dialog's
    // edit.
    maDoc.SetChanged(false);
    ASSERT_TRUE(enabled(SID_OBJECT_TITLE_DESCRIPTION));
    rtl::OUString aOffered;
    DialogScript::Push(
        [&aOffered](Dialog& rDialog)
        {
            aOffered = rDialog.GetControl<Edit>(QvxObjectTitleDescDialog::ED_TITLE)->GetText();
            rDialog.GetControl<Edit>(QvxObjectTitleDescDialog::ED_TITLE)
                ->SetText(rtl::OUString(u"Sales"));
            rDialog.GetControl<Edit>(QvxObjectTitleDescDialog::ED_DESCRIPTION)
                ->SetText(rtl::OUString(u"Bars by quarter"));
            rDialog.EndDialog(RET_OK);
        });
    mpDispatcher->Execute(SID_OBJECT_TITLE_DESCRIPTION, QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(aOffered, u"Old title");
    EXPECT_EQ(pObj->GetTitle(), u"Sales");
    EXPECT_EQ(pObj->GetDescription(), u"Bars by quarter");
    EXPECT_TRUE(maDoc.IsChanged());

    DialogScript::Push(
        [](Dialog& rDialog)
        {
            rDialog.GetControl<Edit>(QvxObjectTitleDescDialog::ED_TITLE)
                ->SetText(rtl::OUString(u"Other"));
            rDialog.EndDialog(RET_CANCEL);
        });
    mpDispatcher->Execute(SID_OBJECT_TITLE_DESCRIPTION, QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(pObj->GetTitle(), u"Sales");

    // Two marked objects get no dialog.
    add(Rectangle(Point(4000, 1000), Size(1000, 1000)));
    EXPECT_FALSE(enabled(SID_OBJECT_TITLE_DESCRIPTION));
    const size_t nShown = DialogScript::GetShown().size();
    // Calls the shell's handler directly, so the handler itself must refuse two objects even when
    // the slot's disabled state is not consulted.
    QfxRequest aReq(SID_OBJECT_TITLE_DESCRIPTION, QFX_CALLMODE_SYNCHRON, mpDispatcher->GetPool());
    mpShell->ExecuteObjectAndStyleCommands(aReq);
    EXPECT_EQ(DialogScript::GetShown().size(), nShown);
}

TEST_F(ShapeCommands, SelectAllMarksThePathsPointsWithoutFrameHandlesElseAllObjects)
{
    Polygon aTriangle;
    for (const Point& r : {Point(1000, 1000), Point(3000, 1000), Point(2000, 3000)})
        aTriangle.Insert(POLY_APPEND, r);
    auto* pPath = new QdrPathObj(OBJ_POLY, PolyPolygon(aTriangle));
    mpSlide->InsertObject(pPath);
    add(Rectangle(Point(5000, 5000), Size(1000, 1000)));
    // add also marked the rectangle; the path must be the only marked object for its points to be
    // offered.
    mpView->UnmarkAllObj();
    mpView->MarkObj(pPath, mpView->GetQdrPageView());
    ASSERT_EQ(mpSlide->GetObjCount(), 2u);

    // Without frame handles the path shows its points, and select all takes those three. With them
    // back on, the same slot marks both objects instead.
    mpView->SetFrameHandles(false);
    ASSERT_TRUE(mpView->HasMarkablePoints());
    mpDispatcher->Execute(SID_SELECTALL, QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(mpView->GetMarkedPointCount(), 3u);
    EXPECT_TRUE(mpView->IsPointMarked(pPath, 2));
    EXPECT_EQ(mpView->GetMarkedObjectList().GetMarkCount(), 1u) << "the rectangle stays unmarked";

    mpView->SetFrameHandles(true);
    mpDispatcher->Execute(SID_SELECTALL, QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(mpView->GetMarkedObjectList().GetMarkCount(), 2u);
    mpView->UnmarkAllObj();
    EXPECT_EQ(mpView->GetMarkedPointCount(), 0u);
}

TEST_F(ShapeCommands, GridAndSnapLinesInFrontToggleAndAreReportedTogether)
{
    // Fails the test if the slot reports no boolean item, then returns false rather than
    // dereferencing null.
    auto state = [this](sal_uInt16 nSlot)
    {
        const QfxPoolItem* pState = nullptr;
        mpDispatcher->QueryState(nSlot, pState);
        const auto* pBool = dynamic_cast<const QfxBoolItem*>(pState);
        EXPECT_NE(pBool, nullptr) << nSlot;
        return pBool && pBool->GetValue();
    };
    EXPECT_FALSE(state(SID_GRID_FRONT));
    EXPECT_FALSE(state(SID_HELPLINES_FRONT));
    mpDispatcher->Execute(SID_GRID_FRONT, QFX_CALLMODE_SYNCHRON);
    EXPECT_TRUE(mpView->IsGridFront());
    EXPECT_FALSE(mpView->IsHlplFront());
    EXPECT_TRUE(state(SID_GRID_FRONT));
    // The grid goes on, then the snap lines, then the grid off again. Ending with only the snap
    // lines in front shows that neither toggle disturbs the other.
    mpDispatcher->Execute(SID_HELPLINES_FRONT, QFX_CALLMODE_SYNCHRON);
    mpDispatcher->Execute(SID_GRID_FRONT, QFX_CALLMODE_SYNCHRON);
    EXPECT_FALSE(mpView->IsGridFront());
    EXPECT_TRUE(mpView->IsHlplFront());
    EXPECT_TRUE(state(SID_HELPLINES_FRONT));
}
} // namespace
