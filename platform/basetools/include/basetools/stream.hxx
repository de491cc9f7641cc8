// Byte streams of the office: a base class with byte order, typed operators, positioning and a
// sticky error state; memory streams (own growing buffer or a caller's fixed buffer), file
// streams, and lock bytes (positioned byte sources under storages).
//
// Error state: the first error set stays until ResetError. Reading past the end sets the
// end-of-stream flag (not an error) and a typed read that could not be completed leaves its
// target 0. A write that cannot be completed sets QVSTREAM_WRITE_ERROR (or DISK_FULL), so
// writers can report failure by checking GetError at the end.

#pragma once

#include <basetools/errcode.hxx>
#include <rtl/string.hxx>
#include <rtl/textenc.h>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

typedef sal_uInt16 StreamMode;

inline constexpr StreamMode STREAM_READ = 0x0001;
inline constexpr StreamMode STREAM_WRITE = 0x0002;
inline constexpr StreamMode STREAM_NOCREATE = 0x0004;
inline constexpr StreamMode STREAM_TRUNC = 0x0008;
inline constexpr StreamMode STREAM_SHARE_DENYNONE = 0x0100;
inline constexpr StreamMode STREAM_SHARE_DENYREAD = 0x0200;
inline constexpr StreamMode STREAM_SHARE_DENYWRITE = 0x0400;
inline constexpr StreamMode STREAM_SHARE_DENYALL = 0x0800;
inline constexpr StreamMode STREAM_READWRITE = STREAM_READ | STREAM_WRITE;
inline constexpr StreamMode STREAM_STD_READ = STREAM_READ | STREAM_SHARE_DENYNONE | STREAM_NOCREATE;
inline constexpr StreamMode STREAM_STD_WRITE = STREAM_WRITE | STREAM_SHARE_DENYALL;
inline constexpr StreamMode STREAM_STD_READWRITE = STREAM_READWRITE | STREAM_SHARE_DENYALL;

inline constexpr sal_uInt64 STREAM_SEEK_TO_BEGIN = 0;
inline constexpr sal_uInt64 STREAM_SEEK_TO_END = SAL_MAX_UINT64;

inline constexpr sal_uInt16 NUMBERFORMAT_INT_BIGENDIAN = 0x0000;
inline constexpr sal_uInt16 NUMBERFORMAT_INT_LITTLEENDIAN = 0xFFFF;

class QvStream
{
public:
    QvStream();
    virtual ~QvStream();

    QvStream(const QvStream&) = delete;
    QvStream& operator=(const QvStream&) = delete;

    // Byte order of integers and floating-point numbers; little-endian by default.
    void SetNumberFormatInt(sal_uInt16 format) { nNumberFormatInt = format; }
    sal_uInt16 GetNumberFormatInt() const { return nNumberFormatInt; }

    // Text encoding of byte strings when no other is given.
    void SetStreamCharSet(rtl_TextEncoding encoding) { eStreamCharSet = encoding; }
    rtl_TextEncoding GetStreamCharSet() const { return eStreamCharSet; }

    StreamMode GetStreamMode() const { return eStreamMode; }
    bool IsWritable() const { return (eStreamMode & STREAM_WRITE) != 0; }
    bool IsReadable() const { return (eStreamMode & STREAM_READ) != 0; }

    ErrCode GetError() const { return nError; }
    /** Keeps the first error: a later one does not replace it. */
    void SetError(ErrCode error);
    /** Clears the error and the end-of-stream flag. */
    void ResetError();
    bool IsEof() const { return bIsEof; }
    bool good() const { return nError == ERRCODE_NONE && !bIsEof; }
    bool eof() const { return bIsEof; }
    bool bad() const { return nError != ERRCODE_NONE; }
    bool operator!() const { return !good(); }

    /** Reads up to size bytes; a short count sets the end-of-stream flag. */
    sal_Size Read(void* data, sal_Size size);
    /** Writes size bytes; a short count sets an error. */
    sal_Size Write(const void* data, sal_Size size);

    /** Moves to pos (STREAM_SEEK_TO_END for the end) and returns the position reached.
        Clears the end-of-stream flag. */
    sal_uInt64 Seek(sal_uInt64 pos);
    /** Moves by offset from the current position, not before 0. */
    sal_uInt64 SeekRel(sal_Int64 offset);
    sal_uInt64 Tell() const { return nPos; }
    /** Number of bytes from the current position to the end. */
    sal_uInt64 remainingSize();

    void Flush();
    /** Sets the length of the data; the position is kept within it. */
    bool SetStreamSize(sal_uInt64 size);
    /** Drops any read-ahead so that changes made by others are seen; the position is kept. */
    void RefreshBuffer() { FlushData(); }

    // Buffer size is a hint for file streams; the others ignore it.
    void SetBufferSize(sal_uInt16 size)
    {
        nBufferSize = size;
        BufferSizeChanged();
    }
    sal_uInt16 GetBufferSize() const { return nBufferSize; }

