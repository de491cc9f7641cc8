// Tables designed over a dBASE connection: the types the driver offers with the names the user
// sees, the fallbacks for what dBASE lacks (integers become DECIMAL, a primary key a VARCHAR),
// the designed columns written into the driver's descriptors (dbfread reads the table that
// results), the name proposed for a new table, and indexes edited in the index dialog's copy
// and written back as index files.
#include <misc/indexes.hxx>
#include <misc/objecttools.hxx>
#include <misc/tablefielddesc.hxx>
#include <misc/typeinfotools.hxx>

#include "dbfrontoffice.hxx"
#include "dbfwriter.hxx"
#include "runcommand.hxx"

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/XDriver.hxx>
#include <com/tav/quor/qdbc/XDriverAccess.hxx>
#include <com/tav/quor/qdbc/XDriverManager.hxx>
#include <com/tav/quor/qdbcx/XAppend.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <com/tav/quor/qdbcx/XDataDefinitionSupplier.hxx>
#include <com/tav/quor/qdbcx/XDataDescriptorFactory.hxx>
#include <com/tav/quor/qdbcx/XIndexesSupplier.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
namespace dbasedesigntest
{

namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;
namespace qdbcx = com::tav::quor::qdbcx;
namespace DataType = com::tav::quor::qdbc::DataType;
using quortest::fileUrlOf;
using quortest::utf8;
using rtl::OUString;

// Nothing in this string ties a name to a type except its place between the semicolons, so entries
// must keep their order and none may be left out. The compiler joins the three literals into one;
// without the semicolon that ends a line, "Image" and "Text (fix)" would run together and shift
// all later names by one.
constexpr char16_t DISPLAY_NAMES[] =
    u"Unknown;Text;Number;Date/Time;Date;Time;Yes/No;Currency;Memo;Counter;Image;"
    u"Text (fix);Decimal;Binary (fix);Binary;BigInt;Double;Float;Real;Integer;Small Integer;"
    u"Tiny Integer;SQL Null;Object;Distinct;Structure;Field;BLOB;CLOB;REF;OTHER";

class DbaseDesignTest : public quortest::DatabaseOfficeTest
{
protected:
    // Runs once before the first test of the suite, so the tests share one office and must keep
    // their files in folders of their own ("designed", "named", "indexed").
    static void SetUpTestSuite()
    {
        startOffice("dbtypes", DATAACCESS_DEFAULTS_QCD, {u"libdbasedrv.so"});
    }

