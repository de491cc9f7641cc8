// The parse-tree iterator: resolves a statement's tables and columns against the connection.
#include <dbcommon/sqliterator.hxx>

#include <cppo/exception.hxx>
#include <dbcommon/sharedresources.hxx>
#include <dbcommon/sqlparse.hxx>

#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <rtl/ustrbuf.hxx>
#include <rtl/ustring.h>

namespace connectivity
{

using ::rtl::OUStringBuffer;
using R = OSQLParseNode;

namespace
{

// Resolves a parsed SQL statement into the tables it names and the columns it selects, defines or
// takes as parameters. setParseTree only classifies the root node; traverseAll then drops earlier
// results and walks the tree according to that kind. Tables are gathered before select columns,
// because columns are looked up in the table map and expanded in the order kept beside it. Nodes
// are reached by child position, so the numbers used here depend on the grammar's rules. A failed
// table lookup is recorded as an error and the walk goes on.
constexpr sal_Int32 OTHER = 1111, VARCHAR = 12, INTEGER = 4, DOUBLE = 8;

struct TypeName
{
    const char* pName;
    sal_Int32 nType;
};

// Data type names of CREATE TABLE and their DataType codes.
const TypeName aTypeNames[] = {
    {"CHAR", 1},     {"CHARACTER", 1},  {"VARCHAR", 12},   {"LONGVARCHAR", -1},   {"MEMO", -1},
    {"NUMERIC", 2},  {"DECIMAL", 3},    {"DEC", 3},        {"INTEGER", 4},        {"INT", 4},
    {"SMALLINT", 5}, {"FLOAT", 6},      {"REAL", 7},       {"DOUBLE", 8},         {"DATE", 91},
    {"TIME", 92},    {"TIMESTAMP", 93}, {"BIT", -7},       {"BOOLEAN", -7},       {"TINYINT", -6},
    {"BIGINT", -5},  {"BINARY", -2},    {"VARBINARY", -3}, {"LONGVARBINARY", -4}, {"BLOB", 2004},
    {"CLOB", 2005},
};

sal_Int32 typeOfName(const OUString& rName)
{
    // Letter case is ignored, so "dec" gives 3 just as DECIMAL does. A name missing from the list
    // is no error and gets OTHER.
    for (const TypeName& r : aTypeNames)
        if (rName.equalsIgnoreAsciiCaseAscii(r.pName))
            return r.nType;
    return OTHER;
}

const OSQLParseNode* firstSelect(const OSQLParseNode* pNode)
{
    // Follows the left operand down to the first query. A bracket may itself hold a union, hence
    // the recursion: for (A UNION B) UNION C the result is A. Statements of other kinds give null.
    while (SQL_ISRULE(pNode, union_statement))
        pNode = pNode->getChild(0);
    if (SQL_ISRULE(pNode, subquery))
        return firstSelect(pNode->getChild(1));
    return SQL_ISRULE(pNode, select_statement) ? pNode : nullptr;
}

// The names of a table's columns in their order.
std::vector<orv::Reference<beans::XPropertySet>>
columnsOf(const orv::Reference<qdbcxapi::XColumnsSupplier>& xTable)
{
    std::vector<orv::Reference<beans::XPropertySet>> aColumns;
    if (!xTable.is())
        return aColumns;
    orv::Reference<container::XNameAccess> xNames = xTable->getColumns();
    // Access by index is preferred because it gives the columns by position. The name list is the
    // fallback, and then its own order decides.
    orv::Reference<container::XIndexAccess> xIndex(xNames, orv::QUERY);
    if (xIndex.is())
    {
        for (sal_Int32 i = 0, n = xIndex->getCount(); i < n; ++i)
        {
            orv::Reference<beans::XPropertySet> xColumn;
            xIndex->getByIndex(i) >>= xColumn;
            // An element that is no property set is still added, as a null reference, so callers
            // have to test each entry.
            aColumns.push_back(xColumn);
        }
    }
    else if (xNames.is())
    {
        const orv::Sequence<OUString> aNames = xNames->getElementNames();
        for (sal_Int32 i = 0; i < aNames.getLength(); ++i)
        {
            orv::Reference<beans::XPropertySet> xColumn;
            xNames->getByName(aNames[i]) >>= xColumn;
            aColumns.push_back(xColumn);
        }
    }
    return aColumns;
}

// The type of an expression column where the tree tells it.
sal_Int32 expressionType(const OSQLParseNode* pNode)
{
    switch (pNode->getNodeType())
    {
    case SQL_NODE_STRING:
        return VARCHAR;
    case SQL_NODE_INTNUM:
        return INTEGER;
    case SQL_NODE_APPROXNUM:
        return DOUBLE;
    default:
        break;
    }
    // Arithmetic counts as DOUBLE whatever its operands are: a sum of two integer literals is 8,
    // though each literal alone is 4.
    if (SQL_ISRULE(pNode, num_value_exp) || SQL_ISRULE(pNode, term) || SQL_ISRULE(pNode, factor))
        return DOUBLE;
    if (SQL_ISRULE(pNode, concatenation) || SQL_ISRULE(pNode, fold) ||
        SQL_ISRULE(pNode, char_substring_fct))
        return VARCHAR;
    if (SQL_ISRULE(pNode, length_exp) || SQL_ISRULE(pNode, position_exp))
        return INTEGER;
    // The name of a set function is its first child. It is either a keyword token, whose text
    // comes from the keyword table, or a token carrying its own text. A node with fewer than four
    // children ends up as OTHER.
    if ((SQL_ISRULE(pNode, set_fct_spec) || SQL_ISRULE(pNode, general_set_fct)) &&
        pNode->count() >= 4)
    {
        const OSQLParseNode* pName = pNode->getChild(0);
        OUString aName =
            pName->getNodeType() == SQL_NODE_KEYWORD
                ? OUString::createFromAscii(OSQLParseNode::getKeywordText(pName->getTokenID()))
                : pName->getTokenValue();
        return OSQLParser::getFunctionReturnType(aName);
    }
    return OTHER;
}

} // namespace

// The order behind the table maps, and so also their idea of equality: two names are the same when
// neither sorts before the other. Without case sensitivity "Orders" and "ORDERS" share one entry.
// Only ASCII letters are folded.
bool OSQLNameLess::operator()(const OUString& rLeft, const OUString& rRight) const
{
    if (bCaseSensitive)
        return rLeft.compareTo(rRight) < 0;
    return rtl_ustr_compareIgnoreAsciiCase_WithLength(rLeft.getStr(), rLeft.getLength(),
                                                      rRight.getStr(), rRight.getLength()) < 0;
}

OSQLParseTreeIterator::OSQLParseTreeIterator(const orv::Reference<qdbc::XConnection>& xConnection,
                                             const orv::Reference<container::XNameAccess>& xTables,
                                             const OSQLParser& rParser, const OSQLParseNode* pRoot)
    : m_xConnection(xConnection), m_xTableContainer(xTables), m_rParser(rParser)
{
    if (m_xConnection.is())
    {
        try
        {
            orv::Reference<qdbc::XDatabaseMetaData> xMeta = m_xConnection->getMetaData();
            if (xMeta.is())
                m_bCaseSensitive = xMeta->storesMixedCaseQuotedIdentifiers();
        }
        catch (const qdbc::SQLException&)
        {
            // Without metadata names compare case-sensitively, the default.
            cppo::logDroppedException();
        }
    }
    // Comes after the metadata query, because the maps made in clear() take over the case flag at
    // that moment. The constructor collects nothing yet; that is left to traverseAll.
    clear();
    setParseTree(pRoot);
}

OSQLParseTreeIterator::~OSQLParseTreeIterator()
{
    dispose();
}

// The parse tree is only forgotten, not deleted. Its owner has to keep it alive for as long as the
// iterator works on it.
void OSQLParseTreeIterator::dispose()
{
    clear();
    m_pParseTree = nullptr;
    m_xConnection.clear();
    m_xTableContainer.clear();
}

void OSQLParseTreeIterator::clear()
{
    // The maps are replaced, not just emptied, so that their comparator follows the current case
    // flag.
    m_aTables = OSQLTables(OSQLNameLess{m_bCaseSensitive});
    m_aTableNames = std::map<OUString, OUString, OSQLNameLess>(OSQLNameLess{m_bCaseSensitive});
    m_aTableOrder.clear();
    // New list objects take the place of the old ones, whose contents are not touched. The parse
    // tree and statement kind also stay, which lets traverseAll call this before it starts.
    m_aSelectColumns = new OSQLColumns;
    m_aParameters = new OSQLColumns;
    m_aCreateColumns = new OSQLColumns;
    m_bHasErrors = false;
    m_aErrors = qdbc::SQLException();
}

void OSQLParseTreeIterator::setParseTree(const OSQLParseNode* pNewParseTree)
{
    clear();
    m_pParseTree = pNewParseTree;
    // Set before the tests, so that a null tree or a root matching none of the rules below is left
    // as unknown. A union is handled as a SELECT.
    m_eStatementType = SQL_STATEMENT_UNKNOWN;
    if (!m_pParseTree)
        return;
    if (SQL_ISRULE(m_pParseTree, select_statement) || SQL_ISRULE(m_pParseTree, union_statement))
        m_eStatementType = SQL_STATEMENT_SELECT;
    else if (SQL_ISRULE(m_pParseTree, insert_statement))
        m_eStatementType = SQL_STATEMENT_INSERT;
    else if (SQL_ISRULE(m_pParseTree, update_statement_searched))
        m_eStatementType = SQL_STATEMENT_UPDATE;
    else if (SQL_ISRULE(m_pParseTree, delete_statement_searched))
        m_eStatementType = SQL_STATEMENT_DELETE;
    else if (SQL_ISRULE(m_pParseTree, odbc_call_spec))
        m_eStatementType = SQL_STATEMENT_ODBC_CALL;
    else if (SQL_ISRULE(m_pParseTree, create_table_statement))
        m_eStatementType = SQL_STATEMENT_CREATE_TABLE;
}

void OSQLParseTreeIterator::appendError(const OUString& rMessage)
{
    // Only the first message is kept until the next clear(). If two tables are missing, the one
    // met first is reported.
    if (!m_bHasErrors)
    {
        m_bHasErrors = true;
        m_aErrors = qdbc::SQLException(rMessage, nullptr, OUString(), 0, orv::Any());
    }
}

// Can be called again for the same tree: each run starts from empty results, so nothing is
// collected twice.
void OSQLParseTreeIterator::traverseAll()
{
    const OSQLParseNode* pTree = m_pParseTree;
    clear();
    if (!pTree)
        return;
    switch (m_eStatementType)
    {
    case SQL_STATEMENT_SELECT:
    {
        // Every query of a union contributes its tables; the first one its columns.
        std::vector<const OSQLParseNode*> aSelects;
        // A stack replaces recursion here. The right operand, child 3, is pushed before the left
        // one, child 0, so the left is popped first: A UNION B puts A and then B into aSelects,
        // and tables are gathered in reading order.
        std::vector<const OSQLParseNode*> aPending{pTree};
        while (!aPending.empty())
        {
            const OSQLParseNode* p = aPending.back();
            aPending.pop_back();
            if (SQL_ISRULE(p, union_statement))
            {
                aPending.push_back(p->getChild(3));
                aPending.push_back(p->getChild(0));
            }
            else if (SQL_ISRULE(p, subquery))
            {
                aPending.push_back(p->getChild(1));
            }
            else if (SQL_ISRULE(p, select_statement))
            {
                aSelects.push_back(p);
            }
        }
        // Child 3 of a select holds the clauses after the select list, with FROM at position 0.
        // Child 1 of that is the list of table references.
        for (const OSQLParseNode* pSelect : aSelects)
            traverseTableNames(pSelect->getChild(3)->getChild(0)->getChild(1));
        // Has to follow the loop above: a star or a column name can only be resolved once the
        // tables are known.
        if (const OSQLParseNode* pFirst = firstSelect(pTree))
            traverseSelectColumns(pFirst->getChild(2));
        break;
    }
    case SQL_STATEMENT_INSERT:
    case SQL_STATEMENT_DELETE:
        // These statements pass no range name, so the table is filed under its composed name.
        addTable(pTree->getChild(2), OUString());
        break;
    case SQL_STATEMENT_UPDATE:
        addTable(pTree->getChild(1), OUString());
        break;
    case SQL_STATEMENT_CREATE_TABLE:
        traverseCreateColumns(pTree->getChild(4));
        break;
    default:
        break;
    }
    // Runs whatever the statement kind is, so a call or an unrecognised statement has its
    // parameters listed too.
    traverseParameters(pTree, nullptr);
}

OUString OSQLParseTreeIterator::composeTableName(const OSQLParseNode* pTableName)
{
    if (!pTableName)
        return OUString();
    if (pTableName->isToken())
        return pTableName->getTokenValue();
    // The separating tokens are children as well, so joining all of them gives the full name: the
    // tokens s, . and orders become "s.orders". No quotes are added.
    OUStringBuffer aBuf;
    for (size_t i = 0; i < pTableName->count(); ++i)
        aBuf.append(pTableName->getChild(i)->getTokenValue());
    return aBuf.makeStringAndClear();
}

// Looks a table up in up to three ways: by the full name, by the last part of a qualified name,
// and by a unique listed name that ends in the given one. A table that is found goes into the
// maps; otherwise an error is recorded and the maps stay as they are.
void OSQLParseTreeIterator::addTable(const OSQLParseNode* pTableName, const OUString& rRange)
{
    const OUString aComposed = composeTableName(pTableName);
    orv::Reference<qdbcxapi::XColumnsSupplier> xTable;
    if (m_xTableContainer.is())
    {
        try
        {
            if (m_xTableContainer->hasByName(aComposed))
            {
                m_xTableContainer->getByName(aComposed) >>= xTable;
            }
            else if (pTableName && pTableName->isRule() && pTableName->count())
            {
                // A qualified name on a database without catalogs or schemas: the table part.
                OUString aLast = pTableName->getChild(pTableName->count() - 1)->getTokenValue();
                if (m_xTableContainer->hasByName(aLast))
                    m_xTableContainer->getByName(aLast) >>= xTable;
            }
            if (!xTable.is() && !aComposed.isEmpty())
            {
                // A name without the catalog or schema the connection lists it with, as the
                // database takes it in its current one: the one table whose name ends so.
                const OUString aTail = u"." + aComposed;
                // For "orders" the tail is ".orders", which fits "sales.orders" but not
                // "backorders". If "old.orders" is listed too, the count is 2 and neither is
                // taken, since the name does not tell which one is meant.
                OUString aFound;
                sal_Int32 nFound = 0;
                for (const OUString& rName : m_xTableContainer->getElementNames())
                    if (rName.endsWith(aTail))
                    {
                        aFound = rName;
                        ++nFound;
                    }
                if (nFound == 1)
                    m_xTableContainer->getByName(aFound) >>= xTable;
            }
        }
        catch (const orv::Exception&)
        {
            // Any driver's container: a table it cannot hand out is not found, reported below.
            cppo::logDroppedException();
        }
    }
    if (!xTable.is())
    {
        appendError(SharedResources().getResourceStringWithSubstitution(
            ResourceId::STR_TABLE_NOT_FOUND, "$tablename$", aComposed));
        return;
    }
    // The alias is the key if there is one, so a table joined to itself under two aliases gets two
    // entries that share one table name.
    const OUString aRange = rRange.isEmpty() ? aComposed : rRange;
    // The first entry for a range wins. The order list grows only along with the map, so it has no
    // duplicates and each of its names can be found in the map.
    if (m_aTables.emplace(aRange, xTable).second)
        m_aTableOrder.push_back(aRange);
    m_aTableNames.emplace(aRange, aComposed);
}

void OSQLParseTreeIterator::traverseTableNames(const OSQLParseNode* pTableRefList)
{
    if (!pTableRefList)
        return;
    for (size_t i = 0; i < pTableRefList->count(); ++i)
        traverseTableRef(pTableRefList->getChild(i));
}

void OSQLParseTreeIterator::traverseTableRef(const OSQLParseNode* pNode)
{
    if (!pNode)
        return;
    // The number of children tells the forms apart: two are a table name with its range, while
    // three and four wrap another reference at child 1 or 2. A subquery with a range matches no
    // branch and adds no table.
    if (SQL_ISRULE(pNode, table_ref))
    {
        if (pNode->count() == 2 && !SQL_ISRULE(pNode->getChild(0), subquery))
            addTable(pNode->getChild(0), OSQLParseNode::getTableRange(pNode));
        else if (pNode->count() == 3)
            traverseTableRef(pNode->getChild(1));
        else if (pNode->count() == 4)
            traverseTableRef(pNode->getChild(2));
    }
    else if (SQL_ISRULE(pNode, qualified_join))
    {
        // Left before right, so that m_aTableOrder follows the order of the FROM clause.
        traverseTableRef(pNode->getChild(0));
        // NATURAL is an additional token after the left table and moves the right one from child 3
        // to child 4.
        traverseTableRef(SQL_ISTOKEN(pNode->getChild(1), NATURAL) ? pNode->getChild(4)
                                                                  : pNode->getChild(3));
    }
    else if (SQL_ISRULE(pNode, cross_union))
    {
        traverseTableRef(pNode->getChild(0));
        traverseTableRef(pNode->getChild(3));
    }
}

// Searches the tables in FROM order, so an unqualified name that several tables have goes to the
// first of them. With a range given, only that range is searched. pTableName is written only when
// a column is found, and null is returned when there is none.
orv::Reference<beans::XPropertySet> OSQLParseTreeIterator::findColumn(const OUString& rColumnName,
                                                                      const OUString& rRange,
                                                                      OUString* pTableName) const
{
    for (const OUString& rTableRange : m_aTableOrder)
    {
        // Comparing both ways is an equality test under the same case rule as the maps. A plain
        // string comparison could reject a range that the maps accept.
        if (!rRange.isEmpty() && (m_aTables.key_comp()(rRange, rTableRange) ||
                                  m_aTables.key_comp()(rTableRange, rRange)))
            continue;
        auto it = m_aTables.find(rTableRange);
        if (it == m_aTables.end() || !it->second.is())
            continue;
        try
        {
            orv::Reference<container::XNameAccess> xColumns = it->second->getColumns();
            if (xColumns.is() && xColumns->hasByName(rColumnName))
            {
                orv::Reference<beans::XPropertySet> xColumn;
                xColumns->getByName(rColumnName) >>= xColumn;
                // Reports the table's composed name, not its alias: for a column found through
                // "orders o" this is "orders". addTable fills both maps for each range, so at()
                // finds its entry.
                if (pTableName)
                    *pTableName = m_aTableNames.at(rTableRange);
                return xColumn;
            }
        }
        catch (const orv::Exception&)
        {
            // A column this table cannot hand out is looked for in the next table.
            cppo::logDroppedException();
        }
    }
    return nullptr;
}

void OSQLParseTreeIterator::appendTableColumns(
    const OUString& rRange, const orv::Reference<qdbcxapi::XColumnsSupplier>& xTable)
{
    const OUString aTableName = m_aTableNames.count(rRange) ? m_aTableNames.at(rRange) : rRange;
    try
    {
        for (const auto& xColumn : columnsOf(xTable))
        {
            // columnsOf can return null entries; they are left out of the select list.
            if (!xColumn.is())
                continue;
            rtl::Reference<parse::OParseColumn> pColumn =
                new parse::OParseColumn(xColumn, m_bCaseSensitive);
            // The name goes on the new OParseColumn, not on the column that the table handed out.
            pColumn->setTableName(aTableName);
            m_aSelectColumns->get().emplace_back(static_cast<beans::XPropertySet*>(pColumn.get()));
        }
    }
    catch (const orv::Exception&)
    {
        // A table whose columns cannot be read adds no more columns to the select list.
        cppo::logDroppedException();
    }
}

void OSQLParseTreeIterator::appendColumn(const OSQLParseNode* pExpression, const OUString& rAlias)
{
    // One bracket around the expression does not change it.
    if (pExpression->count() == 3 && SQL_ISPUNCTUATION(pExpression->getChild(0), "(") &&
        SQL_ISPUNCTUATION(pExpression->getChild(2), ")"))
        pExpression = pExpression->getChild(1);

    rtl::Reference<parse::OParseColumn> pColumn;
    // A plain column reference takes its description from the table, while any other expression is
    // described from the tree alone. Either way exactly one column is added, which keeps the list
    // in step with the select items.
    if (SQL_ISRULE(pExpression, column_ref))
    {
        OUString aColumnName, aRange, aTableName;
        getColumnRange(pExpression, aColumnName, aRange);
        orv::Reference<beans::XPropertySet> xColumn = findColumn(aColumnName, aRange, &aTableName);
        if (xColumn.is())
        {
            pColumn = new parse::OParseColumn(xColumn, m_bCaseSensitive);
            pColumn->setTableName(aTableName);
        }
        else
        {
            // A column that no table has is still added, with type OTHER and no table name, and no
            // error is recorded for it.
            pColumn = new parse::OParseColumn(aColumnName, OUString(), OUString(), 2, 0, 0, OTHER,
                                              false, false, m_bCaseSensitive);
        }
        // The real name keeps the column as written, while the alias changes only the visible
        // name: "qty AS n" has the name n and the real name qty.
        pColumn->setRealName(aColumnName);
        if (!rAlias.isEmpty())
            pColumn->setName(rAlias);
    }
    else
    {
        // An expression without an alias is named by its own SQL text, rebuilt from the tree.
        OUString aText;
        pExpression->parseNodeToStr(aText, false, false);
        pColumn =
            new parse::OParseColumn(rAlias.isEmpty() ? aText : rAlias, OUString(), OUString(), 2, 0,
                                    0, expressionType(pExpression), false, false, m_bCaseSensitive);
        // The function mark is set for everything that is no column reference, literals included.
        // The aggregate mark needs a set function somewhere inside the expression.
        pColumn->setFunction(true);
        pColumn->setAggregateFunction(isAggregateExpression(pExpression));
        pColumn->setRealName(rAlias.isEmpty() ? aText : rAlias);
    }
    m_aSelectColumns->get().emplace_back(static_cast<beans::XPropertySet*>(pColumn.get()));
}

void OSQLParseTreeIterator::traverseSelectColumns(const OSQLParseNode* pSelection)
{
    if (!pSelection)
        return;
    if (SQL_ISRULE(pSelection, all_columns))
    {
        // The star stands for the columns of each table in turn, in the order in which the tables
        // were added.
        for (const OUString& rRange : m_aTableOrder)
            appendTableColumns(rRange, m_aTables[rRange]);
        return;
    }
    for (size_t i = 0; i < pSelection->count(); ++i)
    {
        const OSQLParseNode* pItem = pSelection->getChild(i);
        if (SQL_ISRULE(pItem, select_sublist))
        {
            // An item such as "o.*" expands one range only. The lookup uses the map's case rule,
            // and an unknown range is recorded as an error while the remaining items are still
            // handled.
            OUString aRange = composeTableName(pItem->getChild(0));
            auto it = m_aTables.find(aRange);
            if (it != m_aTables.end())
                appendTableColumns(it->first, it->second);
            else
                appendError(SharedResources().getResourceStringWithSubstitution(
                    ResourceId::STR_TABLE_NOT_FOUND, "$tablename$", aRange));
        }
        else if (SQL_ISRULE(pItem, derived_column))
        {
            appendColumn(pItem->getChild(0), getColumnAlias(pItem));
        }
    }
}

// Goes through the children from left to right and adds one column for each parameter node, so the
// list has the order of the parameters in the statement. A name used twice gives two entries.
// pComparedColumn is handed down, so a parameter deeper inside a predicate still gets its column's
// name.
void OSQLParseTreeIterator::traverseParameters(const OSQLParseNode* pNode,
                                               const OSQLParseNode* pComparedColumn)
{
    if (!pNode)
        return;
    if (SQL_ISRULE(pNode, parameter))
    {
        // The parameter's own name comes first, then that of the compared column, and "?" if
        // neither gives one. The type is VARCHAR in each case, even when the compared column has
        // another.
        OUString aName;
        if (pNode->count() == 2)
            aName = pNode->getChild(1)->getTokenValue();
        else if (pComparedColumn)
        {
            OUString aRange;
            getColumnRange(pComparedColumn, aName, aRange);
        }
        if (aName.isEmpty())
            aName = OUString(u"?");
        rtl::Reference<parse::OParseColumn> pColumn = new parse::OParseColumn(
            aName, OUString(), OUString(), 2, 0, 0, VARCHAR, false, false, m_bCaseSensitive);
        m_aParameters->get().emplace_back(static_cast<beans::XPropertySet*>(pColumn.get()));
        return;
    }
    // In a predicate, a parameter is described by the column it is tested against.
    const OSQLParseNode* pColumn = pComparedColumn;
    // Only a column at the start of the predicate counts: in "qty > ?" the parameter is named qty,
    // while in "? < qty" it takes nothing from this predicate.
    if ((SQL_ISRULE(pNode, comparison_predicate) || SQL_ISRULE(pNode, like_predicate) ||
         SQL_ISRULE(pNode, between_predicate) || SQL_ISRULE(pNode, in_predicate)) &&
        SQL_ISRULE(pNode->getChild(0), column_ref))
        pColumn = pNode->getChild(0);
    // In an assignment, an unnamed parameter does not take over a column name from further up; it
    // is called "?" unless a predicate inside supplies one.
    if (SQL_ISRULE(pNode, assignment))
        pColumn = nullptr;
    for (size_t i = 0; i < pNode->count(); ++i)
        traverseParameters(pNode->getChild(i), pColumn);
}

void OSQLParseTreeIterator::traverseCreateColumns(const OSQLParseNode* pElements)
{
    if (!pElements)
        return;
    for (size_t i = 0; i < pElements->count(); ++i)
    {
        const OSQLParseNode* pDef = pElements->getChild(i);
        // The element list can hold other entries than column definitions; they add no column.
        if (!SQL_ISRULE(pDef, column_def))
            continue;
        const OSQLParseNode* pType = pDef->getChild(1);
        const OSQLParseNode* pTypeName = pType->getChild(0);
        OUString aTypeName =
            pTypeName->getNodeType() == SQL_NODE_KEYWORD
                ? OUString::createFromAscii(OSQLParseNode::getKeywordText(pTypeName->getTokenID()))
                : pTypeName->getTokenValue();
        // The child count shows which numbers were written. DECIMAL(10,2) has six children, with
        // 10 at position 2 and 2 at position 4. VARCHAR(20) has four, so its scale is 0, and a
        // bare INTEGER gets 0 for both.
        sal_Int32 nPrecision =
            pType->count() >= 4 ? pType->getChild(2)->getTokenValue().toInt32() : 0;
        sal_Int32 nScale = pType->count() >= 6 ? pType->getChild(4)->getTokenValue().toInt32() : 0;
        // A column can be null unless one of its options says otherwise; both NOT and PRIMARY set
        // this to 0.
        sal_Int32 nNullable = 1;
        OUString aDefault;
        const OSQLParseNode* pOptions = pDef->getChild(2);
        for (size_t j = 0; pOptions && j < pOptions->count(); ++j)
        {
            const OSQLParseNode* pOption = pOptions->getChild(j);
            if (SQL_ISTOKEN(pOption->getChild(0), NOT) ||
                SQL_ISTOKEN(pOption->getChild(0), PRIMARY))
                nNullable = 0;
            else if (SQL_ISTOKEN(pOption->getChild(0), DEFAULT))
                pOption->getChild(1)->parseNodeToStr(aDefault, false, false);
        }
        // The type name is stored in upper case, while its code is looked up from the spelling in
        // the statement, which works because typeOfName ignores case.
        rtl::Reference<parse::OParseColumn> pColumn = new parse::OParseColumn(
            pDef->getChild(0)->getTokenValue(), aTypeName.toAsciiUpperCase(), aDefault, nNullable,
            nPrecision, nScale, typeOfName(aTypeName), false, false, m_bCaseSensitive);
        m_aCreateColumns->get().emplace_back(static_cast<beans::XPropertySet*>(pColumn.get()));
    }
}

// The position of the WHERE clause depends on the statement kind, and for a union it is taken from
// the first query. The node returned still belongs to the parse tree.
const OSQLParseNode* OSQLParseTreeIterator::getWhereTree() const
{
    const OSQLParseNode* pWhere = nullptr;
    switch (m_eStatementType)
    {
    case SQL_STATEMENT_SELECT:
        if (const OSQLParseNode* pSelect = firstSelect(m_pParseTree))
            pWhere = pSelect->getChild(3)->getChild(1);
        break;
    case SQL_STATEMENT_UPDATE:
        pWhere = m_pParseTree->getChild(4);
        break;
    case SQL_STATEMENT_DELETE:
        pWhere = m_pParseTree->getChild(3);
        break;
    default:
        break;
    }
    // The child at that position need not be a WHERE clause. Checking its rule turns anything else
    // into null, so callers need only one test.
    return SQL_ISRULE(pWhere, where_clause) ? pWhere : nullptr;
}

namespace
{

// Positions 2, 3 and 4 are GROUP BY, HAVING and ORDER BY. A clause node without children counts as
// absent and gives null. For a union the clauses of the first query are read.
const OSQLParseNode* selectClause(const OSQLParseNode* pTree, size_t nPos)
{
    const OSQLParseNode* pSelect = firstSelect(pTree);
    const OSQLParseNode* pClause = pSelect ? pSelect->getChild(3)->getChild(nPos) : nullptr;
    return pClause && pClause->count() ? pClause : nullptr;
}

} // namespace

const OSQLParseNode* OSQLParseTreeIterator::getGroupByTree() const
{
    return selectClause(m_pParseTree, 2);
}
const OSQLParseNode* OSQLParseTreeIterator::getHavingTree() const
{
    return selectClause(m_pParseTree, 3);
}
const OSQLParseNode* OSQLParseTreeIterator::getOrderTree() const
{
    return selectClause(m_pParseTree, 4);
}

void OSQLParseTreeIterator::getColumnRange(const OSQLParseNode* pColumnRef, OUString& rColumnName,
                                           OUString& rTableRange) const
{
    getColumnRange(pColumnRef, m_xConnection, rColumnName, rTableRange);
}

// The connection is not used: the result depends on the node alone.
void OSQLParseTreeIterator::getColumnRange(const OSQLParseNode* pColumnRef,
                                           const orv::Reference<qdbc::XConnection>&,
                                           OUString& rColumnName, OUString& rTableRange)
{
    // Both results are emptied first, so a node that is no column reference, or has an unexpected
    // number of children, leaves no old values in them.
    rColumnName = OUString();
    rTableRange = OUString();
    if (!SQL_ISRULE(pColumnRef, column_ref))
        return;
    if (pColumnRef->count() == 1)
    {
        rColumnName = pColumnRef->getChild(0)->getTokenValue();
    }
    else if (pColumnRef->count() == 3)
    {
        // Three children are the range, the dot and the column. With a qualified table,
        // "s.orders.qty" gives the range "s.orders" and the column "qty".
        rTableRange = composeTableName(pColumnRef->getChild(0));
        const OSQLParseNode* pColumn = pColumnRef->getChild(2);
        // The column name may be wrapped in one more node, which has to be opened to reach the
        // token with the text.
        if (SQL_ISRULE(pColumn, column_val))
            pColumn = pColumn->getChild(0);
        rColumnName = pColumn ? pColumn->getTokenValue() : OUString();
    }
}

bool OSQLParseTreeIterator::isAggregateExpression(const OSQLParseNode* pExpression)
{
    // Does not look into subqueries, because a set function there aggregates the inner query's
    // rows. SUM(a) + 1 is an aggregate expression, while a bracketed SELECT MAX(x) is not.
    if (!pExpression || SQL_ISRULE(pExpression, subquery))
        return false;
    if (SQL_ISRULE(pExpression, general_set_fct))
        return true;
    for (size_t i = 0; i < pExpression->count(); ++i)
        if (isAggregateExpression(pExpression->getChild(i)))
            return true;
    return false;
}

OUString OSQLParseTreeIterator::getColumnAlias(const OSQLParseNode* pDerivedColumn)
{
    if (!SQL_ISRULE(pDerivedColumn, derived_column))
        return OUString();
    const OSQLParseNode* pAlias = pDerivedColumn->getChild(1);
    if (!pAlias || pAlias->count() == 0)
        return OUString();
    // The alias is the last child whether or not AS is written before it, so "qty AS n" and "qty
    // n" both give n.
    return pAlias->getChild(pAlias->count() - 1)->getTokenValue();
}

} // namespace connectivity
