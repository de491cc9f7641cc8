// The address book driver over a Thunderbird profile the test writes: cards queried with WHERE
// and LIKE against sqlite3's answers over the same cards, and changes sqlite3 reads back; over
// an LDAP directory of a slapd the test starts, rows compared with ldapsearch's.
#include "ldaptestserver.hxx"
#include "officedrivertest.hxx"
#include "runcommand.hxx"
#include <mozprofile/bootstrap.hxx>

#include <office/bootstrap.hxx>

#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/ResultSetType.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <com/tav/quor/qdbc/XPreparedStatement.hxx>
#include <com/tav/quor/qdbc/XDriver.hxx>
#include <com/tav/quor/qdbc/XDriverAccess.hxx>
#include <com/tav/quor/qdbc/XParameters.hxx>
#include <com/tav/quor/qdbc/XResultSetUpdate.hxx>
#include <com/tav/quor/qdbc/XRowUpdate.hxx>
#include <com/tav/quor/qdbcx/XDataDefinitionSupplier.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/mozilla/XMozillaBootstrap.hxx>
#include <com/tav/quor/mozilla/XProfileControl.hxx>
#include <com/tav/quor/mozilla/MozillaProductKind.hxx>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <fstream>
#include <thread>

namespace
{
using namespace filedrivertest;
namespace fs = std::filesystem;

// The independent reader and writer the driver is checked against. SetUp() stops the test with a
// hint when it is not installed, rather than letting the comparisons fail one by one.
const char* const SQLITE3 = "/usr/bin/sqlite3";
// Thunderbird's tables of an abook.sqlite.
const char* const BOOK_SCHEMA =
    "CREATE TABLE cards (uid TEXT PRIMARY KEY, localId INTEGER);"
    "CREATE TABLE properties (card TEXT, name TEXT, value TEXT);"
    "CREATE TABLE lists (uid TEXT PRIMARY KEY, localId INTEGER, name TEXT,"
    " nickName TEXT, description TEXT);"
    "CREATE TABLE list_cards (list TEXT, card TEXT, PRIMARY KEY(list, card));";

// The card fields as columns of a query over Thunderbird's name/value rows, for sqlite3.
std::string pivot(const std::vector<std::string>& rFields)
{
    // Builds one scalar subquery for each field, named as the field, over the alias c for the
    // card. A card without a row for the field gets NULL there, which is what the driver is
    // expected to show. The field names are pasted in without quoting, so they have to be plain
    // identifiers.
    std::string aSql = "SELECT ";
    for (size_t i = 0; i < rFields.size(); ++i)
        aSql += (i ? ", " : "") +
                std::string("(SELECT value FROM properties WHERE card = c.uid"
                            " AND name = '") +
                rFields[i] + "') AS " + rFields[i];
    return aSql + " FROM cards c";
}

// Writes a Thunderbird root with two profiles before each test and points the driver at it through
// an environment variable. The tests then send statements through connect() and run the equivalent
// SQL through sqlite() on the same file. Since the database files are shared with an outside
// program, changes can be checked in both directions. Derived fixtures add an LDAP server to this.
class AddressBookDriverTest : public OfficeDriverTest
{
protected:
    AddressBookDriverTest() : OfficeDriverTest({u"libaddrbookdrv.so"}, "abook-test") {}

    // Uses ASSERT for the tool check: a fatal failure in SetUp() keeps the test body from running.
    void SetUp() override
    {
        OfficeDriverTest::SetUp();
        ASSERT_TRUE(fs::exists(SQLITE3)) << "install sqlite3 (the command-line client)";
        m_aRoot = path("Thunderbird");
        fs::create_directories(m_aRoot + "/Profiles/x1.default");
        fs::create_directories(m_aRoot + "/Profiles/x2.other");
        // The first profile is marked as default, so a URL without a profile name leads to it; the
        // second is reached by its name. The paths are relative to the folder of this file.
        write("Thunderbird/profiles.ini", "[General]\nStartWithLastProfile=1\n"
                                          "[Profile0]\nName=default\nIsRelative=1\n"
                                          "Path=Profiles/x1.default\nDefault=1\n"
                                          "[Profile1]\nName=other\nIsRelative=1\n"
                                          "Path=Profiles/x2.other\n");
        ::setenv("MOZILLA_THUNDERBIRD_PROFILE_ROOT", (m_aRoot + "/").c_str(), 1);
        m_aBook = m_aRoot + "/Profiles/x1.default/abook.sqlite";
        // The cards are uneven on purpose. Card c has no mail address, d has no first name, and
        // two cards have no city, so conditions meet missing fields. Card d also has a row without
        // a field name, which the driver has to pass over.
        sqlite(m_aBook,
               std::string(BOOK_SCHEMA) +
                   "INSERT INTO cards VALUES ('a', 1), ('b', 2), ('c', 3), ('d', 4);"
                   "INSERT INTO properties VALUES"
                   " ('a', 'FirstName', 'Ada'), ('a', 'LastName', 'Lovelace'),"
                   " ('a', 'PrimaryEmail', 'ada@example.org'), ('a', 'WorkCity', 'London'),"
                   " ('b', 'FirstName', 'Grace'), ('b', 'LastName', 'Hopper'),"
                   " ('b', 'PrimaryEmail', 'grace@navy.example'), ('b', 'WorkCity', 'Arlington'),"
                   " ('c', 'FirstName', 'Émilie'), ('c', 'LastName', 'du Châtelet'),"
                   " ('c', 'Notes', 'physicist'), ('d', 'LastName', 'Lamarr'),"
                   " ('d', 'PrimaryEmail', 'hedy@example.org'), ('d', NULL, 'broken row');");
        // This profile has the file of the collected addresses and no personal book, so tests can
        // tell from the tables which profile was opened. The file also lacks the mailing list
        // tables and still has to be readable.
        sqlite(m_aRoot + "/Profiles/x2.other/history.sqlite",
               "CREATE TABLE cards (uid TEXT PRIMARY KEY, localId INTEGER);"
               "CREATE TABLE properties (card TEXT, name TEXT, value TEXT);"
               "INSERT INTO cards VALUES ('z', 1);"
               "INSERT INTO properties VALUES ('z', 'PrimaryEmail', 'someone@example.net');");
    }
    void TearDown() override
    {
        ::unsetenv("MOZILLA_THUNDERBIRD_PROFILE_ROOT");
        // The variable applies to the whole process and is removed before the base cleans up, so
        // that no later test looks for profiles in this one's folder.
        OfficeDriverTest::TearDown();
    }

    // sqlite3's rows, NULL written as NULL.
    std::vector<std::string> sqlite(const std::string& rFile, const std::string& rSql)
    {
        std::string aOut;
        // NULL is written out because it would otherwise look like an empty text. The check is an
        // EXPECT, since a fatal assertion cannot be used in a function that returns a value; after
        // a failure the caller goes on with whatever lines were printed.
        EXPECT_EQ(quortest::run({SQLITE3, "-nullvalue", "NULL", rFile, rSql}, &aOut), 0) << aOut;
        return lines(aOut);
    }

    // Connects without properties, so the URL alone selects the product and profile.
    orv::Reference<qdbc::XConnection> connect(const std::string& rURL)
    {
        return m_xManager->getConnectionWithInfo(ou(rURL), {});
    }

    // A member function of its own, so that the test can wrap it in a try block and report the
    // message of an exception. A fatal assertion inside it leaves this function, not the test.
    void changeCards();

    // The default Thunderbird profile of a home folder, as the wizard's URL names it; null
    // when it cannot be used.
    orv::Reference<qdbc::XConnection> connectAtHome(const fs::path& rHome)
    {
        // Copied before HOME is changed, because the pointer getenv() gives may not outlast the
        // next setenv().
        const std::string aOldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
        ::setenv("HOME", rHome.c_str(), 1);
        ::unsetenv("MOZILLA_THUNDERBIRD_PROFILE_ROOT");
        orv::Reference<qdbc::XConnection> xConnection;
        // An exception becomes a test failure here instead of leaving the function, so the line
        // that puts HOME back is reached. The reference then stays empty, and the caller's
        // assertion on it ends the test.
        EXPECT_NO_THROW(xConnection = connect("qdbc:address:thunderbird:"));
        ::setenv("HOME", aOldHome.c_str(), 1);
        return xConnection;
    }

    // The folder with profiles.ini, in which both profiles lie.
    std::string m_aRoot;
    // The personal address book of the default profile; tests hand it to sqlite() to set up and to
    // verify cards.
    std::string m_aBook;
};

// Sends each condition to the driver and, over the pivoted cards, to sqlite3, and compares the
// rows in order. By default sqlite3's LIKE ignores ASCII case, so the patterns here are ones for
// which case makes no difference; the next test covers case.
TEST_F(AddressBookDriverTest, QueriesGiveTheCardsSqliteFinds)
{
    auto xConnection = connect("qdbc:address:thunderbird");
    ASSERT_TRUE(xConnection.is());
    // Holds the city as well, although it is not selected, because some conditions ask for it.
    const std::string aPivot =
        pivot({"FirstName", "LastName", "PrimaryEmail", "Notes", "WorkCity"});
    const std::string aSelect =
        "SELECT FirstName, LastName, PrimaryEmail, Notes FROM \"Personal Address Book\"";
    // The precedence cases are chosen so that a wrong grouping shows. The condition with 'Hopper'
    // AND 'Grace' OR 'Lamarr' finds two cards; read as Hopper AND (Grace OR Lamarr) it would find
    // one. In the reversed order the right reading finds card d, while grouping the OR first would
    // find none.
    const struct
    {
        const char* pWhere;
    } aCases[] = {
        {""},
        {" WHERE LastName = 'Hopper'"},
        {" WHERE LastName LIKE 'L%'"},
        {" WHERE PrimaryEmail LIKE '%@example.org' AND FirstName IS NULL"},
        {" WHERE FirstName LIKE '_mi%' OR WorkCity = 'London'"},
        {" WHERE Notes IS NOT NULL"},
        {" WHERE LastName <> 'Lovelace' AND LastName NOT LIKE '%pp%'"},
        // AND binds closer than OR, whatever the order they are written in.
        {" WHERE LastName = 'Hopper' AND FirstName = 'Grace' OR LastName = 'Lamarr'"},
        {" WHERE LastName = 'Lamarr' OR LastName = 'Hopper' AND FirstName = 'Ada'"},
        {" WHERE (LastName = 'Hopper' OR LastName = 'Lamarr') AND PrimaryEmail LIKE '%example%'"},
        // Without wildcards LIKE is equality, not "contains".
        {" WHERE LastName LIKE 'Hopper'"},
        {" WHERE LastName LIKE 'opp'"},
        {" WHERE PrimaryEmail LIKE 'ada@example.org' OR PrimaryEmail LIKE '%.org'"},
        {" WHERE PrimaryEmail LIKE '_da@%' OR FirstName LIKE '%'"},
        {" WHERE PrimaryEmail LIKE 'a.a_%' OR PrimaryEmail LIKE 'h_dy@%.org'"}, // "." is no
                                                                                // wildcard
        // A card without the field is neither equal, unequal nor unlike anything.
        {" WHERE FirstName NOT LIKE '%a%'"},
        {" WHERE FirstName <> 'Ada'"},
        {" WHERE LastName NOT LIKE 'L%' AND FirstName NOT LIKE '_mi%'"},
        {" WHERE LastName = 'Lovelace' OR Notes LIKE 'phys%'"},
        // What the book's query cannot say is evaluated row by row.
        {" WHERE NOT (LastName = 'Hopper') AND PrimaryEmail IS NOT NULL"},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pWhere);
        const std::string aWhere = c.pWhere;
        // The pivot is wrapped in an outer SELECT so that the same WHERE text can use the field
        // names as columns on both sides.
        EXPECT_EQ(query(xConnection, aSelect + aWhere),
                  sqlite(m_aBook, "SELECT FirstName, LastName, PrimaryEmail, Notes FROM (" +
                                      aPivot + ")" + aWhere));
    }
    // A prepared statement's parameter is the pattern.
    auto xPrepared =
        xConnection->prepareStatement(ou(aSelect + " WHERE LastName LIKE ? OR PrimaryEmail = ?"));
    orv::Reference<qdbc::XParameters> xParameters(xPrepared, orv::QUERY_THROW);
    // The wildcard is part of the bound value, so the driver cannot settle the kind of match when
    // it prepares the statement.
    xParameters->setString(1, u"du %");
    xParameters->setString(2, u"hedy@example.org");
    const auto aFound = rows(xPrepared->executeQuery());
    // Card c matches the pattern and card d the address. The explicit count keeps the comparison
    // below from passing with two empty results.
    EXPECT_EQ(aFound.size(), 2u);
    EXPECT_EQ(aFound,
              sqlite(m_aBook, "SELECT FirstName, LastName, PrimaryEmail, Notes FROM (" + aPivot +
                                  ") WHERE LastName LIKE 'du %' OR PrimaryEmail ="
                                  " 'hedy@example.org'"));

