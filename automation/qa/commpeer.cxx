/*
 * Runs a Python script as a child process and reads its standard output, so that tests have a peer
 * to talk to. The constructor returns once the script has announced its port; finish then collects
 * the packets reported until the output ends and checks how the child exited. Both read through
 * readLine, which keeps incomplete input between calls. The destructor kills a child that finish
 * has not waited for.
 */
#include "commpeer.hxx"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

// POSIX leaves this declaration to the program. It passes the test's own environment on to the
// child.
extern char** environ;

CommPeer::CommPeer(const std::vector<std::string>& rArgs)
{
    std::vector<std::string> aArgs{"/usr/bin/python3", COMMPEER_SCRIPT};
    aArgs.insert(aArgs.end(), rArgs.begin(), rArgs.end());
    // Points into the strings of aArgs, which must not change from here until the spawn. The list
    // ends with a null pointer.
    std::vector<char*> aArgv;
    for (auto& r : aArgs)
        aArgv.push_back(r.data());
    aArgv.push_back(nullptr);
    int aPipe[2];
    if (::pipe(aPipe) != 0)
        throw std::runtime_error("peer: no pipe");
    posix_spawn_file_actions_t aActions;
    posix_spawn_file_actions_init(&aActions);
    posix_spawn_file_actions_adddup2(&aActions, aPipe[1], 1);
    posix_spawn_file_actions_addclose(&aActions, aPipe[0]);
    const int nErr = posix_spawn(&m_nPid, aArgv[0], &aActions, nullptr, aArgv.data(), environ);
    posix_spawn_file_actions_destroy(&aActions);
    ::close(aPipe[1]);
    // The parent's write end is closed by now; if it stayed open, reading would never see the end
    // of the output.
    m_nOut = aPipe[0];
    // posix_spawn returns its error number directly instead of setting errno.
    if (nErr != 0)
    {
        m_nPid = -1;
        throw std::runtime_error(std::string("the test-tool peer needs /usr/bin/python3 (apt-get "
                                             "install python3): ") +
                                 std::strerror(nErr));
    }
    const std::string aLine = readLine();
    // With the line "PORT 4711" the prefix matches at 0 and the text from index 5 gives 4711. A
    // script that ends early yields an empty or different line and fails here.
    if (aLine.rfind("PORT ", 0) != 0)
        throw std::runtime_error("the test-tool peer did not start: '" + aLine + "'");
    m_nPort = sal_uInt32(std::stoul(aLine.substr(5)));
}

CommPeer::~CommPeer()
{
    // After finish the number is -1, so a process that was already waited for is not signalled.
    if (m_nPid > 0)
    {
        ::kill(m_nPid, SIGKILL);
        ::waitpid(m_nPid, nullptr, 0);
    }
    if (m_nOut >= 0)
        ::close(m_nOut);
}

std::string CommPeer::readLine()
{
    for (;;)
    {
        // With "PORT 5\nRE" pending, "PORT 5" is returned and "RE" waits for the rest of its line.
        const auto n = m_aPending.find('\n');
        if (n != std::string::npos)
        {
            std::string aLine = m_aPending.substr(0, n);
            m_aPending.erase(0, n + 1);
            return aLine;
        }
        char a[4096];
        const ssize_t nRead = ::read(m_nOut, a, sizeof a);
        if (nRead < 0 && errno == EINTR)
            continue;
        if (nRead <= 0)
        {
            // At the end of the output or on a read error, an unfinished last line is returned
            // once; later calls give an empty string.
            std::string aRest = std::move(m_aPending);
            m_aPending.clear();
            return aRest;
        }
        m_aPending.append(a, std::size_t(nRead));
    }
}

std::vector<std::string> CommPeer::finish()
{
    std::vector<std::string> aPackets;
    bool bEnd = false;
    for (;;)
    {
        const std::string aLine = readLine();
        // An empty string means the end of the output, but a blank line from the script would stop
        // the loop as well.
        if (aLine.empty())
            break;
        if (aLine == "END")
            bEnd = true;
        else if (aLine.rfind("RECV ", 0) == 0)
            aPackets.push_back(aLine.substr(5));
    }
    int nStatus = 0;
    ::waitpid(m_nPid, &nStatus, 0);
    // Keeps the destructor from signalling a number the system may have given to another process.
    // Call finish only once.
    m_nPid = -1;
    if (!bEnd || !WIFEXITED(nStatus) || WEXITSTATUS(nStatus) != 0)
        throw std::runtime_error("the test-tool peer failed (see its error output)");
    return aPackets;
}

std::string toHex(const std::string& rBytes)
{
    static const char* const pDigits = "0123456789abcdef";
    std::string aHex;
    // Taken as unsigned, since a negative value would index before the digits. The byte 0xAF gives
    // 10 and 15, thus "af".
    for (unsigned char c : rBytes)
    {
        aHex += pDigits[c >> 4];
        aHex += pDigits[c & 15];
    }
    return aHex;
}
