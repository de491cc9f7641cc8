// The older per-shape animation properties over the main sequence's effects, and the older
// fade effect numbers over the transition presets.
#include <animations/legacyeffectbridge.hxx>

#include <animations/customanimationeffect.hxx>
#include <animations/customanimationpreset.hxx>
#include <animations/transitionpreset.hxx>
#include <docmodel/anminfo.hxx>
#include <docmodel/qdpage.hxx>

#include <com/tav/quor/animations/EffectNodeType.hxx>
#include <com/tav/quor/animations/XAudio.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdtypes.hxx>
#include <shapekit/unoshape.hxx>

#include <algorithm>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace animations = com::tav::quor::animations;
using rtl::OUString;

namespace qd
{
namespace
{
// Serves the older per-shape properties (effect, text effect, speed, dimming, order and sound)
// straight from the effects in a page's main sequence, without a copy of its own. A per-shape call
// goes from the shape to its object, page and sequence, then picks out the effects that target the
// shape; where a step finds nothing, a reader returns a default and a writer changes nothing.
// Effect numbers are turned into a preset id and subtype, and back, through one table. Effects
// lasting exactly 0.1 count as lead-ins, which ReadEffect and the speed methods pass over. Several
// writers alter effects in place and then ask the sequence once for a rebuild.
struct LegacyEffectRow
{
    sal_Int32 nEffect;
    const char16_t* pPresetId;
    const char16_t* pSubtype; // nullptr: the row has none
};

// Lookups take the first matching row in both directions: the first 89 rows give each number
// its preset; the later ones only report newer presets as the nearest older number.
constexpr LegacyEffectRow LEGACY_EFFECTS[] = {
    {48, u"lmx-entrance-appear", nullptr},
    {5, u"lmx-entrance-box", u"in"},
    {6, u"lmx-entrance-box", u"out"},
    {74, u"lmx-entrance-checkerboard", u"downward"},
    {75, u"lmx-entrance-checkerboard", u"across"},
    {15, u"lmx-entrance-diagonal-squares", u"right-to-bottom"},
    {16, u"lmx-entrance-diagonal-squares", u"left-to-bottom"},
    {17, u"lmx-entrance-diagonal-squares", u"right-to-top"},
    {18, u"lmx-entrance-diagonal-squares", u"left-to-top"},
    {32, u"lmx-entrance-dissolve-in", nullptr},
    {7, u"lmx-entrance-fly-in", u"from-left"},
    {8, u"lmx-entrance-fly-in", u"from-top"},
    {9, u"lmx-entrance-fly-in", u"from-right"},
    {10, u"lmx-entrance-fly-in", u"from-bottom"},
    {50, u"lmx-entrance-fly-in", u"from-top-left"},
    {51, u"lmx-entrance-fly-in", u"from-top-right"},
    {52, u"lmx-entrance-fly-in", u"from-bottom-right"},
    {53, u"lmx-entrance-fly-in", u"from-bottom-left"},
    {10, u"lmx-entrance-fly-in-slow", u"from-bottom"},
    {7, u"lmx-entrance-fly-in-slow", u"from-left"},
    {9, u"lmx-entrance-fly-in-slow", u"from-right"},
    {8, u"lmx-entrance-fly-in-slow", u"from-top"},
    {58, u"lmx-entrance-peek-in", u"from-left"},
    {60, u"lmx-entrance-peek-in", u"from-top"},
    {62, u"lmx-entrance-peek-in", u"from-right"},
    {64, u"lmx-entrance-peek-in", u"from-bottom"},
    {38, u"lmx-entrance-random-bars", u"horizontal"},
    {39, u"lmx-entrance-random-bars", u"vertical"},
    {37, u"lmx-entrance-random", nullptr},
    {19, u"lmx-entrance-split", u"horizontal-in"},
    {20, u"lmx-entrance-split", u"vertical-in"},
    {21, u"lmx-entrance-split", u"horizontal-out"},
    {22, u"lmx-entrance-split", u"vertical-out"},
    {11, u"lmx-entrance-venetian-blinds", u"horizontal"},
    {12, u"lmx-entrance-venetian-blinds", u"vertical"},
    {1, u"lmx-entrance-wipe", u"from-left"},
    {2, u"lmx-entrance-wipe", u"from-bottom"},
    {3, u"lmx-entrance-wipe", u"from-right"},
    {4, u"lmx-entrance-wipe", u"from-top"},
    {76, u"lmx-entrance-swivel", u"vertical"},
    {77, u"lmx-entrance-swivel", u"horizontal"},
    {80, u"lmx-entrance-stretchy", u"from-left"},
    {81, u"lmx-entrance-stretchy", u"from-top-left"},
    {82, u"lmx-entrance-stretchy", u"from-top"},
    {83, u"lmx-entrance-stretchy", u"from-top-right"},
    {84, u"lmx-entrance-stretchy", u"from-right"},
    {85, u"lmx-entrance-stretchy", u"from-bottom-right"},
    {86, u"lmx-entrance-stretchy", u"from-bottom"},
    {87, u"lmx-entrance-stretchy", u"from-bottom-left"},
    {78, u"lmx-entrance-expand", nullptr},
    {13, u"lmx-entrance-wheel", u"1"},
    {14, u"lmx-entrance-clock-wipe", u"counter-clockwise"},
    {28, u"lmx-entrance-spiral-wipe", u"from-top-left-clockwise"},
    {29, u"lmx-entrance-spiral-wipe", u"from-top-right-counter-clockwise"},
    {30, u"lmx-entrance-spiral-wipe", u"from-center-clockwise"},
    {31, u"lmx-entrance-spiral-wipe", u"from-center-counter-clockwise"},
    {33, u"lmx-entrance-snake-wipe", u"from-top-left-vertical"},
    {34, u"lmx-entrance-snake-wipe", u"from-top-left-horizontal"},
    {35, u"lmx-entrance-snake-wipe", u"from-bottom-right-vertical"},
    {36, u"lmx-entrance-snake-wipe", u"from-bottom-right-horizontal"},
    {49, u"lmx-exit-disappear", nullptr},
    {24, u"lmx-exit-fly-out", u"from-right"},
    {25, u"lmx-exit-fly-out", u"from-bottom"},
    {26, u"lmx-exit-fly-out", u"from-left"},
    {27, u"lmx-exit-fly-out", u"from-top"},
    {54, u"lmx-exit-fly-out", u"from-top-right"},
    {55, u"lmx-exit-fly-out", u"from-top-left"},
    {56, u"lmx-exit-fly-out", u"from-bottom-left"},
    {57, u"lmx-exit-fly-out", u"from-bottom-right"},
    {66, u"lmx-exit-peek-out", u"from-right"},
    {67, u"lmx-exit-peek-out", u"from-right"},
    {68, u"lmx-exit-peek-out", u"from-bottom"},
    {69, u"lmx-exit-peek-out", u"from-bottom"},
    {70, u"lmx-exit-peek-out", u"from-left"},
    {71, u"lmx-exit-peek-out", u"from-left"},
    {72, u"lmx-exit-peek-out", u"from-top"},
    {73, u"lmx-exit-peek-out", u"from-top"},
    {59, u"lmx-entrance-peek-in", u"from-left"},
    {61, u"lmx-entrance-peek-in", u"from-top"},
    {63, u"lmx-entrance-peek-in", u"from-right"},
    {65, u"lmx-entrance-peek-in", u"from-bottom"},
    {40, u"lmx-entrance-fly-in", u"from-left"},
    {41, u"lmx-entrance-fly-in", u"from-top"},
    {42, u"lmx-entrance-fly-in", u"from-right"},
    {43, u"lmx-entrance-fly-in", u"from-bottom"},
    {44, u"lmx-entrance-fly-in", u"from-top-left"},
    {45, u"lmx-entrance-fly-in", u"from-top-right"},
    {46, u"lmx-entrance-fly-in", u"from-bottom-left"},
    {47, u"lmx-entrance-fly-in", u"from-bottom-right"},
    {5, u"lmx-entrance-circle", u"in"},
    {6, u"lmx-entrance-circle", u"out"},
    {5, u"lmx-entrance-diamond", u"in"},
    {6, u"lmx-entrance-diamond", u"out"},
    {5, u"lmx-entrance-plus", u"in"},
    {6, u"lmx-entrance-plus", u"out"},
    {13, u"lmx-entrance-wedge", nullptr},
    {13, u"lmx-entrance-wheel", u"2"},
    {13, u"lmx-entrance-wheel", u"3"},
    {13, u"lmx-entrance-wheel", u"4"},
    {13, u"lmx-entrance-wheel", u"8"},
    {9, u"lmx-entrance-boomerang", nullptr},
    {51, u"lmx-entrance-bounce", nullptr},
    {10, u"lmx-entrance-curve-up", nullptr},
    {8, u"lmx-entrance-float", nullptr},
    {7, u"lmx-entrance-glide", nullptr},
    {10, u"lmx-entrance-magnify", nullptr},
    {76, u"lmx-entrance-pinwheel", nullptr},
    {7, u"lmx-entrance-breaks", nullptr},
    {7, u"lmx-entrance-sling", nullptr},
    {7, u"lmx-entrance-spiral-in", nullptr},
    {7, u"lmx-entrance-thread", nullptr},
    {10, u"lmx-entrance-ascend", nullptr},
    {10, u"lmx-entrance-center-revolve", nullptr},
    {48, u"lmx-entrance-compress", nullptr},
    {60, u"lmx-entrance-descend", nullptr},
    {58, u"lmx-entrance-ease-in", nullptr},
    {10, u"lmx-entrance-rise-up", nullptr},
    {76, u"lmx-entrance-spin-in", nullptr},
    {80, u"lmx-entrance-stretchy", u"across"},
    {82, u"lmx-entrance-stretchy", u"downward"},
    {6, u"lmx-entrance-zoom", u"in"},
    {6, u"lmx-entrance-zoom", u"in-slightly"},
    {6, u"lmx-entrance-zoom", u"in-from-screen-center"},
    {5, u"lmx-entrance-zoom", u"out"},
    {5, u"lmx-entrance-zoom", u"out-slightly"},
    {5, u"lmx-entrance-zoom", u"out-from-screen-center"},
    {32, u"lmx-entrance-fade-in", nullptr},
    {32, u"lmx-entrance-fade-in-and-zoom", nullptr},
    {32, u"lmx-entrance-fade-in-and-swivel", nullptr},
};

// An effect this short makes the shape's background appear before its text is animated.
constexpr double LEAD_IN_DURATION = 0.1;
// The dim colour when dimming at the next effect.
constexpr sal_Int32 DIM_LIGHT_GREY = 0xC0C0C0;
// Compared with an effect's target sub-item. ReadEffect and removeEffects treat whatever is not
// SUBITEM_TEXT as the shape's own effect, so whole and background form one property there, while
// the writers look for them one after the other.
constexpr sal_Int16 SUBITEM_WHOLE = 0;
constexpr sal_Int16 SUBITEM_BACKGROUND = 1;
constexpr sal_Int16 SUBITEM_TEXT = 2;
constexpr sal_Int32 TEXT_GROUPING_ALL_LEVELS = 10;

// The test is an exact comparison of doubles. It works for lead-ins made by WriteTextEffect
// because they are given this same constant, and an effect set to 0.1 in some other way counts as
// one too.
bool isLeadIn(const CustomAnimationEffectPtr& p)
{
    return p->getDuration() == LEAD_IN_DURATION;
}

// Null when the reference has no QvxShape behind it, or when that shape has no object; the callers
// rely on this instead of checking the reference first.
QdrObject* objectOf(const LegacyEffectBridge::ShapeRef& xShape)
{
    QvxShape* pShape = QvxShape::getImplementation(xShape);
    return pShape ? pShape->GetQdrObject() : nullptr;
}

// The cast also gives null for an object that is on no page, or on a page that is not a QdPage.
QdPage* pageOf(const QdrObject* pObj)
{
    return pObj ? dynamic_cast<QdPage*>(pObj->GetPage()) : nullptr;
}

// The main sequence of the page that holds the shape's object; null without one.
std::shared_ptr<MainSequence> sequenceOf(const LegacyEffectBridge::ShapeRef& xShape)
{
    QdPage* pPage = pageOf(objectOf(xShape));
    return pPage ? pPage->getMainSequence() : nullptr;
}

// The writers of effects, speed and dimming leave an object inside a group alone.
std::shared_ptr<MainSequence> writableSequenceOf(const LegacyEffectBridge::ShapeRef& xShape)
{
    const QdrObject* pObj = objectOf(xShape);
    if (!pObj || pObj->GetUpGroup())
        return nullptr;
    return sequenceOf(xShape);
}

// Returns a copy in sequence order, so callers can remove or insert effects in the sequence while
// they walk the result. A null shape gets an empty list; without the is() test it would match
// effects whose own target is null.
std::vector<CustomAnimationEffectPtr> effectsOf(const MainSequence& rSequence,
                                                const LegacyEffectBridge::ShapeRef& xShape)
{
    std::vector<CustomAnimationEffectPtr> aEffects;
    for (const CustomAnimationEffectPtr& p : rSequence.getSequence())
        if (xShape.is() && p->getTargetShape() == xShape)
            aEffects.push_back(p);
    return aEffects;
}

// Gives a null pointer when nothing matches, so each caller has to test the result before using
// it.
template <class Pred>
CustomAnimationEffectPtr firstEffect(const std::vector<CustomAnimationEffectPtr>& rEffects,
                                     Pred aPred)
{
    const auto it = std::find_if(rEffects.begin(), rEffects.end(), aPred);
    return it == rEffects.end() ? CustomAnimationEffectPtr() : *it;
}

CustomAnimationEffectPtr firstWithSubItem(const std::vector<CustomAnimationEffectPtr>& rEffects,
                                          sal_Int16 nSubItem)
{
    return firstEffect(rEffects, [nSubItem](const CustomAnimationEffectPtr& p)
                       { return p->getTargetSubItem() == nSubItem; });
}

// Tries the exact subtype first and then the preset alone, which settles on that preset's first
// row. A wheel with subtype "5" has no row of its own, so the second lookup reports 13. A null
// effect or an unlisted preset gives 0.
sal_Int32 legacyEffectOf(const CustomAnimationEffectPtr& p)
{
    if (!p)
        return 0;
    sal_Int32 nEffect = 0;
    if (!LegacyEffectBridge::PresetToLegacyEffect(p->getPresetId(), p->getPresetSubType(), nEffect))
        LegacyEffectBridge::PresetToLegacyEffect(p->getPresetId(), std::nullopt, nEffect);
    return nEffect;
}

// Decides whether new effects are made to follow the previous one by themselves. A missing page
// counts as not automatic.
bool isAutomatic(const QdPage* pPage)
{
    return pPage && pPage->GetPresChange() != 0;
}

// Lets the writers leave an effect alone when it already has the wanted preset and subtype, so
// that writing back a value just read does not replace its node.
bool differs(const CustomAnimationEffectPtr& p, const OUString& rPresetId, const OUString& rSubtype)
{
    return p->getPresetId() != rPresetId || p->getPresetSubType() != rSubtype;
}

// The runs of consecutive effects on one shape, in sequence order.
std::vector<std::vector<CustomAnimationEffectPtr>> runsOf(const MainSequence& rSequence)
{
    std::vector<std::vector<CustomAnimationEffectPtr>> aRuns;
    LegacyEffectBridge::ShapeRef xPrevious;
    for (const CustomAnimationEffectPtr& p : rSequence.getSequence())
    {
        const LegacyEffectBridge::ShapeRef xShape = p->getTargetShape();
        // The empty test comes first because xPrevious starts out null, and a first effect with a
        // null target would otherwise equal it and leave back() without a run.
        if (aRuns.empty() || xShape != xPrevious)
            aRuns.emplace_back();
        aRuns.back().push_back(p);
        xPrevious = xShape;
    }
    return aRuns;
}
} // namespace

// The first row with the number wins: 13 gives the wheel with subtype "1", not the later wedge
// row. A row without a subtype yields an empty string. When the number is unknown, both outputs
// keep their old contents, so callers must look at the result.
bool LegacyEffectBridge::LegacyEffectToPreset(sal_Int32 nEffect, OUString& rPresetId,
                                              OUString& rSubtype)
{
    for (const LegacyEffectRow& r : LEGACY_EFFECTS)
        if (r.nEffect == nEffect)
        {
            rPresetId = r.pPresetId;
            rSubtype = r.pSubtype ? OUString(r.pSubtype) : OUString();
            return true;
        }
    return false;
}

// An absent subtype on either side acts as a wildcard: a row without one fits whatever the caller
// passes, and a caller passing nullopt gets the preset's first row. An empty preset id succeeds
// with 0, meaning no effect, while an unlisted id fails and also leaves 0. The mapping loses
// detail: circle with "in" is reported as 5, and 5 written back gives the box.
bool LegacyEffectBridge::PresetToLegacyEffect(const OUString& rPresetId,
                                              const std::optional<OUString>& rSubtype,
                                              sal_Int32& rEffect)
{
    rEffect = 0;
    if (rPresetId.isEmpty())
        return true;
    for (const LegacyEffectRow& r : LEGACY_EFFECTS)
        if (rPresetId == r.pPresetId && (!r.pSubtype || !rSubtype || *rSubtype == r.pSubtype))
        {
            rEffect = r.nEffect;
            return true;
        }
    return false;
}

// Numbers other than 0 and 2 fall into the middle speed of 1.0. The three results survive
// DurationToSpeed: 2.0 reads as 0, 1.0 as 1 and 0.5 as 2.
double LegacyEffectBridge::SpeedToDuration(sal_Int32 nSpeed)
{
    switch (nSpeed)
    {
    case 0:
        return 2.0;
    case 2:
        return 0.5;
    default:
        return 1.0;
    }
}

// Sorts arbitrary durations into the three speeds, with both bounds belonging to the middle one:
// 0.99 gives 2, 1.0 and 1.5 give 1, and 1.6 gives 0.
sal_Int32 LegacyEffectBridge::DurationToSpeed(double fDuration)
{
    if (fDuration < 1.0)
        return 2;
    if (fDuration > 1.5)
        return 0;
    return 1;
}

// Skips lead-ins, so a shape that only had its text animated through WriteTextEffect reports 0
// here although a short background effect exists.
sal_Int32 LegacyEffectBridge::ReadEffect(const ShapeRef& xShape)
{
    const auto pSequence = sequenceOf(xShape);
    if (!pSequence)
        return 0;
    return legacyEffectOf(
        firstEffect(effectsOf(*pSequence, xShape), [](const CustomAnimationEffectPtr& p)
                    { return p->getTargetSubItem() != SUBITEM_TEXT && !isLeadIn(p); }));
}

namespace
{
// Effect number 0 is no effect: the shape's effects of that part go.
void removeEffects(const LegacyEffectBridge::ShapeRef& xShape, bool bText)
{
    const auto pSequence = writableSequenceOf(xShape);
    if (!pSequence)
        return;
    for (const CustomAnimationEffectPtr& p : effectsOf(*pSequence, xShape))
        if ((p->getTargetSubItem() == SUBITEM_TEXT) == bText)
            pSequence->removeEffect(p);
}
} // namespace

// Works through three cases in order: change the shape's existing effect, add a background effect
// to an existing text group, or append a new effect. The number, preset and sequence are all
// checked before anything is altered, so an unusable number leaves the old effect in place.
void LegacyEffectBridge::WriteEffect(const ShapeRef& xShape, sal_Int32 nEffect)
{
    if (nEffect == 0)
        return removeEffects(xShape, false);
    OUString aPresetId, aSubtype;
    if (!LegacyEffectToPreset(nEffect, aPresetId, aSubtype))
        return;
    const CustomAnimationPresetPtr pPreset =
        CustomAnimationPresets::GetInstance().FindPresetById(aPresetId);
    const auto pSequence = writableSequenceOf(xShape);
    if (!pPreset || !pSequence)
        return;
    const auto aEffects = effectsOf(*pSequence, xShape);
    // An effect on the whole shape is preferred to one on the background alone. Changing the one
    // found, instead of appending, keeps its place in the sequence.
    CustomAnimationEffectPtr pEffect = firstWithSubItem(aEffects, SUBITEM_WHOLE);
    if (!pEffect)
        pEffect = firstWithSubItem(aEffects, SUBITEM_BACKGROUND);
    if (pEffect)
    {
        if (differs(pEffect, aPresetId, aSubtype))
            pSequence->replacePreset(pEffect, pPreset, aSubtype, -1.0);
        return;
    }
    if (const CustomAnimationEffectPtr pText = firstWithSubItem(aEffects, SUBITEM_TEXT); pText)
    {
        if (const auto pGroup = pSequence->findTextGroup(pText->getGroupId()); pGroup)
        {
            // the text's group gets a background effect of its own
            pSequence->setAnimateForm(pGroup, true);
            // The effects are fetched again because aEffects was copied before setAnimateForm and
            // cannot contain a background effect that this call adds.
            const CustomAnimationEffectPtr pForm =
                firstWithSubItem(effectsOf(*pSequence, xShape), SUBITEM_BACKGROUND);
            if (pForm && differs(pForm, aPresetId, aSubtype))
                if (const auto xNode = pPreset->CreateNode(aSubtype); xNode.is())
                    pForm->replaceNode(xNode);
            pSequence->requestRebuild();
            return;
        }
    }
    const auto xNode = pPreset->CreateNode(aSubtype);
    if (!xNode.is())
        return;
    const auto pNew = std::make_shared<CustomAnimationEffect>(xNode);
    pNew->setTarget(orv::Any(xShape));
    // Not null at this point: writableSequenceOf returns a sequence only after it has found the
    // shape's object.
    QdrObject* pObj = objectOf(xShape);
    double fDelay = -1.0;
    if (isAutomatic(pageOf(pObj)))
    {
        pNew->setNodeType(animations::EffectNodeType::AFTER_PREVIOUS);
        fDelay = 0.0;
    }
    // The effect has to be in the sequence before a text group is built from it for an outline
    // text object below.
    pSequence->appendEffect(pNew);
    if (pObj->GetObjInventor() == QdrInventor && pObj->GetObjIdentifier() == OBJ_OUTLINETEXT)
        pSequence->createTextGroup(pNew, TEXT_GROUPING_ALL_LEVELS, fDelay, false, false, false);
}

sal_Int32 LegacyEffectBridge::ReadTextEffect(const ShapeRef& xShape)
{
    const auto pSequence = sequenceOf(xShape);
    if (!pSequence)
        return 0;
    return legacyEffectOf(firstWithSubItem(effectsOf(*pSequence, xShape), SUBITEM_TEXT));
}

// Changes the paragraph effects of the shape's text group, first creating the group if there is
// none. A group needs an effect to start from, so a shape with no effect at all gets a short
// appear effect on its background. Shapes that are not text objects, or that hold no text, are
// left alone, except that 0 is handled earlier and simply removes the text effects.
void LegacyEffectBridge::WriteTextEffect(const ShapeRef& xShape, sal_Int32 nEffect)
{
    if (nEffect == 0)
        return removeEffects(xShape, true);
    OUString aPresetId, aSubtype;
    if (!LegacyEffectToPreset(nEffect, aPresetId, aSubtype))
        return;
    const auto* pText = dynamic_cast<const QdrTextObj*>(objectOf(xShape));
    if (!pText || !pText->HasText())
        return;
    const CustomAnimationPresetPtr pPreset =
        CustomAnimationPresets::GetInstance().FindPresetById(aPresetId);
    const auto pSequence = writableSequenceOf(xShape);
    if (!pPreset || !pSequence)
        return;
    const auto aEffects = effectsOf(*pSequence, xShape);
    CustomAnimationTextGroupPtr pGroup;
    // The group is reached through an existing text effect's group id; when there is no such
    // effect, or its id leads to no group, pGroup stays null and a group is built below.
    if (const auto pTextEffect = firstWithSubItem(aEffects, SUBITEM_TEXT); pTextEffect)
        pGroup = pSequence->findTextGroup(pTextEffect->getGroupId());
    const bool bAutomatic = isAutomatic(pageOf(objectOf(xShape)));
    if (!pGroup)
    {
        // The search order is the reverse of WriteEffect's: a background effect is taken first,
        // and an effect on the whole shape only when there is none.
        CustomAnimationEffectPtr pForm = firstWithSubItem(aEffects, SUBITEM_BACKGROUND);
        if (!pForm)
            pForm = firstWithSubItem(aEffects, SUBITEM_WHOLE);
        if (!pForm)
        {
            // the background appears first, at once
            const auto pAppear =
                CustomAnimationPresets::GetInstance().FindPresetById(u"lmx-entrance-appear");
            const auto xNode = pAppear ? pAppear->CreateNode(OUString()) : nullptr;
            if (!xNode.is())
                return;
            pForm = std::make_shared<CustomAnimationEffect>(xNode);
            pForm->setTarget(orv::Any(xShape));
            // This length marks the effect as a lead-in, which keeps ReadEffect from reporting it
            // and WriteSpeed from stretching it.
            pForm->setDuration(LEAD_IN_DURATION);
            pSequence->appendEffect(pForm);
            if (bAutomatic)
                pForm->setNodeType(animations::EffectNodeType::AFTER_PREVIOUS);
        }
        pGroup = pSequence->createTextGroup(pForm, TEXT_GROUPING_ALL_LEVELS,
                                            bAutomatic ? 0.0 : -1.0, true, false, false);
    }
    for (const CustomAnimationEffectPtr& p : pGroup->getEffects())
    {
        // A negative paragraph means the effect does not belong to a single paragraph, such as the
        // group's background effect; it keeps its own preset.
        if (p->getParagraph() < 0)
            continue;
        // a paragraph copied from the background's lead-in takes the length of its own effect,
        // or it would flash by and be passed over as a lead-in itself
        const bool bFromLeadIn = isLeadIn(p);
        if (differs(p, aPresetId, aSubtype))
            if (const auto xNode = pPreset->CreateNode(aSubtype); xNode.is())
                p->replaceNode(xNode);
        if (bFromLeadIn)
            p->setDuration(pPreset->GetDuration());
        // the older letter by letter effects
        if (nEffect >= 40 && nEffect <= 47)
        {
            p->setIterateType(2);
            p->setIterateInterval(0.5);
        }
    }
    pSequence->requestRebuild();
}

// The first effect that is not a lead-in speaks for the shape, whether it is on the shape or its
// text. Without one the duration is taken as 1.0, which gives speed 1.
sal_Int32 LegacyEffectBridge::ReadSpeed(const ShapeRef& xShape)
{
    const auto pSequence = sequenceOf(xShape);
    const CustomAnimationEffectPtr p =
        pSequence ? firstEffect(effectsOf(*pSequence, xShape),
                                [](const CustomAnimationEffectPtr& r) { return !isLeadIn(r); })
                  : nullptr;
    return DurationToSpeed(p ? p->getDuration() : 1.0);
}

// Applies to the shape's effects and its text effects alike. Lead-ins keep their 0.1, since
// another length would stop them being recognised as lead-ins, and a shape with nothing else
// causes no rebuild.
void LegacyEffectBridge::WriteSpeed(const ShapeRef& xShape, sal_Int32 nSpeed)
{
    const auto pSequence = writableSequenceOf(xShape);
    if (!pSequence)
        return;
    bool bChanged = false;
    for (const CustomAnimationEffectPtr& p : effectsOf(*pSequence, xShape))
        if (!isLeadIn(p))
        {
            p->setDuration(SpeedToDuration(nSpeed));
            bChanged = true;
        }
    if (bChanged)
        pSequence->requestRebuild();
}

// Returns 0 when no effect has a dim colour, so a caller cannot tell that from a stored colour of
// 0; ReadDimPrevious can help to separate the two.
sal_Int32 LegacyEffectBridge::ReadDimColor(const ShapeRef& xShape)
{
    const auto pSequence = sequenceOf(xShape);
    if (!pSequence)
        return 0;
    const auto p = firstEffect(effectsOf(*pSequence, xShape), [](const CustomAnimationEffectPtr& r)
                               { return r->hasAfterEffect() && r->getDimColor().hasValue(); });
    sal_Int32 nColor = 0;
    if (p)
        p->getDimColor() >>= nColor;
    return nColor;
}

namespace
{
// Every effect of the shape gets or loses its after effect; a rebuild writes the change.
template <class Change>
void changeAfterEffects(const LegacyEffectBridge::ShapeRef& xShape, Change aChange)
{
    const auto pSequence = writableSequenceOf(xShape);
    if (!pSequence)
        return;
    const auto aEffects = effectsOf(*pSequence, xShape);
    for (const CustomAnimationEffectPtr& p : aEffects)
        aChange(*p);
    if (!aEffects.empty())
        pSequence->requestRebuild();
}
} // namespace

// Setting a colour also switches dimming on, at the next effect: afterwards ReadDimPrevious is
// true and ReadDimHide is false.
void LegacyEffectBridge::WriteDimColor(const ShapeRef& xShape, sal_Int32 nColor)
{
    changeAfterEffects(xShape,
                       [nColor](CustomAnimationEffect& r)
                       {
                           r.setHasAfterEffect(true);
                           r.setDimColor(orv::Any(nColor));
                           r.setAfterEffectOnNext(true);
                       });
}

// Hiding is recognised as an after effect with no colour that does not wait for the next effect.
// Only the shape's first effect is examined, which is enough when the state came from a writer
// here, as those treat all of the shape's effects alike.
bool LegacyEffectBridge::ReadDimHide(const ShapeRef& xShape)
{
    const auto pSequence = sequenceOf(xShape);
    if (!pSequence)
        return false;
    const auto aEffects = effectsOf(*pSequence, xShape);
    if (aEffects.empty())
        return false;
    const CustomAnimationEffect& r = *aEffects.front();
    return r.hasAfterEffect() && !r.getDimColor().hasValue() && !r.getAfterEffectOnNext();
}

void LegacyEffectBridge::WriteDimHide(const ShapeRef& xShape, bool bHide)
{
    changeAfterEffects(xShape,
                       [bHide](CustomAnimationEffect& r)
                       {
                           r.setHasAfterEffect(bHide);
                           // The colour is cleared because ReadDimHide takes an effect with a
                           // colour as dimming, not hiding. When hiding is switched off, the
                           // colour is not touched.
                           if (bHide)
                               r.setDimColor(orv::Any());
                           r.setAfterEffectOnNext(false);
                       });
}

// The counterpart of ReadDimHide: the after effect must have a colour and wait for the next
// effect, so the two are never both true for the same state.
bool LegacyEffectBridge::ReadDimPrevious(const ShapeRef& xShape)
{
    const auto pSequence = sequenceOf(xShape);
    if (!pSequence)
        return false;
    const auto aEffects = effectsOf(*pSequence, xShape);
    if (aEffects.empty())
        return false;
    const CustomAnimationEffect& r = *aEffects.front();
    return r.hasAfterEffect() && r.getDimColor().hasValue() && r.getAfterEffectOnNext();
}

void LegacyEffectBridge::WriteDimPrevious(const ShapeRef& xShape, bool bDim)
{
    changeAfterEffects(xShape,
                       [bDim](CustomAnimationEffect& r)
                       {
                           r.setHasAfterEffect(bDim);
                           r.setAfterEffectOnNext(true);
                           // Switching off drops the colour. Switching on keeps a colour that is
                           // already there, so WriteDimColor followed by WriteDimPrevious(true)
                           // does not fall back to grey.
                           if (!bDim)
                               r.setDimColor(orv::Any());
                           else if (!r.getDimColor().hasValue())
                               r.setDimColor(orv::Any(DIM_LIGHT_GREY));
                       });
}

// Counts runs, not effects: with the targets A A B, shape B is at 1. A shape with several runs is
// reported at its first, and one without effects gives -1.
sal_Int32 LegacyEffectBridge::ReadPresentationOrder(const ShapeRef& xShape)
{
    const auto pSequence = sequenceOf(xShape);
    if (!pSequence || !xShape.is())
        return -1;
    const auto aRuns = runsOf(*pSequence);
    for (size_t n = 0; n < aRuns.size(); ++n)
        if (aRuns[n].front()->getTargetShape() == xShape)
            return sal_Int32(n);
    return -1;
}

// Moves the shape's first run as a block so that it ends up at nPosition among the runs, and
// leaves any further runs of the shape where they are. Unlike the writers of effects and dimming,
// it also accepts a shape inside a group. A shape without effects, or already in place, changes
// nothing.
void LegacyEffectBridge::WritePresentationOrder(const ShapeRef& xShape, sal_Int32 nPosition)
{
    const auto pSequence = sequenceOf(xShape);
    if (!pSequence || !xShape.is())
        return;
    // a position before the first run is the first run
    nPosition = std::max<sal_Int32>(nPosition, 0);
    const auto aRuns = runsOf(*pSequence);
    sal_Int32 nIndex = -1;
    for (size_t n = 0; n < aRuns.size() && nIndex < 0; ++n)
        if (aRuns[n].front()->getTargetShape() == xShape)
            nIndex = sal_Int32(n);
    if (nIndex < 0 || nIndex == nPosition)
        return;
    // The pointers in aRuns keep the effects alive while they are out of the sequence.
    for (const CustomAnimationEffectPtr& p : aRuns[nIndex])
        pSequence->takeOut(p);
    // aRuns still counts the run that was taken out, so a move towards the end must aim one
    // further. With runs A, B, C, moving A to 1 gives goal 2, before C, and the result B, A, C;
    // moving C to 0 gives goal 0, before A. Moving A to 2 gives goal 3, past the last run, so it
    // goes to the end.
    const sal_Int32 nGoal = nPosition + (nIndex < nPosition ? 1 : 0);
    if (nGoal >= sal_Int32(aRuns.size()))
    {
        for (const CustomAnimationEffectPtr& p : aRuns[nIndex])
            pSequence->putIn(p);
    }
    else
    {
        const CustomAnimationEffectPtr pBefore = aRuns[nGoal].front();
        // The position of pBefore is looked up again for each effect, because every insertion
        // pushes it back by one. Inserting directly before it each time keeps the run's own order.
        for (const CustomAnimationEffectPtr& p : aRuns[nIndex])
            pSequence->insertEffect(pSequence->findPosition(pBefore), p);
    }
    pSequence->requestRebuild();
}

// Sets the same sound on all of the shape's effects. Sound switched off and sound on with an empty
// file name both come out as an empty URL, which removes it. Shapes inside a group are written
// too.
void LegacyEffectBridge::WriteSound(const ShapeRef& xShape, const QdAnimationInfo* pInfo)
{
    const auto pSequence = sequenceOf(xShape);
    if (!pSequence || !pInfo)
        return;
    const OUString aURL = pInfo->mbSoundOn ? pInfo->maSoundFile : OUString();
    const auto aEffects = effectsOf(*pSequence, xShape);
    for (const CustomAnimationEffectPtr& p : aEffects)
    {
        if (aURL.isEmpty())
            p->removeSound();
        else
            p->createSound(orv::Any(aURL), 1.0);
    }
    if (!aEffects.empty())
        pSequence->requestRebuild();
}

// The first effect that carries audio supplies the name, and the result is empty when there is
// none.
OUString LegacyEffectBridge::ReadSoundFile(const ShapeRef& xShape)
{
    const auto pSequence = sequenceOf(xShape);
    if (!pSequence)
        return {};
    const auto p = firstEffect(effectsOf(*pSequence, xShape), [](const CustomAnimationEffectPtr& r)
                               { return r->getAudio().is(); });
    OUString aURL;
    if (p)
        p->getAudio()->getSource() >>= aURL;
    return aURL;
}

// Derived from the file name alone, so switching the sound on without a file still reads as off.
bool LegacyEffectBridge::ReadSoundOn(const ShapeRef& xShape)
{
    return !ReadSoundFile(xShape).isEmpty();
}

void LegacyEffectBridge::WriteFadeEffect(QdPage* pPage, sal_Int32 nFadeEffect)
{
    SetPageFadeEffect(pPage, nFadeEffect);
}

sal_Int32 LegacyEffectBridge::ReadFadeEffect(const QdPage* pPage)
{
    return GetPageFadeEffect(pPage);
}
} // namespace qd
