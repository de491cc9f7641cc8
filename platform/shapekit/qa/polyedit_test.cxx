// Point editing of the marked paths: point handles, marking and dragging points, inserting,
// deleting, ripping up, segment kinds, smoothness, open and close, each with its undo.
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdpoledit.hxx>
#include <shapekit/svdview.hxx>

#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/winrender.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/virdev.hxx>
#include <uitools/undo.hxx>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// Keeps the order of the points and passes no flag, so the result has straight segments and no
// control points.
Polygon polygonOf(std::initializer_list<Point> aPoints)
{
    Polygon aPoly;
    for (const Point& r : aPoints)
        aPoly.Insert(POLY_APPEND, r);
    return aPoly;
}

// One curve from (0, 0) over control points (1000, 0) and (2000, 1000) to (2000, 2000), then
// a line to (4000, 2000).
Polygon curveAndLine()
{
    // The tests address these points by flat index, control points included: 0 is the start, 1 and
    // 2 are the control points, 3 ends the curve and 4 ends the line.
    Polygon aPoly;
    aPoly.Insert(POLY_APPEND, Point(0, 0));
    aPoly.Insert(POLY_APPEND, Point(1000, 0), POLY_CONTROL);
    aPoly.Insert(POLY_APPEND, Point(2000, 1000), POLY_CONTROL);
    aPoly.Insert(POLY_APPEND, Point(2000, 2000));
    aPoly.Insert(POLY_APPEND, Point(4000, 2000));
    return aPoly;
}

// Copies the raw point array, control points included, so that a whole path can be compared with a
// list. The flags are left out: a comparison of two such lists shows positions and count, not
// which points are smooth or control points.
std::vector<Point> pointsOf(const Polygon& rPoly)
{
    return std::vector<Point>(rPoly.GetConstPointAry(), rPoly.GetConstPointAry() + rPoly.GetSize());
}

// One model, page and view shared by the helpers below. A test usually adds a path, marks points
// by flat index, edits through the view, and then reads the path and the undo list. Objects are
// put on the page directly, which records no undo action, so the counts in the tests cover the
// edits alone.
struct PolyEditTest : ::testing::Test
{
    void SetUp() override
    {
        maModel.SetQdrUndoManager(&maUndo);
        mpPage = maModel.AllocPage(false);
        mpPage->SetSize(Size(28000, 21000));
        maModel.InsertPage(mpPage);
        mpPV = maView.ShowQdrPage(mpPage);
        // With frame handles on, the handle list holds the frame's handles instead of the points',
        // and pointHdl() would find nothing.
        maView.SetFrameHandles(false);
    }
    void TearDown() override
    {
        // The undo manager is a member declared before the model and so is destroyed after it.
        // Emptying it and detaching it here keeps actions from outliving the objects they refer
        // to, and the model from holding a pointer to it.
        maUndo.Clear();
        maModel.SetQdrUndoManager(nullptr);
    }
    // Marking adds to what is already marked: a second call leaves both paths marked, so a test
    // that wants just the new one calls UnmarkAllObj() first.
    QdrPathObj* add(QdrObjKind eKind, const Polygon& rPoly)
    {
        auto* pPath = new QdrPathObj(eKind, PolyPolygon(rPoly));
        mpPage->InsertObject(pPath);
        maView.MarkObj(pPath, mpPV);
        return pPath;
    }
    /** The point handle of the path at the flat index. */
    QdrHdl* pointHdl(const QdrObject* pObj, sal_uInt16 nIndex, QdrHdlKind eKind = HDL_POLY)
    {
        const QdrHdlList& rList = maView.GetHdlList();
        // The list can hold handles of other types, hence the cast. A control point's handle
        // carries the control point's own index, so index 2 of the curve is found with HDL_BWGT
        // and not with the default kind. The result is null when that handle is not shown at the
        // moment, for example a control point whose neighbour is not marked.
        for (sal_uInt32 i = 0; i < rList.GetHdlCount(); ++i)
            if (const auto* p = dynamic_cast<const QdrPolyHdl*>(rList.GetHdl(i));
                p && p->GetObj() == pObj && p->GetPointIndex() == nIndex && p->GetKind() == eKind)
                return rList.GetHdl(i);
        return nullptr;
    }
    // Looks the handle up afresh on every call, because marking a point changes which handles the
    // list holds. A failed ASSERT leaves only this helper, and the calling test goes on.
    void markPoint(const QdrObject* pObj, sal_uInt16 nIndex)
    {
        QdrHdl* pHdl = pointHdl(pObj, nIndex);
        ASSERT_NE(pHdl, nullptr) << nIndex;
        ASSERT_TRUE(maView.MarkPoint(*pHdl));
    }
    void drag(QdrHdl* pHdl, const Size& rBy)
    {
        ASSERT_NE(pHdl, nullptr);
        // The start is copied before the drag begins, and the handle is not used again once the
        // drag is running.
        const Point aFrom = pHdl->GetPos();
        ASSERT_TRUE(maView.BegDragPoints(aFrom, pHdl));
        // Two moves, half way and then the full distance, show that an offset counts from the
        // start and does not add up. For a drag by (100, -500) the first step is (50, -250);
        // adding both would end at (150, -750).
        maView.MovAction(Point(aFrom.X() + rBy.Width() / 2, aFrom.Y() + rBy.Height() / 2));
        maView.MovAction(Point(aFrom.X() + rBy.Width(), aFrom.Y() + rBy.Height()));
        ASSERT_TRUE(maView.EndAction());
    }

