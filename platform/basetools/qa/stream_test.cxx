/*
 * Pins down the byte layout, end-of-data behaviour and error codes of the streams by writing typed
 * values, comparing the raw bytes and reading the values back. Memory streams carry the format
 * checks, since bytesOf can look at their buffer without moving the position; a Seek must come
 * between writing and reading because both use one position. The file tests work in a TempDir and
 * check results from outside the stream through the standard library. Opening special files goes
 * through withoutWaitingOn, since a FIFO can block its opener. Config and QvLockBytes are
 * exercised as users of the same stream layer.
 */
#include "fifoguard.hxx"
#include "tempdir.hxx"

#include <basetools/config.hxx>
#include <basetools/stream.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{

// Copies from the start of the buffer up to the end of the data, not up to the current position or
// the allocated size, so it gives the same result before and after a Seek.
std::vector<unsigned char> bytesOf(const QvMemoryStream& s)
{
    const auto* p = static_cast<const unsigned char*>(s.GetData());
    return std::vector<unsigned char>(p, p + s.GetEndOfData());
}

// A file of the directory by the name the streams take.
rtl::OUString fileIn(const quortest::TempDir& rDir, const char* pName)
{
    return rtl::OUString::fromUtf8(rDir.file(pName));
}

} // namespace

// The values mix widths of 2, 4, 2 and 8 bytes, and no two neighbouring bytes of a value are
// equal, so a swapped or skipped byte shows up. The signed -2 is 0xFFFE in 16 bits and appears as
// FF FE or FE FF.
TEST(QvStream, IntegersFollowTheByteOrder)
{
    struct Case
    {
        sal_uInt16 format;
        std::vector<unsigned char> expected;
    } const cases[] = {
        {NUMBERFORMAT_INT_BIGENDIAN,
         {0x12, 0x34, 0x12, 0x34, 0x56, 0x78, 0xFF, 0xFE, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
          0x08}},
        {NUMBERFORMAT_INT_LITTLEENDIAN,
         {0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xFE, 0xFF, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02,
          0x01}},
    };
    for (const Case& c : cases)
    {
        QvMemoryStream s;
        s.SetNumberFormatInt(c.format);
        s << sal_uInt16(0x1234) << sal_uInt32(0x12345678) << sal_Int16(-2)
          << sal_uInt64(0x0102030405060708ULL);
        EXPECT_EQ(bytesOf(s), c.expected);

        // Writing left the position at 16, behind the last byte; without this the reads would
        // start at the end.
        s.Seek(0);
        sal_uInt16 a = 0;
        sal_uInt32 b = 0;
        sal_Int16 c16 = 0;
        sal_uInt64 d = 0;
        s >> a >> b >> c16 >> d;
        EXPECT_TRUE(s.good());
        EXPECT_EQ(a, 0x1234);
        EXPECT_EQ(b, 0x12345678u);
        EXPECT_EQ(c16, -2);
        EXPECT_EQ(d, 0x0102030405060708ULL);
    }
}

TEST(QvStream, FloatingPointRoundTripsInBothOrders)
{
    for (sal_uInt16 format : {NUMBERFORMAT_INT_BIGENDIAN, NUMBERFORMAT_INT_LITTLEENDIAN})
    {
        QvMemoryStream s;
        s.SetNumberFormatInt(format);
        // 1.5 is exact in binary and -0.1 is not, yet both are compared for equality below: the
        // bits must survive unchanged, with no rounding through text or another width. The two
        // single bytes check that byte order leaves them alone.
        s << 1.5f << -0.1 << sal_Int8(-5) << sal_uInt8(200);
        s.Seek(0);
        float f = 0;
        double d = 0;
        sal_Int8 i8 = 0;
        sal_uInt8 u8 = 0;
        s >> f >> d >> i8 >> u8;
        EXPECT_EQ(f, 1.5f);
        EXPECT_EQ(d, -0.1);
        EXPECT_EQ(i8, -5);
        EXPECT_EQ(u8, 200);
    }
    QvMemoryStream be;
    be.SetNumberFormatInt(NUMBERFORMAT_INT_BIGENDIAN);
    be << 1.0;
    // An IEEE double of 1.0 has sign 0, the biased exponent 0x3FF and an empty fraction, hence 3F
    // F0 and six zero bytes.
    EXPECT_EQ(bytesOf(be), (std::vector<unsigned char>{0x3F, 0xF0, 0, 0, 0, 0, 0, 0}));
}

