// Picking objects where they are drawn: filled shapes inside their outline, unfilled and open
// ones on it (their line's width counted), text on its area, groups by their members.
#include <shapekit/outliner.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdocirc.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdomeasure.hxx>
#include <shapekit/svdogrp.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/svdview.hxx>
#include <shapekit/xitems.hxx>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
struct HitTest : ::testing::Test
{
    template <class T> T* inModel(T* pObj)
    {
        pObj->SetModel(&maModel);
        return pObj;
    }
    // Gives the object its model first and the attribute after that. A shape has to be made
    // unfilled explicitly; the tests of filled shapes rely on the default.
    QdrObject* unfilled(QdrObject* pObj)
    {
        inModel(pObj)->SetMergedItem(XFillStyleItem(XFILL_NONE));
        return pObj;
    }
    // The text is built in an outliner that uses the model's own item pool and then handed to the
    // object as a paragraph object.
    void addText(QdrObject& rObj, const char16_t* pText)
    {
        Outliner aOutliner(&maModel.GetItemPool(), OUTLINERMODE_TEXTOBJECT);
        aOutliner.SetText(pText);
        rObj.SetOutlinerParaObject(aOutliner.CreateParaObject());
    }
    // Makes a single polygon from the points as they are, without repeating the first one. Whether
    // it counts as closed depends on the kind of path object it is given to.
    static PolyPolygon path(std::initializer_list<Point> aPoints)
    {
        Polygon aPoly;
        for (const Point& r : aPoints)
            aPoly.Insert(POLY_APPEND, r);
        return PolyPolygon(aPoly);
    }

    QdrModel maModel;
};

// One point to try, the tolerance allowed around it, and whether it should hit. pWhat names the
// case when a check fails.
struct HitCase
{
    const char* pWhat;
    Point aPnt;
    sal_uInt16 nTol;
    bool bHit;
};

void expectHits(const QdrObject& rObj, const std::vector<HitCase>& rCases)
{
    for (const HitCase& c : rCases)
        EXPECT_EQ(rObj.IsHit(c.aPnt, c.nTol), c.bHit) << c.pWhat;
}

TEST_F(HitTest, AFilledShapeIsHitInsideItsOutlineOnly)
{
    // The rectangle 1000..3000 × 1000..2000, an ellipse and a rounded rectangle in the same box.
    const Rectangle aBox(Point(1000, 1000), Point(3000, 2000));
    const std::unique_ptr<QdrObject> pRect(inModel(new QdrRectObj(aBox)));
    // The tolerance includes its limit: the left edge is at 1000, so 995 is 5 away and hit, while
    // 994 is 6 away and missed.
    expectHits(*pRect, {{"inside", Point(2000, 1500), 0, true},
                        {"on the edge", Point(1000, 1500), 0, true},
                        {"just outside", Point(999, 1500), 0, false},
                        {"within the tolerance", Point(995, 1500), 5, true},
                        {"beyond the tolerance", Point(994, 1500), 5, false}});

    const std::unique_ptr<QdrObject> pEllipse(inModel(new QdrCircObj(OBJ_CIRC, aBox)));
    // The ellipse has half axes of 1000 and 500 about (2000, 1500). For (1050, 1050) the sum is
    // 0.95² + 0.9² = 1.71, well above 1, so the point lies in the box but outside the curve, and a
    // tolerance of 20 does not reach it.
    expectHits(*pEllipse, {{"centre", Point(2000, 1500), 0, true},
                           {"near the right end", Point(2990, 1500), 0, true},
                           {"box corner", Point(1050, 1050), 0, false},
                           {"box corner, tolerance", Point(1050, 1050), 20, false}});

    const std::unique_ptr<QdrObject> pRounded(inModel(new QdrRectObj(aBox)));
    pRounded->SetMergedItem(QdrEckenradiusItem(400));
    // With a radius of 400 the corner's curve is centred on (1400, 1400). The point (1030, 1030)
    // is about 523 away and cut off; (1200, 1200) is about 283 away and inside.
    expectHits(*pRounded, {{"centre", Point(2000, 1500), 0, true},
                           {"cut-off corner", Point(1030, 1030), 0, false},
                           {"inside the curve", Point(1200, 1200), 0, true},
                           {"straight edge", Point(2000, 1000), 0, true}});

    // A quarter pie: the sector from three to twelve o'clock of a circle about (2000, 2000).
    const std::unique_ptr<QdrObject> pPie(inModel(
        new QdrCircObj(OBJ_SECT, Rectangle(Point(1000, 1000), Point(3000, 3000)), 0, 9000)));
    // Angles are in hundredths of a degree and run counter-clockwise from three o'clock, while y
    // grows downwards. All three points are about 566 from the centre, inside the full circle, so
    // only the sector decides.
    expectHits(*pPie, {{"in the sector", Point(2400, 1600), 0, true},
                       {"opposite quarter", Point(1600, 2400), 0, false},
                       {"beside the sector", Point(1600, 1600), 0, false}});
}