    QfxUndoManager maUndo{20};
    QdrModel maModel;
    QdrPage* mpPage = nullptr;
    QdrView maView{&maModel};
    QdrPageView* mpPV = nullptr;
};

TEST_F(PolyEditTest, MarkedPathsShowPointHandlesWithoutFrameHandles)
{
    QdrPathObj* pPath = add(OBJ_PATHLINE, curveAndLine());
    // three points, no control point handle while nothing is marked
    EXPECT_EQ(maView.GetHdlList().GetHdlCount(), 3u);
    EXPECT_EQ(maView.GetContext(), QDRCONTEXT_POINTEDIT);
    EXPECT_NE(pointHdl(pPath, 3), nullptr);
    EXPECT_TRUE(maView.IsPointMarkable(*pointHdl(pPath, 3)));

    // the point that ends the curve shows its control point, the start its own
    markPoint(pPath, 3);
    EXPECT_NE(pointHdl(pPath, 2, HDL_BWGT), nullptr);
    EXPECT_EQ(pointHdl(pPath, 1, HDL_BWGT), nullptr);
    markPoint(pPath, 0);
    EXPECT_NE(pointHdl(pPath, 1, HDL_BWGT), nullptr);
    // A control point can be dragged but not marked, so showing two of them leaves the count of
    // marked points at two.
    EXPECT_FALSE(maView.IsPointMarkable(*pointHdl(pPath, 1, HDL_BWGT)));
    EXPECT_EQ(maView.GetMarkedPointCount(), 2u);

    maView.SetFrameHandles(true);
    // The frame's eight handles replace the five shown before, which were three points and two
    // control points.
    EXPECT_EQ(maView.GetHdlList().GetHdlCount(), 8u) << "the frame's handles";
    EXPECT_EQ(maView.GetContext(), QDRCONTEXT_STANDARD);
}

TEST_F(PolyEditTest, DraggingMovesTheMarkedPointsAsOneUndoStep)
{
    QdrPathObj* pPath = add(OBJ_PATHLINE, curveAndLine());
    markPoint(pPath, 3);
    markPoint(pPath, 4);
    // Only the handle of point 4 is pulled, but each marked point moves by the same offset.
    // Control point 1 belongs to the unmarked start and must stay at (1000, 0).
    drag(pointHdl(pPath, 4), Size(100, -500));
    // the point ending the curve takes its control point along; the start stays
    EXPECT_EQ(pointsOf(pPath->GetPathPoly().GetObject(0)),
              (std::vector<Point>{Point(0, 0), Point(1000, 0), Point(2100, 500), Point(2100, 1500),
                                  Point(4100, 1500)}));
    // The logic rectangle has to follow the points: the right edge goes from 4000 to 4100 and the
    // bottom from 2000 to 1500.
    EXPECT_EQ(pPath->GetLogicRect(), Rectangle(Point(0, 0), Point(4100, 1500)));
    ASSERT_EQ(maUndo.GetUndoActionCount(), 1u);
    maUndo.Undo();
    EXPECT_EQ(pPath->GetPathPoly().GetObject(0), curveAndLine());
}

