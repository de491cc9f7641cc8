// The ODBC driver against real servers the test starts: PostgreSQL through psqlODBC and
// MariaDB through MariaDB Connector/ODBC. The same SELECTs are read through our driver and
// through pyodbc and compared cell by cell, types included; parameters written through
// prepared statements are read back with the server's own client; the catalog calls are
// compared with the server's information schema.

#include "adocompare.hxx"
#include "adoxcompare.hxx"
#include "adoxdriver.hxx"
#include "odbcservers.hxx"

#include <com/tav/quor/util/XCancellable.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/qdbc/XBatchExecution.hxx>
#include <com/tav/quor/qdbc/XCloseable.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <com/tav/quor/qdbc/XResultSetUpdate.hxx>
#include <com/tav/quor/qdbc/XRowUpdate.hxx>
#include <com/tav/quor/qdbc/XParameters.hxx>
#include <com/tav/quor/qdbc/XPreparedStatement.hxx>

#include <algorithm>
#include <functional>
#include <memory>
#include <thread>

using namespace odbctest;
namespace DataType = com::tav::quor::qdbc::DataType;

namespace
{

// Builds n letters that run through the alphabet again and again, so a text cut short or shuffled
// differs from the one sent. The letters are plain ASCII: length() in PostgreSQL counts characters
// and in MariaDB bytes, and both give 5000 for longText(5000). With n = 0 the text is empty.
std::string longText(std::size_t n)
{
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
        s += char('a' + i % 26);
    return s;
}

// Splits what a command line client printed. A newline at the end adds no empty entry: "a\nb\n"
// gives {"a", "b"}, and an empty text gives an empty vector. Empty lines in the middle are kept.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// Reads one column, counted from 1, from where the result set stands to its end. The result set is
// used up afterwards, so whoever needs a second column has to ask for the result again or read row
// by row, as catalogMatchesTheServer does for the columns of "people".
std::vector<std::string> column(const orv::Reference<qdbc::XResultSet>& xRs, sal_Int32 c)
{
    std::vector<std::string> values;
    orv::Reference<qdbc::XRow> xRow(xRs, orv::QUERY_THROW);
    while (xRs->next())
        values.push_back(utf8(xRow->getString(c)));
    return values;
}

/** What differs between the servers: how the fixture is written and read natively. */
struct Dialect
{
    // The same name goes into the qdbc:odbc and qdbc:ado URLs and into pyodbc's DSN, so it must be
    // one that addSource wrote into the configuration. Otherwise the sides would not meet at the
    // same server.
    std::string name;      // data source name
    std::string createSql; // the fixture, in the server's own SQL
    // The rows are compared in the order they arrive, so a SELECT of several rows needs an ORDER
    // BY. One that returns nothing is no use here, because selectsMatchThePeer takes an empty text
    // as a failure.
    std::vector<std::string> selects;
    // The first "params" in this text must be the table's name: adoAgrees replaces that occurrence
    // with "adoparams" to make a second table of the same shape. Without any "params", find
    // returns npos and replace throws std::out_of_range.
    std::string paramsTable; // CREATE TABLE of the parameter round trip
    // Here too the first "params" must be the table's name, for the same replacement in adoAgrees.
    // The row of values has to come before the row of NULLs, as paramsExpected has them in that
    // order.
    std::string paramsCheck; // native SELECT that shows what arrived
    // Written in the output format of the server's client, separators and NULLs included: psql
    // puts "|" between cells and prints NULL as nothing, the mariadb client puts a tab between
    // them and prints "NULL". Both the ODBC and the ADO round trip are held against it.
    std::string paramsExpected;
    std::string tablesSql;  // native: the tables of the test schema, sorted
    std::string columnsSql; // native: name|nullable(0/1) of the columns of "people" in order
    std::string keysSql;    // native: the primary key columns of "people"
    // The cross reference of adoparent and adochild as made: the server's own key names, and
    // no key on a unique column where the server's ODBC driver lists none.
    std::string crossReference;
    std::string indexesSql; // native: the index names of "people"
    // native: the procedure "adodouble" of adocheck::callWithOutputs (empty: none to make)
    std::string procedureSql;
    // the procedure whose catalog rows are compared with pyodbc's, and the native text that
    // makes it (empty: made before, or none)
    std::string metaProcedure = "adonone", metaProcedureSql;
    // native: table|grantor|grantee|privilege|grantable of "people", sorted (empty: not asked)
    std::string privilegesSql;
    // native: the column names of a table in order, blank-separated (NULL or empty for none)
    std::function<std::string(const std::string&)> columnListSql;
    // native: name|type|length|nullable|default of the columns of "adoalter" in order, and
    // what it shows once the catalog has changed them
    std::string alteredSql, alteredExpected;
    // Pasted as it stands into CREATE TABLE adostreams, so it is a type name of the server: BYTEA
    // for PostgreSQL, LONGBLOB for MariaDB.
    std::string longBinaryType; // of the ADO stream round trip
    // several results of one text, and how many (empty: the source's connections run one
    // statement a text), and what the server needs for it first (native, may be empty)
    std::string multipleResultsSql;
    // The number of results, not of rows. A count without rows is a result as well, so a procedure
    // with two SELECTs makes three where the server adds the status of the CALL.
    size_t multipleResults = 0;
    std::string multipleResultsSetup;
    // native: the index "adox_age_desc" of "people" as the server describes it, and that text
    std::string indexSql, indexExpected;
    // native: the constraints of "adoxtrips", a line each, and those lines sorted after the
    // catalog added a primary and a foreign key; the name the server gives the primary key
    std::string constraintsSql, constraintsExpected, primaryKeyName;
    // native: the users' and the groups' names
    std::string usersSql, groupsSql;
    // native: the users of a group, and a principal's rights on "people" (both given as a
    // quoted literal)
    std::function<std::string(const std::string&)> membersSql, rightsSql;
    // native: make and drop the user "adox_taken"
    std::string takeNameSql, freeNameSql;
    // texts of several results compared with pyodbc's (empty: none), what the server needs
    // for them first (native), one whose results are the numbers 1, 2 and 3 (and perhaps
    // counts after them), and one whose second statement fails with "late failure"
    std::vector<std::string> resultTexts;
    std::string resultsSetup;
    std::string oneTwoThreeSql;
    std::string laterFailureSql;
    bool batches = false; // a text may hold several statements, so batches run
};

/** The lines of a text, sorted. */
inline std::string sortedLines(const std::string& rText)
{
    std::vector<std::string> a;
    std::istringstream in(rText);
    for (std::string s; std::getline(in, s);)
        a.push_back(s);
    // The qualified name picks the adoxdriver function that takes the vector; the lines declared
    // above goes the other way and splits a text. Both sides of a comparison pass through an order
    // that does not depend on how the server happened to return its rows.
    return odbctest::adoxdriver::lines(a);
}

/** A text as an SQL literal of both servers (only quotes in the tests' texts). */
inline std::string literal(const std::string& r)
{
    // Quotes are doubled and the whole is put between quotes: O'Neil becomes 'O''Neil'. A
    // backslash goes through unchanged, and MariaDB by default reads that as an escape, which is
    // why the texts must hold none.
    std::string a = "'";
    for (char c : r)
        a += c == '\'' ? std::string("''") : std::string(1, c);
    return a + "'";
}

// The comparisons that run alike against both servers. A subclass supplies the server's own client
// through native and logsIn, and the dialect supplies the texts that differ. office and dialect
// must be filled in before any comparison runs. The comparisons share one database and leave
// tables such as "params", "cursed" and "adocursed" behind, so a second run of the same one
// against the same server would stumble over its own CREATE TABLE.
class ServerComparison
{
public:
    virtual ~ServerComparison() = default;
    // Runs the text with the server's command line client, in a session apart from the drivers
    // under comparison. It returns false when that fails, and the callers then print *out as the
    // explanation, so on failure it should hold the client's message.
    virtual bool native(const std::string& sql, std::string* out) = 0;
    // Whether the server's client gets in as the user with the password.
    virtual bool logsIn(const std::string& rUser, const std::string& rPassword) = 0;

    // Borrowed: the test class owns the Office through s_office and sets this pointer in
    // SetUpTestSuite. It is null until then, and connect and connectAdo use it without a check.
    Office* office = nullptr;
    Dialect dialect;

    // Opens a new connection at each call. The default argument is evaluated per call, and
    // loginIsChecked passes a password of its own to be turned away.
    orv::Reference<qdbc::XConnection> connect(const std::string& password = testPassword())
    {
        return office->connect("qdbc:odbc:" + dialect.name, {{"user", orv::Any(ou(testUser()))},
                                                             {"password", orv::Any(ou(password))}});
    }
    // Reaches the same data source as connect, but through the ADO driver and the MSDASQL
    // provider, which hands the calls on to ODBC. Differences between the two connections
    // therefore come from the layers above the server's ODBC driver.
    orv::Reference<qdbc::XConnection> connectAdo(const std::string& password = testPassword())
    {
        return office->connect(
            "qdbc:ado:Provider=MSDASQL;DSN=" + dialect.name,
            {{"user", orv::Any(ou(testUser()))}, {"password", orv::Any(ou(password))}});
    }
    // Runs the text through pyodbc on the same data source. The password is passed beside the
    // connection string, not in it, because the ";", "{" and "}" it holds have a meaning there.
    std::string peer(const std::string& sql)
    {
        return peerRows("DSN=" + dialect.name + ";UID=" + testUser(), sql, &testPassword());
    }

    void selectsMatchThePeer()
    {
        orv::Reference<qdbc::XConnection> xConnection = connect();
        ASSERT_TRUE(xConnection.is());
        for (const std::string& sql : dialect.selects)
        {
            // The statement is a temporary that nobody else holds. It lives until the end of this
            // full expression, so it is still there while rowsOf reads the result set.
            std::string ours = rowsOf(xConnection->createStatement()->executeQuery(ou(sql)));
            std::string theirs = peer(sql);
            // Two empty texts would compare as equal, so a SELECT that brought nothing on both
            // sides has to be caught separately.
            EXPECT_FALSE(ours.empty()) << sql;
            EXPECT_EQ(ours, theirs) << sql;
        }
    }

