// The timer-based task execution: a timer that runs the task's steps within each tick's budget and
// ends with the task.

#include <tools/timerbasedtaskexecution.hxx>

#include <osl/time.h>

namespace qd::tools
{
namespace
{
sal_uInt32 timeOfDayInMilliseconds()
{
    TimeValue aNow;
    osl_getSystemTime(&aNow);
    return static_cast<sal_uInt32>((aNow.Seconds % 86400) * 1000 + aNow.Nanosec / 1000000);
}

TimerBasedTaskExecution::Clock& clock()
{
    static TimerBasedTaskExecution::Clock s_aClock = timeOfDayInMilliseconds;
    return s_aClock;
}
} // namespace

void TimerBasedTaskExecution::SetClock(Clock aClock)
{
    clock() = aClock ? std::move(aClock) : Clock(timeOfDayInMilliseconds);
}

std::shared_ptr<TimerBasedTaskExecution>
TimerBasedTaskExecution::Create(const std::shared_ptr<AsynchronousTask>& rpTask,
                                sal_uInt32 nMillisecondsBetweenSteps, sal_uInt32 nMaxTimePerStep)
{
    std::shared_ptr<TimerBasedTaskExecution> pExecution(
        new TimerBasedTaskExecution(rpTask, nMillisecondsBetweenSteps, nMaxTimePerStep), Deleter());
    pExecution->mpSelf = pExecution;
    return pExecution;
}

void TimerBasedTaskExecution::ReleaseTask(const std::weak_ptr<TimerBasedTaskExecution>& rpExecution)
{
    const std::shared_ptr<TimerBasedTaskExecution> pExecution = rpExecution.lock();
    if (!pExecution)
        return;
    pExecution->maTimer.Stop();
    pExecution->mpSelf.reset();
}

TimerBasedTaskExecution::TimerBasedTaskExecution(const std::shared_ptr<AsynchronousTask>& rpTask,
                                                 sal_uInt32 nMillisecondsBetweenSteps,
                                                 sal_uInt32 nMaxTimePerStep)
    : mpTask(rpTask), mnMaxTimePerStep(nMaxTimePerStep)
{
    maTimer.SetTimeoutHdl(LINK(this, TimerBasedTaskExecution, TimerCallback));
    maTimer.SetTimeout(nMillisecondsBetweenSteps);
    maTimer.Start();
}

TimerBasedTaskExecution::~TimerBasedTaskExecution()
{
    maTimer.Stop();
}

IMPL_LINK(TimerBasedTaskExecution, TimerCallback, Timer*, /*pTimer*/)
{
    if (!mpTask)
        return 0;
    if (mpTask->HasNextStep())
    {
        // Unsigned, so that a tick across midnight ends after the step that was running.
        const sal_uInt32 nStartTime = clock()();
        do
        {
            mpTask->RunNextStep();
            if (clock()() - nStartTime > mnMaxTimePerStep)
                break;
        } while (mpTask->HasNextStep());
        maTimer.Start();
    }
    else
    {
        // May delete this object: nothing may follow.
        mpSelf.reset();
    }
    return 0;
}
} // namespace qd::tools
