// A connection's statements see the rows others wrote into a table it has already read: another
// connection of this process (its own table object on the file), or another program changing
// records in place.
#include "catalogfixture.hxx"
#include "peerread.hxx"

#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDriver.hxx>
#include <com/tav/quor/qdbc/XDriverAccess.hxx>
#include <com/tav/quor/qdbc/XParameters.hxx>
#include <com/tav/quor/qdbc/XPreparedStatement.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <com/tav/quor/qdbcx/XDataDefinitionSupplier.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>

#include <filesystem>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace qdbc = com::tav::quor::qdbc;
namespace qdbcx = com::tav::quor::qdbcx;
using namespace connectivity::dbase;
using namespace dbasetest;

namespace
{

using Rows = std::vector<std::string>;

class DbaseChangesTest : public OfficeFolderTest
{
protected:
    void SetUp() override
    {
        OfficeFolderTest::SetUp();
        DbfTable::create(path("t.dbf"), {{ou("ID"), 'N', 4, 0}, {ou("NAME"), 'C', 10, 0}},
                         RTL_TEXTENCODING_MS_1252);
        auto t = DbfTable::open(path("t.dbf"), {});
        const char* names[] = {"one", "two", "three"};
        for (int i = 0; i < 3; ++i)
        {
            t->beginAppend();
            t->setValue(0, DbfValue::makeNumber(i + 1));
            t->setValue(1, DbfValue::makeText(ou(names[i])));
            t->commit();
        }
        t.reset();
        m_xReader = m_xManager->getConnection(url());
        m_xWriter = m_xManager->getConnection(url());
    }
    void TearDown() override
    {
        for (auto* c : {&m_xReader, &m_xWriter})
        {
            if (c->is())
                (*c)->close();
            c->clear();
        }
        OfficeFolderTest::TearDown();
    }
    static Rows rowsOf(const orv::Reference<qdbc::XResultSet>& result)
    {
        orv::Reference<qdbc::XRow> row(result, orv::QUERY_THROW);
        Rows out;
        while (result->next())
            out.push_back(utf8(row->getString(1)) + "|" + utf8(row->getString(2)));
        return out;
    }
    static Rows all(const orv::Reference<qdbc::XConnection>& c)
    {
        return rowsOf(c->createStatement()->executeQuery(u"SELECT ID, NAME FROM t"));
    }
    static void run(const orv::Reference<qdbc::XConnection>& c, const char* sql)
    {
        c->createStatement()->executeUpdate(ou(sql));
    }

    // Another program (python-dbf) renames the record of one ID and deletes those of the other
    // IDs given, in place.
    void changeByPython(std::vector<std::string> args)
    {
        const char* script = R"(
import sys, dbf
t = dbf.Table(sys.argv[1])
t.open(dbf.READ_WRITE)
for r in t:
    if int(r.id) == int(sys.argv[2]):
        dbf.write(r, name=sys.argv[3])
    if str(int(r.id)) in sys.argv[4:]:
        dbf.delete(r)
t.close()
)";
        const auto sizeBefore = std::filesystem::file_size(path("t.dbf"));
        args.insert(args.begin(), {PYTHON, "-c", script, path("t.dbf")});
        std::string out;
        ASSERT_EQ(dbasetest::run(args, &out), 0)
            << "python3-dbf could not change the table (install python3-dbf)\n"
            << out;
        ASSERT_EQ(std::filesystem::file_size(path("t.dbf")), sizeBefore) << "not changed in place";
    }

    orv::Reference<qdbc::XConnection> m_xReader;
    orv::Reference<qdbc::XConnection> m_xWriter;
};

} // namespace

TEST_F(DbaseChangesTest, StatementsSeeAnotherConnectionsRowChanges)
{
    // Prepared before the changes and executed after each: an execution is a new statement.
    orv::Reference<qdbc::XPreparedStatement> byId =
        m_xReader->prepareStatement(u"SELECT ID, NAME FROM t WHERE ID = ?");
    orv::Reference<qdbc::XParameters> parameters(byId, orv::QUERY_THROW);
    auto lookup = [&](double id)
    {
        parameters->setDouble(1, id);
        return rowsOf(byId->executeQuery());
    };
    ASSERT_EQ(all(m_xReader), (Rows{"1|one", "2|two", "3|three"}));
    ASSERT_EQ(lookup(2), Rows{"2|two"});

    run(m_xWriter, "UPDATE t SET NAME = 'changed' WHERE ID = 2");
    EXPECT_EQ(all(m_xReader), (Rows{"1|one", "2|changed", "3|three"}));
    run(m_xWriter, "DELETE FROM t WHERE ID = 1");
    EXPECT_EQ(all(m_xReader), (Rows{"2|changed", "3|three"}));
    run(m_xWriter, "INSERT INTO t (ID, NAME) VALUES (4, 'four')");
    EXPECT_EQ(all(m_xReader), (Rows{"2|changed", "3|three", "4|four"}));
    EXPECT_EQ(lookup(4), Rows{"4|four"});
    run(m_xWriter, "UPDATE t SET NAME = 'again' WHERE ID = 4");
    EXPECT_EQ(lookup(4), Rows{"4|again"});

    // And the other way round, with the reader's row changes seeing the writer's rows.
    run(m_xReader, "UPDATE t SET NAME = 'by reader' WHERE ID = 3");
    EXPECT_EQ(all(m_xWriter), (Rows{"2|changed", "3|by reader", "4|again"}));
}

