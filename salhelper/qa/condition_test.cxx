// The condition, its modifiers and its waiters, over a counter of items handed from producers
// to consumers.

#include <salhelper/condition.hxx>

#include <gtest/gtest.h>

#include <thread>
#include <typeinfo>
#include <vector>

using salhelper::ConditionModifier;
using salhelper::ConditionWaiter;

namespace
{

// Holds while items are waiting; the counter is changed only under the mutex.
class ItemsWaiting : public salhelper::Condition
{
public:
    explicit ItemsWaiting(osl::Mutex& rMutex) : Condition(rMutex) {}
    int m_nItems = 0;

protected:
    bool isSatisfied() const override { return m_nItems > 0; }
};

// Whether another thread finds the mutex taken (it is recursive, so the holder cannot tell).
bool heldElsewhere(osl::Mutex& rMutex)
{
    bool bHeld = false;
    std::thread(
        [&]
        {
            bHeld = !rMutex.tryToAcquire();
            if (!bHeld)
                rMutex.release();
        })
        .join();
    return bHeld;
}

constexpr sal_uInt32 SHORT_LIMIT_MS = 20;

} // namespace

TEST(Condition, AWaiterReturnsHoldingTheMutexOnceAModifierMadeTheStateHold)
{
    osl::Mutex aMutex;
    ItemsWaiting aCondition(aMutex);
    int nSeen = -1;
    bool bHeldWhileWorking = false;
    std::thread aConsumer(
        [&]
        {
            ConditionWaiter aWaiter(aCondition);
            nSeen = aCondition.m_nItems;
            bHeldWhileWorking = heldElsewhere(aMutex);
            --aCondition.m_nItems;
        });
    {
        ConditionModifier aModifier(aCondition);
        EXPECT_TRUE(heldElsewhere(aMutex));
        ++aCondition.m_nItems;
    }
    aConsumer.join();
    EXPECT_EQ(nSeen, 1);
    EXPECT_TRUE(bHeldWhileWorking);
    EXPECT_EQ(aCondition.m_nItems, 0);
    EXPECT_FALSE(heldElsewhere(aMutex)) << "the waiter's end gives the mutex back";
}

TEST(Condition, ProducersAndConsumersHandOverEveryItem)
{
    constexpr int THREADS = 4, ITEMS = 500;
    osl::Mutex aMutex;
    ItemsWaiting aCondition(aMutex);
    int nConsumed = 0;
    std::vector<std::thread> aThreads;
    for (int t = 0; t < THREADS; ++t)
    {
        aThreads.emplace_back(
            [&]
            {
                for (int i = 0; i < ITEMS; ++i)
                {
                    ConditionModifier aModifier(aCondition);
                    ++aCondition.m_nItems;
                }
            });
        aThreads.emplace_back(
            [&]
            {
                for (int i = 0; i < ITEMS; ++i)
                {
                    ConditionWaiter aWaiter(aCondition);
                    ASSERT_GT(aCondition.m_nItems, 0);
                    --aCondition.m_nItems;
                    ++nConsumed;
                }
            });
    }
    for (auto& rThread : aThreads)
        rThread.join();
    EXPECT_EQ(nConsumed, THREADS * ITEMS);
    EXPECT_EQ(aCondition.m_nItems, 0);
}

TEST(Condition, AWaiterSleepsWhileTheStateHoldsWithoutASignal)
{
    osl::Mutex aMutex;
    ItemsWaiting aCondition(aMutex);
    {
        osl::MutexGuard aGuard(aMutex);
        aCondition.m_nItems = 1; // changed without a modifier: nothing signals
    }
    EXPECT_THROW({ ConditionWaiter aWaiter(aCondition, SHORT_LIMIT_MS); },
                 ConditionWaiter::timedout)
        << "the first wait comes before the state is asked";
    EXPECT_FALSE(heldElsewhere(aMutex)) << "a time-out leaves the mutex free";

    {
        ConditionModifier aModifier(aCondition); // no change; the state holds, so it signals
    }
    ConditionWaiter aWaiter(aCondition, SHORT_LIMIT_MS);
    EXPECT_EQ(aCondition.m_nItems, 1);
}

TEST(Condition, AWaiterResetsOnlyWhenItConsumedTheState)
{
    osl::Mutex aMutex;
    ItemsWaiting aCondition(aMutex);
    {
        ConditionModifier aModifier(aCondition);
        aCondition.m_nItems = 2;
    }
    for (int nLeft = 1; nLeft >= 0; --nLeft)
    {
        ConditionWaiter aWaiter(aCondition, SHORT_LIMIT_MS);
        --aCondition.m_nItems;
        EXPECT_EQ(aCondition.m_nItems, nLeft);
    }
    {
        osl::MutexGuard aGuard(aMutex);
        aCondition.m_nItems = 1; // without a signal: only a set condition would wake the waiter
    }
    EXPECT_THROW({ ConditionWaiter aWaiter(aCondition, SHORT_LIMIT_MS); },
                 ConditionWaiter::timedout)
        << "the waiter that took the last item reset the condition";
}

TEST(Condition, ATimedWaiterRaisesAfterStaleSignals)
{
    osl::Mutex aMutex;
    ItemsWaiting aCondition(aMutex);
    {
        ConditionModifier aModifier(aCondition);
        aCondition.m_nItems = 1; // signals
    }
    {
        ConditionModifier aModifier(aCondition);
        aCondition.m_nItems = 0; // does not signal, and a modifier never resets
    }
    // The waiter wakes at once, finds nothing, resets and waits a full new round.
    EXPECT_THROW({ ConditionWaiter aWaiter(aCondition, SHORT_LIMIT_MS); },
                 ConditionWaiter::timedout);
    EXPECT_FALSE(heldElsewhere(aMutex));
    {
        osl::MutexGuard aGuard(aMutex);
        aCondition.m_nItems = 1;
    }
    EXPECT_THROW({ ConditionWaiter aWaiter(aCondition, SHORT_LIMIT_MS); },
                 ConditionWaiter::timedout)
        << "the stale signal was reset";
}

TEST(Condition, TimedOutCopiesAndAssigns)
{
    ConditionWaiter::timedout aFirst;
    ConditionWaiter::timedout aSecond(aFirst);
    // Assignment hands back the assigned object, so chains and `(a = b).x` act on it.
    EXPECT_EQ(&aSecond, &(aSecond = aFirst));

    // A copy of the library's own exception, thrown again, keeps its type.
    osl::Mutex aMutex;
    ItemsWaiting aCondition(aMutex);
    bool bCaughtCopy = false;
    try
    {
        try
        {
            ConditionWaiter aWaiter(aCondition, SHORT_LIMIT_MS);
        }
        catch (const ConditionWaiter::timedout& rThrown)
        {
            ConditionWaiter::timedout aCopy(rThrown);
            EXPECT_EQ(typeid(ConditionWaiter::timedout), typeid(aCopy));
            throw aCopy;
        }
    }
    catch (const ConditionWaiter::timedout& rCaught)
    {
        bCaughtCopy = typeid(rCaught) == typeid(ConditionWaiter::timedout);
    }
    EXPECT_TRUE(bCaughtCopy);
}