TEST(QvStream, ReadPastEndSetsEofAndZeroesTarget)
{
    const unsigned char data[] = {0x01, 0x02, 0x03};
    QvMemoryStream s(data, sizeof data);
    // The targets start with a nonzero pattern so that a read which leaves them alone can be told
    // from one that sets them to zero.
    sal_uInt16 a = 0xAAAA;
    s >> a;
    // No number format was set, so the bytes 01 02 are taken as little-endian and give 0x0201.
    EXPECT_EQ(a, 0x0201);
    EXPECT_TRUE(s.good());

    sal_uInt32 b = 0xDEADBEEF;
    s >> b; // one byte left
    // Four bytes are wanted and only 0x03 is left. The target becomes 0 rather than a value built
    // from the part that was there.
    EXPECT_EQ(b, 0u);
    EXPECT_TRUE(s.IsEof());
    EXPECT_FALSE(s.good());
    EXPECT_EQ(s.GetError(), ERRCODE_NONE); // the end is not an error

    EXPECT_EQ(s.Seek(1), 1u);
    EXPECT_FALSE(s.IsEof());    // seeking clears the flag
    EXPECT_EQ(s.Seek(100), 3u); // a memory stream ends at its data
    EXPECT_EQ(s.Seek(STREAM_SEEK_TO_END), 3u);
    // From position 3, ten back would be negative and stops at 0; the next step of 2 then counts
    // from there.
    EXPECT_EQ(s.SeekRel(-10), 0u);
    EXPECT_EQ(s.SeekRel(2), 2u);
}

TEST(QvStream, ErrorIsStickyUntilReset)
{
    QvMemoryStream s;
    s.SetError(ERRCODE_IO_WRONGFORMAT);
    // The second error must not replace the first, so the code that is read back still tells what
    // went wrong initially.
    s.SetError(ERRCODE_IO_GENERAL);
    EXPECT_EQ(s.GetError(), 3861u);
    EXPECT_FALSE(s.good());
    s.ResetError();
    EXPECT_EQ(s.GetError(), ERRCODE_NONE);
    EXPECT_TRUE(s.good());
}

TEST(QvStream, ByteStringsCarryLengthPrefix)
{
    QvMemoryStream s;
    s.SetNumberFormatInt(NUMBERFORMAT_INT_BIGENDIAN);
    s.WriteByteString(rtl::OString("abc"));
    s.WriteByteString(rtl::OUString(u"\u00e9t\u00e9"), RTL_TEXTENCODING_MS_1252);
    s.WriteUniString(rtl::OUString(u"\u20ac1"));
    // Byte strings have a 16-bit count and then one byte per character here, as in 0 3 a b c. The
    // Unicode string has a 32-bit count of UTF-16 units, so two units follow 0 0 0 2: 20 AC and 00
    // 31. The counts and units follow the number format of the stream.
    EXPECT_EQ(bytesOf(s), (std::vector<unsigned char>{0, 3, 'a', 'b', 'c', 0, 3, 0xE9, 't', 0xE9, 0,
                                                      0, 0, 2, 0x20, 0xAC, 0, '1'}));
    s.Seek(0);
    rtl::OString a;
    rtl::OUString b, c;
    // Nothing in the data tells the kinds of string apart, so they must be read in the order
    // written, with the same encoding for the second one.
    EXPECT_TRUE(s.ReadByteString(a));
    EXPECT_TRUE(s.ReadByteString(b, RTL_TEXTENCODING_MS_1252));
    EXPECT_TRUE(s.ReadUniString(c));
    EXPECT_EQ(a, rtl::OString("abc"));
    EXPECT_EQ(b, rtl::OUString(u"\u00e9t\u00e9"));
    EXPECT_EQ(c, rtl::OUString(u"\u20ac1"));
}

TEST(QvStream, TruncatedStringsFailWithoutHugeAllocation)
{
    // A count of 0xFFFFFFFF units with two bytes behind it.
    const unsigned char data[] = {0xFF, 0xFF, 0xFF, 0xFF, 'x', 0};
    // The count is the same in either byte order, while 'x', 0 is one little-endian unit. The
    // reader has to go by the data that is present, not by the count, and keeps the one unit it
    // found although it reports failure.
    QvMemoryStream s(data, sizeof data);
    rtl::OUString text;
    EXPECT_FALSE(s.ReadUniString(text));
    EXPECT_TRUE(s.IsEof());
    EXPECT_EQ(text, rtl::OUString(u"x"));

    // The count says 5 but two bytes follow: the call fails and still hands out "ab".
    const unsigned char shortBytes[] = {5, 0, 'a', 'b'};
    QvMemoryStream t(shortBytes, sizeof shortBytes);
    rtl::OString bytes;
    EXPECT_FALSE(t.ReadByteString(bytes));
    EXPECT_EQ(bytes, rtl::OString("ab"));
}

