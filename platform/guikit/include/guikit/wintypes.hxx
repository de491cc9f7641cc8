// Window style bits, kept as 64-bit values that callers compare.
#ifndef GUIKIT_WINTYPES_HXX
#define GUIKIT_WINTYPES_HXX

#include <sal/types.h>

// Window style bits, kept as 64-bit values. Callers compare the numbers: keep the values.
typedef sal_uInt64 WinBits;

// Window bits of every window. The toolkit's own meanings sit above bit 32 so that the
// class-specific numbers callers pass (below) never collide with them.
#define WB_BORDER ((WinBits)0x0000000100000000ULL)
#define WB_TABSTOP ((WinBits)0x0000000200000000ULL)
#define WB_NOTABSTOP ((WinBits)0x0000000400000000ULL)
#define WB_DIALOGCONTROL ((WinBits)0x0000000800000000ULL)
#define WB_GROUP ((WinBits)0x0000001000000000ULL)
#define WB_DEFBUTTON ((WinBits)0x0000002000000000ULL)
#define WB_READONLY ((WinBits)0x0000004000000000ULL)
#define WB_DROPDOWN ((WinBits)0x0000008000000000ULL)
#define WB_MOVEABLE ((WinBits)0x0000010000000000ULL)
#define WB_CLOSEABLE ((WinBits)0x0000020000000000ULL)
#define WB_SIZEABLE ((WinBits)0x0000040000000000ULL)
// A field inside another one's border draws none of its own.
#define WB_NOBORDER ((WinBits)0x0000080000000000ULL)
// A fixed text's alignment: centred across, centred down (left and top without them).
#define WB_CENTER ((WinBits)0x0000100000000000ULL)
#define WB_VCENTER ((WinBits)0x0000200000000000ULL)

// Class-specific bits the callers give as numbers: scroll bars and splitters.
#define WB_HORZ ((WinBits)0x00001000)
#define WB_VERT ((WinBits)0x00002000)
#define WB_DRAG ((WinBits)0x00100000)

// Border styles.
#define WINDOW_BORDER_NORMAL ((sal_uInt16)0x0001)
#define WINDOW_BORDER_NOBORDER ((sal_uInt16)0x2000)

// Z-order flags of SetZOrder and ToTop.
#define WINDOW_ZORDER_BEFORE ((sal_uInt16)0x0001)
#define WINDOW_ZORDER_BEHIND ((sal_uInt16)0x0002)
#define WINDOW_ZORDER_FIRST ((sal_uInt16)0x0004)
#define WINDOW_ZORDER_LAST ((sal_uInt16)0x0008)

// Invalidate and Scroll flags.
#define INVALIDATE_CHILDREN ((sal_uInt16)0x0001)
#define INVALIDATE_NOCHILDREN ((sal_uInt16)0x0002)
#define SCROLL_CLIP ((sal_uInt16)0x0001)
#define SCROLL_CHILDREN ((sal_uInt16)0x0002)

// Buttons of message boxes and the default button among them.
#define WB_OK ((WinBits)0x00100000)
#define WB_OK_CANCEL ((WinBits)0x00200000)
#define WB_YES_NO ((WinBits)0x00400000)
#define WB_YES_NO_CANCEL ((WinBits)0x00800000)
#define WB_RETRY_CANCEL ((WinBits)0x01000000)
#define WB_DEF_OK ((WinBits)0x02000000)
#define WB_DEF_CANCEL ((WinBits)0x04000000)
#define WB_DEF_RETRY ((WinBits)0x08000000)
#define WB_DEF_YES ((WinBits)0x10000000)
#define WB_DEF_NO ((WinBits)0x20000000)

// Results of modal execution.
#define RET_CANCEL 0
#define RET_OK 1
#define RET_YES 2
#define RET_NO 3
#define RET_RETRY 4

#endif
