// Input events and the toolkit's numbers. Callers compare these numbers: keep the values.

#ifndef GUIKIT_EVENT_HXX
#define GUIKIT_EVENT_HXX

#include <basetools/gen.hxx>
#include <sal/types.h>

// Describes input and change notices as small values: constructors pack what happened, and inline
// getters take it apart again. Key, mouse and wheel events keep modifiers in the same bits of a
// 16-bit code, so the same KEY_* masks read them all. Events that carry another event or extra
// data hold a bare pointer beside a number for its type; the typed getters check that number
// before they cast, and answer null when it does not fit. Nothing here copies or frees what such a
// pointer refers to, so the sender must keep it alive while the event is being handled.
class Window;

// ---- key codes ---------------------------------------------------------------------------
// The low 12 bits name the key, the group is code & 0x0F00; modifiers above.
#define KEY_CODE ((sal_uInt16)0x0FFF)
// The three modifier bits lie above KEY_CODE, so a key and its modifiers can be ORed into one
// number and masked apart again. KEY_MODTYPE must stay the union of the three: a new modifier bit
// left out of it would be dropped by the GetModifier methods.
#define KEY_SHIFT ((sal_uInt16)0x1000)
#define KEY_MOD1 ((sal_uInt16)0x2000)
#define KEY_MOD2 ((sal_uInt16)0x4000)
#define KEY_MODTYPE ((sal_uInt16)0x7000)

// A group is the third hex digit of a key code, so each group has room for 256 keys. A new key
// must be numbered inside its group's range, since KeyCode::GetGroup derives the group from the
// number alone.
#define KEYGROUP_NUM ((sal_uInt16)0x0100)
#define KEYGROUP_ALPHA ((sal_uInt16)0x0200)
#define KEYGROUP_FKEYS ((sal_uInt16)0x0300)
#define KEYGROUP_CURSOR ((sal_uInt16)0x0400)
#define KEYGROUP_MISC ((sal_uInt16)0x0500)

// Digits run without gaps from 256 (0x0100) to 265, so the key for digit n is KEY_0 + n; for 7
// that gives 263.
#define KEY_0 ((sal_uInt16)256)
#define KEY_9 ((sal_uInt16)265)
// Letters are consecutive from 512 (0x0200) to 537, in alphabetical order, so a letter's offset
// from KEY_A is its place in the alphabet, counted from 0.
#define KEY_A ((sal_uInt16)512)
#define KEY_B ((sal_uInt16)513)
#define KEY_C ((sal_uInt16)514)
#define KEY_D ((sal_uInt16)515)
#define KEY_E ((sal_uInt16)516)
#define KEY_F ((sal_uInt16)517)
#define KEY_G ((sal_uInt16)518)
#define KEY_H ((sal_uInt16)519)
#define KEY_I ((sal_uInt16)520)
#define KEY_J ((sal_uInt16)521)
#define KEY_K ((sal_uInt16)522)
#define KEY_L ((sal_uInt16)523)
#define KEY_M ((sal_uInt16)524)
#define KEY_N ((sal_uInt16)525)
#define KEY_O ((sal_uInt16)526)
#define KEY_P ((sal_uInt16)527)
#define KEY_Q ((sal_uInt16)528)
#define KEY_R ((sal_uInt16)529)
#define KEY_S ((sal_uInt16)530)
#define KEY_T ((sal_uInt16)531)
#define KEY_U ((sal_uInt16)532)
#define KEY_V ((sal_uInt16)533)
#define KEY_W ((sal_uInt16)534)
#define KEY_X ((sal_uInt16)535)
#define KEY_Y ((sal_uInt16)536)
#define KEY_Z ((sal_uInt16)537)
#define KEY_F1 ((sal_uInt16)768)
// Function keys count up from KEY_F1, so Fn is KEY_F1 + n - 1: F10 is 768 + 9 = 777.
#define KEY_F2 ((sal_uInt16)769)
#define KEY_F10 ((sal_uInt16)777)
#define KEY_DOWN ((sal_uInt16)1024)
#define KEY_UP ((sal_uInt16)1025)
#define KEY_LEFT ((sal_uInt16)1026)
#define KEY_RIGHT ((sal_uInt16)1027)
#define KEY_HOME ((sal_uInt16)1028)
#define KEY_END ((sal_uInt16)1029)
#define KEY_PAGEUP ((sal_uInt16)1030)
#define KEY_PAGEDOWN ((sal_uInt16)1031)
#define KEY_RETURN ((sal_uInt16)1280)
#define KEY_ESCAPE ((sal_uInt16)1281)
#define KEY_TAB ((sal_uInt16)1282)
#define KEY_BACKSPACE ((sal_uInt16)1283)
#define KEY_SPACE ((sal_uInt16)1284)
#define KEY_INSERT ((sal_uInt16)1285)
#define KEY_DELETE ((sal_uInt16)1286)
#define KEY_ADD ((sal_uInt16)1287)
#define KEY_SUBTRACT ((sal_uInt16)1288)
#define KEY_MULTIPLY ((sal_uInt16)1289)
#define KEY_DIVIDE ((sal_uInt16)1290)
#define KEY_POINT ((sal_uInt16)1291)
#define KEY_COMMA ((sal_uInt16)1292)
// Numbers jump here, but 1305 (0x0519) and the brackets at 1312 and 1313 (0x0520, 0x0521) still
// mask to 0x0500 and so belong to KEYGROUP_MISC.
#define KEY_CONTEXTMENU ((sal_uInt16)1305)
#define KEY_BRACKETLEFT ((sal_uInt16)1312)
#define KEY_BRACKETRIGHT ((sal_uInt16)1313)

