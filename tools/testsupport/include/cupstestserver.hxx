// A print system of a test's own: cupsd started in a temporary directory with a private
// configuration, listening on a socket of that directory only, with one queue that writes
// every job into a file (a raw queue on a backend of its own, so the job's PDF arrives as
// sent; the backend renames the finished file into place).
// CUPS_SERVER names the socket while the server lives; the machine's own CUPS is untouched.
#pragma once

#include "tempdir.hxx"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace quortest
{
class CupsTestServer
{
public:
    static constexpr const char* CUPSD = "/usr/sbin/cupsd";
    static constexpr const char* QUEUE = "quorpdf";

    CupsTestServer() : m_aDir("quorcups")
    {
        if (::access(CUPSD, X_OK) != 0)
        {
            m_aError = "cupsd is missing: install cups (apt-get install cups)";
            return;
        }
        namespace fs = std::filesystem;
        for (const char* pSub :
             {"spool", "spool/tmp", "cache", "state", "log", "ppd", "out", "bin/backend"})
            fs::create_directories(m_aDir.path() / pSub);
        // The programs of the system's CUPS, and the backend of the test's queue.
        for (const char* pSub : {"filter", "daemon", "notifier"})
            fs::create_symlink(std::string("/usr/lib/cups/") + pSub, m_aDir.path() / "bin" / pSub);
        write("bin/backend/quortest",
              "#!/bin/sh\n"
              "[ $# -eq 0 ] && { echo 'direct quortest \"Unknown\" \"Quor test\"'; exit 0; }\n"
              "out=\"${DEVICE_URI#quortest:}\"\n"
              "if [ $# -ge 6 ]; then cat \"$6\" > \"$out.part\"; else cat > \"$out.part\"; fi &&\n"
              "mv \"$out.part\" \"$out\"\n");
        fs::permissions(m_aDir.path() / "bin/backend/quortest",
                        fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
        // cupsd writes jobs as its user (lp when started as root): the folders are open.
        for (const char* pSub : {"spool", "spool/tmp", "cache", "state", "out"})
            fs::permissions(m_aDir.path() / pSub, fs::perms::all);
        m_aSocket = m_aDir.file("cups.sock");
        m_aOutput = m_aDir.file("out/job.pdf");
        write("cupsd.conf", "Listen " + m_aSocket +
                                "\nLogLevel warn\nBrowsing No\nWebInterface No\n"
                                "DefaultAuthType None\n<Location />\nOrder allow,deny\n"
                                "Allow all\n</Location>\n");
        write("cups-files.conf",
              "ServerRoot " + m_aDir.path().string() + "\nRequestRoot " + m_aDir.file("spool") +
                  "\nTempDir " + m_aDir.file("spool/tmp") + "\nCacheDir " + m_aDir.file("cache") +
                  "\nStateDir " + m_aDir.file("state") + "\nErrorLog " +
                  m_aDir.file("log/error_log") + "\nAccessLog " + m_aDir.file("log/access_log") +
                  "\nPageLog " + m_aDir.file("log/page_log") + "\nPrintcap " +
                  m_aDir.file("state/printcap") + "\nServerBin " + m_aDir.file("bin") +
                  "\nDataDir /usr/share/cups\n");
        write("printers.conf", std::string("<DefaultPrinter ") + QUEUE +
                                   ">\nInfo Quor test PDF file\nDeviceURI quortest:" + m_aOutput +
                                   "\nState Idle\nAccepting Yes\nShared No\n</DefaultPrinter>\n");
        std::string aConf = m_aDir.file("cupsd.conf");
        std::string aFiles = m_aDir.file("cups-files.conf");
        std::string aProgram = CUPSD;
        std::string aForeground = "-f";
        std::string aC = "-c";
        std::string aS = "-s";
        char* aArgv[] = {aProgram.data(), aForeground.data(), aC.data(), aConf.data(),
                         aS.data(),       aFiles.data(),      nullptr};
        if (posix_spawn(&m_nPid, CUPSD, nullptr, nullptr, aArgv, environ) != 0)
        {
            m_nPid = -1;
            m_aError = "cupsd could not be started";
            return;
        }
        if (!waitForSocket())
        {
            m_aError = "cupsd did not listen on " + m_aSocket + ": " +
                       readFile(m_aDir.file("log/error_log"));
            return;
        }
        ::setenv("CUPS_SERVER", m_aSocket.c_str(), 1);
    }

    ~CupsTestServer()
    {
        ::unsetenv("CUPS_SERVER");
        if (m_nPid > 0)
        {
            ::kill(m_nPid, SIGTERM);
            int nStatus = 0;
            ::waitpid(m_nPid, &nStatus, 0);
        }
    }

    // Empty when the server runs; else what went wrong, with what to install.
    const std::string& error() const { return m_aError; }
    const std::string& output() const { return m_aOutput; }
    std::string errorLog() const { return readFile(m_aDir.file("log/error_log")); }

    // Waits, a bounded time, until the queue's file holds a finished PDF.
    bool waitForOutput(std::chrono::seconds nLimit = std::chrono::seconds(60)) const
    {
        const auto aEnd = std::chrono::steady_clock::now() + nLimit;
        while (std::chrono::steady_clock::now() < aEnd)
        {
            if (readFile(m_aOutput).find("%%EOF") != std::string::npos)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

private:
    void write(const char* pName, const std::string& rText)
    {
        std::ofstream(m_aDir.file(pName)) << rText;
    }

    bool waitForSocket()
    {
        const auto aEnd = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < aEnd)
        {
            const int nFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un aAddr{};
            aAddr.sun_family = AF_UNIX;
            m_aSocket.copy(aAddr.sun_path, sizeof(aAddr.sun_path) - 1);
            const bool bUp =
                ::connect(nFd, reinterpret_cast<sockaddr*>(&aAddr), sizeof(aAddr)) == 0;
            ::close(nFd);
            if (bUp)
                return true;
            int nStatus = 0;
            if (::waitpid(m_nPid, &nStatus, WNOHANG) == m_nPid)
            {
                m_nPid = -1; // it ended and is reaped
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    TempDir m_aDir;
    std::string m_aSocket;
    std::string m_aOutput;
    std::string m_aError;
    pid_t m_nPid = -1;
};
} // namespace quortest
