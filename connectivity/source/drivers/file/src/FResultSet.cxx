// The cursor of the file drivers, which also carries out their statements: selection, order,
// changes and bookmarks.
#include <file/FResultSet.hxx>
#include <cppo/exception.hxx>
#include <dbcommon/rowgetters.hxx>

#include <file/FConnection.hxx>
#include <file/FResultSetMetaData.hxx>
#include <file/FStatement.hxx>
#include <file/fanalyzer.hxx>

#include <dbcommon/dbexception.hxx>
#include <dbcommon/dbtools.hxx>
#include <dbcommon/propertymap.hxx>
#include <dbcommon/sharedresources.hxx>

#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/FetchDirection.hxx>
#include <com/tav/quor/qdbc/ResultSetConcurrency.hxx>
#include <com/tav/quor/qdbc/ResultSetType.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <com/tav/quor/qdbcx/XIndexesSupplier.hxx>
#include <orv/WeakReference.hxx>
#include <cppo/implbase.hxx>
#include <cppo/supportsservice.hxx>
#include <cppo/typeprovider.hxx>
#include <cppo/tunnel.hxx>

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace connectivity::file
{

namespace
{
// Tells a result set that its table goes, without keeping the result set alive: were the
// result set itself in the table's listener list, the table would hold it and it the table,
// and a result set its users let go would stay until the connection closed.
class TableListener : public cppo::WeakImplHelper<lang::XEventListener>
{
public:
    explicit TableListener(const orv::Reference<lang::XEventListener>& xResultSet)
        : m_xResultSet(xResultSet)
    {
    }
    void disposing(const lang::EventObject& rSource) override
    {
        // get() gives a counted reference that keeps the result set alive for the length of this
        // call. It is empty when the result set is already gone, and then there is nobody left to
        // tell.
        if (orv::Reference<lang::XEventListener> xResultSet = m_xResultSet.get(); xResultSet.is())
            xResultSet->disposing(rSource);
    }

private:
    orv::WeakReference<lang::XEventListener> m_xResultSet;
};
} // namespace

namespace DataType = ::com::tav::quor::qdbc::DataType;
namespace ResultSetConcurrency = ::com::tav::quor::qdbc::ResultSetConcurrency;
using dbtools::OPropertyMap;

// Takes the parse tree, metadata, text encoding and statement type from the statement and holds
// the statement itself until disposing. No table is attached here: OpenImpl does that on the first
// run. The concurrency set here is a starting value, which resetForOpen works out again for each
// run.
OResultSet::OResultSet(OStatement_Base* pStmt, OSQLParseTreeIterator& rIterator)
    : OResultSet_BASE(m_aMutex), OPropertyContainer(OResultSet_BASE::rBHelper),
      m_aSkipDeletedSet(this), m_pParseTree(pStmt->getParseTree()), m_aSQLIterator(rIterator),
      m_nResultSetType(::com::tav::quor::qdbc::ResultSetType::SCROLL_INSENSITIVE),
      m_nFetchDirection(::com::tav::quor::qdbc::FetchDirection::FORWARD),
      m_nResultSetConcurrency(ResultSetConcurrency::UPDATABLE),
      m_xStatement(static_cast<qdbc::XWarningsSupplier*>(pStmt)),
      m_xDBMetaData(pStmt->getOwnConnection()->getMetaData()),
      m_nTextEncoding(pStmt->getOwnConnection()->getTextEncoding()),
      m_eStatementType(rIterator.getStatementType()),
      m_bShowDeleted(pStmt->getOwnConnection()->showDeleted())
{
    namespace PA = ::com::tav::quor::beans::PropertyAttribute;
    // Each property is registered with the address of its member, so the property set and the
    // methods here work on the same variable, and the type given must be that member's type.
    // READONLY keeps callers from setting the result set type and the concurrency, which this
    // class decides itself.
    registerProperty(OPropertyMap::getNameByIndex(dbtools::PROPERTY_ID_FETCHSIZE),
                     dbtools::PROPERTY_ID_FETCHSIZE, 0, &m_nFetchSize, orv::typeOf<sal_Int32>());
    registerProperty(OPropertyMap::getNameByIndex(dbtools::PROPERTY_ID_RESULTSETTYPE),
                     dbtools::PROPERTY_ID_RESULTSETTYPE, PA::READONLY, &m_nResultSetType,
                     orv::typeOf<sal_Int32>());
    registerProperty(OPropertyMap::getNameByIndex(dbtools::PROPERTY_ID_FETCHDIRECTION),
                     dbtools::PROPERTY_ID_FETCHDIRECTION, 0, &m_nFetchDirection,
                     orv::typeOf<sal_Int32>());
    registerProperty(OPropertyMap::getNameByIndex(dbtools::PROPERTY_ID_RESULTSETCONCURRENCY),
                     dbtools::PROPERTY_ID_RESULTSETCONCURRENCY, PA::READONLY,
                     &m_nResultSetConcurrency, orv::typeOf<sal_Int32>());
    // isCount reads m_pParseTree, which the initialiser list has set by now. The row of a count is
    // made up by moveOnCountRow and has no table row behind it, so there is nothing a caller could
    // update.
    m_bIsCount = isCount();
    if (m_bIsCount)
        m_nResultSetConcurrency = ResultSetConcurrency::READ_ONLY;
    m_aSkipDeletedSet.setDeletedVisible(m_bShowDeleted);
}

OResultSet::~OResultSet() = default;

orv::Any OResultSet::queryInterface(const orv::Type& rType)
{
    orv::Any aRet = OPropertyContainer::queryInterface(rType);
    return aRet.hasValue() ? aRet : OResultSet_BASE::queryInterface(rType);
}

orv::Sequence<orv::Type> OResultSet::getTypes()
{
    return cppo::OTypeCollection(OPropertyContainer::getTypes(), OResultSet_BASE::getTypes())
        .getTypes();
}

cppo::IPropertyArrayHelper& OResultSet::getInfoHelper()
{
    osl::MutexGuard aGuard(m_aMutex);
    // The array is built on first use and then kept, so a property registered after the first call
    // would not appear in it. The lock stops two threads from building it at once.
    if (!m_pArray)
    {
        orv::Sequence<beans::Property> aProps;
        describeProperties(aProps);
        m_pArray = std::make_unique<cppo::OPropertyArrayHelper>(aProps);
    }
    return *m_pArray;
}

orv::Reference<beans::XPropertySetInfo> OResultSet::getPropertySetInfo()
{
    return createPropertySetInfo(getInfoHelper());
}

// Does not return: the generic SQL exception leaves from here. Callers rely on that, as
// attachTable does when it reads the first table right after its check for an empty list.
void OResultSet::throwError(sal_uInt32 nResId)
{
    SharedResources aResources;
    dbtools::throwGenericSQLException(aResources.getResourceString(nResId), self());
}

// Slot 0 of a row holds a position, not a column value. In the evaluation row it is the table
// position that takeRow puts in the key set or the sort index; in the cursor's row a move replaces
// it with the place in the result, counted from 1. A missing row, a missing slot or a null gives
// 0, which is no row's position. The sign is dropped, so -12 gives 12.
sal_Int32 OResultSet::slot0(const OValueRefRow& rRow) const
{
    if (!rRow.is() || rRow->get().empty() || !rRow->get()[0].is() || rRow->get()[0]->isNull())
        return 0;
    return std::abs(rRow->get()[0]->getValue().getInt32());
}

void OResultSet::disposing()
{
    OPropertyContainer::disposing();
    osl::MutexGuard aGuard(m_aMutex);
    m_xStatement.clear();
    m_xMetaData.clear();
    m_pParseTree = nullptr;
    m_xColNames.clear();
    m_xColumns.clear();
    m_xParamColumns.clear();
    m_xColsIdx.clear();
    // The listener has to be taken off while m_pTable still leads to the table, so this comes
    // before m_pTable is cleared. If the table went first, disposing(EventObject) has already
    // emptied m_pTable, xComp is empty too, and there is nothing to remove.
    orv::Reference<lang::XComponent> xComp(
        orv::Reference<orv::XInterface>(static_cast<qdbcxapi::XColumnsSupplier*>(m_pTable.get())),
        orv::QUERY);
    if (xComp.is() && m_xTableListener.is())
        xComp->removeEventListener(m_xTableListener);
    m_xTableListener.clear();
    m_pTable.clear();
    clear();
}

void OResultSet::clear()
{
    m_pFileSet.clear();
    m_pSortIndex.reset();
    // The row is counted and may be held elsewhere, so its slots are dropped before this reference
    // to it is given up.
    if (m_aInsertRow.is())
        m_aInsertRow->get().clear();
    m_aInsertRow.clear();
    m_aSkipDeletedSet.clear();
}

// A row that exists already is kept with its bindings, so a second run of the statement does not
// lose what setBoundedColumns set up. A new row gets one slot more than the table has columns: 3
// columns give slots 0 to 3, with the position in slot 0 and the columns in 1 to 3. At first slot
// 0 alone is bound, so no column value is asked for until something binds it.
void OResultSet::initializeRow(OValueRefRow& rRow, sal_Int32 nColumnCount)
{
    if (rRow.is())
        return;
    rRow = new OValueRefVector(std::size_t(nColumnCount) + 1);
    for (auto& r : rRow->get())
        r->setBound(false);
    rRow->get()[0]->setBound(true);
}

bool OResultSet::isCount() const
{
    // SELECT COUNT(*): the first select item is a derived column over a four-child aggregate.
    if (!m_pParseTree || m_pParseTree->count() <= 2)
        return false;
    // Child 1 is where openSelect looks for DISTINCT; child 2 is the select list. The count test
    // above makes sure that child 2 exists.
    const OSQLParseNode* pSelection = m_pParseTree->getChild(2);
    if (!pSelection || !pSelection->isRule() || pSelection->count() == 0)
        return false;
    const OSQLParseNode* pItem = pSelection->getChild(0);
    if (SQL_ISRULE(pItem, select_sublist))
        return false;
    if (!SQL_ISRULE(pItem, derived_column))
        return false;
    const OSQLParseNode* pAggregate = pItem->getChild(0);
    return SQL_ISRULE(pAggregate, general_set_fct) && pAggregate->count() == 4;
}

namespace
{

// How setBoundedColumns matches names: exactly or ignoring ASCII case, by the metadata's rule;
// a select-list column's name is its source column's ("RealName") where it has one.
class ColumnNames
{
public:
    explicit ColumnNames(const orv::Reference<qdbc::XDatabaseMetaData>& xMetaData)
        : m_bCase(xMetaData.is() && xMetaData->storesMixedCaseQuotedIdentifiers())
    {
    }
    bool equal(const rtl::OUString& rLeft, const rtl::OUString& rRight) const
    {
        return m_bCase ? rLeft == rRight : rLeft.equalsIgnoreAsciiCase(rRight);
    }
    static rtl::OUString sourceName(const orv::Reference<beans::XPropertySet>& xColumn)
    {
        // A column that carries an alias is still matched by the table column it comes from, so
        // RealName wins over Name. An empty RealName falls back to Name, and a missing column
        // gives an empty string.
        rtl::OUString aName;
        if (!xColumn.is())
            return aName;
        const rtl::OUString aRealName(u"RealName");
        orv::Reference<beans::XPropertySetInfo> xInfo = xColumn->getPropertySetInfo();
        if (xInfo.is() && xInfo->hasPropertyByName(aRealName))
            xColumn->getPropertyValue(aRealName) >>= aName;
        if (aName.isEmpty())
            xColumn->getPropertyValue(u"Name") >>= aName;
        return aName;
    }

private:
    bool m_bCase;
};

// Binds table row slot nSlot to the first select-list column not taken yet that names its
// table column, and shares the slot with that column's select row slot.
void bindTableSlot(std::size_t nSlot, const OValueRefRow& rRow, const OValueRefRow& rSelectRow,
                   const OSQLColumns::Vector& rColumns, const ColumnNames& rNames,
                   const orv::Reference<container::XIndexAccess>& xTableColumns,
                   bool bSetColumnMapping, std::vector<sal_Int32>& rColMapping,
                   std::vector<bool>& rTaken)
{
    auto& rRowSlots = rRow->get();
    // The slot starts out unbound and stays so if no select-list column names it. Slots count from
    // 1 and the columns of the table from 0, hence the minus one in the lookup. For SELECT b, a on
    // a table with columns a, b, c, slot 1 (a) matches select column 2, slot 2 (b) matches select
    // column 1, and slot 3 (c) stays unbound.
    rRowSlots[nSlot]->setBound(false);
    orv::Reference<beans::XPropertySet> xTableColumn(
        xTableColumns->getByIndex(sal_Int32(nSlot) - 1), orv::QUERY);
    rtl::OUString aTableName;
    if (xTableColumn.is())
        xTableColumn->getPropertyValue(u"Name") >>= aTableName;
    for (std::size_t k = 0; k < rColumns.size(); ++k)
    {
        if (rTaken[k] || !rNames.equal(ColumnNames::sourceName(rColumns[k]), aTableName))
            continue;
        rTaken[k] = true;
        if (bSetColumnMapping && k + 1 < rColMapping.size())
        {
            // The mapping leads from select column to table column, both counted from 1: for
            // SELECT b, a on columns a, b it becomes 1 to 2 and 2 to 1. The select row receives
            // the slot reference, not a copy of the value, so a value fetched into the table row
            // shows in the select row at once.
            rColMapping[k + 1] = sal_Int32(nSlot);
            if (rSelectRow.is() && k + 1 < rSelectRow->get().size())
                rSelectRow->get()[k + 1] = rRowSlots[nSlot];
        }
        rRowSlots[nSlot]->setBound(true);
        // The type comes from the table column, with OTHER standing in when the column cannot be
        // asked. sortKeyTypes falls back on this type kind when it has no column to read the type
        // from.
        sal_Int32 nType = DataType::OTHER;
        if (xTableColumn.is())
            xTableColumn->getPropertyValue(u"Type") >>= nType;
        rRowSlots[nSlot]->setTypeKind(nType);
        // One slot takes one select column. Further mentions of the same table column stay untaken
        // and are picked up by shareRepeatedColumns.
        return;
    }
}

// Select-list columns that repeat a table column already bound share its slot.
void shareRepeatedColumns(const OValueRefRow& rRow, const OValueRefRow& rSelectRow,
                          const OSQLColumns::Vector& rColumns, const ColumnNames& rNames,
                          const orv::Reference<container::XIndexAccess>& xTableColumns,
                          std::vector<sal_Int32>& rColMapping, std::vector<bool>& rTaken)
{
    // Runs after every slot has had its turn, so what is still untaken is a repeat, a column whose
    // slot failed to bind, or something that is no table column. In SELECT a, a the second a ends
    // up with mapping 1 and the same slot as the first. A computed column whose name the table
    // does not know is left alone.
    orv::Reference<container::XNameAccess> xNameAccess(xTableColumns, orv::QUERY);
    if (!xNameAccess.is())
        return;
    const auto& rRowSlots = rRow->get();
    const orv::Sequence<rtl::OUString> aNames = xNameAccess->getElementNames();
    for (std::size_t k = 0; k < rColumns.size(); ++k)
    {
        if (rTaken[k])
            continue;
        rtl::OUString aSource = ColumnNames::sourceName(rColumns[k]);
        if (aSource.isEmpty() || !xNameAccess->hasByName(aSource))
            continue;
        rTaken[k] = true;
        for (sal_Int32 j = 0; j < aNames.getLength(); ++j)
        {
            // The place of the name in the sequence is used as the column number, so the names
            // must come in the same order as the columns behind the row slots: j = 0 stands for
            // column 1 and slot 1.
            if (!rNames.equal(aNames[j], aSource))
                continue;
            if (k + 1 < rColMapping.size())
                rColMapping[k + 1] = j + 1;
            if (rSelectRow.is() && k + 1 < rSelectRow->get().size() &&
                std::size_t(j) + 1 < rRowSlots.size())
                rSelectRow->get()[k + 1] = rRowSlots[std::size_t(j) + 1];
            break;
        }
    }
}

} // namespace

// Walks the table's columns, not the select list, because the row has one slot per table column.
// With bSetColumnMapping false, just the bound flags and types of rRow are set, and neither the
// select row nor the mapping changes. rColMapping needs one entry more than there are select
// columns, since entry 0 is not used; entries beyond its size are skipped.
void OResultSet::setBoundedColumns(const OValueRefRow& rRow, const OValueRefRow& rSelectRow,
                                   const rtl::Reference<OSQLColumns>& rxColumns,
                                   const orv::Reference<container::XIndexAccess>& xNames,
                                   bool bSetColumnMapping,
                                   const orv::Reference<qdbc::XDatabaseMetaData>& xMetaData,
                                   std::vector<sal_Int32>& rColMapping)
{
    if (!rRow.is() || !rxColumns.is() || !xNames.is())
        return;
    const ColumnNames aNames(xMetaData);
    const auto& rColumns = rxColumns->get();
    // Both passes share these marks: the first takes at most one select column per slot, and the
    // second looks at the ones left over.
    std::vector<bool> aTaken(rColumns.size(), false);
    const std::size_t nSlots = rRow->get().size();
    const sal_Int32 nTableColumns = xNames->getCount();
    for (std::size_t i = 1; i < nSlots && sal_Int32(i) <= nTableColumns; ++i)
    {
        try
        {
            bindTableSlot(i, rRow, rSelectRow, rColumns, aNames, xNames, bSetColumnMapping,
                          rColMapping, aTaken);
        }
        catch (const orv::Exception&)
        {
            // A table column that cannot be read stays unbound; the next slot still binds.
            cppo::logDroppedException();
        }
    }
    if (bSetColumnMapping)
        shareRepeatedColumns(rRow, rSelectRow, rColumns, aNames, xNames, rColMapping, aTaken);
}

// Reaches the driver's own table object behind the interface. If that leaves m_pTable empty,
// OpenImpl raises the error right after attachTable.
void OResultSet::doTableSpecials(const orv::Reference<qdbcxapi::XColumnsSupplier>& xTable)
{
    m_pTable = cppo::getFromTunnel<OFileTable>(xTable);
}

// Reports that the index gave no rows, which makes sortByIndex drop its key set and try the next
// index. An implementation that returns true must have filled m_pFileSet in sorted order, as
// nothing sorts it afterwards.
bool OResultSet::fillIndexValues(const orv::Reference<qdbcxapi::XColumnsSupplier>&)
{
    return false;
}

// ---- opening: attach the table, then run the statement

void OResultSet::attachTable()
{
    const OSQLTables& rTables = m_aSQLIterator.getTables();
    // The statement works on exactly one table. An empty list or an unresolved first table counts
    // as too complex; a second table, or errors the iterator has noted, raise the other message.
    // After these checks the first entry can be read without further tests.
    if (rTables.empty() || !rTables.begin()->second.is())
        throwError(ResourceId::STR_QUERY_TOO_COMPLEX);
    if (rTables.size() > 1 || m_aSQLIterator.hasErrors())
        throwError(ResourceId::STR_QUERY_MORE_TABLES);
    orv::Reference<qdbcxapi::XColumnsSupplier> xTable = rTables.begin()->second;
    m_xColumns = m_aSQLIterator.getSelectColumns();
    m_xColNames = xTable->getColumns();
    m_xColsIdx = orv::Reference<container::XIndexAccess>(m_xColNames, orv::QUERY);
    doTableSpecials(xTable);
    orv::Reference<lang::XComponent> xComp(xTable, orv::QUERY);
    if (xComp.is())
    {
        // The listener is kept in a member because disposing must hand the same object back to the
        // table to be removed.
        m_xTableListener = new TableListener(static_cast<lang::XEventListener*>(this));
        xComp->addEventListener(m_xTableListener);
    }
}

// Brings the cursor back to the state before the first row, so that a statement can run again on
// the same object. Returns the last position in the table, read after refreshHeader so that it
// reflects the header as it stands now. A row position of -1 means before the first row, a file
// position of 0 before the first record, and a row count of -1 that nothing has been counted.
sal_Int32 OResultSet::resetForOpen()
{
    assert(m_pTable.is());
    m_pTable->refreshHeader();
    const sal_Int32 nColumns = m_xColsIdx.is() ? m_xColsIdx->getCount() : 0;
    initializeRow(m_aRow, nColumns);
    initializeRow(m_aEvaluateRow, nColumns);
    initializeRow(m_aInsertRow, nColumns);

    m_nResultSetConcurrency = (m_pTable->isReadOnly() || m_bIsCount)
                                  ? ResultSetConcurrency::READ_ONLY
                                  : ResultSetConcurrency::UPDATABLE;

    m_pFileSet.clear();
    // A sort that failed in an earlier run leaves nothing for this one to add to.
    m_pSortIndex.reset();
    m_bKeyOfPositionedRow = false;
    m_nRowPos = -1;
    m_nFilePos = 0;
    m_nReadAheadEnd = 0;
    m_nReadAheadRows = FIRST_READ_AHEAD_ROWS;
    m_nRowCountResult = -1;
    m_nEvaluationKeyPos = 0;
    return m_pTable->getCurrentLastPos();
}

// Runs the statement, attaching the table first if no earlier run has done so. For changes
// m_nRowCountResult ends up as the number of rows taken; for a plain SELECT it stays -1. False is
// returned when an INSERT was not written, and the row count is then 0.
bool OResultSet::OpenImpl()
{
    if (!m_pTable.is())
        attachTable();
    if (!m_pTable.is())
        throwError(ResourceId::STR_QUERY_TOO_COMPLEX);
    const sal_Int32 nLastPos = resetForOpen();

    bool bWritten = true;
    switch (m_eStatementType)
    {
    case SQL_STATEMENT_SELECT:
        if (m_bIsCount)
            countRows();
        else
            openSelect(nLastPos);
        break;
    case SQL_STATEMENT_INSERT:
        m_nRowCountResult = 0;
        bWritten = m_pTable->InsertRow(*m_aAssignValues, true, m_xColsIdx);
        if (bWritten)
            m_nRowCountResult = 1;
        break;
    case SQL_STATEMENT_UPDATE:
    case SQL_STATEMENT_DELETE:
        m_pTable->checkWritable();
        // ExecuteRow changes each qualifying row as it takes it.
        m_nRowCountResult = walkCandidates(true);
        break;
    case SQL_STATEMENT_UNKNOWN:
    case SQL_STATEMENT_ODBC_CALL:
    case SQL_STATEMENT_CREATE_TABLE:
        break;
    }
    // A walk leaves the file position at its last row. The first read-ahead of a restricted SELECT
    // starts from an empty key set and steps on from here, so without the reset it would begin
    // behind the rows it has to test.
    m_nFilePos = 0;
    return bWritten;
}

// Takes qualifying rows until ExecuteRow says no, and returns how many it took. With candidates 3,
// 7, 9 where 7 does not qualify, the first call takes 3. The second starts at 7, is moved on to 9
// by stepPastRefused and takes that, so the result is 2. For UPDATE and DELETE a write that fails
// also ends the walk.
sal_Int32 OResultSet::walkCandidates(bool bRetrieveData)
{
    sal_Int32 nTaken = 0;
    if (m_pEvaluationKeySet)
    {
        // ExecuteRow itself advances the position past candidates that do not qualify.
        for (m_nEvaluationKeyPos = 0; m_nEvaluationKeyPos < m_pEvaluationKeySet->size();
             ++m_nEvaluationKeyPos)
        {
            if (!ExecuteRow(IResultSetHelper::BOOKMARK, (*m_pEvaluationKeySet)[m_nEvaluationKeyPos],
                            true, bRetrieveData))
                break;
            ++nTaken;
        }
    }
    else
        while (ExecuteRow(IResultSetHelper::NEXT, 1, true, bRetrieveData))
            ++nTaken;
    // The candidate list serves one walk. If it stayed set, later reads would go on picking rows
    // from it and not from the table.
    m_pEvaluationKeySet = nullptr;
    return nTaken;
}

void OResultSet::countRows()
{
    if (m_xColumns.is() && m_xColumns->get().size() > 1)
        throwError(ResourceId::STR_QUERY_COMPLEX_COUNT);
    // No values are asked for: fetchCandidate still reads them when the condition needs them, and
    // an unrestricted count reads none.
    m_nRowCountResult = walkCandidates(false);
}

void OResultSet::openSelect(sal_Int32 nLastPos)
{
    // Each step here depends on the one before. sortForDistinct must add its keys before IsSorted
    // is asked, sorting supplies the key set when there are sort keys, createKeySet supplies it
    // otherwise, and duplicates can be found only once equal rows stand next to each other.
    const bool bDistinct = m_pParseTree && SQL_ISTOKEN(m_pParseTree->getChild(1), DISTINCT);
    std::optional<SortOrder> aOrderBy;
    if (bDistinct)
        aOrderBy = sortForDistinct();
    if (IsSorted())
        sortRows();
    if (!m_pFileSet.is())
        createKeySet(nLastPos);
    if (bDistinct && m_pFileSet.is())
        removeDuplicates(std::move(aOrderBy));
}

void OResultSet::createKeySet(sal_Int32 nLastPos)
{
    m_pFileSet = new OKeySet;
    // With a restriction the key set starts empty and grows as the cursor reads.
    if ((m_pSQLAnalyzer && m_pSQLAnalyzer->hasRestriction()) || nLastPos <= 0)
        return;
    auto& rSet = m_pFileSet->get();
    rSet.reserve(std::size_t(nLastPos));
    for (sal_Int32 i = 1; i <= nLastPos; ++i)
        rSet.push_back(i);
}

// Returns the ORDER BY as it was, or nothing if there was none, so that removeDuplicates can put
// it back. For SELECT DISTINCT a, b ORDER BY b DESC, with a as column 1 and b as column 2, the
// keys 2 become 2, 1, 2 and the caller gets back 2 with its direction.
std::optional<OResultSet::SortOrder> OResultSet::sortForDistinct()
{
    std::optional<SortOrder> aOrderBy;
    if (IsSorted())
        aOrderBy = SortOrder{m_aOrderbyColumnNumber, m_aOrderbyAscending};
    // Sorting by every select-list column after the ORDER BY keys makes equal rows adjacent.
    const std::size_t nSelect = m_xColumns.is() ? m_xColumns->get().size() : 0;
    for (std::size_t i = 1; i <= nSelect && i < m_aColMapping.size(); ++i)
        m_aOrderbyColumnNumber.push_back(m_aColMapping[i]);
    // All keys are sorted ascending for now, since this pass only has to bring equal rows
    // together. The direction list must be as long as the column list.
    m_aOrderbyAscending.assign(m_aOrderbyColumnNumber.size(), TAscendingOrder::ASC);
    return aOrderBy;
}

// Computed columns are worked out from the values of the current row, so this has to follow the
// fetch. The results go straight into the select row.
void OResultSet::computeSelectFunctions()
{
    if (m_pSQLAnalyzer && m_pSQLAnalyzer->hasFunctions())
        m_pSQLAnalyzer->setSelectionEvaluationResult(m_aSelectRow, m_aColMapping);
}

void OResultSet::readSelectRow(sal_Int32 nBookmark)
{
    // With bEvaluate false the row goes into m_aRow, whose slots the select row shares, and
    // takeRow adds nothing to the key set that is being gone through.
    ExecuteRow(IResultSetHelper::BOOKMARK, nBookmark, false, true);
    computeSelectFunctions();
}

void OResultSet::removeDuplicates(std::optional<SortOrder> aOrderBy)
{
    // Equal select rows are adjacent now; keep the first of each run.
    auto& rSet = m_pFileSet->get();
    const auto& rSelect = m_aSelectRow->get();
    OValueRefRow aSearchRow(new OValueRefVector(rSelect.size()));
    auto& rSearch = aSearchRow->get();
    // Goes from the end towards the front and compares each row with the one before it. For
    // positions 5, 8, 2, 9 where rows 5 and 8 are equal, the last step compares 8 with 5 and marks
    // 8, leaving 5, 2, 9. With fewer than two rows the loop does not run. The values of the later
    // row are copied to aSearchRow because the next read overwrites the slots.
    for (std::size_t p = rSet.size(); p-- > 1;)
    {
        readSelectRow(rSet[p]);
        for (std::size_t j = 1; j < rSelect.size(); ++j)
            rSearch[j]->setValue(rSelect[j]->getValue());
        readSelectRow(rSet[p - 1]);
        bool bEqual = true;
        // Slot 0 is left out because it holds the row's position, which differs even between equal
        // rows. Unbound slots hold no value of the row and are passed over.
        for (std::size_t j = 1; j < rSelect.size() && bEqual; ++j)
            if (rSelect[j]->isBound() && !(rSelect[j]->getValue() == rSearch[j]->getValue()))
                bEqual = false;
        // Table positions start at 1, so 0 is free to mark a row to drop. Erasing after the loop
        // keeps the indexes steady while it runs.
        if (bEqual)
            rSet[p] = 0;
    }
    std::erase(rSet, 0);
    if (aOrderBy)
    {
        // Sort the distinct rows again, by the ORDER BY keys alone.
        m_aOrderbyColumnNumber = std::move(aOrderBy->aColumns);
        m_aOrderbyAscending = std::move(aOrderBy->aAscending);
        // rSet lies inside the key set that is released two lines below, and m_pEvaluationKeySet
        // is a plain pointer, so the positions are copied to a member first. sortRows then walks
        // this copy as its candidates.
        m_aEvaluationKeySetCopy = rSet;
        m_pEvaluationKeySet = &m_aEvaluationKeySetCopy;
        m_pFileSet.clear();
        sortRows();
    }
    else
    {
        // No ORDER BY: the distinct rows come in table order.
        m_aOrderbyColumnNumber.clear();
        m_aOrderbyAscending.clear();
        std::sort(rSet.begin(), rSet.end());
    }
    // Freezing says that the result is complete. Otherwise stepping past the end would start
    // readAhead, which appends further table rows and could bring dropped duplicates back.
    if (m_pFileSet.is())
        m_pFileSet->setFrozen();
}

// ---- sorting

void OResultSet::addSortKeys(const OValueRefRow& rRow)
{
    // The index copies what it compares: the row's slots are read in place.
    m_aSortKeys.clear();
    // A column number outside the row gives a null pointer, which keeps the keys in step with the
    // types: sortKeyTypes gives such a column the type None. The pointers lead into the row's
    // slots and hold good until the next fetch overwrites them.
    for (sal_Int32 nColumn : m_aOrderbyColumnNumber)
        m_aSortKeys.push_back(nColumn > 0 && std::size_t(nColumn) < rRow->get().size()
                                  ? &rRow->get()[std::size_t(nColumn)]->getValue()
                                  : nullptr);
    m_pSortIndex->AddKeys(slot0(rRow), m_aSortKeys);
}

bool OResultSet::sortByIndex()
{
    // An index lists the whole table by one column, so it can replace the sort only when nothing
    // restricts the rows and there is a single sort column.
    if (!m_pSQLAnalyzer || m_pSQLAnalyzer->hasRestriction() || m_aOrderbyColumnNumber.size() != 1)
        return false;
    orv::Reference<qdbcxapi::XIndexesSupplier> xIndexes(
        orv::Reference<orv::XInterface>(static_cast<qdbcxapi::XColumnsSupplier*>(m_pTable.get())),
        orv::QUERY);
    if (!xIndexes.is())
        return false;
    orv::Reference<container::XIndexAccess> xIndexList(xIndexes->getIndexes(), orv::QUERY);
    orv::Reference<beans::XPropertySet> xColumn;
    if (m_xColsIdx.is() && m_aOrderbyColumnNumber[0] >= 1 &&
        m_aOrderbyColumnNumber[0] <= m_xColsIdx->getCount())
        m_xColsIdx->getByIndex(m_aOrderbyColumnNumber[0] - 1) >>= xColumn;
    rtl::OUString aColumnName;
    if (xColumn.is())
        xColumn->getPropertyValue(u"Name") >>= aColumnName;
    for (sal_Int32 i = 0; xIndexList.is() && i < xIndexList->getCount(); ++i)
    {
        orv::Reference<qdbcxapi::XColumnsSupplier> xIndex(xIndexList->getByIndex(i), orv::QUERY);
        if (!xIndex.is() || !xIndex->getColumns().is() ||
            !xIndex->getColumns()->hasByName(aColumnName))
            continue;
        // fillIndexValues writes into m_pFileSet, so an empty key set has to exist before the
        // call. If it reports failure, the set is dropped again, because openSelect and
        // stepPastRefused both go by whether m_pFileSet is there.
        m_pFileSet = new OKeySet;
        if (fillIndexValues(xIndex))
            return true;
        m_pFileSet.clear();
    }
    return false;
}

std::vector<OKeyType> OResultSet::sortKeyTypes()
{
    // FLOAT, BIGINT and LONGVARCHAR are ordered too (as numbers and as text): leaving them
    // unordered would ignore ORDER BY.
    std::vector<OKeyType> aKeyTypes;
    for (sal_Int32 nColumn : m_aOrderbyColumnNumber)
    {
        // Every sort column adds an entry, even one that cannot be sorted, because the index
        // matches types, directions and keys by place. Texts compare as strings; numbers, dates,
        // times and truth values compare as doubles.
        OKeyType eType = OKeyType::None;
        if (nColumn > 0 && std::size_t(nColumn) < m_aEvaluateRow->get().size())
        {
            // The column's own type: a sort column that is not selected has no typed slot.
            sal_Int32 nType = m_aRow->get()[std::size_t(nColumn)]->getTypeKind();
            orv::Reference<beans::XPropertySet> xColumn;
            if (m_xColsIdx.is() && nColumn <= m_xColsIdx->getCount() &&
                (m_xColsIdx->getByIndex(nColumn - 1) >>= xColumn) && xColumn.is())
                xColumn->getPropertyValue(u"Type") >>= nType;
            switch (nType)
            {
            case DataType::CHAR:
            case DataType::VARCHAR:
            case DataType::LONGVARCHAR:
                eType = OKeyType::String;
                break;
            case DataType::NUMERIC:
            case DataType::DECIMAL:
            case DataType::INTEGER:
            case DataType::SMALLINT:
            case DataType::REAL:
            case DataType::DOUBLE:
            case DataType::FLOAT:
            case DataType::BIGINT:
            case DataType::DATE:
            case DataType::TIME:
            case DataType::TIMESTAMP:
            case DataType::OTHER:
            case DataType::BIT:
            case DataType::BOOLEAN:
            case DataType::TINYINT:
                eType = OKeyType::Double;
                break;
            default: // a constant group, not an enum: every other type sorts as no key
                break;
            }
            // Fetching then reads the sort column.
            m_aEvaluateRow->get()[std::size_t(nColumn)]->setBound(true);
        }
        aKeyTypes.push_back(eType);
    }
    return aKeyTypes;
}

void OResultSet::sortRows()
{
    if (sortByIndex())
        return;
    std::vector<OKeyType> aKeyTypes = sortKeyTypes();
    // When every key has a usable type and the driver agrees through canReadKeys, takeRow has the
    // driver take the keys from the positioned row, and the walk below asks for no values. In any
    // other case the values are read and addSortKeys takes them from the evaluation row.
    m_bKeyOfPositionedRow =
        !aKeyTypes.empty() && aKeyTypes.size() == m_aOrderbyColumnNumber.size() &&
        std::all_of(aKeyTypes.begin(), aKeyTypes.end(),
                    [](OKeyType e) { return e == OKeyType::String || e == OKeyType::Double; }) &&
        canReadKeys(m_aOrderbyColumnNumber, aKeyTypes);
    m_pSortIndex = std::make_unique<OSortIndex>(std::move(aKeyTypes), m_aOrderbyAscending);
    // Every row but the deleted ones is taken when nothing restricts them.
    const sal_Int32 nLastPos = m_pTable->getCurrentLastPos();
    // The table's last position is a good size only for a walk over all rows. With a candidate
    // list or a restriction the number of rows taken is not known beforehand, so nothing is
    // reserved.
    if (!m_pEvaluationKeySet && nLastPos > 0 &&
        !(m_pSQLAnalyzer && m_pSQLAnalyzer->hasRestriction()))
        m_pSortIndex->reserve(std::size_t(nLastPos));
    // ExecuteRow adds the key value of every qualifying row to the sort index (the condition
    // still reads the values it needs).
    walkCandidates(!m_bKeyOfPositionedRow);
    // The flag holds for this one walk, so it goes back to false as soon as the walk is over.
    m_bKeyOfPositionedRow = false;
    // The first rows are put in order at once, the rest when the cursor goes past them.
    m_pFileSet = OSortIndex::CreateKeySet(std::move(m_pSortIndex), FIRST_READ_AHEAD_ROWS);
}

// ---- reading rows: scan, filter, then act on the row taken

bool OResultSet::fetchCandidate(bool bEvaluate, bool bRetrieveData)
{
    const OSQLColumns& rTableCols = *m_pTable->getTableColumns();
    // A row that is not to be evaluated was chosen earlier and goes straight to the cursor's row.
    // It is not tested for deletion or against the condition. Evaluated rows go to m_aEvaluateRow,
    // so testing candidates does not change the row the caller sees.
    if (!bEvaluate)
        return m_pTable->fetchRow(m_aRow, rTableCols, true, bRetrieveData);
    const bool bHasRestriction = m_pSQLAnalyzer && m_pSQLAnalyzer->hasRestriction();
    // The verdict is asked before anything is fetched, so a refused row costs no reading of
    // values. An undecided row has its values read and is then tested by evaluateRestriction,
    // which is why the fetch below must come first.
    const RowVerdict eVerdict = bHasRestriction ? judgePositionedRow() : RowVerdict::Undecided;
    if (eVerdict == RowVerdict::Refused)
        return false;
    // A row the driver accepted is read only for its caller: the condition needs no values.
    const bool bDecided = eVerdict == RowVerdict::Accepted;
    if (!m_pTable->fetchRow(m_aEvaluateRow, rTableCols, true,
                            bRetrieveData || (bHasRestriction && !bDecided)))
        return false;
    if (!m_bShowDeleted && m_aEvaluateRow->isDeleted())
        return false;
    return !bHasRestriction || bDecided || m_pSQLAnalyzer->evaluateRestriction();
}

bool OResultSet::stepPastRefused(IResultSetHelper::Movement& rCursorPosition, sal_Int32& rOffset)
{
    // Where to go next depends on where candidates come from. A candidate list gives its next
    // entry, and its end is the end of the search. While a key set is being filled the search goes
    // on row by row through the table. With neither, it keeps the direction of the first movement:
    // after LAST it steps back, after FIRST it steps forward.
    if (m_pEvaluationKeySet)
    {
        ++m_nEvaluationKeyPos;
        if (m_nEvaluationKeyPos >= m_pEvaluationKeySet->size())
            return false;
        rOffset = (*m_pEvaluationKeySet)[m_nEvaluationKeyPos];
        return true;
    }
    if (m_pFileSet.is())
    {
        rCursorPosition = IResultSetHelper::NEXT;
        rOffset = 1;
        return true;
    }
    switch (rCursorPosition)
    {
    case IResultSetHelper::NEXT:
    case IResultSetHelper::FIRST:
    case IResultSetHelper::ABSOLUTE:
        rCursorPosition = IResultSetHelper::NEXT;
        rOffset = 1;
        return true;
    case IResultSetHelper::PRIOR:
    case IResultSetHelper::LAST:
        rCursorPosition = IResultSetHelper::PRIOR;
        rOffset = 1;
        return true;
    case IResultSetHelper::RELATIVE:
        rCursorPosition = rOffset < 0 ? IResultSetHelper::PRIOR : IResultSetHelper::NEXT;
        return true;
    // A bookmark names one row. If that row does not qualify, no neighbour can take its place.
    case IResultSetHelper::BOOKMARK:
        return false;
    }
    return false;
}

bool OResultSet::seekQualifyingRow(IResultSetHelper::Movement eCursorPosition, sal_Int32 nOffset,
                                   bool bEvaluate, bool bRetrieveData)
{
    for (;;)
    {
        const sal_Int32 nLastPos = m_pTable->getCurrentLastPos();
        // At the last row a step forward ends here, without asking the table. The last position is
        // read again on each turn, so the test goes by the table's present size.
        if (eCursorPosition == IResultSetHelper::NEXT && nLastPos > 0 && m_nFilePos == nLastPos)
            return false;
        // A forward walk over the table's rows leaves the rows the driver refuses to it.
        const bool bPassRefused = bEvaluate && eCursorPosition == IResultSetHelper::NEXT &&
                                  nOffset == 1 && !m_pEvaluationKeySet && m_pSQLAnalyzer &&
                                  m_pSQLAnalyzer->hasRestriction();
        if (!(bPassRefused ? seekNextUnrefused(m_nFilePos)
                           : m_pTable->seekRow(eCursorPosition, nOffset, m_nFilePos)))
            return false;
        if (fetchCandidate(bEvaluate, bRetrieveData))
            return true;
        if (!stepPastRefused(eCursorPosition, nOffset))
            return false;
    }
}

bool OResultSet::seekNextUnrefused(sal_Int32& rFilePos)
{
    // Steps to the next row and leaves all judging to fetchCandidate. An implementation that skips
    // refused rows must set rFilePos to the row it stops on, because the search continues from
    // there.
    return m_pTable->seekRow(IResultSetHelper::NEXT, 1, rFilePos);
}

bool OResultSet::refetchWholeRow()
{
    // The condition binds just the columns it needs, but changing the row calls for all its
    // values. The slots stay bound afterwards, so later rows of the same walk are read in full at
    // the first fetch.
    for (auto& r : m_aEvaluateRow->get())
        r->setBound(true);
    return m_pTable->fetchRow(m_aEvaluateRow, *m_pTable->getTableColumns(), true, true);
}

bool OResultSet::takeRow(bool bEvaluate)
{
    switch (m_eStatementType)
    {
    case SQL_STATEMENT_SELECT:
        // A count needs no list of rows, since walkCandidates counts them, and a row that is not
        // evaluated is already in the result. Collecting such a row would add it to the key set a
        // second time.
        if (m_bIsCount || !bEvaluate)
            return true;
        // The sort index is asked before the key set: while sorting, rows belong in the index,
        // from which the key set is made afterwards. A restricted SELECT without sorting adds the
        // position directly and keeps table order.
        if (m_pSortIndex && m_bKeyOfPositionedRow)
            addKeyOfPositionedRow(*m_pSortIndex, slot0(m_aEvaluateRow));
        else if (m_pSortIndex)
            addSortKeys(m_aEvaluateRow);
        else if (m_pFileSet.is())
            m_pFileSet->get().push_back(slot0(m_aEvaluateRow));
        return true;
    case SQL_STATEMENT_UPDATE:
        // A row that cannot be read again in full is passed over.
        if (bEvaluate && !refetchWholeRow())
            return true;
        return m_pTable->UpdateRow(*m_aAssignValues, m_aEvaluateRow, m_xColsIdx);
    case SQL_STATEMENT_DELETE:
        if (bEvaluate && !refetchWholeRow())
            return true;
        // DeleteRow is not told which row to delete: it works on the row the table stands on, so
        // nothing may move the table between the seek and this call.
        return m_pTable->DeleteRow(m_xColumns.is() ? *m_xColumns : *m_pTable->getTableColumns());
    case SQL_STATEMENT_UNKNOWN:
    case SQL_STATEMENT_INSERT:
    case SQL_STATEMENT_ODBC_CALL:
    case SQL_STATEMENT_CREATE_TABLE:
        return true;
    }
    return true;
}

// One step shared by opening and by the cursor: find a row, test it if bEvaluate is set, then act
// on it by statement type. False means that no row was found or that a change was not written.
// Callers' loops end on it.
bool OResultSet::ExecuteRow(IResultSetHelper::Movement eFirstCursorPosition, sal_Int32 nFirstOffset,
                            bool bEvaluate, bool bRetrieveData)
{
    if (!m_pTable.is())
        return false;
    assert(m_pTable->getTableColumns().is());
    if (!seekQualifyingRow(eFirstCursorPosition, nFirstOffset, bEvaluate, bRetrieveData))
        return false;
    return takeRow(bEvaluate);
}

// ---- moving the cursor

bool OResultSet::moveOnCountRow(IResultSetHelper::Movement eCursorPosition, sal_Int32 nOffset)
{
    // The result of a count is one row at position 0, with -1 before it and 1 behind it. With a
    // count of 42, next goes from -1 to 0 and slot 1 shows 42, and a second next goes to 1 and
    // returns false. ABSOLUTE counts from 1, so an offset of 1 leads to 0.
    sal_Int32 nNewPos = m_nRowPos;
    switch (eCursorPosition)
    {
    case IResultSetHelper::NEXT:
        nNewPos = m_nRowPos + 1;
        break;
    case IResultSetHelper::PRIOR:
        nNewPos = m_nRowPos - 1;
        break;
    case IResultSetHelper::FIRST:
    case IResultSetHelper::LAST:
        nNewPos = 0;
        break;
    case IResultSetHelper::RELATIVE:
        nNewPos = m_nRowPos + nOffset;
        break;
    case IResultSetHelper::ABSOLUTE:
    case IResultSetHelper::BOOKMARK:
        nNewPos = nOffset - 1;
        break;
    }
    if (nNewPos == 0 && m_aRow->get().size() >= 2 && m_aSelectRow->get().size() >= 2)
    {
        m_nRowPos = 0;
        m_aRow->get()[1]->setValue(ORowSetValue(m_nRowCountResult));
        m_aRow->get()[0]->setValue(ORowSetValue(sal_Int32(1)));
        m_aRow->get()[1]->setBound(true);
        m_aSelectRow->get()[1] = m_aRow->get()[1];
        return true;
    }
    // Positions further out are pulled back to -1 or 1, so that one step in the other direction
    // reaches the row again.
    m_nRowPos = nNewPos < 0 ? -1 : 1;
    return false;
}

// Sets the position the movement asks for without testing that a row is there; fetchAtRowPos finds
// that out and placeAfterNoRow corrects it. m_nRowPos counts from 0 and offsets from 1, so
// ABSOLUTE 5 gives 4. PRIOR does not go below -1.
bool OResultSet::stepRowPos(IResultSetHelper::Movement eCursorPosition, sal_Int32 nOffset)
{
    switch (eCursorPosition)
    {
    case IResultSetHelper::NEXT:
        ++m_nRowPos;
        break;
    case IResultSetHelper::PRIOR:
        if (m_nRowPos >= 0)
            --m_nRowPos;
        break;
    case IResultSetHelper::FIRST:
        m_nRowPos = 0;
        break;
    case IResultSetHelper::LAST:
        m_nRowPos = sal_Int32(m_pFileSet->count()) - 1;
        break;
    case IResultSetHelper::RELATIVE:
        m_nRowPos += nOffset;
        break;
    case IResultSetHelper::ABSOLUTE:
    case IResultSetHelper::BOOKMARK:
        if (m_nRowPos == nOffset - 1)
            return false;
        m_nRowPos = nOffset - 1;
        break;
    }
    return true;
}

OResultSet::RowFetch OResultSet::readAhead(bool bRetrieveData)
{
    const auto& rSet = m_pFileSet->get();
    if (!rSet.empty())
    {
        // Reading resumes behind the last row already known. An empty set needs no seek, because
        // OpenImpl left the file position at 0. With positions 2 and 5 known and the cursor
        // wanting index 2, the table goes to 5 and steps on until a row qualifies, say 7, which
        // takeRow appends to the set.
        sal_Int32 nPos = rSet.back();
        m_pTable->seekRow(IResultSetHelper::BOOKMARK, nPos, m_nFilePos);
    }
    // ExecuteRow appends every qualifying row to the key set.
    bool bOk = true;
    while (bOk && m_nRowPos >= sal_Int32(rSet.size()))
    {
        if (!m_pEvaluationKeySet)
        {
            bOk = ExecuteRow(IResultSetHelper::NEXT, 1, true, false);
            continue;
        }
        if (std::size_t(m_nRowPos) >= m_pEvaluationKeySet->size())
            return RowFetch::OutOfCandidates;
        // With a candidate list the rows come from the list: the first row of the result starts it
        // from the beginning, and a later one goes on behind the candidate tested last.
        if (m_nRowPos == 0)
            m_nEvaluationKeyPos = 0;
        else
            ++m_nEvaluationKeyPos;
        bOk = m_nEvaluationKeyPos < m_pEvaluationKeySet->size() &&
              ExecuteRow(IResultSetHelper::BOOKMARK, (*m_pEvaluationKeySet)[m_nEvaluationKeyPos],
                         true, bRetrieveData);
    }
    if (m_nRowPos < sal_Int32(rSet.size()))
    {
        // The row was read into the evaluation row; read the table's current row for the cursor.
        m_pTable->fetchRow(m_aRow, *m_pTable->getTableColumns(), true, bRetrieveData);
        // The fetch leaves the table position in slot 0, and the cursor wants the place in the
        // result there. The table position remains in the key set.
        m_aRow->get()[0]->setValue(ORowSetValue(m_nRowPos + 1));
        return RowFetch::Found;
    }
    if (m_pFileSet->isFrozen())
        return RowFetch::PastFrozenEnd;
    // The table has no further qualifying row. From now on the set's count is the size of the
    // result, and steps past the end no longer search the table.
    m_pFileSet->setFrozen();
    m_pEvaluationKeySet = nullptr;
    return RowFetch::None;
}

OResultSet::RowFetch OResultSet::fetchAtRowPos(IResultSetHelper::Movement eCursorPosition,
                                               bool bRetrieveData)
{
    if (m_nRowPos < 0)
        return RowFetch::None;
    if (m_nRowPos >= sal_Int32(m_pFileSet->count()))
    {
        if (m_pFileSet->isFrozen() && eCursorPosition != IResultSetHelper::BOOKMARK)
            return RowFetch::None;
        return readAhead(bRetrieveData);
    }
    // Only the rows up to this one need be in order (a sorted key set orders the rest later).
    const sal_Int32* pSet = m_pFileSet->settled(std::size_t(m_nRowPos) + 1);
    if (m_pFileSet->isFrozen() && m_nRowPos >= m_nReadAheadEnd)
    {
        // Moving forward past the rows read ahead (never backwards): the next ones together.
        // A cursor that reads only the first rows has only those read; one that goes on has
        // twice as many read each time, up to what the driver keeps.
        const std::size_t nSettled = m_pFileSet->settledCount();
        const std::size_t nTaken =
            readAheadRecords(pSet + m_nRowPos, nSettled - std::size_t(m_nRowPos), m_nReadAheadRows);
        // Suppose the limit stands at 4. At row 0 four rows are taken, the end becomes 4 and the
        // limit 8; at row 4 eight are taken, the end becomes 12 and the limit 16. If the driver
        // takes none, the end still moves one past this row, and the next row asks again. A short
        // batch leaves the limit as it is.
        m_nReadAheadEnd = m_nRowPos + sal_Int32(std::max<std::size_t>(nTaken, 1));
        if (nTaken >= m_nReadAheadRows)
            m_nReadAheadRows *= 2;
    }
    // The row qualified when it entered the key set, so it is fetched by position without testing
    // the condition again.
    ExecuteRow(IResultSetHelper::BOOKMARK, pSet[m_nRowPos], false, bRetrieveData);
    m_aRow->get()[0]->setValue(ORowSetValue(m_nRowPos + 1));
    return RowFetch::Found;
}

void OResultSet::placeAfterNoRow(IResultSetHelper::Movement eCursorPosition, sal_Int32 nOffset,
                                 sal_Int32 nOldPos)
{
    const sal_Int32 nKnown = sal_Int32(m_pFileSet->count());
    // From before the first row, a NEXT that finds nothing in a frozen set goes behind the known
    // rows. If there are none, the cursor stays at -1, so an empty result counts as before the
    // first row and not after the last.
    if (nOldPos == -1)
    {
        m_nRowPos = -1;
        if (eCursorPosition == IResultSetHelper::NEXT && m_pFileSet->isFrozen())
            m_nRowPos = nKnown ? nKnown : -1;
        return;
    }
    // The step has already changed m_nRowPos, so it is set to a defined place here. In a result of
    // 5 rows, absolute(9) from row 2 first gives 8 and then 5, the value isAfterLast looks for. A
    // bookmark that fails puts the cursor back where it was.
    switch (eCursorPosition)
    {
    case IResultSetHelper::PRIOR:
    case IResultSetHelper::FIRST:
        m_nRowPos = -1;
        break;
    case IResultSetHelper::NEXT:
    case IResultSetHelper::LAST:
    case IResultSetHelper::RELATIVE:
    case IResultSetHelper::ABSOLUTE:
        if (nOffset > 0 || eCursorPosition == IResultSetHelper::NEXT ||
            eCursorPosition == IResultSetHelper::LAST)
            m_nRowPos = nKnown;
        else if (nOffset < 0)
            m_nRowPos = -1;
        break;
    case IResultSetHelper::BOOKMARK:
        m_nRowPos = nOldPos;
        break;
    }
}

sal_Int32 OResultSet::tablePositionOfCurrentRow() const
{
    // The cursor's row entry holds its place in the result; the key set holds the table
    // position of each row of the result.
    if (m_pFileSet.is() && m_nRowPos >= 0 && m_nRowPos < sal_Int32(m_pFileSet->count()))
        return m_pFileSet->settled(std::size_t(m_nRowPos) + 1)[m_nRowPos];
    // 0 means that the cursor is not on a row of the key set. With positions 7, 3, 9 and the
    // cursor at index 1 the answer would be 3.
    return 0;
}

bool OResultSet::moveToTablePosition(sal_Int32 nTablePos, bool bRetrieveData)
{
    m_bRowUpdated = m_bRowInserted = m_bRowDeleted = false;
    if (!m_pFileSet.is())
        return false;
    // The rows not read yet may hold it: read to the end once.
    if (!m_pFileSet->isFrozen())
        m_aSkipDeletedSet.skipDeleted(IResultSetHelper::LAST, 1, false);
    const auto& rSet = m_pFileSet->get();
    // The search runs over the whole key set, since sorted positions are in no numeric order. For
    // positions 7, 3, 9 and a wanted 9 the index is 2, which becomes bookmark 3 because bookmarks
    // count from 1.
    auto it = std::find(rSet.begin(), rSet.end(), nTablePos);
    if (it == rSet.end())
        return false;
    return Move(IResultSetHelper::BOOKMARK, sal_Int32(it - rSet.begin()) + 1, bRetrieveData);
}

bool OResultSet::Move(IResultSetHelper::Movement eCursorPosition, sal_Int32 nOffset,
                      bool bRetrieveData)
{
    // Only a SELECT has rows to move over. Below, a count goes to its one made-up row, and an
    // ordinary result first steps the position, then fetches, and corrects the position if no row
    // was found.
    if (!m_pTable.is() || m_eStatementType != SQL_STATEMENT_SELECT)
        return false;
    if (m_bIsCount)
        return moveOnCountRow(eCursorPosition, nOffset);
    if (!m_pFileSet.is())
    {
        // Not the case after OpenImpl: read straight from the table.
        if (!ExecuteRow(eCursorPosition, nOffset, false, bRetrieveData))
            return false;
        m_aRow->get()[0]->setValue(ORowSetValue(m_nRowPos + 1));
        return true;
    }

    const sal_Int32 nOldPos = m_nRowPos;
    if (!stepRowPos(eCursorPosition, nOffset))
        return true; // already on that row
    switch (fetchAtRowPos(eCursorPosition, bRetrieveData))
    {
    case RowFetch::Found:
        // The computed columns need the row's values. Without a restriction and without a wish for
        // values there is nothing to compute from, so they are left as they are.
        if (bRetrieveData || (m_pSQLAnalyzer && m_pSQLAnalyzer->hasRestriction()))
            computeSelectFunctions();
        return true;
    case RowFetch::PastFrozenEnd:
        return true;
    case RowFetch::OutOfCandidates:
        return false;
    case RowFetch::None:
        break;
    }
    placeAfterNoRow(eCursorPosition, nOffset, nOldPos);
    return false;
}

bool OResultSet::move(IResultSetHelper::Movement eCursorPosition, sal_Int32 nOffset,
                      bool bRetrieveData)
{
    return Move(eCursorPosition, nOffset, bRetrieveData);
}

sal_Int32 OResultSet::getDriverPos() const
{
    // After a move this is the place in the result, counted from 1, which Move leaves in slot 0.
    // For the row's position in the table use tablePositionOfCurrentRow.
    return slot0(m_aRow);
}
bool OResultSet::deletedVisible() const
{
    return m_bShowDeleted;
}
bool OResultSet::isRowDeleted() const
{
    return m_aRow.is() && m_aRow->isDeleted();
}

// ---- navigation

bool OResultSet::next()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    // The movement goes through the skip set and not straight to Move, so that deleted rows are
    // passed over unless they are shown. The other navigation methods do the same. The table is
    // tested because it can go before the result set does, and the answer is then false.
    return m_pTable.is() && m_aSkipDeletedSet.skipDeleted(IResultSetHelper::NEXT, 1, true);
}

