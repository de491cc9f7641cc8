// The office's byte streams: byte order, typed reads and writes, strings and lines, and the memory
// and file streams.
#include <basetools/stream.hxx>

#include <osl/file.hxx>
#include <osl/filecontents.hxx>

#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <unistd.h>

namespace
{

// Reverses the bytes, so 0x1234 becomes 0x3412. Going through memcpy lets the same code serve
// float and double; a one-byte type comes back unchanged.
template <class T> T byteSwap(T v)
{
    unsigned char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    for (std::size_t i = 0; i < sizeof(T) / 2; ++i)
        std::swap(b[i], b[sizeof(T) - 1 - i]);
    std::memcpy(&v, b, sizeof(T));
    return v;
}

rtl::OString toBytes(const rtl::OUString& text, rtl_TextEncoding encoding)
{
    return rtl::OUStringToOString(text, encoding);
}

} // namespace

// ---------------------------------------------------------------------------------- QvStream

QvStream::QvStream() : eStreamCharSet(RTL_TEXTENCODING_UTF8) {}

QvStream::~QvStream() = default;

// Keeps the first error, so that failures following from it do not hide the cause. ResetError must
// be called before a new one can be recorded.
void QvStream::SetError(ErrCode error)
{
    if (nError == ERRCODE_NONE)
        nError = error;
}

void QvStream::ResetError()
{
    nError = ERRCODE_NONE;
    bIsEof = false;
}

// True when the byte order chosen for the stream differs from the machine's: on a little-endian
// machine that is the case for a big-endian stream.
bool QvStream::swapped() const
{
    const bool little = nNumberFormatInt == NUMBERFORMAT_INT_LITTLEENDIAN;
    return little != (std::endian::native == std::endian::little);
}

// Reads at nPos and moves it by what was delivered. GetData gets the position passed in, so the
// derived streams need not follow nPos themselves.
sal_Size QvStream::Read(void* data, sal_Size size)
{
    if (size == 0)
        return 0;
    if (!IsReadable())
    {
        SetError(QVSTREAM_ACCESS_DENIED);
        return 0;
    }
    sal_Size got = GetData(nPos, data, size);
    nPos += got;
    // A short read marks the end of the stream but is not an error by itself; the derived stream
    // sets one if reading failed. A read of 0 bytes leaves the mark alone.
    if (got < size)
        bIsEof = true;
    return got;
}

sal_Size QvStream::Write(const void* data, sal_Size size)
{
    if (size == 0)
        return 0;
    if (!IsWritable())
    {
        SetError(QVSTREAM_ACCESS_DENIED);
        return 0;
    }
    sal_Size put = PutData(nPos, data, size);
    nPos += put;
    // Unlike a short read, a short write is an error. WriteError supplies the code, as the derived
    // stream knows the reason.
    if (put < size)
        SetError(WriteError());
    return put;
}

// Clears the end mark but keeps an error. The position returned can differ from the one asked for,
// since a memory stream stops at the end of its data.
sal_uInt64 QvStream::Seek(sal_uInt64 pos)
{
    bIsEof = false;
    nPos = SeekPos(pos);
    return nPos;
}

sal_uInt64 QvStream::SeekRel(sal_Int64 offset)
{
    if (offset < 0)
    {
        // The smallest 64-bit number cannot simply be negated, so one is added before and after:
        // -5 gives -(-4) + 1 = 5. Moving back beyond the start stops at 0.
        const sal_uInt64 back = sal_uInt64(-(offset + 1)) + 1;
        return Seek(back > nPos ? 0 : nPos - back);
    }
    const sal_uInt64 fwd = sal_uInt64(offset);
    // Compares without adding, so the sum cannot wrap round to a small position.
    if (fwd >= STREAM_SEEK_TO_END - nPos)
        return Seek(STREAM_SEEK_TO_END);
    return Seek(nPos + fwd);
}

