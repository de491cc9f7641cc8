/*
 * Builds small dBASE tables in a fresh directory and checks what DbfTable makes of them. Tables
 * with odd or damaged bytes are put together by RawTable and written as plain files; well-formed
 * ones come from DbfTable::create. Reading goes through readRecord, which takes numbers from 1,
 * and then value for each field. Writing goes from beginAppend or beginUpdate through setValue to
 * commit, or to abandon. Refusals are checked by the kind of DbaseFileError, often together with
 * the file's bytes, which must be unchanged. The last tests hold two table objects on one file and
 * use refresh to pick up what the other wrote.
 */
#include "dbasetest.hxx"
#include "rawtable.hxx"

#include <dbase/dbffile.hxx>

#include <com/tav/quor/qdbc/DataType.hxx>

#include <cmath>

using namespace connectivity::dbase;
using namespace dbasetest;
namespace DataType = com::tav::quor::qdbc::DataType;

namespace
{

// Gives null when the file does not exist and throws DbaseFileError when it cannot be read as a
// table, so the tests assert the pointer before they use it where a failure would otherwise crash.
std::unique_ptr<DbfTable> openTable(const std::string& file, DbfTable::Options options = {})
{
    return DbfTable::open(file, options);
}

} // namespace

class DbfFileTest : public TempDir
{
};

