// The drawing framework of one document window as the layers above it see it: the access the
// views declare (viewshell/frameworkaccess.hxx: resource URLs, event types and ids, the view
// requests of a window) and, per window, the helper's configuration controller, the view shell
// of a framework view, synchronous updates and callbacks on configuration events.
#pragma once

#include <modulebase/qdglobalresourcecontainer.hxx>
#include <framework/callbackcaller.hxx>
#include <viewshell/frameworkaccess.hxx>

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
    invalid (its requests do nothing) without a configuration controller. */
class FrameworkHelper final : public FrameworkAccess,
                              public QdGlobalResource,
                              public std::enable_shared_from_this<FrameworkHelper>
{
public:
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
    std::shared_ptr<ViewShell> GetViewShell(const rtl::OUString& rsPaneURL) override;
    /** The active view of a view id, or of the first view the requested configuration puts
        into a pane id. */
    com::tav::quor::orv::Reference<dfw::XView>
    GetView(const com::tav::quor::orv::Reference<dfw::XResourceId>& xPaneOrViewId) override;
    /** Requests the pane and the view in it (replacing another view there); returns the view's
        id, empty when nothing was requested. */
    com::tav::quor::orv::Reference<dfw::XResourceId>
    RequestView(const rtl::OUString& rsViewURL, const rtl::OUString& rsPaneURL) override;
    /** Requests the right pane, the task pane view in it and the task panel. */
    void RequestTaskPanel(const rtl::OUString& rsTaskPanelURL) override;
    /** The view mode commands: the center pane's view for the slot. */
    void HandleModeChangeSlot(sal_uInt16 nSlotId, QfxRequest& rRequest) override;
    void UpdateConfiguration();
    void RequestSynchronousUpdate() override;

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