// Finds the end by moving there and back. It uses SeekPos and restores the end mark, so a caller
// sees neither the position nor the mark change.
sal_uInt64 QvStream::remainingSize()
{
    const sal_uInt64 here = nPos;
    const bool eof = bIsEof;
    const sal_uInt64 end = SeekPos(STREAM_SEEK_TO_END);
    nPos = SeekPos(here);
    bIsEof = eof;
    return end > here ? end - here : 0;
}

void QvStream::Flush()
{
    FlushData();
}

bool QvStream::SetStreamSize(sal_uInt64 size)
{
    if (!IsWritable())
    {
        SetError(QVSTREAM_ACCESS_DENIED);
        return false;
    }
    if (!SetSize(size))
    {
        SetError(WriteError());
        return false;
    }
    // After shortening, the position must not stay behind the new end.
    if (nPos > size)
        nPos = SeekPos(size);
    return true;
}

// Reads the raw bytes and turns them round if needed. If too few arrive the result is 0 and not a
// half-filled number, so a real 0 can be told from it only by the state of the stream.
template <class T> QvStream& QvStream::readNumber(T& r)
{
    T v;
    if (Read(&v, sizeof(T)) == sizeof(T))
        r = swapped() ? byteSwap(v) : v;
    else
        r = T(0);
    return *this;
}

// Turns its own copy of the value round before writing, so the caller's variable keeps its order.
template <class T> QvStream& QvStream::writeNumber(T v)
{
    if (swapped())
        v = byteSwap(v);
    Write(&v, sizeof(T));
    return *this;
}

// This and the following operators differ only in the number of bytes read, so the variable's type
// has to match the stored format exactly.
QvStream& QvStream::operator>>(sal_Int8& r)
{
    return readNumber(r);
}
QvStream& QvStream::operator>>(sal_uInt8& r)
{
    return readNumber(r);
}
QvStream& QvStream::operator>>(char& r)
{
    return readNumber(r);
}
QvStream& QvStream::operator>>(sal_Int16& r)
{
    return readNumber(r);
}
QvStream& QvStream::operator>>(sal_uInt16& r)
{
    return readNumber(r);
}
QvStream& QvStream::operator>>(sal_Int32& r)
{
    return readNumber(r);
}
QvStream& QvStream::operator>>(sal_uInt32& r)
{
    return readNumber(r);
}
QvStream& QvStream::operator>>(sal_Int64& r)
{
    return readNumber(r);
}
QvStream& QvStream::operator>>(sal_uInt64& r)
{
    return readNumber(r);
}
QvStream& QvStream::operator>>(float& r)
{
    return readNumber(r);
}
QvStream& QvStream::operator>>(double& r)
{
    return readNumber(r);
}

// The writing operators mirror the reading ones: a value written with one type must be read back
// with a type of the same size and under the same byte order.
QvStream& QvStream::operator<<(sal_Int8 v)
{
    return writeNumber(v);
}
QvStream& QvStream::operator<<(sal_uInt8 v)
{
    return writeNumber(v);
}
QvStream& QvStream::operator<<(char v)
{
    return writeNumber(v);
}
QvStream& QvStream::operator<<(sal_Int16 v)
{
    return writeNumber(v);
}
QvStream& QvStream::operator<<(sal_uInt16 v)
{
    return writeNumber(v);
}
QvStream& QvStream::operator<<(sal_Int32 v)
{
    return writeNumber(v);
}
QvStream& QvStream::operator<<(sal_uInt32 v)
{
    return writeNumber(v);
}
QvStream& QvStream::operator<<(sal_Int64 v)
{
    return writeNumber(v);
}
QvStream& QvStream::operator<<(sal_uInt64 v)
{
    return writeNumber(v);
}
QvStream& QvStream::operator<<(float v)
{
    return writeNumber(v);
}
QvStream& QvStream::operator<<(double v)
{
    return writeNumber(v);
}

// Writes the bare characters with neither length nor closing zero, so a reader must know from
// elsewhere where they end. A null pointer writes nothing.
QvStream& QvStream::operator<<(const char* text)
{
    if (text)
        Write(text, std::strlen(text));
    return *this;
}