bool OResultSet::previous()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    return m_pTable.is() && m_aSkipDeletedSet.skipDeleted(IResultSetHelper::PRIOR, 0, true);
}

bool OResultSet::first()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    return m_pTable.is() && m_aSkipDeletedSet.skipDeleted(IResultSetHelper::FIRST, 1, true);
}

bool OResultSet::last()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    return m_pTable.is() && m_aSkipDeletedSet.skipDeleted(IResultSetHelper::LAST, 1, true);
}

bool OResultSet::absolute(sal_Int32 row)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    return m_pTable.is() && m_aSkipDeletedSet.skipDeleted(IResultSetHelper::ABSOLUTE, row, true);
}

bool OResultSet::relative(sal_Int32 rows)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    return m_pTable.is() && m_aSkipDeletedSet.skipDeleted(IResultSetHelper::RELATIVE, rows, true);
}

void OResultSet::beforeFirst()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    // first, previous and the like lock the mutex again, which works because osl::Mutex lets the
    // same thread lock it more than once. In an empty result first fails and the cursor is not
    // moved further.
    if (first())
        previous();
}

void OResultSet::afterLast()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    if (last())
        next();
}

bool OResultSet::isBeforeFirst()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    return m_nRowPos == -1;
}

bool OResultSet::isAfterLast()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    // placeAfterNoRow sets the position to the key set's count when the cursor runs off the end,
    // and this test relies on it. An empty result stays at -1, so it is before the first row and
    // not after the last.
    return m_pFileSet.is() && m_nRowPos == sal_Int32(m_pFileSet->count());
}

