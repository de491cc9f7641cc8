// The older presentation interface's animation of a shape (one effect number, a speed, a text
// effect, dimming after the effect, a sound, an order) and a page's single fade effect number,
// read from and written into the page's main sequence and transition.
#pragma once

#include <com/tav/quor/drawing/XShape.hxx>
#include <orv/Any.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <optional>

class QdAnimationInfo;
class QdPage;

namespace qd
{
class LegacyEffectBridge
{
public:
    using ShapeRef = com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>;

    /** The preset id and subtype of the first row of the effect number; false when no row
        has it. */
    static bool LegacyEffectToPreset(sal_Int32 nEffect, rtl::OUString& rPresetId,
                                     rtl::OUString& rSubtype);
    /** The number of the first row of the preset whose subtype is none, equal to the one
        given, or not asked for (no subtype given); an empty id is effect 0. False, with 0, when
        no row matches. */
    static bool PresetToLegacyEffect(const rtl::OUString& rPresetId,
                                     const std::optional<rtl::OUString>& rSubtype,
                                     sal_Int32& rEffect);
    /** Speed 0 slow (2 s), 2 fast (0.5 s), anything else medium (1 s), and back. */
    static double SpeedToDuration(sal_Int32 nSpeed);
    static sal_Int32 DurationToSpeed(double fDuration);

    static sal_Int32 ReadEffect(const ShapeRef& xShape);
    static void WriteEffect(const ShapeRef& xShape, sal_Int32 nEffect);
    static sal_Int32 ReadTextEffect(const ShapeRef& xShape);
    static void WriteTextEffect(const ShapeRef& xShape, sal_Int32 nEffect);
    static sal_Int32 ReadSpeed(const ShapeRef& xShape);
    static void WriteSpeed(const ShapeRef& xShape, sal_Int32 nSpeed);
    static sal_Int32 ReadDimColor(const ShapeRef& xShape);
    static void WriteDimColor(const ShapeRef& xShape, sal_Int32 nColor);
    static bool ReadDimHide(const ShapeRef& xShape);
    static void WriteDimHide(const ShapeRef& xShape, bool bHide);
    static bool ReadDimPrevious(const ShapeRef& xShape);
    static void WriteDimPrevious(const ShapeRef& xShape, bool bDim);
    /** The index of the first run of consecutive effects on the shape among the runs of the
        main sequence; -1 when the shape has no effect. */
    static sal_Int32 ReadPresentationOrder(const ShapeRef& xShape);
    /** Moves the shape's first run of effects before the run at the position (to the end when
        the position is past the runs). */
    static void WritePresentationOrder(const ShapeRef& xShape, sal_Int32 nPosition);
    /** Every effect of the shape plays the sound of the animation information, when its sound
        is on, or none. */
    static void WriteSound(const ShapeRef& xShape, const QdAnimationInfo* pInfo);
    static rtl::OUString ReadSoundFile(const ShapeRef& xShape);
    static bool ReadSoundOn(const ShapeRef& xShape);

    /** The page's transition from the fade effect number, and the number of its transition. */
    static void WriteFadeEffect(QdPage* pPage, sal_Int32 nFadeEffect);
    static sal_Int32 ReadFadeEffect(const QdPage* pPage);
};
} // namespace qd