// Key functions a key stands for (the platform's editing shortcuts).
enum KeyFuncType : sal_uInt16
{
    // Zero stands for no known function, so a result can be tested for it before it is used. The
    // numbers below skip 4 and 14.
    KEYFUNC_DONTKNOW = 0,
    KEYFUNC_NEW = 1,
    KEYFUNC_OPEN = 2,
    KEYFUNC_SAVE = 3,
    KEYFUNC_PRINT = 5,
    KEYFUNC_CLOSE = 6,
    KEYFUNC_QUIT = 7,
    KEYFUNC_CUT = 8,
    KEYFUNC_COPY = 9,
    KEYFUNC_PASTE = 10,
    KEYFUNC_UNDO = 11,
    KEYFUNC_REDO = 12,
    KEYFUNC_DELETE = 13,
    KEYFUNC_FIND = 15
};

// A key with its modifiers in a single 16-bit number. For KEY_C with KEY_MOD1 the full code is
// 0x2202: GetCode gives 0x0202, GetGroup 0x0200 and GetModifier 0x2000.
class KeyCode
{
public:
    // Gives code 0, which is none of the KEY_* keys and has no modifier.
    KeyCode() = default;
    // nKey may already carry modifier bits; nModifier adds more.
    explicit KeyCode(sal_uInt16 nKey, sal_uInt16 nModifier = 0) : mnCode(nKey | nModifier) {}

    sal_uInt16 GetFullCode() const { return mnCode; }
    sal_uInt16 GetCode() const { return mnCode & KEY_CODE; }
    // The mask keeps the group digit and drops both the key within the group and the modifiers, so
    // the result compares directly with the KEYGROUP_* values.
    sal_uInt16 GetGroup() const { return mnCode & 0x0F00; }
    sal_uInt16 GetModifier() const { return mnCode & KEY_MODTYPE; }
    bool IsShift() const { return (mnCode & KEY_SHIFT) != 0; }
    bool IsMod1() const { return (mnCode & KEY_MOD1) != 0; }
    bool IsMod2() const { return (mnCode & KEY_MOD2) != 0; }
    // Compares the modifiers too: KEY_C with KEY_MOD1 differs from plain KEY_C. Compare GetCode()
    // where the modifiers should not matter.
    bool operator==(const KeyCode& r) const { return mnCode == r.mnCode; }
    bool operator!=(const KeyCode& r) const { return mnCode != r.mnCode; }
    // Ctrl+X, Shift+Delete cut; Ctrl+C, Ctrl+Insert copy; Ctrl+V, Shift+Insert paste; ...
    KeyFuncType GetFunction() const;

private:
    sal_uInt16 mnCode = 0;
};