TEST_F(PolyEditTest, AControlPointDragsAloneAndASymmetricPointMirrorsIt)
{
    Polygon aTwoCurves;
    for (const auto& [aPt, eFlag] :
         std::initializer_list<std::pair<Point, PolyFlags>>{{Point(0, 0), POLY_NORMAL},
                                                            {Point(0, 1000), POLY_CONTROL},
                                                            {Point(1000, 2000), POLY_CONTROL},
                                                            {Point(2000, 2000), POLY_SYMMTR},
                                                            {Point(3000, 2000), POLY_CONTROL},
                                                            {Point(4000, 1000), POLY_CONTROL},
                                                            {Point(4000, 0), POLY_NORMAL}})
        aTwoCurves.Insert(POLY_APPEND, aPt, eFlag);
    QdrPathObj* pPath = add(OBJ_PATHLINE, aTwoCurves);
    // The symmetric point is marked first because the handle of control point 4 is shown only
    // then.
    markPoint(pPath, 3);
    // The control point goes from (3000, 2000) to (3000, 3000), which is (1000, 1000) away from
    // the point at (2000, 2000). The opposite one must then lie at (-1000, -1000) from it, that is
    // at (1000, 1000).
    drag(pointHdl(pPath, 4, HDL_BWGT), Size(0, 1000));
    const Polygon& rNow = pPath->GetPathPoly().GetObject(0);
    EXPECT_EQ(rNow.GetPoint(4), Point(3000, 3000));
    EXPECT_EQ(rNow.GetPoint(2), Point(1000, 1000)) << "mirrored across the symmetric point";
    EXPECT_EQ(rNow.GetPoint(3), Point(2000, 2000));
}

TEST_F(PolyEditTest, ABrokenDragLeavesThePathAsItWas)
{
    QdrPathObj* pPath = add(OBJ_PLIN, polygonOf({Point(0, 0), Point(1000, 0), Point(2000, 0)}));
    markPoint(pPath, 1);
    // The steps are called one by one instead of through drag(), which would end the action and
    // record it.
    ASSERT_TRUE(maView.BegDragPoints(Point(1000, 0), pointHdl(pPath, 1)));
    maView.MovAction(Point(1000, 3000));
    EXPECT_EQ(pPath->GetPathPoly().GetObject(0).GetPoint(1), Point(1000, 3000)) << "shown live";
    // Since the move has already changed the path itself, breaking off must put the old geometry
    // back and must not leave an undo action behind.
    maView.BrkAction();
    EXPECT_EQ(pPath->GetPathPoly().GetObject(0).GetPoint(1), Point(1000, 0));
    EXPECT_EQ(maUndo.GetUndoActionCount(), 0u);
}

TEST_F(PolyEditTest, ARectangleMarksThePointsInsideIt)
{
    QdrPathObj* pPath =
        add(OBJ_PLIN, polygonOf({Point(0, 0), Point(1000, 0), Point(2000, 0), Point(3000, 0)}));
    // The rectangle spans x from 500 to 2500 and y from -500 to 500, so the points at 1000 and
    // 2000 fall inside and those at 0 and 3000 outside.
    maView.BegMarkPoints(Point(500, -500));
    EXPECT_TRUE(maView.IsMarkPoints());
    maView.MovAction(Point(2500, 500));
    EXPECT_TRUE(maView.EndAction());
    EXPECT_FALSE(maView.IsPointMarked(pPath, 0));
    EXPECT_TRUE(maView.IsPointMarked(pPath, 1));
    EXPECT_TRUE(maView.IsPointMarked(pPath, 2));
    EXPECT_FALSE(maView.IsPointMarked(pPath, 3));
}

TEST_F(PolyEditTest, InsertingAPointSplitsTheNearestSegment)
{
    struct Case
    {
        const char* pName;
        Point aPress;
        // The new point ends up where the pointer was last. In the line case the press is 10 units
        // off the segment, and the point then follows to (3000, 2500).
        Point aTo;
        std::vector<Point> aExpected;
    } const aCases[] = {
        // the line: a point between its ends, dragged on
        {"line",
         Point(3000, 2010),
         Point(3000, 2500),
         {Point(0, 0), Point(1000, 0), Point(2000, 1000), Point(2000, 2000), Point(3000, 2500),
          Point(4000, 2000)}},
        // the curve, halfway along its chord: split in two curves (de Casteljau at one half)
        {"curve",
         Point(1000, 1000),
         Point(1000, 1000),
         {Point(0, 0), Point(500, 0), Point(1000, 250), Point(1000, 1000), Point(1750, 1000),
          Point(2000, 1500), Point(2000, 2000), Point(4000, 2000)}},
    };
    // For the curve, halving gives control points (500, 0), (1000, 250), (1750, 1000) and (2000,
    // 1500), with (1375, 625) on the curve between them. The new point then goes to the pointer at
    // (1000, 1000), while those control points stay where the split put them.
    for (const Case& c : aCases)
    {
        maUndo.Clear();
        // The path of the previous round stays on the page in the same place. Unmarking it makes
        // the new path the only one that can take the point.
        maView.UnmarkAllObj();
        QdrPathObj* pPath = add(OBJ_PATHLINE, curveAndLine());
        ASSERT_TRUE(maView.BegInsObjPoint(c.aPress, false)) << c.pName;
        EXPECT_TRUE(maView.IsInsObjPoint());
        maView.MovAction(c.aTo);
        EXPECT_TRUE(maView.EndInsObjPoint(QDRCREATE_FORCEEND)) << c.pName;
        EXPECT_EQ(pointsOf(pPath->GetPathPoly().GetObject(0)), c.aExpected) << c.pName;
        EXPECT_EQ(maView.GetMarkedPointCount(), 1u) << c.pName;
        // Splitting the segment and dragging the new point count as one step, so a single undo
        // brings the old path back.
        EXPECT_EQ(maUndo.GetUndoActionCount(), 1u) << c.pName;
        maUndo.Undo();
        EXPECT_EQ(pPath->GetPathPoly().GetObject(0), curveAndLine()) << c.pName;
    }
}

