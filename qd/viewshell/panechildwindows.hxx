// The side panes' child windows of the view frame, their docking windows (a title bar with the
// pane's title and a close button, borders, and the content window in which a pane shows its
// view), and the shells the panes put on the shell stack.
#pragma once

#include <appframe/childwin.hxx>
#include <appframe/shell.hxx>
#include <basetools/link.hxx>
#include <guikit/dockwin.hxx>

#include <memory>
#include <string>

class QfxBindings;
class QfxModule;
class ToolBox;

namespace qd
{
/** The titles of the side panes. */
inline constexpr sal_uInt16 STR_LEFT_PANE_DRAW_TITLE = 20700;
inline constexpr sal_uInt16 STR_LEFT_PANE_BREVANT_TITLE = 20701;
inline constexpr sal_uInt16 STR_RIGHT_PANE_TITLE = 20702;

class PaneDockingWindow : public DockingWindow
{
public:
    /** The item of the title tool box that closes the pane. */
    static constexpr sal_uInt16 CLOSE_ITEM = 1;
    /** The borders around the content window, in pixels. */
    static constexpr long BORDER_TOP = 1;
    static constexpr long BORDER_RIGHT = 3;
    static constexpr long BORDER_BOTTOM = 3;
    static constexpr long BORDER_LEFT = 3;

    /** The pane toggled by the command nChildWindowId, sent through the bindings' dispatcher. */
    PaneDockingWindow(::Window* pParent, QfxBindings* pBindings, sal_uInt16 nChildWindowId,
                      const rtl::OUString& rTitle);
    explicit PaneDockingWindow(::Window* pParent);
    ~PaneDockingWindow() override;
    /** The window in which the pane shows its view; owned by the docking window. */
    ::Window* GetContentWindow() const { return mpContentWindow; }
    const rtl::OUString& GetTitle() const { return maTitle; }
    std::shared_ptr<ToolBox> GetTitleToolBox() const { return mpTitleToolBox; }
    /** A new or cleared title tool box with the close button. */
    void InitializeTitleToolBox();
    /** A drop-down item before the close button; its id. */
    sal_uInt16 AddMenu(const rtl::OUString& rText, const std::string& rHelpId,
                       const Link& rCallback);
    /** The height of the title bar. */
    long GetTitleHeight() const;

    void Resize() override;
    void Paint(const Rectangle& rRect) override;
    bool PrepareToggleFloatingMode() override;
    /** Floating, the pane is a top window of its own; docked, it is back in its frame. */
    void ToggleFloatingMode() override;

private:
    DECL_LINK(OnTitleToolBoxSelect, void*);
    void Layout();

    QfxBindings* mpBindings;
    rtl::OUString maTitle;
    Link maMenuCallback;
    std::shared_ptr<ToolBox> mpTitleToolBox;
    sal_uInt16 mnChildWindowId;
    ::Window* mpContentWindow;
    ::Window* mpDockParent = nullptr; // the frame's window while the pane floats
};

/** The child window of one side pane: a docking window that hides instead of dying. */
class PaneChildWindow : public QfxChildWindow
{
public:
    PaneChildWindow(::Window* pParentWindow, sal_uInt16 nId, QfxBindings* pBindings = nullptr);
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

/** The shells of the side panes: no commands of their own; each interface registers its pane's
    child window. */
class LeftBrevantPaneShell : public QfxShell
{
public:
    TYPEINFO_OVERRIDE();
    LeftBrevantPaneShell() { SetName(rtl::OUString(u"LeftBrevantPane")); }
    static QfxInterface* GetStaticInterface();
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }

private:
    static QfxInterface* pInterface;
};

class LeftDrawPaneShell : public QfxShell
{
public:
    TYPEINFO_OVERRIDE();
    LeftDrawPaneShell() { SetName(rtl::OUString(u"LeftDrawPane")); }
    static QfxInterface* GetStaticInterface();
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }

private:
    static QfxInterface* pInterface;
};

class RightPaneShell : public QfxShell
{
public:
    TYPEINFO_OVERRIDE();
    RightPaneShell() { SetName(rtl::OUString(u"RightPane")); }
    static QfxInterface* GetStaticInterface();
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }

private:
    static QfxInterface* pInterface;
};
} // namespace qd
