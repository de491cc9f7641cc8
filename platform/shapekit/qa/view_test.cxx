// The drawing view's marks, the attributes of the marked objects, and the marked objects
// copied into a model of their own.
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdomedia.hxx>
#include <shapekit/svdogrp.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdocapt.hxx>
#include <shapekit/svdview.hxx>
#include <shapekit/xitems.hxx>

#include <guikit/svapp.hxx>
#include <itemstore/itemset.hxx>
#include <office/resource.hxx>
#include <uitools/undo.hxx>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
// Exercises a drawing view over one shared model: marking, picking, mouse actions, layers, groups,
// captions, attributes, path points and the notices a view sends. The fixture gives each test a
// page of three rectangles and an undo manager tied to the model, so a test can count the steps an
// action leaves and take them back. Tests make their own view, show the page in it and then mark,
// because marks need a shown page. The view is local to the test and so is gone before TearDown
// detaches the undo manager. Several tests run a table of cases through one view, which is why
// their loops reset marks or end the running action between rows.
struct ViewTest : ::testing::Test
{
    void SetUp() override
    {
        maModel.SetQdrUndoManager(&maUndo);
        mpPage = maModel.AllocPage(false);
        mpPage->SetSize(Size(28000, 21000));
        maModel.InsertPage(mpPage);
        for (sal_Int32 i = 0; i < 3; ++i)
        {
            // The rectangles stand in a row with gaps of 200 between them: x from 1000 to 1799,
            // 2000 to 2799 and 3000 to 3799, all with y from 500 to 899. A size of 800 ends at
            // 1799 because the right and bottom edges are inclusive. The coordinates in the tests
            // below rest on these numbers.
            maObjs[i] = new QdrRectObj(Rectangle(Point(1000 * (i + 1), 500), Size(800, 400)));
            mpPage->InsertObject(maObjs[i]);
        }
    }
    void TearDown() override
    {
        // The undo actions go first, while the model they were recorded on is still whole. Members
        // are destroyed in reverse order, so maModel dies before maUndo, and actions left in the
        // list would outlive their model.
        maUndo.Clear();
        maModel.SetQdrUndoManager(nullptr);
    }
    sal_Int32 width(const QdrObject* p) const
    {
        // The cast is unchecked: it relies on XATTR_LINEWIDTH being the id under which an
        // XLineWidthItem is stored.
        return static_cast<const XLineWidthItem&>(p->GetMergedItem(XATTR_LINEWIDTH)).GetValue();
    }

    QfxUndoManager maUndo;
    QdrModel maModel;
    QdrPage* mpPage = nullptr;
    // The page holds these objects once they are inserted. A test that takes one out with
    // RemoveObject gets it back to delete, and then sets the entry to null so that nothing later
    // reaches the dead object.
    QdrObject* maObjs[3] = {};
};

TEST_F(ViewTest, MarksBelongToThePageShown)
{
    QdrView aView(&maModel);
    aView.MarkObj(maObjs[0], aView.GetQdrPageView()); // no page shown: nothing
    EXPECT_FALSE(aView.AreObjectsMarked());
    QdrPageView* pPV = aView.ShowQdrPage(mpPage);
    ASSERT_NE(pPV, nullptr);
    aView.MarkObj(maObjs[2], pPV);
    aView.MarkObj(maObjs[0], pPV);
    // Marking the same object again neither adds a second mark nor takes the first away.
    aView.MarkObj(maObjs[0], pPV);
    ASSERT_EQ(aView.GetMarkedObjectList().GetMarkCount(), 2u);
    // Marks keep the order in which they were made, not the order on the page: the third object
    // was marked first, so it is mark 0.
    EXPECT_EQ(aView.GetMarkedObjectList().GetMark(0)->GetMarkedQdrObj(), maObjs[2]);
    // The rectangle spans both marked objects, from the first one's left edge at 1000 to the third
    // one's right edge at 3000 + 800 - 1 = 3799. The unmarked one between them plays no part.
    EXPECT_EQ(aView.GetMarkedObjRect(), Rectangle(Point(1000, 500), Point(3799, 899)));

    // An object taken out of the page loses its mark; a page leaving the model is hidden.
    delete mpPage->RemoveObject(maObjs[2]->GetOrdNum());
    maObjs[2] = nullptr;
    EXPECT_EQ(aView.GetMarkedObjectList().GetMarkCount(), 1u);
    aView.MarkAllObj();
    EXPECT_EQ(aView.GetMarkedObjectList().GetMarkCount(), 2u);
    // The view still shows this page and has two marks on it, so the deletion has to reach the
    // view and clear both.
    maModel.DeletePage(0);
    EXPECT_EQ(aView.GetQdrPageView(), nullptr);
    EXPECT_FALSE(aView.AreObjectsMarked());
}