bool OResultSet::isFirst()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    return m_nRowPos == 0;
}

bool OResultSet::isLast()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    return m_pFileSet.is() && m_nRowPos + 1 == sal_Int32(m_pFileSet->count());
}

sal_Int32 OResultSet::getRow()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    // The skip set turns the place in the result into the row number the caller sees. Anything it
    // cannot map comes back negative and is reported as 0, meaning no current row.
    sal_Int32 n = m_aSkipDeletedSet.getMappedPosition(slot0(m_aRow));
    return n < 0 ? 0 : n;
}

void OResultSet::refreshRow() {}
bool OResultSet::rowUpdated()
{
    return m_bRowUpdated;
}
bool OResultSet::rowInserted()
{
    return m_bRowInserted;
}
bool OResultSet::rowDeleted()
{
    return m_bRowDeleted;
}
orv::Reference<orv::XInterface> OResultSet::getStatement()
{
    return m_xStatement;
}

// ---- values

void OResultSet::checkIndex(sal_Int32 columnIndex)
{
    // Columns count from 1 and slot 0 is the position, so a select row of 4 slots allows the
    // columns 1 to 3.
    if (!m_aSelectRow.is() || columnIndex < 1 ||
        columnIndex >= sal_Int32(m_aSelectRow->get().size()))
        dbtools::throwInvalidIndexException(self());
}

