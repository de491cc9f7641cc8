// The stream descriptor shared by sockets and pipes: waits, full reads and writes, and a close from
// another thread.
#include "streamfd.hxx"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

namespace syslayer
{
namespace
{
// Also the limit below which readFully goes through the buffer, so a receive into it has room for
// all that is still wanted.
constexpr std::size_t READ_AHEAD_SIZE = 16384;
}

// Takes over fd: on failure it is closed, and errno tells why. The eventfd lets closeStreamFd wake
// a poll in another thread.
bool initStreamFd(StreamFd& rStream, int fd)
{
    int wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake < 0)
    {
        int err = errno;
        ::close(fd);
        errno = err;
        return false;
    }
    rStream.fd = fd;
    rStream.wake = wake;
    return true;
}

// Both descriptors stay open, so a thread still in a call cannot meet a reused number. closed is
// set first, so that a recv ended by the shutdown reports ECANCELED and not the end of the stream.
void closeStreamFd(StreamFd& rStream)
{
    if (rStream.closed.exchange(true))
        return;
    std::uint64_t one = 1;
    // The counter cannot overflow with one write, so this cannot fail on a valid eventfd.
    [[maybe_unused]] ssize_t n = ::write(rStream.wake, &one, sizeof one);
    ::shutdown(rStream.fd, SHUT_RDWR);
}

// For when no other thread uses the stream any more. The -1 makes a second call do nothing.
void releaseStreamFd(StreamFd& rStream)
{
    if (rStream.fd >= 0)
        ::close(rStream.fd);
    if (rStream.wake >= 0)
        ::close(rStream.wake);
    rStream.fd = rStream.wake = -1;
}

Deadline::Deadline(const TimeValue* pTimeout) : m_bLimited(pTimeout != nullptr)
{
    if (pTimeout)
        m_aEnd = std::chrono::steady_clock::now() + std::chrono::seconds(pTimeout->Seconds) +
                 std::chrono::nanoseconds(pTimeout->Nanosec);
}

// In the form poll takes: -1 for no limit, 0 once time is up. Rounding up turns 0.4 ms into 1; cut
// to 0 it would end the wait early.
int Deadline::remainingMs() const
{
    if (!m_bLimited)
        return -1;
    auto left = m_aEnd - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero())
        return 0;
    auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    return ms > INT32_MAX ? INT32_MAX : int(ms);
}

// Nothing here reads the eventfd empty, so after a close later waits end at once too. Closed is
// tested before readiness, because the shutdown also makes the stream look ready.
WaitResult waitForStream(StreamFd& rStream, short nEvents, const Deadline& rDeadline)
{
    for (;;)
    {
        if (rStream.closed.load())
            return WaitResult::Closed;
        pollfd fds[2] = {{rStream.fd, nEvents, 0}, {rStream.wake, POLLIN, 0}};
        int n = ::poll(fds, 2, rDeadline.remainingMs());
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            return WaitResult::Error;
        }
        if (rStream.closed.load() || (fds[1].revents & POLLIN))
            return WaitResult::Closed;
        if (n == 0)
            return WaitResult::TimedOut;
        // Errors and hang-ups count as ready: the call that follows reports them.
        if (fds[0].revents)
            return WaitResult::Ready;
    }
}

