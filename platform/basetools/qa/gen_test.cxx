#include <basetools/fract.hxx>
#include <basetools/gen.hxx>
#include <basetools/poly.hxx>

#include <gtest/gtest.h>

TEST(Rectangle, SizeIsInclusive)
{
    struct Case
    {
        Point pos;
        Size size;
        long right, bottom, width, height;
    } const cases[] = {
        {{10, 20}, {5, 3}, 14, 22, 5, 3},       {{0, 0}, {1, 1}, 0, 0, 1, 1},       // one pixel
        {{4, 4}, {0, 7}, RECT_EMPTY, 10, 0, 7},                                     // empty width
        {{4, 4}, {7, 0}, 10, RECT_EMPTY, 7, 0}, {{10, 10}, {-3, -2}, 8, 9, -3, -2}, // mirrored
    };
    for (const Case& c : cases)
    {
        Rectangle r(c.pos, c.size);
        EXPECT_EQ(r.Right(), c.right) << r;
        EXPECT_EQ(r.Bottom(), c.bottom) << r;
        EXPECT_EQ(r.GetWidth(), c.width) << r;
        EXPECT_EQ(r.GetHeight(), c.height) << r;
        EXPECT_EQ(r.IsEmpty(), c.size.Width() == 0 || c.size.Height() == 0) << r;
    }
}

TEST(Rectangle, EmptyMarkerSurvivesMoveAndCorners)
{
    Rectangle r;
    EXPECT_TRUE(r.IsEmpty());
    EXPECT_EQ(r.GetSize(), Size(0, 0));
    r.Move(5, 6);
    EXPECT_EQ(r.TopLeft(), Point(5, 6));
    EXPECT_EQ(r.Right(), RECT_EMPTY);
    EXPECT_EQ(r.BottomRight(), Point(5, 6));
    r.SetSize(Size(2, 2));
    EXPECT_EQ(r, Rectangle(5, 6, 6, 7));
    r.SetSize(Size(0, 0));
    EXPECT_TRUE(r.IsEmpty());
}

TEST(Rectangle, UnionAndIntersection)
{
    const Rectangle a(0, 0, 9, 9);
    const Rectangle b(5, 5, 14, 14);
    const Rectangle far(20, 20, 29, 29);
    const Rectangle empty;

    EXPECT_EQ(a.GetUnion(b), Rectangle(0, 0, 14, 14));
    EXPECT_EQ(a.GetUnion(empty), a);
    EXPECT_EQ(empty.GetUnion(a), a);
    EXPECT_TRUE(empty.GetUnion(empty).IsEmpty());

    EXPECT_EQ(a.GetIntersection(b), Rectangle(5, 5, 9, 9));
    EXPECT_TRUE(a.GetIntersection(far).IsEmpty());
    EXPECT_TRUE(a.GetIntersection(empty).IsEmpty());
    // Touching on one column shares that column: inclusive edges.
    EXPECT_EQ(a.GetIntersection(Rectangle(9, 0, 20, 9)), Rectangle(9, 0, 9, 9));
    EXPECT_TRUE(a.IsOver(Rectangle(9, 9, 9, 9)));
    EXPECT_FALSE(a.IsOver(Rectangle(10, 0, 20, 9)));
    EXPECT_FALSE(a.IsOver(empty));
}

TEST(Rectangle, InsideAndJustify)
{
    Rectangle r(9, 9, 0, 0); // mirrored
    EXPECT_TRUE(r.IsInside(Point(0, 0)));
    EXPECT_TRUE(r.IsInside(Point(9, 9)));
    EXPECT_FALSE(r.IsInside(Point(10, 5)));
    r.Justify();
    EXPECT_EQ(r, Rectangle(0, 0, 9, 9));
    EXPECT_TRUE(r.IsInside(Rectangle(2, 2, 9, 9)));
    EXPECT_FALSE(r.IsInside(Rectangle(2, 2, 10, 9)));
    EXPECT_FALSE(Rectangle().IsInside(Point(0, 0)));
    EXPECT_EQ(Rectangle(0, 0, 10, 20).Center(), Point(5, 10));
}

TEST(Selection, HalfOpenAgainstClosedRange)
{
    Selection s(3, 7);
    EXPECT_EQ(s.Len(), 4);
    EXPECT_TRUE(s.IsInside(3));
    EXPECT_FALSE(s.IsInside(7));
    EXPECT_TRUE(Selection(5).IsEmpty());
    Range r(3, 7);
    EXPECT_EQ(r.Len(), 5);
    EXPECT_TRUE(r.IsInside(7));
}

