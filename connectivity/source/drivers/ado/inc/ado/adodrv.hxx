// The ADO driver: "qdbc:ado:" connections, statements, result sets and metadata over the ADO
// object model, with the ADO error collection turned into chained SQL exceptions.
#pragma once

#include <ado/ado.hxx>
#include <comlayer/atl.hxx>

#include <dbcommon/databasemetadatabase.hxx>
#include <dbcommon/metaconnection.hxx>
#include <cppo/silentproperties.hxx>

#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdbc/XBatchExecution.hxx>
#include <com/tav/quor/qdbc/XCloseable.hxx>
#include <com/tav/quor/qdbc/XColumnLocate.hxx>
#include <com/tav/quor/qdbc/XDriver.hxx>
#include <com/tav/quor/qdbc/XMultipleResults.hxx>
#include <com/tav/quor/qdbc/XOutParameters.hxx>
#include <com/tav/quor/qdbc/XParameters.hxx>
#include <com/tav/quor/qdbc/XPreparedBatchExecution.hxx>
#include <com/tav/quor/qdbc/XPreparedStatement.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaDataSupplier.hxx>
#include <com/tav/quor/qdbc/XResultSetUpdate.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XRowUpdate.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/beans/XPropertyChangeListener.hxx>
#include <com/tav/quor/beans/XVetoableChangeListener.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/qdbcx/XDataDefinitionSupplier.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/util/Date.hxx>
#include <com/tav/quor/util/DateTime.hxx>
#include <com/tav/quor/util/Time.hxx>
#include <com/tav/quor/util/XCancellable.hxx>
#include <com/tav/quor/qdbcx/XDeleteRows.hxx>
#include <com/tav/quor/qdbcx/XRowLocate.hxx>

#include <map>
#include <mutex>
#include <vector>

namespace connectivity::ado
{

namespace qdbcx = com::tav::quor::qdbcx;
namespace container = com::tav::quor::container;
namespace io = com::tav::quor::io;

using ODriver_BASE = cppo::WeakComponentImplHelper<qdbc::XDriver, qdbcx::XDataDefinitionSupplier,
                                                   lang::XServiceInfo>;

// Raises the errors of the ADO connection as one exception, error 0 outermost, and empties
// the collection; returns when it holds none.
void throwAdoErrors(_ADOConnection* pConnection, const orv::Reference<orv::XInterface>& xContext);

// ADO's failures without an error in the collection (a closed object, a bad argument).
void checkHr(HRESULT hr, _ADOConnection* pConnection,
             const orv::Reference<orv::XInterface>& xContext);

// Type maps between qdbc DataType numbers and ADO DataTypeEnum values.
bool isJetEngineType(sal_Int32 nEngine);
DataTypeEnum MapQdbcTypeToAdo(sal_Int32 nType, sal_Int32 nEngine);
sal_Int32 MapAdoTypeToQdbc(DataTypeEnum eType);

// The catalog's maps between ADOX's key types, rules, rights and object types and qdbcx's.
sal_Int32 KeyTypeFromAdo(sal_Int32 eType);
sal_Int32 KeyTypeToAdo(sal_Int32 nType);
sal_Int32 KeyRuleFromAdo(sal_Int32 eRule);
sal_Int32 KeyRuleToAdo(sal_Int32 nRule);
// Users have no READ and CREATE rights (bUser); groups have all nine.
sal_Int32 PrivilegesFromAdo(sal_Int32 nRights, bool bUser);
sal_Int32 PrivilegesToAdo(sal_Int32 nPrivileges, bool bUser);
ObjectTypeEnum ObjectTypeToAdo(sal_Int32 nObjectType);

// One VARIANT owned by the holder, with the conversions the driver reads values through.
class OLEValue
{
public:
    OLEValue() = default;
    explicit OLEValue(const VARIANT& r) : m_a(r) {}
    VARIANT& get() { return m_a; }
    bool isNull() const { return m_a.vt == VT_NULL || m_a.vt == VT_EMPTY; }
    rtl::OUString toString() const;
    sal_Int64 toInt64() const;
    double toDouble() const;
    bool toBoolean() const;
    util::Date toDate() const;
    util::Time toTime() const;
    util::DateTime toDateTime() const;
    orv::Sequence<sal_Int8> toByteSequence() const;
    // A currency as its count of ten-thousandths (VT_CY); 0 for NULL.
    sal_Int64 toCurrency() const;

