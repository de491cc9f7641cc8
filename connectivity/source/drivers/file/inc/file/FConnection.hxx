// One open connection of a file driver: a folder whose files are the tables.

#pragma once

#include <dbcommon/dbexception.hxx>
#include <dbcommon/metaconnection.hxx>

#include <com/tav/quor/qdbc/SQLWarning.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <com/tav/quor/qdbc/XPreparedStatement.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <rtl/ref.hxx>

#include <vector>

namespace connectivity::file
{

class OFileDriver;
class ODatabaseMetaData;

class OConnection : public OMetaConnection, public OSubComponent<OConnection, OMetaConnection_BASE>
{
    friend class OSubComponent<OConnection, OMetaConnection_BASE>;

public:
    explicit OConnection(OFileDriver* pDriver);
    ~OConnection() override;

    /** Reads the info properties and resolves the URL to a folder; raises on failure. */
    virtual void construct(const rtl::OUString& rURL,
                           const orv::Sequence<beans::PropertyValue>& rInfo);
    /** The catalog, made on first request and then kept weakly. */
    virtual orv::Reference<qdbcxapi::XTablesSupplier> createCatalog();

    void release() noexcept override;

    // XServiceInfo
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& ServiceName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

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
    // XCloseable
    void close() override;
    // XWarningsSupplier: the warnings appended since the last clearWarnings, chained in order.
    orv::Any getWarnings() override;
    void clearWarnings() override;
    /** Adds a warning (a table read around damage reports it); one with the same message as a
        held one is not added again. */
    void appendWarning(const qdbc::SQLWarning& rWarning);
    // XOrvTunnel
    sal_Int64 getSomething(const orv::Sequence<sal_Int8>& rId) override;
    static orv::Sequence<sal_Int8> getOrvTunnelImplementationId();

    /** The names of the documents of the folder, sorted; empty when it cannot be listed. */
    std::vector<rtl::OUString> getDir() const;
    /** The folder as a file URL. */
    const rtl::OUString& getContent() const { return m_aFolderURL; }
    /** The folder as a system path. */
    const rtl::OUString& getFolderPath() const { return m_aFolderPath; }
    bool matchesExtension(const rtl::OUString& rExtension) const;

    const rtl::OUString& getExtension() const { return m_aFilenameExtension; }
    OFileDriver* getDriver() const { return m_pDriver; }
    bool showDeleted() const { return m_bShowDeleted; }
    bool isCheckEnabled() const { return m_bCheckSQL92; }
    bool isTextEncodingDefaulted() const { return m_bDefaultTextEncoding; }
    bool isCaseSensitveExtension() const { return m_bCaseSensitiveExtension; }

    class GrantAccess
    {
        friend class ODatabaseMetaData;
        GrantAccess() = default;
    };
    void setCaseSensitiveExtension(bool b, GrantAccess) { m_bCaseSensitiveExtension = b; }

    /** SQL exception with text 1554 for the URL, state "S1000"; rMessage (when not empty)
        becomes the next exception. */
    [[noreturn]] void throwUrlNotValid(const rtl::OUString& rURL, const rtl::OUString& rMessage);

protected:
    void disposing() override;
    orv::Reference<orv::XInterface> self() { return static_cast<qdbc::XConnection*>(this); }

    // What every file driver's connection does for its own catalog, metadata and statement
    // classes: the catalog and the metadata are made on first request and then kept weakly;
    // statements are listed; all but the catalog refuse a disposed connection.
    template <class TCatalog, class TConnection>
    orv::Reference<qdbcxapi::XTablesSupplier> catalogOf(TConnection* pConnection)
    {
        osl::MutexGuard aGuard(m_aMutex);
        orv::Reference<qdbcxapi::XTablesSupplier> xCatalog = m_xCatalog.get();
        if (!xCatalog.is())
        {
            xCatalog = new TCatalog(pConnection);
            m_xCatalog = xCatalog;
        }
        return xCatalog;
    }
    template <class TMetaData> orv::Reference<qdbc::XDatabaseMetaData> metaDataOf()
    {
        osl::MutexGuard aGuard(m_aMutex);
        connectivity::checkDisposed(rBHelper.bDisposed);
        orv::Reference<qdbc::XDatabaseMetaData> xMeta = m_xMetaData.get();
        if (!xMeta.is())
        {
            xMeta = new TMetaData(this);
            m_xMetaData = xMeta;
        }
        return xMeta;
    }
    template <class TStatement> orv::Reference<qdbc::XStatement> newStatement()
    {
        osl::MutexGuard aGuard(m_aMutex);
        connectivity::checkDisposed(rBHelper.bDisposed);
        orv::Reference<qdbc::XStatement> xStatement = new TStatement(this);
        addStatement(xStatement);
        return xStatement;
    }
    /** The statement parses and prepares the SQL text first; its errors leave it unlisted. */
    template <class TPrepared>
    orv::Reference<qdbc::XPreparedStatement> newPreparedStatement(const rtl::OUString& sql)
    {
        osl::MutexGuard aGuard(m_aMutex);
        connectivity::checkDisposed(rBHelper.bDisposed);
        rtl::Reference<TPrepared> xStatement(new TPrepared(this));
        xStatement->construct(sql);
        orv::Reference<qdbc::XPreparedStatement> xRet(xStatement.get());
        addStatement(xRet);
        return xRet;
    }

    orv::WeakReference<qdbcxapi::XTablesSupplier> m_xCatalog;
    rtl::OUString m_aFilenameExtension;
    OFileDriver* m_pDriver;
    rtl::OUString m_aFolderURL;
    rtl::OUString m_aFolderPath;
    bool m_bClosed = false;
    bool m_bAutoCommit = true;
    bool m_bReadOnly = false;
    bool m_bShowDeleted = false;
    bool m_bCaseSensitiveExtension = true;
    bool m_bCheckSQL92 = false;
    bool m_bDefaultTextEncoding = false;
    std::vector<qdbc::SQLWarning> m_aWarnings;
};

} // namespace connectivity::file
