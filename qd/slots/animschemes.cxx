// The animation scheme lookup: a scheme's effect rows and its transition found in the generated
// table.

#include <slots/animschemes.hxx>

namespace qd
{
sal_Int32 FindAnimationScheme(const rtl::OUString& rsSchemeId)
{
    for (const AnimationSchemeId* p = aAnimationSchemeIds; p->pId; ++p)
        if (rsSchemeId == rtl::OUString(p->pId))
            return p->nSchemeIndex;
    return ANIMATION_SCHEME_COUNT;
}

rtl::OUString GetAnimationSchemeTransition(sal_Int32 nSchemeIndex)
{
    for (const AnimationSchemeEffect* p = aAnimationSchemeEffects;
         p->nSchemeIndex != ANIMATION_SCHEME_COUNT; ++p)
        if (p->nSchemeIndex == nSchemeIndex && *p->pSlideTransition)
            return rtl::OUString(p->pSlideTransition);
    return rtl::OUString();
}
} // namespace qd
