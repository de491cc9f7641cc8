// Connectors drawn in the view: their ends go to the nearest glue point of the object under
// the press and the pointer and are attached there; an attached end follows its object's
// moves, resizes and their undo; the connector marker follows the pointer only while
// connectors are created.
#include <shapekit/svdglue.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdoedge.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdview.hxx>

#include <uitools/undo.hxx>

#include <gtest/gtest.h>

#include <memory>

namespace
{
struct Connectors : ::testing::Test
{
    void SetUp() override
    {
        maModel.SetQdrUndoManager(&maUndo);
        mpPage = maModel.AllocPage(false);
        mpPage->SetSize(Size(28000, 21000));
        maModel.InsertPage(mpPage);
        // Glue points: A (2000, 1000) (3000, 1500) (2000, 2000) (1000, 1500);
        // B (7000, 1000) (8000, 2000) (7000, 3000) (6000, 2000).
        mpA = new QdrRectObj(Rectangle(1000, 1000, 3000, 2000));
        mpB = new QdrRectObj(Rectangle(6000, 1000, 8000, 3000));
        mpPage->InsertObject(mpA);
        mpPage->InsertObject(mpB);
        mpView = std::make_unique<QdrView>(&maModel);
        mpView->ShowQdrPage(mpPage);
    }
    void TearDown() override
    {
        mpView.reset();
        maUndo.Clear();
        maModel.SetQdrUndoManager(nullptr);
    }
    /** Creates a connector from the press to the pointer with the view, as a tool does. */
    QdrEdgeObj* drawConnector(const Point& rFrom, const Point& rTo)
    {
        mpView->SetEditMode(QDREDITMODE_CREATE);
        mpView->SetCurrentObj(OBJ_EDGE);
        if (!mpView->BegCreateObj(rFrom, 2))
            return nullptr;
        mpView->MovAction(rTo);
        if (!mpView->EndCreateObj(QDRCREATE_FORCEEND))
            return nullptr;
        return dynamic_cast<QdrEdgeObj*>(mpPage->GetObj(mpPage->GetObjCount() - 1));
    }

    QfxUndoManager maUndo;
    QdrModel maModel;
    QdrPage* mpPage = nullptr;
    QdrObject* mpA = nullptr;
    QdrObject* mpB = nullptr;
    std::unique_ptr<QdrView> mpView;
};

TEST_F(Connectors, ADrawnConnectorsEndsGoToTheNearestGluePointsOfTheObjectsUnderThem)
{
    struct Case
    {
        Point aFrom, aTo;
        Point aStart, aEnd;
        int nStartNode, nEndNode; // 0 A, 1 B, -1 none
        sal_uInt16 nStartGlue, nEndGlue;
    } const aCases[] = {
        // Inside A near its right edge to inside B near its left edge.
        {{2800, 1400}, {6100, 2100}, {3000, 1500}, {6000, 2000}, 0, 1, 1, 3},
        // Backwards, onto A's top: each end takes the glue point nearest to it.
        {{7100, 2900}, {1900, 1050}, {7000, 3000}, {2000, 1000}, 1, 0, 2, 0},
        // From the empty page (beyond the tolerance of 100) onto B; and from A to nowhere.
        {{4500, 5000}, {7900, 1900}, {4500, 5000}, {8000, 2000}, -1, 1, 0xFFFF, 1},
        {{1100, 1500}, {4000, 8000}, {1000, 1500}, {4000, 8000}, 0, -1, 3, 0xFFFF},
        // Within the tolerance outside A's frame still finds A.
        {{3080, 1500}, {5950, 2000}, {3000, 1500}, {6000, 2000}, 0, 1, 1, 3},
    };
    QdrObject* const aNodes[] = {mpA, mpB};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << c.aFrom.X() << "," << c.aFrom.Y() << " to " << c.aTo.X()
                                        << "," << c.aTo.Y());
        QdrEdgeObj* pEdge = drawConnector(c.aFrom, c.aTo);
        ASSERT_TRUE(pEdge);
        EXPECT_EQ(pEdge->GetTailPoint(false), c.aStart);
        EXPECT_EQ(pEdge->GetTailPoint(true), c.aEnd);
        EXPECT_EQ(pEdge->GetConnectedNode(false),
                  c.nStartNode < 0 ? nullptr : aNodes[c.nStartNode]);
        EXPECT_EQ(pEdge->GetConnectedNode(true), c.nEndNode < 0 ? nullptr : aNodes[c.nEndNode]);
        EXPECT_EQ(pEdge->GetConnectorId(false), c.nStartGlue);
        EXPECT_EQ(pEdge->GetConnectorId(true), c.nEndGlue);
        delete mpPage->RemoveObject(pEdge->GetOrdNum());
    }
}

