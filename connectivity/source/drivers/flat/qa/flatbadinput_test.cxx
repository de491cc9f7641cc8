// Text files that are not what they should be: each reads as documented or fails with an SQL
// error that says why, and never reads past what the file holds.
#include "flatfolder.hxx"

#include <com/tav/quor/qdbc/SQLException.hxx>

#include <flat/delimitedtext.hxx>

using namespace flattest;

using FlatBadInputTest = FlatFolderTest;

TEST_F(FlatBadInputTest, DamagedFilesReadAsDocumented)
{
    struct Case
    {
        const char* what;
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
    {
        std::ofstream out(path("t.csv"), std::ios::binary);
        out << "a;b\n\"";
        const std::string chunk(1 << 20, 'x');
        for (std::size_t i = 0; i <= (connectivity::flat::LineFile::MAX_RECORD_BYTES >> 20); ++i)
            out << chunk << '\n';
    }
    auto connection = connect();
    try
    {
        query(connection, "SELECT a FROM t");
        ADD_FAILURE() << "an overlong record was read";
    }
    catch (const qdbc::SQLException& e)
    {
        EXPECT_NE(utf8(e.Message).find("cannot be read"), std::string::npos) << utf8(e.Message);
    }
    connection->close();
}
