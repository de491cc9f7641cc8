// Window records, classes, posted messages and message boxes.
#include <comlayer/atl.hxx>
#include <comlayer/window.hxx>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <utility>

namespace
{
// The record behind a handle. Handles are small numbers, as the system's are, so a handle
// survives being passed as a 32-bit integer.
struct WindowData
{
    std::u16string aClass;
    std::u16string aName;
    DWORD nStyle = 0;
    // Kept with right = left + width and bottom = top + height; GetWindowRect turns it into screen
    // coordinates on request.
    RECT aRect{}; // relative to the parent's client area
    HWND hParent = nullptr;
    // In the order the children were attached, so the front one is what GetWindow reports for
    // GW_CHILD.
    std::vector<HWND> aChildren;
    bool bVisible = false;
    int nInvalidations = 0;
};

// All state of the emulation. A window is known by its entry in aAlive and is listed once more,
// either in its parent's aChildren or, without a parent, in aTopLevel. Creating, reparenting and
// destroying have to keep both places in step.
struct WindowSystem
{
    std::map<HWND, std::unique_ptr<WindowData>> aAlive;
    // Grows by 2 for each window (0x100, 0x102, 0x104) and is not wound back on destruction, so a
    // stale handle doesn't come to name a newer window.
    std::uintptr_t nNextHandle = 0x100;
    std::vector<HWND> aTopLevel;
    std::set<std::u16string> aClasses;
    std::deque<MSG> aPosted;
    std::vector<comlayer::MessageBoxRecord> aMessageBoxes;
    HWND hFocus = nullptr;
};

WindowSystem& windows()
{
    static WindowSystem s_aSystem;
    return s_aSystem;
}

WindowData* data(HWND h)
{
    // A find, not operator[], which would insert an empty record for an unknown handle and make
    // windowCount() grow.
    auto it = windows().aAlive.find(h);
    return it == windows().aAlive.end() ? nullptr : it->second.get();
}

bool alive(HWND h)
{
    return data(h) != nullptr;
}

// Takes a live window off the list that holds it. The record and its hParent stay as they are, so
// the caller must then erase the window or attach it elsewhere.
void unlink(HWND h)
{
    WindowSystem& r = windows();
    HWND hParent = data(h)->hParent;
    std::vector<HWND>& rList = hParent ? data(hParent)->aChildren : r.aTopLevel;
    rList.erase(std::remove(rList.begin(), rList.end(), h), rList.end());
}

void destroyTree(HWND h)
{
    // Loops over a copy, because each nested call unlinks the child from the very list being
    // walked.
    for (HWND hChild : std::vector<HWND>(data(h)->aChildren))
        destroyTree(hChild);
    WindowSystem& r = windows();
    // Must come before the record is erased, since unlink reads hParent from it.
    unlink(h);
    r.aPosted.erase(std::remove_if(r.aPosted.begin(), r.aPosted.end(),
                                   [h](const MSG& m) { return m.hwnd == h; }),
                    r.aPosted.end());
    r.aAlive.erase(h);
    if (r.hFocus == h)
        r.hFocus = nullptr;
}
} // namespace

ATOM RegisterClassW(const WNDCLASSW* pClass)
{
    if (!pClass || !pClass->lpszClassName)
        return 0;
    // A name already registered isn't inserted again and yields 0, the failure value.
    if (!windows().aClasses.insert(pClass->lpszClassName).second)
        return 0;
    // The size after the insertion, so the first class gets 1 and the second 2.
    return static_cast<ATOM>(windows().aClasses.size());
}

HWND CreateWindowExW(DWORD, LPCOLESTR lpClassName, LPCOLESTR lpWindowName, DWORD dwStyle, INT x,
                     INT y, INT nWidth, INT nHeight, HWND hWndParent, void*, HINSTANCE, void*)
{
    WindowSystem& r = windows();
    if (!lpClassName || !r.aClasses.count(lpClassName))
        return nullptr;
    if (hWndParent && !alive(hWndParent))
        return nullptr;
    HWND h = reinterpret_cast<HWND>(r.nNextHandle);
    r.nNextHandle += 2;
    r.aAlive[h] = std::make_unique<WindowData>();
    data(h)->aClass = lpClassName;
    data(h)->aName = lpWindowName ? lpWindowName : u"";
    data(h)->nStyle = dwStyle;
    // Position and size become edges: x 10, y 20, width 100, height 50 are stored as {10, 20, 110,
    // 70}.
    data(h)->aRect = RECT{x, y, x + nWidth, y + nHeight};
    data(h)->hParent = hWndParent;
    data(h)->bVisible = (dwStyle & WS_VISIBLE) != 0;
    (hWndParent ? data(hWndParent)->aChildren : r.aTopLevel).push_back(h);
    return h;
}

BOOL DestroyWindow(HWND hWnd)
{
    if (!alive(hWnd))
        return FALSE;
    destroyTree(hWnd);
    return TRUE;
}

