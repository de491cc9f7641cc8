// The ODBC statements: one statement handle each, executing directly, with the statement
// properties mapped onto ODBC statement attributes.

#pragma once

#include <odbc/OConnection.hxx>

#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/qdbc/SQLWarning.hxx>
#include <com/tav/quor/qdbc/XBatchExecution.hxx>
#include <com/tav/quor/qdbc/XCloseable.hxx>
#include <com/tav/quor/qdbc/XGeneratedResultSet.hxx>
#include <com/tav/quor/qdbc/XMultipleResults.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <com/tav/quor/qdbc/XWarningsSupplier.hxx>
#include <com/tav/quor/util/XCancellable.hxx>
#include <comphelper/proparrhlp.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>
#include <cppo/implbase.hxx>
#include <cppo/propshlp.hxx>
#include <rtl/ref.hxx>

#include <memory>
#include <optional>
#include <vector>

namespace connectivity::odbc
{

class OResultSet;

using OStatement_BASE =
    cppo::WeakComponentImplHelper<qdbc::XStatement, qdbc::XWarningsSupplier, util::XCancellable,
                                  qdbc::XCloseable, qdbc::XGeneratedResultSet,
                                  qdbc::XMultipleResults>;

class OStatement_Base : public cppo::BaseMutex,
                        public OStatement_BASE,
                        public cppo::OPropertySetHelper,
                        public comphelper::OPropertyArrayUsageHelper<OStatement_Base>
{
public:
    explicit OStatement_Base(OConnection* pConnection);

    orv::Any queryInterface(const orv::Type& rType) override;
    void acquire() noexcept override { OStatement_BASE::acquire(); }
    void release() noexcept override { OStatement_BASE::release(); }
    orv::Sequence<orv::Type> getTypes() override;
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override;

    // XStatement
    orv::Reference<qdbc::XResultSet> executeQuery(const rtl::OUString& sql) override;
    sal_Int32 executeUpdate(const rtl::OUString& sql) override;
    bool execute(const rtl::OUString& sql) override;
    orv::Reference<qdbc::XConnection> getConnection() override;
    // XWarningsSupplier
    orv::Any getWarnings() override;
    void clearWarnings() override;
    // XCancellable
    void cancel() override;
    // XCloseable
    void close() override;
    // XGeneratedResultSet
    orv::Reference<qdbc::XResultSet> getGeneratedValues() override;
    // XMultipleResults
    orv::Reference<qdbc::XResultSet> getResultSet() override;
    sal_Int32 getUpdateCount() override;
    bool getMoreResults() override;

    OdbcEntryPoint getOdbcFunction(OdbcFunctionId nId) const
    {
        return m_pConnection->getOdbcFunction(nId);
    }
    SQLHANDLE getConnectionHandle() const { return m_pConnection->getConnection(); }
    OConnection* getOwnConnection() const { return m_pConnection.get(); }
    SQLHANDLE getStatementHandle() const { return m_aStatementHandle; }

    virtual void setResultSetConcurrency(sal_Int32 nValue);
    virtual void setResultSetType(sal_Int32 nValue);
    virtual void setUsingBookmarks(bool bUseBookmark);
    virtual OResultSet* createResulSet();

    /** The driver's cursor attribute word of an ODBC cursor type (first or second word). */
    sal_uInt32 getCursorProperties(sal_Int32 nCursorType, bool bFirst);

    /** The number of the result the handle stands on; a result set keeps the one it reads. */
    sal_uInt32 getResultNumber() const { return m_nResultNumber; }
    /** A result set of result nResult closes. A cursor close would discard the later results
        of the text too, so the handle moves on to the next result when it still stands on
        nResult (getMoreResults takes that answer); while the statement lets its results go
        (a new execution, disposing) the cursor is closed. */
    void resultSetClosed(sal_uInt32 nResult);

protected:
    void disposing() override;

    cppo::IPropertyArrayHelper& getInfoHelper() override;
    cppo::IPropertyArrayHelper* createArrayHelper() const override;
    bool convertFastPropertyValue(orv::Any& rConvertedValue, orv::Any& rOldValue, sal_Int32 nHandle,
                                  const orv::Any& rValue) override;
    void setFastPropertyValue_NoBroadcast(sal_Int32 nHandle, const orv::Any& rValue) override;
    void getFastPropertyValue(orv::Any& rValue, sal_Int32 nHandle) const override;

    void reset();
    void clearMyResultSet();
    void disposeResultSet();
    orv::Reference<qdbc::XResultSet> getResultSet(bool bChecked);
    sal_Int32 getColumnCount();
    SQLLEN getRowCount();
    void setWarning(const qdbc::SQLWarning& rWarning);
    bool lockIfNecessary(const rtl::OUString& rSql);
    SQLULEN getStmtOption(SQLINTEGER nAttribute) const;
    SQLULEN getStmtAttr(SQLINTEGER nAttribute) const;
    void setStmtAttr(SQLINTEGER nAttribute, SQLULEN nValue);
    orv::Reference<orv::XInterface> self() { return static_cast<qdbc::XStatement*>(this); }
    void checkOpen();
    void throwOn(SQLRETURN nRet);

    sal_Int32 getQueryTimeOut() const;
    sal_Int32 getMaxFieldSize() const;
    sal_Int32 getMaxRows() const;
    rtl::OUString getCursorName() const;
    sal_Int32 getResultSetConcurrency() const;
    sal_Int32 getResultSetType() const;
    sal_Int32 getFetchDirection() const;
    sal_Int32 getFetchSize() const;
    bool getEscapeProcessing() const;
    bool isUsingBookmarks() const;
    void setQueryTimeOut(sal_Int32 n);
    void setMaxFieldSize(sal_Int32 n);
    void setMaxRows(sal_Int32 n);
    void setCursorName(const rtl::OUString& rName);
    void setFetchDirection(sal_Int32 n);
    void setFetchSize(sal_Int32 n);
    void setEscapeProcessing(bool b);

    qdbc::SQLWarning m_aLastWarning;
    orv::WeakReference<qdbc::XResultSet> m_xResultSet;
    orv::Reference<qdbc::XStatement> m_xGeneratedStatement;
    std::vector<rtl::OUString> m_aBatchList;
    rtl::OUString m_sSqlStatement;
    rtl::Reference<OConnection> m_pConnection;
    SQLHANDLE m_aStatementHandle = SQL_NULL_HANDLE;
    std::unique_ptr<SQLUSMALLINT[]> m_pRowStatusArray;
    // The concurrency in force before a FOR UPDATE statement switched the handle to locking;
    // the next statement on the handle gets it back.
    SQLULEN m_nConcurrencyBeforeLock = 0;
    bool m_bLockedForUpdate = false;

    /** A new execution: its first result, none read past yet. */
    void startResults();
    /** SQLMoreResults, or the answer of the move a closing result set made. */
    SQLRETURN moveToNextResult();

    // Each execution and each move to a next result counts one on.
    sal_uInt32 m_nResultNumber = 0;
    // The answer of SQLMoreResults when the current result's result set closed, not yet
    // given by getMoreResults.
    std::optional<SQLRETURN> m_oMovedOn;
    // No result is left: no update count, no result set.
    bool m_bResultsEnded = false;
    // The statement itself lets its results go: a closing result set closes the cursor.
    bool m_bDiscardingResults = false;
};

class OStatement_BASE2 : public OStatement_Base,
                         public OSubComponent<OStatement_BASE2, OStatement_BASE>
{
    friend class OSubComponent<OStatement_BASE2, OStatement_BASE>;

public:
    explicit OStatement_BASE2(OConnection* pConnection);
    void release() noexcept override;

protected:
    void disposing() override;
};

using OStatement_IMPL =
    cppo::ImplInheritanceHelper<OStatement_BASE2, qdbc::XBatchExecution, lang::XServiceInfo>;

class OStatement : public OStatement_IMPL
{
public:
    explicit OStatement(OConnection* pConnection) : OStatement_IMPL(pConnection) {}

    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& ServiceName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

    void addBatch(const rtl::OUString& sql) override;
    void clearBatch() override;
    orv::Sequence<sal_Int32> executeBatch() override;
};

} // namespace connectivity::odbc