// What a press would begin: an object of the current kind in the create mode; else dragging
// the marked objects, typing into a marked text (a text frame always, any text object with
// quick text edit), or marking what lies there.
TEST_F(ViewTest, APressBeginsWhatTheEditModeAndTheHitSay)
{
    QdrView aView(&maModel);
    QdrPageView* pPV = aView.ShowQdrPage(mpPage);
    ASSERT_NE(pPV, nullptr);
    auto* pFrame = new QdrRectObj(OBJ_TEXT, Rectangle(Point(5000, 5000), Size(2000, 1000)));
    mpPage->InsertObject(pFrame);
    aView.MarkObj(maObjs[0], pPV);
    aView.MarkObj(pFrame, pPV);
    using Kind = QdrViewEventKind;
    // In order: the middle of the marked first rectangle, the middle of the marked text frame, the
    // middle of the unmarked second rectangle, and a spot clear of all objects.
    const Point aOnMarked(1400, 700), aOnFrame(6000, 5500), aOnOther(2400, 700),
        aEmpty(12000, 12000);
    struct Case
    {
        QdrViewEditMode eMode;
        bool bQuickTextEdit;
        Point aAt;
        Kind eEvent;
        QdrObject* pObj;
        // Tells whether the object under the point is marked, whatever the event will be: the
        // first row expects true although the create mode would begin a new object there.
        bool bMarkedObjHit;
    } const aCases[] = {
        {QDREDITMODE_CREATE, false, aOnMarked, Kind::BegCreateObj, maObjs[0], true},
        {QDREDITMODE_CREATE, false, aEmpty, Kind::BegCreateObj, nullptr, false},
        {QDREDITMODE_EDIT, false, aOnMarked, Kind::BegDragObj, maObjs[0], true},
        {QDREDITMODE_EDIT, true, aOnMarked, Kind::BegTextEdit, maObjs[0], true},
        {QDREDITMODE_EDIT, false, aOnFrame, Kind::BegTextEdit, pFrame, true},
        {QDREDITMODE_EDIT, true, aOnOther, Kind::BegMark, maObjs[1], false},
        {QDREDITMODE_EDIT, false, aEmpty, Kind::BegMark, nullptr, false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << c.eMode << " " << c.aAt.X() << "," << c.aAt.Y());
        aView.SetEditMode(c.eMode);
        // Quick text edit matters for marked objects alone. With it on, the marked rectangle gives
        // BegTextEdit instead of BegDragObj, while the unmarked one still gives BegMark.
        aView.SetQuickTextEditMode(c.bQuickTextEdit);
        // PickAnything reports what a press would do without doing it, so the marks made above
        // hold for all rows. DoMouseEvent, further down, carries the event out.
        const QdrViewEvent aEvent = aView.PickAnything(c.aAt, 2);
        EXPECT_EQ(aEvent.eEvent, c.eEvent);
        EXPECT_EQ(aEvent.pObj, c.pObj);
        EXPECT_EQ(aEvent.pHdl, nullptr);
        EXPECT_EQ(aEvent.bMarkedObjHit, c.bMarkedObjHit);
    }

    // Marking an object under the press drags it alone; on empty space a rectangle marks.
    aView.SetEditMode(QDREDITMODE_EDIT);
    ASSERT_TRUE(aView.DoMouseEvent(aView.PickAnything(aOnOther, 2), aOnOther, 2));
    // Two objects were marked before the press. The press on an unmarked one replaces both marks
    // with its own.
    ASSERT_EQ(aView.GetMarkedObjectList().GetMarkCount(), 1u);
    EXPECT_EQ(aView.GetMarkedObjectList().GetMark(0)->GetMarkedQdrObj(), maObjs[1]);
    EXPECT_TRUE(aView.IsDragObj());
    // Breaks off the drag just begun, so the next press starts from an idle view. The mark on the
    // second rectangle stays until the press on empty space drops it.
    aView.BrkAction();
    ASSERT_TRUE(aView.DoMouseEvent(aView.PickAnything(aEmpty, 2), aEmpty, 2));
    EXPECT_TRUE(aView.IsMarkObj());
    EXPECT_FALSE(aView.AreObjectsMarked());
    aView.BrkAction();
    aView.SetEditMode(QDREDITMODE_CREATE);
    // The create mode says that a press draws, the current kind says what it draws, so both are
    // set before the press.
    aView.SetCurrentObj(OBJ_RECT);
    ASSERT_TRUE(aView.DoMouseEvent(aView.PickAnything(aEmpty, 2), aEmpty, 2));
    EXPECT_TRUE(aView.IsCreateObj());
    aView.BrkAction();
}

TEST_F(ViewTest, PicturesOnlyOrMediaObjectsOnlyHaveAContextOfTheirOwn)
{
    QdrObject* pPicture = new QdrGrafObj(Graphic(), Rectangle(Point(0, 2000), Size(500, 500)));
    // Movie and sound are the same class here, so the names serve to tell the two objects apart in
    // the table and nothing more.
    QdrObject* pMovie = new QdrMediaObj(Rectangle(Point(1000, 2000), Size(500, 500)));
    QdrObject* pSound = new QdrMediaObj(Rectangle(Point(2000, 2000), Size(500, 500)));
    for (QdrObject* p : {pPicture, pMovie, pSound})
        mpPage->InsertObject(p);
    QdrView aView(&maModel);
    QdrPageView* pPV = aView.ShowQdrPage(mpPage);
    struct Case
    {
        // The context is special when all marked objects are of one such kind: two media objects
        // give the media context, but a media object with a rectangle, or a picture with a media
        // object, falls back to the standard one, as no marks do.
        std::vector<QdrObject*> aMarked;
        QdrViewContext eContext;
    };
    const Case aCases[] = {
        {{}, QDRCONTEXT_STANDARD},
        {{pPicture}, QDRCONTEXT_GRAPHIC},
        {{pMovie}, QDRCONTEXT_MEDIA},
        {{pMovie, pSound}, QDRCONTEXT_MEDIA},
        {{pMovie, maObjs[0]}, QDRCONTEXT_STANDARD},
        {{pPicture, pSound}, QDRCONTEXT_STANDARD},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.aMarked.size());
        aView.UnmarkAllObj();
        for (QdrObject* p : c.aMarked)
            aView.MarkObj(p, pPV);
        EXPECT_EQ(c.eContext, aView.GetContext());
    }
}

