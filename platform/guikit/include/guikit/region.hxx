// Clip regions: none, empty, a rectangle or polygons.
#ifndef GUIKIT_REGION_HXX
#define GUIKIT_REGION_HXX

#include <basetools/gen.hxx>
#include <basetools/poly.hxx>

#include <vector>

// A clip region: "null" (no clipping at all), empty (nothing visible), a rectangle, or a
// polygon area further cut by rectangles. Intersections of rectangles stay exact rectangles.
class Region
{
public:
    Region(); // null region
    explicit Region(const Rectangle& rRect);
    explicit Region(const Polygon& rPoly);
    explicit Region(const PolyPolygon& rPolyPoly);

    static Region MakeEmpty();

    bool IsNull() const { return meKind == Kind::Null; }
    bool IsEmpty() const;
    bool IsRectangle() const { return meKind == Kind::Rect; }

    void SetNull();
    void SetEmpty();
    void Intersect(const Rectangle& rRect);
    void Intersect(const Region& rRegion);
    void Move(long nHorzMove, long nVertMove);
    void Scale(double fScaleX, double fScaleY);

    // The bounding rectangle; empty for empty and null regions.
    Rectangle GetBoundRect() const;
    // The polygon area (a rectangle region gives its four corners); empty for null regions.
    PolyPolygon GetPolyPolygon() const;
    // Rectangles the polygon area is additionally cut by.
    const std::vector<Rectangle>& GetClipRects() const { return maClipRects; }

    bool operator==(const Region& r) const;
    bool operator!=(const Region& r) const { return !(*this == r); }

private:
    enum class Kind
    {
        Null,
        Empty,
        Rect,
        Poly
    };
    Kind meKind;
    Rectangle maRect;
    PolyPolygon maPolyPoly;
    std::vector<Rectangle> maClipRects;
};

#endif
