// The file-driver base run over an in-memory table: statements, result sets, row changes,
// metadata and the driver's URL handling.
#include <file/FCatalog.hxx>
#include <file/FConnection.hxx>
#include <file/FDatabaseMetaData.hxx>
#include <file/FDriver.hxx>
#include <file/FResultSet.hxx>
#include <file/FTable.hxx>

#include <dbcommon/dbtools.hxx>
#include <dbcommon/metadataresultset.hxx>
#include <dbcommon/qdbcx/objects.hxx>
#include <dbcommon/skipdeletedset.hxx>
#include <dbcommon/sharedresources.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XParameters.hxx>
#include <com/tav/quor/qdbc/XPreparedStatement.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaData.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaDataSupplier.hxx>
#include <com/tav/quor/qdbc/XResultSetUpdate.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XRowUpdate.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <com/tav/quor/qdbcx/XAppend.hxx>
#include <cppo/tunnel.hxx>
#include <osl/file.h>

#include "tempdir.hxx"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

using namespace connectivity;
using namespace connectivity::file;
namespace DataType = ::com::tav::quor::qdbc::DataType;

namespace
{

// Converts to UTF-8 so that gtest can compare and print the text. The characters are copied before
// the temporary byte string goes away.
std::string str(const rtl::OUString& s)
{
    return std::string(s.toUtf8().getStr());
}

// The name is a bare pointer, so it must outlive the table. The specs in this test use string
// literals, which do.
struct ColumnSpec
{
    const char16_t* name;
    sal_Int32 type;
};

// The rows of the memory table; the connection keeps them, since table objects come and go
// with the catalog.
struct Store
{
    // One inner vector per row, with the cells in column order and no bookmark slot: the value of
    // column n sits at index n - 1.
    std::vector<std::vector<ORowSetValue>> m_aRows;
    // Runs parallel to m_aRows and must keep the same length, since row n reads its mark at index
    // n - 1.
    std::vector<bool> m_aDeleted;
    // The table holds a reference to this flag, so a test can switch it at any time, even after
    // the table object exists.
    bool m_bRefuseWrites = false;
    // Read just once, in the table's constructor; it has to be set before the first statement that
    // makes the table.
    bool m_bReadOnly = false;
};

// A table held in memory: rows of values, a deleted mark per row.
class MemoryTable : public OFileTable
{
public:
    MemoryTable(qdbcx::OCollection* pTables, OConnection* pConnection, const rtl::OUString& rName,
                std::vector<ColumnSpec> aColumns, Store& rStore)
        : OFileTable(pTables, pConnection, rName, rtl::OUString(u"TABLE")),
          m_aSpecs(std::move(aColumns)), m_aRows(rStore.m_aRows), m_aDeleted(rStore.m_aDeleted),
          m_bRefuseWrites(rStore.m_bRefuseWrites)
    {
        // A copy, unlike the refuse flag: changing the store later does not change a table that
        // already exists.
        m_bWriteable = !rStore.m_bReadOnly;
        // The descriptions are built from the same specs, in the same order, as the cells in the
        // store. fetchRow relies on that order when it pairs a cell with a column type.
        for (const ColumnSpec& c : m_aSpecs)
            m_aColumns->get().push_back(new qdbcx::OColumn(c.name, rtl::OUString(u"T"),
                                                           rtl::OUString(), rtl::OUString(), 1, 10,
                                                           0, c.type, false, false, false, false));
        // Called inside the constructor, this runs the version of this class. It comes after the
        // descriptions have been filled in, because the collection finds its objects among them.
        refreshColumns();
    }

    // Replaces the name collection as a whole. The column objects themselves are looked up later
    // by name, in Columns::createObject.
    void refreshColumns() override
    {
        std::vector<rtl::OUString> aNames;
        for (const ColumnSpec& c : m_aSpecs)
            aNames.emplace_back(c.name);
        m_pColumns = std::make_unique<Columns>(*this, m_aMutex, aNames);
    }

    // Rows marked as deleted count too, because they keep their position.
    sal_Int32 getCurrentLastPos() const override { return sal_Int32(m_aRows.size()); }

    // Moves m_nFilePos and hands the result back in nCurPos, also when it returns false. Positions
    // 1 to n are rows, 0 is before the first and n + 1 is after the last. With 6 rows, NEXT from 6
    // gives 7 and false, and another NEXT stays at 7.
    bool seekRow(sal_Int32 eCursorPosition, sal_Int32 nOffset, sal_Int32& nCurPos) override
    {
        // Relative movements start from the position the caller holds.
        sal_Int32 n = sal_Int32(m_aRows.size());
        m_nFilePos = nCurPos;
        switch (eCursorPosition)
        {
        case IResultSetHelper::NEXT:
            ++m_nFilePos;
            break;
        case IResultSetHelper::PRIOR:
            --m_nFilePos;
            break;
        case IResultSetHelper::FIRST:
            m_nFilePos = 1;
            break;
        case IResultSetHelper::LAST:
            m_nFilePos = n;
            break;
        case IResultSetHelper::RELATIVE:
            m_nFilePos += nOffset;
            break;
        // A bookmark is the row number itself, as fetchRow and InsertRow write it into slot 0, so
        // both cases are the same jump. This holds because rows are marked as deleted and not
        // taken out of the vector.
        case IResultSetHelper::ABSOLUTE:
        case IResultSetHelper::BOOKMARK:
            m_nFilePos = nOffset;
            break;
        }
        // Clamping keeps the cursor one step from the data at either end, so a single PRIOR from
        // behind the last row lands on the last row again.
        if (m_nFilePos < 0)
            m_nFilePos = 0;
        if (m_nFilePos > n + 1)
            m_nFilePos = n + 1;
        nCurPos = m_nFilePos;
        // An empty table can never return true here: n is 0, so no position satisfies both bounds.
        return m_nFilePos >= 1 && m_nFilePos <= n;
    }

    // Reads the row that the last seekRow selected; the caller has to seek first. Slot 0 of the
    // target row takes the bookmark and the slots from 1 on take the columns. The result is false
    // when the position is before or behind the rows.
    bool fetchRow(OValueRefRow& rRow, const OSQLColumns&, bool, bool bRetrieveData) override
    {
        if (m_nFilePos < 1 || m_nFilePos > sal_Int32(m_aRows.size()))
            return false;
        ++m_nFetches;
        const auto& rValues = m_aRows[std::size_t(m_nFilePos) - 1];
        // The deleted mark and the bookmark are set before the check of bRetrieveData, so a caller
        // that wants no column values still learns whether the row is deleted and where it is.
        rRow->setDeleted(m_aDeleted[std::size_t(m_nFilePos) - 1]);
        rRow->get()[0]->setValue(ORowSetValue(m_nFilePos));
        if (!bRetrieveData)
            return true;
        // Both lengths limit the loop, because the target row has one slot more than the stored
        // row: slot i takes the cell at i - 1.
        for (std::size_t i = 1; i < rRow->get().size() && i <= rValues.size(); ++i)
        {
            // A slot that is not bound is skipped and keeps what it held before.
            if (!rRow->get()[i]->isBound())
                continue;
            ORowSetValue v = rValues[i - 1];
            // The type is set on a copy, which leaves the stored cell as it was. QTY, for example,
            // is stored from a 32-bit integer but leaves here as BIGINT.
            v.setTypeKind(m_aSpecs[i - 1].type);
            v.setBound(true);
            rRow->get()[i]->setValue(v);
        }
        return true;
    }

    // Appends a row made from the bound slots. A column that is not bound keeps the default value,
    // which is NULL, so an INSERT naming just ID and NAME leaves PRICE and QTY NULL.
    bool InsertRow(OValueRefVector& rRow, bool,
                   const orv::Reference<container::XIndexAccess>&) override
    {
        if (m_bRefuseWrites)
            return false;
        std::vector<ORowSetValue> aValues(m_aSpecs.size());
        for (std::size_t i = 1; i < rRow.get().size() && i <= aValues.size(); ++i)
            if (rRow.get()[i]->isBound())
            {
                aValues[i - 1] = rRow.get()[i]->getValue();
                if (!aValues[i - 1].isNull())
                    aValues[i - 1].setTypeKind(m_aSpecs[i - 1].type);
            }
        m_aRows.push_back(aValues);
        // The mark has to be added together with the row, or later lookups by row number would run
        // past the end of m_aDeleted.
        m_aDeleted.push_back(false);
        // The new row is the last one, so its number is the new size: a seventh row gets bookmark
        // 7.
        rRow.get()[0]->setValue(ORowSetValue(sal_Int32(m_aRows.size())));
        return true;
    }