TEST(QvStream, LinesEndWithAnyLineEnd)
{
    // The text mixes LF, CR LF and a lone CR. After "four" and its LF, the CR LF stands alone and
    // must count as one empty line, not two.
    const char text[] = "one\ntwo\r\nthree\rfour\n\r\nlast";
    // The array's closing zero byte is left out, otherwise it would become part of the last line.
    QvMemoryStream s(text, sizeof text - 1);
    std::vector<std::string> lines;
    rtl::OString line;
    // The last line has no line end and is still delivered with success; only the call after it
    // returns false and ends the loop.
    while (s.ReadByteStringLine(line))
        lines.emplace_back(line.getStr());
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "four", "", "last"}));
    EXPECT_TRUE(s.IsEof());

    QvMemoryStream out;
    out.WriteByteStringLine(rtl::OUString(u"\u00e4"), RTL_TEXTENCODING_UTF8);
    EXPECT_EQ(bytesOf(out), (std::vector<unsigned char>{0xC3, 0xA4, '\n'}));
}

TEST(QvMemoryStream, OwnBufferGrows)
{
    // A write of 1000 bytes cannot fit sizes this small, so a single Write has to enlarge the
    // buffer.
    QvMemoryStream s(4, 4);
    std::vector<unsigned char> data(1000);
    // The multiplier is odd, so the pattern repeats only after 256 bytes, and a block copied to a
    // slightly wrong place while growing would be noticed.
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<unsigned char>(i * 7);
    EXPECT_EQ(s.Write(data.data(), data.size()), data.size());
    EXPECT_EQ(s.GetError(), ERRCODE_NONE);
    EXPECT_EQ(s.GetEndOfData(), 1000u);
    EXPECT_GE(s.GetSize(), 1000u);
    EXPECT_EQ(bytesOf(s), data);

    // Overwrite in the middle keeps the length.
    s.Seek(10);
    s << sal_uInt8(0);
    EXPECT_EQ(s.GetEndOfData(), 1000u);
    // Growing through SetStreamSize moves the end of the data, and the last new byte, at index
    // 1999, must read as zero.
    EXPECT_TRUE(s.SetStreamSize(2000));
    EXPECT_EQ(s.GetEndOfData(), 2000u);
    EXPECT_EQ(static_cast<const unsigned char*>(s.GetData())[1999], 0);
    // The byte written at 10 left the position at 11. Cutting the data to 5 must pull the position
    // back to the new end.
    EXPECT_TRUE(s.SetStreamSize(5));
    EXPECT_EQ(s.Tell(), 5u);
}

TEST(QvMemoryStream, FullFixedBufferReportsWriteFailure)
{
    unsigned char buffer[6] = {};
    // With TRUNC the buffer's present content does not count as data, so the end starts at 0
    // although six bytes are available.
    QvMemoryStream s(buffer, sizeof buffer, STREAM_WRITE | STREAM_TRUNC);
    EXPECT_EQ(s.GetEndOfData(), 0u);
    s << sal_uInt32(0x01020304);
    EXPECT_EQ(s.GetError(), ERRCODE_NONE);
    // Four of the six bytes are taken, so only two of this value fit. They are kept, and end and
    // position both stop at 6 when the error is set.
    s << sal_uInt32(0x05060708);
    EXPECT_EQ(s.GetError(), QVSTREAM_WRITE_ERROR);
    EXPECT_EQ(s.GetEndOfData(), 6u);
    EXPECT_EQ(s.Tell(), 6u);
    EXPECT_FALSE(s.SetStreamSize(100)); // a caller's buffer never grows
}

TEST(QvMemoryStream, FixedBufferReadsItsContentAndRefusesWritesWhenReadOnly)
{
    unsigned char buffer[4] = {1, 2, 3, 4};
    // Without TRUNC the whole array counts as data from the start, unlike in the test above.
    QvMemoryStream rw(buffer, sizeof buffer, STREAM_READWRITE);
    EXPECT_EQ(rw.GetEndOfData(), 4u);
    rw.Seek(2);
    rw << sal_uInt8(9);
    // The stream works directly on the caller's array, so the write is visible there at once.
    EXPECT_EQ(buffer[2], 9);

    const unsigned char constant[2] = {7, 8};
    QvMemoryStream ro(constant, sizeof constant);
    ro << sal_uInt8(1);
    EXPECT_EQ(ro.GetError(), QVSTREAM_ACCESS_DENIED);
    EXPECT_EQ(constant[0], 7);
}

