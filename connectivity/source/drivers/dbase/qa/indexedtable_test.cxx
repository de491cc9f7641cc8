/*
 * Runs a table with a memo field together with two indexes, a unique one on CODE and one on QTY
 * that admits equal keys, and checks that a row change reaches the record and both indexes or none
 * of them. The fixture owns the table and index objects, while the row layer works through
 * pointers to them and is made again when one is replaced. Refused changes are judged by the bytes
 * of the files before and after. The later tests cover rebuilding a table, the check of file names
 * and the list file that names a table's indexes.
 */
#include "dbasetest.hxx"

#include <dbase/indexedtable.hxx>

using namespace connectivity::dbase;
using namespace dbasetest;

namespace
{
using Row = IndexedTable::Row;
DbfValue t(const char* s)
{
    return DbfValue::makeText(ou(s));
}
DbfValue n(double v)
{
    return DbfValue::makeNumber(v);
}

// Walks the index from its first key to its last, so the order of the result is index order.
// Numbers pass through std::to_string, 2 becoming "2.000000", and expectations for a numeric index
// must be spelled the same way.
std::vector<std::pair<std::string, sal_uInt32>> keys(NdxFile& ndx)
{
    std::vector<std::pair<std::string, sal_uInt32>> out;
    NdxFile::Cursor c(ndx);
    for (bool ok = c.first(); ok; ok = c.next())
        out.emplace_back(ndx.numeric() ? std::to_string(c.key().number) : utf8(c.key().text),
                         c.record());
    return out;
}
} // namespace

// The member order matters: rows is declared last and so destroyed first, before the table and
// indexes it was given.
class IndexedTableTest : public TempDir
{
protected:
    void SetUp() override
    {
        TempDir::SetUp();
        DbfTable::create(
            path("t.dbf"),
            {{ou("CODE"), 'C', 4, 0}, {ou("QTY"), 'N', 5, 0}, {ou("NOTE"), 'M', 10, 0}},
            RTL_TEXTENCODING_MS_1252);
        reopen();
    }
    // Closes the objects and opens the files anew, so that a test then sees what reached the
    // files. The indexes are created on the first call, from SetUp, and opened later. rows comes
    // last because it needs pointers to the new objects.
    void reopen()
    {
        table.reset();
        code.reset();
        qty.reset();
        table = DbfTable::open(path("t.dbf"), {});
        code = std::filesystem::exists(path("code.ndx"))
                   ? NdxFile::open(path("code.ndx"), RTL_TEXTENCODING_MS_1252)
                   : NdxFile::create(path("code.ndx"), "CODE", false, 4, true,
                                     RTL_TEXTENCODING_MS_1252);
        qty =
            std::filesystem::exists(path("qty.ndx"))
                ? NdxFile::open(path("qty.ndx"), RTL_TEXTENCODING_MS_1252)
                : NdxFile::create(path("qty.ndx"), "QTY", true, 8, false, RTL_TEXTENCODING_MS_1252);
        // The number beside each index is the position of the field it covers: 0 for CODE, 1 for
        // QTY.
        rows = std::make_unique<IndexedTable>(
            *table, std::vector<IndexedTable::Index>{{0, code.get()}, {1, qty.get()}});
    }
    // Joins the bytes of table, memo file and both indexes, so one comparison notices a change in
    // any of the four.
    std::string files()
    {
        return readFile(path("t.dbf")) + readFile(path("t.dbt")) + readFile(path("code.ndx")) +
               readFile(path("qty.ndx"));
    }

    std::unique_ptr<DbfTable> table;
    std::unique_ptr<NdxFile> code, qty;
    std::unique_ptr<IndexedTable> rows;
};

