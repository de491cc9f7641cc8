// Running another program for a test and collecting what it prints: no shell, an argument
// vector, optional input and environment.
#pragma once

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quortest
{

/** Runs argv[0] with the arguments (no shell), input on stdin; the exit status, output in *out
    (stdout only when stderr is given separately). */
inline int run(const std::vector<std::string>& argv, std::string* out = nullptr,
               const std::string& input = std::string(), std::string* err = nullptr,
               const std::vector<std::pair<std::string, std::string>>& env = {})
{
    int outPipe[2], inPipe[2], errPipe[2];
    // Close-on-exec: a daemon the command leaves behind must not hold the pipes open.
    if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(inPipe, O_CLOEXEC) != 0 ||
        ::pipe2(errPipe, O_CLOEXEC) != 0)
        return -1;
    pid_t pid = ::fork();
    if (pid == 0)
    {
        for (const auto& e : env)
            ::setenv(e.first.c_str(), e.second.c_str(), 1);
        ::dup2(inPipe[0], 0);
        ::dup2(outPipe[1], 1);
        ::dup2(err ? errPipe[1] : outPipe[1], 2);
        ::close(outPipe[0]);
        ::close(inPipe[1]);
        ::close(errPipe[0]);
        std::vector<char*> args;
        for (const auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(outPipe[1]);
    ::close(inPipe[0]);
    ::close(errPipe[1]);
    if (!input.empty())
    {
        ssize_t w = ::write(inPipe[1], input.data(), input.size());
        (void)w;
    }
    ::close(inPipe[1]);
    std::string collected, collectedErr;
    char buffer[65536];
    ssize_t n;
    while ((n = ::read(outPipe[0], buffer, sizeof buffer)) > 0)
        collected.append(buffer, std::size_t(n));
    while ((n = ::read(errPipe[0], buffer, sizeof buffer)) > 0)
        collectedErr.append(buffer, std::size_t(n));
    ::close(outPipe[0]);
    ::close(errPipe[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (out)
        *out = collected;
    if (err)
        *err = collectedErr;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace quortest
