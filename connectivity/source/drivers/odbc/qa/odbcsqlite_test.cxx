// The ODBC driver against the SQLite ODBC driver: the office reaches it through the service
// manager and the driver manager; the same statements are read by pyodbc and compared cell by
// cell, types included; the catalog is compared with what sqlite3 itself reports.

#include "adocompare.hxx"
#include "adoxcompare.hxx"
#include "adoxdriver.hxx"
#include <ado/ado.hxx>
#include <ado/adodrv.hxx>
#include <comlayer/atl.hxx>
#include "odbctest.hxx"
#include "readagain.hxx"

#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <com/tav/quor/qdbcx/CompareBookmark.hxx>
#include <com/tav/quor/qdbcx/XDeleteRows.hxx>
#include <com/tav/quor/qdbcx/XRowLocate.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/qdbc/KeyRule.hxx>
#include <com/tav/quor/qdbc/XBatchExecution.hxx>
#include <com/tav/quor/qdbc/XCloseable.hxx>
#include <com/tav/quor/qdbc/XColumnLocate.hxx>
#include <com/tav/quor/qdbc/XMultipleResults.hxx>
#include <com/tav/quor/qdbc/XDriver.hxx>
#include <com/tav/quor/qdbcx/XDataDefinitionSupplier.hxx>
#include <com/tav/quor/qdbcx/XViewsSupplier.hxx>
#include <com/tav/quor/qdbcx/XDataDescriptorFactory.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <com/tav/quor/qdbcx/XAppend.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/qdbc/DriverPropertyInfo.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <com/tav/quor/qdbc/XDriverAccess.hxx>
#include <com/tav/quor/qdbc/XParameters.hxx>
#include <com/tav/quor/qdbc/XPreparedBatchExecution.hxx>
#include <com/tav/quor/qdbc/XPreparedStatement.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaData.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaDataSupplier.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/qdbc/XRowUpdate.hxx>
#include <cppo/implbase.hxx>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>

using namespace odbctest;
namespace DataType = com::tav::quor::qdbc::DataType;
namespace qdbcx = com::tav::quor::qdbcx;

namespace
{

// Runs queries, catalog questions, parameters and cursor moves through the office's ODBC and ADO
// drivers on one SQLite database, and checks the answers against sqlite3, pyodbc or fixed values.
// The suite's set-up builds the directory, the database, the ODBC configuration and the office
// once, and the tests of the fixture share them. Tests open their own connections with connect()
// or connectAdo() and read back with sqlite() or peer(). Tables made by a test stay in the shared
// database unless it drops them, so their names must not clash and the rows of kinds and people
// must stay as written. The AdoTypes tests at the end use no data source.
class OdbcSqliteTest : public ::testing::Test
{
protected:
    // The order matters: the paths come from the directory, the configuration names the database,
    // and the office is made once both exist. An ASSERT that fails returns from this function at
    // once, so the members set after it stay null.
    static void SetUpTestSuite()
    {
        s_pDir = std::make_unique<quortest::TempDir>("odbc-sqlite");
        s_dir = s_pDir->path().string();
        s_db = s_dir + "/data.db";
        // The file is looked for before the configuration names it, so a machine without the
        // driver stops here with the path in the message and not with a load error from the driver
        // manager in test after test.
        std::string library = std::string(odbcDriverDir()) + "/libsqlite3odbc.so";
        ASSERT_TRUE(std::filesystem::exists(library))
            << "the SQLite ODBC driver (libsqliteodbc) is not installed: " << library;
        OdbcConfig config;
        config.addDriver("SQLite3", library);
        // The name qsqlite ties everything together: the office's ODBC URL, the ADO connection
        // string and the DSN given to pyodbc all use it, so the three routes end in the same
        // driver and the same database file.
        config.addSource("qsqlite", "SQLite3", {{"Database", s_db}});
        config.writeForProcess();

        // The fixture is written by sqlite3 itself, not by the driver under test.
        std::string longText;
        // 4096 letters that run through the alphabet again and again. A piece that is lost or read
        // twice shifts the letters after it, which a text of one repeated letter would not show.
        for (int i = 0; i < 4096; ++i)
            longText += char('a' + i % 26);
        std::string blobHex;
        // Byte i is (i * 7 + 1) % 256, so the value begins 01, 08, 0f. Index 2047 is set to 00,
        // where the formula would give fa, which puts a zero byte deep inside the value: code that
        // handles the bytes as a C string would stop at such a byte.
        for (int i = 0; i < 5000; ++i)
        {
            // Two hex digits and the terminating zero. The value is below 256, so %02x fills
            // exactly two digits and 5000 bytes become 10000 digits in the literal.
            char b[3];
            std::snprintf(b, sizeof b, "%02x", i == 2047 ? 0 : (i * 7 + 1) % 256);
            blobHex += b;
        }
        // Row 1 is ordinary, row 2 holds extremes and text outside ASCII, row 3 is NULL but for
        // its key, and row 4 has zeros, an empty text and an empty blob. 9007199254740993 is 2^53
        // + 1, which a double cannot hold: a driver that went through one would read
        // 9007199254740992. The unique index on people(age) accepts the row without an age, since
        // SQLite does not count NULLs as equal.
        std::string sql =
            "CREATE TABLE kinds (id INTEGER PRIMARY KEY, small SMALLINT, big BIGINT, "
            "num DOUBLE, txt VARCHAR(200), memo TEXT, bin BLOB, day DATE, stamp TIMESTAMP);\n"
            "INSERT INTO kinds VALUES (1, 7, 9007199254740993, 2.5, 'plain', 'memo', X'00ff10', "
            "'2009-11-16', '2009-11-16 12:34:56');\n"
            "INSERT INTO kinds VALUES (2, -32768, -9223372036854775808, -1e300, "
            "'Grüße 漢字 😀', '" +
            longText + "', X'" + blobHex +
            "', '1999-12-31', "
            "'2000-02-29 23:59:59');\n"
            "INSERT INTO kinds VALUES (3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);\n"
            "INSERT INTO kinds VALUES (4, 0, 0, 0.1, '', '" +
            longText.substr(0, 2047) +
            "', X'', "
            "'2024-02-29', '2024-02-29 00:00:00');\n"
            "CREATE TABLE people (pid INTEGER PRIMARY KEY, name VARCHAR(50) NOT NULL, age "
            "INTEGER);\n"
            "CREATE INDEX people_name ON people(name);\n"
            "CREATE UNIQUE INDEX people_age ON people(age);\n"
            "INSERT INTO people VALUES (1, 'Ada', 36), (2, 'Bob', 41), (3, 'Cy', NULL);\n"
            "CREATE VIEW adults AS SELECT name FROM people WHERE age > 18;\n";
        std::string out;
        ASSERT_EQ(run({"sqlite3", s_db}, &out, sql), 0)
            << "sqlite3 could not write the fixture: " << out;
        // Made last, when the configuration is already written, because the driver manager reads
        // the place of its settings just once in a process.
        s_office = std::make_unique<Office>(std::vector<const char16_t*>{u"libadodrv.so"});
    }

    // The reverse of the set-up: the office, whose drivers work on files in the directory, is let
    // go before the directory object.
    static void TearDownTestSuite()
    {
        s_office.reset();
        s_pDir.reset();
    }

    // Gives the rows as text with a mark for the type of each cell: an integer 2 alone in its row
    // reads as "i:2" and a line end. Rows from the office have to be written by rowsOf() in the
    // same form before the two can be compared.
    static std::string peer(const std::string& sql) { return peerRows("DSN=qsqlite", sql); }

    orv::Reference<qdbc::XConnection> connect() { return s_office->connect("qdbc:odbc:qsqlite"); }
    // MSDASQL is the OLE DB provider that works on top of ODBC. The ADO driver therefore reaches
    // the same SQLite ODBC driver as connect() does, and a difference between the two answers
    // comes from the layers above that driver.
    orv::Reference<qdbc::XConnection> connectAdo()
    {
        return s_office->connect("qdbc:ado:Provider=MSDASQL;DSN=qsqlite");
    }
    // Runs the sqlite3 tool on data.db in a process of its own, so it sees committed data and
    // nothing of an open transaction. Cells are parted by '|' and each row ends with a line end.
    // NULL prints as nothing, just like an empty text, which is why some queries below use
    // quote(), typeof() or CASE to tell them apart. A failed run is recorded, and its output is
    // still returned.
    static std::string sqlite(const std::string& sql)
    {
        std::string out;
        EXPECT_EQ(run({"sqlite3", "-separator", "|", s_db, sql}, &out), 0) << out;
        return out;
    }

