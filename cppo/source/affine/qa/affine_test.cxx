// The affine purpose environment as compcore loads it by name: calls into it land on its one
// inner thread, calls out of it on the thread waiting for them, and its threads are stopped
// and joined when it goes, also when it goes on its own inner thread.

#include <com/tav/quor/affinetest/XThreadProbe.hxx>
#include <cppo/implbase.hxx>
#include <orv/Reference.hxx>
#include <orv/TypeDescription.hxx>
#include <orv/environment.h>
#include <orv/mapping.h>
#include <osl/thread.hxx>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace test = com::tav::quor::affinetest;
using orv::Reference;
using rtl::OUString;

namespace
{
oslThreadIdentifier currentThread()
{
    return osl::Thread::getCurrentIdentifier();
}

orv_Environment* environment(const char* pName, void* pContext = nullptr)
{
    orv_Environment* pEnv = nullptr;
    OUString aName = OUString::createFromAscii(pName);
    orv_getEnvironment(&pEnv, aName.pData, pContext);
    return pEnv;
}

OUString validity(orv_Environment* pEnv, bool* pValid = nullptr)
{
    rtl_uString* pReason = nullptr;
    int nValid = orv_Environment_isValid(pEnv, &pReason);
    if (pValid)
        *pValid = nValid != 0;
    OUString aReason = pReason ? OUString(pReason) : OUString();
    if (pReason)
        rtl_uString_release(pReason);
    return aReason;
}

// The number of threads of this process, as the kernel lists them.
int threadCount()
{
    int n = 0;
    for ([[maybe_unused]] const auto& rEntry :
         std::filesystem::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}

// A joined thread may still be listed for a moment: the kernel wakes the joiner before it
// removes the task. Waits for the count to come down to n, for 10 s at most.
int threadCountSettledAt(int n)
{
    const auto aEnd = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int nNow = threadCount();
    while (nNow > n && std::chrono::steady_clock::now() < aEnd)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        nNow = threadCount();
    }
    return nNow;
}

// Each case waits at its end until the threads it started have left the kernel's list: one
// still listed would count for one of the next case's.
class SettleThreads : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo&) override { m_nAtStart = threadCount(); }
    void OnTestEnd(const ::testing::TestInfo&) override { threadCountSettledAt(m_nAtStart); }
    int m_nAtStart = 0;
};
const bool s_bSettleThreads =
    (::testing::UnitTest::GetInstance()->listeners().Append(new SettleThreads), true);

class ThreadProbe : public cppo::WeakImplHelper<test::XThreadProbe>
{
public:
    explicit ThreadProbe(orv_Environment* pEnv) : m_pEnv(pEnv) {}
    sal_uInt32 SAL_CALL threadOf() override { return currentThread(); }
    bool SAL_CALL validHere(OUString& rReason) override
    {
        bool bValid = false;
        rReason = validity(m_pEnv, &bValid);
        return bValid;
    }
    sal_uInt32 SAL_CALL callOut(const Reference<test::XThreadProbe>& xOther) override
    {
        return xOther->threadOf();
    }

private:
    orv_Environment* m_pEnv;
};

// Calls back into the object it was given from inside its own call.
class Reentering : public cppo::WeakImplHelper<test::XThreadProbe>
{
public:
    sal_uInt32 SAL_CALL threadOf() override
    {
        m_nOwnThread = currentThread();
        return m_xInside->threadOf();
    }
    bool SAL_CALL validHere(OUString&) override { return false; }
    sal_uInt32 SAL_CALL callOut(const Reference<test::XThreadProbe>&) override { return 0; }

    Reference<test::XThreadProbe> m_xInside;
    oslThreadIdentifier m_nOwnThread = 0;
};

// An object placed inside "msci:affine": created there and mapped out to "msci".
class AffineEnvironment : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pAffine = environment("msci:affine");
        ASSERT_NE(nullptr, m_pAffine) << "libaffineenv.so was not loaded";
        m_pMsci = environment("msci");
        orv_getMapping(&m_pOut, m_pAffine, m_pMsci, nullptr);
        ASSERT_NE(nullptr, m_pOut);
        Reference<test::XThreadProbe> xInside = new ThreadProbe(m_pAffine);
        orv::TypeDescription aType(orv::typeOf<test::XThreadProbe>());
        void* pMapped = nullptr;
        m_pOut->mapInterface(m_pOut, &pMapped, xInside.get(),
                             aType.as<typelib_InterfaceTypeDescription>());
        m_xProbe.set(static_cast<test::XThreadProbe*>(static_cast<orv::XInterface*>(pMapped)),
                     SAL_NO_ACQUIRE);
        ASSERT_TRUE(m_xProbe.is());
    }
    void TearDown() override
    {
        m_xProbe.clear();
        if (m_pOut)
            m_pOut->release(m_pOut);
        if (m_pMsci)
            m_pMsci->release(m_pMsci);
        if (m_pAffine)
            m_pAffine->release(m_pAffine);
    }

    orv_Environment* m_pAffine = nullptr;
    orv_Environment* m_pMsci = nullptr;
    orv_Mapping* m_pOut = nullptr;
    Reference<test::XThreadProbe> m_xProbe;
};