    // Every card field is a column, in the order the driver fixes.
    orv::Reference<qdbc::XResultSetMetaDataSupplier> xMeta(
        xConnection->createStatement()->executeQuery(u"SELECT * FROM \"Personal Address Book\""),
        orv::QUERY_THROW);
    const auto xColumns = xMeta->getMetaData();
    // The first, seventh and last name are sampled to pin the order. The metadata tests further
    // down rely on the same number of columns.
    ASSERT_EQ(xColumns->getColumnCount(), 37);
    EXPECT_EQ(utf8(xColumns->getColumnName(1)), "FirstName");
    EXPECT_EQ(utf8(xColumns->getColumnName(7)), "PreferMailFormat");
    EXPECT_EQ(utf8(xColumns->getColumnName(37)), "Notes");

    // The tables are the profile's books; the other profile has only collected addresses.
    EXPECT_EQ(rows(xConnection->getMetaData()->getTables(orv::Any(), u"%", u"%", {})),
              (std::vector<std::string>{"NULL|NULL|Personal Address Book|TABLE|NULL"}));
    // Chosen by the name in profiles.ini, which is not the name of the profile's folder.
    auto xOther = connect("qdbc:address:thunderbird:other");
    ASSERT_TRUE(xOther.is());
    EXPECT_EQ(query(xOther, "SELECT PrimaryEmail FROM \"Collected Addresses\""),
              (std::vector<std::string>{"someone@example.net"}));
}

// The card fields as a query for sqlite3 with the driver's reading of the rows: of several
// rows of a name the last with a value counts.
std::string lastValuePivot(const std::vector<std::string>& rFields)
{
    // Rows without a value are left out before the last one is taken. For card f the first name
    // was given as 'Fay' and then as NULL, which gives 'Fay'; its last name was given as 'Smith'
    // and then 'Jones', which gives 'Jones'. A field whose rows all lack a value comes out as
    // NULL.
    std::string aSql = "SELECT ";
    for (size_t i = 0; i < rFields.size(); ++i)
        aSql += (i ? ", " : "") +
                std::string("(SELECT value FROM properties WHERE card = c.uid AND name = '") +
                rFields[i] + "' AND value IS NOT NULL ORDER BY rowid DESC LIMIT 1) AS " +
                rFields[i];
    return aSql + " FROM cards c";
}

// Repeats the comparison with awkward data, this time with case respected by sqlite3, and runs
// each condition on the book and on a mailing list. The list has to obey the same matching rules
// as the book and show its members only.
TEST_F(AddressBookDriverTest, ConditionsFindWhatCaseSensitiveSqliteFinds)
{
    // Cards whose values differ in case only, hold wildcard characters, repeat a field, have a
    // field without value or an empty one, properties that are no fields, and a property of no
    // card.
    sqlite(m_aBook,
           "INSERT INTO cards VALUES ('e', 5), ('f', 6), ('g', 7), ('h', 8), ('i', 9);"
           "INSERT INTO properties VALUES ('e', 'FirstName', 'émilie'),"
           " ('e', 'LastName', 'lovelace'), ('e', 'Notes', '100% sure'),"
           " ('f', 'FirstName', 'Fay'), ('f', 'LastName', 'Smith'), ('f', 'FirstName', NULL),"
           " ('f', 'LastName', 'Jones'), ('g', 'FirstName', NULL), ('g', 'LastName', 'Null'),"
           " ('h', 'FirstName', ''), ('h', 'LastName', 'du_Bois'), ('h', 'Notes', 'half 50%'),"
           " ('i', 'LastName', 'LOVELACE'), ('i', 'PrimaryEmail', 'ADA@EXAMPLE.ORG'),"
           " ('ghost', 'LastName', 'Lovelace'), ('a', '_vCard', 'BEGIN:VCARD'),"
           " ('i', 'PopularityIndex', '3');"
           "INSERT INTO lists VALUES ('l1', 1, 'Pals', NULL, NULL);"
           "INSERT INTO list_cards VALUES ('l1', 'a'), ('l1', 'e'), ('l1', 'f'), ('l1', 'i');");
    auto xConnection = connect("qdbc:address:thunderbird");
    ASSERT_TRUE(xConnection.is());
    const std::string aColumns = "FirstName, LastName, PrimaryEmail, Notes";
    // The pivot of the first test would not do here: it takes whichever row of a repeated field
    // sqlite3 meets first.
    const std::string aPivot =
        lastValuePivot({"FirstName", "LastName", "PrimaryEmail", "Notes", "WorkCity"});
    const std::string aTheirs = "PRAGMA case_sensitive_like = ON; SELECT " + aColumns + " FROM (" +
                                aPivot + " ORDER BY c.rowid) x";
    // Several conditions come in pairs that tell near misses apart. 'du_%' matches both du
    // Châtelet and du_Bois, while the escaped form matches du_Bois alone. '_mi%' has to find both
    // spellings of Émilie, so the underscore stands for one character, not one byte; 'É%' finds
    // the capital one only.
    const char* const aConditions[] = {
        "LastName LIKE 'L%'",
        "LastName LIKE 'l%'",
        "LastName = 'lovelace'",
        "LastName = 'LOVELACE' OR PrimaryEmail LIKE '%example.org'",
        "LastName LIKE '%ace'",
        "LastName LIKE '%o%'",
        "LastName LIKE 'du_%'",
        "LastName LIKE 'du\\_%' ESCAPE '\\'",
        "Notes LIKE '100%'",
        "Notes LIKE '%\\%' ESCAPE '\\'",
        "FirstName LIKE '_mi%'",
        "FirstName LIKE 'É%'",
        // Of a field given twice the last value counts; a row without value is none.
        "LastName = 'Jones'",
        "LastName = 'Smith'",
        "FirstName = 'Fay'",
        "FirstName IS NULL",
        "FirstName IS NULL AND LastName LIKE 'N%'",
        "FirstName = ''",
        "FirstName LIKE ''",
        "FirstName <> 'Ada'",
        "LastName NOT LIKE 'L%'",
        "LastName NOT LIKE '%'",
        "LastName LIKE '%'",
        "PrimaryEmail LIKE '%example%' AND LastName NOT LIKE '%a%'",
        "LastName LIKE 'Lo%' OR FirstName IS NULL",
        "(LastName = 'Hopper' OR Notes LIKE 'phys%') AND FirstName LIKE '%a%'",
        "LastName LIKE 'L%' AND Notes IS NULL AND PrimaryEmail LIKE '%.org'",
    };
    // The book is expected to give matching cards out of all, the list those among its four
    // members a, e, f and i.
    for (const char* pTable : {"Personal Address Book", "Pals"})
        for (const char* pCondition : aConditions)
        {
            SCOPED_TRACE(std::string(pTable) + ": " + pCondition);
            // Goes behind a WHERE that holds for each card, so that the extra condition can simply
            // be appended with AND, or left empty for the book.
            const std::string aMembers =
                std::string(pTable) == "Pals"
                    ? " AND uid IN (SELECT card FROM list_cards WHERE list = 'l1')"
                    : "";
            // The order is fixed inside, by the cards' rowid, and the condition applied outside,
            // where the field names exist as columns. The properties of the card 'ghost' do not
            // show, because the pivot starts from the cards table.
            const std::string aExpected = "PRAGMA case_sensitive_like = ON; SELECT " + aColumns +
                                          " FROM (" + aPivot + " WHERE c.uid <> ''" + aMembers +
                                          " ORDER BY c.rowid) x WHERE " + pCondition;
            EXPECT_EQ(query(xConnection,
                            "SELECT " + aColumns + " FROM \"" + pTable + "\" WHERE " + pCondition),
                      sqlite(m_aBook, aExpected));
        }

    // A prepared statement's runs: a text parameter, NULL (no card), a text again.
    auto xPrepared = xConnection->prepareStatement(
        ou("SELECT " + aColumns + " FROM \"Personal Address Book\" WHERE LastName LIKE ?"));
    orv::Reference<qdbc::XParameters> xParameters(xPrepared, orv::QUERY_THROW);
    // The list type is spelled out because a null pointer among the literals keeps it from being
    // deduced. Having NULL between two texts shows that each run uses the present parameter and
    // nothing of the run before.
    for (const char* pPattern : std::initializer_list<const char*>{"%ace", nullptr, "L%"})
    {
        // A null pointer must not reach the trace text, hence the substitute.
        SCOPED_TRACE(pPattern ? pPattern : "NULL");
        if (pPattern)
            xParameters->setString(1, ou(pPattern));
        else
            xParameters->setNull(1, qdbc::DataType::VARCHAR);
        // Comparing with NULL is unknown for each card, so that run is expected to find nothing;
        // sqlite3 is not asked for it.
        EXPECT_EQ(rows(xPrepared->executeQuery()),
                  pPattern ? sqlite(m_aBook, aTheirs + " WHERE LastName LIKE '" +
                                                 std::string(pPattern) + "'")
                           : std::vector<std::string>{});
    }
}

// Four threads run five rounds of five queries at once, and each result must equal the one sqlite3
// gave beforehand. Rows that got mixed up between connections would show as a wrong entry, and a
// failing query as a message in place of rows.
TEST_F(AddressBookDriverTest, QueriesFromSeveralThreadsGiveTheSameRows)
{
    const std::string aPivot = pivot({"FirstName", "LastName", "PrimaryEmail", "WorkCity"});
    const std::vector<std::string> aWheres = {
        "", " WHERE LastName LIKE 'L%'", " WHERE PrimaryEmail LIKE '%@example.org'",
        " WHERE FirstName IS NULL OR WorkCity = 'London'", " WHERE LastName NOT LIKE '%a%'"};
    // Worked out before the threads start, so that the threads only compete with one another.
    std::vector<std::vector<std::string>> aExpected;
    for (const std::string& rWhere : aWheres)
        aExpected.push_back(
            sqlite(m_aBook, "SELECT LastName, PrimaryEmail FROM (" + aPivot + ")" + rWhere));
    // One connection per thread: the queries of all of them meet on the address book thread.
    std::vector<std::vector<std::vector<std::string>>> aFound(4);
    // Each thread writes to its own element of aFound, which has its full size before the first
    // one starts. Growing that vector later would move the elements away from under the threads'
    // references.
    std::vector<std::thread> aThreads;
    for (auto& rFound : aFound)
    {
        auto xConnection = connect("qdbc:address:thunderbird");
        ASSERT_TRUE(xConnection.is());
        // The connection is captured by value, which keeps it alive in the thread after this pass
        // of the loop ends. The result list is captured by reference and outlives the thread,
        // because the threads are joined before the function returns normally.
        aThreads.emplace_back(
            [&rFound, xConnection, &aWheres]
            {
                // An exception leaving the thread's function would end the whole process.
                try
                {
                    for (int nRound = 0; nRound < 5; ++nRound)
                        for (const std::string& rWhere : aWheres)
                            rFound.push_back(rows(xConnection->createStatement()->executeQuery(
                                ou("SELECT LastName, PrimaryEmail FROM \"Personal Address Book\"" +
                                   rWhere))));
                }
                catch (const qdbc::SQLException& e)
                {
                    // The thread stops at the first error, so usually its list is too short. If
                    // the last query is the one that fails, the length is right and the comparison
                    // of the contents finds the message.
                    rFound.push_back({"raised: " + utf8(e.Message)});
                }
            });
    }
    // Joined before anything is read, as the lists are written without a lock.
    for (std::thread& rThread : aThreads)
        rThread.join();
    for (const auto& rFound : aFound)
    {
        ASSERT_EQ(rFound.size(), 5 * aWheres.size());
        // The queries ran round by round, so entry i belongs to condition i modulo 5: entry 7 is
        // the third condition, in the second round.
        for (size_t i = 0; i < rFound.size(); ++i)
            EXPECT_EQ(rFound[i], aExpected[i % aWheres.size()]) << aWheres[i % aWheres.size()];
    }
}

// The steps are in changeCards(); this wrapper turns an exception on the way into a failure that
// shows its message.
TEST_F(AddressBookDriverTest, ChangedCardsAreWhatSqliteReadsBack)
{
    try
    {
        changeCards();
    }
    catch (const orv::Exception& e)
    {
        FAIL() << utf8(e.Message);
    }
}