// Takes no lock, so the caller must hold it, as getObject does. The reference leads into the
// select row and shows another value once the cursor moves; copy the value to keep it. Each call
// also sets what wasNull reports.
const ORowSetValue& OResultSet::getValue(sal_Int32 columnIndex)
{
    checkOpen();
    checkIndex(columnIndex);
    const ORowSetValue& rValue = m_aSelectRow->get()[std::size_t(columnIndex)]->getValue();
    m_bWasNull = rValue.isNull();
    return rValue;
}

bool OResultSet::wasNull()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_bWasNull;
}

DBCOMMON_IMPLEMENT_ROW_GETTERS(OResultSet)

// The getters' reads of the columns in order under one lock; wasNull answers for the last.
void OResultSet::readCurrentRow(const std::vector<sal_Int32>& rTypes,
                                std::vector<ORowSetValue>& rRow)
{
    osl::MutexGuard aGuard(m_aMutex);
    if (rTypes.size() < 2)
        return;
    // getValue's checks once for the row: the columns asked are 1 to the last one.
    checkOpen();
    // rTypes has an unused entry 0: a size of 4 means columns 1 to 3, so checking 3 covers all of
    // them. rRow must have at least as many entries as rTypes, because the loop writes to them
    // without growing the vector.
    checkIndex(sal_Int32(rTypes.size() - 1));
    const auto& rValues = m_aSelectRow->get();
    for (std::size_t i = 1; i < rTypes.size(); ++i)
        rRow[i].fill(rTypes[i], rValues[i]->getValue());
    m_bWasNull = rValues[rTypes.size() - 1]->getValue().isNull();
}

