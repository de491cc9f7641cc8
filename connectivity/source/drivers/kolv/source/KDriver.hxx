// The spreadsheet driver, its connection with the document it loads on demand, metadata and
// catalog.
#pragma once

#include <file/FCatalog.hxx>
#include <file/FConnection.hxx>
#include <file/FDatabaseMetaData.hxx>
#include <file/FDriver.hxx>

#include <com/tav/quor/sheet/XSpreadsheetDocument.hxx>
#include <osl/interlck.h>

namespace connectivity::kolv
{

namespace sheetapi = com::tav::quor::sheet;

inline constexpr char16_t DRIVER_IMPLEMENTATION_NAME[] = u"com.tav.quor.comp.qdbc.kolv.ODriver";
inline constexpr char16_t URL_PREFIX[] = u"qdbc:kolv:";

class ODriver : public file::OFileDriver
{
public:
    explicit ODriver(const orv::Reference<lang::XMultiServiceFactory>& xFactory)
        : OFileDriver(xFactory)
    {
    }

    static rtl::OUString getImplementationName_Static();
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();
    rtl::OUString getImplementationName() override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;
    bool supportsService(const rtl::OUString& rServiceName) override;

    orv::Reference<qdbc::XConnection>
    connect(const rtl::OUString& url, const orv::Sequence<beans::PropertyValue>& info) override;
    bool acceptsURL(const rtl::OUString& url) override;
    orv::Sequence<qdbc::DriverPropertyInfo>
    getPropertyInfo(const rtl::OUString& url,
                    const orv::Sequence<beans::PropertyValue>& info) override;
};

class OKolvConnection : public file::OConnection
{
public:
    explicit OKolvConnection(ODriver* pDriver) : OConnection(pDriver) {}
    ~OKolvConnection() override;

    void construct(const rtl::OUString& rURL,
                   const orv::Sequence<beans::PropertyValue>& rInfo) override;
    orv::Reference<qdbcxapi::XTablesSupplier> createCatalog() override;
    orv::Reference<qdbc::XDatabaseMetaData> getMetaData() override;
    orv::Reference<qdbc::XStatement> createStatement() override;
    orv::Reference<qdbc::XPreparedStatement> prepareStatement(const rtl::OUString& sql) override;
    orv::Reference<qdbc::XPreparedStatement> prepareCall(const rtl::OUString& sql) override;
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rServiceName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

    /** The document, loaded on the first use; every call counts one use. Raises the load
        error (1204, with the loader's error in 1300 as the next exception). */
    orv::Reference<sheetapi::XSpreadsheetDocument> acquireDocument();
    /** Ends one use; the last one disposes the document. */
    void releaseDocument();

    /** Holds the document for its own lifetime. */
    class DocumentHolder
    {
    public:
        explicit DocumentHolder(OKolvConnection* pConnection)
            : m_pConnection(pConnection), m_xDocument(pConnection->acquireDocument())
        {
        }
        ~DocumentHolder()
        {
            m_xDocument.clear();
            m_pConnection->releaseDocument();
        }
        DocumentHolder(const DocumentHolder&) = delete;
        DocumentHolder& operator=(const DocumentHolder&) = delete;
        const orv::Reference<sheetapi::XSpreadsheetDocument>& getDocument() const
        {
            return m_xDocument;
        }

    private:
        OKolvConnection* m_pConnection;
        orv::Reference<sheetapi::XSpreadsheetDocument> m_xDocument;
    };

protected:
    void disposing() override;

private:
    orv::Reference<sheetapi::XSpreadsheetDocument> m_xDoc;
    rtl::OUString m_sPassword;
    rtl::OUString m_aFileName;
    oslInterlockedCount m_nDocCount = 0;
    // acquireDocument and releaseDocument are called from the metadata, the catalog, the
    // tables and construct, under different mutexes: this one keeps load and count together.
    osl::Mutex m_aDocumentMutex;
};

class OKolvDatabaseMetaData : public file::ODatabaseMetaData
{
public:
    explicit OKolvDatabaseMetaData(file::OConnection* pConnection) : ODatabaseMetaData(pConnection)
    {
    }

    rtl::OUString getURL() override;
    sal_Int32 getMaxBinaryLiteralLength() override;
    sal_Int32 getMaxCharLiteralLength() override;
    sal_Int32 getMaxColumnNameLength() override;
    sal_Int32 getMaxColumnsInIndex() override;
    sal_Int32 getMaxColumnsInTable() override;
    orv::Reference<qdbc::XResultSet> getTables(const orv::Any& catalog,
                                               const rtl::OUString& schemaPattern,
                                               const rtl::OUString& tableNamePattern,
                                               const orv::Sequence<rtl::OUString>& types) override;
    orv::Reference<qdbc::XResultSet> getColumns(const orv::Any& catalog,
                                                const rtl::OUString& schemaPattern,
                                                const rtl::OUString& tableNamePattern,
                                                const rtl::OUString& columnNamePattern) override;

protected:
    ~OKolvDatabaseMetaData() override;
    orv::Reference<qdbc::XResultSet> impl_getTypeInfo_throw() override;

private:
    static const ODatabaseMetaDataResultSet::ORows& typeInfoRows();
};

class OKolvCatalog : public file::OFileCatalog
{
public:
    explicit OKolvCatalog(OKolvConnection* pConnection) : OFileCatalog(pConnection) {}
    void refreshTables() override;
};

class OKolvTables : public file::OTables
{
public:
    OKolvTables(OKolvConnection* pConnection,
                const orv::Reference<qdbc::XDatabaseMetaData>& xMetaData,
                cppo::OWeakObject& rParent, osl::Mutex& rMutex,
                const std::vector<rtl::OUString>& rNames)
        : OTables(xMetaData, rParent, rMutex, rNames), m_pConnection(pConnection)
    {
    }

protected:
    qdbcx::ObjectType createObject(const rtl::OUString& rName) override;

private:
    OKolvConnection* m_pConnection;
};

} // namespace connectivity::kolv