// Changes, adds and deletes cards through SQL and through a result set, and reads the file with
// sqlite3 after each stage. It then locks the profile and expects changes to be refused while
// queries still work. The stages build on one another: later expectations contain the effect of
// earlier changes.
void AddressBookDriverTest::changeCards()
{
    auto xConnection = connect("qdbc:address:thunderbird:default");
    ASSERT_TRUE(xConnection.is());
    auto xStatement = xConnection->createStatement();
    // The count returned is the number of cards, not of fields: two fields change here and the
    // answer is 1.
    EXPECT_EQ(xStatement->executeUpdate(u"UPDATE \"Personal Address Book\" SET PrimaryEmail ="
                                        u" 'ada@engine.example', Notes = 'mathematician'"
                                        u" WHERE LastName = 'Lovelace'"),
              1);
    EXPECT_EQ(
        xStatement->executeUpdate(
            u"UPDATE \"Personal Address Book\" SET WorkCity = NULL WHERE WorkCity LIKE 'Ar%'"),
        1);
    EXPECT_EQ(xStatement->executeUpdate(u"INSERT INTO \"Personal Address Book\" (FirstName,"
                                        u" LastName, PrimaryEmail) VALUES ('Alan', 'Turing',"
                                        u" 'alan@example.org')"),
              1);
    EXPECT_EQ(xStatement->executeUpdate(
                  u"DELETE FROM \"Personal Address Book\" WHERE LastName = 'Lamarr'"),
              1);
    const std::string aPivot =
        pivot({"FirstName", "LastName", "PrimaryEmail", "WorkCity", "Notes"});
    // The city set to NULL reads as missing, and the new card comes last in the order of the
    // rowids. Fields the INSERT did not name are NULL.
    EXPECT_EQ(sqlite(m_aBook, aPivot + " ORDER BY c.rowid"),
              (std::vector<std::string>{
                  "Ada|Lovelace|ada@engine.example|London|mathematician",
                  "Grace|Hopper|grace@navy.example|NULL|NULL",
                  "Émilie|du Châtelet|NULL|NULL|physicist",
                  "Alan|Turing|alan@example.org|NULL|NULL",
              }));
    // Deleting a card has to remove its fields too, or they would stay behind without a card.
    EXPECT_EQ(sqlite(m_aBook, "SELECT count(*) FROM properties WHERE card = 'd'"),
              (std::vector<std::string>{"0"}));

    // A row changed through the result set reaches the file too.
    auto xResult =
        xConnection
            ->prepareStatement(u"SELECT FirstName, LastName FROM \"Personal Address Book\" WHERE"
                               u" LastName = 'Hopper'")
            ->executeQuery();
    // The cursor starts before the first row, so it has to be moved on before a column can be
    // updated.
    ASSERT_TRUE(xResult->next());
    orv::Reference<qdbc::XRowUpdate>(xResult, orv::QUERY_THROW)->updateString(1, u"Amazing Grace");
    // updateString() sets the value in the row's buffer; this call is what writes it to the book.
    orv::Reference<qdbc::XResultSetUpdate>(xResult, orv::QUERY_THROW)->updateRow();
    EXPECT_EQ(
        sqlite(m_aBook, "SELECT value FROM properties WHERE card = 'b' AND name = 'FirstName'"),
        (std::vector<std::string>{"Amazing Grace"}));
    // The book's table of the connection reads the change too.
    EXPECT_EQ(query(xConnection, "SELECT FirstName FROM \"Personal Address Book\""),
              (std::vector<std::string>{"Ada", "Amazing Grace", "Émilie", "Alan"}));

    // While Thunderbird holds the profile's lock (a file, or its dangling link) no change is
    // made; reading goes on.
    const std::string aLock = m_aRoot + "/Profiles/x1.default/parent.lock";
    // Runs the same checks for a plain file and for a symbolic link.
    for (const bool bLink : {false, true})
    {
        SCOPED_TRACE(bLink);
        // The link's target does not exist. A check that follows links would call the lock
        // missing, so the driver has to look at the link itself.
        if (bLink)
            fs::create_symlink("127.0.0.1:+4242", aLock);
        else
            write("Thunderbird/Profiles/x1.default/parent.lock", "");
        // One statement of each kind, because changing, adding and deleting each have to respect
        // the lock.
        for (const char16_t* pChange :
             {u"UPDATE \"Personal Address Book\" SET WorkCity = 'Paris' WHERE LastName = 'Hopper'",
              u"INSERT INTO \"Personal Address Book\" (LastName) VALUES ('Curie')",
              u"DELETE FROM \"Personal Address Book\" WHERE LastName = 'Turing'"})
        {
            try
            {
                xStatement->executeUpdate(pChange);
                // Getting here means the change was accepted. The failure is not fatal, so the
                // remaining statements are still tried.
                ADD_FAILURE() << "changed: " << utf8(pChange);
            }
            catch (const qdbc::SQLException& e)
            {
                EXPECT_NE(utf8(e.Message).find("profile is in use"), std::string::npos)
                    << utf8(e.Message);
            }
        }
        // Reading has to work under the lock, and 'Hopper' among the rows also shows that the
        // refused UPDATE did not set the city.
        std::vector<std::string> aUnplaced = query(
            xConnection, "SELECT LastName FROM \"Personal Address Book\" WHERE WorkCity IS NULL");
        // Sorted by bytes, which puts the lower case 'du Châtelet' after the capitals.
        std::sort(aUnplaced.begin(), aUnplaced.end());
        EXPECT_EQ(aUnplaced, (std::vector<std::string>{"Hopper", "Turing", "du Châtelet"}));
        // Removed before the next pass, which could not create its link over an existing file, and
        // before the final UPDATE, which needs the profile free.
        fs::remove(aLock);
    }
    // Read with sqlite3 as well, so that a refused change cannot hide in the driver's own view of
    // the book.
    EXPECT_EQ(sqlite(m_aBook, aPivot + " ORDER BY c.rowid"),
              (std::vector<std::string>{
                  "Ada|Lovelace|ada@engine.example|London|mathematician",
                  "Amazing Grace|Hopper|grace@navy.example|NULL|NULL",
                  "Émilie|du Châtelet|NULL|NULL|physicist",
                  "Alan|Turing|alan@example.org|NULL|NULL",
              }));
    // The same connection and statement can write again once the lock is gone, so the refusal is
    // not remembered.
    EXPECT_EQ(
        xStatement->executeUpdate(
            u"UPDATE \"Personal Address Book\" SET WorkCity = 'Paris' WHERE LastName = 'Hopper'"),
        1);
}

// Checks that a live connection reads the book afresh. The catalog and its table are held
// throughout, so a table object that kept its first rows would give the old cards after sqlite3
// has changed the file.
TEST_F(AddressBookDriverTest, TheWizardsBookInTheHomeFolderFollowsChangesMadeElsewhere)
{
    // The profile where Thunderbird keeps it on Linux, found without the variable.
    quortest::TempDir aHome("abook-home");
    // The link makes the fixture's profiles appear in the new home folder, so m_aBook is the very
    // file this connection reads.
    fs::create_directory_symlink(m_aRoot, aHome.path() / ".thunderbird");
    // As the database wizard stores it: nothing behind the colon is the default profile.
    const auto xConnection = connectAtHome(aHome.path());
    ASSERT_TRUE(xConnection.is());
    // A window that shows the book holds its catalog, and the catalog its table.
    orv::Reference<qdbc::XDriverAccess> xAccess(m_xManager, orv::QUERY_THROW);
    orv::Reference<com::tav::quor::qdbcx::XDataDefinitionSupplier> xDefinitions(
        xAccess->getDriverByURL(u"qdbc:address:thunderbird"), orv::QUERY_THROW);
    // Kept in a local variable until the end of the test, as a window would keep it, so its table
    // stays in use across the outside changes.
    const auto xCatalog = xDefinitions->getDataDefinitionByConnection(xConnection);
    ASSERT_TRUE(xCatalog->getTables()->getByName(u"Personal Address Book").hasValue());
    const std::string aSelect = "SELECT FirstName, LastName FROM \"Personal Address Book\"";
    const std::string aPeer =
        "SELECT FirstName, LastName FROM (" + pivot({"FirstName", "LastName"}) + ")";
    // This first read gives the driver a chance to keep rows, which the later comparisons would
    // reveal.
    EXPECT_EQ(query(xConnection, aSelect), sqlite(m_aBook, aPeer));

    // Thunderbird adds a card and deletes one while the connection lives.
    sqlite(m_aBook, "INSERT INTO cards VALUES ('e', 5);"
                    "INSERT INTO properties VALUES ('e', 'FirstName', 'Katherine'),"
                    " ('e', 'LastName', 'Johnson');"
                    "DELETE FROM properties WHERE card = 'b'; DELETE FROM cards WHERE uid = 'b';");
    const std::vector<std::string> aNow = sqlite(m_aBook, aPeer);
    // These two checks concern sqlite3's own answer: without the change in the file, the
    // comparison that follows would prove nothing.
    ASSERT_EQ(std::count(aNow.begin(), aNow.end(), "Katherine|Johnson"), 1);
    ASSERT_EQ(std::count(aNow.begin(), aNow.end(), "Grace|Hopper"), 0);
    EXPECT_EQ(query(xConnection, aSelect), aNow);
    // Asks with a condition as well, since a filtered query may take another way to the cards than
    // a plain one.
    EXPECT_EQ(query(xConnection, aSelect + " WHERE LastName = 'Johnson'"),
              (std::vector<std::string>{"Katherine|Johnson"}));
}