TEST_F(PolyEditTest, DeletingPointsKeepsWhatIsLeftOrDeletesTheObject)
{
    struct Case
    {
        const char* pName;
        QdrObjKind eKind;
        Polygon aPoly;
        // Flat indices as in the polygon, control points counted: 3 in the curve case is the point
        // that ends the curve. Deleting it also removes control points 1 and 2, and the start is
        // joined to (4000, 2000) by a line.
        std::vector<sal_uInt16> aMarked;
        std::vector<Point> aLeft; // empty: the object is gone
    } const aCases[] = {
        {"middle of a polyline",
         OBJ_PLIN,
         polygonOf({Point(0, 0), Point(1000, 0), Point(2000, 0)}),
         {1},
         {Point(0, 0), Point(2000, 0)}},
        {"the curve's end joins the curve to the line",
         OBJ_PATHLINE,
         curveAndLine(),
         {3},
         {Point(0, 0), Point(4000, 2000)}},
        {"too few points for a line",
         OBJ_PLIN,
         polygonOf({Point(0, 0), Point(1000, 0), Point(2000, 0)}),
         {0, 2},
         {}},
        {"too few points for a closed polygon",
         OBJ_POLY,
         polygonOf({Point(0, 0), Point(1000, 0), Point(0, 1000)}),
         {2},
         {}},
    };
    for (const Case& c : aCases)
    {
        maUndo.Clear();
        maView.UnmarkAllObj();
        QdrPathObj* pPath = add(c.eKind, c.aPoly);
        for (sal_uInt16 n : c.aMarked)
            markPoint(pPath, n);
        ASSERT_TRUE(maView.IsDeleteMarkedPointsPossible()) << c.pName;
        maView.DeleteMarkedPoints();
        EXPECT_EQ(maView.GetMarkedPointCount(), 0u) << c.pName;
        // An open line needs two points and a closed polygon three. Deleting two of three from the
        // line leaves one, and deleting one of three from the polygon leaves two, so in both cases
        // the whole object goes, and its mark with it.
        if (c.aLeft.empty())
        {
            EXPECT_EQ(mpPage->GetObjCount(), 0u) << c.pName;
            EXPECT_FALSE(maView.AreObjectsMarked()) << c.pName;
        }
        else
            EXPECT_EQ(pointsOf(pPath->GetPathPoly().GetObject(0)), c.aLeft) << c.pName;
        ASSERT_EQ(maUndo.GetUndoActionCount(), 1u) << c.pName;
        maUndo.Undo();
        ASSERT_EQ(mpPage->GetObjCount(), 1u) << c.pName;
        // Read from the page and not through pPath, so the check covers whichever object undo has
        // put there.
        EXPECT_EQ(static_cast<QdrPathObj*>(mpPage->GetObj(0))->GetPathPoly().GetObject(0), c.aPoly)
            << c.pName;
        // The undo list and the marks are emptied before the page, so that neither still refers to
        // an object the page drops.
        maUndo.Clear();
        maView.UnmarkAllObj();
        mpPage->Clear();
    }
}

