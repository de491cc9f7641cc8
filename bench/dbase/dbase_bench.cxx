// dBASE table and index files against sqlite3 on the same rows; see README.md.
#include "tempdir.hxx"

#include <dbase/dbffile.hxx>
#include <dbase/indexlist.hxx>
#include <dbase/ndxfile.hxx>

#ifdef QUOR_BENCH_DRIVER
#include <office/bootstrap.hxx>

#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDriverManager.hxx>
#include <com/tav/quor/qdbc/XParameters.hxx>
#include <com/tav/quor/qdbc/XPreparedStatement.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <osl/file.h>
#endif

#include <sqlite3.h>

#include <algorithm>
#include <cstdarg>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <malloc.h>
#include <sys/resource.h>

using namespace connectivity::dbase;

namespace
{

// Runs the same work on dBASE files and on a sqlite3 database with identical rows, and prints both
// times with their ratio. main appends the rows, then times a filtered scan, a sort, an index
// build, an ordered read and point lookups at the file layer; with QUOR_BENCH_DRIVER set,
// driverCases repeats such cases through SQL. The cases build on each other: the index files and
// sqlite3 indexes made by one are used by later ones, so their order matters. Each comparison of
// results that fails goes to mismatch, which lets the run go on but makes the exit status 1.
double seconds(const std::function<void()>& f)
{
    auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// For statements that must succeed: an error ends the whole run, as later figures would mean
// nothing without the table or index.
void exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK)
    {
        std::fprintf(stderr, "sqlite3: %s: %s\n", sql, error);
        std::exit(1);
    }
}

// The peak resident memory since the last resetPeak (the kernel's high-water mark).
long peakKb()
{
    // Scans the status text for the one line that sscanf can match. If the file cannot be opened
    // or has no such line, kb stays -1 and the fallback below takes over.
    std::FILE* f = std::fopen("/proc/self/status", "r");
    long kb = -1;
    char line[256];
    while (f && std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1)
            break;
    if (f)
        std::fclose(f);
    if (kb < 0)
    {
        // ru_maxrss is in kilobytes on Linux, the same unit as the VmHWM line.
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        kb = u.ru_maxrss;
    }
    return kb;
}

// The resident memory now.
long residentKb()
{
    // Unlike peakKb this has no fallback: -1 comes back when the figure cannot be read.
    std::FILE* f = std::fopen("/proc/self/status", "r");
    long kb = -1;
    char line[256];
    while (f && std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1)
            break;
    if (f)
        std::fclose(f);
    return kb;
}

// Lets the next peakKb measure one case alone (the high-water mark starts again from now);
// the memory earlier cases freed goes back to the system first, or a case would reuse it
// without its growth showing.
void resetPeak()
{
    // Must come before the mark is reset, so that the new peak starts from the trimmed size.
    malloc_trim(0);
    if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w"))
    {
        // Writing 5 to clear_refs is what sets VmHWM back to the current resident size. If the
        // file cannot be opened the old mark stays, and the next peakKb still includes the earlier
        // cases.
        std::fputs("5", f);
        std::fclose(f);
    }
}

// A repeatable, scattered name for row i, so that table order and name order differ and any loop
// can work out the name again. The product wraps at 32 bits: i = 1 gives k4435761, and i = 2 gives
// 1013904226 after the wrap and so k3904226. The result has at most 8 characters, which fits the
// 12 of the NAME field. Two rows can share a name.
std::string nameOf(sal_uInt32 i)
{
    return "k" + std::to_string((i * 2654435761u) % 10000000u);
}

// A case's figures, its ratio and the target the ratio has (0: none set for it) on one line.
void report(const char* what, double ours, double theirs, double target = 0)
{
    // A ratio below 1 means that dBASE was faster: 1.5 s against 1.0 s prints 1.50. The target is
    // only printed beside it; missing it does not change the exit status.
    char goal[32] = "no target";
    if (target > 0)
        std::snprintf(goal, sizeof goal, "target %.2f", target);
    std::printf("%-44s dbase %8.3f s   sqlite3 %8.3f s   ratio %6.2f (%s)\n", what, ours, theirs,
                ours / theirs, goal);
}

// Set when the two sides read different rows: the run's figures then compare different work.
bool mismatched = false;

// The attribute has the compiler check the arguments against the format, as it does for printf.
// The message goes to stdout, so it appears among the figures it casts doubt on.
[[gnu::format(printf, 1, 2)]] void mismatch(const char* format, ...)
{
    mismatched = true;
    std::va_list args;
    va_start(args, format);
    std::fputs("MISMATCH ", stdout);
    std::vprintf(format, args);
    va_end(args);
}