TEST_F(AffineEnvironment, CallsFromAnyThreadLandOnItsOneInnerThread)
{
    oslThreadIdentifier nInner = m_xProbe->threadOf();
    EXPECT_NE(currentThread(), nInner);
    oslThreadIdentifier nFromOther = 0;
    std::thread([&] { nFromOther = m_xProbe->threadOf(); }).join();
    EXPECT_EQ(nInner, nFromOther);

    OUString aReason;
    EXPECT_TRUE(m_xProbe->validHere(aReason));
    EXPECT_EQ(OUString(u"OK"), aReason);
    EXPECT_EQ(OUString(u"wrong thread"), validity(m_pAffine));
}

TEST_F(AffineEnvironment, ACallOutRunsOnTheCallingThreadAndMayCallBackIn)
{
    oslThreadIdentifier nInner = m_xProbe->threadOf();
    auto* pOutside = new Reentering;
    Reference<test::XThreadProbe> xOutside(pOutside);
    pOutside->m_xInside = m_xProbe;
    EXPECT_EQ(nInner, m_xProbe->callOut(xOutside)) << "the nested call-in runs inside";
    EXPECT_EQ(currentThread(), pOutside->m_nOwnThread)
        << "the call-out runs on the thread that made the call-in";
    pOutside->m_xInside.clear();
}

TEST_F(AffineEnvironment, CallsFromTwoThreadsRunOneAfterTheOther)
{
    // Each call records its start and end; a call that blocks holds the next one back.
    std::mutex aLogMutex;
    std::vector<std::pair<int, char>> aLog;
    std::promise<void> aFirstStarted, aRelease;
    std::shared_future<void> aReleased = aRelease.get_future().share();

    auto aRecord = [&](int nCall, char cWhat)
    {
        std::lock_guard aGuard(aLogMutex);
        aLog.emplace_back(nCall, cWhat);
    };
    // The first call calls out to an object that blocks until released.
    class Blocking : public cppo::WeakImplHelper<test::XThreadProbe>
    {
    public:
        std::function<void()> m_aBlock;
        sal_uInt32 SAL_CALL threadOf() override
        {
            m_aBlock();
            return currentThread();
        }
        bool SAL_CALL validHere(OUString&) override { return true; }
        sal_uInt32 SAL_CALL callOut(const Reference<test::XThreadProbe>&) override { return 0; }
    };
    auto* pFirst = new Blocking;
    Reference<test::XThreadProbe> xFirst(pFirst);
    pFirst->m_aBlock = [&]
    {
        aRecord(1, 's');
        aFirstStarted.set_value();
        aReleased.wait();
        aRecord(1, 'e');
    };
    std::thread aFirstCaller([&] { m_xProbe->callOut(xFirst); });
    aFirstStarted.get_future().wait();
    // The first caller waits in its call-out and holds the environment's door: a second
    // caller queues behind it.
    std::promise<void> aSecondCalling;
    std::thread aSecondCaller(
        [&]
        {
            aSecondCalling.set_value();
            m_xProbe->threadOf();
            aRecord(2, 'e');
        });
    aSecondCalling.get_future().wait();
    aRelease.set_value();
    aFirstCaller.join();
    aSecondCaller.join();
    ASSERT_EQ(3u, aLog.size());
    EXPECT_EQ(std::make_pair(1, 's'), aLog[0]);
    EXPECT_EQ(std::make_pair(1, 'e'), aLog[1]);
    EXPECT_EQ(std::make_pair(2, 'e'), aLog[2]) << "the second call completed after the first";
}

TEST(AffineEnvironmentLifetime, GoesWithTheLastReferenceToItsObjects)
{
    int nBefore = threadCount();
    orv_Environment* pAffine = environment("msci:affine");
    orv_Environment* pMsci = environment("msci");
    orv_Mapping* pOut = nullptr;
    orv_getMapping(&pOut, pAffine, pMsci, nullptr);
    ASSERT_NE(nullptr, pOut);
    Reference<test::XThreadProbe> xInside = new ThreadProbe(pAffine);
    orv::TypeDescription aType(orv::typeOf<test::XThreadProbe>());
    void* pMapped = nullptr;
    pOut->mapInterface(pOut, &pMapped, xInside.get(), aType.as<typelib_InterfaceTypeDescription>());
    ASSERT_NE(nullptr, pMapped);
    EXPECT_NE(currentThread(), static_cast<test::XThreadProbe*>(pMapped)->threadOf());
    static_cast<orv::XInterface*>(pMapped)->release();
    pOut->release(pOut);
    pAffine->release(pAffine);
    pMsci->release(pMsci);
    EXPECT_EQ(nBefore, threadCountSettledAt(nBefore)) << "nothing holds the environment any more";
}

