// The extrusion and fontwork tool bars of the drawing layer: commands and states over the
// marked custom shapes. A custom shape keeps its extrusion and fontwork settings in its
// geometry under their file names ("draw:extrusion", "draw:text-path" ...), so what a command
// sets is saved and read back as it is; the letters' alignment, spacing and kerning are text
// attributes of the shape.

#pragma once

#include <basetools/color.hxx>
#include <itemstore/poolitem.hxx>
#include <sal/types.h>

class QdrObjCustomShape;
class QdrView;
class QfxBindings;
class QfxItemSet;
class QfxRequest;

namespace qvx
{
/** The extrusion of a custom shape as its geometry gives it, the file format's defaults for
    what it leaves out. Lengths in 1/100 mm, angles in degrees. */
struct ExtrusionProperties
{
    bool bOn = false;
    double fDepth = 1270.0;
    double fRotateX = 0.0;      // tilt about the horizontal axis
    double fRotateY = 0.0;      // tilt about the vertical axis
    double fSkewAmount = 50.0;  // percent of the depth the parallel projection shows
    double fSkewAngle = -135.0; // counter-clockwise from the right, where the depth goes
    bool bParallel = true;
    double fViewX = 3500.0, fViewY = -3500.0, fViewZ = 25000.0; // perspective eye point
    double fLightX = 5.0, fLightY = 0.0, fLightZ = 1.0;
    double fLightLevel = 66.0; // percent
    bool bWireframe = false;
    bool bMetal = false;
    double fSpecularity = 0.0; // percent
    bool bOwnColor = false;    // the sides in the second fill colour, else the fill colour
};

ExtrusionProperties GetExtrusion(const QdrObjCustomShape& rShape);
/** The colour of an extruded shape's sides: its second fill colour when the geometry asks for
    its own colour, else its fill colour. */
Color GetExtrusionColor(const QdrObjCustomShape& rShape);

/** The values the bar's direction, lighting, intensity, surface and projection commands take. */
enum class ExtrusionProjection : sal_Int32
{
    Perspective = 0,
    Parallel = 1
};
enum class ExtrusionIntensity : sal_Int32
{
    Bright = 0,
    Normal = 1,
    Dim = 2
};
enum class ExtrusionSurface : sal_Int32
{
    Wireframe = 0,
    Matte = 1,
    Plastic = 2,
    Metal = 3
};
/** Directions and light directions are the cells of a three by three grid, row by row from
    the top left; the middle one (4) looks straight on. */
inline constexpr sal_Int32 EXTRUSION_DIRECTION_COUNT = 9;

/** Whether a custom shape is marked (with bOnlyExtruded, an extruded one). */
bool checkForSelectedCustomShapes(const QdrView* pView, bool bOnlyExtruded);
/** Whether a fontwork custom shape is marked. */
bool checkForSelectedFontWork(const QdrView* pView, sal_uInt32& rCheckStatus);

class ExtrusionBar
{
public:
    /** Runs one of the extrusion commands (10960 to 10976) on the marked custom shapes, one
        undo step; invalidates the bar's commands. */
    static void execute(QdrView* pView, QfxRequest& rReq, QfxBindings& rBindings);
    /** The bar's commands' states: disabled without a custom shape marked, and all but the
        on/off switch without an extruded one. */
    static void getState(const QdrView* pView, QfxItemSet& rSet);

private:
    static void executeColor(QdrView* pView, QfxRequest& rReq, QfxBindings& rBindings);
};

class FontworkBar
{
public:
    /** Runs one of the fontwork commands (10977, 10979 to 10986, 11054, 13026, 13027) on the
        marked fontwork shapes, one undo step; invalidates the bar's commands. */
    static void execute(QdrView* pView, QfxRequest& rReq, QfxBindings& rBindings);
    static void getState(const QdrView* pView, QfxItemSet& rSet);
};
} // namespace qvx

/** A floating-point value: the extrusion depth in 1/100 mm. */
class QvxDoubleItem : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QvxDoubleItem(sal_uInt16 nWhich = 0, double fValue = 0.0)
        : QfxPoolItem(nWhich), mfValue(fValue)
    {
    }
    double GetValue() const { return mfValue; }
    bool operator==(const QfxPoolItem& r) const override;
    bool QueryValue(com::tav::quor::orv::Any& rValue, sal_uInt8 nMemberId = 0) const override;
    bool PutValue(const com::tav::quor::orv::Any& rValue, sal_uInt8 nMemberId = 0) override;
    QfxPoolItem* Clone(QfxItemPool* pPool = nullptr) const override;

private:
    double mfValue;
};
