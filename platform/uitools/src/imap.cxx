// Image map objects: rectangles, circles and polygons with their targets, hit tests and scaling.
#include <uitools/imap.hxx>

#include <cmath>

IMapObject::IMapObject(const rtl::OUString& url, const rtl::OUString& name, bool active)
    : maURL(url), maName(name), mbActive(active)
{
}

// An empty script removes the entry for the event, so the map holds no empty macros.
void IMapObject::SetMacro(sal_uInt16 event, const rtl::OUString& script)
{
    if (script.isEmpty())
        maMacros.erase(event);
    else
        maMacros[event] = script;
}

IMapRectangleObject::IMapRectangleObject(const Rectangle& rect, const rtl::OUString& url,
                                         const rtl::OUString& name, bool active)
    : IMapObject(url, name, active), maRect(rect)
{
}

std::unique_ptr<IMapObject> IMapRectangleObject::Clone() const
{
    return std::make_unique<IMapRectangleObject>(*this);
}

bool IMapRectangleObject::IsHit(const Point& point) const
{
    return maRect.IsInside(point);
}

IMapCircleObject::IMapCircleObject(const Point& center, sal_uInt32 radius, const rtl::OUString& url,
                                   const rtl::OUString& name, bool active)
    : IMapObject(url, name, active), maCenter(center), mnRadius(radius)
{
}

std::unique_ptr<IMapObject> IMapCircleObject::Clone() const
{
    return std::make_unique<IMapCircleObject>(*this);
}

bool IMapCircleObject::IsHit(const Point& point) const
{
    // Doubles keep the squares from overflowing integers. The rim counts as a hit: with radius 5
    // around (0,0), the point (3,4) gives 9 + 16 <= 25.
    const double dx = double(point.X()) - double(maCenter.X());
    const double dy = double(point.Y()) - double(maCenter.Y());
    return dx * dx + dy * dy <= double(mnRadius) * double(mnRadius);
}

IMapPolygonObject::IMapPolygonObject(const Polygon& poly, const rtl::OUString& url,
                                     const rtl::OUString& name, bool active)
    : IMapObject(url, name, active), maPoly(poly)
{
}

std::unique_ptr<IMapObject> IMapPolygonObject::Clone() const
{
    return std::make_unique<IMapPolygonObject>(*this);
}

// Even-odd test: a ray runs from the point to the right, and each edge it crosses flips the
// result. For the square (0,0), (10,0), (10,10), (0,10) and the point (5,5), only the right edge
// is crossed, so the point is inside. An odd count means inside, whatever the direction of the
// vertices.
bool IMapPolygonObject::IsHit(const Point& point) const
{
    const sal_uInt16 n = maPoly.GetSize();
    if (n < 3)
        return false;
    bool inside = false;
    const double px = point.X(), py = point.Y();
    for (sal_uInt16 i = 0, j = n - 1; i < n; j = i++)
    {
        const double xi = maPoly[i].X(), yi = maPoly[i].Y();
        const double xj = maPoly[j].X(), yj = maPoly[j].Y();
        // Comparing with > on both ends counts a vertex shared by two edges once when the outline
        // passes through it. It also rules out horizontal edges, so yj - yi is never zero in the
        // division.
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi)
            inside = !inside;
    }
    return inside;
}

ImageMap::ImageMap(const ImageMap& other) : maName(other.maName)
{
    // Clones each object, so the two maps share none, and keeps their order, on which the hit test
    // depends.
    for (const auto& object : other.maList)
        maList.push_back(object->Clone());
}

ImageMap& ImageMap::operator=(const ImageMap& other)
{
    if (this != &other)
    {
        // Copying first means that an exception while cloning leaves this map unchanged. The next
        // line needs the class's move assignment; with this operator alone it would call itself
        // without end.
        ImageMap copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// Converts a point from display to original coordinates and returns the first object hit, so
// earlier objects win where areas overlap. With a total size of 200 x 100 shown at 100 x 50, the
// point (30,20) is tested as (60,40). Inactive objects are returned too.
IMapObject* ImageMap::GetHitIMapObject(const Size& totalSize, const Size& displaySize,
                                       const Point& point) const
{
    Point relPoint(point);
    // Scale only by real, non-empty sizes, so that no division by zero can occur.
    if (totalSize.Width() > 0 && totalSize.Height() > 0 && displaySize.Width() > 0 &&
        displaySize.Height() > 0 && totalSize != displaySize)
    {
        relPoint = Point(
            long(std::llround(double(point.X()) * totalSize.Width() / displaySize.Width())),
            long(std::llround(double(point.Y()) * totalSize.Height() / displaySize.Height())));
    }
    for (const auto& object : maList)
        if (object->IsHit(relPoint))
            return object.get();
    return nullptr;
}