TEST(QvFileStream, WritesReadsAndReopens)
{
    quortest::TempDir dir;
    const rtl::OUString name = fileIn(dir, "data.bin");
    {
        // The inner block ends the stream's life before the file is read through std::ifstream, so
        // data still held by the stream has reached the file by then.
        QvFileStream s(name, STREAM_READWRITE | STREAM_TRUNC);
        ASSERT_TRUE(s.IsOpen());
        s.SetNumberFormatInt(NUMBERFORMAT_INT_BIGENDIAN);
        s << sal_uInt32(0xCAFEBABE) << sal_uInt16(7);
        s.WriteByteStringLine(rtl::OString("line"));
        // Read back in the same stream after writing.
        s.Seek(0);
        sal_uInt32 magic = 0;
        s >> magic;
        EXPECT_EQ(magic, 0xCAFEBABEu);
        // Reading the number left the position at 4; writing from there would overwrite the middle
        // of the content.
        s.Seek(STREAM_SEEK_TO_END);
        // Four bytes, two bytes and "line" with its line end make 4 + 2 + 5 = 11.
        EXPECT_EQ(s.Tell(), 11u);
        s << sal_uInt8(0xEE);
        EXPECT_EQ(s.GetError(), ERRCODE_NONE);
    }
    std::ifstream in(std::filesystem::path(dir.path() / "data.bin"), std::ios::binary);
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(raw, (std::vector<char>{char(0xCA), char(0xFE), char(0xBA), char(0xBE), 0, 7, 'l',
                                      'i', 'n', 'e', '\n', char(0xEE)}));

    // Reopening without TRUNC keeps the content; a file URL names the same file.
    const rtl::OUString url = rtl::OUString(u"file://") + name;
    QvFileStream again(url, STREAM_READWRITE);
    ASSERT_TRUE(again.IsOpen());
    again.Seek(4);
    sal_uInt16 seven = 0;
    again >> seven;
    // The number 7 was written big-endian as 00 07, and this stream keeps the default order, so it
    // reads 0x0700.
    EXPECT_EQ(seven, 0x0700); // little-endian by default
    // Cuts the file behind the first number, so the read after the Seek finds no byte and sets its
    // target to 0.
    EXPECT_TRUE(again.SetStreamSize(4));
    EXPECT_EQ(again.Seek(STREAM_SEEK_TO_END), 4u);
    sal_uInt8 b = 1;
    again >> b;
    EXPECT_TRUE(again.IsEof());
    EXPECT_EQ(b, 0);
}

TEST(QvFileStream, OpenErrors)
{
    quortest::TempDir dir;
    // The last case could create a file by its mode, but its folder is missing, and the stream
    // does not create folders.
    struct Case
    {
        const char* name;
        StreamMode mode;
        ErrCode error;
    } const cases[] = {
        {"missing.bin", STREAM_READ, QVSTREAM_FILE_NOT_FOUND},
        {"missing.bin", STREAM_READWRITE | STREAM_NOCREATE, QVSTREAM_FILE_NOT_FOUND},
        {"no/such/dir.bin", STREAM_READWRITE, QVSTREAM_FILE_NOT_FOUND},
    };
    for (const Case& c : cases)
    {
        QvFileStream s(fileIn(dir, c.name), c.mode);
        EXPECT_FALSE(s.IsOpen()) << c.name;
        EXPECT_EQ(s.GetError(), c.error) << c.name;
        sal_uInt8 b = 5;
        // Reading from a stream that never opened is allowed and sets the target to 0, just as at
        // the end of data.
        s >> b;
        EXPECT_EQ(b, 0);
        EXPECT_FALSE(std::filesystem::exists(dir.path() / c.name));
    }
    // Writable without NOCREATE creates the file.
    QvFileStream created(fileIn(dir, "new.bin"), STREAM_WRITE);
    EXPECT_TRUE(created.IsOpen());
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "new.bin"));
}

