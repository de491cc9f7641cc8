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

    // The input end is a socket so that a child closing it early gives EPIPE without a signal.
    int inPair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, inPair) != 0)
        return osl_Process_E_Unknown;
    Fd inChild{inPair[0]}, inParent{inPair[1]};
    shutdown(inChild.fd, SHUT_WR);
    shutdown(inParent.fd, SHUT_RD);
    int outPipe[2], errPipe[2];
    if (pipe2(outPipe, O_CLOEXEC) != 0)
        return osl_Process_E_Unknown;
    Fd outParent{outPipe[0]}, outChild{outPipe[1]};
    if (pipe2(errPipe, O_CLOEXEC) != 0)
        return osl_Process_E_Unknown;
    Fd errParent{errPipe[0]}, errChild{errPipe[1]};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inChild.fd, 0);
    posix_spawn_file_actions_adddup2(&actions, outChild.fd, 1);
    posix_spawn_file_actions_adddup2(&actions, errChild.fd, 2);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    if (pRequest->pWorkingDir)
        posix_spawn_file_actions_addchdir_np(&actions, pRequest->pWorkingDir);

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

    pid_t pid = -1;
    int rc = posix_spawnp(
        &pid, pRequest->ppArguments[0], &actions, &attr,
        const_cast<char* const*>(pRequest->ppArguments),
        pRequest->ppEnvironment ? const_cast<char* const*>(pRequest->ppEnvironment) : environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0)
        return rc == ENOENT || rc == EACCES || rc == ENOEXEC ? osl_Process_E_NotFound
                                                             : osl_Process_E_Unknown;
    inChild.reset();
    outChild.reset();
    errChild.reset();

    setNonBlocking(inParent.fd);
    setNonBlocking(outParent.fd);
    setNonBlocking(errParent.fd);

    const char* in = static_cast<const char*>(pRequest->pStdinData);
    sal_Size inLeft = in ? pRequest->nStdinSize : 0;
    if (inLeft == 0)
    {
        inParent.reset();
        pResult->bStdinComplete = true;
    }
    std::string out, err;
    bool overflow = false, timedOut = false;
    const sal_Int64 deadline = pRequest->nTimeoutMs ? nowMs() + pRequest->nTimeoutMs : 0;

    while (outParent.fd >= 0 || errParent.fd >= 0)
    {
        pollfd fds[3];
        int n = 0;
        int iIn = -1, iOut = -1, iErr = -1;
        if (inParent.fd >= 0)
        {
            iIn = n;
            fds[n++] = pollfd{inParent.fd, POLLOUT, 0};
        }
        if (outParent.fd >= 0)
        {
            iOut = n;
            fds[n++] = pollfd{outParent.fd, POLLIN, 0};
        }
        if (errParent.fd >= 0)
        {
            iErr = n;
            fds[n++] = pollfd{errParent.fd, POLLIN, 0};
        }
        int wait = -1;
        if (deadline)
        {
            sal_Int64 left = deadline - nowMs();
            if (left <= 0)
            {
                timedOut = true;
                break;
            }
            wait = int(left);
        }
        int r = ::poll(fds, nfds_t(n), wait);
        if (r < 0)
        {
            if (errno == EINTR)
                continue;
            break;
        }
        if (iIn >= 0 && fds[iIn].revents)
        {
            ssize_t w = ::send(inParent.fd, in, inLeft, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (w > 0)
            {
                in += w;
                inLeft -= sal_Size(w);
                if (inLeft == 0)
                {
                    pResult->bStdinComplete = true;
                    inParent.reset();
                }
            }
            else if (w < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            {
                inParent.reset(); // the child closed its input early
            }
        }
        if (iOut >= 0 && fds[iOut].revents &&
            !drain(outParent.fd, out, pRequest->nMaxOutput, overflow))
            outParent.reset();
        if (iErr >= 0 && fds[iErr].revents &&
            !drain(errParent.fd, err, pRequest->nMaxOutput, overflow))
            errParent.reset();
        if (overflow)
            break;
    }
    inParent.reset();

    if (timedOut || overflow)
        ::kill(-pid, SIGKILL);
    int status = 0;
    pid_t w;
    do
    {
        if (deadline && !timedOut && !overflow)
        {
            // Outputs are closed but the child may still run: keep honouring the limit.
            w = ::waitpid(pid, &status, WNOHANG);
            if (w == 0)
            {
                if (nowMs() >= deadline)
                {
                    timedOut = true;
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
            w = ::waitpid(pid, &status, 0);
        }
    } while (w == 0 || (w < 0 && errno == EINTR));
    // Helpers of a killed child may linger in its group; they are gone with it.
    if (timedOut || overflow)
        ::kill(-pid, SIGKILL);

    pResult->bTimedOut = timedOut;
    pResult->bOutputTruncated = overflow;
    if (w == pid && WIFEXITED(status) && !timedOut && !overflow)
        pResult->nExitCode = WEXITSTATUS(status);
    pResult->pStdout = copyOut(out);
    pResult->nStdoutSize = pResult->pStdout ? out.size() : 0;
    pResult->pStderr = copyOut(err);
    pResult->nStderrSize = pResult->pStderr ? err.size() : 0;
    if (timedOut)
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