    // Static because the suite's set-up and tear-down run without a test object, and inline so
    // that no definition outside the class is needed. s_dir and s_db are plain copies of the
    // paths; the directory itself belongs to s_pDir.
    static inline std::unique_ptr<quortest::TempDir> s_pDir;
    static inline std::string s_dir;
    static inline std::string s_db;
    static inline std::unique_ptr<Office> s_office;
};

// The queries cover columns in another order than the table's, rows read backwards, NULLs,
// aggregates without a declared type (3 rows and the sum 36 + 41 = 77, as the missing age is
// skipped) and a result without rows. Both sides are turned into text of one form, so a wrong type
// fails like a wrong value.
TEST_F(OdbcSqliteTest, SelectsReadAsThePeerReadsThem)
{
    const char* const queries[] = {
        "SELECT id, small, big, num, txt, memo, bin, day, stamp FROM kinds ORDER BY id",
        "SELECT txt, id FROM kinds WHERE id > 1 ORDER BY id DESC",
        "SELECT name, age FROM people ORDER BY pid",
        "SELECT count(*), sum(age) FROM people",
        "SELECT * FROM kinds WHERE id = 99",
    };
    orv::Reference<qdbc::XConnection> xConnection = connect();
    ASSERT_TRUE(xConnection.is());
    for (const char* sql : queries)
    {
        orv::Reference<qdbc::XStatement> xStatement = xConnection->createStatement();
        std::string ours = rowsOf(xStatement->executeQuery(ou(sql)));
        EXPECT_EQ(ours, peer(sql)) << sql;
    }
    // Read out of column order: the row cache answers the earlier column.
    orv::Reference<qdbc::XResultSet> xRs = xConnection->createStatement()->executeQuery(
        u"SELECT id, txt, memo FROM kinds WHERE id = 2");
    orv::Reference<qdbc::XRow> xRow(xRs, orv::QUERY_THROW);
    ASSERT_TRUE(xRs->next());
    // The last column is asked first and has to come whole, all 4096 letters of row 2, before
    // columns 2 and 1 are read from the same row.
    EXPECT_EQ(xRow->getString(3).getLength(), 4096);
    EXPECT_EQ(utf8(xRow->getString(2)), "Grüße 漢字 😀");
    EXPECT_EQ(xRow->getInt(1), 2);
    EXPECT_FALSE(xRs->next());
    // One row matches, so the second next() answers false, and that is what leaves the cursor
    // behind the last row.
    EXPECT_TRUE(xRs->isAfterLast());
}

// SQLite says every column of its catalog may hold no value, the primary key's too.
TEST_F(OdbcSqliteTest, ColumnsReadAgainAnswerTheSameValue)
{
    readagain::columnsAnswerTheSameValue(connect(), {1, 0, 1});
}

// One statement is run twice with all eleven markers set anew. The first run sends a value through
// each kind of setter; the second sends NULLs, a flag and an empty text, so a value left over from
// the first run would show up in the second row.
TEST_F(OdbcSqliteTest, PreparedParametersOfEveryTypeReachTheDatabase)
{
    orv::Reference<qdbc::XConnection> xConnection = connect();
    xConnection->createStatement()->executeUpdate(
        u"CREATE TABLE params (i INTEGER, s SMALLINT, b BIGINT, d DOUBLE, f REAL, t VARCHAR(100), "
        u"bl BLOB, dt DATE, ts TIMESTAMP, flag INTEGER, lt TEXT)");
    orv::Reference<qdbc::XPreparedStatement> xPrepared = xConnection->prepareStatement(
        u"INSERT INTO params VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    orv::Reference<qdbc::XParameters> xParams(xPrepared, orv::QUERY_THROW);

    std::string longText;
    for (int i = 0; i < 5000; ++i)
        longText += char('A' + i % 26);
    // The bytes run from 0 to 250 and begin again. 251 shares no factor with a buffer size that is
    // a power of two, so pieces sent in the wrong order do not look alike. The cast makes 200 the
    // signed value -56, whose bit pattern is still c8, and that is what the database gets.
    orv::Sequence<sal_Int8> aBlob(3000);
    for (sal_Int32 i = 0; i < aBlob.getLength(); ++i)
        aBlob.getArray()[i] = sal_Int8(i % 251);

    xParams->setInt(1, -123456);
    xParams->setShort(2, 32767);
    // The magnitude is 2^53 + 1: a value sent through a double would arrive ending in 992.
    xParams->setLong(3, SAL_CONST_INT64(-9007199254740993));
    xParams->setDouble(4, 0.1);
    xParams->setFloat(5, 1.5f);
    xParams->setString(6, ou("Ünïcödé ✓"));
    xParams->setBytes(7, aBlob);
    xParams->setDate(8, com::tav::quor::util::Date(16, 11, 2009));
    // The arguments run from the smallest unit to the largest: 78 hundredths, 56 seconds, 34
    // minutes, 12 hours, then the day, the month and the year. The database is expected to hold
    // 2009-11-16 12:34:56.780, so the hundredths have to survive as thousandths.
    xParams->setTimestamp(9, com::tav::quor::util::DateTime(78, 56, 34, 12, 16, 11, 2009));
    xParams->setBoolean(10, true);
    xParams->setString(11, ou(longText));
    EXPECT_EQ(xPrepared->executeUpdate(), 1);

    // A NULL is sent with the type of its marker. Markers 10 and 11 get real values, so the row
    // also shows that an empty text arrives as a text of length 0 and not as NULL.
    xParams->setNull(1, DataType::INTEGER);
    xParams->setNull(2, DataType::SMALLINT);
    xParams->setNull(3, DataType::BIGINT);
    xParams->setNull(4, DataType::DOUBLE);
    xParams->setNull(5, DataType::REAL);
    xParams->setNull(6, DataType::VARCHAR);
    xParams->setNull(7, DataType::BINARY);
    xParams->setNull(8, DataType::DATE);
    xParams->setNull(9, DataType::TIMESTAMP);
    xParams->setInt(10, 1);
    xParams->setString(11, rtl::OUString());
    EXPECT_EQ(xPrepared->executeUpdate(), 1);

    // What arrived, as sqlite3 stores it.
    std::string out;
    // The blob is compared inside the query, so the output has a 1 in place of 6000 hex digits;
    // upper() is needed because SQLite's hex() writes capitals. A NULL blob prints the word null,
    // and typeof(i) tells a stored integer from a NULL that would print as nothing.
    ASSERT_EQ(
        run({"sqlite3", "-separator", "|", s_db,
             "SELECT i, s, b, d, f, t, CASE WHEN bl IS NULL THEN 'null' ELSE hex(bl) = upper('" +
                 hex(reinterpret_cast<const unsigned char*>(aBlob.getConstArray()), 3000) +
                 "') END, dt, ts, flag, length(lt), typeof(i) FROM params ORDER BY rowid"},
            &out),
        0)
        << out;
    // In the second row six empty cells stand before the word null, for the six NULLs from i to t.
    // The 0 near its end is the length of the empty text; for a NULL that cell would be empty.
    EXPECT_EQ(out, "-123456|32767|-9007199254740993|0.1|1.5|Ünïcödé ✓|1|2009-11-16|2009-11-16 "
                   "12:34:56.780|1|5000|integer\n||||||null|||1|0|null\n");
}

// Hands a text and a blob to the driver as streams with a stated length and reads back their
// lengths and ends. It then checks that a run which fails for want of a stream adds no row.
TEST_F(OdbcSqliteTest, StreamParametersAreSentInPieces)
{
    // An input stream over a string in memory. m_pos is the place of the next byte and moves on
    // with each read, so an object can be read through once; the test makes a new one for each
    // parameter.
    class Stream : public cppo::WeakImplHelper<com::tav::quor::io::XInputStream>
    {
    public:
        explicit Stream(std::string data) : m_data(std::move(data)) {}
        // Gives up to n bytes and cuts the sequence to what was really there. With 4500 bytes and
        // n = 2000 the calls return 2000, 2000, 500 and then 0 with an empty sequence, which tells
        // the reader that the stream has ended.
        sal_Int32 readBytes(orv::Sequence<sal_Int8>& rData, sal_Int32 n) override
        {
            sal_Int32 k = std::min<sal_Int32>(n, sal_Int32(m_data.size() - m_pos));
            rData.realloc(k);
            std::memcpy(rData.getArray(), m_data.data() + m_pos, std::size_t(k));
            m_pos += std::size_t(k);
            return k;
        }
        // Nothing here has to be waited for, so reading some bytes is the same as reading all that
        // were asked for.
        sal_Int32 readSomeBytes(orv::Sequence<sal_Int8>& rData, sal_Int32 n) override
        {
            return readBytes(rData, n);
        }
        void skipBytes(sal_Int32 n) override { m_pos += std::size_t(n); }
        sal_Int32 available() override { return sal_Int32(m_data.size() - m_pos); }
        void closeInput() override {}

    private:
        std::string m_data;
        std::size_t m_pos = 0;
    };

    orv::Reference<qdbc::XConnection> xConnection = connect();
    xConnection->createStatement()->executeUpdate(
        u"CREATE TABLE streams (n INTEGER, c TEXT, b BLOB)");
    orv::Reference<qdbc::XPreparedStatement> xPrepared =
        xConnection->prepareStatement(u"INSERT INTO streams VALUES (?, ?, ?)");
    orv::Reference<qdbc::XParameters> xParams(xPrepared, orv::QUERY_THROW);
    // The first and the last letter differ from the filling, so a lost beginning or end shows in
    // the substr() cells while length() finds a lost middle.
    std::string text(5000, 'x');
    text[0] = 'A';
    text[4999] = 'Z';
    std::string bytes;
    // All 256 byte values occur, zero among them, so the blob cannot pass through a text
    // conversion unnoticed.
    for (int i = 0; i < 4500; ++i)
        bytes += char(i % 256);
    xParams->setInt(1, 1);
    // The new object goes straight into a reference, which keeps it alive by counting; nothing
    // here deletes it.
    xParams->setCharacterStream(2, new Stream(text), sal_Int32(text.size()));
    xParams->setBinaryStream(3, new Stream(bytes), sal_Int32(bytes.size()));
    EXPECT_EQ(xPrepared->executeUpdate(), 1);

    // A stream parameter without a stream is an error, not an empty value.
    xParams->setInt(1, 2);
    xParams->setCharacterStream(2, orv::Reference<com::tav::quor::io::XInputStream>(), 10);
    EXPECT_THROW(xPrepared->executeUpdate(), qdbc::SQLException);

    std::string out;
    ASSERT_EQ(run({"sqlite3", s_db,
                   "SELECT n, length(c), substr(c,1,1), substr(c,5000,1), length(b), "
                   "hex(substr(b,4498,3)) "
                   "FROM streams"},
                  &out),
              0);
    // SQLite counts from 1, so substr(b, 4498, 3) takes the indexes 4497 to 4499, and 4497 % 256
    // is 145, hex 91. One line of output also proves that the refused second run stored nothing.
    EXPECT_EQ(out, "1|5000|A|Z|4500|919293\n");
}

TEST_F(OdbcSqliteTest, CatalogAnswersAsSqliteDoes)
{
    orv::Reference<qdbc::XConnection> xConnection = connect();
    orv::Reference<qdbc::XDatabaseMetaData> xMeta = xConnection->getMetaData();

    // Collects column c of the rows that are left and so uses the result up: a second call on the
    // same result would find nothing. Results that need several columns are read by loops of their
    // own below.
    auto column = [](const orv::Reference<qdbc::XResultSet>& xRs, sal_Int32 c)
    {
        std::vector<std::string> values;
        orv::Reference<qdbc::XRow> xRow(xRs, orv::QUERY_THROW);
        while (xRs->next())
            values.push_back(utf8(xRow->getString(c)));
        return values;
    };
    // One entry for each line of output, so it suits queries with a single column whose values
    // hold no line break. No output gives an empty list.
    auto sqliteList = [](const std::string& sql)
    {
        std::string out;
        EXPECT_EQ(run({"sqlite3", s_db, sql}, &out), 0) << out;
        std::vector<std::string> values;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            values.push_back(line);
        return values;
    };

    std::vector<std::string> tables =
        column(xMeta->getTables(orv::Any(), u"%", u"%", {rtl::OUString(u"TABLE")}), 3);
    // Sorted because the order of the catalog need not be the order of the query. The expected
    // list is asked from the database and not written down, since other tests may have left tables
    // in the shared file. SQLite's internal tables, named sqlite_ and so on, are left out of it.
    std::sort(tables.begin(), tables.end());
    EXPECT_EQ(tables, sqliteList("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
                                 "LIKE 'sqlite_%' ORDER BY name"));
    std::vector<std::string> views =
        column(xMeta->getTables(orv::Any(), u"%", u"%", {rtl::OUString(u"VIEW")}), 3);
    // This list is fixed, unlike the tables: a test that left another view in data.db would make
    // it fail.
    EXPECT_EQ(views, std::vector<std::string>{"adults"});

    // Columns in order with their names, qdbc types and nullability.
    orv::Reference<qdbc::XResultSet> xCols = xMeta->getColumns(orv::Any(), u"%", u"people", u"%");
    orv::Reference<qdbc::XRow> xColRow(xCols, orv::QUERY_THROW);
    std::vector<std::string> cols;
    // Each column becomes name:type:nullable, in the order the driver gives, so a wrong order
    // fails as well as a wrong value.
    while (xCols->next())
        cols.push_back(utf8(xColRow->getString(4)) + ":" + std::to_string(xColRow->getInt(5)) +
                       ":" + std::to_string(xColRow->getInt(11)));
    std::vector<std::string> expected;
    for (const std::string& line : sqliteList(
             "SELECT name || ':' || \"notnull\" FROM pragma_table_info('people') ORDER BY cid"))
    {
        std::string name = line.substr(0, line.find(':'));
        int type = name == "name" ? DataType::VARCHAR : DataType::INTEGER;
        int nullable = line.back() == '1' ? 0 : 1;
        if (name == "pid")
            nullable = 1; // SQLite reports its rowid key as nullable
        expected.push_back(name + ":" + std::to_string(type) + ":" + std::to_string(nullable));
    }
    EXPECT_EQ(cols, expected);

    EXPECT_EQ(column(xMeta->getPrimaryKeys(orv::Any(), rtl::OUString(), u"people"), 4),
              std::vector<std::string>{"pid"});

    std::vector<std::string> indexes =
        column(xMeta->getIndexInfo(orv::Any(), rtl::OUString(), u"people", false, false), 6);
    // Rows without an index name are taken out first. An index has a row for each of its columns,
    // so names may repeat; std::unique drops only equal neighbours, which is why the sort has to
    // come before it.
    indexes.erase(std::remove(indexes.begin(), indexes.end(), std::string()), indexes.end());
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    std::vector<std::string> sqliteIndexes =
        sqliteList("SELECT name FROM pragma_index_list('people') ORDER BY name");
    // Checked in one direction: each index SQLite lists has to be in the catalog, while further
    // names from the driver are no failure.
    for (const std::string& name : sqliteIndexes)
        EXPECT_NE(std::find(indexes.begin(), indexes.end(), name), indexes.end()) << name;
    // The same question with the unique flag set has to keep the unique index and drop the plain
    // one; without the second check, a driver that ignored the flag would pass.
    std::vector<std::string> unique =
        column(xMeta->getIndexInfo(orv::Any(), rtl::OUString(), u"people", true, false), 6);
    EXPECT_NE(std::find(unique.begin(), unique.end(), "people_age"), unique.end());
    EXPECT_EQ(std::find(unique.begin(), unique.end(), "people_name"), unique.end());

    // Type information: DATA_TYPE mapped to qdbc numbers; every row has a name.
    orv::Reference<qdbc::XResultSet> xTypes = xMeta->getTypeInfo();
    orv::Reference<qdbc::XRow> xTypeRow(xTypes, orv::QUERY_THROW);
    // The numbers are gathered in a set because several type names of the database may map to one
    // number, and the checks below only ask which numbers occur.
    std::set<sal_Int32> seen;
    while (xTypes->next())
    {
        EXPECT_FALSE(xTypeRow->getString(1).isEmpty());
        seen.insert(xTypeRow->getInt(2));
    }
    EXPECT_TRUE(seen.count(DataType::INTEGER));
    EXPECT_TRUE(seen.count(DataType::VARCHAR));
    EXPECT_TRUE(seen.count(DataType::TIMESTAMP));
    // ODBC-only numbers (the ODBC 2 timestamp, wide text) come back as qdbc ones.
    EXPECT_FALSE(seen.count(11));
    EXPECT_FALSE(seen.count(-9));

    // Answers of the information questions.
    EXPECT_EQ(utf8(xMeta->getDatabaseProductName()), "SQLite");
    EXPECT_EQ(utf8(xMeta->getURL()), "qdbc:odbc:qsqlite");
    EXPECT_EQ(utf8(xMeta->getDriverVersion()).substr(0, 2), "03");
    EXPECT_TRUE(xMeta->supportsConvert(DataType::INTEGER, DataType::INTEGER));
    EXPECT_FALSE(xMeta->supportsConvert(0, DataType::VARCHAR));
    orv::Reference<qdbc::XResultSet> xTableTypes = xMeta->getTableTypes();
    std::vector<std::string> tableTypes = column(xTableTypes, 1);
    EXPECT_EQ(tableTypes.front(), "TABLE");
}

// Asks a result for its column descriptions before a row is read. The first column has a long
// label, so that the driver's way of asking again with more room is used too.
TEST_F(OdbcSqliteTest, MetadataDescribesTheColumns)
{
    orv::Reference<qdbc::XConnection> xConnection = connect();
    orv::Reference<qdbc::XResultSet> xRs = xConnection->createStatement()->executeQuery(
        u"SELECT id AS \"a label that is much longer than the one hundred and twenty eight bytes "
        u"the first question of the driver leaves room for, so that a second one must follow it\", "
        u"txt, num, bin, day FROM kinds");
    orv::Reference<qdbc::XResultSetMetaData> xMeta =
        orv::Reference<qdbc::XResultSetMetaDataSupplier>(xRs, orv::QUERY_THROW)->getMetaData();
    ASSERT_EQ(xMeta->getColumnCount(), 5);
    // 157 characters is more than the 128 bytes of the first question, so a label cut to that
    // first buffer would be found by its length.
    EXPECT_EQ(xMeta->getColumnLabel(1).getLength(), 157);
    EXPECT_EQ(utf8(xMeta->getColumnName(2)), "txt");
    EXPECT_EQ(xMeta->getColumnType(1), DataType::INTEGER);
    EXPECT_EQ(xMeta->getColumnType(2), DataType::VARCHAR);
    EXPECT_EQ(xMeta->getColumnType(3), DataType::DOUBLE);
    EXPECT_EQ(xMeta->getColumnType(4), DataType::BINARY); // as SQLite describes a BLOB
    EXPECT_EQ(xMeta->getColumnType(5), DataType::DATE);
    EXPECT_EQ(xMeta->getPrecision(2), 200);
    // A number outside the five columns gives an empty name here and no exception.
    EXPECT_TRUE(xMeta->getColumnServiceName(42).isEmpty());
    orv::Reference<qdbc::XColumnLocate> xLocate(xRs, orv::QUERY_THROW);
    // Names are matched without regard to case. A name that is not there gives the number after
    // the last column, 6 for five columns, and raises nothing.
    EXPECT_EQ(xLocate->findColumn(u"TXT"), 2);
    EXPECT_EQ(xLocate->findColumn(u"nothing"), 6);
}

// A BLOB is not long here because the SQLite driver itself describes it as SQL_BINARY (of
// width 255, a type its own type list lacks): the types are the driver's, as pyodbc reads them.
TEST_F(OdbcSqliteTest, ColumnTypesAreTheDriversOwn)
try
{
    // The declared types are what matters here, so the table stays without rows.
    sqlite("CREATE TABLE longs (bl BLOB, lvb LONGVARBINARY, vb VARBINARY(10), lvc LONGVARCHAR, "
           "tx TEXT)");
    std::string theirs;
    // pyodbc prints a column's name, a space and its type number for each line. The loop below
    // writes the same form and takes the tables in the same order, so the two texts can be
    // compared whole.
    ASSERT_EQ(run({"/usr/bin/python3", "-c",
                   "import pyodbc\n"
                   "c = pyodbc.connect('DSN=qsqlite').cursor()\n"
                   "for t in ('kinds', 'longs'):\n"
                   "    for r in c.columns(table=t): print(r.column_name, r.data_type)\n"},
                  &theirs),
              0)
        << theirs;
    orv::Reference<qdbc::XConnection> xConnection = connect();
    std::string ours;
    for (const char16_t* pTable : {u"kinds", u"longs"})
    {
        orv::Reference<qdbc::XResultSet> xCols =
            xConnection->getMetaData()->getColumns(orv::Any(), u"%", pTable, u"%");
        orv::Reference<qdbc::XRow> xRow(xCols, orv::QUERY_THROW);
        while (xCols->next())
            ours += utf8(xRow->getString(4)) + " " + std::to_string(xRow->getInt(5)) + "\n";
    }
    EXPECT_EQ(ours, theirs);
    // A result describes its columns as the catalog does.
    orv::Reference<qdbc::XResultSet> xRs =
        xConnection->createStatement()->executeQuery(u"SELECT bl, lvb, vb, lvc FROM longs");
    orv::Reference<qdbc::XResultSetMetaData> xMeta =
        orv::Reference<qdbc::XResultSetMetaDataSupplier>(xRs, orv::QUERY_THROW)->getMetaData();
    // The four numbers are asked of a result and no longer of the catalog. They have to tell the
    // declared types apart, as the catalog's do.
    EXPECT_EQ(xMeta->getColumnType(1), DataType::BINARY);
    EXPECT_EQ(xMeta->getColumnType(2), DataType::LONGVARBINARY);
    EXPECT_EQ(xMeta->getColumnType(3), DataType::VARBINARY);
    EXPECT_EQ(xMeta->getColumnType(4), DataType::LONGVARCHAR);
}
catch (const qdbc::SQLException& e)
{
    FAIL() << message(e);
}

// Metadata kept after its statement or result is gone must not ask the driver through the
// handle, which may be freed or already hold the next result: it answers with a clear error.
TEST_F(OdbcSqliteTest, MetadataOfAClosedStatementSaysSo)
{
    // Each case takes metadata from an open result, closes the owner, and runs another query that
    // may be given the same handle. The old metadata is then asked five questions. If it went
    // through the handle it could describe the new query's column txt without any error, so
    // answering at all counts as a failure.
    orv::Reference<qdbc::XConnection> xConnection = connect();
    using Meta = orv::Reference<qdbc::XResultSetMetaData>;
    using Result = orv::Reference<qdbc::XResultSet>;
    auto metaOf = [](const Result& xRs) {
        return orv::Reference<qdbc::XResultSetMetaDataSupplier>(xRs, orv::QUERY_THROW)
            ->getMetaData();
    };
    // Takes any interface and asks it for XCloseable, so statements and results are closed by the
    // same call. An object that lacks the interface raises an exception instead of being skipped.
    auto closeIt = [](const orv::Reference<orv::XInterface>& x)
    { orv::Reference<qdbc::XCloseable>(x, orv::QUERY_THROW)->close(); };
    const char16_t* const pNext = u"SELECT txt, num FROM kinds";
    // Each case opens a result, and sets how to close it (the result is kept open until then)
    // and run the next query, which is likely to get the freed handle.
    using Close = std::function<Result()>;
    // open() returns the metadata and also fills in the function that closes its source. The two
    // belong together because the closing needs the statement or result that open() made.
    struct Case
    {
        const char* what;
        const char* firstName; // column 1 while open
        const char* error;
        std::function<Meta(Close&)> open;
    };
    const std::vector<Case> aCases = {
        {"a statement's result", "name", "The statement is closed.",
         [&](Close& close)
         {
             orv::Reference<qdbc::XStatement> xStmt = xConnection->createStatement();
             Result xRs = xStmt->executeQuery(u"SELECT name, age FROM people");
             // xRs is not used in the body, so [=] alone would not capture it, and the result
             // would be let go when open() returns. Naming it xOpen keeps it alive until the
             // closing; otherwise the metadata would lose its result before the statement was
             // closed, which is another case.
             close = [=, xOpen = xRs]
             {
                 closeIt(xStmt);
                 return xConnection->createStatement()->executeQuery(pNext);
             };
             return metaOf(xRs);
         }},
        {"a closed result of a statement that goes on", "name", "The result set is closed.",
         [&](Close& close)
         {
             orv::Reference<qdbc::XStatement> xStmt = xConnection->createStatement();
             Result xRs = xStmt->executeQuery(u"SELECT name, age FROM people");
             // Here the statement lives on and runs the next query itself, so the handle behind
             // the old metadata is in use again, with other columns. The error therefore has to
             // speak of the result set and not of the statement.
             close = [=]
             {
                 closeIt(xRs);
                 return xStmt->executeQuery(pNext);
             };
             return metaOf(xRs);
         }},
        {"a prepared statement", "pid", "The statement is closed.",
         [&](Close& close)
         {
             orv::Reference<qdbc::XPreparedStatement> xStmt =
                 xConnection->prepareStatement(u"SELECT pid, name FROM people WHERE pid = ?");
             // The metadata comes from the prepared statement without a run; no value is set for
             // the marker. Column 1 is already known as pid.
             close = [=]
             {
                 closeIt(xStmt);
                 return xConnection->createStatement()->executeQuery(pNext);
             };
             return orv::Reference<qdbc::XResultSetMetaDataSupplier>(xStmt, orv::QUERY_THROW)
                 ->getMetaData();
         }},
        {"a catalog result", "TABLE_CAT", "The statement is closed.",
         [&](Close& close)
         {
             Result xRs = xConnection->getMetaData()->getTables(orv::Any(), u"%", u"people",
                                                                orv::Sequence<rtl::OUString>());
             // The caller holds no statement in this case: closing the catalog's result is what
             // closes the one behind it, and the expected message names the statement.
             close = [=]
             {
                 closeIt(xRs);
                 return xConnection->createStatement()->executeQuery(pNext);
             };
             return metaOf(xRs);
         }},
        {"a catalog result of one mapped column", "TABLE_SCHEM", "The statement is closed.",
         [&](Close& close)
         {
             Result xRs = xConnection->getMetaData()->getSchemas();
             close = [=]
             {
                 closeIt(xRs);
                 return xConnection->createStatement()->executeQuery(pNext);
             };
             return metaOf(xRs);
         }},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        Close close;
        Meta xMeta;
        Result xNext;
        try
        {
            // The order is part of the test: the metadata has to answer while its source is open,
            // and then the source is closed and the next query started. xNext stays alive during
            // the questions below, so the handle it may have been given stays in use. An exception
            // up to here is a failure of its own.
            xMeta = c.open(close);
            ASSERT_EQ(utf8(xMeta->getColumnName(1)), c.firstName);
            xNext = close();
            ASSERT_EQ(utf8(metaOf(xNext)->getColumnName(1)), "txt");
        }
        catch (const qdbc::SQLException& e)
        {
            FAIL() << "while open: " << message(e);
        }
        const std::vector<std::pair<const char*, std::function<void()>>> aQuestions = {
            {"name", [&] { xMeta->getColumnName(1); }},
            {"label", [&] { xMeta->getColumnLabel(1); }},
            {"type", [&] { xMeta->getColumnType(1); }},
            {"precision", [&] { xMeta->getPrecision(1); }},
            {"nullable", [&] { xMeta->isNullable(1); }},
        };
        for (const auto& [pQuestion, ask] : aQuestions)
        {
            SCOPED_TRACE(pQuestion);
            try
            {
                ask();
                // ADD_FAILURE goes on with the next question, so one run shows which of the five
                // still answer. It throws nothing and cannot end in the catch below.
                ADD_FAILURE() << "the metadata answered after it was closed";
            }
            catch (const qdbc::SQLException& e)
            {
                EXPECT_EQ(utf8(e.Message), c.error);
            }
        }
    }
}

// Goes from errors of the database to errors the driver finds itself: wrong SQL, the wrong kind of
// statement, broken constraints, wrong parameter and column numbers, and calls on closed objects.
// The order is fixed at the end, since the statement and then the connection are closed.
TEST_F(OdbcSqliteTest, FailuresRaiseTheDriversDiagnostics)
{
    orv::Reference<qdbc::XConnection> xConnection = connect();
    orv::Reference<qdbc::XStatement> xStatement = xConnection->createStatement();
    try
    {
        xStatement->executeQuery(u"SELECT nosuchcolumn FROM kinds");
        FAIL() << "a bad column gave a result";
    }
    catch (const qdbc::SQLException& e)
    {
        EXPECT_NE(utf8(e.Message).find("nosuchcolumn"), std::string::npos) << message(e);
        EXPECT_EQ(e.SQLState.getLength(), 5) << message(e);
    }
    // A query is refused by executeUpdate() and a change by executeQuery(). The UPDATE names pid
    // 0, which no row has, so the fixture would stay as it is even if the statement were run.
    EXPECT_THROW(xStatement->executeUpdate(u"SELECT id FROM kinds"), qdbc::SQLException);
    EXPECT_THROW(xStatement->executeQuery(u"UPDATE people SET age = age WHERE pid = 0"),
                 qdbc::SQLException);
    // A write that the database refuses is reported, never counted.
    EXPECT_THROW(xStatement->executeUpdate(u"INSERT INTO people VALUES (1, 'Dup', 1)"),
                 qdbc::SQLException);
    // The name is missing and its column is NOT NULL, while the INSERT before it repeats the key
    // 1. Other tests count on three rows in people, so neither may leave a row.
    EXPECT_THROW(xStatement->executeUpdate(u"INSERT INTO people (pid) VALUES (9)"),
                 qdbc::SQLException);

    orv::Reference<qdbc::XPreparedStatement> xPrepared =
        xConnection->prepareStatement(u"SELECT name FROM people WHERE pid = ?");
    orv::Reference<qdbc::XParameters> xParams(xPrepared, orv::QUERY_THROW);
    // The statement has one marker, so 1 is the only number it takes; these are the numbers just
    // below it, just above it and below zero.
    for (sal_Int32 index : {0, 2, -1})
    {
        try
        {
            xParams->setInt(index, 1);
            FAIL() << "index " << index << " was accepted";
        }
        catch (const qdbc::SQLException& e)
        {
            qdbc::SQLException next;
            // The exception caught is the general one, and the rejected number stands in the one
            // chained behind it. >>= answers false if there is no SQLException in the link, and
            // the ASSERT then stops before an empty message is read.
            ASSERT_TRUE(e.NextException >>= next);
            EXPECT_NE(utf8(next.Message).find(std::to_string(index)), std::string::npos)
                << utf8(next.Message);
        }
    }
    // The refused numbers must leave the statement usable: it is given its one value and finds the
    // row with pid 2.
    xParams->setInt(1, 2);
    orv::Reference<qdbc::XResultSet> xRs = xPrepared->executeQuery();
    ASSERT_TRUE(xRs->next());
    EXPECT_EQ(utf8(orv::Reference<qdbc::XRow>(xRs, orv::QUERY_THROW)->getString(1)), "Bob");

    // Columns outside the result are refused before they reach a buffer.
    EXPECT_THROW(orv::Reference<qdbc::XRow>(xRs, orv::QUERY_THROW)->getString(2),
                 qdbc::SQLException);
    // Columns count from 1, so 0 is as wrong as the 2 above is for a result of one column.
    EXPECT_THROW(orv::Reference<qdbc::XRow>(xRs, orv::QUERY_THROW)->getInt(0), qdbc::SQLException);

    orv::Reference<qdbc::XCloseable>(xStatement, orv::QUERY_THROW)->close();
    // A closed object raises DisposedException and not the SQLException of a failed statement, so
    // a caller can tell the two apart. The connection below keeps the same rule.
    EXPECT_THROW(xStatement->executeQuery(u"SELECT 1"), lang::DisposedException);

    xConnection->close();
    EXPECT_TRUE(xConnection->isClosed());
    EXPECT_THROW(xConnection->createStatement(), lang::DisposedException);
}

// Two inserts under manual commit, the first rolled back and the second committed. pyodbc reads
// the table over a connection of its own, so it sees only what was really committed, and that is
// the row with 2.
TEST_F(OdbcSqliteTest, TransactionsCommitAndRollBack)
{
    orv::Reference<qdbc::XConnection> xConnection = connect();
    xConnection->createStatement()->executeUpdate(u"CREATE TABLE tx (n INTEGER)");
    EXPECT_TRUE(xConnection->getAutoCommit());
    xConnection->setAutoCommit(false);
    EXPECT_FALSE(xConnection->getAutoCommit());
    xConnection->createStatement()->executeUpdate(u"INSERT INTO tx VALUES (1)");
    xConnection->rollback();
    xConnection->createStatement()->executeUpdate(u"INSERT INTO tx VALUES (2)");
    xConnection->commit();
    xConnection->setAutoCommit(true);
    EXPECT_EQ(peer("SELECT n FROM tx"), "i:2\n");
}

// The server suites of this program add their sources after this suite's, in one process:
// the driver manager, which reads its settings' place once, finds the earlier and the later.
TEST_F(OdbcSqliteTest, SourcesAddedLaterInTheProcessAreFoundBesideTheFirst)
{
    // sqlite() is bound to data.db, so the second database is written by a direct call of the
    // tool. The two tables have different names and values, which keeps an answer from the wrong
    // file from passing.
    const std::string db = s_dir + "/later.db";
    ASSERT_EQ(sqlite("CREATE TABLE first (n INTEGER); INSERT INTO first VALUES (7);"), "");
    std::string out;
    ASSERT_EQ(
        run({"sqlite3", db, "CREATE TABLE later (n INTEGER); INSERT INTO later VALUES (8);"}, &out),
        0)
        << out;
    OdbcConfig later;
    later.addDriver("SQLite3Later", std::string(odbcDriverDir()) + "/libsqlite3odbc.so");
    later.addSource("qlater", "SQLite3Later", {{"Database", db}});
    later.writeForProcess();
    // The new source is opened first and the old one after it, both after the second
    // writeForProcess(). The first source has to be found still, though the later configuration
    // object never names it.
    for (const auto& [url, sql, expected] :
         {std::tuple{"qdbc:odbc:qlater", u"SELECT n FROM later", 8},
          std::tuple{"qdbc:odbc:qsqlite", u"SELECT n FROM first", 7}})
    {
        SCOPED_TRACE(url);
        orv::Reference<qdbc::XResultSet> xRs =
            s_office->connect(url)->createStatement()->executeQuery(sql);
        ASSERT_TRUE(xRs->next());
        EXPECT_EQ(orv::Reference<qdbc::XRow>(xRs, orv::QUERY_THROW)->getInt(1), expected);
    }
}

// Asks the driver which URLs it takes, what it does with the others, which settings it lists and
// how it reports a source that does not exist.
TEST_F(OdbcSqliteTest, DriverAnswersForItsUrlsOnly)
{
    orv::Reference<qdbc::XDriverAccess> xAccess(s_office->m_xManager, orv::QUERY_THROW);
    orv::Reference<qdbc::XDriver> xDriver = xAccess->getDriverByURL(u"qdbc:odbc:qsqlite");
    ASSERT_TRUE(xDriver.is());
    struct Case
    {
        const char16_t* url;
        bool accepted;
    };
    // The prefix has to match to the last colon and in lower case. "qdbc:odbc:" with nothing after
    // it is accepted and so is a further colon in the rest, while "qdbc:odbc" without its colon
    // and "QDBC:ODBC:x" are not.
    for (const Case& c :
         {Case{u"qdbc:odbc:", true}, Case{u"qdbc:odbc:a:b", true}, Case{u"QDBC:ODBC:x", false},
          Case{u"qdbc:odbc", false}, Case{u"qdbc:dbase:x", false}})
    {
        EXPECT_EQ(xDriver->acceptsURL(c.url), c.accepted) << utf8(c.url);
        if (!c.accepted)
        {
            // For a URL that is not its own, connect() gives an empty reference and raises
            // nothing, whereas getPropertyInfo() throws.
            EXPECT_FALSE(xDriver->connect(c.url, {}).is());
            EXPECT_THROW(xDriver->getPropertyInfo(c.url, {}), qdbc::SQLException);
        }
    }
    orv::Sequence<qdbc::DriverPropertyInfo> aInfo = xDriver->getPropertyInfo(u"qdbc:odbc:x", {});
    // The count is asserted first because the positions 0 and 8 are read below. The order of the
    // settings is checked along with their names.
    ASSERT_EQ(aInfo.getLength(), 9);
    EXPECT_EQ(utf8(aInfo[0].Name), "CharSet");
    EXPECT_EQ(utf8(aInfo[8].Name), "EscapeDateTime");
    EXPECT_EQ(utf8(aInfo[8].Value), "true");

    // A data source that is not configured: the driver manager's diagnostic, no connection.
    try
    {
        s_office->connect("qdbc:odbc:nosuchsource");
        FAIL() << "connected to a missing data source";
    }
    catch (const qdbc::SQLException& e)
    {
        // IM002 is the ODBC state for a data source name that was not found. It comes from the
        // driver manager and has to reach the caller unchanged.
        EXPECT_EQ(utf8(e.SQLState), "IM002") << message(e);
    }
}

// Sets the statement's properties before the query, because the result takes its cursor type and
// its row limit from them, and then walks over the ends of the result in both directions.
TEST_F(OdbcSqliteTest, ScrollingAndStatementProperties)
{
    orv::Reference<qdbc::XConnection> xConnection = connect();
    orv::Reference<qdbc::XStatement> xStatement = xConnection->createStatement();
    orv::Reference<beans::XPropertySet> xProps(xStatement, orv::QUERY_THROW);
    xProps->setPropertyValue(u"ResultSetType", orv::Any(sal_Int32(1004)));
    xProps->setPropertyValue(u"MaxRows", orv::Any(sal_Int32(2)));
    EXPECT_EQ(xProps->getPropertyValue(u"MaxRows").get<sal_Int32>(), 2);
    // Setting the fetch direction is accepted without an error but changes nothing: the value read
    // before is the value read after.
    sal_Int32 nDirection = xProps->getPropertyValue(u"FetchDirection").get<sal_Int32>();
    xProps->setPropertyValue(u"FetchDirection", orv::Any(sal_Int32(1002)));
    EXPECT_EQ(xProps->getPropertyValue(u"FetchDirection").get<sal_Int32>(), nDirection);

    orv::Reference<qdbc::XResultSet> xRs =
        xStatement->executeQuery(u"SELECT pid FROM people ORDER BY pid");
    orv::Reference<qdbc::XRow> xRow(xRs, orv::QUERY_THROW);
    EXPECT_TRUE(xRs->isBeforeFirst());
    EXPECT_FALSE(xRs->isFirst());
    ASSERT_TRUE(xRs->next());
    EXPECT_TRUE(xRs->isFirst());
    ASSERT_TRUE(xRs->next());
    EXPECT_EQ(xRow->getInt(1), 2);
    // people has three rows, and the limit of two ends the result after the second. The cursor
    // then stands behind the last row, just as at a natural end.
    EXPECT_FALSE(xRs->next()); // MaxRows
    EXPECT_TRUE(xRs->isAfterLast());
    ASSERT_TRUE(xRs->first());
    EXPECT_EQ(xRow->getInt(1), 1);
    // Going back from the first row answers false and moves the cursor to the place before it, so
    // isBeforeFirst() holds again.
    EXPECT_FALSE(xRs->previous());
    EXPECT_TRUE(xRs->isBeforeFirst());
    // A second result while the first is open is a sequence error.
    orv::Reference<com::tav::quor::qdbc::XMultipleResults> xMulti(xStatement, orv::QUERY_THROW);
    EXPECT_THROW(xMulti->getResultSet(), qdbc::SQLException);
    // -1 means that there is no update count, as the current answer of the statement is a result
    // set.
    EXPECT_EQ(xMulti->getUpdateCount(), -1);
}

// SQLite cannot tell the number of the row it stands on (SQL_ROW_NUMBER_UNKNOWN): the result
// set numbers its rows itself as it moves. Its cursor has no bookmarks: rows already passed are
// reached by their position, and a cursor off its rows stands on row 0.
TEST_F(OdbcSqliteTest, RowsAreNumberedWhereTheDriverKnowsNoNumber)
{
    // The type 1004 is set before the query because the walk below also goes backwards and jumps,
    // which needs a scrolling cursor.
    orv::Reference<qdbc::XStatement> xStatement = connect()->createStatement();
    orv::Reference<beans::XPropertySet>(xStatement, orv::QUERY_THROW)
        ->setPropertyValue(u"ResultSetType", orv::Any(sal_Int32(1004)));
    orv::Reference<qdbc::XResultSet> xRs =
        xStatement->executeQuery(u"SELECT pid FROM people ORDER BY pid");
    orv::Reference<qdbc::XRow> xRow(xRs, orv::QUERY_THROW);
    // One move and what has to hold after it. arg is passed on for absolute and relative; the
    // other moves leave it unused at 0.
    struct Step
    {
        const char* move;
        sal_Int32 arg;
        bool moved;
        sal_Int32 row; // 0: off the rows
    };
    // Each step starts where the one before it ended, so the order cannot be changed freely. The
    // walk leaves the rows at both ends and comes back: after "previous" off the start,
    // absolute(2) lands on row 2; absolute(-1) counts from the end and gives row 3; absolute(9)
    // ends off the rows with number 0.
    const Step aSteps[] = {
        {"next", 0, true, 1},      {"next", 0, true, 2},      {"next", 0, true, 3},
        {"previous", 0, true, 2},  {"first", 0, true, 1},     {"absolute", 3, true, 3},
        {"absolute", 1, true, 1},  {"relative", 1, true, 2},  {"previous", 0, true, 1},
        {"previous", 0, false, 0}, {"absolute", 2, true, 2},  {"last", 0, true, 3},
        {"next", 0, false, 0},     {"absolute", -1, true, 3}, {"absolute", 9, false, 0},
        {"first", 0, true, 1},
    };
    for (const Step& r : aSteps)
    {
        SCOPED_TRACE(std::string(r.move) + " " + std::to_string(r.arg));
        const std::string sMove = r.move;
        // The name picks the call, and a name that is not listed falls through to first(), so a
        // new kind of move needs a branch here.
        bool bMoved = sMove == "absolute"   ? xRs->absolute(r.arg)
                      : sMove == "relative" ? xRs->relative(r.arg)
                      : sMove == "previous" ? xRs->previous()
                      : sMove == "next"     ? xRs->next()
                      : sMove == "last"     ? xRs->last()
                                            : xRs->first();
        EXPECT_EQ(bMoved, r.moved);
        EXPECT_EQ(xRs->getRow(), r.row);
        if (r.row)
        {
            // pid runs 1, 2, 3 in the order of the query, so the value read is also the row's
            // number. This catches a cursor that counts correctly but stands on another row. Off
            // the rows there is nothing to read.
            EXPECT_EQ(xRow->getInt(1), r.row);
        }
    }
}

} // namespace

namespace
{

// With ParameterNameSubstitution set, the names become markers in the order they stand in the
// text: :id is number 1 and :least number 2. The row with pid 2 has the age 41, so it is found
// with 40 as the limit and not with 50.
TEST_F(OdbcSqliteTest, NamedParametersAreSubstitutedWhenAsked)
{
    orv::Reference<qdbc::XConnection> xConnection =
        s_office->connect("qdbc:odbc:qsqlite", {{"ParameterNameSubstitution", orv::Any(true)}});
    orv::Reference<qdbc::XPreparedStatement> xPrepared =
        xConnection->prepareStatement(u"SELECT name FROM people WHERE pid = :id AND age > :least");
    orv::Reference<qdbc::XParameters> xParams(xPrepared, orv::QUERY_THROW);
    xParams->setInt(1, 2);
    xParams->setInt(2, 40);
    orv::Reference<qdbc::XResultSet> xRs = xPrepared->executeQuery();
    ASSERT_TRUE(xRs->next());
    EXPECT_EQ(utf8(orv::Reference<qdbc::XRow>(xRs, orv::QUERY_THROW)->getString(1)), "Bob");
    EXPECT_FALSE(xRs->next());
    // Re-executing closes the earlier result: it reads a new cursor.
    xParams->setInt(2, 50);
    // Only marker 2 was set again: marker 1 keeps its value 2 from the first run.
    EXPECT_FALSE(xPrepared->executeQuery()->next());
    EXPECT_THROW(xRs->next(), lang::DisposedException);
}

// ---- the ADO driver on the same data source

TEST_F(OdbcSqliteTest, AdoDriverReadsAsTheOdbcDriverReads)
{
    // Puts the same questions to both drivers over the one data source. Each block has a
    // SCOPED_TRACE or closes what it opened, and the connection is closed at the very end because
    // the earlier blocks use it.
    orv::Reference<qdbc::XConnection> xOdbc = connect(), xAdo = connectAdo();
    ASSERT_TRUE(xAdo.is());
    {
        SCOPED_TRACE("selects");
        adocheck::selectsAgree(xOdbc, xAdo,
                               {"SELECT id, small, big, num, txt, memo, bin, day, stamp FROM kinds "
                                "ORDER BY id",
                                "SELECT name, age FROM people ORDER BY pid",
                                "SELECT count(*), sum(age) FROM people"});
    }
    {
        SCOPED_TRACE("catalog");
        adocheck::catalogAgrees(xOdbc, xAdo, u"people");
    }
    {
        // What the result set's metadata says of each column, as the ODBC driver says it (the
        // statements and results stay open while it is asked).
        const rtl::OUString aSql(
            u"SELECT id, small, big, num, txt, memo, bin, day, stamp FROM kinds");
        orv::Reference<qdbc::XStatement> xOStatement = xOdbc->createStatement();
        orv::Reference<qdbc::XStatement> xAStatement = xAdo->createStatement();
        orv::Reference<qdbc::XResultSet> xORows = xOStatement->executeQuery(aSql);
        orv::Reference<qdbc::XResultSet> xARows = xAStatement->executeQuery(aSql);
        orv::Reference<qdbc::XResultSetMetaData> xO =
            orv::Reference<qdbc::XResultSetMetaDataSupplier>(xORows, orv::QUERY_THROW)
                ->getMetaData();
        orv::Reference<qdbc::XResultSetMetaData> xA =
            orv::Reference<qdbc::XResultSetMetaDataSupplier>(xARows, orv::QUERY_THROW)
                ->getMetaData();
        // Asserted because the loop takes its bound from the ODBC side and asks the ADO side for
        // the same numbers.
        ASSERT_EQ(xA->getColumnCount(), xO->getColumnCount());
        for (sal_Int32 c = 1; c <= xO->getColumnCount(); ++c)
        {
            SCOPED_TRACE(xO->getColumnName(c).toUtf8().getStr());
            EXPECT_EQ(xA->getColumnName(c), xO->getColumnName(c));
            // SQLite's driver does not say whether a column is case sensitive (the ODBC
            // driver raises its error): the provider publishes no such property, so false.
            EXPECT_THROW(xO->isCaseSensitive(c), qdbc::SQLException);
            EXPECT_FALSE(xA->isCaseSensitive(c));
            EXPECT_EQ(xA->isNullable(c), xO->isNullable(c));
            EXPECT_EQ(xA->isAutoIncrement(c), xO->isAutoIncrement(c));
            EXPECT_EQ(xA->getScale(c), xO->getScale(c));
            EXPECT_EQ(xA->isCurrency(c), xO->isCurrency(c));
            EXPECT_EQ(xA->getColumnType(c), xO->getColumnType(c));
            EXPECT_EQ(xA->getTableName(c), xO->getTableName(c));
            // The label is compared with the ADO side's own column name, as no column of this
            // query was given an alias.
            EXPECT_EQ(xA->getColumnLabel(c), xA->getColumnName(c));
            EXPECT_FALSE(xA->isReadOnly(c));
        }
        EXPECT_THROW(xA->isReadOnly(0), qdbc::SQLException);
        // The results come before their statements in the list, so each is closed while its
        // statement is still open.
        for (const auto& x : {orv::Reference<qdbc::XCloseable>(xORows, orv::QUERY_THROW),
                              orv::Reference<qdbc::XCloseable>(xARows, orv::QUERY_THROW),
                              orv::Reference<qdbc::XCloseable>(xOStatement, orv::QUERY_THROW),
                              orv::Reference<qdbc::XCloseable>(xAStatement, orv::QUERY_THROW)})
            x->close();
    }
    {
        SCOPED_TRACE("scrolling");
        orv::Reference<qdbc::XResultSet> xRs =
            xAdo->createStatement()->executeQuery(u"SELECT pid FROM people ORDER BY pid");
        orv::Reference<qdbc::XRow> xRow(xRs, orv::QUERY_THROW);
        // From the last row, absolute(-3) counts back from the end and reaches row 1 of 3.
        // relative(5) from there would be row 6, so it answers false and leaves the cursor behind
        // the last row.
        EXPECT_TRUE(xRs->last());
        EXPECT_EQ(xRs->getRow(), 3);
        EXPECT_EQ(xRow->getInt(1), 3);
        EXPECT_TRUE(xRs->previous());
        EXPECT_EQ(xRow->getInt(1), 2);
        EXPECT_TRUE(xRs->absolute(-3));
        EXPECT_EQ(xRow->getInt(1), 1);
        EXPECT_FALSE(xRs->relative(5));
        EXPECT_TRUE(xRs->isAfterLast());
        EXPECT_EQ(orv::Reference<qdbc::XColumnLocate>(xRs, orv::QUERY_THROW)->findColumn(u"PID"),
                  1);
    }
    {
        SCOPED_TRACE("catalog objects");
        adocheck::reported(
            [&]
            {
                adocheck::catalogObjectsWork(
                    *s_office, xAdo, xOdbc,
                    [](const std::string& table)
                    {
                        // group_concat writes the column names in one line, and the line end is
                        // cut off below. A table that does not exist has no columns; the aggregate
                        // is then NULL and prints an empty line, so the answer is an empty string.
                        std::string out =
                            sqlite("SELECT group_concat(name, ' ') FROM pragma_table_info('" +
                                   table + "')");
                        return out.empty() ? out : out.substr(0, out.size() - 1);
                    });
            });
    }
    {
        SCOPED_TRACE("failures");
        adocheck::failuresAreReported(xAdo);
    }
    xAdo->close();
    EXPECT_TRUE(xAdo->isClosed());
    EXPECT_THROW(xAdo->createStatement(), lang::DisposedException);
}

// Bookmarks name rows for the result set's life: they compare in row order, lead back to their
// rows after others were deleted, and delete a set of rows at once (read back by sqlite3);
// the result set's properties say what the statement asked for.
TEST_F(OdbcSqliteTest, AdoBookmarksFollowTheirRows)
{
    // Five rows whose keys match their positions. The bookmarks are gathered once while walking
    // through them, and the rest of the test uses those same five as rows disappear.
    sqlite("CREATE TABLE marked (k INTEGER PRIMARY KEY, v TEXT);"
           "INSERT INTO marked VALUES (1, 'a'), (2, 'b'), (3, 'c'), (4, 'd'), (5, 'e')");
    orv::Reference<qdbc::XConnection> xAdo = connectAdo();
    orv::Reference<qdbc::XStatement> xStatement = xAdo->createStatement();
    orv::Reference<beans::XPropertySet> xStatementProps(xStatement, orv::QUERY_THROW);
    // Both properties are set before the query runs, because the result set is made from them. It
    // has to report the same two numbers itself below.
    xStatementProps->setPropertyValue(u"ResultSetType", orv::Any(sal_Int32(1004)));
    xStatementProps->setPropertyValue(u"ResultSetConcurrency", orv::Any(sal_Int32(1008)));
    orv::Reference<qdbc::XResultSet> xRs =
        xStatement->executeQuery(u"SELECT k, v FROM marked ORDER BY k");
    orv::Reference<qdbc::XRow> xRow(xRs, orv::QUERY_THROW);
    orv::Reference<qdbcx::XRowLocate> xLocate(xRs, orv::QUERY_THROW);
    orv::Reference<qdbcx::XDeleteRows> xDelete(xRs, orv::QUERY_THROW);

    orv::Reference<beans::XPropertySet> xProps(xRs, orv::QUERY_THROW);
    EXPECT_EQ(xProps->getPropertyValue(u"ResultSetType"), orv::Any(sal_Int32(1004)));
    EXPECT_EQ(xProps->getPropertyValue(u"ResultSetConcurrency"), orv::Any(sal_Int32(1008)));
    EXPECT_EQ(xProps->getPropertyValue(u"IsBookmarkable"), orv::Any(true));
    EXPECT_EQ(xProps->getPropertyValue(u"FetchDirection"), orv::Any(sal_Int32(1000)));
    // FetchSize may be changed while the result is open. Its type may not, which raises a veto,
    // and another direction is refused with an SQLException, so a caller meets two different
    // exceptions.
    xProps->setPropertyValue(u"FetchSize", orv::Any(sal_Int32(3)));
    EXPECT_EQ(xProps->getPropertyValue(u"FetchSize"), orv::Any(sal_Int32(3)));
    EXPECT_THROW(xProps->setPropertyValue(u"ResultSetType", orv::Any(sal_Int32(1003))),
                 beans::PropertyVetoException);
    EXPECT_THROW(xProps->setPropertyValue(u"FetchDirection", orv::Any(sal_Int32(1001))),
                 qdbc::SQLException);
    orv::Reference<lang::XServiceInfo> xInfo(xRs, orv::QUERY_THROW);
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.qdbc.ResultSet"));
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.qdbcx.ResultSet"));

    // aMarks[0] belongs to row 1, so index 1 is the row with "b" and index 3 the one with "d".
    std::vector<orv::Any> aMarks; // of the rows 1 to 5
    while (xRs->next())
        aMarks.push_back(xLocate->getBookmark());
    ASSERT_EQ(aMarks.size(), 5u);
    ASSERT_TRUE(xLocate->moveToBookmark(aMarks[1]));
    EXPECT_EQ(xLocate->getBookmark(), aMarks[1]);
    EXPECT_EQ(xLocate->compareBookmarks(aMarks[1], aMarks[3]), qdbcx::CompareBookmark::LESS);
    EXPECT_EQ(xLocate->compareBookmarks(aMarks[3], aMarks[1]), qdbcx::CompareBookmark::GREATER);
    EXPECT_EQ(xLocate->compareBookmarks(aMarks[2], aMarks[2]), qdbcx::CompareBookmark::EQUAL);
    EXPECT_TRUE(xLocate->hasOrderedBookmarks());
    // A value that is no bookmark of this result, such as a number or a text, raises an exception.
    // A real bookmark whose row was deleted answers false further down. The two cases have to stay
    // apart.
    EXPECT_THROW(xLocate->moveToBookmark(orv::Any(sal_Int32(5))), qdbc::SQLException);
    EXPECT_THROW(xLocate->moveToBookmark(orv::Any(rtl::OUString(u"b"))), qdbc::SQLException);

    // The second row, and then the second (gone now) and the fourth.
    orv::Sequence<sal_Int32> aFirst = xDelete->deleteRows({aMarks[1]});
    EXPECT_EQ(std::vector<sal_Int32>(aFirst.begin(), aFirst.end()), (std::vector<sal_Int32>{1}));
    ASSERT_TRUE(xLocate->moveToBookmark(aMarks[3]));
    EXPECT_EQ(utf8(xRow->getString(2)), "d");
    // Row 2 is gone, so one step on from the first bookmark lands on "c": the step counts the rows
    // that are left and not the old positions.
    ASSERT_TRUE(xLocate->moveRelativeToBookmark(aMarks[0], 1));
    EXPECT_EQ(utf8(xRow->getString(2)), "c");
    EXPECT_FALSE(xLocate->moveToBookmark(aMarks[1]));
    // A bookmark without a row does not stop the rest of the set: the first gives 0 and the fourth
    // row is deleted all the same. The rows 1, 3 and 5 are left for sqlite3 to find.
    orv::Sequence<sal_Int32> aSecond = xDelete->deleteRows({aMarks[1], aMarks[3]});
    EXPECT_EQ(std::vector<sal_Int32>(aSecond.begin(), aSecond.end()),
              (std::vector<sal_Int32>{0, 1}));
    ASSERT_TRUE(xLocate->moveToBookmark(aMarks[4]));
    EXPECT_EQ(utf8(xRow->getString(2)), "e");
    EXPECT_EQ(sqlite("SELECT k, v FROM marked ORDER BY k"), "1|a\n3|c\n5|e\n");
}

// Isolation levels, procedures, foreign keys and the answers of the provider's properties and
// literals are what the ODBC source says, as pyodbc reads it.
TEST_F(OdbcSqliteTest, AdoMetadataAnswersAsPyodbcReads)
{
    // The child has two foreign keys, one with rules for deleting and updating and one without, so
    // named rules and the default can be told apart in one answer. The second key points at a
    // UNIQUE column and not at the primary key.
    sqlite("CREATE TABLE adoparent (id INTEGER PRIMARY KEY, code INTEGER UNIQUE);"
           "CREATE TABLE adochild (cid INTEGER PRIMARY KEY, pid INTEGER, pcode INTEGER,"
           " CONSTRAINT tochild FOREIGN KEY (pid) REFERENCES adoparent(id) ON DELETE CASCADE"
           " ON UPDATE SET NULL, FOREIGN KEY (pcode) REFERENCES adoparent(code))");
    adocheck::reported(
        [&]
        {
            // The three numbers at the end of a line are the position in the key, the update rule
            // and the delete rule. pid was declared with SET NULL on update and CASCADE on delete,
            // which gives 2 and 0; pcode names no rule and gives 3 for both, no action.
            adocheck::metadataAgrees(connectAdo(), "DSN=qsqlite", "adoparent", "adochild",
                                     "cross|adoparent|code|adochild|pcode|1|3|3|\n"
                                     "cross|adoparent|id|adochild|pid|1|2|0|\n");
        });
    adocheck::reported([&] { adocheck::propertiesAgree(connectAdo(), "DSN=qsqlite"); });
    adocheck::reported(
        [&]
        {
            adocheck::catalogKindsAgree(connectAdo(), connect(), "DSN=qsqlite", "people", "adonone",
                                        nullptr, {"index", "type"});
        });
    // Each kind's result describes its columns as the metadata layouts name them.
    adocheck::reported(
        [&]
        {
            orv::Reference<qdbc::XDatabaseMetaData> xMeta = connectAdo()->getMetaData();
            struct Layout
            {
                orv::Reference<qdbc::XResultSet> xRows;
                std::vector<std::string> aNames;
            };
            // Only the column names are compared, so the check also holds for a result without
            // rows.
            for (const Layout& r :
                 {Layout{xMeta->getProcedures(orv::Any(), u"%", u"%"),
                         {"PROCEDURE_CAT", "PROCEDURE_SCHEM", "PROCEDURE_NAME", "RESERVED1",
                          "RESERVED2", "RESERVED3", "REMARKS", "PROCEDURE_TYPE"}},
                  Layout{xMeta->getProcedureColumns(orv::Any(), u"%", u"%", u"%"),
                         {"PROCEDURE_CAT", "PROCEDURE_SCHEM", "PROCEDURE_NAME", "COLUMN_NAME",
                          "COLUMN_TYPE", "DATA_TYPE", "TYPE_NAME", "PRECISION", "LENGTH", "SCALE",
                          "RADIX", "NULLABLE", "REMARKS"}}})
            {
                orv::Reference<qdbc::XResultSetMetaData> xColumns =
                    orv::Reference<qdbc::XResultSetMetaDataSupplier>(r.xRows, orv::QUERY_THROW)
                        ->getMetaData();
                std::vector<std::string> aNames;
                for (sal_Int32 i = 1; i <= xColumns->getColumnCount(); ++i)
                    aNames.push_back(utf8(xColumns->getColumnName(i)));
                EXPECT_EQ(aNames, r.aNames);
            }
            // The SQLite ODBC driver names the rights on a table, as the ODBC driver reads them,
            // and refuses the rights on columns with the driver manager's reason.
            const std::vector<std::string> aRights =
                adocheck::cells(xMeta->getTablePrivileges({}, u"%", u"people"), {3, 4, 5, 6, 7});
            // Checked first because two empty lists would agree and prove nothing. The columns
            // asked start at 3, so the catalog and the schema are left out of the comparison.
            EXPECT_FALSE(aRights.empty());
            EXPECT_EQ(aRights, adocheck::cells(connect()->getMetaData()->getTablePrivileges(
                                                   {}, u"%", u"people"),
                                               {3, 4, 5, 6, 7}));
            try
            {
                xMeta->getColumnPrivileges({}, u"", u"people", u"%");
                ADD_FAILURE() << "column privileges were answered";
            }
            catch (const qdbc::SQLException& e)
            {
                // IM001 is the ODBC state for a function the driver does not support.
                EXPECT_EQ(utf8(e.SQLState), "IM001") << message(e);
            }
        });
}

// A view's Command is its query as the database keeps it.
TEST_F(OdbcSqliteTest, AdoViewsHoldTheirQuery)
try
{
    orv::Reference<com::tav::quor::qdbcx::XViewsSupplier> xViews(
        adocheck::catalogOf(*s_office, connectAdo()), orv::QUERY_THROW);
    orv::Reference<beans::XPropertySet> xView(xViews->getViews()->getByName(u"adults"),
                                              orv::QUERY_THROW);
    // SQLite keeps the whole CREATE VIEW text. The search for ' AS ' runs on a copy in capitals,
    // while the cut is made in the original, so the query keeps its own case; + 4 steps over the
    // four characters of ' AS '.
    std::string kept = sqlite("SELECT trim(substr(sql, instr(upper(sql), ' AS ') + 4)) FROM "
                              "sqlite_master WHERE name = 'adults'");
    // Asserted before pop_back(), which must not be called on an empty string. The character taken
    // off is the line end that sqlite3 prints.
    ASSERT_FALSE(kept.empty());
    kept.pop_back();
    EXPECT_EQ(utf8(xView->getPropertyValue(u"Command").get<rtl::OUString>()), kept);
    EXPECT_EQ(kept, "SELECT name FROM people WHERE age > 18");
}
catch (const qdbc::SQLException& e)
{
    FAIL() << message(e);
}

// Three ways of changing data through ADO are read back by sqlite3: parameters of many types,
// changes made on an open cursor, and batches. A transaction at the end checks that rollback and
// commit arrive too.
TEST_F(OdbcSqliteTest, AdoParametersAndCursorChangesReachTheDatabase)
{
    orv::Reference<qdbc::XConnection> xAdo = connectAdo();
    xAdo->createStatement()->executeUpdate(
        u"CREATE TABLE adoparams (i INTEGER, s SMALLINT, b BIGINT, d DOUBLE, t VARCHAR(100), "
        u"lt TEXT, bl BLOB, dt DATE, ts TIMESTAMP, n DECIMAL(10,3))");
    adocheck::reported([&] { adocheck::writeParameters(xAdo, "adoparams"); });
    std::string blob;
    // Has to be the same 3000 bytes that writeParameters() sends; the query compares them in the
    // database and prints 1. If the pattern or the length changes in one place, it has to change
    // in the other.
    for (int i = 0; i < 3000; ++i)
        blob += char(i % 251);
    EXPECT_EQ(sqlite("SELECT i, s, b, d, t, length(lt), CASE WHEN bl IS NULL THEN '' ELSE hex(bl) "
                     "= upper('" +
                     hex(reinterpret_cast<const unsigned char*>(blob.data()), blob.size()) +
                     "') END, dt, ts, n FROM adoparams ORDER BY rowid"),
              "-123456|-32768|-9007199254740993|0.1|Ünïcödé ✓ 漢字|5000|1|2024-02-29|2009-11-16 "
              "12:34:56.780|12.345\n|||||||||\n");

    xAdo->createStatement()->executeUpdate(u"CREATE TABLE cursed (k INTEGER PRIMARY KEY, v TEXT)");
    xAdo->createStatement()->executeUpdate(
        u"INSERT INTO cursed VALUES (1, 'one'), (2, 'two'), (3, 'three')");
    adocheck::reported([&] { adocheck::changeThroughCursor(xAdo); });
    // Read against the three rows inserted above: row 1 was changed to "uno", row 2 deleted and
    // row 4 added, while row 3 was left alone.
    EXPECT_EQ(sqlite("SELECT k, v FROM cursed ORDER BY k"), "1|uno\n3|three\n4|four\n");

    // A batch runs every entry and counts each; it is empty afterwards.
    orv::Reference<qdbc::XBatchExecution> xBatch(xAdo->createStatement(), orv::QUERY_THROW);
    // The entries run in the order they were added: the row with key 10 is there when the UPDATE
    // runs, so it counts the rows 3, 4 and 10. The DELETE finds nothing and still gives its own
    // count, 0.
    xBatch->addBatch(u"INSERT INTO cursed VALUES (10, 'ten')");
    xBatch->addBatch(u"UPDATE cursed SET v = v || '!' WHERE k >= 3");
    xBatch->addBatch(u"DELETE FROM cursed WHERE k = 99");
    orv::Sequence<sal_Int32> aCounts = xBatch->executeBatch();
    EXPECT_EQ(std::vector<sal_Int32>(aCounts.begin(), aCounts.end()),
              (std::vector<sal_Int32>{1, 3, 0}));
    EXPECT_EQ(xBatch->executeBatch().getLength(), 0);
    EXPECT_EQ(sqlite("SELECT k, v FROM cursed ORDER BY k"), "1|uno\n3|three!\n4|four!\n10|ten!\n");

    // Transactions: a rolled back row is gone, a committed one stays.
    xAdo->createStatement()->executeUpdate(u"CREATE TABLE adotx (n INTEGER)");
    // Both inserts run with automatic commit off, and the mode is set back before the reading.
    // Only the 2 is left in the table.
    xAdo->setAutoCommit(false);
    xAdo->createStatement()->executeUpdate(u"INSERT INTO adotx VALUES (1)");
    xAdo->rollback();
    xAdo->createStatement()->executeUpdate(u"INSERT INTO adotx VALUES (2)");
    xAdo->commit();
    xAdo->setAutoCommit(true);
    EXPECT_EQ(sqlite("SELECT n FROM adotx"), "2\n");
}

// A prepared statement batches its parameter sets, tells its columns once it has a result and
// names its kind; a plain statement has no parameter sets to batch.
TEST_F(OdbcSqliteTest, AdoPreparedStatementsBatchAndDescribe)
try
{
    // The INSERT is batched four times with new values. The SELECT that follows reads those rows
    // back, so the first half of the test has to succeed for the second.
    orv::Reference<qdbc::XConnection> xAdo = connectAdo();
    xAdo->createStatement()->executeUpdate(u"CREATE TABLE adobatch (k INTEGER, v TEXT)");
    orv::Reference<qdbc::XPreparedStatement> xInsert =
        xAdo->prepareStatement(u"INSERT INTO adobatch VALUES (?, ?)");
    orv::Reference<qdbc::XParameters> xParams(xInsert, orv::QUERY_THROW);
    orv::Reference<qdbc::XPreparedBatchExecution> xBatch(xInsert, orv::QUERY_THROW);
    // A null pointer stands for a NULL value and is sent by setNull(), since ou() needs a text.
    const std::vector<std::pair<sal_Int32, const char*>> aRows = {
        {1, "one"}, {2, "zwei"}, {3, nullptr}, {4, "четыре"}};
    for (const auto& [k, v] : aRows)
    {
        xParams->setInt(1, k);
        if (v)
            xParams->setString(2, ou(v));
        else
            xParams->setNull(2, DataType::VARCHAR);
        // Adds the values now set as one entry. The setters of the next turn must not change an
        // entry already in the batch, which the four different rows read back below confirm.
        xBatch->addBatch();
    }
    orv::Sequence<sal_Int32> aCounts = xBatch->executeBatch();
    EXPECT_EQ(std::vector<sal_Int32>(aCounts.begin(), aCounts.end()),
              (std::vector<sal_Int32>{1, 1, 1, 1}));
    EXPECT_EQ(xBatch->executeBatch().getLength(), 0);
    // A cleared batch runs nothing.
    xParams->setInt(1, 9);
    xParams->setString(2, u"nine");
    xBatch->addBatch();
    // The set added just before is dropped unrun, so the count is empty and no row with the key 9
    // reaches the table.
    xBatch->clearBatch();
    EXPECT_EQ(xBatch->executeBatch().getLength(), 0);
    EXPECT_EQ(sqlite("SELECT k, quote(v) FROM adobatch ORDER BY rowid"),
              "1|'one'\n2|'zwei'\n3|NULL\n4|'четыре'\n");

    orv::Reference<qdbc::XPreparedStatement> xQuery =
        xAdo->prepareStatement(u"SELECT k, v FROM adobatch WHERE k > ?");
    orv::Reference<qdbc::XResultSetMetaDataSupplier> xColumns(xQuery, orv::QUERY_THROW);
    // Before the first run the prepared query has no description and gives an empty reference,
    // without an error. The same supplier is asked again after executeQuery() and then knows both
    // columns.
    EXPECT_FALSE(xColumns->getMetaData().is());
    orv::Reference<qdbc::XParameters>(xQuery, orv::QUERY_THROW)->setInt(1, 2);
    orv::Reference<qdbc::XResultSet> xRows = xQuery->executeQuery();
    orv::Reference<qdbc::XResultSetMetaData> xMeta = xColumns->getMetaData();
    ASSERT_TRUE(xMeta.is());
    ASSERT_EQ(xMeta->getColumnCount(), 2);
    EXPECT_EQ(utf8(xMeta->getColumnName(1)), "k");
    EXPECT_EQ(utf8(xMeta->getColumnName(2)), "v");
    // The keys above 2 are 3 and 4. cells() joins the cells of a row with '|', and the NULL of row
    // 3 leaves nothing after it.
    EXPECT_EQ(adocheck::cells(xRows, {1, 2}), (std::vector<std::string>{"3|", "4|четыре"}));

    struct Kind
    {
        orv::Reference<orv::XInterface> x;
        const char16_t* pImplementation;
        const char16_t* pService;
    };
    // All three kinds of statement come from one connection. Each has to name its own
    // implementation and exactly one service, so none may claim to be a result set. The call is
    // prepared and not run.
    for (const Kind& r :
         {Kind{xAdo->createStatement(), u"com.tav.quor.qdbcx.AStatement",
               u"com.tav.quor.qdbc.Statement"},
          Kind{xInsert, u"com.tav.quor.qdbcx.APreparedStatement",
               u"com.tav.quor.qdbc.PreparedStatement"},
          Kind{xAdo->prepareCall(u"SELECT 1"), u"com.tav.quor.qdbcx.ACallableStatement",
               u"com.tav.quor.qdbc.CallableStatement"}})
    {
        orv::Reference<lang::XServiceInfo> xInfo(r.x, orv::QUERY_THROW);
        EXPECT_EQ(xInfo->getImplementationName(), r.pImplementation);
        EXPECT_TRUE(xInfo->supportsService(r.pService));
        EXPECT_FALSE(xInfo->supportsService(u"com.tav.quor.qdbc.ResultSet"));
        EXPECT_EQ(xInfo->getSupportedServiceNames().getLength(), 1);
    }
    // The plain statement does offer the interface, so the query for it succeeds, and the refusal
    // comes from addBatch() itself.
    orv::Reference<qdbc::XPreparedBatchExecution> xPlain(xAdo->createStatement(), orv::QUERY_THROW);
    EXPECT_THROW(xPlain->addBatch(), qdbc::SQLException);
}
catch (const qdbc::SQLException& e)
{
    FAIL() << message(e);
}

// Streams are written and read through both drivers and then checked from outside. The walk over
// all the results of a statement is compared for a query and for an UPDATE.
TEST_F(OdbcSqliteTest, AdoStreamsAndResultsAreTheOdbcDrivers)
{
    orv::Reference<qdbc::XConnection> xOdbc = connect(), xAdo = connectAdo();
    ASSERT_TRUE(xAdo.is());
    xAdo->createStatement()->executeUpdate(u"CREATE TABLE adostreams (id INTEGER, bin BLOB)");
    adocheck::reported([&] { adocheck::streamsAgree(xOdbc, xAdo, "adostreams"); });
    // Rows 4 and 5 show why the length is asked for: an empty blob has the length 0, while a NULL
    // has none and leaves the cell empty. Their hex cells look the same.
    EXPECT_EQ(sqlite("SELECT id, length(bin), hex(substr(bin, 1, 3)) FROM adostreams ORDER BY id"),
              "1|3001|00070E\n2|1000|00070E\n3|3|0001FF\n4|0|\n5||\n");
    // One result each; a statement without rows gives its count, and the results end.
    adocheck::reported(
        [&]
        {
            EXPECT_EQ(adocheck::allResults(xAdo, "SELECT id FROM adostreams WHERE id < 3"),
                      adocheck::allResults(xOdbc, "SELECT id FROM adostreams WHERE id < 3"));
            // Setting id to itself changes no value, but the rows 3, 4 and 5 are still counted.
            EXPECT_EQ(adocheck::allResults(xAdo, "UPDATE adostreams SET id = id WHERE id > 2"),
                      "count:3\n");
            EXPECT_EQ(adocheck::allResults(xOdbc, "UPDATE adostreams SET id = id WHERE id > 2"),
                      "count:3\n");
        });
}

// The driver manager's trace counts the rows the provider fetched: a result set reads its
// rows in blocks of the fetch size as its cursor reaches them, never the whole table first.
TEST_F(OdbcSqliteTest, AdoResultSetsFetchRowsAsTheCursorReachesThem)
{
    // The driver manager starts no trace in a process whose earlier tests have used it, so
    // the counting runs in a process of its own.
    if (!std::getenv("QUOR_ADO_FETCH_COUNT"))
    {
        // The first run lands here, because the variable is not set: it starts this same program
        // again with a filter for just this test and the variable set. The second process makes
        // its own directory, database and office in the set-up and goes on below.
        const ::testing::TestInfo* pTest = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string out;
        EXPECT_EQ(
            quortest::run({"/proc/self/exe", std::string("--gtest_filter=") +
                                                 pTest->test_suite_name() + "." + pTest->name()},
                          &out, {}, nullptr, {{"QUOR_ADO_FETCH_COUNT", "1"}}),
            0)
            << out;
        // The exit code alone is not enough, since a filter that matched no test would also end
        // with 0. The summary has to say that one test passed.
        EXPECT_NE(out.find("[  PASSED  ] 1 test"), std::string::npos) << out;
        return;
    }
    const std::string aTrace = s_dir + "/fetch.trace";
    // The recursive query counts from 1 to 3000, so n is also the row's number in the sorted
    // result.
    sqlite("DROP TABLE IF EXISTS many; CREATE TABLE many (n INTEGER PRIMARY KEY);"
           "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < 3000) "
           "INSERT INTO many SELECT n FROM r;");
    ASSERT_EQ(sqlite("SELECT count(*) FROM many;"), "3000\n");
    OdbcConfig aTracing;
    // Written before the first connection of this process, because a driver manager that has
    // already been used would start no trace.
    aTracing.drivers = "[ODBC]\nTrace=Yes\nTraceFile=" + aTrace + "\n\n";
    aTracing.writeForProcess();
    // Its destructor writes the configuration that ends the trace, and it runs on every way out of
    // the test, including the return of a failed ASSERT.
    struct TraceOff
    {
        ~TraceOff()
        {
            OdbcConfig aOff;
            aOff.drivers = "[ODBC]\nTrace=No\n\n";
            aOff.writeForProcess();
        }
    } aTraceOff;
    // The trace grows for as long as the process runs, so a single count says little. Callers keep
    // the number from before a step and look at the difference.
    const auto fetches = [&]
    {
        const std::string aText = quortest::readFile(aTrace);
        std::size_t n = 0;
        // Each call is an entry and an exit: "[SQLFetch.c][line]" then "Entry:".
        for (std::size_t i = aText.find("[SQLFetch.c]"); i != std::string::npos;
             i = aText.find("[SQLFetch.c]", i + 1))
            if (aText.compare(aText.find('\n', i) + 1, 8, "\t\tEntry:") == 0)
                ++n;
        return n;
    };

    struct Case
    {
        const char* what;
        sal_Int32 nType; // ResultSetType
        sal_Int32 nFetchSize;
    };
    // 50 divides 3000 and 7 does not, so one case ends with a full last block and the other with a
    // short one: 428 blocks of 7 are 2996 rows, and 4 are left.
    for (const Case& c :
         {Case{"forward only, blocks of 50", 1003, 50}, Case{"scrolling, blocks of 7", 1004, 7}})
    {
        SCOPED_TRACE(c.what);
        orv::Reference<qdbc::XStatement> xStatement = connectAdo()->createStatement();
        orv::Reference<beans::XPropertySet> xProps(xStatement, orv::QUERY_THROW);
        xProps->setPropertyValue(u"ResultSetType", orv::Any(c.nType));
        xProps->setPropertyValue(u"FetchSize", orv::Any(c.nFetchSize));
        const std::size_t nBefore = fetches();
        ASSERT_FALSE(quortest::readFile(aTrace).empty()) << "the driver manager wrote no trace";
        orv::Reference<qdbc::XResultSet> xRs =
            xStatement->executeQuery(u"SELECT n FROM many ORDER BY n");
        orv::Reference<qdbc::XRow> xRow(xRs, orv::QUERY_THROW);
        // Opening reads one block at once, 50 or 7 rows, though the cursor still stands before the
        // first row.
        EXPECT_EQ(fetches() - nBefore, std::size_t(c.nFetchSize)) << "opened";
        EXPECT_TRUE(xRs->isBeforeFirst());
        // Goes one row beyond the first block, to row 51 or row 8. That step brings in the second
        // block and no more, so the count is then 100 or 14.
        for (sal_Int32 i = 1; i <= c.nFetchSize + 1; ++i)
        {
            ASSERT_TRUE(xRs->next());
            EXPECT_EQ(xRow->getInt(1), i);
        }
        EXPECT_FALSE(xRs->isLast());
        EXPECT_EQ(fetches() - nBefore, std::size_t(2 * c.nFetchSize)) << "one row past a block";
        EXPECT_EQ(xRs->getRow(), c.nFetchSize + 1);
        // The end is found by reading on, and the rows read stay there.
        sal_Int32 nLast = 0;
        while (xRs->next())
            nLast = xRow->getInt(1);
        EXPECT_EQ(nLast, 3000);
        EXPECT_TRUE(xRs->isAfterLast());
        // Going to the end and back to row 1 is served from the rows already read: the total below
        // stays at 3001. The forward-only case is asked for the same moves.
        ASSERT_TRUE(xRs->last());
        EXPECT_TRUE(xRs->isLast());
        EXPECT_EQ(xRs->getRow(), 3000);
        ASSERT_TRUE(xRs->absolute(-3000));
        EXPECT_EQ(xRow->getInt(1), 1);
        // Every row once, and one call that found the end.
        EXPECT_EQ(fetches() - nBefore, std::size_t(3001));
    }
    // A result set that is never read to its end reads no more than its first block, and the
    // count (the last row) reads the rest.
    orv::Reference<qdbc::XStatement> xStatement = connectAdo()->createStatement();
    orv::Reference<beans::XPropertySet> xProps(xStatement, orv::QUERY_THROW);
    xProps->setPropertyValue(u"ResultSetType", orv::Any(sal_Int32(1004)));
    xProps->setPropertyValue(u"FetchSize", orv::Any(sal_Int32(10)));
    const std::size_t nBefore = fetches();
    orv::Reference<qdbc::XResultSet> xRs =
        xStatement->executeQuery(u"SELECT n FROM many WHERE n > 2990 ORDER BY n");
    // Ten rows match and fill the first block of 10 exactly. last() has to find out that nothing
    // follows, which costs one more call and makes 11.
    ASSERT_TRUE(xRs->last());
    EXPECT_EQ(orv::Reference<qdbc::XRow>(xRs, orv::QUERY_THROW)->getInt(1), 3000);
    EXPECT_EQ(xRs->getRow(), 10);
    EXPECT_EQ(fetches() - nBefore, std::size_t(11));
    orv::Reference<qdbc::XCloseable>(xRs, orv::QUERY_THROW)->close();
    xRs = xStatement->executeQuery(u"SELECT n FROM many WHERE n > 3000");
    // A result without rows has no place before the first row, so the answer is false from the
    // start and not just after next().
    EXPECT_FALSE(xRs->isBeforeFirst()) << "no rows";
    EXPECT_FALSE(xRs->next());
}

// SQLite renames a column and changes nothing else of it: the values stay, the refused
// changes leave the table as it was.
TEST_F(OdbcSqliteTest, AdoColumnsChangeInPlace)
{
    // The table is dropped first in case it is there already, and it gets two rows so that values
    // lost in a change would be seen.
    sqlite("DROP TABLE IF EXISTS adoalter; CREATE TABLE adoalter (id INTEGER PRIMARY KEY, label "
           "VARCHAR(20), qty INTEGER); INSERT INTO adoalter VALUES (1, 'a', 5), (2, 'b', 6);");
    adocheck::columnsAlterInPlace(*s_office, connectAdo(), true);
    // Two columns have new names, label as title and qty as amount. The declared types, the length
    // 20 among them, the missing defaults and the values are as they were written.
    EXPECT_EQ(
        sqlite("SELECT name, type, \"notnull\", dflt_value FROM pragma_table_info('adoalter')"),
        "id|INTEGER|0|\ntitle|VARCHAR(20)|0|\namount|INTEGER|0|\n");
    EXPECT_EQ(sqlite("SELECT * FROM adoalter ORDER BY id"), "1|a|5\n2|b|6\n");
}

// A column appended to a table that has rows reaches the database; the catalog's columns say
// what the database keeps: the default, nullability and the auto-increment key.
TEST_F(OdbcSqliteTest, AdoColumnsAppendToATableWithRows)
try
{
    // AUTOINCREMENT on the key and a NOT NULL column with a default give the catalog's columns
    // something to report. The rows are there so that the new column has to be added to a table in
    // use.
    sqlite("DROP TABLE IF EXISTS adogrow; CREATE TABLE adogrow (id INTEGER PRIMARY KEY "
           "AUTOINCREMENT, label VARCHAR(20) NOT NULL DEFAULT 'none'); INSERT INTO adogrow (label) "
           "VALUES ('a'), ('b');");
    orv::Reference<com::tav::quor::container::XNameAccess> xTables =
        adocheck::catalogOf(*s_office, connectAdo())->getTables();
    orv::Reference<adocheck::qdbcxapi::XColumnsSupplier> xTable(xTables->getByName(u"adogrow"),
                                                                orv::QUERY_THROW);
    orv::Reference<com::tav::quor::container::XNameAccess> xColumns = xTable->getColumns();
    // Nullability and default as the ODBC source describes them to pyodbc (the SQLite driver
    // gives a default's text unquoted, and "NULL" for none); the key counts up by itself.
    std::string peer, err;
    // The script prints name|nullable|default for each column, and the loop below builds the same
    // lines from the column objects. Standard error is kept apart so that a warning from Python
    // does not get into the comparison.
    ASSERT_EQ(run({"/usr/bin/python3", "-c",
                   "import pyodbc\n"
                   "c = pyodbc.connect('DSN=qsqlite').cursor()\n"
                   "for r in c.columns(table='adogrow'):\n"
                   "    print('%s|%d|%s' % (r.column_name, r.nullable, r.column_def))\n"},
                  &peer, std::string(), &err),
              0)
        << err;
    std::string ours;
    for (const char16_t* pName : {u"id", u"label"})
    {
        orv::Reference<beans::XPropertySet> xColumn(xColumns->getByName(pName), orv::QUERY_THROW);
        ours += utf8(pName) + "|" +
                std::to_string(xColumn->getPropertyValue(u"IsNullable").get<sal_Int32>()) + "|" +
                utf8(xColumn->getPropertyValue(u"DefaultValue").get<rtl::OUString>()) + "\n";
        // The string_view makes this a comparison of characters; comparing two pointers would
        // depend on where the literals lie.
        EXPECT_EQ(xColumn->getPropertyValue(u"IsAutoIncrement").get<bool>(),
                  std::u16string_view(pName) == u"id")
            << utf8(pName);
    }
    EXPECT_EQ(ours, peer);
    orv::Reference<adocheck::qdbcxapi::XDataDescriptorFactory> xFactory(xColumns, orv::QUERY_THROW);
    // The descriptor is an empty column object that belongs to no table yet. It is filled in here,
    // and only appendByDescriptor() changes the database.
    orv::Reference<beans::XPropertySet> xNew = xFactory->createDataDescriptor();
    xNew->setPropertyValue(u"Name", orv::Any(rtl::OUString(u"amount")));
    xNew->setPropertyValue(u"Type", orv::Any(DataType::INTEGER));
    xNew->setPropertyValue(u"TypeName", orv::Any(rtl::OUString(u"INTEGER")));
    orv::Reference<adocheck::qdbcxapi::XAppend>(xColumns, orv::QUERY_THROW)
        ->appendByDescriptor(xNew);
    // The collection taken before the change has to know the new name itself. The queries after it
    // show that the database has it too, with NULL in the rows that were there before.
    EXPECT_TRUE(xColumns->hasByName(u"amount"));
    EXPECT_EQ(sqlite("SELECT name, type FROM pragma_table_info('adogrow')"),
              "id|INTEGER\nlabel|VARCHAR(20)\namount|INTEGER\n");
    EXPECT_EQ(sqlite("SELECT id, label, quote(amount) FROM adogrow ORDER BY id"),
              "1|a|NULL\n2|b|NULL\n");
}
catch (const qdbc::SQLException& e)
{
    FAIL() << message(e);
}

// Asks the ADO driver for the same manners as the ODBC driver: the URLs it takes, the refusals,
// and the diagnostic for a missing source. It also checks what disposing a driver does to its
// connections.
TEST_F(OdbcSqliteTest, AdoDriverAnswersForItsUrlsOnly)
{
    orv::Reference<qdbc::XDriverAccess> xAccess(s_office->m_xManager, orv::QUERY_THROW);
    orv::Reference<qdbc::XDriver> xDriver = xAccess->getDriverByURL(u"qdbc:ado:DSN=qsqlite");
    ASSERT_TRUE(xDriver.is());
    struct Case
    {
        const char16_t* url;
        bool accepted;
    };
    for (const Case& c :
         {Case{u"qdbc:ado:", true}, Case{u"qdbc:ado:DSN=x", true}, Case{u"QDBC:ADO:x", false},
          Case{u"qdbc:ado", false}, Case{u"qdbc:odbc:x", false}})
    {
        EXPECT_EQ(xDriver->acceptsURL(c.url), c.accepted) << utf8(c.url);
        if (!c.accepted)
        {
            EXPECT_FALSE(xDriver->connect(c.url, {}).is());
            EXPECT_THROW(xDriver->getPropertyInfo(c.url, {}), qdbc::SQLException);
        }
    }
    // This driver lists no settings, where the ODBC driver lists nine.
    EXPECT_EQ(xDriver->getPropertyInfo(u"qdbc:ado:x", {}).getLength(), 0);
    // A driver of its own: disposing it closes the connections it opened.
    orv::Reference<qdbc::XDriver> xOwn(
        s_office->m_xFactory->createInstance(u"com.tav.quor.comp.qdbc.ado.ODriver"),
        orv::QUERY_THROW);
    // Makes sure that the instance is really another object. Disposing the one the driver manager
    // hands out would take it away from the tests that run later.
    ASSERT_NE(xOwn, xDriver);
    orv::Reference<qdbc::XConnection> xOpen = xOwn->connect(u"qdbc:ado:DSN=qsqlite", {});
    ASSERT_TRUE(xOpen.is());
    EXPECT_FALSE(xOpen->isClosed());
    // Disposing the driver closes the connection it opened, though xOpen is still held here.
    // Afterwards the driver refuses work with DisposedException.
    orv::Reference<lang::XComponent>(xOwn, orv::QUERY_THROW)->dispose();
    EXPECT_TRUE(xOpen->isClosed());
    EXPECT_THROW(
        orv::Reference<com::tav::quor::qdbcx::XDataDefinitionSupplier>(xOwn, orv::QUERY_THROW)
            ->getDataDefinitionByConnection(xOpen),
        lang::DisposedException);
    // A data source that is not configured: the driver manager's diagnostic, no connection.
    try
    {
        s_office->connect("qdbc:ado:DSN=nosuchsource");
        FAIL() << "connected to a missing data source";
    }
    catch (const qdbc::SQLException& e)
    {
        EXPECT_EQ(utf8(e.SQLState), "IM002") << message(e);
    }
}

// ---- the ADO objects themselves: closed objects, wrong kinds of values, errors collected

namespace adoobjects
{

// The classes are registered before CoCreateInstance(), which looks the class up by its id. A
// failure is recorded and gives an empty pointer, so callers have to check it before they use it.
CComPtr<_ADOConnection> newConnection()
{
    ::ado::registerClasses();
    CComPtr<_ADOConnection> p;
    EXPECT_EQ(CoCreateInstance(CLSID_CADOConnection, nullptr, CLSCTX_INPROC_SERVER,
                               IID_ADOConnection, reinterpret_cast<void**>(&p)),
              S_OK);
    return p;
}

// Asks the connection for its errors anew each time. n starts at -1, so a count that was not
// delivered cannot be taken for an empty collection.
LONG errorCount(_ADOConnection* p)
{
    CComPtr<ADOErrors> pErrors;
    EXPECT_EQ(p->get_Errors(&pErrors), S_OK);
    LONG n = -1;
    pErrors->get_Count(&n);
    return n;
}

// Returns the state and the text of the first error, parted by a space, and then empties the whole
// collection, not just that one entry. Some tests call it for the emptying alone. With no error it
// returns "none".
std::string firstError(_ADOConnection* p)
{
    CComPtr<ADOErrors> pErrors;
    p->get_Errors(&pErrors);
    CComPtr<ADOError> pError;
    CComVariant aFirst(LONG(0));
    if (FAILED(pErrors->get_Item(aFirst, &pError)))
        return "none";
    CComBSTR aText, aState;
    pError->get_Description(&aText);
    pError->get_SQLState(&aState);
    pErrors->Clear();
    return utf8(rtl::OUString(aState.m_str, sal_Int32(aState.Length()))) + " " +
           utf8(rtl::OUString(aText.m_str, sal_Int32(aText.Length())));
}

} // namespace adoobjects

// Takes a connection through its states, closed, failed to open, open and closed again, and makes
// a wrong call in each. Besides the result code it watches the error collection, so the number of
// failures between two clearings matters.
TEST_F(OdbcSqliteTest, AdoObjectsRefuseWhatTheyCannotDo)
{
    using namespace adoobjects;
    CComPtr<_ADOConnection> pConnection = newConnection();
    ASSERT_TRUE(pConnection);
    // Closed: every call that needs the database fails and says why.
    CComPtr<_ADORecordset> pRs;
    EXPECT_EQ(pConnection->Execute(CComBSTR("SELECT 1"), nullptr, adCmdText, &pRs),
              adoError(adErrObjectClosed));
    EXPECT_FALSE(pRs);
    CComVariant aNone;
    EXPECT_EQ(pConnection->OpenSchema(adSchemaTables, aNone, aNone, &pRs),
              adoError(adErrObjectClosed));
    EXPECT_EQ(pConnection->BeginTrans(nullptr), adoError(adErrObjectClosed));
    // One entry for each of the three refused calls. firstError() then empties the collection,
    // which is why the count after it is 0.
    EXPECT_EQ(errorCount(pConnection), 3);
    EXPECT_EQ(firstError(pConnection).substr(0, 6), "HY000 ");
    EXPECT_EQ(errorCount(pConnection), 0);

    // A failed open keeps the driver manager's diagnostics and leaves the object closed.
    EXPECT_TRUE(FAILED(pConnection->Open(CComBSTR("DSN=nosuchsource"), nullptr, nullptr, -1)));
    // Starts at a value that is not expected, so a get_State() that writes nothing would be seen.
    LONG nState = -1;
    pConnection->get_State(&nState);
    EXPECT_EQ(nState, adStateClosed);
    EXPECT_EQ(firstError(pConnection).substr(0, 5), "IM002");

    ASSERT_EQ(pConnection->Open(CComBSTR("Provider=MSDASQL;DSN=qsqlite"), nullptr, nullptr, -1),
              S_OK);
    EXPECT_EQ(pConnection->Open(CComBSTR("DSN=qsqlite"), nullptr, nullptr, -1),
              adoError(adErrObjectOpen));
    // Called to empty the collection; the text is not used.
    firstError(pConnection);
    EXPECT_EQ(pConnection->put_IsolationLevel(IsolationLevelEnum(12345)),
              adoError(adErrInvalidArgument));
    EXPECT_EQ(pConnection->OpenSchema(SchemaEnum(99), aNone, aNone, &pRs),
              adoError(adErrFeatureNotAvailable));
    EXPECT_EQ(pConnection->CommitTrans(), adoError(adErrProviderFailed)); // none begun
    firstError(pConnection);
    firstError(pConnection);
    firstError(pConnection);

    ASSERT_EQ(pConnection->Execute(CComBSTR("SELECT pid, name FROM people ORDER BY pid"), nullptr,
                                   adCmdText, &pRs),
              S_OK);
    CComPtr<ADOFields> pFields;
    ASSERT_EQ(pRs->get_Fields(&pFields), S_OK);
    CComPtr<ADOField> pField;
    // Items by position, by name in any case, and nothing for other kinds of index.
    CComVariant aName(u"NAME");
    EXPECT_EQ(pFields->get_Item(aName, &pField), S_OK);
    CComVariant aDispatch;
    aDispatch.vt = VT_DISPATCH;
    aDispatch.pdispVal = nullptr;
    // A plain pointer, because the calls that get it are meant to fail and must not hand out an
    // object that would have to be released.
    ADOField* pNone = nullptr;
    EXPECT_EQ(pFields->get_Item(aDispatch, &pNone), adoError(adErrItemNotFound));
    // Positions count from 0, so with two fields 2 is the first one past the end.
    CComVariant aPast(LONG(2));
    EXPECT_EQ(pFields->get_Item(aPast, &pNone), adoError(adErrItemNotFound));
    EXPECT_EQ(pNone, nullptr);
    // A read-only recordset refuses changes; past the end there is no current row.
    CComVariant aValue(u"x");
    EXPECT_EQ(pField->put_Value(aValue), adoError(adErrFeatureNotAvailable));
    EXPECT_EQ(pRs->MovePrevious(), adoError(adErrFeatureNotAvailable)); // forward only
    // Three rows need three steps to leave the last one. That third step still succeeds and sets
    // EOF; only the fourth call has no current row to start from.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pRs->MoveNext(), S_OK);
    VARIANT_BOOL bEnd = VARIANT_FALSE;
    pRs->get_EOF(&bEnd);
    EXPECT_EQ(bEnd, VARIANT_TRUE);
    EXPECT_EQ(pRs->MoveNext(), adoError(adErrNoCurrentRecord));
    CComVariant aRead;
    EXPECT_EQ(pField->get_Value(&aRead), adoError(adErrNoCurrentRecord));
    EXPECT_EQ(pRs->Close(), S_OK);
    // Closing twice is an error here. The field object outlives its recordset and answers with the
    // same error.
    EXPECT_EQ(pRs->Close(), adoError(adErrObjectClosed));
    EXPECT_EQ(pField->get_Value(&aRead), adoError(adErrObjectClosed));
    firstError(pConnection);
    firstError(pConnection);
    firstError(pConnection);
    firstError(pConnection);
    firstError(pConnection);
    EXPECT_EQ(errorCount(pConnection), 0);

    // A parameter of a kind the provider cannot send fails the execution, nothing is run.
    // An out pointer is overwritten: the recordset held is let go first.
    pRs.Release();
    CComPtr<_ADOCommand> pCommand;
    ASSERT_EQ(CoCreateInstance(CLSID_CADOCommand, nullptr, CLSCTX_INPROC_SERVER, IID_ADOCommand,
                               reinterpret_cast<void**>(&pCommand)),
              S_OK);
    EXPECT_EQ(pCommand->Execute(nullptr, nullptr, adCmdText, &pRs), adoError(adErrObjectClosed));
    pCommand->putref_ActiveConnection(pConnection);
    pCommand->put_CommandText(CComBSTR("INSERT INTO people (pid, name) VALUES (?, 'never')"));
    CComVariant aUnknown;
    // An object pointer cannot be sent as a database value. CreateParameter() and Append() still
    // take it, so the refusal is expected from Execute(), before any row is written.
    aUnknown.vt = VT_UNKNOWN;
    aUnknown.punkVal = nullptr;
    CComPtr<_ADOParameter> pParameter;
    ASSERT_EQ(pCommand->CreateParameter(nullptr, adInteger, adParamInput, 0, aUnknown, &pParameter),
              S_OK);
    CComPtr<ADOParameters> pParameters;
    pCommand->get_Parameters(&pParameters);
    pParameters->Append(pParameter);
    EXPECT_EQ(pCommand->Execute(nullptr, nullptr, adCmdText, &pRs), adoError(adErrInvalidArgument));
    EXPECT_EQ(sqlite("SELECT count(*) FROM people WHERE name = 'never'"), "0\n");
    // Too few values for the markers: the driver's diagnostic.
    pParameters->Delete(CComVariant(LONG(0)));
    EXPECT_TRUE(FAILED(pCommand->Execute(nullptr, nullptr, adCmdText, &pRs)));
    EXPECT_GT(errorCount(pConnection), 0);
    EXPECT_EQ(pConnection->Close(), S_OK);
}

namespace adoobjects
{
// The text of a BSTR chunk, the hex of a byte one, "NULL" for VT_NULL.
std::string chunkText(const VARIANT& v)
{
    if (v.vt == VT_NULL)
        return "NULL";
    if (v.vt == VT_BSTR)
        return utf8(rtl::OUString(v.bstrVal, sal_Int32(SysStringLen(v.bstrVal))));
    // Any other type becomes a text with its number, so a wrong kind of chunk shows up in the
    // failed comparison itself.
    if (v.vt != (VT_ARRAY | VT_UI1))
        return "type " + std::to_string(v.vt);
    // Both bounds are inclusive. An empty array has an upper bound below the lower one, and so
    // have the starting values, so the loop then does not run.
    LONG nLow = 0, nHigh = -1;
    SafeArrayGetLBound(v.parray, 1, &nLow);
    SafeArrayGetUBound(v.parray, 1, &nHigh);
    std::string aBytes;
    for (LONG i = nLow; i <= nHigh; ++i)
    {
        BYTE c = 0;
        SafeArrayGetElement(v.parray, &i, &c);
        aBytes += char(c);
    }
    return hex(reinterpret_cast<const unsigned char*>(aBytes.data()), aBytes.size());
}

// Builds a one-dimensional byte array that counts from 0. The variant owns the array, whose type
// is set beside it. The length comes from the string object, so zero bytes in the middle are kept.
CComVariant bytesVariant(const std::string& rBytes)
{
    CComVariant a;
    a.vt = VT_ARRAY | VT_UI1;
    a.parray = SafeArrayCreateVector(VT_UI1, 0, ULONG(rBytes.size()));
    for (LONG i = 0; i < LONG(rBytes.size()); ++i)
    {
        BYTE b = BYTE(rBytes[size_t(i)]);
        SafeArrayPutElement(a.parray, &i, &b);
    }
    return a;
}
} // namespace adoobjects

// Reads a blob and a text in pieces, asks for a further result, and then writes a blob in pieces
// through a parameter.
TEST_F(OdbcSqliteTest, AdoChunksGoOnWhereTheyEndedAndResultsEnd)
{
    using namespace adoobjects;
    sqlite(
        "CREATE TABLE chunks (id INTEGER, bin BLOB, memo TEXT);"
        "INSERT INTO chunks VALUES (1, X'000102030405060708090A', 'abcdefg'), (2, X'FF', NULL);");
    CComPtr<_ADOConnection> pConnection = newConnection();
    ASSERT_TRUE(pConnection);
    ASSERT_EQ(pConnection->Open(CComBSTR("DSN=qsqlite"), nullptr, nullptr, -1), S_OK);
    CComPtr<_ADORecordset> pRs;
    ASSERT_EQ(pConnection->Execute(CComBSTR("SELECT bin, memo FROM chunks ORDER BY id"), nullptr,
                                   adCmdText, &pRs),
              S_OK);
    CComPtr<ADOFields> pFields;
    ASSERT_EQ(pRs->get_Fields(&pFields), S_OK);
    CComPtr<ADOField> pBin, pMemo;
    ASSERT_EQ(pFields->get_Item(CComVariant(LONG(0)), &pBin), S_OK);
    ASSERT_EQ(pFields->get_Item(CComVariant(LONG(1)), &pMemo), S_OK);
    LONG nSize = 0;
    EXPECT_EQ(pBin->get_ActualSize(&nSize), S_OK);
    // X'000102030405060708090A' is eleven bytes, 00 to 0A; the size is that of the whole value,
    // before any piece was read.
    EXPECT_EQ(nSize, 11);
    // Each call goes on from the last; a new row starts again; NULL gives no chunk.
    const struct
    {
        ADOField* pField;
        LONG nLength;
        const char* pChunk;
        bool bNextRow; // move on before this read
    } aReads[] = {
        {pBin, 4, "00010203", false}, {pMemo, 3, "abc", false}, {pBin, 4, "04050607", false},
        {pBin, 4, "08090a", false},   {pBin, 4, "NULL", false}, {pMemo, 10, "defg", false},
        {pMemo, 1, "NULL", false},    {pBin, 100, "ff", true},  {pBin, 1, "NULL", false},
        {pMemo, 5, "NULL", false},
    };
    for (const auto& r : aReads)
    {
        SCOPED_TRACE(r.pChunk);
        if (r.bNextRow)
        {
            ASSERT_EQ(pRs->MoveNext(), S_OK);
        }
        CComVariant aChunk;
        ASSERT_EQ(r.pField->GetChunk(r.nLength, &aChunk), S_OK);
        EXPECT_EQ(chunkText(aChunk), r.pChunk);
    }
    CComVariant aRefused;
    EXPECT_EQ(pBin->GetChunk(-1, &aRefused), adoError(adErrInvalidArgument));
    firstError(pConnection);
    // One statement, one result: then none, and the recordset is closed.
    CComPtr<_ADORecordset> pNext;
    CComVariant aAffected;
    // Asking for a further result succeeds with an empty pointer, and the recordset it was asked
    // of is closed by that. A second call on the closed recordset gives the same answer and no
    // error.
    EXPECT_EQ(pRs->NextRecordset(&aAffected, &pNext), S_OK);
    EXPECT_FALSE(pNext);
    LONG nState = adStateOpen;
    pRs->get_State(&nState);
    EXPECT_EQ(nState, adStateClosed);
    EXPECT_EQ(pRs->NextRecordset(&aAffected, &pNext), S_OK);
    EXPECT_FALSE(pNext);

    // A long parameter takes its value in chunks; a new value starts again.
    CComPtr<_ADOCommand> pCommand;
    ASSERT_EQ(CoCreateInstance(CLSID_CADOCommand, nullptr, CLSCTX_INPROC_SERVER, IID_ADOCommand,
                               reinterpret_cast<void**>(&pCommand)),
              S_OK);
    pCommand->putref_ActiveConnection(pConnection);
    pCommand->put_CommandText(CComBSTR("INSERT INTO chunks (id, bin) VALUES (3, ?)"));
    CComPtr<_ADOParameter> pParameter;
    ASSERT_EQ(pCommand->CreateParameter(nullptr, adLongVarBinary, adParamInput, 0, CComVariant(),
                                        &pParameter),
              S_OK);
    pParameter->put_Attributes(adParamLong);
    CComPtr<ADOParameters> pParameters;
    pCommand->get_Parameters(&pParameters);
    pParameters->Append(pParameter);
    // put_Value() starts a new value, and the first piece after it replaces that value too.
    // Neither "dropped" nor the byte 01 is stored: the row holds 02 00 and 03.
    EXPECT_EQ(pParameter->AppendChunk(bytesVariant("dropped")), S_OK);
    EXPECT_EQ(pParameter->put_Value(bytesVariant("\x01")), S_OK);
    // The length is given because the literal would otherwise end at its zero byte.
    EXPECT_EQ(pParameter->AppendChunk(bytesVariant(std::string("\x02\0", 2))), S_OK);
    EXPECT_EQ(pParameter->AppendChunk(bytesVariant("\x03")), S_OK);
    // A text is refused for a binary parameter, and the pieces gathered so far stay as they are.
    EXPECT_EQ(pParameter->AppendChunk(CComVariant(u"text")), adoError(adErrInvalidArgument));
    ASSERT_EQ(pCommand->Execute(nullptr, nullptr, adCmdText, &pNext), S_OK);
    EXPECT_EQ(sqlite("SELECT hex(bin) FROM chunks WHERE id = 3"), "020003\n");
    EXPECT_EQ(pConnection->Close(), S_OK);
}

// ---- the ADO driver's type maps, value conversions and error chain

TEST_F(OdbcSqliteTest, AdoxCatalogHoldsWhatTheOdbcDriverReports)
{
    using namespace adoobjects;
    // A foreign key of its own, written by sqlite3 and dropped again.
    sqlite("CREATE TABLE visits (vid INTEGER PRIMARY KEY, who INTEGER REFERENCES people(pid) "
           "ON DELETE CASCADE, note TEXT);");
    // The connection is made first and opened later, so the catalog can be asked once without any
    // connection. Its answer is then the error for a closed object.
    CComPtr<_ADOConnection> pConnection = newConnection();
    ASSERT_TRUE(pConnection);
    CComPtr<_ADOCatalog> pCatalog;
    ASSERT_EQ(CoCreateInstance(CLSID_CADOCatalog, nullptr, CLSCTX_INPROC_SERVER, IID_ADOCatalog,
                               reinterpret_cast<void**>(&pCatalog)),
              S_OK);
    CComPtr<ADOTables> pTables;
    EXPECT_EQ(pCatalog->get_Tables(&pTables), adoError(adErrObjectClosed)); // no connection
    ASSERT_EQ(pConnection->Open(CComBSTR("DSN=qsqlite"), nullptr, nullptr, -1), S_OK);
    adoxcheck::catalogAgrees(pConnection, connect()->getMetaData(), {"people", "visits"}, true);

    ASSERT_EQ(pCatalog->putref_ActiveConnection(pConnection), S_OK);
    ASSERT_EQ(pCatalog->get_Tables(&pTables), S_OK);
    CComPtr<_ADOTable> pMissing;
    EXPECT_EQ(pTables->get_Item(CComVariant(CComBSTR("nosuchtable")), &pMissing),
              adoError(adErrItemNotFound));
    EXPECT_EQ(pTables->Delete(CComVariant(CComBSTR("people"))), adoError(adErrFeatureNotAvailable));
    CComPtr<ADOUsers> pUsers;
    EXPECT_EQ(pCatalog->get_Users(&pUsers), adoError(adErrFeatureNotAvailable));
    EXPECT_FALSE(pUsers);
    // One each for the missing table, the refused deletion and the users. They are cleared below
    // so that the count after the refused key is 1.
    EXPECT_EQ(errorCount(pConnection), 3);
    CComPtr<ADOErrors> pErrors;
    ASSERT_EQ(pConnection->get_Errors(&pErrors), S_OK);
    pErrors->Clear();

    // An index by name and column, its name in quotes as sqlite3 reads it; a key SQLite
    // cannot add to a table that exists.
    CComPtr<_ADOTable> pPeople;
    ASSERT_EQ(pTables->get_Item(CComVariant(CComBSTR("people")), &pPeople), S_OK);
    CComPtr<ADOIndexes> pIndexes;
    ASSERT_EQ(pPeople->get_Indexes(&pIndexes), S_OK);
    const LONG nIndexes = adoxcheck::count(pIndexes.p());
    // The name holds a quote, a space and brackets, so it works only if it is quoted properly in
    // the CREATE INDEX and again when the index is deleted by the same name.
    EXPECT_EQ(pIndexes->Append(CComVariant(CComBSTR(u"ado\"x [i]")), CComVariant(CComBSTR("name"))),
              S_OK);
    EXPECT_EQ(sqlite("SELECT name FROM pragma_index_list('people') WHERE name LIKE 'ado%'"),
              "ado\"x [i]\n");
    // The collection is not fetched again: it has to follow both the adding and the deleting
    // itself.
    EXPECT_EQ(adoxcheck::count(pIndexes.p()), nIndexes + 1);
    EXPECT_EQ(pIndexes->Delete(CComVariant(CComBSTR(u"ado\"x [i]"))), S_OK);
    EXPECT_EQ(sqlite("SELECT name FROM pragma_index_list('people') WHERE name LIKE 'ado%'"), "");
    EXPECT_EQ(adoxcheck::count(pIndexes.p()), nIndexes);
    CComPtr<ADOKeys> pKeys;
    ASSERT_EQ(pPeople->get_Keys(&pKeys), S_OK);
    EXPECT_EQ(pKeys->Append(CComVariant(CComBSTR("adox_name")), adKeyUnique,
                            CComVariant(CComBSTR("name")), CComBSTR(""), CComBSTR("")),
              adoError(adErrFeatureNotAvailable));
    // The primary key is still the only one, so the refused key was not kept in the collection
    // either.
    EXPECT_EQ(adoxcheck::count(pKeys.p()), 1);
    EXPECT_EQ(errorCount(pConnection), 1);
    pConnection->Close();
    // The next test creates a table of the same name and would fail if this one were left.
    sqlite("DROP TABLE visits;");
}

// Looks at keys and indexes through the ADO driver's catalog: they have to agree with the ODBC
// driver, an index has to go in and out again, and what SQLite cannot do has to come back as an
// error.
TEST_F(OdbcSqliteTest, AdoCatalogKeysAndIndexesAreTheOdbcDrivers)
{
    namespace qdbcxapi = com::tav::quor::qdbcx;
    namespace container = com::tav::quor::container;
    namespace KeyType = com::tav::quor::qdbcx::KeyType;
    sqlite("CREATE TABLE visits (vid INTEGER PRIMARY KEY, who INTEGER REFERENCES people(pid) "
           "ON DELETE CASCADE, note TEXT);");
    orv::Reference<qdbc::XConnection> xOdbc = connect(), xAdo = connectAdo();
    orv::Reference<qdbcxapi::XTablesSupplier> xCatalog = adoxdriver::catalogOf(*s_office, xAdo);
    ASSERT_TRUE(xCatalog.is());
    adocheck::reported(
        [&] {
            adoxdriver::keysAndIndexesAgree(xCatalog, xOdbc, {u"people", u"visits"});
        });
    // The foreign key as sqlite3 wrote it.
    orv::Reference<container::XIndexAccess> xKeys =
        orv::Reference<qdbcxapi::XKeysSupplier>(adoxdriver::table(xCatalog, u"visits"),
                                                orv::QUERY_THROW)
            ->getKeys();
    std::vector<std::string> aForeign;
    // Keeps the foreign keys only, each as the referenced table, the column pair and the delete
    // rule. The result "people|who>pid|0" says that who points at pid in people, with 0 for the
    // CASCADE it was declared with.
    for (sal_Int32 i = 0; i < xKeys->getCount(); ++i)
        if (orv::Reference<beans::XPropertySet> xKey = adoxdriver::element(xKeys, i);
            adoxdriver::property<sal_Int32>(xKey, u"Type") == KeyType::FOREIGN)
            aForeign.push_back(
                utf8(adoxdriver::property<rtl::OUString>(xKey, u"ReferencedTable")) + "|" +
                adoxdriver::columnsOf(xKey, true) + "|" +
                std::to_string(adoxdriver::property<sal_Int32>(xKey, u"DeleteRule")));
    EXPECT_EQ(aForeign, std::vector<std::string>{"people|who>pid|0"});

    adocheck::reported(
        [&]
        {
            adoxdriver::indexRoundTrip(
                xCatalog, xOdbc,
                []
                {
                    // Asks SQLite itself for the index: its name, whether it is unique, its column
                    // and whether it is descending. key = 1 and cid >= 0 keep the named key
                    // columns and leave out the rowid that SQLite adds to an index.
                    return sqlite("SELECT il.name || '|' || il.\"unique\" || '|' || ix.name || "
                                  "'|' || ix.\"desc\" FROM pragma_index_list('people') il, "
                                  "pragma_index_xinfo(il.name) ix WHERE ix.key = 1 AND ix.cid >= "
                                  "0 AND il.name = 'adox_age_desc'");
                },
                "adox_age_desc|1|age|1\n");
        });
    // SQLite changes no key of a table that exists, and keeps no users or groups: each
    // refusal reaches the caller, nothing is changed.
    try
    {
        orv::Reference<qdbcxapi::XAppend>(xKeys, orv::QUERY_THROW)
            ->appendByDescriptor(adoxdriver::keyDescriptor(xKeys, KeyType::UNIQUE, u"adox_note",
                                                           u"", 3, {{u"note", u""}}));
        ADD_FAILURE() << "SQLite took a key";
    }
    catch (const qdbc::SQLException& e)
    {
        EXPECT_NE(message(e).find("SQLite"), std::string::npos) << message(e);
    }
    // A UNIQUE key would have made an index, so no index on visits means that the refused key left
    // nothing behind.
    EXPECT_EQ(sqlite("SELECT count(*) FROM pragma_index_list('visits')"), "0\n");
    orv::Reference<container::XNameAccess> xUsers =
        orv::Reference<qdbcxapi::XUsersSupplier>(xCatalog, orv::QUERY_THROW)->getUsers();
    orv::Reference<container::XNameAccess> xGroups =
        orv::Reference<qdbcxapi::XGroupsSupplier>(xCatalog, orv::QUERY_THROW)->getGroups();
    // The collections exist and are empty. That lets a caller ask for a descriptor and append it,
    // and learn from the exception why it is not possible.
    EXPECT_FALSE(xUsers->hasElements());
    EXPECT_FALSE(xGroups->hasElements());
    orv::Reference<beans::XPropertySet> xUser =
        orv::Reference<qdbcxapi::XDataDescriptorFactory>(xUsers, orv::QUERY_THROW)
            ->createDataDescriptor();
    xUser->setPropertyValue(u"Name", orv::Any(rtl::OUString(u"nobody")));
    xUser->setPropertyValue(u"Password", orv::Any(rtl::OUString(u"secret")));
    try
    {
        orv::Reference<qdbcxapi::XAppend>(xUsers, orv::QUERY_THROW)->appendByDescriptor(xUser);
        ADD_FAILURE() << "SQLite took a user";
    }
    catch (const qdbc::SQLException& e)
    {
        EXPECT_EQ(utf8(e.SQLState), "HYC00") << message(e);
        EXPECT_EQ(utf8(e.Message), "The data source keeps no users or groups.");
    }
    // Nothing of the refusals is left for the next call to report.
    EXPECT_EQ(
        adocheck::cells(xAdo->createStatement()->executeQuery(u"SELECT count(*) FROM people"), {1}),
        std::vector<std::string>{"3"});
    // Leaves the shared database without the extra table, as the test before this one does.
    sqlite("DROP TABLE visits;");
}

// Three interfaces have a call for character streams, one each for parameters, for reading and for
// updating. Each has to refuse with the same state and name itself in the message.
TEST_F(OdbcSqliteTest, AdoCharacterStreamsAreNotOffered)
{
    orv::Reference<qdbc::XConnection> xAdo = connectAdo();
    orv::Reference<qdbc::XPreparedStatement> xPrepared =
        xAdo->prepareStatement(u"SELECT pid, name FROM people WHERE name = ?");
    orv::Reference<qdbc::XStatement> xStatement = xAdo->createStatement();
    orv::Reference<beans::XPropertySet>(xStatement, orv::QUERY_THROW)
        ->setPropertyValue(u"ResultSetConcurrency", orv::Any(sal_Int32(1008)));
    orv::Reference<qdbc::XResultSet> xRs =
        xStatement->executeQuery(u"SELECT pid, name FROM people ORDER BY pid");
    // The reading and the updating call need a current row; without one they could fail for
    // another reason.
    ASSERT_TRUE(xRs->next());
    struct Case
    {
        const char* pFeature;
        std::function<void()> aCall;
    };
    // Empty streams are enough, because the call is expected to be refused whatever it is given.
    // HYC00 is the ODBC state for an optional feature that is not implemented.
    for (const Case& c :
         {
             Case{"XParameters::setCharacterStream",
                  [&]
                  {
                      orv::Reference<qdbc::XParameters>(xPrepared, orv::QUERY_THROW)
                          ->setCharacterStream(1, nullptr, 0);
                  }},
             Case{"XRow::getCharacterStream", [&]
                  { orv::Reference<qdbc::XRow>(xRs, orv::QUERY_THROW)->getCharacterStream(2); }},
             Case{"XRowUpdate::updateCharacterStream", [&] {
                      orv::Reference<qdbc::XRowUpdate>(xRs, orv::QUERY_THROW)
                          ->updateCharacterStream(2, nullptr, 0);
                  }}})
    {
        try
        {
            c.aCall();
            ADD_FAILURE() << c.pFeature << " answered";
        }
        catch (const qdbc::SQLException& e)
        {
            EXPECT_EQ(utf8(e.SQLState), "HYC00") << c.pFeature;
            EXPECT_NE(utf8(e.Message).find(c.pFeature), std::string::npos) << message(e);
        }
    }
    // The row is as it was.
    EXPECT_EQ(utf8(orv::Reference<qdbc::XRow>(xRs, orv::QUERY_THROW)->getString(2)), "Ada");
}

// Checks the catalog's number maps in both directions, and what they give for numbers they do not
// know.
TEST(AdoTypes, CatalogMapsAsTheTablesSay)
{
    namespace ca = connectivity::ado;
    namespace KeyType = com::tav::quor::qdbcx::KeyType;
    namespace KeyRule = com::tav::quor::qdbc::KeyRule;
    namespace Privilege = com::tav::quor::qdbcx::Privilege;
    namespace PrivilegeObject = com::tav::quor::qdbcx::PrivilegeObject;
    struct Pair
    {
        sal_Int32 nAdo, nQdbc;
    };
    // Three pairs that have to map onto each other both ways. A number outside them, such as 7
    // below, becomes the primary key in either direction.
    for (const Pair& c : {Pair{adKeyPrimary, KeyType::PRIMARY},
                          Pair{adKeyForeign, KeyType::FOREIGN}, Pair{adKeyUnique, KeyType::UNIQUE}})
    {
        EXPECT_EQ(ca::KeyTypeFromAdo(c.nAdo), c.nQdbc) << c.nAdo;
        EXPECT_EQ(ca::KeyTypeToAdo(c.nQdbc), c.nAdo) << c.nQdbc;
    }
    EXPECT_EQ(ca::KeyTypeFromAdo(7), KeyType::PRIMARY);
    EXPECT_EQ(ca::KeyTypeToAdo(7), adKeyPrimary);
    for (const Pair& c :
         {Pair{adRICascade, KeyRule::CASCADE}, Pair{adRISetNull, KeyRule::SET_NULL},
          Pair{adRISetDefault, KeyRule::SET_DEFAULT}, Pair{adRINone, KeyRule::NO_ACTION}})
    {
        EXPECT_EQ(ca::KeyRuleFromAdo(c.nAdo), c.nQdbc) << c.nAdo;
        EXPECT_EQ(ca::KeyRuleToAdo(c.nQdbc), c.nAdo) << c.nQdbc;
    }
    // ADO's rules know no RESTRICT.
    EXPECT_EQ(ca::KeyRuleToAdo(KeyRule::RESTRICT), adRINone);
    EXPECT_EQ(ca::KeyRuleFromAdo(9), KeyRule::NO_ACTION);
    // Groups and users get separate numbers because READ and CREATE have no counterpart for a
    // user. There nUser is 0, and reading the group's bit as a user's has to give 0 as well.
    struct Right
    {
        sal_Int32 nPrivilege;
        sal_Int32 nGroup, nUser; // ADOX rights of a group and of a user
    };
    for (const Right& c :
         {Right{Privilege::SELECT, sal_Int32(0x80000000u), sal_Int32(0x80000000u)},
          Right{Privilege::INSERT, 0x8000, 0x8000},
          Right{Privilege::UPDATE, 0x40000000, 0x40000000},
          Right{Privilege::DELETE, 0x10000, 0x10000}, Right{Privilege::READ, 0x400, 0},
          Right{Privilege::CREATE, 0x4000, 0}, Right{Privilege::ALTER, 0x800, 0x800},
          Right{Privilege::REFERENCE, 0x2000, 0x2000}, Right{Privilege::DROP, 0x100, 0x100}})
    {
        EXPECT_EQ(ca::PrivilegesToAdo(c.nPrivilege, false), c.nGroup) << c.nPrivilege;
        EXPECT_EQ(ca::PrivilegesToAdo(c.nPrivilege, true), c.nUser) << c.nPrivilege;
        EXPECT_EQ(ca::PrivilegesFromAdo(c.nGroup, false), c.nPrivilege) << c.nPrivilege;
        EXPECT_EQ(ca::PrivilegesFromAdo(c.nGroup, true), c.nUser ? c.nPrivilege : 0)
            << c.nPrivilege;
    }
    // The grant option is no privilege.
    EXPECT_EQ(ca::PrivilegesFromAdo(0x1000 | 0x8000, false), Privilege::INSERT);
    // 511 has the nine low bits set, one for each privilege in the table. The result is the sum of
    // the group column: 80000000, 40000000 and 10000, then 8000, 4000 and 2000, then 800, 400 and
    // 100, which makes C001ED00.
    EXPECT_EQ(ca::PrivilegesToAdo(511, false), sal_Int32(0xC001ED00u));
    // The last pair shows the rule for an object type that is not known: 9 is treated as a table.
    for (const Pair& c :
         {Pair{adPermObjTable, PrivilegeObject::TABLE}, Pair{adPermObjView, PrivilegeObject::VIEW},
          Pair{adPermObjColumn, PrivilegeObject::COLUMN}, Pair{adPermObjTable, 9}})
        EXPECT_EQ(ca::ObjectTypeToAdo(c.nQdbc), c.nAdo) << c.nQdbc;
    EXPECT_EQ(adPermObjView, 5);
}

// Checks which engine numbers count as Jet and how types map for such an engine and for another
// one.
TEST(AdoTypes, MapsAsTheTablesSay)
{
    namespace ca = connectivity::ado;
    for (sal_Int32 n : {0, 5, 10, 12, 20, 24, 30, 40, 42, 50, 53, 60, 70})
        EXPECT_TRUE(ca::isJetEngineType(n)) << n;
    // Mostly the neighbours of the accepted numbers, such as 6 and 9 between 5 and 10, so a
    // comparison written as a range would be found.
    for (sal_Int32 n : {-1, 6, 9, 13, 19, 25, 29, 31, 39, 43, 49, 54, 59, 61, 69, 71})
        EXPECT_FALSE(ca::isJetEngineType(n)) << n;
    struct ToAdo
    {
        sal_Int32 nType;
        DataTypeEnum eJet;   // engine 0
        DataTypeEnum eOther; // engine 99
    };
    // The engine matters for dates, times and TINYINT: engine 0 gets adDate where engine 99 gets
    // adDBDate or adDBTimeStamp. REAL has no counterpart and gives adEmpty for both.
    for (const ToAdo& c :
         {ToAdo{DataType::CHAR, adWChar, adWChar}, ToAdo{DataType::DECIMAL, adDecimal, adDecimal},
          ToAdo{DataType::DATE, adDate, adDBDate},
          ToAdo{DataType::TIMESTAMP, adDate, adDBTimeStamp},
          ToAdo{DataType::TINYINT, adUnsignedTinyInt, adTinyInt},
          ToAdo{DataType::BIGINT, adBigInt, adBigInt},
          ToAdo{DataType::LONGVARCHAR, adLongVarWChar, adLongVarWChar},
          ToAdo{DataType::REAL, adEmpty, adEmpty}, ToAdo{DataType::OBJECT, adGUID, adGUID}})
    {
        EXPECT_EQ(ca::MapQdbcTypeToAdo(c.nType, 0), c.eJet) << c.nType;
        EXPECT_EQ(ca::MapQdbcTypeToAdo(c.nType, 99), c.eOther) << c.nType;
    }
    struct ToQdbc
    {
        DataTypeEnum eType;
        sal_Int32 nType;
    };
    // The way back is not the reverse of the table above: CHAR becomes adWChar, and adWChar is
    // read as VARCHAR.
    for (const ToQdbc& c :
         {ToQdbc{adEmpty, 0}, ToQdbc{adUnsignedSmallInt, DataType::SMALLINT},
          ToQdbc{adCurrency, DataType::DOUBLE}, ToQdbc{adDBTimeStamp, DataType::TIMESTAMP},
          ToQdbc{adChapter, DataType::OTHER}, ToQdbc{adVarNumeric, DataType::NUMERIC},
          ToQdbc{adWChar, DataType::VARCHAR}, ToQdbc{adVarWChar, DataType::VARCHAR},
          ToQdbc{adLongVarChar, DataType::LONGVARCHAR}, ToQdbc{adGUID, DataType::OBJECT},
          ToQdbc{adUnsignedBigInt, DataType::BIGINT}, ToQdbc{adDBDate, DataType::DATE}})
        EXPECT_EQ(ca::MapAdoTypeToQdbc(c.eType), c.nType) << c.eType;
}

// Puts values into variants and reads them back in other types. The cases sit where a careless
// conversion would lose something: beyond 2^53, at negative day numbers, in the digits of a
// currency and at the signs of narrow integers.
TEST(AdoTypes, ValuesKeepWhatTheyHold)
{
    namespace ca = connectivity::ado;
    // 64-bit values are neither cut to 32 bits nor rounded through a double.
    CComVariant aBig = ca::OLEValue::fromInt64(SAL_CONST_INT64(-9007199254740993));
    EXPECT_EQ(aBig.vt, VT_I8);
    EXPECT_EQ(ca::OLEValue(aBig).toInt64(), SAL_CONST_INT64(-9007199254740993));
    EXPECT_EQ(utf8(ca::OLEValue(aBig).toString()), "-9007199254740993");
    // Day numbers: hundredths survive, also before the null date 1899-12-30.
    for (const com::tav::quor::util::DateTime& t :
         {com::tav::quor::util::DateTime(78, 56, 34, 12, 16, 11, 2009),
          com::tav::quor::util::DateTime(0, 0, 0, 0, 30, 12, 1899),
          com::tav::quor::util::DateTime(99, 59, 59, 23, 31, 12, 1999),
          com::tav::quor::util::DateTime(50, 0, 0, 6, 1, 1, 1800),
          com::tav::quor::util::DateTime(1, 2, 3, 4, 29, 2, 2024)})
    {
        // Dates are stored as a count of days with the time as a fraction. Before 1899-12-30 the
        // whole part is negative, but the fraction still counts forward: -1.25 is 06:00 on
        // 1899-12-29. The case from 1800 fails if the fraction is simply added.
        com::tav::quor::util::DateTime r = ca::OLEValue(ca::OLEValue::fromDateTime(t)).toDateTime();
        EXPECT_EQ(std::vector<int>(
                      {r.Year, r.Month, r.Day, r.Hours, r.Minutes, r.Seconds, r.HundredthSeconds}),
                  std::vector<int>(
                      {t.Year, t.Month, t.Day, t.Hours, t.Minutes, t.Seconds, t.HundredthSeconds}));
    }
    // 1 January 1900 is two days after the null date, and noon adds a half.
    EXPECT_EQ(
        ca::OLEValue::fromDateTime(com::tav::quor::util::DateTime(0, 0, 0, 12, 1, 1, 1900)).date,
        2.5);
    // A text gives its UTF-16 units as bytes, the low byte first; NULL gives nothing.
    orv::Sequence<sal_Int8> aBytes =
        ca::OLEValue(ca::OLEValue::fromString(rtl::OUString(u"A\u0142"))).toByteSequence();
    // U+0142 is stored as 42 01, so the letter A takes two bytes as well, 41 00.
    EXPECT_EQ(std::vector<sal_Int8>(aBytes.begin(), aBytes.end()),
              (std::vector<sal_Int8>{0x41, 0, 0x42, 0x01}));
    CComVariant aNull;
    aNull.vt = VT_NULL;
    EXPECT_EQ(ca::OLEValue(aNull).toByteSequence().getLength(), 0);
    EXPECT_EQ(ca::OLEValue(aNull).toInt64(), 0);
    EXPECT_EQ(ca::OLEValue(aNull).toCurrency(), 0);
    // Currencies count ten-thousandths: set from a double the rest is cut toward zero, read
    // as text they are exact, and other numbers become currencies to the nearest.
    struct Currency
    {
        double f;
        sal_Int64 nCount;
        const char* pText;
    };
    // -1.23456 is -12345.6 ten-thousandths and is cut to -12345; rounding would give -12346.
    // 0.00009 is 0.9 of a unit and becomes 0. In the text, zeros at the end are dropped, so 25000
    // reads "2.5".
    for (const Currency& r : {Currency{-1.23456, -12345, "-1.2345"}, Currency{2.5, 25000, "2.5"},
                              Currency{0.00009, 0, "0"}, Currency{-0.5, -5000, "-0.5"},
                              Currency{1234.0625, 12340625, "1234.0625"}})
    {
        CComVariant a = ca::OLEValue::fromCurrency(r.f);
        EXPECT_EQ(a.vt, VT_CY) << r.f;
        EXPECT_EQ(ca::OLEValue(a).toCurrency(), r.nCount) << r.f;
        EXPECT_EQ(utf8(ca::OLEValue(a).toString()), r.pText) << r.f;
    }
    CComVariant aMost;
    aMost.vt = VT_CY;
    // The smallest 64-bit number has no positive counterpart in the same type, so a conversion
    // that first turns the sign round would overflow here.
    aMost.cyVal.int64 = SAL_MIN_INT64;
    EXPECT_EQ(utf8(ca::OLEValue(aMost).toString()), "-922337203685477.5808");
    EXPECT_DOUBLE_EQ(ca::OLEValue(ca::OLEValue::fromCurrency(12.75)).toDouble(), 12.75);
    // Reading a currency as a whole number goes to the nearest, 12.75 to 13, unlike the cut made
    // when a currency is set from a double.
    EXPECT_EQ(ca::OLEValue(ca::OLEValue::fromCurrency(12.75)).toInt64(), 13);
    EXPECT_EQ(ca::OLEValue(CComVariant(u"7.25")).toCurrency(), 72500);
    EXPECT_EQ(ca::OLEValue(CComVariant(LONG(-3))).toCurrency(), -30000);
    // The value is far outside what 64 bits of ten-thousandths can count, so it has to raise an
    // error and not wrap round.
    EXPECT_THROW(ca::OLEValue::fromCurrency(1e300), qdbc::SQLException);
    // Signed bytes and unsigned 32-bit values read as the numbers they hold.
    CComVariant aSigned;
    aSigned.vt = VT_I1;
    // Read without its sign this byte would be 156. In the same way 4000000000 below would become
    // -294967296 if it were taken as a signed 32-bit number.
    aSigned.cVal = -100;
    EXPECT_EQ(ca::OLEValue(aSigned).toInt64(), -100);
    EXPECT_EQ(utf8(ca::OLEValue(aSigned).toString()), "-100");
    CComVariant aUnsigned;
    aUnsigned.vt = VT_UI4;
    aUnsigned.ulVal = 4000000000u;
    EXPECT_EQ(ca::OLEValue(aUnsigned).toInt64(), SAL_CONST_INT64(4000000000));
    EXPECT_EQ(utf8(ca::OLEValue(aUnsigned).toString()), "4000000000");
    // What cannot be converted raises the driver's conversion error.
    CComVariant aText(u"not a number");
    try
    {
        // The text holds no number at all, unlike "7.25" above, which is converted. The state and
        // the code are the driver's own, so they are compared exactly.
        ca::OLEValue(aText).toDouble();
        FAIL() << "a text became a number";
    }
    catch (const qdbc::SQLException& e)
    {
        EXPECT_EQ(utf8(e.SQLState), "S1000");
        EXPECT_EQ(e.ErrorCode, 1000);
    }
}

// Fills the error collection of a connection that was never opened and checks that
// throwAdoErrors() turns it into one chain of exceptions, in the order the errors arose.
TEST(AdoTypes, ErrorsChainFromTheFirstAndEmptyTheCollection)
{
    ::ado::registerClasses();
    CComPtr<_ADOConnection> pConnection;
    ASSERT_EQ(CoCreateInstance(CLSID_CADOConnection, nullptr, CLSCTX_INPROC_SERVER,
                               IID_ADOConnection, reinterpret_cast<void**>(&pConnection)),
              S_OK);
    // Nothing collected: nothing is raised.
    EXPECT_NO_THROW(connectivity::ado::throwAdoErrors(pConnection, nullptr));
    // Three failures on a closed connection, each with its own text.
    CComPtr<_ADORecordset> pRs;
    CComVariant aNone;
    // The return values are not looked at, as the three errors left in the collection are what
    // counts. The last call fails because of its negative value, and so has another text than the
    // first two.
    pConnection->Execute(CComBSTR("SELECT 1"), nullptr, adCmdText, &pRs);
    pConnection->put_IsolationLevel(IsolationLevelEnum(7));
    pConnection->put_CommandTimeout(-1);
    try
    {
        connectivity::ado::throwAdoErrors(pConnection, nullptr);
        FAIL() << "three errors raised nothing";
    }
    catch (const qdbc::SQLException& e)
    {
        std::vector<std::string> aChain{utf8(e.Message)};
        qdbc::SQLException aNext;
        orv::Any aLink = e.NextException;
        // Follows the links until one holds no SQLException. The link is copied out of aNext
        // before the next turn overwrites that object.
        while (aLink >>= aNext)
        {
            aChain.push_back(utf8(aNext.Message));
            aLink = aNext.NextException;
        }
        EXPECT_EQ(aChain,
                  (std::vector<std::string>{"Operation is not allowed when the object is closed.",
                                            "Operation is not allowed when the object is closed.",
                                            "A time-out is never negative."}));
        // The code belongs to the first error, as the exception thrown is the head of the chain.
        EXPECT_EQ(e.ErrorCode, sal_Int32(adoError(adErrObjectClosed)));
    }
    CComPtr<ADOErrors> pErrors;
    pConnection->get_Errors(&pErrors);
    LONG n = -1;
    pErrors->get_Count(&n);
    // Raising the errors has emptied the collection, so a later call does not report them a second
    // time.
    EXPECT_EQ(n, 0);
}

} // namespace
