// The single-select query composer: a SELECT with its filter, HAVING and order read and set as
// structured criteria.
#include <dataaccess/querycomposer.hxx>

#include "connection.hxx"

#include <cppo/exception.hxx>
#include <dataaccess/datasource.hxx>

#include <algorithm>
#include <functional>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <com/tav/quor/util/Date.hxx>
#include <com/tav/quor/util/DateTime.hxx>
#include <com/tav/quor/util/Time.hxx>
#include <dbcommon/dbexception.hxx>
#include <dbcommon/dbtools.hxx>
#include <dbcommon/rowvalue.hxx>
#include <dbcommon/sqliterator.hxx>
#include <dbcommon/sqlparse.hxx>
#include <rtl/ustrbuf.hxx>

#include <functional>
#include <string_view>

namespace dataaccess
{

namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace qdbc = com::tav::quor::qdbc;
namespace qdbcx = com::tav::quor::qdbcx;
using connectivity::OSQLParseNode;
using rtl::OUString;

namespace
{

// The statement the criteria are checked and read with; its table is never resolved.
const char16_t CONDITION_PREFIX[] = u"SELECT * FROM \"t\" WHERE ";
const char16_t ORDER_PREFIX[] = u"SELECT * FROM \"t\" ORDER BY ";
// The GROUP BY gives the HAVING clause a grouped statement to stand in. It fills the slot before
// HAVING in the table expression, and checkCondition therefore starts looking for stray clauses
// only behind the HAVING.
const char16_t HAVING_PREFIX[] = u"SELECT * FROM \"t\" GROUP BY \"c\" HAVING ";

// One parser serves all composers. It is built on first use, which C++ makes safe between threads
// for a local static, and it is const, so callers can only read statements with it.
const connectivity::OSQLParser& theParser()
{
    static const connectivity::OSQLParser s_aParser;
    return s_aParser;
}

// Null means the text could not be read, and rError then holds the parser's message. Callers test
// the pointer, not the message.
std::unique_ptr<OSQLParseNode> parseStatement(const OUString& rText, OUString& rError)
{
    return theParser().parseTree(rError, rText);
}

// 42000 is the standard SQLSTATE for a syntax error or access violation. The parser's message is
// appended so that the user sees where reading failed.
[[noreturn]] void throwSyntaxError(const OUString& rWhat, const OUString& rParserMessage)
{
    dbtools::throwSQLException(rWhat + u": " + rParserMessage, OUString(u"42000"),
                               orv::Reference<orv::XInterface>());
}

// The condition of a parsed "SELECT ... WHERE condition" (clause 1) or "... HAVING condition"
// (clause 3).
const OSQLParseNode* conditionOf(const OSQLParseNode* pSelect, size_t nClause = 1)
{
    // Child 3 of a SELECT is its table expression, whose children are FROM (0), WHERE (1), GROUP
    // BY (2), HAVING (3) and ORDER BY (4). The whole composer relies on these positions.
    const OSQLParseNode* pTableExp = pSelect ? pSelect->getChild(3) : nullptr;
    const OSQLParseNode* pClause = pTableExp ? pTableExp->getChild(nClause) : nullptr;
    // A clause the statement leaves out is still there as a node without children. One that is
    // present has two, the keyword and the condition, so the count tells them apart.
    return pClause && pClause->count() == 2 ? pClause->getChild(1) : nullptr;
}

// The expressions of a SELECT's select list with the names they give their columns (the alias,
// a column's name, or the expression as written), as the parse tree iterator names them.
void forEachSelectExpression(const OSQLParseNode* pSelect,
                             const std::function<void(const OSQLParseNode*, const OUString&)>& f)
{
    const OSQLParseNode* pSelection = pSelect ? pSelect->getChild(2) : nullptr;
    if (!pSelection || pSelection->isRule(OSQLParseNode::all_columns))
        return;
    // Items that are not derived columns are passed over, so the callback sees expressions only,
    // in the order of the select list. The callers that look for a name keep the first match and
    // depend on that order.
    for (size_t i = 0; i < pSelection->count(); ++i)
    {
        const OSQLParseNode* pItem = pSelection->getChild(i);
        if (!pItem->isRule(OSQLParseNode::derived_column))
            continue;
        const OSQLParseNode* pExpression = pItem->getChild(0);
        // One pair of parentheses around the whole expression is taken off, so "( a + b ) AS s" is
        // reported as a + b with the name s. The name is still read from the item, since the alias
        // hangs there and not on the expression.
        if (pExpression->count() == 3 && pExpression->getChild(0)->isPunctuation("(") &&
            pExpression->getChild(2)->isPunctuation(")"))
            pExpression = pExpression->getChild(1);
        OUString aName = connectivity::OSQLParseTreeIterator::getColumnAlias(pItem);
        if (aName.isEmpty() && pExpression->isRule(OSQLParseNode::column_ref))
        {
            // Only the column's own name is wanted here: "t.a" without an alias is named a, and
            // the range t is dropped.
            OUString aRange;
            connectivity::OSQLParseTreeIterator::getColumnRange(pExpression, nullptr, aName,
                                                                aRange);
        }
        else if (aName.isEmpty())
            pExpression->parseNodeToStr(aName, false, false);
        f(pExpression, aName);
    }
}

// The operator that says the same with its two sides swapped.
FilterOperator mirrored(FilterOperator e)
{
    // Only the four ordering operators change. The one caller passes what operatorOfNode
    // recognised, which is one of the six comparisons, so the LIKE and NULL cases are listed just
    // to keep the switch complete without a default.
    switch (e)
    {
    case FilterOperator::LESS:
        return FilterOperator::GREATER;
    case FilterOperator::GREATER:
        return FilterOperator::LESS;
    case FilterOperator::LESS_EQUAL:
        return FilterOperator::GREATER_EQUAL;
    case FilterOperator::GREATER_EQUAL:
        return FilterOperator::LESS_EQUAL;
    case FilterOperator::EQUAL:
    case FilterOperator::NOT_EQUAL:
    case FilterOperator::LIKE:
    case FilterOperator::NOT_LIKE:
    case FilterOperator::SQLNULL:
    case FilterOperator::NOT_SQLNULL:
        break;
    }
    return e;
}

// Both sides get parentheses because AND binds tighter than OR: "a = 1 OR b = 2" joined by AND
// with "c = 3" gives "( a = 1 OR b = 2 ) AND ( c = 3 )", where the bare text would mean something
// else. An empty side yields the other one unchanged, and two empty sides yield an empty text.
OUString joined(const OUString& rLeft, const OUString& rRight, const char16_t* pOperator)
{
    if (rLeft.isEmpty())
        return rRight;
    if (rRight.isEmpty())
        return rLeft;
    return u"( " + rLeft + u" ) " + OUString(pOperator) + u" ( " + rRight + u" )";
}

// These are the types whose literals may stand without quotes. literalOf also asks isNumberText,
// so a value for a BIT or BOOLEAN column goes in bare only if its text reads as a number.
bool isNumericType(sal_Int32 nType)
{
    switch (nType)
    {
    case qdbc::DataType::BIT:
    case qdbc::DataType::BOOLEAN:
    case qdbc::DataType::TINYINT:
    case qdbc::DataType::SMALLINT:
    case qdbc::DataType::INTEGER:
    case qdbc::DataType::BIGINT:
    case qdbc::DataType::FLOAT:
    case qdbc::DataType::REAL:
    case qdbc::DataType::DOUBLE:
    case qdbc::DataType::NUMERIC:
    case qdbc::DataType::DECIMAL:
        return true;
    default:
        return false;
    }
}

// Digits with an optional sign, decimal point and exponent; nothing else may go in bare.
bool isNumberText(const OUString& rText)
{
    // The index i moves through the text once and must end at its length. "-12.5e3", ".5" and "5."
    // pass; an empty text, ".", "1e" and "1 2" do not.
    sal_Int32 i = 0;
    const sal_Int32 n = rText.getLength();
    // Skips a run of digits from i on and returns how many there were, so that the callers can
    // tell a missing number part from a present one.
    auto digits = [&]()
    {
        const sal_Int32 nStart = i;
        while (i < n && rText[i] >= '0' && rText[i] <= '9')
            ++i;
        return i - nStart;
    };
    if (i < n && (rText[i] == '-' || rText[i] == '+'))
        ++i;
    sal_Int32 nDigits = digits();
    if (i < n && rText[i] == '.')
    {
        ++i;
        nDigits += digits();
    }
    // Digits before and after the point are counted together, so one side may be empty but not
    // both.
    if (nDigits == 0)
        return false;
    if (i < n && (rText[i] == 'E' || rText[i] == 'e'))
    {
        ++i;
        if (i < n && (rText[i] == '-' || rText[i] == '+'))
            ++i;
        if (digits() == 0)
            return false;
    }
    return i == n;
}

// Recognises the six comparison operators. For anything else rKnown is false and the EQUAL
// returned is only a filler, so the caller has to test rKnown before it uses the result.
FilterOperator operatorOfNode(const OSQLParseNode* pOp, bool& rKnown)
{
    rKnown = true;
    switch (pOp->getNodeType())
    {
    case connectivity::SQL_NODE_EQUAL:
        return FilterOperator::EQUAL;
    case connectivity::SQL_NODE_NOTEQUAL:
        return FilterOperator::NOT_EQUAL;
    case connectivity::SQL_NODE_LESS:
        return FilterOperator::LESS;
    case connectivity::SQL_NODE_GREAT:
        return FilterOperator::GREATER;
    case connectivity::SQL_NODE_LESSEQ:
        return FilterOperator::LESS_EQUAL;
    case connectivity::SQL_NODE_GREATEQ:
        return FilterOperator::GREATER_EQUAL;
    default:
        rKnown = false;
        return FilterOperator::EQUAL;
    }
}

// The blanks belong to the text, so writeCriteria can put column, operator and value together
// directly. The two NULL tests have no trailing blank because no value follows them.
const char16_t* operatorText(FilterOperator e)
{
    switch (e)
    {
    case FilterOperator::EQUAL:
        return u" = ";
    case FilterOperator::NOT_EQUAL:
        return u" <> ";
    case FilterOperator::LESS:
        return u" < ";
    case FilterOperator::GREATER:
        return u" > ";
    case FilterOperator::LESS_EQUAL:
        return u" <= ";
    case FilterOperator::GREATER_EQUAL:
        return u" >= ";
    case FilterOperator::LIKE:
        return u" LIKE ";
    case FilterOperator::NOT_LIKE:
        return u" NOT LIKE ";
    case FilterOperator::SQLNULL:
        return u" IS NULL";
    case FilterOperator::NOT_SQLNULL:
        return u" IS NOT NULL";
    }
    return u" = ";
}

} // namespace

OSingleSelectQueryComposer::OSingleSelectQueryComposer(
    const orv::Reference<qdbc::XConnection>& xConnection)
    : m_xConnection(xConnection), m_aQuote(u"\"")
{
    // The member already holds the standard double quote. If the metadata call throws, the
    // assignment never happens and that default stays in use.
    if (m_xConnection.is())
    {
        try
        {
            m_aQuote = m_xConnection->getMetaData()->getIdentifierQuoteString();
        }
        catch (const qdbc::SQLException&)
        {
            // The standard quote serves a connection without metadata.
            cppo::logDroppedException();
        }
    }
}

OSingleSelectQueryComposer::~OSingleSelectQueryComposer() = default;

OUString OSingleSelectQueryComposer::quoted(const OUString& rName) const
{
    return dbtools::quoteName(m_aQuote, rName);
}

// Writes a node back as SQL with the connection's quotes; a null or empty node gives an empty
// text. The trimming lets callers use isEmpty to see that a clause is absent. termOf, nameOfTerm
// and compose all print this way, so expressions can be compared by their text whatever blanks the
// user typed.
OUString OSingleSelectQueryComposer::print(const OSQLParseNode* pNode) const
{
    OUString aText;
    if (!pNode)
        return aText;
    connectivity::SQLParseNodeParameter aParam;
    aParam.aIdentifierQuote = m_aQuote;
    aParam.bQuote = true;
    pNode->parseNodeToStr(aText, aParam);
    return aText.trim();
}

namespace
{
// A parameter marker with what describes it: the column it is compared with names an unnamed
// marker in a comparison, and gives any marker in a predicate on that column its type.
struct ParameterMarker
{
    // The pointers lead into the parse tree the markers were collected from, so that tree has to
    // outlive them. In "a = ? AND b BETWEEN ? AND ?" the first marker has a for both columns; the
    // other two have no naming column and take their type from b.
    const OSQLParseNode* pNode = nullptr;
    const OSQLParseNode* pNamingColumn = nullptr;
    const OSQLParseNode* pTypingColumn = nullptr;
};

const OSQLParseNode* columnRefOrNull(const OSQLParseNode* p)
{
    return p && p->isRule(OSQLParseNode::column_ref) ? p : nullptr;
}

// Depth first, left to right, as the statement binds them.
void collectParameters(const OSQLParseNode* pNode, const OSQLParseNode* pNaming,
                       const OSQLParseNode* pTyping, std::vector<ParameterMarker>& rMarkers)
{
    if (!pNode)
        return;
    if (pNode->isRule(OSQLParseNode::parameter))
    {
        // The marker is a leaf for this walk, even when it has a name as a child. The naming
        // column serves as the typing one if no other was handed down.
        rMarkers.push_back({pNode, pNaming, pTyping ? pTyping : pNaming});
        return;
    }
    const bool bComparison =
        pNode->isRule(OSQLParseNode::comparison_predicate) && pNode->count() == 3;
    // These predicates test their first child, so it types every marker below them. If that child
    // is not a column the type from further out is cleared, because it belongs to another
    // comparison.
    if ((pNode->isRule(OSQLParseNode::like_predicate) ||
         pNode->isRule(OSQLParseNode::between_predicate) ||
         pNode->isRule(OSQLParseNode::in_predicate)) &&
        pNode->count() > 0)
        pTyping = columnRefOrNull(pNode->getChild(0));
    for (size_t i = 0; i < pNode->count(); ++i)
    {
        // For the left side (0) the right one (2) is looked at and the other way round, as 2 - i.
        // The naming column reaches only a marker that is itself one side of the comparison, while
        // the typing column travels further down: in "a = ? + 1" the marker stays unnamed but gets
        // the type of a.
        const OSQLParseNode* pCompared = nullptr;
        if (bComparison && (i == 0 || i == 2))
            pCompared = columnRefOrNull(pNode->getChild(2 - i));
        collectParameters(pNode->getChild(i), pCompared, bComparison ? pCompared : pTyping,
                          rMarkers);
    }
}

OUString nameOfMarker(const ParameterMarker& rMarker)
{
    // A marker with two children carries its own name as the second, and that name wins over the
    // column it is compared with. A marker with neither gets an empty name, and the caller still
    // keeps its place in the list.
    if (rMarker.pNode->count() == 2)
        return rMarker.pNode->getChild(1)->getTokenValue();
    if (!rMarker.pNamingColumn)
        return OUString();
    // Names as the user wrote them, without the quotes of the statement.
    OUString aText;
    connectivity::SQLParseNodeParameter aParam;
    rMarker.pNamingColumn->parseNodeToStr(aText, aParam);
    return aText.trim();
}

// The type of a table column of the statement; VARCHAR when no table of it has the column.
sal_Int32 typeOfColumn(const connectivity::OSQLParseTreeIterator& rIterator,
                       const OSQLParseNode* pColumnRef)
{
    sal_Int32 nType = qdbc::DataType::VARCHAR;
    if (!pColumnRef)
        return nType;
    OUString aName;
    OUString aRange;
    rIterator.getColumnRange(pColumnRef, aName, aRange);
    // A column without a range is looked for in every table, and the first table that can describe
    // it decides. With a range, only tables under that name are asked, whatever the case of its
    // letters.
    for (const auto& [rRange, xTable] : rIterator.getTables())
    {
        if ((!aRange.isEmpty() && !rRange.equalsIgnoreAsciiCase(aRange)) || !xTable.is())
            continue;
        // The exception is caught inside the loop, so a table that fails does not keep the next
        // ones from being asked.
        try
        {
            const orv::Reference<container::XNameAccess> xColumns = xTable->getColumns();
            // A name in exactly this spelling is preferred; the search without regard to case runs
            // only for a name not found that way. If nothing matches, the reference built below is
            // empty and the next table has its turn.
            OUString aFound = xColumns->hasByName(aName) ? aName : OUString();
            // An unquoted name is the column's whatever its case.
            for (const OUString& rColumn : xColumns->getElementNames())
                if (aFound.isEmpty() && rColumn.equalsIgnoreAsciiCase(aName))
                    aFound = rColumn;
            const orv::Reference<beans::XPropertySet> xColumn(
                aFound.isEmpty() ? orv::Any() : xColumns->getByName(aFound), orv::QUERY);
            if (xColumn.is() && (xColumn->getPropertyValue(u"Type") >>= nType))
                return nType;
        }
        catch (const orv::Exception&)
        {
            // A column the driver cannot describe is entered as text.
            cppo::logDroppedException();
        }
    }
    return nType;
}
} // namespace

// Gives one entry for each marker in binding order, including repeated names and empty ones, so an
// index in this list is a parameter's position. It reads the query as set; markers in the added
// filter, HAVING or order appear only in composeForDriver.
std::vector<OUString> OSingleSelectQueryComposer::getParameterNames() const
{
    std::vector<ParameterMarker> aMarkers;
    collectParameters(m_pTree.get(), nullptr, nullptr, aMarkers);
    std::vector<OUString> aNames;
    for (const ParameterMarker& rMarker : aMarkers)
        aNames.push_back(nameOfMarker(rMarker));
    return aNames;
}

DriverStatement OSingleSelectQueryComposer::composeForDriver(bool bApplyFilter) const
{
    DriverStatement aResult;
    // The composed text is parsed again rather than m_pTree being used, because the added filter,
    // HAVING and order may hold markers of their own. Only the whole statement shows in which
    // order the driver will meet them all.
    aResult.Statement = composeWith(bApplyFilter);
    OUString aError;
    std::unique_ptr<OSQLParseNode> pTree = parseStatement(aResult.Statement, aError);
    if (!pTree)
    {
        // Every piece was read before, so this is not expected; the statement goes as it is.
        for (const OUString& rName : getParameterNames())
            aResult.Parameters.push_back({rName, qdbc::DataType::VARCHAR, false});
        return aResult;
    }
    std::vector<ParameterMarker> aMarkers;
    collectParameters(pTree.get(), nullptr, nullptr, aMarkers);
    // Without parameters the composed text goes out as it is, and the tables, which may be costly
    // to open, are not asked for.
    if (aMarkers.empty())
        return aResult;
    orv::Reference<container::XNameAccess> xTables;
    const orv::Reference<qdbcx::XTablesSupplier> xSupplier(m_xConnection, orv::QUERY);
    try
    {
        if (xSupplier.is())
            xTables = xSupplier->getTables();
    }
    catch (const qdbc::SQLException&)
    {
        // Without the tables every parameter is entered as text.
        cppo::logDroppedException();
    }
    connectivity::OSQLParseTreeIterator aIterator(m_xConnection, xTables, theParser(), pTree.get());
    aIterator.traverseAll();
    bool bNamed = false;
    for (const ParameterMarker& rMarker : aMarkers)
    {
        // Tells the caller whether the name is the marker's own, as opposed to one borrowed from
        // the compared column or left empty.
        const bool bOwnName = rMarker.pNode->count() == 2;
        aResult.Parameters.push_back(
            {nameOfMarker(rMarker), typeOfColumn(aIterator, rMarker.pTypingColumn), bOwnName});
        bNamed = bNamed || bOwnName;
    }
    // The markers point into pTree, so their names and types had to be read before the names are
    // substituted in that same tree. The statement is printed anew only in this case; otherwise
    // the composed text stays untouched.
    if (bNamed)
    {
        OSQLParseNode::substituteParameterNames(pTree.get());
        aResult.Statement = print(pTree.get());
    }
    return aResult;
}

// Both checks come before the first member is changed, so a refused statement leaves the composer
// with its former query and criteria. After a success the added filter, HAVING and order are
// cleared, since they were made for the former statement; clauses the new one brings itself stay
// in its tree.
void OSingleSelectQueryComposer::setQuery(const OUString& rQuery)
{
    OUString aError;
    std::unique_ptr<OSQLParseNode> pTree = parseStatement(rQuery, aError);
    if (!pTree)
        throwSyntaxError(OUString(u"The statement cannot be read"), aError);
    if (!pTree->isRule(OSQLParseNode::select_statement))
        dbtools::throwSQLException(OUString(u"The statement is not a single SELECT"),
                                   OUString(u"42000"), orv::Reference<orv::XInterface>());
    m_pTree = std::move(pTree);
    m_aQuery = rQuery;
    m_aFilter = OUString();
    m_aHaving = OUString();
    m_aOrder = OUString();
}

void OSingleSelectQueryComposer::setCommand(const OUString& rCommand, sal_Int32 nCommandType)
{
    // Type 0 is a table name, from which a SELECT of all its columns is made. Every other type is
    // read as the text of a statement, so setQuery throws if it is anything else.
    if (nCommandType == 0)
    {
        OUString aName = quoted(rCommand);
        if (m_xConnection.is())
            aName = dbtools::quoteTableName(m_xConnection->getMetaData(), rCommand,
                                            dbtools::EComposeRule::eInDataManipulation);
        setQuery(u"SELECT * FROM " + aName);
    }
    else
        setQuery(rCommand);
}

// Parses the condition inside a small SELECT and throws if it is not exactly one clause's content.
// pWhat chooses the clause and is also the word used in the error message. An empty condition is
// allowed and stands for none.
void OSingleSelectQueryComposer::checkCondition(const OUString& rCondition, const char* pWhat) const
{
    if (rCondition.isEmpty())
        return;
    // The view makes the comparisons below go by the characters; comparing the bare pointers would
    // not.
    const std::string_view aWhat(pWhat);
    const OUString aPrefix(aWhat == "order"    ? ORDER_PREFIX
                           : aWhat == "having" ? HAVING_PREFIX
                                               : CONDITION_PREFIX);
    OUString aError;
    std::unique_ptr<OSQLParseNode> pTree = parseStatement(aPrefix + rCondition, aError);
    // The text must stay inside its clause: a filter that brings its own ORDER BY or GROUP BY
    // would change the statement around it.
    const OSQLParseNode* pTableExp =
        pTree && pTree->isRule(OSQLParseNode::select_statement) ? pTree->getChild(3) : nullptr;
    // The index of the first clause behind the one being checked, from which on all must be empty.
    // For a filter these are 2 to 4, for HAVING 4, for an order none. The filter "a = 1 ORDER BY
    // b" parses well, but fills child 4 and is refused.
    const size_t nFirstFree = aWhat == "order" ? 5 : aWhat == "having" ? 4 : 2;
    bool bInside = pTableExp != nullptr;
    for (size_t i = nFirstFree; bInside && i < 5; ++i)
        bInside = pTableExp->getChild(i) && pTableExp->getChild(i)->count() == 0;
    // An unreadable text also leaves bInside false, so this test comes first to report the
    // parser's own message instead of the general one.
    if (!pTree)
        throwSyntaxError(u"The " + OUString::createFromAscii(pWhat) + u" cannot be read", aError);
    if (!bInside)
        throwSyntaxError(u"The " + OUString::createFromAscii(pWhat) + u" cannot be read",
                         OUString(u"it reaches beyond its clause"));
}

// The check throws before the member is assigned, so a refused filter leaves the earlier one in
// force. An empty text, or one of blanks only, removes the filter. The HAVING and order setters
// work the same way.
void OSingleSelectQueryComposer::setFilter(const OUString& rFilter)
{
    checkCondition(rFilter.trim(), "filter");
    m_aFilter = rFilter.trim();
}

void OSingleSelectQueryComposer::setHavingClause(const OUString& rHaving)
{
    checkCondition(rHaving.trim(), "having");
    m_aHaving = rHaving.trim();
}

void OSingleSelectQueryComposer::setOrder(const OUString& rOrder)
{
    checkCondition(rOrder.trim(), "order");
    m_aOrder = rOrder.trim();
}

OUString OSingleSelectQueryComposer::literalOf(sal_Int32 nType, const orv::Any& rValue)
{
    // A value that is absent is the keyword NULL, without quotes. criterionOf does not come here
    // for it, as it writes IS NULL instead.
    if (!rValue.hasValue())
        return OUString(u"NULL");
    connectivity::ORowSetValue aValue;
    aValue.fill(rValue);
    switch (nType)
    {
    case qdbc::DataType::DATE:
        return u"{d '" + aValue.getString() + u"'}";
    case qdbc::DataType::TIME:
        return u"{t '" + aValue.getString() + u"'}";
    case qdbc::DataType::TIMESTAMP:
        return u"{ts '" + aValue.getString() + u"'}";
    default:
        break;
    }
    // Only a number goes in bare: text that is not one is compared as a string.
    if (isNumericType(nType) && isNumberText(aValue.getString()))
        return aValue.getString();
    // A quote inside the text is doubled so that it does not end the literal: O'Neil becomes
    // 'O''Neil'. Text for a numeric column that is not a number, such as "12 a", also ends up here
    // and is quoted.
    OUString aText = aValue.getString();
    return u"'" + aText.replaceAll(u"'", u"''") + u"'";
}

OUString OSingleSelectQueryComposer::criterionOf(const ColumnValue& rColumn) const
{
    // In SQL a comparison with NULL is never true, so "= NULL" would find no row; an absent value
    // has to be asked for with IS NULL.
    if (!rColumn.Value.hasValue())
        return termOf(rColumn.Name) + u" IS NULL";
    return termOf(rColumn.Name) + u" = " + literalOf(rColumn.Type, rColumn.Value);
}

// The whole joined text passes through setFilter and is parsed again, so a criterion that cannot
// be read leaves the old filter in place. Each call wraps what was there before: adding b = 2 by
// AND to "x = 1" gives "( x = 1 ) AND ( ... )" with the new criterion in the second pair.
void OSingleSelectQueryComposer::appendFilterByColumn(const ColumnValue& rColumn, bool bAnd)
{
    setFilter(joined(m_aFilter, criterionOf(rColumn), bAnd ? u"AND" : u"OR"));
}

void OSingleSelectQueryComposer::appendHavingClauseByColumn(const ColumnValue& rColumn, bool bAnd)
{
    setHavingClause(joined(m_aHaving, criterionOf(rColumn), bAnd ? u"AND" : u"OR"));
}

// The new column goes to the end of the list and so sorts only rows that are equal in all the
// earlier ones. The name is quoted as it stands, without termOf, since ORDER BY may name a result
// column.
void OSingleSelectQueryComposer::appendOrderByColumn(const OUString& rColumnName, bool bAscending)
{
    OUString aEntry = quoted(rColumnName) + (bAscending ? u" ASC" : u" DESC");
    setOrder(m_aOrder.isEmpty() ? aEntry : m_aOrder + u", " + aEntry);
}

namespace
{

using NameOfTerm = std::function<OUString(const OSQLParseNode*)>;

// Collects the AND-ed criteria of one term; false when the term is not a plain conjunction.
bool collectTerm(const OSQLParseNode* pNode, const NameOfTerm& rNameOf,
                 const NameOfTerm& rValueText, std::vector<FilterCriterion>& rOut)
{
    // The children of an AND are its left side, the keyword and its right side. Both sides add to
    // the same list from left to right, and the first one that does not fit ends the collecting.
    if (pNode->isRule(OSQLParseNode::boolean_term))
        return collectTerm(pNode->getChild(0), rNameOf, rValueText, rOut) &&
               collectTerm(pNode->getChild(2), rNameOf, rValueText, rOut);
    // Parentheses are looked through, as they change nothing around a single criterion or an AND.
    // An OR inside them matches none of the cases below and makes the result false: "( a = 1 OR b
    // = 2 ) AND c = 3" cannot be put as OR-ed terms of plain criteria without rewriting it.
    if (pNode->isRule(OSQLParseNode::boolean_primary))
        return collectTerm(pNode->getChild(1), rNameOf, rValueText, rOut);
    FilterCriterion aCriterion;
    if (pNode->isRule(OSQLParseNode::comparison_predicate))
    {
        bool bKnown = false;
        aCriterion.Operator = operatorOfNode(pNode->getChild(1), bKnown);
        if (!bKnown)
            return false;
        // An empty name means that this side is neither a column nor an expression of the select
        // list, so the other side is tried. If both sides are columns, the left one is the
        // criterion's column and the right one becomes its value text.
        aCriterion.Column = rNameOf(pNode->getChild(0));
        size_t nValue = 2;
        if (aCriterion.Column.isEmpty())
        {
            // "5 < a" is "a > 5"
            aCriterion.Column = rNameOf(pNode->getChild(2));
            aCriterion.Operator = mirrored(aCriterion.Operator);
            nValue = 0;
        }
        if (aCriterion.Column.isEmpty())
            return false;
        aCriterion.Value = rValueText(pNode->getChild(nValue));
    }
    else if (pNode->isRule(OSQLParseNode::like_predicate))
    {
        // NOT LIKE has five children (column, NOT, LIKE, pattern, escape) and LIKE has four, hence
        // the pattern at 3 or 2. The last child is the ESCAPE clause; a criterion has no place for
        // one, so a filter that uses it is not read as structured.
        const bool bNot = pNode->count() == 5;
        aCriterion.Operator = bNot ? FilterOperator::NOT_LIKE : FilterOperator::LIKE;
        aCriterion.Column = rNameOf(pNode->getChild(0));
        if (aCriterion.Column.isEmpty() || pNode->getChild(pNode->count() - 1)->count() != 0)
            return false;
        aCriterion.Value = rValueText(pNode->getChild(bNot ? 3 : 2));
    }
    else if (pNode->isRule(OSQLParseNode::test_for_null))
    {
        // "x IS NOT NULL" has four children and "x IS NULL" three. The criterion's value stays
        // empty.
        aCriterion.Operator =
            pNode->count() == 4 ? FilterOperator::NOT_SQLNULL : FilterOperator::SQLNULL;
        aCriterion.Column = rNameOf(pNode->getChild(0));
        if (aCriterion.Column.isEmpty())
            return false;
    }
    else
        return false;
    rOut.push_back(aCriterion);
    return true;
}

bool collectDisjunction(const OSQLParseNode* pNode, const NameOfTerm& rNameOf,
                        const NameOfTerm& rValueText, StructuredFilter& rOut)
{
    // Each side of an OR adds its own terms, so the outer list holds the OR-ed terms and each
    // inner list the criteria joined by AND.
    if (pNode->isRule(OSQLParseNode::search_condition))
        return collectDisjunction(pNode->getChild(0), rNameOf, rValueText, rOut) &&
               collectDisjunction(pNode->getChild(2), rNameOf, rValueText, rOut);
    // Parentheses around an OR can go at this level because OR is associative: "( a = 1 OR b = 2 )
    // OR c = 3" gives three terms. Other parenthesised conditions are left to collectTerm.
    if (pNode->isRule(OSQLParseNode::boolean_primary) &&
        pNode->getChild(1)->isRule(OSQLParseNode::search_condition))
        return collectDisjunction(pNode->getChild(1), rNameOf, rValueText, rOut);
    // The entry is made before it is filled, so a failure leaves a partial list behind.
    // readCriteria discards it and returns an empty filter.
    rOut.emplace_back();
    return collectTerm(pNode, rNameOf, rValueText, rOut.back());
}

} // namespace

rtl::Reference<connectivity::OSQLColumns> OSingleSelectQueryComposer::getColumns() const
{
    rtl::Reference<connectivity::OSQLColumns> xColumns = new connectivity::OSQLColumns;
    // Without a statement the caller gets an empty collection, not a null reference.
    if (!m_pTree)
        return xColumns;
    orv::Reference<container::XNameAccess> xTables;
    const orv::Reference<qdbcx::XTablesSupplier> xSupplier(m_xConnection, orv::QUERY);
    try
    {
        if (xSupplier.is())
            xTables = xSupplier->getTables();
    }
    catch (const qdbc::SQLException&)
    {
        // Without the tables a column is described by the statement alone.
        cppo::logDroppedException();
    }
    connectivity::OSQLParseTreeIterator aIterator(m_xConnection, xTables, theParser(),
                                                  m_pTree.get());
    aIterator.traverseAll();
    if (aIterator.getSelectColumns().is())
        xColumns = aIterator.getSelectColumns();
    // An expression's real name is its text as the statement writes it, which a criterion
    // on that column repeats.
    forEachSelectExpression(
        m_pTree.get(),
        [&](const OSQLParseNode* pExpression, const OUString& rName)
        {
            // A plain column has its real name from the iterator already. Only computed columns
            // are given the text of their expression, and they are found by the name
            // forEachSelectExpression reports for them.
            if (pExpression->isRule(OSQLParseNode::column_ref))
                return;
            for (const auto& xColumn : xColumns->get())
                if (auto* pColumn = dynamic_cast<connectivity::parse::OParseColumn*>(xColumn.get());
                    pColumn && pColumn->isFunction() && pColumn->getName() == rName)
                    pColumn->setRealName(print(pExpression));
        });
    return xColumns;
}

// Turns a result column's name into what a condition must contain. With "SELECT SUM(x) AS total",
// the name total becomes the printed SUM expression, because WHERE and HAVING in standard SQL
// cannot refer to an alias. The first match counts, case included; a name not in the select list
// is taken as a column and quoted.
OUString OSingleSelectQueryComposer::termOf(const OUString& rName) const
{
    OUString aTerm;
    forEachSelectExpression(m_pTree.get(),
                            [&](const OSQLParseNode* pExpression, const OUString& rSelectName)
                            {
                                if (aTerm.isEmpty() && rSelectName == rName)
                                    aTerm = print(pExpression);
                            });
    return aTerm.isEmpty() ? quoted(rName) : aTerm;
}

// The way back from termOf, used when a clause is read. A term printed the same as a selected
// expression takes that expression's name, so the SUM of the example reads as total again.
OUString OSingleSelectQueryComposer::nameOfTerm(const OSQLParseNode* pTerm) const
{
    const OUString aText = print(pTerm);
    OUString aName;
    forEachSelectExpression(m_pTree.get(),
                            [&](const OSQLParseNode* pExpression, const OUString& rSelectName)
                            {
                                if (aName.isEmpty() && print(pExpression) == aText)
                                    aName = rSelectName;
                            });
    // A term that is not a column and not in the select list, such as a literal, has an empty
    // name. collectTerm takes this as a sign that the term cannot be a criterion's column.
    if (!aName.isEmpty() || !pTerm || !pTerm->isRule(OSQLParseNode::column_ref))
        return aName;
    // a column, qualified or not, as the select list names it (its alias), else by its name
    const OSQLParseNode* pColumn = pTerm->getChild(pTerm->count() - 1);
    // The last child of a column reference is the column itself, whatever qualifies it. With
    // "SELECT a AS x", the term "t.a" has no equal text in the select list, but its last part a
    // matches there and gives the name x.
    const OUString aColumn = pColumn->isToken() ? pColumn->getTokenValue() : OUString();
    forEachSelectExpression(m_pTree.get(),
                            [&](const OSQLParseNode* pExpression, const OUString& rSelectName)
                            {
                                const OSQLParseNode* pSelected =
                                    pExpression->isRule(OSQLParseNode::column_ref)
                                        ? pExpression->getChild(pExpression->count() - 1)
                                        : nullptr;
                                if (aName.isEmpty() && pSelected && pSelected->isToken() &&
                                    pSelected->getTokenValue() == aColumn)
                                    aName = rSelectName;
                            });
    return aName.isEmpty() ? aColumn : aName;
}

StructuredFilter OSingleSelectQueryComposer::readCriteria(const OUString& rClause,
                                                          const char16_t* pPrefix) const
{
    // An empty result has two meanings: there is no clause, or the clause does not fit the
    // structure of OR-ed terms of AND-ed criteria. In the second case the clause is still in
    // force, so a caller who must tell them apart has to look at the text too.
    StructuredFilter aRet;
    if (rClause.isEmpty())
        return aRet;
    OUString aError;
    std::unique_ptr<OSQLParseNode> pTree = parseStatement(pPrefix + rClause, aError);
    // The prefix also says which clause to take the condition from, compared by its characters. A
    // failed parse gives a null tree, which conditionOf passes on as a null condition.
    const OSQLParseNode* pCondition =
        conditionOf(pTree.get(), std::u16string_view(pPrefix) == HAVING_PREFIX ? 3 : 1);
    const NameOfTerm aNameOf = [this](const OSQLParseNode* p) { return nameOfTerm(p); };
    const NameOfTerm aValueText = [this](const OSQLParseNode* p) { return print(p); };
    if (!pCondition || !collectDisjunction(pCondition, aNameOf, aValueText, aRet))
        return StructuredFilter();
    return aRet;
}

// The counterpart of readCriteria: criteria within a term are joined by AND, the terms by OR. Two
// terms, the first with a = 1 and b = 2 and the second with c = 3, give "( a = 1 AND b = 2 ) OR c
// = 3", apart from the quotes around the names.
OUString OSingleSelectQueryComposer::writeCriteria(const StructuredFilter& rCriteria) const
{
    OUString aClause;
    for (const auto& rTerm : rCriteria)
    {
        OUString aTerm;
        for (const FilterCriterion& rCriterion : rTerm)
        {
            // The value is SQL text already, as readCriteria returns it, and goes in unchanged; a
            // string has to bring its quotes along. The setters that call this then parse the
            // whole clause.
            OUString aCriterion = termOf(rCriterion.Column) + operatorText(rCriterion.Operator);
            if (rCriterion.Operator != FilterOperator::SQLNULL &&
                rCriterion.Operator != FilterOperator::NOT_SQLNULL)
                aCriterion += rCriterion.Value;
            aTerm = aTerm.isEmpty() ? aCriterion : aTerm + u" AND " + aCriterion;
        }
        if (aTerm.isEmpty())
            continue;
        // Parentheses are written only when an AND of several criteria stands beside other terms.
        // They do not change the meaning, and collectTerm looks through them when the clause is
        // read back.
        if (rCriteria.size() > 1 && rTerm.size() > 1)
            aTerm = u"( " + aTerm + u" )";
        aClause = aClause.isEmpty() ? aTerm : aClause + u" OR " + aTerm;
    }
    return aClause;
}

StructuredFilter OSingleSelectQueryComposer::getStructuredFilter() const
{
    return readCriteria(m_aFilter, CONDITION_PREFIX);
}

// Goes through setFilter, so the written text is checked like one the user typed, and a filter
// without criteria removes the present one.
void OSingleSelectQueryComposer::setStructuredFilter(const StructuredFilter& rFilter)
{
    setFilter(writeCriteria(rFilter));
}

StructuredFilter OSingleSelectQueryComposer::getStructuredHavingClause() const
{
    return readCriteria(m_aHaving, HAVING_PREFIX);
}

void OSingleSelectQueryComposer::setStructuredHavingClause(const StructuredFilter& rHaving)
{
    setHavingClause(writeCriteria(rHaving));
}

// What every level of a substitution shares: the data source's queries, which names stand for
// one of them, and the queries being substituted (against cycles).
struct OSingleSelectQueryComposer::Substitution
{
    // The source is only referred to, and isQueryName captures local variables of
    // substitutedQueries by reference, so a Substitution must not outlive that call.
    const ODataSource& rSource;
    std::function<bool(const OUString&)> isQueryName;
    // Used as a stack: a name is on it just while its own statement is being expanded. The same
    // query may therefore occur twice side by side in one statement.
    std::vector<OUString> aOpen;
    bool bAny = false;
};

namespace
{
[[noreturn]] void failSubstitution(const OUString& rMessage)
{
    dbtools::throwSQLException(rMessage, OUString(u"42000"), orv::Reference<orv::XInterface>());
}
} // namespace

OUString OSingleSelectQueryComposer::getQueryWithSubstitution()
{
    bool bAny = false;
    return substitutedQueries(bAny);
}

// An empty text tells the caller that no name stood for a query and the statement can be used as
// it is. getQueryWithSubstitution returns the statement in either case.
OUString OSingleSelectQueryComposer::getQueryWithSubstitutionIfAny()
{
    bool bAny = false;
    OUString aStatement = substitutedQueries(bAny);
    return bAny ? aStatement : OUString();
}

// Works on the query as set, without the filter, HAVING and order added beside it. rAny is reset
// first so that it is also right on the early returns.
OUString OSingleSelectQueryComposer::substitutedQueries(bool& rAny)
{
    rAny = false;
    if (!m_pTree)
        return m_aQuery;
    // Only this module's own connection can name its data source. With any other connection there
    // are no queries to look up, and the statement is just printed back.
    const auto* pConnection = dynamic_cast<const OConnection*>(m_xConnection.get());
    const ODataSource* pSource = pConnection ? pConnection->getDataSource().get() : nullptr;
    if (!pSource)
        return print(m_pTree.get());
    // The tables are asked for only once a name is a query's: opening them reads every
    // table's file on some drivers.
    orv::Reference<container::XNameAccess> xTables;
    // A flag is needed beside the reference, since a null xTables can also be the answer. Without
    // it a driver that failed once would be asked again for every name.
    bool bTablesAsked = false;
    const auto tables = [&]()
    {
        if (bTablesAsked)
            return xTables;
        bTablesAsked = true;
        try
        {
            const orv::Reference<qdbcx::XTablesSupplier> xSupplier(m_xConnection, orv::QUERY);
            if (xSupplier.is())
                xTables = xSupplier->getTables();
        }
        catch (const qdbc::SQLException&)
        {
            // Without the tables every name a query has is taken as that query.
            cppo::logDroppedException();
        }
        return xTables;
    };
    // a table's name in the statement may leave out the catalog and schema its tables name
    const auto isTableName = [&](const OUString& rName)
    {
        if (tables().is() && xTables->hasByName(rName))
            return true;
        try
        {
            // The metadata takes the name as a pattern, in which _ and % match other characters,
            // so "a_b" may also bring "axb". The found name, column 3 of this result, is therefore
            // compared exactly.
            const orv::Reference<qdbc::XResultSet> xFound =
                m_xConnection->getMetaData()->getTables(orv::Any(), u"%", rName, {});
            const orv::Reference<qdbc::XRow> xRow(xFound, orv::QUERY);
            while (xFound.is() && xRow.is() && xFound->next())
                if (xRow->getString(3) == rName)
                    return true;
        }
        catch (const qdbc::SQLException&)
        {
            // a connection that cannot list its tables has none of that name for this purpose
            cppo::logDroppedException();
        }
        return false;
    };
    // hasQuery is asked first, so the tables are looked up only for names that a query has. If a
    // table has the same name, the table wins and the reference stays as written.
    Substitution aContext{*pSource,
                          [&](const OUString& rName)
                          { return pSource->hasQuery(rName) && !isTableName(rName); },
                          {}};
    OUString aStatement = substituted(*m_pTree, aContext);
    rAny = aContext.bAny;
    return aStatement;
}

// Replaces the table references below rTree that name a query (and no table) by the query's
// statement as a derived table.
OUString OSingleSelectQueryComposer::substituted(const OSQLParseNode& rTree,
                                                 Substitution& rContext) const
{
    // The replacing is done in a copy, so the composer's own tree keeps the references to queries
    // as the user wrote them.
    std::unique_ptr<OSQLParseNode> pTree = std::make_unique<OSQLParseNode>(rTree);
    // A std::function, because a plain lambda cannot call itself by name.
    std::function<void(OSQLParseNode*)> walk = [&](OSQLParseNode* pNode)
    {
        for (size_t i = 0; i < pNode->count(); ++i)
        {
            OSQLParseNode* pRef = pNode->getChild(i);
            const OSQLParseNode* pName =
                pRef->isRule(OSQLParseNode::table_ref) && pRef->count() == 2 ? pRef->getChild(0)
                                                                             : nullptr;
            if (!pName || pName->getNodeType() != connectivity::SQL_NODE_NAME ||
                !rContext.isQueryName(pName->getTokenValue()))
            {
                // Anything that is not a plain query name is searched further down, which reaches
                // the references inside joins and subqueries.
                walk(pRef);
                continue;
            }
            const OUString aQuery = pName->getTokenValue();
            // If the statement names q1, q1 reads q2 and q2 reads q1, the stack holds q1 and q2
            // when q1 turns up again. Without this test the expansion would not end.
            if (std::find(rContext.aOpen.begin(), rContext.aOpen.end(), aQuery) !=
                rContext.aOpen.end())
                failSubstitution(u"The query \"" + aQuery + u"\" refers to itself.");
            const QueryDefinition aDefinition = rContext.rSource.getQuery(aQuery);
            OUString aInner = aDefinition.Command;
            OUString aError;
            // Only a query with escape processing is parsed by itself and has its own query names
            // expanded. The text of any other goes in as stored, though it still has to be
            // readable inside the derived table below.
            if (aDefinition.EscapeProcessing)
            {
                std::unique_ptr<OSQLParseNode> pInner = parseStatement(aInner, aError);
                if (!pInner)
                    failSubstitution(u"The query \"" + aQuery + u"\" cannot be read: " + aError);
                // Pushed only around the inner expansion. If that throws, the entry stays, which
                // does no harm because the exception ends the whole substitution and its context
                // with it.
                rContext.aOpen.push_back(aQuery);
                aInner = substituted(*pInner, rContext);
                rContext.aOpen.pop_back();
            }
            // the range the statement gives the query, else the query's own name
            const OSQLParseNode* pRange = pRef->getChild(1);
            // A derived table needs a name, and the rest of the statement may already qualify
            // columns with the query's: "FROM q" becomes "FROM ( ... ) AS q", so "q.a" still
            // refers to the same column. An alias the user gave is kept instead.
            const OUString aRange = pRange->count() != 0 ? print(pRange) : u"AS " + print(pName);
            // The SELECT around the inner statement is there only to have the parser build a table
            // reference; that node alone is taken from the result.
            std::unique_ptr<OSQLParseNode> pDerived =
                parseStatement(u"SELECT * FROM ( " + aInner + u" ) " + aRange, aError);
            const OSQLParseNode* pNew =
                pDerived ? pDerived->getByRule(OSQLParseNode::table_ref) : nullptr;
            if (!pNew)
                failSubstitution(u"The query \"" + aQuery +
                                 u"\" cannot be used in another statement: " + aError);
            // The new node is a copy because pDerived destroys its own tree at the end of this
            // pass. replaceAt hands back the old reference, which is deleted here, so pRef, pName
            // and pRange must not be used after this line. The new node is not walked, as its
            // contents were expanded before.
            delete pNode->replaceAt(i, new OSQLParseNode(*pNew));
            rContext.bAny = true;
        }
    };
    walk(pTree.get());
    return print(pTree.get());
}

OUString OSingleSelectQueryComposer::getComposedQuery() const
{
    return composeWith(true);
}

// With bApplyFilter false the added filter and HAVING are left out, but an order that was set
// still applies.
OUString OSingleSelectQueryComposer::composeWith(bool bApplyFilter) const
{
    return compose(bApplyFilter, true);
}

// Drops the WHERE condition of the statement itself and keeps the added filter. The statement's
// own HAVING is not affected.
OUString OSingleSelectQueryComposer::composeWithoutOwnCondition() const
{
    return compose(true, false);
}

// Puts the statement together in the clause order SQL prescribes, from the parsed parts and the
// added criteria. "SELECT a FROM t WHERE b = 1" with the filter "c = 2" gets the condition "( b =
// 1 ) AND ( c = 2 )". Without a query the result is empty.
OUString OSingleSelectQueryComposer::compose(bool bApplyFilter, bool bOwnCondition) const
{
    if (!m_pTree)
        return OUString();
    const OSQLParseNode* pTableExp = m_pTree->getChild(3);
    rtl::OUStringBuffer aBuf;
    aBuf.append(u"SELECT ");
    const OUString aQuantifier = print(m_pTree->getChild(1));
    if (!aQuantifier.isEmpty())
        aBuf.append(aQuantifier + u" ");
    aBuf.append(print(m_pTree->getChild(2)));
    aBuf.append(u" " + print(pTableExp->getChild(0)));

    // Only the condition is printed, without its keyword, so that it can be joined with the
    // filter; WHERE is then written once, and not at all if both are empty.
    const OSQLParseNode* pWhere = pTableExp->getChild(1);
    OUString aWhere =
        pWhere->count() == 2 && bOwnCondition ? print(pWhere->getChild(1)) : OUString();
    if (bApplyFilter)
        aWhere = joined(aWhere, m_aFilter, u"AND");
    if (!aWhere.isEmpty())
        aBuf.append(u" WHERE " + aWhere);

    const OUString aGroup = print(pTableExp->getChild(2));
    if (!aGroup.isEmpty())
        aBuf.append(u" " + aGroup);

    const OSQLParseNode* pHaving = pTableExp->getChild(3);
    // Joined like the WHERE condition, but bOwnCondition plays no part here.
    OUString aHaving = pHaving->count() == 2 ? print(pHaving->getChild(1)) : OUString();
    if (bApplyFilter)
        aHaving = joined(aHaving, m_aHaving, u"AND");
    if (!aHaving.isEmpty())
        aBuf.append(u" HAVING " + aHaving);

    // An order that was set replaces the statement's own, while a filter is added to the
    // statement's condition. The statement's own clause is printed whole, with its keywords, so
    // only the set order needs ORDER BY written before it.
    if (!m_aOrder.isEmpty())
        aBuf.append(u" ORDER BY " + m_aOrder);
    else
    {
        const OUString aOrder = print(pTableExp->getChild(4));
        if (!aOrder.isEmpty())
            aBuf.append(u" " + aOrder);
    }
    return aBuf.makeStringAndClear();
}

} // namespace dataaccess