// Writes a book with five lists whose names clash or are missing and looks at them from three
// sides: the names, columns and privileges in the metadata, the rows compared with sqlite3, and
// the refusal of changes. This test has its own profile, so the fixture's cards do not appear.
TEST_F(AddressBookDriverTest, MailingListsAreViewsOfTheirCards)
{
    // A profile in the home folder whose book has mailing lists, as Thunderbird keeps them.
    quortest::TempDir aHome("abook-lists");
    const fs::path aProfile = aHome.path() / ".thunderbird" / "Profiles" / "l1.default";
    fs::create_directories(aProfile);
    // The stream is a temporary and is closed at the end of the statement, so the file is complete
    // before the driver reads it.
    std::ofstream(aHome.path() / ".thunderbird" / "profiles.ini")
        << "[Profile0]\nName=default\nIsRelative=1\nPath=Profiles/l1.default\nDefault=1\n";
    const std::string aBook = (aProfile / "abook.sqlite").string();
    // Two lists are called Friends, and one has the book's own name, so the driver has to make the
    // names distinct. The first list holds d, a and c in that order, plus a member without a card.
    sqlite(aBook, std::string(BOOK_SCHEMA) +
                      "INSERT INTO cards VALUES ('a', 1), ('b', 2), ('c', 3), ('d', 4);"
                      "INSERT INTO properties VALUES"
                      " ('a', 'FirstName', 'Ada'), ('a', 'LastName', 'Lovelace'),"
                      " ('b', 'FirstName', 'Grace'), ('b', 'LastName', 'Hopper'),"
                      " ('c', 'FirstName', 'Emmy'), ('c', 'LastName', 'Noether'),"
                      " ('d', 'LastName', 'Lamarr');"
                      "INSERT INTO lists VALUES ('l1', 1, 'Friends', 'fr', 'close ones'),"
                      " ('l2', 2, 'Navy', NULL, NULL), ('l3', 3, 'Friends', NULL, NULL),"
                      " ('l4', 4, 'Personal Address Book', NULL, NULL), ('l5', 5, '', NULL, NULL);"
                      // Members are listed out of the book's order, one is no card at all.
                      "INSERT INTO list_cards VALUES ('l1', 'd'), ('l1', 'a'), ('l1', 'c'),"
                      " ('l2', 'b'), ('l3', 'c'), ('l4', 'a'), ('l5', 'b'), ('l1', 'ghost');");
    const auto xConnection = connectAtHome(aHome.path());
    ASSERT_TRUE(xConnection.is());

    // Each list is a view named as the list; a name already taken gets a number.
    const auto xMeta = xConnection->getMetaData();
    // The book comes first and the lists follow in the order of their ids. The second Friends
    // becomes Friends1, and the list named like the book gets a 1 as well, because tables and
    // views share one set of names.
    EXPECT_EQ(rows(xMeta->getTables(orv::Any(), u"%", u"%", {})),
              (std::vector<std::string>{"NULL|NULL|Personal Address Book|TABLE|NULL",
                                        "NULL|NULL|Friends|VIEW|NULL", "NULL|NULL|Navy|VIEW|NULL",
                                        "NULL|NULL|Friends1|VIEW|NULL",
                                        "NULL|NULL|Personal Address Book1|VIEW|NULL",
                                        "NULL|NULL|AddressBook|VIEW|NULL"}));
    // Pattern and type filter are combined: of the views, Navy is the one that begins with N.
    EXPECT_EQ(rows(xMeta->getTables(orv::Any(), u"%", u"N%", {u"VIEW"})),
              (std::vector<std::string>{"NULL|NULL|Navy|VIEW|NULL"}));
    EXPECT_EQ(rows(xMeta->getTables(orv::Any(), u"%", u"%", {u"TABLE"})),
              (std::vector<std::string>{"NULL|NULL|Personal Address Book|TABLE|NULL"}));
    EXPECT_EQ(rows(xMeta->getTableTypes()), (std::vector<std::string>{"TABLE", "VIEW"}));
    // Every field is text: one type, and each book's 37 columns of it.
    EXPECT_EQ(
        rows(xMeta->getTypeInfo()),
        (std::vector<std::string>{"VARCHAR|12|65535|'|'|NULL|1|1|1|1|0|0|NULL|0|0|NULL|NULL|10"}));
    // The columns follow their names' order; the ordinal is the field's place on the card.
    const auto aColumns = rows(xMeta->getColumns(orv::Any(), u"%", u"Personal Address Book", u"%"));
    // Sorting by name and the ordinal are independent: BirthDay comes first in the alphabet but is
    // field 32 of the card, and WorkZipCode comes last and is field 23.
    ASSERT_EQ(aColumns.size(), 37u);
    EXPECT_EQ(aColumns[0], "||Personal Address Book|BirthDay|12|VARCHAR|256|NULL|0|10|1|"
                           "NULL|NULL|NULL|NULL|65535|32|YES");
    EXPECT_EQ(aColumns[36], "||Personal Address Book|WorkZipCode|12|VARCHAR|256|NULL|0|10|1|"
                            "NULL|NULL|NULL|NULL|65535|23|YES");
    // Lists have the columns of their book.
    EXPECT_EQ(rows(xMeta->getColumns(orv::Any(), u"%", u"Friends%", u"FirstName")),
              (std::vector<std::string>{
                  "||Friends|FirstName|12|VARCHAR|256|NULL|0|10|1|NULL|NULL|NULL|NULL|65535|1|YES",
                  "||Friends1|FirstName|12|VARCHAR|256|NULL|0|10|1|NULL|NULL|NULL|NULL|65535|1|"
                  "YES"}));
    // A book grants every privilege, a list only reading; the name is the table name's column.
    EXPECT_EQ(
        rows(xMeta->getTablePrivileges(orv::Any(), u"%", u"%")),
        (std::vector<std::string>{
            "NULL|NULL|Personal Address Book|NULL||SELECT|NO",
            "NULL|NULL|Personal Address Book|NULL||INSERT|NO",
            "NULL|NULL|Personal Address Book|NULL||DELETE|NO",
            "NULL|NULL|Personal Address Book|NULL||UPDATE|NO",
            "NULL|NULL|Personal Address Book|NULL||CREATE|NO",
            "NULL|NULL|Personal Address Book|NULL||READ|NO",
            "NULL|NULL|Personal Address Book|NULL||ALTER|NO",
            "NULL|NULL|Personal Address Book|NULL||DROP|NO", "NULL|NULL|Friends|NULL||SELECT|NO",
            "NULL|NULL|Friends|NULL||READ|NO", "NULL|NULL|Navy|NULL||SELECT|NO",
            "NULL|NULL|Navy|NULL||READ|NO", "NULL|NULL|Friends1|NULL||SELECT|NO",
            "NULL|NULL|Friends1|NULL||READ|NO", "NULL|NULL|Personal Address Book1|NULL||SELECT|NO",
            "NULL|NULL|Personal Address Book1|NULL||READ|NO",
            "NULL|NULL|AddressBook|NULL||SELECT|NO", "NULL|NULL|AddressBook|NULL||READ|NO"}));
    // The underscore in the table pattern stands for one character, so N_vy finds Navy.
    EXPECT_EQ(rows(xMeta->getTablePrivileges(orv::Any(), u"%", u"N_vy")),
              (std::vector<std::string>{"NULL|NULL|Navy|NULL||SELECT|NO",
                                        "NULL|NULL|Navy|NULL||READ|NO"}));

    // A list's rows are its cards, as sqlite3 finds them through list_cards.
    const std::string aPeer = pivot({"FirstName", "LastName"}) +
                              " WHERE c.uid IN (SELECT card FROM list_cards WHERE list = ";
    const struct
    {
        const char* what;
        const char* pTable;
        const char* pWhere;
        // The id of the list in quotes, as it is inserted into the SQL for sqlite3. The driver is
        // not given it; it has to find the list by the view's name.
        const char* pList;
    } aCases[] = {
        {"a list", "Friends", "", "'l1'"},
        {"a list with a condition", "Friends", " WHERE LastName LIKE 'L%'", "'l1'"},
        {"a list with a condition the file base judges", "Friends",
         " WHERE NOT (LastName = 'Noether')", "'l1'"},
        {"the second list of one name", "Friends1", "", "'l3'"},
        {"a list named as a book", "Personal Address Book1", "", "'l4'"},
        {"a list without a name", "AddressBook", "", "'l5'"},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.what);
        // The peer query ends with an open comparison, so the list id completes it, and the two
        // brackets close the IN and the subquery in FROM.
        const std::vector<std::string> aExpected =
            sqlite(aBook, "SELECT FirstName, LastName FROM (" + aPeer + c.pList + "))" + c.pWhere);
        // Guards against a comparison of two empty results, which would pass even if the view
        // found nothing.
        EXPECT_FALSE(aExpected.empty());
        // The rows are compared in order, so a list is expected to show its cards in the book's
        // order: the first list gives a, c, d although d was entered first. The member without a
        // card gives no row.
        EXPECT_EQ(query(xConnection, std::string("SELECT FirstName, LastName FROM \"") + c.pTable +
                                         "\"" + c.pWhere),
                  aExpected);
    }

    // A card Thunderbird adds to a list shows at the next statement.
    sqlite(aBook, "INSERT INTO list_cards VALUES ('l2', 'c');");
    // Adds card c to the list that held card b, with the connection left open in between.
    EXPECT_EQ(query(xConnection, "SELECT LastName FROM \"Navy\""),
              (std::vector<std::string>{"Hopper", "Noether"}));

    // A list is read only: its cards change in their book.
    const std::vector<std::string> aBefore =
        sqlite(aBook, "SELECT card, name, value FROM properties ORDER BY rowid");
    for (const char* pSql : {"UPDATE \"Friends\" SET FirstName = 'X'",
                             "DELETE FROM \"Friends\" WHERE LastName = 'Lamarr'",
                             "INSERT INTO \"Friends\" (LastName) VALUES ('Curie')"})
    {
        SCOPED_TRACE(pSql);
        // A fresh statement for each attempt, so that no failed one affects the next.
        EXPECT_THROW(xConnection->createStatement()->executeUpdate(ou(pSql)), qdbc::SQLException);
    }
    // Read after all three refusals: neither the fields nor, below, the number of cards may have
    // changed.
    EXPECT_EQ(sqlite(aBook, "SELECT card, name, value FROM properties ORDER BY rowid"), aBefore);
    EXPECT_EQ(sqlite(aBook, "SELECT count(*) FROM cards"), (std::vector<std::string>{"4"}));
}

// What the metadata says a book can do: a SELECT over one table of text columns, no grouping,
// joins, subqueries or transactions, and names without catalog or schema.
TEST_F(AddressBookDriverTest, MetaDataDescribesASelectOverOneTableOfTextColumns)
{
    auto xConnection = connect("qdbc:address:thunderbird");
    ASSERT_TRUE(xConnection.is());
    const auto xMeta = xConnection->getMetaData();
    using Ask = std::function<bool(qdbc::XDatabaseMetaData&)>;
// Expands to two initialisers, the text of the call and a function making it. The text names the
// answer in a failure message, so the two cannot drift apart.
#define ASK(call) #call, [](qdbc::XDatabaseMetaData & m) { return m.call; }
    // The flags are grouped by the expected answer, first those that are true, then those that are
    // false. Clients choose which statements to send by such answers, so a changed flag is a
    // change of behaviour.
    const struct
    {
        const char* what;
        Ask ask;
        bool expected;
    } aFlags[] = {
        {ASK(allTablesAreSelectable()), true},
        {ASK(isReadOnly()), true},
        {ASK(nullsAreSortedLow()), true},
        {ASK(nullsAreSortedAtStart()), true},
        {ASK(supportsMixedCaseIdentifiers()), true},
        {ASK(supportsMixedCaseQuotedIdentifiers()), true},
        {ASK(isCatalogAtStart()), true},
        {ASK(supportsColumnAliasing()), true},
        {ASK(supportsDifferentTableCorrelationNames()), true},
        {ASK(supportsMinimumSQLGrammar()), true},
        {ASK(supportsANSI92EntryLevelSQL()), true},
        {ASK(dataDefinitionCausesTransactionCommit()), true},
        {ASK(dataDefinitionIgnoredInTransactions()), true},
        {ASK(allProceduresAreCallable()), false},
        {ASK(nullsAreSortedHigh()), false},
        {ASK(nullsAreSortedAtEnd()), false},
        {ASK(usesLocalFiles()), false},
        {ASK(usesLocalFilePerTable()), false},
        {ASK(storesUpperCaseIdentifiers()), false},
        {ASK(storesLowerCaseIdentifiers()), false},
        {ASK(storesMixedCaseIdentifiers()), false},
        {ASK(storesUpperCaseQuotedIdentifiers()), false},
        {ASK(storesLowerCaseQuotedIdentifiers()), false},
        {ASK(storesMixedCaseQuotedIdentifiers()), false},
        {ASK(supportsAlterTableWithAddColumn()), false},
        {ASK(supportsAlterTableWithDropColumn()), false},
        {ASK(supportsTypeConversion()), false},
        {ASK(supportsConvert(qdbc::DataType::VARCHAR, qdbc::DataType::INTEGER)), false},
        {ASK(supportsTableCorrelationNames()), false},
        {ASK(supportsExpressionsInOrderBy()), false},
        {ASK(supportsOrderByUnrelated()), false},
        {ASK(supportsGroupBy()), false},
        {ASK(supportsGroupByUnrelated()), false},
        {ASK(supportsGroupByBeyondSelect()), false},
        {ASK(supportsLikeEscapeClause()), false},
        {ASK(supportsMultipleResultSets()), false},
        {ASK(supportsMultipleTransactions()), false},
        {ASK(supportsNonNullableColumns()), false},
        {ASK(supportsCoreSQLGrammar()), false},
        {ASK(supportsExtendedSQLGrammar()), false},
        {ASK(supportsANSI92IntermediateSQL()), false},
        {ASK(supportsANSI92FullSQL()), false},
        {ASK(supportsIntegrityEnhancementFacility()), false},
        {ASK(supportsOuterJoins()), false},
        {ASK(supportsFullOuterJoins()), false},
        {ASK(supportsLimitedOuterJoins()), false},
        {ASK(supportsSchemasInDataManipulation()), false},
        {ASK(supportsSchemasInProcedureCalls()), false},
        {ASK(supportsSchemasInTableDefinitions()), false},
        {ASK(supportsSchemasInIndexDefinitions()), false},
        {ASK(supportsSchemasInPrivilegeDefinitions()), false},
        {ASK(supportsCatalogsInDataManipulation()), false},
        {ASK(supportsCatalogsInProcedureCalls()), false},
        {ASK(supportsCatalogsInTableDefinitions()), false},
        {ASK(supportsCatalogsInIndexDefinitions()), false},
        {ASK(supportsCatalogsInPrivilegeDefinitions()), false},
        {ASK(supportsPositionedDelete()), false},
        {ASK(supportsPositionedUpdate()), false},
        {ASK(supportsSelectForUpdate()), false},
        {ASK(supportsStoredProcedures()), false},
        {ASK(supportsSubqueriesInComparisons()), false},
        {ASK(supportsSubqueriesInExists()), false},
        {ASK(supportsSubqueriesInIns()), false},
        {ASK(supportsSubqueriesInQuantifieds()), false},
        {ASK(supportsCorrelatedSubqueries()), false},
        {ASK(supportsUnion()), false},
        {ASK(supportsUnionAll()), false},
        {ASK(supportsOpenCursorsAcrossCommit()), false},
        {ASK(supportsOpenCursorsAcrossRollback()), false},
        {ASK(supportsOpenStatementsAcrossCommit()), false},
        {ASK(supportsOpenStatementsAcrossRollback()), false},
        {ASK(doesMaxRowSizeIncludeBlobs()), false},
        {ASK(supportsTransactions()), false},
        {ASK(supportsTransactionIsolationLevel(0)), false},
        {ASK(supportsDataDefinitionAndDataManipulationTransactions()), false},
        {ASK(supportsDataManipulationTransactionsOnly()), false},
        {ASK(supportsBatchUpdates()), false},
    };
#undef ASK
    // EXPECT goes on after a mismatch, so one run reports all flags that differ.
    for (const auto& c : aFlags)
        EXPECT_EQ(c.ask(*xMeta.get()), c.expected) << c.what;

    // The questions about result sets answer the same for every type.
    using AskType = std::function<bool(qdbc::XDatabaseMetaData&, sal_Int32)>;
// Defined anew for calls that also take the result set type, which the rows of the table refer to
// as t.
#define ASK(call) #call, [](qdbc::XDatabaseMetaData & m, sal_Int32 t) { return m.call; }
    const struct
    {
        const char* what;
        AskType ask;
        bool expected;
    } aPerType[] = {
        {ASK(ownUpdatesAreVisible(t)), true},
        {ASK(ownDeletesAreVisible(t)), true},
        {ASK(ownInsertsAreVisible(t)), true},
        {ASK(updatesAreDetected(t)), true},
        {ASK(deletesAreDetected(t)), true},
        {ASK(insertsAreDetected(t)), true},
        {ASK(othersUpdatesAreVisible(t)), false},
        {ASK(othersDeletesAreVisible(t)), false},
        {ASK(othersInsertsAreVisible(t)), false},
        {ASK(supportsResultSetType(t)), false},
        {ASK(supportsResultSetConcurrency(t, 1007)), false},
        {ASK(supportsResultSetConcurrency(t, 1008)), false},
    };
#undef ASK
    // Runs the whole table once for each of the three types, 12 questions times 3.
    for (const sal_Int32 nType :
         {qdbc::ResultSetType::FORWARD_ONLY, qdbc::ResultSetType::SCROLL_INSENSITIVE,
          qdbc::ResultSetType::SCROLL_SENSITIVE})
        for (const auto& c : aPerType)
            EXPECT_EQ(c.ask(*xMeta.get(), nType), c.expected) << c.what << " of type " << nType;

    // The values are fetched while the array is filled, so the loop below only compares them.
    const struct
    {
        const char* what;
        // The value is what the connection answered and stands before the expected number.
        sal_Int32 value, expected;
    } aNumbers[] = {
        {"getDriverMajorVersion", xMeta->getDriverMajorVersion(), 1},
        {"getDriverMinorVersion", xMeta->getDriverMinorVersion(), 0},
        {"getMaxBinaryLiteralLength", xMeta->getMaxBinaryLiteralLength(), 65535},
        {"getMaxCharLiteralLength", xMeta->getMaxCharLiteralLength(), 254},
        {"getMaxColumnNameLength", xMeta->getMaxColumnNameLength(), 20},
        {"getMaxTablesInSelect", xMeta->getMaxTablesInSelect(), 1},
        {"getDefaultTransactionIsolation", xMeta->getDefaultTransactionIsolation(), 0},
        {"getMaxColumnsInGroupBy", xMeta->getMaxColumnsInGroupBy(), 0},
        {"getMaxColumnsInIndex", xMeta->getMaxColumnsInIndex(), 0},
        {"getMaxColumnsInOrderBy", xMeta->getMaxColumnsInOrderBy(), 0},
        {"getMaxColumnsInSelect", xMeta->getMaxColumnsInSelect(), 0},
        {"getMaxColumnsInTable", xMeta->getMaxColumnsInTable(), 0},
        {"getMaxConnections", xMeta->getMaxConnections(), 0},
        {"getMaxCursorNameLength", xMeta->getMaxCursorNameLength(), 0},
        {"getMaxIndexLength", xMeta->getMaxIndexLength(), 0},
        {"getMaxSchemaNameLength", xMeta->getMaxSchemaNameLength(), 0},
        {"getMaxProcedureNameLength", xMeta->getMaxProcedureNameLength(), 0},
        {"getMaxCatalogNameLength", xMeta->getMaxCatalogNameLength(), 0},
        {"getMaxRowSize", xMeta->getMaxRowSize(), 0},
        {"getMaxStatementLength", xMeta->getMaxStatementLength(), 0},
        {"getMaxStatements", xMeta->getMaxStatements(), 0},
        {"getMaxTableNameLength", xMeta->getMaxTableNameLength(), 0},
        {"getMaxUserNameLength", xMeta->getMaxUserNameLength(), 0},
    };
    for (const auto& c : aNumbers)
        EXPECT_EQ(c.value, c.expected) << c.what;

    // The same arrangement for texts. The expected side is plain UTF-8, so the answers are
    // converted before they are compared.
    const struct
    {
        const char* what;
        rtl::OUString value;
        const char* expected;
    } aTexts[] = {
        {"getURL", xMeta->getURL(), "qdbc:address:thunderbird"},
        {"getIdentifierQuoteString", xMeta->getIdentifierQuoteString(), "\""},
        {"getDatabaseProductVersion", xMeta->getDatabaseProductVersion(), "0"},
        {"getDriverVersion", xMeta->getDriverVersion(), "1"},
        {"getUserName", xMeta->getUserName(), ""},
        {"getDatabaseProductName", xMeta->getDatabaseProductName(), ""},
        {"getDriverName", xMeta->getDriverName(), ""},
        {"getSQLKeywords", xMeta->getSQLKeywords(), ""},
        {"getNumericFunctions", xMeta->getNumericFunctions(), ""},
        {"getStringFunctions", xMeta->getStringFunctions(), ""},
        {"getSystemFunctions", xMeta->getSystemFunctions(), ""},
        {"getTimeDateFunctions", xMeta->getTimeDateFunctions(), ""},
        {"getSearchStringEscape", xMeta->getSearchStringEscape(), ""},
        {"getExtraNameCharacters", xMeta->getExtraNameCharacters(), ""},
        {"getSchemaTerm", xMeta->getSchemaTerm(), ""},
        {"getProcedureTerm", xMeta->getProcedureTerm(), ""},
        {"getCatalogTerm", xMeta->getCatalogTerm(), ""},
        {"getCatalogSeparator", xMeta->getCatalogSeparator(), ""},
    };
    for (const auto& c : aTexts)
        EXPECT_EQ(utf8(c.value), c.expected) << c.what;
    // No result set is given here at all, which callers have to tell apart from an empty one.
    EXPECT_FALSE(xMeta->getUDTs(orv::Any(), u"%", u"%", {}).is());

    // A missing field joined to a text is NULL, as the answer says.
    EXPECT_TRUE(xMeta->nullPlusNonNullIsNull());
    // Checks the flag against a real query: the card has no first name, so joining 'x' to it gives
    // NULL, while its last name gives 'Lamarrx'.
    EXPECT_EQ(query(xConnection, "SELECT FirstName || 'x', LastName || 'x' FROM"
                                 " \"Personal Address Book\" WHERE LastName = 'Lamarr'"),
              (std::vector<std::string>{"NULL|Lamarrx"}));
}

