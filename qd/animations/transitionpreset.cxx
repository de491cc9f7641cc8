// Slide transition presets, read once from the transition files the configuration names: each
// parallel node at the top of a file is one preset, its first child the transition filter.
#include <animations/transitionpreset.hxx>

#include <animations/animationfiles.hxx>
#include <animations/customanimationeffect.hxx>
#include <docmodel/qdpage.hxx>

#include <com/tav/quor/animations/AnimationNodeType.hxx>
#include <com/tav/quor/animations/XTransitionFilter.hxx>
#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <odfio/animimport.hxx>
#include <office/context.hxx>

namespace orv = com::tav::quor::orv;
namespace animations = com::tav::quor::animations;
using rtl::OUString;

namespace qd
{
namespace
{
TransitionPresetPtr createPreset(const orv::Reference<animations::XAnimationNode>& xNode,
                                 const UiLabelMap& rLabels)
{
    OUString aPresetId;
    for (const com::tav::quor::beans::NamedValue& rValue : xNode->getUserData())
        if (rValue.Name == u"preset-id")
        {
            rValue.Value >>= aPresetId;
            break;
        }
    const auto itLabel = rLabels.find(aPresetId);
    const OUString aLabel = itLabel == rLabels.end() ? OUString() : itLabel->second;
    const auto aChildren = odfio::GetChildNodes(xNode);
    const orv::Reference<animations::XTransitionFilter> xFilter(
        aChildren.empty() ? orv::Reference<animations::XAnimationNode>() : aChildren.front(),
        orv::QUERY);
    if (!xFilter.is())
        return std::make_shared<TransitionPreset>(0, 0, true, 0, aPresetId, aLabel);
    return std::make_shared<TransitionPreset>(xFilter->getTransition(), xFilter->getSubtype(),
                                              xFilter->getDirection(), xFilter->getFadeColor(),
                                              aPresetId, aLabel);
}

void loadTransitionFile(TransitionPresetList& rList, const UiLabelMap& rLabels,
                        const OUString& rURL)
{
    const orv::Reference<animations::XAnimationNode> xRoot = ParseAnimationFile(rURL);
    if (!xRoot.is())
        return;
    for (const auto& xChild : odfio::GetChildNodes(xRoot))
    {
        if (!xChild.is() || xChild->getType() != animations::AnimationNodeType::PAR)
            break;
        TransitionPresetPtr pPreset = createPreset(xChild, rLabels);
        if (!pPreset->getPresetId().isEmpty())
            rList.push_back(pPreset);
    }
}
} // namespace

void TransitionPreset::LoadTransitionFiles(TransitionPresetList& rList)
{
    const orv::Reference<orv::XComponentContext> xContext = office::getProcessComponentContext();
    if (!xContext.is())
        return;
    try
    {
        const UiLabelMap aLabels = ReadUiLabels(xContext, u"UserInterface/Transitions");
        for (const OUString& rURL : ReadAnimationFileList(xContext, u"TransitionFiles"))
        {
            try
            {
                loadTransitionFile(rList, aLabels, rURL);
            }
            catch (const orv::Exception&)
            {
                // a file that fails keeps the presets read before it; the next file is read
            }
        }
    }
    catch (const orv::Exception&)
    {
        // without the services the list stays as far as it was read
    }
}
TransitionPreset::TransitionPreset(sal_Int16 nType, sal_Int16 nSubtype, bool bDirection,
                                   sal_Int32 nFadeColor, const rtl::OUString& rPresetId,
                                   const rtl::OUString& rLabel)
    : mnTransition(nType), mnSubtype(nSubtype), mbDirection(bDirection), mnFadeColor(nFadeColor),
      maPresetId(rPresetId), maLabel(rLabel)
{
}

TransitionPresetList& TransitionPreset::GetTransitionPresetList()
{
    // Never freed: presets are handed out by pointer for the life of the process. The static's
    // initialisation runs once, so no caller sees the list before it is filled.
    static TransitionPresetList* s_pList = []
    {
        auto* pList = new TransitionPresetList;
        LoadTransitionFiles(*pList);
        return pList;
    }();
    return *s_pList;
}

TransitionPresetPtr TransitionPreset::FindTransitionPreset(const rtl::OUString& rPresetId)
{
    for (const TransitionPresetPtr& p : GetTransitionPresetList())
        if (p && p->getPresetId() == rPresetId)
            return p;
    return TransitionPresetPtr();
}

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
