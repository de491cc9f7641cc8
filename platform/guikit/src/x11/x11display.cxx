// The X11 display: top windows as X windows painted through cairo's xcb surface, input from
// the display (keys through xkbcommon), the displays attached as RandR counts them, and the
// loop's wait on the connection.

#include "../cairorender.hxx"
#include "../displaybackend.hxx"
#include "../helpwin.hxx"
#include "x11keys.hxx"

#include <cppo/exception.hxx>
#include <guikit/clipboard.hxx>
#include <guikit/dialog.hxx>
#include <guikit/display.hxx>
#include <guikit/dragdrop.hxx>
#include <guikit/dockwin.hxx>
#include <guikit/event.hxx>
#include <guikit/menu.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <guikit/winrender.hxx>

#include <cairo-xcb.h>
#include <cairo.h>
#include <xcb/randr.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>
// The keyboard extension's header names a member "explicit", which C++ reserves.
#define explicit xkb_explicit
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <poll.h>
#include <unistd.h>
#include <fcntl.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace
{
std::atomic<guikit::DisplayBackend*> gpX11Backend{nullptr};

// A thread that found no pipe for its wake-ups polls this often instead.
constexpr int WAKELESS_POLL_MS = 50;

/** A thread's own pipe for waking it from the loop's wait, and the wake-ups it has seen. */
struct LoopWaiter
{
    LoopWaiter()
    {
        if (pipe2(aPipe, O_NONBLOCK | O_CLOEXEC) != 0)
            aPipe[0] = aPipe[1] = -1;
    }
    ~LoopWaiter()
    {
        for (int fd : aPipe)
            if (fd >= 0)
                close(fd);
    }
    LoopWaiter(const LoopWaiter&) = delete;
    LoopWaiter& operator=(const LoopWaiter&) = delete;
    int aPipe[2] = {-1, -1};
    const void* pDisplay = nullptr;
    sal_uInt64 nSeen = 0;
};

LoopWaiter& thisThreadsWaiter()
{
    thread_local LoopWaiter aWaiter;
    return aWaiter;
}

// X requests take 16-bit sizes and positions; the toolkit's may be anything.
constexpr long X11_MAX_EXTENT = 32767;
// Turns of a loop that never idles after which a ping is answered all the same.
constexpr int X11_MAX_BUSY_TURNS = 64;
constexpr sal_uInt32 X11_DOUBLE_CLICK_MS = 500;
constexpr long X11_DOUBLE_CLICK_DIST = 4;
// How long a paste waits for the program holding the clipboard (for each piece), and for the
// whole of a transfer in pieces, so that a holder sending a trickle cannot keep the office.
constexpr int X11_SELECTION_WAIT_MS = 2000;
constexpr int X11_SELECTION_TOTAL_MS = 60000;
// The largest piece of a transfer in pieces, and the most the office takes from another program.
constexpr size_t X11_INCR_CHUNK = 256 * 1024;
// The newest XDND version the office speaks, and the oldest it takes drags in.
constexpr sal_uInt32 X11_XDND_VERSION = 5;
constexpr sal_uInt32 X11_XDND_OLDEST = 3;
constexpr size_t X11_SELECTION_MAX_BYTES = size_t(256) * 1024 * 1024;

sal_uInt16 clampExtent(long n)
{
    return sal_uInt16(std::clamp<long>(n, 1, X11_MAX_EXTENT));
}

sal_Int16 clampPos(long n)
{
    return sal_Int16(std::clamp<long>(n, -X11_MAX_EXTENT, X11_MAX_EXTENT));
}

// A top window's X side: the X window, its cairo surface and the last composed picture.
struct X11Frame
{
    Window* pWindow = nullptr;
    xcb_window_t nId = 0;
    cairo_surface_t* pSurface = nullptr;
    cairo_surface_t* pPicture = nullptr;
    bool bExposed = false; // the server has shown it once: painting reaches the screen
    bool bNeedsBlit = false;
    bool bReparented = false; // a window manager put it in a frame of its own
    Window* pLastFocus = nullptr;
    // The pointer while it is over the window, and the shape the X window shows.
    bool bPointerInside = false;
    Point aPointerPos;
    sal_uInt16 nPointer = POINTER_ARROW;
    // The X screen the window is on, and whether it covers that screen.
    int nScreen = 0;
    bool bFullScreen = false;
    // Placed by the office, past any window manager (override-redirect).
    bool bPlacedByOffice = false;
    // What is invalid in the window's tree, found before any tree is painted.
    Rectangle aInvalid;
};

// The X cursor font's glyph for a shape (X11/cursorfont.h); the mask is the next glyph.
sal_uInt16 cursorGlyph(PointerStyle eStyle)
{
    switch (eStyle)
    {
    case POINTER_ARROW:
    case POINTER_NULL:
        return 68; // left_ptr
    case POINTER_WAIT:
        return 150; // watch
    case POINTER_TEXT:
        return 152; // xterm
    case POINTER_HELP:
        return 92; // question_arrow
    case POINTER_CROSS:
        return 34; // crosshair
    case POINTER_MOVE:
        return 52; // fleur
    case POINTER_REFHAND:
        return 60; // hand2
    case POINTER_FILL:
        return 130; // spraycan
    case POINTER_ROTATE:
        return 50; // exchange
    case POINTER_NOTALLOWED:
        return 24; // circle
    case POINTER_PAINTBRUSH:
        return 86; // pencil
    }
    return 68;
}

class X11Display final : public guikit::DisplayBackend
{
public:
    X11Display(xcb_connection_t* pConn, int nScreen);
    ~X11Display() override;
    bool Init(std::string& rError);
    // Reads the display's keymap (again, after it changed); false when it cannot be read.
    bool readKeymap();

    void TopWindowShown(Window& rWindow, bool bVisible) override;
    void TopWindowGeometry(Window& rWindow) override;
    void TopWindowTitle(Window& rWindow) override;
    void PointerChanged(Window& rWindow) override;
    void TopWindowDying(Window& rWindow) override;
    void TopWindowFullScreen(Window& rWindow) override;
    void TopWindowAlwaysOnTop(Window& rWindow) override;
    bool DispatchPending() override;
    void Wait(int nTimeoutMs) override;
    void Wake() override;
    void Flush() override;
    bool IsConnected() const override { return mbConnected; }
    void ClaimSelection(bool bPrimary) override;
    bool IsForeignSelection(bool bPrimary) override;
    std::vector<DataFlavor> ForeignFlavors(bool bPrimary) override;
    bool ForeignData(bool bPrimary, const DataFlavor& rFlavor,
                     com::tav::quor::orv::Any& rData) override;

    sal_uInt32 NativeId(const Window& rWindow) const;
    void KeepKey(const Window& rKeeper, sal_uInt16 nCode);
    void ReleaseKey(const Window& rKeeper);
    std::vector<Rectangle> Screens() const;
    std::string KeyboardLayout();

private:
    xcb_atom_t internAtom(const char* pName);
    X11Frame* frameOf(xcb_window_t nId);
    X11Frame& createFrame(Window& rWindow);
    xcb_screen_t* screenAt(int nScreen) const;
    static xcb_visualtype_t* rootVisualOf(xcb_screen_t* pScreen);
    // The screen a top window belongs on: the one its full-screen mode names when there is
    // such a screen, else the display's default screen.
    int screenFor(Window& rWindow) const;
    // Puts the toolkit's window on its whole screen; true when it had to move.
    bool fitToScreen(X11Frame& rFrame);
    // Asks the display for the input focus when the toolkit moved its focus into another top
    // window, once that window is shown.
    void followToolkitFocus();
    // Whether the toolkit's focus is in another shown window of the office, which the display
    // has not given the input focus yet (it is asked once that window is shown): the keys the
    // display still sends to the window it focused go there meanwhile, rather than taking the
    // focus back (the release of the key that opened a full-screen show, say).
    bool focusMovedByOffice(const X11Frame& rFrame, const Window* pFocus);
    // Whether the office asked for another focus after the display gave the window the focus
    // (the event's sequence is older than the office's latest focus request), or moved its
    // focus into another shown window it has not asked for yet: the display tells late of a
    // focus the office left, which must not take the keys back.
    bool focusInOutdated(const X11Frame& rFrame, uint32_t nSequence);
    // While a dialog runs modally the keys are its: when a window under it took the toolkit's
    // focus (a document's timer or late handler grabbing it for itself), the window of the
    // dialog that had it takes it back before a key is read or the display is asked for the
    // input focus.
    void keepFocusInModalDialog();
    // The window of the modal dialog that takes its keys: the one that last had the focus in
    // it, else the one that took them when the dialog opened.
    Window* modalFocusTarget(Dialog& rModal) const;
    /** The connection failed: the loop ends, and stderr says why (a request the server
        refused ends it as a lost display does, and would otherwise leave no trace). */
    void connectionLost();
    void destroyFrame(X11Frame& rFrame);
    // The window manager's states a window asks for from the start (_NET_WM_STATE).
    void setInitialWmState(const X11Frame& rFrame);
    // What kind of window it is, for window managers, compositors and tools (_NET_WM_WINDOW_TYPE).
    void setWindowType(const X11Frame& rFrame);
    void askWmState(const X11Frame& rFrame, xcb_atom_t nState, bool bOn);
    void setTitle(const X11Frame& rFrame);
    void setNormalHints(const X11Frame& rFrame);
    void handleEvent(xcb_generic_event_t* pEvent);
    // The keyboard's, the clipboard owner's and the displays' events; false for every other.
    bool handleExtensionEvent(xcb_generic_event_t* pEvent);
    void handleKey(X11Frame& rFrame, const xcb_key_press_event_t& rEv, bool bDown);
    bool isAutoRepeat(const xcb_key_release_event_t& rEv);
    void answerPing(const xcb_client_message_event_t& rPing);
    void sendPongs();
    void handleButton(X11Frame& rFrame, const xcb_button_press_event_t& rEv, bool bDown);
    void handleMotion(X11Frame& rFrame, sal_Int16 nX, sal_Int16 nY, sal_uInt16 nState,
                      sal_uInt16 nMode);
    void handleConfigure(X11Frame& rFrame, const xcb_configure_notify_event_t& rEv);
    void handleFocus(X11Frame& rFrame, bool bIn);
    void handleClose(X11Frame& rFrame);
    void handleSelectionRequest(const xcb_selection_request_event_t& rEv);
    // Another program's drag (XDND): entering, moving over, leaving and dropping on a frame.
    bool handleXdnd(const xcb_client_message_event_t& rEv);
    void xdndEnter(const xcb_client_message_event_t& rEv);
    void xdndPosition(X11Frame& rFrame, const xcb_client_message_event_t& rEv);
    void xdndLeave();
    void xdndDrop(const xcb_client_message_event_t& rEv);
    void xdndSend(xcb_window_t nSource, xcb_atom_t nType, xcb_window_t nFrame, sal_uInt32 nFlags,
                  xcb_atom_t nAction);
    xcb_atom_t xdndActionAtom(sal_Int8 nAction) const;
    sal_Int8 xdndActionOf(xcb_atom_t nAtom) const;
    // Asks the display to tell every change of the clipboard's owner (XFixes); false when the
    // display cannot.
    bool followClipboardOwner();
    void handleClipboardOwner(const xcb_xfixes_selection_notify_event_t& rEv);
    // Whether an event of a later change of the clipboard's owner has come (the events read so
    // far are kept for the loop).
    bool laterClipboardOwnerChange();
    using XTransferableRef =
        com::tav::quor::orv::Reference<com::tav::quor::datatransfer::XTransferable>;
    bool answerRequest(const XTransferableRef& xContents, const xcb_selection_request_event_t& rEv,
                       xcb_atom_t nProperty);
    std::vector<xcb_atom_t> targetsOf(const DataFlavor& rFlavor);
    bool flavorOf(const std::string& rTarget, DataFlavor& rFlavor);
    std::string atomName(xcb_atom_t nAtom);
    xcb_window_t selectionOwner(bool bPrimary);
    size_t maxChunk() const;
    void sendData(xcb_window_t nRequestor, xcb_atom_t nProperty, xcb_atom_t nType,
                  std::string&& rData);
    void handlePropertyDeleted(const xcb_property_notify_event_t& rEv);
    // Waits (at most the selection's bound) for an event that rMatch takes.
    // Waits at most X11_SELECTION_WAIT_MS, and not past rDeadline, for an event rMatch takes.
    bool waitForEvent(const std::function<bool(xcb_generic_event_t*)>& rMatch,
                      std::chrono::steady_clock::time_point aDeadline);
    bool takeTransfer(std::string& rData, xcb_atom_t& rType, sal_uInt8& rFormat);
    bool convertSelection(bool bPrimary, xcb_atom_t nTarget, std::string& rData, xcb_atom_t& rType,
                          sal_uInt8& rFormat);
    bool convertSelectionOf(xcb_atom_t nSelection, xcb_timestamp_t nTime, xcb_atom_t nTarget,
                            std::string& rData, xcb_atom_t& rType, sal_uInt8& rFormat);
    xcb_cursor_t cursorFor(sal_uInt16 nPointer);
    void updatePointer(xcb_window_t nId);
    void paint(X11Frame& rFrame);
    // Top windows and dialogs with a parent are windows of their own on the display.
    static bool ownsFrame(const Window& rWindow);
    static bool takesInput(const X11Frame& rFrame);
    // The frame that shows the window: its own or the nearest of its parents'.
    X11Frame* frameShowing(const Window* pWindow);
    static bool isApart(const Window& rWindow, void* pThis);
    // The window's place on the screen: its frame's parents' places added up.
    static Point screenPos(const Window& rWindow);
    void moveOwnedDialogs(const Window& rWindow);
    static bool liesIn(const X11Frame& rFrame, const Window& rWindow);

    xcb_connection_t* mpConn;
    int mnScreenNum;
    xcb_screen_t* mpScreen = nullptr;
    xcb_visualtype_t* mpVisual = nullptr;
    // Pings answered once the loop has nothing left to do (see answerPing).
    std::vector<xcb_client_message_event_t> maPongs;
    int mnBusyTurns = 0;
    xcb_atom_t mnWmProtocols = 0, mnWmDelete = 0, mnNetWmPing = 0, mnNetWmName = 0, mnUtf8 = 0;
    xcb_atom_t mnClipboard = 0, mnTargets = 0, mnText = 0, mnIncr = 0, mnTransfer = 0;
    xcb_atom_t mnTextPlainUtf8 = 0, mnPng = 0; // asked in every clipboard exchange
    xcb_atom_t mnXdndAware = 0, mnXdndEnter = 0, mnXdndPosition = 0, mnXdndStatus = 0;
    xcb_atom_t mnXdndLeave = 0, mnXdndDrop = 0, mnXdndFinished = 0, mnXdndSelection = 0;
    xcb_atom_t mnXdndTypeList = 0, mnXdndCopy = 0, mnXdndMove = 0, mnXdndLink = 0, mnUriList = 0;
    xcb_atom_t mnTextPlain = 0;
    // The drag of another program over a frame: who drags, in which protocol version, what of
    // it the office takes, the window under the pointer and what it accepted.
    struct XdndDrag
    {
        xcb_window_t nSource = 0;
        xcb_window_t nFrame = 0;
        sal_uInt32 nVersion = 0;
        guikit::ForeignDragOffer aOffer;
        Window* pOver = nullptr;
        Point aPos;
        sal_Int8 nAction = 0;
    };
    XdndDrag maXdnd;
    // Owns the office's selections and receives other programs' answers.
    xcb_window_t mnSelectionWindow = 0;
    bool mbOwns[2] = {false, false}; // PRIMARY, CLIPBOARD
    // Asks every screen to tell changes of its outputs and monitors (RandR); false when the
    // display cannot, and the displays are its screens then.
    bool followDisplays();
    // The active monitors of every screen (a screen without any counts as one); the screens
    // without RandR.
    sal_Int32 countDisplays();
    // The first event number of RandR when the display tells changes of its outputs (0: never).
    sal_uInt8 mnRandrEventBase = 0;
    // The first event number of XFixes when the display tells the clipboard's owner changes
    // (0: it does not, and only the office's own loss of the clipboard is heard).
    sal_uInt8 mnXFixesEventBase = 0;
    // Answers to other programs that go in pieces, each sent when the last was taken.
    struct OutgoingTransfer
    {
        xcb_window_t nRequestor;
        xcb_atom_t nProperty;
        xcb_atom_t nType;
        std::string aData;
        size_t nSent;
    };
    std::vector<OutgoingTransfer> maOutgoing;
    // Events that came while a paste waited for its answer; dispatched next.
    std::deque<xcb_generic_event_t*> maQueued;
    xkb_context* mpXkbContext = nullptr;
    xkb_keymap* mpKeymap = nullptr;
    xkb_state* mpKeyState = nullptr;
    sal_uInt8 mnXkbEventBase = 0;
    // The write ends of the wake-up pipes of the threads in Wait, and how often Wake ran: each
    // thread waits on a pipe of its own, as a pipe shared by a modal loop of a remote call and
    // the main loop is drained by whichever wakes first and leaves the other asleep.
    std::mutex maWakeMutex;
    std::vector<int> maWaiting;
    sal_uInt64 mnWakeCount = 0;
    bool mbConnected = true;
    bool mbInConfigure = false;
    std::unordered_map<const Window*, std::unique_ptr<X11Frame>> maFrames;
    // cairo's device for the connection: finished before disconnecting, as cairo keys its
    // caches by the connection, which a later connection may reuse the address of.
    cairo_device_t* mpCairoDevice = nullptr;
    // The top window the toolkit's focus was in at the last flush, the one the display gave
    // the input focus, and whether the toolkit moved its focus into a window still to be asked
    // for it: keys follow the office's focus (a full-screen show's window, a window coming
    // back after it) as they follow a person's click.
    xcb_window_t mnToolkitFocus = 0;
    xcb_window_t mnInputFocus = 0;
    bool mbInputFocusWanted = false;
    // The sequence of the office's latest focus request, while no focus event after it came.
    uint32_t mnFocusRequest = 0;
    bool mbFocusRequestOpen = false;
    // Where the focus was last seen in the dialog running modally (checked with IsAlive).
    Window* mpModalFocus = nullptr;
    // The last button press, for counting double clicks.
    sal_uInt8 mnLastButton = 0;
    xcb_timestamp_t mnLastPressTime = 0;
    Point maLastPressPos;
    sal_uInt16 mnClicks = 0;
    // The X cursors made so far, by the toolkit's pointer shape.
    xcb_font_t mnCursorFont = 0;
    std::unordered_map<sal_uInt16, xcb_cursor_t> maCursors;
    // Where full-screen windows were before, to go back there.
    std::unordered_map<const Window*, std::pair<Point, Size>> maRestore;
    // The keys kept for the office in a top window over other programs' windows inside it: by
    // the window that keeps them (never read through: it may be gone), the top window's X
    // window and the key's key codes.
    struct KeptKey
    {
        xcb_window_t nTop = 0;
        std::vector<xcb_keycode_t> aKeycodes;
    };
    std::unordered_map<const Window*, KeptKey> maKeptKeys;
    // The key codes that type the toolkit's key (without modifiers) in the keymap.
    std::vector<xcb_keycode_t> keycodesOf(sal_uInt16 nCode) const;
    // Grabs or lets go of the key in the top window, with and without the lock keys.
    void grabKey(xcb_window_t nTop, xcb_keycode_t nKeycode, bool bGrab);
    bool mbFitting = false;
};

X11Display::X11Display(xcb_connection_t* pConn, int nScreen) : mpConn(pConn), mnScreenNum(nScreen)
{
}

X11Display::~X11Display()
{
    while (!maFrames.empty())
        destroyFrame(*maFrames.begin()->second);
    for (xcb_generic_event_t* pEvent : maQueued)
        std::free(pEvent);
    if (mbConnected)
    {
        for (const auto& rCursor : maCursors)
            xcb_free_cursor(mpConn, rCursor.second);
        if (mnCursorFont)
            xcb_close_font(mpConn, mnCursorFont);
    }
    if (mpCairoDevice)
    {
        cairo_device_finish(mpCairoDevice);
        cairo_device_destroy(mpCairoDevice);
    }
    if (mpKeyState)
        xkb_state_unref(mpKeyState);
    if (mpKeymap)
        xkb_keymap_unref(mpKeymap);
    if (mpXkbContext)
        xkb_context_unref(mpXkbContext);
    xcb_disconnect(mpConn);
}

xcb_atom_t X11Display::internAtom(const char* pName)
{
    xcb_intern_atom_reply_t* pReply = xcb_intern_atom_reply(
        mpConn, xcb_intern_atom(mpConn, 0, sal_uInt16(std::strlen(pName)), pName), nullptr);
    xcb_atom_t nAtom = pReply ? pReply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(pReply);
    return nAtom;
}

bool X11Display::readKeymap()
{
    const sal_Int32 nDevice = xkb_x11_get_core_keyboard_device_id(mpConn);
    xkb_keymap* pKeymap = mpXkbContext && nDevice >= 0
                              ? xkb_x11_keymap_new_from_device(mpXkbContext, mpConn, nDevice,
                                                               XKB_KEYMAP_COMPILE_NO_FLAGS)
                              : nullptr;
    xkb_state* pState = pKeymap ? xkb_x11_state_new_from_device(pKeymap, mpConn, nDevice) : nullptr;
    if (!pState)
    {
        if (pKeymap)
            xkb_keymap_unref(pKeymap);
        return false; // the keymap read before stays
    }
    if (mpKeyState)
        xkb_state_unref(mpKeyState);
    if (mpKeymap)
        xkb_keymap_unref(mpKeymap);
    mpKeymap = pKeymap;
    mpKeyState = pState;
    return true;
}

bool X11Display::Init(std::string& rError)
{
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(mpConn));
    for (int i = 0; it.rem && i < mnScreenNum; ++i)
        xcb_screen_next(&it);
    if (!it.rem)
    {
        rError = "the display has no screen " + std::to_string(mnScreenNum);
        return false;
    }
    mpScreen = it.data;
    mpVisual = rootVisualOf(mpScreen);
    if (!mpVisual)
    {
        rError = "the screen's default visual is not true colour";
        return false;
    }

    if (!xkb_x11_setup_xkb_extension(
            mpConn, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
            XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &mnXkbEventBase, nullptr))
    {
        rError = "the display has no keyboard extension";
        return false;
    }
    mpXkbContext = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    // A new layout or mapping (setxkbmap, xmodmap) is told through these.
    const sal_uInt16 nMapParts =
        XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS | XCB_XKB_MAP_PART_MODIFIER_MAP |
        XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS | XCB_XKB_MAP_PART_KEY_ACTIONS |
        XCB_XKB_MAP_PART_VIRTUAL_MODS | XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;
    const sal_uInt16 nEvents =
        XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY;
    xcb_xkb_select_events(mpConn, XCB_XKB_ID_USE_CORE_KBD, nEvents, 0, nEvents, nMapParts,
                          nMapParts, nullptr);
    if (!readKeymap())
    {
        rError = "the display's keymap cannot be read";
        return false;
    }

    mnWmProtocols = internAtom("WM_PROTOCOLS");
    mnWmDelete = internAtom("WM_DELETE_WINDOW");
    mnNetWmPing = internAtom("_NET_WM_PING");
    mnNetWmName = internAtom("_NET_WM_NAME");
    mnUtf8 = internAtom("UTF8_STRING");
    mnClipboard = internAtom("CLIPBOARD");
    mnTargets = internAtom("TARGETS");
    mnText = internAtom("TEXT");
    mnIncr = internAtom("INCR");
    mnTransfer = internAtom("QUOR_SELECTION");
    mnTextPlainUtf8 = internAtom("text/plain;charset=utf-8");
    mnPng = internAtom("image/png");
    mnXdndAware = internAtom("XdndAware");
    mnXdndEnter = internAtom("XdndEnter");
    mnXdndPosition = internAtom("XdndPosition");
    mnXdndStatus = internAtom("XdndStatus");
    mnXdndLeave = internAtom("XdndLeave");
    mnXdndDrop = internAtom("XdndDrop");
    mnXdndFinished = internAtom("XdndFinished");
    mnXdndSelection = internAtom("XdndSelection");
    mnXdndTypeList = internAtom("XdndTypeList");
    mnXdndCopy = internAtom("XdndActionCopy");
    mnXdndMove = internAtom("XdndActionMove");
    mnXdndLink = internAtom("XdndActionLink");
    mnUriList = internAtom("text/uri-list");
    mnTextPlain = internAtom("text/plain");
    mnSelectionWindow = xcb_generate_id(mpConn);
    const sal_uInt32 nSelMask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(mpConn, XCB_COPY_FROM_PARENT, mnSelectionWindow, mpScreen->root, 0, 0, 1, 1,
                      0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &nSelMask);
    followClipboardOwner();
    followDisplays();
    Application::SetDisplayCount(countDisplays());

    return true;
}

