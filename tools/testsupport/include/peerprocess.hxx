// A peer process for the socket and pipe tests: another program (or a forked copy of the test
// running a function) whose standard input and output are pipes to the test, optionally run as
// another user. Lines are the protocol between the two; nothing waits on the clock except a
// generous guard that turns a peer that never answers into a failure instead of a hang.
#pragma once

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace quortest
{

// Debian's interpreter: the first python3 on PATH may be another one.
inline constexpr char PYTHON3[] = "/usr/bin/python3";

class PeerProcess
{
public:
    PeerProcess() = default;
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;
    ~PeerProcess()
    {
        if (m_nPid > 0)
        {
            ::kill(m_nPid, SIGKILL);
            wait();
        }
        closeFd(m_nIn);
        closeFd(m_nOut);
    }

    // Runs the program argv[0] (a path) with extra "NAME=value" environment entries; uid >= 0
    // runs it as that user (and the group of that number). False when it could not start.
    bool start(const std::vector<std::string>& rArgs, const std::vector<std::string>& rEnv = {},
               int nUid = -1)
    {
        std::vector<std::string> args = rArgs;
        std::vector<std::string> env = rEnv;
        for (char** e = environ; *e; ++e)
        {
            std::string entry = *e;
            bool overridden = false;
            for (const std::string& own : rEnv)
                overridden |= entry.compare(0, own.find('=') + 1, own, 0, own.find('=') + 1) == 0;
            if (!overridden)
                env.push_back(entry);
        }
        std::vector<char*> argv, envp;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        int execFailed[2];
        if (::pipe2(execFailed, O_CLOEXEC) != 0)
            return false;
        bool ok = launch(
            [&]
            {
                ::execve(argv[0], argv.data(), envp.data());
                char c = 1;
                [[maybe_unused]] ssize_t n = ::write(execFailed[1], &c, 1);
                return 127;
            },
            nUid);
        ::close(execFailed[1]);
        char c;
        if (ok && ::read(execFailed[0], &c, 1) == 1)
            ok = false;
        ::close(execFailed[0]);
        if (!ok)
            m_sError = "cannot start " + rArgs[0];
        return ok;
    }

    // Runs fn in a forked copy of this process (as uid when >= 0); its result is the exit
    // status. Only for single-threaded tests.
    bool fork(const std::function<int()>& fn, int nUid = -1) { return launch(fn, nUid); }

    // The peer's standard error goes where its standard output goes (for a later start).
    void mergeStandardError() { m_bMergeStderr = true; }

    // One line without its end; empty at the end of the output or when the guard expires.
    std::string readLine()
    {
        std::string line;
        for (;;)
        {
            std::size_t end = m_sPending.find('\n');
            if (end != std::string::npos)
            {
                line = m_sPending.substr(0, end);
                m_sPending.erase(0, end + 1);
                return line;
            }
            pollfd p{m_nOut, POLLIN, 0};
            if (::poll(&p, 1, GUARD_MS) <= 0)
                return line;
            char buffer[4096];
            ssize_t n = ::read(m_nOut, buffer, sizeof buffer);
            if (n <= 0)
                return line;
            m_sPending.append(buffer, std::size_t(n));
        }
    }

    void writeLine(const std::string& rLine)
    {
        std::string s = rLine + "\n";
        [[maybe_unused]] ssize_t n = ::write(m_nIn, s.data(), s.size());
    }
    void closeInput() { closeFd(m_nIn); }

    // The exit status, -1 for a signal.
    int wait()
    {
        if (m_nPid <= 0)
            return m_nStatus;
        int status = 0;
        while (::waitpid(m_nPid, &status, 0) < 0 && errno == EINTR)
        {
        }
        m_nPid = -1;
        m_nStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return m_nStatus;
    }
    pid_t pid() const { return m_nPid; }
    const std::string& error() const { return m_sError; }

private:
    static constexpr int GUARD_MS = 60000;

    static void closeFd(int& rFd)
    {
        if (rFd >= 0)
            ::close(rFd);
        rFd = -1;
    }

    template <typename F> bool launch(const F& fn, int nUid)
    {
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0)
            return false;
        if (::pipe2(out, O_CLOEXEC) != 0)
        {
            ::close(in[0]);
            ::close(in[1]);
            return false;
        }
        std::fflush(nullptr); // the child must not write the test's buffered output again
        pid_t pid = ::fork();
        if (pid < 0)
        {
            for (int fd : {in[0], in[1], out[0], out[1]})
                ::close(fd);
            return false;
        }
        if (pid == 0)
        {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            if (m_bMergeStderr)
                ::dup2(out[1], 2);
            if (nUid >= 0 && (::setgroups(0, nullptr) != 0 || ::setgid(gid_t(nUid)) != 0 ||
                              ::setuid(uid_t(nUid)) != 0))
                ::_exit(126);
            int status = fn();
            std::fflush(stdout);
            ::_exit(status);
        }
        ::close(in[0]);
        ::close(out[1]);
        m_nIn = in[1];
        m_nOut = out[0];
        m_nPid = pid;
        return true;
    }

    pid_t m_nPid = -1;
    int m_nStatus = -1;
    int m_nIn = -1;
    int m_nOut = -1;
    bool m_bMergeStderr = false;
    std::string m_sPending;
    std::string m_sError;
};

} // namespace quortest
