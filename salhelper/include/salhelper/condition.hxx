// A condition bound to the caller's mutex, with the modifiers and waiters that keep its
// signalled state in step with a predicate.
//
//   class QueueNotEmpty : public salhelper::Condition
//   {
//       bool isSatisfied() const override { return !m_rQueue.empty(); }
//   };
//   { salhelper::ConditionModifier aModify(aNotEmpty); rQueue.push(x); }   // signals
//   { salhelper::ConditionWaiter aWait(aNotEmpty); x = rQueue.pop(); }     // resets when empty
//
// The predicate is read and changed only under the mutex: a modifier holds it for its lifetime,
// and a waiter returns holding it and keeps it until it goes.
#pragma once

#include <osl/conditn.h>
#include <osl/mutex.hxx>
#include <sal/types.h>

namespace salhelper
{

class SAL_DLLPUBLIC Condition
{
public:
    explicit Condition(osl::Mutex& rMutex);
    virtual ~Condition();
    Condition(const Condition&) = delete;
    Condition& operator=(const Condition&) = delete;

protected:
    // Whether the awaited state holds; called with the mutex held.
    virtual bool isSatisfied() const = 0;

private:
    friend class ConditionModifier;
    friend class ConditionWaiter;

    osl::Mutex& m_rMutex;
    oslCondition m_aCondition; // manual reset, created reset
};

// Holds the condition's mutex while the caller changes the state; signals the condition when the
// state holds at the end.
class SAL_DLLPUBLIC ConditionModifier
{
public:
    explicit ConditionModifier(Condition& rCondition);
    ~ConditionModifier();
    ConditionModifier(const ConditionModifier&) = delete;
    ConditionModifier& operator=(const ConditionModifier&) = delete;

private:
    Condition& m_rCondition;
};

// Waits until the state holds and then holds the mutex while the caller works on it; resets the
// condition at the end when the caller consumed the state.
class SAL_DLLPUBLIC ConditionWaiter
{
public:
    // Raised by the timed constructor when a wait times out; the mutex is not held then.
    class SAL_DLLPUBLIC timedout
    {
    public:
        timedout();
        timedout(const timedout&);
        virtual ~timedout();
        timedout& operator=(const timedout&);
    };

    // Waits without limit; the first wait comes before the predicate is asked.
    explicit ConditionWaiter(Condition& rCondition);
    // Each round waits at most nMilliSec (a wake-up that finds the state missing starts a full
    // new round).
    ConditionWaiter(Condition& rCondition, sal_uInt32 nMilliSec);
    ~ConditionWaiter();
    ConditionWaiter(const ConditionWaiter&) = delete;
    ConditionWaiter& operator=(const ConditionWaiter&) = delete;

private:
    // After a wake-up: true with the mutex held when the state holds; otherwise resets the
    // condition and gives the mutex back.
    SAL_DLLPRIVATE bool lockIfSatisfied();

    Condition& m_rCondition;
};

} // namespace salhelper
