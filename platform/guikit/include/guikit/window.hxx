// Windows and work windows: the window tree, painting, input, focus and accessible roles.
#ifndef GUIKIT_WINDOW_HXX
#define GUIKIT_WINDOW_HXX

#include <basetools/fract.hxx>
#include <basetools/link.hxx>
#include <com/tav/quor/datatransfer/clipboard/XClipboard.hxx>
#include <guikit/event.hxx>
#include <guikit/outdev.hxx>
#include <guikit/wintypes.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <string>
#include <vector>

class AccessibleWindow;
class MenuBar;
class ScrollBar;
class VirtualDevice;

// Accessible roles of windows and controls.
enum class AccessibleRole : sal_uInt16
{
    Unknown,
    Panel,
    Window,
    Frame,
    Dialog,
    PushButton,
    CheckBox,
    RadioButton,
    Label,
    Separator,
    Text,
    List,
    ListItem,
    ComboBox,
    SpinBox,
    ScrollBar,
    PageTabList,
    PageTab,
    ToolBar,
    StatusBar,
    SplitPane,
    Menu,
    MenuItem,
    Tree,
    TreeItem,
    DockingPane,
    Filler
};

// A window of the headless toolkit: a node of the window tree with geometry (pixels, relative
// to the parent), z-order (later children lie above earlier ones), visibility, enable state,
// focus and mouse capture. It is an output device: Paint draws on it, and PaintTree/
// RenderWindow (guikit/winrender.hxx) compose a tree onto one surface.
//
// Each parent owns its children: deleting a window deletes them first. Input arrives through
// the Window::Post*/Dispatch* functions a test or the loop calls; an event whose target has
// died or been disposed is dropped.
class Window : public OutputDevice
{
public:
    explicit Window(Window* pParent, WinBits nStyle = 0);
    ~Window() override;

    // Ends the window's life early: hides it, drops focus and capture, disposes the children
    // and tells the listeners; later calls of the virtual handlers through the dispatch
    // functions do nothing.
    void Dispose();
    bool IsDisposed() const { return mbDisposed; }

    // ---- tree ---------------------------------------------------------------------------
    Window* GetParent() const { return mpParent; }
    void SetParent(Window* pNewParent);
    sal_uInt16 GetChildCount() const { return sal_uInt16(maChildren.size()); }
    // In z-order: 0 is the bottom-most child.
    Window* GetChild(sal_uInt16 nChild) const;
    bool IsChild(const Window* pWindow, bool bSystemWindow = false) const;
    bool IsWindowOrChild(const Window* pWindow, bool bSystemWindow = false) const;
    Window* GetTopWindow();
    bool IsTopWindow() const { return mpParent == nullptr; }
    void ToTop(sal_uInt16 nFlags = 0);
    // Moves the window among its siblings: before or behind pRefWindow, first or last.
    void SetZOrder(Window* pRefWindow, sal_uInt16 nFlags);

    // ---- geometry -----------------------------------------------------------------------
    void SetPosSizePixel(const Point& rPos, const Size& rSize);
    void SetPosPixel(const Point& rPos) { SetPosSizePixel(rPos, GetSizePixel()); }
    void SetSizePixel(const Size& rSize) { SetPosSizePixel(GetPosPixel(), rSize); }
    void SetOutputSizePixel(const Size& rSize) { SetSizePixel(rSize); }
    Point GetPosPixel() const { return maPos; }
    Size GetSizePixel() const { return GetOutputSizePixel(); }
    // The window's rectangle relative to pRelativeWindow (null: on the screen).
    Rectangle GetWindowExtentsRelative(const Window* pRelativeWindow) const;
    Point OutputToScreenPixel(const Point& rPos) const;
    Point ScreenToOutputPixel(const Point& rPos) const;
    Point OutputToAbsoluteScreenPixel(const Point& rPos) const { return OutputToScreenPixel(rPos); }
    // The last pointer position the toolkit saw, relative to this window.
    Point GetPointerPosPixel() const;
    // The deepest visible, enabled window under a point of this window (this if no child).
    Window* FindWindow(const Point& rPos);

    // ---- state --------------------------------------------------------------------------
    void Show(bool bVisible = true);
    void Hide() { Show(false); }
    bool IsVisible() const { return mbVisible; }
    // Shown, and every parent shown too.
    bool IsReallyVisible() const;
    void Enable(bool bEnable = true, bool bChild = true);
    void Disable(bool bChild = true) { Enable(false, bChild); }
    bool IsEnabled() const { return mbEnabled; }
    void EnableInput(bool bEnable = true, bool bChild = true);
    bool IsInputEnabled() const { return mbInputEnabled; }
    // Whether input reaches it: visible, enabled and input-enabled up to the top.
    bool IsInputReachable() const;
    // The language the keys typed into it are in: the display's keyboard layout's (0x03FF for a
    // layout of no known language), 0 when no display names a layout.
    sal_uInt16 GetInputLanguage() const;

