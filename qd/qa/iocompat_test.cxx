// Record frames and the slide transition items.
#include <docmodel/diaitems.hxx>
#include <docmodel/qdiocompat.hxx>

#include <basetools/errcode.hxx>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The frame object lives until the function returns, so both values are written inside the record:
// 8 bytes of payload behind the header.
void writeRecord(QvStream& rStream, sal_uInt16 nVersion, sal_uInt32 a, sal_uInt32 b)
{
    QdIOCompat aIo(rStream, QDIOCOMPAT_WRITE, nVersion);
    rStream << a << b;
}
} // namespace

TEST(QdIOCompat, ShortReaderEndsRightAfterTheRecord)
{
    QvMemoryStream aStream;
    writeRecord(aStream, 3, 0x11111111, 0x22222222);
    // A marker straight behind the record; reading it back shows where the frame left the stream.
    aStream << sal_uInt32(0xCAFEBABE);
    aStream.Seek(0);
    {
        QdIOCompat aIo(aStream, QDIOCOMPAT_READ);
        EXPECT_EQ(aIo.GetVersion(), 3);
        // The length counts its own 4 bytes and the 2 of the version as well as the payload, 14 in
        // all.
        EXPECT_EQ(aIo.GetRecordLength(), 4u + 2u + 8u);
        sal_uInt32 a = 0;
        // Only 4 of the 8 payload bytes are read. The marker is found after the block only if the
        // end of the frame skips the other 4.
        aStream >> a;
        EXPECT_EQ(a, 0x11111111u);
    }
    sal_uInt32 nNext = 0;
    aStream >> nNext;
    EXPECT_EQ(nNext, 0xCAFEBABEu);
    EXPECT_EQ(aStream.GetError(), ERRCODE_NONE);
}

TEST(QdIOCompat, BigEndianStreamKeepsItsByteOrder)
{
    QvMemoryStream aStream;
    // Set before anything is written, since header and payload have to share one byte order.
    aStream.SetNumberFormatInt(NUMBERFORMAT_INT_BIGENDIAN);
    writeRecord(aStream, 0x0102, 1, 2);
    const auto* pBytes = static_cast<const sal_uInt8*>(aStream.GetData());
    // The length fills bytes 0 to 3, so in big-endian order its low byte, 14, comes last; the
    // version follows high byte first.
    EXPECT_EQ(pBytes[3], 14);
    EXPECT_EQ(pBytes[4], 0x01);
    EXPECT_EQ(pBytes[5], 0x02);
}

struct BadLength
{
    const char* mpWhat;
    sal_uInt32 mnLength;
};

// GoogleTest finds this overload by argument type and prints the case's name in place of its raw
// bytes.
void PrintTo(const BadLength& b, std::ostream* pOs)
{
    *pOs << b.mpWhat;
}

class QdIOCompatBadLength : public ::testing::TestWithParam<BadLength>
{
};

TEST_P(QdIOCompatBadLength, UntrustworthyLengthStopsTheReader)
{
    QvMemoryStream aStream;
    // A record built by hand, 14 bytes long, whose length field is the parameter. Its version is
    // 1, so a reader that took it over would not still report 42.
    aStream << GetParam().mnLength << sal_uInt16(1) << sal_uInt32(7) << sal_uInt32(8);
    aStream.Seek(0);
    {
        QdIOCompat aIo(aStream, QDIOCOMPAT_READ, 42);
        // Nothing was read: the given version stays.
        EXPECT_EQ(aIo.GetVersion(), 42);
    }
    EXPECT_EQ(aStream.GetError(), QVSTREAM_FORMAT_ERROR);
    // The frame never moved backwards into data already read.
    EXPECT_GE(aStream.Tell(), 4u);
}