// Looks at three levels of refusal: the form of the URL, the connection, and the query. Problems
// of a single book are left to the query, so one bad file does not stop the connection.
TEST_F(AddressBookDriverTest, UrlsWithoutAUsableBookAreRefused)
{
    orv::Reference<qdbc::XDriverAccess> xAccess(m_xManager, orv::QUERY_THROW);
    // The driver itself is needed here: acceptsURL() and getPropertyInfo() are asked of it
    // directly, without the manager choosing a driver first.
    auto xDriver = xAccess->getDriverByURL(u"qdbc:address:thunderbird");
    ASSERT_TRUE(xDriver.is());
    // The product in the URL has to match in case and in full: Thunderbird with a capital and
    // outlookx are refused, while outlookexp is accepted. Text after the product does not matter
    // at this stage.
    const struct
    {
        const char* pURL;
        bool bAccepted;
    } aCases[] = {{"qdbc:address:thunderbird", true}, {"qdbc:address:mozilla:p", true},
                  {"qdbc:address:ldap:host", true},   {"qdbc:address:outlookexp", true},
                  {"qdbc:address:", false},           {"qdbc:address:Thunderbird", false},
                  {"qdbc:address:outlookx", false},   {"qdbc:kolv:thunderbird", false}};
    for (const auto& c : aCases)
        EXPECT_EQ(xDriver->acceptsURL(ou(c.pURL)), c.bAccepted) << c.pURL;
    // An LDAP URL offers properties to fill in; a Thunderbird URL says everything itself and
    // offers none.
    EXPECT_EQ(xDriver->getPropertyInfo(u"qdbc:address:ldap:host", {}).getLength(), 2);
    EXPECT_EQ(xDriver->getPropertyInfo(u"qdbc:address:thunderbird", {}).getLength(), 0);

    // Accepting a URL judges its form only. The LDAP one here is of an accepted form, yet
    // connecting fails because nothing more is given.
    for (const char* pURL : {"qdbc:address:thunderbird:nobody", "qdbc:address:mozilla",
                             "qdbc:address:ldap:host", "qdbc:address:outlook"})
    {
        SCOPED_TRACE(pURL);
        EXPECT_THROW(xDriver->connect(ou(pURL), {}), qdbc::SQLException);
    }

    // A profile whose folder is gone has no books; a broken profiles.ini has no profiles.
    write("Thunderbird/profiles.ini",
          "[Profile0]\nName=ghost\nIsRelative=1\nPath=Profiles/gone\nDefault=1\n");
    // The connection succeeds although the folder is missing; the list of tables is empty, and
    // naming the personal book raises.
    auto xGhost = connect("qdbc:address:thunderbird");
    ASSERT_TRUE(xGhost.is());
    EXPECT_TRUE(rows(xGhost->getMetaData()->getTables(orv::Any(), u"%", u"%", {})).empty());
    EXPECT_THROW(query(xGhost, "SELECT * FROM \"Personal Address Book\""), qdbc::SQLException);
    // The length is passed explicitly because the text contains a zero byte, at which a plain C
    // string would end.
    write("Thunderbird/profiles.ini", std::string("\0\xff[\x01=\n\n==[]]\x80", 14));
    EXPECT_THROW(connect("qdbc:address:thunderbird"), qdbc::SQLException);
    // Gives the profile its real folder again, so that the next step fails because of the book and
    // not because of the profile.
    write("Thunderbird/profiles.ini", "[Profile0]\nName=default\nIsRelative=1\n"
                                      "Path=Profiles/x1.default\n");

    // A book that is no SQLite file is an error of its table, not a crash.
    std::ofstream(m_aBook, std::ios::trunc) << "this is not an address book, only some text....";
    // Connecting still works; the damage shows when the table is read.
    auto xConnection = connect("qdbc:address:thunderbird");
    ASSERT_TRUE(xConnection.is());
    EXPECT_THROW(query(xConnection, "SELECT * FROM \"Personal Address Book\""), qdbc::SQLException);
}

// In a process of its own, so that the bootstrap's first creation reads these profiles.
class MozillaBootstrapServiceTest : public AddressBookDriverTest
{
};

// Uses the bootstrap service directly and follows its state step by step: the profiles it lists,
// whether one is in use, and which one is current. The order of the calls matters, as each switch
// is checked against the profile set before it.
TEST_F(MozillaBootstrapServiceTest, TheServiceIsTheProcesssBootstrapOverItsProfiles)
{
    namespace mozilla = com::tav::quor::mozilla;
    orv::Reference<lang::XMultiServiceFactory> xFactory(m_xContext->getServiceManager(),
                                                        orv::QUERY_THROW);
    // Kept for the whole test, to be compared with later requests.
    const orv::Reference<orv::XInterface> xFirst =
        xFactory->createInstance(u"com.tav.quor.mozilla.MozillaBootstrap");
    ASSERT_TRUE(xFirst.is());
    // A second request gives the same object, so all users in the process share the current
    // profile.
    EXPECT_EQ(xFactory->createInstance(u"com.tav.quor.mozilla.MozillaBootstrap"), xFirst);
    orv::Reference<mozilla::XMozillaBootstrap> xBoot(xFirst, orv::QUERY_THROW);
    orv::Reference<mozilla::XProfileControl> xControl(xFirst, orv::QUERY_THROW);
    orv::Reference<lang::XServiceInfo> xInfo(xFirst, orv::QUERY_THROW);
    EXPECT_EQ(xInfo->getImplementationName(), u"com.tav.quor.comp.mozilla.MozillaBootstrap");
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.mozilla.MozillaBootstrap"));
    EXPECT_FALSE(xInfo->supportsService(u"com.tav.quor.qdbc.Driver"));

    const auto eThunderbird = mozilla::MozillaProductKind_Thunderbird;
    orv::Sequence<rtl::OUString> aNames;
    // The count is the return value and the names come back through the argument, in the order of
    // profiles.ini.
    EXPECT_EQ(xBoot->listProfiles(eThunderbird, aNames), 2);
    ASSERT_EQ(aNames.getLength(), 2);
    EXPECT_EQ(aNames[0], u"default");
    EXPECT_EQ(aNames[1], u"other");
    EXPECT_EQ(xBoot->countProfiles(mozilla::MozillaProductKind_Firefox), 0);
    EXPECT_EQ(xBoot->defaultProfileName(eThunderbird), u"default");
    EXPECT_EQ(xBoot->profileDirectoryPath(eThunderbird, u"other"),
              ou(m_aRoot + "/Profiles/x2.other"));
    // An unknown profile gives an empty path rather than an exception.
    EXPECT_EQ(xBoot->profileDirectoryPath(eThunderbird, u"nobody"), u"");
    EXPECT_TRUE(xBoot->hasProfile(eThunderbird, u"other"));
    EXPECT_FALSE(xBoot->isProfileInUse(eThunderbird, u"other"));
    // The lock is written after the profile was first seen as free, so the answer has to come from
    // the folder at the time of asking.
    write("Thunderbird/Profiles/x2.other/parent.lock", "");
    EXPECT_TRUE(xBoot->isProfileInUse(eThunderbird, u"other"));

    // The suite's product has no profiles: none is current, which counts as in use.
    EXPECT_EQ(xControl->currentProduct(), mozilla::MozillaProductKind_Mozilla);
    EXPECT_EQ(xControl->currentProfileName(), u"");
    EXPECT_TRUE(xControl->isCurrentProfileInUse());
    // Returns the name of the profile that was current before: nothing at first, and 'other' at
    // the next switch.
    EXPECT_EQ(xControl->switchProfile(eThunderbird, u"other"), u"");
    EXPECT_EQ(xControl->currentProduct(), eThunderbird);
    EXPECT_EQ(xControl->currentProfileName(), u"other");
    // True now for a different reason: the profile is current, and its lock file from above is
    // still there.
    EXPECT_TRUE(xControl->isCurrentProfileInUse());
    EXPECT_EQ(xControl->switchProfile(eThunderbird, u"default"), u"other");
    EXPECT_FALSE(xControl->isCurrentProfileInUse());
    EXPECT_EQ(xControl->startProfile(eThunderbird, u"default"), 2);
    EXPECT_EQ(xControl->stopProfile(), 1);

    // A connection comes with the same bootstrap.
    auto xConnection = connect("qdbc:address:thunderbird");
    // Afterwards the service is still the same object and its current profile is unchanged, so
    // connecting does not disturb other users of the bootstrap.
    ASSERT_TRUE(xConnection.is());
    EXPECT_EQ(xFactory->createInstance(u"com.tav.quor.mozilla.MozillaBootstrap"), xFirst);
    EXPECT_EQ(xControl->currentProfileName(), u"default");
}

