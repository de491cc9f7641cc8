// Polygons of integer points; a point may carry a flag that makes it a bezier control point
// (POLY_CONTROL) or marks a smooth or symmetric join. A polygon without flags has only normal
// points. A PolyPolygon is an ordered list of polygons (outer contour and holes).

#pragma once

#include <basetools/gen.hxx>
#include <sal/types.h>

#include <vector>

enum PolyFlags : sal_uInt8
{
    POLY_NORMAL = 0,
    POLY_SMOOTH = 1,
    POLY_CONTROL = 2,
    POLY_SYMMTR = 3
};

inline constexpr sal_uInt16 POLY_APPEND = 0xFFFF;
inline constexpr sal_uInt16 POLYPOLY_APPEND = 0xFFFF;

class Polygon
{
public:
    Polygon() = default;
    /** count points at (0, 0). */
    explicit Polygon(sal_uInt16 count);
    Polygon(sal_uInt16 count, const Point* points, const sal_uInt8* flags = nullptr);
    /** The closed outline of a rectangle: top left, top right, bottom right, bottom left and
        top left again. An empty rectangle gives an empty polygon. */
    explicit Polygon(const Rectangle& rect);
    /** A cubic bezier segment: start, control 1, control 2, end. */
    Polygon(const Point& start, const Point& control1, const Point& control2, const Point& end);

    sal_uInt16 GetSize() const { return sal_uInt16(maPoints.size()); }
    /** Grows with points at (0, 0) or cuts at the end. */
    void SetSize(sal_uInt16 count);
    void Clear();

    const Point& GetPoint(sal_uInt16 i) const { return maPoints[i]; }
    void SetPoint(const Point& p, sal_uInt16 i) { maPoints[i] = p; }
    Point& operator[](sal_uInt16 i) { return maPoints[i]; }
    const Point& operator[](sal_uInt16 i) const { return maPoints[i]; }
    const Point* GetConstPointAry() const { return maPoints.data(); }

    bool HasFlags() const { return !maFlags.empty(); }
    PolyFlags GetFlags(sal_uInt16 i) const
    {
        return maFlags.empty() ? POLY_NORMAL : PolyFlags(maFlags[i]);
    }
    void SetFlags(sal_uInt16 i, PolyFlags flags);
    const sal_uInt8* GetConstFlagAry() const { return maFlags.empty() ? nullptr : maFlags.data(); }
    bool IsControl(sal_uInt16 i) const { return GetFlags(i) == POLY_CONTROL; }
    bool IsSmooth(sal_uInt16 i) const
    {
        return GetFlags(i) == POLY_SMOOTH || GetFlags(i) == POLY_SYMMTR;
    }

    /** Inserts at pos (POLY_APPEND or past the end: at the end). */
    void Insert(sal_uInt16 pos, const Point& p, PolyFlags flags = POLY_NORMAL);
    void Insert(sal_uInt16 pos, const Polygon& poly);
    void Remove(sal_uInt16 pos, sal_uInt16 count);

    /** True when the first and the last point are equal (and there are at least two). */
    bool IsClosed() const;
    /** True for the five-point closed outline of an axis-parallel rectangle. */
    bool IsRect() const;

    /** Smallest inclusive rectangle around all points, control points included; empty when
        there are none. */
    Rectangle GetBoundRect() const;
    void Move(long dx, long dy);
    void Translate(const Point& p) { Move(p.X(), p.Y()); }
    /** Multiplies the coordinates, rounding to the nearest integer. */
    void Scale(double x, double y);

    bool operator==(const Polygon& r) const;
    bool operator!=(const Polygon& r) const { return !(*this == r); }

private:
    std::vector<Point> maPoints;
    std::vector<sal_uInt8> maFlags; // empty, or one per point
};

class PolyPolygon
{
public:
    PolyPolygon() = default;
    explicit PolyPolygon(const Polygon& poly);

    sal_uInt16 Count() const { return sal_uInt16(maPolys.size()); }
    void Insert(const Polygon& poly, sal_uInt16 pos = POLYPOLY_APPEND);
    void Remove(sal_uInt16 pos);
    void Replace(const Polygon& poly, sal_uInt16 pos);
    const Polygon& GetObject(sal_uInt16 pos) const { return maPolys[pos]; }
    Polygon& operator[](sal_uInt16 pos) { return maPolys[pos]; }
    const Polygon& operator[](sal_uInt16 pos) const { return maPolys[pos]; }
    void Clear() { maPolys.clear(); }

    Rectangle GetBoundRect() const;
    void Move(long dx, long dy);
    void Translate(const Point& p) { Move(p.X(), p.Y()); }
    void Scale(double x, double y);

    bool operator==(const PolyPolygon& r) const { return maPolys == r.maPolys; }
    bool operator!=(const PolyPolygon& r) const { return !(*this == r); }

private:
    std::vector<Polygon> maPolys;
};