// Keeps the key and the character apart, since neither can be derived from the other here: a
// cursor key may come with character 0, and the same letter key with different characters.
class KeyEvent
{
public:
    KeyEvent() = default;
    KeyEvent(sal_Unicode nChar, const KeyCode& rCode, sal_uInt16 nRepeat = 0)
        : maKeyCode(rCode), mnRepeat(nRepeat), mnCharCode(nChar)
    {
    }
    sal_Unicode GetCharCode() const { return mnCharCode; }
    const KeyCode& GetKeyCode() const { return maKeyCode; }
    sal_uInt16 GetRepeat() const { return mnRepeat; }
    // A printable character typed without Ctrl or Alt (Shift allowed).
    bool IsSimpleCharInput() const
    {
        // Characters below 0x20 are controls such as Tab (0x09) and Return (0x0D), and 0x7F is the
        // delete control, so neither counts as text. The default character 0 fails the first test.
        // With character 'A' (0x41), KEY_A with KEY_SHIFT passes, while the same key with KEY_MOD1
        // does not.
        return mnCharCode >= 0x20 && mnCharCode != 0x7F && !maKeyCode.IsMod1() &&
               !maKeyCode.IsMod2();
    }

private:
    KeyCode maKeyCode;
    sal_uInt16 mnRepeat = 0;
    sal_Unicode mnCharCode = 0;
};

// ---- mouse --------------------------------------------------------------------------------
#define MOUSE_LEFT ((sal_uInt16)0x0001)
// Button bits stay below 0x1000 so that they can share a number with the KEY_* modifiers.
#define MOUSE_MIDDLE ((sal_uInt16)0x0002)
#define MOUSE_RIGHT ((sal_uInt16)0x0004)
// Mode bits.
#define MOUSE_SIMPLEMOVE ((sal_uInt16)0x0001)
// Mode bits overlap the button bits in value (MOUSE_DRAGMOVE equals MOUSE_MIDDLE), so test them
// against GetMode() and never against GetButtons().
#define MOUSE_DRAGMOVE ((sal_uInt16)0x0002)
#define MOUSE_SIMPLECLICK ((sal_uInt16)0x0010)
#define MOUSE_LEAVEWINDOW ((sal_uInt16)0x0020)
#define MOUSE_ENTERWINDOW ((sal_uInt16)0x0040)

// Buttons and modifiers are ORed into mnCode, while the mode has a field of its own. The
// constructor takes clicks, mode, buttons and modifier as the same integer type, so the compiler
// does not notice swapped arguments.
class MouseEvent
{
public:
    // Leaves the click count at 0, whereas the constructor that takes a position defaults to 1
    // click.
    MouseEvent() = default;
    // nButtons: MOUSE_* buttons, optionally with KEY_* modifier bits.
    MouseEvent(const Point& rPos, sal_uInt16 nClicks = 1, sal_uInt16 nMode = 0,
               sal_uInt16 nButtons = 0, sal_uInt16 nModifier = 0)
        : maPos(rPos), mnMode(nMode), mnClicks(nClicks), mnCode(nButtons | nModifier)
    {
    }
    const Point& GetPosPixel() const { return maPos; }
    sal_uInt16 GetMode() const { return mnMode; }
    sal_uInt16 GetClicks() const { return mnClicks; }
    // Strips modifier bits: a code of 0x1004 (right button with Shift) gives 0x0004. Several
    // buttons may be set at once, so test single bits instead of comparing for equality.
    sal_uInt16 GetButtons() const { return mnCode & (MOUSE_LEFT | MOUSE_MIDDLE | MOUSE_RIGHT); }
    sal_uInt16 GetModifier() const { return mnCode & KEY_MODTYPE; }
    bool IsLeft() const { return (mnCode & MOUSE_LEFT) != 0; }
    bool IsRight() const { return (mnCode & MOUSE_RIGHT) != 0; }
    // Reads the mode, not the button code, where 0x0020 has no meaning.
    bool IsLeaveWindow() const { return (mnMode & MOUSE_LEAVEWINDOW) != 0; }
    bool IsShift() const { return (mnCode & KEY_SHIFT) != 0; }
    bool IsMod1() const { return (mnCode & KEY_MOD1) != 0; }
    bool IsMod2() const { return (mnCode & KEY_MOD2) != 0; }

private:
    Point maPos;
    sal_uInt16 mnMode = 0;
    sal_uInt16 mnClicks = 0;
    sal_uInt16 mnCode = 0;
};