    // Overwrites the bound columns of the row at m_nFilePos and leaves the others alone. It relies
    // on the seekRow before it; a position off the rows changes nothing and returns false.
    bool UpdateRow(OValueRefVector& rRow, OValueRefRow&,
                   const orv::Reference<container::XIndexAccess>&) override
    {
        if (m_bRefuseWrites || m_nFilePos < 1 || m_nFilePos > sal_Int32(m_aRows.size()))
            return false;
        auto& rValues = m_aRows[std::size_t(m_nFilePos) - 1];
        for (std::size_t i = 1; i < rRow.get().size() && i <= rValues.size(); ++i)
            if (rRow.get()[i]->isBound())
            {
                rValues[i - 1] = rRow.get()[i]->getValue();
                // Just a value that is not NULL is brought to the column's type before it stays in
                // the store.
                if (!rValues[i - 1].isNull())
                    rValues[i - 1].setTypeKind(m_aSpecs[i - 1].type);
            }
        return true;
    }

    // Sets the mark and leaves the row in place, so the numbers of the rows behind it, and the
    // bookmarks made from them, stay valid.
    bool DeleteRow(const OSQLColumns&) override
    {
        if (m_bRefuseWrites || m_nFilePos < 1 || m_nFilePos > sal_Int32(m_aRows.size()))
            return false;
        m_aDeleted[std::size_t(m_nFilePos) - 1] = true;
        return true;
    }

    std::vector<ColumnSpec> m_aSpecs;
    // These three references point into the store of the connection, which therefore has to
    // outlive the table. Changes made through one table object are seen by the next one made for
    // the same name.
    std::vector<std::vector<ORowSetValue>>& m_aRows;
    std::vector<bool>& m_aDeleted;
    bool& m_bRefuseWrites;
    int m_nFetches = 0;

private:
    // Hands out the column objects that the table's constructor made, looked up by name.
    class Columns : public qdbcx::OCollection
    {
    public:
        Columns(MemoryTable& rTable, osl::Mutex& rMutex, const std::vector<rtl::OUString>& rNames)
            : OCollection(rTable, false, rMutex, rNames), m_rTable(rTable)
        {
        }

    protected:
        // Nothing to reread: the names come from the specs, which do not change after
        // construction.
        void impl_refresh() override {}
        qdbcx::ObjectType createObject(const rtl::OUString& rName) override
        {
            for (const auto& x : m_rTable.getTableColumns()->get())
            {
                rtl::OUString aName;
                x->getPropertyValue(u"Name") >>= aName;
                // The name is compared without regard to ASCII case, so "id" finds ID. A name
                // without a match gives an empty reference.
                if (aName.equalsIgnoreAsciiCase(rName))
                    return x;
            }
            return {};
        }

    private:
        MemoryTable& m_rTable;
    };
};

// This and the next three helpers each make one cell, so that the sample rows can be written as a
// compact table.
ORowSetValue i(sal_Int32 n)
{
    return ORowSetValue(n);
}
ORowSetValue d(double f)
{
    return ORowSetValue(f);
}
ORowSetValue s(const char16_t* p)
{
    return ORowSetValue(rtl::OUString(p));
}
ORowSetValue null()
{
    return ORowSetValue();
}

// The expected lists in the tests depend on these values. "apple" occurs twice and "Apple" once,
// to tell comparisons with and without case apart; QTY holds 10 and 30 twice and one NULL; the
// PRICE order differs from the ID order. A changed or added row also needs a matching count in the
// connection's store.
std::vector<std::vector<ORowSetValue>> sampleRows()
{
    return {
        {i(1), s(u"apple"), d(2.5), i(10)},   {i(2), s(u"pear"), d(-1.0), i(30)},
        {i(3), s(u"apple"), d(10.0), null()}, {i(4), s(u"fig"), d(0.5), i(20)},
        {i(5), s(u"kiwi"), d(3.0), i(30)},    {i(6), s(u"Apple"), d(7.25), i(10)},
    };
}

class TestConnection;

// A collection with two fixed names. A table object is made for a name in createObject, not in the
// constructor.
class TestTables : public OTables
{
public:
    TestTables(TestConnection* pConnection, const orv::Reference<qdbc::XDatabaseMetaData>& xMeta,
               cppo::OWeakObject& rParent, osl::Mutex& rMutex)
        : OTables(xMeta, rParent, rMutex, {rtl::OUString(u"fruit"), rtl::OUString(u"events")}),
          m_pConnection(pConnection)
    {
    }

protected:
    qdbcx::ObjectType createObject(const rtl::OUString& rName) override;

private:
    TestConnection* m_pConnection;
};

class TestCatalog : public OFileCatalog
{
public:
    TestCatalog(TestConnection* pConnection);
    void refreshTables() override;

private:
    TestConnection* m_pTestConnection;
};

// Owns the rows of both tables. Catalog and table objects can be dropped and made again without
// losing changes, since they just refer to the stores kept here.
class TestConnection : public OConnection
{
public:
    using OConnection::OConnection;
    // Returns the catalog remembered in m_xCatalog or makes a new one when there is none. The
    // mutex covers the check and the assignment, so two threads cannot each make their own.
    orv::Reference<qdbcxapi::XTablesSupplier> createCatalog() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        orv::Reference<qdbcxapi::XTablesSupplier> xCatalog = m_xCatalog.get();
        if (!xCatalog.is())
        {
            // The local reference owns the new catalog before m_xCatalog is set, so the object
            // stays alive until it is returned.
            xCatalog = new TestCatalog(this);
            m_xCatalog = xCatalog;
        }
        return xCatalog;
    }
    // The six marks must match the six rows of sampleRows. The read-only flag is left out of the
    // list and so takes its default, false.
    Store m_aStore{sampleRows(), std::vector<bool>(6, false), false};
    // The table "events": one row (ID 1, all dates NULL, NOTE "x").
    Store m_aEvents{{{ORowSetValue(sal_Int32(1)), ORowSetValue(), ORowSetValue(), ORowSetValue(),
                      ORowSetValue(rtl::OUString(u"x"))}},
                    std::vector<bool>(1, false),
                    false};
};

// Makes the table for one of the two names of the collection. Any name other than "events" gets
// the layout and store of "fruit". The column lists must follow the order of the cells in the
// store they are paired with.
qdbcx::ObjectType TestTables::createObject(const rtl::OUString& rName)
{
    if (rName == u"events")
        return new MemoryTable(this, m_pConnection, rName,
                               {{u"ID", DataType::INTEGER},
                                {u"D", DataType::DATE},
                                {u"T", DataType::TIME},
                                {u"TS", DataType::TIMESTAMP},
                                {u"NOTE", DataType::VARCHAR}},
                               m_pConnection->m_aEvents);
    auto* pTable = new MemoryTable(this, m_pConnection, rName,
                                   {{u"ID", DataType::INTEGER},
                                    {u"NAME", DataType::VARCHAR},
                                    {u"PRICE", DataType::FLOAT},
                                    {u"QTY", DataType::BIGINT}},
                                   m_pConnection->m_aStore);
    return pTable;
}

TestCatalog::TestCatalog(TestConnection* pConnection)
    : OFileCatalog(pConnection), m_pTestConnection(pConnection)
{
}

// Puts a new collection in place of the old one. The rows are not touched, as they belong to the
// connection.
void TestCatalog::refreshTables()
{
    m_pTables = std::make_unique<TestTables>(m_pTestConnection, m_xMetaData, *this, m_aMutex);
}

