// osl::Condition: a manual-reset condition; a set() before the wait is not lost.
#pragma once

#include <osl/conditn.h>

namespace osl
{

// Owns one C condition handle from construction to destruction and forwards calls to it; a copy
// would destroy the same handle twice, so copying is deleted.
class Condition
{
public:
    enum Result
    {
        // Values match oslConditionResult, which lets wait() convert by a plain cast.
        result_ok = osl_cond_result_ok,
        result_error = osl_cond_result_error,
        result_timeout = osl_cond_result_timeout
    };

    Condition() : condition(osl_createCondition()) {}
    ~Condition() { osl_destroyCondition(condition); }
    Condition(const Condition&) = delete;
    Condition& operator=(const Condition&) = delete;

    void set() { osl_setCondition(condition); }
    void reset() { osl_resetCondition(condition); }
    bool check() { return osl_checkCondition(condition); }
    // The default null waits without limit, so result_timeout needs a pTimeout.
    Result wait(const TimeValue* pTimeout = nullptr)
    {
        return static_cast<Result>(osl_waitCondition(condition, pTimeout));
    }

private:
    oslCondition condition;
};

} // namespace osl
