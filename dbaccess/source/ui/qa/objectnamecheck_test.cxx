// The check of a new table's or query's name by the connection's object names tool: made only
// for tables and queries on a connection that offers the tool, the tool's refusal (with its
// chain) becoming the error shown, other failures passed to the caller.
#include <misc/objectnamecheck.hxx>

#include "dbfrontoffice.hxx"
#include "stubconnection.hxx"

#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/qdb/tools/XConnectionTools.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XDriverManager.hxx>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace
{

namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;
namespace tools = com::tav::quor::qdb::tools;
using rtl::OUString;

// Refuses "taken" with a chained error, fails on "broken" with a runtime error.
class ScriptedNames : public cppo::WeakImplHelper<tools::XObjectNames>
{
public:
    void checkNameForCreate(sal_Int32 nCommandType, const OUString& rName) override
    {
        aAsked.emplace_back(nCommandType, rName);
        if (rName == "broken")
            throw orv::RuntimeException(u"gone", nullptr);
        if (rName != "taken")
            return;
        qdbc::SQLException aCause(u"a table of that name exists", nullptr, u"42S01", 0, {});
        throw qdbc::SQLException(u"The name is in use.", nullptr, u"HY000", 0, orv::Any(aCause));
    }
    std::vector<std::pair<sal_Int32, OUString>> aAsked;
};

class ToolConnection : public quortest::StubConnection<tools::XConnectionTools>
{
public:
    explicit ToolConnection(orv::Reference<tools::XObjectNames> xNames)
        : m_xNames(std::move(xNames))
    {
    }
    orv::Reference<tools::XObjectNames> getObjectNames() override { return m_xNames; }

private:
    orv::Reference<tools::XObjectNames> m_xNames;
};

class NameCheckTest : public quortest::DatabaseOfficeTest
{
protected:
    static void SetUpTestSuite()
    {
        startOffice("namecheck", DATAACCESS_DEFAULTS_QCD, {u"libdbasedrv.so"});
    }
};

} // namespace

TEST_F(NameCheckTest, TheToolsRefusalBecomesTheErrorShown)
{
    auto* pNames = new ScriptedNames;
    const orv::Reference<tools::XObjectNames> xNames(pNames);
    const orv::Reference<qdbc::XConnection> xConnection(new ToolConnection(xNames));
    const dared::DynamicTableOrQueryNameCheck aTables(xConnection, 0);
    const dared::DynamicTableOrQueryNameCheck aQueries(xConnection, 1);
    dbtools::SQLExceptionInfo aError;
    EXPECT_TRUE(aTables.validateName(u"fresh", aError));
    EXPECT_FALSE(aError.isValid());
    EXPECT_FALSE(aQueries.validateName(u"taken", aError));
    ASSERT_TRUE(aError.isValid());
    EXPECT_EQ(OUString(u"The name is in use."), aError.getException()->Message);
    qdbc::SQLException aCause;
    ASSERT_TRUE(aError.getException()->NextException >>= aCause) << "the chain is kept";
    EXPECT_EQ(OUString(u"42S01"), aCause.SQLState);
    EXPECT_THROW(aTables.validateName(u"broken", aError), orv::RuntimeException);
    const std::vector<std::pair<sal_Int32, OUString>> aExpected{
        {0, u"fresh"}, {1, u"taken"}, {0, u"broken"}};
    EXPECT_EQ(aExpected, pNames->aAsked);
}

TEST_F(NameCheckTest, OnlyTablesAndQueriesOnAConnectionWithTheTool)
{
    const orv::Reference<qdbc::XConnection> xConnection(new ToolConnection(new ScriptedNames));
    for (sal_Int32 nType : {2, -1, 3})
        EXPECT_THROW(dared::DynamicTableOrQueryNameCheck(xConnection, nType),
                     com::tav::quor::lang::IllegalArgumentException)
            << nType;
    EXPECT_THROW(dared::DynamicTableOrQueryNameCheck(
                     orv::Reference<qdbc::XConnection>(new ToolConnection({})), 0),
                 com::tav::quor::lang::IllegalArgumentException)
        << "tools without object names";

    // A driver's own connection offers no tools.
    ASSERT_TRUE(s_xContext.is());
    const std::string sDir = s_pDir->file("dbase");
    std::filesystem::create_directories(sDir);
    orv::Reference<qdbc::XDriverManager> xManager(
        s_xORB->createInstance(u"com.tav.quor.qdbc.DriverManager"), orv::QUERY_THROW);
    const orv::Reference<qdbc::XConnection> xDbase =
        xManager->getConnection(u"qdbc:dbase:" + quortest::fileUrlOf(sDir));
    ASSERT_TRUE(xDbase.is());
    EXPECT_THROW(dared::DynamicTableOrQueryNameCheck(xDbase, 0),
                 com::tav::quor::lang::IllegalArgumentException);
    xDbase->close();
}