bool X11Display::followDisplays()
{
    const xcb_query_extension_reply_t* pExt = xcb_get_extension_data(mpConn, &xcb_randr_id);
    if (!pExt || !pExt->present)
        return false;
    // Monitors came with version 1.5; an older server is asked as if it had none.
    xcb_randr_query_version_reply_t* pVersion =
        xcb_randr_query_version_reply(mpConn, xcb_randr_query_version(mpConn, 1, 5), nullptr);
    if (!pVersion)
        return false;
    const bool bMonitors = pVersion->major_version > 1 || pVersion->minor_version >= 5;
    std::free(pVersion);
    if (!bMonitors)
        return false;
    mnRandrEventBase = pExt->first_event;
    // A display plugged in or out, switched on or off, or moved: its output and its CRTC change.
    const sal_uInt16 nMask = XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE |
                             XCB_RANDR_NOTIFY_MASK_OUTPUT_CHANGE |
                             XCB_RANDR_NOTIFY_MASK_CRTC_CHANGE;
    for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(mpConn)); it.rem;
         xcb_screen_next(&it))
        xcb_randr_select_input(mpConn, it.data->root, nMask);
    return true;
}

sal_Int32 X11Display::countDisplays()
{
    sal_Int32 nCount = 0;
    for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(mpConn)); it.rem;
         xcb_screen_next(&it))
    {
        sal_Int32 nMonitors = 0;
        if (mnRandrEventBase)
            if (xcb_randr_get_monitors_reply_t* pReply = xcb_randr_get_monitors_reply(
                    mpConn, xcb_randr_get_monitors(mpConn, it.data->root, 1), nullptr))
            {
                nMonitors = sal_Int32(pReply->nMonitors);
                std::free(pReply);
            }
        nCount += std::max<sal_Int32>(nMonitors, 1);
    }
    return std::max<sal_Int32>(nCount, 1);
}

// ---- top windows ----------------------------------------------------------------------------

xcb_screen_t* X11Display::screenAt(int nScreen) const
{
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(mpConn));
    for (int i = 0; it.rem && i < nScreen; ++i)
        xcb_screen_next(&it);
    return nScreen >= 0 && it.rem ? it.data : nullptr;
}

// The screen's default visual when it is true colour (what cairo paints into), else null.
xcb_visualtype_t* X11Display::rootVisualOf(xcb_screen_t* pScreen)
{
    for (xcb_depth_iterator_t d = xcb_screen_allowed_depths_iterator(pScreen); d.rem;
         xcb_depth_next(&d))
        for (xcb_visualtype_iterator_t v = xcb_depth_visuals_iterator(d.data); v.rem;
             xcb_visualtype_next(&v))
            if (v.data->visual_id == pScreen->root_visual)
                return v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR ? v.data : nullptr;
    return nullptr;
}

int X11Display::screenFor(Window& rWindow) const
{
    const auto* pWork = dynamic_cast<const WorkWindow*>(&rWindow);
    if (!pWork || !pWork->IsFullScreenMode())
        return mnScreenNum;
    xcb_screen_t* pScreen = screenAt(pWork->GetFullScreenDisplay());
    return pScreen && rootVisualOf(pScreen) ? int(pWork->GetFullScreenDisplay()) : mnScreenNum;
}

