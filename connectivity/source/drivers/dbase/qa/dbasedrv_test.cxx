// The dBASE driver as the office reaches it: the service manager registers `dbasedrv`, the
// driver manager connects to "qdbc:dbase:" and a folder.
#include "dbasetest.hxx"

#include <office/bootstrap.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XCloseable.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDriver.hxx>
#include <com/tav/quor/qdbc/XDriverAccess.hxx>
#include <com/tav/quor/qdbc/XDriverManager.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <com/tav/quor/qdbcx/XDataDefinitionSupplier.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <osl/file.h>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
namespace qdbcx = com::tav::quor::qdbcx;
namespace container = com::tav::quor::container;
using namespace connectivity::dbase;
using namespace dbasetest;

class DbaseDriverTest : public TempDir {
protected:
    void SetUp() override
    {
        TempDir::SetUp();
        office::OfficeSetup setup;
        setup.components.push_back(rtl::OUString(u"libdbasedrv.so"));
        m_context = office::createOfficeContext(setup);
        orv::Reference<lang::XMultiServiceFactory> factory(m_context->getServiceManager(), orv::QUERY_THROW);
        m_manager.set(factory->createInstance(u"com.tav.quor.qdbc.DriverManager"), orv::QUERY_THROW);

        DbfTable::create(path("items.dbf"), {{ou("NAME"), 'C', 10, 0}, {ou("PRICE"), 'N', 8, 2}, {ou("DAY"), 'D', 8, 0},
                                             {ou("OK"), 'L', 1, 0}, {ou("NOTE"), 'M', 10, 0}},
                         RTL_TEXTENCODING_MS_1252);
        auto t = DbfTable::open(path("items.dbf"), {});
        auto add = [&](std::vector<DbfValue> values) {
            t->beginAppend();
            for (std::size_t i = 0; i < values.size(); ++i)
                t->setValue(i, values[i]);
            t->commit();
        };
        add({DbfValue::makeText(ou("pear")), DbfValue::makeNumber(2.5), DbfValue::makeDate(2024, 2, 29),
             DbfValue::makeBool(true), DbfValue::makeText(ou("ripe"))});
        add({DbfValue::makeText(ou("apple")), DbfValue::makeNumber(-1), DbfValue(), DbfValue::makeBool(false), DbfValue()});
        add({DbfValue::makeText(ou("gone")), DbfValue::makeNumber(9), DbfValue(), DbfValue(), DbfValue()});
        t->setDeleted(3, true);
        writeFile(path("notes.txt"), "not a table");
    }
    void TearDown() override
    {
        m_manager.clear();
        orv::Reference<lang::XComponent>(m_context, orv::QUERY)->dispose();
        TempDir::TearDown();
    }
    rtl::OUString url() const
    {
        rtl::OUString fileUrl;
        rtl::OUString system = ou(m_dir);
        osl_getFileURLFromSystemPath(system.pData, &fileUrl.pData);
        return rtl::OUString(u"qdbc:dbase:") + fileUrl;
    }
    std::vector<std::string> query(const orv::Reference<qdbc::XConnection>& connection, const char16_t* sql)
    {
        orv::Reference<qdbc::XResultSet> result = connection->createStatement()->executeQuery(sql);
        orv::Reference<qdbc::XRow> row(result, orv::QUERY_THROW);
        std::vector<std::string> out;
        while (result->next()) {
            std::string line;
            for (sal_Int32 c = 1; c <= 5; ++c) {
                rtl::OUString v = row->getString(c);
                line += (c > 1 ? "|" : "") + (row->wasNull() ? std::string("NULL") : utf8(v));
            }
            out.push_back(line);
        }
        return out;
    }

    orv::Reference<orv::XComponentContext> m_context;
    orv::Reference<qdbc::XDriverManager> m_manager;
};

