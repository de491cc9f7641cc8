// Docking windows, docked at a side of their parent or floating, and floating windows.
#ifndef GUIKIT_DOCKWIN_HXX
#define GUIKIT_DOCKWIN_HXX

#include <guikit/window.hxx>

// A window docked at a side of its parent or floating on its own. Toggling the mode asks
// PrepareToggleFloatingMode (false keeps the mode) and then calls ToggleFloatingMode.
class DockingWindow : public Window
{
public:
    explicit DockingWindow(Window* pParent, WinBits nStyle = WB_MOVEABLE | WB_CLOSEABLE);

    void SetFloatingMode(bool bFloatMode);
    bool IsFloatingMode() const { return mbFloating; }
    virtual bool PrepareToggleFloatingMode();
    virtual void ToggleFloatingMode();
    // The size the window takes docked (its size when nothing else was set).
    void SetDockingSize(const Size& rSize) { maDockingSize = rSize; }
    virtual Size CalcDockingSize() const;
    void SetFloatingPos(const Point& rPos) { maFloatPos = rPos; }
    const Point& GetFloatingPos() const { return maFloatPos; }
    // Hides the window; false when it refuses to close.
    virtual bool Close();
    AccessibleRole GetAccessibleRole() const override { return AccessibleRole::DockingPane; }

private:
    bool mbFloating = false;
    Size maDockingSize;
    Point maFloatPos;
};

#define FLOATWIN_POPUPMODE_ALLOWTEAROFF ((sal_uInt32)0x0001)

// A window floating above the others, or a popup that ends on a click elsewhere or Escape.
class FloatingWindow : public Window
{
public:
    explicit FloatingWindow(Window* pParent, WinBits nStyle = WB_MOVEABLE | WB_CLOSEABLE);

    virtual bool Close();
    void StartPopupMode(const Rectangle& rRect, sal_uInt32 nFlags = 0);
    void EndPopupMode();
    bool IsInPopupMode() const { return mbPopup; }
    void SetPopupModeEndHdl(const Link& rLink) { maPopupModeEndHdl = rLink; }
    // Position and state, as a view stores them ("x,y,w,h;state").
    rtl::OUString GetWindowState(sal_uInt32 nMask = 0x33) const;
    void SetWindowState(const rtl::OUString& rState);

    void KeyInput(const KeyEvent& rKEvt) override;
    AccessibleRole GetAccessibleRole() const override { return AccessibleRole::Window; }

    // A window without parent is a top window of its own; with an owner it belongs to the
    // owner's top window, which keeps it above itself (set before it first shows).
    void SetOwner(Window* pOwner) { mpOwner = pOwner; }
    Window* GetOwner() const { return mpOwner; }

private:
    Window* mpOwner = nullptr;
    bool mbPopup = false;
    Link maPopupModeEndHdl;
};

#endif
