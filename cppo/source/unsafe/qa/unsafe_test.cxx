// The unsafe purpose environment as compcore loads it by name: one thread inside at a time,
// through nested entries and call-outs, on the caller's own thread.

#include <com/tav/quor/unsafetest/XGuarded.hxx>
#include <cppo/implbase.hxx>
#include <orv/Reference.hxx>
#include <orv/TypeDescription.hxx>
#include <orv/environment.h>
#include <orv/mapping.h>
#include <osl/thread.hxx>

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace test = com::tav::quor::unsafetest;
using orv::Reference;
using rtl::OUString;

namespace
{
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

class Guarded : public cppo::WeakImplHelper<test::XGuarded>
{
public:
    explicit Guarded(orv_Environment* pEnv) : m_pEnv(pEnv) {}
    bool SAL_CALL validHere(OUString& rReason) override
    {
        bool bValid = false;
        rReason = validity(m_pEnv, &bValid);
        return bValid;
    }
    sal_uInt32 SAL_CALL threadOf() override { return osl::Thread::getCurrentIdentifier(); }

private:
    orv_Environment* m_pEnv;
};

TEST(UnsafeEnvironment, ObjectsInsideAreCalledUnderItsRuleOnTheCallersThread)
{
    orv_Environment* pUnsafe = environment("msci:unsafe");
    ASSERT_NE(nullptr, pUnsafe) << "libunsafeenv.so was not loaded";
    orv_Environment* pMsci = environment("msci");
    orv_Mapping* pOut = nullptr;
    orv_getMapping(&pOut, pUnsafe, pMsci, nullptr);
    ASSERT_NE(nullptr, pOut);
    Reference<test::XGuarded> xInside = new Guarded(pUnsafe);
    orv::TypeDescription aType(orv::typeOf<test::XGuarded>());
    void* pMapped = nullptr;
    pOut->mapInterface(pOut, &pMapped, xInside.get(), aType.as<typelib_InterfaceTypeDescription>());
    Reference<test::XGuarded> xGuarded(
        static_cast<test::XGuarded*>(static_cast<orv::XInterface*>(pMapped)), SAL_NO_ACQUIRE);
    ASSERT_TRUE(xGuarded.is());
    EXPECT_NE(xInside.get(), xGuarded.get()) << "a proxy of the object inside";

    OUString aReason;
    EXPECT_TRUE(xGuarded->validHere(aReason));
    EXPECT_EQ(OUString(u"OK"), aReason);
    EXPECT_EQ(osl::Thread::getCurrentIdentifier(), xGuarded->threadOf());
    EXPECT_EQ(OUString(u"not entered"), validity(pUnsafe));

    xGuarded.clear();
    pOut->release(pOut);
    pMsci->release(pMsci);
    pUnsafe->release(pUnsafe);
}

// An unshared unsafe environment and the plain one, for calls made with orv_Environment_invoke.
class UnsafeEnvironmentCalls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pUnsafe = environment("orv:unsafe", &m_nContext);
        ASSERT_NE(nullptr, m_pUnsafe);
        m_pPlain = environment("orv");
    }
    void TearDown() override
    {
        if (m_pUnsafe)
            m_pUnsafe->release(m_pUnsafe);
        if (m_pPlain)
            m_pPlain->release(m_pPlain);
    }
    void record(const std::string& rWhat)
    {
        std::lock_guard aGuard(m_aLogMutex);
        m_aLog.push_back(rWhat);
    }

    int m_nContext = 0;
    orv_Environment* m_pUnsafe = nullptr;
    orv_Environment* m_pPlain = nullptr;
    std::mutex m_aLogMutex;
    std::vector<std::string> m_aLog;
};

// Runs the std::function passed as the only argument.
void SAL_CALL runFunction(va_list* pParam)
{
    (*va_arg(*pParam, std::function<void()>*))();
}

void invoke(orv_Environment* pEnv, std::function<void()> aBody)
{
    orv_Environment_invoke(pEnv, runFunction, &aBody);
}

TEST_F(UnsafeEnvironmentCalls, ASecondCallerWaitsUntilTheFirstHasLeft)
{
    std::promise<void> aInside, aRelease;
    std::shared_future<void> aReleased = aRelease.get_future().share();
    std::thread aFirst(
        [&]
        {
            invoke(m_pUnsafe,
                   [&]
                   {
                       record("first in");
                       aInside.set_value();
                       aReleased.wait();
                       record("first out");
                   });
        });
    aInside.get_future().wait();
    EXPECT_EQ(OUString(u"wrong thread"), validity(m_pUnsafe)) << "another thread is inside";
    std::promise<void> aSecondCalling;
    std::thread aSecond(
        [&]
        {
            aSecondCalling.set_value();
            invoke(m_pUnsafe, [&] { record("second"); });
        });
    aSecondCalling.get_future().wait();
    aRelease.set_value();
    aFirst.join();
    aSecond.join();
    const std::vector<std::string> aExpected = {"first in", "first out", "second"};
    EXPECT_EQ(aExpected, m_aLog);
    EXPECT_EQ(OUString(u"not entered"), validity(m_pUnsafe));
}

TEST_F(UnsafeEnvironmentCalls, ACallOutMayCallBackInOnTheSameThreadAndKeepsOthersOut)
{
    std::thread aOther;
    invoke(m_pUnsafe,
           [&]
           {
               invoke(m_pPlain,
                      [&]
                      {
                          record("out");
                          // Another thread trying to get in now must wait for the owner.
                          std::promise<void> aCalling;
                          aOther = std::thread(
                              [&, pCalling = &aCalling]
                              {
                                  pCalling->set_value();
                                  invoke(m_pUnsafe, [&] { record("other"); });
                              });
                          aCalling.get_future().wait();
                          invoke(m_pUnsafe,
                                 [&]
                                 {
                                     bool bValid = false;
                                     EXPECT_EQ(OUString(u"OK"), validity(m_pUnsafe, &bValid));
                                     EXPECT_TRUE(bValid);
                                     record("nested");
                                 });
                      });
               bool bValid = false;
               EXPECT_EQ(OUString(u"OK"), validity(m_pUnsafe, &bValid))
                   << "still inside after the call-out";
               EXPECT_TRUE(bValid);
               record("back");
           });
    aOther.join();
    const std::vector<std::string> aExpected = {"out", "nested", "back", "other"};
    EXPECT_EQ(aExpected, m_aLog);
}

TEST_F(UnsafeEnvironmentCalls, AnswersNotEnteredWhenNobodyIsInside)
{
    EXPECT_EQ(OUString(u"not entered"), validity(m_pUnsafe));
    orv_Environment_enter(m_pUnsafe);
    EXPECT_EQ(OUString(u"OK"), validity(m_pUnsafe));
    orv_Environment_enter(nullptr);
    EXPECT_EQ(OUString(u"not entered"), validity(m_pUnsafe));
}
} // namespace
