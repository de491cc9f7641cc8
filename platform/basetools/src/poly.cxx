// Integer polygons with optional Bezier flags, and lists of them: editing, bounds, moving and
// scaling.
#include <basetools/poly.hxx>

#include <cmath>

namespace
{
// Rounds to the nearest integer with halves away from zero, so 5 scaled by 0.5 gives 3 and -5
// gives -3.
long scaled(long v, double f)
{
    return std::lround(double(v) * f);
}
} // namespace

Polygon::Polygon(sal_uInt16 count) : maPoints(count) {}

// The flags are optional. An empty maFlags stands for a polygon of normal points; otherwise it
// holds one flag for each point, and the editing methods must keep both lists equally long.
Polygon::Polygon(sal_uInt16 count, const Point* points, const sal_uInt8* flags)
    : maPoints(points, points + count)
{
    if (flags)
        maFlags.assign(flags, flags + count);
}

// Makes a closed outline of five points, the last repeating the first, which is the shape IsRect
// recognises. An empty rectangle gives a polygon without points.
Polygon::Polygon(const Rectangle& rect)
{
    if (rect.IsEmpty())
        return;
    maPoints = {rect.TopLeft(), rect.TopRight(), rect.BottomRight(), rect.BottomLeft(),
                rect.TopLeft()};
}

Polygon::Polygon(const Point& start, const Point& control1, const Point& control2, const Point& end)
    : maPoints{start, control1, control2, end}, maFlags{POLY_NORMAL, POLY_CONTROL, POLY_CONTROL,
                                                        POLY_NORMAL}
{
}

// Shrinking drops points from the end, and growing adds default points with normal flags. The flag
// list is resized only if there is one.
void Polygon::SetSize(sal_uInt16 count)
{
    maPoints.resize(count);
    if (!maFlags.empty())
        maFlags.resize(count, POLY_NORMAL);
}

void Polygon::Clear()
{
    maPoints.clear();
    maFlags.clear();
}

// Creates the flag list at the first flag that is not normal; setting a normal flag before that
// changes nothing. The index is not checked, so it must be below the number of points.
void Polygon::SetFlags(sal_uInt16 i, PolyFlags flags)
{
    if (maFlags.empty())
    {
        if (flags == POLY_NORMAL)
            return;
        maFlags.assign(maPoints.size(), POLY_NORMAL);
    }
    maFlags[i] = flags;
}

// A position beyond the end means append.
void Polygon::Insert(sal_uInt16 pos, const Point& p, PolyFlags flags)
{
    if (pos > maPoints.size())
        pos = sal_uInt16(maPoints.size());
    // The flag list is filled for the old points before the new one goes in, so that pos is a
    // valid place in both lists.
    if (flags != POLY_NORMAL && maFlags.empty())
        maFlags.assign(maPoints.size(), POLY_NORMAL);
    maPoints.insert(maPoints.begin() + pos, p);
    if (!maFlags.empty())
        maFlags.insert(maFlags.begin() + pos, sal_uInt8(flags));
}

// Inserts the points of the other polygon as a block. If one of the two polygons has flags, the
// result has them too, and the points of the side without flags are entered as normal.
void Polygon::Insert(sal_uInt16 pos, const Polygon& poly)
{
    if (pos > maPoints.size())
        pos = sal_uInt16(maPoints.size());
    if (poly.HasFlags() && maFlags.empty())
        maFlags.assign(maPoints.size(), POLY_NORMAL);
    maPoints.insert(maPoints.begin() + pos, poly.maPoints.begin(), poly.maPoints.end());
    if (!maFlags.empty())
    {
        if (poly.HasFlags())
            maFlags.insert(maFlags.begin() + pos, poly.maFlags.begin(), poly.maFlags.end());
        else
            maFlags.insert(maFlags.begin() + pos, poly.maPoints.size(), sal_uInt8(POLY_NORMAL));
    }
}