// The standard books are shown under the configured descriptions (an empty one keeps the
// standard name); the other books of the profile's prefs.js are tables of their own, whose rows
// are the cards sqlite3 finds in their files.
TEST_F(AddressBookDriverTest, ConfiguredDescriptionsAndTheProfilesOtherBooksAreTables)
{
    const std::string aConfig = path("config");
    fs::create_directories(aConfig + "/defaults");
    // The group names have to match what the driver looks up, down to the two descriptions.
    write("config/defaults/org.lumivex.Office.DataAccess.qcd",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          "<config root=\"org.lumivex.Office.DataAccess\"><group name=\"DriverSettings\">"
          "<group name=\"com.tav.quor.comp.qdbc.MozabDriver\"><group name=\"MozillaPreferences\">"
          "<prop name=\"PabDescription\" type=\"string\">Persönliches Adressbuch</prop>"
          "<prop name=\"HisDescription\" type=\"string\"></prop>"
          "</group></group></group></config>\n");
    const std::string aProfile = m_aRoot + "/Profiles/x1.default";
    // Having this file is enough for the table of collected addresses to appear, even without
    // cards. In the first test the default profile lacks it, and the table is not listed there.
    sqlite(aProfile + "/history.sqlite", BOOK_SCHEMA);
    sqlite(aProfile + "/abook-1.sqlite",
           std::string(BOOK_SCHEMA) +
               "INSERT INTO cards VALUES ('k', 1), ('m', 2);"
               "INSERT INTO properties VALUES ('k', 'FirstName', 'Katherine'),"
               " ('k', 'LastName', 'Johnson'), ('m', 'FirstName', 'Mary'),"
               " ('m', 'LastName', 'Jackson'), ('m', 'PrimaryEmail', 'mary@nasa.example');");
    // The three preferences share the middle part of their key, which ties the description shown
    // as table name to the file with the cards.
    write("Thunderbird/Profiles/x1.default/prefs.js",
          "user_pref(\"ldap_2.servers.NASA.description\", \"Computers\");\n"
          "user_pref(\"ldap_2.servers.NASA.dirType\", 101);\n"
          "user_pref(\"ldap_2.servers.NASA.filename\", \"abook-1.sqlite\");\n");
    // The fixture's own office context was made without this configuration, so a second one is
    // created with it.
    office::OfficeSetup aSetup;
    aSetup.components.push_back(rtl::OUString(u"libaddrbookdrv.so"));
    aSetup.configuration = ou(aConfig);
    auto xContext = office::createOfficeContext(aSetup);
    orv::Reference<qdbc::XDriverManager> xManager(
        orv::Reference<lang::XMultiServiceFactory>(xContext->getServiceManager(), orv::QUERY_THROW)
            ->createInstance(u"com.tav.quor.qdbc.DriverManager"),
        orv::QUERY_THROW);
    {
        // The connection lives in a block of its own and is released before the context is
        // disposed.
        auto xConnection = xManager->getConnectionWithInfo(u"qdbc:address:thunderbird", {});
        ASSERT_TRUE(xConnection.is());
        // The standard books come first, followed by the one from prefs.js.
        EXPECT_EQ(rows(xConnection->getMetaData()->getTables(orv::Any(), u"%", u"%", {})),
                  (std::vector<std::string>{"NULL|NULL|Persönliches Adressbuch|TABLE|NULL",
                                            "NULL|NULL|Collected Addresses|TABLE|NULL",
                                            "NULL|NULL|Computers|TABLE|NULL"}));
        // Both sides are sorted by first name, sqlite3 by the position of the column in its
        // SELECT.
        EXPECT_EQ(query(xConnection, "SELECT FirstName, LastName, PrimaryEmail FROM Computers"
                                     " ORDER BY FirstName"),
                  sqlite(aProfile + "/abook-1.sqlite",
                         pivot({"FirstName", "LastName", "PrimaryEmail"}) + " ORDER BY 1"));
        EXPECT_EQ(query(xConnection, "SELECT LastName FROM \"Persönliches Adressbuch\""
                                     " WHERE FirstName = 'Ada'"),
                  (std::vector<std::string>{"Lovelace"}));
        // A change goes to the book's own file.
        EXPECT_EQ(xConnection->createStatement()->executeUpdate(
                      u"UPDATE Computers SET Notes = 'orbits' WHERE LastName = 'Johnson'"),
                  1);
    }
    // Shuts down the second context before the file is read again, while the fixture's context
    // stays for TearDown().
    orv::Reference<lang::XComponent>(xContext, orv::QUERY_THROW)->dispose();
    // Read from the further book's file, which shows that the UPDATE did not go to the personal
    // book.
    EXPECT_EQ(sqlite(aProfile + "/abook-1.sqlite",
                     "SELECT value FROM properties WHERE card = 'k' AND name = 'Notes'"),
              (std::vector<std::string>{"orbits"}));
}

// CREATE TABLE makes a new book of the profile, as Thunderbird keeps one: a file of its tables
// that sqlite3 reads, named in prefs.js; columns must be card fields; a taken name, an unknown
// field and a profile in use are refused, and nothing is made then.
TEST_F(AddressBookDriverTest, CreateTableMakesABookOfTheProfile)
{
    const std::string aProfile = m_aRoot + "/Profiles/x1.default";
    auto xConnection = connect("qdbc:address:thunderbird");
    ASSERT_TRUE(xConnection.is());
    auto xStatement = xConnection->createStatement();
    // Doubled quotes inside the quoted name stand for one quote, so the book is called Chess
    // "Club". That exercises the quoting in SQL, in the metadata and in prefs.js. Creating a table
    // changes no rows, hence the 0.
    EXPECT_EQ(xStatement->executeUpdate(
                  u"CREATE TABLE \"Chess \"\"Club\"\"\" (FirstName VARCHAR(50), PrimaryEmail "
                  u"VARCHAR(80))"),
              0);
    // The new book is listed on the connection that created it, without connecting again.
    EXPECT_EQ(rows(xConnection->getMetaData()->getTables(orv::Any(), u"%", u"%", {u"TABLE"})),
              (std::vector<std::string>{"NULL|NULL|Personal Address Book|TABLE|NULL",
                                        "NULL|NULL|Chess \"Club\"|TABLE|NULL"}));
    EXPECT_EQ(xStatement->executeUpdate(u"INSERT INTO \"Chess \"\"Club\"\"\" (FirstName, "
                                        u"PrimaryEmail) VALUES ('Judit', 'judit@chess.example')"),
              1);
    // The file gets the first free number, since the profile has no such book so far.
    EXPECT_EQ(sqlite(aProfile + "/abook-1.sqlite", pivot({"FirstName", "PrimaryEmail"})),
              (std::vector<std::string>{"Judit|judit@chess.example"}));
    // These are the tables of BOOK_SCHEMA, the lists included, although nothing was said about
    // lists.
    EXPECT_EQ(sqlite(aProfile + "/abook-1.sqlite",
                     "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"),
              (std::vector<std::string>{"cards", "list_cards", "lists", "properties"}));
    std::string aPrefs;
    {
        std::ifstream aIn(aProfile + "/prefs.js");
        aPrefs.assign(std::istreambuf_iterator<char>(aIn), {});
    }
    // The key keeps the letters of the name and drops the space and quotes, while the description
    // keeps them with the quotes escaped. The text is kept to show later that refused statements
    // leave it as it is.
    EXPECT_EQ(aPrefs,
              "user_pref(\"ldap_2.servers.ChessClub.description\", \"Chess \\\"Club\\\"\");\n"
              "user_pref(\"ldap_2.servers.ChessClub.dirType\", 101);\n"
              "user_pref(\"ldap_2.servers.ChessClub.filename\", \"abook-1.sqlite\");\n");
    // A second connection finds the book through prefs.js.
    EXPECT_EQ(
        query(connect("qdbc:address:thunderbird"), "SELECT FirstName FROM \"Chess \"\"Club\"\"\""),
        (std::vector<std::string>{"Judit"}));

    // A statement that must fail, and a word its message has to contain, so that a failure for
    // another reason is not taken for the expected one.
    struct Refused
    {
        const char16_t* pSql;
        const char* pWhy;
    };
    // The first is refused for a field cards do not have, although its other column is a valid
    // one; the second for a name already in use.
    for (const Refused& r :
         {Refused{u"CREATE TABLE Shoes (FirstName VARCHAR(9), ShoeSize INTEGER)", "ShoeSize"},
          Refused{u"CREATE TABLE \"Personal Address Book\" (FirstName VARCHAR(9))", "already"}})
    {
        try
        {
            xStatement->executeUpdate(r.pSql);
            ADD_FAILURE() << utf8(r.pSql) << " was taken";
        }
        catch (const qdbc::SQLException& e)
        {
            EXPECT_NE(utf8(e.Message).find(r.pWhy), std::string::npos) << utf8(e.Message);
        }
    }
    // With the lock in place a statement that is correct in itself has to be refused.
    write("Thunderbird/Profiles/x1.default/parent.lock", "");
    EXPECT_THROW(xStatement->executeUpdate(u"CREATE TABLE Later (LastName VARCHAR(9))"),
                 qdbc::SQLException);
    fs::remove(aProfile + "/parent.lock");
    // The next number was not used and the preferences are unchanged, so none of the three
    // refusals left a half-made book behind.
    EXPECT_FALSE(fs::exists(aProfile + "/abook-2.sqlite"));
    std::ifstream aIn(aProfile + "/prefs.js");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aIn), {}), aPrefs);
}

// Runs with column aliases from a configuration and follows them through queries, result set
// metadata, database metadata and an UPDATE. An alias replaces the field's name for SQL, while the
// book goes on storing the value under the field's own name.
TEST_F(AddressBookDriverTest, ConfiguredAliasesNameTheColumns)
{
    // A configuration of its own, in which three fields have aliases (one its own name).
    const std::string aConfig = path("config");
    fs::create_directories(aConfig + "/defaults");
    // Besides two real aliases there is an empty one, after which the field keeps its name, and
    // one for a field that does not exist, which is not supposed to add a column.
    write("config/defaults/org.lumivex.Office.DataAccess.qcd",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          "<config root=\"org.lumivex.Office.DataAccess\"><group name=\"DriverSettings\">"
          "<group name=\"com.tav.quor.comp.qdbc.MozabDriver\"><group name=\"ColumnAliases\">"
          "<prop name=\"FirstName\" type=\"string\">Vorname</prop>"
          "<prop name=\"PrimaryEmail\" type=\"string\">E-Mail</prop>"
          "<prop name=\"Notes\" type=\"string\"></prop>"
          "<prop name=\"NoSuchField\" type=\"string\">Nothing</prop>"
          "</group></group></group></config>\n");
    office::OfficeSetup aSetup;
    aSetup.components.push_back(rtl::OUString(u"libaddrbookdrv.so"));
    aSetup.configuration = ou(aConfig);
    // A second context, because the configuration is given when a context is created.
    auto xContext = office::createOfficeContext(aSetup);
    orv::Reference<qdbc::XDriverManager> xManager(
        orv::Reference<lang::XMultiServiceFactory>(xContext->getServiceManager(), orv::QUERY_THROW)
            ->createInstance(u"com.tav.quor.qdbc.DriverManager"),
        orv::QUERY_THROW);
    {
        auto xConnection = xManager->getConnectionWithInfo(u"qdbc:address:thunderbird", {});
        ASSERT_TRUE(xConnection.is());
        // The alias with a hyphen needs quotes, or SQL would read it as a subtraction.
        EXPECT_EQ(query(xConnection, "SELECT Vorname, \"E-Mail\", Notes FROM \"Personal Address"
                                     " Book\" WHERE LastName = 'Lovelace'"),
                  (std::vector<std::string>{"Ada|ada@example.org|NULL"}));
        // The field's own name is no column any more.
        EXPECT_THROW(query(xConnection, "SELECT FirstName FROM \"Personal Address Book\""),
                     qdbc::SQLException);
        orv::Reference<qdbc::XResultSetMetaDataSupplier> xMeta(
            xConnection->createStatement()->executeQuery(
                u"SELECT * FROM \"Personal Address Book\""),
            orv::QUERY_THROW);
        // Aliases do not move the columns: the first, fifth and last places still belong to the
        // same fields.
        EXPECT_EQ(utf8(xMeta->getMetaData()->getColumnName(1)), "Vorname");
        EXPECT_EQ(utf8(xMeta->getMetaData()->getColumnName(5)), "E-Mail");
        EXPECT_EQ(utf8(xMeta->getMetaData()->getColumnName(37)), "Notes");
        // The metadata names the columns by their aliases, in the aliases' order.
        const auto xData = xConnection->getMetaData();
        // The patterns are matched against the aliases. '%Name' therefore misses the first field,
        // which is now called Vorname, and 'FirstName' finds nothing. The results are sorted by
        // alias, while the ordinals stay those of the fields.
        const struct
        {
            const char16_t* pPattern;
            std::vector<std::string> aColumns; // name|ordinal
        } aCases[] = {
            {u"%Name", {"DisplayName|3", "LastName|2", "NickName|4"}},
            {u"Vorname", {"Vorname|1"}},
            {u"FirstName", {}},
            {u"E-%", {"E-Mail|5"}},
            {u"N_tes", {"Notes|37"}},
        };
        for (const auto& c : aCases)
        {
            SCOPED_TRACE(utf8(c.pPattern));
            orv::Reference<qdbc::XResultSet> xColumns =
                xData->getColumns(orv::Any(), u"%", u"Personal Address Book", c.pPattern);
            orv::Reference<qdbc::XRow> xRow(xColumns, orv::QUERY_THROW);
            std::vector<std::string> aFound;
            // Column 4 of these rows is the column's name and column 17 its ordinal, the two
            // values under test.
            while (xColumns->next())
                aFound.push_back(utf8(xRow->getString(4)) + "|" + utf8(xRow->getString(17)));
            EXPECT_EQ(aFound, c.aColumns);
        }
        // A change through an alias reaches the field.
        EXPECT_EQ(xConnection->createStatement()->executeUpdate(
                      u"UPDATE \"Personal Address Book\" SET \"E-Mail\" = 'grace@example.org'"
                      u" WHERE Vorname = 'Grace'"),
                  1);
    }
    orv::Reference<lang::XComponent>(xContext, orv::QUERY_THROW)->dispose();
    // Looked up by the field's own name: the value was written under PrimaryEmail and not under
    // the alias.
    EXPECT_EQ(sqlite(m_aBook, "SELECT value FROM properties WHERE card = 'b' AND"
                              " name = 'PrimaryEmail'"),
              (std::vector<std::string>{"grace@example.org"}));
}

