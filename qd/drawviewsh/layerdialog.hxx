// The layer dialog child window: a docking window at the frame's right edge with the layer tabs
// of the frame's main draw view, so that a presentation, whose views show no layer tabs, can
// switch, insert and rename layers.
#pragma once

#include <viewshell/panechildwindows.hxx>

#include <appframe/childwin.hxx>

#include <memory>

namespace qd
{
class DrawViewShell;
class LayerTabBar;
class ViewShellBase;

/** The docking window holding the layer tabs; they follow the main view shell, and are gone
    while it is no draw view shell. */
class LayerDialogContent : public PaneDockingWindow
{
public:
    LayerDialogContent(::Window* pParent, QfxBindings* pBindings, ViewShellBase* pBase);
    ~LayerDialogContent() override;
    void Resize() override;
    LayerTabBar* GetLayerTabBar() const { return mpLayerTabBar.get(); }
    /** Makes the tabs for the base's main view shell when it is a draw view shell. */
    void Connect();
    /** Lets go of the tabs and of the shell they showed. */
    void Disconnect();

private:
    DECL_LINK(EventMultiplexerListener, void*);

    ViewShellBase* mpBase;
    DrawViewShell* mpShell = nullptr;
    std::unique_ptr<LayerTabBar> mpLayerTabBar;
};

/** The child window of the command "LayerDialogChildWindow". */
class LayerDialogWrapper : public QfxChildWindow
{
public:
    LayerDialogWrapper(::Window* pParent, sal_uInt16 nId, QfxBindings* pBindings);
};
} // namespace qd
