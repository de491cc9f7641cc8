// Files written by other tools are read as they mean them, and files we write read back the
// same through python3-dbfread and python3-dbf.
#include "dbasetest.hxx"

#include <com/tav/quor/qdbc/DataType.hxx>

namespace DataType = com::tav::quor::qdbc::DataType;

namespace
{
namespace peerstest
{
using namespace connectivity::dbase;
using namespace dbasetest;

// Exchanges tables in both directions: python-dbf and the shapelib tools write files that DbfTable
// reads, and DbfTable writes files that two Python readers print. Both sides are reduced to the
// same text, so a test compares plain strings: ourRecords renders on the C++ side, the show
// function of SHOW_SCRIPT on the Python side, and the two must format values alike. The outside
// programs are started with run, and their exit code is checked before their result is used.
const char* const PYTHON = "/usr/bin/python3";

// Renders values as the tests compare them: NULL, true/false, ISO dates, %g numbers, texts
// without trailing blanks; one line per record, "*" before deleted ones.
const char* const SHOW_SCRIPT = R"(
import datetime, decimal
def show(v):
    if v is None: return 'NULL'
    if isinstance(v, bool): return 'true' if v else 'false'
    if isinstance(v, (datetime.date,)): return '%04d-%02d-%02d' % (v.year, v.month, v.day)
    if isinstance(v, (int, float, decimal.Decimal)): return '%g' % float(v)
    return str(v).rstrip(' ')
)";

// Record numbers run from 1 to recordCount() inclusive. readRecord loads the record that isDeleted
// and value then refer to, so it has to come first in the loop.
std::string ourRecords(DbfTable& t)
{
    std::string out;
    for (sal_uInt32 n = 1; n <= t.recordCount(); ++n)
    {
        EXPECT_TRUE(t.readRecord(n));
        if (t.isDeleted())
            out += "*";
        for (std::size_t f = 0; f < t.fields().size(); ++f)
        {
            // Columns reported as OTHER have no value to compare and are left out of the line.
            if (t.fields()[f].sqlType() == DataType::OTHER)
                continue;
            out += (f ? "|" : "") + show(t.value(f));
        }
        out += "\n";
    }
    return out;
}

// Imports the module in an interpreter of its own, so that a missing package is reported by name
// before a test's longer script fails on it. It returns void because ASSERT_EQ may only be used in
// such functions.
void requirePython(const char* module)
{
    std::string out;
    ASSERT_EQ(run({PYTHON, "-c", std::string("import ") + module}, &out), 0)
        << "python3 module " << module << " is missing: install python3-" << module << "\n"
        << out;
}

class PeersTest : public TempDir
{
};

TEST_F(PeersTest, TablesWrittenByPythonDbfReadBack)
{
    requirePython("dbf");
    // The memo of the first row has 24 * 40 + 3 = 963 characters, more than one 512-byte dBASE III
    // memo block. t[2] counts from 0, so the delete marks the third row, the one that ourRecords
    // shows with "*".
    const char* script = R"(
import sys, dbf, datetime
for kind, path in zip(sys.argv[1::2], sys.argv[2::2]):
  t = dbf.Table(path, 'name C(12); price N(8,2); qty N(5,0); day D; ok L; note M', dbf_type=kind, codepage='cp1252')
  t.open(dbf.READ_WRITE)
  t.append(('Grüße', 12.5, 3, datetime.date(2024, 2, 29), True, 'first memo, long enough ' * 40 + 'end'))
  t.append(('lead  x', -0.25, -7, datetime.date(1999, 12, 31), False, 'second'))
  t.append(('gone', 1, 1, datetime.date(2000, 1, 1), True, 'deleted row'))
  t.append(('', None, None, None, None, ''))
  dbf.delete(t[2])
  t.close()
)";
    // Must stay equal to the memo expression in the script above.
    const std::string longMemo = []
    {
        std::string s;
        for (int i = 0; i < 40; ++i)
            s += "first memo, long enough ";
        return s + "end";
    }();
    const char* const kinds[] = {"db3", "clp", "fp", "vfp"};
    // With -c, Python puts "-c" into sys.argv[0], so the kinds stand at 1, 3, 5, 7 and their paths
    // at 2, 4, 6, 8. The script's two slices pair them up again, and one process writes all four
    // files.
    std::vector<std::string> argv = {PYTHON, "-c", script};
    for (const char* kind : kinds)
    {
        argv.push_back(kind);
        argv.push_back(path(std::string(kind) + ".dbf"));
    }
    std::string out;
    ASSERT_EQ(run(argv, &out), 0) << out;
    for (const char* kind : kinds)
    {
        SCOPED_TRACE(kind);
        const std::string file = path(std::string(kind) + ".dbf");
        auto t = DbfTable::open(file, {});
        ASSERT_TRUE(t);
        EXPECT_EQ(t->encoding(), RTL_TEXTENCODING_MS_1252);
        ASSERT_TRUE(t->memo()) << "memo file";
        // python-dbf stores an empty memo as an empty text; "?" in a logical field reads as false.
        const std::string expected = "Grüße|12.5|3|2024-02-29|true|" + longMemo + "\n" +
                                     "lead  x|-0.25|-7|1999-12-31|false|second\n" +
                                     "*gone|1|1|2000-01-01|true|deleted row\n" +
                                     "NULL|NULL|NULL|NULL|false|\n";
        // The last row was appended with '' for both name and note: the blank character field
        // comes back as NULL, while the memo prints as nothing after the final "|".
        EXPECT_EQ(ourRecords(*t), expected);
    }
}

