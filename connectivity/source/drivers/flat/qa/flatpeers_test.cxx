// Files written by independent tools (Python's csv module, gnumeric's ssconvert) read through
// the driver, and the same files imported by sqlite3: both must give the same rows for the
// same query. A peer that cannot run fails the test and says why.
#include "flatfolder.hxx"

#include <com/tav/quor/qdbc/SQLException.hxx>

#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace
{
namespace flatpeerstest
{
using namespace flattest;
// Writes rows of (name, qty, price, note) with the dialect given: delimiter, quote character,
// quoting ("minimal" or "all"), encoding. Names hold delimiters, quotes and line feeds.
const char* const WRITER = R"(
import csv, random, sys
path, delimiter, quotechar, quoting, encoding, count = sys.argv[1:7]
rng = random.Random(17)
words = ['pear', 'fig', 'plum', 'a;b', 'c,d', 'say "hi"', 'tab\there', 'two\nlines', "it's",
         'caf\u00e9', '\u00fcber', ' padded ']
if encoding == 'utf-8':
    words += ['\u65e5\u672c', '\u20ac5']
with open(path, 'w', newline='', encoding=encoding) as f:
    w = csv.writer(f, delimiter=delimiter, quotechar=quotechar,
                   quoting=csv.QUOTE_ALL if quoting == 'all' else csv.QUOTE_MINIMAL)
    w.writerow(['name', 'qty', 'price', 'note'])
    for i in range(int(count)):
        note = '' if i % 5 == 0 else rng.choice(words)
        w.writerow([rng.choice(words) + str(i), rng.randint(0, 40), rng.randint(0, 400) / 4, note])
)";

// What sqlite3 finds in the file for the query, one "a|b|..." line per row; line feeds
// inside values are shown as "\n" so that rows stay one line each.
std::vector<std::string> sqliteRows(const std::string& file, const std::string& separator,
                                    const std::string& sql)
{
    std::string out;
    const int status =
        run({"sqlite3", "-batch", ":memory:", "-cmd", ".mode csv", "-cmd",
             ".separator \"" + separator + "\"", "-cmd", ".import " + file + " t", "-cmd",
             ".mode list", "-cmd", ".separator |", "-cmd", ".nullvalue NULL", sql},
            &out);
    if (status != 0)
    {
        ADD_FAILURE() << "sqlite3 could not import " << file << " (status " << status
                      << "): " << out;
        return {};
    }
    return lines(out);
}

std::string escapeLineFeeds(std::string s)
{
    for (std::size_t p = 0; (p = s.find('\n', p)) != std::string::npos; p += 2)
        s.replace(p, 1, "\\n");
    return s;
}

// Numbers compared as numbers: the columns were typed from an unquoted first line.
const char* const SQLITE_NUMBER_QUERY =
    "SELECT replace(name, char(10), '\\n'), CAST(qty AS INTEGER), printf('%g', price), "
    "NULLIF(replace(note, char(10), '\\n'), '') FROM t WHERE CAST(qty AS INTEGER) > 10 "
    "AND CAST(price AS REAL) <= 80";
const char* const OUR_NUMBER_QUERY =
    "SELECT name, qty, price, note FROM t WHERE qty > 10 AND price <= 80";
// A quoted first line types every column as text.
const char* const SQLITE_TEXT_QUERY =
    "SELECT replace(name, char(10), '\\n'), qty, price, NULLIF(replace(note, char(10), '\\n'), "
    "'') FROM t WHERE note = 'pear' OR note = 'a;b'";
const char* const OUR_TEXT_QUERY =
    "SELECT name, qty, price, note FROM t WHERE note = 'pear' OR note = 'a;b'";

class FlatPeersTest : public FlatFolderTest
{
protected:
    std::vector<std::string> ourRows(const std::vector<std::pair<std::string, std::string>>& props,
                                     const char* sql)
    {
        auto connection = connect(props);
        std::vector<std::string> out;
        try
        {
            for (const std::string& r : query(connection, sql))
                out.push_back(escapeLineFeeds(r));
        }
        catch (const qdbc::SQLException& e)
        {
            ADD_FAILURE() << sql << ": " << utf8(e.Message);
        }
        connection->close();
        return out;
    }
};

TEST_F(FlatPeersTest, PythonCsvFilesReadAsSqliteImportsThem)
{
    struct Dialect
    {
        const char* delimiter;
        const char* quote;
        const char* quoting;
        const char* encoding;
        const char* charset;
    } dialects[] = {
        {",", "\"", "minimal", "utf-8", "UTF-8"},
        {";", "\"", "all", "utf-8", "UTF-8"},
        {"\t", "'", "minimal", "utf-8", "UTF-8"},
        {"|", "\"", "minimal", "latin-1", "ISO-8859-1"},
    };
    for (const Dialect& d : dialects)
    {
        const std::string file = path("t.csv");
        std::string out;
        ASSERT_EQ(
            run({"python3", "-c", WRITER, file, d.delimiter, d.quote, d.quoting, d.encoding, "300"},
                &out),
            0)
            << "python3 could not write the file: " << out;
        // sqlite3 reads bytes as UTF-8; it gets the same file re-encoded when it is Latin-1.
        std::string sqliteFile = file;
        if (std::string(d.encoding) != "utf-8")
        {
            sqliteFile = path("utf8.tmp");
            ASSERT_EQ(
                run({"iconv", "-f", "ISO-8859-1", "-t", "UTF-8", "-o", sqliteFile, file}, &out), 0)
                << out;
        }
        // sqlite3 knows no quote character but '"'; the other dialects are compared as written.
        const bool bText = std::string(d.quoting) == "all";
        const std::vector<std::string> ours = ourRows({{"Extension", "csv"},
                                                       {"FieldDelimiter", d.delimiter},
                                                       {"StringDelimiter", d.quote},
                                                       {"DecimalDelimiter", "."},
                                                       {"ThousandDelimiter", ""},
                                                       {"CharSet", d.charset}},
                                                      bText ? OUR_TEXT_QUERY : OUR_NUMBER_QUERY);
        const char* sqliteQuery = bText ? SQLITE_TEXT_QUERY : SQLITE_NUMBER_QUERY;
        EXPECT_GT(ours.size(), 20u) << d.delimiter;
        if (std::string(d.quote) == "\"")
            EXPECT_EQ(ours, sqliteRows(sqliteFile, d.delimiter, sqliteQuery)) << d.delimiter;
        else
        {
            // The same rows written with '"' are what sqlite3 compares against.
            const std::string twin = path("twin.tmp");
            ASSERT_EQ(run({"python3", "-c", WRITER, twin, d.delimiter, "\"", d.quoting, d.encoding,
                           "300"},
                          &out),
                      0)
                << out;
            EXPECT_EQ(ours, sqliteRows(twin, d.delimiter, sqliteQuery)) << d.delimiter;
        }
        std::filesystem::remove(path("utf8.tmp"));
        std::filesystem::remove(path("twin.tmp"));
    }
}

TEST_F(FlatPeersTest, SsconvertFilesReadAsSqliteImportsThem)
{
    std::string out;
    const std::string source = path("source.tmp");
    ASSERT_EQ(run({"python3", "-c", WRITER, source, ",", "\"", "minimal", "utf-8", "200"}, &out), 0)
        << "python3 could not write the file: " << out;
    struct Export
    {
        const char* separator;
        const char* quoting;
        const char* eol;
    } exports[] = {{";", "always", "unix"}, {",", "auto", "windows"}, {"|", "auto", "unix"}};
    for (const Export& e : exports)
    {
        const std::string file = path("t.csv");
        std::filesystem::remove(file);
        const int status = run(
            {"ssconvert", "-I", "Gnumeric_stf:stf_csvtab", "-T", "Gnumeric_stf:stf_assistant", "-O",
             std::string("separator=") + e.separator + " quoting-mode=" + e.quoting +
                 " eol=" + e.eol + " format=preserve charset=UTF-8",
             source, file},
            &out);
        ASSERT_EQ(status, 0) << "ssconvert could not run (is gnumeric installed?): " << out;
        ASSERT_TRUE(std::filesystem::exists(file)) << out;
        const bool bText = std::string(e.quoting) == "always";
        const std::vector<std::string> ours = ourRows({{"Extension", "csv"},
                                                       {"FieldDelimiter", e.separator},
                                                       {"DecimalDelimiter", "."},
                                                       {"ThousandDelimiter", ""},
                                                       {"CharSet", "UTF-8"}},
                                                      bText ? OUR_TEXT_QUERY : OUR_NUMBER_QUERY);
        EXPECT_GT(ours.size(), 10u) << e.separator;
        EXPECT_EQ(ours,
                  sqliteRows(file, e.separator, bText ? SQLITE_TEXT_QUERY : SQLITE_NUMBER_QUERY))
            << e.separator;
    }
}
// While a table reads its file, a writer that locks (Python's fcntl.lockf, as programs lock
// files they write) is refused; once the connection is closed it gets its lock. A file that a
// writer holds locked is read all the same.
const char* const LOCKER = R"(
import fcntl, sys
with open(sys.argv[1], 'r+b') as f:
    try:
        fcntl.lockf(f, fcntl.LOCK_EX | fcntl.LOCK_NB)
        print('locked')
    except OSError:
        print('refused')
)";

TEST_F(FlatPeersTest, WritersThatLockWaitForTheReadingTable)
{
    write("t.csv", "name;qty\npear;4\nfig;7\n");
    const std::string file = path("t.csv");
    auto locker = [&file]
    {
        std::string out;
        const int status = run({"python3", "-c", LOCKER, file}, &out);
        EXPECT_EQ(status, 0) << "python3 could not run: " << out;
        return out;
    };
    ASSERT_EQ(locker(), "locked\n");
    {
        auto connection = connect();
        auto result = connection->createStatement()->executeQuery(u"SELECT name FROM t");
        ASSERT_TRUE(result->next());
        EXPECT_EQ(locker(), "refused\n");
        connection->close();
    }
    EXPECT_EQ(locker(), "locked\n");

    // A writer's lock taken first: the table reads without one.
    const int fd = ::open(file.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    struct flock aLock = {};
    aLock.l_type = F_WRLCK;
    aLock.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(fd, F_SETLK, &aLock), 0);
    auto connection = connect();
    EXPECT_EQ(query(connection, "SELECT name FROM t"), (std::vector<std::string>{"pear", "fig"}));
    connection->close();
    ::close(fd);
}
} // namespace flatpeerstest
} // namespace
