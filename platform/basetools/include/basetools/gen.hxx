// Plane geometry of the office: pairs, points, sizes, ranges, selections and rectangles.
//
// Rectangles are inclusive: a rectangle of width w starting at x ends at x + w - 1. An axis
// whose right (or bottom) holds RECT_EMPTY has size 0; a rectangle is empty when either axis is.

#pragma once

#include <sal/types.h>

#include <algorithm>
#include <ostream>

// Models plane geometry on two bases: Pair stores two longs that points, sizes, ranges and
// selections read under their own names, while Rectangle stores four edges. A rectangle's size is
// not stored: edge() turns a start and a size into the inclusive end, and extent() turns start and
// end back into a size. This constant marks an axis of size 0 and is reserved in the right and
// bottom edges, so code that changes or reads those edges has to test for it before doing
// arithmetic.
inline constexpr long RECT_EMPTY = -32767;

// The derived classes add no data, only other names for nA and nB, so X(), getX() and A() of a
// point are the same number. Comparison is inherited and looks at the two numbers only, not at
// which derived class holds them.
class Pair
{
public:
    constexpr Pair() : nA(0), nB(0) {}
    constexpr Pair(long a, long b) : nA(a), nB(b) {}

    constexpr long A() const { return nA; }
    constexpr long B() const { return nB; }
    long& A() { return nA; }
    long& B() { return nB; }

    bool operator==(const Pair& r) const { return nA == r.nA && nB == r.nB; }
    bool operator!=(const Pair& r) const { return !(*this == r); }

protected:
    long nA;
    long nB;
};

class Point : public Pair
{
public:
    constexpr Point() = default;
    constexpr Point(long x, long y) : Pair(x, y) {}

    constexpr long X() const { return nA; }
    constexpr long Y() const { return nB; }
    long& X() { return nA; }
    long& Y() { return nB; }
    constexpr long getX() const { return nA; }
    constexpr long getY() const { return nB; }
    void setX(long x) { nA = x; }
    void setY(long y) { nB = y; }

    void Move(long dx, long dy)
    {
        nA += dx;
        nB += dy;
    }

    // Y grows downward, so the smaller Y is above. The four tests are strict: points at the same
    // height are neither above nor below each other.
    bool IsAbove(const Point& r) const { return nB < r.nB; }
    bool IsBelow(const Point& r) const { return nB > r.nB; }
    bool IsLeft(const Point& r) const { return nA < r.nA; }
    bool IsRight(const Point& r) const { return nA > r.nA; }

    Point& operator+=(const Point& r)
    {
        nA += r.nA;
        nB += r.nB;
        return *this;
    }
    Point& operator-=(const Point& r)
    {
        nA -= r.nA;
        nB -= r.nB;
        return *this;
    }
    Point& operator*=(long n)
    {
        nA *= n;
        nB *= n;
        return *this;
    }
    // Integer division truncates toward zero on each axis, so (7, -7) / 2 gives (3, -3). n must
    // not be 0.
    Point& operator/=(long n)
    {
        nA /= n;
        nB /= n;
        return *this;
    }

    friend Point operator+(Point a, const Point& b) { return a += b; }
    friend Point operator-(Point a, const Point& b) { return a -= b; }
    friend Point operator-(const Point& a) { return Point(-a.nA, -a.nB); }
    friend Point operator*(Point a, long n) { return a *= n; }
    friend Point operator/(Point a, long n) { return a /= n; }
};

class Size : public Pair
{
public:
    constexpr Size() = default;
    constexpr Size(long w, long h) : Pair(w, h) {}

    constexpr long Width() const { return nA; }
    constexpr long Height() const { return nB; }
    long& Width() { return nA; }
    long& Height() { return nB; }
    constexpr long getWidth() const { return nA; }
    constexpr long getHeight() const { return nB; }
    void setWidth(long w) { nA = w; }
    void setHeight(long h) { nB = h; }
};

/** A closed interval [Min, Max] of longs. */
class Range : public Pair
{
public:
    constexpr Range() = default;
    constexpr Range(long min, long max) : Pair(min, max) {}