X11Frame* X11Display::frameOf(xcb_window_t nId)
{
    for (auto& rEntry : maFrames)
        if (rEntry.second->nId == nId)
            return rEntry.second.get();
    return nullptr;
}

// A menu, a tip and a popup (a list or a palette dropped down from its control) are placed by
// the office where they belong and stay there: a window manager would frame and place them as
// windows of their own.
bool placedByOffice(const Window& rWindow)
{
    const auto* pFloating = dynamic_cast<const FloatingWindow*>(&rWindow);
    return dynamic_cast<const MenuFloatWindow*>(&rWindow) ||
           dynamic_cast<const guikit::HelpTextWindow*>(&rWindow) ||
           (pFloating && pFloating->IsInPopupMode());
}

X11Frame& X11Display::createFrame(Window& rWindow)
{
    auto pFrame = std::make_unique<X11Frame>();
    pFrame->pWindow = &rWindow;
    pFrame->nId = xcb_generate_id(mpConn);
    pFrame->nScreen = screenFor(rWindow);
    const auto* pWork = dynamic_cast<const WorkWindow*>(&rWindow);
    pFrame->bFullScreen = pWork && pWork->IsFullScreenMode();
    xcb_screen_t* pScreen = screenAt(pFrame->nScreen);
    const Point aPos = screenPos(rWindow);
    const Size aSize = rWindow.GetSizePixel();
    pFrame->bPlacedByOffice = placedByOffice(rWindow);
    const sal_uInt32 nMask =
        XCB_CW_BACK_PIXMAP | XCB_CW_BIT_GRAVITY | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK;
    const sal_uInt32 aValues[] = {XCB_BACK_PIXMAP_NONE, XCB_GRAVITY_NORTH_WEST,
                                  pFrame->bPlacedByOffice ? 1u : 0u,
                                  XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY |
                                      XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE |
                                      XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                                      XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_ENTER_WINDOW |
                                      XCB_EVENT_MASK_LEAVE_WINDOW | XCB_EVENT_MASK_FOCUS_CHANGE};
    xcb_create_window(mpConn, XCB_COPY_FROM_PARENT, pFrame->nId, pScreen->root, clampPos(aPos.X()),
                      clampPos(aPos.Y()), clampExtent(aSize.Width()), clampExtent(aSize.Height()),
                      0, XCB_WINDOW_CLASS_INPUT_OUTPUT, pScreen->root_visual, nMask, aValues);
    setInitialWmState(*pFrame);
    setWindowType(*pFrame);
    // Whose window it is, for window managers and tools that look windows up by process.
    const sal_uInt32 nPid = sal_uInt32(getpid());
    xcb_change_property(mpConn, XCB_PROP_MODE_REPLACE, pFrame->nId, internAtom("_NET_WM_PID"),
                        XCB_ATOM_CARDINAL, 32, 1, &nPid);
    // The ping tells a window manager (or a test) that the events sent before it were handled.
    const xcb_atom_t aProtocols[] = {mnWmDelete, mnNetWmPing};
    xcb_change_property(mpConn, XCB_PROP_MODE_REPLACE, pFrame->nId, mnWmProtocols, XCB_ATOM_ATOM,
                        32, 2, aProtocols);
    // Other programs may drag files onto it (XDND version 5).
    const sal_uInt32 nXdndVersion = X11_XDND_VERSION;
    xcb_change_property(mpConn, XCB_PROP_MODE_REPLACE, pFrame->nId, mnXdndAware, XCB_ATOM_ATOM, 32,
                        1, &nXdndVersion);
    // A dialog stays over the window it belongs to, a floating window over its owner's.
    const auto* pFloating = dynamic_cast<const FloatingWindow*>(&rWindow);
    const Window* pOwnerWindow = rWindow.GetParent();
    if (!pOwnerWindow && pFloating && Window::IsAlive(pFloating->GetOwner()))
        pOwnerWindow = pFloating->GetOwner();
    if (const X11Frame* pOwner = frameShowing(pOwnerWindow))
        xcb_change_property(mpConn, XCB_PROP_MODE_REPLACE, pFrame->nId, XCB_ATOM_WM_TRANSIENT_FOR,
                            XCB_ATOM_WINDOW, 32, 1, &pOwner->nId);
    static const char aClass[] = "quoroffice\0Quoroffice";
    xcb_change_property(mpConn, XCB_PROP_MODE_REPLACE, pFrame->nId, XCB_ATOM_WM_CLASS,
                        XCB_ATOM_STRING, 8, sizeof(aClass), aClass);
    pFrame->pSurface =
        cairo_xcb_surface_create(mpConn, pFrame->nId, rootVisualOf(pScreen),
                                 clampExtent(aSize.Width()), clampExtent(aSize.Height()));
    if (!mpCairoDevice)
        mpCairoDevice = cairo_device_reference(cairo_surface_get_device(pFrame->pSurface));
    X11Frame& rFrame = *pFrame;
    maFrames[&rWindow] = std::move(pFrame);
    setTitle(rFrame);
    setNormalHints(rFrame);
    return rFrame;
}

void X11Display::setInitialWmState(const X11Frame& rFrame)
{
    const auto* pWork = dynamic_cast<const WorkWindow*>(rFrame.pWindow);
    std::vector<xcb_atom_t> aStates;
    // A window manager keeps it over the whole screen; without one the size does.
    if (rFrame.bFullScreen)
        aStates.push_back(internAtom("_NET_WM_STATE_FULLSCREEN"));
    if (pWork && pWork->IsAlwaysOnTop())
        aStates.push_back(internAtom("_NET_WM_STATE_ABOVE"));
    const xcb_atom_t nState = internAtom("_NET_WM_STATE");
    if (aStates.empty())
        xcb_delete_property(mpConn, rFrame.nId, nState);
    else
        xcb_change_property(mpConn, XCB_PROP_MODE_REPLACE, rFrame.nId, nState, XCB_ATOM_ATOM, 32,
                            sal_uInt32(aStates.size()), aStates.data());
}

void X11Display::setWindowType(const X11Frame& rFrame)
{
    const Window& rWindow = *rFrame.pWindow;
    const auto* pFloating = dynamic_cast<const FloatingWindow*>(&rWindow);
    const char* pType = "_NET_WM_WINDOW_TYPE_NORMAL";
    if (dynamic_cast<const guikit::HelpTextWindow*>(&rWindow))
        pType = "_NET_WM_WINDOW_TYPE_TOOLTIP";
    else if (dynamic_cast<const MenuFloatWindow*>(&rWindow))
        pType = "_NET_WM_WINDOW_TYPE_POPUP_MENU";
    else if (pFloating && pFloating->IsInPopupMode())
        pType = "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU";
    else if (pFloating)
        pType = "_NET_WM_WINDOW_TYPE_UTILITY";
    else if (dynamic_cast<const Dialog*>(&rWindow))
        pType = "_NET_WM_WINDOW_TYPE_DIALOG";
    const xcb_atom_t nType = internAtom(pType);
    xcb_change_property(mpConn, XCB_PROP_MODE_REPLACE, rFrame.nId,
                        internAtom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &nType);
}

void X11Display::destroyFrame(X11Frame& rFrame)
{
    if (rFrame.pPicture)
        cairo_surface_destroy(rFrame.pPicture);
    if (rFrame.pSurface)
        cairo_surface_destroy(rFrame.pSurface);
    if (mbConnected)
    {
        xcb_destroy_window(mpConn, rFrame.nId);
        xcb_flush(mpConn);
    }
    if (mnInputFocus == rFrame.nId)
        mnInputFocus = 0;
    // A frame that goes before the server showed it takes the focus it was to get along.
    if (mnToolkitFocus == rFrame.nId)
    {
        mnToolkitFocus = 0;
        mbInputFocusWanted = false;
    }
    // The grabs went with the X window.
    for (auto it = maKeptKeys.begin(); it != maKeptKeys.end();)
        it = it->second.nTop == rFrame.nId ? maKeptKeys.erase(it) : std::next(it);
    maFrames.erase(rFrame.pWindow);
}

std::vector<xcb_keycode_t> X11Display::keycodesOf(sal_uInt16 nCode) const
{
    std::vector<xcb_keycode_t> aKeycodes;
    if (!mpKeymap || !nCode)
        return aKeycodes;
    const xkb_keycode_t nMax = xkb_keymap_max_keycode(mpKeymap);
    for (xkb_keycode_t nKey = xkb_keymap_min_keycode(mpKeymap); nKey <= nMax && nKey <= 255; ++nKey)
    {
        const xkb_keysym_t* pSyms = nullptr;
        const int nSyms = xkb_keymap_key_get_syms_by_level(mpKeymap, nKey, 0, 0, &pSyms);
        if (std::any_of(pSyms, pSyms + std::max(nSyms, 0),
                        [nCode](xkb_keysym_t nSym)
                        { return guikit::x11::KeyCodeFromKeySym(nSym) == nCode; }))
            aKeycodes.push_back(xcb_keycode_t(nKey));
    }
    return aKeycodes;
}

void X11Display::grabKey(xcb_window_t nTop, xcb_keycode_t nKeycode, bool bGrab)
{
    // Caps Lock and Num Lock do not make the key another one.
    constexpr uint16_t LOCKS[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                  XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};
    for (const uint16_t nLocks : LOCKS)
        if (bGrab)
            xcb_grab_key(mpConn, 0, nTop, nLocks, nKeycode, XCB_GRAB_MODE_ASYNC,
                         XCB_GRAB_MODE_ASYNC);
        else
            xcb_ungrab_key(mpConn, nKeycode, nTop, nLocks);
}

void X11Display::KeepKey(const Window& rKeeper, sal_uInt16 nCode)
{
    ReleaseKey(rKeeper);
    const X11Frame* pFrame = frameShowing(&rKeeper);
    if (!pFrame || !mbConnected)
        return;
    // Grabbed, the key comes to the office's connection for the top window wherever in it the
    // display would send it, also to another program's window under the pointer.
    KeptKey aKept{pFrame->nId, keycodesOf(nCode)};
    for (const xcb_keycode_t nKeycode : aKept.aKeycodes)
        grabKey(aKept.nTop, nKeycode, true);
    maKeptKeys.emplace(&rKeeper, std::move(aKept));
    xcb_flush(mpConn);
}

void X11Display::ReleaseKey(const Window& rKeeper)
{
    const auto it = maKeptKeys.find(&rKeeper);
    if (it == maKeptKeys.end())
        return;
    const KeptKey aKept = std::move(it->second);
    maKeptKeys.erase(it);
    if (!mbConnected)
        return;
    for (const xcb_keycode_t nKeycode : aKept.aKeycodes)
    {
        // another window of the same top window may keep the same key
        const bool bStillKept = std::any_of(
            maKeptKeys.begin(), maKeptKeys.end(),
            [&](const auto& rOther)
            {
                return rOther.second.nTop == aKept.nTop &&
                       std::find(rOther.second.aKeycodes.begin(), rOther.second.aKeycodes.end(),
                                 nKeycode) != rOther.second.aKeycodes.end();
            });
        if (!bStillKept)
            grabKey(aKept.nTop, nKeycode, false);
    }
    xcb_flush(mpConn);
}

void X11Display::setTitle(const X11Frame& rFrame)
{
    const rtl::OString aTitle =
        rtl::OUStringToOString(rFrame.pWindow->GetText(), RTL_TEXTENCODING_UTF8);
    xcb_change_property(mpConn, XCB_PROP_MODE_REPLACE, rFrame.nId, mnNetWmName, mnUtf8, 8,
                        sal_uInt32(aTitle.getLength()), aTitle.getStr());
    xcb_change_property(mpConn, XCB_PROP_MODE_REPLACE, rFrame.nId, XCB_ATOM_WM_NAME, mnUtf8, 8,
                        sal_uInt32(aTitle.getLength()), aTitle.getStr());
}

void X11Display::setNormalHints(const X11Frame& rFrame)
{
    // WM_SIZE_HINTS: flags, then x, y, width and height; the program asked for position and
    // size (PPosition | PSize) and so did the user (USPosition | USSize), which window managers
    // honour for a placed window.
    const Point aPos = rFrame.pWindow->GetPosPixel();
    const Size aSize = rFrame.pWindow->GetSizePixel();
    sal_uInt32 aHints[18] = {};
    aHints[0] = 1 | 2 | 4 | 8;
    aHints[1] = sal_uInt32(sal_Int32(clampPos(aPos.X())));
    aHints[2] = sal_uInt32(sal_Int32(clampPos(aPos.Y())));
    aHints[3] = clampExtent(aSize.Width());
    aHints[4] = clampExtent(aSize.Height());
    xcb_change_property(mpConn, XCB_PROP_MODE_REPLACE, rFrame.nId, XCB_ATOM_WM_NORMAL_HINTS,
                        XCB_ATOM_WM_SIZE_HINTS, 32, 18, aHints);
}

void X11Display::TopWindowShown(Window& rWindow, bool bVisible)
{
    if (!mbConnected || !ownsFrame(rWindow))
        return;
    auto it = maFrames.find(&rWindow);
    if (!bVisible)
    {
        if (it != maFrames.end())
        {
            xcb_unmap_window(mpConn, it->second->nId);
            it->second->bExposed = false;
            xcb_flush(mpConn);
        }
        return;
    }
    X11Frame& rFrame = it != maFrames.end() ? *it->second : createFrame(rWindow);
    // A floating window shown before as a window of its own may come back as a popup, and the
    // other way round: the display is told while the window is unmapped.
    if (const bool bPlaced = placedByOffice(rWindow); bPlaced != rFrame.bPlacedByOffice)
    {
        rFrame.bPlacedByOffice = bPlaced;
        const sal_uInt32 nOverride = bPlaced ? 1u : 0u;
        xcb_change_window_attributes(mpConn, rFrame.nId, XCB_CW_OVERRIDE_REDIRECT, &nOverride);
        setWindowType(rFrame);
    }
    xcb_map_window(mpConn, rFrame.nId);
    xcb_flush(mpConn);
}

