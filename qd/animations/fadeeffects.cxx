// The older single-value slide transitions (fade effects) as the transition presets they name.

#include <animations/transitionpreset.hxx>

#include <docmodel/qdpage.hxx>

#include <iterator>

namespace qd
{
namespace
{
// Converts between a page's transition settings and the older fade effect numbers, using a table
// that pairs numbers with preset ids. Setting a number finds its row, then the preset with that
// id, and lets the preset apply itself to the page; an unlisted number clears the page's four
// transition values instead. Reading goes the other way, from those four values to a matching
// preset and from its id to a number. Because rows share numbers and presets, the number read back
// can differ from the one set: 37 applies wipe-right, which reads as 1. The QdPage methods only
// forward to the two functions.
struct FadeEffectEntry
{
    sal_Int32 nFadeEffect;
    const char16_t* pPresetId;
};

// Lookups take the first match in both directions: a number that occurs again later resolves
// to its first row, and a later row only reports its preset as the older number.
constexpr FadeEffectEntry FADE_EFFECTS[] = {
    {1, u"wipe-right"},
    {2, u"wipe-down"},
    {3, u"wipe-left"},
    {4, u"wipe-up"},
    {17, u"wheel-clockwise-1-spoke"},
    {47, u"uncover-left"},
    {48, u"uncover-left-up"},
    {49, u"uncover-up"},
    {50, u"uncover-right-up"},
    {51, u"uncover-right"},
    {52, u"uncover-right-down"},
    {53, u"uncover-down"},
    {54, u"uncover-left-down"},
    {41, u"random-bars-vertical"},
    {42, u"random-bars-horizontal"},
    {55, u"checkerboard-down"},
    {56, u"checkerboard-across"},
    {5, u"box-in"},
    {6, u"box-out"},
    {15, u"venetian-blinds-vertical"},
    {16, u"venetian-blinds-horizontal"},
    {7, u"cover-right"},
    {8, u"cover-down"},
    {9, u"cover-left"},
    {10, u"cover-up"},
    {43, u"cover-right-down"},
    {44, u"cover-left-down"},
    {45, u"cover-left-up"},
    {46, u"cover-right-up"},
    {31, u"dissolve"},
    {36, u"random-transition"},
    {11, u"push-right"},
    {12, u"push-down"},
    {13, u"push-left"},
    {14, u"push-up"},
    {23, u"split-horizontal-in"},
    {24, u"split-vertical-in"},
    {25, u"split-horizontal-out"},
    {26, u"split-vertical-out"},
    {19, u"diagonal-squares-right-down"},
    {20, u"diagonal-squares-left-down"},
    {21, u"diagonal-squares-right-up"},
    {22, u"diagonal-squares-left-up"},
    {17, u"clock-wipe-twelve"},
    {18, u"reverse-clock-wipe-twelve"},
    {27, u"spiral-wipe-top-left-clockwise"},
    {28, u"spiral-wipe-top-right-counter-clockwise"},
    {29, u"spiral-wipe-out-to-bottom-right-clockwise"},
    {30, u"spiral-wipe-out-to-bottom-left-counter-clockwise"},
    {32, u"snake-wipe-top-left-vertical"},
    {33, u"snake-wipe-top-left-horizontal"},
    {34, u"snake-wipe-bottom-right-vertical"},
    {35, u"snake-wipe-bottom-right-horizontal"},
    {37, u"wipe-right"},
    {38, u"wipe-down"},
    {39, u"wipe-left"},
    {40, u"wipe-up"},
    {17, u"wheel-clockwise-2-spokes"},
    {17, u"wheel-clockwise-3-spokes"},
    {17, u"wheel-clockwise-4-spokes"},
    {17, u"wheel-clockwise-8-spokes"},
    {6, u"shape-circle"},
    {6, u"shape-diamond"},
    {6, u"shape-plus"},
    {17, u"wedge"},
    {31, u"fade-through-black"},
    {17, u"zoom-rotate-in"},
    {42, u"comb-horizontal"},
    {41, u"comb-vertical"},
    {31, u"fade-smoothly"},
};
// Adding or removing a row stops the build until this count is changed too.
static_assert(std::size(FADE_EFFECTS) == 70);
} // namespace

void SetPageFadeEffect(QdPage* pPage, sal_Int32 nFadeEffect)
{
    if (!pPage)
        return;
    // For 17 the first row wins, so the page gets wheel-clockwise-1-spoke; the later 17 rows, such
    // as wedge, matter only when reading.
    for (const FadeEffectEntry& rEntry : FADE_EFFECTS)
        if (rEntry.nFadeEffect == nFadeEffect)
        {
            // A preset the list does not hold leaves the page as it is.
            if (TransitionPresetPtr pPreset =
                    TransitionPreset::FindTransitionPreset(rtl::OUString(rEntry.pPresetId)))
                pPreset->ApplyTo(pPage);
            // Leaves even when no preset was found, so the reset below is reached only by a number
            // without a row, 0 among them.
            return;
        }
    pPage->setTransitionType(0);
    pPage->setTransitionSubtype(0);
    pPage->setTransitionDirection(false);
    pPage->setTransitionFadeColor(0);
}

sal_Int32 GetPageFadeEffect(const QdPage* pPage)
{
    if (!pPage)
        return 0;
    for (const TransitionPresetPtr& pPreset : TransitionPreset::GetTransitionPresetList())
    {
        // All four values must agree, since presets may share a type and subtype and differ only
        // in direction or colour.
        if (!pPreset || pPreset->getTransition() != pPage->getTransitionType() ||
            pPreset->getSubtype() != pPage->getTransitionSubtype() ||
            pPreset->getDirection() != pPage->getTransitionDirection() ||
            pPreset->getFadeColor() != pPage->getTransitionFadeColor())
            continue;
        for (const FadeEffectEntry& rEntry : FADE_EFFECTS)
            if (pPreset->getPresetId() == rtl::OUString(rEntry.pPresetId))
                return rEntry.nFadeEffect;
        // The first preset that fits the page decides: if its id has no row the answer is 0, and
        // later presets are not tried.
        return 0;
    }
    return 0;
}
} // namespace qd

void QdPage::SetFadeEffect(sal_Int32 nFadeEffect)
{
    qd::SetPageFadeEffect(this, nFadeEffect);
}

sal_Int32 QdPage::GetFadeEffect() const
{
    return qd::GetPageFadeEffect(this);
}
