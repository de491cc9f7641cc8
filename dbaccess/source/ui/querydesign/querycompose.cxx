// The query design's tables, joins and fields, and the SELECT statement made from them.
#include <querydesign/querydesign.hxx>

#include <misc/objecttools.hxx>

#include <misc/moduledbu.hxx>

#include <cppo/exception.hxx>
#include <dbcommon/dbmetadata.hxx>
#include <dbcommon/dbtools.hxx>
#include <dbcommon/sqlnode.hxx>
#include <dbcommon/sqlparse.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <rtl/ustrbuf.hxx>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>

namespace dared
{

namespace beans = com::tav::quor::beans;
namespace orv = com::tav::quor::orv;
namespace container = com::tav::quor::container;
namespace qdbc = com::tav::quor::qdbc;
namespace qdbcx = com::tav::quor::qdbcx;
using connectivity::OSQLParseNode;
using rtl::OUString;
using rtl::OUStringBuffer;

// Keeps the tables, joins and fields of a query design together and writes the SELECT statement
// they describe. The merge functions put grouping, criteria and sorting onto fields already in the
// design, or add hidden fields for them. composeStatement runs a Composer, which looks for visible
// fields, then writes the select list, FROM, the criteria, grouping and order, and reprints the
// whole through the parser. buildPredicateTree serves both the Composer and canonicalCriterion,
// which brings a single criterion into its standard form. Failures come back as empty values, or
// as pending messages in the context.
sal_uInt16 designResultMessageId(DesignResult eResult)
{
    switch (eResult)
    {
    case DesignResult::JoinNotRepresentable:
        return STR_QRY_ILLEGAL_JOIN;
    case DesignResult::OrderListTooLong:
        return STR_QRY_TOO_LONG_STATEMENT;
    case DesignResult::NotASelect:
        return STR_QRY_NOSELECT;
    case DesignResult::TooComplex:
        return STR_QRY_TOO_COMPLEX;
    case DesignResult::NoConnection:
    case DesignResult::LikeColumnUnknown:
    case DesignResult::LikeWithoutColumn:
    case DesignResult::ColumnUnknown:
    case DesignResult::BadJoinCondition:
        return STR_QRY_SYNTAX;
    case DesignResult::NativeMode:
        return STR_QRY_NATIVE;
    case DesignResult::TooManyTables:
        return STR_QRY_TOO_MANY_TABLES;
    case DesignResult::TooManyConditions:
        return STR_QRY_TOOMANYCOND;
    case DesignResult::TooManyFields:
        return STR_QRY_TOO_MANY_COLUMNS;
    case DesignResult::Ok:
        break;
    }
    return 0;
}

OUString designMessageText(const DesignMessage& rMessage)
{
    // A message without a name has the placeholder replaced by nothing.
    return ModuleResString(rMessage.nId).replaceAll(u"$name$", rMessage.aName);
}

// ---- the design's tables, joins and fields

TTableWindowData OQueryDesign::addTable(const orv::Reference<qdbc::XConnection>& xConnection,
                                        const OUString& rComposedName, const OUString& rAlias,
                                        bool bAllowQueries)
{
    // The alias, or the composed name in its absence, becomes the window name and the key in
    // aTables.
    OUString aAlias = rAlias.isEmpty() ? rComposedName : rAlias;
    // Adding the same table under the same name returns the window that is there, so the call can
    // be repeated without doubling it.
    auto it = aTables.find(aAlias);
    if (it != aTables.end() && it->second->composedName() == rComposedName)
        return it->second;
    // The name is taken by another table, so numbers are tried until one is free. With "t" and
    // "t_1" taken the result is "t_2": the number is put onto the wished name, not onto the last
    // attempt.
    for (sal_Int32 n = 1; aTables.count(aAlias); ++n)
        aAlias = (rAlias.isEmpty() ? rComposedName : rAlias) + u"_" + OUString::number(n);
    const orv::Reference<qdbcx::XTablesSupplier> xSupplier(xConnection, orv::QUERY);
    if (!xSupplier.is())
        return {};
    const orv::Reference<container::XNameAccess> xTables = xSupplier->getTables();
    const orv::Reference<container::XNameAccess> xQueries =
        bAllowQueries ? GetConnectionQueries(xConnection) : nullptr;
    orv::Reference<beans::XPropertySet> xTable;
    // Where queries are allowed, a query hides a table of the same name. A name found in neither
    // gives null and leaves the design unchanged.
    if (xQueries.is() && xQueries->hasByName(rComposedName))
        xTable.set(xQueries->getByName(rComposedName), orv::QUERY);
    else if (xTables.is() && xTables->hasByName(rComposedName))
        xTable.set(xTables->getByName(rComposedName), orv::QUERY);
    else
        return {};
    OUString aTableName = rComposedName;
    if (xTable.is())
        xTable->getPropertyValue(u"Name") >>= aTableName;
    auto pData = std::make_shared<OTableWindowData>(xTable, rComposedName, aTableName, aAlias);
    pData->initialize(xConnection, bAllowQueries);
    // The window enters the map only after it has proved valid, so a failed start leaves nothing
    // half-made in the design.
    if (!pData->isValid())
        return {};
    aTables[aAlias] = pData;
    return pData;
}

void OQueryDesign::removeTable(const OUString& rWindowName)
{
    auto it = aTables.find(rWindowName);
    if (it == aTables.end())
        return;
    // A copy, not a reference: erasing the map entry destroys the pointer stored there, and the
    // comparisons below still need it.
    const TTableWindowData pData = it->second;
    aTables.erase(it);
    // Joins and fields of the table go with it; otherwise the statement would name a window that
    // is no longer in FROM.
    std::erase_if(
        aConnections, [&](const TQueryConnectionData& p)
        { return p->referencingTableData() == pData || p->referencedTableData() == pData; });
    std::erase_if(aFields,
                  [&](const OTableFieldDescRef& p) { return p->getTableWindow() == pData; });
}

TQueryConnectionData OQueryDesign::findConnection(const TTableWindowData& p1,
                                                  const TTableWindowData& p2) const
{
    for (const TQueryConnectionData& p : aConnections)
    {
        // Cross joins are passed over, so two tables linked by nothing else count as unconnected
        // here.
        if (p->joinType() == EJoinType::Cross)
            continue;
        // The direction does not matter: a join from p2 to p1 is found as well.
        if ((p->referencingTableData() == p1 && p->referencedTableData() == p2) ||
            (p->referencingTableData() == p2 && p->referencedTableData() == p1))
            return p;
    }
    return {};
}

// Unlike findConnection, this counts cross joins too. fromClause relies on that: a table for which
// this is false is listed there on its own.
bool OQueryDesign::hasConnection(const TTableWindowData& pData) const
{
    return std::any_of(aConnections.begin(), aConnections.end(),
                       [&](const TQueryConnectionData& p) {
                           return p->referencingTableData() == pData ||
                                  p->referencedTableData() == pData;
                       });
}

OTableFieldDescRef OQueryDesign::addField(const OTableFieldDescRef& rField, sal_uInt16 nPosition,
                                          bool bVisible)
{
    // Empty fields do not use up the limit.
    const auto nUsed = std::count_if(aFields.begin(), aFields.end(),
                                     [](const OTableFieldDescRef& p) { return !p->isEmpty(); });
    // A limit of 0 means no limit. When the design is full the result is null and rField is left
    // untouched, since its visibility is set only afterwards.
    if (nMaxFields && nUsed >= nMaxFields)
        return {};
    rField->setVisible(bVisible);
    // A position at or past the end appends; the merge functions pass 0xFFFF for that.
    if (nPosition >= aFields.size())
        aFields.push_back(rField);
    else
        aFields.insert(aFields.begin() + nPosition, rField);
    return rField;
}

sal_Int32 OQueryDesign::fieldIndexByColumnAlias(const OUString& rAlias) const
{
    // Compares exactly, with regard to case, and returns the first match. An empty alias finds
    // nothing, so the fields without an alias are not mistaken for one another.
    for (size_t i = 0; i < aFields.size(); ++i)
        if (!rAlias.isEmpty() && aFields[i]->getFieldAlias() == rAlias)
            return sal_Int32(i);
    return -1;
}

namespace
{

// Field name and alias must both agree. When case does not count, "Name" and "NAME" are the same
// field; only ASCII letters are folded.
bool sameField(bool bCaseSensitive, const OTableFieldDesc& a, const OTableFieldDesc& b)
{
    if (bCaseSensitive)
        return a.getField() == b.getField() && a.getAlias() == b.getAlias();
    return a.getField().equalsIgnoreAsciiCase(b.getField()) &&
           a.getAlias().equalsIgnoreAsciiCase(b.getAlias());
}

// Keeps a column apart from a function of it: x and COUNT(x) are different fields, although field
// name and alias agree.
bool sameFunction(const OTableFieldDesc& a, const OTableFieldDesc& b)
{
    return a.getFunctionType() == b.getFunctionType() && a.getFunction() == b.getFunction();
}

} // namespace

bool OQueryDesign::mergeGroupBy(const orv::Reference<qdbc::XConnection>& xConnection,
                                const OTableFieldDescRef& rField)
{
    // Without a connection there is no metadata to tell how names compare: the design stays as it
    // is, and the result is still true.
    if (!xConnection.is())
        return true;
    const orv::Reference<qdbc::XDatabaseMetaData> xMeta = xConnection->getMetaData();
    const bool bCase = xMeta->supportsMixedCaseQuotedIdentifiers();
    for (const OTableFieldDescRef& p : aFields)
    {
        // A field with criteria of WHERE keeps them there: grouping it would move them into
        // HAVING; the grouping goes to a field of its own.
        if (!sameField(bCase, *p, *rField) || !sameFunction(*p, *rField) || p->isGroupBy() ||
            p->anyCriterionSet())
            continue;
        p->setGroupBy(rField->isGroupBy());
        return true;
    }
    // No field could take the grouping, so rField itself joins the design, hidden; false means the
    // design is full.
    return addField(rField, 0xFFFF, false).is();
}

bool OQueryDesign::mergeCriterion(const orv::Reference<qdbc::XConnection>& xConnection,
                                  const OTableFieldDescRef& rField, const OUString& rText,
                                  sal_uInt16 nLevel, bool bOrOnOneLine)
{
    // As in mergeGroupBy, a missing connection means no change and a result of true.
    if (!xConnection.is())
        return true;
    const orv::Reference<qdbc::XDatabaseMetaData> xMeta = xConnection->getMetaData();
    const bool bCase = xMeta->supportsMixedCaseQuotedIdentifiers();
    for (const OTableFieldDescRef& p : aFields)
    {
        // A criterion of HAVING on a column goes to its grouped field, one of WHERE to a field
        // that is not grouped: a field's criteria are all of one kind.
        if (!sameField(bCase, *p, *rField) || !sameFunction(*p, *rField) ||
            (!rField->isNumericOrAggregateFunction() && p->isGroupBy() != rField->isGroupBy()))
            continue;
        // An aggregate has its criteria written to HAVING without being grouped, so the grouping
        // mark is taken off it.
        if (p->isNumericOrAggregateFunction() && rField->isGroupBy())
            p->setGroupBy(false);
        else if (rField->isGroupBy())
        {
            p->setGroupBy(true);
        }
        const OUString aOld = p->getCriterion(nLevel);
        // The cell at this level is taken: the search goes on to a further field of the same
        // column. Criteria of one level are ANDed by the composer, so "> 1" and "< 9" at level 0
        // end up in two fields and give x > 1 AND x < 9.
        if (!aOld.isEmpty() && !bOrOnOneLine)
            continue;
        // With bOrOnOneLine both conditions share the cell: "= 1" followed by "= 2" becomes "(= 1
        // OR = 2)". An empty cell takes the text as it is.
        p->setCriterion(
            nLevel, bOrOnOneLine && !aOld.isEmpty() ? u"(" + aOld + u" OR " + rText + u")" : rText);
        return true;
    }
    // rField becomes part of the design here and is changed further below, so the caller must not
    // reuse the object for another criterion.
    if (!addField(rField, 0xFFFF, false).is())
        return false;
    if (rField->isNumericOrAggregateFunction() && rField->isGroupBy())
        rField->setGroupBy(false);
    rField->setCriterion(nLevel, rText);
    return true;
}

bool OQueryDesign::mergeSortOrder(const orv::Reference<qdbc::XConnection>& xConnection,
                                  const OTableFieldDescRef& rField, EOrderDir eOrder)
{
    // No connection, no comparison of names: nothing is changed and the result is true.
    if (!xConnection.is())
        return true;
    const orv::Reference<qdbc::XDatabaseMetaData> xMeta = xConnection->getMetaData();
    const bool bCase = xMeta->supportsMixedCaseQuotedIdentifiers();
    for (size_t n = 0; n < aFields.size(); ++n)
    {
        const OTableFieldDescRef& p = aFields[n];
        // An aggregate sorts by its values: only the same aggregate matches.
        if (!sameField(bCase, *p, *rField) || !sameFunction(*p, *rField))
            continue;
        // ORDER BY follows the order of the fields, so a new sort key must stand after those
        // already set. If a later field is sorted, marking this one would put it in front.
        const bool bLaterSorted = std::any_of(aFields.begin() + n + 1, aFields.end(),
                                              [](const OTableFieldDescRef& q)
                                              { return q->getOrderDir() != EOrderDir::None; });
        // The search ends here and a hidden copy is appended. With fields a and b where b is
        // sorted, sorting by a next adds a second a at the end, which gives ORDER BY b, a.
        if (p->getOrderDir() != EOrderDir::None || bLaterSorted)
            break;
        p->setOrderDir(eOrder);
        return true;
    }
    rField->setOrderDir(eOrder);
    return addField(rField, 0xFFFF, false).is();
}

// ---- the statement

namespace
{

// Writes one statement. It keeps references to the context and the design, so both must outlive
// it, and it changes both: messages go into the context, the unused fields into the design's
// aLeftover.
class Composer
{
public:
    Composer(QueryDesignContext& rContext, OQueryDesign& rDesign)
        : m_rContext(rContext), m_rDesign(rDesign)
    {
        // Without a connection the metadata stays null and the quote string empty; compose() then
        // stops before either is needed.
        if (m_rContext.xConnection.is())
        {
            m_xMeta = m_rContext.xConnection->getMetaData();
            m_aQuote = m_xMeta->getIdentifierQuoteString();
        }
    }

