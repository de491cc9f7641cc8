// Plain file access of the dBASE file layer: positioned reads and writes with a read cache and
// change detection.
#include <dbase/rawfile.hxx>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace connectivity::dbase
{

namespace
{
// Has to stay a power of two: readAt rounds offsets and lengths to it with bit masks.
constexpr std::size_t RANDOM_WINDOW = 4096;

// Joins file, kind and detail with colons, so a refused write to a.dbf reads "a.dbf: file is
// read-only: write refused". With an empty detail the last colon is left out too.
std::string composeMessage(DbaseFileError::Kind kind, const std::string& file,
                           const std::string& detail)
{
    const char* what = "error";
    switch (kind)
    {
    case DbaseFileError::Kind::InvalidFormat:
        what = "invalid format";
        break;
    case DbaseFileError::Kind::Io:
        what = "input/output error";
        break;
    case DbaseFileError::Kind::ValueTooLong:
        what = "value too long";
        break;
    case DbaseFileError::Kind::Unconvertible:
        what = "value not convertible";
        break;
    case DbaseFileError::Kind::Unencodable:
        what = "text not representable";
        break;
    case DbaseFileError::Kind::ReadOnly:
        what = "file is read-only";
        break;
    case DbaseFileError::Kind::Unsupported:
        what = "unsupported";
        break;
    case DbaseFileError::Kind::DuplicateKey:
        what = "duplicate key";
        break;
    case DbaseFileError::Kind::Missing:
        what = "file is missing";
        break;
    }
    return file + ": " + what + (detail.empty() ? std::string() : ": " + detail);
}

using FileId = std::pair<sal_uInt64, sal_uInt64>;

// Writes made through this process's objects, per file (device and inode).
class WriteCounts
{
public:
    sal_uInt64 bump(const FileId& id)
    {
        std::lock_guard<std::mutex> guard(m_aMutex);
        return ++m_aCounts[id];
    }
    // A file not written yet counts as 0 and gets no entry; its first bump returns 1.
    sal_uInt64 get(const FileId& id)
    {
        std::lock_guard<std::mutex> guard(m_aMutex);
        auto it = m_aCounts.find(id);
        return it == m_aCounts.end() ? 0 : it->second;
    }

private:
    std::mutex m_aMutex;
    std::map<FileId, sal_uInt64> m_aCounts;
};

// One instance serves all RawFile objects. It is built on the first call, which the language makes
// thread-safe; later access is guarded by the mutex inside.
WriteCounts& writeCounts()
{
    static WriteCounts s_aCounts;
    return s_aCounts;
}

sal_Int64 nanoseconds(const struct timespec& t)
{
    return sal_Int64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// File times move in steps of the kernel's coarse clock (a few milliseconds), so a file another
// writer changed this recently may change again without its times moving: it is not trusted
// yet. After this object's own write it is: a second writer within the same step would be
// writing at the same time, which dBASE files do not survive anyway.
constexpr sal_Int64 UNSETTLED_NS = 100 * 1000000;

sal_Int64 nowNs()
{
    struct timespec now
    {
    };
    ::clock_gettime(CLOCK_REALTIME, &now);
    return nanoseconds(now);
}

// The later of the two times decides. A time ahead of the clock gives a negative difference and so
// also counts as recent.
bool recentlyChanged(const struct stat& st)
{
    return nowNs() - std::max(nanoseconds(st.st_mtim), nanoseconds(st.st_ctim)) < UNSETTLED_NS;
}
} // namespace

bool isPlainFileName(const std::string& name)
{
    // The explicit length 3 puts the NUL into the searched set; without it the string would end
    // after the backslash. "a/b" is refused, while "..dbf" passes because only the exact names "."
    // and ".." are excluded.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// The base class is initialised before the members, so the message is composed while file still
// holds its text; only then is it moved into m_sFile.
DbaseFileError::DbaseFileError(Kind kind, std::string file, const std::string& detail)
    : std::runtime_error(composeMessage(kind, file, detail)), m_eKind(kind),
      m_sFile(std::move(file)), m_sDetail(detail)
{
}

std::unique_ptr<RawFile> RawFile::open(const std::string& path, Mode mode, std::string* errorText)
{
    int flags = O_CLOEXEC;
    switch (mode)
    {
    case Mode::ReadOnly:
        flags |= O_RDONLY;
        break;
    case Mode::ReadWrite:
        flags |= O_RDWR;
        break;
    case Mode::CreateNew:
        // O_EXCL makes the open fail if the path already exists, so an existing file is never
        // overwritten in this mode.
        flags |= O_RDWR | O_CREAT | O_EXCL;
        break;
    case Mode::CreateOrTruncate:
        flags |= O_RDWR | O_CREAT | O_TRUNC;
        break;
    }
    int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0)
    {
        if (errorText)
            *errorText = std::strerror(errno);
        return nullptr;
    }
    struct stat st
    {
    };
    // A directory or device can be opened too, but the size, times and positioned access used here
    // are meant for regular files, so others are closed and refused.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    {
        if (errorText)
            *errorText = "not a regular file";
        ::close(fd);
        return nullptr;
    }
    std::unique_ptr<RawFile> file(
        new RawFile(fd, path, mode != Mode::ReadOnly, sal_uInt64(st.st_size)));
    State& state = file->m_aState;
    state.device = sal_uInt64(st.st_dev);
    state.inode = sal_uInt64(st.st_ino);
    state.size = sal_uInt64(st.st_size);
    state.modifiedNs = nanoseconds(st.st_mtim);
    state.changedNs = nanoseconds(st.st_ctim);
    // Writes counted before this point belong to the baseline; only later ones make checkChanged
    // report a change.
    state.generation = writeCounts().get({state.device, state.inode});
    return file;
}

RawFile::RawFile(int fd, std::string path, bool writable, sal_uInt64 size)
    : m_nFd(fd), m_sPath(std::move(path)), m_bWritable(writable), m_nSize(size)
{
}

RawFile::~RawFile()
{
    ::close(m_nFd);
}

// Reads errno, so it must be called before another call can overwrite the value.
void RawFile::fail(const char* what) const
{
    throw DbaseFileError(DbaseFileError::Kind::Io, m_sPath,
                         std::string(what) + ": " + std::strerror(errno));
}

void RawFile::setCacheSize(std::size_t bytes)
{
    // Sizes below 512 are raised to 512. The buffer is released here and allocated again by the
    // next read that needs it.
    m_nCacheSize = std::max<std::size_t>(bytes, 512);
    m_aCache.clear();
    m_nCacheFill = 0;
}

std::size_t RawFile::readAt(sal_uInt64 offset, void* buffer, std::size_t count) const
{
    // This test must come first: with an offset past the end, the subtraction below would wrap to
    // a huge count.
    if (offset >= m_nSize || count == 0)
        return 0;
    count = std::size_t(std::min<sal_uInt64>(count, m_nSize - offset));
    auto* out = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < count)
    {
        sal_uInt64 pos = offset + done;
        if (pos >= m_nCacheStart && pos < m_nCacheStart + m_nCacheFill)
        {
            std::size_t n = std::min<std::size_t>(count - done,
                                                  std::size_t(m_nCacheStart + m_nCacheFill - pos));
            std::memcpy(out + done, m_aCache.data() + (pos - m_nCacheStart), n);
            done += n;
            continue;
        }
        // Applies to what is still missing, after cached bytes were copied. With a 512 byte cache
        // and 100 bytes held, a request for 700 leaves 600 and goes directly to the file, while
        // one for 600 leaves 500 and refills the cache.
        if (count - done >= m_nCacheSize)
            return done + readFresh(pos, out + done, count - done); // large reads bypass the cache
        // Sequential reads fill the whole cache; a jump elsewhere (reading in index order)
        // fetches just the aligned block around it.
        const bool sequential = m_nCacheFill != 0 && pos == m_nCacheStart + m_nCacheFill;
        std::size_t window = m_nCacheSize;
        sal_uInt64 start = pos;
        if (!sequential && m_nCacheSize > RANDOM_WINDOW)
        {
            // For 100 bytes at position 10000, start becomes 8192 and the window 1808 + 100 =
            // 1908, rounded up to 4096. For 4000 bytes it is 5808, rounded up to 8192. The cap at
            // the cache size keeps the read within the buffer.
            start = pos & ~sal_uInt64(RANDOM_WINDOW - 1);
            window = std::size_t(std::min<sal_uInt64>(m_nCacheSize, pos - start + (count - done)));
            window = std::min(m_nCacheSize, (window + RANDOM_WINDOW - 1) & ~(RANDOM_WINDOW - 1));
        }
        m_aCache.resize(m_nCacheSize);
        ssize_t n = ::pread(m_nFd, m_aCache.data(), window, off_t(start));
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            m_nCacheFill = 0;
            fail("read");
        }
        m_nCacheStart = start;
        m_nCacheFill = std::size_t(n);
        // The file may have become shorter than m_nSize. Without this exit the loop would repeat
        // the same read forever; the caller gets a short count instead.
        if (start + sal_uInt64(n) <= pos)
            break;
    }
    return done;
}

