// Starting the far side of a test in a process of its own and reading what it reports on its
// standard output: remotebridges_testpeer (built beside the test binaries) or a program of the
// program directory (quoroffice, quorclient).
#pragma once

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace remotetest
{
class PeerProcess
{
public:
    // Starts the peer with the arguments; closeInChild: a descriptor the child must not keep.
    explicit PeerProcess(std::vector<std::string> aArgs, int nCloseInChild = -1)
        : PeerProcess(testDirectory() + "remotebridges_testpeer", std::move(aArgs), nCloseInChild)
    {
    }
    // rErrorFile: where its standard error goes (empty: where this process's goes).
    PeerProcess(std::string aProgram, std::vector<std::string> aArgs, int nCloseInChild = -1,
                const std::string& rErrorFile = std::string())
        : m_aPath(std::move(aProgram))
    {
        int aOut[2];
        if (::pipe(aOut) != 0)
            return;
        std::vector<char*> aArgv{m_aPath.data()};
        for (std::string& s : aArgs)
            aArgv.push_back(s.data());
        aArgv.push_back(nullptr);
        posix_spawn_file_actions_t aActions;
        posix_spawn_file_actions_init(&aActions);
        posix_spawn_file_actions_adddup2(&aActions, aOut[1], 1);
        posix_spawn_file_actions_addclose(&aActions, aOut[0]);
        if (nCloseInChild >= 0)
            posix_spawn_file_actions_addclose(&aActions, nCloseInChild);
        if (!rErrorFile.empty())
            posix_spawn_file_actions_addopen(&aActions, 2, rErrorFile.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int nError =
            posix_spawn(&m_nPid, m_aPath.c_str(), &aActions, nullptr, aArgv.data(), environ);
        posix_spawn_file_actions_destroy(&aActions);
        ::close(aOut[1]);
        m_nOut = aOut[0];
        if (nError != 0)
        {
            m_aError = std::strerror(nError);
            m_nPid = -1;
        }
    }
    ~PeerProcess()
    {
        if (m_nPid > 0)
        {
            ::kill(m_nPid, SIGKILL);
            wait();
        }
        if (m_nOut >= 0)
            ::close(m_nOut);
    }
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    // The directory of the test binaries, and the program directory beside it.
    static std::string testDirectory()
    {
        char aSelf[4096];
        ssize_t n = ::readlink("/proc/self/exe", aSelf, sizeof aSelf - 1);
        if (n <= 0)
            return std::string();
        std::string aPath(aSelf, static_cast<std::size_t>(n));
        return aPath.substr(0, aPath.rfind('/') + 1);
    }
    static std::string programDirectory() { return testDirectory() + "../program/"; }

    bool started() const { return m_nPid > 0; }
    // Why it did not start.
    std::string error() const { return m_aPath + ": " + m_aError; }
    // One line of its output (without the line end); empty when it ended first.
    std::string readLine()
    {
        std::string s;
        char c;
        while (::read(m_nOut, &c, 1) == 1 && c != '\n')
            s += c;
        return s;
    }
    // Waits for it to end; its exit status, or -1 when it died of a signal.
    int wait()
    {
        int nStatus = 0;
        if (m_nPid <= 0 || ::waitpid(m_nPid, &nStatus, 0) != m_nPid)
            return -1;
        m_nPid = -1;
        return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
    }
    void kill(int nSignal = SIGKILL)
    {
        if (m_nPid > 0)
            ::kill(m_nPid, nSignal);
    }

private:
    std::string m_aPath;
    std::string m_aError = "not started";
    pid_t m_nPid = -1;
    int m_nOut = -1;
};
} // namespace remotetest
