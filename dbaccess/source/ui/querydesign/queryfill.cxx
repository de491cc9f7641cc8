// The query design read from a parsed SELECT statement: its tables as windows, its joins as
// connections, and its select list, criteria, grouping and sorting as fields of the grid.
#include <querydesign/querydesign.hxx>

#include <cppo/exception.hxx>
#include <cppo/implbase.hxx>
#include <misc/objecttools.hxx>
#include <dbcommon/dbtools.hxx>
#include <dbcommon/sqliterator.hxx>
#include <dbcommon/sqlnode.hxx>
#include <dbcommon/sqlparse.hxx>

#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace dared
{

namespace beans = com::tav::quor::beans;
namespace orv = com::tav::quor::orv;
namespace container = com::tav::quor::container;
namespace qdbc = com::tav::quor::qdbc;
using connectivity::OSQLParseNode;
using rtl::OUString;
// Turns a SELECT statement into a query design. readStatement parses the text and hands the tree's
// iterator to fillDesign, which clears the old fields and messages and runs a Filler over the
// tree. Filler works in a fixed order: tables, joins, select list, WHERE, GROUP BY, HAVING, ORDER
// BY; later steps look up windows, connections and fields that earlier ones put in the design. A
// step that meets something the grid cannot show returns a DesignResult other than Ok, and what
// was read until then stays in the design. Details of a failure travel in the context's
// aPendingErrors.
typedef OSQLParseNode::Rule R;

namespace
{
// The tables with the stored queries beside them, a query before a table of its name, so that
// a statement naming a query finds it with the columns its statement gives.
class TablesAndQueries : public cppo::WeakImplHelper<container::XNameAccess>
{
public:
    // xTables may be null and is tested where it is used; getByName and hasByName use xQueries
    // without a test, so it must be set. readStatement creates the object only when it has the
    // queries.
    TablesAndQueries(const orv::Reference<qdbc::XConnection>& xConnection,
                     const orv::Reference<container::XNameAccess>& xTables,
                     const orv::Reference<container::XNameAccess>& xQueries)
        : m_xConnection(xConnection), m_xTables(xTables), m_xQueries(xQueries)
    {
    }
    orv::Type getElementType() override
    {
        return orv::typeOf<orv::Reference<beans::XPropertySet>>();
    }
    bool hasElements() override { return getElementNames().getLength() > 0; }
    orv::Any getByName(const OUString& rName) override
    {
        if (m_xQueries->hasByName(rName))
        {
            // The table object of a query is built at the first request and kept, so later lookups
            // of the name return the same object. operator[] enters an empty reference first; if
            // the creation throws, the entry stays empty and the next request tries again.
            auto& rQuery = m_aQueries[rName];
            if (!rQuery.is())
                rQuery = CreateQueryTableObject(
                    m_xConnection,
                    orv::Reference<beans::XPropertySet>(m_xQueries->getByName(rName), orv::QUERY));
            return orv::Any(rQuery);
        }
        // Without tables, a name that is no query gets the exception of a missing element; the
        // call below would go through an empty reference.
        if (!m_xTables.is())
            throw container::NoSuchElementException(rName, *this);
        return m_xTables->getByName(rName);
    }
    orv::Sequence<OUString> getElementNames() override
    {
        // A name that both containers hold is listed once, in line with getByName, which gives the
        // query for it. The linear search keeps the names in their order, at a cost that grows
        // with the square of their number.
        std::vector<OUString> aNames;
        for (const auto& xNames : {m_xQueries, m_xTables})
            if (xNames.is())
                for (const OUString& r : xNames->getElementNames())
                    if (std::find(aNames.begin(), aNames.end(), r) == aNames.end())
                        aNames.push_back(r);
        return orv::Sequence<OUString>(aNames.data(), sal_Int32(aNames.size()));
    }
    bool hasByName(const OUString& rName) override
    {
        return m_xQueries->hasByName(rName) || (m_xTables.is() && m_xTables->hasByName(rName));
    }

private:
    orv::Reference<qdbc::XConnection> m_xConnection;
    orv::Reference<container::XNameAccess> m_xTables;
    orv::Reference<container::XNameAccess> m_xQueries;
    std::map<OUString, orv::Reference<beans::XPropertySet>> m_aQueries;
};

// Rows of criteria a condition may grow into when its ANDs are multiplied out over its ORs.
constexpr size_t MAX_CRITERIA_ROWS = 256;

// Aggregates (general_set_fct) count as functions here, so a caller that cannot take one has to
// exclude it itself, as readGroupBy does.
bool isFunction(const OSQLParseNode* p)
{
    return SQL_ISRULE(p, general_set_fct) || SQL_ISRULE(p, set_fct_spec) ||
           SQL_ISRULE(p, position_exp) || SQL_ISRULE(p, extract_exp) || SQL_ISRULE(p, fold) ||
           SQL_ISRULE(p, char_substring_fct) || SQL_ISRULE(p, length_exp) ||
           SQL_ISRULE(p, char_value_fct);
}

// A plain aggregate: COUNT(*) or an aggregate of one value without DISTINCT or ALL.
bool isPlainAggregate(const OSQLParseNode* p)
{
    // With four children the argument is the "*" of COUNT(*). Otherwise child 2 is the quantifier,
    // an empty rule when none is written: COUNT(x) passes, COUNT(DISTINCT x) does not. In both
    // shapes the argument is the child before the last, which is why callers take it with count()
    // - 2.
    return SQL_ISRULE(p, general_set_fct) &&
           (p->count() == 4 || (p->getChild(2)->isRule() && p->getChild(2)->isLeaf()));
}

// One Filler reads one statement: fillDesign creates it for a single call of fill. It holds
// references to the context, the design and the iterator, so these must outlive it. The row
// counter, the merge count and the result of a refused merge carry over from WHERE to HAVING.
class Filler
{
public:
    Filler(QueryDesignContext& rContext, OQueryDesign& rDesign,
           const connectivity::OSQLParseTreeIterator& rIterator)
        : m_rContext(rContext), m_rDesign(rDesign), m_rIterator(rIterator),
          m_xMeta(rContext.xConnection->getMetaData())
    {
        // Decides how fillFromWindow compares column names, and whether resolveColumnRef adds the
        // hint about case to its message.
        m_bCaseSensitive = m_xMeta->supportsMixedCaseQuotedIdentifiers();
    }

    DesignResult fill(const OSQLParseNode* pRoot);

private:
    // A null node gives an empty text, so an optional child can be passed without a test.
    OUString print(const OSQLParseNode* p, bool bQuote = true) const
    {
        OUString s;
        if (p)
            p->parseNodeToStr(s, m_rContext.xConnection, nullptr, true, bQuote);
        return s;
    }
    // Joins the printed children from nFirst on with single blanks and leaves out those that print
    // as nothing, so an absent optional part makes no double blank. For a LIKE 'x%', starting at 1
    // drops the column and keeps the text for the criterion cell.
    OUString conditionText(const OSQLParseNode* pNode, size_t nFirst) const
    {
        OUString s;
        for (size_t i = nFirst; i < pNode->count(); ++i)
        {
            const OUString aPart = print(pNode->getChild(i));
            if (!aPart.isEmpty())
                s += (s.isEmpty() ? u"" : u" ") + aPart;
        }
        return s;
    }
    void appendError(sal_uInt16 nId, const OUString& rName = OUString())
    {
        m_rContext.aPendingErrors.push_back({nId, rName});
    }

    DesignResult readTables();
    OUString tableRangeText(const OSQLParseNode* pNode) const;
    bool fillFromWindow(const TTableWindowData& pWindow, const OUString& rColumn,
                        OTableFieldDesc& rField) const;
    bool findColumnInWindows(const OUString& rColumn, OTableFieldDesc& rField) const;
    DesignResult resolveColumnRef(const OSQLParseNode* pColumnRef, OTableFieldDesc& rField);

    DesignResult addOuterJoins(const OSQLParseNode* pList);
    bool addJoinToDesign(const OSQLParseNode* pNode);
    bool checkJoinOperand(const OSQLParseNode* pNode);
    void collectRanges(const OSQLParseNode* pNode, std::multiset<OUString>& rRanges) const;
    DesignResult addJoinCondition(const OSQLParseNode* pNode, EJoinType eType,
                                  const std::multiset<OUString>* pRightRanges, bool bFromWhere);
    void addDesignConnection(EJoinType eType, OTableFieldDesc& rLeft, OTableFieldDesc& rRight,
                             bool bNatural);

    DesignResult addSelectFields(const OSQLParseNode* pSelect);
    DesignResult insert(const OTableFieldDescRef& rField, bool bVisible);
    void addColumnRefField(const OSQLParseNode* pNode, const OUString& rAlias,
                           OTableFieldDesc& rField) const;
    DesignResult addAllColumnsFields();
    DesignResult addFunctionField(const OSQLParseNode* pExpr, const OUString& rAlias);
    void setFunctionField(const OSQLParseNode* pFunction, const OUString& rText,
                          OTableFieldDesc& rField) const;

    DesignResult readWhere(const OSQLParseNode* pCondition, bool bHaving);
    DesignResult expand(const OSQLParseNode* pNode,
                        std::vector<std::vector<const OSQLParseNode*>>& rRows) const;
    bool sameColumnInOr(const OSQLParseNode* pNode) const;
    const OSQLParseNode* firstColumnRef(const OSQLParseNode* pNode) const;
    DesignResult readAndTerm(const OSQLParseNode* pNode, sal_uInt16 nLevel, bool bHaving,
                             bool bOneLine);
    DesignResult readComparison(const OSQLParseNode* pNode, sal_uInt16 nLevel, bool bHaving,
                                bool bOneLine);
    void readFunctionCondition(const OSQLParseNode* pNode, sal_uInt16 nLevel, bool bHaving,
                               bool bOneLine);
    // Criteria pass through here, except the fields of EXISTS and UNIQUE, which readAndTerm
    // inserts itself. There is no return value: a refusal is kept in m_eMergeResult, and readWhere
    // returns it after its last row. While m_pCollected is set, nothing reaches the design and
    // m_nMerged does not move.
    void mergeCriterion(const OTableFieldDescRef& rField, const OUString& rText, sal_uInt16 nLevel,
                        bool bOneLine)
    {
        // HAVING on a plain column needs that column grouped: the design would group by it.
        if (rField->isGroupBy() && !rField->isNumericOrAggregateFunction() &&
            std::none_of(m_rDesign.aFields.begin(), m_rDesign.aFields.end(),
                         [&](const OTableFieldDescRef& p)
                         {
                             return p->isGroupBy() && p->getField() == rField->getField() &&
                                    p->getAlias() == rField->getAlias() &&
                                    p->getFunctionType() == rField->getFunctionType();
                         }))
            m_eMergeResult = DesignResult::TooComplex;
        else if (m_pCollected)
            m_pCollected->emplace_back(rField, rText);
        else
        {
            m_rDesign.mergeCriterion(m_rContext.xConnection, rField, rText, nLevel, bOneLine);
            ++m_nMerged;
        }
    }
    DesignResult readAlternatives(const std::vector<const OSQLParseNode*>& rBranches, bool bHaving);
    DesignResult readGroupBy(const OSQLParseNode* pList);
    DesignResult readOrderBy(const OSQLParseNode* pList);

    QueryDesignContext& m_rContext;
    OQueryDesign& m_rDesign;
    const connectivity::OSQLParseTreeIterator& m_rIterator;
    orv::Reference<qdbc::XDatabaseMetaData> m_xMeta;
    bool m_bCaseSensitive = true;
    // The criteria row being filled. It is not reset between WHERE and HAVING: after a WHERE of
    // two rows, HAVING starts at row 2.
    sal_uInt16 m_nLevel = 0;
    /** The predicates of the condition being read that every one of its rows holds. */
    std::vector<const OSQLParseNode*> m_aInEveryRow;
    /** The WHERE condition rewritten into its rows; the nodes read point into it. */
    std::unique_ptr<OSQLParseNode> m_pWhere;
    /** Criteria merged so far. */
    size_t m_nMerged = 0;
    /** What a merge refused while a condition was read. */
    DesignResult m_eMergeResult = DesignResult::Ok;
    /** While set, criteria are collected here instead of merged. */
    std::vector<std::pair<OTableFieldDescRef, OUString>>* m_pCollected = nullptr;
};

// On success the window, the names, the index and the type of rField are overwritten; on failure
// rField is untouched, because the setters stand after the last early return. Callers can
// therefore try one window after another with the same record. The field alias, the function and
// the sort order are left alone.
bool Filler::fillFromWindow(const TTableWindowData& pWindow, const OUString& rColumn,
                            OTableFieldDesc& rField) const
{
    if (!pWindow)
        return false;
    sal_Int32 nIndex = 0;
    sal_Int32 nType = OTableFieldDesc::DATA_TYPE_UNKNOWN;
    OUString aName = rColumn;
    if (rColumn != u"*")
    {
        const orv::Reference<container::XNameAccess> xColumns = pWindow->getColumns();
        if (!xColumns.is())
            return false;
        const orv::Sequence<OUString> aNames = xColumns->getElementNames();
        nIndex = -1;
        // The condition on nIndex ends the loop at the first match. Where the database does not
        // tell mixed case apart, ASCII case is ignored, so ID finds a column id.
        for (sal_Int32 i = 0; i < aNames.getLength() && nIndex < 0; ++i)
            if (m_bCaseSensitive ? aNames[i] == rColumn : aNames[i].equalsIgnoreAsciiCase(rColumn))
                nIndex = i;
        if (nIndex < 0)
            return false;
        // The table's own spelling replaces the one in the statement, so that later comparisons of
        // field names see one spelling for one column.
        aName = aNames[nIndex];
        const orv::Reference<beans::XPropertySet> xColumn(xColumns->getByName(aName), orv::QUERY);
        if (xColumn.is())
            xColumn->getPropertyValue(u"Type") >>= nType;
        // The third column is at 2 in aNames and gets index 3, while a field for "*" keeps 0.
        ++nIndex; // the window lists "*" first
    }
    rField.setTableWindow(pWindow);
    rField.setField(aName);
    rField.setTable(pWindow->composedName());
    rField.setAlias(pWindow->windowName());
    rField.setFieldIndex(nIndex);
    rField.setDataType(nType);
    return true;
}

// Takes the first match in the order of aTables. resolveColumnRef counts the matches instead and
// does not pick one of several.
bool Filler::findColumnInWindows(const OUString& rColumn, OTableFieldDesc& rField) const
{
    for (const auto& [aName, pWindow] : m_rDesign.aTables)
        if (fillFromWindow(pWindow, rColumn, rField))
            return true;
    return false;
}

// A qualified name is looked up in the window of its range alone. An unqualified one must be in
// exactly one window; failing that, it may be the alias of a field already in the design, and then
// rField gets the name but no window. Callers recognise this case by a null getTableWindow(). A
// failure leaves a message, and a second one where case matters.
DesignResult Filler::resolveColumnRef(const OSQLParseNode* pColumnRef, OTableFieldDesc& rField)
{
    OUString aColumn, aRange;
    m_rIterator.getColumnRange(pColumnRef, aColumn, aRange);
    if (!aRange.isEmpty())
    {
        auto it = m_rDesign.aTables.find(aRange);
        if (it != m_rDesign.aTables.end() && fillFromWindow(it->second, aColumn, rField))
            return DesignResult::Ok;
    }
    else
    {
        TTableWindowData pFound;
        sal_Int32 nFound = 0;
        for (const auto& [aName, pWindow] : m_rDesign.aTables)
        {
            // A fresh probe is filled for each window, so that rField is not filled from one of
            // several matches. If id stands in two windows, nFound becomes 2 and rField stays as
            // it was.
            OTableFieldDesc aProbe;
            if (fillFromWindow(pWindow, aColumn, aProbe))
            {
                ++nFound;
                pFound = pWindow;
            }
        }
        if (nFound == 1 && fillFromWindow(pFound, aColumn, rField))
            return DesignResult::Ok;
        if (m_rDesign.fieldIndexByColumnAlias(aColumn) >= 0)
        {
            rField.setField(aColumn);
            return DesignResult::Ok;
        }
    }
    appendError(STR_QRY_COLUMN_NOT_FOUND, aColumn);
    if (m_bCaseSensitive)
        appendError(STR_QRY_CHECK_CASESENSITIVE);
    return DesignResult::ColumnUnknown;
}

// ---- tables and joins

DesignResult Filler::readTables()
{
    const connectivity::OSQLTables& rTables = m_rIterator.getTables();
    const sal_Int32 nMax = m_xMeta->getMaxTablesInSelect();
    // A maximum of 0 is the metadata's way to say that there is no limit or that it is unknown, so
    // it must not be compared with the number of tables.
    if (nMax != 0 && nMax < sal_Int32(rTables.size()))
        return DesignResult::TooManyTables;
    // The joins are built anew from the statement by the later steps, so the old connections go
    // first. Windows the statement no longer names are sorted out at the end through aKept.
    m_rDesign.aConnections.clear();
    std::set<OUString> aKept;
    for (const auto& [aRange, xTable] : rTables)
    {
        const orv::Reference<beans::XPropertySet> xProps(xTable, orv::QUERY);
        OUString aCatalog, aSchema, aName;
        bool bQuery = false;
        if (xProps.is())
        {
            xProps->getPropertyValue(u"Name") >>= aName;
            // Reading a property that the object does not have throws, and that is the test here:
            // with Command the object is a query, and the exception leads on to the catalog and
            // schema of a table.
            try
            {
                // A stored query has a statement and is named as a whole.
                xProps->getPropertyValue(u"Command");
                bQuery = true;
            }
            catch (const beans::UnknownPropertyException&)
            {
                try
                {
                    xProps->getPropertyValue(u"CatalogName") >>= aCatalog;
                    xProps->getPropertyValue(u"SchemaName") >>= aSchema;
                }
                catch (const beans::UnknownPropertyException&)
                {
                    // A table of a database without catalogs and schemas.
                    cppo::logDroppedException();
                }
            }
        }
        const OUString aComposed =
            bQuery ? aName
                   : dbtools::composeTableName(m_xMeta, aCatalog, aSchema, aName, false,
                                               dbtools::EComposeRule::eInDataManipulation);
        const TTableWindowData pWindow =
            m_rDesign.addTable(m_rContext.xConnection, aComposed, aRange, m_rContext.bAllowQueries);
        if (!pWindow)
            return DesignResult::TooComplex;
        aKept.insert(pWindow->windowName());
    }
    // The names are gathered first and removed in a second loop, because removing a window while
    // the loop runs over aTables could invalidate the loop's iterator.
    std::vector<OUString> aGone;
    for (const auto& [aName, pWindow] : m_rDesign.aTables)
        if (!aKept.count(aName))
            aGone.push_back(aName);
    for (const OUString& r : aGone)
        m_rDesign.removeTable(r);
    return DesignResult::Ok;
}

// The range name is the one the statement gives, or else the table's own name, which is the last
// part of a composed one: sales.orders without an alias gives orders. The result serves as key
// into aTables and is compared with window names, so it must be the bare name without a schema.
OUString Filler::tableRangeText(const OSQLParseNode* pNode) const
{
    OUString aRange = OSQLParseNode::getTableRange(pNode);
    if (aRange.isEmpty() && pNode && pNode->getChild(0))
    {
        const OSQLParseNode* pName = pNode->getChild(0);
        if (pName->isToken())
            return pName->getTokenValue();
        aRange = pName->getChild(pName->count() - 1)->getTokenValue();
    }
    return aRange;
}

// Descends through joins and brackets to the table_ref nodes with two children and does not look
// below those. The multiset counts a repeated range name twice, and fill relies on that count.
void Filler::collectRanges(const OSQLParseNode* pNode, std::multiset<OUString>& rRanges) const
{
    if (!pNode)
        return;
    if (SQL_ISRULE(pNode, table_ref) && pNode->count() == 2)
    {
        rRanges.insert(tableRangeText(pNode));
        return;
    }
    for (size_t i = 0; i < pNode->count(); ++i)
        collectRanges(pNode->getChild(i), rRanges);
}

// Plain tables of the FROM list pass with pJoin null, as readTables has made their windows
// already. A table_ref with four children has its join at child 2, one with three children at
// child 1. A null list gives Ok.
DesignResult Filler::addOuterJoins(const OSQLParseNode* pList)
{
    for (size_t i = 0; pList && i < pList->count(); ++i)
    {
        const OSQLParseNode* pItem = pList->getChild(i);
        const OSQLParseNode* pJoin = nullptr;
        if (SQL_ISRULE(pItem, table_ref) && SQL_ISRULE(pItem->getChild(0), subquery))
            return DesignResult::TooComplex; // a derived table has no window
        if (SQL_ISRULE(pItem, qualified_join) || SQL_ISRULE(pItem, cross_union))
            pJoin = pItem;
        else if (SQL_ISRULE(pItem, table_ref) && pItem->count() == 4)
            pJoin = pItem->getChild(2);
        else if (SQL_ISRULE(pItem, table_ref) && pItem->count() == 3)
            pJoin = pItem->getChild(1);
        if (pJoin && !addJoinToDesign(pJoin))
            return DesignResult::JoinNotRepresentable;
    }
    return DesignResult::Ok;
}

// More than a test: an operand that is itself a join is added to the design here. In a JOIN b ON
// ... JOIN c ON ..., the connection of a and b is therefore in place before the condition for c is
// read. A subquery as operand gives false.
bool Filler::checkJoinOperand(const OSQLParseNode* pNode)
{
    if (SQL_ISRULE(pNode, qualified_join) || SQL_ISRULE(pNode, cross_union))
        return addJoinToDesign(pNode);
    if (SQL_ISRULE(pNode, table_ref) && pNode->count() == 3)
        return checkJoinOperand(pNode->getChild(1));
    return SQL_ISRULE(pNode, table_ref) && pNode->count() == 2 &&
           !SQL_ISRULE(pNode->getChild(0), subquery);
}

// Returns false for a join that the design cannot show. Connections added before the failure stay,
// and addOuterJoins then ends the reading of the whole statement.
bool Filler::addJoinToDesign(const OSQLParseNode* pNode)
{
    if (SQL_ISRULE(pNode, table_ref) && pNode->count() == 3)
        return addJoinToDesign(pNode->getChild(1));
    EJoinType eType = EJoinType::Inner;
    bool bNatural = false;
    const OSQLParseNode* pRight = nullptr;
    if (SQL_ISRULE(pNode, qualified_join))
    {
        // NATURAL moves the children up by one: the join type is at 2 instead of 1 and the right
        // operand at 4 instead of 3. Such a join has no specification to read.
        bNatural = SQL_ISTOKEN(pNode->getChild(1), NATURAL);
        pRight = pNode->getChild(bNatural ? 4 : 3);
        if (!checkJoinOperand(pNode->getChild(0)) || !checkJoinOperand(pRight))
            return false;
        const OSQLParseNode* pType = pNode->getChild(bNatural ? 2 : 1);
        // Without an outer_join_type the join stays Inner. Of the outer joins, LEFT and RIGHT are
        // recognised by their word and what remains is the full join.
        const OSQLParseNode* pSide = pType ? pType->getChild(0) : nullptr;
        if (SQL_ISRULE(pSide, outer_join_type))
        {
            const OSQLParseNode* pWord = pSide->getChild(0);
            eType = SQL_ISTOKEN(pWord, LEFT)    ? EJoinType::LeftOuter
                    : SQL_ISTOKEN(pWord, RIGHT) ? EJoinType::RightOuter
                                                : EJoinType::FullOuter;
        }
        const OSQLParseNode* pSpec = bNatural ? nullptr : pNode->getChild(4);
        if (SQL_ISRULE(pSpec, named_columns_join))
            return false; // USING: no design of its own
        if (SQL_ISRULE(pSpec, join_condition))
        {
            // The ranges of the right operand tell addJoinCondition which column belongs to which
            // side. In a LEFT JOIN b ON b.id = a.id, b is in the set and a is not, so the two
            // fields are swapped and a becomes the source.
            std::multiset<OUString> aRight;
            collectRanges(pRight, aRight);
            if (addJoinCondition(pSpec->getChild(1), eType, &aRight, false) != DesignResult::Ok)
                return false;
        }
    }
    else if (SQL_ISRULE(pNode, cross_union))
    {
        eType = EJoinType::Cross;
        pRight = pNode->getChild(pNode->count() - 1);
        if (!checkJoinOperand(pNode->getChild(0)) || !checkJoinOperand(pRight))
            return false;
    }
    else
        return false;
    if (eType == EJoinType::Cross || bNatural)
    {
        // Only a table on each side can carry a join without condition.
        const OSQLParseNode* pLeft = pNode->getChild(0);
        if (!SQL_ISRULE(pLeft, table_ref) || pLeft->count() != 2 ||
            !SQL_ISRULE(pRight, table_ref) || pRight->count() != 2)
            return false;
        auto itL = m_rDesign.aTables.find(tableRangeText(pLeft));
        auto itR = m_rDesign.aTables.find(tableRangeText(pRight));
        if (itL == m_rDesign.aTables.end() || itR == m_rDesign.aTables.end())
            return false;
        // These fields carry the two windows to addDesignConnection. A new cross or natural
        // connection takes no column name from them.
        OTableFieldDesc aLeft, aRight;
        fillFromWindow(itL->second, u"*", aLeft);
        fillFromWindow(itR->second, u"*", aRight);
        addDesignConnection(eType, aLeft, aRight, bNatural);
    }
    return true;
}

// Follows ANDs down to equalities between columns of two windows and stops at the first part that
// is something else; an OR is refused as a whole. Lines added before the stop remain. For an ON
// condition the caller gives up the statement, while readWhere ignores the result and reads the
// predicates again as criteria.
DesignResult Filler::addJoinCondition(const OSQLParseNode* pNode, EJoinType eType,
                                      const std::multiset<OUString>* pRightRanges, bool bFromWhere)
{
    if (SQL_ISRULE(pNode, boolean_primary))
        return addJoinCondition(pNode->getChild(1), eType, pRightRanges, bFromWhere);
    if ((SQL_ISRULE(pNode, search_condition) || SQL_ISRULE(pNode, boolean_term)) &&
        pNode->count() == 3)
    {
        if (!SQL_ISTOKEN(pNode->getChild(1), AND))
            return DesignResult::BadJoinCondition;
        DesignResult e = addJoinCondition(pNode->getChild(0), eType, pRightRanges, bFromWhere);
        if (e == DesignResult::Ok)
            e = addJoinCondition(pNode->getChild(2), eType, pRightRanges, bFromWhere);
        return e;
    }
    if (SQL_ISRULE(pNode, comparison_predicate))
    {
        if (SQL_ISRULE(pNode->getChild(0), column_ref) &&
            pNode->getChild(1)->getNodeType() == connectivity::SQL_NODE_EQUAL &&
            SQL_ISRULE(pNode->getChild(2), column_ref))
        {
            OTableFieldDesc aLeft, aRight;
            DesignResult e = resolveColumnRef(pNode->getChild(0), aLeft);
            if (e == DesignResult::Ok)
                e = resolveColumnRef(pNode->getChild(2), aRight);
            if (e != DesignResult::Ok)
                return e;
            // A column that resolved to an alias of the select list has no window, and two columns
            // of the same window do not join anything.
            if (!aLeft.getTableWindow() || !aRight.getTableWindow() ||
                aLeft.getTableWindow() == aRight.getTableWindow())
                return DesignResult::JoinNotRepresentable;
            if (bFromWhere)
            {
                // An equality in WHERE is an inner join only where no other join stands.
                const TQueryConnectionData p =
                    m_rDesign.findConnection(aLeft.getTableWindow(), aRight.getTableWindow());
                if (p && (p->joinType() != EJoinType::Inner || p->isNatural()))
                    return DesignResult::JoinNotRepresentable;
            }
            // The join's left table is the connection's source: an ON condition written the
            // other way round keeps the sides of the join.
            if (pRightRanges && pRightRanges->count(aLeft.getAlias()) &&
                !pRightRanges->count(aRight.getAlias()))
                std::swap(aLeft, aRight);
            addDesignConnection(eType, aLeft, aRight, false);
            return DesignResult::Ok;
        }
        appendError(STR_QRY_JOIN_COLUMN_COMPARE);
        return DesignResult::JoinNotRepresentable;
    }
    return DesignResult::JoinNotRepresentable;
}

// The first equality between two windows creates their connection and later ones add lines to it:
// ON a.x = b.x AND a.y = b.y gives one connection with two lines. A cross join skips the lookup
// and gets a connection of its own.
void Filler::addDesignConnection(EJoinType eType, OTableFieldDesc& rLeft, OTableFieldDesc& rRight,
                                 bool bNatural)
{
    const TTableWindowData pLeft = rLeft.getTableWindow();
    const TTableWindowData pRight = rRight.getTableWindow();
    TQueryConnectionData pConn =
        eType == EJoinType::Cross ? nullptr : m_rDesign.findConnection(pLeft, pRight);
    if (!pConn)
    {
        pConn = std::make_shared<OQueryTableConnectionData>(pLeft, pRight);
        pConn->setJoinType(eType);
        if (bNatural)
        {
            pConn->setNatural(true);
            // A natural join names no columns, so its lines come from the names that both tables
            // have. If the columns of either side are not available, the connection stays without
            // lines.
            const orv::Reference<container::XNameAccess> xRight = pRight->getColumns();
            const orv::Reference<container::XNameAccess> xLeft = pLeft->getColumns();
            if (xLeft.is() && xRight.is())
                for (const OUString& rName : xLeft->getElementNames())
                    if (xRight->hasByName(rName))
                        pConn->addLine(rName, rName);
        }
        else if (eType != EJoinType::Cross)
            pConn->addLine(rLeft.getField(), rRight.getField());
        m_rDesign.aConnections.push_back(pConn);
        return;
    }
    // The connection found may run the other way round. addLine takes the column of the source
    // window first, so the two fields change places when the right window is the source.
    if (pConn->referencingTableData() == pRight)
        pConn->addLine(rRight.getField(), rLeft.getField());
    else
        pConn->addLine(rLeft.getField(), rRight.getField());
}

// ---- the select list

DesignResult Filler::insert(const OTableFieldDescRef& rField, bool bVisible)
{
    // An empty reference from addField means that the design did not take the field.
    return m_rDesign.addField(rField, 0xFFFF, bVisible).is() ? DesignResult::Ok
                                                             : DesignResult::TooManyFields;
}

// Unlike resolveColumnRef, this cannot fail and leaves no message: a column that no window has is
// kept under its name as an expression with FKT_OTHER. A "*" gets no alias, since one name cannot
// stand for several columns.
void Filler::addColumnRefField(const OSQLParseNode* pNode, const OUString& rAlias,
                               OTableFieldDesc& rField) const
{
    OUString aColumn, aRange;
    m_rIterator.getColumnRange(pNode, aColumn, aRange);
    bool bFound = false;
    if (!aRange.isEmpty())
    {
        auto it = m_rDesign.aTables.find(aRange);
        bFound = it != m_rDesign.aTables.end() && fillFromWindow(it->second, aColumn, rField);
    }
    else
        bFound = findColumnInWindows(aColumn, rField);
    if (bFound)
    {
        if (!aColumn.startsWith(u"*"))
            rField.setFieldAlias(rAlias);
        return;
    }
    rField.setTable(OUString());
    rField.setAlias(OUString());
    rField.setField(aColumn);
    rField.setFieldAlias(rAlias);
    rField.setFunctionType(FKT_OTHER);
}

// A bare "*" in the statement becomes one "*" field for each window, in the order of aTables.
DesignResult Filler::addAllColumnsFields()
{
    for (const auto& [aName, pWindow] : m_rDesign.aTables)
    {
        OTableFieldDescRef pField = new OTableFieldDesc;
        fillFromWindow(pWindow, u"*", *pField);
        const DesignResult e = insert(pField, true);
        if (e != DesignResult::Ok)
            return e;
    }
    return DesignResult::Ok;
}

void Filler::setFunctionField(const OSQLParseNode* pFunction, const OUString& rText,
                              OTableFieldDesc& rField) const
{
    // The name is the first child, or one level deeper for length_exp and char_value_fct. A name
    // that is a keyword may have no token text and is then taken from the keyword's id. The data
    // type is looked up by this name, so the steps have to stay in this order.
    const OSQLParseNode* pName = pFunction->getChild(0);
    if (SQL_ISRULE(pFunction, length_exp) || SQL_ISRULE(pFunction, char_value_fct))
        pName = pName ? pName->getChild(0) : nullptr;
    OUString aName = pName ? pName->getTokenValue() : OUString();
    if (aName.isEmpty() && pName && pName->getNodeType() == connectivity::SQL_NODE_KEYWORD)
        aName = OUString::createFromAscii(OSQLParseNode::getKeywordText(pName->getTokenID()));
    rField.setDataType(connectivity::OSQLParser::getFunctionReturnType(aName));
    // In the "{" form the first child is the brace and not a name, so the type looked up above
    // does not apply and DOUBLE replaces it.
    if (SQL_ISPUNCTUATION(pFunction->getChild(0), "{"))
        rField.setDataType(qdbc::DataType::DOUBLE);
    rField.setFieldType(EFieldType::Normal);
    rField.setField(rText);
    rField.setTableWindow(nullptr);
}

DesignResult Filler::addFunctionField(const OSQLParseNode* pExpr, const OUString& rAlias)
{
    OTableFieldDescRef pField = new OTableFieldDesc;
    const OUString aText = print(pExpr);
    if (isPlainAggregate(pExpr))
    {
        const OSQLParseNode* pArg = pExpr->getChild(pExpr->count() - 2);
        if (SQL_ISRULE(pArg, column_ref))
            addColumnRefField(pArg, rAlias, *pField);
        else if (SQL_ISPUNCTUATION(pArg, "*"))
            pField->setField(u"*");
        else
        {
            pField->setField(print(pArg));
            pField->setDataType(qdbc::DataType::DOUBLE);
        }
        // FKT_NUMERIC marks a field that holds expression text: SUM(a * b) gets both flags, SUM(a)
        // and COUNT(*) get FKT_AGGREGATE alone. The call also replaces the FKT_OTHER that
        // addColumnRefField sets for an unknown column, so it has to come after it.
        pField->setFunctionType(SQL_ISRULE(pArg, column_ref) || SQL_ISPUNCTUATION(pArg, "*")
                                    ? FKT_AGGREGATE
                                    : FKT_AGGREGATE | FKT_NUMERIC);
        if (!SQL_ISRULE(pArg, column_ref))
            pField->setFieldAlias(rAlias);
        // The text before the bracket is the function's name: in COUNT(*) the bracket is at 5, and
        // copy(0, 5) gives COUNT. Without a bracket indexOf returns -1, which max turns into 0, so
        // the name is empty and the length stays valid.
        pField->setFunction(aText.copy(0, std::max<sal_Int32>(aText.indexOf('('), 0)).trim());
    }
    else if (SQL_ISRULE(pExpr, general_set_fct))
    {
        // An aggregate over DISTINCT values stays one expression: a design field cannot hold
        // the quantifier.
        pField->setField(aText);
        pField->setDataType(qdbc::DataType::DOUBLE);
        pField->setFunctionType(FKT_OTHER | FKT_NUMERIC);
        pField->setFieldAlias(rAlias);
    }
    else
    {
        setFunctionField(pExpr, aText, *pField);
        pField->setFunctionType(FKT_OTHER);
        pField->setFieldAlias(rAlias);
    }
    return insert(pField, true);
}

DesignResult Filler::addSelectFields(const OSQLParseNode* pSelect)
{
    // Child 2 of the statement is the selection; fill reads the quantifier at 1 and the table
    // expression at 3.
    const OSQLParseNode* pSelection = pSelect->getChild(2);
    if (SQL_ISRULE(pSelection, all_columns) || SQL_ISPUNCTUATION(pSelection, "*"))
        return addAllColumnsFields();
    if (!SQL_ISRULE(pSelection, selection))
        return DesignResult::TooComplex;
    DesignResult e = DesignResult::Ok;
    for (size_t i = 0; i < pSelection->count() && e == DesignResult::Ok; ++i)
    {
        const OSQLParseNode* pItem = pSelection->getChild(i);
        if (SQL_ISRULE(pItem, select_sublist))
        {
            // "t.*" selects the columns of that table alone: a "*" of every window would add
            // the other tables' columns to the result.
            const OSQLParseNode* pTable = pItem->getChild(0);
            // A composed table name before the ".*" is reduced to its last part, the form in which
            // aTables is searched.
            const OUString aRange = pTable->isToken()
                                        ? pTable->getTokenValue()
                                        : pTable->getChild(pTable->count() - 1)->getTokenValue();
            auto it = m_rDesign.aTables.find(aRange);
            if (it == m_rDesign.aTables.end())
                return DesignResult::ColumnUnknown;
            OTableFieldDescRef pField = new OTableFieldDesc;
            fillFromWindow(it->second, u"*", *pField);
            e = insert(pField, true);
            continue;
        }
        if (!SQL_ISRULE(pItem, derived_column))
            return DesignResult::TooComplex;
        const OUString aAlias = connectivity::OSQLParseTreeIterator::getColumnAlias(pItem);
        const OSQLParseNode* pExpr = pItem->getChild(0);
        // One pair of brackets around the item is taken off, so that (a) is read as the column a
        // and not as an expression.
        if (SQL_ISRULE(pExpr, value_exp_primary) && pExpr->count() == 3)
            pExpr = pExpr->getChild(1);
        if (SQL_ISRULE(pExpr, column_ref))
        {
            OTableFieldDescRef pField = new OTableFieldDesc;
            addColumnRefField(pExpr, aAlias, *pField);
            e = insert(pField, true);
        }
        else if (isFunction(pExpr))
            e = addFunctionField(pExpr, aAlias);
        else
        {
            OTableFieldDescRef pField = new OTableFieldDesc;
            const OUString aText = print(pExpr);
            // If the whole text happens to be a column's name, the field gets that window. The
            // result is not needed, because the setters below mark the field as an expression in
            // either case.
            findColumnInWindows(aText, *pField);
            pField->setDataType(qdbc::DataType::DOUBLE);
            pField->setFieldType(EFieldType::Normal);
            pField->setField(aText);
            pField->setFieldAlias(aAlias);
            pField->setFunctionType(FKT_OTHER | FKT_NUMERIC);
            e = insert(pField, true);
        }
    }
    return e;
}

// ---- criteria

const OSQLParseNode* Filler::firstColumnRef(const OSQLParseNode* pNode) const
{
    if (!pNode)
        return nullptr;
    if (SQL_ISRULE(pNode, column_ref))
        return pNode;
    for (size_t i = 0; i < pNode->count(); ++i)
        if (const OSQLParseNode* p = firstColumnRef(pNode->getChild(i)))
            return p;
    return nullptr;
}

// Whether every alternative of the OR is one predicate on one and the same column, so that
// all of them fit in one cell.
bool Filler::sameColumnInOr(const OSQLParseNode* pNode) const
{
    std::vector<const OSQLParseNode*> aBranches;
    std::vector<const OSQLParseNode*> aTodo{pNode};
    while (!aTodo.empty())
    {
        const OSQLParseNode* p = aTodo.back();
        aTodo.pop_back();
        if (SQL_ISRULE(p, search_condition))
        {
            // The right side is pushed first so that the left one is popped first, which yields
            // the branches in the order of the statement.
            aTodo.push_back(p->getChild(2));
            aTodo.push_back(p->getChild(0));
        }
        else if (SQL_ISRULE(p, boolean_term) || SQL_ISRULE(p, boolean_primary) ||
                 SQL_ISRULE(p, boolean_factor))
            return false;
        else
            aBranches.push_back(p);
    }
    const OSQLParseNode* pFirst = nullptr;
    for (const OSQLParseNode* p : aBranches)
    {
        const OSQLParseNode* pColumn = p->getChild(0);
        if (!SQL_ISRULE(pColumn, column_ref))
            return false;
        if (!pFirst)
            pFirst = pColumn;
        else if (!(*pFirst == *pColumn))
            return false;
    }
    return pFirst != nullptr;
}

// The condition as rows of ANDed predicates, the rows ORed: ANDs multiplied out over ORs.
DesignResult Filler::expand(const OSQLParseNode* pNode,
                            std::vector<std::vector<const OSQLParseNode*>>& rRows) const
{
    rRows.clear();
    // Brackets are dropped unless they hold alternatives on one column. Those stay whole and
    // become one cell: (a = 1 OR a = 2) gives one row, (a = 1 OR b = 2) gives two.
    if (SQL_ISRULE(pNode, boolean_primary))
    {
        if (SQL_ISRULE(pNode->getChild(1), search_condition) && sameColumnInOr(pNode->getChild(1)))
        {
            rRows.push_back({pNode});
            return DesignResult::Ok;
        }
        return expand(pNode->getChild(1), rRows);
    }
    if (SQL_ISRULE(pNode, search_condition) || SQL_ISRULE(pNode, boolean_term))
    {
        std::vector<std::vector<const OSQLParseNode*>> aLeft, aRight;
        DesignResult e = expand(pNode->getChild(0), aLeft);
        if (e == DesignResult::Ok)
            e = expand(pNode->getChild(2), aRight);
        if (e != DesignResult::Ok)
            return e;
        // An OR puts the rows of both sides one after the other, an AND pairs each left row with
        // each right row. Sides of 2 and 3 rows give 5 rows for OR and 6 for AND.
        if (SQL_ISRULE(pNode, search_condition))
        {
            rRows = std::move(aLeft);
            rRows.insert(rRows.end(), aRight.begin(), aRight.end());
        }
        else
            for (const auto& rL : aLeft)
                for (const auto& rR : aRight)
                {
                    rRows.push_back(rL);
                    rRows.back().insert(rRows.back().end(), rR.begin(), rR.end());
                }
        // The limit is tested on every level of the recursion, so neither operand exceeds it, and
        // a product holds at most 256 * 256 = 65536 rows before it is refused.
        return rRows.size() > MAX_CRITERIA_ROWS ? DesignResult::TooComplex : DesignResult::Ok;
    }
    rRows.push_back({pNode});
    return DesignResult::Ok;
}

// Reads one condition in a fixed order: rewrite, joins, rows, then the criteria row by row. The
// joins have to come before the criteria, because readComparison drops an equality that a
// connection already expresses. A null condition is Ok and adds no row.
DesignResult Filler::readWhere(const OSQLParseNode* pCondition, bool bHaving)
{
    if (!pCondition)
        return DesignResult::Ok;
    if (!bHaving)
    {
        // The criteria rows are the alternatives of the condition with its negations resolved
        // ("NOT (a = 1 OR b = 2)" is two criteria of one row), multiplied out, absorbed and
        // without brackets that change nothing.
        OSQLParseNode* pRewritten = new OSQLParseNode(*pCondition);
        // These steps change a copy, so the iterator's tree stays as it was parsed.
        OSQLParseNode::negateSearchCondition(pRewritten, false);
        OSQLParseNode::disjunctiveNormalForm(pRewritten);
        OSQLParseNode::absorptions(pRewritten);
        OSQLParseNode::compress(pRewritten);
        // The rows built below hold bare pointers into this tree, so the member has to own it for
        // as long as they are read.
        m_pWhere.reset(pRewritten);
        pCondition = m_pWhere.get();
        // Equalities of two tables' columns become joins where they can; what cannot be a
        // join stays a criterion, so the attempt leaves no message.
        const size_t nMessages = m_rContext.aPendingErrors.size();
        // The result is ignored. For t.a = u.b AND t.c = 1 the first part makes the connection and
        // the second one fails with a message; both are read again below, where the first is
        // recognised as the join. Cutting the list back to nMessages removes the messages of this
        // attempt and keeps earlier ones.
        addJoinCondition(pCondition, EJoinType::Inner, nullptr, true);
        m_rContext.aPendingErrors.resize(nMessages);
    }
    std::vector<std::vector<const OSQLParseNode*>> aRows;
    DesignResult e = expand(pCondition, aRows);
    // What all rows hold must be in the first row too, so it is enough to test that row's
    // predicates. For the rows (j, a) and (j, b) just j remains. readComparison consults the list
    // before it takes an equality for the join.
    m_aInEveryRow.clear();
    if (!aRows.empty())
        for (const OSQLParseNode* p : aRows.front())
            if (std::all_of(aRows.begin(), aRows.end(),
                            [&](const std::vector<const OSQLParseNode*>& rRow)
                            {
                                return std::any_of(rRow.begin(), rRow.end(),
                                                   [&](const OSQLParseNode* q)
                                                   { return *q == *p; });
                            }))
                m_aInEveryRow.push_back(p);
    // A field of its own condition (EXISTS, UNIQUE) stands in the first row of WHERE only: in
    // an alternative or in HAVING it would move and change the rows.
    if (e == DesignResult::Ok && (bHaving || aRows.size() > 1 || m_nLevel > 0))
        for (const auto& rRow : aRows)
            for (const OSQLParseNode* p : rRow)
                if (SQL_ISRULE(p, existence_test) || SQL_ISRULE(p, unique_test))
                    e = DesignResult::TooComplex;
    for (const auto& rRow : aRows)
    {
        // Comparing the count before and after shows whether the row gave a criterion: predicates
        // that a connection covers leave it unchanged.
        const size_t nMergedBefore = m_nMerged;
        for (const OSQLParseNode* p : rRow)
        {
            if (e != DesignResult::Ok)
                break;
            if (SQL_ISRULE(p, boolean_primary))
            {
                // Alternatives on one column: one cell.
                std::vector<const OSQLParseNode*> aTodo{p->getChild(1)};
                std::vector<const OSQLParseNode*> aBranches;
                while (!aTodo.empty())
                {
                    const OSQLParseNode* q = aTodo.back();
                    aTodo.pop_back();
                    if (SQL_ISRULE(q, search_condition))
                    {
                        aTodo.push_back(q->getChild(2));
                        aTodo.push_back(q->getChild(0));
                    }
                    else
                        aBranches.push_back(q);
                }
                e = readAlternatives(aBranches, bHaving);
            }
            else
                e = readAndTerm(p, m_nLevel, bHaving, false);
        }
        // A row of joins alone is true for every joined row: left out of the alternatives, the
        // others would filter what it lets through.
        if (e == DesignResult::Ok && aRows.size() > 1 && m_nMerged == nMergedBefore)
            e = DesignResult::TooComplex;
        if (e != DesignResult::Ok)
            return e;
        // The counter moves on after the last row as well, so HAVING starts in a row that WHERE
        // has not used.
        ++m_nLevel;
    }
    // A refused merge does not stop the loop above; it is reported here, once the rows are read.
    return e == DesignResult::Ok ? m_eMergeResult : e;
}

// Alternatives on one column go into one cell as one criterion: merged one by one they would
// be ORed into a cell that an ANDed criterion of the same row holds already.
DesignResult Filler::readAlternatives(const std::vector<const OSQLParseNode*>& rBranches,
                                      bool bHaving)
{
    std::vector<std::pair<OTableFieldDescRef, OUString>> aCollected;
    // While this pointer is set, mergeCriterion adds pairs of field and text to the local list. It
    // has to be null again before the call at the end of this method, or the joined criterion
    // would be collected too and not reach the design.
    m_pCollected = &aCollected;
    DesignResult e = DesignResult::Ok;
    for (const OSQLParseNode* q : rBranches)
        if (e == DesignResult::Ok)
            e = readAndTerm(q, m_nLevel, bHaving, true);
    m_pCollected = nullptr;
    if (e != DesignResult::Ok)
        return e;
    // Every alternative must have given a criterion on the same field.
    if (aCollected.empty() || aCollected.size() != rBranches.size())
        return DesignResult::TooComplex;
    OUString aText;
    for (const auto& [pField, rText] : aCollected)
    {
        const OTableFieldDesc& rFirst = *aCollected.front().first;
        if (pField->getField() != rFirst.getField() || pField->getAlias() != rFirst.getAlias() ||
            pField->getFunctionType() != rFirst.getFunctionType() ||
            pField->getFunction() != rFirst.getFunction())
            return DesignResult::TooComplex;
        // For a = 1 OR a > 5 the parts are "1" and "> 5", which gives "(1 OR > 5)". The brackets
        // hold the alternatives together beside an ANDed criterion.
        aText += (aText.isEmpty() ? u"" : u" OR ") + rText;
    }
    mergeCriterion(aCollected.front().first, u"(" + aText + u")", m_nLevel, false);
    return DesignResult::Ok;
}

// Turns one predicate into a criterion and picks the field it stands on. bHaving marks that field
// as grouped, and bOneLine says that the predicate is one of several alternatives in one cell. A
// form not handled here gives TooComplex, so that no condition is dropped unnoticed.
DesignResult Filler::readAndTerm(const OSQLParseNode* pNode, sal_uInt16 nLevel, bool bHaving,
                                 bool bOneLine)
{
    if (SQL_ISRULE(pNode, comparison_predicate))
        return readComparison(pNode, nLevel, bHaving, bOneLine);
    const bool bPredicate = SQL_ISRULE(pNode, like_predicate) || SQL_ISRULE(pNode, test_for_null) ||
                            SQL_ISRULE(pNode, in_predicate) ||
                            SQL_ISRULE(pNode, all_or_any_predicate) ||
                            SQL_ISRULE(pNode, between_predicate);
    if (bPredicate)
    {
        const OSQLParseNode* pFirst = pNode->getChild(0);
        if (isFunction(pFirst))
        {
            readFunctionCondition(pNode, nLevel, bHaving, bOneLine);
            return DesignResult::Ok;
        }
        if (!SQL_ISRULE(pFirst, column_ref))
        {
            if (SQL_ISRULE(pNode, like_predicate))
            {
                appendError(STR_QRY_LIKE_LEFT_NO_COLUMN);
                return DesignResult::LikeWithoutColumn;
            }
            // A predicate on an expression has no field to stand on.
            return DesignResult::TooComplex;
        }
        OTableFieldDescRef pField = new OTableFieldDesc;
        const DesignResult e = resolveColumnRef(pFirst, *pField);
        if (e != DesignResult::Ok)
            return e;
        // In HAVING the mark makes mergeCriterion check that a plain column is also in GROUP BY.
        pField->setGroupBy(bHaving);
        // The field stands for the column, so the text starts at child 1: a BETWEEN 1 AND 5 leaves
        // BETWEEN 1 AND 5 for the cell.
        mergeCriterion(pField, conditionText(pNode, 1), nLevel, bOneLine);
        return DesignResult::Ok;
    }
    if (SQL_ISRULE(pNode, existence_test) || SQL_ISRULE(pNode, unique_test))
    {
        OTableFieldDescRef pField = new OTableFieldDesc;
        // The whole predicate, its keyword included, becomes the field's text, since it has no
        // column to stand on. The field is inserted hidden and bypasses mergeCriterion, so it is
        // counted here by hand.
        pField->setField(conditionText(pNode, 0));
        pField->setFunctionType(FKT_CONDITION);
        ++m_nMerged;
        return insert(pField, false);
    }
    return DesignResult::TooComplex;
}

// Chooses the field that carries the comparison: a column on the left, else a column on the right,
// else a function on the left, else the left expression as text. An equality that the design shows
// as a join returns Ok without leaving a criterion.
DesignResult Filler::readComparison(const OSQLParseNode* pNode, sal_uInt16 nLevel, bool bHaving,
                                    bool bOneLine)
{
    const OSQLParseNode* pLeft = pNode->getChild(0);
    const OSQLParseNode* pOp = pNode->getChild(1);
    const OSQLParseNode* pRight = pNode->getChild(2);
    const bool bLeftColumn = SQL_ISRULE(pLeft, column_ref);
    const bool bRightColumn = SQL_ISRULE(pRight, column_ref);
    if (bLeftColumn || bRightColumn)
    {
        OTableFieldDescRef pField = new OTableFieldDesc;
        OUString aCondition;
        if (bLeftColumn && bRightColumn)
        {
            OTableFieldDesc aOther;
            DesignResult e = resolveColumnRef(pLeft, *pField);
            if (e == DesignResult::Ok)
                e = resolveColumnRef(pRight, aOther);
            if (e != DesignResult::Ok)
                return e;
            const TQueryConnectionData pConn =
                m_rDesign.findConnection(pField->getTableWindow(), aOther.getTableWindow());
            // It is the join only where every row holds it: in one alternative of several it
            // is a criterion of that row.
            const bool bInEveryRow =
                std::any_of(m_aInEveryRow.begin(), m_aInEveryRow.end(),
                            [&](const OSQLParseNode* q) { return *q == *pNode; });
            // Each of these tests is needed. An equality in WHERE beside an outer join, for
            // example, filters the joined rows, and dropping it would change the result. bOneLine
            // rules out an alternative within a cell, which must yield its own text for
            // readAlternatives.
            if (pConn && pConn->joinType() == EJoinType::Inner && !bOneLine && bInEveryRow &&
                pOp->getNodeType() == connectivity::SQL_NODE_EQUAL)
                for (const OConnectionLineDataRef& pLine : pConn->lineDataList())
                {
                    // Only the very pair of the join: any other comparison is a criterion.
                    const bool bForward = pConn->referencingTableData() == pField->getTableWindow();
                    // A line's source column belongs to the connection's source window, whichever
                    // side of the comparison names it. For u.b = t.a on a connection from t to u,
                    // bForward is false and aSrc is a.
                    const OUString aSrc = bForward ? pField->getField() : aOther.getField();
                    const OUString aDst = bForward ? aOther.getField() : pField->getField();
                    if (pLine->sourceFieldName() == aSrc && pLine->destinationFieldName() == aDst)
                        return DesignResult::Ok;
                }
        }
        // A criterion without an operator means equality, so the sign is left out: a = 5 gives "5"
        // and a > 5 gives "> 5".
        if (bLeftColumn)
            aCondition = pOp->getNodeType() == connectivity::SQL_NODE_EQUAL
                             ? conditionText(pNode, 2)
                             : conditionText(pNode, 1);
        else
        {
            OUString aOpText;
            // The column is on the right, so the operator is mirrored to put it first: 5 < a reads
            // as a > 5 and gives "> 5". Equality leaves aOpText empty. Other operators keep their
            // sign, as <> reads the same from both sides.
            switch (pOp->getNodeType())
            {
            case connectivity::SQL_NODE_EQUAL:
                break;
            case connectivity::SQL_NODE_LESS:
                aOpText = u">";
                break;
            case connectivity::SQL_NODE_GREAT:
                aOpText = u"<";
                break;
            case connectivity::SQL_NODE_LESSEQ:
                aOpText = u">=";
                break;
            case connectivity::SQL_NODE_GREATEQ:
                aOpText = u"<=";
                break;
            default:
                aOpText = pOp->getTokenValue();
                break;
            }
            aCondition = aOpText.isEmpty() ? print(pLeft) : aOpText + u" " + print(pLeft);
        }
        // With columns on both sides the left one carries the criterion, in line with the text
        // built above.
        const DesignResult e = resolveColumnRef(bLeftColumn ? pLeft : pRight, *pField);
        if (e != DesignResult::Ok)
            return e;
        pField->setGroupBy(bHaving);
        mergeCriterion(pField, aCondition, nLevel, bOneLine);
        return DesignResult::Ok;
    }
    if (isFunction(pLeft))
    {
        readFunctionCondition(pNode, nLevel, bHaving, bOneLine);
        return DesignResult::Ok;
    }
    OTableFieldDescRef pField = new OTableFieldDesc;
    // No column on either side and no function on the left: a + b > 5 becomes the field a + b with
    // the criterion "> 5". FKT_NUMERIC marks the name as expression text and also exempts the
    // field from the GROUP BY test in mergeCriterion.
    pField->setField(print(pLeft));
    pField->setFunctionType(FKT_OTHER | FKT_NUMERIC);
    pField->setGroupBy(bHaving &&
                       connectivity::OSQLParseTreeIterator::isAggregateExpression(pLeft));
    mergeCriterion(pField, print(pOp) + u" " + print(pRight), nLevel, bOneLine);
    return DesignResult::Ok;
}

// Splits a condition on a function into field and criterion. SUM(a) > 10 gives the function SUM,
// the field a and "> 10"; SUM(a * b) keeps a * b as expression text. Another function is kept
// whole: UPPER(a) = 'X' gives the field UPPER(a) and 'X'.
void Filler::readFunctionCondition(const OSQLParseNode* pNode, sal_uInt16 nLevel, bool bHaving,
                                   bool bOneLine)
{
    const OSQLParseNode* pFunction = pNode->getChild(0);
    const OUString aFunction = print(pFunction);
    OUString aCondition = conditionText(pNode, 1).trim();
    // As in readComparison, an equals sign is left out of the cell.
    if (SQL_ISRULE(pNode, comparison_predicate) &&
        pNode->getChild(1)->getNodeType() == connectivity::SQL_NODE_EQUAL)
        aCondition = conditionText(pNode, 2).trim();
    OTableFieldDescRef pField = new OTableFieldDesc;
    if (isPlainAggregate(pFunction))
    {
        pField->setFunctionType(FKT_AGGREGATE);
        const OSQLParseNode* pArg = pFunction->getChild(pFunction->count() - 2);
        if (SQL_ISPUNCTUATION(pArg, "*"))
            pField->setField(u"*");
        else if (!SQL_ISRULE(pArg, column_ref) ||
                 resolveColumnRef(pArg, *pField) != DesignResult::Ok)
        {
            pField->setField(print(pArg));
            pField->setFunctionType(FKT_AGGREGATE | FKT_NUMERIC);
        }
        pField->setGroupBy(bHaving);
        pField->setFunction(
            aFunction.copy(0, std::max<sal_Int32>(aFunction.indexOf('('), 0)).trim());
    }
    else
    {
        pField->setField(aFunction);
        pField->setGroupBy(bHaving);
        pField->setFunctionType(FKT_OTHER | FKT_NUMERIC);
    }
    mergeCriterion(pField, aCondition, nLevel, bOneLine);
}

// ---- grouping and sorting

DesignResult Filler::readGroupBy(const OSQLParseNode* pList)
{
    for (size_t i = 0; pList && i < pList->count(); ++i)
    {
        const OSQLParseNode* pItem = pList->getChild(i);
        OTableFieldDescRef pField = new OTableFieldDesc;
        if (SQL_ISRULE(pItem, column_ref))
        {
            // The name may also be an alias of the select list, in which case the field has no
            // window.
            if (resolveColumnRef(pItem, *pField) != DesignResult::Ok)
                return DesignResult::ColumnUnknown;
        }
        else if (isFunction(pItem) && !SQL_ISRULE(pItem, general_set_fct))
        {
            // Aggregates were kept out by the test above and end in TooComplex, as SQL does not
            // group by an aggregate.
            setFunctionField(pItem, print(pItem), *pField);
            pField->setFunctionType(FKT_OTHER);
        }
        else
            return DesignResult::TooComplex;
        pField->setGroupBy(true);
        // This has to happen before HAVING is read, because mergeCriterion searches the design for
        // fields marked as grouped.
        if (!m_rDesign.mergeGroupBy(m_rContext.xConnection, pField))
            return DesignResult::TooManyFields;
    }
    return DesignResult::Ok;
}

DesignResult Filler::readOrderBy(const OSQLParseNode* pList)
{
    DesignResult eResult = DesignResult::Ok;
    for (size_t i = 0; pList && i < pList->count(); ++i)
    {
        const OSQLParseNode* pSpec = pList->getChild(i);
        const OSQLParseNode* pItem = pSpec->getChild(0);
        // ASC and a missing word both give ascending order.
        const EOrderDir eDir =
            SQL_ISTOKEN(pSpec->getChild(1), DESC) ? EOrderDir::Desc : EOrderDir::Asc;
        OTableFieldDescRef pField = new OTableFieldDesc;
        if (SQL_ISRULE(pItem, column_ref))
        {
            if (resolveColumnRef(pItem, *pField) != DesignResult::Ok)
            {
                OUString aColumn, aRange;
                m_rIterator.getColumnRange(pItem, aColumn, aRange);
                for (const OTableFieldDescRef& p : m_rDesign.aFields)
                    if (p->getFieldAlias() == aColumn)
                        p->setOrderDir(eDir);
                eResult = DesignResult::ColumnUnknown;
                continue;
            }
            // A null window means that resolveColumnRef found an alias of the select list instead
            // of a table's column.
            if (pField->getTableWindow() == nullptr &&
                m_rDesign.fieldIndexByColumnAlias(pField->getField()) >= 0)
            {
                // Sorted by a name the select list gives: that field is sorted.
                for (const OTableFieldDescRef& p : m_rDesign.aFields)
                    if (p->getFieldAlias() == pField->getField())
                    {
                        // The existing field takes the direction and pField is dropped, so the
                        // same value does not enter the design a second time.
                        p->setOrderDir(eDir);
                        break;
                    }
                continue;
            }
        }
        else if (isPlainAggregate(pItem))
        {
            // The aggregate is kept: sorting by its column instead sorts other values.
            const OSQLParseNode* pArg = pItem->getChild(pItem->count() - 2);
            const OUString aText = print(pItem);
            pField->setFunction(aText.copy(0, std::max<sal_Int32>(aText.indexOf('('), 0)).trim());
            pField->setFunctionType(FKT_AGGREGATE);
            if (SQL_ISPUNCTUATION(pArg, "*"))
                pField->setField(u"*");
            else if (!SQL_ISRULE(pArg, column_ref) ||
                     resolveColumnRef(pArg, *pField) != DesignResult::Ok)
            {
                // An argument that is an expression, or a column that does not resolve, is kept as
                // text and needs FKT_NUMERIC beside the aggregate flag set above.
                pField->setField(print(pArg));
                pField->setFunctionType(FKT_AGGREGATE | FKT_NUMERIC);
            }
        }
        else if (isFunction(pItem))
        {
            setFunctionField(pItem, print(pItem), *pField);
            pField->setFunctionType(FKT_OTHER);
        }
        else
        {
            // An item that is neither a column nor a function, such as ORDER BY 2, has no field to
            // sort. The items after it are still read, but the result remains ColumnUnknown.
            eResult = DesignResult::ColumnUnknown;
            continue;
        }
        if (!m_rDesign.mergeSortOrder(m_rContext.xConnection, pField, eDir))
            return DesignResult::TooManyFields;
    }
    return eResult;
}

DesignResult Filler::fill(const OSQLParseNode* pRoot)
{
    // The clauses are read by position: the table expression is child 3 of the statement, with
    // FROM, WHERE, GROUP BY, HAVING and ORDER BY as its children 0 to 4.
    const OSQLParseNode* pTableExp = pRoot->getChild(3);
    const OSQLParseNode* pFrom = pTableExp ? pTableExp->getChild(0) : nullptr;
    // A table the connection does not know has no window, nor has a second one of the same
    // range name: the statement cannot be shown.
    std::multiset<OUString> aRanges;
    collectRanges(pFrom, aRanges);
    // In FROM t, t the multiset counts 2 ranges, while the iterator's tables, keyed by range name,
    // hold one entry for t.
    if (aRanges.size() > m_rIterator.getTables().size())
        return DesignResult::TooComplex;
    DesignResult e = readTables();
    if (e != DesignResult::Ok)
        return e;
    // The joins need the windows from readTables, and they come before the select list so that a
    // join that cannot be shown ends the reading early.
    e = addOuterJoins(pFrom ? pFrom->getChild(1) : nullptr);
    if (e != DesignResult::Ok)
        return e;
    if (SQL_ISTOKEN(pRoot->getChild(1), DISTINCT))
        m_rDesign.bDistinct = true;
    e = addSelectFields(pRoot);
    const OSQLParseNode* pWhere = pTableExp->getChild(1);
    if (e == DesignResult::Ok && SQL_ISRULE(pWhere, where_clause))
        e = readWhere(pWhere->getChild(1), false);
    const OSQLParseNode* pGroup = pTableExp->getChild(2);
    // A GROUP BY that is present has three children with its list at 2; any other count means that
    // there is nothing to group by. HAVING and ORDER BY are tested by their counts in the same
    // way.
    if (e == DesignResult::Ok && pGroup && pGroup->count() == 3)
        e = readGroupBy(pGroup->getChild(2));
    const OSQLParseNode* pHaving = pTableExp->getChild(3);
    if (e == DesignResult::Ok && pHaving && pHaving->count() == 2)
        e = readWhere(pHaving->getChild(1), true);
    const OSQLParseNode* pOrder = pTableExp->getChild(4);
    // Sorting is read last, since an item may name an alias or a field that the select list has
    // put in the design.
    if (e == DesignResult::Ok && pOrder && pOrder->count() == 3)
        e = readOrderBy(pOrder->getChild(2));
    return e;
}

} // namespace

// Replaces the design's fields with those of the statement and says whether the statement could be
// shown. The old fields and messages are dropped before the tree is looked at, so a refused
// statement does not bring them back.
DesignResult fillDesign(QueryDesignContext& rContext, OQueryDesign& rDesign,
                        const connectivity::OSQLParseTreeIterator& rIterator)
{
    rContext.aPendingErrors.clear();
    rDesign.aFields.clear();
    const OSQLParseNode* pRoot = rIterator.getParseTree();
    DesignResult eResult = DesignResult::Ok;
    // The first case that applies decides. Without a tree and with escape processing on, none of
    // them does: the result stays Ok and no field is read.
    if (!rContext.bEscapeProcessing)
        eResult = DesignResult::NativeMode;
    else if (pRoot && !SQL_ISRULE(pRoot, select_statement))
        eResult = DesignResult::NotASelect;
    else if (pRoot && rContext.xConnection.is())
    {
        try
        {
            eResult = Filler(rContext, rDesign, rIterator).fill(pRoot);
        }
        catch (const qdbc::SQLException&)
        {
            // The metadata failed while reading: the design cannot be trusted to be whole.
            cppo::logDroppedException();
            eResult = DesignResult::TooComplex;
        }
    }
    // Leftover fields return to the grid hidden, behind the fields of the statement. When a
    // statement was refused they stay in aLeftover, as clearing the list there would lose them.
    if (eResult == DesignResult::Ok || !pRoot)
    {
        for (const OTableFieldDescRef& p : rDesign.aLeftover)
            rDesign.addField(p, 0xFFFF, false);
        rDesign.aLeftover.clear();
    }
    if (eResult != DesignResult::Ok)
    {
        // These three messages say what was wrong in detail, so the general one for the result is
        // added only when none of them is present. The hint about case is not in the test, because
        // resolveColumnRef adds it right after STR_QRY_COLUMN_NOT_FOUND.
        bool bSpecific = false;
        for (const DesignMessage& r : rContext.aPendingErrors)
            bSpecific = bSpecific || r.nId == STR_QRY_COLUMN_NOT_FOUND ||
                        r.nId == STR_QRY_JOIN_COLUMN_COMPARE ||
                        r.nId == STR_QRY_LIKE_LEFT_NO_COLUMN;
        if (!bSpecific)
            rContext.aPendingErrors.push_back({designResultMessageId(eResult), OUString()});
    }
    return eResult;
}

// Parses the statement, prepares the lookup of table names and fills the design. A missing parser
// or connection and a syntax error replace the context's messages and leave the design as it was,
// because fillDesign is not reached.
DesignResult readStatement(QueryDesignContext& rContext, OQueryDesign& rDesign,
                           const OUString& rStatement)
{
    if (!rContext.pParser || !rContext.xConnection.is())
    {
        rContext.aPendingErrors.assign(1, {STR_QRY_SYNTAX, OUString()});
        return DesignResult::NoConnection;
    }
    OUString aError;
    // The iterator and the Filler work on this tree through bare pointers, so pTree has to stay
    // alive until fillDesign has returned.
    const std::unique_ptr<OSQLParseNode> pTree =
        rContext.pParser->parseTree(aError, rStatement, true);
    if (!pTree)
    {
        rContext.aPendingErrors.assign(1, {STR_QRY_SYNTAX, aError});
        return DesignResult::TooComplex;
    }
    const orv::Reference<com::tav::quor::qdbcx::XTablesSupplier> xTables(rContext.xConnection,
                                                                         orv::QUERY);
    // A connection that supplies no tables gives a null reference here, which TablesAndQueries
    // accepts.
    orv::Reference<container::XNameAccess> xNames = xTables.is() ? xTables->getTables() : nullptr;
    if (rContext.bAllowQueries)
        if (const auto xQueries = GetConnectionQueries(rContext.xConnection); xQueries.is())
            xNames = new TablesAndQueries(rContext.xConnection, xNames, xQueries);
    connectivity::OSQLParseTreeIterator aIterator(rContext.xConnection, xNames, *rContext.pParser,
                                                  pTree.get());
    // The iterator has to walk the tree before fillDesign runs, because Filler takes the list of
    // tables from it.
    aIterator.traverseAll();
    return fillDesign(rContext, rDesign, aIterator);
}

} // namespace dared