TEST_F(PolyEditTest, RippingUpOpensAClosedPathAndBreaksAnOpenOne)
{
    QdrPathObj* pSquare =
        add(OBJ_POLY, polygonOf({Point(0, 0), Point(1000, 0), Point(1000, 1000), Point(0, 1000)}));
    markPoint(pSquare, 2);
    ASSERT_TRUE(maView.IsRipUpAtMarkedPointsPossible());
    // A closed path stays one object: it now starts at the marked point, runs once round and ends
    // there again, so four points become five.
    maView.RipUpAtMarkedPoints();
    EXPECT_FALSE(pSquare->IsClosedObj());
    EXPECT_EQ(pointsOf(pSquare->GetPathPoly().GetObject(0)),
              (std::vector<Point>{Point(1000, 1000), Point(0, 1000), Point(0, 0), Point(1000, 0),
                                  Point(1000, 1000)}));
    maUndo.Undo();
    EXPECT_TRUE(pSquare->IsClosedObj());
    EXPECT_EQ(pSquare->GetPathPoly().GetObject(0).GetSize(), 4u);

    maUndo.Clear();
    maView.UnmarkAllObj();
    mpPage->Clear();
    QdrPathObj* pLine =
        add(OBJ_PLIN, polygonOf({Point(0, 0), Point(1000, 0), Point(2000, 0), Point(3000, 0)}));
    markPoint(pLine, 0);
    EXPECT_FALSE(maView.IsRipUpAtMarkedPointsPossible()) << "an end of an open line";
    markPoint(pLine, 2);
    // Point 0 is still marked but has nothing before it to part from, so only point 2 breaks the
    // line and there are two pieces, not three. The break point is in both: the old object keeps
    // the first piece, and the new one gets the rest.
    maView.RipUpAtMarkedPoints();
    ASSERT_EQ(mpPage->GetObjCount(), 2u);
    EXPECT_EQ(pointsOf(pLine->GetPathPoly().GetObject(0)),
              (std::vector<Point>{Point(0, 0), Point(1000, 0), Point(2000, 0)}));
    EXPECT_EQ(pointsOf(static_cast<QdrPathObj*>(mpPage->GetObj(1))->GetPathPoly().GetObject(0)),
              (std::vector<Point>{Point(2000, 0), Point(3000, 0)}));
    maUndo.Undo();
    EXPECT_EQ(mpPage->GetObjCount(), 1u);
    EXPECT_EQ(pLine->GetPathPoly().GetObject(0).GetSize(), 4u);
}

TEST_F(PolyEditTest, SegmentKindsToggleBetweenLineAndCurve)
{
    QdrPathObj* pPath = add(OBJ_PATHLINE, curveAndLine());
    markPoint(pPath, 0);
    // A segment is addressed by the point it starts from: point 0 stands for the curve and point 3
    // for the line. With both marked the kinds differ, hence DONTCARE below.
    EXPECT_EQ(maView.GetMarkedSegmentsKind(), QDRPATHSEGMENT_CURVE);
    markPoint(pPath, 3);
    EXPECT_EQ(maView.GetMarkedSegmentsKind(), QDRPATHSEGMENT_DONTCARE);
    maView.SetMarkedSegmentsKind(QDRPATHSEGMENT_TOGGLE);
    // mixed: both become curves, the line with control points at its thirds
    EXPECT_EQ(pointsOf(pPath->GetPathPoly().GetObject(0)),
              (std::vector<Point>{Point(0, 0), Point(1000, 0), Point(2000, 1000), Point(2000, 2000),
                                  Point(2667, 2000), Point(3333, 2000), Point(4000, 2000)}));
    EXPECT_EQ(maView.GetMarkedSegmentsKind(), QDRPATHSEGMENT_CURVE);
    EXPECT_TRUE(maView.IsPointMarked(pPath, 3)) << "the marks stay on their points";
    // With nothing but curves marked, the toggle now makes lines. All control points are dropped,
    // so the marked point at index 3 moves to index 1 and its mark has to move with it.
    maView.SetMarkedSegmentsKind(QDRPATHSEGMENT_TOGGLE);
    EXPECT_EQ(pointsOf(pPath->GetPathPoly().GetObject(0)),
              (std::vector<Point>{Point(0, 0), Point(2000, 2000), Point(4000, 2000)}));
    EXPECT_EQ(maView.GetMarkedSegmentsKind(), QDRPATHSEGMENT_LINE);
    EXPECT_TRUE(maView.IsPointMarked(pPath, 1));
    EXPECT_EQ(maUndo.GetUndoActionCount(), 2u);
    // Toggling back does not restore the first curve's own control points, as they were discarded;
    // the two undo steps do.
    maUndo.Undo();
    maUndo.Undo();
    EXPECT_EQ(pPath->GetPathPoly().GetObject(0), curveAndLine());

    // the last point starts no segment
    maView.UnmarkAllPoints();
    markPoint(pPath, 4);
    EXPECT_FALSE(maView.IsSetMarkedSegmentsKindPossible());
}

