// A whole file read into memory, with the reason when it cannot be: one reader for every
// library, each caller choosing what a missing or unreadable file means to it.

#ifndef OSL_FILECONTENTS_HXX
#define OSL_FILECONTENTS_HXX

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace osl
{
// Why a file could not be read.
enum class FileReadError
{
    None,
    NoSuchFile,    // the path names nothing (ENOENT, ENOTDIR)
    CannotOpen,    // it is there but did not open (EACCES, ELOOP, ...)
    NoRegularFile, // a folder, FIFO, device or socket: nothing a whole-file reader may take
    TooLarge,      // larger than the caller's bound, before or while it was read
    ReadFailed,    // it opened, a read failed (EIO)
};

// How reading a whole file went. nErrno is 0 when the file was read; otherwise the errno of the
// step that failed: the opening (ENOENT, EACCES, ENXIO for a socket) or what came after it
// (EIO; EISDIR for a folder, ENODEV for another file that is no regular one; EFBIG past the
// bound). bOpened tells whether the file had opened.
struct FileRead
{
    FileReadError eError = FileReadError::None;
    int nErrno = 0;
    bool bOpened = false;
    explicit operator bool() const { return eError == FileReadError::None; }
};

// Opens a regular file for reading, no larger than nMaxSize, or says why not in rWhy and
// answers -1. The opening does not block (a FIFO's open would wait for a writer) and the
// descriptor, not the name, is asked what it is, so nothing swapped in after a look by name is
// read. The descriptor returned blocks again (a regular file's reads never wait) and closes on
// exec; the caller closes it. pSize, where given, gets the file's size at the opening.
[[nodiscard]] inline int openRegularFile(const std::string& rSystemPath, FileRead& rWhy,
                                         std::size_t nMaxSize = SIZE_MAX,
                                         std::uintmax_t* pSize = nullptr)
{
    rWhy = FileRead();
    const int nFd = ::open(rSystemPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (nFd < 0)
    {
        const int nErrno = errno ? errno : EIO;
        // a socket is not opened at all
        rWhy.eError = nErrno == ENOENT || nErrno == ENOTDIR ? FileReadError::NoSuchFile
                      : nErrno == ENXIO                     ? FileReadError::NoRegularFile
                                                            : FileReadError::CannotOpen;
        rWhy.nErrno = nErrno;
        return -1;
    }
    rWhy.bOpened = true;
    struct stat aStat;
    if (::fstat(nFd, &aStat) != 0)
        rWhy = {FileReadError::ReadFailed, errno ? errno : EIO, true};
    else if (!S_ISREG(aStat.st_mode))
        rWhy = {FileReadError::NoRegularFile, S_ISDIR(aStat.st_mode) ? EISDIR : ENODEV, true};
    else if (std::uintmax_t(aStat.st_size) > nMaxSize)
        rWhy = {FileReadError::TooLarge, EFBIG, true};
    else if (const int nFlags = ::fcntl(nFd, F_GETFL);
             nFlags == -1 || ::fcntl(nFd, F_SETFL, nFlags & ~O_NONBLOCK) != 0)
        rWhy = {FileReadError::ReadFailed, errno ? errno : EIO, true};
    else
    {
        if (pSize)
            *pSize = std::uintmax_t(aStat.st_size);
        return nFd;
    }
    ::close(nFd);
    return -1;
}

// Reads the regular file at the system path into rBytes (a std::string or a vector of bytes),
// its bytes as they are (NULs, any encoding), up to nMaxSize bytes: a file that grows past the
// bound while it is read is too large as well. Files whose size the system does not know
// beforehand (/proc) read to their end. On a failure rBytes is left empty, so a caller that
// treats an unreadable file as empty may use it as it is.
template <class Bytes>
[[nodiscard]] FileRead readFileBytes(const std::string& rSystemPath, Bytes& rBytes,
                                     std::size_t nMaxSize = SIZE_MAX)
{
    rBytes.clear();
    FileRead aResult;
    std::uintmax_t nSize = 0;
    const int nFd = openRegularFile(rSystemPath, aResult, nMaxSize, &nSize);
    if (nFd < 0)
        return aResult;
    // Room for a little more than the file's size, so that its end shows without a resize;
    // a file whose size the system does not tell (0 in /proc) grows its room as it is read.
    rBytes.resize(std::size_t(nSize) + 8192);
    std::size_t nHave = 0;
    for (;;)
    {
        if (rBytes.size() - nHave < 8192)
            rBytes.resize(nHave + std::max<std::size_t>(nHave / 2, 65536));
        const ::ssize_t n = ::read(nFd, rBytes.data() + nHave, rBytes.size() - nHave);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
        {
            aResult = {FileReadError::ReadFailed, errno ? errno : EIO, true};
            break;
        }
        if (n == 0)
            break;
        if (std::size_t(n) > nMaxSize - nHave)
        {
            aResult = {FileReadError::TooLarge, EFBIG, true};
            break;
        }
        nHave += std::size_t(n);
    }
    ::close(nFd);
    rBytes.resize(aResult ? nHave : 0);
    return aResult;
}

[[nodiscard]] inline FileRead readFileContents(const std::string& rSystemPath,
                                               std::string& rContents,
                                               std::size_t nMaxSize = SIZE_MAX)
{
    return readFileBytes(rSystemPath, rContents, nMaxSize);
}
} // namespace osl

#endif
