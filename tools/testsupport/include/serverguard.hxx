// A server a test starts outlives the test when the test crashes or is killed before its
// teardown: the guard stops it then. A guard process, no descendant of the test (so a kill of
// the test's process tree leaves it), waits on a pipe only the test holds open; at its end
// without a word from the test it runs the stop command and removes the server's folder.
#pragma once

#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quortest
{

class ServerGuard
{
public:
    ServerGuard() = default;
    ServerGuard(const ServerGuard&) = delete;
    ServerGuard& operator=(const ServerGuard&) = delete;
    ~ServerGuard() { disarm(); }

    /** From now on a test that ends without disarm() has rStop run and rFolder removed. */
    void arm(const std::vector<std::string>& rStop, const std::string& rFolder)
    {
        disarm();
        // Everything the guard needs is made before the fork: after it, in a process that may
        // have other threads, only calls that take no lock are safe.
        const std::string sScript = "folder=$1; shift; IFS= read -r word; "
                                    "[ \"$word\" = done ] && exit 0; \"$@\"; rm -rf -- \"$folder\"";
        std::vector<std::string> aArgs{"/bin/sh", "-c", sScript, "serverguard", rFolder};
        aArgs.insert(aArgs.end(), rStop.begin(), rStop.end());
        std::vector<char*> aArgv;
        for (std::string& rArg : aArgs)
            aArgv.push_back(rArg.data());
        aArgv.push_back(nullptr);

        int aPipe[2];
        if (::pipe2(aPipe, O_CLOEXEC) != 0)
            return;
        const pid_t nMiddle = ::fork();
        if (nMiddle == 0)
        {
            // The middle process ends at once, so the guard belongs to no one of the test's.
            if (::fork() == 0)
            {
                ::setsid();
                const int nNull = ::open("/dev/null", O_RDWR);
                ::dup2(aPipe[0], 0);
                ::dup2(nNull, 1);
                ::dup2(nNull, 2);
                ::close_range(3, ~0U, 0);
                ::execv(aArgv[0], aArgv.data());
            }
            ::_exit(0);
        }
        ::close(aPipe[0]);
        if (nMiddle < 0)
        {
            ::close(aPipe[1]);
            return;
        }
        int nStatus = 0;
        ::waitpid(nMiddle, &nStatus, 0);
        m_nWrite = aPipe[1];
    }

    /** The test stopped the server itself: the guard ends without doing anything. */
    void disarm()
    {
        if (m_nWrite < 0)
            return;
        const char aDone[] = "done\n";
        [[maybe_unused]] const ssize_t nWritten = ::write(m_nWrite, aDone, sizeof aDone - 1);
        ::close(m_nWrite);
        m_nWrite = -1;
    }

private:
    int m_nWrite = -1;
};

} // namespace quortest