void X11Display::TopWindowGeometry(Window& rWindow)
{
    auto it = maFrames.find(&rWindow);
    if (it == maFrames.end() || !mbConnected)
        return;
    X11Frame& rFrame = *it->second;
    // A full-screen window keeps its screen's area whatever it is given.
    if (rFrame.bFullScreen && fitToScreen(rFrame))
        return;
    const Size aSize = rWindow.GetSizePixel();
    cairo_xcb_surface_set_size(rFrame.pSurface, clampExtent(aSize.Width()),
                               clampExtent(aSize.Height()));
    moveOwnedDialogs(rWindow);
    if (mbInConfigure)
        return; // the display told us; telling it back would only echo
    const Point aPos = screenPos(rWindow);
    const sal_uInt32 aValues[] = {sal_uInt32(sal_Int32(clampPos(aPos.X()))),
                                  sal_uInt32(sal_Int32(clampPos(aPos.Y()))),
                                  clampExtent(aSize.Width()), clampExtent(aSize.Height())};
    xcb_configure_window(mpConn, rFrame.nId,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         aValues);
    setNormalHints(rFrame);
    xcb_flush(mpConn);
}

void X11Display::moveOwnedDialogs(const Window& rWindow)
{
    // Dialogs keep their place in the window they belong to, which has moved.
    for (const auto& rEntry : maFrames)
    {
        const Window* pDialog = rEntry.second->pWindow;
        const Window* pOwner = pDialog->GetParent();
        while (pOwner && pOwner != &rWindow)
            pOwner = pOwner->GetParent();
        if (!pOwner)
            continue;
        const Point aPos = screenPos(*pDialog);
        const sal_uInt32 aValues[] = {sal_uInt32(sal_Int32(clampPos(aPos.X()))),
                                      sal_uInt32(sal_Int32(clampPos(aPos.Y())))};
        xcb_configure_window(mpConn, rEntry.second->nId, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                             aValues);
    }
}

void X11Display::TopWindowTitle(Window& rWindow)
{
    auto it = maFrames.find(&rWindow);
    if (it == maFrames.end() || !mbConnected)
        return;
    setTitle(*it->second);
    xcb_flush(mpConn);
}

void X11Display::PointerChanged(Window& rWindow)
{
    // The frame of the window's top window (a dialog with a parent is a frame of its own).
    for (Window* p = &rWindow; p; p = p->GetParent())
    {
        auto it = maFrames.find(p);
        if (it == maFrames.end())
            continue;
        if (mbConnected)
        {
            updatePointer(it->second->nId);
            xcb_flush(mpConn);
        }
        return;
    }
}

void X11Display::TopWindowDying(Window& rWindow)
{
    maRestore.erase(&rWindow);
    auto it = maFrames.find(&rWindow);
    if (it != maFrames.end())
        destroyFrame(*it->second);
}

bool X11Display::fitToScreen(X11Frame& rFrame)
{
    if (mbFitting)
        return false;
    xcb_screen_t* pScreen = screenAt(rFrame.nScreen);
    const Size aScreen(pScreen->width_in_pixels, pScreen->height_in_pixels);
    Window* pWindow = rFrame.pWindow;
    if (pWindow->GetPosPixel() == Point() && pWindow->GetSizePixel() == aScreen)
        return false;
    mbFitting = true;
    pWindow->SetPosSizePixel(Point(), aScreen);
    mbFitting = false;
    return true;
}

void X11Display::TopWindowFullScreen(Window& rWindow)
{
    if (!mbConnected)
        return;
    const auto* pWork = dynamic_cast<const WorkWindow*>(&rWindow);
    const bool bFull = pWork && pWork->IsFullScreenMode();
    if (bFull && !maRestore.count(&rWindow))
        maRestore[&rWindow] = {rWindow.GetPosPixel(), rWindow.GetSizePixel()};
    // An X window cannot change its screen: one of the new screen replaces it. On its own
    // screen it stays the window it was, so that window managers and tools that know it keep
    // it, and only its state changes.
    auto it = maFrames.find(&rWindow);
    if (it != maFrames.end() && it->second->nScreen != screenFor(rWindow))
    {
        destroyFrame(*it->second);
        it = maFrames.end();
    }
    else if (it != maFrames.end() && it->second->bFullScreen != bFull)
    {
        X11Frame& rFrame = *it->second;
        rFrame.bFullScreen = bFull;
        if (rWindow.IsVisible())
            askWmState(rFrame, internAtom("_NET_WM_STATE_FULLSCREEN"), bFull);
        else
            setInitialWmState(rFrame);
    }
    if (bFull)
    {
        if (it != maFrames.end())
            fitToScreen(*it->second);
        else
        {
            // Placed before the window is made, so that it is made over the whole screen.
            xcb_screen_t* pScreen = screenAt(screenFor(rWindow));
            mbFitting = true;
            rWindow.SetPosSizePixel(Point(),
                                    Size(pScreen->width_in_pixels, pScreen->height_in_pixels));
            mbFitting = false;
        }
    }
    else if (auto itRestore = maRestore.find(&rWindow); itRestore != maRestore.end())
    {
        const auto aRestore = itRestore->second;
        maRestore.erase(itRestore);
        rWindow.SetPosSizePixel(aRestore.first, aRestore.second);
    }
    if (rWindow.IsVisible() && maFrames.find(&rWindow) == maFrames.end())
        xcb_map_window(mpConn, createFrame(rWindow).nId);
    xcb_flush(mpConn);
}

void X11Display::TopWindowAlwaysOnTop(Window& rWindow)
{
    auto it = maFrames.find(&rWindow);
    if (!mbConnected || it == maFrames.end())
        return; // the state goes with the window when it is made
    const X11Frame& rFrame = *it->second;
    if (!rWindow.IsVisible())
    {
        setInitialWmState(rFrame);
        xcb_flush(mpConn);
        return;
    }
    const auto* pWork = dynamic_cast<const WorkWindow*>(&rWindow);
    askWmState(rFrame, internAtom("_NET_WM_STATE_ABOVE"), pWork && pWork->IsAlwaysOnTop());
    xcb_flush(mpConn);
}

// A mapped window's states belong to the window manager: it is asked for the change.
void X11Display::askWmState(const X11Frame& rFrame, xcb_atom_t nState, bool bOn)
{
    constexpr sal_uInt32 NET_WM_STATE_REMOVE = 0, NET_WM_STATE_ADD = 1, SOURCE_APPLICATION = 1;
    xcb_client_message_event_t aEvent{};
    aEvent.response_type = XCB_CLIENT_MESSAGE;
    aEvent.format = 32;
    aEvent.window = rFrame.nId;
    aEvent.type = internAtom("_NET_WM_STATE");
    aEvent.data.data32[0] = bOn ? NET_WM_STATE_ADD : NET_WM_STATE_REMOVE;
    aEvent.data.data32[1] = nState;
    aEvent.data.data32[3] = SOURCE_APPLICATION;
    xcb_send_event(mpConn, false, screenAt(rFrame.nScreen)->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&aEvent));
}

sal_uInt32 X11Display::NativeId(const Window& rWindow) const
{
    auto it = maFrames.find(&rWindow);
    return it == maFrames.end() ? 0 : it->second->nId;
}

std::vector<Rectangle> X11Display::Screens() const
{
    std::vector<Rectangle> aScreens;
    for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(mpConn)); it.rem;
         xcb_screen_next(&it))
        aScreens.emplace_back(Point(), Size(it.data->width_in_pixels, it.data->height_in_pixels));
    return aScreens;
}

std::string X11Display::KeyboardLayout()
{
    // The group the keyboard types in now, and the layouts the server's rules name for the
    // groups in order (setxkbmap writes them: rules, model, "us,jp", variants, options).
    xcb_xkb_get_state_reply_t* pState = xcb_xkb_get_state_reply(
        mpConn, xcb_xkb_get_state(mpConn, XCB_XKB_ID_USE_CORE_KBD), nullptr);
    if (!pState)
        return {};
    const unsigned nGroup = pState->group;
    std::free(pState);
    const xcb_atom_t nNames = internAtom("_XKB_RULES_NAMES");
    xcb_get_property_reply_t* pProp =
        nNames == XCB_ATOM_NONE
            ? nullptr
            : xcb_get_property_reply(
                  mpConn,
                  xcb_get_property(mpConn, 0, mpScreen->root, nNames, XCB_ATOM_STRING, 0, 1024),
                  nullptr);
    std::string aValue;
    if (pProp && pProp->format == 8)
        aValue.assign(static_cast<const char*>(xcb_get_property_value(pProp)),
                      size_t(xcb_get_property_value_length(pProp)));
    std::free(pProp);
    std::vector<std::string> aFields;
    for (size_t nStart = 0; nStart <= aValue.size();)
    {
        const size_t nEnd = std::min(aValue.find('\0', nStart), aValue.size());
        aFields.push_back(aValue.substr(nStart, nEnd - nStart));
        nStart = nEnd + 1;
    }
    if (aFields.size() < 3)
        return {};
    const std::string& rLayouts = aFields[2];
    size_t nStart = 0;
    for (unsigned i = 0; i < nGroup && nStart != std::string::npos; ++i)
    {
        nStart = rLayouts.find(',', nStart);
        nStart = nStart == std::string::npos ? nStart : nStart + 1;
    }
    if (nStart == std::string::npos)
        return {};
    return rLayouts.substr(nStart, rLayouts.find(',', nStart) - nStart);
}

// ---- painting -------------------------------------------------------------------------------

bool X11Display::ownsFrame(const Window& rWindow)
{
    return !rWindow.GetParent() || dynamic_cast<const Dialog*>(&rWindow);
}

// While a dialog runs modally only it and the windows it opened take input: a person cannot
// type into, click or close the document under it.
bool X11Display::takesInput(const X11Frame& rFrame)
{
    const Dialog* pModal = Dialog::GetExecuting();
    if (!pModal)
        return true;
    for (const Window* p = rFrame.pWindow; p; p = p->GetParent())
        if (p == pModal)
            return true;
    return false;
}

X11Frame* X11Display::frameShowing(const Window* pWindow)
{
    for (; pWindow; pWindow = pWindow->GetParent())
        if (auto it = maFrames.find(pWindow); it != maFrames.end())
            return it->second.get();
    return nullptr;
}

bool X11Display::liesIn(const X11Frame& rFrame, const Window& rWindow)
{
    // A menu or dialog over the window keeps the focus while the keys arrive at the window.
    return rFrame.pWindow->IsWindowOrChild(&rWindow);
}

bool X11Display::isApart(const Window& rWindow, void* pThis)
{
    return static_cast<X11Display*>(pThis)->maFrames.count(&rWindow) != 0;
}

Point X11Display::screenPos(const Window& rWindow)
{
    return rWindow.OutputToScreenPixel(Point());
}