    constexpr long Min() const { return nA; }
    constexpr long Max() const { return nB; }
    long& Min() { return nA; }
    long& Max() { return nB; }
    // Both ends count: [3, 7] has length 5 and [3, 3] has length 1. With Min above Max the result
    // is no count and IsInside is false for every number, so call Justify first when the order is
    // unknown.
    long Len() const { return nB - nA + 1; }

    bool IsInside(long n) const { return nA <= n && n <= nB; }
    void Justify()
    {
        if (nA > nB)
            std::swap(nA, nB);
    }
};

/** A half-open text selection [Min, Max); Min == Max is an empty selection (a cursor). */
class Selection : public Pair
{
public:
    constexpr Selection() = default;
    constexpr explicit Selection(long pos) : Pair(pos, pos) {}
    constexpr Selection(long min, long max) : Pair(min, max) {}

    constexpr long Min() const { return nA; }
    constexpr long Max() const { return nB; }
    long& Min() { return nA; }
    long& Max() { return nB; }
    // Max itself is not selected: [3, 7) has length 4. A selection made backwards, such as (7, 3),
    // gives -4 here and holds no position until Justify swaps its ends.
    long Len() const { return nB - nA; }

    // Because the end is excluded, a cursor such as (5, 5) does not even contain position 5.
    bool IsInside(long n) const { return nA <= n && n < nB; }
    bool IsEmpty() const { return nA == nB; }
    void Justify()
    {
        if (nA > nB)
            std::swap(nA, nB);
    }
};

class Rectangle
{
public:
    /** The empty rectangle at (0, 0). */
    constexpr Rectangle() : nLeft(0), nTop(0), nRight(RECT_EMPTY), nBottom(RECT_EMPTY) {}
    // The edges are taken as they are, neither ordered nor converted: (0, 0, 0, 0) is one unit
    // wide and high, not empty.
    constexpr Rectangle(long left, long top, long right, long bottom)
        : nLeft(left), nTop(top), nRight(right), nBottom(bottom)
    {
    }
    constexpr Rectangle(const Point& lt, const Point& rb)
        : nLeft(lt.X()), nTop(lt.Y()), nRight(rb.X()), nBottom(rb.Y())
    {
    }
    // Each axis is converted on its own: position (10, 20) with size (5, 0) gives right 14 and an
    // empty bottom, which makes the whole rectangle empty though its width is still 5.
    constexpr Rectangle(const Point& pos, const Size& size)
        : nLeft(pos.X()), nTop(pos.Y()), nRight(edge(pos.X(), size.Width())),
          nBottom(edge(pos.Y(), size.Height()))
    {
    }

    long Left() const { return nLeft; }
    long Right() const { return nRight; }
    long Top() const { return nTop; }
    long Bottom() const { return nBottom; }
    // Writing through these references changes one edge and leaves the opposite one, so the size
    // changes; setX, setY and SetPos move both edges instead. Right() and Bottom() expose
    // RECT_EMPTY itself on an empty axis.
    long& Left() { return nLeft; }
    long& Right() { return nRight; }
    long& Top() { return nTop; }
    long& Bottom() { return nBottom; }

    constexpr long getX() const { return nLeft; }
    constexpr long getY() const { return nTop; }

    Point TopLeft() const { return Point(nLeft, nTop); }
    // On an empty axis the left or top edge stands in for the missing one, so the corners never
    // carry RECT_EMPTY taken from the right or bottom edge as a coordinate.
    Point TopRight() const { return Point(rightOrLeft(), nTop); }
    Point BottomLeft() const { return Point(nLeft, bottomOrTop()); }
    Point BottomRight() const { return Point(rightOrLeft(), bottomOrTop()); }
    Point TopCenter() const;
    Point BottomCenter() const;
    Point LeftCenter() const;
    Point RightCenter() const;
    Point Center() const;

    /** Inclusive extent: right - left + 1 (for a mirrored axis the negative of that); 0 when empty.
     */
    constexpr long GetWidth() const { return extent(nLeft, nRight); }
    constexpr long GetHeight() const { return extent(nTop, nBottom); }
    constexpr long getWidth() const { return GetWidth(); }
    constexpr long getHeight() const { return GetHeight(); }
    Size GetSize() const { return Size(GetWidth(), GetHeight()); }