// Gives direct access to cached bytes without copying. The pointer holds only until the next call
// that refills or resizes the cache. Available may be smaller than least, at the end of the file
// or when least exceeds the cache size, so callers must check it.
const unsigned char* RawFile::view(sal_uInt64 offset, std::size_t least,
                                   std::size_t& available) const
{
    available = 0;
    if (offset >= m_nSize)
        return nullptr;
    const bool held = offset >= m_nCacheStart && offset < m_nCacheStart + m_nCacheFill;
    // The demand is limited to what the file still has, so a view near the end does not read again
    // for bytes that cannot come.
    if (!held ||
        m_nCacheStart + m_nCacheFill - offset < std::min<sal_uInt64>(least, m_nSize - offset))
    {
        m_aCache.resize(m_nCacheSize);
        ssize_t n = 0;
        do
            n = ::pread(m_nFd, m_aCache.data(), m_nCacheSize, off_t(offset));
        while (n < 0 && errno == EINTR);
        if (n < 0)
        {
            m_nCacheFill = 0;
            fail("read");
        }
        m_nCacheStart = offset;
        m_nCacheFill = std::size_t(n);
    }
    available = std::size_t(m_nCacheStart + m_nCacheFill - offset);
    return m_aCache.data() + (offset - m_nCacheStart);
}

