// The effects of binary presentations: the animation trees of the newer extension rebuilt as
// animation nodes under the page's timing root, the older per-object effects turned into
// effects of the main sequence, and the names of the presets both kinds refer to by number.
#pragma once

#include <filter/ppt/pptrecords.hxx>

#include <com/tav/quor/animations/XAnimationNode.hxx>
#include <orv/Any.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

#include <functional>
#include <vector>

class QdPage;
class QdrObject;

namespace qd::ppt
{
/** The preset's name; one not in the table is named after its class and number. */
rtl::OUString PresetName(sal_Int32 nClass, sal_Int32 nId);
/** The sub type's name for the preset; numbers where the preset counts rather than names. */
rtl::OUString PresetSubTypeName(sal_Int32 nId, sal_Int32 nSubType, sal_Int32 nClass);

/** Replaces "ppt_x", "ppt_y", "ppt_w", "ppt_h" (with a "#" just before them) by the names the
    component model's formulas use; true when it replaced any. */
bool ConvertMeasureNames(rtl::OUString& rText);

/** How the file's value of an animated attribute becomes the component model's: one kind per
    attribute the file names (several attributes may share one). */
enum class ValueConversion
{
    PositionX,
    PositionY,
    Width,
    Height,
    DimColor,
    Rotate,
    SkewX,
    FillColor,
    FillStyle,
    LineColor,
    LineStyle,
    CharColor,
    CharRotation,
    CharWeight,
    CharUnderline,
    CharFontName,
    CharHeight,
    CharPosture,
    Visibility,
    Opacity,
    None
};

/** The file's value of an attribute as the component model's value; false (the value
    unchanged) when it is not converted. */
bool ConvertAnimationValue(ValueConversion eConversion, com::tav::quor::orv::Any& rValue);

/** A transition filter string as the component model's transition. */
struct TransitionFilter
{
    const char16_t* pFilter;
    sal_Int16 nType, nSubtype;
    bool bDirection; // forward
};
const TransitionFilter* FindTransitionFilter(const rtl::OUString& rFilter);

/** One effect of the older kind, with the preset it chooses by build type, fly method and fly
    direction. */
class Ppt97Animation
{
public:
    explicit Ppt97Animation(const AnimationInfo& rInfo);

    const rtl::OUString& GetPresetId();
    const rtl::OUString& GetPresetSubType();
    /** False when the preset keeps its own duration. */
    bool GetSpecialDuration(double& rDuration);

    void SetAnimateAssociatedShape(bool bAnimate);
    /** The dim colour as red × 65536 + green × 256 + blue. */
    void SetDimColor(sal_Int32 nColor) { mnDimColor = nColor; }
    void SetSoundFileUrl(const rtl::OUString& rUrl) { maSoundUrl = rUrl; }

    bool HasEffect() const { return maInfo.nBuildType != 0; }
    bool HasParagraphEffect() const { return maInfo.nBuildType > 1; }
    sal_Int32 GetParagraphLevel() const;
    bool HasSoundEffect() const;
    bool HasStopPreviousSound() const { return (maInfo.nFlags & AI_STOP_SOUND) != 0; }
    bool HasReverseOrder() const { return (maInfo.nFlags & AI_REVERSE) != 0; }
    bool HasAnimateAssociatedShape() const
    {
        return (maInfo.nFlags & AI_ANIMATE_ASSOCIATED_SHAPE) != 0;
    }
    bool HasAfterEffect() const { return maInfo.nAfterEffect != 0; }
    double GetDelayTimeInSeconds() const;
    /** 3 after the previous effect, else 1 on click. */
    sal_Int16 GetEffectNodeType() const;
    /** 0 by paragraph, 1 by word, 2 by letter. */
    sal_Int16 GetTextAnimationType() const;
    /** False for text that goes by paragraph. */
    bool GetSpecialTextIterationDelay(double& rDelay) const;
    sal_uInt16 GetOrder() const { return maInfo.nOrder; }

    /** The effect on the object, appended to the page's main sequence; false when it makes
        none (no effect, no preset, no shape). */
    bool CreateEffect(QdPage& rPage, QdrObject& rObj);

private:
    void UpdateCacheData();

    AnimationInfo maInfo;
    sal_Int32 mnDimColor = 0;
    rtl::OUString maSoundUrl;
    bool mbDirty = true;
    rtl::OUString maPresetId;
    rtl::OUString maSubType;
    bool mbHasSpecialDuration = false;
    double mfSpecialDuration = 0.001;
};

/** Rebuilds animation trees of the newer extension under a page's timing root. */
class TimeNodeImporter
{
public:
    /** The object of a shape id on the page; null when the page has none. */
    using ShapeLookup = std::function<QdrObject*(sal_uInt32 nShapeId)>;
    /** The red, green, blue of a palette index; nothing when there is no such colour. */
    using PaletteLookup = std::function<std::optional<sal_uInt32>(sal_uInt32 nIndex)>;

    /** The URL of a sound id; empty when there is no such sound. */
    using SoundLookup = std::function<rtl::OUString(sal_uInt32 nSoundId)>;

    TimeNodeImporter(ShapeLookup aShapes, PaletteLookup aPalette, SoundLookup aSounds = {});
    ~TimeNodeImporter();

    /** The tree of one extended time node container into the page's timing root; false when
        the page has no root to fill. */
    bool Import(QdPage& rPage, const RecordNode& rTree);

private:
    struct Impl;
    std::unique_ptr<Impl> mpImpl;
};

} // namespace qd::ppt
