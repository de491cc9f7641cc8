// A stand-in for a browser or mail program that a person keeps open: it writes a megabyte to
// each of its outputs, notes its session and descriptors, and stays until the test lets it go
// (or a minute has passed, so that none outlives a failed test for long).

#pragma once

#include "tempdir.hxx"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

class LingeringProgram
{
public:
    explicit LingeringProgram(const std::string& rName)
        : m_aDir("lingering"), m_aProgram(m_aDir.file(rName))
    {
        const std::string d = m_aDir.path().string();
        quortest::writeFile(m_aProgram, "#!/bin/sh\n"
                                        "head -c 1048576 /dev/zero\n"
                                        "head -c 1048576 /dev/zero >&2\n"
                                        "cut -d' ' -f6 /proc/$$/stat > '" +
                                            d +
                                            "/session'\n"
                                            "for f in /proc/$$/fd/*; do readlink \"$f\"; done > '" +
                                            d +
                                            "/fds'\n"
                                            "touch '" +
                                            d +
                                            "/started'\n"
                                            "n=0\n"
                                            "while [ ! -e '" +
                                            d +
                                            "/release' ] && [ $n -lt 1200 ]; do\n"
                                            "  sleep 0.05; n=$((n+1))\n"
                                            "done\n"
                                            "touch '" +
                                            d + "/done'\n");
        ::chmod(m_aProgram.c_str(), 0755);
    }
    ~LingeringProgram()
    {
        release();
        if (started())
            waitFor("done");
    }
    LingeringProgram(const LingeringProgram&) = delete;
    LingeringProgram& operator=(const LingeringProgram&) = delete;

    const std::string& program() const { return m_aProgram; }
    std::string dir() const { return m_aDir.path().string(); }
    bool started() const { return exists("started"); }
    bool done() const { return exists("done"); }
    bool waitUntilStarted() const { return waitFor("started"); }
    bool waitUntilDone() const { return waitFor("done"); }
    void release() const { quortest::writeFile(m_aDir.file("release"), ""); }
    // The session it ran in.
    long session() const { return std::stol("0" + quortest::readFile(m_aDir.file("session"))); }
    // What each of its open descriptors named (a path, "pipe:[...]", "socket:[...]").
    std::vector<std::string> descriptors() const
    {
        std::istringstream aIn(quortest::readFile(m_aDir.file("fds")));
        std::vector<std::string> aNames;
        for (std::string aLine; std::getline(aIn, aLine);)
            aNames.push_back(aLine);
        return aNames;
    }

private:
    bool exists(const char* pMarker) const
    {
        return std::filesystem::exists(m_aDir.path() / pMarker);
    }
    // A guard only: the markers come as soon as the program gets there.
    bool waitFor(const char* pMarker) const
    {
        const auto aGiveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!exists(pMarker) && std::chrono::steady_clock::now() < aGiveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return exists(pMarker);
    }

    quortest::TempDir m_aDir;
    std::string m_aProgram;
};
