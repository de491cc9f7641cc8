// The address book's own thread: every call into the address books that must run there is posted
// to it and waited for, one at a time for the whole process.
#pragma once

#include <cstdint>
#include <functional>

namespace mozprofile
{

/** Result codes of the calls run on the thread (Mozilla's numbers). */
enum class ThreadResult : std::int32_t
{
    Ok = 0,
    Failure = std::int32_t(0x80004005),
    InvalidArgument = std::int32_t(0x80070057),
    Unexpected = std::int32_t(0x8000FFFF),
    NotRunning = std::int32_t(0xC1F30001)
};

class AddressBookThread
{
public:
    /** Makes sure the thread runs; each call counts once more. False when no thread could be
        started. rReady tells whether the thread's services are there. */
    static bool init(bool& rReady);
    /** Forced: stops the thread after the calls already posted have run. Otherwise counts
        down, and stops when the count reaches zero. */
    static void term(bool bForce);
    static bool isRunning();
    /** True on the address book thread itself. */
    static bool isCurrent();
    /** Runs rCall on the thread and returns its result once it has run; called from the thread
        itself it runs at once. An exception of the call reaches the caller. NotRunning when
        the thread is not running. */
    static std::int32_t run(const std::function<std::int32_t()>& rCall);
    /** Queues rCall on the thread without waiting; false when the thread is not running. */
    static bool post(std::function<void()> aCall);
};

} // namespace mozprofile
