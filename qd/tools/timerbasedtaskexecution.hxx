// Runs one asynchronous task from a toolkit timer: each tick runs steps until the task is done
// or the tick's time budget is used up.
#pragma once

#include <tools/asynchronoustask.hxx>

#include <guikit/timer.hxx>
#include <sal/types.h>

#include <functional>
#include <memory>

namespace qd::tools
{
class TimerBasedTaskExecution
{
public:
    class Deleter
    {
    public:
        void operator()(TimerBasedTaskExecution* pObject) { delete pObject; }
    };

    /** Starts the timer with nMillisecondsBetweenSteps; each tick may spend
        nMaxTimePerStep milliseconds. The execution keeps itself alive until the task is done
        or ReleaseTask is called. */
    static std::shared_ptr<TimerBasedTaskExecution>
    Create(const std::shared_ptr<AsynchronousTask>& rpTask, sal_uInt32 nMillisecondsBetweenSteps,
           sal_uInt32 nMaxTimePerStep);

    /** Stops the execution, if it still exists; it ends with the last outside pointer. */
    static void ReleaseTask(const std::weak_ptr<TimerBasedTaskExecution>& rpExecution);

    /** The time of day in milliseconds that a tick measures its budget with; tests set it. */
    using Clock = std::function<sal_uInt32()>;
    static void SetClock(Clock aClock);

private:
    TimerBasedTaskExecution(const std::shared_ptr<AsynchronousTask>& rpTask,
                            sal_uInt32 nMillisecondsBetweenSteps, sal_uInt32 nMaxTimePerStep);
    ~TimerBasedTaskExecution();
    DECL_LINK(TimerCallback, Timer*);

    std::shared_ptr<AsynchronousTask> mpTask;
    Timer maTimer;
    std::shared_ptr<TimerBasedTaskExecution> mpSelf;
    sal_uInt32 mnMaxTimePerStep;
};
} // namespace qd::tools
