// Renaming a table moves its files; adding, dropping and altering columns rebuilds the table
// file, and the old file is replaced only when every record reached the new one.
#include "catalogfixture.hxx"

#include <functional>

#include <com/tav/quor/container/ElementExistException.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/qdbcx/XAlterTable.hxx>
#include <com/tav/quor/qdbcx/XRename.hxx>

using namespace catalogtest;
using namespace connectivity::dbase;
using dbasetest::readFile;
namespace DataType = qdbc::DataType;

// Changes a table's columns and name through the catalog and checks the outcome from several
// sides: the collections, SQL, the folder's file names and the raw bytes of the files. Every test
// starts from the table fruit with two live rows, pear and fig, and a deleted one between them.
// Successful changes must carry the live values over, while refused ones must leave files and
// collections as they were. One test also has two Python libraries read the result, so the files
// are not judged by this driver alone.
class AlterTest : public CatalogTest
{
public:
    void SetUp() override
    {
        CatalogTest::SetUp();
        // The LONGVARCHAR column gives the table a memo file, so fruit.dbt exists beside fruit.dbf
        // and has to follow each change.
        createTable("fruit", {{"NAME", DataType::VARCHAR, 8},
                              {"QTY", DataType::INTEGER, 4},
                              {"NOTE", DataType::LONGVARCHAR}});
        execute("INSERT INTO fruit (NAME, QTY, NOTE) VALUES ('pear', 3, 'ripe')");
        execute("INSERT INTO fruit (NAME, QTY, NOTE) VALUES ('gone', 9, 'deleted')");
        execute("INSERT INTO fruit (NAME, QTY) VALUES ('fig', 5)");
        // The deleted record sits between the live ones and has a memo of its own; 'gone' turning
        // up in a later query would mean a rebuild had brought it back to life.
        execute("DELETE FROM fruit WHERE NAME = 'gone'");
    }
    // Public, like the other helpers, because the case tables call them through an AlterTest
    // reference, which protected access would not allow from a test's own class. The collection is
    // fetched at each call, so the helper still works after a rebuild or a disconnect.
    orv::Reference<qdbcx::XAppend> columnAppend()
    {
        return {columnsOf(u"fruit"), orv::QUERY_THROW};
    }
    orv::Reference<qdbcx::XDrop> columnDrop() { return {columnsOf(u"fruit"), orv::QUERY_THROW}; }
    orv::Reference<qdbcx::XAlterTable> alter() { return {table(u"fruit"), orv::QUERY_THROW}; }
    orv::Reference<beans::XPropertySet> descriptor(const ColumnDef& c)
    {
        return column(
            orv::Reference<qdbcx::XDataDescriptorFactory>(columnsOf(u"fruit"), orv::QUERY_THROW),
            c);
    }
    std::vector<std::string> columnNames(const char16_t* name)
    {
        std::vector<std::string> out;
        for (const rtl::OUString& n : columnsOf(name)->getElementNames())
            out.push_back(utf8(n));
        return out;
    }
    // Leaves two more files in the folder: byname.ndx with the keys and fruit.inf, the list that
    // names it.
    void addIndexOnName() { appendIndex(table(u"fruit"), u"byname", u"NAME"); }
};

