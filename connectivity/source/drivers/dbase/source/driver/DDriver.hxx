// The dBASE driver, its connection and its catalog.
#pragma once

#include <file/FCatalog.hxx>
#include <file/FConnection.hxx>
#include <file/FDriver.hxx>

namespace connectivity::dbase
{

inline constexpr char16_t DRIVER_IMPLEMENTATION_NAME[] = u"com.tav.quor.comp.qdbc.dbase.ODriver";
inline constexpr char16_t CONNECTION_IMPLEMENTATION_NAME[] =
    u"com.tav.quor.qdbc.drivers.dbase.Connection";
inline constexpr char16_t URL_PREFIX[] = u"qdbc:dbase:";

class ODriver : public file::OFileDriver
{
public:
    explicit ODriver(const orv::Reference<lang::XMultiServiceFactory>& xFactory)
        : OFileDriver(xFactory)
    {
    }

    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();

    rtl::OUString getImplementationName() override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;
    bool supportsService(const rtl::OUString& rServiceName) override;

    orv::Reference<qdbc::XConnection>
    connect(const rtl::OUString& url, const orv::Sequence<beans::PropertyValue>& info) override;
    bool acceptsURL(const rtl::OUString& url) override;
    // The three properties a dBASE connection reads and offers.
    orv::Sequence<qdbc::DriverPropertyInfo>
    getPropertyInfo(const rtl::OUString& url,
                    const orv::Sequence<beans::PropertyValue>& info) override;
};

class ODbaseConnection : public file::OConnection
{
public:
    explicit ODbaseConnection(ODriver* pDriver);

    orv::Reference<qdbcxapi::XTablesSupplier> createCatalog() override;
    // The dBASE metadata, made on first request and then kept weakly.
    orv::Reference<qdbc::XDatabaseMetaData> getMetaData() override;
    // Statements whose conditions use the tables' indexes.
    orv::Reference<qdbc::XStatement> createStatement() override;
    orv::Reference<qdbc::XPreparedStatement> prepareStatement(const rtl::OUString& sql) override;
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rServiceName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;
};

class ODbaseCatalog : public file::OFileCatalog
{
public:
    explicit ODbaseCatalog(ODbaseConnection* pConnection);
    void refreshTables() override;
};

// The tables of the folder: one per file with the connection's extension.
class ODbaseTables : public file::OTables
{
public:
    ODbaseTables(ODbaseConnection* pConnection,
                 const orv::Reference<qdbc::XDatabaseMetaData>& xMetaData,
                 cppo::OWeakObject& rParent, osl::Mutex& rMutex,
                 const std::vector<rtl::OUString>& rNames);

    // Tables can be created from descriptors and dropped (their files written or deleted).
    orv::Any queryInterface(const orv::Type& rType) override;

protected:
    qdbcx::ObjectType createObject(const rtl::OUString& rName) override;
    orv::Reference<beans::XPropertySet> createDescriptor() override;
    // Writes the table's files; a failure raises an SQL error and the collection stays as it was.
    qdbcx::ObjectType appendObject(const rtl::OUString& rName,
                                   const orv::Reference<beans::XPropertySet>& xDescriptor) override;
    // Deletes the table's file set; when that fails the error is raised and the table stays.
    void dropObject(sal_Int32 nPos, const rtl::OUString& rName) override;

private:
    ODbaseConnection* m_pConnection;
};

} // namespace connectivity::dbase