void X11Display::paint(X11Frame& rFrame)
{
    // What is invalid is composed again as RenderWindow composes it, into the picture kept of
    // the window, and only that part goes to the screen; a picture of another size is composed
    // whole.
    const Size aSize = rFrame.pWindow->GetSizePixel();
    if (aSize.Width() <= 0 || aSize.Height() <= 0)
        return;
    Rectangle aArea = guikit::ImplUpdatePicture(*rFrame.pWindow, rFrame.pPicture, rFrame.aInvalid,
                                                guikit::WindowsApart{&X11Display::isApart, this});
    if (!rFrame.bNeedsBlit && aArea.IsEmpty())
        return;
    if (rFrame.bNeedsBlit)
        aArea = Rectangle(Point(), aSize);
    cairo_t* pCr = cairo_create(rFrame.pSurface);
    cairo_rectangle(pCr, aArea.Left(), aArea.Top(), aArea.GetWidth(), aArea.GetHeight());
    cairo_clip(pCr);
    cairo_set_operator(pCr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(pCr, rFrame.pPicture, 0, 0);
    cairo_paint(pCr);
    cairo_destroy(pCr);
    cairo_surface_flush(rFrame.pSurface);
    rFrame.bNeedsBlit = false;
}

void X11Display::Flush()
{
    if (!mbConnected)
        return;
    if (!maPongs.empty() && ++mnBusyTurns > X11_MAX_BUSY_TURNS)
        sendPongs();
    std::vector<Window*> aTops;
    for (auto& rEntry : maFrames)
        aTops.push_back(rEntry.second->pWindow);
    // Painting one tree paints the dialogs in it too: what each frame must compose again is
    // found first.
    for (Window* pTop : aTops)
        maFrames[pTop]->aInvalid =
            guikit::ImplInvalidArea(*pTop, guikit::WindowsApart{&X11Display::isApart, this});
    for (Window* pTop : aTops)
    {
        auto it = maFrames.find(pTop);
        if (it == maFrames.end() || !it->second->bExposed || !pTop->IsReallyVisible())
            continue;
        paint(*it->second);
        // A handler may have changed the pointer of the window under it without a move.
        updatePointer(it->second->nId);
    }
    keepFocusInModalDialog();
    followToolkitFocus();
    xcb_flush(mpConn);
}

bool X11Display::focusMovedByOffice(const X11Frame& rFrame, const Window* pFocus)
{
    const X11Frame* pFocusFrame = pFocus ? frameShowing(pFocus) : nullptr;
    return pFocusFrame && pFocusFrame != &rFrame && mnInputFocus == rFrame.nId &&
           pFocusFrame->nId != mnInputFocus && pFocus->IsInputReachable() &&
           pFocusFrame->pWindow->IsReallyVisible();
}

bool X11Display::focusInOutdated(const X11Frame& rFrame, uint32_t nSequence)
{
    // Compared with wrap-around: the sequence counts requests modulo 2^32.
    if (mbFocusRequestOpen)
    {
        if (int32_t(nSequence - mnFocusRequest) < 0)
            return true;
        mbFocusRequestOpen = false;
    }
    Window* pFocus = Window::GetFocusWindow();
    const X11Frame* pFocusFrame = pFocus ? frameShowing(pFocus) : nullptr;
    return pFocusFrame && pFocusFrame != &rFrame &&
           (pFocusFrame->nId != mnToolkitFocus || mbInputFocusWanted) &&
           pFocus->IsInputReachable() && pFocusFrame->pWindow->IsReallyVisible();
}

void X11Display::keepFocusInModalDialog()
{
    Dialog* pModal = Dialog::GetExecuting();
    Window* pFocus = Window::GetFocusWindow();
    if (!pModal || !pFocus || !pModal->IsReallyVisible())
        return;
    if (pModal->IsWindowOrChild(pFocus))
    {
        mpModalFocus = pFocus;
        return;
    }
    // A menu or list the dialog opened takes input; a control of the dialog that was hidden
    // since (a tab page left) leaves the focus where the toolkit put it.
    const X11Frame* pFrame = frameShowing(pFocus);
    if (pFrame && !takesInput(*pFrame) && Window::IsAlive(mpModalFocus) &&
        pModal->IsWindowOrChild(mpModalFocus) && mpModalFocus->IsInputReachable())
        mpModalFocus->GrabFocus();
}

Window* X11Display::modalFocusTarget(Dialog& rModal) const
{
    // The remembered window may be gone, or be another dialog's (an earlier one, closed).
    if (Window::IsAlive(mpModalFocus) && rModal.IsWindowOrChild(mpModalFocus) &&
        mpModalFocus->IsInputReachable())
        return mpModalFocus;
    return rModal.GetOpeningFocus();
}

void X11Display::followToolkitFocus()
{
    Window* pFocus = Window::GetFocusWindow();
    const X11Frame* pFrame = pFocus ? frameShowing(pFocus) : nullptr;
    const xcb_window_t nFrame = pFrame ? pFrame->nId : 0;
    if (nFrame != mnToolkitFocus)
    {
        mnToolkitFocus = nFrame;
        // While the display has not told of the focus last asked for, the window it focuses
        // is not known: back to the window it focused before is a request too.
        mbInputFocusWanted = nFrame != 0 && (nFrame != mnInputFocus || mbFocusRequestOpen);
    }
    // Only a window the server shows can take the focus.
    if (!mbInputFocusWanted || !pFrame || !pFrame->bExposed)
        return;
    mbInputFocusWanted = false;
    mnFocusRequest =
        xcb_set_input_focus(mpConn, XCB_INPUT_FOCUS_PARENT, nFrame, XCB_CURRENT_TIME).sequence;
    mbFocusRequestOpen = true;
}

// ---- pointer --------------------------------------------------------------------------------

xcb_cursor_t X11Display::cursorFor(sal_uInt16 nPointer)
{
    if (auto it = maCursors.find(nPointer); it != maCursors.end())
        return it->second;
    const xcb_cursor_t nCursor = xcb_generate_id(mpConn);
    if (nPointer == POINTER_NULL)
    {
        // No pointer: a cursor whose mask shows nothing.
        const xcb_pixmap_t nEmpty = xcb_generate_id(mpConn);
        xcb_create_pixmap(mpConn, 1, nEmpty, mpScreen->root, 1, 1);
        xcb_create_cursor(mpConn, nCursor, nEmpty, nEmpty, 0, 0, 0, 0, 0, 0, 0, 0);
        xcb_free_pixmap(mpConn, nEmpty);
    }
    else
    {
        if (!mnCursorFont)
        {
            mnCursorFont = xcb_generate_id(mpConn);
            xcb_open_font(mpConn, mnCursorFont, 6, "cursor");
        }
        const sal_uInt16 nGlyph = cursorGlyph(PointerStyle(nPointer));
        xcb_create_glyph_cursor(mpConn, nCursor, mnCursorFont, mnCursorFont, nGlyph, nGlyph + 1, 0,
                                0, 0, 0xFFFF, 0xFFFF, 0xFFFF);
    }
    maCursors[nPointer] = nCursor;
    return nCursor;
}

void X11Display::updatePointer(xcb_window_t nId)
{
    // The frame is looked up again: the handlers of the move may have closed its window.
    X11Frame* pFrame = frameOf(nId);
    if (!pFrame || !pFrame->bPointerInside || !mbConnected)
        return;
    Window* pUnder = pFrame->pWindow->FindWindow(pFrame->aPointerPos);
    const sal_uInt16 nPointer = pUnder ? pUnder->GetShownPointer() : sal_uInt16(POINTER_ARROW);
    if (nPointer == pFrame->nPointer)
        return;
    pFrame->nPointer = nPointer;
    const sal_uInt32 nCursor = cursorFor(nPointer);
    xcb_change_window_attributes(mpConn, pFrame->nId, XCB_CW_CURSOR, &nCursor);
}

// ---- clipboard ------------------------------------------------------------------------------

void X11Display::ClaimSelection(bool bPrimary)
{
    if (!mbConnected)
        return;
    xcb_set_selection_owner(mpConn, mnSelectionWindow,
                            bPrimary ? xcb_atom_t(XCB_ATOM_PRIMARY) : mnClipboard,
                            XCB_CURRENT_TIME);
    mbOwns[bPrimary ? 0 : 1] = true;
    xcb_flush(mpConn);
}

bool X11Display::followClipboardOwner()
{
    const xcb_query_extension_reply_t* pExt = xcb_get_extension_data(mpConn, &xcb_xfixes_id);
    if (!pExt || !pExt->present)
        return false;
    // The extension answers only a client that told it the version it speaks.
    xcb_xfixes_query_version_reply_t* pVersion = xcb_xfixes_query_version_reply(
        mpConn,
        xcb_xfixes_query_version(mpConn, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION),
        nullptr);
    if (!pVersion)
        return false;
    std::free(pVersion);
    mnXFixesEventBase = pExt->first_event;
    // A new owner, and an owner gone (its window or its program): each changes what a paste
    // would take.
    xcb_xfixes_select_selection_input(mpConn, mnSelectionWindow, mnClipboard,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    return true;
}

void X11Display::handleClipboardOwner(const xcb_xfixes_selection_notify_event_t& rEv)
{
    // The office's own claim is told by the clipboard itself.
    if (rEv.selection != mnClipboard || rEv.owner == mnSelectionWindow)
        return;
    // The listeners hear what the holder offers now, not what it offered at this change: a
    // change that waited while the owner changed again (events pile up while a paste waits, or
    // while the loop does not turn) would tell the later holder's offer once more.
    if (laterClipboardOwnerChange())
        return;
    mbOwns[1] = false;
    guikit::SystemClipboard::get()->ImplLostToDisplay();
}

bool X11Display::laterClipboardOwnerChange()
{
    // After a round trip every event the display sent before it has been read: the ones of
    // changes to come are told by their own events.
    std::free(xcb_get_input_focus_reply(mpConn, xcb_get_input_focus(mpConn), nullptr));
    while (xcb_generic_event_t* pEvent = xcb_poll_for_queued_event(mpConn))
        maQueued.push_back(pEvent);
    return std::any_of(maQueued.begin(), maQueued.end(),
                       [this](const xcb_generic_event_t* pEvent)
                       {
                           const auto* pChange =
                               reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(pEvent);
                           return (pEvent->response_type & 0x7f) ==
                                      mnXFixesEventBase + XCB_XFIXES_SELECTION_NOTIFY &&
                                  pChange->selection == mnClipboard;
                       });
}

std::string X11Display::atomName(xcb_atom_t nAtom)
{
    xcb_get_atom_name_reply_t* pReply =
        xcb_get_atom_name_reply(mpConn, xcb_get_atom_name(mpConn, nAtom), nullptr);
    if (!pReply)
        return std::string();
    std::string aName(xcb_get_atom_name_name(pReply),
                      size_t(xcb_get_atom_name_name_length(pReply)));
    std::free(pReply);
    return aName;
}

// The targets a flavor of the office travels as, the preferred one first.
std::vector<xcb_atom_t> X11Display::targetsOf(const DataFlavor& rFlavor)
{
    if (rFlavor.MimeType == guikit::MIMETYPE_TEXT_PLAIN)
        return {mnUtf8, mnTextPlainUtf8, XCB_ATOM_STRING, mnText};
    const rtl::OString aMime = rtl::OUStringToOString(rFlavor.MimeType, RTL_TEXTENCODING_UTF8);
    if (rFlavor.MimeType == guikit::MIMETYPE_BITMAP)
        return {mnPng, internAtom(aMime.getStr())};
    if (rFlavor.MimeType.startsWith(guikit::MIMETYPE_OWN_PREFIX))
        return {internAtom(aMime.getStr())};
    return {};
}

// The office's flavor a target of another program is read as; false for targets it has none
// for.
bool X11Display::flavorOf(const std::string& rTarget, DataFlavor& rFlavor)
{
    rFlavor = DataFlavor();
    rFlavor.DataType = com::tav::quor::orv::TypeOf<com::tav::quor::orv::Sequence<sal_Int8>>::get();
    const rtl::OUString aTarget = rtl::OUString::fromUtf8(rTarget);
    if (rTarget == "UTF8_STRING" || rTarget == "STRING" || rTarget == "TEXT" ||
        rTarget == "text/plain;charset=utf-8")
    {
        rFlavor.MimeType = rtl::OUString(guikit::MIMETYPE_TEXT_PLAIN);
        rFlavor.DataType = com::tav::quor::orv::TypeOf<rtl::OUString>::get();
    }
    else if (rTarget == "image/png")
        rFlavor.MimeType = rtl::OUString(guikit::MIMETYPE_BITMAP);
    else if (aTarget.startsWith(guikit::MIMETYPE_OWN_PREFIX))
        rFlavor.MimeType = aTarget;
    else
        return false;
    return true;
}

bool X11Display::handleXdnd(const xcb_client_message_event_t& rEv)
{
    if (rEv.type == mnXdndEnter)
        xdndEnter(rEv);
    else if (rEv.type == mnXdndPosition)
    {
        X11Frame* pFrame = frameOf(rEv.window);
        if (pFrame && rEv.data.data32[0] == maXdnd.nSource)
            xdndPosition(*pFrame, rEv);
    }
    else if (rEv.type == mnXdndLeave)
    {
        if (rEv.data.data32[0] == maXdnd.nSource)
            xdndLeave();
    }
    else if (rEv.type == mnXdndDrop)
    {
        if (rEv.data.data32[0] == maXdnd.nSource)
            xdndDrop(rEv);
    }
    else
        return false;
    return true;
}

void X11Display::xdndEnter(const xcb_client_message_event_t& rEv)
{
    xdndLeave();
    const sal_uInt32 nVersion = rEv.data.data32[1] >> 24;
    if (!frameOf(rEv.window) || nVersion < X11_XDND_OLDEST)
        return;
    maXdnd.nSource = rEv.data.data32[0];
    maXdnd.nFrame = rEv.window;
    maXdnd.nVersion = std::min(nVersion, X11_XDND_VERSION);
    std::vector<xcb_atom_t> aTypes(rEv.data.data32 + 2, rEv.data.data32 + 5);
    if (rEv.data.data32[1] & 1)
    {
        // More than three types: the source lists them on its window.
        xcb_get_property_reply_t* pProp = xcb_get_property_reply(
            mpConn,
            xcb_get_property(mpConn, 0, maXdnd.nSource, mnXdndTypeList, XCB_ATOM_ATOM, 0, 1024),
            nullptr);
        if (pProp && pProp->format == 32)
        {
            const auto* pAtoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(pProp));
            aTypes.assign(pAtoms, pAtoms + xcb_get_property_value_length(pProp) / 4);
        }
        std::free(pProp);
    }
    // Only the targets the office reads are named: no round trip for each of the others.
    const std::pair<xcb_atom_t, const char*> aKnown[] = {
        {mnUriList, "text/uri-list"},
        {mnUtf8, "UTF8_STRING"},
        {mnTextPlainUtf8, "text/plain;charset=utf-8"},
        {mnTextPlain, "text/plain"}};
    std::vector<std::string> aNames;
    for (xcb_atom_t nType : aTypes)
        for (const auto& [nAtom, pName] : aKnown)
            if (nType == nAtom)
                aNames.emplace_back(pName);
    maXdnd.aOffer = guikit::ChooseForeignDragOffer(aNames);
}

void X11Display::xdndPosition(X11Frame& rFrame, const xcb_client_message_event_t& rEv)
{
    const sal_uInt32 nRootPos = rEv.data.data32[2];
    xcb_translate_coordinates_reply_t* pPos = xcb_translate_coordinates_reply(
        mpConn,
        xcb_translate_coordinates(mpConn, screenAt(rFrame.nScreen)->root, rFrame.nId,
                                  sal_Int16(nRootPos >> 16), sal_Int16(nRootPos & 0xFFFF)),
        nullptr);
    Window* pOver = nullptr;
    sal_Int8 nAccepted = 0;
    guikit::ForeignDropHandler* pHandler = guikit::GetForeignDropHandler();
    if (pPos && pHandler && maXdnd.aOffer.TakesAny() && takesInput(rFrame))
    {
        const Point aFramePos(pPos->dst_x, pPos->dst_y);
        pOver = rFrame.pWindow->FindWindow(aFramePos);
        if (pOver)
            maXdnd.aPos =
                pOver->ScreenToOutputPixel(rFrame.pWindow->OutputToScreenPixel(aFramePos));
    }
    std::free(pPos);
    if (maXdnd.pOver && maXdnd.pOver != pOver && Window::IsAlive(maXdnd.pOver) && pHandler)
        pHandler->DragLeft(*maXdnd.pOver);
    maXdnd.pOver = pOver;
    maXdnd.nFrame = rFrame.nId;
    if (pOver)
    {
        // What the drop will hand over: the list and its first file, the text.
        const sal_Int8 nWanted = xdndActionOf(rEv.data.data32[4]);
        nAccepted = sal_Int8(pHandler->DragOver(*pOver, maXdnd.aPos, nWanted,
                                                guikit::ForeignDragFlavors(maXdnd.aOffer)) &
                             nWanted);
    }
    maXdnd.nAction = nAccepted;
    // Positions are wanted all the time (bit 1, no rectangle to be quiet in): the target
    // changes with the window under the pointer.
    xdndSend(maXdnd.nSource, mnXdndStatus, rFrame.nId, (nAccepted ? 1u : 0u) | 2u,
             nAccepted ? xdndActionAtom(nAccepted) : xcb_atom_t(XCB_ATOM_NONE));
}

void X11Display::xdndLeave()
{
    if (maXdnd.pOver && Window::IsAlive(maXdnd.pOver))
        if (guikit::ForeignDropHandler* pHandler = guikit::GetForeignDropHandler())
            pHandler->DragLeft(*maXdnd.pOver);
    maXdnd = XdndDrag();
}

void X11Display::xdndDrop(const xcb_client_message_event_t& rEv)
{
    const XdndDrag aDrag = maXdnd;
    maXdnd = XdndDrag();
    sal_Int8 nDone = 0;
    guikit::ForeignDropHandler* pHandler = guikit::GetForeignDropHandler();
    if (aDrag.nAction && aDrag.pOver && Window::IsAlive(aDrag.pOver) && pHandler)
    {
        // Read while the source waits for the finish: both kinds it offers, for the target
        // to choose from.
        const xcb_timestamp_t nTime = rEv.data.data32[2];
        const auto read = [&](const std::string& rTarget, std::string& rData)
        {
            xcb_atom_t nType = XCB_ATOM_NONE;
            sal_uInt8 nFormat = 0;
            return convertSelectionOf(mnXdndSelection, nTime, internAtom(rTarget.c_str()), rData,
                                      nType, nFormat) &&
                   nFormat == 8;
        };
        std::vector<rtl::OUString> aURLs;
        std::optional<rtl::OUString> oText;
        std::string aData;
        if (aDrag.aOffer.bFiles && read("text/uri-list", aData))
            aURLs = guikit::ParseUriList(aData);
        if (!aDrag.aOffer.aTextTarget.empty() && read(aDrag.aOffer.aTextTarget, aData))
            oText = guikit::DecodeDroppedText(aData, aDrag.aOffer.aTextTarget);
        if (!aURLs.empty() || oText)
            nDone = sal_Int8(
                pHandler->Drop(*aDrag.pOver, aDrag.aPos, aDrag.nAction,
                               guikit::MakeForeignDropData(std::move(aURLs), std::move(oText))) &
                aDrag.nAction);
    }
    if (!nDone && aDrag.pOver && Window::IsAlive(aDrag.pOver) && pHandler)
        pHandler->DragLeft(*aDrag.pOver);
    // Version 5 says whether the drop was taken and what was done with it.
    xdndSend(aDrag.nSource, mnXdndFinished, aDrag.nFrame, nDone ? 1u : 0u,
             nDone ? xdndActionAtom(nDone) : xcb_atom_t(XCB_ATOM_NONE));
}

void X11Display::xdndSend(xcb_window_t nSource, xcb_atom_t nType, xcb_window_t nFrame,
                          sal_uInt32 nFlags, xcb_atom_t nAction)
{
    if (!nSource)
        return;
    xcb_client_message_event_t aEvent{};
    aEvent.response_type = XCB_CLIENT_MESSAGE;
    aEvent.format = 32;
    aEvent.window = nSource;
    aEvent.type = nType;
    aEvent.data.data32[0] = nFrame;
    aEvent.data.data32[1] = nFlags;
    if (nType == mnXdndStatus)
        aEvent.data.data32[4] = nAction;
    else
        aEvent.data.data32[2] = nAction;
    xcb_send_event(mpConn, false, nSource, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&aEvent));
    xcb_flush(mpConn);
}