// Follows the usual connect sequence of a file driver, but makes connections that serve tables
// from memory.
class TestDriver : public OFileDriver
{
public:
    TestDriver() : OFileDriver(nullptr) {}
    orv::Reference<qdbc::XConnection>
    connect(const rtl::OUString& url, const orv::Sequence<beans::PropertyValue>& info) override
    {
        auto* p = new TestConnection(this);
        // The reference is taken before construct runs, so the object has an owner if construct
        // passes out references to it, and is released if construct throws.
        orv::Reference<qdbc::XConnection> x(p);
        p->construct(url, info);
        // Registration comes after construct, so a connection whose construct threw is not
        // registered.
        registerConnection(x);
        return x;
    }
};

// A folder of its own for each test, removed afterwards.
class TempDir : public quortest::TempDir
{
public:
    TempDir() : quortest::TempDir("filedrv") {}
    // Writes a file with one byte. The temporary stream is destroyed at the end of the statement,
    // so the file is closed when the function returns.
    void touch(const char* pName) const { std::ofstream(path() / pName) << "x"; }
};

// Gives each test a fresh driver, connection and folder, and thereby fresh rows: a change made by
// one test does not reach another.
class FileDriverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_xDriver = new TestDriver;
        // The URL names a real folder even though the rows of both tables are held in memory.
        m_xConnection = m_xDriver->connect(rtl::OUString(u"qdbc:test:") + m_aDir.url(), {});
        // The tunnel yields the OConnection; the downcast is valid because TestDriver makes no
        // other kind of connection.
        m_pConnection =
            static_cast<TestConnection*>(cppo::getFromTunnel<OConnection>(m_xConnection));
    }
    // Closes whatever m_xConnection refers to at the end, so a test that closes the connection
    // itself opens another one in its place.
    void TearDown() override
    {
        m_xConnection->close();
        m_xDriver->dispose();
    }

    // Runs a query and returns one column as text, in the order of the result. A NULL appears as
    // the word NULL, so it can be told from an empty text.
    std::vector<std::string> query(const char16_t* pSql, sal_Int32 nColumn = 1)
    {
        orv::Reference<qdbc::XStatement> xStatement = m_xConnection->createStatement();
        orv::Reference<qdbc::XResultSet> xResult = xStatement->executeQuery(pSql);
        orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY);
        std::vector<std::string> aValues;
        while (xResult->next())
        {
            rtl::OUString v = xRow->getString(nColumn);
            // wasNull speaks of the value read last, so it is asked after getString and before the
            // next read.
            aValues.push_back(xRow->wasNull() ? "NULL" : str(v));
        }
        return aValues;
    }

    // Returns the number of rows the statement reports as changed.
    sal_Int32 update(const char16_t* pSql)
    {
        return m_xConnection->createStatement()->executeUpdate(pSql);
    }

    // Declared first and so destroyed last: the folder is removed after the references to the
    // driver and the connection are gone.
    TempDir m_aDir;
    rtl::Reference<TestDriver> m_xDriver;
    orv::Reference<qdbc::XConnection> m_xConnection;
    // Not owned. It points to the connection made in SetUp and must not be used once a test has
    // replaced m_xConnection.
    TestConnection* m_pConnection = nullptr;
};

using V = std::vector<std::string>;

} // namespace

TEST_F(FileDriverTest, SelectsWithWhereOrderByDistinctAndCount)
{
    struct Case
    {
        const char16_t* sql;
        sal_Int32 column;
        V expected;
    };
    // "=" ignores case and finds rows 1, 3 and 6 for 'apple', while LIKE respects it: 'a%' finds 1
    // and 3, 'A%' just 6. Sorting and DISTINCT also tell "Apple" from "apple", with the capital
    // first. For QTY DESC the values run 30 (rows 2 and 5), 20 (4), 10 (1 and 6), and the NULL of
    // row 3 comes last.
    const Case aCases[] = {
        {u"SELECT * FROM fruit", 1, V{"1", "2", "3", "4", "5", "6"}},
        {u"SELECT NAME FROM fruit WHERE ID > 4", 1, V{"kiwi", "Apple"}},
        {u"SELECT ID FROM fruit WHERE NAME = 'apple'", 1, V{"1", "3", "6"}},
        {u"SELECT ID FROM fruit WHERE NAME LIKE 'A%'", 1, V{"6"}},
        {u"SELECT ID FROM fruit WHERE NAME LIKE 'a%'", 1, V{"1", "3"}},
        {u"SELECT ID FROM fruit WHERE QTY IS NULL", 1, V{"3"}},
        {u"SELECT ID FROM fruit ORDER BY NAME", 1, V{"6", "1", "3", "4", "5", "2"}},
        {u"SELECT ID FROM fruit ORDER BY ID DESC", 1, V{"6", "5", "4", "3", "2", "1"}},
        // FLOAT and BIGINT columns are ordered by value (not left unordered).
        {u"SELECT ID FROM fruit ORDER BY PRICE", 1, V{"2", "4", "1", "5", "6", "3"}},
        {u"SELECT ID FROM fruit ORDER BY QTY DESC, ID", 1, V{"2", "5", "4", "1", "6", "3"}},
        {u"SELECT DISTINCT NAME FROM fruit", 1, V{"apple", "pear", "fig", "kiwi", "Apple"}},
        {u"SELECT DISTINCT QTY FROM fruit ORDER BY QTY DESC", 1, V{"30", "20", "10", "NULL"}},
        {u"SELECT COUNT(*) FROM fruit", 1, V{"6"}},
        {u"SELECT COUNT(*) FROM fruit WHERE QTY = 30", 1, V{"2"}},
        {u"SELECT NAME, ID FROM fruit WHERE ID = 2", 2, V{"2"}},
        {u"SELECT ID FROM fruit WHERE ID > 100", 1, V{}},
    };
    // The statement is added to the message, as a failure in the loop would not show which case it
    // belongs to.
    for (const Case& c : aCases)
        EXPECT_EQ(c.expected, query(c.sql, c.column)) << str(c.sql);
}

// The condition leaves table rows 2 and 5, which are positions 1 and 2 of the result. The steps
// check that the cursor counts in the result and not in the table.
TEST_F(FileDriverTest, CursorPositionsOverARestrictedResult)
{
    orv::Reference<qdbc::XResultSet> xResult =
        m_xConnection->createStatement()->executeQuery(u"SELECT ID FROM fruit WHERE QTY = 30");
    orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY);
    EXPECT_TRUE(xResult->isBeforeFirst());
    ASSERT_TRUE(xResult->next());
    EXPECT_EQ(2, xRow->getInt(1));
    EXPECT_TRUE(xResult->isFirst());
    ASSERT_TRUE(xResult->next());
    EXPECT_EQ(5, xRow->getInt(1));
    // The failed next moves the cursor behind the last row, which is why the following previous
    // lands on row 5 and not on row 2.
    EXPECT_FALSE(xResult->next());
    EXPECT_TRUE(xResult->isAfterLast());
    ASSERT_TRUE(xResult->previous());
    EXPECT_EQ(5, xRow->getInt(1));
    ASSERT_TRUE(xResult->first());
    EXPECT_EQ(2, xRow->getInt(1));
    // Going back from the first row fails but still moves, to the place before the first row.
    EXPECT_FALSE(xResult->previous());
    EXPECT_TRUE(xResult->isBeforeFirst());
    // Position 2 of the result is the row with ID 5; counted in the table it would have been the
    // row with ID 2.
    ASSERT_TRUE(xResult->absolute(2));
    EXPECT_EQ(5, xRow->getInt(1));
    // Just one column is selected, so both neighbours of the valid number 1 are refused.
    EXPECT_THROW(xRow->getInt(2), qdbc::SQLException);
    EXPECT_THROW(xRow->getInt(0), qdbc::SQLException);
    orv::Reference<qdbc::XColumnLocate> xLocate(xResult, orv::QUERY);
    // Column names are found without regard to case. An unknown name raises no exception and gives
    // 2 here, one more than the number of columns.
    EXPECT_EQ(1, xLocate->findColumn(u"id"));
    EXPECT_EQ(2, xLocate->findColumn(u"nope"));
    orv::Reference<qdbc::XResultSetMetaDataSupplier> xMetaSupplier(xResult, orv::QUERY);
    orv::Reference<qdbc::XResultSetMetaData> xMeta = xMetaSupplier->getMetaData();
    EXPECT_EQ(1, xMeta->getColumnCount());
    EXPECT_EQ("ID", str(xMeta->getColumnName(1)));
    EXPECT_EQ(DataType::INTEGER, xMeta->getColumnType(1));
    EXPECT_EQ("fruit", str(xMeta->getTableName(1)));
}

