#include "sqlitetestconnection.hxx"

#include <dbcommon/autoretrieving.hxx>
#include <dbcommon/dbmetadata.hxx>
#include <dbcommon/sqlexceptioninfo.hxx>

#include <com/tav/quor/orv/RuntimeException.hxx>
#include <orv/TypeDescription.hxx>

#include <gtest/gtest.h>

using namespace dbtest;
using dbtools::SQLExceptionInfo;
using TYPE = dbtools::SQLExceptionInfo::TYPE;

namespace
{

qdbc::SQLException exception(const char16_t* pMessage, const orv::Any& rNext = orv::Any())
{
    qdbc::SQLException aError;
    aError.Message = pMessage;
    aError.SQLState = u"S1000";
    aError.ErrorCode = 7;
    aError.NextException = rNext;
    return aError;
}

qdbc::SQLWarning warning(const char16_t* pMessage)
{
    qdbc::SQLWarning aWarning;
    aWarning.Message = pMessage;
    return aWarning;
}

// The chain as "kind:message" entries.
std::vector<std::string> chain(const SQLExceptionInfo& rInfo)
{
    std::vector<std::string> aEntries;
    dbtools::SQLExceptionIteratorHelper aIter(rInfo);
    while (aIter.hasMoreElements())
    {
        SQLExceptionInfo aEntry = aIter.next();
        aEntries.push_back(std::to_string(int(aEntry.getType())) + ":" +
                           str(aEntry.getException()->Message));
    }
    return aEntries;
}

} // namespace

TEST(SQLExceptionInfo, ClassifiesWhatItHolds)
{
    struct Case
    {
        orv::Any value;
        TYPE type;
        bool kindOfException;
    };
    const Case aCases[] = {
        {orv::Any(exception(u"e")), TYPE::SQLException, true},
        {orv::Any(warning(u"w")), TYPE::SQLWarning, true},
        {orv::Any(sal_Int32(5)), TYPE::Undefined, false},
        {orv::Any(), TYPE::Undefined, false},
        {orv::Any(orv::RuntimeException()), TYPE::Undefined, false},
    };
    for (const Case& c : aCases)
    {
        SQLExceptionInfo aInfo(c.value);
        EXPECT_EQ(c.type, aInfo.getType()) << str(c.value.getValueTypeName());
        EXPECT_EQ(c.type != TYPE::Undefined, aInfo.isValid());
        EXPECT_EQ(c.kindOfException, aInfo.isKindOf(TYPE::SQLException));
        EXPECT_EQ(c.type == TYPE::Undefined, aInfo.getException() == nullptr);
        EXPECT_EQ(c.type == TYPE::Undefined, !aInfo.get().hasValue()) << "only SQL errors are kept";
    }
    EXPECT_TRUE(SQLExceptionInfo(warning(u"w")).isKindOf(TYPE::SQLWarning));
    EXPECT_FALSE(SQLExceptionInfo(exception(u"e")).isKindOf(TYPE::SQLWarning));
}

TEST(SQLExceptionInfo, AppendBuildsTheChainInOrder)
{
    SQLExceptionInfo aInfo;
    aInfo.append(TYPE::SQLException, u"first", u"HY000", 1);
    EXPECT_EQ(TYPE::SQLException, aInfo.getType());
    aInfo.append(TYPE::SQLWarning, u"second", u"01000", 2);
    aInfo.append(TYPE::SQLException, u"third");
    aInfo.append(TYPE::Undefined, u"ignored");
    EXPECT_EQ((std::vector<std::string>{"0:first", "1:second", "0:third"}), chain(aInfo));

    dbtools::SQLExceptionIteratorHelper aIter(aInfo);
    std::vector<std::pair<std::string, sal_Int32>> aStates;
    while (const qdbc::SQLException* p = aIter.nextException())
        aStates.emplace_back(str(p->SQLState), p->ErrorCode);
    EXPECT_EQ((std::vector<std::pair<std::string, sal_Int32>>{{"HY000", 1}, {"01000", 2}, {"", 0}}),
              aStates);
    EXPECT_EQ(nullptr, aIter.nextException());
}

TEST(SQLExceptionInfo, CopiesAreIndependent)
{
    const qdbc::SQLException aOriginal = exception(u"base", orv::Any(warning(u"next")));
    SQLExceptionInfo aInfo(aOriginal);
    SQLExceptionInfo aCopy(aInfo);
    aCopy.append(TYPE::SQLException, u"added");
    EXPECT_EQ((std::vector<std::string>{"0:base", "1:next", "0:added"}), chain(aCopy));
    EXPECT_EQ((std::vector<std::string>{"0:base", "1:next"}), chain(aInfo));
    EXPECT_EQ((std::vector<std::string>{"0:base", "1:next"}), chain(SQLExceptionInfo(aOriginal)));
}