TEST_F(DbfFileTest, DamagedHeadersAreRefusedNamingTheFile)
{
    // One text field of 5 bytes: the header needs 32 + 32 + 1 = 65 bytes and a record 1 + 5 = 6,
    // the first byte being the deletion mark.
    RawTable good;
    good.fields = {{"NAME", 'C', 5, 0}};
    good.records = {"abcde"};
    struct Case
    {
        const char* what;
        std::string bytes;
        const char* detail;
    };
    // Changes one thing in a copy of the good table, so each case has a single cause and good
    // itself stays as it is for the next.
    auto with = [&](auto change)
    {
        RawTable t = good;
        change(t);
        return t.bytes();
    };
    auto withHeaderLength0 = [&]
    {
        // RawTable would cut the file at a header length of 0: patched in place instead.
        std::string bytes = good.bytes();
        // Bytes 8 and 9 hold the header length, low byte first; both must be zero for a length of
        // 0.
        bytes[8] = bytes[9] = '\0';
        return bytes;
    };
    // Header lengths 32, 33 and 64 all leave no room for a descriptor: 64 is one byte short of the
    // 65 that one field takes. A record length of 4 cannot hold the mark and the 5 bytes of NAME.
    // The last case claims a header of 4000 bytes in a file cut to 200.
    const Case cases[] = {
        {"short", good.bytes().substr(0, 20), "shorter than 32"},
        {"header 0", withHeaderLength0(), "not a valid dBASE file: its header length is 0"},
        {"header 32", with([](RawTable& t) { t.headerLength = 32; }), "no room"},
        {"header 33", with([](RawTable& t) { t.headerLength = 33; }), "no room"},
        {"header 64", with([](RawTable& t) { t.headerLength = 64; }), "no room"},
        {"version", with([](RawTable& t) { t.version = 0x07; }), "version byte 0x07"},
        {"field past record", with([](RawTable& t) { t.recordLength = 4; }),
         "runs past the record"},
        {"header past file", with([](RawTable& t) { t.headerLength = 4000; }).substr(0, 200),
         "exceeds the file"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string file = path("t.dbf");
        writeFile(file, c.bytes);
        try
        {
            openTable(file);
            ADD_FAILURE() << "accepted";
        }
        catch (const DbaseFileError& e)
        {
            // The caller can tell the cause from the kind and the file from file(), and the
            // message alone must also give both the detail and the path.
            EXPECT_EQ(e.kind(), DbaseFileError::Kind::InvalidFormat);
            EXPECT_EQ(e.file(), file);
            EXPECT_NE(std::string(e.what()).find(c.detail), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(file), std::string::npos);
        }
        EXPECT_EQ(readFile(file), c.bytes) << "a refused file stays as it was";
    }
}

TEST_F(DbfFileTest, DescriptorListLengthAndRecordCount)
{
    struct Case
    {
        const char* what;
        RawTable table;
        std::size_t fields;
        sal_uInt32 records;
    };
    // Two fields of 2 bytes make a header of 32 + 64 + 1 = 97 bytes and records of 5. The variants
    // below are copies of this table with one property changed.
    RawTable two;
    two.fields = {{"A", 'C', 2, 0}, {"B", 'C', 2, 0}};
    two.records = {"a1b1", "a2b2", "a3b3"};
    RawTable noTerminator = two;
    noTerminator.terminator = false;
    noTerminator.headerLength = 96; // room for two descriptors, but (96 - 1) / 32 - 1 = 1 is read
    RawTable early = two;
    // The header length of 161 leaves room for four descriptors, so counting by length alone would
    // read two that are not there.
    early.headerLength = 32 + 32 * 4 + 1; // the terminator after two descriptors ends the list
    RawTable countZero = two;
    // The header counts no records though three follow it; the reader is expected to find them
    // from the file's size, 15 bytes of records at 5 each.
    countZero.recordCount = 0;
    RawTable smallest;
    smallest.fields = {{"X", 'C', 1, 0}};
    smallest.terminator = false;
    // The shortest header that holds a field: (65 - 1) / 32 - 1 = 1.
    smallest.headerLength = 65;
    const Case cases[] = {
        {"plain", two, 2, 3},
        {"no terminator", noTerminator, 1, 3},
        {"terminator early", early, 2, 3},
        {"count from size", countZero, 2, 3},
        {"header 65", smallest, 1, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        writeFile(path("t.dbf"), c.table.bytes());
        auto t = openTable(path("t.dbf"));
        ASSERT_TRUE(t);
        EXPECT_EQ(t->fields().size(), c.fields);
        EXPECT_EQ(t->recordCount(), c.records);
    }
}

TEST_F(DbfFileTest, FieldsAreDecodedAsTheFileHoldsThem)
{
    RawTable t;
    t.fields = {
        {"C", 'C', 7, 0}, {"N", 'N', 7, 2}, {"D", 'D', 8, 0}, {"L", 'L', 1, 0}, {"X", 'B', 4, 0}};
    struct Case
    {
        std::string record;
        const char* c;
        const char* n;
        const char* d;
        const char* l;
    };
    // Text loses its trailing blanks but keeps leading ones, and blanks or NULs alone are NULL. A
    // date needs eight digits but is not held against the calendar: 20240230 reads as 2024-02-30,
    // while a blank among the digits gives NULL. For L, J and T are true, a blank is NULL, and y
    // and ? are false. The text of NULs is given its length, since the constructor would otherwise
    // stop at the first one.
    const Case cases[] = {
        {std::string("  abc  ") + "  12.50" + "20240230" + "J" + "1234", "  abc", "12.5",
         "2024-02-30", "true"},
        {std::string("       ") + "  -1.5 " + "2024023 " + "y" + "1234", "NULL", "-1.5", "NULL",
         "false"},
        {std::string("abcdefg") + "      0" + "19991231" + " " + "1234", "abcdefg", "0",
         "1999-12-31", "NULL"},
        {std::string("x      ") + "12     " + "00000000" + "?" + "1234", "x", "12", "0000-00-00",
         "false"},
        {std::string("\0\0\0\0\0\0\0", 7) + "       " + "        " + "T" + "1234", "NULL", "NULL",
         "NULL", "true"},
    };
    // Records go in the order of the cases, so case i is record i + 1.
    for (const auto& c : cases)
        t.records.push_back(c.record);
    writeFile(path("t.dbf"), t.bytes());
    auto table = openTable(path("t.dbf"));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->fields()[1].sqlType(), DataType::DECIMAL);
    EXPECT_EQ(table->fields()[4].sqlType(), DataType::OTHER);
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_TRUE(table->readRecord(sal_uInt32(i + 1)));
        EXPECT_EQ(show(table->value(0)), cases[i].c);
        EXPECT_EQ(show(table->value(1)), cases[i].n);
        EXPECT_EQ(show(table->value(2)), cases[i].d);
        EXPECT_EQ(show(table->value(3)), cases[i].l);
    }
    ASSERT_TRUE(table->readRecord(1));
    // The text beside the number keeps the digits as stored, with the trailing zero that show()
    // loses by printing the number as 12.5.
    EXPECT_EQ(utf8(table->value(1).text), "12.50");
    // Five records: 0 and 6 lie just outside the range and must return false without an exception.
    EXPECT_FALSE(table->readRecord(0));
    EXPECT_FALSE(table->readRecord(6));
}

