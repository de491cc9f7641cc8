// Packet framing byte by byte: what the handler writes, and what it makes of what it reads.

#include <automation/packethandler.hxx>

#include "commpeer.hxx"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{

// Both directions of a connection in memory: every write is kept as one chunk, reads take
// from the bytes given; a write can be made to fail from the nth call on.
class MemoryLine : public ITransmiter, public IReceiver
{
public:
    // A line without input is enough for a test that only writes; any read of one byte or more
    // then times out.
    explicit MemoryLine(std::string aInput = {}) : m_aInput(std::move(aInput)) {}

    sal_uInt16 TransferBytes(const void* pBuffer, sal_uInt32 nLen) override
    {
        // Failed calls are not stored, so the number of writes stops growing and every later call
        // fails as well. 0 fails the very first write, a negative value switches failing off.
        if (m_nFailFrom >= 0 && int(m_aWrites.size()) >= m_nFailFrom)
            return C_ERROR_TIMEOUT;
        m_aWrites.emplace_back(static_cast<const char*>(pBuffer), nLen);
        return C_ERROR_NONE;
    }
    sal_uInt16 ReceiveBytes(void* pBuffer, sal_uInt32 nLen) override
    {
        // The read position never passes the end of the input, so this unsigned subtraction cannot
        // wrap.
        if (m_aInput.size() - m_nRead < nLen)
        {
            // A read that asks for too much still uses up the rest. Truncated cases therefore
            // count their whole input as consumed: with "ffffffff0000" the marker takes 4 bytes,
            // the length read finds 2 of 4, and the position ends at 6.
            m_nRead = m_aInput.size();
            return C_ERROR_TIMEOUT;
        }
        std::memcpy(pBuffer, m_aInput.data() + m_nRead, nLen);
        m_nRead += nLen;
        return C_ERROR_NONE;
    }

    // Joins the chunks, so a comparison depends on the bytes alone and not on how many calls wrote
    // them.
    std::string written() const
    {
        std::string a;
        for (const auto& r : m_aWrites)
            a += r;
        return a;
    }
    std::vector<std::string> m_aWrites;
    int m_nFailFrom = -1;
    std::string m_aInput;
    // ReadsPackets compares this position to see how far the handler read before it accepted or
    // refused a packet.
    std::size_t m_nRead = 0;
};

std::string hex(const std::string& r)
{
    return toHex(r);
}

// Takes two digits per byte, so "6869" becomes "hi". A single digit left at the end is ignored;
// std::stoi throws on a pair that does not start with a hex digit.
std::string unhex(const std::string& rHex)
{
    std::string a;
    for (std::size_t i = 0; i + 1 < rHex.size(); i += 2)
        a += char(std::stoi(rHex.substr(i, 2), nullptr, 16));
    return a;
}

} // namespace

TEST(PacketHandler, CheckByteOfLengths)
{
    // 263 is 0x0107 and shares its low byte with 7, yet the two check bytes differ: the higher
    // bytes of the length count too.
    const std::pair<sal_uInt32, unsigned> aCases[] = {{7, 0xF6},   {9, 0xF4}, {12, 0xF3},
                                                      {263, 0xF9}, {0, 0xFF}, {0xFFFFFFFF, 0xFF}};
    for (auto [n, c] : aCases)
        EXPECT_EQ(c, PacketHandler::CalcCheckByte(n)) << n;
}