// ---- commands -----------------------------------------------------------------------------
#define COMMAND_CONTEXTMENU ((sal_uInt16)1)
#define COMMAND_STARTDRAG ((sal_uInt16)2)
#define COMMAND_WHEEL ((sal_uInt16)3)
#define COMMAND_STARTAUTOSCROLL ((sal_uInt16)4)
#define COMMAND_AUTOSCROLL ((sal_uInt16)5)
#define COMMAND_PASTESELECTION ((sal_uInt16)12)
#define COMMAND_INPUTLANGUAGECHANGE ((sal_uInt16)15)
#define COMMAND_MEDIA ((sal_uInt16)17)

#define COMMAND_WHEEL_SCROLL ((sal_uInt16)0x0001)
#define COMMAND_WHEEL_ZOOM ((sal_uInt16)0x0002)
// Has the 32-bit type of the scroll line count, unlike the two modes above; compare it with
// GetScrollLines(), as it does not fit into the 16-bit mode.
#define COMMAND_WHEEL_PAGESCROLL ((sal_uInt32)0xFFFFFFFF)

class CommandWheelData
{
public:
    CommandWheelData() = default;
    CommandWheelData(long nDelta, long nNotchDelta, sal_uInt32 nScrollLines, sal_uInt16 nMode,
                     sal_uInt16 nModifier, bool bHorz = false)
        : mnDelta(nDelta), mnNotchDelta(nNotchDelta), mnLines(nScrollLines), mnMode(nMode),
          mnCode(nModifier), mbHorz(bHorz)
    {
    }
    long GetDelta() const { return mnDelta; }
    long GetNotchDelta() const { return mnNotchDelta; }
    sal_uInt32 GetScrollLines() const { return mnLines; }
    sal_uInt16 GetMode() const { return mnMode; }
    // The constructor stores the modifier number unmasked; bits outside KEY_MODTYPE are dropped
    // here.
    sal_uInt16 GetModifier() const { return mnCode & KEY_MODTYPE; }
    bool IsMod1() const { return (mnCode & KEY_MOD1) != 0; }
    bool IsHorz() const { return mbHorz; }

private:
    long mnDelta = 0;
    long mnNotchDelta = 0;
    sal_uInt32 mnLines = 0;
    sal_uInt16 mnMode = 0;
    sal_uInt16 mnCode = 0;
    bool mbHorz = false;
};

