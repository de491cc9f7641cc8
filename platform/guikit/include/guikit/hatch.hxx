// Hatches: parallel lines filling an area.
#ifndef GUIKIT_HATCH_HXX
#define GUIKIT_HATCH_HXX

#include <basetools/color.hxx>
#include <sal/types.h>

// Describes a line pattern as four plain values that are stored unchecked and compared one by one.
// The setters are independent, so they may be called in any order. Drawing is left to the code
// that reads the values.
enum HatchStyle
{
    HATCH_SINGLE = 0,
    HATCH_DOUBLE = 1,
    HATCH_TRIPLE = 2
};

// Parallel lines filling an area: distance in logical units, angle in tenths of a degree.
class Hatch
{
public:
    // The default is a valid starting point: single black lines one unit apart, unturned.
    Hatch() : meStyle(HATCH_SINGLE), maColor(COL_BLACK), mnDistance(1), mnAngle(0) {}
    Hatch(HatchStyle eStyle, const Color& rColor, long nDistance, sal_uInt16 nAngle)
        : meStyle(eStyle), maColor(rColor), mnDistance(nDistance), mnAngle(nAngle)
    {
    }

    HatchStyle GetStyle() const { return meStyle; }
    void SetStyle(HatchStyle e) { meStyle = e; }
    const Color& GetColor() const { return maColor; }
    void SetColor(const Color& r) { maColor = r; }
    long GetDistance() const { return mnDistance; }
    void SetDistance(long n) { mnDistance = n; }
    sal_uInt16 GetAngle() const { return mnAngle; }
    void SetAngle(sal_uInt16 n) { mnAngle = n; }

    bool operator==(const Hatch& r) const
    {
        // Angles are compared as stored numbers, so 0 and 3600 make two hatches unequal though
        // they name the same direction.
        return meStyle == r.meStyle && maColor == r.maColor && mnDistance == r.mnDistance &&
               mnAngle == r.mnAngle;
    }
    bool operator!=(const Hatch& r) const { return !(*this == r); }

private:
    HatchStyle meStyle;
    Color maColor;
    long mnDistance;
    sal_uInt16 mnAngle;
};

#endif
