// The Adabas driver through the office: URL rules, the client library binding, connections,
// statements, result sets and metadata against a SQLite data source reached through the test
// client library, read back by pyodbc on the same data source.

#include "adabastest.hxx"

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/DriverPropertyInfo.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/qdbc/XParameters.hxx>
#include <com/tav/quor/qdbc/XPreparedStatement.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaDataSupplier.hxx>
#include <com/tav/quor/qdbcx/XDataDefinitionSupplier.hxx>
#include <com/tav/quor/qdbcx/XDropCatalog.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>

using namespace adabastest;
namespace DataType = com::tav::quor::qdbc::DataType;
namespace qdbcxapi = com::tav::quor::qdbcx;

namespace
{

// Exercises the driver from URL to result set over a SQLite data source, with pyodbc as the second
// reader of the same rows. The setup turns on the driver manager's trace; a test then creates the
// goods table if it needs rows, loads the client library, opens the office and connects, in that
// order. Tests of failing connections leave out the step whose absence they check. The tests then
// compare values, types, cursor moves and SQL states, and one reads the trace to see what reached
// the ODBC call.
class AdabasDriverTest : public AdabasFixture
{
protected:
    /** The driver manager takes whether it traces once a process: every case traces, into the
        process's ODBC folder, so the case that reads the trace finds it however cases run. */
    void SetUp() override
    {
        AdabasFixture::SetUp();
        // A fatal assertion in the base class leaves only the base method, so without this return
        // the code below would work on a half-built configuration.
        if (HasFatalFailure())
            return;
        // The trace section goes ahead of the existing driver entries, which are kept. It has to
        // be written before the first connection of the process, when the driver manager decides
        // on tracing.
        config.drivers = "[ODBC]\nTrace=Yes\nTraceFile=" + traceFile() + "\n\n" + config.drivers;
        config.writeForProcess();
    }
    std::string traceFile() const { return config.dir + "/dm.trace"; }

