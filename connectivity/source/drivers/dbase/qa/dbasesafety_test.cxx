// Writes through SQL and the catalog never damage data: damaged tables are read as far as that
// is safe and refuse every write with an error naming the file, values a column cannot hold
// are errors, and what the driver writes is read the same by dbfread and python-dbf.
#include "catalogfixture.hxx"
#include "peerread.hxx"
#include "rawtable.hxx"

#include <com/tav/quor/qdbc/SQLWarning.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <com/tav/quor/qdbc/XParameters.hxx>
#include <com/tav/quor/qdbc/XPreparedStatement.hxx>
#include <com/tav/quor/qdbc/XWarningsSupplier.hxx>
#include <com/tav/quor/qdbcx/XAlterTable.hxx>

using namespace catalogtest;
using namespace connectivity::dbase;
using dbasetest::both;
using dbasetest::PYTHON;
using dbasetest::readByPeers;
using dbasetest::readFile;
using dbasetest::writeFile;
namespace DataType = qdbc::DataType;

// Puts a table on disk, often damages it byte by byte, then sends statements through SQL or the
// catalog and looks at three things: the error or warning text, the bytes of the files, and what
// other dBASE readers make of the result. Tests compare or read the files after disconnect()
// wherever the connection could still hold the table open. makeItems() writes directly with
// DbfTable, so the starting file does not depend on the SQL path under test.
class DbaseSafetyTest : public CatalogTest
{
protected:
    // NAME C(10), PRICE N(8,2), DAY D, OK L, NOTE M and two rows.
    void makeItems()
    {
        DbfTable::create(path("items.dbf"),
                         {{ou("NAME"), 'C', 10, 0},
                          {ou("PRICE"), 'N', 8, 2},
                          {ou("DAY"), 'D', 8, 0},
                          {ou("OK"), 'L', 1, 0},
                          {ou("NOTE"), 'M', 10, 0}},
                         RTL_TEXTENCODING_MS_1252);
        auto t = DbfTable::open(path("items.dbf"), {});
        // The fields that are not set here have no value and read back as NULL in the tests.
        for (const char* name : {"pear", "apple", "fig"})
        {
            t->beginAppend();
            t->setValue(0, DbfValue::makeText(ou(name)));
            t->setValue(1, DbfValue::makeNumber(2.5));
            t->commit();
        }
    }
    // The message of the SQL error the statement raises; empty when it runs.
    std::string errorOf(const std::string& sql, std::string* state = nullptr)
    {
        try
        {
            connection()->createStatement()->executeUpdate(ou(sql));
        }
        catch (const qdbc::SQLException& e)
        {
            // The state is handed out only when an error is raised; otherwise the caller's string
            // keeps what it held.
            if (state)
                *state = utf8(e.SQLState);
            return utf8(e.Message);
        }
        return {};
    }
    std::vector<std::string> warnings()
    {
        std::vector<std::string> out;
        orv::Any warning =
            orv::Reference<qdbc::XWarningsSupplier>(connection(), orv::QUERY_THROW)->getWarnings();
        qdbc::SQLWarning w;
        // Warnings form a chain through NextException. The extraction fails on a value that holds
        // no SQLWarning, which ends the loop, also at once when there are no warnings.
        while (warning >>= w)
        {
            out.push_back(utf8(w.Message));
            warning = w.NextException;
        }
        return out;
    }
};