TEST(QvFileStream, OnlyRegularFilesAreOpenedForReading)
{
    // A FIFO without a writer would hold the opening until one came and a device might never
    // end: both are refused at once, as are a socket and a folder, by every way to read.
    quortest::TempDir dir;
    const std::string fifo = dir.file("pipe.odp");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string socketPath = dir.file("socket.odp");
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The comparison is strict because sun_path also has to hold the closing zero, which the copy
    // below includes.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    // Binding creates the socket's entry in the file system, which gives the loop below a path to
    // try.
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const std::string regular = dir.file("doc.ini");
    {
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before it is read below.
        std::ofstream(regular) << "[Group]\nKey=Value\n";
    }
    // The empty name stands for the temporary folder itself.
    for (const std::string& path : {fifo, std::string("/dev/zero"), socketPath, dir.file("")})
    {
        SCOPED_TRACE(path);
        const rtl::OUString name = rtl::OUString::fromUtf8(path);
        for (const StreamMode mode : {STREAM_READ, STREAM_STD_READ})
        {
            const ErrCode error =
                quortest::withoutWaitingOn(fifo,
                                           [&]
                                           {
                                               QvFileStream s(name, mode);
                                               // An open that succeeds is turned into ERRCODE_NONE,
                                               // so it cannot pass for the refusal expected below.
                                               return s.IsOpen() ? ERRCODE_NONE : s.GetError();
                                           });
            EXPECT_EQ(error, QVSTREAM_NOTAFILE);
        }
        // The old content checks that a refused read empties the caller's string instead of
        // leaving stale text in it.
        std::string text = "left over";
        EXPECT_EQ(quortest::withoutWaitingOn(fifo, [&] { return QvReadRegularFile(path, text); }),
                  QVSTREAM_NOTAFILE);
        EXPECT_EQ(text, "");
        // Config does not report the refusal; the file simply counts as having no groups.
        EXPECT_EQ(quortest::withoutWaitingOn(fifo, [&] { return Config(name).GetGroupCount(); }),
                  0);
    }
    ::close(sock);
    // A regular file reads as before, and a missing one says so.
    QvFileStream s(rtl::OUString::fromUtf8(regular), STREAM_STD_READ);
    ASSERT_TRUE(s.IsOpen());
    char start[7] = {};
    EXPECT_EQ(s.Read(start, 7), 7u);
    EXPECT_EQ(std::string(start, 7), "[Group]");
    std::string text;
    EXPECT_EQ(QvReadRegularFile(regular, text), ERRCODE_NONE);
    EXPECT_EQ(text, "[Group]\nKey=Value\n");
    EXPECT_EQ(Config(rtl::OUString::fromUtf8(regular)).GetGroupName(0), rtl::OString("Group"));
    EXPECT_EQ(QvReadRegularFile(dir.file("missing"), text), QVSTREAM_FILE_NOT_FOUND);
}

TEST(QvFileStream, FailedWriteOnFullDeviceIsReported)
{
    // The device accepts an open and then fails writes for lack of space, but not every system has
    // it.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "needs /dev/full";
    QvFileStream s(rtl::OUString(u"/dev/full"), STREAM_WRITE | STREAM_NOCREATE);
    ASSERT_TRUE(s.IsOpen());
    std::vector<char> block(64 * 1024, 'x');
    // The result of Write is not checked, because a buffering stream may notice the failure only
    // on Flush. The error is asked for after both.
    s.Write(block.data(), block.size());
    s.Flush();
    EXPECT_EQ(s.GetError(), QVSTREAM_DISK_FULL);
}

TEST(QvLockBytes, ReadsAtPositionsOverAStream)
{
    auto* stream = new QvMemoryStream();
    stream->Write("0123456789", 10);
    // The test never deletes the stream itself and keeps the raw pointer only for the comparison
    // at the end.
    rtl::Reference<QvLockBytes> bytes(new QvLockBytes(stream, true));
    char buf[8] = {};
    sal_Size got = 0;
    // Eight bytes are asked for at offset 6 of 10, and four come. A short read is no error, so
    // callers must look at the returned count.
    EXPECT_EQ(bytes->ReadAt(6, buf, 8, &got), ERRCODE_NONE);
    EXPECT_EQ(got, 4u);
    EXPECT_EQ(std::string(buf, got), "6789");
    // An offset past the end is no error either and yields a count of 0.
    EXPECT_EQ(bytes->ReadAt(20, buf, 8, &got), ERRCODE_NONE);
    EXPECT_EQ(got, 0u);
    QvLockBytesStat stat;
    EXPECT_EQ(bytes->Stat(&stat), ERRCODE_NONE);
    EXPECT_EQ(stat.nSize, 10u);
    EXPECT_EQ(bytes->GetStream(), stream);
}
