// SANE as the scanner's source manager: devices, the chosen source, and a scan as a bitmap, each
// asked of the scan helper quorscan, a process of its own.
#include "sanesource.hxx"

#include "scanreply.hxx"
#include "sourcedialog.hxx"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

extern char** environ;

namespace twainscan
{
namespace
{
using Clock = std::chrono::steady_clock;

// A helper that does not answer set-up or the device list within this is given up: the scanner
// cannot be used, and a job waiting for it ends.
constexpr std::chrono::seconds ANSWER_BOUND{10};

// False at the end of the stream, or once the deadline (if any) has passed.
bool readAll(int nFd, void* pData, size_t nSize, std::optional<Clock::time_point> aDeadline)
{
    auto* p = static_cast<char*>(pData);
    while (nSize > 0)
    {
        if (aDeadline)
        {
            const auto nLeft =
                std::chrono::ceil<std::chrono::milliseconds>(*aDeadline - Clock::now()).count();
            pollfd aPoll{nFd, POLLIN, 0};
            const int nReady = nLeft > 0 ? ::poll(&aPoll, 1, int(nLeft)) : 0;
            if (nReady < 0 && errno == EINTR)
                continue;
            if (nReady <= 0)
                return false;
        }
        const ssize_t n = ::read(nFd, p, nSize);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        nSize -= size_t(n);
    }
    return true;
}

// The helper beside this library; QUOR_SCAN_HELPER names another program in its place (a
// stand-in that holds a scan open for as long as its caller wants).
std::string helperPath()
{
    if (const char* pHelper = std::getenv("QUOR_SCAN_HELPER"); pHelper && *pHelper)
        return pHelper;
    Dl_info aInfo{};
    if (!::dladdr(reinterpret_cast<void*>(&helperPath), &aInfo) || !aInfo.dli_fname)
        return protocol::HELPER_NAME;
    std::string aPath = aInfo.dli_fname;
    const size_t nSlash = aPath.rfind('/');
    return (nSlash == std::string::npos ? std::string() : aPath.substr(0, nSlash + 1)) +
           protocol::HELPER_NAME;
}

// Runs the helper with the arguments and returns its answer; none when it cannot be started or
// ends without a whole one. The helper is spawned (no fork of this process, whose other threads
// may hold locks) and waited for once it has answered. bBounded: an answer that has not come
// within ANSWER_BOUND is none, and the helper is ended.
std::optional<Reply> askHelper(const std::vector<std::string>& rArgs, bool bBounded)
{
    const std::string aHelper = helperPath();
    std::vector<char*> aArgv{const_cast<char*>(aHelper.c_str())};
    for (const std::string& r : rArgs)
        aArgv.push_back(const_cast<char*>(r.c_str()));
    aArgv.push_back(nullptr);
    int aFds[2];
    if (::pipe2(aFds, O_CLOEXEC) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t aActions;
    posix_spawn_file_actions_init(&aActions);
    posix_spawn_file_actions_adddup2(&aActions, aFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&aActions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t nChild = -1;
    const int nError =
        ::posix_spawn(&nChild, aHelper.c_str(), &aActions, nullptr, aArgv.data(), environ);
    posix_spawn_file_actions_destroy(&aActions);
    ::close(aFds[1]);
    std::optional<Reply> aReply;
    if (nError == 0)
    {
        const std::optional<Clock::time_point> aDeadline =
            bBounded ? std::optional(Clock::now() + ANSWER_BOUND) : std::nullopt;
        aReply = readReply([&](void* pData, size_t nSize)
                           { return readAll(aFds[0], pData, nSize, aDeadline); });
    }
    ::close(aFds[0]);
    if (nError != 0)
        return std::nullopt;
    if (!aReply)
    {
        // An answer that makes no sense or does not come: no more of it.
        ::kill(nChild, SIGKILL);
        std::fprintf(stderr, "twainscan: the scan helper %s gave no answer to \"%s\"%s\n",
                     aHelper.c_str(), rArgs.front().c_str(),
                     bBounded ? " in time: the scanner is not used" : "");
    }
    while (::waitpid(nChild, nullptr, 0) < 0 && errno == EINTR)
    {
    }
    return aReply;
}

} // namespace

std::string& chosenSource()
{
    static std::string aName;
    return aName;
}

SaneSource::~SaneSource()
{
    closeSource();
    closeManager();
}

bool SaneSource::setUp(std::string& rWhy)
{
    m_bSetUp = false;
    m_aDevices.clear();
    for (const std::string_view aAsk : {"init", "devices"})
    {
        const std::optional<Reply> aReply = askHelper({std::string(aAsk)}, true);
        if (!aReply)
        {
            rWhy = "the scan helper " + helperPath() + " gave no answer in time";
            return false;
        }
        if (aReply->eResult != protocol::Result::DONE)
        {
            rWhy = failureText(aReply->aBytes);
            if (rWhy.empty())
                rWhy = std::string("the scan helper could not ") +
                       (aAsk == "init" ? "set SANE up" : "list the devices");
            return false;
        }
        if (aAsk == "devices")
            m_aDevices = deviceNames(aReply->aBytes);
    }
    m_bSetUp = true;
    return true;
}

bool SaneSource::openManager()
{
    m_bManagerOpen = m_bSetUp;
    return m_bManagerOpen;
}

void SaneSource::closeManager()
{
    closeSource();
    m_bManagerOpen = false;
}

bool SaneSource::userSelect(std::string& rName)
{
    if (!m_bManagerOpen)
        return false;
    std::string aCurrent;
    if (!defaultOf(m_aDevices, aCurrent))
        return false;
    // A person picks one of the devices; the choice holds for later scans.
    const std::optional<std::string> aChosen = chooseSource(m_aDevices, aCurrent);
    if (!aChosen)
        return false;
    chosenSource() = rName = *aChosen;
    return true;
}

bool SaneSource::defaultSource(std::string& rName)
{
    return m_bManagerOpen && defaultOf(m_aDevices, rName);
}

bool SaneSource::defaultOf(const std::vector<std::string>& rNames, std::string& rName)
{
    const char* pWanted = std::getenv("SANE_DEFAULT_DEVICE");
    const std::string aWanted = !chosenSource().empty() ? chosenSource() : pWanted ? pWanted : "";
    for (const std::string& rDevice : rNames)
        if (rDevice == aWanted)
        {
            rName = aWanted;
            return true;
        }
    if (rNames.empty())
        return false;
    rName = rNames.front();
    return true;
}

bool SaneSource::openSource(const std::string& rName)
{
    closeSource();
    // The device is opened by the scan's own process; here it only has to be there.
    if (!m_bManagerOpen || rName.empty())
        return false;
    m_aSource = rName;
    return true;
}

void SaneSource::closeSource()
{
    m_aSource.clear();
}

SaneSource::Result SaneSource::scan(std::vector<sal_uInt8>& rDIB, std::string& rError)
{
    rDIB.clear();
    if (m_aSource.empty())
    {
        rError = "no scanner is open";
        return Result::FAILED;
    }
    const std::string aName = m_aSource;
    std::optional<Reply> aReply = askHelper({"scan", aName}, false);
    if (!aReply)
    {
        rError = "the scan helper " + helperPath() + " gave no answer";
        return Result::FAILED;
    }
    switch (aReply->eResult)
    {
    case protocol::Result::DONE:
        rDIB = std::move(aReply->aBytes);
        return Result::DONE;
    case protocol::Result::CANCELLED:
        rError = "the scan was cancelled";
        return Result::CANCELLED;
    case protocol::Result::FAILED:
        break;
    }
    rError = failureText(aReply->aBytes);
    if (rError.empty())
        rError = "the scanner gave no reason";
    return Result::FAILED;
}

} // namespace twainscan