// Reads a 16-bit length in the stream's byte order and then that many bytes; in little-endian
// order "abc" is stored as 03 00 61 62 63. If the stream ends early, the text holds what arrived
// and the result is false.
bool QvStream::ReadByteString(rtl::OString& text)
{
    sal_uInt16 length = 0;
    *this >> length;
    if (!good())
    {
        text = rtl::OString();
        return false;
    }
    std::vector<char> buf(length);
    const sal_Size got = Read(buf.data(), length);
    text = rtl::OString(buf.data(), sal_Int32(got));
    return got == length;
}

bool QvStream::WriteByteString(const rtl::OString& text)
{
    // A text longer than the 16-bit length can hold is cut, so the record stays readable.
    const sal_uInt16 length = sal_uInt16(std::min<sal_Int32>(text.getLength(), 0xFFFF));
    *this << length;
    Write(text.getStr(), length);
    // Errors stay until they are reset, so this is also false when an earlier operation on the
    // stream failed.
    return GetError() == ERRCODE_NONE;
}

// The bytes are converted even after a short read, so the text can hold the beginning of a damaged
// record while the result is false.
bool QvStream::ReadByteString(rtl::OUString& text, rtl_TextEncoding encoding)
{
    rtl::OString bytes;
    const bool ok = ReadByteString(bytes);
    text = rtl::OStringToOUString(bytes, encoding);
    return ok;
}

// The text is encoded first, because the stored length counts bytes and not characters.
bool QvStream::WriteByteString(const rtl::OUString& text, rtl_TextEncoding encoding)
{
    return WriteByteString(toBytes(text, encoding));
}

// Reads a 32-bit count and then that many 16-bit units, each in the stream's byte order.
bool QvStream::ReadUniString(rtl::OUString& text)
{
    sal_uInt32 count = 0;
    *this >> count;
    text = rtl::OUString();
    if (!good())
        return false;
    // The count comes from the stream: never reserve more than the stream can still hold.
    const sal_uInt64 available = remainingSize() / 2;
    // With a count of 1000 but 20 bytes left, n becomes 10: those units are still read, and the
    // result is false.
    const sal_uInt32 n = sal_uInt32(std::min<sal_uInt64>(count, available));
    std::vector<sal_Unicode> units(n);
    for (sal_uInt32 i = 0; i < n; ++i)
    {
        sal_uInt16 u = 0;
        *this >> u;
        units[i] = sal_Unicode(u);
    }
    // The shortened loop does not itself run into the end, so the end mark is set by hand.
    if (n < count)
        bIsEof = true;
    text = rtl::OUString(units.data(), sal_Int32(n));
    return n == count && good();
}

// The count is in 16-bit units, so a character outside the basic plane counts as two, which is
// also how ReadUniString counts.
bool QvStream::WriteUniString(const rtl::OUString& text)
{
    *this << sal_uInt32(text.getLength());
    for (sal_Int32 i = 0; i < text.getLength(); ++i)
        *this << sal_uInt16(text[i]);
    return GetError() == ERRCODE_NONE;
}

// Collects bytes up to a zero byte, which is consumed but not stored. An empty string, a lone zero
// byte, returns true; false means that not a single byte could be read.
bool QvStream::ReadCString(rtl::OString& text)
{
    std::vector<char> buf;
    char c = 0;
    bool sawAny = false;
    while (Read(&c, 1) == 1)
    {
        sawAny = true;
        if (c == 0)
            break;
        buf.push_back(c);
    }
    text = rtl::OString(buf.data(), sal_Int32(buf.size()));
    return sawAny;
}