    OUString compose();

private:
    OUString quote(const OUString& rName) const { return dbtools::quoteName(m_aQuote, rName); }
    // Gives the quoted alias with its dot, or nothing when the flag is off or the alias empty, so
    // that callers can put it in front of a name without a check.
    OUString aliasPrefix(bool bFlag, const OUString& rAlias) const
    {
        return bFlag && !rAlias.isEmpty() ? quote(rAlias) + u"." : OUString();
    }
    bool prepare();
    OUString selectList(bool bMulti) const;
    OUString fromClause();
    void walkJoins(const TQueryConnectionData& pConn, const TTableWindowData& pTarget,
                   OUString& rJoin);
    void closeJoinCycle(const TQueryConnectionData& pConn, const TTableWindowData& pWindow,
                        OUString& rJoin);
    OUString joinText(const OUString& rLeft, const OUString& rRight,
                      const OQueryTableConnectionData& rData) const;
    OUString joinCondition(const OQueryTableConnectionData& rData) const;
    OUString tableReference(const TTableWindowData& pWindow, bool bForce) const;
    bool criteria(bool bMulti, OUString& rWhere, OUString& rHaving);
    OUString predicateText(const OTableFieldDesc& rField, const OUString& rCriterion,
                           bool bMulti) const;
    OUString innerJoinConditions() const;
    OUString groupBy(bool bUseAlias) const;
    DesignResult orderBy(bool bMulti, OUString& rOrder);
    OUString normalised(const OUString& rStatement) const;
    // A message identifier is noted once per statement, however many fields give rise to it;
    // prepare() empties the list.
    void showBoxOnce(sal_uInt16 nId)
    {
        if (std::find(m_rContext.aShownBoxes.begin(), m_rContext.aShownBoxes.end(), nId) ==
            m_rContext.aShownBoxes.end())
            m_rContext.aShownBoxes.push_back(nId);
    }