    void GrabFocus();
    bool HasFocus() const;
    bool HasChildPathFocus() const;
    // The window that has the focus in the whole toolkit, or null.
    static Window* GetFocusWindow();
    // Active: the top window that holds the focus.
    bool IsActive() const;

    void CaptureMouse();
    void ReleaseMouse();
    bool IsMouseCaptured() const;
    static Window* GetCaptureWindow();

    // Marks the window (and, unless INVALIDATE_NOCHILDREN, its children) for painting.
    void Invalidate(sal_uInt16 nFlags = 0);
    // The same for the part of the window (logical units) and the children it covers. The
    // window is painted again whole; a display shows again only the parts invalidated.
    void Invalidate(const Rectangle& rRect, sal_uInt16 nFlags = 0);
    bool IsInvalidated() const { return mbInvalid; }
    // The pixels to show again: the whole window after Invalidate(), empty while valid.
    Rectangle GetInvalidRectPixel() const;
    // Paints what is invalid in the window and its children.
    void Update();
    // For a window whose Paint covers the rectangle it is given with all the window shows
    // there (its background erased first where it has one): it is painted again only in the
    // part invalidated, over what it showed, so that what lies elsewhere is not drawn again.
    void EnablePartPaint(bool bEnable) { mbPartPaint = bEnable; }
    // Whether the window's PrePaint or Paint is running.
    bool IsInPaint() const { return mbInPaint; }
    void Scroll(long nHorzScroll, long nVertScroll, sal_uInt16 nFlags = 0);

    void SetPointer(sal_uInt16 nPointer) { mnPointer = nPointer; }
    sal_uInt16 GetPointer() const { return mnPointer; }
    // A hidden pointer shows nothing over the window; its shape is kept for showing it again.
    void ShowPointer(bool bVisible) { mbPointerVisible = bVisible; }
    bool IsPointerVisible() const { return mbPointerVisible; }
    // Between EnterWait and as many LeaveWait, the pointer over the window and its children is
    // the wait pointer, shown at once (the user waits for work that keeps the loop busy).
    void EnterWait();
    void LeaveWait();
    bool IsWait() const { return mnWaitCount > 0; }
    // The pointer shown over the window: the wait pointer while it or a parent waits, none
    // while hidden, else its own.
    sal_uInt16 GetShownPointer() const;

    // ---- look ---------------------------------------------------------------------------
    void SetStyle(WinBits nStyle);
    WinBits GetStyle() const { return mnStyle; }
    void SetBorderStyle(sal_uInt16 nBorderStyle) { mnBorderStyle = nBorderStyle; }
    sal_uInt16 GetBorderStyle() const { return mnBorderStyle; }
    void SetDialogControlFlags(sal_uInt16 nFlags) { mnDlgCtrlFlags = nFlags; }
    sal_uInt16 GetDialogControlFlags() const { return mnDlgCtrlFlags; }
    void EnableRTL(bool bEnable = true) { mbRTL = bEnable; }
    bool IsRTLEnabled() const { return mbRTL; }
    void SetControlForeground(const Color& rColor);
    void SetControlForeground();
    const Color& GetControlForeground() const { return maControlForeground; }
    bool IsControlForeground() const { return mbControlForeground; }
    void SetControlBackground(const Color& rColor);
    void SetControlBackground();
    const Color& GetControlBackground() const { return maControlBackground; }
    bool IsControlBackground() const { return mbControlBackground; }
    void SetControlFont(const Font& rFont);
    const Font& GetControlFont() const { return maControlFont; }
    void SetZoom(const Fraction& rZoom);
    const Fraction& GetZoom() const { return maZoom; }
    // The background to paint with: the window's own, else the parent's.
    const Wallpaper& GetDisplayBackground() const;

    // ---- identity -----------------------------------------------------------------------
    virtual void SetText(const rtl::OUString& rStr);
    virtual rtl::OUString GetText() const;
    void SetHelpId(const std::string& rHelpId) { maHelpId = rHelpId; }
    const std::string& GetHelpId() const { return maHelpId; }
    void SetUniqueId(sal_uInt32 nId) { mnUniqueId = nId; }
    sal_uInt32 GetUniqueId() const { return mnUniqueId; }
    // A number identifying the window among its parent's children (resource-built controls).
    void SetId(sal_uInt16 nId) { mnId = nId; }
    sal_uInt16 GetId() const { return mnId; }
    Window* FindChildById(sal_uInt16 nId) const;
    void SetQuickHelpText(const rtl::OUString& r) { maQuickHelp = r; }
    const rtl::OUString& GetQuickHelpText() const { return maQuickHelp; }
    void SetAccessibleName(const rtl::OUString& rName);
    // The accessible name: the one set, else the text with mnemonics removed.
    rtl::OUString GetAccessibleName() const;
    void SetAccessibleDescription(const rtl::OUString& r) { maAccDescription = r; }
    const rtl::OUString& GetAccessibleDescription() const { return maAccDescription; }

