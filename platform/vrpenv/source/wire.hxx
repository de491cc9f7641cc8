// The frame layer of the vrp protocol: message kinds, limits, and the little-endian writer and
// bounds-checked reader every message is built and parsed with (docs/REMOTE-PROTOCOL.md).
#pragma once

#include <rtl/ustring.h>
#include <sal/types.h>

#include <array>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

static_assert(std::endian::native == std::endian::little,
              "the wire is little-endian and is copied as is");

namespace vrp
{
enum class MessageKind : sal_uInt8
{
    Hello = 1,
    Request = 2,
    Reply = 3,
    Release = 4,
    GetInstance = 5,
};

enum class ReplyStatus : sal_uInt8
{
    Return = 0,
    Exception = 1,
};

// Flag bits of a request.
constexpr sal_uInt8 REQUEST_ONEWAY = 0x01;
// The request writes an attribute (without it, an attribute member reads).
constexpr sal_uInt8 REQUEST_SET_ATTRIBUTE = 0x02;
// The reply is to send the types of objects it exports anew along with them (version 2).
constexpr sal_uInt8 REQUEST_OBJECT_TYPES = 0x04;
// The request leaves out its thread id, object or interface: each is that of the previous request
// on the connection from the same side (version 3). A repeated call then costs a few bytes.
constexpr sal_uInt8 REQUEST_SAME_THREAD = 0x08;
constexpr sal_uInt8 REQUEST_SAME_OBJECT = 0x10;
constexpr sal_uInt8 REQUEST_SAME_INTERFACE = 0x20;
constexpr sal_uInt8 REQUEST_FLAGS = REQUEST_ONEWAY | REQUEST_SET_ATTRIBUTE | REQUEST_OBJECT_TYPES |
                                    REQUEST_SAME_THREAD | REQUEST_SAME_OBJECT |
                                    REQUEST_SAME_INTERFACE;
// At most this many objects of one reply come with their types: a reply of many objects costs
// its sender no more than a few getTypes.
constexpr int OBJECT_TYPES_PER_REPLY = 4;

constexpr sal_uInt32 HELLO_MAGIC = 0x31505256; // "VRP1"
constexpr sal_uInt16 PROTOCOL_VERSION = 3;
// A peer of version 1 is served as that version was: it never asks for objects' types.
constexpr sal_uInt16 OLDEST_PROTOCOL_VERSION = 1;
// The first version whose replies and requests carry the types of objects exported anew.
constexpr sal_uInt16 OBJECT_TYPES_VERSION = 2;
// The first version whose receiver keeps the previous request's header (REQUEST_SAME_*).
constexpr sal_uInt16 SAME_HEADER_VERSION = 3;
// Body of the greeting: kind, magic, version.
constexpr std::size_t HELLO_SIZE = 7;
// A frame body larger than this is refused; the reader grows its buffers as bytes arrive, so a
// peer that announces a large frame, string or sequence and sends less costs no memory.
constexpr sal_uInt32 MAX_FRAME_SIZE = 1u << 30;
// Anys inside sequences inside anys ...: deeper values are refused rather than recursed into.
constexpr int MAX_VALUE_DEPTH = 64;
// Type names from the wire: longer names, and sequence types nested deeper (a value of one
// could not nest within MAX_VALUE_DEPTH anyway), are refused before the type library sees them.
constexpr sal_uInt32 MAX_TYPE_NAME_LENGTH = 1024;
constexpr int MAX_TYPE_NESTING = MAX_VALUE_DEPTH;
// Threads of one connection that serve the peer's logical threads at once (besides the one that
// reads); a request that would need another is answered with a RuntimeException instead.
constexpr int MAX_WORKER_THREADS = 64;
// Threads of all connections of the process that serve calls at once. Past it a request is
// refused as above, except that a connection serving none may always start one: so no
// connection waits for another's calls to end, and the whole stays within this plus one per
// connection (the acceptor bounds connections).
constexpr int MAX_PROCESS_WORKER_THREADS = 256;
// Threads a connection keeps idle for its next calls (besides the one watching the reading);
// one more coming free ends.
constexpr int MAX_IDLE_WORKER_THREADS = 4;

constexpr std::size_t THREAD_ID_SIZE = 16;
using ThreadId = std::array<sal_uInt8, THREAD_ID_SIZE>;

// What the reader throws for input that breaks the protocol; the bridge closes with it.
class MalformedMessage : public std::runtime_error
{
public:
    explicit MalformedMessage(const std::string& rReason) : std::runtime_error(rReason) {}
};

// Large blocks (byte sequences) are sent from where they lie and read straight into where they
// go, rather than through the frame's buffer.
constexpr std::size_t BULK_SIZE = 64 * 1024;

// Builds one frame: a 4-byte body length, then the body, which starts with the kind. Blocks of
// at least BULK_SIZE are kept by pointer: they must live until the frame is sent.
class Writer
{
public:
    struct Part
    {
        const char* pData;
        std::size_t nSize;
    };