// Runs a query to its end and adds up the first column modulo 7, the same figure that drain builds
// on the dBASE side. A sum is the same in any order, so equal results speak for the same rows, not
// for their sequence.
long sqliteSum(sqlite3* db, const char* sql)
{
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    long sum = 0;
    while (sqlite3_step(s) == SQLITE_ROW)
        sum += sqlite3_column_int64(s, 0) % 7;
    sqlite3_finalize(s);
    return sum;
}

#ifdef QUOR_BENCH_DRIVER
namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;

// The same cases through the driver's SQL, as the office runs them: the service manager loads
// the driver, the driver manager connects to the folder.
class DriverRun
{
public:
    // Builds the chain from the component context through the driver manager to the connection.
    // The URL has to be complete before connect() is called, since connect() reads it from the
    // member.
    explicit DriverRun(const std::string& dir)
    {
        office::OfficeSetup setup;
        setup.components.push_back(rtl::OUString(u"libdbasedrv.so"));
        m_context = office::createOfficeContext(setup);
        orv::Reference<com::tav::quor::lang::XMultiServiceFactory> factory(
            m_context->getServiceManager(), orv::QUERY_THROW);
        m_manager.set(factory->createInstance(u"com.tav.quor.qdbc.DriverManager"),
                      orv::QUERY_THROW);
        rtl::OUString system = rtl::OUString::fromUtf8(dir), fileUrl;
        osl_getFileURLFromSystemPath(system.pData, &fileUrl.pData);
        m_url = rtl::OUString(u"qdbc:dbase:") + fileUrl;
        connect();
    }
    // Lets go from the inside out: the connection is closed and both references are dropped before
    // the context they came from is disposed.
    ~DriverRun()
    {
        if (m_connection.is())
            m_connection->close();
        m_connection.clear();
        m_manager.clear();
        orv::Reference<com::tav::quor::lang::XComponent>(m_context, orv::QUERY)->dispose();
    }
    // A new connection, which reads the table's index list again.
    void connect()
    {
        // The old connection is closed first, so statements prepared on it must be dropped and
        // prepared again by the caller.
        if (m_connection.is())
            m_connection->close();
        m_connection = m_manager->getConnection(m_url);
    }
    // The rows of a query: their count and a checksum of the first column.
    std::pair<long, long> rows(const char* sql)
    {
        return drain(m_connection->createStatement()->executeQuery(rtl::OUString::fromUtf8(sql)));
    }
    orv::Reference<qdbc::XPreparedStatement> prepare(const char* sql)
    {
        return m_connection->prepareStatement(rtl::OUString::fromUtf8(sql));
    }
    // The first n rows of a query, every column read: their count and a checksum of the first
    // column (the rest of the result is never fetched).
    std::pair<long, long> firstRows(const char* sql, int n)
    {
        orv::Reference<qdbc::XResultSet> result =
            m_connection->createStatement()->executeQuery(rtl::OUString::fromUtf8(sql));
        orv::Reference<qdbc::XRow> row(result, orv::QUERY_THROW);
        long count = 0, sum = 0;
        // The count is tested before next(), so the loop ends after n rows without asking for
        // another.
        while (count < n && result->next())
        {
            ++count;
            // Multiplying by 31 makes the checksum depend on the order of the rows. A first row
            // with ID 5, a name of 8 characters and price 12.50 gives 5 + 8 + 12 = 25; a second
            // with ID 6 starts from 25 * 31 + 6 = 781.
            sum = sum * 31 + long(row->getDouble(1));
            sum += row->getString(2).getLength() + long(row->getDouble(3));
        }
        return {count, sum};
    }
    // Reads the result to its end, so the time of a query includes fetching its rows. The first
    // column must be numeric, and the modulo 7 has to match the one in sqliteSum.
    static std::pair<long, long> drain(const orv::Reference<qdbc::XResultSet>& result)
    {
        orv::Reference<qdbc::XRow> row(result, orv::QUERY_THROW);
        long count = 0, sum = 0;
        while (result->next())
        {
            ++count;
            sum += long(row->getDouble(1)) % 7;
        }
        return {count, sum};
    }

private:
    orv::Reference<orv::XComponentContext> m_context;
    orv::Reference<qdbc::XDriverManager> m_manager;
    orv::Reference<qdbc::XConnection> m_connection;
    // Kept so that connect() can open the same folder again.
    rtl::OUString m_url;
};