TEST_F(IndexedTableTest, InsertUpdateRemoveKeepTheIndexesInStep)
{
    EXPECT_EQ(rows->insert({t("b"), n(2), t("memo b")}), 1u);
    EXPECT_EQ(rows->insert({t("a"), n(2), std::nullopt}), 2u);
    EXPECT_EQ(rows->insert({t("c"), n(1), t("memo c")}), 3u);
    // An empty optional leaves a field as it is: record 1 gets the code "d" and keeps quantity 2
    // and "memo b", as read back below.
    rows->update(1, {t("d"), std::nullopt, std::nullopt});
    rows->remove(3);
    reopen();
    using Keys = std::vector<std::pair<std::string, sal_uInt32>>;
    EXPECT_EQ(keys(*code), (Keys{{"a", 2}, {"d", 1}}));
    // Records 1 and 2 share the quantity 2, and equal keys follow the record number. The key 1
    // went with record 3.
    EXPECT_EQ(keys(*qty), (Keys{{std::to_string(2.0), 1}, {std::to_string(2.0), 2}}));
    ASSERT_TRUE(table->readRecord(1));
    EXPECT_EQ(show(table->value(0)) + "|" + show(table->value(1)) + "|" + show(table->value(2)),
              "d|2|memo b");
    // Removing a row only marks its record: it keeps its number and can still be read.
    ASSERT_TRUE(table->readRecord(3));
    EXPECT_TRUE(table->isDeleted());
}

TEST_F(IndexedTableTest, RefusedRowsChangeNoFile)
{
    rows->insert({t("a"), n(1), t("first")});
    rows->insert({t("b"), n(2), t("second")});
    const std::string before = files();
    struct Case
    {
        const char* what;
        std::function<void()> change;
        DbaseFileError::Kind kind;
    };
    // The refusals run one after another on the same two rows, so each also relies on the one
    // before having left nothing behind. QTY is five digits wide, which 123456 exceeds by one.
    const Case cases[] = {
        {"duplicate on insert",
         [&] {
             rows->insert({t("a"), n(9), t("memo")});
         },
         DbaseFileError::Kind::DuplicateKey},
        {"duplicate on update",
         [&] {
             rows->update(2, {t("a"), n(5), t("memo")});
         },
         DbaseFileError::Kind::DuplicateKey},
        // The code would be a new unique key, but the quantity does not fit: no key may stay.
        {"late field too wide",
         [&] {
             rows->insert({t("z"), n(123456), t("memo")});
         },
         DbaseFileError::Kind::ValueTooLong},
        {"late field on update",
         [&] {
             rows->update(1, {t("y"), n(123456), std::nullopt});
         },
         DbaseFileError::Kind::ValueTooLong},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        try
        {
            c.change();
            ADD_FAILURE() << "accepted";
        }
        catch (const DbaseFileError& e)
        {
            EXPECT_EQ(e.kind(), c.kind);
            if (c.kind == DbaseFileError::Kind::DuplicateKey)
            {
                EXPECT_NE(std::string(e.what()).find("CODE"), std::string::npos) << e.what();
            }
        }
        // Read while the table and indexes are still open, so this compares what is in the files
        // at that moment.
        EXPECT_EQ(files(), before);
    }
}

TEST_F(IndexedTableTest, AFailedIndexWriteTakesTheRowBack)
{
    rows->insert({t("a"), n(1), t("first")});
    const std::string before = files();
    // The second index can only be read: its write fails after the record and the first key.
    qty.reset();
    qty = NdxFile::open(path("qty.ndx"), RTL_TEXTENCODING_MS_1252, true);
    // The row layer still points to the index just destroyed, so it is made again before use.
    rows = std::make_unique<IndexedTable>(
        *table, std::vector<IndexedTable::Index>{{0, code.get()}, {1, qty.get()}});
    EXPECT_THROW(rows->insert({t("b"), n(2), std::nullopt}), DbaseFileError);
    EXPECT_EQ(table->recordCount(), 1u);
    // Code and quantity both change here, so the writable index is affected as well as the
    // read-only one.
    EXPECT_THROW(rows->update(1, {t("c"), n(3), std::nullopt}), DbaseFileError);
    EXPECT_THROW(rows->remove(1), DbaseFileError);
    EXPECT_EQ(files(), before);
}