TEST_F(DbfFileTest, NumberDigitsAreWrittenInPlaceOnlyIntoATextNothingElseHolds)
{
    RawTable t;
    // Every record holds six bytes. The literal with the NUL is split in two because "\02" would
    // be read as a single octal escape, and its size is given so that the string does not end at
    // the NUL.
    t.fields = {{"N", 'N', 6, 2}};
    // Digits of one length, NULL, a shorter number, a NUL inside, a byte past ASCII.
    t.records = {" 12.50",
                 " 34.75",
                 "******",
                 "   7.5",
                 std::string(" 1\0"
                             "2.5",
                             6),
                 " 12\xe9.5"};
    writeFile(path("t.dbf"), t.bytes());
    auto table = openTable(path("t.dbf"));
    ASSERT_TRUE(table);
    // Every record's digits as the general reader gives them.
    rtl::OUString text;
    for (sal_uInt32 n = 1; n <= t.records.size(); ++n)
    {
        SCOPED_TRACE(n);
        ASSERT_TRUE(table->readRecord(n));
        // The general reader's answer for the same record is the measure, so the test need not
        // repeat the rules for what counts as a number.
        const DbfValue general = table->value(0, false);
        // For a NULL the function must return false and leave the text of the previous record in
        // place. This copy also shares the text's storage, so the digits may not be written over
        // it here.
        const rtl::OUString before = text;
        const bool isNull = general.kind == DbfValue::Kind::Null;
        EXPECT_EQ(table->numberDigitsInto(0, text), !isNull);
        EXPECT_EQ(utf8(text), utf8(isNull ? before : general.text));
    }
    auto digitsOf = [&](sal_uInt32 n, rtl::OUString& into)
    {
        EXPECT_TRUE(table->readRecord(n));
        EXPECT_TRUE(table->numberDigitsInto(0, into));
    };
    // A text only it holds, of the digits' length: the same storage takes the new digits.
    rtl::OUString alone;
    digitsOf(1, alone);
    // The address stands for the storage: the same address after the next call means that the
    // digits were written in place, which works because "12.50" and "34.75" are equally long.
    const sal_Unicode* storage = alone.getStr();
    digitsOf(2, alone);
    EXPECT_EQ(alone.getStr(), storage);
    EXPECT_EQ(utf8(alone), "34.75");
    // Held by a copy too: the copy keeps its digits, the text gets new storage.
    const rtl::OUString copy = alone;
    digitsOf(1, alone);
    EXPECT_EQ(utf8(copy), "34.75");
    EXPECT_EQ(utf8(alone), "12.50");
    EXPECT_NE(alone.getStr(), copy.getStr());
    // A copy let go leaves the text alone again: in place once more, the other copy untouched.
    {
        // Raises the number of holders and lowers it again when the block ends. The older copy is
        // not involved, as it has had its own storage since the last write.
        const rtl::OUString brief = alone;
    }
    const sal_Unicode* again = alone.getStr();
    digitsOf(2, alone);
    EXPECT_EQ(alone.getStr(), again);
    EXPECT_EQ(utf8(alone), "34.75");
    EXPECT_EQ(utf8(copy), "34.75");
    // The shared empty text is never written into.
    rtl::OUString empty;
    digitsOf(1, empty);
    EXPECT_EQ(utf8(empty), "12.50");
    // A new empty string uses the same shared text, so it would show digits here if the call above
    // had written into it.
    EXPECT_TRUE(rtl::OUString().isEmpty());
}

TEST_F(DbfFileTest, WidthsComeFromTheDescriptors)
{
    // Other writers give D fields 10 bytes or L fields 3: the next field starts where the
    // descriptor says, not 8 or 1 bytes later.
    RawTable t;
    // D takes bytes 0 to 9 after the deletion mark, L 10 to 12 and C 13 to 15. With fixed widths
    // of 8 and 1 the L would be read from a blank and C would begin at byte 9.
    t.fields = {{"D", 'D', 10, 0}, {"L", 'L', 3, 0}, {"C", 'C', 3, 0}};
    t.records = {"20240101  T  abc"};
    writeFile(path("t.dbf"), t.bytes());
    auto table = openTable(path("t.dbf"));
    ASSERT_TRUE(table->readRecord(1));
    EXPECT_EQ(show(table->value(0)), "2024-01-01");
    EXPECT_EQ(show(table->value(1)), "true");
    EXPECT_EQ(show(table->value(2)), "abc");
}