TEST_F(FileDriverTest, TunnelAnswersEachClassOfTheChainAndNothingElse)
{
    // The addresses come from the compiler's own casts, not through the tunnel.
    OConnection* pConnection = dynamic_cast<OConnection*>(m_xConnection.get());
    ASSERT_NE(nullptr, pConnection);
    orv::Reference<lang::XOrvTunnel> xTunnel(m_xConnection, orv::QUERY);
    ASSERT_TRUE(xTunnel.is());
    // The id selects which class pointer the tunnel returns, so the connection and its base class
    // need different ones.
    const orv::Sequence<sal_Int8> aOwnId = OConnection::getOrvTunnelImplementationId();
    const orv::Sequence<sal_Int8> aBaseId = OMetaConnection::getOrvTunnelImplementationId();
    EXPECT_EQ(16, aOwnId.getLength());
    EXPECT_FALSE(aOwnId == aBaseId);
    EXPECT_EQ(reinterpret_cast<sal_Int64>(pConnection), xTunnel->getSomething(aOwnId));
    // The pointer is cast to the base class before it becomes a number, because a base subobject
    // can have another address than the whole object.
    EXPECT_EQ(reinterpret_cast<sal_Int64>(static_cast<OMetaConnection*>(pConnection)),
              xTunnel->getSomething(aBaseId));
    // Three ids that must not match: an empty one, a valid one cut to 15 of its 16 bytes, and a
    // newly made one. A comparison that ignored the length would accept the second or read past
    // its end.
    const orv::Sequence<sal_Int8> aShort(aOwnId.getConstArray(), 15);
    const orv::Sequence<sal_Int8> aOther = cppo::createTunnelId();
    for (const orv::Sequence<sal_Int8>& rId : {orv::Sequence<sal_Int8>(), aShort, aOther})
        EXPECT_EQ(0, xTunnel->getSomething(rId)) << rId.getLength();

    orv::Reference<qdbc::XResultSet> xResult =
        m_xConnection->createStatement()->executeQuery(u"SELECT ID FROM fruit");
    EXPECT_EQ(dynamic_cast<OResultSet*>(xResult.get()), cppo::getFromTunnel<OResultSet>(xResult));
    // An object that does not know the id gives a null pointer, and so does an empty reference;
    // callers can test the result instead of catching an exception.
    EXPECT_EQ(nullptr, cppo::getFromTunnel<OConnection>(xResult));
    EXPECT_EQ(nullptr, cppo::getFromTunnel<OResultSet>(m_xConnection));
    EXPECT_EQ(nullptr, cppo::getFromTunnel<OConnection>(orv::Reference<orv::XInterface>()));
}

TEST_F(FileDriverTest, ExecutingAgainClosesTheCurrentResult)
{
    orv::Reference<qdbc::XStatement> xStatement = m_xConnection->createStatement();
    orv::Reference<qdbc::XResultSet> xFirst =
        xStatement->executeQuery(u"SELECT ID FROM fruit WHERE ID > 1");
    ASSERT_TRUE(xFirst->next());
    orv::Reference<qdbc::XResultSet> xSecond = xStatement->executeQuery(u"SELECT NAME FROM fruit");
    // A statement has one open result at a time: executing it again disposes the earlier one, and
    // its holder finds out with the next call.
    EXPECT_THROW(xFirst->next(), lang::DisposedException);
    EXPECT_TRUE(xSecond->next());
    xStatement->executeUpdate(u"UPDATE fruit SET QTY = 1 WHERE ID = 1");
    // An update through the same statement ends the open result just as a query does.
    EXPECT_THROW(xSecond->next(), lang::DisposedException);
    // Closing the connection disposes its statements.
    orv::Reference<qdbc::XStatement> xOther = m_xConnection->createStatement();
    m_xConnection->close();
    EXPECT_THROW(xOther->executeQuery(u"SELECT ID FROM fruit"), lang::DisposedException);
    // TearDown closes m_xConnection, so a new connection takes the place of the closed one.
    m_xConnection = m_xDriver->connect(rtl::OUString(u"qdbc:test:") + m_aDir.url(), {});
}

// A row read whole (as a row set fills its window) holds what the getters of each column's type
// give, null flags and wasNull included, for every type a row set asks with.
TEST_F(FileDriverTest, AWholeRowReadsAsItsGettersReadIt)
{
    orv::Reference<qdbc::XResultSet> xResult =
        m_xConnection->createStatement()->executeQuery(u"SELECT * FROM fruit");
    orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY);
    // ICurrentRowReader is reached by a C++ cast on the result set object instead of an interface
    // query.
    auto* pReader = dynamic_cast<ICurrentRowReader*>(xResult.get());
    ASSERT_NE(pReader, nullptr);
    const sal_Int32 aTypes[] = {DataType::VARCHAR,   DataType::DECIMAL,  DataType::INTEGER,
                                DataType::BIGINT,    DataType::SMALLINT, DataType::TINYINT,
                                DataType::DOUBLE,    DataType::FLOAT,    DataType::BIT,
                                DataType::DATE,      DataType::TIME,     DataType::TIMESTAMP,
                                DataType::VARBINARY, DataType::OTHER};
    // The table's own types, then every column read as each type.
    std::vector<std::vector<sal_Int32>> aTypeRows{
        {0, DataType::INTEGER, DataType::VARCHAR, DataType::FLOAT, DataType::BIGINT}};
    // Adds one row of types for each of the 14 types, with the same type for the four columns.
    // Slot 0 is a filler, so that column numbers can be used as indexes. Together with the table's
    // own types each of the 6 rows is read 15 times.
    for (sal_Int32 nType : aTypes)
        aTypeRows.push_back({0, nType, nType, nType, nType});
    V aTexts;
    while (xResult->next())
        for (const std::vector<sal_Int32>& rTypes : aTypeRows)
        {
            std::vector<ORowSetValue> aWhole(rTypes.size());
            pReader->readCurrentRow(rTypes, aWhole);
            // Must be saved here, because the getters called below set the null flag anew. It is
            // compared with the last column, the one a run of single getters would have read last.
            const bool bLastNull = xRow->wasNull();
            std::string sRow;
            for (sal_Int32 i = 1; i < sal_Int32(rTypes.size()); ++i)
            {
                ORowSetValue aOne;
                // The slow way, one getter call per column, supplies the value that the whole-row
                // read has to match.
                aOne.fill(i, rTypes[size_t(i)], xRow);
                SCOPED_TRACE("column " + std::to_string(i) + " as type " +
                             std::to_string(rTypes[size_t(i)]));
                EXPECT_EQ(aWhole[size_t(i)].isNull(), aOne.isNull());
                EXPECT_EQ(aWhole[size_t(i)].getTypeKind(), aOne.getTypeKind());
                // Null flag, type and stored value are compared separately, since two values can
                // look alike as text and still differ in type.
                EXPECT_EQ(aWhole[size_t(i)].storage(), aOne.storage());
                sRow += (i > 1 ? "|" : "") +
                        (aWhole[size_t(i)].isNull() ? "NULL" : str(aWhole[size_t(i)].getString()));
            }
            EXPECT_EQ(bLastNull, aWhole.back().isNull());
            // Compares addresses to pick the first entry, the one with the table's own types. The
            // conversions to other types are checked against the getters but not written out as
            // text.
            if (&rTypes == &aTypeRows.front())
                aTexts.push_back(sRow);
        }
    EXPECT_EQ((V{"1|apple|2.5|10", "2|pear|-1|30", "3|apple|10|NULL", "4|fig|0.5|20", "5|kiwi|3|30",
                 "6|Apple|7.25|10"}),
              aTexts);
    // After closing, both ways of reading must fail alike, also the one that does not go through
    // an interface.
    orv::Reference<qdbc::XCloseable>(xResult, orv::QUERY_THROW)->close();
    std::vector<ORowSetValue> aRow(5);
    EXPECT_THROW(xRow->getString(1), lang::DisposedException);
    EXPECT_THROW(pReader->readCurrentRow(aTypeRows.front(), aRow), lang::DisposedException);
}