TEST_F(Connectors, AnObjectsOwnGluePointTakesTheEndWhenItIsNearest)
{
    QdrGluePoint aOwn(Point(2500, 2500)); // (7500, 2500) on B
    mpB->ForceGluePointList()->Insert(aOwn);
    QdrEdgeObj* pEdge = drawConnector(Point(2000, 1500), Point(7400, 2600));
    ASSERT_TRUE(pEdge);
    EXPECT_EQ(pEdge->GetTailPoint(true), Point(7500, 2500));
    EXPECT_EQ(pEdge->GetConnectorId(true), 4);
    // The end stays on that point as B moves.
    mpView->MarkObj(mpB, mpView->GetQdrPageView());
    mpView->MoveMarkedObj(Size(-500, 1000));
    EXPECT_EQ(pEdge->GetTailPoint(true), Point(7000, 3500));
}

TEST_F(Connectors, AnAttachedEndFollowsItsObjectThroughEditsAndTheirUndo)
{
    QdrEdgeObj* pEdge = drawConnector(Point(2800, 1400), Point(6100, 2100));
    ASSERT_TRUE(pEdge);
    QdrPageView* pPV = mpView->GetQdrPageView();
    mpView->MarkObj(mpB, pPV);
    mpView->MoveMarkedObj(Size(1000, 500));
    EXPECT_EQ(pEdge->GetTailPoint(true), Point(7000, 2500));
    EXPECT_EQ(pEdge->GetTailPoint(false), Point(3000, 1500));
    // Twice as wide about B's left edge: the left middle stays, so scale about its top right.
    mpView->ResizeMarkedObj(Point(9000, 1500), Fraction(1, 2), Fraction(1, 1));
    EXPECT_EQ(mpB->GetLogicRect(), Rectangle(8000, 1500, 9000, 3500));
    EXPECT_EQ(pEdge->GetTailPoint(true), Point(8000, 2500));
    maUndo.Undo();
    EXPECT_EQ(pEdge->GetTailPoint(true), Point(7000, 2500));
    maUndo.Undo();
    EXPECT_EQ(pEdge->GetTailPoint(true), Point(6000, 2000));
    maUndo.Redo();
    EXPECT_EQ(pEdge->GetTailPoint(true), Point(7000, 2500));
    maUndo.Undo();

    // Both ends' objects moved with the connector itself: nothing moves twice.
    mpView->MarkAllObj();
    mpView->MoveMarkedObj(Size(0, 3000));
    EXPECT_EQ(pEdge->GetTailPoint(false), Point(3000, 4500));
    EXPECT_EQ(pEdge->GetTailPoint(true), Point(6000, 5000));
    maUndo.Undo();
    EXPECT_EQ(pEdge->GetTailPoint(false), Point(3000, 1500));
    EXPECT_EQ(pEdge->GetTailPoint(true), Point(6000, 2000));

    // The connector alone, attached at both ends, stays on its glue points.
    mpView->UnmarkAllObj();
    mpView->MarkObj(pEdge, pPV);
    mpView->MoveMarkedObj(Size(400, 400));
    EXPECT_EQ(pEdge->GetTailPoint(false), Point(3000, 1500));
    EXPECT_EQ(pEdge->GetTailPoint(true), Point(6000, 2000));
}

TEST_F(Connectors, UndoingTheCreationTakesTheConnectorAwayAndRedoBringsItBackAttached)
{
    QdrEdgeObj* pEdge = drawConnector(Point(2800, 1400), Point(6100, 2100));
    ASSERT_TRUE(pEdge);
    ASSERT_EQ(mpPage->GetObjCount(), 3u);
    maUndo.Undo();
    EXPECT_EQ(mpPage->GetObjCount(), 2u);
    maUndo.Redo();
    ASSERT_EQ(mpPage->GetObjCount(), 3u);
    ASSERT_EQ(mpPage->GetObj(2), pEdge);
    EXPECT_EQ(pEdge->GetConnectedNode(false), mpA);
    EXPECT_EQ(pEdge->GetConnectedNode(true), mpB);
    mpA->Move(Size(0, -500));
    EXPECT_EQ(pEdge->GetTailPoint(false), Point(3000, 1000));
}

