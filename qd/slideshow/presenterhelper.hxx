// The window toolkit's services for the presenter console: child windows, pane canvases and
// canvases by service name, bitmaps from files, the mouse capture and window extents.
#pragma once

#include <com/tav/quor/drawing/XPresenterHelper.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>

#include <memory>
#include <vector>

class GraphicFilter;
class Window;

namespace qd::presenter
{
using PresenterHelperBase = cppo::WeakComponentImplHelper<
    com::tav::quor::lang::XInitialization, com::tav::quor::drawing::XPresenterHelper,
    com::tav::quor::lang::XEventListener, com::tav::quor::lang::XServiceInfo>;

class PresenterHelper : private cppo::BaseMutex, public PresenterHelperBase
{
public:
    explicit PresenterHelper(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& rxContext);
    ~PresenterHelper() override;

    // The windows it made and still owns go with it.
    void disposing() override;

    // takes any arguments and does nothing
    void initialize(const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>&) override {}

    com::tav::quor::orv::Reference<com::tav::quor::awt::XWindow>
    createWindow(const com::tav::quor::orv::Reference<com::tav::quor::awt::XWindow>& rxParentWindow,
                 bool bCreateSystemChildWindow, bool bInitiallyVisible,
                 bool bEnableChildTransparentMode, bool bEnableParentClip) override;
    com::tav::quor::orv::Reference<com::tav::quor::rendering::XCanvas> createSharedCanvas(
        const com::tav::quor::orv::Reference<com::tav::quor::rendering::XSpriteCanvas>&
            rxUpdateCanvas,
        const com::tav::quor::orv::Reference<com::tav::quor::awt::XWindow>& rxUpdateWindow,
        const com::tav::quor::orv::Reference<com::tav::quor::rendering::XCanvas>& rxSharedCanvas,
        const com::tav::quor::orv::Reference<com::tav::quor::awt::XWindow>& rxSharedWindow,
        const com::tav::quor::orv::Reference<com::tav::quor::awt::XWindow>& rxWindow) override;
    com::tav::quor::orv::Reference<com::tav::quor::rendering::XCanvas>
    createCanvas(const com::tav::quor::orv::Reference<com::tav::quor::awt::XWindow>& rxWindow,
                 sal_Int16 nRequestedCanvasFeatures,
                 const rtl::OUString& rsOptionalCanvasServiceName) override;
    void bringToTop(
        const com::tav::quor::orv::Reference<com::tav::quor::awt::XWindow>& rxWindow) override;
    com::tav::quor::orv::Reference<com::tav::quor::rendering::XBitmap>
    loadBitmap(const rtl::OUString& rsURL,
               const com::tav::quor::orv::Reference<com::tav::quor::rendering::XCanvas>& rxCanvas)
        override;
    void captureMouse(
        const com::tav::quor::orv::Reference<com::tav::quor::awt::XWindow>& rxWindow) override;
    void releaseMouse(
        const com::tav::quor::orv::Reference<com::tav::quor::awt::XWindow>& rxWindow) override;
    com::tav::quor::awt::Rectangle getWindowExtentsRelative(
        const com::tav::quor::orv::Reference<com::tav::quor::awt::XWindow>& rxWindow,
        const com::tav::quor::orv::Reference<com::tav::quor::awt::XWindow>& rxRelativeTo) override;

    // A window it made was disposed: the toolkit window goes too.
    void disposing(const com::tav::quor::lang::EventObject& rEvent) override;

    rtl::OUString getImplementationName() override { return getImplementationName_static(); }
    bool supportsService(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override
    {
        return getSupportedServiceNames_static();
    }
    static rtl::OUString getImplementationName_static();
    static com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames_static();

private:
    com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext> mxComponentContext;
    std::unique_ptr<GraphicFilter> mpGraphicFilter;
    // the toolkit windows made here, in the order they were made
    struct OwnWindow
    {
        com::tav::quor::orv::Reference<com::tav::quor::awt::XWindow> xWindow;
        std::unique_ptr<::Window> pWindow;
    };
    std::vector<OwnWindow> maWindows;
};

com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> PresenterHelper_createInstance(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& rxContext);
} // namespace qd::presenter
