// Named pipes as Unix domain sockets in a private directory of the user, refusing peers of other
// users.
#include <osl/pipe.h>

#include "internal.hxx"
#include "streamfd.hxx"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// Lets programs of one user talk over named local streams, where a name becomes a socket file in a
// directory private to that user. A server binds and listens on the name and gets one new pipe for
// each connection it accepts, while a client connects; both check the peer's user id before the
// connection becomes a pipe. Reads and writes go through the syslayer stream helpers, whose errno
// values are turned into pipe errors. Results are recorded for the calling thread and, when there
// is a pipe, in the pipe too. Closing ends the stream and removes a server's name; releasing also
// frees the object, so it comes last.
struct oslPipeImpl
{
    syslayer::StreamFd stream;
    // Identifies the pipe in the per-thread record. An address would not do, since a new pipe may
    // be allocated where a deleted one was.
    sal_uInt64 serial = 0;
    std::atomic<int> lastError{osl_Pipe_E_None};
    // A server's socket file, removed on close while it is still the one this pipe made.
    bool server = false;
    std::string path;
    // Device and inode together identify the socket file, so a file made later under the same path
    // can be told from this server's own.
    dev_t device = 0;
    ino_t inode = 0;
    std::atomic<bool> nameRemoved{false};
};

namespace
{

// Starts at 1 because serial 0 in a thread's record stands for a call that had no pipe.
std::atomic<sal_uInt64> g_nextPipeSerial{1};

// The calling thread's last pipe call; see osl_getLastPipeError.
struct LastPipeCall
{
    sal_uInt64 serial = 0;
    oslPipeError error = osl_Pipe_E_None;
};
thread_local LastPipeCall t_lastPipeCall;

// Stores the result in both places and returns it, so callers can record and test in one
// expression. The pipe's copy is overwritten by whichever thread calls last; the thread's copy is
// not touched by others.
oslPipeError recordPipeError(oslPipeImpl* pPipe, oslPipeError eError)
{
    if (pPipe)
    {
        pPipe->lastError.store(eError);
        t_lastPipeCall = {pPipe->serial, eError};
    }
    else
        t_lastPipeCall = {0, eError};
    return eError;
}

// Closes fd whatever happens and reports eError for the calling thread.
oslPipe fail(int fd, oslPipeError eError)
{
    if (fd >= 0)
        ::close(fd);
    recordPipeError(nullptr, eError);
    return nullptr;
}

// The stream helpers' err becomes a pipe error here: ECANCELED means that this pipe was closed,
// ECONNRESET and EPIPE that the other end is gone.
oslPipeError pipeErrorOfErrno(int nError)
{
    switch (nError)
    {
    case 0:
        return osl_Pipe_E_None;
    case ECANCELED:
        return osl_Pipe_E_Closed;
    case ECONNRESET:
    case EPIPE:
        return osl_Pipe_E_ConnectionReset;
    default:
        return osl_Pipe_E_System;
    }
}

// Client and server find each other only if both arrive at the same directory, so they need the
// same environment variables, or the same effective user id for the /tmp fallback. A variable that
// is set but empty counts as unset.
std::string candidateDirectory()
{
    if (const char* own = std::getenv("QUOR_PIPE_DIR"); own && *own)
    {
        // "/run/q//" becomes "/run/q", while "/" alone stays as it is because of the size test.
        std::string dir = own;
        // "dir/" would let lstat follow a symbolic link.
        while (dir.size() > 1 && dir.back() == '/')
            dir.pop_back();
        return dir;
    }
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        return std::string(runtime) + "/quor";
    return "/tmp/quor-pipe-" + std::to_string(::geteuid());
}

// A directory only this user may enter, made when missing.
bool privateDirectory(std::string& rDir)
{
    // mkdir makes the last component only; with a missing parent it fails with ENOENT and the
    // directory is refused.
    std::string dir = candidateDirectory();
    if (::mkdir(dir.c_str(), 0700) == 0)
        ::chmod(dir.c_str(), 0700); // in case the umask took the owner's bits
    else if (errno != EEXIST)
        return false;
    // Checked even after a successful mkdir, and with lstat, so a symbolic link at this path is
    // refused instead of followed. Any group or other permission bit also refuses it: 0750 & 077
    // leaves 050, 0700 leaves 0.
    struct stat st;
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & 077) != 0)
        return false;
    rDir = dir;
    return true;
}

