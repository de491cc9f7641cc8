// Creates the view shells of the view URLs in their panes, wraps each in a framework view and
// puts it on the shell stack. The side views that move between panes (the slide sorter of the
// left panes, the task pane) are parked when released and handed out again on the next
// request for the same id.
#pragma once

#include <com/tav/quor/drawing/framework/XConfigurationController.hxx>
#include <com/tav/quor/drawing/framework/XPane.hxx>
#include <com/tav/quor/drawing/framework/XResourceFactory.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>

#include <memory>
#include <vector>

class QfxViewFrame;
class Window;
class WorkWindow;

namespace qd
{
class FrameView;
class ViewShell;
class ViewShellBase;
} // namespace qd

namespace qd::framework
{
class ViewShellWrapper;

class BasicViewFactory
    : protected cppo::BaseMutex,
      public cppo::WeakComponentImplHelper<com::tav::quor::drawing::framework::XResourceFactory,
                                           com::tav::quor::lang::XInitialization,
                                           com::tav::quor::lang::XEventListener>
{
public:
    BasicViewFactory();
    ~BasicViewFactory() override;

    void disposing() override;
    /** The configuration controller going: parked views go for good, and no view is parked
        any more (nothing would hand it out again). */
    void disposing(const com::tav::quor::lang::EventObject& rEvent) override;
    /** The first argument is the frame controller. */
    void
    initialize(const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>& aArguments) override;
    com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XResource> createResource(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XResourceId>&
            rxViewId) override;
    void releaseResource(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XResource>& rxView)
        override;

    static rtl::OUString getImplementationName_static();
    static com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames_static();

    /** How many released views are parked. */
    size_t GetCachedViewCount() const;

private:
    struct ViewDescriptor;
    using ViewCache = std::vector<std::shared_ptr<ViewDescriptor>>;

    std::shared_ptr<ViewDescriptor> CreateView(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XResourceId>&
            rxViewId,
        QfxViewFrame& rFrame, ::Window& rWindow,
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XPane>& rxPane,
        FrameView* pFrameView);
    std::shared_ptr<ViewShell> CreateViewShell(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XResourceId>&
            rxViewId,
        QfxViewFrame& rFrame, ::Window& rWindow, FrameView* pFrameView);
    void ActivateCenterView(const std::shared_ptr<ViewDescriptor>& rpDescriptor);
    void ReleaseView(const std::shared_ptr<ViewDescriptor>& rpDescriptor, bool bDoNotCache);
    bool IsCacheable(const std::shared_ptr<ViewDescriptor>& rpDescriptor);
    std::shared_ptr<ViewDescriptor> GetViewFromCache(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XResourceId>&
            rxViewId,
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XPane>& rxPane);

    com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XConfigurationController>
        mxConfigurationController;
    std::vector<std::shared_ptr<ViewDescriptor>> maActiveViews;
    ViewShellBase* mpBase = nullptr;
    FrameView* mpFrameView = nullptr;
    ViewCache maViewCache;
    std::unique_ptr<WorkWindow> mpWindow;
    bool mbParkingEnded = false;
    com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XPane> mxLocalPane;
};
} // namespace qd::framework
