// Gradients: colour transitions filling an area.
#ifndef GUIKIT_GRADIENT_HXX
#define GUIKIT_GRADIENT_HXX

#include <basetools/color.hxx>
#include <sal/types.h>

// Describes a colour transition as plain values: a style, two colours and the numbers that shape
// the run between them. The setters store their argument unchanged, with no clamping to the
// percent or angle ranges, so whoever reads the values must be ready for larger ones. No setter
// touches another field, so their order is free.
enum GradientStyle
{
    GRADIENT_LINEAR = 0,
    GRADIENT_AXIAL = 1,
    GRADIENT_RADIAL = 2,
    GRADIENT_ELLIPTICAL = 3,
    GRADIENT_SQUARE = 4,
    GRADIENT_RECT = 5
};

// A colour transition filling an area; angle in tenths of a degree, border and offsets in percent,
// intensities in percent of the colours, step count 0 = as fine as the device allows.
class Gradient
{
public:
    Gradient();
    Gradient(GradientStyle eStyle, const Color& rStart, const Color& rEnd);

    void SetStyle(GradientStyle e) { meStyle = e; }
    GradientStyle GetStyle() const { return meStyle; }
    void SetStartColor(const Color& r) { maStartColor = r; }
    const Color& GetStartColor() const { return maStartColor; }
    void SetEndColor(const Color& r) { maEndColor = r; }
    const Color& GetEndColor() const { return maEndColor; }
    void SetAngle(sal_uInt16 n) { mnAngle = n; }
    sal_uInt16 GetAngle() const { return mnAngle; }
    void SetBorder(sal_uInt16 n) { mnBorder = n; }
    sal_uInt16 GetBorder() const { return mnBorder; }
    void SetOfsX(sal_uInt16 n) { mnOfsX = n; }
    sal_uInt16 GetOfsX() const { return mnOfsX; }
    void SetOfsY(sal_uInt16 n) { mnOfsY = n; }
    sal_uInt16 GetOfsY() const { return mnOfsY; }
    void SetStartIntensity(sal_uInt16 n) { mnStartIntensity = n; }
    sal_uInt16 GetStartIntensity() const { return mnStartIntensity; }
    void SetEndIntensity(sal_uInt16 n) { mnEndIntensity = n; }
    sal_uInt16 GetEndIntensity() const { return mnEndIntensity; }
    void SetSteps(sal_uInt16 n) { mnStepCount = n; }
    sal_uInt16 GetSteps() const { return mnStepCount; }

    bool operator==(const Gradient& r) const;
    bool operator!=(const Gradient& r) const { return !(*this == r); }

private:
    GradientStyle meStyle;
    Color maStartColor;
    Color maEndColor;
    // Unsigned, so a turn the other way is given as the rest of the circle: 45 degrees back is
    // 3600 - 450 = 3150.
    sal_uInt16 mnAngle = 0;
    sal_uInt16 mnBorder = 0;
    // The defaults put the centre halfway across and halfway down.
    sal_uInt16 mnOfsX = 50;
    sal_uInt16 mnOfsY = 50;
    // At 100 percent a colour is used as given.
    sal_uInt16 mnStartIntensity = 100;
    sal_uInt16 mnEndIntensity = 100;
    sal_uInt16 mnStepCount = 0;
};

#endif