orv::Any OResultSet::getObject(sal_Int32 columnIndex, const orv::Reference<container::XNameAccess>&)
{
    osl::MutexGuard aGuard(m_aMutex);
    return getValue(columnIndex).makeAny();
}

orv::Reference<io::XInputStream> OResultSet::getBinaryStream(sal_Int32)
{
    // Gives an empty reference and raises nothing, so callers have to test what they get. The same
    // holds for the stream, reference, large object and array getters below.
    return {};
}
orv::Reference<io::XInputStream> OResultSet::getCharacterStream(sal_Int32)
{
    return {};
}
orv::Reference<qdbc::XRef> OResultSet::getRef(sal_Int32)
{
    return {};
}
orv::Reference<qdbc::XBlob> OResultSet::getBlob(sal_Int32)
{
    return {};
}
orv::Reference<qdbc::XClob> OResultSet::getClob(sal_Int32)
{
    return {};
}
orv::Reference<qdbc::XArray> OResultSet::getArray(sal_Int32)
{
    return {};
}

orv::Reference<qdbc::XResultSetMetaData> OResultSet::getMetaData()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    // Built on first request and kept until disposing, so it describes the select columns as they
    // were at that first call.
    if (!m_xMetaData.is())
    {
        const OSQLTables& rTables = m_aSQLIterator.getTables();
        m_xMetaData = new OResultSetMetaData(
            m_xColumns.is() ? m_xColumns : m_aSQLIterator.getSelectColumns(),
            rTables.empty() ? rtl::OUString() : rTables.begin()->first, m_pTable.get());
    }
    return m_xMetaData;
}

