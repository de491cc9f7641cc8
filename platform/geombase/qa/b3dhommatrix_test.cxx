// 3D transformations: turning, moving, scaling, their order and their inverse.
#include <basegfx/matrix/b3dhommatrix.hxx>
#include <basegfx/range/b3drange.hxx>

#include <gtest/gtest.h>

#include <cmath>

using basegfx::B3DHomMatrix;
using basegfx::B3DPoint;

namespace
{
void expectNear(const B3DPoint& a, double x, double y, double z)
{
    EXPECT_NEAR(a.getX(), x, 1e-9);
    EXPECT_NEAR(a.getY(), y, 1e-9);
    EXPECT_NEAR(a.getZ(), z, 1e-9);
}
} // namespace

TEST(B3DHomMatrix, TurnsCounterClockwiseAboutEachAxis)
{
    struct Case
    {
        double fX, fY, fZ;
        B3DPoint aIn;
        double fOutX, fOutY, fOutZ;
    } const aCases[] = {
        {0, 0, M_PI / 2, {1, 0, 0}, 0, 1, 0},
        {M_PI / 2, 0, 0, {0, 1, 0}, 0, 0, 1},
        {0, M_PI / 2, 0, {0, 0, 1}, 1, 0, 0},
        {M_PI, 0, 0, {0, 2, 3}, 0, -2, -3},
    };
    for (const Case& c : aCases)
    {
        B3DHomMatrix aM;
        aM.rotate(c.fX, c.fY, c.fZ);
        expectNear(aM * c.aIn, c.fOutX, c.fOutY, c.fOutZ);
    }
}

TEST(B3DHomMatrix, LaterStepsApplyAfterEarlierOnes)
{
    B3DHomMatrix aM;
    aM.translate(10, 0, 0);
    aM.rotate(0, 0, M_PI / 2);
    expectNear(aM * B3DPoint(0, 0, 0), 0, 10, 0);
    aM.scale(2, 3, 4);
    expectNear(aM * B3DPoint(1, 0, 1), 0, 33, 4);
    B3DHomMatrix aInv(aM);
    ASSERT_TRUE(aInv.invert());
    expectNear(aInv * B3DPoint(0, 33, 4), 1, 0, 1);
    B3DHomMatrix aFlat;
    aFlat.scale(1, 0, 1);
    EXPECT_FALSE(aFlat.invert());
}

TEST(B3DRange, TransformedBoxHoldsTheTurnedCorners)
{
    basegfx::B3DRange aBox(B3DPoint(-1, -1, -1), B3DPoint(1, 1, 1));
    B3DHomMatrix aM;
    aM.rotate(0, 0, M_PI / 4);
    aBox.transform(aM);
    EXPECT_NEAR(aBox.getWidth(), 2 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(aBox.getDepth(), 2.0, 1e-9);
    EXPECT_TRUE(basegfx::B3DRange().isEmpty());
}