// Reads up to a line end, which is consumed but not stored. Characters beyond maxLength are read
// and dropped, so the next call still begins at the next line.
bool QvStream::readLine(std::vector<char>& out, sal_Size maxLength)
{
    out.clear();
    char c = 0;
    bool sawAny = false;
    while (true)
    {
        if (Read(&c, 1) != 1)
            break;
        sawAny = true;
        if (c == '\n' || c == '\r')
        {
            // A two-character line end (CR LF or LF CR) is one line end.
            char next = 0;
            // Remembers the place after the first line end character, in case the one after it
            // belongs to the next line.
            const sal_uInt64 here = nPos;
            if (Read(&next, 1) == 1)
            {
                // The same character twice means two line ends: in "a\n\nb" the second LF is given
                // back and yields an empty line. In "a\r\nb" the LF is swallowed with the CR.
                if (next == c || (next != '\n' && next != '\r'))
                    Seek(here);
            }
            else
                bIsEof = false; // the line itself was complete
            return true;
        }
        if (out.size() < maxLength)
            out.push_back(c);
    }
    if (sawAny)
        bIsEof = false; // a last line without its end still counts as read
    return sawAny;
}

bool QvStream::ReadByteStringLine(rtl::OString& line, sal_Size maxLength)
{
    std::vector<char> buf;
    const bool ok = readLine(buf, maxLength);
    line = rtl::OString(buf.data(), sal_Int32(buf.size()));
    // Read leaves the end mark alone when the stream is not readable, so it is set here; otherwise
    // a loop waiting for the end would not stop.
    if (!ok)
        bIsEof = true;
    return ok;
}

bool QvStream::ReadByteStringLine(rtl::OUString& line, rtl_TextEncoding encoding,
                                  sal_Size maxLength)
{
    rtl::OString bytes;
    const bool ok = ReadByteStringLine(bytes, maxLength);
    line = rtl::OStringToOUString(bytes, encoding);
    return ok;
}

// Ends the line with a single LF on each platform; the reading side accepts CR and the
// two-character forms as well.
bool QvStream::WriteByteStringLine(const rtl::OString& line)
{
    Write(line.getStr(), sal_Size(line.getLength()));
    const char lf = '\n';
    Write(&lf, 1);
    return GetError() == ERRCODE_NONE;
}

bool QvStream::WriteByteStringLine(const rtl::OUString& line, rtl_TextEncoding encoding)
{
    return WriteByteStringLine(toBytes(line, encoding));
}

// ---------------------------------------------------------------------------- QvMemoryStream

QvMemoryStream::QvMemoryStream(sal_Size initialSize, sal_Size resizeOffset)
    : nResize(resizeOffset), bOwnsData(true)
{
    SetStreamMode(STREAM_READWRITE);
    // At least one byte is reserved, because malloc(0) may return null, which would look like a
    // lack of memory here.
    nSize = std::max<sal_Size>(initialSize, 1);
    pBuf = static_cast<sal_uInt8*>(std::malloc(nSize));
    if (!pBuf)
    {
        nSize = 0;
        SetError(QVSTREAM_OUTOFMEMORY);
    }
}

QvMemoryStream::QvMemoryStream(void* buffer, sal_Size size, StreamMode mode)
{
    // Memory can always be read back, whatever mode the caller names.
    SetStreamMode(mode | STREAM_READ);
    // The buffer belongs to the caller. With STREAM_TRUNC it counts as empty room to write into;
    // without it, its whole size counts as data that can be read.
    SetBuffer(buffer, size, false, (mode & STREAM_TRUNC) ? 0 : size);
}

QvMemoryStream::QvMemoryStream(const void* buffer, sal_Size size)
{
    SetStreamMode(STREAM_READ);
    // Never written through: the mode has no STREAM_WRITE.
    SetBuffer(const_cast<void*>(buffer), size, false, size);
}

QvMemoryStream::~QvMemoryStream()
{
    freeBuffer();
}

// Buffers the stream owns are released with free and enlarged with realloc, so an owned buffer
// given to SetBuffer has to come from malloc.
void QvMemoryStream::freeBuffer()
{
    if (bOwnsData)
        std::free(pBuf);
    pBuf = nullptr;
    nSize = nEndOfData = 0;
}