void OResultSet::cancel() {}
orv::Any OResultSet::getWarnings()
{
    return {};
}
void OResultSet::clearWarnings() {}
void OResultSet::close()
{
    dispose();
}

// An unknown name raises nothing but gives the column count plus one: with 3 columns the answer is
// 4. Whether case matters is asked for each column, and the first match wins when a name occurs
// twice.
sal_Int32 OResultSet::findColumn(const rtl::OUString& columnName)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    orv::Reference<qdbc::XResultSetMetaData> xMeta = getMetaData();
    const sal_Int32 nCount = xMeta->getColumnCount();
    for (sal_Int32 i = 1; i <= nCount; ++i)
    {
        const rtl::OUString aName = xMeta->getColumnName(i);
        if (xMeta->isCaseSensitive(i) ? columnName == aName
                                      : columnName.equalsIgnoreAsciiCase(aName))
            return i;
    }
    return nCount + 1;
}

rtl::OUString OResultSet::getImplementationName()
{
    return rtl::OUString(u"com.tav.quor.qdbcx.drivers.file.ResultSet");
}
bool OResultSet::supportsService(const rtl::OUString& ServiceName)
{
    return cppo::supportsService(this, ServiceName);
}
orv::Sequence<rtl::OUString> OResultSet::getSupportedServiceNames()
{
    return {rtl::OUString(u"com.tav.quor.qdbc.ResultSet")};
}