TEST_F(ViewTest, AttributesMergeAndApplyWithUndo)
{
    QdrView aView(&maModel);
    QdrPageView* pPV = aView.ShowQdrPage(mpPage);
    maObjs[0]->SetMergedItem(XLineWidthItem(50));
    maObjs[1]->SetMergedItem(XLineWidthItem(50));
    maObjs[2]->SetMergedItem(XLineWidthItem(70));
    aView.MarkObj(maObjs[0], pPV);
    aView.MarkObj(maObjs[1], pPV);

    QfxItemSet aSet(maModel.GetItemPool(), XATTR_LINEWIDTH, XATTR_LINEWIDTH);
    ASSERT_TRUE(aView.GetAttributes(aSet));
    // Both marked objects have width 50, so the set holds one definite value.
    EXPECT_EQ(aSet.GetItemState(XATTR_LINEWIDTH), QFX_ITEM_SET);
    aView.MarkObj(maObjs[2], pPV);
    // A fresh set is used so that the first answer cannot linger in it. With widths 50, 50 and 70
    // marked, there is no common value and the item's state becomes "don't care".
    QfxItemSet aMixed(maModel.GetItemPool(), XATTR_LINEWIDTH, XATTR_LINEWIDTH);
    aView.GetAttributes(aMixed);
    EXPECT_EQ(aMixed.GetItemState(XATTR_LINEWIDTH), QFX_ITEM_DONTCARE);

    QfxItemSet aNew(maModel.GetItemPool(), XATTR_LINEWIDTH, XATTR_LINEWIDTH);
    aNew.Put(XLineWidthItem(90));
    ASSERT_TRUE(aView.SetAttributes(aNew));
    for (QdrObject* p : maObjs)
        EXPECT_EQ(width(p), 90);
    // The widths set directly on the objects above recorded nothing, so the count of 1 is the step
    // made by SetAttributes.
    EXPECT_EQ(maUndo.GetUndoActionCount(), 1); // one step for all three
    maUndo.Undo();
    // Undo gives back each object's own former value, not one common to all: the third returns to
    // 70.
    EXPECT_EQ(width(maObjs[2]), 70);

    aView.UnmarkAllObj();
    // Without marks there is nothing to read from or write to, and both calls say so by returning
    // false.
    EXPECT_FALSE(aView.GetAttributes(aSet));
    EXPECT_FALSE(aView.SetAttributes(aNew));
}

TEST_F(ViewTest, MarkedObjectsMakeAModelOfTheirOwn)
{
    QdrView aView(&maModel);
    // Without marks no model is made, so a caller has to be ready for a null result.
    EXPECT_EQ(aView.GetAllMarkedModel(), nullptr);
    QdrPageView* pPV = aView.ShowQdrPage(mpPage);
    aView.MarkObj(maObjs[1], pPV);
    // The caller owns the returned model, hence the unique_ptr.
    std::unique_ptr<QdrModel> pCopy(aView.GetAllMarkedModel());
    ASSERT_NE(pCopy, nullptr);
    ASSERT_EQ(pCopy->GetPageCount(), 1);
    QdrPage* pPage = pCopy->GetPage(0);
    EXPECT_EQ(pPage->GetSize(), mpPage->GetSize());
    ASSERT_EQ(pPage->GetObjCount(), 1u);
    // The new model holds a copy: another object with the same rectangle, while the source page
    // keeps its three.
    EXPECT_NE(pPage->GetObj(0), maObjs[1]);
    EXPECT_EQ(pPage->GetObj(0)->GetLogicRect(), maObjs[1]->GetLogicRect());
    EXPECT_EQ(mpPage->GetObjCount(), 3u);
}
} // namespace

