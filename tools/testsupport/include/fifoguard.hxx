// Opening a FIFO that nobody writes to, guarded: code that waits for a writer is let go (by a
// writer that closes at once) and fails the test, instead of holding it for ever.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>

namespace quortest
{
/** What rOpen gives; it runs on a thread of its own, whose openings of the FIFO at rFifo are
    let go when it still waits after a minute (a bound against a hang, not a timing). */
template <class F> auto withoutWaitingOn(const std::string& rFifo, F&& rOpen)
{
    auto aDone = std::async(std::launch::async, std::forward<F>(rOpen));
    if (aDone.wait_for(std::chrono::minutes(1)) != std::future_status::ready)
    {
        ADD_FAILURE() << "the opening of " << rFifo << " waited for a writer";
        // each opening that waits is let go in turn
        do
            ::close(::open(rFifo.c_str(), O_WRONLY | O_NONBLOCK));
        while (aDone.wait_for(std::chrono::seconds(1)) != std::future_status::ready);
    }
    return aDone.get();
}
} // namespace quortest
