// Docking and floating windows.

#include <guikit/ctrl.hxx>
#include <guikit/dockwin.hxx>

#include <cstdio>

DockingWindow::DockingWindow(Window* pParent, WinBits nStyle) : Window(pParent, nStyle)
{
    SetBackground(Wallpaper(Color(guikit::look::FACE)));
}

bool DockingWindow::PrepareToggleFloatingMode()
{
    return true;
}

void DockingWindow::ToggleFloatingMode() {}

void DockingWindow::SetFloatingMode(bool bFloatMode)
{
    if (mbFloating == bFloatMode || !PrepareToggleFloatingMode())
        return;
    mbFloating = bFloatMode;
    if (mbFloating)
        SetPosPixel(maFloatPos);
    ToggleFloatingMode();
}

Size DockingWindow::CalcDockingSize() const
{
    return maDockingSize.Width() || maDockingSize.Height() ? maDockingSize : GetSizePixel();
}

bool DockingWindow::Close()
{
    CallEventListeners(VCLEVENT_WINDOW_CLOSE);
    if (Window::IsAlive(this))
        Hide();
    return true;
}

FloatingWindow::FloatingWindow(Window* pParent, WinBits nStyle) : Window(pParent, nStyle)
{
    SetBackground(Wallpaper(Color(guikit::look::FACE)));
}

bool FloatingWindow::Close()
{
    CallEventListeners(VCLEVENT_WINDOW_CLOSE);
    if (!Window::IsAlive(this))
        return true;
    if (mbPopup)
        EndPopupMode();
    Hide();
    return true;
}

void FloatingWindow::StartPopupMode(const Rectangle& rRect, sal_uInt32)
{
    mbPopup = true;
    SetPosPixel(rRect.BottomLeft());
    Show();
    GrabFocus();
}

void FloatingWindow::EndPopupMode()
{
    if (!mbPopup)
        return;
    mbPopup = false;
    Hide();
    maPopupModeEndHdl.Call(this);
}

rtl::OUString FloatingWindow::GetWindowState(sal_uInt32) const
{
    char aBuf[96];
    std::snprintf(aBuf, sizeof aBuf, "%ld,%ld,%ld,%ld;%d", GetPosPixel().X(), GetPosPixel().Y(),
                  GetSizePixel().Width(), GetSizePixel().Height(), IsVisible() ? 1 : 0);
    return rtl::OUString::createFromAscii(aBuf);
}

void FloatingWindow::SetWindowState(const rtl::OUString& rState)
{
    rtl::OString aState = rtl::OUStringToOString(rState, RTL_TEXTENCODING_ASCII_US);
    long x, y, w, h;
    int nShown;
    // A state that does not read whole leaves the window as it is.
    if (std::sscanf(aState.getStr(), "%ld,%ld,%ld,%ld;%d", &x, &y, &w, &h, &nShown) != 5 || w < 0 ||
        h < 0)
        return;
    SetPosSizePixel(Point(x, y), Size(w, h));
}

void FloatingWindow::KeyInput(const KeyEvent& rKEvt)
{
    if (mbPopup && rKEvt.GetKeyCode().GetCode() == KEY_ESCAPE)
    {
        EndPopupMode();
        return;
    }
    Window::KeyInput(rKEvt);
}