void QvMemoryStream::SetBuffer(void* buffer, sal_Size size, bool ownsData, sal_Size endOfData)
{
    // Passing the current buffer again must not free it, as it stays in use, perhaps with a new
    // size or owner.
    if (pBuf != buffer)
        freeBuffer();
    pBuf = static_cast<sal_uInt8*>(buffer);
    nSize = buffer ? size : 0;
    // The data cannot reach beyond the buffer, and a null buffer has neither room nor data.
    nEndOfData = std::min(endOfData, nSize);
    bOwnsData = ownsData;
    SetPosition(0);
    SetEof(false);
}

// Hands the buffer to the caller and leaves the stream without one. Clearing the ownership keeps
// the destructor from freeing it; a buffer the stream owned is now the caller's to release with
// free.
void* QvMemoryStream::SwitchBuffer()
{
    void* p = pBuf;
    pBuf = nullptr;
    nSize = nEndOfData = 0;
    bOwnsData = false;
    SetPosition(0);
    return p;
}

sal_Size QvMemoryStream::GetData(sal_uInt64 pos, void* data, sal_Size size)
{
    // Reading stops at the end of the data and not of the buffer, since the room behind it holds
    // nothing that was written.
    if (pos >= nEndOfData)
        return 0;
    const sal_Size n = std::min<sal_Size>(size, nEndOfData - sal_Size(pos));
    std::memcpy(data, pBuf + pos, n);
    return n;
}

// Makes sure the buffer holds the needed bytes. On failure the old buffer and its size stay valid.
bool QvMemoryStream::grow(sal_Size needed)
{
    if (needed <= nSize)
        return true;
    if (!IsResizable())
        return false;
    // Grows by the resize step or half the size, whichever is more, so many small writes cause few
    // reallocations: a full buffer of 100 bytes with a step of 10 grows to 150 when 101 are
    // needed.
    sal_Size newSize = std::max(needed, nSize + std::max(nResize, nSize / 2));
    auto* p = static_cast<sal_uInt8*>(std::realloc(pBuf, newSize));
    if (!p)
        return false;
    // The block may have moved, so a pointer into the old buffer is no longer valid after a write
    // that grows it.
    pBuf = p;
    nSize = newSize;
    return true;
}

sal_Size QvMemoryStream::PutData(sal_uInt64 pos, const void* data, sal_Size size)
{
    // Writing starts at the end of the data at the latest, so no gap of undefined bytes can arise.
    if (pos > nEndOfData)
        pos = nEndOfData;
    sal_Size end = sal_Size(pos) + size;
    // The first test catches a sum that has wrapped round, which would otherwise look like a small
    // size that fits.
    if (end < size || !grow(end))
    {
        // A fixed buffer takes what fits; the caller sets the error for the rest.
        if (sal_Size(pos) >= nSize)
            return 0;
        // In a fixed buffer of 10 bytes, writing 5 at position 8 stores 2.
        size = nSize - sal_Size(pos);
        end = nSize;
    }
    std::memcpy(pBuf + pos, data, size);
    // Overwriting in the middle does not shorten the data.
    nEndOfData = std::max(nEndOfData, end);
    return size;
}

sal_uInt64 QvMemoryStream::SeekPos(sal_uInt64 pos)
{
    // Positions lie within the data: a read stream cannot be moved past its end.
    return std::min<sal_uInt64>(pos, nEndOfData);
}

bool QvMemoryStream::SetSize(sal_uInt64 size)
{
    if (size > std::numeric_limits<sal_Size>::max() || !grow(sal_Size(size)))
        return false;
    // The added part is cleared, because that room can still hold bytes from before an earlier
    // shortening or from the allocation.
    if (size > nEndOfData)
        std::memset(pBuf + nEndOfData, 0, sal_Size(size) - nEndOfData);
    nEndOfData = sal_Size(size);
    return true;
}

// ------------------------------------------------------------------------------ QvFileStream

