// Clip regions: made, intersected, moved, scaled and bounded.
#include <guikit/region.hxx>

// Holds a clip area as one of four kinds: null, empty, a rectangle, or polygons with a list of
// rectangles that cut them further. Null means no limit, so intersecting it with an area yields
// that area, while empty stays empty. Constructors pick the simplest kind, and Intersect records
// rectangle cuts on polygons instead of computing a new outline.
Region::Region() : meKind(Kind::Null) {}

Region::Region(const Rectangle& rRect) : meKind(Kind::Rect), maRect(rRect)
{
    // Justified first, so that a rectangle given with swapped corners is not taken for an empty
    // one.
    maRect.Justify();
    if (maRect.IsEmpty())
        meKind = Kind::Empty;
}

Region::Region(const Polygon& rPoly) : Region(PolyPolygon(rPoly)) {}

Region::Region(const PolyPolygon& rPolyPoly) : meKind(Kind::Poly), maPolyPoly(rPolyPoly)
{
    if (maPolyPoly.GetBoundRect().IsEmpty())
    {
        meKind = Kind::Empty;
        maPolyPoly.Clear();
    }
    else if (maPolyPoly.Count() == 1 && maPolyPoly[0].IsRect())
    {
        // A lone rectangular polygon becomes a plain rectangle, which Intersect can cut directly
        // without keeping a list.
        meKind = Kind::Rect;
        maRect = maPolyPoly.GetBoundRect();
        maPolyPoly.Clear();
    }
}

Region Region::MakeEmpty()
{
    Region a;
    a.SetEmpty();
    return a;
}

bool Region::IsEmpty() const
{
    return meKind == Kind::Empty;
}

void Region::SetNull()
{
    meKind = Kind::Null;
    maRect = Rectangle();
    maPolyPoly.Clear();
    maClipRects.clear();
}

void Region::SetEmpty()
{
    // Old geometry is dropped as well, since operator== compares it along with the kind.
    SetNull();
    meKind = Kind::Empty;
}

void Region::Intersect(const Rectangle& rRect)
{
    Rectangle aRect(rRect);
    aRect.Justify();
    switch (meKind)
    {
    case Kind::Null:
        *this = Region(aRect);
        break;
    case Kind::Empty:
        break;
    case Kind::Rect:
        maRect.Intersection(aRect);
        if (maRect.IsEmpty())
            SetEmpty();
        break;
    case Kind::Poly:
        // The test looks at bounds already narrowed by earlier cuts. Overlapping bounds do not
        // prove a common area, so a region can stay Poly although nothing of the polygon is left.
        if (!aRect.IsOver(GetBoundRect()))
            SetEmpty();
        else
            maClipRects.push_back(aRect);
        break;
    }
}

void Region::Intersect(const Region& rRegion)
{
    switch (rRegion.meKind)
    {
    case Kind::Null:
        return;
    case Kind::Empty:
        SetEmpty();
        return;
    case Kind::Rect:
        Intersect(rRegion.maRect);
        return;
    case Kind::Poly:
        break;
    }
    if (meKind == Kind::Empty)
        return;
    if (meKind == Kind::Null)
    {
        *this = rRegion;
        return;
    }
    // Two polygon areas: keep the other's polygon cut by this one's bounds. Exact for the
    // rectangle-and-polygon case, which is what clipping code produces.
    Rectangle aBound = GetBoundRect();
    // This region's cuts must be copied before it is overwritten with the other one; they are then
    // applied again on top of the other's own.
    std::vector<Rectangle> aRects = maClipRects;
    if (meKind == Kind::Rect)
        aRects.push_back(maRect);
    *this = rRegion;
    for (const Rectangle& r : aRects)
        Intersect(r);
    if (meKind != Kind::Empty)
        Intersect(aBound);
}

void Region::Move(long nHorzMove, long nVertMove)
{
    maRect.Move(nHorzMove, nVertMove);
    maPolyPoly.Move(nHorzMove, nVertMove);
    for (Rectangle& r : maClipRects)
        r.Move(nHorzMove, nVertMove);
}

namespace
{
// Scaling runs over the corner points, and the bounds put them back in order when a negative
// factor mirrors them.
Rectangle scaled(const Rectangle& r, double fx, double fy)
{
    Polygon aPoly(r);
    aPoly.Scale(fx, fy);
    Rectangle aRes = aPoly.GetBoundRect();
    aRes.Justify();
    return aRes;
}
} // namespace

void Region::Scale(double fScaleX, double fScaleY)
{
    if (meKind == Kind::Rect)
        maRect = scaled(maRect, fScaleX, fScaleY);
    maPolyPoly.Scale(fScaleX, fScaleY);
    for (Rectangle& r : maClipRects)
        r = scaled(r, fScaleX, fScaleY);
}

// Null and empty both give an empty rectangle, so a caller that must tell "no limit" from
// "nothing" has to ask for the kind, for example with IsEmpty.
Rectangle Region::GetBoundRect() const
{
    switch (meKind)
    {
    case Kind::Rect:
        return maRect;
    case Kind::Poly:
    {
        Rectangle aRect = maPolyPoly.GetBoundRect();
        for (const Rectangle& r : maClipRects)
            aRect.Intersection(r);
        return aRect;
    }
    default:
        return Rectangle();
    }
}

PolyPolygon Region::GetPolyPolygon() const
{
    if (meKind == Kind::Rect)
        return PolyPolygon(Polygon(maRect));
    if (meKind == Kind::Poly)
        return maPolyPoly;
    return PolyPolygon();
}

// Compares how the areas are stored, not what they cover: the same cuts made in a different order
// compare unequal.
bool Region::operator==(const Region& r) const
{
    return meKind == r.meKind && maRect == r.maRect && maPolyPoly == r.maPolyPoly &&
           maClipRects == r.maClipRects;
}