TEST_F(DbaseSafetyTest, ATableWhoseHeaderCutsADescriptorIsReadButNeverWritten)
{
    makeItems();
    // The header length says 106: the third descriptor, at 96, is cut in two, and a write
    // would land on the records, which start at 193.
    std::string bytes = readFile(path("items.dbf"));
    // Bytes 8 and 9 hold the header length, low byte first. With five fields it is 32 + 5 * 32 + 1
    // = 193; at 106 there is room for the two descriptors that end at 96, but not for the third,
    // which would end at 128.
    bytes[8] = char(106);
    bytes[9] = 0;
    writeFile(path("items.dbf"), bytes);
    // The memo file is recorded too, since a refused statement could have written to it before it
    // got to the table.
    const std::string memo = readFile(path("items.dbt"));

    // The two descriptors that lie wholly within the header are still usable as columns.
    EXPECT_EQ(columnsOf(u"items")->getElementNames().getLength(), 2);
    EXPECT_NO_THROW(query("SELECT * FROM items"));
    for (const char* sql : {"INSERT INTO items (NAME) VALUES ('kiwi')",
                            "UPDATE items SET NAME = 'kiwi'", "DELETE FROM items"})
    {
        SCOPED_TRACE(sql);
        const std::string message = errorOf(sql);
        // The message has to name the file and the damage, so that the user can tell which table
        // is meant and why it is refused.
        EXPECT_NE(message.find(path("items.dbf")), std::string::npos) << message;
        EXPECT_NE(message.find("cuts the field descriptors"), std::string::npos) << message;
    }
    // Closing first means that anything the connection would still write is in the files when they
    // are compared.
    disconnect();
    EXPECT_EQ(readFile(path("items.dbf")), bytes);
    EXPECT_EQ(readFile(path("items.dbt")), memo);
}

TEST_F(DbaseSafetyTest, ATableCutShortIsReadWarnedAboutAndRepairedByAColumnChange)
{
    makeItems();
    // A crash after the header counted five records, of which three reached the disk.
    std::string bytes = readFile(path("items.dbf"));
    // The record count begins at byte 4, low byte first, so this byte alone turns 3 into 5.
    bytes[4] = 5;
    // The tail is shorter than one record of 1 + 10 + 8 + 8 + 1 + 10 = 38 bytes, so it cannot
    // count as a fourth record.
    writeFile(path("items.dbf"), bytes + " half a rec");

    EXPECT_EQ(query("SELECT NAME FROM items"), (std::vector<std::string>{"pear", "apple", "fig"}));
    const std::vector<std::string> warned = warnings();
    // Asserted and not just expected, because the next lines read the first element.
    ASSERT_EQ(warned.size(), 1u);
    EXPECT_NE(warned[0].find(path("items.dbf")), std::string::npos) << warned[0];
    EXPECT_NE(warned[0].find("claims 5 records, the file holds 3"), std::string::npos) << warned[0];
    const std::string message = errorOf("INSERT INTO items (NAME) VALUES ('kiwi')");
    EXPECT_NE(message.find(path("items.dbf")), std::string::npos) << message;
    EXPECT_NE(message.find("claims 5 records"), std::string::npos) << message;
    // Neither the query nor the refused INSERT may have changed the file, tail included.
    EXPECT_EQ(readFile(path("items.dbf")), bytes + " half a rec");

    // The repair the message names: a column change writes the table anew from its records.
    orv::Reference<qdbcx::XAlterTable>(table(u"items"), orv::QUERY_THROW)
        ->alterColumnByIndex(0, column(orv::Reference<qdbcx::XDataDescriptorFactory>(
                                           columnsOf(u"items"), orv::QUERY_THROW),
                                       {"NAME", DataType::VARCHAR, 10}));
    execute("INSERT INTO items (NAME, PRICE) VALUES ('kiwi', 1)");
    disconnect();
    // Three records saved from the damaged file plus the new one. The claimed five must not
    // survive the repair.
    EXPECT_EQ(DbfTable::open(path("items.dbf"), {})->header().recordCount, 4u);
    EXPECT_EQ(readByPeers(path("items.dbf")),
              both("pear|2.5|NULL|NULL|NULL\napple|2.5|NULL|NULL|NULL\nfig|2.5|NULL|NULL|NULL\n"
                   "kiwi|1|NULL|NULL|NULL\n"));
}

