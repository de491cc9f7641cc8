// A table file is written only where its header says for certain where records and fields lie:
// headers that disagree with their descriptors are read and never written, a file cut short is
// read as far as it goes and rebuilt from what is there, and field widths follow the type
// rules only where those fill the record.
#include "dbasetest.hxx"
#include "peerread.hxx"
#include "rawtable.hxx"

#include <dbase/dbffile.hxx>

using namespace connectivity::dbase;
using namespace dbasetest;

namespace
{

// Every way of writing a table, each expected to fail on a damaged one.
void expectEveryWriteRefused(const std::string& file, const char* detail)
{
    const std::string before = readFile(file);
    auto t = DbfTable::open(file, {});
    ASSERT_TRUE(t);
    const std::vector<std::pair<const char*, std::function<void()>>> writes = {
        {"append", [&] { t->beginAppend(); }},
        {"update", [&] { t->beginUpdate(1); }},
        {"delete", [&] { t->setDeleted(1, true); }},
    };
    for (const auto& [what, write] : writes)
    {
        SCOPED_TRACE(what);
        try
        {
            write();
            ADD_FAILURE() << "written";
        }
        catch (const DbaseFileError& e)
        {
            EXPECT_EQ(e.kind(), DbaseFileError::Kind::InvalidFormat);
            EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(detail), std::string::npos) << e.what();
        }
    }
    t.reset();
    EXPECT_EQ(readFile(file), before) << "the file stays as it was";
}

std::string recordsOf(DbfTable& t)
{
    std::string out;
    for (sal_uInt32 n = 1; n <= t.recordCount(); ++n)
    {
        EXPECT_TRUE(t.readRecord(n));
        for (std::size_t f = 0; f < t.fields().size(); ++f)
            out += (f ? "|" : "") + show(t.value(f));
        out += "\n";
    }
    return out;
}

} // namespace

class DbfSafetyTest : public TempDir
{
};