TEST_F(PolyEditTest, TheSegmentClosingAPolygonBecomesACurveAndALineAgain)
{
    // a closed triangle that does not repeat its start: its last point joins the first
    const Polygon aTriangle = polygonOf({Point(0, 0), Point(3000, 0), Point(3000, 3000)});
    QdrPathObj* pPath = add(OBJ_POLY, aTriangle);
    markPoint(pPath, 2);
    EXPECT_TRUE(maView.IsSetMarkedSegmentsKindPossible());
    EXPECT_EQ(maView.GetMarkedSegmentsKind(), QDRPATHSEGMENT_LINE);
    // The segment from (3000, 3000) to (0, 0) gets control points at its thirds, (2000, 2000) and
    // (1000, 1000). A curve needs its end point stored after them, so the start is now repeated at
    // the end of the polygon.
    maView.SetMarkedSegmentsKind(QDRPATHSEGMENT_TOGGLE);
    EXPECT_EQ(pointsOf(pPath->GetPathPoly().GetObject(0)),
              (std::vector<Point>{Point(0, 0), Point(3000, 0), Point(3000, 3000), Point(2000, 2000),
                                  Point(1000, 1000), Point(0, 0)}));
    EXPECT_TRUE(pPath->IsClosedObj());
    EXPECT_TRUE(maView.IsPointMarked(pPath, 2));
    EXPECT_EQ(maView.GetMarkedSegmentsKind(), QDRPATHSEGMENT_CURVE);
    // Going back to a line removes the two control points but keeps the repeated start: the
    // polygon has four points where it had three. Only undo returns the shorter form.
    maView.SetMarkedSegmentsKind(QDRPATHSEGMENT_TOGGLE);
    EXPECT_EQ(pointsOf(pPath->GetPathPoly().GetObject(0)),
              (std::vector<Point>{Point(0, 0), Point(3000, 0), Point(3000, 3000), Point(0, 0)}));
    EXPECT_EQ(maView.GetMarkedSegmentsKind(), QDRPATHSEGMENT_LINE);
    maUndo.Undo();
    maUndo.Undo();
    EXPECT_EQ(pPath->GetPathPoly().GetObject(0), aTriangle);

    // an open polyline's last point closes nothing
    maView.UnmarkAllObj();
    QdrPathObj* pLine = add(OBJ_PLIN, aTriangle);
    markPoint(pLine, 2);
    EXPECT_FALSE(maView.IsSetMarkedSegmentsKindPossible());
}