TEST_F(DbaseSafetyTest, RecordsTheHeaderDoesNotCountAreNotWrittenOver)
{
    makeItems();
    // A writer stopped after writing the third record, before counting it.
    std::string bytes = readFile(path("items.dbf"));
    // The file still holds three whole records, while the header now admits to two.
    bytes[4] = 2;
    writeFile(path("items.dbf"), bytes);

    // The header count decides what is read, so the third record stays hidden, and the warning
    // tells of it.
    EXPECT_EQ(query("SELECT NAME FROM items"), (std::vector<std::string>{"pear", "apple"}));
    const std::vector<std::string> warned = warnings();
    ASSERT_EQ(warned.size(), 1u);
    EXPECT_NE(warned[0].find(path("items.dbf")), std::string::npos) << warned[0];
    EXPECT_NE(warned[0].find("header counts 2 records, the file holds 3"), std::string::npos)
        << warned[0];
    // An append goes after the last counted record, which is exactly where the third one lies.
    // Refusing keeps its data.
    const std::string message = errorOf("INSERT INTO items (NAME) VALUES ('kiwi')");
    EXPECT_NE(message.find(path("items.dbf")), std::string::npos) << message;
    EXPECT_NE(message.find("not written over"), std::string::npos) << message;
    disconnect();
    EXPECT_EQ(readFile(path("items.dbf")), bytes);
}

TEST_F(DbaseSafetyTest, InsertGivesBinaryFieldsTheirEmptyValue)
{
    // Visual FoxPro's integer, currency, date-time and double fields hold binary numbers.
    std::string out;
    // The table is made by another program, so its binary fields are laid out as that program
    // writes them. Asserted, because without the file the rest of the test has nothing to work on.
    ASSERT_EQ(dbasetest::run({PYTHON, "-c",
                              "import sys, dbf\n"
                              "t = dbf.Table(sys.argv[1], 'NAME C(6); ID I; AMOUNT Y; STAMP T; "
                              "RATIO B', dbf_type='vfp', codepage='cp1252')\n"
                              "t.open(dbf.READ_WRITE)\n"
                              "t.append(('peer', 7, 1.5, None, 0.25))\n"
                              "t.close()\n",
                              path("vfp.dbf")},
                             &out),
              0)
        << "install python3-dbf\n"
        << out;
    // The fields left out need a binary zero. Blanks, which stand for an empty field in text form,
    // would read back from the four bytes of ID as 538976288.
    execute("INSERT INTO vfp (NAME) VALUES ('ours')");
    // A NULL written out has to end the same as a field left out: both rows show 0 for ID and
    // AMOUNT.
    execute("INSERT INTO vfp (NAME, ID, AMOUNT) VALUES ('nulls', NULL, NULL)");
    // A value for a field the driver cannot write is refused before any byte is written.
    const std::string before = readFile(path("vfp.dbf"));
    // Any message will do here; what matters is that the statement fails and, as checked below,
    // leaves the file as it was.
    EXPECT_NE(errorOf("INSERT INTO vfp (NAME, ID) VALUES ('x', 5)"), "");
    disconnect();
    EXPECT_EQ(readFile(path("vfp.dbf")), before);
    EXPECT_EQ(readByPeers(path("vfp.dbf")),
              both("peer|7|1.5|NULL|0.25\nours|0|0|NULL|0\nnulls|0|0|NULL|0\n"));
}