// Bytes left over from an earlier read go first. The end of the stream gives a short count with
// rError 0. The read-ahead fields have no lock, so only one thread may read at a time.
sal_Int32 readFully(StreamFd& rStream, void* pBuffer, sal_Int32 nBytes, int& rError)
{
    rError = 0;
    if (nBytes < 0 || (nBytes > 0 && !pBuffer))
    {
        rError = EINVAL;
        return 0;
    }
    auto* p = static_cast<char*>(pBuffer);
    std::size_t nWanted = std::size_t(nBytes);
    std::size_t nDone = std::min(nWanted, rStream.nAheadEnd - rStream.nAheadBegin);
    if (nDone > 0)
    {
        std::memcpy(p, rStream.pAhead.get() + rStream.nAheadBegin, nDone);
        rStream.nAheadBegin += nDone;
    }
    while (nDone < nWanted)
    {
        if (rStream.closed.load())
        {
            rError = ECANCELED;
            break;
        }
        // Large reads go straight to their place; small ones take what has arrived.
        std::size_t nLeft = nWanted - nDone;
        // Of 20000 bytes wanted, the first recv goes straight to p; if it brings 5000, the 15000
        // left go through the buffer. That holds nothing unread by now and can be filled from its
        // start.
        bool bAhead = nLeft < READ_AHEAD_SIZE;
        if (bAhead && !rStream.pAhead)
            rStream.pAhead = std::make_unique<char[]>(READ_AHEAD_SIZE);
        ssize_t n = bAhead ? ::recv(rStream.fd, rStream.pAhead.get(), READ_AHEAD_SIZE, 0)
                           : ::recv(rStream.fd, p + nDone, nLeft, 0);
        if (n > 0)
        {
            std::size_t nGot = std::size_t(n);
            if (bAhead)
            {
                // With 100 bytes wanted and 1000 received, 100 are copied and 900 wait for the
                // next call.
                std::size_t nTake = std::min(nGot, nLeft);
                std::memcpy(p + nDone, rStream.pAhead.get(), nTake);
                rStream.nAheadBegin = nTake;
                rStream.nAheadEnd = nGot;
                nGot = nTake;
            }
            nDone += nGot;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // A close from another thread ends a blocked receive like the end of the stream.
        if (rStream.closed.load())
            rError = ECANCELED;
        else if (n < 0)
            rError = errno;
        break;
    }
    return sal_Int32(nDone);
}

// send may take only a part, so the loop goes on from nDone. MSG_NOSIGNAL gives EPIPE on a broken
// connection instead of SIGPIPE, which by default ends the process.
sal_Int32 writeFully(StreamFd& rStream, const void* pBuffer, sal_Int32 nBytes, int& rError)
{
    rError = 0;
    if (nBytes < 0 || (nBytes > 0 && !pBuffer))
    {
        rError = EINVAL;
        return 0;
    }
    const auto* p = static_cast<const char*>(pBuffer);
    sal_Int32 nDone = 0;
    while (nDone < nBytes)
    {
        if (rStream.closed.load())
        {
            rError = ECANCELED;
            break;
        }
        ssize_t n = ::send(rStream.fd, p + nDone, std::size_t(nBytes - nDone), MSG_NOSIGNAL);
        if (n >= 0)
        {
            nDone += sal_Int32(n);
            continue;
        }
        if (errno == EINTR)
            continue;
        rError = rStream.closed.load() ? ECANCELED : errno;
        break;
    }
    return nDone;
}

// A bad piece is found only when its batch is built, so EINVAL can come with a count above 0 for
// batches already sent.
sal_Int64 writeGathered(StreamFd& rStream, const oslPiece* pPieces, sal_Int32 nPieces, int& rError)
{
    rError = 0;
    if (nPieces < 0 || (nPieces > 0 && !pPieces))
    {
        rError = EINVAL;
        return 0;
    }
    constexpr int BATCH = 64; // well within IOV_MAX
    iovec aVec[BATCH];
    sal_Int64 nDone = 0;
    sal_Int32 nNext = 0;       // the first piece not yet wholly sent
    std::size_t nSentOfIt = 0; // of which this much went already
    while (nNext < nPieces)
    {
        if (rStream.closed.load())
        {
            rError = ECANCELED;
            break;
        }
        int nVec = 0;
        for (sal_Int32 i = nNext; i < nPieces && nVec < BATCH; ++i)
        {
            if (pPieces[i].nSize < 0 || (pPieces[i].nSize > 0 && !pPieces[i].pData))
            {
                rError = EINVAL;
                return nDone;
            }
            const std::size_t nSkip = i == nNext ? nSentOfIt : 0;
            aVec[nVec].iov_base =
                const_cast<char*>(static_cast<const char*>(pPieces[i].pData)) + nSkip;
            aVec[nVec].iov_len = std::size_t(pPieces[i].nSize) - nSkip;
            ++nVec;
        }
        msghdr aMessage{};
        aMessage.msg_iov = aVec;
        aMessage.msg_iovlen = std::size_t(nVec);
        ssize_t n = ::sendmsg(rStream.fd, &aMessage, MSG_NOSIGNAL);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            rError = rStream.closed.load() ? ECANCELED : errno;
            break;
        }
        nDone += n;
        // Past the pieces sent whole; a part of the next stays for the next send.
        std::size_t nLeft = std::size_t(n);
        // With pieces of 10, 20 and 30 bytes and 15 sent, the first is passed and nSentOfIt
        // becomes 5. The >= also steps over empty pieces, which would otherwise hold the loop up.
        while (nNext < nPieces && nLeft >= std::size_t(pPieces[nNext].nSize) - nSentOfIt)
        {
            nLeft -= std::size_t(pPieces[nNext].nSize) - nSentOfIt;
            nSentOfIt = 0;
            ++nNext;
        }
        nSentOfIt += nLeft;
    }
    return nDone;
}

// Keeps the other status flags, and leaves out the second fcntl when the flag already stands as
// wanted.
bool setNonBlocking(int fd, bool bOn)
{
    int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0)
        return false;
    int wanted = bOn ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK);
    return wanted == flags || ::fcntl(fd, F_SETFL, wanted) == 0;
}

} // namespace syslayer
