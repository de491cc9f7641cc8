// The drawing view's shape merges (the areas of the marked objects merged, subtracted or
// intersected) and the distribution of the marked objects with its dialog.
#include <shapekit/distribdlg.hxx>
#include <shapekit/svdconvert.hxx>
#include <shapekit/namedlg.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdocirc.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdpaint.hxx>
#include <shapekit/svdpolyclip.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/svdview.hxx>
#include <shapekit/xitems.hxx>

#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/button.hxx>
#include <guikit/dialog.hxx>
#include <guikit/edit.hxx>
#include <guikit/graphic.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/virdev.hxx>
#include <guikit/winrender.hxx>
#include <uitools/undo.hxx>

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace
{
using Corners = std::set<std::pair<long, long>>;

// Builds the rectangle clockwise on the page, with y growing downwards, and repeats the first
// corner at the end. That makes five points, which is how a closed polygon looks in these tests.
Polygon square(long nLeft, long nTop, long nRight, long nBottom)
{
    Polygon aPoly;
    for (const Point& r : {Point(nLeft, nTop), Point(nRight, nTop), Point(nRight, nBottom),
                           Point(nLeft, nBottom), Point(nLeft, nTop)})
        aPoly.Insert(POLY_APPEND, r);
    return aPoly;
}

// A half disc: the curve bulges to the right of the line from (0, 0) to (0, 4000).
Polygon halfDisc()
{
    // Start, two control points and end form one Bézier segment; the last point closes it along
    // the straight left side. 2666 is about 4000 x 2/3, which takes the curve out to x = 2000 at
    // half height.
    Polygon aHalf;
    aHalf.Insert(POLY_APPEND, Point(0, 0));
    aHalf.Insert(POLY_APPEND, Point(2666, 0), POLY_CONTROL);
    aHalf.Insert(POLY_APPEND, Point(2666, 4000), POLY_CONTROL);
    aHalf.Insert(POLY_APPEND, Point(0, 4000));
    aHalf.Insert(POLY_APPEND, Point(0, 0));
    return aHalf;
}

// A polygon's corners, wherever it starts and whichever way it turns; the closing point too.
Corners cornersOf(const Polygon& rPoly)
{
    // The set drops the repeated closing point, so a closed square gives four entries, and results
    // compare equal whatever their order of points.
    Corners aCorners;
    for (sal_uInt16 i = 0; i < rPoly.GetSize(); ++i)
        aCorners.emplace(rPoly.GetPoint(i).X(), rPoly.GetPoint(i).Y());
    return aCorners;
}

// An empty page shown in a view, with an undo manager on the model so that tests can count and
// undo steps. What addPolygon inserts is also marked, and the view's merges work on the marked
// objects.
struct MergeTest : ::testing::Test
{
    void SetUp() override
    {
        // Connected before anything is inserted, yet the tests expect just the view's own
        // operations as undo steps.
        maModel.SetQdrUndoManager(&maUndo);
        mpPage = maModel.AllocPage(false);
        mpPage->SetSize(Size(10000, 10000));
        maModel.InsertPage(mpPage);
        mpPV = maView.ShowQdrPage(mpPage);
    }
    void TearDown() override
    {
        // maUndo is declared before maModel and so outlives it. Its actions are dropped and the
        // model detached while both still exist.
        maUndo.Clear();
        maModel.SetQdrUndoManager(nullptr);
    }
    // Objects are appended, so the order of the calls is the stacking order, and the first one
    // added is the lowest. MarkObj adds to the marks already there.
    QdrPathObj* addPolygon(const PolyPolygon& rPoly)
    {
        auto* pObj = new QdrPathObj(OBJ_POLY, rPoly);
        mpPage->InsertObject(pObj);
        maView.MarkObj(pObj, mpPV);
        return pObj;
    }
    const QdrPathObj* onlyObject() const
    {
        // An EXPECT, because ASSERT cannot be used in a function that returns a value. The result
        // is null if the object is of another kind, so callers check it first.
        EXPECT_EQ(mpPage->GetObjCount(), 1u);
        return dynamic_cast<const QdrPathObj*>(mpPage->GetObj(0));
    }

    // The order of these members matters: the view is built from the model's address, and
    // destruction runs backwards, view first, then model, then undo manager.
    QfxUndoManager maUndo;
    QdrModel maModel;
    QdrView maView{&maModel};
    QdrPage* mpPage = nullptr;
    QdrPageView* mpPV = nullptr;
};

TEST(PolyClip, TwoOverlappingSquaresMergeSubtractAndIntersect)
{
    const PolyPolygon aA(square(1000, 1000, 3000, 3000));
    const PolyPolygon aB(square(2000, 2000, 4000, 4000));
    struct Case
    {
        QdrMergeMode eMode;
        Corners aCorners;
    };
    // The squares share the area from 2000 to 3000 both ways. Merging goes round both with eight
    // corners, subtracting cuts the shared area out of the first one's lower right, and
    // intersecting leaves just that area.
    const Case aCases[] = {
        {QdrMergeMode::Merge,
         {{1000, 1000},
          {3000, 1000},
          {3000, 2000},
          {4000, 2000},
          {4000, 4000},
          {2000, 4000},
          {2000, 3000},
          {1000, 3000}}},
        {QdrMergeMode::Substract,
         {{1000, 1000}, {3000, 1000}, {3000, 2000}, {2000, 2000}, {2000, 3000}, {1000, 3000}}},
        {QdrMergeMode::Intersect, {{2000, 2000}, {3000, 2000}, {3000, 3000}, {2000, 3000}}},
    };
    for (const Case& rCase : aCases)
    {
        const PolyPolygon aResult = QdrClipPolyPolygon(aA, aB, rCase.eMode);
        // Must hold before GetObject(0) is read.
        ASSERT_EQ(aResult.Count(), 1u) << int(rCase.eMode);
        const Polygon& rPoly = aResult.GetObject(0);
        EXPECT_TRUE(rPoly.IsClosed());
        // One point per corner and the closing one, so nine for the merge. The count catches
        // repeated points, which the set of corners would hide.
        EXPECT_EQ(rPoly.GetSize(), rCase.aCorners.size() + 1) << int(rCase.eMode);
        EXPECT_EQ(cornersOf(rPoly), rCase.aCorners) << int(rCase.eMode);
    }
    // Apart, nothing is common.
    EXPECT_EQ(
        QdrClipPolyPolygon(aA, PolyPolygon(square(5000, 5000, 6000, 6000)), QdrMergeMode::Intersect)
            .Count(),
        0u);
}

TEST(PolyClip, ASquareCutOutOfTheMiddleLeavesAHoleAndAHoleOfTheInputStaysOne)
{
    const PolyPolygon aRing =
        QdrClipPolyPolygon(PolyPolygon(square(0, 0, 4000, 4000)),
                           PolyPolygon(square(1000, 1000, 2000, 2000)), QdrMergeMode::Substract);
    ASSERT_EQ(aRing.Count(), 2u);
    // Compared as a set, because the order of the outer edge and the hole is left open.
    std::set<Corners> aParts = {cornersOf(aRing.GetObject(0)), cornersOf(aRing.GetObject(1))};
    EXPECT_EQ(aParts,
              (std::set<Corners>{{{0, 0}, {4000, 0}, {4000, 4000}, {0, 4000}},
                                 {{1000, 1000}, {2000, 1000}, {2000, 2000}, {1000, 2000}}}));
    // Intersecting the ring with a square over the hole leaves the square less the hole.
    const PolyPolygon aCut = QdrClipPolyPolygon(aRing, PolyPolygon(square(500, 500, 2500, 2500)),
                                                QdrMergeMode::Intersect);
    // The outer edge of the new square and the hole from 1000 to 2000. The second polygon would be
    // missing if the hole of the input had been filled.
    EXPECT_EQ(aCut.Count(), 2u);
    EXPECT_EQ(aCut.GetBoundRect(), Rectangle(Point(500, 500), Point(2500, 2500)));
}

TEST(PolyClip, ACurveIsFollowedByStraightEdgesThroughItsPoints)
{
    const Polygon aHalf = halfDisc();
    const Polygon aFlat = QdrFlattenPolygon(aHalf);
    // Point 8 is half way along the 16 pieces. Its x is 3/4 x 2666 = 1999.5, rounded to 2000, and
    // its y is half of 4000.
    EXPECT_EQ(aFlat.GetSize(), 18u); // 16 pieces of the curve, the end, the start again
    // The middle of the curve: 3/4 of the control points' distance.
    EXPECT_EQ(aFlat.GetPoint(8), Point(2000, 2000));
    // The cut runs through the curve's widest point, so the upper half still reaches x = 2000.
    const PolyPolygon aResult = QdrClipPolyPolygon(
        PolyPolygon(aHalf), PolyPolygon(square(0, 0, 4000, 2000)), QdrMergeMode::Intersect);
    ASSERT_EQ(aResult.Count(), 1u);
    EXPECT_EQ(aResult.GetBoundRect(), Rectangle(Point(0, 0), Point(2000, 2000)));
}

// The outline the merges, conversions and drags take follows a path's curves and a rectangle's
// rounded corners instead of cutting across them.
TEST_F(MergeTest, AnOutlineFollowsCurvesAndRoundedCorners)
{
    // The same count and middle point as QdrFlattenPolygon gives for this curve: the path's
    // outline is flattened too and does not join the control points.
    const PolyPolygon aCurve = QdrGetOutline(*addPolygon(PolyPolygon(halfDisc())));
    ASSERT_EQ(aCurve.Count(), 1u);
    EXPECT_EQ(aCurve.GetObject(0).GetSize(), 18u);
    EXPECT_EQ(aCurve.GetObject(0).GetPoint(8), Point(2000, 2000));

    auto* pRect = new QdrRectObj(Rectangle(Point(1000, 1000), Point(9000, 9000)));
    mpPage->InsertObject(pRect);
    // With radius 1000 the upper left corner turns about (2000, 2000). The middle of its arc is
    // 1000 x 0.7071 = 707 nearer to the corner on both axes, at 1293.
    pRect->SetMergedItem(QdrEckenradiusItem(1000));
    const PolyPolygon aFrame = QdrGetOutline(*pRect);
    ASSERT_EQ(aFrame.Count(), 1u);
    const Corners aPoints = cornersOf(aFrame.GetObject(0));
    EXPECT_EQ(aPoints.count({1000, 1000}), 0u) << "the corner is cut round";
    // where the straight edges start, and the middle of the corner's quarter circle
    EXPECT_EQ(aPoints.count({2000, 1000}), 1u);
    EXPECT_EQ(aPoints.count({1000, 2000}), 1u);
    EXPECT_EQ(aPoints.count({1293, 1293}), 1u);
    // Rounding takes the corners off but leaves the edges where they were.
    EXPECT_EQ(aFrame.GetBoundRect(), Rectangle(Point(1000, 1000), Point(9000, 9000)));
}

TEST_F(MergeTest, TheMergedAreaTakesTheLowestsPlaceAndAttributesInOneUndoStep)
{
    // Not marked, like pAbove further down. The two frame the marked objects in the stacking
    // order, so the place of the result can be read from its index.
    auto* pBelow = new QdrRectObj(Rectangle(Point(100, 100), Size(100, 100)));
    mpPage->InsertObject(pBelow);
    QdrPathObj* pA = addPolygon(PolyPolygon(square(1000, 1000, 3000, 3000)));
    // The two marked objects get different fills, so the colour of the result tells whose
    // attributes it took.
    pA->SetMergedItem(XFillColorItem(rtl::OUString(), Color(0x20, 0x60, 0xC0)));
    QdrPathObj* pB = addPolygon(PolyPolygon(square(2000, 2000, 4000, 4000)));
    pB->SetMergedItem(XFillColorItem(rtl::OUString(), Color(0xC0, 0x20, 0x20)));
    auto* pAbove = new QdrRectObj(Rectangle(Point(8000, 8000), Size(100, 100)));
    mpPage->InsertObject(pAbove);
    ASSERT_TRUE(maView.IsCombinePossible(false));

    // The lower square pA is the one subtracted from, as the expected corners and colour show.
    maView.MergeMarkedObjects(QdrMergeMode::Substract);
    ASSERT_EQ(mpPage->GetObjCount(), 3u);
    // Four objects became three: pBelow stays at 0, the result takes pA's index 1, and pAbove
    // moves down from 3 to 2.
    EXPECT_EQ(mpPage->GetObj(0), pBelow);
    EXPECT_EQ(mpPage->GetObj(2), pAbove);
    const auto* pNew = dynamic_cast<const QdrPathObj*>(mpPage->GetObj(1));
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(pNew->GetObjIdentifier(), OBJ_POLY);
    ASSERT_EQ(pNew->GetPathPoly().Count(), 1u);
    EXPECT_EQ(
        cornersOf(pNew->GetPathPoly().GetObject(0)),
        (Corners{
            {1000, 1000}, {3000, 1000}, {3000, 2000}, {2000, 2000}, {2000, 3000}, {1000, 3000}}));
    EXPECT_EQ(
        static_cast<const XFillColorItem&>(pNew->GetMergedItem(XATTR_FILLCOLOR)).GetColorValue(),
        Color(0x20, 0x60, 0xC0));
    // The sources are gone from the page, so the mark has to move to the new object.
    ASSERT_EQ(maView.GetMarkedObjectList().GetMarkCount(), 1u);
    EXPECT_EQ(maView.GetMarkedObjectList().GetMark(0)->GetMarkedQdrObj(), pNew);

    // Removing two objects and inserting one must count as a single step, or one Undo would leave
    // the page half restored.
    ASSERT_EQ(maUndo.GetUndoActionCount(), 1u);
    maUndo.Undo();
    ASSERT_EQ(mpPage->GetObjCount(), 4u);
    // The very same objects come back, not copies, so pointers taken before the merge are valid
    // again after Undo.
    EXPECT_EQ(mpPage->GetObj(1), pA);
    EXPECT_EQ(mpPage->GetObj(2), pB);
    EXPECT_EQ(pB->GetPathPoly(), PolyPolygon(square(2000, 2000, 4000, 4000)));
}

TEST_F(MergeTest, EachNextAreaIsMergedInTurnSoOverlapsMakeNoHoles)
{
    // The strip from 1500 to 2000 lies in all three rectangles, and others in two. Putting the
    // outlines together by the even-odd rule would leave the doubly covered strips empty.
    addPolygon(PolyPolygon(square(0, 0, 2000, 1000)));
    addPolygon(PolyPolygon(square(1000, 0, 3000, 1000)));
    addPolygon(PolyPolygon(square(1500, 0, 4000, 1000)));
    maView.MergeMarkedObjects(QdrMergeMode::Merge);
    const QdrPathObj* pNew = onlyObject();
    ASSERT_NE(pNew, nullptr);
    ASSERT_EQ(pNew->GetPathPoly().Count(), 1u);
    // Four corners also mean that no points are left on the long edges where the rectangles met,
    // such as (1000, 0) or (2000, 0).
    EXPECT_EQ(cornersOf(pNew->GetPathPoly().GetObject(0)),
              (Corners{{0, 0}, {4000, 0}, {4000, 1000}, {0, 1000}}));
}

TEST_F(MergeTest, NothingChangesWhenNoAreaIsLeftOrOnlyOneObjectHasAnOutline)
{
    addPolygon(PolyPolygon(square(0, 0, 1000, 1000)));
    addPolygon(PolyPolygon(square(5000, 5000, 6000, 6000)));
    // The squares lie apart, so the intersection is empty. Both must stay, and no empty step may
    // appear in the undo list.
    maView.MergeMarkedObjects(QdrMergeMode::Intersect);
    EXPECT_EQ(mpPage->GetObjCount(), 2u);
    EXPECT_EQ(maUndo.GetUndoActionCount(), 0u);

    // With one object marked there is nothing to merge it with.
    maView.UnmarkAllObj();
    maView.MarkObj(mpPage->GetObj(0), mpPV);
    EXPECT_FALSE(maView.IsCombinePossible(false));
    maView.MergeMarkedObjects(QdrMergeMode::Merge);
    EXPECT_EQ(mpPage->GetObjCount(), 2u);
}

TEST_F(MergeTest, ARectangleLessAnEllipseLeavesTheCornersAndAHole)
{
    auto* pRect = new QdrRectObj(Rectangle(Point(1000, 1000), Point(9000, 9000)));
    pRect->SetMergedItem(XFillColorItem(rtl::OUString(), Color(0x20, 0x60, 0xC0)));
    mpPage->InsertObject(pRect);
    maView.MarkObj(pRect, mpPV);
    // A disc of radius 2000 about the middle (5000, 5000), wholly inside the rectangle, so it
    // touches no edge.
    auto* pDisc = new QdrCircObj(OBJ_CIRC, Rectangle(Point(3000, 3000), Point(7000, 7000)));
    mpPage->InsertObject(pDisc);
    maView.MarkObj(pDisc, mpPV);
    maView.MergeMarkedObjects(QdrMergeMode::Substract);
    const QdrPathObj* pNew = onlyObject();
    ASSERT_NE(pNew, nullptr);
    // The outer edge and the hole, both in one path object.
    EXPECT_EQ(pNew->GetPathPoly().Count(), 2u);

    VirtualDevice aDev;
    aDev.SetOutputSizePixel(Size(400, 400));
    aDev.SetFillColor(Color(COL_WHITE));
    aDev.SetLineColor();
    aDev.DrawRect(Rectangle(Point(0, 0), Size(400, 400)));
    const MapMode aMap(MAP_100TH_MM);
    // Set after the white ground, which is filled in pixels; the page is painted in hundredths of
    // a millimetre.
    aDev.SetMapMode(aMap);
    QdrPaintPage(aDev, *mpPage, Rectangle());
    // The three probes are turned into pixels with the map given outright: the middle of the disc,
    // a place in the rectangle outside the disc, and one beyond the rectangle.
    const Point aHole = aDev.LogicToPixel(Point(5000, 5000), aMap);
    const Point aCorner = aDev.LogicToPixel(Point(1500, 1500), aMap);
    const Point aOutside = aDev.LogicToPixel(Point(9500, 9500), aMap);
    // Switched off so that GetBitmap takes its position and size as pixels.
    aDev.EnableMapMode(false);
    Bitmap aBmp = aDev.GetBitmap(Point(0, 0), Size(400, 400));
    const std::string aPath = ::testing::TempDir() + "quor_merge_rect_less_disc.png";
    EXPECT_TRUE(WriteBitmapToPNG(aBmp, rtl::OUString::createFromAscii(aPath.c_str())));
    Bitmap::ScopedReadAccess pAcc(aBmp);
    // GetColor wants the row first, hence Y before X. The parts are packed as red, green, blue, so
    // the fill (0x20, 0x60, 0xC0) reads 0x2060C0.
    auto rgbAt = [&pAcc](const Point& r)
    {
        const BitmapColor aColor = pAcc->GetColor(r.Y(), r.X());
        return (sal_uInt32(aColor.GetRed()) << 16) | (sal_uInt32(aColor.GetGreen()) << 8) |
               aColor.GetBlue();
    };
    EXPECT_EQ(rgbAt(aHole), 0xFFFFFFu);
    EXPECT_EQ(rgbAt(aOutside), 0xFFFFFFu);
    EXPECT_EQ(rgbAt(aCorner), 0x2060C0u);
}

struct DistributeTest : MergeTest
{
    // Four objects: left edges 0, 1500, 4000, 9000, widths 1000, 500, 2000, 1000; top edges 0,
    // 9000, 1500, 4000, heights 1000, 1000, 500, 2000.
    void SetUp() override
    {
        // Comes first, as it makes the page and page view that the loop uses.
        MergeTest::SetUp();
        const Rectangle aRects[] = {Rectangle(Point(0, 0), Size(1000, 1000)),
                                    Rectangle(Point(1500, 9000), Size(500, 1000)),
                                    Rectangle(Point(4000, 1500), Size(2000, 500)),
                                    Rectangle(Point(9000, 4000), Size(1000, 2000))};
        for (const Rectangle& r : aRects)
        {
            auto* pObj = new QdrRectObj(r);
            mpPage->InsertObject(pObj);
            maView.MarkObj(pObj, mpPV);
            maObjs.push_back(pObj);
        }
    }
    // Read in the order of insertion and not by position, so an entry stands for the same object
    // before and after a distribution.
    std::vector<long> lefts() const
    {
        std::vector<long> a;
        for (const QdrObject* p : maObjs)
            a.push_back(p->GetSnapRect().Left());
        return a;
    }
    std::vector<long> tops() const
    {
        std::vector<long> a;
        for (const QdrObject* p : maObjs)
            a.push_back(p->GetSnapRect().Top());
        return a;
    }
    // Refers to the objects in the order of their insertion; the page owns them.
    std::vector<QdrObject*> maObjs;
};

TEST_F(DistributeTest, EdgesMiddlesOrGapsAreSpreadEvenlyBetweenTheOutermost)
{
    using H = QvxDistributeHorizontal;
    using V = QvxDistributeVertical;
    struct Case
    {
        H eHor;
        V eVer;
        std::vector<long> aLefts;
        std::vector<long> aTops;
    };
    // Left: the edges 0 to 9000 in steps of 3000. Right: the right edges run from 1000 to 10000,
    // so the second ends at 4000 and starts 500 before, at 3500. Center: the middles run from 500
    // to 9500, so the second's is 3500 and it starts at 3250. Vertically the objects count by
    // position, not by marking order: the third lies second from the top and goes to 3000.
    const Case aCases[] = {
        {H::Left, V::None, {0, 3000, 6000, 9000}, {0, 9000, 1500, 4000}},
        {H::Right, V::None, {0, 3500, 5000, 9000}, {0, 9000, 1500, 4000}},
        {H::Center, V::None, {0, 3250, 5500, 9000}, {0, 9000, 1500, 4000}},
        // gaps of 1834 or 1835 between 0..999, 2833..3332, 5167..7166, 9000..9999
        {H::Distance, V::None, {0, 2833, 5167, 9000}, {0, 9000, 1500, 4000}},
        {H::None, V::Top, {0, 1500, 4000, 9000}, {0, 9000, 3000, 6000}},
        {H::None, V::Bottom, {0, 1500, 4000, 9000}, {0, 9000, 3500, 5000}},
        {H::Left, V::Distance, {0, 3000, 6000, 9000}, {0, 9000, 2833, 5167}},
    };
    for (const Case& rCase : aCases)
    {
        maView.DistributeMarkedObjects(rCase.eHor, rCase.eVer);
        EXPECT_EQ(lefts(), rCase.aLefts) << int(rCase.eHor) << "/" << int(rCase.eVer);
        EXPECT_EQ(tops(), rCase.aTops) << int(rCase.eHor) << "/" << int(rCase.eVer);
        // Puts the objects back for the next case. One Undo must suffice even where both
        // directions were changed, as in the last case.
        maUndo.Undo();
        EXPECT_EQ(lefts(), (std::vector<long>{0, 1500, 4000, 9000}));
        EXPECT_EQ(tops(), (std::vector<long>{0, 9000, 1500, 4000}));
    }
}

TEST_F(DistributeTest, TwoObjectsStayAndTheDialogsChoiceIsApplied)
{
    // Both marked objects are outermost, so there is none between them to move.
    maView.UnmarkAllObj();
    maView.MarkObj(maObjs[0], mpPV);
    maView.MarkObj(maObjs[1], mpPV);
    maView.DistributeMarkedObjects(QvxDistributeHorizontal::Left, QvxDistributeVertical::Top);
    EXPECT_EQ(lefts(), (std::vector<long>{0, 1500, 4000, 9000}));
    maView.MarkAllObj();

    // Drops answers left over by another test, which would otherwise be given to this dialog.
    DialogScript::Reset();
    bool bNoneOffered = false;
    // The answer is queued before the call that opens the dialog, because that call returns only
    // after the dialog has ended.
    DialogScript::Push(
        [&bNoneOffered](Dialog& rDialog)
        {
            // Read before anything is checked, so these are the dialog's initial choices. The flag
            // starts as false and so also shows that the answer was run at all.
            bNoneOffered =
                rDialog.GetControl<RadioButton>(QvxDistributeDialog::BTN_HOR_NONE)->IsChecked() &&
                rDialog.GetControl<RadioButton>(QvxDistributeDialog::BTN_VER_NONE)->IsChecked();
            rDialog.GetControl<RadioButton>(QvxDistributeDialog::BTN_HOR_LEFT)->Check();
            rDialog.GetControl<RadioButton>(QvxDistributeDialog::BTN_VER_TOP)->Check();
            EXPECT_TRUE(RenderWindowToPNG(
                rDialog, rtl::OUString::createFromAscii(
                             (::testing::TempDir() + "quor_distribute_dialog.png").c_str())));
            rDialog.EndDialog(RET_OK);
        });
    // Without arguments the view asks through the dialog; the positions below are those of the
    // Left and Top cases in the test above.
    maView.DistributeMarkedObjects();
    EXPECT_TRUE(bNoneOffered);
    EXPECT_EQ(lefts(), (std::vector<long>{0, 3000, 6000, 9000}));
    EXPECT_EQ(tops(), (std::vector<long>{0, 9000, 3000, 6000}));

    // Back to the starting positions, so that a cancelled dialog that still moved something would
    // show.
    maUndo.Undo();
    DialogScript::Push(
        [](Dialog& rDialog)
        {
            // A real choice is made before cancelling; with None still checked, the unchanged
            // positions would prove nothing.
            rDialog.GetControl<RadioButton>(QvxDistributeDialog::BTN_HOR_LEFT)->Check();
            rDialog.EndDialog(RET_CANCEL);
        });
    maView.DistributeMarkedObjects();
    EXPECT_EQ(lefts(), (std::vector<long>{0, 1500, 4000, 9000}));
    // Both queued answers were used, so the dialog did open the second time too.
    EXPECT_FALSE(DialogScript::HasPending());
    DialogScript::Reset();
}
TEST(TitleDescDialog, OffersTheTitleAndDescriptionAndGivesBackWhatIsTyped)
{
    {
        QvxObjectTitleDescDialog aDialog(nullptr, rtl::OUString(u"Logo"),
                                         rtl::OUString(u"The company's sign"));
        // Shown without being executed, so the test goes on at once and needs no queued answer.
        aDialog.Show();
        EXPECT_TRUE(RenderWindowToPNG(
            aDialog, rtl::OUString::createFromAscii(
                         (::testing::TempDir() + "quor_titledesc_dialog.png").c_str())));
        EXPECT_EQ(aDialog.GetTitle(), u"Logo");
        EXPECT_EQ(aDialog.GetDescription(), u"The company's sign");
        // The text is changed in the control itself and read back with the dialog still open:
        // GetDescription follows what is typed and waits for no OK.
        aDialog.GetControl<Edit>(QvxObjectTitleDescDialog::ED_DESCRIPTION)
            ->SetText(rtl::OUString(u"Blue"));
        EXPECT_EQ(aDialog.GetDescription(), u"Blue");
    }
}
} // namespace