TEST_F(DbfFileTest, CodePageByteChoosesTheEncoding)
{
    struct Case
    {
        sal_uInt8 version;
        sal_uInt8 codePage;
        sal_uInt8 byte30;
        bool given;
        rtl_TextEncoding expected;
    };
    // The table's own code page wins only when it is a known one, bytes 30 and 31 are zero, the
    // version is not 0x8B and the caller did not name an encoding. Otherwise the encoding from the
    // options, UTF-8 here, is used. Version 0x83 has a memo too, yet its code page counts.
    const Case cases[] = {
        {0x03, 0x03, 0, false, RTL_TEXTENCODING_MS_1252},
        {0x03, 0x01, 0, false, RTL_TEXTENCODING_IBM_437},
        {0x03, 0x65, 0, false, RTL_TEXTENCODING_IBM_865},
        {0x03, 0xC9, 0, false, RTL_TEXTENCODING_MS_1251},
        {0x83, 0x96, 0, false, RTL_TEXTENCODING_APPLE_CYRILLIC},
        {0x03, 0xC9, 1, false, RTL_TEXTENCODING_UTF8}, // bytes 30/31 not zero
        {0x03, 0xC9, 0, true, RTL_TEXTENCODING_UTF8},  // the connection named a character set
        {0x8B, 0xC9, 0, false, RTL_TEXTENCODING_UTF8}, // dBASE IV with memo ignores it
        {0x03, 0x55, 0, false, RTL_TEXTENCODING_UTF8}, // no such code page
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.codePage));
        RawTable t;
        t.version = c.version;
        t.codePage = c.codePage;
        t.byte30 = c.byte30;
        t.fields = {{"C", 'C', 1, 0}};
        writeFile(path("t.dbf"), t.bytes());
        DbfTable::Options o;
        o.encoding = RTL_TEXTENCODING_UTF8;
        o.encodingGiven = c.given;
        auto table = openTable(path("t.dbf"), o);
        ASSERT_TRUE(table);
        EXPECT_EQ(table->encoding(), c.expected);
    }
    // A text in the table's code page reads as the right characters.
    RawTable cyr;
    // The three bytes are Cyrillic letters in code page 1251 and would not be valid UTF-8, so the
    // comparison fails if the code page byte is ignored.
    cyr.codePage = 0xC9;
    cyr.fields = {{"C", 'C', 3, 0}};
    cyr.records = {"\xCF\xF0\xE8"};
    writeFile(path("t.dbf"), cyr.bytes());
    auto table = openTable(path("t.dbf"));
    ASSERT_TRUE(table->readRecord(1));
    EXPECT_EQ(show(table->value(0)), "При");
}

TEST_F(DbfFileTest, WrittenRowsReadBack)
{
    const std::string file = path("w.dbf");
    DbfTable::create(file,
                     {{ou("NAME"), 'C', 10, 0},
                      {ou("PRICE"), 'N', 8, 2},
                      {ou("DAY"), 'D', 8, 0},
                      {ou("OK"), 'L', 1, 0},
                      {ou("NOTE"), 'M', 10, 0}},
                     RTL_TEXTENCODING_MS_1252);
    auto t = openTable(file);
    ASSERT_TRUE(t);
    // The M field among those created is what makes the version 0x83 and brings a memo file along.
    EXPECT_EQ(t->header().version, 0x83);
    ASSERT_TRUE(t->memo());
    struct Row
    {
        DbfValue name, price, day, ok, note;
        const char* expected;
    };
    // The second row sets each field to NULL. The third checks that leading blanks survive, that
    // -0.126 is rounded to two decimals, and that a memo longer than one 512-byte block comes back
    // whole.
    const Row rows[] = {
        {DbfValue::makeText(ou("Äpfel")), DbfValue::makeNumber(12.5),
         DbfValue::makeDate(2024, 2, 29), DbfValue::makeBool(true),
         DbfValue::makeText(ou("first memo")), "Äpfel|12.5|2024-02-29|true|first memo"},
        {DbfValue(), DbfValue(), DbfValue(), DbfValue(), DbfValue(), "NULL|NULL|NULL|NULL|NULL"},
        {DbfValue::makeText(ou("  lead")), DbfValue::makeNumber(-0.126),
         DbfValue::makeDate(1900, 1, 1), DbfValue::makeBool(false),
         DbfValue::makeText(ou(std::string(2000, 'm'))), "  lead|-0.13|1900-01-01|false|"},
    };
    for (const auto& r : rows)
    {
        t->beginAppend();
        t->setValue(0, r.name);
        t->setValue(1, r.price);
        t->setValue(2, r.day);
        t->setValue(3, r.ok);
        t->setValue(4, r.note);
        t->commit();
    }
    // Deleting sets a mark: record 2 is still counted and can still be read, only isDeleted()
    // tells it apart.
    t->setDeleted(2, true);
    // Closed and opened anew, so that the values compared below come from the file and not from
    // the object that wrote them.
    t.reset();
    t = openTable(file);
    ASSERT_EQ(t->recordCount(), 3u);
    for (sal_uInt32 n = 1; n <= 3; ++n)
    {
        SCOPED_TRACE(n);
        ASSERT_TRUE(t->readRecord(n));
        EXPECT_EQ(t->isDeleted(), n == 2);
        std::string got = show(t->value(0)) + "|" + show(t->value(1)) + "|" + show(t->value(2)) +
                          "|" + show(t->value(3)) + "|" + show(t->value(4));
        std::string expected = rows[n - 1].expected;
        // The table of rows holds only the start of the third text; its long memo is added here.
        if (n == 3)
            expected += std::string(2000, 'm');
        EXPECT_EQ(got, expected);
    }
    // The stored layout: right-aligned number, memo block as ten digits.
    std::string bytes = readFile(file);
    // Records begin where the header ends. PRICE starts at 1 + 10 = 11, after the deletion mark
    // and NAME; NOTE at 1 + 10 + 8 + 8 + 1 = 28. The first memo is in block 1 because block 0 is
    // the memo file's header.
    std::size_t first = t->header().headerLength;
    EXPECT_EQ(bytes.substr(first + 11, 8), "   12.50");
    EXPECT_EQ(bytes.substr(first + 28, 10), "0000000001");
}

