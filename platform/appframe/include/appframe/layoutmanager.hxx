// The frame's layout manager and the frame's component face: the user interface elements a view
// frame (or a component frame) shows around its view (the menu bar, tool bars and the status
// bar), made from the module's user interface configuration, asked for, shown, hidden and
// destroyed by resource URL ("private:resource/menubar/menubar", "private:resource/toolbar/NAME",
// "private:resource/statusbar/statusbar"), docked on the frame window's edges. In a view frame
// each item runs its command through the frame's dispatcher and its state (enabled, checked,
// text) follows the command's state through the frame's bindings; in a component frame, whose
// controller dispatches its own commands, items go through the frame's dispatch provider and
// follow the states its dispatchers report to their status listeners. Context menus by name
// ("private:resource/popupmenu/NAME") open through ExecutePopup. A component frame's tool bar
// item can be a window of its own (a font name box, a colour list) that a module registers
// for the item's command: it runs the command with arguments and shows the command's state.

#pragma once

#include <appframe/uiconfig.hxx>

#include <basetools/gen.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/frame/FrameAction.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/frame/XToolbarController.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/frame/XFrameActionListener.hxx>
#include <com/tav/quor/frame/XLayoutManager.hxx>
#include <com/tav/quor/ui/XUIElement.hxx>
#include <cppo/implbase.hxx>
#include <cppo/silentproperties.hxx>
#include <rtl/ref.hxx>
#include <rtl/ustring.hxx>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class Menu;
class QfxDispatcher;
class QfxViewFrame;
class StatusBar;
class ToolBox;
class Window;
class WorkWindow;

