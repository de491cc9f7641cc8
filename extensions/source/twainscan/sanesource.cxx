// SANE as the scanner's source manager: devices, the chosen source, and a scan as a bitmap, each
// asked of the scan helper quorscan, a process of its own.
#include "sanesource.hxx"

#include "scanprotocol.hxx"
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

extern char** environ;

namespace twainscan
{
namespace
{
// What the helper answers: how its work ended, and the bytes it made (a bitmap, device names,
// or why it failed).
struct Reply
{
    SaneSource::Result eResult = SaneSource::Result::FAILED;
    std::vector<sal_uInt8> aBytes;
};

using Clock = std::chrono::steady_clock;

// Set-up and the device list are asked on the user-interface thread: a helper that does not
// answer them within this is given up.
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

std::optional<Reply> readReply(int nFd, std::optional<Clock::time_point> aDeadline)
{
    sal_uInt32 nResult = 0;
    sal_uInt64 nSize = 0;
    if (!readAll(nFd, &nResult, sizeof nResult, aDeadline) ||
        !readAll(nFd, &nSize, sizeof nSize, aDeadline) ||
        nResult > sal_uInt32(protocol::Result::FAILED) || nSize > protocol::MAX_ANSWER_BYTES)
        return std::nullopt;
    const protocol::Result eResult = protocol::Result(nResult);
    Reply aReply{eResult == protocol::Result::DONE        ? SaneSource::Result::DONE
                 : eResult == protocol::Result::CANCELLED ? SaneSource::Result::CANCELLED
                                                          : SaneSource::Result::FAILED,
                 std::vector<sal_uInt8>(size_t(nSize))};
    if (!readAll(nFd, aReply.aBytes.data(), aReply.aBytes.size(), aDeadline))
        return std::nullopt;
    return aReply;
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
        aReply = readReply(aFds[0],
                           bBounded ? std::optional(Clock::now() + ANSWER_BOUND) : std::nullopt);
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

std::vector<std::string> devices()
{
    const std::optional<Reply> aReply = askHelper({"devices"}, true);
    std::vector<std::string> aNames;
    if (!aReply || aReply->eResult != SaneSource::Result::DONE)
        return aNames;
    std::string aName;
    for (const sal_uInt8 c : aReply->aBytes)
        if (c == '\n')
            aNames.push_back(std::move(aName)), aName.clear();
        else
            aName.push_back(char(c));
    return aNames;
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

bool SaneSource::openManager()
{
    if (!m_bManagerOpen)
    {
        const std::optional<Reply> aReply = askHelper({"init"}, true);
        m_bManagerOpen = aReply && aReply->eResult == Result::DONE;
    }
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
    const std::vector<std::string> aNames = devices();
    std::string aCurrent;
    if (!defaultOf(aNames, aCurrent))
        return false;
    // A person picks one of the devices; the choice holds for later scans.
    const std::optional<std::string> aChosen = chooseSource(aNames, aCurrent);
    if (!aChosen)
        return false;
    chosenSource() = rName = *aChosen;
    return true;
}

bool SaneSource::defaultSource(std::string& rName)
{
    return m_bManagerOpen && defaultOf(devices(), rName);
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
        rError = "the scanner failed: the scan helper " + helperPath() + " gave no answer";
        return Result::FAILED;
    }
    switch (aReply->eResult)
    {
    case Result::DONE:
        rDIB = std::move(aReply->aBytes);
        return Result::DONE;
    case Result::CANCELLED:
        rError = "the scan was cancelled";
        return Result::CANCELLED;
    case Result::FAILED:
        break;
    }
    rError.assign(aReply->aBytes.begin(), aReply->aBytes.end());
    return Result::FAILED;
}

} // namespace twainscan
