// The panes' theme colours: 1 the dialog colour, 2 a light blue, any other value the windows'
// own backgrounds.

#include <animpane/panetheme.hxx>

#include <guikit/svapp.hxx>
#include <guikit/window.hxx>

namespace qd
{
namespace
{
constexpr sal_uInt32 FIRST_LOOK_MS = 6000;
constexpr sal_uInt32 POLL_MS = 200;
constexpr sal_uInt16 THEME_DIALOG = 1;
constexpr sal_uInt16 THEME_BLUE = 2;
constexpr Color BLUE_BACKGROUND = Color(0xDE, 0xEF, 0xFF);
} // namespace

PaneTheme::PaneTheme(std::vector<::Window*> aWindows, const Link& aChanged) : maChanged(aChanged)
{
    for (::Window* pWindow : aWindows)
        maOwnBackgrounds.emplace_back(pWindow, pWindow->GetBackground());
    mnTheme = Application::GetStyleSettings().GetThemeValue();
    if (mnTheme == THEME_BLUE)
        apply(mnTheme);
    maTimer.SetTimeoutHdl(LINK(this, PaneTheme, TimerHdl));
    maTimer.SetTimeout(FIRST_LOOK_MS);
    maTimer.Start();
}

PaneTheme::~PaneTheme()
{
    maTimer.Stop();
}

IMPL_LINK_NOARG(PaneTheme, TimerHdl)
{
    const sal_uInt16 nTheme = Application::GetStyleSettings().GetThemeValue();
    if (nTheme != mnTheme)
    {
        apply(nTheme);
        mnTheme = nTheme;
        maChanged.Call(this);
    }
    maTimer.SetTimeout(POLL_MS);
    maTimer.Start();
    return 0;
}

void PaneTheme::apply(sal_uInt16 nTheme)
{
    for (const auto& [pWindow, aOwn] : maOwnBackgrounds)
    {
        if (nTheme == THEME_DIALOG)
            pWindow->SetBackground(Wallpaper(Application::GetStyleSettings().GetDialogColor()));
        else if (nTheme == THEME_BLUE)
            pWindow->SetBackground(Wallpaper(BLUE_BACKGROUND));
        else
            // Any other value gives the windows back the background they were made with (a
            // black one would hide the black texts).
            pWindow->SetBackground(aOwn);
        pWindow->Invalidate();
    }
}
} // namespace qd