TEST(PacketHandler, WritesPacketsByteForByte)
{
    // The expected bytes are split by field: marker, length, check byte, header length, header
    // type, then protocol or handshake code, then data. The length counts everything after itself,
    // the check byte included; the header length counts what follows it up to the payload.
    struct Case
    {
        const char* name;
        bool multi;
        // Lambdas without captures convert to this plain function pointer. The returned string is
        // not used.
        std::string (*write)(PacketHandler&);
        const char* hexBytes;
    } aCases[] = {
        {"shutdown request", false,
         [](PacketHandler& r)
         {
             // A handshake header holds only its type, hence header length 2. The code 0104
             // already belongs to the payload: 1 + 2 + 2 + 2 = 7.
             EXPECT_TRUE(r.SendHandshake(CH_ShutdownRequest));
             return std::string();
         },
         "ffffffff"
         "00000007"
         "f6"
         "0002"
         "0002"
         "0104"},
        {"shutdown request, multi-channel: the marker all the same", true,
         [](PacketHandler& r)
         {
             EXPECT_TRUE(r.SendHandshake(CH_ShutdownRequest));
             return std::string();
         },
         "ffffffff"
         "00000007"
         "f6"
         "0002"
         "0002"
         "0104"},
        {"value announce carries the value 1", false,
         [](PacketHandler& r)
         {
             // The caller passes no data here; SendHandshake adds the two value bytes itself,
             // which raises the length from 7 to 9.
             EXPECT_TRUE(r.SendHandshake(CH_ValueAnnounce));
             return std::string();
         },
         "ffffffff"
         "00000009"
         "f4"
         "0002"
         "0002"
         "0103"
         "0001"},
        {"application name with its data", false,
         [](PacketHandler& r)
         {
             // The size is given explicitly because the data contains a zero byte, where a string
             // function would stop. Length: 1 + 2 + 2 + 2 + 4 = 11, or 0x0b.
             EXPECT_TRUE(r.SendHandshake(CH_ApplicationName, "\x02\x00hi", 4));
             return std::string();
         },
         "ffffffff"
         "0000000b"
         "f2"
         "0002"
         "0002"
         "0106"
         "0200"
         "6869"},
        {"five bytes of data", false,
         [](PacketHandler& r)
         {
             // A data header holds type and protocol, hence header length 4. Length: 1 + 2 + 4 + 5
             // = 12.
             EXPECT_TRUE(r.TransferData("hello", 5, 0x0101));
             return std::string();
         },
         "ffffffff"
         "0000000c"
         "f3"
         "0004"
         "0001"
         "0101"
         "68656c6c6f"},
        {"five bytes of data, multi-channel: no marker", true,
         [](PacketHandler& r)
         {
             // The length field stays 12 because the marker is not counted in it; the packet
             // shrinks from 20 bytes to 16.
             EXPECT_TRUE(r.TransferData("hello", 5, 0x0101));
             return std::string();
         },
         "0000000c"
         "f3"
         "0004"
         "0001"
         "0101"
         "68656c6c6f"},
        {"empty data", false,
         [](PacketHandler& r)
         {
             // A null pointer is accepted together with length 0, and the packet then ends after
             // the protocol.
             EXPECT_TRUE(r.TransferData(nullptr, 0, 0x0202));
             return std::string();
         },
         "ffffffff"
         "00000007"
         "f6"
         "0004"
         "0001"
         "0202"},
    };
    for (const auto& c : aCases)
    {
        MemoryLine aLine;
        PacketHandler aHandler(&aLine, &aLine, c.multi);
        c.write(aHandler);
        EXPECT_EQ(c.hexBytes, hex(aLine.written())) << c.name;
    }
}

TEST(PacketHandler, StopsWritingAtTheFirstFailure)
{
    // A framed data packet has seven fields, marker to payload. Letting each of the writes 0 to 6
    // fail in turn covers a break before every one of them.
    for (int nFail = 0; nFail < 7; ++nFail)
    {
        MemoryLine aLine;
        aLine.m_nFailFrom = nFail;
        PacketHandler aHandler(&aLine, &aLine, false);
        EXPECT_FALSE(aHandler.TransferData("hello", 5, 1)) << nFail;
        // Exactly the writes before the failing one were stored, so nothing was sent after the
        // failure.
        EXPECT_EQ(std::size_t(nFail), aLine.m_aWrites.size()) << nFail;
    }
}