void Polygon::Remove(sal_uInt16 pos, sal_uInt16 count)
{
    if (pos >= maPoints.size())
        return;
    // The count is cut to what is there: Remove(3, 10) on five points takes away two.
    const std::size_t n = std::min<std::size_t>(count, maPoints.size() - pos);
    maPoints.erase(maPoints.begin() + pos, maPoints.begin() + pos + n);
    if (!maFlags.empty())
        maFlags.erase(maFlags.begin() + pos, maFlags.begin() + pos + n);
}

// Closed means that the first point is repeated at the end; a single point does not count.
bool Polygon::IsClosed() const
{
    return maPoints.size() >= 2 && maPoints.front() == maPoints.back();
}

// Accepts five points without flags that return to the start and whose sides alternate between
// horizontal and vertical, whichever comes first. A rectangle flattened to a line passes as well.
bool Polygon::IsRect() const
{
    if (maPoints.size() != 5 || !IsClosed() || HasFlags())
        return false;
    const Point& a = maPoints[0];
    const Point& b = maPoints[1];
    const Point& c = maPoints[2];
    const Point& d = maPoints[3];
    const bool horizontalFirst =
        a.Y() == b.Y() && b.X() == c.X() && c.Y() == d.Y() && d.X() == a.X();
    const bool verticalFirst = a.X() == b.X() && b.Y() == c.Y() && c.X() == d.X() && d.Y() == a.Y();
    return horizontalFirst || verticalFirst;
}

// Control points are included, so the box of a curve can be larger than the drawn line but does
// not cut it off.
Rectangle Polygon::GetBoundRect() const
{
    if (maPoints.empty())
        return Rectangle();
    long l = maPoints[0].X(), r = l, t = maPoints[0].Y(), b = t;
    for (const Point& p : maPoints)
    {
        l = std::min(l, p.X());
        r = std::max(r, p.X());
        t = std::min(t, p.Y());
        b = std::max(b, p.Y());
    }
    return Rectangle(l, t, r, b);
}

void Polygon::Move(long dx, long dy)
{
    for (Point& p : maPoints)
        p.Move(dx, dy);
}

// Scales about the origin. Each coordinate is rounded on its own, so repeated scaling can add up
// rounding differences.
void Polygon::Scale(double x, double y)
{
    for (Point& p : maPoints)
        p = Point(scaled(p.X(), x), scaled(p.Y(), y));
}

bool Polygon::operator==(const Polygon& r) const
{
    if (maPoints != r.maPoints)
        return false;
    // Flags are compared through GetFlags and not list against list, because one polygon may carry
    // a list of normal flags where the other has none.
    for (std::size_t i = 0; i < maPoints.size(); ++i)
        if (GetFlags(sal_uInt16(i)) != r.GetFlags(sal_uInt16(i)))
            return false;
    return true;
}

PolyPolygon::PolyPolygon(const Polygon& poly) : maPolys{poly} {}

// A position beyond the end appends, while Remove and Replace ignore such a position.
void PolyPolygon::Insert(const Polygon& poly, sal_uInt16 pos)
{
    if (pos > maPolys.size())
        pos = sal_uInt16(maPolys.size());
    maPolys.insert(maPolys.begin() + pos, poly);
}

void PolyPolygon::Remove(sal_uInt16 pos)
{
    if (pos < maPolys.size())
        maPolys.erase(maPolys.begin() + pos);
}

void PolyPolygon::Replace(const Polygon& poly, sal_uInt16 pos)
{
    if (pos < maPolys.size())
        maPolys[pos] = poly;
}

// Union skips empty rectangles, so polygons without points do not pull the box towards the origin.
Rectangle PolyPolygon::GetBoundRect() const
{
    Rectangle r;
    for (const Polygon& p : maPolys)
        r.Union(p.GetBoundRect());
    return r;
}

void PolyPolygon::Move(long dx, long dy)
{
    for (Polygon& p : maPolys)
        p.Move(dx, dy);
}

void PolyPolygon::Scale(double x, double y)
{
    for (Polygon& p : maPolys)
        p.Scale(x, y);
}
