// Polygons of double points whose edges are straight lines or cubic Bezier curves; a
// B2DPolyPolygon is an ordered list of them (outer contours and holes, or the parts of a path).
#pragma once

#include <basegfx/matrix/b2dhommatrix.hxx>

#include <cstddef>
#include <vector>

namespace basegfx
{
struct B2DPoint
{
    double fX = 0.0;
    double fY = 0.0;

    bool operator==(const B2DPoint& r) const { return fX == r.fX && fY == r.fY; }
    bool operator!=(const B2DPoint& r) const { return !(*this == r); }
};

B2DPoint operator*(const B2DHomMatrix& rMatrix, const B2DPoint& rPoint);

class B2DPolygon
{
public:
    std::size_t count() const { return maPoints.size(); }
    const B2DPoint& getB2DPoint(std::size_t n) const { return maPoints[n].aPoint; }

    /** A straight edge from the last point to this one. */
    void append(const B2DPoint& rPoint);
    /** A cubic curve from the last point over the two control points to the end; the first
        point of a polygon cannot be reached by a curve, so there it is only a point. */
    void appendBezierSegment(const B2DPoint& rControl1, const B2DPoint& rControl2,
                             const B2DPoint& rEnd);

    /** Whether the edge from point n to the next one (to the first when closed) is a curve. */
    bool isBezierSegment(std::size_t n) const;
    /** The control points of the curve that leaves point n and of the one that reaches it;
        the point itself for a straight edge. */
    const B2DPoint& getNextControlPoint(std::size_t n) const { return maPoints[n].aNext; }
    const B2DPoint& getPrevControlPoint(std::size_t n) const { return maPoints[n].aPrev; }
    void setNextControlPoint(std::size_t n, const B2DPoint& rControl);
    void setPrevControlPoint(std::size_t n, const B2DPoint& rControl);
    void remove(std::size_t n);

    bool isClosed() const { return mbClosed; }
    void setClosed(bool bClosed) { mbClosed = bClosed; }

    void transform(const B2DHomMatrix& rMatrix);

    bool operator==(const B2DPolygon& r) const;
    bool operator!=(const B2DPolygon& r) const { return !(*this == r); }

private:
    struct Vertex
    {
        B2DPoint aPoint;
        B2DPoint aPrev; // equals aPoint unless a curve reaches the point
        B2DPoint aNext; // equals aPoint unless a curve leaves the point
        bool operator==(const Vertex& r) const
        {
            return aPoint == r.aPoint && aPrev == r.aPrev && aNext == r.aNext;
        }
    };
    std::vector<Vertex> maPoints;
    bool mbClosed = false;
};

class B2DPolyPolygon
{
public:
    std::size_t count() const { return maPolygons.size(); }
    const B2DPolygon& getB2DPolygon(std::size_t n) const { return maPolygons[n]; }
    void append(const B2DPolygon& rPolygon) { maPolygons.push_back(rPolygon); }
    void clear() { maPolygons.clear(); }
    void transform(const B2DHomMatrix& rMatrix);

    bool operator==(const B2DPolyPolygon& r) const { return maPolygons == r.maPolygons; }
    bool operator!=(const B2DPolyPolygon& r) const { return !(*this == r); }

private:
    std::vector<B2DPolygon> maPolygons;
};
} // namespace basegfx