// Numbers are stored as printf's "%.*f" would write them, right-aligned: exact binary values
// round to the nearest (ties to even), and what is wider than the field is refused.
TEST(DbfNumbers, AreStoredAsFixedDecimalsRightAligned)
{
    struct Case
    {
        sal_uInt8 length, decimals;
        double number;
        const char* expected; // nullptr: refused
    };
    // 1.005 has no exact binary form and lies slightly below, so it becomes 1.00, while 2.5 and
    // 3.5 are exact ties and go to the even 2 and 4. The width counts sign and point: -99 fills 3
    // places and -100 needs 4. 1e19 is past the signed 64-bit range but fits 20 digits. NaN and
    // infinity have no digits to store and are refused.
    const Case cases[] = {
        {8, 2, 12.5, "   12.50"},
        {8, 2, -0.126, "   -0.13"},
        {8, 2, 1.005, "    1.00"},
        {5, 0, 2.5, "    2"},
        {5, 0, 3.5, "    4"},
        {8, 0, 1e7, "10000000"},
        {8, 0, 1e8, nullptr},
        {4, 1, -0.0, "-0.0"},
        {10, 3, 123456.789, "123456.789"},
        {3, 0, -99, "-99"},
        {3, 0, -100, nullptr},
        {20, 0, 1e19, "10000000000000000000"},
        {6, 2, std::nan(""), nullptr},
        {6, 2, HUGE_VAL, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.number);
        // formatNumber needs no open table: the field's type, length and decimals are all that is
        // set.
        DbfField field;
        field.type = 'N';
        field.length = c.length;
        field.decimals = c.decimals;
        const std::optional<std::string> got = DbfTable::formatNumber(field, c.number);
        if (!c.expected)
            EXPECT_FALSE(got) << *got;
        else
        {
            ASSERT_TRUE(got);
            EXPECT_EQ(*got, c.expected);
        }
    }
}

