#pragma once

// The window areas in which the drawing framework shows its views.

#include <com/tav/quor/awt/XWindow.hxx>
#include <com/tav/quor/drawing/framework/XPane.hxx>
#include <com/tav/quor/drawing/framework/XResourceId.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/rendering/XCanvas.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>

#include <memory>

class Window;
class WorkWindow;

namespace qd::framework
{
class Pane : protected cppo::BaseMutex,
             public cppo::WeakComponentImplHelper<com::tav::quor::drawing::framework::XPane,
                                                  com::tav::quor::lang::XOrvTunnel>
{
public:
    Pane(const com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XResourceId>&
             rxPaneId,
         ::Window* pWindow);
    ~Pane() override;

    void disposing() override;
    /** The toolkit window of the pane while a component window is held, else null. */
    virtual ::Window* GetWindow();

    static const com::tav::quor::orv::Sequence<sal_Int8>& getOrvTunnelImplementationId();
    sal_Int64 getSomething(const com::tav::quor::orv::Sequence<sal_Int8>& rId) override;

    com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XResourceId>
    getResourceId() override;
    bool isAnchorOnly() override;
    com::tav::quor::orv::Reference<com::tav::quor::awt::XWindow> getWindow() override;
    com::tav::quor::orv::Reference<com::tav::quor::rendering::XCanvas> getCanvas() override;

protected:
    /** The canvas of the pane's window: none here, there is no canvas library to draw with. */
    virtual com::tav::quor::orv::Reference<com::tav::quor::rendering::XCanvas> CreateCanvas();
    void SetWindow(::Window* pWindow);
    void ThrowIfDisposed() const;

    com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XResourceId> mxPaneId;
    ::Window* mpWindow;
    com::tav::quor::orv::Reference<com::tav::quor::awt::XWindow> mxWindow;
    com::tav::quor::orv::Reference<com::tav::quor::rendering::XCanvas> mxCanvas;
};

/** A pane over a window that another owns: the center pane over the view window. */
class FrameWindowPane : public Pane
{
public:
    FrameWindowPane(const com::tav::quor::orv::Reference<
                        com::tav::quor::drawing::framework::XResourceId>& rxPaneId,
                    ::Window* pWindow);
    bool isAnchorOnly() override { return false; }
};

/** A pane that fills a top-level window of its own, shown in full-screen mode. */
class FullScreenPane : public FrameWindowPane
{
public:
    FullScreenPane(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& rxContext,
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XResourceId>&
            rxPaneId,
        const ::Window* pViewShellWindow);
    ~FullScreenPane() override;

    void disposing() override;
    WorkWindow* GetWorkWindow() const { return mpWorkWindow.get(); }

    /** The "ScreenNumber" argument of a full resource URL's arguments; 1 without it. */
    static sal_Int32 ExtractScreenNumber(const rtl::OUString& rsArguments);

protected:
    com::tav::quor::orv::Reference<com::tav::quor::rendering::XCanvas> CreateCanvas() override;

private:
    com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext> mxComponentContext;
    std::unique_ptr<WorkWindow> mpWorkWindow;
};
} // namespace qd::framework
