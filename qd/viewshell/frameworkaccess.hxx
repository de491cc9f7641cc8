// What the view shells, their base and the views ask of the drawing framework above them: its
// resource URLs and event types, resource ids made from them, the view URL of a view shell
// type, the modules each kind of window installs, and per window the view and task panel
// requests, the view shell of a pane and the view mode commands. The framework
// (framework/frameworkhelper.cxx, moduleinitializers.cxx) defines these; its `FrameworkHelper`
// is the access of one window.
#pragma once

#include <com/tav/quor/drawing/framework/XConfigurationController.hxx>
#include <com/tav/quor/drawing/framework/XPane.hxx>
#include <com/tav/quor/drawing/framework/XResourceId.hxx>
#include <com/tav/quor/drawing/framework/XView.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <rtl/ustring.hxx>

#include <memory>

class QfxRequest;
class Window;

namespace qd
{
class ViewShell;
class ViewShellBase;
} // namespace qd

namespace qd::framework
{
namespace dfw = com::tav::quor::drawing::framework;

/** Every resource URL is its prefix followed by a name, so a URL built anywhere compares equal
    to the same URL built here. The constants are made while the module loads: no other static
    initialiser may read them. */
class FrameworkAccess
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

    /** With the module's own configuration controller, runs its queued requests one by one
        until the resource is active or none is left; nothing with another controller. */
    static void ProcessRequestsUntilActive(
        const com::tav::quor::orv::Reference<dfw::XConfigurationController>& xController,
        const com::tav::quor::orv::Reference<dfw::XResourceId>& xId);
    /** The window of one of the module's panes; null for any other pane. */
    static ::Window* GetPaneWindow(const com::tav::quor::orv::Reference<dfw::XPane>& xPane);

    /** The access of the base's window (its `FrameworkHelper`), made on first use. */
    static std::shared_ptr<FrameworkAccess> Of(ViewShellBase& rBase);

    /** The view shell shown in the pane, or empty. */
    virtual std::shared_ptr<ViewShell> GetViewShell(const rtl::OUString& rsPaneURL) = 0;
    /** The active view of a view id, or of the first view the requested configuration puts
        into a pane id. */
    virtual com::tav::quor::orv::Reference<dfw::XView>
    GetView(const com::tav::quor::orv::Reference<dfw::XResourceId>& xPaneOrViewId) = 0;
    /** Requests the pane and the view in it (replacing another view there); returns the view's
        id, empty when nothing was requested. */
    virtual com::tav::quor::orv::Reference<dfw::XResourceId>
    RequestView(const rtl::OUString& rsViewURL, const rtl::OUString& rsPaneURL) = 0;
    /** Requests the right pane, the task pane view in it and the task panel. */
    virtual void RequestTaskPanel(const rtl::OUString& rsTaskPanelURL) = 0;
    /** The view mode commands: the center pane's view for the slot. */
    virtual void HandleModeChangeSlot(sal_uInt16 nSlotId, QfxRequest& rRequest) = 0;
    /** With the module's own configuration controller, runs every queued request now. */
    virtual void RequestSynchronousUpdate() = 0;

protected:
    ~FrameworkAccess() = default;
};

namespace frame = com::tav::quor::frame;

/** Drawings: center view focus, the slide sorter of the left drawing pane, tool bars. */
void InitializeDrawModules(const com::tav::quor::orv::Reference<frame::XController>& rxController);
/** Presentations (also their outline and slide sorter windows): center view focus, view tab
    bar, the slide sorter of the left pane, the task pane with its read-only observer, tool
    bars and the shell stack guard. */
void InitializeBrevantModules(
    const com::tav::quor::orv::Reference<frame::XController>& rxController);
/** The slide show window: center view focus only. */
void InitializePresentationModules(
    const com::tav::quor::orv::Reference<frame::XController>& rxController);
} // namespace qd::framework
