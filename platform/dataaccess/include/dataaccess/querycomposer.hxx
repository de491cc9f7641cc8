// The single-select query composer: a SELECT statement with an additional filter, HAVING
// clause and order that the user sets or builds column by column, composed into one
// statement over the SQL parser.

#pragma once

#include <com/tav/quor/qdb/XSingleSelectQueryAnalyzer.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <cppo/implbase.hxx>
#include <dbcommon/sqlparsecolumn.hxx>
#include <orv/Any.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

#include <memory>
#include <vector>

namespace connectivity
{
class OSQLParseNode;
}

namespace dataaccess
{

namespace orv = com::tav::quor::orv;

/** The service a connection's factory makes a composer for. */
inline constexpr char16_t SINGLE_SELECT_QUERY_COMPOSER_SERVICE[] =
    u"com.tav.quor.qdb.SingleSelectQueryComposer";

/** The operator of one criterion of a structured filter (the numbers of the office's
    filter operator constants). */
enum class FilterOperator : sal_Int32
{
    EQUAL = 1,
    NOT_EQUAL = 2,
    LESS = 3,
    GREATER = 4,
    LESS_EQUAL = 5,
    GREATER_EQUAL = 6,
    LIKE = 7,
    NOT_LIKE = 8,
    SQLNULL = 9,
    NOT_SQLNULL = 10
};

/** One criterion: column, operator and the value as SQL literal text ("'pear'", "3"); empty
    for the null tests. */
struct FilterCriterion
{
    rtl::OUString Column;
    FilterOperator Operator = FilterOperator::EQUAL;
    rtl::OUString Value;