TEST_F(FileDriverTest, InsertUpdateDeleteCountRows)
{
    // PRICE is not named and must come back as NULL, which the query below checks.
    EXPECT_EQ(1, update(u"INSERT INTO fruit (ID, NAME, QTY) VALUES (7, 'plum', 5)"));
    EXPECT_EQ(1, update(u"INSERT INTO fruit VALUES (8, 'lime', 1.5, NULL)"));

    EXPECT_EQ((V{"plum"}), query(u"SELECT NAME FROM fruit WHERE ID = 7"));
    EXPECT_EQ((V{"NULL"}), query(u"SELECT PRICE FROM fruit WHERE ID = 7"));
    // A signed number is one value.
    EXPECT_EQ(1, update(u"INSERT INTO fruit (ID, PRICE) VALUES (-5, -2.5)"));
    EXPECT_EQ((V{"-2.5"}), query(u"SELECT PRICE FROM fruit WHERE ID = -5"));
    EXPECT_EQ(1, update(u"DELETE FROM fruit WHERE ID = -5"));
    // Matches rows 1 (10), 4 (20), 6 (10) and 7 (5). Rows 3 and 8 have a NULL in QTY, for which
    // the comparison does not hold, so the count is 4.
    EXPECT_EQ(4, update(u"UPDATE fruit SET QTY = 99 WHERE QTY < 25"));
    EXPECT_EQ((V{"1", "4", "6", "7"}), query(u"SELECT ID FROM fruit WHERE QTY = 99"));
    // "=" on text ignores ASCII case in the file drivers.
    EXPECT_EQ(3, update(u"DELETE FROM fruit WHERE NAME = 'apple'"));
    // Rows 1, 3 and 6 are gone, because "Apple" was matched as well. The deleted rows are still in
    // the store, yet neither this query nor the count below sees them.
    EXPECT_EQ((V{"2", "4", "5", "7", "8"}), query(u"SELECT ID FROM fruit"));
    EXPECT_EQ((V{"5"}), query(u"SELECT COUNT(*) FROM fruit"));

    // A refused write is reported as no row, not as success.
    m_pConnection->m_aStore.m_bRefuseWrites = true;
    EXPECT_EQ(0, update(u"INSERT INTO fruit (ID) VALUES (9)"));
    // Rows match the statement, but UpdateRow returns false for them, and the count has to reflect
    // what was written and not what was found.
    EXPECT_EQ(0, update(u"UPDATE fruit SET QTY = 1"));
}

TEST_F(FileDriverTest, RefusedStatements)
{
    struct Case
    {
        const char16_t* sql;
        // 0 means that any SQLException will do; another value is the resource whose text the
        // message must equal.
        sal_uInt32 resource;
    };
    const Case aCases[] = {
        // Several rows in one VALUES list would place values past the column list.
        {u"INSERT INTO fruit (ID, NAME) VALUES (1, 'a'), (2, 'b')", 0},
        // One value for two columns, two values for one column.
        {u"INSERT INTO fruit (ID, NAME) VALUES (1)", 0},
        {u"INSERT INTO fruit (ID) VALUES (1, 'a')", 0},
        {u"INSERT INTO fruit (ID) VALUES (ID + 1)", 0},
        {u"INSERT INTO fruit (NAME) VALUES ({fn UCASE('a')})", 0},
        {u"SELEC * FROM fruit", 0},
    };
    SharedResources aResources;
    for (const Case& c : aCases)
    {
        try
        {
            m_xConnection->createStatement()->executeUpdate(c.sql);
            // Reached just when no exception came. It records the failure and lets the loop go on
            // with the next statement.
            ADD_FAILURE() << "accepted: " << str(c.sql);
        }
        catch (const qdbc::SQLException& e)
        {
            if (c.resource)
            {
                EXPECT_EQ(str(aResources.getResourceString(c.resource)), str(e.Message))
                    << str(c.sql);
            }
        }
    }
    // An unknown table is named, with the file that was looked for.
    try
    {
        m_xConnection->createStatement()->executeUpdate(u"SELECT * FROM nosuchtable");
        ADD_FAILURE() << "accepted: SELECT * FROM nosuchtable";
    }
    catch (const qdbc::SQLException& e)
    {
        EXPECT_EQ("The table nosuchtable does not exist: the folder has no file nosuchtable.",
                  str(e.Message));
    }
    // Nothing was written by the refused inserts.
    EXPECT_EQ((V{"6"}), query(u"SELECT COUNT(*) FROM fruit"));
}

TEST_F(FileDriverTest, NoColumnOfAReadOnlyTableIsWritable)
{
    // Has to come before the first statement on fruit, because the table copies the flag when it
    // is constructed.
    m_pConnection->m_aStore.m_bReadOnly = true;
    auto check =
        [](const orv::Reference<qdbc::XResultSetMetaData>& xMeta, bool bReadOnly, const char* pWhat)
    {
        // ASSERT_TRUE leaves just the lambda, not the test, so the later calls of check still run.
        ASSERT_TRUE(xMeta.is()) << pWhat;
        for (sal_Int32 c = 1; c <= xMeta->getColumnCount(); ++c)
        {
            EXPECT_EQ(bReadOnly, xMeta->isReadOnly(c)) << pWhat << " column " << c;
            EXPECT_EQ(!bReadOnly, xMeta->isWritable(c)) << pWhat << " column " << c;
            EXPECT_EQ(!bReadOnly, xMeta->isDefinitelyWritable(c)) << pWhat << " column " << c;
        }
        // Columns count from 1, so 0 must be refused, and not answered as if it were a writable or
        // read-only column.
        EXPECT_THROW(xMeta->isReadOnly(0), qdbc::SQLException) << pWhat;
    };
    // Runs the query and takes the metadata from its result set. QUERY_THROW ends the test with an
    // exception if the interface is not there.
    auto metaOf = [&](const char16_t* pSql)
    {
        orv::Reference<qdbc::XResultSetMetaDataSupplier> xSupplier(
            m_xConnection->createStatement()->executeQuery(pSql), orv::QUERY_THROW);
        return xSupplier->getMetaData();
    };
    check(metaOf(u"SELECT ID, NAME FROM fruit"), true, "fruit");
    // The prepared statement gives its metadata before it is executed and with its parameter still
    // unset.
    orv::Reference<qdbc::XResultSetMetaDataSupplier> xPrepared(
        m_xConnection->prepareStatement(u"SELECT * FROM fruit WHERE ID = ?"), orv::QUERY_THROW);
    check(xPrepared->getMetaData(), true, "prepared fruit");
    // The flag belongs to one store, so events stays writable. This also shows that the check
    // above does not pass merely because everything is reported as read-only.
    check(metaOf(u"SELECT ID, NOTE FROM events"), false, "events");
}

