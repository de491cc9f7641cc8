// A dBASE folder reached as the office reaches it, with helpers to define tables through the
// catalog and to read rows through SQL.
#pragma once

#include "officefolder.hxx"

#include <office/bootstrap.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDriver.hxx>
#include <com/tav/quor/qdbc/XDriverAccess.hxx>
#include <com/tav/quor/qdbc/XDriverManager.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaData.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaDataSupplier.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <com/tav/quor/qdbcx/XAppend.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <com/tav/quor/qdbcx/XDataDefinitionSupplier.hxx>
#include <com/tav/quor/qdbcx/XDataDescriptorFactory.hxx>
#include <com/tav/quor/qdbcx/XDrop.hxx>
#include <com/tav/quor/qdbcx/XIndexesSupplier.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <osl/file.h>

namespace catalogtest
{

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
namespace qdbc = com::tav::quor::qdbc;
namespace qdbcx = com::tav::quor::qdbcx;
namespace container = com::tav::quor::container;
using dbasetest::ou;
using dbasetest::utf8;

// Gives tests a dBASE folder through the office's own service interfaces, so that what they do
// passes through the driver manager, the catalog and SQL. One connection and one catalog are
// opened on first use, kept in the fixture and shared by its helpers until disconnect lets them
// go; the next call then opens new ones. Definitions travel as descriptors: a collection makes an
// empty one, the helper fills in its properties and columns, and the finished descriptor is
// appended to the collection. Query results come back as one text line per row, which tests
// compare with literals.
struct ColumnDef
{
    const char* name;
    sal_Int32 type;
    // Members left out of a braced initialiser keep these defaults: {"NOTE",
    // DataType::LONGVARCHAR} has precision 0, scale 0 and no currency, while {"PRICE",
    // DataType::DECIMAL, 5, 2} sets both numbers.
    sal_Int32 precision = 0;
    sal_Int32 scale = 0;
    bool currency = false;
};

// Appends an index over one column to a table's indexes, which builds its file from the rows.
inline void appendIndex(const orv::Reference<beans::XPropertySet>& table, const char16_t* name,
                        const char16_t* columnName)
{
    orv::Reference<container::XNameAccess> indexes =
        orv::Reference<qdbcx::XIndexesSupplier>(table, orv::QUERY_THROW)->getIndexes();
    orv::Reference<beans::XPropertySet> index =
        orv::Reference<qdbcx::XDataDescriptorFactory>(indexes, orv::QUERY_THROW)
            ->createDataDescriptor();
    index->setPropertyValue(u"Name", orv::Any(rtl::OUString(name)));
    // The index descriptor has a column collection of its own, empty so far; the column descriptor
    // has to come from that collection and not from the table's columns.
    orv::Reference<qdbcx::XColumnsSupplier> supplier(index, orv::QUERY_THROW);
    orv::Reference<beans::XPropertySet> indexColumn =
        orv::Reference<qdbcx::XDataDescriptorFactory>(supplier->getColumns(), orv::QUERY_THROW)
            ->createDataDescriptor();
    indexColumn->setPropertyValue(u"Name", orv::Any(rtl::OUString(columnName)));
    orv::Reference<qdbcx::XAppend>(supplier->getColumns(), orv::QUERY_THROW)
        ->appendByDescriptor(indexColumn);
    // Appending the index comes last, because this call acts on the descriptor as it stands: a
    // column added to it afterwards would come too late for the index file.
    orv::Reference<qdbcx::XAppend>(indexes, orv::QUERY_THROW)->appendByDescriptor(index);
}

class CatalogTest : public dbasetest::OfficeFolderTest
{
protected:
    // The references go before the base class tears down, so the fixture holds no table of the
    // folder open while that runs.
    void TearDown() override
    {
        disconnect();
        OfficeFolderTest::TearDown();
    }

    // The properties count only for the call that opens the connection. While one is open, a call
    // with other properties returns it unchanged, so a test that needs its own must pass them
    // first or call disconnect before.
    orv::Reference<qdbc::XConnection> connection(const std::vector<beans::PropertyValue>& info = {})
    {
        if (!m_xConnection.is())
        {
            orv::Sequence<beans::PropertyValue> aInfo(info.data(), sal_Int32(info.size()));
            m_xConnection = m_xManager->getConnectionWithInfo(url(), aInfo);
        }
        return m_xConnection;
    }
    // The catalog is kept: its tables close their files when it goes.
    orv::Reference<container::XNameAccess> tables()
    {
        if (!m_xTables.is())
        {
            orv::Reference<qdbcx::XDataDefinitionSupplier> definitions(
                orv::Reference<qdbc::XDriverAccess>(m_xManager, orv::QUERY_THROW)
                    ->getDriverByURL(url()),
                orv::QUERY_THROW);
            // The catalog is made on the fixture's own connection, so definitions and SQL
            // statements work through the same one. This opens it, without properties, when no
            // call has done so yet.
            m_xCatalog = definitions->getDataDefinitionByConnection(connection());
            m_xTables = m_xCatalog->getTables();
        }
        return m_xTables;
    }
    void disconnect()
    {
        // Released from the inside out: the tables, the catalog they came from, then the
        // connection both depend on. Calling this twice, or before anything was opened, does no
        // harm.
        m_xTables.clear();
        m_xCatalog.clear();
        if (m_xConnection.is())
            m_xConnection->close();
        // Without this, connection() would find the reference set and hand out the closed
        // connection.
        m_xConnection.clear();
    }

