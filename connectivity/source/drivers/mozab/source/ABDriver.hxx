// The address book driver: "qdbc:address:" URLs, the connection to the address books of a
// Thunderbird profile, its metadata, catalog and table collection.
#pragma once

#include <file/FCatalog.hxx>
#include <file/FConnection.hxx>
#include <file/FDatabaseMetaData.hxx>
#include <file/FDriver.hxx>

#include "ABTable.hxx"

#include <mozprofile/addressbook.hxx>
#include <mozprofile/ldapdirectory.hxx>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace connectivity::mozab
{

inline constexpr char16_t DRIVER_IMPLEMENTATION_NAME[] = u"com.tav.quor.comp.qdbc.MozabDriver";
inline constexpr char16_t URL_PREFIX[] = u"qdbc:address:";
/** The one table of an LDAP connection. */
inline constexpr char LDAP_TABLE_NAME[] = "LDAP Directory";

enum class EDriverType
{
    Mozilla = 0,
    Thunderbird = 1,
    Ldap = 2,
    Outlook = 3,
    OutlookExpress = 4,
    Unrecognized = 5
};

/** "TABLE" for a book, "VIEW" for a mailing list. */
const char16_t* tableTypeOf(const mozprofile::Directory& rDirectory);

/** The kind of address book the text behind the URL's second colon names. */
EDriverType classifyURL(const rtl::OUString& rURL);

class MozabDriver : public file::OFileDriver
{
public:
    explicit MozabDriver(const orv::Reference<lang::XMultiServiceFactory>& xFactory)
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
    sal_Int32 getMajorVersion() override { return 1; }
    sal_Int32 getMinorVersion() override { return 0; }
};

class OMozabConnection : public file::OConnection
{
public:
    explicit OMozabConnection(MozabDriver* pDriver) : OConnection(pDriver) {}
    ~OMozabConnection() override;

    /** Finds the URL's profile (the product's default when none is named) and its address
        books, or connects to the LDAP server the URL and the properties name; raises when the
        URL names no usable profile or the server cannot be used. */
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

    const std::vector<mozprofile::Directory>& directories() const { return m_aDirectories; }
    /** The book or mailing list shown under that table name; null when there is none. */
    const mozprofile::Directory* directory(const rtl::OUString& rTable) const;
    /** The address book shown as the table, or holding the mailing list shown as it; opened
        on first use and kept by the connection. Raises when the file cannot be opened. */
    std::shared_ptr<mozprofile::AddressBook> book(const rtl::OUString& rTable);
    const std::string& profileName() const { return m_aProfile; }
    /** Whether the profile's folder is locked now (its program runs): its books are not
        changed then. */
    bool isProfileLocked() const;
    /** Makes a new address book of the profile shown under that name, and lists it; raises
        when the connection is no profile's, the profile is in use, the name is taken or the
        book cannot be made. */
    void createBook(const rtl::OUString& rName);
    bool isLdap() const { return m_bLdap; }
    /** The LDAP directory of an LDAP connection, else null. */
    const std::shared_ptr<mozprofile::LdapDirectory>& ldapDirectory() const { return m_pLdap; }
    /** The most cards an LDAP query gives ("MaxRowCount"); -1: as many as the server sends. */
    sal_Int32 maxResultRecords() const { return m_nMaxResultRecords; }
    /** The names of the card fields, read from the configuration when the connection is made. */
    const ColumnAliasMap& columnAliases() const { return m_aAliases; }

protected:
    void disposing() override;

private:
    void constructLdap(const rtl::OUString& rAdditional, bool bHasAdditional,
                       const orv::Sequence<beans::PropertyValue>& rInfo);

    std::string m_aProfile;
    std::string m_aProfileFolder;
    std::shared_ptr<mozprofile::LdapDirectory> m_pLdap;
    bool m_bLdap = false;
    sal_Int32 m_nMaxResultRecords = -1;
    std::vector<mozprofile::Directory> m_aDirectories;
    mozprofile::StandardBookNames m_aBookNames;
    ColumnAliasMap m_aAliases;
    std::map<std::string, std::shared_ptr<mozprofile::AddressBook>> m_aBooks; // by file
    osl::Mutex m_aBooksMutex;
};

class OMozabDatabaseMetaData : public file::ODatabaseMetaData
{
public:
    explicit OMozabDatabaseMetaData(file::OConnection* pConnection) : ODatabaseMetaData(pConnection)
    {
    }

    rtl::OUString getURL() override;
    orv::Reference<qdbc::XResultSet> getTables(const orv::Any& catalog,
                                               const rtl::OUString& schemaPattern,
                                               const rtl::OUString& tableNamePattern,
                                               const orv::Sequence<rtl::OUString>& types) override;
    orv::Reference<qdbc::XResultSet> getColumns(const orv::Any& catalog,
                                                const rtl::OUString& schemaPattern,
                                                const rtl::OUString& tableNamePattern,
                                                const rtl::OUString& columnNamePattern) override;
    // Books are tables, mailing lists views.
    orv::Reference<qdbc::XResultSet> getTableTypes() override;
    // Every card field is text: the one type.
    orv::Reference<qdbc::XResultSet> impl_getTypeInfo_throw() override;
    // Books that take changes grant every privilege, mailing lists and directories on a server
    // only reading.
    orv::Reference<qdbc::XResultSet>
    getTablePrivileges(const orv::Any& catalog, const rtl::OUString& schemaPattern,
                       const rtl::OUString& tableNamePattern) override;
    // A query sorted by a column keeps that column among those it selects.
    bool supportsOrderByUnrelated() override { return false; }
    // The books are reached through the profile, not as files of a folder.
    bool usesLocalFiles() override { return false; }
    bool usesLocalFilePerTable() override { return false; }
    bool supportsTableCorrelationNames() override { return false; }
    bool supportsANSI92EntryLevelSQL() override { return true; }
    // The interpreter's NULL || 'x' is NULL; saying otherwise would promise another result.
    bool nullPlusNonNullIsNull() override { return true; }
    bool doesMaxRowSizeIncludeBlobs() override { return false; }
    bool supportsResultSetType(sal_Int32) override { return false; }
    bool supportsResultSetConcurrency(sal_Int32, sal_Int32) override { return false; }
    // A result set keeps the cards it found: its own changes show, others' do not.
    bool othersUpdatesAreVisible(sal_Int32) override { return false; }
    bool othersDeletesAreVisible(sal_Int32) override { return false; }
    bool othersInsertsAreVisible(sal_Int32) override { return false; }
    bool updatesAreDetected(sal_Int32) override { return true; }
    bool deletesAreDetected(sal_Int32) override { return true; }
    bool insertsAreDetected(sal_Int32) override { return true; }
    sal_Int32 getDriverMajorVersion() override { return 1; }
    sal_Int32 getMaxBinaryLiteralLength() override { return 65535; }
    sal_Int32 getMaxCharLiteralLength() override { return 254; }
    // The longest card field name has 16 characters.
    sal_Int32 getMaxColumnNameLength() override { return 20; }
    rtl::OUString getNumericFunctions() override { return {}; }
    rtl::OUString getStringFunctions() override { return {}; }
    rtl::OUString getTimeDateFunctions() override { return {}; }

protected:
    ~OMozabDatabaseMetaData() override;
    bool impl_supportsMixedCaseQuotedIdentifiers_throw() override { return true; }
};

class OMozabCatalog : public file::OFileCatalog
{
public:
    explicit OMozabCatalog(OMozabConnection* pConnection) : OFileCatalog(pConnection) {}
    void refreshTables() override;
};

class OMozabTables : public file::OTables
{
public:
    OMozabTables(OMozabConnection* pConnection,
                 const orv::Reference<qdbc::XDatabaseMetaData>& xMetaData,
                 cppo::OWeakObject& rParent, osl::Mutex& rMutex,
                 const std::vector<rtl::OUString>& rNames)
        : OTables(xMetaData, rParent, rMutex, rNames), m_pConnection(pConnection)
    {
    }

protected:
    qdbcx::ObjectType createObject(const rtl::OUString& rName) override;

private:
    OMozabConnection* m_pConnection;
};

} // namespace connectivity::mozab