TEST(Fraction, ReducesAndNormalisesSign)
{
    struct Case
    {
        sal_Int64 n, d;
        sal_Int32 num, den;
        bool valid;
    } const cases[] = {
        {6, 8, 3, 4, true},          {-6, 8, -3, 4, true}, {6, -8, -3, 4, true},
        {0, 5, 0, 1, true},          {5, 0, 0, 0, false},  {1LL << 40, 1LL << 38, 4, 1, true},
        {1LL << 40, 3, 0, 0, false},
    };
    for (const Case& c : cases)
    {
        Fraction f(c.n, c.d);
        EXPECT_EQ(f.IsValid(), c.valid) << c.n << "/" << c.d;
        if (c.valid)
        {
            EXPECT_EQ(f.GetNumerator(), c.num) << f;
            EXPECT_EQ(f.GetDenominator(), c.den) << f;
        }
    }
}

TEST(Fraction, ArithmeticAndComparison)
{
    const Fraction half(1, 2), third(1, 3);
    EXPECT_EQ(half + third, Fraction(5, 6));
    EXPECT_EQ(half - third, Fraction(1, 6));
    EXPECT_EQ(half * third, Fraction(1, 6));
    EXPECT_EQ(half / third, Fraction(3, 2));
    EXPECT_FALSE((half / Fraction(0, 1)).IsValid());
    EXPECT_FALSE((Fraction(1, 0) + half).IsValid());
    EXPECT_TRUE(third < half);
    EXPECT_TRUE(half >= half);
    EXPECT_FALSE(Fraction(1, 0) < half);
    EXPECT_EQ(long(Fraction(-7, 2)), -3); // toward zero
    EXPECT_DOUBLE_EQ(double(Fraction(3, 4)), 0.75);
    EXPECT_EQ(Fraction(0.75), Fraction(3, 4));
    EXPECT_EQ(Fraction(-2.5), Fraction(-5, 2));
}

TEST(Fraction, ReduceInaccurateKeepsSignificantBits)
{
    // 30011/10007 (coprime): 15 and 14 bits; at 10 bits both are shifted right by 5.
    Fraction f(30011, 10007);
    f.ReduceInaccurate(10);
    EXPECT_EQ(f, Fraction(30011 >> 5, 10007 >> 5));
    EXPECT_LT(std::abs(double(f) - 30011.0 / 10007.0), 0.01);

    // Already small enough: unchanged.
    Fraction small(500, 3);
    small.ReduceInaccurate(10);
    EXPECT_EQ(small, Fraction(500, 3));

    // The short part never drops to zero.
    Fraction wide(1000000, 3);
    wide.ReduceInaccurate(10);
    EXPECT_TRUE(wide.IsValid());
    EXPECT_NE(wide.GetDenominator(), 0);
    EXPECT_GT(wide.GetNumerator(), 0);

    Fraction negative(-30011, 10007);
    negative.ReduceInaccurate(10);
    EXPECT_EQ(negative, Fraction(-(30011 >> 5), 10007 >> 5));
}

TEST(Polygon, BoundsMoveScaleAndFlags)
{
    Polygon rect(Rectangle(0, 0, 9, 4));
    EXPECT_EQ(rect.GetSize(), 5);
    EXPECT_TRUE(rect.IsClosed());
    EXPECT_TRUE(rect.IsRect());
    EXPECT_EQ(rect.GetBoundRect(), Rectangle(0, 0, 9, 4));
    rect.Move(10, 10);
    EXPECT_EQ(rect.GetBoundRect(), Rectangle(10, 10, 19, 14));
    rect.Scale(0.5, 2.0);
    EXPECT_EQ(rect.GetBoundRect(), Rectangle(5, 20, 10, 28));

    Polygon bezier(Point(0, 0), Point(10, -5), Point(20, 15), Point(30, 0));
    EXPECT_TRUE(bezier.HasFlags());
    EXPECT_TRUE(bezier.IsControl(1));
    EXPECT_FALSE(bezier.IsControl(3));
    EXPECT_EQ(bezier.GetBoundRect(), Rectangle(0, -5, 30, 15)); // control points included

    Polygon plain;
    plain.Insert(POLY_APPEND, Point(1, 1));
    EXPECT_FALSE(plain.HasFlags());
    plain.Insert(0, Point(0, 0), POLY_SMOOTH);
    EXPECT_TRUE(plain.IsSmooth(0));
    EXPECT_EQ(plain.GetFlags(1), POLY_NORMAL);
    plain.Remove(0, 5);
    EXPECT_EQ(plain.GetSize(), 0);
    EXPECT_TRUE(plain.GetBoundRect().IsEmpty());

    PolyPolygon pp;
    EXPECT_TRUE(pp.GetBoundRect().IsEmpty());
    pp.Insert(Polygon(Rectangle(0, 0, 4, 4)));
    pp.Insert(Polygon(Rectangle(10, 10, 12, 12)));
    EXPECT_EQ(pp.GetBoundRect(), Rectangle(0, 0, 12, 12));
    pp.Move(1, 1);
    EXPECT_EQ(pp.GetBoundRect(), Rectangle(1, 1, 13, 13));
}