TEST_F(AlterTest, ColumnChangesKeepTheValuesOfTheColumnsThatStay)
{
    struct Case
    {
        const char* what;
        // Takes the fixture as an argument, so the cases capture nothing and the loop decides when
        // each change runs.
        std::function<void(AlterTest&)> change;
        std::vector<std::string> columns;
        std::vector<std::string> rows; // SELECT * in record order
    };
    const Case cases[] = {
        {"add a column",
         [](AlterTest& t) {
             // The rows that exist have no value for the new column, so both must read NULL there.
             t.columnAppend()->appendByDescriptor(t.descriptor({"PRICE", DataType::DECIMAL, 5, 2}));
         },
         {"NAME", "QTY", "NOTE", "PRICE"},
         {"pear|3|ripe|NULL", "fig|5|NULL|NULL"}},
        {"drop the second column",
         [](AlterTest& t) { t.columnDrop()->dropByName(u"QTY"); },
         {"NAME", "NOTE"},
         {"pear|ripe", "fig|NULL"}},
        {"drop the first column",
         [](AlterTest& t) { t.columnDrop()->dropByIndex(0); },
         {"QTY", "NOTE"},
         {"3|ripe", "5|NULL"}},
        {"widen a column by name",
         [](AlterTest& t) {
             t.alter()->alterColumnByName(u"NAME", t.descriptor({"NAME", DataType::VARCHAR, 20}));
         },
         {"NAME", "QTY", "NOTE"},
         {"pear|3|ripe", "fig|5|NULL"}},
        {"rename a column by position",
         [](AlterTest& t) {
             // Positions count from 0, so 1 is QTY. Name, type and scale change in one step: with
             // scale 1 the stored 3 reads as 3.0 and 5 as 5.0.
             t.alter()->alterColumnByIndex(1, t.descriptor({"COUNT", DataType::DECIMAL, 6, 1}));
         },
         {"NAME", "COUNT", "NOTE"},
         {"pear|3.0|ripe", "fig|5.0|NULL"}},
    };
    const std::string original = readFile(path("fruit.dbf"));
    const std::string originalMemo = readFile(path("fruit.dbt"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case starts from the same pair of files. They are put back together because the
        // table's records refer to blocks of the memo file.
        dbasetest::writeFile(path("fruit.dbf"), original);
        dbasetest::writeFile(path("fruit.dbt"), originalMemo);
        // Drops the kept catalog, which still knows the columns of the case before; the next call
        // opens the restored files.
        disconnect();
        c.change(*this);
        EXPECT_EQ(columnNames(u"fruit"), c.columns) << "the collection shows the new file";
        EXPECT_EQ(query("SELECT * FROM fruit"), c.rows);
        // rfind with position 0 matches only at the start of the name, so it gives 0 for
        // "fruit.dbf" and npos for a file left behind under an unrelated name.
        for (const std::string& f : files())
            EXPECT_EQ(f.rfind("fruit", 0), 0u) << f;
    }
}

TEST_F(AlterTest, ARebuildThatFailsLeavesTheOldFileAsItWas)
{
    // Taken once and not restored between cases: since no case may change the files, each also
    // runs on what the failed ones before it left.
    const std::string before = readFile(path("fruit.dbf"));
    const std::string memoBefore = readFile(path("fruit.dbt"));
    struct Case
    {
        const char* what;
        std::function<void(AlterTest&)> change;
        // Only the start is compared, so the driver may add the detail of the cause after it.
        const char* message; // start of the error text
    };
    const Case cases[] = {
        {"a text column that cannot become a number",
         [](AlterTest& t) {
             // The values pear and fig are no numbers, so the conversion fails on a record, after
             // the new definition itself was accepted.
             t.alter()->alterColumnByName(u"NAME", t.descriptor({"NAME", DataType::DECIMAL, 4}));
         },
         "The changed table could not be created (column NAME)."},
        {"a column too narrow for the values",
         [](AlterTest& t) {
             // Neither pear with 4 characters nor fig with 3 fits a width of 2; the change must
             // fail and not cut them short.
             t.alter()->alterColumnByName(u"NAME", t.descriptor({"NAME", DataType::VARCHAR, 2}));
         },
         "The changed table could not be created (column NAME)."},
        {"a new column of a type dBASE lacks",
         [](AlterTest& t) {
             t.columnAppend()->appendByDescriptor(t.descriptor({"WHEN", DataType::TIMESTAMP}));
         },
         "The column WHEN has a type that dBASE files cannot hold."},
        {"a new column whose name is taken",
         [](AlterTest& t) {
             // Differs from the existing QTY only in case: column names that match without regard
             // to case count as the same.
             t.columnAppend()->appendByDescriptor(t.descriptor({"qty", DataType::INTEGER, 3}));
         },
         "The table with the new column qty could not be created."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        try
        {
            c.change(*this);
            // Reached only when nothing was raised. It records the failure without leaving the
            // loop, so the checks of the files below still run.
            ADD_FAILURE() << "changed";
        }
        catch (const qdbc::SQLException& e)
        {
            EXPECT_EQ(utf8(e.Message).rfind(c.message, 0), 0u) << utf8(e.Message);
        }
        EXPECT_EQ(readFile(path("fruit.dbf")), before);
        EXPECT_EQ(readFile(path("fruit.dbt")), memoBefore);
        // The exact list also catches a half-written new file that the failed rebuild did not
        // remove.
        EXPECT_EQ(files(), (std::vector<std::string>{"fruit.dbf", "fruit.dbt"}));
        // Asked without a disconnect, so the objects that saw the failure must themselves still
        // show the old columns and read the old rows.
        EXPECT_EQ(columnNames(u"fruit"), (std::vector<std::string>{"NAME", "QTY", "NOTE"}));
        EXPECT_EQ(query("SELECT NAME FROM fruit"), (std::vector<std::string>{"pear", "fig"}));
    }
}

TEST_F(AlterTest, OutOfRangePositionsAndUnknownNamesAreRefused)
{
    // The table has three columns at positions 0 to 2, so 3 is the first position past the end; -1
    // checks the other side, as positions are signed.
    EXPECT_THROW(alter()->alterColumnByIndex(3, descriptor({"X", DataType::VARCHAR, 2})),
                 lang::IndexOutOfBoundsException);
    EXPECT_THROW(alter()->alterColumnByIndex(-1, descriptor({"X", DataType::VARCHAR, 2})),
                 lang::IndexOutOfBoundsException);
    EXPECT_THROW(alter()->alterColumnByName(u"NOPE", descriptor({"X", DataType::VARCHAR, 2})),
                 container::NoSuchElementException);
    EXPECT_THROW(columnDrop()->dropByIndex(3), lang::IndexOutOfBoundsException);
    EXPECT_EQ(columnNames(u"fruit"), (std::vector<std::string>{"NAME", "QTY", "NOTE"}));
}

TEST_F(AlterTest, ATableLosesItsIndexesWhenItsColumnsChange)
{
    addIndexOnName();
    // Makes sure the index was there to begin with; otherwise its absence further down would prove
    // nothing.
    ASSERT_TRUE(exists("byname.ndx"));
    columnAppend()->appendByDescriptor(descriptor({"OK", DataType::BIT}));
    EXPECT_FALSE(exists("byname.ndx"));
    // The list goes along with the index file, so nothing names an index that no longer exists.
    EXPECT_FALSE(exists("fruit.inf"));
    EXPECT_EQ(orv::Reference<qdbcx::XIndexesSupplier>(table(u"fruit"), orv::QUERY_THROW)
                  ->getIndexes()
                  ->getElementNames()
                  .getLength(),
              0);
    // Writes a row after the indexes went, and fills the new column: the table must take it
    // without looking for byname.ndx.
    execute("INSERT INTO fruit (NAME, OK) VALUES ('kiwi', 1)");
    EXPECT_EQ(query("SELECT NAME, OK FROM fruit WHERE NAME = 'kiwi'"),
              std::vector<std::string>{"kiwi|1"});
}

TEST_F(AlterTest, ChangedTablesAreReadByPeers)
{
    std::string out;
    // Checks the two Python modules apart from the real script, so a missing package fails with a
    // hint to install it and not as an unreadable table.
    ASSERT_EQ(dbasetest::run({"/usr/bin/python3", "-c", "import dbfread, dbf"}, &out), 0)
        << "install python3-dbfread and python3-dbf\n"
        << out;
    // Two rebuilds in a row, then an update that writes into the added column: the readers see a
    // file that went through all three.
    columnAppend()->appendByDescriptor(descriptor({"DAY", DataType::DATE}));
    columnDrop()->dropByName(u"QTY");
    execute("UPDATE fruit SET DAY = '2024-03-01' WHERE NAME = 'pear'");
    // The tables close their files before another process opens them.
    disconnect();
    // Prints names and rows once per library in a common form. dbf also yields deleted records, so
    // they are filtered out here; None and blank texts both become NULL, and trailing padding is
    // stripped.
    const char* script = R"(
import sys, dbfread, dbf
t = dbfread.DBF(sys.argv[1], encoding='cp1252')
print([f.name for f in t.fields])
for r in t.records:
    print('|'.join('NULL' if v in (None, '') else str(v) for v in r.values()))
t = dbf.Table(sys.argv[1], codepage='cp1252')
t.open(dbf.READ_ONLY)
print(list(t.field_names))
for r in (r for r in t if not dbf.is_deleted(r)):
    print('|'.join('NULL' if v is None or (isinstance(v, str) and v.strip() == '') else str(v).rstrip() for v in r))
t.close()
)";
    ASSERT_EQ(dbasetest::run({"/usr/bin/python3", "-c", script, path("fruit.dbf")}, &out), 0)
        << out;
    const std::string rows = "pear|ripe|2024-03-01\nfig|NULL|NULL\n";
    // Both libraries must report the same rows; the field names differ only because dbf gives them
    // in lower case.
    EXPECT_EQ(out, "['NAME', 'NOTE', 'DAY']\n" + rows + "['name', 'note', 'day']\n" + rows);
}

TEST_F(AlterTest, RenamingMovesTheTableFileItsMemoAndItsIndexList)
{
    addIndexOnName();
    orv::Reference<qdbcx::XRename>(table(u"fruit"), orv::QUERY_THROW)->rename(u"produce");
    // The table, memo and list take the new name, while byname.ndx keeps its own: the list refers
    // to the index by that name, so the entry stays valid.
    EXPECT_EQ(files(), (std::vector<std::string>{"byname.ndx", "produce.dbf", "produce.dbt",
                                                 "produce.inf"}));
    // The kept collection itself must have followed the rename, as no disconnect came between.
    EXPECT_TRUE(tables()->hasByName(u"produce"));
    EXPECT_FALSE(tables()->hasByName(u"fruit"));
    EXPECT_EQ(query("SELECT NAME, NOTE FROM produce"),
              (std::vector<std::string>{"pear|ripe", "fig|NULL"}));
    // The one index is still found, which shows that the moved list is read under the table's new
    // name.
    EXPECT_EQ(orv::Reference<qdbcx::XIndexesSupplier>(table(u"produce"), orv::QUERY_THROW)
                  ->getIndexes()
                  ->getElementNames()
                  .getLength(),
              1);
}

TEST_F(AlterTest, RenamingOntoATakenNameChangesNoFile)
{
    createTable("apple", {{"NAME", DataType::VARCHAR, 3}});
    const std::string fruit = readFile(path("fruit.dbf"));
    const std::string apple = readFile(path("apple.dbf"));
    // One reference serves all the attempts, so a refused rename must also leave the table object
    // fit for the next.
    orv::Reference<qdbcx::XRename> rename(table(u"fruit"), orv::QUERY_THROW);
    EXPECT_THROW(rename->rename(u"apple"), container::ElementExistException);

    // A file the collection has not listed yet is not replaced either.
    DbfTable::create(path("berry.dbf"), {{ou("X"), 'C', 1, 0}}, RTL_TEXTENCODING_MS_1252);
    const std::string berry = readFile(path("berry.dbf"));
    EXPECT_THROW(rename->rename(u"berry"), container::ElementExistException);
    // Names with a separator or ".." would lead out of the folder, so they are refused as names,
    // with an SQLException and not as names already taken.
    for (const char* name : {"../escaped", "a/b", ".."})
        EXPECT_THROW(rename->rename(ou(name)), qdbc::SQLException) << name;

    EXPECT_EQ(readFile(path("fruit.dbf")), fruit);
    EXPECT_EQ(readFile(path("apple.dbf")), apple);
    EXPECT_EQ(readFile(path("berry.dbf")), berry);
    // No file was moved, added or lost; apple and berry have no .dbt because neither has a memo
    // column.
    EXPECT_EQ(files(),
              (std::vector<std::string>{"apple.dbf", "berry.dbf", "fruit.dbf", "fruit.dbt"}));
    EXPECT_EQ(query("SELECT NAME FROM fruit"), (std::vector<std::string>{"pear", "fig"}));
}

TEST_F(AlterTest, ARenamedTableTakesNoIndexListLeftUnderItsNewName)
{
    addIndexOnName();
    createTable("apple", {{"NAME", DataType::VARCHAR, 8}});
    // Plants a list under the name apple is about to take. Its entry byname has an existing file,
    // so if the list stayed, fresh would appear to have an index built from fruit's rows.
    dbasetest::writeFile(path("fresh.inf"), readFile(path("fruit.inf")));
    orv::Reference<qdbcx::XRename>(table(u"apple"), orv::QUERY_THROW)->rename(u"fresh");
    EXPECT_FALSE(exists("fresh.inf"));
    // Zero because apple had no index of its own; a count of 1 would mean the planted list had
    // been taken over.
    EXPECT_EQ(orv::Reference<qdbcx::XIndexesSupplier>(table(u"fresh"), orv::QUERY_THROW)
                  ->getIndexes()
                  ->getElementNames()
                  .getLength(),
              0);
    EXPECT_TRUE(exists("byname.ndx")) << "the other table's index stays";
}
