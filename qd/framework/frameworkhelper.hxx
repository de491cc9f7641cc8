// The drawing framework of one document window as the rest of the module sees it: resource
// URLs and event types, resource ids made from them, the view shell type of a view URL, and
// per window the requests for views and task panels, the view shell shown in a pane, the view
// mode commands and callbacks on configuration events.
#pragma once

#include <modulebase/qdglobalresourcecontainer.hxx>
#include <framework/callbackcaller.hxx>

#include <com/tav/quor/drawing/framework/XConfigurationController.hxx>
#include <com/tav/quor/drawing/framework/XResourceId.hxx>
#include <com/tav/quor/drawing/framework/XView.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <rtl/ustring.hxx>

#include <memory>

class QfxRequest;

namespace qd
{
class ViewShell;
class ViewShellBase;
} // namespace qd

namespace qd::framework
{
namespace dfw = com::tav::quor::drawing::framework;

/** One helper per view shell base, made on first use and kept until the base dies; it is
    invalid (its requests do nothing) without a configuration controller. Every resource URL is
    its prefix followed by a name, so a URL built anywhere compares equal to the same URL built
    here. The constants are made while the module loads: no other static initialiser may read
    them. */
class FrameworkHelper final : public QdGlobalResource,
                              public std::enable_shared_from_this<FrameworkHelper>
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
    /** The frame controller a factory is initialised with: its first argument; a runtime error
        when that is no controller. */
    static com::tav::quor::orv::Reference<com::tav::quor::frame::XController>
    ControllerArgument(const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>& rArguments);

    // ---- one helper per window ----------------------------------------------------------------
    static std::shared_ptr<FrameworkHelper> Instance(ViewShellBase& rBase);
    /** The helper of the base behind a frame controller of the module, else empty. */
    static std::shared_ptr<FrameworkHelper>
    Instance(const com::tav::quor::orv::Reference<com::tav::quor::frame::XController>& xController);
    /** Forgets the base's helper: a later Instance makes a new one. */
    static void ReleaseInstance(const ViewShellBase& rBase);
    /** Disposes the base's helper, which stays known but invalid. */
    static void DisposeInstance(const ViewShellBase& rBase);

    ~FrameworkHelper() override;
    FrameworkHelper(const FrameworkHelper&) = delete;
    FrameworkHelper& operator=(const FrameworkHelper&) = delete;

    bool IsValid() const { return mxConfigurationController.is(); }
    com::tav::quor::orv::Reference<dfw::XConfigurationController> GetConfigurationController() const
    {
        return mxConfigurationController;
    }
    /** The view shell shown in the pane, or empty. */
    std::shared_ptr<ViewShell> GetViewShell(const rtl::OUString& rsPaneURL);
    /** The active view of a view id, or of the first view the requested configuration puts
        into a pane id. */
    com::tav::quor::orv::Reference<dfw::XView>
    GetView(const com::tav::quor::orv::Reference<dfw::XResourceId>& xPaneOrViewId);
    /** Requests the pane and the view in it (replacing another view there); returns the view's
        id, empty when nothing was requested. */
    com::tav::quor::orv::Reference<dfw::XResourceId> RequestView(const rtl::OUString& rsViewURL,
                                                                 const rtl::OUString& rsPaneURL);
    /** Requests the right pane, the task pane view in it and the task panel. */
    void RequestTaskPanel(const rtl::OUString& rsTaskPanelURL);
    /** The view mode commands: the center pane's view for the slot. */
    void HandleModeChangeSlot(sal_uInt16 nSlotId, QfxRequest& rRequest);
    void UpdateConfiguration();
    /** With the module's own configuration controller, runs every queued request now. */
    void RequestSynchronousUpdate();

    /** The callback runs once: true on the first event of the type, false when none will
        come. */
    void RunOnConfigurationEvent(const rtl::OUString& rsEventType, const EventCallback& rCallback);
    /** As RunOnConfigurationEvent for the activation of one resource; false at once when it is
        active already. */
    void RunOnResourceActivation(const com::tav::quor::orv::Reference<dfw::XResourceId>& xId,
                                 const EventCallback& rCallback);
    /** Turns the main loop until the event was seen, at most 60,000 ms of the loop's clock:
        each turn moves the clock on by one millisecond. */
    void WaitForEvent(const rtl::OUString& rsEventType) const;
    void WaitForUpdate() const;

    /** Makes the helper invalid for good. */
    void Dispose();

private:
    class DisposeListener;
    class LifetimeController;

    explicit FrameworkHelper(ViewShellBase& rBase);
    void Initialize();
    void HandleControllerDisposing(const com::tav::quor::lang::EventObject& rEvent);
    void RunOnEvent(const rtl::OUString& rsEventType, const EventFilter& rFilter,
                    const EventCallback& rCallback) const;
    /** Runs a call to the controller: a disposed controller disposes the helper, any other
        failure is dropped. */
    template <class F> void Guarded(F aCall);

    ViewShellBase& mrBase;
    com::tav::quor::orv::Reference<dfw::XConfigurationController> mxConfigurationController;
    com::tav::quor::orv::Reference<com::tav::quor::lang::XComponent> mxDisposeListener;
};
} // namespace qd::framework