    explicit Writer(MessageKind eKind)
    {
        // Room for a small call's request (some 230 bytes): one allocation, not one per doubling.
        m_aBuffer.reserve(SMALL_FRAME);
        m_aBuffer.resize(4);
        u8(static_cast<sal_uInt8>(eKind));
    }

    void u8(sal_uInt8 n) { m_aBuffer.push_back(static_cast<char>(n)); }
    void u16(sal_uInt16 n) { raw(&n, sizeof n); }
    void u32(sal_uInt32 n) { raw(&n, sizeof n); }
    void u64(sal_uInt64 n) { raw(&n, sizeof n); }
    void raw(const void* p, std::size_t n)
    {
        const char* c = static_cast<const char*>(p);
        m_aBuffer.insert(m_aBuffer.end(), c, c + n);
    }
    void bulk(const void* p, std::size_t n)
    {
        if (n < BULK_SIZE)
        {
            raw(p, n);
            return;
        }
        m_aBlocks.push_back(Block{m_aBuffer.size(), static_cast<const char*>(p), n});
    }
    // u32 count of UTF-16 units, then the units.
    void string(const rtl_uString* p)
    {
        u32(static_cast<sal_uInt32>(p->length));
        raw(p->buffer, static_cast<std::size_t>(p->length) * sizeof(sal_Unicode));
    }
    void threadId(const ThreadId& r) { raw(r.data(), r.size()); }
    // Overwrites 4 bytes written earlier (a request id), counted from the frame's start.
    void patchU32(std::size_t nOffset, sal_uInt32 n)
    {
        std::memcpy(m_aBuffer.data() + nOffset, &n, 4);
    }

    // Hands the finished frame, its length filled in, to f part by part (pointer and size) in
    // order; false as soon as f answers false.
    template <class F> bool eachPart(F&& f)
    {
        finishLength();
        std::size_t nAt = m_nStart;
        for (const Block& b : m_aBlocks)
        {
            if (b.nAt > nAt && !f(m_aBuffer.data() + nAt, b.nAt - nAt))
                return false;
            if (!f(b.pData, b.nSize))
                return false;
            nAt = b.nAt;
        }
        return m_aBuffer.size() <= nAt || f(m_aBuffer.data() + nAt, m_aBuffer.size() - nAt);
    }

    // Where a request's header fields lie: flags, thread id, object and interface, written
    // whole (offsets from the frame's start).
    void markRequestHeader(std::size_t nFlagsAt, std::size_t nObjectAt, std::size_t nInterfaceAt,
                           std::size_t nEnd)
    {
        m_aHeader = {nFlagsAt, nObjectAt, nInterfaceAt, nEnd};
    }
    // The bytes of the header fields of the last request a side sent on a connection.
    struct SentHeader
    {
        bool bAny = false;
        std::string aThread, aObject, aInterface;
    };
    // Before the request is written: leaves out the fields that repeat rLast's (only when
    // bPeerKeeps: the peer keeps the previous request's header) and makes its fields rLast.
    // Every request passes here in the order written, so both sides keep the same fields.
    void leaveOutRepeated(SentHeader& rLast, bool bPeerKeeps);
    std::size_t size() const { return m_aBuffer.size(); }

