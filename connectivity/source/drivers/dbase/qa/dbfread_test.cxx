// Reading records: records read ahead for an ordered reader (across the reads' spans, after
// writes, after another program changed or cut the file) and text decoded byte by byte.
#include "dbasetest.hxx"

#include <rtl/ustring.hxx>

#include <cstring>
#include <fstream>

using namespace connectivity::dbase;
using namespace dbasetest;

namespace
{

// 1 + 8 + 4 * 250 bytes: 260 records take more than one read's span, and a few records apart
// are further than the gap a read takes along.
constexpr std::size_t RECORD_LENGTH = 1009;

class DbfReadTest : public TempDir
{
protected:
    // Records 1 .. n with ID = the record number.
    void makeTable(sal_uInt32 n)
    {
        std::vector<DbfFieldSpec> fields{{ou("ID"), 'N', 8, 0}};
        for (int i = 0; i < 4; ++i)
            fields.push_back({ou("F" + std::to_string(i)), 'C', 250, 0});
        DbfTable::create(path("t.dbf"), fields, RTL_TEXTENCODING_MS_1252);
        auto t = DbfTable::open(path("t.dbf"), {});
        ASSERT_EQ(t->header().recordLength, RECORD_LENGTH);
        for (sal_uInt32 r = 1; r <= n; ++r)
        {
            t->beginAppend();
            t->setValue(0, DbfValue::makeNumber(r));
            t->setValue(1, DbfValue::makeText(ou("row " + std::to_string(r))));
            t->commit();
        }
    }
    // What readRecord gives for each record: its ID, or "missing" when it cannot be read.
    static std::vector<std::string> idsOf(DbfTable& t, const std::vector<sal_Int32>& records)
    {
        std::vector<std::string> out;
        for (sal_Int32 r : records)
            out.push_back(t.readRecord(sal_uInt32(r)) ? show(t.value(0)) : "missing");
        return out;
    }
    // What an ordered reader reads: each read ahead before the records it took.
    static std::vector<std::string> readThrough(DbfTable& t, const std::vector<sal_Int32>& order)
    {
        std::vector<std::string> ids;
        for (std::size_t from = 0; from < order.size();)
        {
            const std::size_t taken = t.readAhead(order.data() + from, order.size() - from);
            EXPECT_GT(taken, 0u);
            if (taken == 0)
                break;
            for (std::string& id : idsOf(
                     t, std::vector<sal_Int32>(order.begin() + from, order.begin() + from + taken)))
                ids.push_back(id);
            from += taken;
        }
        return ids;
    }
    // Each record's ID, or "missing" for one beyond the table's count.
    static std::vector<std::string> expectedIds(const std::vector<sal_Int32>& order,
                                                sal_Int32 count)
    {
        std::vector<std::string> expected;
        for (sal_Int32 r : order)
            expected.push_back(r >= 1 && r <= count ? std::to_string(r) : "missing");
        return expected;
    }
    // Writes the ID digits of record n into the file, as another program would.
    void overwriteId(sal_uInt32 n, const std::string& digits)
    {
        auto t = DbfTable::open(path("t.dbf"), {});
        const std::size_t offset =
            t->header().headerLength + (n - 1) * RECORD_LENGTH + t->fields()[0].offset;
        t.reset();
        std::fstream f(path("t.dbf"), std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(std::streamoff(offset));
        f.write(digits.data(), std::streamsize(digits.size()));
    }
};

} // namespace

TEST_F(DbfReadTest, RecordsReadAheadAreTheFilesInAnyOrder)
{
    makeTable(1200);
    auto t = DbfTable::open(path("t.dbf"), {});
    // Backwards over more than one span, records far apart, a repeat, records that do not exist.
    std::vector<sal_Int32> order;
    for (sal_Int32 r = 600; r >= 1; --r)
        order.push_back(r);
    for (sal_Int32 r : {1000, 1100, 1101, 3, 0, 5000, -1, 1200})
        order.push_back(r);
    EXPECT_EQ(readThrough(*t, order), expectedIds(order, 1200));
    // Records it did not read come from the file.
    EXPECT_EQ(idsOf(*t, {700, 1199}), (std::vector<std::string>{"700", "1199"}));
}

TEST_F(DbfReadTest, LargeReadsAheadAreTheFilesInAnyOrder)
{
    // 496 records a read: records scattered over the file, repeats next to each other and far
    // apart, and records that do not exist, each where a read ahead of hundreds sorts them.
    makeTable(4000);
    auto t = DbfTable::open(path("t.dbf"), {});
    std::vector<sal_Int32> order;
    for (sal_Int32 i = 0; i < 1500; ++i)
    {
        const sal_Int32 r = sal_Int32((i * 997) % 4000 + 1);
        order.push_back(r);
        if (i % 97 == 0)
            order.push_back(r);
        if (i % 211 == 0)
            order.insert(order.end(), {0, 4001, -5, 3999, 1});
    }
    EXPECT_EQ(readThrough(*t, order), expectedIds(order, 4000));
}

TEST_F(DbfReadTest, ReadAheadTakesWhatItsStoreHolds)
{
    // The 4,036,193 bytes of 4,000 records, at 1,009 bytes and two numbers each.
    makeTable(4000);
    auto t = DbfTable::open(path("t.dbf"), {});
    const std::size_t perRead = t->readAheadLimit();
    EXPECT_EQ(perRead, 3968u);
    std::vector<sal_Int32> order;
    for (sal_Int32 r = sal_Int32(perRead + 10); r >= 1; --r)
        order.push_back(r);
    EXPECT_EQ(t->readAhead(order.data(), order.size()), perRead);
    EXPECT_EQ(t->readAhead(order.data() + perRead, order.size() - perRead), 10u);
    EXPECT_EQ(idsOf(*t, {10, 1, 11}), (std::vector<std::string>{"10", "1", "11"}));
}

TEST_F(DbfReadTest, ReadAheadTakesMoreOnlyWhenTheWantedRecordsReadTheFileAnyway)
{
    // 4,036,193 bytes: the first `wanted` of records spread evenly over the file take the rest
    // along (up to the 3,968 of the limit) once they lie at most 16 KiB apart on average.
    makeTable(4000);
    auto t = DbfTable::open(path("t.dbf"), {});
    std::vector<sal_Int32> spread;
    for (sal_Int32 i = 0; i < 4000; ++i)
        spread.push_back(sal_Int32((i * 997) % 4000 + 1));
    struct Case
    {
        std::size_t count, wanted, taken;
    };
    for (const Case& c : {Case{4000, 10, 10}, Case{4000, 246, 246}, Case{4000, 247, 3968},
                          Case{4000, 4000, 3968}, Case{300, 250, 300}})
    {
        SCOPED_TRACE(std::to_string(c.count) + " records, " + std::to_string(c.wanted) + " wanted");
        EXPECT_EQ(t->readAhead(spread.data(), c.count, c.wanted), c.taken);
    }
    // What it took is the file's.
    t->readAhead(spread.data(), spread.size(), 300);
    const std::vector<sal_Int32> taken(spread.begin() + 290, spread.begin() + 3968);
    std::vector<std::string> expected;
    for (sal_Int32 r : taken)
        expected.push_back(std::to_string(r));
    EXPECT_EQ(idsOf(*t, taken), expected);
}

TEST_F(DbfReadTest, WritesThroughTheTableReplaceWhatWasReadAhead)
{
    makeTable(5);
    auto t = DbfTable::open(path("t.dbf"), {});
    const std::vector<sal_Int32> order{5, 4, 3, 2, 1};
    t->readAhead(order.data(), order.size());
    t->beginUpdate(3);
    t->setValue(0, DbfValue::makeNumber(33));
    t->commit();
    t->setDeleted(4, true);
    EXPECT_EQ(idsOf(*t, order), (std::vector<std::string>{"5", "4", "33", "2", "1"}));
    ASSERT_TRUE(t->readRecord(4));
    EXPECT_TRUE(t->isDeleted());
}

TEST_F(DbfReadTest, ChangesByAnotherProgramShowFromTheNextReadAhead)
{
    makeTable(300);
    auto t = DbfTable::open(path("t.dbf"), {});
    std::vector<sal_Int32> first{1, 2, 3}, next{299, 300};
    t->readAhead(first.data(), first.size());
    EXPECT_EQ(idsOf(*t, first), (std::vector<std::string>{"1", "2", "3"}));
    // Between two reads ahead another program rewrites records of the second.
    overwriteId(299, "    2990");
    overwriteId(300, "    3000");
    t->readAhead(next.data(), next.size());
    EXPECT_EQ(idsOf(*t, next), (std::vector<std::string>{"2990", "3000"}));
}

TEST_F(DbfReadTest, RecordsAFileCutShortNoLongerHoldsAreNotTakenFromTheReadAhead)
{
    makeTable(10);
    auto t = DbfTable::open(path("t.dbf"), {});
    // Another program cuts the file after record 5 while the table is open.
    std::filesystem::resize_file(path("t.dbf"), t->header().headerLength + 5 * RECORD_LENGTH);
    const std::vector<sal_Int32> order{2, 8, 5};
    t->readAhead(order.data(), order.size());
    EXPECT_EQ(idsOf(*t, {2, 5}), (std::vector<std::string>{"2", "5"}));
    EXPECT_THROW(t->readRecord(8), DbaseFileError);
}

TEST_F(DbfReadTest, TextDecodedByteByByteIsWhatTheConverterGives)
{
    struct Case
    {
        rtl_TextEncoding encoding;
        std::string bytes; // of a C(8) field
        std::u16string text;
    };
    const Case cases[] = {
        {RTL_TEXTENCODING_MS_1252, "caf\xE9", u"caf\u00E9"},
        {RTL_TEXTENCODING_MS_1252, "\x80 5", u"\u20AC 5"},
        // A byte the code page leaves undefined keeps its private-use stand-in.
        {RTL_TEXTENCODING_MS_1252, "a\x81", u"a\uF181"},
        {RTL_TEXTENCODING_MS_1252, std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {RTL_TEXTENCODING_IBM_437, "\x80\x81", u"\u00C7\u00FC"},
        // UTF-8 and Shift-JIS: ASCII bytes by byte, the rest through the converter.
        {RTL_TEXTENCODING_UTF8, "caf\xC3\xA9", u"caf\u00E9"},
        {RTL_TEXTENCODING_UTF8, "plain", u"plain"},
        {RTL_TEXTENCODING_SHIFT_JIS, "\x82\xA0x", u"\u3042x"},
    };
    for (const Case& c : cases)
    {
        std::error_code ec;
        std::filesystem::remove(path("e.dbf"), ec);
        DbfTable::create(path("e.dbf"), {{ou("T"), 'C', 8, 0}}, RTL_TEXTENCODING_MS_1252);
        {
            auto t = DbfTable::open(path("e.dbf"), {});
            t->beginAppend();
            t->setValue(0, DbfValue::makeText(ou("x")));
            t->commit();
        }
        std::string file = readFile(path("e.dbf"));
        const std::size_t at = file.size() - 8;
        file.replace(at, 8, std::string(8, ' '));
        file.replace(at, c.bytes.size(), c.bytes);
        writeFile(path("e.dbf"), file);
        DbfTable::Options options;
        options.encoding = c.encoding;
        options.encodingGiven = true;
        auto t = DbfTable::open(path("e.dbf"), options);
        ASSERT_TRUE(t->readRecord(1));
        const rtl::OUString text = t->value(0).text;
        EXPECT_EQ(std::u16string(text.getStr(), std::size_t(text.getLength())), c.text) << c.bytes;
    }
}