TEST(SQLExceptionInfo, ChainStopsAtAValueThatIsNoSQLError)
{
    SQLExceptionInfo aInfo(exception(u"top", orv::Any(orv::RuntimeException())));
    EXPECT_EQ((std::vector<std::string>{"0:top"}), chain(aInfo));
    aInfo.append(TYPE::SQLException, u"after");
    // The foreign value ends the chain; append puts the new error in its place.
    EXPECT_EQ((std::vector<std::string>{"0:top", "0:after"}), chain(aInfo));
    EXPECT_TRUE(chain(SQLExceptionInfo()).empty());
}

TEST(SQLExceptionInfo, ContextWithoutItsTypeIsAPlainException)
{
    SQLExceptionInfo aInfo;
    aInfo.append(TYPE::SQLContext, u"context");
    EXPECT_TRUE(aInfo.isValid());
    EXPECT_EQ(orv::TypeDescription(dbtools::SQL_CONTEXT_TYPE_NAME).is() ? TYPE::SQLContext
                                                                        : TYPE::SQLException,
              aInfo.getType());
    EXPECT_EQ("context", str(aInfo.getException()->Message));
}

TEST(SQLExceptionInfo, ThrowsWithTheHeldType)
{
    EXPECT_THROW(SQLExceptionInfo(warning(u"w")).doThrow(), qdbc::SQLWarning);
    try
    {
        SQLExceptionInfo(exception(u"e", orv::Any(warning(u"w")))).doThrow();
        FAIL() << "nothing thrown";
    }
    catch (const qdbc::SQLWarning&)
    {
        FAIL() << "an exception is not thrown as a warning";
    }
    catch (const qdbc::SQLException& e)
    {
        EXPECT_EQ("e", str(e.Message));
        EXPECT_EQ(7, e.ErrorCode);
        EXPECT_TRUE(SQLExceptionInfo(e.NextException).isKindOf(TYPE::SQLWarning));
    }
    EXPECT_NO_THROW(SQLExceptionInfo().doThrow());
}

TEST(AutoRetrieving, TransformsInsertStatements)
{
    struct Case
    {
        bool enabled;
        const char16_t* statement;
        const char16_t* sql;
        const char* expected;
    };
    const Case aCases[] = {
        {true, u"SELECT MAX(id) FROM $table", u"INSERT INTO orders (a) VALUES (1)",
         "SELECT MAX(id) FROM orders"},
        {true, u"SELECT MAX(id) FROM $table", u"  insert\tinto \"my table\"(a) VALUES (1)",
         "SELECT MAX(id) FROM \"my table\""},
        {true, u"CALL IDENTITY()", u"INSERT INTO t VALUES (1)", "CALL IDENTITY()"},
        {true, u"SELECT MAX(id) FROM $table", u"UPDATE t SET a = 1", ""},
        {true, u"SELECT MAX(id) FROM $table", u"INSERTED INTO t", ""},
        {true, u"SELECT MAX(id) FROM $table", u"INSERT INTO", ""},
        {false, u"SELECT MAX(id) FROM $table", u"INSERT INTO t VALUES (1)", ""},
        {true, u"", u"INSERT INTO t VALUES (1)", ""},
    };
    struct Connection : connectivity::OAutoRetrievingBase
    {
    };
    for (const Case& c : aCases)
    {
        Connection aConnection;
        aConnection.setAutoRetrievingEnabled(c.enabled);
        aConnection.setAutoRetrievingStatement(c.statement);
        EXPECT_EQ(c.expected, str(aConnection.getTransformedGeneratedStatement(c.sql)))
            << str(c.sql);
    }
}

TEST(DatabaseMetaData, AnswersFromTheMetaDataAndFalseWithout)
{
    dbtools::DatabaseMetaData aEmpty;
    EXPECT_FALSE(aEmpty.isConnected());
    EXPECT_FALSE(aEmpty.supportsSubqueriesInFrom());
    EXPECT_FALSE(aEmpty.supportsRelations());
    EXPECT_FALSE(aEmpty.supportsColumnAliasInOrderBy());
    EXPECT_FALSE(aEmpty.displayEmptyTableFolders());

    struct Case
    {
        const char* answer;
        bool subqueries, relations, alias, emptyFolders;
    };
    const Case aCases[] = {
        {"", false, false, false, true},
        {"supportsCorrelatedSubqueries", true, false, false, true},
        {"supportsIntegrityEnhancementFacility", false, true, false, true},
        {"supportsColumnAliasing", false, false, true, true},
        {"usesLocalFilePerTable", false, false, false, false},
    };
    for (const Case& c : aCases)
    {
        rtl::Reference<TestConnection> xConnection(new TestConnection);
        xConnection->meta().m_aAnswers[c.answer] = true;
        dbtools::DatabaseMetaData aMeta(xConnection.get());
        EXPECT_TRUE(aMeta.isConnected());
        EXPECT_EQ(c.subqueries, aMeta.supportsSubqueriesInFrom()) << c.answer;
        EXPECT_EQ(c.relations, aMeta.supportsRelations()) << c.answer;
        EXPECT_EQ(c.alias, aMeta.supportsColumnAliasInOrderBy()) << c.answer;
        EXPECT_EQ(c.emptyFolders, aMeta.displayEmptyTableFolders()) << c.answer;
    }
}
