// The interface of a long user-interface job cut into steps, which the timer-based task execution
// runs a few at a time.
#pragma once

namespace qd::tools
{
/** A long job of the user interface, cut into steps that run a few at a time. */
class AsynchronousTask
{
public:
    virtual ~AsynchronousTask() = default;
    virtual void RunNextStep() = 0;
    virtual bool HasNextStep() = 0;
};
} // namespace qd::tools