    // One prepared statement writes two rows, first a value of each kind near a limit and then
    // nothing but NULLs. The server's own client reads them back, so an error that our driver
    // makes in the same way when writing and reading cannot cancel itself out.
    void parametersRoundTrip()
    {
        orv::Reference<qdbc::XConnection> xConnection = connect();
        xConnection->createStatement()->executeUpdate(ou(dialect.paramsTable));
        orv::Reference<qdbc::XPreparedStatement> xPrepared =
            xConnection->prepareStatement(u"INSERT INTO params (i, s, b, d, t, lt, bl, dt, ts, n) "
                                          u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        orv::Reference<qdbc::XParameters> xParams(xPrepared, orv::QUERY_THROW);
        orv::Sequence<sal_Int8> aBlob(3000);
        // The bytes run from 0 to 250 and start again. sal_Int8 is signed, so 200 is stored as
        // -56, which is the same byte 0xC8. SetUpTestSuite builds its blob with the same rule and
        // length for the expected md5, so a change here needs the same change there.
        for (sal_Int32 i = 0; i < aBlob.getLength(); ++i)
            aBlob.getArray()[i] = sal_Int8(i % 251);
        xParams->setInt(1, -123456);
        // The lowest SMALLINT: one less would no longer fit the column "s".
        xParams->setShort(2, -32768);
        // One beyond 2^53 in size. A double cannot hold it, so a driver that took the value
        // through a double would store -9007199254740992 and the comparison would show it.
        xParams->setLong(3, SAL_CONST_INT64(-9007199254740993));
        xParams->setDouble(4, 0.1);
        xParams->setString(5, ou("Ünïcödé ✓ 漢字"));
        xParams->setString(6, ou(longText(5000)));
        xParams->setBytes(7, aBlob);
        xParams->setDate(8, com::tav::quor::util::Date(29, 2, 2024));
        // The arguments go from small to large: 78 hundredths, 56 seconds, 34 minutes, 12 hours,
        // then day 16, month 11 and year 2009. The server shows them as 2009-11-16 12:34:56.78,
        // which also tells whether the fraction of a second arrived.
        xParams->setTimestamp(9, com::tav::quor::util::DateTime(78, 56, 34, 12, 16, 11, 2009));
        // The value starts as a double and is sent as a DECIMAL with three digits after the point,
        // the scale of the column "n", so 12.345 has to come back without binary remainders such
        // as 12.3449.
        xParams->setObjectWithInfo(10, orv::Any(12.345), DataType::DECIMAL, 3);
        EXPECT_EQ(xPrepared->executeUpdate(), 1);
        // All ten parameters are set again, so no value of the first row can slip into the second.
        // The seventh column is the binary one and gets its NULL typed as BINARY; the others get a
        // VARCHAR NULL even where the column is a number or a date.
        for (sal_Int32 i = 1; i <= 10; ++i)
            xParams->setNull(i, i == 7 ? DataType::BINARY : DataType::VARCHAR);
        EXPECT_EQ(xPrepared->executeUpdate(), 1);
        std::string out;
        ASSERT_TRUE(native(dialect.paramsCheck, &out)) << out;
        EXPECT_EQ(out, dialect.paramsExpected);
    }

    // Compares the metadata calls with the server's information schema. Columns and keys have to
    // match exactly and in order; tables, indexes and types are checked one way, so the driver may
    // list more than the names looked for but none of these may be missing.
    void catalogMatchesTheServer()
    {
        orv::Reference<qdbc::XConnection> xConnection = connect();
        orv::Reference<qdbc::XDatabaseMetaData> xMeta = xConnection->getMetaData();
        std::string out;

        // The third column of getTables is the table's name. The type list leaves out views and
        // system tables.
        std::vector<std::string> tables =
            column(xMeta->getTables(orv::Any(), u"%", u"%", {rtl::OUString(u"TABLE")}), 3);
        std::sort(tables.begin(), tables.end());
        ASSERT_TRUE(native(dialect.tablesSql, &out)) << out;
        std::vector<std::string> serverTables = lines(out);
        // Asks whether each of the server's tables is among the driver's, not the reverse: the
        // schema pattern "%" may bring in tables that the native query, bound to one schema, does
        // not name.
        for (const std::string& t : serverTables)
            EXPECT_NE(std::find(tables.begin(), tables.end(), t), tables.end()) << t;

        orv::Reference<qdbc::XResultSet> xCols =
            xMeta->getColumns(orv::Any(), u"%", u"people", u"%");
        orv::Reference<qdbc::XRow> xColRow(xCols, orv::QUERY_THROW);
        // The fourth column is the name and the eleventh tells whether NULL is allowed, 0 or 1.
        // For "people" this gives pid|0, name|0 and age|1, the form that columnsSql produces.
        std::vector<std::string> cols;
        while (xCols->next())
            cols.push_back(utf8(xColRow->getString(4)) + "|" + std::to_string(xColRow->getInt(11)));
        ASSERT_TRUE(native(dialect.columnsSql, &out)) << out;
        EXPECT_EQ(cols, lines(out));

        // The first result set was read to its end, so the columns are asked for again to read the
        // fifth column, the data type.
        xCols = xMeta->getColumns(orv::Any(), u"%", u"people", u"%");
        xColRow.set(xCols, orv::QUERY_THROW);
        std::vector<sal_Int32> types;
        while (xCols->next())
            types.push_back(xColRow->getInt(5));
        // The types are those of pid, name and age in the order the table declares them.
        EXPECT_EQ(types, (std::vector<sal_Int32>{DataType::INTEGER, DataType::VARCHAR,
                                                 DataType::INTEGER}));

        ASSERT_TRUE(native(dialect.keysSql, &out)) << out;
        EXPECT_EQ(column(xMeta->getPrimaryKeys(orv::Any(), rtl::OUString(), u"people"), 4),
                  lines(out));

        // The two flags ask for all indexes, not just unique ones, and for no approximate figures.
        // The sixth column is the index name. Searching for the server's names in this list lets
        // further rows pass, such as one that ODBC drivers return for the table's own statistics.
        std::vector<std::string> indexes =
            column(xMeta->getIndexInfo(orv::Any(), rtl::OUString(), u"people", false, false), 6);
        ASSERT_TRUE(native(dialect.indexesSql, &out)) << out;
        for (const std::string& name : lines(out))
            EXPECT_NE(std::find(indexes.begin(), indexes.end(), name), indexes.end()) << name;

        orv::Reference<qdbc::XResultSet> xTypes = xMeta->getTypeInfo();
        orv::Reference<qdbc::XRow> xTypeRow(xTypes, orv::QUERY_THROW);
        // The second column is the data type. A server can list several of its types under one
        // number, so the check is for presence and not for an exact list.
        std::vector<sal_Int32> seen;
        while (xTypes->next())
            seen.push_back(xTypeRow->getInt(2));
        for (sal_Int32 t : {DataType::INTEGER, DataType::VARCHAR, DataType::TIMESTAMP})
            EXPECT_NE(std::find(seen.begin(), seen.end(), t), seen.end()) << t;
    }

    /** Every result of a text of several statements, counts and rows as pyodbc reads them;
        the result set of one result closes as the next is asked for, as its own close does,
        and the later results stay. */
    void everyResultArrives()
    {
        std::string out;
        if (!dialect.resultsSetup.empty())
        {
            // Makes the procedures where the dialect needs them. They are created without a check
            // for earlier ones, so this comparison can run once per server.
            ASSERT_TRUE(native(dialect.resultsSetup, &out)) << out;
        }
        orv::Reference<qdbc::XConnection> xConnection = connect();
        for (const std::string& sql : dialect.resultTexts)
            EXPECT_EQ(
                adocheck::allResults(xConnection, sql),
                peerRows("DSN=" + dialect.name + ";UID=" + testUser(), sql, &testPassword(), true))
                << sql;
        // The server takes no other statement while results wait: the rows to expect first.
        const std::string aTwo = rowsOf(xConnection->createStatement()->executeQuery(u"SELECT 2"));
        const std::string aThree =
            rowsOf(xConnection->createStatement()->executeQuery(u"SELECT 3"));
        {
            // The one result of a statement closed half read leaves the connection free for
            // the next statement while its statement stays.
            orv::Reference<qdbc::XStatement> xKept = xConnection->createStatement();
            // Three people crossed with two numbers make six rows. One is read before the close,
            // so five are still outstanding when the next statement wants the connection.
            orv::Reference<qdbc::XResultSet> xRs =
                xKept->executeQuery(u"SELECT n FROM people, (SELECT 1 AS n UNION SELECT 2) AS "
                                    u"two ORDER BY pid, n");
            ASSERT_TRUE(xRs->next());
            orv::Reference<qdbc::XCloseable>(xRs, orv::QUERY_THROW)->close();
            EXPECT_EQ(rowsOf(xConnection->createStatement()->executeQuery(u"SELECT 2")), aTwo);
        }
        orv::Reference<qdbc::XStatement> xStatement = xConnection->createStatement();
        // Another interface of the same statement object: execute on xStatement and the moves on
        // xResults work on one position in the list of results.
        orv::Reference<qdbc::XMultipleResults> xResults(xStatement, orv::QUERY_THROW);
        ASSERT_TRUE(xStatement->execute(ou(dialect.oneTwoThreeSql)));
        orv::Reference<qdbc::XResultSet> xFirst = xResults->getResultSet();
        ASSERT_TRUE(xFirst->next());
        // Still held: asking for the next result closes it.
        ASSERT_TRUE(xResults->getMoreResults());
        // A caller that still holds the first result set must get an exception here and not the
        // rows of the second.
        EXPECT_THROW(xFirst->next(), lang::DisposedException);
        orv::Reference<qdbc::XResultSet> xSecond = xResults->getResultSet();
        ASSERT_TRUE(xSecond.is());
        EXPECT_EQ(rowsOf(xSecond), aTwo);
        // Closed by the caller: no count and no rows stand for it, the third stays.
        orv::Reference<qdbc::XCloseable>(xSecond, orv::QUERY_THROW)->close();
        // The same pair of answers, -1 and no result set, also marks the end of the results. Just
        // the next getMoreResults tells a closed result from the end, and here it has to find the
        // third.
        EXPECT_EQ(xResults->getUpdateCount(), -1);
        EXPECT_FALSE(xResults->getResultSet().is());
        ASSERT_TRUE(xResults->getMoreResults());
        EXPECT_EQ(rowsOf(xResults->getResultSet()), aThree);
        int nCounts = 0;
        // getMoreResults has to be called before getUpdateCount, which speaks of the result just
        // reached. False with a count is one more result without rows, such as the status of
        // MariaDB's CALL; false with -1 is the end. The limit of five makes a driver that never
        // ends fail here instead of looping for good.
        while (!xResults->getMoreResults() && xResults->getUpdateCount() != -1 && nCounts < 5)
            ++nCounts;
        EXPECT_LT(nCounts, 5) << "the results do not end";
        // The end is lasting: asking again for the count, the rows or the next result must not
        // bring an earlier one back.
        EXPECT_EQ(xResults->getUpdateCount(), -1);
        EXPECT_FALSE(xResults->getResultSet().is());
        EXPECT_FALSE(xResults->getMoreResults());
        if (dialect.batches)
        {
            // Results left waiting give way to a batch on the same statement.
            ASSERT_TRUE(xStatement->execute(u"SELECT 1; SELECT 2"));
            orv::Reference<qdbc::XCloseable>(xResults->getResultSet(), orv::QUERY_THROW)->close();
            orv::Reference<qdbc::XBatchExecution> xBatch(xStatement, orv::QUERY_THROW);
            // The updates set age to itself, so "people" stays as it is for later comparisons
            // while the server still counts the matching rows: one for pid 1 and two for pids 2
            // and 3, hence {1, 2}.
            xBatch->addBatch(u"UPDATE people SET age = age WHERE pid = 1");
            xBatch->addBatch(u"UPDATE people SET age = age WHERE pid > 1");
            const orv::Sequence<sal_Int32> aCounts = xBatch->executeBatch();
            EXPECT_EQ(std::vector<sal_Int32>(aCounts.begin(), aCounts.end()),
                      (std::vector<sal_Int32>{1, 2}));
        }
        // A later statement that fails is reported, not taken for the end of the results.
        try
        {
            // The error may surface in execute, while the first result is read or in one of the
            // moves after it, depending on when the server's driver learns of it. All of these
            // stand in the same try block. Five moves are more than the text has results, so the
            // end is passed if no error comes.
            if (xStatement->execute(ou(dialect.laterFailureSql)))
                rowsOf(xResults->getResultSet());
            for (int i = 0; i < 5; ++i)
                xResults->getMoreResults();
            ADD_FAILURE() << "the failed statement went unreported";
        }
        catch (const qdbc::SQLException& e)
        {
            // Searches for the text instead of comparing the whole message, since an ODBC driver
            // puts its own words around the server's.
            EXPECT_NE(utf8(e.Message).find("late failure"), std::string::npos) << message(e);
        }
    }

    /** Changes through an updatable cursor: one row updated, one inserted, one deleted. */
    void cursorChanges()
    {
        orv::Reference<qdbc::XConnection> xConnection = connect();
        xConnection->createStatement()->executeUpdate(
            u"CREATE TABLE cursed (k INTEGER PRIMARY KEY, v VARCHAR(20))");
        xConnection->createStatement()->executeUpdate(
            u"INSERT INTO cursed VALUES (1, 'one'), (2, 'two'), (3, 'three')");
        orv::Reference<qdbc::XStatement> xStatement = xConnection->createStatement();
        orv::Reference<beans::XPropertySet> xProps(xStatement, orv::QUERY_THROW);
        // Both properties have to be set before executeQuery, because they decide what kind of
        // cursor it opens.
        xProps->setPropertyValue(u"ResultSetType", orv::Any(sal_Int32(1004)));
        xProps->setPropertyValue(u"ResultSetConcurrency", orv::Any(sal_Int32(1008)));
        orv::Reference<qdbc::XResultSet> xRs =
            xStatement->executeQuery(u"SELECT k, v FROM cursed ORDER BY k");
        orv::Reference<qdbc::XRowUpdate> xUpdate(xRs, orv::QUERY_THROW);
        orv::Reference<qdbc::XResultSetUpdate> xChange(xRs, orv::QUERY_THROW);
        ASSERT_TRUE(xRs->next());
        // updateString fills the value into the row buffer and updateRow sends it. Moving to the
        // next row before updateRow would give the change up.
        xUpdate->updateString(2, u"uno");
        xChange->updateRow();
        ASSERT_TRUE(xRs->next());
        // Deletes the row (2, 'two') the cursor stands on. The insert row is entered straight from
        // there, both columns are filled, and insertRow writes them. Row 3 is never visited, so it
        // shows that the changes hit no other row.
        xChange->deleteRow();
        xChange->moveToInsertRow();
        xUpdate->updateInt(1, 4);
        xUpdate->updateString(2, u"four");
        xChange->insertRow();
        // The cursor is closed before the server's client reads the table, so the comparison is
        // with what another session finds and not with the cursor's own view.
        orv::Reference<qdbc::XCloseable>(xRs, orv::QUERY_THROW)->close();
        std::string out;
        ASSERT_TRUE(native("SELECT k, v FROM cursed ORDER BY k", &out)) << out;
        EXPECT_EQ(out, expectedCursorRows);
    }
    // What remains of the three rows after the changes, in the format of the server's client. The
    // test has to set it before cursorChanges and before adoAgrees, which makes the same changes
    // through the ADO driver on a table of its own.
    std::string expectedCursorRows;

    /** The ADO driver on the same data source: what it reads and answers equals the ODBC
        driver's; what it writes the server's own client reads back. */
    void adoAgrees()
    {
        orv::Reference<qdbc::XConnection> xOdbc = connect(), xAdo;
        // The password holds ";", "{" and "}": it reaches the server as one value.
        adocheck::reported([&] { xAdo = connectAdo(); });
        // All that follows needs this connection, so a failure here ends the whole comparison. An
        // ASSERT inside one of the lambdas returns from that lambda alone, and the steps after it
        // still run.
        ASSERT_TRUE(xAdo.is());
        adocheck::reported([&] { adocheck::selectsAgree(xOdbc, xAdo, dialect.selects); });
        adocheck::reported([&] { adocheck::catalogAgrees(xOdbc, xAdo, u"people"); });
        adocheck::reported(
            [&]
            {
                // A view's Command is its query as the server's own catalog keeps it.
                xAdo->createStatement()->executeUpdate(
                    u"CREATE VIEW adoview AS SELECT name FROM people WHERE age > 18");
                // The server's text is taken as the expected value because servers rewrite a
                // view's query when they store it: the text sent in CREATE VIEW would not match.
                std::string kept;
                ASSERT_TRUE(native("SELECT view_definition FROM information_schema.views WHERE "
                                   "table_name = 'adoview'",
                                   &kept))
                    << kept;
                // The client ends its output with a newline, which is no part of the definition.
                // Blanks in front are taken off later by trim, when the two texts are compared.
                while (!kept.empty() && (kept.back() == '\n' || kept.back() == ' '))
                    kept.pop_back();
                // Makes sure that a real definition was read, so that an empty text on both sides
                // cannot count as agreement.
                ASSERT_NE(kept.find("people"), std::string::npos) << kept;
                orv::Reference<com::tav::quor::qdbcx::XViewsSupplier> xViews(
                    adocheck::catalogOf(*office, xAdo), orv::QUERY_THROW);
                // The container may put a schema or catalog before the name, in a form that
                // differs between servers, so the view is looked up by the end of its name.
                const rtl::OUString aView =
                    adocheck::elementEndingIn(xViews->getViews(), u"adoview");
                orv::Reference<beans::XPropertySet> xView(xViews->getViews()->getByName(aView),
                                                          orv::QUERY_THROW);
                EXPECT_EQ(utf8(xView->getPropertyValue(u"Command").get<rtl::OUString>()),
                          utf8(ou(kept).trim()));
            });
        adocheck::reported(
            [&]
            {
                // The parent has a primary key and a unique column, and the child refers to both.
                // The first foreign key has a name and rules of its own; the second leaves name
                // and rules to the server. dialect.crossReference lists what each server's driver
                // is expected to report of them.
                xAdo->createStatement()->executeUpdate(
                    u"CREATE TABLE adoparent (id INTEGER PRIMARY KEY, code INTEGER UNIQUE)");
                xAdo->createStatement()->executeUpdate(
                    u"CREATE TABLE adochild (cid INTEGER PRIMARY KEY, pid INTEGER, pcode INTEGER, "
                    u"CONSTRAINT tochild FOREIGN KEY (pid) REFERENCES adoparent(id) ON DELETE "
                    u"CASCADE ON UPDATE SET NULL, FOREIGN KEY (pcode) REFERENCES adoparent(code))");
                adocheck::metadataAgrees(xAdo, "DSN=" + dialect.name + ";UID=" + testUser(),
                                         "adoparent", "adochild", dialect.crossReference,
                                         &testPassword());
            });
        adocheck::reported(
            [&]
            {
                adocheck::propertiesAgree(xAdo, "DSN=" + dialect.name + ";UID=" + testUser(),
                                          &testPassword());
            });
        std::string out;
        std::string table = dialect.paramsTable;
        // Replaces the six letters of the first "params", so "CREATE TABLE params (" becomes
        // "CREATE TABLE adoparams (". The table of parametersRoundTrip already exists, and its
        // rows must not mix with those the ADO driver writes.
        table.replace(table.find("params"), 6, "adoparams");
        adocheck::reported(
            [&]
            {
                xAdo->createStatement()->executeUpdate(ou(table));
                adocheck::writeParameters(xAdo, "adoparams");
            });
        std::string check = dialect.paramsCheck;
        check.replace(check.find("params"), 6, "adoparams");
        ASSERT_TRUE(native(check, &out)) << out;
        // The expected text is the one used for the ODBC driver, so writeParameters has to write
        // the same two rows as parametersRoundTrip.
        EXPECT_EQ(out, dialect.paramsExpected);
        adocheck::reported(
            [&]
            {
                // This table is needed again further down: multipleResultsSql and MariaDB's
                // procedure adotwo read it. The cursor step therefore has to come before the step
                // with several results.
                xAdo->createStatement()->executeUpdate(
                    u"CREATE TABLE adocursed (k INTEGER PRIMARY KEY, v VARCHAR(20))");
                xAdo->createStatement()->executeUpdate(
                    u"INSERT INTO adocursed VALUES (1, 'one'), (2, 'two'), (3, 'three')");
                adocheck::changeThroughCursor(xAdo, "adocursed");
            });
        ASSERT_TRUE(native("SELECT k, v FROM adocursed ORDER BY k", &out)) << out;
        EXPECT_EQ(out, expectedCursorRows);
        adocheck::reported(
            [&]
            {
                adocheck::catalogObjectsWork(
                    *office, xAdo, xOdbc,
                    [this](const std::string& table)
                    {
                        // Brings both clients to one form. Over a table that does not exist the
                        // aggregate still returns one row holding NULL: psql prints an empty line,
                        // the mariadb client "NULL", and both end as an empty string. For "people"
                        // the answer is "pid name age".
                        std::string columns;
                        EXPECT_TRUE(native(dialect.columnListSql(table), &columns)) << columns;
                        while (!columns.empty() && columns.back() == '\n')
                            columns.pop_back();
                        return columns == "NULL" ? std::string() : columns;
                    });
            });
        // The table is made with rows in it, so that the step shows two things: the catalog
        // changes the columns, and the data stays. After it, label is called title and qty is
        // called amount.
        ASSERT_TRUE(native("CREATE TABLE adoalter (id INTEGER PRIMARY KEY, label VARCHAR(20), "
                           "qty INTEGER); INSERT INTO adoalter VALUES (1, 'a', 5), (2, 'b', 6)",
                           &out))
            << out;
        adocheck::reported([&] { adocheck::columnsAlterInPlace(*office, xAdo, false); });
        ASSERT_TRUE(native(dialect.alteredSql, &out)) << out;
        EXPECT_EQ(out, dialect.alteredExpected);
        // Reads through the new column names, which fails if a rename did not happen. concat_ws
        // joins the cells with "|" in both servers, so one expected text does for both clients in
        // spite of their different separators.
        ASSERT_TRUE(
            native("SELECT concat_ws('|', id, title, amount) FROM adoalter ORDER BY id", &out))
            << out;
        EXPECT_EQ(out, "1|a|5\n2|b|6\n");
        // Has to run before catalogKindsAgree: for MariaDB the procedure made here is also the one
        // whose catalog rows are compared there.
        if (!dialect.procedureSql.empty())
        {
            ASSERT_TRUE(native(dialect.procedureSql, &out)) << out;
            adocheck::reported([&] { adocheck::callWithOutputs(xAdo); });
        }
        if (!dialect.metaProcedureSql.empty())
        {
            ASSERT_TRUE(native(dialect.metaProcedureSql, &out)) << out;
        }
        adocheck::reported(
            [&]
            {
                adocheck::catalogKindsAgree(xAdo, xOdbc,
                                            "DSN=" + dialect.name + ";UID=" + testUser(), "people",
                                            dialect.metaProcedure, &testPassword(),
                                            {"index", "type", "procedure", "parameter"});
            });
        if (!dialect.privilegesSql.empty())
        {
            ASSERT_TRUE(native(dialect.privilegesSql, &out)) << out;
            // Without this, a query that found no rights and a driver that listed none would
            // agree.
            EXPECT_NE(out, "");
            adocheck::reported(
                [&]
                {
                    std::string ours;
                    // Columns 3 to 7 are table, grantor, grantee, privilege and whether it can be
                    // granted on, the order in which privilegesSql joins them. The lines are
                    // sorted here because the driver's own order is not the server's ORDER BY.
                    for (const std::string& line : adocheck::sorted(adocheck::cells(
                             xAdo->getMetaData()->getTablePrivileges(orv::Any(), u"%", u"people"),
                             {3, 4, 5, 6, 7})))
                        ours += line + "\n";
                    EXPECT_EQ(ours, out);
                });
        }
        adocheck::reported(
            [&]
            {
                xAdo->createStatement()->executeUpdate(
                    ou("CREATE TABLE adostreams (id INTEGER, bin " + dialect.longBinaryType + ")"));
                adocheck::streamsAgree(xOdbc, xAdo, "adostreams");
            });
        if (!dialect.multipleResultsSql.empty())
            adocheck::reported(
                [&]
                {
                    // Runs at this point because the procedure it creates for MariaDB reads
                    // adocursed, made above.
                    if (!dialect.multipleResultsSetup.empty())
                    {
                        ASSERT_TRUE(native(dialect.multipleResultsSetup, &out)) << out;
                    }
                    // Every result, as pyodbc passes them, through both drivers.
                    const std::string ado = adocheck::allResults(xAdo, dialect.multipleResultsSql);
                    EXPECT_EQ(ado, peerRows("DSN=" + dialect.name + ";UID=" + testUser(),
                                            dialect.multipleResultsSql, &testPassword(), true));
                    // Counts the lines that open a result. rfind with position 0 tests for a
                    // prefix, and each hit adds 1. The lines of the rows themselves start with
                    // neither word and add nothing. Comparing with the dialect's number catches
                    // the case where both drivers drop the same result.
                    size_t nResults = 0;
                    for (const std::string& rLine : lines(ado))
                        nResults += rLine.rfind("rows:", 0) == 0 || rLine.rfind("count:", 0) == 0;
                    EXPECT_EQ(nResults, dialect.multipleResults) << ado;
                    // The text runs three times in all, through ADO, pyodbc and ODBC. It leaves
                    // the data as it was, so the later runs can expect the same answers.
                    const std::string odbc =
                        adocheck::allResults(xOdbc, dialect.multipleResultsSql);
                    EXPECT_EQ(odbc, ado);
                });
        adocheck::reported([&] { adocheck::failuresAreReported(xAdo); });
        adoxAgrees();
        // This call is not wrapped in adocheck::reported, so its exceptions are turned into
        // failures here and the login check below still runs. SQLException derives from Exception
        // and has to be caught first, or its handler would never be reached.
        try
        {
            adoCatalogWorks(xAdo, xOdbc);
        }
        catch (const qdbc::SQLException& e)
        {
            ADD_FAILURE() << message(e);
        }
        catch (const orv::Exception& e)
        {
            ADD_FAILURE() << "the catalog raised " << utf8(e.Message);
        }
        try
        {
            connectAdo("wrong" + testPassword());
            ADD_FAILURE() << "a wrong password was accepted";
        }
        catch (const qdbc::SQLException& e)
        {
            // An SQLSTATE has five characters. A length of five shows that the driver's diagnostic
            // came through, without fixing which of the servers' codes it was.
            EXPECT_EQ(e.SQLState.getLength(), 5) << message(e);
            EXPECT_EQ(utf8(e.Message).find(testPassword()), std::string::npos) << message(e);
        }
    }

    /** The ADOX collections of an ADO connection hold what the ODBC driver's metadata says,
        a foreign key with ON DELETE CASCADE included. */
    void adoxAgrees()
    {
        std::string out;
        ASSERT_TRUE(native("CREATE TABLE visits (vid INTEGER PRIMARY KEY, who INTEGER, note "
                           "VARCHAR(20), FOREIGN KEY (who) REFERENCES people(pid) ON DELETE "
                           "CASCADE)",
                           &out))
            << out;
        ::ado::registerClasses();
        // A plain ADO connection, without the office in between. CoCreateInstance fills the
        // pointer and CComPtr releases it at the end, also when one of the ASSERTs returns early.
        CComPtr<_ADOConnection> pConnection;
        ASSERT_EQ(CoCreateInstance(CLSID_CADOConnection, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_ADOConnection, reinterpret_cast<void**>(&pConnection)),
                  S_OK);
        ASSERT_EQ(pConnection->Open(CComBSTR(("DSN=" + dialect.name).c_str()),
                                    CComBSTR(testUser().c_str()), CComBSTR(testPassword().c_str()),
                                    -1),
                  S_OK);
        // The ODBC connection behind the metadata is a temporary. It lives until the call is over,
        // which is long enough for the comparison and no longer.
        adoxcheck::catalogAgrees(pConnection, connect()->getMetaData(), {"people", "visits"},
                                 false);
        pConnection->Close();
        // adoCatalogWorks runs next and creates a table "visits" again, so this one has to be gone
        // by then.
        EXPECT_TRUE(native("DROP TABLE visits", &out)) << out;
    }

    // For the callbacks, which have to return a text and so cannot use ASSERT, which returns
    // without a value. A failure is recorded and the call still returns what the client printed,
    // so the comparison that receives it will usually fail too.
    std::string nativeText(const std::string& sql)
    {
        std::string out;
        EXPECT_TRUE(native(sql, &out)) << out;
        return out;
    }

    /** The driver's catalog over ADOX: keys and indexes as the ODBC driver's metadata has
        them, an index and keys made and dropped, users and groups with their rights, each
        read back with the server's own client. */
    void adoCatalogWorks(const orv::Reference<qdbc::XConnection>& xAdo,
                         const orv::Reference<qdbc::XConnection>& xOdbc)
    {
        // Neither client is expected to print anything for a CREATE, so text here means an error
        // and ends the step. adoxtrips starts without any key, because keysRoundTrip is to add
        // both the primary and the foreign one.
        ASSERT_EQ(nativeText("CREATE TABLE visits (vid INTEGER PRIMARY KEY, who INTEGER, note "
                             "VARCHAR(20), FOREIGN KEY (who) REFERENCES people(pid) ON DELETE "
                             "CASCADE); CREATE TABLE adoxtrips (tid INTEGER NOT NULL, who "
                             "INTEGER)"),
                  "");
        auto xCatalog = adoxdriver::catalogOf(*office, xAdo);
        ASSERT_TRUE(xCatalog.is());
        {
            SCOPED_TRACE("keys and indexes");
            adoxdriver::keysAndIndexesAgree(xCatalog, xOdbc, {u"people", u"visits"});
        }
        {
            SCOPED_TRACE("an index");
            // A function is passed and not a text, since the server has to be asked after the
            // catalog has changed the index, not before the call.
            adoxdriver::indexRoundTrip(
                xCatalog, xOdbc, [this] { return nativeText(dialect.indexSql); },
                dialect.indexExpected);
        }
        {
            SCOPED_TRACE("keys");
            adoxdriver::keysRoundTrip(
                xCatalog, [this] { return sortedLines(nativeText(dialect.constraintsSql)); },
                dialect.constraintsExpected, dialect.primaryKeyName);
        }
        {
            SCOPED_TRACE("users and groups");
            // Gathers the server's side of users, groups and rights as functions, each of which
            // asks the server anew when called. They capture this and are used just within the
            // call below, so the object outlives them.
            adoxdriver::Principals aServer;
            aServer.users = [this] { return sortedLines(nativeText(dialect.usersSql)); };
            aServer.groups = [this] { return sortedLines(nativeText(dialect.groupsSql)); };
            aServer.membersOf = [this](const std::string& rGroup)
            { return sortedLines(nativeText(dialect.membersSql(literal(rGroup)))); };
            // MariaDB keeps the rights on a table as one set, "SELECT,INSERT", and PostgreSQL
            // returns a row for each. Turning commas into newlines gives both the same form, one
            // right a line, before they are sorted. PostgreSQL's rows hold no commas and pass
            // unchanged.
            aServer.tableRights = [this](const std::string& rPrincipal)
            {
                std::string out = nativeText(dialect.rightsSql(literal(rPrincipal)));
                std::replace(out.begin(), out.end(), ',', '\n');
                return sortedLines(out);
            };
            aServer.logsIn = [this](const std::string& rUser, const std::string& rPassword)
            { return logsIn(rUser, rPassword); };
            aServer.takeName = [this] { nativeText(dialect.takeNameSql); };
            aServer.freeName = [this] { nativeText(dialect.freeNameSql); };
            adoxdriver::usersAndGroupsWork(xCatalog, aServer);
        }
        // Both tables refer to "people" by a foreign key. Dropping them leaves that table free of
        // references for what comes after.
        nativeText("DROP TABLE adoxtrips");
        nativeText("DROP TABLE visits");
    }

    void loginIsChecked()
    {
        try
        {
            // The wrong password ends in the right one. Searching the message for the right one
            // therefore also finds an echo of the wrong one, whichever of the two a driver would
            // put there.
            connect("wrong" + testPassword());
            FAIL() << "a wrong password was accepted";
        }
        catch (const qdbc::SQLException& e)
        {
            EXPECT_EQ(e.SQLState.getLength(), 5) << message(e);
            // The password never appears in what is reported.
            EXPECT_EQ(utf8(e.Message).find(testPassword()), std::string::npos) << message(e);
        }
    }
};

// ---- PostgreSQL

class PostgresComparison : public ServerComparison
{
public:
    bool native(const std::string& sql, std::string* out) override
    {
        return server.psql("quordb", sql, out);
    }
    // Logs in with psql over TCP. -w forbids a prompt, so a wrong password fails at once instead
    // of waiting for input; -X skips the user's start-up file; -A and -t leave nothing but the
    // value. The password goes through the environment and so stays out of the argument list.
    // Success needs both exit code 0 and the expected name, "ada\n" for a user ada.
    bool logsIn(const std::string& rUser, const std::string& rPassword) override
    {
        std::string out;
        return run({"psql", "-X", "-w", "-A", "-t", "-h", "127.0.0.1", "-p",
                    std::to_string(server.port()), "-U", rUser, "-d", "quordb", "-c",
                    "SELECT current_user"},
                   &out, std::string(), nullptr, {{"PGPASSWORD", rPassword}}) == 0 &&
               out == rUser + "\n";
    }
    PostgresServer server;
};

// Starts one server and one office for all the cases of the suite and describes PostgreSQL in the
// dialect. The cases share the database, so each has to leave "people" and the list of tables in a
// state the others can work with.
class OdbcPostgresTest : public ::testing::Test
{
protected:
    // A failure is stored in s_error and not asserted, and SetUp then fails each case with that
    // text. When the server does not start, the function returns early with s_office still null.
    static void SetUpTestSuite()
    {
        s_cmp = std::make_unique<PostgresComparison>();
        s_error = s_cmp->server.start();
        if (!s_error.empty())
            return;
        // Both servers' sources and SQLite's stay readable when the suites run in one process.
        OdbcConfig config;
        config.drivers = serverOdbcDriverSections();
        // ConnSettings holds SQL that the driver sends after connecting; it fixes the encoding in
        // which the accented and Chinese texts travel.
        config.addSource("qpg", "PostgreSQL",
                         postgresSettings(s_cmp->server.port(),
                                          {{"ConnSettings", "SET client_encoding TO 'UTF8'"}}));
        // The same server through a cursor that fetches five rows at a time, so that a result
        // still needs the server while it is read.
        config.addSource(
            "qpgcursor", "PostgreSQL",
            postgresSettings(s_cmp->server.port(), {{"UseDeclareFetch", "1"}, {"Fetch", "5"}}));
        // The data sources have to be on disk before the first connection looks for them.
        config.writeForProcess();
        s_office = std::make_unique<Office>(std::vector<const char16_t*>{u"libadodrv.so"});
        s_cmp->office = s_office.get();
        Dialect& d = s_cmp->dialect;
        d.name = "qpg";
        // After the columns come the position in the key, the rule for updates and the rule for
        // deletes, then the key's name. ON UPDATE SET NULL and ON DELETE CASCADE make 1|2|0. The
        // second key declares no rules, so both show 3, no action, and the server has named it
        // from the table and the column.
        d.crossReference = "cross|adoparent|id|adochild|pid|1|2|0|tochild\n"
                           "cross|adoparent|code|adochild|pcode|1|3|3|adochild_pcode_fkey\n";
        d.longBinaryType = "BYTEA";
        // After the cursor changes the table holds keys 1, 3 and 4. So the four results are three
        // rows, a count of 1 for k < 3, a count of 0 for k = 99, and one row with "last". The
        // count of 0 matters: it is a result too and must not be taken for the end.
        d.multipleResultsSql = "SELECT k, v FROM adocursed ORDER BY k; UPDATE adocursed SET v = v "
                               "WHERE k < 3; DELETE FROM adocursed WHERE k = 99; SELECT 'last'";
        d.multipleResults = 4;
        // Each text runs twice, through our driver and through pyodbc, so each leaves "people" as
        // it found it: the row 50 is inserted and deleted again within one text. The second text
        // starts with a result set that has no rows, which still counts as a result.
        d.resultTexts = {
            "UPDATE people SET age = age WHERE pid < 3; SELECT name FROM people ORDER BY pid; "
            "SELECT count(*) FROM people",
            "SELECT 1 WHERE false; SELECT 2",
            "INSERT INTO people VALUES (50, 'Zed', 1); DELETE FROM people WHERE pid = 50",
        };
        d.oneTwoThreeSql = "SELECT 1; SELECT 2; SELECT 3";
        d.batches = true;
        // The first statement succeeds and the second raises the error, so the error arrives
        // behind a good result. The block's text stands between $$ because it contains quotes
        // itself.
        d.laterFailureSql = "SELECT 1; DO $$BEGIN RAISE EXCEPTION 'late failure'; END$$";
        std::string out;
        // Row 1 of "kinds" has ordinary values, row 2 the hard ones, and row 3 is NULL but for its
        // key. Row 2 holds the lowest SMALLINT and BIGINT, a character of four bytes in UTF-8, a
        // memo of 10 * 500 = 5000 characters and 4 * 1250 = 5000 bytes with zeros among them,
        // which a driver that stops at a zero byte or a full buffer would cut.
        std::string fixture =
            "CREATE TABLE kinds (id INTEGER PRIMARY KEY, small SMALLINT, big BIGINT, num DOUBLE "
            "PRECISION, re REAL, dec NUMERIC(12,3), txt VARCHAR(100), memo TEXT, bin BYTEA, day "
            "DATE, clock TIME, stamp TIMESTAMP);"
            "INSERT INTO kinds VALUES (1, 7, 9007199254740993, 2.5, 0.5, 12.345, 'plain', 'memo', "
            "'\\x00ff10', '2009-11-16', '12:34:56', '2009-11-16 12:34:56.78');"
            "INSERT INTO kinds VALUES (2, -32768, -9223372036854775808, -1e300, -3.25, -0.001, "
            "'Grüße 漢字 😀', repeat('abcdefghij', 500), decode(repeat('00ff7f80', 1250), 'hex'), "
            "'1999-12-31', '23:59:59', '2000-02-29 23:59:59');"
            "INSERT INTO kinds (id) VALUES (3);"
            "CREATE TABLE people (pid INTEGER PRIMARY KEY, name VARCHAR(50) NOT NULL, age INTEGER);"
            "CREATE INDEX people_name ON people(name);"
            "INSERT INTO people VALUES (1, 'Ada', 36), (2, 'Bob', 41), (3, 'Cy', NULL);";
        if (!s_cmp->native(fixture, &out))
            s_error = "psql could not write the fixture: " + out;
        d.selects = {"SELECT id, small, big, num, re, dec, txt, memo, bin, day, clock, stamp FROM "
                     "kinds ORDER BY id",
                     "SELECT name, age FROM people ORDER BY pid",
                     "SELECT count(*), max(txt) FROM kinds"};
        d.paramsTable = "CREATE TABLE params (i INTEGER, s SMALLINT, b BIGINT, d DOUBLE "
                        "PRECISION, t VARCHAR(100), lt TEXT, bl BYTEA, dt DATE, ts TIMESTAMP, n "
                        "NUMERIC(10,3))";
        // Length and md5 stand for the long text and the bytes, so the output stays one short line
        // per row and still changes with any byte of the blob.
        d.paramsCheck = "SELECT i, s, b, d, t, length(lt), md5(bl), dt, ts, n FROM params ORDER BY "
                        "i NULLS LAST";
        // The same 3000 bytes as aBlob in parametersRoundTrip, so the two rules have to stay
        // equal.
        std::string blob;
        for (int i = 0; i < 3000; ++i)
            blob += char(i % 251);
        // md5 of the blob, computed by the server's own function on the hex of the bytes.
        std::string md5;
        s_cmp->native("SELECT md5(decode('" +
                          hex(reinterpret_cast<const unsigned char*>(blob.data()), blob.size()) +
                          "', 'hex'))",
                      &md5);
        // The client's output ends in a newline, which the substr takes off; for an empty md5,
        // size() - 1 wraps to npos and the result is an empty string. The second line is the row
        // of NULLs: ten empty cells with nine separators between them.
        d.paramsExpected = "-123456|-32768|-9007199254740993|0.1|Ünïcödé ✓ 漢字|5000|" +
                           md5.substr(0, md5.size() - 1) +
                           "|2024-02-29|2009-11-16 12:34:56.78|12.345\n|||||||||\n";
        d.tablesSql = "SELECT table_name FROM information_schema.tables WHERE table_schema = "
                      "'public' AND table_type = 'BASE TABLE' ORDER BY 1";
        d.columnsSql = "SELECT column_name || '|' || CASE is_nullable WHEN 'YES' THEN 1 ELSE 0 END "
                       "FROM information_schema.columns WHERE table_name = 'people' ORDER BY "
                       "ordinal_position";
        // indkey holds the numbers of the index's columns, and ANY matches them without keeping
        // their order. That is enough here, as the key of "people" is the one column pid.
        d.keysSql = "SELECT a.attname FROM pg_index i JOIN pg_attribute a ON a.attrelid = "
                    "i.indrelid AND a.attnum = ANY(i.indkey) WHERE i.indrelid = 'people'::regclass "
                    "AND i.indisprimary";
        d.indexesSql = "SELECT indexname FROM pg_indexes WHERE tablename = 'people' ORDER BY 1";
        d.metaProcedure = "adometa";
        d.metaProcedureSql = "CREATE FUNCTION adometa(a INTEGER, b VARCHAR) RETURNS VARCHAR AS "
                             "'SELECT CAST($1 AS VARCHAR) || $2' LANGUAGE SQL";
        // psqlODBC names the grantor of an owner's own rights "_SYSTEM" and lists the five
        // rights ODBC knows.
        d.privilegesSql = "SELECT concat_ws('|', table_name, CASE WHEN grantor = grantee THEN "
                          "'_SYSTEM' ELSE grantor END, grantee, privilege_type, is_grantable) "
                          "FROM information_schema.table_privileges WHERE table_name = 'people' "
                          "AND privilege_type IN ('SELECT', 'INSERT', 'UPDATE', 'DELETE', "
                          "'REFERENCES') ORDER BY 1";
        d.alteredSql = "SELECT column_name, data_type, character_maximum_length, is_nullable, "
                       "column_default FROM information_schema.columns WHERE table_name = "
                       "'adoalter' ORDER BY ordinal_position";
        // What the catalog is expected to make of (id, label VARCHAR(20), qty): id untouched,
        // label now title with 40 characters, NOT NULL and the default it's, and qty now amount.
        // An empty cell is a NULL, as for the length of an integer. The default appears as the
        // server stores it, as an SQL expression with the quote doubled and a cast.
        d.alteredExpected = "id|integer||NO|\ntitle|character varying|40|NO|'it''s'::character "
                            "varying\namount|integer||YES|\n";
        d.columnListSql = [](const std::string& table)
        {
            return "SELECT string_agg(column_name, ' ' ORDER BY ordinal_position) FROM "
                   "information_schema.columns WHERE table_name = '" +
                   table + "'";
        };
        d.indexSql = "SELECT indexdef FROM pg_indexes WHERE indexname = 'adox_age_desc'";
        d.indexExpected =
            "CREATE UNIQUE INDEX adox_age_desc ON public.people USING btree (age DESC)\n";
        // The cast to regclass raises an error when the table does not exist, so a missing table
        // shows as a failure and not as an empty list.
        d.constraintsSql =
            "SELECT conname || '|' || contype::text || '|' || pg_get_constraintdef(oid) FROM "
            "pg_constraint WHERE conrelid = 'adoxtrips'::regclass";
        // The order is that of the bytes, since sortedLines has sorted the server's lines: "_"
        // comes before "t", so adox_trips_who stands before adoxtrips_pkey.
        d.constraintsExpected =
            "adox_trips_who|f|FOREIGN KEY (who) REFERENCES people(pid) ON DELETE SET "
            "NULL\nadoxtrips_pkey|p|PRIMARY KEY (tid)\n";
        d.primaryKeyName = "adoxtrips_pkey";
        // PostgreSQL keeps users and groups alike as roles, and the right to log in tells them
        // apart here and in groupsSql. The server's built-in roles begin with "pg_" and are left
        // out; the escaped underscore matches itself and not any character.
        d.usersSql = "SELECT rolname FROM pg_roles WHERE rolcanlogin AND rolname NOT LIKE 'pg\\_%'";
        d.takeNameSql = "CREATE ROLE adox_taken LOGIN";
        d.freeNameSql = "DROP ROLE adox_taken";
        d.groupsSql =
            "SELECT rolname FROM pg_roles WHERE NOT rolcanlogin AND rolname NOT LIKE 'pg\\_%'";
        // pg_roles is joined twice, once for the group and once for its members, because
        // pg_auth_members holds just their numbers. The group arrives already quoted by literal
        // and is appended as it is.
        d.membersSql = [](const std::string& group)
        {
            return "SELECT u.rolname FROM pg_auth_members m JOIN pg_roles g ON g.oid = m.roleid "
                   "JOIN pg_roles u ON u.oid = m.member WHERE g.rolname = " +
                   group;
        };
        d.rightsSql = [](const std::string& grantee)
        {
            return "SELECT privilege_type FROM information_schema.table_privileges WHERE "
                   "table_name = 'people' AND grantee = " +
                   grantee;
        };
    }
    // The office goes first, while the server still runs, so that connections it may hold can end
    // in an orderly way. s_cmp can be null if the set-up did not get that far, hence the check
    // before the server is stopped.
    static void TearDownTestSuite()
    {
        s_office.reset();
        if (s_cmp)
            s_cmp->server.stop();
        s_cmp.reset();
    }
    void SetUp() override { ASSERT_TRUE(s_error.empty()) << "PostgreSQL: " << s_error; }