TEST_F(DbaseChangesTest, AppendsOfTwoConnectionsAreBothKept)
{
    ASSERT_EQ(all(m_xReader).size(), 3u);
    ASSERT_EQ(all(m_xWriter).size(), 3u);
    run(m_xWriter, "INSERT INTO t (ID, NAME) VALUES (4, 'writer')");
    // Appended after the writer's record, not over it.
    run(m_xReader, "INSERT INTO t (ID, NAME) VALUES (5, 'reader')");
    run(m_xWriter, "INSERT INTO t (ID, NAME) VALUES (6, 'writer')");
    const Rows expected{"1|one", "2|two", "3|three", "4|writer", "5|reader", "6|writer"};
    EXPECT_EQ(all(m_xReader), expected);
    EXPECT_EQ(all(m_xWriter), expected);
    // The file holds them for everyone else too.
    m_xReader->close();
    m_xReader = m_xManager->getConnection(url());
    EXPECT_EQ(all(m_xReader), expected);
}

TEST_F(DbaseChangesTest, AStatementSeesAnotherProgramsChangeInPlace)
{
    ASSERT_EQ(all(m_xReader), (Rows{"1|one", "2|two", "3|three"}));
    changeByPython({"2", "python", "3"});
    EXPECT_EQ(all(m_xReader), (Rows{"1|one", "2|python"}));
    // A change right after this connection's own write is seen as well.
    run(m_xReader, "UPDATE t SET NAME = 'ours' WHERE ID = 1");
    changeByPython({"2", "again"});
    EXPECT_EQ(all(m_xReader), (Rows{"1|ours", "2|again"}));
    EXPECT_EQ(readByPeers(path("t.dbf")), both("1|ours\n2|again\n"));
}

// The table's own write leaves the file's times to the next check; records read after the write
// must not hide a change another program made after it.
TEST_F(DbaseChangesTest, AChangeAfterTheTablesOwnWriteIsSeen)
{
    auto t = DbfTable::open(path("t.dbf"), {});
    ASSERT_TRUE(t);
    t->beginUpdate(1);
    t->setValue(1, DbfValue::makeText(ou("ours")));
    t->commit();
    ASSERT_TRUE(t->readRecord(2));
    EXPECT_EQ(show(t->value(1)), "two");
    changeByPython({"2", "python"});
    t->refresh();
    ASSERT_TRUE(t->readRecord(2));
    EXPECT_EQ(show(t->value(1)), "python");
    ASSERT_TRUE(t->readRecord(1));
    EXPECT_EQ(show(t->value(1)), "ours");
}

TEST_F(DbaseChangesTest, AnIndexIsBuiltFromTheRowsAsTheyAreNow)
{
    ASSERT_EQ(all(m_xReader).size(), 3u);
    run(m_xWriter, "INSERT INTO t (ID, NAME) VALUES (4, 'four')");
    run(m_xWriter, "UPDATE t SET NAME = 'deux' WHERE ID = 2");
    // The reader's catalog builds the index over NAME; lookups then go through it.
    orv::Reference<qdbcx::XTablesSupplier> catalog =
        orv::Reference<qdbcx::XDataDefinitionSupplier>(
            orv::Reference<qdbc::XDriverAccess>(m_xManager, orv::QUERY_THROW)
                ->getDriverByURL(url()),
            orv::QUERY_THROW)
            ->getDataDefinitionByConnection(m_xReader);
    catalogtest::appendIndex(orv::Reference<beans::XPropertySet>(
                                 catalog->getTables()->getByName(u"t"), orv::QUERY_THROW),
                             u"byname", u"NAME");
    auto byName = [&](const char* name)
    {
        return rowsOf(m_xReader->createStatement()->executeQuery(
            ou(std::string("SELECT ID, NAME FROM t WHERE NAME = '") + name + "'")));
    };
    EXPECT_EQ(byName("four"), Rows{"4|four"});
    EXPECT_EQ(byName("deux"), Rows{"2|deux"});
    EXPECT_EQ(byName("two"), Rows{});
}