    // Called by the tests that read rows. The three rows mix NULL in different columns, a name
    // beyond ASCII given as UTF-8 bytes and a very large negative number; weight is FLOAT and
    // price DOUBLE, so that the type correction has something to act on.
    void fixture()
    {
        sqlite("CREATE TABLE goods (id INTEGER NOT NULL PRIMARY KEY, name VARCHAR(20), "
               "price DOUBLE, weight FLOAT, made TIMESTAMP);"
               "INSERT INTO goods VALUES (1, 'tea', 2.5, 0.25, '2020-01-02 03:04:05');"
               "INSERT INTO goods VALUES (2, 'caf\xc3\xa9', NULL, 1.5, NULL);"
               "INSERT INTO goods VALUES (3, NULL, -1e300, 0, '1999-12-31 23:59:59');");
    }
};

TEST_F(AdabasDriverTest, AcceptsItsPrefixAndDescribesItself)
{
    openOffice();
    // The prefix is compared with case and needs its final colon: "qdbc:adabas" is refused, while
    // "qdbc:adabas:" with nothing after it is accepted.
    const std::pair<const char*, bool> urls[] = {
        {"qdbc:adabas:", true},      {"qdbc:adabas:SHOP", true},
        {"qdbc:adabas::SHOP", true}, {"qdbc:adabas:HOST:SHOP", true},
        {"QDBC:ADABAS:SHOP", false}, {"qdbc:adabas", false},
        {"qdbc:odbc:SHOP", false},   {"", false}};
    for (const auto& [url, accepted] : urls)
        EXPECT_EQ(driver->acceptsURL(ou(url)), accepted) << url;

    // Connecting with another driver's URL gives an empty reference, whereas asking for its
    // properties raises an error, as checked further down.
    EXPECT_FALSE(connect("qdbc:odbc:SHOP", {}).is());
    EXPECT_EQ(driver->getMajorVersion(), 1);
    EXPECT_EQ(driver->getMinorVersion(), 0);
    orv::Reference<lang::XServiceInfo> info(driver, orv::QUERY_THROW);
    EXPECT_EQ(utf8(info->getImplementationName()), "com.tav.quor.comp.qdbcx.adabas.ODriver");
    EXPECT_TRUE(info->supportsService(u"com.tav.quor.qdbc.Driver"));
    EXPECT_TRUE(info->supportsService(u"com.tav.quor.qdbcx.Driver"));
    // Service names are compared with case, so a small d is enough to miss.
    EXPECT_FALSE(info->supportsService(u"com.tav.quor.qdbc.driver"));

    orv::Sequence<qdbc::DriverPropertyInfo> props = driver->getPropertyInfo(u"qdbc:adabas:", {});
    const std::pair<const char*, const char*> expected[] = {{"ShutdownDatabase", ""},
                                                            {"ControlUser", "0"},
                                                            {"ControlPassword", ""},
                                                            {"DataCacheSizeIncrement", ""},
                                                            {"CharSet", ""}};
    // The loop below compares by position, so the order of the properties is part of what is
    // checked; the assertion keeps it from indexing past the end.
    ASSERT_EQ(props.getLength(), 5);
    for (sal_Int32 i = 0; i < 5; ++i)
    {
        EXPECT_EQ(utf8(props[i].Name), expected[i].first);
        EXPECT_EQ(utf8(props[i].Value), expected[i].second);
        EXPECT_FALSE(props[i].IsRequired);
    }
    try
    {
        driver->getPropertyInfo(u"qdbc:odbc:x", {});
        ADD_FAILURE() << "a foreign URL was described";
    }
    catch (const qdbc::SQLException& e)
    {
        EXPECT_EQ(utf8(e.Message), "The driver does not accept this URL.");
    }
    try
    {
        orv::Reference<qdbcxapi::XDropCatalog>(driver, orv::QUERY_THROW)->dropCatalog(u"SHOP", {});
        ADD_FAILURE() << "dropCatalog did something";
    }
    catch (const qdbc::SQLException& e)
    {
        // HYC00 is the ODBC state for an optional feature that is not implemented.
        EXPECT_EQ(utf8(e.SQLState), "HYC00") << message(e);
    }
}

// Each failed binding is tried again by the next connect.
TEST_F(AdabasDriverTest, ConnectWithoutClientSaysWhatIsMissing)
{
    ::unsetenv("DBROOT");
    // DBROOT is already unset here, so the driver finds no database root when it first looks for
    // its client.
    openOffice();
    try
    {
        connect("qdbc:adabas:SHOP", {});
        ADD_FAILURE() << "connected without a database root";
    }
    catch (const qdbc::SQLException& e)
    {
        EXPECT_EQ(utf8(e.Message), "\xe6\x9c\xaa\xe8\xae\xbe\xe7\xbd\xae\xe6\x9c\x89\xe6\x95\x88"
                                   "\xe7\x9a\x84\xe6\x95\xb0\xe6\x8d\xae\xe5\xba\x93\xe8\xb7\xaf"
                                   "\xe5\xbe\x84\xe3\x80\x82");
        EXPECT_EQ(e.ErrorCode, 1000);
        EXPECT_EQ(utf8(e.SQLState), "");
    }
    ::setenv("DBROOT", root.c_str(), 1);
    // Now the root is set but the client library has not been put there, so the second attempt
    // gets one step further and the message names the library it could not load.
    try
    {
        connect("qdbc:adabas:SHOP", {});
        ADD_FAILURE() << "connected without the client library";
    }
    catch (const qdbc::SQLException& e)
    {
        EXPECT_EQ(utf8(e.Message), "SQLOD32.DLL");
        EXPECT_EQ(e.ErrorCode, 1000);
    }
}

TEST_F(AdabasDriverTest, ReadsRowsAsAnotherClientDoes)
{
    fixture();
    loadClient();
    openOffice();
    orv::Reference<qdbc::XConnection> xConnection =
        connect("qdbc:adabas:SHOP", {{"user", orv::Any(rtl::OUString(u"clerk"))},
                                     {"password", orv::Any(rtl::OUString(u"secret"))}});
    ASSERT_TRUE(xConnection.is());
    // ORDER BY fixes the order where several rows come back, so that both clients can be compared
    // row by row. The last query matches no row and checks that an empty result is the same for
    // both.
    for (const char* sql : {"SELECT id, name, price FROM goods ORDER BY id",
                            "SELECT name FROM goods WHERE id > 1 ORDER BY id DESC",
                            "SELECT id FROM goods WHERE id = 99"})
    {
        orv::Reference<qdbc::XResultSet> xRs =
            xConnection->createStatement()->executeQuery(ou(sql));
        EXPECT_EQ(rowsOf(xRs), peerRows("DSN=SHOP", sql)) << sql;
    }

    orv::Reference<qdbc::XPreparedStatement> xPrepared =
        xConnection->prepareStatement(u"SELECT name FROM goods WHERE id = ?");
    // Parameters count from 1, so this binds the value 2 to the first placeholder. The peer runs
    // the same query with the number written out; the row holds the name beyond ASCII.
    orv::Reference<qdbc::XParameters>(xPrepared, orv::QUERY_THROW)->setInt(1, 2);
    EXPECT_EQ(rowsOf(xPrepared->executeQuery()),
              peerRows("DSN=SHOP", "SELECT name FROM goods WHERE id = 2"));

    orv::Reference<qdbc::XDatabaseMetaData> xMeta = xConnection->getMetaData();
    // The connection hands out one metadata object, not a new one per call.
    EXPECT_EQ(xMeta, xConnection->getMetaData());
    // The URL carries neither the user nor the password given to connect.
    EXPECT_EQ(utf8(xMeta->getURL()), "qdbc:adabas:SHOP");
    EXPECT_TRUE(xMeta->supportsIntegrityEnhancementFacility());
}

TEST_F(AdabasDriverTest, CorrectsFloatingAndTimestampTypes)
{
    fixture();
    loadClient();
    openOffice();
    orv::Reference<qdbc::XConnection> xConnection = connect("qdbc:adabas:SHOP", {});
    orv::Reference<qdbc::XResultSet> xTypes = xConnection->getMetaData()->getTypeInfo();
    orv::Reference<qdbc::XRow> xRow(xTypes, orv::QUERY_THROW);
    // Entries are collected as "name:precision " with a closing blank, so a search for ":18 "
    // matches the whole number and not a part of a longer one.
    std::string doubles, timestamps;
    while (xTypes->next())
    {
        // The columns follow the ODBC type catalog: 1 is the type's name, 2 its data type and 3
        // its size.
        const sal_Int32 type = xRow->getInt(2);
        EXPECT_NE(type, DataType::FLOAT) << utf8(xRow->getString(1));
        EXPECT_NE(type, DataType::REAL) << utf8(xRow->getString(1));
        if (type == DataType::DOUBLE)
            doubles += utf8(xRow->getString(1)) + ":" + std::to_string(xRow->getInt(3)) + " ";
        if (type == DataType::TIMESTAMP)
            timestamps += std::to_string(xRow->getInt(3)) + " ";
    }
    // Floating types have to appear as DOUBLE with the precision 18, and no entry may keep 15.
    EXPECT_NE(doubles.find(":18 "), std::string::npos) << doubles;
    EXPECT_EQ(doubles.find(":15 "), std::string::npos) << doubles;
    ASSERT_FALSE(timestamps.empty());
    // Each timestamp type has to report 27, so the collected text consists of the characters 2, 7
    // and blank alone.
    EXPECT_EQ(timestamps.find_first_not_of("27 "), std::string::npos) << timestamps;

    orv::Reference<qdbc::XResultSet> xRs =
        xConnection->createStatement()->executeQuery(u"SELECT weight, price, id FROM goods");
    orv::Reference<qdbc::XResultSetMetaData> xRsMeta =
        orv::Reference<qdbc::XResultSetMetaDataSupplier>(xRs, orv::QUERY_THROW)->getMetaData();
    // The correction also applies to the columns of a result set: weight was declared FLOAT and
    // must not be reported as such. Column numbers start at 1.
    for (sal_Int32 i = 1; i <= xRsMeta->getColumnCount(); ++i)
        EXPECT_NE(xRsMeta->getColumnType(i), DataType::FLOAT) << i;
}

TEST_F(AdabasDriverTest, NullabilityComesFromTheParsedQuery)
{
    fixture();
    loadClient();
    openOffice();
    orv::Reference<qdbc::XConnection> xConnection = connect("qdbc:adabas:SHOP", {});
    orv::Reference<qdbc::XResultSet> xRs =
        xConnection->createStatement()->executeQuery(u"SELECT id, name FROM goods");
    orv::Reference<qdbc::XResultSetMetaData> xMeta =
        orv::Reference<qdbc::XResultSetMetaDataSupplier>(xRs, orv::QUERY_THROW)->getMetaData();
    // The catalog knows id as NOT NULL and name as nullable; a text the parser cannot read
    // leaves the answer to the ODBC driver.
    EXPECT_EQ(xMeta->isNullable(1), 0);
    // The answers are the ODBC codes, 0 for a column without NULLs and 1 for a nullable one; id
    // was declared NOT NULL and name was not.
    EXPECT_EQ(xMeta->isNullable(2), 1);
    EXPECT_FALSE(xMeta->isAutoIncrement(2));
}

TEST_F(AdabasDriverTest, StatementsRefuseCursorSettings)
{
    fixture();
    loadClient();
    openOffice();
    orv::Reference<qdbc::XConnection> xConnection = connect("qdbc:adabas:SHOP", {});
    // Plain and prepared statements are both tried, since both have to refuse the settings.
    const orv::Reference<beans::XPropertySet> statements[] = {
        orv::Reference<beans::XPropertySet>(xConnection->createStatement(), orv::QUERY_THROW),
        orv::Reference<beans::XPropertySet>(xConnection->prepareStatement(u"SELECT id FROM goods"),
                                            orv::QUERY_THROW)};
    const std::pair<const char16_t*, orv::Any> settings[] = {
        {u"ResultSetConcurrency", orv::Any(sal_Int32(1007))},
        {u"ResultSetType", orv::Any(sal_Int32(1003))},
        {u"EscapeProcessing", orv::Any(true)}};
    for (const auto& xStatement : statements)
    {
        for (const auto& [name, value] : settings)
        {
            bool refused = false;
            try
            {
                xStatement->setPropertyValue(rtl::OUString(name), value);
            }
            catch (const qdbc::SQLException& e)
            {
                refused = true;
                EXPECT_EQ(utf8(e.SQLState), "HYC00") << message(e);
            }
            // The two cursor settings have to be refused and EscapeProcessing accepted. The flag
            // makes a missing exception fail the test as well as an unexpected one.
            EXPECT_EQ(refused, rtl::OUString(name) != u"EscapeProcessing") << utf8(name);
        }
    }
}

TEST_F(AdabasDriverTest, UnknownDataSourceRaisesTheDriversDiagnostics)
{
    // No table is created, as the connection fails before a query could run.
    loadClient();
    openOffice();
    try
    {
        connect("qdbc:adabas:NOWHERE", {});
        ADD_FAILURE() << "connected to a data source that does not exist";
    }
    catch (const qdbc::SQLException& e)
    {
        // IM002 is the driver manager's state for a data source name it cannot find; it reaches
        // the caller unchanged.
        EXPECT_EQ(utf8(e.SQLState), "IM002") << message(e);
    }
}

TEST_F(AdabasDriverTest, HostNameJoinsTheDataSourceName)
{
    fixture();
    loadClient();
    openOffice();
    orv::Reference<qdbc::XConnection> xConnection =
        connect("qdbc:adabas:SHOP", {{"HostName", orv::Any(rtl::OUString(u"dbhost"))}});
    // The host goes in front of the data source name with a colon between them: dbhost and SHOP
    // give dbhost:SHOP.
    EXPECT_EQ(utf8(xConnection->getMetaData()->getURL()), "qdbc:adabas:dbhost:SHOP");
}

TEST_F(AdabasDriverTest, CatalogOfAConnectionIsItsOwnAndShared)
{
    fixture();
    loadClient();
    openOffice();
    orv::Reference<qdbc::XConnection> xConnection = connect("qdbc:adabas:SHOP", {});
    orv::Reference<qdbcxapi::XDataDefinitionSupplier> xSupplier(driver, orv::QUERY_THROW);
    orv::Reference<qdbcxapi::XTablesSupplier> xFirst =
        xSupplier->getDataDefinitionByConnection(xConnection);
    ASSERT_TRUE(xFirst.is());
    // Asking twice for the same connection gives the same catalog object, so its collections are
    // shared by the callers.
    EXPECT_EQ(xFirst, xSupplier->getDataDefinitionByConnection(xConnection));
    EXPECT_TRUE(xFirst->getTables()->hasByName(u"goods"));

    // A connection of another driver object is not this driver's.
    orv::Reference<qdbc::XDriver> xOther(
        factory->createInstance(u"com.tav.quor.comp.qdbcx.adabas.ODriver"), orv::QUERY_THROW);
    orv::Reference<qdbc::XConnection> xForeign =
        xOther->connect(u"qdbc:adabas:SHOP", orv::Sequence<beans::PropertyValue>());
    // A connection made by the other driver object, and below it an empty reference, give no
    // catalog and raise no exception.
    EXPECT_FALSE(xSupplier->getDataDefinitionByConnection(xForeign).is());
    EXPECT_FALSE(xSupplier->getDataDefinitionByConnection({}).is());
}

} // namespace