TEST_F(DbaseSafetyTest, ValuesAColumnCannotHoldAreSqlErrorsAndWriteNothing)
{
    makeItems();
    // Both files are joined into one string, so a single comparison at the end covers the table
    // and its memo file.
    const std::string before = readFile(path("items.dbf")) + readFile(path("items.dbt"));
    struct Case
    {
        const char* sql;
        const char* message; // after the file name
        const char* state;
    };
    // PRICE has eight places, and the sign and the decimal point take one each: 123456789.00 needs
    // 12 and -99999.50 needs 9. The year 2023 has no 29 February. The statement that sets NOTE
    // along with a bad DAY checks that no memo text is written before the whole row is accepted.
    const Case cases[] = {
        {"INSERT INTO items (NAME, PRICE) VALUES ('x', 'abc')",
         "The value of column PRICE could not be stored.", "22018"},
        {"UPDATE items SET PRICE = '12abc'", "The value of column PRICE could not be stored.",
         "22018"},
        {"INSERT INTO items (NAME, DAY) VALUES ('x', '2024-13-45')",
         "The value of column DAY could not be stored.", "22007"},
        {"INSERT INTO items (NAME, DAY) VALUES ('x', 5)",
         "The value of column DAY could not be stored.", "22007"},
        {"UPDATE items SET NOTE = 'n', DAY = '2023-02-29'",
         "The value of column DAY could not be stored.", "22007"},
        {"INSERT INTO items (NAME, PRICE) VALUES ('x', 123456789)",
         "The value 123456789.00 does not fit column PRICE (precision 8, scale 2).", "22003"},
        {"UPDATE items SET PRICE = -99999.5",
         "The value -99999.50 does not fit column PRICE (precision 8, scale 2).", "22003"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sql);
        std::string state;
        // The whole message is compared, file name first, so wording that changes in the driver
        // has to change here too.
        EXPECT_EQ(errorOf(c.sql, &state), path("items.dbf") + ": " + c.message);
        EXPECT_EQ(state, c.state);
    }
    // Parameters are held to the same rules.
    struct Parameter
    {
        const char* sql;
        const char* value;
        const char* message;
    };
    const Parameter parameters[] = {
        {"INSERT INTO items (NAME, OK) VALUES ('x', ?)", "maybe",
         "The value of column OK could not be stored."},
        {"INSERT INTO items (NAME, PRICE) VALUES ('x', ?)", "1,5",
         "The value of column PRICE could not be stored."},
        {"UPDATE items SET DAY = ?", "yesterday", "The value of column DAY could not be stored."},
    };
    for (const Parameter& p : parameters)
    {
        SCOPED_TRACE(p.sql);
        try
        {
            orv::Reference<qdbc::XPreparedStatement> prepared =
                connection()->prepareStatement(ou(p.sql));
            // The values are bound as strings, so the driver has to convert them to the column's
            // type or refuse them.
            orv::Reference<qdbc::XParameters>(prepared, orv::QUERY_THROW)
                ->setString(1, ou(p.value));
            prepared->executeUpdate();
            ADD_FAILURE() << "stored";
        }
        catch (const qdbc::SQLException& e)
        {
            EXPECT_EQ(utf8(e.Message), path("items.dbf") + ": " + p.message);
        }
    }
    // Compared after all the refused statements, so a single byte left by any of them shows up
    // here.
    EXPECT_EQ(readFile(path("items.dbf")) + readFile(path("items.dbt")), before);

    // Values that mean what the field holds are stored.
    orv::Reference<qdbc::XPreparedStatement> prepared = connection()->prepareStatement(
        u"INSERT INTO items (NAME, PRICE, DAY, OK) VALUES ('plum', ' 12.5 ', '2024-2-29', ?)");
    // The accepted values are loosely written: blanks around the number, a month of one digit, a
    // lower-case y for true. 2024 is a leap year, so 29 February exists.
    orv::Reference<qdbc::XParameters>(prepared, orv::QUERY_THROW)->setString(1, u"y");
    EXPECT_EQ(prepared->executeUpdate(), 1);
    // The driver gives the price with the two decimals of the column, 12.50, while the other
    // readers below show 12.5.
    EXPECT_EQ(query("SELECT NAME, PRICE, DAY, OK FROM items WHERE NAME = 'plum'"),
              std::vector<std::string>{"plum|12.50|2024-02-29|1"});
    disconnect();
    EXPECT_EQ(readByPeers(path("items.dbf")),
              both("pear|2.5|NULL|NULL|NULL\napple|2.5|NULL|NULL|NULL\nfig|2.5|NULL|NULL|NULL\n"
                   "plum|12.5|2024-02-29|true|NULL\n"));
}