    QvStream& operator>>(sal_Int8& r);
    QvStream& operator>>(sal_uInt8& r);
    QvStream& operator>>(char& r);
    QvStream& operator>>(sal_Int16& r);
    QvStream& operator>>(sal_uInt16& r);
    QvStream& operator>>(sal_Int32& r);
    QvStream& operator>>(sal_uInt32& r);
    QvStream& operator>>(sal_Int64& r);
    QvStream& operator>>(sal_uInt64& r);
    QvStream& operator>>(float& r);
    QvStream& operator>>(double& r);

    QvStream& operator<<(sal_Int8 v);
    QvStream& operator<<(sal_uInt8 v);
    QvStream& operator<<(char v);
    QvStream& operator<<(sal_Int16 v);
    QvStream& operator<<(sal_uInt16 v);
    QvStream& operator<<(sal_Int32 v);
    QvStream& operator<<(sal_uInt32 v);
    QvStream& operator<<(sal_Int64 v);
    QvStream& operator<<(sal_uInt64 v);
    QvStream& operator<<(float v);
    QvStream& operator<<(double v);
    /** Writes the characters of a zero-terminated string, without the terminator. */
    QvStream& operator<<(const char* text);

    // Byte strings: a 16-bit length in the stream's byte order, then the bytes.
    bool ReadByteString(rtl::OString& text);
    bool WriteByteString(const rtl::OString& text);
    bool ReadByteString(rtl::OUString& text, rtl_TextEncoding encoding);
    bool WriteByteString(const rtl::OUString& text, rtl_TextEncoding encoding);
    bool ReadByteString(rtl::OUString& text) { return ReadByteString(text, eStreamCharSet); }
    bool WriteByteString(const rtl::OUString& text)
    {
        return WriteByteString(text, eStreamCharSet);
    }

    // 16-bit strings: a 32-bit count of code units, then the units in the stream's byte order.
    bool ReadUniString(rtl::OUString& text);
    bool WriteUniString(const rtl::OUString& text);

    /** Bytes up to a zero byte (consumed, not stored) or the end. */
    bool ReadCString(rtl::OString& text);

    /** One line without its end (LF, CR, CR LF or LF CR). False when nothing could be read
        because the stream was at its end. Lines longer than maxLength are cut there. */
    bool ReadByteStringLine(rtl::OString& line, sal_Size maxLength = 0xFFFE);
    bool ReadByteStringLine(rtl::OUString& line, rtl_TextEncoding encoding,
                            sal_Size maxLength = 0xFFFE);
    /** Writes the text and a line feed. */
    bool WriteByteStringLine(const rtl::OString& line);
    bool WriteByteStringLine(const rtl::OUString& line, rtl_TextEncoding encoding);
    bool WriteLine(const rtl::OString& line) { return WriteByteStringLine(line); }

protected:
    // Device operations of the concrete streams; positions are absolute.
    virtual sal_Size GetData(sal_uInt64 pos, void* data, sal_Size size) = 0;
    virtual sal_Size PutData(sal_uInt64 pos, const void* data, sal_Size size) = 0;
    /** Validates a target position and returns the one reached (STREAM_SEEK_TO_END: the end). */
    virtual sal_uInt64 SeekPos(sal_uInt64 pos) = 0;
    virtual void FlushData() {}
    virtual bool SetSize(sal_uInt64 size) = 0;
    virtual void BufferSizeChanged() {}
    /** The error that a short write stands for. */
    virtual ErrCode WriteError() const { return QVSTREAM_WRITE_ERROR; }

    void SetStreamMode(StreamMode mode) { eStreamMode = mode; }
    void SetPosition(sal_uInt64 pos) { nPos = pos; }
    void SetEof(bool eof) { bIsEof = eof; }

private:
    bool swapped() const;
    template <class T> QvStream& readNumber(T& r);
    template <class T> QvStream& writeNumber(T v);
    bool readLine(std::vector<char>& out, sal_Size maxLength);

    sal_uInt64 nPos = 0;
    ErrCode nError = ERRCODE_NONE;
    bool bIsEof = false;
    sal_uInt16 nNumberFormatInt = NUMBERFORMAT_INT_LITTLEENDIAN;
    rtl_TextEncoding eStreamCharSet;
    StreamMode eStreamMode = 0;
    sal_uInt16 nBufferSize = 0;
};

/** A stream over memory: its own growing buffer, or a caller's buffer of fixed size. */
class QvMemoryStream : public QvStream
{
public:
    /** Own buffer of initialSize bytes (at least one), growing by at least resizeOffset;
        readable and writable, empty. */
    explicit QvMemoryStream(sal_Size initialSize = 512, sal_Size resizeOffset = 64);
    /** Caller's buffer: never grows and is never freed here. Its size bytes are the data,
        unless mode has STREAM_TRUNC (then it starts empty). Writes past the buffer fail; writes
        need STREAM_WRITE, reading is always allowed. */
    QvMemoryStream(void* buffer, sal_Size size, StreamMode mode);
    /** Caller's read-only bytes. */
    QvMemoryStream(const void* buffer, sal_Size size);
    ~QvMemoryStream() override;

