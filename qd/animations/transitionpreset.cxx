// Slide transition presets, read once from the transition files the configuration names: each
// parallel node at the top of a file is one preset, its first child the transition filter.
#include <animations/transitionpreset.hxx>

#include <animations/customanimationeffect.hxx>
#include <docmodel/qdpage.hxx>
#include <tools/configurationaccess.hxx>

#include <com/tav/quor/animations/AnimationNodeType.hxx>
#include <com/tav/quor/animations/XTransitionFilter.hxx>
#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/util/XMacroExpander.hxx>
#include <odfio/animimport.hxx>
#include <office/context.hxx>
#include <osl/file.hxx>
#include <rtl/uri.hxx>

#include <fstream>
#include <map>
#include <sstream>

namespace orv = com::tav::quor::orv;
namespace animations = com::tav::quor::animations;
namespace container = com::tav::quor::container;
using rtl::OUString;

namespace qd
{
namespace
{
using LabelMap = std::map<OUString, OUString>;

// Each child of the node is a name container whose "Label" is stored under the child's name;
// the first child that fails ends the list, keeping what was read.
LabelMap readUiLabels(const orv::Reference<orv::XComponentContext>& xContext, const OUString& rPath)
{
    LabelMap aLabels;
    tools::ConfigurationAccess aConfig(xContext, u"/org.lumivex.Office.UI.Effects/",
                                       tools::ConfigurationAccess::READ_ONLY);
    const orv::Reference<container::XNameAccess> xNode(aConfig.GetConfigurationNode(rPath),
                                                       orv::QUERY);
    if (!xNode.is())
        return aLabels;
    try
    {
        for (const OUString& rName : xNode->getElementNames())
        {
            const orv::Reference<container::XNameAccess> xEntry(xNode->getByName(rName),
                                                                orv::QUERY_THROW);
            OUString aLabel;
            xEntry->getByName(u"Label") >>= aLabel;
            if (!aLabel.isEmpty())
                aLabels[rName] = aLabel;
        }
    }
    catch (const orv::Exception&)
    {
        // an entry without a label ends the list; the labels so far stay
    }
    return aLabels;
}

OUString expandURL(const OUString& rURL,
                   const orv::Reference<com::tav::quor::util::XMacroExpander>& xExpander)
{
    static const OUString EXPAND_PROTOCOL(u"vnd.tav.quor.expand:");
    if (!rURL.startsWith(EXPAND_PROTOCOL))
        return rURL;
    // without an expander the macros cannot be resolved: such a file is skipped
    if (!xExpander.is())
        return {};
    const OUString aMacro = rtl::Uri::decode(rURL.copy(EXPAND_PROTOCOL.getLength()),
                                             rtl_UriDecodeWithCharset, RTL_TEXTENCODING_UTF8);
    return xExpander->expandMacros(aMacro);
}

bool readFile(const OUString& rURL, std::string& rContent)
{
    OUString aPath;
    if (osl::FileBase::getSystemPathFromFileURL(rURL, aPath) != osl::FileBase::E_None)
        return false;
    std::ifstream aStream(std::string(aPath.toUtf8().view()), std::ios::binary);
    if (!aStream)
        return false;
    std::ostringstream aBuffer;
    aBuffer << aStream.rdbuf();
    rContent = aBuffer.str();
    return bool(aStream) || aStream.eof();
}

TransitionPresetPtr createPreset(const orv::Reference<animations::XAnimationNode>& xNode,
                                 const LabelMap& rLabels)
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

void loadTransitionFile(TransitionPresetList& rList, const LabelMap& rLabels, const OUString& rURL)
{
    std::string aContent;
    if (!readFile(rURL, aContent))
        return;
    const orv::Reference<animations::XAnimationNode> xRoot =
        odfio::ImportAnimations(aContent, std::string(rURL.toUtf8().view()), &CreateAnimationNode);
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
        const orv::Reference<com::tav::quor::util::XMacroExpander> xExpander(
            xContext->getValueByName(u"/singletons/com.tav.quor.util.theMacroExpander"),
            orv::QUERY);
        const LabelMap aLabels = readUiLabels(xContext, u"UserInterface/Transitions");
        tools::ConfigurationAccess aConfig(xContext, tools::PRESENTATION_CONFIGURATION_ROOT,
                                           tools::ConfigurationAccess::READ_ONLY);
        orv::Sequence<OUString> aFiles;
        aConfig.GetConfigurationNode(u"Misc/TransitionFiles") >>= aFiles;
        for (const OUString& rURL : aFiles)
        {
            const OUString aURL = expandURL(rURL, xExpander);
            if (aURL.isEmpty())
                continue;
            try
            {
                loadTransitionFile(rList, aLabels, aURL);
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
