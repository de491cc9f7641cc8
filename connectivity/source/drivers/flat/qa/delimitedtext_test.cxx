// The text reader alone: records over lines, fields with quoting, column detection, numbers and
// the bad input a folder of text files holds.
#include <flat/delimitedtext.hxx>

#include <gtest/gtest.h>

#include <tempdir.hxx>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
namespace delimitedtexttest
{
using namespace connectivity::flat;
// Checks the text reader from the bottom up: splitting fields, reading records, detecting columns
// and converting numbers. Most tests walk a table of cases and print the failing input. Inputs are
// written as UTF-8 literals, turned into UTF-16 for the reader and back for comparison. Tests that
// need a file use a fixture that rewrites one file in its own temporary directory, so a reader
// should be finished with before the next contents are written.
std::string utf8(std::u16string_view s)
{
    return rtl::OUString(s.data(), sal_Int32(s.size())).toUtf8().getStr();
}
// Goes through a C string, so text after a NUL character would be lost from the comparison.
std::string utf8(const rtl::OUString& s)
{
    return s.toUtf8().getStr();
}
std::u16string u16(const std::string& s)
{
    rtl::OUString o(s.data(), sal_Int32(s.size()), RTL_TEXTENCODING_UTF8);
    return std::u16string(o.getStr(), std::size_t(o.getLength()));
}
// No fields and one empty field both give an empty string, so a caller that must tell them apart
// also checks the count.
std::string joined(const std::vector<std::u16string>& fields)
{
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i)
        out += (i ? "|" : "") + utf8(fields[i]);
    return out;
}

class TextFile : public ::testing::Test
{
protected:
    std::unique_ptr<LineFile> file(const std::string& contents)
    {
        const std::string p = m_sDir + "/t.csv";
        // Binary mode keeps CR and LF as given. The temporary stream is destroyed at the end of
        // this statement, which closes the file before it is opened for reading.
        std::ofstream(p, std::ios::binary | std::ios::trunc) << contents;
        auto f = LineFile::open(p);
        EXPECT_TRUE(f);
        return f;
    }
    std::vector<std::string> records(const std::string& contents, const TextFormat& format)
    {
        auto f = file(contents);
        RecordReader reader(*f, format);
        std::vector<std::string> out;
        rtl::OUString rec;
        while (reader.readRecord(rec))
            out.push_back(utf8(rec));
        return out;
    }
    // Must stay declared before m_sDir, which is initialised from its path.
    quortest::TempDir m_aDir{"flattext"};
    const std::string m_sDir = m_aDir.path().string();
};

TEST(SplitFields, QuotingRules)
{
    // A quote counts only at the start of a field: x"y keeps its quote, while "ab"cd loses both
    // and becomes abcd. With quote 0 the character is plain text, so "a;b";c splits into three
    // fields.
    struct Case
    {
        const char* record;
        char16_t quote;
        const char* fields;
        std::size_t count;
    } cases[] = {
        {"a;b;c", u'"', "a|b|c", 3},
        {"a;;c", u'"', "a||c", 3},
        {"a;b;", u'"', "a|b|", 3},
        {";", u'"', "|", 2},
        {"", u'"', "", 0},
        {"\"a;b\";c", u'"', "a;b|c", 2},
        {"\"say, \"\"hi\"\"\"", u'"', "say, \"hi\"", 1},
        {"\"ab\"cd;e", u'"', "abcd|e", 2},
        {"x\"y;z", u'"', "x\"y|z", 2},
        {"\"never closes;x", u'"', "never closes;x", 1},
        {"\"a;b\";c", 0, "\"a|b\"|c", 3},
        {"\"line one\nline two\";x", u'"', "line one\nline two|x", 2},
    };
    for (const Case& c : cases)
    {
        auto fields = splitFields(u16(c.record), u';', c.quote);
        EXPECT_EQ(joined(fields), c.fields) << c.record;
        // Tells the empty record, with 0 fields, from a record holding one empty field, as both
        // join to an empty string.
        EXPECT_EQ(fields.size(), c.count) << c.record;
    }
}