TEST_F(HitTest, AnUnfilledShapeIsHitOnItsOutlineWithItsLineWidth)
{
    const Rectangle aBox(Point(1000, 1000), Point(3000, 2000));
    const std::unique_ptr<QdrObject> pRect(unfilled(new QdrRectObj(aBox)));
    expectHits(*pRect, {{"inside", Point(2000, 1500), 10, false},
                        {"on the top edge", Point(2000, 1000), 0, true},
                        {"near the bottom edge", Point(2000, 2008), 10, true},
                        {"beyond the tolerance", Point(2000, 2011), 10, false}});
    // A line 200 wide reaches 100 to either side of the outline.
    pRect->SetMergedItem(XLineWidthItem(200));
    // Half the line's width and the tolerance add up: from the edge at 2000 the line reaches 2100,
    // and a tolerance of 10 extends that to 2110, so 2105 is hit only with it. Inwards the line
    // ends at 1900.
    expectHits(*pRect, {{"in the line's outer half", Point(2000, 2095), 0, true},
                        {"beyond the line", Point(2000, 2105), 0, false},
                        {"beyond the line, tolerance", Point(2000, 2105), 10, true},
                        {"in the line's inner half", Point(2000, 1905), 0, true},
                        {"inside the line", Point(2000, 1850), 0, false}});

    const std::unique_ptr<QdrObject> pEllipse(unfilled(new QdrCircObj(OBJ_CIRC, aBox)));
    expectHits(*pEllipse, {{"centre", Point(2000, 1500), 10, false},
                           {"top of the curve", Point(2000, 1002), 5, true},
                           {"right end", Point(3000, 1500), 5, true}});

    // An arc is open whether filled or not: the chord is no outline and bounds nothing.
    const std::unique_ptr<QdrObject> pArc(inModel(
        new QdrCircObj(OBJ_CARC, Rectangle(Point(1000, 1000), Point(3000, 3000)), 0, 18000)));
    // From 0 to 180 degrees this is the upper half of the circle. Its chord lies at y 2000 and its
    // top at (2000, 1000).
    expectHits(*pArc, {{"on the chord", Point(2000, 2000), 5, false},
                       {"under the curve", Point(2000, 1500), 5, false},
                       {"on the curve", Point(2000, 1000), 5, true}});
}

TEST_F(HitTest, AMeasureLineIsHitOnItsLinesNotBetweenItsPoints)
{
    const std::unique_ptr<QdrMeasureObj> pMeasure(
        inModel(new QdrMeasureObj(Point(0, 0), Point(2000, 0))));
    const QdrMeasureObj::Lines aLines = pMeasure->GetLines();
    // The middle is computed from the object's own lines, so the test does not depend on how far
    // the measure line stands from the measured points.
    const Point aMiddle((aLines.aMainStart.X() + aLines.aMainEnd.X()) / 2,
                        (aLines.aMainStart.Y() + aLines.aMainEnd.Y()) / 2);
    // Makes sure the point lies in one of the object's boxes. Otherwise the last case below would
    // prove nothing, since a plain box test would miss the point too.
    ASSERT_TRUE(pMeasure->GetSnapRect().IsInside(Point(1000, 0)) ||
                pMeasure->GetCurrentBoundRect().IsInside(Point(1000, 0)));
    expectHits(*pMeasure, {{"on the measure line", aMiddle, 2, true},
                           {"on a help line", Point(0, aMiddle.Y() / 2), 2, true},
                           {"between the measured points", Point(1000, 0), 10, false}});
}