    const void* GetData() const { return pBuf; }
    /** Size of the buffer (its capacity). */
    sal_Size GetSize() const { return nSize; }
    /** Number of bytes of data. */
    sal_Size GetEndOfData() const { return nEndOfData; }

    void SetResizeOffset(sal_Size offset) { nResize = offset; }
    sal_Size GetResizeOffset() const { return nResize; }
    bool IsResizable() const { return bOwnsData && nResize > 0; }

    /** Gives the stream another caller's buffer (or, with ownsData, one allocated with
        std::malloc that the stream frees); the position goes to 0. */
    void SetBuffer(void* buffer, sal_Size size, bool ownsData, sal_Size endOfData);
    /** Hands the own buffer over to the caller, who frees it with std::free. */
    void* SwitchBuffer();
    bool ObjectOwnsMemory() const { return bOwnsData; }

protected:
    sal_Size GetData(sal_uInt64 pos, void* data, sal_Size size) override;
    sal_Size PutData(sal_uInt64 pos, const void* data, sal_Size size) override;
    sal_uInt64 SeekPos(sal_uInt64 pos) override;
    bool SetSize(sal_uInt64 size) override;
    ErrCode WriteError() const override
    {
        return bOwnsData ? QVSTREAM_OUTOFMEMORY : QVSTREAM_WRITE_ERROR;
    }

private:
    bool grow(sal_Size needed);
    void freeBuffer();

    sal_uInt8* pBuf = nullptr;
    sal_Size nSize = 0;
    sal_Size nEndOfData = 0;
    sal_Size nResize = 0;
    bool bOwnsData = false;
};

/** The named file opened for reading ("rb"), or null with rError set: QVSTREAM_NOTAFILE for a
    FIFO, device, socket or folder, else the system's reason (not found, access denied ...).
    A FIFO without a writer would hold the opening until one came and a device may never end,
    so only a regular file is read; the file is opened without waiting and its kind asked of
    the open file, so nothing can be swapped in between. */
std::FILE* QvOpenRegularFile(const std::string& rSystemPath, ErrCode& rError);

/** The whole named regular file read into rContents (left empty on a failure); the error as
    QvOpenRegularFile's, or QVSTREAM_READ_ERROR when the reading fails. */
ErrCode QvReadRegularFile(const std::string& rSystemPath, std::string& rContents);

/** A stream over a file given by system path or file URL. Share modes are accepted and not
    enforced. Without STREAM_NOCREATE a writable stream creates a missing file; a writable
    stream can also read. A stream only for reading opens a regular file alone
    (QvOpenRegularFile). */
class QvFileStream : public QvStream
{
public:
    QvFileStream();
    QvFileStream(const rtl::OUString& fileName, StreamMode mode);
    ~QvFileStream() override;

    void Open(const rtl::OUString& fileName, StreamMode mode);
    void Close();
    bool IsOpen() const { return pFile != nullptr; }
    const rtl::OUString& GetFileName() const { return aFileName; }

protected:
    sal_Size GetData(sal_uInt64 pos, void* data, sal_Size size) override;
    sal_Size PutData(sal_uInt64 pos, const void* data, sal_Size size) override;
    sal_uInt64 SeekPos(sal_uInt64 pos) override;
    void FlushData() override;
    bool SetSize(sal_uInt64 size) override;
    ErrCode WriteError() const override { return nLastWriteError; }

private:
    bool position(sal_uInt64 pos, bool forWrite);

    std::FILE* pFile = nullptr;
    rtl::OUString aFileName;
    sal_uInt64 nFilePos = 0;
    int nLastOp = 0; // 0 none, 1 read, 2 write: stdio needs a seek between the two
    ErrCode nLastWriteError = QVSTREAM_WRITE_ERROR;
};

struct QvLockBytesStat
{
    sal_uInt64 nSize = 0;
};

/** A positioned byte source and sink, counted by reference (use rtl::Reference). The base
    class works over a stream given to it; derived classes may keep the bytes elsewhere. */
class QvLockBytes
{
public:
    QvLockBytes() = default;
    /** Works over stream; with owner true the stream is deleted with this object. */
    QvLockBytes(QvStream* stream, bool owner);
    virtual ~QvLockBytes();

    QvLockBytes(const QvLockBytes&) = delete;
    QvLockBytes& operator=(const QvLockBytes&) = delete;

    void acquire() { ++nRefCount; }
    void release()
    {
        if (--nRefCount == 0)
            delete this;
    }

    QvStream* GetStream() const { return pStream; }

    virtual ErrCode ReadAt(sal_uInt64 pos, void* buffer, sal_Size count, sal_Size* read) const;
    virtual ErrCode WriteAt(sal_uInt64 pos, const void* buffer, sal_Size count, sal_Size* written);
    virtual ErrCode Flush() const;
    virtual ErrCode SetSize(sal_uInt64 size);
    virtual ErrCode Stat(QvLockBytesStat* stat) const;

private:
    std::atomic<int> nRefCount{0};
    QvStream* pStream = nullptr;
    bool bOwner = false;
};
