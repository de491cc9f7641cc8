// The transition effect list: filled with the named presets after the entry for none, and the
// chosen preset applied to a page.

#include <module/fadeeffectlb.hxx>

#include <docmodel/qdpage.hxx>
#include <modulebase/qdresid.hxx>

namespace
{
constexpr sal_uInt16 STR_EFFECT_NONE = 20400;
}

FadeEffectLB::FadeEffectLB(Window* pParent, WinBits nStyle) : ListBox(pParent, nStyle) {}

FadeEffectLB::~FadeEffectLB() = default;

void FadeEffectLB::Fill()
{
    InsertEntry(QdResId(STR_EFFECT_NONE).toString());
    maPresets.push_back(qd::TransitionPresetPtr());
    for (const qd::TransitionPresetPtr& pPreset : qd::TransitionPreset::GetTransitionPresetList())
    {
        // A preset without a name gets no entry, so entries and presets stay aligned.
        if (!pPreset || pPreset->getUIName().isEmpty())
            continue;
        InsertEntry(pPreset->getUIName());
        maPresets.push_back(pPreset);
    }
    SelectEntryPos(0);
}

void FadeEffectLB::applySelected(QdPage* pSlide) const
{
    const sal_uInt16 nPos = GetSelectEntryPos();
    if (!pSlide || nPos >= maPresets.size())
        return;
    if (const qd::TransitionPresetPtr& pPreset = maPresets[nPos])
    {
        pPreset->ApplyTo(pSlide);
        return;
    }
    pSlide->setTransitionType(0);
    pSlide->setTransitionSubtype(0);
    pSlide->setTransitionDirection(true);
    pSlide->setTransitionFadeColor(0);
}