    // A reply to a request with REQUEST_OBJECT_TYPES: every object identifier is followed by
    // the object's types, empty but for up to nTypeLists objects exported anew.
    bool bObjectTypes = false;
    int nTypeLists = 0;

private:
    static constexpr std::size_t SMALL_FRAME = 512;
    struct Block
    {
        std::size_t nAt; // bytes of the buffer before it
        const char* pData;
        std::size_t nSize;
    };
    std::vector<char> m_aBuffer;
    std::vector<Block> m_aBlocks;
    void finishLength();
    // Drops the fields named by the REQUEST_SAME_* bits and sets the bits in the flags; the
    // frame then starts later in the buffer.
    void leaveOut(sal_uInt8 nSame);
    std::size_t m_nStart = 0; // where the frame starts in the buffer
    std::array<std::size_t, 4> m_aHeader{};
};

// Where a frame's bytes come from when they are not all in memory.
class FrameSource
{
public:
    // Reads exactly n bytes; false when the stream ends first.
    virtual bool readExactly(char* pDest, std::size_t n) = 0;

protected:
    ~FrameSource() = default;
};

// Reads one frame body; every read checks the bytes left in the frame first. Bytes not yet in
// memory are fetched from the source as they are needed; a block goes straight to its place.
class Reader
{
public:
    Reader(const char* p, std::size_t n) : m_aBuffer(p, p + n) {}
    // A frame of nSize bytes, the first of them in memory.
    Reader(FrameSource& rSource, std::vector<char> aStart, std::size_t nSize)
        : m_pSource(&rSource), m_aBuffer(std::move(aStart)), m_nUnread(nSize - m_aBuffer.size())
    {
    }

    std::size_t left() const { return m_aBuffer.size() - m_nPos + m_nUnread; }
    bool atEnd() const { return left() == 0; }

    sal_uInt8 u8() { return fixed<sal_uInt8>(); }
    sal_uInt16 u16() { return fixed<sal_uInt16>(); }
    sal_uInt32 u32() { return fixed<sal_uInt32>(); }
    sal_uInt64 u64() { return fixed<sal_uInt64>(); }
    // The next n bytes, valid until the next read.
    const char* raw(std::size_t n)
    {
        need(n);
        const char* p = m_aBuffer.data() + m_nPos;
        m_nPos += n;
        return p;
    }
    // Copies the next n bytes to pDest.
    void bulk(char* pDest, std::size_t n);
    // A u32 count, checked against the bytes left in the frame at nUnitSize bytes a unit.
    sal_uInt32 count(std::size_t nUnitSize, const char* pWhat);
    // A new string (acquired).
    rtl_uString* string();
    // A string of at most nMaxUnits units (acquired); pWhat names it in the error.
    rtl_uString* string(sal_uInt32 nMaxUnits, const char* pWhat);
    ThreadId threadId()
    {
        ThreadId a;
        std::memcpy(a.data(), raw(a.size()), a.size());
        return a;
    }
    // Makes the next n bytes readable. What is fetched grows with what has arrived (at most
    // doubling the buffer per read), so a count announced and never sent costs no memory.
    void need(std::size_t n);

    // A reply to a request with REQUEST_OBJECT_TYPES (Writer::bObjectTypes).
    bool bObjectTypes = false;

    // The memory of the frame's bytes, for the next frame once this one is read.
    std::vector<char> takeBuffer() { return std::move(m_aBuffer); }

private:
    void checkCount(sal_uInt32 n, std::size_t nUnitSize, const char* pWhat) const;
    template <class T> T fixed()
    {
        T n;
        std::memcpy(&n, raw(sizeof n), sizeof n);
        return n;
    }

    FrameSource* m_pSource = nullptr;
    std::vector<char> m_aBuffer;
    std::size_t m_nPos = 0;
    std::size_t m_nUnread = 0; // frame bytes still in the source
};
} // namespace vrp