namespace
{
// Layers of the view: hidden and locked layers' objects cannot be picked or marked, a hidden
// layer's marks go, and inserting and deleting a layer are each one undo step; deleting takes
// the layer's objects off every page and master page.
TEST_F(ViewTest, LayersHideLockAndGoWithTheirObjectsInOneUndoStep)
{
    QdrView aView(&maModel);
    QdrPageView* pPV = aView.ShowQdrPage(mpPage);
    // An object on a master page shares the layer, to show that deleting a layer reaches beyond
    // the page being viewed.
    QdrPage* pMaster = maModel.AllocPage(true);
    maModel.InsertMasterPage(pMaster);
    auto* pOnMaster = new QdrRectObj(Rectangle(Point(0, 0), Size(100, 100)));
    pMaster->InsertObject(pOnMaster);

    // The objects stand on layer 0, the first one made.
    ASSERT_NE(nullptr, aView.InsertNewLayer(u"base"));
    ASSERT_NE(nullptr, aView.InsertNewLayer(u"front"));
    EXPECT_EQ(nullptr, aView.InsertNewLayer(u"front")) << "a taken name";
    // Three calls but two steps: the insertion refused for its taken name leaves nothing in the
    // undo list.
    EXPECT_EQ(2u, maUndo.GetUndoActionCount());
    maUndo.Undo();
    EXPECT_EQ(nullptr, maModel.GetLayerAdmin().GetLayer(u"front"));
    maUndo.Redo();
    // The id is read after the redo and compared again at the end, since objects refer to their
    // layer by id and a layer brought back under another id would lose them.
    const QdrLayerID nFront = maModel.GetLayerAdmin().GetLayerID(u"front");
    maObjs[1]->SetLayer(nFront);
    pOnMaster->SetLayer(nFront);
    // Emptied so that the count taken after DeleteLayer shows that deletion alone. Hiding, locking
    // and marking in between record no steps.
    maUndo.Clear();
    const Point aOnSecond(2400, 700);

    struct Case
    {
        bool bVisible;
        bool bLocked;
        bool bPickable;
    };
    for (const Case& c : {Case{true, false, true}, Case{false, false, false},
                          Case{true, true, false}, Case{false, true, false}})
    {
        aView.UnmarkAllObj();
        // The row before may have left the layer hidden or locked, and then the object could not
        // be marked. It is opened first, the object marked, and the row's state applied last, so
        // that the state meets an existing mark.
        aView.SetLayerVisible(u"front", true);
        aView.SetLayerLocked(u"front", false);
        aView.MarkObj(maObjs[1], pPV);
        aView.SetLayerVisible(u"front", c.bVisible);
        aView.SetLayerLocked(u"front", c.bLocked);
        EXPECT_EQ(c.bVisible, aView.IsLayerVisible(u"front"));
        EXPECT_EQ(c.bLocked, aView.IsLayerLocked(u"front"));
        // Hiding unmarks; locking keeps what is marked but nothing new is picked.
        EXPECT_EQ(c.bVisible, aView.AreObjectsMarked());
        EXPECT_EQ(c.bPickable ? maObjs[1] : nullptr, aView.PickObj(aOnSecond, 0));
        // Locking keeps the earlier mark, which would otherwise be counted with those MarkAllObj
        // makes. From a clean start the count is 3 if the second object can be reached and 2 if
        // not.
        aView.UnmarkAllObj();
        aView.MarkAllObj();
        EXPECT_EQ(c.bPickable ? 3u : 2u, aView.GetMarkedObjectList().GetMarkCount());
    }
    aView.SetLayerPrintable(u"front", false);
    EXPECT_FALSE(aView.IsLayerPrintable(u"front"));
    EXPECT_TRUE(aView.IsLayerVisible(u"nowhere")) << "no such layer: the defaults";

    const sal_uInt16 nLayers = maModel.GetLayerAdmin().GetLayerCount();
    EXPECT_FALSE(aView.DeleteLayer(u"nowhere"));
    // The last row left this layer hidden and locked, and neither state keeps it from being
    // deleted.
    ASSERT_TRUE(aView.DeleteLayer(u"front"));
    EXPECT_EQ(nLayers - 1, maModel.GetLayerAdmin().GetLayerCount());
    EXPECT_EQ(2u, mpPage->GetObjCount());
    EXPECT_EQ(0u, pMaster->GetObjCount());
    // Removing the layer, its object on the page and its object on the master page together make
    // one step.
    ASSERT_EQ(1u, maUndo.GetUndoActionCount());
    maUndo.Undo();
    EXPECT_EQ(nLayers, maModel.GetLayerAdmin().GetLayerCount());
    EXPECT_EQ(3u, mpPage->GetObjCount());
    // Undo puts back the very same object, at its old place between the other two, so pointers and
    // order numbers held elsewhere are good again.
    EXPECT_EQ(maObjs[1], mpPage->GetObj(1));
    EXPECT_EQ(pOnMaster, pMaster->GetObj(0));
    EXPECT_EQ(nFront, maModel.GetLayerAdmin().GetLayerID(u"front"));
    maUndo.Redo();
    EXPECT_EQ(nullptr, maModel.GetLayerAdmin().GetLayer(u"front"));
    EXPECT_EQ(2u, mpPage->GetObjCount());
}

TEST_F(ViewTest, ADrawnObjectGoesOnTheActiveLayer)
{
    QdrView aView(&maModel);
    aView.ShowQdrPage(mpPage);
    // This layer takes the first id, the one the fixture's objects stand on. A new object that
    // merely kept its default layer would therefore fail the comparison with "ink".
    aView.InsertNewLayer(u"base");
    aView.InsertNewLayer(u"ink");
    aView.SetActiveLayer(u"ink");
    aView.SetCurrentObj(OBJ_RECT);
    ASSERT_TRUE(aView.BegCreateObj(Point(5000, 5000)));
    aView.MovAction(Point(7000, 6000));
    ASSERT_TRUE(aView.EndAction());
    // A newly drawn object goes on top, which makes it the last in the page's list.
    const QdrObject* pNew = mpPage->GetObj(mpPage->GetObjCount() - 1);
    EXPECT_EQ(maModel.GetLayerAdmin().GetLayerID(u"ink"), pNew->GetLayer());
}

TEST_F(ViewTest, ACaptionIsDrawnFromItsTailAndItsTailHandleDragsTheTailAlone)
{
    QdrView aView(&maModel);
    QdrPageView* pPV = aView.ShowQdrPage(mpPage);
    ASSERT_NE(pPV, nullptr);
    // With a size the frame hangs from the pointer; without, it spans from the press.
    struct CreateCase
    {
        Size aSize;
        Rectangle aFrame;
    };
    const CreateCase aCases[] = {
        {Size(846, 846), Rectangle(Point(7000, 3000), Size(846, 846))},
        {Size(), Rectangle(Point(5000, 3000), Point(7000, 5000))},
    };
    for (const CreateCase& r : aCases)
    {
        aView.SetCurrentObj(OBJ_CAPTION);
        // An empty size has width 0 and selects the plain creation. There the frame spans from the
        // press at (5000, 5000) to the pointer at (7000, 3000), put in order as (5000, 3000) to
        // (7000, 5000).
        ASSERT_TRUE(r.aSize.Width() ? aView.BegCreateCaptionObj(Point(5000, 5000), r.aSize)
                                    : aView.BegCreateObj(Point(5000, 5000)));
        // The frame comes from the last pointer position. This earlier one must leave no trace in
        // the result.
        aView.MovAction(Point(6000, 4000));
        aView.MovAction(Point(7000, 3000));
        EXPECT_TRUE(aView.GetActionRect().IsInside(Point(5000, 5000))) << "the tail is repainted";
        ASSERT_TRUE(aView.EndCreateObj(QDRCREATE_FORCEEND));
        auto* pCaption = dynamic_cast<QdrCaptionObj*>(mpPage->GetObj(mpPage->GetObjCount() - 1));
        ASSERT_TRUE(pCaption);
        EXPECT_EQ(pCaption->GetTailPos(), Point(5000, 5000));
        EXPECT_EQ(pCaption->GetLogicRect(), r.aFrame);
    }

    // The second to last object is the caption from the first row, whose frame starts at (7000,
    // 3000) and so lies well away from its tail.
    auto* pCaption = static_cast<QdrCaptionObj*>(mpPage->GetObj(mpPage->GetObjCount() - 2));
    // Both captions have their tail at (5000, 5000), and the tail handle is offered for a single
    // mark. With this caption marked alone, the handle found there is its own.
    aView.UnmarkAllObj();
    aView.MarkObj(pCaption, pPV);
    QdrHdl* pTail = aView.PickHandle(Point(5000, 5000));
    ASSERT_TRUE(dynamic_cast<QdrCaptionTailHdl*>(pTail));
    maUndo.Clear();
    // The handle passed in makes this a drag of the tail. The frame checked below stays where it
    // was while the tail goes from (5000, 5000) to (4000, 6500).
    ASSERT_TRUE(aView.BegDragObj(Point(5000, 5000), pTail));
    aView.MovAction(Point(4000, 6500));
    ASSERT_TRUE(aView.EndDragObj());
    EXPECT_EQ(pCaption->GetTailPos(), Point(4000, 6500));
    EXPECT_EQ(pCaption->GetLogicRect(), Rectangle(Point(7000, 3000), Size(846, 846)));
    // The handle follows the tail.
    EXPECT_TRUE(dynamic_cast<QdrCaptionTailHdl*>(aView.PickHandle(Point(4000, 6500))));
    ASSERT_EQ(maUndo.GetUndoActionCount(), 1u);
    maUndo.Undo();
    EXPECT_EQ(pCaption->GetTailPos(), Point(5000, 5000));
    // A second mark takes the tail handle away.
    aView.MarkObj(maObjs[0], pPV);
    // The undo has put the tail back at this point, so the handle is missing because of the second
    // mark and not because the tail is elsewhere.
    EXPECT_FALSE(dynamic_cast<QdrCaptionTailHdl*>(aView.PickHandle(Point(5000, 5000))));
}

// Counts what the drawing view tells a derived view.
class CountingView : public QdrView
{
public:
    using QdrView::QdrView;
    // The override counts and does not call the base class.
    void ModelHasChanged() override { ++mnModelChanged; }
    int mnModelChanged = 0;
    int mnMarksChanged = 0;

protected:
    void MarkListHasChanged() override { ++mnMarksChanged; }
};

TEST_F(ViewTest, ABurstOfModelChangesIsToldOnceInTheLoopsNextTurn)
{
    CountingView aView(&maModel);
    aView.ShowQdrPage(mpPage);
    // Delivers whatever notice making the view and showing the page left waiting. The counter is
    // cleared after that, so it starts from a quiet view.
    Application::ProcessPending();
    aView.mnModelChanged = 0;
    aView.MarkAllObj();
    EXPECT_EQ(aView.mnMarksChanged, 1) << "marking all is one change of the marks";
    aView.MoveMarkedObj(Size(100, 0));
    // The notice of a change in the model is held back until the event loop runs, whereas the
    // notice of changed marks above came within the call.
    EXPECT_EQ(aView.mnModelChanged, 0);
    EXPECT_TRUE(aView.IsModelChangePending());
    Application::ProcessPending();
    EXPECT_EQ(aView.mnModelChanged, 1) << "three objects moved, one notice";
    Application::ProcessPending();
    // A notice is used up once delivered: another turn without a change brings none.
    EXPECT_EQ(aView.mnModelChanged, 1);

    // A marked object leaving the page changes the marks; an unmarked one does not.
    delete mpPage->RemoveObject(maObjs[1]->GetOrdNum());
    maObjs[1] = nullptr;
    EXPECT_EQ(aView.mnMarksChanged, 2);
    // With true as the last argument MarkObj takes the mark away, which is itself a change of the
    // marks.
    aView.MarkObj(maObjs[0], aView.GetQdrPageView(), true);
    EXPECT_EQ(aView.mnMarksChanged, 3);
    delete mpPage->RemoveObject(maObjs[0]->GetOrdNum());
    maObjs[0] = nullptr;
    EXPECT_EQ(aView.mnMarksChanged, 3);
    Application::ProcessPending();
    // The two removals since the last turn are again told together, raising the count from 1 to 2.
    EXPECT_EQ(aView.mnModelChanged, 2);
}

TEST_F(ViewTest, TheMarkedObjectsFillAGivenRectangleInOneUndoStep)
{
    QdrView aView(&maModel);
    QdrPageView* pPV = aView.ShowQdrPage(mpPage);
    aView.MarkObj(maObjs[0], pPV);
    aView.MarkObj(maObjs[1], pPV);
    const Rectangle aOld = aView.GetMarkedObjRect();
    ASSERT_EQ(aOld, Rectangle(Point(1000, 500), Point(2799, 899)));
    const sal_uInt16 nUndo = maUndo.GetUndoActionCount();
    // Twice as wide (1800 to 3600) and four times as high (400 to 1600), moved to (3000, 1000).
    aView.SetMarkedObjRect(Rectangle(Point(3000, 1000), Point(6599, 2599)));
    EXPECT_EQ(maObjs[0]->GetLogicRect().TopLeft(), Point(3000, 1000));
    // Gaps between the objects grow with the rectangle: the second stood 1000 right of the left
    // edge, twice that is 2000, and 3000 + 2000 = 5000.
    EXPECT_EQ(maObjs[1]->GetLogicRect().TopLeft(), Point(5000, 1000));
    EXPECT_EQ(aView.GetMarkedObjRect(), Rectangle(Point(3000, 1000), Point(6599, 2599)));
    EXPECT_EQ(maUndo.GetUndoActionCount(), nUndo + 1);
    maUndo.Undo();
    EXPECT_EQ(aView.GetMarkedObjRect(), aOld);
    // Nothing for an empty rectangle or without marks.
    aView.SetMarkedObjRect(Rectangle());
    // An empty rectangle would squeeze the objects to nothing, so it is ignored and they keep
    // their place and size.
    EXPECT_EQ(aView.GetMarkedObjRect(), aOld);
    aView.UnmarkAllObj();
    aView.SetMarkedObjRect(Rectangle(Point(0, 0), Point(10, 10)));
    EXPECT_EQ(maObjs[0]->GetLogicRect().TopLeft(), Point(1000, 500));
}

TEST_F(ViewTest, TheStatusTextSaysWhatTheViewDoes)
{
    // The texts compared below come from the resources, so their directory is set before the view
    // is asked for any.
    office::setResourceDirectory(rtl::OUString::fromUtf8(QVX_RESOURCE_DIR));
    QdrView aView(&maModel);
    QdrPageView* pPV = aView.ShowQdrPage(mpPage);
    EXPECT_EQ(aView.GetStatusText(), rtl::OUString());
    aView.MarkObj(maObjs[0], pPV);
    EXPECT_EQ(aView.GetStatusText(), rtl::OUString(u"1 object marked"));
    aView.MarkObj(maObjs[1], pPV);
    aView.MarkObj(maObjs[2], pPV);
    EXPECT_EQ(aView.GetStatusText(), rtl::OUString(u"3 objects marked"));
    // With the marks gone, a text found below can come from nothing but the action then running.
    aView.UnmarkAllObj();

    struct Case
    {
        std::function<void(QdrView&)> begin;
        const char16_t* pText;
    };
    const Case aCases[] = {
        {[](QdrView& r) { r.BegMarkObj(Point(100, 100)); }, u"Mark objects"},
        {[](QdrView& r) { r.BegDragHelpLine(Point(100, 100), QdrHelpLine::VERTICAL); },
         u"Place snap line"},
        {[](QdrView& r) { r.BegSetPageOrg(Point(100, 100)); }, u"Set origin"},
        {[](QdrView& r)
         {
             r.SetCurrentObj(OBJ_RECT);
             r.BegCreateObj(Point(100, 100));
         },
         u"Create object"},
    };
    for (const Case& r : aCases)
    {
        r.begin(aView);
        EXPECT_EQ(aView.GetStatusText(), rtl::OUString(r.pText));
        // Ends this row's action before the next row begins another on the same view.
        aView.BrkAction();
    }
}

// The two objects grouped on the page the view shows; the group, marked alone.
QdrObject* groupTwo(QdrView& rView, QdrObject* pFirst, QdrObject* pSecond)
{
    // The view has to show the page and have no marks yet, since GroupMarked takes whatever is
    // marked.
    rView.MarkObj(pFirst, rView.GetQdrPageView());
    rView.MarkObj(pSecond, rView.GetQdrPageView());
    rView.GroupMarked();
    QdrObject* pGroup = rView.GetMarkedObjectList().GetMark(0)->GetMarkedQdrObj();
    // An EXPECT and not an ASSERT, because gtest's ASSERT macros return without a value and cannot
    // stand in a function that returns one.
    EXPECT_EQ(pGroup->GetObjIdentifier(), OBJ_GRUP);
    return pGroup;
}

TEST_F(ViewTest, InsideAnEnteredGroupMarkingPickingAndDrawingStayInTheGroup)
{
    QdrView aView(&maModel);
    QdrPageView* pPV = aView.ShowQdrPage(mpPage);
    QdrObject* pGroup = groupTwo(aView, maObjs[0], maObjs[1]);
    EXPECT_FALSE(aView.IsGroupEntered());
    EXPECT_EQ(aView.PickObj(Point(1100, 600), 0), pGroup);

    ASSERT_TRUE(aView.EnterMarkedGroup());
    EXPECT_EQ(pPV->GetEnteredLevel(), 1u);
    // Entering swaps the list the page view works on from the page to the group's members. That is
    // why the same point that gave the group before now gives the rectangle inside it.
    EXPECT_EQ(pPV->GetObjList(), pGroup->GetSubList());
    EXPECT_FALSE(aView.AreObjectsMarked());
    EXPECT_EQ(aView.PickObj(Point(1100, 600), 0), maObjs[0]);
    EXPECT_EQ(aView.PickObj(Point(3100, 600), 0), nullptr) << "the third lies outside";
    // The third object is on the shown page but not in the entered list, so the request to mark it
    // is dropped.
    aView.MarkObj(maObjs[2], pPV);
    EXPECT_FALSE(aView.AreObjectsMarked());
    // A marking rectangle over all three takes the two members.
    aView.BegMarkObj(Point(0, 0));
    aView.MovAction(Point(5000, 2000));
    aView.EndAction();
    EXPECT_EQ(aView.GetMarkedObjectList().GetMarkCount(), 2u);
    EXPECT_FALSE(aView.EnterMarkedGroup()) << "no group among the marks";

    // A rectangle drawn goes into the group; undone, it leaves it again.
    aView.SetCurrentObj(OBJ_RECT);
    ASSERT_TRUE(aView.BegCreateObj(Point(6000, 3000)));
    aView.MovAction(Point(7000, 4000));
    ASSERT_TRUE(aView.EndCreateObj(QDRCREATE_FORCEEND));
    ASSERT_EQ(pGroup->GetSubList()->GetObjCount(), 3u);
    EXPECT_TRUE(pGroup->GetCurrentBoundRect().IsInside(Point(6900, 3900))) << "the group grew";
    // Drawing is the newest step, so one undo takes out the new rectangle and leaves the grouping,
    // and with it the entered group, in place.
    maUndo.Undo();
    EXPECT_EQ(pGroup->GetSubList()->GetObjCount(), 2u);
    EXPECT_TRUE(aView.IsGroupEntered());

    // Left, the group is marked alone and the page's objects are reached again.
    aView.LeaveOneGroup();
    EXPECT_FALSE(aView.IsGroupEntered());
    ASSERT_EQ(aView.GetMarkedObjectList().GetMarkCount(), 1u);
    EXPECT_EQ(aView.GetMarkedObjectList().GetMark(0)->GetMarkedQdrObj(), pGroup);
    EXPECT_EQ(aView.PickObj(Point(3100, 600), 0), maObjs[2]);
}

TEST_F(ViewTest, AGroupThatLeavesThePageIsLeft)
{
    QdrView aView(&maModel);
    QdrPageView* pPV = aView.ShowQdrPage(mpPage);
    groupTwo(aView, maObjs[0], maObjs[1]);
    ASSERT_TRUE(aView.EnterMarkedGroup());
    aView.MarkObj(maObjs[0], pPV);
    // Entering the group and marking inside it record no steps, so the newest one is the grouping
    // itself.
    maUndo.Undo(); // the grouping: the group goes, its members come back to the page
    EXPECT_FALSE(aView.IsGroupEntered());
    EXPECT_EQ(pPV->GetObjList(), mpPage);
    // The marked object is back on the page, but its mark was made inside the group and goes with
    // it.
    EXPECT_FALSE(aView.AreObjectsMarked());
    aView.LeaveAllGroup(); // nothing entered: nothing happens
    EXPECT_FALSE(aView.AreObjectsMarked());
}

TEST_F(ViewTest, PathsAreSlantedAndBentAndOtherOutlinesBecomePathsFirst)
{
    QdrView aView(&maModel);
    QdrPageView* pPV = aView.ShowQdrPage(mpPage);
    auto* pText = new QdrRectObj(OBJ_TEXT, Rectangle(Point(5000, 5000), Size(2000, 1000)));
    auto* pLine = new QdrPathObj(Point(8000, 8000), Point(9000, 9500));
    mpPage->InsertObject(pText);
    mpPage->InsertObject(pLine);
    struct Case
    {
        std::vector<QdrObject*> aMarks;
        // The columns follow two patterns. Slanting and bending need all marked objects to be
        // paths, so a rectangle beside the line rules them out; converting needs one object that
        // can become a path, so a rectangle beside a text still allows it. Of the variants called
        // with true, distorting is refused in all rows and crooking is allowed as soon as
        // something is marked.
        bool bShear, bDistort, bDistortKeeping, bCrook, bCrookKeeping, bPath, bPoly;
    };
    const Case aCases[] = {
        {{}, false, false, false, false, false, false, false},
        {{maObjs[0]}, false, false, false, false, true, true, true},
        {{pLine}, true, true, false, true, true, true, true},
        {{pText}, false, false, false, false, true, false, false},
        {{maObjs[0], pLine}, false, false, false, false, true, true, true},
        {{maObjs[0], pText}, false, false, false, false, true, true, true},
    };
    for (const Case& r : aCases)
    {
        aView.UnmarkAllObj();
        for (QdrObject* pObj : r.aMarks)
            aView.MarkObj(pObj, pPV);
        const size_t n = r.aMarks.size();
        EXPECT_EQ(aView.IsShearAllowed(), r.bShear) << n;
        EXPECT_EQ(aView.IsDistortAllowed(false), r.bDistort) << n;
        EXPECT_EQ(aView.IsDistortAllowed(true), r.bDistortKeeping) << n;
        EXPECT_EQ(aView.IsCrookAllowed(false), r.bCrook) << n;
        EXPECT_EQ(aView.IsCrookAllowed(true), r.bCrookKeeping) << n;
        EXPECT_EQ(aView.IsConvertToPathObjPossible(false), r.bPath) << n;
        EXPECT_EQ(aView.IsConvertToPolyObjPossible(false), r.bPoly) << n;
    }
    // A protected path is neither slanted nor bent.
    aView.UnmarkAllObj();
    // Protection against resizing stops changes of shape on the object as it is, but not its
    // conversion, which stays possible below.
    pLine->SetResizeProtect(true);
    aView.MarkObj(pLine, pPV);
    EXPECT_FALSE(aView.IsShearAllowed());
    EXPECT_FALSE(aView.IsDistortAllowed(false));
    EXPECT_TRUE(aView.IsConvertToPathObjPossible(false));
}
} // namespace

