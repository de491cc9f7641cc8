// Key symbols of the X keyboard as the toolkit's key codes.

#include "x11keys.hxx"

#include <guikit/event.hxx>

#include <xkbcommon/xkbcommon-keysyms.h>

namespace guikit::x11
{
// Turns X key symbols and event state bits into the toolkit's codes, with no state kept between
// calls. Letters, digits and function keys form unbroken runs on both sides, so they are mapped by
// their offset from the start of the run. The remaining keys go through a switch, where a keypad
// key shares the code of its counterpart on the main keyboard. Modifiers are worked out separately
// from the event's state, so a caller that wants both has to combine the two results.
sal_uInt16 KeyCodeFromKeySym(sal_uInt32 nSym)
{
    // Both cases of a letter give one code, so Shift and Caps Lock don't change it: XKB_KEY_c and
    // XKB_KEY_C both lie 2 above their range's start and give KEY_A + 2.
    if (nSym >= XKB_KEY_a && nSym <= XKB_KEY_z)
        return sal_uInt16(KEY_A + (nSym - XKB_KEY_a));
    if (nSym >= XKB_KEY_A && nSym <= XKB_KEY_Z)
        return sal_uInt16(KEY_A + (nSym - XKB_KEY_A));
    if (nSym >= XKB_KEY_0 && nSym <= XKB_KEY_9)
        return sal_uInt16(KEY_0 + (nSym - XKB_KEY_0));
    // Keypad digits arrive as symbols of their own. XKB_KEY_KP_7 gives KEY_0 + 7, just as the 7 in
    // the main row does.
    if (nSym >= XKB_KEY_KP_0 && nSym <= XKB_KEY_KP_9)
        return sal_uInt16(KEY_0 + (nSym - XKB_KEY_KP_0));
    // The function keys run on from F1 in the toolkit's group, up to F26.
    if (nSym >= XKB_KEY_F1 && nSym <= XKB_KEY_F26)
        return sal_uInt16(KEY_F1 + (nSym - XKB_KEY_F1));
    switch (nSym)
    {
    case XKB_KEY_Down:
    case XKB_KEY_KP_Down:
        return KEY_DOWN;
    case XKB_KEY_Up:
    case XKB_KEY_KP_Up:
        return KEY_UP;
    case XKB_KEY_Left:
    case XKB_KEY_KP_Left:
        return KEY_LEFT;
    case XKB_KEY_Right:
    case XKB_KEY_KP_Right:
        return KEY_RIGHT;
    case XKB_KEY_Home:
    case XKB_KEY_KP_Home:
        return KEY_HOME;
    case XKB_KEY_End:
    case XKB_KEY_KP_End:
        return KEY_END;
    case XKB_KEY_Page_Up:
    case XKB_KEY_KP_Page_Up:
        return KEY_PAGEUP;
    case XKB_KEY_Page_Down:
    case XKB_KEY_KP_Page_Down:
        return KEY_PAGEDOWN;
    case XKB_KEY_Return:
    case XKB_KEY_KP_Enter:
        return KEY_RETURN;
    case XKB_KEY_Escape:
        return KEY_ESCAPE;
    case XKB_KEY_Tab:
    case XKB_KEY_ISO_Left_Tab: // Shift+Tab on most layouts
        return KEY_TAB;
    case XKB_KEY_BackSpace:
        return KEY_BACKSPACE;
    case XKB_KEY_space:
    case XKB_KEY_KP_Space:
        return KEY_SPACE;
    case XKB_KEY_Insert:
    case XKB_KEY_KP_Insert:
        return KEY_INSERT;
    case XKB_KEY_Delete:
    case XKB_KEY_KP_Delete:
        return KEY_DELETE;
    case XKB_KEY_plus:
    case XKB_KEY_KP_Add:
        return KEY_ADD;
    case XKB_KEY_minus:
    case XKB_KEY_KP_Subtract:
        return KEY_SUBTRACT;
    case XKB_KEY_asterisk:
    case XKB_KEY_KP_Multiply:
        return KEY_MULTIPLY;
    case XKB_KEY_slash:
    case XKB_KEY_KP_Divide:
        return KEY_DIVIDE;
    case XKB_KEY_period:
    case XKB_KEY_KP_Decimal:
        return KEY_POINT;
    case XKB_KEY_comma:
    case XKB_KEY_KP_Separator:
        return KEY_COMMA;
    case XKB_KEY_bracketleft:
        return KEY_BRACKETLEFT;
    case XKB_KEY_bracketright:
        return KEY_BRACKETRIGHT;
    case XKB_KEY_Menu:
        return KEY_CONTEXTMENU;
    default:
        return 0;
    }
}

// Each bit is tested by itself, so modifiers add up: 0x0005 gives KEY_SHIFT | KEY_MOD1. Other
// bits, such as Caps Lock, are dropped.
sal_uInt16 ModifiersFromState(sal_uInt32 nState)
{
    // The core modifier bits: Shift, Control and Mod1 (Alt on every usual keymap).
    sal_uInt16 nMod = 0;
    if (nState & 0x0001)
        nMod |= KEY_SHIFT;
    if (nState & 0x0004)
        nMod |= KEY_MOD1;
    // The names cross here: X's Mod1 bit becomes KEY_MOD2, because the toolkit's KEY_MOD1 is
    // Control.
    if (nState & 0x0008)
        nMod |= KEY_MOD2;
    return nMod;
}
} // namespace guikit::x11