// The name must stay a single path component inside the directory. An embedded null would cut the
// path short when it is used as a C string.
bool validName(const std::string& rName)
{
    return !rName.empty() && rName != "." && rName != ".." &&
           rName.find('/') == std::string::npos && rName.find('\0') == std::string::npos;
}

oslPipeError socketAddress(rtl_uString* pName, std::string& rDir, sockaddr_un& rAddr)
{
    std::string name = syslayer::toUtf8(pName);
    if (!validName(name))
        return osl_Pipe_E_InvalidName;
    if (!privateDirectory(rDir))
        return osl_Pipe_E_Directory;
    std::string path = rDir + "/" + name;
    // The limit counts UTF-8 bytes of directory, slash and name together. With the 108 bytes Linux
    // gives sun_path, a path of 107 still fits with its terminator and one of 108 is refused.
    if (path.size() >= sizeof rAddr.sun_path)
        return osl_Pipe_E_InvalidName;
    rAddr = sockaddr_un{};
    rAddr.sun_family = AF_UNIX;
    std::memcpy(rAddr.sun_path, path.c_str(), path.size() + 1);
    return osl_Pipe_E_None;
}

// The kernel supplies these credentials, so the peer cannot state a user id of its own choosing. A
// failed query counts as another user.
bool peerIsThisUser(int fd)
{
    ucred cred{};
    socklen_t len = sizeof cred;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == ::geteuid();
}

int newUnixSocket()
{
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
}

// Wraps a connected or listening descriptor. The result is a plain connection until createServer
// marks it as a server, and on failure the error is already recorded for the thread.
oslPipe newPipe(int fd)
{
    auto* p = new (std::nothrow) oslPipeImpl;
    if (!p)
        return fail(fd, osl_Pipe_E_System);
    if (!syslayer::initStreamFd(p->stream, fd))
    {
        delete p;
        return fail(-1, osl_Pipe_E_System);
    }
    p->serial = g_nextPipeSerial.fetch_add(1);
    recordPipeError(p, osl_Pipe_E_None);
    return p;
}

// Whether a server answers at the address; a file nobody listens on is stale.
bool serverAnswers(const sockaddr_un& rAddr)
{
    int probe = newUnixSocket();
    if (probe < 0)
        return true; // cannot tell: never take the name over
    // ECONNREFUSED means a socket file without a listener and ENOENT that the file is gone. Any
    // other failure, such as EAGAIN from a full backlog, counts as a live server. A server that
    // does answer sees the probe as a connection that ends at once.
    bool live = ::connect(probe, reinterpret_cast<const sockaddr*>(&rAddr), sizeof rAddr) == 0 ||
                (errno != ECONNREFUSED && errno != ENOENT);
    ::close(probe);
    return live;
}

// Binds fd to the name, taking over a stale socket file. The directory lock keeps two servers
// starting at once from removing each other's fresh socket.
oslPipeError bindName(int fd, const std::string& rDir, const sockaddr_un& rAddr)
{
    int dirFd = ::open(rDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0 || ::flock(dirFd, LOCK_EX) != 0)
    {
        if (dirFd >= 0)
            ::close(dirFd);
        return osl_Pipe_E_Directory;
    }
    // The first bind normally succeeds. Only EADDRINUSE leads to the probe, and only a file found
    // stale is unlinked before the single second attempt.
    oslPipeError result = osl_Pipe_E_None;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&rAddr), sizeof rAddr) != 0)
    {
        struct stat st;
        if (errno != EADDRINUSE)
            result = osl_Pipe_E_System;
        else if (serverAnswers(rAddr))
            result = osl_Pipe_E_AlreadyExists;
        // Stale, or removed by its server meanwhile; never remove what is not a socket.
        else if (::lstat(rAddr.sun_path, &st) == 0 &&
                 (!S_ISSOCK(st.st_mode) || ::unlink(rAddr.sun_path) != 0))
            result = osl_Pipe_E_System;
        else if (::bind(fd, reinterpret_cast<const sockaddr*>(&rAddr), sizeof rAddr) != 0)
            result = osl_Pipe_E_System;
    }
    ::close(dirFd); // also drops the lock
    return result;
}