TEST(PacketHandler, ReadsPackets)
{
    struct Case
    {
        const char* name;
        bool multi;
        const char* hexInput;
        bool ok;
        const char* hexPayload;
        // What the handler reports after the call, also after a failed one. Protocol 1 and header
        // type 0 stand for fields not reached: "header type 3" fails with type 3 but protocol 1,
        // since the protocol was not read any more.
        sal_uInt16 protocol, headerType;
        // For "data" that is 4 marker bytes, 4 length bytes and the 12 the length announces, 20 in
        // all. In "unframed" the first four bytes are the length itself, so 4 + 3 = 7 and the last
        // byte stays unread.
        std::size_t consumed; // bytes of the input read
    } aCases[] = {
        {"data", false,
         "ffffffff0000000cf3000400010101"
         "68656c6c6f",
         true, "68656c6c6f", 0x0101, 1, 20},
        {"empty payload", false, "ffffffff00000007f6000400010202", true, "", 0x0202, 1, 15},
        {"handshake", false, "ffffffff00000007f6000200020104", true, "0104", 1, 2, 15},
        {"longer header is skipped", false,
         "ffffffff0000000bf2"
         "0006"
         "0001"
         "0303"
         "abcd"
         "7879",
         true, "7879", 0x0303, 1, 19},
        {"unframed", false,
         "00000003"
         "616263"
         "ff",
         true, "616263", 1, 0, 7},
        {"multi-channel reads framing without marker", true,
         "0000000cf3000400010101"
         "68656c6c6f",
         true, "68656c6c6f", 0x0101, 1, 16},
        // The check byte is wrong: nothing after it is read.
        {"wrong check byte", false,
         "ffffffff0000000cf2000400010101"
         "68656c6c6f",
         false, "", 1, 0, 9},
        {"header type 3", false,
         "ffffffff0000000cf3000400030101"
         "68656c6c6f",
         false, "", 1, 3, 13},
        {"header longer than the length", false,
         "ffffffff00000004fb0009"
         "0001",
         false, "", 1, 0, 11},
        {"data header shorter than its protocol", false, "ffffffff00000006f9000200010101", false,
         "", 0x0101, 1, 15},
        {"truncated payload", false,
         "ffffffff0000000cf3000400010101"
         "6865",
         false, "", 0x0101, 1, 17},
        {"truncated length", false, "ffffffff0000", false, "", 1, 0, 6},
        {"unframed length beyond the limit", false,
         "7fffffff"
         "00",
         false, "", 1, 0, 4},
        {"empty input", false, "", false, "", 1, 0, 0},
    };
    for (const auto& c : aCases)
    {
        MemoryLine aLine(unhex(c.hexInput));
        PacketHandler aHandler(&aLine, &aLine, c.multi);
        // Neither value can be a real result, so the checks below notice a failing call that
        // leaves its output arguments untouched.
        void* pData = reinterpret_cast<void*>(1);
        sal_uInt32 nLen = 99;
        EXPECT_EQ(c.ok, aHandler.ReceiveData(pData, nLen)) << c.name;
        const std::string aPayload = pData ? std::string(static_cast<char*>(pData), nLen) : "";
        // The payload belongs to the caller and is released with free, not delete. Free accepts
        // null, so failed calls need no case of their own.
        std::free(pData);
        EXPECT_EQ(c.hexPayload, hex(aPayload)) << c.name;
        if (!c.ok)
        {
            EXPECT_EQ(nullptr, pData) << c.name;
            EXPECT_EQ(0u, nLen) << c.name;
        }
        EXPECT_EQ(c.protocol, aHandler.GetReceiveProtocol()) << c.name;
        EXPECT_EQ(c.headerType, aHandler.GetReceiveHeaderType()) << c.name;
        EXPECT_EQ(c.consumed, aLine.m_nRead) << c.name;
    }
}

TEST(PacketHandler, WhatOneWritesTheOtherReads)
{
    for (bool bMulti : {false, true})
    {
        MemoryLine aOut;
        // The line serves as both directions, but this handler only writes; the reader gets a copy
        // of the bytes on a line of its own.
        PacketHandler aWriter(&aOut, &aOut, bMulti);
        // Larger than the receive chunk, so that the payload arrives in pieces.
        const std::string aBig((5u << 19) + 3, 'q');
        ASSERT_TRUE(aWriter.TransferData(aBig.data(), sal_uInt32(aBig.size()), 0x4242));
        ASSERT_TRUE(aWriter.SendHandshake(CH_PingRequest));
        MemoryLine aIn(aOut.written());
        PacketHandler aReader(&aIn, &aIn, bMulti);
        void* pData = nullptr;
        sal_uInt32 nLen = 0;
        ASSERT_TRUE(aReader.ReceiveData(pData, nLen));
        EXPECT_EQ(aBig, std::string(static_cast<char*>(pData), nLen));
        std::free(pData);
        EXPECT_EQ(0x4242, aReader.GetReceiveProtocol());
        // Succeeds only if the first read stopped exactly at the end of its packet. The pointer
        // passed in still holds the freed address, so ReceiveData may use it for output only.
        ASSERT_TRUE(aReader.ReceiveData(pData, nLen));
        // A reader gets the handshake code as payload, high byte first.
        EXPECT_EQ("0101", hex(std::string(static_cast<char*>(pData), nLen)));
        std::free(pData);
        EXPECT_EQ(CH_Handshake, aReader.GetReceiveHeaderType());
    }
}