// Date, time and timestamp literals as INSERT and UPDATE values: stored where the column holds
// them, refused with an SQL error naming the column (and no row changed) where the text is no
// valid value or the column cannot hold it.
TEST_F(FileDriverTest, DateTimeLiteralsAsAssignedValues)
{
    // The starting content of events as rows() writes it; it must match the row the connection
    // puts into m_aEvents.
    const V aStart{"1|NULL|NULL|NULL|x"};
    // Writes the whole table as one text per row, with the columns joined by "|", so that a single
    // comparison also notices changes in columns or rows the statement should not touch.
    auto rows = [this]
    {
        V aRows;
        orv::Reference<qdbc::XResultSet> xResult =
            m_xConnection->createStatement()->executeQuery(u"SELECT * FROM events");
        orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY);
        while (xResult->next())
        {
            std::string aLine;
            // Five is the number of columns in events; a column added to the table has to be added
            // here too.
            for (sal_Int32 c = 1; c <= 5; ++c)
            {
                rtl::OUString v = xRow->getString(c);
                aLine += (c > 1 ? "|" : "") + (xRow->wasNull() ? std::string("NULL") : str(v));
            }
            aRows.push_back(aLine);
        }
        return aRows;
    };
    // Checks the starting point first, because the comparisons after each refused statement are
    // worthless if it is wrong.
    ASSERT_EQ(aStart, rows());

    // column is the name the message has to contain, and state the SQL state that goes with the
    // kind of refusal.
    struct Refused
    {
        const char16_t* sql;
        const char16_t* column;
        const char* state;
    };
    // State 22007 marks text that is no valid date or time, and 07006 a valid value of a kind the
    // column cannot take. A timestamp is refused for a date column even though its date part would
    // fit, because the time would be lost.
    const Refused aRefused[] = {
        // Malformed: no such month and day, no 29 February in 2023, no hour 24, not a date.
        {u"INSERT INTO events (ID, D) VALUES (2, {d '2024-13-40'})", u"D", "22007"},
        {u"UPDATE events SET D = {d '2023-02-29'}", u"D", "22007"},
        {u"UPDATE events SET T = {t '24:00:00'}", u"T", "22007"},
        {u"UPDATE events SET TS = {ts '2024-02-30 10:00:00'}", u"TS", "22007"},
        {u"UPDATE events SET D = {d 'soon'}", u"D", "22007"},
        // A valid value before the malformed one is not written either.
        {u"INSERT INTO events (ID, D, T) VALUES (9, {d '2024-02-29'}, {t '25:00'})", u"T", "22007"},
        {u"UPDATE events SET NOTE = 'z', D = {d '2024-02-30'}", u"D", "22007"},
        // Valid values the column cannot hold without losing part of them, or at all.
        {u"UPDATE events SET D = {ts '2024-02-29 10:00:00'}", u"D", "07006"},
        {u"UPDATE events SET D = {t '10:00:00'}", u"D", "07006"},
        {u"UPDATE events SET T = {d '2024-02-29'}", u"T", "07006"},
        {u"INSERT INTO events (ID) VALUES ({d '2024-02-29'})", u"ID", "07006"},
    };
    SharedResources aResources;
    for (const Refused& c : aRefused)
    {
        try
        {
            m_xConnection->createStatement()->executeUpdate(c.sql);
            ADD_FAILURE() << "accepted: " << str(c.sql);
        }
        catch (const qdbc::SQLException& e)
        {
            // The expected text is made from the same resource as the real message, so a new
            // wording does not break the test while a wrong column name does.
            EXPECT_EQ(
                str(aResources.getResourceStringWithSubstitution(
                    ResourceId::STR_INVALID_COLUMN_VALUE, "$columnname$", rtl::OUString(c.column))),
                str(e.Message))
                << str(c.sql);
            EXPECT_EQ(c.state, str(e.SQLState)) << str(c.sql);
        }
        // Checked after each statement and not once at the end, so that the failure names the one
        // that wrote something. For the INSERT with a valid D and a bad T it shows that no partial
        // row is left.
        EXPECT_EQ(aStart, rows()) << "changed by " << str(c.sql);
    }

    struct Stored
    {
        const char16_t* sql;
        V rows;
    };
    // The order matters: each statement works on what the ones before it left, and rows is the
    // whole table afterwards. Values come back in standard form: '2000-1-2' as 2000-01-02, '0:00'
    // as 00:00:00 and a fraction of .5 as .50. The letter in the braces may be upper or lower
    // case.
    const Stored aStored[] = {
        {u"INSERT INTO events (ID, D, T, TS) VALUES (2, {d '2024-02-29'}, {t '23:59:58'}, {ts "
         u"'2024-02-29 23:59:58'})",
         V{"1|NULL|NULL|NULL|x", "2|2024-02-29|23:59:58|2024-02-29 23:59:58|NULL"}},
        // A timestamp column takes a date at midnight; a text column the value's standard text.
        {u"UPDATE events SET D = {d '2000-1-2'}, TS = {d '2000-01-02'}, NOTE = {ts '2024-02-29 "
         u"10:00:00.5'} WHERE ID = 1",
         V{"1|2000-01-02|NULL|2000-01-02 00:00:00|2024-02-29 10:00:00.50",
           "2|2024-02-29|23:59:58|2024-02-29 23:59:58|NULL"}},
        {u"INSERT INTO events VALUES (3, {D '1999-12-31'}, {T '0:00'}, NULL, {d '2024-02-29'})",
         V{"1|2000-01-02|NULL|2000-01-02 00:00:00|2024-02-29 10:00:00.50",
           "2|2024-02-29|23:59:58|2024-02-29 23:59:58|NULL",
           "3|1999-12-31|00:00:00|NULL|2024-02-29"}},
    };
    for (const Stored& c : aStored)
    {
        EXPECT_EQ(1, update(c.sql)) << str(c.sql);
        EXPECT_EQ(c.rows, rows()) << str(c.sql);
    }
    orv::Reference<qdbc::XResultSet> xResult =
        m_xConnection->createStatement()->executeQuery(u"SELECT D, T, TS FROM events WHERE ID = 2");
    orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY);
    ASSERT_TRUE(xResult->next());
    // Reads the values through the typed getters as well, since text alone would not show that the
    // columns hold real dates and times.
    const ::com::tav::quor::util::Date aDate = xRow->getDate(1);
    EXPECT_EQ("2024-2-29", std::to_string(aDate.Year) + "-" + std::to_string(aDate.Month) + "-" +
                               std::to_string(aDate.Day));
    EXPECT_EQ(23, xRow->getTime(2).Hours);
    EXPECT_EQ(58, xRow->getTimestamp(3).Seconds);

    // With parameters around it, the literal takes no parameter number.
    orv::Reference<qdbc::XPreparedStatement> xPrepared = m_xConnection->prepareStatement(
        u"INSERT INTO events (ID, D, NOTE) VALUES (?, {d '2024-03-01'}, ?)");
    // The literal stands between the two question marks, but NOTE is still parameter 2. Counting
    // it would make NOTE parameter 3.
    orv::Reference<qdbc::XParameters> xParams(xPrepared, orv::QUERY);
    xParams->setInt(1, 4);
    xParams->setString(2, u"p");
    EXPECT_EQ(1, xPrepared->executeUpdate());
    // Index 3 is the fourth row, the one just inserted; at() throws if it is not there.
    EXPECT_EQ((V{"4|2024-03-01|NULL|NULL|p"}), V{rows().at(3)});
}