namespace
{

// Accepts a file URL or a plain system path and returns the path in UTF-8. A URL that cannot be
// converted gives an empty path, which Open reports as an invalid parameter.
std::string systemPath(const rtl::OUString& name)
{
    rtl::OUString path = name;
    if (name.startsWith(rtl::OUString(u"file:")))
    {
        rtl::OUString sys;
        if (osl::FileBase::getSystemPathFromFileURL(name, sys) == osl::FileBase::E_None)
            path = sys;
        else
            return std::string();
    }
    return std::string(rtl::OUStringToOString(path, RTL_TEXTENCODING_UTF8).view());
}

// Translates the system's error number. Numbers without an entry become the general error, which
// the write paths then replace with the more telling write error.
ErrCode errorFromErrno(int e)
{
    switch (e)
    {
    case ENOENT:
        return QVSTREAM_FILE_NOT_FOUND;
    case ENOTDIR:
        return QVSTREAM_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return QVSTREAM_ACCESS_DENIED;
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
        return QVSTREAM_DISK_FULL;
    case ENOMEM:
        return QVSTREAM_OUTOFMEMORY;
    default:
        return QVSTREAM_GENERALERROR;
    }
}

// The stream's code for what kept a file from being opened.
ErrCode errorOfOpening(const osl::FileRead& rWhy)
{
    return rWhy.eError == osl::FileReadError::NoRegularFile ? QVSTREAM_NOTAFILE
                                                            : errorFromErrno(rWhy.nErrno);
}
} // namespace

// Opens a file for reading only and refuses what is not a regular file. With a null result rError
// says why; otherwise the caller has to close the file.
std::FILE* QvOpenRegularFile(const std::string& rSystemPath, ErrCode& rError)
{
    rError = ERRCODE_NONE;
    osl::FileRead aWhy;
    const int fd = osl::openRegularFile(rSystemPath, aWhy);
    if (fd < 0)
    {
        rError = errorOfOpening(aWhy);
        return nullptr;
    }
    // From here on the FILE owns the descriptor, and fclose closes both. If this call fails the
    // descriptor is still ours and must be closed separately.
    std::FILE* pFile = ::fdopen(fd, "rb");
    if (!pFile)
    {
        // Read before the descriptor is closed, because close can change errno.
        rError = errorFromErrno(errno);
        ::close(fd);
    }
    return pFile;
}

ErrCode QvReadRegularFile(const std::string& rSystemPath, std::string& rContents)
{
    const osl::FileRead aRead = osl::readFileContents(rSystemPath, rContents);
    if (aRead)
        return ERRCODE_NONE;
    // A failure while reading has its own code; other failures arose in opening and are translated
    // as such.
    return aRead.eError == osl::FileReadError::ReadFailed ? QVSTREAM_READ_ERROR
                                                          : errorOfOpening(aRead);
}

QvFileStream::QvFileStream() = default;

// A constructor has no result, so a failed opening shows in GetError.
QvFileStream::QvFileStream(const rtl::OUString& fileName, StreamMode mode)
{
    Open(fileName, mode);
}

QvFileStream::~QvFileStream()
{
    Close();
}

