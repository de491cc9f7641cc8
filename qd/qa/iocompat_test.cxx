// Record frames and the slide transition items.
#include <diaitems.hxx>
#include <qdiocompat.hxx>

#include <basetools/errcode.hxx>

#include <gtest/gtest.h>

#include <memory>

namespace
{
void writeRecord(QvStream& stream, sal_uInt16 version, sal_uInt32 a, sal_uInt32 b)
{
    QdIOCompat io(stream, QDIOCOMPAT_WRITE, version);
    stream << a << b;
}
} // namespace

TEST(QdIOCompat, ShortReaderEndsRightAfterTheRecord)
{
    QvMemoryStream stream;
    writeRecord(stream, 3, 0x11111111, 0x22222222);
    stream << sal_uInt32(0xCAFEBABE);
    stream.Seek(0);
    {
        QdIOCompat io(stream, QDIOCOMPAT_READ);
        EXPECT_EQ(io.GetVersion(), 3);
        EXPECT_EQ(io.GetRecordLength(), 4u + 2u + 8u);
        sal_uInt32 a = 0;
        stream >> a;
        EXPECT_EQ(a, 0x11111111u);
    }
    sal_uInt32 next = 0;
    stream >> next;
    EXPECT_EQ(next, 0xCAFEBABEu);
    EXPECT_EQ(stream.GetError(), ERRCODE_NONE);
}

TEST(QdIOCompat, BigEndianStreamKeepsItsByteOrder)
{
    QvMemoryStream stream;
    stream.SetNumberFormatInt(NUMBERFORMAT_INT_BIGENDIAN);
    writeRecord(stream, 0x0102, 1, 2);
    const auto* bytes = static_cast<const sal_uInt8*>(stream.GetData());
    EXPECT_EQ(bytes[3], 14);
    EXPECT_EQ(bytes[4], 0x01);
    EXPECT_EQ(bytes[5], 0x02);
}

struct BadLength
{
    const char* what;
    sal_uInt32 length;
};

void PrintTo(const BadLength& b, std::ostream* os)
{
    *os << b.what;
}

class QdIOCompatBadLength : public ::testing::TestWithParam<BadLength>
{
};

TEST_P(QdIOCompatBadLength, UntrustworthyLengthStopsTheReader)
{
    QvMemoryStream stream;
    stream << GetParam().length << sal_uInt16(1) << sal_uInt32(7) << sal_uInt32(8);
    stream.Seek(0);
    {
        QdIOCompat io(stream, QDIOCOMPAT_READ, 42);
        // Nothing was read: the given version stays.
        EXPECT_EQ(io.GetVersion(), 42);
    }
    EXPECT_EQ(stream.GetError(), QVSTREAM_FORMAT_ERROR);
    // The frame never moved backwards into data already read.
    EXPECT_GE(stream.Tell(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Lengths, QdIOCompatBadLength,
                         ::testing::Values(BadLength{"zero", 0}, BadLength{"below header", 5},
                                           BadLength{"past end", 1000},
                                           BadLength{"huge", 0xFFFFFFF0u}),
                         [](const auto& info)
                         {
                             std::string name = info.param.what;
                             for (char& c : name)
                                 if (c == ' ')
                                     c = '_';
                             return name;
                         });

TEST(QdIOCompat, ReaderPastTheRecordEndIsAnError)
{
    QvMemoryStream stream;
    writeRecord(stream, 1, 5, 6);
    stream << sal_uInt32(9);
    stream.Seek(0);
    {
        QdIOCompat io(stream, QDIOCOMPAT_READ);
        sal_uInt32 v[3];
        stream >> v[0] >> v[1] >> v[2];
    }
    EXPECT_EQ(stream.GetError(), QVSTREAM_FORMAT_ERROR);
}

TEST(QdIOCompat, StreamInErrorIsLeftAlone)
{
    QvMemoryStream stream;
    stream.SetError(QVSTREAM_GENERALERROR);
    {
        QdIOCompat io(stream, QDIOCOMPAT_WRITE, 2);
    }
    EXPECT_EQ(stream.Tell(), 0u);
}

TEST(DiaItems, WhichIdsCountsDefaultsAndStreams)
{
    struct Case
    {
        std::unique_ptr<QfxEnumItem> item;
        sal_uInt16 which;
        sal_uInt16 count;
        sal_uInt16 defaultValue;
    };
    Case cases[] = {
        {std::make_unique<DiaEffectItem>(), 28245, 57, 0},
        {std::make_unique<DiaSpeedItem>(), 28246, 3, 1},
        {std::make_unique<DiaAutoItem>(), 28247, 3, 0},
    };
    for (Case& c : cases)
    {
        EXPECT_EQ(c.item->Which(), c.which);
        EXPECT_EQ(c.item->GetValueCount(), c.count);
        EXPECT_EQ(c.item->GetValue(), c.defaultValue);
        EXPECT_TRUE(c.item->IsA(QfxEnumItem::StaticType()));

        c.item->SetValue(2);
        QvMemoryStream stream;
        c.item->Store(stream, 0);
        stream.Seek(0);
        std::unique_ptr<QfxPoolItem> read(c.item->Create(stream, 0));
        std::unique_ptr<QfxPoolItem> clone(c.item->Clone());
        EXPECT_EQ(read->Type(), c.item->Type());
        EXPECT_TRUE(read->operator==(*c.item));
        EXPECT_TRUE(clone->operator==(*c.item));
    }
}

TEST(DiaItems, TimeItemComparesByValue)
{
    DiaTimeItem a(5), b(5), c(6);
    EXPECT_EQ(a.Which(), 28248);
    EXPECT_EQ(DiaTimeItem().GetValue(), 0u);
    EXPECT_TRUE(a.operator==(b));
    EXPECT_FALSE(a.operator==(c));
    QfxUInt32Item plain(28248, 5);
    EXPECT_FALSE(a.operator==(plain));
    QvMemoryStream stream;
    c.Store(stream, 0);
    stream.Seek(0);
    std::unique_ptr<QfxPoolItem> read(a.Create(stream, 0));
    EXPECT_TRUE(read->operator==(c));
}
