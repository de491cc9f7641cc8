// Plain file access for the dBASE file layer: positioned reads and writes with a read cache,
// and one error type that always names the file concerned.
#pragma once

#include <sal/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace connectivity::dbase
{

// Raised for damaged files, failed reads and writes, and values that cannot be stored.
class DbaseFileError : public std::runtime_error
{
public:
    enum class Kind
    {
        InvalidFormat, // the file's contents break the format
        Io,            // the system refused a read, write or resize
        ValueTooLong,  // a value does not fit its field
        Unconvertible, // a value means nothing the field can hold (a text that is no number)
        Unencodable,   // a text has characters the table's encoding lacks
        ReadOnly,      // a write was asked of a file opened for reading only
        Unsupported,   // a layout this implementation does not write
        DuplicateKey,  // a value already present in a unique index
        Missing        // a file the table needs is not there (or cannot be opened)
    };
    DbaseFileError(Kind kind, std::string file, const std::string& detail);

    Kind kind() const { return m_eKind; }
    const std::string& file() const { return m_sFile; }
    const std::string& detail() const { return m_sDetail; }

private:
    Kind m_eKind;
    std::string m_sFile;
    std::string m_sDetail;
};

class RawFile
{
public:
    enum class Mode
    {
        ReadOnly,
        ReadWrite,
        CreateNew,
        CreateOrTruncate
    };

    // Null when the file cannot be opened in that mode; errorText receives the reason.
    static std::unique_ptr<RawFile> open(const std::string& path, Mode mode,
                                         std::string* errorText = nullptr);
    ~RawFile();
    RawFile(const RawFile&) = delete;
    RawFile& operator=(const RawFile&) = delete;

    const std::string& path() const { return m_sPath; }
    bool writable() const { return m_bWritable; }
    sal_uInt64 size() const { return m_nSize; }

    // Bytes actually read (short at the end of the file); throws Io on a system error.
    std::size_t readAt(sal_uInt64 offset, void* buffer, std::size_t count) const;
    // The same read straight from the file, past the read cache (which it leaves as it is): for
    // a few bytes another program may have changed since.
    std::size_t readFresh(sal_uInt64 offset, void* buffer, std::size_t count) const;
    // The bytes from offset on as the read cache holds them, for a reader that goes through
    // them in place: the cache is filled from offset when it holds fewer than `least` of them.
    // Sets `available` to how many it holds from there (fewer than `least` only at the end of
    // the file); the pointer is valid until the next read, write or check of this file.
    const unsigned char* view(sal_uInt64 offset, std::size_t least, std::size_t& available) const;
    // All bytes or an Io error.
    void writeAt(sal_uInt64 offset, const void* buffer, std::size_t count);
    void resize(sal_uInt64 newSize);
    // Takes the size from the file again, for files another program may have grown.
    void refreshSize();
    // Writes are unbuffered; this makes them durable.
    void sync();

    // Size of the read cache; larger tables read through larger windows.
    void setCacheSize(std::size_t bytes);

    // Whether the file changed since this object opened, wrote or last checked it: written by
    // another program or another object of this process (Changed: the read cache and size are
    // taken again), or removed from its folder, as when another file was renamed over it
    // (Replaced: open the path again). A file another writer changed in the last tenth of a
    // second counts as Changed: its times may not move yet.
    enum class Change
    {
        None,
        Changed,
        Replaced
    };
    // Only for an object that tracks its changes (the writes of the others are not counted).
    Change checkChanged();
    // checkChanged for a file kept open by its holder: a file that was replaced is opened again
    // by its path, in the same mode, with the same cache size, tracking its changes (Io when it
    // cannot be). Returns the change seen.
    static Change follow(std::unique_ptr<RawFile>& file);
    void trackChanges() { m_bTracked = true; }
    // Makes the next check report a change, for a caller that could not take the last one in.
    void forgetState() { m_aState.generation = ~sal_uInt64(0); }

private:
    // What the file looked like when this object last knew it; the generation counts the
    // writes of every object of this process to the same file, whose times may not move
    // between two writes close together.
    struct State
    {
        sal_uInt64 device = 0, inode = 0, size = 0;
        sal_Int64 modifiedNs = 0, changedNs = 0;
        sal_uInt64 generation = 0;
        bool ownWrite = false; // the times are those of this object's last write
        // After this object's write, until the next check: the times are not taken (an fstat
        // per write), only when the write was done; the check takes them when they are no later.
        bool timesPending = false;
        sal_Int64 writeDoneNs = 0;
    };

    RawFile(int fd, std::string path, bool writable, sal_uInt64 size);
    [[noreturn]] void fail(const char* what) const;
    // Counts a write of this object, before it is made.
    void noteWrite();
    // Notes the file's state after this object's own write.
    void takeState();

    int m_nFd;
    std::string m_sPath;
    bool m_bWritable;
    sal_uInt64 m_nSize;
    mutable std::vector<unsigned char> m_aCache;
    mutable sal_uInt64 m_nCacheStart = 0;
    mutable std::size_t m_nCacheFill = 0;
    std::size_t m_nCacheSize = 4096;
    State m_aState;
    bool m_bTracked = false;
};

// Whether a name can stand for a file in the connection's folder: not empty, no path
// separators, no NUL, and not "." or "..".
bool isPlainFileName(const std::string& name);

// Little- and big-endian integers in byte buffers.
inline sal_uInt16 readLE16(const unsigned char* p)
{
    return sal_uInt16(p[0] | (p[1] << 8));
}
inline sal_uInt32 readLE32(const unsigned char* p)
{
    return sal_uInt32(p[0]) | (sal_uInt32(p[1]) << 8) | (sal_uInt32(p[2]) << 16) |
           (sal_uInt32(p[3]) << 24);
}
inline sal_uInt16 readBE16(const unsigned char* p)
{
    return sal_uInt16((p[0] << 8) | p[1]);
}
inline sal_uInt32 readBE32(const unsigned char* p)
{
    return (sal_uInt32(p[0]) << 24) | (sal_uInt32(p[1]) << 16) | (sal_uInt32(p[2]) << 8) |
           sal_uInt32(p[3]);
}
inline void writeLE16(unsigned char* p, sal_uInt16 v)
{
    p[0] = sal_uInt8(v);
    p[1] = sal_uInt8(v >> 8);
}
inline void writeLE32(unsigned char* p, sal_uInt32 v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = sal_uInt8(v >> (8 * i));
}
inline void writeBE32(unsigned char* p, sal_uInt32 v)
{
    for (int i = 0; i < 4; ++i)
        p[3 - i] = sal_uInt8(v >> (8 * i));
}

} // namespace connectivity::dbase