TEST_F(TextFile, RecordsOverLinesAndLineEnds)
{
    // The odd quote in "one keeps the record open until two" closes it, and the lines are joined
    // with LF. A quote that stays open takes in the rest of the file. A UTF-8 byte order mark is
    // not part of the first record.
    TextFormat f;
    struct Case
    {
        const char* contents;
        std::vector<std::string> records;
    } cases[] = {
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\n\nb", {"a", "", "b"}},
        {"\"one\ntwo\";x\ny", {"\"one\ntwo\";x", "y"}},
        {"\"open\nrest\nof file", {"\"open\nrest\nof file"}},
        {"\xEF\xBB\xBFh;i\n1;2", {"h;i", "1;2"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(records(c.contents, f), c.records) << c.contents;
}

TEST_F(TextFile, InvalidBytesBecomeReplacementCharacters)
{
    TextFormat f;
    // FF never occurs in UTF-8, and C3 begins a two-byte character that the line end cuts short.
    // Each becomes one U+FFFD, which is EF BF BD in UTF-8.
    auto got = records("a\xff;b\xc3\n", f);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], "a\xEF\xBF\xBD;b\xEF\xBF\xBD");
    // Every byte is a character in ISO 8859-1, so E9 decodes to é, which is C3 A9 in UTF-8.
    f.encoding = RTL_TEXTENCODING_ISO_8859_1;
    EXPECT_EQ(records("caf\xe9\n", f), std::vector<std::string>{"caf\xC3\xA9"});
}

TEST_F(TextFile, LinesAndRecordsBeyondTheLimitAreRefused)
{
    // A file opened with a low limit, as a connection may open it: the checks are the same at
    // the default's 256 MiB.
    constexpr std::size_t LIMIT = 64;
    const std::string x20(20, 'x'), x40(40, 'x');
    // The limit applies to lines without their end and also to joined records. Two quoted lines of
    // 41 bytes each pass alone, but with the LF between them make 83, above 64; with x20 the sum
    // is 21 + 1 + 21 = 43.
    struct Case
    {
        const char* what;
        std::string contents;
        bool refused;
    } cases[] = {
        {"a line as long as the limit", std::string(LIMIT, 'x') + "\nnext\n", false},
        {"a line one byte longer", std::string(LIMIT + 1, 'x') + "\nnext\n", true},
        {"a last line without an end, too long", "a\n" + std::string(LIMIT + 1, 'x'), true},
        {"a quoted record over short lines, too long", "\"" + x40 + "\n" + x40 + "\"\n", true},
        {"a quoted record over short lines, within", "\"" + x20 + "\n" + x20 + "\"\n", false},
    };
    const std::string p = m_sDir + "/t.csv";
    TextFormat format;
    for (const Case& c : cases)
    {
        std::ofstream(p, std::ios::binary | std::ios::trunc) << c.contents;
        auto file = LineFile::open(p, LIMIT);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->maxRecordBytes(), LIMIT);
        RecordReader reader(*file, format);
        rtl::OUString record;
        // Reads to the end of the file, since the refused line may come after good ones, as in the
        // case that starts with a short record.
        auto readAll = [&]
        {
            while (reader.readRecord(record))
            {
            }
        };
        if (c.refused)
            EXPECT_THROW(readAll(), TextFileError) << c.what;
        else
            EXPECT_NO_THROW(readAll()) << c.what;
    }
    // A limit can only be lowered: the default bounds what any opener asks for.
    EXPECT_EQ(LineFile::open(p, std::size_t(-1))->maxRecordBytes(), LineFile::MAX_RECORD_BYTES);
    EXPECT_EQ(LineFile::open(p)->maxRecordBytes(), LineFile::MAX_RECORD_BYTES);
}

TEST_F(TextFile, ColumnsFromHeaderAndSample)
{
    // Type 12 is the text type, which an empty or quoted sample also gets. 01.01.2007 is text here
    // because no date callback is passed. With the point as thousands delimiter, 1.234 is a
    // number, but 1234 and 1.2345 are not grouped in threads of three digits and stay text. An
    // empty header name takes its position, as in C2.
    struct Case
    {
        const char* contents;
        bool header;
        std::string columns; // name:type,...
    } cases[] = {
        {"\n\na;b\n1;2\n", true, "a:8,b:8"},
        {"a;;c\nx;y;z\n", true, "a:12,C2:12,c:12"},
        {"1;x\n2;y\n", false, "C1:8,C2:12"},
        {"x;x;x\n", true, "x:12,x1:12,x2:12"},
        {"x;x;x1\n", true, "x:12,x1:12,x11:12"},
        {"a;b;c;d;e\n1,5;2;abc;01.01.2007;\n", true, "a:3,b:8,c:12,d:12,e:12"},
        {"a;b;c;d;e\n1.234;1234;1.2345;-5;\"12\"\n", true, "a:8,b:12,c:12,d:12,e:12"},
        {"\"p;q\";r\n1;2\n", true, "p;q:8,r:8"},
        {"", true, ""},
    };
    TextFormat f;
    for (const Case& c : cases)
    {
        f.headerLine = c.header;
        // The local variable hides the fixture's method of the same name, so the call needs
        // this->.
        auto file = this->file(c.contents);
        std::string got;
        for (const auto& col : detectColumns(*file, f, true))
            got += (got.empty() ? "" : ",") + utf8(col.name) + ":" + std::to_string(col.type);
        EXPECT_EQ(got, c.columns) << c.contents;
        // Detection must leave the file at its start, since it has read the header and the sample
        // line.
        EXPECT_EQ(file->tell(), 0);
    }
}