TEST_F(PolyEditTest, SmoothAndSymmetricPointsPutTheirControlPointsInLine)
{
    Polygon aTwoCurves;
    for (const auto& [aPt, eFlag] :
         std::initializer_list<std::pair<Point, PolyFlags>>{{Point(0, 0), POLY_NORMAL},
                                                            {Point(0, 1000), POLY_CONTROL},
                                                            {Point(1000, 1000), POLY_CONTROL},
                                                            {Point(2000, 2000), POLY_NORMAL},
                                                            {Point(2000, 3000), POLY_CONTROL},
                                                            {Point(4000, 1000), POLY_CONTROL},
                                                            {Point(4000, 0), POLY_NORMAL}})
        aTwoCurves.Insert(POLY_APPEND, aPt, eFlag);
    // in: from (1000, 1000), 1414 long; out: towards (2000, 3000), 1000 long
    const struct Case
    {
        QdrPathSmoothKind eKind;
        PolyFlags eFlag;
    } aCases[] = {{QDRPATHSMOOTH_ASYMMETRIC, POLY_SMOOTH},
                  {QDRPATHSMOOTH_SYMMETRIC, POLY_SYMMTR},
                  {QDRPATHSMOOTH_ANGULAR, POLY_NORMAL}};
    for (const Case& c : aCases)
    {
        maUndo.Clear();
        maView.UnmarkAllObj();
        // Each round starts from a new path with an angular point, so no kind is tested on the
        // result of the one before.
        mpPage->Clear();
        QdrPathObj* pPath = add(OBJ_PATHLINE, aTwoCurves);
        markPoint(pPath, 3);
        ASSERT_TRUE(maView.IsSetMarkedPointsSmoothPossible());
        EXPECT_EQ(maView.GetMarkedPointsSmooth(), QDRPATHSMOOTH_ANGULAR);
        maView.SetMarkedPointsSmooth(c.eKind);
        const Polygon& rNow = pPath->GetPathPoly().GetObject(0);
        EXPECT_EQ(rNow.GetFlags(3), c.eFlag) << c.eKind;
        EXPECT_EQ(maView.GetMarkedPointsSmooth(), c.eKind);
        // Both control points are taken relative to the point at (2000, 2000), so their lengths
        // and directions can be compared directly.
        const double fInX = rNow.GetPoint(2).X() - 2000.0, fInY = rNow.GetPoint(2).Y() - 2000.0;
        const double fOutX = rNow.GetPoint(4).X() - 2000.0, fOutY = rNow.GetPoint(4).Y() - 2000.0;
        const double fIn = std::hypot(fInX, fInY), fOut = std::hypot(fOutX, fOutY);
        // The point was angular to begin with, so this kind must leave both control points
        // untouched, and the checks for a common line do not apply.
        if (c.eKind == QDRPATHSMOOTH_ANGULAR)
        {
            EXPECT_EQ(rNow.GetPoint(2), Point(1000, 1000));
            EXPECT_EQ(rNow.GetPoint(4), Point(2000, 3000));
            continue;
        }
        // in line through the point, on its two sides
        EXPECT_NEAR((fInX * fOutY - fInY * fOutX) / (fIn * fOut), 0.0, 0.002) << c.eKind;
        // A zero sine would also fit two arms on the same side; the negative dot product shows
        // that they point in opposite directions.
        EXPECT_LT(fInX * fOutX + fInY * fOutY, 0.0) << c.eKind;
        if (c.eKind == QDRPATHSMOOTH_SYMMETRIC)
        {
            // Symmetric arms both get the mean of the old lengths, (1414.2 + 1000) / 2 = 1207.1.
            // The asymmetric kind below turns the arms but keeps the length of each.
            EXPECT_NEAR(fIn, 1207.1, 1.5);
            EXPECT_NEAR(fOut, 1207.1, 1.5);
        }
        else
        {
            EXPECT_NEAR(fIn, 1414.2, 1.5);
            EXPECT_NEAR(fOut, 1000.0, 1.5);
        }
    }
    // a polyline's points have no control points to join
    maView.UnmarkAllObj();
    QdrPathObj* pLine = add(OBJ_PLIN, polygonOf({Point(0, 0), Point(1000, 0), Point(2000, 0)}));
    markPoint(pLine, 1);
    EXPECT_FALSE(maView.IsSetMarkedPointsSmoothPossible());
}

TEST_F(PolyEditTest, ClosingTogglesTheKindAndUndoRestoresIt)
{
    QdrPathObj* pOpen = add(OBJ_PLIN, polygonOf({Point(0, 0), Point(1000, 0), Point(0, 1000)}));
    QdrPathObj* pClosed =
        add(OBJ_POLY, polygonOf({Point(5000, 0), Point(6000, 0), Point(5000, 1000)}));
    // Both paths are marked here, since add() does not unmark, and one open and one closed path
    // give no common state.
    EXPECT_EQ(maView.GetMarkedObjectsClosedState(), QDROBJCLOSED_DONTCARE);
    maView.UnmarkAllObj();
    maView.MarkObj(pOpen, mpPV);
    EXPECT_EQ(maView.GetMarkedObjectsClosedState(), QDROBJCLOSED_OPEN);
    maView.CloseMarkedObjects();
    EXPECT_EQ(pOpen->GetObjIdentifier(), OBJ_POLY);
    EXPECT_EQ(maView.GetMarkedObjectsClosedState(), QDROBJCLOSED_CLOSED);
    maUndo.Undo();
    EXPECT_EQ(pOpen->GetObjIdentifier(), OBJ_PLIN);
    // This path was not marked when the other one was closed, so neither the closing nor its undo
    // may touch it.
    EXPECT_EQ(pClosed->GetObjIdentifier(), OBJ_POLY);
}