TEST_F(DbaseSafetyTest, CreatedTablesCarryTheCodePageTheirTextIsWrittenIn)
{
    struct Case
    {
        const char* table;
        const char* charSet; // the connection's CharSet property; nullptr for none
        int codePage;        // the byte at offset 29; -1 when the table is refused
    };
    const Case cases[] = {
        {"plain", nullptr, 0x03},
        {"dos", "IBM850", 0x02},
        {"cyrillic", "windows-1251", 0xC9},
        {"unicode", "UTF-8", -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.table);
        // The connection has to go first, because the character set is a property given when a
        // connection is opened and each case needs its own.
        disconnect();
        std::vector<beans::PropertyValue> info;
        if (c.charSet)
        {
            beans::PropertyValue charSet;
            charSet.Name = u"CharSet";
            charSet.Value <<= ou(c.charSet);
            info.push_back(charSet);
        }
        connection(info);
        const std::string file = path(std::string(c.table) + ".dbf");
        if (c.codePage < 0)
        {
            // An encoding for which the header has no code page byte would leave a table whose
            // text other programs cannot interpret, so creating it is an error.
            try
            {
                createTable(c.table, {{"NAME", DataType::VARCHAR, 10}});
                ADD_FAILURE() << "created";
            }
            catch (const qdbc::SQLException& e)
            {
                EXPECT_NE(utf8(e.Message).find("code page byte"), std::string::npos)
                    << utf8(e.Message);
            }
            // The refusal has to come before the file is made, or leave none behind.
            EXPECT_FALSE(exists(std::string(c.table) + ".dbf"));
            continue;
        }
        createTable(c.table, {{"NAME", DataType::VARCHAR, 10}});
        // Each text has letters outside ASCII that exist in the character set of its case, so a
        // wrong encoding would change them.
        const std::string text = c.codePage == 0xC9 ? "Привет" : "Grüße";
        execute("INSERT INTO " + std::string(c.table) + " (NAME) VALUES ('" + text + "')");
        disconnect();
        // The cast to an unsigned type is needed because char can be signed, and 0xC9 would then
        // come out as -55.
        EXPECT_EQ(int(sal_uInt8(readFile(file)[29])), c.codePage);
        // The peers are not told the encoding: the code page byte names it.
        EXPECT_EQ(readByPeers(file), both(text + "\n"));
    }
}

TEST_F(DbaseSafetyTest, RowsAnotherProgramAppendsToAnEmptyTableAreSeen)
{
    DbfTable::create(path("log.dbf"), {{ou("MSG"), 'C', 10, 0}}, RTL_TEXTENCODING_MS_1252);
    tables(); // the catalog, and with it the open table, stays between the statements
    // Reads the table while it is empty, so that a record count of zero is known to the open table
    // before the other program adds rows.
    EXPECT_EQ(query("SELECT MSG FROM log"), std::vector<std::string>{});
    std::string out;
    ASSERT_EQ(dbasetest::run({PYTHON, "-c",
                              "import sys, dbf\n"
                              "t = dbf.Table(sys.argv[1])\n"
                              "t.open(dbf.READ_WRITE)\n"
                              "t.append(('first',))\n"
                              "t.append(('second',))\n"
                              "t.close()\n",
                              path("log.dbf")},
                             &out),
              0)
        << "install python3-dbf\n"
        << out;
    EXPECT_EQ(query("SELECT MSG FROM log"), (std::vector<std::string>{"first", "second"}));
    // The append has to start from the new count of two; going by the earlier count of zero would
    // overwrite the first record.
    execute("INSERT INTO log (MSG) VALUES ('third')");
    EXPECT_EQ(query("SELECT MSG FROM log"), (std::vector<std::string>{"first", "second", "third"}));
    disconnect();
    EXPECT_EQ(readByPeers(path("log.dbf")), both("first\nsecond\nthird\n"));
}

TEST_F(DbaseSafetyTest, DecimalColumnsAsWideAsTheTypeInformationOffersAreCreated)
{
    // Both stay zero unless a DECIMAL row is found, which the assertion after the loop catches.
    sal_Int32 precision = 0, maxScale = 0;
    orv::Reference<qdbc::XResultSet> info = connection()->getMetaData()->getTypeInfo();
    orv::Reference<qdbc::XRow> row(info, orv::QUERY_THROW);
    while (info->next())
        if (row->getInt(2) == DataType::DECIMAL)
        {
            precision = row->getInt(3);
            maxScale = row->getInt(15);
        }
    ASSERT_GT(precision, 0);
    // The scale is capped at the precision, since a number cannot have more decimals than digits.
    createTable("wide",
                {{"WHOLE", DataType::DECIMAL, precision, 0},
                 {"FRACTION", DataType::DECIMAL, precision, std::min(maxScale, precision)}});
    execute("INSERT INTO wide (WHOLE, FRACTION) VALUES (1234567890, 0.5)");
    EXPECT_EQ(query("SELECT WHOLE FROM wide"), std::vector<std::string>{"1234567890"});
    try
    {
        // One digit more than offered has to be refused, which makes the advertised precision the
        // exact limit.
        createTable("wider", {{"TOO", DataType::DECIMAL, precision + 1, 0}});
        ADD_FAILURE() << "created";
    }
    catch (const qdbc::SQLException& e)
    {
        EXPECT_EQ(utf8(e.Message), "The column TOO has a type that dBASE files cannot hold.");
    }
    disconnect();
    // The large number appears with six significant digits in this output; the query above is what
    // checks all ten digits.
    EXPECT_EQ(readByPeers(path("wide.dbf")), both("1.23457e+09|0.5\n"));
}