BOOL IsWindow(HWND hWnd)
{
    return alive(hWnd) ? TRUE : FALSE;
}

HWND GetWindow(HWND hWnd, UINT uCmd)
{
    if (!alive(hWnd) || uCmd != GW_CHILD || data(hWnd)->aChildren.empty())
        return nullptr;
    return data(hWnd)->aChildren.front();
}

HWND GetParent(HWND hWnd)
{
    return alive(hWnd) ? data(hWnd)->hParent : nullptr;
}

HWND SetParent(HWND hWndChild, HWND hWndNewParent)
{
    if (!alive(hWndChild) || (hWndNewParent && !alive(hWndNewParent)))
        return nullptr;
    // Walks up from the new parent and refuses when it meets the child itself. Such a cycle would
    // leave the ancestor loops in GetWindowRect and IsWindowVisible without an end.
    for (HWND h = hWndNewParent; h; h = data(h)->hParent)
        if (h == hWndChild)
            return nullptr;
    HWND hOld = data(hWndChild)->hParent;
    // Has to run while hParent still names the old parent, because that is how unlink picks the
    // list.
    unlink(hWndChild);
    data(hWndChild)->hParent = hWndNewParent;
    (hWndNewParent ? data(hWndNewParent)->aChildren : windows().aTopLevel).push_back(hWndChild);
    return hOld ? hOld : hWndChild; // non-null means success
}

BOOL ShowWindow(HWND hWnd, INT nCmdShow)
{
    if (!alive(hWnd))
        return FALSE;
    // The window's own flag, whatever its ancestors show; IsWindowVisible is the one that asks
    // them too.
    BOOL bWas = data(hWnd)->bVisible ? TRUE : FALSE;
    data(hWnd)->bVisible = nCmdShow != SW_HIDE;
    return bWas;
}

HWND SetFocus(HWND hWnd)
{
    if (hWnd && !alive(hWnd))
        return nullptr;
    // A null handle is accepted and clears the focus. The result is the previous holder, which is
    // null when there was none.
    return std::exchange(windows().hFocus, hWnd);
}

HWND GetFocus()
{
    return windows().hFocus;
}

BOOL IsWindowVisible(HWND hWnd)
{
    if (!alive(hWnd))
        return FALSE;
    for (HWND h = hWnd; h; h = data(h)->hParent)
        if (!data(h)->bVisible)
            return FALSE;
    return TRUE;
}

BOOL GetWindowRect(HWND hWnd, RECT* pRect)
{
    if (!alive(hWnd) || !pRect)
        return FALSE;
    RECT a = data(hWnd)->aRect;
    // Adds each ancestor's origin to a copy. A child at {10, 10, 50, 30} in a top-level window
    // whose corner is (100, 200) gives {110, 210, 150, 230}.
    for (HWND h = data(hWnd)->hParent; h; h = data(h)->hParent)
    {
        a.left += data(h)->aRect.left;
        a.right += data(h)->aRect.left;
        a.top += data(h)->aRect.top;
        a.bottom += data(h)->aRect.top;
    }
    *pRect = a;
    return TRUE;
}

BOOL GetClientRect(HWND hWnd, RECT* pRect)
{
    if (!alive(hWnd) || !pRect)
        return FALSE;
    *pRect = RECT{0, 0, data(hWnd)->aRect.right - data(hWnd)->aRect.left,
                  data(hWnd)->aRect.bottom - data(hWnd)->aRect.top};
    return TRUE;
}

BOOL SetWindowPos(HWND hWnd, HWND, INT x, INT y, INT cx, INT cy, UINT uFlags)
{
    if (!alive(hWnd))
        return FALSE;
    RECT& r = data(hWnd)->aRect;
    // Width and height are taken before left and top change, so a pure move keeps the size: {10,
    // 20, 110, 70} moved to (30, 40) with SWP_NOSIZE becomes {30, 40, 130, 90}.
    LONG nWidth = r.right - r.left;
    LONG nHeight = r.bottom - r.top;
    if (!(uFlags & SWP_NOMOVE))
    {
        r.left = x;
        r.top = y;
    }
    if (!(uFlags & SWP_NOSIZE))
    {
        nWidth = cx;
        nHeight = cy;
    }
    r.right = r.left + nWidth;
    r.bottom = r.top + nHeight;
    return TRUE;
}

INT GetClassNameW(HWND hWnd, LPOLESTR lpClassName, INT nMaxCount)
{
    if (!alive(hWnd) || !lpClassName || nMaxCount <= 0)
        return 0;
    // One place is kept for the terminator: with nMaxCount 5, "Button" is cut to "Butt" and 4 is
    // returned.
    INT n = std::min<INT>(static_cast<INT>(data(hWnd)->aClass.size()), nMaxCount - 1);
    std::copy_n(data(hWnd)->aClass.begin(), n, lpClassName);
    lpClassName[n] = 0;
    return n;
}

