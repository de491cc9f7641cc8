// Tables come into being by appending descriptors to the tables collection, and go by
// dropping them: the file set on disk follows, and whatever fails leaves the folder as it was.
#include "catalogfixture.hxx"

#include <dbcommon/qdbcx/objects.hxx>

#include <com/tav/quor/container/ElementExistException.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/util/XRefreshable.hxx>

namespace DataType = qdbc::DataType;

namespace
{
namespace dbasecreatetest
{
using namespace catalogtest;
using namespace connectivity::dbase;
using dbasetest::readFile;

// Creates and drops tables through the catalog's collections and compares what lands in the test
// folder, mostly as file lists and raw bytes, with fixed expectations. Tests fill a descriptor
// with a name and columns, append it to the tables collection, and then look at the files, at the
// collection itself or at rows read back by SQL. The byte helpers decode the little-endian numbers
// of the dBASE header, so those checks do not lean on the driver's own reader. Refusal tests check
// both sides: the error raised, and a folder and collection that are as they were before the
// attempt.
struct FieldBytes
{
    const char* name;
    char letter;
    int length;
    int decimals;
};

// The cast keeps bytes from 0x80 up positive: 0x83 stays 131 where a signed char would give a
// negative number and then a huge unsigned one. at() throws when a file is shorter than expected,
// so a truncated file fails the test and nothing is read past its end.
unsigned byteAt(const std::string& s, std::size_t i)
{
    return static_cast<unsigned char>(s.at(i));
}
// Low byte first, as dBASE stores its numbers: the bytes 0xC1 0x00 give 193, the header length of
// a table with five fields.
unsigned le16(const std::string& s, std::size_t i)
{
    return byteAt(s, i) | (byteAt(s, i + 1) << 8);
}
// Joins two 16-bit halves, the low half first. It needs four bytes from i on, otherwise byteAt
// throws.
unsigned le32(const std::string& s, std::size_t i)
{
    return le16(s, i) | (le16(s, i + 2) << 16);
}

class CreateTest : public CatalogTest
{
};

// Checks the translation from SQL column types to dBASE fields at the byte level, then the memo
// file beside it, and finally that a table made this way takes rows.
TEST_F(CreateTest, DescriptorsBecomeTableFilesWithTheirFields)
{
    struct Case
    {
        const char* table;
        std::vector<ColumnDef> columns;
        // The first byte of the file: 0x03 for a table without memo fields, 0x83 for one that has
        // a memo file. The loop also uses it to decide whether a .dbt must exist.
        unsigned version;
        // One byte for the deletion flag plus the lengths of all fields, so a single 20 character
        // field gives 21.
        unsigned recordLength;
        std::vector<FieldBytes> fields;
    };
    // Field lengths can differ from the declared precision, because an N field counts each
    // character it prints. INTEGER 10 becomes N 11 with room for a sign, and DECIMAL 8,2 becomes N
    // 10,2 with room for a sign and the point. The money row sets one more ColumnDef member and is
    // expected as N 10,4 although 12,2 was asked for. CODE takes the longest character field
    // allowed, 254.
    const Case cases[] = {
        {"one", {{"NAME", DataType::VARCHAR, 20}}, 0x03, 21, {{"NAME", 'C', 20, 0}}},
        {"chars", {{"CODE", DataType::CHAR, 254}}, 0x03, 255, {{"CODE", 'C', 254, 0}}},
        {"money", {{"PRICE", DataType::DECIMAL, 12, 2, true}}, 0x03, 11, {{"PRICE", 'N', 10, 4}}},
        {"mixed",
         {{"QTY", DataType::INTEGER, 10},
          {"AMOUNT", DataType::DECIMAL, 8, 2},
          {"DAY", DataType::DATE},
          {"OK", DataType::BIT},
          {"NOTE", DataType::LONGVARCHAR}},
         0x83,
         1 + 11 + 10 + 8 + 1 + 10,
         {{"QTY", 'N', 11, 0},
          {"AMOUNT", 'N', 10, 2},
          {"DAY", 'D', 8, 0},
          {"OK", 'L', 1, 0},
          {"NOTE", 'M', 10, 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.table);
        createTable(c.table, c.columns);
        EXPECT_TRUE(tables()->hasByName(ou(c.table)));
        const std::string bytes = readFile(path(std::string(c.table) + ".dbf"));
        // 32 bytes of file header, 32 for each field descriptor and one terminator byte: 65 for
        // one field, 193 for the five of "mixed".
        const std::size_t headerLength = 32 * c.fields.size() + 33;
        // An ASSERT, because the checks below index into these bytes. The exact size also shows
        // that a new table holds no records and no end-of-file byte after the header.
        ASSERT_EQ(bytes.size(), headerLength) << "header and descriptors only";
        EXPECT_EQ(byteAt(bytes, 0), c.version);
        EXPECT_EQ(le32(bytes, 4), 0u) << "record count";
        EXPECT_EQ(le16(bytes, 8), headerLength);
        EXPECT_EQ(le16(bytes, 10), c.recordLength);
        for (std::size_t i = 0; i < c.fields.size(); ++i)
        {
            // Descriptors follow the 32 byte file header back to back, so field 0 starts at byte
            // 32 and field 1 at byte 64.
            const std::string d = bytes.substr(32 + 32 * i, 32);
            // The name is padded with zero bytes in its slot; going through c_str() cuts the
            // string at the first of them.
            EXPECT_EQ(std::string(d.c_str()), c.fields[i].name);
            EXPECT_EQ(d[11], c.fields[i].letter);
            // Read through byteAt, since a length of 254 would come out negative from a plain
            // signed char.
            EXPECT_EQ(int(byteAt(d, 16)), c.fields[i].length);
            EXPECT_EQ(int(byteAt(d, 17)), c.fields[i].decimals);
        }
        // The byte 0x0D closes the list of descriptors and is the last one of the header.
        EXPECT_EQ(byteAt(bytes, headerLength - 1), 0x0Du);
        const std::string memo = path(std::string(c.table) + ".dbt");
        if (c.version == 0x83)
        {
            const std::string memoBytes = readFile(memo);
            ASSERT_EQ(memoBytes.size(), 512u);
            // Block 0 is the 512 byte header of the memo file itself, so the first memo text will
            // go to block 1.
            EXPECT_EQ(le32(memoBytes, 0), 1u) << "next free block";
        }
        else
        {
            EXPECT_FALSE(std::filesystem::exists(memo));
        }
    }
    // The new tables are tables like any other: rows go in and come out.
    execute("INSERT INTO mixed (QTY, AMOUNT, OK, NOTE) VALUES (42, 12.5, 1, 'a memo')");
    // AMOUNT was given as 12.5 and comes back as 12.50, because the field has two decimals.
    EXPECT_EQ(query("SELECT QTY, AMOUNT, NOTE FROM mixed"),
              (std::vector<std::string>{"42|12.50|a memo"}));
}

// Each case breaks one rule of the format; the test wants the exact message and no trace of the
// attempt.
TEST_F(CreateTest, RefusedColumnsRaiseTheirTextAndLeaveNoFile)
{
    struct Case
    {
        ColumnDef column;
        const char* message;
    };
    // The limits are passed by as little as possible where they are plain counts: a name of 11
    // characters where 10 fit, a text of 255 where 254 fit, and a precision of 2 below a scale of
    // 3.
    const Case cases[] = {
        {{"ELEVENCHARS", DataType::VARCHAR, 5}, "The name of the column ELEVENCHARS is too long."},
        {{"WIDE", DataType::VARCHAR, 255}, "The column WIDE is longer than 254 characters."},
        {{"SMALL", DataType::DECIMAL, 2, 3},
         "The column SMALL has a precision smaller than its scale."},
        {{"F", DataType::FLOAT, 10}, "The column F has a type that dBASE files cannot hold."},
        {{"TS", DataType::TIMESTAMP}, "The column TS has a type that dBASE files cannot hold."},
        {{"HUGE", DataType::DECIMAL, 30},
         "The column HUGE has a type that dBASE files cannot hold."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.column.name);
        try
        {
            // The good column FIRST comes before the bad one, so a creation that wrote fields as
            // it went would leave a partial file for the check below to find.
            createTable("refused", {{"FIRST", DataType::VARCHAR, 4}, c.column});
            // Records the failure without ending the test, so the remaining cases still run.
            ADD_FAILURE() << "created";
        }
        catch (const qdbc::SQLException& e)
        {
            EXPECT_EQ(utf8(e.Message), c.message);
        }
        EXPECT_EQ(files(), std::vector<std::string>()) << "no file is left behind";
        EXPECT_FALSE(tables()->hasByName(u"refused")) << "the collection is unchanged";
    }
}

// A table name becomes a file name in the connection's folder, so names with a separator or a
// parent step must be turned down before a path is built from them.
TEST_F(CreateTest, TableNamesThatLeaveTheFolderAreRefused)
{
    // Where "../escaped" would end up, one level above the test folder; it is looked for directly
    // at the end of the test.
    const std::string outside = std::filesystem::path(m_sDir).parent_path() / "escaped.dbf";
    // The last literal holds a single backslash. It is refused as well, even though some file
    // systems would accept it within a file name.
    for (const char* name : {"../escaped", "sub/escaped", "..", "back\\slash"})
    {
        SCOPED_TRACE(name);
        EXPECT_THROW(createTable(name, {{"NAME", DataType::VARCHAR, 4}}), qdbc::SQLException);
        EXPECT_EQ(files(), std::vector<std::string>());
        EXPECT_EQ(tables()->getElementNames().getLength(), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(outside));
}

// The same name is refused or accepted depending on a connection setting, so the test needs two
// connections, one after the other.
TEST_F(CreateTest, TheSqlNameCheckRefusesNamesItWouldChange)
{
    beans::PropertyValue check;
    check.Name = u"EnableSQL92Check";
    check.Value <<= true;
    // Has to come before the first createTable, so that the table is created through a connection
    // carrying the setting.
    connection({check});
    try
    {
        createTable("two words", {{"NAME", DataType::VARCHAR, 4}});
        ADD_FAILURE() << "created";
    }
    catch (const qdbc::SQLException& e)
    {
        EXPECT_NE(utf8(e.Message).find("two words"), std::string::npos) << utf8(e.Message);
    }
    createTable("one_word", {{"NAME", DataType::VARCHAR, 4}});
    EXPECT_EQ(files(), std::vector<std::string>{"one_word.dbf"});

    // Without the check the name is only a file name.
    disconnect();
    // The connection used here comes after disconnect() and is opened without the property, so the
    // blank in the name no longer matters.
    createTable("two words", {{"NAME", DataType::VARCHAR, 4}});
    EXPECT_TRUE(exists("two words.dbf"));
}

TEST_F(CreateTest, AnExistingTableFileIsNeverOverwritten)
{
    tables(); // listed before the file appears
    DbfTable::create(path("items.dbf"), {{ou("NAME"), 'C', 8, 0}}, RTL_TEXTENCODING_MS_1252);
    {
        // The block ends the life of the table object, so the file is closed before its bytes are
        // recorded for the comparisons below.
        auto t = DbfTable::open(path("items.dbf"), {});
        t->beginAppend();
        t->setValue(0, DbfValue::makeText(ou("kept")));
        t->commit();
    }
    const std::string before = readFile(path("items.dbf"));
    try
    {
        // The collection does not know the file yet, so the refusal must come from finding it on
        // disk. The column is a memo on purpose: creating it would also need items.dbt, and the
        // check further down shows that none was left.
        createTable("items", {{"OTHER", DataType::LONGVARCHAR}});
        ADD_FAILURE() << "created";
    }
    catch (const qdbc::SQLException& e)
    {
        EXPECT_NE(utf8(e.Message).find("items.dbf"), std::string::npos) << utf8(e.Message);
    }
    EXPECT_EQ(readFile(path("items.dbf")), before);
    EXPECT_FALSE(exists("items.dbt"));
    EXPECT_FALSE(tables()->hasByName(u"items"));

    // Once listed, the name is taken in the collection itself.
    orv::Reference<com::tav::quor::util::XRefreshable>(tables(), orv::QUERY_THROW)->refresh();
    // After the refresh the collection lists "items", and the exception changes with that: the
    // container's own ElementExistException, where the file found on disk gave an SQLException.
    EXPECT_THROW(createTable("items", {{"OTHER", DataType::VARCHAR, 3}}),
                 container::ElementExistException);
    EXPECT_EQ(readFile(path("items.dbf")), before);
    EXPECT_EQ(query("SELECT NAME FROM items"), std::vector<std::string>{"kept"});

    // An empty file holds no table: it is written.
    dbasetest::writeFile(path("empty.dbf"), "");
    createTable("empty", {{"NAME", DataType::VARCHAR, 3}});
    // 32 * 1 + 33 = 65 bytes, a complete header for one field.
    EXPECT_EQ(readFile(path("empty.dbf")).size(), 65u);
}

TEST_F(CreateTest, ATableFromAnotherDriversDescriptorIsCreatedFromItsColumns)
{
    // A plain catalog table descriptor, not ours: its name and columns are what count.
    orv::Reference<beans::XPropertySet> foreign(new connectivity::qdbcx::OTable(nullptr, false));
    foreign->setPropertyValue(u"Name", orv::Any(rtl::OUString(u"towns")));
    orv::Reference<qdbcx::XColumnsSupplier> supplier(foreign, orv::QUERY_THROW);
    orv::Reference<qdbcx::XDataDescriptorFactory> columnFactory(supplier->getColumns(),
                                                                orv::QUERY_THROW);
    // The column descriptor must come from the foreign table's own column collection, and it must
    // be appended before the table is, since the table is created from the columns present at that
    // moment.
    orv::Reference<qdbcx::XAppend>(supplier->getColumns(), orv::QUERY_THROW)
        ->appendByDescriptor(column(columnFactory, {"CITY", DataType::VARCHAR, 12}));
    orv::Reference<qdbcx::XAppend>(tables(), orv::QUERY_THROW)->appendByDescriptor(foreign);
    EXPECT_EQ(files(), std::vector<std::string>{"towns.dbf"});
    auto names = columnsOf(u"towns")->getElementNames();
    ASSERT_EQ(names.getLength(), 1);
    EXPECT_EQ(utf8(names[0]), "CITY");
}

TEST_F(CreateTest, CreatedTablesAreReadByPeersWithTheSameValues)
{
    std::string out;
    // Tried first, so that a missing Python package is reported with a hint on what to install and
    // not as a failure of the real script.
    ASSERT_EQ(dbasetest::run({"/usr/bin/python3", "-c", "import dbfread, dbf"}, &out), 0)
        << "install python3-dbfread and python3-dbf\n"
        << out;
    createTable("peers", {{"NAME", DataType::VARCHAR, 10},
                          {"PRICE", DataType::DECIMAL, 7, 2},
                          {"QTY", DataType::INTEGER, 5},
                          {"DAY", DataType::DATE},
                          {"OK", DataType::BIT},
                          {"NOTE", DataType::LONGVARCHAR}});
    execute("INSERT INTO peers (NAME, PRICE, QTY, DAY, OK, NOTE) VALUES ('pear', 2.5, 3, "
            "'2024-02-29', 1, 'ripe')");
    execute("INSERT INTO peers (NAME, PRICE, QTY, OK) VALUES ('fig', -0.25, -7, 0)");
    execute("INSERT INTO peers (NAME) VALUES ('bare')");
    // The connection is given up before other programs open the files.
    disconnect();
    // Both libraries print through show(), which evens out their differences: None and blank text
    // become NULL, and numbers go through %g, so 2.50 prints as 2.5. The bool test stands before
    // the number test because Python's bool is a kind of int and would otherwise print as 1 or 0.
    const char* script = R"(
import sys, dbfread, dbf, datetime, decimal
def show(v):
    if v is None or (isinstance(v, str) and v.strip() == ''): return 'NULL'
    if isinstance(v, bool): return 'true' if v else 'false'
    if isinstance(v, datetime.date): return v.isoformat()
    if isinstance(v, (int, float, decimal.Decimal)): return '%g' % float(v)
    return str(v).rstrip(' ')
for r in dbfread.DBF(sys.argv[1], encoding='cp1252').records:
    print('|'.join(show(x) for x in r.values()))
t = dbf.Table(sys.argv[1], codepage='cp1252')
t.open(dbf.READ_ONLY)
for r in t:
    print('|'.join(show(r[i]) for i in range(len(t.field_names))))
t.close()
)";
    ASSERT_EQ(dbasetest::run({"/usr/bin/python3", "-c", script, path("peers.dbf")}, &out), 0)
        << out;
    const std::string rows = "pear|2.5|3|2024-02-29|true|ripe\n"
                             "fig|-0.25|-7|NULL|false|NULL\n"
                             "bare|NULL|NULL|NULL|NULL|NULL\n";
    // The script prints the table twice, first as dbfread sees it and then as dbf does, so equal
    // readings give the same three lines two times.
    EXPECT_EQ(out, rows + rows);
}

// Index files carry their own names and not the table's, so dropping "stock" has to find
// byname.ndx and byqty.ndx by what belongs to the table. The second table shows that nothing else
// is taken along.
TEST_F(CreateTest, DroppingATableDeletesItsWholeFileSet)
{
    createTable("stock", {{"NAME", DataType::VARCHAR, 10},
                          {"QTY", DataType::INTEGER, 5},
                          {"NOTE", DataType::LONGVARCHAR}});
    execute("INSERT INTO stock (NAME, QTY, NOTE) VALUES ('nut', 4, 'x')");
    createTable("other", {{"NAME", DataType::VARCHAR, 10}});
    orv::Reference<container::XNameAccess> indexes =
        orv::Reference<qdbcx::XIndexesSupplier>(table(u"stock"), orv::QUERY_THROW)->getIndexes();
    for (const char* index : {"byname", "byqty"})
    {
        orv::Reference<beans::XPropertySet> descriptor =
            orv::Reference<qdbcx::XDataDescriptorFactory>(indexes, orv::QUERY_THROW)
                ->createDataDescriptor();
        descriptor->setPropertyValue(u"Name", orv::Any(ou(index)));
        orv::Reference<qdbcx::XColumnsSupplier> supplier(descriptor, orv::QUERY_THROW);
        orv::Reference<beans::XPropertySet> indexColumn =
            orv::Reference<qdbcx::XDataDescriptorFactory>(supplier->getColumns(), orv::QUERY_THROW)
                ->createDataDescriptor();
        indexColumn->setPropertyValue(
            u"Name", orv::Any(rtl::OUString(index == std::string("byname") ? u"NAME" : u"QTY")));
        orv::Reference<qdbcx::XAppend>(supplier->getColumns(), orv::QUERY_THROW)
            ->appendByDescriptor(indexColumn);
        orv::Reference<qdbcx::XAppend>(indexes, orv::QUERY_THROW)->appendByDescriptor(descriptor);
    }
    // Appending the indexes has also written stock.inf, the list that ties them to the table; the
    // memo column accounts for stock.dbt.
    ASSERT_EQ(files(), (std::vector<std::string>{"byname.ndx", "byqty.ndx", "other.dbf",
                                                 "stock.dbf", "stock.dbt", "stock.inf"}));
    orv::Reference<qdbcx::XDrop>(tables(), orv::QUERY_THROW)->dropByName(u"stock");
    EXPECT_EQ(files(), std::vector<std::string>{"other.dbf"});
    EXPECT_FALSE(tables()->hasByName(u"stock"));
    EXPECT_THROW(orv::Reference<qdbcx::XDrop>(tables(), orv::QUERY_THROW)->dropByName(u"stock"),
                 container::NoSuchElementException);
}

TEST_F(CreateTest, ADamagedTableCanStillBeDropped)
{
    // Forty bytes of 0x07 make no valid header, so dropping must work without reading the table's
    // structure.
    dbasetest::writeFile(path("broken.dbf"), std::string(40, '\x07'));
    orv::Reference<qdbcx::XDrop>(tables(), orv::QUERY_THROW)->dropByName(u"broken");
    EXPECT_EQ(files(), std::vector<std::string>());
}

TEST_F(CreateTest, ADescriptorsColumnsChangeNoFileUntilItIsAppended)
{
    orv::Reference<beans::XPropertySet> descriptor =
        orv::Reference<qdbcx::XDataDescriptorFactory>(tables(), orv::QUERY_THROW)
            ->createDataDescriptor();
    descriptor->setPropertyValue(u"Name", orv::Any(rtl::OUString(u"draft")));
    orv::Reference<container::XNameAccess> columns =
        orv::Reference<qdbcx::XColumnsSupplier>(descriptor, orv::QUERY_THROW)->getColumns();
    orv::Reference<qdbcx::XDataDescriptorFactory> columnFactory(columns, orv::QUERY_THROW);
    for (const ColumnDef& c :
         {ColumnDef{"KEEP", DataType::VARCHAR, 6}, ColumnDef{"LOSE", DataType::DATE},
          ColumnDef{"MEMO", DataType::LONGVARCHAR}, ColumnDef{"GONE", DataType::BIT}})
        orv::Reference<qdbcx::XAppend>(columns, orv::QUERY_THROW)
            ->appendByDescriptor(column(columnFactory, c));
    // The columns left are KEEP, MEMO and GONE. Positions close up and count from zero, so index 2
    // on the next line means GONE; with the old positions it would hit MEMO.
    orv::Reference<qdbcx::XDrop>(columns, orv::QUERY_THROW)->dropByName(u"LOSE");
    orv::Reference<qdbcx::XDrop>(columns, orv::QUERY_THROW)->dropByIndex(2);
    EXPECT_EQ(columns->getElementNames().getLength(), 2);
    EXPECT_EQ(files(), std::vector<std::string>());

    // A memo file left without its table is replaced by the new table's empty one.
    dbasetest::writeFile(path("draft.dbt"), "stale memo bytes");
    orv::Reference<qdbcx::XAppend>(tables(), orv::QUERY_THROW)->appendByDescriptor(descriptor);
    EXPECT_EQ(files(), (std::vector<std::string>{"draft.dbf", "draft.dbt"}));
    // 512 bytes, the size of an empty memo file, in place of the 16 stale ones.
    EXPECT_EQ(readFile(path("draft.dbt")).size(), 512u);
    auto names = columnsOf(u"draft")->getElementNames();
    ASSERT_EQ(names.getLength(), 2);
    EXPECT_EQ(utf8(names[0]) + "," + utf8(names[1]), "KEEP,MEMO");
}
} // namespace dbasecreatetest
} // namespace