    // ---- clipboard ----------------------------------------------------------------------
    // The system clipboard; every window of the process shares the one.
    com::tav::quor::orv::Reference<com::tav::quor::datatransfer::clipboard::XClipboard>
    GetClipboard();
    // The system selection, shared the same way.
    com::tav::quor::orv::Reference<com::tav::quor::datatransfer::clipboard::XClipboard>
    GetPrimarySelection();

    // ---- accessibility ------------------------------------------------------------------
    AccessibleWindow* GetAccessible(bool bCreate = true);
    virtual AccessibleRole GetAccessibleRole() const;
    // Adds the states only the control knows (ACCESSIBLE_STATE_CHECKED, ...).
    virtual void FillAccessibleStates(sal_uInt64& rStates) const;
    Window* GetAccessibleParentWindow() const;
    sal_uInt16 GetAccessibleChildWindowCount() const;
    Window* GetAccessibleChildWindow(sal_uInt16 n) const;

    // ---- listeners ----------------------------------------------------------------------
    // The link is called with a VclWindowEvent*.
    void AddEventListener(const Link& rLink);
    void RemoveEventListener(const Link& rLink);
    // Sends an event to the window's listeners (also used to send one by hand).
    void CallEventListeners(sal_uInt32 nEvent, void* pData = nullptr);

    // ---- handlers -----------------------------------------------------------------------
    virtual void MouseMove(const MouseEvent& rMEvt);
    virtual void MouseButtonDown(const MouseEvent& rMEvt);
    virtual void MouseButtonUp(const MouseEvent& rMEvt);
    // Default: offers the key to Notify, then to the parent's KeyInput.
    virtual void KeyInput(const KeyEvent& rKEvt);
    virtual void KeyUp(const KeyEvent& rKEvt);
    virtual void PrePaint();
    // Default: nothing (the background is painted before).
    virtual void Paint(const Rectangle& rRect);
    virtual void Resize();
    virtual void Move();
    virtual void GetFocus();
    virtual void LoseFocus();
    // Default: the quick help text (quick or balloon mode), else the parent's handling.
    virtual void RequestHelp(const HelpEvent& rHEvt);
    // Default: offers the command to Notify, then to the parent's Command.
    virtual void Command(const CommandEvent& rCEvt);
    virtual void StateChanged(StateChangedType nStateChange);
    virtual void DataChanged(const DataChangedEvent& rDCEvt);
    // Default: asks the parent; non-zero ends the event's routing.
    virtual long PreNotify(NotifyEvent& rNEvt);
    // Default: a window with WB_DIALOGCONTROL moves the focus with Tab and Shift+Tab and
    // handles Return and Escape for its default and cancel buttons.
    virtual long Notify(NotifyEvent& rNEvt);
    // The window that takes key input when this one has the focus.
    virtual Window* GetPreferredKeyInputWindow() { return this; }
    // Whether Tab traversal stops here.
    virtual bool IsTabStop() const;
    // Returns true when a handler took the command (scrolls the bars by the wheel or the
    // auto-scroll).
    bool HandleScrollCommand(const CommandEvent& rCmd, ScrollBar* pHScrl, ScrollBar* pVScrl);

    // ---- input, as the platform delivers it ---------------------------------------------
    // Key to the focus window's preferred key input window: PreNotify up the parents, then
    // the accelerators of the top window's menu bar, then KeyInput.
    static bool DispatchKeyInput(const KeyEvent& rKEvt);
    // A released key to the same window: PreNotify up the parents, then KeyUp.
    static bool DispatchKeyUp(const KeyEvent& rKEvt);
    // Mouse at a position of this (top) window: to the captured window or the window under
    // the point, after PreNotify.
    void DispatchMouseButtonDown(const MouseEvent& rMEvt);
    void DispatchMouseButtonUp(const MouseEvent& rMEvt);
    void DispatchMouseMove(const MouseEvent& rMEvt);
    // Command (context menu, wheel, ...) at a position of this top window.
    void DispatchCommand(const CommandEvent& rCEvt);
    // Clicks the left button at a point of this window (down and up at the same place).
    void SimulateClick(const Point& rPos, sal_uInt16 nClicks = 1, sal_uInt16 nModifier = 0);
    // A help request at a position of this top window (mode HELPMODE_*), to the window there.
    void DispatchRequestHelp(const Point& rPos, sal_uInt16 nMode);
    // Posts the key on the loop; dropped if the focus window is gone when it runs.
    static void PostKeyEvent(const KeyEvent& rKEvt);

