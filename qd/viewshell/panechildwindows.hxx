// The side panes' child windows of the view frame, their docking windows with the content
// window in which a pane shows its view, and the shells the panes put on the shell stack.
#pragma once

#include <appframe/childwin.hxx>
#include <appframe/shell.hxx>
#include <guikit/dockwin.hxx>

class QfxModule;

namespace qd
{
class PaneDockingWindow : public DockingWindow
{
public:
    explicit PaneDockingWindow(::Window* pParent);
    /** The window in which the pane shows its view; owned by the docking window. */
    ::Window* GetContentWindow() const { return mpContentWindow; }
    void Resize() override;

private:
    ::Window* mpContentWindow;
};

/** The child window of one side pane: a docking window that hides instead of dying. */
class PaneChildWindow : public QfxChildWindow
{
public:
    PaneChildWindow(::Window* pParentWindow, sal_uInt16 nId);
    ~PaneChildWindow() override;
    /** The panes show with the view, whenever the framework lays them out: they do not take
        the keyboard from the view (a click into a pane gives it the focus). */
    bool WantsFocus() const override { return false; }
};

class LeftPaneBrevantChildWindow : public PaneChildWindow
{
public:
    static constexpr sal_uInt16 ID = 27414;
    static sal_uInt16 GetChildWindowId() { return ID; }
    static void RegisterChildWindow(bool bVisible, QfxModule* pModule, sal_uInt16 nFlags = 0);
};

class LeftPaneDrawChildWindow : public PaneChildWindow
{
public:
    static constexpr sal_uInt16 ID = 27415;
    static sal_uInt16 GetChildWindowId() { return ID; }
    static void RegisterChildWindow(bool bVisible, QfxModule* pModule, sal_uInt16 nFlags = 0);
};

class RightPaneChildWindow : public PaneChildWindow
{
public:
    static constexpr sal_uInt16 ID = 27416;
    static sal_uInt16 GetChildWindowId() { return ID; }
    static void RegisterChildWindow(bool bVisible, QfxModule* pModule, sal_uInt16 nFlags = 0);
};

class LeftBrevantPaneShell : public QfxShell
{
public:
    LeftBrevantPaneShell() { SetName(rtl::OUString(u"LeftBrevantPane")); }
};

class LeftDrawPaneShell : public QfxShell
{
public:
    LeftDrawPaneShell() { SetName(rtl::OUString(u"LeftDrawPane")); }
};

class RightPaneShell : public QfxShell
{
public:
    RightPaneShell() { SetName(rtl::OUString(u"RightPane")); }
};
} // namespace qd