namespace qfx
{
class DispatchStates;

// The window of a component frame's tool bar or status bar item: made in the bar by the
// factory its module registered for the item's command, told the command's state whenever it
// changes.
class ToolBarItemWindow
{
public:
    virtual ~ToolBarItemWindow();
    virtual Window& GetWindow() = 0;
    // The command's state: enabled, and the value its dispatcher reported (void for none).
    virtual void StateChanged(bool bEnabled, const com::tav::quor::orv::Any& rValue) = 0;
};
// Runs the item's command with these arguments.
using ToolBarItemDispatch = std::function<void(
    const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs)>;
using ToolBarItemFactory =
    std::function<std::unique_ptr<ToolBarItemWindow>(ToolBox& rBox, ToolBarItemDispatch)>;
// Registers the item window of a command for every component frame's tool bars made from then
// on; a later registration of the command replaces it.
void RegisterToolBarItemWindow(const rtl::OUString& rCommand, ToolBarItemFactory aFactory);
// The same for a component frame's status bar: the window covers the command's item.
using StatusBarItemFactory =
    std::function<std::unique_ptr<ToolBarItemWindow>(StatusBar& rBar, ToolBarItemDispatch)>;
void RegisterStatusBarItemWindow(const rtl::OUString& rCommand, StatusBarItemFactory aFactory);

inline constexpr char16_t MENUBAR_URL[] = u"private:resource/menubar/menubar";
inline constexpr char16_t STATUSBAR_URL[] = u"private:resource/statusbar/statusbar";
inline constexpr char16_t TOOLBAR_PREFIX[] = u"private:resource/toolbar/";
inline constexpr char16_t POPUPMENU_PREFIX[] = u"private:resource/popupmenu/";

// Enables and checks the menu's items (and its sub menus') as the dispatcher says their
// commands' states are: a command nobody serves now shows disabled.
void UpdateMenuStates(QfxDispatcher& rDispatcher, Menu& rMenu);

class LayoutManager
    : public cppo::SilentProperties<cppo::WeakImplHelper<com::tav::quor::frame::XLayoutManager,
                                                         com::tav::quor::beans::XPropertySet>>
{
public:
    // The elements go into the view frame's window; the configuration names their items.
    LayoutManager(QfxViewFrame& rFrame, UIConfiguration aConfig);
    // The elements go into a component frame's window; their commands go through the frame's
    // dispatch provider (the frame asks its controller), their states come from the
    // dispatchers' status events.
    LayoutManager(
        WorkWindow& rWindow,
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XDispatchProvider>& xProvider,
        UIConfiguration aConfig);
    ~LayoutManager() override;

    // ---- XLayoutManager ---------------------------------------------------------------------
    void lock() override;
    void unlock() override;
    // Makes (or shows again) the element; false for a URL the configuration does not know.
    bool requestElement(const rtl::OUString& rResourceURL) override;
    void destroyElement(const rtl::OUString& rResourceURL) override;
    void setVisible(bool bVisible) override;
    bool hideElement(const rtl::OUString& rResourceURL) override;
    // The requested element; its real interface is its window's component face while it
    // stands.
    com::tav::quor::orv::Reference<com::tav::quor::ui::XUIElement>
    getElement(const rtl::OUString& rResourceURL) override;

    // ---- XPropertySet: "AutomaticToolbars" (bool), "Visible" (bool, read only) ------------------
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySetInfo>
    getPropertySetInfo() override
    {
        return {};
    }
    void setPropertyValue(const rtl::OUString& rName,
                          const com::tav::quor::orv::Any& rValue) override;
    com::tav::quor::orv::Any getPropertyValue(const rtl::OUString& rName) override;

    // Asks for the menu bar, the standard tool bar and the status bar, which every window of
    // the module shows; the frame does so once its view stands (the items find their commands
    // in the view's shells).
    void RequestDefaultElements();

    // ---- what the frame and the tests ask -------------------------------------------------
    bool isElementVisible(const rtl::OUString& rResourceURL) override;
    // The requested elements, in the order they were asked for.
    std::vector<rtl::OUString> getElements() const;
    Window* GetElementWindow(const rtl::OUString& rResourceURL) const;
    bool IsVisible() const { return mbVisible; }
    bool IsLocked() const { return mnLockCount > 0; }
    // The area left for the view in the frame window's pixels.
    Rectangle GetComponentArea() const { return maComponentArea; }
    // Told the area whenever the layout changes it (the frame's window placed its view there).
    void SetComponentAreaHdl(std::function<void(const Rectangle&)> aHdl);
    // Places the visible elements on the window's edges and the view in what is left; waits
    // while locked. The frame calls it when its window's size changes.
    void Layout();
    // The elements' states are refreshed: after input in the frame's window the selection may
    // have changed.
    void InvalidateStates();
    // Opens the context menu "private:resource/popupmenu/NAME" (or a bare NAME) at a point of
    // the window; the chosen command runs. False when the configuration has no such menu or
    // nothing was chosen.
    bool ExecutePopup(const rtl::OUString& rName, Window* pWindow, const Point& rPos);
    // Opens the tool bar "private:resource/toolbar/NAME" as a menu of its items below a button
    // of the window (a drop-down's sub tool bar); the chosen command runs. False when the
    // configuration has no such bar or nothing was chosen.
    bool ExecuteSubToolBar(const rtl::OUString& rResourceURL, Window* pWindow,
                           const Rectangle& rButton);
    // Enables and checks the menu's items (and its sub menus') as their commands' states say.
    void UpdateMenuStates(Menu& rMenu);
    // Runs a command of an element's item through the frame's dispatcher (or dispatch
    // provider); false when nothing ran it.
    bool Dispatch(const rtl::OUString& rCommand);
    // A component frame's commands take arguments; a view frame's run without.
    bool DispatchSlot(
        sal_uInt16 nSlot,
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs = {});
    // The item window a tool bar or status bar element shows for a command; null when it has
    // none.
    ToolBarItemWindow* GetItemWindow(const rtl::OUString& rResourceURL,
                                     const rtl::OUString& rCommand) const;
    // The elements go, before the frame's window.
    void dispose();

private:
    struct Element;
    Element* ImplFind(const rtl::OUString& rResourceURL) const;
    std::unique_ptr<Element> ImplCreate(const rtl::OUString& rResourceURL);
    void ImplCreateMenuBar(Element& rElement, const std::vector<UIItem>& rItems);
    void ImplCreateToolBar(Element& rElement, const std::vector<UIItem>& rItems);
    // The registered item windows of a component frame's tool bar.
    void ImplCreateItemWindows(Element& rElement, ToolBox& rBox);
    // Runs the item's command with arguments on the next turn.
    ToolBarItemDispatch ImplItemDispatch(sal_uInt16 nId);
    static long ItemCommandHdl(void*, void* pData);
    void ImplItemCommandRan(sal_uInt16 nId);
    void ImplAddItemWindow(Element& rElement, sal_uInt16 nId, const rtl::OUString& rCommand,
                           std::unique_ptr<ToolBarItemWindow> pItem);
    // The element's item windows of the command are told its state.
    void ImplTellItemWindows(const Element& rElement, sal_uInt16 nId) const;
    static void ImplPlaceItemWindows(const Element& rElement);
    void ImplCreateStatusBar(Element& rElement, const std::vector<UIItem>& rItems);
    void ImplFillMenu(Menu& rMenu, const std::vector<UIItem>& rItems);
    // The items of the configuration's element as a menu at the rectangle; the choice runs.
    bool ImplExecuteItems(const rtl::OUString& rURL, Window* pWindow, const Rectangle& rAt,
                          sal_uInt16 nFlags);
    // Lays the tool bars out in rows from the edge at nEdge (upwards for the bottom edge); the
    // height they take.
    static long ImplLayoutRows(const std::vector<Window*>& rBars, long nEdge, long nWidth,
                               bool bUpwards);
    void ImplDestroy(Element& rElement);
    sal_uInt16 ImplIdOf(const rtl::OUString& rCommand);
    // A component frame's command changed its state: its tool bar and status bar items follow.
    void ImplStateChanged(sal_uInt16 nId);
    void ImplApplyState(ToolBox& rBox, sal_uInt16 nId) const;
    void ImplApplyState(StatusBar& rBar, sal_uInt16 nId) const;
    void ImplUpdateMenuStates(Menu& rMenu);
    static long ToolBoxSelectHdl(void* pThis, void* pBox);
    static long ToolBoxDropdownHdl(void* pThis, void* pBox);
    // The controllers a component frame's tool bar or status bar items name in the
    // configuration.
    void ImplCreateControllers(Element& rElement, Window& rBar, const std::vector<UIItem>& rItems);
    // The controller of a tool bar item, or null.
    com::tav::quor::orv::Reference<com::tav::quor::frame::XToolbarController>
    ImplControllerOf(const ToolBox& rBox, sal_uInt16 nId) const;
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
    ImplControllerOf(const Window* pBar, sal_uInt16 nId) const;
    static long StatusBarDoubleClickHdl(void* pThis, void* pBar);
    static long MenuSelectHdl(void* pThis, void* pMenu);
    static long MenuActivateHdl(void* pThis, void* pMenu);
    static long InputHdl(void* pThis, void* pEvent);
    static long InvalidateHdl(void* pThis, void*);

    // The view frame, none in a component frame.
    QfxViewFrame* mpFrame = nullptr;
    // The frame's window, none once disposed.
    WorkWindow* mpWindow = nullptr;
    // A component frame's commands and their states, and the frame they come from.
    std::unique_ptr<DispatchStates> mpStates;
    com::tav::quor::orv::Reference<com::tav::quor::frame::XDispatchProvider> mxProvider;
    UIConfiguration maConfig;
    std::vector<std::unique_ptr<Element>> maElements;
    // Item commands posted and not run yet, by item id. Until the last has run, their windows
    // are not told states: a state of an earlier command would undo what the person chose
    // since (three quick Downs in a colour list ending on the second colour).
    std::map<sal_uInt16, int> maPendingItemCommands;
    std::function<void(const Rectangle&)> maComponentAreaHdl;
    Rectangle maComponentArea;
    int mnLockCount = 0;
    bool mbLayoutPending = false;
    bool mbVisible = true;
    bool mbAutomaticToolbars = true;
    bool mbListening = false;
    sal_uInt32 mnInvalidateEvent = 0;
    // Menu item ids stand for commands; ids of items without a slot are handed out from here.
    sal_uInt16 mnNextFreeId = 0xF000;
    std::vector<std::pair<sal_uInt16, rtl::OUString>> maUnknownCommands;
};

// The component face of a view frame: what the Parts ask a frame for (its controller, its
// "LayoutManager" property) and the frame actions its listeners hear.
class FrameInterface
    : public cppo::SilentProperties<
          cppo::WeakImplHelper<com::tav::quor::frame::XFrame, com::tav::quor::beans::XPropertySet>>
{
public:
    // Connects a frame interface with a layout manager of the module's configuration to the
    // view frame (QfxFrame::GetFrameInterface answers it from then on).
    static rtl::Reference<FrameInterface> Connect(QfxViewFrame& rFrame,
                                                  const rtl::OUString& rModule);

    com::tav::quor::orv::Reference<com::tav::quor::frame::XController> getController() override;
    bool isActive() override;
    void addFrameActionListener(
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XFrameActionListener>& x)
        override;
    void removeFrameActionListener(
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XFrameActionListener>& x)
        override;

    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySetInfo>
    getPropertySetInfo() override
    {
        return {};
    }
    void setPropertyValue(const rtl::OUString&, const com::tav::quor::orv::Any&) override {}
    com::tav::quor::orv::Any getPropertyValue(const rtl::OUString& rName) override;

    LayoutManager& GetLayoutManager() const { return *mxLayoutManager; }
    // Tells the listeners what happened to the component (COMPONENT_ATTACHED once the frame
    // has its view).
    void Fire(com::tav::quor::frame::FrameAction eAction);
    // The layout manager's elements go and the frame forgets this face.
    void dispose();

private:
    FrameInterface(QfxViewFrame& rFrame, rtl::Reference<LayoutManager> xLayoutManager);

    QfxViewFrame* mpFrame;
    rtl::Reference<LayoutManager> mxLayoutManager;
    std::vector<com::tav::quor::orv::Reference<com::tav::quor::frame::XFrameActionListener>>
        maListeners;
};
} // namespace qfx