oslPipe createServer(const std::string& rDir, const sockaddr_un& rAddr)
{
    int fd = newUnixSocket();
    if (fd < 0)
        return fail(-1, osl_Pipe_E_System);
    if (oslPipeError e = bindName(fd, rDir, rAddr); e != osl_Pipe_E_None)
        return fail(fd, e);
    struct stat st;
    // The file's identity is taken now for removeName to compare later. The descriptor is made
    // non-blocking so that accept4 cannot hang when a connection reported by poll is gone by then.
    // From here on each failure must also unlink the file that bindName made.
    if (::lstat(rAddr.sun_path, &st) != 0 || ::listen(fd, SOMAXCONN) != 0 ||
        !syslayer::setNonBlocking(fd, true))
    {
        ::unlink(rAddr.sun_path);
        return fail(fd, osl_Pipe_E_System);
    }
    oslPipe p = newPipe(fd);
    if (!p)
    {
        ::unlink(rAddr.sun_path);
        return nullptr;
    }
    p->server = true;
    p->path = rAddr.sun_path;
    p->device = st.st_dev;
    p->inode = st.st_ino;
    return p;
}

oslPipe openClient(const sockaddr_un& rAddr)
{
    int fd = newUnixSocket();
    if (fd < 0)
        return fail(-1, osl_Pipe_E_System);
    // errno is read while the arguments are evaluated, before fail calls close, which could change
    // it.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&rAddr), sizeof rAddr) != 0)
        return fail(fd, (errno == ENOENT || errno == ECONNREFUSED) ? osl_Pipe_E_NotFound
                                                                   : osl_Pipe_E_System);
    if (!peerIsThisUser(fd))
        return fail(fd, osl_Pipe_E_PeerRefused);
    return newPipe(fd);
}

// exchange returns the previous value, so only the first caller goes on, even if two threads close
// the pipe together.
void removeName(oslPipeImpl& rPipe)
{
    if (!rPipe.server || rPipe.nameRemoved.exchange(true))
        return;
    // Only the file this server made: a later server may have taken the name over.
    struct stat st;
    if (::lstat(rPipe.path.c_str(), &st) == 0 && st.st_dev == rPipe.device &&
        st.st_ino == rPipe.inode)
        ::unlink(rPipe.path.c_str());
}

} // namespace