TEST_F(HitTest, PathsAreHitOnTheirLineOrInsideWhenClosedAndFilled)
{
    const std::unique_ptr<QdrObject> pLine(
        inModel(new QdrPathObj(OBJ_PLIN, path({Point(0, 0), Point(2000, 2000)}))));
    // The point (1005, 995) is 10 / √2, about 7.07, from the line, just within the tolerance of 8.
    expectHits(*pLine, {{"on the line", Point(1000, 1000), 0, true},
                        {"7 beside it", Point(1005, 995), 8, true},
                        {"in its box", Point(1500, 500), 10, false}});

    const std::unique_ptr<QdrObject> pTriangle(
        inModel(new QdrPathObj(OBJ_POLY, path({Point(0, 0), Point(2000, 0), Point(0, 2000)}))));
    // The diagonal runs where x + y is 2000. The closing edge from (0, 2000) back to (0, 0) is not
    // among the given points; this kind of path adds it.
    expectHits(*pTriangle, {{"inside", Point(500, 500), 0, true},
                            {"beyond the diagonal", Point(1500, 1500), 10, false},
                            {"on the closing edge", Point(0, 1000), 0, true}});
    pTriangle->SetMergedItem(XFillStyleItem(XFILL_NONE));
    expectHits(*pTriangle, {{"inside, unfilled", Point(500, 500), 10, false},
                            {"on the diagonal", Point(1000, 1000), 2, true}});

    // An open polygon is not filled even when its fill style says so.
    const std::unique_ptr<QdrObject> pOpen(
        inModel(new QdrPathObj(OBJ_PLIN, path({Point(0, 0), Point(2000, 0), Point(0, 2000)}))));
    // These are the triangle's points again, as an open line. The edge at x 0 is missing, and the
    // nearest drawn line is about 707 away from (0, 1000).
    expectHits(*pOpen, {{"inside its corner", Point(500, 500), 10, false},
                        {"on its last edge", Point(1000, 1000), 2, true},
                        {"where it is not closed", Point(0, 1000), 10, false}});
}

TEST_F(HitTest, ATurnedShapeIsHitWhereItIsTurnedTo)
{
    // A filled square turned by 45 degrees is a diamond: its box's corners are empty.
    for (const bool bEllipse : {false, true})
    {
        const Rectangle aSquare(Point(1000, 1000), Point(3000, 2000));
        std::unique_ptr<QdrObject> pObj(
            inModel(bEllipse ? static_cast<QdrObject*>(new QdrCircObj(OBJ_CIRC, aSquare))
                             : static_cast<QdrObject*>(new QdrRectObj(aSquare))));
        // Turns about the top left corner, not the centre. The sine and cosine have to belong to
        // the angle, 4500 hundredths of a degree.
        pObj->NbcRotate(aSquare.TopLeft(), 4500, std::sin(M_PI / 4), std::cos(M_PI / 4));
        const Rectangle aBound = pObj->GetCurrentBoundRect();
        // The rectangle is 2000 by 1000, so at 45 degrees its bounding box is about 3000 / √2 =
        // 2121 wide.
        ASSERT_GT(aBound.GetWidth(), 2000) << "the turned shape's box is wider";
        EXPECT_TRUE(pObj->IsHit(aBound.Center(), 0)) << bEllipse;
        for (const Point& rCorner :
             {aBound.TopLeft(), aBound.TopRight(), aBound.BottomLeft(), aBound.BottomRight()})
        {
            // Steps 100 units from the corner into the box on both axes: plus at the left and top,
            // minus at the right and bottom. The point is then inside the bounding box but still
            // outside the shape.
            const Point aIn(rCorner.X() + (rCorner.X() == aBound.Left() ? 100 : -100),
                            rCorner.Y() + (rCorner.Y() == aBound.Top() ? 100 : -100));
            EXPECT_FALSE(pObj->IsHit(aIn, 0)) << bEllipse << " " << aIn.X() << "," << aIn.Y();
        }
    }
}

