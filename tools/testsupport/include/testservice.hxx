// The objects the protocol tests call across a connection.
#pragma once

#include <com/tav/quor/vrptest/Outer.hxx>
#include <com/tav/quor/vrptest/TestFailure.hxx>
#include <com/tav/quor/vrptest/XCallback.hxx>
#include <com/tav/quor/vrptest/XCounter.hxx>
#include <com/tav/quor/vrptest/XTestService.hxx>
#include <cppo/implbase.hxx>
#include <osl/thread.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace vrptest
{
namespace orv = com::tav::quor::orv;
namespace test = com::tav::quor::vrptest;

// Counts its living instances, so a test can see that the far side let go.
class Tracked
{
public:
    Tracked() { ++living(); }
    ~Tracked() { --living(); }
    // A function-local static gives the header one counter without a separate definition. Counter,
    // Token, TestService and Callback objects all add to it, so a test compares against a figure
    // taken earlier. It is atomic because objects may be released on different threads.
    static std::atomic<int>& living()
    {
        static std::atomic<int> s{0};
        return s;
    }
};

class Counter : public cppo::WeakImplHelper<test::XCounter>, public Tracked
{
public:
    void record(sal_Int32 n) override
    {
        std::lock_guard aGuard(m_aMutex);
        m_aValues.push_back(n);
    }
    orv::Sequence<sal_Int32> recorded() override
    {
        std::lock_guard aGuard(m_aMutex);
        // Built under the lock, since a concurrent push_back could move the buffer that data()
        // points to.
        return orv::Sequence<sal_Int32>(m_aValues.data(), static_cast<sal_Int32>(m_aValues.size()));
    }

private:
    std::mutex m_aMutex;
    std::vector<sal_Int32> m_aValues;
};

// Something both sides can pass around.
class Token : public cppo::WeakImplHelper<test::XCounter>, public Tracked
{
public:
    void record(sal_Int32) override {}
    orv::Sequence<sal_Int32> recorded() override { return {}; }
};

class TestService : public cppo::WeakImplHelper<test::XTestService>, public Tracked
{
public:
    orv::Any echo(const orv::Any& aValue) override
    {
        count();
        return aValue;
    }
    test::Outer echoStruct(const test::Outer& aValue) override
    {
        count();
        return aValue;
    }
    orv::Sequence<sal_Int8> echoBytes(const orv::Sequence<sal_Int8>& aBytes) override
    {
        count();
        return aBytes;
    }
    // Exercises an in, two out and an in-out parameter at once: b and d are overwritten unread, c
    // is read and replaced. With a = 4 and c = {"x", "y"}, b becomes 5, c {"x", "x", "y", "y"},
    // d.Long 4, and the result is 40.
    sal_Int32 modes(sal_Int32 a, sal_Int32& b, orv::Sequence<rtl::OUString>& c,
                    test::Outer& d) override
    {
        count();
        b = a + 1;
        std::vector<rtl::OUString> aDoubled;
        for (const rtl::OUString& s : c)
        {
            aDoubled.push_back(s);
            aDoubled.push_back(s);
        }
        c = orv::Sequence<rtl::OUString>(aDoubled.data(), static_cast<sal_Int32>(aDoubled.size()));
        // Starts from a default struct so that no member of the caller's old value comes back.
        d = test::Outer();
        d.Long = a;
        d.Text = rtl::OUString(u"filled");
        return a * 10;
    }
    sal_Int64 add(sal_Int64 a, sal_Int64 b) override
    {
        count();
        return a + b;
    }
    void raise(sal_Int32 nCode, const rtl::OUString& sMessage) override
    {
        count();
        // The call was counted before the throw, so a raise shows in getCalls() too.
        throw test::TestFailure(sMessage, static_cast<cppo::OWeakObject*>(this), nCode);
    }
    sal_Int32 callBack(const orv::Reference<test::XCallback>& xCallback, sal_Int32 nDepth) override
    {
        count();
        // Runs without m_aMutex, because the callback may call back into this service before it
        // returns.
        return xCallback->call(nDepth);
    }
    // Turns the failure raised by the callback into text: Callback::fail("x") yields "x/42".
    // Exceptions other than TestFailure pass through to the caller.
    rtl::OUString catchFrom(const orv::Reference<test::XCallback>& xCallback,
                            const rtl::OUString& sMessage) override
    {
        count();
        try
        {
            xCallback->fail(sMessage);
        }
        catch (const test::TestFailure& e)
        {
            return e.Message + rtl::OUString(u"/") + rtl::OUString::number(e.Code);
        }
        return rtl::OUString(u"nothing raised");
    }
    orv::Reference<orv::XInterface>
    identity(const orv::Reference<orv::XInterface>& xObject) override
    {
        count();
        std::lock_guard aGuard(m_aMutex);
        // The reference held here keeps the object alive until the next identity() call or
        // dropKept().
        m_xLastIdentity = xObject;
        return xObject;
    }
    orv::Reference<test::XCounter> getCounter() override
    {
        count();
        std::lock_guard aGuard(m_aMutex);
        // Check and creation share one lock, so concurrent first calls get the same Counter.
        // makeCounter() returns a new one per call and keeps none.
        if (!m_xCounter.is())
            m_xCounter = new Counter;
        return m_xCounter;
    }
    orv::Reference<test::XCounter> makeCounter() override
    {
        count();
        return new Counter;
    }
    void block(const orv::Reference<test::XCallback>& xEntered) override
    {
        // Tells the test that the call has arrived, before the wait starts and before the lock is
        // taken.
        xEntered->call(0);
        std::unique_lock aGuard(m_aMutex);
        // The predicate is constantly false, so no wake-up ends this wait and the call does not
        // return. Waiting releases m_aMutex, so methods such as getName() still work meanwhile.
        m_aCond.wait(aGuard, [] { return false; });
    }
    void ping() override { count(); }
    rtl::OUString getName() override
    {
        std::lock_guard aGuard(m_aMutex);
        return m_aName;
    }
    void setName(const rtl::OUString& rName) override
    {
        std::lock_guard aGuard(m_aMutex);
        m_aName = rName;
    }
    sal_Int32 getCalls() override { return m_nCalls; }
    // Includes this service itself and counts the whole process it runs in.
    sal_Int32 getLiving() override { return Tracked::living(); }

    void dropKept() { m_xLastIdentity.clear(); }
    orv::Reference<orv::XInterface> lastIdentity()
    {
        std::lock_guard aGuard(m_aMutex);
        return m_xLastIdentity;
    }

private:
    // The name accessors, getCalls(), getLiving() and block() leave this out, so querying the
    // totals does not change them.
    void count() { ++m_nCalls; }

    std::atomic<sal_Int32> m_nCalls{0};
    std::mutex m_aMutex;
    std::condition_variable m_aCond;
    rtl::OUString m_aName;
    orv::Reference<test::XCounter> m_xCounter;
    orv::Reference<orv::XInterface> m_xLastIdentity;
};

// Calls the service back while depth > 0 and remembers the threads it ran on.
class Callback : public cppo::WeakImplHelper<test::XCallback>, public Tracked
{
public:
    explicit Callback(orv::Reference<test::XTestService> xService = nullptr)
        : m_xService(std::move(xService))
    {
    }
    sal_Int32 call(sal_Int32 nDepth) override
    {
        {
            // The lock ends with this inner block. The nested call below can re-enter this object,
            // and std::mutex must not be locked twice by one thread.
            std::lock_guard aGuard(m_aMutex);
            m_aThreads.push_back(osl_getThreadIdentifier(nullptr));
        }
        // Each level adds 1, so with a service the result equals the depth: call(2) goes through
        // call(1) to call(0), returns 2 and records three threads. Without a service it is 0 at
        // any depth.
        if (nDepth > 0 && m_xService.is())
            return m_xService->callBack(this, nDepth - 1) + 1;
        return 0;
    }
    sal_Int64 threadNumber() override { return osl_getThreadIdentifier(nullptr); }
    void fail(const rtl::OUString& sMessage) override
    {
        throw test::TestFailure(sMessage, nullptr, 42);
    }
    std::vector<oslThreadIdentifier> threads()
    {
        std::lock_guard aGuard(m_aMutex);
        return m_aThreads;
    }
    // Releases the service, which this object otherwise keeps alive; later calls are still
    // recorded but return 0.
    void dropService() { m_xService.clear(); }

private:
    orv::Reference<test::XTestService> m_xService;
    std::mutex m_aMutex;
    std::vector<oslThreadIdentifier> m_aThreads;
};
} // namespace vrptest