    // Fills a new descriptor from the given factory without appending it, so the result serves
    // both for adding a column and as the new definition in an alter call.
    static orv::Reference<beans::XPropertySet>
    column(const orv::Reference<qdbcx::XDataDescriptorFactory>& xFactory, const ColumnDef& c)
    {
        orv::Reference<beans::XPropertySet> xColumn = xFactory->createDataDescriptor();
        xColumn->setPropertyValue(u"Name", orv::Any(ou(c.name)));
        xColumn->setPropertyValue(u"Type", orv::Any(c.type));
        xColumn->setPropertyValue(u"Precision", orv::Any(c.precision));
        xColumn->setPropertyValue(u"Scale", orv::Any(c.scale));
        xColumn->setPropertyValue(u"IsCurrency", orv::Any(c.currency));
        return xColumn;
    }
    // Appends a table descriptor with these columns to the tables collection.
    void createTable(const std::string& name, const std::vector<ColumnDef>& columns)
    {
        orv::Reference<qdbcx::XDataDescriptorFactory> factory(tables(), orv::QUERY_THROW);
        orv::Reference<beans::XPropertySet> descriptor = factory->createDataDescriptor();
        // A fatal assertion returns from this helper only; the calling test goes on without the
        // table.
        ASSERT_TRUE(descriptor.is());
        descriptor->setPropertyValue(u"Name", orv::Any(ou(name)));
        orv::Reference<qdbcx::XColumnsSupplier> supplier(descriptor, orv::QUERY_THROW);
        orv::Reference<qdbcx::XDataDescriptorFactory> columnFactory(supplier->getColumns(),
                                                                    orv::QUERY_THROW);
        orv::Reference<qdbcx::XAppend> columnAppend(supplier->getColumns(), orv::QUERY_THROW);
        for (const ColumnDef& c : columns)
            columnAppend->appendByDescriptor(column(columnFactory, c));
        // The table is appended once its columns are complete and in the order given, which is the
        // order SELECT * shows them in.
        orv::Reference<qdbcx::XAppend>(tables(), orv::QUERY_THROW)->appendByDescriptor(descriptor);
    }
    orv::Reference<beans::XPropertySet> table(const char16_t* name)
    {
        // Looked up by name at each call, so a caller gets the table as the collection knows it
        // now, also after a rename or a disconnect.
        return orv::Reference<beans::XPropertySet>(tables()->getByName(name), orv::QUERY_THROW);
    }
    orv::Reference<container::XNameAccess> columnsOf(const char16_t* name)
    {
        return orv::Reference<qdbcx::XColumnsSupplier>(table(name), orv::QUERY_THROW)->getColumns();
    }
    void execute(const std::string& sql)
    {
        try
        {
            connection()->createStatement()->executeUpdate(ou(sql));
        }
        catch (const qdbc::SQLException& e)
        {
            // Records the statement with the driver's message, which the exception alone would not
            // show together; rethrowing then keeps the test from going on with rows that were not
            // written.
            ADD_FAILURE() << sql << ": " << utf8(e.Message);
            throw;
        }
    }
    // The rows of a query, "|" between values, NULL for nulls.
    std::vector<std::string> query(const std::string& sql)
    {
        orv::Reference<qdbc::XResultSet> result =
            connection()->createStatement()->executeQuery(ou(sql));
        return rows(result);
    }
    static std::vector<std::string> rows(const orv::Reference<qdbc::XResultSet>& result)
    {
        orv::Reference<qdbc::XRow> row(result, orv::QUERY_THROW);
        const sal_Int32 nColumns =
            orv::Reference<qdbc::XResultSetMetaDataSupplier>(result, orv::QUERY_THROW)
                ->getMetaData()
                ->getColumnCount();
        std::vector<std::string> out;
        while (result->next())
        {
            std::string line;
            // Result set columns count from 1, not 0.
            for (sal_Int32 c = 1; c <= nColumns; ++c)
            {
                rtl::OUString v = row->getString(c);
                // wasNull speaks of the last value fetched, so it must follow getString for the
                // same column. A row of pear, 3 and a null gives "pear|3|NULL"; an empty text
                // leaves nothing between the bars and so differs from a null.
                line += (c > 1 ? "|" : "") + (row->wasNull() ? std::string("NULL") : utf8(v));
            }
            out.push_back(line);
        }
        return out;
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }
    // The file names of the folder, sorted.
    std::vector<std::string> files() const
    {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(m_sDir))
            out.push_back(e.path().filename().string());
        // A directory iterator gives no fixed order; sorting lets tests compare the result with a
        // literal list.
        std::sort(out.begin(), out.end());
        return out;
    }

    // These three are empty until first use and again after disconnect; an empty reference is what
    // tells connection() and tables() to open anew.
    orv::Reference<qdbc::XConnection> m_xConnection;
    orv::Reference<qdbcx::XTablesSupplier> m_xCatalog;
    orv::Reference<container::XNameAccess> m_xTables;
};

} // namespace catalogtest