TEST_F(DbaseDriverTest, TheDriverManagerFindsTheDriver)
{
    orv::Reference<qdbc::XDriverAccess> access(m_manager, orv::QUERY_THROW);
    orv::Reference<qdbc::XDriver> driver = access->getDriverByURL(url());
    ASSERT_TRUE(driver.is());
    orv::Reference<lang::XServiceInfo> info(driver, orv::QUERY_THROW);
    EXPECT_EQ(utf8(info->getImplementationName()), "com.tav.quor.comp.qdbc.dbase.ODriver");
    EXPECT_FALSE(driver->acceptsURL(u"qdbc:dbas"));
    EXPECT_FALSE(driver->acceptsURL(u"QDBC:DBASE:/tmp"));
    EXPECT_FALSE(driver->connect(u"qdbc:file:/tmp", {}).is());

    orv::Reference<qdbc::XConnection> connection = m_manager->getConnection(url());
    ASSERT_TRUE(connection.is());
    orv::Reference<lang::XServiceInfo> connectionInfo(connection, orv::QUERY_THROW);
    EXPECT_EQ(utf8(connectionInfo->getImplementationName()), "com.tav.quor.qdbc.drivers.dbase.Connection");

    orv::Reference<qdbcx::XDataDefinitionSupplier> definitions(driver, orv::QUERY_THROW);
    orv::Reference<container::XNameAccess> tables = definitions->getDataDefinitionByConnection(connection)->getTables();
    auto names = tables->getElementNames();
    ASSERT_EQ(names.getLength(), 1);
    EXPECT_EQ(utf8(names[0]), "items");
    connection->close();
}

TEST_F(DbaseDriverTest, SelectReadsTheRowsOfTheFile)
{
    orv::Reference<qdbc::XConnection> connection = m_manager->getConnection(url());
    const std::vector<std::string> expected = {"pear|2.50|2024-02-29|1|ripe", "apple|-1.00|NULL|0|NULL"};
    EXPECT_EQ(query(connection, u"SELECT * FROM items"), expected);
    connection->close();
}

TEST_F(DbaseDriverTest, InsertedRowsReachTheFile)
{
    orv::Reference<qdbc::XConnection> connection = m_manager->getConnection(url());
    EXPECT_EQ(connection->createStatement()->executeUpdate(
                  u"INSERT INTO items (NAME, PRICE, OK) VALUES ('fig', 0.5, 1)"),
              1);
    connection->close();
    auto t = DbfTable::open(path("items.dbf"), {});
    ASSERT_EQ(t->recordCount(), 4u);
    ASSERT_TRUE(t->readRecord(4));
    EXPECT_EQ(show(t->value(0)) + "|" + show(t->value(1)) + "|" + show(t->value(3)), "fig|0.5|true");
}

TEST_F(DbaseDriverTest, ADamagedTableGivesAnErrorNamingTheFile)
{
    std::string bytes = readFile(path("items.dbf"));
    bytes[0] = 0x07; // no such version
    writeFile(path("items.dbf"), bytes);
    orv::Reference<qdbc::XConnection> connection = m_manager->getConnection(url());
    orv::Reference<qdbcx::XDataDefinitionSupplier> definitions(
        orv::Reference<qdbc::XDriverAccess>(m_manager, orv::QUERY_THROW)->getDriverByURL(url()), orv::QUERY_THROW);
    orv::Reference<container::XNameAccess> tables = definitions->getDataDefinitionByConnection(connection)->getTables();
    orv::Reference<qdbcx::XColumnsSupplier> table(tables->getByName(u"items"), orv::QUERY_THROW);
    try {
        table->getColumns();
        ADD_FAILURE() << "read";
    } catch (const qdbc::SQLException& e) {
        EXPECT_NE(utf8(e.Message).find("items.dbf"), std::string::npos) << utf8(e.Message);
        EXPECT_NE(utf8(e.Message).find("version byte 0x07"), std::string::npos) << utf8(e.Message);
    }
    EXPECT_EQ(readFile(path("items.dbf")), bytes) << "the file stays as it was";
    connection->close();
}

