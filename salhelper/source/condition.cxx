// The condition, its modifier that wakes the waiters, and its waiter that waits with or without a
// time-out.
#include <salhelper/condition.hxx>

namespace salhelper
{

Condition::Condition(osl::Mutex& rMutex) : m_rMutex(rMutex), m_aCondition(osl_createCondition()) {}

Condition::~Condition()
{
    osl_destroyCondition(m_aCondition);
}

ConditionModifier::ConditionModifier(Condition& rCondition) : m_rCondition(rCondition)
{
    m_rCondition.m_rMutex.acquire();
}

ConditionModifier::~ConditionModifier()
{
    if (m_rCondition.isSatisfied())
        osl_setCondition(m_rCondition.m_aCondition);
    m_rCondition.m_rMutex.release();
}

ConditionWaiter::timedout::timedout() {}

ConditionWaiter::timedout::timedout(const timedout&) {}

ConditionWaiter::timedout::~timedout() {}

ConditionWaiter::timedout& ConditionWaiter::timedout::operator=(const timedout&)
{
    return *this;
}

ConditionWaiter::ConditionWaiter(Condition& rCondition) : m_rCondition(rCondition)
{
    for (;;)
    {
        osl_waitCondition(m_rCondition.m_aCondition, nullptr);
        if (lockIfSatisfied())
            return;
    }
}

ConditionWaiter::ConditionWaiter(Condition& rCondition, sal_uInt32 nMilliSec)
    : m_rCondition(rCondition)
{
    const TimeValue aLimit{nMilliSec / 1000, (nMilliSec % 1000) * 1000000};
    for (;;)
    {
        if (osl_waitCondition(m_rCondition.m_aCondition, &aLimit) == osl_cond_result_timeout)
            throw timedout();
        if (lockIfSatisfied())
            return;
    }
}

bool ConditionWaiter::lockIfSatisfied()
{
    m_rCondition.m_rMutex.acquire();
    if (m_rCondition.isSatisfied())
        return true;
    // The signal was stale: reset before the mutex goes, so that a modifier finishing after that
    // sets it again and the next wait sees it.
    osl_resetCondition(m_rCondition.m_aCondition);
    m_rCondition.m_rMutex.release();
    return false;
}

ConditionWaiter::~ConditionWaiter()
{
    if (!m_rCondition.isSatisfied())
        osl_resetCondition(m_rCondition.m_aCondition);
    m_rCondition.m_rMutex.release();
}

} // namespace salhelper