    static inline std::unique_ptr<PostgresComparison> s_cmp;
    static inline std::unique_ptr<Office> s_office;
    // Empty when all is ready. Otherwise the reason why no case can run, which SetUp reports.
    static inline std::string s_error;
};

// One case per server: the server starts once for all the comparisons.
TEST_F(OdbcPostgresTest, AgreesWithPyodbcAndPsql)
{
    {
        SCOPED_TRACE("selects");
        s_cmp->selectsMatchThePeer();
    }
    {
        SCOPED_TRACE("parameters");
        s_cmp->parametersRoundTrip();
    }
    {
        SCOPED_TRACE("catalog");
        s_cmp->catalogMatchesTheServer();
    }
    {
        SCOPED_TRACE("columns read again");
        readagain::columnsAnswerTheSameValue(s_cmp->connect(), {0, 0, 1});
    }
    {
        SCOPED_TRACE("several results");
        // The step raises its SQL errors as exceptions. Catching them here makes them failures of
        // this step, and the following steps still run.
        try
        {
            s_cmp->everyResultArrives();
        }
        catch (const qdbc::SQLException& e)
        {
            ADD_FAILURE() << message(e);
        }
    }
    {
        SCOPED_TRACE("cursor changes");
        // Set before cursorChanges, and read again by adoAgrees further down, so this step has to
        // come before the one for the ADO driver.
        s_cmp->expectedCursorRows = "1|uno\n3|three\n4|four\n";
        try
        {
            s_cmp->cursorChanges();
        }
        catch (const qdbc::SQLException& e)
        {
            ADD_FAILURE() << message(e);
        }
    }
    {
        SCOPED_TRACE("login");
        s_cmp->loginIsChecked();
    }
    {
        SCOPED_TRACE("ADO driver");
        s_cmp->adoAgrees();
    }
    // From here on connections are broken on purpose, so these parts come after all the
    // comparisons. PostgreSQL has a process for each connection, and ending one leaves the server
    // and the other sessions running.
    SCOPED_TRACE("server gone");

    orv::Reference<qdbc::XConnection> xConnection = s_cmp->connect();
    orv::Reference<qdbc::XStatement> xStatement = xConnection->createStatement();
    orv::Reference<qdbc::XResultSet> xRs = xStatement->executeQuery(u"SELECT pg_backend_pid()");
    ASSERT_TRUE(xRs->next());
    // The number of the server process behind this very connection. It has to be read before the
    // process is ended from psql's session.
    sal_Int32 pid = orv::Reference<qdbc::XRow>(xRs, orv::QUERY_THROW)->getInt(1);
    std::string out;
    ASSERT_TRUE(s_cmp->native("SELECT pg_terminate_backend(" + std::to_string(pid) + ")", &out))
        << out;
    // The next call on the lost connection reports the driver's diagnostic; it does not hang
    // and it does not count as done.
    EXPECT_THROW(orv::Reference<qdbc::XStatement>(xConnection->createStatement())
                     ->executeUpdate(u"INSERT INTO people VALUES (9, 'Gone', 1)"),
                 qdbc::SQLException);
    // The exception alone does not show that nothing was written, for instance through a silent
    // new connection. The server's own count does.
    ASSERT_TRUE(s_cmp->native("SELECT count(*) FROM people WHERE pid = 9", &out));
    EXPECT_EQ(out, "0\n");

    SCOPED_TRACE("server gone while a result is read");
    // Uses the data source that fetches five rows at a time. With the whole result fetched at
    // once, the driver could hand out all 1000 rows without noticing that the server had gone.
    orv::Reference<qdbc::XConnection> xCursorConnection =
        s_office->connect("qdbc:odbc:qpgcursor", {{"user", orv::Any(ou(testUser()))},
                                                  {"password", orv::Any(ou(testPassword()))}});
    xRs = xCursorConnection->createStatement()->executeQuery(u"SELECT pg_backend_pid()");
    ASSERT_TRUE(xRs->next());
    // Read first and on the same connection, since the process has to be known before the long
    // result is opened.
    pid = orv::Reference<qdbc::XRow>(xRs, orv::QUERY_THROW)->getInt(1);
    xRs = xCursorConnection->createStatement()->executeQuery(
        u"SELECT n FROM generate_series(1, 1000) AS n");
    orv::Reference<qdbc::XRow> xRow(xRs, orv::QUERY_THROW);
    ASSERT_TRUE(xRs->next());
    EXPECT_EQ(xRow->getInt(1), 1);
    ASSERT_TRUE(s_cmp->native("SELECT pg_terminate_backend(" + std::to_string(pid) + ")", &out))
        << out;
    // The row read before the server process ended counts as the first. Rows the driver had
    // already fetched may still arrive; after them next has to raise the error and not return
    // false, which would pass a cut result off as a complete one.
    int nRead = 1;
    try
    {
        while (xRs->next())
            ++nRead;
        ADD_FAILURE() << "all rows came although the server had gone";
    }
    catch (const qdbc::SQLException& e)
    {
        EXPECT_EQ(e.SQLState.getLength(), 5) << message(e);
        EXPECT_FALSE(e.Message.isEmpty());
    }
    EXPECT_LT(nRead, 1000);
}

// The statement's timeout reaches the server: a query that sleeps far longer is stopped, for a
// text and for a prepared statement; without a timeout the statement runs as before.
TEST_F(OdbcPostgresTest, AdoQueryTimeOutStopsTheQuery)
{
    orv::Reference<qdbc::XConnection> xAdo = s_cmp->connectAdo();
    for (bool bPrepared : {false, true})
    {
        SCOPED_TRACE(bPrepared ? "prepared" : "text");
        const rtl::OUString aSql = u"SELECT pg_sleep(60)";
        orv::Reference<qdbc::XPreparedStatement> xPrepared;
        orv::Reference<qdbc::XStatement> xText;
        orv::Reference<beans::XPropertySet> xProps;
        // The assignment inside the call keeps the statement under its own type and passes the
        // same object on for its properties. The timeout set through xProps thus applies to the
        // statement that runs below.
        if (bPrepared)
            xProps.set(xPrepared = xAdo->prepareStatement(aSql), orv::QUERY_THROW);
        else
            xProps.set(xText = xAdo->createStatement(), orv::QUERY_THROW);
        // One second against a sleep of sixty. The value has to be set before the query starts,
        // and it is read back to see that the driver keeps it.
        xProps->setPropertyValue(u"QueryTimeOut", orv::Any(sal_Int32(1)));
        EXPECT_EQ(xProps->getPropertyValue(u"QueryTimeOut"), orv::Any(sal_Int32(1)));
        try
        {
            if (bPrepared)
                xPrepared->executeQuery();
            else
                xText->executeQuery(aSql);
            ADD_FAILURE() << "the query outlived its timeout";
        }
        catch (const qdbc::SQLException& e)
        {
            // Two codes are right, depending on who reports: 57014 is PostgreSQL's for a cancelled
            // query, HYT00 is ODBC's for an expired timeout.
            EXPECT_TRUE(e.SQLState == u"57014" || e.SQLState == u"HYT00") << message(e);
        }
    }
    // The connection has to be usable after two stopped queries, and a new statement does not
    // inherit the timeout.
    EXPECT_EQ(adocheck::cells(xAdo->createStatement()->executeQuery(u"SELECT 7"), {1}),
              std::vector<std::string>{"7"});
}

// cancel stops a query another thread is running, for a text and for a prepared statement;
// the server is watched until it runs the query, so the cancel cannot come before it.
TEST_F(OdbcPostgresTest, AdoCancelStopsARunningQuery)
{
    orv::Reference<qdbc::XConnection> xAdo = s_cmp->connectAdo();
    // A second connection does the watching, because the first is busy with the query that is to
    // be stopped.
    orv::Reference<qdbc::XConnection> xWatch = s_cmp->connectAdo();
    for (bool bPrepared : {false, true})
    {
        SCOPED_TRACE(bPrepared ? "prepared" : "text");
        const rtl::OUString aSql = bPrepared ? u"SELECT pg_sleep(600), 1" : u"SELECT pg_sleep(600)";
        orv::Reference<qdbc::XPreparedStatement> xPrepared;
        orv::Reference<qdbc::XStatement> xText;
        orv::Reference<com::tav::quor::util::XCancellable> xCancel;
        if (bPrepared)
            xCancel.set(xPrepared = xAdo->prepareStatement(aSql), orv::QUERY_THROW);
        else
            xCancel.set(xText = xAdo->createStatement(), orv::QUERY_THROW);
        // Nothing runs yet: nothing to stop.
        xCancel->cancel();
        // Written by the runner thread and read after join, which orders the two accesses, so no
        // lock is needed. The text stays as it is if the query ends without an SQL error, and the
        // comparison below then fails with it.
        std::string aState = "ran to its end";
        std::thread aRunner(
            [&]
            {
                // The exception has to be caught inside the thread: one that leaves a thread's
                // function ends the whole process. Its SQLSTATE is carried out through aState
                // instead.
                try
                {
                    if (bPrepared)
                        xPrepared->executeQuery();
                    else
                        xText->executeQuery(aSql);
                }
                catch (const qdbc::SQLException& e)
                {
                    aState = utf8(e.SQLState);
                }
            });
        // The pattern is anchored at the start of the query, so this watching query, which begins
        // with "SELECT count" and merely contains the text, does not count itself. Both forms of
        // aSql match, with and without the second column, and a count of 1 means that the runner's
        // query is active.
        const rtl::OUString aActive = "SELECT count(*) FROM pg_stat_activity WHERE state = "
                                      "'active' AND query LIKE 'SELECT pg_sleep(600)%'";
        while (adocheck::cells(xWatch->createStatement()->executeQuery(aActive), {1}) !=
               std::vector<std::string>{"1"})
            std::this_thread::yield();
        xCancel->cancel();
        aRunner.join();
        // A cancel has to come back as PostgreSQL's code for a cancelled query. Unlike with the
        // timeout, no other code will do.
        EXPECT_EQ(aState, "57014");
    }
    // The cancels ended the queries and not the session: the same connection goes on working.
    EXPECT_EQ(adocheck::cells(xAdo->createStatement()->executeQuery(u"SELECT 7"), {1}),
              std::vector<std::string>{"7"});
}

// A table outside the current schema is listed with the others, as the server's own catalog
// lists it, and its columns are found by a schema pattern of any schema.
TEST_F(OdbcPostgresTest, TablesOfEverySchemaAreListed)
{
    std::string out;
    ASSERT_TRUE(s_cmp->native("CREATE SCHEMA quorfar; CREATE TABLE quorfar.faraway (f INTEGER, "
                              "g VARCHAR(5)); CREATE TABLE public.nearby (n INTEGER)",
                              &out))
        << out;
    orv::Reference<qdbc::XConnection> xConnection = s_cmp->connect();
    orv::Reference<qdbc::XDatabaseMetaData> xMeta = xConnection->getMetaData();
    // Each pattern for the driver is paired with the condition that names the same schemas in the
    // server's catalog. "quor%" matches quorfar alone, which shows that the pattern is applied and
    // not ignored.
    const struct
    {
        const char16_t* pSchema;
        const char* pNative; // the schemas the server's catalog answers for the pattern
    } aCases[] = {{u"%", "table_schema IN ('public', 'quorfar')"},
                  {u"quor%", "table_schema = 'quorfar'"},
                  {u"public", "table_schema = 'public'"}};
    for (const auto& rCase : aCases)
    {
        SCOPED_TRACE(utf8(rtl::OUString(rCase.pSchema)));
        orv::Reference<qdbc::XResultSet> xRs =
            xMeta->getTables(orv::Any(), rCase.pSchema, u"%", {rtl::OUString(u"TABLE")});
        orv::Reference<qdbc::XRow> xRow(xRs, orv::QUERY_THROW);
        std::vector<std::string> aOurs;
        // Columns 2 and 3 are the schema and the name, joined as "quorfar.faraway", so that a
        // table listed under the wrong schema shows up as well.
        while (xRs->next())
            aOurs.push_back(utf8(xRow->getString(2)) + "." + utf8(xRow->getString(3)));
        std::sort(aOurs.begin(), aOurs.end());
        ASSERT_TRUE(s_cmp->native(std::string("SELECT table_schema || '.' || table_name FROM "
                                              "information_schema.tables WHERE table_type = "
                                              "'BASE TABLE' AND ") +
                                      rCase.pNative,
                                  &out))
            << out;
        std::vector<std::string> aServers = lines(out);
        // Both lists are sorted here by the same rule, since the server's collation may order
        // names differently. They are compared as wholes, so a table too many fails like one
        // missing. Tables left by other cases appear on both sides.
        std::sort(aServers.begin(), aServers.end());
        EXPECT_EQ(aServers, aOurs);
    }
    // Found with "%" as the schema, although the table is outside the schema that unqualified
    // names refer to. The columns come in the order of their declaration.
    EXPECT_EQ(column(xMeta->getColumns(orv::Any(), u"%", u"faraway", u"%"), 4),
              (std::vector<std::string>{"f", "g"}));
    xConnection.clear();
    // Puts the database back, so the other cases see the tables they would see without this one,
    // in whatever order the cases run.
    ASSERT_TRUE(s_cmp->native("DROP SCHEMA quorfar CASCADE; DROP TABLE public.nearby", &out))
        << out;
}

// ---- MariaDB

class MariadbComparison : public ServerComparison
{
public:
    bool native(const std::string& sql, std::string* out) override { return server.sql(sql, out); }
    // Logs in with the mariadb client over TCP. --no-defaults has to be the first argument and
    // keeps option files out; -N and -B leave the bare value. The password goes through the
    // environment. A fixed word is selected, as the server's current_user() would answer with the
    // host part added.
    bool logsIn(const std::string& rUser, const std::string& rPassword) override
    {
        std::string out;
        return run({"mariadb", "--no-defaults", "-h", "127.0.0.1", "-P",
                    std::to_string(server.port()), "-u", rUser, "-N", "-B", "-e", "SELECT 'in'"},
                   &out, std::string(), nullptr, {{"MYSQL_PWD", rPassword}}) == 0 &&
               out == "in\n";
    }
    MariadbServer server;
};

// The MariaDB counterpart of OdbcPostgresTest, with a server, an office and a dialect of its own,
// kept for the whole suite in the same way.
class OdbcMariadbTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_cmp = std::make_unique<MariadbComparison>();
        s_error = s_cmp->server.start();
        if (!s_error.empty())
            return;
        // Both servers' sources and SQLite's stay readable when the suites run in one process.
        OdbcConfig config;
        config.drivers = serverOdbcDriverSections();
        // utf8mb4 is needed for the emoji in the fixture: it takes four bytes, and MariaDB's older
        // utf8 character set stops at three.
        config.addSource("qmaria", "MariaDB",
                         mariadbSettings(s_cmp->server.port(), {{"CharacterSet", "utf8mb4"}}));
        config.writeForProcess();
        s_office = std::make_unique<Office>(std::vector<const char16_t*>{u"libadodrv.so"});
        s_cmp->office = s_office.get();
        Dialect& d = s_cmp->dialect;
        d.name = "qmaria";
        // The named key alone, with the same rules as in PostgreSQL: SET NULL for updates and
        // CASCADE for deletes, shown as 2 and 0. The key on the unique column "code" does not
        // appear in this list.
        d.crossReference = "cross|adoparent|id|adochild|pid|1|2|0|tochild\n";
        d.longBinaryType = "LONGBLOB";
        // One text runs one statement here: a procedure gives the results (and its status).
        d.multipleResultsSetup = "DELIMITER $$\nCREATE PROCEDURE adotwo() BEGIN SELECT k, v "
                                 "FROM adocursed ORDER BY k; SELECT 'last'; END$$";
        // Two SELECTs and the status of the CALL itself, which arrives as a count, give the three
        // results expected below.
        d.multipleResultsSql = "CALL adotwo()";
        d.multipleResults = 3;
        // DELIMITER is a command of the client and not SQL. It makes "$$" the end of a statement,
        // so the semicolons within the bodies reach the server as part of the procedure.
        d.resultsSetup =
            "DELIMITER $$\nCREATE PROCEDURE onetwothree() BEGIN SELECT 1; SELECT 2; SELECT 3; "
            "END$$\nCREATE PROCEDURE laterfailure() BEGIN SELECT 1; SIGNAL SQLSTATE '45000' SET "
            "MESSAGE_TEXT = 'late failure'; END$$";
        d.resultTexts = {"CALL onetwothree()"};
        d.oneTwoThreeSql = "CALL onetwothree()";
        d.laterFailureSql = "CALL laterfailure()";
        std::string out;
        // Much the same rows as in PostgreSQL, with MariaDB's types. DATETIME(2) keeps the
        // hundredths of the time stamp, which a plain DATETIME would drop.
        std::string fixture =
            "CREATE TABLE kinds (id INTEGER PRIMARY KEY, small SMALLINT, big BIGINT, num DOUBLE, "
            "amount DECIMAL(12,3), txt VARCHAR(100), memo TEXT, bin BLOB, day DATE, clock TIME, "
            "stamp DATETIME(2));"
            "INSERT INTO kinds VALUES (1, 7, 9007199254740993, 2.5, 12.345, 'plain', 'memo', "
            "X'00ff10', '2009-11-16', '12:34:56', '2009-11-16 12:34:56.78');"
            "INSERT INTO kinds VALUES (2, -32768, -9223372036854775808, -1e300, -0.001, "
            "'Grüße 漢字 😀', repeat('abcdefghij', 500), unhex(repeat('00ff7f80', 1250)), "
            "'1999-12-31', '23:59:59', '2000-02-29 23:59:59');"
            "INSERT INTO kinds (id) VALUES (3);"
            "CREATE TABLE people (pid INTEGER PRIMARY KEY, name VARCHAR(50) NOT NULL, age INTEGER);"
            "CREATE INDEX people_name ON people(name);"
            "INSERT INTO people VALUES (1, 'Ada', 36), (2, 'Bob', 41), (3, 'Cy', NULL);";
        // The message is kept, and the function goes on: what follows mostly fills in texts, and
        // SetUp fails the cases because s_error is set.
        if (!s_cmp->native(fixture, &out))
            s_error = "the mariadb client could not write the fixture: " + out;
        // The catalog's users and groups: the test user makes and grants them.
        if (!s_cmp->server.rootSql(
                "GRANT ALL PRIVILEGES ON *.* TO '" + testUser() + "'@'%' WITH GRANT OPTION", &out))
            s_error = "the test user could not be given the rights over users: " + out;
        d.selects = {
            "SELECT id, small, big, num, amount, txt, memo, bin, day, clock, stamp FROM kinds "
            "ORDER BY id",
            "SELECT name, age FROM people ORDER BY pid", "SELECT count(*), max(txt) FROM kinds"};
        d.paramsTable = "CREATE TABLE params (i INTEGER, s SMALLINT, b BIGINT, d DOUBLE, t "
                        "VARCHAR(100), lt TEXT, bl BLOB, dt DATE, ts DATETIME(2), n DECIMAL(10,3))";
        // MariaDB sorts NULLs first. "i IS NULL" is 0 for the row of values and 1 for the row of
        // NULLs, so sorting by it first puts the NULLs last, as paramsExpected has them.
        d.paramsCheck = "SELECT i, s, b, d, t, length(lt), md5(bl), dt, ts, n FROM params ORDER BY "
                        "i IS NULL, i";
        std::string blob;
        for (int i = 0; i < 3000; ++i)
            blob += char(i % 251);
        std::string md5;
        s_cmp->native("SELECT md5(unhex('" +
                          hex(reinterpret_cast<const unsigned char*>(blob.data()), blob.size()) +
                          "'))",
                      &md5);
        // The client's batch output separates cells by tabs and writes NULL as a word, so the
        // second row is ten times "NULL" here where psql shows empty cells.
        d.paramsExpected = "-123456\t-32768\t-9007199254740993\t0.1\tÜnïcödé ✓ 漢字\t5000\t" +
                           md5.substr(0, md5.size() - 1) +
                           "\t2024-02-29\t2009-11-16 12:34:56.78\t12.345\n"
                           "NULL\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\n";
        d.tablesSql = "SELECT table_name FROM information_schema.tables WHERE table_schema = "
                      "'quordb' AND table_type = 'BASE TABLE' ORDER BY 1";
        d.columnsSql = "SELECT concat(column_name, '|', IF(is_nullable = 'YES', 1, 0)) FROM "
                       "information_schema.columns WHERE table_schema = 'quordb' AND table_name = "
                       "'people' ORDER BY ordinal_position";
        d.keysSql = "SELECT column_name FROM information_schema.key_column_usage WHERE "
                    "table_schema = 'quordb' AND table_name = 'people' AND constraint_name = "
                    "'PRIMARY' ORDER BY ordinal_position";
        // The view has a row for each column of an index, hence DISTINCT. The primary key's own
        // index is left out, so the check is about the index made by name.
        d.indexesSql = "SELECT DISTINCT index_name FROM information_schema.statistics WHERE "
                       "table_schema = 'quordb' AND table_name = 'people' AND index_name <> "
                       "'PRIMARY' ORDER BY 1";
        // One statement: the client would cut a body at its semicolons.
        d.metaProcedure = "adodouble";
        // Covers all three directions of a parameter: a goes in, b comes out, c goes both ways.
        // With a = 21 and c = 'hi' the caller gets b = 42 and c = 'hi!'. catalogKindsAgree
        // compares the catalog rows of this same procedure, so metaProcedureSql stays empty.
        d.procedureSql = "CREATE PROCEDURE adodouble(IN a INT, OUT b INT, INOUT c VARCHAR(20)) "
                         "SELECT a * 2, CONCAT(c, '!') INTO b, c";
        // concat_ws leaves out a NULL together with its separator, so without coalesce the line
        // for id would be "id|int|NO" and the cells would shift. With it the empty cells stay:
        // "id|int||NO|".
        d.alteredSql =
            "SELECT concat_ws('|', column_name, data_type, "
            "coalesce(character_maximum_length, ''), is_nullable, coalesce(column_default, "
            "'')) FROM information_schema.columns WHERE table_schema = 'quordb' AND "
            "table_name = 'adoalter' ORDER BY ordinal_position";
        // The same changes as in PostgreSQL, in MariaDB's words. A nullable column without a
        // default shows the word NULL as its default, while id, which is NOT NULL, has none and
        // shows an empty cell.
        d.alteredExpected = "id|int||NO|\ntitle|varchar|40|NO|'it''s'\namount|int||YES|NULL\n";
        d.columnListSql = [](const std::string& table)
        {
            return "SELECT group_concat(column_name ORDER BY ordinal_position SEPARATOR ' ') FROM "
                   "information_schema.columns WHERE table_schema = 'quordb' AND table_name = '" +
                   table + "'";
        };
        d.indexSql = "SELECT concat(index_name, '|', non_unique, '|', column_name, '|', collation) "
                     "FROM information_schema.statistics WHERE table_schema = 'quordb' AND "
                     "table_name = 'people' AND index_name = 'adox_age_desc'";
        // Read as name, non_unique, column, direction: 0 means that the index is unique and D that
        // it descends.
        d.indexExpected = "adox_age_desc|0|age|D\n";
        // The LEFT JOIN keeps the primary key, which has no row among the referential constraints.
        // coalesce then turns its missing table and rule into empty texts, since concat with a
        // NULL among its arguments gives NULL for the whole line.
        d.constraintsSql =
            "SELECT concat(c.constraint_name, '|', c.constraint_type, '|', "
            "coalesce(r.referenced_table_name, ''), '|', coalesce(r.delete_rule, '')) FROM "
            "information_schema.table_constraints c LEFT JOIN "
            "information_schema.referential_constraints r ON r.constraint_schema = "
            "c.constraint_schema AND r.constraint_name = c.constraint_name WHERE "
            "c.table_schema = 'quordb' AND c.table_name = 'adoxtrips'";
        // In the byte order of sortedLines capitals come before small letters, so PRIMARY stands
        // first here, while the foreign key stands first in PostgreSQL.
        d.constraintsExpected =
            "PRIMARY|PRIMARY KEY||\nadox_trips_who|FOREIGN KEY|people|SET NULL\n";
        // MariaDB gives this name to the primary key of any table, whatever name was asked for.
        d.primaryKeyName = "PRIMARY";
        // Users and roles share one table here, and is_role tells them apart. A user has a row for
        // each host it may come from, hence DISTINCT, and the anonymous user with its empty name
        // is left out.
        d.usersSql = "SELECT DISTINCT User FROM mysql.user WHERE is_role = 'N' AND User <> ''";
        d.takeNameSql = "CREATE USER 'adox_taken'@'%'";
        d.freeNameSql = "DROP USER 'adox_taken'@'%'";
        d.groupsSql = "SELECT User FROM mysql.user WHERE is_role = 'Y'";
        d.membersSql = [](const std::string& group)
        { return "SELECT User FROM mysql.roles_mapping WHERE Role = " + group; };
        // The rights as a set ("SELECT,INSERT").
        d.rightsSql = [](const std::string& grantee)
        {
            // The set is stored with words like "Select,Insert"; upper brings them to PostgreSQL's
            // spelling. The commas are split later, by the tableRights function in
            // adoCatalogWorks.
            return "SELECT upper(Table_priv) FROM mysql.tables_priv WHERE Db = 'quordb' AND "
                   "Table_name = 'people' AND User = " +
                   grantee;
        };
    }
    // As for PostgreSQL, the office is let go before its server stops, and the check covers a
    // set-up that made no s_cmp.
    static void TearDownTestSuite()
    {
        s_office.reset();
        if (s_cmp)
            s_cmp->server.stop();
        s_cmp.reset();
    }
    void SetUp() override { ASSERT_TRUE(s_error.empty()) << "MariaDB: " << s_error; }

