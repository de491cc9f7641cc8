// The database metadata of a dBASE connection: its limits and types, and the columns and
// indexes of the folder's tables read through the catalog.
#include "catalogfixture.hxx"

#include <dbase/ndxfile.hxx>

#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>

using namespace catalogtest;
using namespace connectivity::dbase;
namespace DataType = qdbc::DataType;

// Checks what the driver reports about itself and about tables that the tests make in the
// fixture's folder. Each test creates its tables, and where needed their indexes, through the
// catalog, then reads a metadata result set row by row into strings joined with "|", so that one
// comparison covers a whole listing. The expected values are literals, except for the index page
// figures, which are read from the index files themselves.
class MetaDataTest : public CatalogTest
{
protected:
    orv::Reference<qdbc::XDatabaseMetaData> meta() { return connection()->getMetaData(); }
    // Builds a one-column index from two nested descriptors: one for the index, taken from the
    // table's index container, and one for its column, taken from the index descriptor's own
    // column container. The column is appended first, because appending the index descriptor to
    // the table's indexes is the step that creates the index, and it has to be complete by then.
    void addIndex(const char16_t* table, const char* name, const char16_t* column, bool unique)
    {
        orv::Reference<container::XNameAccess> indexes =
            orv::Reference<qdbcx::XIndexesSupplier>(this->table(table), orv::QUERY_THROW)
                ->getIndexes();
        orv::Reference<beans::XPropertySet> index =
            orv::Reference<qdbcx::XDataDescriptorFactory>(indexes, orv::QUERY_THROW)
                ->createDataDescriptor();
        index->setPropertyValue(u"Name", orv::Any(ou(name)));
        index->setPropertyValue(u"IsUnique", orv::Any(unique));
        orv::Reference<qdbcx::XColumnsSupplier> supplier(index, orv::QUERY_THROW);
        orv::Reference<beans::XPropertySet> indexColumn =
            orv::Reference<qdbcx::XDataDescriptorFactory>(supplier->getColumns(), orv::QUERY_THROW)
                ->createDataDescriptor();
        indexColumn->setPropertyValue(u"Name", orv::Any(rtl::OUString(column)));
        orv::Reference<qdbcx::XAppend>(supplier->getColumns(), orv::QUERY_THROW)
            ->appendByDescriptor(indexColumn);
        orv::Reference<qdbcx::XAppend>(indexes, orv::QUERY_THROW)->appendByDescriptor(index);
    }
};

TEST_F(MetaDataTest, TheLimitsAndCapabilitiesAreThoseOfDbaseFiles)
{
    auto m = meta();
    EXPECT_EQ(utf8(m->getURL()), "qdbc:dbase:" + utf8(folderUrl()));
    EXPECT_FALSE(m->isReadOnly());
    // Each limit is paired with a label so that a failure in the loop names the limit and not just
    // a position.
    const std::pair<const char*, sal_Int32> limits[] = {
        {"binary literal", m->getMaxBinaryLiteralLength()},
        {"char literal", m->getMaxCharLiteralLength()},
        {"column name", m->getMaxColumnNameLength()},
        {"columns in index", m->getMaxColumnsInIndex()},
        {"columns in table", m->getMaxColumnsInTable()},
    };
    // Runs parallel to limits: entry i here is the value for label i there, so a new limit needs
    // an entry at the same position in both arrays.
    const sal_Int32 expected[] = {65535, 254, 10, 1, 128};
    for (std::size_t i = 0; i < std::size(limits); ++i)
        EXPECT_EQ(limits[i].second, expected[i]) << limits[i].first;
    EXPECT_TRUE(m->supportsAlterTableWithAddColumn());
    EXPECT_FALSE(m->supportsAlterTableWithDropColumn());
    EXPECT_TRUE(m->supportsMixedCaseQuotedIdentifiers());
    EXPECT_TRUE(m->storesMixedCaseQuotedIdentifiers());
}

TEST_F(MetaDataTest, AFolderPathGivesTheFoldersFileUrl)
{
    // A second connection, made from the plain system path in m_sDir, must report the same URL as
    // one made from the file URL.
    orv::Reference<qdbc::XConnection> byPath =
        m_xManager->getConnection(u"qdbc:dbase:" + ou(m_sDir));
    // Stops the test here when no connection came back, since the next line calls through the
    // reference.
    ASSERT_TRUE(byPath.is());
    EXPECT_EQ(utf8(byPath->getMetaData()->getURL()), "qdbc:dbase:" + utf8(folderUrl()));
    byPath->close();
}

