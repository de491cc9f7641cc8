// The flat-text driver, its connection with the text settings, metadata and catalog.
#pragma once

#include <flat/delimitedtext.hxx>

#include <file/FCatalog.hxx>
#include <file/FConnection.hxx>
#include <file/FDatabaseMetaData.hxx>
#include <file/FDriver.hxx>

namespace connectivity::flat
{

// Declares the driver that opens text files as tables, and the objects it leads to. ODriver makes
// an OFlatConnection, the connection gives out metadata and the catalog, and the catalog keeps an
// OFlatTables that builds tables by name. The classes override the points where the shared
// file-driver code needs a flat-text class and leave the rest to their bases. Text format and
// record limit are kept in the connection, so it has to be alive while tables read.
inline constexpr char16_t DRIVER_IMPLEMENTATION_NAME[] = u"com.tav.quor.comp.qdbc.flat.ODriver";
// The test in acceptsURL and the metadata's getURL share this text, so a change here affects both
// the URLs accepted and the URLs reported.
inline constexpr char16_t URL_PREFIX[] = u"qdbc:flat:";

// The factory is handed to the base, from which the tables later fetch it to create their date
// formatter.
class ODriver : public file::OFileDriver
{
public:
    explicit ODriver(const orv::Reference<lang::XMultiServiceFactory>& xFactory)
        : OFileDriver(xFactory)
    {
    }

    // Static, so the names can be had without a driver instance.
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();
    rtl::OUString getImplementationName() override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;
    bool supportsService(const rtl::OUString& rServiceName) override;

    orv::Reference<qdbc::XConnection>
    connect(const rtl::OUString& url, const orv::Sequence<beans::PropertyValue>& info) override;
    bool acceptsURL(const rtl::OUString& url) override;
    // The base's properties followed by the five text settings with their default values.
    orv::Sequence<qdbc::DriverPropertyInfo>
    getPropertyInfo(const rtl::OUString& url,
                    const orv::Sequence<beans::PropertyValue>& info) override;
};

// Holds the settings its tables read by. They are complete only after construct, so nothing that
// opens a file may be used before it has run.
class OFlatConnection : public file::OConnection
{
public:
    explicit OFlatConnection(ODriver* pDriver) : OConnection(pDriver) {}

    void construct(const rtl::OUString& rURL,
                   const orv::Sequence<beans::PropertyValue>& rInfo) override;
    orv::Reference<qdbcxapi::XTablesSupplier> createCatalog() override;
    orv::Reference<qdbc::XDatabaseMetaData> getMetaData() override;
    orv::Reference<qdbc::XStatement> createStatement() override;
    orv::Reference<qdbc::XPreparedStatement> prepareStatement(const rtl::OUString& sql) override;
    // Refused with a feature-not-implemented exception, whatever the statement text.
    orv::Reference<qdbc::XPreparedStatement> prepareCall(const rtl::OUString& sql) override;
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rServiceName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

    // Fixed by construct; the tables read them when they open their files.
    const TextFormat& getTextFormat() const { return m_aFormat; }
    // The longest line or record the tables read: LineFile::MAX_RECORD_BYTES, or a lower limit
    // that the environment variable QUOR_FLAT_MAX_RECORD_BYTES gives in bytes.
    std::size_t getMaxRecordBytes() const { return m_nMaxRecordBytes; }

private:
    // TextFormat's own defaults, which getPropertyInfo reports, until construct reads the info.
    TextFormat m_aFormat;
    // Holds until construct takes the limit from the environment, which can lower this value but
    // not raise it.
    std::size_t m_nMaxRecordBytes = LineFile::MAX_RECORD_BYTES;
};

class OFlatDatabaseMetaData : public file::ODatabaseMetaData
{
public:
    explicit OFlatDatabaseMetaData(file::OConnection* pConnection) : ODatabaseMetaData(pConnection)
    {
    }

    rtl::OUString getURL() override;
    orv::Reference<qdbc::XResultSet> getColumns(const orv::Any& catalog,
                                                const rtl::OUString& schemaPattern,
                                                const rtl::OUString& tableNamePattern,
                                                const rtl::OUString& columnNamePattern) override;

protected:
    // Protected because the object is reference counted: its last release destroys it, not a
    // delete from outside or the end of a scope.
    ~OFlatDatabaseMetaData() override;
    orv::Reference<qdbc::XResultSet> impl_getTypeInfo_throw() override;

private:
    // Static, as the rows do not depend on the connection.
    static const ODatabaseMetaDataResultSet::ORows& typeInfoRows();
};

// The constructor takes an OFlatConnection, which is what lets refreshTables cast the base's
// m_pConnection back to that class.
class OFlatCatalog : public file::OFileCatalog
{
public:
    explicit OFlatCatalog(OFlatConnection* pConnection) : OFileCatalog(pConnection) {}
    void refreshTables() override;
};

// Holds the tables by name. The names come from refreshTables, and createObject turns one of them
// into a constructed table.
class OFlatTables : public file::OTables
{
public:
    OFlatTables(OFlatConnection* pConnection,
                const orv::Reference<qdbc::XDatabaseMetaData>& xMetaData,
                cppo::OWeakObject& rParent, osl::Mutex& rMutex,
                const std::vector<rtl::OUString>& rNames)
        : OTables(xMetaData, rParent, rMutex, rNames), m_pConnection(pConnection)
    {
    }

protected:
    qdbcx::ObjectType createObject(const rtl::OUString& rName) override;

private:
    // Not owned. createObject passes it to the tables, so the connection has to live as long as
    // this collection is used.
    OFlatConnection* m_pConnection;
};

} // namespace connectivity::flat
