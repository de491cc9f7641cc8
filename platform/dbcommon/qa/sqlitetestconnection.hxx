#pragma once

// A small qdbc connection over an in-memory sqlite3 database for the catalog helpers' tests:
// its metadata answers from sqlite's catalog, its statements run on sqlite (or, in
// record-only mode, are only recorded) and every executed text is kept.

#include <dbcommon/databasemetadatabase.hxx>
#include <dbcommon/metadataresultset.hxx>

#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <cppo/implbase.hxx>

#include <map>
#include <string>
#include <vector>

struct sqlite3;

namespace dbtest
{

namespace orv = ::com::tav::quor::orv;
namespace lang = ::com::tav::quor::lang;
namespace beans = ::com::tav::quor::beans;
namespace container = ::com::tav::quor::container;
namespace qdbc = ::com::tav::quor::qdbc;
namespace util = ::com::tav::quor::util;

std::string str(const rtl::OUString& s);
rtl::OUString ustr(const std::string& s);

struct TestOptions
{
    std::string aQuote = "\"";
    bool bSchemas =
        false; ///< tables live in schema "main", which names take in definitions and statements
    bool bExecute = true; ///< false: statements are recorded, not run
    std::vector<beans::PropertyValue> aSettings;
};

struct TypeInfoEntry
{
    std::string aName;
    sal_Int32 nType;
    std::string aCreateParams;
};

class TestConnection;

class TestMetaData : public connectivity::ODatabaseMetaDataBase
{
public:
    TestMetaData(TestConnection& rConnection, const orv::Sequence<beans::PropertyValue>& rInfo);

    /** Answers of the plain yes/no questions, by operation name (false when not set). */
    std::map<std::string, bool> m_aAnswers;
    std::vector<TypeInfoEntry> m_aTypeInfo;
    /** Rows of getTablePrivileges: table, grantee, privilege. */
    std::vector<std::vector<std::string>> m_aPrivileges;
    std::string m_aUserName = "me";

    rtl::OUString getUserName() override;
    orv::Reference<qdbc::XResultSet>
    getTablePrivileges(const orv::Any& catalog, const rtl::OUString& schemaPattern,
                       const rtl::OUString& tableNamePattern) override;

    orv::Reference<qdbc::XResultSet> getTables(const orv::Any& catalog,
                                               const rtl::OUString& schemaPattern,
                                               const rtl::OUString& tableNamePattern,
                                               const orv::Sequence<rtl::OUString>& types) override;
    orv::Reference<qdbc::XResultSet> getColumns(const orv::Any& catalog,
                                                const rtl::OUString& schemaPattern,
                                                const rtl::OUString& tableNamePattern,
                                                const rtl::OUString& columnNamePattern) override;
    orv::Reference<qdbc::XResultSet> getPrimaryKeys(const orv::Any& catalog,
                                                    const rtl::OUString& schema,
                                                    const rtl::OUString& table) override;
    orv::Reference<qdbc::XResultSet> getImportedKeys(const orv::Any& catalog,
                                                     const rtl::OUString& schema,
                                                     const rtl::OUString& table) override;
    orv::Reference<qdbc::XResultSet> getIndexInfo(const orv::Any& catalog,
                                                  const rtl::OUString& schema,
                                                  const rtl::OUString& table, bool unique,
                                                  bool approximate) override;

#include "sqlitetestmetadata_stubs.inc"

protected:
    orv::Reference<qdbc::XResultSet> impl_getTypeInfo_throw() override;
    rtl::OUString impl_getIdentifierQuoteString_throw() override;
    bool impl_isCatalogAtStart_throw() override
    {
        return true;
    }
    rtl::OUString impl_getCatalogSeparator_throw() override
    {
        return rtl::OUString();
    }
    bool impl_supportsCatalogsInTableDefinitions_throw() override
    {
        return false;
    }
    bool impl_supportsSchemasInTableDefinitions_throw() override;
    bool impl_supportsCatalogsInDataManipulation_throw() override
    {
        return false;
    }
    bool impl_supportsSchemasInDataManipulation_throw() override;
    bool impl_supportsMixedCaseQuotedIdentifiers_throw() override
    {
        return true;
    }
    bool impl_supportsAlterTableWithAddColumn_throw() override
    {
        return true;
    }
    bool impl_supportsAlterTableWithDropColumn_throw() override
    {
        return true;
    }
    sal_Int32 impl_getMaxStatements_throw() override
    {
        return 0;
    }
    sal_Int32 impl_getMaxTablesInSelect_throw() override
    {
        return 0;
    }
    bool impl_storesMixedCaseQuotedIdentifiers_throw() override
    {
        return true;
    }

private:
    bool answer(const char* pName) const;
    TestConnection& m_rConnection;
};

class TestConnection : public cppo::WeakImplHelper<qdbc::XConnection>
{
public:
    explicit TestConnection(TestOptions aOptions = TestOptions());
    ~TestConnection() override;

    /** Runs SQL on the database directly (fixtures); fails the test on an error. */
    void exec(const std::string& rSql);
    /** The rows of a query, each row its cells joined by "|". */
    std::vector<std::string> query(const std::string& rSql);
    /** Runs a statement text as a statement of this connection does. */
    void runStatement(const rtl::OUString& rSql);
    /** Runs a query as a statement of this connection does: a result without rows that
        describes its columns. */
    orv::Reference<qdbc::XResultSet> runQuery(const rtl::OUString& rSql);

    const TestOptions& options() const { return m_aOptions; }
    TestMetaData& meta() { return *m_pMeta; }
    sqlite3* db() { return m_pDb; }

    std::vector<std::string> m_aExecuted; ///< statements, in order
    std::vector<std::string> m_aQueries;  ///< queries, in order
    int m_nStatementsCreated = 0;
    int m_nStatementsDisposed = 0;

    orv::Reference<qdbc::XStatement> createStatement() override;
    orv::Reference<qdbc::XPreparedStatement> prepareStatement(const rtl::OUString&) override
    {
        return {};
    }
    orv::Reference<qdbc::XPreparedStatement> prepareCall(const rtl::OUString&) override
    {
        return {};
    }
    rtl::OUString nativeSQL(const rtl::OUString& sql) override { return sql; }
    void setAutoCommit(bool) override {}
    bool getAutoCommit() override { return true; }
    void commit() override {}
    void rollback() override {}
    bool isClosed() override { return false; }
    orv::Reference<qdbc::XDatabaseMetaData> getMetaData() override { return m_xMeta; }
    void setReadOnly(bool) override {}
    bool isReadOnly() override { return false; }
    void setCatalog(const rtl::OUString&) override {}
    rtl::OUString getCatalog() override { return {}; }
    void setTransactionIsolation(sal_Int32) override {}
    sal_Int32 getTransactionIsolation() override { return 0; }
    orv::Reference<container::XNameAccess> getTypeMap() override { return {}; }
    void setTypeMap(const orv::Reference<container::XNameAccess>&) override {}
    void close() override {}

private:
    TestOptions m_aOptions;
    sqlite3* m_pDb = nullptr;
    TestMetaData* m_pMeta;
    orv::Reference<qdbc::XDatabaseMetaData> m_xMeta;
};

} // namespace dbtest