xcb_atom_t X11Display::xdndActionAtom(sal_Int8 nAction) const
{
    if (nAction & 1)
        return mnXdndCopy;
    if (nAction & 2)
        return mnXdndMove;
    return (nAction & 4) ? mnXdndLink : xcb_atom_t(XCB_ATOM_NONE);
}

sal_Int8 X11Display::xdndActionOf(xcb_atom_t nAtom) const
{
    // Asking, private and unknown actions are offered as a copy.
    if (nAtom == mnXdndMove)
        return 2;
    return nAtom == mnXdndLink ? 4 : 1;
}

void X11Display::handleSelectionRequest(const xcb_selection_request_event_t& rEv)
{
    xcb_selection_notify_event_t aNotify{};
    aNotify.response_type = XCB_SELECTION_NOTIFY;
    aNotify.time = rEv.time;
    aNotify.requestor = rEv.requestor;
    aNotify.selection = rEv.selection;
    aNotify.target = rEv.target;
    aNotify.property = XCB_ATOM_NONE;
    // Old requestors leave the property out: the target names it then.
    const xcb_atom_t nProperty = rEv.property != XCB_ATOM_NONE ? rEv.property : rEv.target;
    const bool bPrimary = rEv.selection == XCB_ATOM_PRIMARY;
    XTransferableRef xContents;
    if (rEv.owner == mnSelectionWindow && mbOwns[bPrimary ? 0 : 1])
        xContents =
            (bPrimary ? guikit::SystemClipboard::getSelection() : guikit::SystemClipboard::get())
                ->ImplGetOwnContents();
    try
    {
        if (xContents.is() && answerRequest(xContents, rEv, nProperty))
            aNotify.property = nProperty;
    }
    catch (const com::tav::quor::orv::Exception&)
    {
        // Contents that cannot give their data refuse the request.
        cppo::logDroppedException();
    }
    xcb_send_event(mpConn, 0, rEv.requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&aNotify));
    xcb_flush(mpConn);
}

bool X11Display::answerRequest(const XTransferableRef& xContents,
                               const xcb_selection_request_event_t& rEv, xcb_atom_t nProperty)
{
    const com::tav::quor::orv::Sequence<DataFlavor> aFlavors = xContents->getTransferDataFlavors();
    if (rEv.target == mnTargets)
    {
        std::vector<xcb_atom_t> aTargets{mnTargets};
        for (const DataFlavor& rFlavor : aFlavors)
            for (xcb_atom_t nTarget : targetsOf(rFlavor))
                if (std::find(aTargets.begin(), aTargets.end(), nTarget) == aTargets.end())
                    aTargets.push_back(nTarget);
        if (aTargets.size() == 1)
            return false;
        xcb_change_property(mpConn, XCB_PROP_MODE_REPLACE, rEv.requestor, nProperty, XCB_ATOM_ATOM,
                            32, sal_uInt32(aTargets.size()), aTargets.data());
        return true;
    }
    for (const DataFlavor& rFlavor : aFlavors)
    {
        const std::vector<xcb_atom_t> aTargets = targetsOf(rFlavor);
        if (std::find(aTargets.begin(), aTargets.end(), rEv.target) == aTargets.end())
            continue;
        const com::tav::quor::orv::Any aData = xContents->getTransferData(rFlavor);
        rtl::OUString aText;
        com::tav::quor::orv::Sequence<sal_Int8> aBytes;
        std::string aOut;
        xcb_atom_t nType = rEv.target;
        if (aData >>= aText)
        {
            const bool bLatin1 = rEv.target == XCB_ATOM_STRING;
            const rtl::OString aEncoded = rtl::OUStringToOString(
                aText, bLatin1 ? RTL_TEXTENCODING_ISO_8859_1 : RTL_TEXTENCODING_UTF8);
            aOut.assign(aEncoded.getStr(), size_t(aEncoded.getLength()));
            nType = bLatin1 ? xcb_atom_t(XCB_ATOM_STRING) : mnUtf8;
            if (rEv.target == mnTextPlainUtf8)
                nType = rEv.target;
        }
        else if (aData >>= aBytes)
            aOut.assign(reinterpret_cast<const char*>(aBytes.getConstArray()),
                        size_t(aBytes.getLength()));
        else
            return false;
        sendData(rEv.requestor, nProperty, nType, std::move(aOut));
        return true;
    }
    return false;
}

size_t X11Display::maxChunk() const
{
    // A property change must fit one request; what is larger goes in pieces (INCR).
    const size_t nRequest = size_t(xcb_get_maximum_request_length(mpConn)) * 4;
    return std::min<size_t>(nRequest > 4096 ? nRequest - 1024 : 3072, X11_INCR_CHUNK);
}

void X11Display::sendData(xcb_window_t nRequestor, xcb_atom_t nProperty, xcb_atom_t nType,
                          std::string&& rData)
{
    if (rData.size() <= maxChunk())
    {
        xcb_change_property(mpConn, XCB_PROP_MODE_REPLACE, nRequestor, nProperty, nType, 8,
                            sal_uInt32(rData.size()), rData.data());
        return;
    }
    // In pieces: the size announced as INCR, then a piece each time the requestor deleted the
    // last one, and an empty piece at the end.
    const sal_uInt32 nSize = sal_uInt32(std::min<size_t>(rData.size(), 0xFFFFFFFF));
    const sal_uInt32 nMask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(mpConn, nRequestor, XCB_CW_EVENT_MASK, &nMask);
    xcb_change_property(mpConn, XCB_PROP_MODE_REPLACE, nRequestor, nProperty, mnIncr, 32, 1,
                        &nSize);
    std::erase_if(maOutgoing, [&](const OutgoingTransfer& r)
                  { return r.nRequestor == nRequestor && r.nProperty == nProperty; });
    maOutgoing.push_back({nRequestor, nProperty, nType, std::move(rData), 0});
}

void X11Display::handlePropertyDeleted(const xcb_property_notify_event_t& rEv)
{
    auto it = std::find_if(maOutgoing.begin(), maOutgoing.end(),
                           [&](const OutgoingTransfer& r)
                           { return r.nRequestor == rEv.window && r.nProperty == rEv.atom; });
    if (it == maOutgoing.end())
        return;
    const size_t nPiece = std::min(maxChunk(), it->aData.size() - it->nSent);
    xcb_change_property(mpConn, XCB_PROP_MODE_REPLACE, it->nRequestor, it->nProperty, it->nType, 8,
                        sal_uInt32(nPiece), it->aData.data() + it->nSent);
    it->nSent += nPiece;
    if (nPiece == 0)
    {
        // The empty piece went: the requestor has everything.
        const sal_uInt32 nNone = XCB_EVENT_MASK_NO_EVENT;
        xcb_change_window_attributes(mpConn, it->nRequestor, XCB_CW_EVENT_MASK, &nNone);
        maOutgoing.erase(it);
    }
    xcb_flush(mpConn);
}

bool X11Display::waitForEvent(const std::function<bool(xcb_generic_event_t*)>& rMatch,
                              std::chrono::steady_clock::time_point aDeadline)
{
    // Other events are kept for the loop; a request to this program is answered at once, as
    // the owner may be waiting on it too.
    const auto aEnd = std::min(aDeadline, std::chrono::steady_clock::now() +
                                              std::chrono::milliseconds(X11_SELECTION_WAIT_MS));
    for (;;)
    {
        while (xcb_generic_event_t* pEvent = xcb_poll_for_event(mpConn))
        {
            const int nType = pEvent->response_type & 0x7f;
            if (rMatch(pEvent))
            {
                std::free(pEvent);
                return true;
            }
            if (nType == XCB_SELECTION_REQUEST)
            {
                handleSelectionRequest(*reinterpret_cast<xcb_selection_request_event_t*>(pEvent));
                std::free(pEvent);
            }
            else
                maQueued.push_back(pEvent);
        }
        if (xcb_connection_has_error(mpConn))
        {
            connectionLost();
            return false;
        }
        const auto nLeft = std::chrono::duration_cast<std::chrono::milliseconds>(
                               aEnd - std::chrono::steady_clock::now())
                               .count();
        if (nLeft <= 0)
            return false;
        pollfd aFd{xcb_get_file_descriptor(mpConn), POLLIN, 0};
        poll(&aFd, 1, int(nLeft));
    }
}

// Takes the property another program answered into (and deletes it); false when there is
// none.
bool X11Display::takeTransfer(std::string& rData, xcb_atom_t& rType, sal_uInt8& rFormat)
{
    xcb_get_property_reply_t* pProp =
        xcb_get_property_reply(mpConn,
                               xcb_get_property(mpConn, 1, mnSelectionWindow, mnTransfer,
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, 0x1000000),
                               nullptr);
    if (!pProp || pProp->type == XCB_ATOM_NONE)
    {
        std::free(pProp);
        return false;
    }
    rType = pProp->type;
    rFormat = pProp->format;
    // The value's length comes in bytes already, whatever the format.
    rData.assign(static_cast<const char*>(xcb_get_property_value(pProp)),
                 size_t(xcb_get_property_value_length(pProp)));
    std::free(pProp);
    return true;
}

bool X11Display::convertSelection(bool bPrimary, xcb_atom_t nTarget, std::string& rData,
                                  xcb_atom_t& rType, sal_uInt8& rFormat)
{
    return convertSelectionOf(bPrimary ? xcb_atom_t(XCB_ATOM_PRIMARY) : mnClipboard,
                              XCB_CURRENT_TIME, nTarget, rData, rType, rFormat);
}

