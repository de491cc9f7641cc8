// The application: the user-interface mutex, the event loop, user events and the settings.
#ifndef GUIKIT_SVAPP_HXX
#define GUIKIT_SVAPP_HXX

#include <basetools/color.hxx>
#include <basetools/link.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <functional>

// The global user-interface mutex: recursive, taken by everything that touches the user
// interface. ReleaseAll gives it up completely (all recursion levels) for calls that must not
// hold it, Acquire(n) takes it again to the same depth; the lock order is this mutex before any
// object's own mutex.
class SolarMutex
{
public:
    void acquire();
    bool tryToAcquire();
    void release();
    // Whether the calling thread holds it.
    bool IsCurrentThread() const;
    // Releases every level the calling thread holds; returns how many.
    sal_uInt32 ReleaseAll();
    // Acquires n levels.
    void Acquire(sal_uInt32 nCount);
    // Levels held by the calling thread (0 if another thread or none holds it).
    sal_uInt32 GetAcquireCount() const;

private:
    friend class Application;
    SolarMutex();
    struct Impl;
    Impl* mpImpl;
};

class SolarMutexGuard
{
public:
    SolarMutexGuard();
    ~SolarMutexGuard();
    SolarMutexGuard(const SolarMutexGuard&) = delete;
    SolarMutexGuard& operator=(const SolarMutexGuard&) = delete;
};

// Releases the user-interface mutex completely for a scope and takes it back to the same depth.
class SolarMutexReleaser
{
public:
    SolarMutexReleaser();
    ~SolarMutexReleaser();
    SolarMutexReleaser(const SolarMutexReleaser&) = delete;
    SolarMutexReleaser& operator=(const SolarMutexReleaser&) = delete;

private:
    sal_uInt32 mnCount;
};

// The look every window of the application shares.
class StyleSettings
{
public:
    // Which colours the task pane's panels take: 0 their own, 1 the dialog colour, 2 a light
    // blue. The desktops of Debian know no such setting; it changes only when a program sets it.
    sal_uInt16 GetThemeValue() const { return mnThemeValue; }
    void SetThemeValue(sal_uInt16 nValue) { mnThemeValue = nValue; }
    // The colour dialogs and work windows are filled with.
    const Color& GetDialogColor() const { return maDialogColor; }
    void SetDialogColor(const Color& rColor) { maDialogColor = rColor; }

private:
    sal_uInt16 mnThemeValue = 0;
    Color maDialogColor = Color(0xF0, 0xF0, 0xF0);
};

// The application's main loop, headless and driven by a virtual clock:
//  - posted user events run in posting order on the thread that turns the loop; posting and
//    removing are thread-safe; an exception escaping a handler is caught and the loop goes on;
//  - timers fire when the virtual clock has reached their due time; the clock moves only
//    through AdvanceTime (and Execute), so a 2,000 ms timer costs no wall time;
//  - one turn (Yield, Reschedule) runs the events that were pending when it began, then fires
//    the timers that are due (each at most once per turn); turns may nest.
class Application
{
public:
    // Posts an event that calls rLink with pCaller; returns its id (never 0).
    static sal_uInt32 PostUserEvent(const Link& rLink, void* pCaller = nullptr);
    static bool PostUserEvent(sal_uInt32& rEventId, const Link& rLink, void* pCaller = nullptr);
    // Removes a pending event; unknown or already run ids are ignored.
    static void RemoveUserEvent(sal_uInt32 nUserEvent);

    // One turn of the loop. Returns whether anything ran.
    static bool Yield();
    static bool Reschedule(bool bAllEvents = false);
    // Turns until nothing is pending at the current time (bounded, so that a handler that
    // re-posts itself forever cannot hang the caller).
    static void ProcessPending();
    // Moves the virtual clock forward by nMs, firing due timers in the order of their due
    // times (and the events they post) on the way.
    static void AdvanceTime(sal_uInt32 nMs);
    // Runs the loop until Quit, moving the clock to the next timer when idle; returns when
    // Quit was called or nothing is left to wait for.
    static void Execute();
    static void Quit();
    // A nested loop on the display (a modal dialog's): turns while rGoOn holds, until Quit or
    // the display goes away. False, without turning, when no display is connected.
    static bool ImplExecuteOnDisplayWhile(const std::function<bool()>& rGoOn);

    // Milliseconds of virtual time since start.
    static sal_uInt64 GetVirtualTime();
    static bool AnyPendingEvents();
    // Whether input of the kinds (mouse, keyboard, paint bits) waits: headless, never.
    static bool AnyInput(sal_uInt16 nType = 0x0007);

    static SolarMutex& GetSolarMutex();

    // The style settings (main thread only); setting them tells no window.
    static const StyleSettings& GetStyleSettings();
    static void SetStyleSettings(const StyleSettings& rSettings);

    // The desktop environment the toolkit works with, as the picker selector compares it
    // ("gnome", "kde", "macosx" or another name). This toolkit draws its own windows on any
    // X11 display and belongs to no desktop: it answers "X11" or "headless" by its backend,
    // unless a test set a name.
    static rtl::OUString GetDesktopEnvironment();
    static void ImplSetDesktopEnvironmentForTest(const rtl::OUString& rName);

    // Application-wide window events: every window's events (VclWindowEvent*) and the
    // application's own, such as VCLEVENT_APPLICATION_DATACHANGED. Adding a link twice adds
    // it once; a listener may remove itself while being called.
    static void AddEventListener(const Link& rLink);
    static void RemoveEventListener(const Link& rLink);
    // The application's main window, set by whoever made it; null when none is set or it died.
    static void SetAppWindow(class Window* pWindow);
    static class Window* GetAppWindow();
    // Tells every window (DataChanged, parents before children) and the listeners
    // (VCLEVENT_APPLICATION_DATACHANGED with the event as data).
    static void NotifyAllWindows(class DataChangedEvent& rDCEvt);
    // The displays attached to the machine: one when headless, else as the display backend
    // counts them (and whenever it sees them change); a change is told to every window as a
    // DATACHANGED_DISPLAY data change.
    static sal_Int32 GetDisplayCount();
    static void SetDisplayCount(sal_Int32 nDisplays);

    // Resets the loop to its start (no events, no timers, clock 0) for tests.
    static void ImplResetForTest();
};

#endif