// Expects t.dbf and t.ndx in dir, and in db the same rows with indexes on name and id. The first
// half runs while t.inf does not list the index files yet; then they are listed, the connection is
// renewed, and the second half runs with them. wanted must not be empty, as its first entry serves
// for the single lookup by scan.
void driverCases(const std::string& dir, sqlite3* db, const std::vector<sal_uInt32>& wanted,
                 sal_uInt32 rows)
{
    std::printf("-- through the driver's SQL\n");
    DriverRun driver(dir);
    std::pair<long, long> ours, theirs;

    // Read before the reset, so this is the peak of the cases that ran earlier, not the memory in
    // use at this moment.
    const long before = peakKb();
    resetPeak();
    const double scanOurs =
        seconds([&] { ours = driver.rows("SELECT ID FROM t WHERE PRICE > 900 AND NAME >= 'k5'"); });
    // Taken before sqlite3 runs its scan, which would otherwise count towards the same peak.
    const long scanPeak = peakKb();
    const double scanTheirs = seconds(
        [&]
        { theirs.second = sqliteSum(db, "SELECT id FROM t WHERE price > 900 AND +name >= 'k5'"); });
    // sqliteSum gives no row count, so only the checksums are compared here.
    if (ours.second != theirs.second)
        mismatch("scan: %ld against %ld\n", ours.second, theirs.second);
    report("SQL scan with WHERE", scanOurs, scanTheirs);
    std::printf("peak resident memory during the SQL scan: %ld KB (before it: %ld KB)\n", scanPeak,
                before);
    // The same again, the two sides in turn, the best of five each: one run moves with the load.
    auto scanOnce = [&]
    { ours = driver.rows("SELECT ID FROM t WHERE PRICE > 900 AND NAME >= 'k5'"); };
    auto theirScanOnce = [&]
    { theirs.second = sqliteSum(db, "SELECT id FROM t WHERE price > 900 AND +name >= 'k5'"); };
    // The single runs above count as the first of the five, hence four more rounds.
    double scanBestOurs = scanOurs, scanBestTheirs = scanTheirs;
    for (int i = 0; i < 4; ++i)
    {
        // Taking turns within a round lets a change in the machine's load fall on both sides.
        scanBestOurs = std::min(scanBestOurs, seconds(scanOnce));
        scanBestTheirs = std::min(scanBestTheirs, seconds(theirScanOnce));
    }
    report("SQL scan with WHERE, best of 5", scanBestOurs, scanBestTheirs, 0.8);

    // Both sides without an index ("+name" keeps sqlite3 from using its own).
    resetPeak();
    // Read after the reset has given freed memory back, which makes it the base from which the
    // growth of the sort is counted.
    const long sortBefore = residentKb();
    const double sortOurs = seconds([&] { ours = driver.rows("SELECT ID FROM t ORDER BY NAME"); });
    const long sortPeak = peakKb();
    const double sortTheirs =
        seconds([&] { theirs.second = sqliteSum(db, "SELECT id FROM t ORDER BY +name, rowid"); });
    // The checksum alone could agree by chance with rows missing, so the count must also equal the
    // number of rows written.
    if (ours.second != theirs.second || ours.first != long(rows))
        mismatch("SQL order: %ld against %ld\n", ours.second, theirs.second);
    report("SQL ORDER BY without index", sortOurs, sortTheirs);
    // The keys as the table holds them: the 12 bytes of NAME per row.
    const double keyKb = double(rows) * 12 / 1024;
    std::printf("peak resident memory during the SQL sort: %ld KB, %ld KB above the %ld KB "
                "before it; sort keys %.0f KB, growth/keys %.2f\n",
                sortPeak, sortPeak - sortBefore, sortBefore, keyKb,
                double(sortPeak - sortBefore) / keyKb);
    // The same again, the two sides in turn, the best of five each: one run moves with the load.
    double sortBestOurs = sortOurs, sortBestTheirs = sortTheirs;
    for (int i = 0; i < 4; ++i)
    {
        sortBestOurs = std::min(
            sortBestOurs, seconds([&] { ours = driver.rows("SELECT ID FROM t ORDER BY NAME"); }));
        sortBestTheirs = std::min(
            sortBestTheirs,
            seconds([&]
                    { theirs.second = sqliteSum(db, "SELECT id FROM t ORDER BY +name, rowid"); }));
    }
    report("SQL ORDER BY without index, best of 5", sortBestOurs, sortBestTheirs, 0.8);

    // A number key, every row (PRICE: each value twice, ties in table order on both sides).
    const double numberOurs =
        seconds([&] { ours = driver.rows("SELECT ID FROM t ORDER BY PRICE DESC"); });
    const double numberTheirs = seconds(
        [&] { theirs.second = sqliteSum(db, "SELECT id FROM t ORDER BY +price DESC, rowid"); });
    if (ours.second != theirs.second || ours.first != long(rows))
        mismatch("SQL number order: %ld against %ld\n", ours.second, theirs.second);
    report("SQL ORDER BY PRICE DESC without index", numberOurs, numberTheirs);

    // SELECT * ORDER BY, only the first ten rows fetched, against sqlite3 told that only ten
    // are wanted (LIMIT: it keeps the best ten while it reads, sorting nothing else), as a
    // person who opens a sorted table sees only its first page.
    static const std::pair<const char*, const char*> firstCases[] = {
        {"SELECT * FROM t ORDER BY NAME", "SELECT * FROM t ORDER BY +name, rowid LIMIT 10"},
        {"SELECT * FROM t ORDER BY PRICE", "SELECT * FROM t ORDER BY +price, rowid LIMIT 10"},
        {"SELECT * FROM t ORDER BY PRICE DESC",
         "SELECT * FROM t ORDER BY +price DESC, rowid LIMIT 10"},
        {"SELECT * FROM t ORDER BY PRICE DESC, ID",
         "SELECT * FROM t ORDER BY +price DESC, +id, rowid LIMIT 10"},
    };
    for (const auto& [ourSql, theirSql] : firstCases)
    {
        // Builds the same count and checksum as firstRows, step by step, so that the two pairs can
        // be compared directly. The length in bytes equals the length in characters because the
        // names are plain ASCII.
        auto theirFirst = [&]
        {
            sqlite3_stmt* s = nullptr;
            sqlite3_prepare_v2(db, theirSql, -1, &s, nullptr);
            long count = 0, sum = 0;
            while (count < 10 && sqlite3_step(s) == SQLITE_ROW)
            {
                ++count;
                sum = sum * 31 + long(sqlite3_column_int64(s, 0));
                sum += sqlite3_column_bytes(s, 1) + long(sqlite3_column_double(s, 2));
            }
            sqlite3_finalize(s);
            theirs = {count, sum};
        };
        // The best of five each, the two sides in turn: a case of some 20 ms moves with the
        // load more than a change does.
        double firstOurs = 1e9, firstTheirs = 1e9;
        for (int round = 0; round < 5; ++round)
        {
            firstOurs = std::min(firstOurs, seconds([&] { ours = driver.firstRows(ourSql, 10); }));
            firstTheirs = std::min(firstTheirs, seconds(theirFirst));
        }
        // Compares count and checksum together; as the checksum depends on the order, a different
        // sequence of the ten rows shows up too.
        if (ours != theirs)
            mismatch("%s: %ld/%ld against %ld/%ld\n", ourSql, ours.first, ours.second, theirs.first,
                     theirs.second);
        // The 16 characters skipped are "SELECT * FROM t ", which leaves "ORDER BY NAME" for the
        // first case. The dBASE statements in firstCases must all begin with exactly that text.
        const std::string label =
            std::string("SQL SELECT * ") + (ourSql + 16) + ", first 10, best of 5";
        report(label.c_str(), firstOurs, firstTheirs, 1.2);
    }

    const std::string name = nameOf(wanted[0]);
    orv::Reference<qdbc::XPreparedStatement> byName =
        driver.prepare("SELECT ID FROM t WHERE NAME = ?");
    orv::Reference<qdbc::XParameters>(byName, orv::QUERY_THROW)
        ->setString(1, rtl::OUString::fromUtf8(name));
    // A single run, as one lookup without an index has to go through the table. Its time is set
    // against the indexed lookups further down.
    const double scanLookup = seconds([&] { ours = DriverRun::drain(byName->executeQuery()); });
    // The statement belongs to the connection that connect() is about to close.
    byName.clear();

    // The index file the file-layer cases built, listed for the table; a numeric one on ID too.
    {
        // The block ends the life of this index object before the driver connects again and uses
        // the file.
        auto ndx =
            NdxFile::create(dir + "/tid.ndx", "ID", true, 8, false, RTL_TEXTENCODING_MS_1252);
        std::vector<NdxKey> keys;
        keys.reserve(rows);
        // The rows were appended in order from 1, so the ID equals the record number and the key
        // can be made without reading the table.
        for (sal_uInt32 n = 1; n <= rows; ++n)
            keys.push_back(NdxKey::ofNumber(n, n));
        ndx->build(std::move(keys));
    }
    // The names are those of the files without their ending: t for t.ndx on NAME, tid for tid.ndx
    // on ID.
    addToIndexList(dir + "/t.inf", rtl::OUString(u"t"), RTL_TEXTENCODING_MS_1252, true);
    addToIndexList(dir + "/t.inf", rtl::OUString(u"tid"), RTL_TEXTENCODING_MS_1252, true);
    // The index list is read when a connection opens a table, so the two new entries take effect
    // only from here on.
    driver.connect();

    // The same statement as in the sort without an index; on the sqlite3 side the plus sign is
    // gone, so that its index on name may be used.
    const double indexOurs = seconds([&] { ours = driver.rows("SELECT ID FROM t ORDER BY NAME"); });
    const double indexTheirs =
        seconds([&] { theirs.second = sqliteSum(db, "SELECT id FROM t ORDER BY name, rowid"); });
    if (ours.second != theirs.second || ours.first != long(rows))
        mismatch("SQL indexed order: %ld against %ld\n", ours.second, theirs.second);
    report("SQL ORDER BY through an index", indexOurs, indexTheirs);

    // Prepared anew, since the earlier statement went with the old connection.
    byName = driver.prepare("SELECT ID FROM t WHERE NAME = ?");
    orv::Reference<qdbc::XParameters> nameParameter(byName, orv::QUERY_THROW);
    long foundOurs = 0, foundTheirs = 0;
    const double lookupOurs = seconds(
        [&]
        {
            // A name can belong to several rows, so a row counts only when its ID is the wanted
            // one. An entry thus adds 1 however many rows share its name.
            for (sal_uInt32 w : wanted)
            {
                nameParameter->setString(1, rtl::OUString::fromUtf8(nameOf(w)));
                orv::Reference<qdbc::XResultSet> result = byName->executeQuery();
                orv::Reference<qdbc::XRow> row(result, orv::QUERY_THROW);
                while (result->next())
                    foundOurs += sal_uInt32(row->getDouble(1)) == w;
            }
        });
    const double lookupTheirs = seconds(
        [&]
        {
            sqlite3_stmt* s = nullptr;
            sqlite3_prepare_v2(db, "SELECT id FROM t WHERE name = ?", -1, &s, nullptr);
            for (sal_uInt32 w : wanted)
            {
                const std::string key = nameOf(w);
                // The key string dies at the end of each pass; SQLITE_TRANSIENT makes sqlite3 take
                // its own copy.
                sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                while (sqlite3_step(s) == SQLITE_ROW)
                    foundTheirs += sqlite3_column_int64(s, 0) == w;
                // A statement that has been stepped must be reset before new values can be bound
                // to it.
                sqlite3_reset(s);
            }
            sqlite3_finalize(s);
        });
    if (foundOurs != foundTheirs)
        mismatch("SQL lookup: %ld against %ld\n", foundOurs, foundTheirs);
    report("SQL: 2000 text point lookups, index", lookupOurs, lookupTheirs);
    // The loop's time is divided by the number of lookups: 0.2 s for 2000 is 0.0001 s each, and a
    // scan of 0.5 s would then print a factor of 5000.
    std::printf(
        "%-44s dbase %8.3f s a lookup by scan, %8.6f s through the index (scan/index %.0f)\n",
        "SQL point lookup: scan against index", scanLookup, lookupOurs / double(wanted.size()),
        scanLookup / (lookupOurs / double(wanted.size())));

    orv::Reference<qdbc::XPreparedStatement> byId =
        driver.prepare("SELECT NAME FROM t WHERE ID = ?");
    orv::Reference<qdbc::XParameters> idParameter(byId, orv::QUERY_THROW);
    long idOurs = 0;
    // IDs are unique, so each lookup has to give exactly one row and the total must equal the size
    // of wanted, even where an entry occurs twice in it.
    const double idLookups = seconds(
        [&]
        {
            for (sal_uInt32 w : wanted)
            {
                idParameter->setDouble(1, double(w));
                orv::Reference<qdbc::XResultSet> result = byId->executeQuery();
                while (result->next())
                    ++idOurs;
            }
        });
    const double idTheirs = seconds(
        [&]
        {
            sqlite3_stmt* s = nullptr;
            sqlite3_prepare_v2(db, "SELECT name FROM t WHERE id = ?", -1, &s, nullptr);
            for (sal_uInt32 w : wanted)
            {
                sqlite3_bind_int64(s, 1, w);
                // Nothing is read from the rows; stepping to the end is the work being timed.
                while (sqlite3_step(s) == SQLITE_ROW)
                {
                }
                sqlite3_reset(s);
            }
            sqlite3_finalize(s);
        });
    if (idOurs != long(wanted.size()))
        mismatch("SQL number lookup: %ld of %zu\n", idOurs, wanted.size());
    report("SQL: 2000 number point lookups, index", idLookups, idTheirs);
}
#endif

} // namespace