TEST_F(PolyEditTest, ProtectedPathsRefuseEveryPointEdit)
{
    QdrPathObj* pPath = add(OBJ_PATHLINE, curveAndLine());
    markPoint(pPath, 0);
    markPoint(pPath, 3);
    // Protection is set after the points are marked, so each call below has to look at it when
    // asked and cannot rely on the marks having been refused.
    pPath->SetMoveProtect(true);
    EXPECT_FALSE(maView.IsDeleteMarkedPointsPossible());
    EXPECT_FALSE(maView.IsRipUpAtMarkedPointsPossible());
    EXPECT_FALSE(maView.IsSetMarkedSegmentsKindPossible());
    EXPECT_FALSE(maView.IsSetMarkedPointsSmoothPossible());
    EXPECT_FALSE(maView.IsOpenCloseMarkedObjectsPossible());
    EXPECT_FALSE(maView.BegDragPoints(Point(0, 0), pointHdl(pPath, 0)));
    // The position lies exactly on the line from (2000, 2000) to (4000, 2000), so a refusal comes
    // from the protection and not from missing the path.
    EXPECT_FALSE(maView.BegInsObjPoint(Point(3000, 2000), false));
}

TEST_F(PolyEditTest, EliminatingPointsDropsAPointDraggedIntoLine)
{
    QdrPathObj* pPath = add(OBJ_PLIN, polygonOf({Point(0, 0), Point(1000, 500), Point(2000, 0)}));
    maView.SetEliminatePolyPoints(true);
    maView.SetEliminatePolyPointLimitAngle(1000); // ten degrees
    markPoint(pPath, 1);
    // The point goes from (1000, 500) to (1000, 50). The path then turns there by about 5.7
    // degrees, twice atan(50 / 1000), which is under the limit; before the drag it was about 53
    // degrees.
    drag(pointHdl(pPath, 1), Size(0, -450));
    EXPECT_EQ(pointsOf(pPath->GetPathPoly().GetObject(0)),
              (std::vector<Point>{Point(0, 0), Point(2000, 0)}));
    // Moving the point and dropping it belong to the same step: one undo gives all three points
    // back.
    maUndo.Undo();
    EXPECT_EQ(pPath->GetPathPoly().GetObject(0).GetSize(), 3u);
}

TEST_F(PolyEditTest, PointHandlesArePainted)
{
    VirtualDevice aDev;
    aDev.SetOutputSizePixel(Size(300, 200));
    aDev.SetMapMode(MapMode(MAP_100TH_MM));
    // This test has a view of its own that paints to the device, so it does not use add() and
    // pointHdl(), which work on the fixture's view.
    QdrView aView(&maModel, &aDev);
    QdrPageView* pPV = aView.ShowQdrPage(mpPage);
    aView.SetPageVisible(true);
    aView.SetFrameHandles(false);
    auto* pPath = new QdrPathObj(OBJ_PATHLINE, PolyPolygon(curveAndLine()));
    pPath->Move(Size(1000, 1000));
    mpPage->InsertObject(pPath);
    aView.MarkObj(pPath, pPV);
    const QdrHdlList& rList = aView.GetHdlList();
    ASSERT_EQ(rList.GetHdlCount(), 3u);
    // The handles come in the order of the points, without control points as long as nothing is
    // marked, so handle 1 is the curve's end. After the move by (1000, 1000) it lies at (3000,
    // 3000).
    ASSERT_TRUE(aView.MarkPoint(*rList.GetHdl(1)));
    aView.CompleteRedraw(&aDev, Rectangle());
    // The positions are converted while the map mode is still on. It is switched off afterwards so
    // that GetBitmap() takes its origin and size in pixels.
    const Point aMarked = aDev.LogicToPixel(Point(3000, 3000));
    const Point aPlain = aDev.LogicToPixel(Point(5000, 3000));
    const Point aControl = aDev.LogicToPixel(Point(3000, 2000));
    aDev.EnableMapMode(false);
    Bitmap aBmp = aDev.GetBitmap(Point(0, 0), Size(300, 200));
    const std::string aPath = ::testing::TempDir() + "quor_point_handles.png";
    EXPECT_TRUE(WriteBitmapToPNG(aBmp, rtl::OUString::createFromAscii(aPath.c_str())));
    Bitmap::ScopedReadAccess pAcc(aBmp);
    // Packs a pixel as 0xRRGGBB for the comparisons below. The bitmap is addressed by row and then
    // column, so y comes before x.
    auto rgbAt = [&pAcc](const Point& r)
    {
        const BitmapColor aColor = pAcc->GetColor(r.Y(), r.X());
        return (sal_uInt32(aColor.GetRed()) << 16) | (sal_uInt32(aColor.GetGreen()) << 8) |
               aColor.GetBlue();
    };
    // the marked point filled light red, the others white, the control point a blue disc
    EXPECT_EQ(rgbAt(aMarked), 0xFF0000u);
    EXPECT_EQ(rgbAt(aPlain), 0xFFFFFFu);
    EXPECT_NE(rgbAt(aControl), 0xFFFFFFu);
}
} // namespace