TEST_F(HitTest, TextIsHitOnItsArea)
{
    // An unfilled text frame with text is hit anywhere in its frame, as is a placeholder.
    const Rectangle aBox(Point(1000, 1000), Point(9000, 5000));
    const std::unique_ptr<QdrObject> pFrame(unfilled(new QdrRectObj(OBJ_TEXT, aBox)));
    // The point is 1000 from the nearest edge, so the unfilled frame cannot be hit by its outline,
    // and the same point can show what adding text changes.
    EXPECT_FALSE(pFrame->IsHit(Point(5000, 4000), 0)) << "without text, only its outline";
    addText(*pFrame, u"words");
    EXPECT_TRUE(pFrame->IsHit(Point(5000, 4000), 0));
    const std::unique_ptr<QdrObject> pTitle(unfilled(new QdrRectObj(OBJ_TITLETEXT, aBox)));
    pTitle->SetEmptyPresObj(true);
    EXPECT_TRUE(pTitle->IsHit(Point(5000, 4000), 0)) << "an empty placeholder shows its prompt";

    // Picking through transparent text frames, a frame with text is hit on its lines only:
    // a click below them reaches what lies beneath. A placeholder still shows its prompt.
    maModel.SetPickThroughTransparentTextFrames(true);
    // The text stands at the top of this frame, so its line covers y 1200 and not 4000.
    expectHits(*pFrame, {{"on its line", Point(5000, 1200), 0, true},
                         {"below its line", Point(5000, 4000), 0, false}});
    EXPECT_TRUE(pTitle->IsHit(Point(5000, 4000), 0)) << "an empty placeholder, picking through";
    // Switched back because the rectangle below is to be tested with the normal setting.
    maModel.SetPickThroughTransparentTextFrames(false);

    // An unfilled rectangle's text stands centred: its line is hit, the space above it not.
    const std::unique_ptr<QdrObject> pRect(unfilled(new QdrRectObj(aBox)));
    pRect->SetMergedItem(QdrTextVertAdjustItem(QDRTEXTVERTADJUST_CENTER));
    addText(*pRect, u"words");
    // The box runs from 1000 to 5000, so centred text stands around y 3000. The hit area is a band
    // across the whole width of the box, not just the width of the words, hence the hit at x 1100.
    expectHits(*pRect, {{"on the text's line", Point(5000, 3000), 0, true},
                        {"above the text", Point(5000, 1500), 0, false},
                        {"beside the text, in the band", Point(1100, 3000), 0, true}});
}

TEST_F(HitTest, AGroupIsHitOnItsMembersAndAPictureInItsBox)
{
    QdrObjGroup aGroup;
    aGroup.SetModel(&maModel);
    aGroup.GetSubList()->NbcInsertObject(
        unfilled(new QdrRectObj(Rectangle(Point(0, 0), Point(1000, 1000)))));
    aGroup.GetSubList()->NbcInsertObject(
        inModel(new QdrRectObj(Rectangle(Point(3000, 0), Point(4000, 1000)))));
    // The first two points lie within the group's own box but are missed: a group adds no area of
    // its own, and each member answers by its own fill.
    expectHits(aGroup, {{"between the members", Point(2000, 500), 0, false},
                        {"inside the unfilled member", Point(500, 500), 0, false},
                        {"on its edge", Point(1000, 500), 0, true},
                        {"inside the filled member", Point(3500, 500), 0, true}});

    // A picture shows over its whole box, whatever its fill.
    const std::unique_ptr<QdrObject> pGraf(unfilled(new QdrGrafObj()));
    pGraf->NbcSetLogicRect(Rectangle(Point(0, 0), Point(2000, 1000)));
    EXPECT_TRUE(pGraf->IsHit(Point(1000, 500), 0));
}

TEST_F(HitTest, TheViewPicksThroughAnUnfilledShapeToTheOneBeneath)
{
    QdrPage* pPage = maModel.AllocPage(false);
    pPage->SetSize(Size(28000, 21000));
    maModel.InsertPage(pPage);
    QdrObject* pBelow = new QdrRectObj(Rectangle(Point(1000, 1000), Point(9000, 9000)));
    pPage->InsertObject(pBelow);
    // Inserted later, so it lies above the first rectangle. Picking has to try it first and go on
    // to the lower one when it is missed.
    QdrObject* pAbove = new QdrRectObj(Rectangle(Point(2000, 2000), Point(6000, 6000)));
    pPage->InsertObject(pAbove);
    pAbove->SetMergedItem(XFillStyleItem(XFILL_NONE));
    QdrView aView(&maModel);
    QdrPageView* pPV = aView.ShowQdrPage(pPage);
    ASSERT_NE(pPV, nullptr);
    // The point is inside both rectangles but 2000 from the upper one's nearest edge, so the
    // filled one beneath is picked. The next point is 5 from the upper one's left edge, within the
    // tolerance of 10.
    EXPECT_EQ(aView.PickObj(Point(4000, 4000), 10), pBelow);
    EXPECT_EQ(aView.PickObj(Point(2005, 4000), 10), pAbove);
    EXPECT_EQ(aView.PickObj(Point(9500, 9500), 10), nullptr);

    aView.MarkObj(pAbove, pPV);
    // Only the marked object is asked here, so the filled one beneath this point does not count.
    // The second point lies on the marked rectangle's right edge.
    EXPECT_FALSE(aView.IsMarkedObjHit(Point(4000, 4000), 10));
    EXPECT_TRUE(aView.IsMarkedObjHit(Point(6000, 4000), 10));
}
} // namespace