TEST_F(PeersTest, TablesWrittenByShapelibReadBack)
{
    // dbfadd takes its values in the order of the dbfcreate columns and appends one record per
    // call.
    const std::string file = path("shape.dbf");
    std::string out;
    ASSERT_EQ(
        run({"dbfcreate", file, "-s", "NAME", "12", "-n", "NUM", "10", "3", "-n", "CNT", "4", "0"},
            &out),
        0)
        << "dbfcreate (package shapelib) failed: " << out;
    ASSERT_EQ(run({"dbfadd", file, "hello", "3.25", "42"}, &out), 0) << out;
    // Empty arguments must come back as NULL for the text column and both numeric ones.
    ASSERT_EQ(run({"dbfadd", file, "", "", ""}, &out), 0) << out;
    // With three decimals -1000.5 takes nine characters, "-1000.500", and fits the column of width
    // 10.
    ASSERT_EQ(run({"dbfadd", file, "a b", "-1000.5", "-1"}, &out), 0) << out;
    auto t = DbfTable::open(file, {});
    ASSERT_TRUE(t);
    EXPECT_EQ(ourRecords(*t), "hello|3.25|42\nNULL|NULL|NULL\na b|-1000.5|-1\n");
}

TEST_F(PeersTest, TablesWeWriteReadTheSameInDbfreadAndDbf)
{
    requirePython("dbfread");
    requirePython("dbf");
    struct Variant
    {
        const char* what;
        rtl_TextEncoding encoding;
        const char* name;
        const char* codec;
    };
    // Each name has letters outside ASCII that its own code page can hold. "Привет" takes six
    // bytes in cp1251, well within the 12 of NAME.
    const Variant variants[] = {
        {"cp1252", RTL_TEXTENCODING_MS_1252, "Grüße", "cp1252"},
        {"cp1251", RTL_TEXTENCODING_MS_1251, "Привет", "cp1251"},
        {"cp437", RTL_TEXTENCODING_IBM_437, "Ça va", "cp437"},
    };
    // dbfread keeps deleted records in a list apart, so this prints the live ones first and the
    // deleted ones after them. That matches the file order only while the deleted record is the
    // last one. Blank texts arrive as '', which show would print as nothing, hence the NULL here.
    const std::string viaDbfread = std::string(SHOW_SCRIPT) + R"(
import sys, dbfread
for path, codec in zip(sys.argv[1::2], sys.argv[2::2]):
    t = dbfread.DBF(path, encoding=codec, char_decode_errors='strict')
    recs = [('', r) for r in t.records] + [('*', r) for r in t.deleted]
    for mark, r in recs:
        print(mark + '|'.join(show(x) if x != '' else 'NULL' for x in r.values()))
    print('--')
)";
    // python-dbf yields deleted records in their place among the others. Blank texts are turned
    // into None first, so that show prints NULL for them.
    const std::string viaDbf = std::string(SHOW_SCRIPT) + R"(