void QvFileStream::Open(const rtl::OUString& fileName, StreamMode mode)
{
    // The old file is closed before the state is reset, so an error from closing it does not stick
    // to the new one.
    Close();
    ResetError();
    aFileName = fileName;
    SetStreamMode(mode);
    SetPosition(0);
    const std::string path = systemPath(fileName);
    if (path.empty())
    {
        SetError(QVSTREAM_INVALID_PARAMETER);
        // A stream that did not open gets no access mode, so later reads and writes are refused
        // and not tried without a file.
        SetStreamMode(0);
        return;
    }
    const bool write = (mode & STREAM_WRITE) != 0;
    ErrCode error = ERRCODE_NONE;
    if (!write)
        pFile = QvOpenRegularFile(path, error);
    else
    {
        // "r+b" keeps existing content; a missing file is created unless NOCREATE is given.
        const char* how = "r+b";
        // "w+b" empties the file but would also create it, so with STREAM_NOCREATE the file is
        // opened by "r+b" and emptied further down.
        if ((mode & STREAM_TRUNC) && !(mode & STREAM_NOCREATE))
            how = "w+b";
        pFile = std::fopen(path.c_str(), how);
        if (!pFile && errno == ENOENT && !(mode & STREAM_NOCREATE))
            pFile = std::fopen(path.c_str(), "w+b");
        if (!pFile)
            error = errorFromErrno(errno);
    }
    if (!pFile)
    {
        SetError(error);
        SetStreamMode(0);
        return;
    }
    // Filters read pictures of many megabytes a few bytes at a time: large blocks keep the
    // number of system calls small.
    std::setvbuf(pFile, nullptr, _IOFBF, 65536);
    if (write)
        SetStreamMode(mode | STREAM_READ); // the file is open for both: what was written reads back
    if (write && (mode & STREAM_TRUNC) && (mode & STREAM_NOCREATE))
    {
        if (::ftruncate(fileno(pFile), 0) != 0)
            SetError(errorFromErrno(errno));
    }
    // No operation has taken place yet, so the first access positions the file itself.
    nFilePos = 0;
    nLastOp = 0;
}

void QvFileStream::Close()
{
    if (!pFile)
        return;
    // Closing writes out what is still buffered, so a full disk may show up only here. Nothing is
    // pending in a file opened for reading, so its result does not matter.
    if (std::fclose(pFile) != 0 && IsWritable())
        SetError(errorFromErrno(errno));
    pFile = nullptr;
    SetStreamMode(0);
}

// The C library requires a seek or flush when switching between reading and writing the same file.
// nLastOp holds 1 after a read, 2 after a write and 0 when the next access must seek.
bool QvFileStream::position(sal_uInt64 pos, bool forWrite)
{
    const int op = forWrite ? 2 : 1;
    // Access that goes on where the last one of the same kind stopped needs no seek, which keeps
    // the read buffer useful.
    if (nLastOp == op && nFilePos == pos)
        return true;
    if (pos > sal_uInt64(std::numeric_limits<off_t>::max()) ||
        ::fseeko(pFile, off_t(pos), SEEK_SET) != 0)
        return false;
    nFilePos = pos;
    nLastOp = op;
    return true;
}

sal_Size QvFileStream::GetData(sal_uInt64 pos, void* data, sal_Size size)
{
    if (!pFile || !position(pos, false))
        return 0;
    const sal_Size got = std::fread(data, 1, size, pFile);
    nFilePos += got;
    // Fewer bytes at the end of the file are normal; only a real failure sets an error. The
    // library's own mark is then cleared, so a later read is judged afresh.
    if (got < size && std::ferror(pFile))
    {
        SetError(QVSTREAM_READ_ERROR);
        std::clearerr(pFile);
    }
    return got;
}

sal_Size QvFileStream::PutData(sal_uInt64 pos, const void* data, sal_Size size)
{
    if (!pFile || !position(pos, true))
        return 0;
    // Cleared first, so that an old value is not taken for the cause of a short write.
    errno = 0;
    const sal_Size put = std::fwrite(data, 1, size, pFile);
    nFilePos += put;
    if (put < size)
    {
        // Kept for the base class, which sets the stream's error after the short write has been
        // returned to it.
        nLastWriteError = errno ? errorFromErrno(errno) : QVSTREAM_WRITE_ERROR;
        if (nLastWriteError == QVSTREAM_GENERALERROR)
            nLastWriteError = QVSTREAM_WRITE_ERROR;
        std::clearerr(pFile);
    }
    return put;
}