TEST_F(TextFile, ColumnNamesAreMadeUniqueInTheirOrder)
{
    // A taken name becomes the first free of name1, name2, ...: files and queries saved with
    // such names depend on exactly these.
    struct Case
    {
        const char* header;
        bool caseSensitive;
        const char* names;
    } cases[] = {
        {"a;a;a", true, "a,a1,a2"},
        {"a;a;a1;a1", true, "a,a1,a11,a12"},
        {"a;a;a;a2;a", true, "a,a1,a2,a21,a3"},
        {"a1;a;a", true, "a1,a,a2"},
        {"A;a;A1", false, "A,a1,A11"},
        {"A;a;A1", true, "A,a,A1"},
        {"\xC3\x89;\xC3\xA9", false, "\xC3\x89,\xC3\xA9"},
        {"C2;;", true, "C2,C21,C3"},
        {"x;X;;C3", false, "x,X1,C3,C31"},
    };
    TextFormat format;
    for (const Case& c : cases)
    {
        auto file = this->file(std::string(c.header) + "\n1\n");
        std::string got;
        for (const auto& col : detectColumns(*file, format, c.caseSensitive))
            got += (got.empty() ? "" : ",") + utf8(col.name);
        EXPECT_EQ(got, c.names) << c.header;
    }
}

TEST_F(TextFile, AHeaderOfManyEqualNamesIsNamedInOnePass)
{
    // Each name was once compared with every name before it for every number tried: 20,000
    // equal names took hours. The numbers go on past a name the header gives.
    constexpr int COUNT = 20000;
    std::string header;
    for (int i = 0; i < COUNT; ++i)
        header += (i ? ";" : "") + std::string(i % 2 ? "A" : "a");
    // a20000 is still free, as the names before it end at A19999, so it is kept. The last a must
    // then step over it to a20001.
    header += ";a20000;a";
    auto file = this->file(header + "\n");
    const auto columns = detectColumns(*file, TextFormat(), false);
    ASSERT_EQ(columns.size(), std::size_t(COUNT + 2));
    EXPECT_EQ(utf8(columns[0].name), "a");
    EXPECT_EQ(utf8(columns[1].name), "A1");
    EXPECT_EQ(utf8(columns[COUNT - 1].name), "A" + std::to_string(COUNT - 1));
    EXPECT_EQ(utf8(columns[COUNT].name), "a20000");
    EXPECT_EQ(utf8(columns[COUNT + 1].name), "a20001");
}

TEST(SampleTypes, DelimiterSettings)
{
    // A decimal sample gets precision 15 and scale 2 however many places it shows: 1,5 has just
    // one. The same 1234 is text while a thousands delimiter is set and a number when it is 0. A
    // second decimal delimiter, as in 1,2,3, makes the sample text.
    struct Case
    {
        const char* sample;
        char16_t decimal, thousand;
        std::int32_t type, precision, scale;
    } cases[] = {
        {"1,5", u',', u'.', 3, 15, 2},
        {"12", u',', u'.', 8, 0, 0},
        {"1.234.567,5", u',', u'.', 3, 15, 2},
        {"1234", u',', u'.', 12, 0, 0},
        {"1234", u',', 0, 8, 0, 0},
        {"1,2,3", u',', u'.', 12, 0, 0},
        {"12", 0, u'.', 4, 0, 0},
        {"1.5", u'.', u',', 3, 15, 2},
        {"1,234.5", u'.', u',', 3, 15, 2},
        {"abc", u',', u'.', 12, 0, 0},
    };
    for (const Case& c : cases)
    {
        TextFormat f;
        f.decimalDelimiter = c.decimal;
        f.thousandDelimiter = c.thousand;
        auto s = u16(c.sample);
        // The raw and the unquoted text are the same here because none of the samples is quoted.
        DetectedColumn col = typeOfSample(s, s, f);
        EXPECT_EQ(col.type, c.type) << c.sample;
        EXPECT_EQ(col.precision, c.precision) << c.sample;
        EXPECT_EQ(col.scale, c.scale) << c.sample;
    }
}

TEST(Numbers, TextToNumber)
{
    // Conversion is looser than detection: a sample of -5 makes a text column, yet -3,25 reads as
    // -3.25. Text without a leading number gives 0, and 7x gives 7. A point or comma that is not
    // the decimal delimiter is dropped, even with the thousands delimiter off, so 1.5 with a
    // decimal comma reads as 15.
    struct Case
    {
        const char* text;
        char16_t decimal, thousand;
        double value;
    } cases[] = {
        {"1.234,5", u',', u'.', 1234.5},
        {"1,5", u',', u'.', 1.5},
        {"-3,25", u',', u'.', -3.25},
        {"1,234.5", u'.', u',', 1234.5},
        {"12", u',', u'.', 12},
        {"1.5", u',', 0, 15},
        {"1,5", 0, u'.', 15},
        {"abc", u',', u'.', 0},
        {"7x", u',', u'.', 7},
        {"1e3", u'.', 0, 1000},
        {"  42", u',', u'.', 42},
    };
    for (const Case& c : cases)
    {
        TextFormat f;
        f.decimalDelimiter = c.decimal;
        f.thousandDelimiter = c.thousand;
        EXPECT_DOUBLE_EQ(toNumber(u16(c.text), f), c.value) << c.text;
    }
}
} // namespace delimitedtexttest
} // namespace