    void SetSize(const Size& size)
    {
        // The top left corner stays; a size of 0 stores RECT_EMPTY on that axis.
        nRight = edge(nLeft, size.Width());
        nBottom = edge(nTop, size.Height());
    }
    void setWidth(long w) { nRight = edge(nLeft, w); }
    void setHeight(long h) { nBottom = edge(nTop, h); }

    /** Moves the rectangle keeping its size (an empty axis stays empty). */
    void Move(long dx, long dy)
    {
        nLeft += dx;
        nTop += dy;
        // Shifting the marker would turn it into an ordinary coordinate: moved by 5 it would be
        // -32762, and the axis would no longer count as empty.
        if (nRight != RECT_EMPTY)
            nRight += dx;
        if (nBottom != RECT_EMPTY)
            nBottom += dy;
    }
    void SetPos(const Point& p) { Move(p.X() - nLeft, p.Y() - nTop); }
    void setX(long x) { Move(x - nLeft, 0); }
    void setY(long y) { Move(0, y - nTop); }

    /** Grows this rectangle to hold r too; an empty rectangle takes no part. */
    Rectangle& Union(const Rectangle& r);
    /** Shrinks this rectangle to the common part; empty when they do not overlap. */
    Rectangle& Intersection(const Rectangle& r);
    Rectangle GetUnion(const Rectangle& r) const
    {
        Rectangle t(*this);
        return t.Union(r);
    }
    Rectangle GetIntersection(const Rectangle& r) const
    {
        Rectangle t(*this);
        return t.Intersection(r);
    }

    /** Orders left <= right and top <= bottom (an empty axis stays empty). */
    void Justify();

    bool IsInside(const Point& p) const;
    bool IsInside(const Rectangle& r) const;
    /** True when the two rectangles share at least one point. */
    bool IsOver(const Rectangle& r) const;

    // One empty axis is enough. The left and top edges keep their values, so an empty rectangle
    // still has a position.
    bool IsEmpty() const { return nRight == RECT_EMPTY || nBottom == RECT_EMPTY; }
    bool IsWidthEmpty() const { return nRight == RECT_EMPTY; }
    bool IsHeightEmpty() const { return nBottom == RECT_EMPTY; }
    void SetEmpty() { nRight = nBottom = RECT_EMPTY; }
    void SetWidthEmpty() { nRight = RECT_EMPTY; }
    void SetHeightEmpty() { nBottom = RECT_EMPTY; }

    // Compares the raw edges, so two empty rectangles at different positions are not equal.
    bool operator==(const Rectangle& r) const
    {
        return nLeft == r.nLeft && nTop == r.nTop && nRight == r.nRight && nBottom == r.nBottom;
    }
    bool operator!=(const Rectangle& r) const { return !(*this == r); }

    Rectangle& operator+=(const Point& p)
    {
        Move(p.X(), p.Y());
        return *this;
    }
    Rectangle& operator-=(const Point& p)
    {
        Move(-p.X(), -p.Y());
        return *this;
    }
    friend Rectangle operator+(Rectangle r, const Point& p) { return r += p; }
    friend Rectangle operator-(Rectangle r, const Point& p) { return r -= p; }

private:
    static constexpr long edge(long start, long size)
    {
        // From start 10, size 5 ends at 14 and size -5 at 6, as the start itself counts in both
        // directions. Size 0 needs the marker: start - 1 would be read back by extent() as a
        // mirrored axis of size -2.
        return size > 0 ? start + size - 1 : size < 0 ? start + size + 1 : RECT_EMPTY;
    }
    static constexpr long extent(long start, long end)
    {
        // This test comes first because the marker is no position, and subtracting from it would
        // give a meaningless size.
        if (end == RECT_EMPTY)
            return 0;
        long n = end - start;
        // Adds the start unit away from zero: 10 to 14 gives 5, 10 to 6 gives -5, and equal edges
        // give 1.
        return n < 0 ? n - 1 : n + 1;
    }
    long rightOrLeft() const { return nRight == RECT_EMPTY ? nLeft : nRight; }
    long bottomOrTop() const { return nBottom == RECT_EMPTY ? nTop : nBottom; }

    long nLeft;
    long nTop;
    long nRight;
    long nBottom;
};

std::ostream& operator<<(std::ostream& s, const Point& p);
std::ostream& operator<<(std::ostream& s, const Size& p);
std::ostream& operator<<(std::ostream& s, const Rectangle& r);