// Reads past the cache and leaves it as it is. The known size still limits the read, so bytes
// appended by another writer appear only after checkChanged or refreshSize has updated m_nSize.
std::size_t RawFile::readFresh(sal_uInt64 offset, void* buffer, std::size_t count) const
{
    if (offset >= m_nSize || count == 0)
        return 0;
    count = std::size_t(std::min<sal_uInt64>(count, m_nSize - offset));
    auto* out = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < count)
    {
        const ssize_t n = ::pread(m_nFd, out + done, count - done, off_t(offset + done));
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            fail("read");
        }
        if (n == 0)
            break;
        done += std::size_t(n);
    }
    return done;
}

// Runs before the file is touched, so even a write that fails halfway is counted for the other
// objects. From generation 4, a bump to 5 is this object's own; a bump to 6 means someone else
// wrote, and the all-ones value then differs from the real count until checkChanged stores it
// anew.
void RawFile::noteWrite()
{
    if (!m_bTracked)
        return;
    const sal_uInt64 before = m_aState.generation;
    const sal_uInt64 now = writeCounts().bump({m_aState.device, m_aState.inode});
    // Another object's write in between must still be seen by the next check.
    m_aState.generation = now == before + 1 ? now : ~sal_uInt64(0);
}

// Stores the clock instead of asking for the file's times; the next checkChanged adopts those if
// they are not later than this moment. It is reached only after a complete write or resize.
void RawFile::takeState()
{
    if (!m_bTracked)
        return;
    m_aState.size = m_nSize;
    m_aState.writeDoneNs = nowNs();
    m_aState.timesPending = true;
    m_aState.ownWrite = true;
}

