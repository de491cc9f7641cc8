/*
 * Builds one image map with a rectangle, a circle and a triangle and asks it which object lies
 * under a given point. The tests cover the edges of each shape, the scaling from the displayed
 * size to the graphic's own size, and copying. Every test makes its own map, so they share no
 * state.
 */
#include <uitools/imap.hxx>

#include <gtest/gtest.h>

namespace
{
rtl::OUString ou(const char16_t* s)
{
    return rtl::OUString(s);
}

ImageMap makeMap()
{
    ImageMap map(ou(u"map"));
    // Covers 0 to 9 in both directions, so (9, 9) hits and (10, 10) does not.
    map.InsertIMapObject(IMapRectangleObject(Rectangle(Point(0, 0), Size(10, 10)), ou(u"rect")));
    // The edge counts: (50, 60) is exactly 10 from the centre. (58, 58) misses, since 64 + 64 =
    // 128 is more than 10 * 10 = 100.
    map.InsertIMapObject(IMapCircleObject(Point(50, 50), 10, ou(u"circle")));
    Polygon triangle(3);
    triangle[0] = Point(100, 0);
    triangle[1] = Point(140, 0);
    triangle[2] = Point(100, 40);
    // The long side runs where (x - 100) + y = 40. (105, 5) gives 10 and is inside; (135, 35)
    // gives 70 and misses, although it lies in the bounding box. The last argument makes the
    // object inactive, yet it is still found.
    map.InsertIMapObject(IMapPolygonObject(triangle, ou(u"triangle"), ou(u"t"), false));
    return map;
}
} // namespace

TEST(ImageMap, HitsByAreaKind)
{
    const ImageMap map = makeMap();
    struct Case
    {
        Point point;
        const char16_t* url; // nullptr: nothing hit
    } const cases[] = {
        {Point(0, 0), u"rect"},     {Point(9, 9), u"rect"},   {Point(10, 10), nullptr},
        {Point(50, 60), u"circle"}, {Point(58, 58), nullptr}, {Point(105, 5), u"triangle"},
        {Point(135, 35), nullptr},  {Point(-1, 5), nullptr},
    };
    const Size size(200, 200);
    for (const Case& c : cases)
    {
        IMapObject* hit = map.GetHitIMapObject(size, size, c.point);
        if (!c.url)
            EXPECT_EQ(hit, nullptr) << c.point.X() << "," << c.point.Y();
        else
        {
            ASSERT_NE(hit, nullptr) << c.point.X() << "," << c.point.Y();
            EXPECT_EQ(hit->GetURL(), ou(c.url));
        }
    }
    EXPECT_FALSE(map.GetHitIMapObject(size, size, Point(105, 5))->IsActive());
}

TEST(ImageMap, PointsAreScaledFromTheDisplayAndEmptySizesScaleNothing)
{
    const ImageMap map = makeMap();
    // Shown at half size: the display point (25, 25) is the graphic's (50, 50).
    ASSERT_NE(map.GetHitIMapObject(Size(200, 200), Size(100, 100), Point(25, 25)), nullptr);
    EXPECT_EQ(map.GetHitIMapObject(Size(200, 200), Size(100, 100), Point(25, 25))->GetURL(),
              ou(u"circle"));
    // A zero size on either side would give no usable ratio, so the point is taken unscaled.
    EXPECT_EQ(map.GetHitIMapObject(Size(200, 200), Size(0, 0), Point(5, 5))->GetURL(), ou(u"rect"));
    EXPECT_EQ(map.GetHitIMapObject(Size(0, 0), Size(100, 100), Point(5, 5))->GetURL(), ou(u"rect"));
}

TEST(ImageMap, CopiesAreIndependent)
{
    ImageMap map = makeMap();
    ImageMap copy(map);
    map.ClearImageMap();
    ASSERT_EQ(copy.GetIMapObjectCount(), 3);
    EXPECT_EQ(copy.GetIMapObject(2)->GetName(), ou(u"t"));
    // An index past the end returns null.
    EXPECT_EQ(copy.GetIMapObject(3), nullptr);
    map = copy;
    copy.ClearImageMap();
    EXPECT_EQ(map.GetIMapObjectCount(), 3);
}