TEST_F(DbaseSafetyTest, AColumnChangeLeavesDeletedRecordsOutAndNumbersTheRestAnew)
{
    createTable("fruit", {{"NAME", DataType::VARCHAR, 8}, {"QTY", DataType::INTEGER, 4}});
    execute("INSERT INTO fruit (NAME, QTY) VALUES ('gone', 1)");
    execute("INSERT INTO fruit (NAME, QTY) VALUES ('pear', 3)");
    execute("INSERT INTO fruit (NAME, QTY) VALUES ('lost', 4)");
    execute("INSERT INTO fruit (NAME, QTY) VALUES ('fig', 5)");
    // One deleted record comes first and one lies between the others, so both remaining records
    // have to move: pear from number 2 to 1, fig from 4 to 2.
    execute("DELETE FROM fruit WHERE QTY = 1 OR QTY = 4");
    // Dropping a column changes the record layout, so the table is written anew; QTY itself has no
    // other part in the test.
    orv::Reference<qdbcx::XDrop>(columnsOf(u"fruit"), orv::QUERY_THROW)->dropByName(u"QTY");
    EXPECT_EQ(query("SELECT NAME FROM fruit"), (std::vector<std::string>{"pear", "fig"}));
    disconnect();
    // Opened directly because a SELECT leaves deleted records out, and so could not tell whether
    // they are still in the file.
    auto t = DbfTable::open(path("fruit.dbf"), {});
    ASSERT_EQ(t->recordCount(), 2u);
    for (sal_uInt32 n = 1; n <= 2; ++n)
    {
        ASSERT_TRUE(t->readRecord(n));
        EXPECT_FALSE(t->isDeleted()) << n;
        EXPECT_EQ(dbasetest::show(t->value(0)), n == 1 ? "pear" : "fig");
    }
    std::string out;
    // dbfread keeps deleted records in a list of their own, so a leftover would show as a second
    // number above zero.
    ASSERT_EQ(dbasetest::run({PYTHON, "-c",
                              "import sys, dbfread\n"
                              "t = dbfread.DBF(sys.argv[1])\n"
                              "print(len(t.records), len(t.deleted))",
                              path("fruit.dbf")},
                             &out),
              0)
        << "install python3-dbfread\n"
        << out;
    EXPECT_EQ(out, "2 0\n");
    EXPECT_EQ(readByPeers(path("fruit.dbf")), both("pear\nfig\n"));
}