TEST_F(FileDriverTest, PreparedStatementsWithParameters)
{
    orv::Reference<qdbc::XPreparedStatement> xSelect =
        m_xConnection->prepareStatement(u"SELECT NAME FROM fruit WHERE QTY = ? AND ID > ?");
    orv::Reference<qdbc::XParameters> xParams(xSelect, orv::QUERY);
    // No parameter has been set yet, and the statement must refuse to run instead of treating them
    // as NULL.
    EXPECT_THROW(xSelect->executeQuery(), qdbc::SQLException) << "parameters missing";
    // QTY = 30 matches rows 2 and 5; the second parameter, ID > 2, removes row 2 and leaves
    // "kiwi".
    xParams->setInt(1, 30);
    xParams->setInt(2, 2);
    orv::Reference<qdbc::XResultSet> xResult = xSelect->executeQuery();
    orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY);
    ASSERT_TRUE(xResult->next());
    EXPECT_EQ("kiwi", str(xRow->getString(1)));
    EXPECT_FALSE(xResult->next());
    // A second execution with other values reuses the statement.
    xParams->setInt(1, 10);
    xParams->setInt(2, 0);
    xResult = xSelect->executeQuery();
    // The row interface belongs to one result set, so it has to be queried again from the new one.
    xRow = orv::Reference<qdbc::XRow>(xResult, orv::QUERY);
    V aNames;
    while (xResult->next())
        aNames.push_back(str(xRow->getString(1)));
    EXPECT_EQ((V{"apple", "Apple"}), aNames);
    EXPECT_THROW(xParams->setInt(0, 1), qdbc::SQLException);
    // Forgets both values. Setting just number 2 again leaves number 1 open, so the execution must
    // fail even though both had been set earlier.
    xParams->clearParameters();
    xParams->setInt(2, 0);
    EXPECT_THROW(xSelect->executeQuery(), qdbc::SQLException)
        << "parameter 1 not set after clearParameters";
    // 64-bit integers are refused through this setter, even when the value is small and the
    // parameter number valid.
    EXPECT_THROW(xParams->setLong(1, 1), qdbc::SQLException);

    orv::Reference<qdbc::XPreparedStatement> xInsert =
        m_xConnection->prepareStatement(u"INSERT INTO fruit (ID, NAME) VALUES (?, ?)");
    orv::Reference<qdbc::XParameters> xInsertParams(xInsert, orv::QUERY);
    xInsertParams->setInt(1, 42);
    xInsertParams->setString(2, u"mango");
    // The parameters go to ID and NAME in the order of the question marks; PRICE and QTY are not
    // named.
    EXPECT_EQ(1, xInsert->executeUpdate());
    EXPECT_EQ((V{"mango"}), query(u"SELECT NAME FROM fruit WHERE ID = 42"));

    // Values of any kind, converted to the target type first.
    xInsertParams->setObjectWithInfo(1, orv::Any(rtl::OUString(u"43")), DataType::INTEGER, 0);
    xInsertParams->setObjectWithInfo(2, orv::Any(sal_Int32(7)), DataType::VARCHAR, 0);
    EXPECT_EQ(1, xInsert->executeUpdate());
    EXPECT_EQ((V{"7"}), query(u"SELECT NAME FROM fruit WHERE ID = 43"));
    xInsertParams->setObjectWithInfo(1, orv::Any(sal_Int32(44)), DataType::INTEGER, 0);
    // An empty Any stands for NULL, whatever target type is named with it.
    xInsertParams->setObjectWithInfo(2, orv::Any(), DataType::VARCHAR, 0);
    EXPECT_EQ(1, xInsert->executeUpdate());
    EXPECT_EQ((V{"NULL"}), query(u"SELECT NAME FROM fruit WHERE ID = 44"));
}

TEST_F(FileDriverTest, RowChangesThroughTheCursor)
{
    orv::Reference<qdbc::XResultSet> xResult =
        m_xConnection->createStatement()->executeQuery(u"SELECT ID, NAME FROM fruit");
    // Three interfaces of the same result set object, so they share one cursor: moving xResult
    // decides which row xUpdate and xChanges work on.
    orv::Reference<qdbc::XRowUpdate> xUpdate(xResult, orv::QUERY);
    orv::Reference<qdbc::XResultSetUpdate> xChanges(xResult, orv::QUERY);
    orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY);
    ASSERT_TRUE(xResult->absolute(2));
    xUpdate->updateString(2, u"PEAR");
    // updateString just prepares the new value; updateRow writes it to the table.
    xChanges->updateRow();
    EXPECT_TRUE(xResult->rowUpdated());
    EXPECT_EQ("PEAR", str(xRow->getString(2)));
    ASSERT_TRUE(xResult->absolute(3));
    xChanges->deleteRow();
    EXPECT_TRUE(xResult->rowDeleted());
    // The cursor still stands on the row it deleted, and a second delete there has to be reported
    // as an error.
    EXPECT_THROW(xChanges->deleteRow(), qdbc::SQLException) << "already deleted";
    // The cursor steps over the deleted row.
    ASSERT_TRUE(xResult->first());
    V aIds;
    // first() already stands on a row, so it is read before next is called; a plain while loop
    // would lose ID 1.
    do
        aIds.push_back(str(xRow->getString(1)));
    while (xResult->next());
    EXPECT_EQ((V{"1", "2", "4", "5", "6"}), aIds);

    // The values set from here on belong to a new row, until insertRow writes it.
    xChanges->moveToInsertRow();
    xUpdate->updateInt(1, 77);
    xUpdate->updateString(2, u"date");
    xChanges->insertRow();
    EXPECT_TRUE(xResult->rowInserted());
    // A separate statement finds the new row, so it reached the table and not merely the buffer of
    // this cursor.
    EXPECT_EQ((V{"date"}), query(u"SELECT NAME FROM fruit WHERE ID = 77"));
    EXPECT_EQ((V{"PEAR"}), query(u"SELECT NAME FROM fruit WHERE ID = 2"));
    EXPECT_THROW(xUpdate->updateLong(1, 5), qdbc::SQLException);
    // Leaves the insert row; the update that follows needs a cursor on an existing row.
    ASSERT_TRUE(xResult->absolute(1));
    xUpdate->updateObject(2, orv::Any(rtl::OUString(u"APPLE")));
    xChanges->updateRow();
    EXPECT_EQ((V{"APPLE"}), query(u"SELECT NAME FROM fruit WHERE ID = 1"));
    // A sequence of strings cannot be turned into a column value, so it is refused when it is set,
    // before any updateRow.
    EXPECT_THROW(xUpdate->updateObject(2, orv::Any(orv::Sequence<rtl::OUString>())),
                 qdbc::SQLException);
}

