/*
 * Holds transition settings in one list for the whole process, finds a preset there by its id and
 * writes its values to a page.
 */
#include <TransitionPreset.hxx>

#include <qdpage.hxx>

namespace qd
{
TransitionPreset::TransitionPreset(sal_Int16 nType, sal_Int16 nSubtype, bool bDirection,
                                   sal_Int32 nFadeColor, const rtl::OUString& rPresetId,
                                   const rtl::OUString& rLabel)
    : mnTransition(nType), mnSubtype(nSubtype), mbDirection(bDirection), mnFadeColor(nFadeColor),
      maPresetId(rPresetId), maLabel(rLabel)
{
}

TransitionPresetList& TransitionPreset::GetTransitionPresetList()
{
    // Never freed: presets are handed out by pointer for the life of the process.
    static TransitionPresetList* s_pList = new TransitionPresetList;
    return *s_pList;
}

// Searches from the front, so the first of several equal ids wins. Empty entries are passed over,
// and an unknown id gives a null pointer.
TransitionPresetPtr TransitionPreset::FindTransitionPreset(const rtl::OUString& rPresetId)
{
    for (const TransitionPresetPtr& p : GetTransitionPresetList())
        if (p && p->getPresetId() == rPresetId)
            return p;
    return TransitionPresetPtr();
}

// Copies only the four transition values; id and label stay with the preset.
void TransitionPreset::ApplyTo(QdPage* pPage) const
{
    if (!pPage)
        return;
    pPage->setTransitionType(mnTransition);
    pPage->setTransitionSubtype(mnSubtype);
    pPage->setTransitionDirection(mbDirection);
    pPage->setTransitionFadeColor(mnFadeColor);
}
} // namespace qd
