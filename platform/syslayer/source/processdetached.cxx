// A program started detached: a double fork, so the office reaps only the short-lived middle
// child and the program belongs to init; a close-on-exec pipe carries the exec's errno back,
// so a program that cannot start is still told apart from one that runs.
#include <osl/processexec.h>

#include <string>
#include <vector>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// The program's path: as given when it has a '/', else the first executable one on PATH.
std::string findProgram(const std::string& rName)
{
    if (rName.find('/') != std::string::npos)
        return rName;
    const char* pPath = std::getenv("PATH");
    const std::string aPath = pPath ? pPath : "/usr/bin:/bin";
    std::size_t nStart = 0;
    while (nStart <= aPath.size())
    {
        std::size_t nEnd = aPath.find(':', nStart);
        if (nEnd == std::string::npos)
            nEnd = aPath.size();
        const std::string aDir = nEnd > nStart ? aPath.substr(nStart, nEnd - nStart) : ".";
        const std::string aFile = aDir + "/" + rName;
        if (::access(aFile.c_str(), X_OK) == 0)
            return aFile;
        nStart = nEnd + 1;
    }
    return std::string();
}

// Only async-signal-safe calls from here on: the office has other threads.
[[noreturn]] void reportAndExit(int nFd, int nError)
{
    while (::write(nFd, &nError, sizeof nError) < 0 && errno == EINTR)
    {
    }
    ::_exit(127);
}

[[noreturn]] void runProgram(const char* pFile, char* const* ppArgv, int nErrorFd)
{
    sigset_t aAll;
    sigemptyset(&aAll);
    ::sigprocmask(SIG_SETMASK, &aAll, nullptr);
    ::signal(SIGPIPE, SIG_DFL);
    const int nNull = ::open("/dev/null", O_RDWR);
    if (nNull < 0)
        reportAndExit(nErrorFd, errno);
    for (int nFd = 0; nFd <= 2; ++nFd)
        if (::dup2(nNull, nFd) < 0)
            reportAndExit(nErrorFd, errno);
    // Every other descriptor of the office closes at the exec, the error pipe's too.
    if (::close_range(3U, ~0U, CLOSE_RANGE_CLOEXEC) != 0)
    {
        // A kernel before 5.11: each descriptor the limit allows.
        rlimit aLimit{};
        const rlim_t nMax =
            ::getrlimit(RLIMIT_NOFILE, &aLimit) == 0 && aLimit.rlim_cur != RLIM_INFINITY
                ? aLimit.rlim_cur
                : 65536;
        for (rlim_t nFd = 3; nFd < nMax; ++nFd)
            ::fcntl(int(nFd), F_SETFD, FD_CLOEXEC);
    }
    ::execv(pFile, ppArgv);
    reportAndExit(nErrorFd, errno);
}
} // namespace

extern "C" int osl_spawnDetached(const char* const* ppArguments)
{
    if (!ppArguments || !ppArguments[0])
        return EINVAL;
    const std::string aFile = findProgram(ppArguments[0]);
    if (aFile.empty())
        return ENOENT;
    std::vector<char*> aArgv;
    for (const char* const* p = ppArguments; *p; ++p)
        aArgv.push_back(const_cast<char*>(*p));
    aArgv.push_back(nullptr);

    int aPipe[2];
    if (::pipe2(aPipe, O_CLOEXEC) != 0)
        return errno;
    const pid_t nMiddle = ::fork();
    if (nMiddle < 0)
    {
        const int nError = errno;
        ::close(aPipe[0]);
        ::close(aPipe[1]);
        return nError;
    }
    if (nMiddle == 0)
    {
        ::close(aPipe[0]);
        if (::setsid() < 0)
            reportAndExit(aPipe[1], errno);
        const pid_t nProgram = ::fork();
        if (nProgram < 0)
            reportAndExit(aPipe[1], errno);
        if (nProgram == 0)
            runProgram(aFile.c_str(), aArgv.data(), aPipe[1]);
        ::_exit(0);
    }
    ::close(aPipe[1]);
    int nStatus = 0;
    while (::waitpid(nMiddle, &nStatus, 0) < 0 && errno == EINTR)
    {
    }
    // Nothing to read once the exec closed the pipe; the errno of a failure otherwise.
    int nError = 0;
    ssize_t nRead;
    while ((nRead = ::read(aPipe[0], &nError, sizeof nError)) < 0 && errno == EINTR)
    {
    }
    ::close(aPipe[0]);
    return nRead == ssize_t(sizeof nError) ? nError : 0;
}