RawFile::Change RawFile::checkChanged()
{
    // A file renamed over this one or removed leaves this one without a name.
    struct stat st
    {
    };
    // The open descriptor still reaches the old contents, so a link count of zero is what shows
    // that the name is gone. The stored state stays untouched here.
    if (::fstat(m_nFd, &st) != 0 || st.st_nlink == 0)
        return Change::Replaced;
    const sal_uInt64 generation = writeCounts().get({m_aState.device, m_aState.inode});
    const sal_Int64 modifiedNs = nanoseconds(st.st_mtim), changedNs = nanoseconds(st.st_ctim);
    const bool same = generation == m_aState.generation && sal_uInt64(st.st_size) == m_aState.size;
    if (same && m_aState.timesPending)
    {
        // Times no later than this object's last write are those it gave the file; a later
        // writer would have moved them on.
        if (std::max(modifiedNs, changedNs) <= m_aState.writeDoneNs)
        {
            m_aState.modifiedNs = modifiedNs;
            m_aState.changedNs = changedNs;
            m_aState.timesPending = false;
            return Change::None;
        }
    }
    else if (same && modifiedNs == m_aState.modifiedNs && changedNs == m_aState.changedNs &&
             (m_aState.ownWrite || !recentlyChanged(st)))
        return Change::None;
    // Adopting the new state makes it the baseline for the next check. The cache is emptied and
    // the size updated together, so later reads fetch the new contents.
    m_aState.size = sal_uInt64(st.st_size);
    m_aState.modifiedNs = modifiedNs;
    m_aState.changedNs = changedNs;
    m_aState.generation = generation;
    m_aState.ownWrite = false;
    m_aState.timesPending = false;
    m_nCacheFill = 0;
    m_nSize = m_aState.size;
    return Change::Changed;
}

// On Replaced, the caller's object is exchanged for a newly opened one, which ends pointers
// obtained from view. Neither mode used creates a file, so a removed file without a successor
// raises an error and leaves the old object in place.
RawFile::Change RawFile::follow(std::unique_ptr<RawFile>& file)
{
    const Change change = file->checkChanged();
    if (change != Change::Replaced)
        return change;
    std::string why;
    auto again = open(file->m_sPath, file->m_bWritable ? Mode::ReadWrite : Mode::ReadOnly, &why);
    if (!again)
        throw DbaseFileError(DbaseFileError::Kind::Io, file->m_sPath, "cannot open again: " + why);
    again->setCacheSize(file->m_nCacheSize);
    again->m_bTracked = file->m_bTracked;
    file = std::move(again);
    return change;
}

void RawFile::writeAt(sal_uInt64 offset, const void* buffer, std::size_t count)
{
    if (!m_bWritable)
        throw DbaseFileError(DbaseFileError::Kind::ReadOnly, m_sPath, "write refused");
    // Dropped before writing, so that no stale bytes are served even if the write fails partway.
    m_nCacheFill = 0;
    noteWrite();
    auto* in = static_cast<const unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < count)
    {
        ssize_t n = ::pwrite(m_nFd, in + done, count - done, off_t(offset + done));
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            fail("write");
        }
        if (n == 0)
        {
            // A write of zero bytes sets no errno, so one is supplied for the message; retrying
            // could loop forever.
            errno = ENOSPC;
            fail("write");
        }
        done += std::size_t(n);
        // Kept up to date on the way, so that a caller can cut back a partial write.
        m_nSize = std::max<sal_uInt64>(m_nSize, offset + done);
    }
    takeState();
}

void RawFile::resize(sal_uInt64 newSize)
{
    if (!m_bWritable)
        throw DbaseFileError(DbaseFileError::Kind::ReadOnly, m_sPath, "resize refused");
    m_nCacheFill = 0;
    noteWrite();
    if (::ftruncate(m_nFd, off_t(newSize)) != 0)
        fail("resize");
    m_nSize = newSize;
    takeState();
}

// Updates only the size and the cache, not m_aState, so a foreign change is still reported by the
// next checkChanged.
void RawFile::refreshSize()
{
    struct stat st
    {
    };
    if (::fstat(m_nFd, &st) != 0)
        fail("stat");
    m_nCacheFill = 0;
    m_nSize = sal_uInt64(st.st_size);
}

void RawFile::sync()
{
    // EINVAL means the descriptor does not support syncing, which is not treated as an error. For
    // a read-only object nothing is done.
    if (m_bWritable && ::fdatasync(m_nFd) != 0 && errno != EINVAL)
        fail("sync");
}

} // namespace connectivity::dbase
