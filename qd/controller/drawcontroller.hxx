#pragma once

// The component controller of a view shell base: it owns the drawing framework's
// configuration controller and module controller of the window, gives code that holds only
// the frame controller the base through its tunnel, and keeps the sub-controller of the main
// view.

#include <com/tav/quor/drawing/framework/XConfigurationController.hxx>
#include <com/tav/quor/drawing/framework/XControllerManager.hxx>
#include <com/tav/quor/drawing/framework/XModuleController.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>

namespace qd
{
class ViewShellBase;

class DrawController
    : protected cppo::BaseMutex,
      public cppo::WeakComponentImplHelper<com::tav::quor::frame::XController,
                                           com::tav::quor::drawing::framework::XControllerManager,
                                           com::tav::quor::lang::XOrvTunnel>
{
public:
    explicit DrawController(ViewShellBase& rBase);
    ~DrawController() override;

    /** Makes the window's configuration controller and module controller through the
        context's service manager, each initialised with this controller. Failures, missing
        services among them, leave both empty. */
    void ProvideFrameworkControllers(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& xContext);
    /** Disposes the two framework objects and forgets the base: the base is going. */
    void ReleaseViewShellBase();

    static const com::tav::quor::orv::Sequence<sal_Int8>& GetTunnelId();
    static const com::tav::quor::orv::Sequence<sal_Int8>& getOrvTunnelImplementationId()
    {
        return GetTunnelId();
    }
    ViewShellBase* GetViewShellBase() const { return mpBase; }
    /** The view shell base behind a frame controller of this module; none for another one. */
    static ViewShellBase* ViewShellBaseOf(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xController);
    /** The view-specific part of the controller, from the main view shell; may be empty. */
    void SetSubController(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xSubController);
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> GetSubController() const
    {
        return mxSubController;
    }

    void disposing() override;

    // XController
    com::tav::quor::orv::Reference<com::tav::quor::frame::XModel> getModel() override { return {}; }
    com::tav::quor::orv::Reference<com::tav::quor::frame::XFrame> getFrame() override { return {}; }
    com::tav::quor::orv::Any getViewData() override { return {}; }
    void restoreViewData(const com::tav::quor::orv::Any&) override {}
    // XControllerManager
    com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XConfigurationController>
    getConfigurationController() override;
    com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XModuleController>
    getModuleController() override;
    // XOrvTunnel
    sal_Int64 getSomething(const com::tav::quor::orv::Sequence<sal_Int8>& rId) override;

private:
    void DisposeFrameworkControllers();
    void ThrowIfDisposed() const;

    ViewShellBase* mpBase;
    com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XConfigurationController>
        mxConfigurationController;
    com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XModuleController>
        mxModuleController;
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> mxSubController;
};
} // namespace qd