int main(int argc, char** argv)
{
    const sal_uInt32 rows = argc > 1 ? sal_uInt32(std::strtoul(argv[1], nullptr, 10)) : 1000000u;
    const quortest::TempDir aTempDir("dbase-bench");
    const std::string dir = aTempDir.path().string();
    // The base name t matters beyond this function: the driver's SQL names the table t, and the
    // index list names t.ndx by it.
    const std::string table = dir + "/t.dbf", index = dir + "/t.ndx", database = dir + "/t.sqlite";

    // Same rows on both sides.
    DbfTable::create(table,
                     {{rtl::OUString("ID"), 'N', 9, 0},
                      {rtl::OUString("NAME"), 'C', 12, 0},
                      {rtl::OUString("PRICE"), 'N', 10, 2}},
                     RTL_TEXTENCODING_MS_1252);
    sqlite3* db = nullptr;
    sqlite3_open(database.c_str(), &db);
    // Without a journal and without waiting for the disk, sqlite3's inserts carry no cost for
    // durability. The second database below is set up the same way.
    exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;");
    exec(db, "CREATE TABLE t(id INTEGER, name TEXT, price REAL)");
    double appendOurs = 0, appendTheirs = 0;
    {
        // The table is opened in a block of its own, so the writing object is gone before the
        // file's size is taken and the table is opened again for reading.
        auto t = DbfTable::open(table, {});
        appendOurs = seconds(
            [&]
            {
                for (sal_uInt32 i = 1; i <= rows; ++i)
                {
                    const std::string name = nameOf(i);
                    // One row is one round of beginAppend, the three fields and commit; the fields
                    // are addressed by their position in the create call above, counted from 0.
                    t->beginAppend();
                    t->setValue(0, DbfValue::makeNumber(i));
                    t->setValue(
                        1, DbfValue::makeText(rtl::OUString(name.data(), sal_Int32(name.size()),
                                                            RTL_TEXTENCODING_ASCII_US)));
                    // Prices run from 0.00 to 999.99: i = 1 gives 79.19, and i = 13 gives 102947 %
                    // 100000 = 2947, so 29.47. From i = 542363 the product wraps at 32 bits, which
                    // does no harm as long as all three insert loops use the same expression.
                    t->setValue(2, DbfValue::makeNumber(double((i * 7919u) % 100000u) / 100.0));
                    t->commit();
                }
            });
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO t VALUES(?,?,?)", -1, &insert, nullptr);
        appendTheirs = seconds(
            [&]
            {
                // One transaction around all the rows, with its begin and commit inside the timed
                // part.
                exec(db, "BEGIN");
                for (sal_uInt32 i = 1; i <= rows; ++i)
                {
                    const std::string name = nameOf(i);
                    sqlite3_bind_int64(insert, 1, i);
                    sqlite3_bind_text(insert, 2, name.c_str(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_double(insert, 3, double((i * 7919u) % 100000u) / 100.0);
                    sqlite3_step(insert);
                    sqlite3_reset(insert);
                }
                exec(db, "COMMIT");
            });
        sqlite3_finalize(insert);
    }
    // The same rows into a database of their own, each insert its own transaction: like an
    // append, every row is in the file when the insert returns.
    double appendCommittedTheirs = 0;
    {
        sqlite3* each = nullptr;
        sqlite3_open((dir + "/each.sqlite").c_str(), &each);
        exec(each, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;");
        exec(each, "CREATE TABLE t(id INTEGER, name TEXT, price REAL)");
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(each, "INSERT INTO t VALUES(?,?,?)", -1, &insert, nullptr);
        appendCommittedTheirs = seconds(
            [&]
            {
                // There is no BEGIN here, so sqlite3 commits each insert by itself.
                for (sal_uInt32 i = 1; i <= rows; ++i)
                {
                    const std::string name = nameOf(i);
                    sqlite3_bind_int64(insert, 1, i);
                    sqlite3_bind_text(insert, 2, name.c_str(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_double(insert, 3, double((i * 7919u) % 100000u) / 100.0);
                    // SQLITE_DONE is what a finished insert returns; any other result means that
                    // the row is not in the table.
                    if (sqlite3_step(insert) != SQLITE_DONE)
                        mismatch("sqlite3 insert of row %u: %s\n", i, sqlite3_errmsg(each));
                    sqlite3_reset(insert);
                }
            });
        sqlite3_finalize(insert);
        sqlite3_close(each);
    }
    // A record takes 1 byte for the deletion mark and 9 + 12 + 10 for the fields, 32 in all, so a
    // million rows come to about 32 MB.
    std::printf("%u rows; table file %.1f MB\n", rows,
                double(std::filesystem::file_size(table)) / 1e6);
    report("appends, one row at a time", appendOurs, appendTheirs, 1.5);
    report("appends against inserts committed one by one", appendOurs, appendCommittedTheirs);
    auto t = DbfTable::open(table, {});

    // 1. Full scan with a WHERE filter: PRICE > 900 AND NAME >= 'k5'.
    long oursCount = 0, theirsCount = 0;
    resetPeak();
    const double scanOurs = seconds(
        [&]
        {
            for (sal_uInt32 n = 1; n <= t->recordCount(); ++n)
            {
                // Loads the record that isDeleted() and value() then refer to, so it has to come
                // first in each pass.
                t->readRecord(n);
                if (t->isDeleted())
                    continue;
                DbfValue price = t->value(2);
                // An empty price never passes, just as a comparison with NULL drops the row in
                // SQL.
                if (price.isNull() || price.number <= 900)
                    continue;
                if (t->value(1).text.compareTo(rtl::OUString("k5")) >= 0)
                    ++oursCount;
            }
        });
    const long scanPeak = peakKb();
    // COUNT(*) gives a single row, so one step is enough. The name needs no plus sign here,
    // because the index on it is created only in step 3.
    const double scanTheirs = seconds(
        [&]
        {
            sqlite3_stmt* s = nullptr;
            sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM t WHERE price > 900 AND name >= 'k5'", -1,
                               &s, nullptr);
            sqlite3_step(s);
            theirsCount = sqlite3_column_int64(s, 0);
            sqlite3_finalize(s);
        });
    if (oursCount != theirsCount)
        mismatch("scan: %ld against %ld\n", oursCount, theirsCount);
    report("scan with WHERE", scanOurs, scanTheirs);

    // 2. ORDER BY NAME without an index: sort (key, record), then read the records in order.
    long checksumOurs = 0, checksumTheirs = 0;
    const double sortOurs = seconds(
        [&]
        {
            // Pairs compare by name first and then by record number, so rows with the same name
            // keep their table order.
            std::vector<std::pair<rtl::OUString, sal_uInt32>> keys;
            keys.reserve(t->recordCount());
            for (sal_uInt32 n = 1; n <= t->recordCount(); ++n)
            {
                t->readRecord(n);
                keys.emplace_back(t->value(1).text, n);
            }
            std::sort(keys.begin(), keys.end());
            for (const auto& k : keys)
            {
                // The second pass jumps about in the file in name order, which is part of the cost
                // of sorting without an index.
                t->readRecord(k.second);
                checksumOurs += long(t->value(0).number) % 7;
            }
        });
    // Run once before the index on name exists and once after. It prepares its statement on each
    // call, so the second run can be planned with the index.
    auto orderedTheirs = [&]
    {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT id, name, price FROM t ORDER BY name", -1, &s, nullptr);
        long sum = 0;
        while (sqlite3_step(s) == SQLITE_ROW)
            sum += sqlite3_column_int64(s, 0) % 7;
        sqlite3_finalize(s);
        return sum;
    };
    const double sortTheirs = seconds([&] { checksumTheirs = orderedTheirs(); });
    if (checksumOurs != checksumTheirs)
        mismatch("order: %ld against %ld\n", checksumOurs, checksumTheirs);
    report("ORDER BY without index", sortOurs, sortTheirs);

    // 3. The same through an index on both sides.
    const double buildOurs = seconds(
        [&]
        {
            // The key length of 12 is the width of the NAME field, so no name is cut.
            auto ndx = NdxFile::create(index, "NAME", false, 12, false, RTL_TEXTENCODING_MS_1252);
            std::vector<NdxKey> keys;
            keys.reserve(t->recordCount());
            for (sal_uInt32 n = 1; n <= t->recordCount(); ++n)
            {
                t->readRecord(n);
                keys.push_back(NdxKey::ofText(t->value(1).text, n));
            }
            ndx->build(std::move(keys));
        });
    // From here on sqlite3 has an index on name, which is why the later queries that must do
    // without it write +name.
    const double buildTheirs = seconds([&] { exec(db, "CREATE INDEX tn ON t(name)"); });
    report("index build", buildOurs, buildTheirs);
    auto ndx = NdxFile::open(index, RTL_TEXTENCODING_MS_1252);
    // Cleared because the loop below adds to it; the sum of the unindexed sort would otherwise be
    // counted in.
    checksumOurs = 0;
    const double indexOurs = seconds(
        [&]
        {
            NdxFile::Cursor c(*ndx);
            // first() and next() return false when there is no further entry, so an empty index
            // skips the loop. Each entry gives only the record number, and the row itself is then
            // read from the table.
            for (bool ok = c.first(); ok; ok = c.next())
            {
                t->readRecord(c.record());
                checksumOurs += long(t->value(0).number) % 7;
            }
        });
    const double indexTheirs = seconds([&] { checksumTheirs = orderedTheirs(); });
    if (checksumOurs != checksumTheirs)
        mismatch("indexed order: %ld against %ld\n", checksumOurs, checksumTheirs);
    report("ORDER BY through an index", indexOurs, indexTheirs);

    // 4. Point lookups: index against scan on our side, index on sqlite3's.
    std::mt19937 random(7);
    std::vector<sal_uInt32> wanted;
    for (int i = 0; i < 2000; ++i)
        wanted.push_back(1 + random() % t->recordCount());
    long foundOurs = 0, foundTheirs = 0;
    const double lookupOurs = seconds(
        [&]
        {
            for (sal_uInt32 w : wanted)
            {
                const std::string name = nameOf(w);
                NdxFile::Cursor c(*ndx);
                rtl::OUString key(name.data(), sal_Int32(name.size()), RTL_TEXTENCODING_ASCII_US);
                // After the seek the loop walks on over all entries with the same name and stops
                // at the first other key. If seek finds an entry with a different name, the loop
                // body does not run at all.
                for (bool ok = c.seek(NdxKey::ofText(key)); ok && c.key().text == key;
                     ok = c.next())
                {
                    t->readRecord(c.record());
                    foundOurs += t->value(0).number == w;
                }
            }
        });
    const double lookupTheirs = seconds(
        [&]
        {
            sqlite3_stmt* s = nullptr;
            sqlite3_prepare_v2(db, "SELECT id FROM t WHERE name = ?", -1, &s, nullptr);
            for (sal_uInt32 w : wanted)
            {
                const std::string name = nameOf(w);
                sqlite3_bind_text(s, 1, name.c_str(), -1, SQLITE_TRANSIENT);
                while (sqlite3_step(s) == SQLITE_ROW)
                    foundTheirs += sqlite3_column_int64(s, 0) == w;
                sqlite3_reset(s);
            }
            sqlite3_finalize(s);
        });
    // Both sides count the rows whose ID is the wanted one, so rows that merely share the name do
    // not disturb the comparison.
    if (foundOurs != foundTheirs)
        mismatch("lookup: %ld against %ld\n", foundOurs, foundTheirs);
    report("2000 point lookups through an index", lookupOurs, lookupTheirs);
    // Five scans instead of 2000, because each reads from the first record up to the match; the
    // time is divided by 5 when printed.
    const double scanLookups = seconds(
        [&]
        {
            for (int i = 0; i < 5; ++i)
            {
                const std::string name = nameOf(wanted[std::size_t(i)]);
                rtl::OUString key(name.data(), sal_Int32(name.size()), RTL_TEXTENCODING_ASCII_US);
                for (sal_uInt32 n = 1; n <= t->recordCount(); ++n)
                {
                    t->readRecord(n);
                    // Stops at the first record with the name, so a row near the start of the
                    // table costs far less than one at its end.
                    if (t->value(1).text == key)
                        break;
                }
            }
        });
    std::printf(
        "%-44s dbase %8.3f s a lookup by scan, %8.6f s through the index (scan/index %.0f)\n",
        "point lookup: scan against index", scanLookups / 5, lookupOurs / 2000,
        (scanLookups / 5) / (lookupOurs / 2000));
    // This is the peak taken right after the dBASE scan in step 1, before sqlite3 and the later
    // cases added to it.
    std::printf("peak resident memory after the scan: %ld KB (table file %.0f KB)\n", scanPeak,
                double(std::filesystem::file_size(table)) / 1024);

#ifdef QUOR_BENCH_DRIVER
    // Gives sqlite3 its index for the number lookups, matching the one that driverCases builds on
    // ID.
    exec(db, "CREATE INDEX ti ON t(id)");
    // The objects of the file layer are let go before the driver opens the same table and index.
    ndx.reset();
    t.reset();
    try
    {
        driverCases(dir, db, wanted, rows);
    }
    catch (const com::tav::quor::qdbc::SQLException& e)
    {
        // An error from the driver ends its cases but not the program: it is printed, the run
        // counts as failed, and the cleanup below still takes place.
        std::printf("driver: %s\n", e.Message.toUtf8().getStr());
        mismatched = true;
    }
#endif

    // The database, index and table are let go here, before aTempDir goes out of scope. In a build
    // with the driver cases the two resets find nothing left to release.
    sqlite3_close(db);
    ndx.reset();
    t.reset();
    return mismatched ? 1 : 0;
}
