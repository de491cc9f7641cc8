// The drawing view's drags beyond move and resize, by their handles: turning, slanting,
// mirroring, bending, copying while dragging, the gradient handles and a measure line's points;
// and the one-shot edits that reverse the marked objects' order and make them paths or
// contours. Each is one undo step that gives the model back exactly.
#include <shapekit/editeng.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svddrgmt.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdocirc.hxx>
#include <shapekit/svdocustom.hxx>
#include <shapekit/svdogrp.hxx>
#include <shapekit/svdomeasure.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdundo.hxx>
#include <shapekit/svdview.hxx>
#include <shapekit/xitems.hxx>
#include <shapekit/xnameditems.hxx>

#include <office/resource.hxx>
#include <uitools/undo.hxx>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace
{
// Drives a drawing view against a real model, page and undo manager, and checks object geometry to
// the unit after mouse-like drags and one-shot edits. A drag here is a press on a handle, one or
// more moves and a release, and the model is compared after the release, after Undo and in places
// after Redo. An object must be marked and the drag mode set before its handles are looked up,
// because the handles depend on both. Undo steps are counted from an empty stack or from a noted
// count.
struct DragMethods : ::testing::Test
{
    void SetUp() override
    {
        // Hooked up before anything is drawn, so that the edits made through the view are
        // recorded. Objects put straight on the page add no step: the tests that insert and then
        // edit once still count exactly one.
        maModel.SetQdrUndoManager(&maUndo);
        mpPage = maModel.AllocPage(false);
        mpPage->SetSize(Size(28000, 21000));
        maModel.InsertPage(mpPage);
        mpPV = maView.ShowQdrPage(mpPage);
    }
    void TearDown() override
    {
        // The undo manager is declared before the model and is thus destroyed after it. Clearing
        // it here drops its actions while the model and the objects they refer to still exist.
        maUndo.Clear();
        maModel.SetQdrUndoManager(nullptr);
    }
    QdrObject* insert(QdrObject* pObj)
    {
        // The page takes the raw pointer over; a test frees an object itself only after taking it
        // off the page again.
        mpPage->InsertObject(pObj);
        return pObj;
    }
    // A polygon of six points: the corners of 1000..3000 x 1000..2000 and its edges' middles
    // above and below.
    QdrPathObj* insertBox()
    {
        // The order of the points matters, as the expected strings list them in it: along the top
        // from left to right, then back along the bottom. The two middle points show whether an
        // edge stays straight, slants or bends.
        const Point aPts[] = {{1000, 1000}, {2000, 1000}, {3000, 1000},
                              {3000, 2000}, {2000, 2000}, {1000, 2000}};
        return static_cast<QdrPathObj*>(
            insert(new QdrPathObj(OBJ_POLY, PolyPolygon(Polygon(6, aPts)))));
    }
    // Gives the first handle of the kind, or null if the present marks and mode offer none. It is
    // looked up afresh for a drag, since marking and changes of mode alter the list.
    QdrHdl* hdl(QdrHdlKind eKind)
    {
        const QdrHdlList& rList = maView.GetHdlList();
        for (sal_uInt32 i = 0; i < rList.GetHdlCount(); ++i)
            if (rList.GetHdl(i)->GetKind() == eKind)
                return rList.GetHdl(i);
        return nullptr;
    }
    /** Presses on the handle, moves to the point and releases; whether something changed. */
    bool drag(QdrHdlKind eKind, const Point& rTo, bool bCopy = false)
    {
        QdrHdl* pHdl = hdl(eKind);
        EXPECT_NE(pHdl, nullptr) << "no handle of kind " << eKind;
        // False thus has three causes: no such handle, which is also recorded as a failure, a view
        // that refuses to begin, and a release that changed nothing.
        if (!pHdl || !maView.BegDragObj(pHdl->GetPos(), pHdl))
            return false;
        maView.MovAction(rTo);
        return maView.EndDragObj(bCopy);
    }
    // The cast is unchecked, so pass paths only. Points of all polygons are strung together in
    // order, and the control points of curves are listed like the others.
    static std::string points(const QdrObject* pObj)
    {
        const PolyPolygon& rPoly = static_cast<const QdrPathObj*>(pObj)->GetPathPoly();
        std::string s;
        for (sal_uInt16 i = 0; i < rPoly.Count(); ++i)
            for (sal_uInt16 k = 0; k < rPoly.GetObject(i).GetSize(); ++k)
            {
                const Point& p = rPoly.GetObject(i).GetPoint(k);
                s += (s.empty() ? "" : " ") + std::to_string(p.X()) + "," + std::to_string(p.Y());
            }
        return s;
    }

    QfxUndoManager maUndo;
    QdrModel maModel;
    QdrPage* mpPage = nullptr;
    // Built from the model's address, so it has to stay declared after maModel; it is also
    // destroyed before it.
    QdrView maView{&maModel};
    QdrPageView* mpPV = nullptr;
};

TEST_F(DragMethods, ACornerTurnsAboutTheCentreAndUndoTurnsBack)
{
    office::setResourceDirectory(rtl::OUString::fromUtf8(QVX_RESOURCE_DIR));
    QdrObject* pRect = insert(new QdrRectObj(Rectangle(Point(1000, 1000), Size(2000, 1000))));
    maView.MarkObj(pRect, mpPV);
    maView.SetDragMode(SDRDRAG_ROTATE);
    ASSERT_NE(hdl(HDL_REF1), nullptr) << "the rotation centre";
    // A rectangle given by point and size includes its last unit: 1000 + 2000 - 1 = 2999 and 1000
    // + 1000 - 1 = 1999. The centre 1999.5, 1499.5 is cut down to 1999, 1499.
    EXPECT_EQ(hdl(HDL_REF1)->GetPos(), Point(1999, 1499));
    // The upper right corner a quarter turn counter-clockwise about the centre; the status
    // says what the drag does.
    QdrHdl* pCorner = hdl(HDL_UPRGT);
    ASSERT_TRUE(maView.BegDragObj(pCorner->GetPos(), pCorner));
    // The corner 2999,1000 lies 1000 right of the centre and 499 above it. A quarter turn
    // counter-clockwise puts it 499 left and 1000 above, which is 1500,499.
    maView.MovAction(Point(1500, 499));
    EXPECT_EQ(maView.GetStatusText(), rtl::OUString(u"Rotate objects"));
    ASSERT_TRUE(maView.EndDragObj());
    // Object angles count hundredths of a degree, counter-clockwise, so 9000 is a quarter turn.
    EXPECT_EQ(pRect->GetRotateAngle(), 9000);
    // Width and height change places. Two units of play allow for the rounding of the turned
    // corners about a centre that was itself cut to whole units.
    EXPECT_NEAR(pRect->GetSnapRect().GetWidth(), 1000, 2);
    EXPECT_NEAR(pRect->GetSnapRect().GetHeight(), 2000, 2);
    EXPECT_EQ(maUndo.GetUndoActionCount(), 1);
    maUndo.Undo();
    EXPECT_EQ(pRect->GetRotateAngle(), 0);
    EXPECT_EQ(pRect->GetLogicRect(), Rectangle(Point(1000, 1000), Size(2000, 1000)));

    // A dragged centre stays where it was put; the turn goes round it.
    maView.UnmarkAllObj();
    QdrPathObj* pBox = insertBox();
    maView.MarkObj(pBox, mpPV);
    EXPECT_EQ(hdl(HDL_REF1)->GetPos(), Point(2000, 1500)) << "the centre follows the marks";
    // Dragging the centre goes through the same begin, move and end calls as dragging a corner,
    // but it moves the reference point and not the box.
    QdrHdl* pRef = hdl(HDL_REF1);
    ASSERT_TRUE(maView.BegDragObj(pRef->GetPos(), pRef));
    maView.MovAction(Point(1000, 1000));
    ASSERT_TRUE(maView.EndDragObj());
    EXPECT_EQ(maView.GetRef1(), Point(1000, 1000));
    // From the new centre the corner 3000,2000 lies 2000 right and 1000 down. The target lies 1000
    // left and 2000 down, so this is a quarter turn clockwise. The upper middle point 2000,1000
    // goes to 1000,2000 in the same way.
    ASSERT_TRUE(drag(HDL_LWRGT, Point(0, 3000)));
    EXPECT_EQ(points(pBox), "1000,1000 1000,2000 1000,3000 0,3000 0,2000 0,1000");
    maUndo.Undo();
    EXPECT_EQ(points(pBox), "1000,1000 2000,1000 3000,1000 3000,2000 2000,2000 1000,2000")
        << "a path's points come back exactly";
}

TEST_F(DragMethods, PathsSlantMirrorAndBendByTheirHandles)
{
    const std::string aBox = "1000,1000 2000,1000 3000,1000 3000,2000 2000,2000 1000,2000";
    // Each row is a drag on a fresh box, whose upper handle is at 2000,1000 and whose right one is
    // at 3000,1500.
    const struct Case
    {
        const char* pName;
        // Slanting shifts points in proportion to their distance from the opposite edge. Pulling
        // the right handle down from 1500 to 1800 moves the right edge by 300, the middle points
        // by 150 and the left edge not at all. In rotate mode the corners turn and the edge
        // handles slant.
        QdrDragMode eMode;
        // Matters for the bending rows only. With the upper middle pulled down by 400, slanting
        // moves the lower middle by 400 too, while stretching leaves the lower edge where it was.
        // Going round the circle, the radius is (1000² + 400²) / (2 * 400) = 1450.
        QdrCrookMode eCrook;
        QdrHdlKind eHdl;
        // Where the button is released. For a mirror drag it must lie beyond the axis, here
        // upright at x = 2000: released at 1500 the box flips and x becomes 4000 - x, released at
        // 2500 it stays.
        Point aTo;
        const char* pPoints; // null: nothing changes
    } aCases[] = {
        {"shear by the upper edge",
         SDRDRAG_SHEAR,
         SDRCROOK_ROTATE,
         HDL_UPPER,
         {2500, 1000},
         "1500,1000 2500,1000 3500,1000 3000,2000 2000,2000 1000,2000"},
        {"shear by the right edge",
         SDRDRAG_SHEAR,
         SDRCROOK_ROTATE,
         HDL_RIGHT,
         {3000, 1800},
         "1000,1000 2000,1150 3000,1300 3000,2300 2000,2150 1000,2000"},
        {"rotate mode's edge slants",
         SDRDRAG_ROTATE,
         SDRCROOK_ROTATE,
         HDL_LOWER,
         {1500, 2000},
         "1000,1000 2000,1000 3000,1000 2500,2000 1500,2000 500,2000"},
        {"mirror across the axis",
         SDRDRAG_MIRROR,
         SDRCROOK_ROTATE,
         HDL_RIGHT,
         {1500, 1500},
         "3000,1000 2000,1000 1000,1000 1000,2000 2000,2000 3000,2000"},
        {"mirror short of the axis",
         SDRDRAG_MIRROR,
         SDRCROOK_ROTATE,
         HDL_RIGHT,
         {2500, 1500},
         nullptr},
        {"bend slanting",
         SDRDRAG_CROOK,
         SDRCROOK_SLANT,
         HDL_UPPER,
         {2000, 1400},
         "1000,1000 2000,1400 3000,1000 3000,2000 2000,2400 1000,2000"},
        {"bend stretching",
         SDRDRAG_CROOK,
         SDRCROOK_STRETCH,
         HDL_UPPER,
         {2000, 1400},
         "1000,1000 2000,1400 3000,1000 3000,2000 2000,2000 1000,2000"},
        // The lower corners go round the arc's centre (2000, -50) at radius 1450 + 1000.
        {"bend round the circle",
         SDRDRAG_CROOK,
         SDRCROOK_ROTATE,
         HDL_UPPER,
         {2000, 1400},
         "1000,1000 2000,1400 3000,1000 3690,1724 2000,2400 310,1724"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pName);
        QdrPathObj* pBox = insertBox();
        maView.UnmarkAllObj();
        maView.MarkObj(pBox, mpPV);
        maView.SetDragMode(c.eMode);
        maView.SetCrookMode(c.eCrook);
        // Empties the stack so that the count below is this row's own.
        maUndo.Clear();
        EXPECT_EQ(drag(c.eHdl, c.aTo), c.pPoints != nullptr);
        EXPECT_EQ(points(pBox), c.pPoints ? c.pPoints : aBox);
        EXPECT_EQ(maUndo.GetUndoActionCount(), c.pPoints ? 1 : 0);
        // For the row that changes nothing the stack is empty, and the box must simply stay as it
        // is.
        maUndo.Undo();
        EXPECT_EQ(points(pBox), aBox);
        // RemoveObject hands the box back to the caller, who has to delete it. Otherwise the boxes
        // of earlier rows would pile up on the page.
        delete mpPage->RemoveObject(pBox->GetOrdNum());
    }
}

TEST_F(DragMethods, TurningByAnAngleIsUndoneExactlyForEveryKind)
{
    const Point aPts[] = {{1000, 1000}, {3000, 1000}, {1000, 2000}};
    QdrPathObj* pTriangle =
        static_cast<QdrPathObj*>(insert(new QdrPathObj(OBJ_POLY, PolyPolygon(Polygon(3, aPts)))));
    // Given by two corner points, the rectangle includes both, so it is 2001 by 1001 units and its
    // edges are exactly the numbers written here.
    QdrObject* pRect = insert(new QdrRectObj(Rectangle(Point(4000, 1000), Point(6000, 2000))));
    maView.MarkAllObj();
    // About 1000,1000 the point 3000,1000, which is 2000 to the right, goes 2000 up to 1000,-1000;
    // 1000,2000, which is 1000 below, goes 1000 right to 2000,1000.
    maView.RotateMarkedObj(Point(1000, 1000), 9000);
    EXPECT_EQ(points(pTriangle), "1000,1000 1000,-1000 2000,1000");
    // Two objects were turned by one call, and a single Undo has to take back both.
    ASSERT_EQ(maUndo.GetUndoActionCount(), 1);
    maUndo.Undo();
    EXPECT_EQ(points(pTriangle), "1000,1000 3000,1000 1000,2000");
    EXPECT_EQ(pRect->GetLogicRect(), Rectangle(Point(4000, 1000), Point(6000, 2000)));
    // The rectangle keeps its frame and holds the turn as an angle, so frame and angle are both
    // checked. A path has only its points to go by.
    EXPECT_EQ(pRect->GetRotateAngle(), 0);
    maUndo.Redo();
    EXPECT_EQ(points(pTriangle), "1000,1000 1000,-1000 2000,1000");
    EXPECT_EQ(pRect->GetRotateAngle(), 9000);
}

// The model's geometry undo gives back what a turn changes of a group's members: an ellipse
// part's frame, turn and angles, and a path's points.
TEST_F(DragMethods, GeometryUndoGivesBackAGroupsMembersAndAnglesExactly)
{
    auto* pPie = new QdrCircObj(OBJ_SECT, Rectangle(Point(1000, 1000), Point(3000, 2000)), 0, 9000);
    const Point aPts[] = {{4000, 1000}, {6000, 1000}, {4000, 2000}};
    auto* pTriangle = new QdrPathObj(OBJ_POLY, PolyPolygon(Polygon(3, aPts)));
    auto* pGroup = new QdrObjGroup;
    // The group's list takes over both members and the page takes the group. The pointers are kept
    // only to look at the members later.
    pGroup->GetSubList()->InsertObject(pPie);
    pGroup->GetSubList()->InsertObject(pTriangle);
    insert(pGroup);
    // Made before the change, because it has to record the geometry as it is now. It is not given
    // to the undo manager, so the test owns it and calls Undo and Redo itself.
    const std::unique_ptr<QdrUndoAction> pUndo(
        maModel.GetQdrUndoFactory().CreateUndoGeoObject(*pGroup));
    // The last two arguments are the sine and cosine of the angle; for a quarter turn they are 1
    // and 0, which keeps the turned points free of rounding.
    pGroup->Rotate(Point(1000, 1000), 9000, 1.0, 0.0);
    // Changes the part's own angles besides its turn, so an undo that restored only frame and turn
    // would be noticed.
    pPie->SetAngles(4500, 27000);
    ASSERT_EQ(points(pTriangle), "1000,-2000 1000,-4000 2000,-2000");

    pUndo->Undo();
    EXPECT_EQ(pPie->GetLogicRect(), Rectangle(Point(1000, 1000), Point(3000, 2000)));
    EXPECT_EQ(pPie->GetRotateAngle(), 0);
    EXPECT_EQ(pPie->GetStartAngle(), 0);
    EXPECT_EQ(pPie->GetEndAngle(), 9000);
    EXPECT_EQ(points(pTriangle), "4000,1000 6000,1000 4000,2000");

    // The action was created before the turn, so the changed state can only have been picked up
    // when Undo ran. Redo must bring back the angles set separately as well as the turn.
    pUndo->Redo();
    EXPECT_EQ(pPie->GetRotateAngle(), 9000);
    EXPECT_EQ(pPie->GetStartAngle(), 4500);
    EXPECT_EQ(pPie->GetEndAngle(), 27000);
    EXPECT_EQ(points(pTriangle), "1000,-2000 1000,-4000 2000,-2000");
}

TEST_F(DragMethods, TheMirrorAxisMayLieAslant)
{
    const Point aPts[] = {{1000, 1000}, {3000, 1000}, {1000, 2000}};
    QdrObject* pTriangle = insert(new QdrPathObj(OBJ_POLY, PolyPolygon(Polygon(3, aPts))));
    maView.MarkObj(pTriangle, mpPV);
    maView.SetDragMode(SDRDRAG_MIRROR);
    // Set after marking and after choosing the mode, since the reference points follow the marks.
    // The two points span the axis, here falling at 45 degrees.
    maView.SetRef1(Point(1000, 1000));
    maView.SetRef2(Point(3000, 3000));
    // The upper right handle 3000,1000 lies above the diagonal and 1000,3000 is its mirror image
    // below it, so the drag crosses the axis.
    ASSERT_TRUE(drag(HDL_UPRGT, Point(1000, 3000)));
    // About the diagonal x and y change places.
    EXPECT_EQ(points(pTriangle), "1000,1000 1000,3000 2000,1000");

    // A rectangle lying across the diagonal stands upright after it.
    maView.UnmarkAllObj();
    QdrObject* pRect = insert(new QdrRectObj(Rectangle(Point(1000, 1000), Point(3000, 2000))));
    maView.MarkObj(pRect, mpPV);
    // Marking another object moves the reference points, so the axis is laid again.
    maView.SetRef1(Point(1000, 1000));
    maView.SetRef2(Point(3000, 3000));
    ASSERT_TRUE(drag(HDL_UPRGT, Point(1000, 3000)));
    // The frame of 2000 by 1000 must now cover 1000..2000 x 1000..3000. The bound is worked out
    // from a turned frame, hence one unit of play; after Undo the comparison is exact.
    const Rectangle aNow = pRect->GetSnapRect();
    EXPECT_NEAR(aNow.Left(), 1000, 1);
    EXPECT_NEAR(aNow.Top(), 1000, 1);
    EXPECT_NEAR(aNow.Right(), 2000, 1);
    EXPECT_NEAR(aNow.Bottom(), 3000, 1);
    maUndo.Undo();
    EXPECT_EQ(pRect->GetLogicRect(), Rectangle(Point(1000, 1000), Point(3000, 2000)));
    EXPECT_EQ(pRect->GetRotateAngle(), 0);
}

TEST_F(DragMethods, WhatCannotBeSlantedOrBentIsNotDragged)
{
    QdrObject* pRect = insert(new QdrRectObj(Rectangle(Point(1000, 1000), Size(2000, 1000))));
    maView.MarkObj(pRect, mpPV);
    // A plain rectangle can hold neither a slant nor a bend. The handle is there all the same, and
    // it is the start of the drag that is refused, so no drag is left pending.
    for (const QdrDragMode eMode : {SDRDRAG_SHEAR, SDRDRAG_CROOK})
    {
        maView.SetDragMode(eMode);
        QdrHdl* pHdl = hdl(HDL_UPPER);
        EXPECT_FALSE(maView.BegDragObj(pHdl->GetPos(), pHdl)) << eMode;
        EXPECT_FALSE(maView.IsDragObj());
    }
    EXPECT_EQ(pRect->GetLogicRect(), Rectangle(Point(1000, 1000), Size(2000, 1000)));

    // Without contortion rectangles bend whole: each moves along the arc and turns with it.
    QdrObject* pRight = insert(new QdrRectObj(Rectangle(Point(4000, 1000), Size(2000, 1000))));
    // Adds to the marks, so both rectangles are bent together and the upper handle sits in the
    // middle of their common width.
    maView.MarkObj(pRight, mpPV);
    // The drag mode is still bending, left so by the loop's last round.
    maView.SetCrookNoContortion(true);
    maView.SetCrookMode(SDRCROOK_ROTATE);
    // Pulls the middle of the arc down by 500, so the left rectangle slopes down towards it and
    // the right one up away from it.
    ASSERT_TRUE(drag(HDL_UPPER, Point(3500, 1500)));
    // Angles are kept within 0 to 36000, so a small clockwise turn reads as a little less than
    // 36000, not as a negative number.
    EXPECT_GT(pRect->GetRotateAngle(), 27000) << "the left one turns clockwise";
    EXPECT_GT(pRight->GetRotateAngle(), 0);
    EXPECT_LT(pRight->GetRotateAngle(), 9000) << "the right one counter-clockwise";
    maUndo.Undo();
    EXPECT_EQ(pRect->GetRotateAngle(), 0);
    EXPECT_EQ(pRight->GetLogicRect(), Rectangle(Point(4000, 1000), Size(2000, 1000)));
}

TEST_F(DragMethods, ADragWithCopyLeavesTheObjectsAndChangesTheirCopies)
{
    QdrPathObj* pBox = insertBox();
    const std::string aBox = points(pBox);
    maView.MarkObj(pBox, mpPV);
    for (const QdrDragMode eMode : {SDRDRAG_MOVE, SDRDRAG_SHEAR})
    {
        SCOPED_TRACE(eMode);
        maView.SetDragMode(eMode);
        maUndo.Clear();
        if (eMode == SDRDRAG_MOVE)
        {
            // A move needs no handle: the press is on a point inside the object. The slant below
            // must begin on the upper edge's handle.
            ASSERT_TRUE(maView.BegDragObj(Point(2000, 1500)));
            maView.MovAction(Point(2500, 1500));
            ASSERT_TRUE(maView.EndDragObj(true));
        }
        else
            ASSERT_TRUE(drag(HDL_UPPER, Point(2500, 1000), true));
        // The copy is added on top, so it is object 1 and the original stays object 0.
        ASSERT_EQ(mpPage->GetObjCount(), 2u);
        EXPECT_EQ(points(pBox), aBox) << "the original stays";
        QdrObject* pCopy = mpPage->GetObj(1);
        // The mark passes from the original to the copy, so that a further edit would act on the
        // copy.
        EXPECT_EQ(maView.GetMarkedObjectList().GetMark(0)->GetMarkedQdrObj(), pCopy);
        EXPECT_EQ(points(pCopy),
                  eMode == SDRDRAG_MOVE
                      ? "1500,1000 2500,1000 3500,1000 3500,2000 2500,2000 1500,2000"
                      : "1500,1000 2500,1000 3500,1000 3000,2000 2000,2000 1000,2000");
        // Making the copy and changing it count as one step, so one Undo removes the copy
        // altogether.
        EXPECT_EQ(maUndo.GetUndoActionCount(), 1);
        maUndo.Undo();
        EXPECT_EQ(mpPage->GetObjCount(), 1u);
        // The mark had gone to the copy, which is no longer on the page; the next round needs the
        // original marked.
        maView.MarkObj(pBox, mpPV);
    }
}

TEST_F(DragMethods, GradientHandlesSetItsAngleAndBorder)
{
    QdrObject* pRect = insert(new QdrRectObj(Rectangle(Point(1000, 1000), Point(3000, 2000))));
    maView.MarkObj(pRect, mpPV);
    maView.SetDragMode(SDRDRAG_GRADIENT);
    EXPECT_FALSE(maView.IsGradientAllowed()) << "a solid fill";
    EXPECT_EQ(hdl(HDL_GRADSTART), nullptr);
    pRect->SetMergedItem(XFillStyleItem(XFILL_GRADIENT));
    pRect->SetMergedItem(XFillGradientItem(rtl::OUString(), XGradient()));
    // The fill was set on the object directly, behind the view's back, so the view is told to work
    // out its handles anew. Without it the gradient handles would not be there yet.
    maView.AdjustMarkHdl();
    ASSERT_TRUE(maView.IsGradientAllowed());
    // An upright gradient runs from the top edge's middle to the bottom's.
    ASSERT_NE(hdl(HDL_GRADSTART), nullptr);
    EXPECT_EQ(hdl(HDL_GRADSTART)->GetPos(), Point(2000, 1000));
    EXPECT_EQ(hdl(HDL_GRADEND)->GetPos(), Point(2000, 2000));

    // The end to the right of the start turns the gradient a quarter; half the width leaves
    // half of it border.
    ASSERT_TRUE(drag(HDL_GRADEND, Point(3000, 1000)));
    // Reads the item again at each call and returns a copy, so it shows the state after the latest
    // drag or undo.
    const auto gradient = [pRect]
    {
        return static_cast<const XFillGradientItem&>(pRect->GetMergedItem(XATTR_FILLGRADIENT))
            .GetGradientValue();
    };
    // Gradient angles count tenths of a degree, unlike the object angles in hundredths: a quarter
    // turn is 900 here and 9000 there.
    EXPECT_EQ(gradient().nAngle, 900);
    EXPECT_EQ(gradient().nBorder, 50);
    EXPECT_EQ(maUndo.GetUndoActionCount(), 1);
    maUndo.Undo();
    EXPECT_EQ(gradient().nAngle, 0);
    EXPECT_EQ(gradient().nBorder, 0);

    // A radial gradient's start is its centre.
    XGradient aRadial;
    aRadial.eStyle = XGRAD_RADIAL;
    pRect->SetMergedItem(XFillGradientItem(rtl::OUString(), aRadial));
    maView.AdjustMarkHdl();
    EXPECT_EQ(hdl(HDL_GRADSTART)->GetPos(), Point(2000, 1500));
    ASSERT_TRUE(drag(HDL_GRADSTART, Point(1500, 1250)));
    // The offsets are percentages of the frame: (1500 - 1000) / 2000 and (1250 - 1000) / 1000 are
    // both 25.
    EXPECT_EQ(gradient().nOfsX, 25);
    EXPECT_EQ(gradient().nOfsY, 25);
    // Escape during a drag leaves the model as it was.
    QdrHdl* pEnd = hdl(HDL_GRADEND);
    ASSERT_TRUE(maView.BegDragObj(pEnd->GetPos(), pEnd));
    maView.MovAction(Point(3000, 2000));
    // Ends the drag without EndDragObj, so neither the offsets set before nor the angle may
    // change.
    maView.BrkAction();
    EXPECT_FALSE(maView.IsDragObj());
    EXPECT_EQ(gradient().nOfsX, 25);
    EXPECT_EQ(gradient().nAngle, 0);

    // Transparence starts on a fill without one; an open line takes none.
    maView.SetDragMode(SDRDRAG_TRANSPARENCE);
    ASSERT_TRUE(maView.IsTransparenceAllowed());
    // The start moves from the top edge's middle to the centre, while the end stays at 2000,2000.
    // The line is 500 of the 1000 it was, which leaves a border of 50 percent.
    ASSERT_TRUE(drag(HDL_GRADSTART, Point(2000, 1500)));
    const auto& rTrans = static_cast<const XFillFloatTransparenceItem&>(
        pRect->GetMergedItem(XATTR_FILLFLOATTRANSPARENCE));
    EXPECT_TRUE(rTrans.IsEnabled());
    EXPECT_EQ(rTrans.GetGradientValue().nBorder, 50);
    maView.UnmarkAllObj();
    maView.MarkObj(insert(new QdrPathObj(Point(0, 0), Point(500, 500))), mpPV);
    EXPECT_FALSE(maView.IsTransparenceAllowed());
}

TEST_F(DragMethods, ReverseOrderSwapsTheMarkedPlacesOnly)
{
    QdrObject* aObjs[5];
    for (int i = 0; i < 5; ++i)
        aObjs[i] = insert(new QdrRectObj(Rectangle(Point(1000 * i, 0), Size(500, 500))));
    // The upper object is marked first on purpose: the outcome must follow the order on the page
    // and not the order of marking. One mark alone leaves nothing to reverse.
    maView.MarkObj(aObjs[3], mpPV);
    EXPECT_FALSE(maView.IsReverseOrderPossible());
    for (int i : {0, 1})
        maView.MarkObj(aObjs[i], mpPV);
    ASSERT_TRUE(maView.IsReverseOrderPossible());
    maView.ReverseOrderOfMarked();
    // An object's left edge divided by 1000 is the number it was made with, so the string reads as
    // the order on the page.
    const auto order = [this]
    {
        std::string s;
        for (sal_uInt32 i = 0; i < mpPage->GetObjCount(); ++i)
            s += std::to_string(mpPage->GetObj(i)->GetLogicRect().Left() / 1000);
        return s;
    };
    // Places 0, 1 and 3 held objects 0, 1 and 3 and now hold 3, 1 and 0; objects 2 and 4 keep
    // their places.
    EXPECT_EQ(order(), "31204");
    EXPECT_EQ(maUndo.GetUndoActionCount(), 1);
    maUndo.Undo();
    EXPECT_EQ(order(), "01234");
}

TEST_F(DragMethods, ObjectsBecomeCurvesOrTheContourOfWhatTheyCover)
{
    QdrObject* pRect = insert(new QdrRectObj(Rectangle(Point(1000, 1000), Point(3000, 2000))));
    {
        Outliner aOutliner(&maModel.GetItemPool(), OUTLINERMODE_TEXTOBJECT);
        aOutliner.SetText(u"Label");
        pRect->SetOutlinerParaObject(aOutliner.CreateParaObject());
    }
    QdrObject* pLine = insert(new QdrPathObj(Point(1000, 3000), Point(3000, 3000)));
    pLine->SetMergedItem(XLineWidthItem(200));
    pLine->SetMergedItem(XLineColorItem(rtl::OUString(), Color(COL_LIGHTRED)));
    maView.MarkAllObj();
    ASSERT_TRUE(maView.IsConvertToContourPossible());
    // True asks for the contour of the area covered, false further down for curves.
    maView.ConvertMarkedToPathObj(true);
    ASSERT_EQ(mpPage->GetObjCount(), 2u);
    QdrObject* pLineArea = mpPage->GetObj(1);
    EXPECT_EQ(pLineArea->GetObjIdentifier(), OBJ_POLY);
    // A width of 200 lies half on each side of y = 3000, which gives 2900 to 3100. The line's
    // colour becomes the fill, and the new area has no line of its own that would widen it again.
    EXPECT_EQ(pLineArea->GetSnapRect(), Rectangle(Point(1000, 2900), Point(3000, 3100)))
        << "the line's width is the area's height";
    EXPECT_EQ(static_cast<const XFillColorItem&>(pLineArea->GetMergedItem(XATTR_FILLCOLOR))
                  .GetColorValue(),
              Color(COL_LIGHTRED));
    EXPECT_EQ(
        static_cast<const XLineStyleItem&>(pLineArea->GetMergedItem(XATTR_LINESTYLE)).GetValue(),
        XLINE_NONE);
    // The filled rectangle's hairline adds a unit round it.
    EXPECT_EQ(mpPage->GetObj(0)->GetSnapRect(), Rectangle(Point(999, 999), Point(3001, 2001)));
    EXPECT_EQ(mpPage->GetObj(0)->GetOutlinerParaObject(), nullptr) << "a contour has no text";
    EXPECT_EQ(maView.GetMarkedObjectList().GetMarkCount(), 2u);
    maUndo.Undo();
    // The very same objects come back, not equal ones, so pointers held from before the conversion
    // are good again.
    EXPECT_EQ(mpPage->GetObj(0), pRect);
    EXPECT_EQ(mpPage->GetObj(1), pLine);

    // As curves: a rectangle becomes a filled bezier path of its corners, a line an open one.
    maView.MarkAllObj();
    maView.ConvertMarkedToPathObj(false);
    EXPECT_EQ(mpPage->GetObj(0)->GetObjIdentifier(), OBJ_PATHFILL);
    const OutlinerParaObject* pText = mpPage->GetObj(0)->GetOutlinerParaObject();
    ASSERT_NE(pText, nullptr) << "the curve keeps the shape's text";
    EXPECT_EQ(pText->GetTextObject().GetText(0), rtl::OUString(u"Label"));
    EXPECT_EQ(mpPage->GetObj(1)->GetObjIdentifier(), OBJ_PATHLINE);
    // A third of the length 2000 is cut to 666 and measured from either end: 1000 + 666 = 1666 and
    // 3000 - 666 = 2334.
    EXPECT_EQ(points(mpPage->GetObj(1)), "1000,3000 1666,3000 2334,3000 3000,3000")
        << "a straight edge is a curve with its control points at the thirds";
}

// Turned 30 degrees about the top left corner of 1000..3000 x 1000..2000, a shape converted to
// curves keeps its turn: its path runs through the turned corners (or the turned ends of the
// ellipse's axes), be it a rectangle, an ellipse or a custom shape of either.
TEST_F(DragMethods, ATurnedShapeBecomesCurvesThroughItsTurnedOutline)
{
    const Rectangle aRect(Point(1000, 1000), Point(3000, 2000));
    // A point x right of and y below the corner goes to x cos + y sin, y cos - x sin. The lower
    // right one, 2000 and 1000, gives 2232 and -134, hence 3232,866.
    const std::set<std::pair<long, long>> aCorners{
        {1000, 1000}, {2732, 0}, {3232, 866}, {1500, 1866}};
    // The middles of the frame's edges, turned alike: the right one, 2000 and 500 from the corner,
    // gives 1982 and -567, hence 2982,433.
    const std::set<std::pair<long, long>> aAxisEnds{
        {2982, 433}, {1866, 500}, {1250, 1433}, {2366, 1366}};
    const rtl::OUString aEllipse(u"ellipse");
    const struct
    {
        const char* pName;
        // Makes the object only when its row runs, as the page then owns it and clears it away for
        // the next row.
        std::function<QdrObject*()> aMake;
        // A reference to one of the two sets above; the check at the end of the loop tells the
        // kinds of outline apart by its address.
        const std::set<std::pair<long, long>>& rPoints;
    } aCases[] = {
        {"rectangle", [&] { return new QdrRectObj(aRect); }, aCorners},
        {"custom shape", [&] { return new QdrObjCustomShape(aRect); }, aCorners},
        {"ellipse", [&] { return new QdrCircObj(OBJ_CIRC, aRect); }, aAxisEnds},
        {"ellipse shape",
         [&]
         {
             auto* pShape = new QdrObjCustomShape(aRect);
             pShape->MergeDefaultAttributes(&aEllipse);
             return pShape;
         },
         aAxisEnds},
    };
    for (const auto& rCase : aCases)
    {
        SCOPED_TRACE(rCase.pName);
        // Goes before clearing the page, because the last row's steps refer to objects that were
        // on it.
        maUndo.Clear();
        mpPage->Clear();
        QdrObject* pObj = insert(rCase.aMake());
        maView.UnmarkAllObj();
        maView.MarkObj(pObj, mpPV);
        maView.RotateMarkedObj(Point(1000, 1000), 3000);
        ASSERT_TRUE(maView.IsConvertToPathObjPossible(false));
        maView.ConvertMarkedToPathObj(false);
        ASSERT_EQ(mpPage->GetObjCount(), 1u);
        const auto* pPath = dynamic_cast<const QdrPathObj*>(mpPage->GetObj(0));
        ASSERT_NE(pPath, nullptr);
        EXPECT_EQ(pPath->GetObjIdentifier(), OBJ_PATHFILL);
        // Holds only the points the curve runs through; control points may lie off the outline.
        // Being a set, it ignores where the path starts, which way it goes and a repeated closing
        // point.
        std::set<std::pair<long, long>> aOnPath;
        const Polygon& rPoly = pPath->GetPathPoly().GetObject(0);
        for (sal_uInt16 i = 0; i < rPoly.GetSize(); ++i)
            if (!rPoly.IsControl(i))
                aOnPath.emplace(rPoly.GetPoint(i).X(), rPoly.GetPoint(i).Y());
        for (const auto& rPoint : rCase.rPoints)
            EXPECT_EQ(aOnPath.count(rPoint), 1u) << rPoint.first << "," << rPoint.second;
        // The ellipses are only asked to contain the ends of their axes, so a path may divide them
        // further. For a frame any extra point would be an error.
        if (&rCase.rPoints == &aCorners)
        {
            EXPECT_EQ(aOnPath, aCorners) << "a frame's path is its four turned corners";
        }
    }
}

TEST_F(DragMethods, AMeasureLineIsDrawnFromPressToReleaseAndEditedByItsPointHandles)
{
    maView.SetCurrentObj(OBJ_MEASURE);
    ASSERT_TRUE(maView.BegCreateObj(Point(2000, 6000)));
    maView.MovAction(Point(4000, 6000));
    // The second move replaces the first; only the last position before the release becomes the
    // end point.
    maView.MovAction(Point(7000, 8000));
    ASSERT_TRUE(maView.EndCreateObj(QDRCREATE_FORCEEND));
    ASSERT_EQ(mpPage->GetObjCount(), 1u);
    auto* pMeasure = dynamic_cast<QdrMeasureObj*>(mpPage->GetObj(0));
    ASSERT_NE(pMeasure, nullptr);
    EXPECT_EQ(pMeasure->GetPoint(0), Point(2000, 6000));
    EXPECT_EQ(pMeasure->GetPoint(1), Point(7000, 8000));

    // Marked alone, its two points are its handles, not a frame.
    maView.UnmarkAllObj();
    maView.MarkObj(pMeasure, mpPV);
    const QdrHdlList& rList = maView.GetHdlList();
    ASSERT_EQ(rList.GetHdlCount(), 2u);
    EXPECT_EQ(rList.GetHdl(0)->GetPos(), Point(2000, 6000));
    EXPECT_EQ(rList.GetHdl(1)->GetPos(), Point(7000, 8000));

    // Dragging the end's handle moves the end alone, in one undo step.
    const std::size_t nUndo = maUndo.GetUndoActionCount();
    QdrHdl* pEnd = rList.GetHdl(1);
    ASSERT_TRUE(maView.BegDragObj(pEnd->GetPos(), pEnd));
    maView.MovAction(Point(9000, 6000));
    ASSERT_TRUE(maView.EndDragObj());
    EXPECT_EQ(pMeasure->GetPoint(0), Point(2000, 6000));
    EXPECT_EQ(pMeasure->GetPoint(1), Point(9000, 6000));
    EXPECT_EQ(maView.GetHdlList().GetHdl(1)->GetPos(), Point(9000, 6000)) << "handles follow";
    EXPECT_FALSE(maView.QdrBeginTextEdit(pMeasure)) << "its text is its length";
    EXPECT_EQ(maUndo.GetUndoActionCount(), nUndo + 1);
    maUndo.Undo();
    EXPECT_EQ(pMeasure->GetPoint(1), Point(7000, 8000));
    maUndo.Redo();
    EXPECT_EQ(pMeasure->GetPoint(1), Point(9000, 6000));

    // Moving it moves both points; undo takes them back.
    maView.MoveMarkedObj(Size(-1000, 500));
    // Both points shift by -1000, 500, starting from the end that Redo has just put back at
    // 9000,6000.
    EXPECT_EQ(pMeasure->GetPoint(0), Point(1000, 6500));
    EXPECT_EQ(pMeasure->GetPoint(1), Point(8000, 6500));
    maUndo.Undo();
    EXPECT_EQ(pMeasure->GetPoint(0), Point(2000, 6000));
}

TEST_F(DragMethods, AMeasureLineClickedWithoutDraggingIsNotMade)
{
    maView.SetCurrentObj(OBJ_MEASURE);
    // The second argument is the least distance to move before an object is made. The pointer goes
    // only 50 of the 100, so even a forced end makes nothing.
    ASSERT_TRUE(maView.BegCreateObj(Point(2000, 6000), 100));
    maView.MovAction(Point(2050, 6000));
    EXPECT_FALSE(maView.EndCreateObj(QDRCREATE_FORCEEND));
    EXPECT_EQ(mpPage->GetObjCount(), 0u);
}

} // namespace