TEST_F(MetaDataTest, TypeInfoListsTheSixDbaseTypesTheSameOnEveryCall)
{
    // Columns 1 to 18; the quote value is the driver's quote character.
    const std::vector<std::string> expected = {
        "CHAR|1|254|'|'|length|1|1|3|1|0|0|NULL|0|0|NULL|NULL|10",
        "VARCHAR|12|254|'|'|length|1|1|3|1|0|0|NULL|0|0|NULL|NULL|10",
        "LONGVARCHAR|-1|65535|'|'|NULL|1|1|3|1|0|0|NULL|0|0|NULL|NULL|10",
        "DATE|91|10|'|'|NULL|1|1|3|1|0|0|NULL|0|0|NULL|NULL|10",
        "BOOLEAN|-7|1|NULL|NULL||1|1|2|1|0|0|NULL|0|0|NULL|NULL|10",
        "DECIMAL|3|20|NULL|NULL|length,scale|1|1|2|1|0|0|NULL|0|20|NULL|NULL|10",
    };
    // Reads a fresh result set on each call and joins its columns with "|". NULL is written out as
    // a word because it differs from an empty string here: column 6 is NULL for LONGVARCHAR and
    // empty for BOOLEAN.
    auto read = [&]
    {
        orv::Reference<qdbc::XResultSet> result = meta()->getTypeInfo();
        orv::Reference<qdbc::XRow> row(result, orv::QUERY_THROW);
        std::vector<std::string> out;
        while (result->next())
        {
            std::string line;
            for (sal_Int32 c = 1; c <= 18; ++c)
            {
                // The value is fetched in a statement of its own because wasNull() reports on the
                // column read last.
                std::string v = utf8(row->getString(c));
                line += (c > 1 ? "|" : "") + (row->wasNull() ? std::string("NULL") : v);
            }
            out.push_back(line);
        }
        return out;
    };
    EXPECT_EQ(read(), expected);
    // A second result set has to start at the first row again, even though the first one was read
    // to its end.
    EXPECT_EQ(read(), expected);
}

TEST_F(MetaDataTest, ColumnsAreListedTableByTableWithTheirPositions)
{
    createTable("alpha", {{"NAME", DataType::VARCHAR, 12},
                          {"NOTE", DataType::LONGVARCHAR},
                          {"PRICE", DataType::DECIMAL, 6, 2}});
    createTable("beta", {{"DAY", DataType::DATE}, {"OK", DataType::BIT}});
    // Lists the columns that match two SQL patterns, one line for each. The expected lists rely on
    // the tables coming in name order and on the position starting again at 1 in each table, as
    // NAME in alpha and DAY in beta both show.
    auto columns = [&](const char16_t* tablePattern, const char16_t* columnPattern)
    {
        std::vector<std::string> out;
        orv::Reference<qdbc::XResultSet> result =
            meta()->getColumns(orv::Any(), u"%", tablePattern, columnPattern);
        orv::Reference<qdbc::XRow> row(result, orv::QUERY_THROW);
        while (result->next())
        {
            std::string line;
            // The separator depends on the line being empty, which works because column 3, the
            // table name, comes first and has text.
            for (sal_Int32 c : {3, 4, 5, 6, 7, 9, 10, 11, 16, 17, 18})
                line += (line.empty() ? "" : "|") + utf8(row->getString(c));
            // Read just so that wasNull() on the next line speaks of the catalog column; the value
            // itself is dropped.
            row->getString(1);
            EXPECT_TRUE(row->wasNull()) << "no catalog";
            out.push_back(line);
        }
        return out;
    };
    // table|column|type|type name|size|digits|radix|nullable|octets|position|is nullable
    EXPECT_EQ(columns(u"%", u"%"), (std::vector<std::string>{
                                       "alpha|NAME|12|VARCHAR|12|0|10|1|254|1|YES",
                                       "alpha|NOTE|-1|LONGVARCHAR|65535|0|10|1|65535|2|YES",
                                       "alpha|PRICE|3|DECIMAL|6|2|10|1|0|3|YES",
                                       "beta|DAY|91|DATE|8|0|10|1|0|1|YES",
                                       "beta|OK|-7|BIT|1|0|10|1|0|2|YES",
                                   }));
    // The % stands for any run of characters, so PR% picks PRICE and leaves NAME and NOTE out.
    EXPECT_EQ(columns(u"alpha", u"PR%"),
              std::vector<std::string>{"alpha|PRICE|3|DECIMAL|6|2|10|1|0|3|YES"});
    // The _ stands for exactly one character, so b_ta matches beta.
    EXPECT_EQ(columns(u"b_ta", u"%"),
              (std::vector<std::string>{"beta|DAY|91|DATE|8|0|10|1|0|1|YES",
                                        "beta|OK|-7|BIT|1|0|10|1|0|2|YES"}));
    // A pattern that matches no table gives an empty listing and no error, unlike getIndexInfo,
    // which throws for an unknown table name.
    EXPECT_EQ(columns(u"gamma", u"%"), std::vector<std::string>());
}

