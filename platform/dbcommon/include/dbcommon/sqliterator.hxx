// Reads a parse tree against a connection's tables: statement kind, tables with their range
// names, select-list columns, parameters, clauses.
#pragma once

#include <dbcommon/apinames.hxx>
#include <dbcommon/sqlnode.hxx>
#include <dbcommon/sqlparsecolumn.hxx>

#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <orv/Reference.hxx>
#include <rtl/ref.hxx>

#include <map>
#include <vector>

namespace connectivity
{

class OSQLParser;

enum OSQLStatementType
{
    SQL_STATEMENT_UNKNOWN = 0,
    SQL_STATEMENT_SELECT = 1,
    SQL_STATEMENT_INSERT = 2,
    SQL_STATEMENT_UPDATE = 3,
    SQL_STATEMENT_DELETE = 4,
    SQL_STATEMENT_ODBC_CALL = 5,
    SQL_STATEMENT_CREATE_TABLE = 6,
};

// Compares range names by the connection's case rule.
struct OSQLNameLess
{
    bool bCaseSensitive = true;
    bool operator()(const OUString& rLeft, const OUString& rRight) const;
};

// Range name (alias, else table name) to table.
using OSQLTables = std::map<OUString, orv::Reference<qdbcxapi::XColumnsSupplier>, OSQLNameLess>;

class OSQLParseTreeIterator
{
public:
    // xTables: the tables of the connection by name (elements offer XColumnsSupplier).
    OSQLParseTreeIterator(const orv::Reference<qdbc::XConnection>& xConnection,
                          const orv::Reference<container::XNameAccess>& xTables,
                          const OSQLParser& rParser, const OSQLParseNode* pRoot = nullptr);
    OSQLParseTreeIterator(const OSQLParseTreeIterator&) = delete;
    OSQLParseTreeIterator& operator=(const OSQLParseTreeIterator&) = delete;
    ~OSQLParseTreeIterator();

    // The tree is not owned; setting one forgets all results.
    void setParseTree(const OSQLParseNode* pNewParseTree);
    const OSQLParseNode* getParseTree() const { return m_pParseTree; }
    // Resolves tables, select-list columns, parameters and clauses of the tree.
    void traverseAll();

    OSQLStatementType getStatementType() const { return m_eStatementType; }
    const OSQLTables& getTables() const { return m_aTables; }
    bool hasErrors() const { return m_bHasErrors; }
    const qdbc::SQLException& getErrors() const { return m_aErrors; }

    // Select-list columns in select order, "*" and "t.*" expanded.
    const ::rtl::Reference<OSQLColumns>& getSelectColumns() const { return m_aSelectColumns; }
    // One column per parameter of the statement, depth first, left to right.
    const ::rtl::Reference<OSQLColumns>& getParameters() const { return m_aParameters; }
    // The column definitions of CREATE TABLE.
    const ::rtl::Reference<OSQLColumns>& getCreateColumns() const { return m_aCreateColumns; }

    // The clauses; null when absent.
    const OSQLParseNode* getWhereTree() const;
    const OSQLParseNode* getOrderTree() const;
    const OSQLParseNode* getGroupByTree() const;
    const OSQLParseNode* getHavingTree() const;

    // The column name and range of a column reference (empty range when unqualified).
    void getColumnRange(const OSQLParseNode* pColumnRef, OUString& rColumnName,
                        OUString& rTableRange) const;
    static void getColumnRange(const OSQLParseNode* pColumnRef,
                               const orv::Reference<qdbc::XConnection>& xConnection,
                               OUString& rColumnName, OUString& rTableRange);
    // The alias of a derived column, empty when none.
    static OUString getColumnAlias(const OSQLParseNode* pDerivedColumn);
    // Whether an expression uses a set function (COUNT, SUM, ...) outside a subquery.
    static bool isAggregateExpression(const OSQLParseNode* pExpression);

    bool isCaseSensitive() const { return m_bCaseSensitive; }
    const OSQLParser& getParser() const { return m_rParser; }
    void dispose();

private:
    void clear();
    void appendError(const OUString& rMessage);
    void traverseTableNames(const OSQLParseNode* pTableRefList);
    void traverseTableRef(const OSQLParseNode* pNode);
    // Resolves a table name node, enters it under its range; an unknown one is an error.
    void addTable(const OSQLParseNode* pTableName, const OUString& rRange);
    void traverseSelectColumns(const OSQLParseNode* pSelection);
    void appendTableColumns(const OUString& rRange,
                            const orv::Reference<qdbcxapi::XColumnsSupplier>& xTable);
    void appendColumn(const OSQLParseNode* pExpression, const OUString& rAlias);
    void traverseParameters(const OSQLParseNode* pNode, const OSQLParseNode* pComparedColumn);
    void traverseCreateColumns(const OSQLParseNode* pElements);
    orv::Reference<beans::XPropertySet>
    findColumn(const OUString& rColumnName, const OUString& rRange, OUString* pTableName) const;
    static OUString composeTableName(const OSQLParseNode* pTableName);

    orv::Reference<qdbc::XConnection> m_xConnection;
    orv::Reference<container::XNameAccess> m_xTableContainer;
    const OSQLParser& m_rParser;
    const OSQLParseNode* m_pParseTree = nullptr;
    OSQLStatementType m_eStatementType = SQL_STATEMENT_UNKNOWN;
    bool m_bCaseSensitive = true;
    OSQLTables m_aTables;
    std::vector<OUString> m_aTableOrder;                      // range names in FROM order
    std::map<OUString, OUString, OSQLNameLess> m_aTableNames; // range -> table name
    ::rtl::Reference<OSQLColumns> m_aSelectColumns;
    ::rtl::Reference<OSQLColumns> m_aParameters;
    ::rtl::Reference<OSQLColumns> m_aCreateColumns;
    bool m_bHasErrors = false;
    qdbc::SQLException m_aErrors;
};

} // namespace connectivity
