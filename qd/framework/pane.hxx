// The window areas in which the drawing framework shows its views.
#pragma once

#include <com/tav/quor/awt/XWindow.hxx>
#include <com/tav/quor/drawing/framework/XPane.hxx>
#include <com/tav/quor/drawing/framework/XResourceId.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/rendering/XCanvas.hxx>
#include <cppo/basemutex.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>
#include <cppo/compbase.hxx>

#include <memory>

class QfxShell;
class Window;
class WorkWindow;

namespace qd
{
class ViewShellBase;
}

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

/** A side pane in a child window of the view frame; released, it is kept and its child window
    hidden, so that the next request gets it back. */
class ChildWindowPane : public Pane, public com::tav::quor::lang::XEventListener
{
public:
    ChildWindowPane(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XResourceId>&
            rxPaneId,
        sal_uInt16 nChildWindowId, ViewShellBase& rViewShellBase, std::unique_ptr<QfxShell> pShell);
    ~ChildWindowPane() override;

    com::tav::quor::orv::Any queryInterface(const com::tav::quor::orv::Type& rType) override;
    void acquire() noexcept override { Pane::acquire(); }
    void release() noexcept override { Pane::release(); }

    void disposing() override;
    ::Window* GetWindow() override;
    com::tav::quor::orv::Reference<com::tav::quor::awt::XWindow> getWindow() override;
    void disposing(const com::tav::quor::lang::EventObject& rEvent) override;
    /** Hides the child window and forgets its content window. */
    void Hide();

private:
    sal_uInt16 mnChildWindowId;
    ViewShellBase& mrViewShellBase;
    std::unique_ptr<QfxShell> mpShell;
    bool mbHasBeenActivated = false;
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