    static inline std::unique_ptr<MariadbComparison> s_cmp;
    static inline std::unique_ptr<Office> s_office;
    static inline std::string s_error;
};

TEST_F(OdbcMariadbTest, AgreesWithPyodbcAndTheMariadbClient)
{
    {
        SCOPED_TRACE("selects");
        s_cmp->selectsMatchThePeer();
    }
    {
        SCOPED_TRACE("parameters");
        s_cmp->parametersRoundTrip();
    }
    {
        SCOPED_TRACE("catalog");
        s_cmp->catalogMatchesTheServer();
    }
    {
        SCOPED_TRACE("columns read again");
        readagain::columnsAnswerTheSameValue(s_cmp->connect(), {0, 0, 1});
    }
    {
        SCOPED_TRACE("several results");
        try
        {
            s_cmp->everyResultArrives();
        }
        catch (const qdbc::SQLException& e)
        {
            ADD_FAILURE() << message(e);
        }
    }
    {
        SCOPED_TRACE("cursor changes");
        // The same three rows as for PostgreSQL, with the tabs of this client. It has to be set
        // before both cursorChanges and adoAgrees.
        s_cmp->expectedCursorRows = "1\tuno\n3\tthree\n4\tfour\n";
        try
        {
            s_cmp->cursorChanges();
        }
        catch (const qdbc::SQLException& e)
        {
            ADD_FAILURE() << message(e);
        }
    }
    {
        SCOPED_TRACE("login");
        s_cmp->loginIsChecked();
    }
    SCOPED_TRACE("ADO driver");
    // Comes last because it builds on what was set before it, the expected cursor rows, and
    // because it adds many tables and objects of its own to the database.
    s_cmp->adoAgrees();
}

} // namespace
