// The address book thread (calls handed over and waited for, from many threads at once) and
// directory queries over a book written by sqlite3, whose answers the matches are compared with.
#include <mozprofile/abthread.hxx>
#include <mozprofile/directoryquery.hxx>

#include <gtest/gtest.h>

#include "runcommand.hxx"
#include "tempdir.hxx"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace
{
namespace fs = std::filesystem;
using namespace mozprofile;

// The path is absolute and is passed as the first argument to run; DirectoryQueryTest checks that
// the file exists before it uses it.
const char* const SQLITE3_CLIENT = "/usr/bin/sqlite3";

// Passes the file and the SQL to the client as separate arguments and returns what it printed. A
// nonzero exit fails the test and shows the output, but the caller still gets the text. The client
// prints one row per line, and Collector builds its text in the same shape so that the two can be
// compared as strings.
std::string sqliteAnswer(const fs::path& rFile, const std::string& rSql)
{
    std::string aOut;
    EXPECT_EQ(quortest::run({SQLITE3_CLIENT, rFile.string(), rSql}, &aOut), 0) << aOut;
    return aOut;
}

class AddressBookThreadTest : public ::testing::Test
{
protected:
    // The test body runs only if this start succeeded, because a failed ASSERT in SetUp makes
    // gtest skip the body.
    void SetUp() override
    {
        bool bReady = false;
        ASSERT_TRUE(AddressBookThread::init(bReady));
        ASSERT_TRUE(bReady);
    }
    // Some tests have already stopped the thread when this runs, so term must accept a thread that
    // is no longer running.
    void TearDown() override { AddressBookThread::term(true); }
};

TEST_F(AddressBookThreadTest, CallsFromManyThreadsRunOnTheThreadOneAtATime)
{
    std::thread::id aThreadId;
    // run waits for the call and returns its value, so aThreadId can be read below without a lock.
    // The sign of the result carries out what isCurrent said on the thread: 7 for yes, -7 for no.
    ASSERT_EQ(AddressBookThread::run(
                  [&aThreadId]
                  {
                      aThreadId = std::this_thread::get_id();
                      return AddressBookThread::isCurrent() ? 7 : -7;
                  }),
              7);
    EXPECT_NE(aThreadId, std::this_thread::get_id());
    EXPECT_FALSE(AddressBookThread::isCurrent());

    // nInside counts the calls in progress, nMostInside keeps its highest value, and nElsewhere
    // counts calls that ran on another thread. If a second call started before the first had
    // finished, its ++nInside would give 2 and the check for 1 below would fail.
    std::atomic<int> nInside{0}, nMostInside{0}, nElsewhere{0};
    std::vector<std::thread> aCallers;
    // One slot per caller, all made before the first thread starts: the vector never grows while
    // the threads hold references to it, and no two threads write the same element.
    std::vector<std::int64_t> aSums(6, 0);
    for (size_t t = 0; t < aSums.size(); ++t)
        aCallers.emplace_back(
            [&, t]
            {
                for (int i = 0; i < 200; ++i)
                    aSums[t] += AddressBookThread::run(
                        [&, i]
                        {
                            const int nNow = ++nInside;
                            nMostInside = std::max(nMostInside.load(), nNow);
                            nElsewhere += std::this_thread::get_id() != aThreadId;
                            --nInside;
                            return std::int32_t(i);
                        });
            });
    // The sums and counters are read only after the joins, when no caller can still change them.
    for (std::thread& rCaller : aCallers)
        rCaller.join();
    // Each caller adds up the indexes 0 to 199 that its own calls return, which gives 19900. A
    // result that was lost, doubled or handed to another caller would change a sum.
    for (std::int64_t nSum : aSums)
        EXPECT_EQ(nSum, 199 * 200 / 2);
    EXPECT_EQ(nMostInside.load(), 1);
    EXPECT_EQ(nElsewhere.load(), 0);
}

TEST_F(AddressBookThreadTest, ACallFromTheThreadRunsAtOnceAndErrorsReachTheCaller)
{
    // Waiting for the thread on the thread would never end: the inner call runs directly.
    EXPECT_EQ(AddressBookThread::run([] { return AddressBookThread::run([] { return 5; }) + 1; }),
              6);
    // The exception crosses from the thread to the caller with its type kept. The return type is
    // written out because the lambda never returns, and would otherwise be deduced as void.
    EXPECT_THROW(AddressBookThread::run([]() -> std::int32_t { throw std::invalid_argument("x"); }),
                 std::invalid_argument);
    EXPECT_EQ(AddressBookThread::run([] { return 3; }), 3); // the thread lives on
}

TEST_F(AddressBookThreadTest, StartsCountAndAStoppedThreadTakesNoCalls)
{
    bool bReady = false;
    ASSERT_TRUE(AddressBookThread::init(bReady)); // a second start: the same thread
    std::thread::id aFirst, aSecond;
    AddressBookThread::run(
        [&aFirst]
        {
            aFirst = std::this_thread::get_id();
            return 0;
        });
    // SetUp and the init above make two starts, so one is left after this and the thread must go
    // on running.
    AddressBookThread::term(false); // counts down only
    ASSERT_TRUE(AddressBookThread::isRunning());
    AddressBookThread::run(
        [&aSecond]
        {
            aSecond = std::this_thread::get_id();
            return 0;
        });
    EXPECT_EQ(aFirst, aSecond);

    // Calls posted before the stop still run.
    int nRan = 0;
    // post does not wait. nRan can be a plain int because only the thread changes it, and the test
    // reads it after term has returned.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(AddressBookThread::post([&nRan] { ++nRan; }));
    AddressBookThread::term(true);
    EXPECT_EQ(nRan, 3);
    EXPECT_FALSE(AddressBookThread::isRunning());
    // run reports a stopped thread in the same std::int32_t that carries a call's own result, so a
    // caller has to tell the two apart by value.
    EXPECT_EQ(AddressBookThread::run([] { return 0; }), std::int32_t(ThreadResult::NotRunning));
    EXPECT_FALSE(AddressBookThread::post([] {}));

    ASSERT_TRUE(AddressBookThread::init(bReady)); // starts anew
    EXPECT_EQ(AddressBookThread::run([] { return 4; }), 4);
}

// Collects what a query delivers; waits for its end without a time limit of its own.
class Collector : public QueryResultListener
{
public:
    // Called on the address book thread while the test waits in waitForEnd, hence the lock. The
    // card is read only for a match. Any other type counts as the end of the query.
    void onQueryItem(QueryResultType eType, const Card* pCard) override
    {
        std::lock_guard aGuard(m_aMutex);
        if (eType == QueryResultType::Match)
            m_aUids += pCard->aUid + "\n";
        else
            m_eEnd = eType;
        // And-ing keeps a single delivery from another thread visible: once false, the flag stays
        // false.
        m_bOnThread &= AddressBookThread::isCurrent();
        m_aDone.notify_all();
    }
    // The condition is checked under the lock before waiting, so an end that came before this call
    // is seen at once and a wakeup for a mere match goes back to waiting.
    QueryResultType waitForEnd()
    {
        std::unique_lock aGuard(m_aMutex);
        m_aDone.wait(aGuard, [this] { return m_eEnd != QueryResultType::Match; });
        return m_eEnd;
    }
    // This and m_bOnThread are read without the mutex, so they may be read only after waitForEnd
    // has returned.
    std::string m_aUids;
    bool m_bOnThread = true;

private:
    std::mutex m_aMutex;
    std::condition_variable m_aDone;
    // Match stands for "not ended yet". It is never stored later, since onQueryItem keeps only the
    // other types here.
    QueryResultType m_eEnd = QueryResultType::Match;
};

class DirectoryQueryTest : public AddressBookThreadTest
{
protected:
    void SetUp() override
    {
        // The thread has to run before a query can start, so the base class goes first.
        AddressBookThreadTest::SetUp();
        // The expected answers come from this client, so without it the tests fail with a hint
        // instead of passing unchecked.
        ASSERT_TRUE(fs::exists(SQLITE3_CLIENT)) << "install sqlite3 (the command-line client)";
        m_pDir = std::make_unique<quortest::TempDir>("abquery");
        m_aFile = m_pDir->path() / "abook.sqlite";
        // The gaps matter as much as the values: u4 has no FirstName, and u2 and u3 have no Notes,
        // so conditions can be tried on missing fields. The \n in the Notes of u1 is a real line
        // break by the time sqlite3 reads the statement.
        sqliteAnswer(m_aFile,
                     "CREATE TABLE cards (uid TEXT PRIMARY KEY, localId INTEGER);"
                     "CREATE TABLE properties (card TEXT, name TEXT, value TEXT);"
                     "INSERT INTO cards VALUES ('u1', 1), ('u2', 2), ('u3', 3), ('u4', 4);"
                     "INSERT INTO properties VALUES ('u1', 'FirstName', 'Ada'),"
                     " ('u1', 'LastName', 'Lovelace'), ('u1', 'Notes', 'first line\nsecond line'),"
                     " ('u2', 'FirstName', 'Grace'), ('u2', 'LastName', 'Hopper'),"
                     " ('u3', 'FirstName', 'Émile'), ('u3', 'LastName', 'du Châtelet'),"
                     " ('u4', 'LastName', 'A.B'), ('u4', 'Notes', 'a.b');");
        std::string aError;
        m_pBook = AddressBook::open(m_aFile.string(), aError);
        ASSERT_TRUE(m_pBook) << aError;
    }

    // The uids sqlite3 finds where the property rName fits the SQL condition.
    std::string sqliteUids(const std::string& rWhere)
    {
        // Turns the property rows into one row per card with a column for each of the three names;
        // a missing property becomes NULL. A comparison with NULL is not true in SQL, so
        // "FirstName <> 'Ada'" finds u2 and u3 but not u4, which has no first name. Ordering by
        // rowid gives the cards in the order they were inserted.
        std::string aPivot = "SELECT c.uid AS uid";
        for (const char* pName : {"FirstName", "LastName", "Notes"})
            aPivot +=
                std::string(", (SELECT value FROM properties WHERE card = c.uid AND name = '") +
                pName + "') AS " + pName;
        return sqliteAnswer(m_aFile, "SELECT uid FROM (" + aPivot +
                                         " FROM cards c ORDER BY c.rowid) WHERE " + rWhere);
    }

    // Runs one query to its end and returns the uids of the matches, one per line in the order
    // they came. A negative nMaxHits sets no limit. A positive result of doQuery means that the
    // query has started, and only then is an end sure to come.
    std::string query(const QueryNode& rNode, std::int32_t nMaxHits = -1,
                      QueryResultType eEnd = QueryResultType::Complete)
    {
        DirectoryQuery aQuery(m_pBook);
        auto pCollector = std::make_shared<Collector>();
        EXPECT_GT(aQuery.doQuery(rNode, pCollector, nMaxHits), 0);
        EXPECT_EQ(pCollector->waitForEnd(), eEnd);
        EXPECT_TRUE(pCollector->m_bOnThread);
        return pCollector->m_aUids;
    }

    std::unique_ptr<quortest::TempDir> m_pDir;
    fs::path m_aFile;
    std::shared_ptr<AddressBook> m_pBook;
};

TEST_F(DirectoryQueryTest, MatchesAreTheCardsSqliteFinds)
{
    using C = ConditionCode;
    // Each row pairs a condition with SQL that should pick the same cards. The row for "hopper"
    // expects no card, because = compares text by case here. substr counts characters and not
    // bytes, so 'Ém' has length 2 although it takes three bytes in UTF-8.
    const struct
    {
        C eCode;
        const char* pName;
        const char* pValue;
        const char* pWhere; // the same for sqlite3
    } aCases[] = {
        {C::Exists, "FirstName", "", "FirstName IS NOT NULL"},
        {C::DoesNotExist, "FirstName", "", "FirstName IS NULL"},
        {C::Is, "LastName", "Hopper", "LastName = 'Hopper'"},
        {C::Is, "LastName", "hopper", "LastName = 'hopper'"},
        {C::IsNot, "FirstName", "Ada", "FirstName <> 'Ada'"},
        {C::Contains, "LastName", "â", "instr(LastName, 'â') > 0"},
        {C::DoesNotContain, "Notes", "line", "instr(Notes, 'line') = 0"},
        {C::BeginsWith, "FirstName", "Ém", "substr(FirstName, 1, 2) = 'Ém'"},
        {C::EndsWith, "LastName", "per", "substr(LastName, -3) = 'per'"},
        // One character matches one code point, a line break too.
        {C::RegExp, "FirstName", ".mile", "FirstName GLOB '?mile'"},
        {C::RegExp, "Notes", "first[\\s\\S]*", "Notes GLOB 'first*'"},
        {C::RegExp, "LastName", "A\\.B", "LastName = 'A.B'"},
        {C::RegExp, "LastName", "A.B(", "0"}, // no valid expression
        {C::Exists, WHOLE_CARD, "", "1"},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pWhere);
        // The order counts too, since both sides are one string with the uids in sequence.
        EXPECT_EQ(query(QueryNode::condition(c.pName, c.eCode, c.pValue)), sqliteUids(c.pWhere));
    }

    // Expressions nest; an empty one matches nothing.
    const QueryNode aTree = QueryNode::expression(
        BooleanOperation::Or,
        {QueryNode::expression(BooleanOperation::And, {QueryNode::condition("FirstName", C::Exists),
                                                       QueryNode::condition("Notes", C::Exists)}),
         QueryNode::condition("LastName", C::BeginsWith, "du ")});
    // The And part takes u1, the one card with both fields, and the "du " part takes u3. u4 has
    // Notes but no FirstName and stays out.
    EXPECT_EQ(query(aTree),
              sqliteUids("(FirstName IS NOT NULL AND Notes IS NOT NULL) OR LastName LIKE 'du %'"));
    // An And without operands could also be read as true for every card; the rule here is that it
    // is false.
    EXPECT_EQ(query(QueryNode::expression(BooleanOperation::And)), "");
}