// The callees of the environments made by the tests below, each run with orv_Environment_invoke.
void SAL_CALL recordThread(va_list* pParam)
{
    *va_arg(*pParam, oslThreadIdentifier*) = currentThread();
}

void SAL_CALL releaseEnvironment(va_list* pParam)
{
    orv_Environment* pEnv = va_arg(*pParam, orv_Environment*);
    *va_arg(*pParam, oslThreadIdentifier*) = currentThread();
    pEnv->release(pEnv);
}

TEST(AffineEnvironmentThreads, ADirectlyEnteredThreadCallsOutOnHelperThreads)
{
    int nContext = 0;
    orv_Environment* pAffine = environment("orv:affine", &nContext);
    ASSERT_NE(nullptr, pAffine);
    orv_Environment* pPlain = environment("orv");
    EXPECT_EQ(OUString(u"not entered"), validity(pAffine)) << "nothing entered it yet";
    orv_Environment_enter(pAffine);
    bool bValid = false;
    EXPECT_EQ(OUString(u"OK"), validity(pAffine, &bValid));
    EXPECT_TRUE(bValid);
    oslThreadIdentifier nFirst = 0, nSecond = 0;
    orv_Environment_invoke(pPlain, recordThread, &nFirst);
    orv_Environment_invoke(pPlain, recordThread, &nSecond);
    orv_Environment_enter(nullptr);
    EXPECT_NE(0u, nFirst);
    EXPECT_NE(currentThread(), nFirst);
    EXPECT_NE(nFirst, nSecond) << "each call-out gets a new helper";
    EXPECT_EQ(OUString(u"not entered"), validity(pAffine));
    pAffine->release(pAffine);
    pPlain->release(pPlain);
}

TEST(AffineEnvironmentThreads, GoingFromAnOutsideThreadStopsAndJoinsTheInnerThread)
{
    int nContext = 0;
    int nBefore = threadCount();
    orv_Environment* pAffine = environment("orv:affine", &nContext);
    ASSERT_NE(nullptr, pAffine);
    oslThreadIdentifier nInner = 0;
    orv_Environment_invoke(pAffine, recordThread, &nInner);
    EXPECT_NE(currentThread(), nInner);
    EXPECT_EQ(nBefore + 1, threadCount());
    pAffine->release(pAffine);
    EXPECT_EQ(nBefore, threadCountSettledAt(nBefore));
}

TEST(AffineEnvironmentThreads, GoingOnItsOwnInnerThreadLeavesTheJoinToTheWaitingCaller)
{
    int nContext = 0;
    int nBefore = threadCount();
    orv_Environment* pAffine = environment("orv:affine", &nContext);
    ASSERT_NE(nullptr, pAffine);
    oslThreadIdentifier nInner = 0;
    orv_Environment_invoke(pAffine, recordThread, &nInner); // the inner thread starts
    ASSERT_EQ(nBefore + 1, threadCount());
    // The last reference goes inside: the environment and its bridge are destroyed on the
    // inner thread, which must not join itself.
    oslThreadIdentifier nReleasedOn = 0;
    orv_Environment_invoke(pAffine, releaseEnvironment, pAffine, &nReleasedOn);
    EXPECT_EQ(nInner, nReleasedOn);
    EXPECT_EQ(nBefore, threadCountSettledAt(nBefore))
        << "the caller joined the inner thread once it was done";
}
} // namespace

namespace
{
// Threads that look the same environment up and let it go, over and over: a lookup meets the
// final release of another thread, and must get either the environment with its rule or a
// new one, never one whose wrapper is gone or going.
TEST(AffineEnvironmentLifetime, LookupsRacingTheFinalReleaseGetAnEnvironmentWithItsRule)
{
    constexpr int THREAD_COUNT = 8;
    constexpr int ROUNDS = 1000;
    int nContext = 0;
    std::atomic<int> nMissing{0}, nWithoutRule{0};
    std::vector<std::thread> aThreads;
    for (int i = 0; i < THREAD_COUNT; ++i)
        aThreads.emplace_back(
            [&]
            {
                for (int n = 0; n < ROUNDS; ++n)
                {
                    orv_Environment* pAffine = environment("orv:affine", &nContext);
                    if (!pAffine)
                    {
                        ++nMissing;
                        continue;
                    }
                    oslThreadIdentifier nInner = 0;
                    orv_Environment_invoke(pAffine, recordThread, &nInner);
                    if (nInner == currentThread() || pAffine->pReserved == nullptr)
                        ++nWithoutRule;
                    pAffine->release(pAffine);
                }
            });
    for (auto& rThread : aThreads)
        rThread.join();
    EXPECT_EQ(0, nMissing);
    EXPECT_EQ(0, nWithoutRule);
}
} // namespace
