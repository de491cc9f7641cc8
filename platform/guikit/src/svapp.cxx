// The application: the user-interface mutex, the event loop on the virtual clock or a display, and
// user events.
#include "displaybackend.hxx"

#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>
#include <guikit/timer.hxx>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// ---- the user-interface mutex ------------------------------------------------------------

struct SolarMutex::Impl
{
    std::recursive_mutex aMutex;
    std::atomic<std::thread::id> aOwner{};
    sal_uInt32 nCount = 0; // changed only by the owner
};

SolarMutex::SolarMutex() : mpImpl(new Impl) {}

void SolarMutex::acquire()
{
    mpImpl->aMutex.lock();
    mpImpl->aOwner.store(std::this_thread::get_id());
    ++mpImpl->nCount;
}

bool SolarMutex::tryToAcquire()
{
    if (!mpImpl->aMutex.try_lock())
        return false;
    mpImpl->aOwner.store(std::this_thread::get_id());
    ++mpImpl->nCount;
    return true;
}

void SolarMutex::release()
{
    // Releasing a mutex the thread does not hold would break the recursive lock: ignore it.
    if (!IsCurrentThread() || mpImpl->nCount == 0)
        return;
    if (--mpImpl->nCount == 0)
        mpImpl->aOwner.store(std::thread::id());
    mpImpl->aMutex.unlock();
}

bool SolarMutex::IsCurrentThread() const
{
    return mpImpl->aOwner.load() == std::this_thread::get_id();
}

sal_uInt32 SolarMutex::GetAcquireCount() const
{
    return IsCurrentThread() ? mpImpl->nCount : 0;
}

sal_uInt32 SolarMutex::ReleaseAll()
{
    const sal_uInt32 nCount = GetAcquireCount();
    for (sal_uInt32 i = 0; i < nCount; ++i)
        release();
    return nCount;
}

void SolarMutex::Acquire(sal_uInt32 nCount)
{
    for (sal_uInt32 i = 0; i < nCount; ++i)
        acquire();
}

SolarMutexGuard::SolarMutexGuard()
{
    Application::GetSolarMutex().acquire();
}
SolarMutexGuard::~SolarMutexGuard()
{
    Application::GetSolarMutex().release();
}

SolarMutexReleaser::SolarMutexReleaser() : mnCount(Application::GetSolarMutex().ReleaseAll()) {}
SolarMutexReleaser::~SolarMutexReleaser()
{
    Application::GetSolarMutex().Acquire(mnCount);
}

SolarMutex& Application::GetSolarMutex()
{
    // Never destroyed: static destructors of other libraries may still take it.
    static SolarMutex* pMutex = new SolarMutex;
    return *pMutex;
}

// ---- loop state --------------------------------------------------------------------------

namespace
{
struct UserEvent
{
    sal_uInt32 nId;
    Link aLink;
    void* pCaller;
};

struct LoopState
{
    std::mutex aMutex;
    std::deque<UserEvent> aEvents;
    sal_uInt32 nNextId = 1;
    std::vector<Timer*> aTimers; // active timers
    sal_uInt64 nNow = 0;
    sal_uInt64 nSeq = 0;
    bool bQuit = false;
    // On a real display the clock follows the steady clock from where the virtual one stood.
    bool bRealClock = false;
    sal_uInt64 nRealOrigin = 0;
};

LoopState& loop()
{
    static LoopState* pState = new LoopState;
    return *pState;
}

// Runs a handler under the user-interface mutex. A failing handler is reported and the loop goes
// on, as the office's loop does, so one handler cannot stop the others; only a missing modal
// script escapes: it marks a test that has not said how a box is answered.
template <class F> void runHandler(F f)
{
    SolarMutexGuard aGuard;
    try
    {
        f();
    }
    catch (const ModalScriptMissing&)
    {
        throw;
    }
    catch (const ModalScriptInvalid&)
    {
        throw;
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "guikit: exception in an event handler ignored: %s\n", e.what());
    }
    catch (...)
    {
        std::fprintf(stderr, "guikit: exception in an event handler ignored\n");
    }
}

} // namespace

