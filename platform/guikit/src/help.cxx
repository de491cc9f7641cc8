// Quick and balloon help, recorded.

#include <guikit/event.hxx>
#include <guikit/help.hxx>
#include <guikit/window.hxx>

bool Help::gbQuick = true;
bool Help::gbBalloon = false;
bool Help::gbContext = true;
bool Help::gbExt = true;
std::vector<Help::Shown> Help::gaShown;

bool Help::ShowQuickHelp(Window*, const Rectangle& rScreenRect, const rtl::OUString& rHelpText)
{
    if (!gbQuick || rHelpText.isEmpty())
        return false;
    gaShown.push_back(Shown{false, rScreenRect, rHelpText});
    return true;
}

bool Help::ShowBalloon(Window*, const Point& rScreenPos, const rtl::OUString& rHelpText)
{
    if (!gbBalloon || rHelpText.isEmpty())
        return false;
    gaShown.push_back(Shown{true, Rectangle(rScreenPos, Size(1, 1)), rHelpText});
    return true;
}

void Help::ImplResetForTest()
{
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
    pTarget->RequestHelp(HelpEvent(OutputToScreenPixel(rPos), nMode));
}