TEST_F(MetaDataTest, IndexInfoDescribesEachIndexColumnWithItsFileHeader)
{
    createTable("stock", {{"NAME", DataType::VARCHAR, 12}, {"QTY", DataType::INTEGER, 5}});
    // The names n0, n1 and n2 differ, so the unique index on NAME can be built over these rows.
    for (int i = 0; i < 3; ++i)
        execute("INSERT INTO stock (NAME, QTY) VALUES ('n" + std::to_string(i) + "', " +
                std::to_string(i) + ")");
    addIndex(u"stock", "byname", u"NAME", true);
    addIndex(u"stock", "byqty", u"QTY", false);
    // With unique set to true the listing is limited to unique indexes; with false it holds both
    // kinds.
    auto info = [&](bool unique)
    {
        std::vector<std::string> out;
        orv::Reference<qdbc::XResultSet> result =
            meta()->getIndexInfo(orv::Any(), rtl::OUString(), u"stock", unique, false);
        orv::Reference<qdbc::XRow> row(result, orv::QUERY_THROW);
        while (result->next())
        {
            std::string line =
                utf8(row->getString(3)) + "|" + (row->getBoolean(4) ? "true" : "false");
            for (sal_Int32 c : {5, 6, 7, 8, 9, 10, 11, 12})
                line += "|" + utf8(row->getString(c));
            out.push_back(line);
        }
        return out;
    };
    // The index files are opened directly once the indexes exist, which gives the expected page
    // figures a source apart from the metadata being tested.
    auto byName = NdxFile::open(path("byname.ndx"), RTL_TEXTENCODING_MS_1252, true);
    auto byQty = NdxFile::open(path("byqty.ndx"), RTL_TEXTENCODING_MS_1252, true);
    ASSERT_TRUE(byName && byQty);
    // Yields the last two fields of an expected line, columns 11 and 12 of the result: the entries
    // per page and the number of pages.
    auto header = [](const NdxFile& f)
    { return std::to_string(f.header().maxEntries) + "|" + std::to_string(f.header().pageCount); };
    // table|unique (the index's IsUnique itself)|qualifier|index|type|position|column|order|
    // entries per page|pages
    EXPECT_EQ(info(false),
              (std::vector<std::string>{"stock|true||byname|3|1|NAME|A|" + header(*byName),
                                        "stock|false||byqty|3|1|QTY|A|" + header(*byQty)}));
    EXPECT_EQ(info(true),
              std::vector<std::string>{"stock|true||byname|3|1|NAME|A|" + header(*byName)});
    EXPECT_THROW(meta()->getIndexInfo(orv::Any(), rtl::OUString(), u"nosuch", false, false),
                 container::NoSuchElementException);
}

TEST_F(MetaDataTest, TablesAreTheFoldersTableFiles)
{
    // A file with another extension must not turn up as a table, so the folder counts as empty
    // although it holds a file.
    dbasetest::writeFile(path("notes.txt"), "not a table");
    EXPECT_EQ(tables()->getElementNames().getLength(), 0) << "no table file, no table";
    // beta is created before alpha, so the expected order, alpha first, shows that the listing
    // goes by name and not by creation.
    createTable("beta", {{"NAME", DataType::VARCHAR, 4}});
    createTable("alpha", {{"NAME", DataType::VARCHAR, 4}});
    std::vector<std::string> listed;
    // The empty list of table types sets no restriction.
    orv::Reference<qdbc::XResultSet> result = meta()->getTables(orv::Any(), u"%", u"%", {});
    orv::Reference<qdbc::XRow> row(result, orv::QUERY_THROW);
    while (result->next())
        listed.push_back(utf8(row->getString(3)) + "|" + utf8(row->getString(4)));
    EXPECT_EQ(listed, (std::vector<std::string>{"alpha|TABLE", "beta|TABLE"}));
}