    static CComVariant fromString(const rtl::OUString& s);
    static CComVariant fromInt64(sal_Int64 n);
    static CComVariant fromDouble(double f);
    // VT_CY of a double: the fraction beyond four decimals is cut toward zero.
    static CComVariant fromCurrency(double f);
    static CComVariant fromBytes(const orv::Sequence<sal_Int8>& a);
    static CComVariant fromDateTime(const util::DateTime& r);

private:
    CComVariant changed(VARTYPE vt) const;
    CComVariant m_a;
};

class OConnection;

class ODriver : public cppo::BaseMutex, public ODriver_BASE
{
public:
    explicit ODriver(const orv::Reference<lang::XMultiServiceFactory>& xFactory);

    static rtl::OUString getImplementationName_Static();
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();

    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& ServiceName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

    orv::Reference<qdbc::XConnection>
    connect(const rtl::OUString& url, const orv::Sequence<beans::PropertyValue>& info) override;
    bool acceptsURL(const rtl::OUString& url) override;
    orv::Sequence<qdbc::DriverPropertyInfo>
    getPropertyInfo(const rtl::OUString& url,
                    const orv::Sequence<beans::PropertyValue>& info) override;
    sal_Int32 getMajorVersion() override;
    sal_Int32 getMinorVersion() override;

    orv::Reference<qdbcx::XTablesSupplier>
    getDataDefinitionByConnection(const orv::Reference<qdbc::XConnection>& connection) override;
    orv::Reference<qdbcx::XTablesSupplier>
    getDataDefinitionByURL(const rtl::OUString& url,
                           const orv::Sequence<beans::PropertyValue>& info) override;

protected:
    ~ODriver() override;
    void disposing() override;

private:
    std::vector<orv::WeakReferenceHelper> m_aConnections;
    orv::Reference<lang::XMultiServiceFactory> m_xORB;
};

class OConnection : public OMetaConnection
{
public:
    explicit OConnection(ODriver* pDriver);

    void construct(const rtl::OUString& url, const orv::Sequence<beans::PropertyValue>& info);
    _ADOConnection* getConnection() const { return m_pAdo.p(); }
    sal_Int32 getEngineType() const { return m_nEngineType; }
    void checkDisposed();
    orv::Reference<orv::XInterface> self() { return static_cast<qdbc::XConnection*>(this); }
    // The catalog handed out last (the driver makes a new one on every request).
    void setCatalog(const orv::Reference<qdbcx::XTablesSupplier>& x) { m_aCatalog = x; }

    // XConnection
    orv::Reference<qdbc::XStatement> createStatement() override;
    orv::Reference<qdbc::XPreparedStatement> prepareStatement(const rtl::OUString& sql) override;
    orv::Reference<qdbc::XPreparedStatement> prepareCall(const rtl::OUString& sql) override;
    rtl::OUString nativeSQL(const rtl::OUString& sql) override;
    void setAutoCommit(bool autoCommit) override;
    bool getAutoCommit() override;
    void commit() override;
    void rollback() override;
    bool isClosed() override;
    orv::Reference<qdbc::XDatabaseMetaData> getMetaData() override;
    void setReadOnly(bool readOnly) override;
    bool isReadOnly() override;
    void setCatalog(const rtl::OUString& catalog) override;
    rtl::OUString getCatalog() override;
    void setTransactionIsolation(sal_Int32 level) override;
    sal_Int32 getTransactionIsolation() override;
    orv::Reference<container::XNameAccess> getTypeMap() override;
    void setTypeMap(const orv::Reference<container::XNameAccess>& typeMap) override;
    // XCloseable through XConnection
    void close() override;
    // XWarningsSupplier
    orv::Any getWarnings() override;
    void clearWarnings() override;
    // XServiceInfo
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& ServiceName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

protected:
    void disposing() override;

private:
    orv::Reference<orv::XInterface> m_xDriver;
    CComPtr<_ADOConnection> m_pAdo;
    orv::WeakReferenceHelper m_aCatalog;
    sal_Int32 m_nEngineType = 0;
    bool m_bAutoCommit = true;
};

using OStatement_BASE = cppo::SilentProperties<cppo::WeakComponentImplHelper<
    qdbc::XStatement, qdbc::XPreparedStatement, qdbc::XParameters, qdbc::XCloseable,
    qdbc::XWarningsSupplier, beans::XPropertySet, qdbc::XBatchExecution, qdbc::XMultipleResults,
    qdbc::XPreparedBatchExecution, qdbc::XResultSetMetaDataSupplier, lang::XServiceInfo,
    util::XCancellable>>;

// A statement; prepared, it keeps an ADO Command whose Parameters receive the values.
class OStatement : public cppo::BaseMutex, public OStatement_BASE
{
public:
    OStatement(OConnection* pConnection, const rtl::OUString& rSql, bool bPrepared);

