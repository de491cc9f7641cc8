// Runs an outside program: argument vector without a shell, its pipes drained while input is fed, a
// time limit and an output cap.
#include <osl/processexec.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{

struct Fd
{
    int fd = -1;
    ~Fd() { reset(); }
    void reset()
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
};

sal_Int64 nowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return sal_Int64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void setNonBlocking(int fd)
{
    int flags = fcntl(fd, F_GETFL);
    if (flags >= 0)
        fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

// Reads what is available; false at end of file or error. Keeps at most cap bytes (0: no cap).
bool drain(int fd, std::string& into, sal_Size cap, bool& overflow)
{
    char buf[65536];
    for (;;)
    {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0)
        {
            if (cap != 0 && into.size() + sal_Size(n) > cap)
            {
                into.append(buf, cap - into.size());
                overflow = true;
                return false;
            }
            into.append(buf, std::size_t(n));
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return true;
        if (n < 0 && errno == EINTR)
            continue;
        return false;
    }
}

char* copyOut(const std::string& s)
{
    char* p = static_cast<char*>(std::malloc(s.size() + 1));
    if (!p)
        return nullptr;
    std::memcpy(p, s.data(), s.size());
    p[s.size()] = 0;
    return p;
}

// The three standard streams between parent and child. The input end is a socket so that a
// child closing it early gives EPIPE without a signal.
struct ChildPipes
{
    Fd inChild, inParent, outParent, outChild, errParent, errChild;

    bool Open()
    {
        int inPair[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, inPair) != 0)
            return false;
        inChild.fd = inPair[0];
        inParent.fd = inPair[1];
        shutdown(inChild.fd, SHUT_WR);
        shutdown(inParent.fd, SHUT_RD);
        int outPipe[2], errPipe[2];
        if (pipe2(outPipe, O_CLOEXEC) != 0)
            return false;
        outParent.fd = outPipe[0];
        outChild.fd = outPipe[1];
        if (pipe2(errPipe, O_CLOEXEC) != 0)
            return false;
        errParent.fd = errPipe[0];
        errChild.fd = errPipe[1];
        return true;
    }
};

// Starts the child on the pipes' child ends, in a process group of its own with SIGPIPE at its
// default; posix_spawnp's error number (0 when started).
int spawnChild(const oslProcessExecRequest& rRequest, ChildPipes& rPipes, pid_t& rPid)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, rPipes.inChild.fd, 0);
    posix_spawn_file_actions_adddup2(&actions, rPipes.outChild.fd, 1);
    posix_spawn_file_actions_adddup2(&actions, rPipes.errChild.fd, 2);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    if (rRequest.pWorkingDir)
        posix_spawn_file_actions_addchdir_np(&actions, rRequest.pWorkingDir);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    // Own process group, so that a time-out also ends the helpers the child starts.
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK |
                                        POSIX_SPAWN_SETSIGDEF);

    int rc = posix_spawnp(&rPid, rRequest.ppArguments[0], &actions, &attr,
                          const_cast<char* const*>(rRequest.ppArguments),
                          rRequest.ppEnvironment ? const_cast<char* const*>(rRequest.ppEnvironment)
                                                 : environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    return rc;
}

// What the parent exchanged with its child.
struct Exchanged
{
    std::string out, err;
    bool overflow = false, timedOut = false, stdinComplete = false;
};