namespace
{
TEST_F(ViewTest, WithoutFrameHandlesTheMarkedPathsPointsAreMarkedButNotTheirControlPoints)
{
    QdrView aView(&maModel);
    QdrPageView* pPV = aView.ShowQdrPage(mpPage);
    Polygon aCurve;
    aCurve.Insert(POLY_APPEND, Point(0, 0));
    // Points flagged POLY_CONTROL shape the curve between its two ends without lying on it as
    // corners, so of these four points the first and the last can be marked.
    aCurve.Insert(POLY_APPEND, Point(500, 0), POLY_CONTROL);
    aCurve.Insert(POLY_APPEND, Point(1000, 500), POLY_CONTROL);
    aCurve.Insert(POLY_APPEND, Point(1000, 1000));
    PolyPolygon aTwo(aCurve);
    aTwo.Insert(Polygon(Rectangle(Point(2000, 2000), Size(500, 500))));
    auto* pPath = new QdrPathObj(OBJ_PATHLINE, aTwo);
    mpPage->InsertObject(pPath);
    aView.MarkObj(pPath, pPV);
    aView.MarkObj(maObjs[0], pPV);

    EXPECT_FALSE(aView.HasMarkablePoints()) << "frame handles are on";
    EXPECT_FALSE(aView.MarkAllPoints());
    // Points can be marked only while the frame handles are off; until then both calls refuse,
    // although a path is already marked.
    aView.SetFrameHandles(false);
    ASSERT_TRUE(aView.HasMarkablePoints());
    EXPECT_TRUE(aView.MarkAllPoints());
    // the curve's two ends and the rectangle's five points (its closing point too)
    EXPECT_EQ(aView.GetMarkedPointCount(), 7u);
    EXPECT_TRUE(aView.IsPointMarked(pPath, 0));
    EXPECT_FALSE(aView.IsPointMarked(pPath, 1));
    EXPECT_TRUE(aView.IsPointMarked(pPath, 3));
    // Point numbers run on through all polygons of the path: the curve takes 0 to 3, the rectangle
    // 4 to 8, so 8 is the rectangle's closing point.
    EXPECT_TRUE(aView.IsPointMarked(pPath, 8));
    EXPECT_FALSE(aView.MarkAllPoints()) << "nothing new";
    // Unmarking the path takes its seven marked points along. What stays marked is the fixture's
    // rectangle, which added nothing to the count before either.
    aView.MarkObj(pPath, pPV, true);
    EXPECT_EQ(aView.GetMarkedPointCount(), 0u);
    EXPECT_FALSE(aView.HasMarkablePoints()) << "a rectangle has no points to mark";
}
} // namespace