void guikit::ImplRunHandler(const std::function<void()>& rHandler)
{
    runHandler(rHandler);
}

namespace
{
// Moves the clock to the real time while a display is in use.
void syncClockLocked(LoopState& s)
{
    if (!guikit::ImplGetDisplayBackend())
    {
        s.bRealClock = false;
        return;
    }
    const sal_uInt64 nSteady = sal_uInt64(std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::steady_clock::now().time_since_epoch())
                                              .count());
    if (!s.bRealClock)
    {
        s.bRealClock = true;
        s.nRealOrigin = nSteady - s.nNow;
    }
    s.nNow = std::max(s.nNow, nSteady - s.nRealOrigin);
}

void removeTimerLocked(LoopState& s, Timer* p)
{
    s.aTimers.erase(std::remove(s.aTimers.begin(), s.aTimers.end(), p), s.aTimers.end());
}
} // namespace

namespace
{
// The loop on a display: waits for input, a posted event or the next timer on the real clock;
// ends at Quit, when the display goes away, or when the condition (if any) no longer holds.
void executeOnDisplay(const std::function<bool()>& rGoOn = {})
{
    LoopState& s = loop();
    for (;;)
    {
        guikit::DisplayBackend* pBackend = guikit::ImplGetDisplayBackend();
        {
            std::lock_guard aGuard(s.aMutex);
            if (s.bQuit)
                break;
        }
        if (rGoOn && !rGoOn())
            break;
        if (!pBackend || !pBackend->IsConnected())
            break;
        if (Application::Yield())
            continue;
        int nTimeout = -1;
        {
            std::lock_guard aGuard(s.aMutex);
            if (s.bQuit)
                break;
            syncClockLocked(s);
            for (Timer* p : s.aTimers)
            {
                const sal_uInt64 nDue = p->ImplGetDueTime();
                const int nWait =
                    nDue <= s.nNow ? 0 : int(std::min<sal_uInt64>(nDue - s.nNow, 60000));
                nTimeout = nTimeout < 0 ? nWait : std::min(nTimeout, nWait);
            }
            if (!s.aEvents.empty())
                nTimeout = 0;
        }
        pBackend->Wait(nTimeout);
    }
}

} // namespace

// ---- user events -------------------------------------------------------------------------

sal_uInt32 Application::PostUserEvent(const Link& rLink, void* pCaller)
{
    LoopState& s = loop();
    std::lock_guard aGuard(s.aMutex);
    sal_uInt32 nId = s.nNextId++;
    if (s.nNextId == 0)
        s.nNextId = 1;
    s.aEvents.push_back(UserEvent{nId, rLink, pCaller});
    if (guikit::DisplayBackend* pBackend = guikit::ImplGetDisplayBackend())
        pBackend->Wake();
    return nId;
}

bool Application::PostUserEvent(sal_uInt32& rEventId, const Link& rLink, void* pCaller)
{
    rEventId = PostUserEvent(rLink, pCaller);
    return rEventId != 0;
}

void Application::RemoveUserEvent(sal_uInt32 nUserEvent)
{
    if (!nUserEvent)
        return;
    LoopState& s = loop();
    std::lock_guard aGuard(s.aMutex);
    s.aEvents.erase(std::remove_if(s.aEvents.begin(), s.aEvents.end(),
                                   [&](const UserEvent& r) { return r.nId == nUserEvent; }),
                    s.aEvents.end());
}

bool Application::AnyPendingEvents()
{
    LoopState& s = loop();
    std::lock_guard aGuard(s.aMutex);
    syncClockLocked(s);
    if (!s.aEvents.empty())
        return true;
    for (Timer* p : s.aTimers)
        if (p->ImplGetDueTime() <= s.nNow)
            return true;
    return false;
}

bool Application::AnyInput(sal_uInt16)
{
    return false;
}

sal_uInt64 Application::GetVirtualTime()
{
    LoopState& s = loop();
    std::lock_guard aGuard(s.aMutex);
    syncClockLocked(s);
    return s.nNow;
}

// ---- turning the loop --------------------------------------------------------------------