TEST_F(IndexedTableTest, RebuildReplacesTheTableOnlyWhenEveryRowWasCopied)
{
    rows->insert({t("abcd"), n(1), t("first memo")});
    rows->insert({t("ab"), n(22), std::nullopt});
    rows->remove(2);
    table.reset();
    const std::string before = readFile(path("t.dbf")) + readFile(path("t.dbt"));
    // Counts the directory entries with "rebuild" in their names; each comparison adds 0 or 1.
    // Zero means no working file was left, after a failure as after a success.
    auto leftovers = [&]
    {
        std::size_t count = 0;
        for (const auto& e : std::filesystem::directory_iterator(m_sDir))
            count += e.path().filename().string().find("rebuild") != std::string::npos;
        return count;
    };
    // CODE narrowed to 3 characters: "abcd" does not fit, so nothing changes.
    EXPECT_THROW(DbfTable::rebuild(path("t.dbf"),
                                   {{ou("CODE"), 'C', 3, 0}, {ou("NOTE"), 'M', 10, 0}}, {0, 2}, {}),
                 DbaseFileError);
    EXPECT_EQ(readFile(path("t.dbf")) + readFile(path("t.dbt")), before);
    EXPECT_EQ(leftovers(), 0u);
    // Widened, one field dropped and one added.
    DbfTable::rebuild(path("t.dbf"),
                      {{ou("CODE"), 'C', 8, 0}, {ou("NOTE"), 'M', 10, 0}, {ou("NEW"), 'N', 4, 0}},
                      {0, 2, -1}, {});
    EXPECT_EQ(leftovers(), 0u);
    auto rebuilt = DbfTable::open(path("t.dbf"), {});
    ASSERT_EQ(rebuilt->fields().size(), 3u);
    // The deleted record is left out.
    ASSERT_EQ(rebuilt->recordCount(), 1u);
    // The list {0, 2, -1} gives the old position for each new field: CODE from 0, NOTE from 2, and
    // NEW from none, so it reads as NULL. Position 1, QTY, is not listed and is dropped.
    ASSERT_TRUE(rebuilt->readRecord(1));
    EXPECT_EQ(show(rebuilt->value(0)) + "|" + show(rebuilt->value(1)) + "|" +
                  show(rebuilt->value(2)),
              "abcd|first memo|NULL");
}

TEST(DbaseNames, PlainFileNames)
{
    struct Case
    {
        const char* name;
        bool plain;
    };
    const Case cases[] = {{"orders", true}, {"orders.ndx", true}, {"..x", true},
                          {"", false},      {".", false},         {"..", false},
                          {"a/b", false},   {"..\\x", false},     {"/etc", false}};
    for (const auto& c : cases)
        EXPECT_EQ(isPlainFileName(c.name), c.plain) << c.name;
    // The length is given because a plain literal would end at the zero byte and test only "a".
    EXPECT_FALSE(isPlainFileName(std::string("a\0b", 3)));
}

#include <dbase/indexlist.hxx>

TEST_F(IndexedTableTest, IndexListNamesExistingPlainFilesOnly)
{
    const std::string list = indexListPathFor(path("t.dbf"));
    EXPECT_EQ(list, path("t.inf"));
    writeFile(list,
              "[other]\nNDX1=code.ndx\n[dBase III]\nNDX1=code.ndx\nndx2=qty.ndx\nNDX3=missing.ndx\n"
              "NDX4=../t.ndx\nNDX5=sub/x.ndx\nNDX6=qty.ndx\n");
    auto names = [&]
    {
        std::string out;
        for (const auto& n : readIndexList(list, RTL_TEXTENCODING_MS_1252))
            out += utf8(n) + ";";
        return out;
    };
    // missing.ndx has no file, two entries carry a path, and NDX6 repeats qty, which is listed
    // once. The key ndx2 counts despite its lower case.
    EXPECT_EQ(names(), "code;qty;");
    // The next key counts on from the number of keys, past taken ones.
    addToIndexList(list, ou("extra"), RTL_TEXTENCODING_MS_1252, true);
    // NDX1 to NDX6 are taken, so the entry becomes NDX7, and the name gets its extension.
    EXPECT_NE(readFile(list).find("NDX7=extra.ndx"), std::string::npos) << readFile(list);
    for (const char* bad : {"../evil", "a/b", "..", ""})
        EXPECT_THROW(addToIndexList(list, ou(bad), RTL_TEXTENCODING_MS_1252, true), DbaseFileError)
            << bad;
    EXPECT_TRUE(removeFromIndexList(list, ou("qty"), RTL_TEXTENCODING_MS_1252));
    // Both entries for qty, ndx2 and NDX6, must be gone, or it would still show. The added
    // extra.ndx is absent because no such file exists.
    EXPECT_EQ(names(), "code;");
    EXPECT_FALSE(removeFromIndexList(list, ou("nothing"), RTL_TEXTENCODING_MS_1252));
    EXPECT_TRUE(readIndexList(path("none.inf"), RTL_TEXTENCODING_MS_1252).empty());
}