    // XStatement
    orv::Reference<qdbc::XResultSet> executeQuery(const rtl::OUString& sql) override;
    sal_Int32 executeUpdate(const rtl::OUString& sql) override;
    bool execute(const rtl::OUString& sql) override;
    orv::Reference<qdbc::XConnection> getConnection() override;
    // XPreparedStatement
    orv::Reference<qdbc::XResultSet> executeQuery() override;
    sal_Int32 executeUpdate() override;
    bool execute() override;
    // XParameters
    void setNull(sal_Int32 parameterIndex, sal_Int32 sqlType) override;
    void setObjectNull(sal_Int32 parameterIndex, sal_Int32 sqlType,
                       const rtl::OUString& typeName) override;
    void setBoolean(sal_Int32 parameterIndex, bool x) override;
    void setByte(sal_Int32 parameterIndex, sal_Int8 x) override;
    void setShort(sal_Int32 parameterIndex, sal_Int16 x) override;
    void setInt(sal_Int32 parameterIndex, sal_Int32 x) override;
    void setLong(sal_Int32 parameterIndex, sal_Int64 x) override;
    void setFloat(sal_Int32 parameterIndex, float x) override;
    void setDouble(sal_Int32 parameterIndex, double x) override;
    void setString(sal_Int32 parameterIndex, const rtl::OUString& x) override;
    void setBytes(sal_Int32 parameterIndex, const orv::Sequence<sal_Int8>& x) override;
    void setDate(sal_Int32 parameterIndex, const util::Date& x) override;
    void setTime(sal_Int32 parameterIndex, const util::Time& x) override;
    void setTimestamp(sal_Int32 parameterIndex, const util::DateTime& x) override;
    void setBinaryStream(sal_Int32 parameterIndex, const orv::Reference<io::XInputStream>& x,
                         sal_Int32 length) override;
    void setCharacterStream(sal_Int32 parameterIndex, const orv::Reference<io::XInputStream>& x,
                            sal_Int32 length) override;
    void setObject(sal_Int32 parameterIndex, const orv::Any& x) override;
    void setObjectWithInfo(sal_Int32 parameterIndex, const orv::Any& x, sal_Int32 targetSqlType,
                           sal_Int32 scale) override;
    void setRef(sal_Int32 parameterIndex, const orv::Reference<qdbc::XRef>& x) override;
    void setBlob(sal_Int32 parameterIndex, const orv::Reference<qdbc::XBlob>& x) override;
    void setClob(sal_Int32 parameterIndex, const orv::Reference<qdbc::XClob>& x) override;
    void setArray(sal_Int32 parameterIndex, const orv::Reference<qdbc::XArray>& x) override;
    void clearParameters() override;
    // XCloseable
    void close() override;
    // XBatchExecution: each entry runs by itself, so that none is dropped by a driver that
    // runs only the first statement of a text.
    void addBatch(const rtl::OUString& sql) override;
    // XPreparedBatchExecution: the parameter values set since the last clearParameters, as
    // one entry; clearBatch and executeBatch serve both batches, the texts first.
    void addBatch() override;
    void clearBatch() override;
    orv::Sequence<sal_Int32> executeBatch() override;
    // XResultSetMetaDataSupplier: the columns of the current result; none before a result.
    orv::Reference<qdbc::XResultSetMetaData> getMetaData() override;
    // XServiceInfo
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& ServiceName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;
    // XCancellable: stops the execution running on another thread, if any.
    void cancel() override;
    // XMultipleResults: the results of the last execute, one after the other (a result set
    // for rows, an update count for a statement without them).
    orv::Reference<qdbc::XResultSet> getResultSet() override;
    sal_Int32 getUpdateCount() override;
    bool getMoreResults() override;
    // XWarningsSupplier
    orv::Any getWarnings() override { return orv::Any(); }
    void clearWarnings() override {}
    // XPropertySet: the statement properties; no listeners are kept (nothing is bound).
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override;
    void setPropertyValue(const rtl::OUString& aPropertyName, const orv::Any& aValue) override;
    orv::Any getPropertyValue(const rtl::OUString& PropertyName) override;

protected:
    void disposing() override;
    orv::Reference<orv::XInterface> self() { return static_cast<qdbc::XStatement*>(this); }
    void checkOpen();
    // The command's parameter at a 1-based position; raises the invalid-index error.
    CComPtr<_ADOParameter> parameter(sal_Int32 nIndex);
    OConnection* connection() const { return m_pConnection; }

private:
    orv::Reference<qdbc::XResultSet> query(const rtl::OUString* pSql);
    CComPtr<_ADORecordset> run(const rtl::OUString* pSql, sal_Int32* pAffected);
    CComPtr<_ADOCommand> commandOf(const rtl::OUString* pSql);
    // The recordset of an execution becomes the current result.
    bool assignRecordset(CComPtr<_ADORecordset> pRecordset, sal_Int32 nAffected);
    void closeResultSet();
    // Every parameter of the command without a value (the values kept here stay).
    void emptyCommandParameters();
    void setValue(sal_Int32 nIndex, const VARIANT& rValue, DataTypeEnum eType,
                  sal_Int32 nScale = 0);

