// The process-wide weakly held instance: one while anybody holds it, a new one after. The slots
// are statics, as where they are used: a slot is never destroyed.

#include <gtest/gtest.h>

#include <cppo/weakinstance.hxx>

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

namespace
{

namespace orv = com::tav::quor::orv;

// Checks that a weakly holding slot shares one instance among its callers and runs the factory
// again only once that instance is gone. Counted raises and lowers a static count in its
// constructor and destructor, so a test can see destruction as well as creation. The tests cover
// reuse and renewal, independence of two slots, and threads racing for the first instance.
class Counted : public cppo::OWeakObject
{
public:
    static std::atomic<int> s_nLive;
    Counted() { ++s_nLive; }
    ~Counted() override { --s_nLive; }
};
std::atomic<int> Counted::s_nLive{0};

TEST(WeakInstance, HandsOutTheLiveInstanceAndMakesANewOneOnlyWhenNobodyHoldsIt)
{
    static cppo::WeakInstance aSlot;
    // A baseline instead of zero, so the checks don't depend on Counted objects that are alive
    // elsewhere in the process.
    const int nLiveBefore = Counted::s_nLive;
    int nMade = 0;
    auto make = [&]
    {
        ++nMade;
        return new Counted;
    };
    orv::Reference<orv::XInterface> xFirst = aSlot.get(make);
    ASSERT_TRUE(xFirst.is());
    EXPECT_EQ(xFirst, aSlot.get(make));
    EXPECT_EQ(1, nMade);

    // The slot holds it weakly: the last holder's release destroys it.
    xFirst.clear();
    EXPECT_EQ(nLiveBefore, Counted::s_nLive);

    orv::Reference<orv::XInterface> xSecond = aSlot.get(make);
    ASSERT_TRUE(xSecond.is());
    EXPECT_EQ(2, nMade);
    EXPECT_EQ(nLiveBefore + 1, Counted::s_nLive);
}

TEST(WeakInstance, EachSlotHoldsItsOwnInstance)
{
    static cppo::WeakInstance aOne;
    static cppo::WeakInstance aOther;
    orv::Reference<orv::XInterface> x = aOne.get([] { return new Counted; });
    orv::Reference<orv::XInterface> y = aOther.get([] { return new Counted; });
    EXPECT_NE(x, y);
    // x still holds the first object, so this factory must not run; a second Counted would make
    // the comparison fail.
    EXPECT_EQ(x, aOne.get([] { return new Counted; }));
}

TEST(WeakInstance, ThreadsAskingAtOnceGetTheSameInstance)
{
    constexpr int nThreads = 8;
    static cppo::WeakInstance aSlot;
    std::atomic<int> nMade{0};
    std::vector<orv::Reference<orv::XInterface>> aGot(nThreads);
    std::latch aStart(nThreads);
    std::vector<std::thread> aThreads;
    for (int i = 0; i < nThreads; ++i)
        aThreads.emplace_back(
            [&, i]
            {
                aStart.arrive_and_wait();
                // Each thread writes only its own element of the presized vector, so no lock is
                // needed. The stored references also keep the instance alive: if a thread dropped
                // its result, a slower one could find the slot empty and rightly make a second.
                aGot[i] = aSlot.get(
                    [&]
                    {
                        ++nMade;
                        return new Counted;
                    });
            });
    for (std::thread& t : aThreads)
        t.join();
    EXPECT_EQ(1, nMade.load());
    for (const auto& x : aGot)
        EXPECT_EQ(aGot[0], x);
}

} // namespace
