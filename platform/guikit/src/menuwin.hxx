// Shows a menu on the display and runs the loop until it ends.
#ifndef GUIKIT_SRC_MENUWIN_HXX
#define GUIKIT_SRC_MENUWIN_HXX

#include <basetools/gen.hxx>
#include <sal/types.h>

class PopupMenu;
class Window;

namespace guikit
{
// Shows the menu at rPos of pParent on the display and turns the loop until it ends; the item
// chosen (not yet chosen in the menu), 0 for none with rEndKey telling how it ended (KEY_LEFT,
// KEY_RIGHT, KEY_ESCAPE, 0 for a press elsewhere). bByKey highlights the first item.
sal_uInt16 ImplRunMenuFloat(Window* pParent, PopupMenu& rMenu, const Point& rPos, bool bFromBar,
                            bool bByKey, sal_uInt16& rEndKey);
// Ends every menu open on the display without a choice.
void ImplEndMenuFloats();
} // namespace guikit

#endif
