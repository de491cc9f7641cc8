// The descriptor core shared by sockets and pipes: a stream descriptor that one thread may close
// while others wait on it, read from it or write to it.
#pragma once

#include <osl/piece.h>
#include <osl/time.h>
#include <sal/types.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>

namespace syslayer
{

struct StreamFd
{
    int fd = -1;
    // An eventfd that closeStreamFd writes, so every poll on the descriptor ends at once.
    int wake = -1;
    std::atomic<bool> closed{false};
    // Bytes received beyond what the last read asked for: a message's length and body arrive
    // together, and reading them apart would cost a system call each. One reader at a time.
    std::unique_ptr<char[]> pAhead;
    std::size_t nAheadBegin = 0;
    std::size_t nAheadEnd = 0;
};

// Takes over fd; false (errno set, fd closed) when the wake descriptor cannot be made.
bool initStreamFd(StreamFd& rStream, int fd);
// Wakes every waiter and shuts the descriptor down both ways; only the first call acts.
void closeStreamFd(StreamFd& rStream);
// Closes both descriptors; nobody may use the stream any more.
void releaseStreamFd(StreamFd& rStream);

// A point in time a wait must not pass; none for a null time-out.
class Deadline
{
public:
    explicit Deadline(const TimeValue* pTimeout);
    // For poll: -1 without limit, else the milliseconds left, rounded up, at least 0.
    int remainingMs() const;

private:
    bool m_bLimited;
    std::chrono::steady_clock::time_point m_aEnd;
};

enum class WaitResult
{
    Ready,
    TimedOut,
    Closed,
    Error // errno set
};

// Waits until fd has one of nEvents (POLLIN, POLLOUT), the stream is closed or the deadline
// passes.
WaitResult waitForStream(StreamFd& rStream, short nEvents, const Deadline& rDeadline);

// Read until nBytes, the end of the stream or an error (taking what an earlier read received
// ahead first); rError is 0 for success and for the end
// of the stream, ECANCELED when the stream was closed, else errno. Both return the bytes done.
sal_Int32 readFully(StreamFd& rStream, void* pBuffer, sal_Int32 nBytes, int& rError);
sal_Int32 writeFully(StreamFd& rStream, const void* pBuffer, sal_Int32 nBytes, int& rError);
// writeFully of the pieces in order, gathered into as few sends as the system takes.
sal_Int64 writeGathered(StreamFd& rStream, const oslPiece* pPieces, sal_Int32 nPieces, int& rError);

// Non-blocking mode on or off; false with errno on failure.
bool setNonBlocking(int fd, bool bOn);

} // namespace syslayer
