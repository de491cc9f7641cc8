// The drawing framework's view of one view shell in one pane. It follows the pane window's
// size and can move into another pane without the view shell being made again.
#pragma once

#include <com/tav/quor/awt/XWindow.hxx>
#include <com/tav/quor/awt/XWindowListener.hxx>
#include <com/tav/quor/drawing/framework/XRelocatableResource.hxx>
#include <com/tav/quor/drawing/framework/XResourceId.hxx>
#include <com/tav/quor/drawing/framework/XView.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>

#include <memory>

namespace qd
{
class ViewShell;
}

namespace qd::framework
{
class ViewShellWrapper
    : protected cppo::BaseMutex,
      public cppo::WeakComponentImplHelper<com::tav::quor::drawing::framework::XView,
                                           com::tav::quor::lang::XOrvTunnel,
                                           com::tav::quor::awt::XWindowListener,
                                           com::tav::quor::drawing::framework::XRelocatableResource>
{
public:
    /** With a window the wrapper listens to it and sizes the view shell to it once. */
    ViewShellWrapper(
        const std::shared_ptr<ViewShell>& pViewShell,
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XResourceId>&
            rxViewId,
        const com::tav::quor::orv::Reference<com::tav::quor::awt::XWindow>& rxWindow);
    ~ViewShellWrapper() override;

    void disposing() override;

    static const com::tav::quor::orv::Sequence<sal_Int8>& getOrvTunnelImplementationId();
    sal_Int64 getSomething(const com::tav::quor::orv::Sequence<sal_Int8>& rId) override;

    std::shared_ptr<ViewShell> GetViewShell() const { return mpViewShell; }

    // XResource
    com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XResourceId>
    getResourceId() override;
    bool isAnchorOnly() override { return false; }

    // XRelocatableResource
    bool relocateToAnchor(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XResource>&
            xResource) override;

    // XWindowListener
    void windowResized(const com::tav::quor::awt::WindowEvent& rEvent) override;
    void windowMoved(const com::tav::quor::awt::WindowEvent&) override {}
    void windowShown(const com::tav::quor::lang::EventObject& rEvent) override;
    void windowHidden(const com::tav::quor::lang::EventObject&) override {}
    void disposing(const com::tav::quor::lang::EventObject& rEvent) override;

private:
    void Listen(const com::tav::quor::orv::Reference<com::tav::quor::awt::XWindow>& rxWindow);
    void StopListening();

    std::shared_ptr<ViewShell> mpViewShell;
    const com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XResourceId> mxViewId;
    com::tav::quor::orv::Reference<com::tav::quor::awt::XWindow> mxWindow;
};
} // namespace qd::framework