TEST_F(DbaseDriverTest, UpdateAndDeleteChangeTheRecords)
{
    orv::Reference<qdbc::XConnection> connection = m_manager->getConnection(url());
    auto statement = connection->createStatement();
    EXPECT_EQ(statement->executeUpdate(u"UPDATE items SET PRICE = 3.75, NOTE = 'changed' WHERE NAME = 'apple'"), 1);
    EXPECT_EQ(statement->executeUpdate(u"DELETE FROM items WHERE NAME = 'pear'"), 1);
    EXPECT_EQ(query(connection, u"SELECT * FROM items"), (std::vector<std::string>{"apple|3.75|NULL|0|changed"}));
    connection->close();
    // Deleted records stay in the file with their flag; the record count does not change.
    auto t = DbfTable::open(path("items.dbf"), {});
    ASSERT_EQ(t->recordCount(), 3u);
    ASSERT_TRUE(t->readRecord(1));
    EXPECT_TRUE(t->isDeleted());
    ASSERT_TRUE(t->readRecord(2));
    EXPECT_EQ(show(t->value(1)) + "|" + show(t->value(4)), "3.75|changed");
}

TEST_F(DbaseDriverTest, ValuesThatDoNotFitAreSqlErrors)
{
    orv::Reference<qdbc::XConnection> connection = m_manager->getConnection(url());
    const std::string before = readFile(path("items.dbf")) + readFile(path("items.dbt"));
    for (const char16_t* sql : {u"INSERT INTO items (NAME, PRICE) VALUES ('a name that is too long', 1)",
                                u"INSERT INTO items (NAME, PRICE) VALUES ('x', 123456789)"}) {
        try {
            connection->createStatement()->executeUpdate(sql);
            ADD_FAILURE() << utf8(sql);
        } catch (const qdbc::SQLException& e) {
            EXPECT_NE(utf8(e.Message).find("items.dbf"), std::string::npos) << utf8(e.Message);
        }
    }
    connection->close();
    EXPECT_EQ(readFile(path("items.dbf")) + readFile(path("items.dbt")), before);
}

#include <dbase/indexlist.hxx>
#include <dbase/ndxfile.hxx>

TEST_F(DbaseDriverTest, RowChangesKeepTheTablesIndexesInStep)
{
    {
        auto ndx = NdxFile::create(path("byname.ndx"), "NAME", false, 10, true, RTL_TEXTENCODING_MS_1252);
        ndx->build({NdxKey::ofText(ou("pear"), 1), NdxKey::ofText(ou("apple"), 2)});
    }
    addToIndexList(path("items.inf"), ou("byname"), RTL_TEXTENCODING_MS_1252, true);
    auto keys = [&] {
        auto ndx = NdxFile::open(path("byname.ndx"), RTL_TEXTENCODING_MS_1252, true);
        NdxFile::Cursor c(*ndx);
        std::string out;
        for (bool ok = c.first(); ok; ok = c.next())
            out += utf8(c.key().text) + "@" + std::to_string(c.record()) + " ";
        return out;
    };
    orv::Reference<qdbc::XConnection> connection = m_manager->getConnection(url());
    auto statement = connection->createStatement();
    const std::string before = readFile(path("items.dbf")) + readFile(path("byname.ndx"));
    try {
        statement->executeUpdate(u"INSERT INTO items (NAME, PRICE) VALUES ('apple', 1)");
        ADD_FAILURE() << "duplicate accepted";
    } catch (const qdbc::SQLException& e) {
        EXPECT_NE(utf8(e.Message).find("duplicate key"), std::string::npos) << utf8(e.Message);
    }
    EXPECT_EQ(readFile(path("items.dbf")) + readFile(path("byname.ndx")), before);
    EXPECT_EQ(statement->executeUpdate(u"INSERT INTO items (NAME, PRICE) VALUES ('quince', 1)"), 1);
    EXPECT_EQ(statement->executeUpdate(u"UPDATE items SET NAME = 'banana' WHERE NAME = 'apple'"), 1);
    EXPECT_EQ(statement->executeUpdate(u"DELETE FROM items WHERE NAME = 'pear'"), 1);
    connection->close();
    EXPECT_EQ(keys(), "banana@2 quince@4 ");
}
