// The address book's statements and result set: a statement's condition becomes a query of the
// book's directory, whose matching cards are the rows the condition accepts.
#pragma once

#include "MQuery.hxx"

#include <file/FPreparedStatement.hxx>
#include <file/FResultSet.hxx>
#include <file/FResultSetMetaData.hxx>
#include <file/FStatement.hxx>

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>

namespace connectivity::mozab
{

/** The directory query's tree of a WHERE clause; none when the book's query cannot say it as
    SQL means it (the statement's own evaluation then judges the rows). rParameters holds the
    values of the markers from slot 1, in the order they are written. Without bRegExp (an
    LDAP directory's filters have none) LIKE patterns that need a regular expression are not
    translated. */
std::optional<MQueryNode> translateCondition(const OSQLParseNode* pWhereClause,
                                             const OSQLParseTreeIterator& rIterator,
                                             const ColumnAliasMap& rAliases,
                                             const OValueRefRow& rParameters, bool bRegExp = true);

/** The columns of an address book's result: an LDAP directory cannot search the two country
    fields, every other column is searchable. */
class OMozabResultSetMetaData : public file::OResultSetMetaData
{
public:
    OMozabResultSetMetaData(const rtl::Reference<OSQLColumns>& rxColumns,
                            const rtl::OUString& rTableName, file::OFileTable* pTable)
        : OResultSetMetaData(rxColumns, rTableName, pTable), m_xTable(pTable)
    {
    }
    bool isSearchable(sal_Int32 column) override;

private:
    rtl::Reference<file::OFileTable> m_xTable;
};

class OMozabResultSet : public file::OResultSet
{
public:
    OMozabResultSet(file::OStatement_Base* pStatement, OSQLParseTreeIterator& rIterator)
        : OResultSet(pStatement, rIterator)
    {
    }

    bool OpenImpl() override;
    orv::Reference<qdbc::XResultSetMetaData> getMetaData() override;

protected:
    // Accepted for the cards the directory query found, refused for the others.
    RowVerdict judgePositionedRow() override;
    // An LDAP directory's rows are this result set's own (see askDirectory).
    void doTableSpecials(const orv::Reference<qdbcxapi::XColumnsSupplier>& xTable) override;

private:
    // Runs the directory query of the condition once per execution.
    void startQuery();
    // The directory query of the tree; raises when it fails.
    void runQuery(OMozabConnection& rConnection, MQueryNode aExpression);
    // An LDAP directory's rows for this run: the cards the server answers the condition, or,
    // when the condition is no filter, the directory's cards, which the condition then judges;
    // at most "MaxRowCount" (else the maxHits preference, else 100) either way.
    void askDirectory();
    // A book's or mailing list's rows for this run of a SELECT: only the cards the directory
    // query found (that the list names) when it can say the condition, else the table's own.
    void chooseBookRows();

    enum class QueryState
    {
        NotStarted,
        Answered, // the found cards judge the rows
        Evaluated // the condition is evaluated row by row
    };
    QueryState m_eQueryState = QueryState::NotStarted;
    std::unique_ptr<MQuery> m_pQuery;
    std::unordered_set<std::string> m_aFound;   // uids of the matching cards
    bool m_bDirectoryRows = false;              // the table is this result set's LDAP answer
    rtl::Reference<OMozabTable> m_xBookTable;   // a book's or list's table answers stand in for
    rtl::Reference<OMozabTable> m_xAnswerTable; // the cards a run over the book found
};

class OMozabStatement : public file::OStatement
{
public:
    explicit OMozabStatement(file::OConnection* pConnection) : OStatement(pConnection) {}
    file::OResultSet* createResultSet() override;
    // CREATE TABLE makes a new address book of the profile; other texts run as in the base.
    orv::Reference<qdbc::XResultSet> executeQuery(const rtl::OUString& sql) override;
    sal_Int32 executeUpdate(const rtl::OUString& sql) override;
    bool execute(const rtl::OUString& sql) override;

private:
    // Makes the book when the text is a CREATE TABLE; false for every other text.
    bool createdBook(const rtl::OUString& rSql);
};

class OMozabPreparedStatement : public file::OPreparedStatement
{
public:
    explicit OMozabPreparedStatement(file::OConnection* pConnection)
        : OPreparedStatement(pConnection)
    {
    }
    file::OResultSet* createResultSet() override;
    orv::Reference<qdbc::XResultSetMetaData> getMetaData() override;
};

} // namespace connectivity::mozab