// 0 and 5 are less than the 6 bytes of the header, 1000 exceeds the 14 bytes present, and
// 0xFFFFFFF0 would be -16 as a signed 32-bit number, a step backwards.
INSTANTIATE_TEST_SUITE_P(Lengths, QdIOCompatBadLength,
                         ::testing::Values(BadLength{"zero", 0}, BadLength{"below header", 5},
                                           BadLength{"past end", 1000},
                                           BadLength{"huge", 0xFFFFFFF0u}),
                         [](const auto& info)
                         {
                             // Test names may not contain spaces, so "below header" becomes
                             // "below_header".
                             std::string sName = info.param.mpWhat;
                             for (char& c : sName)
                                 if (c == ' ')
                                     c = '_';
                             return sName;
                         });

TEST(QdIOCompat, ReaderPastTheRecordEndIsAnError)
{
    QvMemoryStream aStream;
    writeRecord(aStream, 1, 5, 6);
    // More data follows the record, so the third read below does not fail for want of bytes; the
    // error has to come from the frame.
    aStream << sal_uInt32(9);
    aStream.Seek(0);
    {
        QdIOCompat aIo(aStream, QDIOCOMPAT_READ);
        sal_uInt32 v[3];
        aStream >> v[0] >> v[1] >> v[2];
    }
    EXPECT_EQ(aStream.GetError(), QVSTREAM_FORMAT_ERROR);
}

TEST(QdIOCompat, StreamInErrorIsLeftAlone)
{
    QvMemoryStream aStream;
    // The error is set before the frame is made; a position still at 0 afterwards means that not
    // even a header was written.
    aStream.SetError(QVSTREAM_GENERALERROR);
    {
        QdIOCompat aIo(aStream, QDIOCOMPAT_WRITE, 2);
    }
    EXPECT_EQ(aStream.Tell(), 0u);
}

TEST(DiaItems, WhichIdsCountsDefaultsAndStreams)
{
    struct Case
    {
        std::unique_ptr<QfxEnumItem> mpItem;
        sal_uInt16 mnWhich;
        sal_uInt16 mnCount;
        sal_uInt16 mnDefaultValue;
    };
    Case aCases[] = {
        {std::make_unique<DiaEffectItem>(), 28245, 57, 0},
        {std::make_unique<DiaSpeedItem>(), 28246, 3, 1},
        {std::make_unique<DiaAutoItem>(), 28247, 3, 0},
    };
    for (Case& c : aCases)
    {
        EXPECT_EQ(c.mpItem->Which(), c.mnWhich);
        EXPECT_EQ(c.mpItem->GetValueCount(), c.mnCount);
        EXPECT_EQ(c.mpItem->GetValue(), c.mnDefaultValue);
        EXPECT_TRUE(c.mpItem->IsA(QfxEnumItem::StaticType()));

        // 2 is within range for the smallest count, 3, and differs from each default, so an item
        // that came back with its default would not compare equal.
        c.mpItem->SetValue(2);
        QvMemoryStream aStream;
        c.mpItem->Store(aStream, 0);
        aStream.Seek(0);
        std::unique_ptr<QfxPoolItem> pRead(c.mpItem->Create(aStream, 0));
        std::unique_ptr<QfxPoolItem> pClone(c.mpItem->Clone());
        EXPECT_EQ(pRead->Type(), c.mpItem->Type());
        EXPECT_TRUE(pRead->operator==(*c.mpItem));
        EXPECT_TRUE(pClone->operator==(*c.mpItem));
    }
}

TEST(DiaItems, TimeItemComparesByValue)
{
    DiaTimeItem a(5), b(5), c(6);
    EXPECT_EQ(a.Which(), 28248);
    EXPECT_EQ(DiaTimeItem().GetValue(), 0u);
    EXPECT_TRUE(a.operator==(b));
    EXPECT_FALSE(a.operator==(c));
    // Same which id and same value, but another class: equality also takes the type into account.
    QfxUInt32Item aPlain(28248, 5);
    EXPECT_FALSE(a.operator==(aPlain));
    QvMemoryStream aStream;
    c.Store(aStream, 0);
    aStream.Seek(0);
    // The item asked to create holds 5 and the stream holds 6, so the result shows that the value
    // comes from the stream.
    std::unique_ptr<QfxPoolItem> pRead(a.Create(aStream, 0));
    EXPECT_TRUE(pRead->operator==(c));
}
