// The cursor of the file drivers, which also carries out their statements.

#pragma once

#include <file/FTable.hxx>

#include <dbcommon/dbexception.hxx>
#include <dbcommon/skipdeletedset.hxx>
#include <dbcommon/sortindex.hxx>
#include <dbcommon/sqliterator.hxx>

#include <com/tav/quor/lang/XEventListener.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/qdbc/XCloseable.hxx>
#include <com/tav/quor/qdbc/XColumnLocate.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaData.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaDataSupplier.hxx>
#include <com/tav/quor/qdbc/XResultSetUpdate.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XRowUpdate.hxx>
#include <com/tav/quor/qdbc/XWarningsSupplier.hxx>
#include <com/tav/quor/util/XCancellable.hxx>
#include <comphelper/propertycontainer.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>

#include <memory>
#include <span>
#include <optional>
#include <vector>

namespace connectivity
{

/** The values an INSERT or UPDATE assigns, one slot per table column, each with the number of
    the parameter that supplies it (-1 for none). */
class OAssignValues : public OValueRefVector
{
public:
    OAssignValues() = default;
    explicit OAssignValues(std::size_t n) : OValueRefVector(n), m_nParameterIndexes(n, -1) {}
    void setParameterIndex(std::size_t nSlot, sal_Int32 nParameter)
    {
        m_nParameterIndexes[nSlot] = nParameter;
    }
    sal_Int32 getParameterIndex(std::size_t nSlot) const { return m_nParameterIndexes[nSlot]; }

private:
    std::vector<sal_Int32> m_nParameterIndexes;
};
using ORefAssignValues = rtl::Reference<OAssignValues>;

} // namespace connectivity