// One turn of the loop: the user events pending when it began, then each timer due at the virtual
// time once. True when anything ran.
bool Application::Yield()
{
    LoopState& s = loop();
    bool bRan = false;
    guikit::DisplayBackend* pBackend = guikit::ImplGetDisplayBackend();
    if (pBackend && pBackend->DispatchPending())
        bRan = true;

    // The events pending when the turn began, in posting order; later ones wait.
    std::vector<sal_uInt32> aIds;
    {
        std::lock_guard aGuard(s.aMutex);
        for (const UserEvent& r : s.aEvents)
            aIds.push_back(r.nId);
    }
    for (sal_uInt32 nId : aIds)
    {
        UserEvent aEvent;
        {
            std::lock_guard aGuard(s.aMutex);
            auto it = std::find_if(s.aEvents.begin(), s.aEvents.end(),
                                   [&](const UserEvent& r) { return r.nId == nId; });
            if (it == s.aEvents.end())
                continue; // removed meanwhile
            aEvent = *it;
            s.aEvents.erase(it);
        }
        bRan = true;
        runHandler([&] { aEvent.aLink.Call(aEvent.pCaller); });
    }

    // The timers due now, by due time and then by start order; each fires once per turn.
    std::vector<std::pair<Timer*, sal_uInt64>> aDue;
    {
        std::lock_guard aGuard(s.aMutex);
        syncClockLocked(s);
        std::vector<Timer*> aSorted;
        for (Timer* p : s.aTimers)
            if (p->ImplGetDueTime() <= s.nNow)
                aSorted.push_back(p);
        std::sort(aSorted.begin(), aSorted.end(),
                  [](Timer* a, Timer* b)
                  {
                      if (a->ImplGetDueTime() != b->ImplGetDueTime())
                          return a->ImplGetDueTime() < b->ImplGetDueTime();
                      return a->ImplGetStartSeq() < b->ImplGetStartSeq();
                  });
        for (Timer* p : aSorted)
            aDue.emplace_back(p, p->ImplGetStartSeq());
    }
    for (const auto& rDue : aDue)
    {
        Timer* pTimer = rDue.first;
        const sal_uInt64 nSeq = rDue.second;
        {
            std::lock_guard aGuard(s.aMutex);
            // A timer stopped, restarted or destroyed by an earlier handler of this turn is
            // skipped.
            if (std::find(s.aTimers.begin(), s.aTimers.end(), pTimer) == s.aTimers.end() ||
                pTimer->ImplGetStartSeq() != nSeq)
                continue;
        }
        bRan = true;
        runHandler([&] { pTimer->ImplFire(); });
    }
    if (pBackend)
        runHandler([&] { pBackend->Flush(); }); // a window's failing Paint must not end the loop
    return bRan;
}

bool Application::Reschedule(bool)
{
    return Yield();
}

void Application::ProcessPending()
{
    // A bound on turns at one instant: a handler that keeps re-posting itself must not hang
    // the caller.
    for (int i = 0; i < 100000; ++i)
        if (!Yield())
            break;
}

void Application::AdvanceTime(sal_uInt32 nMs)
{
    LoopState& s = loop();
    sal_uInt64 nTarget;
    {
        std::lock_guard aGuard(s.aMutex);
        nTarget = s.nNow + nMs;
    }
    for (;;)
    {
        ProcessPending();
        std::lock_guard aGuard(s.aMutex);
        // The next instant at which a timer falls due, up to the target.
        bool bFound = false;
        sal_uInt64 nNext = nTarget;
        for (Timer* p : s.aTimers)
            if (p->ImplGetDueTime() > s.nNow && p->ImplGetDueTime() <= nNext)
            {
                nNext = p->ImplGetDueTime();
                bFound = true;
            }
        if (!bFound)
        {
            s.nNow = std::max(s.nNow, nTarget);
            break;
        }
        s.nNow = nNext;
    }
    ProcessPending();
}

