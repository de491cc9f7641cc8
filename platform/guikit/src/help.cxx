// Quick and balloon help, recorded; on a display the quick help shows in a window of its own.

#include "displaybackend.hxx"
#include "helpwin.hxx"

#include <guikit/ctrl.hxx>
#include <guikit/event.hxx>
#include <guikit/help.hxx>
#include <guikit/window.hxx>

// Records each help text it accepts and, on a connected display, opens a small window for quick
// help. gpTip tracks the single open tip, which ShowQuickHelp removes before it makes the next
// one. Requests start in DispatchRequestHelp, which finds the window under a point, and climb
// through RequestHelp from child to parent until a window has a text. The switches, the record and
// the tip are static, so all windows share them.
bool Help::gbQuick = true;
bool Help::gbBalloon = false;
bool Help::gbContext = true;
bool Help::gbExt = true;
std::vector<Help::Shown> Help::gaShown;

namespace
{
constexpr long TIP_PADDING = 3;
Window* gpTip = nullptr; // the quick help on the display
} // namespace

bool Help::ShowQuickHelp(Window* pParent, const Rectangle& rScreenRect,
                         const rtl::OUString& rHelpText)
{
    if (!gbQuick || rHelpText.isEmpty())
        return false;
    // Recorded before the display is looked at, so the list is filled without one too.
    gaShown.push_back(Shown{false, rScreenRect, rHelpText});
    // Must precede the assignment to gpTip, which would otherwise lose the old window.
    HideQuickHelp();
    guikit::DisplayBackend* pBackend = guikit::ImplGetDisplayBackend();
    if (pParent && pBackend && pBackend->IsConnected())
    {
        auto* pTip = new guikit::HelpTextWindow(pParent, rHelpText);
        // The tip measures its own text, so it has to exist before its size is known: text of
        // 100x14 pixels gives a window of 106x20.
        const Size aSize(pTip->GetTextWidth(rHelpText) + 2 * TIP_PADDING,
                         pTip->GetTextHeight() + 2 * TIP_PADDING);
        // Placed 4 pixels below the area, converted from screen to the parent's coordinates,
        // before the tip is shown.
        pTip->SetPosSizePixel(
            pParent->ScreenToOutputPixel(Point(rScreenRect.Left(), rScreenRect.Bottom() + 4)),
            aSize);
        pTip->Show();
        gpTip = pTip;
    }
    return true;
}

void Help::HideQuickHelp()
{
    // The tip is its parent's child: a parent that went took it along.
    if (gpTip && Window::IsAlive(gpTip))
        delete gpTip;
    // Cleared in either case, so the pointer never outlives the window.
    gpTip = nullptr;
}

namespace guikit
{
HelpTextWindow::HelpTextWindow(Window* pParent, const rtl::OUString& rText) : Dialog(pParent, 0)
{
    SetText(rText);
    SetBackground(Wallpaper(Color(look::FIELD)));
}

void HelpTextWindow::Paint(const Rectangle&)
{
    SetLineColor(Color(look::SHADOW));
    // No fill, so DrawRect draws just the frame and the background stays.
    SetFillColor();
    DrawRect(Rectangle(Point(), GetOutputSizePixel()));
    SetTextColor(Color(look::TEXT));
    DrawText(Rectangle(Point(), GetOutputSizePixel()), GetText(),
             TEXT_DRAW_CENTER | TEXT_DRAW_VCENTER);
}

void HelpTextWindow::StateChanged(StateChangedType nStateChange)
{
    // Calls Window directly, so Dialog's own handling of state changes is skipped.
    Window::StateChanged(nStateChange);
}
} // namespace guikit

bool Help::ShowBalloon(Window*, const Point& rScreenPos, const rtl::OUString& rHelpText)
{
    if (!gbBalloon || rHelpText.isEmpty())
        return false;
    // A balloon is only recorded, as a 1x1 area at the given position; no window opens.
    gaShown.push_back(Shown{true, Rectangle(rScreenPos, Size(1, 1)), rHelpText});
    return true;
}

void Help::ImplResetForTest()
{
    // These values must match the initial ones at the definitions.
    gbQuick = true;
    gbBalloon = false;
    gbContext = true;
    gbExt = true;
    gaShown.clear();
}

void Window::RequestHelp(const HelpEvent& rHEvt)
{
    // The default answer: the window's quick help text (else its parent's handling).
    if ((rHEvt.GetMode() & HELPMODE_QUICK) && !GetQuickHelpText().isEmpty())
    {
        Help::ShowQuickHelp(this, GetWindowExtentsRelative(nullptr), GetQuickHelpText());
        return;
    }
    if ((rHEvt.GetMode() & HELPMODE_BALLOON) && !GetQuickHelpText().isEmpty())
    {
        Help::ShowBalloon(this, rHEvt.GetMousePosPixel(), GetQuickHelpText());
        return;
    }
    // A window without a text passes the event up; at the topmost window the request ends without
    // help.
    if (Window* pParent = GetParent())
        if (!pParent->IsDisposed())
            pParent->RequestHelp(rHEvt);
}

void Window::DispatchRequestHelp(const Point& rPos, sal_uInt16 nMode)
{
    if (IsDisposed())
        return;
    Window* pTarget = FindWindow(rPos);
    if (!pTarget || !pTarget->IsInputReachable())
        return;
    // rPos is relative to this window, not to the target, so this window converts it.
    pTarget->RequestHelp(HelpEvent(OutputToScreenPixel(rPos), nMode));
}