void OResultSet::disposing(const lang::EventObject& rSource)
{
    osl::MutexGuard aGuard(m_aMutex);
    orv::Reference<orv::XInterface> xTable(
        static_cast<qdbcxapi::XColumnsSupplier*>(m_pTable.get()));
    // Two references mean the same object when their XInterface pointers are equal, so both sides
    // are compared as XInterface. Only the table reference is dropped here. Navigation then
    // returns false, and the remaining members go in disposing.
    if (m_pTable.is() &&
        rSource.Source.get() == orv::Reference<orv::XInterface>(xTable, orv::QUERY).get())
        m_pTable.clear();
}

orv::Sequence<sal_Int8> OResultSet::getOrvTunnelImplementationId()
{
    // The static is set up once for the process, so all result sets share one id, and getSomething
    // can tell by it that the caller knows this class.
    static const orv::Sequence<sal_Int8> s_aId = cppo::createTunnelId();
    return s_aId;
}

sal_Int64 OResultSet::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    return cppo::getSomethingImpl(rId, this);
}

// ---- row changes

sal_Int32 OResultSet::mapColumn(sal_Int32 nColumn) const
{
    // Leads from the caller's select column to the table column. For SELECT b, a on columns a, b,
    // column 1 gives 2. A number outside the mapping is returned unchanged, and the caller has to
    // check the range.
    if (nColumn > 0 && std::size_t(nColumn) < m_aColMapping.size())
        return m_aColMapping[std::size_t(nColumn)];
    return nColumn;
}

