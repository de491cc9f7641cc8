#include <framework/FrameworkHelper.hxx>

#include <framework/ResourceId.hxx>
#include <framework/ViewShellWrapper.hxx>

#include <com/tav/quor/orv/RuntimeException.hxx>
#include <cppo/tunnel.hxx>

#include <unordered_map>

namespace qd::framework
{
namespace orv = com::tav::quor::orv;
using rtl::OUString;

// In the order the URLs are built: each prefix before the URLs made from it.
const OUString FrameworkHelper::PaneUrlPrefix(u"private:resource/pane/");
const OUString FrameworkHelper::CenterPaneUrl(PaneUrlPrefix + u"CenterPane");
const OUString FrameworkHelper::FullScreenPaneUrl(PaneUrlPrefix + u"FullScreenPane");
const OUString FrameworkHelper::LeftBrevantPaneUrl(PaneUrlPrefix + u"LeftBrevantPane");
const OUString FrameworkHelper::LeftDrawPaneUrl(PaneUrlPrefix + u"LeftDrawPane");
const OUString FrameworkHelper::RightPaneUrl(PaneUrlPrefix + u"RightPane");

const OUString FrameworkHelper::ViewUrlPrefix(u"private:resource/view/");
const OUString FrameworkHelper::BrevantViewUrl(ViewUrlPrefix + u"BrevantView");
const OUString FrameworkHelper::GraphicViewUrl(ViewUrlPrefix + u"GraphicView");
const OUString FrameworkHelper::OutlineViewUrl(ViewUrlPrefix + u"OutlineView");
const OUString FrameworkHelper::NotesViewUrl(ViewUrlPrefix + u"NotesView");
const OUString FrameworkHelper::HandoutViewUrl(ViewUrlPrefix + u"HandoutView");
const OUString FrameworkHelper::SlideSorterViewUrl(ViewUrlPrefix + u"SlideSorter");
const OUString FrameworkHelper::PresentationViewUrl(ViewUrlPrefix + u"PresentationView");
const OUString FrameworkHelper::TaskPaneViewUrl(ViewUrlPrefix + u"TaskPane");

const OUString FrameworkHelper::ToolBarUrlPrefix(u"private:resource/toolbar/");
const OUString FrameworkHelper::ViewTabBarUrl(ToolBarUrlPrefix + u"ViewTabBar");

const OUString FrameworkHelper::TaskPanelUrlPrefix(u"private:resource/taskpanel/");
const OUString FrameworkHelper::MasterPagesPanelUrl(TaskPanelUrlPrefix + u"MasterPages");
const OUString FrameworkHelper::LayoutsPanelUrl(TaskPanelUrlPrefix + u"Layouts");
const OUString FrameworkHelper::TableDesignPanelUrl(TaskPanelUrlPrefix + u"TableDesign");
const OUString FrameworkHelper::CustomAnimationsPanelUrl(TaskPanelUrlPrefix + u"CustomAnimations");
const OUString FrameworkHelper::SlideTransitionsPanelUrl(TaskPanelUrlPrefix + u"SlideTransitions");
const OUString FrameworkHelper::AnimationSchemesPanelUrl(TaskPanelUrlPrefix + u"AnimationSchemes2");

const OUString FrameworkHelper::ResourceActivationRequestedEvent(u"ResourceActivationRequested");
const OUString FrameworkHelper::ResourceDeactivationRequestEvent(u"ResourceDeactivationRequest");
const OUString FrameworkHelper::ResourceActivationEvent(u"ResourceActivation");
const OUString FrameworkHelper::ResourceDeactivationEvent(u"ResourceDeactivation");
const OUString FrameworkHelper::ConfigurationUpdateStartEvent(u"ConfigurationUpdateStart");
const OUString FrameworkHelper::ConfigurationUpdateEndEvent(u"ConfigurationUpdateEnd");

const OUString FrameworkHelper::SlideShowViewUrl(u"private:resource/view/Presentation");

namespace
{
struct ViewType
{
    const OUString* pURL;
    sal_Int32 nType;
};

const ViewType VIEW_TYPES[] = {
    {&FrameworkHelper::BrevantViewUrl, 2},      {&FrameworkHelper::GraphicViewUrl, 1},
    {&FrameworkHelper::OutlineViewUrl, 5},      {&FrameworkHelper::NotesViewUrl, 3},
    {&FrameworkHelper::HandoutViewUrl, 4},      {&FrameworkHelper::SlideSorterViewUrl, 6},
    {&FrameworkHelper::PresentationViewUrl, 7}, {&FrameworkHelper::TaskPaneViewUrl, 8},
};

struct OUStringHash
{
    size_t operator()(const OUString& s) const
    {
        return std::hash<std::u16string_view>()(std::u16string_view(
            reinterpret_cast<const char16_t*>(s.getStr()), size_t(s.getLength())));
    }
};
} // namespace

orv::Reference<dfw::XResourceId> FrameworkHelper::CreateResourceId(const OUString& rsResourceURL)
{
    return new ResourceId(rsResourceURL);
}

orv::Reference<dfw::XResourceId> FrameworkHelper::CreateResourceId(const OUString& rsResourceURL,
                                                                   const OUString& rsAnchorURL)
{
    return new ResourceId(rsResourceURL, rsAnchorURL);
}

orv::Reference<dfw::XResourceId>
FrameworkHelper::CreateResourceId(const OUString& rsResourceURL, const OUString& rsFirstAnchorURL,
                                  const OUString& rsSecondAnchorURL)
{
    return new ResourceId(rsResourceURL,
                          std::vector<OUString>{rsFirstAnchorURL, rsSecondAnchorURL});
}

orv::Reference<dfw::XResourceId>
FrameworkHelper::CreateResourceId(const OUString& rsResourceURL,
                                  const orv::Reference<dfw::XResourceId>& xAnchorId)
{
    if (!xAnchorId.is() || xAnchorId->getResourceURL().isEmpty())
        return new ResourceId(rsResourceURL);
    return new ResourceId(rsResourceURL, xAnchorId->getResourceURL(), xAnchorId->getAnchorURLs());
}

OUString FrameworkHelper::ResourceIdToString(const orv::Reference<dfw::XResourceId>& xId)
{
    const std::vector<OUString> aURLs = GetResourceURLs(xId);
    OUString sText;
    for (size_t i = 0; i < aURLs.size(); ++i)
        sText += (i ? OUString(u" | ") : OUString()) + aURLs[i];
    return sText;
}

sal_Int32 FrameworkHelper::GetViewShellType(const OUString& rsViewURL)
{
    // Filled on the first lookup, on the user-interface thread.
    static std::unordered_map<OUString, sal_Int32, OUStringHash> s_aViewUrlShellTypeMap(100);
    if (s_aViewUrlShellTypeMap.empty())
        for (const ViewType& r : VIEW_TYPES)
            s_aViewUrlShellTypeMap.emplace(*r.pURL, r.nType);
    const auto it = s_aViewUrlShellTypeMap.find(rsViewURL);
    return it == s_aViewUrlShellTypeMap.end() ? 0 : it->second;
}

OUString FrameworkHelper::GetViewURL(sal_Int32 nViewShellType)
{
    for (const ViewType& r : VIEW_TYPES)
        if (r.nType == nViewShellType)
            return *r.pURL;
    return OUString();
}

std::shared_ptr<ViewShell>
FrameworkHelper::GetViewShellOfView(const orv::Reference<dfw::XView>& xView)
{
    try
    {
        if (auto* pWrapper = cppo::getFromTunnel<ViewShellWrapper>(xView))
            return pWrapper->GetViewShell();
    }
    catch (const orv::RuntimeException&)
    {
    }
    return nullptr;
}
} // namespace qd::framework
