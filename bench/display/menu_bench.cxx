// Opening a menu of the menu bar on an X display: from the X event (a click on the title, or
// F10) to the menu's window on the screen. See README.md for the method.
#include <appframe/uiconfig.hxx>
#include <guikit/display.hxx>
#include <guikit/menu.hxx>
#include <guikit/svapp.hxx>
#include <guikit/wall.hxx>
#include <guikit/window.hxx>

#include "xclient.hxx"

#include <xvfbserver.hxx>

#include <xcb/xcb.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
using displaybench::Clock;
using displaybench::Times;
constexpr long WIDTH = 1280;
constexpr long HEIGHT = 800;
constexpr int ROUNDS = 30;
// A round that has not reached the screen by then is a failure, not a slow result.
constexpr auto ROUND_BOUND = std::chrono::seconds(10);
constexpr uint32_t KEYSYM_ESCAPE = 0xff1b;
constexpr uint32_t KEYSYM_F10 = 0xffc7;
// The area below the first title that the open menu covers.
constexpr int AREA_X = 10, AREA_Y = MenuBarWindow::HEIGHT + 20, AREA_W = 100, AREA_H = 100;

// The presentation module's menu bar as the office shows it: labels and themed icons.
void fill(Menu& rMenu, const std::vector<qfx::UIItem>& rItems,
          std::vector<std::unique_ptr<PopupMenu>>& rOwned, sal_uInt16& rNextId)
{
    for (const qfx::UIItem& rItem : rItems)
    {
        if (rItem.eKind == qfx::UIItem::Kind::Separator)
        {
            rMenu.InsertSeparator();
            continue;
        }
        const sal_uInt16 nId = rNextId++;
        rMenu.InsertItem(nId, rItem.aLabel);
        if (rItem.eKind == qfx::UIItem::Kind::SubMenu)
        {
            rOwned.push_back(std::make_unique<PopupMenu>());
            fill(*rOwned.back(), rItem.aChildren, rOwned, rNextId);
            rMenu.SetPopupMenu(nId, rOwned.back().get());
        }
        else if (!rItem.aIcon.isEmpty())
            rMenu.SetItemImage(nId, qfx::FindThemeIcon(rItem.aIcon, 16));
    }
}

// Polls the area until it differs from (bChange) or equals rOld; the milliseconds since aStart,
// or a negative number when the bound ran out.
double until(displaybench::XClient& rClient, const std::vector<uint8_t>& rOld, bool bChange,
             Clock::time_point aStart)
{
    while (Clock::now() - aStart < ROUND_BOUND)
        if ((rClient.Area(AREA_X, AREA_Y, AREA_W, AREA_H) != rOld) == bChange)
            return std::chrono::duration<double, std::milli>(Clock::now() - aStart).count();
    return -1;
}

long quit(void*, void*)
{
    Application::Quit();
    return 0;
}

// The rounds, run beside the office's loop: each opens the menu, waits for it on the screen,
// closes it by Escape and waits for it to go.
int measure(displaybench::XClient& rClient, uint32_t nWindow, const Rectangle& rTitle,
            Times& rClick, Times& rKey)
{
    const std::vector<uint8_t> aClosed = rClient.Area(AREA_X, AREA_Y, AREA_W, AREA_H);
    for (int i = 0; i < 2 * ROUNDS; ++i)
    {
        const bool bClick = i % 2 == 0;
        const auto aStart = Clock::now();
        if (bClick)
            rClient.SendClick(nWindow, int(rTitle.Center().X()), int(rTitle.Center().Y()));
        else
            rClient.SendKey(nWindow, KEYSYM_F10);
        const double fMs = until(rClient, aClosed, true, aStart);
        if (fMs < 0)
            return 1;
        (bClick ? rClick : rKey).aMs.push_back(fMs);
        rClient.SendKey(nWindow, KEYSYM_ESCAPE);
        if (until(rClient, aClosed, false, Clock::now()) < 0)
            return 1;
    }
    return 0;
}
} // namespace

int main()
{
    std::ifstream aFile(QD_MENUBAR);
    std::stringstream aText;
    aText << aFile.rdbuf();
    const std::vector<qfx::UIItem> aItems = qfx::UIConfiguration::Parse(aText.str(), QD_MENUBAR);
    quortest::XvfbServer aServer;
    std::string aError;
    if (aItems.empty() || !aServer.Start(aError, {"1280x800x24"}) ||
        !guikit::OpenX11Display(aServer.Display().c_str(), aError))
    {
        std::fprintf(stderr, "menu_bench: %s\n", aItems.empty() ? "no menu bar" : aError.c_str());
        return 1;
    }
    displaybench::XClient aClient(aServer.Display());
    std::atomic<int> nStatus{0};
    Times aClick, aKey;
    {
        MenuBar aBar;
        std::vector<std::unique_ptr<PopupMenu>> aOwned;
        sal_uInt16 nNextId = 1;
        fill(aBar, aItems, aOwned, nNextId);
        WorkWindow aWindow;
        aWindow.SetBackground(Wallpaper(Color(0xF0, 0xF0, 0xF0)));
        aWindow.SetPosSizePixel(Point(0, 0), Size(WIDTH, HEIGHT));
        auto* pBarWindow = new MenuBarWindow(&aWindow, aBar);
        pBarWindow->SetPosSizePixel(Point(0, 0), Size(WIDTH, MenuBarWindow::HEIGHT));
        pBarWindow->Show();
        aWindow.SetMenuBar(&aBar);
        aWindow.Show();
        const uint32_t nWindow = guikit::GetNativeWindowId(aWindow);
        const Rectangle aTitle = pBarWindow->GetTitleRect(0);
        // The window first reaches the screen (its background), then the rounds run.
        std::thread aRounds(
            [&]
            {
                const auto aStart = Clock::now();
                auto shown = [&]
                {
                    const std::vector<uint8_t> a = aClient.Area(AREA_X, AREA_Y, AREA_W, AREA_H);
                    return a.size() >= 3 && a[0] == 0xF0 && a[1] == 0xF0 && a[2] == 0xF0;
                };
                while (Clock::now() - aStart < ROUND_BOUND && !shown())
                {
                }
                nStatus = measure(aClient, nWindow, aTitle, aClick, aKey);
                Application::PostUserEvent(Link(nullptr, &quit));
            });
        Application::Execute();
        aRounds.join();
        aWindow.SetMenuBar(nullptr);
    }
    if (nStatus)
        std::fprintf(stderr, "menu_bench: a menu did not reach the screen or close\n");
    std::printf("opening the presentation module's first menu on the display, median of %d:\n",
                ROUNDS);
    std::printf("  by a click on its title  %8.2f ms  (target 16 ms)\n", aClick.Median());
    std::printf("  by F10                   %8.2f ms  (target 16 ms)\n", aKey.Median());
    guikit::CloseDisplay();
    return nStatus;
}