// The directory in LDIF form, where a blank line ends an entry and a double colon marks a value in
// base64. The parent entries come before the people below them, as a server needs them. Some
// entries are there for one case each: 'star' has the characters of the filter syntax in its
// surname, and 'nomail' shares a surname with another entry but has no mail address.
const char LDAP_PEOPLE[] =
    "dn: dc=example,dc=org\nobjectClass: dcObject\nobjectClass: organization\no: Example\n"
    "dc: example\n\n"
    "dn: ou=people,dc=example,dc=org\nobjectClass: organizationalUnit\nou: people\n\n"
    "dn: uid=ada,ou=people,dc=example,dc=org\nobjectClass: inetOrgPerson\nuid: ada\n"
    "cn: Ada Lovelace\ngivenName: Ada\nsn: Lovelace\nmail: ada@example.org\nl: London\n\n"
    "dn: uid=grace,ou=people,dc=example,dc=org\nobjectClass: inetOrgPerson\nuid: grace\n"
    "cn: Grace Hopper\ngivenName: Grace\nsn: Hopper\nmail: grace@navy.example\n"
    "l: Arlington\ntelephoneNumber: +1 555 0100\n\n"
    // "Émilie du Châtelet", "du Châtelet"
    "dn: uid=emilie,ou=people,dc=example,dc=org\nobjectClass: inetOrgPerson\nuid: emilie\n"
    "cn:: w4ltaWxpZSBkdSBDaMOidGVsZXQ=\nsn:: ZHUgQ2jDonRlbGV0\nmail: emilie@example.fr\n\n"
    "dn: uid=star,ou=people,dc=example,dc=org\nobjectClass: inetOrgPerson\nuid: star\n"
    "cn: Star\nsn: a*(b)\\c\nmail: star@example.org\n\n"
    "dn: uid=hedy,ou=people,dc=example,dc=org\nobjectClass: inetOrgPerson\nuid: hedy\n"
    "cn: Hedy Lamarr\nsn: Lamarr\nmail: hedy@example.org\n\n"
    "dn: uid=nomail,ou=people,dc=example,dc=org\nobjectClass: inetOrgPerson\nuid: nomail\n"
    "cn: No Mail\nsn: Lovelace\n";

// Adds a directory server to the address book fixture. Derived fixtures change the contents and
// the server's settings by overriding ldif() and databaseLines(). Rows of the driver are compared
// with what the LDAP command-line tools find on the same server.
class LdapAddressBookTest : public AddressBookDriverTest
{
protected:
    void SetUp() override
    {
        AddressBookDriverTest::SetUp();
        // start() returns an error text, empty on success, so a failure shows the server's reason.
        // The two hooks are called here and not in a constructor, where overrides of derived
        // classes would not yet take effect.
        ASSERT_EQ(m_aServer.start(ldif(), databaseLines()), "");
    }
    virtual std::string ldif() const { return LDAP_PEOPLE; }
    // Further configuration lines for the server's database; none are needed for the small
    // directory.
    virtual std::string databaseLines() const { return {}; }

    orv::Reference<qdbc::XConnection> connectLdap(const std::string& rURL,
                                                  std::vector<beans::PropertyValue> aInfo = {})
    {
        // The base of the search is added to whatever the caller passes. Tests that need it
        // missing or wrong use connectionError() instead.
        aInfo.insert(aInfo.begin(), property(u"BaseDN", quortest::LdapTestServer::SUFFIX));
        return m_xManager->getConnectionWithInfo(
            ou(rURL), orv::Sequence<beans::PropertyValue>(aInfo.data(), sal_Int32(aInfo.size())));
    }
    // Takes values of other types, such as numbers, as an Any; the overload below saves the
    // conversion for texts.
    static beans::PropertyValue property(const char16_t* pName, const orv::Any& rValue)
    {
        return beans::PropertyValue(pName, -1, rValue, beans::PropertyState_DIRECT_VALUE);
    }
    static beans::PropertyValue property(const char16_t* pName, const std::string& rValue)
    {
        return property(pName, orv::Any(ou(rValue)));
    }
    std::string hostAndPort() const { return "127.0.0.1:" + std::to_string(m_aServer.port()); }

    // Works on a copy, since the argument is taken by value. It is used where the order of the
    // rows is not part of the check.
    static std::vector<std::string> sorted(std::vector<std::string> aValues)
    {
        std::sort(aValues.begin(), aValues.end());
        return aValues;
    }
    // The mail addresses of the cards ldapsearch finds for the filter.
    std::vector<std::string> ldapsearchMails(const std::string& rFilter)
    {
        std::string aError;
        // Adds the condition that a mail address exists, so 'nomail' and the parent entries do not
        // appear among the expected cards, whatever the filter.
        auto aMails = m_aServer.searchValues("(&(mail=*)" + rFilter + ")", "mail", aError);
        // An error is reported here, as an empty list could otherwise pass for a search without
        // hits.
        EXPECT_EQ(aError, "");
        return sorted(aMails);
    }
    // The message of the error a connection raises, or "connected".
    std::string connectionError(const std::string& rURL, std::vector<beans::PropertyValue> aInfo)
    {
        // Turns each of the three outcomes into a text, so that the tests can compare them in the
        // same way; a null connection is told apart from a real one.
        try
        {
            return m_xManager
                           ->getConnectionWithInfo(ou(rURL),
                                                   orv::Sequence<beans::PropertyValue>(
                                                       aInfo.data(), sal_Int32(aInfo.size())))
                           .is()
                       ? "connected"
                       : "no connection";
        }
        catch (const qdbc::SQLException& e)
        {
            return utf8(e.Message);
        }
    }

    // Belongs to the fixture object, which is made anew for each test, so stopping or restarting
    // the server does not affect other tests.
    quortest::LdapTestServer m_aServer;
};

// Pairs each SQL condition with an LDAP filter written by hand and compares the mail addresses
// both find. Further parts cover the fields of a row, which columns can be searched, the refusal
// of changes, and the properties that stand in for parts of the URL.
TEST_F(LdapAddressBookTest, RowsAreTheEntriesLdapsearchFinds)
{
    auto xConnection = connectLdap("qdbc:address:ldap:" + hostAndPort());
    ASSERT_TRUE(xConnection.is());
    const std::string aSelect = "SELECT PrimaryEmail FROM \"LDAP Directory\"";
    // In the filters, a backslash with two hex digits stands for a character that has a meaning in
    // the syntax: 2a for the asterisk, 28 and 29 for the brackets, 5c for the backslash. The
    // inequality case also asks that the attribute is present, because a plain negation would
    // match entries without it, which SQL leaves out.
    const struct
    {
        const char* pWhere;
        const char* pFilter; // what ldapsearch is asked
    } aCases[] = {
        {"", "(objectClass=*)"},
        {" WHERE LastName = 'Hopper'", "(sn=Hopper)"},
        // The server compares, by its matching rule for names (which ignores case).
        {" WHERE LastName = 'hopper'", "(sn=hopper)"},
        {" WHERE LastName LIKE 'du Ch%'", "(sn=du Ch*)"},
        {" WHERE PrimaryEmail LIKE '%@example.org' AND WorkCity IS NULL",
         "(&(mail=*@example.org)(!(l=*)))"},
        {" WHERE FirstName = 'Grace' AND WorkPhone IS NOT NULL OR LastName = 'Lamarr'",
         "(|(&(givenName=Grace)(telephoneNumber=*))(sn=Lamarr))"},
        {" WHERE WorkCity <> 'London'", "(&(l=*)(!(l=London)))"},
        {" WHERE LastName LIKE '%*(b%'", "(sn=*\\2a\\28b*)"},
        // Text that would close the filter and add a term of its own matches literally.
        {" WHERE LastName = 'Lovelace)(mail=*'", "(sn=Lovelace\\29\\28mail=\\2a)"},
        {" WHERE LastName = '*'", "(sn=\\2a)"},
        {" WHERE WorkCity = '' OR LastName = 'Lamarr'", "(sn=Lamarr)"},
        // A pattern no filter can say is judged row by row (for these entries the same as
        // "Lov" at the start).
        {" WHERE LastName LIKE 'L_v%'", "(sn=Lov*)"},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pWhere);
        // Sorted on both sides, as this test is about which cards are found.
        EXPECT_EQ(sorted(query(xConnection, aSelect + c.pWhere)), ldapsearchMails(c.pFilter));
    }
    // The characters of the filter syntax in a parameter match themselves.
    auto xPrepared = xConnection->prepareStatement(ou(aSelect + " WHERE LastName = ?"));
    orv::Reference<qdbc::XParameters> xParameters(xPrepared, orv::QUERY_THROW);
    // The bound text holds an asterisk, both brackets and a backslash. Unescaped, it would act as
    // a wildcard or break the filter.
    xParameters->setString(1, u"a*(b)\\c");
    EXPECT_EQ(rows(xPrepared->executeQuery()), ldapsearchMails("(sn=a\\2a\\28b\\29\\5cc)"));
    // Makes sure that the filter written by hand finds the one entry it is meant for; otherwise
    // both sides above could be empty.
    EXPECT_EQ(ldapsearchMails("(sn=a\\2a\\28b\\29\\5cc)"),
              (std::vector<std::string>{"star@example.org"}));

    // A row holds the fields of the entry's attributes.
    EXPECT_EQ(query(xConnection, "SELECT FirstName, LastName, DisplayName, WorkCity FROM \"LDAP "
                                 "Directory\" WHERE PrimaryEmail = 'emilie@example.fr'"),
              (std::vector<std::string>{"NULL|du Châtelet|Émilie du Châtelet|NULL"}));
    EXPECT_EQ(rows(xConnection->getMetaData()->getTables(orv::Any(), u"%", u"%", {})),
              (std::vector<std::string>{"NULL|NULL|LDAP Directory|TABLE|NULL"}));
    // The directory cannot search the country fields; the book of a profile can.
    for (const bool bLdap : {true, false})
    {
        // The same SELECT runs on both sources, so the difference in the answers comes from the
        // kind of book.
        auto xSource = bLdap ? xConnection : connect("qdbc:address:thunderbird");
        const auto xSelect = xSource->prepareStatement(
            ou(std::string("SELECT LastName, HomeCountry, WorkCountry FROM \"") +
               (bLdap ? "LDAP Directory" : "Personal Address Book") + "\""));
        orv::Reference<qdbc::XResultSetMetaDataSupplier> xFromResult(xSelect->executeQuery(),
                                                                     orv::QUERY_THROW);
        // Asks the prepared statement's metadata and that of its result, which have to agree.
        for (const auto& xMeta :
             {orv::Reference<qdbc::XResultSetMetaDataSupplier>(xSelect, orv::QUERY_THROW)
                  ->getMetaData(),
              xFromResult->getMetaData()})
        {
            EXPECT_TRUE(xMeta->isSearchable(1));
            // Columns 2 and 3 are the two country fields; column 1, the last name, can be searched
            // in either source.
            EXPECT_EQ(xMeta->isSearchable(2), !bLdap);
            EXPECT_EQ(xMeta->isSearchable(3), !bLdap);
        }
    }
    // The directory is read only.
    EXPECT_THROW(xConnection->createStatement()->executeUpdate(
                     u"UPDATE \"LDAP Directory\" SET WorkCity = 'x' WHERE LastName = 'Hopper'"),
                 qdbc::SQLException);
    // No entry has the new city, so nothing was written before the statement was refused.
    EXPECT_EQ(ldapsearchMails("(l=x)").size(), 0u);

    // "MaxRowCount" limits the cards; host and port may come as properties.
    auto xLimited = connectLdap("qdbc:address:ldap:nohost.invalid:1",
                                {property(u"HostName", std::string("127.0.0.1")),
                                 property(u"PortNumber", orv::Any(sal_Int32(m_aServer.port()))),
                                 property(u"MaxRowCount", orv::Any(sal_Int32(2)))});
    // The URL names a host that cannot be reached, so the connection shows that the host and port
    // given as properties take precedence.
    ASSERT_TRUE(xLimited.is());
    // More cards than this exist, so the two rows come from MaxRowCount.
    EXPECT_EQ(query(xLimited, aSelect).size(), 2u);
    EXPECT_EQ(query(xLimited, aSelect + " WHERE LastName = 'Hopper'"),
              (std::vector<std::string>{"grace@navy.example"}));
}

