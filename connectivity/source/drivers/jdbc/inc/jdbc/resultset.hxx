#pragma once

// Result sets of the bridge and their metadata.

#include <jdbc/connection.hxx>

#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/qdbc/XCloseable.hxx>
#include <com/tav/quor/qdbc/XColumnLocate.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaData.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaDataSupplier.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XWarningsSupplier.hxx>
#include <com/tav/quor/util/Date.hxx>
#include <com/tav/quor/util/DateTime.hxx>
#include <com/tav/quor/util/Time.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>

namespace connectivity
{

/** Date, time and timestamp texts of Java (valueOf/toString forms) and back. */
util::Date dateFromJavaText(const rtl::OUString& rText);
util::Time timeFromJavaText(const rtl::OUString& rText);
util::DateTime dateTimeFromJavaText(const rtl::OUString& rText);
rtl::OUString dateToJavaText(const util::Date& rDate);
rtl::OUString timeToJavaText(const util::Time& rTime);
rtl::OUString dateTimeToJavaText(const util::DateTime& rDateTime);

/** A component-model value of a Java object: strings, numbers and booleans as themselves,
    byte arrays as byte sequences, dates and times as their structures, anything else as its
    string form; void for null. */
orv::Any anyFromJavaObject(JNIEnv* pEnv, jobject pObject);

using java_sql_ResultSet_BASE =
    cppo::WeakComponentImplHelper<qdbc::XResultSet, qdbc::XRow, qdbc::XColumnLocate,
                                  qdbc::XCloseable, qdbc::XResultSetMetaDataSupplier,
                                  qdbc::XWarningsSupplier, lang::XServiceInfo>;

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
        raiseJavaException(pEnv, static_cast<qdbc::XResultSet*>(this));
    }

private:
    void checkOpen() { connectivity::checkDisposed(rBHelper.bDisposed); }
    /** The text of a getter returning an object whose toString is the value (null: empty). */
    rtl::OUString objectText(sal_Int32 nColumn, const char* pName, const char* pSignature,
                             jmethodID& rId);

    rtl::Reference<java_sql_Connection> m_xConnection;
    orv::Reference<orv::XInterface> m_xStatement;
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
        raiseJavaException(pEnv, static_cast<qdbc::XResultSetMetaData*>(this));
    }

private:
    rtl::Reference<java_sql_Connection> m_xConnection;
    sal_Int32 m_nColumnCount = -1;
};

} // namespace connectivity
