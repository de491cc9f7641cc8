// Text files that are not what they should be: each reads as documented or fails with an SQL
// error that says why, and never reads past what the file holds.
#include "flatfolder.hxx"

#include <com/tav/quor/qdbc/SQLException.hxx>

#include <cstdlib>

using namespace flattest;

using FlatBadInputTest = FlatFolderTest;

// Rows are compared as text: fields joined by '|' and SQL NULL spelled NULL. A record shorter than
// the header is filled up with NULL and a longer one loses its surplus, so under a;b;c the line
// "1" gives 1|NULL|NULL and "1;2;3;4" gives 1|2|3.
TEST_F(FlatBadInputTest, DamagedFilesReadAsDocumented)
{
    struct Case
    {
        // More than a label for failures: the handler below compares it with "an empty file" to
        // decide whether an SQL error is allowed, so renaming that case means changing both
        // places.
        const char* what;
        // A std::string, since one case holds a NUL byte. That case passes its length, 10, because
        // a plain literal would end at the NUL: 4 bytes of header and 6 of data.
        std::string contents;
        const char* sql;
        std::vector<std::string> rows;
    } cases[] = {
        {"ragged rows",
         "a;b;c\n1\n1;2;3;4\n;;\n",
         "SELECT a, b, c FROM t",
         {"1|NULL|NULL", "1|2|3", "NULL|NULL|NULL"}},
        {"a quote that never closes",
         "a;b\n\"open;x\nmore\n",
         "SELECT a, b FROM t",
         {"open;x\nmore|NULL"}},
        {"a quoted field over lines",
         "a;b\n\"line one\nline two\";x\ny;z\n",
         "SELECT a, b FROM t",
         {"line one\nline two|x", "y|z"}},
        {"mixed line ends",
         "a;b\r\n1;2\r3;4\n5;6\r\n",
         "SELECT a, b FROM t",
         {"1|2", "3|4", "5|6"}},
        {"no line end at the end", "a\n1\n2", "SELECT a FROM t", {"1", "2"}},
        {"a byte order mark",
         "\xEF\xBB\xBF"
         "a;b\n1;2\n",
         "SELECT a, b FROM t",
         {"1|2"}},
        {"empty lines", "a\n1\n\n2\n", "SELECT a FROM t", {"1", "NULL", "2"}},
        {"bytes invalid in UTF-8",
         "a;b\nx\xff;\xc3\n",
         "SELECT a, b FROM t",
         {"x\xEF\xBF\xBD|\xEF\xBF\xBD"}},
        {"a NUL byte", std::string("a;b\nx\0y;2\n", 10), "SELECT b FROM t", {"2"}},
        {"only a header", "a;b\n", "SELECT a FROM t", {}},
        {"an empty file", "", "SELECT * FROM t", {}},
    };
    for (const Case& c : cases)
    {
        write("t.csv", c.contents);
        // The character set is named because the cases with a byte order mark and with invalid
        // bytes expect UTF-8 decoding, where each bad byte here becomes U+FFFD.
        auto connection = connect({{"Extension", "csv"}, {"CharSet", "UTF-8"}});
        try
        {
            EXPECT_EQ(query(connection, c.sql), c.rows) << c.what;
        }
        catch (const qdbc::SQLException& e)
        {
            // An empty file has no columns: naming one is an SQL error, not a crash.
            EXPECT_STREQ(c.what, "an empty file") << utf8(e.Message);
        }
        connection->close();
    }
}

TEST_F(FlatBadInputTest, AnOverlongRecordIsAnSqlError)
{
    // The connections' limit lowered to 1 KiB: the checks are the same at the default 256 MiB.
    struct LowLimit
    {
        // Must run before connect(), so that the connections below meet the lowered limit; the
        // destructor removes the variable however the test ends, so later tests do not inherit it.
        LowLimit() { ::setenv("QUOR_FLAT_MAX_RECORD_BYTES", "1024", 1); }
        ~LowLimit() { ::unsetenv("QUOR_FLAT_MAX_RECORD_BYTES"); }
    } aLimit;
    const std::string line(100, 'x');
    std::string elevenLines;
    // Each line is 101 bytes with its line feed, so eleven make 1111 and pass the limit of 1024,
    // though no single line does. The quote opened before them joins them into one record.
    for (int i = 0; i < 11; ++i)
        elevenLines += line + "\n";
    struct Case
    {
        const char* what;
        std::string contents;
        bool refused;
    } cases[] = {
        {"a quoted record over lines, within", "a;b\n\"" + line + "\n" + line + "\";1\n", false},
        {"a quoted record over lines, too long", "a;b\n\"" + elevenLines, true},
        {"one long line", "a;b\n1;2\n" + std::string(1025, 'x') + "\n", true},
    };
    for (const Case& c : cases)
    {
        write("t.csv", c.contents);
        auto connection = connect();
        try
        {
            EXPECT_FALSE(query(connection, "SELECT b FROM t").empty()) << c.what;
            // Reached only when the query did not throw, so a case marked as refused fails here if
            // its file was read.
            EXPECT_FALSE(c.refused) << c.what << ": read";
        }
        catch (const qdbc::SQLException& e)
        {
            EXPECT_TRUE(c.refused) << c.what << ": " << utf8(e.Message);
            EXPECT_NE(utf8(e.Message).find("cannot be read"), std::string::npos) << utf8(e.Message);
            // The number in the message shows that the lowered limit was the one applied, not the
            // default.
            EXPECT_NE(utf8(e.Message).find("1024 bytes"), std::string::npos) << utf8(e.Message);
        }
        connection->close();
    }
}

TEST_F(FlatBadInputTest, AHeaderOfManyEqualNamesOpensItsTable)
{
    // 4,000 equal names (8 KB): making them unique took a minute on every open of the table.
    constexpr int COUNT = 4000;
    std::string header, values;
    for (int i = 1; i <= COUNT; ++i)
    {
        // The first column keeps the name a and the k-th becomes a followed by k-1. As column k
        // holds the value k, a1 reads 2 and a3999 reads 4000.
        header += i > 1 ? ";a" : "a";
        values += (i > 1 ? ";" : "") + std::to_string(i);
    }
    write("t.csv", header + "\n" + values + "\n");
    auto connection = connect();
    EXPECT_EQ(query(connection, "SELECT a, a1, a3999 FROM t"),
              std::vector<std::string>{"1|2|4000"});
    connection->close();
}
