// Windows as the control's code sees them: handles with a class, a name, a parent, a
// rectangle and a visible state, window classes, posted messages and message boxes. There is
// no screen: a window is a record, and its screen rectangle is its rectangle moved by those of
// its parents. Everything is for one user-interface thread.
#pragma once

#include <comlayer/com.hxx>

#include <string>
#include <vector>

struct WindowRecord;
typedef WindowRecord* HWND;
typedef void* HINSTANCE;
typedef void* HDC;
typedef void* HBRUSH;
typedef std::uint16_t ATOM;
typedef std::intptr_t LRESULT;
typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);

struct RECT
{
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
typedef RECT RECTL;

struct POINT
{
    LONG x;
    LONG y;
};

struct WNDCLASSW
{
    UINT style;
    WNDPROC lpfnWndProc;
    INT cbClsExtra;
    INT cbWndExtra;
    HINSTANCE hInstance;
    void* hIcon;
    void* hCursor;
    HBRUSH hbrBackground;
    LPCOLESTR lpszMenuName;
    LPCOLESTR lpszClassName;
};

struct MSG
{
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

constexpr UINT CS_VREDRAW = 0x1;
constexpr UINT CS_HREDRAW = 0x2;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr INT SW_HIDE = 0;
constexpr INT SW_SHOW = 5;
constexpr UINT GW_CHILD = 5;
constexpr UINT SWP_NOSIZE = 0x1;
constexpr UINT SWP_NOMOVE = 0x2;
constexpr UINT SWP_NOZORDER = 0x4;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_MOUSEACTIVATE = 0x0021;
constexpr LRESULT MA_ACTIVATE = 1;
constexpr UINT PM_REMOVE = 1;
constexpr UINT MB_ICONINFORMATION = 0x40;
constexpr UINT RDW_INVALIDATE = 0x1;
constexpr UINT RDW_ERASE = 0x4;
constexpr UINT RDW_UPDATENOW = 0x100;
constexpr DWORD FORMAT_MESSAGE_ALLOCATE_BUFFER = 0x100;
constexpr DWORD FORMAT_MESSAGE_IGNORE_INSERTS = 0x200;
constexpr DWORD FORMAT_MESSAGE_FROM_SYSTEM = 0x1000;
constexpr DWORD LANG_USER_DEFAULT = 0x400;

// Null when a class of that name exists already.
ATOM RegisterClassW(const WNDCLASSW* pClass);
HWND CreateWindowExW(DWORD dwExStyle, LPCOLESTR lpClassName, LPCOLESTR lpWindowName, DWORD dwStyle,
                     INT x, INT y, INT nWidth, INT nHeight, HWND hWndParent, void* hMenu,
                     HINSTANCE hInstance, void* lpParam);
// Destroys the window and its children; messages posted to them are dropped.
BOOL DestroyWindow(HWND hWnd);
BOOL IsWindow(HWND hWnd);
// GW_CHILD: the first child, the oldest.
HWND GetWindow(HWND hWnd, UINT uCmd);
HWND GetParent(HWND hWnd);
HWND SetParent(HWND hWndChild, HWND hWndNewParent);
BOOL ShowWindow(HWND hWnd, INT nCmdShow);
BOOL IsWindowVisible(HWND hWnd);
// The window that takes the keys: the one before is answered; null for a window not there.
HWND SetFocus(HWND hWnd);
HWND GetFocus();
BOOL GetWindowRect(HWND hWnd, RECT* pRect);
BOOL GetClientRect(HWND hWnd, RECT* pRect);
BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, INT x, INT y, INT cx, INT cy, UINT uFlags);
INT GetClassNameW(HWND hWnd, LPOLESTR lpClassName, INT nMaxCount);
BOOL PostMessageW(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
// WM_CLOSE destroys the window; other messages are recorded as posted ones.
LRESULT SendMessageW(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PeekMessageW(MSG* pMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
BOOL InvalidateRect(HWND hWnd, const RECT* pRect, BOOL bErase);
BOOL UpdateWindow(HWND hWnd);
BOOL RedrawWindow(HWND hWnd, const RECT* lprcUpdate, void* hrgnUpdate, UINT flags);
typedef BOOL (*WNDENUMPROC)(HWND, LPARAM);
// The top-level windows, oldest first.
BOOL EnumWindows(WNDENUMPROC lpEnumFunc, LPARAM lParam);
INT MessageBoxW(HWND hWnd, LPCOLESTR lpText, LPCOLESTR lpCaption, UINT uType);
HINSTANCE GetModuleHandleW(LPCOLESTR lpModuleName);
// FORMAT_MESSAGE_FROM_SYSTEM: the system's text for an error number (the host's error numbers
// stand for the system's codes); with FORMAT_MESSAGE_ALLOCATE_BUFFER, lpBuffer receives a
// char* that LocalFree frees. The number of characters written, 0 on failure.
DWORD FormatMessageA(DWORD dwFlags, const void* lpSource, DWORD dwMessageId, DWORD dwLanguageId,
                     char* lpBuffer, DWORD nSize, void* pArguments);
void* LocalFree(void* hMem);

namespace comlayer
{
// What a host or a test reads back: the windows' names and texts, how often a window was
// invalidated, the message boxes shown.
std::u16string windowName(HWND hWnd);
int invalidationCount(HWND hWnd);
struct MessageBoxRecord
{
    HWND hOwner;
    std::u16string aText;
    UINT nType;
};
std::vector<MessageBoxRecord> takeMessageBoxes();
// Number of windows alive (a host's leak check).
std::size_t windowCount();
} // namespace comlayer
