// Timers on the application's virtual clock: one-shot and repeating.
#ifndef GUIKIT_TIMER_HXX
#define GUIKIT_TIMER_HXX

#include <basetools/link.hxx>
#include <sal/types.h>

// A one-shot timer on the application's virtual clock: Start arms it to fire once after the
// timeout (in milliseconds) has passed on that clock; the handler may Start it again. A timeout
// of 0 fires on the next turn of the loop. Destroying a timer stops it.
class Timer
{
public:
    Timer();
    Timer(const Timer& rTimer); // copies timeout and handler; the copy is not active
    Timer& operator=(const Timer& rTimer);
    virtual ~Timer();

    void SetTimeout(sal_uInt32 nTimeoutMs) { mnTimeout = nTimeoutMs; }
    sal_uInt32 GetTimeout() const { return mnTimeout; }
    void SetTimeoutHdl(const Link& rLink) { maTimeoutHdl = rLink; }
    const Link& GetTimeoutHdl() const { return maTimeoutHdl; }

    void Start();
    void Stop();
    bool IsActive() const { return mbActive; }

    // Called when the timer fires (already inactive); calls the handler with this timer.
    virtual void Timeout();

    // Loop internals.
    sal_uInt64 ImplGetDueTime() const { return mnDueTime; }
    sal_uInt64 ImplGetStartSeq() const { return mnStartSeq; }
    void ImplFire();

protected:
    bool mbAuto = false;

private:
    sal_uInt32 mnTimeout = 0;
    Link maTimeoutHdl;
    bool mbActive = false;
    sal_uInt64 mnDueTime = 0;
    sal_uInt64 mnStartSeq = 0;
};

// A timer that re-arms itself after every timeout until stopped (a timeout of 0 repeats every
// millisecond of virtual time, so that the clock always moves on).
class AutoTimer : public Timer
{
public:
    AutoTimer();
    AutoTimer(const AutoTimer& rTimer);
    AutoTimer& operator=(const AutoTimer& rTimer);
};

#endif
