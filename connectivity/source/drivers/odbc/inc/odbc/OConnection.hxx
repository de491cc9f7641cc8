// One open ODBC connection: connect string, connection interface, statement handles (on this
// connection or on child connections when the data source limits active statements), and the
// data source's type information.

#pragma once

#include <odbc/OFunctions.hxx>
#include <odbc/OTools.hxx>

#include <dbcommon/autoretrieving.hxx>
#include <dbcommon/metaconnection.hxx>
#include <dbcommon/typeinfo.hxx>

#include <rtl/ref.hxx>

#include <atomic>
#include <map>
#include <memory>
#include <vector>

namespace connectivity::odbc
{

class ODBCDriver;

class OConnection : public OMetaConnection,
                    public OSubComponent<OConnection, OMetaConnection_BASE>,
                    public OAutoRetrievingBase
{
    friend class OSubComponent<OConnection, OMetaConnection_BASE>;

public:
    OConnection(SQLHANDLE hEnvironment, ODBCDriver* pDriver);
    ~OConnection() override;

    void release() noexcept override;

    /** Connects; answers the ODBC code of the connect. Raises the driver's diagnostics. */
    virtual SQLRETURN Construct(const rtl::OUString& rURL,
                                const orv::Sequence<beans::PropertyValue>& rInfo);
    SQLRETURN OpenConnection(const rtl::OString& rConnectString, sal_Int32 nTimeOut, bool bSilent);

    /** The connect string for the URL and the properties, as Construct builds it (values of
        user and password quoted so that they cannot add keywords). */
    static rtl::OUString buildConnectString(const rtl::OUString& rURL,
                                            const orv::Sequence<beans::PropertyValue>& rInfo);
    /** One attribute value of a connect string: braced when it holds ; { } or blanks at its
        ends, a } inside doubled. */
    static rtl::OUString quoteConnectValue(const rtl::OUString& rValue);

    OdbcEntryPoint getOdbcFunction(OdbcFunctionId nId) const;
    SQLHANDLE getConnection() const { return m_aConnectionHandle; }
    SQLHANDLE getDriverHandle() const { return m_pDriverHandleCopy; }
    ODBCDriver* getDriver() const { return m_pDriver; }
    const rtl::OUString& getUserName() const { return m_sUser; }
    bool isCatalogUsed() const { return m_bUseCatalog; }
    bool isParameterSubstitutionEnabled() const { return m_bParameterSubstitution; }
    bool isIgnoreDriverPrivilegesEnabled() const { return m_bIgnoreDriverPrivileges; }
    bool preventGetVersionColumns() const { return m_bPreventGetVersionColumns; }
    bool useOldDateFormat() const { return m_bUseOldDateFormat; }
    const std::vector<OTypeInfo>& getTypeInfoList() const { return m_aTypeInfo; }

    SQLHANDLE createStatementHandle();
    void freeStatementHandle(SQLHANDLE& rHandle);
    /** True while a handle made by createStatementHandle is held, false once it is freed: the
        driver may give the same handle to the next statement, so those that describe a
        statement's result check it rather than the handle. Empty for handles made elsewhere. */
    std::shared_ptr<const std::atomic<bool>> getStatementHandleLife(SQLHANDLE hStmt);

    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& ServiceName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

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
    void close() override;
    orv::Any getWarnings() override;
    void clearWarnings() override;

protected:
    void disposing() override;
    virtual OConnection* cloneConnection();
    void buildTypeInfo();
    orv::Reference<orv::XInterface> self() { return static_cast<qdbc::XConnection*>(this); }
    void checkOpen();

    std::map<SQLHANDLE, rtl::Reference<OConnection>> m_aConnections;
    std::map<SQLHANDLE, std::shared_ptr<std::atomic<bool>>> m_aStatementLives;
    std::vector<OTypeInfo> m_aTypeInfo;
    rtl::OUString m_sUser;
    ODBCDriver* m_pDriver;
    SQLHANDLE m_aConnectionHandle = SQL_NULL_HANDLE;
    SQLHANDLE m_pDriverHandleCopy;
    sal_Int32 m_nStatementCount = 0;
    bool m_bClosed = true;
    bool m_bUseCatalog = false;
    bool m_bUseOldDateFormat = false;
    bool m_bParameterSubstitution = false;
    bool m_bIgnoreDriverPrivileges = false;
    bool m_bPreventGetVersionColumns = false;
};

} // namespace connectivity::odbc
