// Rectangle geometry: centres, union, intersection, justification and containment.
#include <basetools/gen.hxx>

namespace
{
// Goes half the distance from a towards b and rounds towards a, so the order matters: mid(0, 5) is
// 2 but mid(5, 0) is 3.
long mid(long a, long b)
{
    return a + (b - a) / 2;
}
} // namespace

// An empty rectangle has no middle, so this and the other centre methods answer with its top left
// corner instead.
Point Rectangle::TopCenter() const
{
    return IsEmpty() ? TopLeft() : Point(mid(nLeft, nRight), nTop);
}

Point Rectangle::BottomCenter() const
{
    return IsEmpty() ? TopLeft() : Point(mid(nLeft, nRight), nBottom);
}

Point Rectangle::LeftCenter() const
{
    return IsEmpty() ? TopLeft() : Point(nLeft, mid(nTop, nBottom));
}

Point Rectangle::RightCenter() const
{
    return IsEmpty() ? TopLeft() : Point(nRight, mid(nTop, nBottom));
}

Point Rectangle::Center() const
{
    return IsEmpty() ? TopLeft() : Point(mid(nLeft, nRight), mid(nTop, nBottom));
}

// An empty rectangle adds nothing: an empty r leaves this one as it is, and an empty this takes
// over r whole.
Rectangle& Rectangle::Union(const Rectangle& r)
{
    if (r.IsEmpty())
        return *this;
    if (IsEmpty())
        return *this = r;
    // Both edges of both rectangles take part, so swapped edges are handled too and the result
    // comes out justified.
    const long l = std::min({nLeft, nRight, r.nLeft, r.nRight});
    const long rt = std::max({nLeft, nRight, r.nLeft, r.nRight});
    const long t = std::min({nTop, nBottom, r.nTop, r.nBottom});
    const long b = std::max({nTop, nBottom, r.nTop, r.nBottom});
    *this = Rectangle(l, t, rt, b);
    return *this;
}

Rectangle& Rectangle::Intersection(const Rectangle& r)
{
    if (IsEmpty())
        return *this;
    if (r.IsEmpty())
    {
        SetEmpty();
        return *this;
    }
    // Works on justified copies, since the maximum of the left edges and the minimum of the right
    // ones mean an overlap only when left is not beyond right. The argument stays unchanged.
    Rectangle a(*this);
    Rectangle b(r);
    a.Justify();
    b.Justify();
    nLeft = std::max(a.nLeft, b.nLeft);
    nRight = std::min(a.nRight, b.nRight);
    nTop = std::max(a.nTop, b.nTop);
    nBottom = std::min(a.nBottom, b.nBottom);
    // Edges belong to the rectangle, so 0..10 and 10..20 still share the column 10; only a crossed
    // pair of edges means no overlap.
    if (nRight < nLeft || nBottom < nTop)
        SetEmpty();
    return *this;
}

// Orders the edges of each direction separately. RECT_EMPTY in the right or bottom edge is a mark
// and not a coordinate, so it must not be swapped into the left or top edge.
void Rectangle::Justify()
{
    if (nRight != RECT_EMPTY && nLeft > nRight)
        std::swap(nLeft, nRight);
    if (nBottom != RECT_EMPTY && nTop > nBottom)
        std::swap(nTop, nBottom);
}

bool Rectangle::IsInside(const Point& p) const
{
    if (IsEmpty())
        return false;
    // Ordering the edges here lets the test work on a rectangle that has not been justified;
    // points on the edges count as inside.
    const long x0 = std::min(nLeft, nRight), x1 = std::max(nLeft, nRight);
    const long y0 = std::min(nTop, nBottom), y1 = std::max(nTop, nBottom);
    return x0 <= p.X() && p.X() <= x1 && y0 <= p.Y() && p.Y() <= y1;
}

// Two opposite corners are enough, because both rectangles lie parallel to the axes. An empty r is
// inside nothing.
bool Rectangle::IsInside(const Rectangle& r) const
{
    return !r.IsEmpty() && IsInside(r.TopLeft()) && IsInside(r.BottomRight());
}

bool Rectangle::IsOver(const Rectangle& r) const
{
    return !GetIntersection(r).IsEmpty();
}

std::ostream& operator<<(std::ostream& s, const Point& p)
{
    return s << '(' << p.X() << ',' << p.Y() << ')';
}

std::ostream& operator<<(std::ostream& s, const Size& p)
{
    return s << p.Width() << 'x' << p.Height();
}

std::ostream& operator<<(std::ostream& s, const Rectangle& r)
{
    if (r.IsEmpty())
        return s << "empty@" << r.TopLeft();
    return s << '[' << r.Left() << ',' << r.Top() << ' ' << r.Right() << ',' << r.Bottom() << ']';
}
