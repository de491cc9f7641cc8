// The toolkit on an X display against the headless rendering of the same window tree; see
// README.md for the method.
#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/display.hxx>
#include <guikit/edit.hxx>
#include <guikit/svapp.hxx>
#include <guikit/wall.hxx>
#include <guikit/window.hxx>
#include <guikit/winrender.hxx>

#include "xclient.hxx"

#include <xvfbserver.hxx>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace
{
using displaybench::Clock;
using displaybench::msSince;
using displaybench::Times;
constexpr long WIDTH = 1920;
constexpr long HEIGHT = 1080;
constexpr int CONTROLS = 200;
constexpr int ROUNDS = 30;
// A round that has not reached the screen by then is a failure, not a slow result.
constexpr auto ROUND_BOUND = std::chrono::seconds(10);

// 200 controls in a grid over the window: push buttons, check boxes, labels and edits.
std::vector<Edit*> fillWindow(WorkWindow& rWindow)
{
    std::vector<Edit*> aEdits;
    const long nCellW = WIDTH / 20, nCellH = HEIGHT / 10;
    for (int i = 0; i < CONTROLS; ++i)
    {
        const Point aPos((i % 20) * nCellW + 4, (i / 20) * nCellH + 4);
        const Size aSize(nCellW - 8, 28);
        const rtl::OUString aText = "Item " + rtl::OUString::number(i);
        Control* pControl = nullptr;
        switch (i % 4)
        {
        case 0:
            pControl = new PushButton(&rWindow, WB_TABSTOP);
            break;
        case 1:
            pControl = new CheckBox(&rWindow, WB_TABSTOP);
            break;
        case 2:
            pControl = new FixedText(&rWindow);
            break;
        default:
            aEdits.push_back(new Edit(&rWindow, WB_TABSTOP | WB_BORDER));
            pControl = aEdits.back();
            break;
        }
        pControl->SetText(aText);
        pControl->SetPosSizePixel(aPos, aSize);
        pControl->Show();
    }
    return aEdits;
}

// Turns the loop until the condition holds; false when the round's bound ran out.
bool pumpUntil(const std::function<bool()>& rDone)
{
    const auto aEnd = Clock::now() + ROUND_BOUND;
    while (Clock::now() < aEnd)
    {
        Application::Yield();
        if (rDone())
            return true;
    }
    return false;
}

void invalidateAll(Window& rWindow)
{
    rWindow.Invalidate();
    for (sal_uInt16 i = 0; i < rWindow.GetChildCount(); ++i)
        invalidateAll(*rWindow.GetChild(i));
}
} // namespace

int main()
{
    quortest::XvfbServer aServer;
    std::string aError;
    if (!aServer.Start(aError, {"1920x1080x24"}) ||
        !guikit::OpenX11Display(aServer.Display().c_str(), aError))
    {
        std::fprintf(stderr, "display_bench: %s\n", aError.c_str());
        return 1;
    }
    displaybench::XClient aReader(aServer.Display());
    int nStatus = 0;
    {
        WorkWindow aWindow;
        aWindow.SetPosSizePixel(Point(0, 0), Size(WIDTH, HEIGHT));
        const std::vector<Edit*> aEdits = fillWindow(aWindow);
        aWindow.Show();
        // The corner below the last row of controls shows the window's own background.
        auto corner = [&] { return aReader.Area(WIDTH - 2, HEIGHT - 2, 1, 1); };
        const std::vector<uint8_t> aBefore = corner();
        if (!aReader.Ok() || !pumpUntil([&] { return corner() != aBefore; }))
        {
            std::fprintf(stderr, "display_bench: the window never reached the screen\n");
            return 1;
        }

        // Full repaint: a new background and everything invalid, until the screen shows it.
        Times aHeadless, aShown;
        const Color aColours[] = {Color(0xE0, 0xE8, 0xF0), Color(0xF0, 0xE0, 0xE8)};
        for (int i = 0; i < ROUNDS && nStatus == 0; ++i)
        {
            aWindow.SetBackground(Wallpaper(aColours[i % 2]));
            invalidateAll(aWindow);
            const auto aStart = Clock::now();
            const std::vector<uint8_t> aOld = corner();
            if (!pumpUntil([&] { return corner() != aOld; }))
                nStatus = 1;
            aShown.aMs.push_back(msSince(aStart));

            invalidateAll(aWindow);
            const auto aRender = Clock::now();
            const Bitmap aPicture = RenderWindow(aWindow);
            aHeadless.aMs.push_back(msSince(aRender));
        }

        // A key: from the X event to the edit's area repainted on the screen.
        Times aKey;
        Edit* pEdit = aEdits[aEdits.size() / 2];
        pEdit->GrabFocus();
        const Point aAt = pEdit->GetPosPixel();
        const Size aSize = pEdit->GetSizePixel();
        auto editArea = [&] {
            return aReader.Area(int(aAt.X()), int(aAt.Y()), int(aSize.Width()),
                                int(aSize.Height()));
        };
        const uint32_t nWindow = guikit::GetNativeWindowId(aWindow);
        for (int i = 0; i < ROUNDS && nStatus == 0; ++i)
        {
            const std::vector<uint8_t> aOld = editArea();
            const auto aStart = Clock::now();
            aReader.SendKey(nWindow, i % 2 ? 0xff08 /* BackSpace */ : 'w');
            if (!pumpUntil([&] { return editArea() != aOld; }))
                nStatus = 1;
            aKey.aMs.push_back(msSince(aStart));
        }
        if (nStatus)
            std::fprintf(stderr, "display_bench: a round did not reach the screen\n");

        const double fShown = aShown.Median(), fHeadless = aHeadless.Median();
        std::printf("full repaint of %ldx%ld with %d controls, median of %d:\n", WIDTH, HEIGHT,
                    CONTROLS, ROUNDS);
        std::printf("  on the display   %8.2f ms  (target 16 ms)\n", fShown);
        std::printf("  headless         %8.2f ms\n", fHeadless);
        std::printf("  ratio            %8.2f\n", fHeadless > 0 ? fShown / fHeadless : 0.0);
        std::printf("key event to the repainted edit on the screen: %8.2f ms  (target 16 ms)\n",
                    aKey.Median());
    }
    guikit::CloseDisplay();
    return nStatus;
}