TEST_F(DbfSafetyTest, AHeaderThatDisagreesWithItsDescriptorsIsReadButNeverWritten)
{
    RawTable three;
    three.fields = {{"A", 'C', 5, 0}, {"B", 'C', 5, 0}, {"C", 'C', 5, 0}};
    three.records = {"a1   b1   c1   ", "a2   b2   c2   ", "a3   b3   c3   "};
    struct Case
    {
        const char* what;
        std::string bytes;
        std::size_t fields;
        const char* firstRecord; // as reading gives it; nullptr when it is garbage
        const char* detail;      // part of the error of a write
    };
    auto with = [&](auto change)
    {
        RawTable t = three;
        change(t);
        return t.bytes();
    };
    // The header length says 106 while the descriptors run to 129, where the records start:
    // descriptor 3, at 96, is cut in two.
    std::string shortHeader = three.bytes();
    shortHeader[8] = char(106);
    const Case cases[] = {
        {"header length cuts a descriptor", shortHeader, 2, nullptr, "cuts the field"},
        {"records after a cut descriptor", with([](RawTable& t) { t.headerLength = 106; }), 2,
         "a1|b1", "cuts the field"},
        {"record longer than its fields", with([](RawTable& t) { t.recordLength = 19; }), 3,
         "a1|b1|c1", "the fields take 15 bytes"},
        {"no terminator",
         with(
             [](RawTable& t)
             {
                 t.terminator = false;
                 t.headerLength = 128;
             }),
         2, "a1|b1", "cuts the field"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string file = path("t.dbf");
        writeFile(file, c.bytes);
        auto t = DbfTable::open(file, {});
        ASSERT_TRUE(t);
        EXPECT_EQ(t->fields().size(), c.fields);
        EXPECT_EQ(t->damage(), DbfTable::Damage::Layout);
        const std::string records = recordsOf(*t);
        if (c.firstRecord)
        {
            EXPECT_EQ(records.substr(0, records.find('\n')), c.firstRecord);
        }
        t.reset();
        expectEveryWriteRefused(file, c.detail);
        // Not even a rebuild: copying by a layout in doubt would lose what it cannot see.
        EXPECT_THROW(DbfTable::rebuild(file, {{ou("A"), 'C', 5, 0}}, {0}, {}), DbaseFileError);
        EXPECT_EQ(readFile(file), c.bytes);
    }
    // The same table with a header that agrees is written.
    writeFile(path("good.dbf"), three.bytes());
    auto good = DbfTable::open(path("good.dbf"), {});
    EXPECT_EQ(good->damage(), DbfTable::Damage::None);
    good->beginAppend();
    good->setValue(2, DbfValue::makeText(ou("c4")));
    EXPECT_EQ(good->commit(), 4u);
    good.reset();
    EXPECT_EQ(readByPeers(path("good.dbf")), both("a1|b1|c1\na2|b2|c2\na3|b3|c3\nNULL|NULL|c4\n"));
}

TEST_F(DbfSafetyTest, ATableCutShortReadsItsRecordsAndARebuildRepairsIt)
{
    RawTable t;
    t.fields = {{"NAME", 'C', 4, 0}, {"QTY", 'N', 3, 0}};
    t.records = {"pear  1", "fig  22", "kiwi333"};
    struct Case
    {
        const char* what;
        long claimed;
        std::string tail; // bytes after the complete records
        sal_uInt32 missing;
    };
    const Case cases[] = {
        {"two records lost", 5, "", 2},
        {"half a record left", 5, std::string(" plu"), 2},
        {"a count no file holds", 0x7FFFFFFF, "", 0x7FFFFFFF - 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RawTable damaged = t;
        damaged.recordCount = c.claimed;
        const std::string file = path("cut.dbf");
        writeFile(file, damaged.bytes() + c.tail);
        {
            auto table = DbfTable::open(file, {});
            ASSERT_TRUE(table);
            EXPECT_EQ(table->damage(), DbfTable::Damage::CutShort);
            EXPECT_EQ(table->recordCount(), 3u);
            EXPECT_EQ(table->missingRecords(), c.missing);
            EXPECT_EQ(recordsOf(*table), "pear|1\nfig|22\nkiwi|333\n");
            EXPECT_NE(table->damageText().find(file), std::string::npos);
            EXPECT_NE(table->damageText().find("claims " + std::to_string(c.claimed)),
                      std::string::npos)
                << table->damageText();
        }
        expectEveryWriteRefused(file, "rebuilt");
        // The repair: the same fields, written anew from the records that are there.
        DbfTable::rebuild(file, {{ou("NAME"), 'C', 4, 0}, {ou("QTY"), 'N', 3, 0}}, {0, 1}, {});
        auto repaired = DbfTable::open(file, {});
        EXPECT_EQ(repaired->damage(), DbfTable::Damage::None);
        EXPECT_EQ(repaired->header().recordCount, 3u);
        EXPECT_EQ(recordsOf(*repaired), "pear|1\nfig|22\nkiwi|333\n");
        repaired->beginAppend();
        repaired->setValue(0, DbfValue::makeText(ou("plum")));
        EXPECT_EQ(repaired->commit(), 4u);
    }
    EXPECT_EQ(readByPeers(path("cut.dbf")), both("pear|1\nfig|22\nkiwi|333\nplum|NULL\n"));
}

TEST_F(DbfSafetyTest, RecordsAfterTheCountedOnesAreNeverWrittenOver)
{
    // A writer that stopped after writing records 2 and 3 but before counting them.
    RawTable t;
    t.fields = {{"NAME", 'C', 4, 0}, {"QTY", 'N', 3, 0}};
    t.records = {"pear  1", "fig  22", "kiwi333"};
    t.recordCount = 1;
    const std::string file = path("uncounted.dbf");
    writeFile(file, t.bytes());
    {
        auto table = DbfTable::open(file, {});
        ASSERT_TRUE(table);
        EXPECT_EQ(table->damage(), DbfTable::Damage::Uncounted);
        EXPECT_EQ(recordsOf(*table), "pear|1\n") << "the records the header counts, as peers read";
        EXPECT_NE(table->damageText().find("header counts 1 records, the file holds 3"),
                  std::string::npos)
            << table->damageText();
    }
    expectEveryWriteRefused(file, "not written over");
    // The peers differ: dbfread reads to the end of the file, python-dbf (as dBASE) by the count.
    EXPECT_EQ(readByPeers(file), "pear|1\nfig|22\nkiwi|333\n--\npear|1\n");
    // A sound table takes a second record after the counted one.
    auto appendsAfterTheFirst = [&]
    {
        auto table = DbfTable::open(file, {});
        EXPECT_EQ(table->damage(), DbfTable::Damage::None);
        table->beginAppend();
        table->setValue(0, DbfValue::makeText(ou("plum")));
        EXPECT_EQ(table->commit(), 2u);
        table.reset();
        EXPECT_EQ(readByPeers(file), both("pear|1\nplum|NULL\n"));
    };
    // A rebuild keeps the counted record and counts what it wrote.
    DbfTable::rebuild(file, {{ou("NAME"), 'C', 4, 0}, {ou("QTY"), 'N', 3, 0}}, {0, 1}, {});
    appendsAfterTheFirst();
    // Bytes after an end-of-file mark are padding, not records: appends go there.
    RawTable padded = t;
    padded.records = {"pear  1"};
    writeFile(file, padded.bytes() + "\x1A" + std::string(20, '\0'));
    appendsAfterTheFirst();
}

TEST_F(DbfSafetyTest, AnAppendNeverLandsOnRecordsAnotherWriterAppended)
{
    // Also after this table read a record, and so the header's block, before the other append.
    for (const bool bReadFirst : {false, true})
    {
        RawTable t;
        t.fields = {{"NAME", 'C', 4, 0}};
        t.records = {"pear"};
        const std::string file = path("shared.dbf");
        writeFile(file, t.bytes());
        auto mine = DbfTable::open(file, {});
        if (bReadFirst)
        {
            ASSERT_TRUE(mine->readRecord(1));
        }
        auto other = DbfTable::open(file, {});
        other->beginAppend();
        other->setValue(0, DbfValue::makeText(ou("fig")));
        ASSERT_EQ(other->commit(), 2u);
        other.reset();
        const std::string before = readFile(file);
        mine->beginAppend();
        mine->setValue(0, DbfValue::makeText(ou("kiwi")));
        try
        {
            mine->commit();
            ADD_FAILURE() << "appended over the other writer's record, read first: " << bReadFirst;
        }
        catch (const DbaseFileError& e)
        {
            EXPECT_EQ(e.kind(), DbaseFileError::Kind::InvalidFormat);
            EXPECT_NE(std::string(e.what()).find("another program"), std::string::npos) << e.what();
        }
        mine.reset();
        EXPECT_EQ(readFile(file), before) << bReadFirst;
        EXPECT_EQ(readByPeers(file), both("pear\nfig\n")) << bReadFirst;
    }
}

TEST_F(DbfSafetyTest, WidthsFollowTheTypeRulesWhereTheyFillTheRecord)
{
    struct Case
    {
        const char* what;
        std::vector<RawField> fields;
        int recordLength;
        std::string record;
        const char* values;
        std::vector<int> offsets;
    };
    const Case cases[] = {
        // The record is laid out by the type rules, whatever the descriptors say.
        {"D and L by their types",
         {{"D", 'D', 10, 0}, {"L", 'L', 3, 0}, {"C", 'C', 3, 0}},
         1 + 8 + 1 + 3,
         "20240101Tabc",
         "2024-01-01|true|abc",
         {1, 9, 10}},
        {"M by its type",
         {{"M", 'M', 4, 0}, {"C", 'C', 2, 0}},
         1 + 10 + 2,
         "          ab",
         "NULL|ab",
         {1, 11}},
        // The type rules would read past the record: the descriptors' widths stand.
        {"D of 10 bytes",
         {{"D", 'D', 10, 0}, {"C", 'C', 2, 0}},
         1 + 10 + 2,
         "20240101  ab",
         "2024-01-01|ab",
         {1, 11}},
        {"a 4-byte memo",
         {{"C", 'C', 2, 0}, {"M", 'M', 4, 0}},
         1 + 2 + 4,
         std::string("ab\0\0\0\0", 6),
         "ab|NULL",
         {1, 3}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RawTable t;
        t.fields = c.fields;
        t.recordLength = c.recordLength;
        t.records = {c.record};
        writeFile(path("w.dbf"), t.bytes());
        auto table = DbfTable::open(path("w.dbf"), {});
        ASSERT_TRUE(table);
        EXPECT_EQ(table->damage(), DbfTable::Damage::None);
        std::vector<int> offsets;
        for (const DbfField& f : table->fields())
            offsets.push_back(int(f.offset));
        EXPECT_EQ(offsets, c.offsets);
        EXPECT_EQ(recordsOf(*table), std::string(c.values) + "\n");
        // The precision reported is the descriptor's.
        EXPECT_EQ(table->fields()[0].precision(),
                  c.fields[0].type == 'M' ? 65535 : c.fields[0].length);
    }
}

TEST(DbfNumbers, OnlyTextsThatSpellANumberAreNumbers)
{
    struct Case
    {
        const char* text;
        std::optional<double> number;
    };
    const Case cases[] = {
        {"12.5", 12.5}, {" -3 ", -3},       {"+7", 7},   {".5", 0.5},   {"5.", 5},
        {"1e3", 1000},  {"-2.5E-1", -0.25}, {"abc", {}}, {"12abc", {}}, {"", {}},
        {"0x1A", {}},   {"1e", {}},         {"inf", {}}, {"nan", {}},   {"1e999", {}},
        {"1 2", {}},    {".", {}},          {"-", {}},   {"1,5", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseNumber(ou(c.text)), c.number) << c.text;
}

TEST_F(DbfSafetyTest, TextsThatAreNoNumbersAreNotStoredInNumberFields)
{
    const std::string file = path("n.dbf");
    DbfTable::create(file, {{ou("N"), 'N', 8, 2}}, RTL_TEXTENCODING_MS_1252);
    const std::string before = readFile(file);
    auto t = DbfTable::open(file, {});
    t->beginAppend();
    try
    {
        t->setValue(0, DbfValue::makeText(ou("abc")));
        ADD_FAILURE() << "stored";
    }
    catch (const DbaseFileError& e)
    {
        EXPECT_EQ(e.kind(), DbaseFileError::Kind::Unconvertible);
    }
    t->abandon();
    EXPECT_EQ(readFile(file), before);
    t->beginAppend();
    t->setValue(0, DbfValue::makeText(ou(" 12.5 ")));
    t->commit();
    ASSERT_TRUE(t->readRecord(1));
    EXPECT_EQ(utf8(t->value(0).text), "12.50");
    t.reset();
    EXPECT_EQ(readByPeers(file), both("12.5\n"));
}