    /** The driver's own connection to a folder, and its catalog (kept: the tables close their
        files when it goes), from one driver manager. */
    struct Catalog
    {
        orv::Reference<qdbc::XConnection> xConnection;
        orv::Reference<qdbcx::XTablesSupplier> xCatalog;
        // Gives an empty reference when there is no catalog, so callers test the result with is()
        // before using it instead of calling through null.
        orv::Reference<container::XNameAccess> tables() const
        {
            return xCatalog.is() ? xCatalog->getTables() : orv::Reference<container::XNameAccess>();
        }
    };
    static Catalog connect(const std::string& rFolder)
    {
        // A folder is the database here and a .dbf file in it a table, which is why the tests
        // create the folder before they connect.
        const OUString sURL = u"qdbc:dbase:" + fileUrlOf(rFolder);
        orv::Reference<qdbc::XDriverManager> xManager(
            s_xORB->createInstance(u"com.tav.quor.qdbc.DriverManager"), orv::QUERY_THROW);
        Catalog aCatalog;
        aCatalog.xConnection = xManager->getConnection(sURL);
        // The driver is looked up by the URL that opened the connection, so connection and catalog
        // belong to the same driver. QUERY_THROW makes a missing driver or interface end the test
        // with an exception here, not with a null reference later.
        orv::Reference<qdbcx::XDataDefinitionSupplier> xDefinitions(
            orv::Reference<qdbc::XDriverAccess>(xManager, orv::QUERY_THROW)->getDriverByURL(sURL),
            orv::QUERY_THROW);
        aCatalog.xCatalog = xDefinitions->getDataDefinitionByConnection(aCatalog.xConnection);
        return aCatalog;
    }
};

TEST_F(DbaseDesignTest, DesignedColumnsBecomeATableDbfreadReads)
{
    ASSERT_TRUE(s_xContext.is());
    const std::string sFolder = s_pDir->file("designed");
    std::filesystem::create_directories(sFolder);
    const Catalog aCatalog = connect(sFolder);
    const orv::Reference<qdbc::XConnection>& xConnection = aCatalog.xConnection;
    ASSERT_TRUE(xConnection.is());

    // A position refers to an entry of aTypes rather than holding a copy, so the map has to
    // outlive the positions.
    dared::TypeInfoMap aTypes;
    dared::TypeInfoPositions aPositions;
    dared::FillTypeInfo(xConnection, DISPLAY_NAMES, aTypes, aPositions);
    std::vector<std::string> aNames;
    for (const auto& it : aPositions)
        aNames.push_back(utf8(it->second->aUIName));
    // The whole vector is compared, so the order of the positions counts as well as the names. No
    // integer type is among the six, which is what makes the fallback for QTY below necessary.
    EXPECT_EQ(aNames, (std::vector<std::string>{"Yes/No [ BOOLEAN ]", "Memo [ LONGVARCHAR ]",
                                                "Text (fix) [ CHAR ]", "Decimal [ DECIMAL ]",
                                                "Text [ VARCHAR ]", "Date [ DATE ]"}));

    struct Design
    {
        const char16_t* name;
        dared::TOTypeInfoSP type;
        sal_Int32 precision;
        sal_Int32 scale;
    };
    // Output argument of GetTypeInfoFromType, filled while the array below is initialised; the
    // check has to come after the array.
    bool bForced = false;
    // The types are looked up in aTypes as the array is built, so FillTypeInfo must have run
    // before.
    const Design aDesign[] = {
        {u"ID", dared::GetPrimaryKeyTypeInfo(aTypes), 10, 0},
        {u"QTY", dared::GetDefaultTypeInfo(aTypes, DataType::INTEGER), 6, 0},
        {u"NAME",
         dared::GetTypeInfoFromType(aTypes, DataType::VARCHAR, u"", u"length", 30, 0, false,
                                    bForced),
         30, 0},
        {u"PRICE", dared::GetDefaultTypeInfo(aTypes, DataType::DECIMAL), 8, 2},
        {u"DAY", dared::GetDefaultTypeInfo(aTypes, DataType::DATE), 0, 0},
    };
    EXPECT_FALSE(bForced);

    orv::Reference<container::XNameAccess> xTables = aCatalog.tables();
    ASSERT_TRUE(xTables.is());
    // The descriptor is a table in memory: it gets its name and columns first and becomes a file
    // when it is appended to xTables at the end.
    orv::Reference<beans::XPropertySet> xTable =
        orv::Reference<qdbcx::XDataDescriptorFactory>(xTables, orv::QUERY_THROW)
            ->createDataDescriptor();
    xTable->setPropertyValue(u"Name", orv::Any(OUString(u"stock")));
    orv::Reference<container::XNameAccess> xColumns =
        orv::Reference<qdbcx::XColumnsSupplier>(xTable, orv::QUERY_THROW)->getColumns();
    for (const Design& d : aDesign)
    {
        SCOPED_TRACE(utf8(d.name));
        // A lookup that found no type leaves this pointer empty; stopping here, with the column's
        // name in the trace, keeps it out of AdoptTypeInfo.
        ASSERT_TRUE(d.type);
        dared::TableFieldDescription aField;
        aField.SetName(d.name);
        aField.AdoptTypeInfo(d.type, true, false);
        // Precision and scale follow the type, so that the design's own numbers are the last ones
        // written to the field.
        aField.SetPrecision(d.precision);
        aField.SetScale(d.scale);
        orv::Reference<beans::XPropertySet> xColumn =
            orv::Reference<qdbcx::XDataDescriptorFactory>(xColumns, orv::QUERY_THROW)
                ->createDataDescriptor();
        dared::SetColumnPropertiesFromField(xColumn, aField);
        orv::Reference<qdbcx::XAppend>(xColumns, orv::QUERY_THROW)->appendByDescriptor(xColumn);
    }
    // Appended after its columns, since this step creates stock.dbf from what the descriptor holds
    // at that moment.
    orv::Reference<qdbcx::XAppend>(xTables, orv::QUERY_THROW)->appendByDescriptor(xTable);

    std::string out;
    // An outside reader checks the file, so an error shared by the driver's writing and reading
    // would still show. QTY with precision 6 comes out 7 wide (6 + sign), PRICE with 8 and 2 comes
    // out 10 wide (8 + sign + point), and DAY has the fixed 8 characters of a dBASE date although
    // the design gives 0.
    ASSERT_EQ(
        quortest::run({"/usr/bin/python3", "-c",
                       "import dbfread, sys\n"
                       "for f in dbfread.DBF(sys.argv[1]).fields:\n"
                       "  print('%s %s %d %d' % (f.name, f.type, f.length, f.decimal_count))\n",
                       sFolder + "/stock.dbf"},
                      &out),
        0)
        << "install python3-dbfread: " << out;
    // dBASE numbers keep a place for the sign and one for the decimal point.
    EXPECT_EQ(out, "ID C 10 0\n"
                   "QTY N 7 0\n"
                   "NAME C 30 0\n"
                   "PRICE N 10 2\n"
                   "DAY D 8 0\n");
}

TEST_F(DbaseDesignTest, NewTableNamesAreNumberedPastTheExistingOnes)
{
    ASSERT_TRUE(s_xContext.is());
    const std::string sFolder = s_pDir->file("named");
    std::filesystem::create_directories(sFolder);
    for (const char* p : {"/orders.dbf", "/orders1.dbf", "/Article.dbf"})
        rpttest::writeDbf(sFolder + p, {{"ID", 'N', 5, 0}}, 0,
                          [](size_t) { return std::vector<std::string>{}; });
    // Connected after the files are written, so the three tables are already in the folder when
    // the catalog is made.
    const Catalog aCatalog = connect(sFolder);
    orv::Reference<container::XNameAccess> xTables = aCatalog.tables();
    ASSERT_TRUE(xTables.is());
    // dBASE has neither catalogs nor schemas in table definitions: plain names.
    struct Case
    {
        const char16_t* base;
        const char* proposed;
    };
    // The base name itself is not proposed even when it is free: "stock" has no table and still
    // becomes "stock1". For "orders" the number 1 is taken by orders1.dbf, so the result is
    // "orders2".
    const Case cases[] = {{u"orders", "orders2"}, {u"Article", "Article1"}, {u"stock", "stock1"}};
    for (const Case& c : cases)
        EXPECT_EQ(utf8(dared::CreateUniqueQualifiedName(aCatalog.xConnection->getMetaData(),
                                                        xTables, c.base)),
                  c.proposed);
}

TEST_F(DbaseDesignTest, IndexesEditedInTheirCopyAreWrittenAsIndexFiles)
{
    ASSERT_TRUE(s_xContext.is());
    const std::string sFolder = s_pDir->file("indexed");
    std::filesystem::create_directories(sFolder);
    rpttest::writeDbf(sFolder + "/stock.dbf", {{"ID", 'N', 5, 0}, {"NAME", 'C', 20, 0}},
                      {{"1", "pear"}, {"2", "apple"}, {"3", "fig"}});
    const Catalog aCatalog = connect(sFolder);
    ASSERT_TRUE(aCatalog.tables().is());
    // The table's live index container. The test keeps it beside the edited copies to tell a
    // change in a copy from a change in the table.
    orv::Reference<container::XNameAccess> xIndexes =
        orv::Reference<qdbcx::XIndexesSupplier>(aCatalog.tables()->getByName(u"stock"),
                                                orv::QUERY_THROW)
            ->getIndexes();

    dared::OTableIndexSet aSet;
    aSet.attach(xIndexes);
    EXPECT_EQ(aSet.size(), 0u);
    // The entry exists just in the set until commitNewIndex; its fields and flags have to be
    // filled in before that call.
    auto it = aSet.insert(u"BYNAME");
    EXPECT_TRUE(it->isNew());
    it->aFields.push_back({u"NAME", true});
    aSet.commitNewIndex(it);
    // The original name is the one the table knows the index by, and the commit sets it.
    EXPECT_EQ(utf8(it->sOriginalName), "BYNAME");
    EXPECT_TRUE(std::filesystem::exists(sFolder + "/BYNAME.ndx"));
    it = aSet.insert(u"BYID");
    // The IDs 1, 2 and 3 are distinct, so a unique index can be built over them.
    it->bUnique = true;
    it->aFields.push_back({u"ID", true});
    aSet.commitNewIndex(it);

    // A new copy reads both back from the table.
    dared::OTableIndexSet aRead;
    aRead.attach(xIndexes);
    // Fatal on a mismatch, because the lines below dereference entries found by name.
    ASSERT_EQ(aRead.size(), 2u);
    auto byName = aRead.findOriginal(u"BYNAME");
    ASSERT_NE(byName, aRead.end());
    EXPECT_FALSE(byName->bUnique);
    EXPECT_FALSE(byName->bModified);
    ASSERT_EQ(byName->aFields.size(), 1u);
    EXPECT_EQ(utf8(byName->aFields[0].sFieldName), "NAME");
    EXPECT_TRUE(byName->aFields[0].bSortAscending);
    EXPECT_TRUE(aRead.find(u"BYID")->bUnique);

    // A new entry dropped goes without touching the table (positions are found again after
    // an insertion or removal).
    aRead.drop(aRead.insert(u"SCRATCH"));
    EXPECT_EQ(aRead.size(), 2u);
    // Two in the set and two in the table: the scratch entry was in neither count.
    EXPECT_EQ(xIndexes->getElementNames().getLength(), 2);
    byName = aRead.findOriginal(u"BYNAME");

    // A renamed entry reset is the stored one again.
    byName->sName = u"BYNAME2";
    // The name is assigned directly to the entry, so the test sets the flag itself. "BYNAME2" is
    // unknown to the table; sOriginalName still says which stored index to reset from.
    byName->bModified = true;
    aRead.resetIndex(byName);
    EXPECT_EQ(utf8(byName->sName), "BYNAME");
    EXPECT_FALSE(byName->bModified);

    // Dropped but kept: new again, its file gone; committed again under a new name.
    ASSERT_TRUE(aRead.dropNoRemove(byName));
    // The entry stays in the set with its field list, so byName remains usable and the index can
    // be created again without describing it anew.
    EXPECT_TRUE(byName->isNew());
    EXPECT_FALSE(xIndexes->hasByName(u"BYNAME"));
    EXPECT_FALSE(std::filesystem::exists(sFolder + "/BYNAME.ndx"));
    // Renamed while the entry is new, so the commit creates the index as NAMES and no BYNAME has
    // to be replaced.
    byName->sName = u"NAMES";
    aRead.commitNewIndex(byName);
    EXPECT_TRUE(xIndexes->hasByName(u"NAMES"));
    // Found by original name, which shows that the second commit replaced the old "BYNAME" there
    // too.
    EXPECT_NE(aRead.findOriginal(u"NAMES"), aRead.end());

    ASSERT_TRUE(aRead.drop(aRead.find(u"BYID")));
    // NAMES is the one left; unlike dropNoRemove, drop takes the entry out of the set along with
    // the index and its file.
    EXPECT_EQ(aRead.size(), 1u);
    EXPECT_FALSE(xIndexes->hasByName(u"BYID"));
    EXPECT_FALSE(std::filesystem::exists(sFolder + "/BYID.ndx"));
}
} // namespace dbasedesigntest
} // namespace