    // Whether the window is still alive (not deleted); for code holding raw pointers.
    static bool IsAlive(const Window* pWindow);
    // A test's reset: no focus, capture or remembered pointer.
    static void ImplResetForTest();

protected:
    // Painting and state calls for subclasses.
    void ImplNotifyChildren(StateChangedType nType);
    Window* ImplGetDlgWindow(sal_uInt16 nIndex, bool bForward);

private:
    friend class WindowPainter;
    void ImplRemoveChild(Window* pChild);
    void ImplInsertChild(Window* pChild, size_t nPos);
    void ImplCollectTabStops(std::vector<Window*>& rOut);
    bool ImplHandleDialogKey(const KeyEvent& rKEvt);
    Window* ImplFindDialogControlWindow();
    void ImplMouse(sal_uInt16 nType, const MouseEvent& rMEvt);
    void ImplSetFocus(Window* pNewFocus);

    void invalidatePixel(const Rectangle& rPixel, sal_uInt16 nFlags);
    // Whether the invalid part can be painted over the content painted before: the window
    // and its map mode are as they were at its last whole paint, and the parts laid on since
    // have not outgrown it.
    bool canPaintPart() const;

    Window* mpParent;
    std::vector<Window*> maChildren;
    std::vector<Link> maEventListeners;
    WinBits mnStyle;
    Point maPos;
    bool mbVisible = false;
    bool mbEnabled = true;
    bool mbInputEnabled = true;
    bool mbDisposed = false;
    bool mbInvalid = true;
    bool mbInvalidWhole = true;
    bool mbPartPaint = false;
    // The last whole paint: its number of actions, the size and the map mode.
    size_t mnWholePaintActions = 0;
    Size maWholePaintSize;
    MapMode maWholePaintMap;
    Rectangle maInvalidPixel; // the invalid part while not the whole window
    bool mbInPaint = false;
    bool mbRTL = true;
    bool mbControlForeground = false;
    bool mbControlBackground = false;
    sal_uInt16 mnPointer = POINTER_ARROW;
    bool mbPointerVisible = true;
    sal_uInt16 mnWaitCount = 0;
    sal_uInt16 mnBorderStyle = WINDOW_BORDER_NORMAL;
    sal_uInt16 mnDlgCtrlFlags = 0;
    sal_uInt16 mnId = 0;
    sal_uInt32 mnUniqueId = 0;
    Color maControlForeground;
    Color maControlBackground;
    Font maControlFont;
    Fraction maZoom;
    rtl::OUString maText;
    rtl::OUString maQuickHelp;
    rtl::OUString maAccName;
    rtl::OUString maAccDescription;
    bool mbAccNameSet = false;
    std::string maHelpId;
    AccessibleWindow* mpAccessible = nullptr;
};

// Shows the wait pointer over a window for the scope's duration (nothing for no window).
class WaitObject
{
public:
    explicit WaitObject(Window* pWindow) : mpWindow(pWindow)
    {
        if (mpWindow)
            mpWindow->EnterWait();
    }
    ~WaitObject()
    {
        if (mpWindow && Window::IsAlive(mpWindow))
            mpWindow->LeaveWait();
    }
    WaitObject(const WaitObject&) = delete;
    WaitObject& operator=(const WaitObject&) = delete;

private:
    Window* mpWindow;
};

// A top-level window without a parent.
class WorkWindow : public Window
{
public:
    explicit WorkWindow(Window* pParent = nullptr, WinBits nStyle = WB_BORDER);
    void ShowFullScreenMode(bool bFullScreen = true, sal_Int32 nDisplay = 0);
    bool IsFullScreenMode() const { return mbFullScreen; }
    /** The screen the window was last put into full-screen mode on. */
    sal_Int32 GetFullScreenDisplay() const { return mnFullScreenDisplay; }
    // Above the other programs' windows; a display's window manager is asked to keep it there.
    void SetAlwaysOnTop(bool bOnTop);
    bool IsAlwaysOnTop() const { return mbAlwaysOnTop; }
    // The menu bar takes the keys whose accelerators it holds (not owned).
    void SetMenuBar(MenuBar* pMenuBar) { mpMenuBar = pMenuBar; }
    MenuBar* GetMenuBar() const { return mpMenuBar; }
    void SetMenuBarMode(sal_uInt16 nMode) { mnMenuBarMode = nMode; }
    sal_uInt16 GetMenuBarMode() const { return mnMenuBarMode; }
    AccessibleRole GetAccessibleRole() const override { return AccessibleRole::Frame; }

private:
    MenuBar* mpMenuBar = nullptr;
    bool mbFullScreen = false;
    bool mbAlwaysOnTop = false;
    sal_Int32 mnFullScreenDisplay = 0;
    sal_uInt16 mnMenuBarMode = 0;
};

#endif