    bool operator==(const FilterCriterion& r) const
    {
        return Column == r.Column && Operator == r.Operator && Value == r.Value;
    }
};

/** Criteria ANDed within an inner vector, inner vectors ORed. */
using StructuredFilter = std::vector<std::vector<FilterCriterion>>;

/** The column a criterion or order entry is built from: its name as the statement knows it,
    the type (qdbc DataType) that decides how the value is written, and the value. */
struct ColumnValue
{
    rtl::OUString Name;
    sal_Int32 Type = 0;
    orv::Any Value; // void: NULL
};

/** A parameter of a statement as it binds: its name for the one who enters it (Named when
    the statement gives it, as ":name"), and the type (qdbc DataType) of the column it is
    compared with, VARCHAR when there is none. */
struct ParameterDescription
{
    rtl::OUString Name;
    sal_Int32 Type = com::tav::quor::qdbc::DataType::VARCHAR;
    bool Named = false;
};

/** The statement a driver runs and its parameters in binding order. */
struct DriverStatement
{
    rtl::OUString Statement;
    std::vector<ParameterDescription> Parameters;
};

class OSingleSelectQueryComposer
    : public cppo::WeakImplHelper<com::tav::quor::qdb::XSingleSelectQueryAnalyzer>
{
public:
    /** Names are quoted with the connection's identifier quote string; without a connection
        with the standard double quote. */
    explicit OSingleSelectQueryComposer(
        const orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection);
    ~OSingleSelectQueryComposer() override;

    /** The statement the composer starts from. Raises an SQL exception (state 42000) when it is
        not one SELECT the parser reads; the composer is then unchanged. Filter, HAVING clause
        and order are cleared. */
    void setQuery(const rtl::OUString& rQuery) override;
    /** A table (command type 0, "SELECT * FROM" the quoted name) or a statement (2). */
    void setCommand(const rtl::OUString& rCommand, sal_Int32 nCommandType);
    rtl::OUString getQuery() override { return m_aQuery; }
    /** The statement with every table reference that names a query of the connection's data
        source (and no table of the connection) replaced by the query's statement, itself
        substituted, as a derived table under the query's name or the range the statement
        gives it. A query that refers to itself, or one kept without escape processing that
        the parser cannot read, raises an SQL exception (state 42000). */
    rtl::OUString getQueryWithSubstitution() override;
    /** As getQueryWithSubstitution, but empty when the statement names no stored query, so
        that a statement without one goes on as written rather than printed anew. */
    rtl::OUString getQueryWithSubstitutionIfAny();

    /** The columns of the select list: "Name" (the alias where there is one), "RealName" (the
        table column, or the text of an expression as the statement writes it), "TableName",
        "Function" (an expression) and "AggregateFunction" (an expression over a set function:
        criteria on it go into the HAVING clause). "*" gives the columns of the tables the
        connection knows. */
    rtl::Reference<connectivity::OSQLColumns> getColumns() const;

    /** The additional criteria; each must parse as a condition, else an SQL exception leaves
        the previous value. Empty removes it. */
    void setFilter(const rtl::OUString& rFilter);
    rtl::OUString getFilter() const { return m_aFilter; }
    void setHavingClause(const rtl::OUString& rHaving);
    rtl::OUString getHavingClause() const { return m_aHaving; }
    /** The order replaces the statement's own ORDER BY while it is not empty. */
    void setOrder(const rtl::OUString& rOrder);
    rtl::OUString getOrder() const { return m_aOrder; }

    /** Appends "column = value" (IS NULL for a null value) to the filter, joined with AND when
        bAnd is set and with OR otherwise. The value is written as a literal of the column's
        type, never pasted in as text. */
    void appendFilterByColumn(const ColumnValue& rColumn, bool bAnd);
    void appendHavingClauseByColumn(const ColumnValue& rColumn, bool bAnd);
    void appendOrderByColumn(const rtl::OUString& rColumnName, bool bAscending);

    /** The filter as criteria; a filter these cannot describe (functions, nested ORs inside
        an AND) gives an empty result. */
    StructuredFilter getStructuredFilter() const;
    void setStructuredFilter(const StructuredFilter& rFilter);
    /** The same for the HAVING clause. Read back, a criterion names its column as the select
        list does (an aggregate by its alias, a qualified column by its name), with the column
        on the left ("5 < a" reads as "a > 5"). */
    StructuredFilter getStructuredHavingClause() const;
    void setStructuredHavingClause(const StructuredFilter& rHaving);

    /** The statement with its own WHERE and HAVING ANDed with the additional ones, and the
        additional order in place of its own. */
    rtl::OUString getComposedQuery() const;
    /** Like getComposedQuery, with a filter and HAVING clause given for this call only;
        bApplyFilter false leaves the additional filter and HAVING clause out. */
    rtl::OUString composeWith(bool bApplyFilter) const;
    /** The statement without its own WHERE condition, with the additional filter, HAVING
        clause and order. */
    rtl::OUString composeWithoutOwnCondition() const;

    /** The parameters of the statement, in order: a named one by its name, one compared
        with a column by the column's name, any other empty. */
    std::vector<rtl::OUString> getParameterNames() const;

    /** composeWith for the driver: every named parameter (":name") is written as "?", since
        drivers bind by position only, and the parameters of the whole composed statement
        (the additional filter's among them) are described in binding order. */
    DriverStatement composeForDriver(bool bApplyFilter) const;

    /** An SQL literal of the value for a column of the type, quotes doubled. */
    static rtl::OUString literalOf(sal_Int32 nType, const orv::Any& rValue);

private:
    rtl::OUString compose(bool bApplyFilter, bool bOwnCondition) const;
    rtl::OUString quoted(const rtl::OUString& rName) const;
    void checkCondition(const rtl::OUString& rCondition, const char* pWhat) const;
    rtl::OUString criterionOf(const ColumnValue& rColumn) const;
    /** The text that stands for a select-list column in a criterion: the expression the select
        list gives for that name, else the quoted name. */
    rtl::OUString termOf(const rtl::OUString& rName) const;
    /** The select-list name of a term, empty when the term is no column of it nor a column. */
    rtl::OUString nameOfTerm(const connectivity::OSQLParseNode* pTerm) const;
    StructuredFilter readCriteria(const rtl::OUString& rClause, const char16_t* pPrefix) const;
    rtl::OUString writeCriteria(const StructuredFilter& rCriteria) const;
    struct Substitution;
    rtl::OUString substituted(const connectivity::OSQLParseNode& rTree,
                              Substitution& rContext) const;
    rtl::OUString substitutedQueries(bool& rAny);
    rtl::OUString print(const connectivity::OSQLParseNode* pNode) const;

    orv::Reference<com::tav::quor::qdbc::XConnection> m_xConnection;
    rtl::OUString m_aQuote;
    rtl::OUString m_aQuery;
    std::unique_ptr<connectivity::OSQLParseNode> m_pTree;
    rtl::OUString m_aFilter;
    rtl::OUString m_aHaving;
    rtl::OUString m_aOrder;
};

} // namespace dataaccess
