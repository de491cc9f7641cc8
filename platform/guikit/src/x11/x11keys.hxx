// The toolkit's key codes and modifiers for X11 key symbols and event states.
#ifndef GUIKIT_SRC_X11_X11KEYS_HXX
#define GUIKIT_SRC_X11_X11KEYS_HXX

#include <sal/types.h>

namespace guikit::x11
{
// The toolkit's key code (KEY_*, without modifiers) for a key symbol; 0 for a symbol it has no
// code for (the key may still type its character).
sal_uInt16 KeyCodeFromKeySym(sal_uInt32 nSym);
// KEY_SHIFT, KEY_MOD1 (Control) and KEY_MOD2 (Alt) from an X event's modifier state.
sal_uInt16 ModifiersFromState(sal_uInt32 nState);
} // namespace guikit::x11

#endif