TEST_F(DbfFileTest, ValuesThatDoNotFitAreRefusedAndLeaveTheFilesAlone)
{
    const std::string file = path("w.dbf");
    DbfTable::create(file, {{ou("NOTE"), 'M', 10, 0}, {ou("N"), 'N', 6, 2}, {ou("C"), 'C', 3, 0}},
                     RTL_TEXTENCODING_MS_1252);
    const std::string memoFile = path("w.dbt");
    // Both files are kept for comparison, since a row with a memo concerns the .dbt as well as the
    // .dbf.
    const std::string tableBefore = readFile(file), memoBefore = readFile(memoFile);
    struct Case
    {
        const char* what;
        std::size_t field;
        DbfValue value;
        DbaseFileError::Kind kind;
    };
    // 123456.78 takes 9 places of 6, "abcd" 4 bytes of 3, and the third text has no character in
    // code page 1252. Infinity is reported as too long, not as a kind of its own.
    const Case cases[] = {
        {"decimal too wide", 1, DbfValue::makeNumber(123456.78),
         DbaseFileError::Kind::ValueTooLong},
        {"text too long", 2, DbfValue::makeText(ou("abcd")), DbaseFileError::Kind::ValueTooLong},
        {"not in code page", 2, DbfValue::makeText(ou("語")), DbaseFileError::Kind::Unencodable},
        {"not finite", 1, DbfValue::makeNumber(1.0 / 0.0), DbaseFileError::Kind::ValueTooLong},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto t = openTable(file);
        t->beginAppend();
        // The memo is set first, so the failure comes when the row is already half filled: abandon
        // must then leave no trace in either file.
        t->setValue(0, DbfValue::makeText(ou("memo written before the failure")));
        try
        {
            t->setValue(c.field, c.value);
            ADD_FAILURE() << "accepted";
        }
        catch (const DbaseFileError& e)
        {
            EXPECT_EQ(e.kind(), c.kind);
        }
        t->abandon();
        t.reset();
        EXPECT_EQ(readFile(file), tableBefore);
        EXPECT_EQ(readFile(memoFile), memoBefore);
    }
    // 12.5 fits N(6,2) exactly.
    auto t = openTable(file);
    t->beginAppend();
    t->setValue(1, DbfValue::makeNumber(12.5));
    // Record number 1 shows that the four abandoned rows were never counted.
    EXPECT_EQ(t->commit(), 1u);
}

TEST_F(DbfFileTest, ReadOnlyTableRefusesWrites)
{
    const std::string file = path("r.dbf");
    DbfTable::create(file, {{ou("C"), 'C', 3, 0}}, RTL_TEXTENCODING_MS_1252);
    DbfTable::Options o;
    o.readOnly = true;
    auto t = openTable(file, o);
    EXPECT_FALSE(t->writable());
    // Refused at the start of a row already, before any value is set.
    EXPECT_THROW(t->beginAppend(), DbaseFileError);
    // A file that does not exist is no error: open returns null, whereas a damaged one throws.
    EXPECT_FALSE(DbfTable::open(path("missing.dbf"), {}));
}

