#ifndef GUIKIT_WINTYPES_HXX
#define GUIKIT_WINTYPES_HXX

#include <sal/types.h>

// Window style bits, kept as 64-bit values. Callers compare the numbers: keep the values.
typedef sal_uInt64 WinBits;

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
