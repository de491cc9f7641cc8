// Result sets of the bridge and their metadata.

#pragma once

#include <jdbc/connection.hxx>
#include <jdbc/rowreader.hxx>
#include <jdbc/valuetext.hxx>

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
#include <com/tav/quor/util/Date.hxx>
#include <com/tav/quor/util/DateTime.hxx>
#include <com/tav/quor/util/Time.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>

#include <optional>
#include <type_traits>
#include <variant>

namespace connectivity
{

/** A new local reference to the value of a Java class with a static valueOf(String) (the slash
    name pClass, such as "java/sql/Date"); a Java error is raised with xContext. */
jobject javaValueOf(JNIEnv* pEnv, const char* pClass, const rtl::OUString& rText,
                    const orv::Reference<orv::XInterface>& xContext);

/** Whether javaDecimalOf takes the value: a text, an integer or a floating-point number. */
bool isDecimalValue(const orv::Any& rValue);
/** A new local reference to a java.math.BigDecimal of the value, for a DECIMAL or NUMERIC
    parameter: a number exactly as written (a double as its shortest text), a text with "," or
    "." as the decimal point (an empty one is 0); rounded half up to nScale digits after the
    point when nScale is not negative. Null for a value isDecimalValue refuses. A text that is
    no number is raised with xContext, as any Java error. */
jobject javaDecimalOf(JNIEnv* pEnv, const orv::Any& rValue, sal_Int32 nScale,
                      const orv::Reference<orv::XInterface>& xContext);

/** Hands the value of an any to the matching setter: rSink is called with a bool, an
    OUString, a sal_Int32, a sal_Int64, a double, a util::Date, util::Time or util::DateTime, a
    byte sequence, or std::monostate for void. False, with no call, for an any of another
    type. */
template <class Sink> bool placeAny(const orv::Any& x, Sink&& rSink)
{
    rtl::OUString s;
    double d = 0;
    sal_Int64 n64 = 0;
    sal_Int32 n32 = 0;
    bool b = false;
    util::Date aDate;
    util::Time aTime;
    util::DateTime aDateTime;
    orv::Sequence<sal_Int8> aBytes;
    const orv::TypeClass e = x.getValueTypeClass();
    if (!x.hasValue())
        rSink(std::monostate());
    else if (e == orv::TypeClass_BOOLEAN && (x >>= b))
        rSink(b);
    else if (e == orv::TypeClass_STRING && (x >>= s))
        rSink(s);
    else if ((e == orv::TypeClass_LONG || e == orv::TypeClass_SHORT || e == orv::TypeClass_BYTE) &&
             (x >>= n32))
        rSink(n32);
    else if (e == orv::TypeClass_HYPER && (x >>= n64))
        rSink(n64);
    else if ((e == orv::TypeClass_DOUBLE || e == orv::TypeClass_FLOAT) && (x >>= d))
        rSink(d);
    else if (x >>= aDateTime)
        rSink(aDateTime);
    else if (x >>= aDate)
        rSink(aDate);
    else if (x >>= aTime)
        rSink(aTime);
    else if (x >>= aBytes)
        rSink(aBytes);
    else
        return false;
    return true;
}

/** A component-model value of a Java object: strings, numbers and booleans as themselves,
    byte arrays as byte sequences, dates and times as their structures, anything else as its
    string form; void for null. */
orv::Any anyFromJavaObject(JNIEnv* pEnv, jobject pObject);

using java_sql_ResultSet_BASE =
    cppo::WeakComponentImplHelper<qdbc::XResultSet, qdbc::XRow, qdbc::XColumnLocate,
                                  qdbc::XCloseable, qdbc::XResultSetMetaDataSupplier,
                                  qdbc::XWarningsSupplier, qdbc::XRowUpdate, qdbc::XResultSetUpdate,
                                  lang::XServiceInfo>;

class java_sql_ResultSet : public cppo::BaseMutex,
                           public java_sql_ResultSet_BASE,
                           public java_lang_Object
{
public:
    /** Takes its own global reference of pResultSet; xStatement is what getStatement answers. */
    java_sql_ResultSet(JNIEnv* pEnv, jobject pResultSet, java_sql_Connection& rConnection,
                       const orv::Reference<orv::XInterface>& xStatement);
    ~java_sql_ResultSet() override;

    static jclass classRef();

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

    void insertRow() override;
    void updateRow() override;
    void deleteRow() override;
    void cancelRowUpdates() override;
    void moveToInsertRow() override;
    void moveToCurrentRow() override;

    sal_Int32 findColumn(const rtl::OUString& columnName) override;
    void close() override;
    orv::Reference<qdbc::XResultSetMetaData> getMetaData() override;
    orv::Any getWarnings() override;
    void clearWarnings() override;

    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& ServiceName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

protected:
    void disposing() override;
    jclass myClass() const override { return classRef(); }
    void raiseException(JNIEnv* pEnv) override
    {
        // Checked first: the context reference costs two atomic counts per call.
        if (pEnv && pEnv->ExceptionCheck())
            raiseLoggedJavaException(m_aLog.logger(), pEnv, static_cast<qdbc::XResultSet*>(this));
    }
    JdbcObjectLog m_aLog;

private:
    void checkOpen() { connectivity::checkDisposed(rBHelper.bDisposed); }
    void update(sal_Int32 nColumn, const char* pName, const char* pSignature, jmethodID& rId,
                jvalue aValue);
    /** The text of a getter returning an object whose toString is the value (null: empty). */
    rtl::OUString objectText(sal_Int32 nColumn, const char* pName, const char* pSignature,
                             jmethodID& rId);

    /** The held value of that getter (fValue of its index), read under the row lock alone;
        empty when the lock is busy or the value is not held, and the caller takes the full
        path. */
    template <class F>
    auto quickHeld(sal_Int32 nColumn, GetterKind eKind, F fValue)
        -> std::optional<decltype(fValue(0))>
    {
        RowLockTry aTry(m_aRowLock);
        if (!aTry.owns() || m_bClosed)
            return std::nullopt;
        const int n = m_aRows.find(nColumn, eKind);
        if (n < 0)
            return std::nullopt;
        m_nLastNull = m_aRows.isNull(n) ? 1 : 0;
        return fValue(n);
    }
    /** The current row's value of that getter when the row reader holds it (-1: none), with
        wasNull's answer set accordingly. */
    int heldValue(sal_Int32 nColumn, GetterKind eKind);
    /** Puts the cursor back on the caller's row when the row reader read ahead. */
    void syncRows();
    /** Whether the column is DECIMAL or NUMERIC as far as known without asking: 1, 0, -1 for
        not asked yet. */
    int knownDecimalColumn(sal_Int32 nColumn) const;
    /** Whether the column is DECIMAL or NUMERIC (asked of the driver once per column). */
    bool isDecimalColumn(sal_Int32 nColumn);

    rtl::Reference<java_sql_Connection> m_xConnection;
    orv::Reference<orv::XInterface> m_xStatement;
    JavaRowReader m_aRows;
    /** Held with the mutex by every call but next and the getters the held values answer,
        which take it alone: guards m_aRows, m_nLastNull, m_aDecimalColumns and m_bClosed. */
    RowLock m_aRowLock;
    /** Set as disposing begins: the held values' buffers may be gone. */
    bool m_bClosed = false;
    std::vector<sal_Int8> m_aDecimalColumns; // per column from 1: -1 not asked yet, else 0 or 1
    /** What wasNull answers: the held value's null flag, or the driver's (when -1). */
    int m_nLastNull = -1;
};

class java_sql_ResultSetMetaData : public cppo::WeakImplHelper<qdbc::XResultSetMetaData>,
                                   public java_lang_Object
{
public:
    java_sql_ResultSetMetaData(JNIEnv* pEnv, jobject pMetaData, java_sql_Connection& rConnection);

    static jclass classRef();

    sal_Int32 getColumnCount() override;
    bool isAutoIncrement(sal_Int32 column) override;
    bool isCaseSensitive(sal_Int32 column) override;
    bool isSearchable(sal_Int32 column) override;
    bool isCurrency(sal_Int32 column) override;
    sal_Int32 isNullable(sal_Int32 column) override;
    bool isSigned(sal_Int32 column) override;
    sal_Int32 getColumnDisplaySize(sal_Int32 column) override;
    rtl::OUString getColumnLabel(sal_Int32 column) override;
    rtl::OUString getColumnName(sal_Int32 column) override;
    rtl::OUString getSchemaName(sal_Int32 column) override;
    sal_Int32 getPrecision(sal_Int32 column) override;
    sal_Int32 getScale(sal_Int32 column) override;
    rtl::OUString getTableName(sal_Int32 column) override;
    rtl::OUString getCatalogName(sal_Int32 column) override;
    sal_Int32 getColumnType(sal_Int32 column) override;
    rtl::OUString getColumnTypeName(sal_Int32 column) override;
    bool isReadOnly(sal_Int32 column) override;
    bool isWritable(sal_Int32 column) override;
    bool isDefinitelyWritable(sal_Int32 column) override;
    rtl::OUString getColumnServiceName(sal_Int32 column) override;
    /** The Java class name of the column's values. */
    rtl::OUString getColumnClassName(sal_Int32 column);

protected:
    jclass myClass() const override { return classRef(); }
    void raiseException(JNIEnv* pEnv) override
    {
        raiseLoggedJavaException(jdbcBridgeLogger(), pEnv,
                                 static_cast<qdbc::XResultSetMetaData*>(this));
    }

private:
    rtl::Reference<java_sql_Connection> m_xConnection;
    sal_Int32 m_nColumnCount = -1;
};

} // namespace connectivity