// Many people, on a server that sends at most 300 entries to a search that does not ask for
// them in pages.
class LargeLdapDirectoryTest : public LdapAddressBookTest
{
protected:
    // Far above both the server's limit of 300 for a plain search and the page of 1000 that
    // ldapsearch asks for, so a reader that does not page cannot get all entries.
    static constexpr int PEOPLE = 10000;

    // Replaces the small directory; LdapAddressBookTest::SetUp() loads what this returns. The
    // people lie directly below the base, which has to come first.
    std::string ldif() const override
    {
        std::string aLdif = "dn: dc=example,dc=org\nobjectClass: dcObject\n"
                            "objectClass: organization\no: Example\ndc: example\n\n";
        for (int i = 0; i < PEOPLE; ++i)
            aLdif += entry(i);
        return aLdif;
    }
    std::string databaseLines() const override
    {
        // Sets the limit for a single answer to 300 while leaving the total of a paged search
        // open.
        return "limits anonymous size.soft=300 size.hard=300 size.prtotal=unlimited\n";
    }
    // The number appears in several attributes: for 5, the entry has the uid p5, the surname
    // 'Person 5' and the mail address that begins with p5. Tests can thus work out an entry from
    // its number.
    static std::string entry(int n)
    {
        const std::string aId = "p" + std::to_string(n);
        return "dn: uid=" + aId + ",dc=example,dc=org\nobjectClass: inetOrgPerson\nuid: " + aId +
               "\ncn: Person " + std::to_string(n) + "\nsn: Person " + std::to_string(n) +
               "\nmail: " + aId + "@example.org\n\n";
    }
    // ldapmodify as the directory's administrator; its output when it failed.
    std::string modify(const std::vector<std::string>& rOptions, const std::string& rInput)
    {
        // Binds as the administrator, because the entries have to be changed from outside the
        // driver.
        std::vector<std::string> aCommand = {"/usr/bin/ldapmodify",
                                             "-x",
                                             "-H",
                                             m_aServer.url(),
                                             "-D",
                                             quortest::LdapTestServer::ROOT_DN,
                                             "-w",
                                             quortest::LdapTestServer::ROOT_PASSWORD};
        aCommand.insert(aCommand.end(), rOptions.begin(), rOptions.end());
        std::string aOut, aErr;
        // An exit code of 0 gives an empty text, so callers compare with "" and see the tool's
        // output when it failed.
        return quortest::run(aCommand, &aOut, rInput, &aErr) == 0 ? std::string() : aOut + aErr;
    }
    orv::Reference<qdbc::XConnection> connectBounded(sal_Int32 nMaxRowCount)
    {
        std::vector<beans::PropertyValue> aInfo;
        // A negative number leaves the property out, which lets a test see the default.
        if (nMaxRowCount >= 0)
            aInfo.push_back(property(u"MaxRowCount", orv::Any(nMaxRowCount)));
        return connectLdap("qdbc:address:ldap:" + hostAndPort(), aInfo);
    }
};

// Checks how many cards come back under various bounds, that a condition reaches beyond the bound,
// and that statements see entries changed in the meantime. The expected rows are prefixes of the
// list ldapsearch gives, so the order counts here.
TEST_F(LargeLdapDirectoryTest, CardsComeInPagesBoundedAndAnewForEachStatement)
{
    // ldapsearch reads the directory in pages too, in the server's order.
    std::string aError;
    // The additional option has ldapsearch fetch 1000 entries at a time without waiting for a key
    // press.
    const std::vector<std::string> aAll =
        m_aServer.searchValues("(mail=*)", "mail", aError, {"-E", "pr=1000/noprompt"});
    ASSERT_EQ(aError, "");
    // If the server had cut off the peer's own search, the prefixes below would compare against an
    // incomplete list.
    ASSERT_EQ(aAll.size(), size_t(PEOPLE));
    const std::string aSelect = "SELECT PrimaryEmail FROM \"LDAP Directory\"";
    // The bounds lie on both sides of the limits: 2345 needs several pages, one more than the
    // number of people shows that a bound above the total does no harm, and 7 has to stop within
    // the first page.
    const struct
    {
        const char* what;
        sal_Int32 nMaxRowCount;
        size_t nRows;
    } aCases[] = {
        {"more than a page, and than the server sends at once", 2345, 2345},
        {"the whole directory", PEOPLE + 1, PEOPLE},
        {"fewer than a page", 7, 7},
        {"no MaxRowCount: the maxHits preference's default", -1, 100},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.what);
        auto xConnection = connectBounded(c.nMaxRowCount);
        ASSERT_TRUE(xConnection.is());
        // Not sorted: the driver has to keep the server's order, and the bound has to cut at the
        // end.
        EXPECT_EQ(query(xConnection, aSelect),
                  std::vector<std::string>(aAll.begin(), aAll.begin() + long(c.nRows)));
    }

    // A bound small enough that the person looked for below is far outside the first cards.
    auto xConnection = connectBounded(50);
    ASSERT_TRUE(xConnection.is());
    // The server finds what the condition asks for anywhere in the directory, not only among
    // the first cards.
    EXPECT_EQ(query(xConnection, aSelect + " WHERE PrimaryEmail = 'p9876@example.org'"),
              (std::vector<std::string>{"p9876@example.org"}));
    // A condition the server cannot be asked judges the first cards.
    auto aFirst = std::vector<std::string>(aAll.begin(), aAll.begin() + 50);
    // Index 5 is the entry 'Person 5', since the server lists the people in the order they were
    // loaded. The condition leaves 49 cards: the ones judged are the first 50, and the gap is not
    // filled from further down the directory.
    aFirst.erase(aFirst.begin() + 5);
    EXPECT_EQ(query(xConnection, aSelect + " WHERE NOT (LastName = 'Person 5')"), aFirst);

    // Entries added and deleted meanwhile show at the next statement of the same connection,
    // and each run of a prepared statement asks the server again.
    auto xPrepared = xConnection->prepareStatement(ou(aSelect + " WHERE PrimaryEmail = ?"));
    orv::Reference<qdbc::XParameters> xParameters(xPrepared, orv::QUERY_THROW);
    xParameters->setString(1, u"new@example.org");
    // Run before the entry exists, so that the second run with the same parameter has a remembered
    // answer to get wrong.
    EXPECT_EQ(rows(xPrepared->executeQuery()), (std::vector<std::string>{}));
    ASSERT_EQ(modify({"-a"}, "dn: uid=new,dc=example,dc=org\nobjectClass: inetOrgPerson\n"
                             "uid: new\ncn: New\nsn: New\nmail: new@example.org\n"),
              "");
    // The entry deleted here was found above on this very connection, so finding it again would
    // mean an old result was used.
    ASSERT_EQ(modify({}, "dn: uid=p9876,dc=example,dc=org\nchangetype: delete\n"), "");
    EXPECT_EQ(rows(xPrepared->executeQuery()), (std::vector<std::string>{"new@example.org"}));
    xParameters->setString(1, u"p9876@example.org");
    // The opposite of the new entry: the card has to be gone at the next run.
    EXPECT_EQ(rows(xPrepared->executeQuery()), (std::vector<std::string>{}));
    // The count is taken over the bounded cards, so it gives 50 and not the size of the directory.
    EXPECT_EQ(query(xConnection, "SELECT COUNT(*) FROM \"LDAP Directory\""),
              (std::vector<std::string>{"50"}));
}

// Restarts the server under a live connection and expects the next query to work without the
// caller doing anything. Afterwards it looks at the preferences, to see that the bind name is kept
// there and the password is not.
TEST_F(LdapAddressBookTest, ARestartedServerAnswersTheSameConnectionAgain)
{
    // Bound with a name: the statement after the restart binds again with the password the
    // connection was given, which the server's preferences never hold.
    auto xConnection =
        connectLdap("qdbc:address:ldap:" + hostAndPort(),
                    {property(u"user", quortest::LdapTestServer::ROOT_DN),
                     property(u"password", quortest::LdapTestServer::ROOT_PASSWORD)});
    ASSERT_TRUE(xConnection.is());
    const std::string aHopper =
        "SELECT PrimaryEmail FROM \"LDAP Directory\" WHERE LastName = 'Hopper'";
    const std::vector<std::string> aExpected{"grace@navy.example"};
    EXPECT_EQ(query(xConnection, aHopper), aExpected);
    // Two rounds, because the connection renewed after the first restart has to survive a second
    // one as well.
    for (int nRound = 0; nRound < 2; ++nRound)
    {
        // Returns once the server has been restarted, with an empty text for success, so the query
        // does not run against a failed start.
        ASSERT_EQ(m_aServer.restart(), "");
        EXPECT_EQ(query(xConnection, aHopper), aExpected) << nRound;
    }
    // The preferences belong to the bootstrap shared by the process, so what the connection wrote
    // can be read here.
    const auto pPreferences = mozprofile::MozillaBootstrap::instance().xpcom().preferences();
    std::string aBindName;
    // The key contains the host with its dots replaced by underscores.
    EXPECT_EQ(pPreferences->getCharPref("ldap_2.servers.127_0_0_1.auth.dn", aBindName),
              mozprofile::NsResult::Ok);
    EXPECT_EQ(aBindName, quortest::LdapTestServer::ROOT_DN);
    // Checked as absent, not merely empty. The password therefore has to reach the second bind
    // from the connection itself.
    EXPECT_FALSE(pPreferences->hasPref("ldap_2.servers.127_0_0_1.auth.pwd"));
    EXPECT_FALSE(pPreferences->hasPref("ldap_2.servers.127_0_0_1.UseSSL"));
}

// Tries connections that cannot work and looks for a telling part of each message. The right
// password then shows that the failures were due to the cases themselves, and the last part takes
// the server away from a connection that was good.
TEST_F(LdapAddressBookTest, UnusableDirectoriesAreClearErrors)
{
    const beans::PropertyValue aBase = property(u"BaseDN", quortest::LdapTestServer::SUFFIX);
    // A port that was free a moment ago, so nothing is expected to answer there.
    const int nDownPort = quortest::freeLoopbackPort();
    const struct
    {
        // Each case changes one thing against a working connection: no host, no base, a dead port,
        // a wrong password, a path in the host's place.
        std::string aURL;
        std::vector<beans::PropertyValue> aInfo;
        const char* pMessage; // a part of the error's message
    } aCases[] = {
        {"qdbc:address:ldap", {aBase}, "The LDAP address has no host name."},
        {"qdbc:address:ldap:" + hostAndPort(), {}, "No \"BaseDN\" was given"},
        {"qdbc:address:ldap:127.0.0.1:" + std::to_string(nDownPort),
         {aBase},
         "Can't contact LDAP server"},
        {"qdbc:address:ldap:" + hostAndPort(),
         {aBase, property(u"user", quortest::LdapTestServer::ROOT_DN),
          property(u"password", std::string("not-the-secret"))},
         "Invalid credentials"},
        {"qdbc:address:ldap:127.0.0.1/dc=x??sub", {aBase}, "no host name"},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.aURL);
        // Goes through connectionError() and not connectLdap(), which would add the base that one
        // of the cases leaves out.
        const std::string aMessage = connectionError(c.aURL, c.aInfo);
        EXPECT_NE(aMessage.find(c.pMessage), std::string::npos) << aMessage;
        // The wrong password must not be repeated in an error message, which may end up in logs or
        // dialogs. It is checked for all cases, although only one of them passes it.
        EXPECT_EQ(aMessage.find("not-the-secret"), std::string::npos) << aMessage;
    }
    // The right password binds.
    EXPECT_EQ(connectionError("qdbc:address:ldap:" + hostAndPort(),
                              {aBase, property(u"user", quortest::LdapTestServer::ROOT_DN),
                               property(u"password", quortest::LdapTestServer::ROOT_PASSWORD)}),
              "connected");
    // A server that went away makes the statement fail, it does not hang or crash.
    auto xConnection = connectLdap("qdbc:address:ldap:" + hostAndPort());
    ASSERT_TRUE(xConnection.is());
    // Stopped after the connection was made, so the error has to come from the statement.
    m_aServer.stop();
    EXPECT_THROW(query(xConnection, "SELECT PrimaryEmail FROM \"LDAP Directory\" WHERE LastName"
                                    " = 'Hopper'"),
                 qdbc::SQLException);
}

} // namespace
