// The address book thread: a queue of calls turned by one thread until the process stops it.
#include <mozprofile/abthread.hxx>

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace mozprofile
{

namespace
{
struct ThreadState
{
    std::mutex aMutex;
    std::condition_variable aWake; // a call was queued, or the thread is to stop
    std::deque<std::function<void()>> aCalls;
    std::thread aThread;
    std::thread::id aId;
    bool bRunning = false;
    int nStarts = 0;
    unsigned nGeneration = 0; // which thread is the current one

    ~ThreadState() { stop(); }

    void loop(unsigned nMine)
    {
        std::unique_lock aGuard(aMutex);
        for (;;)
        {
            aWake.wait(aGuard, [this, nMine]
                       { return nGeneration != nMine || !aCalls.empty() || !bRunning; });
            // Calls posted before the stop still run, so that nobody waits for ever.
            if (nGeneration != nMine || aCalls.empty())
                return;
            std::function<void()> aCall = std::move(aCalls.front());
            aCalls.pop_front();
            aGuard.unlock();
            aCall();
            aGuard.lock();
        }
    }

    void stop()
    {
        std::thread aJoin;
        {
            std::lock_guard aGuard(aMutex);
            nStarts = 0;
            bRunning = false;
            aJoin = std::move(aThread);
        }
        aWake.notify_all();
        if (!aJoin.joinable())
            return;
        if (aJoin.get_id() == std::this_thread::get_id())
            aJoin.detach(); // stopped by one of its own calls: it ends after that call
        else
            aJoin.join();
    }
};

ThreadState& state()
{
    static ThreadState s_aState;
    return s_aState;
}

// What a caller waits for: the call's result or exception.
struct PendingCall
{
    std::mutex aMutex;
    std::condition_variable aDone;
    bool bDone = false;
    std::int32_t nResult = 0;
    std::exception_ptr pError;
};
} // namespace

bool AddressBookThread::init(bool& rReady)
{
    ThreadState& rState = state();
    std::lock_guard aGuard(rState.aMutex);
    ++rState.nStarts;
    if (!rState.bRunning)
    {
        // A thread stopped by one of its own calls may still be ending: it no longer takes calls.
        if (rState.aThread.joinable())
            rState.aThread.detach();
        try
        {
            rState.bRunning = true;
            const unsigned nGeneration = ++rState.nGeneration;
            rState.aThread = std::thread([&rState, nGeneration] { rState.loop(nGeneration); });
            rState.aId = rState.aThread.get_id();
        }
        catch (const std::system_error&)
        {
            // No thread to be had: init answers false, nothing ready, and takes no calls.
            rState.bRunning = false;
            rState.nStarts = 0;
            rReady = false;
            return false;
        }
    }
    // The address books need no service beyond the thread itself.
    rReady = true;
    return true;
}

void AddressBookThread::term(bool bForce)
{
    ThreadState& rState = state();
    {
        std::lock_guard aGuard(rState.aMutex);
        if (!bForce && rState.nStarts > 1)
        {
            --rState.nStarts;
            return;
        }
    }
    rState.stop();
}

bool AddressBookThread::isRunning()
{
    ThreadState& rState = state();
    std::lock_guard aGuard(rState.aMutex);
    return rState.bRunning;
}

bool AddressBookThread::isCurrent()
{
    ThreadState& rState = state();
    std::lock_guard aGuard(rState.aMutex);
    return rState.aId == std::this_thread::get_id();
}

bool AddressBookThread::post(std::function<void()> aCall)
{
    ThreadState& rState = state();
    {
        std::lock_guard aGuard(rState.aMutex);
        if (!rState.bRunning)
            return false;
        rState.aCalls.push_back(std::move(aCall));
    }
    rState.aWake.notify_one();
    return true;
}

std::int32_t AddressBookThread::run(const std::function<std::int32_t()>& rCall)
{
    if (isCurrent())
        return rCall();
    PendingCall aPending;
    const bool bPosted = post(
        [&rCall, &aPending]
        {
            std::int32_t nResult = 0;
            std::exception_ptr pError;
            try
            {
                nResult = rCall();
            }
            catch (...)
            {
                pError = std::current_exception(); // handed to the caller, who rethrows it
            }
            std::lock_guard aGuard(aPending.aMutex);
            aPending.nResult = nResult;
            aPending.pError = pError;
            aPending.bDone = true;
            aPending.aDone.notify_all();
        });
    if (!bPosted)
        return std::int32_t(ThreadResult::NotRunning);
    std::unique_lock aGuard(aPending.aMutex);
    aPending.aDone.wait(aGuard, [&aPending] { return aPending.bDone; });
    if (aPending.pError)
        std::rethrow_exception(aPending.pError);
    return aPending.nResult;
}

} // namespace mozprofile
