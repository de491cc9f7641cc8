// Map modes: the logical units, origin and scale of an output device.
#ifndef GUIKIT_MAPMOD_HXX
#define GUIKIT_MAPMOD_HXX

#include <basetools/gen.hxx>
#include <basetools/fract.hxx>

// Logical units of an output device. The numbers are stored in documents and compared by callers.
enum MapUnit
{
    MAP_100TH_MM = 0,
    MAP_10TH_MM = 1,
    MAP_MM = 2,
    MAP_CM = 3,
    MAP_1000TH_INCH = 4,
    MAP_100TH_INCH = 5,
    MAP_10TH_INCH = 6,
    MAP_INCH = 7,
    MAP_POINT = 8,
    MAP_TWIP = 9,
    MAP_PIXEL = 10,
    MAP_SYSFONT = 11,
    MAP_APPFONT = 12,
    MAP_RELATIVE = 13,
    MAP_REALAPPFONT = 14
};

// A unit with an origin and two scale fractions: a logical coordinate c maps to
// (c + origin) * scale in the unit.
class MapMode
{
public:
    MapMode();
    MapMode(MapUnit eUnit);
    MapMode(MapUnit eUnit, const Point& rOrigin, const Fraction& rScaleX, const Fraction& rScaleY);

    void SetMapUnit(MapUnit eUnit) { meUnit = eUnit; }
    MapUnit GetMapUnit() const { return meUnit; }
    void SetOrigin(const Point& rOrigin) { maOrigin = rOrigin; }
    const Point& GetOrigin() const { return maOrigin; }
    void SetScaleX(const Fraction& rScale) { maScaleX = rScale; }
    const Fraction& GetScaleX() const { return maScaleX; }
    void SetScaleY(const Fraction& rScale) { maScaleY = rScale; }
    const Fraction& GetScaleY() const { return maScaleY; }

    // Origin (0,0) and both scales 1.
    bool IsSimple() const;
    // The pixel map mode with origin (0,0) and scale 1.
    bool IsDefault() const;

    bool operator==(const MapMode& rOther) const;
    bool operator!=(const MapMode& rOther) const { return !(*this == rOther); }

private:
    MapUnit meUnit;
    Point maOrigin;
    Fraction maScaleX;
    Fraction maScaleY;
};

#endif
