// Running another program for a test and collecting what it prints: no shell, an argument
// vector, optional input and environment.
#pragma once

#include <osl/processexec.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h> // environ

namespace quortest
{

/** Runs argv[0] with the arguments (no shell), input on stdin, the environment with env's
    variables set; the exit status (127 when the program cannot be started, -1 when a signal
    ended it), the output in *out (stdout followed by stderr, or stdout only when stderr is
    given separately). Both outputs are drained while the input is fed, so no amount of either
    blocks the program. */
inline int run(const std::vector<std::string>& argv, std::string* out = nullptr,
               const std::string& input = std::string(), std::string* err = nullptr,
               const std::vector<std::pair<std::string, std::string>>& env = {})
{
    std::vector<const char*> args;
    for (const auto& a : argv)
        args.push_back(a.c_str());
    args.push_back(nullptr);
    std::vector<std::string> environment;
    for (char** p = environ; *p; ++p)
    {
        bool replaced = false;
        for (const auto& e : env)
            replaced = replaced || (std::strncmp(*p, e.first.c_str(), e.first.size()) == 0 &&
                                    (*p)[e.first.size()] == '=');
        if (!replaced)
            environment.emplace_back(*p);
    }
    for (const auto& e : env)
        environment.push_back(e.first + "=" + e.second);
    std::vector<const char*> envp;
    for (const auto& e : environment)
        envp.push_back(e.c_str());
    envp.push_back(nullptr);

    oslProcessExecRequest request{};
    request.ppArguments = args.data();
    request.ppEnvironment = env.empty() ? nullptr : envp.data();
    request.pStdinData = input.data();
    request.nStdinSize = input.size();
    oslProcessExecResult result{};
    const oslProcessError e = osl_executeProcessPiped(&request, &result);
    std::string collected(result.pStdout ? result.pStdout : "", result.nStdoutSize);
    std::string collectedErr(result.pStderr ? result.pStderr : "", result.nStderrSize);
    const int status = e == osl_Process_E_NotFound ? 127 : result.nExitCode;
    osl_freeProcessExecResult(&result);
    if (out)
        *out = err ? collected : collected + collectedErr;
    if (err)
        *err = collectedErr;
    return status;
}

} // namespace quortest
