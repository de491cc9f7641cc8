#pragma once

// The drawing framework's vocabulary: resource URLs and event types, resource ids made from
// them, and the view shell type of a view URL.

#include <com/tav/quor/drawing/framework/XResourceId.hxx>
#include <com/tav/quor/drawing/framework/XView.hxx>
#include <rtl/ustring.hxx>

#include <memory>

namespace qd
{
class ViewShell;
}

namespace qd::framework
{
namespace dfw = com::tav::quor::drawing::framework;

/** So far the helper's constants and its resource id operations; its per-window part needs
    the view shell base. Every resource URL is its prefix followed by a name, so a URL built
    anywhere compares equal to the same URL built here. The constants are made while the
    module loads: no other static initialiser may read them. */
class FrameworkHelper
{
public:
    static const rtl::OUString PaneUrlPrefix;
    static const rtl::OUString CenterPaneUrl;
    static const rtl::OUString FullScreenPaneUrl;
    static const rtl::OUString LeftBrevantPaneUrl;
    static const rtl::OUString LeftDrawPaneUrl;
    static const rtl::OUString RightPaneUrl;

    static const rtl::OUString ViewUrlPrefix;
    static const rtl::OUString BrevantViewUrl;
    static const rtl::OUString GraphicViewUrl;
    static const rtl::OUString OutlineViewUrl;
    static const rtl::OUString NotesViewUrl;
    static const rtl::OUString HandoutViewUrl;
    static const rtl::OUString SlideSorterViewUrl;
    static const rtl::OUString PresentationViewUrl;
    static const rtl::OUString TaskPaneViewUrl;

    static const rtl::OUString ToolBarUrlPrefix;
    static const rtl::OUString ViewTabBarUrl;

    static const rtl::OUString TaskPanelUrlPrefix;
    static const rtl::OUString MasterPagesPanelUrl;
    static const rtl::OUString LayoutsPanelUrl;
    static const rtl::OUString TableDesignPanelUrl;
    static const rtl::OUString CustomAnimationsPanelUrl;
    static const rtl::OUString SlideTransitionsPanelUrl;
    static const rtl::OUString AnimationSchemesPanelUrl;

    static const rtl::OUString ResourceActivationRequestedEvent;
    static const rtl::OUString ResourceDeactivationRequestEvent;
    static const rtl::OUString ResourceActivationEvent;
    static const rtl::OUString ResourceDeactivationEvent;
    static const rtl::OUString ConfigurationUpdateStartEvent;
    static const rtl::OUString ConfigurationUpdateEndEvent;

    /** The presentation factory's bare slide show view; not `PresentationViewUrl`. */
    static const rtl::OUString SlideShowViewUrl;

    static com::tav::quor::orv::Reference<dfw::XResourceId>
    CreateResourceId(const rtl::OUString& rsResourceURL);
    static com::tav::quor::orv::Reference<dfw::XResourceId>
    CreateResourceId(const rtl::OUString& rsResourceURL, const rtl::OUString& rsAnchorURL);
    static com::tav::quor::orv::Reference<dfw::XResourceId>
    CreateResourceId(const rtl::OUString& rsResourceURL, const rtl::OUString& rsFirstAnchorURL,
                     const rtl::OUString& rsSecondAnchorURL);
    static com::tav::quor::orv::Reference<dfw::XResourceId>
    CreateResourceId(const rtl::OUString& rsResourceURL,
                     const com::tav::quor::orv::Reference<dfw::XResourceId>& xAnchorId);

    /** The resource URL, then " | " and each anchor URL; empty for an absent or empty id. */
    static rtl::OUString
    ResourceIdToString(const com::tav::quor::orv::Reference<dfw::XResourceId>& xId);

    /** The view shell type of one of the eight view URLs, 0 for any other string. */
    static sal_Int32 GetViewShellType(const rtl::OUString& rsViewURL);
    /** The view URL of a view shell type 1 to 8, empty for any other. */
    static rtl::OUString GetViewURL(sal_Int32 nViewShellType);

    /** The view shell that a framework view wraps, empty for any other view. */
    static std::shared_ptr<ViewShell>
    GetViewShellOfView(const com::tav::quor::orv::Reference<dfw::XView>& xView);
};
} // namespace qd::framework
