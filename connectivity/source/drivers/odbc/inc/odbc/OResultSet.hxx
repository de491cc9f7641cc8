// The result set over an ODBC statement handle with an open cursor: movement by fetching,
// values by SQLGetData (cached per row in column order where the driver needs that),
// bookmarks, and changes through the cursor.

#pragma once

#include <odbc/OStatement.hxx>

#include <atomic>
#include <memory>

#include <dbcommon/rowvalue.hxx>
#include <dbcommon/skipdeletedset.hxx>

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
#include <com/tav/quor/qdbcx/XDeleteRows.hxx>
#include <com/tav/quor/qdbcx/XRowLocate.hxx>
#include <com/tav/quor/util/XCancellable.hxx>

#include <map>
#include <memory>
#include <vector>

namespace connectivity::odbc
{

/** Orders bookmarks for the bookmark map. */
struct TBookmarkPosMapCompare
{
    // The map relies on this being a strict ordering: of two equal bookmarks neither may come
    // first, or lookups fail. Bookmarks for which neither call answers true share one map entry.
    bool operator()(const orv::Sequence<sal_Int8>& rLeft,
                    const orv::Sequence<sal_Int8>& rRight) const;
};

using OResultSet_BASE = cppo::WeakComponentImplHelper<
    qdbc::XResultSet, qdbc::XRow, qdbc::XResultSetMetaDataSupplier, util::XCancellable,
    qdbc::XWarningsSupplier, qdbc::XResultSetUpdate, qdbc::XRowUpdate, qdbcxapi::XRowLocate,
    qdbcxapi::XDeleteRows, qdbc::XCloseable, qdbc::XColumnLocate, lang::XServiceInfo>;

// One object is the cursor, the row access and the property set of an open result. The statement
// owns the ODBC handle and this class borrows it, so its work depends on the statement not having
// freed or replaced that handle. Each move invalidates the values read of the row before it.
class OResultSet : public cppo::BaseMutex,
                   public IResultSetHelper,
                   public OResultSet_BASE,
                   public cppo::OPropertySetHelper,
                   public comphelper::OPropertyArrayUsageHelper<OResultSet>
{
public:
    // pStatement must not be null, because isHandleAlive calls it without a test. The handles, the
    // text encoding, the statement pointer and the result number have no initializers in the
    // class, so the constructor has to set them.
    OResultSet(SQLHANDLE hStmt, OStatement_Base* pStatement);
    ~OResultSet() override;

    void construct();
    // Stores the reference as it is. No setResultLife call is made here, so this method does not
    // tie the metadata passed in to m_pOpen.
    void setMetaData(const orv::Reference<qdbc::XResultSetMetaData>& xMetaData)
    {
        m_xMetaData = xMetaData;
    }
    OdbcEntryPoint getOdbcFunction(OdbcFunctionId nId) const
    {
        return m_xConnection->getOdbcFunction(nId);
    }

    orv::Any queryInterface(const orv::Type& rType) override;
    // acquire and release both go to the component base, so the object has a single reference
    // count whichever base class it is held through.
    void acquire() noexcept override { OResultSet_BASE::acquire(); }
    void release() noexcept override { OResultSet_BASE::release(); }
    orv::Sequence<orv::Type> getTypes() override;
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override;

    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& ServiceName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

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
    // XRowLocate
    orv::Any getBookmark() override;
    bool moveToBookmark(const orv::Any& bookmark) override;
    bool moveRelativeToBookmark(const orv::Any& bookmark, sal_Int32 rows) override;
    sal_Int32 compareBookmarks(const orv::Any& first, const orv::Any& second) override;
    bool hasOrderedBookmarks() override;
    sal_Int32 hashBookmark(const orv::Any& bookmark) override;
    // XDeleteRows
    orv::Sequence<sal_Int32> deleteRows(const orv::Sequence<orv::Any>& rows) override;
    // XCloseable
    void close() override;
    // XColumnLocate
    sal_Int32 findColumn(const rtl::OUString& columnName) override;

protected:
    // m_pOpen has to become false on this path. Metadata shares ownership of that flag and can
    // outlive this object, and it must stop answering once the handle may hold the next result.
    void disposing() override;

    cppo::IPropertyArrayHelper& getInfoHelper() override;
    // The property array is shared by all instances of the class and built for the first that
    // needs it, so the list of properties must not depend on the state of one result.
    cppo::IPropertyArrayHelper* createArrayHelper() const override;
    // Answers true only when the value really changes. On false the property helper neither sets
    // the property nor notifies listeners.
    bool convertFastPropertyValue(orv::Any& rConvertedValue, orv::Any& rOldValue, sal_Int32 nHandle,
                                  const orv::Any& rValue) override;
    void setFastPropertyValue_NoBroadcast(sal_Int32 nHandle, const orv::Any& rValue) override;
    void getFastPropertyValue(orv::Any& rValue, sal_Int32 nHandle) const override;

    bool moveImpl(IResultSetHelper::Movement eCursorPosition, sal_Int32 nOffset,
                  bool bRetrieveData);
    // The answer is a reference, not a copy. Take what is needed from it before the next move,
    // which forgets the row's values.
    const ORowSetValue& getValue(sal_Int32 nColumn, SQLSMALLINT nCType, void* pValue, SQLLEN nLen);
    // A driver without SQL_GD_ANY_ORDER hands out columns only in rising order. If column 5 is
    // asked for first and column 2 afterwards, column 2 can be answered only when it was cached on
    // the way to 5.
    void fillRow(sal_Int32 nColumn);
    /** Forgets the values read of the row: called on every move. */
    void forgetRowValues();
    /** Reads column c into its row-cache entry by the entry's type kind; false for a kind
        without a reader. */
    bool readIntoRow(sal_Int32 c);
    /** Without in-order caching: whether column c of the row is in the row cache, reading it
        there at its first read. */
    bool columnInRow(sal_Int32 c);
    void allocBuffer();
    void releaseBuffer();
    // ODBC keeps the raw addresses of bound columns and writes to them at later fetches, so a
    // bound buffer must not be freed before its column is unbound.
    SQLRETURN unbind(bool bUnbindHandle = true);
    OBindBuffer* allocBindColumn(sal_Int32 nType, sal_Int32 nColumn);
    // pValue is untyped: it must point at the C++ type that nType names, since a mismatch cannot
    // be noticed here. Null stands for a null value, as in OTools::bindValue.
    void updateValue(sal_Int32 nColumn, SQLSMALLINT nType, const void* pValue);
    // SQL_NEED_DATA is not an error and passes OTools::ThrowException. The driver then waits for
    // the remaining data through SQLParamData and SQLPutData, and the operation is complete only
    // after that exchange.
    void fillNeededData(SQLRETURN nRet);
    bool isBookmarkable() const;
    sal_Int32 getResultSetConcurrency() const;
    sal_Int32 getResultSetType() const;
    sal_Int32 getFetchSize() const;
    rtl::OUString getCursorName() const;
    void setFetchSize(sal_Int32 nSize);
    SQLSMALLINT getColumnOdbcType(sal_Int32 nColumn);
    // ODBC writes integer attributes of this kind at the full width of SQLULEN, so reading one
    // into a narrower variable would overwrite neighbouring memory on 64-bit platforms.
    SQLULEN getStmtAttr(SQLINTEGER nAttribute) const;
    SQLULEN getBookmarkUse() const;
    void checkColumnIndex(sal_Int32 nColumn) const;
    void checkOpen();
    void throwOn(SQLRETURN nRet);
    void readBookmark();
    // Several bases derive from XInterface, so the cast through XResultSet picks one path and
    // avoids an ambiguous conversion.
    orv::Reference<orv::XInterface> self() { return static_cast<qdbc::XResultSet*>(this); }
    // A borrowed pointer: it is not acquired for the caller and is good only while m_xConnection
    // holds the connection.
    OConnection* connection() const { return m_xConnection.get(); }
    /** Whether the statement still owns the handle this result reads. */
    bool isHandleAlive() const { return m_pStatement->getStatementHandle() == m_aStatementHandle; }

    // The bookmark is the key and the position the value, the reverse of what the name suggests.
    // Finding a bookmark by its position therefore takes a scan.
    std::map<orv::Sequence<sal_Int8>, sal_Int32, TBookmarkPosMapCompare> m_aPosToBookmarks;
    // The buffers are held by pointer, so growing the vector moves the pointers but not the
    // OBindBuffer objects, and their addresses stay valid.
    std::vector<std::pair<std::unique_ptr<OBindBuffer>, sal_Int32>> m_aBindVector;
    // These elements lie in the vector itself, so resizing may move them. The vector needs its
    // full size before the address of an element is bound.
    std::vector<SQLLEN> m_aLengthVector;
    // Look columns up with find: operator[] would add a missing column with type 0, which is
    // SQL_UNKNOWN_TYPE.
    std::map<sal_Int32, SQLSMALLINT> m_aODBCColumnTypes;
    orv::Sequence<sal_Int8> m_aBookmark;
    // readIntoRow chooses its reader by the type kind of the entry, so the kind must be in place
    // before the column is read.
    std::vector<ORowSetValue> m_aRow;
    ORowSetValue m_aEmptyValue;
    // A copy of the statement's handle, which does not follow when the statement frees or replaces
    // its own. isHandleAlive compares the two.
    SQLHANDLE m_aStatementHandle;
    SQLHANDLE m_aConnectionHandle;
    // Counts no reference, so the statement object must be kept alive for as long as isHandleAlive
    // can be called.
    OStatement_Base* m_pStatement;
    rtl::Reference<OConnection> m_xConnection;
    std::unique_ptr<OSkipDeletedSet> m_pSkipDeletedSet;
    orv::Reference<orv::XInterface> m_xStatement;
    orv::Reference<qdbc::XResultSetMetaData> m_xMetaData;
    // False once disposed: the metadata made here describes this result only.
    std::shared_ptr<std::atomic<bool>> m_pOpen = std::make_shared<std::atomic<bool>>(true);
    // The driver writes one status per row of the rowset, so a rowset of 10 rows needs 10 elements
    // here. While the driver has this address, the array must not be freed.
    std::unique_ptr<SQLUSMALLINT[]> m_pRowStatusArray;
    // The array does not carry its own length, so this count has to change together with it. The
    // start value 1 matches ODBC's default rowset size.
    sal_Int32 m_nRowStatusCount = 1;
    rtl_TextEncoding m_nTextEncoding;
    // The statement's result this reads (its close moves the statement past it).
    sal_uInt32 m_nResultNumber;
    sal_Int32 m_nRowPos = 0;
    // Serves in-order caching. At 2, column 1 is already in the cache, while asking for column 5
    // must first bring in 3 and 4. It has to start again at 0 for a new row, or values of the old
    // row would be taken for current ones.
    sal_Int32 m_nLastColumnPos = 0;
    // Without in-order caching: the columns of the row already read into the row cache. A
    // driver hands a column out once (SQLGetData answers no data when it is read again).
    std::vector<bool> m_aColumnsRead;
    bool m_bReadingColumn = false;
    sal_Int32 m_nColumnCount = 0;
    mutable SQLULEN m_nUseBookmarks = 99;
    // The initial 0 equals SQL_SUCCESS, so this value alone does not prove that a row was fetched.
    SQLRETURN m_nCurrentFetchState = 0;
    // One flag serves all columns, so wasNull must be asked right after the getter it concerns,
    // before another column is read.
    bool m_bWasNull = true;
    // Starts true before anything is fetched, so true does not by itself mean that the rows were
    // used up.
    bool m_bEOF = true;
    // Selects between the two ways of caching: true for reading in column order, false for reading
    // single columns tracked in m_aColumnsRead. The initial true also suits drivers that cannot
    // read out of order.
    bool m_bFetchDataInOrder = true;
    bool m_bInserting = false;
    bool m_bRowInserted = false;
    bool m_bRowDeleted = false;
    bool m_bUseFetchScroll = false;
};

} // namespace connectivity::odbc
