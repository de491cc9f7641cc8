// Where the toolkit's top windows appear: headless in memory by default, or on an X11 display.
#ifndef GUIKIT_DISPLAY_HXX
#define GUIKIT_DISPLAY_HXX

#include <basetools/gen.hxx>
#include <sal/types.h>

#include <string>
#include <string_view>
#include <vector>

class Window;

namespace guikit
{
// Where the toolkit's top windows appear. Headless is the default: windows are a tree in
// memory, the loop runs on the virtual clock. With an X11 display every top window (one
// without a parent) is an X window painted by the toolkit, input comes from the display, and
// timers and posted events run on the real clock.
enum class DisplayKind
{
    Headless,
    X11
};

// Connects to the X display pName (null or empty: the one DISPLAY names). Chosen once, at
// start, before any window is shown. False, with the reason in rError, when the display
// cannot be opened; the toolkit then stays headless.
bool OpenX11Display(const char* pName, std::string& rError);

// The choice at start: X11 when bForceX11 or DISPLAY is set, else headless. False (with the
// reason) only when a display was asked for and could not be opened.
bool ChooseDisplay(bool bForceX11, std::string& rError);

// Disconnects; top windows stay in the tree, the loop goes back to the virtual clock.
void CloseDisplay();

DisplayKind GetDisplayKind();

// The native window of a shown top window (its X window id), 0 if it has none.
sal_uInt32 GetNativeWindowId(const Window& rTopWindow);

// The key nCode, typed without modifiers in the top window that shows rKeeper, comes to the
// office even while the pointer is over another program's window inside that top window (an
// applet's frame), which the display would give it to; until ReleaseKey(rKeeper), which may be
// called for a window that is gone. Nothing when headless.
void KeepKey(const Window& rKeeper, sal_uInt16 nCode);
void ReleaseKey(const Window& rKeeper);

// The screens of the display (their areas in pixels); empty when headless.
std::vector<Rectangle> GetDisplayScreens();

// The layout the keyboard types in now, by its XKB name ("us", "jp", "kr", "cn", ...): the
// layout of the keyboard group in use; empty when headless or when the display names none.
std::string GetKeyboardLayout();
// The language (a Windows language id) a keyboard layout is for, 0x03FF (unknown) for a layout
// the table does not know.
sal_uInt16 LanguageOfKeyboardLayout(std::string_view aLayout);
} // namespace guikit

#endif