BOOL PostMessageW(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!alive(hWnd))
        return FALSE;
    windows().aPosted.push_back(MSG{hWnd, msg, wParam, lParam});
    return TRUE;
}

LRESULT SendMessageW(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!alive(hWnd))
        return 0;
    // Closing takes effect at once, along with the window's children and queued messages. Other
    // messages just join the queue for PeekMessageW to find, and the result is 0 either way.
    if (msg == WM_CLOSE)
        DestroyWindow(hWnd);
    else
        PostMessageW(hWnd, msg, wParam, lParam);
    return 0;
}

BOOL PeekMessageW(MSG* pMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg)
{
    WindowSystem& r = windows();
    for (auto it = r.aPosted.begin(); it != r.aPosted.end(); ++it)
    {
        if (hWnd && it->hwnd != hWnd)
            continue;
        // Two zero bounds mean no filter; otherwise both ends are included.
        if ((wMsgFilterMin || wMsgFilterMax) &&
            (it->message < wMsgFilterMin || it->message > wMsgFilterMax))
            continue;
        if (pMsg)
            *pMsg = *it;
        // Erasing invalidates the iterator, which is fine only because the function returns
        // straight after. Without PM_REMOVE the same message is found again next time.
        if (wRemoveMsg & PM_REMOVE)
            r.aPosted.erase(it);
        return TRUE;
    }
    return FALSE;
}

BOOL InvalidateRect(HWND hWnd, const RECT*, BOOL)
{
    if (!alive(hWnd))
        return FALSE;
    ++data(hWnd)->nInvalidations;
    return TRUE;
}

BOOL UpdateWindow(HWND hWnd)
{
    return alive(hWnd) ? TRUE : FALSE;
}

BOOL RedrawWindow(HWND hWnd, const RECT*, void*, UINT flags)
{
    if (!alive(hWnd))
        return FALSE;
    if (flags & RDW_INVALIDATE)
        ++data(hWnd)->nInvalidations;
    return TRUE;
}

BOOL EnumWindows(WNDENUMPROC lpEnumFunc, LPARAM lParam)
{
    // The callback may create or destroy windows, so a copy is walked and each handle is checked
    // again before its call. Windows created meanwhile are not visited.
    for (HWND h : std::vector<HWND>(windows().aTopLevel))
        if (alive(h) && !lpEnumFunc(h, lParam))
            return FALSE;
    return TRUE;
}

INT MessageBoxW(HWND hWnd, LPCOLESTR lpText, LPCOLESTR, UINT uType)
{
    // Nothing is displayed; the box is recorded for takeMessageBoxes and answered as if OK had
    // been pressed.
    windows().aMessageBoxes.push_back(
        comlayer::MessageBoxRecord{hWnd, lpText ? lpText : u"", uType});
    return 1; // IDOK
}

DWORD FormatMessageA(DWORD dwFlags, const void*, DWORD dwMessageId, DWORD, char* lpBuffer,
                     DWORD nSize, void*)
{
    if (!(dwFlags & FORMAT_MESSAGE_FROM_SYSTEM) || !lpBuffer)
        return 0;
    const std::string aText = std::system_category().message(static_cast<int>(dwMessageId));
    if (dwFlags & FORMAT_MESSAGE_ALLOCATE_BUFFER)
    {
        // In this mode lpBuffer is really the address of a char*, which receives the new block.
        // The caller owns it and gives it back through LocalFree, which matches this malloc.
        char* pCopy = static_cast<char*>(std::malloc(aText.size() + 1));
        if (!pCopy)
            return 0;
        std::memcpy(pCopy, aText.c_str(), aText.size() + 1);
        *reinterpret_cast<char**>(lpBuffer) = pCopy;
        return static_cast<DWORD>(aText.size());
    }
    // The terminator needs room too: a text of 10 characters fails with nSize 10 and fits with 11.
    if (nSize <= aText.size())
        return 0;
    std::memcpy(lpBuffer, aText.c_str(), aText.size() + 1);
    return static_cast<DWORD>(aText.size());
}

void* LocalFree(void* hMem)
{
    std::free(hMem);
    return nullptr;
}

HINSTANCE GetModuleHandleW(LPCOLESTR)
{
    // Only its address matters: a non-null value that is the same on every call.
    static int s_nProcess = 0;
    return &s_nProcess;
}

namespace comlayer
{
std::u16string windowName(HWND hWnd)
{
    return alive(hWnd) ? data(hWnd)->aName : std::u16string();
}

int invalidationCount(HWND hWnd)
{
    return alive(hWnd) ? data(hWnd)->nInvalidations : 0;
}

std::vector<MessageBoxRecord> takeMessageBoxes()
{
    // Hands over the records and leaves the list empty, so the next call returns only boxes raised
    // since.
    return std::exchange(windows().aMessageBoxes, {});
}

std::size_t windowCount()
{
    // Counts children and hidden windows as well as top-level ones.
    return windows().aAlive.size();
}
} // namespace comlayer