// The command number decides what the data pointer refers to, so the two must be set to match. The
// default event has command 0, which is none of the COMMAND_* values.
class CommandEvent
{
public:
    CommandEvent() = default;
    // pData: the command's data (a CommandWheelData for COMMAND_WHEEL), not owned.
    CommandEvent(const Point& rMousePos, sal_uInt16 nCmd, bool bMouse = false,
                 const void* pData = nullptr)
        : maPos(rMousePos), mpData(pData), mnCommand(nCmd), mbMouseEvent(bMouse)
    {
    }
    sal_uInt16 GetCommand() const { return mnCommand; }
    const Point& GetMousePosPixel() const { return maPos; }
    bool IsMouseEvent() const { return mbMouseEvent; }
    const void* GetData() const { return mpData; }
    const CommandWheelData* GetWheelData() const
    {
        // The cast from void* cannot check the real type, so whoever sends COMMAND_WHEEL must pass
        // a CommandWheelData or null. The result can therefore be null even for a wheel command,
        // and callers need to test it.
        return mnCommand == COMMAND_WHEEL ? static_cast<const CommandWheelData*>(mpData) : nullptr;
    }

private:
    Point maPos;
    const void* mpData = nullptr;
    sal_uInt16 mnCommand = 0;
    bool mbMouseEvent = false;
};

// ---- help ---------------------------------------------------------------------------------
#define HELPMODE_CONTEXT ((sal_uInt16)0x0001)
// Help modes are separate bits, so one request can combine them: HELPMODE_CONTEXT |
// HELPMODE_BALLOON is 0x0005. Test with & and not with ==.
#define HELPMODE_EXTENDED ((sal_uInt16)0x0002)
#define HELPMODE_BALLOON ((sal_uInt16)0x0004)
#define HELPMODE_QUICK ((sal_uInt16)0x0008)

class HelpEvent
{
public:
    HelpEvent(const Point& rMousePos, sal_uInt16 nMode) : maPos(rMousePos), mnMode(nMode) {}
    const Point& GetMousePosPixel() const { return maPos; }
    sal_uInt16 GetMode() const { return mnMode; }

private:
    Point maPos;
    sal_uInt16 mnMode;
};

// ---- notify events (PreNotify and Notify) -------------------------------------------------
#define EVENT_MOUSEBUTTONDOWN 1
// The three mouse events must stay next to each other, because NotifyEvent::GetMouseEvent accepts
// the range from button down to move.
#define EVENT_MOUSEBUTTONUP 2
#define EVENT_MOUSEMOVE 3
#define EVENT_KEYINPUT 4
#define EVENT_KEYUP 5
#define EVENT_GETFOCUS 6
#define EVENT_LOSEFOCUS 7
#define EVENT_COMMAND 8

// Wraps another event together with the window it concerns. The type number is the sole clue to
// what the pointer refers to, so a wrong pairing makes the typed getters below misread memory. For
// focus events all three of them return null.
class NotifyEvent
{
public:
    NotifyEvent(sal_uInt16 nType, Window* pWindow, const void* pEvent = nullptr)
        : mpWindow(pWindow), mpData(pEvent), mnType(nType)
    {
    }
    sal_uInt16 GetType() const { return mnType; }
    Window* GetWindow() const { return mpWindow; }
    const KeyEvent* GetKeyEvent() const
    {
        // Key down and key up both carry a KeyEvent. A null pointer given to the constructor comes
        // back as null, so a matching type alone does not promise an event.
        return mnType == EVENT_KEYINPUT || mnType == EVENT_KEYUP
                   ? static_cast<const KeyEvent*>(mpData)
                   : nullptr;
    }
    const MouseEvent* GetMouseEvent() const
    {
        // Relies on the numbering 1 to 3 of the mouse events: EVENT_MOUSEMOVE (3) passes,
        // EVENT_KEYINPUT (4) gives null. A mouse event numbered outside that range would need its
        // own test here.
        return mnType >= EVENT_MOUSEBUTTONDOWN && mnType <= EVENT_MOUSEMOVE
                   ? static_cast<const MouseEvent*>(mpData)
                   : nullptr;
    }
    const CommandEvent* GetCommandEvent() const
    {
        return mnType == EVENT_COMMAND ? static_cast<const CommandEvent*>(mpData) : nullptr;
    }

private:
    Window* mpWindow;
    const void* mpData;
    sal_uInt16 mnType;
};