bool X11Display::convertSelectionOf(xcb_atom_t nSelection, xcb_timestamp_t nTime,
                                    xcb_atom_t nTarget, std::string& rData, xcb_atom_t& rType,
                                    sal_uInt8& rFormat)
{
    const auto aDeadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(X11_SELECTION_TOTAL_MS);
    xcb_delete_property(mpConn, mnSelectionWindow, mnTransfer);
    xcb_convert_selection(mpConn, mnSelectionWindow, nSelection, nTarget, mnTransfer, nTime);
    xcb_flush(mpConn);
    xcb_atom_t nAnswered = XCB_ATOM_NONE;
    const bool bNotified = waitForEvent(
        [&](xcb_generic_event_t* pEvent)
        {
            auto* pNotify = reinterpret_cast<xcb_selection_notify_event_t*>(pEvent);
            if ((pEvent->response_type & 0x7f) != XCB_SELECTION_NOTIFY ||
                pNotify->requestor != mnSelectionWindow || pNotify->selection != nSelection)
                return false;
            nAnswered = pNotify->property;
            return true;
        },
        aDeadline);
    if (!bNotified || nAnswered == XCB_ATOM_NONE || !takeTransfer(rData, rType, rFormat))
        return false;
    if (rType != mnIncr)
        return true;
    // In pieces: each arrives as a new value of the property, the empty one ends the transfer.
    rData.clear();
    for (;;)
    {
        const bool bPiece = waitForEvent(
            [&](xcb_generic_event_t* pEvent)
            {
                auto* pProp = reinterpret_cast<xcb_property_notify_event_t*>(pEvent);
                return (pEvent->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                       pProp->window == mnSelectionWindow && pProp->atom == mnTransfer &&
                       pProp->state == XCB_PROPERTY_NEW_VALUE;
            },
            aDeadline);
        std::string aPiece;
        if (!bPiece || !takeTransfer(aPiece, rType, rFormat))
            return false;
        if (aPiece.empty())
            return true;
        if (rData.size() + aPiece.size() > X11_SELECTION_MAX_BYTES)
            return false; // more than the office takes from the clipboard
        rData += aPiece;
    }
}

xcb_window_t X11Display::selectionOwner(bool bPrimary)
{
    const xcb_atom_t nSelection = bPrimary ? xcb_atom_t(XCB_ATOM_PRIMARY) : mnClipboard;
    xcb_get_selection_owner_reply_t* pOwner =
        xcb_get_selection_owner_reply(mpConn, xcb_get_selection_owner(mpConn, nSelection), nullptr);
    const xcb_window_t nOwner = pOwner ? pOwner->owner : xcb_window_t(XCB_WINDOW_NONE);
    std::free(pOwner);
    return nOwner;
}

bool X11Display::IsForeignSelection(bool bPrimary)
{
    if (!mbConnected)
        return false;
    const xcb_window_t nOwner = selectionOwner(bPrimary);
    return nOwner != XCB_WINDOW_NONE && nOwner != mnSelectionWindow;
}

std::vector<X11Display::DataFlavor> X11Display::ForeignFlavors(bool bPrimary)
{
    std::vector<DataFlavor> aFlavors;
    std::string aData;
    xcb_atom_t nType = XCB_ATOM_NONE;
    sal_uInt8 nFormat = 0;
    if (!mbConnected || !convertSelection(bPrimary, mnTargets, aData, nType, nFormat) ||
        nFormat != 32)
        return aFlavors;
    const auto* pAtoms = reinterpret_cast<const xcb_atom_t*>(aData.data());
    for (size_t i = 0; i < aData.size() / 4; ++i)
    {
        DataFlavor aFlavor;
        if (!flavorOf(atomName(pAtoms[i]), aFlavor))
            continue;
        if (std::none_of(aFlavors.begin(), aFlavors.end(),
                         [&](const DataFlavor& r) { return r.MimeType == aFlavor.MimeType; }))
            aFlavors.push_back(aFlavor);
    }
    return aFlavors;
}

bool X11Display::ForeignData(bool bPrimary, const DataFlavor& rFlavor,
                             com::tav::quor::orv::Any& rData)
{
    if (!mbConnected)
        return false;
    // The targets of the flavor in turn, as the holder may offer only some of them.
    for (xcb_atom_t nTarget : targetsOf(rFlavor))
    {
        std::string aBytes;
        xcb_atom_t nType = XCB_ATOM_NONE;
        sal_uInt8 nFormat = 0;
        if (!convertSelection(bPrimary, nTarget, aBytes, nType, nFormat) || nFormat != 8)
            continue;
        if (rFlavor.MimeType == guikit::MIMETYPE_TEXT_PLAIN)
            rData <<= rtl::OStringToOUString(rtl::OString(aBytes.data(), sal_Int32(aBytes.size())),
                                             nType == XCB_ATOM_STRING ? RTL_TEXTENCODING_ISO_8859_1
                                                                      : RTL_TEXTENCODING_UTF8);
        else
            rData <<= com::tav::quor::orv::Sequence<sal_Int8>(
                reinterpret_cast<const sal_Int8*>(aBytes.data()), sal_Int32(aBytes.size()));
        return true;
    }
    return false;
}

// ---- input ----------------------------------------------------------------------------------

bool X11Display::DispatchPending()
{
    if (!mbConnected)
        return false;
    bool bAny = false;
    for (;;)
    {
        // The queue is shared with calls from other threads (a selection request waits for
        // its answer and keeps what came first), which hold the user-interface mutex too.
        SolarMutexGuard aGuard;
        xcb_generic_event_t* pEvent = nullptr;
        if (!maQueued.empty())
        {
            pEvent = maQueued.front();
            maQueued.pop_front();
        }
        else
            pEvent = xcb_poll_for_event(mpConn);
        if (!pEvent)
            break;
        bAny = true;
        // A failing mouse or key handler must not end the loop with the documents in it.
        guikit::ImplRunHandler([&] { handleEvent(pEvent); });
        std::free(pEvent);
    }
    if (xcb_connection_has_error(mpConn))
    {
        // The display went away: the windows stay in the tree, the loop ends.
        connectionLost();
        bAny = true;
    }
    return bAny;
}

void X11Display::Wait(int nTimeoutMs)
{
    if (!mbConnected)
        return;
    // A wait without a bound of zero: nothing is posted or due, the windows are painted.
    if (nTimeoutMs != 0)
        sendPongs();
    xcb_flush(mpConn);
    // Flushing (and any reply read since the last turn) may have read events into the
    // connection's queue: the socket then stays quiet and poll would sleep over them.
    if (xcb_generic_event_t* pQueued = xcb_poll_for_queued_event(mpConn))
        maQueued.push_back(pQueued);
    if (!maQueued.empty())
        return;
    LoopWaiter& rMe = thisThreadsWaiter();
    {
        // A wake-up since this thread last waited: its caller looks at its state first.
        std::lock_guard aGuard(maWakeMutex);
        if (rMe.pDisplay != this || rMe.nSeen != mnWakeCount)
        {
            rMe.pDisplay = this;
            rMe.nSeen = mnWakeCount;
            nTimeoutMs = 0;
        }
        else if (rMe.aPipe[1] >= 0)
            maWaiting.push_back(rMe.aPipe[1]);
        else if (nTimeoutMs < 0 || nTimeoutMs > WAKELESS_POLL_MS)
            // Without a pipe of its own the thread looks again now and then.
            nTimeoutMs = WAKELESS_POLL_MS;
    }
    pollfd aFds[2] = {{xcb_get_file_descriptor(mpConn), POLLIN, 0}, {rMe.aPipe[0], POLLIN, 0}};
    {
        // Whoever runs the loop holds the user-interface mutex; while nothing happens, calls
        // from other threads (a remote bridge's) must get it, or they wait for ever.
        const SolarMutexReleaser aReleaser;
        poll(aFds, 2, nTimeoutMs);
    }
    {
        std::lock_guard aGuard(maWakeMutex);
        maWaiting.erase(std::remove(maWaiting.begin(), maWaiting.end(), rMe.aPipe[1]),
                        maWaiting.end());
        rMe.nSeen = mnWakeCount;
    }
    char aBuf[64];
    while (rMe.aPipe[0] >= 0 && read(rMe.aPipe[0], aBuf, sizeof(aBuf)) > 0)
    {
        // drained: one wake-up is as good as many
    }
    DispatchPending();
}

void X11Display::Wake()
{
    const char c = 1;
    std::lock_guard aGuard(maWakeMutex);
    ++mnWakeCount;
    for (int fd : maWaiting)
        // A full pipe already holds a wake-up: nothing is lost when the write fails.
        if (write(fd, &c, 1) < 0)
            continue;
}

bool X11Display::handleExtensionEvent(xcb_generic_event_t* pEvent)
{
    if (mnXkbEventBase && (pEvent->response_type & 0x7f) == mnXkbEventBase)
    {
        // Another keyboard or layout: the keys that follow are read with its keymap.
        const sal_uInt8 nXkbType = pEvent->pad0;
        if (nXkbType == XCB_XKB_NEW_KEYBOARD_NOTIFY || nXkbType == XCB_XKB_MAP_NOTIFY)
            readKeymap();
        return true;
    }

    if (mnXFixesEventBase &&
        (pEvent->response_type & 0x7f) == mnXFixesEventBase + XCB_XFIXES_SELECTION_NOTIFY)
    {
        handleClipboardOwner(*reinterpret_cast<xcb_xfixes_selection_notify_event_t*>(pEvent));
        return true;
    }

    // Every change of an output is followed by a count: the event does not say whether the set
    // of monitors changed, and an unchanged count tells no window.
    if (mnRandrEventBase &&
        ((pEvent->response_type & 0x7f) == mnRandrEventBase + XCB_RANDR_SCREEN_CHANGE_NOTIFY ||
         (pEvent->response_type & 0x7f) == mnRandrEventBase + XCB_RANDR_NOTIFY))
    {
        Application::SetDisplayCount(countDisplays());
        return true;
    }
    return false;
}

void X11Display::handleEvent(xcb_generic_event_t* pEvent)
{
    if (handleExtensionEvent(pEvent))
        return;

    switch (pEvent->response_type & 0x7f)
    {
    case XCB_EXPOSE:
    {
        auto* pEv = reinterpret_cast<xcb_expose_event_t*>(pEvent);
        if (X11Frame* pFrame = frameOf(pEv->window))
        {
            pFrame->bExposed = true;
            pFrame->bNeedsBlit = true;
        }
        break;
    }
    case XCB_KEY_PRESS:
    {
        auto* pEv = reinterpret_cast<xcb_key_press_event_t*>(pEvent);
        if (X11Frame* pFrame = frameOf(pEv->event))
            handleKey(*pFrame, *pEv, true);
        break;
    }
    case XCB_KEY_RELEASE:
    {
        auto* pEv = reinterpret_cast<xcb_key_release_event_t*>(pEvent);
        if (isAutoRepeat(*pEv))
            break;
        if (X11Frame* pFrame = frameOf(pEv->event))
            handleKey(*pFrame, *pEv, false);
        break;
    }
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE:
    {
        auto* pEv = reinterpret_cast<xcb_button_press_event_t*>(pEvent);
        if (X11Frame* pFrame = frameOf(pEv->event))
            handleButton(*pFrame, *pEv, (pEvent->response_type & 0x7f) == XCB_BUTTON_PRESS);
        break;
    }
    case XCB_MOTION_NOTIFY:
    {
        auto* pEv = reinterpret_cast<xcb_motion_notify_event_t*>(pEvent);
        if (X11Frame* pFrame = frameOf(pEv->event))
        {
            pFrame->bPointerInside = true;
            pFrame->aPointerPos = Point(pEv->event_x, pEv->event_y);
            handleMotion(*pFrame, pEv->event_x, pEv->event_y, pEv->state, 0);
            updatePointer(pEv->event);
        }
        break;
    }
    case XCB_ENTER_NOTIFY:
    case XCB_LEAVE_NOTIFY:
    {
        auto* pEv = reinterpret_cast<xcb_enter_notify_event_t*>(pEvent);
        const bool bEnter = (pEvent->response_type & 0x7f) == XCB_ENTER_NOTIFY;
        if (X11Frame* pFrame = frameOf(pEv->event))
        {
            pFrame->bPointerInside = bEnter;
            pFrame->aPointerPos = Point(pEv->event_x, pEv->event_y);
            handleMotion(*pFrame, pEv->event_x, pEv->event_y, pEv->state,
                         bEnter ? MOUSE_ENTERWINDOW : MOUSE_LEAVEWINDOW);
            updatePointer(pEv->event);
        }
        break;
    }
    case XCB_FOCUS_IN:
    case XCB_FOCUS_OUT:
    {
        auto* pEv = reinterpret_cast<xcb_focus_in_event_t*>(pEvent);
        // Focus moves while the pointer decides the focus say nothing about this window.
        if (pEv->detail == XCB_NOTIFY_DETAIL_POINTER)
            break;
        if (X11Frame* pFrame = frameOf(pEv->event))
        {
            const bool bIn = (pEvent->response_type & 0x7f) == XCB_FOCUS_IN;
            if (bIn)
                mnInputFocus = pFrame->nId;
            else if (mnInputFocus == pFrame->nId)
                mnInputFocus = 0;
            if (!bIn || !focusInOutdated(*pFrame, pEvent->full_sequence))
                handleFocus(*pFrame, bIn);
        }
        break;
    }
    case XCB_CONFIGURE_NOTIFY:
    {
        auto* pEv = reinterpret_cast<xcb_configure_notify_event_t*>(pEvent);
        if (X11Frame* pFrame = frameOf(pEv->window))
            handleConfigure(*pFrame, *pEv);
        break;
    }
    case XCB_REPARENT_NOTIFY:
    {
        auto* pEv = reinterpret_cast<xcb_reparent_notify_event_t*>(pEvent);
        if (X11Frame* pFrame = frameOf(pEv->window))
            pFrame->bReparented = pEv->parent != screenAt(pFrame->nScreen)->root;
        break;
    }
    case XCB_SELECTION_REQUEST:
        handleSelectionRequest(*reinterpret_cast<xcb_selection_request_event_t*>(pEvent));
        break;
    case XCB_PROPERTY_NOTIFY:
    {
        auto* pEv = reinterpret_cast<xcb_property_notify_event_t*>(pEvent);
        if (pEv->state == XCB_PROPERTY_DELETE)
            handlePropertyDeleted(*pEv);
        break;
    }
    case XCB_SELECTION_CLEAR:
    {
        auto* pEv = reinterpret_cast<xcb_selection_clear_event_t*>(pEvent);
        const bool bPrimary = pEv->selection == XCB_ATOM_PRIMARY;
        // A loss told before the office took the selection again is over: only a loss that
        // still holds empties the office's clipboard. The clipboard's owner changes are told
        // by XFixes when the display has it (after this event, for the same change).
        const bool bHeardByXFixes = !bPrimary && mnXFixesEventBase != 0;
        if (pEv->owner == mnSelectionWindow && (bPrimary || pEv->selection == mnClipboard) &&
            !bHeardByXFixes && selectionOwner(bPrimary) != mnSelectionWindow)
        {
            mbOwns[bPrimary ? 0 : 1] = false;
            (bPrimary ? guikit::SystemClipboard::getSelection() : guikit::SystemClipboard::get())
                ->ImplLostToDisplay();
        }
        break;
    }
    case XCB_CLIENT_MESSAGE:
    {
        auto* pEv = reinterpret_cast<xcb_client_message_event_t*>(pEvent);
        if (pEv->format == 32 && handleXdnd(*pEv))
            break;
        if (pEv->type != mnWmProtocols || pEv->format != 32)
            break;
        if (pEv->data.data32[0] == mnWmDelete)
        {
            if (X11Frame* pFrame = frameOf(pEv->window))
                handleClose(*pFrame);
        }
        else if (pEv->data.data32[0] == mnNetWmPing)
            answerPing(*pEv);
        break;
    }
    default:
        break;
    }
}

// Answered when the loop is idle: every event that came before the ping was handled, and so
// were the commands, state updates and painting those events posted, so the screen shows their
// result. A loop that never idles still answers after a bound on its turns.
void X11Display::answerPing(const xcb_client_message_event_t& rPing)
{
    const X11Frame* pFrame = frameOf(rPing.window);
    if (!pFrame)
        return;
    xcb_client_message_event_t aPong = rPing;
    aPong.response_type = XCB_CLIENT_MESSAGE;
    aPong.window = screenAt(pFrame->nScreen)->root;
    maPongs.push_back(aPong);
}

void X11Display::sendPongs()
{
    mnBusyTurns = 0;
    if (maPongs.empty())
        return;
    for (const xcb_client_message_event_t& rPong : maPongs)
        xcb_send_event(mpConn, false, rPong.window,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&rPong));
    maPongs.clear();
    xcb_flush(mpConn);
}