    QueryDesignContext& m_rContext;
    OQueryDesign& m_rDesign;
    orv::Reference<qdbc::XDatabaseMetaData> m_xMeta;
    OUString m_aQuote;
    // The joins already written into FROM. Plain inner joins never enter it, and fromClause
    // recognises them by their absence.
    std::set<TQueryConnectionData> m_aVisited;
};

// Clears what an earlier run left in the context and the design, then tells whether a named field
// is visible, without which there is nothing to select.
bool Composer::prepare()
{
    m_rContext.aPendingErrors.clear();
    m_rContext.aShownBoxes.clear();
    m_rDesign.aLeftover.clear();
    bool bSelected = false;
    for (const OTableFieldDescRef& p : m_rDesign.aFields)
    {
        if (p->getField().isEmpty())
            continue;
        if (p->isVisible())
            bSelected = true;
        else if (!p->anyCriterionSet() && p->isNoneFunction() &&
                 p->getOrderDir() == EOrderDir::None && p->getFunction().isEmpty())
            m_rDesign.aLeftover.push_back(p);
    }
    // With nothing visible no statement is made, so the whole list counts as left over.
    if (!bSelected)
        m_rDesign.aLeftover = m_rDesign.aFields;
    return bSelected;
}

OUString Composer::selectList(bool bMulti) const
{
    bool bAsterisk = false;
    sal_Int32 nVisible = 0;
    for (const OTableFieldDescRef& p : m_rDesign.aFields)
        if (p->isVisible())
        {
            ++nVisible;
            bAsterisk = bAsterisk || p->getField().startsWith(u"*");
        }
    // A lone "*" needs no prefix for its own sake. Beside another field it does: "*" and "name" of
    // one table t become "t".*, "t"."name". With several tables bMulti asks for the prefix in
    // either case.
    if (nVisible == 1)
        bAsterisk = false;
    OUStringBuffer aList;
    for (const OTableFieldDescRef& p : m_rDesign.aFields)
    {
        const OUString& rName = p->getField();
        // Hidden fields are left out here but can still take part in criteria, grouping and
        // sorting.
        if (rName.isEmpty() || !p->isVisible())
            continue;
        OUString aItem = aliasPrefix(bMulti || bAsterisk, p->getAlias());
        // A function's text is written as it stands: its names keep their own quoting.
        if (p->isNumeric() || p->isOtherFunction() || rName.startsWith(u"*") ||
            m_aQuote.isEmpty() || rName.indexOf(m_aQuote) >= 0)
            aItem += rName;
        else
            aItem += quote(rName);
        // The function goes around the qualified name, as in SUM("t"."x").
        if (p->isAggregateFunction())
            aItem = p->getFunction() + u"(" + aItem + u")";
        // A bare asterisk stands for many columns and cannot be renamed; inside a function, as in
        // COUNT(*), it yields one column and can.
        if (!p->getFieldAlias().isEmpty() &&
            (!rName.startsWith(u"*") || p->isOtherFunction() || p->isNumericOrAggregateFunction()))
            aItem += u" AS " + quote(p->getFieldAlias());
        if (aList.getLength())
            aList.append(u", ");
        aList.append(aItem);
    }
    return aList.makeStringAndClear();
}

OUString Composer::tableReference(const TTableWindowData& pWindow, bool bForce) const
{
    OUString aRef;
    if (pWindow->isQuery())
    {
        // A stored query is named as a whole: its name has no catalog or schema to split off.
        aRef = quote(pWindow->composedName());
    }
    else
    {
        // The composed name is taken apart and put together again by the rules for data
        // manipulation, so that catalog, schema and table are quoted one by one and not as a
        // single name.
        OUString aCatalog, aSchema, aTable;
        dbtools::qualifiedNameComponents(m_xMeta, pWindow->composedName(), aCatalog, aSchema,
                                         aTable, dbtools::EComposeRule::eInDataManipulation);
        aRef = dbtools::composeTableName(m_xMeta, aCatalog, aSchema, aTable, true,
                                         dbtools::EComposeRule::eInDataManipulation);
    }
    const OUString& rAlias = pWindow->windowName();
    // The alias is written when forced, when the data source asks for it, or when the window name
    // differs from the table's. A table s.t in a window "t_1" gives "s"."t" "t_1", or "s"."t" AS
    // "t_1" where the AS setting is on.
    if (bForce ||
        dbtools::getBooleanDataSourceSetting(m_rContext.xConnection, u"AppendTableAliasName") ||
        rAlias != pWindow->composedName())
    {
        aRef += u" ";
        if (dbtools::getBooleanDataSourceSetting(m_rContext.xConnection,
                                                 u"GenerateASBeforeCorrelationName"))
            aRef += u"AS ";
        aRef += quote(rAlias);
    }
    return aRef;
}

// ANDs one comparison for each pair of columns, source on the left. The window names qualify the
// columns, not the table names, so a table joined to itself keeps its two sides apart: "t"."id" =
// "t_1"."parent" AND so on. A join without lines gives an empty text.
OUString Composer::joinCondition(const OQueryTableConnectionData& rData) const
{
    OUStringBuffer aCond;
    const OUString aSource = rData.referencingTableData()->windowName();
    const OUString aDest = rData.referencedTableData()->windowName();
    for (const OConnectionLineDataRef& pLine : rData.lineDataList())
    {
        if (aCond.getLength())
            aCond.append(u" AND ");
        aCond.append(aliasPrefix(true, aSource) + quote(pLine->sourceFieldName()) + u" = " +
                     aliasPrefix(true, aDest) + quote(pLine->destinationFieldName()));
    }
    return aCond.makeStringAndClear();
}

OUString Composer::joinText(const OUString& rLeft, const OUString& rRight,
                            const OQueryTableConnectionData& rData) const
{
    const EJoinType eType = rData.joinType();
    OUString aText = rLeft;
    // NATURAL is written before the join type; a cross join does not take it even when the flag is
    // set.
    if (rData.isNatural() && eType != EJoinType::Cross)
        aText += u" NATURAL ";
    switch (eType)
    {
    case EJoinType::LeftOuter:
        aText += u" LEFT OUTER ";
        break;
    case EJoinType::RightOuter:
        aText += u" RIGHT OUTER ";
        break;
    case EJoinType::Cross:
        aText += u" CROSS ";
        break;
    case EJoinType::Inner:
        aText += u" INNER ";
        break;
    // A union join is written as a full outer join.
    case EJoinType::FullOuter:
    case EJoinType::Union:
        aText += u" FULL OUTER ";
        break;
    }
    aText += u"JOIN " + rRight;
    // Cross joins have no condition, and a natural join finds its columns by itself, so neither
    // gets an ON.
    if (eType != EJoinType::Cross && !rData.isNatural())
        aText += u" ON " + joinCondition(rData);
    return aText;
}

// Takes in a join whose far table already stands in the chain; writing it as a join would name
// that table twice. With left joins A-B, B-C and A-C, the walk writes A, B and C, and the third
// join only adds AND "A"."x" = "C"."x" to the last condition.
void Composer::closeJoinCycle(const TQueryConnectionData& pConn, const TTableWindowData& pWindow,
                              OUString& rJoin)
{
    // Inner joins are not folded in here: the plain ones have their condition written to WHERE.
    if (pConn->joinType() == EJoinType::Inner)
        return;
    // The table counts as written when a visited join touches it. If none does, this is no cycle,
    // and walkJoins will add the table as a new part of the chain.
    const bool bWindowVisited = std::any_of(m_aVisited.begin(), m_aVisited.end(),
                                            [&](const TQueryConnectionData& p) {
                                                return p->referencingTableData() == pWindow ||
                                                       p->referencedTableData() == pWindow;
                                            });
    if (!bWindowVisited)
        return;
    const bool bBracket = rJoin.endsWith(u")");
    if (bBracket)
        rJoin = rJoin.copy(0, rJoin.getLength() - 1) + u" ";
    rJoin += u" AND " + joinCondition(*pConn);
    if (bBracket)
        rJoin += u")";
    // The mark tells walkJoins, which looks right after this call, that the join is done.
    m_aVisited.insert(pConn);
}

// Extends rJoin by pConn and then, depth first, by the joins around its two tables. Suppose A LEFT
// JOIN B stands and another left join leads from C to B: the walk reaches it from B with C as
// target, and since C is its source the result is C LEFT OUTER JOIN (A LEFT OUTER JOIN B ON ...)
// ON the condition of C and B.
void Composer::walkJoins(const TQueryConnectionData& pConn, const TTableWindowData& pTarget,
                         OUString& rJoin)
{
    // A plain inner join leaves rJoin as it is and stays unmarked. fromClause depends on both: it
    // then lists the two tables separately, while innerJoinConditions supplies the condition.
    if (pConn->joinType() == EJoinType::Inner && !pConn->isNatural())
        return;
    const TTableWindowData& pSource = pConn->referencingTableData();
    const TTableWindowData& pDest = pConn->referencedTableData();
    if (rJoin.isEmpty())
    {
        // The first two tables of a cross or natural join are written with their alias even where
        // it equals the table name.
        const bool bForce = pConn->joinType() == EJoinType::Cross || pConn->isNatural();
        rJoin = joinText(tableReference(pSource, bForce), tableReference(pTarget, bForce), *pConn);
    }
    else if (pTarget == pDest)
        rJoin = joinText(rJoin, tableReference(pTarget, false), *pConn);
    else if (pTarget == pSource)
        // The chain so far stands on the right of this join: bracketed, so that the join's
        // condition belongs to it and not to the chain's last join.
        rJoin = joinText(tableReference(pTarget, false), u"(" + rJoin + u")", *pConn);
    // Marked before the neighbours are visited, or they would lead straight back to this join and
    // the recursion would not end.
    m_aVisited.insert(pConn);
    // The target's neighbours come first, then the source's, each in the order of the design's
    // join list; that order shapes the text.
    for (const TTableWindowData& pAround : {pTarget, pSource})
        for (const TQueryConnectionData& p : m_rDesign.aConnections)
        {
            if (m_aVisited.count(p))
                continue;
            TTableWindowData pOther;
            if (p->referencingTableData() == pAround)
                pOther = p->referencedTableData();
            else if (p->referencedTableData() == pAround)
                pOther = p->referencingTableData();
            else
                continue;
            // Tried first: only when the join closes no cycle is it still unvisited and walked as
            // an extension.
            closeJoinCycle(p, pOther, rJoin);
            if (!m_aVisited.count(p))
                walkJoins(p, pOther, rJoin);
        }
}

OUString Composer::fromClause()
{
    OUStringBuffer aFrom;
    std::set<OUString> aWritten;
    m_aVisited.clear();
    // When set, a chain that starts with an outer join is wrapped in the ODBC escape: { OJ a LEFT
    // OUTER JOIN b ON ... }.
    const bool bEscape =
        dbtools::getBooleanDataSourceSetting(m_rContext.xConnection, u"EnableOuterJoinEscape");
    // Each join not yet written starts a chain, and the walk marks those it can reach. Groups of
    // tables that are not linked therefore become separate entries, divided by commas.
    for (const TQueryConnectionData& p : m_rDesign.aConnections)
    {
        if (m_aVisited.count(p))
            continue;
        OUString aJoin;
        walkJoins(p, p->referencedTableData(), aJoin);
        // Empty means a plain inner join, which the next loop deals with.
        if (aJoin.isEmpty())
            continue;
        aWritten.insert(tableReference(p->referencingTableData(), false));
        aWritten.insert(tableReference(p->referencedTableData(), false));
        const EJoinType eType = p->joinType();
        const bool bOuter = eType == EJoinType::FullOuter || eType == EJoinType::LeftOuter ||
                            eType == EJoinType::RightOuter;
        aFrom.append((bOuter && bEscape ? u"{ OJ " + aJoin + u" }" : aJoin) + u",");
    }
    // What is still unvisited are the plain inner joins: their tables are listed with commas, and
    // WHERE joins them. The set keeps a table shared by two of them from being repeated, so A-B
    // and B-C give A,B,C.
    for (const TQueryConnectionData& p : m_rDesign.aConnections)
    {
        if (m_aVisited.count(p))
            continue;
        for (const TTableWindowData& pWindow :
             {p->referencingTableData(), p->referencedTableData()})
        {
            const OUString aRef = tableReference(pWindow, false);
            if (aWritten.insert(aRef).second)
                aFrom.append(aRef + u",");
        }
    }
    // Tables without a join come last; with nothing in WHERE to tie them to the others, they
    // multiply the rows.
    for (const auto& [aName, pWindow] : m_rDesign.aTables)
        if (!m_rDesign.hasConnection(pWindow))
            aFrom.append(tableReference(pWindow, false) + u",");
    // Each entry was written with a comma after it, so the last one is cut off.
    if (aFrom.getLength())
        aFrom.setLength(aFrom.getLength() - 1);
    return aFrom.makeStringAndClear();
}

// Gives the criterion as a complete predicate with its operand, printed from the parse tree. An
// empty text means that it could not be parsed; criteria() then falls back to the raw text.
OUString Composer::predicateText(const OTableFieldDesc& rField, const OUString& rCriterion,
                                 bool bMulti) const
{
    OUString aError;
    const std::unique_ptr<OSQLParseNode> pTree =
        buildPredicateTree(m_rContext, rField, rCriterion, bMulti, aError);
    if (!pTree)
        return OUString();
    OUString aText;
    pTree->parseNodeToStr(aText, m_rContext.xConnection, nullptr, false, !rField.isOtherFunction());
    // Alternatives stay together where the criteria of a row are ANDed.
    return SQL_ISRULE(pTree.get(), search_condition) ? u"(" + aText + u")" : aText;
}

// Fills the WHERE and HAVING texts from the grid of criteria: the fields of one level are ANDed,
// the levels ORed. Criteria of aggregates and grouped fields go to HAVING, the rest to WHERE.
// False is returned only without a connection; no criteria at all is a success with two empty
// texts.
bool Composer::criteria(bool bMulti, OUString& rWhere, OUString& rHaving)
{
    if (!m_rContext.xConnection.is())
        return false;
    // Fields can have lists of different lengths; the longest decides how many levels are visited.
    size_t nRows = 0;
    for (const OTableFieldDescRef& p : m_rDesign.aFields)
        nRows = std::max(nRows, p->getCriteria().size());
    OUStringBuffer aWhere, aHaving;
    for (size_t i = 0; i < nRows; ++i)
    {
        OUStringBuffer aRowWhere, aRowHaving;
        for (const OTableFieldDescRef& p : m_rDesign.aFields)
        {
            const OUString& rName = p->getField();
            if (rName.isEmpty())
                continue;
            const OUString aCriterion = p->getCriterion(sal_uInt16(i));
            if (aCriterion.isEmpty())
            {
                // A field that is itself a condition needs no criterion: its text joins the first
                // level as it stands, and only there, so it is not repeated in further levels.
                if (i == 0 && p->isCondition())
                    aRowWhere.append((aRowWhere.getLength() ? u" AND " : u"(") + rName);
                continue;
            }
            // An asterisk has no single value to compare. The criterion is dropped with a message,
            // and the statement is made without it; COUNT(*) and the like are let through.
            if (rName.startsWith(u"*") && p->isNoneFunction())
            {
                showBoxOnce(STR_QRY_CRITERIA_ON_ASTERISK);
                continue;
            }
            // The operand is needed only for a criterion that does not parse; a parsed predicate
            // brings its own.
            OUString aWork = aliasPrefix(bMulti, p->getAlias());
            aWork += p->isOtherFunction() || p->isNumeric() || rName.startsWith(u"*")
                         ? rName
                         : quote(rName);
            if (p->isAggregateFunction() || p->isGroupBy())
            {
                if (p->isAggregateFunction())
                    aWork = p->getFunction() + u"(" + aWork + u")";
                // If parsing fails, the raw text follows the operand after a space, so in HAVING
                // it has to bring its own operator.
                const OUString aPredicate = predicateText(*p, aCriterion, bMulti);
                aRowHaving.append((aRowHaving.getLength() ? u" AND " : u"(") +
                                  (aPredicate.isEmpty() ? aWork + u" " + aCriterion : aPredicate));
            }
            else
            {
                // In WHERE the raw text is taken for a value and put after an equals sign: an
                // unparsed 5 on x gives "x"=5.
                const OUString aPredicate = predicateText(*p, aCriterion, bMulti);
                aRowWhere.append((aRowWhere.getLength() ? u" AND " : u"(") + OUString(u" ") +
                                 (aPredicate.isEmpty() ? aWork + u"=" + aCriterion : aPredicate));
            }
        }
        // The opening bracket of a level is written with its first predicate and closed here; the
        // outer one opens with the first level and closes after the loop. Levels a AND b, then c,
        // give ((a AND b) OR (c)), so that the whole can be ANDed with the join conditions. A
        // level without predicates adds nothing.
        if (aRowWhere.getLength())
            aWhere.append((aWhere.getLength() ? u" OR " : u"(") + aRowWhere.makeStringAndClear() +
                          u")");
        if (aRowHaving.getLength())
            aHaving.append((aHaving.getLength() ? u" OR " : u"(") +
                           aRowHaving.makeStringAndClear() + u")");
    }
    if (aWhere.getLength())
        aWhere.append(u")");
    if (aHaving.getLength())
        aHaving.append(u")");
    rWhere = aWhere.makeStringAndClear();
    rHaving = aHaving.makeStringAndClear();
    return true;
}

// The conditions of the joins that walkJoins left out, ANDed for the WHERE clause. The test must
// match the one at the start of walkJoins: a join handled by both would be applied twice, one
// handled by neither would be lost.
OUString Composer::innerJoinConditions() const
{
    OUStringBuffer aConds;
    for (const TQueryConnectionData& p : m_rDesign.aConnections)
    {
        if (p->joinType() != EJoinType::Inner || p->isNatural() || p->lineDataList().empty())
            continue;
        if (aConds.getLength())
            aConds.append(u" AND ");
        aConds.append(joinCondition(*p));
    }
    return aConds.makeStringAndClear();
}

OUString Composer::groupBy(bool bUseAlias) const
{
    std::vector<OUString> aParts;
    for (const OTableFieldDescRef& p : m_rDesign.aFields)
    {
        if (!p->isGroupBy() || p->getField().isEmpty())
            continue;
        OUString aPart = aliasPrefix(bUseAlias, p->getAlias());
        // A plain column is quoted; the text of a function is written as it is.
        aPart += p->isNoneFunction() ? quote(p->getField()) : p->getField();
        // Two fields can be grouped on the same column, for instance when one carries a criterion;
        // the column is still named once.
        if (std::find(aParts.begin(), aParts.end(), aPart) == aParts.end())
            aParts.push_back(aPart);
    }
    OUStringBuffer aText;
    for (const OUString& r : aParts)
        aText.append((aText.getLength() ? u"," : u" GROUP BY ") + r);
    if (aText.getLength())
        aText.append(u" ");
    return aText.makeStringAndClear();
}

// Writes the sort keys in the order of the fields, whether visible or not. rOrder is set only when
// there are keys and they fit the limit, so on an error it keeps what the caller put in.
DesignResult Composer::orderBy(bool bMulti, OUString& rOrder)
{
    if (!m_rContext.xConnection.is())
        return DesignResult::NoConnection;
    const bool bAliasInOrder =
        dbtools::DatabaseMetaData(m_rContext.xConnection).supportsColumnAliasInOrderBy();
    std::vector<OUString> aItems;
    for (const OTableFieldDescRef& p : m_rDesign.aFields)
    {
        if (p->getOrderDir() == EOrderDir::None)
            continue;
        const OUString& rName = p->getField();
        // Sorting by a bare asterisk is dropped with a message; the other keys remain.
        if (rName.startsWith(u"*") && !p->isAggregateFunction())
        {
            showBoxOnce(STR_QRY_ORDERBY_ON_ASTERISK);
            continue;
        }
        OUString aItem;
        // A hidden field's alias names no column of the result.
        if (bAliasInOrder && !p->getFieldAlias().isEmpty() && p->isVisible())
            aItem = quote(p->getFieldAlias());
        else if (p->isNumericOrAggregateFunction())
            aItem = p->getFunction() + u"(" + aliasPrefix(bMulti, p->getAlias()) +
                    (p->isNumeric() || rName.startsWith(u"*") ? rName : quote(rName)) + u")";
        else if (p->isOtherFunction())
            aItem = rName;
        else
            aItem = aliasPrefix(bMulti, p->getAlias()) + quote(rName);
        aItems.push_back(aItem + (p->getOrderDir() == EOrderDir::Desc ? u" DESC" : u" ASC"));
    }
    if (aItems.empty())
        return DesignResult::Ok;
    // A limit of 0 from the metadata stands for none or unknown, so it must not be compared with
    // the number of keys.
    const sal_Int32 nMax = m_xMeta.is() ? m_xMeta->getMaxColumnsInOrderBy() : 0;
    if (nMax != 0 && nMax < sal_Int32(aItems.size()))
        return DesignResult::OrderListTooLong;
    OUStringBuffer aText(u" ORDER BY ");
    for (size_t i = 0; i < aItems.size(); ++i)
        aText.append((i ? u"," : u"") + aItems[i]);
    rOrder = aText.makeStringAndClear();
    return DesignResult::Ok;
}

// Runs the statement through the parser and prints it again, which evens out the spare blanks and
// brackets of the assembly. A text the parser does not accept is returned as it was put together,
// not lost.
OUString Composer::normalised(const OUString& rStatement) const
{
    if (!m_rContext.xConnection.is() || !m_rContext.pParser)
        return rStatement;
    OUString aError;
    const std::unique_ptr<OSQLParseNode> pTree =
        m_rContext.pParser->parseTree(aError, rStatement, true);
    if (!pTree)
        return rStatement;
    OUString aText;
    pTree->parseNodeToStr(aText, m_rContext.xConnection, nullptr, false, true);
    return aText;
}

OUString Composer::compose()
{
    // prepare() runs first even without a connection, so messages and leftover fields are brought
    // up to date although no statement results.
    if (!prepare() || !m_rContext.xConnection.is())
        return OUString();
    // With more than one table the columns are qualified by their window names, as the same column
    // name can occur in several.
    const bool bMulti = m_rDesign.aTables.size() > 1;
    const OUString aSelect = selectList(bMulti);
    if (aSelect.isEmpty())
        return OUString();
    const OUString aFrom = fromClause();
    OUString aWhere, aHaving;
    if (!criteria(bMulti, aWhere, aHaving))
        return OUString();
    // Both parts are bracketed before they are ANDed; otherwise an OR among the criteria could let
    // rows through that do not meet the join conditions.
    const OUString aJoins = innerJoinConditions();
    if (!aJoins.isEmpty())
        aWhere = u"( " + aJoins + u" )" + (aWhere.isEmpty() ? OUString() : u" AND " + aWhere);
    OUStringBuffer aStatement(u"SELECT ");
    if (m_rDesign.bDistinct)
        aStatement.append(u" DISTINCT ");
    aStatement.append(aSelect + u" FROM " + aFrom);
    if (!aWhere.isEmpty())
        aStatement.append(u" WHERE " + aWhere);
    // The names in GROUP BY are also qualified for a single table when the database does not
    // support grouping by columns outside the select list.
    const bool bUseAlias = bMulti || (m_xMeta.is() && !m_xMeta->supportsGroupByUnrelated());
    aStatement.append(groupBy(bUseAlias));
    if (!aHaving.isEmpty())
        aStatement.append(u" HAVING " + aHaving);
    OUString aOrder;
    const DesignResult eOrder = orderBy(bMulti, aOrder);
    // A failed ORDER BY does not stop the statement: it is returned without sorting, and the
    // reason is queued unless another error is already waiting.
    if (eOrder == DesignResult::Ok)
        aStatement.append(aOrder);
    else if (m_rContext.aPendingErrors.empty())
        m_rContext.aPendingErrors.push_back({designResultMessageId(eOrder), OUString()});
    return normalised(aStatement.makeStringAndClear());
}

} // namespace

namespace
{
// The field as the operand of its criteria: its column (qualified when asked), its expression,
// or its aggregate over either.
OUString criterionOperand(const QueryDesignContext& rContext, const OTableFieldDesc& rField,
                          bool bQualify)
{
    // The connection is used without a check, so callers must have made sure of it.
    const OUString aQuote = rContext.xConnection->getMetaData()->getIdentifierQuoteString();
    const OUString& rName = rField.getField();
    OUString aOperand = bQualify && !rField.getAlias().isEmpty()
                            ? dbtools::quoteName(aQuote, rField.getAlias()) + u"."
                            : OUString();
    aOperand += rField.isOtherFunction() || rField.isNumeric() || rName.startsWith(u"*")
                    ? rName
                    : dbtools::quoteName(aQuote, rName);
    // The function encloses the qualified operand, giving for instance SUM("t"."x"), the form to
    // be found again as the left side of the parsed predicate.
    if (rField.isAggregateFunction())
        aOperand = rField.getFunction() + u"(" + aOperand + u")";
    return aOperand;
}

// Appends the printed node with a single blank before it, unless rOut is still empty; a node that
// prints as nothing adds no blank either.
void appendPrinted(OUStringBuffer& rOut, const OSQLParseNode& rNode,
                   const orv::Reference<qdbc::XConnection>& xConnection)
{
    OUString aText;
    rNode.parseNodeToStr(aText, xConnection, nullptr, false, true);
    if (aText.isEmpty())
        return;
    if (rOut.getLength())
        rOut.append(u' ');
    rOut.append(aText);
}

// The condition as a criterion of the operand: each predicate on it without the operand.
void appendCriterion(OUStringBuffer& rOut, const OSQLParseNode& rCondition,
                     const OSQLParseNode& rOperand,
                     const orv::Reference<qdbc::XConnection>& xConnection)
{
    // An OR or AND has three children: left side, keyword, right side. Both sides are stripped of
    // the operand in turn, so "x" = 1 OR "x" = 2 becomes = 1 OR = 2.
    if (rCondition.isRule(OSQLParseNode::search_condition) ||
        rCondition.isRule(OSQLParseNode::boolean_term))
    {
        appendCriterion(rOut, *rCondition.getChild(0), rOperand, xConnection);
        appendPrinted(rOut, *rCondition.getChild(1), xConnection);
        appendCriterion(rOut, *rCondition.getChild(2), rOperand, xConnection);
        return;
    }
    // The inside of a bracket goes into a buffer of its own, so that no blank is put after the
    // opening bracket; child 1 is the condition between the two brackets.
    if (rCondition.isRule(OSQLParseNode::boolean_primary))
    {
        OUStringBuffer aInner;
        appendCriterion(aInner, *rCondition.getChild(1), rOperand, xConnection);
        if (rOut.getLength())
            rOut.append(u' ');
        rOut.append(u"(" + aInner.makeStringAndClear() + u")");
        return;
    }
    const bool bPredicate = rCondition.isRule(OSQLParseNode::comparison_predicate) ||
                            rCondition.isRule(OSQLParseNode::like_predicate) ||
                            rCondition.isRule(OSQLParseNode::between_predicate) ||
                            rCondition.isRule(OSQLParseNode::test_for_null) ||
                            rCondition.isRule(OSQLParseNode::in_predicate) ||
                            rCondition.isRule(OSQLParseNode::all_or_any_predicate);
    // The operand is left out only if the predicate's first child equals it as a tree. What
    // remains, from the operator on, is the criterion as it stands in the field's cell.
    if (bPredicate && rCondition.count() > 1 && *rCondition.getChild(0) == rOperand)
    {
        for (size_t i = 1; i < rCondition.count(); ++i)
            appendPrinted(rOut, *rCondition.getChild(i), xConnection);
        return;
    }
    // A predicate on something else, or a form not listed above, is printed whole: without its
    // left side its meaning would be lost.
    appendPrinted(rOut, rCondition, xConnection);
}
} // namespace

// Parses a criterion such as > 5 as a condition on the field's operand. Null comes back without a
// connection or a parser, and also when the text does not parse, in which case rError is the
// parser's to fill.
std::unique_ptr<OSQLParseNode> buildPredicateTree(const QueryDesignContext& rContext,
                                                  const OTableFieldDesc& rField,
                                                  const OUString& rCriterion, bool bQualify,
                                                  OUString& rError)
{
    if (!rContext.xConnection.is() || !rContext.pParser)
        return nullptr;
    std::unique_ptr<OSQLParseNode> pCondition = rContext.pParser->predicateTree(
        rError, rCriterion.trim(), criterionOperand(rContext, rField, bQualify), true);
    // Without the brackets that change nothing.
    OSQLParseNode* pCompressed = pCondition.release();
    // compress works on the bare pointer, so ownership is given up before the call and taken back
    // from pCompressed after it; reading the pointer only then also covers a changed root.
    OSQLParseNode::compress(pCompressed);
    return std::unique_ptr<OSQLParseNode>(pCompressed);
}

// Parses the criterion and prints it without the operand, so that different spellings of one
// condition come out alike. An empty result means that it could not be parsed.
OUString canonicalCriterion(const QueryDesignContext& rContext, const OTableFieldDesc& rField,
                            const OUString& rCriterion)
{
    OUString aError;
    const std::unique_ptr<OSQLParseNode> pCondition =
        buildPredicateTree(rContext, rField, rCriterion, true, aError);
    // A tree also proves that connection and parser are there, so the parser can be used below
    // without another check.
    if (!pCondition)
        return OUString();
    // The operand is parsed from the same text, qualified the same way, as the one inside the
    // condition. If one were qualified and the other not, the trees would differ and no predicate
    // would lose its left side.
    const std::unique_ptr<OSQLParseNode> pOperand =
        rContext.pParser->valueTree(aError, criterionOperand(rContext, rField, true), true);
    if (!pOperand)
        return OUString();
    OUStringBuffer aOut;
    appendCriterion(aOut, *pCondition, *pOperand, rContext.xConnection);
    return aOut.makeStringAndClear();
}

OUString composeStatement(QueryDesignContext& rContext, OQueryDesign& rDesign)
{
    try
    {
        // A new Composer for each call, so no visited joins carry over. Its constructor already
        // reads metadata and can throw, which is why it is created inside the try.
        return Composer(rContext, rDesign).compose();
    }
    catch (const qdbc::SQLException&)
    {
        // A statement built on a half-read metadata would lose parts silently: none at all.
        cppo::logDroppedException();
        return OUString();
    }
}

} // namespace dared