    orv::Reference<qdbc::XConnection> m_xConnection;
    OConnection* m_pConnection;
    rtl::OUString m_aSql;
    bool m_bPrepared;
    CComPtr<_ADOCommand> m_pCommand;
    // The command executing now, which cancel stops.
    std::mutex m_aRunningMutex;
    CComPtr<_ADOCommand> m_pRunning;
    // Names the running command while it lives.
    class Running
    {
    public:
        Running(OStatement& r, const CComPtr<_ADOCommand>& p);
        ~Running();

    private:
        OStatement& m_rStatement;
    };
    orv::WeakReferenceHelper m_aResultSet;
    CComPtr<_ADORecordset> m_pRecordset; // the current result of the last execute
    sal_Int32 m_nUpdateCount = -1;
    CursorTypeEnum m_eCursorType = adOpenForwardOnly;
    LockTypeEnum m_eLockType = adLockReadOnly;
    sal_Int32 m_nMaxRows = 0;
    sal_Int32 m_nFetchSize = 1;
    sal_Int32 m_nQueryTimeOut = 0;
    rtl::OUString m_aCursorName;
    std::vector<rtl::OUString> m_aBatch;
    // A parameter's value as it was set: the value, its ADO type and scale.
    struct ParameterValue
    {
        CComVariant aValue;
        DataTypeEnum eType;
        sal_Int32 nScale;
    };
    std::map<sal_Int32, ParameterValue> m_aParameters;
    std::vector<std::map<sal_Int32, ParameterValue>> m_aParameterBatch;
    void putValue(sal_Int32 nIndex, const VARIANT& rValue, DataTypeEnum eType, sal_Int32 nScale);

protected:
    // The statement's kind for its service names: 0 plain, 1 prepared, 2 a call.
    virtual int kind() const { return m_bPrepared ? 1 : 0; }
};

// A prepared call whose output parameters are read back through XRow.
class OCallableStatement
    : public cppo::ImplInheritanceHelper<OStatement, qdbc::XOutParameters, qdbc::XRow>
{
public:
    OCallableStatement(OConnection* pConnection, const rtl::OUString& rSql);
    int kind() const override { return 2; }

    // XOutParameters
    void registerOutParameter(sal_Int32 parameterIndex, sal_Int32 sqlType,
                              const rtl::OUString& typeName) override;
    void registerNumericOutParameter(sal_Int32 parameterIndex, sal_Int32 sqlType,
                                     sal_Int32 scale) override;
    // XRow over the parameters' values after the call
    bool wasNull() override { return m_bWasNull; }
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

private:
    OLEValue value(sal_Int32 nIndex);
    bool m_bWasNull = false;
};

using OResultSet_BASE = cppo::SilentProperties<cppo::WeakComponentImplHelper<
    qdbc::XResultSet, qdbc::XRow, qdbc::XResultSetMetaDataSupplier, qdbc::XCloseable,
    qdbc::XColumnLocate, qdbc::XResultSetUpdate, qdbc::XRowUpdate, qdbc::XWarningsSupplier,
    qdbcx::XRowLocate, qdbcx::XDeleteRows, util::XCancellable, beans::XPropertySet,
    lang::XServiceInfo>>;

// A result set over an ADO recordset; rows are numbered from 1.
class OResultSet : public cppo::BaseMutex, public OResultSet_BASE
{
public:
    OResultSet(const orv::Reference<orv::XInterface>& xStatement, OConnection* pConnection,
               const CComPtr<_ADORecordset>& pRecordset);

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
    orv::Reference<orv::XInterface> getStatement() override { return m_xStatement; }
    // XRow
    bool wasNull() override { return m_bWasNull; }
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
    // XCloseable
    void close() override;
    // XColumnLocate
    sal_Int32 findColumn(const rtl::OUString& columnName) override;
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
    // XWarningsSupplier
    orv::Any getWarnings() override { return orv::Any(); }
    void clearWarnings() override {}
    // XRowLocate: a bookmark names a row for the result set's life; a deleted row's bookmark
    // finds nothing.
    orv::Any getBookmark() override;
    bool moveToBookmark(const orv::Any& bookmark) override;
    bool moveRelativeToBookmark(const orv::Any& bookmark, sal_Int32 rows) override;
    sal_Int32 compareBookmarks(const orv::Any& first, const orv::Any& second) override;
    bool hasOrderedBookmarks() override { return true; }
    sal_Int32 hashBookmark(const orv::Any& bookmark) override;
    // XDeleteRows: 1 for each row deleted, 0 for one that was not there.
    orv::Sequence<sal_Int32> deleteRows(const orv::Sequence<orv::Any>& rows) override;
    // XCancellable: the recordset's own; its rows are read on the caller's thread.
    void cancel() override;
    // XPropertySet: ResultSetType, ResultSetConcurrency and IsBookmarkable read only,
    // FetchDirection FORWARD, FetchSize the recordset's cache; no listeners are kept.
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override;
    void setPropertyValue(const rtl::OUString& aPropertyName, const orv::Any& aValue) override;
    orv::Any getPropertyValue(const rtl::OUString& PropertyName) override;
    // XServiceInfo
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& ServiceName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

protected:
    void disposing() override;

private:
    orv::Reference<orv::XInterface> self() { return static_cast<qdbc::XResultSet*>(this); }
    // The row a bookmark names (0: deleted); raises the function-sequence error for a value
    // that is no bookmark of this result set.
    sal_Int32 rowOfBookmark(const orv::Any& rBookmark);
    // The row numbers bookmarks name (0 once deleted), by bookmark.
    std::vector<sal_Int32> m_aBookmarks;
    void checkOpen();
    CComPtr<ADOField> field(sal_Int32 nColumn);
    OLEValue value(sal_Int32 nColumn);
    void update(sal_Int32 nColumn, const VARIANT& rValue);
    void check(HRESULT hr);
    bool atEnd();
    bool atStart();
    sal_Int32 count();
    bool onRow() const;
    bool rowThere(sal_Int32 n);
    bool anyRow();

    orv::Reference<orv::XInterface> m_xStatement;
    orv::Reference<qdbc::XConnection> m_xConnection;
    OConnection* m_pConnection;
    CComPtr<_ADORecordset> m_pRecordset;
    std::vector<CComPtr<ADOField>> m_aFields; // the recordset's fields, asked for once
    sal_Int32 m_nRow = 0;                     // 0 before the first row, count + 1 after the last
    sal_Int32 m_nCount = -1;                  // -1 until the rows have been read to the end
    bool m_bWasNull = false;
    bool m_bOnInsertRow = false;
    // What this result set did to each row (by number, from 1): 'u' updated, 'i' inserted.
    std::vector<char> m_aChanges;
    bool m_bDeleted = false; // the current row was deleted, until the cursor moves
    char changeOfRow() const;
    void markRow(sal_Int32 nRow, char c);
};

// The data definition catalog of a connection.
orv::Reference<qdbcx::XTablesSupplier> newCatalog(OConnection* pConnection);

// Database metadata over the ADO connection's provider properties and schema rowsets.
class ODatabaseMetaData;
orv::Reference<qdbc::XDatabaseMetaData> newDatabaseMetaData(OConnection* pConnection);

} // namespace connectivity::ado
