// A recording stand-in for a program the components start: a directory put first on PATH
// holding the recorder (RECORDER_SCRIPT, which testsupport gives its users) under the program's
// name, and the argument vectors it recorded.

#pragma once

#include "tempdir.hxx"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <string>
#include <vector>

class StandIn
{
public:
    explicit StandIn(const std::string& rProgram)
        : m_aDir("standin"), m_aProgram(m_aDir.file(rProgram))
    {
        if (::symlink(RECORDER_SCRIPT, m_aProgram.c_str()) != 0)
            throw std::runtime_error("cannot place the stand-in " + m_aProgram);
        m_aOldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        ::setenv("PATH", (dir() + ":" + m_aOldPath).c_str(), 1);
        ::setenv("RECORDER_OUT", record().c_str(), 1);
        ::unsetenv("RECORDER_EXIT");
    }
    ~StandIn() { ::setenv("PATH", m_aOldPath.c_str(), 1); }
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    std::string record() const { return m_aDir.file("record"); }
    std::string dir() const { return m_aDir.path().string(); }
    /** The stand-in's full path. */
    const std::string& program() const { return m_aProgram; }
    /** The argument vectors of every start (without the program), in order. */
    std::vector<std::vector<std::string>> calls() const
    {
        const std::string aAll = quortest::readFile(record());
        std::vector<std::vector<std::string>> aCalls;
        std::vector<std::string> aCall;
        std::string aArg;
        for (char c : aAll)
        {
            if (c == '\0')
            {
                aCall.push_back(aArg);
                aArg.clear();
            }
            else if (c == '\n' && aArg.empty())
            {
                aCalls.push_back(aCall);
                aCall.clear();
            }
            else
                aArg += c;
        }
        return aCalls;
    }

    /** The calls once at least n are recorded: programs started detached record after their
        starter returned. Waits at most a minute, a guard against a start that never comes. */
    std::vector<std::vector<std::string>> waitForCalls(std::size_t n) const
    {
        const auto aGiveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        std::vector<std::vector<std::string>> aCalls = calls();
        while (aCalls.size() < n && std::chrono::steady_clock::now() < aGiveUp)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            aCalls = calls();
        }
        return aCalls;
    }

private:
    quortest::TempDir m_aDir;
    std::string m_aProgram;
    std::string m_aOldPath;
};