import sys, dbf
for path, codec in zip(sys.argv[1::2], sys.argv[2::2]):
    t = dbf.Table(path, codepage=codec)
    t.open(dbf.READ_ONLY)
    for r in t:
        vals = [r[i] for i in range(len(t.field_names))]
        vals = [None if (isinstance(x, str) and x.strip() == '') else x for x in vals]
        print(('*' if dbf.is_deleted(r) else '') + '|'.join(show(x) for x in vals))
    t.close()
    print('--')
)";
    std::string allExpected;
    std::vector<std::string> files;
    for (const auto& v : variants)
    {
        SCOPED_TRACE(v.what);
        const std::string file = path(std::string(v.what) + ".dbf");
        DbfTable::create(file,
                         {{ou("NAME"), 'C', 12, 0},
                          {ou("PRICE"), 'N', 10, 3},
                          {ou("QTY"), 'N', 6, 0},
                          {ou("AMOUNT"), 'F', 12, 2},
                          {ou("DAY"), 'D', 8, 0},
                          {ou("OK"), 'L', 1, 0},
                          {ou("NOTE"), 'M', 10, 0}},
                         v.encoding);
        auto t = DbfTable::open(file, {});
        ASSERT_TRUE(t);
        EXPECT_EQ(t->encoding(), v.encoding) << "code page byte written";
        // Values are given in column order, one for each of the seven columns, and reach the table
        // between beginAppend and commit.
        auto add = [&](std::vector<DbfValue> values)
        {
            t->beginAppend();
            for (std::size_t i = 0; i < values.size(); ++i)
                t->setValue(i, values[i]);
            t->commit();
        };
        add({DbfValue::makeText(ou(v.name)), DbfValue::makeNumber(3.125), DbfValue::makeNumber(42),
             DbfValue::makeNumber(-12.5), DbfValue::makeDate(2024, 2, 29), DbfValue::makeBool(true),
             DbfValue::makeText(ou(std::string(v.name) + " memo"))});
        // A record of nulls throughout; here the memo too must read back as NULL.
        add({DbfValue(), DbfValue(), DbfValue(), DbfValue(), DbfValue(), DbfValue(), DbfValue()});
        add({DbfValue::makeText(ou("gone")), DbfValue::makeNumber(1), DbfValue::makeNumber(1),
             DbfValue::makeNumber(1), DbfValue::makeDate(1970, 1, 1), DbfValue::makeBool(false),
             DbfValue::makeText(ou(std::string(700, 'x')))});
        // Record numbers start at 1, so this marks the row "gone", appended last.
        t->setDeleted(3, true);
        // Our table is let go before the file is opened again, so the values below come from the
        // file and not from t.
        t.reset();

        const std::string expected = std::string(v.name) + "|3.125|42|-12.5|2024-02-29|true|" +
                                     v.name + " memo\n" + "NULL|NULL|NULL|NULL|NULL|NULL|NULL\n" +
                                     "*gone|1|1|1|1970-01-01|false|" + std::string(700, 'x') + "\n";
        auto again = DbfTable::open(file, {});
        EXPECT_EQ(ourRecords(*again), expected);
        // The scripts print "--" after each table, and allExpected grows in the same order as
        // files, so the whole output can be compared at once.
        allExpected += expected + "--\n";
        files.push_back(file);
        // The codec is handed to the readers by name; that the code page is recorded in the file
        // is checked by encoding() above.
        files.push_back(v.codec);
    }
    for (const auto& [tool, script] : {std::pair{"dbfread", viaDbfread}, std::pair{"dbf", viaDbf}})
    {
        std::vector<std::string> argv = {PYTHON, "-c", script};
        argv.insert(argv.end(), files.begin(), files.end());
        std::string out;
        ASSERT_EQ(run(argv, &out), 0) << out;
        EXPECT_EQ(out, allExpected) << tool;
    }
}
} // namespace peerstest
} // namespace