// Only a move to the end touches the file. Other positions are merely noted by the base class, and
// position() does the seek at the next access.
sal_uInt64 QvFileStream::SeekPos(sal_uInt64 pos)
{
    if (!pFile)
        return 0;
    if (pos == STREAM_SEEK_TO_END)
    {
        // Moving to the end also writes out buffered data, so bytes just written count in the
        // size.
        if (::fseeko(pFile, 0, SEEK_END) != 0)
        {
            SetError(QVSTREAM_SEEK_ERROR);
            return Tell();
        }
        const off_t end = ::ftello(pFile);
        nFilePos = end < 0 ? 0 : sal_uInt64(end);
        // The file now stands at its end, but no read or write put it there, so the next access
        // must seek.
        nLastOp = 0;
        return nFilePos;
    }
    // Seeking past the end is allowed, as on the file system: a later write fills the gap.
    return pos;
}

void QvFileStream::FlushData()
{
    if (!pFile)
        return;
    if (std::fflush(pFile) != 0)
        SetError(errorFromErrno(errno) == QVSTREAM_GENERALERROR ? QVSTREAM_WRITE_ERROR
                                                                : errorFromErrno(errno));
    nLastOp = 0; // the next access seeks, which also drops stdio's read-ahead
}

bool QvFileStream::SetSize(sal_uInt64 size)
{
    if (!pFile)
        return false;
    // Buffered bytes have to reach the file before its size changes; written out later, they could
    // lengthen it again.
    if (std::fflush(pFile) != 0)
        return false;
    nLastOp = 0;
    if (size > sal_uInt64(std::numeric_limits<off_t>::max()) ||
        ::ftruncate(fileno(pFile), off_t(size)) != 0)
    {
        nLastWriteError = errorFromErrno(errno);
        return false;
    }
    return true;
}

// ------------------------------------------------------------------------------- QvLockBytes

QvLockBytes::QvLockBytes(QvStream* stream, bool owner) : pStream(stream), bOwner(owner) {}

QvLockBytes::~QvLockBytes()
{
    if (bOwner)
        delete pStream;
}

// Reads from a given place by moving the shared stream, so the stream's own position is lost. Two
// users of one stream must not rely on where the other left it.
ErrCode QvLockBytes::ReadAt(sal_uInt64 pos, void* buffer, sal_Size count, sal_Size* read) const
{
    if (read)
        *read = 0;
    if (!pStream)
        return ERRCODE_IO_CANTREAD;
    pStream->Seek(pos);
    const sal_Size got = pStream->Read(buffer, count);
    if (read)
        *read = got;
    // The error is taken before the reset, which would clear it along with the end mark. Reaching
    // the end is not reported as an error; the caller sees it from the count in read.
    const ErrCode e = pStream->GetError();
    if (pStream->IsEof())
        pStream->ResetError();
    return e;
}

// Errors are not reset here, so one failed write makes later calls return the same code until the
// stream is reset.
ErrCode QvLockBytes::WriteAt(sal_uInt64 pos, const void* buffer, sal_Size count, sal_Size* written)
{
    if (written)
        *written = 0;
    if (!pStream)
        return ERRCODE_IO_CANTWRITE;
    pStream->Seek(pos);
    const sal_Size put = pStream->Write(buffer, count);
    if (written)
        *written = put;
    return pStream->GetError();
}

// Returns the state of the stream after flushing, which includes an error left from an earlier
// call.
ErrCode QvLockBytes::Flush() const
{
    if (!pStream)
        return ERRCODE_IO_CANTWRITE;
    pStream->Flush();
    return pStream->GetError();
}

ErrCode QvLockBytes::SetSize(sal_uInt64 size)
{
    if (!pStream)
        return ERRCODE_IO_CANTWRITE;
    pStream->SetStreamSize(size);
    return pStream->GetError();
}

// Finds the size by moving to the end and then back to the old place. The move clears the stream's
// end mark; a null stat is accepted and receives nothing.
ErrCode QvLockBytes::Stat(QvLockBytesStat* stat) const
{
    if (!pStream)
        return ERRCODE_IO_INVALIDPARAMETER;
    const sal_uInt64 here = pStream->Tell();
    const sal_uInt64 end = pStream->Seek(STREAM_SEEK_TO_END);
    pStream->Seek(here);
    if (stat)
        stat->nSize = end;
    return ERRCODE_NONE;
}