void Application::Execute()
{
    LoopState& s = loop();
    {
        std::lock_guard aGuard(s.aMutex);
        s.bQuit = false;
    }
    if (guikit::ImplGetDisplayBackend())
    {
        executeOnDisplay();
        return;
    }
    for (;;)
    {
        {
            std::lock_guard aGuard(s.aMutex);
            if (s.bQuit)
                break;
        }
        if (Yield())
            continue;
        std::lock_guard aGuard(s.aMutex);
        if (s.bQuit || s.aTimers.empty())
            break;
        sal_uInt64 nNext = s.aTimers.front()->ImplGetDueTime();
        for (Timer* p : s.aTimers)
            nNext = std::min(nNext, p->ImplGetDueTime());
        s.nNow = std::max(s.nNow, nNext);
    }
}

bool Application::ImplExecuteOnDisplayWhile(const std::function<bool()>& rGoOn)
{
    guikit::DisplayBackend* pBackend = guikit::ImplGetDisplayBackend();
    if (!pBackend || !pBackend->IsConnected())
        return false;
    executeOnDisplay(rGoOn);
    return true;
}

void Application::Quit()
{
    LoopState& s = loop();
    {
        std::lock_guard aGuard(s.aMutex);
        s.bQuit = true;
    }
    if (guikit::DisplayBackend* pBackend = guikit::ImplGetDisplayBackend())
        pBackend->Wake();
}

namespace
{
StyleSettings& styleSettings()
{
    static StyleSettings aSettings;
    return aSettings;
}
} // namespace

const StyleSettings& Application::GetStyleSettings()
{
    return styleSettings();
}

void Application::SetStyleSettings(const StyleSettings& rSettings)
{
    styleSettings() = rSettings;
}

void Application::ImplResetForTest()
{
    styleSettings() = StyleSettings();
    LoopState& s = loop();
    std::vector<Timer*> aTimers;
    {
        std::lock_guard aGuard(s.aMutex);
        s.aEvents.clear();
        aTimers = s.aTimers;
        s.nNow = 0;
        s.bQuit = false;
    }
    for (Timer* p : aTimers)
        p->Stop();
}

// ---- timers ------------------------------------------------------------------------------

Timer::Timer() = default;

Timer::Timer(const Timer& r)
    : mbAuto(r.mbAuto), mnTimeout(r.mnTimeout), maTimeoutHdl(r.maTimeoutHdl)
{
}

Timer& Timer::operator=(const Timer& r)
{
    if (this != &r)
    {
        Stop();
        mnTimeout = r.mnTimeout;
        maTimeoutHdl = r.maTimeoutHdl;
    }
    return *this;
}

Timer::~Timer()
{
    Stop();
}

void Timer::Start()
{
    LoopState& s = loop();
    std::lock_guard aGuard(s.aMutex);
    syncClockLocked(s);
    removeTimerLocked(s, this);
    // The real clock counts whole milliseconds, the time since the last one is dropped: a
    // timer waits one more so that it never fires before its timeout.
    mnDueTime = s.nNow + mnTimeout + (s.bRealClock ? 1 : 0);
    mnStartSeq = ++s.nSeq;
    mbActive = true;
    s.aTimers.push_back(this);
}

void Timer::Stop()
{
    LoopState& s = loop();
    std::lock_guard aGuard(s.aMutex);
    removeTimerLocked(s, this);
    mbActive = false;
}

void Timer::Timeout()
{
    maTimeoutHdl.Call(this);
}

void Timer::ImplFire()
{
    {
        LoopState& s = loop();
        std::lock_guard aGuard(s.aMutex);
        removeTimerLocked(s, this);
        mbActive = false;
        if (mbAuto)
        {
            // Re-armed from its due time, at least one millisecond on.
            mnDueTime = std::max(s.nNow, mnDueTime) + std::max<sal_uInt32>(mnTimeout, 1);
            mnStartSeq = ++s.nSeq;
            mbActive = true;
            s.aTimers.push_back(this);
        }
    }
    Timeout();
}

AutoTimer::AutoTimer()
{
    mbAuto = true;
}
AutoTimer::AutoTimer(const AutoTimer& r) : Timer(r)
{
    mbAuto = true;
}
AutoTimer& AutoTimer::operator=(const AutoTimer& r)
{
    Timer::operator=(r);
    return *this;
}
