// The animation schemes: ready-made sets of custom animation effects for a slide's title and
// body text, one static table of effect rows keyed by scheme index, built from
// qd/slots/tables/animationschemes.tsv.
#pragma once

#include <rtl/ustring.hxx>
#include <sal/types.h>

namespace qd
{
/** Number of schemes; also the scheme index of the end row and of an unknown scheme. */
constexpr sal_Int32 ANIMATION_SCHEME_COUNT = 33;

struct AnimationSchemeId
{
    sal_Int32 nSchemeIndex;
    const char16_t* pId;
};

/** One effect of a scheme. -1 (or -1.0, or an empty subtype) keeps the preset's value. */
struct AnimationSchemeEffect
{
    sal_Int32 nSchemeIndex;
    const char16_t* pPresetId;
    sal_Int32 nPresetClass; // 0 entrance, 1 emphasis, 2 exit, 3 motion path
    const char16_t* pSlideTransition;
    sal_Int32 nTarget; // 0 the title object, 1 the body objects
    sal_Int32 nStart;
    double fDuration;
    sal_Int32 nIterateType;
    sal_Int32 nIterateInterval; // percent of the duration
    bool bDimAfter;
    double fOpacity; // percent
    const char16_t* pSubtype;
    sal_Int32 nTextGrouping;
    bool bReverse;
};

/** The 33 scheme ids in index order, ended by index 33. */
extern const AnimationSchemeId aAnimationSchemeIds[];
/** The 67 effect rows by scheme, ended by a row of index 33. */
extern const AnimationSchemeEffect aAnimationSchemeEffects[];

/** The index of the first scheme with this id; ANIMATION_SCHEME_COUNT for an unknown one. */
sal_Int32 FindAnimationScheme(const rtl::OUString& rsSchemeId);
/** The slide transition of a scheme: that of its first row that has one; empty otherwise. */
rtl::OUString GetAnimationSchemeTransition(sal_Int32 nSchemeIndex);
} // namespace qd