TEST_F(DirectoryQueryTest, HitsAreLimitedAndAStoppedQueryEndsSo)
{
    const QueryNode aAll = QueryNode::condition(WHOLE_CARD, ConditionCode::Exists);
    // Reaching the limit is a normal end: query still expects Complete, with the first two of the
    // four cards.
    EXPECT_EQ(query(aAll, 2), "u1\nu2\n");

    // The thread is held by a call of ours, so the query is stopped before its first card.
    std::mutex aMutex;
    std::condition_variable aReleased;
    bool bRelease = false;
    // This has to be post and not run: run would wait for a call that itself waits for bRelease,
    // which is set further down by this same test.
    ASSERT_TRUE(AddressBookThread::post(
        [&]
        {
            std::unique_lock aGuard(aMutex);
            aReleased.wait(aGuard, [&] { return bRelease; });
        }));
    DirectoryQuery aQuery(m_pBook);
    auto pCollector = std::make_shared<Collector>();
    // The query gets its number although the thread is busy, so it can be stopped before it has
    // done anything.
    const std::int32_t nContext = aQuery.doQuery(aAll, pCollector, -1);
    ASSERT_GT(nContext, 0);
    aQuery.stopQuery(nContext);
    {
        // Setting the flag under the mutex keeps the change from falling between the waiting
        // call's check and its sleep, where the notification would be lost.
        std::lock_guard aGuard(aMutex);
        bRelease = true;
    }
    aReleased.notify_all();
    // A stopped query still reports an end to its listener; without one this wait would not
    // return.
    EXPECT_EQ(pCollector->waitForEnd(), QueryResultType::Stopped);
    EXPECT_EQ(pCollector->m_aUids, "");

    // Without the thread no query starts.
    AddressBookThread::term(true);
    // The refusal comes as the return value, so nobody has to wait on this collector.
    EXPECT_EQ(DirectoryQuery(m_pBook).doQuery(aAll, std::make_shared<Collector>(), -1), -1);
}

} // namespace