// ---- data changed and state changed -------------------------------------------------------
#define DATACHANGED_SETTINGS ((sal_uInt16)1)
#define DATACHANGED_DISPLAY ((sal_uInt16)2)
#define DATACHANGED_DATETIME ((sal_uInt16)3)
#define DATACHANGED_FONTS ((sal_uInt16)4)
#define DATACHANGED_PRINTER ((sal_uInt16)5)
#define DATACHANGED_FONTSUBSTITUTION ((sal_uInt16)6)
// A single bit in the 32-bit type of DataChangedEvent's flags, whereas the DATACHANGED_* values
// above are plain numbers that name one type each.
#define SETTINGS_STYLE ((sal_uInt32)0x00000008)

// Type and flags are separate: the type says what kind of data changed, the flags default to 0.
// There is no typed getter for the data, so a receiver must know from the type what to cast it to.
class DataChangedEvent
{
public:
    DataChangedEvent(sal_uInt16 nType, const void* pData = nullptr, sal_uInt32 nFlags = 0)
        : mpData(pData), mnFlags(nFlags), mnType(nType)
    {
    }
    sal_uInt16 GetType() const { return mnType; }
    sal_uInt32 GetFlags() const { return mnFlags; }
    const void* GetData() const { return mpData; }

private:
    const void* mpData;
    sal_uInt32 mnFlags;
    sal_uInt16 mnType;
};

typedef sal_uInt16 StateChangedType;
// Plain numbers and not bits, so they cannot be ORed together. The sequence skips 6, 11 and 12.
#define STATE_CHANGE_INITSHOW ((StateChangedType)1)
#define STATE_CHANGE_VISIBLE ((StateChangedType)2)
#define STATE_CHANGE_UPDATEMODE ((StateChangedType)3)
#define STATE_CHANGE_ENABLE ((StateChangedType)4)
#define STATE_CHANGE_TEXT ((StateChangedType)5)
#define STATE_CHANGE_DATA ((StateChangedType)7)
#define STATE_CHANGE_STATE ((StateChangedType)8)
#define STATE_CHANGE_STYLE ((StateChangedType)9)
#define STATE_CHANGE_ZOOM ((StateChangedType)10)
#define STATE_CHANGE_CONTROLFONT ((StateChangedType)13)
#define STATE_CHANGE_CONTROLFOREGROUND ((StateChangedType)14)
#define STATE_CHANGE_CONTROLBACKGROUND ((StateChangedType)15)