// Uses OFileDriver directly on a real folder instead of the fixture, so the tables come from the
// files found there. Three of the four files have the wanted extension, one of them in capitals.
TEST(FileDriver, UrlsPropertiesAndCatalogOfAFolder)
{
    TempDir aDir;
    aDir.touch("alpha.dbf");
    aDir.touch("Beta.DBF");
    aDir.touch("1digit.dbf");
    aDir.touch("notes.txt");
    rtl::Reference<OFileDriver> xDriver(new OFileDriver(nullptr));
    EXPECT_TRUE(xDriver->acceptsURL(u"qdbc:file:/tmp"));
    // The prefix is compared with case, and a URL shorter than the prefix must be refused too.
    EXPECT_FALSE(xDriver->acceptsURL(u"QDBC:file:/tmp"));
    EXPECT_FALSE(xDriver->acceptsURL(u"qdbc:fil"));
    EXPECT_EQ(6, xDriver->getPropertyInfo(u"qdbc:file:x", {}).getLength());
    // For a URL of another driver the property list is refused with an exception and not returned
    // empty.
    EXPECT_THROW(xDriver->getPropertyInfo(u"qdbc:other:x", {}), qdbc::SQLException);

    try
    {
        xDriver->connect(rtl::OUString(u"qdbc:file:") + aDir.url() + u"/missing", {});
        ADD_FAILURE() << "a missing folder was accepted";
    }
    catch (const qdbc::SQLException& e)
    {
        EXPECT_EQ("S1000", str(e.SQLState));
    }

    struct Case
    {
        bool sql92;
        std::vector<std::string> tables;
    };
    // The SQL-92 check drops "1digit", because such a name may not begin with a digit. The lists
    // are in the order the driver reports, with capitals before small letters.
    const Case aCases[] = {{false, {"1digit", "Beta", "alpha"}}, {true, {"Beta", "alpha"}}};
    for (const Case& c : aCases)
    {
        beans::PropertyValue aExt(u"Extension", 0, orv::Any(rtl::OUString(u"dbf")),
                                  beans::PropertyState_DIRECT_VALUE);
        beans::PropertyValue aCheck(u"EnableSQL92Check", 0, orv::Any(c.sql92),
                                    beans::PropertyState_DIRECT_VALUE);
        orv::Reference<qdbc::XConnection> xConnection =
            xDriver->connect(rtl::OUString(u"qdbc:file:") + aDir.url(), {aExt, aCheck});
        OConnection* pConnection = cppo::getFromTunnel<OConnection>(xConnection);
        ASSERT_NE(nullptr, pConnection);
        orv::Reference<qdbc::XResultSet> xTables =
            xConnection->getMetaData()->getTables(orv::Any(), u"%", u"%", {});
        orv::Reference<qdbc::XRow> xRow(xTables, orv::QUERY);
        std::vector<std::string> aNames;
        // Column 3 of the table list is the name of the table, without the extension of its file.
        while (xTables->next())
            aNames.push_back(str(xRow->getString(3)));
        // Case-sensitive folders list only the exact extension.
        std::vector<std::string> aExpected = c.tables;
        // "Beta.DBF" matches the extension "dbf" just when case is ignored. The connection is
        // asked, because the answer depends on the folder's file system.
        if (pConnection->isCaseSensitveExtension())
            std::erase(aExpected, "Beta");
        EXPECT_EQ(aExpected, aNames) << "sql92 " << c.sql92;
        EXPECT_FALSE(
            xConnection->getMetaData()->getTables(orv::Any(), u"%", u"%", {u"VIEW"})->next());
        // Here an empty reference is expected, not an empty result set, so a caller has to test it
        // before use.
        EXPECT_TRUE(xConnection->getMetaData()->getUDTs(orv::Any(), u"%", u"%", {}) == nullptr);

        orv::Reference<qdbcxapi::XTablesSupplier> xCatalog =
            xDriver->getDataDefinitionByConnection(xConnection);
        ASSERT_TRUE(xCatalog.is());
        // The catalog and the metadata must agree on the number of tables found in the folder.
        EXPECT_EQ(sal_Int32(aExpected.size()),
                  xCatalog->getTables()->getElementNames().getLength());
        // The interface for adding tables is absent, so callers can tell by a query that this
        // collection cannot create any.
        EXPECT_FALSE(orv::Reference<qdbcxapi::XAppend>(xCatalog->getTables(), orv::QUERY).is());
        EXPECT_THROW(xConnection->prepareCall(u"x"), qdbc::SQLException);

        // Without catalogs and schemas the whole text is the table name, unless the rule
        // asks for every part.
        orv::Reference<qdbc::XDatabaseMetaData> xMeta = xConnection->getMetaData();
        rtl::OUString aCatalog, aSchema, aTable;
        dbtools::qualifiedNameComponents(xMeta, u"s.t", aCatalog, aSchema, aTable,
                                         dbtools::EComposeRule::eInDataManipulation);
        EXPECT_EQ("s.t", str(aTable));
        EXPECT_TRUE(aSchema.isEmpty());
        // The same text under the other rule is split at the dot: "s" becomes the schema and "t"
        // the table.
        dbtools::qualifiedNameComponents(xMeta, u"s.t", aCatalog, aSchema, aTable,
                                         dbtools::EComposeRule::eComplete);
        EXPECT_EQ("s", str(aSchema));
        EXPECT_EQ("t", str(aTable));
        // For data manipulation the catalog "c" and schema "s" are left out, as the connection
        // supports neither; true asks for quotes around the name.
        EXPECT_EQ("\"t\"",
                  str(dbtools::composeTableName(xMeta, u"c", u"s", u"t", true,
                                                dbtools::EComposeRule::eInDataManipulation)));
        // The complete rule keeps the schema, while the empty catalog adds neither text nor a
        // separator.
        EXPECT_EQ("s.t", str(dbtools::composeTableName(xMeta, u"", u"s", u"t", false,
                                                       dbtools::EComposeRule::eComplete)));

        // All privileges of every listed table, eight rows per table.
        rtl::Reference<OResultSetPrivileges> xPrivileges(
            new OResultSetPrivileges(xMeta, orv::Any(), u"%", u"alpha"));
        // Column 6 is the name of the privilege. The list is compared in full, so the order of the
        // eight rows is checked as well as their number.
        std::vector<std::string> aPrivilegeNames;
        while (xPrivileges->next())
        {
            EXPECT_EQ("alpha", str(xPrivileges->getString(3)));
            aPrivilegeNames.push_back(str(xPrivileges->getString(6)));
        }
        EXPECT_EQ((std::vector<std::string>{"SELECT", "INSERT", "DELETE", "UPDATE", "CREATE",
                                            "READ", "ALTER", "DROP"}),
                  aPrivilegeNames);
        xConnection->close();
        EXPECT_TRUE(xConnection->isClosed());
    }
    xDriver->dispose();
}

namespace
{

// A driver whose connections look, from another thread while they are being built, whether
// the driver's mutex is free.
class ProbingDriver : public OFileDriver
{
public:
    ProbingDriver() : OFileDriver(nullptr) {}
    // Takes just its own prefix, which lets the test send a URL the driver has to turn down.
    bool acceptsURL(const rtl::OUString& url) override { return url.startsWith(u"qdbc:probe:"); }
    orv::Reference<qdbc::XConnection>
    connect(const rtl::OUString& url, const orv::Sequence<beans::PropertyValue>& info) override;
    bool probed() const { return m_bProbed; }
    // Whether another thread could take the mutex while a connection was built.
    bool freeWhileBuilding() const { return m_bFree; }
    // Tries the mutex from a second thread, because the mutex is recursive: the thread that holds
    // it could take it again and would wrongly see it as free.
    void probe()
    {
        m_bProbed = true;
        std::thread aOther(
            [this]
            {
                // tryToAcquire does not wait. A blocking call would deadlock, because the
                // connecting thread holds the mutex while it waits in join.
                m_bFree = m_aMutex.tryToAcquire();
                if (m_bFree)
                    m_aMutex.release();
            });
        // Joining first makes sure that m_bFree has been written before the connecting thread goes
        // on and the test reads it.
        aOther.join();
    }

private:
    // Needed besides m_bFree, which is false both when the mutex was held and when no probe ran at
    // all.
    bool m_bProbed = false;
    bool m_bFree = false;
};

class ProbingConnection : public OConnection
{
public:
    explicit ProbingConnection(ProbingDriver* pDriver) : OConnection(pDriver), m_pProbe(pDriver) {}
    void construct(const rtl::OUString& rURL,
                   const orv::Sequence<beans::PropertyValue>& rInfo) override
    {
        // The probe runs before the base class does its work, at a moment when the connection
        // exists but is not yet complete.
        m_pProbe->probe();
        OConnection::construct(rURL, rInfo);
    }

private:
    ProbingDriver* m_pProbe;
};

orv::Reference<qdbc::XConnection>
ProbingDriver::connect(const rtl::OUString& url, const orv::Sequence<beans::PropertyValue>& info)
{
    // The lambda makes the object, and the base class decides when to call it and when to
    // construct and register the connection. The probe therefore sees the locking of
    // connectSerialised itself.
    return connectSerialised(url, info, [this] { return new ProbingConnection(this); });
}

} // namespace

TEST(FileDriver, ConnectHoldsTheDriverMutexUntilTheConnectionIsRegistered)
{
    TempDir aDir;
    rtl::Reference<ProbingDriver> xDriver(new ProbingDriver);
    // A URL the driver does not accept gives an empty reference and no exception.
    EXPECT_FALSE(xDriver->connect(rtl::OUString(u"qdbc:other:") + aDir.url(), {}).is());
    orv::Reference<qdbc::XConnection> xConnection =
        xDriver->connect(rtl::OUString(u"qdbc:probe:") + aDir.url(), {});
    ASSERT_TRUE(xConnection.is());
    // Checked before the mutex result, since without a probe that result would look like a pass.
    ASSERT_TRUE(xDriver->probed());
    EXPECT_FALSE(xDriver->freeWhileBuilding()) << "another connect could have run meanwhile";
    // The driver finds a catalog just for a connection it knows, which shows that the registration
    // took place.
    ASSERT_TRUE(xDriver->getDataDefinitionByConnection(xConnection).is()) << "registered";

    // Disposing closes the connection; a later connect raises the disposed error, bare.
    xDriver->dispose();
    EXPECT_TRUE(xConnection->isClosed());
    try
    {
        xDriver->connect(rtl::OUString(u"qdbc:probe:") + aDir.url(), {});
        ADD_FAILURE() << "connected after dispose";
    }
    catch (const lang::DisposedException& e)
    {
        // The exception type alone carries the information: no message and no object is attached
        // to it.
        EXPECT_TRUE(e.Message.isEmpty()) << str(e.Message);
        EXPECT_FALSE(e.Context.is());
    }
}