extern "C"
{

    // On failure there is no pipe to ask, so the reason is available from
    // osl_getLastPipeError(nullptr) on the same thread. A mode outside the enum falls through the
    // switch to a system error.
    oslPipe osl_createPipe(rtl_uString* pName, oslPipeMode eMode)
    {
        std::string dir;
        sockaddr_un addr;
        if (oslPipeError e = socketAddress(pName, dir, addr); e != osl_Pipe_E_None)
            return fail(-1, e);
        switch (eMode)
        {
        case osl_Pipe_OPEN:
            return openClient(addr);
        case osl_Pipe_CREATE:
            return createServer(dir, addr);
        }
        return fail(-1, osl_Pipe_E_System);
    }

    // Blocks until a connection from this user arrives, the pipe is closed or an error occurs.
    // Peers of other users are dropped without the caller noticing.
    oslPipe osl_acceptPipe(oslPipe pPipe)
    {
        if (!pPipe || !pPipe->server)
        {
            recordPipeError(pPipe, osl_Pipe_E_System);
            return nullptr;
        }
        syslayer::Deadline forever(nullptr);
        for (;;)
        {
            switch (syslayer::waitForStream(pPipe->stream, POLLIN, forever))
            {
            case syslayer::WaitResult::Ready:
                // Leaves only the switch; the loop goes on to accept4.
                break;
            case syslayer::WaitResult::Closed:
                recordPipeError(pPipe, osl_Pipe_E_Closed);
                return nullptr;
            case syslayer::WaitResult::TimedOut:
            case syslayer::WaitResult::Error:
                recordPipeError(pPipe, osl_Pipe_E_System);
                return nullptr;
            }
            int fd = ::accept4(pPipe->stream.fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
            {
                // The connection vanished or another thread took it, so wait for the next one.
                if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ||
                    errno == ECONNABORTED)
                    continue;
                recordPipeError(pPipe, osl_Pipe_E_System);
                return nullptr;
            }
            if (!peerIsThisUser(fd))
            {
                ::close(fd);
                continue;
            }
            oslPipe pConnection = newPipe(fd);
            // newPipe has just made the connection this thread's last call; recording again puts
            // the server pipe back in that place.
            recordPipeError(pPipe, pConnection ? osl_Pipe_E_None : osl_Pipe_E_System);
            return pConnection;
        }
    }

    // Only connections carry data, so a server pipe is refused. When err maps to an error the
    // caller gets -1, even if some bytes were already transferred.
    sal_Int32 osl_readPipe(oslPipe pPipe, void* pBuffer, sal_Int32 nBytes)
    {
        if (!pPipe || pPipe->server)
        {
            recordPipeError(pPipe, osl_Pipe_E_System);
            return -1;
        }
        int err;
        sal_Int32 n = syslayer::readFully(pPipe->stream, pBuffer, nBytes, err);
        return recordPipeError(pPipe, pipeErrorOfErrno(err)) == osl_Pipe_E_None ? n : -1;
    }

    sal_Int32 osl_writePipe(oslPipe pPipe, const void* pBuffer, sal_Int32 nBytes)
    {
        if (!pPipe || pPipe->server)
        {
            recordPipeError(pPipe, osl_Pipe_E_System);
            return -1;
        }
        int err;
        sal_Int32 n = syslayer::writeFully(pPipe->stream, pBuffer, nBytes, err);
        return recordPipeError(pPipe, pipeErrorOfErrno(err)) == osl_Pipe_E_None ? n : -1;
    }

    sal_Int64 osl_writePipeGathered(oslPipe pPipe, const oslPiece* pPieces, sal_Int32 nPieces)
    {
        if (!pPipe || pPipe->server)
        {
            recordPipeError(pPipe, osl_Pipe_E_System);
            return -1;
        }
        int err;
        sal_Int64 n = syslayer::writeGathered(pPipe->stream, pPieces, nPieces, err);
        return recordPipeError(pPipe, pipeErrorOfErrno(err)) == osl_Pipe_E_None ? n : -1;
    }

    // Leaves the object allocated, so other calls may still hold the pointer and the last error
    // stays readable until osl_releasePipe.
    void osl_closePipe(oslPipe pPipe)
    {
        if (!pPipe)
            return;
        syslayer::closeStreamFd(pPipe->stream);
        removeName(*pPipe);
    }

    // Frees the object, so no other thread may still be using the pipe.
    void osl_releasePipe(oslPipe pPipe)
    {
        if (!pPipe)
            return;
        osl_closePipe(pPipe);
        syslayer::releaseStreamFd(pPipe->stream);
        delete pPipe;
    }

    // Prefers the calling thread's own result, so another thread's failure on the same pipe does
    // not hide it. If this thread's last call was on a different pipe, the answer is the latest
    // result any thread left in pPipe.
    oslPipeError osl_getLastPipeError(oslPipe pPipe)
    {
        if (!pPipe || t_lastPipeCall.serial == pPipe->serial)
            return t_lastPipeCall.error;
        return oslPipeError(pPipe->lastError.load());
    }

    void osl_getPipeErrorText(oslPipeError eError, rtl_uString** ppText)
    {
        if (!ppText)
            return;
        // Stays in place for a value outside the enum, as the switch has no default.
        const char* text = "unknown pipe error";
        switch (eError)
        {
        case osl_Pipe_E_None:
            text = "no error";
            break;
        case osl_Pipe_E_NotFound:
            text = "no server has this pipe name";
            break;
        case osl_Pipe_E_AlreadyExists:
            text = "a server has this pipe name already";
            break;
        case osl_Pipe_E_InvalidName:
            text = "invalid pipe name";
            break;
        case osl_Pipe_E_Directory:
            text = "the pipe directory is missing or not private to this user";
            break;
        case osl_Pipe_E_PeerRefused:
            text = "the pipe's server runs as another user";
            break;
        case osl_Pipe_E_Closed:
            text = "the pipe is closed";
            break;
        case osl_Pipe_E_ConnectionReset:
            text = "the other end has closed the pipe";
            break;
        case osl_Pipe_E_System:
            text = "system error";
            break;
        }
        syslayer::setFromUtf8(ppText, text);
    }

    // Also creates the directory when it is missing.
    sal_Bool osl_getPipeDirectory(rtl_uString** ppPath)
    {
        std::string dir;
        if (!ppPath || !privateDirectory(dir))
        {
            recordPipeError(nullptr, osl_Pipe_E_Directory);
            return false;
        }
        syslayer::setFromUtf8(ppPath, dir);
        recordPipeError(nullptr, osl_Pipe_E_None);
        return true;
    }

} // extern "C"
