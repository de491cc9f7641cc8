// Statements of the bridge: plain, prepared and callable.

#pragma once

#include <jdbc/connection.hxx>

#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/qdbc/XBatchExecution.hxx>
#include <com/tav/quor/qdbc/XCloseable.hxx>
#include <com/tav/quor/qdbc/XGeneratedResultSet.hxx>
#include <com/tav/quor/qdbc/XMultipleResults.hxx>
#include <com/tav/quor/qdbc/XOutParameters.hxx>
#include <com/tav/quor/qdbc/XParameters.hxx>
#include <com/tav/quor/qdbc/XPreparedBatchExecution.hxx>
#include <com/tav/quor/qdbc/XPreparedStatement.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaDataSupplier.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <com/tav/quor/qdbc/XWarningsSupplier.hxx>
#include <com/tav/quor/util/XCancellable.hxx>
#include <comphelper/propertycontainer.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>
#include <cppo/implbase.hxx>
#include <cppo/propshlp.hxx>
#include <rtl/ref.hxx>

#include <memory>
#include <vector>

namespace connectivity
{

/** What every statement shares: the Java statement object, the connection, warnings, results
    and closing. The Java statement is made when the bridge statement is. */
class java_sql_Statement_Base : public java_lang_Object
{
public:
    java_sql_Statement_Base(java_sql_Connection& rConnection, osl::Mutex& rMutex,
                            cppo::OBroadcastHelper& rBHelper);
    ~java_sql_Statement_Base() override;

    static jclass classRef();
    /** The statement's number in the log. */
    sal_Int32 statementNumber() const { return m_aLog.objectId(); }

protected:
    jclass myClass() const override { return classRef(); }
    void raiseException(JNIEnv* pEnv) override
    {
        raiseLoggedJavaException(m_aLog.logger(), pEnv, context());
    }
    JdbcObjectLog m_aLog;
    /** The statement as the context of its errors and as its result sets' statement. */
    virtual orv::Reference<orv::XInterface> context() = 0;

    /** A result set wrapper of a java.sql.ResultSet local reference (which it deletes). */
    orv::Reference<qdbc::XResultSet> wrapResultSet(JNIEnv* pEnv, jobject pResultSet);

    /** Locks the statement and fails on a disposed one. */
    struct OpenGuard : osl::MutexGuard
    {
        explicit OpenGuard(java_sql_Statement_Base& r);
    };

    // The operations both statements share; each takes the statement's lock.
    orv::Reference<qdbc::XConnection> implGetConnection();
    /** With the SQL text for plain statements, without (null) for prepared ones. */
    orv::Reference<qdbc::XResultSet> implExecuteQuery(const rtl::OUString* pSql);
    sal_Int32 implExecuteUpdate(const rtl::OUString* pSql);
    bool implExecute(const rtl::OUString* pSql);
    void implAddBatch(const rtl::OUString* pSql);
    void implClearBatch();
    orv::Sequence<sal_Int32> implExecuteBatch();
    orv::Any implGetWarnings();
    void implClearWarnings();
    orv::Reference<qdbc::XResultSet> implGetResultSet();
    /** Asks the running execution to stop. Takes no lock: the execution holds the statement's
        lock until the driver gives up, and a cancel comes from another thread. */
    void implCancel();
    /** What the last INSERT generated: the Java driver's keys, else the connection's
        auto-retrieving statement for the statement's SQL text; none when neither answers. */
    orv::Reference<qdbc::XResultSet> implGetGeneratedValues();
    /** Whether the statement offers generated values: while it has its connection, only when
        the connection's auto-retrieving setting is on. */
    bool offersGeneratedValues() const;
    sal_Int32 implGetUpdateCount();
    bool implGetMoreResults();
    void implClose(JNIEnv* pEnv);

    /** Makes the Java statement when there is none yet, with the result set type and
        concurrency the properties hold then; false without a machine. */
    bool ensureJavaStatement(JNIEnv* pEnv);
    bool ensureObject(JNIEnv* pEnv) override { return ensureJavaStatement(pEnv); }
    virtual jobject createJavaStatement(JNIEnv* pEnv) = 0;
    /** Hands the limits of the properties to the Java statement before an execution. Java
        errors of these setters are dropped: drivers refuse what they do not support. */
    void applyProperties(JNIEnv* pEnv);
    /** Logs the change of a property; a new result set type or concurrency drops the Java
        statement, so the next operation makes one with it. */
    void propertyChanging(sal_Int32 nHandle, const orv::Any& rValue);
    struct PropertyMember
    {
        sal_Int32 nId;
        void* pMember;
        orv::Type aType;
    };
    /** The members behind the statement properties, for the derived class to register. */
    std::vector<PropertyMember> propertyMembers();

