// Poly-polygons cut to a rectangle, and matrices undone.
#include <basegfx/range/b2drange.hxx>

#include <gtest/gtest.h>

#include <vector>

namespace
{
using basegfx::B2DPoint;
using basegfx::B2DPolygon;
using basegfx::B2DPolyPolygon;
using basegfx::B2DRange;

B2DPolyPolygon Rect(double x1, double y1, double x2, double y2)
{
    B2DPolyPolygon a;
    a.append(basegfx::createPolygonFromRect(B2DRange(x1, y1, x2, y2)));
    return a;
}

B2DRange Bounds(const B2DPolygon& r)
{
    B2DRange a;
    for (std::size_t n = 0; n < r.count(); ++n)
        a.expand(r.getB2DPoint(n));
    return a;
}
} // namespace

TEST(RangeClip, KeepsTheAreaInsideTheRange)
{
    const B2DRange aRange(0, 0, 300, 200);
    const struct
    {
        B2DPolyPolygon aIn;
        std::vector<B2DRange> aBounds; // of each polygon left
    } aCases[] = {
        {Rect(-50, -50, 100, 100), {B2DRange(0, 0, 100, 100)}},
        {Rect(10, 20, 30, 40), {B2DRange(10, 20, 30, 40)}},
        {Rect(-10, -10, 400, 400), {B2DRange(0, 0, 300, 200)}},
        {Rect(400, 0, 500, 100), {}},
        {Rect(300, 0, 400, 100), {}}, // touches only the border: no area
    };
    for (const auto& c : aCases)
    {
        const B2DPolyPolygon aOut = basegfx::utils::clipPolyPolygonOnRange(c.aIn, aRange);
        ASSERT_EQ(aOut.count(), c.aBounds.size());
        for (std::size_t n = 0; n < aOut.count(); ++n)
        {
            EXPECT_TRUE(aOut.getB2DPolygon(n).isClosed());
            EXPECT_TRUE(Bounds(aOut.getB2DPolygon(n)) == c.aBounds[n])
                << Bounds(aOut.getB2DPolygon(n)).getMinX() << " "
                << Bounds(aOut.getB2DPolygon(n)).getMaxX();
        }
    }
    // a triangle's tip cut off leaves a quadrilateral with the cut's two points on the edge
    B2DPolygon aTriangle;
    aTriangle.append({100, 100});
    aTriangle.append({200, 100});
    aTriangle.append({150, 300});
    aTriangle.setClosed(true);
    B2DPolyPolygon aIn;
    aIn.append(aTriangle);
    const B2DPolyPolygon aOut = basegfx::utils::clipPolyPolygonOnRange(aIn, aRange);
    ASSERT_EQ(aOut.count(), 1u);
    ASSERT_EQ(aOut.getB2DPolygon(0).count(), 4u);
    EXPECT_TRUE(Bounds(aOut.getB2DPolygon(0)) == B2DRange(100, 100, 200, 200));
    EXPECT_EQ(basegfx::utils::clipPolyPolygonOnRange(aIn, B2DRange()).count(), 0u);
}

TEST(RangeClip, AnInvertedMatrixUndoesItAndAFlatOneStays)
{
    basegfx::B2DHomMatrix aMatrix;
    aMatrix.scale(2, 4);
    aMatrix.translate(10, -20);
    basegfx::B2DHomMatrix aInverse(aMatrix);
    ASSERT_TRUE(aInverse.invert());
    EXPECT_TRUE((aMatrix * aInverse).isIdentity());
    EXPECT_TRUE((aInverse * B2DPoint{30, 20}) == (B2DPoint{10, 10}));

    basegfx::B2DHomMatrix aFlat;
    aFlat.scale(0, 1);
    basegfx::B2DHomMatrix aCopy(aFlat);
    EXPECT_FALSE(aCopy.invert());
    EXPECT_TRUE(aCopy == aFlat);

    B2DRange aRange(0, 0, 10, 10);
    aRange.transform(aMatrix);
    EXPECT_TRUE(aRange == B2DRange(10, -20, 30, 20));
}