void OResultSet::updateValue(sal_Int32 columnIndex, const ORowSetValue& rValue)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    checkIndex(columnIndex);
    // The index is checked twice because it changes its meaning: first as a column of the select
    // list, then, after mapping, as a slot of the insert row, which is laid out like the table. A
    // select column that maps to no slot from 1 up is refused.
    sal_Int32 nSlot = mapColumn(columnIndex);
    if (!m_aInsertRow.is() || nSlot < 1 || std::size_t(nSlot) >= m_aInsertRow->get().size())
        dbtools::throwInvalidIndexException(self());
    ORowSetValueDecoratorRef& rSlot = m_aInsertRow->get()[std::size_t(nSlot)];
    rSlot->setValue(rValue);
    // The bound flag marks the column as given by the caller. clearInsertRow copies just the bound
    // slots to the cursor's row and then takes the flags back.
    rSlot->setBound(true);
}

void OResultSet::moveToInsertRow()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    if (!m_pTable.is() || m_pTable->isReadOnly())
        throwError(ResourceId::STR_TABLE_READONLY);
    // insertRow refuses to run unless this flag is set, so the caller has to come through here
    // first. The slots are emptied so that values left from an earlier change do not end up in the
    // new row; slot 0 is not a column and is left out.
    m_bInserted = true;
    if (m_aInsertRow.is())
        for (std::size_t i = 1; i < m_aInsertRow->get().size(); ++i)
        {
            m_aInsertRow->get()[i]->setBound(false);
            m_aInsertRow->get()[i]->setNull();
        }
}

void OResultSet::moveToCurrentRow() {}

void OResultSet::clearInsertRow()
{
    m_aRow->setDeleted(false);
    auto& rInsert = m_aInsertRow->get();
    for (std::size_t i = 0; i < rInsert.size(); ++i)
    {
        ORowSetValueDecoratorRef& rSlot = rInsert[i];
        // Shows the written values in the cursor's row without reading the table again. Slot 0 is
        // bound too, so it is copied along, and callers must put the right place there first. The
        // insert row is then emptied, with slot 0 alone left bound.
        if (rSlot->isBound() && i < m_aRow->get().size())
            m_aRow->get()[i]->setValue(rSlot->getValue());
        rSlot->setBound(i == 0);
        rSlot->get().setModified(false);
        rSlot->setNull();
    }
}

void OResultSet::insertRow()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    if (!m_bInserted || !m_pTable.is())
        dbtools::throwFunctionSequenceException(self());
    // The rows not read yet must be in the key set before the new one is appended. readAhead
    // resumes behind the last entry, so with the new row there too early it would miss the rows in
    // between.
    m_aSkipDeletedSet.skipDeleted(IResultSetHelper::LAST, 1, false);
    m_bRowInserted = m_pTable->InsertRow(*m_aInsertRow, true, m_xColsIdx);
    if (m_bRowInserted && m_pFileSet.is())
    {
        // InsertRow has to leave the new row's table position in slot 0. If 10 rows are known and
        // the new one lies at table position 14, 14 goes into the key set and slot 0 becomes 11,
        // the place in the result. clearInsertRow carries that 11 into the cursor's row, and the
        // skip set gets it from there.
        m_pFileSet->get().push_back(slot0(m_aInsertRow));
        m_aInsertRow->get()[0]->setValue(ORowSetValue(sal_Int32(m_pFileSet->count())));
        clearInsertRow();
        m_aSkipDeletedSet.insertNewPosition(slot0(m_aRow));
    }
}

void OResultSet::updateRow()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    if (!m_pTable.is() || m_pTable->isReadOnly())
        throwError(ResourceId::STR_TABLE_READONLY);
    m_bRowUpdated = m_pTable->UpdateRow(*m_aInsertRow, m_aRow, m_xColsIdx);
    // clearInsertRow copies slot 0 as well, so the current place is put there first. Otherwise the
    // cursor's row would receive a null and lose its place.
    m_aInsertRow->get()[0]->setValue(ORowSetValue(slot0(m_aRow)));
    clearInsertRow();
}

void OResultSet::deleteRow()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    if (!m_pTable.is() || m_pTable->isReadOnly())
        throwError(ResourceId::STR_TABLE_READONLY);
    if (m_bShowDeleted)
        throwError(ResourceId::STR_DELETE_ROW_WHILE_SHOWN);
    if (m_aRow->isDeleted())
        throwError(ResourceId::STR_ROW_ALREADY_DELETED);
    // The place is taken before the table changes anything. The row's entry stays in the key set,
    // so the places of the rows behind it do not shift; the skip set hides the deleted one.
    sal_Int32 nPos = slot0(m_aRow);
    m_bRowDeleted =
        m_pTable->DeleteRow(m_xColumns.is() ? *m_xColumns : *m_pTable->getTableColumns());
    if (m_bRowDeleted && m_pFileSet.is())
    {
        m_aRow->setDeleted(true);
        m_aSkipDeletedSet.deletePosition(nPos);
    }
}

void OResultSet::cancelRowUpdates()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    // Taking m_bInserted back means that insertRow needs a new moveToInsertRow. Values already set
    // are dropped unwritten, and the table is not touched.
    m_bInserted = m_bRowUpdated = m_bRowInserted = m_bRowDeleted = false;
    if (m_aInsertRow.is())
        for (std::size_t i = 1; i < m_aInsertRow->get().size(); ++i)
        {
            m_aInsertRow->get()[i]->setBound(false);
            m_aInsertRow->get()[i]->setNull();
        }
}

void OResultSet::updateNull(sal_Int32 i)
{
    // A default-made value is null and is stored like any other. It still counts as bound, so the
    // column is set to null and not left as it was.
    updateValue(i, ORowSetValue());
}
void OResultSet::updateBoolean(sal_Int32 i, bool x)
{
    updateValue(i, ORowSetValue(x));
}
void OResultSet::updateByte(sal_Int32 i, sal_Int8 x)
{
    updateValue(i, ORowSetValue(x));
}
void OResultSet::updateShort(sal_Int32 i, sal_Int16 x)
{
    updateValue(i, ORowSetValue(x));
}
void OResultSet::updateInt(sal_Int32 i, sal_Int32 x)
{
    updateValue(i, ORowSetValue(x));
}
void OResultSet::updateLong(sal_Int32, sal_Int64)
{
    // Raises the exception before it looks at the column or takes the lock.
    dbtools::throwFeatureNotImplementedException("XRowUpdate::updateLong", self());
}
void OResultSet::updateFloat(sal_Int32 i, float x)
{
    updateValue(i, ORowSetValue(x));
}
void OResultSet::updateDouble(sal_Int32 i, double x)
{
    updateValue(i, ORowSetValue(x));
}
void OResultSet::updateString(sal_Int32 i, const rtl::OUString& x)
{
    updateValue(i, ORowSetValue(x));
}
void OResultSet::updateBytes(sal_Int32 i, const orv::Sequence<sal_Int8>& x)
{
    updateValue(i, ORowSetValue(x));
}
void OResultSet::updateDate(sal_Int32 i, const util::Date& x)
{
    updateValue(i, ORowSetValue(x));
}
void OResultSet::updateTime(sal_Int32 i, const util::Time& x)
{
    updateValue(i, ORowSetValue(x));
}
void OResultSet::updateTimestamp(sal_Int32 i, const util::DateTime& x)
{
    updateValue(i, ORowSetValue(x));
}

void OResultSet::updateBinaryStream(sal_Int32 i, const orv::Reference<io::XInputStream>& x,
                                    sal_Int32 length)
{
    if (!x.is())
        dbtools::throwFunctionSequenceException(self());
    orv::Sequence<sal_Int8> aBytes;
    // The stream is read before updateValue takes the lock and checks the column, so a slow stream
    // does not hold up other threads.
    x->readBytes(aBytes, length);
    updateValue(i, ORowSetValue(aBytes));
}

void OResultSet::updateCharacterStream(sal_Int32 i, const orv::Reference<io::XInputStream>& x,
                                       sal_Int32 length)
{
    // The characters are stored as the bytes the stream delivers, without conversion here, and the
    // length counts bytes.
    updateBinaryStream(i, x, length);
}

void OResultSet::updateObject(sal_Int32 i, const orv::Any& x)
{
    // The helper looks at the type inside the value and calls the matching update method on this
    // object, so the checks of updateValue apply here too. A type it has no method for gives
    // false, which becomes an exception.
    if (!dbtools::implUpdateObject(this, i, x))
        throw qdbc::SQLException(rtl::OUString(), self(), rtl::OUString(), 0, orv::Any());
}

void OResultSet::updateNumericObject(sal_Int32 i, const orv::Any& x, sal_Int32)
{
    // The scale is not used: the value is stored as it comes, without rounding.
    updateObject(i, x);
}

} // namespace connectivity::file