// ---- window events (listeners) ------------------------------------------------------------
#define VCLEVENT_OBJECT_DYING ((sal_uInt32)1)
// Numbers 1001 to 1024 are consecutive, but a range test for window events would also catch
// VCLEVENT_APPLICATION_DATACHANGED (1019).
#define VCLEVENT_WINDOW_MOVE ((sal_uInt32)1001)
#define VCLEVENT_WINDOW_RESIZE ((sal_uInt32)1002)
#define VCLEVENT_WINDOW_SHOW ((sal_uInt32)1003)
#define VCLEVENT_WINDOW_HIDE ((sal_uInt32)1004)
#define VCLEVENT_WINDOW_ACTIVATE ((sal_uInt32)1005)
#define VCLEVENT_WINDOW_DEACTIVATE ((sal_uInt32)1006)
#define VCLEVENT_WINDOW_CLOSE ((sal_uInt32)1007)
#define VCLEVENT_WINDOW_GETFOCUS ((sal_uInt32)1008)
#define VCLEVENT_WINDOW_LOSEFOCUS ((sal_uInt32)1009)
#define VCLEVENT_WINDOW_MINIMIZE ((sal_uInt32)1010)
#define VCLEVENT_WINDOW_NORMALIZE ((sal_uInt32)1011)
#define VCLEVENT_WINDOW_KEYINPUT ((sal_uInt32)1012)
#define VCLEVENT_WINDOW_KEYUP ((sal_uInt32)1013)
#define VCLEVENT_WINDOW_COMMAND ((sal_uInt32)1014)
#define VCLEVENT_WINDOW_MOUSEMOVE ((sal_uInt32)1015)
#define VCLEVENT_WINDOW_MOUSEBUTTONDOWN ((sal_uInt32)1016)
#define VCLEVENT_WINDOW_MOUSEBUTTONUP ((sal_uInt32)1017)
#define VCLEVENT_WINDOW_FRAMETITLECHANGED ((sal_uInt32)1018)
#define VCLEVENT_APPLICATION_DATACHANGED ((sal_uInt32)1019)
#define VCLEVENT_WINDOW_ENABLED ((sal_uInt32)1020)
#define VCLEVENT_WINDOW_DISABLED ((sal_uInt32)1021)
#define VCLEVENT_WINDOW_DATACHANGED ((sal_uInt32)1022)
#define VCLEVENT_WINDOW_CHILDCREATED ((sal_uInt32)1023)
#define VCLEVENT_WINDOW_CHILDDESTROYED ((sal_uInt32)1024)
// Control events start at 1100 and leave gaps between them, so compare single numbers instead of
// counting through them.
#define VCLEVENT_BUTTON_CLICK ((sal_uInt32)1100)
#define VCLEVENT_CHECKBOX_TOGGLE ((sal_uInt32)1102)
#define VCLEVENT_RADIOBUTTON_TOGGLE ((sal_uInt32)1103)
#define VCLEVENT_EDIT_MODIFY ((sal_uInt32)1104)
#define VCLEVENT_LISTBOX_SELECT ((sal_uInt32)1108)
#define VCLEVENT_LISTBOX_DOUBLECLICK ((sal_uInt32)1109)
#define VCLEVENT_COMBOBOX_SELECT ((sal_uInt32)1110)
#define VCLEVENT_SCROLLBAR_SCROLL ((sal_uInt32)1115)
#define VCLEVENT_TABPAGE_ACTIVATE ((sal_uInt32)1120)
#define VCLEVENT_TABPAGE_DEACTIVATE ((sal_uInt32)1121)
#define VCLEVENT_TOOLBOX_SELECT ((sal_uInt32)1125)
#define VCLEVENT_TOOLBOX_ITEMCHECKED ((sal_uInt32)1126)
#define VCLEVENT_MENU_SELECT ((sal_uInt32)1130)
#define VCLEVENT_TABBAR_PAGEACTIVATED ((sal_uInt32)1142)
#define VCLEVENT_TABBAR_PAGEDEACTIVATED ((sal_uInt32)1143)

// Its data pointer is not const, unlike the one in NotifyEvent, so a listener can write through
// it. What it refers to depends on the event number, and the cast is left to the listener.
class VclWindowEvent
{
public:
    VclWindowEvent(Window* pWin, sal_uInt32 nId, void* pData = nullptr)
        : mpWindow(pWin), mpData(pData), mnId(nId)
    {
    }
    sal_uInt32 GetId() const { return mnId; }
    Window* GetWindow() const { return mpWindow; }
    void* GetData() const { return mpData; }

private:
    Window* mpWindow;
    void* mpData;
    sal_uInt32 mnId;
};

// ---- pointers -----------------------------------------------------------------------------
enum PointerStyle : sal_uInt16
{
    // Zero is the arrow, so a zero-initialised style shows the ordinary pointer.
    POINTER_ARROW = 0,
    POINTER_NULL = 1,
    POINTER_WAIT = 2,
    POINTER_TEXT = 3,
    POINTER_HELP = 4,
    POINTER_CROSS = 5,
    POINTER_MOVE = 6,
    // The numbers jump from here on (6, 28, 31 and up to 96), so a table indexed by style needs
    // room for the gaps or a lookup.
    POINTER_REFHAND = 28,
    POINTER_FILL = 31,
    POINTER_ROTATE = 32,
    POINTER_NOTALLOWED = 52,
    POINTER_PAINTBRUSH = 96
};

#endif