TEST_F(DragMethods, ACustomShapesHandleMovesItsModifierWithinRangeAndUndoTakesItBack)
{
    // A right arrow over 0..21600 x 0..10800: its handle stands where the head begins.
    auto* pArrow = new QdrObjCustomShape(Rectangle(Point(0, 0), Point(21600, 10800)));
    const rtl::OUString aType(u"right-arrow");
    pArrow->MergeDefaultAttributes(&aType);
    insert(pArrow);
    maView.MarkObj(pArrow, mpPV);
    const QdrHdlList& rList = maView.GetHdlList();
    QdrCustomShapeHdl* pHandle = nullptr;
    // Custom shape handles are a type of their own, told from the frame's handles by the cast.
    for (sal_uInt32 i = 0; i < rList.GetHdlCount(); ++i)
        if (auto* p = dynamic_cast<QdrCustomShapeHdl*>(rList.GetHdl(i)))
            pHandle = p;
    ASSERT_NE(pHandle, nullptr);
    EXPECT_EQ(pHandle->GetPos(), Point(16200, 2700));
    EXPECT_EQ(maView.PickHandle(Point(16200, 2700)), pHandle);
    ASSERT_TRUE(maView.BegDragObj(pHandle->GetPos(), pHandle));
    // Aims beyond the right edge, so the first modifier stops at 21600. The second is not limited:
    // it counts 21600 over the height of 10800, so y = 1000 becomes 2000.
    maView.MovAction(Point(30000, 1000));
    ASSERT_TRUE(maView.EndDragObj(false));
    EXPECT_EQ(pArrow->GetGeometry().Get(u"draw:modifiers"), u"21600 2000")
        << "the head's start no farther than the right edge";
    // The drag changes the modifiers alone; the frame must not grow towards the pointer.
    EXPECT_EQ(pArrow->GetLogicRect(), Rectangle(Point(0, 0), Point(21600, 10800)));
    maUndo.Undo();
    EXPECT_EQ(pArrow->GetGeometry().Get(u"draw:modifiers"), u"");
}