namespace connectivity::file
{

class OSQLAnalyzer;
class OStatement_Base;

using OResultSet_BASE = cppo::WeakComponentImplHelper<
    qdbc::XResultSet, qdbc::XRow, qdbc::XResultSetMetaDataSupplier, util::XCancellable,
    qdbc::XWarningsSupplier, qdbc::XResultSetUpdate, qdbc::XRowUpdate, qdbc::XCloseable,
    qdbc::XColumnLocate, lang::XServiceInfo, lang::XEventListener, lang::XOrvTunnel>;

class OResultSet : public cppo::BaseMutex,
                   public IResultSetHelper,
                   public OResultSet_BASE,
                   public comphelper::OPropertyContainer,
                   public connectivity::ICurrentRowReader
{
public:
    OResultSet(OStatement_Base* pStatement, OSQLParseTreeIterator& rIterator);
    ~OResultSet() override;

    orv::Any queryInterface(const orv::Type& rType) override;
    void acquire() noexcept override { OResultSet_BASE::acquire(); }
    void release() noexcept override { OResultSet_BASE::release(); }
    orv::Sequence<orv::Type> getTypes() override;
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override;
    cppo::IPropertyArrayHelper& getInfoHelper() override;

    // Set up by the statements.
    void setSqlAnalyzer(OSQLAnalyzer* pAnalyzer) { m_pSQLAnalyzer = pAnalyzer; }
    void setOrderByColumns(const std::vector<sal_Int32>& r) { m_aOrderbyColumnNumber = r; }
    void setOrderByAscending(const std::vector<TAscendingOrder>& r) { m_aOrderbyAscending = r; }
    void setBindingRow(const OValueRefRow& r) { m_aRow = r; }
    void setColumnMapping(const std::vector<sal_Int32>& r) { m_aColMapping = r; }
    void setEvaluationRow(const OValueRefRow& r) { m_aEvaluateRow = r; }
    void setParameterRow(const OValueRefRow& r) { m_aParameterRow = r; }
    void setAssignValues(const ORefAssignValues& r) { m_aAssignValues = r; }
    void setSelectRow(const OValueRefRow& r) { m_aSelectRow = r; }
    void setEvaluationKeySet(std::vector<sal_Int32>* p) { m_pEvaluationKeySet = p; }
    void setParameterColumns(const rtl::Reference<OSQLColumns>& r) { m_xParamColumns = r; }
    void setMetaData(const orv::Reference<qdbc::XResultSetMetaData>& x) { m_xMetaData = x; }
    sal_Int32 getRowCountResult() const { return m_nRowCountResult; }

    /** Runs the statement; false when an INSERT was not written. */
    virtual bool OpenImpl();
    /** Forgets the key set, sort index and pending values (before reopening). */
    void clear();
    static void initializeRow(OValueRefRow& rRow, sal_Int32 nColumnCount);

    /** Binds table row slots to the select list by column name (see the statement). */
    static void setBoundedColumns(const OValueRefRow& rRow, const OValueRefRow& rSelectRow,
                                  const rtl::Reference<OSQLColumns>& rxColumns,
                                  const orv::Reference<container::XIndexAccess>& xNames,
                                  bool bSetColumnMapping,
                                  const orv::Reference<qdbc::XDatabaseMetaData>& xMetaData,
                                  std::vector<sal_Int32>& rColMapping);

    // IResultSetHelper
    bool move(IResultSetHelper::Movement eCursorPosition, sal_Int32 nOffset,
              bool bRetrieveData) override;
    sal_Int32 getDriverPos() const override;
    bool deletedVisible() const override;
    bool isRowDeleted() const override;

    // XResultSet
    bool next() override;
    bool isBeforeFirst() override;
    bool isAfterLast() override;
    bool isFirst() override;
    bool isLast() override;
    void beforeFirst() override;
    void afterLast() override;
    bool first() override;
    bool last() override;
    sal_Int32 getRow() override;
    bool absolute(sal_Int32 row) override;
    bool relative(sal_Int32 rows) override;
    bool previous() override;
    void refreshRow() override;
    bool rowUpdated() override;
    bool rowInserted() override;
    bool rowDeleted() override;
    orv::Reference<orv::XInterface> getStatement() override;
    // XRow
    bool wasNull() override;
    void readCurrentRow(const std::vector<sal_Int32>& rTypes,
                        std::vector<ORowSetValue>& rRow) override;
    rtl::OUString getString(sal_Int32 columnIndex) override;
    bool getBoolean(sal_Int32 columnIndex) override;
    sal_Int8 getByte(sal_Int32 columnIndex) override;
    sal_Int16 getShort(sal_Int32 columnIndex) override;
    sal_Int32 getInt(sal_Int32 columnIndex) override;
    sal_Int64 getLong(sal_Int32 columnIndex) override;
    float getFloat(sal_Int32 columnIndex) override;
    double getDouble(sal_Int32 columnIndex) override;
    orv::Sequence<sal_Int8> getBytes(sal_Int32 columnIndex) override;
    util::Date getDate(sal_Int32 columnIndex) override;
    util::Time getTime(sal_Int32 columnIndex) override;
    util::DateTime getTimestamp(sal_Int32 columnIndex) override;
    orv::Reference<io::XInputStream> getBinaryStream(sal_Int32 columnIndex) override;
    orv::Reference<io::XInputStream> getCharacterStream(sal_Int32 columnIndex) override;
    orv::Any getObject(sal_Int32 columnIndex,
                       const orv::Reference<container::XNameAccess>& typeMap) override;
    orv::Reference<qdbc::XRef> getRef(sal_Int32 columnIndex) override;
    orv::Reference<qdbc::XBlob> getBlob(sal_Int32 columnIndex) override;
    orv::Reference<qdbc::XClob> getClob(sal_Int32 columnIndex) override;
    orv::Reference<qdbc::XArray> getArray(sal_Int32 columnIndex) override;
    // XResultSetMetaDataSupplier
    orv::Reference<qdbc::XResultSetMetaData> getMetaData() override;
    // XCancellable
    void cancel() override;
    // XWarningsSupplier
    orv::Any getWarnings() override;
    void clearWarnings() override;
    // XResultSetUpdate
    void insertRow() override;
    void updateRow() override;
    void deleteRow() override;
    void cancelRowUpdates() override;
    void moveToInsertRow() override;
    void moveToCurrentRow() override;
    // XRowUpdate
    void updateNull(sal_Int32 columnIndex) override;
    void updateBoolean(sal_Int32 columnIndex, bool x) override;
    void updateByte(sal_Int32 columnIndex, sal_Int8 x) override;
    void updateShort(sal_Int32 columnIndex, sal_Int16 x) override;
    void updateInt(sal_Int32 columnIndex, sal_Int32 x) override;
    void updateLong(sal_Int32 columnIndex, sal_Int64 x) override;
    void updateFloat(sal_Int32 columnIndex, float x) override;
    void updateDouble(sal_Int32 columnIndex, double x) override;
    void updateString(sal_Int32 columnIndex, const rtl::OUString& x) override;
    void updateBytes(sal_Int32 columnIndex, const orv::Sequence<sal_Int8>& x) override;
    void updateDate(sal_Int32 columnIndex, const util::Date& x) override;
    void updateTime(sal_Int32 columnIndex, const util::Time& x) override;
    void updateTimestamp(sal_Int32 columnIndex, const util::DateTime& x) override;
    void updateBinaryStream(sal_Int32 columnIndex, const orv::Reference<io::XInputStream>& x,
                            sal_Int32 length) override;
    void updateCharacterStream(sal_Int32 columnIndex, const orv::Reference<io::XInputStream>& x,
                               sal_Int32 length) override;
    void updateObject(sal_Int32 columnIndex, const orv::Any& x) override;
    void updateNumericObject(sal_Int32 columnIndex, const orv::Any& x, sal_Int32 scale) override;
    // XCloseable
    void close() override;
    // XColumnLocate
    sal_Int32 findColumn(const rtl::OUString& columnName) override;
    // XServiceInfo
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& ServiceName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;
    // XEventListener
    void disposing(const lang::EventObject& rSource) override;
    // XOrvTunnel
    sal_Int64 getSomething(const orv::Sequence<sal_Int8>& rId) override;
    static orv::Sequence<sal_Int8> getOrvTunnelImplementationId();

protected:
    void disposing() override;

    virtual bool fillIndexValues(const orv::Reference<qdbcxapi::XColumnsSupplier>& xIndex);
    virtual void doTableSpecials(const orv::Reference<qdbcxapi::XColumnsSupplier>& xTable);

    // What the condition makes of the row the table is positioned on, judged before the row
    // is read.
    enum class RowVerdict
    {
        Undecided, // read the row and evaluate the condition
        Refused,   // the condition refuses the row
        Accepted   // the condition holds for the row
    };
    /** A driver that can see more of a row than the file base (its record's bytes) judges it
        here, so that rows the condition refuses are never read. The base judges nothing. */
    virtual RowVerdict judgePositionedRow() { return RowVerdict::Undecided; }
    /** Moves the table to the next row after rFilePos that judgePositionedRow does not refuse,
        as seekRow(NEXT, 1) would reach it after passing the refused ones; false past the
        last. A driver may pass them without the row by row walk of the base. */
    virtual bool seekNextUnrefused(sal_Int32& rFilePos);
    /** The records of a complete key set, from the cursor's row on, before the cursor reads
        the first of them: a driver may read them ahead together, the first nWanted at least
        and more when that costs no further reading. Returns how many it took; the base takes
        none and reads row by row. */
    virtual std::size_t readAheadRecords(const sal_Int32* /*pRecords*/, std::size_t /*nCount*/,
                                         std::size_t /*nWanted*/)
    {
        return 0;
    }

    /** Sorting by the columns aColumns (table row slots), whose keys are of the types aTypes
        (texts or numbers): a driver that can read every key from the row the table is
        positioned on, as the rows' values would give them, says so; the sort then reads no row
        values and takes each row's keys from addKeyOfPositionedRow. The base cannot. */
    virtual bool canReadKeys(std::span<const sal_Int32> /*aColumns*/,
                             std::span<const OKeyType> /*aTypes*/)
    {
        return false;
    }
    virtual void addKeyOfPositionedRow(OSortIndex& /*rIndex*/, sal_Int32 /*nPos*/) {}

    bool Move(IResultSetHelper::Movement eCursorPosition, sal_Int32 nOffset, bool bRetrieveData);
    /** Seeks from the movement to the first row that qualifies (scan and filter), then acts on
        it: a SELECT records it in the sort index or key set, an UPDATE or DELETE changes it.
        False when no row qualifies or the change was refused. */
    bool ExecuteRow(IResultSetHelper::Movement eFirstCursorPosition, sal_Int32 nOffset,
                    bool bEvaluate, bool bRetrieveData);
    bool IsSorted() const
    {
        return !m_aOrderbyColumnNumber.empty() && m_aOrderbyColumnNumber[0] != 0xFFFF;
    }
    bool isCount() const;
    void sortRows();
    /** Adds the row's position with its ORDER BY keys to the sort index. */
    void addSortKeys(const OValueRefRow& rRow);
    void updateValue(sal_Int32 columnIndex, const ORowSetValue& rValue);
    void clearInsertRow();
    sal_Int32 mapColumn(sal_Int32 nColumn) const;
    const ORowSetValue& getValue(sal_Int32 columnIndex);
    void checkIndex(sal_Int32 columnIndex);
    void checkOpen() { connectivity::checkDisposed(OResultSet_BASE::rBHelper.bDisposed); }
    orv::Reference<orv::XInterface> self() { return static_cast<qdbc::XResultSet*>(this); }
    void throwError(sal_uInt32 nResId);
    sal_Int32 slot0(const OValueRefRow& rRow) const;
    /** The table position (what the table's seekRow takes as a bookmark) of the cursor's row,
        0 when the cursor is on none: bookmarks of drivers that name rows by table position. */
    sal_Int32 tablePositionOfCurrentRow() const;
    /** Clears the row change flags and moves to the row read from that table position,
        reading the remaining rows when needed; false when the result does not hold it. */
    bool moveToTablePosition(sal_Int32 nTablePos, bool bRetrieveData);

    std::vector<sal_Int32> m_aColMapping;
    std::vector<sal_Int32> m_aOrderbyColumnNumber;
    std::vector<TAscendingOrder> m_aOrderbyAscending;
    OValueRefRow m_aSelectRow;
    OValueRefRow m_aRow;
    OValueRefRow m_aEvaluateRow;
    OValueRefRow m_aParameterRow;
    OValueRefRow m_aInsertRow;
    ORefAssignValues m_aAssignValues;
    std::vector<sal_Int32>* m_pEvaluationKeySet = nullptr;
    std::vector<sal_Int32> m_aEvaluationKeySetCopy; ///< the distinct rows, sorted again
    std::size_t m_nEvaluationKeyPos = 0;
    OSkipDeletedSet m_aSkipDeletedSet;
    rtl::Reference<OKeySet> m_pFileSet;
    std::unique_ptr<OSortIndex> m_pSortIndex;
    std::vector<const ORowSetValue*> m_aSortKeys; ///< addSortKeys' list, kept for its capacity
    bool m_bKeyOfPositionedRow = false;           ///< the sort takes its key from the driver
    rtl::Reference<OSQLColumns> m_xColumns;
    rtl::Reference<OSQLColumns> m_xParamColumns;
    rtl::Reference<OFileTable> m_pTable;
    const OSQLParseNode* m_pParseTree;
    OSQLAnalyzer* m_pSQLAnalyzer = nullptr;
    OSQLParseTreeIterator& m_aSQLIterator;

    sal_Int32 m_nFetchSize = 0;
    sal_Int32 m_nResultSetType;
    sal_Int32 m_nFetchDirection;
    sal_Int32 m_nResultSetConcurrency;

    orv::Reference<orv::XInterface> m_xStatement;
    // Registered with the table for this result set (see TableListener).
    orv::Reference<lang::XEventListener> m_xTableListener;
    orv::Reference<qdbc::XResultSetMetaData> m_xMetaData;
    orv::Reference<qdbc::XDatabaseMetaData> m_xDBMetaData;
    orv::Reference<container::XNameAccess> m_xColNames;
    orv::Reference<container::XIndexAccess> m_xColsIdx;

    rtl_TextEncoding m_nTextEncoding;
    sal_Int32 m_nRowPos = -1;
    sal_Int32 m_nFilePos = 0;
    sal_Int32 m_nLastVisitedPos = -1;
    sal_Int32 m_nReadAheadEnd = 0; ///< the key set position before which rows were read ahead
    static constexpr std::size_t FIRST_READ_AHEAD_ROWS = 64;
    std::size_t m_nReadAheadRows = FIRST_READ_AHEAD_ROWS; ///< how many the next read ahead asks
    sal_Int32 m_nRowCountResult = -1;
    OSQLStatementType m_eStatementType;
    bool m_bWasNull = false;
    bool m_bInserted = false;
    bool m_bRowUpdated = false;
    bool m_bRowInserted = false;
    bool m_bRowDeleted = false;
    bool m_bShowDeleted;
    bool m_bIsCount = false;

private:
    // The sort keys and directions of ORDER BY, kept while DISTINCT sorts by more keys.
    struct SortOrder
    {
        std::vector<sal_Int32> aColumns;
        std::vector<TAscendingOrder> aAscending;
    };
    // What looking for the row at the cursor's new position found.
    enum class RowFetch
    {
        Found,           // the cursor stands on a row
        None,            // no row there: place the cursor before first or after last
        OutOfCandidates, // the index candidates ran out; the position stays
        PastFrozenEnd    // a bookmark beyond a complete key set: nothing read
    };

    // Opening.
    void attachTable();
    /** Prepares the rows and positions for a new run; returns the table's last position. */
    sal_Int32 resetForOpen();
    void countRows();
    void openSelect(sal_Int32 nLastPos);
    void createKeySet(sal_Int32 nLastPos);
    /** Extends the sort keys by the select list; returns the ORDER BY it extended, if any. */
    std::optional<SortOrder> sortForDistinct();
    void removeDuplicates(std::optional<SortOrder> aOrderBy);
    void readSelectRow(sal_Int32 nBookmark);
    void computeSelectFunctions();
    /** ExecuteRow over every candidate: the evaluation key set's, else every row from the
        start. Returns how many rows were taken; drops the evaluation key set. */
    sal_Int32 walkCandidates(bool bRetrieveData);

    // Sorting.
    bool sortByIndex();
    std::vector<OKeyType> sortKeyTypes();

    // Reading rows.
    bool seekQualifyingRow(IResultSetHelper::Movement eCursorPosition, sal_Int32 nOffset,
                           bool bEvaluate, bool bRetrieveData);
    bool fetchCandidate(bool bEvaluate, bool bRetrieveData);
    /** The next movement after a row that did not qualify; false when there is none. */
    bool stepPastRefused(IResultSetHelper::Movement& rCursorPosition, sal_Int32& rOffset);
    bool takeRow(bool bEvaluate);
    bool refetchWholeRow();

    // Moving.
    bool moveOnCountRow(IResultSetHelper::Movement eCursorPosition, sal_Int32 nOffset);
    /** Computes the new row position; false when an absolute move is already there. */
    bool stepRowPos(IResultSetHelper::Movement eCursorPosition, sal_Int32 nOffset);
    RowFetch fetchAtRowPos(IResultSetHelper::Movement eCursorPosition, bool bRetrieveData);
    /** Reads on until the key set reaches the row position. */
    RowFetch readAhead(bool bRetrieveData);
    void placeAfterNoRow(IResultSetHelper::Movement eCursorPosition, sal_Int32 nOffset,
                         sal_Int32 nOldPos);

    std::unique_ptr<cppo::OPropertyArrayHelper> m_pArray;
};

} // namespace connectivity::file
