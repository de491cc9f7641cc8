// Relations stored as foreign keys of a PostgreSQL server the test starts (through ODBC, over
// the catalog the table designer makes for drivers without one): the key made, turned towards
// the primary key, named by the database, dropped again, and the cardinality of each kind of
// relation; what the server holds is read back by psql.
#include <querydesign/tableconnectiondata.hxx>
#include <tabledesign/designcatalog.hxx>

#include "dbfrontoffice.hxx"
#include "odbcservers.hxx"
#include "tempdir.hxx"

#include <com/tav/quor/qdbc/XDriverManager.hxx>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace qdbc = com::tav::quor::qdbc;
using quortest::ou;
using rtl::OUString;

class RelationDataTest : public quortest::DatabaseOfficeTest
{
protected:
    static void SetUpTestSuite()
    {
        startOffice("relationdata", DATAACCESS_DEFAULTS_QCD, {u"libodbcdrv.so"});
        s_pPostgres = std::make_unique<odbctest::PostgresServer>();
        s_sError = odbctest::startServerForOdbc(*s_pPostgres);
        if (!s_sError.empty())
            return;
        odbctest::serverSources(s_pPostgres.get(), nullptr).writeForProcess();
    }
    static void TearDownTestSuite()
    {
        if (s_pPostgres)
            s_pPostgres->stop();
        s_pPostgres.reset();
        DatabaseOfficeTest::TearDownTestSuite();
    }

    void SetUp() override
    {
        ASSERT_EQ(s_sError, "") << "the server could not start";
        std::string aOut;
        ASSERT_TRUE(
            s_pPostgres->psql("quordb",
                              "DROP TABLE IF EXISTS child, parent, pair, other CASCADE;"
                              "CREATE TABLE parent (id INTEGER PRIMARY KEY, name VARCHAR(20));"
                              "CREATE TABLE child (id INTEGER PRIMARY KEY, parent_id INTEGER);"
                              "CREATE TABLE pair (a INTEGER, b INTEGER, PRIMARY KEY (a, b));"
                              "CREATE TABLE other (x INTEGER, y INTEGER);",
                              &aOut))
            << aOut;
        orv::Reference<qdbc::XDriverManager> xManager(
            s_xORB->createInstance(u"com.tav.quor.qdbc.DriverManager"), orv::QUERY_THROW);
        m_xConnection = xManager->getConnectionWithInfo(
            u"qdbc:odbc:qpg", {quortest::arg(u"user", orv::Any(ou(odbctest::testUser()))),
                               quortest::arg(u"password", orv::Any(ou(odbctest::testPassword())))});
        ASSERT_TRUE(m_xConnection.is());
        m_xTables = dared::designTablesSupplier(m_xConnection)->getTables();
    }
    void TearDown() override
    {
        m_xTables.clear();
        if (m_xConnection.is())
            m_xConnection->close();
        m_xConnection.clear();
    }

    dared::TTableWindowData table(const char* pName)
    {
        const OUString aName = u"quordb.public." + ou(pName);
        orv::Reference<beans::XPropertySet> xTable;
        if (m_xTables->hasByName(aName))
            m_xTables->getByName(aName) >>= xTable;
        EXPECT_TRUE(xTable.is()) << pName;
        return std::make_shared<dared::OTableWindowData>(xTable, aName);
    }

    /** The server's foreign keys: "name|table|definition" each. */
    static std::string foreignKeys()
    {
        std::string aOut;
        EXPECT_TRUE(s_pPostgres->psql("quordb",
                                      "SELECT conname, conrelid::regclass, "
                                      "pg_get_constraintdef(oid) FROM pg_constraint WHERE "
                                      "contype = 'f' ORDER BY conname",
                                      &aOut))
            << aOut;
        return aOut;
    }

    static inline std::unique_ptr<odbctest::PostgresServer> s_pPostgres;
    static inline std::string s_sError;
    orv::Reference<qdbc::XConnection> m_xConnection;
    orv::Reference<com::tav::quor::container::XNameAccess> m_xTables;
};

// Relations of each kind: where the key is stored, what the server holds, the name the
// relation takes, its cardinality.
TEST_F(RelationDataTest, RelationsAreStoredAsForeignKeysOfTheirTable)
{
    using C = dared::ERelationCardinality;
    struct Case
    {
        const char* from;
        const char* fromField;
        const char* to;
        const char* toField;
        std::string keys;
        const char* name;
        C cardinality;
    };
    // The key's name: the table's own name, then the referenced table's full name.
    const Case aCases[] = {
        {"child", "parent_id", "parent", "id",
         "childquordb.public.parent|child|FOREIGN KEY (parent_id) REFERENCES "
         "parent(id)\n",
         "childquordb.public.parent", C::ManyOne},
        // Drawn from the key: stored on the other table all the same.
        {"parent", "id", "child", "parent_id",
         "childquordb.public.parent|child|FOREIGN KEY (parent_id) REFERENCES "
         "parent(id)\n",
         "childquordb.public.parent", C::ManyOne},
        {"child", "id", "parent", "id",
         "childquordb.public.parent|child|FOREIGN KEY (id) REFERENCES parent(id)\n",
         "childquordb.public.parent", C::OneOne},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(std::string(c.from) + "." + c.fromField);
        SetUp();
        dared::ORelationTableConnectionData aRelation(table(c.from), table(c.to), OUString());
        aRelation.addLine(ou(c.fromField), ou(c.toField));
        ASSERT_TRUE(aRelation.update());
        EXPECT_EQ(foreignKeys(), c.keys);
        EXPECT_EQ(quortest::utf8(aRelation.connectionName()), c.name);
        EXPECT_EQ(aRelation.cardinality(), c.cardinality);
        // Dropped again, the server holds no key.
        EXPECT_TRUE(aRelation.dropForeignKey());
        EXPECT_EQ(foreignKeys(), "");
        TearDown();
    }
}

// A key of two columns is never covered; an empty name drops nothing.
TEST_F(RelationDataTest, CardinalityNeedsASingleColumnPrimaryKey)
{
    dared::ORelationTableConnectionData aRelation(table("other"), table("pair"), OUString());
    aRelation.addLine(u"x", u"a");
    aRelation.addLine(u"y", u"b");
    aRelation.computeCardinality();
    EXPECT_EQ(aRelation.cardinality(), dared::ERelationCardinality::Undefined);
    EXPECT_TRUE(aRelation.dropForeignKey());
    dared::ORelationTableConnectionData aSame(aRelation.referencingTableData(),
                                              aRelation.referencedTableData(), OUString());
    aSame.copyConnectionData(aRelation);
    EXPECT_TRUE(dared::ORelationTableConnectionData::sameRelation(aRelation, aSame));
    aSame.setUpdateRules(0);
    EXPECT_FALSE(dared::ORelationTableConnectionData::sameRelation(aRelation, aSame));
}

} // namespace