    rtl::Reference<java_sql_Connection> m_xConnection;
    // The SQL text of the last direct execution, or a prepared statement's own.
    rtl::OUString m_sSqlStatement;
    // The statement of the auto-retrieving fallback, disposed when it is made again.
    orv::Reference<qdbc::XStatement> m_xGeneratedStatement;
    osl::Mutex& m_rMutex;
    cppo::OBroadcastHelper& m_rBHelper;
    sal_Int32 m_nQueryTimeOut = 0;
    sal_Int32 m_nMaxFieldSize = 0;
    sal_Int32 m_nMaxRows = 0;
    rtl::OUString m_sCursorName;
    sal_Int32 m_nResultSetConcurrency = 1007; // read only
    sal_Int32 m_nResultSetType = 1003;        // forward only
    sal_Int32 m_nFetchDirection = 1000;       // forward
    sal_Int32 m_nFetchSize = 0;
    bool m_bEscapeProcessing = true;
};

/** XPropertySet of the statements over the registered members. */
#define JDBC_STATEMENT_PROPERTIES(BASE)                                                            \
    orv::Any queryInterface(const orv::Type& rType) override                                       \
    {                                                                                              \
        if (rType == orv::typeOf<qdbc::XGeneratedResultSet>() && !offersGeneratedValues())         \
            return orv::Any();                                                                     \
        orv::Any aRet = BASE::queryInterface(rType);                                               \
        return aRet.hasValue() ? aRet : comphelper::OPropertyContainer::queryInterface(rType);     \
    }                                                                                              \
    void acquire() noexcept override                                                               \
    {                                                                                              \
        BASE::acquire();                                                                           \
    }                                                                                              \
    void release() noexcept override                                                               \
    {                                                                                              \
        BASE::release();                                                                           \
    }                                                                                              \
    orv::Sequence<orv::Type> getTypes() override;                                                  \
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override;                         \
    cppo::IPropertyArrayHelper& getInfoHelper() override;                                          \
    void setFastPropertyValue_NoBroadcast(sal_Int32 nHandle, const orv::Any& rValue) override      \
    {                                                                                              \
        propertyChanging(nHandle, rValue);                                                         \
        comphelper::OPropertyContainer::setFastPropertyValue_NoBroadcast(nHandle, rValue);         \
    }                                                                                              \
                                                                                                   \
private:                                                                                           \
    std::unique_ptr<cppo::OPropertyArrayHelper> m_pPropertyArray;                                  \
                                                                                                   \
public:

using java_sql_Statement_BASE =
    cppo::WeakComponentImplHelper<qdbc::XStatement, qdbc::XWarningsSupplier, qdbc::XCloseable,
                                  qdbc::XMultipleResults, qdbc::XBatchExecution,
                                  com::tav::quor::util::XCancellable, qdbc::XGeneratedResultSet,
                                  lang::XServiceInfo>;

class java_sql_Statement : public cppo::BaseMutex,
                           public java_sql_Statement_BASE,
                           public java_sql_Statement_Base,
                           public comphelper::OPropertyContainer
{
public:
    explicit java_sql_Statement(java_sql_Connection& rConnection);
    JDBC_STATEMENT_PROPERTIES(java_sql_Statement_BASE)

    orv::Reference<qdbc::XResultSet> executeQuery(const rtl::OUString& sql) override
    {
        return implExecuteQuery(&sql);
    }
    sal_Int32 executeUpdate(const rtl::OUString& sql) override { return implExecuteUpdate(&sql); }
    bool execute(const rtl::OUString& sql) override { return implExecute(&sql); }
    orv::Reference<qdbc::XConnection> getConnection() override { return implGetConnection(); }
    orv::Any getWarnings() override { return implGetWarnings(); }
    void clearWarnings() override { implClearWarnings(); }
    void close() override;
    orv::Reference<qdbc::XResultSet> getResultSet() override { return implGetResultSet(); }
    sal_Int32 getUpdateCount() override { return implGetUpdateCount(); }
    bool getMoreResults() override { return implGetMoreResults(); }
    void addBatch(const rtl::OUString& sql) override { implAddBatch(&sql); }
    void clearBatch() override { implClearBatch(); }
    orv::Sequence<sal_Int32> executeBatch() override { return implExecuteBatch(); }
    void cancel() override { implCancel(); }
    orv::Reference<qdbc::XResultSet> getGeneratedValues() override
    {
        return implGetGeneratedValues();
    }
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& ServiceName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

protected:
    void disposing() override;
    orv::Reference<orv::XInterface> context() override
    {
        return static_cast<qdbc::XStatement*>(this);
    }
    jobject createJavaStatement(JNIEnv* pEnv) override;

private:
    void checkOpen() { connectivity::checkDisposed(rBHelper.bDisposed); }
};

using java_sql_PreparedStatement_BASE = cppo::WeakComponentImplHelper<
    qdbc::XPreparedStatement, qdbc::XParameters, qdbc::XWarningsSupplier, qdbc::XCloseable,
    qdbc::XMultipleResults, qdbc::XPreparedBatchExecution, qdbc::XResultSetMetaDataSupplier,
    com::tav::quor::util::XCancellable, qdbc::XGeneratedResultSet, lang::XServiceInfo>;

/** A prepared statement; with bCall a callable statement (java.sql.CallableStatement) whose
    parameters are set the same way. */
class java_sql_PreparedStatement : public cppo::BaseMutex,
                                   public java_sql_PreparedStatement_BASE,
                                   public java_sql_Statement_Base,
                                   public comphelper::OPropertyContainer
{
public:
    java_sql_PreparedStatement(java_sql_Connection& rConnection, const rtl::OUString& rSql,
                               bool bCall);
    JDBC_STATEMENT_PROPERTIES(java_sql_PreparedStatement_BASE)

    orv::Reference<qdbc::XResultSet> executeQuery() override { return implExecuteQuery(nullptr); }
    sal_Int32 executeUpdate() override { return implExecuteUpdate(nullptr); }
    bool execute() override { return implExecute(nullptr); }
    orv::Reference<qdbc::XConnection> getConnection() override { return implGetConnection(); }
    void cancel() override { implCancel(); }
    orv::Reference<qdbc::XResultSet> getGeneratedValues() override
    {
        return implGetGeneratedValues();
    }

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

    orv::Any getWarnings() override { return implGetWarnings(); }
    void clearWarnings() override { implClearWarnings(); }
    void close() override;
    orv::Reference<qdbc::XResultSet> getResultSet() override { return implGetResultSet(); }
    sal_Int32 getUpdateCount() override { return implGetUpdateCount(); }
    bool getMoreResults() override { return implGetMoreResults(); }
    void addBatch() override { implAddBatch(nullptr); }
    void clearBatch() override { implClearBatch(); }
    orv::Sequence<sal_Int32> executeBatch() override { return implExecuteBatch(); }
    orv::Reference<qdbc::XResultSetMetaData> getMetaData() override;
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& ServiceName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

protected:
    void disposing() override;
    jclass myClass() const override;
    orv::Reference<orv::XInterface> context() override
    {
        return static_cast<qdbc::XPreparedStatement*>(this);
    }
    jobject createJavaStatement(JNIEnv* pEnv) override;

protected:
    void checkOpen() { connectivity::checkDisposed(rBHelper.bDisposed); }

private:
    /** Calls a setter taking the index and one value made by rMakeValue. */
    void setJavaValue(sal_Int32 nIndex, const char* pName, const char* pSignature, jmethodID& rId,
                      jvalue aValue);
    /** Under the statement's lock, with the Java statement: looks the setter up and calls
        rCall (JNIEnv*) to call it; then raises a Java error. */
    template <class Call>
    void callSetter(const char* pName, const char* pSignature, jmethodID& rId, Call&& rCall);
    /** Hands the setter a Java stream over what one read of x for up to nLength gives. */
    void setStreamValue(sal_Int32 nIndex, const char* pName, const char* pSignature, jmethodID& rId,
                        const orv::Reference<io::XInputStream>& x, sal_Int32 nLength,
                        bool bCharacters);
    /** Sets a value of a class with a static valueOf(String) (java.sql.Date and friends). */
    void setValueOfText(sal_Int32 nIndex, const char* pClass, const char* pSetter,
                        const char* pSetterSignature, jmethodID& rId, const rtl::OUString& rText);

    rtl::OUString m_sSql;
    bool m_bCall;
};

/** A callable statement: a prepared statement over a java.sql.CallableStatement whose output
    parameters are registered and then read with the row getters. */
class java_sql_CallableStatement
    : public cppo::ImplInheritanceHelper<java_sql_PreparedStatement, qdbc::XRow,
                                         qdbc::XOutParameters>
{
public:
    java_sql_CallableStatement(java_sql_Connection& rConnection, const rtl::OUString& rSql);

    void registerOutParameter(sal_Int32 parameterIndex, sal_Int32 sqlType,
                              const rtl::OUString& typeName) override;
    void registerNumericOutParameter(sal_Int32 parameterIndex, sal_Int32 sqlType,
                                     sal_Int32 scale) override;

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

protected:
    jclass myClass() const override;

private:
    /** A local reference of an object getter, null by default. */
    jobject objectValue(JNIEnv* pEnv, sal_Int32 nIndex, const char* pName, const char* pSignature,
                        jmethodID& rId);
};

} // namespace connectivity
