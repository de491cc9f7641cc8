// Map modes: made and tested for the simple and default ones.
#include <guikit/mapmod.hxx>

MapMode::MapMode() : meUnit(MAP_PIXEL), maOrigin(0, 0), maScaleX(1, 1), maScaleY(1, 1) {}

MapMode::MapMode(MapUnit eUnit) : meUnit(eUnit), maOrigin(0, 0), maScaleX(1, 1), maScaleY(1, 1) {}

MapMode::MapMode(MapUnit eUnit, const Point& rOrigin, const Fraction& rScaleX,
                 const Fraction& rScaleY)
    : meUnit(eUnit), maOrigin(rOrigin), maScaleX(rScaleX), maScaleY(rScaleY)
{
}

// The unit is left out of the test, so a mode in any unit is simple while its origin is (0, 0) and
// both scales are 1/1.
bool MapMode::IsSimple() const
{
    const Fraction aOne(1, 1);
    return maOrigin == Point(0, 0) && maScaleX == aOne && maScaleY == aOne;
}

// MapMode() passes. A mode with another unit and nothing else set is simple but not default.
bool MapMode::IsDefault() const
{
    return meUnit == MAP_PIXEL && IsSimple();
}

bool MapMode::operator==(const MapMode& r) const
{
    return meUnit == r.meUnit && maOrigin == r.maOrigin && maScaleX == r.maScaleX &&
           maScaleY == r.maScaleY;
}