// Writes the request's input and reads both outputs until the child closes them, the deadline
// (0: none) passes or an output exceeds the request's limit.
void exchange(const oslProcessExecRequest& rRequest, ChildPipes& rPipes, sal_Int64 deadline,
              Exchanged& rDone)
{
    const char* in = static_cast<const char*>(rRequest.pStdinData);
    sal_Size inLeft = in ? rRequest.nStdinSize : 0;
    if (inLeft == 0)
    {
        rPipes.inParent.reset();
        rDone.stdinComplete = true;
    }
    while (rPipes.outParent.fd >= 0 || rPipes.errParent.fd >= 0)
    {
        pollfd fds[3];
        int n = 0;
        int iIn = -1, iOut = -1, iErr = -1;
        auto watch = [&](const Fd& rFd, short events, int& rIndex)
        {
            if (rFd.fd < 0)
                return;
            rIndex = n;
            fds[n++] = pollfd{rFd.fd, events, 0};
        };
        watch(rPipes.inParent, POLLOUT, iIn);
        watch(rPipes.outParent, POLLIN, iOut);
        watch(rPipes.errParent, POLLIN, iErr);
        int wait = -1;
        if (deadline)
        {
            sal_Int64 left = deadline - nowMs();
            if (left <= 0)
            {
                rDone.timedOut = true;
                return;
            }
            wait = int(left);
        }
        int r = ::poll(fds, nfds_t(n), wait);
        if (r < 0)
        {
            if (errno == EINTR)
                continue;
            return;
        }
        if (iIn >= 0 && fds[iIn].revents)
        {
            ssize_t w = ::send(rPipes.inParent.fd, in, inLeft, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (w > 0)
            {
                in += w;
                inLeft -= sal_Size(w);
                if (inLeft == 0)
                {
                    rDone.stdinComplete = true;
                    rPipes.inParent.reset();
                }
            }
            else if (w < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            {
                rPipes.inParent.reset(); // the child closed its input early
            }
        }
        if (iOut >= 0 && fds[iOut].revents &&
            !drain(rPipes.outParent.fd, rDone.out, rRequest.nMaxOutput, rDone.overflow))
            rPipes.outParent.reset();
        if (iErr >= 0 && fds[iErr].revents &&
            !drain(rPipes.errParent.fd, rDone.err, rRequest.nMaxOutput, rDone.overflow))
            rPipes.errParent.reset();
        if (rDone.overflow)
            return;
    }
}

// Waits for the child's end, still honouring the deadline (0: none) after its outputs closed;
// a child past it, or one whose output overflowed, is killed with its process group. The
// pid waitpid answered (not pid when waiting failed).
pid_t reap(pid_t pid, sal_Int64 deadline, Exchanged& rDone, int& rStatus)
{
    if (rDone.timedOut || rDone.overflow)
        ::kill(-pid, SIGKILL);
    pid_t w;
    do
    {
        if (deadline && !rDone.timedOut && !rDone.overflow)
        {
            // Outputs are closed but the child may still run: keep honouring the limit.
            w = ::waitpid(pid, &rStatus, WNOHANG);
            if (w == 0)
            {
                if (nowMs() >= deadline)
                {
                    rDone.timedOut = true;
                    ::kill(-pid, SIGKILL);
                }
                else
                {
                    timespec ts{0, 5 * 1000 * 1000};
                    nanosleep(&ts, nullptr);
                }
                continue;
            }
        }
        else
        {
            w = ::waitpid(pid, &rStatus, 0);
        }
    } while (w == 0 || (w < 0 && errno == EINTR));
    // Helpers of a killed child may linger in its group; they are gone with it.
    if (rDone.timedOut || rDone.overflow)
        ::kill(-pid, SIGKILL);
    return w;
}

} // namespace

extern "C" oslProcessError osl_executeProcessPiped(const oslProcessExecRequest* pRequest,
                                                   oslProcessExecResult* pResult)
{
    if (!pResult)
        return osl_Process_E_Unknown;
    std::memset(pResult, 0, sizeof *pResult);
    pResult->nExitCode = -1;
    if (!pRequest || !pRequest->ppArguments || !pRequest->ppArguments[0])
        return osl_Process_E_Unknown;

    ChildPipes aPipes;
    if (!aPipes.Open())
        return osl_Process_E_Unknown;
    pid_t pid = -1;
    const int rc = spawnChild(*pRequest, aPipes, pid);
    if (rc != 0)
        return rc == ENOENT || rc == EACCES || rc == ENOEXEC ? osl_Process_E_NotFound
                                                             : osl_Process_E_Unknown;
    aPipes.inChild.reset();
    aPipes.outChild.reset();
    aPipes.errChild.reset();
    setNonBlocking(aPipes.inParent.fd);
    setNonBlocking(aPipes.outParent.fd);
    setNonBlocking(aPipes.errParent.fd);

    Exchanged aDone;
    const sal_Int64 deadline = pRequest->nTimeoutMs ? nowMs() + pRequest->nTimeoutMs : 0;
    exchange(*pRequest, aPipes, deadline, aDone);
    aPipes.inParent.reset();
    int status = 0;
    const pid_t w = reap(pid, deadline, aDone, status);

    pResult->bStdinComplete = aDone.stdinComplete;
    pResult->bTimedOut = aDone.timedOut;
    pResult->bOutputTruncated = aDone.overflow;
    if (w == pid && WIFEXITED(status) && !aDone.timedOut && !aDone.overflow)
        pResult->nExitCode = WEXITSTATUS(status);
    pResult->pStdout = copyOut(aDone.out);
    pResult->nStdoutSize = pResult->pStdout ? aDone.out.size() : 0;
    pResult->pStderr = copyOut(aDone.err);
    pResult->nStderrSize = pResult->pStderr ? aDone.err.size() : 0;
    if (aDone.timedOut)
        return osl_Process_E_TimedOut;
    if (w != pid)
        return osl_Process_E_Unknown;
    return osl_Process_E_None;
}

extern "C" void osl_freeProcessExecResult(oslProcessExecResult* pResult)
{
    if (!pResult)
        return;
    std::free(pResult->pStdout);
    std::free(pResult->pStderr);
    pResult->pStdout = nullptr;
    pResult->pStderr = nullptr;
    pResult->nStdoutSize = pResult->nStderrSize = 0;
}