TEST_F(Connectors, AConnectorLetGoOfOrDeletedHearsNoMoreOfItsObject)
{
    auto* pEdge = new QdrEdgeObj(Point(0, 0), Point(100, 100));
    mpPage->InsertObject(pEdge);
    pEdge->ConnectToNode(false, mpA, 1);
    pEdge->ConnectToNode(true, mpA, 3);
    mpA->Move(Size(100, 0));
    EXPECT_EQ(pEdge->GetTailPoint(false), Point(3100, 1500));
    EXPECT_EQ(pEdge->GetTailPoint(true), Point(1100, 1500));
    // One end let go of: the other still follows.
    pEdge->DisconnectFromNode(false);
    mpA->Move(Size(100, 0));
    EXPECT_EQ(pEdge->GetTailPoint(false), Point(3100, 1500));
    EXPECT_EQ(pEdge->GetTailPoint(true), Point(1200, 1500));
    // A connector does not attach to itself; a deleted one is not told (no use after free).
    pEdge->ConnectToNode(false, pEdge, 0);
    EXPECT_EQ(pEdge->GetConnectedNode(false), nullptr);
    delete mpPage->RemoveObject(pEdge->GetOrdNum());
    mpA->Move(Size(100, 0));
    EXPECT_EQ(mpA->GetLogicRect().Left(), 1300);
}

TEST_F(Connectors, TheMarkerFollowsThePointerOnlyWhileConnectorsAreCreated)
{
    struct Case
    {
        QdrViewEditMode eMode;
        sal_uInt16 nKind;
        Point aAt;
        const QdrObject* pMarker;
    } const aCases[] = {
        {QDREDITMODE_CREATE, OBJ_EDGE, {2000, 1500}, mpA},
        {QDREDITMODE_CREATE, OBJ_EDGE, {7000, 2000}, mpB},
        {QDREDITMODE_CREATE, OBJ_EDGE, {4500, 5000}, nullptr},
        {QDREDITMODE_CREATE, OBJ_RECT, {2000, 1500}, nullptr},
        {QDREDITMODE_EDIT, OBJ_EDGE, {2000, 1500}, nullptr},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << c.eMode << " " << c.nKind << " " << c.aAt.X());
        mpView->SetEditMode(c.eMode);
        mpView->SetCurrentObj(c.nKind);
        EXPECT_EQ(mpView->CheckEdgeMode(), c.eMode == QDREDITMODE_CREATE && c.nKind == OBJ_EDGE);
        EXPECT_FALSE(mpView->MouseMove(c.aAt));
        EXPECT_EQ(mpView->GetConnectMarkerObj(), c.pMarker);
    }
    // While a connector is drawn the marker shows the object its end goes to; leaving the
    // create mode hides it.
    mpView->SetEditMode(QDREDITMODE_CREATE);
    mpView->SetCurrentObj(OBJ_EDGE);
    ASSERT_TRUE(mpView->BegCreateObj(Point(2000, 1500), 2));
    mpView->MovAction(Point(7000, 2000));
    EXPECT_EQ(mpView->GetConnectMarkerObj(), mpB);
    mpView->BrkAction();
    mpView->SetEditMode(QDREDITMODE_EDIT);
    EXPECT_FALSE(mpView->CheckEdgeMode());
    EXPECT_EQ(mpView->GetConnectMarkerObj(), nullptr);
}

TEST_F(Connectors, ConnectPointsAreTheFourOfEveryObjectAndItsOwn)
{
    mpA->ForceGluePointList()->Insert(QdrGluePoint(Point(-5000, -5000)));
    const std::vector<QdrConnectPoint> aPoints = QdrGetConnectPoints(*mpA);
    ASSERT_EQ(aPoints.size(), 5u);
    const std::pair<sal_uInt16, Point> aExpected[] = {{0, {2000, 1000}},
                                                      {1, {3000, 1500}},
                                                      {2, {2000, 2000}},
                                                      {3, {1000, 1500}},
                                                      {4, {1000, 1000}}};
    for (size_t i = 0; i < aPoints.size(); ++i)
    {
        EXPECT_EQ(aPoints[i].nId, aExpected[i].first);
        EXPECT_EQ(aPoints[i].aPos, aExpected[i].second);
    }
    EXPECT_EQ(QdrNearestConnectPoint(*mpA, Point(1100, 1100))->nId, 4);
}
} // namespace