TEST_F(DbaseSafetyTest, ADamagedTableRefusesUpdateAndDeleteAsInsertEvenWithoutRows)
{
    // A record length of 65535 in the header over records of 11 bytes: the file holds no whole
    // record, so no row qualifies, and the table is still not to be written.
    dbasetest::RawTable raw;
    raw.fields = {{"NAME", 'C', 10, 0}};
    raw.records = {"pear      ", "apple     "};
    // Replaces the length that would follow from the fields, a deletion mark plus ten characters,
    // so the header contradicts the records that are there.
    raw.recordLength = 65535;
    const std::string bytes = raw.bytes();
    writeFile(path("wide.dbf"), bytes);

    // Reading still works and gives no rows, as the file is far shorter than one record of the
    // claimed length.
    EXPECT_EQ(query("SELECT NAME FROM wide"), std::vector<std::string>{});
    // The UPDATE and DELETE statements find no row to change. They must fail all the same, since
    // reporting success would hide the damage from the user.
    for (const char* sql :
         {"INSERT INTO wide (NAME) VALUES ('kiwi')", "UPDATE wide SET NAME = 'kiwi'",
          "UPDATE wide SET NAME = 'kiwi' WHERE NAME = 'none'", "DELETE FROM wide"})
    {
        SCOPED_TRACE(sql);
        const std::string message = errorOf(sql);
        EXPECT_NE(message.find(path("wide.dbf")), std::string::npos) << message;
        EXPECT_NE(message.find("the record length 65535"), std::string::npos) << message;
    }
    disconnect();
    EXPECT_EQ(readFile(path("wide.dbf")), bytes);
}

TEST_F(DbaseSafetyTest, AMissingMemoFileIsWarnedAboutAndItsFieldsAreNotWritten)
{
    makeItems();
    {
        auto t = DbfTable::open(path("items.dbf"), {});
        t->beginUpdate(1);
        // Field 4 is NOTE. Storing a memo gives the first record a block number that refers into
        // the .dbt file, which the later checks need to be kept.
        t->setValue(4, DbfValue::makeText(ou("a memo")));
        t->commit();
    }
    std::filesystem::remove(path("items.dbt"));
    const std::string bytes = readFile(path("items.dbf"));

    // The memo text cannot be reached, so it reads as NULL like the memos that were never set; the
    // warning makes up for the difference.
    EXPECT_EQ(query("SELECT NAME, NOTE FROM items"),
              (std::vector<std::string>{"pear|NULL", "apple|NULL", "fig|NULL"}));
    const std::vector<std::string> warned = warnings();
    ASSERT_EQ(warned.size(), 1u);
    EXPECT_NE(warned[0].find(path("items.dbt") + ": file is missing"), std::string::npos)
        << warned[0];
    // A NULL too: it would drop the block number of the memo the file holds.
    for (const char* sql : {"INSERT INTO items (NAME, NOTE) VALUES ('kiwi', 'memo')",
                            "INSERT INTO items (NAME, NOTE) VALUES ('kiwi', NULL)",
                            "UPDATE items SET NOTE = 'x'", "UPDATE items SET NOTE = NULL"})
    {
        SCOPED_TRACE(sql);
        const std::string message = errorOf(sql);
        EXPECT_NE(message.find(path("items.dbt") + ": file is missing"), std::string::npos)
            << message;
        EXPECT_NE(message.find("memo field NOTE"), std::string::npos) << message;
    }
    // A column change writes the table anew and would have to carry the memos over, which is
    // impossible without their file, so it is refused even though it concerns NAME.
    EXPECT_THROW(orv::Reference<qdbcx::XAlterTable>(table(u"items"), orv::QUERY_THROW)
                     ->alterColumnByIndex(0, column(orv::Reference<qdbcx::XDataDescriptorFactory>(
                                                        columnsOf(u"items"), orv::QUERY_THROW),
                                                    {"NAME", DataType::VARCHAR, 12})),
                 qdbc::SQLException);
    // The block number in the first record is still there, so the memo can be read again if the
    // .dbt file is put back.
    EXPECT_EQ(readFile(path("items.dbf")), bytes);

    // The other fields are written as ever.
    EXPECT_EQ(errorOf("INSERT INTO items (NAME) VALUES ('lime')"), "");
    // An update of NAME leaves the memo field of the record alone, so it needs nothing from the
    // missing file.
    EXPECT_EQ(errorOf("UPDATE items SET NAME = 'plum' WHERE NAME = 'fig'"), "");
    EXPECT_EQ(query("SELECT NAME, NOTE FROM items"),
              (std::vector<std::string>{"pear|NULL", "apple|NULL", "plum|NULL", "lime|NULL"}));
    disconnect();
    // No empty memo file may be put in the place of the missing one: the block numbers kept in the
    // table would then refer to blocks that it does not hold.
    EXPECT_FALSE(std::filesystem::exists(path("items.dbt")));
}