bool X11Display::isAutoRepeat(const xcb_key_release_event_t& rEv)
{
    // A held key repeats as a release and a press of the same key at the same time: only the
    // last release is the key's.
    xcb_generic_event_t* pNext = nullptr;
    if (!maQueued.empty())
        pNext = maQueued.front();
    else if ((pNext = xcb_poll_for_queued_event(mpConn)))
        maQueued.push_front(pNext);
    if (!pNext || (pNext->response_type & 0x7f) != XCB_KEY_PRESS)
        return false;
    const auto* pPress = reinterpret_cast<const xcb_key_press_event_t*>(pNext);
    return pPress->detail == rEv.detail && pPress->time == rEv.time && pPress->event == rEv.event;
}

void X11Display::handleKey(X11Frame& rFrame, const xcb_key_press_event_t& rEv, bool bDown)
{
    // The event's own modifier state is the truth at the time of the key (the core state bits
    // are the keymap's first eight modifiers; locks are Lock and Mod2, the group is in bits
    // 13 and 14).
    const sal_uInt32 nLocked = rEv.state & (0x0002 | 0x0010);
    xkb_state_update_mask(mpKeyState, rEv.state & 0xff & ~nLocked, 0, nLocked, 0, 0,
                          (rEv.state >> 13) & 3);
    const xkb_keysym_t nSym = xkb_state_key_get_one_sym(mpKeyState, rEv.detail);
    const sal_uInt16 nCode = guikit::x11::KeyCodeFromKeySym(nSym);
    const sal_uInt32 nChar32 = xkb_keysym_to_utf32(nSym);
    // Characters beyond the Basic Multilingual Plane do not fit the toolkit's character code.
    const sal_Unicode nChar = nChar32 <= 0xFFFF ? sal_Unicode(nChar32) : 0;
    if (!nCode && !nChar)
        return; // a symbol the toolkit has neither a code nor a character for
    keepFocusInModalDialog();
    Window* pFocus = Window::GetFocusWindow();
    if (!takesInput(rFrame))
    {
        // The keyboard belongs to the modal dialog, wherever the display sent the key.
        Dialog* pModal = Dialog::GetExecuting();
        if (!pModal->HasChildPathFocus())
            pModal->GrabFocus();
    }
    else if ((!pFocus || !liesIn(rFrame, *pFocus) || !pFocus->IsInputReachable()) &&
             !focusMovedByOffice(rFrame, pFocus))
        handleFocus(rFrame, true);
    const KeyEvent aEvent(nChar, KeyCode(nCode, guikit::x11::ModifiersFromState(rEv.state)));
    if (bDown)
        Window::DispatchKeyInput(aEvent);
    else
        Window::DispatchKeyUp(aEvent);
}

void X11Display::handleButton(X11Frame& rFrame, const xcb_button_press_event_t& rEv, bool bDown)
{
    if (!takesInput(rFrame))
        return;
    const Point aPos(rEv.event_x, rEv.event_y);
    const sal_uInt16 nMod = guikit::x11::ModifiersFromState(rEv.state);
    if (rEv.detail >= 4 && rEv.detail <= 7)
    {
        // The wheel: buttons 4 and 5 scroll up and down, 6 and 7 left and right; one notch
        // a press, three lines a notch, Ctrl zooms.
        if (!bDown)
            return;
        const bool bHorz = rEv.detail >= 6;
        const long nNotch = (rEv.detail == 4 || rEv.detail == 6) ? 1 : -1;
        CommandWheelData aWheel(nNotch * 120, nNotch, 3,
                                (nMod & KEY_MOD1) ? COMMAND_WHEEL_ZOOM : COMMAND_WHEEL_SCROLL, nMod,
                                bHorz);
        rFrame.pWindow->DispatchCommand(CommandEvent(aPos, COMMAND_WHEEL, true, &aWheel));
        return;
    }
    const sal_uInt16 nButton = rEv.detail == 1   ? MOUSE_LEFT
                               : rEv.detail == 2 ? MOUSE_MIDDLE
                               : rEv.detail == 3 ? MOUSE_RIGHT
                                                 : 0;
    if (!nButton)
        return;
    if (bDown)
    {
        const bool bRepeat = rEv.detail == mnLastButton &&
                             rEv.time - mnLastPressTime <= X11_DOUBLE_CLICK_MS &&
                             std::abs(aPos.X() - maLastPressPos.X()) <= X11_DOUBLE_CLICK_DIST &&
                             std::abs(aPos.Y() - maLastPressPos.Y()) <= X11_DOUBLE_CLICK_DIST;
        mnClicks = bRepeat ? sal_uInt16(mnClicks + 1) : 1;
        mnLastButton = rEv.detail;
        mnLastPressTime = rEv.time;
        maLastPressPos = aPos;
        rFrame.pWindow->DispatchMouseButtonDown(
            MouseEvent(aPos, mnClicks, MOUSE_SIMPLECLICK, nButton, nMod));
        // A middle press pastes the primary selection there, as X programs do (unless the
        // press closed the window).
        if (nButton == MOUSE_MIDDLE)
            if (X11Frame* pFrame = frameOf(rEv.event))
                pFrame->pWindow->DispatchCommand(CommandEvent(aPos, COMMAND_PASTESELECTION, true));
    }
    else
        rFrame.pWindow->DispatchMouseButtonUp(
            MouseEvent(aPos, mnClicks ? mnClicks : 1, MOUSE_SIMPLECLICK, nButton, nMod));
}

void X11Display::handleMotion(X11Frame& rFrame, sal_Int16 nX, sal_Int16 nY, sal_uInt16 nState,
                              sal_uInt16 nMode)
{
    if (!takesInput(rFrame))
        return;
    sal_uInt16 nButtons = 0;
    if (nState & XCB_BUTTON_MASK_1)
        nButtons |= MOUSE_LEFT;
    if (nState & XCB_BUTTON_MASK_2)
        nButtons |= MOUSE_MIDDLE;
    if (nState & XCB_BUTTON_MASK_3)
        nButtons |= MOUSE_RIGHT;
    if (!nMode)
        nMode = nButtons ? MOUSE_DRAGMOVE : MOUSE_SIMPLEMOVE;
    rFrame.pWindow->DispatchMouseMove(
        MouseEvent(Point(nX, nY), 0, nMode, nButtons, guikit::x11::ModifiersFromState(nState)));
}

void X11Display::handleConfigure(X11Frame& rFrame, const xcb_configure_notify_event_t& rEv)
{
    // In a window manager's frame only its synthetic notices carry the position on the screen.
    const bool bSynthetic = (rEv.response_type & 0x80) != 0;
    Point aPos = rFrame.pWindow->GetPosPixel();
    if (!rFrame.bReparented || bSynthetic)
    {
        // A dialog's place is kept relative to its parent.
        const Window* pParent = rFrame.pWindow->GetParent();
        const Point aOrigin = pParent ? screenPos(*pParent) : Point();
        aPos = Point(rEv.x - aOrigin.X(), rEv.y - aOrigin.Y());
    }
    const Size aSize(rEv.width, rEv.height);
    if (aPos == rFrame.pWindow->GetPosPixel() && aSize == rFrame.pWindow->GetSizePixel())
        return;
    mbInConfigure = true;
    Window* pWindow = rFrame.pWindow;
    pWindow->SetPosSizePixel(aPos, aSize);
    mbInConfigure = false;
    auto it = maFrames.find(pWindow);
    if (it != maFrames.end())
        it->second->bNeedsBlit = true;
}

void X11Display::connectionLost()
{
    if (!mbConnected)
        return;
    mbConnected = false;
    const char* pWhy = "the display closed it";
    switch (xcb_connection_has_error(mpConn))
    {
    case XCB_CONN_CLOSED_EXT_NOTSUPPORTED:
        pWhy = "an extension the display lacks was used";
        break;
    case XCB_CONN_CLOSED_MEM_INSUFFICIENT:
        pWhy = "out of memory";
        break;
    case XCB_CONN_CLOSED_REQ_LEN_EXCEED:
        pWhy = "a request longer than the display takes";
        break;
    case XCB_CONN_CLOSED_PARSE_ERR:
        pWhy = "the display's name could not be read";
        break;
    default:
        break;
    }
    std::fprintf(stderr, "guikit: the connection to the display ended: %s\n", pWhy);
}

void X11Display::handleFocus(X11Frame& rFrame, bool bIn)
{
    Window* pFocus = Window::GetFocusWindow();
    const bool bInside = pFocus && liesIn(rFrame, *pFocus);
    if (!bIn)
    {
        if (bInside)
            rFrame.pLastFocus = pFocus;
        return;
    }
    // A window under a modal dialog that the display focused (a person turned to it, or the
    // display tells late of a focus the office asked for before the dialog opened) leaves the
    // keys with the dialog, and the display is asked to focus the dialog's window again.
    if (Dialog* pModal = Dialog::GetExecuting(); pModal && !takesInput(rFrame))
    {
        if (pFocus && pModal->IsWindowOrChild(pFocus))
            mbInputFocusWanted = true;
        return;
    }
    // A focus on a window hidden since leaves the keys nowhere: the top window takes them.
    if (bInside && pFocus->IsInputReachable())
        return;
    // Back to the window that had the focus when the top window lost it, else the top window
    // (a modal dialog's control that takes its keys).
    Window* pTarget = rFrame.pLastFocus;
    if (!Window::IsAlive(pTarget) || frameShowing(pTarget) != &rFrame ||
        !pTarget->IsInputReachable())
    {
        Dialog* pModal = Dialog::GetExecuting();
        pTarget = pModal == rFrame.pWindow ? modalFocusTarget(*pModal) : rFrame.pWindow;
    }
    pTarget->GrabFocus();
}

void X11Display::handleClose(X11Frame& rFrame)
{
    // The window manager's close button closes as the window's own close does.
    Window* pWindow = rFrame.pWindow;
    if (auto* pDialog = dynamic_cast<Dialog*>(pWindow))
        pDialog->Close();
    else if (auto* pDocking = dynamic_cast<DockingWindow*>(pWindow))
        pDocking->Close();
    else if (auto* pFloating = dynamic_cast<FloatingWindow*>(pWindow))
        pFloating->Close();
    else
        pWindow->CallEventListeners(VCLEVENT_WINDOW_CLOSE);
}
} // namespace

namespace guikit
{
DisplayBackend* ImplGetDisplayBackend()
{
    return gpX11Backend.load(std::memory_order_acquire);
}

bool OpenX11Display(const char* pName, std::string& rError)
{
    if (ImplGetDisplayBackend())
        return true;
    int nScreen = 0;
    xcb_connection_t* pConn = xcb_connect(pName && *pName ? pName : nullptr, &nScreen);
    if (xcb_connection_has_error(pConn))
    {
        xcb_disconnect(pConn);
        const char* pShown = pName && *pName ? pName : std::getenv("DISPLAY");
        rError = std::string("cannot open the X display \"") + (pShown ? pShown : "") + "\"";
        return false;
    }
    auto pDisplay = std::make_unique<X11Display>(pConn, nScreen);
    if (!pDisplay->Init(rError))
        return false;
    gpX11Backend.store(pDisplay.release(), std::memory_order_release);
    return true;
}

bool ChooseDisplay(bool bForceX11, std::string& rError)
{
    const char* pEnv = std::getenv("DISPLAY");
    if (!bForceX11 && !(pEnv && *pEnv))
        return true;
    return OpenX11Display(nullptr, rError);
}

void CloseDisplay()
{
    delete gpX11Backend.exchange(nullptr);
}

DisplayKind GetDisplayKind()
{
    return ImplGetDisplayBackend() ? DisplayKind::X11 : DisplayKind::Headless;
}

sal_uInt32 GetNativeWindowId(const Window& rTopWindow)
{
    auto* pDisplay = static_cast<X11Display*>(ImplGetDisplayBackend());
    return pDisplay ? pDisplay->NativeId(rTopWindow) : 0;
}

void KeepKey(const Window& rKeeper, sal_uInt16 nCode)
{
    if (auto* pDisplay = static_cast<X11Display*>(ImplGetDisplayBackend()))
        pDisplay->KeepKey(rKeeper, nCode);
}

void ReleaseKey(const Window& rKeeper)
{
    if (auto* pDisplay = static_cast<X11Display*>(ImplGetDisplayBackend()))
        pDisplay->ReleaseKey(rKeeper);
}

std::vector<Rectangle> GetDisplayScreens()
{
    auto* pDisplay = static_cast<X11Display*>(ImplGetDisplayBackend());
    return pDisplay ? pDisplay->Screens() : std::vector<Rectangle>();
}

std::string GetKeyboardLayout()
{
    auto* pDisplay = static_cast<X11Display*>(ImplGetDisplayBackend());
    return pDisplay ? pDisplay->KeyboardLayout() : std::string();
}
} // namespace guikit