TEST_F(DbfFileTest, CreateRefusesInvalidFieldLists)
{
    struct Case
    {
        const char* what;
        std::vector<DbfFieldSpec> fields;
    };
    // A name has 1 to 10 characters and ELEVENCHARS has 11. A date is created 8 wide, although
    // tables with wider ones can be read. N with 2 decimals needs at least 4 places, for a digit,
    // the point and the decimals, so a width of 3 is refused.
    const Case cases[] = {
        {"none", {}},
        {"long name", {{ou("ELEVENCHARS"), 'C', 1, 0}}},
        {"empty name", {{ou(""), 'C', 1, 0}}},
        {"zero width", {{ou("C"), 'C', 0, 0}}},
        {"date width", {{ou("D"), 'D', 10, 0}}},
        {"decimals", {{ou("N"), 'N', 3, 2}}},
        {"type", {{ou("X"), 'Q', 4, 0}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(DbfTable::create(path("c.dbf"), c.fields, RTL_TEXTENCODING_MS_1252),
                     DbaseFileError);
        EXPECT_FALSE(std::filesystem::exists(path("c.dbf")));
    }
    DbfTable::create(path("c.dbf"), {{ou("C"), 'C', 1, 0}}, RTL_TEXTENCODING_MS_1252);
    // The file from the call above is in the way: create refuses rather than replace an existing
    // table.
    EXPECT_THROW(DbfTable::create(path("c.dbf"), {{ou("C"), 'C', 1, 0}}, RTL_TEXTENCODING_MS_1252),
                 DbaseFileError);
}

TEST(DbfPrecision, OdbcAndDbaseFormsAreInverse)
{
    // Only the round trip is checked, not the values in between. Lengths start at scale + 2, for
    // scale 2 at 4 as in "0.00", and end at 255, the largest a one-byte field length can hold.
    for (sal_Int32 scale : {0, 1, 2, 5})
        for (sal_Int32 length = scale + 2; length <= 255; ++length)
            EXPECT_EQ(convertPrecisionToDbase(convertPrecisionToOdbc(length, scale), scale),
                      length);
}

TEST_F(DbfFileTest, RawFileReadsMatchTheFileWhateverTheOrder)
{
    std::string contents(300000, '\0');
    // The pattern repeats after 251 bytes, which divides neither 4096 nor 32768, so data taken
    // from a wrong block or cache window differs from what is expected.
    for (std::size_t i = 0; i < contents.size(); ++i)
        contents[i] = char((i * 131) % 251);
    writeFile(path("raw"), contents);
    auto file = RawFile::open(path("raw"), RawFile::Mode::ReadWrite);
    ASSERT_TRUE(file);
    file->setCacheSize(32768);
    struct Read
    {
        sal_uInt64 offset;
        std::size_t count;
    };
    // Sequential runs, jumps back and forth, reads across cache windows and past the end.
    const Read reads[] = {{0, 100},     {100, 40000}, {40100, 7},      {250000, 33},   {4095, 2},
                          {299990, 50}, {300000, 1},  {123457, 70000}, {32767, 32770}, {8, 8}};
    for (const auto& r : reads)
    {
        SCOPED_TRACE(r.offset);
        std::string got(r.count, '\0');
        std::size_t n = file->readAt(r.offset, got.data(), r.count);
        std::size_t expected = r.offset >= contents.size()
                                   ? 0
                                   : std::min(r.count, contents.size() - std::size_t(r.offset));
        ASSERT_EQ(n, expected);
        EXPECT_EQ(got.substr(0, n),
                  contents.substr(std::size_t(std::min<sal_uInt64>(r.offset, contents.size())), n));
    }
    // A write is seen by the next read.
    file->writeAt(101, "xyz", 3);
    char back[3];
    ASSERT_EQ(file->readAt(101, back, 3), 3u);
    EXPECT_EQ(std::string(back, 3), "xyz");
}

#include <csignal>
#include <sys/resource.h>

TEST_F(DbfFileTest, AFailedWriteIsReportedAndCountsNothing)
{
    const std::string file = path("full.dbf");
    DbfTable::create(file, {{ou("C"), 'C', 200, 0}}, RTL_TEXTENCODING_MS_1252);
    auto t = openTable(file);
    const std::string before = readFile(file);
    // The file may not grow: the record write fails as on a full disk.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process when a write passes the size limit; ignored, it lets the
    // write fail with an error that the table can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // A record takes 1 + 200 bytes and only 10 may be added, so part of it could reach the file
    // before the failure.
    small.rlim_cur = before.size() + 10;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool failed = false;
    try
    {
        t->beginAppend();
        t->setValue(0, DbfValue::makeText(ou("a row that does not fit")));
        t->commit();
    }
    catch (const DbaseFileError& e)
    {
        failed = e.kind() == DbaseFileError::Kind::Io;
    }
    // The limit holds for the whole process, so it is lifted before the checks below, whose output
    // may itself go to a file.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(failed);
    // Neither the object nor the file may show the row: the count stays 0, and any bytes that did
    // get written must be gone again.
    EXPECT_EQ(t->recordCount(), 0u);
    t.reset();
    EXPECT_EQ(readFile(file), before);
    EXPECT_EQ(openTable(file)->recordCount(), 0u);
}

// Two objects on one table file, as two connections hold them: each sees what the other wrote
// once it refreshes, also when the file was replaced by a rebuild.
TEST_F(DbfFileTest, ARefreshedTableSeesWhatOtherObjectsWrote)
{
    const std::string file = path("shared.dbf");
    const std::vector<DbfFieldSpec> fields = {{ou("NAME"), 'C', 10, 0}, {ou("NOTE"), 'M', 10, 0}};
    DbfTable::create(file, fields, RTL_TEXTENCODING_MS_1252);
    auto writer = openTable(file);
    auto append = [](DbfTable& t, const char* name, const char* note)
    {
        t.beginAppend();
        t.setValue(0, DbfValue::makeText(ou(name)));
        t.setValue(1, DbfValue::makeText(ou(note)));
        return t.commit();
    };
    append(*writer, "one", "memo one");
    append(*writer, "two", "memo two");
    auto reader = openTable(file);
    // Refreshes, then reads until readRecord returns false; records marked as deleted are shown
    // with a "*" in front.
    auto rows = [](DbfTable& t)
    {
        t.refresh();
        std::vector<std::string> out;
        for (sal_uInt32 n = 1; t.readRecord(n); ++n)
            out.push_back((t.isDeleted() ? "*" : "") + show(t.value(0)) + "|" + show(t.value(1)));
        return out;
    };
    using Rows = std::vector<std::string>;
    ASSERT_EQ(rows(*reader), (Rows{"one|memo one", "two|memo two"}));

    // An update changes record 1 where it is, memo included, so the order of the rows stays the
    // same. The deletion after it needs no begin and commit.
    writer->beginUpdate(1);
    writer->setValue(0, DbfValue::makeText(ou("changed")));
    writer->setValue(1, DbfValue::makeText(ou("memo 1")));
    writer->commit();
    writer->setDeleted(2, true);
    append(*writer, "three", "memo three");
    EXPECT_EQ(rows(*reader), (Rows{"changed|memo 1", "*two|memo two", "three|memo three"}));

    // The reader's append goes after the writer's record, not over it.
    append(*reader, "four", "memo four");
    EXPECT_EQ(rows(*writer),
              (Rows{"changed|memo 1", "*two|memo two", "three|memo three", "four|memo four"}));

    // A rebuild replaces the file: deleted records go, the rest are numbered anew.
    DbfTable::rebuild(file, fields, {0, 1}, {});
    // Record 2 was marked as deleted, so "three" moves up from number 3 to 2 and "four" from 4 to
    // 3. Record numbers kept from before a rebuild no longer fit.
    const Rows rebuilt{"changed|memo 1", "three|memo three", "four|memo four"};
    EXPECT_EQ(rows(*reader), rebuilt);
    append(*reader, "five", "memo five");
    EXPECT_EQ(rows(*writer).back(), "five|memo five");

    // Another layout is refused, naming the file, and nothing is read through the old one.
    DbfTable::rebuild(file, {{ou("NAME"), 'C', 20, 0}, {ou("NOTE"), 'M', 10, 0}}, {0, 1}, {});
    try
    {
        reader->refresh();
        FAIL() << "refresh took a new layout";
    }
    catch (const DbaseFileError& e)
    {
        EXPECT_EQ(e.kind(), DbaseFileError::Kind::InvalidFormat);
        EXPECT_NE(std::string(e.what()).find("shared.dbf"), std::string::npos) << e.what();
    }
    // A refused refresh leaves the object closed to reads and writes, and another refresh fails
    // again for as long as the file keeps the other layout.
    EXPECT_FALSE(reader->readRecord(1));
    EXPECT_THROW(reader->checkWritable(), DbaseFileError);
    EXPECT_THROW(reader->refresh(), DbaseFileError);
    // Back to the fields read, the table reads and writes again.
    DbfTable::rebuild(file, fields, {0, 1}, {});
    // The same object recovers by a refresh, without being opened again: changed, three, four and
    // five are read.
    EXPECT_EQ(rows(*reader).size(), 4u);
    EXPECT_NO_THROW(reader->checkWritable());
}

// Another writer caught between writing a record and counting it: writes are refused while the
// header counts fewer records than the file holds, and allowed again once it counts them.
TEST_F(DbfFileTest, ARefreshLooksAtAShortfallAnew)
{
    const std::string file = path("count.dbf");
    DbfTable::create(file, {{ou("NAME"), 'C', 10, 0}}, RTL_TEXTENCODING_MS_1252);
    auto writer = openTable(file);
    auto append = [&](const char* name)
    {
        writer->beginAppend();
        writer->setValue(0, DbfValue::makeText(ou(name)));
        writer->commit();
    };
    append("one");
    auto reader = openTable(file);
    ASSERT_EQ(reader->recordCount(), 1u);
    auto setCount = [&](unsigned char count)
    {
        // Opened for reading and writing, so the rest of the file is kept. The count is the four
        // bytes from offset 4, low byte first. The stream closes when the lambda returns, so the
        // bytes are in the file before the reader looks.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4);
        const char bytes[4] = {char(count), 0, 0, 0};
        f.write(bytes, 4);
    };
    append("two");
    // The file now holds two records and its header counts one, as if the writer had stopped
    // between the two steps.
    setCount(1);
    reader->refresh();
    EXPECT_EQ(reader->damage(), DbfTable::Damage::Uncounted);
    // The record beyond the count is not shown to readers, and writing is refused: an append
    // placed by the count would land on top of it.
    EXPECT_EQ(reader->recordCount(), 1u);
    EXPECT_THROW(reader->checkWritable(), DbaseFileError);
    setCount(2);
    // The state is worked out again from the file at each refresh, so the shortfall found earlier
    // does not stick to the object.
    reader->refresh();
    EXPECT_EQ(reader->damage(), DbfTable::Damage::None);
    ASSERT_EQ(reader->recordCount(), 2u);
    ASSERT_TRUE(reader->readRecord(2));
    EXPECT_EQ(show(reader->value(0)), "two");
    EXPECT_NO_THROW(reader->checkWritable());
}