namespace
{

// Every move but next scrolls without reading, steps back one row and fetches it.
TEST_F(AdabasDriverTest, MovesByScrollingThenFetching)
{
    fixture();
    loadClient();
    openOffice();
    orv::Reference<qdbc::XConnection> xConnection = connect("qdbc:adabas:SHOP", {});
    // The ids are 1 to 3 and sorted, so the id read is also the position of the row.
    orv::Reference<qdbc::XResultSet> xRs =
        xConnection->createStatement()->executeQuery(u"SELECT id FROM goods ORDER BY id");
    orv::Reference<qdbc::XRow> xRow(xRs, orv::QUERY_THROW);
    struct Step
    {
        const char* move;
        bool result;
        sal_Int32 id; // 0: not read
    };
    // The steps depend on each other, as one cursor runs through them. After last, first and
    // absolute(2), relative(1) leads from row 2 to 3 and previous back to 2, where a refresh
    // stays. Near the end, previous from row 1 fails and leaves the cursor before the first row,
    // so next reads 1 again.
    const Step steps[] = {{"next", true, 1},      {"last", true, 3},      {"first", true, 1},
                          {"absolute2", true, 2}, {"relative1", true, 3}, {"previous", true, 2},
                          {"refresh", true, 2},   {"first", true, 1},     {"previous", false, 0},
                          {"next", true, 1}};
    for (const Step& s : steps)
    {
        const std::string move = s.move;
        // refreshRow returns nothing, so the value stays true and agrees with the step's expected
        // result.
        bool result = true;
        if (move == "next")
            result = xRs->next();
        else if (move == "last")
            result = xRs->last();
        else if (move == "first")
            result = xRs->first();
        else if (move == "absolute2")
            result = xRs->absolute(2);
        else if (move == "relative1")
            result = xRs->relative(1);
        else if (move == "previous")
            result = xRs->previous();
        else
            xRs->refreshRow();
        EXPECT_EQ(result, s.result) << move;
        // An id of 0 marks a step that ends on no row, where there is no value to read.
        if (s.id)
        {
            EXPECT_EQ(xRow->getInt(1), s.id) << move;
        }
    }

    orv::Reference<qdbc::XResultSet> xEmpty =
        xConnection->createStatement()->executeQuery(u"SELECT id FROM goods WHERE id > 9");
    // With no rows a move to the first one reports false instead of raising an error, and next
    // does the same afterwards.
    EXPECT_FALSE(xEmpty->first());
    EXPECT_FALSE(xEmpty->next());
}

// SQLConnect gets at most 20 bytes of the user, as the driver manager's trace shows.
TEST_F(AdabasDriverTest, ConnectCutsTheUserToTheClientsBuffer)
{
    fixture();
    loadClient();
    openOffice();
    // The name is 21 bytes long and its last byte differs from the rest, so a cut after 20 bytes
    // shows in the trace.
    const std::string user = std::string(20, 'u') + "X";
    EXPECT_TRUE(connect("qdbc:adabas:SHOP", {{"user", orv::Any(ou(user))}}).is());
    const std::string trace = readFile(traceFile());
    ASSERT_FALSE(trace.empty()) << "the driver manager wrote no trace";
    // The first 20 bytes must be in the trace; without this check a trace that lacks the user
    // altogether would pass the next one.
    EXPECT_NE(trace.find(std::string(20, 'u')), std::string::npos);
    EXPECT_EQ(trace.find(user), std::string::npos) << "the 21st byte reached SQLConnect";

    // A data source name longer than the driver manager takes is its error, not a crash.
    try
    {
        connect("qdbc:adabas:" + std::string(3000, 'n'), {});
        ADD_FAILURE() << "an overlong data source name connected";
    }
    catch (const qdbc::SQLException& e)
    {
        // HY090 is the ODBC state for an invalid string or buffer length.
        EXPECT_EQ(utf8(e.SQLState), "HY090") << message(e);
    }
}

} // namespace
